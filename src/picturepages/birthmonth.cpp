/*
 * Reduces a birth date and the month box's text to short month names and picks the people for whom
 * the two match. The caller passes the month from MonthFromBox to PeopleBornIn, which compares it
 * with BirthMonthOf for each record. A corrected box text is only returned; the caller has to show
 * it.
 */
#include "picturepages/birthmonth.h"

#include <algorithm>
#include <array>

#include "files/nameindexentry.h"
#include "platform/format.h"

namespace qm {

namespace {

constexpr int kBirthdateBox = 8;
const std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

QString BirthMonthOf(const QString& birthdateField, const QDate& today) {
  if (const auto d = fmt::parseDate(birthdateField.trimmed(), today.year()))
    return fmt::formatDate(*d, u"mmm-dd-yyyy").left(3);
  return birthdateField.left(3);
}

MonthSought MonthFromBox(const QString& boxText) {
  if (boxText.trimmed().isEmpty()) return {QStringLiteral("Jan"), QStringLiteral("Jan")};
  double v = fmt::val(boxText);
  if (v >= 1) {
    MonthSought out;
    if (v >= 13) {
      out.boxText = QStringLiteral("12");
      v = 12;
    }
    // The clamp is needed after rounding: 12.7 is below 13, so the box keeps it, but it rounds to
    // 13 and has to become 12 to index "Dec".
    const int month = std::clamp<int>(fmt::toInteger(v), 1, 12);
    out.month = QString::fromLatin1(kMonths[size_t(month - 1)]);
    return out;
  }
  return {boxText.left(3), std::nullopt};
}

QStringList PeopleBornIn(const RecordFileSet& files, const QStringList& list1, const QString& month,
                         const QDate& today) {
  QStringList out;
  if (list1.isEmpty()) return out;
  const QByteArray all = files.readAllRecords();
  const RecordLayout& rl = files.layout();
  for (const QString& entry : list1) {
    const qint64 n = NameIndexEntry::recordNumber(entry);
    if (!RecordFileSet::isRecordNumber(n)) continue;
    const QString birth = rl.boxText(files.recordIn(all, n), kBirthdateBox);
    if (BirthMonthOf(birth, today).compare(month, Qt::CaseInsensitive) == 0) out.append(QString::number(n));
  }
  return out;
}

}  // namespace qm
