// The vehicle tracker's history views opened on the largest histories (5,999 maintenance
// entries and 500 repairs merged, 3,000 fill-ups), each beside a bare Qt table of the same
// cells: the history panel (both history files read, sorted and merged, the merged view
// filled) and the fuel tracker (the fuel log read, its grid filled, its totals worked out).
// The panels are built first, as the tracker screen builds them when it loads.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QWidget>

#include "fullvehicle.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "vehiclehistory/fueltracker.h"
#include "vehiclehistory/historypanel.h"
#include "vehiclehistory/vehiclehistoryhost.h"

#include "support/baretable.h"

namespace {

using namespace qm;
using namespace qm::vehiclehistory;

constexpr int kSlot = 4;

// The part of the tracker screen the panels reach.
class BenchHost : public VehicleHistoryHost {
 public:
  BenchHost() {
    window.resize(1000, 700);
    panel = new ui::Panel3D(&window);
    panel->setGeometry(0, 0, 998, 557);
  }
  void placeHistoryControl(QWidget* w, const QString& name, const QRect& t) override {
    w->setObjectName(name);
    w->setGeometry(t.left() / 15, t.top() / 15, t.width() / 15, t.height() / 15);
  }
  void setHistoryControlFont(QWidget* w, const QFont& f) override { w->setFont(f); }
  int vehicleSlot() const override { return kSlot; }
  bool vehicleDayFirst() const override { return false; }
  void markVehicleChanged() override {}
  bool vehicleChanged() const override { return false; }
  int promptSaveVehicleChanges() override { return 7; }
  bool useKilometres() const override { return false; }
  bool dateCheckerOn() const override { return true; }
  QString odometerReading() const override { return QStringLiteral("900,300"); }
  void hideWorkPanels(bool) override {}
  void enableViewCommands() override {}
  void setViewCommandEnabled(WorkPanel, bool) override {}
  bool viewCommandEnabled(WorkPanel) const override { return true; }
  void showWorkPanel(WorkPanel) override {}
  bool vehicleCommandsEnabled() const override { return true; }
  void popUpOptionsMenu(QPoint) override {}
  void setStatusText(const QString&) override {}
  QString screenCaption() const override { return QStringLiteral("Vehicle Tracker"); }
  QColor normalTextBoxColour() const override { return Qt::white; }
  void reportSaveFailure() override {}

  QWidget window;
  ui::Panel3D* panel = nullptr;
};

void BM_HistoryPanelOpenBesideBareTable(benchmark::State& state) {
  FullVehicle v(kSlot);
  BenchHost host;
  HistoryPanel history(&host, host.panel);
  bench::BareSide bare;
  bare.files = {FullVehicle::path(historyFileName(HistoryKind::Maintenance, kSlot)),
                FullVehicle::path(historyFileName(HistoryKind::Repair, kSlot))};
  bench::compareWithBareTable(
      state,
      [&history] {
        history.ReadServiceHistory();
        history.ShowHistoryPanel();
        return history.Grid1;
      },
      bare);
  if (history.Grid1->rows() != kHistoryCapacity - 1 + 500 + 1) state.SkipWithError("not every entry listed");
}
BENCHMARK(BM_HistoryPanelOpenBesideBareTable)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_FuelLogOpenBesideBareTable(benchmark::State& state) {
  FullVehicle v(kSlot);
  BenchHost host;
  FuelTracker fuel(&host, host.panel);
  bench::BareSide bare;
  bare.files = {FullVehicle::path(fuelLogFileName(kSlot))};
  bench::compareWithBareTable(
      state,
      [&fuel] {
        fuel.ReadFuelLog();
        return fuel.Grid3;
      },
      bare);
  if (fuel.Grid3->cellText(kFuelRows, 7).trimmed() != QStringLiteral("$35.20"))
    state.SkipWithError("not every fill-up listed");
}
BENCHMARK(BM_FuelLogOpenBesideBareTable)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
