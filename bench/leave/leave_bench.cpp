// A full staff year on the sick-leave tracker (9,001 named rows with twelve months and Auth):
// opened from its two files, its Used and Bal worked out, saved, tidied after an ascending
// sort, exported and copied as text, each beside plainly reading or writing the same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <type_traits>

#include "leave/leaveprintout.h"
#include "leave/leavetracker.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "support/baretable.h"
#include "support/heapgrowth.h"

namespace {

using namespace qm;

// Fills every row the tracker can hold with repeatable values. Months run from 1.50 to 9.50: row
// index 4, month 5 gives 1 + 20 % 9 = 3, so "3.50". Index 14 runs from 40.00 to 69.00: row index
// 65 gives 40 + 5, so "45.00". Index 13 keeps what blank() put there.
LeaveYearData fullYear() {
  LeaveYearData d = LeaveYearData::blank(kLeaveMaxRowCount);
  for (size_t r = 0; r < d.rows.size(); ++r) {
    LeaveRow& row = d.rows[r];
    row[0] = QStringLiteral("Employee %1").arg(r + 1);
    for (int c = 1; c <= 12; ++c) row[size_t(c)] = QStringLiteral("%1.50").arg(1 + (r * c) % 9);
    row[14] = QStringLiteral("%1.00").arg(40 + r % 30);
  }
  return d;
}

// A temporary program folder holding one saved sick-leave year, named for today's date. The path
// has to be set before the save, because the files are looked up through ProgramFolder.
struct Folder {
  QTemporaryDir dir;
  QString year = leave::todaysLeaveYear(today());
  LeaveYearFiles files{QStringLiteral(".Sl1"), QStringLiteral(".Sl2")};
  Folder() {
    ProgramFolder::setPath(dir.path());
    (void)files.save(year, fullYear());
  }
};
// Built on first use and kept until the process ends, so the benchmarks share one set of files and
// the temporary folder outlives the screens that main destroys.
Folder& folder() {
  static Folder f;
  return f;
}

// Calls folder() first for its side effect: the program path and the year files must be in place
// before the screen opens anything. A year that is already open is not reloaded, so a benchmark
// starts from whatever the previous one left on the screen.
SickLeaveScreen* tracker() {
  folder();
  SickLeaveScreen* t = SickLeaveScreen::instance();
  if (t->OpenYear.isEmpty()) t->OpenYearFile(0);
  return t;
}

// The paths are worked out before the loop, which leaves only the two reads in the timing.
void BM_PlainReadOfBothFiles(benchmark::State& state) {
  const QString a = ProgramFolder::filePath(folder().files.yearFileName(folder().year));
  const QString b = ProgramFolder::filePath(folder().files.countFileName(folder().year));
  for (auto _ : state) {
    benchmark::DoNotOptimize(readWholeFile(a));
    benchmark::DoNotOptimize(readWholeFile(b));
  }
}
BENCHMARK(BM_PlainReadOfBothFiles)->Unit(benchmark::kMillisecond);

// Takes the same two files through load, so its time less that of the plain read is roughly the
// cost of decoding.
void BM_ReadAndDecodeBothFiles(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(folder().files.load(folder().year));
}
BENCHMARK(BM_ReadAndDecodeBothFiles)->Unit(benchmark::kMillisecond);

void BM_PlainWriteOfBothFiles(benchmark::State& state) {
  const QString a = ProgramFolder::filePath(folder().files.yearFileName(folder().year));
  const QString b = ProgramFolder::filePath(folder().files.countFileName(folder().year));
  // Both results are dereferenced, so the files must exist by now; the folder() calls above have
  // saved them. The loop writes the same bytes back, which leaves the year unchanged for later
  // benchmarks.
  const QByteArray year = *readWholeFile(a), count = *readWholeFile(b);
  for (auto _ : state) {
    benchmark::DoNotOptimize(saveWholeFile(a, year));
    benchmark::DoNotOptimize(saveWholeFile(b, count));
  }
}
BENCHMARK(BM_PlainWriteOfBothFiles)->Unit(benchmark::kMillisecond);

void BM_OpenFullYearOnTheScreen(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  for (auto _ : state) t->OpenYearFile(0);
}
BENCHMARK(BM_OpenFullYearOnTheScreen)->Unit(benchmark::kMillisecond);

// Both trackers beside a bare Qt table of the same cells.
template <class T>
void BM_OpenBesideBareTable(benchmark::State& state) {
  folder();
  // The screen type picks the pair of file extensions. The shared folder starts with sick-leave
  // files only, so the full year is saved again under the chosen kind before its screen opens it.
  const LeaveKind& kind =
      std::is_same_v<T, SickLeaveScreen> ? LeaveTracker::sickLeaveKind() : LeaveTracker::vacationKind();
  (void)LeaveYearFiles(kind.yearExtension, kind.countExtension).save(folder().year, fullYear());
  T* t = T::instance();
  const LeaveYearFiles files(kind.yearExtension, kind.countExtension);
  bench::BareSide bare;
  bare.files = {ProgramFolder::filePath(files.yearFileName(folder().year)),
                ProgramFolder::filePath(files.countFileName(folder().year))};
  // The callback opens the year and hands back the grid it filled, while bare names the same two
  // files for the other side of the comparison.
  bench::compareWithBareTable(
      state,
      [t] {
        t->OpenYearFile(0);
        return t->VSGd1;
      },
      bare);
}
// With manual time the library counts what is reported through the state instead of timing the
// whole loop body, which here covers both sides of the comparison.
BENCHMARK(BM_OpenBesideBareTable<SickLeaveScreen>)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OpenBesideBareTable<VacationScreen>)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RecalculateUsedAndBalance(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  for (auto _ : state) t->RecalculateUsedAndBalance();
}
BENCHMARK(BM_RecalculateUsedAndBalance)->Unit(benchmark::kMillisecond);

