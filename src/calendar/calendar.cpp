/*
 * Lets the user fill one month of day lines, shows them on a preview page and keeps them in a
 * month file. A date change sets CalendarPageState to 0, which makes DrawCalendarPage read the
 * file into Month, lay out the page and fill the line fields. Typing flows back through
 * lineChanged into Month and raises CalendarMonthChanged, so unsaved edits must be asked about
 * before the state returns to 0. Planner and to-do imports write into Month directly, save it,
 * then read it back. Long commands hold busy_, because they let pending events run and other
 * handlers could start midway.
 */
#include "calendar/calendar.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <cmath>

#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/print/autosize.h"
#include "platform/programfolder.h"

namespace qm {

namespace {

const QString kSaveTitle = QStringLiteral("Save Option");
// Background of the line field that has the focus. The FocusOut branch of eventFilter also
// compares against it to find the fields to turn back.
const QColor kYellow(255, 255, 0);
// Equal letters make the measured width grow evenly. AutoSizeCalendarFont fits this text to one
// day column, and its length is the longest line length that fit can give.
const QString kMeasure = QStringLiteral("nnnnnnnnnnnnnnnnnn");

// While one long command runs, every other command does nothing.
class Busy {
 public:
  // The initializer reads the flag before the body sets it, so entered_ tells whether this guard
  // was the first. A nested guard, as when ChooseImport calls AutoSizeCalendarFont, gets false and
  // leaves the flag set when it ends; the outer guard clears it.
  explicit Busy(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
  ~Busy() {
    if (entered_) flag_ = false;
  }
  bool entered() const { return entered_; }

 private:
  bool& flag_;
  bool entered_;
};

// Stacks the caption one letter per row for the tall, narrow Command5. The empty part after "Sort"
// and the blank after "Time" give the gaps: "First" makes 4 + 1 + 4 + 1 + 5 = 15 rows, "Last" 14.
QString sortCaption(bool last) {
  const QString word = last ? QStringLiteral("Last") : QStringLiteral("First");
  QStringList parts;
  for (const QString& w : {QStringLiteral("Sort"), QStringLiteral("Time")}) {
    for (QChar c : w) parts << QString(c);
    parts << (w == QLatin1String("Sort") ? QString() : QStringLiteral(" "));
  }
  for (QChar c : word) parts << QString(c);
  return parts.join(QLatin1Char('\r'));
}

}  // namespace

void registerCalendarScreens() { registerScreenClass<Calendar>(); }

void CalendarImportList::showPopup() {
  // The signal must come before the popup opens: BuildImportList runs inside this call, so the
  // list drops down with the items for the current date.
  emit aboutToDropDown();
  QComboBox::showPopup();
}

// ---- Construction

Calendar::Calendar() : Screen(QString::fromLatin1(kName), kDesignSize) {
  setWindowTitle(QStringLiteral("Tools and Program Information - Calendar Developer"));
  // The order matters: connectHandlers needs the controls and menu actions to exist, and values
  // set while they are created reach no handler yet.
  createControls();
  createMenus();
  connectHandlers();
}

// Nearly everything is a child of Panel3D1, so ActivateCalendarScreen can centre the whole layout
// by moving that one panel.
void Calendar::createControls() {
  QWidget* c = client();
  Panel3D1 = placeInDesignFont(new ui::Panel3D(c), QStringLiteral("Panel3D1"), QRect(60, 45, 14895, 10320));
  Panel3D1->setAccessibleName(QStringLiteral("Calendar Developer"));
  QWidget* p = Panel3D1;

  Label3 = placeInDesignFont(new ui::Label(p), QStringLiteral("Label3"), QRect(120, 120, 4350, 360));
  Label3->setAlignment(Qt::AlignCenter);
  setDesignFont(Label3, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  MonthView1 = placeInDesignFont(new MonthCalendar(p), QStringLiteral("MonthView1"), QRect(420, 540, 3750, 2760));

  for (int i = 0; i < kCalendarLines; ++i) {
    // A pitch of 315 with a height of 300 leaves 15 between fields. The tenth field starts at 3420
    // + 9 * 315 = 6255 and ends at 6555, level with the bottom of Command5 (3420 + 3135).
    Text1[size_t(i)] =
        placeInDesignFont(new QLineEdit(p), QStringLiteral("Text1(%1)").arg(i), QRect(120, 3420 + i * 315, 3960, 300));
    // The filter gives the field its focus colour and makes Enter move to the next line.
    Text1[size_t(i)]->installEventFilter(this);
    ui::keepTo1252(Text1[size_t(i)]);
    Text1[size_t(i)]->setAccessibleName(QStringLiteral("Calendar Line %1").arg(i + 1));
  }
  // Kept hidden as a colour holder: eventFilter takes its Base colour to restore a line field that
  // loses the focus.
  Text2 = placeInDesignFont(new QLineEdit(p), QStringLiteral("Text2"), QRect(0, 0, 0, 0));
  {
    QPalette pal = Text2->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, colourFromNumber(kCalendarDefaultColour));
    Text2->setPalette(pal);
  }
  Text2->hide();

  auto button = [&](const QString& name, const QString& caption, const QRect& r) {
    auto* b = placeInDesignFont(new ui::CommandButton(p), name, r);
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return b;
  };
  Command5 = button(QStringLiteral("Command5"), sortCaption(false), QRect(4140, 3420, 330, 3135));
  setDesignFont(Command5, QFont(QStringLiteral("Arial"), 7, QFont::Bold));

  SSFrame1 = placeInDesignFont(new QGroupBox(QStringLiteral("Calendar Numbers"), p), QStringLiteral("SSFrame1"),
                               QRect(120, 6660, 2160, 660));
  SSFrame2 = placeInDesignFont(new QGroupBox(QStringLiteral("Sort Time"), p), QStringLiteral("SSFrame2"),
                               QRect(2310, 6660, 2160, 660));
  const char* numbers[2] = {"Left", "Right"};
  const char* sorts[2] = {"First", "Last"};
  for (int i = 0; i < 2; ++i) {
    SSOption1[size_t(i)] =
        placeInDesignFont(new QRadioButton(QString::fromLatin1(numbers[i]), SSFrame1),
                          QStringLiteral("SSOption1(%1)").arg(i), QRect(120 + i * 1020, 300, 960, 285));
    SSOption2[size_t(i)] =
        placeInDesignFont(new QRadioButton(QString::fromLatin1(sorts[i]), SSFrame2),
                          QStringLiteral("SSOption2(%1)").arg(i), QRect(120 + i * 1020, 300, 960, 285));
  }
  // Checked before the handlers are connected, so this neither draws a page nor stores a setting.
  SSOption1[0]->setChecked(true);
  SSOption2[0]->setChecked(true);

  Command4 = button(QStringLiteral("Command4"), QStringLiteral("&Enter Data on Calendar && Save"),
                    QRect(120, 7440, 4350, 450));
  Command2 = button(QStringLiteral("Command2"), QStringLiteral("&Save"), QRect(120, 7980, 2130, 450));
  Command3 = button(QStringLiteral("Command3"), QStringLiteral("Data &Font"), QRect(2340, 7980, 2130, 450));
  cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), QRect(120, 8520, 2130, 450));
  Command1 = button(QStringLiteral("Command1"), QStringLiteral("E&xit"), QRect(2340, 8520, 2130, 450));

