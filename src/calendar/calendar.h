#pragma once
// The month calendar maker: a printable one-page calendar of a month with up to ten lines
// a day, typed or imported from the daily planner and the to-do list, kept in one file per
// month with its data font. It takes the place of Tools and Program Information and gives
// it back when it closes.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <array>

#include "calendar/calendarrules.h"
#include "frame/screen.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/controls.h"
#include "platform/print/printpreview.h"

namespace qm {

// Registers the calendar screen by name.
void registerCalendarScreens();

// The import list: its five items are built again each time it drops down.
class CalendarImportList : public QComboBox {
  Q_OBJECT
 public:
  explicit CalendarImportList(QWidget* parent = nullptr) : QComboBox(parent) {}
  void showPopup() override;
 signals:
  void aboutToDropDown();
};

class Calendar : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Calendar";
  static Calendar* instance() { return instanceOf<Calendar>(); }
  static constexpr QSize kDesignSize{15015, 10425};
  static inline const QString kImportPrompt = QStringLiteral("Import Data from Other Functions");

  Calendar();

  // ---- Controls (design names)
  ui::Panel3D* Panel3D1 = nullptr;
  MonthCalendar* MonthView1 = nullptr;
  ui::Label* Label3 = nullptr;
  std::array<QLineEdit*, kCalendarLines> Text1{};
  QLineEdit* Text2 = nullptr;
  ui::CommandButton* Command1 = nullptr;  // E&xit
  ui::CommandButton* Command2 = nullptr;  // &Save
  ui::CommandButton* Command3 = nullptr;  // Data &Font
  ui::CommandButton* Command4 = nullptr;  // &Enter Data on Calendar && Save
  ui::CommandButton* Command5 = nullptr;  // the time sort
  ui::CommandButton* cmdPrint = nullptr;
  ui::CommandButton* SSCommand1 = nullptr;  // Enlarge / Normal
  ui::CommandButton* SSCommand2 = nullptr;  // Auto Size
  CalendarImportList* Combo1 = nullptr;
  QGroupBox* SSFrame1 = nullptr;
  QGroupBox* SSFrame2 = nullptr;
  std::array<QRadioButton*, 2> SSOption1{};
  std::array<QRadioButton*, 2> SSOption2{};
  PrintPreview* vp = nullptr;
  QMenu* mO = nullptr;
  QAction* mODel = nullptr;
  QAction* mOCopy = nullptr;
  QAction* mOprint = nullptr;
  QAction* mOPrtSet = nullptr;
  QAction* mOE = nullptr;
  QMenu* mH = nullptr;
  QAction* mHTopic = nullptr;

  // ---- State
  QDate CalendarSelectedDate;
  int CalendarSelectedDay = 0;
  QString CalendarMonthKey;
  CalendarMonth Month;  // the month in memory: its lines and its data font
  qint16 CalendarMonthChanged = 0;
  qint16 CalendarPageState = 0;
  qint16 CalendarLoadingFlag = 0;
  qint16 CalendarLineLength = 0;
  qint16 CalendarNumbersRight = 0;
  int CalendarWeekRows = 0;
  int CalendarWorkDay = 0;
  qint16 CalendarImportRunning = 0;
  qint16 CalendarImportAnswer = 0;
  qint16 CalendarImportFound = 0;
  int LastAnswer = 0;  // the last question's answer

  // ---- Procedures
  void LoadCalendarScreen();
  void ActivateCalendarScreen();
  // The save question; Yes writes the month. Returns the answer, or Cancel when the write failed.
  int AskSaveCalendarChanges();
  void ChangeCalendarDate(const QDate& date);
  void SaveCalendarMonth();
  // False when the write failed (reported).
  bool EnterAndSaveCalendar();
  bool WriteCalendarMonth();
  void ReadCalendarMonth();
  void DrawCalendarPage();
  void DeleteCalendarMonth();
  void ChooseCalendarDataFont();
  void SortSelectedCalendarDay();
  void SetCalendarSortTime(int index);
  void PrintCalendarPage();
  void CopyCalendarPage();
  void CalendarPrinterSetup();
  void ToggleCalendarPreviewSize();
  void AutoSizeCalendarFont();
  void ExitCommand();
  void ChooseImport(int index);
  void BuildImportList();
  void ResetImportList();

  int helpTopic() const override { return 5120; }
  bool hasUnsavedChanges() const override { return CalendarMonthChanged == 1; }
  bool askToSaveBeforeExit() override;

 protected:
  void onLoad() override { LoadCalendarScreen(); }
  void onActivate() override { ActivateCalendarScreen(); }
  bool queryClose() override;
  bool escapePressed() override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Stores CalendarLineLength for the next opening of the screen.
  void keepLineLength();
  void createControls();
  void createMenus();
  void connectHandlers();
  void lineChanged(int index, const QString& text);
  void setLines(const CalendarDayLines& lines);
  // The selected day's lines of the month into the fields, trimmed.
  void showSelectedDay();
  // The data font into the month, the printer font and the ten lines (their size stays).
  void applyDataFont(const CalendarFont& f);
  void ImportPlannerDay(bool withTimes);
  void ImportPlannerMonth(bool withTimes);
  void ImportToDoMonth();
  bool sortLast() const { return SSOption2[1]->isChecked(); }
  QDate monthDate() const;

  bool busy_ = false;  // a long command runs: every other command does nothing
  bool chooserSync_ = false;
  bool showingDay_ = false;  // the fields are being filled from the month
};

}  // namespace qm
