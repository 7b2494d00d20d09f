// The planner's recurrence panel: its controls, the rules of its number boxes, its choices,
// and the runs of "OK" and "Remove This Recurrence" over the year files.
#include <QButtonGroup>
#include <QEvent>
#include <algorithm>

#include "frame/sharedprocedures.h"
#include "planner/plannerrecurrence.h"
#include "planner/plannerscreen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/format.h"

namespace qm {

namespace {

const QString kTenYearTitle = QStringLiteral("Recurrence Option Maximum Year Requirement");
// The first ten characters are the plain date and the weekday follows. boxDate reads those ten,
// and recurrenceChoice takes the year from position 6, so a change of this pattern must keep both
// positions.
const QString kPanelDate = QStringLiteral("mm/dd/yyyy - ddd");

// The rules of the boxes and the snapshot for the run all read numbers through this one function,
// so a limit is checked on the same number the walk later gets.
int numberOf(const QLineEdit* box) { return int(fmt::val(box->text())); }

// The date of the first ten characters of a date box, "mm/dd/yyyy".
QDate boxDate(const QLineEdit* box) { return QDate::fromString(box->text().left(10), QStringLiteral("MM/dd/yyyy")); }

// QChar::isDigit would also accept the digits of other scripts; the boxes take 0 to 9.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// Builds the panel once and leaves it hidden. SSPanel1 and the row buttons in Option2 must exist
// before the call: the first is the parent, and the others get the event filter at the end. No
// handler is connected here, so the starting values set below run no rule.
void PlannerScreen::createRecurrencePanel() {
  const auto label = [&](QWidget* parent, const QString& name, const QString& caption, const QRect& r) {
    auto* l = placeInDesignFont(new ui::Label(parent), name, r);
    l->setCaption(caption);
    return l;
  };
  const auto numberBox = [&](QWidget* parent, const QString& name, const QRect& r) {
    auto* b = placeInDesignFont(new QLineEdit(QStringLiteral("1"), parent), name, r);
    // Two characters allow at most 99; the rule of each box then lowers the number to its own
    // largest value.
    b->setMaxLength(2);
    return b;
  };
  const auto option = [&](QWidget* parent, const QString& name, const QString& caption, const QRect& r) {
    return placeInDesignFont(new QRadioButton(caption, parent), name, r);
  };

  SSPanel8 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel8"), QRect(0, 0, 15075, 10420));
  SSPanel8->setCaption(QStringLiteral("Recurrence Option"));
  SSPanel8->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel8, QFont(QStringLiteral("Arial"), 11, QFont::Bold));
  Label5 = label(SSPanel8, QStringLiteral("Label5"), QStringLiteral(" Appointment: "), QRect(300, 450, 14400, 360));
  Label5->setAlignment(Qt::AlignCenter);
  Label5->setShowsAccessKey(false);  // the appointment as typed
  setDesignFont(Label5, QFont(QStringLiteral("Arial"), 10, QFont::Bold));

