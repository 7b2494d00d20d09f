#pragma once
// The heap a screen leaves behind: one warm-up visit, then many more visits (open, show,
// close, the deferred deletion run), with the heap in use (mallinfo2's uordblks) read
// before and after. A closed screen should leave nothing: the growth over all the visits
// is reported beside a bound of 1 MB and their ratio.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include "frame/screen.h"

namespace qm::bench {

inline double heapInUseMb() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// open() returns the screen made by its instance(), loaded as the user would find it.
template <class Open>
void visit(Open open) {
  Screen* s = open();
  s->show();
  QApplication::processEvents();
  s->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

template <class Open>
void heapGrowthOverVisits(benchmark::State& state, Open open, int visits = 100) {
  double before = 0, after = 0;
  for (auto _ : state) {
    visit(open);
    before = heapInUseMb();
    for (int i = 0; i < visits; ++i) visit(open);
    after = heapInUseMb();
  }
  const double growth = after - before;
  state.counters["visits"] = visits;
  state.counters["heap before MB"] = before;
  state.counters["heap after MB"] = after;
  state.counters["growth MB"] = growth;
  state.counters["growth per visit kB"] = growth * 1024.0 / visits;
  state.counters["bound MB"] = 1.0;
  state.counters["growth/bound"] = growth / 1.0;
}

}  // namespace qm::bench
