#pragma once
// The employees' birthday-month selection: the month an employee's Birthdate names, the
// month the month box asks for, and the people of the name list born in that month.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "files/recordfileset.h"

namespace qm {

// The first three characters of a Birthdate as "mmm-dd-yyyy" writes it ("Mar" for
// "March 15, 1970"); a month name and day alone reads in today's year. A text that does
// not read as a date gives its own first three characters (a blank field three blanks).
QString BirthMonthOf(const QString& birthdateField, const QDate& today);

// The month the month box asks for, and the text the box is given first when the rule
// changes it: blank -> "Jan" (box "Jan"); a number of 1 or more -> that month, rounded
// half to even, 13 or more typed -> box "12", a rounded 13 counting as 12; anything else
// (no number, or below 1) -> the box's own first three characters.
struct MonthSought {
  QString month;
  std::optional<QString> boxText;
};
MonthSought MonthFromBox(const QString& boxText);

// The record numbers of the name list's people whose birth month equals month (letter case
// ignored), in list order; numbers outside 2 to 20000 are left out. The data file is read
// in one piece.
QStringList PeopleBornIn(const RecordFileSet& files, const QStringList& list1, const QString& month,
                         const QDate& today);

}  // namespace qm
