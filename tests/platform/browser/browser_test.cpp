/*
 * Tests the drive, folder and file lists, first each alone and then joined in DriveFolderBrowser.
 * There a change of drive moves the folder list, a change of folder moves the path text, the file
 * list and the shown drive, and a click on a file passes its name on. The tests use real folders
 * below folder_, with HOME pointed into that tree, and mostly made-up drives where the drive
 * matters. When a folder or drive has vanished, the browser shows one message and takes the lists
 * to the home folder.
 */
#include <QDir>
#include <QSignalSpy>

#include "platform/browser/drivefolderbrowser.h"
#include "support/fixture.h"

namespace qm {
namespace {

// A folder tree in the test's folder, and a home folder of its own (the drive "c:").
class BrowserTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // Saved before the change, because the environment belongs to the whole process and outlasts
    // this test.
    oldHome_ = qgetenv("HOME");
    root_ = QDir(folder_.path());
    ASSERT_TRUE(root_.mkpath("home/letters"));
    ASSERT_TRUE(root_.mkpath("work/sheets"));
    ASSERT_TRUE(root_.mkpath("work/old"));
    ASSERT_TRUE(root_.mkpath("usb/stick"));
    home_ = root_.filePath("home");
    qputenv("HOME", home_.toLocal8Bit());
    // The names try out the pattern: the one in capitals has to match "*.xls", and "wide.xlsx"
    // must not.
    for (const char* name : {"Budget2014.xls", "TIMELINE.XLS", "notes.txt", "wide.xlsx"})
      writeFile(QStringLiteral("work/") + name, "x");
  }
  void TearDown() override {
    qputenv("HOME", oldHome_);
    QmTest::TearDown();
  }
  QString dir(const char* rel) const { return root_.filePath(QString::fromLatin1(rel)); }
  QStringList texts(const QListWidget* list) const {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
  }
  // Finds a row by its full path, because the shown text is only the folder's indented name. Gives
  // -1 when the path is not listed.
  int rowOf(const FolderList* list, const QString& path) const {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == path) return i;
    return -1;
  }
  // The drives overlap, since the home folder and "usb" also lie below "/". A path belongs to the
  // drive with the deepest root that holds it, so "work" falls to "/".
  QList<Drive> fakeDrives() const { return {{"/", "/"}, {home_, "Home"}, {dir("usb"), "Stick (usb)"}}; }
  void expectOnlyMessage(const QString& text, const QString& title, MessageIcon icon) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. It also keeps first()
    // from running on an empty list.
    ASSERT_EQ(dialogs_.asked().size(), 1) << qPrintable(dialogs_.askedTexts().join(" | "));
    const DialogRecord& r = dialogs_.asked().first();
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(r.title, title);
    EXPECT_EQ(r.icon, icon);
    EXPECT_EQ(r.buttons, MessageButtons::Ok);
  }
  void expectAtHome(const DriveFolderBrowser& b) {
    EXPECT_EQ(b.folderList()->path(), home_);
    EXPECT_EQ(b.fileList()->folder(), home_);
    EXPECT_EQ(b.pathText(), home_ + "/");
    EXPECT_EQ(b.driveList()->drive(), home_);
  }

  QByteArray oldHome_;
  QDir root_;
  QString home_;
  QWidget parent_;
};

// ---- the three lists ----

TEST_F(BrowserTest, TheFileListShowsTheMatchingFilesInAnyLetterCase) {
  FileList files;
  files.setPattern("*.xls");
  ASSERT_TRUE(files.setFolder(dir("work")));
  EXPECT_EQ(texts(&files), (QStringList{"Budget2014.xls", "TIMELINE.XLS"}));
  // A new pattern filters the folder already shown again, and semicolons separate the
  // alternatives.
  files.setPattern("*.txt;*.xlsx");
  EXPECT_EQ(texts(&files), (QStringList{"notes.txt", "wide.xlsx"}));
  EXPECT_FALSE(files.setFolder(dir("missing")));
  EXPECT_EQ(files.folder(), dir("work"));  // a folder that cannot be read changes nothing
  QSignalSpy clicked(&files, &FileList::fileClicked);
  files.clickEntry(1);
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked.first().first().toString(), "wide.xlsx");
}

