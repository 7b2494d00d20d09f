#pragma once
// The planner's rules that need no screen: the time order of a day's entries, the month
// list read from the year file, and the plain texts the planner puts on the clipboard.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "files/planneryearfile.h"

namespace qm {

// The order key of one entry: a group prefix of two letters (or none), the trimmed time,
// "zzz", the trimmed text. time is the time as typed (untrimmed): its last two characters,
// trimmed and in capitals, are the AM/PM marker, and the number that the first two
// characters of the trimmed time begin with is the hour. last: "Sort Time: Last" is in force.
QString TimeSortKey(const QString& time, const QString& text, bool last);

// The entries of a day in time order, packed into the first rows: rows whose time and text
// are both blank after trimming are dropped, the others come back trimmed, sorted by their
// keys compared without regard to case by character code (a stable sort, so equal keys keep
// their order), and the rows after the last entry are blank.
PlannerDayRows OrderPlannerDay(const PlannerDayRows& rows, bool last);

// " 1st", " 2nd", " 3rd", " 4th" ... " 11th", " 21st", " 22nd", " 31st".
QString PlannerDayLabel(int day);
// "March 2014".
QString PlannerMonthTitle(const QDate& date);

// One row of the month view: the day label on the first row of a day only.
struct PlannerMonthRow {
  QString day;
  QString time;
  QString text;
  friend bool operator==(const PlannerMonthRow&, const PlannerMonthRow&) = default;
};
// Every entry with a text of the month of date, day by day and slot by slot, read from the
// year file (which is never created by reading). Slots without text are left out; a day
// whose record is not "Full" adds nothing.
QList<PlannerMonthRow> LoadPlannerMonthRows(const QDate& date);

// The day text of the clipboard: a title with the date in the long date form, a heading
// and all fourteen rows, each padded (time to 9, text to 46 characters), lines ended by a
// carriage return. A longer time or text is copied whole, the tab following at once.
QString PlannerDayClipboardText(const QDate& date, const PlannerDayRows& rows);
// The month text of the clipboard: title with the month caption, CR LF twice, a heading,
// then each row with its day padded by blanks to 500 twips and day and time to 1600 twips,
// as widthTwips measures them.
QString PlannerMonthClipboardText(const QString& caption, const QList<PlannerMonthRow>& rows,
                                  const std::function<double(const QString&)>& widthTwips);

}  // namespace qm
