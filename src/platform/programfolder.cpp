#include "platform/programfolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace qm {
namespace {

QString& currentPath() {
  static QString p;
  return p;
}

// The user's data folder as the environment's bytes give it: XDG_DATA_HOME when it is an
// absolute path, else HOME's .local/share (the rule Qt's standard locations follow).
QByteArray dataHomeBytes() {
  const QByteArray xdg = qgetenv("XDG_DATA_HOME");
  if (xdg.startsWith('/')) return xdg;
  const QByteArray home = qgetenv("HOME");
  if (home.isEmpty()) return {};
  return home + QByteArrayLiteral("/.local/share");
}

// A name of the folder that Qt's file classes reach for a path whose bytes no file name text
// stands for (Qt reads file names as UTF-8 here, so bytes that are no UTF-8 come back as
// replacement characters and name another folder): the folder is created as its bytes say and
// kept open, and the process's own link to that open folder names it. Empty when it cannot be
// made or opened.
QString folderByBytes(const QByteArray& bytes) {
  static QHash<QByteArray, QString> opened;
  if (const auto it = opened.constFind(bytes); it != opened.constEnd()) return *it;
  // Every missing folder along the path, as mkpath would make them.
  for (qsizetype i = 1; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '/') continue;
    const QByteArray part = bytes.left(i);
    if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return {};
  }
  const int fd = ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return {};
  const QString name = QStringLiteral("/proc/self/fd/%1").arg(fd);
  if (!QFileInfo(name).isDir()) {
    ::close(fd);
    return {};
  }
  opened.insert(bytes, name);
  return name;
}

}  // namespace

QString ProgramFolder::defaultPath() {
  const QByteArray dataHome = dataHomeBytes();
  if (!dataHome.isEmpty() && QFile::encodeName(QFile::decodeName(dataHome)) != dataHome) {
    const QString base = folderByBytes(dataHome);
    if (!base.isEmpty()) return base + QStringLiteral("/Quillmere");
  }
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir(base).filePath(QStringLiteral("Quillmere"));
}

QString ProgramFolder::path() {
  if (currentPath().isEmpty()) currentPath() = defaultPath();
  return currentPath();
}

void ProgramFolder::setPath(const QString& dir) { currentPath() = QDir::cleanPath(dir); }

QString ProgramFolder::shippedFolder() {
  const QString installed =
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/quillmere/assets"));
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  return QStringLiteral(QM_SOURCE_ASSETS_DIR);
}

bool ProgramFolder::initialise(QString* error) {
  const QString dir = path();
  if (!QDir().mkpath(dir)) {
    if (error) *error = QStringLiteral("The program folder %1 cannot be created.").arg(dir);
    return false;
  }
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  copyMissing(shippedFolder(), dir);
  return true;
}

int ProgramFolder::copyMissing(const QString& from, const QString& to) {
  int copied = 0;
  QDir src(from);
  if (!src.exists()) return 0;
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString rel = src.relativeFilePath(file);
    // The desktop's own files (the menu entry and its icons) are installed for the desktop.
    if (rel.startsWith(QLatin1String("desktop/"))) continue;
    const QString relDir = QFileInfo(rel).path();
    const QString targetDir = relDir == QStringLiteral(".") ? to : QDir(to).filePath(relDir);
    if (!QDir().mkpath(targetDir)) continue;
    const QString name = QFileInfo(rel).fileName();
    if (QFileInfo::exists(findInFolder(targetDir, name))) continue;
    const QString target = QDir(targetDir).filePath(name);
    if (QFile::copy(file, target)) {
      makePrivate(target);
      ++copied;
    }
  }
  return copied;
}

QString ProgramFolder::findInFolder(const QString& dir, const QString& bareName) {
  if (!isBareName(bareName)) return {};
  QDir d(dir);
  const QString exact = d.filePath(bareName);
  if (QFileInfo::exists(exact)) return exact;
  QDirIterator it(dir, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  while (it.hasNext()) {
    it.next();
    if (it.fileName().compare(bareName, Qt::CaseInsensitive) == 0) return it.filePath();
  }
  return exact;
}

QString ProgramFolder::filePath(const QString& bareName) { return findInFolder(path(), bareName); }

bool ProgramFolder::exists(const QString& bareName) {
  const QString p = filePath(bareName);
  return !p.isEmpty() && QFileInfo(p).isFile();
}

bool ProgramFolder::isBareName(const QString& name) {
  if (name.isEmpty() || name.startsWith(u'.')) return false;
  for (QChar c : name) {
    if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

void ProgramFolder::makePrivate(const QString& fullPath) {
  QFile::setPermissions(fullPath, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace qm