  // The patterns.
  Frame1[0] = placeInDesignFont(new QGroupBox(QStringLiteral("Daily Recurrence"), SSPanel8),
                                QStringLiteral("Frame1(0)"), QRect(300, 960, 7050, 7300));
  QGroupBox* f = Frame1[0];
  Option3Group = new QButtonGroup(this);
  const QString patternCaptions[6] = {QStringLiteral("Show every:"),  QStringLiteral("Weekdays Only (Monday - Friday)"),
                                      QStringLiteral("Show every: "), QStringLiteral("Show on day:"),
                                      QStringLiteral("Show every "),  QStringLiteral("On this date:")};
  const QRect patternPlaces[6] = {QRect(240, 420, 1560, 330),  QRect(240, 900, 5000, 330), QRect(240, 1920, 1560, 330),
                                  QRect(240, 4440, 1560, 330), QRect(0, 0, 0, 0),          QRect(240, 6360, 1560, 330)};
  for (int i = 0; i < 6; ++i) {
    Option3[size_t(i)] = option(f, QStringLiteral("Option3(%1)").arg(i), patternCaptions[i], patternPlaces[i]);
    // The group id is the array index, and ChooseRecurrencePattern casts it straight to
    // RecurrenceKind. The order of captions and places must therefore match the enumerators; the
    // hidden entry 4 keeps "On this date:" at 5.
    Option3Group->addButton(Option3[size_t(i)], i);
  }
  Option3[4]->hide();  // never shown, never chosen
  Text4 = numberBox(f, QStringLiteral("Text4"), QRect(1860, 420, 480, 330));
  Label10[0] = label(f, QStringLiteral("Label10(0)"), QStringLiteral("day(s)"), QRect(2430, 450, 1200, 300));
  Label9[0] = label(f, QStringLiteral("Label9(0)"), QStringLiteral("Weekly Recurrence"), QRect(240, 1500, 4000, 300));
  Text5 = numberBox(f, QStringLiteral("Text5"), QRect(1860, 1920, 480, 330));
  Label10[1] = label(f, QStringLiteral("Label10(1)"), QStringLiteral("week(s) on the following day:"),
                     QRect(2430, 1950, 4400, 300));
  Frame2 = placeInDesignFont(new QGroupBox(QString(), f), QStringLiteral("Frame2"), QRect(240, 2340, 6560, 1440));
  // Sunday must stand first, because OpenRecurrenceDialog picks the button by a weekday number
  // that counts from Sunday as 0. The first three letters of a caption also become
  // RecurrenceWeekday.
  const QString days[7] = {QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                           QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                           QStringLiteral("Saturday")};
  for (int d = 0; d < 7; ++d) {
    // Three buttons to a row: Thursday, d = 4, lands in column 1 of row 1, at 150 + 2130 = 2280
    // and 180 + 400 = 580.
    Option5[size_t(d)] = option(Frame2, QStringLiteral("Option5(%1)").arg(d), days[d],
                                QRect(150 + (d % 3) * 2130, 180 + (d / 3) * 400, 2000, 330));
  }
  Label9[1] = label(f, QStringLiteral("Label9(1)"), QStringLiteral("Monthly Recurrence"), QRect(240, 4020, 4000, 300));
  Text6[0] = numberBox(f, QStringLiteral("Text6(0)"), QRect(1860, 4440, 480, 330));
  Label10[2] = label(f, QStringLiteral("Label10(2)"), QStringLiteral("of every:"), QRect(2430, 4470, 1000, 300));
  Text6[1] = numberBox(f, QStringLiteral("Text6(1)"), QRect(3450, 4440, 480, 330));
  Label10[3] = label(f, QStringLiteral("Label10(3)"), QStringLiteral("month(s)"), QRect(4020, 4470, 1300, 300));
  Label9[2] = label(f, QStringLiteral("Label9(2)"), QStringLiteral("Yearly Recurrence"), QRect(240, 5100, 4000, 300));
  Label10[6] = label(f, QStringLiteral("Label10(6)"), QStringLiteral(" Show every:"), QRect(240, 5550, 1560, 300));
  Text8 = numberBox(f, QStringLiteral("Text8"), QRect(1860, 5520, 480, 330));
  Label10[4] = label(f, QStringLiteral("Label10(4)"), QStringLiteral("year(s)"), QRect(2430, 5550, 1200, 300));
  Combo2 = placeInDesignFont(new PlannerDropDownList(f), QStringLiteral("Combo2"), QRect(1860, 6360, 1800, 330));
  // January gets list index 0, so recurrenceChoice adds 1 to obtain the month number.
  for (int m = 1; m <= 12; ++m) Combo2->addItem(fmt::monthName(m));
  Text9 = numberBox(f, QStringLiteral("Text9"), QRect(3750, 6360, 480, 330));
  for (ui::Label* l : Label9) setDesignFont(l, QFont(QStringLiteral("Arial"), 9, QFont::Bold));

