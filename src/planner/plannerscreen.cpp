/*
 * Builds and runs the Daily Planner window: a calendar, rows of time and appointment boxes for one
 * day, and panels for the month list, calendar options, printing and the to-do import. Choosing a
 * date leads through ChooseDate to LoadPlannerDay, which fills the rows from the year file.
 * Editing sets DayChanged, and a save sorts the rows by time before writing them. Actions that
 * would lose changes ask first, and that question empties the rows, so its callers load the day
 * again. Long runs set runGoing_, which keeps other input and date changes away until they end.
 */
#include "planner/plannerscreen.h"

#include "platform/print/printerfont.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "planner/plannerprint.h"
#include "planner/plannertodoimport.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/programfolder.h"
#include "platform/spell/autoreplacelist.h"

namespace qm {

void registerPlannerScreens() { registerScreenClass<PlannerScreen>(); }

namespace {

const QString kPlannerTitle = QStringLiteral("Daily Planner");
const QString kSavedText = QStringLiteral("Entries Have Been Time Sorted and File Saved.");
const QString kSaveTitle = QStringLiteral("Save File Command");

const QColor kFocusColour(255, 255, 0);

// Row placement inside the day page (twips).
constexpr int kRowTop = 4680;
// The distance from one row's top to the next. With a height of 345 it leaves a gap of 30, and the
// second row starts at 4680 + 375 = 5055.
constexpr int kRowPitch = 375;
constexpr int kRowHeight = 345;
constexpr int kTimeLeft = 180;
constexpr int kTimeWidth = 1000;

// QPalette::Base is the background of the typing area, so the text and frame colours stay as they
// are.
void setBack(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, c);
  w->setPalette(pal);
}

// Selects an option from code so that its handler runs once, also when it was selected.
template <size_t N>
void selectOption(const std::array<QRadioButton*, N>& group, int index, const std::function<void(int)>& handler) {
  if (index < 0 || index >= int(N)) return;  // a value that names no option selects nothing
  // Checking a button that is already checked sends no toggled signal, so the handler is called
  // directly. In the other case the connected signal calls it.
  if (group[size_t(index)]->isChecked()) handler(index);
  else group[size_t(index)]->setChecked(true);
}

}  // namespace

// ---- Entry box

PlannerEntryBox::PlannerEntryBox(int typingLimit, QWidget* parent) : QLineEdit(parent), limit_(typingLimit) {
  // A paste or a drop stops at the limit too: the day's field keeps no more.
  ui::limitEdits(this, typingLimit);
  // Edits by the box's own menu or a drop count like typed keys.
  connect(this, &QLineEdit::textEdited, this, [this] {
    // keyPressEvent has already reported typed keys, so the flag keeps one keystroke from being
    // reported twice.
    if (!inKey_) emit edited();
  });
}

// Handles Enter and the list keys first, since neither may reach the line edit. What remains is
// reported as an edit if it carries a character, then checked against the limit, and only then
// passed on.
void PlannerEntryBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    emit enterPressed();
    e->accept();
    return;
  }
  // The keypad flag is dropped so that the same keys on the numeric keypad match too.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if ((e->key() == Qt::Key_F4 && mods == Qt::NoModifier) || (e->key() == Qt::Key_Down && mods == Qt::AltModifier)) {
    emit listWanted();
    e->accept();
    return;
  }
  const QString typed = e->text();
  // Control characters count as well, since a key with Ctrl can carry a text. The signal goes out
  // before the limit test, so a refused character also marks the day as changed.
  const bool character = !typed.isEmpty() || e->key() == Qt::Key_Backspace;
  if (character) emit edited();
  // The typing limit: a printable character that would make the text longer is refused.
  if (!typed.isEmpty() && typed.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // Selected text is going to be replaced, so it does not count. With a limit of 8, a letter
    // typed into "10:30 AM" gives 9 and is refused; with two characters selected it gives 7 and is
    // accepted.
    if (text().size() - selectedText().size() + typed.size() > limit_) {
      e->accept();
      return;
    }
  }
  inKey_ = true;
  QLineEdit::keyPressEvent(e);
  inKey_ = false;
}

void PlannerEntryBox::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  emit focusGained();
}

void PlannerEntryBox::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  emit focusLost();
}

void PlannerEntryBox::mousePressEvent(QMouseEvent* e) {
  // Sent before the normal handling, because the connected guard may disable the box. The test
  // after it then keeps the click from placing the cursor.
  emit clicked();
  if (isEnabled()) QLineEdit::mousePressEvent(e);
}

// ---- Construction

PlannerScreen::PlannerScreen() : Screen(QString::fromLatin1(kName), kDesignSize) {
  setWindowTitle(QStringLiteral("Tools and Program Information - Daily Planner Function"));
  // Every control has its own design font and the print options panel is built apart.
  setDesignFontsOnceSized();
  // Controls and menus have to exist before connectHandlers, which connects to their pointers. No
  // handler is attached during createControls, so setting an initial choice there runs nothing.
  createControls();
  createRecurrencePanel();
  createMenus();
  connectHandlers();
  connectRecurrencePanel();
}

