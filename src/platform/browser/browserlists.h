#pragma once
// The drive, folder and file lists of the panels that pick a folder or a file.
//
// On Linux the "drives" are the mounted volumes the user keeps files on: the root, the home
// folder, and removable media under /media and /run/media. The drive named "c:" (any case)
// is the home folder's drive. Paths use "/" and are joined with QDir.
#include <QComboBox>
#include <QList>
#include <QListWidget>
#include <QString>

namespace qm {

struct Drive {
  QString root;   // the volume's top folder
  QString label;  // as the list shows it
  bool operator==(const Drive&) const = default;
};

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent = nullptr);

  // The root, the home folder and the removable media that are mounted now.
  static QList<Drive> mountedDrives();
  // Lists the mounted drives again, keeping the current one when it is still there.
  void refresh();
  void setDrives(const QList<Drive>& drives);
  QList<Drive> drives() const { return drives_; }

  // The root of the drive shown, or empty.
  QString drive() const;
  // Shows a drive, named as "c:", as a drive's root, or by any path on it. A change
  // of drive runs driveChanged. False when no listed drive holds it.
  bool setDrive(const QString& drive);
  // The same without driveChanged.
  bool setDriveQuietly(const QString& drive);
  // The root of the listed drive that holds path (the one with the longest root), or empty.
  QString driveOf(const QString& path) const;

 signals:
  // The drive shown changed, by the user or by setDrive.
  void driveChanged(const QString& root);

 private:
  int indexOfDrive(const QString& drive) const;
  QList<Drive> drives_;
  int quiet_ = 0;
};

class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent = nullptr);

  QString path() const { return path_; }
  // Shows dir with its parents and its subfolders and runs pathChanged. False, with nothing
  // changed, when dir is not an existing folder.
  bool setPath(const QString& dir);
  bool setPathQuietly(const QString& dir);
  // Lists the folder again.
  void refresh();
  // Opens the entry at row, as a double click does (the entry may have gone away since
  // it was listed; pathChanged still runs, and whoever follows the list finds out).
  void openEntry(int row);

 signals:
  void pathChanged(const QString& path);

 private:
  void fill();
  QString path_;
};

class FileList : public QListWidget {
  Q_OBJECT
 public:
  explicit FileList(QWidget* parent = nullptr);

  // Patterns separated by ";" such as "*.xls" or "*.bmp;*.jpg", matched without regard
  // to letter case.
  void setPattern(const QString& pattern);
  QString pattern() const { return pattern_; }
  // The folder listed, without a closing "/" (except the root).
  QString folder() const { return folder_; }
  // Lists the files of dir that match. False, with nothing changed, when dir cannot be read.
  bool setFolder(const QString& dir);
  // Lists the folder again; a folder that has gone away lists nothing.
  void refresh();
  // Clicks the entry at row, as the user does.
  void clickEntry(int row);

 signals:
  void fileClicked(const QString& name);

 private:
  void fill();
  QString folder_;
  QString pattern_ = QStringLiteral("*");
};

}  // namespace qm
