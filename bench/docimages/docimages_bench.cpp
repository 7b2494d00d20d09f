// The document image screen at the largest store the program allows: 49,999 live records
// (record file 15 MB, index 3 MB), the screen shown offscreen. Each measured step beside the
// plain cost of reading the same bytes; the picture steps on a 6,000 by 4,000 JPEG.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "docimages/documentimagesscreen.h"
#include "docimages/photoprintlayout.h"
#include "docimages/photorecordstore.h"
#include "files/nameindexentry.h"
#include "frame/programstate.h"
#include "platform/dialogs.h"
#include "platform/print/pagemodel.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

// Records 2 to 50000 live (the last one free with lastFree; every entry deleted with deleted).
struct StoreFolder {
  QTemporaryDir dir;
  // Both files start with one zeroed record standing for number 1, so the loop's record n lands at
  // (n - 1) times the record length. Record 50000 thus begins at byte 49,999 * 300 = 14,999,700 of
  // the record file, the place the save benchmark clears again. A change to the starting block or
  // the loop's bounds shifts every later record.
  StoreFolder(bool lastFree, bool deleted) {
    QByteArray data(300, '\0'), index(60, '\0');
    data.reserve(qsizetype(50000) * 300);
    index.reserve(50000 * 60);
    for (int n = 2; n <= 50000; ++n) {
      PhotoRecord r;
      // The number in the title falls as n rises, and the first word alternates in both word and
      // letter case: record 2 is "permit Document 59998", record 3 "Lease Document 59997". Title
      // order therefore never matches the order in the file.
      r.Title = QStringLiteral("%1 Document %2").arg(n % 2 ? "Lease" : "permit").arg(60000 - n);
      r.DateText = QStringLiteral("May %1").arg(n % 28 + 1);
      r.PicturePath = QStringLiteral("/home/user/Scans/scan%1.jpg").arg(n);
      // With lastFree only the record file gets 300 zero bytes for number 50000; an index entry is
      // still appended for it, so both files keep their full length.
      const bool live = !(lastFree && n == 50000);
      data += live ? r.encode() : QByteArray(300, '\0');
      index += PhotoRecordStore::encodeEntry(deleted ? NameIndexEntry::deletedText()
                                                     : PhotoRecordStore::newEntryText(r.Title, n));
    }
    write("Photobk3.Fil", data);
    write("Photobk4.Fil", index);
  }
  void write(const char* name, const QByteArray& b) const {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly)) f.write(b);
  }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// Built on the first call and then shared until the process ends, so a benchmark using it must
// leave its files as they are. Those that need another state, or write, keep a store of their own.
StoreFolder& fullStore() {
  static std::unique_ptr<StoreFolder> f = std::make_unique<StoreFolder>(false, false);
  return *f;
}

// Written once, on the first call, into a folder that lasts until the process ends. The colours
// change from pixel to pixel (red rises by 7 with each x, modulo 256), so the JPEG holds real
// detail instead of flat areas that decode cheaply. Callers fetch the path before their timed
// loop, which keeps the making of the picture out of the figures.
QString bigPicture() {
  static QTemporaryDir dir;
  static QString p;
  if (p.isEmpty()) {
    QImage img(6000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) line[x] = qRgb((x * 7 + y) & 255, (x ^ y) & 255, (y * 3) & 255);
    }
    p = dir.filePath("big.jpg");
    img.save(p, "JPG", 92);
  }
  return p;
}

// The object is static because its address stays installed after the call returns; a local one
// would leave a dangling pointer behind.
ScriptedDialogs& quietDialogs() {
  static ScriptedDialogs d;
  Dialogs::install(&d);
  return d;
}

// Dialogs, folder and a fresh program state are set before the screen is asked for, so that it
// comes up against this store and not an earlier benchmark's settings. Running the pending events
// here keeps the first show and layout out of the timed loop. Pair each call with done().
DocumentImagesScreen* openScreen(const QString& folder) {
  quietDialogs();
  ProgramFolder::setPath(folder);
  programState() = ProgramState{};
  programState().DisplayMode = DisplaySize::Smaller;
  DocumentImagesScreen* s = DocumentImagesScreen::instance();
  s->showModeless();
  QApplication::processEvents();
  return s;
}

// Destroys the screen so that the next openScreen() does not inherit its list, record or picture.
void done() {
  Screen::destroyAll();
  QApplication::processEvents();
}

