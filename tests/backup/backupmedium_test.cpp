// The medium's check of a finished disk: every file read back from the disk itself and
// compared with what was written, whatever the cache holds; and the start every restore
// shares.
#include <QDir>
#include <QFile>

#include "backup/documentsbackup.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "backup/vehiclebackup.h"
#include "backup/yearfilebackup.h"
#include "backuptesting.h"
#include "files/nameindexentry.h"
#include "frame/backuphandoff.h"
#include "frame/settingsstore.h"

namespace qm::backup::test {
namespace {

using BackupMediumTest = EngineTest;

// Runs four kinds of damage against two files, one saved whole and one built from many small
// writes. The first check must pass in all eight runs, so a later failure comes from the damage
// alone.
TEST_F(BackupMediumTest, TheCheckReadsEveryFileBackFromTheDisk) {
  struct Case {
    const char* name;
    std::function<void(const QString& path)> damage;
    bool passes;
  };
  const Case cases[] = {
      {"as written", [](const QString&) {}, true},
      {"a byte changed",
       [](const QString& p) {
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         // Changes the last byte and keeps the length, so a comparison of sizes would miss it. The
         // files end in 'w' and in the 'd' of "end", so '#' is a real change in both.
         f.seek(f.size() - 1);
         f.putChar('#');
       },
       false},
      {"cut short", [](const QString& p) { QFile(p).resize(QFileInfo(p).size() - 1); }, false},
      {"gone", [](const QString& p) { QFile::remove(p); }, false},
  };
  const QByteArray whole(5000, 'w');
  for (const Case& c : cases) {
    for (const char* damaged : {"Whole.bk1", "Records.ZZ1"}) {
      SCOPED_TRACE(std::string(c.name) + " " + damaged);
      runOn(38, {0});
      ASSERT_TRUE(medium_->saveWhole(QStringLiteral("Whole.bk1"), whole));
      // Records of 1190 bytes through one open file, more than its buffer holds.
      const int file = medium_->startFile(QStringLiteral("Records.ZZ1"));
      ASSERT_GE(file, 0);
      // Writes 595,000 bytes in all. The letter changes from one record to the next, so
      // neighbouring records differ and a misplaced one would show.
      for (int n = 0; n < 500; ++n) {
        // Room is claimed before each put, whose own result is not looked at here.
        ASSERT_TRUE(medium_->reserve(1190));
        medium_->put(file, QByteArray(1190, char('a' + n % 26)));
      }
      // The name differs in case from the one the file was started with, yet must reach the same
      // file: the size expected below is 595,000 plus these 3 bytes.
      ASSERT_TRUE(medium_->append(QStringLiteral("Records.zz1"), "end"));
      // Writing at offset 15 of a new file must fill the gap before it with zeros, and the later
      // write at 0 must leave the rest in place: "1", fourteen zeros, "2", 16 bytes in all.
      ASSERT_TRUE(medium_->writeAt(QStringLiteral("DiskInfo.ZZ1"), 15, "2"));
      ASSERT_TRUE(medium_->writeAt(QStringLiteral("DiskInfo.ZZ1"), 0, "1"));
      EXPECT_EQ(readDisk(0, QStringLiteral("Records.ZZ1")).size(), 500 * 1190 + 3)
          << "put reaches the disk by the check";
      EXPECT_EQ(readDisk(0, QStringLiteral("DiskInfo.ZZ1")), QByteArray("1") + QByteArray(14, '\0') + "2");
      // The check closes the files; damage done then is what the disk gives back.
      ASSERT_TRUE(medium_->verify());
      c.damage(QDir(disk(0)).filePath(QLatin1String(damaged)));
      EXPECT_EQ(medium_->verify(QStringLiteral("DiskInfo.ZZ1")), c.passes);
      EXPECT_GT(medium_->dropped, 0);
      medium_.reset();
      // Empties the disk so that the next run does not start on this run's damaged files.
      for (const QString& n : QDir(disk(0)).entryList(QDir::Files)) QFile::remove(QDir(disk(0)).filePath(n));
    }
  }
}

TEST_F(BackupMediumTest, ADiskThatWroteWrongBytesFailsEveryCategorysBackup) {
  // Each category's files, small.
  writeFile(QStringLiteral("EmployAction1.Fl2"), QByteArray(3000, 'd'));
  // The index starts with a blank slot of 60 bytes, followed by one entry padded to 60. The entry
  // carries number 2, which fits the two records of 1190 bytes written to Addbk1.Fil.
  writeFile(
      QStringLiteral("Addbk2.Fil"), QByteArray(60, '\0') + [] {
        QByteArray r = encodeItem(ItemKind::Text, NameIndexEntry::composeNew(QStringLiteral("Ann"), 2), 60).value();
        r.resize(60, '\0');
        return r;
      }());
  writeFile(QStringLiteral("Addbk1.Fil"), QByteArray(2 * 1190, 'c'));
  writeFile(QStringLiteral("CarMnt1.Fil"), QByteArray(150, 'v'));
  // The leading space belongs to the file name.
  writeFile(QStringLiteral(" 2014.Cal"), QByteArray(431 * 900, 'p'));
  writeFile(QStringLiteral("2014.Fil"), QByteArray(2000, 'b'));
  const std::pair<int, std::function<BackupOutcome(BackupRun&)>> cases[] = {
      {0, backupCompanyDocuments}, {38, backupRecordStore},   {26, backupVehicleFiles},
      {32, backupPlannerYear},     {36, backupWholeYearFile},
  };
  for (const auto& [code, backup] : cases) {
    SCOPED_TRACE(code);
    dialogs_.clear();
    BackupRun run = runOn(code, {0});
    // Set after runOn(), which prepares the medium for the run. The writes themselves seem to
    // succeed, so the failure has to come from reading the disk back.
    medium_->bad[0] = true;
    EXPECT_EQ(backup(run), BackupOutcome::Failed);
    ASSERT_FALSE(dialogs_.asked().isEmpty());
    EXPECT_EQ(texts().back(), QStringLiteral("The backup files on this disk could not be read back correctly!\rPlease "
                                             "use another Backup Disk or location and start the Backup again."));
    EXPECT_EQ(titles().back(), QStringLiteral("Disk Error"));
    EXPECT_FALSE(host_.runDisabled) << "nothing is reported as done";
  }
}

// Follows the limits byte by byte. Of 1000 bytes 75 are held, so 926 are refused and 925 fit; then
// not even one byte is left for records, while the description may still take its 75.
TEST_F(BackupMediumTest, RoomHeldForADescriptionIsLeftByTheCopiesBeforeIt) {
  runOn(38, {0});
  medium_->quota[0] = 1000;
  ASSERT_TRUE(medium_->holdRoom(QStringLiteral("DiskInfo.ZZ1"), 75));
  // The refused save must use up no room, or the 925 bytes on the next line would not fit.
  EXPECT_FALSE(medium_->saveWhole(QStringLiteral("Addbk2.Fil"), QByteArray(926, 'i')));
  ASSERT_TRUE(medium_->saveWhole(QStringLiteral("Addbk2.Fil"), QByteArray(925, 'i')));
  EXPECT_FALSE(medium_->append(QStringLiteral("Addbk1.ZZ1"), "r")) << "records leave it too";
  EXPECT_TRUE(medium_->writeAt(QStringLiteral("diskinfo.zz1"), 0, QByteArray(75, 'd')));
  EXPECT_TRUE(medium_->verify());
  // An older file of that name is written over: only what it lacks is held.
  runOn(38, {1});
  writeDisk(1, QStringLiteral("DiskInfo.ZZ1"), QByteArray(60, 'o'));
  // The quota goes by the disk's position in the run, so entry 0 is disk 1 here. The old file
  // fills 60 of the 80 bytes: a description of 75 needs 15 more and fits in the free 20, one of 81
  // needs 21 and does not.
  medium_->quota[0] = 60 + 20;
  EXPECT_TRUE(medium_->holdRoom(QStringLiteral("DiskInfo.ZZ1"), 75));
  EXPECT_FALSE(medium_->holdRoom(QStringLiteral("DiskInfo.ZZ1"), 81));
  // No room, or a disk that takes no writes.
  runOn(38, {2});
  medium_->quota[0] = 74;
  EXPECT_FALSE(medium_->holdRoom(QStringLiteral("DiskInfo.ZZ1"), 75));
  // With the quota gone, write protection is the one remaining reason for a refusal.
  medium_->quota.clear();
  medium_->writeProtected[0] = true;
  EXPECT_FALSE(medium_->holdRoom(QStringLiteral("DiskInfo.ZZ1"), 75));
}

// Makes each set but the last run over onto a second disk, then compares the medium's count of
// description writes with exactly one per disk. A repeated write would raise a count to 2 and
// fail.
TEST_F(BackupMediumTest, EachDiskOfASetHasItsDescriptionWrittenOnceAtItsEnd) {
  writeFile(QStringLiteral("EmployAction1.Fl2"), QByteArray(3000, 'd'));
  writeFile(QStringLiteral("EmployComment0.Fl2"), QByteArray(3000, 'e'));
  QByteArray index(60, '\0');
  // Entries 2 to 5 follow the blank first slot, which matches the five records in each of the two
  // files below.
  for (int n = 2; n <= 5; ++n) {
    QByteArray r =
        encodeItem(ItemKind::Text, NameIndexEntry::composeNew(QStringLiteral("Name %1").arg(n), n), 60).value();
    r.resize(60, '\0');
    index += r;
  }
  writeFile(QStringLiteral("Addbk2.Fil"), index);
  writeFile(QStringLiteral("Addbk1.Fil"), QByteArray(5 * 1190, 'c'));
  writeFile(QStringLiteral("Addbk3.Fil"), QByteArray(5 * 250, 'p'));
  writeFile(QStringLiteral("CarMnt1.Fil"), QByteArray(3 * 150, 'v'));
  writeFile(QStringLiteral(" 2014.Cal"), QByteArray(431 * 900, 'p'));
  writeFile(QStringLiteral("2014.Fil"), QByteArray(2000, 'b'));
  struct Case {
    int code;
    std::function<BackupOutcome(BackupRun&)> backup;
    qint64 firstDisk;  // room on disk 1, so that the set goes on on disk 2
    const char* description;
  };
  // The quotas stop short of one more item. After the first document 100 bytes are left, too few
  // for the second one of 3000; after two vehicle records 10 are left, too few for a third of 150.
  // The planner's disk has room for 10 of its 431 records. The whole-year file gets no quota and
  // has no description.
  const Case cases[] = {
      {0, backupCompanyDocuments, 180 + 3000 + 100, "DiskInfo.bk1"},
      {38, backupRecordStore, 120 + 75 + 2 * (1190 + 250) + 10, "DiskInfo.ZZ1"},
      {26, backupVehicleFiles, 180 + 2 * 150 + 10, "DiskInfo.Abk"},
      {32, backupPlannerYear, 180 + 10 * 900, "Disk2014.Bbk"},
      {36, backupWholeYearFile, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Both disks are emptied first, because files of the category before would take up part of the
    // quota.
    for (int i : {0, 1})
      for (const QString& n : QDir(disk(i)).entryList(QDir::Files)) QFile::remove(QDir(disk(i)).filePath(n));
    dialogs_.clear();
    dialogs_.answer(AnswerOk);
    BackupRun run = runOn(c.code, {0, 1});
    if (c.firstDisk > 0) medium_->quota[0] = c.firstDisk;
    ASSERT_EQ(c.backup(run), BackupOutcome::Completed);
    std::map<std::pair<int, QString>, int> once;
    // Without a description the expected map stays empty, so even one counted write fails the
    // comparison at the end.
    if (*c.description) {
      ASSERT_EQ(medium_->current, 1) << "the set spans two disks";
      // The names are case-folded to match the keys under which the medium counts its writes.
      once = {{{0, QString::fromLatin1(c.description).toCaseFolded()}, 1},
              {{1, QString::fromLatin1(c.description).toCaseFolded()}, 1}};
      // Fields are 15 bytes long for code 38 and 30 for the others. The first is skipped; of the
      // other two, one is the disk's number and the other is 2 on both disks.
      const int length = c.code == 38 ? 15 : 30;
      EXPECT_EQ(description(0, QString::fromLatin1(c.description), length, 3).mid(1), (QStringList{"1", "2"}));
      EXPECT_EQ(description(1, QString::fromLatin1(c.description), length, 3).mid(1), (QStringList{"2", "2"}));
    }
    EXPECT_EQ(medium_->writes, once);
  }
}

using RestoreStartTest = EngineTest;

// Checks that a step which stops the restore keeps the later ones from running: a wrong first disk
// asks for no confirmation, and a refused confirmation sets no status.
TEST_F(RestoreStartTest, FirstDiskThenConfirmationThenStatus) {
  struct Case {
    const char* name;
    bool firstDisk;
    QString wrongFirstDisk;
    bool closeOnCancel;
    int answer;  // AnswerNone: no confirmation is asked
    BackupOutcome outcome;
    QString text;  // the last message
    QStringList statuses;
    int closings;
  };
  const QString confirm = QStringLiteral(
      "This utility will first Delete all existing Daily Planner files\rlocated in Quillmere "
      "Program!\r\rProceed?");
  const QString diskError = QStringLiteral(
      "Unable to find Backup Disk or Location containing requested files!\r"
      "Please insert another backup Disk into selected Drive and Try again.");
  // The shared disk error sets one empty status, while a category's own message sets none. No and
  // Cancel both end as Cancelled. The closing display needs closeOnCancel and a refused
  // confirmation together: the wrong disk and the confirmed case also have it on and count no
  // closing.
  const Case cases[] = {
      {"the shared disk error", false, QString(), false, AnswerNone, BackupOutcome::Failed, diskError, {QString()}, 0},
      {"the category's own message",
       false,
       QStringLiteral("Not disk 1"),
       true,
       AnswerNone,
       BackupOutcome::Failed,
       QStringLiteral("Not disk 1"),
       {},
       0},
      {"declined", true, QString(), false, AnswerNo, BackupOutcome::Cancelled, confirm, {}, 0},
      {"cancelled, with the closing display",
       true,
       QString(),
       true,
       AnswerCancel,
       BackupOutcome::Cancelled,
       confirm,
       {},
       1},
      {"confirmed",
       true,
       QString(),
       true,
       AnswerYes,
       BackupOutcome::Completed,
       confirm,
       {QStringLiteral("Restoring Daily Planner Files")},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.clear();
    if (c.answer != AnswerNone) dialogs_.answer(c.answer);
    // A restore code is one above its category's backup code.
    BackupRun run = runOn(CategoryDailyPlanner + 1, {0});
    const BackupSetDescription first = readDescription(run);
    // The first-disk test answers from the case and ignores the description, so what the disk
    // holds does not affect the result.
    const RestoreStart start{[&](const BackupSetDescription&) { return c.firstDisk; }, c.wrongFirstDisk,
                             QStringLiteral("Daily Planner files"), QStringLiteral("Restoring Daily Planner Files"),
                             c.closeOnCancel};
    EXPECT_EQ(startRestore(run, first, start), c.outcome);
    // One message per case: either the disk error or the confirmation, not both.
    ASSERT_EQ(texts().size(), 1);
    EXPECT_EQ(texts().back(), c.text);
    EXPECT_EQ(dialogs_.asked().back().icon, c.answer == AnswerNone ? MessageIcon::Critical : MessageIcon::Question);
    EXPECT_EQ(host_.statuses, c.statuses);
    // The empty status of the shared disk error must not count as a visible one.
    EXPECT_EQ(host_.statusVisible, c.outcome == BackupOutcome::Completed);
    EXPECT_EQ(host_.closings, c.closings);
  }
}

}  // namespace
}  // namespace qm::backup::test
