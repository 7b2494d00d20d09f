#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace qm {
namespace {

QString& currentPath() {
  static QString p;
  return p;
}

}  // namespace

QString ProgramFolder::defaultPath() {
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
