/*
 * These tests drive the backup screen the way the program does: they queue a check, call the
 * hand-off and look at what it leaves behind. The call returns only after the screen has closed,
 * so the check has to be queued first and runs from inside the call. Checks work the screen's
 * controls and copy out any state needed later, because the screen is closed by the time the test
 * goes on. Dialogs are answered from a queue filled beforehand and are recorded for inspection.
 * Drives are replaced by temporary folders, and the global program state is reset before each
 * test.
 */
#include "backup/backupscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <functional>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "start/startscreen.h"
#include "support/fixture.h"

namespace qm {
namespace {

class BackupHandOffTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // Kept so that TearDown can return to it, since the current folder belongs to the whole
    // process and a change would carry over into later tests.
    folder_ = QDir::currentPath();
    // Program state is global, so request codes or a year left by an earlier test would otherwise
    // reach this one.
    programState() = ProgramState{};
    programState().SplashShown = true;
    // A fixed screen makes positions and sizes independent of the machine that runs the tests.
    setScreenInfoProvider([] { return ScreenInfo{QRect(0, 0, 1280, 1024), 96, 96, QRect()}; });
    registerFrameScreens();
    registerBackupScreens();
  }
  void TearDown() override {
    Screen::destroyAll();
    // Objects released with deleteLater are normally destroyed by a running event loop. None runs
    // here, so their deletion is forced before the registration goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    unregisterScreen(QStringLiteral("Backup1"));
    setScreenInfoProvider({});
    QDir::setCurrent(folder_);
    QmTest::TearDown();
  }

  // Runs check on the backup screen once it shows, then closes it with its exit button.
  void whenShown(std::function<void(BackupScreen*)> check) {
    // The zero timer fires when an event loop next runs, which happens inside the hand-off that
    // the test starts afterwards. The check is copied into the timer, but the locals it captures
    // by reference are not, so they must outlive the hand-off.
    QTimer::singleShot(0, [this, check] {
      auto* b = static_cast<BackupScreen*>(Screen::find(QStringLiteral("Backup1")));
      // With no screen there is nothing to close; shown_ stays false, and that is how a test
      // notices that its check never ran.
      if (!b) return;
      shown_ = true;
      check(b);
      // A failed ASSERT inside check returns from check alone, so this click still happens and the
      // waiting hand-off can end.
      b->SSCommand1->click();
    });
  }
  // Temporary folders standing in for drives, and the home folder as "c:".
  void useTestDrives(BackupScreen* b) {
    // The folder behind "b:" is never created, which makes that drive one that is not ready. "a:"
    // is a real, initially empty folder.
    b->Drive1->setDrives({{QDir::homePath(), QStringLiteral("c:")},
                          {driveA_.path(), QStringLiteral("a:")},
                          {driveB_.path() + QStringLiteral("/gone"), QStringLiteral("b:")}});
  }

  // Set by whenShown and not cleared there, so a test with several runs clears it itself to prove
  // each one.
  bool shown_ = false;
  QString folder_;
  QTemporaryDir driveA_, driveB_;
};

// Codes come in pairs with one title: 0 and 1 both give "User Created Files". The year appears
// only in titles of yearly files, so 2014 is passed for every code but changes just some of the
// results.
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
  // Codes outside the range and codes in the gaps between categories have no title at all, which a
  // caller can tell from a title.
  for (int unused : {-1, 4, 30, 34, 42, 48, 100}) EXPECT_FALSE(backupCategoryTitle(unused, 2014)) << unused;
}