void BM_ReadIndexPlain(benchmark::State& state) {
  const QString p = fullStore().path("Photobk4.Fil");
  for (auto _ : state) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
}

void BM_SwitchToViewScreen(benchmark::State& state) {
  DocumentImagesScreen* s = openScreen(fullStore().dir.path());
  for (auto _ : state) {
    // The caption is put back before each toggle, so every pass starts from the same button text
    // instead of switching back and forth.
    s->Command4->setCaption(QStringLiteral("&View Screen"));
    s->ToggleEntryView();
    QApplication::processEvents();
  }
  // Records 2 to 50000 are 49,999 entries. The check comes after the loop, where it costs no
  // measured time.
  if (s->List1->count() != 49999) state.SkipWithError("list not full");
  done();
}

void BM_ReadRecordFilePlain(benchmark::State& state) {
  const QString p = fullStore().path("Photobk3.Fil");
  for (auto _ : state) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
}

// The store is separate because saving writes to it, and static because the library may call this
// function several times while it settles the number of iterations.
void BM_SaveNewWhenOnlyTheLastNumberIsFree(benchmark::State& state) {
  static StoreFolder f(true, false);
  const PhotoRecordStore store(f.dir.path());
  for (auto _ : state) {
    const PhotoSave s = store.saveNew(QStringLiteral("Newest"), QStringLiteral("May 2"), QStringLiteral("**"));
    if (s.number != 50000) state.SkipWithError("not record 50000");
    state.PauseTiming();
    // Frees number 50000 again with the clock stopped; otherwise the next pass would find it
    // taken. The file is closed before timing resumes, so this write is flushed outside the
    // measurement.
    QFile d(store.recordPath());
    d.open(QIODevice::ReadWrite);
    d.seek(qint64(49999) * 300);
    d.write(QByteArray(300, '\0'));
    d.close();
    state.ResumeTiming();
  }
}

// Only the index entries are marked deleted; the record file is still full. A scan that reports
// anything live has misread an entry, and its time would mean nothing.
void BM_UtilitiesScanAllDeleted(benchmark::State& state) {
  static StoreFolder f(false, true);
  const PhotoRecordStore store(f.dir.path());
  for (auto _ : state) {
    const PhotoScan scan = store.scanIndex();
    if (scan.live) state.SkipWithError("an entry listed");
  }
}

void BM_DecodeBigPicturePlain(benchmark::State& state) {
  const QString p = bigPicture();
  for (auto _ : state) {
    QImageReader r(p);
    benchmark::DoNotOptimize(r.read());
  }
}

void BM_ShowRecordWithBigPicture(benchmark::State& state) {
  DocumentImagesScreen* s = openScreen(fullStore().dir.path());
  // The work record is filled in directly, so no pass reads the store: the loop times the
  // picture's display and the events that follow from it.
  s->WorkRecord.Title = QStringLiteral("Big");
  s->WorkRecord.PicturePath = bigPicture();
  for (auto _ : state) {
    s->DisplayWorkRecord();
    QApplication::processEvents();
  }
  if (s->shownPicture().isNull()) state.SkipWithError("no picture");
  done();
}

void BM_FourCopyPageLaidAndDrawn(benchmark::State& state) {
  DocumentImagesScreen* s = openScreen(fullStore().dir.path());
  s->WorkRecord.Title = QStringLiteral("Big");
  s->WorkRecord.PicturePath = bigPicture();
  // Displayed once before the loop, since the page takes its picture and box size from the screen.
  // The loop then times layout and drawing, not this preparation.
  s->DisplayWorkRecord();
  PhotoPageInput in;
  in.picture = s->shownPicture();
  in.pictureBox = s->recordPictureSize();
  in.title = QStringLiteral("Big");
  in.date = QStringLiteral("May 2");
  in.printTitle = in.printDate = true;
  in.copies = 4;
  in.font.PrinterFontName = QStringLiteral("Times New Roman");
  in.font.PrinterFontSize = 14;
  PrintLayout layout;
  for (auto _ : state) {
    LayOutPhotoPage(layout, in);
    benchmark::DoNotOptimize(renderPageImage(*layout.document(), 0, 96));
  }
  done();
}

// Benchmarks run in the order they are registered, which puts each plain read or decode just ahead
// of the step it is compared with.
BENCHMARK(BM_ReadIndexPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchToViewScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRecordFilePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewWhenOnlyTheLastNumberIsFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilitiesScanAllDeleted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBigPicturePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowRecordWithBigPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FourCopyPageLaidAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
