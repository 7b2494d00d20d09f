// The main of a benchmark program whose benchmarks build widgets: an application object as
// the program has one, on the offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace qm::bench {

inline int runWidgetBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace qm::bench

// Defines main() as runWidgetBenchmarks.
#define QM_WIDGET_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return qm::bench::runWidgetBenchmarks(argc, argv); }
