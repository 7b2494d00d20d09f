#pragma once
// The maintenance schedule's rules: the seven preset actions and their default intervals,
// the due rule over the 50 rows (remaining distance and time, "Action Req." marks), the
// registration notice, the removal of blank custom rows, the distance formats and the
// picture fitting of the tracker screen. QtCore only; today's date is an argument.
#include <QDate>
#include <QSizeF>
#include <QString>
#include <array>

#include "vehicles/vehiclefiles.h"

namespace qm::vehicles {

inline constexpr int kPresetRows = 7;
// "Change Oil and Filter" ... "Replace Timing Belt".
const std::array<QString, kPresetRows>& presetActionNames();

// One row of the schedule grid as shown: columns 1 to 9 and the marks of the due rule.
struct ScheduleRow {
  QString action;     // 1
  QString interval;   // 2
  QString months;     // 3
  QString mileage;    // 4
  QString date;       // 5
  QString cost;       // 6
  QString remaining;  // 7
  QString time;       // 8
  QString due;        // 9: "Action Req." or empty
  bool actionRed = false;
  bool remainingRed = false;
  bool timeRed = false;
  // Column 9 is drawn red and bold whenever it holds the mark.
};
using Schedule = std::array<ScheduleRow, kScheduleRows>;

inline const QString kActionRequired = QStringLiteral("Action Req.");

// A distance as the screen shows it: "#,###,###" of the numeric value; 0 is the empty text.
QString formatDistance(double value);
// The numeric value of a distance text, as the due rule reads it.
double distanceValue(const QString& text);

// The platform's short date ("m/d/yyyy") of a date.
QString shortDate(const QDate& date);
// A last-action date as stored (m/d/yyyy, or another form the date reader takes, with the
// two-digit-year rule); a typed one is read as a date cell reads it.
std::optional<QDate> readDate(const QString& text);

// Whether the registration month field names today's month: its first three letters are
// today's month's abbreviation in any case, or its leading number is today's month number
// (the leading number of the first two characters of today's short date).
bool registrationDue(const QString& registrationMonth, const QDate& today);

// What the due rule leaves on screen besides the rows.
struct DueResult {
  QString odometer;  // the odometer field rewritten
  bool registrationDue = false;
};

// The whole due rule: the preset names written again, the odometer and the distance
// columns rewritten, the registration notice and every row's rule in order.
DueResult ComputeScheduleDue(Schedule& rows, const QString& odometerText, const QString& registrationMonth,
                             const QDate& today);
// One row's rule against an odometer value.
void applyRowRule(ScheduleRow& row, double odometer, const QDate& today);
// The time part alone on one row, the row not due by distance (the names and column 8
// drawn black first; column 8 is left when there are no months or no date).
void ComputeSelectedRowTime(ScheduleRow& row, const QDate& today);

// The default intervals of rows 0 to 6 in miles or kilometres, as plain whole numbers
// (row 6 gets no months).
void LoadDefaultIntervals(Schedule& rows, bool kilometres);
// Rows 7 to 49 without an action name removed, the others moved up in order, the freed
// rows at the end emptied in columns 1 to 9. Rows 0 to 6 never move.
void RemoveBlankActionRows(Schedule& rows);

// The tracker's fitting rule: from the natural size, while wider or taller than the bounds,
// both sides multiplied by f, then f lowered by 0.001 (f starts at 1.0). Never enlarges;
// bounded, as the factor reaches 0 within 1,000 steps.
QSizeF ShrinkPictureToFit(QSizeF natural, QSizeF bounds);

}  // namespace qm::vehicles
