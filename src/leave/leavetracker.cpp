/*
 * Runs the sick leave and vacation trackers as one grid screen that differs only in the LeaveKind
 * it is built with. Opening a year moves it from files_ into the grid and recalculates it; saving,
 * printing and the clipboard all take their rows from yearData, which reads the grid as it stands.
 * Grid rows and columns count from 1, with the headings in row 0, while LeaveRow counts from 0, so
 * every passage between them shifts by one.
 */
#include "leave/leavetracker.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "leave/leaveprintout.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"

namespace qm {

void registerLeaveScreens() {
  registerScreenClass<SickLeaveScreen>();
  registerScreenClass<VacationScreen>();
}

namespace {
const QColor kDarkRed(128, 0, 0);
// Grid columns, one more than the LeaveRow index: Used is column 14 here and row[13] in the leave
// rules.
constexpr int kUsedCol = 14, kAuthCol = 15, kBalCol = 16;
}  // namespace

// Built on first use and then shared by reference. The file extensions must differ between the two
// kinds, since both keep their years in the program folder under the year's name.
const LeaveKind& LeaveTracker::sickLeaveKind() {
  static const LeaveKind k{QStringLiteral("Employee Data - Employee Sick Leave Tracker"),
                           QStringLiteral("Employee Sick Leave Tracker"),
                           QStringLiteral(".Sl1"),
                           QStringLiteral(".Sl2"),
                           CategorySickLeave,
                           5100,
                           5050,
                           ExportScreen::SickLeave,
                           QStringLiteral("Sick Leave")};
  return k;
}

const LeaveKind& LeaveTracker::vacationKind() {
  static const LeaveKind k{QStringLiteral("Employee Data - Employee Vacation Tracker"),
                           QStringLiteral("Employee Vacation Tracker"),
                           QStringLiteral(".Vl1"),
                           QStringLiteral(".Vl2"),
                           CategoryVacation,
                           5110,
                           5110,
                           ExportScreen::Vacation,
                           QStringLiteral("Vacation")};
  return k;
}

// Works from its argument alone, because the constructor calls it before kind_ has a value.
YearGridConfig LeaveTracker::trackerConfig(const LeaveKind& kind) {
  YearGridConfig c;
  c.caption = kind.caption;
  c.questionTitle = kind.title;
  c.closeQuestionTitle = kind.title;
  c.fileNoun = kind.title;
  c.headings = QStringList{QStringLiteral("Employee Name")};
  for (int m = 1; m <= 12; ++m) c.headings << fmt::shortMonthName(m);
  c.headings << QStringLiteral("Used") << QStringLiteral("Auth") << QStringLiteral("Bal");
  // The shares are 0.015 and 0.21, then 0.049 for each of the 15 amount columns, which makes 0.96
  // of the width in all.
  c.columnShares = {0.015, 0.21};
  for (int i = 0; i < 15; ++i) c.columnShares.push_back(0.049);
  c.itemLimit = 30;
  c.amountLimit = 5;
  c.inputLimit = 30;
  // The number and both texts must agree, and usedAndBalance caps a year's sum at the same 999.99.
  c.amountCap = 999.99;
  c.amountCapText = QStringLiteral("999.99");
  c.amountCapMessage = QStringLiteral("Cell entries are limited to 999.99!");
  c.amountPattern = QStringLiteral("###.00");
  // The smallest count of 51 includes the heading row, which leaves 50 rows for employees.
  c.rows = kLeaveMinRowCount - 1;
  c.firstYear = 1990;
  c.listFirstYear = 2000;
  c.lastYear = 2089;
  c.helpTopic = kind.helpTopic;
  c.backupCode = kind.backupCode;
  c.exportScreen = kind.exportScreen;
  c.exportPrefix = kind.exportPrefix;
  c.growingRows = true;
  c.maxRows = kLeaveMaxDataRows;
  // The 9,001 is written out here and must follow kLeaveMaxDataRows.
  c.insertLimitMessage = QStringLiteral("The tracker holds 9,001 rows, the most it can keep.\rDelete a row first.");
  // The name is column 1 and Jan column 2, so Dec is column 13.
  c.lastMonthColumn = 13;
  c.lastMaskedColumn = kAuthCol;
  c.clickToFirstColumn = {kUsedCol, kBalCol};
  c.keepTargetRow = true;
  c.autoSizeLength = 82;
  c.spellWriteBackLength = 30;
  c.spellCutLength = 30;
  c.spellHelpTopic = kind.spellHelpTopic;
  return c;
}

// The base is built first and reads kind before it is moved into kind_. files_ takes its
// extensions from kind_, so kind_ has to be declared ahead of files_ in the class.
LeaveTracker::LeaveTracker(const QString& name, LeaveKind kind)
    : YearGridWorkbook(name, kDesignSize, trackerConfig(kind)),
      kind_(std::move(kind)),
      files_(kind_.yearExtension, kind_.countExtension) {
  // The destructor stores TargetRow under the object name, so a screen built later with the same
  // name takes up that row again.
  TargetRow = clickedRows_.value(name);
  arrangeLayout();

  // The names copy is the top bar's button; the year copy stays the Edit menu's.
  disconnect(Command7, &ui::CommandButton::clicked, this, &YearGridWorkbook::CopyYearToNextYear);
  // Had the base's connection stayed, one click would run both copies.
  connect(Command7, &ui::CommandButton::clicked, this, &LeaveTracker::CopyNamesAndAuthToNextYear);
  ui::onMenuClick(mOCopy, this, [this] { CopyGridToClipboard(); });
  ui::onMenuClick(mECopy, this, [this] { CopyGridToClipboard(); });
  // The menu's items are set each time it is about to open, so they follow the year and the names
  // of that moment.
  connect(mU, &QMenu::aboutToShow, this, &LeaveTracker::PrepareLeaveUtilitiesMenu);

  // Printing.
  connect(Command2, &ui::CommandButton::clicked, this, [this] { ShowPrintOptions(0); });
  ui::onMenuClick(mOPrt, this, [this] {
    StatusBar1->setCaption(QStringLiteral(" Print Options"));
    ShowPrintOptions(0);
    StatusBar1->setCaption(QStringLiteral(" ") + config().caption);
  });
}

LeaveTracker::~LeaveTracker() { clickedRows_.insert(objectName(), TargetRow); }

void LeaveTracker::forgetClickedRows() { clickedRows_.clear(); }

// Overrides the places the base screen gave its controls, so it must run after the base is built.
// The positions are in design units, not pixels.
void LeaveTracker::arrangeLayout() {
  Panel3D3->setCaption(kind_.title);
  setDesignFont(Panel3D3, QFont(QStringLiteral("Times New Roman"), 12));
  Panel3D3->setAccessibleName(kind_.title);
  setDesignRect(Panel3D5, QRect(105, 105, 11730, 435));
  setDesignRect(Label1, QRect(165, 100, 1080, 255));
  setDesignRect(Combo1, QRect(1275, 60, 960, 315));
  // The input box holds a whole name of 30 characters: it starts where the label's caption
  // ends and reaches the copy button, which with the cell display moves up to the bar's end.
  setDesignRect(Label8, QRect(2335, 100, 800, 255));
  setDesignRect(Text1, QRect(3155, 60, 3310, 315));
  // The bar is filled from left to right without overlap: the input box ends at 6465, this button
  // runs from 6665 to 10165, and the cell display from 10245 to 11610. Widening one means moving
  // those after it.
  setDesignRect(Command7, QRect(6665, 60, 3500, 311));
  Command7->setCaption(QStringLiteral("Copy Employee Name/Auth to Next Year(&Yr)"));
  setDesignRect(Panel3D4, QRect(10245, 60, 1365, 311));
  setDesignRect(VSGd1, QRect(130, 525, 11660, 6830));
  // The five lower buttons share one row at 7475, below the grid's end at 7355, with gaps of 90 to
  // 100 between them.
  setDesignRect(Command6, QRect(200, 7475, 2200, 388));
  setDesignRect(Command2, QRect(2500, 7475, 2310, 388));
  setDesignRect(Command5, QRect(4900, 7475, 2200, 388));
  setDesignRect(Command15, QRect(7200, 7475, 2200, 388));
  setDesignRect(Command3, QRect(9500, 7475, 2200, 388));
  // Copying to the right is the Edit menu's; the tracker has no totals.
  Command4->hide();
  const QList<QAction*> items = mO->actions();
  const qsizetype t = items.indexOf(mOT);
  // Hiding the item alone would leave its separator standing. The test on t covers an item that is
  // not found (-1) and one with nothing before it (0).
  if (t > 0 && items[t - 1]->isSeparator()) items[t - 1]->setVisible(false);
  mOT->setVisible(false);
}

void LeaveTracker::layOutPrintout(int) { BuildLeaveTrackerPrintout(); }

// Prints what the grid shows, including changes not saved yet.
void LeaveTracker::BuildLeaveTrackerPrintout() {
  showBusyPointer();
  PrintLayout& l = SSPanel80->layout();
  // Auto Size fits 104 letters in landscape and 82 in portrait.
  SSPanel80->setAutoSizeLength(l.isLandscape() ? 104 : 82);
  // Copied before pending events run, so an edit made meanwhile cannot change the printout. The
  // copy must also outlive the build, because LeavePrintSource holds only a pointer to it.
  const std::vector<LeaveRow> rows = yearData().rows;
  const LeavePrintSource s{QStringLiteral(" ") + kind_.title + QStringLiteral(" For ") + OpenYear, today(), &rows};
  LetPendingEventsRun();
  // The qm:: is needed because this method has the same name and would hide the free function.
  qm::BuildLeaveTrackerPrintout(l, programState().PrinterFontSettings.toChoice(), GridlineOption, s);
  LetPendingEventsRun();
  showDefaultPointer();
}

QString LeaveTracker::todaysYear() const { return leave::todaysLeaveYear(today()); }

// Grid cell (1, 1) becomes rows[0][0]; the heading row is counted in rowCount but not copied.
LeaveYearData LeaveTracker::yearData() const {
  LeaveYearData d;
  d.rowCount = RowCount();
  d.rows.resize(size_t(std::max(0, d.rowCount - 1)));
  for (int r = 1; r < d.rowCount; ++r)
    for (int c = 1; c <= kLeaveCols; ++c) d.rows[size_t(r - 1)][size_t(c - 1)] = VSGd1->cellText(r, c);
  return d;
}

bool LeaveTracker::readYear(const QString& year) {
  // Every opening starts from an empty grid with the heading row.
  const LeaveYearData d = files_.load(year);
  fillGrid([&d](int r, int c) { return d.rows[size_t(r - 1)][size_t(c - 1)]; }, d.rowCount - 1);
  // Replaces the Used and Bal texts from the file where the rule gives a result, and sets the bold
  // and the colour of Bal, which the files do not hold.
  RecalculateUsedAndBalance();
  // A year without files is no failure: load gives blank rows and the grid opens empty.
  return true;
}

WriteResult LeaveTracker::writeYear(const QString& year) { return files_.save(year, yearData()); }

WriteResult LeaveTracker::copyYear(const QString& year, bool* copied) {
  // The year is turned into a number and back, so "2014" gives "2015".
  return files_.copyToNextYear(year, QString::number(qint64(fmt::val(year)) + 1), copied);
}

QString LeaveTracker::saveFailedText(const QString& year) const {
  return QStringLiteral("The ") + year + QLatin1Char(' ') + kind_.title +
         QStringLiteral(" could not be saved!\rCheck that the program folder can be written to and try again.");
}

QString LeaveTracker::copyFailedText(const QString& year, const QString& next) const {
  return QStringLiteral("The ") + year + QLatin1Char(' ') + kind_.title +
         QStringLiteral(" files could not be copied to ") + next + QLatin1Char('.');
}

// Applies the same rule as the function in the leave namespace, but cell by cell on the grid, so
// that the weight and colour of Bal can be set as well.
void LeaveTracker::RecalculateUsedAndBalance() {
  // Reads the cells' texts directly: the current cell stays where the caller put it.
  const int rows = RowCount();
  // One array serves all rows: every index the rule reads is filled again before the call, and
  // Used and Bal are not among them.
  LeaveRow row;
  const GridFill fill(VSGd1);
  for (int r = 1; r < rows; ++r) {
    row[0] = VSGd1->cellText(r, 1);
    if (row[0].trimmed().isEmpty()) continue;
    for (int c = 2; c <= 13; ++c) row[size_t(c - 1)] = VSGd1->cellText(r, c);
    row[kAuthCol - 1] = VSGd1->cellText(r, kAuthCol);
    const std::optional<leave::UsedAndBalance> u = leave::usedAndBalance(row);
    if (!u) continue;
    // A cell that already shows the result is not written again.
    if (VSGd1->cellText(r, kUsedCol) != u->used) VSGd1->setCellText(r, kUsedCol, u->used);
    if (u->balance) {
      if (VSGd1->cellText(r, kBalCol) != *u->balance) VSGd1->setCellText(r, kBalCol, *u->balance);
      VSGd1->setCellBold(r, kBalCol, kBalCol, true);
      // Black has to be set too, or a balance that is no longer negative would stay red.
      VSGd1->setCellForeColour(r, kBalCol, kBalCol, u->negative ? kDarkRed : QColor(Qt::black));
    }
  }
  showDefaultPointer();
}

// The entries to be replaced are looked for in next year's saved file, while the names and Auth
// come from the grid, with any unsaved changes. The second question is asked only after a Yes to
// the first and only when month entries were found, and both default to No.
void LeaveTracker::CopyNamesAndAuthToNextYear() {
  const QString next = QString::number(qint64(fmt::val(OpenYear)) + 1);
  const int a = message(QStringLiteral("Copy ") + OpenYear +
                            QStringLiteral(" file (Employee Names and Auth Only) to ") + next + QLatin1Char('?'),
                        QuestionYesNoDefaultNo, QStringLiteral("Copy Year"));
  // Next year's month entries go only when the user says so.
  const bool replace =
      a == AnswerYes &&
      (!files_.holdsMonthEntries(next) ||
       message(next + QStringLiteral(" already holds leave entries. Replace them with the names and Auth of ") +
                   OpenYear + QLatin1Char('?'),
               QuestionYesNoDefaultNo, QStringLiteral("Copy Year")) == AnswerYes);
  if (replace && !files_.copyNamesAndAuth(next, yearData()))
    message(QStringLiteral("The names could not be copied to ") + next + QLatin1Char('.'), CriticalOk,
            QStringLiteral("Copy Year"));
  // Reached on every answer, so the keyboard is back in the grid even after a No.
  VSGd1->setFocus();
}

void LeaveTracker::CopyGridToClipboard() {
  showBusyPointer();
  // The names are padded by their width in this screen's font. The function below receives a
  // reference to metrics and uses it only during the call.
  const QFontMetrics metrics(font());
  const QString text = leave::LeaveClipboardText(OpenYear + QLatin1Char(' ') + kind_.title, yearData().rows,
                                                 [&metrics](const QString& s) { return metrics.horizontalAdvance(s); });
  const bool copied = putTextOnClipboard(text);
  // The pointer goes back before either message waits for the user.
  showDefaultPointer();
  if (copied)
    message(QStringLiteral("Current ") + kind_.title + QStringLiteral(" has been copied to the Windows Clipboard."),
            InformationOk, QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("Current ") + kind_.title + QStringLiteral(" could not be copied to the Clipboard."),
            InformationOk, QStringLiteral("Copy Option"));
}

void LeaveTracker::PrepareLeaveUtilitiesMenu() {
  const QFileInfo file(ProgramFolder::filePath(files_.yearFileName(OpenYear)));
  // Backup needs a saved year file with at least one byte; entries that are only in the grid do
  // not count.
  mUBack->setEnabled(file.isFile() && file.size() >= 1);
  bool named = false;
  // Looks at the first 20 rows only and stops at the first name; a name of blanks does not count.
  for (int r = 1; r <= 20 && !named; ++r) named = !cell(r, 1).trimmed().isEmpty();
  mUExport->setEnabled(named);
}

}  // namespace qm
