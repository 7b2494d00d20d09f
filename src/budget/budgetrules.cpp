/*
 * Reads and writes a year's budget file and works out everything shown from it: monthly sums, sort
 * order, clipboard text and the totals for the year. The file functions turn BudgetYearData into
 * bytes and back, and the functions in the budget namespace take that data or plain text and
 * return new values without keeping state. Amounts stay text throughout and are read as numbers
 * only where they are summed or formatted. BuildYearTotals takes the monthly figures as text, and
 * TotalsChartValues in turn works from its result.
 */
#include "budget/budgetrules.h"

#include <QRegularExpression>

#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {

BudgetYearData::BudgetYearData() { incomes.fill(QString()); }

QString BudgetYearFile::fileName(const QString& year) { return year.trimmed() + QStringLiteral(".Fil"); }

// The file holds no keys or counts: an item's place alone says what it is, first the cells row by
// row, then the twelve incomes. decode reads in the same order, so the two must change together.
QByteArray BudgetYearFile::encode(const BudgetYearData& data) {
  QString out;
  out.reserve(kBudgetItems * 6);
  auto item = [&out](const QString& s) {
    out += QLatin1Char('"');
    out += s;
    out += QStringLiteral("\"\r\n");
  };
  for (const auto& row : data.cells)
    for (const QString& cell : row) item(cell);
  for (const QString& income : data.incomes) item(income);
  return encode1252(out);
}

BudgetYearData BudgetYearFile::decode(const QByteArray& bytes) {
  BudgetYearData data;
  ItemReader reader(bytes);
  for (auto& row : data.cells)
    for (QString& cell : row) cell = reader.next().text.left(kBudgetCellLength);
  for (QString& income : data.incomes) {
    const QString text = reader.next().text.left(kBudgetCellLength);
    // An income that is empty, negative or not a number becomes "0", so "-50" is loaded as "0".
    income = fmt::val(text) <= 0 ? QStringLiteral("0") : text;
  }
  return data;
}

// An unusable name, an unreadable file and an empty file all give nullopt, so the caller cannot
// tell them apart.
std::optional<BudgetYearData> BudgetYearFile::load(const QString& year) {
  const QString path = ProgramFolder::filePath(fileName(year));
  if (path.isEmpty()) return std::nullopt;
  const std::optional<QByteArray> bytes = readBoundedFile(path, kBudgetFileBound);
  if (!bytes || bytes->isEmpty()) return std::nullopt;
  return decode(*bytes);
}

WriteResult BudgetYearFile::save(const QString& year, const BudgetYearData& data) {
  const QString path = ProgramFolder::filePath(fileName(year));
  if (path.isEmpty()) return WriteResult::failure(QStringLiteral("not a bare file name"));
  return saveWholeFile(path, encode(data));
}

// Copies the bytes undecoded, so next year's file starts with the same items, amounts and incomes:
// "2024" is written as 2025. When the year has no file nothing is written and copied stays false,
// which is how the caller tells this case from a finished copy.
WriteResult BudgetYearFile::copyToNextYear(const QString& year, bool* copied) {
  if (copied) *copied = false;
  const QString from = ProgramFolder::filePath(fileName(year));
  if (from.isEmpty() || !ProgramFolder::exists(fileName(year))) return {};
  const std::optional<QByteArray> bytes = readBoundedFile(from, kBudgetFileBound);
  if (!bytes) return WriteResult::failure(QStringLiteral("the file cannot be read"));
  const QString next = QString::number(qint64(fmt::val(year)) + 1);
  const QString to = ProgramFolder::filePath(fileName(next));
  if (to.isEmpty()) return WriteResult::failure(QStringLiteral("not a bare file name"));
  WriteResult r = saveWholeFile(to, *bytes);
  if (r && copied) *copied = true;
  return r;
}

