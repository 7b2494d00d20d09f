// The people list: the index scan, the order, the picture rule and the paging numbers.
#include "picturepages/peoplelist.h"
#include "picturepagefixture.h"

namespace qm::test {
namespace {

using PeopleListTest = PicturePageTest;

// Fills the contact files through the fixture and checks what BuildPeopleList() makes of them:
// which index entries reach List2, in what order, and when the build ends early. The picture rule
// and the page arithmetic are also checked on plain values, without files. The index cases share
// one file set, so it has to be removed before each case.
struct IndexCase {
  const char* what;
  QList<QPair<int, QString>> index;  // index record, text ("" leaves it unwritten)
  QStringList list2;
  bool endedEarly = false;
};

TEST_F(PeopleListTest, IndexScanAndOrder) {
  const QString del = NameIndexEntry::deletedText();
  // The number sits in the entry's text beside the name, and List2 returns that number as text,
  // not the record the entry was read from.
  auto e = [](const char* name, int n) { return NameIndexEntry::composeNew(QString::fromLatin1(name), n); };
  const QList<IndexCase> cases = {
      {"deleted entries are skipped", {{2, del}, {3, e("Bell", 3)}, {4, del}}, {"3"}},
      {"an empty record inside the file is skipped", {{4, e("Cole", 4)}, {6, e("Abel", 6)}}, {"6", "4"}},
      {"an index of deleted entries only ends the build", {{2, del}, {3, del}}, {}, true},
      {"case-blind order, whatever the record numbers",
       {{2, e("beta", 2)}, {3, e("ALPHA", 3)}, {4, e("alpha", 4)}, {5, e("Gamma", 5)}},
       {"3", "4", "2", "5"}},
      {"a number outside 2 to 20000 is left out",
       {{2, QStringLiteral("Zero").leftJustified(42) + QStringLiteral("0")},
        {3, QStringLiteral("Far").leftJustified(42) + QStringLiteral("25000")},
        {4, e("Dale", 4)}},
       {"4"}},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, entries of the previous case would join the next: records 2 and 3 of the first
    // case are not overwritten by the second.
    ASSERT_TRUE(files().removeFileSet());
    for (const auto& [n, text] : c.index)
      if (!text.isEmpty()) {
        ASSERT_TRUE(files().writeIndexEntry(n, text));
      }
    const PeopleList p = BuildPeopleList(files(), false);
    // In the case-blind row "ALPHA" and "alpha" tie and keep record order, 3 before 4; a
    // case-sensitive sort would put "Gamma" before "alpha".
    EXPECT_EQ(p.List2, c.list2);
    EXPECT_EQ(p.endedEarly, c.endedEarly);
  }
}

TEST_F(PeopleListTest, MissingFilesGiveEmptyListsAndCreateNothing) {
  const PeopleList p = BuildPeopleList(files(), true);
  EXPECT_TRUE(p.List1.isEmpty());
  EXPECT_TRUE(p.List2.isEmpty());
  EXPECT_FALSE(p.endedEarly);
  EXPECT_FALSE(fileExists("Addbk2.Fil"));
  EXPECT_FALSE(fileExists("Addbk3.Fil"));
}

TEST_F(PeopleListTest, PictureRule) {
  const struct {
    const char* path;
    bool present;
  } cases[] = {{"", false},     {"     ", false},           {"**", false}, {" ** ", false}, {"a.jp", false},
               {"a.jpg", true}, {"/no/such/file.png", true}};
  // Five characters are the least that count: "a.jp" fails and "a.jpg" passes. Five blanks still
  // fail, and no file has to exist.
  for (const auto& c : cases) EXPECT_EQ(PicturePathPresent(QString::fromLatin1(c.path)), c.present) << c.path;

  store({{2, {"Ann"}, ""}, {3, {"Bob"}, "**"}, {4, {"Cid"}, "abcd"}, {5, {"Dee"}, "abcde"}, {6, {"Eve"}, "   "}});
  // The flag limits the list to contacts whose path passes the rule, so "abcd" drops out and
  // "abcde" stays.
  EXPECT_EQ(BuildPeopleList(files(), true).List2, QStringList({"5"}));
  EXPECT_EQ(BuildPeopleList(files(), false).List2.size(), 5);
}

TEST_F(PeopleListTest, PagesAndPositions) {
  const QList<QPair<qint64, qint64>> counts = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {20, 3}, {36, 5}};
  // Eight people fill a page and a started page counts in full: 16 give 2, 17 give 3, and none
  // give 0.
  for (const auto& [people, pages] : counts) EXPECT_EQ(PageCount(people), pages) << people;
  EXPECT_EQ(PositionsOfPage(1).first, 1);
  EXPECT_EQ(PositionsOfPage(1).last, 8);
  // Page 3 starts at (3 - 1) * 8 + 1 = 17. The range knows nothing of the list's length, so
  // callers have to stop at its end.
  EXPECT_EQ(PositionsOfPage(3).first, 17);
  EXPECT_EQ(PositionsOfPage(3).last, 24);
  // Whole numbers that cannot overflow, far past a 16-bit position.
  EXPECT_EQ(PositionsOfPage(32767).first, 262129);
}

}  // namespace
}  // namespace qm::test