// Creates the widgets at their design places. Panel3D1 holds the day page SSPanel1 and the print
// options panel SSPanel80; the month list, calendar options and import progress are panels on
// SSPanel1 that start hidden and are raised over the rows when needed.
void PlannerScreen::createControls() {
  QWidget* c = client();
  Panel3D1 = placeInDesignFont(new ui::Panel3D(c), QStringLiteral("Panel3D1"), QRect(105, 90, 15075, 10420));
  Panel3D1->setAccessibleName(QStringLiteral("Daily Planner"));
  Panel3D1->hide();  // until the first activation
  SSPanel1 = placeInDesignFont(new ui::Panel3D(Panel3D1), QStringLiteral("SSPanel1"), QRect(0, 0, 15075, 10420));
  SSPanel1->setBevelInner(ui::Bevel::Inset);

  Label3 = placeInDesignFont(new ui::Label(SSPanel1), QStringLiteral("Label3"), QRect(180, 90, 4200, 540));
  Label3->setCaption(QStringLiteral("Daily Planner"));
  setDesignFont(Label3, QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));
  SSPanel4 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel4"), QRect(4560, 150, 5400, 420));
  SSPanel4->setBevelOuter(ui::Bevel::Inset);
  setDesignFont(SSPanel4, QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  SSPanel5 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel5"), QRect(10200, 150, 2200, 420));
  SSPanel5->setBevelOuter(ui::Bevel::Inset);
  setDesignFont(SSPanel5, QFont(QStringLiteral("Arial"), 10, QFont::Bold));

  SSPanel2 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel2"), QRect(180, 660, 9000, 3660));
  Label2 = placeInDesignFont(new ui::Label(SSPanel2), QStringLiteral("Label2"), QRect(30, 30, 8940, 3600));
  Label2->setBackColour(QColor(192, 220, 255));
  MonthView1 = new MonthCalendar(SSPanel2);
  MonthView1->setObjectName(QStringLiteral("MonthView1"));

  const QString heads[2] = {QStringLiteral("Time"), QStringLiteral("Appointment/Activity")};
  const QRect headPlaces[2] = {QRect(kTimeLeft, 4380, kTimeWidth, 270), QRect(1260, 4380, 5800, 270)};
  for (int i = 0; i < 2; ++i) {
    Label1[size_t(i)] = placeInDesignFont(new ui::Label(SSPanel1), QStringLiteral("Label1(%1)").arg(i), headPlaces[i]);
    Label1[size_t(i)]->setCaption(heads[i]);
    Label1[size_t(i)]->setAlignment(Qt::AlignCenter);
    setDesignFont(Label1[size_t(i)], QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  }
  const QFont entryFont(QStringLiteral("MS Sans Serif"), 8);
  for (int i = 0; i < kRows; ++i) {
    const int y = kRowTop + i * kRowPitch;
    // The time box takes 8 characters, enough for "10:30 PM" from the time list, and the
    // appointment box takes 45.
    Text1[size_t(i)] = placeInDesignFont(new PlannerEntryBox(8, SSPanel1), QStringLiteral("Text1(%1)").arg(i),
                                         QRect(kTimeLeft, y, kTimeWidth, kRowHeight));
    Text2[size_t(i)] = placeInDesignFont(new PlannerEntryBox(45, SSPanel1), QStringLiteral("Text2(%1)").arg(i),
                                         QRect(1260, y, 5800, kRowHeight));
    ui::keepTo1252(Text1[size_t(i)]);
    ui::keepTo1252(Text2[size_t(i)]);
    Option2[size_t(i)] = placeInDesignFont(new QRadioButton(QStringLiteral(" Recurrence Option "), SSPanel1),
                                           QStringLiteral("Option2(%1)").arg(i), QRect(7200, y, 1980, kRowHeight));
    // Qt groups auto-exclusive radio buttons by their parent. These share SSPanel1 with the sort
    // choice Option7, so left exclusive, selecting one would clear the sort choice.
    Option2[size_t(i)]->setAutoExclusive(false);
    Option2[size_t(i)]->setFocusPolicy(Qt::NoFocus);
    setDesignFont(Text1[size_t(i)], entryFont);
    setDesignFont(Text2[size_t(i)], entryFont);
    Text1[size_t(i)]->setAccessibleName(QStringLiteral("Time %1").arg(i + 1));
    Text2[size_t(i)]->setAccessibleName(QStringLiteral("Appointment %1").arg(i + 1));
  }
  Combo1 = placeInDesignFont(new QComboBox(SSPanel1), QStringLiteral("Combo1"),
                             QRect(kTimeLeft + 15, kRowTop, 1215, kRowHeight));
  Combo1->hide();
  // The time list shows its button beside the time box with the focus; Tab goes from the box
  // to its appointment, and F4 or Alt+Down in the box opens the list.
  Combo1->setFocusPolicy(Qt::NoFocus);
  // Stays hidden and serves as a colour store: boxes that lose the focus take their background
  // from it.
  Text3 = placeInDesignFont(new QLineEdit(SSPanel1), QStringLiteral("Text3"), QRect(0, 0, 0, 0));
  Text3->hide();
  setBack(Text3, Qt::white);

  Label8 = placeInDesignFont(new ui::Label(SSPanel1), QStringLiteral("Label8"), QRect(9540, 720, 1400, 345));
  Label8->setCaption(QStringLiteral("Sort Time:"));
  setDesignFont(Label8, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  const QString sortTexts[2] = {QStringLiteral("First"), QStringLiteral("Last")};
  for (int i = 0; i < 2; ++i) {
    Option7[size_t(i)] =
        placeInDesignFont(new QRadioButton(sortTexts[i], SSPanel1), QStringLiteral("Option7(%1)").arg(i),
                          QRect(11040 + i * 1320, 720, 1200, 345));
  }
  Option7[0]->setChecked(true);  // the design's choice

  auto button = [&](QWidget* parent, const QString& name, const QString& caption, const QRect& r) {
    auto* b = placeInDesignFont(new ui::CommandButton(parent), name, r);
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    return b;
  };
  Command1 = button(SSPanel1, QStringLiteral("Command1"), QStringLiteral("&Save"), QRect(10500, 1500, 3600, 480));
  Command3 =
      button(SSPanel1, QStringLiteral("Command3"), QStringLiteral("Clear &Entries"), QRect(10500, 2160, 3600, 480));
  Command4 = button(SSPanel1, QStringLiteral("Command4"), QStringLiteral("&View Month"), QRect(10500, 2820, 3600, 480));
  Command7 =
      button(SSPanel1, QStringLiteral("Command7"), QStringLiteral("&Print Options"), QRect(10500, 3480, 3600, 480));
  Command8 =
      button(SSPanel1, QStringLiteral("Command8"), QStringLiteral("Spelling Chec&k"), QRect(10500, 4140, 3600, 480));
  Command2 = button(SSPanel1, QStringLiteral("Command2"), QStringLiteral("E&xit"), QRect(10500, 4800, 3600, 480));

  // Month view.
  SSPanel3 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel3"), QRect(180, 660, 9000, 9240));
  SSPanel3->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel3, QFont(QStringLiteral("Arial"), 11, QFont::Bold));
  VSGd1 = placeInDesignFont(new GridControl(SSPanel3), QStringLiteral("VSGd1"), QRect(120, 420, 8760, 8040));
  VSGd1->setEditable(GridEditNone);
  VSGd1->setFixedCols(0);
  VSGd1->setFixedRows(1);
  VSGd1->setScrollTips(true);
  Command6 = button(SSPanel3, QStringLiteral("Command6"), QStringLiteral("Print &Month"), QRect(1800, 8580, 2400, 480));
  Command5 = button(SSPanel3, QStringLiteral("Command5"), QStringLiteral("&Close"), QRect(4800, 8580, 2400, 480));
  SSPanel3->hide();

  // Calendar options.
  SSPanel6 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel6"), QRect(9420, 660, 5460, 9240));
  SSPanel6->setCaption(QStringLiteral("Calendar Options"));
  SSPanel6->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel6, QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  const QString frameCaptions[4] = {QStringLiteral("Number of Months to Display"),
                                    QStringLiteral("Display the Week Numbers"), QStringLiteral("Start Week With"),
                                    QStringLiteral("Display Today's Date")};
  const QRect framePlaces[4] = {QRect(150, 420, 5160, 900), QRect(150, 1440, 5160, 900), QRect(150, 2460, 5160, 1980),
                                QRect(150, 4560, 5160, 900)};
  for (int f = 0; f < 4; ++f) {
    // The name numbers start at 2, in step with the option arrays SSOption2 to SSOption5 and with
    // the group numbers that SetCalendarOption takes.
    SSFrame[size_t(f)] = placeInDesignFont(new QGroupBox(frameCaptions[f], SSPanel6),
                                           QStringLiteral("SSFrame%1").arg(f + 2), framePlaces[f]);
  }
  auto option = [&](QGroupBox* frame, const QString& name, const QString& caption, const QRect& r) {
    return placeInDesignFont(new QRadioButton(caption, frame), name, r);
  };
  SSOption2[0] =
      option(SSFrame[0], QStringLiteral("SSOption2(0)"), QStringLiteral("One Month (1)"), QRect(240, 360, 2300, 330));
  SSOption2[1] =
      option(SSFrame[0], QStringLiteral("SSOption2(1)"), QStringLiteral("Two Months (2)"), QRect(2640, 360, 2300, 330));
  SSOption3[0] =
      option(SSFrame[1], QStringLiteral("SSOption3(0)"), QStringLiteral("Yes (Display)"), QRect(240, 360, 2300, 330));
  SSOption3[1] = option(SSFrame[1], QStringLiteral("SSOption3(1)"), QStringLiteral("No (Don't Display)"),
                        QRect(2640, 360, 2400, 330));
  const char* days[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Two columns filled row by row: Wednesday, d = 3, goes to the second column of the second line,
  // at x = 2640 and y = 750.
  for (int d = 0; d < 7; ++d)
    SSOption4[size_t(d)] = option(SSFrame[2], QStringLiteral("SSOption4(%1)").arg(d), QString::fromLatin1(days[d]),
                                  QRect(240 + (d % 2) * 2400, 360 + (d / 2) * 390, 2300, 330));
  // Here index 1 means yes, the reverse of the week number pair, where index 0 does. The index is
  // stored as it is, and ApplyCalendarDisplayOptions reads the two accordingly.
  SSOption5[1] = option(SSFrame[3], QStringLiteral("SSOption5(1)"), QStringLiteral("Yes"), QRect(240, 360, 2300, 330));
  SSOption5[0] = option(SSFrame[3], QStringLiteral("SSOption5(0)"), QStringLiteral("No"), QRect(2640, 360, 2300, 330));
  Command14 = button(SSPanel6, QStringLiteral("Command14"), QStringLiteral("&Close"), QRect(1530, 5640, 2400, 480));
  SSPanel6->hide();

  // The import's progress panel over the rows.
  SSPanel9 = placeInDesignFont(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel9"), QRect(3600, 5400, 7200, 1500));
  SSPanel9->setCaption(QStringLiteral(" Importing To Do List Items:"));
  SSPanel9->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel9, QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  SSPanel9->setAccessibleName(QStringLiteral("Importing To Do List Items"));
  ProgressBar2 =
      placeInDesignFont(new QProgressBar(SSPanel9), QStringLiteral("ProgressBar2"), QRect(360, 720, 6480, 420));
  ProgressBar2->setTextVisible(false);
  SSPanel9->hide();

  // Print options.
  PrintPreviewPanel::Settings ps;
  ps.exitCaption = QStringLiteral("&Exit Print Options");
  ps.printerFontButton = true;
  ps.enlargedLeft = std::nullopt;  // the enlarged preview keeps its left edge
  ps.enlargedWidthReduction = 75;
  ps.autoSize = true;
  ps.autoSizeLength = 114;
  ps.fontRecords = settings::PlannerDayFont;
  // Built before it joins the body panel, so that its own fonts start from the program's
  // font, not from a parent font that the proportional layout has scaled.
  SSPanel80 = new PrintPreviewPanel(ps);
  SSPanel80->setParent(Panel3D1);
  SSPanel80->hide();
  Frame80 = SSPanel80->addOptionsFrame(2, QStringLiteral("Print Options"), QRect(11400, 840, 3240, 1200));
  // The column choice and the grid line box occupy the same part of the frame. PrintDayCommand and
  // PrintMonthCommand each show their own and hide the other.
  Option83[0] = new QRadioButton(QStringLiteral("One Column Output"), Frame80);
  Option83[0]->setObjectName(QStringLiteral("Option83(0)"));
  Option83[1] = new QRadioButton(QStringLiteral("Two Column Output"), Frame80);
  Option83[1]->setObjectName(QStringLiteral("Option83(1)"));
  SSPanel80->place(Option83[0], QRect(120, 300, 3000, 300));
  SSPanel80->place(Option83[1], QRect(120, 720, 3000, 300));
  Check83 = new QCheckBox(QStringLiteral("Print Grid Lines"), Frame80);
  Check83->setObjectName(QStringLiteral("Check83"));
  SSPanel80->place(Check83, QRect(120, 360, 3000, 300));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Created here but started at the end of loading, and stopped in onUnload.
  Timer1->setInterval(1000);
  VSSpell1 = new SpellChecker(SpellChecker::defaultDictionary(), this);
  VSSpell1->setObjectName(QStringLiteral("VSSpell1"));
}

void PlannerScreen::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mOV = ui::addMenuItem(mO, QStringLiteral("&View Entire Month"), QStringLiteral("mOV"), true);
  mOClr = ui::addMenuItem(mO, QStringLiteral("Clear &Entries"), QStringLiteral("mOClr"));
  mO->addSeparator();
  mOCopy = ui::addMenuItem(mO, QStringLiteral("&Copy"), QStringLiteral("mOCopy"));
  mOCopy->setVisible(false);
  mOP = ui::addMenuItem(mO, QStringLiteral("&Print Options"), QStringLiteral("mOP"));
  mOS = ui::addMenuItem(mO, QStringLiteral("&Save"), QStringLiteral("mOS"));
  mOSpell = ui::addMenuItem(mO, QStringLiteral("Spelling Chec&k"), QStringLiteral("mOSpell"));
  mO->addSeparator();
  mOCal = ui::addMenuItem(mO, QStringLiteral("Calendar &Display Options"), QStringLiteral("mOCal"));
  mO->addSeparator();
  mToDo = ui::addMenuItem(mO, QStringLiteral("Import To Do List Items"), QStringLiteral("mToDo"));
  mO->addSeparator();
  mOE = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOE"));

  mE1 = bar->addMenu(QStringLiteral("&Edit"));
  mE1->setObjectName(QStringLiteral("mE1"));
  mECopy = ui::addMenuItem(mE1, QStringLiteral("&Copy"), QStringLiteral("mECopy"));
  mE1->addSeparator();
  mECopyDay = ui::addMenuItem(mE1, QStringLiteral("C&opy all entries for pasteing to another day"),
                              QStringLiteral("mECopyDay"));
  mEPaste = ui::addMenuItem(mE1, QStringLiteral("&Paste all entries from another day"), QStringLiteral("mEPaste"));
  // Stays off until CopyDayEntries has found something to copy.
  mEPaste->setEnabled(false);

  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUB = ui::addMenuItem(mU, QStringLiteral("&Backup Selected Year File to Disk"), QStringLiteral("mUB"));
  mUR = ui::addMenuItem(mU, QStringLiteral("&Restore Selected Year File from Disk"), QStringLiteral("mUR"));

  mH = bar->addMenu(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  mHTopic = ui::addMenuItem(mH, QStringLiteral("&Daily Planner Help"), QStringLiteral("mHTopic"));
}

// Connects every control to the method that handles it. Radio buttons send toggled for the one
// going off as well as the one going on, so their handlers act on the latter only.
void PlannerScreen::connectHandlers() {
  for (int i = 0; i < kRows; ++i) {
    PlannerEntryBox* t = Text1[size_t(i)];
    PlannerEntryBox* x = Text2[size_t(i)];
    connect(t, &PlannerEntryBox::focusGained, this, [this, i] { entryFocused(i, true); });
    connect(x, &PlannerEntryBox::focusGained, this, [this, i] { entryFocused(i, false); });
    connect(t, &PlannerEntryBox::focusLost, this, [this] {
      // Resets the whole column rather than one box. Qt delivers the focus-out before the next
      // box's focus-in, so the new highlight is painted afterwards and survives.
      for (PlannerEntryBox* b : Text1) setBack(b, Text3->palette().color(QPalette::Base));
    });
    connect(x, &PlannerEntryBox::focusLost, this, [this] {
      for (PlannerEntryBox* b : Text2) setBack(b, Text3->palette().color(QPalette::Base));
    });
    // Enter walks the rows: from a time to its appointment, and from an appointment to the next
    // row's time. After the last row it wraps to the first.
    connect(t, &PlannerEntryBox::enterPressed, this, [this, i] { Text2[size_t(i)]->setFocus(); });
    connect(t, &PlannerEntryBox::listWanted, this, [this] {
      if (Combo1->isVisible()) Combo1->showPopup();
    });
    connect(x, &PlannerEntryBox::enterPressed, this, [this, i] { Text1[size_t((i + 1) % kRows)]->setFocus(); });
    connect(t, &PlannerEntryBox::edited, this, &PlannerScreen::entryEdited);
    connect(x, &PlannerEntryBox::edited, this, &PlannerScreen::entryEdited);
    const auto guard = [this] {
      // The caption is empty when the calendar has no valid date, which is how a click learns that
      // no day is selected.
      if (SSPanel4->caption().isEmpty()) GuardDataEntry();
    };
    connect(t, &PlannerEntryBox::clicked, this, guard);
    connect(x, &PlannerEntryBox::clicked, this, guard);
  }
  connect(Combo1, qOverload<int>(&QComboBox::activated), this, &PlannerScreen::ChooseTime);
  for (int i = 0; i < 2; ++i)
    connect(Option7[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetPlannerSortTime(i);
    });
  // The calendar reports a first and a last date; the planner shows one day and uses the last.
  connect(MonthView1, &MonthCalendar::selectionChanged, this,
          [this](const QDate&, const QDate& last) { ChooseDate(last); });
  connect(Timer1, &QTimer::timeout, this, &PlannerScreen::PlannerClockTick);

  connect(Command1, &ui::CommandButton::clicked, this, &PlannerScreen::SaveDayCommand);
  connect(Command2, &ui::CommandButton::clicked, this, &PlannerScreen::ExitPlannerCommand);
  connect(Command3, &ui::CommandButton::clicked, this, &PlannerScreen::ClearEntriesCommand);
  connect(Command4, &ui::CommandButton::clicked, this, &PlannerScreen::ViewMonthCommand);
  connect(Command7, &ui::CommandButton::clicked, this, &PlannerScreen::PrintDayCommand);
  connect(Command8, &ui::CommandButton::clicked, this, &PlannerScreen::SpellCheckPlannerDay);
  connect(Command6, &ui::CommandButton::clicked, this, &PlannerScreen::PrintMonthCommand);
  connect(Command5, &ui::CommandButton::clicked, this, &PlannerScreen::CloseMonthView);
  connect(Command14, &ui::CommandButton::clicked, this, &PlannerScreen::CloseCalendarOptions);
  for (ui::CommandButton* b : {Command1, Command2, Command3, Command4, Command5, Command6, Command7})
    connect(b, &ui::CommandButton::mouseReleased, this, &PlannerScreen::ShowOptionsPopupFromButton);

  // The right button over the screen's surfaces pops up the options.
  const auto popup = [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  };
  connect(this, &Screen::clientMouseReleased, this, popup);
  for (ui::Panel3D* p : {Panel3D1, SSPanel1, SSPanel3, SSPanel2}) connect(p, &ui::Panel3D::mouseReleased, this, popup);
  connect(Label2, &ui::Label::mouseReleased, this, popup);
  connect(MonthView1, &MonthCalendar::rightButtonReleased, this, [this](const QPoint& at) { PrepareOptionsPopup(at); });
  connect(VSGd1, &GridControl::rightButtonReleased, this, [this](const QPoint& at) { PrepareOptionsPopup(at); });
  connect(VSGd1, &GridControl::scrollTipWanted, this, &PlannerScreen::ShowMonthRowTip);

  for (int i = 0; i < 2; ++i) {
    connect(SSOption2[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetCalendarOption(2, i);
    });
    connect(SSOption3[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetCalendarOption(3, i);
    });
    connect(SSOption5[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) SetCalendarOption(5, i);
    });
    connect(Option83[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) ChoosePrintColumns(i);
    });
  }
  for (int d = 0; d < 7; ++d)
    connect(SSOption4[size_t(d)], &QRadioButton::toggled, this, [this, d](bool on) {
      if (on) SetCalendarOption(4, d);
    });
  connect(Check83, &QCheckBox::toggled, this, &PlannerScreen::SetMonthGridLines);
  connect(SSPanel80, &PrintPreviewPanel::relayRequested, this, &PlannerScreen::RelayPrint);
  connect(SSPanel80, &PrintPreviewPanel::exited, this, &PlannerScreen::LeavePrintOptions);

  ui::onMenuClick(mOV, this, [this] { ShowMonthView(); });
  ui::onMenuClick(mOClr, this, [this] { ClearEntriesCommand(); });
  ui::onMenuClick(mOCopy, this, [this] { CopyPlannerEntries(); });
  ui::onMenuClick(mECopy, this, [this] { CopyPlannerEntries(); });
  ui::onMenuClick(mOP, this, [this] {
    // One menu item serves both views: the month list is printed while it is open, otherwise the
    // day.
    if (SSPanel3->isVisible()) PrintMonthCommand();
    else PrintDayCommand();
  });
  ui::onMenuClick(mOS, this, [this] { SaveDayCommand(); });
  ui::onMenuClick(mOSpell, this, [this] { SpellCheckPlannerDay(); });
  ui::onMenuClick(mOCal, this, [this] { ShowCalendarOptions(); });
  ui::onMenuClick(mToDo, this, [this] { ImportToDoCommand(); });
  ui::onMenuClick(mOE, this, [this] { ExitPlannerCommand(); });
  ui::onMenuClick(mECopyDay, this, [this] { CopyDayEntries(); });
  ui::onMenuClick(mEPaste, this, [this] { PasteDayEntries(); });
  ui::onMenuClick(mUB, this, [this] { BackupYearFile(); });
  ui::onMenuClick(mUR, this, [this] { RestoreYearFile(); });
  ui::onMenuClick(mHTopic, this, [this] { OpenHelp(); });
  connect(mU, &QMenu::aboutToShow, this, &PlannerScreen::PrepareUtilitiesMenu);
  // "&Copy" of the options shows in the pop-up only, never in the menu bar's menu.
  connect(mO, &QMenu::aboutToShow, this, [this] {
    if (!popupOpen_) mOCopy->setVisible(false);
  });
  connect(mO, &QMenu::aboutToHide, this, [this] {
    QPointer<PlannerScreen> self(this);
    // After the chosen item has run, unless it closed the screen.
    QTimer::singleShot(0, this, [self] {
      if (!self || self->closedByExit_) return;
      self->popupOpen_ = false;
      self->mOCopy->setVisible(false);
    });
  });
}

// ---- Load and activation

void PlannerScreen::LoadPlannerScreen() {
  // The screen base scales the controls with the window and has already placed it.
  ReloadPlannerSettings();
  // The auto-replace pairs, once.
  buildAutoReplaceList(*VSSpell1);
  Timer1->start();
}

// Puts the screen into its starting state: stored options, today's date, that day's entries and
// the printer font defaults. RestoreYearFile calls it again after the hand-off, so it has to work
// on a screen already in use.
void PlannerScreen::ReloadPlannerSettings() {
  ProgramState& ps = programState();
  ps.PrinterFontSettings.PrinterFontSize = 14;
  readSortOption();
  LetPendingEventsRun();
  // Cleared before the date is set, so that a date change reported by the calendar does not raise
  // the save question.
  DayChanged = 0;
  // Fills the clock at once instead of leaving it empty until the first timer tick.
  PlannerClockTick();
  MonthView1->setDate(today());
  LoadPlannerDay();
  DayChanged = 0;
  // The guide-lines choice as stored, not written back.
  SSPanel80->restoreGuideLines();
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  SSPanel80->showOrientation();
  // The calendar takes the colour of the label behind it, so the two look like one surface.
  MonthView1->setBackgroundColour(Label2->backColour());
  readCalendarOptions();
  LetPendingEventsRun();
  ShowSelectedDateCaption();
  UnlockDayFields();
  PlannerColoursChanged = 0;
  fillTimeList();
  for (int i = 1; i < kRows; ++i) setBack(Text1[size_t(i)], Text3->palette().color(QPalette::Base));
  ps.PrinterFontSettings.PrinterFontUnderline = false;
  ps.PrinterFontSettings.PrinterFontStrikethru = false;
  ps.PrinterFontSettings.PrinterFontColour = colourNumber(VSGd1->foreColour());
  LetPendingEventsRun();
}

void PlannerScreen::readSortOption() {
  // Checking the button runs SetPlannerSortTime, which would write the value just read back to the
  // settings. The flag makes it return at once.
  SortOptionLoading = true;
  // Only a stored 1 selects Last; a blank or any other value selects First.
  const int index = int(fmt::val(SettingsStore::loadText(settings::PlannerSortTimeOption))) == 1 ? 1 : 0;
  Option7[size_t(index)]->setChecked(true);
  SortOptionLoading = false;
}

// Fills the values in memory only. The calendar follows when selectCalendarOptions runs the option
// handlers.
void PlannerScreen::readCalendarOptions() {
  CalendarOptions.CalendarMonthsShown = SettingsStore::loadInteger(settings::CalendarMonthsShown);
  CalendarOptions.CalendarWeekNumbers = SettingsStore::loadInteger(settings::CalendarWeekNumbers);
  CalendarOptions.CalendarFirstDayOfWeek = SettingsStore::loadInteger(settings::CalendarFirstDayOfWeek);
  CalendarOptions.CalendarShowToday = SettingsStore::loadInteger(settings::CalendarShowToday);
}

void PlannerScreen::fillTimeList() {
  Combo1->clear();
  // Half hours from 6:00 AM to 10:00 PM, counted in minutes: (1320 - 360) / 30 + 1 = 33 entries.
  // Minute 390 becomes 6:30 AM.
  for (int m = 6 * 60; m <= 22 * 60; m += 30) Combo1->addItem(fmt::formatTime(QTime(m / 60, m % 60), u"h:nn AM/PM"));
}

void PlannerScreen::ActivatePlannerScreen() {
  CentreBodyPanel();
  // "Enlarge" and "Auto Size" at the preview's top edge, 3 per cent of its height high.
  PrintPreview& pv = SSPanel80->preview();
  const int h = std::max(1, int(std::lround(pv.height() * 0.03)));
  for (ui::CommandButton* b : {SSPanel80->enlargeButton(), SSPanel80->autoSizeButton()}) {
    if (b) b->setGeometry(b->x(), pv.y(), b->width(), h);
  }
  // Has to follow the button placement above, so that the recorded size includes it.
  SSPanel80->recordNormalSize();
  LetPendingEventsRun();
  // Runs the handlers of all four groups, which brings the calendar to the stored options before
  // the body panel appears.
  selectCalendarOptions(true);
  LetPendingEventsRun();
  Panel3D1->show();
  CentreCalendar();
  showDefaultPointer();
}

// Centres the body panel and keeps it inside the design area. Window sizes are in scaled units
// while the panel's rectangle is in design units, so the size is divided by the scale first.
void PlannerScreen::CentreBodyPanel() {
  // On the calling screen's size, or on the planner's own when there is none.
  Screen* caller = Screen::find(QStringLiteral("ToolsandInfo1"));
  const double w = caller ? caller->widthTwips() : widthTwips();
  const double h = caller ? caller->heightTwips() : heightTwips();
  const QRect r = designRect(Panel3D1);
  // A scale of 0 or less counts as 1, which keeps the divisions below defined.
  const double sx = scaleX() > 0 ? scaleX() : 1, sy = scaleY() > 0 ? scaleY() : 1;
  // For a width of 15300 at scale 1 and a panel of 15075 this gives 7650 - 7537.5 - 30 = 82.5,
  // rounded to 83. Negative results become 0.
  const int left = std::max(0, int(std::lround(w / sx / 2 - r.width() / 2.0 - 30)));
  const int top = std::max(0, int(std::lround(h / sy / 2 - r.height() / 2.0 - 500)));
  // The upper bound is the space the panel leaves in the design area, or 0 when it leaves none, so
  // a larger calling screen cannot push it off the right or bottom edge.
  setDesignRect(Panel3D1, QRect(std::min(left, std::max(0, kDesignSize.width() - r.width())),
                                std::min(top, std::max(0, kDesignSize.height() - r.height())), r.width(), r.height()));
}

void PlannerScreen::selectCalendarOptions(bool zeroWeekdayIsSunday) {
  // A stored 0 means that no weekday was chosen. Activation turns it into Sunday; the options
  // panel passes false and then shows no weekday selected.
  if (zeroWeekdayIsSunday && CalendarOptions.CalendarFirstDayOfWeek == 0) CalendarOptions.CalendarFirstDayOfWeek = 1;
  // A copy, because each selection runs SetCalendarOption, which writes into CalendarOptions while
  // this method is still reading.
  const CalendarOptionValues v = CalendarOptions;
  selectOption(SSOption2, v.CalendarMonthsShown, [this](int i) { SetCalendarOption(2, i); });
  selectOption(SSOption3, v.CalendarWeekNumbers, [this](int i) { SetCalendarOption(3, i); });
  // Stored weekdays count from 1 for Sunday and the buttons from 0. A stored 0 gives -1, which
  // selectOption ignores.
  selectOption(SSOption4, v.CalendarFirstDayOfWeek - 1, [this](int i) { SetCalendarOption(4, i); });
  selectOption(SSOption5, v.CalendarShowToday, [this](int i) { SetCalendarOption(5, i); });
}

void PlannerScreen::onResize() {
  CentreCalendar();
  if (SSPanel80->isShown()) SSPanel80->move(0, 0);
}

// ---- Closing

bool PlannerScreen::queryClose() {
  // A run works on this screen's members while events are being processed, so the window must not
  // close beneath it.
  if (runGoing_) return false;
  // ExitPlannerCommand has settled the question and cleared the mark before it closes, so this
  // asks only when the window is closed another way.
  if (DayChanged == 1 && !AskSaveOnUnload()) return false;
  return true;
}

void PlannerScreen::onUnload() {
  Timer1->stop();
  if (PlannerColoursChanged == 1) SaveColourChangesPrompt([] {});  // the planner keeps no colours
  PlannerColoursChanged = 0;
}

// A Yes whose save fails comes back as Cancel, so the caller stays on the screen and the entries
// are kept.
bool PlannerScreen::askToSaveBeforeExit() { return AskSaveBeforeExit() != AnswerCancel; }

// Undoes one level at a time, innermost first: the enlarged preview, the print options, the month
// list, the calendar options, and then the planner itself. It reports the key as handled in each
// case.
bool PlannerScreen::escapePressed() {
  if (SSPanel80->isShown() && SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
  else if (SSPanel80->isShown()) SSPanel80->ExitPrintOptions();
  else if (SSPanel3->isVisible()) CloseMonthView();
  else if (SSPanel6->isVisible()) CloseCalendarOptions();
  else ExitPlannerCommand();
  return true;
}

// Takes the normal tab order and gathers the entry boxes into one run: time, appointment, next
// time and so on. Boxes that are not tab stops at the moment are left out.
QList<QWidget*> PlannerScreen::tabStopsInRowOrder() {
  QList<QWidget*> stops = ui::tabStops(this);
  QList<QWidget*> rows;
  for (int i = 0; i < kRows; ++i)
    for (QWidget* box : {static_cast<QWidget*>(Text1[size_t(i)]), static_cast<QWidget*>(Text2[size_t(i)])})
      if (stops.contains(box)) rows.append(box);
  if (rows.isEmpty()) return stops;
  // The buttons beside the rows stand on their lines too: the rows go as one run.
  qsizetype at = stops.size();
  // The lowest position among the boxes. No box stands before it, so it still holds after they are
  // removed. For A, T0, B, X0 it is 1, and the result is A, T0, X0, B.
  for (QWidget* box : rows) at = std::min(at, stops.indexOf(box));
  for (QWidget* box : rows) stops.removeOne(box);
  for (qsizetype k = 0; k < rows.size(); ++k) stops.insert(at + k, rows[k]);
  return stops;
}

bool PlannerScreen::previewKey(QKeyEvent* e) {
  if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) return false;
  // Shift only sets the direction; Tab with Ctrl, Alt or another modifier is left to the normal
  // handling.
  if ((e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier) return false;
  const bool forward = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
  QWidget* focus = focusWidget();
  // A grid that walks its cells with Tab keeps it; the screen base gives the focus on from it.
  if (focus && (forward ? ui::takesTabItself(focus) : ui::takesBacktabItself(focus))) return false;
  const QList<QWidget*> stops = tabStopsInRowOrder();
  if (stops.isEmpty()) return false;
  QWidget* from = ui::tabStopHolding(this, focus);
  const qsizetype i = from ? stops.indexOf(from) : -1;
  const qsizetype n = stops.size();
  // Without a current stop, Tab starts at the first and Backtab at the last. Going back adds n - 1
  // instead of subtracting 1, so that with five stops position 0 leads to (0 + 4) % 5 = 4 and
  // never below zero.
  QWidget* next = i < 0 ? (forward ? stops.first() : stops.last()) : stops[(i + (forward ? 1 : n - 1)) % n];
  next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

// ---- The day

PlannerDayRows PlannerScreen::entryRows() const {
  PlannerDayRows r;
  for (int i = 0; i < kRows; ++i) {
    r.times[size_t(i)] = Text1[size_t(i)]->text();
    r.appointments[size_t(i)] = Text2[size_t(i)]->text();
  }
  return r;
}

// Setting text from code does not send textEdited, so filling the rows does not mark the day as
// changed. The cursor goes to the start so that a long text shows its beginning.
void PlannerScreen::setEntryRows(const PlannerDayRows& rows) {
  for (int i = 0; i < kRows; ++i) {
    Text1[size_t(i)]->setText(rows.times[size_t(i)]);
    Text1[size_t(i)]->setCursorPosition(0);
    Text2[size_t(i)]->setText(rows.appointments[size_t(i)]);
    Text2[size_t(i)]->setCursorPosition(0);
  }
}

// The texts are not trimmed: a box holding a single blank counts as an entry.
bool PlannerScreen::anyEntry() const {
  for (int i = 0; i < kRows; ++i)
    if (!Text1[size_t(i)]->text().isEmpty() || !Text2[size_t(i)]->text().isEmpty()) return true;
  return false;
}

// Empties the boxes only. The year file and DayChanged are untouched, so a caller that means this
// as an edit has to set the mark.
void PlannerScreen::ClearEntryRows() { setEntryRows(PlannerDayRows{}); }

// Shows the calendar's date from its year file and makes it the shown day. It overwrites the rows
// without asking, so unsaved changes have to be settled before the call.
void PlannerScreen::LoadPlannerDay() {
  Combo1->hide();
  const QDate d = MonthView1->date();
  const PlannerDayLoad load = LoadPlannerDayRows(d);
  if (!d.isValid() || load.failed) {
    // No valid date or a failed read: the page is emptied and its commands go off. ShownDate,
    // ShownYear and ShownDayKey keep the last day that did load.
    ClearEntryRows();
    DisableDayCommands();
    return;
  }
  ShownDate = d;
  CurrentYear = load.year;
  CurrentDayKey = load.dayKey;
  if (const auto rec = PlannerYearFile(load.year).readDay(d)) DayRecordBuffer = *rec;
  else DayRecordBuffer = PlannerDayRecord{};
  setEntryRows(load.rows);
  ShownDayKey = CurrentDayKey;
  ShownYear = CurrentYear;
  UnlockDayFields();
  // Clearing is offered only for a day that has a full record. Typing switches it on again through
  // EnableDayCommands.
  Command3->setEnabled(load.full);
  mOClr->setEnabled(load.full);
  LetPendingEventsRun();
  ShowSelectedDateCaption();
}

// Sorts what is in the boxes and puts it back, so that the user sees the order that gets written.
// DayRecordBuffer is brought into line at the same time.
void PlannerScreen::TimeSortEntries() {
  const PlannerDayRows sorted = OrderPlannerDay(entryRows(), Option7[1]->isChecked());
  LetPendingEventsRun();
  setEntryRows(sorted);
  DayRecordBuffer = PlannerRecordFromRows(sorted);
}

// Returns true after telling the user about a failure, so a caller only has to return without
// adding a message.
bool PlannerScreen::saveFailed(const WriteResult& r, int year) {
  if (r.ok) return false;
  message(QStringLiteral("The entries could not be saved: the year file \"%1\" could not be written.")
              .arg(PlannerYearFileName(year)),
          ExclamationOk, kSaveTitle);
  return true;
}

// Saves under the calendar's date. That suits the save and exit commands, where the calendar still
// stands on the shown day; SortAndSaveShownDay covers the case where it has moved.
bool PlannerScreen::SavePlannerDay() {
  TimeSortEntries();
  const QDate d = MonthView1->date();
  CurrentYear = d.year();
  CurrentDayKey = PlannerDayKey(d);
  if (saveFailed(SavePlannerDayRows(d, entryRows()), d.year())) return false;
  message(kSavedText, InformationOk, kSaveTitle);
  // Cleared only after a successful write, so a failed save still leads to the save question
  // later.
  DayChanged = 0;
  return true;
}

// Saves under ShownDate and not the calendar's date: when another day is clicked, the calendar has
// already moved while the rows still belong to the old day. Using the new date would write them to
// the wrong day.
bool PlannerScreen::SortAndSaveShownDay() {
  TimeSortEntries();
  if (saveFailed(SavePlannerDayRows(ShownDate, entryRows()), ShownYear)) return false;
  // The recurrence panel's save question saves without the saved message.
  if (!recurrenceQuestion_) message(kSavedText, InformationOk, kSaveTitle);
  DayChanged = 0;
  return true;
}

void PlannerScreen::ShowSelectedDateCaption() {
  const QDate d = MonthView1->date();
  // An invalid date gives an empty caption, which the click guard of the entry boxes relies on.
  SSPanel4->setCaption(d.isValid() ? fmt::formatDate(d, u"mmmm dd, yyyy - ddd") : QString());
}

void PlannerScreen::PlannerClockTick() {
  SSPanel5->setCaption(fmt::formatTime(Clock::current().now().time(), u"h:nn AM/PM"));
}

void PlannerScreen::EnableDayCommands() {
  for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command1, Command3}) w->setEnabled(true);
  for (QAction* a : {mOCopy, mECopy, mOClr, mOS, mOV}) a->setEnabled(true);
}

void PlannerScreen::DisableDayCommands() {
  for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command1, Command3}) w->setEnabled(false);
  for (QAction* a : {mOCopy, mECopy, mOClr, mOS, mOV}) a->setEnabled(false);
}

