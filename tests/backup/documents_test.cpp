// The company documents: settings set, documents across disks, lists and listed files.
#include <QDir>
#include <QTemporaryDir>

#include "backup/documentsbackup.h"
#include "backuptesting.h"
#include "platform/itemfile.h"

namespace qm::backup::test {
namespace {

// Runs the document backup and restore on folders that stand for the program folder and the disks,
// then compares file names, bytes, description fields and dialogs. A round trip goes in a fixed
// order: fill the program folder, back up with run code 0, snapshot the program files, change
// them, queue the dialog answers and restore with code 1. The answers have to be queued before the
// run because the dialogs use them up in order. The disk quotas are worked out from the exact file
// sizes that writeLibrary produces, so its contents and those sums must change together.
class DocumentsBackupTest : public EngineTest {
 protected:
  // A small library: the six settings files in the spellings the program has, four
  // documents, two report lists naming one title each, an archive list and a 3-byte list.
  void writeLibrary() {
    int i = 0;
    for (const char* n : {"TODONAME.FIL", "GColor3.Fil", "TODOActv.FIL", "RIDE3.Fil", "Stat1.Fil", "RAList.Fl2"})
      writeFile(QString::fromLatin1(n), QByteArray("settings ") + char('1' + i++));
    // A document is 1000 copies of its name's seventh character followed by the name:
    // EmployAction1.Fl2 is 1000 times 'A' plus 17, so 1017 bytes, and EmployComment0.Fl2 is 1018.
    // Renaming one changes its size and can move the point where a disk fills.
    for (const char* n : {"EmployAction1.Fl2", "EmployComment0.Fl2", "EmployWksht20.Fl2", "DRPln1.Fl2"})
      writeFile(QString::fromLatin1(n), QByteArray(1000, n[6]) + n);
    // Of the four entries only the first is a plain name with a file behind it. The two that point
    // outside the folder and the one without a file must neither add a copy to the disk nor stop
    // the run.
    writeFile(QStringLiteral("JobHold.Fl5"), ItemWriter()
                                                 .text(QStringLiteral("Driver.Fl5"))
                                                 .text(QStringLiteral("../evil.Fl5"))
                                                 .text(QStringLiteral("/tmp/evil.Fl5"))
                                                 .text(QStringLiteral("Missing.Fl5"))
                                                 .bytes());
    writeFile(QStringLiteral("Driver.Fl5"), "job description");
    // Shares the title Driver with the job description above. The copies stay apart only through
    // their extensions, Driver.Hb2 and Driver.Hb7; under a single extension one would overwrite
    // the other.
    writeFile(QStringLiteral("EvalHold.Fl7"), ItemWriter().text(QStringLiteral("Driver.Fl7")).bytes());
    writeFile(QStringLiteral("Driver.Fl7"), "evaluation of the same title");
    writeFile(QStringLiteral("DiscpHold.Fl6"), "\"\"\r");  // 3 bytes: not copied
    writeFile(QStringLiteral("ArchiveHold.Fla"), ItemWriter().text(QStringLiteral("Memo Jan-05-14.Fla")).bytes());
    writeFile(QStringLiteral("Memo Jan-05-14.Fla"), "archived copy");
  }
  QStringList diskFiles(int i) const {
    // Folders are left out, and the sort ignores case so that the expected lists can be written in
    // one order. A case-sensitive sort would put DRPln1.hb1 ahead of DiskInfo.bk1.
    QStringList names = QDir(disk(i)).entryList(QDir::Files);
    names.sort(Qt::CaseInsensitive);
    return names;
  }
};

TEST_F(DocumentsBackupTest, OneDiskSetAndItsRestore) {
  writeLibrary();
  // Two files already on the disk: the unrelated one has to survive the backup, while the one with
  // a set's extension, here in capitals, has to be gone from the listing below.
  writeDisk(0, QStringLiteral("index.html"), "not ours");
  writeDisk(0, QStringLiteral("Old.HB2"), "older set");
  BackupRun run = runOn(0, {0});
  ASSERT_EQ(backupCompanyDocuments(run), BackupOutcome::Completed);
  EXPECT_EQ(diskFiles(0), (QStringList{"ArchiveHold.Hb3", "DiskInfo.bk1", "Driver.Hb2", "Driver.Hb7", "DRPln1.hb1",
                                       "EmployAction1.hb1", "EmployComment0.hb1", "EmployWksht20.hb1", "EvalHold.Hb2",
                                       "Gcolor3.hb1", "index.html", "JobHold.Hb2", "Memo Jan-05-14.Hb3", "RAList.hb1",
                                       "Ride3.hb1", "Stat1.hb1", "ToDoActv.hb1", "ToDoName.hb1"}));
  EXPECT_EQ(readDisk(0, QStringLiteral("Driver.Hb7")), QByteArray("evaluation of the same title"));
  EXPECT_EQ(readDisk(0, QStringLiteral("ToDoName.hb1")), QByteArray("settings 1"));
  // Six fields of 30 bytes. The second is the disk number, the third stays blank for a one-disk
  // set, and the fourth is the last document index the disk covers, 162 when the documents are
  // complete.
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.bk1"), 30, 6),
            (QStringList{"Employer", "1", "", " 162", "", "T1"}));
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(host_.statuses, QStringList{QStringLiteral("Making User Created Files Backup")});
  EXPECT_TRUE(host_.runDisabled);
  EXPECT_FALSE(QFileInfo::exists(QDir(disk(0)).filePath(QStringLiteral("../evil.Fl5"))));

