#pragma once
// The "Company Data" work area: the hub of the program, opened by the Start Screen's
// "&Click to Begin Program". It takes the Start Screen's place and gives it back when it
// closes. Its five tabs choose the company or employee section buttons, open the two tab
// screens or end the program; its sixteen section buttons turn it into one of its panel
// sections or open another screen, which takes its place; every activation returns it to
// the blank state (the cover over the work area, no section chosen).
//
// One screen, three folders. The shell (this class) makes the tabs, the section buttons,
// the menus, the cover, the print options panel, the grid background selector and the
// places the panels live in. The document panel and the to-do panel are built in their own
// folders and attached here:
//
//   * Places. The to-do panel goes into SSPanel3[1]; the document panel fills SSPanel1
//     (the editor panel) and the strip SSPanel3[2] (the document-button frames); the
//     export panel (SSPanel7) may go anywhere on client(). Create them in
//     WorkAreaScreen::attachPanels() (workareascreen.cpp), which the constructor runs once the
//     shell's own controls exist.
//   * Steps. Every step of the shell that acts on a panel's controls calls one of the
//     slots of `documents` (DocumentPanelSteps) or `toDo` (ToDoPanelSteps) below, at its
//     place in the shell's order. A slot left empty does nothing. attachPanels() fills them.
//   * State. The fields every panel shares are `fields()` (one structure, zero or empty in
//     a fresh instance); the panels reach them through the host interfaces that their own
//     folders declare and this class implements.
//   * Menu items. An Options or Utilities item whose command lives in a panel says "not
//     available" until setMenuCommand(item, handler) gives it its command.
//   * The export panel's "Close" is tab 5: its click runs SelectMainTab(5).
#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

#include "frame/screen.h"
#include "platform/controls.h"

