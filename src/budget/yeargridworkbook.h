#pragma once
// The year-grid screens: one year of a grid of rows by month, chosen in a year list, kept
// in the year's file, edited in the cells and in an Input Box, with copy to the right,
// delete and insert of rows, the tidying after a sort, the save and leave questions and
// the copy of a year's file to the next year. Each screen of the family gives its values
// in a YearGridConfig and adds what is its own through the hooks below.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <array>
#include <functional>

#include "frame/screen.h"
#include "panels/printpreviewpanel.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/grid/gridcontrol.h"

class QCheckBox;
namespace qm {
class SpellChecker;
}
class QGroupBox;
class QRadioButton;

namespace qm {

// The Input Box: its typing limit stops only typed characters, so a longer text the
// program puts in is shown and written back whole.
class YearGridInputBox : public QLineEdit {
  Q_OBJECT
 public:
  YearGridInputBox(int typingLimit, QWidget* parent);
  int typingLimit() const { return limit_; }

 signals:
  void focusGained();
  void focusLost();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  int limit_;
};

// The values one screen of the family gives.
struct YearGridConfig {
  QString caption;                   // the window caption and the status bar's first text
  QString questionTitle;             // title of the save questions asked with Cancel
  QString fileNoun;                  // "budget": "Save changes made to 2014 budget before Exiting?"
  QStringList headings;              // row 0 from column 1 on
  std::vector<double> columnShares;  // column widths as shares of the grid's width, from column 0
  int itemLimit = 18;                // Item column editor positions
  int amountLimit = 7;               // month column editor positions
  int inputLimit = 18;               // Input Box typing limit
  double amountCap = 9999.99;        // a month entry at or above cap + 0.01 is capped
  QString amountCapText = QStringLiteral("9999.99");
  QString amountCapMessage = QStringLiteral("Cell entries are limited to 9,999.99!");
  QString amountPattern = QStringLiteral("####.00");
  int rows = 500;  // item rows
  int firstYear = 1990;
  int lastYear = 2089;
  int helpTopic = 0;
  int backupCode = 0;  // the backup category; the restore is the next code
  ExportScreen exportScreen = ExportScreen::Budget;
  QString exportPrefix;  // "Budget": the export is proposed as "Budget2014.xls"
  // The leave trackers' values; the defaults keep the budget's behaviour.
  bool growingRows = false;             // the grid's rows follow the year (read, inserted, deleted)
  int maxRows = 0;                      // with growingRows: Insert New Row is refused at this many rows
  QString insertLimitMessage;           // the refusal's text
  int listFirstYear = 0;                // the year list's first year (0: firstYear)
  int lastMonthColumn = 13;             // Copy To Right copies up to this column
  int lastMaskedColumn = 0;             // month-column edit masks up to this column (0: the last)
  std::vector<int> clickToFirstColumn;  // a click in these columns moves to column 1
  QString closeQuestionTitle;           // title of the close box's question (empty: the caption)
  bool keepTargetRow = false;           // the clicked row survives the reset
  // The print panel: the printer font pair its exit saves, the guide-lines record and the
  // letters Auto Size fits to the page width.
  PrinterFontRecords printerFontRecords = settings::BudgetLeaveFont;
  SettingRecord guideLinesRecord = settings::BudgetGuideLinesOption;
  int autoSizeLength = 78;
  // The spelling check: an item written back from the checker is cut to this length, and
  // after its check an item longer than the cut length is cut to it; help opens this topic.
  int spellWriteBackLength = 18;
  int spellCutLength = 25;
  int spellHelpTopic = 0;
};

class YearGridWorkbook : public Screen {
  Q_OBJECT
 public:
  YearGridWorkbook(const QString& name, QSize designTwips, YearGridConfig config);

  const YearGridConfig& config() const { return config_; }

