/*
 * Checks how vehicles are kept on disk: a shared list, CarMnt1.Fil, of 150-byte records, and one
 * quoted-line information file per vehicle. The slot number ties them together, since it gives the
 * record's place in the list and the number in the information file's name. The cases either lay
 * down raw bytes and read them back through the parsers, or call the writers and compare the bytes
 * on disk. Failures are forced with a file size limit or with a directory standing where a file
 * should go, and the files are then checked to be as they were. The last cases go through
 * registerVehicle, which joins both formats.
 */
#include "vehicles/vehiclefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/format.h"
#include "platform/programfolder.h"
#include "support/filesizelimit.h"
#include "support/fixture.h"

namespace qm::vehicles {
namespace {

using test::QmTest;

// writeList puts the records end to end, so a text's place in the list decides its slot, not any
// number inside the text: texts[0] is slot 1.
class VehicleFilesTest : public QmTest {
 protected:
  void writeList(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& t : texts) bytes += VehicleListFile::recordBytes(t);
    writeFile(QStringLiteral("CarMnt1.Fil"), bytes);
  }
};

TEST_F(VehicleFilesTest, ListRecordIsLengthTextAndZerosToOneHundredFifty) {
  const QString entry = VehicleListFile::buildEntry(QStringLiteral("Van"), 7);
  // Three letters and 97 blanks fill the 100 name places; the blank and the slot after them make
  // 102 characters.
  EXPECT_EQ(entry, QStringLiteral("Van") + QString(97, u' ') + QStringLiteral(" 7"));
  EXPECT_EQ(VehicleListFile::slotOfEntry(entry), 7);
  EXPECT_EQ(VehicleListFile::displayName(entry), QStringLiteral("Van"));
  ASSERT_TRUE(VehicleListFile::writeRecord(2, entry));
  const QByteArray bytes = readFile(QStringLiteral("CarMnt1.Fil"));
  // Writing slot 2 with no list present still gives two full records, so slot 2 starts at byte
  // 150.
  ASSERT_EQ(bytes.size(), 300);
  // The length comes low byte first: hex 66 is 102, the length of the entry.
  EXPECT_EQ(bytes.mid(150, 2), test::hex("66 00"));
  EXPECT_EQ(bytes.mid(152, 102), entry.toLatin1());
  // 2 length bytes, 102 of text and 46 zeros make up the 150.
  EXPECT_EQ(bytes.mid(254), QByteArray(46, '\0'));
}

// Listed and free are separate questions, not opposites: lower-case "empty" is both. The whole
// trimmed text counts, so a name that merely begins with EMPTY is listed and its slot is not free.
TEST_F(VehicleFilesTest, ListedAndFreeRecordsFollowTheTrimmedText) {
  struct Case {
    QString text;
    bool listed;
    bool free;
  } cases[] = {
      {QStringLiteral("EMPTY") + QString(95, u' '), false, true},
      {QStringLiteral("   EMPTY"), false, true},
      {QStringLiteral("empty"), true, true},
      {QStringLiteral("Empty Truck") + QString(89, u' ') + QStringLiteral(" 3"), true, false},
      {QStringLiteral("EMPTY VAN") + QString(91, u' ') + QStringLiteral(" 4"), true, false},
      {QString(), false, true},
      {QString(100, u' '), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VehicleListFile::isListed(c.text), c.listed) << c.text.toStdString();
    EXPECT_EQ(VehicleListFile::isFree(c.text), c.free) << c.text.toStdString();
  }
}

TEST_F(VehicleFilesTest, FreeSlotSearchReusesThenAppendsAndStopsAtTheLastSlot) {
  EXPECT_EQ(VehicleListFile::findFreeSlot(), 1);  // no file
  // The free mark sits between two used records, so the gap at slot 2 must win over appending at
  // slot 4.
  writeList({VehicleListFile::buildEntry(QStringLiteral("A"), 1), VehicleListFile::freeMark(),
             VehicleListFile::buildEntry(QStringLiteral("C"), 3)});
  EXPECT_EQ(VehicleListFile::findFreeSlot(), 2);
  writeList({VehicleListFile::buildEntry(QStringLiteral("A"), 1), VehicleListFile::buildEntry(QStringLiteral("B"), 2),
             VehicleListFile::buildEntry(QStringLiteral("C"), 3)});
  EXPECT_EQ(VehicleListFile::findFreeSlot(), 4);
  EXPECT_EQ(VehicleListFile::listedEntries().size(), 3);
  QStringList full;
  for (int i = 1; i <= kMaxSlots; ++i) full << QStringLiteral("V %1").arg(i);
  writeList(full);
  // With every slot taken the search returns no value rather than a number past the end, and
  // writeRecord refuses such a number as well.
  EXPECT_FALSE(VehicleListFile::findFreeSlot().has_value());
  EXPECT_FALSE(VehicleListFile::writeRecord(kMaxSlots + 1, QStringLiteral("x")));
}

// A list record that a full disc stops part-way leaves the list as it was: no list where there
// was none, the old bytes and length where there was one, and the slot still free.
TEST_F(VehicleFilesTest, AListWriteStoppedPartWayLeavesTheListAsItWas) {
  struct Case {
    QStringList listed;
    int slot;
  };
  for (const Case& c : {Case{{}, 1}, Case{{VehicleListFile::buildEntry(QStringLiteral("A"), 1)}, 2}}) {
    SCOPED_TRACE(c.slot);
    QFile::remove(path(QStringLiteral("CarMnt1.Fil")));
    if (!c.listed.isEmpty()) writeList(c.listed);
    // Kept as an optional so that an absent list is told apart from an empty one when compared
    // afterwards.
    const std::optional<QByteArray> before = readWholeFile(path(QStringLiteral("CarMnt1.Fil")));
    {
      // Room for the records before this slot and 60 bytes more: for slot 2 that is 150 + 60 =
      // 210, short of the 300 the finished list needs. The block confines the limit to this one
      // write.
      const test::FileSizeLimit limit(rlim_t(c.slot - 1) * kListRecordLength + 60);
      EXPECT_FALSE(VehicleListFile::writeRecord(c.slot, VehicleListFile::buildEntry(QStringLiteral("Van"), c.slot)));
    }
    EXPECT_EQ(readWholeFile(path(QStringLiteral("CarMnt1.Fil"))), before);
    EXPECT_EQ(VehicleListFile::findFreeSlot(), c.slot);
  }
}

TEST_F(VehicleFilesTest, CorruptListRecordsReadWithinTheirRecord) {
  // A length past the record, a record cut short, and more records than slots.
  QByteArray bytes = test::hex("ff ff") + QByteArray(148, 'A');
  bytes += test::hex("03 00") + "Bus";
  writeFile(QStringLiteral("CarMnt1.Fil"), bytes);
  const QStringList listed = VehicleListFile::listedEntries();
  ASSERT_EQ(listed.size(), 2);
  // The stored length, ff ff, claims 65,535 characters, but only the 148 bytes left after the
  // length field belong to the record.
  EXPECT_EQ(listed[0], QString(148, u'A'));
  // This record ends after five bytes, without its zero padding, and is still read.
  EXPECT_EQ(listed[1], QStringLiteral("Bus"));
  // Slot 0 means that no usable number was found. 32767 is the highest value accepted, digits
  // followed by letters still count, and these entries are far shorter than 100 places, so the
  // number cannot be looked for at a fixed column.
  struct SlotCase {
    const char* entry;
    int slot;
  } slotCases[] = {{"Van     12", 12},
                   {"Van  32767", 32767},
                   {"Van  32768", 0},
                   {"Van      0", 0},
                   {"Van    -4", 0},
                   {"Van", 0},
                   {"", 0},
                   {"Van  12abc", 12}};
  for (const SlotCase& c : slotCases)
    EXPECT_EQ(VehicleListFile::slotOfEntry(QString::fromLatin1(c.entry)), c.slot) << c.entry;
}

VehicleInfo sampleInfo() {
  VehicleInfo v;
  // Fields are numbered from 1; index 0 is left empty.
  for (int i = 1; i <= kFieldCount; ++i) v.fields[size_t(i)] = QStringLiteral("F%1").arg(i);
  // Carries quotes and a line break, the two things that could upset a format of one quoted item
  // per line.
  v.fields[22] = QStringLiteral("say \"hi\" to\r\nall");
  v.schedule[0] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("42,000"), QStringLiteral("3/15/2026"),
                   QStringLiteral("$25.00")};
  v.actions[0] = QStringLiteral("Change Oil and Filter");
  v.actions[49] = QStringLiteral("Wax");
  // Set to something other than the default so that the save test can see the mark being dropped.
  v.dateOrderMark = QStringLiteral("OTHER");
  return v;
}

