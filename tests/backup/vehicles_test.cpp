// The vehicles: bundle lines, backup and restore of the list and the four files of a slot.
#include <QDir>

#include "backup/vehiclebackup.h"
#include "backuptesting.h"
#include "platform/itemfile.h"

namespace qm::backup::test {
namespace {

// Gives each string to ItemWriter in turn, so the tests get file bytes in the writer's own item
// format and need no hand-written quoting. An empty list makes no text call at all.
QByteArray itemsFile(const QStringList& items) {
  ItemWriter w;
  for (const QString& i : items) w.text(i);
  return w.bytes();
}

// The inverse of itemsFile for comparisons: it reads until the reader reports its end item, which
// is tested before the append and so never lands in the list.
QStringList itemsOf(const QByteArray& bytes) {
  QStringList out;
  ItemReader r(bytes);
  for (Item i = r.next(); !i.isEnd(); i = r.next()) out.append(i.toText());
  return out;
}

// Builds one 150-byte record of the vehicle list: the text length in byte 0, zero in byte 1,
// Latin-1 text from byte 2 and zeros after it. The record keeps its size only while the text has
// at most 148 characters, and the length has to fit in one char; the longest text used here has
// 102.
QByteArray listRecord(const QString& text) {
  QByteArray r(150, '\0');
  r[0] = char(text.size());
  r.replace(2, text.size(), text.toLatin1());
  return r;
}

TEST(VehicleBundleTest, LinesCarryEveryItemAndComeBackWhole) {
  // In the expected texts e closes each item and x marks an escape. An e inside an item becomes x
  // then "c", an x is doubled, and an item that reads "DXEnd" gets an x in front so that it
  // differs from the closing word.
  const QString e = QStringLiteral("\x03"), x = QStringLiteral("\x04");
  struct Case {
    const char* name;
    std::optional<QByteArray> file;
    int info;
    QString text;
    QStringList back;
  };
  // A missing file and an empty one both give the bare closing word, even when 325 items are asked
  // for. As soon as there is an item, the closing word is followed by a separator too. The
  // expected items differ from the input where the first item had leading blanks: "  a" comes back
  // as "a", while the second item " b " keeps its blanks.
  const Case cases[] = {
      {"missing", std::nullopt, 0, QStringLiteral("DXEnd"), {}},
      {"empty", QByteArray(), 325, QStringLiteral("DXEnd"), {}},
      {"a deleted vehicle's history", itemsFile({" "}), 0, e + "DXEnd" + e, {""}},
      {"the first item loses its leading blanks",
       itemsFile({"  a", " b "}),
       0,
       "a" + e + " b " + e + "DXEnd" + e,
       {"a", " b "}},
      {"items the line cannot carry",
       itemsFile({"say \"hi\"", "a" + e + "b", "c" + x + "d", "DXEnd"}),
       0,
       "say \"hi\"" + e + "a" + x + "cb" + e + "c" + x + x + "d" + e + x + "DXEnd" + e + "DXEnd" + e,
       {"say \"hi\"", "a" + e + "b", "c" + x + "d", "DXEnd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vehicleBundleText(c.file, c.info), c.text);
    EXPECT_EQ(vehicleBundleItems(c.text), std::optional<QStringList>(c.back));
  }
  // An information file gives 325 items, the last one repeated.
  const auto info = vehicleBundleItems(vehicleBundleText(itemsFile({"NEWW", "Van"}), 325));
  // The optional has to hold a value and the list its 325 entries before at(324) may be read,
  // hence ASSERT here and EXPECT for the contents.
  ASSERT_TRUE(info);
  ASSERT_EQ(info->size(), 325);
  EXPECT_EQ(info->at(0), QStringLiteral("NEWW"));
  EXPECT_EQ(info->at(324), QStringLiteral("Van"));
  // A line cut short has no closing "DXEnd".
  EXPECT_FALSE(vehicleBundleItems("a" + e + "b"));
  // With neither a separator nor the closing word the text is refused as well, rather than taken
  // as a single item.
  EXPECT_FALSE(vehicleBundleItems(QStringLiteral("a")));
}

// Two routes lead to a bundle line: straight from the file bytes, or by reading the items and
// writing their text with ItemWriter. They have to agree byte for byte, so each input here is a
// form in which a shortcut over the bytes could differ from the item reader.
TEST(VehicleBundleTest, TheLineTakenFromTheBytesIsTheLineOfTheItemsRead) {
  QStringList many;
  for (int i = 0; i < 400; ++i) many.append(QStringLiteral("item %1").arg(i));
  // Some literals are split after \x03 and \x04 because the letter that follows, b or d, is also a
  // hex digit and would be taken into the escape.
  const std::pair<const char*, std::optional<QByteArray>> files[] = {
      {"missing", std::nullopt},
      {"empty", QByteArray()},
      {"quoted texts", itemsFile({"NEWW", "Van", "  lead", "trail  ", ""})},
      {"characters the line escapes", itemsFile({"a\x03"
                                                 "b",
                                                 "c\x04"
                                                 "d",
                                                 "DXEnd", "DXEnd ", "say \"hi\""})},
      {"the first item all blanks", itemsFile({"   ", "x"})},
      {"bytes above 127", QByteArray("\"\x80\x81\xA0\xFF\xE9\"\r\n\"\x9D\"\r\n")},
      {"LF and lone CR line ends, no last line end", QByteArray("\"a\"\n\"b\"\r\"c\"\r\n\"d\"")},
      {"blank lines and blanks before a quote", QByteArray("\r\n  \"a\"\r\n\r\n\t\"b\"\r\n\xA0\"c\"\r\n")},
      {"only blanks", QByteArray("  \r\n\t")},
      {"more items than an information file gives", itemsFile(many)},
      // Forms read by the item reader itself.
      {"a blank after the closing quote", QByteArray("\"a\" \r\n\"b\"\r\n")},
      {"numbers, truth values and dates", QByteArray("\"x\"\r\n12\r\n#TRUE#\r\n#2014-01-31#\r\n")},
      {"a text over two lines", QByteArray("\"a\r\nb\"\r\n\"c\"\r\n")},
      {"a lone quote", QByteArray("\"\r\n\"b\"\r\n")},
  };
  for (const auto& [name, file] : files)
    for (const int info : {0, 2, 325}) {
      // The count 2 is below the number of items in several inputs and 325 is above most of them,
      // so both cutting and repeating are met. The 400-item input is cut even at 325.
      SCOPED_TRACE(std::string(name) + " " + std::to_string(info));
      EXPECT_EQ(vehicleBundleLine(file, info), ItemWriter().text(vehicleBundleText(file, info)).bytes());
    }
}

class VehicleBackupTest : public EngineTest {
 protected:
  // Slot 1 with its four files, slot 2 free with no files, slot 3 a deleted vehicle.
  void writeFleet() {
    // The first and third records hold the name padded to 100 characters and then the slot number:
    // 3 + 97 + 2 = 102 for "Van". The free slot has "EMPTY" padded to 100 and no number.
    writeFile(QStringLiteral("CarMnt1.Fil"), listRecord(QStringLiteral("Van") + QString(97, u' ') + " 1") +
                                                 listRecord(QStringLiteral("EMPTY") + QString(95, u' ')) +
                                                 listRecord(QStringLiteral("Truck") + QString(95, u' ') + " 3"));
    QStringList info{"NEWW"};
    for (int i = 1; i < 325; ++i) info.append(QStringLiteral("field %1").arg(i));
    // Puts the closing word and embedded quotes into real file items, so the whole backup and
    // restore has to carry them and not just the line functions.
    info[7] = QStringLiteral("DXEnd");
    info[8] = QStringLiteral("a \"quoted\" word");
    writeFile(QStringLiteral("ACar1.Fil"), itemsFile(info));
    // The file name is part of each entry, so a restore that swapped two of the histories would
    // fail the comparison.
    for (const char* k : {"MCar1.Fil", "RCar1.Fil", "GCar1.Fil"}) {
      QStringList items;
      for (int i = 0; i < 40; ++i) items.append(QStringLiteral("%1 entry %2").arg(QLatin1String(k)).arg(i));
      writeFile(QString::fromLatin1(k), itemsFile(items));
    }
    for (const char* k : {"ACar3.Fil", "MCar3.Fil", "RCar3.Fil", "GCar3.Fil"})
      writeFile(QString::fromLatin1(k), itemsFile({" "}));
  }
  // A deleted vehicle's files come back with their first item empty: the information file
  // as 325 items (the others a single blank), each history as one empty item.
  static void deletedVehicle(std::map<QString, QStringList>& files) {
    // The single blank of the backed-up file is repeated up to 325 items, and the loss of leading
    // blanks touches the first one alone: 1 empty + 324 blank.
    files[QStringLiteral("ACar3.Fil")] = QStringList{QString()} + QStringList(324, QStringLiteral(" "));
    for (const char* k : {"MCar3.Fil", "RCar3.Fil", "GCar3.Fil"})
      files[QString::fromLatin1(k)] = QStringList{QString()};
  }
  // The program's vehicle files as items (the list as bytes).
  std::map<QString, QStringList> fleet() const {
    // Vehicle files are compared as items, so a different byte form of the same items still
    // matches. The list is turned into hex instead, which makes its comparison exact to the byte.
    std::map<QString, QStringList> out;
    for (const auto& [name, bytes] : programFiles())
      if (isVehicleProgramFile(name))
        out[name] =
            name == QLatin1String("CarMnt1.Fil") ? QStringList{QString::fromLatin1(bytes.toHex())} : itemsOf(bytes);
    return out;
  }
};

TEST_F(VehicleBackupTest, OneDiskSetAndItsRestoreItemForItem) {
  writeFleet();
  BackupRun run = runOn(26, {0});
  ASSERT_EQ(backupVehicleFiles(run), BackupOutcome::Completed);
  QStringList names = QDir(disk(0)).entryList(QDir::Files);
  names.sort(Qt::CaseInsensitive);
  EXPECT_EQ(names, (QStringList{"Acar.Ab1", "CarMnt1.Ab1", "DiskInfo.Abk", "Gcar.Ab1", "Mcar.Ab1", "Rcar.Ab1"}));
  // The second field is the number of this disk and the third the number of disks in the set, as
  // the spanned test below shows with "1", "2" and "2", "2".
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.Abk"), 30, 6), (QStringList{"Auto", "1", "1", "", " 3", "T1"}));
  EXPECT_EQ(readDisk(0, QStringLiteral("CarMnt1.Ab1")), readFile(QStringLiteral("CarMnt1.Fil")));
  EXPECT_EQ(itemsOf(readDisk(0, QStringLiteral("Mcar.Ab1"))).size(), 3) << "a line a slot";
  EXPECT_EQ(itemsOf(readDisk(0, QStringLiteral("Mcar.Ab1")))[1], QStringLiteral("DXEnd"));
  EXPECT_EQ(host_.statuses, QStringList{QStringLiteral("Making Vehicle Maintenance Backup Disk #1")});

  const auto atBackup = fleet();
  // Three changes after the backup: a file with other contents, a file for a slot outside the set,
  // which the restore has to delete, and a file whose name merely resembles a vehicle file, which
  // it has to leave alone.
  writeFile(QStringLiteral("ACar1.Fil"), itemsFile({"changed"}));
  writeFile(QStringLiteral("GCar9.Fil"), itemsFile({"not in the set"}));
  writeFile(QStringLiteral("Oscar.fil"), "not a vehicle file");
  dialogs_.answer(AnswerYes);
  run = runOn(27, {0});
  ASSERT_EQ(restoreVehicleFiles(run), BackupOutcome::Completed);
  EXPECT_EQ(texts(), QStringList{QStringLiteral("This utility will first Delete all existing Automobile files\rlocated "
                                                "in Quillmere Program!\r\rProceed?")});
  auto expected = atBackup;
  deletedVehicle(expected);
  EXPECT_EQ(fleet(), expected);
  EXPECT_EQ(readFile(QStringLiteral("Oscar.fil")), QByteArray("not a vehicle file"));
  EXPECT_EQ(host_.status(), QStringLiteral("Restoration Completed"));
}

TEST_F(VehicleBackupTest, ASpannedSetComesBackDiskByDisk) {
  writeFleet();
  // Disk 1 fills in the middle of the maintenance bundle.
  BackupRun probe = runOn(26, {3});
  ASSERT_EQ(backupVehicleFiles(probe), BackupOutcome::Completed);
  // Bytes on disk 1 up to the end of slot 1's maintenance line: 6 description fields of 30 (180),
  // 3 list records of 150 (450), the whole Acar bundle as measured on the probe disk, and the line
  // itself.
  const qint64 throughMcarLine1 = 180 + 450 + readDisk(3, QStringLiteral("Acar.Ab1")).size() +
                                  ItemWriter().text(vehicleBundleText(readFile("MCar1.Fil"), 0)).bytes().size();
  dialogs_.clear();
  dialogs_.answer(AnswerOk).answer(AnswerOk);
  BackupRun run = runOn(26, {0, 0, 1});
  // Five bytes more cannot take slot 2's line, since "DXEnd" alone fills them before anything
  // ItemWriter puts around it. The split therefore falls between two lines, and slot 2 starts disk
  // 2.
  medium_->quota[0] = throughMcarLine1 + 5;
  ASSERT_EQ(backupVehicleFiles(run), BackupOutcome::Completed);
  EXPECT_EQ(description(0, QStringLiteral("DiskInfo.Abk"), 30, 6), (QStringList{"Auto", "1", "2", "", " 3", "T1"}));
  EXPECT_EQ(description(1, QStringLiteral("DiskInfo.Abk"), 30, 6), (QStringList{"Auto", "2", "2", "", "", "T1"}));
  EXPECT_EQ(itemsOf(readDisk(0, QStringLiteral("Mcar.Ab1"))).size(), 1);
  EXPECT_EQ(itemsOf(readDisk(1, QStringLiteral("Mcar.Ab1"))).size(), 2) << "slot 2 first on disk 2";
  EXPECT_EQ(titles(), (QStringList{"Backup Disk", "Backup Disk"})) << "the filled disk put back is refused";
  EXPECT_EQ(host_.statuses.back(), QStringLiteral("Making Automobile Backup Disk #2"));

  const auto atBackup = fleet();
  writeFile(QStringLiteral("MCar1.Fil"), itemsFile({"changed"}));
  const auto changed = fleet();
  // Cancelled at the request for disk 2: nothing changes.
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerCancel);
  run = runOn(27, {0, 1});
  EXPECT_EQ(restoreVehicleFiles(run), BackupOutcome::Cancelled);
  EXPECT_EQ(fleet(), changed);
  // An empty folder offered for disk 2 is refused, then disk 2.
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerOk).answer(AnswerOk);
  run = runOn(27, {0, 2, 1});
  ASSERT_EQ(restoreVehicleFiles(run), BackupOutcome::Completed);
  EXPECT_EQ(texts().mid(1), (QStringList{"Please insert Backup Disk #2", "Please insert Backup Disk #2"}));
  auto expected = atBackup;
  deletedVehicle(expected);
  EXPECT_EQ(fleet(), expected);
}

TEST_F(VehicleBackupTest, AWrongFirstDiskOrNoListChangesNothing) {
  writeFleet();
  const auto before = fleet();
  dialogs_.answer(AnswerYes);
  BackupRun run = runOn(27, {0});
  EXPECT_EQ(restoreVehicleFiles(run), BackupOutcome::Failed);
  // The disk is empty, and the disk error is the sole box shown: the first disk is checked before
  // the question about deleting files is asked.
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Disk Error")});
  writeDisk(0, QStringLiteral("DiskInfo.Abk"), BackupSetDescription(QString(), 30).bytes());
  {
    // Fills in just enough of the description for the disk to pass as the first of a vehicle set.
    // The run then gets as far as looking for the list, which is not there.
    BackupSetDescription d(QDir(disk(0)).filePath(QStringLiteral("DiskInfo.Abk")), 30);
    ASSERT_TRUE(d.writeText(1, QStringLiteral("Auto")));
    ASSERT_TRUE(d.writeText(2, QStringLiteral("1")));
    ASSERT_TRUE(d.writeText(5, QStringLiteral(" 3")));
  }
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  run = runOn(27, {0});
  EXPECT_EQ(restoreVehicleFiles(run), BackupOutcome::Failed);
  EXPECT_EQ(texts().back(), QStringLiteral("No Automobile Restore Files Were Found on This Disk!"));
  EXPECT_EQ(fleet(), before);
}

}  // namespace
}  // namespace qm::backup::test
