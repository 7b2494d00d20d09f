// Arbitrary bytes as the three files of a record kind: the people list is built both ways
// (all, only with pictures; an index of deleted entries ending the build or not) and the
// birthday-month filter run over it. Nothing may crash, and the lists may hold only record
// numbers from 2 to 20000, never more than the name list's entries.
#include <cstddef>
#include <cstdint>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "support/lengths.h"

#include "picturepages/birthmonth.h"
#include "picturepages/peoplelist.h"

namespace {

void put(const QString& path, QByteArrayView bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), bytes.size());
}

void check(const QStringList& list, qsizetype most) {
  if (list.size() > most) __builtin_trap();
  for (const QString& n : list)
    if (!qm::RecordFileSet::isRecordNumber(n.toLongLong())) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir folder;
  if (!folder.isValid() || size < 9) return 0;
  const QByteArrayView all(reinterpret_cast<const char*>(data), qsizetype(size));
  // The first byte picks the kind; two 32-bit lengths split the rest into the files, so each
  // may be as large as a full set's.
  const auto kind = (data[0] & 1) ? qm::RecordKind::Employee : qm::RecordKind::Contact;
  const QByteArrayView rest = all.sliced(9);
  const qsizetype a = std::min<qsizetype>(rest.size(), qm::fuzz::lengthAt(data + 1));
  const qsizetype b = std::min<qsizetype>(rest.size() - a, qm::fuzz::lengthAt(data + 5));
  const qm::RecordFileSet set(kind, folder.path());
  put(set.indexPath(), rest.first(a));
  put(set.picturePath(), rest.sliced(a, b));
  put(set.dataPath(), rest.sliced(a + b));

  for (const bool pictures : {false, true})
    for (const bool emptyEnds : {false, true}) {
      const qm::PeopleList p = qm::BuildPeopleList(set, pictures, {}, emptyEnds);
      check(p.List2, p.List1.size());
      const QStringList born = qm::PeopleBornIn(set, p.List1, QStringLiteral("Mar"), QDate(2014, 1, 15));
      check(born, p.List1.size());
    }
  (void)qm::MonthFromBox(QString::fromLatin1(rest.first(std::min<qsizetype>(rest.size(), 12))));
  return 0;
}
