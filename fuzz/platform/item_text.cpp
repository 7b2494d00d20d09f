// Reads arbitrary bytes as a quoted-item text file until its end.
#include <cstddef>
#include <cstdint>

#include "platform/itemfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qm::ItemReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  qsizetype items = 0;
  while (!reader.next().isEnd()) {
    if (++items > qsizetype(size) + 1) __builtin_trap();  // every item consumes input
  }
  return 0;
}