TEST_F(VehicleFilesTest, InformationFileIs325QuotedItemsInCodePage1252WithAnEmptyMark) {
  VehicleInfo v = sampleInfo();
  v.fields[10] = QStringLiteral("Caf\u00e9");
  ASSERT_TRUE(VehicleInfoFile::save(3, v).ok);
  const QByteArray bytes = readFile(QStringLiteral("ACar3.Fil"));
  const QList<QByteArray> lines = bytes.split('\n');
  // The last line also ends in a line feed, so the split yields one empty piece after the 325
  // lines. They are the NEWW mark, 22 fields, 250 schedule items (50 rows of five), 50 action
  // names, the date-order mark and the picture path.
  ASSERT_EQ(lines.size(), 326);
  for (int i = 0; i < 325; ++i) EXPECT_TRUE(lines[i].endsWith('\r')) << i;
  EXPECT_EQ(lines[0], "\"NEWW\"\r");
  EXPECT_EQ(lines[10], "\"Caf\xe9\"\r");
  // The line break becomes one blank, which keeps the item on its line; the inner quotes are
  // written without any escape.
  EXPECT_EQ(lines[22], "\"say \"hi\" to all\"\r");
  EXPECT_EQ(lines[23], "\"3,000\"\r");
  EXPECT_EQ(lines[26], "\"3/15/2026\"\r");
  EXPECT_EQ(lines[273], "\"Change Oil and Filter\"\r");
  EXPECT_EQ(lines[322], "\"Wax\"\r");
  EXPECT_EQ(lines[323], "\"\"\r");  // the date-order mark is always written empty
  EXPECT_EQ(lines[324], "\r");      // no picture: an empty line
  const VehicleInfo back = VehicleInfoFile::parse(bytes);
  EXPECT_TRUE(back.currentLayout);
  EXPECT_EQ(back.fields[22], QStringLiteral("say \"hi\" to all"));
  EXPECT_EQ(back.fields[10], QStringLiteral("Caf\u00e9"));
  EXPECT_EQ(back.schedule[0].cost, QStringLiteral("$25.00"));
  EXPECT_EQ(back.actions[49], QStringLiteral("Wax"));
  // The sample held OTHER, but the empty mark in the file reads back as USA.
  EXPECT_EQ(back.dateStyle(), QStringLiteral("USA"));
  EXPECT_TRUE(back.picturePath.isEmpty());
}

