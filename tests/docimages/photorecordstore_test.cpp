#include <QDir>
#include <QFile>

#include "docimages/photorecordstore.h"
#include "files/nameindexentry.h"
#include "support/fixture.h"

namespace qm {
namespace {

QByteArray padded(QByteArray b, int width, char fill = ' ') {
  b.append(width - b.size(), fill);
  return b;
}

// An index record holding text, zeros after it.
QByteArray indexRecord(const QByteArray& text) {
  QByteArray r;
  r.append(char(text.size() & 0xff)).append(char(text.size() >> 8)).append(text);
  return padded(r, 60, '\0');
}

QByteArray photoRecord(const QByteArray& title, const QByteArray& date = {}, const QByteArray& path = "**") {
  return padded(title, 50) + padded(date, 50) + padded(path, 200);
}

class PhotoStoreTest : public test::QmTest {
 protected:
  PhotoRecordStore store() const { return PhotoRecordStore(folder_.path()); }
  int saveNew(const QString& title, const QString& path = "**") {
    const PhotoSave s = store().saveNew(title, QStringLiteral("May 2"), path);
    EXPECT_EQ(s.outcome, PhotoSave::Saved) << title.toStdString();
    return s.number;
  }
  QStringList folderEntries() const {
    QStringList l = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    l.sort();
    return l;
  }
};

TEST_F(PhotoStoreTest, FirstRecordInAnEmptyFolderGoesToRecordTwoOfBothFiles) {
  const QString longDate = QString(60, u'd');
  const PhotoSave s = store().saveNew(QStringLiteral("  Lease "), longDate, QStringLiteral("**"));
  ASSERT_EQ(s.outcome, PhotoSave::Saved);
  EXPECT_EQ(s.number, 2);
  EXPECT_EQ(folderEntries(), (QStringList{"Photobk3.Fil", "Photobk4.Fil"}));

  const QByteArray data = readFile("Photobk3.Fil");
  ASSERT_EQ(data.size(), 600);
  EXPECT_EQ(data.left(300), QByteArray(300, '\0'));
  // The title as typed (no trimming), the date cut at 50, "**" for no picture, all padded.
  EXPECT_EQ(data.mid(300), photoRecord("  Lease ", QByteArray(50, 'd'), "**"));

  const QByteArray index = readFile("Photobk4.Fil");
  ASSERT_EQ(index.size(), 120);
  EXPECT_EQ(index.left(60), QByteArray(60, '\0'));
  EXPECT_EQ(index.mid(60), indexRecord("Lease" + QByteArray(37, ' ') + "2"));
  EXPECT_EQ(s.indexText, "Lease" + QString(37, u' ') + "2");

  // An empty path is stored as "**" too; a path longer than its field is cut.
  EXPECT_EQ(store().saveNew("B", "", "").number, 3);
  EXPECT_EQ(readFile("Photobk3.Fil").mid(600), photoRecord("B", "", "**"));
  const PhotoRecord back = store().read(2).record;
  EXPECT_EQ(back.state, PhotoRecord::State::Live);
  EXPECT_EQ(back.Title, "  Lease" + QString(43, u' '));
  EXPECT_EQ(back.PicturePath.left(3), "** ");
}

TEST_F(PhotoStoreTest, IndexEntriesOfNewAndModifiedSavesReadBackTheirNumber) {
  struct Case {
    QString title;
    QString newEntry;
    QString modifiedEntry;
  } cases[] = {
      {"  Lease ", "Lease" + QString(37, u' ') + "7", "Lease" + QString(42, u' ') + "7"},
      {QString(40, u'T'), QString(40, u'T') + "  7", QString(40, u'T') + QString(7, u' ') + "7"},
      {"   ", QString(42, u' ') + "7", QString(47, u' ') + "7"},
      {QString(45, u'L'), QString(42, u'L') + "7", QString(42, u'L') + "     7"},
  };
  for (const Case& c : cases) {
    const QString n = PhotoRecordStore::newEntryText(c.title, 7);
    const QString m = PhotoRecordStore::modifiedEntryText(c.title, 7);
    EXPECT_EQ(n, c.newEntry) << c.title.toStdString();
    EXPECT_EQ(m, c.modifiedEntry) << c.title.toStdString();
    EXPECT_EQ(PhotoRecordStore::entryRecordNumber(n), 7);
    EXPECT_EQ(PhotoRecordStore::entryRecordNumber(m), 7);
  }
  // Five-digit numbers fit, and the stored bytes after the characters are zeros.
  const QString big = PhotoRecordStore::modifiedEntryText(QString(40, u'x'), 50000);
  EXPECT_EQ(big.size(), 52);
  EXPECT_EQ(PhotoRecordStore::encodeEntry(big).mid(54), QByteArray(6, '\0'));
  EXPECT_EQ(PhotoRecordStore::decodeEntry(PhotoRecordStore::encodeEntry(big)), big);
}

TEST_F(PhotoStoreTest, RecordNumberOfAnEntry) {
  const QString pad(42, u' ');
  struct Case {
    QString text;
    int number;
  } cases[] = {
      {pad + "2", 2},
      {pad + "     123", 123},
      {pad + "50000", 50000},
      {pad + "50001", 0},
      {pad + "1", 0},
      {pad + "0", 0},
      {pad + "   ", 0},
      {pad, 0},
      {QStringLiteral("Lease"), 0},
      {pad + "12ab", 12},
      {pad + "x12", 0},
      {pad + "99999999999999999999", 0},
      {NameIndexEntry::deletedText(), 0},
      {QString(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PhotoRecordStore::entryRecordNumber(c.text), c.number) << c.text.toStdString();
}

TEST_F(PhotoStoreTest, FreeRecordsAreReusedLowestFirstAndTheFileGrowsOnlyWhenNoneIsLeft) {
  EXPECT_EQ(saveNew("A"), 2);
  EXPECT_EQ(saveNew("B"), 3);
  EXPECT_EQ(saveNew("C"), 4);
  EXPECT_EQ(saveNew("D"), 5);
  ASSERT_TRUE(store().deleteRecord(3, false));
  ASSERT_TRUE(store().deleteRecord(5, false));
  EXPECT_EQ(saveNew("E"), 3);
  EXPECT_EQ(readFile("Photobk3.Fil").size(), 5 * 300);
  EXPECT_EQ(saveNew("F"), 5);
  EXPECT_EQ(readFile("Photobk3.Fil").size(), 5 * 300);
  EXPECT_EQ(saveNew("G"), 6);
  EXPECT_EQ(readFile("Photobk3.Fil").size(), 6 * 300);

  // A gap of zero bytes inside the file (a record never written) is free, and so is a
  // record cut short by the end of the file.
  QByteArray data = readFile("Photobk3.Fil");
  data.replace(3 * 300, 300, QByteArray(300, '\0'));
  writeFile("Photobk3.Fil", data);
  EXPECT_EQ(store().findFreeRecord().number, 4);
  writeFile("Photobk3.Fil", data.left(300) + photoRecord("A") + QByteArray("B"));
  EXPECT_EQ(store().findFreeRecord().number, 4);
  writeFile("Photobk3.Fil", data.left(300) + photoRecord("A") + QByteArray(10, '\0'));
  EXPECT_EQ(store().findFreeRecord().number, 3);
}

TEST_F(PhotoStoreTest, DeleteMarksTheRecordAndTheEntry) {
  saveNew("A", "/p/a.jpg");
  saveNew("B", "/p/b.jpg");
  ASSERT_TRUE(store().deleteRecord(2, false));
  EXPECT_EQ(readFile("Photobk3.Fil").mid(300, 300), padded("*****", 300));
  EXPECT_EQ(readFile("Photobk4.Fil").mid(60, 60), indexRecord("#####" + QByteArray(40, ' ')));
  EXPECT_EQ(store().read(2).record.state, PhotoRecord::State::Deleted);
  EXPECT_EQ(store().loadNameList().items, QStringList{"B" + QString(41, u' ') + "3"});

  // The last listed record takes the index with it; the record file stays.
  ASSERT_TRUE(store().deleteRecord(3, true));
  EXPECT_EQ(folderEntries(), QStringList{"Photobk3.Fil"});
  EXPECT_EQ(readFile("Photobk3.Fil").mid(600, 300), padded("*****", 300));
  EXPECT_TRUE(store().loadNameList().items.isEmpty());
  // The next save opens a new index and writes at the lowest free number.
  EXPECT_EQ(saveNew("C"), 2);
  EXPECT_EQ(readFile("Photobk4.Fil").size(), 120);
}

TEST_F(PhotoStoreTest, NameListSortsWithoutCaseAndLeavesOutDeletedAndEmptyEntries) {
  QByteArray index = QByteArray(60, '\0');
  index += indexRecord("");                                           // 2, empty
  index += indexRecord("zeta" + QByteArray(38, ' ') + "3");           // 3
  index += indexRecord("#####" + QByteArray(40, ' '));                // 4, deleted
  index += indexRecord("Alpha" + QByteArray(42, ' ') + "5");          // 5, modified form
  index += indexRecord("alpha" + QByteArray(37, ' ') + "6");          // 6
  index += indexRecord("####x");                                      // 7, deleted
  index += indexRecord(QByteArray(42, ' ') + "8");                    // 8, blanks-only title
  index += indexRecord("Beta" + QByteArray(38, ' ') + "9").left(30);  // 9, cut short
  writeFile("Photobk4.Fil", index);
  const QStringList items = store().loadNameList().items;
  EXPECT_EQ(items, (QStringList{QString(42, u' ') + "8", "Alpha" + QString(42, u' ') + "5",
                                "alpha" + QString(37, u' ') + "6", "zeta" + QString(38, u' ') + "3"}));
  // The Utilities scan sees the live entries after an empty record 2.
  EXPECT_TRUE(store().scanIndex().live);
}

TEST_F(PhotoStoreTest, UtilitiesScan) {
  // No index: created empty, nothing listed.
  EXPECT_FALSE(store().scanIndex().live);
  EXPECT_TRUE(fileExists("Photobk4.Fil"));
  EXPECT_EQ(readFile("Photobk4.Fil").size(), 0);
  struct Case {
    const char* what;
    QByteArray index;
    bool live;
  } cases[] = {
      {"all deleted", QByteArray(60, '\0') + indexRecord("#####") + indexRecord("#####"), false},
      {"deleted then live", QByteArray(60, '\0') + indexRecord("#####") + indexRecord("B  3"), true},
      {"empty then live", QByteArray(60, '\0') + indexRecord("") + indexRecord("B  3"), true},
      {"only record 1", indexRecord("A  1"), false},
  };
  for (const Case& c : cases) {
    writeFile("Photobk4.Fil", c.index);
    EXPECT_EQ(store().scanIndex().live, c.live) << c.what;
  }
}

TEST_F(PhotoStoreTest, ReservedAndEmptyTitlesAndAFullStoreAreRefused) {
  struct Case {
    QString title;
    PhotoSave::Outcome outcome;
  } cases[] = {
      {"", PhotoSave::EmptyTitle}, {"****", PhotoSave::ReservedTitle}, {"  ####deed", PhotoSave::ReservedTitle},
      {"***", PhotoSave::Saved},   {"a****", PhotoSave::Saved},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(store().saveNew(c.title, "", "**").outcome, c.outcome) << c.title.toStdString();
    EXPECT_EQ(store().saveModified(2, c.title, "", "**").outcome, c.outcome) << c.title.toStdString();
  }
  // Nothing written by a refusal: the two saved titles took records 2 and 3.
  EXPECT_EQ(readFile("Photobk3.Fil").size(), 3 * 300);

  // Records 2 to 50000 all live: full, nothing written.
  QByteArray all(300, '\0');
  all.reserve(50001 * 300);
  const QByteArray live = photoRecord("x");
  for (int n = 2; n <= 50000; ++n) all += live;
  writeFile("Photobk3.Fil", all);
  writeFile("Photobk4.Fil", {});
  const PhotoSave full = store().saveNew("Deed", "", "**");
  EXPECT_EQ(full.outcome, PhotoSave::Full);
  EXPECT_EQ(readFile("Photobk3.Fil").size(), all.size());
  EXPECT_EQ(readFile("Photobk4.Fil").size(), 0);
  // Record 50000 deleted: the search reaches it.
  all.replace(49999 * 300, 5, "*****");
  writeFile("Photobk3.Fil", all);
  EXPECT_EQ(store().findFreeRecord().number, 50000);
}

TEST_F(PhotoStoreTest, FailedWritesAreReported) {
  // A folder in place of a file cannot be opened as a file, even by root.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Photobk3.Fil"));
  EXPECT_EQ(store().saveNew("A", "", "**").outcome, PhotoSave::Failed);
  EXPECT_FALSE(fileExists("Photobk4.Fil"));  // nothing after the failed step
  EXPECT_TRUE(store().read(2).failed);
  // In place the index is written first; the record fails, and the index is taken back.
  EXPECT_EQ(store().saveModified(2, "A", "", "**").outcome, PhotoSave::Failed);
  EXPECT_FALSE(store().deleteRecord(2, false));
  EXPECT_FALSE(fileExists("Photobk4.Fil"));

  ASSERT_TRUE(QDir(folder_.path()).rmdir("Photobk3.Fil"));
  ASSERT_TRUE(QDir(folder_.path()).mkdir("photobk4.fil"));
  EXPECT_EQ(store().saveNew("A", "", "**").outcome, PhotoSave::Failed);
  EXPECT_EQ(store().saveModified(2, "A", "", "**").outcome, PhotoSave::Failed);
  EXPECT_TRUE(store().loadNameList().failed);
  EXPECT_FALSE(store().deleteRecord(2, false));
  EXPECT_FALSE(store().deleteRecord(2, true));  // the index cannot be removed as a file
  EXPECT_FALSE(store().writeRecord(1, PhotoRecord()));
  EXPECT_FALSE(store().writeRecord(50001, PhotoRecord()));
}

TEST_F(PhotoStoreTest, ShortPartialAndCorruptFilesReadWithoutAFault) {
  writeFile("photobk3.FIL", QByteArray("Half a record"));
  writeFile("PHOTOBK4.fil", QByteArray("\xff\xff junk", 8) + QByteArray(52, 'x') + QByteArray("\x05\x00", 2));
  EXPECT_EQ(store().recordPath(), path("photobk3.FIL"));
  const PhotoRecord r = store().read(2).record;
  EXPECT_EQ(r.state, PhotoRecord::State::Unwritten);
  EXPECT_EQ(store().read(1).record.state, PhotoRecord::State::Unwritten);
  EXPECT_EQ(store().read(70000).record.state, PhotoRecord::State::Unwritten);
  EXPECT_TRUE(store().loadNameList().items.isEmpty());  // the count 5 runs past the bytes
  EXPECT_EQ(store().findFreeRecord().number, 2);

  // A stored count above 58 or negative reads as empty; a cut record keeps what it holds.
  QByteArray index(60, '\0');
  index += indexRecord("A  2");
  index[60] = char(59);
  index += indexRecord("B" + QByteArray(41, ' ') + "3");
  index[121] = char(0x80);
  index += indexRecord("C" + QByteArray(41, ' ') + "4").left(50);
  writeFile("PHOTOBK4.fil", index);
  EXPECT_EQ(store().loadNameList().items, QStringList{"C" + QString(41, u' ') + "4"});
  const PhotoRecord cut = PhotoRecord::decode(QByteArray("Deed  ") + QByteArray(100, ' ') + "/a/b.jpg");
  EXPECT_EQ(cut.state, PhotoRecord::State::Live);
  EXPECT_TRUE(
      trimBlanks(cut.PicturePath).startsWith(QStringLiteral("/a/b.jpg") + QChar(0)));  // missing bytes read as zeros
  EXPECT_EQ(cut.PicturePath.size(), 200);
}

// A save that writes the record and the index entry writes both or leaves both as they were,
// so a failed new entry's number stays free.
TEST_F(PhotoStoreTest, AFailedIndexWriteLeavesTheRecordsAsTheyWere) {
  EXPECT_EQ(saveNew("A"), 2);
  EXPECT_EQ(saveNew("B"), 3);
  const QString records = store().recordPath();
  const QString index = store().indexPath();
  const QByteArray recordBytes = readWholeFile(records).value_or("(none)");
  const QByteArray indexBytes = readWholeFile(index).value_or("(none)");
  // A folder in the index file's place.
  ASSERT_TRUE(QFile::remove(index));
  ASSERT_TRUE(QDir().mkdir(index));
  EXPECT_NE(store().saveNew(QStringLiteral("C"), QStringLiteral("May 2"), QStringLiteral("**")).outcome,
            PhotoSave::Saved);
  EXPECT_NE(store().saveModified(2, QStringLiteral("A2"), QStringLiteral("May 3"), QStringLiteral("**")).outcome,
            PhotoSave::Saved);
  EXPECT_FALSE(store().deleteRecord(3, false));
  EXPECT_EQ(readWholeFile(records).value_or("(none)"), recordBytes);
  ASSERT_TRUE(QDir().rmdir(index));
  ASSERT_TRUE(saveWholeFile(index, indexBytes));
  EXPECT_EQ(saveNew("C"), 4);
}

}  // namespace
}  // namespace qm
