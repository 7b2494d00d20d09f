// A vehicle at the largest histories the tracker keeps (5,999 maintenance entries, 500
// repairs, 3,000 fill-ups), written into a temporary program folder for the benchmarks.
#pragma once

#include <QList>
#include <QTemporaryDir>

#include "platform/programfolder.h"
#include "vehiclehistory/fuellog.h"
#include "vehiclehistory/servicehistory.h"

namespace qm::vehiclehistory {

// The constructor points ProgramFolder at dir and leaves it there, and QTemporaryDir deletes the
// folder together with this object, so the object must stay alive for as long as its files are
// read or written.
struct FullVehicle {
  QTemporaryDir dir;
  QList<FuelRow> fuel;

  explicit FullVehicle(int slot) {
    ProgramFolder::setPath(dir.path());
    HistoryList maintenance, repairs;
    for (int i = 0; i < kHistoryCapacity - 1; ++i)
      maintenance.append({QStringLiteral("%L1").arg(i * 10), QStringLiteral("3/%1/2014").arg(1 + i % 28),
                          QStringLiteral("Changed Oil and Filter"), QStringLiteral("$30.00")});
    for (int i = 0; i < 500; ++i)
      repairs.append({QStringLiteral("%L1").arg(i * 100), QStringLiteral("4/%1/2014").arg(1 + i % 28),
                      QStringLiteral("Repair number %1").arg(i), QStringLiteral("$1,200.00")});
    (void)writeHistoryFile(HistoryKind::Maintenance, slot, maintenance);
    (void)writeHistoryFile(HistoryKind::Repair, slot, repairs);
    // The fill-ups join end to end: row 0 runs from 0 to 300 and row 1 from 300 to 600, and 300
    // over 10.50 gives the 28.57 of the row. The rows stay in fuel so that a caller can write the
    // same log again.
    for (int i = 0; i < kFuelRows; ++i)
      fuel.append({QStringLiteral("5/%1/2014").arg(1 + i % 28), QString::number(i * 300),
                   QString::number(i * 300 + 300), QStringLiteral("300"), QStringLiteral("10.50"),
                   QStringLiteral("28.57"), QStringLiteral("$35.20")});
    (void)writeFuelLog(slot, fuel);
  }

  static QString path(const QString& name) { return ProgramFolder::filePath(name); }
};

}  // namespace qm::vehiclehistory
