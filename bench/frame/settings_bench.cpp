// Every record of the settings map read and written, each access opening and closing its
// file as the store does, against plainly reading the same files' bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "frame/settingsstore.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

// Gathers the settings that both benchmarks walk: 32 named records, ten for the five fonts, then
// the panel colour targets. Each benchmark calls it before its timed loop, so building the list is
// not measured.
std::vector<SettingRecord> allRecords() {
  using namespace settings;
  std::vector<SettingRecord> r = {
      BudgetPanelColour,      BudgetGridBackColour,   BudgetGridTextColour,      ModemPortNumber,
      DateCheckerSwitch,      VehiclePanelColour,     WorkAreaGridBackground,    TopToolbarState,
      PlannerPanelColour,     PicturePagePanelColour, PicturePageGridBackColour, PicturePageGridTextColour,
      WorkAreaGridTextColour, GuideLinesOption,       BudgetGuideLinesOption,    VehicleGuideLinesOption,
      ViewerGuideLinesOption, PhotoPanelColour,       PhotoTextColour,           StartScreenSmallerDisplay,
      StartScreenHeight,      StartScreenWidth,       DistanceUnitKilometres,    CalendarSortTimeOption,
      PlannerSortTimeOption,  CalendarPanelColour,    ProgramBackgroundColour,   SideToolbarState,
      CalendarMonthsShown,    CalendarWeekNumbers,    CalendarFirstDayOfWeek,    CalendarShowToday};
  for (const auto& f : {VehicleReportFont, BudgetLeaveFont, PlannerMonthFont, PlannerDayFont, EmployeeViewerFont}) {
    r.push_back(f.name);
    r.push_back(f.size);
  }
  // The loop is bounded by count, not by the size of records. A target gives bare record numbers
  // with no kind, so Text is filled in here.
  for (const auto& t : PanelColourTargetList)
    for (int i = 0; i < t.count; ++i) r.push_back({t.file, t.records[size_t(i)], ItemKind::Text});
  return r;
}

// The value's type follows the record's kind: a 16-bit integer for Integer and a single-precision
// float for Value, not int and double.
QVariant sample(ItemKind kind) {
  switch (kind) {
    case ItemKind::Text: return QStringLiteral("16711680");
    case ItemKind::Integer: return QVariant::fromValue<qint16>(2);
    case ItemKind::Value: return QVariant::fromValue(11200.0f);
  }
  return {};
}

void BM_WriteAndReadWholeMap(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  const auto records = allRecords();
  for (auto _ : state) {
    // Every save comes before the first load, so each load finds a record written in the same
    // pass.
    for (const auto& r : records) SettingsStore::save(r, sample(r.kind));
    for (const auto& r : records) benchmark::DoNotOptimize(SettingsStore::load(r));
  }
  // A plain count, not a rate: one iteration makes twice this many accesses, a save and a load for
  // each record.
  state.counters["records"] = double(records.size());
}
BENCHMARK(BM_WriteAndReadWholeMap)->Unit(benchmark::kMillisecond);

// The floor: opening, reading and closing the same files once per record.
void BM_PlainReadOfTheSameFiles(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  const auto records = allRecords();
  // Saved once outside the timing, so the reads below have files to open.
  for (const auto& r : records) SettingsStore::save(r, sample(r.kind));
  for (auto _ : state) {
    for (const auto& r : records) {
      // Made anew for each record, so its destructor closes the file before the next one is
      // opened, even when both records share a file.
      QFile f(QDir(dir.path()).filePath(QString::fromLatin1(r.file.name)));
      f.open(QIODevice::ReadOnly);
      // Record numbers start at 1: record 3 in a file of 10-byte records begins at (3 - 1) * 10 =
      // byte 20.
      f.seek(qint64(r.record - 1) * r.file.recordLength);
      benchmark::DoNotOptimize(f.read(r.file.recordLength));
    }
  }
}
BENCHMARK(BM_PlainReadOfTheSameFiles)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
