#include "backup/backupmedium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include "backup/backupset.h"
#include "platform/browser/browserlists.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

bool isRemovableRoot(const QString& root) {
  return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"));
}

}  // namespace

BackupMedium::BackupMedium(const QString& folder) {
  useFolder(folder);
  // The removable volume the folder lies on, to find the folder again on the next disk.
  const QString clean = withClosingSlash(QDir::cleanPath(folder));
  for (const Drive& d : DriveList::mountedDrives()) {
    const QString root = withClosingSlash(d.root);
    if (!isRemovableRoot(root) || !clean.startsWith(root) || root.size() <= volumeRoot_.size()) continue;
    volumeRoot_ = root;
    relative_ = clean.mid(root.size());
  }
}

BackupMedium::~BackupMedium() = default;

void BackupMedium::useFolder(const QString& folder) {
  folder_ = withClosingSlash(folder);
  written_.clear();
}

QString BackupMedium::pathOf(const QString& name) const { return ProgramFolder::findInFolder(folder_, name); }

bool BackupMedium::exists(const QString& name) const { return QFileInfo(pathOf(name)).isFile(); }

QString BackupMedium::key(const QString& path) const { return QFileInfo(path).fileName().toCaseFolded(); }

bool BackupMedium::fits(qint64) const { return true; }

bool BackupMedium::saveWhole(const QString& name, const QByteArray& bytes) {
  const QString path = pathOf(name);
  // The temporary copy needs its whole room while the old file is still there.
  if (!writable() || !fits(bytes.size())) return false;
  if (!saveWholeFile(path, bytes)) return false;
  written_[key(path)] = bytes;
  return true;
}

bool BackupMedium::writeAt(const QString& name, qint64 offset, const QByteArray& bytes) {
  const QString path = pathOf(name);
  if (!writable() || offset < 0) return false;
  const bool existed = QFileInfo(path).isFile();
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
  const qint64 old = f.size();
  const qint64 growth = std::max<qint64>(0, offset + bytes.size() - old);
  const QString k = key(path);
  if (!written_.contains(k)) written_[k] = existed ? f.readAll() : QByteArray();
  auto undo = [&] {
    f.resize(old);
    f.close();
    if (!existed) QFile::remove(path);
    return false;
  };
  if (!fits(growth)) return undo();
  if (!f.seek(offset) || f.write(bytes) != bytes.size()) return undo();
  f.close();
  if (!existed) ProgramFolder::makePrivate(path);
  QByteArray& image = written_[k];
  if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), '\0');
  image.replace(offset, bytes.size(), bytes);
  return true;
}

bool BackupMedium::append(const QString& name, const QByteArray& bytes) {
  const QFileInfo fi(pathOf(name));
  return writeAt(name, fi.isFile() ? fi.size() : 0, bytes);
}

bool BackupMedium::truncate(const QString& name, qint64 size) {
  const QString path = pathOf(name);
  QFile f(path);
  if (!f.exists() || !f.resize(size)) return false;
  const QString k = key(path);
  if (written_.contains(k)) written_[k].truncate(size);
  return true;
}

std::optional<QByteArray> BackupMedium::read(const QString& name) const {
  const QString path = pathOf(name);
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return readWholeFile(path);
}

bool BackupMedium::remove(const QString& name) {
  const QString path = pathOf(name);
  written_.remove(key(path));
  return !QFileInfo::exists(path) || QFile::remove(path);
}

void BackupMedium::removeCategoryFiles(int code, int year) {
  const QDir dir(folder_);
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (isCategoryBackupName(code, year, fi.fileName())) remove(fi.fileName());
}

void BackupMedium::flushToVolume() {
  const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

bool BackupMedium::verify(const QString& last) {
  flushToVolume();
  const QString lastKey = last.toCaseFolded();
  auto check = [&](const QString& k, const QByteArray& expected) {
    const auto back = read(k);
    return back && *back == expected;
  };
  for (auto it = written_.cbegin(); it != written_.cend(); ++it)
    if (it.key() != lastKey && !check(it.key(), it.value())) return false;
  if (written_.contains(lastKey) && !check(lastKey, written_.value(lastKey))) return false;
  return true;
}

bool BackupMedium::takeNextDisk() {
  if (QFileInfo(folder_).isDir()) {
    useFolder(folder_);
    return true;
  }
  if (volumeRoot_.isEmpty()) return false;
  QStringList roots;
  for (const Drive& d : DriveList::mountedDrives())
    if (isRemovableRoot(d.root) && QFileInfo(d.root).isDir()) roots.append(withClosingSlash(d.root));
  if (roots.size() != 1) return false;
  const QString folder = roots.front() + relative_;
  if (!QDir().mkpath(folder)) return false;
  volumeRoot_ = roots.front();
  useFolder(folder);
  return true;
}

}  // namespace qm::backup
