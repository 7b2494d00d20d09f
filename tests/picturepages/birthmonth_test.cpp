// The employees' lists: the index scan of the employee files, the birth month of a
// Birthdate, the month box and the people born in a month.
#include "picturepages/birthmonth.h"
#include "employeepagefixture.h"
#include "picturepages/peoplelist.h"

namespace qm::test {
namespace {

using EmployeeListTest = EmployeePageTest;

// One set of index records to write and the employee numbers the scan must return, as text and in
// the order of the names.
struct IndexCase {
  const char* what;
  QList<QPair<int, QString>> index;  // index record and text; records not named stay unwritten
  QStringList list2;
};

// Every case starts from removed files, so entries of the case before cannot leak in. Records 4, 7
// and 9 hold Moss, Bird and abbot, which sort case-blind to 9, 7, 4; the gaps and the empty record
// 12 yield nothing.
TEST_F(EmployeeListTest, IndexScanSkipsEveryEmptyEntry) {
  const QString del = NameIndexEntry::deletedText();
  // Pairs a name with an employee number in the index's own format; that number is what List2
  // reports.
  auto e = [](const char* name, int n) { return NameIndexEntry::composeNew(QString::fromLatin1(name), n); };
  const QList<IndexCase> cases = {
      {"one employee", {{2, e("Solo, Sam", 2)}}, {"2"}},
      {"records never written before, between and after",
       {{4, e("Moss, Al", 4)}, {7, e("Bird, Cy", 7)}, {9, e("abbot, Di", 9)}, {12, QString()}},
       {"9", "7", "4"}},
      {"deleted entries", {{2, del}, {3, e("Lee, Jo", 3)}, {4, del}}, {"3"}},
      {"deleted entries only", {{2, del}, {3, del}}, {}},
      {"last name then first name, case-blind",
       {{2, e("smith, bob", 2)}, {3, e("Smith, Alan", 3)}, {4, e("SMITH, carl", 4)}, {5, e("Adams, Zoe", 5)}},
       {"5", "3", "2", "4"}},
      {"an entry without a readable number is never on a page",
       {{2, QStringLiteral("Nonum, X")}, {3, e("Kay, Vi", 3)}},
       {"3"}},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.what);
    (void)employees().removeFileSet();
    for (const auto& [n, text] : c.index) ASSERT_TRUE(employees().writeIndexEntry(n, text));
    const PeopleList p = BuildPeopleList(employees(), false, {}, false);
    EXPECT_EQ(p.List2, c.list2);
    // Unwritten and deleted records are stepped over and must not count as a premature end of the
    // scan.
    EXPECT_FALSE(p.endedEarly);
  }
}

TEST_F(EmployeeListTest, BirthMonthOfABirthdate) {
  // A fixed day keeps fields without a year, such as "March 15", independent of the real clock.
  const QDate today(2014, 1, 15);
  const struct {
    const char* field;
    const char* month;
  } cases[] = {
      {"March 15, 1970", "Mar"},
      {"3/15/1970", "Mar"},
      {"12-01-85", "Dec"},
      {"March 15", "Mar"},
      {"  sep 3  ", "Sep"},
      {"Feb 30, 1970", "Feb"},  // no such day: its text
      {"Sometime in May", "Som"},
      {"                    ", "   "},
      {"", ""},
  };
  // A field that reads as a date gives its month's three letters. Other text gives its own first
  // three characters, so "Sometime in May" becomes "Som", twenty blanks become three, and an empty
  // field stays empty.
  for (const auto& c : cases)
    EXPECT_EQ(BirthMonthOf(QString::fromLatin1(c.field), today), QString::fromLatin1(c.month)) << c.field;
}

// A blank box means January and is rewritten. A leading number picks the month and halves go to
// the even neighbour, so 1.5 and 2.5 both give Feb. 13 and above become Dec with the box set to
// 12, while 12.7 gives Dec and leaves the box alone. Values below 1 pass through as text and match
// no month.
TEST_F(EmployeeListTest, MonthBox) {
  const struct {
    const char* box;
    const char* month;
    const char* boxAfter;  // nullptr: the box is not changed
  } cases[] = {
      {"", "Jan", "Jan"},           {"   ", "Jan", "Jan"},   {"2", "Feb", nullptr},   {" 2 apples", "Feb", nullptr},
      {"12", "Dec", nullptr},       {"13", "Dec", "12"},     {"15", "Dec", "12"},     {"12.7", "Dec", nullptr},
      {"12.5", "Dec", nullptr},     {"2.5", "Feb", nullptr}, {"1.5", "Feb", nullptr}, {"feb", "feb", nullptr},
      {"February", "Feb", nullptr}, {"0", "0", nullptr},     {"-3", "-3", nullptr},   {"0.9", "0.9", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    const MonthSought m = MonthFromBox(QString::fromLatin1(c.box));
    EXPECT_EQ(m.month, QString::fromLatin1(c.month));
    // An empty optional means that the box is to be left as typed. The unbraced else pairs with
    // this if because the gtest macros guard against a dangling else.
    if (c.boxAfter) EXPECT_EQ(m.boxText, std::optional<QString>(QString::fromLatin1(c.boxAfter)));
    else EXPECT_FALSE(m.boxText.has_value());
  }
}

TEST_F(EmployeeListTest, PeopleBornInAMonth) {
  // Box 8 is the birthdate. Number 4 counts for February through its first three letters, and
  // number 5, with no birthdate, belongs to no month.
  storeEmployees({{2, {"Ames", "A", "", "", "", "", "", "", "February 2, 1980"}, ""},
                  {3, {"Best", "B", "", "", "", "", "", "", "2/20/75"}, ""},
                  {4, {"Cole", "C", "", "", "", "", "", "", "Feb-ish"}, ""},
                  {5, {"Dunn", "D", "", "", "", "", "", "", ""}, ""},
                  {6, {"Eads", "E", "", "", "", "", "", "", "March 3"}, ""}});
  const PeopleList all = BuildPeopleList(employees(), false, {}, false);
  const QDate today(2014, 1, 15);
  // The month is compared case-blind, and the result keeps the order of the list handed in.
  EXPECT_EQ(PeopleBornIn(employees(), all.List1, "feb", today), QStringList({"2", "3", "4"}));
  EXPECT_EQ(PeopleBornIn(employees(), all.List1, "Mar", today), QStringList({"6"}));
  EXPECT_TRUE(PeopleBornIn(employees(), all.List1, "Jan", today).isEmpty());
  EXPECT_TRUE(PeopleBornIn(employees(), all.List1, "-3", today).isEmpty());
  // Reading creates no file.
  ASSERT_TRUE(employees().removeFileSet());
  // The list built earlier still names the removed employees; records that can no longer be read
  // match nobody.
  EXPECT_TRUE(PeopleBornIn(employees(), all.List1, "Feb", today).isEmpty());
  EXPECT_FALSE(fileExists("Name1.Fil"));
}

}  // namespace
}  // namespace qm::test
