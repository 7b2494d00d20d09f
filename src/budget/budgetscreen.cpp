/*
 * Shows one year's budget in a grid with twelve monthly totals beneath it, and a totals view with
 * a chart laid over it. The grid cells and the Label5 captions are the working copy of the year,
 * which yearData() gathers afresh for sums, saving, clipboard, printing and totals.
 * RecalculateMonthlySums() writes the three rows of month labels, and the other outputs read their
 * figures from those captions. The totals view is built by BuildYearTotals() and then
 * BuildTotalsChart(), since the chart takes its labels from the totals grid. CloseTotalsView()
 * gives back the controls the build disabled.
 */
#include "budget/budgetscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

#include "budget/budgetprintout.h"
#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"

namespace qm {

void registerBudgetScreens() { registerScreenClass<BudgetScreen>(); }

namespace {
const QColor kDarkRed(128, 0, 0);
// Left edge and width of the year grid in twips, used to line the monthly labels up under the
// month columns.
constexpr int kGridLeft = 115;
constexpr int kGridWidth = 11655;
}  // namespace

// Called while the base class is still being initialised, so it may build and return a value but
// must touch no member of the screen.
YearGridConfig BudgetScreen::budgetConfig() {
  YearGridConfig c;
  c.caption = QStringLiteral("Company Data - Company Budget");
  c.questionTitle = QStringLiteral("Company Budget");
  c.fileNoun = QStringLiteral("budget");
  c.headings = QStringList{QStringLiteral("Item")};
  for (int m = 1; m <= 12; ++m) c.headings << fmt::shortMonthName(m);
  // One more share than there are headings: the first, 0.019, is for grid column 0, then 0.14 for
  // Item and 0.06825 for each month. Together they take 0.978 of the width. The constructor
  // repeats these three numbers to place the monthly labels, so both places must change together.
  c.columnShares = {0.019, 0.14};
  for (int m = 0; m < 12; ++m) c.columnShares.push_back(0.06825);
  c.helpTopic = 5060;
  c.spellHelpTopic = 5060;
  c.backupCode = CategoryBudget;
  c.exportScreen = ExportScreen::Budget;
  c.exportPrefix = QStringLiteral("Budget");
  return c;
}

// The base class has already made the grid, the panels and the menus used as parents here; this
// body adds what belongs to the budget and connects it.
BudgetScreen::BudgetScreen() : YearGridWorkbook(QString::fromLatin1(kName), kDesignSize, budgetConfig()) {
  const QFont sans(QStringLiteral("MS Sans Serif"), 8);
  Command8 = place(new ui::CommandButton(Panel3D5), QStringLiteral("Command8"), QRect(7800, 60, 1600, 311));
  Command8->setCaption(QStringLiteral("&Totals (Yr)"));
  setDesignFont(Command8, sans);

  Panel3D6 = place(new ui::Panel3D(Panel3D3), QStringLiteral("Panel3D6"), QRect(105, 6460, 11700, 885));
  Panel3D6->setAccessibleName(QStringLiteral("Monthly totals"));
  const QString captions[3] = {QStringLiteral("Total Expenses: "), QStringLiteral("Total Income: "),
                               QStringLiteral("Balance: ")};
  // Panel3D6 starts at 105, so that is taken off the grid's left edge to get panel coordinates:
  // 115 - 105 + int(11655 * 0.159) = 10 + 1853 = 1863. A month is int(795.45) = 795 wide, so
  // January starts at 1863, February at 2658 and December ends at 11388, inside the panel's 11700.
  const int firstMonthLeft = kGridLeft - 105 + int(kGridWidth * (0.019 + 0.14));
  const int monthWidth = int(kGridWidth * 0.06825);
  for (int r = 0; r < 3; ++r) {
    const int top = 45 + r * 275;
    Label2[size_t(r)] =
        place(new ui::Label(Panel3D6), QStringLiteral("Label2(%1)").arg(r), QRect(60, top, firstMonthLeft - 90, 255));
    Label2[size_t(r)]->setCaption(captions[r]);
    Label2[size_t(r)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDesignFont(Label2[size_t(r)], QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
    for (int i = 0; i < kBudgetMonths; ++i) {
      // Row 0 fills Label3 with expenses, row 1 Label5 with incomes and row 2 Label7 with
      // balances. Index 0 is January in all three arrays.
      auto& arr = r == 0 ? Label3 : r == 1 ? Label5 : Label7;
      const QString stem = r == 0   ? QStringLiteral("Label3")
                           : r == 1 ? QStringLiteral("Label5")
                                    : QStringLiteral("Label7");
      ui::Label* l = place(new ui::Label(Panel3D6), QStringLiteral("%1(%2)").arg(stem).arg(i),
                           QRect(firstMonthLeft + i * monthWidth, top, monthWidth - 15, 255));
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setBorder(true);
      setDesignFont(l, sans);
      l->setAccessibleName(captions[r].trimmed() + QLatin1Char(' ') + fmt::shortMonthName(i + 1));
      arr[size_t(i)] = l;
    }
  }
  // Of the three rows, the income row alone takes a click, as expenses and balances are computed.
  // The month index is captured by value because i is gone when the click comes.
  for (int i = 0; i < kBudgetMonths; ++i)
    connect(Label5[size_t(i)], &ui::Label::clicked, this, [this, i] { EnterMonthlyIncome(i); });
  for (ui::Label* l : Label2)
    connect(l, &ui::Label::mouseReleased, this, [this](Qt::MouseButton b) {
      if (b == Qt::RightButton) PrepareOptionsPopup();
    });
  connect(Panel3D6, &ui::Panel3D::mouseReleased, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  });

  // Must follow the loops above: it also connects the right click of the month labels, which have
  // to exist by then.
  createTotalsView();
  connect(Command8, &ui::CommandButton::clicked, this, &BudgetScreen::ShowOrHideTotals);
  ui::onMenuClick(mOT, this, [this] { ShowOrHideTotals(); });
  connect(Command8, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  });

  // Printing.
  connect(Command2, &ui::CommandButton::clicked, this, [this] { ShowPrintOptions(0); });
  ui::onMenuClick(mOPrt, this, [this] {
    // The status text stands while ShowPrintOptions runs and goes back to the screen's caption
    // when it returns.
    StatusBar1->setCaption(QStringLiteral(" Print Options"));
    ShowPrintOptions(0);
    StatusBar1->setCaption(QStringLiteral(" ") + config().caption);
  });
  ui::onMenuClick(mOCopy, this, [this] { CopyGridToClipboard(); });
  ui::onMenuClick(mECopy, this, [this] { CopyGridToClipboard(); });
  // The menu's entries are enabled or greyed each time it opens, so no other code has to keep them
  // up to date.
  connect(mU, &QMenu::aboutToShow, this, &BudgetScreen::PrepareBudgetUtilitiesMenu);
}

// Colours the panels from the main panel and the grid from the stored settings. A stored record
// counts when it is a whole number; "Default", an empty text or a picture name falls back to the
// standard edit colour for the back and to black for the text.
void BudgetScreen::LoadBudgetColours() {
  // The main panel's colour behind the other panels, around the previewed page and behind
  // the chart.
  const QColor panel = Label4->backColour();
  for (QWidget* w : std::initializer_list<QWidget*>{SSPanel80, SSPanel2}) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, panel);
    w->setPalette(pal);
    // A plain widget does not paint its palette's window colour unless this is set, so the colour
    // above would not show.
    w->setAutoFillBackground(true);
  }
  SSPanel80->preview().setBackdropColour(panel);
  Panel3D1->setBackColour(panel);
  Chart2D1->setBackgrounds(panel, panel);
  Panel3D5->setBackColour(panel);
  const QColor standard = Text2->palette().color(QPalette::Base);
  const std::optional<qint32> back = budget::wholeColourNumber(SettingsStore::loadText(settings::BudgetGridBackColour));
  VSGd1->setBackColour(back ? colourFromNumber(*back) : standard);
  // Kept as number text because ShowOrHideTotals reads it again to give the totals grid the same
  // back colour.
  GridBackgroundChoice = back ? SettingsStore::loadText(settings::BudgetGridBackColour).trimmed()
                              : QString::number(colourNumber(standard));
  const std::optional<qint32> text = budget::wholeColourNumber(SettingsStore::loadText(settings::BudgetGridTextColour));
  VSGd1->setForeColour(text ? colourFromNumber(*text) : QColor(Qt::black));
  // The printouts take their font settings from the program state, so the grid's text colour is
  // passed on to them here.
  programState().PrinterFontSettings.PrinterFontColour = colourNumber(VSGd1->foreColour());
}

