/*
 * Checks the calendar from its stored month file through to the printed page, plus the rules that
 * reorder a day's lines or merge other data into them. The file tests write, encode and parse a
 * CalendarMonth and compare lines, font and results, and the grid tests place dates in week rows
 * and columns. The page tests set lines in a month, lay it out and look up the printed text runs
 * by their text to compare positions in twips. The remaining tests call the sorting, planner and
 * to-do functions directly on a fixed array of ten day lines, where unused places are empty
 * strings.
 */
#include "calendar/calendarrules.h"

#include <QDir>

#include "files/plannerrules.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "support/fixture.h"

namespace qm {
namespace {

using test::QmTest;

// Splitting at the line feed leaves the carriage return on each piece, so callers can check the
// full line ending. Bytes that end in a line feed yield one empty piece after it, which is dropped
// so that the size equals the number of lines.
QList<QByteArray> linesOf(const QByteArray& bytes) {
  QList<QByteArray> out = bytes.split('\n');
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

// ---- The month file

class MonthFileTest : public QmTest {};

TEST_F(MonthFileTest, WritesThreeHundredSeventeenLinesWithTheDayLineInItsPlace) {
  CalendarMonth m;
  m.setLine(3, 2, QStringLiteral("Dentist 9:00"));
  ASSERT_TRUE(CalendarMonthFile::write(QStringLiteral("201402"), m).ok);
  EXPECT_TRUE(fileExists("201402.Fil"));
  const QByteArray bytes = readFile("201402.Fil");
  const QList<QByteArray> lines = linesOf(bytes);
  // 31 days of 10 lines make 310 day values, and 7 font lines follow them. The count doesn't
  // depend on the length of the month.
  ASSERT_EQ(lines.size(), 317);
  for (const QByteArray& l : lines) EXPECT_TRUE(l.endsWith('\r'));
  EXPECT_EQ(lines[21], "\"Dentist 9:00\"\r");  // line 22
  EXPECT_EQ(lines[0], "\"\"\r");
  EXPECT_EQ(lines[309], "\"\"\r");  // day 31, line 10: February's days 29 to 31 are written too
  EXPECT_EQ(lines.mid(310), (QList<QByteArray>{"\"Times New Roman\"\r", "8\r", "#FALSE#\r", "#FALSE#\r", "#FALSE#\r",
                                               "#FALSE#\r", "0\r"}));
}

// The text holds outer blanks and inner quotation marks, which the quoted file form must bring
// back unchanged. The font flags alternate between true and false, so a swap of two neighbours in
// writing or reading would break the equality.
TEST_F(MonthFileTest, ReadsBackWhatWasWrittenWithItsFont) {
  CalendarMonth m;
  m.setLine(1, 1, QStringLiteral("  New Year  "));
  m.setLine(31, 10, QStringLiteral("He said \"go\" twice"));
  m.font = CalendarFont{QStringLiteral("Arial"), 10.5, true, false, true, false, 255};
  ASSERT_TRUE(CalendarMonthFile::write(QStringLiteral("201401"), m).ok);
  const auto back = CalendarMonthFile::read(QStringLiteral("201401"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, m);
}

// An unusable font value falls back to its default by itself, without spoiling the other values or
// rejecting the file.
TEST_F(MonthFileTest, ReadingTrustsNothing) {
  struct Case {
    const char* name;
    QByteArray fontLines;
    CalendarFont expected;
  };
  const CalendarFont defaults;
  // Only the bold flag differs, because "#TRUE#" is taken as true while "yes" in the next flag
  // leaves that one false.
  CalendarFont bold = defaults;
  bold.bold = true;
  const QList<Case> cases = {
      {"size 0, blank name, empty colour", "\"   \"\r\n0\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n\r\n",
       defaults},
      {"empty size", "\"Times New Roman\"\r\n\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n0\r\n", defaults},
      {"colour out of range", "\"\"\r\n8\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n16777216\r\n", defaults},
      {"odd truth value", "\"\"\r\n8\r\n#TRUE#\r\nyes\r\n#FALSE#\r\n#FALSE#\r\n0\r\n", bold},
  };
  // The font lines are found by their position, so every day value must stand before them, even
  // when empty.
  QByteArray days;
  for (int i = 0; i < kCalendarValues; ++i) days += "\"\"\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CalendarMonthFile::parse(days + c.fontLines).font, c.expected);
  }
}

TEST_F(MonthFileTest, ShortAndOverLongFiles) {
  // A short file: the lines it lacks are empty, the font keeps the earlier values.
  CalendarFont before;
  before.name = QStringLiteral("Arial");
  before.size = 12;
  const CalendarMonth shortMonth = CalendarMonthFile::parse("\"one\"\r\n\"two\"\r\n", before);
  EXPECT_EQ(shortMonth.line(1, 1), "one");
  EXPECT_EQ(shortMonth.line(1, 2), "two");
  EXPECT_EQ(shortMonth.line(1, 3), "");
  EXPECT_EQ(shortMonth.font.name, "Arial");
  EXPECT_EQ(shortMonth.font.size, 12);

  // An over-long file: values after the 317th are ignored.
  CalendarMonth m;
  m.setLine(2, 1, QStringLiteral("x"));
  // encode gives a complete file, so the two lines added here fall behind the last font value and
  // must not shift or replace anything.
  const QByteArray longBytes = CalendarMonthFile::encode(m) + "\"extra\"\r\n99\r\n";
  EXPECT_EQ(CalendarMonthFile::parse(longBytes), m);
  // A missing file is no month.
  EXPECT_FALSE(CalendarMonthFile::read(QStringLiteral("209901")));
}

// The folder already holds the name the month file needs, so the write cannot succeed. The caller
// must then get both a false ok and a non-empty error text.
TEST_F(MonthFileTest, FailedWriteIsReported) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("201402.Fil"));  // a folder in the file's place
  const WriteResult r = CalendarMonthFile::write(QStringLiteral("201402"), CalendarMonth{});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.isEmpty());
}

