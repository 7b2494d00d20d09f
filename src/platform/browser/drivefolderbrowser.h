#pragma once
// The drive, folder and file lists working together, as the export panels and picture
// choosers use them: the path label follows the folder list, the drive list follows the
// folder, a click on a file takes its name, and a folder or drive that has gone away is
// reported and the lists go back to the home folder (the drive "c:").
#include <QHash>
#include <QObject>
#include <QString>

#include "platform/browser/browserlists.h"

namespace qm {

class DriveFolderBrowser : public QObject {
  Q_OBJECT
 public:
  // The three lists are made as children of parent; the screen places them.
  DriveFolderBrowser(QWidget* parent, const QString& filePattern);

  DriveList* driveList() const { return drives_; }
  FolderList* folderList() const { return folders_; }
  FileList* fileList() const { return files_; }

  // Puts the lists on a folder without any message: their first position.
  void start(const QString& folder);

  // The path label: the folder a file will go to or come from. After a change of folder
  // or drive it ends in "/"; after a click on a file it is the file list's folder.
  QString pathText() const { return pathText_; }
  void setPathText(const QString& text);

 signals:
  void pathTextChanged(const QString& text);
  // A change of folder or drive came through: the lists and the path label show it.
  void folderChanged(const QString& pathText);
  // A file of the list was clicked; the path label is its folder. The name is trimmed.
  void fileClicked(const QString& name);

 private:
  void onFolderChanged();
  void onDriveChanged(const QString& root);
  void onFileClicked(const QString& name);
  void fallBackToHome();
  static QString withSlash(const QString& path);

  DriveList* drives_;
  FolderList* folders_;
  FileList* files_;
  QString pathText_;
  QHash<QString, QString> driveFolder_;  // each drive's current folder
  bool fallingBack_ = false;
};

}  // namespace qm
