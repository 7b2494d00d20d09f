/*
 * Checks three layers of the recurrence code: which dates a choice produces, how one planner day
 * gains or loses an entry, and how a run carries both through the year files. The walk tests
 * collect dates through the WalkRecurrence visitor and touch no files. The day tests pass records
 * straight to UpdateRecurrenceDay. The RecurrenceRun tests then call RunRecurrenceOnFiles and read
 * the days back through new PlannerYearFile objects, so they see what was stored. The expected
 * dates rest on the real calendar, in which January 6, 2014 is a Monday.
 */
#include "planner/plannerrecurrence.h"

#include <QDir>
#include <vector>

#include "support/fixture.h"

namespace qm {
namespace {

// Arguments run month, day, year, unlike QDate's own order, so D(1, 6) is January 6, 2014.
QDate D(int m, int d, int y = 2014) { return QDate(y, m, d); }

// Builds the part shared by all cases; intervals, weekday, month day and count are left for the
// caller to set. A count walk can omit the end, which then stays an invalid QDate. The target year
// follows the beginning date.
RecurrenceChoice choice(int pattern, bool byCount, QDate begin, QDate end = {}) {
  RecurrenceChoice c;
  c.pattern = RecurrenceKind(pattern);
  c.byCount = byCount;
  c.beginning = begin;
  c.end = end;
  c.targetYear = begin.year();
  return c;
}

// Keeps only the visits marked as taken, since a walk may also report dates it passes over. The
// visitor returns true each time, so the walk runs to its own end and is never cut short here.
std::vector<QDate> takenDates(const RecurrenceChoice& c) {
  std::vector<QDate> out;
  WalkRecurrence(c, [&](const RecurrenceVisit& v) {
    if (v.taken) out.push_back(v.date);
    return true;
  });
  return out;
}

struct WalkCase {
  // Printed when the case fails; it is the only thing that tells one table row from another.
  const char* what;
  RecurrenceChoice c;
  std::vector<QDate> taken;
};

// Edits its own copy and returns it, so a table row can adjust a choice inside a single expression
// without affecting any other row.
RecurrenceChoice with(RecurrenceChoice c, const std::function<void(RecurrenceChoice&)>& set) {
  set(c);
  return c;
}

TEST(RecurrenceWalk, CountWalkTakesTheDatesOfEachPattern) {
  // No count case takes the beginning date itself: the walk starts after it. The count is also not
  // a promise of that many taken dates. From Friday, January 10, the weekday pattern with a count
  // of 3 takes three dates, yet with a count of 1 it takes none.
  const WalkCase cases[] = {
      {"every day, N 3",
       with(choice(0, true, D(1, 6)),
            [](auto& c) {
              c.dayInterval = 1;
              c.occurrenceCount = 3;
            }),
       {D(1, 7), D(1, 8), D(1, 9)}},
      {"every 2 days",
       with(choice(0, true, D(1, 6)),
            [](auto& c) {
              c.dayInterval = 2;
              c.occurrenceCount = 3;
            }),
       {D(1, 8), D(1, 10), D(1, 12)}},
      {"day interval 0 counts as 1",
       with(choice(0, true, D(1, 6)),
            [](auto& c) {
              // Only the daily pattern turns a zero interval into 1. The weekly, monthly and
              // yearly patterns take nothing when theirs is zero.
              c.dayInterval = 0;
              c.occurrenceCount = 2;
            }),
       {D(1, 7), D(1, 8)}},
      {"weekdays from a Friday",
       with(choice(1, true, D(1, 10)), [](auto& c) { c.occurrenceCount = 3; }),
       {D(1, 13), D(1, 14), D(1, 15)}},
      {"weekdays, 1 from a Friday takes none",
       with(choice(1, true, D(1, 10)), [](auto& c) { c.occurrenceCount = 1; }),
       {}},
      {"weekly W 1 Wed",
       with(choice(2, true, D(1, 6)),
            [](auto& c) {
              c.weekInterval = 1;
              c.weekday = "Wed";
              c.occurrenceCount = 2;
            }),
       {D(1, 8), D(1, 15)}},
      {"weekly W 2 Mon from a Monday",
       with(choice(2, true, D(1, 6)),
            [](auto& c) {
              // The beginning is already a Monday, so the first date lies a full interval away:
              // January 6 plus 14 days is January 20, then February 3.
              c.weekInterval = 2;
              c.weekday = "Mon";
              c.occurrenceCount = 2;
            }),
       {D(1, 20), D(2, 3)}},
      {"weekly W 2 Thu from a Monday",
       with(choice(2, true, D(1, 6)),
            [](auto& c) {
              // Here the chosen weekday is still ahead in the beginning week, so the first date is
              // Thursday the 9th and the two-week step applies only from there: 9, 23, February 6.
              c.weekInterval = 2;
              c.weekday = "Thu";
              c.occurrenceCount = 3;
            }),
       {D(1, 9), D(1, 23), D(2, 6)}},
      {"weekly W 0",
       with(choice(2, true, D(1, 6)),
            [](auto& c) {
              c.weekInterval = 0;
              c.weekday = "Mon";
              c.occurrenceCount = 3;
            }),
       {}},
      {"monthly 15th every 2",
       with(choice(3, true, D(1, 15)),
            [](auto& c) {
              // The first date is the next 15th after the beginning, February 15, and the
              // two-month step counts from that one. Stepping from January would give March
              // instead.
              c.monthDay = 15;
              c.monthInterval = 2;
              c.occurrenceCount = 3;
            }),
       {D(2, 15), D(4, 15), D(6, 15)}},
      {"monthly 31st ends early",
       with(choice(3, true, D(1, 15)),
            [](auto& c) {
              // A month without the day uses up one of the occurrences. January, February and
              // March make three, and February has no 31st, so two dates are taken.
              c.monthDay = 31;
              c.monthInterval = 1;
              c.occurrenceCount = 3;
            }),
       {D(1, 31), D(3, 31)}},
      {"monthly M 0",
       with(choice(3, true, D(1, 15)),
            [](auto& c) {
              c.monthDay = 20;
              c.monthInterval = 0;
              c.occurrenceCount = 3;
            }),
       {}},
      {"yearly Jan 6",
       with(choice(5, true, D(1, 6)),
            [](auto& c) {
              c.yearInterval = 1;
              c.yearMonth = 1;
              c.yearDay = 6;
              c.occurrenceCount = 3;
            }),
       {D(1, 6, 2015), D(1, 6, 2016), D(1, 6, 2017)}},
      {"yearly Mar 5 ends early",
       with(choice(5, true, D(1, 10)),
            [](auto& c) {
              // March 5, 2014 lies after the beginning and is still not taken; the first date
              // falls in 2015. A count of 3 yields two dates here, while the January 6 case above,
              // which begins on its own month and day, yields all three.
              c.yearInterval = 1;
              c.yearMonth = 3;
              c.yearDay = 5;
              c.occurrenceCount = 3;
            }),
       {D(3, 5, 2015), D(3, 5, 2016)}},
      {"yearly Feb 29 from 2015",
       with(choice(5, true, D(6, 1, 2015)),
            [](auto& c) {
              // Only leap years have the date, and the others are not replaced by February 28 or
              // March 1. With the same count of 3, a beginning in June 2015 reaches 2016, while
              // the next case, beginning in June 2014, stops before it.
              c.yearInterval = 1;
              c.yearMonth = 2;
              c.yearDay = 29;
              c.occurrenceCount = 3;
            }),
       {D(2, 29, 2016)}},
      {"yearly Feb 29 from 2014",
       with(choice(5, true, D(6, 1)),
            [](auto& c) {
              c.yearInterval = 1;
              c.yearMonth = 2;
              c.yearDay = 29;
              c.occurrenceCount = 3;
            }),
       {}},
      {"yearly every 2",
       with(choice(5, true, D(1, 6)),
            [](auto& c) {
              // The yearly step applies from the beginning year: 2014 plus 2 is 2016, then 2018.
              c.yearInterval = 2;
              c.yearMonth = 1;
              c.yearDay = 6;
              c.occurrenceCount = 2;
            }),
       {D(1, 6, 2016), D(1, 6, 2018)}},
      {"yearly Y 0",
       with(choice(5, true, D(1, 6)),
            [](auto& c) {
              c.yearInterval = 0;
              c.yearMonth = 1;
              c.yearDay = 6;
              c.occurrenceCount = 2;
            }),
       {}},
      {"count 0 does nothing",
       with(choice(0, true, D(1, 6)),
            [](auto& c) {
              c.dayInterval = 1;
              c.occurrenceCount = 0;
            }),
       {}},
      {"hidden pattern 4", with(choice(4, true, D(1, 6)), [](auto& c) { c.occurrenceCount = 3; }), {}},
  };
  // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
  for (const auto& k : cases) EXPECT_EQ(takenDates(k.c), k.taken) << k.what;
}

TEST(RecurrenceWalk, EndDateWalkTakesTheDatesOfEachPattern) {
  // The end date works differently per pattern. Daily and weekday walks include the beginning and
  // stop once a taken date reaches or passes the end, so steps of 3 from January 1 with an end of
  // the 9th still take the 10th. The monthly walk can pass its end in the same way. An end on or
  // before the beginning takes nothing, even for a single day.
  const WalkCase cases[] = {
      {"every day, beginning included",
       with(choice(0, false, D(1, 6), D(1, 9)), [](auto& c) { c.dayInterval = 1; }),
       {D(1, 6), D(1, 7), D(1, 8), D(1, 9)}},
      {"every 3 days, one past the end",
       with(choice(0, false, D(1, 1), D(1, 9)), [](auto& c) { c.dayInterval = 3; }),
       {D(1, 1), D(1, 4), D(1, 7), D(1, 10)}},
      {"day interval 0 steps one day",
       with(choice(0, false, D(1, 1), D(1, 3)), [](auto& c) { c.dayInterval = 0; }),
       {D(1, 1), D(1, 2), D(1, 3)}},
      {"weekdays", with(choice(1, false, D(1, 10), D(1, 14)), [](auto&) {}), {D(1, 10), D(1, 13), D(1, 14)}},
      {"weekly Wed, end date not taken",
       with(choice(2, false, D(1, 6), D(1, 22)),
            [](auto& c) {
              // January 22 is itself a Wednesday and is the end date, so this row pins the weekly
              // end as exclusive.
              c.weekInterval = 1;
              c.weekday = "Wed";
            }),
       {D(1, 8), D(1, 15)}},
      {"weekly W 2 Thu",
       with(choice(2, false, D(1, 6), D(2, 10)),
            [](auto& c) {
              c.weekInterval = 2;
              c.weekday = "Thu";
            }),
       {D(1, 9), D(1, 23), D(2, 6)}},
      {"monthly 15th, one past the end",
       with(choice(3, false, D(2, 1), D(3, 10)),
            [](auto& c) {
              c.monthDay = 15;
              c.monthInterval = 1;
            }),
       {D(2, 15), D(3, 15)}},
      {"yearly",
       with(choice(5, false, D(1, 6), D(3, 1, 2016)),
            [](auto& c) {
              // The beginning matches the yearly date exactly and is still skipped; the first date
              // taken is a year later.
              c.yearInterval = 1;
              c.yearMonth = 1;
              c.yearDay = 6;
            }),
       {D(1, 6, 2015), D(1, 6, 2016)}},
      {"end before beginning", with(choice(0, false, D(1, 9), D(1, 6)), [](auto& c) { c.dayInterval = 1; }), {}},
      {"same day", with(choice(0, false, D(1, 9), D(1, 9)), [](auto& c) { c.dayInterval = 1; }), {}},
  };
  for (const auto& k : cases) EXPECT_EQ(takenDates(k.c), k.taken) << k.what;
}

TEST(RecurrenceWalk, EstimateAndProgress) {
  // The estimate is rough and must not be used as a day count. Within one month it is the plain
  // difference. January 6 to March 2 is 55 days but gives 60, as two months of 30 do, and December
  // 2014 to January 2016 gives 730, as two years of 365 do. A reversed range gives a negative
  // number, so callers must expect one.
  EXPECT_EQ(RecurrenceStepEstimate(choice(0, false, D(1, 6), D(1, 9))), 3);
  EXPECT_EQ(RecurrenceStepEstimate(choice(0, false, D(1, 6), D(3, 2))), 60);
  EXPECT_EQ(RecurrenceStepEstimate(choice(0, false, D(12, 6), D(1, 2, 2016))), 730);
  EXPECT_EQ(RecurrenceStepEstimate(choice(0, false, D(1, 9), D(1, 6))), -3);
  auto c = with(choice(0, true, D(1, 6)), [](auto& x) {
    x.dayInterval = 1;
    x.occurrenceCount = 3;
  });
  std::vector<int> progress;
  WalkRecurrence(c, [&](const RecurrenceVisit& v) {
    progress.push_back(v.progress);
    return true;
  });
  // Progress starts at 1, not 0, and reaches the occurrence count on the last date.
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 3}));
  // A stop ends the walk after the date in hand.
  std::vector<QDate> seen;
  EXPECT_FALSE(WalkRecurrence(c, [&](const RecurrenceVisit& v) {
    seen.push_back(v.date);
    // Evaluated after the push, so the second date is recorded and then refuses to go on. The walk
    // reports that refusal by returning false.
    return seen.size() < 2;
  }));
  EXPECT_EQ(seen, (std::vector<QDate>{D(1, 7), D(1, 8)}));
}

