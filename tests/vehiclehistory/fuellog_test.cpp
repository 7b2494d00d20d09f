/*
 * Checks the fuel log's file format, its rows and its totals without a window. Bytes written as
 * GCar1.Fil are read into rows of display texts, padded with trailing blanks for the grid, and
 * those rows are turned back into bytes without the padding. The totals are worked out from rows
 * alone, so they need no file. The number parser is checked here as well, down to the sign of
 * zero.
 */
#include <cmath>

#include "platform/format.h"
#include "vehiclehistory/fuellog.h"

#include "support/fixture.h"

namespace qm::vehiclehistory {
namespace {

class FuelLogTest : public test::QmTest {
 protected:
  // One quoted text per CR LF line; seven in a row make an entry, and quotes inside a text are not
  // escaped.
  static QByteArray items(const QStringList& texts) {
    QByteArray out;
    for (const QString& t : texts) out += '"' + t.toLatin1() + "\"\r\n";
    return out;
  }
  // Cells past the end of the list stay empty. The list must be no longer than a FuelRow.
  static FuelRow row(const QStringList& cells) {
    FuelRow r;
    for (int i = 0; i < cells.size(); ++i) r[size_t(i)] = cells[i];
    return r;
  }
};

TEST_F(FuelLogTest, TheStoredFormsReadIntoTheGridsTexts) {
  EXPECT_TRUE(readFuelLog(1, false).missing);
  writeFile("GCar1.Fil", QByteArray());
  FuelLogRead r = readFuelLog(1, false);
  EXPECT_FALSE(r.missing);
  EXPECT_TRUE(r.rows.isEmpty());

  writeFile("GCar1.Fil", "\" \"\r\n");
  r = readFuelLog(1, false);
  ASSERT_EQ(r.rows.size(), 1);
  EXPECT_EQ(r.rows[0], FuelRow{});
  EXPECT_EQ(fuelLogBytes(r.rows), QByteArray()) << "saved back with no entry";

  const QByteArray one = items({"3/15/2014", "12,345", "12600", "255", "10.2", "25", "$32.50"});
  writeFile("GCar1.Fil", one);
  r = readFuelLog(1, false);
  ASSERT_EQ(r.rows.size(), 1);
  EXPECT_EQ(r.rows[0], row({"3/15/2014", "12,345         ", "12,600          ", "255      ", "10.20    ",
                            "25.00        ", "$32.50  "}));
  // 12600 has gained its comma and 10.2 its second decimal, so a log in a looser form is rewritten
  // in the grid's form when saved.
  EXPECT_EQ(fuelLogBytes(r.rows), items({"3/15/2014", "12,345", "12,600", "255", "10.20", "25.00", "$32.50"}));
  // Texts that are no numbers: readings unchanged, decimals empty; a short last entry.
  writeFile("GCar1.Fil", items({"3/15/2014", "abc", "", "", "x", "", "$1,200.00", "3/16/2014", "1"}));
  r = readFuelLog(1, false);
  // Nine texts: seven fill the first entry and the remaining two start a second, whose other five
  // cells stay empty.
  ASSERT_EQ(r.rows.size(), 2);
  EXPECT_EQ(r.rows[0][1], "abc");
  EXPECT_EQ(r.rows[0][4], "");
  EXPECT_EQ(r.rows[0][6], "$1,200.00  ");
  EXPECT_EQ(r.rows[1], row({"3/16/2014", "1         "}));
}

TEST_F(FuelLogTest, DatesOfADayFirstVehicleAreExchangedAndStayStable) {
  writeFile("GCar1.Fil", items({"5/3/2014", "1", "2", "", "", "", "", "3/25/2014", "1", "2", "", "", "", ""}));
  for (const bool dayFirst : {true, false}) {
    const FuelLogRead r = readFuelLog(1, dayFirst);
    ASSERT_EQ(r.rows.size(), 2);
    EXPECT_EQ(r.rows[0][0], dayFirst ? "3/5/2014" : "5/3/2014");
    // No month 25 exists, so this date cannot be day first and is not exchanged.
    EXPECT_EQ(r.rows[1][0], "3/25/2014");
  }
  // Month first: saving and reading again leaves the bytes as they were.
  const QByteArray before = readFile("GCar1.Fil");
  ASSERT_TRUE(writeFuelLog(1, readFuelLog(1, false).rows));
  EXPECT_EQ(readFile("GCar1.Fil"),
            items({"5/3/2014", "1", "2", "", "", "", "", "3/25/2014", "1", "2", "", "", "", ""}));
  EXPECT_EQ(before, readFile("GCar1.Fil"));
}

TEST_F(FuelLogTest, EveryEntryRowIsWrittenAndTotalledWhereverItStands) {
  QList<FuelRow> grid(kFuelRows);
  for (int r = 0; r < 10; ++r) grid[r] = row({"3/1/2014", "100", "200", "100      ", "4.00    ", "25.00", "$10.00  "});
  grid[150] = row({"3/2/2014", "200", "300", "100", "5", "20", "$1,000.50"});
  grid[200] = row({"", "", "", "", "", "", "$7.00"});  // a cost alone: totalled, not saved
  ASSERT_TRUE(writeFuelLog(2, grid));
  // Ten rows and row 150; the empty rows between do not end the log.
  EXPECT_EQ(readFuelLog(2, false).rows.size(), 11);
  const FuelTotals t = computeFuelTotals(grid);
  EXPECT_EQ(t.entries, 12);
  // 10 x 100 + 100 = 1100 over 10 x 4 + 5 = 45 of fuel gives 24.44; the cost is 10 x 10 + 1000.50
  // + 7.
  EXPECT_DOUBLE_EQ(t.distance, 1100);
  EXPECT_DOUBLE_EQ(t.fuel, 45);
  EXPECT_DOUBLE_EQ(t.cost, 1107.5);
  EXPECT_EQ(t.distanceText, "1,100.00    ");
  EXPECT_EQ(t.averageText, "24.44        ");
  EXPECT_EQ(t.costText, "$1,107.50     ");
}

TEST_F(FuelLogTest, TotalsWithoutEntriesOrWithoutFuel) {
  FuelTotals t = computeFuelTotals({});
  EXPECT_EQ(t.distanceText, "0.00    ");
  EXPECT_EQ(t.fuelText, "0.00    ");
  EXPECT_EQ(t.averageText, "0.00        ");
  EXPECT_EQ(t.costText, "$0.00     ");
  // No fuel at all: the average is the sum of the distances per unit; zero rows are no entries.
  t = computeFuelTotals({row({"", "", "", "100", "", "20", ""}), row({"", "", "", "50", "", "30", ""}),
                         row({"3/1/2014", "1", "1", "0", "3", "0", "$0.00"})});
  // The third row has a date and fuel, but zero distance, rate and cost keep it out of the count.
  EXPECT_EQ(t.entries, 2);
  EXPECT_DOUBLE_EQ(t.average, 50);
}

TEST_F(FuelLogTest, CellNumbers) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12,345", 12345},
      {" $1,200.00  ", 1200},
      {"-3.5", -3.5},
      {"1.", 1},
      {".5", 0.5},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {",5", std::nullopt},
      {"$", std::nullopt},
      // Up to 15 significant digits worked out directly, longer ones converted: the same values.
      {"0.1", 0.1},
      {"000123.4500", 123.45},
      {"999999999999999", 999999999999999.0},
      {"12345678901234567", 12345678901234567.0},
      {"0.30000000000000000000001", 0.30000000000000000000001},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(fmt::plainNumber(QString::fromLatin1(text)), value) << text;
  // -0.0 compares equal to 0.0, so a lost sign shows up through signbit alone.
  EXPECT_TRUE(std::signbit(*fmt::plainNumber(u"-0.00")));
}

}  // namespace
}  // namespace qm::vehiclehistory
