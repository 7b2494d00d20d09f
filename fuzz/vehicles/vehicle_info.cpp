// Arbitrary bytes as a vehicle information file, in either layout: the reader must never
// crash or take more than 325 items, and what it reads must write back as 325 items.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "vehicles/vehiclefiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qm::vehicles::VehicleInfo info = qm::vehicles::VehicleInfoFile::parse(bytes);
  if (info.itemsRead < 0 || info.itemsRead > qm::vehicles::kCurrentItemCount) __builtin_trap();
  if (info.olderLayout && info.currentLayout) __builtin_trap();
  const QString style = info.dateStyle();
  if (style != QStringLiteral("USA") && style != QStringLiteral("OTHER")) __builtin_trap();
  const QByteArray again = qm::vehicles::VehicleInfoFile::serialise(info);
  if (again.count('\n') != qm::vehicles::kCurrentItemCount) __builtin_trap();
  return 0;
}