TEST_F(BrowserTest, TheFolderListShowsTheParentsAndTheSubfolders) {
  FolderList folders;
  ASSERT_TRUE(folders.setPath(dir("work")));
  const QStringList shown = texts(&folders);
  ASSERT_GE(shown.size(), 3);
  EXPECT_EQ(shown.first(), "/");
  // The number of parents depends on where the test folder lies, so only the last three rows are
  // known.
  const QStringList last = shown.mid(shown.size() - 3);
  EXPECT_EQ(last[0].trimmed(), "work");
  EXPECT_EQ(last[1].trimmed(), "old");
  EXPECT_EQ(last[2].trimmed(), "sheets");
  EXPECT_GT(last[1].indexOf("old"), last[0].indexOf("work"));  // subfolders stand further in
  QSignalSpy changed(&folders, &FolderList::pathChanged);
  folders.openEntry(rowOf(&folders, dir("work/sheets")));
  EXPECT_EQ(folders.path(), dir("work/sheets"));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_FALSE(folders.setPath(dir("missing")));
  EXPECT_EQ(folders.path(), dir("work/sheets"));
}

TEST_F(BrowserTest, TheDriveListNamesTheHomeFolderC) {
  DriveList drives;
  drives.setDrives(fakeDrives());
  EXPECT_EQ(drives.driveOf(dir("usb/stick")), dir("usb"));
  EXPECT_EQ(drives.driveOf(dir("home/letters")), home_);
  EXPECT_EQ(drives.driveOf(dir("work")), "/");
  QSignalSpy changed(&drives, &DriveList::driveChanged);
  ASSERT_TRUE(drives.setDrive("C:"));
  EXPECT_EQ(drives.drive(), home_);
  ASSERT_EQ(changed.size(), 1);
  ASSERT_TRUE(drives.setDrive("c:"));  // the same drive again is no change
  EXPECT_EQ(changed.size(), 1);
  // The quiet form moves the drive without the signal, so the count stays at 1.
  ASSERT_TRUE(drives.setDriveQuietly(dir("usb")));
  EXPECT_EQ(changed.size(), 1);
}

TEST_F(BrowserTest, TheMountedDrivesAreTheRootTheHomeFolderAndRemovableMedia) {
  const QList<Drive> drives = DriveList::mountedDrives();
  ASSERT_GE(drives.size(), 2);
  EXPECT_EQ(drives[0].root, "/");
  EXPECT_EQ(drives[1].root, home_);
  // What follows the first two depends on the machine and may be nothing, so only the place of
  // each mount is checked.
  for (const Drive& d : drives.mid(2))
    EXPECT_TRUE(d.root.startsWith("/media/") || d.root.startsWith("/run/media/")) << qPrintable(d.root);
}

// ---- the lists together ----