  // ---- Controls (design names)
  ui::Panel3D* Panel3D3 = nullptr;  // main panel
  ui::Panel3D* Panel3D5 = nullptr;  // top bar
  ui::Label* Label1 = nullptr;      // "Select Year:"
  QComboBox* Combo1 = nullptr;      // year list
  ui::Label* Label8 = nullptr;      // "Input Box:"
  YearGridInputBox* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;             // its background is the grids' default background
  ui::Label* Label4 = nullptr;            // its background is the screen's panel colour
  ui::CommandButton* Command7 = nullptr;  // Copy (&Yr)
  ui::Panel3D* Panel3D4 = nullptr;        // cell readout
  GridControl* VSGd1 = nullptr;
  ui::CommandButton* Command4 = nullptr;   // &Copy To Right
  ui::CommandButton* Command6 = nullptr;   // &Delete Row
  ui::CommandButton* Command2 = nullptr;   // &Print Options
  ui::CommandButton* Command5 = nullptr;   // &Save
  ui::CommandButton* Command15 = nullptr;  // Spelling Chec&k
  ui::CommandButton* Command3 = nullptr;   // E&xit
  ui::Panel3D* StatusBar1 = nullptr;
  SpreadsheetExportPanel* SSPanel2 = nullptr;
  PrintPreviewPanel* SSPanel80 = nullptr;
  QGroupBox* SSFrame80_2 = nullptr;  // "Print Options" (SSFrame80 index 2)
  std::array<QRadioButton*, 3> SSOption83{};
  QCheckBox* SSCheck1 = nullptr;  // "Print Graph"
  SpellChecker* VSSpell1 = nullptr;

  QMenu* mO = nullptr;
  QAction* mODel = nullptr;
  QAction* mOIn = nullptr;
  QAction* mOCopy = nullptr;
  QAction* mOPrt = nullptr;
  QAction* mOS = nullptr;
  QAction* mOSpell = nullptr;
  QAction* mOT = nullptr;
  QAction* mOE = nullptr;
  QMenu* mE = nullptr;
  QAction* mECR = nullptr;
  QAction* mECY = nullptr;
  QAction* mED = nullptr;
  QAction* mECopy = nullptr;
  QMenu* mU = nullptr;
  QAction* mUBack = nullptr;
  QAction* mURestore = nullptr;
  QAction* mUExport = nullptr;
  QAction* mH = nullptr;

  // ---- State
  QString OpenYear;
  int YearChangedFlag = 0;
  int YearFromListFlag = 0;
  int SavedGridCol = 0;
  int SavedGridRow = 0;
  static inline int ExitChosenFlag = 0;  // kept for the run
  int TargetRow = 0;
  int EditRow = 0;
  int EditCol = 0;
  int GridlineOption = 0;  // 0 all gridlines, 1 none after items, 2 none
  // The printout the print panel shows: 0 the grid's, 1 the screen's second one (the
  // budget's totals); every rebuild lays this one out.
  int PrintoutShown = 0;
  int SpellFoundCount = 0;   // misspellings found and corrections written in one check
  int ChangeAllPending = 0;  // 1 once Change All was chosen in the item being checked

  int helpTopic() const override { return config_.helpTopic; }
  bool hasUnsavedChanges() const override { return YearChangedFlag == 1; }
  bool askToSaveBeforeExit() override;

  // ---- Load and activation
  void LoadYearGrid();
  void ArrangeOnActivation();
  void ResetYearGridState();
  void SizeGridColumns();

  // ---- Year list and file
  void OpenYearFile(int source);
  // Writes the open year; false, after the failure message, when it could not be written
  // (the mark stays).
  bool SaveYearFile();
  void SaveCommand();
  void CopyYearToNextYear();
  void SelectYearFromList();
  void AskSaveOnYearListFocus();
  void EnterTypedYear();
  // The save question with Yes, No and Cancel; Cancel, or a failed save under Yes, gives
  // false. Yes and No clear the mark.
  bool AskSaveWithCancel();

  // ---- Grid editing
  void ValidateAfterEdit(int row, int col);
  void MirrorEditorText(const QString& text);
  void ApplyInputBoxRule(bool typed);
  void InputBoxFocusGained();
  void InputBoxFocusLost();
  void GridClicked();
  void GridCellChanged(bool byUser);
  void GridKeyReleased(int key, Qt::KeyboardModifiers modifiers);
  void ShowScrollTip(int row);
  void TidyAfterSort(int col, GridSortOrder order);
  void CopyCellToRight();
  void DeleteGridRow();
  void InsertGridRow();
  void PrepareEditMenu();
  void PrepareOptionsMenu();
  void PrepareOptionsPopup(std::optional<QPoint> at = std::nullopt);
  void RememberGridCell();
  void ShowCellReadout();
  void EnableCopyRight();
  // Puts a text into the Input Box as the program does (no comma step).
  void putInputText(const QString& text);

