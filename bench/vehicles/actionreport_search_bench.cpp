// The all-vehicles report as "Update Display" runs it on the tracker shown offscreen: 250
// vehicles with full schedules, a fifth of them with actions due, each file read, the due
// rule applied, and the listed vehicles laid out. The closing one-second pause is skipped
// by a clock that only moves its time on.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "frame/screen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"
#include "vehiclehistory/vehicleprintpanel.h"
#include "vehicles/schedulerules.h"
#include "vehicles/vehicletrackerscreen.h"

namespace {

using namespace qm;
using namespace qm::vehicles;

constexpr int kVehicles = 250;

struct Fleet {
  QTemporaryDir dir;
  Fleet() {
    ProgramFolder::setPath(dir.path());
    QByteArray list;
    for (int n = 1; n <= kVehicles; ++n) {
      list += VehicleListFile::recordBytes(VehicleListFile::buildEntry(QStringLiteral("Vehicle %1").arg(n), n));
      VehicleInfo v;
      for (int i = 1; i <= kFieldCount; ++i) v.fields[size_t(i)] = QStringLiteral("Field %1").arg(i);
      v.fields[4] = QStringLiteral("95,000");
      const bool due = n % 5 == 0;
      for (int r = 0; r < kScheduleRows; ++r) {
        v.actions[size_t(r)] = r < 7 ? presetActionNames()[size_t(r)] : QStringLiteral("Custom action %1").arg(r);
        // Due vehicles have every tenth action overdue by distance; the others are far off.
        const int last = due && r % 10 == 3 ? 80000 : 94000;
        v.schedule[size_t(r)] = {QStringLiteral("6,000"), QStringLiteral("48"), QString::number(last),
                                 QStringLiteral("1/%1/2026").arg(r % 28 + 1), QStringLiteral("$25.00")};
      }
      VehicleInfoFile::save(n, v);
    }
    saveWholeFile(dir.path() + QStringLiteral("/CarMnt1.Fil"), list);
  }
};

void BM_ActionReportSearchOver250Vehicles(benchmark::State& state) {
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  FixedClock clock(QDateTime(QDate(2026, 3, 15), QTime(10, 30)));
  Clock::install(&clock);
  Fleet fleet;
  VehicleTrackerScreen* a = VehicleTrackerScreen::instance();
  a->showModeless();
  QApplication::processEvents();
  a->PrintPanel->ShowActionReport();
  for (auto _ : state) a->PrintPanel->UpdateActionReport();
  state.counters["listed"] = a->PrintPanel->ReportVehicleCount;
  Screen::destroyAll();
  Clock::install(nullptr);
  Dialogs::install(nullptr);
}
BENCHMARK(BM_ActionReportSearchOver250Vehicles)->Unit(benchmark::kMillisecond);

}  // namespace