namespace qm {

class GridControl;
class GridBackgroundSelector;
class PrintLayout;
class PrintPreviewPanel;
class SpellChecker;
class ToDoPanel;
class WorkAreaPrinting;

// Registers the work area by name.
void registerWorkAreaScreens();

// The work area's fields: what the shell and the panels share. A fresh instance starts
// with every value zero or empty.
struct WorkAreaFields {
  // 0 nothing unsaved; 1 the shown document, report or to-do grid changed; 22 a new
  // report name was typed into the report box.
  int UnsavedChangesFlag = 0;
  // The panel section shown: 0 none, 1 to-do list, 2 to 4 document groups, 7 additional
  // documents, 8 recovery plan, 9 to 11 reports.
  int SectionNumber = 0;
  // The section button last acted on; 99 lets the next press of any button act.
  int PressedSectionIndex = 0;
  int PressedAdditionalButton = 0;                // 99: none
  int CurrentMainTab = 0;                         // the last tab acted on, 0 to 5
  int ArchiveViewMode = 0;                        // 1 while the shown document may be archived
  int PrintAllMarker = 0;                         // 0, or 11 / 22 after a print-all layout
  std::array<QString, 71> DocumentStatusTable{};  // element n + 1: status of document n
  int ToDoClickedColumn = 0;
  int ToDoClickedRow = 0;
  // The to-do item-name table and the to-do list's two working marks.
  QStringList ToDoItemNames;
  int ToDoGridEditMark = 0;
  int ToDoEntryKeyMark = 0;
  // 99 once a document of the shown group has been chosen, 0 after every switch.
  int DocumentChosenFlag = 0;
  QString SectionButtonCaption;
  QString SectionCaption;
  QString ArchiveTitle;
  int ReportMode = 0;
  int SkipNextChangeMarker = 0;  // 9 while the program itself changes the editor
  int LastFoundPosition = 0;
  int InsertionSearchStart = 0;
  int SelectedDocumentIndex = 0;
  int DocumentViewCode = 0;
};

// The document panel's part of the shell's steps. Each slot runs at its place; empty: nothing.
struct DocumentPanelSteps {
  // ---- Load: the panel's own set-up (the report list emptied, the title panel's caption).
  std::function<void()> onLoad;
  // ---- Activation: the print copies panel SSPanel5 hidden.
  std::function<void()> hidePrintCopies;
  std::function<void()> LayOutSafeguardGrid;
  // ---- The save question's Yes: the one save command of the work area.
  std::function<void()> SaveWorkArea;
  // ---- Esc: the button-title panel SSPanel4 and its "&Exit Without Saving Changes".
  std::function<bool()> buttonTitlePanelShown;
  std::function<void(int index)> SaveButtonTitles;
  // ---- State read by the shell.
  std::function<bool()> disclaimerViewSelected;  // SSOption3 "Disclaimer and How To Use"
  std::function<QString()> editorText;           // Rtext3's plain text
  // ---- Section switch, in the order SwitchSection() runs them.
  // Once any save question is answered: the title labels Label5 and Label7 emptied.
  std::function<void(int index)> beginSwitch;
  // Once the button pressed is recorded: the panel's buttons, labels, report controls,
  // editor width, status list and edit menu for the section.
  std::function<void(int index)> arrangeForSection;
  // Once the section frames are hidden: the editor's height, the document frames hidden, the
  // additional-document buttons reset, Label5, Label7 and SSFrame3 shown.
  std::function<void(int index)> resetForSection;
  // The frame SSFrame5 of the section shown (sections 2, 3, 4, 7): as the section's frame
  // shows, and again once the section has opened.
  std::function<void(int index)> showDocumentFrame;
  // Before the section number changes: SSOption6 enabled, the editor emptied without
  // marking a change.
  std::function<void()> emptyEditor;
  // Once the section number is set: the section's titles (for section 7 the button titles
  // and the filled documents).
  std::function<void(int index)> titlesForSection;
  // Once the editor panel is shown or hidden: the focus into the shown editor panel, the
  // editor unlocked.
  std::function<void(int section)> editorShown;
  // The opening of sections 2 to 4 and 7 to 11: for the reports the editor emptied and the
  // six view options cleared; the recovery plan, the report lists, the layouts.
  std::function<void(int section)> sectionSteps;
  // Last: the view options cleared, the document buttons back to the normal look, and for
  // section 0 the labels Label5 and Label7.
  std::function<void(int index)> finishSwitch;
};

// The to-do panel's part of the shell's steps.
struct ToDoPanelSteps {
  // While the work area loads: its colours, its grid's display style and edit mask.
  std::function<void()> onLoad;
  // Whenever the work area is activated: the panel sized to its place, the columns and the
  // date picker laid out, the date label, and the item boxes' width in full-screen display.
  std::function<void()> onActivate;
  // The opening of section 1 (grid emptied, names and rows loaded, the date picker hidden,
  // "&Save" disabled, due items highlighted).
  std::function<void()> openSection;
  std::function<void()> HideToDoDatePicker;
  // Esc while the to-do date picker shows: the picker closed (true), or false when hidden.
  std::function<bool()> CloseToDoDatePickerOnEscape;
  // Whether the to-do grid shows its selection highlight ("&Insert Row" follows it).
  std::function<bool()> gridHighlightOn;
  // While the work area closes: what the panel clears beyond the shared fields.
  std::function<void()> onClose;
  // The export panel's "Close" (tab 5): the panel hidden.
  std::function<void()> hideExportPanel;
  // Whether the export panel shows.
  std::function<bool()> exportPanelShown;
  // The work area's Save in the to-do section, and the menu's spell check there.
  std::function<void()> SaveToDoList;
  std::function<void()> SpellCheckToDoList;
  // The "Project Timeline/To Do List" laid into a print layout (the print panel's).
  std::function<void(PrintLayout& layout)> PrintToDoList;
};

class WorkAreaScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaScreen* instance() { return instanceOf<WorkAreaScreen>(); }
  static constexpr int kSectionCount = 16;
  static constexpr int kTabCount = 5;

  WorkAreaScreen();
  ~WorkAreaScreen() override;

  WorkAreaFields& fields() { return fields_; }
  const WorkAreaFields& fields() const { return fields_; }
  // On while the load puts stored settings into the option and check boxes.
  bool SettingsLoadingSentinel = false;

  DocumentPanelSteps documents;
  ToDoPanelSteps toDo;

  // ---- Controls, under their design names (arrays by accessor, nullptr outside the design).
  ui::CommandButton* SSCommand4(int index) const;   // the tabs 0 to 4
  ui::CommandButton* SSCommand11(int index) const;  // the section buttons 0 to 15
  ui::Panel3D* SSPanel3(int index) const;           // 0 grid panel, 1 to-do, 2 strip, 3 backdrop
  ui::Panel3D* SSFrame1 = nullptr;                  // company section buttons
  ui::Panel3D* SSFrame6 = nullptr;                  // employee section buttons
  ui::Panel3D* SSPanel10 = nullptr;                 // the blank cover
  ui::Panel3D* SSPanel1 = nullptr;                  // the editor panel
  GridControl* VSGd1 = nullptr;
  ui::Label* Label1 = nullptr;  // hidden: the editor panel's colour
  ui::Label* Label2 = nullptr;
  ui::Label* Label3 = nullptr;
  ui::Label* Label4 = nullptr;
  QLineEdit* Text2 = nullptr;               // hidden: the normal text-box colour
  ui::CommandButton* SSCommand3 = nullptr;  // "&Print Options" of the grid panel
  PrintPreviewPanel* SSPanel80 = nullptr;
  GridBackgroundSelector* SSPanel9 = nullptr;
  ToDoPanel* ToDoPanel1 = nullptr;  // the to-do panel Panel3D1 in SSPanel3(1)
  // The print options' openings, layouts, boxes and print-all (workareaprint.h).
  WorkAreaPrinting* Printing = nullptr;
  SpellChecker* VSSpell1() const { return spell_.get(); }

