#pragma once
// The yardstick of a screen's opening: the same cells put into a bare QStandardItemModel in
// a QTableView, timed in the same run. A benchmark reports the screen's time with the bare
// table's beside it and their ratio.
//
// Both sides measure the same span. The screen side is the screen's own opening: its files
// read and decoded, its grid filled (and, for a screen made by its opening, the screen
// built and shown). The bare side does what any program showing those cells must do: it
// reads the same files whole with a plain QFile read, makes its view when the screen's
// opening makes its grid, fills the model with the same cells (same count of rows and
// columns, same texts) and shows and lays it out when the screen's grid is shown.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
#include <memory>
#include <vector>

#include "platform/grid/gridcontrol.h"

namespace qm::bench {

// Every cell text of a grid, row by row, the fixed ones included.
inline std::vector<QStringList> gridTexts(const GridControl& g) {
  std::vector<QStringList> out(size_t(std::max(g.rows(), 0)));
  for (int r = 0; r < g.rows(); ++r) {
    QStringList& line = out[size_t(r)];
    line.reserve(g.cols());
    for (int c = 0; c < g.cols(); ++c) line.append(g.cellText(r, c));
  }
  return out;
}

// What the bare side does in its span besides filling its model.
struct BareSide {
  // The files the screen's opening reads, read whole by the bare side.
  QStringList files;
  // The view is shown on the screen, and laid out, when the screen's grid is.
  bool shown = false;
  // The view is made inside the span, when the screen's opening makes its grid (a screen
  // made by its opening); otherwise it is made first, untimed, as the screen's grid is.
  bool viewMadeInSpan = false;
};

// Plainly reads each file whole; the byte count keeps the reads from being left out.
inline qint64 readPlainly(const QStringList& files) {
  qint64 bytes = 0;
  for (const QString& path : files) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) bytes += f.readAll().size();
  }
  return bytes;
}

// Milliseconds of the bare side's span (see BareSide).
inline double bareTableMs(const std::vector<QStringList>& cells, const BareSide& side) {
  std::unique_ptr<QTableView> view;
  auto makeView = [&] {
    view = std::make_unique<QTableView>();
    if (side.shown) view->resize(1000, 700);
  };
  if (!side.viewMadeInSpan) {
    makeView();
    if (side.shown) {
      view->show();
      QApplication::processEvents();
    }
  }
  QElapsedTimer t;
  t.start();
  benchmark::DoNotOptimize(readPlainly(side.files));
  if (side.viewMadeInSpan) makeView();
  // Filled before the view is given it, the quickest way Qt offers.
  QStandardItemModel model(int(cells.size()), cells.empty() ? 0 : int(cells.front().size()));
  for (size_t r = 0; r < cells.size(); ++r)
    for (int c = 0; c < cells[r].size(); ++c)
      if (!cells[r][c].isEmpty()) model.setItem(int(r), c, new QStandardItem(cells[r][c]));
  view->setModel(&model);
  if (side.shown) {
    view->show();
    QApplication::processEvents();
  }
  const double ms = double(t.nsecsElapsed()) / 1e6;
  view.reset();  // before the model it shows
  return ms;
}

// The ratio of a screen's opening to its bare table that the opening should stay within.
inline constexpr double kTargetRatio = 1.5;

// Each iteration opens the screen (open() returns its grid) and then fills the bare table
// with the cells the grid shows. The benchmark's time is the screen's; the counters give
// both sides in milliseconds, their ratio and the target ratio. reset() runs untimed before
// each opening. Use with ->UseManualTime().
inline void nothing() {}
template <class Open, class Reset = void (*)()>
void compareWithBareTable(benchmark::State& state, Open open, const BareSide& side, Reset reset = nothing) {
  double screen = 0, bare = 0;
  for (auto _ : state) {
    reset();
    QElapsedTimer t;
    t.start();
    GridControl* g = open();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000);
    screen += ms;
    bare += bareTableMs(gridTexts(*g), side);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["screen_ms"] = screen / n;
  state.counters["bare_table_ms"] = bare / n;
  state.counters["ratio"] = bare > 0 ? screen / bare : 0;
  state.counters["target_ratio"] = kTargetRatio;
}

}  // namespace qm::bench