TEST_F(VehicleFilesTest, OlderLayoutReadsNineRowsAndTheNamesOfRowsSevenAndEight) {
  QByteArray older;
  for (int i = 1; i <= 22; ++i) older += "\"f" + QByteArray::number(i) + "\"\r\n";
  for (int r = 0; r < 9; ++r) {
    older += "\"" + QByteArray::number((r + 1) * 1000) + "\"\r\n\"" + QByteArray::number(r + 1) + "\"\r\n";
    older += "\"" + QByteArray::number(r * 10) + "\"\r\n\"1/" + QByteArray::number(r + 1) + "/2013\"\r\n";
    // These four items have no place in the current five-item row; the cost is the ninth item,
    // after them.
    older += "\"u\"\r\n\"u\"\r\n\"u\"\r\n\"u\"\r\n";
    older += "\"$" + QByteArray::number(r) + ".00\"\r\n";
  }
  older += "\"Wash\"\r\n\"Wax\"\r\n\"OTHER\"\r\n\"/pics/van.jpg\"\r\n";
  const VehicleInfo v = VehicleInfoFile::parse(older);
  EXPECT_FALSE(v.currentLayout);
  // 22 fields, 9 rows of 9 items and 4 closing items: 22 + 81 + 4 = 107.
  EXPECT_EQ(v.itemsRead, 107);
  EXPECT_EQ(v.fields[1], QStringLiteral("f1"));
  EXPECT_EQ(v.fields[22], QStringLiteral("f22"));
  EXPECT_EQ(v.schedule[8].interval, QStringLiteral("9000"));
  EXPECT_EQ(v.schedule[8].date, QStringLiteral("1/9/2013"));
  EXPECT_EQ(v.schedule[8].cost, QStringLiteral("$8.00"));
  EXPECT_TRUE(v.schedule[9].interval.isEmpty());
  EXPECT_EQ(v.actions[7], QStringLiteral("Wash"));
  EXPECT_EQ(v.actions[8], QStringLiteral("Wax"));
  EXPECT_EQ(v.dateStyle(), QStringLiteral("OTHER"));
  EXPECT_EQ(v.picturePath, QStringLiteral("/pics/van.jpg"));
}