void PlannerScreen::setFieldsEnabled(bool on) {
  for (int i = 0; i < kRows; ++i) {
    Text1[size_t(i)]->setEnabled(on);
    Text2[size_t(i)]->setEnabled(on);
  }
}

void PlannerScreen::GuardDataEntry() {
  // Disabled boxes mean the message has been given already, so it is not repeated.
  if (!Text1[0]->isEnabled()) return;
  message(QStringLiteral("Please select a Day before entering data!"), InformationOk, QStringLiteral("Data Entry"));
  setFieldsEnabled(false);
  // The focus moves to the exit button, since the box that had it has just been disabled.
  if (Command2->isVisible()) Command2->setFocus();
}

void PlannerScreen::UnlockDayFields() {
  // Leaves early when the boxes are usable, so that an ordinary day load does not pull the focus
  // to the exit button.
  if (Text1[0]->isEnabled()) return;
  setFieldsEnabled(true);
  Command2->setFocus();
}

// Highlights the box and prepares its helper: the time list for a time box, the spelling checker
// for an appointment box.
void PlannerScreen::entryFocused(int row, bool time) {
  if (time) {
    PlannerEntryBox* box = Text1[size_t(row)];
    setBack(box, kFocusColour);
    // ChooseTime writes into this row. It changes only with the focus of a time box, so it still
    // holds while the list is open.
    CurrentRow = row;
    const QRect r = designRect(box);
    // The list lies behind the time box and is wider: the box spans 180 to 1180 and the list 195
    // to 1410, so 230 units with its button stick out on the right. The box has to be raised after
    // the list to cover the rest.
    setDesignRect(Combo1, QRect(r.x() + 15, r.y(), 1215, r.height()));
    Combo1->raise();
    Combo1->show();
    box->raise();
  } else {
    PlannerEntryBox* box = Text2[size_t(row)];
    // One checker serves all the rows, so it is attached to whichever appointment box gets the
    // focus.
    VSSpell1->attach(box);
    setBack(box, kFocusColour);
    Combo1->hide();
  }
}

