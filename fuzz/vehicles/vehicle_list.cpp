// Arbitrary bytes as the vehicle list "CarMnt1.Fil": the list is read, every listed entry's
// slot taken and a free slot searched. Nothing may crash, give a slot outside 1 to 32,767
// or list more entries than the file holds records.
#include <cstddef>
#include <cstdint>

#include <QDir>
#include <QFile>

#include "support/programfolder.h"
#include "vehicles/vehiclefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString& folder = qm::fuzz::temporaryProgramFolder();
  if (folder.isEmpty()) return 0;
  {
    QFile f(QDir(folder).filePath(QStringLiteral("CarMnt1.Fil")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  using qm::vehicles::VehicleListFile;
  const QStringList listed = VehicleListFile::listedEntries();
  const qsizetype records = (qsizetype(size) + qm::vehicles::kListRecordLength - 1) / qm::vehicles::kListRecordLength;
  if (listed.size() > records || listed.size() > qm::vehicles::kMaxSlots) __builtin_trap();
  for (const QString& e : listed) {
    const int slot = VehicleListFile::slotOfEntry(e);
    if (slot < 0 || slot > qm::vehicles::kMaxSlots) __builtin_trap();
    if (e.size() > qm::vehicles::kListRecordLength) __builtin_trap();
    (void)VehicleListFile::displayName(e);
  }
  const auto free = VehicleListFile::findFreeSlot();
  if (free && (*free < 1 || *free > qm::vehicles::kMaxSlots)) __builtin_trap();
  return 0;
}
