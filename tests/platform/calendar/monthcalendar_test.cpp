/*
 * Drives a MonthCalendar with program calls, mouse clicks and key presses, and checks its dates,
 * its signals, its child widgets and the pixels it paints. The fixture shows a fresh calendar for
 * each test and then attaches two signal spies, so their counts hold what the test body causes.
 * Child widgets are found by object name, with pages numbered from 1. Steps within a test share
 * one calendar, so later expectations and signal counts build on the earlier steps.
 */
#include <QCalendarWidget>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "platform/calendar/monthcalendar.h"
#include "support/fixture.h"

namespace qm {
namespace {

// The clock stands at 15 January 2014.
class MonthCalendarTest : public test::QmTest {
 protected:
  // The base fixture comes up before the calendar is built and, in TearDown, goes down after it is
  // destroyed. The spies attach last, so signals raised while the calendar is built or first shown
  // are not counted.
  void SetUp() override {
    QmTest::SetUp();
    cal_ = std::make_unique<MonthCalendar>();
    cal_->show();
    selections_ = std::make_unique<QSignalSpy>(cal_.get(), &MonthCalendar::selectionChanged);
    clicks_ = std::make_unique<QSignalSpy>(cal_.get(), &MonthCalendar::dateClicked);
  }
  void TearDown() override {
    selections_.reset();
    clicks_.reset();
    cal_.reset();
    QmTest::TearDown();
  }
  // Null when no child has that name, as can be so for page 2 until two months first show. table()
  // and the helpers built on it dereference the result, so they need a page that exists.
  QCalendarWidget* page(int i) const { return cal_->findChild<QCalendarWidget*>(QStringLiteral("month%1").arg(i)); }
  QTableView* table(int i) const { return page(i)->findChild<QTableView*>(); }
  // The cell of a day of the month that page i shows.
  QPoint cellOf(int i, int day) const {
    QTableView* t = table(i);
    // The model's row 0 holds the weekday names, and with week numbers on, column 0 holds those,
    // where a 1 could pass for the first of the month. The scan leaves both out.
    const int firstCol = cal_->weekNumbers() ? 1 : 0;
    int n = -1;
    for (int r = 1; r < t->model()->rowCount(); ++r)
      for (int c = firstCol; c < t->model()->columnCount(); ++c) {
        const int v = t->model()->index(r, c).data().toInt();
        // Counting starts at the first cell that reads 1, since the cells before it belong to the
        // previous month. January 2014 with Sunday first opens with 29, 30 and 31 December, so a
        // search for the number 30 would stop in December. The cell that reads 1 sets n to 0 and
        // is counted at once as day 1. A day past the month's end would be counted on into the
        // next month.
        if (n < 0 && v == 1) n = 0;
        if (n >= 0 && ++n == day) return t->visualRect(t->model()->index(r, c)).center();
      }
    ADD_FAILURE() << "no day " << day;
    return {};
  }
  void clickDay(int i, int day, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(table(i)->viewport(), button, {}, cellOf(i, day));
  }
  int pixelsOf(const QColor& colour) const {
    const QImage img = cal_->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == colour) ++n;
    return n;
  }

  std::unique_ptr<MonthCalendar> cal_;
  std::unique_ptr<QSignalSpy> selections_;
  std::unique_ptr<QSignalSpy> clicks_;
};

TEST_F(MonthCalendarTest, OpensOnTodayWithOneMonthAndTheTodayLine) {
  EXPECT_EQ(cal_->date(), QDate(2014, 1, 15));
  EXPECT_EQ(cal_->monthsShown(), 1);
  EXPECT_EQ(cal_->firstDayOfWeek(), 1);
  // MonthCalendar counts weekdays from 1 for Sunday to 7 for Saturday, while Qt counts from 1 for
  // Monday, so 1 here is Qt::Sunday, which is 7.
  EXPECT_EQ(page(1)->firstDayOfWeek(), Qt::Sunday);
  EXPECT_EQ(cal_->findChild<QLabel*>("monthTitle1")->text(), "January 2014");
  EXPECT_EQ(cal_->findChild<QLabel*>("todayLine")->text(), "Today: 1/15/2014");
  EXPECT_TRUE(cal_->findChild<QLabel*>("todayLine")->isVisible());
  // No second month shows (its page is made when two months first show).
  EXPECT_TRUE(page(2) == nullptr || !page(2)->isVisible());
}

TEST_F(MonthCalendarTest, ProgramDatesMoveThePagesAndRaiseNothing) {
  cal_->setDate(QDate(2015, 7, 4));
  EXPECT_EQ(cal_->date(), QDate(2015, 7, 4));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2015, 7, 1));
  EXPECT_EQ(page(1)->monthShown(), 7);
  cal_->setDate(QDate());  // ignored
  EXPECT_EQ(cal_->date(), QDate(2015, 7, 4));

  // With two months a date on the second month keeps both where they are.
  ASSERT_TRUE(cal_->setMonthsShown(2));
  cal_->setDate(QDate(2015, 8, 20));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2015, 7, 1));
  EXPECT_EQ(page(2)->monthShown(), 8);
  EXPECT_EQ(cal_->findChild<QLabel*>("monthTitle2")->text(), "August 2015");
  cal_->setDate(QDate(2015, 9, 1));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2015, 9, 1));
  EXPECT_EQ(selections_->count(), 0);
  EXPECT_EQ(clicks_->count(), 0);
}