// Puts the screen into its empty starting state: colours, an empty totals grid, no chart items,
// the Total Income basis and blank figures. Incomes start at "0", while expenses and balances stay
// blank until the first sums are made.
void BudgetScreen::afterLoad() {
  LoadBudgetColours();
  if (Panel3D1->isVisible()) CloseTotalsView();
  // Going down to the heading row first drops the item rows of an earlier build; the second call
  // adds one row back.
  Grid2->setRows(1);
  Grid2->setRows(2);
  Grid2->setCellText(0, 0, QStringLiteral("Item"));
  Grid2->setCellText(0, 1, QStringLiteral("Total"));
  Grid2->setCellText(0, 2, QStringLiteral("%"));
  Grid2->setFixedAlignment(0, GridAlignment::CenterCenter);
  Grid2->setFixedAlignment(1, GridAlignment::CenterCenter);
  ItemSeriesCount = 0;
  ChartTypeIndex = 0;
  // BuildTotalsPrintout and the chart read this member, so an old year's rows must not stay in it.
  totals_ = {};
  CentreMainPanel();
  for (int i = 0; i < kBudgetMonths; ++i) {
    Label5[size_t(i)]->setCaption(QStringLiteral("0"));
    Label3[size_t(i)]->setCaption(QString());
    Label7[size_t(i)]->setCaption(QString());
  }
}

// Copies the whole year off the screen. Array indices are one below the grid's, since grid row 0
// and column 0 hold no budget data: cells[0][0] is grid cell (1, 1), the first Item, and
// cells[499][12] is (500, 13), December of the last row.
BudgetYearData BudgetScreen::yearData() const {
  BudgetYearData d;
  for (int r = 0; r < kBudgetRows; ++r)
    for (int c = 0; c < kBudgetCols; ++c) d.cells[size_t(r)][size_t(c)] = VSGd1->cellText(r + 1, c + 1);
  for (int i = 0; i < kBudgetMonths; ++i) d.incomes[size_t(i)] = Label5[size_t(i)]->caption();
  return d;
}

