// The record screens' pictures with a 6000 by 4000 pixel JPEG of about 8 MB: the record
// picture shown (read, shrunk, placed), the chooser's preview and the enlarged view, each
// beside the plain decode of the same file at full and at a small size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QCheckBox>
#include "frame/programstate.h"
#include "panels/printpreviewpanel.h"
#include "platform/browser/drivefolderbrowser.h"
#include "platform/dialogs.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "records/recordentryscreen.h"

namespace {

using namespace qm;

struct BigPicture {
  QTemporaryDir dir;
  QString path;
  BigPicture() {
    QImage image(6000, 4000, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    // Smooth bands with noise: a photograph's size at quality 90.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int n = int(rng.bounded(20));
        line[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40 + n) & 255);
      }
    }
    path = dir.filePath(QStringLiteral("big.jpg"));
    image.save(path, "JPG", 90);
  }
};

BigPicture& big() {
  static BigPicture p;
  return p;
}

ScriptedDialogs& quietDialogs() {
  static ScriptedDialogs d;
  Dialogs::install(&d);
  return d;
}

RecordEntryScreen* screen() {
  quietDialogs();
  ProgramFolder::setPath(big().dir.path());
  programState() = ProgramState{};
  programState().DisplayMode = DisplaySize::Smaller;
  RecordEntryScreen* s = ContactEntryScreen::instance();
  s->showModeless();
  QApplication::processEvents();
  return s;
}

void done() {
  Screen::destroyAll();
  QApplication::processEvents();
}

void BM_PictureDecodePlainFull(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader r(big().path);
    benchmark::DoNotOptimize(r.read());
  }
  state.counters["file MB"] = double(QFileInfo(big().path).size()) / 1e6;
}

void BM_PictureDecodePlainSmall(benchmark::State& state) {
  for (auto _ : state) {
    QImageReader r(big().path);
    r.setScaledSize(QSize(93, 62));
    benchmark::DoNotOptimize(r.read());
  }
}

void BM_RecordPictureShown(benchmark::State& state) {
  RecordEntryScreen* s = screen();
  s->CurrentPicturePath = big().path;
  for (auto _ : state) s->LoadRecordPicture();
  if (s->Image8->picture().isNull()) state.SkipWithError("no picture");
  done();
}

void BM_ChooserPreview(benchmark::State& state) {
  RecordEntryScreen* s = screen();
  PictureChooserPanel* c = s->chooser;
  c->browser()->folderList()->setPath(big().dir.path());
  FileList* files = c->browser()->fileList();
  for (auto _ : state) {
    files->clickEntry(0);
    QApplication::processEvents();
  }
  if (c->Image4->picture().isNull()) state.SkipWithError("no preview");
  done();
}

void BM_EnlargedView(benchmark::State& state) {
  RecordEntryScreen* s = screen();
  for (auto _ : state) {
    s->showEnlargedPicture(big().path);
    QApplication::processEvents();
    s->CloseEnlargedPicture();
  }
  if (s->Image6->picture().isNull()) state.SkipWithError("no picture");
  done();
}

// The information sheet of a record with every box filled and "Picture (Large)" ticked:
// the picture decoded for its box, the sheet laid out and its first page drawn.
void BM_InformationSheetLarge(benchmark::State& state) {
  RecordEntryScreen* s = screen();
  for (int b = 0; b < s->boxCount(); ++b) s->setBoxText(b, QStringLiteral("Text of box %1 as long as a field").arg(b));
  s->CurrentPicturePath = big().path;
  s->ShowPrintOptions();
  s->SSCheck1->setChecked(true);
  for (auto _ : state) {
    s->BuildInformationSheet();
    benchmark::DoNotOptimize(renderPageImage(*s->SSPanel80->layout().document(), 0, 96));
  }
  if (s->SSPanel80->layout().document()->pageCount() < 1) state.SkipWithError("no sheet");
  done();
}

// The worksheet laid out and its first page drawn.
void BM_DataWorksheet(benchmark::State& state) {
  RecordEntryScreen* s = screen();
  s->ShowDataWorksheet();
  for (auto _ : state) {
    s->BuildDataWorksheet();
    benchmark::DoNotOptimize(renderPageImage(*s->SSPanel80->layout().document(), 0, 96));
  }
  done();
}

BENCHMARK(BM_PictureDecodePlainFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureDecodePlainSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPictureShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooserPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnlargedView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InformationSheetLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace
