/*
 * Tests record files, whole-file and bounded reads, the quoted item format and the program folder
 * against real files in the fixture's folder. Many tests compare raw bytes on disc with what the
 * interface returns, so a writer and a reader that share a mistake cannot hide it. Write failures
 * are made to happen with a file size limit or a tiny mounted file system, and the file must then
 * be as it was before. The limit and the changed environment are held by objects whose scope ends
 * the effect, so where those objects are declared matters.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "support/filesizelimit.h"
#include "support/fixture.h"

namespace qm {
namespace {

using test::hex;
class FilesTest : public test::QmTest {};

// Record n starts at (n - 1) * 10. Writing "abc" as record 3 of a missing file therefore makes 20
// zero bytes, the text, and 7 zeros that fill the record: 30 bytes.
TEST_F(FilesTest, RecordsAreNumberedFromOneAndGrowTheFile) {
  RecordFile f(path("data.Fil"), 10);
  EXPECT_EQ(f.read(3), QByteArray(10, '\0'));
  EXPECT_FALSE(fileExists("data.Fil"));  // a read alone creates nothing
  ASSERT_TRUE(f.write(3, "abc"));
  EXPECT_EQ(readFile("data.Fil"), QByteArray(20, '\0') + QByteArray("abc") + QByteArray(7, '\0'));
  // A short write replaces only as many bytes as it brings: "Z" over "abc" leaves "Zbc".
  ASSERT_TRUE(f.write(3, "Z"));
  EXPECT_EQ(f.read(3), QByteArray("Zbc") + QByteArray(7, '\0'));
  EXPECT_EQ(f.recordCount(), 3);
  // Record 0 and bytes longer than a record are refused. A read of a bad number gives a blank
  // record instead, and readStored() gives nothing for a record past the end.
  EXPECT_FALSE(f.write(0, "x"));
  EXPECT_FALSE(f.write(1, QByteArray(11, 'x')));
  EXPECT_EQ(f.read(-4), QByteArray(10, '\0'));
  EXPECT_EQ(f.readStored(4), QByteArray());
  EXPECT_EQ(QFileInfo(path("data.Fil")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST_F(FilesTest, ARecordCutShortByTheEndOfTheFile) {
  writeFile("short.Fil", "0123456789ab");
  RecordFile f(path("short.Fil"), 10);
  // The file has 12 bytes, so record 2 has two. readStored() returns just those, read() fills up
  // to the record length with zeros, and the part record still counts in recordCount().
  EXPECT_EQ(f.readStored(2), QByteArray("ab"));
  EXPECT_EQ(f.read(2), QByteArray("ab") + QByteArray(8, '\0'));
  EXPECT_EQ(f.recordCount(), 2);
}

// A record write that the file size limit stops part-way, as a full disc stops it: the write
// fails and the file is as it was; with room again the same write goes through.
TEST_F(FilesTest, ARecordWriteStoppedPartWayLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    // Also what the file must be after the failed write, so an empty optional demands that no file
    // is left.
    std::optional<QByteArray> stored;  // nothing: no file
    bool bracket;                      // the write inside an open() bracket
    qint64 n;
    QByteArray bytes;
    // Chosen to fall inside the bytes being written: record 2 covers bytes 10 to 19, so 15 lets
    // five through; record 4 covers 30 to 39, so 35 does the same.
    rlim_t limit;
    QByteArray written;  // the file once the write goes through
  };
  const QByteArray a(10, 'a');
  const Case cases[] = {
      {"a new record past the end", a, false, 2, "bbbbbbbbbb", 15, a + "bbbbbbbbbb"},
      {"a record beyond a gap", a, false, 4, "d", 35, a + QByteArray(20, '\0') + "d" + QByteArray(9, '\0')},
      {"a record cut short by the end keeps its bytes", a + "bbbbbbb", false, 2, "XY", 18,
       a + "XYbbbbb" + QByteArray(3, '\0')},
      {"a new file is not left behind", std::nullopt, false, 1, "z", 5, "z" + QByteArray(9, '\0')},
      {"in an open bracket, which stays usable", a, true, 2, "bbbbbbbbbb", 15, a + "bbbbbbbbbb"},
  };
  const QString p = path("limited.Fil");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(p);
    if (c.stored) writeFile("limited.Fil", *c.stored);
    RecordFile f(p, 10);
    if (c.bracket) {
      ASSERT_TRUE(f.open(false));
    }
    {
      // The limit ends with this block, so the repeated write below has room again.
      const test::FileSizeLimit limit(c.limit);
      EXPECT_FALSE(f.write(c.n, c.bytes));
    }
    EXPECT_EQ(readWholeFile(p), c.stored);
    // A failed write neither closes a bracket that was open nor leaves one open that was not.
    EXPECT_EQ(f.isOpen(), c.bracket);
    EXPECT_TRUE(f.write(c.n, c.bytes));
    // Called with and without a bracket; the file is compared only once nothing holds it open.
    f.close();
    EXPECT_EQ(readWholeFile(p), c.written);
  }
}

// A file system of a few pages, mounted for one test where the process may mount one (as the
// superuser) and unmounted after it.
class SmallFileSystem {
 public:
  SmallFileSystem(const QString& dir, int kib) : dir_(QFile::encodeName(dir)) {
    const QByteArray options = "size=" + QByteArray::number(kib) + "k,mode=0700";
    // The mount is tried only if the folder could be made. A failure is not an error here:
    // mounted() reports it and the test is skipped.
    mounted_ = QDir().mkpath(dir) &&
               ::mount("tmpfs", dir_.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, options.constData()) == 0;
  }
  ~SmallFileSystem() {
    // A plain umount fails while something still uses the file system. Detaching takes it out of
    // the tree at once, so that the temporary folder below it can be removed.
    if (mounted_ && ::umount(dir_.constData()) != 0) ::umount2(dir_.constData(), MNT_DETACH);
  }
  // A copy would unmount the same folder a second time.
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }
  // Takes every free page with one file, written a page at a time until the disc refuses.
  bool fill() const {
    // The file stays on the disc after the call, as its pages are what keeps the disc full.
    const int fd = ::open((dir_ + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return false;
    const QByteArray page(4096, 'f');
    qint64 pages = 0;
    while (::write(fd, page.constData(), size_t(page.size())) == page.size()) ++pages;
    ::close(fd);
    // False when not one page could be written, so a disc that was never filled by this call is
    // not taken for a success.
    return pages > 0;
  }

 private:
  QByteArray dir_;
  bool mounted_ = false;
};

TEST_F(FilesTest, OnAFullDiscAFailedRecordWriteLeavesTheFileAsItWas) {
  const QString dir = path("disc");
  // Declared before the RecordFile, so it is destroyed after it and the unmount does not meet a
  // file still open.
  const SmallFileSystem disc(dir, 64);
  if (!disc.mounted()) GTEST_SKIP() << "no file system can be mounted here";
  // Records of 900 bytes, as the planner's: record 1 and record 40 are on the disc, the records
  // between them never written (pages the disc does not hold).
  const QString p = dir + "/ 2026.Cal";
  RecordFile f(p, 900);
  ASSERT_TRUE(f.write(1, QByteArray(900, 'a')));
  // Record 40 starts at 39 * 900 = 35100. The bytes between 900 and there are a hole, of which
  // only the parts sharing a page with record 1 or record 40 have storage.
  ASSERT_TRUE(f.write(40, QByteArray(900, 'z')));
  ASSERT_TRUE(disc.fill());
  const QByteArray before = readWholeFile(p).value_or("(none)");
  ASSERT_EQ(before.size(), 36000);
  struct Case {
    const char* what;
    qint64 n;
    bool bracket;
  };
  // With pages of 4096 bytes, record 41 starts at 36000 and the last held page ends at 36864: 864
  // bytes fit and 36 need a new page. Record 5 covers 3600 to 4499: 496 bytes fit in the first
  // page and the other 404 fall in the hole. Both writes so begin well and then fail.
  const Case cases[] = {
      {"past the end, its first bytes in the last page the file holds", 41, false},
      {"between, its first bytes in the first page", 5, false},
      {"past the end, in an open bracket", 41, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.bracket) {
      ASSERT_TRUE(f.open(false));
    }
    EXPECT_FALSE(f.write(c.n, QByteArray(900, 'N')));
    f.close();
    EXPECT_EQ(readWholeFile(p), before);
  }
  // A record in pages the file holds is still written on the full disc.
  ASSERT_TRUE(f.write(1, QByteArray(900, 'b')));
  // Record 1 lies wholly in the first page, which has storage already, so no free page is needed.
  EXPECT_EQ(readWholeFile(p), QByteArray(900, 'b') + before.mid(900));
}

// Record writes that belong together: a write stopped part-way is put back at once, and undo()
// puts back the others, the bytes they changed, the length they grew and the file they made.
TEST_F(FilesTest, AWriteSetUndonePutsBackBytesLengthsAndFiles) {
  // 13 bytes: record 1 whole and three bytes of record 2.
  const QByteArray stored = "aaaaaaaaaabbb";
  writeFile("one.Fil", stored);
  RecordWriteSet writes;
  EXPECT_TRUE(writes.write(path("one.Fil"), 10, 1, "A"));
  EXPECT_TRUE(writes.write(path("one.Fil"), 10, 2, "B"));  // the record cut short by the end
  EXPECT_TRUE(writes.write(path("one.Fil"), 10, 4, "D"));  // past the end
  EXPECT_TRUE(writes.write(path("two.Fil"), 10, 2, "x"));  // a new file
  {
    // two.Fil has 20 bytes and record 4 would cover 30 to 39, so the write stops half-way. The
    // file must be back at 20 bytes before undo() is called.
    const test::FileSizeLimit limit(35);
    EXPECT_FALSE(writes.write(path("two.Fil"), 10, 4, "y"));
  }
  EXPECT_EQ(readFile("two.Fil"), QByteArray(10, '\0') + "x" + QByteArray(9, '\0'));
  // The failed write to the other file undoes nothing here: record 4 still ends at byte 40.
  EXPECT_EQ(readFile("one.Fil").size(), 40);
  // Must restore the changed bytes of records 1 and 2, cut one.Fil from 40 bytes back to 13, and
  // remove two.Fil, which did not exist before the set.
  writes.undo();
  EXPECT_EQ(readFile("one.Fil"), stored);
  EXPECT_FALSE(fileExists("two.Fil"));
}

TEST_F(FilesTest, TheStoredRecordScanOffersEachRecordOnceAcrossBlocks) {
  // Four records of 4 bytes, the last cut short: "aaaa" "bbbb" "cccc" "dd".
  writeFile("scan.Fil", "aaaabbbbccccdd");
  struct Case {
    const char* name;
    // first and last are record numbers, both included; block is how many records are taken at a
    // time. The result must not depend on where a block ends.
    qint64 first, last, block;
    char wanted;  // the record whose first byte this is; '\0': the first one past the end
    // 0 means that no record was taken; an empty optional is kept for a file that cannot be read.
    std::optional<qint64> found;
    QList<QByteArray> offered;
  };
  const Case cases[] = {
      {"inside a block", 1, 4, 3, 'b', 2, {"aaaa", "bbbb"}},
      {"in a later block", 1, 9, 2, 'c', 3, {"aaaa", "bbbb", "cccc"}},
      {"cut short by the end", 2, 9, 2, 'd', 4, {"bbbb", "cccc", "dd"}},
      {"past the end, empty", 1, 9, 3, '\0', 5, {"aaaa", "bbbb", "cccc", "dd", ""}},
      {"none taken", 1, 2, 5, 'z', 0, {"aaaa", "bbbb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QList<QByteArray> offered;
    // The callback returns true to take a record and end the scan. Keeping every record it is
    // offered shows that none is repeated, skipped or offered after the match.
    const auto found = findStoredRecord(path("scan.Fil"), 4, c.first, c.last, c.block, [&](QByteArrayView r) {
      offered.append(r.toByteArray());
      // The empty check comes first because front() must not be called on an empty view, which is
      // what a record past the end gives.
      return c.wanted == '\0' ? r.isEmpty() : !r.isEmpty() && r.front() == c.wanted;
    });
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(offered, c.offered);
  }
  // A missing file offers only empty records and is not created; a folder in its place fails.
  EXPECT_EQ(findStoredRecord(path("none.Fil"), 4, 1, 3, 2, [](QByteArrayView r) { return r.isEmpty(); }), 1);
  EXPECT_FALSE(fileExists("none.Fil"));
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("dir.Fil")));
  // This callback would take any record, so the empty result can only come from the failure to
  // read.
  EXPECT_EQ(findStoredRecord(path("dir.Fil"), 4, 1, 3, 2, [](QByteArrayView) { return true; }), std::nullopt);
}

TEST_F(FilesTest, WholeFileWritesReplaceAtOnceAndReportFailure) {
  const QString p = path("list.Fil");
  ASSERT_TRUE(saveWholeFile(p, "old"));
  ASSERT_TRUE(saveWholeFile(p, "new"));
  EXPECT_EQ(readFile("list.Fil"), QByteArray("new"));
  // The parent folder is missing, so the save must fail and give a text for the error.
  const WriteResult r = saveWholeFile(path("missing-folder/x.Fil"), "x");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.isEmpty());
  // Only the saved file is listed: neither the two good saves nor the failed one left a temporary
  // file beside it.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"list.Fil"});
}

TEST_F(FilesTest, LinesAreCrLfInCodePage1252) {
  // In code page 1252 the e-acute is the byte E9 and the euro sign 80. The empty string becomes a
  // bare line end, and the last line is ended too without reading back as a fourth line.
  ASSERT_TRUE(saveLines(path("l.txt"), {QStringLiteral("caf\u00e9"), QString(), QStringLiteral("\u20ac")}));
  EXPECT_EQ(readFile("l.txt"), QByteArray("caf\xe9\r\n\r\n\x80\r\n"));
  EXPECT_EQ(readLines(path("l.txt")), (QStringList{QStringLiteral("caf\u00e9"), QString(), QStringLiteral("\u20ac")}));
}

TEST_F(FilesTest, ABoundedReadKeepsWhatTheBoundAllows) {
  const QByteArray longItem = "\"" + QByteArray(5000, 'x') + "\"";
  struct Case {
    const char* what;
    QByteArray stored;
    // The first number bounds the bytes read, the second the head kept of a long line. Such a line
    // also keeps its last 16 bytes once trailing blanks are dropped: with a head of 8, thirty x
    // and two blanks become 24 x.
    ReadBound bound;
    QByteArray kept;
  } cases[] = {
      {"a file within the bound stays whole", "\"a\"\r\n\"b\"\r\n", {100, 10}, "\"a\"\r\n\"b\"\r\n"},
      {"bytes past the bound are ignored", "0123456789", {4}, "0123"},
      {"a long line keeps its head and its closing quote",
       longItem + "\r\n\"next\"\r\n",
       {1000, 8},
       "\"xxxxxxx" + QByteArray(15, 'x') + "\"\r\n\"next\"\r\n"},
      {"blanks after the closing quote do not push it out",
       "\"" + QByteArray(50, 'y') + "\"" + QByteArray(40, ' ') + "\r\n1\r\n",
       {1000, 4},
       "\"yyy" + QByteArray(15, 'y') + "\"\r\n1\r\n"},
      {"lines past the bound are ignored", "\"a\"\r\n\"b\"\r\n", {5, 10}, "\"a\"\r\n"},
      {"lines within the bound around a long one stay as they are, lone breaks too",
       "\"a\"\r\"b\"\n" + QByteArray(30, 'x') + "  \r\n\n\"c\"\r\n",
       {1000, 8},
       "\"a\"\r\"b\"\n" + QByteArray(24, 'x') + "\r\n\n\"c\"\r\n"},
  };
  for (const Case& c : cases) {
    // The same cases go through the file reader and through boundBytes() on bytes in memory, as
    // both must cut alike.
    writeFile("bounded.Fil", c.stored);
    EXPECT_EQ(readBoundedFile(path("bounded.Fil"), c.bound), c.kept) << c.what;
    EXPECT_EQ(boundBytes(c.stored, c.bound), c.kept) << c.what;
  }
  // A missing file gives an empty optional, not empty bytes.
  EXPECT_FALSE(readBoundedFile(path("missing.Fil"), {100}).has_value());
}

TEST_F(FilesTest, ABoundedReadOfAHugeSparseFileIsQuickAndSmall) {
  QFile f(path("sparse.Fil"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\"first\"\r\n");
  ASSERT_TRUE(f.resize(qint64(2) << 30));  // 2 GiB of zeros the disc does not hold
  f.close();
  QElapsedTimer t;
  t.start();
  // The bound is 1 MiB of bytes and a head of 1024. The zeros hold no line break, so they count as
  // a single long line and are cut to head and tail.
  const std::optional<QByteArray> kept = readBoundedFile(path("sparse.Fil"), {qint64(1) << 20, 1024});
  // Generous for reading 1 MiB; it is there to catch a read that goes through the whole file.
  EXPECT_LT(t.elapsed(), 2000);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(kept->startsWith("\"first\"\r\n"));
  // Nine bytes are the first line with its break; the rest is the cut line of zeros.
  EXPECT_LE(kept->size(), 1024 + 9 + ReadBound::TailBytes);
  EXPECT_EQ(QFileInfo(path("sparse.Fil")).size(), qint64(2) << 30);
}

TEST_F(FilesTest, QuotedItemsRoundTrip) {
  // Quotes inside a text are written as they are, not doubled, so the reader has to tell the
  // closing quote by its place at the end of a line. A text may also hold a line break, which must
  // not end the item.
  ItemWriter w;
  w.text(QStringLiteral("Call \"Bob\", then lunch"))
      .number(12)
      .number(-3.25)
      .boolean(true)
      .boolean(false)
      .date(QDate(2014, 1, 31))
      .text(QString())
      .text(QStringLiteral("two\r\nlines"))
      .integer(7);
  EXPECT_TRUE(w.bytes().startsWith(
      "\"Call \"Bob\", then lunch\"\r\n12\r\n-3.25\r\n#TRUE#\r\n#FALSE#\r\n#2014-01-31#\r\n\"\"\r\n"));
  ItemReader r(w.bytes());
  EXPECT_EQ(r.nextText(), QStringLiteral("Call \"Bob\", then lunch"));
  EXPECT_DOUBLE_EQ(r.nextNumber(), 12);
  EXPECT_DOUBLE_EQ(r.nextNumber(), -3.25);
  Item b = r.next();
  EXPECT_EQ(b.kind, Item::Kind::Boolean);
  EXPECT_TRUE(b.boolean);
  EXPECT_FALSE(r.next().boolean);
  Item d = r.next();
  EXPECT_EQ(d.kind, Item::Kind::Date);
  EXPECT_EQ(d.date, QDate(2014, 1, 31));
  EXPECT_EQ(r.nextText(), QString());
  EXPECT_EQ(r.nextText(), QStringLiteral("two\r\nlines"));
  EXPECT_DOUBLE_EQ(r.nextNumber(), 7);
  EXPECT_TRUE(r.atEnd());
  EXPECT_TRUE(r.next().isEnd());
  // Reading past the end is harmless and can be repeated: each call gives the end item again.
  EXPECT_TRUE(r.next().isEnd());
}

TEST_F(FilesTest, ItemReaderTakesOneItemALineAndOddInput) {
  // Blanks around an item are ignored, a comma inside quotes does not split it, a lone line feed
  // ends a line as CR LF does, and a text without its closing quote runs to the end of the data.
  ItemReader r(QByteArray("\"a,b\"  \r\n 3 \n#NULL#\r\n\"unterminated"));
  EXPECT_EQ(r.nextText(), QStringLiteral("a,b"));
  EXPECT_DOUBLE_EQ(r.nextNumber(), 3);
  EXPECT_EQ(r.next().kind, Item::Kind::Null);
  EXPECT_EQ(r.nextText(), QStringLiteral("unterminated"));
  EXPECT_TRUE(r.atEnd());
  // Blank lines hold no item, so the reader is at its end from the start and nextText() gives an
  // empty text.
  ItemReader e(QByteArray("\r\n\r\n"));
  EXPECT_TRUE(e.atEnd());
  EXPECT_EQ(e.nextText(), QString());
}

TEST_F(FilesTest, BareNamesAreFoundWithoutRegardToCase) {
  writeFile("TODOActv.FIL", "x");
  // The name on disc wins over the spelling asked for; a name that matches no file comes back as
  // it was given, ready for creating one.
  EXPECT_EQ(ProgramFolder::filePath(QStringLiteral("ToDoActv.fil")), path("TODOActv.FIL"));
  EXPECT_TRUE(ProgramFolder::exists(QStringLiteral("todoactv.fil")));
  EXPECT_EQ(ProgramFolder::filePath(QStringLiteral("New.Fil")), path("New.Fil"));
  EXPECT_FALSE(ProgramFolder::exists(QStringLiteral("New.Fil")));
  // The leading blank is part of the name and must not be trimmed in the search.
  writeFile(" 2014.Cal", "y");
  EXPECT_TRUE(ProgramFolder::exists(QStringLiteral(" 2014.cal")));
}

TEST_F(FilesTest, OnlyBareNamesAreAccepted) {
  // Two dots inside a name are harmless. Refused are an empty name, either kind of slash, a
  // leading dot, and control characters such as a tab.
  for (const char* ok : {"Timeline.xls", "a..b", "My File.Fl2", " 2014.Cal"})
    EXPECT_TRUE(ProgramFolder::isBareName(QString::fromUtf8(ok))) << ok;
  for (const char* bad : {"", "../x.xls", "a/b", "a\\b", "..", ".hidden", "tab\there"})
    EXPECT_FALSE(ProgramFolder::isBareName(QString::fromUtf8(bad))) << bad;
  // A refused name gives an empty path, so callers must check for that before they open it.
  EXPECT_EQ(ProgramFolder::filePath(QStringLiteral("../escape")), QString());
}

TEST_F(FilesTest, ShippedFilesAreCopiedInWhenMissingAndNeverOverwritten) {
  QTemporaryDir shipped;
  QDir(shipped.path()).mkpath(QStringLiteral("help"));
  // ASSERT_TRUE returns from the function it stands in, which must return void; here it leaves
  // only the lambda, not the test.
  auto put = [](const QString& p, const QByteArray& b) {
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  };
  put(shipped.path() + "/Template1.fl1", "shipped");
  put(shipped.path() + "/Other.Fl1", "shipped");
  put(shipped.path() + "/help/1000.html", "<p>help</p>");
  // Differs from the shipped Template1.fl1 in case only and must count as the same file, so the
  // shipped one is not copied.
  writeFile("TEMPLATE1.FL1", "user's own");

  const QString target = path("prog");
  QDir().mkpath(target);
  QFile::copy(path("TEMPLATE1.FL1"), target + "/TEMPLATE1.FL1");
  // Other.Fl1 and help/1000.html are copied, the latter with its subfolder. The second call finds
  // everything in place and copies nothing.
  EXPECT_EQ(ProgramFolder::copyMissing(shipped.path(), target), 2);
  EXPECT_EQ(ProgramFolder::copyMissing(shipped.path(), target), 0);
  QFile kept(target + "/TEMPLATE1.FL1");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("user's own"));
  EXPECT_TRUE(QFile::exists(target + "/help/1000.html"));
  EXPECT_FALSE(QFile::exists(target + "/Template1.fl1") && !QFile::exists(target + "/TEMPLATE1.FL1"));
  EXPECT_EQ(QFileInfo(target + "/Other.Fl1").permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(FilesTest, TheProgramFolderIsCreatedPrivate) {
  // The path is set before initialise(), which makes the folder there with no access for other
  // users.
  ProgramFolder::setPath(path("Quillmere"));
  ASSERT_TRUE(ProgramFolder::initialise());
  const QFileInfo info(path("Quillmere"));
  EXPECT_TRUE(info.isDir());
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
}

// HOME (and XDG_DATA_HOME) set for one test, restored after it.
class HomeForTest {
 public:
  // The old values are saved in the initialiser list, before the body changes them. qgetenv()
  // gives empty bytes for an unset variable as well as an empty one, so a flag keeps the two
  // apart.
  explicit HomeForTest(const QByteArray& home)
      : home_(qgetenv("HOME")),
        hadHome_(qEnvironmentVariableIsSet("HOME")),
        xdg_(qgetenv("XDG_DATA_HOME")),
        hadXdg_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("HOME", home);
    // Unset so that the default path is worked out from HOME, not from a data folder of the
    // account running the tests.
    qunsetenv("XDG_DATA_HOME");
  }
  ~HomeForTest() {
    if (hadHome_) qputenv("HOME", home_);
    else qunsetenv("HOME");
    // Needs no else: a variable that was unset before is still unset since the constructor.
    if (hadXdg_) qputenv("XDG_DATA_HOME", xdg_);
  }

 private:
  QByteArray home_;
  bool hadHome_;
  QByteArray xdg_;
  bool hadXdg_;
};

TEST_F(FilesTest, AHomeWhoseNameIsNoUtf8GivesTheFolderThatIsThere) {
  // "h\xe9me": a Latin-1 e-acute, which is no UTF-8.
  const QByteArray home = QFile::encodeName(folder_.path()) + QByteArrayLiteral("/h\xe9me");
  const QByteArray program = home + QByteArrayLiteral("/.local/share/Quillmere");
  // Made with system calls on raw bytes: the byte E9 does not survive a trip through QString, so
  // Qt would make a folder of another name.
  ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
  ASSERT_EQ(::mkdir((home + "/.local").constData(), 0700), 0);
  ASSERT_EQ(::mkdir((home + "/.local/share").constData(), 0700), 0);
  ASSERT_EQ(::mkdir(program.constData(), 0700), 0);
  const int fd = ::open((program + "/ToDoActv.fil").constData(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "user's own", 10), 10);
  ::close(fd);

  HomeForTest env(home);
  // The returned path must be one that Qt can use, yet lead to the folder with the raw name;
  // opening the file put there proves both.
  const QString dir = ProgramFolder::defaultPath();
  QFile kept(QDir(dir).filePath(QStringLiteral("ToDoActv.fil")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << qPrintable(dir);
  EXPECT_EQ(kept.readAll(), QByteArray("user's own"));
  // A file written there lands in the folder named by the bytes, and no second folder is made.
  QFile added(QDir(dir).filePath(QStringLiteral("Added.fil")));
  ASSERT_TRUE(added.open(QIODevice::WriteOnly));
  added.close();
  EXPECT_EQ(::access((program + "/Added.fil").constData(), F_OK), 0);
  const std::filesystem::path top(QFile::encodeName(folder_.path()).toStdString());
  // A default-made directory_iterator is the end. More than one entry would mean that a second
  // home was created under a changed name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(top), std::filesystem::directory_iterator()), 1);
  // Qt cannot name the folder to remove it.
  std::filesystem::remove_all(std::filesystem::path(home.toStdString()));
}

TEST_F(FilesTest, AHomeInUtf8GivesItsFolderByName) {
  const QString home = path(QStringLiteral("h\u00e9me"));
  HomeForTest env(QFile::encodeName(home));
  // A name that is valid UTF-8 needs no special treatment, so the path is the plain one under
  // HOME.
  EXPECT_EQ(ProgramFolder::defaultPath(), home + QStringLiteral("/.local/share/Quillmere"));
}

}  // namespace
}  // namespace qm
