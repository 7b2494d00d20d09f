/*
 * Reads and shapes the text of a date cell. DateCellValidator rewrites the input through
 * fitDateCellText, which guards only the form, so "13/45" passes while it is typed. parseDateCell
 * is the strict reading, with its own check of the digit counts and of the calendar; the two share
 * nothing but isDigit.
 */
#include "platform/grid/datecell.h"

#include "platform/format.h"

namespace qm {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::optional<QDate> parseDateCell(QStringView text) {
  const QStringView t = text.trimmed();
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (QChar c : t) {
    if (c == u'/') {
      if (++part > 2) return std::nullopt;
      continue;
    }
    // Four digits at most keep the number far from int overflow; the tighter limits for month and
    // day follow after the loop.
    if (!isDigit(c) || digits[part] >= 4) return std::nullopt;
    parts[part] = parts[part] * 10 + (c.unicode() - u'0');
    ++digits[part];
  }
  if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2) return std::nullopt;
  if (digits[2] != 2 && digits[2] != 4) return std::nullopt;
  const int year = digits[2] == 2 ? fmt::expandTwoDigitYear(parts[2]) : parts[2];
  if (year < 100) return std::nullopt;
  const QDate date(year, parts[0], parts[1]);
  if (!date.isValid()) return std::nullopt;
  return date;
}

std::optional<QString> fitDateCellText(QStringView text, int* cursor) {
  constexpr int kMostDigits[3] = {2, 2, 4};
  QString out;
  out.reserve(10);
  int part = 0, digits = 0;
  int newCursor = cursor ? *cursor : 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'/') {
      if (digits == 0 || part == 2) return std::nullopt;
      out += c;
      ++part;
      digits = 0;
      continue;
    }
    if (!isDigit(c)) return std::nullopt;
    if (digits == kMostDigits[part]) {
      if (part == 2) return std::nullopt;
      out += u'/';
      // A "/" put in before the caret pushes it along: "031" with the caret at 3 becomes "03/1"
      // with it at 4.
      if (cursor && i < *cursor) ++newCursor;
      ++part;
      digits = 0;
    }
    out += c;
    ++digits;
  }
  if (cursor) *cursor = std::min(newCursor, int(out.size()));
  return out;
}

DateCellValidator::DateCellValidator(QObject* parent) : QValidator(parent) {}

QValidator::State DateCellValidator::validate(QString& input, int& pos) const {
  auto fitted = fitDateCellText(input, &pos);
  if (!fitted) return Invalid;
  input = *fitted;
  return Acceptable;
}

}  // namespace qm
