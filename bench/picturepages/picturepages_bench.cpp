// The picture pages at the largest file set the program allows: 19,999 live records, names
// in scrambled order, every record naming one of eight 4,000 by 3,000 JPEG photographs.
// "Preview Page" of a page of eight such pictures (the closing pause under a clock that
// stands still), the people list with "only those with pictures", each beside the plain
// cost of decoding the same pictures and of reading the same files whole; and the
// employees' birthday-month filter over every record.
// Argument 0: business contacts, 1: employees.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

#include "files/nameindexentry.h"
#include "frame/programstate.h"
#include "panels/printpreviewpanel.h"
#include "picturepages/contactpicturepage.h"
#include "picturepages/employeepicturepage.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/print/pagemodel.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

// Both the number of photographs shared among the records and the number the previewed page must
// show.
constexpr int kPictures = 8;

// Reads the benchmark's first argument, so only benchmarks registered with Arg may call it; the
// employee-only ones name their kind directly.
RecordKind kindOf(const benchmark::State& s) { return s.range(0) == 0 ? RecordKind::Contact : RecordKind::Employee; }

// Eight photographs' worth of JPEG: smooth bands with noise at quality 90.
QString writePhotograph(const QString& path, int seed) {
  QImage image(4000, 3000, QImage::Format_RGB32);
  // Seeded by the picture's number, so each run produces the same pixels.
  QRandomGenerator rng{quint32(seed)};
  for (int y = 0; y < image.height(); ++y) {
    // A row can be addressed as QRgb because Format_RGB32 stores each pixel in 32 bits.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int n = int(rng.bounded(20));
      // The same noise, 0 to 19, goes into all three channels, and the mask wraps each at 256.
      // With seed 1, x 2400, y 1600 and n 0 the pixel is red 100 + 30 = 130, green 100, blue 4000
      // / 40 = 100.
      line[x] = qRgb((x / 24 + n + seed * 30) & 255, (y / 16 + n) & 255, ((x + y) / 40 + n) & 255);
    }
  }
  image.save(path, "JPG", 90);
  return path;
}

struct Photographs {
  QTemporaryDir dir;
  QStringList paths;
  Photographs() {
    for (int i = 0; i < kPictures; ++i)
      paths.append(writePhotograph(dir.filePath(QStringLiteral("photo%1.jpg").arg(i)), i));
  }
};

// Kept for the whole process, because the picture records store paths into its temporary folder.
Photographs& photographs() {
  static Photographs p;
  return p;
}

// Builds the index, data and picture files of one kind in memory, then writes each in one go.
// Record n describes the same person in all three.
struct FileSetFolder {
  QTemporaryDir dir;
  explicit FileSetFolder(RecordKind kind) {
    const RecordLayout& l = RecordLayout::of(kind);
    const RecordFileSet set(kind, dir.path());
    // Each buffer begins with one zeroed record, so record n starts at (n - 1) times the record
    // length and the people occupy records 2 to 20000, 19,999 in all.
    QByteArray index(kIndexRecordLength, '\0'), data(l.recordLength, '\0'), pictures(kPictureRecordLength, '\0');
    QStringList boxes(l.boxCount);
    for (int n = 2; n <= 20000; ++n) {
      // The multiplier and the modulus share no factor and n stays below the modulus, so no two
      // records get the same number. Records 2, 3 and 4 get 15838, 3746 and 11665, which puts the
      // names out of order.
      const int scrambled = int((qint64(n) * 7919) % 20011);
      for (int b = 0; b < l.boxCount; ++b) boxes[b] = QStringLiteral("Item %1 %2").arg(b).arg(n);
      boxes[0] = QStringLiteral("%1 Name %2").arg(scrambled % 2 ? "Smith" : "jones").arg(scrambled);
      boxes[1] = QStringLiteral("First");
      // The day runs from 1 to 28, so each date is valid, and the month is the same throughout so
      // that the birthday filter must list everyone.
      if (kind == RecordKind::Employee) boxes[8] = QStringLiteral("March %1, 1970").arg(n % 28 + 1);
      QByteArray rec(l.recordLength, '\0');
      l.screenToRecord(boxes, rec);
      data += rec;
      const QString text = NameIndexEntry::composeNew(l.displayName(boxes, false), n);
      QByteArray ir(kIndexRecordLength, '\0');
      // Byte 0 holds the length and the text starts at byte 2. Latin-1 gives one byte per
      // character, so the replacement swaps equal lengths and the record keeps its size.
      ir[0] = char(text.size());
      ir.replace(2, text.size(), text.toLatin1());
      index += ir;
      QByteArray pr(kPictureRecordLength, '\0');
      // One record in ten has no picture.
      if (n % 10 != 0) {
        // The encoded path overwrites as many zero bytes as it has, which leaves the rest of the
        // record zero. Photographs are handed out in turn by n % 8.
        const QByteArray path = *PicturePathRecord::encode(photographs().paths[n % kPictures]);
        pr.replace(0, path.size(), path);
      }
      pictures += pr;
    }
    write(set.indexPath(), index);
    write(set.dataPath(), data);
    write(set.picturePath(), pictures);
  }
  static void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
  }
};

// Makes each kind's file set on first request and keeps it, so the 19,999 records are composed
// once per kind however many benchmarks use them.
FileSetFolder& folderOf(RecordKind kind) {
  static std::unique_ptr<FileSetFolder> folders[2];
  auto& f = folders[kind == RecordKind::Contact ? 0 : 1];
  if (!f) f = std::make_unique<FileSetFolder>(kind);
  return *f;
}

FixedClock& standingClock() {
  static FixedClock c;
  return c;
}

