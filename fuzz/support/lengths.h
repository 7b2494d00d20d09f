#pragma once
// The lengths that split one fuzz input into several files: 32 bits, least significant byte
// first, so that each file may be as large as a full set's (the seed generator writes them
// the same way).
#include <cstddef>
#include <cstdint>

namespace qm::fuzz {

inline size_t lengthAt(const uint8_t* p) {
  return size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
}

}  // namespace qm::fuzz
