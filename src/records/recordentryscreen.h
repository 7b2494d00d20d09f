#pragma once
// The record entry screen: one design for the business contacts screen ("ADDBKVIEW1",
// opened from Tools and Program Information) and the employee screen ("FView", opened from
// the work area). In entry mode a new record is typed into empty boxes and saved at the
// first free record number; in view mode a stored record is chosen from the sorted name
// list or found by the search, shown, changed and saved back in place, or deleted.
//
// The two screens differ only by their RecordScreenTable. The record shown is remembered
// apart from the name chosen in the list: a click only chooses, and the rewrite, the delete
// and the save question always act on the record the boxes show.
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "files/recordfileset.h"
#include "frame/screen.h"
#include "panels/picturechooserpanel.h"
#include "panels/printpreviewpanel.h"
#include "platform/controls.h"
#include "records/recordprint.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;

namespace qm {

// Puts both record screens into the screen registry.
void registerRecordScreens();

// What tells the two screens apart.
struct RecordScreenTable {
  const char* name;
  RecordKind kind;
  int mainPanelWidth;  // twips, 7575 high on both; the pictures' reference (the panel may be wider)
  const char* entryCaption;
  const char* viewCaption;
  const char* panelTitles[3];
  const char* emptyNameMessage;
  const char* reservedNameMessage;
  const char* printItemCaption;  // Options menu item mOPrt
  const char* backupCaption;
  const char* restoreCaption;
  int backupCode;      // the restore is the next code
  bool hasCountLabel;  // Label6 under the list
  bool hasButton1;     // "View Health &Data", hidden and disabled
  bool focusBoxAfterEntrySwitch;
  bool pictureShownAtOpen;  // Image8 shown, empty, before a record is read
  QRect picture;            // Image8 in the main panel
  QRect pictureButton;      // SSCommand3 "Add/Edit"
  int overlayWidth;         // SSPanel80, SSPanel13, SSPanel12
  // Rows of the three record panels: each row lists its boxes, left to right.
  std::vector<std::vector<int>> panelRows[3];
  QPoint enlargedClose;  // SSCommand7 "&Close" in SSPanel13
  bool picturePointer;   // the magnifier pointer over the pictures
};

const RecordScreenTable& contactScreenTable();
const RecordScreenTable& employeeScreenTable();

// What a save or a save question came to.
enum class SaveOutcome { Saved, Refused, Failed, No, Cancel, NotAsked };

// Whether the boxes show a chosen record: none, shown, or shown with a field box clicked
// (which marks every box for the copy).
enum class RecordShown { None, Shown, BoxClicked };

// A bounds-checked control array indexed as designed (indexes may leave gaps).
template <class T>
class ControlArray {
 public:
  void set(int index, T* control) { items_[index] = control; }
  T* operator()(int index) const { return items_.value(index, nullptr); }
  bool has(int index) const { return items_.contains(index); }
  QList<int> indexes() const { return items_.keys(); }

 private:
  QMap<int, T*> items_;
};

class RecordEntryScreen : public Screen, private PictureChooserHost {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 15015;
  static constexpr int kDesignHeight = 10425;
  static constexpr int kHelpTopic = 5080;

  explicit RecordEntryScreen(const RecordScreenTable& table);
  ~RecordEntryScreen() override;

  const RecordScreenTable& table() const { return table_; }
  const RecordFileSet& files() const { return files_; }

