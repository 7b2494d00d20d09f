// A vehicle at the largest histories (6,000 maintenance entries, 500 repairs, 3,000
// fill-ups): reading its three files with the date rules, the sorts and the fuel totals;
// saving it with one new scheduled action; and the fuel and repairs totals alone. Against plainly reading
// the same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "fullvehicle.h"
#include "platform/files.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"
#include "vehiclehistory/fuellog.h"
#include "vehiclehistory/repairspanel.h"
#include "vehiclehistory/servicehistory.h"

namespace {

using namespace qm;
using namespace qm::vehiclehistory;

constexpr int kSlot = 7;

void BM_LoadVehicleHistories(benchmark::State& state) {
  FullVehicle v(kSlot);
  for (auto _ : state) {
    HistoryRead m = readHistoryFile(HistoryKind::Maintenance, kSlot, true);
    HistoryRead r = readHistoryFile(HistoryKind::Repair, kSlot, true);
    sortHistory(m.entries);
    sortHistory(r.entries);
    benchmark::DoNotOptimize(mergeHistories(m.entries, r.entries));
    const FuelLogRead f = readFuelLog(kSlot, true);
    benchmark::DoNotOptimize(computeFuelTotals(f.rows));
  }
}
BENCHMARK(BM_LoadVehicleHistories)->Unit(benchmark::kMillisecond);

void BM_SaveWithOneNewAction(benchmark::State& state) {
  FullVehicle v(kSlot);
  RecordingInput in;
  in.slot = kSlot;
  in.schedule[0] = {QStringLiteral("Rotate Tires"), QStringLiteral("99,999"), QStringLiteral("6/1/2014"),
                    QStringLiteral("$20.00")};
  in.repairRows = readHistoryFile(HistoryKind::Repair, kSlot, false).entries;
  for (auto _ : state) {
    // The same action each time: the first save adds it, the later ones find it stored.
    writeFuelLog(kSlot, v.fuel);
    benchmark::DoNotOptimize(RecordServiceHistory(in));
  }
}
BENCHMARK(BM_SaveWithOneNewAction)->Unit(benchmark::kMillisecond);

void BM_FuelTotals(benchmark::State& state) {
  FullVehicle v(kSlot);
  const QList<FuelRow> rows = readFuelLog(kSlot, false).rows;
  for (auto _ : state) benchmark::DoNotOptimize(computeFuelTotals(rows));
}
BENCHMARK(BM_FuelTotals)->Unit(benchmark::kMillisecond);

// The repairs total as every finished cost edit computes it: the cost column of 500 rows,
// as the grid shows them.
void BM_RepairsTotal(benchmark::State& state) {
  QList<QString> costs;
  for (int i = 0; i < 500; ++i) costs.append(repairCostCellText(QString::number(1200 + i)));
  for (auto _ : state) benchmark::DoNotOptimize(repairsTotal(costs));
}
BENCHMARK(BM_RepairsTotal)->Unit(benchmark::kMillisecond);

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
  FullVehicle v(kSlot);
  for (auto _ : state)
    for (const QString& name : {historyFileName(HistoryKind::Maintenance, kSlot),
                                historyFileName(HistoryKind::Repair, kSlot), fuelLogFileName(kSlot)})
      benchmark::DoNotOptimize(readWholeFile(ProgramFolder::filePath(name)));
}
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