  // The dates and the end.
  Frame1[4] = placeInDesignFont(new QGroupBox(QStringLiteral("Beginning and End Date For Recurrence"), SSPanel8),
                                QStringLiteral("Frame1(4)"), QRect(7650, 960, 7125, 7300));
  QGroupBox* g = Frame1[4];
  Label6 = label(g, QStringLiteral("Label6"), QStringLiteral("  Beginning Date:"), QRect(120, 450, 1800, 300));
  Text7 = placeInDesignFont(new QLineEdit(g), QStringLiteral("Text7"), QRect(1980, 420, 2400, 330));
  // Read-only, so the text comes from formatDate and keeps the layout boxDate relies on.
  Text7->setReadOnly(true);
  Frame3 = placeInDesignFont(new QGroupBox(QStringLiteral("Use Calendar to change either date:"), g),
                             QStringLiteral("Frame3"), QRect(120, 900, 6885, 3960));
  Option6[0] =
      option(Frame3, QStringLiteral("Option6(0)"), QStringLiteral("Beginning Date"), QRect(120, 360, 2000, 330));
  Option6[1] = option(Frame3, QStringLiteral("Option6(1)"), QStringLiteral("End Date"), QRect(120, 780, 2000, 330));
  Option6[0]->setChecked(true);
  MonthView2 = new MonthCalendar(Frame3);
  MonthView2->setObjectName(QStringLiteral("MonthView2"));
  // The indexes run against the order on the panel: Option4[1] is the end by date, Option4[0] the
  // end by count, which recurrenceChoice reports as byCount.
  Option4[1] = option(g, QStringLiteral("Option4(1)"), QStringLiteral("End Date:"), QRect(120, 5040, 1700, 330));
  Text10 = placeInDesignFont(new QLineEdit(g), QStringLiteral("Text10"), QRect(1980, 5040, 2400, 330));
  Text10->setReadOnly(true);
  Option4[0] = option(g, QStringLiteral("Option4(0)"), QStringLiteral("End Date after:"), QRect(120, 5520, 1800, 330));
  Text11 = numberBox(g, QStringLiteral("Text11"), QRect(1980, 5520, 480, 330));
  Label10[5] = label(g, QStringLiteral("Label10(5)"), QStringLiteral("occurance(s)"), QRect(2550, 5550, 1500, 300));
  Option4[1]->setChecked(true);
  // The boxes stand between option buttons and unit labels, which do not name them: each
  // reads as the pattern it holds a number of.
  Text4->setAccessibleName(QStringLiteral("Show every number of days"));
  Text5->setAccessibleName(QStringLiteral("Show every number of weeks"));
  Text6[0]->setAccessibleName(QStringLiteral("Show on day"));
  Text6[1]->setAccessibleName(QStringLiteral("Of every number of months"));
  Text8->setAccessibleName(QStringLiteral("Show every number of years"));
  Combo2->setAccessibleName(QStringLiteral("On this date month"));
  Text9->setAccessibleName(QStringLiteral("On this date day"));
  Text10->setAccessibleName(QStringLiteral("End Date"));
  Text11->setAccessibleName(QStringLiteral("End Date after number of occurrences"));
  // Each option array is one group: choosing one clears the others.
  auto* endGroup = new QButtonGroup(this);
  for (QRadioButton* b : Option4) endGroup->addButton(b);
  auto* targetGroup = new QButtonGroup(this);
  for (QRadioButton* b : Option6) targetGroup->addButton(b);
  auto* weekdayGroup = new QButtonGroup(this);
  for (QRadioButton* b : Option5) weekdayGroup->addButton(b);
  Label7 = label(
      g, QStringLiteral("Label7"),
      QStringLiteral("[Note: Recommend - To Keep Files Manageable -    Ending Dates should be between 5 to 10 years.]"),
      QRect(120, 6120, 6885, 900));
  Label7->setWordWrap(true);
  // lowerCountOfChosenPattern counts down in this hidden box. Doing so in Text11 would run
  // ValidateOccurrenceCount at every step.
  Text12 = new QLineEdit(SSPanel8);
  Text12->setObjectName(QStringLiteral("Text12"));
  Text12->hide();

  const auto button = [&](const QString& name, const QString& caption, const QRect& r) {
    auto* b = placeInDesignFont(new ui::CommandButton(SSPanel8), name, r);
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return b;
  };
  SSCommand4 = button(QStringLiteral("SSCommand4"), QStringLiteral("OK"), QRect(2400, 8700, 2400, 540));
  SSCommand5 =
      button(QStringLiteral("SSCommand5"), QStringLiteral("Remove This Recurrence"), QRect(5550, 8700, 3900, 540));
  SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("Cancel"), QRect(10200, 8700, 2400, 540));

  // The progress panel of a run.
  SSPanel10 = placeInDesignFont(new ui::Panel3D(SSPanel8), QStringLiteral("SSPanel10"), QRect(2400, 3300, 10275, 3000));
  SSPanel10->setCaption(QStringLiteral("Program is Updating Files:(This may take a minute of two)"));
  SSPanel10->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel10, QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  Label12 =
      label(SSPanel10, QStringLiteral("Label12"),
            QStringLiteral(" Please Do Not Try to Cancel Program Operation during this action or Program may Stop "
                           "Functioning or Files may be corrupted!  Click below to safely Stop Updating!"),
            QRect(300, 480, 9675, 900));
  Label12->setWordWrap(true);
  Check1 = placeInDesignFont(new QCheckBox(QStringLiteral("If Needed - Click ONCE to Stop Updating!"), SSPanel10),
                             QStringLiteral("Check1"), QRect(300, 1500, 9675, 360));
  ProgressBar1 =
      placeInDesignFont(new QProgressBar(SSPanel10), QStringLiteral("ProgressBar1"), QRect(300, 2100, 9675, 420));
  ProgressBar1->setTextVisible(false);
  // The hidden state of this panel doubles as the sign that no run is under way: OK, Remove and
  // Cancel all test it with isHidden, which does not depend on whether the parent panel is
  // showing.
  SSPanel10->hide();
  SSPanel8->hide();

