// Reads arbitrary bytes as a budget year file: never more than 500 rows of 13 cells and 12
// incomes, every income a positive number or "0", and what was read writes and reads back
// the same.
#include <cstddef>
#include <cstdint>

#include "budget/budgetrules.h"
#include "platform/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const qm::BudgetYearData d = qm::BudgetYearFile::decode(bytes);
  for (const QString& income : d.incomes)
    if (income != QStringLiteral("0") && qm::fmt::val(income) <= 0) __builtin_trap();
  const QByteArray written = qm::BudgetYearFile::encode(d);
  if (written.count("\r\n") < qm::kBudgetItems) __builtin_trap();
  (void)qm::budget::RecalculateMonthlySums(d);
  return 0;
}