  Combo1 = placeInDesignFont(new CalendarImportList(p), QStringLiteral("Combo1"), QRect(4620, 120, 5400, 315));
  Combo1->setPlaceholderText(kImportPrompt);
  for (const char* item :
       {"  Current Date w/Times", "  Current Date wo/Times", "  Current Month w/Times", "  Current Month wo/Times"})
    Combo1->addItem(QString::fromLatin1(item));
  // With no current item the closed list shows its placeholder prompt. ResetImportList returns to
  // this state after an import.
  Combo1->setCurrentIndex(-1);

  vp = placeInDesignFont(new PrintPreview(p), QStringLiteral("vp"), QRect(4620, 480, 10155, 9720));
  // Tracking delivers moves without a pressed button. The child widgets need it and the filter as
  // well, since a move goes to the widget under the pointer, not to vp.
  vp->setMouseTracking(true);
  vp->installEventFilter(this);
  for (QWidget* w : vp->findChildren<QWidget*>()) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  SSCommand1 = button(QStringLiteral("SSCommand1"), QStringLiteral("Enlarge"), QRect(12735, 480, 1005, 290));
  SSCommand2 = button(QStringLiteral("SSCommand2"), QStringLiteral("Auto Size"), QRect(13770, 480, 1005, 290));
  setDesignFont(SSCommand1, QFont(QStringLiteral("Arial"), 7, QFont::Bold));
  setDesignFont(SSCommand2, QFont(QStringLiteral("Arial"), 7, QFont::Bold));
}

void Calendar::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mODel = ui::addMenuItem(mO, QStringLiteral("&Delete this Month's Entries and File"), QStringLiteral("mODel"));
  mO->addSeparator();
  mOCopy = ui::addMenuItem(mO, QStringLiteral("&Copy"), QStringLiteral("mOCopy"));
  mO->addSeparator();
  mOprint = ui::addMenuItem(mO, QStringLiteral("&Print"), QStringLiteral("mOprint"));
  mOPrtSet = ui::addMenuItem(mO, QStringLiteral("Printer &Setup"), QStringLiteral("mOPrtSet"));
  mO->addSeparator();
  mOE = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOE"));
  setOptionsMenu(mO);
  mH = bar->addMenu(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  mHTopic = ui::addMenuItem(mH, QStringLiteral("&Calendar Developer Help"), QStringLiteral("mHTopic"));
}