  for (int i = 0; i < kRows; ++i) Option2[size_t(i)]->installEventFilter(this);
}

// The option buttons are connected by their click signals, which setChecked from code does not
// emit; code that wants the rule as well must call the handler, as selectRecurrencePattern does.
// The number boxes use textChanged, which also fires when code changes the text, so their rules
// can run nested inside one another.
void PlannerScreen::connectRecurrencePanel() {
  for (int i = 0; i < kRows; ++i)
    connect(Option2[size_t(i)], &QRadioButton::clicked, this, [this, i] { OpenRecurrenceDialog(i); });
  connect(Option3Group, &QButtonGroup::idClicked, this, [this](int i) { ChooseRecurrencePattern(i); });
  for (int d = 0; d < 7; ++d)
    connect(Option5[size_t(d)], &QRadioButton::clicked, this, [this, d] { ChooseRecurrenceWeekday(d); });
  for (int i = 0; i < 2; ++i)
    connect(Option6[size_t(i)], &QRadioButton::clicked, this, [this, i] { ChooseRecurrenceDateTarget(i); });
  connect(MonthView2, &MonthCalendar::dateClicked, this, &PlannerScreen::PickRecurrenceDate);
  connect(Combo2, &PlannerDropDownList::droppedDown, this, &PlannerScreen::SelectYearlyOnMonthDropDown);
  connect(Check1, &QCheckBox::clicked, this, &PlannerScreen::RequestRecurrenceStop);
  connect(Text4, &QLineEdit::textChanged, this, &PlannerScreen::ValidateDayInterval);
  connect(Text5, &QLineEdit::textChanged, this, &PlannerScreen::ValidateWeekInterval);
  connect(Text6[0], &QLineEdit::textChanged, this, [this] { ValidateMonthFields(0); });
  connect(Text6[1], &QLineEdit::textChanged, this, [this] { ValidateMonthFields(1); });
  connect(Text8, &QLineEdit::textChanged, this, &PlannerScreen::ValidateYearInterval);
  connect(Text9, &QLineEdit::textChanged, this, &PlannerScreen::ValidateYearDay);
  connect(Text11, &QLineEdit::textChanged, this, &PlannerScreen::ValidateOccurrenceCount);
  connect(SSCommand4, &ui::CommandButton::clicked, this, &PlannerScreen::ApplyRecurrenceOption);
  connect(SSCommand5, &ui::CommandButton::clicked, this, &PlannerScreen::RemoveRecurrence);
  connect(SSCommand3, &ui::CommandButton::clicked, this, &PlannerScreen::CancelRecurrencePanel);
}

void PlannerScreen::unselectPatterns() {
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
  // are cleared and then restored.
  Option3Group->setExclusive(false);
  for (QRadioButton* b : Option3) b->setChecked(false);
  Option3Group->setExclusive(true);
}

void PlannerScreen::selectRecurrencePattern(int index) {
  // The button is checked first because the rule finds the chosen pattern by looking at the
  // buttons, not at RecurrencePattern.
  Option3[size_t(index)]->setChecked(true);
  ChooseRecurrencePattern(index);
}