void BM_SaveFullYearFromTheScreen(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  for (auto _ : state) benchmark::DoNotOptimize(t->SaveYearFile());
}
BENCHMARK(BM_SaveFullYearFromTheScreen)->Unit(benchmark::kMillisecond);

// Times the tidying alone. Each pass reopens the year first, because the blanked names and the
// sort from the pass before would otherwise carry over.
void BM_TidyAfterAscendingSortWith4000Unnamed(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  for (auto _ : state) {
    state.PauseTiming();
    t->OpenYearFile(0);
    // Blanks the name in rows 1, 3, 5 and so on to 7999, which makes 4,000 unnamed rows spread
    // among named ones.
    for (int r = 1; r <= 8000; r += 2) t->VSGd1->setCellText(r, 1, QString());
    t->VSGd1->setCurrentCell(1, 15);
    t->VSGd1->sort(15, GridSortOrder::Ascending);
    state.ResumeTiming();
    t->TidyAfterSort(15, GridSortOrder::Ascending);
  }
}
// The number of passes is fixed because the untimed reload and sort are repeated in each one, and
// the library would otherwise choose the count from the timed part alone.
BENCHMARK(BM_TidyAfterAscendingSortWith4000Unnamed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportText(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  for (auto _ : state) benchmark::DoNotOptimize(t->VSGd1->tabDelimitedText(true));
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMillisecond);

void BM_ClipboardText(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  // Taken once from the screen's font, outside the timing. The lambda below borrows it by
  // reference to measure strings while the text is built.
  const QFontMetrics metrics(t->font());
  for (auto _ : state)
    benchmark::DoNotOptimize(leave::LeaveClipboardText(
        t->OpenYear, t->yearData().rows, [&metrics](const QString& s) { return metrics.horizontalAdvance(s); }));
}
BENCHMARK(BM_ClipboardText)->Unit(benchmark::kMillisecond);

void BM_PrintoutLaidOutAndFirstPageDrawn(benchmark::State& state) {
  SickLeaveScreen* t = tracker();
  // A copy that must outlive the loop, since each print source holds a pointer to it.
  const std::vector<LeaveRow> rows = t->yearData().rows;
  FontChoice f;
  f.name = QStringLiteral("Times New Roman");
  f.size = 14;
  int pages = 0;
  for (auto _ : state) {
    // A new layout for each pass, so its construction is timed too. The whole year is laid out,
    // but only page 0 is painted.
    PrintLayout l;
    LeavePrintSource s{QStringLiteral(" Employee Sick Leave Tracker For ") + t->OpenYear, today(), &rows};
    BuildLeaveTrackerPrintout(l, f, 0, s);
    const auto doc = l.document();
    pages = doc->pageCount();
    benchmark::DoNotOptimize(renderPageImage(*doc, 0, 96));
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintoutLaidOutAndFirstPageDrawn)->Unit(benchmark::kMillisecond);

// The heap left behind by 100 visits of the tracker with a full year open, after one warm-up.
void BM_HeapAfterVisits(benchmark::State& state) {
  // Run as a single iteration, because the helper makes its repeated visits itself by calling this
  // lambda.
  bench::heapGrowthOverVisits(state, [] { return tracker(); });
}
BENCHMARK(BM_HeapAfterVisits)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which chooses its platform plugin while being constructed;
  // offscreen lets the screens run with no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The screens are widgets, so they have to go while the application object is still alive. The
  // dialogs pointer refers to a local and is cleared after them, before that local goes out of
  // scope.
  Screen::destroyAll();
  Dialogs::install(nullptr);
  return 0;
}