void Calendar::connectHandlers() {
  for (int i = 0; i < kCalendarLines; ++i)
    connect(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString& t) { lineChanged(i, t); });
  // chooserSync_ is set while the code itself moves the chooser; without the test, putting the old
  // date back would start another date change.
  connect(MonthView1, &MonthCalendar::selectionChanged, this, [this](const QDate&, const QDate& last) {
    if (!chooserSync_) ChangeCalendarDate(last);
  });
  // The busy test stands here because EnterAndSaveCalendar has none: the imports call it while
  // they hold busy_ themselves.
  connect(Command4, &QAbstractButton::clicked, this, [this] {
    if (!busy_) EnterAndSaveCalendar();
  });
  connect(Command2, &QAbstractButton::clicked, this, [this] { SaveCalendarMonth(); });
  connect(Command3, &QAbstractButton::clicked, this, [this] { ChooseCalendarDataFont(); });
  connect(Command5, &QAbstractButton::clicked, this, [this] { SortSelectedCalendarDay(); });
  connect(Command1, &QAbstractButton::clicked, this, [this] { ExitCommand(); });
  for (int i = 0; i < 2; ++i) {
    connect(SSOption1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      // Switching the pair fires toggled on both buttons, off for one and on for the other; only
      // the one switched on acts, so the page is drawn once.
      if (!on || busy_) return;
      CalendarNumbersRight = qint16(i);
      DrawCalendarPage();
    });
    connect(SSOption2[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetCalendarSortTime(i);
    });
  }
  connect(Combo1, &CalendarImportList::aboutToDropDown, this, [this] { BuildImportList(); });
  // activated comes only from a choice by the user, so setting the index to -1 in code starts no
  // import.
  connect(Combo1, &QComboBox::activated, this, [this](int index) { ChooseImport(index); });
  connect(cmdPrint, &QAbstractButton::clicked, this, [this] { PrintCalendarPage(); });
  connect(vp, &PrintPreview::printRequested, this, [this] { PrintCalendarPage(); });
  connect(SSCommand1, &QAbstractButton::clicked, this, [this] { ToggleCalendarPreviewSize(); });
  connect(SSCommand2, &QAbstractButton::clicked, this, [this] { AutoSizeCalendarFont(); });
  connect(mODel, &QAction::triggered, this, [this] { DeleteCalendarMonth(); });
  connect(mOCopy, &QAction::triggered, this, [this] { CopyCalendarPage(); });
  connect(mOprint, &QAction::triggered, this, [this] { PrintCalendarPage(); });
  connect(mOPrtSet, &QAction::triggered, this, [this] { CalendarPrinterSetup(); });
  connect(mOE, &QAction::triggered, this, [this] {
    if (!busy_) close();
  });
  connect(mHTopic, &QAction::triggered, this, [this] { OpenHelpTopic(5120); });
  for (QWidget* w :
       std::initializer_list<QWidget*>{Panel3D1, MonthView1, SSFrame1, SSOption1[0], SSOption1[1], Command1, Command2,
                                       Command3, Command4, cmdPrint, SSCommand1, SSCommand2}) {
    // Only entries that are a CommandButton or a Surface are connected in this loop. MonthView1
    // reports the right button through a signal of its own, with the position, just below.
    if (auto* b = qobject_cast<ui::CommandButton*>(w))
      connect(b, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton m) { OptionsPopupMenu(m); });
    else if (auto* s = qobject_cast<ui::Surface*>(w))
      connect(s, &ui::Surface::mouseReleased, this, [this](Qt::MouseButton m) { OptionsPopupMenu(m); });
  }
  connect(MonthView1, &MonthCalendar::rightButtonReleased, this,
          [this](const QPoint& at) { OptionsPopupMenu(Qt::RightButton, at); });
  connect(this, &Screen::clientMouseReleased, this, [this](Qt::MouseButton m) { OptionsPopupMenu(m); });
}

// ---- Loading and activation

void Calendar::LoadCalendarScreen() {
  // Keeps the chooser from running ChangeCalendarDate; loading sets the date and draws the page
  // itself, after the font and options are ready.
  chooserSync_ = true;
  MonthView1->setDate(today());
  chooserSync_ = false;
  CalendarSelectedDate = today();
  LetPendingEventsRun();
  // The data font before the month is read.
  PrinterFont& pf = programState().PrinterFontSettings;
  // Only underline and strikethrough are taken over from the printer font. ReadCalendarMonth
  // passes them on as the starting values for the month's own font.
  CalendarFont preset;
  preset.underline = pf.PrinterFontUnderline.toBool();
  preset.strikethru = pf.PrinterFontStrikethru.toBool();
  Month.font = preset;
  CalendarPageState = 0;
  // While this is 99, SetCalendarSortTime changes the caption but does not store the setting that
  // is just being read.
  CalendarLoadingFlag = 99;
  // Only a stored 1 selects Last; whatever else the setting reads as selects First.
  const int index = int(fmt::val(SettingsStore::loadText(settings::CalendarSortTimeOption))) == 1 ? 1 : 0;
  SSOption2[size_t(index)]->setChecked(true);
  // Called directly because setChecked on an already checked button emits nothing: for index 0 the
  // handler would not run.
  SetCalendarSortTime(index);
  CalendarLoadingFlag = 0;
  // The line length the last Auto Size left: a month made with its entries trimmed shows
  // and prints as it did.
  const int kept = int(fmt::val(SettingsStore::loadText(settings::CalendarPrintedLineLength)));
  // Lengths from 1 to 45 are kept and others become 0, which DrawCalendarPage turns into 45. A
  // stored 30 stays 30; a stored 60 ends as 45.
  CalendarLineLength = qint16(kept >= 1 && kept <= 45 ? kept : 0);
  // CalendarPageState is still 0 here, so lineChanged ignores the clearing and the month is not
  // marked as changed.
  for (QLineEdit* t : Text1) t->clear();
  DrawCalendarPage();
  Label3->setBackColour(QColor(192, 255, 192));
  LetPendingEventsRun();
}

