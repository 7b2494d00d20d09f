#pragma once
// The disk in the drive: every write and read of backup files goes through one medium, so a
// run can tell a full disk, check what it wrote by reading it back, and take the next disk
// at a disk prompt. The real medium is a folder on a mounted volume.
#include <QByteArray>
#include <QMap>
#include <QString>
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
  // Writes bytes at offset into a file, creating it; false when the disk is full or the
  // write fails, and then the file holds what it held before.
  bool writeAt(const QString& name, qint64 offset, const QByteArray& bytes);
  // Appends to the end of a file; the same on failure.
  bool append(const QString& name, const QByteArray& bytes);
  // Cuts a file back to size bytes (a write that could not be kept in step with another).
  bool truncate(const QString& name, qint64 size);
  // The whole file, or nothing when it is missing or cannot be read.
  virtual std::optional<QByteArray> read(const QString& name) const;
  bool remove(const QString& name);
  // Deletes the category's own backup names on the disk (never anything else).
  void removeCategoryFiles(int code, int year);

  // The share of this disk is complete: one flush of the volume, then every file written on
  // this disk since it was taken is read back and compared, the file named last last.
  // False at the first difference or failed read.
  bool verify(const QString& last = QString());
  // At OK of a disk prompt: takes the disk now in the drive. The same folder while it is
  // there; when it has gone, the folder at the same place inside the one removable volume
  // mounted now (made when missing). False when there is no such disk (ask again).
  virtual bool takeNextDisk();

 protected:
  // Whether growth more bytes fit on the disk (the test medium's quota).
  virtual bool fits(qint64 growth) const;
  // Whether the disk takes writes at all.
  virtual bool writable() const { return true; }
  virtual void flushToVolume();
  void useFolder(const QString& folder);

 private:
  QString key(const QString& path) const;
  QString folder_;
  QString volumeRoot_;  // the removable volume's top folder, or empty
  QString relative_;    // the folder below volumeRoot_
  QMap<QString, QByteArray> written_;  // what this disk should hold, by full path
};

}  // namespace qm::backup