// Opens the panel for one day row, or declines: a row with no appointment text does nothing, and a
// day with unsaved changes leads to the save question instead. Otherwise the row's time and text
// are kept for the run, the dates are filled in from the main calendar, and the panel appears with
// no pattern chosen.
void PlannerScreen::OpenRecurrenceDialog(int row) {
  if (runGoing_) return;
  const auto unselectRows = [this] {
    for (QRadioButton* b : Option2) b->setChecked(false);
  };
  unselectPatterns();
  if (Text2.at(size_t(row))->text().trimmed().isEmpty()) {
    unselectRows();
    return;
  }
  // Whatever the answer, the panel stays closed and the row button has to be clicked again. A run
  // works on the year files and ends by loading the day anew, so it starts from a day without
  // unsaved changes.
  if (DayChanged == 1) {
    RecurrencePattern = RecurrenceKind::None;
    recurrenceQuestion_ = true;  // the save keeps the rows and says nothing
    AskSaveBeforeNextAction();
    recurrenceQuestion_ = false;
    unselectRows();
    return;
  }
  const QString time = Text1.at(size_t(row))->text().trimmed();
  const QString text = Text2.at(size_t(row))->text().trimmed();
  Label5->setCaption(time.isEmpty() ? QStringLiteral(" Appointment: ") + text + u' '
                                    : QStringLiteral(" Appointment: ") + time + u' ' + text + u' ');
  // These trimmed copies are what the run adds or removes; later changes in the row boxes do not
  // reach it.
  RecurrenceTime = time;
  RecurrenceText = text;
  const QDate day = MonthView1->date();
  MonthView2->setDate(day);
  // The opening's writes set the boxes without running their rules.
  {
    // Text9 shows why the blockers matter: its write would run ValidateYearDay, which would choose
    // the yearly pattern before the user has chosen anything.
    const QSignalBlocker b7(Text7), b10(Text10), b2(Combo2), b9(Text9);
    Text7->setText(fmt::formatDate(day, kPanelDate));
    // The proposed end is about five years on: 1826 days after 01/01/2023 is 01/01/2028, one leap
    // day included.
    Text10->setText(fmt::formatDate(day.addDays(1826), kPanelDate));
    LetPendingEventsRun();
    unselectRows();
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the other days
    // as they are.
    const int weekday = day.dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
    Option5[size_t(weekday)]->setChecked(true);
    // setChecked does not emit clicked, so the weekday is stored by hand. Going through
    // ChooseRecurrenceWeekday would also select the weekly pattern.
    RecurrenceWeekday = fmt::shortDayName(day.dayOfWeek());
    if (Check1->isChecked()) Check1->setChecked(false);
    Combo2->setCurrentIndex(day.month() - 1);
    Text9->setText(QString::number(day.day()));
  }
  unselectPatterns();
  LetPendingEventsRun();
  // Goes together with the cleared buttons: as long as the pattern is None, OK only shows a
  // message asking for a choice.
  RecurrencePattern = RecurrenceKind::None;
  // The calendar sits right of the two date choices, inside the frame.
  MonthView2->adjustSize();
  // The two steps keep the calendar 8 to 40 pixels right of the choices. With the choices ending
  // at 130 and a frame 460 wide, a calendar of 250 gives max(138, 202) = 202, then min(202, 170) =
  // 170; one of 320 gives 138.
  const int left = std::max(Option6[0]->geometry().right() + 8, Frame3->width() - MonthView2->width() - 8);
  MonthView2->move(std::min(left, Option6[0]->geometry().right() + 40), 24);
  SSPanel8->show();
  SSPanel8->raise();
}

// Uses the same trimmed-text test as OpenRecurrenceDialog, so the forbidden pointer appears on the
// rows whose button would open nothing. The two tests must change together.
void PlannerScreen::ShowRowButtonPointer(int row) {
  QRadioButton* b = Option2.at(size_t(row));
  if (Text2.at(size_t(row))->text().trimmed().isEmpty()) b->setCursor(Qt::ForbiddenCursor);
  else b->setCursor(Qt::PointingHandCursor);
}

void PlannerScreen::ChooseRecurrencePattern(int index) {
  RecurrencePattern = RecurrenceKind(index);
  LetPendingEventsRun();
  // A count that was acceptable before may be too large for the newly chosen pattern's interval,
  // so it is checked again here.
  lowerCountOfChosenPattern();
}

void PlannerScreen::ChooseRecurrenceWeekday(int index) {
  // "Wednesday" becomes "Wed". Picking a weekday also implies the weekly pattern, which is
  // selected next if it is not chosen yet.
  RecurrenceWeekday = Option5.at(size_t(index))->text().trimmed().left(3);
  if (!Option3[2]->isChecked()) selectRecurrencePattern(2);
}

// Moves the calendar to the date that the next pick will replace. Choosing the end date also
// switches the end from a count to a date; choosing the beginning leaves the kind of end alone.
void PlannerScreen::ChooseRecurrenceDateTarget(int index) {
  const QDate d = boxDate(index == 1 ? Text10 : Text7);
  if (d.isValid()) MonthView2->setDate(d);
  if (index == 1 && !Option4[1]->isChecked()) Option4[1]->setChecked(true);
}

// Puts the picked day into the box that Option6 points at. Both limits are measured from today,
// not from the other date of the recurrence.
void PlannerScreen::PickRecurrenceDate(const QDate& date) {
  const QDate today = qm::today();
  if (Option6[0]->isChecked()) {
    // A beginning 31 or more days back is ignored without a message and Text7 keeps its date. On
    // 06/15/2024, 05/15 is refused and 05/16 accepted.
    if (date <= today.addDays(-31)) return;
    Text7->setText(fmt::formatDate(date, kPanelDate));
    return;
  }
  // A later end is pulled back to day 3654. Picking exactly that day keeps it but still brings the
  // warning.
  if (date >= today.addDays(3654)) {
    MonthView2->setDate(today.addDays(3654));
    ShowTenYearMaximumWarning();
  }
  // Read from the calendar rather than from the argument, because the limit above may have moved
  // the date.
  Text10->setText(fmt::formatDate(MonthView2->date(), kPanelDate));
}