// ---- The month grid and the page

TEST(CalendarMonthGridTest, WeekRowsAndTheSelectedCell) {
  struct Case {
    QDate date;
    int rows, week, column;
    int firstColumn;
  };
  const QList<Case> cases = {
      {QDate(2015, 2, 1), 4, 0, 0, 0},   // 28 days from a Sunday
      {QDate(2015, 8, 1), 6, 0, 6, 6},   // from a Saturday, 31 days
      {QDate(2014, 1, 31), 5, 4, 5, 3},  // five rows, ends on a Friday
      {QDate(2014, 2, 13), 5, 2, 4, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toString().toStdString());
    const CalendarMonthGrid g = BuildCalendarMonthGrid(c.date);
    EXPECT_EQ(g.weekRows, c.rows);
    EXPECT_EQ(g.selectedWeek, c.week);
    EXPECT_EQ(g.selectedColumn, c.column);
    EXPECT_EQ(g.selectedDay, c.date.day());
    EXPECT_EQ(g.days[0][size_t(c.firstColumn)], 1);
  }
  EXPECT_EQ(BuildCalendarMonthGrid(QDate(2014, 2, 13)).label, "Thursday - February 13, 2014");
}

class PageTest : public QmTest {
 protected:
  PrintLayout layout;
  CalendarMonth month;
  std::vector<const TextRun*> runs() const { return layout.document()->textRuns(0); }
  const TextRun* runOf(const QString& text) const { return layout.document()->findTextRun(0, text); }
  // The input holds only a pointer to the month, so lines and font must be set before this call.
  // The same layout is used again when a test lays a second page, and look-ups afterwards must
  // find the new page's runs.
  CalendarMonthGrid lay(const QDate& d, int lineLength = 0, bool right = false) {
    CalendarPageInput in;
    in.date = d;
    in.month = &month;
    in.lineLength = lineLength;
    in.numbersRight = right;
    return LayCalendarPage(layout, in);
  }
};

