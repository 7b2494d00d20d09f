/*
 * Tests the hand-off to the backup screen: the title for a category code, what the screen states
 * for a request, and the request being cleared once it closes. The hand-off returns after the
 * screen has closed, so a test first queues a timer that reads the open screen and presses its
 * button, then makes the request and compares what was noted.
 */
#include "backup/backup1.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/startfrm.h"
#include "platform/twips.h"
#include "support/fixture.h"

namespace qm {
namespace {

class BackupHandOffTest : public test::QmTest {
 protected:
  // The program state and the screen measurements are global, so both are set afresh here; the
  // fixed 1280 by 1024 screen keeps the results independent of the machine.
  void SetUp() override {
    QmTest::SetUp();
    folder_ = QDir::currentPath();
    programState() = ProgramState{};
    programState().SplashShown = 99;
    setScreenInfoProvider([] { return ScreenInfo{QRect(0, 0, 1280, 1024), 96, 96}; });
    registerFrameScreens();
    registerBackupScreens();
  }
  void TearDown() override {
    Screen::destroyAll();
    // No event loop runs between tests, so objects waiting in deleteLater() are deleted by hand,
    // before the registration and the screen measurements are taken away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    unregisterScreen(QStringLiteral("Backup1"));
    setScreenInfoProvider({});
    QDir::setCurrent(folder_);
    QmTest::TearDown();
  }

  // Closes the backup screen once it shows, noting its caption and its statement.
  void closeBackupScreenWhenShown() {
    // A zero timer fires when an event loop next runs, here the one that runs while the backup
    // screen is open. It must therefore be queued before the request is made.
    QTimer::singleShot(0, [this] {
      auto* b = static_cast<Backup1*>(Screen::find(QStringLiteral("Backup1")));
      if (!b) return;
      caption_ = b->windowTitle();
      statement_ = b->Label1->caption();
      b->Command1->click();
    });
  }

  QString caption_, statement_;
  QString folder_;
};

TEST_F(BackupHandOffTest, TheTitleOfEveryCategory) {
  struct Case {
    int code;
    const char* title;
  };
  const Case cases[] = {
      {0, "User Created Files"},
      {1, "User Created Files"},
      {2, "Employee Information Files"},
      {27, "Vehicle Maintenance Tracker Files"},
      {32, "2014 Daily Planner File"},
      {37, "2014 Budget File"},
      {38, "Address Book Files"},
      {41, "Document Images Files"},
      {44, "2014 Employee Sick Leave File"},
      {47, "2014 Employee Vacation File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(backupCategoryTitle(c.code, 2014), QString::fromLatin1(c.title));
  }
  // Gaps between the categories and codes beyond either end have no title.
  for (int unused : {-1, 4, 30, 34, 42, 48, 100}) EXPECT_FALSE(backupCategoryTitle(unused, 2014)) << unused;
}

TEST_F(BackupHandOffTest, TheBackupScreenStatesItsCategoryAndClearsTheRequestWhenItCloses) {
  struct Case {
    int code;
    int year;
    const char* caption;
    const char* statement;
  };
  // Codes 32 and 33 share a title and differ in direction: the even code backs up, the odd one
  // restores. Code 1 passes year 0 because its title holds no year.
  const Case cases[] = {
      {32, 2014, "2014 Daily Planner File", "Backup: 2014 Daily Planner File"},
      {33, 2014, "2014 Daily Planner File", "Restore: 2014 Daily Planner File"},
      {1, 0, "User Created Files", "Restore: User Created Files"},
      {46, 2015, "2015 Employee Vacation File", "Backup: 2015 Employee Vacation File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    closeBackupScreenWhenShown();
    EXPECT_TRUE(BackupRestoreHandOff(c.code, c.year));
    EXPECT_EQ(caption_, QString::fromLatin1(c.caption));
    EXPECT_EQ(statement_, QString::fromLatin1(c.statement));
    EXPECT_EQ(programState().BackupCategoryCode, 0);
    EXPECT_EQ(programState().BackupMode, 0);
    EXPECT_EQ(programState().BackupYear, c.year) << "the year is the caller's";
    // Carries out deletions still queued from this pass before the next one looks the screen up by
    // name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The menu command makes the same request as code 1 in the cases above, with no question asked on
// the way.
TEST_F(BackupHandOffTest, TheStartScreensRestoreCommand) {
  Startfrm* start = Startfrm::instance();
  start->show();
  closeBackupScreenWhenShown();
  start->mURestore->trigger();
  EXPECT_EQ(caption_, QStringLiteral("User Created Files"));
  EXPECT_EQ(statement_, QStringLiteral("Restore: User Created Files"));
  EXPECT_EQ(programState().BackupCategoryCode, 0);
  EXPECT_EQ(programState().BackupMode, 0);
  EXPECT_TRUE(start->isVisible()) << "the backup screen takes no part in the hand-over";
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

}  // namespace
}  // namespace qm
