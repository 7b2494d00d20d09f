#include "platform/calendar/monthcalendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/clock.h"
#include "platform/format.h"

namespace qm {

// One month of the control. The control keeps the selection and the month shown; a page
// only paints it, so one selected date spans both months and the days of the neighbouring
// month that the other page shows are left blank.
class CalendarPage : public QCalendarWidget {
 public:
  CalendarPage(MonthCalendar* owner, int index) : QCalendarWidget(owner), owner_(owner), index_(index) {
    setNavigationBarVisible(false);
    setDateEditEnabled(false);
    setGridVisible(false);
    setSelectionMode(QCalendarWidget::SingleSelection);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // A screen reader reads the page by the month it shows.
    const auto nameAfterMonth = [this](int year, int month) {
      setAccessibleName(locale().monthName(month, QLocale::LongFormat) + QLatin1Char(' ') + QString::number(year));
    };
    nameAfterMonth(yearShown(), monthShown());
    connect(this, &QCalendarWidget::currentPageChanged, this, nameAfterMonth);
    // Weekends look like the other days, as the date pickers show them.
    QTextCharFormat plain;
    plain.setForeground(palette().color(QPalette::Text));
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);
  }
  QTableView* table() const { return findChild<QTableView*>(); }

  // Qt measures every day name and number each time a layout asks, and a calendar's layout
  // asks again for each choice that moves it. The size depends on the font, the style, the
  // day names and the headers shown (the page's text formats are set once, above): it is
  // measured once for each of these.
  QSize minimumSizeHint() const override {
    ensurePolished();
    QString key = font().key();
    key.append(u'\x1f')
        .append(QLatin1String(style()->metaObject()->className()))
        .append(u'\x1f')
        .append(locale().name())
        .append(u'\x1f')
        .append(QString::number(int(horizontalHeaderFormat())))
        .append(QString::number(int(verticalHeaderFormat())))
        .append(QString::number(int(firstDayOfWeek())))
        .append(isNavigationBarVisible() ? u'n' : u'-')
        .append(isGridVisible() ? u'g' : u'-');
    static QHash<QString, QSize> measured;
    auto found = measured.constFind(key);
    if (found == measured.constEnd()) {
      // A few fonts and choices at most; the table starts afresh should it ever grow.
      if (measured.size() >= 256) measured.clear();
      found = measured.insert(key, QCalendarWidget::minimumSizeHint());
    }
    return *found;
  }
  QSize sizeHint() const override { return minimumSizeHint(); }

 protected:
  void paintCell(QPainter* painter, const QRect& rect, QDate date) const override {
    const QPalette pal = palette();
    const bool inMonth = date.year() == yearShown() && date.month() == monthShown();
    const QDate monthStart(yearShown(), monthShown(), 1);
    bool blank = false;
    if (owner_->months_ == 2)
      blank = (index_ == 0 && date > monthStart.addMonths(1).addDays(-1)) || (index_ == 1 && date < monthStart);
    painter->save();
    painter->fillRect(rect, pal.color(QPalette::Base));
    if (!blank) {
      const bool selected = inMonth && date == owner_->selected_;
      if (selected) painter->fillRect(rect.adjusted(1, 1, -1, -1), pal.color(QPalette::Highlight));
      QColor ink = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
      if (!inMonth) ink = pal.color(QPalette::Disabled, QPalette::Text);
      painter->setPen(ink);
      painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
      if (owner_->showToday_ && date == qm::today()) {
        painter->setPen(QPen(QColor(Qt::red), 1));
        painter->drawRect(rect.adjusted(1, 1, -2, -2));
      }
    }
    painter->restore();
  }

 private:
  MonthCalendar* owner_;
  int index_;
};

namespace {

QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* b = new QToolButton(parent);
  b->setArrowType(arrow);
  b->setAutoRaise(true);
  b->setObjectName(QString::fromLatin1(name));
  b->setAccessibleName(arrow == Qt::LeftArrow ? QStringLiteral("Previous month") : QStringLiteral("Next month"));
  b->setFocusPolicy(Qt::NoFocus);
  QSizePolicy keep = b->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  b->setSizePolicy(keep);
  return b;
}

// Qt's day of week for the control's 1 (Sunday) .. 7 (Saturday).
Qt::DayOfWeek qtDay(int day) { return day == 1 ? Qt::Sunday : Qt::DayOfWeek(day - 1); }

QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

}  // namespace