// Positions are checked as fractions of a Letter page, 12240 by 15840 twips at 1440 to the inch.
// Each has its own divisor, so a tolerance of 1 twip covers only rounding.
TEST_F(PageTest, LinesStandAtTheirFractionsOfTheLetterPage) {
  // January 2014: five rows, the 1st on a Wednesday.
  month.setLine(5, 1, QStringLiteral("Sunday line"));    // Sunday, row 1
  month.setLine(6, 1, QStringLiteral("Monday line"));    // Monday, row 1
  month.setLine(4, 1, QStringLiteral("Saturday line"));  // Saturday, row 0
  month.setLine(3, 2, QStringLiteral("Second line"));    // Friday, row 0, blank first line
  lay(QDate(2014, 1, 15));
  ASSERT_EQ(layout.document()->pageCount(), 1);
  const TextRun* sat = runOf("Saturday line");
  ASSERT_TRUE(sat);
  EXPECT_NEAR(sat->at.y(), 15840 / 4.97, 1);                   // 3,187 twips
  EXPECT_NEAR(sat->at.x(), 12240 / 1.195, 1);                  // 10,243
  EXPECT_NEAR(runOf("Sunday line")->at.x(), 12240 / 21.0, 1);  // 583
  EXPECT_NEAR(runOf("Sunday line")->at.y(), 15840 / 2.93, 1);
  EXPECT_NEAR(runOf("Monday line")->at.x(), 12240 / 5.6, 1);  // 2,186
  // The blank first line still takes up its height, so the second line stands one line height
  // below the row's first position.
  EXPECT_NEAR(runOf("Second line")->at.y(), 15840 / 4.97 + layout.lineHeight(), 1);
  EXPECT_TRUE(runOf("January 2014"));
}

TEST_F(PageTest, TableTopAndRowFactorsFollowTheWeekRows) {
  month.setLine(1, 1, QStringLiteral("first"));
  month.setLine(31, 1, QStringLiteral("last"));
  const CalendarMonthGrid g = lay(QDate(2015, 8, 10));
  EXPECT_EQ(g.weekRows, 6);
  EXPECT_EQ(CalendarTableTop(6), 1100);
  EXPECT_EQ(CalendarTableTop(4), 2000);
  EXPECT_NEAR(runOf("first")->at.y(), 15840 / 6.97, 1);
  EXPECT_NEAR(runOf("first")->at.x(), 12240 / 1.195, 1);
  EXPECT_NEAR(runOf("last")->at.y(), 15840 / 1.178, 1);  // August 31 is in row 5
  // The weekday heading lies at the table's top.
  const TextRun* sun = runOf("Sun");
  ASSERT_TRUE(sun);
  EXPECT_GE(sun->at.y(), 1100);
  // The heading row is half an inch high, 720 twips, so the weekday name must lie between 1100 and
  // 1820.
  EXPECT_LT(sun->at.y(), 1100 + 720);
  lay(QDate(2015, 2, 10));
  EXPECT_GE(runOf("Sun")->at.y(), 2000);
}

// A line that is too long is first set in a smaller font and wrapped only if that isn't enough. At
// 70 % size, 45 places hold about 64 characters, so 60 fit on one line, while 18 places hold only
// about 25. The stored text stays unchanged either way.
TEST_F(PageTest, ALongLinePrintsWholeInItsPlaces) {
  const QString sixty = QString(QStringLiteral("abcdefghij")).repeated(6);
  month.setLine(10, 1, sixty);
  month.setLine(10, 2, QStringLiteral("next"));
  lay(QDate(2014, 1, 10));
  ASSERT_TRUE(runOf(sixty));  // 60 characters in 45 places: smaller, one line
  EXPECT_LT(layout.document()->font(runOf(sixty)->font).size, month.font.size);
  // Taken as a plain number now, since the page is laid again below and the wrapped height is
  // compared with it.
  const double oneLine = runOf(QStringLiteral("next"))->at.y() - runOf(sixty)->at.y();
  EXPECT_EQ(month.line(10, 1), sixty);
  // In 18 places even 70 % is too wide: wrapped, the day's next line moves down.
  lay(QDate(2014, 1, 10), 18);
  const TextRun* next = runOf(QStringLiteral("next"));
  ASSERT_TRUE(next);
  QString joined;
  // Starts at the next line's own position, so if no wrapped piece were found the distance would
  // be 0 and the last check would fail.
  double firstY = next->at.y();
  // The wrapped pieces share the next line's x and lie less than 2000 twips above it. Joined in
  // run order they must give the whole text, so no character may be lost or added at a break.
  for (const TextRun* r : layout.document()->textRuns(0))
    if (r != next && r->at.x() == next->at.x() && r->at.y() < next->at.y() && r->at.y() > next->at.y() - 2000) {
      joined += r->text;
      firstY = std::min(firstY, r->at.y());
    }
  EXPECT_EQ(joined, sixty);
  EXPECT_GT(next->at.y() - firstY, oneLine);
}

