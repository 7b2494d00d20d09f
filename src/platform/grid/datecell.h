#pragma once
// Date cells of the grids: what may be typed into one and the date it means. A date cell
// takes a date as users type it, m/d/yy, mm/dd/yy, m/d/yyyy or mm/dd/yyyy, with the
// two-digit year rule of the program (00 to 29 in the 2000s, 30 to 99 in the 1900s).
#include <QDate>
#include <QString>
#include <QStringView>
#include <QValidator>
#include <optional>

namespace qm {

// The date a date cell's text means: one or two digits of month, "/", one or two digits of
// day, "/", two or four digits of year, blanks around allowed. Nothing for any other text
// or a day the calendar does not have.
std::optional<QDate> parseDateCell(QStringView text);

// The text fitted to a date cell as it is typed: digits and "/" only, at most two digits of
// month and of day and four of year. A digit typed after two digits of month or day puts
// the "/" in first, so "031526" gives "03/15/26". Nothing when a character cannot stand
// where it is. *cursor, when given, follows the fitting.
std::optional<QString> fitDateCellText(QStringView text, int* cursor = nullptr);

// The editor's rule of a date cell. A text that stops short of a date is taken, so that the
// screen can tell the user with its own message when the edit ends.
class DateCellValidator : public QValidator {
  Q_OBJECT

 public:
  explicit DateCellValidator(QObject* parent);
  State validate(QString& input, int& pos) const override;
};

}  // namespace qm
