/*
 * Gathers the shipped PNG sizes into one icon and sets it for the whole application.
 */
#include "frame/programicon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/programfolder.h"

namespace qm {

QIcon programIcon() {
  QIcon icon;
  const QDir themes(QDir(ProgramFolder::shippedFolder()).filePath(QStringLiteral("desktop/icons/hicolor")));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString file = themes.filePath(QStringLiteral("%1x%1/apps/quillmere.png").arg(size));
    if (QFileInfo(file).isFile()) icon.addFile(file, QSize(size, size));
  }
  return icon;
}

void useProgramIcon() {
  static bool done = false;
  // done is set after the QApplication test, so a call made before one exists does not use up the
  // single attempt.
  if (done || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  done = true;
  const QIcon icon = programIcon();
  if (!icon.isNull()) QApplication::setWindowIcon(icon);
}

}  // namespace qm