// All 310 lines are filled at size 48 in a six-row month, the tallest table. The content must not
// push the layout onto a second page.
TEST_F(PageTest, LargeDataFontKeepsOnePage) {
  for (int d = 1; d <= 31; ++d)
    for (int k = 1; k <= 10; ++k) month.setLine(d, k, QStringLiteral("Line %1").arg(k));
  month.font.size = 48;
  lay(QDate(2015, 8, 1));
  EXPECT_EQ(layout.document()->pageCount(), 1);
}

TEST_F(PageTest, LinesStayInsideTheirCellsOnOtherPaper) {
  struct Case {
    const char* name;
    QPageSize size;
    QPageLayout::Orientation o;
  };
  const QList<Case> cases = {{"A4", QPageSize(QPageSize::A4), QPageLayout::Portrait},
                             {"Letter landscape", QPageSize(QPageSize::Letter), QPageLayout::Landscape}};
  month.setLine(1, 1, QStringLiteral("first of month"));
  month.setLine(31, 1, QStringLiteral("end"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    layout.setPageSize(c.size);
    layout.setOrientation(c.o);
    lay(QDate(2015, 8, 1));
    ASSERT_EQ(layout.document()->pageCount(), 1);
    const double pw = layout.pageWidth(), ph = layout.pageHeight();
    // Width and height scale separately, since paper may differ from Letter in its proportions. At
    // a scale of 1 a column is 1612.8 twips wide, a row 2232 high and the body starts at 1820, so
    // "end" in row 5 must have a y from 12980 up to, but not including, 15212.
    const double sx = pw / 12240, sy = ph / 15840;
    const double colWidth = 1.12 * 1440 * sx, rowHeight = 1.55 * 1440 * sy;
    const double tableLeft = (pw - 7 * colWidth) / 2;
    const double bodyTop = 1100 * sy + 0.5 * 1440 * sy;
    // August 1, 2015 is a Saturday, which puts the 1st in the last column of row 0. The 31st has
    // cell index 6 + 30 = 36, so it lies in row 5, column 1.
    for (const auto& [text, week, col] :
         {std::tuple{QStringLiteral("first of month"), 0, 6}, std::tuple{QStringLiteral("end"), 5, 1}}) {
      const TextRun* r = runOf(text);
      ASSERT_TRUE(r);
      EXPECT_GE(r->at.x(), tableLeft + col * colWidth);
      EXPECT_LT(r->at.x(), tableLeft + (col + 1) * colWidth);
      EXPECT_GE(r->at.y(), bodyTop + week * rowHeight);
      EXPECT_LT(r->at.y(), bodyTop + (week + 1) * rowHeight);
    }
  }
}

// ---- Time sort

TEST(CalendarTimeSortTest, OrdersUnderFirstAndLast) {
  const CalendarDayLines day = {QStringLiteral("2:00 PM Call"), QStringLiteral("Buy paper"),
                                QStringLiteral("9:30 AM Staff meeting"), QStringLiteral("12:00 PM Lunch")};
  EXPECT_EQ(SortCalendarDay(day, false),
            (CalendarDayLines{"9:30 AM Staff meeting", "12:00 PM Lunch", "2:00 PM Call", "Buy paper"}));
  EXPECT_EQ(SortCalendarDay(day, true),
            (CalendarDayLines{"Buy paper", "9:30 AM Staff meeting", "12:00 PM Lunch", "2:00 PM Call"}));
}

// 12 AM counts as the start of the day and 12 PM as noon. Empty places are closed up, so a sorted
// day has its blanks at the end. In the untimed forms the order comes from the text, where a space
// sorts before a colon.
TEST(CalendarTimeSortTest, Cases) {
  struct Case {
    const char* name;
    CalendarDayLines in;
    CalendarDayLines out;
  };
  const QList<Case> cases = {
      {"midnight hour", {"1:00 AM b", "12:30 AM a"}, {"12:30 AM a", "1:00 AM b"}},
      {"noon", {"12:00 PM b", "11:45 AM a"}, {"11:45 AM a", "12:00 PM b"}},
      {"evening", {"10:00 PM b", "9:45 PM a"}, {"9:45 PM a", "10:00 PM b"}},
      {"packed", {"a", "b", "", "", "c"}, {"a", "b", "c"}},
      {"blanks shrink", {"9:30 AM    Call"}, {"9:30 AM Call"}},
      {"time alone", {"Memo", "9:30 AM"}, {"9:30 AM", "Memo"}},
      {"untimed forms", {"9:30AM x", "9 AM y"}, {"9 AM y", "9:30AM x"}},
      {"all blank", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SortCalendarDay(c.in, false), c.out);
  }
  const auto split = SplitCalendarLine(QStringLiteral("12:00 PM Lunch"));
  ASSERT_TRUE(split);
  EXPECT_EQ(split->time, "12:00 PM");
  EXPECT_EQ(split->text, "Lunch");
  EXPECT_FALSE(SplitCalendarLine(QStringLiteral("   ")));
}

// ---- Import rules

PlannerDayRecord recordOf(const std::vector<std::pair<QString, QString>>& cells) {
  PlannerDayRecord r;
  r.status = QStringLiteral("Full");
  for (size_t i = 0; i < cells.size(); ++i) {
    r.times[i] = cells[i].first;
    r.appointments[i] = cells[i].second;
  }
  return r;
}

// The return value tells whether the day was changed, while found tells whether the record had
// something for it. A repeated import therefore returns false but still sets found. Switching the
// times on or off must rewrite the matching lines in place of adding a second set.
TEST(CalendarPlannerImportTest, WithAndWithoutTimesKeepOneLinePerAppointment) {
  const PlannerDayRecord rec = recordOf({{"9:00 AM", "Dentist"}, {"12:00 PM", "Team Lunch"}});
  CalendarDayLines day{};
  bool found = false;
  EXPECT_TRUE(ImportPlannerDayLines(day, rec, true, false, &found));
  EXPECT_TRUE(found);
  EXPECT_EQ(day, (CalendarDayLines{"9:00 AM Dentist", "12:00 PM Team Lunch"}));
  // Twice: nothing written, still found.
  found = false;
  EXPECT_FALSE(ImportPlannerDayLines(day, rec, true, false, &found));
  EXPECT_TRUE(found);
  // Without times replaces each timed line by the appointment alone, and back.
  EXPECT_TRUE(ImportPlannerDayLines(day, rec, false, false, &found));
  EXPECT_EQ(day, (CalendarDayLines{"Dentist", "Team Lunch"}));
  EXPECT_TRUE(ImportPlannerDayLines(day, rec, true, false, &found));
  EXPECT_EQ(day, (CalendarDayLines{"9:00 AM Dentist", "12:00 PM Team Lunch"}));
}

// An existing line gives way only if it is the whole entry in its timed or untimed form. Sharing
// an ending isn't enough: "Lunch" ends "12:00 PM Team Lunch" but stays as a line of its own.
TEST(CalendarPlannerImportTest, UsersOwnLinesAreKept) {
  const PlannerDayRecord rec = recordOf({{"12:00 PM", "Team Lunch"}});
  struct Case {
    const char* name;
    bool withTimes;
    CalendarDayLines before, after;
  };
  const QList<Case> cases = {
      {"a tail of the timed entry", true, {"Lunch"}, {"12:00 PM Team Lunch", "Lunch"}},
      {"one letter", true, {"h"}, {"12:00 PM Team Lunch", "h"}},
      {"a line ending with the appointment", false, {"Big Team Lunch"}, {"Big Team Lunch", "Team Lunch"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarDayLines day = c.before;
    bool found = false;
    ImportPlannerDayLines(day, rec, c.withTimes, false, &found);
    EXPECT_EQ(day, c.after);
  }
}

TEST(CalendarPlannerImportTest, TenLinesAtMostAndNothingFromAnEmptyRecord) {
  std::vector<std::pair<QString, QString>> twelve;
  // The numbers are padded to two digits, so text order and number order agree and the tenth line
  // is "Item 10" even if the lines are sorted. Items 11 and 12 have no place left.
  for (int i = 0; i < 12; ++i)
    twelve.push_back({QString(), QStringLiteral("Item %1").arg(i + 1, 2, 10, QLatin1Char('0'))});
  CalendarDayLines day{};
  bool found = false;
  ImportPlannerDayLines(day, recordOf(twelve), false, false, &found);
  EXPECT_EQ(day[9], "Item 10");
  CalendarDayLines full;
  full.fill(QStringLiteral("mine"));
  CalendarDayLines copy = full;
  found = false;
  // With no free line nothing is written over, and found stays false because none of the items is
  // in the day.
  EXPECT_FALSE(ImportPlannerDayLines(copy, recordOf(twelve), false, false, &found));
  EXPECT_EQ(copy, full);
  EXPECT_FALSE(found);
  // The status isn't set to "Full" here, so the import leaves the day alone.
  PlannerDayRecord notFull;
  CalendarDayLines empty{};
  EXPECT_FALSE(ImportPlannerDayLines(empty, notFull, true, false, &found));
  // A stored day of blank cells counts as found when the first line is empty.
  found = false;
  EXPECT_FALSE(ImportPlannerDayLines(empty, recordOf({}), true, false, &found));
  EXPECT_TRUE(found);
}

// An entry is the date as MM/dd/yyyy, then "@@", then the trimmed item. Within one month the
// fixed-width date makes text order equal day order, with items of the same day in alphabetical
// order, so "apple" comes before "zebra" although its row is later. Rows with an empty item, no
// readable date or another month or year are left out.
TEST(CalendarToDoImportTest, EntriesOfTheMonthInListOrder) {
  auto row = [](const char* item, const char* date) {
    ToDoRow r;
    r.items[0] = QString::fromLatin1(item);
    r.items[1] = QString::fromLatin1(date);
    return r;
  };
  const QList<ToDoRow> rows = {row("  zebra ", "Wed - Feb 12, 14"),   row("apple", "Wed - Feb 12, 14"),
                               row("", "Wed - Feb 12, 14"),           row("no date", ""),
                               row("other year", "Tue - Feb 12, 13"), row("bad date", "Wed - Fbr 40, 14"),
                               row("March", "Sat - Mar 1, 14"),       row("first", "Sat - Feb 1, 14")};
  const QStringList e = CalendarToDoEntries(rows, 2014, 2);
  EXPECT_EQ(e, (QStringList{"02/01/2014@@first", "02/12/2014@@apple", "02/12/2014@@zebra"}));
  EXPECT_EQ(CalendarToDoEntryDay(e[1]), 12);
  EXPECT_EQ(CalendarToDoEntryText(e[1]), "apple");
  // A day part that isn't a number gives 0, which no real date has, so a caller can tell it from a
  // valid day.
  EXPECT_EQ(CalendarToDoEntryDay(QStringLiteral("02/xx/2014@@x")), 0);
}

// An item counts as present even when a time stands before it, so "Call supplier" isn't added next
// to "9:00 AM Call supplier". The result is true only when a line was added.
TEST(CalendarToDoImportTest, ItemsAlreadyThereAreNotAdded) {
  CalendarDayLines day = {"9:00 AM Call supplier"};
  EXPECT_FALSE(ImportToDoItemLines(day, QStringLiteral("Call supplier"), false));
  EXPECT_TRUE(ImportToDoItemLines(day, QStringLiteral("Order paper"), false));
  EXPECT_EQ(day, (CalendarDayLines{"9:00 AM Call supplier", "Order paper"}));
  EXPECT_FALSE(ImportToDoItemLines(day, QStringLiteral("Order paper"), false));
}

}  // namespace
}  // namespace qm