namespace budget {

double leadingNumber(const QString& text) { return fmt::val(text); }

namespace {
// A plain decimal number: sign, digits with an optional point, an optional exponent.
const QRegularExpression& wholeNumber() {
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  return re;
}
// The same with thousands commas between groups of digits.
const QRegularExpression& groupedNumber() {
  static const QRegularExpression re(QStringLiteral("^[+-]?\\d{1,3}(,\\d{3})+(\\.\\d*)?$"));
  return re;
}
std::optional<double> readWhole(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (wholeNumber().match(t).hasMatch()) return t.toDouble();
  if (groupedNumber().match(t).hasMatch()) return QString(t).remove(QLatin1Char(',')).toDouble();
  return std::nullopt;
}
}  // namespace

// A plain decimal number as a whole: sign, digits with an optional point, an optional
// exponent. Checked by hand: it runs for every cell of every recalculation.
bool isPlainNumber(QStringView t) {
  qsizetype i = 0;
  const qsizetype n = t.size();
  auto digits = [&] {
    const qsizetype from = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
    return i - from;
  };
  if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
  // Digits before and after the point are counted together, so "5." and ".5" pass while a lone "."
  // or sign fails.
  qsizetype count = digits();
  if (i < n && t[i] == u'.') {
    ++i;
    count += digits();
  }
  if (count == 0) return false;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    if (digits() == 0) return false;
  }
  return i == n;
}

// The value a cell adds to its month, or nullopt when the cell is left out of the sum. Only the
// first comma is removed: "1,234" counts as 1234, while a second comma stays in the text and
// isPlainNumber refuses it. The whole text must be a number, so "12 kg" adds nothing.
std::optional<float> sumValue(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  QString t = text;
  const qsizetype comma = t.indexOf(QLatin1Char(','));
  if (comma >= 0) t.remove(comma, 1);
  const QStringView v = QStringView(t).trimmed();
  // The common case without Qt's general reading (the same value: the double it reads, made
  // a float, as toFloat makes it).
  if (const std::optional<double> d = fmt::plainDecimal(v)) return float(*d);
  if (!isPlainNumber(v)) return std::nullopt;
  return v.toFloat();
}

// Text that is not a number comes back unchanged, so notes and empty cells keep their look in the
// printout.
QString applyPattern(const QString& text, const QString& pattern) {
  const std::optional<double> v = readWhole(text);
  if (!v) return text;
  return fmt::formatNumber(*v, pattern);
}

std::array<MonthFigures, kBudgetMonths> RecalculateMonthlySums(const BudgetYearData& data) {
  std::array<MonthFigures, kBudgetMonths> out;
  for (int i = 0; i < kBudgetMonths; ++i) {
    MonthFigures& m = out[size_t(i)];
    double total = 0;
    for (const auto& row : data.cells)
      if (const std::optional<float> v = sumValue(row[size_t(i + 1)])) total += double(*v);
    // A month's total of 100000 or more is held at 99999 and marked, and the balance below is
    // taken from the held value: expenses of 120000 show as 99999.00, and an income of 130000 then
    // leaves 30001.00.
    if (total >= 100000) {
      m.capped = true;
      if (total > 99999) total = 99999;
    }
    m.expenses = fmt::formatNumber(total, u"#####.00");
    const QString& income = data.incomes[size_t(i)];
    m.income = fmt::val(income) <= 0 ? QStringLiteral("0.00") : income;
    // The text is first read whole; if more follows the number, the leading number serves instead,
    // so "500 net" counts as 500.
    const float incomeValue = sumValue(m.income).value_or(float(fmt::val(m.income)));
    const float balance = incomeValue - float(total);
    m.balance = fmt::formatNumber(double(balance), u"#####.00");
    m.negative = balance < 0;
  }
  return out;
}

// Goes by the last two digits: 2024 gives "2024", 1995 gives "1995" and 2090 gives "1990". The
// result therefore lies within 1990 to 2089, the range typedYear keeps to.
QString todaysBudgetYear(const QDate& today) {
  const int yy = today.year() % 100;
  return QStringLiteral("%1%2")
      .arg(yy < 90 ? QStringLiteral("20") : QStringLiteral("19"))
      .arg(yy, 2, 10, QLatin1Char('0'));
}