void Calendar::ActivateCalendarScreen() {
  // On the calling screen's size, or on the calendar's own when there is none.
  Screen* caller = Screen::find(QStringLiteral("ToolsandInfo1"));
  const double w = caller ? caller->widthTwips() : widthTwips();
  const double h = caller ? caller->heightTwips() : heightTwips();
  const QRect r = designRect(Panel3D1);
  // The scales turn twips into design units below; 1 stands in for a scale that is not positive,
  // so the division cannot be by zero.
  const double sx = scaleX() > 0 ? scaleX() : 1, sy = scaleY() > 0 ? scaleY() : 1;
  // Centres the panel with a shift of 400 up and 60 left, then clamps it inside the design size.
  // At scale 1 and width 15015, left is 7507.5 - 7447.5 - 60 = 0, within the range 0 to 120. The
  // inner max keeps the upper bound from falling below the lower one, which std::clamp requires.
  const int top = int(std::lround(h / sy / 2 - r.height() / 2.0 - 400));
  const int left = int(std::lround(w / sx / 2 - r.width() / 2.0 - 60));
  setDesignRect(Panel3D1,
                QRect(std::clamp(left, 0, std::max(0, kDesignSize.width() - r.width())),
                      std::clamp(top, 0, std::max(0, kDesignSize.height() - r.height())), r.width(), r.height()));
  Panel3D1->show();
  if (Command1->isEnabled() && Command1->isVisible()) Command1->setFocus();
  if (programState().DisplayMode == DisplaySize::FullScreen) {
    const QRect cr = designRect(Combo1);
    setDesignRect(Combo1, QRect(cr.x(), 75, cr.width(), cr.height()));
  }
  const QRect vr = designRect(vp);
  // The two buttons sit on the top edge of the preview and take 3 percent of its height: 9720
  // gives 292. The max keeps them at least 1 high.
  const int bh = std::max(1, int(std::lround(vr.height() * 0.03)));
  for (ui::CommandButton* b : {SSCommand1, SSCommand2}) {
    const QRect br = designRect(b);
    setDesignRect(b, QRect(br.x(), vr.y(), br.width(), bh));
  }
  // ToggleCalendarPreviewSize goes back to these two values when it leaves the enlarged view. They
  // are capped at 32767 to fit a qint16.
  programState().PreviewNormalWidth = qint16(std::min(vr.width(), 32767));
  programState().PreviewNormalLeft = qint16(std::min(vr.x(), 32767));
  const QRect lr = designRect(Label3), mr = designRect(MonthView1);
  // Centres the chooser under the label: 120 + 2175 - 1875 = 420 with the design sizes.
  setDesignRect(MonthView1, QRect(lr.x() + lr.width() / 2 - mr.width() / 2, mr.y(), mr.width(), mr.height()));
  LetPendingEventsRun();
  const QRect f1 = designRect(SSFrame1), f2 = designRect(SSFrame2);
  setDesignRect(SSFrame2, QRect(f1.x() + f1.width() + 30, f2.y(), f2.width(), f2.height()));
  LetPendingEventsRun();
  LetPendingEventsRun();
  showDefaultPointer();
}

// ---- Closing

int Calendar::AskSaveCalendarChanges() {
  LastAnswer =
      message(QStringLiteral("Save changes made to data before next action?"), QuestionYesNoCancel, kSaveTitle);
  // No gives up the edits, and clearing the mark keeps a later check from asking about them again.
  // Cancel leaves the mark as it is.
  if (LastAnswer == AnswerNo) CalendarMonthChanged = 0;
  if (LastAnswer == AnswerYes && !WriteCalendarMonth()) return AnswerCancel;  // the month stays
  return LastAnswer;
}

bool Calendar::queryClose() {
  // A running command still works on the month and the controls, so closing is refused until it
  // has finished.
  if (busy_) return false;
  // Cancel, or a save that failed, keeps the screen with its month on every way of closing.
  if (CalendarMonthChanged == 1 && AskSaveCalendarChanges() == AnswerCancel) return false;
  CalendarMonthChanged = 0;
  return true;
}

bool Calendar::askToSaveBeforeExit() { return AskSaveCalendarChanges() != AnswerCancel; }

void Calendar::ExitCommand() {
  if (busy_) return;
  // After Yes or No the mark is 0, so the check in queryClose does not put the same question a
  // second time.
  if (CalendarMonthChanged == 1 && AskSaveCalendarChanges() == AnswerCancel) return;
  close();
}

// The caption "Normal" means the preview is enlarged, so the first Escape shrinks it and the next
// one closes the screen. During a long command the key is taken and does nothing.
bool Calendar::escapePressed() {
  if (busy_) return true;
  if (SSCommand1->caption() == QLatin1String("Normal")) ToggleCalendarPreviewSize();
  else close();
  return true;
}

bool Calendar::eventFilter(QObject* watched, QEvent* e) {
  for (int i = 0; i < kCalendarLines; ++i) {
    QLineEdit* t = Text1[size_t(i)];
    if (watched != t) continue;
    if (e->type() == QEvent::FocusIn) {
      QPalette pal = t->palette();
      pal.setColor(QPalette::Base, kYellow);
      t->setPalette(pal);
    } else if (e->type() == QEvent::FocusOut) {
      // Goes through the whole set of fields, not just the one left, so no field stays yellow.
      for (QLineEdit* o : Text1) {
        if (o->palette().color(QPalette::Base) != kYellow) continue;
        QPalette pal = o->palette();
        pal.setColor(QPalette::Base, Text2->palette().color(QPalette::Base));
        o->setPalette(pal);
      }
    } else if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // The remainder wraps round: from the last field Enter goes back to the first.
        Text1[size_t((i + 1) % kCalendarLines)]->setFocus();
        return true;  // swallowed: no beep
      }
    }
    return Screen::eventFilter(watched, e);
  }
  // The cast gives null for an object that is not a widget, and isAncestorOf answers false for
  // null.
  if (e->type() == QEvent::MouseMove && (watched == vp || vp->isAncestorOf(qobject_cast<QWidget*>(watched)))) {
    // Moving over the page drops a leftover choice, so the list shows its prompt again.
    if (Combo1->currentIndex() != -1) ResetImportList();
  }
  return Screen::eventFilter(watched, e);
}

// ---- The date and the lines

