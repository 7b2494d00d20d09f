/*
 * Checks the settings store from both sides: what its load and save calls return, and the exact
 * bytes they leave in the files of the program folder. Some tests call encodeItem and decodeItem
 * directly on a single record, while others save through SettingsStore and then read the file back
 * raw. Records have a fixed length and are numbered from 1, so record n of a 20-byte file starts
 * at (n - 1) * 20. A test that needs a damaged or oddly named file writes it first and then loads
 * from it.
 */
#include "frame/settingsstore.h"

#include <QFile>

#include "support/fixture.h"

namespace qm {
namespace {

using test::hex;
class SettingsStoreTest : public test::QmTest {};

// The first load creates the file with no bytes in it, so the two loads after it meet an existing
// but empty file: a value of any kind comes back invalid, an integer as 0.
TEST_F(SettingsStoreTest, ReadingAMissingFileGivesEmptyAndCreatesIt) {
  EXPECT_EQ(SettingsStore::loadText(settings::StartScreenSmallerDisplay), QString());
  EXPECT_TRUE(fileExists("GColor3.Fil"));
  EXPECT_EQ(readFile("GColor3.Fil").size(), 0);
  EXPECT_FALSE(SettingsStore::load(settings::StartScreenHeight).isValid());
  EXPECT_EQ(SettingsStore::loadInteger(settings::CalendarMonthsShown), 0);
}

// All numbers are little-endian. A text is a two-byte length and its characters, an integer is its
// two bytes alone, and a value of any kind starts with a two-byte tag naming its type. So 15100,
// which is 0x3afc, becomes tag 2 and then fc 3a.
TEST_F(SettingsStoreTest, ItemBytesOfEachKind) {
  struct Case {
    ItemKind kind;
    QVariant value;
    const char* bytes;
  };
  const Case cases[] = {
      {ItemKind::Text, QStringLiteral("Yes"), "0300 596573"},
      {ItemKind::Text, QString(), "0000"},
      {ItemKind::Integer, QVariant::fromValue<qint16>(-2), "feff"},
      {ItemKind::Value, QVariant(), "0000"},
      {ItemKind::Value, QVariant::fromValue<qint16>(15100), "0200 fc3a"},
      {ItemKind::Value, QVariant::fromValue<qint32>(16711680), "0300 0000ff00"},
      {ItemKind::Value, QVariant::fromValue(11200.0f), "0400 00002f46"},
      {ItemKind::Value, QVariant::fromValue(1.5), "0500 000000000000f83f"},
      {ItemKind::Value, QStringLiteral("Def"), "0800 0300 446566"},
      {ItemKind::Value, true, "0b00 ffff"},
      {ItemKind::Value, false, "0b00 0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const auto encoded = encodeItem(c.kind, c.value, 20);
    ASSERT_TRUE(encoded.has_value());
    EXPECT_EQ(*encoded, hex(c.bytes));
    QByteArray record = *encoded;
    // encodeItem returns only the bytes in use, so the item is padded with zeros to the full 20
    // bytes a record has in the file.
    record.resize(20, '\0');
    const QVariant back = decodeItem(c.kind, record);
    // The comparison goes through strings because the variants differ in type. Only the empty
    // QVariant is invalid, and it must come back invalid rather than as 0 or an empty text.
    if (c.value.isValid()) {
      EXPECT_EQ(back.toString(), c.value.toString());
    } else if (c.kind == ItemKind::Value) {
      EXPECT_FALSE(back.isValid());
    }
  }
}

// The height is record 36, so saving it into a new file gives 36 * 20 = 720 bytes: 35 records of
// zeros and then the value, padded to its full length. A zero length or tag reads as empty, which
// is why the skipped records need no other marking.
TEST_F(SettingsStoreTest, RecordsSitAtTheirOffsetsAndGapsReadEmpty) {
  ASSERT_TRUE(SettingsStore::save(settings::StartScreenHeight, QVariant::fromValue<qint16>(11200)));
  QByteArray file = readFile("GColor3.Fil");
  ASSERT_EQ(file.size(), 36 * 20);
  EXPECT_EQ(file.mid(35 * 20, 4), hex("0200 c02b"));
  EXPECT_EQ(file.left(35 * 20), QByteArray(35 * 20, '\0'));
  EXPECT_EQ(SettingsStore::loadText(settings::StartScreenSmallerDisplay), QString());
  EXPECT_EQ(SettingsStore::load(settings::StartScreenHeight).toInt(), 11200);

  // A value written as a Single and one written as an Integer both read back as numbers.
  ASSERT_TRUE(SettingsStore::save(settings::StartScreenWidth, QVariant::fromValue(15360.0f)));
  EXPECT_DOUBLE_EQ(SettingsStore::load(settings::StartScreenWidth).toDouble(), 15360.0);
  EXPECT_EQ(readFile("GColor3.Fil").mid(36 * 20, 6), hex("0400 00007046"));
}

// The length prefix takes 2 of the 20 bytes, leaving 18 characters, and a value's tag takes 2
// more, leaving 16. A longer text is refused as a whole, not cut, and the record keeps what it
// held before: the 18 x's survive the attempt with 19 y's.
TEST_F(SettingsStoreTest, ATextFitsItsRecordOrIsNotWritten) {
  ASSERT_TRUE(SettingsStore::save(settings::GuideLinesOption, QStringLiteral("keep")));
  EXPECT_TRUE(SettingsStore::save(settings::GuideLinesOption, QString(18, u'x')));
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QString(18, u'x'));
  EXPECT_FALSE(SettingsStore::save(settings::GuideLinesOption, QString(19, u'y')));
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QString(18, u'x'));
  // In a value of any kind two characters fewer fit; in a 10-byte record, 8 and 6.
  EXPECT_TRUE(encodeItem(ItemKind::Value, QString(16, u'a'), 20).has_value());
  EXPECT_FALSE(encodeItem(ItemKind::Value, QString(17, u'a'), 20).has_value());
  EXPECT_TRUE(encodeItem(ItemKind::Text, QString(8, u'a'), 10).has_value());
  EXPECT_FALSE(encodeItem(ItemKind::Text, QString(9, u'a'), 10).has_value());
  EXPECT_FALSE(encodeItem(ItemKind::Value, QString(7, u'a'), 10).has_value());
  // A 40-byte record holds a font name of 36 characters as a value of any kind.
  EXPECT_TRUE(encodeItem(ItemKind::Value, QString(36, u'a'), 40).has_value());
}

// One byte for each character keeps the length prefix equal to the number of characters: the euro
// sign is 80 and the accented e is e9, so the length is 2. In UTF-8 the same text would take five
// bytes.
TEST_F(SettingsStoreTest, TextIsStoredInCodePage1252) {
  ASSERT_TRUE(SettingsStore::save(settings::PhotoTextColour, QStringLiteral("\u20ac\u00e9")));
  EXPECT_EQ(readFile("GColor3.Fil").mid(18 * 20, 4), hex("0200 80e9"));
  EXPECT_EQ(SettingsStore::loadText(settings::PhotoTextColour), QStringLiteral("\u20ac\u00e9"));
}

// A stored length is checked against the room in the record before it is used: hex 13 is 19, one
// more than a 20-byte record holds, and ffff is -1 as a signed number. An unknown tag gives an
// empty result too, so a damaged file never yields stray characters.
TEST_F(SettingsStoreTest, CorruptLengthsAndTagsReadAsEmpty) {
  struct Case {
    ItemKind kind;
    const char* record;
  };
  const Case cases[] = {
      {ItemKind::Text, "1300 41414141"},           // 19 > 18
      {ItemKind::Text, "ffff 41"},                 // negative
      {ItemKind::Value, "0800 1100 41"},           // 17 > 16
      {ItemKind::Value, "0800 ffff"},              // negative
      {ItemKind::Value, "0700 0102030405060708"},  // a date tag the store never writes
      {ItemKind::Value, "0900 00"},                // object
      {ItemKind::Value, "ffff 0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    QByteArray record = hex(c.record);
    record.resize(20, '\0');
    const QVariant v = decodeItem(c.kind, record);
    EXPECT_TRUE(!v.isValid() || v.toString().isEmpty());
  }
  // A record cut short by the end of the file reads only what is there.
  writeFile("GColor3.Fil", QByteArray(10 * 20, '\0') + hex("0500 0000"));
  EXPECT_DOUBLE_EQ(SettingsStore::load(settings::GuideLinesOption).toDouble(), 0);
  // The length, hex 12 or 18, is valid for the record, but only two characters are in the file.
  // The result is empty, not the partial text AB.
  writeFile("GColor3.Fil", QByteArray(10 * 20, '\0') + hex("1200 4142"));
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QString());
}

// The load must find the existing file under its other spelling. Otherwise it would create an
// empty GColor3.Fil beside it and the user's settings would seem lost.
TEST_F(SettingsStoreTest, FileNamesAreFoundWithoutRegardToCase) {
  writeFile("GCOLOR3.FIL", QByteArray(10 * 20, '\0') + hex("0100 31"));
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QStringLiteral("1"));
  EXPECT_FALSE(fileExists("GColor3.Fil"));
}

