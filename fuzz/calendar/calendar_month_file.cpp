// Reads arbitrary bytes as a month file: its font must be within the reader's bounds, and the
// month must survive being written and read again.
#include <cstddef>
#include <cstdint>

#include <QByteArray>

#include "calendar/calendarrules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qm::CalendarMonth m = qm::CalendarMonthFile::parse(bytes);
  if (m.font.size < 1) __builtin_trap();
  if (m.font.colour < 0 || m.font.colour > 16777215) __builtin_trap();
  if (m.font.name.trimmed().isEmpty()) __builtin_trap();
  // What was read writes back into bytes that read as the same month (after one round, in
  // which characters the code page lacks and line breaks have become what the file holds).
  const qm::CalendarMonth once = qm::CalendarMonthFile::parse(qm::CalendarMonthFile::encode(m));
  const qm::CalendarMonth twice = qm::CalendarMonthFile::parse(qm::CalendarMonthFile::encode(once));
  if (!(once == twice)) __builtin_trap();
  return 0;
}