QDate Calendar::monthDate() const {
  // The key is read as year and month, so "202402" becomes 1 February 2024. If it does not make a
  // date, as before the first read, the selected date is used.
  const QDate d = QDate::fromString(CalendarMonthKey + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  return d.isValid() ? d : CalendarSelectedDate;
}

// Each accepted change reads the month file again, even for another day of the same month. That is
// why unsaved edits are settled first: what is not written by then is lost from memory.
void Calendar::ChangeCalendarDate(const QDate& date) {
  // The chooser already shows the new date when this handler runs, so a refused change has to move
  // it back.
  auto backToSelected = [this] {
    chooserSync_ = true;
    MonthView1->setDate(CalendarSelectedDate);
    chooserSync_ = false;
  };
  if (busy_ || !date.isValid()) {
    backToSelected();
    return;
  }
  if (CalendarMonthChanged == 1) {
    int answer = AskSaveCalendarChanges();
    if (answer == AnswerCancel) {
      // Within the month a Cancel keeps the day, the lines and the page; leaving it asks once more.
      if (CalendarMonthFile::monthKey(date) == CalendarMonthKey) {
        backToSelected();
        return;
      }
      answer = AskSaveCalendarChanges();
      if (answer == AnswerCancel) {
        LastAnswer = 0;
        backToSelected();
        return;
      }
    }
  }
  vp->clear();
  CalendarSelectedDay = 0;
  Month.clearLines();
  // Must come before the fields are cleared: with any other state lineChanged would take the empty
  // texts as edits and mark the month. It also makes DrawCalendarPage read the file for the new
  // date.
  CalendarPageState = 0;
  for (QLineEdit* t : Text1) t->clear();
  CalendarSelectedDate = date;
  DrawCalendarPage();
  cmdPrint->setFocus();
}

void Calendar::lineChanged(int index, const QString& text) {
  // Changes made by the code are not edits: the month is about to be read, a month import is
  // clearing the fields, or showSelectedDay is filling them.
  if (CalendarPageState == 0 || CalendarImportRunning == 1 || showingDay_) return;
  // Each change goes straight into memory under the selected day; the page shows it at the next
  // draw. The fields count from 0 and the lines of the month from 1.
  Month.setLine(CalendarSelectedDay, index + 1, text);
  CalendarMonthChanged = 1;
}

void Calendar::showSelectedDay() {
  // The fields show each line whole; only the page cuts. Showing them changes no line.
  CalendarDayLines lines = Month.day(CalendarSelectedDay);
  for (QString& l : lines) l = l.trimmed();
  // setText emits textChanged. Without the flag, just showing a day would store the trimmed texts
  // over the originals and mark the month as changed.
  showingDay_ = true;
  setLines(lines);
  showingDay_ = false;
}

void Calendar::setLines(const CalendarDayLines& lines) {
  for (int i = 0; i < kCalendarLines; ++i) {
    Text1[size_t(i)]->setText(lines[size_t(i)]);
    // A line longer than its field then shows its beginning, not its end.
    Text1[size_t(i)]->setCursorPosition(0);
  }
}

void Calendar::applyDataFont(const CalendarFont& f) {
  Month.font = f;
  // These settings belong to the whole program, and LoadCalendarScreen takes underline and
  // strikethrough from them at the next opening. The change mark is left to the callers, since
  // reading a month also comes through here.
  PrinterFont& pf = programState().PrinterFontSettings;
  pf.PrinterFontName = f.name;
  pf.PrinterFontSize = f.size;
  pf.PrinterFontBold = f.bold;
  pf.PrinterFontItalic = f.italic;
  pf.PrinterFontUnderline = f.underline;
  pf.PrinterFontStrikethru = f.strikethru;
  pf.PrinterFontColour = f.colour;
  for (QLineEdit* t : Text1) {
    QFont font = t->font();
    font.setFamily(f.name);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikethru);
    t->setFont(font);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Text, colourFromNumber(f.colour));
    t->setPalette(pal);
  }
}

// ---- The month file

bool Calendar::WriteCalendarMonth() {
  showBusyPointer();
  // Writes under the key of the month in memory, not under the selected date. The key moves only
  // in ReadCalendarMonth, so saving on the way to another month still reaches the old month's
  // file.
  const WriteResult r = CalendarMonthFile::write(CalendarMonthKey, Month);
  showDefaultPointer();
  if (!r) {
    message(fmt::formatDate(monthDate(), u"mmmm yyyy") + QStringLiteral(" calendar entries could not be saved.\r") +
                r.error,
            CriticalOk, kSaveTitle);
    return false;
  }
  // Reached only after a successful write; a failed one returns above with the mark untouched, so
  // the edits are asked about again.
  CalendarMonthChanged = 0;
  LetPendingEventsRun();
  return true;
}

void Calendar::ReadCalendarMonth() {
  Month.clearLines();
  CalendarMonthKey = CalendarMonthFile::monthKey(CalendarSelectedDate);
  // Kept before the read because applyDataFont replaces Month.font. Both ways below start from its
  // underline and strikethrough.
  CalendarFont before = Month.font;
  const std::optional<CalendarMonth> m = CalendarMonthFile::read(CalendarMonthKey, before);
  if (m) {
    Month.days = m->days;
    applyDataFont(m->font);
  } else {
    // With no month to read, the other font values come from the defaults, so the font of the
    // month shown before does not carry over.
    CalendarFont defaults;
    defaults.underline = before.underline;
    defaults.strikethru = before.strikethru;
    applyDataFont(CalendarMonthFile::parse(QByteArray(), defaults).font);
  }
  LetPendingEventsRun();
}

void Calendar::SaveCalendarMonth() {
  if (busy_) return;
  // Writes the lines as they are in memory without drawing the page; EnterAndSaveCalendar does
  // both.
  WriteCalendarMonth();
}

bool Calendar::EnterAndSaveCalendar() {
  // Marked before the write, which clears the mark only when it succeeds; after a failure the
  // month still counts as unsaved.
  CalendarMonthChanged = 1;
  if (CalendarImportRunning != 1) DrawCalendarPage();
  return WriteCalendarMonth();
}

