#pragma once
// The month calendar control of the date pickers and the planner's day calendar: one month
// or two side by side (the second showing the month after the first, one selected date
// across both), English month and weekday names, week numbers shown or hidden, the first
// day of the week 1 (Sunday) to 7 (Saturday), today's date outlined with a "Today:" line
// under the months, and a background colour around the months.
//
// The control keeps its natural size: it follows the months, the week numbers and the
// today line, so a screen reads width() and height() to centre it.
//
// Notifications: selectionChanged when the user moves the selected date (a click on a day,
// the keys, a month step); dateClicked when the user clicks a day; dateActivated when the
// user presses Enter on the selected day; escapePressed when the user presses Esc while the
// control has the keyboard; rightButtonReleased when the right button is released over the
// control. A date set by the program raises none.
#include <QColor>
#include <QDate>
#include <QPoint>
#include <QWidget>
#include <array>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace qm {

class CalendarPage;

class MonthCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit MonthCalendar(QWidget* parent = nullptr);
  ~MonthCalendar() override;

  // The selected date. An invalid date is ignored. The months shown move so that the date
  // is on one of them.
  QDate date() const { return selected_; }
  void setDate(const QDate& date);

  // 1 or 2; any other value is refused (false) and the current one kept.
  int monthsShown() const { return months_; }
  bool setMonthsShown(int months);

  bool weekNumbers() const { return weekNumbers_; }
  void setWeekNumbers(bool shown);

  // 1 = Sunday ... 7 = Saturday; any other value is refused (false) and the current one kept.
  int firstDayOfWeek() const { return firstDay_; }
  bool setFirstDayOfWeek(int day);

  // Today's date outlined and the "Today:" line shown.
  bool showToday() const { return showToday_; }
  void setShowToday(bool shown);

  QColor backgroundColour() const { return background_; }
  void setBackgroundColour(const QColor& colour);

  // The first day of the first month shown.
  QDate firstMonthShown() const { return pageStart_; }
  // The text of the today line ("Today: 1/15/2014"), taken from the program's clock.
  QString todayText() const;

  // The user's month steps (the arrow buttons).
  void showNextMonth();
  void showPreviousMonth();

  // Gives the keyboard to the month that shows the selected date, so that the arrow keys
  // move the date, Enter chooses it and Esc leaves it.
  void takeKeyboardFocus();
  bool hasKeyboardFocus() const;

 signals:
  // The user moved the selected date; first and last are the same date.
  void selectionChanged(const QDate& first, const QDate& last);
  // The user clicked a day (also the day already selected).
  void dateClicked(const QDate& date);
  // The user pressed Enter (or the keypad's Enter) on the selected day.
  void dateActivated(const QDate& date);
  // The user pressed Esc while a month had the keyboard.
  void escapePressed();
  // The right mouse button was released over the control (global position).
  void rightButtonReleased(const QPoint& globalPos);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class CalendarPage;
  void pageSelectionChanged(int index);
  void pageClicked(int index, const QDate& date);
  void userSelect(int index, const QDate& date);
  void syncPages();
  void refreshLayout();
  // The pages take the control's week-number and first-day choices.
  void applyWeekNumbers();
  void applyFirstDayOfWeek();
  void applyBackgroundColour();
  // Makes the page of the first month (0) or of the second (1) under its title.
  void addPage(int index);
  bool isShown(const QDate& date) const;

  // The second month's page is made when two months first show; its title and arrows are
  // there from the start, so one month takes the same room either way.
  std::array<CalendarPage*, 2> pages_{};
  std::array<QVBoxLayout*, 2> columns_{};
  std::array<QLabel*, 2> titles_{};
  QToolButton* previous_ = nullptr;
  QToolButton* next1_ = nullptr;  // beside the first month when it is alone
  QToolButton* next2_ = nullptr;  // beside the second month
  QWidget* spacer2_ = nullptr;    // keeps the second title centred over its month
  QLabel* todayLine_ = nullptr;

  QDate selected_;
  QDate pageStart_;
  int months_ = 1;
  bool weekNumbers_ = false;
  int firstDay_ = 1;
  bool showToday_ = true;
  QColor background_;
  bool backgroundSet_ = false;
  int syncing_ = 0;
};

}  // namespace qm
