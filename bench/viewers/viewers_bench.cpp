// The record viewers at the largest file set the program allows: 19,999 live records of
// each kind, every field filled, names in scrambled order, the screen shown offscreen. Each
// step beside the plain cost of reading the same files whole and of filling a grid once.
// Argument 0: contacts, 1: employees.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include <QCheckBox>
#include <fstream>
#include <string>
#include "files/nameindexentry.h"
#include "frame/programstate.h"
#include "panels/printpreviewpanel.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "viewers/recordviewergrid.h"

#include "support/baretable.h"
#include "support/heapgrowth.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

RecordKind kindOf(const benchmark::State& s) { return s.range(0) == 0 ? RecordKind::Contact : RecordKind::Employee; }

// Writes the index and the data file of one record kind side by side. Both start with one zeroed
// record, so record n begins at (n - 1) times the record length in either file, and n from 2 to
// 20000 gives 19,999 live records.
struct FileSetFolder {
  QTemporaryDir dir;
  explicit FileSetFolder(RecordKind kind) {
    const RecordLayout& l = RecordLayout::of(kind);
    const RecordFileSet set(kind, dir.path());
    QByteArray index(kIndexRecordLength, '\0'), data(l.recordLength, '\0');
    QStringList boxes(l.boxCount);
    for (int n = 2; n <= 20000; ++n) {
      // 7919 and 20011 share no factor and n stays below 20011, so no two records get the same
      // number. Record 2 gives 15838 and becomes "jones Name 15838"; record 4 gives 31676 - 20011
      // = 11665 and becomes "Smith Name 11665". Neighbouring records thus lie far apart by name,
      // in mixed case.
      const int scrambled = int((qint64(n) * 7919) % 20011);
      for (int b = 0; b < l.boxCount; ++b) boxes[b] = QStringLiteral("Item %1 %2").arg(b).arg(n);
      // The first two boxes are replaced after the filling loop, as they hold the names that the
      // index text is made from.
      boxes[0] = QStringLiteral("%1 Name %2").arg(scrambled % 2 ? "Smith" : "jones").arg(scrambled);
      boxes[1] = QStringLiteral("First");
      QByteArray rec(l.recordLength, '\0');
      l.screenToRecord(boxes, rec);
      data += rec;
      const QString text = NameIndexEntry::composeNew(l.displayName(boxes, false), n);
      QByteArray ir(kIndexRecordLength, '\0');
      // An index record holds the text length in byte 0, a zero in byte 1 and the text from byte 2
      // on. Latin-1 gives one byte per character, so the replacement keeps the record at its fixed
      // length as long as the text fits behind those two bytes.
      ir[0] = char(text.size());
      ir.replace(2, text.size(), text.toLatin1());
      index += ir;
    }
    write(set.indexPath(), index);
    write(set.dataPath(), data);
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
};

// Each kind's files are written once, on first use, and kept for the later benchmarks. The
// benchmarks reach this through prepare, before their loops, so the writing is not timed.
FileSetFolder& folderOf(RecordKind kind) {
  static std::unique_ptr<FileSetFolder> folders[2];
  auto& f = folders[kind == RecordKind::Contact ? 0 : 1];
  if (!f) f = std::make_unique<FileSetFolder>(kind);
  return *f;
}

// Has to run before a viewer is opened or ProgramFolder::path() is used, since the folder and the
// display mode are global and another benchmark may have set them for the other kind.
void prepare(RecordKind kind) {
  static ScriptedDialogs d;
  Dialogs::install(&d);
  ProgramFolder::setPath(folderOf(kind).dir.path());
  programState().DisplayMode = DisplaySize::Smaller;
}

// The casts give both branches the common base type that the conditional needs. Events are
// processed before returning, so a caller that times this call also times the showing. The pointer
// is good until Screen::destroyAll().
RecordViewerGrid* openViewer(RecordKind kind) {
  RecordViewerGrid* s = kind == RecordKind::Contact ? static_cast<RecordViewerGrid*>(ContactViewerScreen::instance())
                                                    : static_cast<RecordViewerGrid*>(EmployeeViewerScreen::instance());
  s->show();
  QApplication::processEvents();
  return s;
}

void BM_ReadFilesPlain(benchmark::State& state) {
  prepare(kindOf(state));
  const RecordFileSet set(kindOf(state), ProgramFolder::path());
  for (auto _ : state) {
    QFile a(set.indexPath()), b(set.dataPath());
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(a.readAll().size() + b.readAll().size());
  }
}

void BM_FillGridOnce(benchmark::State& state) {
  GridControl g;
  g.setCols(4);
  for (auto _ : state) {
    g.clear();
    // Row 0 is left unfilled, so 20000 rows hold 19,999 filled ones, the same number as the viewer
    // lists. The benchmark's argument is not used here.
    g.setRows(20000);
    for (int r = 1; r < 20000; ++r) {
      g.setCellText(r, 0, QStringLiteral("jones Name 1234, First"));
      g.setCellText(r, 1, QStringLiteral("Item 2 12345"));
    }
  }
}

void BM_LoadWithFirstView(benchmark::State& state) {
  prepare(kindOf(state));
  for (auto _ : state) {
    RecordViewerGrid* s = openViewer(kindOf(state));
    benchmark::DoNotOptimize(s->RowCount);
    state.PauseTiming();
    // Checked while the timing is paused, so that a short listing is reported as an error and not
    // as a fast load.
    if (s->RowCount != 19999) state.SkipWithError("not every record listed");
    Screen::destroyAll();
    state.ResumeTiming();
  }
}

void BM_OpenBesideBareTable(benchmark::State& state) {
  prepare(kindOf(state));
  // The screen is made, loaded and shown by its opening, so the bare view is made and
  // shown in its span too, after reading the index and the record file.
  const RecordFileSet set(kindOf(state), ProgramFolder::path());
  bench::BareSide bare;
  bare.files = {set.indexPath(), set.dataPath()};
  bare.shown = true;
  bare.viewMadeInSpan = true;
  // The first function opens the viewer and hands over its grid; the last one destroys the screen,
  // so that a later opening has to make it anew.
  bench::compareWithBareTable(
      state, [&state] { return openViewer(kindOf(state))->VSGd1; }, bare, [] { Screen::destroyAll(); });
  Screen::destroyAll();
}

// Opens the viewer once, untimed, and then repeats one view change or one search. The option is
// ignored when search is true.
void viewOf(benchmark::State& state, int option, bool search) {
  prepare(kindOf(state));
  RecordViewerGrid* s = openViewer(kindOf(state));
  // Every generated name contains "Name", so the search must list all 19,999 records and the check
  // after the loop holds for it as well.
  if (search) s->Text1->setText(QStringLiteral("Name"));
  for (auto _ : state) {
    if (search) {
      // Set again before each search, because the text in Text1 stays the same from pass to pass.
      s->SearchRerunNeeded = 1;
      s->SearchNames();
    } else {
      s->reselectOption(option);
    }
  }
  if (s->RowCount != 19999) state.SkipWithError("not every record listed");
  Screen::destroyAll();
}

void BM_AddressView(benchmark::State& state) { viewOf(state, 0, false); }
void BM_OrdinaryView(benchmark::State& state) { viewOf(state, 1, false); }
void BM_Search(benchmark::State& state) { viewOf(state, 0, true); }

void BM_CopyAddressView(benchmark::State& state) {
  prepare(kindOf(state));
  RecordViewerGrid* s = openViewer(kindOf(state));
  s->reselectOption(0);
  for (auto _ : state) s->CopyGridToClipboard();
  Screen::destroyAll();
}

// The peak memory of the process so far (kB).
double peakKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  // The line reads like "VmHWM:   51200 kB". Dropping the first six characters leaves the number,
  // where std::stod skips the leading blanks and stops before the unit. Without such a file or
  // line the result is 0.
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

// The list report of the address view in one column with telephone lines.
void BM_ListReportAddress(benchmark::State& state) {
  prepare(kindOf(state));
  RecordViewerGrid* s = openViewer(kindOf(state));
  // The view and the print options are set once before the loop, so only the laying out is timed.
  s->reselectOption(0);
  s->PrintOptionsClick();
  s->SSOption83(0)->click();
  s->SSCheck82->click();
  for (auto _ : state) s->LayListReport();
  state.counters["pages"] = s->SSPanel80->layout().pageCount();
  Screen::destroyAll();
}

// The complete report of every item.
void BM_CompleteReport(benchmark::State& state) {
  prepare(kindOf(state));
  RecordViewerGrid* s = openViewer(kindOf(state));
  s->ShowCompleteReport();
  for (auto _ : state) s->LayOutCompleteReport();
  state.counters["pages"] = s->SSPanel80->layout().pageCount();
  // This is the peak of the whole process, so it includes benchmarks that ran earlier in the same
  // run; run this one alone to get its own figure.
  state.counters["peak MB"] = peakKb() / 1024;
  Screen::destroyAll();
}

BENCHMARK(BM_ReadFilesPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillGridOnce)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithFirstView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Manual time makes the library use the spans reported by the comparison, not the length of the
// whole loop, which also holds the bare table's side.
BENCHMARK(BM_OpenBesideBareTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AddressView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdinaryView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Search)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAddressView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListReportAddress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The heap left behind by 100 visits of the viewer over the full file set, after one warm-up.
void BM_HeapAfterVisits(benchmark::State& state) {
  prepare(kindOf(state));
  bench::heapGrowthOverVisits(state, [&state] { return openViewer(kindOf(state)); });
}
// One iteration is enough, as the visits are repeated inside it.
BENCHMARK(BM_HeapAfterVisits)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
