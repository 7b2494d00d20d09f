/*
 * Creates the program's screens one after another, shows each, and hands it to a check given by
 * the test. The same screen is checked again with its hidden panels and its print options open,
 * and the work area once for each section button it shows. The walk runs on state shared through
 * the fixture: screen_ and the display mode must be set before a screen is created, and the two
 * flags decide how a screen is shown and whether its hidden panels are opened. After each screen
 * everything is destroyed, so that the next starts without leftovers.
 */
#include "screenwalk.h"

#include "everyscreen.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>

#include "backup/backupscreen.h"
#include "budget/budgetscreen.h"
#include "calendar/calendar.h"
#include "docimages/documentimagesscreen.h"
#include "frame/contexthelp.h"
#include "leave/leavetracker.h"
#include "panels/printpreviewpanel.h"
#include "picturepages/contactpicturepage.h"
#include "planner/plannerscreen.h"
#include "platform/controls.h"
#include "records/recordentryscreen.h"
#include "vehicles/vehicletrackerscreen.h"
#include "viewers/recordviewergrid.h"
#include "workarea/workareascreen.h"

namespace qm::test {

void ScreenWalkTest::SetUp() {
  // The base fixture is set up first; the registration must be done before a walk, which takes its
  // names from registeredScreenNames().
  ScreenTest::SetUp();
  // As the program registers them at its start.
  registerProgramScreens();
}

void ScreenWalkTest::TearDown() { ScreenTest::TearDown(); }

// Does nothing with asTheUserSees_ off or for a screen that is already gone, so callers need not
// test either.
void ScreenWalkTest::showAsTheUserSees(Screen* s) const {
  if (!asTheUserSees_ || !s) return;
  if (const QRect area = availableGeometry(screen_); s->isMaximizedState() && s->geometry() != area) {
    s->setGeometry(area);
    // Added back after the geometry is set, so the screen still counts as maximized whatever the
    // resize did to its state; its other state bits are kept.
    s->setWindowState(s->windowState() | Qt::WindowMaximized);
    s->applyProportionalLayout();
  }
  activate(s);
  settle();
}

void ScreenWalkTest::showForWalk(Screen* s) {
  s->show();
  s->applyProportionalLayout();
  settle();
}

namespace {

// A panel or a frame that holds controls of its own.
bool isPanel(const QWidget* w) {
  // walkEveryScreen opens the print options panels itself, and a scroll area is a control, not a
  // holder of controls.
  if (qobject_cast<const PrintPreviewPanel*>(w) || qobject_cast<const QAbstractScrollArea*>(w)) return false;
  // The plain frame is matched by its exact class name: a cast to QFrame would also accept its
  // subclasses, labels among them.
  if (!qobject_cast<const ui::Panel3D*>(w) && !qobject_cast<const QGroupBox*>(w) &&
      QString::fromLatin1(w->metaObject()->className()) != QLatin1String("QFrame"))
    return false;
  // A frame without child widgets is a mere line or border with nothing to reach. Children that
  // are not widgets, such as layouts, do not count.
  for (const QObject* o : w->children())
    if (o->isWidgetType()) return true;
  return false;
}

}  // namespace

void ScreenWalkTest::checkHiddenPanels(Screen* s, const std::function<void(Screen*)>& check) {
  // Collected before anything is shown, and by QPointer, because a check may destroy or reveal a
  // panel that is still waiting its turn.
  QList<QPointer<QWidget>> panels;
  for (QWidget* w : s->findChildren<QWidget*>())
    if (w->isHidden() && isPanel(w)) panels.append(w);
  for (const QPointer<QWidget>& panel : panels) {
    if (!panel || !panel->isHidden()) continue;
    // A panel inside a print options panel shows with it.
    bool inPrintPanel = false;
    for (QWidget* p = panel->parentWidget(); p; p = p->parentWidget())
      if (qobject_cast<PrintPreviewPanel*>(p)) inPrintPanel = true;
    if (inPrintPanel) continue;
    SCOPED_TRACE("hidden panel " + panel->objectName().toStdString());
    // Only what was hidden is recorded, so hiding the list again restores the former state. With
    // panel B inside panel A and both hidden, A's turn shows A alone and B's turn shows both. The
    // pointers are plain, so check must leave these panels alive.
    QList<QWidget*> shown;
    for (QWidget* p = panel; p && p != s; p = p->parentWidget())
      if (p->isHidden()) {
        p->show();
        p->raise();
        shown.append(p);
      }
    s->applyProportionalLayout();
    settle();
    check(s);
    for (QWidget* p : shown) p->hide();
    settle();
  }
}

void ScreenWalkTest::walkEveryScreen(const std::function<void(Screen*)>& check) {
  const auto endAll = [this] {
    Screen::destroyAll();
    ContextHelp::closeWindow();
    settle();
    dialogs_.clear();
  };
  for (const QString& name : registeredScreenNames()) {
    SCOPED_TRACE(name.toStdString());
    // A QPointer turns null when the screen destroys itself, during the showing or within check;
    // the tests of s below rely on that.
    QPointer<Screen> s = screenInstance(name);
    // Ends this walk at the first screen that cannot be made; a walk at the next size still runs.
    ASSERT_NE(s, nullptr);
    showForWalk(s);
    showAsTheUserSees(s);
    // A screen that closes itself once shown (the splash) leaves nothing to check.
    if (s) check(s);
    if (!s) {
      endAll();
      continue;
    }
    if (walkHiddenPanels_) checkHiddenPanels(s, check);
    // Its print options panel, shown over it.
    for (PrintPreviewPanel* panel : s->findChildren<PrintPreviewPanel*>()) {
      SCOPED_TRACE("print options");
      panel->showPanel();
      settle();
      // It covers its area, at most a status bar excepted.
      const QRect area(QPoint(0, 0), panel->parentWidget()->size());
      // The right and top edges must match exactly, while the left may fall 2 pixels short and the
      // height 40.
      EXPECT_EQ(panel->geometry().topRight(), area.topRight()) << "a panel half over the screen";
      EXPECT_LE(panel->x(), 2);
      EXPECT_GE(panel->height(), area.height() - 40);
      check(s);
      panel->hidePanel();
      settle();
    }
    endAll();
  }
  // The work area with each of its sections open.
  for (int i = 1; i < 16; ++i) {
    // A new work area for each number, since the click of the round before may have opened other
    // screens.
    auto* area = static_cast<WorkAreaScreen*>(screenInstance(QStringLiteral("WorkArea1")));
    showForWalk(area);
    ui::CommandButton* section = area->SSCommand11(i);
    if (section && section->isVisible()) {
      SCOPED_TRACE("work area section " + section->caption().toStdString());
      section->click();
      settle();
      // The section may open as a screen of its own, so every visible screen is checked, the work
      // area included if it still shows.
      for (Screen* shown : Screen::liveScreens())
        if (shown->isVisible()) {
          showAsTheUserSees(shown);
          shown->applyProportionalLayout();
          settle();
          check(shown);
        }
    }
    endAll();
  }
}

// Four walks in all. The size and mode of the last one, 1024 x 768 and the smaller display, stay
// set afterwards.
void ScreenWalkTest::walkEveryScreenAtBothSizes(const std::function<void(Screen*)>& check) {
  for (const QSize size : {QSize(1280, 1024), QSize(1024, 768)}) {
    screen_ = ScreenInfo{QRect(QPoint(0, 0), size), 96, 96, QRect()};
    for (DisplaySize mode : {DisplaySize::FullScreen, DisplaySize::Smaller}) {
      programState().DisplayMode = mode;
      SCOPED_TRACE(QStringLiteral("%1 x %2, %3")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(mode == DisplaySize::FullScreen ? "full screen" : "smaller display")
                       .toStdString());
      walkEveryScreen(check);
    }
  }
}

QList<QWidget*> ScreenWalkTest::shownControls(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != window) continue;
    if (qobject_cast<QMenuBar*>(w)) continue;
    bool part = false;
    // The search starts at the parent, so a grid or combo box is itself listed and only what lies
    // within it is dropped. Controls placed inside a scroll area are dropped as well.
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
      if (qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
          qobject_cast<QCalendarWidget*>(p)) {
        part = true;
        break;
      }
    }
    if (!part) out.append(w);
  }
  return out;
}

// Builds the path from the control outwards, leaving out unnamed parents and stopping at the
// window, for example "Main: Panel/Button (QPushButton)".
QString ScreenWalkTest::describe(const QWidget* w) {
  QString path = w->objectName();
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (!p->objectName().isEmpty()) path = p->objectName() + QLatin1Char('/') + path;
  return w->window()->objectName() + QStringLiteral(": ") + path + QStringLiteral(" (") +
         QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
}

}  // namespace qm::test
