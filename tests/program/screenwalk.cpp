#include "screenwalk.h"

#include "everyscreen.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenuBar>
#include <QPointer>

#include "backup/backup1.h"
#include "budget/budget1a.h"
#include "calendar/calendar.h"
#include "docimages/photoview1.h"
#include "frame/contexthelp.h"
#include "leave/leavetracker.h"
#include "picturepages/addbkdisplay2.h"
#include "planner/zcalandar1.h"
#include "records/recordentryscreen.h"
#include "vehicles/automaint.h"
#include "viewers/recordviewergrid.h"
#include "platform/controls.h"
#include "workarea/printpreviewpanel.h"
#include "workarea/workarea1.h"

namespace qm::test {

void ScreenWalkTest::SetUp() {
  ScreenTest::SetUp();
  // As the program registers them at its start.
  registerFrameScreens();
  registerSubsystemScreens();
}

void ScreenWalkTest::TearDown() { ScreenTest::TearDown(); }

void ScreenWalkTest::showForWalk(Screen* s) {
  s->show();
  s->applyProportionalLayout();
  settle();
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
    QPointer<Screen> s = screenInstance(name);
    ASSERT_NE(s, nullptr);
    showForWalk(s);
    // A screen that closes itself once shown (the splash) leaves nothing to check.
    if (s) check(s);
    if (!s) {
      endAll();
      continue;
    }
    // Its print options panel, shown over it.
    for (PrintPreviewPanel* panel : s->findChildren<PrintPreviewPanel*>()) {
      SCOPED_TRACE("print options");
      panel->showPanel();
      settle();
      // It covers its area, at most a status bar excepted.
      const QRect area(QPoint(0, 0), panel->parentWidget()->size());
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
    auto* area = static_cast<WorkArea1*>(screenInstance(QStringLiteral("WorkArea1")));
    showForWalk(area);
    ui::CommandButton* section = area->SSCommand11(i);
    if (section && section->isVisible()) {
      SCOPED_TRACE("work area section " + section->caption().toStdString());
      section->click();
      settle();
      for (Screen* shown : Screen::liveScreens())
        if (shown->isVisible()) {
          shown->applyProportionalLayout();
          settle();
          check(shown);
        }
    }
    endAll();
  }
}

QList<QWidget*> ScreenWalkTest::shownControls(QWidget* window) {
  QList<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->window() != window) continue;
    if (qobject_cast<QMenuBar*>(w)) continue;
    bool part = false;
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

QString ScreenWalkTest::describe(const QWidget* w) {
  QString path = w->objectName();
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (!p->objectName().isEmpty()) path = p->objectName() + QLatin1Char('/') + path;
  return w->window()->objectName() + QStringLiteral(": ") + path + QStringLiteral(" (") +
         QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(')');
}

}  // namespace qm::test
