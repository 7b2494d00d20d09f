/*
 * Checks the data layer under the to do list without a window: the list file, the name file, the
 * name list in memory and the date helpers behind the cells' texts. The file tests write into the
 * fixture's folder and compare raw bytes as well as the rows read back, so a change of format
 * shows even when writing and reading still agree with each other. The name list and the date
 * helpers are called directly, and today's date is passed in, so those results do not depend on
 * the clock.
 */
#include <QDir>
#include <QFile>

#include "files/todolistfile.h"
#include "platform/win1252.h"
#include "support/fixture.h"

namespace qm {
namespace {

class ToDoFileTest : public test::QmTest {
 protected:
  QString dir() const { return folder_.path(); }
  // The fourth argument is the row's fourth item, which the file does not keep. A row expected
  // back from a file has to leave it empty.
  static ToDoRow row(const QString& item, const QString& d1 = {}, const QString& d2 = {}, const QString& d4 = {},
                     const QString& d5 = {}) {
    return ToDoRow{{item, d1, d2, d4, d5}};
  }
};

// ---- the list file ----

TEST_F(ToDoFileTest, ASavedListIs2500QuotedLinesAndLoadsBackIntoTheSameRows) {
  QList<ToDoRow> rows(500);
  rows[0] = row("Order paper", "Mon - Mar 3, 14", "", "kept out", "Fri - Mar 7, 14");
  rows[6] = row("Caf\u00e9 \"Lunch\", with clients");
  rows[11] = row("Renew lease", "", "Tue - Apr 1, 14");
  ASSERT_TRUE(ToDoListFile::write(dir(), rows));

  const QByteArray bytes = readFile("TODOActv.FIL");
  ASSERT_TRUE(bytes.endsWith("\r\n"));
  const QList<QByteArray> lines = bytes.split('\n');
  ASSERT_EQ(lines.size(), 2501);  // the last after the final line end is empty
  for (int i = 0; i < 2500; ++i) {
    ASSERT_TRUE(lines[i].startsWith('"') && lines[i].endsWith("\"\r")) << i;
    // This holds for row 0 too, whose fourth item was given as "kept out". The writer blanks the
    // item but still writes its line, so a row stays five lines long.
    if (i % 5 == 3) {
      ASSERT_EQ(lines[i], "\"\"\r") << i;  // the fourth item of every row
    }
  }
  EXPECT_EQ(lines[0], "\"Order paper\"\r");
  EXPECT_EQ(lines[30], "\"Caf\xe9 \"Lunch\", with clients\"\r");  // code page 1252, quotes as they are

  const auto back = ToDoListFile::read(dir());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 500);
  EXPECT_EQ((*back)[0], row("Order paper", "Mon - Mar 3, 14", "", "", "Fri - Mar 7, 14"));
  EXPECT_EQ((*back)[6], rows[6]);
  EXPECT_EQ((*back)[11], rows[11]);
  EXPECT_EQ((*back)[7], ToDoRow{});
  EXPECT_FALSE((*back)[1].inUse());
}

TEST_F(ToDoFileTest, ALineBreakInsideAnItemIsWrittenAsABlank) {
  // The carriage return and the line feed each turn into a blank, so "\r\n" gives two. A break
  // left in the text would add a line and shift the items after it by one cell.
  ASSERT_TRUE(ToDoListFile::write(dir(), {row("two\r\nlines", "a\nb")}));
  const auto back = ToDoListFile::read(dir());
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)[0], row("two  lines", "a b"));
  // One row was written and 500 come back, the rest of them empty.
  EXPECT_EQ(back->size(), 500);
}

TEST_F(ToDoFileTest, AMissingFileReadsAsNothing) { EXPECT_FALSE(ToDoListFile::read(dir())); }

TEST_F(ToDoFileTest, TheFileIsFoundWhateverTheCaseOfItsName) {
  writeFile("todoactv.fil", "\"Found\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
  const auto back = ToDoListFile::read(dir());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first().item(), "Found");
  // The write has to go to the name found on disk. On a file system that tells cases apart, a
  // second spelling would leave two lists side by side.
  ASSERT_TRUE(ToDoListFile::write(dir(), *back));
  EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{"todoactv.fil"});
}

