/*
 * Fills three list widgets from the file system: mounted drives in a combo box, a folder with its
 * parents and subfolders, and the files of a folder that match a pattern. The lists don't know
 * each other; each keeps its own state and reports a choice by a signal, so an owner has to
 * connect them. Paths pass through one normalising step before they are stored or compared, which
 * lets plain string comparison decide what lies on which drive. The quiet setters change a list
 * without its signal, so an owner can make one list follow another without a loop.
 */
#include "platform/browser/browserlists.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>

namespace qm {

namespace {

// Blank input stays empty here, because QDir would take an empty path as the working directory.
QString cleanFolder(const QString& dir) {
  if (dir.trimmed().isEmpty()) return {};
  return QDir::cleanPath(QDir(dir).absolutePath());
}

// True when path is root or lies below it.
bool holds(const QString& root, const QString& path) {
  // The root already ends in "/", so the general test below would look for "//".
  if (root == QLatin1String("/")) return path.startsWith(u'/');
  // The added slash keeps "/media/ab" from counting as part of "/media/a".
  return path == root || path.startsWith(root + u'/');
}

}  // namespace

// ---- drives ----

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    if (quiet_ == 0) emit driveChanged(drive());
  });
}

QList<Drive> DriveList::mountedDrives() {
  QList<Drive> out;
  out.append({QStringLiteral("/"), QStringLiteral("/")});
  const QString home = cleanFolder(QDir::homePath());
  if (home != QLatin1String("/")) out.append({home, QStringLiteral("Home (%1)").arg(home)});
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    const QString root = cleanFolder(v.rootPath());
    if (!root.startsWith(QLatin1String("/media/")) && !root.startsWith(QLatin1String("/run/media/"))) continue;
    const QString name = v.displayName().isEmpty() ? QFileInfo(root).fileName() : v.displayName();
    const Drive d{root, QStringLiteral("%1 (%2)").arg(name, root)};
    if (!out.contains(d)) out.append(d);
  }
  return out;
}

void DriveList::refresh() { setDrives(mountedDrives()); }

void DriveList::setDrives(const QList<Drive>& drives) {
  // Read before drives_ is replaced, since drive() looks the current index up in drives_.
  const QString keep = drive();
  // Clearing and refilling move the current index, and those steps must not reach driveChanged. It
  // is a count, not a flag, so quiet sections can nest.
  ++quiet_;
  drives_ = drives;
  clear();
  for (const Drive& d : drives_) addItem(d.label, d.root);
  const int i = indexOfDrive(keep);
  // A removed drive falls to the listed one that holds its path: with "/media/usb" gone, "/" is
  // chosen.
  setCurrentIndex(i >= 0 ? i : (drives_.isEmpty() ? -1 : 0));
  --quiet_;
}

QString DriveList::drive() const {
  const int i = currentIndex();
  return i >= 0 && i < drives_.size() ? drives_[i].root : QString();
}

// With "/" and "/home/ann" listed, "/home/ann/docs" belongs to both and the longer root wins.
QString DriveList::driveOf(const QString& path) const {
  const QString p = cleanFolder(path);
  QString best;
  for (const Drive& d : drives_)
    if (holds(d.root, p) && d.root.size() > best.size()) best = d.root;
  return best;
}

int DriveList::indexOfDrive(const QString& drive) const {
  if (drive.isEmpty()) return -1;
  const QString path = drive.compare(QLatin1String("c:"), Qt::CaseInsensitive) == 0 ? QDir::homePath() : drive;
  const QString root = driveOf(path);
  for (int i = 0; i < drives_.size(); ++i)
    if (drives_[i].root == root) return i;
  return -1;
}

bool DriveList::setDrive(const QString& drive) {
  const int i = indexOfDrive(drive);
  if (i < 0) return false;
  // Choosing the drive already shown succeeds, but the index doesn't change and no signal follows.
  setCurrentIndex(i);
  return true;
}

bool DriveList::setDriveQuietly(const QString& drive) {
  ++quiet_;
  const bool ok = setDrive(drive);
  --quiet_;
  return ok;
}

// ---- folders ----

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openEntry(row(item)); });
}

bool FolderList::setPathQuietly(const QString& dir) {
  const QString p = cleanFolder(dir);
  if (p.isEmpty() || !QFileInfo(p).isDir()) return false;
  path_ = p;
  fill();
  return true;
}

bool FolderList::setPath(const QString& dir) {
  if (!setPathQuietly(dir)) return false;
  emit pathChanged(path_);
  return true;
}

void FolderList::refresh() { fill(); }

void FolderList::openEntry(int row) {
  QListWidgetItem* it = item(row);
  if (!it) return;
  // The path is copied out before fill(), which deletes the item.
  path_ = it->data(Qt::UserRole).toString();
  fill();
  emit pathChanged(path_);
}

void FolderList::fill() {
  clear();
  if (path_.isEmpty()) return;
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The path from the root down, each level indented, then the folder's subfolders.
  QStringList parts = path_.split(u'/', Qt::SkipEmptyParts);
  QString at = QStringLiteral("/");
  auto add = [this](const QIcon& icon, int depth, const QString& name, const QString& full) {
    auto* it = new QListWidgetItem(icon, QString(depth * 2, u' ') + name, this);
    it->setData(Qt::UserRole, full);
  };
  // For "/home/ann" the rows are "/", "home" indented by 2 and "ann" by 4, then subfolders by 6.
  // As the text carries the indent, the full path is kept in UserRole.
  add(open, 0, QStringLiteral("/"), at);
  for (int i = 0; i < parts.size(); ++i) {
    at = QDir(at).filePath(parts[i]);
    add(open, i + 1, parts[i], at);
  }
  // Must come before the subfolders are added, while the last row is still the open folder.
  setCurrentRow(count() - 1);
  const QFileInfoList subs =
      QDir(path_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& s : subs) add(closed, int(parts.size()) + 1, s.fileName(), s.absoluteFilePath());
}

// ---- files ----

FileList::FileList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit fileClicked(item->text()); });
}

void FileList::setPattern(const QString& pattern) {
  pattern_ = pattern;
  fill();
}

bool FileList::setFolder(const QString& dir) {
  const QString p = cleanFolder(dir);
  const QFileInfo info(p);
  if (p.isEmpty() || !info.isDir() || !info.isReadable()) return false;
  folder_ = p;
  fill();
  return true;
}

void FileList::refresh() { fill(); }

void FileList::clickEntry(int row) {
  QListWidgetItem* it = item(row);
  if (!it) return;
  setCurrentItem(it);
  // Sent by hand because setting the current item is no click; the constructor's connection turns
  // it into fileClicked.
  emit itemClicked(it);
}

void FileList::fill() {
  clear();
  if (folder_.isEmpty()) return;
  QDir dir(folder_);
  // "*.bmp;*.jpg" becomes two filters. An empty pattern gives no filters, which lists every file.
  dir.setNameFilters(pattern_.split(u';', Qt::SkipEmptyParts));
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  addItems(dir.entryList());
}

}  // namespace qm