// Besides setting the mark it switches the day commands on, since a failed load or an empty day
// may have left some of them off.
void PlannerScreen::entryEdited() {
  DayChanged = 1;
  EnableDayCommands();
}

void PlannerScreen::ChooseDate(const QDate& last) {
  if (runGoing_) {
    // A date chosen while a run goes on is not taken: the calendar stays on the day.
    const QSignalBlocker block(MonthView1);
    if (ShownDate.isValid()) MonthView1->setDate(ShownDate);
    return;
  }
  // Reloading the same day would discard unsaved typing. The test also ends the repeated call when
  // the calendar is set back to ShownDate below.
  if (last == ShownDate) return;
  if (DayChanged == 1 && !AskSaveBeforeNextAction()) {
    // The shown day could not be saved: the calendar goes back to it, the entries stay.
    MonthView1->setDate(ShownDate);
    return;
  }
  // Runs after the question in either case, because that question has emptied the rows.
  LoadPlannerDay();
  if (Command4->isEnabled()) Command4->setFocus();
}

// ---- Questions

int PlannerScreen::AskSaveBeforeExit() {
  const int answer =
      message(QStringLiteral("Save changes/entries before exiting?"), QuestionYesNoCancel, kPlannerTitle);
  // A failed save is returned as Cancel, so that leaving is called off and the entries stay on the
  // screen.
  if (answer == AnswerYes) return SavePlannerDay() ? AnswerYes : AnswerCancel;
  // The changes are given up, and clearing the mark keeps queryClose from asking a second time.
  if (answer == AnswerNo) DayChanged = 0;
  return answer;
}

