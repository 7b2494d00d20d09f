// Reads arbitrary bytes as a fuel log: never more than 3,000 rows, and the totals and the
// writer take whatever was read.
#include <cstddef>
#include <cstdint>

#include "vehiclehistory/fuellog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::vehiclehistory;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const bool dayFirst : {false, true}) {
    const QList<FuelRow> rows = parseFuelLog(bytes, dayFirst);
    if (rows.size() > kFuelRows) __builtin_trap();
    (void)computeFuelTotals(rows);
    (void)fuelLogBytes(rows);
  }
  return 0;
}
