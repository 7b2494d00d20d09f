#pragma once
// The budget's files and rules: the year file of 500 rows of 13 cells and 12 incomes, the
// amount readings and patterns, the monthly sums, the typed-year rule, today's year and the
// tidying after a sort. QtCore only.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/files.h"

namespace qm {

inline constexpr int kBudgetRows = 500;
inline constexpr int kBudgetCols = 13;  // Item and January to December
inline constexpr int kBudgetMonths = 12;
inline constexpr int kBudgetItems = kBudgetRows * kBudgetCols + kBudgetMonths;  // 6,512
// The longest cell text a reader keeps: far more than any editor of the grid takes (a file
// may hold longer items, which the spelling check cuts), so every text a year was given
// reads back; a damaged file's overlong item is cut to it when read.
inline constexpr int kBudgetCellLength = 255;
// The most a reader takes of a year file: 6,512 such items, with room; a longer line keeps
// its head and its closing quote.
inline constexpr ReadBound kBudgetFileBound{qint64(4) << 20, 1024};

// One year's budget as its texts: cells[r][c] is grid row r + 1, column c + 1.
struct BudgetYearData {
  std::array<std::array<QString, kBudgetCols>, kBudgetRows> cells;
  std::array<QString, kBudgetMonths> incomes;
  BudgetYearData();
  bool operator==(const BudgetYearData&) const = default;
};

class BudgetYearFile {
 public:
  // "2014" -> "2014.Fil".
  static QString fileName(const QString& year);
  // The items in row, column and income order, each quoted, CR LF, code page 1252.
  static QByteArray encode(const BudgetYearData& data);
  // Reads whatever the bytes hold: missing cells are empty, a missing, non-numeric or not
  // positive income is "0". Never more than the 6,512 items are taken, each cut to
  // kBudgetCellLength characters.
  static BudgetYearData decode(const QByteArray& bytes);
  // The year's data from the program folder; nothing when the file is missing or empty.
  static std::optional<BudgetYearData> load(const QString& year);
  // Writes the whole file through a temporary file and a rename.
  static WriteResult save(const QString& year, const BudgetYearData& data);
  // Copies the year's file to the next year's name through a temporary file and a rename.
  // Nothing is done (and ok is returned with *copied false) when the year has no file.
  static WriteResult copyToNextYear(const QString& year, bool* copied = nullptr);
};

namespace budget {

// The number a validation reads: the leading number of the text (0 without one).
double leadingNumber(const QString& text);
// The reading of the sums: the first comma removed, the whole text (blanks at either end
// allowed) read as a number; nothing when it is not a number as a whole.
std::optional<float> sumValue(const QString& text);
// A pattern applied to a text: a text that reads as a number as a whole (blanks at either
// end and thousands commas allowed) is formatted; any other is returned unchanged.
QString applyPattern(const QString& text, const QString& pattern);

// The twelve monthly figures computed from the grid and the incomes.
struct MonthFigures {
  QString expenses;       // "#####.00"
  QString income;         // the income text, "0.00" when it reads as 0 or less
  QString balance;        // "#####.00"
  bool negative = false;  // the balance below 0: dark red
  bool capped = false;    // the expense total reached 100000: one warning, shown 99999
};
std::array<MonthFigures, kBudgetMonths> RecalculateMonthlySums(const BudgetYearData& data);

// Today's year as the budget maps it: the last two digits below 90 give 20yy, else 19yy.
QString todaysBudgetYear(const QDate& today);
// A typed year: trimmed, clamped to 1990 to 2089 by its leading number, and accepted only
// when it is then four digits. Nothing otherwise.
std::optional<QString> typedYear(const QString& text);

// True for an Item that is empty or blanks only.
bool isBlankItem(const QString& item);
// The order of the rows after an ascending sort: indices into items (row 1 = index 0).
// itemColumn: the leading blank rows are moved to the bottom one by one; otherwise every
// blank row is moved to the bottom. Rows with an Item keep their order.
std::vector<int> afterSortOrder(const QStringList& items, bool itemColumn);

// The budget as text for the clipboard: the title, the header, every row whose Item is not
// exactly empty (the Item padded with blanks until width() gives at least 60 pixels) and the
// three rows of monthly figures. The header and item lines end in CR alone, the others in
// CR LF.
QString BudgetClipboardText(const QString& year, const BudgetYearData& data,
                            const std::array<QString, kBudgetMonths>& expenses,
                            const std::array<QString, kBudgetMonths>& incomes,
                            const std::array<QString, kBudgetMonths>& balances,
                            const std::function<int(const QString&)>& width);

// A stored colour record read as a whole colour number (blanks at either end allowed);
// nothing for "Default", an empty text, a word or a picture name.
std::optional<qint32> wholeColourNumber(const QString& text);

// The "Totals For Year" view as data: the summary texts, one row per item and the outcome.
// The month figures are the texts of the Total Expenses and Total Income rows; amounts are
// read by their leading number.
enum class TotalsOutcome { Built, NoIncome, NoExpenses };
struct TotalsRow {
  QString item;
  QString total;    // "####.00", empty when the year's total is not above 0
  QString percent;  // "Percent" and one blank, empty with the total (or with no basis)
  double totalValue = 0;
};
struct YearTotals {
  QString caption;
  QString totalExpenses = QStringLiteral("0"), totalIncome = QStringLiteral("0"), balance = QStringLiteral("0");
  QString expensesPercent = QStringLiteral("0"), incomePercent, balancePercent = QStringLiteral("0");
  bool balanceNegative = false;
  bool balancePercentNegative = false;
  std::vector<TotalsRow> rows;
  TotalsOutcome outcome = TotalsOutcome::NoIncome;
};
// basis 0: the item percentages are of the Total Income, 1: of the Total Expenses. With no
// expenses and a positive income the view is built all the same, nothing divided by 0.
YearTotals BuildYearTotals(const QString& yearText, const BudgetYearData& data,
                           const std::array<QString, kBudgetMonths>& expenses,
                           const std::array<QString, kBudgetMonths>& incomes, int basis);
// The chart's values: one per totals row (the row's share of the basis, 0 without a total
// or without a basis), then the Balance's share of the income (0 on the expenses basis).
std::vector<float> TotalsChartValues(const YearTotals& totals, int basis);
// The totals view's entry check: an entry among rows 1 to 8, columns Item to November, and
// an income that reads other than 0.
bool TotalsEntryCheck(const BudgetYearData& data, const std::array<QString, kBudgetMonths>& incomes);

}  // namespace budget
}  // namespace qm
