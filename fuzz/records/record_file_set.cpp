// Arbitrary bytes as the three files of a record kind: the name list is read, every listed
// entry opened, a free record searched and the Utilities scan run. Nothing may crash, read a
// record number outside 2 to 20000, or give more texts than the index holds records.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QTemporaryDir>

#include "support/lengths.h"

#include "files/nameindexentry.h"
#include "files/recordfileset.h"

namespace {

void put(const QString& path, QByteArrayView bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), bytes.size());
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

  const qm::IndexRead index = set.readIndex(true);
  if (index.texts.size() > a / qm::kIndexRecordLength + 1) __builtin_trap();
  for (const qm::IndexText& t : index.texts) {
    if (!qm::NameIndexEntry::isListed(t.text)) continue;
    const qint64 n = qm::NameIndexEntry::recordNumber(t.text);
    const qm::EntryRead e = set.readEntry(n);
    if (e.record.size() != set.layout().recordLength) __builtin_trap();
    if (e.picturePath.size() > qm::PicturePathRecord::kMaxPathLength) __builtin_trap();
    if (!qm::RecordFileSet::isRecordNumber(n) && e.record != set.layout().emptyRecord()) __builtin_trap();
    (void)set.layout().boxTexts(e.record);
  }
  const qm::FreeRecord free = set.findFreeRecord();
  if (free.number != 0 && !qm::RecordFileSet::isRecordNumber(free.number)) __builtin_trap();
  (void)set.scanForLiveEntry();
  return 0;
}
