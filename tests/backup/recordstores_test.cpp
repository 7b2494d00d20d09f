// Contacts and employees: the record count, backup across disks and restore by number.
#include <QDir>

#include "backup/recordstorebackup.h"
#include "backuptesting.h"
#include "files/nameindexentry.h"
#include "frame/settingsstore.h"

namespace qm::backup::test {
namespace {

// Checks the numbered record stores: how many records an index implies, how a backup splits them
// over disks, and how a restore puts each back at its number. The helpers build the input: an
// index is a row of 60-byte entries whose text carries a record number, and a record file is a row
// of fixed-length records with a letter for each number. The highest number in the index decides
// how many records are copied, so a test has to write an index that matches its record files.
// Backups run with an even code and the matching restore with the next one, such as 38 and 39.
QByteArray indexRecord(const QString& text) {
  QByteArray rec = encodeItem(ItemKind::Text, text, 60).value();
  // Pads to the full entry length. The entries are simply joined, so a shorter one would shift all
  // those behind it.
  rec.resize(60, '\0');
  return rec;
}

// An index naming the given record numbers (0: a deleted entry).
QByteArray indexOf(std::initializer_list<int> numbers) {
  QByteArray bytes(60, '\0');  // record 1 is never assigned
  // The number is part of the entry's text and independent of its position: indexOf({2, 0, 7}) is
  // 240 bytes, the blank first record and three entries, and its highest number is 7.
  for (int n : numbers)
    bytes += indexRecord(n == 0 ? NameIndexEntry::deletedText()
                                : NameIndexEntry::composeNew(QStringLiteral("Name %1").arg(n), n));
  return bytes;
}

// count records of length, record n filled with the letter of n.
QByteArray records(int count, int length, char base = 'a') {
  QByteArray bytes;
  // Record 1 is all 'b', record 26 all 'a', and from 27 the letters repeat. Neighbours always
  // differ, so a record restored one place off shows up: 40 is 'o' and 41 is 'p'. Passing 'A' as
  // base gives data that cannot equal the default.
  for (int n = 1; n <= count; ++n) bytes += QByteArray(length, char(base + n % 26));
  return bytes;
}

TEST(RecordStoreCountTest, TheHighestNumberTheIndexNames) {
  struct Case {
    const char* name;
    QByteArray index;
    int count;
  };
  // The count is the largest number found, not the number of entries: 3, 7 and 5 give 7. The entry
  // with 900000 is passed over, which leaves 4, and the last index stops at 110 of its 120 bytes
  // but still yields 9 from the incomplete entry.
  const Case cases[] = {
      {"missing", QByteArray(), 0},
      {"empty records", QByteArray(180, '\0'), 0},
      {"highest names 7 with fewer entries", indexOf({3, 7, 5}), 7},
      {"every entry deleted", indexOf({0, 0}), 0},
      {"saved again form", indexRecord(NameIndexEntry::composeSavedAgain(QStringLiteral("A"), 12)), 12},
      {"a number past the stores' bound", indexOf({4}) + indexRecord(QString(42, u' ') + QStringLiteral("900000")), 4},
      {"cut short", indexOf({9}).left(60 + 50), 9},
  };
  for (const Case& c : cases) EXPECT_EQ(recordStoreCount(c.index), c.count) << c.name;
}

using RecordStoreTest = EngineTest;

TEST_F(RecordStoreTest, OneDiskSetsOfContactsAndEmployeesComeBackByNumber) {
  struct Case {
    int code;
    std::vector<std::pair<const char*, int>> recordFiles;  // program file, record length
    // Runs parallel to recordFiles: entry j is the disk name for program file j.
    std::vector<const char*> backupFiles;
    // Copied in one piece under their program names. The first has to be the index, because the
    // test writes the numbers there.
    std::vector<const char*> wholeFiles;
    const char* description;
    const char* tag;
    const char* status;
  };
  const Case cases[] = {
      {38,
       {{"ADDBK1.Fil", 1190}, {"Addbk3.fil", 250}},
       {"Addbk1.ZZ1", "Addbk3.ZZ1"},
       {"Addbk2.Fil"},
       "DiskInfo.ZZ1",
       "AddressBk",
       "Making Address Book File Backup Disk #1"},
      {2,
       {{"Name1.Fil", 1002}},
       {"Name1.hm1"},
       {"Name2.Fil", "Name3.Fil"},
       "DiskInfo.hm1",
       "Home",
       "Making Name File Backup Disk #1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Both cases use the same folder, so the first store's files have to go before the second is
    // compared.
    for (const QString& n : QDir(folder_.path()).entryList(QDir::Files)) QFile::remove(path(n));
    writeFile(QString::fromLatin1(c.wholeFiles[0]), indexOf({2, 0, 7}));
    if (c.wholeFiles.size() > 1) writeFile(QString::fromLatin1(c.wholeFiles[1]), records(5, 250));
    // Eight records against an index whose highest number is 7: the eighth must not reach the
    // disk.
    for (const auto& [f, len] : c.recordFiles) writeFile(QString::fromLatin1(f), records(8, len));
    BackupRun run = runOn(c.code, {0});
    ASSERT_EQ(backupRecordStore(run), BackupOutcome::Completed);
    // After the tag come the disk number, the number of disks, the records on this disk and the
    // records in the whole set.
    EXPECT_EQ(description(0, QString::fromLatin1(c.description), 15, 5),
              (QStringList{QString::fromLatin1(c.tag), "1", "1", "7", "7"}));
    EXPECT_EQ(readDisk(0, QString::fromLatin1(c.description)).size(), 5 * 15);
    for (size_t j = 0; j < c.recordFiles.size(); ++j)
      EXPECT_EQ(readDisk(0, QString::fromLatin1(c.backupFiles[j])), records(7, c.recordFiles[j].second))
          << "records 1 to 7, the deleted one included";
    EXPECT_EQ(readDisk(0, QString::fromLatin1(c.wholeFiles[0])), indexOf({2, 0, 7}));
    EXPECT_EQ(host_.statuses, QStringList{QString::fromLatin1(c.status)});
    EXPECT_TRUE(host_.runDisabled);
    EXPECT_EQ(host_.closings, 1);

    const auto atBackup = programFiles();
    for (const auto& [f, len] : c.recordFiles) writeFile(QString::fromLatin1(f), records(3, len, 'A'));
    // The program's index now names only record 2. The restore still has to bring back seven
    // records, so its count must come from the set.
    writeFile(QString::fromLatin1(c.wholeFiles[0]), indexOf({2}));
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    run = runOn(c.code + 1, {0});
    ASSERT_EQ(restoreRecordStore(run), BackupOutcome::Completed);
    auto expected = atBackup;
    // The snapshot holds eight records but the set only seven. The restored file is replaced as a
    // whole, so the eighth is gone afterwards.
    for (const auto& [f, len] : c.recordFiles) expected[QString::fromLatin1(f)] = records(7, len);
    EXPECT_EQ(programFiles(), expected) << "records past the count are not in the set";
    EXPECT_EQ(host_.status(), QStringLiteral("Restoration Completed"));
  }
}

TEST_F(RecordStoreTest, AnEmptyIndexBacksUpEmptyRecordFiles) {
  // The program folder is empty: a missing index counts as 0 records, and the missing program
  // files do not make the backup fail.
  BackupRun run = runOn(38, {0});
  ASSERT_EQ(backupRecordStore(run), BackupOutcome::Completed);
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.ZZ1"), 15, 5), (QStringList{"AddressBk", "1", "1", "0", "0"}));
  EXPECT_TRUE(onDisk(0, QStringLiteral("Addbk1.ZZ1")));
  EXPECT_TRUE(readDisk(0, QStringLiteral("Addbk1.ZZ1")).isEmpty());
  EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty()) << "no program file is created";
}

TEST_F(RecordStoreTest, ASetSpannedAfterFortyRecordsRestoresRecordFortyOneAsFortyOne) {
  writeFile(QStringLiteral("Addbk2.Fil"), indexOf({60}));
  writeFile(QStringLiteral("Addbk1.Fil"), records(60, 1190));
  writeFile(QStringLiteral("Addbk3.Fil"), records(60, 250));
  // The index takes 2 * 60 bytes, the description 75, and each record 1190 + 250 over the two
  // files, which makes 57795 bytes for 40 records.
  const qint64 diskOne = 2 * 60 + 75 + 40 * (1190 + 250);
  // Disk 1 is put back once and refused.
  dialogs_.answer(AnswerOk).answer(AnswerOk);
  BackupRun run = runOn(38, {0, 0, 1});
  // The 1189 bytes on top would hold record 41 of Addbk3 but are one short for Addbk1. Copying
  // just the half that fits would leave the two files with different counts, so the whole record
  // moves to disk 2.
  medium_->quota[0] = diskOne + 1189;  // record 41 fits in one file, not in the other
  ASSERT_EQ(backupRecordStore(run), BackupOutcome::Completed);
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.ZZ1"), 15, 5), (QStringList{"AddressBk", "1", "2", "40", "60"}));
  // On the second disk the fourth field counts only its own 20 records, and the last repeats the
  // tag where disk 1 has the total of 60.
  EXPECT_EQ(description(1, QStringLiteral("DiskInfo.ZZ1"), 15, 5),
            (QStringList{"AddressBk", "2", "2", "20", "AddressBk"}));
  EXPECT_EQ(readDisk(0, QStringLiteral("Addbk1.ZZ1")), records(60, 1190).left(40 * 1190));
  EXPECT_EQ(readDisk(0, QStringLiteral("Addbk3.ZZ1")), records(60, 250).left(40 * 250)) << "kept in step";
  // The extension ends in the disk number, and the file starts directly with record 41. Only the
  // 40 records of disk 1 ahead of it give it the right place in the restore.
  EXPECT_EQ(readDisk(1, QStringLiteral("Addbk1.ZZ2")), records(60, 1190).mid(40 * 1190));
  EXPECT_EQ(readDisk(1, QStringLiteral("Addbk3.ZZ2")), records(60, 250).mid(40 * 250));
  EXPECT_FALSE(onDisk(1, QStringLiteral("Addbk2.Fil"))) << "the whole files stay on disk 1";
  EXPECT_EQ(host_.statuses.back(), QStringLiteral("Making Address Book Files Backup Disk #2"));
  EXPECT_EQ(titles(), (QStringList{"Backup Disk", "Backup Disk"}));

  const auto atBackup = programFiles();
  writeFile(QStringLiteral("Addbk1.Fil"), "changed");
  writeFile(QStringLiteral("Addbk2.Fil"), "changed");
  // Disk 1 again when disk 2 is asked for: the request repeats.
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerOk).answer(AnswerOk);
  run = runOn(39, {0, 0, 1});
  ASSERT_EQ(restoreRecordStore(run), BackupOutcome::Completed);
  // mid(1) skips the question about deleting files, which comes first.
  EXPECT_EQ(texts().mid(1), (QStringList{"Please insert Backup Disk #2", "Please insert Backup Disk #2"}));
  EXPECT_EQ(programFiles(), atBackup);
}

TEST_F(RecordStoreTest, ARestoreThatCannotReadTheWholeSetChangesNothing) {
  writeFile(QStringLiteral("Name1.Fil"), records(4, 1002));
  writeFile(QStringLiteral("Name2.Fil"), indexOf({4}));
  writeFile(QStringLiteral("Name3.Fil"), "paths");
  BackupRun run = runOn(2, {0});
  ASSERT_EQ(backupRecordStore(run), BackupOutcome::Completed);
  const auto before = programFiles();
  const QString copyFailed = QStringLiteral(
      "Unable to access Disk, Or No Name Restore Files Were Found on This Disk! "
      "Make sure Disk is in Drive!");
  struct Case {
    const char* name;
    // Runs just before the restore and is not undone, so each case starts from the damage of the
    // ones before. The declined case needs an intact set and therefore has to come first.
    std::function<void()> spoil;
    std::vector<int> answers;
    // For the declined case this is a dialog title, for the others the text of the last message;
    // the comparison in the loop picks the list accordingly.
    QString last;
  };
  const Case cases[] = {
      {"declined", [] {}, {AnswerNo}, QStringLiteral("Delete Files")},
      {"no whole-file copy",
       [&] { QFile::remove(QDir(disk(0)).filePath("Name3.Fil")); },
       {AnswerYes, AnswerOk},
       copyFailed},
      {"records cut short",
       [&] { writeDisk(0, "Name1.hm1", records(3, 1002)); },
       {AnswerYes, AnswerCancel},
       copyFailed},
      {"wrong first disk",
       [&] { writeDisk(0, "DiskInfo.hm1", QByteArray(75, '\0')); },
       {},
       QStringLiteral("Unable to find Name Files Backup Disk #1 or Backup files!\rPlease insert Disk #1 into selected "
                      "Drive and Try again.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    dialogs_.clear();
    for (int a : c.answers) dialogs_.answer(a);
    run = runOn(3, {0});
    // Accepts both Cancelled and Failed, since the cases end in different ways.
    EXPECT_NE(restoreRecordStore(run), BackupOutcome::Completed);
    // Stops here if no dialog appeared, because back() must not be called on an empty list.
    ASSERT_FALSE(dialogs_.asked().isEmpty());
    EXPECT_EQ(c.last == QStringLiteral("Delete Files") ? titles().back() : texts().back(), c.last);
    // Holds even where the deletion was agreed to: the set has to be read in full before a program
    // file is touched.
    EXPECT_EQ(programFiles(), before);
  }
}

TEST_F(RecordStoreTest, ADiskThatTakesNothingAndCancelAtTheNextDisk) {
  writeFile(QStringLiteral("Addbk2.Fil"), indexOf({5}));
  writeFile(QStringLiteral("Addbk1.Fil"), records(5, 1190));
  // The whole-file copy fails: OK goes back to the first drive and tries again, Cancel ends.
  dialogs_.answer(AnswerOk).answer(AnswerCancel);
  BackupRun run = runOn(38, {0});
  medium_->writeProtected[0] = true;
  EXPECT_EQ(backupRecordStore(run), BackupOutcome::Cancelled);
  // The same message twice: OK led to a second attempt on the disk, still protected, and Cancel
  // ended the run there. Only the OK counts as a fallback.
  EXPECT_EQ(texts(), QStringList(2, QStringLiteral("Unable to access Disk or Disk is Full!\rMake sure Disk is in Drive "
                                                   "and Not Write Protected!")));
  EXPECT_EQ(host_.fallbacks, 1);
  // Disk 1 fills after two records; Cancel at the next-disk prompt.
  dialogs_.clear();
  dialogs_.answer(AnswerCancel);
  run = runOn(38, {1, 2});
  // Room for the index (120), the description (75) and two records of 1440 bytes; the 10 bytes
  // left cannot take a third. The limit applies to the first disk of this run, which is disk(1).
  medium_->quota[0] = 120 + 75 + 2 * (1190 + 250) + 10;
  EXPECT_EQ(backupRecordStore(run), BackupOutcome::Cancelled);
  EXPECT_EQ(titles(), (QStringList{"Backup Disk", "Backup Proceedure Cancelation"}));
  // A cancelled backup leaves no description on disk 1, although records had been copied there.
  EXPECT_FALSE(onDisk(1, QStringLiteral("DiskInfo.ZZ1")));
  EXPECT_TRUE(QDir(disk(2)).entryList(QDir::Files).isEmpty());
}

TEST_F(RecordStoreTest, DocumentImagesShowTheirProgressAndComeBackByNumber) {
  writeFile(QStringLiteral("Photobk4.Fil"), indexOf({3, 2}));
  writeFile(QStringLiteral("Photobk3.Fil"), records(3, 300));
  BackupRun run = runOn(40, {0});
  ASSERT_EQ(backupRecordStore(run), BackupOutcome::Completed);
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.ZY1"), 15, 5), (QStringList{"PhotoBk2", "1", "1", "3", "3"}));
  EXPECT_EQ(readDisk(0, QStringLiteral("Photobk3.ZY1")), records(3, 300));
  EXPECT_EQ(readDisk(0, QStringLiteral("Photobk4.Fil")), indexOf({3, 2}));
  EXPECT_EQ(host_.statuses, QStringList{QStringLiteral("Making Document Images Files Backup Disk #1")});
  EXPECT_EQ(host_.closings, 0) << "a bar a record instead of the closing display";
  // One step for each of the three records, and the bar is hidden again at the end.
  EXPECT_EQ(host_.progress, 3);
  EXPECT_FALSE(host_.progressShown);

  const auto atBackup = programFiles();
  writeFile(QStringLiteral("Photobk3.Fil"), "changed");
  dialogs_.answer(AnswerNo);
  run = runOn(41, {0});
  EXPECT_EQ(restoreRecordStore(run), BackupOutcome::Cancelled);
  EXPECT_EQ(host_.closings, 0) << "declined: nothing at all happens";
  // The question comes before any status is shown. The backup had set one, so an empty list also
  // relies on runOn starting the host afresh.
  EXPECT_TRUE(host_.statuses.isEmpty());
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  run = runOn(41, {0});
  ASSERT_EQ(restoreRecordStore(run), BackupOutcome::Completed);
  EXPECT_EQ(texts()[0], QStringLiteral("This utility will first Delete all existing Document Images files\rlocated in "
                                       "Quillmere Program!\r\rProceed?"));
  EXPECT_EQ(programFiles(), atBackup);
  EXPECT_EQ(host_.statuses, (QStringList{"Restoring Document Images Files", "Restoration Completed"}));
}

}  // namespace
}  // namespace qm::backup::test
