// Reads arbitrary bytes as one day record and as a whole year file: no record may read
// outside its bytes, and what was read must write back as the same record.
#include <cstddef>
#include <cstdint>

#include <QFile>

#include "files/planneryearfile.h"
#include "support/programfolder.h"

namespace {

constexpr int kYear = 2016;  // a leap year: February 29 has a record

void checkRecord(const qm::PlannerDayRecord& r) {
  const QByteArray bytes = r.toBytes();
  if (bytes.size() != qm::kPlannerRecordLength) __builtin_trap();
  if (!(qm::PlannerDayRecord::fromBytes(bytes) == r)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (qm::fuzz::temporaryProgramFolder().isEmpty()) return 0;

  const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  checkRecord(qm::PlannerDayRecord::fromBytes(bytes));
  // Short inputs as the start of a whole record, the rest blank or zero.
  if (size < size_t(qm::kPlannerRecordLength)) {
    for (char fill : {' ', '\0'}) {
      QByteArray record = bytes.toByteArray();
      record.append(qm::kPlannerRecordLength - record.size(), fill);
      checkRecord(qm::PlannerDayRecord::fromBytes(record));
    }
  }

  // The same bytes as the year file: every day whose record the file reaches, one beyond.
  qm::PlannerYearFile file(kYear);
  {
    QFile f(file.path());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes.data(), bytes.size());
  }
  const qint64 records = (qint64(size) + qm::kPlannerRecordLength - 1) / qm::kPlannerRecordLength;
  for (QDate d(kYear, 1, 1); d.year() == kYear; d = d.addDays(1)) {
    if (qm::PlannerDayKey(d) > records + 1) continue;
    const auto day = file.readDay(d);
    if (day) checkRecord(*day);
    const qm::PlannerDayLoad load = qm::LoadPlannerDayRows(d);
    if (load.failed || (load.full && !(day && day->isFull()))) __builtin_trap();
  }
  for (int n = 0; n <= records + 1 && n <= qm::kPlannerMaxRecords + 1; ++n)
    if (file.readRecord(n).size() > qm::kPlannerRecordLength) __builtin_trap();
  return 0;
}