// A number out of range is replaced by the nearer limit, and text without a number reads as 0 and
// becomes "1990". "2024a" passes the limits as 2024 but is refused for its length.
std::optional<QString> typedYear(const QString& text) {
  QString t = text.trimmed();
  const double v = fmt::val(t);
  if (v < 1990) t = QStringLiteral("1990");
  else if (v > 2089) t = QStringLiteral("2089");
  // Only four digits name a year file: anything after the number, a separator or ".."
  // opens nothing.
  if (t.size() != 4) return std::nullopt;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return std::nullopt;
  return t;
}

bool isBlankItem(const QString& item) { return item.trimmed().isEmpty(); }

// Returns old row indexes in their new order, keeping the order within both groups. For the items
// "", "", Rent, "", Tax the item column gives 2, 3, 4, 0, 1, and any other column gives 2, 4, 0,
// 1, 3.
std::vector<int> afterSortOrder(const QStringList& items, bool itemColumn) {
  const int n = int(items.size());
  std::vector<int> order;
  order.reserve(size_t(n));
  std::vector<int> moved;
  int first = 0;
  if (itemColumn) {
    // Only the blank rows at the top go down, one by one.
    while (first < n && isBlankItem(items[first])) moved.push_back(first++);
    for (int i = first; i < n; ++i) order.push_back(i);
  } else {
    for (int i = 0; i < n; ++i) (isBlankItem(items[i]) ? moved : order).push_back(i);
  }
  order.insert(order.end(), moved.begin(), moved.end());
  return order;
}

// Rows with an empty Item are left out even if they hold amounts. Every printed row gets all
// twelve months, empty ones included, so the tabs keep the columns in line. The width function
// measures the item in the caller's units, and blanks are added until it reaches 60.
QString BudgetClipboardText(const QString& year, const BudgetYearData& data,
                            const std::array<QString, kBudgetMonths>& expenses,
                            const std::array<QString, kBudgetMonths>& incomes,
                            const std::array<QString, kBudgetMonths>& balances,
                            const std::function<int(const QString&)>& width) {
  const QString crlf = QStringLiteral("\r\n");
  QString out = year + QStringLiteral(" Budget") + crlf + crlf;
  out += QString(8, QLatin1Char(' ')) + QStringLiteral("Item") + QString(20, QLatin1Char(' ')) + QStringLiteral("Jan");
  for (int m = 2; m <= 12; ++m) out += QLatin1Char('\t') + fmt::shortMonthName(m);
  out += QLatin1Char('\r');
  for (const auto& row : data.cells) {
    if (row[0].isEmpty()) continue;
    QString item = row[0];
    // Bounded: a blank always adds width, and no item needs more than 60 of them.
    for (int n = 0; n < 60 && width(item) < 60; ++n) item += QLatin1Char(' ');
    out += item + QLatin1Char('\t');
    for (int c = 1; c < kBudgetCols; ++c) {
      if (c > 1) out += QLatin1Char('\t');
      out += row[size_t(c)];
    }
    out += QLatin1Char('\r');
  }
  auto figures = [&](const QString& caption, const std::array<QString, kBudgetMonths>& values) {
    out += caption;
    for (const QString& v : values) out += QLatin1Char('\t') + v;
    out += crlf;
  };
  figures(QStringLiteral("Total Expenses:"), expenses);
  figures(QStringLiteral("Total Income:") + QString(6, QLatin1Char(' ')), incomes);
  figures(QStringLiteral("Balance:") + QString(10, QLatin1Char(' ')), balances);
  return out;
}

// Accepts 0 to 16777215; an empty text, a fraction or a negative number gives nullopt.
std::optional<qint32> wholeColourNumber(const QString& text) {
  bool ok = false;
  const qlonglong n = text.trimmed().toLongLong(&ok);
  if (!ok || n < 0 || n > 0xFFFFFF) return std::nullopt;
  return qint32(n);
}

// ---- Totals for the year

bool TotalsEntryCheck(const BudgetYearData& data, const std::array<QString, kBudgetMonths>& incomes) {
  // Looks at the first eight rows and the columns from Item to November, where an item name alone
  // counts as an entry. The incomes need one value other than 0.
  bool entry = false;
  for (int r = 0; r < 8 && !entry; ++r)
    for (int c = 0; c < 12 && !entry; ++c) entry = !data.cells[size_t(r)][size_t(c)].isEmpty();
  bool income = false;
  for (const QString& t : incomes) income = income || fmt::val(t) != 0;
  return entry && income;
}

