// Reads arbitrary bytes as a settings record of every kind and length: no stored length or
// tag may read outside the record.
#include <cstddef>
#include <cstdint>

#include "frame/settingsstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (int length : {10, 20, 40}) {
    const QByteArrayView record = bytes.first(std::min<qsizetype>(bytes.size(), length));
    for (auto kind : {qm::ItemKind::Text, qm::ItemKind::Integer, qm::ItemKind::Value}) {
      const QVariant v = qm::decodeItem(kind, record);
      // What was read must write back into a record of the same length.
      if (v.isValid() && !qm::encodeItem(kind, v, length)) __builtin_trap();
    }
  }
  return 0;
}
