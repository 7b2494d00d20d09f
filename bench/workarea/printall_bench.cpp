// The work area's printouts at their largest: the print-all of 47 saved documents of about
// six pages each (with and without page breaks) until its first page shows, and until every
// page is placed; its re-lay after a new printer font; and the document print options
// opened on a 1 MB document until the editor printout's first page shows. Against the plain
// cost of reading the 47 files' bytes. The memory counter is the growth of the resident set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/documentfiles.h"
#include "documents/documentpanel.h"
#include "frame/programstate.h"
#include "frame/screen.h"
#include "panels/printpreviewpanel.h"
#include "platform/files.h"
#include "platform/programfolder.h"
#include "platform/richtext/richtextbox.h"
#include "workarea/workareaprint.h"
#include "workarea/workareascreen.h"

namespace {

using namespace qm;

double residentMegabytes() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

QString paragraphText(int lines) {
  QStringList out;
  for (int i = 0; i < lines; ++i)
    out << QStringLiteral("Line %1 of the policy: every employee follows the rules set out in this section.").arg(i);
  return out.join(QLatin1Char('\n'));
}

// A program folder holding the 47 documents, and the work area open on the print options
// of a policy.
class PrintFolder {
 public:
  PrintFolder() {
    ProgramFolder::setPath(dir_.path());
    programState() = ProgramState{};
    programState().DisplayMode = DisplaySize::Smaller;
    RichTextBox box;
    box.setText(paragraphText(6 * 48));  // about six pages each
    for (int n = 0; n <= LastCatalogueNumber; ++n)
      (void)box.saveFile(QDir(dir_.path()).filePath(QStringLiteral("EmployPolicy%1.Fl2").arg(n)));
    w_ = WorkAreaScreen::instance();
    w_->show();
    QApplication::processEvents();
    w_->SwitchSection(4);
    w_->Printing->ShowDocumentPrintOptions();
  }
  ~PrintFolder() { Screen::destroyAll(); }
  WorkAreaScreen* workArea() const { return w_; }
  QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

 private:
  QTemporaryDir dir_;
  WorkAreaScreen* w_ = nullptr;
};

void BM_ReadTheFortySevenFiles(benchmark::State& state) {
  PrintFolder folder;
  for (auto _ : state) {
    qint64 bytes = 0;
    for (int n = 0; n <= LastCatalogueNumber; ++n)
      bytes += readWholeFile(folder.path(QStringLiteral("EmployPolicy%1.Fl2").arg(n))).value_or(QByteArray()).size();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ReadTheFortySevenFiles)->Unit(benchmark::kMillisecond);

// Argument: 0 plain, 1 with page breaks. Timed until the command returns with page 1 shown.
void BM_PrintAllFirstPage(benchmark::State& state) {
  PrintFolder folder;
  WorkAreaScreen* w = folder.workArea();
  const double before = residentMegabytes();
  for (auto _ : state) w->Printing->PrintAllCommand(state.range(0) == 1);
  state.counters["pages"] = w->SSPanel80->layout().pageCount();
  state.counters["MB_added"] = residentMegabytes() - before;
}
BENCHMARK(BM_PrintAllFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same, until every page of the document is placed.
void BM_PrintAllEveryPage(benchmark::State& state) {
  PrintFolder folder;
  WorkAreaScreen* w = folder.workArea();
  int pages = 0;
  for (auto _ : state) {
    w->Printing->PrintAllCommand(state.range(0) == 1);
    pages = w->SSPanel80->layout().pageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_PrintAllEveryPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RelayOfThePrintAllAfterAFont(benchmark::State& state) {
  PrintFolder folder;
  WorkAreaScreen* w = folder.workArea();
  w->Printing->PrintAllCommand(false);
  const double before = residentMegabytes();
  for (auto _ : state) w->Printing->RelayPreview(PrintPreviewPanel::Relay::Font);
  state.counters["MB_added"] = residentMegabytes() - before;
}
BENCHMARK(BM_RelayOfThePrintAllAfterAFont)->Unit(benchmark::kMillisecond);

void BM_DocumentPrintOptionsOnAMegabyte(benchmark::State& state) {
  PrintFolder folder;
  WorkAreaScreen* w = folder.workArea();
  w->SSPanel80->ExitPrintOptions();
  DocumentPanel* docs = w->findChild<DocumentPanel*>();
  docs->Rtext3()->setText(paragraphText(12500));  // about 1 MB of text
  for (auto _ : state) {
    w->Printing->ShowDocumentPrintOptions();
    state.PauseTiming();
    w->SSPanel80->ExitPrintOptions();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DocumentPrintOptionsOnAMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
