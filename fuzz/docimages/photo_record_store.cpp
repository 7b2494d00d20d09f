// Arbitrary bytes as the two document image files: the name list is loaded, every listed
// entry shown, a free record searched and the Utilities scan run. Nothing may crash, read a
// record number outside 2 to 50000, or list more entries than the index holds records.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QTemporaryDir>

#include "support/lengths.h"

#include "docimages/photorecordstore.h"

namespace {

void put(const QString& path, QByteArrayView bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir folder;
  if (!folder.isValid() || size < 4) return 0;
  const QByteArrayView all(reinterpret_cast<const char*>(data), qsizetype(size));
  // A 32-bit length splits the rest into the index and the record file.
  const QByteArrayView rest = all.sliced(4);
  const qsizetype a = std::min<qsizetype>(rest.size(), qm::fuzz::lengthAt(data));
  const qm::PhotoRecordStore store(folder.path());
  put(folder.path() + "/Photobk4.Fil", rest.first(a));
  put(folder.path() + "/Photobk3.Fil", rest.sliced(a));

  const qm::PhotoNameList list = store.loadNameList();
  if (list.items.size() > a / qm::PhotoRecordStore::kIndexRecordLength + 1) __builtin_trap();
  for (const QString& item : list.items) {
    const int n = qm::PhotoRecordStore::entryRecordNumber(item);
    if (n != 0 && !qm::PhotoRecordStore::isRecordNumber(n)) __builtin_trap();
    const qm::PhotoRead r = store.read(n);
    if (r.record.encode().size() != qm::PhotoRecord::kLength) __builtin_trap();
    if (n == 0 && r.record.state != qm::PhotoRecord::State::Unwritten) __builtin_trap();
  }
  const qm::PhotoFreeRecord free = store.findFreeRecord();
  if (free.number != 0 && !qm::PhotoRecordStore::isRecordNumber(free.number)) __builtin_trap();
  (void)store.scanIndex();
  return 0;
}
