/*
 * Turns a recurrence choice into a sequence of dates and applies one appointment to the year file
 * of each date taken. WalkRecurrence picks a walk by number of occurrences or by end date, and
 * both report every visited date to a callback that can stop them. RunRecurrenceOnFiles supplies
 * that callback: it reads the day, lets UpdateRecurrenceDay work out the new record, and writes it
 * before the walk moves on. A stopped or failed run therefore leaves the earlier dates updated.
 * The text functions at the end word the result for the user.
 */
#include "planner/plannerrecurrence.h"

#include "files/plannerrules.h"
#include "platform/format.h"

namespace qm {

namespace {

// Qt numbers the days from Monday as 1 to Sunday as 7, so 6 and 7 are the weekend.
bool isWeekend(const QDate& d) { return d.dayOfWeek() >= 6; }

bool hasWeekday(const QDate& d, const QString& weekday) {
  return fmt::shortDayName(d.dayOfWeek()).toUpper() == weekday.trimmed().toUpper();
}

// The year has to match as well, so the same day and month in a year between two intervals is
// passed over.
bool isYearlyDate(const RecurrenceChoice& c, const QDate& d, int targetYear) {
  return d.month() == c.yearMonth && d.day() == c.yearDay && d.year() == targetYear;
}

// The first offset after the beginning date that falls on the chosen weekday (1 to 7).
int firstWeekdayOffset(const RecurrenceChoice& c) {
  for (int k = 1; k <= 7; ++k)
    if (hasWeekday(c.beginning.addDays(k), c.weekday)) return k;
  // Reached when the weekday text names no day. The walk then starts at offset 0 in steps of whole
  // weeks and takes nothing.
  return 0;
}

// Walks day offsets from the beginning date until N dates are taken or the offset passes last. The
// first switch sets the range and step for the pattern, the second decides whether a visited date
// is taken. An interval of 0 makes last 0 for the weekly, monthly and yearly patterns, so nothing
// is visited.
bool countWalk(const RecurrenceChoice& c, const std::function<bool(const RecurrenceVisit&)>& visit) {
  const qint64 n = c.occurrenceCount;
  const int estimate = RecurrenceStepEstimate(c);
  qint64 first = 1, last = 0, step = 1;
  int targetYear = c.targetYear;
  switch (c.pattern) {
    case RecurrenceKind::EveryDays: {
      const int i = c.dayInterval;
      // With I = 3 and N = 4 the offsets are 3, 6, 9 and 12, and each one is taken. The beginning
      // date itself is not visited.
      first = i > 1 ? i : 1;
      last = i > 1 ? n * i : n;
      step = i > 1 ? i : 1;
      break;
    }
    case RecurrenceKind::Weekdays: last = 2 * n; break;
    case RecurrenceKind::Weekly: {
      const int w = c.weekInterval;
      last = qint64(w) * 10 * n;
      if (w > 1) {
        // With W = 2 and a beginning date on the chosen weekday the offsets are 14, 28, 42. From a
        // Monday with Wednesday chosen they are 2, 16, 30.
        step = 7 * w;
        // Another weekday than the beginning date's: the series starts on the first date
        // with that weekday and goes on every 7 x W days.
        first = hasWeekday(c.beginning, c.weekday) ? step : firstWeekdayOffset(c);
      }
      break;
    }
    case RecurrenceKind::Monthly:
      first = c.monthInterval >= 2 ? qint64(c.monthInterval - 1) * 28 : 1;
      last = qint64(c.monthInterval) * 31 * n;
      break;
    case RecurrenceKind::Yearly:
      first = c.yearInterval > 1 ? qint64(c.yearInterval - 1) * 360 : 1;
      last = qint64(c.yearInterval) * n * 366;
      // The first year to match lies one interval after the starting year, and an interval below 1
      // counts as 1.
      targetYear += c.yearInterval <= 1 ? 1 : c.yearInterval;
      break;
    default: return true;
  }
  int taken = 0;
  for (qint64 k = first; k <= last; k += step) {
    RecurrenceVisit v;
    v.date = c.beginning.addDays(k);
    switch (c.pattern) {
      case RecurrenceKind::EveryDays: v.taken = true; break;
      case RecurrenceKind::Weekdays: v.taken = !isWeekend(v.date); break;
      case RecurrenceKind::Weekly: v.taken = hasWeekday(v.date, c.weekday); break;
      case RecurrenceKind::Monthly: v.taken = v.date.day() == c.monthDay; break;
      case RecurrenceKind::Yearly: v.taken = isYearlyDate(c, v.date, targetYear); break;
      default: break;
    }
    if (v.taken) {
      ++taken;
      if (taken <= estimate) v.progress = taken;
      // Skips days that cannot match. With M = 2, a take on 15 February 2023 adds 56 days and the
      // loop adds one more, so the search resumes on 13 April and finds the 15th. v.date is
      // already set, so the visitor still gets the taken date.
      if (c.pattern == RecurrenceKind::Monthly && c.monthInterval > 1) k += 28 * qint64(c.monthInterval);
      if (c.pattern == RecurrenceKind::Yearly) {
        const int y = c.yearInterval <= 1 ? 1 : c.yearInterval;
        // 360 days is less than a year, so the search resumes a few days before the next
        // anniversary, and the target year moves on with it.
        k += 360 * qint64(y);
        targetYear += y;
      }
    }
    const bool goOn = visit(v);
    // Tested before the visitor's answer: a stop asked for on the Nth date counts as a finished
    // walk.
    if (v.taken && taken >= n) return true;
    if (!goOn) return false;
  }
  return true;
}

// Walks from the beginning date towards the end date, with d as the day offset. The loop tests the
// date visited last, so a daily walk from the 1st to the 3rd visits all three days. A beginning on
// or after the end visits nothing.
bool endDateWalk(const RecurrenceChoice& c, const std::function<bool(const RecurrenceVisit&)>& visit) {
  const int estimate = RecurrenceStepEstimate(c);
  qint64 d = c.pattern == RecurrenceKind::Monthly && c.monthInterval >= 2 ? qint64(c.monthInterval - 1) * 28 : 0;
  int targetYear = c.targetYear + (c.pattern == RecurrenceKind::Yearly && c.yearInterval <= 1 ? 1 : c.yearInterval);
  QDate current = c.beginning;
  while (current < c.end) {
    RecurrenceVisit v;
    v.date = c.beginning.addDays(d);
    current = v.date;
    switch (c.pattern) {
      case RecurrenceKind::EveryDays: v.taken = true; break;
      case RecurrenceKind::Weekdays: v.taken = !isWeekend(v.date); break;
      case RecurrenceKind::Weekly:
        if (current < c.end && hasWeekday(v.date, c.weekday)) {
          v.taken = true;
          // The jump is one day short because the common step below adds a day: with W = 2 it is
          // 13 + 1 = 14 days.
          if (c.weekInterval > 1) d += 7 * qint64(c.weekInterval) - 1;
        }
        break;
      case RecurrenceKind::Monthly:
        if (v.date.day() == c.monthDay) {
          v.taken = true;
          d += c.monthInterval <= 1 ? 27 : 28 * qint64(c.monthInterval) - 1;
        }
        break;
      case RecurrenceKind::Yearly:
        if (isYearlyDate(c, v.date, targetYear)) {
          v.taken = true;
          targetYear += c.yearInterval <= 1 ? 1 : c.yearInterval;
        }
        break;
      default: break;
    }
    // The estimate counts days in this walk, so progress is the day offset, with any jump already
    // added, and not the number of dates taken.
    if (d <= estimate) v.progress = int(d);
    d += c.pattern == RecurrenceKind::EveryDays ? (c.dayInterval < 1 ? 1 : c.dayInterval) : 1;
    if (!visit(v)) return false;
  }
  return true;
}

}  // namespace

int tenYearLimit(RecurrenceKind kind) {
  switch (kind) {
    // Ten years of 365 days and two leap days; the week and month limits are 52 and 12 times ten.
    case RecurrenceKind::EveryDays: return 3652;
    case RecurrenceKind::Weekly: return 520;
    case RecurrenceKind::Monthly: return 120;
    case RecurrenceKind::Yearly: return 10;
    default: return 0;
  }
}

int RecurrenceStepEstimate(const RecurrenceChoice& c) {
  if (c.byCount) return c.occurrenceCount;
  if (!c.beginning.isValid() || !c.end.isValid()) return 0;
  // Only the largest unit that differs is used, so 30 December to 2 January gives 365 although the
  // dates are three days apart. An end in an earlier month can still give a positive number, as 5
  // March to 10 February gives 5; endDateWalk then visits nothing.
  const int years = c.end.year() - c.beginning.year();
  if (years >= 1) return years * 365;
  const int months = c.end.month() - c.beginning.month();
  if (months >= 1) return months * 30;
  return c.end.day() - c.beginning.day();
}

bool WalkRecurrence(const RecurrenceChoice& c, const std::function<bool(const RecurrenceVisit&)>& visit) {
  // The beginning is tested separately because the estimate of a count walk does not look at the
  // dates.
  if (RecurrenceStepEstimate(c) <= 0 || !c.beginning.isValid()) return true;
  return c.byCount ? countWalk(c, visit) : endDateWalk(c, visit);
}

RecurrenceDayUpdate UpdateRecurrenceDay(const std::optional<PlannerDayRecord>& stored, bool add, const QString& time,
                                        const QString& text, bool sortLast) {
  const QString t = time.trimmed();
  const QString x = text.trimmed();
  PlannerDayRows rows;
  if (stored && stored->isFull()) {
    for (int i = 0; i < kPlannerSlots; ++i) {
      rows.times[i] = stored->times[i].trimmed();
      rows.appointments[i] = stored->appointments[i].trimmed();
    }
  }
  RecurrenceDayUpdate out;
  // Decided before the search, and by the last slot's text alone: such a day is Full even if the
  // appointment is already in it.
  if (add && !rows.appointments[kPlannerSlots - 1].isEmpty()) {
    out.outcome = RecurrenceDayOutcome::Full;
    return out;
  }
  out.outcome = add ? RecurrenceDayOutcome::NoFreeSlot : RecurrenceDayOutcome::NotThere;
  for (int i = 0; i < kPlannerSlots; ++i) {
    // A blank time and text equal an empty slot, so adding them ends as AlreadyThere when the
    // search meets one.
    const bool same = rows.times[i] == t && rows.appointments[i] == x;
    if (!add) {
      if (!same) continue;
      rows.times[i].clear();
      rows.appointments[i].clear();
      out.outcome = RecurrenceDayOutcome::Written;
      // One match is removed per call; a second equal entry stays.
      break;
    }
    if (same) {
      out.outcome = RecurrenceDayOutcome::AlreadyThere;
      return out;
    }
    if (rows.times[i].isEmpty() && rows.appointments[i].isEmpty()) {
      rows.times[i] = t;
      rows.appointments[i] = x;
      out.outcome = RecurrenceDayOutcome::Written;
      break;
    }
  }
  if (out.outcome == RecurrenceDayOutcome::Written) out.record = PlannerRecordFromRows(OrderPlannerDay(rows, sortLast));
  return out;
}

RecurrenceRunResult RunRecurrenceOnFiles(const RecurrenceChoice& choice, bool add, const QString& time,
                                         const QString& text, bool sortLast,
                                         const std::function<bool(const RecurrenceVisit&)>& between) {
  RecurrenceRunResult result;
  const bool finished = WalkRecurrence(choice, [&](const RecurrenceVisit& v) {
    result.lastDate = v.date;
    if (v.taken) {
      PlannerYearFile file(v.date.year());
      const PlannerDayRead read = file.readDayChecked(v.date);
      if (read.failed) {
        result.failedDate = v.date;
        result.failedFile = file.fileName();
        // Returning false ends the walk without calling between, and failedDate keeps this case
        // apart from a stop by the user.
        return false;
      }
      const RecurrenceDayUpdate u = UpdateRecurrenceDay(read.record, add, time, text, sortLast);
      if (u.outcome == RecurrenceDayOutcome::Full) ++result.fullDays;
      if (u.outcome == RecurrenceDayOutcome::Written) {
        if (!file.writeDay(v.date, u.record).ok) {
          result.failedDate = v.date;
          result.failedFile = file.fileName();
          return false;
        }
        // Counts written days, so a removal run counts its removals here too.
        ++result.entries;
      }
    }
    return between ? between(v) : true;
  });
  result.stopped = !finished && !result.failedDate.isValid();
  return result;
}

QString RecurrenceInterruptionText(const QDate& lastDate, bool countWalk) {
  return QStringLiteral(
             "Recurrence File Update has been Stopped Prior to Completion!\r"
             "Not all updates have been accomplished!\r") +
         (countWalk ? QStringLiteral("Last entry date was: ") : QStringLiteral("Last entry date was:")) +
         fmt::formatDate(lastDate, u"ddd - mm/dd/yyyy");
}

QString RecurrenceReportText(int fullDays, int entries) {
  const QString tail = QStringLiteral(
                           "The recurrence option did make %1 entry(ies).\r"
                           "[Note: If Appointment already exists it was not entered again!]")
                           .arg(entries);
  // Full days are reported even when no entry was made, with a count of 0 in the tail.
  if (fullDays == 1)
    return QStringLiteral(
               "There was 1 date that was full and this Appointment\r"
               "could not entered for that date!\r\r") +
           tail;
  if (fullDays >= 2)
    return QStringLiteral(
               "There were %1 dates that were full and this Appointment\r"
               "could not entered for those dates!\r\r")
               .arg(fullDays) +
           tail;
  if (entries >= 1) return tail;
  return {};
}

}  // namespace qm