// A bracket takes record numbers and kinds directly, and a read inside it already sees what was
// written through it. The inner scope ends the bracket before the file size is checked; the last
// record written is 37, hence 37 * 20 bytes.
TEST_F(SettingsStoreTest, ABracketReadsAndWritesSeveralRecords) {
  {
    SettingsStore::Bracket b(settings::GColor3);
    EXPECT_TRUE(b.write(35, ItemKind::Text, QStringLiteral("Yes")));
    EXPECT_TRUE(b.write(36, ItemKind::Value, QVariant::fromValue<qint16>(11200)));
    EXPECT_TRUE(b.write(37, ItemKind::Value, QVariant::fromValue<qint16>(15100)));
    EXPECT_EQ(b.read(35, ItemKind::Text).toString(), QStringLiteral("Yes"));
  }
  EXPECT_EQ(readFile("GColor3.Fil").size(), 37 * 20);
}

TEST_F(SettingsStoreTest, AFailedWriteIsPassedOverSilently) {
  writeFile("GColor3.Fil", QByteArray());
  QFile::setPermissions(path("GColor3.Fil"), QFile::ReadOwner);
  QFile probe(path("GColor3.Fil"));
  // Taking away the write permission does not stop a user such as root, and then the save would
  // succeed. The probe finds that out and skips the test instead of letting it fail.
  if (probe.open(QIODevice::ReadWrite)) GTEST_SKIP() << "running with rights that ignore file modes";
  EXPECT_FALSE(SettingsStore::save(settings::GuideLinesOption, QStringLiteral("1")));
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QString());
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