void Calendar::DeleteCalendarMonth() {
  if (busy_) return;
  const QString q = QStringLiteral("Delete ") + fmt::formatDate(CalendarSelectedDate, u"mmmm yyyy") +
                    QStringLiteral(" calendar entries and file?");
  LastAnswer = message(q, QuestionYesNoDefaultNo, kSaveTitle);
  if (LastAnswer != AnswerYes) return;
  CalendarMonthFile::remove(CalendarMonthKey);
  // State 0 makes the draw read the removed month again, which empties Month and the page.
  CalendarPageState = 0;
  DrawCalendarPage();
  LetPendingEventsRun();
  // The draw left a non-zero state, so it goes back to 0 while the fields are cleared, or
  // lineChanged would record the clearing as edits. The 99 afterwards only has to be non-zero: it
  // lets typing count again.
  CalendarPageState = 0;
  for (QLineEdit* t : Text1) t->clear();
  CalendarPageState = 99;
}

// ---- The page

void Calendar::DrawCalendarPage() {
  // Only state 0 reads the file. A draw for a new font or number side uses the lines in memory, so
  // unsaved edits survive it.
  const bool reload = CalendarPageState == 0;
  if (reload) ReadCalendarMonth();
  // 0 stands for a length that has not been fitted; the page then cuts lines at 45.
  if (CalendarLineLength <= 0) CalendarLineLength = 45;
  CalendarPageInput in;
  in.date = CalendarSelectedDate;
  in.month = &Month;
  in.numbersRight = CalendarNumbersRight == 1;
  in.lineLength = CalendarLineLength;
  const CalendarMonthGrid g = LayCalendarPage(vp->layout(), in);
  Label3->setCaption(g.label);
  // Set before showSelectedDay, which uses it to pick the day whose lines go into the fields.
  CalendarSelectedDay = g.selectedDay;
  CalendarWeekRows = g.weekRows;
  if (reload) showSelectedDay();
  // Any non-zero value means the month is loaded. It is set last, so typing counts as an edit only
  // once Month, page and fields agree.
  CalendarPageState = 909;
}

// ---- Data font

void Calendar::ChooseCalendarDataFont() {
  if (busy_) return;
  const std::optional<FontChoice> f = dialogs().font(Month.font.toChoice(), QString(), 1, 72);
  if (!f) return;
  // The font is kept in the month's file, so choosing one is an unsaved change like an edited
  // line.
  CalendarMonthChanged = 1;
  applyDataFont(CalendarFont::fromChoice(*f));
  DrawCalendarPage();
}

// ---- Time sort

void Calendar::SortSelectedCalendarDay() {
  if (busy_) return;
  CalendarWorkDay = CalendarSelectedDate.day();
  LetPendingEventsRun();
  CalendarDayLines lines;
  // Sorts what the fields show, stores the result in Month and puts it back into the fields. The
  // page keeps its drawing until the next DrawCalendarPage.
  for (int i = 0; i < kCalendarLines; ++i) lines[size_t(i)] = Text1[size_t(i)]->text();
  if (CalendarDayLines* day = Month.dayLines(CalendarWorkDay)) *day = SortCalendarDay(lines, sortLast());
  setLines(Month.day(CalendarWorkDay));
  CalendarMonthChanged = 1;
}

// Changes the caption and the stored choice but moves no lines; the next sort or import asks
// sortLast for the order.
void Calendar::SetCalendarSortTime(int index) {
  Command5->setCaption(sortCaption(index == 1));
  if (CalendarLoadingFlag == 99) return;
  SettingsStore::save(settings::CalendarSortTimeOption, QString::number(index));
}

// ---- Preview commands

void Calendar::PrintCalendarPage() {
  if (busy_) return;
  if (vp->print() == PrintResult::Failed)
    message(QStringLiteral("The document could not be printed. Check that the printer is ready and try again."),
            ExclamationOk, QStringLiteral("Print"));
}

