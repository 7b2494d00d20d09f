// A 31-day month in which every day holds fourteen entries: the month view reads its 31
// records and fills its 434 rows, and the month print lays out and draws its first page;
// against plainly reading the same 31 records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "files/plannerrules.h"
#include "files/planneryearfile.h"
#include "planner/plannerprint.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

const QDate kMonth(2016, 1, 1);

struct MonthFolder {
  QTemporaryDir dir;
  MonthFolder() {
    ProgramFolder::setPath(dir.path());
    for (int d = 1; d <= 31; ++d) {
      PlannerDayRows rows;
      for (int i = 0; i < kPlannerSlots; ++i) {
        rows.times[i] = QStringLiteral("%1:30 PM").arg(1 + i % 9);
        rows.appointments[i] = QStringLiteral("Appointment %1 of the %2th, a longer text").arg(i + 1).arg(d);
      }
      SavePlannerDayRows(QDate(2016, 1, d), rows);
    }
  }
};

void BM_MonthViewAndMonthPrintFirstPage(benchmark::State& state) {
  MonthFolder m;
  GridControl grid;
  grid.setFixedRows(1);
  grid.setFixedCols(0);
  grid.setCols(3);
  PrintLayout layout;
  FontChoice font;
  font.name = QStringLiteral("Times New Roman");
  font.size = 14;
  for (auto _ : state) {
    const QList<PlannerMonthRow> rows = LoadPlannerMonthRows(kMonth);
    grid.setRows(1);
    grid.setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
      grid.setCellText(r + 1, 0, rows[r].day);
      grid.setCellText(r + 1, 1, rows[r].time);
      grid.setCellText(r + 1, 2, rows[r].text);
    }
    PrintPlannerMonth(layout, font, {kMonth, kMonth, rows, true});
    benchmark::DoNotOptimize(renderPageImage(*layout.document(), 0, 96));
  }
  state.counters["rows"] = double(grid.rows() - 1);
}
BENCHMARK(BM_MonthViewAndMonthPrintFirstPage)->Unit(benchmark::kMillisecond);

// The same 31 records read plainly, one open and close each.
void BM_PlainReadOfTheMonthsRecords(benchmark::State& state) {
  MonthFolder m;
  const QString path = PlannerYearFile(2016).path();
  for (auto _ : state) {
    for (int d = 1; d <= 31; ++d) {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      f.seek(qint64(PlannerDayKey(QDate(2016, 1, d)) - 1) * kPlannerRecordLength);
      benchmark::DoNotOptimize(f.read(kPlannerRecordLength));
    }
  }
}
BENCHMARK(BM_PlainReadOfTheMonthsRecords)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