MonthCalendar::MonthCalendar(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Month calendar"));
  setAutoFillBackground(true);
  background_ = palette().color(QPalette::Window);

  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(2);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  outer->addLayout(row);

  previous_ = arrowButton(this, Qt::LeftArrow, "previousMonth");
  next1_ = arrowButton(this, Qt::RightArrow, "nextMonth");
  next2_ = arrowButton(this, Qt::RightArrow, "nextMonth2");
  spacer2_ = arrowButton(this, Qt::LeftArrow, "spacer");
  spacer2_->hide();
  connect(previous_, &QToolButton::clicked, this, &MonthCalendar::showPreviousMonth);
  connect(next1_, &QToolButton::clicked, this, &MonthCalendar::showNextMonth);
  connect(next2_, &QToolButton::clicked, this, &MonthCalendar::showNextMonth);

  for (int i = 0; i < 2; ++i) {
    columns_[i] = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    titles_[i] = new QLabel(this);
    titles_[i]->setAlignment(Qt::AlignCenter);
    titles_[i]->setObjectName(QStringLiteral("monthTitle%1").arg(i + 1));
    // Only the weight is the title's own: family and size follow the control's font.
    QFont bold;
    bold.setBold(true);
    titles_[i]->setFont(bold);
    head->addWidget(i == 0 ? previous_ : spacer2_);
    head->addWidget(titles_[i], 1);
    head->addWidget(i == 0 ? next1_ : next2_);
    columns_[i]->addLayout(head);
    row->addLayout(columns_[i]);
  }
  addPage(0);
  todayLine_ = new QLabel(this);
  todayLine_->setObjectName(QStringLiteral("todayLine"));
  outer->addWidget(todayLine_);

  selected_ = qm::today();
  pageStart_ = monthStart(selected_);
  applyFirstDayOfWeek();
  applyWeekNumbers();
  refreshLayout();
}

void MonthCalendar::addPage(int i) {
  pages_[i] = new CalendarPage(this, i);
  pages_[i]->setObjectName(QStringLiteral("month%1").arg(i + 1));
  columns_[i]->addWidget(pages_[i]);
  if (QTableView* t = pages_[i]->table()) {
    t->viewport()->installEventFilter(this);
    t->installEventFilter(this);
  }
  connect(pages_[i], &QCalendarWidget::selectionChanged, this, [this, i] { pageSelectionChanged(i); });
  connect(pages_[i], &QCalendarWidget::clicked, this, [this, i](QDate d) { pageClicked(i, d); });
  // A page turns before it reports the new selection: take the selection from it then.
  connect(pages_[i], &QCalendarWidget::currentPageChanged, this, [this, i] { pageSelectionChanged(i); });
  if (i == 1) {
    // The second page takes the choices made while one month showed.
    applyWeekNumbers();
    applyFirstDayOfWeek();
    applyBackgroundColour();
  }
}

MonthCalendar::~MonthCalendar() = default;

bool MonthCalendar::isShown(const QDate& date) const {
  return date >= pageStart_ && date < pageStart_.addMonths(months_);
}

void MonthCalendar::setDate(const QDate& date) {
  if (!date.isValid()) return;
  selected_ = date;
  if (!isShown(date)) pageStart_ = monthStart(date);
  syncPages();
}

bool MonthCalendar::setMonthsShown(int months) {
  if (months != 1 && months != 2) return false;
  // The same value again changes nothing: the pages are laid out only when something moves.
  if (months == months_) return true;
  months_ = months;
  if (!isShown(selected_)) pageStart_ = monthStart(selected_);
  refreshLayout();
  return true;
}

void MonthCalendar::setWeekNumbers(bool shown) {
  if (shown == weekNumbers_) return;
  weekNumbers_ = shown;
  applyWeekNumbers();
  refreshLayout();
}

void MonthCalendar::applyWeekNumbers() {
  for (CalendarPage* p : pages_) {
    if (!p) continue;
    p->setVerticalHeaderFormat(weekNumbers_ ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
    p->updateGeometry();  // the layout keeps the old size hint otherwise
  }
}

bool MonthCalendar::setFirstDayOfWeek(int day) {
  if (day < 1 || day > 7) return false;
  if (day == firstDay_) return true;
  firstDay_ = day;
  applyFirstDayOfWeek();
  syncPages();
  return true;
}

void MonthCalendar::applyFirstDayOfWeek() {
  for (CalendarPage* p : pages_)
    if (p) p->setFirstDayOfWeek(qtDay(firstDay_));
}

void MonthCalendar::setShowToday(bool shown) {
  if (shown == showToday_) return;
  showToday_ = shown;
  refreshLayout();
}

void MonthCalendar::setBackgroundColour(const QColor& colour) {
  if (!colour.isValid()) return;
  background_ = colour;
  backgroundSet_ = true;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, colour);
  setPalette(pal);
  applyBackgroundColour();
}