// Runs two backups and two restores through the hand-off and checks the texts, the initial state
// of the controls and what remains of the request. The year must survive while the code and the
// mode return to 0.
TEST_F(BackupHandOffTest, TheScreenShowsItsCategoryInEitherModeAndClearsTheRequestWhenItCloses) {
  struct Case {
    int code;
    int year;
    const char* caption;
    const char* start;
    const char* status;
  };
  const Case cases[] = {
      {32, 2014, "Backup 2014 Daily Planner File", "&Make Backup", "Making Backup"},
      {33, 2014, "Restore 2014 Daily Planner File from Backup Media", "&Restore 2014 Daily Planner File",
       "Restoring User Created Files"},
      {1, 0, "Restore User Created Files from Backup Media", "&Restore User Created Files",
       "Restoring User Created Files"},
      {46, 2015, "Backup 2015 Employee Vacation File", "&Make Backup", "Making Backup"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // An odd code asks for a restore and an even one for a backup: 33 % 2 is 1, so 33 restores
    // what 32 backs up.
    const bool restore = c.code % 2 == 1;
    whenShown([&](BackupScreen* b) {
      EXPECT_EQ(b->windowTitle(), QString::fromLatin1(c.caption));
      EXPECT_EQ(b->SSCommand2->text(), QString::fromLatin1(c.start));
      EXPECT_EQ(b->SSPanel2->caption(), QString::fromLatin1(c.status));
      // The status text is already set for the mode, but its panel stays hidden until a run needs
      // it.
      EXPECT_FALSE(b->SSPanel2->isVisible());
      EXPECT_FALSE(b->ProgressBar1->isVisible());
      // Nothing can be started on the folder the screen opens with; a drive or folder has to be
      // chosen first.
      EXPECT_FALSE(b->SSCommand2->isEnabled());
      EXPECT_FALSE(b->mOM->isEnabled());
      EXPECT_FALSE(b->mOr->isEnabled());
      // Each mode has its own run item, and the other one is hidden. Both begin disabled.
      EXPECT_EQ(b->mOM->isVisible(), !restore);
      EXPECT_EQ(b->mOr->isVisible(), restore);
      EXPECT_EQ(b->Label5->caption(), b->Dir1->path());
      EXPECT_EQ(b->Label5->geometry().left(),
                b->Label4->geometry().left() + b->Label4->geometry().width() + twipsToPixelsX(30))
          << "30 twips to the right of Path:";
    });
    // This call opens the screen, lets the queued check run and returns once the exit button has
    // closed it.
    EXPECT_TRUE(BackupRestoreHandOff(c.code, c.year));
    EXPECT_TRUE(shown_);
    EXPECT_EQ(programState().BackupCategoryCode, 0);
    EXPECT_EQ(programState().BackupMode, 0);
    EXPECT_EQ(programState().BackupYear, c.year) << "the year is the caller's";
    // Destroys screens awaiting deletion now, so that the next case does not begin with objects of
    // this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// The start button and the run item follow different rules. A folder change updates only the
// button, while a drive change enables both, so the steps run in this order to catch the item
// still disabled.
TEST_F(BackupHandOffTest, DriveAndFolderChangesEnableTheStartAndTheRunItem) {
  whenShown([&](BackupScreen* b) {
    useTestDrives(b);
    // A folder change alone follows the folder but never enables the run item.
    ASSERT_TRUE(b->Dir1->setPath(driveA_.path()));
    EXPECT_TRUE(b->SSCommand2->isEnabled());
    EXPECT_FALSE(b->mOM->isEnabled());
    EXPECT_EQ(b->Label5->caption(), b->Dir1->path());
    // Moving to the program folder takes back the enabling that the previous folder change gave.
    ASSERT_TRUE(b->Dir1->setPath(ProgramFolder::path()));
    EXPECT_FALSE(b->SSCommand2->isEnabled()) << "the program folder";
    // A drive change enables the run item.
    ASSERT_TRUE(b->Drive1->setDrive(driveA_.path()));
    EXPECT_TRUE(b->SSCommand2->isEnabled());
    EXPECT_TRUE(b->mOM->isEnabled());
    // No message so far, so the first dialog recorded below must come from the drive that is not
    // ready.
    EXPECT_TRUE(dialogs_.asked().isEmpty());
    // A drive that is not ready: the message, then "c:" with the start disabled.
    ASSERT_TRUE(b->Drive1->setDrive(driveB_.path() + QStringLiteral("/gone")));
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].text, QStringLiteral("Device/Drive is Unavailable!"));
    EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Device/Drive Error"));
    EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Critical);
    // The failed drive does not stay selected: the list is back on the entry for "c:", which here
    // is the home folder.
    EXPECT_EQ(b->Drive1->drive(), QDir::homePath());
    EXPECT_FALSE(b->SSCommand2->isEnabled());
  });
  EXPECT_TRUE(BackupRestoreHandOff(0, std::nullopt));
  EXPECT_TRUE(shown_);
}

