/*
 * Checks the import of to-do items into the planner's year files, from parsed rows to stored days.
 * One test calls the row filter directly. The others write a to-do file into the fixture's folder,
 * run the import from a chosen day, and read the days back through PlannerYearFile. Planner
 * records a test needs beforehand must be written before the import runs.
 */
#include "planner/plannertodoimport.h"

#include "platform/programfolder.h"
#include "support/fixture.h"

namespace qm {
namespace {

QByteArray todoFile(const std::vector<std::pair<const char*, const char*>>& rows) {
  QByteArray out;
  for (const auto& [text, date] : rows) {
    // Each item takes five quoted CRLF lines: text, date, then three empty fields.
    out += '"' + QByteArray(text) + "\"\r\n\"" + QByteArray(date) + "\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  }
  return out;
}

class ToDoImport : public test::QmTest {
 protected:
  ToDoImportResult run(const QDate& from) { return ImportToDoIntoYearFiles(folder_.path(), from, false, nullptr); }
  PlannerDayRows day(const QDate& d) { return PlannerRowsFromRecord(PlannerYearFile(d.year()).readDay(d)); }
};

TEST_F(ToDoImport, EntriesSortedAsTextsAndRowsWithoutTextOrDateSkipped) {
  QList<ToDoRow> rows;
  auto add = [&](const char* text, const char* date) {
    ToDoRow r;
    r.items[0] = text;
    r.items[1] = date;
    rows.append(r);
  };
  add("Order paper", "Wed - Feb 12, 14");
  add("  Renew lease ", "Mon - Jan 5, 15");
  add("", "Wed - Feb 12, 14");
  add("No date", "  ");
  add("Bad date", "Wed - Feb 31, 14");
  add("Audit", "Fri - Jan 3, 14");
  // The order is that of the strings, not of the calendar: 01/05/2015 comes before 02/12/2014
  // because the month leads. February 31 is no real date, so that row drops out like the blank
  // ones.
  EXPECT_EQ(ToDoImportEntries(rows),
            (QStringList{"01/03/2014@@Audit", "01/05/2015@@Renew lease", "02/12/2014@@Order paper"}));
}

TEST_F(ToDoImport, ImportsFromTheSelectedDayOnAndASecondImportAddsNothing) {
  const QString longText = QString(60, QLatin1Char('x'));
  writeFile("TODOActv.FIL", todoFile({{"Too early", "Thu - Jan 2, 14"},
                                      {"Order paper", "Wed - Feb 12, 14"},
                                      {"Renew lease", "Mon - Jan 5, 15"},
                                      {longText.toLatin1().constData(), "Wed - Feb 12, 14"}}));
  PlannerDayRecord busy;
  busy.times[0] = "9:00 AM";
  busy.appointments[0] = "Staff";
  busy.times[1] = "10:00 AM";
  busy.appointments[1] = "Order paper";  // the same text timed: the item comes once more untimed
  // The status text alone does not block an import: this day has only two entries and still takes
  // two more.
  busy.status = "Full";
  ASSERT_TRUE(PlannerYearFile(2014).writeDay(QDate(2014, 2, 12), busy).ok);

  const auto first = run(QDate(2014, 1, 10));
  EXPECT_EQ(first.items, 4);
  // Items counts all four rows read; January 2 lies before the start day, so three are written.
  EXPECT_EQ(first.written, 3);
  EXPECT_FALSE(PlannerYearFile(2014).readDay(QDate(2014, 1, 2))->isFull());
  // Sorted: the timed entries first, then the untimed ones by text.
  const PlannerDayRows feb = day(QDate(2014, 2, 12));
  EXPECT_EQ(feb.appointments[0], "Staff");
  EXPECT_EQ(feb.times[1], "10:00 AM");
  EXPECT_EQ(feb.times[2], "");
  EXPECT_EQ(feb.appointments[2], "Order paper");
  // The 60-character text is stored cut to 50, and the second run must still recognise it as
  // present.
  EXPECT_EQ(feb.appointments[3], QString(50, QLatin1Char('x')));
  EXPECT_EQ(day(QDate(2015, 1, 5)).appointments[0], "Renew lease");

  const QByteArray before = readFile(" 2014.Cal");
  const auto second = run(QDate(2014, 1, 10));
  EXPECT_EQ(second.written, 0);
  EXPECT_EQ(readFile(" 2014.Cal"), before);
}

TEST_F(ToDoImport, AFullDayIsUntouchedAndNoFileDoesNothing) {
  // Must run before the setup below creates the to-do file and the 2014 records.
  EXPECT_TRUE(run(QDate(2014, 1, 1)).noFile);
  EXPECT_FALSE(fileExists(" 2014.Cal"));
  PlannerDayRecord full;
  // Occupies every slot, leaving no room for the item.
  for (int i = 0; i < kPlannerSlots; ++i) full.appointments[i] = QStringLiteral("Item %1").arg(i);
  full.status = "Full";
  ASSERT_TRUE(PlannerYearFile(2014).writeDay(QDate(2014, 2, 12), full).ok);
  writeFile("TODOActv.FIL", todoFile({{"Order paper", "Wed - Feb 12, 14"}}));
  const auto r = run(QDate(2014, 1, 1));
  EXPECT_EQ(r.items, 1);
  EXPECT_EQ(r.written, 0);
  EXPECT_EQ(*PlannerYearFile(2014).readDay(QDate(2014, 2, 12)), full);
}

}  // namespace
}  // namespace qm
