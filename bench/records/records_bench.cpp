// The record screens at the largest file set the program allows: 19,999 live entries of one
// kind (index 1.2 MB, data 23.8 MB for contacts, picture paths 5 MB), the screen shown
// offscreen. Each measured step beside the plain cost of reading the same bytes.
// Argument 0: contacts, 1: employees.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

#include "files/nameindexentry.h"
#include "frame/programstate.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "records/recordentryscreen.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

// Only the arguments 0 and 1 are registered; the save benchmark also uses the argument directly as
// an array index.
RecordKind kindOf(const benchmark::State& s) { return s.range(0) == 0 ? RecordKind::Contact : RecordKind::Employee; }

// One folder per kind, filled once: records 2 to 20000 live, or all but 20000 with lastFree.
struct FileSetFolder {
  QTemporaryDir dir;
  // Builds the index, data and picture files in memory, one fixed-length record per number, and
  // writes each in one go. Record 1 stays all zero bytes, so record n starts at (n - 1) * length
  // in each file, and numbers 2 to 20000 give 19,999 entries.
  explicit FileSetFolder(RecordKind kind, bool lastFree = false) {
    const RecordLayout& l = RecordLayout::of(kind);
    QByteArray index(kIndexRecordLength, '\0'), data(l.recordLength, '\0'), pictures(kPictureRecordLength, '\0');
    index.reserve(20000 * kIndexRecordLength);
    data.reserve(qsizetype(20000) * l.recordLength);
    pictures.reserve(20000 * kPictureRecordLength);
    QStringList boxes(l.boxCount);
    for (int n = 2; n <= 20000; ++n) {
      const bool live = !(lastFree && n == 20000);
      // Names in an order the sort must work on: reversed, mixed case.
      const QString name = QStringLiteral("%1 Name %2").arg(n % 2 ? "Smith" : "jones").arg(30000 - n);
      for (int b = 0; b < l.boxCount; ++b) boxes[b] = b == 0 ? name : QStringLiteral("Field %1 of %2").arg(b).arg(n);
      // Replaces the "Field 1 of n" text, so that all employees share one first name and differ in
      // box 0.
      if (kind == RecordKind::Employee) boxes[1] = QStringLiteral("First");
      QByteArray rec(l.recordLength, '\0');
      l.screenToRecord(boxes, rec);
      // A record that is not live is zeros throughout in the data file, and its index text is
      // empty with length 0; its picture record is still filled.
      if (!live) rec = QByteArray(l.recordLength, '\0');
      data += rec;
      const QString text = live ? NameIndexEntry::composeNew(l.displayName(boxes, false), n) : QString();
      QByteArray ir(kIndexRecordLength, '\0');
      // The length goes into byte 0 and the text starts at byte 2. Replacing exactly as many bytes
      // as are put in keeps the record at its fixed length; a text running past the end would
      // lengthen it and shift every later record.
      ir[0] = char(text.size());
      ir.replace(2, text.size(), text.toLatin1());
      index += ir;
      QByteArray pr(kPictureRecordLength, '\0');
      const QByteArray path = QStringLiteral("/home/user/Pictures/person%1.jpg").arg(n).toLatin1();
      pr[0] = 8;
      // Same pattern as the index record, with the length in byte 2 and the path from byte 4.
      pr[2] = char(path.size());
      pr.replace(4, path.size(), path);
      pictures += pr;
    }
    write(l.indexFile, index);
    write(l.dataFile, data);
    write(l.pictureFile, pictures);
  }
  void write(const char* name, const QByteArray& bytes) const {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

// The library may call a benchmark function several times while it settles the iteration count, so
// the folder is kept in a static and filled on the first call for its kind. Callers fetch it
// before their timed loop. It is shared, so a benchmark that changes files needs a folder of its
// own.
FileSetFolder& fullFolder(RecordKind kind) {
  static std::unique_ptr<FileSetFolder> f[2];
  auto& slot = f[kind == RecordKind::Contact ? 0 : 1];
  if (!slot) slot = std::make_unique<FileSetFolder>(kind);
  return *slot;
}

ScriptedDialogs& quietDialogs() {
  static ScriptedDialogs d;
  Dialogs::install(&d);
  return d;
}

// The screen open in view mode over the full file set.
RecordEntryScreen* viewScreen(RecordKind kind) {
  quietDialogs();
  ProgramFolder::setPath(fullFolder(kind).dir.path());
  // Clears whatever state an earlier benchmark left, before the screen is fetched.
  programState() = ProgramState{};
  programState().DisplayMode = DisplaySize::Smaller;
  programState().EntryViewMode = 1;
  // Both arms are cast to the base class because the conditional needs one common pointer type.
  RecordEntryScreen* s = kind == RecordKind::Contact ? static_cast<RecordEntryScreen*>(ContactEntryScreen::instance())
                                                     : static_cast<RecordEntryScreen*>(EmployeeEntryScreen::instance());
  s->Command4->setCaption(QStringLiteral("E&ntry Screen"));
  s->showModeless();
  QApplication::processEvents();
  return s;
}

// Call this last: the pointer from viewScreen must not be used afterwards.
void done() {
  Screen::destroyAll();
  QApplication::processEvents();
}

void BM_ReadIndexFilePlain(benchmark::State& state) {
  const FileSetFolder& f = fullFolder(kindOf(state));
  const QString p = f.path(RecordLayout::of(kindOf(state)).indexFile);
  for (auto _ : state) {
    QFile file(p);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll());
  }
}

void BM_OpenViewScreenNameList(benchmark::State& state) {
  RecordEntryScreen* s = viewScreen(kindOf(state));
  for (auto _ : state) {
    s->LoadNameList();
    QApplication::processEvents();  // the list shown
  }
  // Records 2 to 20000 make 19,999 rows. The check stands after the loop, so it is not timed.
  if (s->List1->count() != 19999) state.SkipWithError("list not full");
  done();
}

void BM_ReadTwoRecordsPlain(benchmark::State& state) {
  const RecordFileSet set(kindOf(state), fullFolder(kindOf(state)).dir.path());
  const RecordLayout& l = set.layout();
  for (auto _ : state) {
    QFile d(set.dataPath()), p(set.picturePath());
    d.open(QIODevice::ReadOnly);
    p.open(QIODevice::ReadOnly);
    // Record 10000, the one the double-click benchmark opens, starts after 9,999 records.
    d.seek(qint64(9999) * l.recordLength);
    p.seek(qint64(9999) * kPictureRecordLength);
    benchmark::DoNotOptimize(d.read(l.recordLength));
    benchmark::DoNotOptimize(p.read(kPictureRecordLength));
  }
}

void BM_OpenRecordByDoubleClick(benchmark::State& state) {
  RecordEntryScreen* s = viewScreen(kindOf(state));
  s->CurrentRecordNumber = 10000;
  for (auto _ : state) {
    // Forgets the shown record, so each pass starts as if none were open.
    s->RecordShownState = RecordShown::None;
    s->ShownRecordNumber = 0;
    // The signal carries no item; the record wanted is given by CurrentRecordNumber. Directly
    // connected slots run before emit returns, so their work is timed.
    emit s->List1->itemDoubleClicked(nullptr);
  }
  // Record 10000 was filled with the name "jones Name 20000", from 30000 - 10000.
  if (!s->boxText(0).contains(QStringLiteral("20000"))) state.SkipWithError("record not shown");
  done();
}

void BM_ViewFindsTheLastName(benchmark::State& state) {
  RecordEntryScreen* s = viewScreen(kindOf(state));
  // Showing the screen must already have filled the list, as constLast needs at least one item.
  // The generated names are 16 characters long, such as "jones Name 29998", so 20 characters have
  // room for a whole one.
  const QString last = s->listItems().constLast().left(20).trimmed();
  for (auto _ : state) {
    s->Text2->setText(last);
    s->FindListEntry();
  }
  if (s->List1->currentRow() != s->List1->count() - 1) state.SkipWithError("last name not found");
  done();
}

void BM_UtilitiesScan(benchmark::State& state) {
  RecordEntryScreen* s = viewScreen(kindOf(state));
  for (auto _ : state) s->UtilitiesMenuScan();
  if (!s->mUB->isEnabled()) state.SkipWithError("backup not enabled");
  done();
}

void BM_ReadDataFilePlain(benchmark::State& state) {
  const FileSetFolder& f = fullFolder(kindOf(state));
  const QString p = f.path(RecordLayout::of(kindOf(state)).dataFile);
  for (auto _ : state) {
    QFile file(p);
    file.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(file.readAll());
  }
}

// Saves a new entry into a set whose one free number is 20000, then frees that number again
// untimed. It keeps its own folders because it writes to them.
void BM_SaveNewWhenOnlyTheLastNumberIsFree(benchmark::State& state) {
  static std::unique_ptr<FileSetFolder> folders[2];
  auto& f = folders[state.range(0)];
  if (!f) f = std::make_unique<FileSetFolder>(kindOf(state), true);
  const RecordFileSet set(kindOf(state), f->dir.path());
  QStringList boxes(set.layout().boxCount);
  boxes[0] = QStringLiteral("Newest");
  QByteArray buffer;
  const QByteArray freed(set.layout().recordLength, '\0');
  for (auto _ : state) {
    const EntrySave saved = set.saveNewEntry(boxes, QString(), buffer);
    if (saved.number != 20000) state.SkipWithError("not record 20000");
    state.PauseTiming();
    QFile d(set.dataPath());
    // ReadWrite keeps the existing contents, where WriteOnly alone would truncate the file.
    d.open(QIODevice::ReadWrite);
    // Record 20000 starts after 19,999 records. Zeroing it makes the number free for the next
    // pass, which must get 20000 again.
    d.seek(qint64(19999) * set.layout().recordLength);
    d.write(freed);
    // Closing flushes the buffered zeros to the file before the next save reads it.
    d.close();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_ReadIndexFilePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenViewScreenNameList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTwoRecordsPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenRecordByDoubleClick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ViewFindsTheLastName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilitiesScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataFilePlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveNewWhenOnlyTheLastNumberIsFree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it expands to main, which must be global.
QM_WIDGET_BENCHMARK_MAIN()