  // Taken before the changes below, which cover an altered document, an altered settings file, a
  // deleted listed file, a document unknown to the set and a file that is no document.
  const auto atBackup = programFiles();
  writeFile(QStringLiteral("EmployAction1.Fl2"), "changed");
  writeFile(QStringLiteral("GColor3.Fil"), "changed");
  QFile::remove(path(QStringLiteral("Driver.Fl7")));
  writeFile(QStringLiteral("Other.Fl2"), "a document the set does not hold");
  writeFile(QStringLiteral("Oscar.fil"), "not a document");
  dialogs_.answer(AnswerYes);
  run = runOn(1, {0});
  ASSERT_EQ(restoreCompanyDocuments(run), BackupOutcome::Completed);
  auto expected = atBackup;
  expected[QStringLiteral("Oscar.fil")] = "not a document";
  expected.erase(QStringLiteral("DiscpHold.Fl6"));  // not in the set, and a list the restore replaces
  // Other.Fl2 is not in the expected files: the restore deletes the program's documents before it
  // copies, so one that the set lacks does not survive.
  EXPECT_EQ(programFiles(), expected);
  EXPECT_EQ(texts(), QStringList{QStringLiteral("This utility will first Delete all existing User Created Files\r"
                                                "located in Quillmere Program!\r\rProceed?")});
  EXPECT_EQ(host_.status(), QStringLiteral("Restoration Completed"));
}

TEST_F(DocumentsBackupTest, TheCalendarMonthFilesAreBackedUpAndRestoredWhole) {
  writeLibrary();
  // Quotes, line ends, bytes above 127 and a tail without a line end: a copy that went through
  // text decoding or item by item could alter any of these.
  const QByteArray february = QByteArray("\"line one\"\r\n\"\xe9t\xe9\"\r\n") + QByteArray(3000, 'x');
  writeFile(QStringLiteral("201402.Fil"), february);
  // The extension is in lower case here, so finding month files cannot depend on its spelling. The
  // restore into the fresh folder below writes it as 199912.Fil.
  writeFile(QStringLiteral("199912.fil"), "december");
  // Not month files: the budget's year file, a thirteenth month, five digits.
  for (const char* n : {"2014.Fil", "201413.Fil", "20141.Fil"}) writeFile(QString::fromLatin1(n), "other");
  BackupRun run = runOn(0, {0});
  ASSERT_EQ(backupCompanyDocuments(run), BackupOutcome::Completed);
  EXPECT_EQ(readDisk(0, QStringLiteral("201402.hb1")), february);
  EXPECT_EQ(readDisk(0, QStringLiteral("199912.hb1")), QByteArray("december"));
  for (const char* n : {"2014.hb1", "201413.hb1", "20141.hb1"}) EXPECT_FALSE(onDisk(0, QString::fromLatin1(n))) << n;

  // Restored into a fresh program folder: every month back byte for byte.
  QTemporaryDir fresh;
  dialogs_.answer(AnswerYes);
  run = runOn(1, {0});
  // Set after runOn, which prepares the run for the usual program folder. That folder stays
  // untouched by this restore and can serve as the reference for EmployAction1.Fl2.
  run.programFolder = fresh.path();
  ASSERT_EQ(restoreCompanyDocuments(run), BackupOutcome::Completed);
  auto restored = [&](const char* name) {
    QFile f(QDir(fresh.path()).filePath(QString::fromLatin1(name)));
    // A file that cannot be opened reads as "missing", so its absence is not confused with an
    // empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
  };
  EXPECT_EQ(restored("201402.Fil"), february);
  EXPECT_EQ(restored("199912.Fil"), QByteArray("december"));
  EXPECT_EQ(restored("EmployAction1.Fl2"), readFile(QStringLiteral("EmployAction1.Fl2")));

  // A set made without month files leaves the program's months as they are.
  for (const char* n : {"201402.hb1", "199912.hb1"}) QFile::remove(QDir(disk(0)).filePath(QString::fromLatin1(n)));
  // Differs from the text that was backed up, so reading it back proves that the restore neither
  // deleted nor replaced the month. Documents are treated otherwise: those the set lacks are
  // deleted.
  writeFile(QStringLiteral("201402.Fil"), "typed since");
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  run = runOn(1, {0});
  ASSERT_EQ(restoreCompanyDocuments(run), BackupOutcome::Completed);
  EXPECT_EQ(readFile(QStringLiteral("201402.Fil")), QByteArray("typed since"));
  EXPECT_EQ(readFile(QStringLiteral("199912.fil")), QByteArray("december"));
}

TEST_F(DocumentsBackupTest, ListsAreCopiedAndRestoredByTheirLengths) {
  struct Case {
    const char* list;
    QByteArray bytes;
    bool backedUp;
    bool restored;
  };
  // The lengths sit around the limits. A job list of 3 bytes is not copied, one of 5 is copied but
  // not restored, and one of 6 makes the round trip. An archive list of 5 bytes is not even
  // copied, so the two kinds have different limits for the backup.
  const Case cases[] = {
      {"JobHold.Fl5", "\"\"\r", false, false},
      {"JobHold.Fl5", "\"a\"\r\n", true, false},  // 5 bytes
      {"JobHold.Fl5", "\"ab\"\r\n", true, true},
      {"ArchiveHold.Fla", "\"a\"\r\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    // The cases share one fixture, so both folders are emptied first; a JobHold.Fl5 from an
    // earlier case would otherwise still be there in the ArchiveHold case.
    for (const QString& n : QDir(folder_.path()).entryList(QDir::Files)) QFile::remove(path(n));
    for (const QString& n : QDir(disk(0)).entryList(QDir::Files)) QFile::remove(QDir(disk(0)).filePath(n));
    writeFile(QString::fromLatin1(c.list), c.bytes);
    BackupRun run = runOn(0, {0});
    ASSERT_EQ(backupCompanyDocuments(run), BackupOutcome::Completed);
    // Only one of the two replacements applies to a given name: JobHold.Fl5 becomes JobHold.Hb2,
    // ArchiveHold.Fla becomes ArchiveHold.Hb3.
    const QString copy = QString::fromLatin1(c.list)
                             .replace(QStringLiteral(".Fl5"), QStringLiteral(".Hb2"))
                             .replace(QStringLiteral(".Fla"), QStringLiteral(".Hb3"));
    EXPECT_EQ(onDisk(0, copy), c.backedUp);
    // With the program's own list removed, its presence after the restore can only come from the
    // set.
    QFile::remove(path(QString::fromLatin1(c.list)));
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    run = runOn(1, {0});
    ASSERT_EQ(restoreCompanyDocuments(run), BackupOutcome::Completed);
    EXPECT_EQ(fileExists(QString::fromLatin1(c.list)), c.restored);
  }
}

TEST_F(DocumentsBackupTest, ASpannedSetAndItsRestoreDiskByDisk) {
  writeLibrary();
  // Disk 1 takes the settings and EmployAction1, and fills at EmployComment0 (index 47).
  dialogs_.answer(AnswerOk).answer(AnswerOk);
  BackupRun run = runOn(0, {0, 0, 1});
  // Room for the description (6 * 30 = 180), six settings files of 10 bytes and EmployAction1
  // (1017). The 1000 bytes left are 18 too few for EmployComment0, which therefore opens disk 2.
  medium_->quota[0] = 180 + 6 * 10 + 1017 + 1000;
  ASSERT_EQ(backupCompanyDocuments(run), BackupOutcome::Completed);
  // Disk 1 ends at index 46, one before EmployComment0, and its third field now reads 2, as it
  // does on disk 2.
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.bk1"), 30, 6),
            (QStringList{"Employer", "1", "2", " 46", "", "T1"}));
  EXPECT_EQ(description(1, QStringLiteral("DiskInfo.bk1"), 30, 6),
            (QStringList{"Employer", "2", "2", " 162", "", "T1"}));
  EXPECT_TRUE(onDisk(0, QStringLiteral("EmployAction1.hb1")));
  EXPECT_TRUE(onDisk(1, QStringLiteral("EmployComment0.hb1")));
  EXPECT_TRUE(onDisk(1, QStringLiteral("JobHold.Hb2"))) << "the lists are on the last disk";
  EXPECT_FALSE(onDisk(1, QStringLiteral("Ride3.hb1"))) << "the settings are on the first";
  EXPECT_EQ(host_.statuses.back(), QStringLiteral("Making User Created Files Backup Disk #2"));
  ASSERT_EQ(dialogs_.asked().size(), 2) << "the filled disk put back is refused";

  const auto atBackup = programFiles();
  // One document from disk 2, one settings file from disk 1 and one listed file, so the restore
  // has to draw on both disks.
  for (const char* n : {"EmployComment0.Fl2", "RIDE3.Fil", "Driver.Fl5"}) writeFile(QString::fromLatin1(n), "changed");
  // An empty folder offered for disk 2 is refused; then disk 2.
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerOk).answer(AnswerOk);
  run = runOn(1, {0, 2, 1});
  ASSERT_EQ(restoreCompanyDocuments(run), BackupOutcome::Completed);
  EXPECT_EQ(texts().mid(1), (QStringList{"Please insert Backup Disk #2", "Please insert Backup Disk #2"}));
  auto expected = atBackup;
  expected.erase(QStringLiteral("DiscpHold.Fl6"));
  EXPECT_EQ(programFiles(), expected);

