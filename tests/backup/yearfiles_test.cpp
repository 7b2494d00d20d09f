// The budget, leave and planner years: backup, restore, spanning and their failures.
#include <QDir>

#include "backup/plannerbackup.h"
#include "backup/yearfilebackup.h"
#include "backuptesting.h"
#include "files/planneryearfile.h"
#include "frame/backuphandoff.h"

namespace qm::backup::test {
namespace {

using YearFileTest = EngineTest;

// Runs each kind of whole-year file through backup, change and restore. The restore code is the
// backup code plus one, as in 36 and 37, and the budget has one file where the two leave kinds
// have two.
TEST_F(YearFileTest, WholeYearFilesComeBackAsTheyWereBackedUp) {
  struct Case {
    int code;
    std::vector<const char*> files;
    const char* firstLine;
    const char* restoring;
  };
  const Case cases[] = {
      {36,
       {"2014.Fil"},
       "This utility will first Delete the Selected Year existing Budget files",
       "Restoring 2014 Budget File"},
      {44,
       {"2014.Sl1", "2014.Sl2"},
       "This utility will first Delete the Selected Year existing Sick Leave files",
       "Restoring 2014 Employee Sick Leave File"},
      {46,
       {"2014.VL1", "2014.Vl2"},
       "This utility will first Delete the Selected Year existing Vacation files",
       "Restoring 2014 Employee Vacation File"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Each file's contents include its own name, so restoring the grid into the row-count file, or
    // the reverse, would be noticed.
    for (const char* f : c.files) writeFile(QString::fromLatin1(f), QByteArray("at backup ") + f);
    BackupRun run = runOn(c.code, {0});
    ASSERT_EQ(backupWholeYearFile(run), BackupOutcome::Completed);
    for (const char* f : c.files) writeFile(QString::fromLatin1(f), "changed since");
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    run = runOn(c.code + 1, {0});
    ASSERT_EQ(restoreWholeYearFile(run), BackupOutcome::Completed);
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(texts()[0],
              QString::fromLatin1(c.firstLine) + QStringLiteral("\rlocated in Quillmere Program!\r\rProceed?"));
    // The second button is the default, so confirming the box without choosing does not start with
    // the first answer.
    EXPECT_EQ(dialogs_.asked()[0].defaultButton, 2);
    for (const char* f : c.files) EXPECT_EQ(readFile(QString::fromLatin1(f)), QByteArray("at backup ") + f);
    // Matters for "2014.VL1", whose capitals differ from its partner "2014.Vl2": the restore has
    // to write to the existing file's spelling and not make up its own.
    EXPECT_TRUE(fileExists(QString::fromLatin1(c.files[0]))) << "the file keeps its spelling";
    EXPECT_EQ(host_.statuses, (QStringList{QString::fromLatin1(c.restoring), QStringLiteral("Restoration Completed")}));
    EXPECT_TRUE(host_.runDisabled);
    // Neither the temporary file nor a working folder may remain in the program's folder after a
    // completed restore.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Restore.tmp"))));
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
  }
}

TEST_F(YearFileTest, AYearRestoreThatCannotReadTheWholeSetChangesNothing) {
  writeFile(QStringLiteral("2014.Sl1"), "grid");
  writeFile(QStringLiteral("2014.Sl2"), "rows");
  const auto before = programFiles();
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> onDisk;
    std::vector<int> answers;
    size_t asked;
  };
  // On the disk the grid is "2014.Sp1" and the row count "2014.Sp2". The last number in each case
  // is how many boxes appear: one when declined at once, otherwise the confirmation, the disk
  // error and the confirmation once more.
  const Case cases[] = {
      // Declined: nothing is read or shown.
      {"declined", {{"2014.Sp1", "g"}, {"2014.Sp2", "r"}}, {AnswerNo}, 1},
      // Without its row count the set cannot be restored: the disk error, then the
      // confirmation again, declined.
      {"no row count", {{"2014.Sp1", "g"}}, {AnswerYes, AnswerOk, AnswerCancel}, 3},
      {"empty folder", {}, {AnswerYes, AnswerOk, AnswerNo}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share disk 0, so files of the previous case are removed first; otherwise a row
    // count left from "declined" would complete the set in the next case.
    for (const QString& n : QDir(disk(0)).entryList(QDir::Files)) QFile::remove(QDir(disk(0)).filePath(n));
    for (const auto& [n, b] : c.onDisk) writeDisk(0, QString::fromLatin1(n), b);
    dialogs_.clear();
    for (int a : c.answers) dialogs_.answer(a);
    BackupRun run = runOn(45, {0});
    // The cases end in different ways, by refusal or by cancelling, so the test asks only that the
    // restore did not complete.
    EXPECT_NE(restoreWholeYearFile(run), BackupOutcome::Completed);
    ASSERT_EQ(dialogs_.asked().size(), c.asked);
    if (c.asked > 1) {
      EXPECT_EQ(titles()[1], QStringLiteral("Disk Error"));
      EXPECT_EQ(dialogs_.asked()[1].icon, MessageIcon::Critical);
      EXPECT_TRUE(texts()[1].startsWith(QStringLiteral("Unable to find Backup Disk or Location containing")));
      EXPECT_EQ(titles()[2], QStringLiteral("Delete Files"));
    }
    // Compares the whole set of program files with the snapshot taken before the loop, so an extra
    // file would show as well as a changed one. The run must also stay enabled, unlike after a
    // completed restore.
    EXPECT_EQ(programFiles(), before);
    EXPECT_FALSE(host_.runDisabled);
  }
}

TEST_F(YearFileTest, AFailureWhileTheFilesArePutInPlaceLeavesTheOldOnes) {
  // The old grid is the file at risk: it is replaced first, and the failure comes with the second
  // file, so the restore has to put the old grid back.
  writeFile(QStringLiteral("2014.Vl1"), "old grid");
  // A folder stands where the row-count file goes, so its move in fails after the grid's.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("2014.Vl2")));
  writeDisk(0, QStringLiteral("2014.Vp1"), "new grid");
  writeDisk(0, QStringLiteral("2014.Vp2"), "new rows");
  dialogs_.answer(AnswerYes);
  BackupRun run = runOn(47, {0});
  EXPECT_EQ(restoreWholeYearFile(run), BackupOutcome::Failed);
  EXPECT_EQ(readFile(QStringLiteral("2014.Vl1")), QByteArray("old grid"));
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(texts()[1], QStringLiteral("The restored files could not be put in place!\rNo files of the program have "
                                       "been changed."));
  // The listings of files and of folders together show that the rollback leaves nothing of its own
  // behind, just the old grid and the folder that caused the failure.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("2014.Vl1")});
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("2014.Vl2")});
}

TEST_F(YearFileTest, AWriteProtectedOrBadDiskFailsTheBackup) {
  writeFile(QStringLiteral("2014.Fil"), "budget");
  {
    // Write-protected: the blank-disk prompt until the user cancels.
    dialogs_.answer(AnswerCancel);
    BackupRun run = runOn(36, {0});
    // With the disk protected, cancelling the prompt brings a second box that reports the
    // cancellation, and the disk stays empty.
    medium_->writeProtected[0] = true;
    EXPECT_EQ(backupWholeYearFile(run), BackupOutcome::Cancelled);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Backup Disk"), QStringLiteral("Backup Proceedure Cancelation")}));
    EXPECT_TRUE(QDir(disk(0)).entryList(QDir::Files).isEmpty());
  }
  {
    dialogs_.clear();
    BackupRun run = runOn(36, {0});
    // A bad disk takes the files but does not give the same bytes back. This ends the backup with
    // one error box and no request for another disk, so no answer is queued.
    medium_->bad[0] = true;
    EXPECT_EQ(backupWholeYearFile(run), BackupOutcome::Failed);
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(texts()[0], QStringLiteral("The backup files on this disk could not be read back correctly!\rPlease use "
                                         "another Backup Disk or location and start the Backup again."));
    EXPECT_EQ(titles()[0], QStringLiteral("Disk Error"));
    EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Critical);
  }
  EXPECT_EQ(readFile(QStringLiteral("2014.Fil")), QByteArray("budget"));
}

