// A full budget year (500 items with twelve amounts each and twelve incomes): read from its
// file, opened on the screen, saved, and its monthly sums recalculated, each beside plainly
// reading or writing the same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <QPainter>

#include "budget/budgetscreen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "support/baretable.h"
#include "support/heapgrowth.h"

namespace {

using namespace qm;

BudgetYearData fullYear() {
  BudgetYearData d;
  for (int r = 0; r < kBudgetRows; ++r) {
    d.cells[size_t(r)][0] = QStringLiteral("Expense item %1").arg(r + 1);
    for (int c = 1; c < kBudgetCols; ++c)
      d.cells[size_t(r)][size_t(c)] = QStringLiteral("%1.25").arg(1 + (r * c) % 150);
  }
  for (int i = 0; i < kBudgetMonths; ++i) d.incomes[size_t(i)] = QStringLiteral("99000.00");
  return d;
}

struct Folder {
  QTemporaryDir dir;
  // The year the screen opens: today's.
  QString year = budget::todaysBudgetYear(today());
  Folder() {
    ProgramFolder::setPath(dir.path());
    (void)BudgetYearFile::save(year, fullYear());
  }
};
Folder& folder() {
  static Folder f;
  return f;
}

void BM_PlainReadOfTheYearFile(benchmark::State& state) {
  const QString path = ProgramFolder::filePath(BudgetYearFile::fileName(folder().year));
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(path));
}
BENCHMARK(BM_PlainReadOfTheYearFile)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfTheYearFile(benchmark::State& state) {
  const QString path = ProgramFolder::filePath(BudgetYearFile::fileName(folder().year));
  const QByteArray bytes = *readWholeFile(path);
  for (auto _ : state) benchmark::DoNotOptimize(saveWholeFile(path, bytes));
}
BENCHMARK(BM_PlainWriteOfTheYearFile)->Unit(benchmark::kMillisecond);

void BM_OpenFullYearOnTheScreen(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  for (auto _ : state) b->OpenYearFile(0);
}
BENCHMARK(BM_OpenFullYearOnTheScreen)->Unit(benchmark::kMillisecond);

void BM_OpenBesideBareTable(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  bench::BareSide bare;
  bare.files = {ProgramFolder::filePath(BudgetYearFile::fileName(folder().year))};
  bench::compareWithBareTable(
      state,
      [b] {
        b->OpenYearFile(0);
        return b->VSGd1;
      },
      bare);
}
BENCHMARK(BM_OpenBesideBareTable)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SaveFullYearFromTheScreen(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  for (auto _ : state) benchmark::DoNotOptimize(b->SaveYearFile());
}
BENCHMARK(BM_SaveFullYearFromTheScreen)->Unit(benchmark::kMillisecond);

void BM_RecalculateMonthlySums(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  for (auto _ : state) b->RecalculateMonthlySums();
}
BENCHMARK(BM_RecalculateMonthlySums)->Unit(benchmark::kMillisecond);

// The totals view of 500 items: built, its chart filled, drawn into the print picture and
// saved as a JPEG.
void BM_TotalsViewWithChartDrawnAndSaved(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  b->OpenYearFile(0);
  const QString jpeg = ProgramFolder::filePath(QStringLiteral("Chartxxx.jpg"));
  for (auto _ : state) {
    b->ShowOrHideTotals();  // opens
    const QImage picture = b->Chart2D1->picture(QSize(1095, 622), 150);
    benchmark::DoNotOptimize(ChartControl::saveJpeg(picture, jpeg));
    b->CloseTotalsView();
  }
}
BENCHMARK(BM_TotalsViewWithChartDrawnAndSaved)->Unit(benchmark::kMillisecond);

// The monthly printout of 500 full rows laid out, its first page drawn.
void BM_MonthlyPrintoutFirstPageDrawn(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  b->OpenYearFile(0);
  QImage page(850, 1100, QImage::Format_RGB32);
  for (auto _ : state) {
    b->BuildBudgetPrintout();
    QPainter p(&page);
    p.scale(page.width() / 12240.0, page.height() / 15840.0);
    paintPage(p, *b->SSPanel80->layout().document(), 0);
  }
}
BENCHMARK(BM_MonthlyPrintoutFirstPageDrawn)->Unit(benchmark::kMillisecond);

// The totals printout with its chart (picture drawn, saved and placed), first page drawn.
void BM_TotalsPrintoutWithChart(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  b->OpenYearFile(0);
  b->ShowOrHideTotals();
  QImage page(850, 1100, QImage::Format_RGB32);
  for (auto _ : state) {
    b->BuildTotalsPrintout();
    QPainter p(&page);
    p.scale(page.width() / 12240.0, page.height() / 15840.0);
    paintPage(p, *b->SSPanel80->layout().document(), 0);
  }
  b->CloseTotalsView();
}
BENCHMARK(BM_TotalsPrintoutWithChart)->Unit(benchmark::kMillisecond);

// The spelling check of 500 items with one Change All on row 1.
void BM_SpellCheckWithOneChangeAll(benchmark::State& state) {
  folder();
  BudgetScreen* b = BudgetScreen::instance();
  for (auto _ : state) {
    state.PauseTiming();
    b->OpenYearFile(0);
    b->VSGd1->setCellText(1, 1, QStringLiteral("Offce rent"));
    auto* scripted = static_cast<ScriptedDialogs*>(&dialogs());
    scripted->clear();
    scripted->choose(QStringLiteral("Change All"), QStringLiteral("Office"));
    state.ResumeTiming();
    b->SpellCheckGrid();
  }
}
BENCHMARK(BM_SpellCheckWithOneChangeAll)->Unit(benchmark::kMillisecond);

// The heap left behind by 100 visits of the budget with a full year open, after one warm-up.
void BM_HeapAfterVisits(benchmark::State& state) {
  folder();
  bench::heapGrowthOverVisits(state, [] { return BudgetScreen::instance(); });
}
BENCHMARK(BM_HeapAfterVisits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Screen::destroyAll();
  Dialogs::install(nullptr);
  return 0;
}