bool PlannerScreen::AskSaveOnUnload() {
  // There is no Cancel here; a failed save still keeps the window open, because its false is
  // passed on to queryClose.
  if (message(QStringLiteral("Save changes/entries before exiting?"), QuestionYesNo, kPlannerTitle) == AnswerYes)
    return SavePlannerDay();
  return true;
}

// Returns false only when a wanted save failed; the rows and the mark are then kept. On true the
// changes are saved or given up and the rows are empty, so the caller has to load the day again
// sooner or later.
bool PlannerScreen::AskSaveBeforeNextAction() {
  const int answer = message(QStringLiteral("Save changes/entries before next action?"), QuestionYesNo, kPlannerTitle);
  if (answer == AnswerYes) {
    if (!SortAndSaveShownDay()) return false;
  } else {
    DayChanged = 0;
  }
  if (!recurrenceQuestion_) ClearEntryRows();  // the recurrence panel keeps the rows
  LetPendingEventsRun();
  return true;
}

// ---- Day commands

void PlannerScreen::SaveDayCommand() {
  Combo1->hide();
  // Saving empty rows is possible but needs a Yes. Any other answer leaves the file as it is.
  if (!anyEntry() && message(QStringLiteral("There are currently No Entries to Save!\rSave anyway?"), 4 + 64 + 256,
                             QStringLiteral("Save")) != AnswerYes) {
    Command2->setFocus();
    LetPendingEventsRun();
    return;
  }
  // The result needs no check: a failure has been reported by then, and DayChanged is still set.
  SavePlannerDay();
  Command2->setFocus();
  LetPendingEventsRun();
}