// A planner year whose record r holds r in its first bytes and 'x' in the 50 not carried.
QByteArray plannerYear(char fill) {
  // Gives 431 records of 900 bytes, 387,900 in all. The fill character tells one version of the
  // year from another, and the number in the first four bytes, "11  " for record 11, shows a
  // record that landed in the wrong place.
  QByteArray bytes;
  for (int r = 1; r <= 431; ++r) {
    QByteArray rec(900, fill);
    rec.replace(0, 4, QByteArray::number(r).leftJustified(4, ' '));
    rec.replace(850, 50, QByteArray(50, 'x'));
    bytes += rec;
  }
  return bytes;
}

using PlannerBackupTest = EngineTest;

TEST_F(PlannerBackupTest, OneDiskSetAndItsRestore) {
  const QString year = PlannerYearFileName(2014);
  ASSERT_EQ(year, QStringLiteral(" 2014.Cal"));
  // The file ends after 270,000 bytes, yet the backup has to produce all 431 records, with zeros
  // for 301 to 431.
  writeFile(year, plannerYear('a').left(300 * 900));  // records past 300 never written
  BackupRun run = runOn(32, {0});
  ASSERT_EQ(backupPlannerYear(run), BackupOutcome::Completed);
  // The fourth field is the first record number not yet written when the disk was finished: 432
  // here, one past the last record, and 250 on the first disk of the spanned set below.
  EXPECT_EQ(description(0, QStringLiteral("Disk2014.Bbk"), 30, 6),
            (QStringList{"DPlan", "1", "1", " 432", " 2014", "T1"}));
  const QByteArray copy = readDisk(0, QStringLiteral(" 2014.Bb1"));
  ASSERT_EQ(copy.size(), 431 * 900);
  // Offset 10 * 900 is record 11, since records count from 1. Of its 900 bytes the first 850 have
  // to match; the remaining 50 come out as zeros in place of 'x'.
  EXPECT_EQ(copy.mid(10 * 900, 850), plannerYear('a').mid(10 * 900, 850));
  EXPECT_EQ(copy.mid(10 * 900 + 850, 50), QByteArray(50, '\0')) << "the last 50 bytes are not carried";
  EXPECT_EQ(copy.mid(350 * 900, 900), QByteArray(900, '\0'));
  EXPECT_EQ(host_.statuses, QStringList{QStringLiteral("Making Daily Planner Backup Disk #1")});
  EXPECT_TRUE(dialogs_.asked().isEmpty());

  // The year is overwritten with another fill, so finding 'a' afterwards proves that the records
  // came from the disk.
  writeFile(year, plannerYear('b'));
  dialogs_.answer(AnswerYes);
  run = runOn(33, {0});
  ASSERT_EQ(restorePlannerYear(run), BackupOutcome::Completed);
  const QByteArray restored = readFile(year);
  ASSERT_EQ(restored.size(), 431 * 900);
  for (int r : {1, 11, 300}) EXPECT_EQ(restored.mid((r - 1) * 900, 850), plannerYear('a').mid((r - 1) * 900, 850)) << r;
  // Record 301 held 'b' just before the restore. It has to become zeros, as it was in the backup,
  // and not keep the newer contents.
  EXPECT_EQ(restored.mid(300 * 900, 850), QByteArray(850, '\0'));
  EXPECT_EQ(host_.status(), QStringLiteral("Restoration Completed"));
  EXPECT_EQ(texts()[0], QStringLiteral("This utility will first Delete all existing Daily Planner files\rlocated in "
                                       "Quillmere Program!\r\rProceed?"));
}

