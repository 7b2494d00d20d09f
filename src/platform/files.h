#pragma once
// The file kinds of the program folder: whole files written through a temporary file and
// a rename, fixed-length record files, and plain line files.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace qm {

// The outcome of a write of user data: callers test it and tell the user.
struct WriteResult {
  bool ok = true;
  QString error;  // the system's reason when !ok
  explicit operator bool() const { return ok; }
  static WriteResult failure(QString why) { return {false, std::move(why)}; }
};

// Writes bytes as the whole file through a temporary file and a rename: a failed or
// interrupted write leaves the old file whole. A new file is 0600.
WriteResult saveWholeFile(const QString& fullPath, const QByteArray& bytes);
// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> readWholeFile(const QString& fullPath);

// How much of a stored file a reader takes, so that a damaged file of any size (a broken
// copy, a sparse file of gigabytes) opens at once in bounded memory.
struct ReadBound {
  // At most this many bytes are kept; the rest of the file is ignored.
  qint64 maxBytes = 0;
  // For line files (0: the file is not read by lines): a line longer than this keeps its
  // first maxLineBytes bytes and its last few, so a quoted item keeps its closing quote and
  // every later line keeps its place. A file is looked at up to ScanBytes bytes in all.
  qint64 maxLineBytes = 0;
  static constexpr qint64 ScanBytes = qint64(64) << 20;
  static constexpr int TailBytes = 16;
};
// The bytes of the file within the bound, or nothing when it cannot be read.
std::optional<QByteArray> readBoundedFile(const QString& fullPath, const ReadBound& bound);
// The bound applied to bytes already in memory (what readBoundedFile keeps of a file
// holding them).
QByteArray boundBytes(const QByteArray& bytes, const ReadBound& bound);

// Plain text lines in code page 1252 with CR LF ends.
WriteResult saveLines(const QString& fullPath, const QStringList& lines);
// At most maxBytes of the file are read (a custom list of any size stays bounded).
QStringList readLines(const QString& fullPath, qint64 maxBytes = qint64(16) << 20);

// A random-access file of fixed-length records numbered from 1. Opening creates the file
// when it does not exist (as random access does); a record never written reads as zero
// bytes; a write past the end grows the file. Several accesses may share one open()/close()
// bracket; a read or write outside a bracket opens and closes the file itself.
class RecordFile {
 public:
  RecordFile(QString fullPath, int recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens for reading and writing, creating the file (0600) when create is set.
  bool open(bool create = true);
  void close();
  bool isOpen() const;

  int recordLength() const { return length_; }
  // Records the file holds, counting a partial last record.
  qint64 recordCount() const;
  // recordLength() bytes of record n; zero bytes past the end, for n < 1, or on failure.
  QByteArray read(qint64 n) const;
  // Only the bytes of record n that the file holds (fewer than recordLength() for a record
  // cut short by the end of the file; empty past the end).
  QByteArray readStored(qint64 n) const;
  // The same, telling a failure apart: nothing when a file that is there cannot be read;
  // an empty result for a missing file or a record past its end.
  std::optional<QByteArray> tryReadStored(qint64 n) const;
  // The stored bytes of count records from record first on, in one read (fewer at the end of
  // the file, empty past it); nothing when a file that is there cannot be read.
  std::optional<QByteArray> tryReadStoredRecords(qint64 first, qint64 count) const;
  // Writes bytes from the first byte of record n (at most recordLength() bytes; the rest
  // of the record keeps what it held, or zeros when new). False when n < 1, the bytes are
  // longer than a record, what the record held cannot be read first, or the write failed. A
  // write that fails (a full disc, a file size limit) leaves the file as it was: the record's
  // old bytes are put back, a file it grew is cut back to its old length, and a file the
  // write made outside an open() bracket is removed.
  bool write(qint64 n, const QByteArray& bytes);

 private:
  struct Impl;
  QString path_;
  int length_;
  Impl* d_;
};

// The first of records first to last of a record file whose stored bytes (fewer at the end
// of the file, empty past it) take accepts; the file is read blockRecords records at a time.
// 0 when none is taken; nothing when a file that is there cannot be opened or read.
std::optional<qint64> findStoredRecord(const QString& fullPath, int recordLength, qint64 first, qint64 last,
                                       qint64 blockRecords, const std::function<bool(QByteArrayView)>& take);

// Record writes that belong together, over one or more record files: each write first keeps
// what its record held, and undo() puts every write made through it back as it was, latest
// first (a file the writes created is removed, a file they grew is cut back to its size). A
// save that writes several files writes them through one of these and undoes on the first
// failure, so it either writes them all or leaves them all as they were.
class RecordWriteSet {
 public:
  // False when the write fails or what the record held cannot be read first; a failed write
  // is undone with the others.
  bool write(const QString& fullPath, int recordLength, qint64 n, const QByteArray& bytes);
  void undo();

 private:
  struct Kept {
    QString path;
    int length = 0;
    qint64 n = 0;
    bool existed = false;
    qint64 size = 0;
    QByteArray stored;
  };
  std::vector<Kept> kept_;
};

}  // namespace qm