// Basis 0 measures the items against Total Income, any other value against Total Expenses. Without
// a positive income it returns early with the two sums but no balance, percentages or rows, so
// callers must look at outcome first.
YearTotals BuildYearTotals(const QString& yearText, const BudgetYearData& data,
                           const std::array<QString, kBudgetMonths>& expenses,
                           const std::array<QString, kBudgetMonths>& incomes, int basis) {
  YearTotals t;
  const QString pattern = QStringLiteral("######.00 ");
  t.caption = QString(12, QLatin1Char(' ')) + QStringLiteral("TOTALS FOR ") + fmt::strText(fmt::val(yearText)) +
              QString(46, QLatin1Char(' ')) + QStringLiteral("Percentage Per Item");
  // The running sums are held as text with two decimals, as the labels hold them.
  for (int m = 0; m < kBudgetMonths; ++m) {
    // Each sum goes back through text, so it is rounded to two decimals at every month.
    t.totalExpenses = fmt::formatNumber(fmt::val(t.totalExpenses) + fmt::val(expenses[size_t(m)]), pattern);
    t.totalIncome = fmt::formatNumber(fmt::val(t.totalIncome) + fmt::val(incomes[size_t(m)]), pattern);
  }
  const double income = fmt::val(t.totalIncome);
  const double spent = fmt::val(t.totalExpenses);
  if (income <= 0) {
    t.outcome = TotalsOutcome::NoIncome;
    return t;
  }
  const QString five(5, QLatin1Char(' '));
  const double balance = income - spent;
  t.balance = fmt::formatNumber(balance, pattern);
  t.expensesPercent = fmt::formatNumber(spent / income, u"Percent") + five;
  t.incomePercent = fmt::formatNumber(1, u"Percent") + five;
  t.balancePercent = fmt::formatNumber(balance / income, u"Percent") + five;
  t.balanceNegative = balance < 0;
  t.balancePercentNegative = balance / income < 0;
  const double base = basis == 0 ? income : spent;
  for (const auto& row : data.cells) {
    if (row[0].isEmpty()) continue;
    TotalsRow r;
    r.item = row[0];
    double sum = 0;
    bool any = false;
    for (int c = 1; c < kBudgetCols; ++c) {
      // With -50 in January and 30 in February the total is 30, not -20; with 30, -50 and 10 it is
      // 10.
      sum += fmt::val(row[size_t(c)]);
      any = sum > 0;
      if (!any) sum = 0;  // a total of 0 or less is emptied and counts from 0 again
    }
    if (any) {
      r.total = fmt::formatNumber(sum, u"####.00");
      r.totalValue = fmt::val(r.total);
      // Nothing is divided by a zero Total Expenses.
      if (base != 0) r.percent = fmt::formatNumber(r.totalValue / base, u"Percent") + QLatin1Char(' ');
    }
    t.rows.push_back(r);
  }
  // Unlike NoIncome, NoExpenses comes with the balance and the rows filled in.
  t.outcome = spent == 0 ? TotalsOutcome::NoExpenses : TotalsOutcome::Built;
  return t;
}

// One percentage per row in the order of the rows, then one more for the balance, which is 0
// unless the basis is income. With an income of 1000 and items of 250 and 150 the values are 25,
// 15 and 60.
std::vector<float> TotalsChartValues(const YearTotals& totals, int basis) {
  const double base = basis == 0 ? fmt::val(totals.totalIncome) : fmt::val(totals.totalExpenses);
  std::vector<float> out;
  out.reserve(totals.rows.size() + 1);
  for (const TotalsRow& r : totals.rows) out.push_back(base != 0 ? float(r.totalValue / base * 100) : 0.0f);
  const double income = fmt::val(totals.totalIncome);
  out.push_back(basis == 0 && income != 0 ? float(fmt::val(totals.balance) / income * 100) : 0.0f);
  return out;
}

}  // namespace budget
}  // namespace qm