  // Cancelled at the request, and a wrong first disk: nothing changes.
  writeFile(QStringLiteral("EmployComment0.Fl2"), "changed");
  // By the time of the cancelled request disk 1 has already been accepted, yet the program folder
  // has to match this snapshot: nothing may stay deleted or replaced while a disk is outstanding.
  const auto before = programFiles();
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerCancel);
  run = runOn(1, {0, 1});
  EXPECT_EQ(restoreCompanyDocuments(run), BackupOutcome::Cancelled);
  EXPECT_EQ(titles().back(), QStringLiteral("Restore Function"));
  dialogs_.clear();
  // Begins with the folder that holds disk 2 of the set. The error is the only dialog, so the
  // first disk is checked before the question about deleting files.
  run = runOn(1, {1});
  EXPECT_EQ(restoreCompanyDocuments(run), BackupOutcome::Failed);
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Unable to find Backup Disk #1 or Backup files!\rPlease insert Disk #1 "
                                                "into selected Drive and Try again.")});
  EXPECT_EQ(programFiles(), before);
}

TEST_F(DocumentsBackupTest, AProtectedDiskOrListsThatDoNotFitFailTheRun) {
  writeLibrary();
  dialogs_.answer(AnswerOk);
  BackupRun run = runOn(0, {0});
  medium_->writeProtected[0] = true;
  EXPECT_EQ(backupCompanyDocuments(run), BackupOutcome::Failed);
  EXPECT_EQ(texts(), QStringList{QStringLiteral("Unable to access Disk or Disk is Full!\rMake sure Backup location is "
                                                "Not Write Protected!")});
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Error")});
  EXPECT_EQ(host_.fallbacks, 1);

  dialogs_.clear();
  run = runOn(0, {1});
  // The quota index counts the disks this run takes, so quota[0] limits disk(1). The documents
  // need 1017 + 1018 + 1017 + 1010 = 4062 of the 4120 bytes left after description and settings;
  // the remaining 58 are too few for the lists and their files.
  medium_->quota[0] = 180 + 6 * 10 + 4 * 1020 + 40;
  EXPECT_EQ(backupCompanyDocuments(run), BackupOutcome::Failed);
  EXPECT_EQ(texts(),
            QStringList{QStringLiteral("Not all report and archive files would fit on this disk!\rPlease start "
                                       "the Backup again on a disk with more room.")});
  EXPECT_FALSE(host_.runDisabled);
  // The description is complete although the run failed, so it has to be written before the lists
  // are copied.
  EXPECT_EQ(description(1, QStringLiteral("DiskInfo.bk1"), 30, 4), (QStringList{"Employer", "1", "", " 162"}))
      << "the documents on the disk can still be restored";
}

}  // namespace
}  // namespace qm::backup::test
