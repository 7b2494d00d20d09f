// Starts Qt, shows the splash and the Start Screen, and ends when a screen ends the program.
#include <QApplication>

#include "backup/backupscreen.h"
#include "budget/budgetscreen.h"
#include "calendar/calendar.h"
#include "docimages/documentimagesscreen.h"
#include "frame/contexthelp.h"
#include "frame/programicon.h"
#include "frame/screen.h"
#include "leave/leavetracker.h"
#include "picturepages/contactpicturepage.h"
#include "planner/plannerscreen.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "records/recordentryscreen.h"
#include "start/startscreen.h"
#include "vehicles/vehicletrackerscreen.h"
#include "viewers/recordviewergrid.h"
#include "workarea/workareascreen.h"

int main(int argc, char** argv) {
  // Window positions matter to the screens' hand-over, and Wayland ignores them.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quillmere"));
  // The desktop entry that starts the program, and the emblem of every window.
  QGuiApplication::setDesktopFileName(QStringLiteral("quillmere"));
  qm::useProgramIcon();
  // The program ends only through its own exit commands, never because a window closed.
  QApplication::setQuitOnLastWindowClosed(false);
  QString error;
  if (!qm::ProgramFolder::initialise(&error)) {
    qm::message(error, 16, QStringLiteral("Quillmere"));
    return 1;
  }

  // The screens that exist in this build, shown by name.
  qm::registerFrameScreens();
  qm::registerBackupScreens();
  qm::registerWorkAreaScreens();
  qm::registerPlannerScreens();
  qm::registerCalendarScreens();
  qm::registerRecordScreens();
  qm::registerPicturePageScreens();
  qm::registerBudgetScreens();
  qm::registerLeaveScreens();
  qm::registerViewerScreens();
  qm::registerVehicleScreens();
  qm::registerDocumentImageScreens();

  // Loading the Start Screen shows the splash; a screen too small ends the program there.
  qm::StartScreen* start = qm::StartScreen::instance();
  int result = 0;
  if (!qm::Screen::programEnding()) {
    start->showModeless();
    result = app.exec();
  }
  qm::ContextHelp::closeWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  qm::Screen::destroyAll();
  return result;
}
