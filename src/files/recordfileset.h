#pragma once
// The three files of one record kind, which belong together record by record: the data
// file, the name index (60-byte records, one NameIndexEntry text each) and the picture
// file (250-byte records, one PicturePathRecord each). Record n of each file is entry n;
// live entries have the numbers 2 to 20000.
//
// Rules every operation keeps:
// - The files are found in the given folder without regard to case ("Addbk1.Fil" is
//   "ADDBK1.Fil"); a new file takes the kind's spelling.
// - Each operation opens the files it needs and closes them before it returns.
// - Reading never creates a file: a missing file reads as empty, a record past the end as
//   zero bytes. A record number outside 2 to 20000 reads as the empty record and every
//   write to it fails.
// - Every write returns whether it wrote; callers test it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "files/records.h"
#include "platform/files.h"

namespace qm {

// The value of a picture-file record: a text (tag 8, at most 246 characters) or empty.
class PicturePathRecord {
 public:
  static constexpr int kMaxPathLength = kPictureRecordLength - 4;
  // The path a record holds; empty ("no picture") for tag 0, an empty text, zero bytes,
  // any tag but 8, or a length that does not fit the record.
  static QString decode(QByteArrayView record);
  // The record bytes of a path: tag 8 and the text, or 00 00 for an empty path; nothing for
  // a path that does not fit.
  static std::optional<QByteArray> encode(const QString& path);
};

// One text of the name index with the number of the index record that holds it.
struct IndexText {
  QString text;
  int indexRecord = 0;
};

struct IndexRead {
  QList<IndexText> texts;
  bool failed = false;  // the index is there but could not be read
};

struct EntryRead {
  QByteArray record;    // recordLength bytes
  QString picturePath;  // empty for no picture
  bool failed = false;  // a file that is there could not be read
};

// What findFreeRecord found: number 0 with failed unset means every record is live.
struct FreeRecord {
  int number = 0;
  QByteArray record;    // the record found, as the save's buffer
  bool failed = false;  // a record could not be read; no number is given then
};

struct DeleteResult {
  bool ok = false;            // every write (or the removal) succeeded
  bool removedFiles = false;  // the entry was the last live one: the three files are gone
};

// The outcome of saving the field boxes as an entry.
struct EntrySave {
  enum Outcome { Saved, Full, Failed };
  Outcome outcome = Failed;
  int number = 0;     // the entry's record number
  QString indexText;  // the index text written (the name list's item)
};

// Whether the index names any live entry (the Utilities scan).
struct LiveEntryScan {
  bool live = false;
  bool failed = false;
};

class RecordFileSet {
 public:
  RecordFileSet(RecordKind kind, QString folder);
  // The set in the program folder.
  explicit RecordFileSet(RecordKind kind);

  RecordKind kind() const { return layout_->kind; }
  const RecordLayout& layout() const { return *layout_; }
  QString folder() const { return folder_; }
  // The full paths: the existing file under any spelling, else the kind's spelling.
  QString dataPath() const;
  QString indexPath() const;
  QString picturePath() const;

  static bool isRecordNumber(qint64 n) { return n >= kFirstRecordNumber && n <= kLastRecordNumber; }

  // The index texts of records 2 to the last whole record, as stored (record 1 and a
  // partial last record are not read). withTrailingEmpty adds one empty text for the record
  // after the last whole one, for readers whose loop takes it. Records past 20000 are not
  // read.
  IndexRead readIndex(bool withTrailingEmpty = false) const;
  // The whole picture-path file in one read, for readers that walk every entry (empty when
  // it is missing or cannot be read), and entry n's path in such a read (empty for a number
  // outside 2 to 20000 or a record past the end).
  QByteArray readAllPictureRecords() const;
  static QString picturePathIn(const QByteArray& all, qint64 n);
  // Creates the name index empty when it is missing; false when it cannot be made.
  bool createIndexIfMissing() const;
  // The Utilities scan: true when the index holds a listed (not empty, not deleted) text.
  LiveEntryScan scanForLiveEntry() const;

  // Entry n's data record and picture path.
  EntryRead readEntry(qint64 n) const;
  // For the readers: the data record alone (recordLength bytes, zero bytes when missing or
  // unreadable) and the picture path alone.
  QByteArray readRecord(qint64 n) const;
  QString readPicturePath(qint64 n) const;
  // The whole data file in one read, for readers that walk every entry (empty when it is
  // missing or cannot be read), and record n of such a read: recordLength bytes (a view into
  // all, which must outlive it), zero bytes for a number outside 2 to 20000 or a record past
  // the end.
  QByteArray readAllRecords() const;
  QByteArrayView recordIn(const QByteArray& all, qint64 n) const;
  // Each whole record of the data file up to the last record number, in the order of the
  // file, handed to visit(n, record) with its number: the records readAllRecords reads,
  // read front to back in chunks of a few hundred kilobytes instead of held whole. A record
  // cut short by the end of the file is not handed on, nor is any after a read that failed.
  void forEachStoredRecord(const std::function<void(qint64, QByteArrayView)>& visit) const;

  // Writes entry n's data record and then its picture path. A path too long for the picture
  // record is not written (the record keeps what it held). Creates the files as needed. A
  // failure leaves both records as they were.
  [[nodiscard]] bool writeEntry(qint64 n, const QByteArray& record, const QString& picturePath) const;
  // Writes record n of the name index.
  [[nodiscard]] bool writeIndexEntry(qint64 n, const QString& text) const;

  // A new entry from the boxes: findFreeRecord, then ScreenToRecord over the record found
  // (left in buffer), the data record and picture path written, then the index text of a new
  // entry. Full when records 2 to 20000 are all live, Failed when the search or a write
  // failed; a failed write leaves the three files as they were, so the number stays free.
  EntrySave saveNewEntry(const QStringList& boxes, const QString& picturePath, QByteArray& buffer) const;
  // Entry n saved again from the boxes: the index text saved again first, then
  // ScreenToRecord over buffer (what was read for n) and the data record and picture path;
  // a failed write leaves the three files as they were.
  EntrySave saveEntryAgain(qint64 n, const QStringList& boxes, const QString& picturePath, QByteArray& buffer) const;

  // The first record from 2 to 20000 whose first field is unwritten (zero
  // bytes, also past the end of the file) or begins "****". Reads the data file in blocks.
  FreeRecord findFreeRecord() const;

  // Marks entry n deleted: its data record blanked (BlankRecord over what it holds), its
  // picture record emptied, its index text set to the deleted text, in that order; a failed
  // write leaves the three files as they were.
  [[nodiscard]] bool markDeleted(qint64 n) const;
  // Deletes entry n: when the index holds no other listed entry, blanks its records and
  // removes the three files; otherwise marks it deleted. An index that cannot be read
  // counts as holding others.
  DeleteResult deleteEntry(qint64 n) const;
  // Deletes the three files; false when one that is there could not be deleted.
  [[nodiscard]] bool removeFileSet() const;

 private:
  bool blankEntry(qint64 n, RecordWriteSet& writes) const;
  bool writeEntry(qint64 n, const QByteArray& record, const QString& picturePath, RecordWriteSet& writes) const;
  bool writeIndexEntry(qint64 n, const QString& text, RecordWriteSet& writes) const;
  QString pathOf(const char* name) const;

  const RecordLayout* layout_;
  QString folder_;
};

}  // namespace qm