// Merely dropping the month list down counts as choosing the yearly pattern, even if the month
// stays the same.
void PlannerScreen::SelectYearlyOnMonthDropDown() {
  if (!Option3[5]->isChecked()) selectRecurrencePattern(5);
}

void PlannerScreen::RequestRecurrenceStop() {
  // Nothing is interrupted here. The visit callback in ApplyRecurrenceOption reads the flag, so
  // the run ends at its next visit.
  RecurrenceStopRequested = true;
  LetPendingEventsRun();
}

// Every setText here changes the text and so runs the box's rule again before this call goes on.
// Typing "x" over the whole text sets the empty text, the nested run sets "1", and the run nested
// in that one selects the pattern; the outer calls then find a settled box.
bool PlannerScreen::checkNumberBox(QLineEdit* box, int largest) {
  const QString t = box->text();
  if (t.isEmpty()) {
    box->setText(QStringLiteral("1"));  // its own run does the rest
    return false;
  }
  if (t.size() == 1) {
    const QChar c = t.front();
    if (!isAsciiDigit(c) && c != u'+' && c != u',' && c != u'/') box->setText(QString());
  } else {
    // In a longer text the last character is the one tested: "4a" becomes "4".
    const QChar c = t.back();
    if (!isAsciiDigit(c) && c != u',' && c != u'/') {
      box->setText(t.chopped(1));
      box->setCursorPosition(int(box->text().size()));
    }
  }
  // Reads the box again instead of using t, which may be out of date after the corrections above.
  // In a box with largest 90, "95" becomes "90".
  if (numberOf(box) > largest) box->setText(QString::number(largest));
  return true;
}

// The interval stays as typed and the count gives way. With a limit of 120 and an interval of 12,
// a count of 90 would come down to 10. Writing Text11 runs ValidateOccurrenceCount, which can
// lower the count too, so the loop reads the box afresh on every pass. The kind passed must be one
// that has an interval box.
void PlannerScreen::lowerCountForInterval(RecurrenceKind kind) {
  if (!Option4[0]->isChecked()) return;
  const QLineEdit* interval = intervalBox(kind);
  const int limit = tenYearLimit(kind);
  if (qint64(numberOf(Text11)) * numberOf(interval) <= limit) return;
  ShowTenYearMaximumWarning();
  while (qint64(numberOf(Text11)) * numberOf(interval) > limit) Text11->setText(QString::number(numberOf(Text11) - 1));
}

// Editing an interval also chooses its pattern, so the user need not click the option first. The
// limit check comes last, when the box holds a settled number. The week, month and year rules
// follow the same order.
void PlannerScreen::ValidateDayInterval() {
  if (!checkNumberBox(Text4, 90)) return;
  if (!Option3[0]->isChecked()) selectRecurrencePattern(0);
  lowerCountForInterval(RecurrenceKind::EveryDays);
}

void PlannerScreen::ValidateWeekInterval() {
  if (!checkNumberBox(Text5, 52)) return;
  if (!Option3[2]->isChecked()) selectRecurrencePattern(2);
  lowerCountForInterval(RecurrenceKind::Weekly);
}

void PlannerScreen::ValidateMonthFields(int index) {
  QLineEdit* box = Text6.at(size_t(index));
  if (!checkNumberBox(box, index == 0 ? 31 : 12)) return;
  if (!Option3[3]->isChecked()) selectRecurrencePattern(3);
  // Only the second box holds an interval; the day of the month in the first has no bearing on how
  // many years the count spans.
  if (index == 1) lowerCountForInterval(RecurrenceKind::Monthly);
}

void PlannerScreen::ValidateYearInterval() {
  if (!checkNumberBox(Text8, 10)) return;
  if (!Option3[5]->isChecked()) selectRecurrencePattern(5);
  lowerCountForInterval(RecurrenceKind::Yearly);
}

void PlannerScreen::ValidateYearDay() {
  // The limit is 31 whichever month Combo2 shows.
  if (!checkNumberBox(Text9, 31)) return;
  if (!Option3[5]->isChecked()) selectRecurrencePattern(5);
}

// Typing a count chooses the end by count. If no pattern is chosen yet there is no interval to
// check against, and ChooseRecurrencePattern makes up for it later.
void PlannerScreen::ValidateOccurrenceCount() {
  if (!checkNumberBox(Text11, 90)) return;
  if (!Option4[0]->isChecked()) Option4[0]->setChecked(true);
  lowerCountOfChosenPattern();
}

