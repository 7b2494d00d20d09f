/*
 * These tests check the rules that backup and restore share, without a screen: category names and
 * texts, description files, refused folders, deletion patterns and whole-file copies. Most call
 * one function with a table of inputs and compare its result. Those that need files use two
 * places, the fixture's program folder and a separate temporary destination, so that a change in
 * the wrong one can be seen. Description files are compared byte by byte as well as read back,
 * which ties the writer and the reader to one layout.
 */
#include "backup/backupset.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "frame/backuphandoff.h"
#include "platform/programfolder.h"
#include "support/fixture.h"

namespace qm::backup {
namespace {

class BackupSetTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // A fatal failure here keeps the test body from running against a folder that does not exist.
    ASSERT_TRUE(dest_.isValid());
  }
  // Only builds the path; nothing is created, so it also serves for files that are meant to be
  // missing.
  QString dest(const QString& name) const { return dest_.filePath(name); }
  // An ASSERT in a helper leaves only the helper, so the test itself goes on after a failed open.
  // The file is closed, and its bytes written out, when f goes out of scope.
  void writeDest(const QString& name, const QByteArray& bytes) const {
    QFile f(dest(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // A missing file and an empty one both read as no bytes. Where the difference matters a test has
  // to check for the file itself.
  QByteArray readDest(const QString& name) const {
    QFile f(dest(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dest_;
};

// Either code of a pair finds the same entry, so the table mixes even and odd codes. Yearly
// categories without a description file have an empty name, a record length of 0 and an empty tag.
TEST_F(BackupSetTest, CategoryTableGivesEachCodePairItsNamesAndTags) {
  struct Case {
    int code;
    const char* confirmation;
    const char* description;
    int length;
    const char* tag;
  };
  const Case cases[] = {
      {0, "Company Documents", "DiskInfo.bk1", 30, "Employer"},
      {3, "Employee", "DiskInfo.hm1", 15, "Home"},
      {26, "Vehicle Maintenance", "DiskInfo.Abk", 30, "Auto"},
      {33, " 2014 Daily Planner", "Disk2014.Bbk", 30, "DPlan"},
      {36, " 2014 Budget", "", 0, ""},
      {38, "Address Book", "DiskInfo.ZZ1", 15, "AddressBk"},
      {41, "Document Images", "DiskInfo.ZY1", 15, "PhotoBk2"},
      {44, "Employee Sick Leave", "", 0, ""},
      {47, "Employee Vacation", "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto* e = backupCategoryEntry(c.code);
    // The entry is a pointer that is null for unknown codes, so this must stop the test before the
    // fields are read.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(backupConfirmationName(c.code, 2014), QString::fromLatin1(c.confirmation));
    EXPECT_EQ(backupDescriptionFileName(c.code, 2014), QString::fromLatin1(c.description));
    EXPECT_EQ(e->descriptionRecordLength, c.length);
    EXPECT_EQ(QString::fromLatin1(e->tag), QString::fromLatin1(c.tag));
  }
  // Covers a negative code, gaps between categories and codes past the last one; each must give
  // null and not a neighbouring entry.
  for (int code : {-1, 4, 5, 30, 48, 99}) EXPECT_EQ(backupCategoryEntry(code), nullptr) << code;
}

// The table lists the backup code of each category, and the restore is checked with that code plus
// one, for example 32 and 33. Long explanations are matched only at the parts that carry the
// title.
TEST_F(BackupSetTest, ScreenTextsOfEveryCategoryInBothModes) {
  struct Case {
    int code;
    const char* title;
  };
  const Case cases[] = {{0, "User Created Files"},
                        {2, "Employee Information Files"},
                        {26, "Vehicle Maintenance Tracker Files"},
                        {32, "2014 Daily Planner File"},
                        {36, "2014 Budget File"},
                        {38, "Address Book Files"},
                        {40, "Document Images Files"},
                        {44, "2014 Employee Sick Leave File"},
                        {46, "2014 Employee Vacation File"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const QString title = QString::fromLatin1(c.title);
    const auto b = backupScreenTexts(c.code, BackupModeBackup, 2014);
    // The texts are optional, so they must be present before they are read through the arrow
    // below.
    ASSERT_TRUE(b);
    EXPECT_EQ(b->caption, QStringLiteral("Backup ") + title);
    EXPECT_TRUE(b->explanation.startsWith(QStringLiteral("This utility allows you to make a backup of the ") + title +
                                          QStringLiteral(" contained within this program.  Select location")));
    EXPECT_EQ(b->startCaption, QStringLiteral("&Make Backup"));
    EXPECT_EQ(b->status, QStringLiteral("Making Backup"));
    const auto r = backupScreenTexts(c.code + 1, BackupModeRestore, 2014);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->caption, QStringLiteral("Restore ") + title + QStringLiteral(" from Backup Media"));
    // The warning shows the title in capitals, while the captions keep its normal spelling.
    EXPECT_TRUE(r->explanation.contains(QStringLiteral("WILL FIRST ERASE ALL EXISTING ") + title.toUpper() +
                                        QStringLiteral(" IN THE PROGRAM AND THEN RESTORE FILES.  To restore")));
    EXPECT_TRUE(r->explanation.endsWith(QStringLiteral("Click &Restore ") + title +
                                        QStringLiteral(" Button and follow directions as they appear.")));
    EXPECT_EQ(r->startCaption, QStringLiteral("&Restore ") + title);
    // The restore status is one fixed text for every category and does not carry the title.
    EXPECT_EQ(r->status, QStringLiteral("Restoring User Created Files"));
  }
  EXPECT_FALSE(backupScreenTexts(30, BackupModeBackup, 2014));
  // The two blanks before 2014 are intended: one comes from the sentence and one from the
  // confirmation name, which itself begins with a blank.
  EXPECT_EQ(backupDeleteConfirmation(32, 2014, QStringLiteral("/media/usb/")),
            QStringLiteral("This utility will first Delete all existing  2014 Daily Planner files\rlocated in Path: "
                           "/media/usb/\r\rProceed?"));
}

// Leading blanks are skipped, a sign is accepted and reading stops at the first character that is
// not a digit, so " 43x9" gives 43. Text without a leading number gives 0.
TEST_F(BackupSetTest, NumbersReadAsValReadsThem) {
  // Numbers too large for an int stop at its limits instead of wrapping. The lowest one is written
  // as a subtraction because 2147483648 does not fit an int before the minus sign is applied.
  const std::pair<const char*, int> cases[] = {
      {"", 0},
      {"12", 12},
      {"  7", 7},
      {" 43x9", 43},
      {"abc", 0},
      {"-3", -3},
      {"+5", 5},
      {"99999999999999", 2147483647},
      {"-99999999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(valNumber(QString::fromLatin1(text)), value) << text;
}

// A record is a two-byte length, low byte first, followed by the text; numbers are stored as their
// digits. Record n starts at (n - 1) times the record length, so with a length of 15 record 4
// starts at byte 45.
TEST_F(BackupSetTest, DescriptionRecordsHoldOneTextEachAtTheirRecordLength) {
  for (int length : {15, 30}) {
    SCOPED_TRACE(length);
    const QString file = dest(QStringLiteral("D%1").arg(length));
    BackupSetDescription d(file, length);
    ASSERT_TRUE(d.writeText(1, QStringLiteral("AddressBk")));
    ASSERT_TRUE(d.writeNumber(2, 1));
    // Record 3 is skipped on purpose, to show that the gap is filled with zeros and reads as 0.
    ASSERT_TRUE(d.writeNumber(4, 250));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The last record is filled to its full length although "250" needs only 5 bytes, giving 60
    // bytes for length 15 and 120 for 30.
    ASSERT_EQ(bytes.size(), 4 * length);
    EXPECT_EQ(bytes.mid(0, 11), test::hex("09 00 41 64 64 72 65 73 73 42 6b"));
    EXPECT_EQ(bytes.mid(length, 3), test::hex("01 00 31"));
    EXPECT_EQ(bytes.mid(2 * length, length), QByteArray(length, '\0'));  // never written
    EXPECT_EQ(bytes.mid(3 * length, 5), test::hex("03 00 32 35 30"));

    // A second object has nothing in memory from the writing, so its values must come from the
    // file.
    BackupSetDescription r(file, length);
    ASSERT_TRUE(r.load());
    EXPECT_TRUE(r.hasTag(QStringLiteral("AddressBk")));
    // Tags are compared with their case, unlike the file names elsewhere in these tests.
    EXPECT_FALSE(r.hasTag(QStringLiteral("addressbk")));
    EXPECT_EQ(r.number(2), 1);
    EXPECT_EQ(r.number(3), 0);
    EXPECT_EQ(r.number(4), 250);
    // A record past the end of the file gives 0 and not an error.
    EXPECT_EQ(r.number(9), 0);
  }
  // A text longer than a record does not fit.
  BackupSetDescription d(dest(QStringLiteral("Short")), 15);
  // The 14 characters and the 2 length bytes need 16 bytes, one more than the record has. By the
  // same sum 13 characters are the most that fit.
  EXPECT_FALSE(d.writeText(1, QStringLiteral("fourteen chars")));
}

// The 180 bytes are six records of 30. Writing "Employer" changes 2 length bytes and 8 letters, so
// everything from byte 10 on stays, including the rest of record 1.
TEST_F(BackupSetTest, DescriptionWriteKeepsRecordsNotWritten) {
  writeDest(QStringLiteral("DiskInfo.bk1"), QByteArray(180, 'x'));
  BackupSetDescription d(dest(QStringLiteral("DiskInfo.bk1")), 30);
  ASSERT_TRUE(d.writeText(1, QStringLiteral("Employer")));
  const QByteArray bytes = readDest(QStringLiteral("DiskInfo.bk1"));
  ASSERT_EQ(bytes.size(), 180);
  EXPECT_EQ(bytes.mid(10), QByteArray(170, 'x'));
}

// Damaged or missing description files must give empty texts and zeros, since a length read from a
// disk may point past the data.
TEST_F(BackupSetTest, DescriptionReadingTrustsNothing) {
  // Missing file: nothing read, nothing created.
  BackupSetDescription missing(dest(QStringLiteral("DiskInfo.ZZ1")), 15);
  EXPECT_FALSE(missing.load());
  EXPECT_FALSE(QFile::exists(dest(QStringLiteral("DiskInfo.ZZ1"))));
  EXPECT_EQ(missing.number(2), 0);
  // A length past the record, a record cut short, and leading blanks in the tag.
  BackupSetDescription d(QString(), 15);
  // Record 1 claims 0x7fff, or 32767, bytes where 13 can follow. Record 2 claims 5 but the data
  // ends after 3. Both read as empty, not as a shortened text.
  d.loadBytes(test::hex("ff 7f 41 41 41 41 41 41 41 41 41 41 41 41 41") + test::hex("05 00 20 20 31"));
  EXPECT_EQ(d.text(1), QString());
  EXPECT_EQ(d.text(2), QString());
  // Record 1 holds "  Home" with its blanks counted in the length of 6. Record 2 is shorter than
  // 15 bytes, but its 3 characters are all present, so it is accepted and " 2x" reads as 2.
  d.loadBytes(test::hex("06 00 20 20 48 6f 6d 65 00 00 00 00 00 00 00 03 00 20 32 78"));
  EXPECT_FALSE(d.hasTag(QStringLiteral("Home")));
  // The second argument lets the tag match after its leading blanks; without it the comparison is
  // exact.
  EXPECT_TRUE(d.hasTag(QStringLiteral("Home"), true));
  EXPECT_EQ(d.number(2), 2);
}

// A folder is refused by where it leads, not by how it is spelled: closing slashes, outer blanks,
// capitals, dots and links make no difference.
TEST_F(BackupSetTest, ProgramFolderRefusedInAnySpellingAndInsideIt) {
  const QString program = QDir(path(QString())).absolutePath();
  ASSERT_TRUE(QDir(program).mkpath(QStringLiteral("Sub/Deeper")));
  const QString link = dest(QStringLiteral("link"));
  // The link lies outside the program folder, so comparing the written paths alone would let it
  // through.
  ASSERT_TRUE(QFile::link(program, link));
  // The folder named like the program folder plus an "x" shares its beginning but lies beside it,
  // so a match must end at a slash. "NotMadeYet" shows that a folder need not exist to be refused.
  const std::pair<QString, bool> cases[] = {
      {program, true},
      {program + u'/', true},
      {QStringLiteral("  ") + program + QStringLiteral("/  "), true},
      {program.toUpper(), true},
      {program + QStringLiteral("/Sub/Deeper/"), true},
      {program + QStringLiteral("/Sub/../Sub"), true},
      {program + QStringLiteral("/NotMadeYet"), true},
      {link, true},
      {link + QStringLiteral("/Sub"), true},
      {dest_.path(), false},
      {program + QStringLiteral("x"), false},
      {QString(), false},
  };
  for (const auto& [folder, refused] : cases)
    EXPECT_EQ(isProgramFolderOrInside(folder, program), refused) << folder.toStdString();
}

// Callers append file names directly to the result, so there must be exactly one slash at the end;
// the root keeps the one it has.
TEST_F(BackupSetTest, ClosingSlashIsOneSlash) {
  EXPECT_EQ(withClosingSlash(QStringLiteral("/a/b")), QStringLiteral("/a/b/"));
  EXPECT_EQ(withClosingSlash(QStringLiteral("/a/b//")), QStringLiteral("/a/b/"));
  EXPECT_EQ(withClosingSlash(QStringLiteral("/")), QStringLiteral("/"));
}

// The destination may hold a user's other files, so deletion goes by each category's exact names
// and numbered endings, in any case, and does not go into subfolders.
TEST_F(BackupSetTest, BackupDeletesOnlyTheCategorysOwnNames) {
  struct Case {
    int code;
    std::vector<const char*> own;
  };
  // Numbered endings take one or more digits, as in "name1.HM12" and "ADDBK3.zz10". The blank in "
  // 2014.Bb1" is part of the name.
  const Case cases[] = {
      {0, {"DiskInfo.bk1", "EmployAction1.hb1", "X.HB2", "Report.Hb6", "Eval.hb7", "ArchiveHold.Hb3"}},
      {2, {"DiskInfo.hm1", "Name2.Fil", "NAME3.FIL", "Name1.hm1", "name1.HM12"}},
      {26, {"DiskInfo.Abk", "CarMnt1.Ab1", "ACar.Ab1", "mcar.ab1", "Rcar.Ab1", "Gcar.Ab1"}},
      {32, {"Disk2014.Bbk", " 2014.Bb1"}},
      {36, {"2014.Bup"}},
      {38, {"DiskInfo.ZZ1", "Addbk2.Fil", "Addbk1.ZZ1", "ADDBK3.zz10"}},
      {40, {"DiskInfo.ZY1", "Photobk4.Fil", "Photobk3.ZY1", "Photobk3.zy7"}},
      {44, {"2014.Sp1", "2014.sp2"}},
      {46, {"2014.Vp1", "2014.Vp2"}},
  };
  // Near misses that must survive every category: an ending with no digit or with a letter after
  // it, another year, "2014.Bb1" without its leading blank, and names that merely share an ending.
  const char* strangers[] = {"index.html", "page.htm",  "notes.hm",     "Other.ZZ1",    "Addbk1.ZZ", "Addbk1.ZZx",
                             "Name1.hm1a", "2013.Bup",  "2013.Sp1",     "Disk2013.Bbk", "2014.Bb1",  "Photo.Ab1",
                             "Oscar.fil",  "readme.hb", "DiskInfo.bk2", "Car.Abk"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // A new folder for each category, so that one deletion cannot hide what another did or left.
    QTemporaryDir d;
    for (const char* n : c.own) {
      QFile f(d.filePath(QString::fromLatin1(n)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const char* n : strangers) {
      QFile f(d.filePath(QString::fromLatin1(n)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("Sub")));
    // This is one of category 0's own names, placed a level down to show that the deletion stays
    // in the given folder.
    QFile below(d.filePath(QStringLiteral("Sub/DiskInfo.bk1")));
    ASSERT_TRUE(below.open(QIODevice::WriteOnly));
    below.close();
    EXPECT_TRUE(deleteCategoryBackupFiles(c.code, 2014, d.path()));
    for (const char* n : c.own) EXPECT_FALSE(QFile::exists(d.filePath(QString::fromLatin1(n)))) << n;
    for (const char* n : strangers) EXPECT_TRUE(QFile::exists(d.filePath(QString::fromLatin1(n)))) << n;
    EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("Sub/DiskInfo.bk1"))));
  }
}

// The match covers the whole name: "CarMnt1.Fil" itself, or one of four car names followed by
// digits and ".Fil", ignoring case. "ACar.Fil" lacks the number, and "ACar1.Fil.bak" goes on after
// the ending.
TEST_F(BackupSetTest, VehicleRestoreReplacesOnlyTheVehicleFiles) {
  for (const char* n : {"CarMnt1.Fil", "carmnt1.fil", "ACar1.Fil", "MCAR12.FIL", "RCar300.Fil", "gcar7.fil"})
    EXPECT_TRUE(isVehicleProgramFile(QString::fromLatin1(n))) << n;
  for (const char* n : {"Oscar.fil", "ACar.Fil", "ACar1.Fil.bak", "ACarX.Fil", "BCar1.Fil", "CarMnt2.Fil", "ACar1.Ab1"})
    EXPECT_FALSE(isVehicleProgramFile(QString::fromLatin1(n))) << n;
}

// A copy that fails must leave both the source and an earlier copy whole. The steps build on each
// other, because the last count of files includes everything made before it.
TEST_F(BackupSetTest, WholeFileCopyNeverLosesData) {
  writeFile(QStringLiteral("Name2.Fil"), QByteArray("index bytes\r\n"));
  // A good copy carries the bytes; a missing source gives an empty copy and is not created.
  ASSERT_TRUE(copyWholeFile(path(QStringLiteral("Name2.Fil")), dest(QStringLiteral("Name2.Fil"))));
  EXPECT_EQ(readDest(QStringLiteral("Name2.Fil")), QByteArray("index bytes\r\n"));
  // A missing source counts as success with an empty copy, so the caller cannot learn from the
  // result that the file was absent.
  ASSERT_TRUE(copyWholeFile(path(QStringLiteral("Name3.Fil")), dest(QStringLiteral("Name3.Fil"))));
  EXPECT_EQ(readDest(QStringLiteral("Name3.Fil")), QByteArray());
  EXPECT_FALSE(fileExists(QStringLiteral("Name3.Fil")));
  // A destination that cannot be written (a file where its folder should be): no copy.
  writeDest(QStringLiteral("NotAFolder"), QByteArray("keep"));
  // The path runs through a file as if it were a folder, so the open fails whatever permissions
  // the user has.
  EXPECT_FALSE(copyWholeFile(path(QStringLiteral("Name2.Fil")), dest(QStringLiteral("NotAFolder/Name2.Fil"))));
  EXPECT_EQ(readDest(QStringLiteral("NotAFolder")), QByteArray("keep"));
  // Into a write-protected folder: the existing copy stays whole and nothing partial is left.
  QFile::setPermissions(dest_.path(), QFile::ReadOwner | QFile::ExeOwner);
  QFile probe(dest(QStringLiteral("probe")));
  // Some accounts, such as root, are not bound by permission bits. The probe finds out, and the
  // checks that need a refused write are skipped when it opens.
  const bool modesCount = !probe.open(QIODevice::WriteOnly);
  probe.close();
  QFile::remove(dest(QStringLiteral("probe")));
  // New source bytes make it possible to tell a kept old copy from one that was replaced.
  writeFile(QStringLiteral("Name2.Fil"), QByteArray("newer bytes"));
  if (modesCount) {
    EXPECT_FALSE(copyWholeFile(path(QStringLiteral("Name2.Fil")), dest(QStringLiteral("Name2.Fil"))));
  }
  // Write permission must come back before the end, or the temporary folder could not be cleaned
  // up.
  QFile::setPermissions(dest_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (modesCount) {
    EXPECT_EQ(readDest(QStringLiteral("Name2.Fil")), QByteArray("index bytes\r\n"));
  }
  // The three are Name2.Fil, Name3.Fil and NotAFolder. Hidden files are counted too, so a leftover
  // partial file with a dot name would also show.
  EXPECT_EQ(QDir(dest_.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
  EXPECT_EQ(readFile(QStringLiteral("Name2.Fil")), QByteArray("newer bytes"));
}

}  // namespace
}  // namespace qm::backup