// Loads a year into the grid and the income labels. With a missing or empty file it returns false
// and leaves the grid and the figures as they were, though an open totals view has been closed by
// then.
bool BudgetScreen::readYear(const QString& year) {
  // Another year hides the totals of the one before.
  if (Panel3D1->isVisible()) CloseTotalsView();
  const std::optional<BudgetYearData> d = BudgetYearFile::load(year);
  if (!d) return false;
  fillGrid([&d](int r, int c) { return d->cells[size_t(r - 1)][size_t(c - 1)]; });
  // The incomes must be in their labels before RecalculateMonthlySums, which reads them back from
  // there through yearData().
  for (int i = 0; i < kBudgetMonths; ++i) Label5[size_t(i)]->setCaption(d->incomes[size_t(i)]);
  // RecalculateMonthlySums makes this the current cell, so a newly read year opens at its first
  // Item.
  SavedGridCol = 1;
  SavedGridRow = 1;
  RecalculateMonthlySums();
  return true;
}

// Blanks the three rows of figures, the incomes included, where afterLoad sets the incomes to "0".
// The grid cells are not touched.
void BudgetScreen::clearYearFigures() {
  for (int i = 0; i < kBudgetMonths; ++i) {
    Label3[size_t(i)]->setCaption(QString());
    Label5[size_t(i)]->setCaption(QString());
    Label7[size_t(i)]->setCaption(QString());
  }
}

WriteResult BudgetScreen::writeYear(const QString& year) { return BudgetYearFile::save(year, yearData()); }

// Copies the stored file, not the grid, so entries not yet written to the year's file are not in
// the next year's copy.
WriteResult BudgetScreen::copyYear(const QString& year, bool* copied) {
  return BudgetYearFile::copyToNextYear(year, copied);
}

QString BudgetScreen::saveFailedText(const QString& year) const {
  return QStringLiteral("The ") + year +
         QStringLiteral(" budget could not be saved!\rCheck that the program folder can be written to and try again.");
}

QString BudgetScreen::copyFailedText(const QString& year, const QString& next) const {
  return QStringLiteral("The ") + year + QStringLiteral(" budget file could not be copied to ") + next +
         QLatin1Char('.');
}

// Computes the twelve months from the grid and the incomes and writes all three label rows. The
// income is written back as well, so one that reads as 0 or less becomes "0.00" and is saved in
// that form.
void BudgetScreen::RecalculateMonthlySums() {
  showBusyPointer();
  const auto figures = budget::RecalculateMonthlySums(yearData());
  for (int i = 0; i < kBudgetMonths; ++i) {
    const budget::MonthFigures& m = figures[size_t(i)];
    // The message comes once for each capped month: with three months at 100000 or more it appears
    // three times, and each of them shows 99999.
    if (m.capped)
      message(QStringLiteral("Due to printer size requirements needed to print this budget, the Total of Bills Amount "
                             "Cannot exceed 99999"),
              InformationOk, QStringLiteral("Maximum Allowed Entry Exceeded"));
    Label3[size_t(i)]->setCaption(m.expenses);
    Label5[size_t(i)]->setCaption(m.income);
    Label7[size_t(i)]->setCaption(m.balance);
    Label7[size_t(i)]->setForeColour(m.negative ? kDarkRed : QColor(Qt::black));
  }
  // Row 0 is the heading row and cannot be the current entry, so it is replaced by the first data
  // row.
  if (SavedGridRow == 0) SavedGridRow = 1;
  VSGd1->setCurrentCell(SavedGridRow, SavedGridCol);
  // Sums are also made while a year is loaded, possibly before the screen is shown; focus is moved
  // only on a visible screen.
  if (isVisible()) VSGd1->setFocus();
  showDefaultPointer();
}

