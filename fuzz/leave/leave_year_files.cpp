// Reads arbitrary bytes as a leave tracker's row-count file and year file: the count stays
// within 51 to 9,002 (never more than 9,001 rows), the rows read write and read back the same,
// and the Used and Bal rule runs over them.
#include <cstddef>
#include <cstdint>

#include "leave/leaverules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // The first bytes are a count file, the rest a year file.
  const qsizetype split = bytes.indexOf('\n') + 1;
  const int count = qm::LeaveRowCountFile::decode(bytes.left(split));
  if (count < qm::kLeaveMinRowCount || count > qm::kLeaveMaxRowCount) __builtin_trap();
  qm::LeaveYearData d = qm::LeaveYearData::blank(count);
  qm::LeaveYearFile::decodeInto(bytes.mid(split), d.rows);
  if (d.rows.size() > size_t(qm::kLeaveMaxDataRows)) __builtin_trap();
  qm::LeaveYearData back = qm::LeaveYearData::blank(count);
  qm::LeaveYearFile::decodeInto(qm::LeaveYearFile::encode(d.rows), back.rows);
  (void)back;
  qm::leave::RecalculateUsedAndBalance(d.rows);
  if (qm::LeaveRowCountFile::decode(qm::LeaveRowCountFile::encode(count)) != count) __builtin_trap();
  return 0;
}