TEST_F(MonthCalendarTest, RefusedValuesKeepTheCurrentOnes) {
  struct Case {
    int day;
    bool taken;
    Qt::DayOfWeek qt;
  };
  // The rows run in order on one calendar: once 7 is taken, each refused number must leave
  // Saturday in place. A refused row moved before it would need another expected day.
  const Case cases[] = {{1, true, Qt::Sunday},    {2, true, Qt::Monday},    {4, true, Qt::Wednesday},
                        {7, true, Qt::Saturday},  {0, false, Qt::Saturday}, {8, false, Qt::Saturday},
                        {-1, false, Qt::Saturday}};
  for (const Case& c : cases) {
    EXPECT_EQ(cal_->setFirstDayOfWeek(c.day), c.taken) << c.day;
    EXPECT_EQ(page(1)->firstDayOfWeek(), c.qt) << c.day;
  }
  EXPECT_EQ(cal_->firstDayOfWeek(), 7);
  EXPECT_FALSE(cal_->setMonthsShown(0));
  EXPECT_FALSE(cal_->setMonthsShown(3));
  EXPECT_EQ(cal_->monthsShown(), 1);

  // With two months both pages follow each choice, the second from the day chosen before.
  ASSERT_TRUE(cal_->setMonthsShown(2));
  EXPECT_EQ(page(2)->firstDayOfWeek(), Qt::Saturday);
  for (const Case& c : cases) {
    EXPECT_EQ(cal_->setFirstDayOfWeek(c.day), c.taken) << c.day;
    EXPECT_EQ(page(1)->firstDayOfWeek(), c.qt) << c.day;
    EXPECT_EQ(page(2)->firstDayOfWeek(), c.qt) << c.day;
  }
}

// The second month, shown after the week numbers, the first weekday, the background and a
// date were chosen with one month, shows them as the first does.
TEST_F(MonthCalendarTest, TheSecondMonthTakesTheChoicesMadeBeforeItShows) {
  const QColor teal(0, 128, 128);
  cal_->setWeekNumbers(true);
  ASSERT_TRUE(cal_->setFirstDayOfWeek(3));
  cal_->setBackgroundColour(teal);
  cal_->setDate(QDate(2014, 1, 31));
  ASSERT_TRUE(cal_->setMonthsShown(2));
  ASSERT_NE(page(2), nullptr);
  EXPECT_TRUE(page(2)->isVisible());
  EXPECT_EQ(page(2)->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
  EXPECT_EQ(page(2)->firstDayOfWeek(), Qt::Tuesday);
  EXPECT_EQ(page(2)->palette().color(QPalette::Window), teal);
  EXPECT_EQ(page(2)->monthShown(), 2);
  EXPECT_TRUE(cal_->findChild<QLabel*>("monthTitle2")->isVisible());
  EXPECT_EQ(cal_->findChild<QLabel*>("monthTitle2")->text(), "February 2014");
  EXPECT_TRUE(cal_->findChild<QToolButton*>("nextMonth2")->isVisible());
  EXPECT_FALSE(cal_->findChild<QToolButton*>("nextMonth")->isVisible());
  // The arrow beside the second month steps both.
  cal_->findChild<QToolButton*>("nextMonth2")->click();
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2014, 2, 1));
  EXPECT_EQ(page(2)->monthShown(), 3);
}

