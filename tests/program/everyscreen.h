#pragma once
// The fixture of the tests over the whole program: the screen fixture with every screen
// registered as the program registers them, and helpers that drive a screen by key events.
#include <array>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "backup/backupscreen.h"
#include "budget/budgetscreen.h"
#include "calendar/calendar.h"
#include "docimages/documentimagesscreen.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "leave/leavetracker.h"
#include "picturepages/contactpicturepage.h"
#include "planner/plannerscreen.h"
#include "platform/controls.h"
#include "platform/keyboard.h"
#include "records/recordentryscreen.h"
#include "start/startscreen.h"
#include "vehicles/vehicletrackerscreen.h"
#include "viewers/recordviewergrid.h"
#include "workarea/workareascreen.h"

namespace qm::test {

// The register functions the program calls at its start, each with its name, so that a test
// holds this list against the program's own.
struct ScreenRegistration {
  const char* name;
  void (*registerScreens)();
};
#define QM_SCREEN_REGISTRATION(function) \
  ScreenRegistration { #function, &function }
inline constexpr std::array kProgramScreenRegistrations = {
    QM_SCREEN_REGISTRATION(registerFrameScreens),       QM_SCREEN_REGISTRATION(registerBackupScreens),
    QM_SCREEN_REGISTRATION(registerWorkAreaScreens),    QM_SCREEN_REGISTRATION(registerPlannerScreens),
    QM_SCREEN_REGISTRATION(registerCalendarScreens),    QM_SCREEN_REGISTRATION(registerRecordScreens),
    QM_SCREEN_REGISTRATION(registerPicturePageScreens), QM_SCREEN_REGISTRATION(registerBudgetScreens),
    QM_SCREEN_REGISTRATION(registerLeaveScreens),       QM_SCREEN_REGISTRATION(registerViewerScreens),
    QM_SCREEN_REGISTRATION(registerVehicleScreens),     QM_SCREEN_REGISTRATION(registerDocumentImageScreens),
};
#undef QM_SCREEN_REGISTRATION

// Every screen, as the program registers them at its start.
inline void registerProgramScreens() {
  for (const ScreenRegistration& r : kProgramScreenRegistrations) r.registerScreens();
}

class EveryScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    programState().DisplayMode = DisplaySize::Smaller;
    SettingsStore::save(settings::StartScreenSmallerDisplay, QStringLiteral("Yes"));
    registerProgramScreens();
  }

  // The screen shown as its caller shows it (the modal ones shown modeless here), active.
  Screen* openScreen(const QString& name) {
    Screen* s = screenInstance(name);
    if (!s) return nullptr;
    s->show();
    activate(s);
    settle();
    return s;
  }

  // A key as the user types it: to the control with the focus, through Qt's shortcuts.
  static void type(Screen* s, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* to = s->focusWidget() ? s->focusWidget() : s;
    QTest::keyClick(to, Qt::Key(key), mods);
    settle();
  }

  // The Tab stop that holds the focus after each of count presses.
  static QList<QWidget*> walk(Screen* s, int count, int key = Qt::Key_Tab,
                              Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QList<QWidget*> out;
    for (int i = 0; i < count; ++i) {
      type(s, key, mods);
      out.append(ui::tabStopHolding(s, s->focusWidget()));
    }
    return out;
  }

  // The questions asked since the last call.
  QStringList takeAsked() {
    const QStringList texts = dialogs_.askedTexts();
    dialogs_.clear();
    return texts;
  }

  // The design names of controls, for readable failures.
  static QStringList names(const QList<QWidget*>& ws) {
    QStringList out;
    for (const QWidget* w : ws) {
      if (!w) {
        out.append(QStringLiteral("(none)"));
        continue;
      }
      const QString caption = ui::accessKeyCaption(w);
      QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
      if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += QStringLiteral(" \"") + b->text() + u'"';
      else if (!caption.isEmpty()) n += QStringLiteral(" \"") + caption + u'"';
      out.append(n);
    }
    return out;
  }

  // The first shown button of the screen whose caption reads so.
  static QAbstractButton* buttonCaptioned(QWidget* s, const QString& caption) {
    for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
      if (b->text() == caption && b->isVisibleTo(s->window())) return b;
    return nullptr;
  }
};

}  // namespace qm::test