void MonthCalendar::applyBackgroundColour() {
  if (!backgroundSet_) return;
  // The pages keep their own palette for the days; only the area around them changes.
  for (CalendarPage* p : pages_) {
    if (!p) continue;
    QPalette pp = p->palette();
    pp.setColor(QPalette::Window, background_);
    p->setPalette(pp);
  }
}

QString MonthCalendar::todayText() const {
  return QStringLiteral("Today: ") + fmt::formatDate(qm::today(), u"m/d/yyyy");
}

void MonthCalendar::showNextMonth() {
  pageStart_ = pageStart_.addMonths(1);
  selected_ = selected_.addMonths(1);
  syncPages();
  emit selectionChanged(selected_, selected_);
}

void MonthCalendar::showPreviousMonth() {
  pageStart_ = pageStart_.addMonths(-1);
  selected_ = selected_.addMonths(-1);
  syncPages();
  emit selectionChanged(selected_, selected_);
}

void MonthCalendar::pageSelectionChanged(int index) {
  if (syncing_) return;
  userSelect(index, pages_[index]->selectedDate());
}

void MonthCalendar::userSelect(int index, const QDate& d) {
  if (!d.isValid() || d == selected_) {
    syncPages();
    return;
  }
  if (!isShown(d)) pageStart_ = (index == 1 && months_ == 2) ? monthStart(d).addMonths(-1) : monthStart(d);
  selected_ = d;
  syncPages();
  emit selectionChanged(d, d);
}

void MonthCalendar::pageClicked(int index, const QDate& date) {
  if (syncing_) return;
  userSelect(index, date);
  emit dateClicked(date);
}

void MonthCalendar::syncPages() {
  ++syncing_;
  for (int i = 0; i < 2; ++i) {
    const QDate page = pageStart_.addMonths(i);
    titles_[i]->setText(fmt::monthName(page.month()) + QLatin1Char(' ') + QString::number(page.year()));
    if (!pages_[i]) continue;
    pages_[i]->setSelectedDate(selected_);
    pages_[i]->setCurrentPage(page.year(), page.month());
    pages_[i]->update();
    if (QTableView* t = pages_[i]->table()) t->viewport()->update();
  }
  todayLine_->setText(todayText());
  --syncing_;
}

void MonthCalendar::refreshLayout() {
  const bool two = months_ == 2;
  // The second month's page is made when two months first show: most calendars never do.
  if (two && !pages_[1]) addPage(1);
  if (pages_[1]) pages_[1]->setVisible(two);
  titles_[1]->setVisible(two);
  next2_->setVisible(two);
  next1_->setVisible(!two);
  todayLine_->setVisible(showToday_);
  syncPages();
  if (layout()) {
    layout()->invalidate();
    layout()->activate();
  }
}

void MonthCalendar::takeKeyboardFocus() {
  CalendarPage* page = pages_[0];
  if (months_ == 2 && pages_[1] && selected_ >= pageStart_.addMonths(1)) page = pages_[1];
  if (QTableView* t = page->table()) t->setFocus(Qt::OtherFocusReason);
}

bool MonthCalendar::hasKeyboardFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && isAncestorOf(focus);
}

bool MonthCalendar::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::KeyPress) {
    const auto* ke = static_cast<QKeyEvent*>(event);
    const bool plain = !(ke->modifiers() & ~Qt::KeypadModifier);
    if (plain && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
      emit dateActivated(selected_);
      return true;
    }
    if (plain && ke->key() == Qt::Key_Escape) {
      emit escapePressed();
      return true;
    }
  }
  if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::RightButton) {
      // The right button never moves the selection; its release is the control's notice.
      if (t == QEvent::MouseButtonRelease) emit rightButtonReleased(me->globalPosition().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit rightButtonReleased(event->globalPosition().toPoint());
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void MonthCalendar::showEvent(QShowEvent* event) {
  syncPages();  // today may have moved on since the control was last shown
  QWidget::showEvent(event);
}

}  // namespace qm
