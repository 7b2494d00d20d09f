/*
 * Builds the budget year's screen on the shared year-grid workbook, adding a panel with three rows
 * of twelve monthly figures: expenses, income and balance. The income captions in Label5 hold the
 * typed incomes themselves, while Label3 and Label7 only show computed results. yearData gathers
 * grid cells and income captions into one record, and saving, summing and the clipboard copy all
 * start from it. Loading runs the other way, from the record into grid and captions, and ends in
 * RecalculateMonthlySums, which must also follow a change of income.
 */
#include "budget/budget1a.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFontMetrics>

#include "frame/backuphandoff.h"
#include "platform/programfolder.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/format.h"

namespace qm {

void registerBudgetScreens() { registerScreenClass<Budget1a>(); }

namespace {
constexpr int InformationOk = 64;
constexpr int QuestionYesNoDefaultNo = 4 + 32 + 256;
const QColor kDarkRed(128, 0, 0);
// Place and width of the grid in design units, used to work out where its month columns fall so
// the monthly figures can line up with them.
constexpr int kGridLeft = 115;
constexpr int kGridWidth = 11655;
}  // namespace

// Evaluated as an argument to the base constructor, before the screen's own members exist, so it
// must not use any of them.
YearGridConfig Budget1a::budgetConfig() {
  YearGridConfig c;
  c.caption = QStringLiteral("Company Data - Company Budget");
  c.questionTitle = QStringLiteral("Company Budget");
  c.fileNoun = QStringLiteral("budget");
  c.headings = QStringList{QStringLiteral("Item")};
  for (int m = 1; m <= 12; ++m) c.headings << fmt::shortMonthName(m);
  // There is one more share than there are headings: a narrow leading column, the item column,
  // then twelve equal months. They add up to 0.978 of the width. The constructor repeats these
  // numbers to place the monthly figures, so both places must change together.
  c.columnShares = {0.019, 0.14};
  for (int m = 0; m < 12; ++m) c.columnShares.push_back(0.06825);
  c.helpTopic = 5060;
  c.backupCode = CategoryBudget;
  c.exportScreen = ExportScreen::Budget;
  c.exportPrefix = QStringLiteral("Budget");
  return c;
}

Budget1a::Budget1a() : YearGridWorkbook(QString::fromLatin1(kName), kDesignSize, budgetConfig()) {
  const QFont sans(QStringLiteral("MS Sans Serif"), 8);
  Command8 = place(new ui::CommandButton(Panel3D5), QStringLiteral("Command8"), QRect(7800, 60, 1600, 311));
  Command8->setCaption(QStringLiteral("&Totals (Yr)"));
  setDesignFont(Command8, sans);

  Panel3D6 = place(new ui::Panel3D(Panel3D3), QStringLiteral("Panel3D6"), QRect(105, 6460, 11700, 885));
  Panel3D6->setAccessibleName(QStringLiteral("Monthly totals"));
  const QString captions[3] = {QStringLiteral("Total Expenses: "), QStringLiteral("Total Income: "),
                               QStringLiteral("Balance: ")};
  // The panel itself starts at 105, so that is taken off to get a position inside it: 115 - 105 +
  // int(11655 * 0.159) = 10 + 1853 = 1863. A month is int(795.45) = 795 wide, so the twelfth
  // figure starts at 1863 + 11 * 795 = 10608.
  const int firstMonthLeft = kGridLeft - 105 + int(kGridWidth * (0.019 + 0.14));
  const int monthWidth = int(kGridWidth * 0.06825);
  for (int r = 0; r < 3; ++r) {
    const int top = 45 + r * 275;
    Label2[size_t(r)] = place(new ui::Label(Panel3D6), QStringLiteral("Label2(%1)").arg(r),
                              QRect(60, top, firstMonthLeft - 90, 255));
    Label2[size_t(r)]->setCaption(captions[r]);
    Label2[size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDesignFont(Label2[size_t(r)], QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
    for (int i = 0; i < kBudgetMonths; ++i) {
      // The row picks the array and the object name together: 0 is expenses, 1 income, 2 balance,
      // in the order of the captions above.
      auto& arr = r == 0 ? Label3 : r == 1 ? Label5 : Label7;
      const QString stem = r == 0 ? QStringLiteral("Label3") : r == 1 ? QStringLiteral("Label5") : QStringLiteral("Label7");
      ui::Label* l = place(new ui::Label(Panel3D6), QStringLiteral("%1(%2)").arg(stem).arg(i),
                           QRect(firstMonthLeft + i * monthWidth, top, monthWidth - 15, 255));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setBorder(true);
      setDesignFont(l, sans);
      l->setAccessibleName(captions[r].trimmed() + QLatin1Char(' ') + fmt::shortMonthName(i + 1));
      arr[size_t(i)] = l;
    }
  }
  // Only the income row answers a click, as the other two rows are computed. The index is captured
  // by value because the loop variable is gone when the click comes.
  for (int i = 0; i < kBudgetMonths; ++i)
    connect(Label5[size_t(i)], &ui::Label::clicked, this, [this, i] { EnterMonthlyIncome(i); });
  for (ui::Label* l : Label2) connect(l, &ui::Label::mouseReleased, this, [this](Qt::MouseButton b) {
      if (b == Qt::RightButton) PrepareOptionsPopup();
    });
  connect(Panel3D6, &ui::Panel3D::mouseReleased, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  });

  // Commands of later versions.
  connect(Command8, &ui::CommandButton::clicked, this, [] { ShowNotAvailable(QStringLiteral("budget's totals for the year")); });
  ui::onMenuClick(mOT, this, [] { ShowNotAvailable(QStringLiteral("budget's totals for the year")); });
  connect(Command2, &ui::CommandButton::clicked, this, [] { ShowNotAvailable(QStringLiteral("budget's printing")); });
  ui::onMenuClick(mOPrt, this, [] { ShowNotAvailable(QStringLiteral("budget's printing")); });
  connect(Command15, &ui::CommandButton::clicked, this, [] { ShowNotAvailable(QStringLiteral("budget's spelling check")); });
  ui::onMenuClick(mOSpell, this, [] { ShowNotAvailable(QStringLiteral("budget's spelling check")); });
  ui::onMenuClick(mOCopy, this, [this] { CopyGridToClipboard(); });
  ui::onMenuClick(mECopy, this, [this] { CopyGridToClipboard(); });
  connect(mU, &QMenu::aboutToShow, this, &Budget1a::PrepareBudgetUtilitiesMenu);
}

void Budget1a::afterLoad() {
  for (int i = 0; i < kBudgetMonths; ++i) {
    Label5[size_t(i)]->setCaption(QStringLiteral("0"));
    Label3[size_t(i)]->setCaption(QString());
    Label7[size_t(i)]->setCaption(QString());
  }
}

// The grid's row and column 0 are left out, so cells[0][0] is grid cell (1, 1). readYear applies
// the same shift in reverse.
BudgetYearData Budget1a::yearData() const {
  BudgetYearData d;
  for (int r = 0; r < kBudgetRows; ++r)
    for (int c = 0; c < kBudgetCols; ++c) d.cells[size_t(r)][size_t(c)] = VSGd1->cellText(r + 1, c + 1);
  for (int i = 0; i < kBudgetMonths; ++i) d.incomes[size_t(i)] = Label5[size_t(i)]->caption();
  return d;
}

// A year that cannot be loaded returns before anything is touched, so the figures on the screen
// stay. The incomes must be in their captions before the sums are made, because the sums read them
// from there, and the saved cell is reset first because recalculating moves the cursor to it.
bool Budget1a::readYear(const QString& year) {
  const std::optional<BudgetYearData> d = BudgetYearFile::load(year);
  if (!d) return false;
  fillGrid([&d](int r, int c) { return d->cells[size_t(r - 1)][size_t(c - 1)]; });
  for (int i = 0; i < kBudgetMonths; ++i) Label5[size_t(i)]->setCaption(d->incomes[size_t(i)]);
  SavedGridCol = 1;
  SavedGridRow = 1;
  RecalculateMonthlySums();
  return true;
}

void Budget1a::clearYearFigures() {
  for (int i = 0; i < kBudgetMonths; ++i) {
    Label3[size_t(i)]->setCaption(QString());
    Label5[size_t(i)]->setCaption(QString());
    Label7[size_t(i)]->setCaption(QString());
  }
}

WriteResult Budget1a::writeYear(const QString& year) { return BudgetYearFile::save(year, yearData()); }

WriteResult Budget1a::copyYear(const QString& year, bool* copied) { return BudgetYearFile::copyToNextYear(year, copied); }

QString Budget1a::saveFailedText(const QString& year) const {
  return QStringLiteral("The ") + year +
         QStringLiteral(" budget could not be saved!\rCheck that the program folder can be written to and try again.");
}

QString Budget1a::copyFailedText(const QString& year, const QString& next) const {
  return QStringLiteral("The ") + year + QStringLiteral(" budget file could not be copied to ") + next + QLatin1Char('.');
}

void Budget1a::RecalculateMonthlySums() {
  ShowBusyPointer();
  // The namespace is needed: the bare name would find this method instead of the function that
  // does the sums.
  const auto figures = budget::RecalculateMonthlySums(yearData());
  for (int i = 0; i < kBudgetMonths; ++i) {
    const budget::MonthFigures& m = figures[size_t(i)];
    // Asked month by month, so several capped months give several messages.
    if (m.capped)
      message(QStringLiteral("Due to printer size requirements needed to print this budget, the Total of Bills Amount "
                             "Cannot exceed 99999"),
              InformationOk, QStringLiteral("Maximum Allowed Entry Exceeded"));
    Label3[size_t(i)]->setCaption(m.expenses);
    Label5[size_t(i)]->setCaption(m.income);
    Label7[size_t(i)]->setCaption(m.balance);
    // Set in both cases, so a balance that is no longer negative loses its red.
    Label7[size_t(i)]->setForeColour(m.negative ? kDarkRed : QColor(Qt::black));
  }
  // Row 0 would put the cursor outside the rows yearData reads.
  if (SavedGridRow == 0) SavedGridRow = 1;
  VSGd1->setCurrentCell(SavedGridRow, SavedGridCol);
  if (isVisible()) VSGd1->setFocus();
  ShowDefaultPointer();
}

void Budget1a::CopyGridToClipboard() {
  ShowBusyPointer();
  std::array<QString, kBudgetMonths> expenses, incomes, balances;
  for (int i = 0; i < kBudgetMonths; ++i) {
    expenses[size_t(i)] = Label3[size_t(i)]->caption();
    incomes[size_t(i)] = Label5[size_t(i)]->caption();
    balances[size_t(i)] = Label7[size_t(i)]->caption();
  }
  const QFontMetrics metrics(font());
  const QString text = budget::BudgetClipboardText(OpenYear, yearData(), expenses, incomes, balances,
                                                   [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
  QClipboard* clipboard = QApplication::clipboard();
  bool copied = false;
  if (clipboard) {
    // Emptied first so that an older, identical copy cannot pass the comparison below, which
    // stands in for the result setText does not return.
    clipboard->clear();
    clipboard->setText(text);
    copied = clipboard->text() == text;
  }
  ShowDefaultPointer();
  if (copied)
    message(QStringLiteral("Current Budget has been copied to the Windows Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("Current Budget could not be copied to the Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
}

void Budget1a::PrepareBudgetUtilitiesMenu() {
  // Looks at the file on disk, not at the grid: a year not yet saved, or an empty file, leaves
  // mUBack disabled.
  const QFileInfo file(ProgramFolder::filePath(BudgetYearFile::fileName(QString::number(qint64(fmt::val(OpenYear))))));
  mUBack->setEnabled(file.isFile() && file.size() >= 1);
  bool item = false;
  // One item name in the first 20 rows is enough; amounts without a name do not count.
  for (int r = 1; r <= 20 && !item; ++r) item = !cell(r, 1).trimmed().isEmpty();
  mUExport->setEnabled(item);
}

void Budget1a::EnterMonthlyIncome(int index) {
  if (index < 0 || index >= kBudgetMonths) return;
  ui::Label* label = Label5[size_t(index)];
  // Done before the dialog opens, so that recalculating can return to the cell the user was in.
  RememberGridCell();
  const std::optional<QString> typed =
      dialogs().input(QStringLiteral("Enter Total Amount of Income That you will be receiving this month."),
                      QStringLiteral("Total Income"), label->caption());
  // No answer and an empty answer both keep the old income; clearing a month takes a typed 0.
  if (!typed || typed->isEmpty()) {
    VSGd1->setFocus();
    return;
  }
  double v = budget::leadingNumber(*typed);
  // Exactly 99999.99 is still accepted; 120000 is reported and becomes 99999.99.
  if (v > 99999.99) {
    message(QStringLiteral("Due to printer size requirements needed to print this budget, the Total Income Amount "
                           "Cannot exceed 99999.99"),
            InformationOk, QStringLiteral("Maximum Allowed Entry Exceeded"));
    v = 99999.99;
    label->setCaption(QStringLiteral("99999.99"));
  } else {
    label->setCaption(budget::applyPattern(*typed, QStringLiteral("#####.00")));
  }
  YearChangedFlag = 1;
  // The last month has nothing to its right. From index 3, a Yes overwrites the incomes at 4 to
  // 11, whatever they held.
  if (index < 11) {
    const int a = message(QStringLiteral("Do you want to copy this month's entry of Total Income to the Right?"),
                          QuestionYesNoDefaultNo, QStringLiteral("Total Income Row"));
    if (a == AnswerYes)
      for (int i = index + 1; i < kBudgetMonths; ++i) Label5[size_t(i)]->setCaption(label->caption());
  }
  // Comes after the copying, so one pass renews the balances of all the months changed.
  RecalculateMonthlySums();
  VSGd1->setFocus();
}

}  // namespace qm