// Sets up the surroundings a screen reads, so it has to run before openScreen. The state is reset
// first; done the other way round, the reset would wipe the two fields set here. The dialogs and
// the clock are static because pointers to them stay installed after the return.
void prepare(RecordKind kind) {
  static ScriptedDialogs d;
  Dialogs::install(&d);
  Clock::install(&standingClock());
  ProgramFolder::setPath(folderOf(kind).dir.path());
  programState() = ProgramState{};
  programState().DisplayMode = DisplaySize::Smaller;
  programState().PicturePageNoticeShown = true;
}

PicturePageScreen* openScreen(RecordKind kind) {
  PicturePageScreen* s = kind == RecordKind::Contact ? static_cast<PicturePageScreen*>(ContactPicturePage::instance())
                                                     : static_cast<PicturePageScreen*>(EmployeePicturePage::instance());
  s->showModeless();
  // Lets the queued show and paint events finish before the caller starts timing.
  QApplication::processEvents();
  return s;
}

// Destroys the screens, so screen pointers are dead afterwards and callers take their results
// first. The standing clock is removed last, once the screens and their pending events are gone.
void done() {
  Screen::destroyAll();
  QApplication::processEvents();
  Clock::install(nullptr);
}

void BM_DecodeEightPlainFull(benchmark::State& state) {
  for (auto _ : state)
    for (const QString& p : photographs().paths) {
      QImageReader r(p);
      // A full decode needs 4000 * 3000 * 4 = 48,000,000 bytes, under this limit of 256 MB. The
      // setting is static in Qt, so it also applies to later readers in the process.
      r.setAllocationLimit(256);
      benchmark::DoNotOptimize(r.read());
    }
}

void BM_DecodeEightPlainAtBoxSize(benchmark::State& state) {
  // The 2.3-inch box at 300 dpi: 690 pixels wide.
  for (auto _ : state)
    for (const QString& p : photographs().paths) {
      QImageReader r(p);
      // The height keeps the 4:3 shape: 690 * 3 / 4 = 517.5, rounded up. With the size set before
      // read, the JPEG reader can scale while decoding.
      r.setScaledSize(QSize(690, 518));
      benchmark::DoNotOptimize(r.read());
    }
}

void BM_PreviewPageOfEightPictures(benchmark::State& state) {
  prepare(kindOf(state));
  PicturePageScreen* s = openScreen(kindOf(state));
  // Only people with pictures: every cell of the page holds a photograph.
  s->SSOption3[1]->setChecked(true);
  // Has to follow the option above, so that the list is rebuilt with that choice before the page
  // is previewed.
  s->BuildPeopleList();
  for (auto _ : state) s->PreviewPage();
  const auto doc = s->SSPanel80->layout().document();
  int drawn = 0;
  qint64 held = 0;
  // On any other page count drawn stays 0, and the check below reports the failure.
  if (doc->pageCount() == 1)
    for (const PageOp& op : doc->page(0)->ops)
      if (const auto* p = std::get_if<PictureOp>(&op)) {
        ++drawn;
        // Shows the size at which the pictures are kept: eight at 4,000 by 3,000 and four bytes a
        // pixel come to 384 MB, eight at 690 by 518 to about 11.4 MB.
        held += p->image.sizeInBytes();
      }
  if (drawn != kPictures) state.SkipWithError("not eight pictures on the page");
  // The memory the page's pictures hold.
  state.counters["pictures MB"] = double(held) / 1e6;
  done();
}

void BM_ReadFilesPlain(benchmark::State& state) {
  prepare(kindOf(state));
  const RecordFileSet set(kindOf(state), ProgramFolder::path());
  for (auto _ : state) {
    QFile a(set.indexPath()), b(set.picturePath());
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    // Adding up the sizes makes both reads count towards the result that is kept.
    benchmark::DoNotOptimize(a.readAll().size() + b.readAll().size());
  }
}

void BM_PeopleListOnlyWithPictures(benchmark::State& state) {
  prepare(kindOf(state));
  PicturePageScreen* s = openScreen(kindOf(state));
  s->SSOption3[1]->setChecked(true);
  for (auto _ : state) s->BuildPeopleList();
  // The multiples of ten from 10 to 20000 are the 2,000 records without a picture, which leaves
  // 17,999.
  if (s->List2().size() != 19999 - 2000) state.SkipWithError("not every picture listed");
  done();
}

// Reads the data file instead of the picture file, since birthdays are kept in the employee
// records.
void BM_ReadEmployeeRecordsPlain(benchmark::State& state) {
  prepare(RecordKind::Employee);
  const RecordFileSet set(RecordKind::Employee, ProgramFolder::path());
  for (auto _ : state) {
    QFile a(set.indexPath()), b(set.dataPath());
    a.open(QIODevice::ReadOnly);
    b.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(a.readAll().size() + b.readAll().size());
  }
}

void BM_BirthdayMonthFilter(benchmark::State& state) {
  prepare(RecordKind::Employee);
  auto* s = static_cast<EmployeePicturePage*>(openScreen(RecordKind::Employee));
  s->SSOption1[1]->setChecked(true);
  // Month 3 matches the March date given to each employee.
  s->Text1(2)->setText(QStringLiteral("3"));
  for (auto _ : state) s->FilterBirthdayMonth();
  // People without a picture count here too, so nothing is taken off the 19,999.
  if (s->List2().size() != 19999) state.SkipWithError("not every March birthday listed");
  done();
}

BENCHMARK(BM_DecodeEightPlainFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEightPlainAtBoxSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewPageOfEightPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFilesPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeopleListOnlyWithPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEmployeeRecordsPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BirthdayMonthFilter)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