TEST_F(PlannerBackupTest, ASpannedSetRefusesTheFilledDiskAndRestoresDiskByDisk) {
  const QString year = PlannerYearFileName(2014);
  writeFile(year, plannerYear('a'));
  // Disk 1 holds its description and 249 records; record 250 fails there. The filled disk
  // is put back first and refused, then disk 2 is taken.
  dialogs_.answer(AnswerOk).answer(AnswerOk);
  BackupRun run = runOn(32, {0, 0, 1});
  // Quotas go by position in the list given to runOn, so with {0, 0, 1} entries 0 and 1 both limit
  // folder 0, on its first use and when it is put back. The size is 180 bytes of description plus
  // 249 records, 224,280 bytes.
  medium_->quota[0] = 180 + 249 * 900;
  medium_->quota[1] = 180 + 249 * 900;
  ASSERT_EQ(backupPlannerYear(run), BackupOutcome::Completed);
  EXPECT_EQ(description(0, QStringLiteral("Disk2014.Bbk"), 30, 6),
            (QStringList{"DPlan", "1", "2", " 250", " 2014", "T1"}));
  EXPECT_EQ(description(1, QStringLiteral("Disk2014.Bbk"), 30, 6),
            (QStringList{"DPlan", "2", "2", " 432", " 2014", "T1"}));
  EXPECT_EQ(readDisk(0, QStringLiteral(" 2014.Bb1")).size(), 249 * 900);
  // The second disk's file starts again at offset 0 with record 250; its place in the year is not
  // kept as a gap. A restore therefore has to carry the record number on from disk to disk.
  EXPECT_EQ(readDisk(1, QStringLiteral(" 2014.Bb1")).left(850), plannerYear('a').mid(249 * 900, 850))
      << "record 250 first on disk 2";
  ASSERT_EQ(dialogs_.asked().size(), 2);
  for (const QString& t : texts())
    EXPECT_TRUE(t.startsWith(QStringLiteral("Disk is Full.\rPlease Insert Backup Disk #2\r")));
  EXPECT_EQ(host_.statuses.back(), QStringLiteral("Making Daily Planner Backup Disk #2"));

  // The restore asks for disk 2 at record 250; an empty folder offered first is refused.
  writeFile(year, plannerYear('b'));
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerOk).answer(AnswerOk);
  run = runOn(33, {0, 2, 1});
  ASSERT_EQ(restorePlannerYear(run), BackupOutcome::Completed);
  // The first box is the delete confirmation and is skipped. The same request appears twice
  // because the empty folder, second in {0, 2, 1}, was turned down.
  EXPECT_EQ(texts().mid(1), (QStringList{"Please insert Backup Disk #2", "Please insert Backup Disk #2"}));
  EXPECT_EQ(dialogs_.asked()[1].buttons, MessageButtons::OkCancel);
  const QByteArray restored = readFile(year);
  // Covers the records on both sides of the change of disk, 249 and 250, and stops at the first
  // mismatch instead of reporting hundreds.
  for (int r = 1; r <= 431; ++r)
    ASSERT_EQ(restored.mid((r - 1) * 900, 850), plannerYear('a').mid((r - 1) * 900, 850)) << r;

  // Cancelled at the request for disk 2: the year file as it was.
  writeFile(year, plannerYear('c'));
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerCancel);
  // By the time of the request disk 1 has been read, so the unchanged year file shows that records
  // are not written into it as they arrive.
  run = runOn(33, {0, 1});
  EXPECT_EQ(restorePlannerYear(run), BackupOutcome::Cancelled);
  EXPECT_EQ(texts().back(),
            QStringLiteral("The restore has been cancelled.\rNo files of the program have been changed."));
  EXPECT_EQ(readFile(year), plannerYear('c'));
  // A restore started with disk 2: the disk error, nothing asked or changed.
  dialogs_.clear();
  run = runOn(33, {1});
  EXPECT_EQ(restorePlannerYear(run), BackupOutcome::Failed);
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Disk Error")});
  EXPECT_EQ(readFile(year), plannerYear('c'));
}

