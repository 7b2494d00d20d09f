// Filling, sorting and saving the largest grid of the program: the fuel log's 3,000 entry
// rows of eight columns, shown on screen as the user sees it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/grid/gridcontrol.h"
#include "support/widgetsmain.h"

namespace {

constexpr int kRows = 3001;  // the heading row and 3,000 entries
constexpr int kCols = 8;

// Texts as the fuel log shows them: a date, readings, amounts and a cost.
void fill(qm::GridControl& g) {
  g.setRows(1);
  g.setRows(kRows);
  for (int r = 1; r < kRows; ++r) {
    const int n = (r * 7919) % 3000;
    g.setCellText(r, 1, QStringLiteral("%1/%2/2014").arg(1 + n % 12).arg(1 + n % 28));
    g.setCellText(r, 2, QStringLiteral("%L1         ").arg(10000 + n * 11));
    g.setCellText(r, 3, QStringLiteral("%L1          ").arg(10255 + n * 11));
    g.setCellText(r, 4, QStringLiteral("255      "));
    g.setCellText(r, 5, QStringLiteral("%1.20    ").arg(n % 20));
    g.setCellText(r, 6, QStringLiteral("25.00        "));
    g.setCellText(r, 7, QStringLiteral("$%1.50  ").arg(n % 90));
    if (n % 5 == 0) g.setCellBackColour(r, 0, 7, Qt::yellow);
  }
}

void BM_FillSortSave(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("Fuel.xls"));
  qm::GridControl g;
  g.resize(900, 600);
  g.setCols(kCols);
  g.setHeadingClickSorts(true);
  g.show();
  QApplication::processEvents();
  for (auto _ : state) {
    fill(g);
    g.sort(3, qm::GridSortOrder::Ascending);
    g.sort(1, qm::GridSortOrder::Descending);
    const auto result = g.saveToFile(file, true);
    QApplication::processEvents();  // the repaint the user waits for
    if (!result) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_FillSortSave)->Unit(benchmark::kMillisecond);

void BM_Fill(benchmark::State& state) {
  qm::GridControl g;
  g.resize(900, 600);
  g.setCols(kCols);
  g.show();
  QApplication::processEvents();
  for (auto _ : state) fill(g);
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
  qm::GridControl g;
  g.resize(900, 600);
  g.setCols(kCols);
  g.show();
  fill(g);
  QApplication::processEvents();
  int i = 0;
  for (auto _ : state) g.sort(1 + i++ % 7, qm::GridSortOrder::Ascending);
}
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("Fuel.xls"));
  qm::GridControl g;
  g.setCols(kCols);
  fill(g);
  for (auto _ : state) g.saveToFile(file, true);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// The plain cost of writing the same bytes, to compare with.
void BM_WriteSameBytes(benchmark::State& state) {
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("Fuel.xls"));
  qm::GridControl g;
  g.setCols(kCols);
  fill(g);
  const QByteArray bytes = g.tabDelimitedText(true);
  for (auto _ : state) {
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
