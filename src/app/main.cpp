// Starts Qt and shows the first screen.
#include <QApplication>
#include <QLabel>

#include "platform/dialogs.h"
#include "platform/programfolder.h"

int main(int argc, char** argv) {
  // Window positions matter to the screens' hand-over, and Wayland ignores them.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  QString error;
  if (!qm::ProgramFolder::initialise(&error)) {
    qm::message(error, 16, QStringLiteral("Quillmere"));
    return 1;
  }
  QLabel window(QStringLiteral("Quillmere"));
  window.setWindowTitle(QStringLiteral("Quillmere"));
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
