// The vehicle tracker at the largest list the program allows (32,767 slots, every other one
// free) and at 250 listed vehicles, the screen shown offscreen, each measured step beside
// the plain cost of reading the same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "frame/programstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"
#include "vehicles/schedulerules.h"
#include "vehicles/vehicletrackerscreen.h"

namespace {

using namespace qm;
using namespace qm::vehicles;

// The object is static so that the installed pointer stays valid after the calling benchmark
// returns.
ScriptedDialogs& quietDialogs() {
  static ScriptedDialogs d;
  Dialogs::install(&d);
  return d;
}

// Records are joined in slot order, so record n of the file belongs to slot n. The names count
// down as the slots go up (slot 1 is Vehicle 39999, slot 250 is Vehicle 39750), so the file is not
// in name order. With everyOtherFree the even slots carry the free mark.
void writeList(const QString& dir, int count, bool everyOtherFree) {
  QByteArray bytes;
  bytes.reserve(qsizetype(count) * kListRecordLength);
  for (int n = 1; n <= count; ++n) {
    const bool free = everyOtherFree && n % 2 == 0;
    bytes += VehicleListFile::recordBytes(
        free ? VehicleListFile::freeMark()
             : VehicleListFile::buildEntry(QStringLiteral("Vehicle %1").arg(40000 - n), n));
  }
  saveWholeFile(dir + QStringLiteral("/CarMnt1.Fil"), bytes);
}

VehicleInfo fullVehicle(const QString& picture) {
  VehicleInfo v;
  for (int i = 1; i <= kFieldCount; ++i) v.fields[size_t(i)] = QStringLiteral("Field %1").arg(i);
  // Set after the loop, which would otherwise overwrite it. Against this reading every row below
  // is overdue by distance: row 0 was last done at 90,000 and falls due 3,000 later, at 93,000.
  v.fields[4] = QStringLiteral("95,000");
  for (int r = 0; r < kScheduleRows; ++r) {
    v.actions[size_t(r)] = r < 7 ? presetActionNames()[size_t(r)] : QStringLiteral("Custom action %1").arg(r);
    v.schedule[size_t(r)] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("%1").arg(90000 + r * 10),
                             QStringLiteral("1/%1/2026").arg(r % 28 + 1), QStringLiteral("$25.00")};
  }
  v.picturePath = picture;
  return v;
}

struct LargeList {
  QTemporaryDir dir;
  LargeList() { writeList(dir.path(), kMaxSlots, true); }
};
// Built on first use and then shared by the benchmarks of the large list, so one that changes the
// file has to put it back.
LargeList& largeList() {
  static LargeList l;
  return l;
}

struct SmallList {
  QTemporaryDir dir;
  QString picture;
  SmallList() {
    writeList(dir.path(), 250, false);
    picture = dir.path() + QStringLiteral("/big.jpg");
    // The picture takes 48,000,000 bytes once decoded (4000 x 3000 x 4), while its single colour
    // keeps the JPG small.
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.save(picture, "JPG", 90);
    // Must come before the save, which is given only a slot number and no folder. Slot 1 is the
    // one vehicle that gets an information file here.
    ProgramFolder::setPath(dir.path());
    VehicleInfoFile::save(1, fullVehicle(picture));
  }
};
SmallList& smallList() {
  static SmallList l;
  return l;
}

void BM_ReadListPlain(benchmark::State& state) {
  const QString path = largeList().dir.path() + QStringLiteral("/CarMnt1.Fil");
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(path));
}

void BM_ListVehicleFiles(benchmark::State& state) {
  quietDialogs();
  ProgramFolder::setPath(largeList().dir.path());
  VehicleTrackerScreen* a = VehicleTrackerScreen::instance();
  // The screen is made before the loop, so only emptying and refilling the combo box is timed.
  for (auto _ : state) {
    a->Combo1->clear();
    a->ListVehicleFiles();
  }
  state.counters["listed"] = a->Combo1->count();
  Screen::destroyAll();
}

void BM_RegisterVehicle(benchmark::State& state) {
  ProgramFolder::setPath(largeList().dir.path());
  const VehicleInfo v = fullVehicle(QString());
  for (auto _ : state) {
    const Registration r = registerVehicle(QStringLiteral("New van"), v);
    state.PauseTiming();
    // Frees the slot just taken, outside the timing, so that the next pass meets the same list and
    // the shared file does not fill up.
    VehicleListFile::writeRecord(r.slot, VehicleListFile::freeMark());
    state.ResumeTiming();
  }
}

void BM_OpenTrackerWith250Vehicles(benchmark::State& state) {
  quietDialogs();
  ProgramFolder::setPath(smallList().dir.path());
  for (auto _ : state) {
    VehicleTrackerScreen* a = VehicleTrackerScreen::instance();
    a->showModeless();
    // Handles the events that showing the screen has queued, so that their work counts in the
    // opening time.
    QApplication::processEvents();
    state.PauseTiming();
    Screen::destroyAll();
    state.ResumeTiming();
  }
}

// The plain cost beside choosing vehicle 1: its information file and its picture are read as
// bytes, and the picture is not decoded.
void BM_ReadVehiclePlain(benchmark::State& state) {
  ProgramFolder::setPath(smallList().dir.path());
  for (auto _ : state) {
    benchmark::DoNotOptimize(readWholeFile(ProgramFolder::filePath(QStringLiteral("ACar1.Fil"))));
    benchmark::DoNotOptimize(readWholeFile(smallList().picture));
  }
}

void BM_ChooseVehicleWithFullScheduleAndPicture(benchmark::State& state) {
  quietDialogs();
  ProgramFolder::setPath(smallList().dir.path());
  VehicleTrackerScreen* a = VehicleTrackerScreen::instance();
  a->showModeless();
  QApplication::processEvents();
  // The entry is looked up by its data, which must be built from the same name and slot as in
  // writeList: slot 1 gives 40000 - 1 = 39999.
  const int index = a->Combo1->findData(VehicleListFile::buildEntry(QStringLiteral("Vehicle 39999"), 1));
  for (auto _ : state) {
    a->LoadSelectedVehicle(index);
    QApplication::processEvents();
  }
  // A count of 1 shows that the picture was really on view after the last choice, so the time
  // includes it.
  state.counters["picture"] = a->Image2->isHidden() ? 0 : 1;
  Screen::destroyAll();
}

void BM_ComputeScheduleDue(benchmark::State& state) {
  Schedule rows{};
  const VehicleInfo v = fullVehicle(QString());
  for (int r = 0; r < kScheduleRows; ++r) {
    rows[size_t(r)].action = v.actions[size_t(r)];
    rows[size_t(r)].interval = v.schedule[size_t(r)].interval;
    rows[size_t(r)].months = v.schedule[size_t(r)].months;
    rows[size_t(r)].mileage = v.schedule[size_t(r)].mileage;
    rows[size_t(r)].date = v.schedule[size_t(r)].date;
  }
  for (auto _ : state) {
    // A fresh copy gives each pass the same input, whatever the rule writes into its rows. The
    // copying is part of the measured time.
    Schedule copy = rows;
    benchmark::DoNotOptimize(
        ComputeScheduleDue(copy, QStringLiteral("95,000"), QStringLiteral("Mar"), QDate(2026, 3, 15)));
  }
}

BENCHMARK(BM_ReadListPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListVehicleFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegisterVehicle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTrackerWith250Vehicles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVehiclePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseVehicleWithFullScheduleAndPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComputeScheduleDue)->Unit(benchmark::kMicrosecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