TEST_F(BrowserTest, AChangeOfFolderMovesThePathLabelTheFileListAndTheDrive) {
  DriveFolderBrowser b(&parent_, "*.xls");
  // The drives go in before start(), which selects the one that holds the starting folder.
  b.driveList()->setDrives(fakeDrives());
  b.start(dir("home/letters"));
  EXPECT_EQ(b.pathText(), dir("home/letters"));  // as the platform reports it, no closing "/"
  EXPECT_EQ(b.driveList()->drive(), home_);
  // The spy is made after start(), so it counts only the change below.
  QSignalSpy changed(&b, &DriveFolderBrowser::folderChanged);
  ASSERT_TRUE(b.folderList()->setPath(dir("work")));
  EXPECT_EQ(b.pathText(), dir("work") + "/");
  EXPECT_EQ(b.fileList()->folder(), dir("work"));
  EXPECT_EQ(texts(b.fileList()), (QStringList{"Budget2014.xls", "TIMELINE.XLS"}));
  EXPECT_EQ(b.driveList()->drive(), "/");
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.first().first().toString(), dir("work") + "/");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(BrowserTest, AChangeOfDriveGoesToThatDrivesCurrentFolder) {
  DriveFolderBrowser b(&parent_, "*.xls");
  b.driveList()->setDrives(fakeDrives());
  b.start(dir("work"));
  // This drive has not been visited yet, so it opens at its root. Opening "stick" below then
  // changes the folder remembered for it.
  b.driveList()->setDrive(dir("usb"));
  EXPECT_EQ(b.folderList()->path(), dir("usb"));
  EXPECT_EQ(b.pathText(), dir("usb") + "/");
  b.folderList()->openEntry(rowOf(b.folderList(), dir("usb/stick")));
  b.driveList()->setDrive("c:");
  EXPECT_EQ(b.folderList()->path(), home_);
  b.driveList()->setDrive(dir("usb"));  // the drive keeps the folder it was left in
  EXPECT_EQ(b.folderList()->path(), dir("usb/stick"));
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(BrowserTest, AClickOnAFileTakesItsNameAndTheFileListsFolder) {
  DriveFolderBrowser b(&parent_, "*.xls");
  b.start(dir("home"));
  b.folderList()->setPath(dir("work"));
  QSignalSpy clicked(&b, &DriveFolderBrowser::fileClicked);
  b.fileList()->clickEntry(1);
  // After a change of folder the path text ends in "/", but a click on a file sets it to the file
  // list's folder without one.
  EXPECT_EQ(b.pathText(), dir("work"));
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked.first().first().toString(), "TIMELINE.XLS");
}

TEST_F(BrowserTest, AFolderThatHasGoneIsReportedAndTheListsGoHome) {
  DriveFolderBrowser b(&parent_, "*.xls");
  b.driveList()->setDrives(fakeDrives());
  b.start(dir("work"));
  const int old = rowOf(b.folderList(), dir("work/old"));
  ASSERT_GE(old, 0);
  ASSERT_TRUE(QDir(dir("work/old")).removeRecursively());
  b.folderList()->openEntry(old);  // the entry was listed before the folder went
  // The text is compared exactly, including its two closing blanks.
  expectOnlyMessage("Device Unavailable!  ", "Device Status", MessageIcon::Exclamation);
  expectAtHome(b);
}

TEST_F(BrowserTest, ADriveThatHasGoneIsReportedAndTheListsGoHome) {
  DriveFolderBrowser b(&parent_, "*.xls");
  b.driveList()->setDrives(fakeDrives());
  b.start(dir("work"));
  ASSERT_TRUE(QDir(dir("usb")).removeRecursively());  // the stick was pulled out
  // Here the drive being changed to is missing, which has its own text and the critical icon,
  // unlike a missing folder. The way out is the same.
  b.driveList()->setDrive(dir("usb"));
  expectOnlyMessage("Device/Drive is Unavailable!", "Device/Drive Error", MessageIcon::Critical);
  expectAtHome(b);
}

TEST_F(BrowserTest, ADriveChangeAfterTheFolderHasGoneIsReportedAndTheListsGoHome) {
  DriveFolderBrowser b(&parent_, "*.xls");
  b.driveList()->setDrives(fakeDrives());
  b.start(dir("work/sheets"));
  ASSERT_TRUE(QDir(dir("work/sheets")).removeRecursively());
  // The stick is still there; what has gone is the folder being left. That is reported as a
  // missing folder, and the lists go home instead of to the chosen drive.
  b.driveList()->setDrive(dir("usb"));
  expectOnlyMessage("Device Unavailable!  ", "Device Status", MessageIcon::Exclamation);
  expectAtHome(b);
}

TEST_F(BrowserTest, WhenHomeHasGoneTooTheMessagesStop) {
  DriveFolderBrowser b(&parent_, "*.xls");
  b.driveList()->setDrives(fakeDrives());
  b.start(dir("work/old"));
  ASSERT_TRUE(QDir(dir("work/old")).removeRecursively());
  ASSERT_TRUE(QDir(home_).removeRecursively());
  b.driveList()->setDrive(dir("usb"));
  // The step to the home folder fails as well and has to end quietly. Comparing the whole list
  // shows that no second message followed the first.
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Device Unavailable!  "});
}

}  // namespace
}  // namespace qm
