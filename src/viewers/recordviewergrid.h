#pragma once
// The record viewer: one screen design for the business contacts viewer ("ADDBKDISPLAY",
// opened from Tools and Program Information) and the employee viewer ("FDisplay1", opened
// from the work area). It lists every live record by name beside one chosen item, narrows
// the list by a search text, takes single rows out of the view, copies the view to the
// clipboard and opens a highlighted web address. It never writes a record.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "files/recordfileset.h"
#include "frame/screen.h"
#include "platform/controls.h"
#include "viewers/viewerrules.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QEventLoop;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTimer;

namespace qm {

class GridControl;
class ModemPort;
class PrintPreviewPanel;
class SpreadsheetExportPanel;

// Puts both viewers into the screen registry.
void registerViewerScreens();

// A bounds-checked control array indexed as designed.
template <class T>
class ViewerControls {
 public:
  void set(int index, T* control) { items_[index] = control; }
  T* operator()(int index) const { return items_.value(index, nullptr); }
  int size() const { return int(items_.size()); }
  QList<int> indexes() const { return items_.keys(); }

 private:
  QMap<int, T*> items_;
};

class RecordViewerGrid : public Screen {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 11400;
  static constexpr int kDesignHeight = 8400;
  static constexpr int kPanelWidth = 10830;
  static constexpr int kPanelHeight = 7455;
  static constexpr int kHelpTopic = 5090;

  explicit RecordViewerGrid(const ViewerTable& table);
  ~RecordViewerGrid() override;

  const ViewerTable& table() const { return table_; }

  // ---- Controls under their design names
  ui::Panel3D* Panel3D1 = nullptr;
  ui::Panel3D* Panel3D2 = nullptr;
  ui::Panel3D* Panel3D3 = nullptr;
  ui::Panel3D* Frame1 = nullptr;
  ViewerControls<QRadioButton> Option3D1;
  ViewerControls<ui::Picture> Image2;  // the dial icons (contacts 0 and 1, employees 0)
  ViewerControls<ui::Label> Label5;    // their "Dialing..." labels
  ui::Picture* Image5 = nullptr;       // contacts: the web icon
  ui::Picture* Image4 = nullptr;       // employees: the picture icon
  ui::CommandButton* Command1 = nullptr;
  ui::CommandButton* Command2 = nullptr;
  ui::CommandButton* Command3 = nullptr;
  ui::CommandButton* Command4 = nullptr;
  ui::CommandButton* Command5 = nullptr;
  ui::CommandButton* Command6 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  ui::Label* Label1 = nullptr;
  ui::Label* Label2 = nullptr;
  ui::Label* Label3 = nullptr;
  ui::Label* Label4 = nullptr;
  ui::Panel3D* SSPanel1 = nullptr;
  GridControl* VSGd1 = nullptr;
  GridControl* VSGd2 = nullptr;  // employees
  SpreadsheetExportPanel* SSPanel2 = nullptr;
  // The print options panel and the list report's options on it.
  PrintPreviewPanel* SSPanel80 = nullptr;
  QGroupBox* SSFrame80_2 = nullptr;         // "Print Options"
  QGroupBox* SSFrame80_3 = nullptr;         // "Output"
  QCheckBox* SSCheck80 = nullptr;           // "Print 'As of' date on each page"
  QCheckBox* SSCheck81 = nullptr;           // "Print Grid Lines on each page"
  QCheckBox* SSCheck82 = nullptr;           // "Print Telephone Number Also"
  ViewerControls<QRadioButton> SSOption83;  // 0 "One Column Output", 1 "Two Column Output"

  // The dialer: a tick every second while a dial runs, and the modem's port.
  QTimer* Timer1 = nullptr;
  ModemPort* Comm1 = nullptr;

  QMenu* mO = nullptr;
  QAction* mOCop = nullptr;
  QAction* mODel = nullptr;
  QAction* mOPrt = nullptr;
  QAction* mOS = nullptr;
  QAction* mOV = nullptr;
  QAction* mOE = nullptr;
  QMenu* mE = nullptr;
  QAction* mOCopy = nullptr;
  QMenu* mU = nullptr;
  QAction* mUExcel = nullptr;
  QAction* mH = nullptr;

