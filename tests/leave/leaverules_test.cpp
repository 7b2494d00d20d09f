/*
 * Checks the leave rules without a window: how a year is saved to and loaded from its pair of
 * files, how it is copied to the next year, and how amounts, Used and Bal are worked out. The
 * first file holds the cells and the second a row count that includes the heading row, so a count
 * of 51 means 50 data rows. Tests compare raw bytes as well as loaded data, so a change of format
 * shows even where save and load still agree.
 */
#include "leave/leaverules.h"

#include <QDir>
#include <QFileInfo>

#include "platform/format.h"
#include "support/fixture.h"

namespace qm {
namespace {

class LeaveRulesTest : public test::QmTest {
 protected:
  LeaveYearFiles sick_{".Sl1", ".Sl2"};
  LeaveYearFiles vacation_{".Vl1", ".Vl2"};
  // Columns count from 1 here and from 0 in the row, so column 15, Auth, lands at index 14. Cells
  // not named stay empty.
  static LeaveRow row(std::initializer_list<std::pair<int, const char*>> cells) {
    LeaveRow r;
    for (const auto& [c, t] : cells) r[size_t(c - 1)] = QString::fromUtf8(t);
    return r;
  }
  // A folder in the file's place: no write can replace it, for any user.
  void blockFile(const QString& name) { ASSERT_TRUE(QDir(folder_.path()).mkdir(name)); }
};

TEST_F(LeaveRulesTest, SaveWritesBothFilesAndReadsBack) {
  // A count of 52 gives 51 data rows, which makes index 50 the last one. At one line for each of
  // 16 cells the file has 51 * 16 = 816 lines.
  LeaveYearData d = LeaveYearData::blank(52);
  d.rows[0] = row({{1, "Jones"}, {2, "2.50"}, {14, "2.50"}, {15, "10.00"}, {16, "7.50"}});
  d.rows[50] = row({{1, "Café \"Q\""}, {13, "1.00"}});
  ASSERT_TRUE(sick_.save("2014", d).ok);
  const QByteArray bytes = readFile("2014.Sl1");
  EXPECT_EQ(bytes.count("\r\n"), 51 * 16);
  EXPECT_TRUE(bytes.startsWith("\"Jones\"\r\n\"2.50\"\r\n\"\"\r\n"));
  EXPECT_TRUE(bytes.contains("\"Caf\xe9 \"Q\"\"\r\n")) << "code page 1252, inner quotes as they stand";
  // The last row ends with December, then empty Used, Auth and Bal; empty cells still take a line.
  EXPECT_TRUE(bytes.endsWith("\"1.00\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"));
  EXPECT_EQ(readFile("2014.Sl2"), "\"52\"\r\n");
  // Starts at the opposite of the expected value, so the check passes only if load sets it.
  bool has = false;
  EXPECT_EQ(sick_.load("2014", &has), d);
  EXPECT_TRUE(has);
  EXPECT_FALSE(fileExists("2014.Vl1")) << "the kinds never mix";
  EXPECT_EQ(vacation_.load("2014"), LeaveYearData::blank(51));
  const QStringList left = QDir(folder_.path()).entryList(QDir::Files);
  EXPECT_EQ(left, (QStringList{"2014.Sl1", "2014.Sl2"})) << "no temporary file stays";
}

TEST_F(LeaveRulesTest, RowCountFileIsBounded) {
  // The count is held between 51 and 9002, so 30 and -5 become 51 and 9003 becomes 9002. Halves go
  // to the even neighbour: 80.5 gives 80, 81.5 gives 82. Quotes are optional, and text that is no
  // number counts as 51.
  const std::pair<QByteArray, int> cases[] = {
      {"", 51},
      {"\"\"\r\n", 51},
      {"\"30\"\r\n", 51},
      {"\"51\"\r\n", 51},
      {"\"52\"\r\n", 52},
      {"\"80\"\r\n", 80},
      {"80\r\n", 80},
      {"\"80.5\"\r\n", 80},
      {"\"81.5\"\r\n", 82},
      {"\"abc\"\r\n", 51},
      {"\"-5\"\r\n", 51},
      {"\"9002\"\r\n", 9002},
      {"\"9003\"\r\n", 9002},
      {"\"99999999999\"\r\n", 9002},
      {"\"1e308\"\r\n", 9002},
  };
  for (const auto& [bytes, count] : cases) {
    SCOPED_TRACE(bytes.toStdString());
    EXPECT_EQ(LeaveRowCountFile::decode(bytes), count);
  }
}

TEST_F(LeaveRulesTest, LoadTakesTheCountsRowsOnly) {
  // No files: 50 blank rows, nothing written.
  bool has = true;
  EXPECT_EQ(sick_.load("2014", &has), LeaveYearData::blank(51));
  EXPECT_FALSE(has);
  EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
  // A count of 80 and a year file of 80 rows: rows 1 to 79, the 80th not read.
  QByteArray year;
  // The file has no row marks: a row is simply the next sixteen lines, so leaving one out would
  // shift every cell after it.
  for (int r = 1; r <= 80; ++r) {
    year += "\"Name" + QByteArray::number(r) + "\"\r\n";
    for (int c = 2; c <= 16; ++c) year += "\"\"\r\n";
  }
  writeFile("2014.Sl1", year);
  writeFile("2014.Sl2", "\"80\"\r\n");
  LeaveYearData d = sick_.load("2014", &has);
  EXPECT_TRUE(has);
  ASSERT_EQ(d.rows.size(), 79u);
  EXPECT_EQ(d.rows[78][0], "Name79");
  // A short file leaves the rest blank; a count of 30 shows 51 rows.
  writeFile("2014.Sl1", "\"Short\"\r\n\"1.00\"\r\n");
  writeFile("2014.Sl2", "\"30\"\r\n");
  d = sick_.load("2014");
  ASSERT_EQ(d.rows.size(), 50u);
  EXPECT_EQ(d.rows[0], row({{1, "Short"}, {2, "1.00"}}));
  EXPECT_EQ(d.rows[1], LeaveRow{});
}

// The two files belong together, because the count decides how many rows a load takes from the
// year file. Each half of the test makes one file impossible to replace and checks that the other
// keeps its old content.
TEST_F(LeaveRulesTest, AFailedSaveLeavesBothOldFilesWhole) {
  LeaveYearData old = LeaveYearData::blank(51);
  old.rows[0][0] = "Old";
  ASSERT_TRUE(sick_.save("2014", old).ok);
  const QByteArray oldYear = readFile("2014.Sl1");
  LeaveYearData now = LeaveYearData::blank(60);
  now.rows[0][0] = "New";
  // The count cannot be replaced: the year file goes back to the old one.
  ASSERT_TRUE(QFile::remove(path("2014.Sl2")));
  blockFile("2014.Sl2");
  EXPECT_FALSE(sick_.save("2014", now).ok);
  EXPECT_EQ(readFile("2014.Sl1"), oldYear);
  // The year file cannot be replaced: the count stays.
  ASSERT_TRUE(QDir(folder_.path()).rmdir("2014.Sl2"));
  writeFile("2014.Sl2", "\"51\"\r\n");
  ASSERT_TRUE(QFile::remove(path("2014.Sl1")));
  blockFile("2014.Sl1");
  EXPECT_FALSE(sick_.save("2014", now).ok);
  EXPECT_EQ(readFile("2014.Sl2"), "\"51\"\r\n");
  // The blocking folder 2014.Sl1 is not listed, since the filter takes files only.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"2014.Sl2"}) << "no temporary file stays";
}

TEST_F(LeaveRulesTest, NextYearCopies) {
  LeaveYearData d = LeaveYearData::blank(53);
  d.rows[0] = row({{1, "Jones"}, {2, "2.50"}, {14, "2.50"}, {15, "10.00"}, {16, "7.50"}});
  d.rows[1] = row({{3, "4.00"}, {15, "5.00"}});  // an Auth without a name is kept
  // Takes the rows in memory, which were never saved under any year. Columns 1 and 15 and the row
  // count go over; months, Used and Bal do not.
  ASSERT_TRUE(sick_.copyNamesAndAuth("2015", d).ok);
  LeaveYearData next = sick_.load("2015");
  EXPECT_EQ(next.rowCount, 53);
  EXPECT_EQ(next.rows[0], row({{1, "Jones"}, {15, "10.00"}}));
  EXPECT_EQ(next.rows[1], row({{15, "5.00"}}));
  // The year copy copies the saved pair; a year never saved copies nothing.
  bool copied = true;
  // A missing source year is no failure: the result is ok and the flag alone tells that nothing
  // was copied.
  EXPECT_TRUE(sick_.copyToNextYear("2016", "2017", &copied).ok);
  EXPECT_FALSE(copied);
  EXPECT_FALSE(fileExists("2017.Sl1"));
  ASSERT_TRUE(sick_.save("2016", d).ok);
  EXPECT_TRUE(sick_.copyToNextYear("2016", "2017", &copied).ok);
  EXPECT_TRUE(copied);
  EXPECT_EQ(readFile("2017.Sl1"), readFile("2016.Sl1"));
  EXPECT_EQ(readFile("2017.Sl2"), "\"53\"\r\n");
  // A failed copy leaves next year's files whole.
  blockFile("2018.Sl2");
  writeFile("2018.Sl1", "\"Kept\"\r\n");
  EXPECT_FALSE(sick_.copyNamesAndAuth("2018", d).ok);
  EXPECT_EQ(readFile("2018.Sl1"), "\"Kept\"\r\n");
}

TEST_F(LeaveRulesTest, AmountsAsTheGeneralPatternWritesThem) {
  // Two decimals, no zero before the point and no cap. 2.675 gives 2.68 although the nearest
  // double lies slightly below it, so plain binary rounding would give 2.67.
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.50"},
      {0.5, ".50"},
      {0, ".00"},
      {-1.5, "-1.50"},
      {999.99, "999.99"},
      {2.675, "2.68"},
      {0.005, ".01"},
      {1234567.891, "1234567.89"},
      {double(999.99f), "999.99"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(leave::amountText(v), text) << v;
  // The fast path agrees with the general pattern.
  for (int i = -200000; i <= 200000; i += 7) {
    // The steps give about 57,000 values between -1156 and 1156; ASSERT stops at the first
    // mismatch instead of reporting thousands.
    const double v = i / 173.0;
    ASSERT_EQ(leave::amountText(v), fmt::formatNumber(v, u"###.00")) << v;
  }
  EXPECT_EQ(leave::amountPattern(" 2.5 "), "2.50");
  EXPECT_EQ(leave::amountPattern("abc"), "abc");
  EXPECT_EQ(leave::amountPattern("2.5x"), "2.5x");
}

TEST_F(LeaveRulesTest, UsedAndBalanceRule) {
  struct Case {
    LeaveRow row;
    const char* used;     // nullptr: the row is not computed
    const char* balance;  // nullptr: Bal is left as it is
    bool negative;
  };
  // Used is the sum of the months, capped at 999.99, and Bal is Auth less that capped Used: 3 *
  // 400 gives 999.99 and a Bal of .00, not -200.01. A blank Auth leaves Bal alone; a blank name or
  // months without a number leave the whole row alone. Reading stops at a comma, so "1,5" and " 2"
  // add up to 3.00.
  const Case cases[] = {
      {row({{1, "A"}, {2, "2.50"}, {3, "3.00"}, {15, "10.00"}}), "5.50", "4.50", false},
      {row({{1, "A"}, {2, "2.50"}, {3, "3.00"}, {15, "4.00"}}), "5.50", "-1.50", true},
      {row({{1, "A"}, {2, "2.50"}, {3, "3.00"}, {15, "5.50"}}), "5.50", ".00", false},
      {row({{1, "A"}, {2, "400"}, {3, "400"}, {4, "400"}, {15, "999.99"}}), "999.99", ".00", false},
      {row({{1, "A"}, {2, "1.00"}, {15, "  "}}), "1.00", nullptr, false},
      {row({{1, "A"}, {2, "x"}, {15, "3.00"}, {14, "9.00"}}), nullptr, nullptr, false},
      {row({{1, "  "}, {2, "5.00"}, {15, "3.00"}}), nullptr, nullptr, false},
      {row({{1, "A"}, {2, "1,5"}, {3, " 2"}, {15, "5"}}), "3.00", "2.00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[0].toStdString() + " " + c.row[1].toStdString());
    const std::optional<leave::UsedAndBalance> u = leave::usedAndBalance(c.row);
    if (!c.used) {
      EXPECT_FALSE(u);
      continue;
    }
    ASSERT_TRUE(u);
    EXPECT_EQ(u->used, c.used);
    EXPECT_EQ(u->balance.has_value(), c.balance != nullptr);
    if (c.balance) {
      EXPECT_EQ(*u->balance, c.balance);
    }
    EXPECT_EQ(u->negative, c.negative);
  }
}

TEST_F(LeaveRulesTest, TodaysYearIsTwentyAndTheLastTwoDigits) {
  // The century is fixed at 20, so 1995 becomes 2095 and 2101 becomes 2001.
  EXPECT_EQ(leave::todaysLeaveYear(QDate(2014, 5, 1)), "2014");
  EXPECT_EQ(leave::todaysLeaveYear(QDate(1995, 5, 1)), "2095");
  EXPECT_EQ(leave::todaysLeaveYear(QDate(2101, 1, 1)), "2001");
}

}  // namespace
}  // namespace qm
