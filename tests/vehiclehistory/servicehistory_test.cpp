/*
 * Exercises the storage of a vehicle's maintenance and repair history in per-slot files, from
 * schedule rows to quoted items on disk and back. Most tests seed a file with raw bytes, run a
 * recording, read or deletion, then compare both the returned lists and the exact bytes left
 * behind. An entry is four consecutive items: mileage, date, description and cost. Recording
 * merges new rows into what the file holds at that moment, so the order of writes and calls within
 * a test matters.
 */
#include "vehiclehistory/servicehistory.h"

#include <QDir>
#include <QFile>

#include "support/fixture.h"

namespace qm::vehiclehistory {
namespace {

class ServiceHistoryTest : public test::QmTest {
 protected:
  // Builds the expected file bytes: one quoted Latin-1 item per CRLF-ended line. Quotes inside a
  // text are not escaped, which is also the form the repair test expects on disk.
  static QByteArray items(const QStringList& texts) {
    QByteArray out;
    for (const QString& t : texts) out += '"' + t.toLatin1() + "\"\r\n";
    return out;
  }
  // Slot 3 ties the input to MCar3.Fil and RCar3.Fil, the names used throughout. Rows fill the
  // schedule from index 0, and the rest keep their default values.
  static RecordingInput input(const QList<ScheduleRowValues>& rows, const HistoryList& repairs = {}) {
    RecordingInput in;
    in.slot = 3;
    for (int i = 0; i < rows.size(); ++i) in.schedule[size_t(i)] = rows[i];
    in.repairRows = repairs;
    return in;
  }
  // Reduces entries to mileage and description, enough to tell equal mileages apart. Date and cost
  // are dropped, so a difference there needs a check of its own.
  static QStringList mileages(const HistoryList& list) {
    QStringList out;
    for (const HistoryEntry& e : list) out << e.mileage + "|" + e.description;
    return out;
  }
};

TEST_F(ServiceHistoryTest, EmptyFormsReadAsNoEntries) {
  // Three forms count as empty: no bytes, the single blank item, and three items, which are one
  // short of a full entry.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("\" \"\r\n"), items({"1", "2", "3"})}) {
    writeFile("MCar3.Fil", bytes);
    const HistoryRead r = readHistoryFile(HistoryKind::Maintenance, 3, false);
    EXPECT_EQ(r.status, HistoryRead::Status::Read);
    EXPECT_TRUE(r.entries.isEmpty()) << bytes.toStdString();
  }
  // An absent file is reported apart from an empty one, which reads successfully with no entries.
  EXPECT_EQ(readHistoryFile(HistoryKind::Repair, 3, false).status, HistoryRead::Status::Missing);
  EXPECT_EQ(historyFileName(HistoryKind::Repair, 12), "RCar12.Fil");
}

TEST_F(ServiceHistoryTest, ReaderDatesFollowTheFilesOrder) {
  struct Case {
    const char* stored;
    bool dayFirst;
    const char* shown;
  };
  // With day first, 3/5/2005 swaps to 5/3/2005, but 3/25/2005 stays because 25 cannot be a month.
  // Leading zeros go, a two-digit year is widened, text that is no date passes through, and blanks
  // become empty.
  const Case cases[] = {
      {"3/5/2005", false, "3/5/2005"}, {"3/5/2005", true, "5/3/2005"},     {"3/25/2005", true, "3/25/2005"},
      {"03/05/05", false, "3/5/2005"}, {"not a date", true, "not a date"}, {"  ", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(readerDate(QString::fromLatin1(c.stored), c.dayFirst), c.shown) << c.stored;
}

TEST_F(ServiceHistoryTest, SortKeepsTheOrderOfEqualMileagesAsTheHistoryShowsThem) {
  HistoryList list{{"50000", "", "x", ""}, {"30000", "", "A", ""}, {"30000", "", "B", ""}, {"10000", "", "y", ""}};
  sortHistory(list);
  // The sort is deliberately not stable: A was stored before B at 30000, yet B comes out first.
  EXPECT_EQ(mileages(list), (QStringList{"10000|y", "30000|B", "30000|A", "50000|x"}));
  HistoryList thousands{{"1,500", "", "a", ""}, {"900", "", "b", ""}, {"", "", "none", ""}, {"$2,000.40", "", "c", ""}};
  sortHistory(thousands);
  // Mileages compare as numbers with commas and the dollar sign ignored, so 900 precedes 1,500. An
  // empty mileage sorts lowest.
  EXPECT_EQ(mileages(thousands), (QStringList{"|none", "900|b", "1,500|a", "$2,000.40|c"}));
}

// Pivots whose moved entries hold equal mileages of their own, and equal mileages left
// behind a pivot: each group comes out in the order the passes leave it.
TEST_F(ServiceHistoryTest, SortOfManyEqualMileagesFollowsThePasses) {
  struct Case {
    QStringList stored;  // mileage|description
    // The expected orders match passes that move entries smaller than the pivot to just before the
    // first one moved. In the first case pivot 3|p gives 2c 0z 2b 1b 2a 1a 3p, pivot 2|c then
    // gives 1a 1b 0z 2c 2b 2a 3p, and pivot 1|a brings 0z to the front. A stable sort would fail
    // here.
    QStringList sorted;
  } cases[] = {
      {{"3|p", "1|a", "2|a", "1|b", "2|b", "0|z", "2|c"}, {"0|z", "1|a", "1|b", "2|c", "2|b", "2|a", "3|p"}},
      {{"5|a", "4|a", "3|a", "2|a", "1|a", "3|b", "4|b", "5|b", "2|b"},
       {"1|a", "2|b", "2|a", "3|a", "3|b", "4|b", "4|a", "5|a", "5|b"}},
  };
  for (const Case& c : cases) {
    HistoryList list;
    for (const QString& e : c.stored) list.append({e.section(u'|', 0, 0), "", e.section(u'|', 1, 1), ""});
    sortHistory(list);
    EXPECT_EQ(mileages(list), c.sorted) << c.stored.join(u' ').toStdString();
  }
  // Both histories merged: maintenance first, equal mileages in the order they were met.
  const HistoryList all = mergeHistories({{"0", "", "m0", ""}, {"100", "", "m1", ""}, {"200", "", "m2", ""}},
                                         {{"0", "", "r0", ""}, {"100", "", "r1", ""}});
  EXPECT_EQ(mileages(all), (QStringList{"0|m0", "0|r0", "100|m1", "100|r1", "200|m2"}));
}

TEST_F(ServiceHistoryTest, FirstRecordingWritesTheScheduleInMileageOrder) {
  const RecordingResult r = RecordServiceHistory(input({{"Rotate Tires", "6,000", "2/1/2014", "$20.00"},
                                                        {"Change Oil and Filter", "3,000", "01/10/2014", "$30.00"},
                                                        {"Replace Air Filter", "", "2/1/2014", "$9.00"},
                                                        {"", "7,000", "2/1/2014", ""}}));
  ASSERT_TRUE(r.ok);
  // The row without a mileage and the row without a name are skipped. Known service names turn to
  // past tense, and 01/10/2014 loses its leading zero.
  EXPECT_EQ(readFile("MCar3.Fil"), items({"3,000", "1/10/2014", "Changed Oil and Filter", "$30.00", "6,000", "2/1/2014",
                                          "Rotated Tires", "$20.00"}));
  EXPECT_FALSE(fileExists("RCar3.Fil")) << "no repair rows: the repair file is left alone";
  EXPECT_EQ(r.maintenance.size(), 2);
  EXPECT_EQ(r.all.size(), 2);
}

TEST_F(ServiceHistoryTest, RecordingAddsOnlyNewCombinations) {
  const QList<ScheduleRowValues> rows{{"Change Oil and Filter", "3,000", "1/10/2014", "$30.00"},
                                      {"rotate tires", "6,000", "", ""},
                                      {"rotate tires", "6,000", "", ""},
                                      {"  Wash: inside  ", "100", "1/2/2014", "$5.00"}};
  ASSERT_TRUE(RecordServiceHistory(input(rows)).ok);
  const QByteArray first = readFile("MCar3.Fil");
  // The repeated tire row is written once, even within a single recording. The lower-case name is
  // kept as typed, outer spaces are trimmed, and an empty date or cost does not block an entry.
  EXPECT_EQ(first, items({"100", "1/2/2014", "Wash: inside", "$5.00", "3,000", "1/10/2014", "Changed Oil and Filter",
                          "$30.00", "6,000", "", "rotate tires", ""}));
  // The same schedule again: nothing new, the same bytes written (a colon in a name kept).
  ASSERT_TRUE(RecordServiceHistory(input(rows)).ok);
  EXPECT_EQ(readFile("MCar3.Fil"), first);
  // A changed cost adds a second entry and keeps the first.
  QList<ScheduleRowValues> changed = rows;
  changed[0].cost = "$32.00";
  const RecordingResult r = RecordServiceHistory(input(changed));
  // Cost is part of what makes an entry distinct, so both oil changes remain. Their costs are not
  // visible in this form, so their relative order is not checked.
  EXPECT_EQ(mileages(r.maintenance), (QStringList{"100|Wash: inside", "3,000|Changed Oil and Filter",
                                                  "3,000|Changed Oil and Filter", "6,000|rotate tires"}));
}

TEST_F(ServiceHistoryTest, StoredEntriesComeFromTheFileAtEachSave) {
  // Entries another save wrote meanwhile are kept; dates compare in the reader's form.
  writeFile("MCar3.Fil", items({"3,000", "01/10/2014", "Changed Oil and Filter", "$30.00"}));
  const RecordingResult r = RecordServiceHistory(input({{"Change Oil and Filter", "3,000", "1/10/2014", "$30.00"}}));
  EXPECT_EQ(r.maintenance.size(), 1);
  // The stored 01/10/2014 matches the schedule's 1/10/2014 once normalized, and the rewrite leaves
  // the normalized form in the file.
  EXPECT_EQ(readFile("MCar3.Fil"), items({"3,000", "1/10/2014", "Changed Oil and Filter", "$30.00"}));
}

TEST_F(ServiceHistoryTest, DayFirstFilesAreWrittenMonthFirstWithoutDuplicates) {
  // Stored day first: 10 January 2014. The schedule was converted on loading to 1/10/2014.
  writeFile("MCar3.Fil", items({"3,000", "10/1/2014", "Changed Oil and Filter", "$30.00"}));
  writeFile("RCar3.Fil", items({"500", "5/3/2014", "Wiper", "$9.00"}));
  RecordingInput in = input({{"Change Oil and Filter", "3,000", "1/10/2014", "$30.00"}});
  // Applies to the stored files, not to the schedule rows. Swapping the schedule date as well
  // would give 10/1/2014 and a second oil change.
  in.dayFirst = true;
  const RecordingResult r = RecordServiceHistory(in);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(readFile("MCar3.Fil"), items({"3,000", "1/10/2014", "Changed Oil and Filter", "$30.00"}));
  // The repair file is converted although no repair rows were given, so both files end up in the
  // same date order.
  EXPECT_EQ(readFile("RCar3.Fil"), items({"500", "3/5/2014", "Wiper", "$9.00"}));
  ASSERT_EQ(r.repairs.size(), 1);
  EXPECT_EQ(r.repairs[0].date, "3/5/2014") << "read back month first";
}

TEST_F(ServiceHistoryTest, AnUnreadableHistoryIsNotRewritten) {
  // A directory under the file's name makes the read fail without the file being missing. Treating
  // that as an empty history would risk overwriting stored entries.
  QDir(folder_.path()).mkdir("MCar3.Fil");
  const RecordingResult r = RecordServiceHistory(input({{"Rotate Tires", "6,000", "2/1/2014", "$20.00"}}));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.failedFile, "MCar3.Fil");
  EXPECT_TRUE(QFileInfo(path("MCar3.Fil")).isDir());
}

TEST_F(ServiceHistoryTest, RepairRowsAreSortedAndWrittenOnceEach) {
  const HistoryList rows{{"", "", "", "$4.00"},                     // only a cost: no entry
                         {"", "3/1/2014", "Floor mats", "$40.00"},  // only a description: first
                         {"1,200", "2/1/2014", "Battery \"XL\"", "$99.00"},
                         {"1,200", "2/1/2014", "Battery \"XL\"", "$99.00"},
                         {" 800 ", "1/1/2014", "Wipers: front", "$9.00"}};
  ASSERT_TRUE(RecordServiceHistory(input({}, rows)).ok);
  EXPECT_EQ(readFile("RCar3.Fil"), items({"", "3/1/2014", "Floor mats", "$40.00", "800", "1/1/2014", "Wipers: front",
                                          "$9.00", "1,200", "2/1/2014", "Battery \"XL\"", "$99.00"}));
  const HistoryRead back = readHistoryFile(HistoryKind::Repair, 3, false);
  ASSERT_EQ(back.entries.size(), 3);
  // The inner quotes survive the round trip, so a reader must not end an item at the first quote
  // it meets.
  EXPECT_EQ(back.entries[2].description, "Battery \"XL\"");
  // A grid whose rows were all cleared leaves the file as it was.
  const QByteArray before = readFile("RCar3.Fil");
  ASSERT_TRUE(RecordServiceHistory(input({}, {{"", "", "", ""}})).ok);
  EXPECT_EQ(readFile("RCar3.Fil"), before);
}

TEST_F(ServiceHistoryTest, AFullHistoryRecordsNothingBeyondItsCapacity) {
  HistoryList full;
  // Mileages 0 up to capacity minus one keep the entries distinct, so none can be dropped as a
  // duplicate and the history is exactly full.
  for (int i = 0; i < kHistoryCapacity; ++i) full.append({QString::number(i), "1/1/2014", "Wash", ""});
  writeFile("MCar3.Fil", historyBytes(full));
  const RecordingResult r = RecordServiceHistory(input({{"Rotate Tires", "9,999,999", "2/1/2014", "$20.00"}}));
  ASSERT_TRUE(r.ok);
  // A full history is reported by its own flag while the recording itself still succeeds.
  EXPECT_TRUE(r.maintenanceFull);
  EXPECT_EQ(r.maintenance.size(), kHistoryCapacity);
  // Reading a longer file stops at the capacity.
  full.append({"1", "", "more", ""});
  EXPECT_EQ(parseHistory(historyBytes(full), false).size(), kHistoryCapacity);
}

TEST_F(ServiceHistoryTest, ViewTotalsAndDeletions) {
  const HistoryList list{{"100", "1/1/2014", "a", "$25.00"},
                         {"200", "1/2/2014", "b", "$1,234.50"},
                         {"300", "1/3/2014", "c", "not a cost"},
                         {"400", "1/4/2014", "d", ""}};
  // 25.00 plus 1,234.50 gives 1259.5; the unparsable and the empty cost add nothing.
  EXPECT_DOUBLE_EQ(historyTotalCost(list), 1259.5);
  // A single cost is rounded to two decimals.
  EXPECT_DOUBLE_EQ(historyCostValue("12.345"), 12.35);

  // A deletion writes the list the view shows without the entry, also when the file
  // changed since the view was filled (a save meanwhile).
  writeFile("MCar3.Fil", historyBytes(list.mid(0, 2)));
  // The index is zero-based, so 1 removes "b". The file held just the first two entries, yet "c"
  // and "d" are written too, because the list passed in decides the content.
  DeletionResult d = deleteHistoryEntry(HistoryKind::Maintenance, 3, list, 1);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.entries, (HistoryList{list[0], list[2], list[3]}));
  EXPECT_EQ(readFile("MCar3.Fil"), historyBytes({list[0], list[2], list[3]}));
  // The only entry: the file holds the single blank item and reads as empty.
  d = deleteHistoryEntry(HistoryKind::Repair, 3, {list[0]}, 0);
  EXPECT_EQ(readFile("RCar3.Fil"), "\" \"\r\n");
  EXPECT_TRUE(d.entries.isEmpty());
  // An index outside the list deletes nothing.
  d = deleteHistoryEntry(HistoryKind::Maintenance, 3, list, 9);
  // The list passed in still contains "b", so unchanged bytes show that an index out of range does
  // not write at all.
  EXPECT_EQ(readFile("MCar3.Fil"), historyBytes({list[0], list[2], list[3]}));
}

}  // namespace
}  // namespace qm::vehiclehistory