// Fills the slots from the first one on, without a bounds check, so callers must not pass more
// entries than a day has slots; these tests go up to 14.
PlannerDayRecord dayOf(const std::vector<std::pair<QString, QString>>& entries) {
  PlannerDayRecord r;
  for (size_t i = 0; i < entries.size(); ++i) {
    r.times[i] = entries[i].first;
    r.appointments[i] = entries[i].second;
  }
  // The status is what makes a record count as a saved day. Without it the entries would be
  // ignored, as the unsaved case below shows.
  r.status = QStringLiteral("Full");
  return r;
}

TEST(RecurrenceDay, AddAndRemoveOneDay) {
  using O = RecurrenceDayOutcome;
  std::vector<std::pair<QString, QString>> thirteen, fourteen;
  for (int i = 0; i < 13; ++i) thirteen.push_back({QString(), QStringLiteral("Item %1").arg(i)});
  fourteen = thirteen;
  fourteen.push_back({QString(), "Last"});

  // All 14 slots are in use, so there is no room for another entry.
  auto full = UpdateRecurrenceDay(dayOf(fourteen), true, "9:00 AM", "Staff", false);
  EXPECT_EQ(full.outcome, O::Full);

  auto fourteenth = UpdateRecurrenceDay(dayOf(thirteen), true, "9:00 AM", "Staff", false);
  ASSERT_EQ(fourteenth.outcome, O::Written);
  // Only checks that the last slot is filled, not by what: the new entry has a time and sorts
  // ahead of the untimed items, which move down.
  EXPECT_EQ(fourteenth.record.appointments[13].isEmpty(), false);

  const auto day = dayOf({{"9:00 AM", "Staff"}, {"", "Call bank"}});
  // Time and text are compared with outer blanks removed, so this padded pair matches the stored
  // one.
  EXPECT_EQ(UpdateRecurrenceDay(day, true, " 9:00 AM ", "Staff ", false).outcome, O::AlreadyThere);
  auto other = UpdateRecurrenceDay(day, true, "2:00 PM", "Staff", false);
  ASSERT_EQ(other.outcome, O::Written);
  EXPECT_EQ(other.record.times[1], "2:00 PM");  // in time order, the untimed entry last
  EXPECT_EQ(other.record.appointments[2], "Call bank");

  // A day with no record yet is created by the update and comes back marked as saved.
  auto fresh = UpdateRecurrenceDay(std::nullopt, true, "", "Pay rent", false);
  ASSERT_EQ(fresh.outcome, O::Written);
  EXPECT_EQ(fresh.record.appointments[0], "Pay rent");
  EXPECT_EQ(fresh.record.status, "Full");
  PlannerDayRecord unsaved = day;
  unsaved.status.clear();  // not saved: its slots do not count
  // Had the slots counted, the result would be AlreadyThere. Instead the new entry stands alone
  // and "Call bank" is gone from the second slot.
  EXPECT_EQ(UpdateRecurrenceDay(unsaved, true, "9:00 AM", "Staff", false).record.appointments[1], "");

  auto twice = dayOf({{"9:00 AM", "Staff"}, {"9:00 AM", "Staff"}});
  // One removal clears one copy. The other stays and ends up in the first slot.
  auto removed = UpdateRecurrenceDay(twice, false, "9:00 AM", "Staff", false);
  ASSERT_EQ(removed.outcome, O::Written);
  EXPECT_EQ(removed.record.appointments[0], "Staff");
  EXPECT_EQ(removed.record.appointments[1], "");
  // Matching respects case, so "staff" does not remove "Staff".
  EXPECT_EQ(UpdateRecurrenceDay(day, false, "9:00 AM", "staff", false).outcome, O::NotThere);
}

