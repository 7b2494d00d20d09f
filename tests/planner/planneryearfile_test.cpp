/*
 * Tests the storage of planner days in year files, where a day has a fixed 900-byte record found
 * by its number. PlannerDayKey turns a date into that number, PlannerYearFile reads and writes the
 * record at (number - 1) * 900, and PlannerDayRecord converts between texts and bytes.
 * SavePlannerDayRows and LoadPlannerDayRows sit on top, and many tests save at one level and check
 * the raw bytes or another level. A record counts as a stored day only through its status text
 * "Full". A missing file or a gap must read as a day without entries, but a file that cannot be
 * opened as a failure.
 */
#include "files/planneryearfile.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include "platform/programfolder.h"
#include "support/fixture.h"

namespace qm {
namespace {

using test::hex;

class PlannerYearFileTest : public test::QmTest {
 protected:
  // A record of slot texts as the planner saves them.
  static PlannerDayRecord fullRecord(std::initializer_list<std::pair<const char*, const char*>> entries) {
    // Entries take the slots from 0 upwards and the rest stay empty. Without the status set below,
    // loading would show the record as a day with no entries.
    PlannerDayRecord r;
    int i = 0;
    for (const auto& [time, text] : entries) {
      r.times[i] = QString::fromUtf8(time);
      r.appointments[i] = QString::fromUtf8(text);
      ++i;
    }
    r.status = QStringLiteral("Full");
    return r;
  }
  static QByteArray padded(const char* text, int width) {
    QByteArray b(text);
    b.append(width - b.size(), ' ');
    return b;
  }
  // Hidden entries are listed too, so a leftover dot file would also fail a test that expects an
  // empty folder.
  QStringList folderEntries() const {
    return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  // Makes path read-only; false when the process can write there anyway (running as root).
  bool makeReadOnly(const QString& path, bool isFolder) {
    // A folder keeps its execute bit, because without it the files inside could not be reached at
    // all, and only writing is meant to fail.
    QFile::setPermissions(path, isFolder ? (QFile::ReadOwner | QFile::ExeOwner) : QFile::ReadOwner);
    const QString probe = isFolder ? path + "/probe" : path;
    QFile f(probe);
    // Append opens for writing without cutting the file, so the probe leaves existing bytes alone.
    // In a folder it creates a new file, which has to be removed again.
    const bool writable = f.open(QIODevice::Append);
    f.close();
    if (writable && isFolder) QFile::remove(probe);
    return !writable;
  }
  void TearDown() override {
    // A test may have left the folder read-only, so write access comes back before the base class
    // tears down.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    test::QmTest::TearDown();
  }
};

TEST(PlannerDayKeyTest, RecordNumberOfEachDay) {
  struct Case {
    int day, month, key;
  };
  // January to September use day * 10 + month, so 10 January is 101 and 30 September is 309.
  // October, November and December add the day to 320, 360 and 400, which makes 31 December 431. A
  // day that the month does not have gives 0, which is no record number.
  const Case cases[] = {
      {1, 1, 11},   {10, 1, 101},  {31, 1, 311}, {8, 2, 82},    {29, 2, 292}, {11, 3, 113},  {30, 9, 309},
      {1, 10, 321}, {31, 10, 351}, {1, 11, 361}, {30, 11, 390}, {1, 12, 401}, {31, 12, 431}, {30, 2, 0},
      {31, 4, 0},   {31, 11, 0},   {0, 1, 0},    {32, 1, 0},    {-1, 5, 0},   {1, 0, 0},     {1, 13, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PlannerDayKey(c.day, c.month), c.key) << c.day << "/" << c.month;
  EXPECT_EQ(PlannerDayKey(QDate(2014, 1, 31)), 311);
  EXPECT_EQ(PlannerDayKey(QDate(2016, 2, 29)), 292);
  EXPECT_EQ(PlannerDayKey(QDate()), 0);
}

TEST(PlannerDayKeyTest, EveryDayOfALeapYearHasItsOwnNumberInTheUsedRanges) {
  QSet<int> keys;
  for (QDate d(2016, 1, 1); d.year() == 2016; d = d.addDays(1)) {
    const int k = PlannerDayKey(d);
    ASSERT_GE(k, 11);
    ASSERT_LE(k, kPlannerMaxRecords);
    // Up to 320 the last digit is the month, 1 to 9, so a multiple of ten belongs to no day.
    if (k <= 320) {
      EXPECT_NE(k % 10, 0) << k;
    }
    // October ends at 351 and November starts at 361; November ends at 390 and December starts at
    // 401. The numbers between stay unused.
    EXPECT_FALSE(k >= 352 && k <= 360) << k;
    EXPECT_FALSE(k >= 391 && k <= 400) << k;
    keys.insert(k);
  }
  // The set drops duplicates, so a count below 366 would mean that two days share a record and
  // overwrite each other.
  EXPECT_EQ(keys.size(), 366);
}

TEST(PlannerYearFileNameTest, LeadingBlankBeforeTheYear) {
  EXPECT_EQ(PlannerYearFileName(2014), QStringLiteral(" 2014.Cal"));
  EXPECT_EQ(PlannerYearFile(1999).fileName(), QStringLiteral(" 1999.Cal"));
}

// Pins the byte layout: 14 times of 10 bytes from 0, 14 appointments of 50 bytes from 140, the
// status in 10 bytes at 840, then 50 unused bytes. Slot 13 is the last, so its time lies at 13 *
// 10 = 130 and its appointment at 140 + 13 * 50 = 790.
TEST_F(PlannerYearFileTest, WrittenRecordLayout) {
  PlannerDayRecord r = fullRecord({{"6:00 AM", "Breakfast"}});
  r.times[13] = QStringLiteral("10:00 PM");
  r.appointments[13] = QStringLiteral("Caf\u00e9 \u20ac5 \u4e2d");  // 1252 bytes e9, 80; '?'
  ASSERT_TRUE(PlannerYearFile(2014).writeDay(QDate(2014, 1, 31), r));

  const QByteArray file = readFile(" 2014.Cal");
  ASSERT_EQ(file.size(), 311 * 900);
  EXPECT_EQ(file.left(310 * 900), QByteArray(310 * 900, '\0')) << "records before it are gaps";
  const QByteArray rec = file.mid(310 * 900);
  EXPECT_EQ(rec.mid(0, 10), padded("6:00 AM", 10));
  EXPECT_EQ(rec.mid(10, 120), QByteArray(120, ' '));
  EXPECT_EQ(rec.mid(130, 10), padded("10:00 PM", 10));
  EXPECT_EQ(rec.mid(140, 50), padded("Breakfast", 50));
  EXPECT_EQ(rec.mid(190, 600), QByteArray(600, ' '));
  // The literal is split because a hex escape takes in all hex digits that follow, and the 5 would
  // become part of it.
  EXPECT_EQ(rec.mid(790, 50), padded("Caf\xe9 \x80"
                                     "5 ?",
                                     50));
  EXPECT_EQ(rec.mid(840, 10), padded("Full", 10));
  EXPECT_EQ(rec.mid(850), QByteArray(50, '\0'));
  const auto perms = QFile::permissions(path(" 2014.Cal"));
  EXPECT_TRUE(perms.testFlags(QFile::ReadOwner | QFile::WriteOwner));
  // The mask covers the group and other bits, so only the owner may have access.
  EXPECT_EQ(perms & 0x0077, 0) << "0600";

  // A second day lands at its own offset, and the first is left as it was.
  ASSERT_TRUE(PlannerYearFile(2014).writeDay(QDate(2014, 1, 1), fullRecord({{"", "New Year"}})));
  const QByteArray again = readFile(" 2014.Cal");
  // 1 January is record 11, which starts at 10 * 900 = 9000, and its first appointment lies 140
  // bytes further on.
  EXPECT_EQ(again.mid(10 * 900 + 140, 50), padded("New Year", 50));
  EXPECT_EQ(again.mid(310 * 900), rec);
}

TEST_F(PlannerYearFileTest, LongTextsAreCutAndTrailingBlanksDropped) {
  // The last ten characters differ from the rest, so any that survived the cut at 50 would show.
  const QString sixty = QString(60, u'x').replace(50, 10, QStringLiteral("0123456789"));
  PlannerDayRows rows;
  rows.times[0] = QStringLiteral("7:00 PM   ");
  rows.appointments[0] = sixty;
  rows.times[1] = QStringLiteral(" 9:00 and later");  // 15 characters, leading blank kept
  rows.appointments[1] = QStringLiteral("  indented  ");
  ASSERT_TRUE(SavePlannerDayRows(QDate(2014, 3, 5), rows));

  const QByteArray rec = readFile(" 2014.Cal").mid((PlannerDayKey(5, 3) - 1) * 900, 900);
  EXPECT_EQ(rec.mid(0, 10), padded("7:00 PM", 10));
  EXPECT_EQ(rec.mid(10, 10), QByteArray(" 9:00 and "));
  EXPECT_EQ(rec.mid(140, 50), QByteArray(50, 'x'));

  const PlannerDayLoad load = LoadPlannerDayRows(QDate(2014, 3, 5));
  EXPECT_TRUE(load.full);
  EXPECT_EQ(load.rows.times[0], QStringLiteral("7:00 PM"));
  EXPECT_EQ(load.rows.appointments[0], QString(50, u'x'));
  // The ten stored bytes end in a blank, which cannot be told from padding and is dropped on
  // reading, so nine characters come back.
  EXPECT_EQ(load.rows.times[1], QStringLiteral(" 9:00 and"));
  EXPECT_EQ(load.rows.appointments[1], QStringLiteral("  indented"));
}

TEST_F(PlannerYearFileTest, SavedDayLoadsBackWithItsKeys) {
  PlannerDayRows rows;
  rows.times[0] = QStringLiteral("12:00 AM");
  rows.appointments[0] = QStringLiteral("Backup run");
  rows.times[1] = QStringLiteral("7:00 AM");
  rows.appointments[1] = QStringLiteral("Breakfast");
  // 31 December has the highest number, 400 + 31 = 431, so this one save gives the file its full
  // length.
  ASSERT_TRUE(SavePlannerDayRows(QDate(2015, 12, 31), rows));

  const PlannerDayLoad load = LoadPlannerDayRows(QDate(2015, 12, 31));
  EXPECT_EQ(load.year, 2015);
  EXPECT_EQ(load.dayKey, 431);
  EXPECT_FALSE(load.failed);
  EXPECT_TRUE(load.full);
  EXPECT_EQ(load.rows, rows);
  EXPECT_EQ(readFile(" 2015.Cal").size(), 431 * 900);
}

// The status, not the texts, marks a day as stored, so saving blank rows still gives a load with
// full set.
TEST_F(PlannerYearFileTest, BlankDaySavedIsStillAStoredDay) {
  ASSERT_TRUE(SavePlannerDayRows(QDate(2014, 10, 1), PlannerDayRows{}));
  const QByteArray rec = readFile(" 2014.Cal").mid(320 * 900, 900);
  EXPECT_EQ(rec.left(840), QByteArray(840, ' '));
  EXPECT_EQ(rec.mid(840, 10), padded("Full", 10));

  const PlannerDayLoad load = LoadPlannerDayRows(QDate(2014, 10, 1));
  EXPECT_TRUE(load.full) << "Clear Entries is offered";
  EXPECT_EQ(load.rows, PlannerDayRows{});
}

// 8 February is record 82, so the file ends at 82 * 900 = 73800. Records before it that were never
// written are zero bytes and read as an empty record, while days after it lie beyond the end and
// give no record at all. Neither is a failure.
TEST_F(PlannerYearFileTest, GapsAndDaysBeyondTheEndHaveNoEntries) {
  ASSERT_TRUE(PlannerYearFile(2014).writeDay(QDate(2014, 2, 8), fullRecord({{"9:00 AM", "Dentist"}})));
  const PlannerYearFile file(2014);

  const auto gap = file.readDay(QDate(2014, 1, 1));  // record 11, before record 82
  ASSERT_TRUE(gap.has_value());
  EXPECT_FALSE(gap->isFull());
  EXPECT_EQ(*gap, PlannerDayRecord{});

  EXPECT_FALSE(file.readDay(QDate(2014, 12, 31)).has_value());
  const PlannerDayLoad beyond = LoadPlannerDayRows(QDate(2014, 12, 31));
  EXPECT_FALSE(beyond.failed);
  EXPECT_FALSE(beyond.full) << "Clear Entries is disabled";
  EXPECT_EQ(beyond.rows, PlannerDayRows{});

  const auto day = file.readDay(QDate(2014, 2, 8));
  ASSERT_TRUE(day && day->isFull());
  EXPECT_EQ(day->appointments[0], QStringLiteral("Dentist"));
  EXPECT_TRUE(day->isSlotFree(1));
  EXPECT_FALSE(day->isSlotFree(0));
}

// Looking at a year must not leave an empty file behind, and a year without a file is no failed
// read.
TEST_F(PlannerYearFileTest, ReadingAMissingYearCreatesNoFile) {
  const PlannerYearFile file(2030);
  EXPECT_FALSE(file.exists());
  EXPECT_FALSE(file.readDay(QDate(2030, 6, 1)).has_value());
  const PlannerDayRead read = file.readDayChecked(QDate(2030, 6, 1));
  EXPECT_FALSE(read.failed);
  EXPECT_FALSE(read.record.has_value());
  EXPECT_TRUE(file.readRecord(11).isEmpty());
  const PlannerDayLoad load = LoadPlannerDayRows(QDate(2030, 6, 1));
  EXPECT_FALSE(load.failed);
  EXPECT_FALSE(load.full);
  EXPECT_TRUE(folderEntries().isEmpty()) << folderEntries().join(", ").toStdString();
}

TEST_F(PlannerYearFileTest, NameIsMatchedWithoutCaseButNeedsTheBlank) {
  QByteArray rec = fullRecord({{"8:00 AM", "Staff meeting"}}).toBytes();
  QByteArray bytes(10 * 900, '\0');
  bytes += rec;
  writeFile("2014.Cal", bytes);  // no leading blank: not the year file
  EXPECT_FALSE(PlannerYearFile(2014).exists());
  EXPECT_FALSE(PlannerYearFile(2014).readDay(QDate(2014, 1, 1)).has_value());

  writeFile(" 2014.CAL", bytes);
  const PlannerYearFile file(2014);
  EXPECT_TRUE(file.exists());
  const auto day = file.readDay(QDate(2014, 1, 1));
  ASSERT_TRUE(day && day->isFull());
  EXPECT_EQ(day->appointments[0], QStringLiteral("Staff meeting"));

  // 2 January is record 21, so the file found as " 2014.CAL" grows from 11 records to 21.
  ASSERT_TRUE(SavePlannerDayRows(QDate(2014, 1, 2), PlannerDayRows{}));
  EXPECT_EQ(readFile(" 2014.CAL").size(), 21 * 900) << "written into the file of the other spelling";
  EXPECT_EQ(folderEntries().size(), 2) << folderEntries().join(", ").toStdString();
}

// A record counts when its first 850 bytes are there and the status reads "Full" in exactly these
// letters, once leading blanks and trailing blanks or zero bytes are dropped. A shorter one is
// present but yields an empty record.
TEST_F(PlannerYearFileTest, ShortAndCorruptRecords) {
  const QByteArray full = fullRecord({{"6:00 AM", "Breakfast"}}).toBytes();
  QByteArray garbage(900, '\xff');
  QByteArray leadingBlanks = full;
  leadingBlanks.replace(840, 10, "  Full    ");
  QByteArray upperCase = full;
  upperCase.replace(840, 10, "FULL      ");
  QByteArray zeroPadded = full;
  zeroPadded.replace(844, 6, QByteArray(6, '\0'));
  struct Case {
    const char* name;
    QByteArray record;  // the whole file holds record 11 only, cut to these bytes
    bool present, isFull;
  };
  const Case cases[] = {
      {"empty file", {}, false, false},
      {"cut in the appointments", full.left(500), true, false},
      {"cut inside the status", full.left(845), true, false},
      {"unused tail missing", full.left(850), true, true},
      {"garbage", garbage, true, false},
      {"status with leading blanks", leadingBlanks, true, true},
      {"status in capitals", upperCase, true, false},
      {"status padded with zero bytes", zeroPadded, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty case leaves out the ten gap records as well, since with them the file would not be
    // empty.
    writeFile(" 2014.Cal", c.record.isEmpty() ? QByteArray() : QByteArray(10 * 900, '\0') + c.record);
    const auto day = PlannerYearFile(2014).readDay(QDate(2014, 1, 1));
    EXPECT_EQ(day.has_value(), c.present);
    EXPECT_EQ(day && day->isFull(), c.isFull);
    const PlannerDayLoad load = LoadPlannerDayRows(QDate(2014, 1, 1));
    EXPECT_EQ(load.full, c.isFull);
    // Cut inside the status, the record still holds the bytes of "Breakfast", yet none of them may
    // reach the rows.
    EXPECT_EQ(load.rows.appointments[0], c.isFull ? QStringLiteral("Breakfast") : QString());
  }
  EXPECT_EQ(PlannerDayRecord::fromBytes(QByteArrayView()), PlannerDayRecord{});
  EXPECT_EQ(PlannerDayRecord::fromBytes(full.left(849)), PlannerDayRecord{});
}

// The same texts are shown or held back by the status alone, and no record at all gives the same
// blank rows as one that is not full.
TEST_F(PlannerYearFileTest, RowsOfARecordThatIsNotFullAreBlank) {
  PlannerDayRecord r = fullRecord({{"6:00 AM", "Left over"}});
  r.status.clear();
  EXPECT_EQ(PlannerRowsFromRecord(r), PlannerDayRows{});
  EXPECT_EQ(PlannerRowsFromRecord(std::nullopt), PlannerDayRows{});
  r.status = QStringLiteral("Full");
  EXPECT_EQ(PlannerRowsFromRecord(r).appointments[0], QStringLiteral("Left over"));
}

// A folder cannot be opened as a file. exists() is false here just as for a missing year, so the
// failed flag is what tells the two apart.
TEST_F(PlannerYearFileTest, UnreadableFileIsAFailedRead) {
  QDir(folder_.path()).mkdir(" 2014.Cal");  // a folder in the file's place
  EXPECT_FALSE(PlannerYearFile(2014).exists());
  EXPECT_TRUE(PlannerYearFile(2014).readDayChecked(QDate(2014, 1, 1)).failed);
  const PlannerDayLoad load = LoadPlannerDayRows(QDate(2014, 1, 1));
  EXPECT_TRUE(load.failed);
  EXPECT_FALSE(load.full);
  EXPECT_FALSE(SavePlannerDayRows(QDate(2014, 1, 1), PlannerDayRows{}));
}

// The record number holds no year. Without the check, 1 January 2015 would land in record 11 of
// the 2014 file.
TEST_F(PlannerYearFileTest, DatesOfAnotherYearOrInvalidAreRefused) {
  PlannerYearFile file(2014);
  const WriteResult wrong = file.writeDay(QDate(2015, 1, 1), PlannerDayRecord{});
  EXPECT_FALSE(wrong.ok);
  EXPECT_FALSE(wrong.error.isEmpty());
  EXPECT_FALSE(file.writeDay(QDate(), PlannerDayRecord{}));
  EXPECT_TRUE(file.readDayChecked(QDate(2015, 1, 1)).failed);
  EXPECT_TRUE(LoadPlannerDayRows(QDate()).failed);
  EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(PlannerYearFileTest, FailedWriteToAMissingFolderIsReported) {
  // A program folder that has gone away: nothing is created, and the write says so.
  const QString gone = folder_.path() + "/gone";
  ProgramFolder::setPath(gone);
  const WriteResult missing = SavePlannerDayRows(QDate(2014, 1, 1), PlannerDayRows{});
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.error.isEmpty());
  EXPECT_FALSE(QFile::exists(gone));
}

TEST_F(PlannerYearFileTest, FailedWritesToReadOnlyFilesAndFoldersAreReported) {
  ASSERT_TRUE(SavePlannerDayRows(QDate(2014, 1, 1), PlannerDayRows{}));
  const QByteArray before = readFile(" 2014.Cal");
  if (!makeReadOnly(path(" 2014.Cal"), false)) GTEST_SKIP() << "read-only files are writable here";
  // Record 21 lies past the end of a file of 11 records, so this save would have to extend it. The
  // refusal must leave the old bytes as they were.
  const WriteResult r = SavePlannerDayRows(QDate(2014, 1, 2), PlannerDayRows{});
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(readFile(" 2014.Cal"), before);
  EXPECT_TRUE(LoadPlannerDayRows(QDate(2014, 1, 1)).full) << "a read-only file still reads";

  if (!makeReadOnly(folder_.path(), true)) GTEST_SKIP() << "read-only folders are writable here";
  // Another year needs a new file, so here it is the folder's permissions that stop the save.
  EXPECT_FALSE(SavePlannerDayRows(QDate(2016, 1, 2), PlannerDayRows{}).ok);
  EXPECT_FALSE(QFile::exists(folder_.path() + "/ 2016.Cal"));
}

TEST_F(PlannerYearFileTest, RecordsCopyOneByOne) {
  PlannerYearFile from(2014);
  ASSERT_TRUE(from.writeDay(QDate(2014, 1, 1), fullRecord({{"6:00 AM", "First"}})));
  ASSERT_TRUE(from.writeDay(QDate(2014, 7, 4), fullRecord({{"", "Parade"}})));
  EXPECT_EQ(from.readRecord(1), QByteArray(900, '\0'));
  // 4 July is record 4 * 10 + 7 = 47, the last one in the source file.
  EXPECT_EQ(from.readRecord(47).mid(140, 6), QByteArray("Parade"));
  EXPECT_TRUE(from.readRecord(48).isEmpty()) << "beyond the end";
  EXPECT_TRUE(from.readRecord(0).isEmpty());
  EXPECT_TRUE(from.readRecord(432).isEmpty());

  // Copy every record number as the backup does, carrying the 850 bytes of each day.
  PlannerYearFile to(2015);
  // Past record 47 the source gives empty arrays, and writing one still stores a whole record,
  // which is why the copy reaches 431 records. Leaving off the last 50 bytes loses nothing,
  // because writeRecord fills them with zeros.
  for (int n = 1; n <= kPlannerMaxRecords; ++n)
    ASSERT_TRUE(to.writeRecord(n, from.readRecord(n).left(kPlannerRecordDataLength))) << n;
  EXPECT_EQ(readFile(" 2015.Cal").size(), 431 * 900);
  EXPECT_EQ(readFile(" 2015.Cal").left(47 * 900), readFile(" 2014.Cal"));
  EXPECT_TRUE(to.readDay(QDate(2015, 7, 4))->isFull());

  // Record numbers run from 1 to 431, and a record may be shorter than 900 bytes but not longer.
  EXPECT_FALSE(to.writeRecord(0, {}));
  EXPECT_FALSE(to.writeRecord(432, QByteArray(900, ' ')));
  EXPECT_FALSE(to.writeRecord(1, QByteArray(901, ' ')));
}

TEST(PlannerDayRecordTest, BytesReadBackAsTheSameRecord) {
  PlannerDayRecord r;
  for (int i = 0; i < kPlannerSlots; ++i) {
    r.times[i] = QString::number(i) + QStringLiteral(":00 PM");
    r.appointments[i] = QStringLiteral("Entry \u00e9\u2019 ") + QString::number(i);
  }
  r.status = QStringLiteral("Full");
  const QByteArray bytes = r.toBytes();
  ASSERT_EQ(bytes.size(), kPlannerRecordLength);
  EXPECT_EQ(PlannerDayRecord::fromBytes(bytes), r);
  // The accented letter and the curly quote take one byte each, e9 and 92, so the ten characters
  // of slot 0 fill exactly ten bytes.
  EXPECT_EQ(bytes.mid(140, 10), hex("45 6e 74 72 79 20 e9 92 20 30"));
}

}  // namespace
}  // namespace qm
