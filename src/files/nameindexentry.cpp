/*
 * Builds and reads index texts in which column position alone separates the display name from the
 * record number. Both compose forms share one helper and differ only in where the number starts;
 * recordNumber reads either, since it skips the blanks between. sortItems and insertPosition must
 * follow the same order as lessThan, or an inserted item would land in the wrong place.
 */
#include "files/nameindexentry.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/caseless.h"

namespace qm {
namespace {

QString compose(const QString& displayName, int recordNumber, int padTo, int blanksWhenFull) {
  // The name "Ann" is padded to 42 columns for a new entry and to 47 when saved again; a name that
  // fills all 42 gets 0 or 5 blanks instead.
  QString text = displayName.left(NameIndexEntry::kNameColumns);
  if (text.size() < NameIndexEntry::kNameColumns) text = text.leftJustified(padTo, u' ');
  else text += QString(blanksWhenFull, u' ');
  return text + QString::number(recordNumber);
}

}  // namespace

QString NameIndexEntry::composeNew(const QString& displayName, int recordNumber) {
  return compose(displayName, recordNumber, kNewEntryNumberColumn - 1, 0);
}

QString NameIndexEntry::composeSavedAgain(const QString& displayName, int recordNumber) {
  return compose(displayName, recordNumber, kSavedAgainNumberColumn - 1,
                 kSavedAgainNumberColumn - kNewEntryNumberColumn);
}

qint64 NameIndexEntry::recordNumber(const QString& text) {
  // Zero-based 42 is column 43. A shorter text passes both loops untouched and gives 0.
  qsizetype i = kNewEntryNumberColumn - 1;
  while (i < text.size() && text.at(i) == u' ') ++i;
  qint64 n = 0;
  constexpr qint64 kCeiling = qint64(1) << 40;  // far above every bound, far below overflow
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c < u'0' || c > u'9') break;
    n = std::min(kCeiling, n * 10 + (c.unicode() - u'0'));
  }
  return n;
}

bool NameIndexEntry::isDeleted(const QString& text) { return text.startsWith(QLatin1String("####")); }

QString NameIndexEntry::deletedText() { return QStringLiteral("#####") + QString(40, u' '); }

bool NameIndexEntry::isListed(const QString& text) { return !text.isEmpty() && !isDeleted(text); }

bool NameIndexEntry::lessThan(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

void NameIndexEntry::sortItems(QStringList& items) {
  // The order of lessThan, with each entry folded once instead of at every comparison (a
  // list of 20,000 names is sorted each time a viewer opens).
  const QList<qsizetype> order = caselessOrder(items);
  QStringList sorted;
  sorted.reserve(items.size());
  // Relies on order naming each index once: a repeated one would read an entry already moved out.
  for (qsizetype i : order) sorted.append(std::move(items[i]));
  items = std::move(sorted);
}

int NameIndexEntry::insertPosition(const QStringList& sorted, const QString& item) {
  // Putting "bob" into "Ann", "BOB", "Carl" gives 2, after its equal, as a stable sort would.
  return int(std::upper_bound(sorted.begin(), sorted.end(), item, lessThan) - sorted.begin());
}

}  // namespace qm
