/*
 * Checks how contacts and employees are stored as sets of three fixed-length record files: data,
 * name index and picture paths. The tests work on files in the fixture's folder through a
 * RecordFileSet and compare raw bytes as well as what the set reads back, which pins the format on
 * disk together with the behaviour. Record n starts at (n - 1) times the record length, and
 * entries are numbered from 2, so record 1 stays unused. Tests of deletion, reuse and saving again
 * store entries first, while others build short, damaged or blocked files by hand.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "files/nameindexentry.h"
#include "files/recordfileset.h"
#include "support/fixture.h"

namespace qm {
namespace {

using test::hex;

// Only lengthens its argument, so width must be at least the size of the text given.
QByteArray padded(QByteArray b, int width, char fill = ' ') {
  b.append(width - b.size(), fill);
  return b;
}

// An index record holding text.
QByteArray indexRecord(const QString& text) {
  QByteArray r;
  // The length goes first as two bytes, low byte first, then the text in Latin-1. A text of 43
  // characters starts with 2b 00, and zero bytes fill the rest of the record.
  r.append(char(text.size() & 0xff)).append(char(text.size() >> 8)).append(text.toLatin1());
  return padded(r, kIndexRecordLength, '\0');
}

class RecordFilesTest : public test::QmTest {
 protected:
  RecordFileSet contacts() const { return RecordFileSet(RecordKind::Contact, folder_.path()); }
  RecordFileSet employees() const { return RecordFileSet(RecordKind::Employee, folder_.path()); }
  // Fills the list up to the box count of the kind, so a test can name just the leading boxes and
  // still index the later ones, such as b[23].
  static QStringList boxes(RecordKind kind, QStringList given) {
    while (given.size() < RecordLayout::of(kind).boxCount) given.append(QString());
    return given;
  }
  // Saves a new entry with only its name box filled; returns its number.
  int saveNew(const RecordFileSet& set, const QString& name, const QString& picture = {}) {
    QByteArray buffer;
    // Box 1 gets "Ann" in both kinds of record. The check below is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value, so after a failed save the caller still
    // receives a number.
    const EntrySave s = set.saveNewEntry(boxes(set.kind(), {name, QStringLiteral("Ann")}), picture, buffer);
    EXPECT_EQ(s.outcome, EntrySave::Saved) << name.toStdString();
    return s.number;
  }
  QStringList folderEntries() const {
    // Hidden entries and folders are listed too, so a stray file left by a save would show up in
    // the comparisons. The sort is by character code, which puts capitals before small letters.
    QStringList l = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    l.sort();
    return l;
  }
};

// Pins the byte layout of all three files after one save. Entry 2 makes the data file two records
// long, with record 1 as zeros, and puts the index text at byte 60 and the picture path at byte
// 250.
TEST_F(RecordFilesTest, FirstContactInAnEmptyFolderCreatesTheFilesAtRecordTwo) {
  const RecordFileSet set = contacts();
  QByteArray buffer;
  QStringList b = boxes(RecordKind::Contact, {"Acme", "", "1 Main St"});
  // Box 23 is the comment box. Its line breaks are stored as CR LF and come back as a single line
  // feed, so the stored text is one byte longer per break than the typed one.
  b[23] = "line one\nline two";
  const EntrySave s = set.saveNewEntry(b, "/pics/a.jpg", buffer);
  ASSERT_EQ(s.outcome, EntrySave::Saved);
  EXPECT_EQ(s.number, 2);
  EXPECT_EQ(folderEntries(), (QStringList{"ADDBK1.Fil", "ADDBK2.Fil", "ADDBK3.Fil"}));

  const QByteArray data = readFile("ADDBK1.Fil");
  ASSERT_EQ(data.size(), 2 * 1190);
  EXPECT_EQ(data.left(1190), QByteArray(1190, '\0'));
  const QByteArray rec = data.mid(1190);
  EXPECT_EQ(rec.mid(0, 40), padded("Acme", 40));
  EXPECT_EQ(rec.mid(40, 40), QByteArray(40, ' '));  // the hidden first-name box
  EXPECT_EQ(rec.mid(80, 40), padded("1 Main St", 40));
  // Box numbers and field numbers part here: box 23 is stored at byte 960, behind this field.
  // Bytes that belong to no box are not written from the screen and keep what the buffer held.
  EXPECT_EQ(rec.mid(920, 40), QByteArray(40, '\0'));  // field 23 has no box
  EXPECT_EQ(rec.mid(960, 230), padded("line one\r\nline two", 230));

  // The 45 bytes compared are 2 of length, 42 of padded name and 1 digit of record number.
  EXPECT_EQ(readFile("ADDBK2.Fil").mid(60, 2 + 43), indexRecord("Acme" + QString(38, ' ') + "2").left(45));
  // The path record is a tag of 8, a length of 11 and the 11 characters of the path, 15 bytes
  // together.
  EXPECT_EQ(readFile("ADDBK3.Fil").mid(250, 15), hex("0800 0b00") + "/pics/a.jpg");
  EXPECT_EQ(readFile("ADDBK3.Fil").left(250), QByteArray(250, '\0'));

  const EntryRead back = set.readEntry(2);
  EXPECT_FALSE(back.failed);
  EXPECT_EQ(back.picturePath, "/pics/a.jpg");
  EXPECT_EQ(set.layout().boxTexts(back.record).mid(0, 3), (QStringList{"Acme", "", "1 Main St"}));
  EXPECT_EQ(set.layout().boxText(back.record, 23), "line one\nline two");
}

// The index text carries the record number behind the name, and reading it back is the way from a
// list item to its record. Both forms must therefore give the same number.
TEST_F(RecordFilesTest, IndexTextsOfBothFormsReadBackTheirNumber) {
  const QString n4 = "Acme", n42(42, u'x'), n45 = QString(42, u'y') + "123";
  struct Case {
    QString name;
    int number;
    // The fresh form puts the number right behind the 42 name columns. The form for a repeated
    // save has five more blanks, so "Acme" is followed by 38 blanks in the first and 43 in the
    // second.
    QString fresh, again;
  } cases[] = {
      {n4, 7, "Acme" + QString(38, ' ') + "7", "Acme" + QString(43, ' ') + "7"},
      {n42, 20000, n42 + "20000", n42 + QString(5, ' ') + "20000"},
      // Longer names are cut to 42 in the index: the number still stands from column 43.
      {n45, 3, QString(42, u'y') + "3", QString(42, u'y') + QString(5, ' ') + "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(NameIndexEntry::composeNew(c.name, c.number), c.fresh);
    EXPECT_EQ(NameIndexEntry::composeSavedAgain(c.name, c.number), c.again);
    EXPECT_EQ(NameIndexEntry::recordNumber(c.fresh), c.number);
    EXPECT_EQ(NameIndexEntry::recordNumber(c.again), c.number);
  }
}

// The number is read from column 43 on: leading blanks are skipped and reading stops at the first
// character that is no digit. Without a digit the result is 0. Valid entry numbers run from 2 to
// 20000, so 1 and 20001 are read correctly but refused as records.
TEST_F(RecordFilesTest, NumberRuleAndRecordBounds) {
  const QString name42(42, u'n');
  struct Case {
    QString text;
    qint64 number;
    bool inRange;
  } cases[] = {
      {name42 + "   15", 15, true},
      {name42 + "12abc", 12, true},
      {name42 + "  x9", 0, false},
      {name42, 0, false},
      {"short", 0, false},
      {name42 + "1", 1, false},
      {name42 + "20001", 20001, false},
      {name42 + "99999999999999999999999", qint64(1) << 40, false},
      {name42 + "-5", 0, false},
  };
  // No files exist at this point, which lets the check at the end show that refused calls leave
  // the folder empty.
  const RecordFileSet set = contacts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // The number is 64 bits wide. The overlong row expects a fixed ceiling of 2^40 instead of a
    // wrapped value, which could otherwise land by chance within the valid range.
    const qint64 n = NameIndexEntry::recordNumber(c.text);
    EXPECT_EQ(n, c.number);
    EXPECT_EQ(RecordFileSet::isRecordNumber(n), c.inRange);
    if (!c.inRange) {
      // A number out of range makes the writes return false, while a read gives a full-length
      // record of zeros. Callers can thus decode the result without checking its size.
      EXPECT_FALSE(set.writeEntry(n, QByteArray("X"), QString()));
      EXPECT_FALSE(set.writeIndexEntry(n, "X"));
      EXPECT_EQ(set.readEntry(n).record, QByteArray(1190, '\0'));
    }
  }
  EXPECT_TRUE(folderEntries().isEmpty());
}

// Four leading "#" are enough to mark an index text as deleted, although the text written has
// five. Blanks alone still count as a listed entry; only empty and deleted texts are left out of
// the list.
TEST_F(RecordFilesTest, DeletedAndListedTexts) {
  EXPECT_EQ(NameIndexEntry::deletedText(), "#####" + QString(40, ' '));
  EXPECT_TRUE(NameIndexEntry::isDeleted("####x"));
  EXPECT_FALSE(NameIndexEntry::isDeleted("###x"));
  EXPECT_FALSE(NameIndexEntry::isListed(""));
  EXPECT_FALSE(NameIndexEntry::isListed(NameIndexEntry::deletedText()));
  EXPECT_TRUE(NameIndexEntry::isListed("   "));
}

// A name that fills its 40-byte field leaves no blank or zero byte behind it. Such a record must
// still count as taken, or the next new entry would overwrite it.
TEST_F(RecordFilesTest, FortyCharacterNameIsStoredWholeAndNotFree) {
  const RecordFileSet set = contacts();
  const QString name(40, u'Q');
  EXPECT_EQ(saveNew(set, name), 2);
  EXPECT_EQ(readFile("ADDBK1.Fil").mid(1190, 40), QByteArray(40, 'Q'));
  EXPECT_EQ(set.findFreeRecord().number, 3);
  // A 45-character name keeps 40 in its field.
  EXPECT_EQ(saveNew(set, QString(45, u'R')), 3);
  EXPECT_EQ(readFile("ADDBK1.Fil").mid(2 * 1190, 40), QByteArray(40, 'R'));
}

// A deleted record gives its number back. The lowest free one is taken first whatever the order of
// deletion, so 4 comes before 6 although 6 was deleted first.
TEST_F(RecordFilesTest, FreeNumbersAreReusedLowestFirstBeforeTheFileGrows) {
  const RecordFileSet set = contacts();
  for (int i = 2; i <= 9; ++i) ASSERT_EQ(saveNew(set, QString("Name %1").arg(i)), i);
  ASSERT_TRUE(set.markDeleted(6));
  ASSERT_TRUE(set.markDeleted(4));
  EXPECT_EQ(saveNew(set, "New A"), 4);
  EXPECT_EQ(saveNew(set, "New B"), 6);
  // Both reused numbers lie within the nine records already there, so the size is unchanged. Only
  // the third save adds a record.
  EXPECT_EQ(readFile("ADDBK1.Fil").size(), 9 * 1190);
  EXPECT_EQ(saveNew(set, "New C"), 10);
  EXPECT_EQ(readFile("ADDBK1.Fil").size(), 10 * 1190);
  // A first field written as "****" elsewhere is free too.
  QFile f(path("ADDBK1.Fil"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Two records are skipped, so the bytes land at the start of record 3. Four asterisks are enough
  // to free it, though a deletion writes five.
  f.seek(2 * 1190);
  f.write("****");
  // Closing the file flushes the buffered bytes, which have to be on disk before the set reads the
  // record through its own handle.
  f.close();
  EXPECT_EQ(set.findFreeRecord().number, 3);
}

TEST_F(RecordFilesTest, FullFileSetHasNoFreeNumber) {
  QByteArray rec = padded("Live", 40);
  rec = padded(rec, 1002, ' ');
  QByteArray data(1002, '\0');
  // Fills each number from 2 to 20000 with a live record, which with the zeroed first one gives a
  // file of 20000 records, or 20,040,000 bytes.
  for (int i = 2; i <= 20000; ++i) data += rec;
  writeFile("Name1.Fil", data);
  const RecordFileSet set = employees();
  const FreeRecord free = set.findFreeRecord();
  // Number 0 with failed false means that no record is free. A file that could not be read is told
  // apart from this by the failed flag.
  EXPECT_FALSE(free.failed);
  EXPECT_EQ(free.number, 0);
  QByteArray buffer;
  EXPECT_EQ(set.saveNewEntry(boxes(RecordKind::Employee, {"Smith"}), {}, buffer).outcome, EntrySave::Full);
  // A full set is found before anything is written, so the save does not create the index file.
  EXPECT_FALSE(fileExists("Name2.Fil"));
}

// A deletion changes each of the three files: it marks the name field in the data, puts the
// deleted text in the index and sets the picture tag to 0. How much of the data record is blanked
// depends on the kind.
TEST_F(RecordFilesTest, DeleteWritesTheThreeRecordsOfEachKind) {
  {
    const RecordFileSet set = contacts();
    QByteArray buffer;
    QStringList b = boxes(RecordKind::Contact, {"Acme", "", "1 Main St"});
    b[20] = "555-1234";
    b[23] = "notes";
    ASSERT_EQ(set.saveNewEntry(b, "/p.jpg", buffer).number, 2);
    // A second live entry is needed here. Deleting the last one would remove the files, and there
    // would be no bytes left to compare.
    saveNew(set, "Other");
    ASSERT_EQ(set.deleteEntry(2).ok, true);
    const QByteArray rec = readFile("ADDBK1.Fil").mid(1190, 1190);
    EXPECT_EQ(rec.left(40), padded("*****", 40));
    // The buffer still holds the record as it was saved, so it serves as the expected value for
    // the bytes a deletion must leave alone.
    EXPECT_EQ(rec.mid(40, 920 - 40), buffer.mid(40, 920 - 40));  // fields 1 to 22 kept
    EXPECT_EQ(rec.mid(920, 40), QByteArray(40, '\0'));           // field 23 kept
    EXPECT_EQ(rec.mid(960), QByteArray(230, ' '));
    EXPECT_EQ(readFile("ADDBK3.Fil").mid(250, 2), hex("0000"));
    EXPECT_EQ(set.readPicturePath(2), "");
    EXPECT_EQ(set.readIndex().texts.first().text, NameIndexEntry::deletedText());
  }
  {
    const RecordFileSet set = employees();
    QByteArray buffer;
    ASSERT_EQ(set.saveNewEntry(boxes(RecordKind::Employee, {"Smith", "Jo", "Addr"}), "/q.jpg", buffer).number, 2);
    saveNew(set, "Other");
    ASSERT_TRUE(set.deleteEntry(2).ok);
    const QByteArray rec = readFile("Name1.Fil").mid(1002, 1002);
    // An employee record loses everything behind the mark, unlike a contact, which keeps its
    // middle fields. The last 5 of the 1002 bytes are not compared.
    EXPECT_EQ(rec.left(997), padded("*****", 997));  // reserved block blanked too
    EXPECT_EQ(readFile("Name3.Fil").mid(250, 2), hex("0000"));
  }
}

// Deleting an entry removes all three files once no live entry remains, and numbering then starts
// again at 2. Entry 3 is marked deleted beforehand to show that deleted entries do not keep the
// files alive.
TEST_F(RecordFilesTest, LastLiveEntryRemovesTheFilesAndNotWhileAnotherLives) {
  const RecordFileSet set = contacts();
  saveNew(set, "A");
  saveNew(set, "B");
  saveNew(set, "C");
  ASSERT_TRUE(set.markDeleted(3));
  DeleteResult r = set.deleteEntry(2);  // C still lives
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.removedFiles);
  EXPECT_EQ(folderEntries().size(), 3);
  r = set.deleteEntry(4);  // only deleted entries left
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.removedFiles);
  EXPECT_TRUE(folderEntries().isEmpty());
  EXPECT_EQ(saveNew(set, "Again"), 2);
}

// Existing files are used under the spelling they have on disk. Only the missing picture file is
// created with the default spelling, so no second copy of a file appears beside the first on a
// file system that tells case apart.
TEST_F(RecordFilesTest, FilesAreFoundWithoutRegardToCase) {
  writeFile("Addbk2.Fil", padded({}, 60, '\0') + indexRecord("Acme" + QString(38, ' ') + "2"));
  writeFile("addbk1.fil", QByteArray(1190, '\0') + padded("Acme", 1190));
  const RecordFileSet set = contacts();
  EXPECT_EQ(set.readIndex().texts.size(), 1);
  EXPECT_EQ(set.layout().boxText(set.readRecord(2), 0), "Acme");
  saveNew(set, "Second");
  EXPECT_EQ(folderEntries(), (QStringList{"ADDBK3.Fil", "Addbk2.Fil", "addbk1.fil"}));
}

// A path is decoded only when the tag is 8 and the length fits both the record and the bytes
// present. With 4 bytes of tag and length in a 250-byte record, 246 characters is the limit: f6 00
// is accepted, f7 00 is not. Any other form reads as no picture.
TEST_F(RecordFilesTest, PictureRecordForms) {
  struct Case {
    const char* what;
    QByteArray record;
    QString path;
  } cases[] = {
      {"tag 0", hex("0000 0800"), ""},
      {"empty text", hex("0800 0000"), ""},
      {"zero bytes", QByteArray(250, '\0'), ""},
      {"nothing", QByteArray(), ""},
      {"tag 2", hex("0200 0800"), ""},
      {"tag 5", hex("0500 0000 0000 0000 f03f"), ""},
      {"length past the record", hex("0800 f700") + QByteArray(246, 'a'), ""},
      {"negative length", hex("0800 ffff") + "abc", ""},
      {"length past short bytes", hex("0800 0500") + "abc", ""},
      {"text", hex("0800 0300") + "a.b", "a.b"},
      {"longest", hex("0800 f600") + QByteArray(246, 'z'), QString(246, u'z')},
  };
  for (const Case& c : cases) EXPECT_EQ(PicturePathRecord::decode(c.record), c.path) << c.what;
  EXPECT_EQ(*PicturePathRecord::encode(""), hex("0000"));
  EXPECT_EQ(*PicturePathRecord::encode("a.b"), hex("0800 0300") + "a.b");
  EXPECT_EQ(PicturePathRecord::encode(QString(246, u'z'))->size(), 250);
  // An empty optional says that the path does not fit. This differs from an empty path, which
  // encodes to the bare two-byte tag 0.
  EXPECT_FALSE(PicturePathRecord::encode(QString(247, u'z')));

  // A path too long for its record leaves the record as it was.
  const RecordFileSet set = contacts();
  const int n = saveNew(set, "Acme", "/old.jpg");
  // The write still succeeds when the path is too long, so the return value does not tell the
  // caller that the old path was kept.
  ASSERT_TRUE(set.writeEntry(n, set.readRecord(n), QString(247, u'p')));
  EXPECT_EQ(set.readPicturePath(n), "/old.jpg");
}

TEST_F(RecordFilesTest, EmployeeRecordAndDisplayName) {
  const RecordLayout& l = EmployeeRecord::layout();
  QStringList b = boxes(RecordKind::Employee, {"Smith   ", "Jo  ", "1 Elm"});
  b[10] = "jo@example.com";
  b[15] = "Other";
  b[16] = "a\nb";
  // The filler byte 7f occurs in none of the texts, so every byte that screenToRecord leaves alone
  // can be recognised afterwards.
  QByteArray buffer(1002, '\x7f');
  l.screenToRecord(b, buffer);
  EXPECT_EQ(buffer.left(21), padded("Smith", 21));
  EXPECT_EQ(buffer.mid(21, 21), padded("Jo", 21));
  EXPECT_EQ(buffer.mid(217, 20), padded("jo@example.com", 20));
  EXPECT_EQ(buffer.mid(357, 30), padded("Other", 30));
  EXPECT_EQ(buffer.mid(387, 130), padded("a\r\nb", 130));
  EXPECT_EQ(buffer.mid(517), QByteArray(485, '\x7f'));  // reserved block and the unused bytes kept
  EXPECT_EQ(l.boxTexts(buffer).mid(0, 3), (QStringList{"Smith", "Jo", "1 Elm"}));

  EXPECT_EQ(l.displayName(b, false), "Smith, Jo");
  EXPECT_EQ(l.displayName(b, true), "Smith, Jo");
  // The comma and blank are added even without a first name, so the display name of an employee
  // has a fixed form.
  EXPECT_EQ(l.displayName(boxes(RecordKind::Employee, {"Smith"}), false), "Smith, ");
  const RecordLayout& c = ContactRecord::layout();
  EXPECT_EQ(c.displayName(boxes(RecordKind::Contact, {"  Acme  "}), false), "Acme");
  // With the flag set, a contact's name loses only its trailing blanks; without it, blanks go at
  // both ends.
  EXPECT_EQ(c.displayName(boxes(RecordKind::Contact, {"  Acme  "}), true), "  Acme");
}

TEST_F(RecordFilesTest, FieldTablesAndLabels) {
  const RecordLayout& c = ContactRecord::layout();
  const RecordLayout& e = EmployeeRecord::layout();
  EXPECT_EQ(c.boxLabel(0), "Business Name:");
  EXPECT_EQ(c.boxLabel(3), "");
  EXPECT_EQ(c.boxLabel(16), "");
  EXPECT_EQ(c.boxLabel(22), "Business Fax:");
  EXPECT_EQ(c.boxLabel(23), "Comments:");
  EXPECT_EQ(c.boxLimit(0), 40);  // no more than its 40-byte field keeps
  EXPECT_EQ(c.boxLimit(23), 230);
  EXPECT_EQ(e.boxLabel(3), "");
  EXPECT_EQ(e.boxLabel(10), "Email:");
  EXPECT_EQ(e.boxLabel(16), "Comments:");
  // Employees have boxes 0 to 16, so 17 lies past the end and yields an empty label.
  EXPECT_EQ(e.boxLabel(17), "");
  EXPECT_EQ(e.fieldForBox(16)->offset, 387);
  // The fields lie back to back, within the significant bytes.
  for (const RecordLayout* l : {&c, &e}) {
    // Each field must start where the sum of the earlier widths ends. A changed width that is not
    // carried into the later offsets fails here, before it can make fields overlap on disk.
    int at = 0;
    for (const RecordField& f : l->fields) {
      EXPECT_EQ(f.offset, at);
      at += f.width;
    }
    EXPECT_EQ(at, l->significantLength);
  }
}

TEST_F(RecordFilesTest, FieldsEndAtTheirFirstZeroByte) {
  const RecordLayout& l = ContactRecord::layout();
  QByteArray rec(1190, '\0');
  // The explicit size of 6 is needed because a plain literal would end at the zero byte inside it.
  rec.replace(0, 6, QByteArray("Ab\0cd ", 6));
  rec.replace(40, 4, "  x ");
  EXPECT_EQ(l.fieldText(rec, l.fields[0]), "Ab");
  EXPECT_EQ(l.fieldText(rec, l.fields[1]), "  x ");
  // The field text keeps its trailing blank, while the box text drops it. Leading blanks stay in
  // both.
  EXPECT_EQ(l.boxText(rec, 1), "  x");
  // A record cut short reads the part it holds.
  EXPECT_EQ(l.boxTexts(rec.left(42)).mid(0, 3), (QStringList{"Ab", "", ""}));
  // CR alone, LF alone and CR LF each become one line feed, so the three breaks here give three
  // and not four.
  rec.replace(960, 7, "a\rb\nc\r\n");
  EXPECT_EQ(l.boxText(rec, 23), "a\nb\nc\n");
}

// Reading must cope with files of any length without creating or failing: missing parts read as
// empty. Note the difference between an index record cut short, which is skipped by default, and a
// data record cut short, which is used as far as it goes.
TEST_F(RecordFilesTest, ShortPartialAndCorruptFiles) {
  const RecordFileSet set = contacts();
  // Missing files read as empty and are not made.
  EXPECT_TRUE(set.readIndex().texts.isEmpty());
  EXPECT_FALSE(set.readIndex().failed);
  EXPECT_FALSE(set.readEntry(2).failed);
  EXPECT_EQ(set.readEntry(2).record, QByteArray(1190, '\0'));
  EXPECT_EQ(set.findFreeRecord().number, 2);
  EXPECT_FALSE(set.scanForLiveEntry().live);
  EXPECT_TRUE(folderEntries().isEmpty());

  // Record 1 is never read, a damaged length reads empty, a partial last record is left out.
  writeFile("ADDBK2.Fil", indexRecord("Record one  ") + indexRecord("Acme") + hex("ff7f") + QByteArray(58, 'x') +
                              indexRecord("") + indexRecord("Zed").left(30));
  IndexRead index = set.readIndex();
  ASSERT_EQ(index.texts.size(), 3);
  EXPECT_EQ(index.texts[0].text, "Acme");
  EXPECT_EQ(index.texts[0].indexRecord, 2);
  EXPECT_EQ(index.texts[1].text, "");
  EXPECT_EQ(index.texts[2].indexRecord, 4);
  // With true, the partial last record is reported as an empty text under its own number 5. Its 30
  // bytes are not decoded in either mode.
  index = set.readIndex(true);
  ASSERT_EQ(index.texts.size(), 4);
  EXPECT_EQ(index.texts[3].text, "");
  EXPECT_EQ(index.texts[3].indexRecord, 5);

  // A data record cut short by the end of the file reads its bytes and zeros after.
  writeFile("ADDBK1.Fil", QByteArray(1190, '\0') + "Acme");
  EXPECT_EQ(set.readRecord(2), padded("Acme", 1190, '\0'));
  EXPECT_EQ(set.readRecord(3), QByteArray(1190, '\0'));
  // The partial record 2 holds a name, so it counts as taken and 3 is the first free number.
  EXPECT_EQ(set.findFreeRecord().number, 3);
  EXPECT_EQ(folderEntries(), (QStringList{"ADDBK1.Fil", "ADDBK2.Fil"}));
}

// The scan must pass over empty and deleted texts and go on to the end, since a live entry may
// follow them. Record 1 does not count even when it holds a name.
TEST_F(RecordFilesTest, UtilitiesScan) {
  struct Case {
    const char* what;
    QByteArray index;
    bool live;
  } cases[] = {
      {"all deleted", QByteArray(60, '\0') + indexRecord(NameIndexEntry::deletedText()), false},
      {"live after a deleted record 2",
       QByteArray(60, '\0') + indexRecord(NameIndexEntry::deletedText()) + indexRecord("B  3"), true},
      {"empty record 2 before a live one", QByteArray(120, '\0') + indexRecord("C  3"), true},
      {"only record 1", indexRecord("Acme"), false},
  };
  const RecordFileSet set = contacts();
  for (const Case& c : cases) {
    writeFile("ADDBK2.Fil", c.index);
    EXPECT_EQ(set.scanForLiveEntry().live, c.live) << c.what;
  }
}

TEST_F(RecordFilesTest, FailedWritesAreReported) {
  // A folder in place of a file cannot be opened as a file, even by root.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("ADDBK1.Fil"));
  const RecordFileSet set = contacts();
  QByteArray buffer;
  // The data record is the first step of a new save, so its failure stops the save before the
  // index is touched.
  EXPECT_EQ(set.saveNewEntry(boxes(RecordKind::Contact, {"Acme"}), {}, buffer).outcome, EntrySave::Failed);
  EXPECT_FALSE(fileExists("ADDBK2.Fil"));  // nothing written after the failed step
  EXPECT_FALSE(set.writeEntry(2, QByteArray(1190, ' '), {}));
  EXPECT_TRUE(set.writeIndexEntry(2, "Acme"));
  EXPECT_FALSE(set.deleteEntry(2).ok);
  EXPECT_EQ(set.readIndex().texts.first().text, "Acme");  // the index keeps the entry

  ASSERT_TRUE(QDir(folder_.path()).mkdir("Name2.Fil"));
  // A file that exists but cannot be opened sets failed, unlike a missing one, which reads as
  // empty without an error.
  EXPECT_TRUE(employees().readIndex().failed);
  EXPECT_EQ(employees().saveEntryAgain(2, boxes(RecordKind::Employee, {"X"}), {}, buffer).outcome, EntrySave::Failed);
  EXPECT_FALSE(fileExists("Name1.Fil"));  // the index comes first and failed
}

TEST_F(RecordFilesTest, SaveAgainKeepsTheNumberAndWritesTheIndexForm) {
  const RecordFileSet set = contacts();
  saveNew(set, "A");
  const int n = saveNew(set, "Acme Widgets");
  // The stored record is loaded first, so the bytes that belong to no box go back unchanged with
  // the new texts.
  QByteArray buffer = set.readRecord(n);
  const EntrySave s = set.saveEntryAgain(n, boxes(RecordKind::Contact, {"Acme"}), "/x.jpg", buffer);
  ASSERT_EQ(s.outcome, EntrySave::Saved);
  EXPECT_EQ(s.indexText, "Acme" + QString(43, ' ') + "3");
  // The list starts with record 2, so position 1 is record 3.
  EXPECT_EQ(set.readIndex().texts[1].text, s.indexText);
  EXPECT_EQ(set.readPicturePath(n), "/x.jpg");
  EXPECT_EQ(set.readRecord(n).left(40), padded("Acme", 40));
}

// The sort must be stable: the three spellings of "alpha" keep the order they came in.
TEST_F(RecordFilesTest, ListOrderIgnoresCaseAndKeepsEqualItemsInOrder) {
  QStringList items{"beta", "Alpha", "alpha", "ALPHA", "_under", "Zed", "[x", "123"};
  NameIndexEntry::sortItems(items);
  // By character code with letters folded to lower case: "[" and "_" come before letters.
  EXPECT_EQ(items, (QStringList{"123", "[x", "_under", "Alpha", "alpha", "ALPHA", "beta", "Zed"}));
  // A new item goes behind all equal ones, here after the three at positions 3 to 5.
  EXPECT_EQ(NameIndexEntry::insertPosition(items, "alpha"), 6);
  EXPECT_EQ(NameIndexEntry::insertPosition(items, "0"), 0);
  EXPECT_EQ(NameIndexEntry::insertPosition(items, "zz"), 8);
}

}  // namespace
TEST_F(RecordFilesTest, DataFileReadWhole) {
  const RecordFileSet set = contacts();
  EXPECT_TRUE(set.readAllRecords().isEmpty());  // missing file
  EXPECT_FALSE(QFileInfo::exists(set.dataPath()));
  QByteArray bytes(3 * 1190 + 17, 'x');  // three records and a part of a fourth
  writeFile(QStringLiteral("Addbk1.Fil"), bytes);
  const QByteArray buffer = set.readAllRecords();
  EXPECT_EQ(buffer.size(), bytes.size());
  EXPECT_EQ(set.recordIn(buffer, 3).size(), 1190);
  // The 17 bytes of the fourth record are not used: recordIn gives the empty record, where
  // readRecord would return the partial bytes with zeros behind them.
  EXPECT_EQ(set.recordIn(buffer, 4), QByteArrayView(RecordLayout::of(RecordKind::Contact).emptyRecord()));
}

TEST_F(RecordFilesTest, DataFileWalkedFrontToBackRecordByRecord) {
  const RecordFileSet set = contacts();
  QList<qint64> seen;
  auto collect = [&seen](qint64 n, QByteArrayView) { seen.append(n); };
  set.forEachStoredRecord(collect);  // missing file
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(set.dataPath()));
  // More records than one read takes, each filled with a byte of its own, and a part of
  // one more at the end.
  QByteArray bytes;
  // Neighbouring records get different letters, so a walk that is off by one record shows up in
  // the comparison.
  for (int n = 1; n <= 500; ++n) bytes += QByteArray(1190, char('a' + n % 26));
  bytes += QByteArray(17, 'z');
  writeFile(QStringLiteral("Addbk1.Fil"), bytes);
  bool same = true;
  set.forEachStoredRecord([&](qint64 n, QByteArrayView record) {
    seen.append(n);
    same = same && record == QByteArrayView(bytes).sliced((n - 1) * 1190, 1190);
  });
  ASSERT_EQ(seen.size(), 500);
  EXPECT_EQ(seen.first(), 1);
  EXPECT_EQ(seen.last(), 500);
  // Strictly rising numbers, 500 of them from 1 to 500, leave no room for a gap or a repeat.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()) && std::adjacent_find(seen.begin(), seen.end()) == seen.end());
  EXPECT_TRUE(same);
}

// A save that writes several files writes them all or leaves them all as they were, so the
// record number of a failed new entry stays free.
TEST_F(RecordFilesTest, AFailedWriteOfALaterFileLeavesEveryFileAsItWas) {
  struct Case {
    RecordKind kind;
    // Used as a position in the list of paths below, where 0 is the data file.
    int blocked;  // 1 the index, 2 the picture file: a folder takes its place
  };
  int k = 0;
  for (const Case c : {Case{RecordKind::Contact, 1}, Case{RecordKind::Contact, 2}, Case{RecordKind::Employee, 1},
                       Case{RecordKind::Employee, 2}}) {
    SCOPED_TRACE(k);
    const QString dir = path(QStringLiteral("case%1").arg(k++));
    ASSERT_TRUE(QDir().mkpath(dir));
    const RecordFileSet set(c.kind, dir);
    saveNew(set, "First", "/a.jpg");
    saveNew(set, "Second", "/b.jpg");
    const QStringList files{set.dataPath(), set.indexPath(), set.picturePath()};
    auto bytes = [&] {
      QList<QByteArray> out;
      // The placeholder keeps a file that cannot be read apart from one that is empty.
      for (const QString& f : files) out.append(readWholeFile(f).value_or("(none)"));
      return out;
    };
    const QList<QByteArray> before = bytes();
    const QString blocked = files[c.blocked];
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir().mkdir(blocked));
    QByteArray buffer;
    EXPECT_EQ(set.saveNewEntry(boxes(c.kind, {"Third"}), "/c.jpg", buffer).outcome, EntrySave::Failed);
    // Reloaded because the failed save has used the buffer, and saving again should start from the
    // bytes of record 2.
    buffer = set.readRecord(2);
    EXPECT_EQ(set.saveEntryAgain(2, boxes(c.kind, {"Changed"}), "/d.jpg", buffer).outcome, EntrySave::Failed);
    EXPECT_FALSE(set.markDeleted(3));
    const QList<QByteArray> after = bytes();
    for (int f = 0; f < 3; ++f)
      if (f != c.blocked) {
        // The blocked path is left out, as it now names a folder and has no bytes to compare.
        EXPECT_EQ(after[f], before[f]) << qPrintable(files[f]);
      }
    // With the file back, the next new entry takes the number the failed one had.
    ASSERT_TRUE(QDir().rmdir(blocked));
    // The old bytes are put back so that the set is complete again. Numbers 2 and 3 are taken, so
    // a fourth record left behind by the failed save would push the next number to 5.
    ASSERT_TRUE(saveWholeFile(blocked, before[c.blocked]));
    EXPECT_EQ(saveNew(set, "Third"), 4);
  }
}

}  // namespace qm