TEST_F(VehicleFilesTest, ShortCorruptAndMissingFilesReadWithoutAFault) {
  EXPECT_FALSE(VehicleInfoFile::load(5).has_value());
  EXPECT_FALSE(VehicleInfoFile::load(0).has_value());
  writeFile(QStringLiteral("ACar5.Fil"), "\"NEWW\"\r\n\"2010\"\r\n\"Ford");
  const auto v = VehicleInfoFile::load(5);
  ASSERT_TRUE(v.has_value());
  // NEWW takes the first item, so the second one is field 1.
  EXPECT_EQ(v->fields[1], QStringLiteral("2010"));
  EXPECT_TRUE(v->fields[22].isEmpty());
  EXPECT_TRUE(v->picturePath.isEmpty());
  QByteArray many;
  for (int i = 0; i < 1000; ++i) many += "\"NEWW\"\r\n";
  // Reading stops at the 325 items of the layout, however many lines follow.
  EXPECT_EQ(VehicleInfoFile::parse(many).itemsRead, 325);
  // The length is given because the leading zero byte would otherwise end the text at once.
  EXPECT_EQ(VehicleInfoFile::parse(QByteArray("\0\xff\"\r\n,,\"", 8)).itemsRead <= 325, true);
}

TEST_F(VehicleFilesTest, MarkValuesAndTheDayMonthExchange) {
  struct Case {
    const char* mark;
    // Only the exact upper-case OTHER selects that style; an empty, lower-case or unknown mark
    // falls back to USA.
    const char* style;
  } marks[] = {{"USA", "USA"}, {"OTHER", "OTHER"}, {"", "USA"}, {"other", "USA"}, {"EUR", "USA"}};
  for (const Case& c : marks) {
    VehicleInfo v;
    v.dateOrderMark = QString::fromLatin1(c.mark);
    EXPECT_EQ(v.dateStyle(), QString::fromLatin1(c.style)) << c.mark;
  }
  EXPECT_EQ(fmt::exchangeDayAndMonth(QStringLiteral("5/3/2014")), QStringLiteral("3/5/2014"));
  // Comes back unchanged, where a plain swap would give 3/25/2014.
  EXPECT_EQ(fmt::exchangeDayAndMonth(QStringLiteral("25/3/2014")), QStringLiteral("25/3/2014"));
  EXPECT_EQ(fmt::exchangeDayAndMonth(QStringLiteral("")), QStringLiteral(""));
}