TEST_F(ToDoFileTest, LongAndIncompleteFilesLoadBounded) {
  // 501 full rows, then a row of two items: only the first 500 rows come in.
  QByteArray longer;
  for (int r = 1; r <= 501; ++r)
    for (int i = 1; i <= 5; ++i)
      longer += QByteArray("\"r") + QByteArray::number(r) + "i" + QByteArray::number(i) + "\"\r\n";
  longer += "\"extra\"\r\n\"x\"\r\n";
  const QList<ToDoRow> rows = ToDoListFile::parse(longer);
  ASSERT_EQ(rows.size(), 500);
  // Index 499 is the 500th row. Its fourth item is r500i4 in the bytes and comes out empty, so the
  // fourth cell is blanked on reading too.
  EXPECT_EQ(rows[499], row("r500i1", "r500i2", "r500i3", "", "r500i5"));

  // Seven items: the second row gets its two and the empty text for the rest.
  const QList<ToDoRow> short7 = ToDoListFile::parse("\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n\"f\"\r\n\"g\"\r\n");
  ASSERT_EQ(short7.size(), 2);
  EXPECT_EQ(short7[1], row("f", "g"));
  EXPECT_TRUE(ToDoListFile::parse({}).isEmpty());
}

// ---- the name file and the name list ----

TEST_F(ToDoFileTest, NamesAreReadAsStoredUpToTheLimitAndWrittenInOrder) {
  ASSERT_TRUE(ToDoItemNameFile::write(dir(), {"  Call bank  ", "Order paper"}));
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"  Call bank  \"\r\n\"Order paper\"\r\n");
  EXPECT_EQ(ToDoItemNameFile::read(dir(), 1000), (QStringList{"  Call bank  ", "Order paper"}));
  EXPECT_EQ(ToDoItemNameFile::read(dir(), 1), QStringList{"  Call bank  "});

  ToDoNameList list;
  QStringList many;
  for (int i = 0; i < 1005; ++i) many << QStringLiteral(" n%1 ").arg(i);
  list.load(many);
  EXPECT_EQ(list.count(), 1000);
  EXPECT_EQ(list.names().first(), "n0");  // trimmed on load
  EXPECT_EQ(list.names().last(), "n999");
  // The list is full at 1000 names, and append reports the refusal by its result.
  EXPECT_FALSE(list.append("more"));
}

TEST_F(ToDoFileTest, KnownNamesIgnoreCaseAndTrailingBlanks) {
  ToDoNameList list;
  list.load({"Order Paper", "Call bank"});
  // Blanks at the end do not count but blanks in front do, so "  order paper" is a different name.
  // Empty text and text of blanks count as known, so neither passes for a new name.
  struct Case {
    const char* text;
    bool known;
  } cases[] = {
      {"order paper", true}, {"ORDER PAPER   ", true}, {"  order paper", false}, {"Order", false}, {"", true},
      {"    ", true},        {"Call bank", true},      {"Call banks", false},
  };
  for (const Case& c : cases) EXPECT_EQ(list.isKnown(c.text), c.known) << c.text;

  QStringList full;
  for (int i = 0; i < 999; ++i) full << QStringLiteral("n%1").arg(i);
  list.load(full);
  EXPECT_TRUE(list.isKnown("anything new"));  // remembering stops at 999
  full.removeLast();
  list.load(full);
  EXPECT_FALSE(list.isKnown("anything new"));
}

TEST_F(ToDoFileTest, TheOnlyNameDeletedLeavesOneEmptyNameThatTheNextReplaces) {
  ToDoNameList list;
  list.load({"Alpha", "beta", "Gamma"});
  EXPECT_EQ(list.sortedNames(), (QStringList{"Alpha", "beta", "Gamma"}));
  // Unlike isKnown, remove also ignores blanks in front of the name.
  EXPECT_TRUE(list.remove("  BETA "));
  EXPECT_EQ(list.names(), (QStringList{"Alpha", "Gamma"}));
  EXPECT_FALSE(list.remove(""));
  EXPECT_TRUE(list.remove("alpha"));
  EXPECT_TRUE(list.remove("gamma"));
  // Removing the last name does not empty the list: one empty name stays, and the next append
  // takes its place instead of coming second.
  EXPECT_EQ(list.names(), QStringList{""});
  EXPECT_TRUE(list.holdsOnlyEmptyName());
  EXPECT_TRUE(list.append("Delta  "));  // kept as typed
  EXPECT_EQ(list.names(), QStringList{"Delta  "});
}