void PlannerScreen::ClearEntriesCommand() {
  Combo1->hide();
  if (!anyEntry()) {
    message(QStringLiteral("There are currently No Entries to Clear!"), InformationOk, QStringLiteral("Clear Entries"));
  } else if (message(QStringLiteral("Clear all Entries for ") + SSPanel4->caption() + QStringLiteral("?"),
                     QuestionYesNoCancel, QStringLiteral("Clear Entries")) == AnswerYes) {
    ClearEntryRows();
    // Only the boxes are empty so far. The mark makes sure the user is asked before the cleared
    // day is left, and the file changes with the next save.
    DayChanged = 1;
  }
  Command2->setFocus();
  LetPendingEventsRun();
}

void PlannerScreen::ChooseTime(int index) {
  // The row is checked along with the entry, because it is used as an index into the boxes.
  if (index < 0 || index >= Combo1->count() || CurrentRow < 0 || CurrentRow >= kRows) return;
  Text1[size_t(CurrentRow)]->setText(Combo1->itemText(index));
  Text2[size_t(CurrentRow)]->setFocus();
  // Text set from code sends no edited signal, so the mark and the commands are set here by hand.
  DayChanged = 1;
  EnableDayCommands();
}

// Stores the choice but does not reorder the rows. The next save reads the button and sorts by it.
void PlannerScreen::SetPlannerSortTime(int index) {
  if (SortOptionLoading) return;
  LetPendingEventsRun();
  SettingsStore::save(settings::PlannerSortTimeOption, QString::number(index));
}

void PlannerScreen::PrepareUtilitiesMenu() {
  const QFileInfo f(PlannerYearFile(ShownYear).path());
  // Checked each time the menu opens, as the file can come into being with the first save of a
  // year. A missing or empty file cannot be backed up.
  mUB->setEnabled(f.exists() && f.isFile() && f.size() > 0);
  mUR->setEnabled(true);
}

void PlannerScreen::BackupYearFile() {
  if (DayChanged == 1 && !AskSaveBeforeNextAction()) return;
  BackupRestoreHandOff(CategoryDailyPlanner, CurrentYear);
  // The question emptied the rows: the shown day comes back from its file.
  LoadPlannerDay();
  showDefaultPointer();
}

void PlannerScreen::RestoreYearFile() {
  if (DayChanged == 1 && !AskSaveBeforeNextAction()) return;
  BackupRestoreHandOff(CategoryDailyPlanner + 1, CurrentYear);
  // The year file may have been replaced, so everything is read again. This also sets the calendar
  // back to today instead of the day that was shown.
  ReloadPlannerSettings();
  LetPendingEventsRun();
  Command2->setEnabled(true);
  showDefaultPointer();
}

// ---- Calendar options

void PlannerScreen::ShowCalendarOptions() {
  // Starts from the stored values, so the panel shows what was last saved.
  readCalendarOptions();
  selectCalendarOptions(false);
  // The options menu stays off while the panel is open; CloseCalendarOptions switches it on again
  // together with the copy item.
  mO->menuAction()->setEnabled(false);
  mECopy->setEnabled(false);
  SSPanel6->show();
  SSPanel6->raise();
}

// The one place that stores the calendar options. While the panel is open, choices change only
// CalendarOptions and the calendar on the screen.
void PlannerScreen::CloseCalendarOptions() {
  SettingsStore::Bracket file(settings::SWR2);
  file.write(settings::CalendarMonthsShown.record, ItemKind::Integer, CalendarOptions.CalendarMonthsShown);
  file.write(settings::CalendarWeekNumbers.record, ItemKind::Integer, CalendarOptions.CalendarWeekNumbers);
  file.write(settings::CalendarFirstDayOfWeek.record, ItemKind::Integer, CalendarOptions.CalendarFirstDayOfWeek);
  file.write(settings::CalendarShowToday.record, ItemKind::Integer, CalendarOptions.CalendarShowToday);
  mO->menuAction()->setEnabled(true);
  mECopy->setEnabled(true);
  SSPanel6->hide();
  LetPendingEventsRun();
}

// Takes the group number of the option array and the button's index. Weekdays are stored one
// higher than their index, Sunday as 1, so that 0 can stand for no choice; the other groups store
// the index itself.
void PlannerScreen::SetCalendarOption(int group, int index) {
  switch (group) {
    case 2: CalendarOptions.CalendarMonthsShown = qint16(index); break;
    case 3: CalendarOptions.CalendarWeekNumbers = qint16(index); break;
    case 4: CalendarOptions.CalendarFirstDayOfWeek = qint16(index + 1); break;
    case 5: CalendarOptions.CalendarShowToday = qint16(index); break;
    default: return;
  }
  ApplyCalendarDisplayOptions();
}

void PlannerScreen::ApplyCalendarDisplayOptions() {
  // The stored values are button indexes: 1 is the second button, two months. For week numbers 0
  // is the yes button, for today's date it is any value but 0.
  MonthView1->setMonthsShown(CalendarOptions.CalendarMonthsShown == 1 ? 2 : 1);
  MonthView1->setWeekNumbers(CalendarOptions.CalendarWeekNumbers == 0);
  MonthView1->setFirstDayOfWeek(CalendarOptions.CalendarFirstDayOfWeek);  // 0 is refused: the day stays
  MonthView1->setShowToday(CalendarOptions.CalendarShowToday != 0);
  // A different number of months or a week number column can change the calendar's size, so it is
  // centred again.
  CentreCalendar();
  LetPendingEventsRun();
}