  // ---- Controls under their design names
  ControlArray<ui::Panel3D> Panel3D1;  // 0 main, 1 to 3 record panels, 4 list, 5 search
  ControlArray<QWidget> Text1;         // QLineEdit, or QPlainTextEdit for the comments
  ControlArray<ui::Label> Label1;      // box labels in box order; 40 to 42 panel titles
  QLineEdit* Text2 = nullptr;
  ui::Label* Label5 = nullptr;
  ui::CommandButton* Command2 = nullptr;
  QListWidget* List1 = nullptr;
  ui::Label* Label6 = nullptr;  // employees only
  ui::Picture* Image8 = nullptr;
  ui::CommandButton* SSCommand3 = nullptr;
  ControlArray<ui::CommandButton> Command1;
  ui::CommandButton* Command4 = nullptr;
  PrintPreviewPanel* SSPanel80 = nullptr;
  QGroupBox* SSFrame1 = nullptr;          // "Print Picture", on the print panel
  QCheckBox* SSCheck1 = nullptr;          // "Picture (Large)"
  QCheckBox* SSCheck2 = nullptr;          // "Picture (Small)"
  QGroupBox* SSFrame80_2 = nullptr;       // employee screen: "Print Options", the sheet's layouts
  ControlArray<QRadioButton> SSOption83;  // its three picture options
  ui::Panel3D* SSPanel13 = nullptr;
  ui::Picture* Image6 = nullptr;            // the enlarged picture, in SSPanel13
  ui::CommandButton* SSCommand7 = nullptr;  // "&Close", in SSPanel13
  ui::Panel3D* SSPanel12 = nullptr;
  PictureChooserPanel* chooser = nullptr;  // built in SSPanel12
  QStatusBar* StatusBar1 = nullptr;
  QLabel* statusPanel1 = nullptr;

  QMenu* mO = nullptr;
  QAction *mOV, *mOClr, *mONS, *mOCopy, *mODel, *mOPrt, *mOM, *mOS, *mOVS, *mOES, *mOW, *mOEx;
  QMenu* mE1 = nullptr;
  QAction *mECopy, *mEMod1;
  QMenu* mU = nullptr;
  QAction *mUB, *mUR;
  QAction* mH = nullptr;

  // ---- State
  int DataChangedFlag = 0;
  int RecordJustChosen = 0;
  int CurrentRecordNumber = 0;  // chosen in the list
  int ChosenListIndex = 0;
  RecordShown RecordShownState = RecordShown::None;
  int ShownRecordNumber = 0;  // the record the boxes show
  int NewRecordNumber = 0;
  bool ClosedFromPopup = false;  // a command of the options menu closed the screen
  QString CurrentPicturePath;
  QByteArray RecordBuffer;
  std::vector<bool> FieldBoxMarks;
  QStringList listItems() const { return items_; }

  // ---- Box access
  int boxCount() const;
  QString boxText(int box) const;
  void setBoxText(int box, const QString& text);
  QColor boxBackground(int box) const;
  QStringList boxTexts() const;

  // ---- Operations
  void ShowScreenMode();
  void LoadNameList();
  void ReadRecord();
  SaveOutcome SaveContact();
  SaveOutcome SaveNewRecord();
  SaveOutcome SaveRecordChanges();
  void DeleteRecord();
  void ClearCurrentData();
  void ResetEntryScreenState();
  void FocusExitButton();
  void SwitchEntryViewMode();
  void SetUpViewMode();
  void SetUpEntryMode();
  void DisableNewRecordCommands();
  void MarkFieldBoxes(bool value);
  void MakeModifications();
  void ChooseListItem(int row);
  void OpenChosenRecord();
  void FindListEntry();
  void QuickSearch();
  void ExitCommand();
  void UtilitiesMenuScan();
  void BackupFiles();
  void RestoreFiles();
  void PrepareOptionsPopup(std::optional<QPoint> globalPos = std::nullopt);

  // ---- Pictures and the clipboard copy
  void LoadRecordPicture();
  // Puts a picture of the given natural size (twips) into Image8, shrunk to fit beside
  // the fields and centred over "Add/Edit"; a null picture leaves the box empty at its
  // last size.
  // These two are also the picture chooser's host calls.
  void placeRecordPicture(const QImage& picture, QSizeF naturalTwips) override;
  void showEnlargedPicture(const QString& source) override;
  void CloseEnlargedPicture();
  void CopyCommand();
  // Puts the record's text on the clipboard; true when the clipboard holds it.
  bool CopyRecordToClipboard();
  // Image8's size in twips as the last fit left it.
  QSizeF recordPictureSize() const { return image8Size_; }

  SaveOutcome SaveChangesPrompt();
  SaveOutcome SaveBeforeExitPrompt();
  void NoMatchingFileMessage();
  void NameNotSelectedMessage();
  void NoFilesToViewMessage();