// The run opens year files by year alone, so it needs the fixture's folder_ to work in.
class RecurrenceRun : public test::QmTest {};

TEST_F(RecurrenceRun, WritesAcrossTwoYearFilesAndCountsFullDays) {
  std::vector<std::pair<QString, QString>> fourteen;
  for (int i = 0; i < 14; ++i) fourteen.push_back({QString(), QStringLiteral("Item %1").arg(i)});
  PlannerYearFile y2015(2015);
  // Fills January 1 before the run. Of the four dates from December 30 to January 2, that one is
  // counted as full and the other three as entries.
  ASSERT_TRUE(y2015.writeDay(D(1, 1, 2015), dayOf(fourteen)).ok);
  auto c = with(choice(0, false, D(12, 30), D(1, 2, 2015)), [](auto& x) { x.dayInterval = 1; });
  const auto r = RunRecurrenceOnFiles(c, true, "8:00 AM", "Inventory", false, nullptr);
  EXPECT_EQ(r.fullDays, 1);
  EXPECT_EQ(r.entries, 3);
  EXPECT_FALSE(r.stopped);
  EXPECT_EQ(PlannerYearFile(2014).readDay(D(12, 31))->appointments[0], "Inventory");
  EXPECT_EQ(PlannerYearFile(2015).readDay(D(1, 2, 2015))->appointments[0], "Inventory");
  // The text is compared whole, with \r as the line break, so any change in wording or breaks
  // fails here.
  EXPECT_EQ(RecurrenceReportText(r.fullDays, r.entries),
            "There was 1 date that was full and this Appointment\rcould not entered for that date!\r\r"
            "The recurrence option did make 3 entry(ies).\r"
            "[Note: If Appointment already exists it was not entered again!]");

  // Removing over five years leaves no year file behind where no day holds the entry.
  auto rm = with(choice(0, false, D(12, 30), D(12, 30, 2018)), [](auto& x) { x.dayInterval = 1; });
  // For a removal, entries counts the days that lost the entry: the three written above, out of
  // four years of visited dates.
  const auto rr = RunRecurrenceOnFiles(rm, false, "8:00 AM", "Inventory", false, nullptr);
  EXPECT_EQ(rr.entries, 3);
  EXPECT_FALSE(fileExists(" 2016.Cal"));
  // The day itself remains readable after its only entry is removed; just the slot is empty.
  EXPECT_TRUE(PlannerYearFile(2014).readDay(D(12, 31))->appointments[0].isEmpty());
}