// Puts the year on the clipboard as text, with the monthly figures as the labels show them. Items
// are padded by their pixel width in this screen's font, so the columns line up best when pasted
// in that font.
void BudgetScreen::CopyGridToClipboard() {
  showBusyPointer();
  std::array<QString, kBudgetMonths> expenses, incomes, balances;
  for (int i = 0; i < kBudgetMonths; ++i) {
    expenses[size_t(i)] = Label3[size_t(i)]->caption();
    incomes[size_t(i)] = Label5[size_t(i)]->caption();
    balances[size_t(i)] = Label7[size_t(i)]->caption();
  }
  const QFontMetrics metrics(font());
  const QString text =
      budget::BudgetClipboardText(OpenYear, yearData(), expenses, incomes, balances,
                                  [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
  const bool copied = putTextOnClipboard(text);
  // The pointer goes back to normal before either message, so that the user does not answer it
  // under a busy pointer.
  showDefaultPointer();
  if (copied)
    message(QStringLiteral("Current Budget has been copied to the Windows Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("Current Budget could not be copied to the Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
}

// The backup entry needs a stored file of at least one byte, whatever the grid holds. The export
// entry looks at the grid instead and needs an Item that is more than blanks within rows 1 to 20;
// the search stops at the first one found.
void BudgetScreen::PrepareBudgetUtilitiesMenu() {
  const QFileInfo file(ProgramFolder::filePath(BudgetYearFile::fileName(QString::number(qint64(fmt::val(OpenYear))))));
  mUBack->setEnabled(file.isFile() && file.size() >= 1);
  bool item = false;
  for (int r = 1; r <= 20 && !item; ++r) item = !cell(r, 1).trimmed().isEmpty();
  mUExport->setEnabled(item);
}

// Asks for one month's income, limits and formats it, offers to copy it to the later months and
// makes the sums again. The index is 0 for January to 11 for December; any other is ignored.
void BudgetScreen::EnterMonthlyIncome(int index) {
  if (index < 0 || index >= kBudgetMonths) return;
  ui::Label* label = Label5[size_t(index)];
  RememberGridCell();
  const std::optional<QString> typed =
      dialogs().input(QStringLiteral("Enter Total Amount of Income That you will be receiving this month."),
                      QStringLiteral("Total Income"), label->caption());
  // A cancelled or emptied input leaves the month as it was, so clearing an income takes a typed
  // 0.
  if (!typed || typed->isEmpty()) {
    VSGd1->setFocus();
    return;
  }
  // The limit is checked on the leading number, while the caption is made from the whole text. A
  // typed 1200 becomes "1200.00", and 150000 brings the message and "99999.99".
  double v = budget::leadingNumber(*typed);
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
  // December has no month to its right, so the question is left out for index 11.
  if (index < 11) {
    const int a = message(QStringLiteral("Do you want to copy this month's entry of Total Income to the Right?"),
                          QuestionYesNoDefaultNo, QStringLiteral("Total Income Row"));
    // Copies the caption as already limited and formatted, over whatever the later months held:
    // from October, index 9, it fills November and December.
    if (a == AnswerYes)
      for (int i = index + 1; i < kBudgetMonths; ++i) Label5[size_t(i)]->setCaption(label->caption());
  }
  // One pass after the copying is enough, since it works out all twelve balances.
  RecalculateMonthlySums();
  VSGd1->setFocus();
}

// ---- Printing

void BudgetScreen::layOutPrintout(int printout) {
  // Printout 1 is the totals view with its chart; any other number, such as the 0 passed by the
  // print button and menu, is the budget grid.
  if (printout == 1) BuildTotalsPrintout();
  else BuildBudgetPrintout();
}

// Lays the grid out into the preview's layout. The cells and figures are copied before pending
// events run, so the pages show one single state of the budget.
void BudgetScreen::BuildBudgetPrintout() {
  showBusyPointer();
  const BudgetYearData data = yearData();
  BudgetPrintSource s;
  s.year = OpenYear.trimmed();
  s.today = today();
  // The source holds a pointer to the local copy, not a copy of its own, so it must not be kept
  // beyond this method.
  s.data = &data;
  s.expenses = monthTexts(Label3);
  s.incomes = monthTexts(Label5);
  s.balances = monthTexts(Label7);
  LetPendingEventsRun();
  // The qm:: is needed: without it the name would find this member, which hides the free function
  // of the same name.
  qm::BuildBudgetPrintout(SSPanel80->layout(), programState().PrinterFontSettings.toChoice(), GridlineOption, s);
  LetPendingEventsRun();
  showDefaultPointer();
}

// Prints what the totals view holds at the moment, its rows, captions and colours, and computes
// nothing anew. BuildYearTotals must therefore have filled the view before.
void BudgetScreen::BuildTotalsPrintout() {
  showBusyPointer();
  PrintLayout& l = SSPanel80->layout();
  TotalsPrintSource s;
  s.year = Combo1->currentText();
  s.today = today();
  s.rows = totals_.rows;
  s.captions = {Label10->caption(), Label11->caption(), Label12->caption()};
  s.totals = {Label13->caption(), Label14->caption(), Label15->caption()};
  s.percents = {Label16->caption(), Label17->caption(), Label18->caption()};
  s.balanceColour = Label15->foreColour();
  s.balancePercentColour = Label18->foreColour();
  s.basisText = Label19->caption();
  s.printGraph = SSCheck1->isChecked();
  // The chart at 150 dots an inch in the proportions of its printed box, kept as
  // "Chartxxx.jpg" and drawn from the same picture.
  const QRectF box = TotalsChartBox(l.isLandscape());
  // The box is in twips, 1440 to the inch, and the picture in dots, 150 to the inch: a box 7200
  // twips wide gives a picture 750 dots wide.
  s.chart = Chart2D1->picture(QSize(int(box.width() / 1440 * 150), int(box.height() / 1440 * 150)), 150);
  ChartControl::saveJpeg(s.chart, ProgramFolder::filePath(QStringLiteral("Chartxxx.jpg")));
  qm::BuildTotalsPrintout(l, programState().PrinterFontSettings.toChoice(), s);
  showDefaultPointer();
}

// ---- Totals for the year and chart

void BudgetScreen::createTotalsView() {
  // Builds the totals view once, hidden, and connects it; its contents come later from
  // BuildYearTotals and BuildTotalsChart. The month labels are connected to the popup here too, so
  // the constructor has to make them first.
  const QFont sans(QStringLiteral("MS Sans Serif"), 8);
  const QFont bold(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
  QWidget* c = client();
  Panel3D1 = place(new ui::Panel3D(c), QStringLiteral("Panel3D1"), QRect(60, 60, 11790, 7890));
  Panel3D1->setAccessibleName(QStringLiteral("Totals For Year"));
  Panel3D1->setCaptionAlignment(Qt::AlignLeft | Qt::AlignTop);
  setDesignFont(Panel3D1, sans);
  Panel3D1->hide();
  Panel3D7 = place(new ui::Panel3D(Panel3D1), QStringLiteral("Panel3D7"), QRect(150, 547, 3930, 5500));
  Panel3D7->setAccessibleName(QStringLiteral("Item totals"));
  Grid2 = place(new GridControl(Panel3D7), QStringLiteral("Grid2"), QRect(45, 47, 3845, 4460));
  Grid2->setAccessibleName(QStringLiteral("Item totals"));
  setDesignFont(Grid2, sans);
  Grid2->setCols(3);
  Grid2->setFixedRows(1);
  Grid2->setFixedCols(0);
  Grid2->setRows(2);
  Grid2->setEditable(GridEditNone);
  Grid2->setScrollTips(true);
  Grid2->setHighlight(GridHighlight::Never);
  // Lies behind the chart and is slightly larger on every side. It is made first because later
  // siblings are stacked above earlier ones.
  Label6 = place(new ui::Label(Panel3D1), QStringLiteral("Label6"), QRect(4170, 547, 7500, 6360));
  Chart2D1 = place(new ChartControl(Panel3D1), QStringLiteral("Chart2D1"), QRect(4245, 660, 7330, 6160));
  Chart2D1->setAccessibleName(QStringLiteral("Chart"));

  // Makes one summary line of three labels and stores them in the members passed by reference. The
  // stem lists the label numbers in the order caption, value, percent: "10,13,16" gives Label10,
  // Label13 and Label16.
  auto summary = [&](ui::Label*& caption, ui::Label*& value, ui::Label*& percent, int top, const QString& text,
                     const QString& stem) {
    caption = place(new ui::Label(Panel3D7), QStringLiteral("Label%1").arg(stem.section(u',', 0, 0)),
                    QRect(45, top, 1750, 255));
    value = place(new ui::Label(Panel3D7), QStringLiteral("Label%1").arg(stem.section(u',', 1, 1)),
                  QRect(1815, top, 960, 255));
    percent = place(new ui::Label(Panel3D7), QStringLiteral("Label%1").arg(stem.section(u',', 2, 2)),
                    QRect(2760, top, 1100, 255));
    caption->setCaption(text);
    for (ui::Label* l : {caption, value, percent}) {
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      setDesignFont(l, l == caption ? bold : sans);
      l->setAccessibleName(text.trimmed());
    }
  };
  summary(Label10, Label13, Label16, 4500, QStringLiteral("Total Expenses: "), QStringLiteral("10,13,16"));
  summary(Label11, Label14, Label17, 4800, QStringLiteral("Total Income: "), QStringLiteral("11,14,17"));
  summary(Label12, Label15, Label18, 5100, QStringLiteral("Balance: "), QStringLiteral("12,15,18"));
  for (ui::Label* l : {Label12, Label15, Label18}) l->setHandPointer(true);
  // The Balance row's back is the other rows' until it is highlighted.
  for (ui::Label* l : {Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18})
    l->setBackColour(Label4->backColour());

  Label19 = place(new ui::Label(Panel3D1), QStringLiteral("Label19"), QRect(600, 6200, 3480, 255));
  setDesignFont(Label19, sans);
  Label9 = place(new ui::Label(Panel3D1), QStringLiteral("Label9"), QRect(960, 6500, 2325, 264));
  Label9->setCaption(QStringLiteral("Click Item to Highlight in Graph"));
  setDesignFont(Label9, sans);

  auto button = [&](const QString& name, const QString& caption, const QRect& r) {
    auto* b = place(new ui::CommandButton(Panel3D1), name, r);
    b->setCaption(caption);
    setDesignFont(b, sans);
    return b;
  };
  Command14 = button(QStringLiteral("Command14"), QStringLiteral("&Print Options"), QRect(600, 7260, 1530, 373));
  Command12 = button(QStringLiteral("Command12"), QStringLiteral("Ch&ange %"), QRect(2400, 7250, 1050, 373));
  Command9 = button(QStringLiteral("Command9"), QStringLiteral("&Close"), QRect(4485, 7260, 1390, 373));

  Frame1 = place(new QGroupBox(QStringLiteral("Chart Type"), Panel3D1), QStringLiteral("Frame1"),
                 QRect(6330, 7000, 2070, 810));
  setDesignFont(Frame1, sans);
  const QString types[3] = {QStringLiteral("Bar"), QStringLiteral("Pie"), QStringLiteral("Stacking")};
  for (int i = 0; i < 3; ++i) {
    const int lefts[3] = {60, 630, 1200}, widths[3] = {560, 560, 850};
    SSOption1[size_t(i)] = place(new QRadioButton(types[i], Frame1), QStringLiteral("SSOption1(%1)").arg(i),
                                 QRect(lefts[i], 330, widths[i], 300));
    setDesignFont(SSOption1[size_t(i)], sans);
  }
  SSOption1[0]->setChecked(true);
  // Radio buttons exclude one another within their parent, so the orientation needs a group box of
  // its own; in Frame1 a choice here would clear the chart type.
  Frame2 = place(new QGroupBox(QStringLiteral("Orientation"), Panel3D1), QStringLiteral("Frame2"),
                 QRect(8985, 7000, 1530, 810));
  setDesignFont(Frame2, sans);
  const QString orientations[2] = {QStringLiteral("Vertical"), QStringLiteral("Horizontal")};
  for (int i = 0; i < 2; ++i) {
    SSOption2[size_t(i)] = place(new QRadioButton(orientations[i], Frame2), QStringLiteral("SSOption2(%1)").arg(i),
                                 QRect(90, 240 + i * 260, 1400, 255));
    setDesignFont(SSOption2[size_t(i)], sans);
  }
  SSOption2[0]->setChecked(true);

  connect(Command9, &ui::CommandButton::clicked, this, &BudgetScreen::CloseTotalsView);
  connect(Command14, &ui::CommandButton::clicked, this, &BudgetScreen::ShowTotalsPrintOptions);
  connect(Command12, &ui::CommandButton::clicked, this, &BudgetScreen::SwitchPercentageBasis);
  // The clicked signal is not sent by setChecked, so SetChartType and SetChartOrientation can set
  // the buttons themselves without being called again.
  for (int i = 0; i < 3; ++i)
    connect(SSOption1[size_t(i)], &QRadioButton::clicked, this, [this, i] { SetChartType(i); });
  for (int i = 0; i < 2; ++i)
    connect(SSOption2[size_t(i)], &QRadioButton::clicked, this, [this, i] { SetChartOrientation(i); });
  connect(Grid2, &GridControl::clicked, this, &BudgetScreen::HighlightTotalsItem);
  // Enter on the totals grid highlights its current item, so it keeps the cursor there.
  Grid2->setEnterMovesDown(false);
  connect(Grid2, &GridControl::keyReleased, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) HighlightTotalsItem();
  });
  connect(Grid2, &GridControl::scrollTipWanted, this, [this](int row) {
    // For example " Row 3: Rent " while the third item is scrolled past.
    Grid2->setScrollTipText(QStringLiteral(" Row ") + QString::number(row) + QStringLiteral(": ") +
                            Grid2->cellText(row, 0) + QStringLiteral(" "));
  });
  for (ui::Label* l : {Label12, Label15, Label18})
    connect(l, &ui::Label::clicked, this, &BudgetScreen::HighlightBalance);

  const auto popup = [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  };
  // The grid passes on the place of the click for the popup; the labels, buttons and panels below
  // report the button alone.
  connect(Grid2, &GridControl::rightButtonReleased, this, [this](QPoint at) { PrepareOptionsPopup(at); });
  for (ui::CommandButton* b : {Command12, Command9, Command14})
    connect(b, &ui::CommandButton::mouseReleased, this, popup);
  for (ui::Label* l :
       {Label9, Label10, Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19})
    connect(l, &ui::Label::mouseReleased, this, popup);
  for (ui::Label* l : Label3) connect(l, &ui::Label::mouseReleased, this, popup);
  for (ui::Label* l : Label5) connect(l, &ui::Label::mouseReleased, this, popup);
  for (ui::Label* l : Label7) connect(l, &ui::Label::mouseReleased, this, popup);
  for (ui::Panel3D* p : {Panel3D1, Panel3D7}) connect(p, &ui::Panel3D::mouseReleased, this, popup);
}

// The base class comes first, because the column widths are shares of the width the totals grid
// has after placement.
void BudgetScreen::onActivate() {
  YearGridWorkbook::onActivate();
  sizeTotalsColumns();
}

void BudgetScreen::sizeTotalsColumns() {
  // A grid without a width yet is measured by its design size. At 3845 twips the columns become
  // 1769, 904 and 1000.
  const int w = Grid2->widthTwips() > 0 ? Grid2->widthTwips() : designRect(Grid2).width();
  const double shares[3] = {0.46, 0.235, 0.26};
  for (int c = 0; c < 3; ++c) Grid2->setColumnWidth(c, int(std::lround(w * shares[c])));
  Grid2->setColumnAlignment(0, GridAlignment::LeftCenter);
  Grid2->setColumnAlignment(1, GridAlignment::RightCenter);
  Grid2->setColumnAlignment(2, GridAlignment::RightCenter);
}

// Label19's text and PercentageBasis form a pair and must change together, here as in
// SwitchPercentageBasis; the totals printout takes its basis line from the label.
void BudgetScreen::CentreMainPanel() {
  // The placement itself is the activation's; the basis starts at the Total Income.
  Label19->setCaption(QStringLiteral("% = Item Totals divided by Total Income"));
  PercentageBasis = 0;
}

// The pointer is tested for calls made before the view exists. A widget also counts as not visible
// while its window is hidden, so the answer is false then too.
bool BudgetScreen::totalsShown() const { return Panel3D1 && Panel3D1->isVisible(); }

// Returns true when the totals view was open and has now been closed, false when there was nothing
// to close.
bool BudgetScreen::closeOwnPanel() {
  if (totalsShown()) {
    CloseTotalsView();
    return true;
  }
  return false;
}

// The texts are those on the screen, so a capped expense total enters the totals view and the
// printouts as 99999, not as its real sum.
std::array<QString, kBudgetMonths> BudgetScreen::monthTexts(const std::array<ui::Label*, kBudgetMonths>& labels) const {
  std::array<QString, kBudgetMonths> out;
  for (int i = 0; i < kBudgetMonths; ++i) out[size_t(i)] = labels[size_t(i)]->caption();
  return out;
}

// Opens the totals view, or closes it when it is open. The entry check comes before either; it
// wants an entry within rows 1 to 8 and an income other than 0.
void BudgetScreen::ShowOrHideTotals() {
  if (!budget::TotalsEntryCheck(yearData(), monthTexts(Label5))) {
    message(QStringLiteral("There must be at least one entry and at least one income entry to view Totals!"),
            QuestionOk, QStringLiteral("View Totals"));
    return;
  }
  if (totalsShown()) {
    CloseTotalsView();
    return;
  }
  showBusyPointer();
  Grid2->clearBackgroundPicture();
  const std::optional<QColor> back = colourFromText(GridBackgroundChoice);
  Grid2->setBackColour(back ? *back : palette().color(QPalette::Base));
  Grid2->setForeColour(VSGd1->foreColour());
  Grid2->setHighlight(GridHighlight::Never);
  Grid2->setRows(2);
  Grid2->setCellText(1, 0, QString());
  Grid2->setCellText(1, 1, QString());
  // Remembers the grid's current cell so that CloseTotalsView can return to it.
  totalsCol_ = VSGd1->col();
  totalsRow_ = VSGd1->row();
  // The order matters: the chart reads totals_ and takes its item names from Grid2, both filled by
  // BuildYearTotals.
  const budget::TotalsOutcome outcome = BuildYearTotals();
  BuildTotalsChart();
  // In this case BuildYearTotals returned before disabling any control and the panel is not shown
  // yet, so there is nothing to undo.
  if (outcome == budget::TotalsOutcome::NoIncome) {
    showDefaultPointer();
    StatusBar1->setCaption(QStringLiteral(" ") + config().caption);
    message(QStringLiteral("Please enter at least the first row of data and the Total Income!"), QuestionOk,
            QStringLiteral("Totals Button"));
    return;
  }
  StatusBar1->setCaption(QStringLiteral(" Totals For Year"));
  Panel3D1->show();
  Panel3D1->raise();
  sizeTotalsColumns();
  // Label11 is never highlighted, so its back is the normal colour; this clears a Balance
  // highlight left from an earlier showing.
  for (ui::Label* l : {Label12, Label15, Label18}) l->setBackColour(Label11->backColour());
  // An action shows a check mark only when it is checkable, so this comes before the mark is set.
  mOT->setCheckable(true);
  mOT->setChecked(true);
  // Nothing to switch with one item row, or with no expenses to divide by.
  Command12->setEnabled(Grid2->rows() != 2 && fmt::val(Label13->caption()) != 0);
  Command9->setFocus();
  showDefaultPointer();
}

// Hides the totals view and undoes what opening it did: the menu mark, the disabled controls, the
// current cell and the status text. Loading another year comes through here as well.
void BudgetScreen::CloseTotalsView() {
  mOT->setChecked(false);
  // The grid takes the focus before the view goes, so that it passes to no other control.
  if (isVisible()) VSGd1->setFocus();
  Panel3D1->hide();
  // The same four buttons and menu that BuildYearTotals disables; a control added to one list must
  // be added to the other.
  for (ui::CommandButton* b : {Command2, Command5, Command6, Command7}) b->setEnabled(true);
  mED->setEnabled(true);
  VSGd1->setCurrentCell(totalsRow_, totalsCol_);
  if (isVisible()) VSGd1->setFocus();
  StatusBar1->setCaption(QStringLiteral(" ") + config().caption);
}

// Computes the totals into totals_ and copies them into the summary labels and the grid. It serves
// both the opening of the view and a change of basis, and takes the basis from PercentageBasis.
budget::TotalsOutcome BudgetScreen::BuildYearTotals() {
  totals_ = budget::BuildYearTotals(Combo1->currentText(), yearData(), monthTexts(Label3), monthTexts(Label5),
                                    PercentageBasis);
  const budget::YearTotals& t = totals_;
  Panel3D1->setCaption(t.caption);
  Label13->setCaption(t.totalExpenses);
  Label14->setCaption(t.totalIncome);
  Label15->setCaption(t.balance);
  Label16->setCaption(t.expensesPercent);
  Label18->setCaption(t.balancePercent);
  // Without an income the method stops here, with the item rows and Label17 untouched and the
  // buttons still enabled.
  if (t.outcome == budget::TotalsOutcome::NoIncome) return t.outcome;
  Label17->setCaption(t.incomePercent);
  // The main grid's commands stay off while the totals cover it; CloseTotalsView turns them on
  // again.
  for (ui::CommandButton* b : {Command2, Command5, Command6, Command7}) b->setEnabled(false);
  mED->setEnabled(false);
  const QColor red(128, 0, 0);
  Label15->setForeColour(t.balanceNegative ? red : QColor(Qt::black));
  Label18->setForeColour(t.balancePercentNegative ? red : QColor(Qt::black));
  Grid2->setRows(1);
  // One row more than there are items, for the headings in row 0, so item i stands in grid row i +
  // 1.
  Grid2->setRows(int(t.rows.size()) + 1);
  for (int i = 0; i < int(t.rows.size()); ++i) {
    const budget::TotalsRow& r = t.rows[size_t(i)];
    Grid2->setCellText(i + 1, 0, r.item);
    Grid2->setCellText(i + 1, 1, r.total);
    Grid2->setCellText(i + 1, 2, r.percent);
  }
  KeepTotalsItemCount(int(t.rows.size()));
  return t.outcome;
}

// Gives the chart one series for each item and a last one for the Balance. With three items there
// are four values: series 1 to 3 take values 0 to 2, and series 4 takes the last. BuildYearTotals
// must have run before.
void BudgetScreen::BuildTotalsChart() {
  // Every path must reach the setBatch(false) at the end, so no return may be put in between.
  Chart2D1->setBatch(true);
  Chart2D1->setSeriesCount(ItemSeriesCount + 1);
  Chart2D1->removeLabels();
  const std::vector<float> values = budget::TotalsChartValues(totals_, PercentageBasis);
  for (int s = 1; s <= ItemSeriesCount; ++s) {
    // The last value is the Balance's and is kept from the items. The size is cast to int before 1
    // is taken off, because an unsigned 0 - 1 would wrap round and let an empty vector be indexed.
    Chart2D1->setValue(s, s - 1 < int(values.size()) - 1 ? values[size_t(s - 1)] : 0.0f);
    Chart2D1->addLabel(Grid2->cellText(s, 0));
  }
  // On the Total Expenses basis the Balance's value is 0, so its label is a blank; it is still
  // added, to keep one label for each series.
  Chart2D1->addLabel(PercentageBasis == 0 ? QStringLiteral("Balance") : QStringLiteral(" "));
  Chart2D1->setValue(ItemSeriesCount + 1, values.empty() ? 0.0f : values.back());
  Chart2D1->setBatch(false);
}

// Takes the highlight off every series, the Balance's included. Pie emphasis is cleared only while
// ChartTypeIndex still says pie, so a change of type must call this before it sets the new index.
void BudgetScreen::ResetChartHighlight() {
  for (int s = 1; s <= ItemSeriesCount + 1; ++s) {
    Chart2D1->setHighlighted(s, false);
    if (ChartTypeIndex == 1) Chart2D1->setPieEmphasis(s, false);
  }
  LetPendingEventsRun();
}

// Switches the divisor of the item percentages and builds the grid and chart again. An item of 500
// with an income of 2000 and expenses of 1000 goes from 25 to 50 percent.
void BudgetScreen::SwitchPercentageBasis() {
  if (PercentageBasis == 1) {
    Label19->setCaption(QStringLiteral("% = Item Totals divided by Total Income"));
    PercentageBasis = 0;
  } else {
    Label19->setCaption(QStringLiteral("% = Item Totals divided by Total Expenses"));
    PercentageBasis = 1;
  }
  showBusyPointer();
  // Highlights are cleared because the series they pointed at get new values, and the Balance has
  // no share on the expenses basis.
  for (ui::Label* l : {Label12, Label15, Label18}) l->setBackColour(Label11->backColour());
  Grid2->setHighlight(GridHighlight::Never);
  BuildYearTotals();
  ResetChartHighlight();
  Chart2D1->removeLabels();
  LetPendingEventsRun();
  BuildTotalsChart();
  showDefaultPointer();
}

// Changes the kind of chart and drops the current highlight; the values stay as they are. Indices
// are 0 for bar, 1 for pie and 2 for stacking, and any other is ignored.
void BudgetScreen::SetChartType(int index) {
  if (index < 0 || index > 2) return;
  Grid2->setHighlight(GridHighlight::Never);
  // Must run before ChartTypeIndex changes below, or a pie slice would keep its emphasis when the
  // pie is left.
  ResetChartHighlight();
  if (PercentageBasis == 0)
    for (ui::Label* l : {Label12, Label15, Label18}) l->setBackColour(Label11->backColour());
  ChartTypeIndex = index;
  if (index == 0) {
    Chart2D1->setChartType(ChartType::Bar);
  } else if (index == 1) {
    Chart2D1->setChartType(ChartType::Pie);
    Chart2D1->setPieView(20, 20);
  } else {
    Chart2D1->setChartType(ChartType::StackingBar);
  }
  // Keeps the button in step when the type is set by a call and not by a click on it.
  if (!SSOption1[size_t(index)]->isChecked()) SSOption1[size_t(index)]->setChecked(true);
}

void BudgetScreen::SetChartOrientation(int index) {
  if (index != 0 && index != 1) return;
  Chart2D1->setHorizontal(index == 1);
  if (!SSOption2[size_t(index)]->isChecked()) SSOption2[size_t(index)]->setChecked(true);
}

// Marks the totals grid's current item in the chart. Grid row and series number are the same,
// since row 0 holds the headings: the item in row 3 is series 3.
void BudgetScreen::HighlightTotalsItem() {
  showBusyPointer();
  if (PercentageBasis == 0)
    for (ui::Label* l : {Label12, Label15, Label18}) l->setBackColour(Label11->backColour());
  Grid2->setHighlight(GridHighlight::Always);
  ResetChartHighlight();
  const int s = Grid2->row();
  // Leaves out the heading row and any row beyond the charted items, where series ItemSeriesCount
  // + 1 would be the Balance.
  if (s >= 1 && s <= ItemSeriesCount) {
    Chart2D1->setHighlighted(s, true);
    if (ChartTypeIndex == 1) Chart2D1->setPieEmphasis(s, true);
  }
  Command9->setFocus();
  showDefaultPointer();
}

// Marks the Balance in its three labels and in the chart, where it is the series after the last
// item. It does nothing on the Total Expenses basis, where that series is 0 and has a blank label.
void BudgetScreen::HighlightBalance() {
  if (PercentageBasis != 0) return;
  showBusyPointer();
  // Item and Balance are never highlighted together: the grid's mark goes here, and
  // HighlightTotalsItem resets these labels in turn.
  Grid2->setHighlight(GridHighlight::Never);
  for (ui::Label* l : {Label12, Label15, Label18}) l->setBackColour(QColor(0, 255, 255));
  ResetChartHighlight();
  Chart2D1->setHighlighted(ItemSeriesCount + 1, true);
  if (ChartTypeIndex == 1) Chart2D1->setPieEmphasis(ItemSeriesCount + 1, true);
  Command9->setFocus();
  showDefaultPointer();
}

}  // namespace qm
