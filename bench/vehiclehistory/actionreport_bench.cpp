// The all-vehicles report over 250 vehicles with full schedules, a fifth of them with
// actions due: the listing rule on every vehicle, then the pages of the listed ones laid
// out (heading, table, printing row rule), as every "Update Display" does. The files are
// read by the screen before this and are not part of it.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <vector>

#include "platform/print/printlayout.h"
#include "vehiclehistory/actionreport.h"

namespace {

using namespace qm;
using namespace qm::vehiclehistory;

// Text measuring needs a GUI application; the other benchmarks of this program need none.
void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

std::vector<ReportVehicle> fleet() {
  std::vector<ReportVehicle> vehicles(250);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    ReportVehicle& v = vehicles[i];
    v.info[1] = QStringLiteral("2014");
    v.info[2] = QStringLiteral("Make %1").arg(i);
    v.info[3] = QStringLiteral("Model");
    v.info[4] = QStringLiteral("44,800");
    v.info[5] = QStringLiteral("VIN%1").arg(i, 8, 10, QLatin1Char('0'));
    const bool due = i % 5 == 0;
    for (int r = 0; r < kScheduleRows; ++r) {
      PrintedScheduleRow& row = v.rows[size_t(r)];
      row.cells = {QStringLiteral("Action %1").arg(r), QStringLiteral("60,000"),    QStringLiteral("48"),
                   QStringLiteral("44,000"),           QStringLiteral("1/10/2026"), QStringLiteral("$30.00"),
                   QStringLiteral("59,200"),           QStringLiteral("46 mos.")};
      if (due && r % 10 == 3) {
        row.cells[3] = QStringLiteral("40,000");
        row.cells[6] = QStringLiteral("-800");
        row.cells[7] = QStringLiteral("-2 mos.");
        row.red[0] = row.red[6] = row.red[7] = true;
      }
    }
  }
  return vehicles;
}

void BM_ActionReportOver250Vehicles(benchmark::State& state) {
  ensureGuiApplication();
  const std::vector<ReportVehicle> vehicles = fleet();
  FontChoice font;
  font.name = QStringLiteral("Times New Roman");
  font.size = 14;
  const ReportBoxes boxes{true, false, false, true};
  PrintLayout l;
  int listed = 0;
  for (auto _ : state) {
    ActionReportPrinter p(l, font, boxes, true, false, QStringLiteral("Current Odometer Reading:"), QDate(2026, 3, 15));
    listed = 0;
    for (const ReportVehicle& v : vehicles) {
      if (!reportListsVehicle(v, boxes)) continue;
      if (++listed == 1) p.StartActionReportDocument();
      p.addVehicle(v);
    }
    p.endDocument();
    benchmark::DoNotOptimize(l.document()->pageCount());
  }
  state.counters["listed"] = listed;
  state.counters["pages"] = l.document()->pageCount();
}
BENCHMARK(BM_ActionReportOver250Vehicles)->Unit(benchmark::kMillisecond);

}  // namespace