void PlannerScreen::CentreCalendar() {
  // Limited to 0, so that a calendar larger than the panel keeps its top left corner in view.
  MonthView1->move(std::max(0, SSPanel2->width() / 2 - MonthView1->width() / 2),
                   std::max(0, SSPanel2->height() / 2 - MonthView1->height() / 2));
  MonthView1->raise();
}

// ---- Month view

void PlannerScreen::ShowMonthView() {
  // The list is read from the year file, so unsaved entries would be absent from it. The rows
  // emptied by the question come back when CloseMonthView loads the day.
  if (DayChanged == 1 && !AskSaveBeforeNextAction()) return;
  Combo1->hide();
  // The check mark records that the month list is open, so calling this again closes it.
  if (mOV->isChecked()) {
    CloseMonthView();
    return;
  }
  // Cutting the grid down to its heading drops the cells of an earlier month. One blank row is
  // then added, which stays when the month has no entries; copying looks at that row to find out.
  VSGd1->setRows(1);
  VSGd1->setRows(2);
  SSPanel3->setCaption(PlannerMonthTitle(MonthView1->date()));
  VSGd1->setCols(3);
  const int w = VSGd1->widthTwips();
  // The shares add up to 0.996, so the columns stay just inside the grid's width.
  const double factors[3] = {0.156, 0.2, 0.64};
  const char* heads[3] = {"Day", "Time", "Appointment/Activity"};
  const GridAlignment data[3] = {GridAlignment::CenterCenter, GridAlignment::CenterCenter, GridAlignment::LeftCenter};
  for (int c = 0; c < 3; ++c) {
    VSGd1->setColumnWidth(c, fmt::toLong(w * factors[c]));
    VSGd1->setFixedAlignment(c, GridAlignment::CenterCenter);
    VSGd1->setColumnAlignment(c, data[c]);
    VSGd1->setCellText(0, c, QString::fromLatin1(heads[c]));
  }
  const QList<PlannerMonthRow> rows = LoadPlannerMonthRows(MonthView1->date());
  // One more than the entries, for the heading row; entry r therefore goes to grid row r + 1.
  if (!rows.isEmpty()) VSGd1->setRows(int(rows.size()) + 1);
  for (int r = 0; r < rows.size(); ++r) {
    VSGd1->setCellText(r + 1, 0, rows[r].day);
    VSGd1->setCellText(r + 1, 1, rows[r].time);
    VSGd1->setCellText(r + 1, 2, rows[r].text);
  }
  SSPanel3->show();
  SSPanel3->raise();
  SSPanel3->setFocus();
  mOV->setChecked(true);
  // Clearing and saving act on the day's rows, which the list covers, so both menu items stay off
  // until it closes.
  mOClr->setEnabled(false);
  mOS->setEnabled(false);
}

void PlannerScreen::CloseMonthView() {
  mOV->setChecked(false);
  // Enabled before the load, not after it: LoadPlannerDay then switches the item off again if the
  // day has no full record.
  mOClr->setEnabled(true);
  mOS->setEnabled(true);
  LoadPlannerDay();
  SSPanel3->hide();
  Command2->setFocus();
  LetPendingEventsRun();
}

void PlannerScreen::ShowMonthRowTip(int row) {
  VSGd1->setScrollTipText(QStringLiteral(" Row ") + QString::number(row) + QStringLiteral(": ") +
                          VSGd1->cellText(row, 0) + QStringLiteral(" "));
}

// Reads the list back from the grid, without its heading. Printing and copying both use it, so
// they give what the user sees and do not read the files again.
QList<PlannerMonthRow> PlannerScreen::monthGridRows() const {
  QList<PlannerMonthRow> out;
  for (int r = 1; r < VSGd1->rows(); ++r)
    out.append({VSGd1->cellText(r, 0), VSGd1->cellText(r, 1), VSGd1->cellText(r, 2)});
  return out;
}

// ---- Buttons and printing

void PlannerScreen::ExitPlannerCommand() {
  Combo1->hide();
  if (DayChanged == 1 && AskSaveBeforeExit() == AnswerCancel) return;
  // Set before closing, so that the delayed step after the menu hides leaves a closing screen
  // alone. A refused close takes it back.
  closedByExit_ = true;
  if (!close()) closedByExit_ = false;
}

bool PlannerScreen::fontAccepted(const QString& family) { return PrinterFontAccepted(family); }

// Collects the printer font from the stored name and size, with the entry boxes as the fallback
// for the name. Bold and italic come from the boxes in every case. It has to run before
// RelayPrint, which reads these settings.
void PlannerScreen::PreparePrinterFont(const PrinterFontRecords& records, double defaultSize) {
  PrinterFont& pf = programState().PrinterFontSettings;
  pf.PrinterFontSize = defaultSize;
  const QVariant name = SettingsStore::load(records.name);
  const QVariant size = SettingsStore::load(records.size);
  pf.PrinterFontName = name;
  bool isNumber = false;
  const double s = size.toString().trimmed().isEmpty() ? 0 : size.toDouble(&isNumber);
  // A blank, a text that is no number or a size outside 4 to 30 gives the default: a stored 12 is
  // kept, a stored 40 is not.
  pf.PrinterFontSize = (isNumber && s >= 4 && s <= 30) ? s : defaultSize;
  LetPendingEventsRun();
  const QFont boxFont = Text1[0]->font();
  if (name.toString().trimmed().isEmpty()) {
    pf.PrinterFontName = PrinterFontFromBoxFont(boxFont.family());
  }
  pf.PrinterFontBold = boxFont.bold();
  pf.PrinterFontItalic = boxFont.italic();
  SSPanel80->showPrinterFont();
}

// Sets up the shared print panel for the month list, then shows it and lays out the page. Both
// menus stay off until LeavePrintOptions.
void PlannerScreen::PrintMonthCommand() {
  mO->menuAction()->setEnabled(false);
  mE1->menuAction()->setEnabled(false);
  PrintMode = PlannerPrintMode::Month;
  SSPanel80->setFontRecords(settings::PlannerMonthFont);
  SSPanel80->setAutoSizeLength(76);
  // Changing the box runs its handler, which would lay out a page before the font has been
  // prepared. While the flag is set the handlers do not print.
  settingOptions_ = true;
  SSPanel80->place(Check83, QRect(120, 360, 3000, 300));
  Check83->show();
  Check83->setChecked(true);
  MonthGridLinesOff = 0;
  Option83[0]->hide();
  Option83[1]->hide();
  settingOptions_ = false;
  PreparePrinterFont(settings::PlannerMonthFont, 14);
  LetPendingEventsRun();
  // The panel shows before the layout, so that the preview fits the page to its own size.
  SSPanel80->showPanel();
  RelayPrint();
  LetPendingEventsRun();
  if (ui::CommandButton* exit = SSPanel80->command(2)) exit->setFocus();
}

void PlannerScreen::PrintDayCommand() {
  Combo1->hide();
  // The day is printed from the boxes, so unsaved entries appear on the paper and empty boxes
  // leave nothing to print.
  if (!anyEntry()) {
    message(QStringLiteral("There are currently No Entries to Print!"), InformationOk, QStringLiteral("Print"));
    Command2->setFocus();
    LetPendingEventsRun();
    return;
  }
  mO->menuAction()->setEnabled(false);
  mE1->menuAction()->setEnabled(false);
  // Each opening starts with one column, matching the button that is checked below.
  PrintMode = PlannerPrintMode::DayOneColumn;
  SSPanel80->setFontRecords(settings::PlannerDayFont);
  SSPanel80->setAutoSizeLength(114);
  settingOptions_ = true;
  Option83[0]->show();
  Option83[1]->show();
  Option83[0]->setChecked(true);
  Check83->hide();
  settingOptions_ = false;
  PreparePrinterFont(settings::PlannerDayFont, 10);
  SSPanel80->showPanel();
  LetPendingEventsRun();
  RelayPrint();
}

void PlannerScreen::SetMonthGridLines() {
  // Stored even while the options are being set up; only the new layout is held back.
  MonthGridLinesOff = Check83->isChecked() ? 0 : 1;
  if (settingOptions_) return;
  LetPendingEventsRun();
  RelayPrint();
}

void PlannerScreen::ChoosePrintColumns(int index) {
  if (settingOptions_) return;
  PrintMode = index == 0 ? PlannerPrintMode::DayOneColumn : PlannerPrintMode::DayTwoColumns;
  RelayPrint();
}

// Every change of an option ends here. The page is laid out afresh from the current font, boxes
// and grid, so callers only have to set PrintMode and the options beforehand.
void PlannerScreen::RelayPrint() {
  PrintLayout& l = SSPanel80->layout();
  const FontChoice f = programState().PrinterFontSettings.toChoice();
  if (PrintMode == PlannerPrintMode::Month)
    PrintPlannerMonth(l, f, {MonthView1->date(), today(), monthGridRows(), MonthGridLinesOff == 0});
  else if (PrintMode == PlannerPrintMode::DayOneColumn) PrintPlannerDayOneColumn(l, f, MonthView1->date(), entryRows());
  else PrintPlannerDayTwoColumns(l, f, MonthView1->date(), entryRows());
}

void PlannerScreen::LeavePrintOptions() {
  // The panel has hidden itself and stored the font pair of the print it was opened for.
  mO->menuAction()->setEnabled(true);
  mE1->menuAction()->setEnabled(true);
  Command2->setFocus();
  LetPendingEventsRun();
}