TEST_F(RecurrenceRun, StopKeepsTheDaysBeforeAndNamesTheLastDate) {
  auto c = with(choice(0, true, D(1, 6)), [](auto& x) {
    x.dayInterval = 1;
    x.occurrenceCount = 10;
  });
  // The callback accepts January 7 and 8 and refuses the 9th, but the 9th is still written. That
  // is why three entries are counted and the last date is the 9th, with nothing stored for the
  // 10th.
  const auto r =
      RunRecurrenceOnFiles(c, true, "", "Audit", false, [](const RecurrenceVisit& v) { return v.date < D(1, 9); });
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.entries, 3);
  EXPECT_EQ(r.lastDate, D(1, 9));
  EXPECT_FALSE(PlannerYearFile(2014).readDay(D(1, 10)).has_value());
  EXPECT_EQ(RecurrenceInterruptionText(r.lastDate, true),
            "Recurrence File Update has been Stopped Prior to Completion!\r"
            "Not all updates have been accomplished!\rLast entry date was: Thu - 01/09/2014");
  // The flag selects between two wordings, and this one has no blank after "was:".
  EXPECT_TRUE(RecurrenceInterruptionText(r.lastDate, false).endsWith("was:Thu - 01/09/2014"));
}

TEST_F(RecurrenceRun, AnUnwritableDayEndsTheRunThere) {
  auto c = with(choice(0, true, D(12, 30)), [](auto& x) {
    x.dayInterval = 1;
    x.occurrenceCount = 4;
  });
  // A folder in the place of next year's file: its days cannot be read or written.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(" 2015.Cal"));
  // The walk covers December 31 to January 3. The first date goes into the 2014 file, and the next
  // one fails and ends the run, so later dates are not tried. The failure is reported through
  // failedDate and failedFile; stopped stays false because it stands for a refusal by the
  // callback.
  const auto r = RunRecurrenceOnFiles(c, true, "", "Audit", false, nullptr);
  EXPECT_EQ(r.entries, 1);
  EXPECT_EQ(r.failedDate, D(1, 1, 2015));
  EXPECT_EQ(r.failedFile, " 2015.Cal");
  EXPECT_FALSE(r.stopped);
}

TEST(RecurrenceReport, MessagesByCounts) {
  // Each part appears only when its count is above zero, so a run that did nothing has no message
  // at all. With more than one full date the wording turns to the plural throughout.
  EXPECT_EQ(RecurrenceReportText(0, 0), "");
  EXPECT_EQ(
      RecurrenceReportText(0, 5),
      "The recurrence option did make 5 entry(ies).\r[Note: If Appointment already exists it was not entered again!]");
  EXPECT_TRUE(RecurrenceReportText(3, 4).startsWith(
      "There were 3 dates that were full and this Appointment\rcould not entered for those dates!\r\r"
      "The recurrence option did make 4 entry(ies)."));
}

}  // namespace
}  // namespace qm
