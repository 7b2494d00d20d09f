// A backup file that the disk refuses while it takes others and has room (a folder in its
// place): the message names the file and the system's reason, no disk prompt asks for a disk
// that would fail the same way, and no set is left on the disk without its description.
#include <QDir>

#include <cerrno>
#include <cstring>

#include "backup/documentsbackup.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "backup/vehiclebackup.h"
#include "backup/yearfilebackup.h"
#include "backuptesting.h"
#include "files/nameindexentry.h"
#include "frame/settingsstore.h"

namespace qm::backup::test {
namespace {

using Trouble = BackupMedium::Trouble;

QString refusedText(const QString& name) {
  return QStringLiteral("Unable to write the backup file \"") + name + QStringLiteral("\"!\r") +
         QString::fromLocal8Bit(std::strerror(EISDIR)) +
         QStringLiteral(
             "\rPlease remove what keeps it from being written, or select another Backup location, and "
             "start the Backup again.");
}

class RefusedFileTest : public EngineTest {
 protected:
  // A few files of every category: two contacts, an empty image store, a document, a
  // settings file, one vehicle, a planner year and a sick-leave year.
  void writeLibrary() {
    QByteArray index(60, '\0');
    for (int n : {2, 3}) {
      QByteArray r =
          encodeItem(ItemKind::Text, NameIndexEntry::composeNew(QStringLiteral("Name %1").arg(n), n), 60).value();
      r.resize(60, '\0');
      index += r;
    }
    writeFile(QStringLiteral("Addbk2.Fil"), index);
    writeFile(QStringLiteral("Addbk1.Fil"), QByteArray(3 * 1190, 'c'));
    writeFile(QStringLiteral("Addbk3.Fil"), QByteArray(3 * 250, 'p'));
    writeFile(QStringLiteral("Photobk4.Fil"), QByteArray(60, '\0'));
    writeFile(QStringLiteral("EmployAction1.Fl2"), QByteArray(3000, 'd'));
    writeFile(QStringLiteral("ToDoName.fil"), "to-do names");
    writeFile(QStringLiteral("CarMnt1.Fil"), QByteArray(150, 'v'));
    writeFile(QStringLiteral(" 2014.Cal"), QByteArray(431 * 900, 'p'));
    writeFile(QStringLiteral("2014.Sl1"), "grid");
    writeFile(QStringLiteral("2014.Sl2"), "rows");
  }
  void clearDisks() {
    for (int i : {0, 1}) QDir(disk(i)).removeRecursively(), QDir().mkpath(disk(i));
  }
};

std::function<BackupOutcome(BackupRun&)> backupOf(int code) {
  switch (code) {
    case 0: return backupCompanyDocuments;
    case 26: return backupVehicleFiles;
    case 32: return backupPlannerYear;
    case 44: return backupWholeYearFile;
    default: return backupRecordStore;
  }
}

TEST_F(RefusedFileTest, AFolderInPlaceOfAnyFileOfASetEndsTheRunWithNoSetOnTheDisk) {
  writeLibrary();
  const auto before = programFiles();
  const std::pair<int, const char*> cases[] = {
      {38, "Addbk2.Fil"},        // the index copy
      {38, "Addbk1.ZZ1"},        // a record file
      {38, "DiskInfo.ZZ1"},      // the description
      {40, "Photobk3.ZY1"},      // the record file of a store without records
      {0, "Test1.hb1"},          // the write test
      {0, "ToDoName.hb1"},       // a settings copy
      {0, "EmployAction1.hb1"},  // a document copy
      {0, "DiskInfo.bk1"},       //
      {26, "CarMnt1.Ab1"},       // the vehicle list copy
      {26, "Gcar.Ab1"},          // a bundle
      {26, "DiskInfo.Abk"},      //
      {32, " 2014.Bb1"},         // the year copy
      {32, "Disk2014.Bbk"},      //
      {44, "2014.Sp1"},          // the grid copy of a year without a description
  };
  for (const auto& [code, name] : cases) {
    SCOPED_TRACE(std::to_string(code) + " " + name);
    clearDisks();
    ASSERT_TRUE(QDir(disk(0)).mkdir(QLatin1String(name)));
    dialogs_.clear();
    // A disk prompt would take these and go on with the next disk.
    dialogs_.answer(AnswerOk).answer(AnswerOk).answer(AnswerOk);
    BackupRun run = runOn(code, {0, 1});
    EXPECT_EQ(backupOf(code)(run), BackupOutcome::Failed);
    ASSERT_EQ(dialogs_.asked().size(), 1) << texts().join(u'|').toStdString();
    EXPECT_EQ(texts()[0], refusedText(QLatin1String(name)));
    EXPECT_EQ(titles()[0], QStringLiteral("Disk Error"));
    EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Critical);
    EXPECT_EQ(dialogs_.asked()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(medium_->taken, 0);
    EXPECT_EQ(QDir(disk(0)).entryList(QDir::Files), QStringList{}) << "no part of the set is left";
    EXPECT_FALSE(host_.runDisabled);
    EXPECT_EQ(programFiles(), before);
  }
}

TEST_F(RefusedFileTest, ADescriptionThatCannotBeWrittenTakesTheDisksShareOfTheSetWithIt) {
  writeLibrary();
  struct Case {
    int code;
    const char* description;
    qint64 firstDisk;  // room on disk 1 so that the set spans at its description; 0: no limit
  };
  const Case cases[] = {
      {38, "DiskInfo.ZZ1", 0}, {38, "DiskInfo.ZZ1", 180 + 75 + 2 * (1190 + 250) + 10},
      {0, "DiskInfo.bk1", 0},  {26, "DiskInfo.Abk", 0},
      {32, "Disk2014.Bbk", 0}, {32, "Disk2014.Bbk", 180 + 10 * 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.firstDisk));
    clearDisks();
    dialogs_.clear();
    dialogs_.answer(AnswerOk);
    BackupRun run = runOn(c.code, {0, 1});
    if (c.firstDisk > 0) medium_->quota[0] = c.firstDisk;
    // Something takes the description's name once the set's copies are on the disk.
    medium_->beforeWriteAt = [&](const QString& name) {
      if (name.compare(QLatin1String(c.description), Qt::CaseInsensitive) == 0)
        QDir(medium_->folder()).mkdir(QLatin1String(c.description));
    };
    EXPECT_EQ(backupOf(c.code)(run), BackupOutcome::Failed);
    EXPECT_EQ(texts(), QStringList{refusedText(QLatin1String(c.description))});
    EXPECT_EQ(medium_->taken, 0);
    EXPECT_EQ(QDir(disk(0)).entryList(QDir::Files), QStringList{}) << "no copies without their description";
  }
}

TEST_F(RefusedFileTest, EachFailedWriteTellsItsCause) {
  struct Operation {
    const char* name;
    std::function<bool(BackupMedium&)> write;  // writes "File.bk1"
    bool roomCounts;                           // fails on a disk without room
  };
  const Operation operations[] = {
      {"saveWhole", [](BackupMedium& m) { return m.saveWhole(QStringLiteral("File.bk1"), "bytes"); }, true},
      {"startFile", [](BackupMedium& m) { return m.startFile(QStringLiteral("File.bk1")) >= 0; }, false},
      {"append", [](BackupMedium& m) { return m.append(QStringLiteral("File.bk1"), "bytes"); }, true},
      {"writeAt", [](BackupMedium& m) { return m.writeAt(QStringLiteral("File.bk1"), 0, "bytes"); }, true},
      {"holdRoom", [](BackupMedium& m) { return m.holdRoom(QStringLiteral("File.bk1"), 75); }, true},
  };
  struct Cause {
    const char* name;
    std::function<void(TestMedium&)> make;
    std::optional<Trouble> trouble;  // nothing: the write succeeds
  };
  const Cause causes[] = {
      {"a disk with room", [](TestMedium&) {}, std::nullopt},
      {"a folder in the file's place", [](TestMedium& m) { QDir(m.folder()).mkdir(QStringLiteral("File.bk1")); },
       Trouble::FileRefuses},
      {"no room", [](TestMedium& m) { m.quota[0] = 0; }, Trouble::NoRoom},
      {"write-protected", [](TestMedium& m) { m.writeProtected[0] = true; }, Trouble::DiskRefuses},
      {"gone", [](TestMedium& m) { QDir(m.folder()).removeRecursively(); }, Trouble::DiskRefuses},
  };
  for (const Operation& o : operations)
    for (const Cause& c : causes) {
      SCOPED_TRACE(std::string(o.name) + ", " + c.name);
      QDir(disk(0)).removeRecursively();
      QDir().mkpath(disk(0));
      runOn(38, {0});
      c.make(*medium_);
      const std::optional<Trouble> expected = c.trouble == Trouble::NoRoom && !o.roomCounts ? std::nullopt : c.trouble;
      EXPECT_EQ(o.write(*medium_), !expected);
      ASSERT_EQ(medium_->lastFailure().has_value(), expected.has_value());
      if (!expected) continue;
      EXPECT_EQ(medium_->lastFailure()->trouble, *expected);
      if (*expected == Trouble::FileRefuses) {
        EXPECT_EQ(medium_->lastFailure()->name, QStringLiteral("File.bk1"));
        EXPECT_EQ(medium_->lastFailure()->reason, QString::fromLocal8Bit(std::strerror(EISDIR)));
      }
      // The next disk starts with no failure.
      medium_->takeNextDisk();
      EXPECT_FALSE(medium_->lastFailure());
    }
  QDir().mkpath(disk(0));
}

}  // namespace
}  // namespace qm::backup::test
