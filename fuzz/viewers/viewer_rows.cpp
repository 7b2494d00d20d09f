// Arbitrary bytes as a name index and a data file of a record kind: the viewer's name list
// is read and every item view and the search built over the whole data file read at once.
// Nothing may crash, list an entry that is empty or deleted, or give a row with an empty item.
#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QTemporaryDir>

#include "support/lengths.h"

#include "files/nameindexentry.h"
#include "viewers/viewerrules.h"

namespace {

void put(const QString& path, QByteArrayView bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir folder;
  if (!folder.isValid() || size < 5) return 0;
  const QByteArrayView all(reinterpret_cast<const char*>(data), qsizetype(size));
  const bool employee = data[0] & 1;
  const qm::ViewerTable& table = employee ? qm::employeeViewerTable() : qm::contactViewerTable();
  // A 32-bit length splits the rest into the index and the data file.
  const QByteArrayView rest = all.sliced(5);
  const qsizetype a = std::min<qsizetype>(rest.size(), qm::fuzz::lengthAt(data + 1));
  const qm::RecordFileSet set(table.kind, folder.path());
  put(set.indexPath(), rest.first(a));
  put(set.dataPath(), rest.sliced(a));

  const qm::ViewerNameList list = qm::loadViewerNameList(set);
  const QByteArray records = set.readAllRecords();
  for (const QString& e : list.entries) {
    if (!qm::NameIndexEntry::isListed(e)) __builtin_trap();
    const qint64 n = qm::NameIndexEntry::recordNumber(e);
    const QByteArrayView record = set.recordIn(records, n);
    if (record.size() != set.layout().recordLength) __builtin_trap();
    (void)qm::viewerNameMatches(table, record, QStringLiteral(" a "));
    for (int option = 0; option < table.optionCount(); ++option)
      if (auto row = qm::viewerRow(table, record, option); row && row->item.isEmpty()) __builtin_trap();
  }
  return 0;
}