TEST_F(ToDoFileTest, TheSpellCheckUpdateSwapsTheNameAndTakesTheBoxOrder) {
  ToDoNameList list;
  list.load({"zebra", "Teh plan", "apple"});
  // The former name goes, the others are put in alphabetical order and the new name is added at
  // the end. The loaded order, zebra first, is lost.
  EXPECT_TRUE(list.replaceCorrected("teh plan", "The plan"));
  EXPECT_EQ(list.names(), (QStringList{"apple", "zebra", "The plan"}));  // alphabetical, the new name last

  // A corrected name that is known already only takes the former one away.
  EXPECT_FALSE(list.replaceCorrected("zebra", "APPLE "));
  EXPECT_EQ(list.names(), (QStringList{"apple", "The plan"}));

  // A lone empty name is replaced; a full list takes no new name.
  list.load({""});
  EXPECT_TRUE(list.replaceCorrected("x", "Fixed"));
  EXPECT_EQ(list.names(), QStringList{"Fixed"});
  QStringList full;
  for (int i = 0; i < 1000; ++i) full << QStringLiteral("n%1").arg(i, 4, 10, QChar('0'));
  list.load(full);
  // Taking n0000 out leaves 999 names, the count at which isKnown calls any text known. The
  // replacement goes in all the same.
  EXPECT_TRUE(list.replaceCorrected("n0000", "new"));  // one left, one in: still 1000
  EXPECT_EQ(list.count(), 1000);
  // No name is taken out here, so the full list has no room for the new one.
  EXPECT_FALSE(list.replaceCorrected("not there", "newer"));
  EXPECT_EQ(list.count(), 1000);
}

// ---- dates and due colours ----

TEST_F(ToDoFileTest, DateTextsAreWrittenAndReadAsTheCellsHoldThem) {
  EXPECT_EQ(ToDoDateText(QDate(2014, 1, 5)), "Sun - Jan 5, 14");
  EXPECT_EQ(ToDoDateText(QDate(2029, 12, 31)), "Mon - Dec 31, 29");
  const QDate today(2014, 1, 15);
  struct Case {
    const char* text;
    QDate calendar;
  } cases[] = {
      {"Sun - Jan 5, 14", QDate(2014, 1, 5)},
      {"Wed - Mar 5, 29", QDate(2029, 3, 5)},  // two-digit years 00 to 29 in 20xx
      {"Mar 5, 30", QDate(1930, 3, 5)},        // no hyphen: the whole text
      {"3/5/14", QDate(2014, 3, 5)},
      {"Fri - Feb 7", QDate(2014, 2, 7)},  // no year: today's year
      {"  Order the paper", QDate()},
      {"Sun - ", QDate()},
      {"", QDate()},
  };
  for (const Case& c : cases) {
    // An unreadable text gives no value, which the table writes as an invalid QDate.
    const auto got = ToDoCalendarDate(c.text, today);
    EXPECT_EQ(got.value_or(QDate()), c.calendar) << c.text;
  }
}

TEST_F(ToDoFileTest, DueColoursFollowTheReviewDateFromItsSixthCharacter) {
  const QDate today(2014, 1, 15);
  auto cell = [](const QDate& d) { return ToDoDateText(d); };
  // From the sixth character on, "Sun - Jan 5, 14" leaves " Jan 5, 14", while "Jan 20, 14" leaves
  // "0, 14", which is no date. Soon covers 1 to 30 days ahead; today and earlier days are Due.
  struct Case {
    QString text;
    ToDoDue due;
  } cases[] = {
      {cell(today.addDays(30)), ToDoDue::Soon},
      {cell(today.addDays(1)), ToDoDue::Soon},
      {cell(today.addDays(31)), ToDoDue::Normal},
      {cell(today), ToDoDue::Due},
      {cell(today.addDays(-400)), ToDoDue::Due},
      {"Sun - ", ToDoDue::Unchanged},
      {"", ToDoDue::Unchanged},
      {"Sun - next week", ToDoDue::Unchanged},
      {"Jan 20, 14", ToDoDue::Unchanged},  // no weekday in front: the sixth character on is no date
  };
  for (const Case& c : cases) EXPECT_EQ(ToDoDueOn(c.text, today), c.due) << qPrintable(c.text);
}

TEST_F(ToDoFileTest, DateColumnsSortBlankFirstThenOtherTextThenByTime) {
  const QDate today(2014, 1, 15);
  const ToDoDateSortKey blank = ToDoDateSortKeyOf("  ", today);
  const ToDoDateSortKey text = ToDoDateSortKeyOf("soon", today);
  // As plain text "Mon - Jan 5, 15" would sort before "Sat - Dec 6, 14", although it is a month
  // later. The day in the key puts them right, and the group keeps blanks and other texts ahead of
  // both.
  const ToDoDateSortKey early = ToDoDateSortKeyOf("Sat - Dec 6, 14", today);
  const ToDoDateSortKey late = ToDoDateSortKeyOf("Mon - Jan 5, 15", today);
  EXPECT_LT(blank.group, text.group);
  EXPECT_LT(text.group, early.group);
  EXPECT_EQ(early.group, late.group);
  EXPECT_LT(early.day, late.day);  // by time, not by the weekday's name
}

}  // namespace
}  // namespace qm