// The start button cannot be the only guard, because the run item stays enabled after a move into
// the program folder. The refusal therefore has to come when a run is asked for, for backup and
// restore alike, and for folders inside as well.
TEST_F(BackupHandOffTest, TheProgramFolderIsRefusedFromEveryEntryPoint) {
  const QString program = ProgramFolder::path();
  ASSERT_TRUE(QDir(program).mkpath(QStringLiteral("Inside")));
  // A category file in the program folder whose bytes show at the end that no refused run touched
  // it.
  writeFile(QStringLiteral("Addbk2.Fil"), QByteArray("index"));
  for (int code : {38, 39}) {
    SCOPED_TRACE(code);
    // Without this the second code would pass on the flag left by the first.
    shown_ = false;
    whenShown([&](BackupScreen* b) {
      useTestDrives(b);
      ASSERT_TRUE(b->Drive1->setDrive(driveA_.path()));  // enables the run item
      QAction* item = code == 38 ? b->mOM : b->mOr;
      for (const QString& folder : {program, program + QStringLiteral("/Inside")}) {
        ASSERT_TRUE(b->Dir1->setPath(folder));
        ASSERT_TRUE(item->isEnabled());
        // Each folder is counted on its own, without the messages of the folder before.
        dialogs_.clear();
        item->trigger();
        b->SSCommand2->click();  // enabled for the folder inside, and refused as well
        // In the program folder itself the button is disabled and its click does nothing, so only
        // the item asks: 1 message. In the folder inside both are enabled, which makes 2.
        const int expected = folder == program ? 1 : 2;
        ASSERT_EQ(dialogs_.asked().size(), expected) << folder.toStdString();
        for (const auto& asked : dialogs_.asked()) {
          EXPECT_EQ(asked.title, QStringLiteral("Backup Location"));
          EXPECT_EQ(asked.text, QStringLiteral("The program folder cannot be used as a backup "
                                               "location!\rPlease select another Drive or Folder."));
          EXPECT_EQ(asked.icon, MessageIcon::Information);
        }
      }
    });
    EXPECT_TRUE(BackupRestoreHandOff(code, std::nullopt));
    EXPECT_TRUE(shown_);
    EXPECT_EQ(readFile(QStringLiteral("Addbk2.Fil")), QByteArray("index"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Both answers must leave the old backup set, the program's files and the folder listing as they
// were, and still end with the request cleared.
TEST_F(BackupHandOffTest, NoAndCancelToTheConfirmationChangeNothing) {
  writeFile(QStringLiteral("Addbk2.Fil"), QByteArray("index"));
  for (int answer : {AnswerNo, AnswerCancel}) {
    SCOPED_TRACE(answer);
    // Drops the dialogs of the previous round so that the count of one below holds for each
    // answer.
    dialogs_.clear();
    dialogs_.answer(answer);
    QFile old(driveA_.filePath(QStringLiteral("Addbk1.ZZ1")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old set");
    // Closing writes the buffered bytes out before the screen works on the folder.
    old.close();
    whenShown([&](BackupScreen* b) {
      useTestDrives(b);
      ASSERT_TRUE(b->Drive1->setDrive(driveA_.path()));
      b->SSCommand2->click();
      ASSERT_EQ(dialogs_.asked().size(), 1);
      EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Delete Files"));
      EXPECT_EQ(dialogs_.asked()[0].text, QStringLiteral("This utility will first Delete all existing Address Book "
                                                         "files\rlocated in Path: ") +
                                              b->Label5->caption() + QStringLiteral("\r\rProceed?"));
      EXPECT_EQ(dialogs_.asked()[0].buttons, MessageButtons::YesNoCancel);
      EXPECT_EQ(dialogs_.asked()[0].defaultButton, 2);
      // The destination is already stored, with its closing slash, when the question is asked.
      // Answering No or Cancel does not clear it.
      EXPECT_EQ(b->BackupDestinationFolder, QDir(driveA_.path()).absolutePath() + u'/');
      EXPECT_FALSE(b->ProgressBar1->isVisible());
      EXPECT_FALSE(b->SSPanel2->isVisible());
    });
    EXPECT_TRUE(BackupRestoreHandOff(38, std::nullopt));
    // The old file is still there and no description file has joined it, so neither the deletion
    // nor the writing began.
    EXPECT_EQ(QDir(driveA_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Addbk1.ZZ1")});
    EXPECT_EQ(readFile(QStringLiteral("Addbk2.Fil")), QByteArray("index"));
    EXPECT_EQ(programState().BackupCategoryCode, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Opens the screen from the start screen's own menu item instead of calling the hand-off directly,
// since the position is reckoned from the start screen's frame.
TEST_F(BackupHandOffTest, TheScreenSitsBelowTheCentreOfTheStartScreen) {
  StartScreen* start = StartScreen::instance();
  start->show();
  whenShown([&](BackupScreen* b) {
    const QRect s = start->frameGeometry(), g = b->frameGeometry();
    // Within the frame's own margins, which the window system adds once it shows.
    EXPECT_NEAR(g.left(), s.left() + s.width() / 2 - g.width() / 2, 4);
    // Centred, then moved down by 415 twips. A twip is 1/1440 inch, so at 96 dots per inch 15
    // twips make a pixel and the shift is about 28 pixels.
    EXPECT_NEAR(g.top(), s.top() + s.height() / 2 - g.height() / 2 + twipsToPixelsY(415), 4);
  });
  // Goes on only after the backup screen has closed, so the check must already be queued.
  start->mURestore->trigger();
  EXPECT_TRUE(shown_);
  EXPECT_EQ(programState().BackupCategoryCode, 0);
  EXPECT_EQ(programState().BackupMode, 0);
  EXPECT_TRUE(start->isVisible()) << "the backup screen takes no part in the hand-over";
}

// Yearly categories are copied file by file under a second name, one file for code 36 and two for
// 44 and 46. The contents are numbered so that swapped copies would be noticed.
TEST_F(BackupHandOffTest, YearFilesAreCopiedWholeWithTheirRowCounts) {
  struct Case {
    int code;
    std::vector<std::pair<const char*, const char*>> files;  // program name, copy name
  };
  const Case cases[] = {
      {36, {{"2014.Fil", "2014.Bup"}}},
      {44, {{"2014.SL1", "2014.Sp1"}, {"2014.Sl2", "2014.Sp2"}}},
      {46, {{"2014.Vl1", "2014.Vp1"}, {"2014.Vl2", "2014.Vp2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    QTemporaryDir dest;
    // The counter gives each file its own bytes, "year bytes 0" and then "year bytes 1", and is
    // set back to 0 before the comparison.
    int i = 0;
    for (const auto& [file, copy] : c.files)
      writeFile(QString::fromLatin1(file), QByteArray("year bytes ") + char('0' + i++));
    // For code 36 this is the name of the copy in capitals, so the run meets a set that is already
    // there. For the other codes it belongs to another category.
    QFile old(dest.filePath(QStringLiteral("2014.BUP")));  // an older copy in another spelling is replaced
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    QString status;
    whenShown([&](BackupScreen* b) {
      // Each case has its own destination, so the drive list is built here and not taken from
      // useTestDrives.
      b->Drive1->setDrives({{QDir::homePath(), QStringLiteral("c:")}, {dest.path(), QStringLiteral("a:")}});
      ASSERT_TRUE(b->Drive1->setDrive(dest.path()));
      b->SSCommand2->click();
      // Read while the screen is still open; after the hand-off returns only this copy is left.
      status = b->SSPanel2->caption();
      EXPECT_FALSE(b->ProgressBar1->isVisible());
    });
    EXPECT_TRUE(BackupRestoreHandOff(c.code, 2014));
    EXPECT_EQ(status, QStringLiteral("Backup Complete"));
    i = 0;
    for (const auto& [file, copy] : c.files) {
      QFile f(ProgramFolder::findInFolder(dest.path(), QString::fromLatin1(copy)));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << copy;
      EXPECT_EQ(f.readAll(), QByteArray("year bytes ") + char('0' + i++));
    }
    EXPECT_EQ(dialogs_.asked().size(), 1) << "only the confirmation";
    // Clears the program folder so that each case starts with its own files alone.
    for (const auto& [file, copy] : c.files) QFile::remove(path(QString::fromLatin1(file)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Two failures after a confirmed start: first the source is missing, then the copy cannot be
// written. Each gives one message after the confirmation and ends with the failed status.
TEST_F(BackupHandOffTest, AMissingYearFileOrAFailedCopyEndsTheRun) {
  // No budget year: the message, nothing written, "Backup Failed".
  dialogs_.answer(AnswerYes);
  QString status;
  // Opens the screen for a code, starts a run onto "a:" and keeps the final status. The
  // destination is the same folder each time, so the second run sees what the first one left.
  auto run = [&](int code) {
    whenShown([&](BackupScreen* b) {
      useTestDrives(b);
      ASSERT_TRUE(b->Drive1->setDrive(driveA_.path()));
      b->SSCommand2->click();
      status = b->SSPanel2->caption();
    });
    EXPECT_TRUE(BackupRestoreHandOff(code, 2014));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  run(36);
  // Entry 0 is the delete confirmation and entry 1 the message about the missing file.
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[1].text, QStringLiteral("There is no 2014 Budget File to back up!"));
  EXPECT_EQ(dialogs_.asked()[1].title, QStringLiteral("Backup"));
  EXPECT_EQ(status, QStringLiteral("Backup Failed"));
  EXPECT_TRUE(QDir(driveA_.path()).entryList(QDir::Files).isEmpty());
  // The failed run must not create the year file it was looking for, or a later run would find an
  // empty one.
  EXPECT_FALSE(fileExists(QStringLiteral("2014.Fil")));

  // A copy that cannot be written (a folder holds the copy's name) on a disk with room: the
  // copy's name and the system's reason, OK only, no disk prompt; "Backup Failed"; the year
  // file is whole.
  writeFile(QStringLiteral("2014.Fil"), QByteArray("budget"));
  // A folder cannot be opened for writing as a file, so the system gives EISDIR, whose text the
  // message must carry.
  ASSERT_TRUE(QDir(driveA_.path()).mkdir(QStringLiteral("2014.Bup")));
  dialogs_.clear();
  // Yes goes to the confirmation and the first OK to the error. The count of two below shows that
  // the second OK is not used.
  dialogs_.answer(AnswerYes).answer(AnswerOk).answer(AnswerOk);
  run(36);
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[1].title, QStringLiteral("Disk Error"));
  EXPECT_TRUE(dialogs_.asked()[1].text.startsWith(QStringLiteral("Unable to write the backup file \"2014.Bup\"!\r") +
                                                  QString::fromLocal8Bit(strerror(EISDIR))));
  EXPECT_EQ(dialogs_.asked()[1].buttons, MessageButtons::Ok);
  EXPECT_EQ(status, QStringLiteral("Backup Failed"));
  EXPECT_EQ(readFile(QStringLiteral("2014.Fil")), QByteArray("budget"));
  EXPECT_EQ(programState().BackupCategoryCode, 0);
  EXPECT_EQ(programState().BackupMode, 0);
}

// Backs up the address book, changes the program's copy and restores it from the same folder, so
// the restore reads what the backup really wrote.
TEST_F(BackupHandOffTest, ABackupAndItsRestoreRunThroughTheScreen) {
  // An index of zero bytes names no record, although the data file beside it holds 1190 bytes.
  // This decides what the restore brings back.
  writeFile(QStringLiteral("Addbk2.Fil"), QByteArray(60, '\0'));
  writeFile(QStringLiteral("Addbk1.Fil"), QByteArray(1190, 'a'));
  QString status;
  // Both begin true, so the later checks for false can pass only if the screen was read.
  bool startEnabled = true, itemEnabled = true;
  auto run = [&](int code) {
    shown_ = false;
    whenShown([&](BackupScreen* b) {
      useTestDrives(b);
      ASSERT_TRUE(b->Drive1->setDrive(driveA_.path()));
      b->SSCommand2->click();
      status = b->SSPanel2->caption();
      startEnabled = b->SSCommand2->isEnabled();
      // The item that belongs to the mode: 38 % 2 is 0 and picks mOM, 39 % 2 is 1 and picks mOr.
      itemEnabled = (code % 2 ? b->mOr : b->mOM)->isEnabled();
      EXPECT_FALSE(b->ProgressBar1->isVisible());
    });
    EXPECT_TRUE(BackupRestoreHandOff(code, std::nullopt));
    EXPECT_TRUE(shown_);
    EXPECT_EQ(programState().BackupCategoryCode, 0);
    EXPECT_EQ(programState().BackupMode, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  dialogs_.answer(AnswerYes);
  run(38);
  EXPECT_EQ(status, QStringLiteral("Backup Complete"));
  // A finished run leaves both ways of starting disabled, so it cannot be repeated by a second
  // click.
  EXPECT_FALSE(startEnabled);
  EXPECT_FALSE(itemEnabled);
  EXPECT_TRUE(QFile::exists(QDir(driveA_.path()).filePath(QStringLiteral("DiskInfo.ZZ1"))));

  // Makes the program's file differ from the backup, so that a restore which did nothing would
  // show.
  writeFile(QStringLiteral("Addbk1.Fil"), QByteArray("changed"));
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  run(39);
  EXPECT_EQ(status, QStringLiteral("Restoration Completed"));
  EXPECT_FALSE(startEnabled);
  // Neither "changed" nor the 1190 original bytes come back: the old file is erased and no record
  // is restored into it.
  EXPECT_TRUE(readFile(QStringLiteral("Addbk1.Fil")).isEmpty()) << "the index names no record";
  EXPECT_EQ(dialogs_.asked().size(), 1);
}

}  // namespace
}  // namespace qm