void Calendar::CopyCalendarPage() {
  if (busy_) return;
  if (vp->copyCurrentPage())
    message(QStringLiteral("Current Calendar has been copied to the Windows Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("Current Calendar could not be copied to the Clipboard."), ExclamationOk,
            QStringLiteral("Copy Option"));
  Command1->setFocus();
}

void Calendar::CalendarPrinterSetup() {
  if (busy_) return;
  vp->pageSetup();
  LetPendingEventsRun();
  // A new page setup can change the page width, so the font is fitted again. For a month without a
  // file that call returns before drawing, so the page is drawn here in either case.
  AutoSizeCalendarFont();
  DrawCalendarPage();
}

void Calendar::ToggleCalendarPreviewSize() {
  // The caption of SSCommand1 is the only record of the state: it names what the next click does,
  // so "Enlarge" means the preview is at normal size.
  if (SSCommand1->caption() == QLatin1String("Enlarge")) {
    SSCommand1->setCaption(QStringLiteral("Normal"));
    const QRect r = designRect(vp);
    Combo1->hide();
    MonthView1->hide();
    // Widens the preview across the panel, 14895 - 190 = 14705 with the design sizes; top and
    // height stay. The month chooser is hidden because the preview now covers its place.
    setDesignRect(vp, QRect(115, r.y(), designRect(Panel3D1).width() - 190, r.height()));
    vp->setZoom(PrintPreview::Zoom::Enlarged);
  } else {
    SSCommand1->setCaption(QStringLiteral("Enlarge"));
    const QRect r = designRect(vp);
    setDesignRect(vp, QRect(programState().PreviewNormalLeft, r.y(), programState().PreviewNormalWidth, r.height()));
    vp->setZoom(PrintPreview::Zoom::Normal);
    MonthView1->show();
    Combo1->show();
  }
  // Raising the preview puts it above its neighbours, so the two buttons on its top edge have to
  // be raised after it to stay visible.
  vp->raise();
  SSCommand1->raise();
  SSCommand2->raise();
  Combo1->raise();
  LetPendingEventsRun();
}

void Calendar::keepLineLength() {
  SettingsStore::save(settings::CalendarPrintedLineLength, QString::number(std::max<int>(CalendarLineLength, 0)));
}

void Calendar::AutoSizeCalendarFont() {
  Busy guard(busy_);
  // Called from an import, the guard is not entered because busy_ is already held; the import
  // flags let such a nested call go on.
  if (!guard.entered() && CalendarImportRunning != 1 && CalendarImportAnswer != 6) return;
  // Stays 0 and is stored that way when the month has no file, so the next draw goes back to 45.
  CalendarLineLength = 0;
  // Only a month with a file is fitted; the lines in memory stay as they are.
  if (!CalendarMonthFile::exists(CalendarMonthKey)) {
    keepLineLength();
    return;
  }
  LetPendingEventsRun();
  Combo1->hide();
  PrintLayout& l = vp->layout();
  // One of seven day columns; the margin inside a column is not taken off.
  const double target = l.pageWidth() / 7;
  FontSpec spec = fontSpecOf(Month.font.toChoice());
  // Gives the search the width of the sample text at a size. It changes both spec and the layout's
  // font, so the chosen size has to be set again after the search.
  auto widthAt = [&](double size) {
    spec.size = size;
    l.setFont(spec);
    return l.textWidth(kMeasure);
  };
  // Rounded down to a whole size, since rounding up could make the text wider than the column: 9.7
  // becomes 9.
  const double size = std::floor(AutoSizeFontSize(Month.font.size, target, widthAt, 6, 72));
  CalendarFont f = Month.font;
  f.size = size;
  spec.size = size;
  l.setFont(spec);
  // Letters are taken off until the rest fits the column at the chosen size, and the number left
  // becomes the line length. If 14 letters fit, the page cuts its lines at 14.
  QString text = kMeasure;
  while (!text.isEmpty() && target < l.textWidth(text)) text = text.left(text.size() - 1).trimmed();
  CalendarLineLength = qint16(text.size());
  keepLineLength();
  applyDataFont(f);
  DrawCalendarPage();
  // In the enlarged view the list stays hidden, as ToggleCalendarPreviewSize left it.
  if (SSCommand1->caption() == QLatin1String("Enlarge")) Combo1->show();
  Combo1->raise();
  // A fit asked for on its own changes the font and so marks the month. After a trimmed import
  // ChooseImport writes the month straight away instead.
  if (CalendarImportAnswer != 6) CalendarMonthChanged = 1;
}

// ---- Imports

void Calendar::BuildImportList() {
  // ChooseImport works by position, so the order here is fixed: 0 and 1 for the day, 2 and 3 for
  // the month, 4 for the to-do list, with times at 0 and 2.
  Combo1->clear();
  const QString day = fmt::formatDate(CalendarSelectedDate, u"mmmm d, yyyy");
  const QString month = fmt::formatDate(MonthView1->date(), u"mmmm yyyy");
  Combo1->addItem(day + QStringLiteral(" With Times"));
  Combo1->addItem(day + QStringLiteral(" WithOut Times"));
  Combo1->addItem(QStringLiteral("Month: ") + month + QStringLiteral(" With Times"));
  Combo1->addItem(QStringLiteral("Month: ") + month + QStringLiteral(" WithOut Times"));
  Combo1->addItem(QStringLiteral("To Do List Items: ") + month);
  Combo1->setCurrentIndex(-1);
}

void Calendar::ResetImportList() { Combo1->setCurrentIndex(-1); }

void Calendar::ChooseImport(int index) {
  if (index < 0 || index > 4) return;
  Busy guard(busy_);
  if (!guard.entered()) return;
  const QString itemText = Combo1->itemText(index);
  // An import starts from size 8 and no fitted length; only a trimmed one is fitted again below.
  CalendarLineLength = 0;
  CalendarFont f = Month.font;
  f.size = 8;
  applyDataFont(f);
  bool todoSaved = false;
  if (index == 4) {
    ImportToDoMonth();
    // Copied now because CalendarImportFound is set back to 0 before the result is needed at the
    // end.
    todoSaved = CalendarImportFound == 1;
    LetPendingEventsRun();
  } else {
    QStringList lines;
    lines << itemText << QString()
          << ((index == 0 || index == 2) ? QStringLiteral("Time plus Appointment/Activity entry from the Daily Planner")
                                         : QStringLiteral("Appointment/Activity entry from the Daily Planner"))
          << QStringLiteral(" may be too large to fit into the calandar space provided.") << QString()
          << QStringLiteral("Please select the following for action desired:") << QStringLiteral("Trim Entry:")
          << QStringLiteral("Yes      - To trim entries to fit.")
          << QStringLiteral("No        - To import entries regardless of length")
          << QStringLiteral("Cancel - To exit Import Option without importing any data!");
    // Yes trims the entries through the later font fit, No brings them in at any length, and
    // Cancel skips the planner altogether.
    CalendarImportAnswer =
        qint16(message(lines.join(QLatin1Char('\r')), InformationYesNoCancel, QStringLiteral("Import Selection")));
    if (CalendarImportAnswer == AnswerYes || CalendarImportAnswer == AnswerNo) {
      CalendarImportFound = 0;
      const bool withTimes = index == 0 || index == 2;
      if (index <= 1) ImportPlannerDay(withTimes);
      else ImportPlannerMonth(withTimes);
      if (CalendarImportFound != 1)
        message(QStringLiteral("No enteries were found for Import from Daily Planner function!"), InformationOk,
                QStringLiteral("Import Daily Planner Appointments"));
    }
  }
  ResetImportList();
  // AutoSizeCalendarFont fits only a month that has a file, so the import's own write has to come
  // first. The second write then stores the fitted font.
  if (CalendarImportAnswer == AnswerYes && CalendarImportFound == 1) {
    // The trimmed entries keep the fitted font with their month, as the page shows them.
    AutoSizeCalendarFont();
    WriteCalendarMonth();
  } else {
    keepLineLength();
  }
  // Cleared after the fit, which reads it; a leftover answer would change how a later Auto Size
  // runs and marks the month.
  CalendarImportAnswer = 0;
  CalendarImportFound = 0;
  // The mark is cleared only when the to-do import wrote the month.
  if (index == 4 && todoSaved) CalendarMonthChanged = 0;
  Command4->setFocus();
  LetPendingEventsRun();
}

void Calendar::ImportPlannerDay(bool withTimes) {
  // On its own the import takes the selected day; during a month import the caller has already set
  // CalendarWorkDay.
  if (CalendarImportRunning != 1) CalendarWorkDay = CalendarSelectedDate.day();
  const QDate day(CalendarSelectedDate.year(), CalendarSelectedDate.month(), CalendarWorkDay);
  std::optional<PlannerDayRecord> record;
  // A day the month lacks (February 30) has no date and reads nothing.
  if (day.isValid()) record = PlannerYearFile(day.year()).readDay(day);
  LetPendingEventsRun();
  if (record && record->isFull()) {
    if (CalendarDayLines* lines = Month.dayLines(CalendarWorkDay)) {
      // Starts from the result so far, so a day without entries does not undo what an earlier day
      // of the month import found.
      bool found = CalendarImportFound == 1;
      ImportPlannerDayLines(*lines, *record, withTimes, sortLast(), &found);
      if (found) CalendarImportFound = 1;
    }
  }
  // A month import stops here for each day and saves once after its last day.
  if (CalendarImportRunning == 1) return;
  LetPendingEventsRun();
  LetPendingEventsRun();
  // On failure the page state stays non-zero, so the file is not read again and the imported lines
  // remain in memory for another save.
  if (!EnterAndSaveCalendar()) {
    showSelectedDay();  // the month stays marked, with the imported lines in the fields too
    return;
  }
  LetPendingEventsRun();
  for (int i = 1; i < kCalendarLines; ++i) Text1[size_t(i)]->clear();
  // The lines are in the file now; state 0 reads them back, so memory, page and fields show what
  // was stored.
  CalendarPageState = 0;
  DrawCalendarPage();
  LetPendingEventsRun();
}

void Calendar::ImportPlannerMonth(bool withTimes) {
  // While this is 1, lineChanged ignores the fields, ImportPlannerDay neither picks the day nor
  // saves, and EnterAndSaveCalendar does not draw.
  CalendarImportRunning = 1;
  // Runs over the same day numbers for every month; ImportPlannerDay skips those the month does
  // not have.
  for (int d = 1; d <= kCalendarDays; ++d) {
    for (QLineEdit* t : Text1) t->clear();
    CalendarWorkDay = d;
    LetPendingEventsRun();
    ImportPlannerDay(withTimes);
    LetPendingEventsRun();
    LetPendingEventsRun();
  }
  const bool saved = EnterAndSaveCalendar();
  LetPendingEventsRun();
  if (saved) {
    for (int i = 1; i < kCalendarLines; ++i) Text1[size_t(i)]->clear();
    CalendarPageState = 0;
    DrawCalendarPage();
  } else {
    showSelectedDay();  // the lines stay in memory, marked
  }
  // Reset only after the fields were cleared and filled again, so none of that reached Month as
  // edits.
  CalendarImportRunning = 0;
  LetPendingEventsRun();
}

void Calendar::ImportToDoMonth() {
  // Set to 1 only after the month has been written, so on each early return ChooseImport sees that
  // nothing was saved.
  CalendarImportFound = 0;
  LetPendingEventsRun();
  const std::optional<QList<ToDoRow>> rows = ToDoListFile::read(ProgramFolder::path());
  if (!rows) return;
  const QStringList entries = CalendarToDoEntries(*rows, CalendarSelectedDate.year(), CalendarSelectedDate.month());
  if (entries.isEmpty()) {
    message(QStringLiteral("No To Do List Items for this month have been found!"), InformationOk,
            QStringLiteral("Import To Do List Items"));
    return;
  }
  for (const QString& e : entries) {
    // Each entry carries its day and its text in one string, taken apart by the two helpers. An
    // entry whose day has no lines in the month is skipped.
    CalendarWorkDay = CalendarToDoEntryDay(e);
    if (CalendarDayLines* lines = Month.dayLines(CalendarWorkDay))
      ImportToDoItemLines(*lines, CalendarToDoEntryText(e), sortLast());
  }
  LetPendingEventsRun();
  if (!EnterAndSaveCalendar()) {
    showSelectedDay();  // the month stays marked, with the imported lines in the fields too
    return;
  }
  LetPendingEventsRun();
  for (int i = 1; i < kCalendarLines; ++i) Text1[size_t(i)]->clear();
  CalendarPageState = 0;
  DrawCalendarPage();
  CalendarImportRunning = 0;
  CalendarImportFound = 1;  // the month was written
  message(QStringLiteral("To Do List Items for this month have been found, entered and saved!"), InformationOk,
          QStringLiteral("Import To Do List Items"));
}

}  // namespace qm
