/*
 * Checks the schedule's rules as plain functions, without a screen or files: text goes in as a
 * user might type it, and the rules give back formatted text, due marks and red flags. The
 * single-row rule is tested first through a table, then the rule for a whole schedule, which also
 * rewrites names and numbers. The date is passed in as an argument, so no clock is needed. Default
 * intervals, the closing up of blank rows, picture fitting and the year, make and model lists
 * follow.
 */
#include "vehicles/schedulerules.h"

#include "platform/format.h"
#include "support/fixture.h"
#include "vehicles/vehiclelists.h"

namespace qm::vehicles {
namespace {

// The expected days and months are counted from this date; moving it changes most of the time
// column below.
const QDate kToday(2026, 3, 15);

TEST(ScheduleRules, NumericValueAndDistanceFormat) {
  // Reading takes the leading number, skips "$" and grouping commas, and stops at the first
  // character that does not fit, so "3/15/2026" gives 3. Halves round up: 12.5 gives 13, not the
  // even 12. A value of 0 is shown as empty text, the same as no value.
  struct Case {
    const char* text;
    double value;
    const char* shown;
  } cases[] = {{"3,000", 3000, "3,000"}, {"44500", 44500, "44,500"},   {"12a", 12, "12"}, {"1.5x", 1.5, "2"},
               {"12.5", 13, "13"},       {"-700", -700, "-700"},       {"0", 0, ""},      {"", 0, ""},
               {"3/15/2026", 3, "3"},    {"$1,234.56", 1235, "1,235"}, {" +5 ", 5, "5"},  {"abc", 0, ""}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(distanceValue(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(formatDistance(distanceValue(QString::fromLatin1(c.text))), QString::fromLatin1(c.shown)) << c.text;
  }
}

ScheduleRow row(const char* interval, const char* months, const char* mileage, const char* date) {
  ScheduleRow r;
  // The row gets a name because unnamed rows are passed over when a whole schedule is computed.
  r.action = QStringLiteral("Wash");
  r.interval = QString::fromLatin1(interval);
  r.months = QString::fromLatin1(months);
  r.mileage = QString::fromLatin1(mileage);
  r.date = QString::fromLatin1(date);
  return r;
}

TEST(ScheduleRules, RowRuleTableWithASetClock) {
  // Remaining distance is mileage + interval - odometer: 42,000 + 3,000 - 44,500 = 500. At exactly
  // 0 the text is empty but the row is already due, so emptiness alone does not mean "nothing to
  // do".
  struct Case {
    const char* interval;
    const char* months;
    const char* mileage;
    const char* date;
    double odometer;
    const char* remaining;
    const char* time;
    bool due;
    bool remainingRed;
    bool timeRed;
  } cases[] = {
      // distance at, below and above 0
      {"3,000", "", "42,000", "", 44500, "500", "", false, false, false},
      {"3,000", "", "42,000", "", 45000, "", "", true, true, false},
      {"3,000", "", "42,000", "", 45700, "-700", "", true, true, false},
      // the time part: due dates 16/15/10 March, 28 February, 30 April, 1 May, 31 January, 31 December
      {"", "1", "", "2/16/2026", 0, "", "1 day", false, false, false},
      {"", "1", "", "2/15/2026", 0, "", "0 days", true, false, true},
      {"", "1", "", "2/10/2026", 0, "", "-5 days", true, false, true},
      {"", "1", "", "1/28/2026", 0, "", "-15 days", true, false, true},
      {"", "1", "", "3/30/2026", 0, "", "46 days", false, false, false},
      {"", "2", "", "3/1/2026", 0, "", "2 mos.", false, false, false},
      {"", "1", "", "12/31/2025", 0, "", "-2 mos.", true, false, true},
      {"", "1", "", "11/30/2025", 0, "", "-3 mos.", true, false, true},
      // month ends: 31 January plus one month is 28 February
      {"", "1", "", "1/31/2026", 0, "", "-15 days", true, false, true},
      // due by both: one mark, both remaining columns red
      {"3,000", "1", "42,000", "1/31/2026", 45000, "", "-15 days", true, true, true},
      // no time without a date or months, or with months of 0
      {"", "3", "", "", 0, "", "", false, false, false},
      {"", "", "", "3/1/2026", 0, "", "", false, false, false},
      {"", "0", "", "3/1/2026", 0, "", "", false, false, false},
      {"", "3", "", "not a date", 0, "", "", false, false, false},
  };
  // The unit of the time depends on calendar months, not on the number of days. 30 April is one
  // month from March and shows "46 days", while 31 January is two months back and shows "-2 mos."
  // although only 43 days have passed. From 0 days downwards the row is due.
  for (const Case& c : cases) {
    ScheduleRow r = row(c.interval, c.months, c.mileage, c.date);
    applyRowRule(r, c.odometer, kToday);
    // Starting from a std::string makes + join texts; two char pointers could not be added.
    const std::string what = std::string(c.interval) + "|" + c.months + "|" + c.date;
    EXPECT_EQ(r.remaining, QString::fromLatin1(c.remaining)) << what;
    EXPECT_EQ(r.time, QString::fromLatin1(c.time)) << what;
    EXPECT_EQ(r.due, c.due ? kActionRequired : QString()) << what;
    // The action turns red for either reason. The two flags below tell which column caused it, and
    // both are set when distance and time are due together.
    EXPECT_EQ(r.actionRed, c.due) << what;
    EXPECT_EQ(r.remainingRed, c.remainingRed) << what;
    EXPECT_EQ(r.timeRed, c.timeRed) << what;
  }
}

TEST(ScheduleRules, DueRuleRewritesNamesDistancesAndTheOdometer) {
  Schedule s{};
  LoadDefaultIntervals(s, false);
  // Without a comma on purpose, to show that the rule writes the grouped form back into the row.
  s[0].mileage = QStringLiteral("42000");
  s[0].date = QStringLiteral("12/15/2025");
  s[7].action.clear();
  s[7].remaining = QStringLiteral("kept");
  const DueResult d = ComputeScheduleDue(s, QStringLiteral("45500"), QStringLiteral("mar"), kToday);
  EXPECT_EQ(d.odometer, QStringLiteral("45,500"));
  EXPECT_TRUE(d.registrationDue);
  EXPECT_EQ(s[0].action, QStringLiteral("Change Oil and Filter"));
  EXPECT_EQ(s[0].interval, QStringLiteral("3,000"));
  EXPECT_EQ(s[0].mileage, QStringLiteral("42,000"));
  // 42,000 + 3,000 - 45,500 = -500. For the time, 15 December plus 3 months is 15 March, today,
  // hence "0 days".
  EXPECT_EQ(s[0].remaining, QStringLiteral("-500"));
  EXPECT_EQ(s[0].time, QStringLiteral("0 days"));
  EXPECT_EQ(s[0].due, kActionRequired);
  // The timing belt's defaults never give a time.
  EXPECT_EQ(s[6].action, QStringLiteral("Replace Timing Belt"));
  EXPECT_TRUE(s[6].months.isEmpty());
  EXPECT_TRUE(s[6].time.isEmpty());
  // An empty mileage counts as 0: 0 + 60,000 - 45,500 = 14,500.
  EXPECT_EQ(s[6].remaining, QStringLiteral("14,500"));
  // A row without a name keeps its remaining columns.
  EXPECT_EQ(s[7].remaining, QStringLiteral("kept"));
}

TEST(ScheduleRules, RegistrationNoticeInAnyCaseAndByNumber) {
  // A month name needs at least three letters, so "ma" is not taken for March. Numbers may have a
  // leading zero, and an empty field never matches.
  struct Case {
    const char* field;
    bool due;
  } cases[] = {{"mar", true}, {"MAR", true}, {"Mar", true},  {"March", true}, {"3", true},
               {"03", true},  {"", false},   {"Apr", false}, {"4", false},    {"ma", false}};
  for (const Case& c : cases) EXPECT_EQ(registrationDue(QString::fromLatin1(c.field), kToday), c.due) << c.field;
  EXPECT_TRUE(registrationDue(QStringLiteral("10"), QDate(2026, 10, 2)));
  EXPECT_TRUE(registrationDue(QStringLiteral("oct"), QDate(2026, 10, 2)));
}

TEST(ScheduleRules, DefaultIntervalsInBothUnits) {
  Schedule miles{}, kms{};
  LoadDefaultIntervals(miles, false);
  LoadDefaultIntervals(kms, true);
  const char* m[] = {"3000", "6000", "6000", "30000", "60000", "60000", "60000"};
  // Not a plain conversion of the miles: 30,000 becomes 48,000 at a factor of 1.6, but 3,000
  // becomes 5,000 and not 4,800.
  const char* k[] = {"5000", "10000", "10000", "48000", "96000", "96000", "96000"};
  const char* mo[] = {"3", "6", "6", "24", "48", "48", ""};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(miles[size_t(r)].interval, QString::fromLatin1(m[r]));
    EXPECT_EQ(kms[size_t(r)].interval, QString::fromLatin1(k[r]));
    EXPECT_EQ(kms[size_t(r)].months, QString::fromLatin1(mo[r]));
  }
  EXPECT_TRUE(miles[7].interval.isEmpty());
}

TEST(ScheduleRules, RemoveBlankActionRowsKeepsOrderAndThePresets) {
  Schedule s{};
  s[3].action.clear();  // a preset row never moves
  s[3].interval = QStringLiteral("9");
  s[7].action = QStringLiteral("A");
  // Rows from 7 on close up: B moves from 9 to 8 and C from 12 to 9, taking its cost along. Row 8
  // has an interval but no action, which counts as blank, so its interval is lost.
  s[8].interval = QStringLiteral("dropped");
  s[9].action = QStringLiteral("B");
  s[12].action = QStringLiteral("C");
  s[12].cost = QStringLiteral("$1.00");
  RemoveBlankActionRows(s);
  EXPECT_EQ(s[3].interval, QStringLiteral("9"));
  EXPECT_EQ(s[7].action, QStringLiteral("A"));
  EXPECT_EQ(s[8].action, QStringLiteral("B"));
  EXPECT_TRUE(s[8].interval.isEmpty());
  EXPECT_EQ(s[9].action, QStringLiteral("C"));
  EXPECT_EQ(s[9].cost, QStringLiteral("$1.00"));
  // The places the rows moved away from must be emptied, or C would appear a second time in row
  // 12.
  for (int r = 10; r < 50; ++r) EXPECT_TRUE(s[size_t(r)].action.isEmpty() && s[size_t(r)].cost.isEmpty()) << r;
}

TEST(ScheduleRules, PictureFittingShrinksInStepsAndNeverEnlarges) {
  // A 3000 by 3000 picture in a frame of 6000 by 3000: bounds 0.19 and 0.6 of the frame.
  const QSizeF fit = ShrinkPictureToFit(QSizeF(3000, 3000), QSizeF(0.19 * 6000, 0.6 * 3000));
  // The width limit is the tighter one, 0.19 * 6,000 = 1,140 against 1,800 for the height.
  // Shrinking in steps ends somewhat below the limit and not exactly on it, so a range is checked.
  EXPECT_LE(fit.width(), 1140);
  EXPECT_GT(fit.width(), 1090);
  EXPECT_DOUBLE_EQ(fit.width(), fit.height());
  EXPECT_EQ(ShrinkPictureToFit(QSizeF(500, 300), QSizeF(1140, 1800)), QSizeF(500, 300));
  // A very large picture needs many steps and a bound of 0 cannot be met by scaling alone; both
  // calls still have to come to an end.
  const QSizeF tiny = ShrinkPictureToFit(QSizeF(1e9, 1e9), QSizeF(1, 1));
  EXPECT_LE(tiny.width(), 1);
  EXPECT_EQ(ShrinkPictureToFit(QSizeF(10, 10), QSizeF(0, 0)).width(), 0);
}

TEST(VehicleLists, YearsMakesAndModels) {
  const QStringList years = yearListEntries();
  ASSERT_EQ(years.size(), 91);
  EXPECT_EQ(years.first(), QStringLiteral("2050"));
  EXPECT_EQ(years.last(), QStringLiteral("1960"));
  const QStringList makes = makeListEntries();
  ASSERT_EQ(makes.size(), 43);
  // Models are looked up by the make's position in this list, so inserting or sorting makes would
  // attach the wrong models.
  EXPECT_EQ(makes.indexOf(QStringLiteral("Peugeot")), 31);
  EXPECT_EQ(modelListEntries(31), (QStringList{"405", "505", "Z - Not Listed"}));
  const QStringList ford = modelListEntries(makes.indexOf(QStringLiteral("Ford")));
  EXPECT_EQ(ford.size(), 40);
  // The doubled entry is part of the list and counts towards the 40; removing duplicates would
  // change this and the total below.
  EXPECT_EQ(ford.count(QStringLiteral("Expedition")), 2);
  int total = 0;
  for (int i = 0; i < 43; ++i) {
    total += int(modelListEntries(i).size());
    EXPECT_EQ(modelListEntries(i).last(), QStringLiteral("Z - Not Listed"));
  }
  EXPECT_EQ(total, 663);
  EXPECT_TRUE(modelListEntries(43).isEmpty());
  // -1 is what indexOf gives for an unknown make, so a failed lookup yields an empty list of
  // models.
  EXPECT_TRUE(modelListEntries(-1).isEmpty());
}

}  // namespace
}  // namespace qm::vehicles
