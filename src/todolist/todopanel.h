#pragma once
// The company to-do list: the to-do panel Panel3D1 of the work area's section 1, with the
// entry strip (item box, name box, the two name buttons and the date label), the to-do
// grid VSGd2, the header, the button row, the month calendar beside the date columns, the
// printout, the spreadsheet export and the row-by-row spell check. It reaches the work area
// only through its ToDoHost.
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "files/todolistfile.h"
#include "platform/controls.h"
#include "platform/grid/gridtypes.h"
#include "todolist/todohost.h"
#include "todolist/todoprint.h"

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace qm {

class GridControl;
class MonthCalendar;
class PrintLayout;
class SpreadsheetExportPanel;
class ToDoItemBox;
class ToDoNameBox;

class ToDoPanel : public ui::Panel3D {
  Q_OBJECT
 public:
  // Grid columns.
  static constexpr int ItemColumn = 1;
  static constexpr int ToDoDateColumn = 2;
  static constexpr int ActualDateColumn = 3;
  static constexpr int EmptyColumn = 4;
  static constexpr int ReviewDateColumn = 5;
  static constexpr int GridRows = ToDoListFile::Rows + 1;  // the heading row and 500 items
  static constexpr int ItemLength = 45;
  static constexpr QSize DesignSize{15015, 9990};

  // The colours of the list.
  static inline const QColor DueSoonColour{255, 255, 0};
  static inline const QColor DueColour{255, 0, 0};
  static inline const QColor ChosenNameColour{255, 255, 192};

  // The texts the panel shows.
  static inline const QString SavedText = QStringLiteral("To Do List Has Been Saved/Updated!");
  static inline const QString SaveFailedText =
      QStringLiteral("To Do List could not be saved!\rCheck that the program folder can be written to and try again.");
  static inline const QString NamesSaveFailedText = QStringLiteral("The To Do item names could not be saved!");
  static inline const QString InsertRefusedText =
      QStringLiteral("Row 500 holds an item: inserting a row would push it off the list.\rDelete an item first.");

  explicit ToDoPanel(ToDoHost& host, QWidget* parent = nullptr);
  ~ToDoPanel() override;

  // ---- Controls under their design names (arrays bounds-checked).
  ui::Panel3D* Panel3D2(int i) const { return panels_.at(size_t(i)); }
  GridControl* VSGd2() const { return grid_; }
  QLineEdit* Text1(int i) const;
  QComboBox* Combo2() const;
  ui::CommandButton* SSCommand19(int i) const { return commands_.at(size_t(i)); }
  ui::CommandButton* SSCommand20() const { return spell_; }
  MonthCalendar* MonthView1() const { return calendar_; }
  ui::Label* Label10() const { return label10_; }
  ui::Label* Label11() const { return label11_; }

  // ---- What the work area calls.
  // Opening section 1: the cells emptied, names and grid loaded, the calendar hidden,
  // "&Save" and mOSave disabled, the due colours, pending events, the mark cleared.
  void OpenToDoSection();
  // Each activation of the work area: column widths, the calendar's top, "&Save"
  // disabled on an empty current cell, the focus to "E&xit", today's date over
  // "&Add to To Do Grid"; editorPanelWidth (pixels) gives the full-screen widths of the
  // item and name boxes.
  void ActivateToDoPanel(std::optional<int> editorPanelWidth);
  // The colours the work area's load gives: the four sub-panels and the item box.
  void setColours(const QColor& panelColour, const QColor& textBoxColour);

  void LoadToDoNames();
  void LoadToDoGrid();
  void HighlightDueToDoItems();
  // The "&Save" button: the list written when it has changes, with its message. False
  // when the write failed (the user was told; the mark is kept).
  bool SaveToDoList();
  // The work area's Save in this section: the same write without the success message;
  // a failure is reported all the same. Disables "&Save" and mOSave after a write.
  bool SaveToDoListQuietly();
  void HideToDoDatePicker();
  void ShowToDoDatePicker(int column);
  // F4, Alt+Down, Enter or Space on a date cell: the picker opens as a click opens it and
  // takes the keyboard; Enter there writes the date into the cell and Esc leaves the cell
  // as it was, either giving the keyboard back to the grid.
  void OpenToDoDatePickerByKey();
  // Esc while the picker shows: it closes (true); false when it was hidden.
  bool CloseToDoDatePickerOnEscape();
  int cellEditing() const;
  void SpellCheckToDoList();

  // ---- Commands.
  void RunToDoCommand(int index);
  void RefreshToDoButtons(int index);
  void LeaveToDoSection();
  void AddItemToToDoGrid();
  void DeleteToDoRow();
  void InsertToDoRow();
  void ClearToDoGrid();
  void RequireItemBeforeDates();
  void DeleteItemNameFromFile();
  void RememberItemName();
  void ChooseItemName();

  // ---- Printing: the used rows into a new document of the layout, in the printer font
  // and with the two print options of the program state.
  void PrintToDoList(PrintLayout& layout);
  QList<ToDoRow> rowsOfGrid() const;

  // ---- Export: the screen's export panel over the grid (SSPanel7), made once.
  SpreadsheetExportPanel* exportPanel(QWidget* parent);
  // Opens it with "Timeline.xls" proposed while the to-do section shows, else no name.
  void ShowSpreadsheetExport(bool toDoSectionShown);

  // ---- The panel's row, cell and colour state.
  int SelectedToDoRow = 0;
  int CurrentToDoRow = 0;
  int CurrentToDoColumn = 0;
  std::optional<QColor> KeptGridBackColour;
  int EntryQuoteTyped = 0;
  int SpellCheckCount = 0;
  int EntryChangedMark = 0;
  int ChangeAllPending = 0;
  const ToDoNameList& names() const { return names_; }
  // The grid's scroll tip for a row.
  QString GridRowStatus(int row) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class ToDoItemBox;
  friend class ToDoNameBox;
  void build();
  void place(QWidget* w, const QString& name, const QRect& twips);
  void layOut();
  void sizeColumns();
  void centreCalendarOnGrid();
  void connectGrid();
  void setUpGrid();
  QString folder() const;
  int& flag() { return host_.UnsavedChangesFlag(); }
  void markChanged();
  void setItemBoxNormal();
  void setItemBoxYellow();
  bool itemBoxYellow() const;
  void focusExit();
  void refillNameBox();
  bool rewriteNames();
  bool writeList(bool withMessage);

  // Grid events.
  void GridClicked();
  void GridEditEnded(int row, int col);
  void GridSorted(int col, GridSortOrder order);
  void GridFocusGained();
  void GridCellChanged();
  void GridEditing();

  // Item box and name box events.
  void ItemBoxTextChanged(const QString& text);
  void ItemBoxClicked();
  void ItemBoxDoubleClicked();
  void ItemBoxFocused();
  bool ItemBoxKeyDown(int key);
  void ItemBoxKeyPress(const QString& text);
  void ItemBoxKeyUp();
  void NameBoxEnter();
  void NameBoxListOpening();
  void NameBoxFocused();
  void CalendarDayClicked(const QDate& date);
  void CalendarDayChosenByKey(const QDate& date);
  void putPickedDate(const QDate& date);
  static bool isDatePickerKey(const QKeyEvent* e);

  // The spell check's walk.
  void changeAllStep(int walk);
  void updateNamesAfterCorrection(const QString& former, const QString& corrected);

  ToDoHost& host_;
  std::array<ui::Panel3D*, 4> panels_{};
  GridControl* grid_ = nullptr;
  ToDoItemBox* text1_ = nullptr;
  ToDoNameBox* combo2_ = nullptr;
  std::array<ui::CommandButton*, 7> commands_{};
  ui::CommandButton* spell_ = nullptr;
  MonthCalendar* calendar_ = nullptr;
  ui::Label* label10_ = nullptr;
  ui::Label* label11_ = nullptr;
  SpreadsheetExportPanel* export_ = nullptr;
  struct Placed {
    QWidget* widget;
    QRect twips;
  };
  QList<Placed> placed_;
  ToDoNameList names_;
  QColor textBoxColour_;
  QString itemBeforeKey_;
  int walk_ = 0;  // the row the spell check is at; past 500 ends the walk
  bool spellChecking_ = false;
  bool columnsSized_ = false;
};

}  // namespace qm
