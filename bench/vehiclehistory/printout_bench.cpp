// The vehicle printout with every box ticked at the largest data (6,000 maintenance
// entries, 500 repairs and both merged, 3,000 fill-ups, 50 schedule rows, a picture):
// laid out again from the start, as every box click does, with its first page drawn.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>

#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "vehiclehistory/vehicleprintout.h"

namespace {

using namespace qm;
using namespace qm::vehiclehistory;

// Text measuring and drawing need the application object; the other benchmarks of this
// program do without, so it is made on first use and kept to the end.
void ensureApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static auto* app = new QGuiApplication(argc, argv);
  (void)app;
}

VehiclePrintSource fullSource() {
  VehiclePrintSource s;
  s.captions[3] = QStringLiteral("Current Odometer Reading:");
  for (int i = 4; i < 22; ++i) s.captions[size_t(i)] = QStringLiteral("Caption %1:").arg(i);
  for (int i = 1; i < 23; ++i) s.fields[size_t(i)] = QStringLiteral("Field %1").arg(i);
  s.listEntry = QStringLiteral("Fleet car seven");
  for (int r = 0; r < kScheduleRows; ++r) {
    PrintedScheduleRow& row = s.schedule[size_t(r)];
    row.cells = {QStringLiteral("Scheduled action %1").arg(r),
                 QStringLiteral("3,000"),
                 QStringLiteral("3"),
                 QStringLiteral("42,000"),
                 QStringLiteral("1/5/2014"),
                 QStringLiteral("$30.00"),
                 r % 5 ? QStringLiteral("1,000") : QStringLiteral("-120"),
                 QStringLiteral("2 mos.")};
    if (r % 5 == 0) row.red = {true, true, false, false, false, false, true, true};
  }
  for (int i = 0; i < 6000; ++i)
    s.maintenance.append({QStringLiteral("%L1").arg(i * 10), QStringLiteral("3/%1/2014").arg(1 + i % 28),
                          QStringLiteral("Changed Oil and Filter"), QStringLiteral("$30.00")});
  for (int i = 0; i < 500; ++i)
    s.repairs.append({QStringLiteral("%L1").arg(i * 100), QStringLiteral("4/%1/2014").arg(1 + i % 28),
                      QStringLiteral("Repair number %1").arg(i), QStringLiteral("$1,200.00")});
  s.all = mergeHistories(s.maintenance, s.repairs);
  for (int i = 0; i < kFuelRows; ++i)
    s.fuelRows.append({QStringLiteral("5/%1/2014").arg(1 + i % 28), QString::number(i * 300),
                       QString::number(i * 300 + 300), QStringLiteral("300"), QStringLiteral("10.50"),
                       QStringLiteral("28.57"), QStringLiteral("$35.20")});
  s.fuelTotals = {QStringLiteral("900,000"), QStringLiteral("31,500.00"), QStringLiteral("28.57"),
                  QStringLiteral("$105,600.00")};
  s.picture = QImage(1600, 1200, QImage::Format_RGB32);
  s.picture.fill(Qt::darkGreen);
  s.today = QDate(2014, 3, 5);
  return s;
}

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024;
}

// Argument: the history boxes' sum (3 both lists, 5 the merged one).
void BM_VehiclePrintoutEveryBoxLaidOutAndFirstPageDrawn(benchmark::State& state) {
  ensureApplication();
  const VehiclePrintSource s = fullSource();
  FontChoice f;
  f.name = QStringLiteral("Times New Roman");
  f.size = 14;
  const VehiclePrintChoice choice{20, int(state.range(0)), true, true, true};
  PrintLayout l;
  int pages = 0;
  for (auto _ : state) {
    BuildVehiclePrintout(l, f, choice, s);
    const auto doc = l.document();
    pages = doc->pageCount();
    benchmark::DoNotOptimize(renderPageImage(*doc, 0, 96));
  }
  state.counters["pages"] = pages;
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_VehiclePrintoutEveryBoxLaidOutAndFirstPageDrawn)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