  QMenu* mO = nullptr;
  std::array<QAction*, 5> mOTab{};  // 2 to 4 are items; 0 and 1 are not in the menu
  QAction* mOClip = nullptr;
  QAction* mOArchive = nullptr;
  QAction* mOArchiveV = nullptr;
  QAction* mOFont = nullptr;
  QAction* mOSpell = nullptr;
  QAction* mOThes = nullptr;
  QAction* mODel = nullptr;
  QAction* mOCl = nullptr;
  QAction* mOIn = nullptr;
  QAction* mOprint = nullptr;
  QAction* mO8 = nullptr;  // the separator of the two print-all items
  QAction* mOPrintAll = nullptr;
  QAction* mOPrintAll1 = nullptr;
  QAction* mOSave = nullptr;
  QAction* mORATitle = nullptr;
  QMenu* mU = nullptr;
  QAction* mUBack = nullptr;
  QAction* mURestore = nullptr;
  QAction* mUExport = nullptr;
  QMenu* mH = nullptr;
  QAction* mHI = nullptr;
  QAction* mHBackup = nullptr;
  QAction* mHSceen = nullptr;
  QAction* mHToDo = nullptr;
  QAction* mHArchiveCreate = nullptr;
  QAction* mHPrint = nullptr;
  QAction* mHA = nullptr;

  // Gives an Options or Utilities item its command in place of the "not available" message.
  void setMenuCommand(QAction* item, std::function<void()> handler);

  // ---- The shell's procedures.
  void LoadWorkArea();
  void ActivateWorkArea();
  int SetF1HelpTopic() const;
  void CloseOpenPanelOnEscape();
  void ReturnToStartScreen();
  void SwitchSection(int index);
  void SelectMainTab(int index);
  void PrepareOptionsMenu();
  void OpenTabFromMenu(int index);
  void PrepareUtilitiesMenu();
  void OpenHelpForSection();
  void BackupCompanyFiles();
  void RestoreCompanyFiles();
  // "Save changes/entries before next action?": Yes saves through the document panel, both
  // answers clear the unsaved mark.
  void PromptSaveDocumentChanges();
  // Full-screen display: the grid, to-do and backdrop panels' heights as shares of the window's.
  void SizePanelsToWindow();
  // The grid background choice in force (the selector keeps it).
  QVariant GridBackgroundChoice() const;

  // The tool tip of tab index ("  Company Data  "), empty for none.
  static QString tabToolTip(int index);
  static QString sectionCaption(int index);

  // Screen base.
  int helpTopic() const override { return SetF1HelpTopic(); }
  int currentHelpTopic() const override { return SetF1HelpTopic(); }
  bool printOptionsShown() const override;
  bool hasUnsavedChanges() const override { return fields_.UnsavedChangesFlag != 0; }
  bool askToSaveBeforeExit() override;

 protected:
  void onLoad() override { LoadWorkArea(); }
  void onActivate() override { ActivateWorkArea(); }
  void onUnload() override { ReturnToStartScreen(); }
  bool escapePressed() override {
    CloseOpenPanelOnEscape();
    return true;
  }
  bool eventFilter(QObject* watched, QEvent* e) override;
  void onResize() override;

 private:
  void createControls();
  void createMenus();
  void attachPanels();
  void readStatuses(int last);
  void setSectionLook(int index, bool current);
  void setTabLook(int index, bool selected);
  void selectTab(int index, bool force);
  void reselectAfterDecline(int tab);
  void runMenuCommand(QAction* item);
  QAction* item(QMenu* menu, const QString& caption, const QString& name, bool enabled);

  WorkAreaFields fields_;
  std::array<ui::CommandButton*, kTabCount> tabs_{};
  std::array<ui::CommandButton*, kSectionCount> sections_{};
  std::array<ui::Panel3D*, 4> panels3_{};
  std::unique_ptr<SpellChecker> spell_;
  QHash<QAction*, std::function<void()>> commands_;
  int tabDepth_ = 0;  // SelectMainTab running inside itself (re-selection)
};

}  // namespace qm