  // Ending the program.
  bool hasUnsavedChanges() const override;
  bool askToSaveBeforeExit() override;
  int helpTopic() const override { return kHelpTopic; }
  bool printOptionsShown() const override;

 protected:
  void onLoad() override;
  void onActivate() override;
  bool queryClose() override;
  void onUnload() override;
  bool escapePressed() override;
  bool previewKey(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildControls();
  void buildMenus();
  void connectPopup(QObject* control);
  void reload();
  void setStatusText(const QString& text);

  // Printing: the information sheet and the worksheet in the print options panel.
 public:
  enum class PrintDocumentKind { Sheet, Worksheet };
  void ShowPrintOptions();
  void ShowDataWorksheet();
  void BuildInformationSheet();
  void BuildDataWorksheet();
  void ChooseSheetPicture(bool large);
  void RelayCurrentDocument();
  void FieldBoxPrinterFont(const QString& size);
  // Employee screen: the information sheet's layout option (index 0 to 2).
  void ChooseInformationSheetOption(int index);
  // The employee sheet's layout: 0 until an option is chosen, then index + 1.
  int informationSheetLayout() const { return sheetLayout_; }
  PrintDocumentKind currentPrintDocument() const { return printDocument_; }

 private:
  void buildPrintPanel();
  void leavePrintOptions();
  void showPrinterFontOnPanel();
  PrintDocumentKind printDocument_ = PrintDocumentKind::Sheet;
  bool pictureChoiceMarker_ = false;  // one box's handler unticks the other
  int sheetLayout_ = 0;
  QString modeCaption() const;
  int boxIndexOf(const QObject* o) const;
  bool fieldBoxKeyDown(int box, QKeyEvent* e);
  void fieldBoxFocusIn(int box);
  void fieldBoxFocusOut(int box);
  void fieldBoxClicked(int box);
  void trackChange();
  void boxEdited(int box);
  void emptyBoxes(bool resetColours);
  void disableButtons();
  void disableRecordCommands();
  void hideRecordPicture();
  void commandClicked(int index);
  void notAvailable(QAction* item);
  void notAvailable(const QString& caption);
  void insertListItem(const QString& text);
  int listRowOfRecord(int record) const;
  void removeListRow(int row);
  void selectListRow(int row);
  void updateCountLabel();
  int findItemContaining(const QString& upperText) const;
  std::optional<SaveOutcome> refuseName();
  void reportSaveFailure();
  QColor normalBoxColour() const;

  void placeRecordPictureBox();
  // The picture chooser's host.
  void placeChooserControl(QWidget* w, const QString& name, const QRect& twips) override;
  void setChooserFont(QWidget* w, const QFont& font) override;
  QString currentPicturePath() const override { return CurrentPicturePath; }
  void setCurrentPicturePath(const QString& path) override { CurrentPicturePath = path; }
  void clearRecordPicture() override;
  void pictureChanged() override;
  void focusExitButton() override;

  const RecordScreenTable& table_;
  int widening_ = 0;   // twips the main panel and its overlays are wider than the design
  QSizeF image8Size_;  // single-precision twips of the last fit
  float image8Left_ = 0;
  RecordFileSet files_;
  QStringList items_;                 // List1's items, in its order
  QStringList upperItems_;            // the same in upper case, for the search
  std::vector<QString> lastBoxText_;  // for the typing limits
  bool settingText_ = false;          // the program is filling a box
  bool choosing_ = false;
  bool choiceSincePress_ = false;
  bool closingDown_ = false;
};

// The two screens.
class ContactEntryScreen : public RecordEntryScreen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "ADDBKVIEW1";
  static ContactEntryScreen* instance() { return instanceOf<ContactEntryScreen>(); }
  ContactEntryScreen() : RecordEntryScreen(contactScreenTable()) {}
};

class EmployeeEntryScreen : public RecordEntryScreen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "FView";
  static EmployeeEntryScreen* instance() { return instanceOf<EmployeeEntryScreen>(); }
  EmployeeEntryScreen() : RecordEntryScreen(employeeScreenTable()) {}
};

}  // namespace qm