TEST_F(MonthCalendarTest, SizeFollowsMonthsWeekNumbersAndTodayLine) {
  const QSize one = cal_->size();
  ASSERT_TRUE(cal_->setMonthsShown(2));
  const QSize two = cal_->size();
  EXPECT_GT(two.width(), one.width() * 3 / 2);
  EXPECT_EQ(two.height(), one.height());
  EXPECT_TRUE(page(2)->isVisible());
  cal_->setWeekNumbers(true);
  EXPECT_GT(cal_->width(), two.width());
  EXPECT_EQ(page(1)->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
  cal_->setShowToday(false);
  EXPECT_LT(cal_->height(), two.height());
  EXPECT_FALSE(cal_->findChild<QLabel*>("todayLine")->isVisible());
  // The three choices are undone in the order they were made, not in reverse, and the size must
  // still come back exactly to the first one.
  cal_->setMonthsShown(1);
  cal_->setWeekNumbers(false);
  cal_->setShowToday(true);
  EXPECT_EQ(cal_->size(), one);
}

TEST_F(MonthCalendarTest, EachMonthTakesTheSizeItsFontAndChoicesNeed) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up: each starts from what the ones before it left, so the smaller font is
  // measured with two months, week numbers and Monday first.
  const Change changes[] = {
      {"a larger font", [this] { cal_->setFont(QFont(QStringLiteral("Arial"), 14)); }},
      {"week numbers", [this] { cal_->setWeekNumbers(true); }},
      {"Monday first", [this] { cal_->setFirstDayOfWeek(2); }},
      {"two months", [this] { cal_->setMonthsShown(2); }},
      {"a smaller font", [this] { cal_->setFont(QFont(QStringLiteral("Arial"), 7)); }},
      {"no week numbers", [this] { cal_->setWeekNumbers(false); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    QCoreApplication::processEvents();
    for (int i : {1, 2}) {
      if (!page(i) || !page(i)->isVisible()) continue;
      // As Qt measures the month afresh, and the month shows whole.
      const QSize measured = page(i)->QCalendarWidget::minimumSizeHint();
      // The qualified call runs QCalendarWidget's own measurement whatever class the page has,
      // while the plain call is virtual. An answer kept from before a change would differ here.
      EXPECT_EQ(page(i)->minimumSizeHint(), measured);
      EXPECT_GE(page(i)->width(), measured.width());
      EXPECT_GE(page(i)->height(), measured.height());
    }
  }
}

TEST_F(MonthCalendarTest, ClickingADaySelectsItAndNotifiesBoth) {
  clickDay(1, 20);
  EXPECT_EQ(cal_->date(), QDate(2014, 1, 20));
  ASSERT_EQ(selections_->count(), 1);
  EXPECT_EQ(selections_->at(0).at(0).toDate(), QDate(2014, 1, 20));
  EXPECT_EQ(selections_->at(0).at(1).toDate(), QDate(2014, 1, 20));
  ASSERT_EQ(clicks_->count(), 1);
  EXPECT_EQ(clicks_->at(0).at(0).toDate(), QDate(2014, 1, 20));

  // The selected day again: a click, no change of selection.
  clickDay(1, 20);
  EXPECT_EQ(selections_->count(), 1);
  EXPECT_EQ(clicks_->count(), 2);

  // A day of the second month is selected where it stands; the months stay.
  cal_->setMonthsShown(2);
  cal_->setWeekNumbers(true);
  // With week numbers on, the days start in column 1. February 2014 begins on a Saturday, the last
  // column, so the 3rd is the second day of the next row.
  clickDay(2, 3);
  EXPECT_EQ(cal_->date(), QDate(2014, 2, 3));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2014, 1, 1));
  EXPECT_EQ(clicks_->count(), 3);
  EXPECT_EQ(clicks_->last().at(0).toDate(), QDate(2014, 2, 3));
}

TEST_F(MonthCalendarTest, MonthStepsMoveTheSelectionWithoutADateClick) {
  cal_->setDate(QDate(2014, 1, 31));
  cal_->findChild<QToolButton*>("nextMonth")->click();
  // February 2014 has 28 days, so a step from the 31st lands on its last day.
  EXPECT_EQ(cal_->date(), QDate(2014, 2, 28));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2014, 2, 1));
  ASSERT_EQ(selections_->count(), 1);
  EXPECT_EQ(selections_->at(0).at(0).toDate(), QDate(2014, 2, 28));
  cal_->findChild<QToolButton*>("previousMonth")->click();
  cal_->findChild<QToolButton*>("previousMonth")->click();
  // The steps back start from the 28th and go through 28 January to 28 December; the 31st chosen
  // at first is not restored.
  EXPECT_EQ(cal_->date(), QDate(2013, 12, 28));
  EXPECT_EQ(cal_->findChild<QLabel*>("monthTitle1")->text(), "December 2013");
  EXPECT_EQ(selections_->count(), 3);
  EXPECT_EQ(clicks_->count(), 0);

  // A key within the two months keeps them; one that leaves them moves them.
  cal_->setMonthsShown(2);
  cal_->setDate(QDate(2013, 12, 31));
  table(1)->setFocus();
  QTest::keyClick(table(1), Qt::Key_Right);
  EXPECT_EQ(cal_->date(), QDate(2014, 1, 1));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2013, 12, 1));
  cal_->setDate(QDate(2014, 1, 31));
  table(2)->setFocus();
  // Page 2 shows January, so the key leaves the two months for 1 February. The pages move by one
  // month, which puts February second, whereas setDate from July and August to 1 September puts
  // September first.
  QTest::keyClick(table(2), Qt::Key_Right);
  EXPECT_EQ(cal_->date(), QDate(2014, 2, 1));
  EXPECT_EQ(cal_->firstMonthShown(), QDate(2014, 1, 1));
  EXPECT_EQ(page(2)->monthShown(), 2);
  // Three button steps and two keys; the setDate calls and the change to two months add nothing.
  EXPECT_EQ(selections_->count(), 5);
  EXPECT_EQ(clicks_->count(), 0);
}

