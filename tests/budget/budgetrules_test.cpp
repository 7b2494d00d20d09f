/*
 * Checks the year file's format and the arithmetic behind the budget screen with no window open.
 * The file tests save, load and copy years in a test folder and look at the raw bytes as well as
 * the data read back. The other tests call plain functions in the budget namespace, each of which
 * takes its whole input as arguments. The monthly sums feed the yearly totals, and those in turn
 * feed the chart values, so the totals tests first build rows, then month figures, then totals.
 */
#include "budget/budgetrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/programfolder.h"
#include "support/fixture.h"

namespace qm {
namespace {

using budget::applyPattern;
using budget::sumValue;
using test::QmTest;

// Gives the file tests readFile(), writeFile(), fileExists() and path(), which work in the test's
// folder. The suites of pure rules further down use plain TEST because they touch no file.
class BudgetYearFileTest : public QmTest {};

TEST_F(BudgetYearFileTest, SavedYearIsQuotedItemsInRowColumnAndIncomeOrder) {
  BudgetYearData d;
  d.cells[0][0] = QStringLiteral("Rent");
  d.cells[0][1] = QStringLiteral("1200.00");
  d.cells[499][12] = QStringLiteral("5.00");
  d.cells[2][0] = QStringLiteral("Caf\u00e9, \"best\"");
  for (int i = 0; i < 12; ++i) d.incomes[size_t(i)] = i == 0 ? QStringLiteral("500.00") : QStringLiteral("0");
  ASSERT_TRUE(BudgetYearFile::save(QStringLiteral("2014"), d).ok);
  const QByteArray bytes = readFile("2014.Fil");
  const QList<QByteArray> lines = bytes.split('\n');
  // split() also returns the empty piece after the final line feed, hence one more than the number
  // of lines written.
  ASSERT_EQ(lines.size(), 6513);  // 6,512 lines, each ending in CR LF
  EXPECT_TRUE(lines.last().isEmpty());
  EXPECT_EQ(lines[0], "\"Rent\"\r");
  EXPECT_EQ(lines[1], "\"1200.00\"\r");
  EXPECT_EQ(lines[2], "\"\"\r");
  EXPECT_EQ(lines[26], "\"Caf\xe9, \"best\"\"\r") << "code page 1252, the inner quote unchanged";
  EXPECT_EQ(lines[6499], "\"5.00\"\r");
  EXPECT_EQ(lines[6500], "\"500.00\"\r");
  EXPECT_EQ(lines[6511], "\"0\"\r");
  EXPECT_EQ(bytes.count("\r\n"), 6512);
  // Read back whole: the quoted comma and the inner quote included.
  const std::optional<BudgetYearData> back = BudgetYearFile::load(QStringLiteral("2014"));
  ASSERT_TRUE(back);
  // Compares the complete structure, so a cell shifted by one place or an income changed anywhere
  // in the file fails here, even where no single line was checked above.
  EXPECT_EQ(*back, d);
}

TEST_F(BudgetYearFileTest, MissingOrEmptyFileGivesNothingAndCreatesNoFile) {
  EXPECT_FALSE(BudgetYearFile::load(QStringLiteral("2014")));
  // A file of no bytes counts as no budget, just like a missing one. The caller gets an empty
  // optional in both cases and not a budget full of empty cells.
  writeFile("2015.Fil", {});
  EXPECT_FALSE(BudgetYearFile::load(QStringLiteral("2015")));
  EXPECT_FALSE(fileExists("2014.Fil"));
}

TEST_F(BudgetYearFileTest, ShortFileNegativeAndNonNumericIncomesAndUnquotedItems) {
  // Five cells, then nothing: the rest is empty and every income "0".
  BudgetYearData d = BudgetYearFile::decode("\"Rent\"\r\n12.5\r\n\"x\"\r\n\r\n\"\"\r\n\"7\"\r\n");
  EXPECT_EQ(d.cells[0][0], "Rent");
  EXPECT_EQ(d.cells[0][1], "12.5") << "an unquoted item is its raw text";
  EXPECT_EQ(d.cells[0][2], "x");
  EXPECT_EQ(d.cells[0][3], "") << "the empty line is passed over";
  // The bare empty line used up no cell, but the quoted empty item after it did: it fills column
  // 3, so "7" lands in column 4. A decoder that counted the bare line as an item would shift the
  // rest of the file by one cell.
  EXPECT_EQ(d.cells[0][4], "7");
  EXPECT_EQ(d.cells[1][0], "");
  for (const QString& income : d.incomes) EXPECT_EQ(income, "0");

  BudgetYearData full;
  full.incomes = {QStringLiteral("-5"), QStringLiteral("abc"), QStringLiteral(""),  QStringLiteral("250.00"),
                  QStringLiteral("0"),  QStringLiteral("1"),   QStringLiteral("2"), QStringLiteral("3"),
                  QStringLiteral("4"),  QStringLiteral("5"),   QStringLiteral("6"), QStringLiteral("12abc")};
  // The data goes through both halves, so this fixes what a save followed by a load gives back,
  // and not which half turns an unusable income into "0". Negative, non-numeric and empty incomes
  // all come back as "0".
  d = BudgetYearFile::decode(BudgetYearFile::encode(full));
  EXPECT_EQ(d.incomes[0], "0");
  EXPECT_EQ(d.incomes[1], "0");
  EXPECT_EQ(d.incomes[2], "0");
  EXPECT_EQ(d.incomes[3], "250.00");
  EXPECT_EQ(d.incomes[11], "12abc") << "a positive leading number is kept as written";
}

TEST_F(BudgetYearFileTest, CopyToNextYearCopiesTheSavedFileAndReportsFailures) {
  // Starts as true so that the false expected below proves the call itself writes the result, even
  // when there is nothing to copy.
  bool copied = true;
  EXPECT_TRUE(BudgetYearFile::copyToNextYear(QStringLiteral("2014"), &copied).ok);
  EXPECT_FALSE(copied) << "no file: nothing copied, nothing said";
  EXPECT_FALSE(fileExists("2015.Fil"));

  writeFile("2014.Fil", "\"a\"\r\n");
  writeFile("2015.Fil", "old");
  EXPECT_TRUE(BudgetYearFile::copyToNextYear(QStringLiteral("2014"), &copied).ok);
  EXPECT_TRUE(copied);
  EXPECT_EQ(readFile("2015.Fil"), "\"a\"\r\n");
  // The year after 2089 can still be written by a copy, although typed years stop at 2089. This
  // call also leaves out the second argument, which is optional.
  writeFile("2089.Fil", "x");
  EXPECT_TRUE(BudgetYearFile::copyToNextYear(QStringLiteral("2089")).ok);
  EXPECT_EQ(readFile("2090.Fil"), "x");

  // A target that cannot be replaced (a folder in its place): the failure is reported.
  QFile::remove(path("2015.Fil"));
  ASSERT_TRUE(QDir(folder_.path()).mkdir("2015.Fil"));
  const WriteResult r = BudgetYearFile::copyToNextYear(QStringLiteral("2014"), &copied);
  EXPECT_FALSE(r.ok);
  // The flag was left true by the successful copy above, so false here shows that a failure resets
  // it too.
  EXPECT_FALSE(copied);
  EXPECT_TRUE(QFileInfo(path("2015.Fil")).isDir());
}

TEST(BudgetAmountRules, SumReadingAndPatterns) {
  struct Case {
    const char* text;
    std::optional<float> sum;
    const char* pattern;  // "####.00" applied
  };
  // Three results are possible for a text. A number is read and formatted, with "1,200.00" giving
  // 1200 while "1,2,3" gives no value, so commas are not simply dropped. A text that is no number
  // has no sum value and passes through the pattern unchanged. Zero becomes ".00" because # prints
  // no leading zero, and the four # signs do not cut a longer number: 12345.678 rounds to
  // 12345.68.
  const Case cases[] = {
      {"12", 12.f, "12.00"},
      {"1,200.00", 1200.f, "1200.00"},
      {" 7.5 ", 7.5f, "7.50"},
      {"", std::nullopt, ""},
      {"abc", std::nullopt, "abc"},
      {"12abc", std::nullopt, "12abc"},
      {"1,2,3", std::nullopt, "1,2,3"},
      {"-250", -250.f, "-250.00"},
      {"0", 0.f, ".00"},
      {"12345.678", 12345.678f, "12345.68"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(sumValue(QString::fromLatin1(c.text)), c.sum);
    EXPECT_EQ(applyPattern(QString::fromLatin1(c.text), QStringLiteral("####.00")), QString::fromLatin1(c.pattern));
  }
  // Unlike sumValue(), which refuses "12abc" as a whole, leadingNumber() reads as far as the
  // digits go and gives 0 when there are none at the start.
  EXPECT_EQ(budget::leadingNumber(QStringLiteral("12abc")), 12);
  EXPECT_EQ(budget::leadingNumber(QStringLiteral("1,5")), 1) << "a comma ends the number";
  EXPECT_EQ(budget::leadingNumber(QStringLiteral("abc")), 0);
}

TEST(BudgetAmountRules, MonthlySums) {
  BudgetYearData d;
  d.cells[0][1] = QStringLiteral("1,200.00");  // January: thousands comma counted
  d.cells[1][1] = QStringLiteral("letters");   // skipped
  d.cells[2][1] = QStringLiteral("300");
  d.cells[0][2] = QStringLiteral("750.00");                                        // February: 500 income, 750 expenses
  // Eleven rows of 9999.99 add up to 109,999.89, so the month is shown as 99999.00 with its capped
  // mark set.
  for (int r = 0; r < 11; ++r) d.cells[size_t(r)][3] = QStringLiteral("9999.99");  // March over the cap
  d.incomes = {QStringLiteral("2000.00"),
               QStringLiteral("500.00"),
               QStringLiteral(""),
               QStringLiteral("-5"),
               QStringLiteral("abc"),
               QString(),
               QString(),
               QString(),
               QString(),
               QString(),
               QString(),
               QString()};
  // The result has one entry per month, January at index 0, while the cells keep the item in
  // column 0 and January in column 1. January: 1200 + 300 = 1500 expenses, and 2000 - 1500 = 500
  // balance.
  const auto m = budget::RecalculateMonthlySums(d);
  EXPECT_EQ(m[0].expenses, "1500.00");
  EXPECT_EQ(m[0].balance, "500.00");
  EXPECT_FALSE(m[0].negative);
  EXPECT_EQ(m[1].balance, "-250.00");
  EXPECT_TRUE(m[1].negative);
  EXPECT_TRUE(m[2].capped);
  EXPECT_EQ(m[2].expenses, "99999.00");
  EXPECT_EQ(m[2].income, "0.00");
  EXPECT_FALSE(m[1].capped);
  EXPECT_EQ(m[3].income, "0.00") << "a negative income";
  EXPECT_EQ(m[4].income, "0.00") << "letters";
  // Zero has two spellings: expenses and balance come out as ".00", an income as "0.00". The
  // captions on the screen and the clipboard text show the same difference, so neither can be
  // changed alone.
  EXPECT_EQ(m[5].expenses, ".00");
  EXPECT_EQ(m[5].income, "0.00");
  EXPECT_EQ(m[5].balance, ".00");
}

TEST(BudgetYearRules, TodaysYearAndTypedYears) {
  EXPECT_EQ(budget::todaysBudgetYear(QDate(2014, 1, 15)), "2014");
  EXPECT_EQ(budget::todaysBudgetYear(QDate(2089, 6, 1)), "2089");
  // The years run from 1990 to 2089. A later date comes back a hundred years earlier, so 2090
  // gives 1990 and 2101 gives 2001.
  EXPECT_EQ(budget::todaysBudgetYear(QDate(2090, 6, 1)), "1990");
  EXPECT_EQ(budget::todaysBudgetYear(QDate(2101, 6, 1)), "2001");

  // A null second value means the text is refused. A number outside the range moves to the nearer
  // end, a text that starts with no number opens 1990, and blanks at either end are ignored. A
  // number followed by anything else is refused, which keeps such text from becoming part of a
  // file name.
  const std::pair<const char*, const char*> cases[] = {
      {"2014", "2014"},   {"1800", "1990"},    {"3000", "2089"},      {"letters", "1990"},
      {" 2014 ", "2014"}, {"2014 x", nullptr}, {"1999../x", nullptr}, {"2000SWR2", nullptr},
      {"2014/", nullptr}, {"2014.5", nullptr}, {"..", "1990"},
  };
  for (const auto& [typed, opened] : cases) {
    SCOPED_TRACE(typed);
    const std::optional<QString> y = budget::typedYear(QString::fromLatin1(typed));
    if (opened) EXPECT_EQ(y, QString::fromLatin1(opened));
    else EXPECT_FALSE(y);
  }
}

TEST(BudgetYearRules, AfterSortPartition) {
  // The results are old positions listed in their new order: 2 in first place means that "Gas"
  // moves to the top. The single blank at position 1 counts as a blank row, the same as an empty
  // text.
  const QStringList items{"", " ", "Gas", "Rent", "", "Water"};
  // The Item column: only the blank rows at the top go down.
  EXPECT_EQ(budget::afterSortOrder(items, true), (std::vector<int>{2, 3, 4, 5, 0, 1}));
  // Another column: every blank row goes down, the others keep their order.
  EXPECT_EQ(budget::afterSortOrder(items, false), (std::vector<int>{2, 3, 5, 0, 1, 4}));
  // With nothing but blank rows there is no item to move up, and the order stays as it was.
  EXPECT_EQ(budget::afterSortOrder(QStringList{"", ""}, true), (std::vector<int>{0, 1}));
}

// ---- Totals for the year

// Rows of (item, twelve month texts) and the month figures the screen shows under the grid.
struct TotalsFixture {
  BudgetYearData data;
  std::array<QString, kBudgetMonths> expenses, incomes;
  // Starts with the incomes of a year that has none. The expenses stay empty until figures() fills
  // them.
  TotalsFixture() {
    expenses.fill(QString());
    incomes.fill(QStringLiteral("0.00"));
  }
  // Takes the row number as the grid counts it, from 1. Months not listed stay empty, and the
  // month index is raised by one because column 0 holds the item.
  void row(int r, const QString& item, const QStringList& months) {
    data.cells[size_t(r - 1)][0] = item;
    for (int m = 0; m < months.size() && m < 12; ++m) data.cells[size_t(r - 1)][size_t(m + 1)] = months[m];
  }
  // Call this after the last row(), since it works out the month expenses from the rows present at
  // that moment. It leaves the incomes alone; the tests set those directly.
  void figures() {
    const auto m = budget::RecalculateMonthlySums(data);
    for (int i = 0; i < 12; ++i) expenses[size_t(i)] = m[size_t(i)].expenses;
  }
};

TEST(BudgetTotalsRules, SummaryItemRowsPercentagesAndChartValues) {
  TotalsFixture f;
  f.row(1, "Rent", {"600.00", "600.00"});
  f.row(2, "Phone", {});               // an item without amounts
  f.row(3, "", {"100.00"});            // amounts without an item
  f.row(4, "Stamps", {".25", ".25"});  // a total below 1
  f.figures();
  f.incomes[0] = "1234.50";
  f.incomes[1] = "1000.00";
  // The last argument picks what the percentages divide by: 0 for the total income, 1 for the
  // total expenses. January is 600 + 100 + 0.25 and February 600 + 0.25, together 1300.50, so the
  // amount without an item is counted in the total although it gets no row.
  const budget::YearTotals t = budget::BuildYearTotals(" 2014", f.data, f.expenses, f.incomes, 0);
  EXPECT_EQ(t.outcome, budget::TotalsOutcome::Built);
  EXPECT_EQ(t.caption, QString(12, ' ') + "TOTALS FOR  2014" + QString(46, ' ') + "Percentage Per Item");
  EXPECT_EQ(t.totalExpenses, "1300.50 ");
  EXPECT_EQ(t.totalIncome, "2234.50 ");
  EXPECT_EQ(t.balance, "934.00 ");
  EXPECT_EQ(t.expensesPercent, "58.20%     ");
  EXPECT_EQ(t.incomePercent, "100.00%     ");
  EXPECT_EQ(t.balancePercent, "41.80%     ");
  EXPECT_FALSE(t.balanceNegative);
  ASSERT_EQ(t.rows.size(), 3u) << "the row without an item is left out";
  EXPECT_EQ(t.rows[0].item, "Rent");
  EXPECT_EQ(t.rows[0].total, "1200.00");
  EXPECT_EQ(t.rows[0].percent, "53.70% ");
  EXPECT_EQ(t.rows[1].item, "Phone");
  EXPECT_EQ(t.rows[1].total, "");
  EXPECT_EQ(t.rows[1].percent, "");
  EXPECT_EQ(t.rows[2].total, ".50");
  // 0.50 / 2234.50 * 100 is 0.022. The percentage keeps its leading zero while the total beside
  // it, ".50", has none.
  EXPECT_EQ(t.rows[2].percent, "0.02% ");
  const std::vector<float> v = budget::TotalsChartValues(t, 0);
  ASSERT_EQ(v.size(), 4u) << "one series per item row, then the Balance";
  EXPECT_FLOAT_EQ(v[0], float(1200.0 / 2234.5 * 100));
  EXPECT_FLOAT_EQ(v[1], 0.0f) << "an item without a total is charted at 0";
  EXPECT_FLOAT_EQ(v[3], float(934.0 / 2234.5 * 100));

  // The expenses basis: items of the Total Expenses, the Balance series at 0.
  const budget::YearTotals e = budget::BuildYearTotals("2014", f.data, f.expenses, f.incomes, 1);
  EXPECT_EQ(e.rows[0].percent, "92.27% ");
  const std::vector<float> ev = budget::TotalsChartValues(e, 1);
  EXPECT_FLOAT_EQ(ev[0], float(1200.0 / 1300.5 * 100));
  EXPECT_FLOAT_EQ(ev[3], 0.0f);
}

TEST(BudgetTotalsRules, NegativeBalanceNoIncomeAndNoExpenses) {
  TotalsFixture f;
  f.row(1, "Rent", {"2000.00"});
  f.figures();
  f.incomes[0] = "700.00";
  const budget::YearTotals t = budget::BuildYearTotals("2014", f.data, f.expenses, f.incomes, 0);
  EXPECT_EQ(t.balance, "-1300.00 ");
  // -1300 / 700 * 100 = -185.71. The percentage may pass 100 in either direction and is not
  // limited.
  EXPECT_EQ(t.balancePercent, "-185.71%     ");
  EXPECT_TRUE(t.balanceNegative);
  EXPECT_TRUE(t.balancePercentNegative);
  EXPECT_LT(budget::TotalsChartValues(t, 0).back(), 0.0f) << "a negative Balance series";

  f.incomes[0] = "0.00";
  const budget::YearTotals none = budget::BuildYearTotals("2014", f.data, f.expenses, f.incomes, 0);
  EXPECT_EQ(none.outcome, budget::TotalsOutcome::NoIncome);
  // Without income the build stops early: the balance is a bare "0", with neither decimals nor the
  // trailing blank, and there are no rows to show.
  EXPECT_EQ(none.balance, "0");
  EXPECT_TRUE(none.rows.empty());

  // Items without amounts and an income: nothing is divided by the zero Total Expenses.
  TotalsFixture z;
  z.row(1, "Rent", {});
  z.figures();
  z.incomes[0] = "500.00";
  const budget::YearTotals zt = budget::BuildYearTotals("2014", z.data, z.expenses, z.incomes, 1);
  EXPECT_EQ(zt.outcome, budget::TotalsOutcome::NoExpenses);
  ASSERT_EQ(zt.rows.size(), 1u);
  EXPECT_EQ(zt.rows[0].percent, "");
  EXPECT_EQ(zt.expensesPercent, "0.00%     ");
  for (float v : budget::TotalsChartValues(zt, 1)) EXPECT_EQ(v, 0.0f);
}

TEST(BudgetTotalsRules, EntryCheckLooksAtRowsOneToEightAndItemToNovember) {
  struct Case {
    int row, col;
    const char* income;
    bool passes;
  };
  const Case cases[] = {
      {1, 1, "100.00", true},   {8, 12, "100.00", true},  // November of row 8
      {1, 13, "100.00", false},                           // December only
      {9, 1, "100.00", false},                            // below row 8
      {1, 1, "0.00", false},    {1, 1, "-5", true},       // an income other than 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " " << c.income);
    BudgetYearData d;
    // Row and column count from 1, so column 1 is the item itself: an item name alone is enough of
    // an entry. An income only has to differ from 0, which lets "-5" pass.
    d.cells[size_t(c.row - 1)][size_t(c.col - 1)] = "5";
    std::array<QString, kBudgetMonths> incomes;
    incomes.fill("0");
    incomes[3] = c.income;
    EXPECT_EQ(budget::TotalsEntryCheck(d, incomes), c.passes);
  }
}

}  // namespace
}  // namespace qm
