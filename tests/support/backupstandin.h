#pragma once
// The backup screen for the tests of the screens that hand it a request: it notes what each
// opening was handed, runs the test's action while open (a restore that puts a file in place),
// then closes and sets the code and the mode back to 0, as the backup screen does.
#include <QList>
#include <QSize>
#include <QString>
#include <QTimer>
#include <functional>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/screen.h"
#include "platform/dialogs.h"

namespace qm::test {

// One opening of the backup screen: the program state's hand-off as it loaded, and how many
// questions the scripted dialogs had asked by then.
struct BackupVisit {
  int code = 0;
  int mode = 0;
  int year = 0;
  int questionsBefore = 0;
};

class BackupStandIn : public Screen {
 public:
  static constexpr const char* kName = kBackupScreenName;
  static BackupStandIn* instance() { return instanceOf<BackupStandIn>(); }
  BackupStandIn() : Screen(QString::fromLatin1(kName), QSize(6000, 3000)) {}

  // The openings in order, and what runs during each; a test's set-up resets both.
  static inline QList<BackupVisit> visits;
  static inline std::function<void()> whileOpen;
  static void reset() {
    visits.clear();
    whileOpen = {};
  }
  // The code, the mode and the year of each opening.
  static QList<QList<int>> handed() {
    QList<QList<int>> out;
    for (const BackupVisit& v : visits) out.append({v.code, v.mode, v.year});
    return out;
  }

 protected:
  void onLoad() override {
    const ProgramState& s = programState();
    const auto* scripted = dynamic_cast<const ScriptedDialogs*>(&dialogs());
    visits.append({s.BackupCategoryCode, s.BackupMode, s.BackupYear, scripted ? int(scripted->asked().size()) : 0});
    if (whileOpen) whileOpen();
    QTimer::singleShot(0, this, &QWidget::close);
  }
  void onUnload() override {
    programState().BackupCategoryCode = 0;
    programState().BackupMode = 0;
  }
};

}  // namespace qm::test