  // ---- State
  int CurrentItem = 0;
  int RowCount = 0;
  QStringList RowTelephone;  // entry r: the telephone of grid row r
  int SearchActive = 0;
  int SearchRerunNeeded = 0;
  int SearchTextLength = 0;
  int SavedItemIndex = 0;
  bool CompleteReportRunning = false;  // the complete report is showing each item in turn
  int FirstActivationPending = 0;
  int PopupFromRightButton = 0;
  QString SelectedCellText;
  QStringList List1;  // the hidden name list
  int DialWaitTicks = 0;
  int PrintOptionsCode = 3;
  int PrintLayoutChoice = 2;
  int ViewerGridLinesOff = 0;
  // Which report the preview holds: 0 the list report, 6 the complete report. Kept over a
  // close and reopen in the same run.
  int viewerReportKind() const;
  void setViewerReportKind(int kind);

  // ---- Operations
  // Selecting an option that is not selected runs the loader; the selected one runs nothing.
  void selectOption(int index);
  // The option set false, then true: the loader runs in any case.
  void reselectOption(int index);
  int selectedOption() const { return selected_; }
  void ViewerItemLoader(int index);
  void LoadNameList();
  void SearchNames();
  void ViewAllNames();
  void RemoveRowFromView();
  void CompactSortedGrid(int col, int order);
  void GridRowStatus(int row);
  void GridClicked();
  void CopyGridToClipboard();
  void OpenWebAddressClick();
  void UpdateUtilitiesMenu();
  void ShowSpreadsheetExport();
  void ExitViewer();
  void PrepareOptionsPopup();
  // Dialing the highlighted telephone number.
  void DialSelectedNumber(int icon);
  void DialTimerTick() { ++DialWaitTicks; }
  // Asks for a new port number; a port number is stored and returned, anything else gives 0.
  int ChangeCommPort(const QString& prompt);
  bool isDialing() const { return dialing_; }
  void SelectPicturePagesView() { selectOption(table_.pictureOption()); }
  // Printing.
  void PrintOptionsClick();  // "&Print Options": the list report
  void ShowPrintOptions();
  void ShowCompleteReport();
  void RelayCurrentReport();
  void LayListReport();
  void LayOutCompleteReport();
  void PrintOptionChecked(int box, bool ticked);  // SSCheck80..82
  void ChooseOutputLayout(int index);             // SSOption83

  int helpTopic() const override { return kHelpTopic; }
  bool printOptionsShown() const override;

 protected:
  void onLoad() override;
  void onActivate() override;
  void onResize() override;
  bool escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void onUnload() override;

 private:
  void buildControls();
  void buildMenus();
  void buildPrintPanel();
  void showDialLabels(bool on);
  void endDial();
  void waitForModem();
  void leavePrintOptions();
  void setPrinterFontDefaults();
  QList<QStringList> gridTexts(int fromRow) const;
  void connectPopup(QObject* control);
  void setListCommandsEnabled(bool on);
  void layOutColumns(bool address);
  // Columns 2 and 3 of the address view from the grid's width.
  void setAddressLineWidths();
  // Every column's share of its grid's width, from the width the grid has now.
  void sizeColumnsToGrids();
  int textWidthTwips(const QString& s) const;

  const ViewerTable& table_;
  RecordFileSet files_;
  int selected_ = -1;
  bool loading_ = false;
  bool noView_ = false;
  bool dialing_ = false;
  bool dialAborted_ = false;
  QEventLoop* dialWait_ = nullptr;
};

class ContactViewerScreen : public RecordViewerGrid {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ADDBKDISPLAY";
  static ContactViewerScreen* instance() { return instanceOf<ContactViewerScreen>(); }
  ContactViewerScreen() : RecordViewerGrid(contactViewerTable()) {}
};

class EmployeeViewerScreen : public RecordViewerGrid {
  Q_OBJECT
 public:
  static constexpr const char* kName = "FDisplay1";
  static EmployeeViewerScreen* instance() { return instanceOf<EmployeeViewerScreen>(); }
  EmployeeViewerScreen() : RecordViewerGrid(employeeViewerTable()) {}
};

}  // namespace qm
