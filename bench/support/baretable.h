#pragma once
// The yardstick of a screen's opening: the same cells put into a bare QStandardItemModel in
// a QTableView, timed in the same run. A benchmark reports the screen's time with the bare
// table's beside it and their ratio.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QStringList>
#include <QTableView>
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

// Milliseconds to fill a bare model with the cells and give it to a view (the view made
// first, as a screen's grid is), shown on the screen when the screen is.
inline double bareTableMs(const std::vector<QStringList>& cells, bool shown) {
  QTableView view;
  if (shown) {
    view.resize(1000, 700);
    view.show();
    QApplication::processEvents();
  }
  QElapsedTimer t;
  t.start();
  // Filled before the view is given it, the quickest way Qt offers.
  QStandardItemModel model(int(cells.size()), cells.empty() ? 0 : int(cells.front().size()));
  for (size_t r = 0; r < cells.size(); ++r)
    for (int c = 0; c < cells[r].size(); ++c)
      if (!cells[r][c].isEmpty()) model.setItem(int(r), c, new QStandardItem(cells[r][c]));
  view.setModel(&model);
  if (shown) QApplication::processEvents();
  return double(t.nsecsElapsed()) / 1e6;
}

// Each iteration opens the screen (open() returns its grid) and then fills the bare table
// with the cells the grid shows. The benchmark's time is the screen's; the counters give
// both sides in milliseconds and their ratio. reset() runs untimed before each opening.
// Use with ->UseManualTime().
inline void nothing() {}
template <class Open, class Reset = void (*)()>
void compareWithBareTable(benchmark::State& state, Open open, bool shown = false, Reset reset = nothing) {
  double screen = 0, bare = 0;
  for (auto _ : state) {
    reset();
    QElapsedTimer t;
    t.start();
    GridControl* g = open();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000);
    screen += ms;
    bare += bareTableMs(gridTexts(*g), shown);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["screen_ms"] = screen / n;
  state.counters["bare_table_ms"] = bare / n;
  state.counters["ratio"] = bare > 0 ? screen / bare : 0;
}

}  // namespace qm::bench