TEST_F(MonthCalendarTest, TheKeyboardGoesToTheMonthOfTheDateWhereEnterChoosesAndEscLeaves) {
  QSignalSpy chosen(cal_.get(), &MonthCalendar::dateActivated);
  QSignalSpy left(cal_.get(), &MonthCalendar::escapePressed);
  cal_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(cal_.get()));
  cal_->setMonthsShown(2);
  const struct {
    QDate date;
    int page;
  } cases[] = {{QDate(2014, 1, 20), 1}, {QDate(2014, 2, 3), 2}};
  for (const auto& c : cases) {
    cal_->setDate(c.date);
    cal_->takeKeyboardFocus();
    EXPECT_TRUE(table(c.page)->hasFocus()) << c.page;
    EXPECT_TRUE(cal_->hasKeyboardFocus()) << c.page;
  }
  cal_->setDate(QDate(2014, 1, 20));
  cal_->takeKeyboardFocus();
  // Down goes a week on, from the 20th to the 27th. Return and the keypad's Enter are different
  // keys, and each must activate the date, which gives the count of 2.
  QTest::keyClick(table(1), Qt::Key_Down);
  QTest::keyClick(table(1), Qt::Key_Return);
  QTest::keyClick(table(1), Qt::Key_Enter, Qt::KeypadModifier);
  ASSERT_EQ(chosen.count(), 2);
  EXPECT_EQ(chosen.at(0).at(0).toDate(), QDate(2014, 1, 27));
  EXPECT_EQ(left.count(), 0);
  QTest::keyClick(table(1), Qt::Key_Escape);
  EXPECT_EQ(left.count(), 1);
  EXPECT_EQ(cal_->date(), QDate(2014, 1, 27));
  EXPECT_EQ(clicks_->count(), 0);
}

TEST_F(MonthCalendarTest, RightButtonIsReportedAndSelectsNothing) {
  QSignalSpy right(cal_.get(), &MonthCalendar::rightButtonReleased);
  clickDay(1, 9, Qt::RightButton);
  EXPECT_EQ(right.count(), 1);
  QTest::mouseClick(cal_->findChild<QLabel*>("monthTitle1"), Qt::RightButton);
  EXPECT_EQ(right.count(), 2);
  EXPECT_EQ(cal_->date(), QDate(2014, 1, 15));
  EXPECT_EQ(selections_->count(), 0);
  EXPECT_EQ(clicks_->count(), 0);
}

TEST_F(MonthCalendarTest, TodayOutlineSelectionAndBackgroundAsDrawn) {
  const QColor red(Qt::red);
  EXPECT_GT(pixelsOf(red), 0);
  cal_->setShowToday(false);
  EXPECT_EQ(pixelsOf(red), 0);

  // One highlighted day across two months, also where the next month's page shows it.
  const QColor highlight = page(1)->palette().color(QPalette::Highlight);
  cal_->setDate(QDate(2014, 1, 31));
  const int one = pixelsOf(highlight);
  EXPECT_GT(one, 0);
  cal_->setMonthsShown(2);
  // The February page opens with 26 to 31 January, so the selected 31st stands on both pages. An
  // equal count means that it is highlighted on one of them alone.
  EXPECT_EQ(pixelsOf(highlight), one);

  const QColor teal(0, 128, 128);
  cal_->setBackgroundColour(teal);
  EXPECT_EQ(cal_->backgroundColour(), teal);
  EXPECT_EQ(cal_->grab().toImage().pixelColor(1, 1), teal);
}

}  // namespace
}  // namespace qm