TEST_F(VehicleFilesTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
  ASSERT_TRUE(VehicleInfoFile::save(1, sampleInfo()).ok);
  const QByteArray before = readFile(QStringLiteral("ACar1.Fil"));
  VehicleInfo changed = sampleInfo();
  // Makes the new contents differ from the old, without which the final comparison could not tell
  // whether the file was replaced.
  changed.fields[1] = QStringLiteral("1999");
  WriteResult r;
  {
    // Too small for any information file: 324 quoted lines of at least four bytes already take
    // 1,296.
    const test::FileSizeLimit limit(1000);
    r = VehicleInfoFile::save(1, changed);
  }
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(readFile(QStringLiteral("ACar1.Fil")), before);
}

// A registration writes the vehicle's files and its list record all, or leaves every one as it
// was: a file it made is gone again and the list keeps the slot free.
TEST_F(VehicleFilesTest, AFailedRegistrationLeavesEveryFileAsItWas) {
  for (const char* blocked : {"RCar1.Fil", "ACar1.Fil"}) {
    SCOPED_TRACE(blocked);
    // A directory of that name keeps the file from being written. Blocking each name in turn makes
    // the registration fail at different files.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QString::fromLatin1(blocked)));
    EXPECT_EQ(registerVehicle(QStringLiteral("Van"), sampleInfo()).outcome, Registration::Outcome::Failed);
    // Lists files only, so the blocking directory does not count; an empty result also shows that
    // no list file was left behind.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    ASSERT_TRUE(QDir(folder_.path()).rmdir(QString::fromLatin1(blocked)));
  }
  const Registration r = registerVehicle(QStringLiteral("Van"), sampleInfo());
  EXPECT_EQ(r.outcome, Registration::Outcome::Registered);
  EXPECT_EQ(r.slot, 1);
}

// Whatever blanks the typed name had, its record holds the trimmed name in 100 places, a
// blank and the slot.
TEST_F(VehicleFilesTest, ARegisteredNameIsWrittenAtItsFullLengthWhateverItEndsWith) {
  const struct {
    const char* typed;
    const char* name;
  } cases[] = {{"Van", "Van"}, {"Van  ", "Van"}, {"  Van", "Van"}, {" Van\t ", "Van"}, {"Van 2 ", "Van 2"}};
  for (int i = 0; i < int(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].typed);
    const Registration r = registerVehicle(QString::fromLatin1(cases[i].typed), sampleInfo());
    ASSERT_EQ(r.outcome, Registration::Outcome::Registered);
    // Earlier registrations keep their slots, so each pass takes the next one, even for a repeated
    // name.
    ASSERT_EQ(r.slot, i + 1);
    const QString name = QString::fromLatin1(cases[i].name);
    // For the fifth case "Van 2" gets 95 blanks and then " 5", again 102 characters.
    const QString expected = name + QString(100 - name.size(), u' ') + QStringLiteral(" %1").arg(r.slot);
    EXPECT_EQ(r.entry, expected);
    const QByteArray record = readFile(QStringLiteral("CarMnt1.Fil")).mid(i * 150, 150);
    ASSERT_EQ(record.size(), 150);
    EXPECT_EQ(record.left(2), test::hex("66 00"));  // 102 characters
    EXPECT_EQ(VehicleListFile::recordText(record), expected);
    EXPECT_EQ(VehicleListFile::slotOfEntry(VehicleListFile::listedEntries().value(i)), r.slot);
    // The 2 in "Van 2" must stay part of the name and not be taken for the slot.
    EXPECT_EQ(VehicleListFile::displayName(VehicleListFile::listedEntries().value(i)), name);
  }
}

}  // namespace
}  // namespace qm::vehicles
