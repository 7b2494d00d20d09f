// Reads arbitrary bytes as a service history file, in both date orders: never more entries
// than the capacity, and the sort and the merge take whatever was read.
#include <cstddef>
#include <cstdint>

#include "vehiclehistory/servicehistory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qm::vehiclehistory;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const bool dayFirst : {false, true}) {
    HistoryList entries = parseHistory(bytes, dayFirst);
    if (entries.size() > kHistoryCapacity) __builtin_trap();
    sortHistory(entries);
    (void)mergeHistories(entries, entries);
  }
  return 0;
}