// A font name is stored as a value of any kind in a 40-byte record: tag 8, length 5, then Arial,
// at offset 23 * 40 for record 24. On loading, an empty name or an unusable size is replaced by
// the default passed in, each on its own.
TEST_F(SettingsStoreTest, PrinterFontPairsAndTheirDefaults) {
  SettingsStore::savePrinterFont(settings::PlannerDayFont, QStringLiteral("Arial"), 14.0);
  QString name;
  double size = 0;
  SettingsStore::loadPrinterFont(settings::PlannerDayFont, QStringLiteral("Times New Roman"), 12, &name, &size);
  EXPECT_EQ(name, QStringLiteral("Arial"));
  EXPECT_DOUBLE_EQ(size, 14);
  EXPECT_EQ(readFile("GColor4.Fil").mid(23 * 40, 9), hex("0800 0500 417269616c"));

  struct Case {
    QVariant size;
    double expected;
  };
  // Sizes from 4 to 30 are kept, both ends included; 3 and 31 fall back to 12. A size stored as
  // text still counts, so "18" loads as 18, and a size with no value gives the default.
  for (const Case& c : {Case{3.0, 12}, Case{31.0, 12}, Case{4.0, 4}, Case{30.0, 30}, Case{QStringLiteral("18"), 18},
                        Case{QVariant(), 12}}) {
    SettingsStore::savePrinterFont(settings::PlannerDayFont, QString(), c.size);
    SettingsStore::loadPrinterFont(settings::PlannerDayFont, QStringLiteral("Times New Roman"), 12, &name, &size);
    EXPECT_EQ(name, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(size, c.expected) << c.size.toString().toStdString();
  }
}

// The default is returned while the file holds no folder. Once saved, the folder stands in quotes
// and ends with a carriage return and line feed, and loading strips all of these again.
TEST_F(SettingsStoreTest, FolderFilesHoldOneQuotedItem) {
  EXPECT_EQ(SettingsStore::loadFolderSetting(settings::RecordPictureFolder, QStringLiteral("/home")),
            QStringLiteral("/home"));
  ASSERT_TRUE(SettingsStore::saveFolderSetting(settings::RecordPictureFolder, QStringLiteral("/media/disk/Pictures")));
  EXPECT_EQ(readFile("Gcolor17.Fil"), QByteArray("\"/media/disk/Pictures\"\r\n"));
  EXPECT_EQ(SettingsStore::loadFolderSetting(settings::RecordPictureFolder), QStringLiteral("/media/disk/Pictures"));
}

}  // namespace
}  // namespace qm
