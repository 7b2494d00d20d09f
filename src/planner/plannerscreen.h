#pragma once
// The daily planner: one day of fourteen timed entries chosen on a month calendar, saved in
// time order into the year file, a month list, the calendar's display options, the day and
// month printouts in the print options panel, plain-text copies for the clipboard, and the
// hand-off of the year file to the backup screen. It takes the place of Tools and Program
// Information and gives it back when it closes.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "files/plannerrules.h"
#include "files/planneryearfile.h"
#include "frame/screen.h"
#include "frame/settingsstore.h"
#include "panels/printpreviewpanel.h"
#include "planner/plannerrecurrence.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "platform/spell/spellchecker.h"

namespace qm {

// Registers the planner screen by name.
void registerPlannerScreens();

// A time or appointment box of a day row. Its typing limit stops only typed characters: a
// text the program puts in is shown and saved whole. Every typed key but Enter, and every
// edit by other means (the box's own menu, a drop), is reported as an edit.
class PlannerEntryBox : public QLineEdit {
  Q_OBJECT
 public:
  PlannerEntryBox(int typingLimit, QWidget* parent);
  int typingLimit() const { return limit_; }
  void setTypingLimit(int limit) { limit_ = limit; }

 signals:
  void enterPressed();
  // F4 or Alt+Down: the box's drop-down list is wanted.
  void listWanted();
  void edited();
  void focusGained();
  void focusLost();
  void clicked();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  int limit_;
  bool inKey_ = false;
};

// The four calendar choices as stored in "SWR2.fil" records 14 to 17.
struct CalendarOptionValues {
  qint16 CalendarMonthsShown = 0;     // 0 one month, 1 two
  qint16 CalendarWeekNumbers = 0;     // 0 shown, 1 hidden
  qint16 CalendarFirstDayOfWeek = 0;  // 1 Sunday .. 7 Saturday; 0 never set
  qint16 CalendarShowToday = 0;       // 1 marked
};

// A drop-down list that reports its list being dropped down.
class PlannerDropDownList : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    emit droppedDown();
    QComboBox::showPopup();
  }

 signals:
  void droppedDown();
};

// What the recurrence panel's run does: nothing yet, add the appointment ("OK") or remove
// it ("Remove This Recurrence").
enum class RecurrenceRun { Idle, Add, Remove };

// What the print options print: the month, or the day in one or two columns.
enum class PlannerPrintMode { Month, DayOneColumn, DayTwoColumns };

class PlannerScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Zcalandar1";
  static PlannerScreen* instance() { return instanceOf<PlannerScreen>(); }
  static constexpr int kRows = kPlannerSlots;
  // The design size of the client area and of the body panel, twips.
  static constexpr QSize kDesignSize{15300, 10650};

  PlannerScreen();

  // ---- Controls (design names; control arrays are std::array, read with at())
  ui::Panel3D* Panel3D1;
  ui::Panel3D* SSPanel1;
  ui::Label* Label3;
  ui::Panel3D* SSPanel2;
  ui::Label* Label2;
  MonthCalendar* MonthView1;
  ui::Panel3D* SSPanel4;
  ui::Panel3D* SSPanel5;
  std::array<ui::Label*, 2> Label1{};
  std::array<PlannerEntryBox*, kRows> Text1{};
  std::array<PlannerEntryBox*, kRows> Text2{};
  std::array<QRadioButton*, kRows> Option2{};
  QComboBox* Combo1;
  QLineEdit* Text3;
  ui::Label* Label8;
  std::array<QRadioButton*, 2> Option7{};
  ui::CommandButton* Command1;  // &Save
  ui::CommandButton* Command2;  // E&xit
  ui::CommandButton* Command3;  // Clear &Entries
  ui::CommandButton* Command4;  // &View Month
  ui::CommandButton* Command7;  // &Print Options
  ui::CommandButton* Command8;  // Spelling Chec&k
  ui::Panel3D* SSPanel3;
  GridControl* VSGd1;
  ui::CommandButton* Command6;  // Print &Month
  ui::CommandButton* Command5;  // &Close
  ui::Panel3D* SSPanel6;
  std::array<QGroupBox*, 4> SSFrame{};  // SSFrame2 .. SSFrame5
  std::array<QRadioButton*, 2> SSOption2{};
  std::array<QRadioButton*, 2> SSOption3{};
  std::array<QRadioButton*, 7> SSOption4{};
  std::array<QRadioButton*, 2> SSOption5{};
  ui::CommandButton* Command14;
  PrintPreviewPanel* SSPanel80;
  QGroupBox* Frame80;  // "Print Options"
  std::array<QRadioButton*, 2> Option83{};
  QCheckBox* Check83;
  QTimer* Timer1;
  SpellChecker* VSSpell1;
  ui::Panel3D* SSPanel9;  // " Importing To Do List Items:"
  QProgressBar* ProgressBar2;
  // Recurrence panel (hidden until a row's button opens it).
  ui::Panel3D* SSPanel8;
  ui::Label* Label5;
  std::array<QGroupBox*, 5> Frame1{};  // 0 "Daily Recurrence", 4 the dates
  ui::Label* Label6;
  QLineEdit* Text7;
  QGroupBox* Frame3;
  std::array<QRadioButton*, 2> Option6{};
  MonthCalendar* MonthView2;
  std::array<QRadioButton*, 2> Option4{};
  QLineEdit* Text10;
  QLineEdit* Text11;
  ui::Label* Label7;
  std::array<QRadioButton*, 6> Option3{};
  QButtonGroup* Option3Group;
  QLineEdit* Text4;
  QLineEdit* Text5;
  std::array<QRadioButton*, 7> Option5{};
  QGroupBox* Frame2;
  std::array<QLineEdit*, 2> Text6{};
  QLineEdit* Text8;
  PlannerDropDownList* Combo2;
  QLineEdit* Text9;
  QLineEdit* Text12;  // scratch copy of the occurrence count
  std::array<ui::Label*, 7> Label10{};
  std::array<ui::Label*, 3> Label9{};
  ui::CommandButton* SSCommand4;  // OK
  ui::CommandButton* SSCommand5;  // Remove This Recurrence
  ui::CommandButton* SSCommand3;  // Cancel
  ui::Panel3D* SSPanel10;
  QProgressBar* ProgressBar1;
  QCheckBox* Check1;
  ui::Label* Label12;

  QMenu* mO;
  QAction* mOV;
  QAction* mOClr;
  QAction* mOCopy;
  QAction* mOP;
  QAction* mOS;
  QAction* mOSpell;
  QAction* mOCal;
  QAction* mToDo;
  QAction* mOE;
  QMenu* mE1;
  QAction* mECopy;
  QAction* mECopyDay;
  QAction* mEPaste;
  QMenu* mU;
  QAction* mUB;
  QAction* mUR;
  QMenu* mH;
  QAction* mHTopic;

  // ---- State
  PlannerDayRecord DayRecordBuffer;
  int CurrentYear = 0;
  int CurrentDayKey = 0;
  QDate ShownDate;
  int ShownYear = 0;
  int ShownDayKey = 0;
  int DayChanged = 0;
  int CurrentRow = 0;
  CalendarOptionValues CalendarOptions;
  bool SortOptionLoading = false;
  PlannerPrintMode PrintMode = PlannerPrintMode::Month;
  int MonthGridLinesOff = 0;
  int PlannerColoursChanged = 0;
  // The rows of the last copy, positions 0 to 13 (14 is never used).
  std::array<QString, kRows + 1> CopiedDayTimes{};
  std::array<QString, kRows + 1> CopiedDayTexts{};
  // Recurrence panel state.
  RecurrenceKind RecurrencePattern = RecurrenceKind::EveryDays;
  RecurrenceRun RecurrenceAction = RecurrenceRun::Idle;
  QString RecurrenceWeekday;
  QString RecurrenceTime;
  QString RecurrenceText;
  bool RecurrenceStopRequested = false;  // "Stop" was pressed during a run
  int RecurrenceFullDayCount = 0;
  int RecurrenceEntryCount = 0;

  int helpTopic() const override { return 5130; }
  bool printOptionsShown() const override { return SSPanel80->isShown(); }
  bool hasUnsavedChanges() const override { return DayChanged == 1; }
  bool askToSaveBeforeExit() override;

  // ---- Load, activation, unload
  void LoadPlannerScreen();
  void ActivatePlannerScreen();
  // The load's steps that a restore runs again (all but placing the window and adding
  // the auto-replace pairs).
  void ReloadPlannerSettings();
  void CentreBodyPanel();

  // ---- Day
  void LoadPlannerDay();
  // Sorts the rows and writes them as the day selected in the calendar; false, after a
  // message naming the year file, when the write failed (DayChanged stays 1).
  bool SavePlannerDay();
  // The same for the day shown (ShownYear, ShownDayKey).
  bool SortAndSaveShownDay();
  void TimeSortEntries();
  void ClearEntryRows();
  PlannerDayRows entryRows() const;
  void setEntryRows(const PlannerDayRows& rows);
  bool anyEntry() const;  // a box that is not the empty text
  void ShowSelectedDateCaption();
  void PlannerClockTick();
  void EnableDayCommands();
  void DisableDayCommands();
  void GuardDataEntry();
  void UnlockDayFields();
  void ChooseDate(const QDate& last);

  // ---- Questions. Each false when the action that asked must stop.
  // Yes, No or Cancel; a failed save under Yes counts as Cancel.
  int AskSaveBeforeExit();
  bool AskSaveOnUnload();
  bool AskSaveBeforeNextAction();

  // ---- Day commands
  void SaveDayCommand();
  void ClearEntriesCommand();
  void ChooseTime(int index);
  void SetPlannerSortTime(int index);
  void PrepareUtilitiesMenu();
  void BackupYearFile();
  void RestoreYearFile();

  // ---- Calendar options
  void ShowCalendarOptions();
  void CloseCalendarOptions();
  // group 2 to 5 (SSOption2 .. SSOption5), index in the group.
  void SetCalendarOption(int group, int index);
  void ApplyCalendarDisplayOptions();
  void CentreCalendar();

  // ---- Month view
  void ViewMonthCommand() { ShowMonthView(); }
  void ShowMonthView();
  void CloseMonthView();
  void ShowMonthRowTip(int row);
  QList<PlannerMonthRow> monthGridRows() const;

  // ---- Buttons, printing, pop-up
  void ExitPlannerCommand();
  void PrintMonthCommand();
  void PrintDayCommand();
  void PreparePrinterFont(const PrinterFontRecords& records, double defaultSize);
  void SetMonthGridLines();
  void ChoosePrintColumns(int index);
  void RelayPrint();
  void LeavePrintOptions();
  void PrepareOptionsPopup(std::optional<QPoint> at = std::nullopt);
  void ShowOptionsPopupFromButton(Qt::MouseButton button);
  void OpenHelp();

  // ---- Recurrence panel
  void OpenRecurrenceDialog(int row);
  void ShowRowButtonPointer(int row);
  void ChooseRecurrencePattern(int index);
  void ChooseRecurrenceWeekday(int index);
  void ChooseRecurrenceDateTarget(int index);
  void PickRecurrenceDate(const QDate& date);
  void SelectYearlyOnMonthDropDown();
  void RequestRecurrenceStop();
  void ValidateDayInterval();
  void ValidateWeekInterval();
  void ValidateMonthFields(int index);
  void ValidateYearInterval();
  void ValidateYearDay();
  void ValidateOccurrenceCount();
  void CancelRecurrencePanel();
  void ApplyRecurrenceOption();
  void RemoveRecurrence();
  void ShowTenYearMaximumWarning();
  void EndRecurrenceProgress();
  // Selects a pattern entry as a click would, running its rule.
  void selectRecurrencePattern(int index);
  // The panel's values as the walk reads them.
  RecurrenceChoice recurrenceChoice() const;

  // ---- Copy and paste of a day's rows
  void CopyDayEntries();
  void PasteDayEntries();

  // ---- To-do import
  void ImportToDoCommand();
  void ImportToDoIntoPlanner();
  // A long run is going on: the screen's commands, keys and clicks do nothing.
  bool runGoing() const { return runGoing_; }

  // ---- Spelling check of the day's appointment boxes, top to bottom
  void SpellCheckPlannerDay();
  int SpellCheckCount = 0;   // boxes the checker changed in this check
  int ChangeAllPending = 0;  // 1 after the user chose change all in the box being checked

  // ---- Clipboard
  void CopyPlannerEntries();
  void CopyPlannerDayText();
  void CopyPlannerMonthText();

  // A font counts as accepted when the font system resolves its name to an installed face
  // (a metric twin counts).
  static bool fontAccepted(const QString& family);

 protected:
  void onLoad() override { LoadPlannerScreen(); }
  void onActivate() override { ActivatePlannerScreen(); }
  bool queryClose() override;
  void onUnload() override;
  bool escapePressed() override;
  bool previewKey(QKeyEvent* e) override;
  void onResize() override;

 private:
  // The screen's Tab stops in the order Tab takes them: the day rows as they read, each time
  // box then its appointment box, as one run where the first of them stands.
  QList<QWidget*> tabStopsInRowOrder();
  void createControls();
  void createMenus();
  void connectHandlers();
  void fillTimeList();
  void readSortOption();
  void readCalendarOptions();
  void selectCalendarOptions(bool zeroWeekdayIsSunday);
  void entryFocused(int row, bool time);
  void entryEdited();
  void setFieldsEnabled(bool on);
  void copyDone(const QString& text);
  bool saveFailed(const WriteResult& r, int year);

  bool settingOptions_ = false;  // code selects option buttons: their handlers hold back
  bool closedByExit_ = false;
  bool popupOpen_ = false;
  bool runGoing_ = false;
  bool spellChecking_ = false;
  int spellWalk_ = 0;  // the box being checked; past the last box ends the walk
  QList<QPointer<QAction>> heldActions_;
  bool recurrenceQuestion_ = false;  // the recurrence panel's save question is asked

  bool eventFilter(QObject* watched, QEvent* event) override;
  void beginRun();
  void createRecurrencePanel();
  void connectRecurrencePanel();
  // The rule every number box of the recurrence panel applies after a change: an empty box
  // becomes 1 (false: the change that sets it runs the rule again and does the rest); a
  // typed character that is no digit is taken out; a number above largest becomes largest.
  bool checkNumberBox(QLineEdit* box, int largest);
  // The interval box of a pattern, or null for one without.
  QLineEdit* intervalBox(RecurrenceKind kind) const;
  // Lowers the count of "End Date after:" until the interval of kind times the count is
  // within its ten-year limit, with the warning.
  void lowerCountForInterval(RecurrenceKind kind);
  // The same for the chosen pattern, whichever end is chosen.
  void lowerCountOfChosenPattern();
  void unselectPatterns();
  void endRun();
};

}  // namespace qm
