#pragma once
// A vehicle's fuel log "GCar<slot>.Fil": quoted items, seven an entry in the fuel grid's
// column order (date, previous reading, current reading, distance, fuel used, distance per
// unit of fuel, cost), each the cell's text trimmed; no header, count or end mark. An
// empty log is a 0-byte file; a missing file and a file holding the one item " " are met
// too. The grid holds 3,000 entry rows, and a longer file reads its first 3,000.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/files.h"

namespace qm::vehiclehistory {

inline constexpr int kFuelRows = 3000;
inline constexpr int kFuelColumns = 7;

// The texts of one grid row, columns 1 to 7 (index 0 is column 1).
using FuelRow = std::array<QString, kFuelColumns>;

QString fuelLogFileName(int slot);

// The cell texts a stored entry is shown with (the reading formats of the columns).
FuelRow shownFuelRow(const FuelRow& items, bool dayFirst);

struct FuelLogRead {
  bool missing = true;  // no file: the grid and the totals stay empty
  QList<FuelRow> rows;  // as the grid shows them, from row 1
};
QList<FuelRow> parseFuelLog(const QByteArray& bytes, bool dayFirst);
FuelLogRead readFuelLog(int slot, bool dayFirst);

// A grid row is an entry to keep when its date or one of its readings is not blank.
bool isFuelEntry(const FuelRow& row);
// The file bytes of the grid's rows: every entry row, each text trimmed.
QByteArray fuelLogBytes(const QList<FuelRow>& gridRows);
WriteResult writeFuelLog(int slot, const QList<FuelRow>& gridRows);

// The totals line under the grid.
struct FuelTotals {
  int entries = 0;  // rows with a distance, a distance per unit or a cost above 0
  double distance = 0;
  double fuel = 0;
  double average = 0;
  double cost = 0;
  QString distanceText;  // Label15
  QString fuelText;      // Label49
  QString averageText;   // Label50
  QString costText;      // Label51
};
FuelTotals computeFuelTotals(const QList<FuelRow>& gridRows);

}  // namespace qm::vehiclehistory
