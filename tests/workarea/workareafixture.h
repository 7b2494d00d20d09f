#pragma once
// The work area's test fixture: the screen fixture, the work area registered, small screens
// standing in for the screens of later versions, and helpers to open the work area from a
// shown Start Screen.
#include <QMenu>
#include <QTimer>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "support/backupstandin.h"
#include "workarea/workareascreen.h"

namespace qm::test {

// Counts how often each stand-in screen loaded.
struct StandInLog {
  int loads = 0;
};
inline StandInLog& standInLog(const QString& name) {
  static QHash<QString, StandInLog> logs;
  return logs[name];
}

// A screen of a later version: it takes the work area's place as the hand-over table says.
#define QM_STAND_IN(Cls, NameText)                                             \
  class Cls : public Screen {                                                  \
   public:                                                                     \
    static constexpr const char* kName = NameText;                             \
    static Cls* instance() { return instanceOf<Cls>(); }                       \
    Cls() : Screen(QString::fromLatin1(kName), QSize(9000, 7000)) {}           \
                                                                               \
   protected:                                                                  \
    void onLoad() override { ++standInLog(QString::fromLatin1(kName)).loads; } \
  };

QM_STAND_IN(BudgetStandIn, "Budget1a")
QM_STAND_IN(AdvisorStandIn, "InfoAdv")
QM_STAND_IN(ToolsStandIn, "ToolsandInfo1")
QM_STAND_IN(EntryStandIn, "FView")

class WorkAreaTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<WorkAreaScreen>();
    programState().DisplayMode = DisplaySize::Smaller;
    standInLog(QStringLiteral("Budget1a")) = {};
    standInLog(QStringLiteral("InfoAdv")) = {};
    standInLog(QStringLiteral("ToolsandInfo1")) = {};
    standInLog(QStringLiteral("FView")) = {};
    BackupStandIn::reset();
    useSmallerDisplay(true);
  }

  // The display mode the Start Screen loads with (its stored choice).
  static void useSmallerDisplay(bool smaller) {
    SettingsStore::save(settings::StartScreenSmallerDisplay, smaller ? QStringLiteral("Yes") : QStringLiteral("No"));
  }

  // The Start Screen shown, then the work area opened from it and made active.
  WorkAreaScreen* open() {
    StartScreen* start = StartScreen::instance();
    start->show();
    settle();
    WorkAreaScreen* w = WorkAreaScreen::instance();
    w->show();
    activate(w);
    settle();
    return w;
  }

  // The work area becomes the active window again, as after another screen of the program.
  static void reactivate(WorkAreaScreen* w) { w->handleActivation(); }

  // The texts asked, in order, and a fresh record for the next step.
  QStringList takeAsked() {
    QStringList t = dialogs_.askedTexts();
    dialogs_.clear();
    return t;
  }

  static bool shown(const QWidget* w) { return w && !w->isHidden(); }
  static bool lightBlue(const ui::CommandButton* b) { return b->foreColour() == ui::kCurrentCaptionColour; }

  static inline const QString SaveQuestion = QStringLiteral("Save changes/entries before next action?");
  static inline const QString ExitQuestion = QStringLiteral("Exit Quillmere?");
};

}  // namespace qm::test
