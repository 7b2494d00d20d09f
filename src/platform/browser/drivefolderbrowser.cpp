#include "platform/browser/drivefolderbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/dialogs.h"

namespace qm {

namespace {
const char* const kDeviceUnavailable = "Device Unavailable!  ";
const char* const kDeviceStatus = "Device Status";
const char* const kDriveUnavailable = "Device/Drive is Unavailable!";
const char* const kDriveError = "Device/Drive Error";

void letEventsRun() { QCoreApplication::processEvents(); }
}  // namespace

DriveFolderBrowser::DriveFolderBrowser(QWidget* parent, const QString& filePattern)
    : QObject(parent), drives_(new DriveList(parent)), folders_(new FolderList(parent)), files_(new FileList(parent)) {
  drives_->setObjectName(QStringLiteral("Drive1"));
  folders_->setObjectName(QStringLiteral("Dir1"));
  files_->setObjectName(QStringLiteral("File1"));
  files_->setPattern(filePattern);
  drives_->refresh();
  connect(folders_, &FolderList::pathChanged, this, &DriveFolderBrowser::onFolderChanged);
  connect(drives_, &DriveList::driveChanged, this, &DriveFolderBrowser::onDriveChanged);
  connect(files_, &FileList::fileClicked, this, &DriveFolderBrowser::onFileClicked);
}

QString DriveFolderBrowser::withSlash(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

void DriveFolderBrowser::setPathText(const QString& text) {
  if (pathText_ == text) return;
  pathText_ = text;
  emit pathTextChanged(pathText_);
}

void DriveFolderBrowser::start(const QString& folder) {
  if (!folders_->setPathQuietly(folder) && !folders_->setPathQuietly(QDir::homePath())) return;
  drives_->setDriveQuietly(folders_->path());
  driveFolder_.insert(drives_->driveOf(folders_->path()), folders_->path());
  files_->setFolder(folders_->path());
  setPathText(folders_->path());
}

// The folder list moved (the user opened a folder, or the program set it).
void DriveFolderBrowser::onFolderChanged() {
  const QString path = folders_->path();
  // The drive list follows without running its own change.
  drives_->setDriveQuietly(path);
  setPathText(withSlash(path));
  if (!files_->setFolder(pathText_.trimmed())) {
    message(QString::fromLatin1(kDeviceUnavailable), ExclamationOk, QString::fromLatin1(kDeviceStatus));
    fallBackToHome();
    return;
  }
  driveFolder_.insert(drives_->driveOf(path), path);
  letEventsRun();
  emit folderChanged(pathText_);
  letEventsRun();
}

// The user (or the program) chose another drive.
void DriveFolderBrowser::onDriveChanged(const QString& root) {
  // First the path label and the file list catch up with the folder list, still on the
  // previous drive.
  setPathText(withSlash(folders_->path()));
  if (!files_->setFolder(pathText_.trimmed())) {
    message(QString::fromLatin1(kDeviceUnavailable), ExclamationOk, QString::fromLatin1(kDeviceStatus));
    fallBackToHome();
    return;
  }
  // Then the folder list goes to the drive's current folder, or its root when that folder
  // has gone; its change brings the label and the file list up to date.
  const QString remembered = driveFolder_.value(root);
  const bool moved = (!remembered.isEmpty() && QFileInfo(remembered).isDir() && folders_->setPath(remembered)) ||
                     (!root.isEmpty() && folders_->setPath(root));
  if (!moved) {
    message(QString::fromLatin1(kDriveUnavailable), CriticalOk, QString::fromLatin1(kDriveError));
    fallBackToHome();
    return;
  }
  files_->refresh();
  letEventsRun();
  files_->refresh();
  letEventsRun();
}

// After a failure the lists go to the home folder (the drive "c:"), once: when that fails
// too, nothing more is tried and nothing more is said.
void DriveFolderBrowser::fallBackToHome() {
  if (fallingBack_) return;
  fallingBack_ = true;
  const QString home = QDir::homePath();
  drives_->setDriveQuietly(QStringLiteral("c:"));
  folders_->setPath(home);
  fallingBack_ = false;
}

void DriveFolderBrowser::onFileClicked(const QString& name) {
  setPathText(files_->folder());
  emit fileClicked(name.trimmed());
  letEventsRun();
}

}  // namespace qm