void PlannerScreen::ShowOptionsPopupFromButton(Qt::MouseButton button) {
  if (button == Qt::RightButton) PrepareOptionsPopup();
}

void PlannerScreen::PrepareOptionsPopup(std::optional<QPoint> at) {
  // No menu while the calendar options or print options are open, since its commands would act on
  // the page behind them.
  if (SSPanel6->isVisible() || SSPanel80->isShown()) return;
  // Set before the menu opens: the handler that runs as it shows hides the copy item unless this
  // mark is on.
  popupOpen_ = true;
  mOCopy->setVisible(mECopy->isEnabled());
  // Without a given point the menu opens at the mouse pointer.
  mO->popup(at.value_or(QCursor::pos()));
}

void PlannerScreen::OpenHelp() { OpenHelpTopic(currentHelpTopic()); }

// ---- Clipboard

void PlannerScreen::CopyPlannerEntries() {
  const bool month = SSPanel3->isVisible();
  bool found = false;
  if (month) {
    VSGd1->setCurrentCell(1, 0);
    // The first row below the heading is blank when the month has no entries, so its day text
    // alone decides.
    found = !VSGd1->cellText(1, 0).trimmed().isEmpty();
  } else {
    found = anyEntry();
  }
  if (!found) {
    message(QStringLiteral("There are currently No Entries to Copy!"), InformationOk, QStringLiteral("Copy"));
    return;
  }
  if (month) CopyPlannerMonthText();
  else CopyPlannerDayText();
}

void PlannerScreen::copyDone(const QString& text) {
  // The confirmation only when the clipboard holds the text.
  if (putTextOnClipboard(text))
    message(QStringLiteral("Data has been copied to the Windows Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("Data could not be copied to the Clipboard."), ExclamationOk, QStringLiteral("Copy Option"));
}

void PlannerScreen::CopyPlannerDayText() { copyDone(PlannerDayClipboardText(MonthView1->date(), entryRows())); }

void PlannerScreen::CopyPlannerMonthText() {
  const QFontMetricsF fm(font());
  // A reported resolution of 0 is replaced by 96, which keeps the division below defined.
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  // The text is laid out by measured widths in twips, 1440 to the inch: 10 pixels at 96 per inch
  // are 150.
  copyDone(PlannerMonthClipboardText(SSPanel3->caption(), monthGridRows(),
                                     [&](const QString& s) { return fm.horizontalAdvance(s) * 1440.0 / dpi; }));
}

}  // namespace qm

namespace qm {

// ---- Copy and paste of a day's rows

void PlannerScreen::CopyDayEntries() {
  // Copies every row, empty ones included, into the planner's own store and not the clipboard. An
  // empty day overwrites an earlier copy too, which is why pasting is switched off in that case.
  if (runGoing_) return;
  bool found = false;
  for (int i = 0; i < kRows; ++i) {
    if (!Text1[size_t(i)]->text().isEmpty() || !Text2[size_t(i)]->text().isEmpty()) found = true;
    CopiedDayTimes[size_t(i)] = Text1[size_t(i)]->text();
    CopiedDayTexts[size_t(i)] = Text2[size_t(i)]->text();
  }
  if (found) {
    mEPaste->setEnabled(true);
    return;
  }
  message(QStringLiteral("No Entries to Copy have been found!"), InformationOk,
          QStringLiteral("Copy all entries for pasteing to another day"));
  mEPaste->setEnabled(false);
}

// Fills the free rows of the shown day with the copied rows in order and leaves occupied rows
// alone. Copied rows that find no free row are not pasted.
void PlannerScreen::PasteDayEntries() {
  if (runGoing_ || !mEPaste->isEnabled()) return;
  // The next copied row. It advances only with a free row, so it never passes i and stays in
  // range. With the first two rows occupied, the first copied row goes to the third and the second
  // to the fourth.
  size_t k = 0;
  for (int i = 0; i < kRows; ++i) {
    PlannerEntryBox* time = Text1[size_t(i)];
    PlannerEntryBox* text = Text2[size_t(i)];
    if (!time->text().trimmed().isEmpty() || !text->text().trimmed().isEmpty()) continue;
    if (!CopiedDayTimes[k].trimmed().isEmpty()) {
      time->setText(CopiedDayTimes[k]);
      // Set only when something was really pasted; setting text from code does not report an edit.
      DayChanged = 1;
    }
    if (!CopiedDayTexts[k].trimmed().isEmpty()) {
      text->setText(CopiedDayTexts[k]);
      DayChanged = 1;
    }
    // Advances for a blank copied row too, so gaps in the copied day use up a free row and remain
    // gaps.
    ++k;
  }
}

// ---- Long runs: only painting, timers and the run's own stop reach the screen

void PlannerScreen::beginRun() {
  runGoing_ = true;
  // The filter sits on the application, so it sees events for every widget before they are
  // delivered. endRun has to remove it, so each way out after beginRun has to call endRun.
  qApp->installEventFilter(this);
  // The menu commands (and their shortcuts) do nothing while the run goes on.
  for (QAction* a : findChildren<QAction*>())
    if (!a->signalsBlocked()) {
      // Actions whose signals were blocked before are not listed, so endRun does not release them
      // by mistake.
      a->blockSignals(true);
      heldActions_.append(a);
    }
}

void PlannerScreen::endRun() {
  // The guarded pointers skip an action that was deleted while the run went on.
  for (const QPointer<QAction>& a : heldActions_)
    if (a) a->blockSignals(false);
  heldActions_.clear();
  qApp->removeEventFilter(this);
  runGoing_ = false;
}

// While a run goes on, swallows mouse and key input meant for this window or a menu. Other events
// pass, so painting and timers keep working while the run lets pending events through.
bool PlannerScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    for (int i = 0; i < kRows; ++i)
      if (watched == Option2[size_t(i)]) ShowRowButtonPointer(i);
  }
  if (!runGoing_) return Screen::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu: {
      auto* w = qobject_cast<QWidget*>(watched);
      // The exception that lets the user stop a run: the box and anything inside it still get
      // their input.
      if (w && (w == Check1 || Check1->isAncestorOf(w))) break;  // the run's stop box
      // Widgets in other windows are not caught, so a message box can still be answered.
      if (w && (w == this || isAncestorOf(w) || qobject_cast<QMenu*>(w))) return true;
      break;
    }
    default: break;
  }
  return Screen::eventFilter(watched, event);
}

// ---- To-do import

void PlannerScreen::ImportToDoCommand() {
  if (runGoing_) return;
  Combo1->hide();
  // Unsaved entries are offered for saving first: the import ends by loading the day again.
  if (DayChanged == 1) {
    if (!AskSaveBeforeNextAction()) return;  // a failed save keeps the rows and the mark
    // The question has emptied the rows, so the day is shown again before the import is confirmed
    // or declined.
    LoadPlannerDay();
  }
  if (message(QStringLiteral("Do you want to Import To Do List Items?"), QuestionYesNo,
              QStringLiteral("To Do List Import Function")) != AnswerYes)
    return;
  ImportToDoIntoPlanner();
}

void PlannerScreen::ImportToDoIntoPlanner() {
  const QDate remembered = MonthView1->date();
  const QString folder = ProgramFolder::path();
  // Read before the run begins, so that this return leaves nothing to undo.
  if (!ToDoListFile::read(folder)) return;
  // The progress steps let pending events run, so from here on clicks and date changes have to be
  // kept out.
  beginRun();
  bool shown = false;
  const ToDoImportResult r =
      ImportToDoIntoYearFiles(folder, remembered, Option7[1]->isChecked(), [&](int i, int count) {
        // The panel appears with the first reported item, when the total is known. An import that
        // reports none never shows it.
        if (!shown) {
          ProgressBar2->setMaximum(count);
          ProgressBar2->setValue(0);
          SSPanel9->show();
          SSPanel9->raise();
          shown = true;
          LetPendingEventsRun();
        }
        ProgressBar2->setValue(i);
        LetPendingEventsRun();
      });
  // Nothing was imported, so the day is not loaded again. The run ends before the message so that
  // the screen is released first.
  if (r.items == 0) {
    SSPanel9->hide();
    endRun();
    message(QStringLiteral("No To Do List Items to Import have been found!"), InformationOk,
            QStringLiteral("Import To Do List Items"));
    return;
  }
  if (r.failedDate.isValid()) {
    message(
        QStringLiteral("The To Do List Items could not be imported into %1: the year file \"%2\" could not be written.")
            .arg(fmt::formatDate(r.failedDate, u"mm/dd/yyyy"), r.failedFile),
        ExclamationOk, QStringLiteral("Import To Do List Items"));
  } else {
    LetPendingEventsRun();
    // The full bar stays visible during the wait; after a failure the message takes its place.
    WaitTwoSecondTicks();
    LetPendingEventsRun();
  }
  SSPanel9->hide();
  // Has to come before the date is set, because ChooseDate turns down a date while a run goes on.
  endRun();
  MonthView1->setDate(remembered);
  // Loaded directly, because the calendar usually still stands on this date and ChooseDate ignores
  // an unchanged one. Entries imported into the shown day would otherwise not appear.
  LoadPlannerDay();
  DayChanged = 0;
}

}  // namespace qm
