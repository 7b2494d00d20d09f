#pragma once
// The disk in the drive: every write and read of backup files goes through one medium, so a
// run can tell a full disk, check what it wrote by reading it back from the disk itself, and
// take the next disk at a disk prompt. The real medium is a folder on a mounted volume.
//
// Nothing written is kept in memory for the check: each file carries a checksum of the bytes
// written to it (XXH3, held in memory only, never stored on the disk), and the check syncs
// the volume once, then flushes each file, drops it from the page cache and reads it back
// through one buffer, around the cache where the volume allows. Files written record by
// record go through one open descriptor and one buffer each, so a run of thousands of
// records costs a few large writes per file.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>

namespace qm::backup {

class BackupMedium {
 public:
  explicit BackupMedium(const QString& folder);
  virtual ~BackupMedium();
  BackupMedium(const BackupMedium&) = delete;
  BackupMedium& operator=(const BackupMedium&) = delete;

  // The folder of the disk now in use, ending in "/".
  QString folder() const { return folder_; }
  // The full path of a bare name on the disk: the file there in any letter case, else the name.
  QString pathOf(const QString& name) const;
  bool exists(const QString& name) const;

  // A whole file, written through a temporary file and a rename: a failed write leaves no
  // partial copy and an older file of that name whole.
  bool saveWhole(const QString& name, const QByteArray& bytes);
  // Writes bytes at offset into a small file in place (a description file), creating it;
  // false when the disk is full or the write fails, and then the file holds what it held
  // before. Virtual so that a test can count the writes.
  virtual bool writeAt(const QString& name, qint64 offset, const QByteArray& bytes);
  // A small file (a description file) is to be written at the end of this disk's share,
  // bytes long: true when the disk takes writes and has room for it, which is then held for
  // it, so that the copies in between cannot take it. The hold ends at the write of that
  // file or at the next disk.
  bool holdRoom(const QString& name, qint64 bytes);

  // A file written from its start in pieces: created empty (an older file of that name goes)
  // and kept open until the disk is checked or changed. The number names it for put; -1
  // when it cannot be made.
  int startFile(const QString& name);
  // Room on this disk for bytes more, counted against what is already promised: true
  // promises them to the puts that follow. False when the disk is full.
  bool reserve(qint64 bytes);
  // Adds bytes (promised by reserve) to the end of a started file.
  void put(int file, QByteArrayView bytes);
  // reserve and put in one, by name; the file is started when it is not open yet (an existing
  // file is continued at its end). False when the disk is full or the file cannot be opened.
  bool append(const QString& name, QByteArrayView bytes);

  // Why the last write that failed on this disk failed: a disk without room for it, a disk
  // that takes no writes at all (write-protected, gone, unreadable), or one file that the disk
  // refuses while it takes others and has room (a folder or a read-only file in its place):
  // the one cause that another disk prompt on the same disk cannot cure.
  enum class Trouble { NoRoom, DiskRefuses, FileRefuses };
  struct Failure {
    Trouble trouble = Trouble::NoRoom;
    QString name;    // the file's bare name; empty when the room for several ran out
    QString reason;  // as the system gave it
  };
  // The last write that failed since the disk was taken, or nothing.
  const std::optional<Failure>& lastFailure() const { return failure_; }
  // Deletes every file written on this disk since it was taken.
  void removeWritten();

  // The whole file, or nothing when it is missing or cannot be read.
  virtual std::optional<QByteArray> read(const QString& name) const;
  bool remove(const QString& name);
  // Deletes the category's own backup names on the disk (never anything else).
  void removeCategoryFiles(int code, int year);

  // The share of this disk is complete: every file written on this disk since it was taken
  // is flushed to the disk, dropped from the cache, read back and compared with the checksum
  // of what was written, the file named last last. False at the first difference or failed
  // read.
  bool verify(const QString& last = QString());
  // At OK of a disk prompt: takes the disk now in the drive. The same folder while it is
  // there; when it has gone, the folder at the same place inside the one removable volume
  // mounted now (made when missing). False when there is no such disk (ask again).
  virtual bool takeNextDisk();

 protected:
  // Whether a whole file of growth more bytes fits on the disk (the test medium's quota);
  // the real disk tells by failing the write, or, while room is held, by its free space.
  virtual bool fits(qint64 growth) const;
  // The bytes the disk can still take, a little short of what the volume reports so that
  // block rounding never makes a promised write fail.
  virtual qint64 freeSpace() const;
  // Whether the disk takes writes at all.
  virtual bool writable() const { return true; }
  // Makes the folder's names (renames, new files) durable.
  virtual void flushToVolume();
  // Drops a file's pages from the cache, so that reading it goes to the disk.
  virtual void dropCachedPages(int fd, const QString& path);
  void useFolder(const QString& folder);

 private:
  struct Written;
  QString key(const QString& path) const;
  Written* entryOf(const QString& name);
  Written& freshEntry(const QString& path);
  bool flush(Written& w);
  void flushAll();
  void closeFile(Written& w);
  bool check(Written& w, char* buffer);
  void forgetRoom() { roomKnown_ = false; }
  // Notes the failed write of path with the system's error number (and its own text, where
  // the system's comes as text): always false, for the caller to return.
  bool fail(const QString& path, int error, const QString& reason = QString());
  // The disk's names, read once per disk and kept up to date by the medium's own writes, so
  // that finding a name in any letter case costs no folder scan per file.
  void noteName(const QString& path);
  void dropName(const QString& path);

  QString folder_;
  QString volumeRoot_;  // the removable volume's top folder, or empty
  QString relative_;    // the folder below volumeRoot_
  // What this disk should hold, by case-folded name.
  std::map<QString, std::unique_ptr<Written>> written_;
  std::map<int, Written*> started_;  // open files by their number
  mutable bool namesKnown_ = false;
  mutable QSet<QString> exact_;
  mutable QHash<QString, QString> folded_;  // case-folded name to the name on the disk
  int nextFile_ = 0;
  bool roomKnown_ = false;
  qint64 room_ = 0;      // free space when last asked
  qint64 promised_ = 0;  // reserved since
  qint64 held_ = 0;      // room held for the file of heldKey_
  QString heldKey_;
  std::optional<Failure> failure_;
};

}  // namespace qm::backup