// Callers that loop over all patterns must test for null: weekdays only, the hidden entry and None
// have no interval. For the monthly pattern it is the months box, not the day box.
QLineEdit* PlannerScreen::intervalBox(RecurrenceKind kind) const {
  switch (kind) {
    case RecurrenceKind::EveryDays: return Text4;
    case RecurrenceKind::Weekly: return Text5;
    case RecurrenceKind::Monthly: return Text6[1];
    case RecurrenceKind::Yearly: return Text8;
    default: return nullptr;
  }
}

void PlannerScreen::lowerCountOfChosenPattern() {
  // Every chosen pattern with an interval box is checked, though the group allows only one.
  for (size_t i = 0; i < Option3.size(); ++i) {
    const auto kind = RecurrenceKind(i);
    const QLineEdit* box = intervalBox(kind);
    if (!box || !Option3[i]->isChecked()) continue;
    const int limit = tenYearLimit(kind);
    const qint64 n = numberOf(box);
    if (n * numberOf(Text11) <= limit) continue;
    ShowTenYearMaximumWarning();
    Text12->setText(Text11->text());
    while (n * numberOf(Text12) > limit) Text12->setText(QString::number(numberOf(Text12) - 1));
    // This write runs ValidateOccurrenceCount, which comes back into this function; the nested
    // pass finds the product within the limit and writes nothing, which ends the recursion.
    Text11->setText(Text12->text());
  }
  Text12->clear();
}

void PlannerScreen::CancelRecurrencePanel() {
  // While a run shows its progress the panel must stay, so the request is dropped.
  if (!SSPanel10->isHidden()) return;
  // The intervals and the count stay in their boxes for the next opening; the dates, the weekday
  // and the yearly month and day are set afresh by it.
  SSPanel8->hide();
}

// Only informs; the caller makes the change that the text announces.
void PlannerScreen::ShowTenYearMaximumWarning() {
  message(QStringLiteral("Program years have exceeded 10 year maximum!\rAppropriate changes will been made."),
          InformationOk, kTenYearTitle);
}

// Undoes what ApplyRecurrenceOption does to the panel before a run. Each way out of that method
// must come through here, or OK stays disabled and the other two buttons hidden. A second call
// does no harm, and a stopped run makes one.
void PlannerScreen::EndRecurrenceProgress() {
  SSPanel10->hide();
  if (Check1->isChecked()) Check1->setChecked(false);
  SSCommand3->show();
  SSCommand5->show();
  SSCommand4->setEnabled(true);
  RecurrenceStopRequested = false;
}

// Takes a snapshot of every box, including those of patterns not chosen; the pattern field tells
// which ones count. The run works on this copy, so events handled during it cannot alter its
// values.
RecurrenceChoice PlannerScreen::recurrenceChoice() const {
  RecurrenceChoice c;
  c.pattern = RecurrencePattern;
  c.byCount = Option4[0]->isChecked();
  c.occurrenceCount = numberOf(Text11);
  c.dayInterval = numberOf(Text4);
  c.weekInterval = numberOf(Text5);
  c.monthDay = numberOf(Text6[0]);
  c.monthInterval = numberOf(Text6[1]);
  c.yearInterval = numberOf(Text8);
  c.yearDay = numberOf(Text9);
  c.yearMonth = Combo2->currentIndex() + 1;
  c.weekday = RecurrenceWeekday;
  c.beginning = boxDate(Text7);
  c.end = boxDate(Text10);
  // Characters 6 to 9 of "03/05/2024" give 2024.
  c.targetYear = int(fmt::val(Text7->text().mid(6, 4)));
  return c;
}