TEST_F(PlannerBackupTest, CancelAtTheDiskPromptAndABlankDiskRestart) {
  writeFile(PlannerYearFileName(2014), plannerYear('a'));
  dialogs_.answer(AnswerCancel);
  BackupRun run = runOn(32, {0, 1});
  // Room for the description and 10 records, so the run is under way when it needs a second disk
  // and the prompt is cancelled.
  medium_->quota[0] = 180 + 10 * 900;
  EXPECT_EQ(backupPlannerYear(run), BackupOutcome::Cancelled);
  EXPECT_EQ(titles(), (QStringList{"Backup Disk", "Backup Proceedure Cancelation"}));
  EXPECT_FALSE(onDisk(0, QStringLiteral("Disk2014.Bbk"))) << "the description of the disk in the drive goes";
  // Stays at 0 because the run never went on to the second entry of {0, 1}.
  EXPECT_EQ(medium_->taken, 0);

  // The first writes fail (a full disk): a blank disk is asked for and the run starts there.
  dialogs_.clear();
  dialogs_.answer(AnswerOk);
  run = runOn(32, {2, 3});
  // 100 bytes cannot hold even the 180-byte description. Entry 0 is the first disk of this run,
  // folder 2, and not folder 0.
  medium_->quota[0] = 100;
  EXPECT_EQ(backupPlannerYear(run), BackupOutcome::Completed);
  EXPECT_EQ(titles(), QStringList{"Backup Disk"});
  EXPECT_TRUE(texts()[0].startsWith(QStringLiteral("Disk is either Full")));
  // The set begins anew on folder 3 as disk 1 of 1; the failed disk does not count, and nothing
  // may be left on it.
  EXPECT_EQ(description(3, QStringLiteral("Disk2014.Bbk"), 30, 4), (QStringList{"DPlan", "1", "1", " 432"}));
  EXPECT_TRUE(QDir(disk(2)).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace qm::backup::test

namespace qm::backup::test {
namespace {

// The grid copy is written before the row count, so when the second write fails the first has
// already changed the disk. The backup has to undo it: an older grid copy returns, and a new one
// is removed.
TEST_F(YearFileTest, ALeaveYearWhoseRowCountCannotBeWrittenLeavesTheDiskAsItWas) {
  // The row count is made far larger than the 4-byte grid, so a quota of 50 lets the grid through
  // and stops the row count.
  const QByteArray rows(100, 'r');
  writeFile(QStringLiteral("2014.Sl1"), "grid");
  writeFile(QStringLiteral("2014.Sl2"), rows);
  struct Case {
    const char* name;
    const char* olderCopy;  // the grid copy the disk held before, or null
    bool folderInPlace;     // a folder holds the row-count copy's name; else the disk has room for the grid only
    int answer;
    BackupOutcome outcome;
  };
  const Case cases[] = {
      {"a folder in its place: the older copy is back", "older grid", true, AnswerOk, BackupOutcome::Failed},
      {"a folder in its place: no copy is left", nullptr, true, AnswerOk, BackupOutcome::Failed},
      {"no room, cancelled: the older copy is back", "older grid", false, AnswerCancel, BackupOutcome::Cancelled},
      {"no room, cancelled: no copy is left", nullptr, false, AnswerCancel, BackupOutcome::Cancelled},
      {"no room: another disk takes both", "older grid", false, AnswerOk, BackupOutcome::Completed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both disk folders are made afresh, because a case may leave behind a folder named
    // "2014.Sp2", which removing files alone would not clear.
    for (int i : {0, 1}) QDir(disk(i)).removeRecursively(), QDir().mkpath(disk(i));
    if (c.olderCopy) writeDisk(0, QStringLiteral("2014.Sp1"), c.olderCopy);
    if (c.folderInPlace) {
      ASSERT_TRUE(QDir(disk(0)).mkdir(QStringLiteral("2014.Sp2")));
    }
    dialogs_.clear();
    dialogs_.answer(c.answer);
    BackupRun run = runOn(44, {0, 1});
    if (!c.folderInPlace) medium_->quota[0] = 50;
    EXPECT_EQ(backupWholeYearFile(run), c.outcome);
    if (c.folderInPlace) {
      // No disk prompt: OK would take the same disk, which refuses the file again.
      EXPECT_EQ(titles(), QStringList{QStringLiteral("Disk Error")});
      EXPECT_TRUE(texts()[0].startsWith(QStringLiteral("Unable to write the backup file \"2014.Sp2\"!\r")));
      EXPECT_EQ(medium_->taken, 0);
    } else {
      // Only the first title is compared, as a cancelled prompt can be followed by a further box
      // about the cancellation.
      EXPECT_EQ(titles().front(), QStringLiteral("Backup Disk"));
    }
    EXPECT_EQ(onDisk(0, QStringLiteral("2014.Sp1")), c.olderCopy != nullptr);
    if (c.olderCopy) {
      EXPECT_EQ(readDisk(0, QStringLiteral("2014.Sp1")), QByteArray(c.olderCopy));
    }
    EXPECT_FALSE(onDisk(0, QStringLiteral("2014.Sp2")));
    const bool taken = c.outcome == BackupOutcome::Completed;
    // The second disk gets both files or neither; a lone grid there could not be restored. For a
    // file that is absent the expected contents are empty.
    EXPECT_EQ(readDisk(1, QStringLiteral("2014.Sp1")), taken ? QByteArray("grid") : QByteArray());
    EXPECT_EQ(readDisk(1, QStringLiteral("2014.Sp2")), taken ? rows : QByteArray());
  }
}

}  // namespace
}  // namespace qm::backup::test
