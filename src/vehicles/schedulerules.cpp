/*
 * Works out which maintenance actions of one vehicle are due, by distance and by time.
 * ComputeScheduleDue first brings the preset names and distance texts into standard form and then
 * puts each row through applyRowRule, which does the judging. ComputeSelectedRowTime sends a copy
 * of one row through that same rule, so both give the same time result. Rows are changed in place,
 * and no state is kept between calls.
 */
#include "vehicles/schedulerules.h"

#include "platform/format.h"

namespace qm::vehicles {

const std::array<QString, kPresetRows>& presetActionNames() {
  static const std::array<QString, kPresetRows> names{
      QStringLiteral("Change Oil and Filter"), QStringLiteral("Rotate Tires"),
      QStringLiteral("Inspect Brake Linings"), QStringLiteral("Replace Air Filter"),
      QStringLiteral("Replace Coolant"),       QStringLiteral("Replace Spark Plugs"),
      QStringLiteral("Replace Timing Belt")};
  return names;
}

QString formatDistance(double value) {
  const double v = fmt::roundHalfAway(value, 0);
  if (v == 0) return {};
  return fmt::formatNumber(v, u"#,###,###");
}

double distanceValue(const QString& text) { return fmt::numericValue(text); }

QString shortDate(const QDate& date) { return fmt::formatDate(date, u"m/d/yyyy"); }

std::optional<QDate> readDate(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  return fmt::parseDate(t);
}

bool registrationDue(const QString& registrationMonth, const QDate& today) {
  const QString field = registrationMonth;
  if (field.trimmed().isEmpty()) return false;
  if (field.left(3).compare(fmt::shortMonthName(today.month()), Qt::CaseInsensitive) == 0) return true;
  // The short date has no leading zeros, so 5 March gives "3/", read as 3, and 12 October gives
  // "10".
  return fmt::val(field) == fmt::val(shortDate(today).left(2));
}

void applyRowRule(ScheduleRow& row, double odometer, const QDate& today) {
  if (row.action.trimmed().isEmpty()) {
    row.actionRed = false;
    row.due.clear();
    return;
  }
  bool distanceDue = false;
  if (row.interval.trimmed().isEmpty()) {
    row.remaining.clear();
    row.actionRed = false;
    row.due.clear();
  } else {
    row.due.clear();
    row.actionRed = row.remainingRed = row.timeRed = false;
    // Interval 3,000, last done at 45,000 and odometer 47,500 leave 500. Exactly 0 left is already
    // due, though formatDistance shows it as an empty text.
    const float remaining = float(distanceValue(row.interval) + distanceValue(row.mileage) - odometer);
    row.remaining = formatDistance(remaining);
    if (remaining <= 0) {
      distanceDue = true;
      row.due = kActionRequired;
      row.actionRed = true;
      row.remainingRed = true;
    }
  }
  const double months = fmt::val(row.months);
  const std::optional<QDate> last = readDate(row.date);
  if (row.months.trimmed().isEmpty() || months <= 0 || row.date.trimmed().isEmpty()) {
    row.time.clear();
    return;
  }
  if (!last) {
    // A date that cannot be read gives no time.
    row.time.clear();
    return;
  }
  const QDate dueDate = last->addMonths(fmt::toLong(months));
  // Counts calendar months and ignores the day. Seen from 31 January, 1 March is 2 and shows "2
  // mos.", while 28 February is 1 and is counted exactly, as "28 days". From two months overdue
  // on, the row is due without looking at days.
  const int m = (dueDate.year() * 12 + dueDate.month()) - (today.year() * 12 + today.month());
  bool timeDue = false;
  if (m >= -1 && m <= 1) {
    const qint64 d = today.daysTo(dueDate);
    row.time = QString::number(d) + (d == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
    timeDue = d <= 0;
  } else {
    row.time = QString::number(m) + QStringLiteral(" mos.");
    timeDue = m <= -2;
  }
  if (timeDue) {
    if (distanceDue) {
      // The distance part has already set the mark and the red action name.
      row.timeRed = true;
    } else {
      row.actionRed = true;
      row.due = kActionRequired;
      row.timeRed = true;
    }
  }
}

void ComputeSelectedRowTime(ScheduleRow& row, const QDate& today) {
  row.actionRed = false;
  row.timeRed = false;
  const double months = fmt::val(row.months);
  if (row.months.trimmed().isEmpty() || months <= 0 || row.date.trimmed().isEmpty()) return;
  ScheduleRow timeOnly = row;
  // Without an interval the rule skips the distance part, so the odometer of 0 passed below is not
  // used.
  timeOnly.interval.clear();
  applyRowRule(timeOnly, 0, today);
  row.time = timeOnly.time;
  row.timeRed = timeOnly.timeRed;
  row.actionRed = timeOnly.actionRed;
  if (!timeOnly.due.isEmpty()) row.due = timeOnly.due;
}

DueResult ComputeScheduleDue(Schedule& rows, const QString& odometerText, const QString& registrationMonth,
                             const QDate& today) {
  DueResult out;
  for (int r = 0; r < kPresetRows; ++r) rows[size_t(r)].action = presetActionNames()[size_t(r)];
  const double odometer = distanceValue(odometerText);
  out.odometer = formatDistance(odometer);
  // This must come before the row rules: an interval of "0" becomes empty here, which the rule
  // takes as no distance limit instead of one already used up.
  for (ScheduleRow& row : rows) {
    row.mileage = formatDistance(distanceValue(row.mileage));
    row.interval = formatDistance(distanceValue(row.interval));
  }
  out.registrationDue = registrationDue(registrationMonth, today);
  for (ScheduleRow& row : rows) applyRowRule(row, odometer, today);
  return out;
}

void LoadDefaultIntervals(Schedule& rows, bool kilometres) {
  static constexpr int miles[kPresetRows] = {3000, 6000, 6000, 30000, 60000, 60000, 60000};
  static constexpr int kms[kPresetRows] = {5000, 10000, 10000, 48000, 96000, 96000, 96000};
  static constexpr int months[kPresetRows - 1] = {3, 6, 6, 24, 48, 48};
  for (int r = 0; r < kPresetRows; ++r) {
    rows[size_t(r)].interval = QString::number(kilometres ? kms[r] : miles[r]);
    if (r < kPresetRows - 1) rows[size_t(r)].months = QString::number(months[r]);
  }
}

void RemoveBlankActionRows(Schedule& rows) {
  int to = kPresetRows;
  for (int from = kPresetRows; from < kScheduleRows; ++from) {
    if (rows[size_t(from)].action.trimmed().isEmpty()) continue;
    // The target index never passes the source index, so no row is overwritten before it has been
    // read.
    if (to != from) rows[size_t(to)] = rows[size_t(from)];
    ++to;
  }
  for (; to < kScheduleRows; ++to) rows[size_t(to)] = ScheduleRow{};
}

QSizeF ShrinkPictureToFit(QSizeF natural, QSizeF bounds) {
  double w = natural.width(), h = natural.height();
  double f = 1.0;
  // The factors build up: 1000 wide against a bound of 998 goes 1000 (times 1.0), 999 (times
  // 0.999), then 997.002 (times 0.998), and stops.
  for (int step = 0; step < 1001 && (w > bounds.width() || h > bounds.height()); ++step) {
    w *= f;
    h *= f;
    f -= 0.001;
    if (f <= 0) {
      w = h = 0;
      break;
    }
  }
  return {w, h};
}

}  // namespace qm::vehicles