// Carries out both adding and removing. It switches the panel to its progress state, takes the
// snapshot, walks the files, reports, and then reloads the day. Stopped and failed runs pass
// through the same ending as complete ones, since dates written before that point stay written.
void PlannerScreen::ApplyRecurrenceOption() {
  // Events are handled during the run, so a second click could otherwise start another run inside
  // the first.
  if (!SSPanel10->isHidden() || runGoing_) return;
  if (Check1->isChecked()) Check1->setChecked(false);
  LetPendingEventsRun();
  SSPanel10->show();
  SSPanel10->raise();
  SSCommand3->hide();
  SSCommand5->hide();
  SSCommand4->setEnabled(false);
  const QDate remembered = MonthView1->date();
  // RemoveRecurrence sets Remove before calling; every other state means that OK was clicked.
  if (RecurrenceAction != RecurrenceRun::Remove) RecurrenceAction = RecurrenceRun::Add;
  if (RecurrencePattern == RecurrenceKind::None) {
    SoundBeep();
    message(QStringLiteral(
                "No Recurrence Option was selected!\rPlease Select Option Desired before clicking the OK Button."),
            InformationOk, QStringLiteral("OK Button Selection"));
    EndRecurrenceProgress();
    return;
  }
  RecurrenceFullDayCount = 0;
  RecurrenceEntryCount = 0;
  RecurrenceStopRequested = false;
  const RecurrenceChoice choice = recurrenceChoice();
  const int estimate = RecurrenceStepEstimate(choice);
  // Without an estimate the bar is left alone: a QProgressBar whose minimum and maximum are both 0
  // turns into a busy indicator.
  if (estimate > 0) {
    ProgressBar1->setMaximum(estimate);
    ProgressBar1->setValue(0);
  }
  // Must stay paired with the endRun below; a return added between them would leave the screen in
  // its running state.
  beginRun();
  LetPendingEventsRun();
  const RecurrenceRunResult r =
      RunRecurrenceOnFiles(choice, RecurrenceAction == RecurrenceRun::Add, RecurrenceTime, RecurrenceText,
                           Option7[1]->isChecked(), [this](const RecurrenceVisit& v) {
                             // A negative progress value means there is nothing new to show, and
                             // the bar keeps its position.
                             if (v.progress >= 0) ProgressBar1->setValue(v.progress);
                             // The walk runs inside this call, so a click on the stop box gets
                             // through only when events are handled here, before the box is read.
                             LetPendingEventsRun();
                             return !(Check1->isChecked() || RecurrenceStopRequested);
                           });
  endRun();
  RecurrenceFullDayCount = r.fullDays;
  RecurrenceEntryCount = r.entries;
  if (estimate > 0) ProgressBar1->setValue(estimate);
  // The progress state ends before the message, so the panel is already back to normal while the
  // user reads it.
  if (r.stopped) {
    EndRecurrenceProgress();
    message(RecurrenceInterruptionText(r.lastDate, choice.byCount), CriticalOk,
            QStringLiteral("Recurrence Interruption!"));
  } else if (r.failedDate.isValid()) {
    message(QStringLiteral("The recurrence could not be written for %1: the year file \"%2\" could not be written.\r"
                           "The dates before it have been updated.")
                .arg(fmt::formatDate(r.failedDate, u"mm/dd/yyyy"), r.failedFile),
            ExclamationOk, QStringLiteral("Recurrence Option"));
  }
  LetPendingEventsRun();
  SSPanel10->hide();
  // Removing gives no report. When adding, an empty report text means there is nothing to tell.
  if (RecurrenceAction == RecurrenceRun::Add) {
    const QString report = RecurrenceReportText(RecurrenceFullDayCount, RecurrenceEntryCount);
    if (!report.isEmpty()) message(report, InformationOk, QStringLiteral("Recurrence Option"));
  }
  RecurrenceFullDayCount = 0;
  RecurrenceEntryCount = 0;
  SSPanel8->hide();
  // The day the user had open is selected again before it is loaded, so the rows show what the run
  // may have written to that day.
  MonthView1->setDate(remembered);
  RecurrenceAction = RecurrenceRun::Idle;
  LoadPlannerDay();
  LetPendingEventsRun();
  EndRecurrenceProgress();
}

// Removing uses the daily pattern with interval 1 and an end by date, so that the walk visits each
// day between the two dates whatever pattern added the appointment. This replaces the choices made
// on the panel, even when the question is then answered with No or Cancel.
void PlannerScreen::RemoveRecurrence() {
  if (!SSPanel10->isHidden() || runGoing_) return;
  Text4->setText(QStringLiteral("1"));
  Option4[1]->setChecked(true);
  // Needed even after the write to Text4: if the box already held "1", no textChanged is emitted
  // and ValidateDayInterval does not select the pattern.
  selectRecurrencePattern(0);
  const int answer = message(QStringLiteral("Are you sure we want to remove the recurrences of this appointment?\r\r"
                                            "Note: The Removal action will check each day between the Selected\r"
                                            "          Beginning Date and End Date and remove the appointment."),
                             QuestionYesNoCancel, QStringLiteral("Remove This Recurrence"));
  if (answer != AnswerYes) return;
  // ValidateOccurrenceCount can switch the end to a count, so the end by date is made sure of once
  // more before the snapshot reads it.
  if (!Option4[1]->isChecked()) {
    Option4[1]->setChecked(true);
    LetPendingEventsRun();
  }
  // Must come before the call, which turns any state other than Remove into Add and would then
  // write the appointment instead of removing it.
  RecurrenceAction = RecurrenceRun::Remove;
  ApplyRecurrenceOption();
}

}  // namespace qm
