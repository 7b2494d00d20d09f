#pragma once
// The document image store: "Photobk3.Fil", fixed records of 300 bytes (title, date as typed,
// picture path), and "Photobk4.Fil", the name index of 60-byte records, one NameIndexEntry
// text each. Record n of both files is document image n; live records have the numbers 2
// to 50000. The picture itself is never copied: the record only names its file.
//
// Rules every operation keeps:
// - The files are found in the given folder without regard to case; a new file takes the
//   spelling above.
// - Each operation opens the files it needs and closes them before it returns.
// - Reading trusts nothing: a record past the end reads as zero bytes, a number outside
//   2 to 50000 as the unwritten record, and no loop runs past record 50000.
// - Every write returns whether it wrote; callers test it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "files/records.h"  // trimBlanks
#include "platform/files.h"

namespace qm {

// One record of "Photobk3.Fil": three blank-padded fields in code page 1252, one byte a
// character, no length bytes.
struct PhotoRecord {
  static constexpr int kLength = 300;
  static constexpr int kTitleWidth = 50;
  static constexpr int kDateWidth = 50;
  static constexpr int kPathWidth = 200;

  enum class State { Unwritten, Deleted, Live };

  QString Title;
  QString DateText;
  QString PicturePath;
  State state = State::Unwritten;  // as the stored Title says (decode sets it)

  // The record's bytes: each field cut at its width and padded with blanks.
  QByteArray encode() const;
  // A record from up to 300 stored bytes (missing bytes are zero).
  static PhotoRecord decode(QByteArrayView bytes);
  // The state a stored Title gives: all zero bytes (also cut short by the end of the file)
  // is unwritten, "****" at its start deleted, anything else live.
  static State stateOfTitle(QByteArrayView title);
  // What a deletion writes: "*****" and 45 blanks, then blanks only.
  static PhotoRecord deletedRecord();
};

struct PhotoFreeRecord {
  int number = 0;       // 0 with failed unset: records 2 to 50000 are all live
  bool failed = false;  // a record could not be read; no number is given then
};

struct PhotoSave {
  enum Outcome { Saved, EmptyTitle, ReservedTitle, Full, Failed };
  Outcome outcome = Failed;
  int number = 0;     // the record written
  QString indexText;  // the name list's item for it
};

struct PhotoRead {
  PhotoRecord record;
  bool failed = false;  // a file that is there could not be read
};

struct PhotoNameList {
  QStringList items;    // listed entries, sorted
  bool failed = false;  // the index is there but could not be read
};

struct PhotoScan {
  bool live = false;  // the index lists at least one record
  bool failed = false;
};

class PhotoRecordStore {
 public:
  static constexpr const char* kRecordFile = "Photobk3.Fil";
  static constexpr const char* kIndexFile = "Photobk4.Fil";
  static constexpr int kIndexRecordLength = 60;
  static constexpr int kFirstRecord = 2;
  static constexpr int kLastRecord = 50000;

  explicit PhotoRecordStore(QString folder);

  QString folder() const { return folder_; }
  QString recordPath() const;
  QString indexPath() const;

  static bool isRecordNumber(qint64 n) { return n >= kFirstRecord && n <= kLastRecord; }
  // The title's refusal, as every save tests it: an empty box, or one that, leading blanks
  // removed, begins "****" or "####" (marks of deleted records).
  static bool isReservedTitle(const QString& title);
  // The index entries of a record saved new and saved in place: the title with blanks
  // removed at both ends, cut to 42 characters, blanks, the number.
  static QString newEntryText(const QString& title, int number);
  static QString modifiedEntryText(const QString& title, int number);
  // The index record's bytes: the text item, zeros after its characters.
  static QByteArray encodeEntry(const QString& text);
  static QString decodeEntry(QByteArrayView record);
  // The record an entry names: the number from column 43 on, 0 when it is outside 2 to 50000.
  static int entryRecordNumber(const QString& text);

  // The lowest record from 2 to 50000 whose Title is unwritten or deleted. Reads only
  // the titles, in blocks.
  PhotoFreeRecord findFreeRecord() const;
  // A new record from the two box texts as typed and the picture path: the free-record
  // search, the record, then its index entry.
  PhotoSave saveNew(const QString& title, const QString& date, const QString& picturePath) const;
  // Record n rewritten in place: its index entry first, then the record.
  PhotoSave saveModified(int n, const QString& title, const QString& date, const QString& picturePath) const;
  // Record n as stored.
  PhotoRead read(qint64 n) const;
  // Deletes record n: the record marked deleted, then either the index removed (the entry
  // was the last one listed) or its entry marked deleted. The record file is kept.
  bool deleteRecord(int n, bool lastListed) const;
  // The listed entries of records 2 to the last record the index holds at least in part
  // (deleted and empty entries left out), in the one list order.
  PhotoNameList loadNameList() const;
  // The Utilities scan: creates a missing index empty, then tells whether it lists one.
  PhotoScan scanIndex() const;

  // Single writes, for the operations above and the tests.
  [[nodiscard]] bool writeRecord(qint64 n, const PhotoRecord& r) const;
  [[nodiscard]] bool writeEntry(qint64 n, const QString& text) const;
  // The same through a set of writes that the caller undoes on a later failure.
  [[nodiscard]] bool writeRecord(qint64 n, const PhotoRecord& r, RecordWriteSet& writes) const;
  [[nodiscard]] bool writeEntry(qint64 n, const QString& text, RecordWriteSet& writes) const;

 private:
  QString pathOf(const char* name) const;
  QString folder_;
};

}  // namespace qm
