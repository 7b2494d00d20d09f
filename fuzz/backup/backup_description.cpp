// Reads arbitrary bytes as a backup set's description file at both record lengths: no
// stored length may read outside its record, and every record reads as a text and a number.
#include <cstddef>
#include <cstdint>

#include "backup/backupset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (int length : {15, 30}) {
    qm::backup::BackupSetDescription d(QString(), length);
    d.loadBytes(bytes);
    for (int record = 0; record <= 8; ++record) {
      const QString text = d.text(record);
      if (text.size() > length - 2) __builtin_trap();
      (void)d.number(record);
    }
    (void)d.hasTag(QStringLiteral("Employer"), true);
  }
  return 0;
}
