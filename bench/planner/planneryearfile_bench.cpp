// Every day of a leap year written and read back through the year file, each access opening
// and closing the file as the planner does, against plainly reading the same bytes.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "files/planneryearfile.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace {

using namespace qm;

constexpr int kYear = 2016;

std::vector<QDate> daysOfYear() {
  std::vector<QDate> days;
  for (QDate d(kYear, 1, 1); d.year() == kYear; d = d.addDays(1)) days.push_back(d);
  return days;
}

PlannerDayRecord busyDay(const QDate& d) {
  PlannerDayRecord r;
  for (int i = 0; i < kPlannerSlots; ++i) {
    r.times[i] = QStringLiteral("%1:30 PM").arg(1 + i % 9);
    r.appointments[i] = QStringLiteral("Appointment %1 on %2").arg(i + 1).arg(d.toString(Qt::ISODate));
  }
  r.status = QStringLiteral("Full");
  return r;
}

// A full year file of 431 records in a fresh folder.
struct YearFolder {
  QTemporaryDir dir;
  std::vector<QDate> days = daysOfYear();
  std::vector<PlannerDayRecord> records;
  YearFolder() {
    ProgramFolder::setPath(dir.path());
    for (const QDate& d : days) records.push_back(busyDay(d));
  }
};

void BM_WriteAndReadBackEveryDay(benchmark::State& state) {
  YearFolder y;
  PlannerYearFile file(kYear);
  for (auto _ : state) {
    for (size_t i = 0; i < y.days.size(); ++i)
      if (!file.writeDay(y.days[i], y.records[i])) state.SkipWithError("write failed");
    for (const QDate& d : y.days) benchmark::DoNotOptimize(file.readDay(d));
  }
  state.counters["days"] = double(y.days.size());
  state.counters["file_bytes"] = double(QFile(file.path()).size());
}
BENCHMARK(BM_WriteAndReadBackEveryDay)->Unit(benchmark::kMillisecond);

void BM_ReadEveryDay(benchmark::State& state) {
  YearFolder y;
  PlannerYearFile file(kYear);
  for (size_t i = 0; i < y.days.size(); ++i) file.writeDay(y.days[i], y.records[i]);
  for (auto _ : state)
    for (const QDate& d : y.days) benchmark::DoNotOptimize(file.readDay(d));
}
BENCHMARK(BM_ReadEveryDay)->Unit(benchmark::kMillisecond);

// The month calendar and backup readers: every record number, raw.
void BM_ReadEveryRecordRaw(benchmark::State& state) {
  YearFolder y;
  PlannerYearFile file(kYear);
  for (size_t i = 0; i < y.days.size(); ++i) file.writeDay(y.days[i], y.records[i]);
  for (auto _ : state)
    for (int n = 1; n <= kPlannerMaxRecords; ++n) benchmark::DoNotOptimize(file.readRecord(n));
}
BENCHMARK(BM_ReadEveryRecordRaw)->Unit(benchmark::kMillisecond);

// The floor: reading the same 431 records' bytes in one go.
void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
  YearFolder y;
  PlannerYearFile file(kYear);
  for (size_t i = 0; i < y.days.size(); ++i) file.writeDay(y.days[i], y.records[i]);
  const QString path = file.path();
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(path));
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

// The same bytes read once per record, opening and closing the file each time.
void BM_PlainReadPerRecord(benchmark::State& state) {
  YearFolder y;
  PlannerYearFile file(kYear);
  for (size_t i = 0; i < y.days.size(); ++i) file.writeDay(y.days[i], y.records[i]);
  const QString path = file.path();
  for (auto _ : state) {
    for (const QDate& d : y.days) {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      f.seek(qint64(PlannerDayKey(d) - 1) * kPlannerRecordLength);
      benchmark::DoNotOptimize(f.read(kPlannerRecordLength));
    }
  }
}
BENCHMARK(BM_PlainReadPerRecord)->Unit(benchmark::kMillisecond);

}  // namespace

// main() is in plannermonth_bench.cpp: the month benchmarks need a QApplication.