  // ---- Printing
  // Shows the print panel with the printout of the given kind and lays it out.
  void ShowPrintOptions(int printout = 0);
  // The printer font from the shared records: a size empty, below 4 or above 30 is 14; an
  // empty name is the grid's font, a screen font or one that cannot be read giving
  // "Times New Roman".
  void LoadPrinterFont();
  void SetGridlineOption(int index);
  void LeavePrintOptions();
  void RelayPrintout(PrintPreviewPanel::Relay why);
  bool printOptionsShown() const override { return SSPanel80 && SSPanel80->isShown(); }

  // ---- Spelling check of the item column, row by row
  void SpellCheckGrid();
  bool spellChecking() const { return spellChecking_; }

  // ---- Leaving
  void ExitYearGrid();
  void BackupSelectedYearFile();
  void RestoreSelectedYearFile();
  void PrepareUtilitiesMenu();
  void ShowSpreadsheetExport();
  void CloseSpreadsheetExport();
  void OpenHelp();

  // The grid's texts of item rows 1 to rows, columns 1 to the last.
  QString cell(int row, int col) const { return VSGd1->cellText(row, col); }
  // The number of item rows: the configured count, or the grid's own when the rows grow.
  int dataRows() const { return config_.growingRows ? VSGd1->rows() - 1 : config_.rows; }

 protected:
  // ---- Hooks of each screen
  // Reads the year's file into the grid and the screen's own fields; false when there is
  // no file or it is empty (the grid is empty then).
  virtual bool readYear(const QString& year) = 0;
  // Empties the screen's own figures for a year without a file.
  virtual void clearYearFigures() {}
  virtual WriteResult writeYear(const QString& year) = 0;
  virtual WriteResult copyYear(const QString& year, bool* copied) = 0;
  // Recomputes the screen's figures from the grid and puts the remembered cell back.
  virtual void recalculate() {}
  // The message of a failed save.
  virtual QString saveFailedText(const QString& year) const = 0;
  virtual QString copyFailedText(const QString& year, const QString& next) const = 0;
  // Escape with one of the screen's own panels open closes it; true when one was.
  virtual bool closeOwnPanel() { return false; }
  virtual void afterLoad() {}
  // The year opened from today's date.
  virtual QString todaysYear() const;
  // Lays the printout of the given kind out into the print panel's layout.
  virtual void layOutPrintout(int printout) { (void)printout; }

  void onLoad() override;
  // The last row the spelling check walks.
  virtual int spellRows() const { return config_.rows; }
  void onActivate() override { ArrangeOnActivation(); }
  bool queryClose() override;
  bool escapePressed() override;
  void onResize() override {
    SizeGridColumns();
    fitOverlayPanels();
  }
  // Places the export and print panels over the main panel at their own size.
  void fitOverlayPanels();
  bool eventFilter(QObject* watched, QEvent* e) override;

  // Fills the grid with the given texts (rows of columns 1 to the last) without the cell
  // handlers; an empty list empties the grid.
  void fillGrid(const std::function<QString(int row, int col)>& text, int rows = -1);
  QString saveQuestion() const;
  // Shows a year in the year list (its item current when the list holds it).
  void showYearInList(const QString& year);

  YearGridConfig config_;
  bool puttingInput_ = false;  // the program puts a text into the Input Box
  bool filling_ = false;       // a walk writes cells: no mark, no handlers
  bool mirroring_ = false;     // the Input Box takes the open editor's text
  bool closedByExit_ = false;
  bool popupOpen_ = false;
  QString yearBeforeTyping_;
  bool spellChecking_ = false;
  int spellWalk_ = 0;  // the row the spelling check is at

 private:
  void createControls();
  void createPrintPanel();
  void preparePrintPanelAtLoad();
  void placePrintButtons();
  void createMenus();
  void connectHandlers();
};

}  // namespace qm
