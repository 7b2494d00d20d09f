/*
 * Runs the to-do list: a grid with an entry strip above it, a button row below and a calendar that
 * floats over the grid. Small box classes pass raw key, mouse and focus events to the panel, and
 * GridClicked decides whether a click chooses a row, opens the calendar or places the item box's
 * text. The grid's edit mode doubles as state: GridEditKeyboard means that a row is chosen,
 * GridEditNone that the choice is over. The change mark belongs to the host, and the program's own
 * writes to the grid raise it too, so it is lowered after loading.
 */
#include "todolist/todopanel.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableView>
#include <stdexcept>

#include "frame/contexthelp.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "platform/spell/changeall.h"
#include "platform/spell/spellchecker.h"
#include "platform/twips.h"

namespace qm {

namespace {

const QString kFileSaveTitle = QStringLiteral("File Save Command");
// The design width of the item box and of the name box below it, in twips.
constexpr int kItemBoxWidth = 7200;

// Strips the space character alone, so a tab counts as content here, unlike with QString::trimmed.
// Text of three spaces gives an empty string.
QString trimLeadingBlanks(const QString& s) {
  qsizetype from = 0;
  while (from < s.size() && s[from] == u' ') ++from;
  return s.mid(from);
}

QString trimTrailingBlanks(const QString& s) {
  qsizetype to = s.size();
  while (to > 0 && s[to - 1] == u' ') --to;
  return s.left(to);
}

QString trimBlanks(const QString& s) { return trimLeadingBlanks(trimTrailingBlanks(s)); }

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

// ---------------------------------------------------------------------------------------
// The item box Text1(0): its key, mouse and focus events go to the panel's handlers.

class ToDoItemBox : public QLineEdit {
 public:
  ToDoItemBox(ToDoPanel& panel, QWidget* parent) : QLineEdit(parent), panel_(panel) {}

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // The panel sees the key before the box applies it, so ItemBoxKeyDown reads the text as it was
    // before this key.
    if (panel_.ItemBoxKeyDown(e->key())) return;
    if (isEnterKey(e->key())) return;  // swallowed: no character, no beep
    // Has to come before the base class inserts the character: it raises EntryQuoteTyped, which
    // ItemBoxTextChanged tests while the insertion is under way.
    panel_.ItemBoxKeyPress(e->text());
    QLineEdit::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    QLineEdit::keyReleaseEvent(e);
    // A held key sends repeated releases; skipping them makes the name lookup run once, when the
    // key is really let go.
    if (!e->isAutoRepeat()) panel_.ItemBoxKeyUp();
  }
  void mousePressEvent(QMouseEvent* e) override {
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) panel_.ItemBoxClicked();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    QLineEdit::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) panel_.ItemBoxDoubleClicked();
  }
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    panel_.ItemBoxFocused();
  }

 private:
  ToDoPanel& panel_;
};

// The name box Combo2: the opening of its list, its focus and its Enter key.
class ToDoNameBox : public QComboBox {
 public:
  ToDoNameBox(ToDoPanel& panel, QWidget* parent) : QComboBox(parent), panel_(panel) {
    // Has to come first: a combo box has no line edit, and so nothing to filter or limit, until it
    // is editable.
    setEditable(true);
    // The items come from refillNameBox, which shows the names in sorted order, so Qt must not
    // insert typed text by itself.
    setInsertPolicy(QComboBox::NoInsert);
    // Qt gives an editable combo box a completer of its own; without it, a name being typed stays
    // exactly as typed until Enter.
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    lineEdit()->installEventFilter(this);
  }
  void showPopup() override {
    panel_.NameBoxListOpening();
    QComboBox::showPopup();
  }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    QComboBox::focusInEvent(e);
    panel_.NameBoxFocused();
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == lineEdit() && e->type() == QEvent::KeyPress && isEnterKey(static_cast<QKeyEvent*>(e)->key())) {
      panel_.NameBoxEnter();
      return true;
    }
    return QComboBox::eventFilter(watched, e);
  }

 private:
  ToDoPanel& panel_;
};

// ---------------------------------------------------------------------------------------

ToDoPanel::ToDoPanel(ToDoHost& host, QWidget* parent) : ui::Panel3D(parent), host_(host) {
  setObjectName(QStringLiteral("Panel3D1"));
  setBevelOuter(ui::Bevel::None);
  build();
  setUpGrid();
  // Connected after the set-up, so that the grid's own changes while it is being sized do not
  // reach GridCellChanged and raise the change mark.
  connectGrid();
}

ToDoPanel::~ToDoPanel() {
  // The children outlive this part of the panel: a focus that moves while they go (from the
  // calendar to the grid) must not reach the panel's handlers.
  grid_->view()->removeEventFilter(this);
  for (QObject* sender : std::initializer_list<QObject*>{grid_, calendar_, text1_, combo2_})
    disconnect(sender, nullptr, this, nullptr);
}

QLineEdit* ToDoPanel::Text1(int i) const {
  if (i != 0) throw std::out_of_range("Text1");
  return text1_;
}

QComboBox* ToDoPanel::Combo2() const { return combo2_; }

QString ToDoPanel::folder() const { return ProgramFolder::path(); }

// Records the design rectangle, in the coordinates of the widget's parent; nothing moves until
// layOut() runs. A widget that is not registered here, such as the calendar, has to be positioned
// by hand.
void ToDoPanel::place(QWidget* w, const QString& name, const QRect& twips) {
  if (!name.isEmpty()) w->setObjectName(name);
  placed_.append({w, twips});
}

void ToDoPanel::build() {
  // Design places in twips inside their parents; layOut() scales them to the panel.
  static const char* const kCaptions[7] = {
      "E&xit", "&Delete Item fm File", "&Add to To Do Grid", "Delete Item from &Grid", "&Print Options",
      "&Save", "C&lear Grid"};
  // The index is not the order on the screen. From top to bottom come 2, the title (0 to 450), 0,
  // the entry strip (450 to 1410), 1, the grid (1410 to 9030), and 3, the button row (9030 to
  // 9990).
  const QRect panelRects[4] = {{0, 450, 15015, 960}, {0, 1410, 15015, 7620}, {0, 0, 15015, 450}, {0, 9030, 15015, 960}};
  for (int i = 0; i < 4; ++i) {
    panels_[size_t(i)] = new ui::Panel3D(this);
    place(panels_[size_t(i)], QStringLiteral("Panel3D2_%1").arg(i), panelRects[i]);
  }
  panels_[2]->setCaption(QStringLiteral("To Do List"));
  // Only the weight is its own: family and size follow the panel's font as the window scales.
  QFont bold;
  bold.setBold(true);
  panels_[2]->setFont(bold);

  ui::Panel3D* strip = panels_[0];
  label11_ = new ui::Label(strip);
  label11_->setCaption(QStringLiteral("To Do Item:"));
  label11_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The item box and the name box each hold an item of 45 characters, so they stand one
  // above the other, both as wide as the room left of the name buttons.
  place(label11_, QStringLiteral("Label11"), {150, 105, 1950, 285});
  text1_ = new ToDoItemBox(*this, strip);
  ui::limitEdits(text1_, ItemLength);
  ui::keepTo1252(text1_);
  place(text1_, QStringLiteral("Text1_0"), {2200, 75, kItemBoxWidth, 345});
  text1_->setAccessibleName(QStringLiteral("To Do Item"));
  combo2_ = new ToDoNameBox(*this, strip);
  ui::keepTo1252(combo2_->lineEdit());
  combo2_->setAccessibleName(QStringLiteral("Name"));
  place(combo2_, QStringLiteral("Combo2"), {2200, 510, kItemBoxWidth, 345});
  for (int i = 0; i < 7; ++i) {
    // Buttons 1 and 2 work on the item box and sit beside it in the entry strip. The parent chosen
    // here decides what their design rectangles are measured from.
    QWidget* parent = (i == 1 || i == 2) ? static_cast<QWidget*>(strip) : panels_[3];
    commands_[size_t(i)] = new ui::CommandButton(parent);
    commands_[size_t(i)]->setCaption(QString::fromLatin1(kCaptions[i]));
    commands_[size_t(i)]->setHandPointer(true);
  }
  place(commands_[1], QStringLiteral("SSCommand19_1"), {9700, 330, 2500, 450});
  place(commands_[2], QStringLiteral("SSCommand19_2"), {12350, 330, 2500, 450});
  label10_ = new ui::Label(strip);
  label10_->setAlignment(Qt::AlignCenter);
  place(label10_, QStringLiteral("Label10"), {12350, 60, 2500, 255});

  // The button row: "E&xit", "Delete Item from &Grid", "&Print Options", "&Save",
  // "C&lear Grid" and "Spell Chec&k".
  spell_ = new ui::CommandButton(panels_[3]);
  spell_->setCaption(QStringLiteral("Spell Chec&k"));
  spell_->setHandPointer(true);
  ui::CommandButton* row[6] = {commands_[0], commands_[3], commands_[4], commands_[5], commands_[6], spell_};
  const char* const rowNames[6] = {"SSCommand19_0", "SSCommand19_3", "SSCommand19_4",
                                   "SSCommand19_5", "SSCommand19_6", "SSCommand20"};
  // Six buttons 2250 wide at a step of 2450: the first starts at 270, the last at 12520 and ends
  // at 14770, inside the row's 15015.
  for (int i = 0; i < 6; ++i) place(row[i], QString::fromLatin1(rowNames[i]), {270 + i * 2450, 240, 2250, 480});

  grid_ = new GridControl(panels_[1]);
  place(grid_, QStringLiteral("VSGd2"), {0, 0, 15015, 7620});

  // A child of the whole panel, so that it can lie over the grid and the strips. It has no design
  // rectangle: centreCalendarOnGrid sets its height on the panel and ShowToDoDatePicker its
  // horizontal place.
  calendar_ = new MonthCalendar(this);
  calendar_->setObjectName(QStringLiteral("MonthView1"));
  calendar_->hide();

  for (int i : {1, 3, 5, 6}) commands_[size_t(i)]->setEnabled(false);
  commands_[2]->setEnabled(false);

  // Handlers.
  for (int i = 0; i < 7; ++i) {
    ui::CommandButton* b = commands_[size_t(i)];
    connect(b, &ui::CommandButton::clicked, this, [this, i] { RunToDoCommand(i); });
    connect(b, &ui::CommandButton::mouseReleased, this,
            [this](Qt::MouseButton button) { host_.OptionsPopupMenu(button, QCursor::pos()); });
    // eventFilter reads grid_ for whatever it is handed, so the grid must exist before the first
    // filter is installed.
    b->installEventFilter(this);
  }
  connect(spell_, &ui::CommandButton::clicked, this, &ToDoPanel::SpellCheckToDoList);
  connect(spell_, &ui::CommandButton::mouseReleased, this,
          [this](Qt::MouseButton button) { host_.OptionsPopupMenu(button, QCursor::pos()); });
  for (ui::Surface* s :
       std::initializer_list<ui::Surface*>{this, panels_[0], panels_[1], panels_[2], panels_[3], label10_, label11_})
    connect(s, &ui::Surface::mouseReleased, this,
            [this](Qt::MouseButton button) { host_.OptionsPopupMenu(button, QCursor::pos()); });
  // textChanged also comes when the program sets the text, unlike textEdited, so emptying the box
  // from code disables the Add button as well.
  connect(text1_, &QLineEdit::textChanged, this, &ToDoPanel::ItemBoxTextChanged);
  // activated comes from a choice by the user alone; a signal for the changed index would also
  // fire while refillNameBox rebuilds the list.
  connect(combo2_, &QComboBox::activated, this, [this](int) { ChooseItemName(); });
  connect(calendar_, &MonthCalendar::dateClicked, this, &ToDoPanel::CalendarDayClicked);
  connect(calendar_, &MonthCalendar::dateActivated, this, &ToDoPanel::CalendarDayChosenByKey);
  connect(calendar_, &MonthCalendar::escapePressed, this, &ToDoPanel::CloseToDoDatePickerOnEscape);
  connect(calendar_, &MonthCalendar::rightButtonReleased, this,
          [this](const QPoint& at) { host_.OptionsPopupMenu(Qt::RightButton, at); });
  layOut();
}

void ToDoPanel::setUpGrid() {
  grid_->setCols(6);
  grid_->setRows(GridRows);
  // Row 0 holds the headings and column 0 stays blank, so items and dates start at cell (1, 1).
  grid_->setFixedRows(1);
  grid_->setFixedCols(1);
  grid_->setScrollBars(GridScrollBars::Vertical);
  grid_->setScrollTips(true);
  grid_->setHeadingClickSorts(true);
  grid_->setHighlight(GridHighlight::Never);
  grid_->setExtendLastColumn(true);
  grid_->setEditable(GridEditKeyboardMouse);
  // The mask is ItemLength characters long, the same limit that the item box gets, so an item
  // typed in the grid cannot outgrow one typed above it.
  grid_->setColumnEditMask(ItemColumn, QString(ItemLength, u'&'));
  for (int c : {ToDoDateColumn, ActualDateColumn, ReviewDateColumn})
    grid_->setColumnSortKey(c, [](const QString& t) {
      // today() is asked for each key rather than once at set-up, so a program left open past
      // midnight sorts by the new day.
      const ToDoDateSortKey k = ToDoDateSortKeyOf(t, today());
      return GridSortKey{k.group, double(k.day), k.text};
    });
}

void ToDoPanel::connectGrid() {
  // The date keys of a date cell reach the panel before the grid moves or edits.
  grid_->view()->installEventFilter(this);
  connect(grid_, &GridControl::clicked, this, &ToDoPanel::GridClicked);
  connect(grid_, &GridControl::editEnded, this, &ToDoPanel::GridEditEnded);
  connect(grid_, &GridControl::sorted, this, &ToDoPanel::GridSorted);
  connect(grid_, &GridControl::focusGained, this, &ToDoPanel::GridFocusGained);
  connect(grid_, &GridControl::cellChanged, this, &ToDoPanel::GridCellChanged);
  connect(grid_, &GridControl::editStarted, this, &ToDoPanel::GridEditing);
  connect(grid_, &GridControl::editKeyPressed, this, &ToDoPanel::GridEditing);
  // A picked date goes to the remembered cell, which scrolling may carry out of sight, so the
  // calendar closes.
  connect(grid_, &GridControl::scrolled, this, [this] {
    if (calendar_->isVisible()) HideToDoDatePicker();
  });
  connect(grid_, &GridControl::rightButtonReleased, this,
          [this](QPoint at) { host_.OptionsPopupMenu(Qt::RightButton, at); });
  connect(grid_, &GridControl::scrollTipWanted, this, [this](int row) { grid_->setScrollTipText(GridRowStatus(row)); });
}

void ToDoPanel::resizeEvent(QResizeEvent* e) {
  ui::Panel3D::resizeEvent(e);
  layOut();
  // The columns keep their shares of the grid as the panel is scaled with the window.
  if (columnsSized_) sizeColumns();
}

// Sets the vertical place alone; x stays as it is. The grid lies inside a sub-panel, hence the
// mapping to this panel's coordinates. With the grid's top at 100, its height 400 and a calendar
// 160 high, y becomes 100 + 200 - 80 = 220.
void ToDoPanel::centreCalendarOnGrid() {
  calendar_->adjustSize();
  const int gridTop = grid_->mapTo(this, QPoint(0, 0)).y();
  calendar_->move(calendar_->x(), gridTop + grid_->height() / 2 - calendar_->height() / 2);
}

void ToDoPanel::sizeColumns() {
  const int w = grid_->widthTwips();
  // The shares add up to 1. A grid 10000 twips wide gets columns of 150, 3400, 2000, 2000, 50 and
  // 2400. Column 4 has no heading and is nearly closed, yet it is loaded and saved like its
  // neighbours.
  const double shares[6] = {0.015, 0.34, 0.2, 0.2, 0.005, 0.24};
  for (int c = 0; c < 6; ++c) grid_->setColumnWidth(c, fmt::toLong(w * shares[c]));
  // From now on resizeEvent repeats the sizing; before the first activation it leaves the columns
  // alone.
  columnsSized_ = true;
}

void ToDoPanel::layOut() {
  // Every control keeps its design proportions of the panel.
  const double sx = width() > 0 ? width() / double(twipsToPixelsX(DesignSize.width())) : 1;
  // A panel without height, like one without width above, counts as unscaled, which keeps the
  // controls from collapsing to nothing.
  const double sy = height() > 0 ? height() / double(twipsToPixelsY(DesignSize.height())) : 1;
  for (const Placed& p : placed_) {
    const QRect px = twipsToPixels(p.twips);
    // The sub-panels are scaled by the same two factors as their contents, so a nested control
    // keeps its place inside its parent although its rectangle is relative to it.
    p.widget->setGeometry(qRound(px.x() * sx), qRound(px.y() * sy), qRound(px.width() * sx), qRound(px.height() * sy));
  }
}

void ToDoPanel::setColours(const QColor& panelColour, const QColor& textBoxColour) {
  for (ui::Panel3D* p : panels_) p->setBackColour(panelColour);
  // Stored before setItemBoxNormal, which falls back on it.
  textBoxColour_ = textBoxColour;
  setItemBoxNormal();
}

// ---- item box colours ----

void ToDoPanel::setItemBoxNormal() {
  // The host's colour is asked for afresh each time. The colour from setColours serves when the
  // host has no valid one, and white when neither has.
  QColor c = host_.normalTextBoxColour();
  if (!c.isValid()) c = textBoxColour_.isValid() ? textBoxColour_ : QColor(Qt::white);
  QPalette p = text1_->palette();
  p.setColor(QPalette::Base, c);
  text1_->setPalette(p);
}

void ToDoPanel::setItemBoxYellow() {
  QPalette p = text1_->palette();
  p.setColor(QPalette::Base, ChosenNameColour);
  text1_->setPalette(p);
}

// There is no separate flag: the palette is the state. RefreshToDoButtons reads it to turn the box
// back to normal when a command button gets the focus.
bool ToDoPanel::itemBoxYellow() const { return text1_->palette().color(QPalette::Base) == ChosenNameColour; }

// Does more than park the focus: when "E&xit" receives it, eventFilter calls RefreshToDoButtons,
// which resets the item box colour and turns a SelectedToDoRow of 999 into 0. Nothing happens
// while the button is disabled or hidden.
void ToDoPanel::focusExit() {
  if (commands_[0]->isEnabled() && commands_[0]->isVisible()) commands_[0]->setFocus();
}

int ToDoPanel::cellEditing() const { return grid_->editable(); }

void ToDoPanel::markChanged() {
  flag() = 1;
  commands_[5]->setEnabled(true);
  host_.setMenuItemEnabled(ToDoMenuItem::Save, true);
}

// ---- opening and activation ----

void ToDoPanel::OpenToDoSection() {
  {
    const GridFill fill(grid_);
    for (int r = 1; r < grid_->rows(); ++r)
      for (int c = 0; c < grid_->cols(); ++c) grid_->setCellText(r, c, QString());
  }
  LoadToDoNames();
  LoadToDoGrid();
  calendar_->hide();
  commands_[5]->setEnabled(false);
  host_.setMenuItemEnabled(ToDoMenuItem::Save, false);
  // Reads the review dates from the grid, so it has to follow LoadToDoGrid.
  HighlightDueToDoItems();
  LetPendingEventsRun();
  // Lowered last, after the pending events: the writes above raise the mark through
  // GridCellChanged, and a list just opened must not ask to be saved.
  flag() = 0;
}

void ToDoPanel::ActivateToDoPanel(std::optional<int> editorPanelWidth) {
  layOut();  // a hidden panel gets its resize event only when it shows
  sizeColumns();
  centreCalendarOnGrid();
  if (grid_->text().isEmpty()) {
    commands_[5]->setEnabled(false);
    host_.setMenuItemEnabled(ToDoMenuItem::Save, false);
  }
  focusExit();
  label10_->setCaption((QStringLiteral("Date: ") + fmt::formatDate(today(), u"mmmm d, yyyy")).trimmed());
  // layOut() gave the label its design width. Shrunk to its text, it is then centred over the Add
  // button: a button at x 800, 160 wide, and a label 120 wide give 800 + 80 - 60 = 820.
  label10_->adjustSize();
  ui::CommandButton* add = commands_[2];
  label10_->move(add->x() + add->width() / 2 - label10_->width() / 2, label10_->y());
  // In full-screen display both boxes take their share of the editor panel's width instead.
  if (editorPanelWidth) {
    // The box takes the share of the editor panel that its design width has of the design panel.
    // This must follow layOut(), which would set the design proportions again.
    text1_->resize(qRound(*editorPanelWidth * double(kItemBoxWidth) / DesignSize.width()), text1_->height());
    combo2_->resize(text1_->width(), combo2_->height());
  }
}

// ---- loading ----

void ToDoPanel::LoadToDoNames() {
  combo2_->clear();
  combo2_->setEditText(QString());
  names_.clear();
  text1_->clear();
  const auto stored = ToDoItemNameFile::read(folder(), ToDoNameList::MaxNames);
  // Without a stored list the boxes and names_ stay empty, as cleared above, and no message
  // appears.
  if (!stored) return;
  names_.load(*stored);
  refillNameBox();
  combo2_->setEditText(QString());
}

void ToDoPanel::LoadToDoGrid() {
  grid_->setRows(GridRows);
  grid_->setCurrentCell(0, grid_->col());
  static const QString kHeadings[6] = {
      QString(), QStringLiteral("To Do Item"),      QStringLiteral("To Do Date"), QStringLiteral("Actual Date"),
      QString(), QStringLiteral("Next Review Date")};
  for (int c = 1; c <= 5; ++c) {
    grid_->setCellText(0, c, kHeadings[c]);
    grid_->setFixedAlignment(c, GridAlignment::CenterCenter);
    if (c >= 2) grid_->setColumnAlignment(c, GridAlignment::CenterCenter);
  }
  const auto rows = ToDoListFile::read(folder());
  // Without a stored list the grid keeps its headings, and "&Clear Grid" is not switched on.
  if (!rows) return;
  // The reader stops after row 500, however long the file is.
  {
    const GridFill fill(grid_);
    // The file's rows and items count from 0, the grid's from 1 because of the fixed row and
    // column: rows[0].items[0] goes to cell (1, 1).
    for (qsizetype r = 0; r < rows->size(); ++r)
      for (int c = 1; c <= 5; ++c) grid_->setCellText(int(r) + 1, c, (*rows)[r].items[size_t(c - 1)]);
  }
  LetPendingEventsRun();
  host_.setMenuItemEnabled(ToDoMenuItem::ClearGrid, true);
}

void ToDoPanel::HighlightDueToDoItems() {
  LetPendingEventsRun();
  const QDate day = today();
  // DeleteToDoRow keeps this colour when it paints a row. Before that, or after it has redrawn a
  // background picture, there is none and the invalid colour stands in.
  const QColor normal = KeptGridBackColour.value_or(QColor());
  const GridFill fill(grid_);
  for (int r = 1; r <= ToDoListFile::Rows && r < grid_->rows(); ++r) {
    // The review date alone decides. Soon and Due paint the same two cells, so moving from one to
    // the other leaves nothing of the old colour, while Normal repaints the row from the item to
    // the review date.
    switch (ToDoDueOn(grid_->cellText(r, ReviewDateColumn), day)) {
      case ToDoDue::Unchanged: break;
      case ToDoDue::Soon:
        grid_->setCellBackColour(r, ItemColumn, ItemColumn, DueSoonColour);
        grid_->setCellBackColour(r, ReviewDateColumn, ReviewDateColumn, DueSoonColour);
        break;
      case ToDoDue::Due:
        grid_->setCellBackColour(r, ItemColumn, ItemColumn, DueColour);
        grid_->setCellBackColour(r, ReviewDateColumn, ReviewDateColumn, DueColour);
        break;
      case ToDoDue::Normal:
        // The kept colour, or the grid's own background (an invalid colour).
        grid_->setCellBackColour(r, ItemColumn, ReviewDateColumn, normal);
        break;
    }
  }
}

QList<ToDoRow> ToDoPanel::rowsOfGrid() const {
  QList<ToDoRow> rows;
  rows.reserve(ToDoListFile::Rows);
  for (int r = 1; r <= ToDoListFile::Rows; ++r) {
    ToDoRow row;
    for (int c = 1; c <= 5; ++c) row.items[size_t(c - 1)] = grid_->cellText(r, c);
    rows.append(row);
  }
  return rows;
}

// ---- saving ----

bool ToDoPanel::writeList(bool withMessage) {
  showBusyPointer();
  const WriteResult r = ToDoListFile::write(folder(), rowsOfGrid());
  // The pointer goes back to normal before either message can show.
  showDefaultPointer();
  if (!r) {
    // The old file is whole; the mark and "&Save" stay so that the user can try again.
    commands_[5]->setEnabled(true);
    host_.setMenuItemEnabled(ToDoMenuItem::Save, true);
    message(SaveFailedText, CriticalOk, kFileSaveTitle);
    return false;
  }
  flag() = 0;
  if (withMessage) message(SavedText, InformationOk, kFileSaveTitle);
  return true;
}

// True means that nothing is left to save, whether the list was unchanged or has just been
// written. On false, LeaveToDoSection keeps the section open.
bool ToDoPanel::SaveToDoList() {
  if (flag() == 0) return true;
  return writeList(true);
}

bool ToDoPanel::SaveToDoListQuietly() {
  if (flag() == 0) return true;
  if (!writeList(false)) return false;
  commands_[5]->setEnabled(false);
  host_.setMenuItemEnabled(ToDoMenuItem::Save, false);
  return true;
}

// ---- the date picker ----

void ToDoPanel::HideToDoDatePicker() { calendar_->hide(); }

void ToDoPanel::ShowToDoDatePicker(int column) {
  // The calendar's left edge as a share of the panel's width. By sizeColumns the To Do Date column
  // covers 0.355 to 0.555 of the grid, and its calendar starts to the right of it at 0.59. The
  // other two date columns start at 0.555 and 0.76, and their calendars begin well to the left, at
  // 0.26 and 0.46. In a panel 1000 pixels wide, 0.59 gives x = 590.
  double factor = 0;
  switch (column) {
    case ToDoDateColumn: factor = 0.59; break;
    case ActualDateColumn: factor = 0.26; break;
    case ReviewDateColumn: factor = 0.46; break;
    default: return;
  }
  // Centred on the grid again, as it is now: the window may have been scaled since.
  centreCalendarOnGrid();
  calendar_->move(qRound(width() * factor), calendar_->y());
  calendar_->raise();
  calendar_->show();
}

bool ToDoPanel::isDatePickerKey(const QKeyEvent* e) {
  // Enter on the numeric keypad carries KeypadModifier and would fail the test for no modifier, so
  // that bit is removed first. Shift+Space, for example, is still refused.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  switch (e->key()) {
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: return mods == Qt::NoModifier;
    case Qt::Key_Down: return mods == Qt::AltModifier;
    default: return false;
  }
}

void ToDoPanel::OpenToDoDatePickerByKey() {
  // The same rules as a click on the current cell; the calendar then takes the keyboard.
  GridClicked();
  // GridClicked may end without a calendar, as when the row has no item; the focus is then left
  // alone. For an empty date cell it may have moved the focus to "&Print Options", and this takes
  // it to the calendar.
  if (calendar_->isVisible()) calendar_->takeKeyboardFocus();
}

void ToDoPanel::putPickedDate(const QDate& date) {
  // Returns to the cell that GridClicked remembered, since the grid's current cell may have moved
  // while the calendar was open.
  grid_->setCurrentCell(CurrentToDoRow, CurrentToDoColumn);
  grid_->setCellText(CurrentToDoRow, CurrentToDoColumn, ToDoDateText(date));
  LetPendingEventsRun();
  // The due colours depend on the review date, so the other two date columns need no repainting.
  // The new text must already be in the cell.
  if (CurrentToDoColumn == ReviewDateColumn) HighlightDueToDoItems();
  markChanged();
  HideToDoDatePicker();
}

void ToDoPanel::CalendarDayClicked(const QDate& date) {
  putPickedDate(date);
  if (commands_[4]->isEnabled()) commands_[4]->setFocus();
}

void ToDoPanel::CalendarDayChosenByKey(const QDate& date) {
  // The grid takes the focus before the calendar hides, so the keyboard stays on the cell.
  grid_->setFocus(Qt::OtherFocusReason);
  putPickedDate(date);
}

bool ToDoPanel::CloseToDoDatePickerOnEscape() {
  // False says that there was no calendar to close, so a caller can let Escape do something else.
  if (!calendar_->isVisible()) return false;
  // The focus leaves the calendar before it hides; otherwise Qt would choose the next widget
  // itself. If the focus is elsewhere, it stays there.
  if (calendar_->hasKeyboardFocus()) grid_->setFocus(Qt::OtherFocusReason);
  HideToDoDatePicker();
  return true;
}

// ---- the grid ----

QString ToDoPanel::GridRowStatus(int row) const {
  return QStringLiteral(" Row ") + QString::number(row) + QStringLiteral(": ") + grid_->cellText(row, ItemColumn) +
         QLatin1Char(' ');
}

// The item box decides what a click means. When it is blank, the click chooses the row and opens
// the calendar on a date column; when it holds text, a click in the item column puts that text in
// the cell. OpenToDoDatePickerByKey and RequireItemBeforeDates call this too, after the current
// cell is set.
void ToDoPanel::GridClicked() {
  const int col = grid_->col();
  const int row = grid_->row();
  // CurrentToDoColumn and CurrentToDoRow are where putPickedDate writes; SelectedToDoRow is the
  // row that deleting and inserting work on.
  CurrentToDoColumn = col;
  CurrentToDoRow = row;
  SelectedToDoRow = row;
  const bool dateColumn = col == ToDoDateColumn || col == ActualDateColumn || col == ReviewDateColumn;
  if (trimTrailingBlanks(text1_->text()).isEmpty()) {
    if (col >= 2) {
      // The current cell moves to the item column, but col still holds the clicked one; for a date
      // column, setCurrentCell below goes back to it.
      grid_->setCol(ItemColumn);
      if (grid_->cellText(row, ItemColumn).isEmpty()) {
        RequireItemBeforeDates();
        return;
      }
    }
    setItemBoxNormal();
    // Marks the row as chosen. ChooseItemName and ItemBoxKeyDown test for this mode before they
    // write straight into the current cell.
    grid_->setEditable(GridEditKeyboard);
    // Today is the starting point. A date already in the cell replaces it below, while text that
    // cannot be read as a date leaves today showing.
    calendar_->setDate(today());
    if (dateColumn) {
      ShowToDoDatePicker(col);
      grid_->setCurrentCell(row, col);
      if (grid_->cellText(row, col).isEmpty()) {
        if (commands_[4]->isEnabled()) commands_[4]->setFocus();
      } else if (const auto d = ToDoCalendarDate(grid_->cellText(row, col), today())) {
        calendar_->setDate(*d);
      }
    }
    if (col == ItemColumn) HideToDoDatePicker();
    // This also opens the Delete and Insert keys of the item box, since ItemBoxKeyDown tests this
    // button.
    commands_[3]->setEnabled(true);
    host_.setMenuItemEnabled(ToDoMenuItem::DeleteItem, true);
    return;
  }
  if (col == ItemColumn) {
    grid_->setText(text1_->text());
    flag() = 1;
    // Reads the item box, so it has to come before the clear().
    RememberItemName();
    text1_->clear();
    setItemBoxNormal();
    focusExit();
    return;
  }
  // In any column but the item's, the text in the box is dropped, not written to the grid.
  text1_->clear();
  setItemBoxNormal();
  if (dateColumn) {
    ShowToDoDatePicker(col);
    grid_->setCurrentCell(row, col);
    if (const auto d = ToDoCalendarDate(grid_->cellText(row, col), today())) calendar_->setDate(*d);
    if (col == ReviewDateColumn && grid_->cellText(row, col).isEmpty() && commands_[4]->isEnabled())
      commands_[4]->setFocus();
  }
}

void ToDoPanel::GridEditEnded(int row, int col) {
  commands_[1]->setEnabled(false);
  commands_[2]->setEnabled(false);
  const QString text = grid_->cellText(row, col);
  // Dates and blank items are not names; an edit that ends in one leaves the name list alone.
  if (col != ItemColumn || trimBlanks(text).isEmpty()) return;
  // append gives false when it does not take the name; the name box and the file are then left as
  // they are.
  if (!names_.isKnown(text) && names_.append(text)) {
    refillNameBox();
    rewriteNames();
    text1_->clear();
  }
  flag() = 1;
  grid_->setEditable(GridEditNone);
  text1_->clear();
}

void ToDoPanel::GridSorted(int /*col*/, GridSortOrder order) {
  if (calendar_->isVisible()) HideToDoDatePicker();
  if (order != GridSortOrder::Ascending) return;
  auto blank = [this](int r) { return trimLeadingBlanks(grid_->cellText(r, ItemColumn)).isEmpty(); };
  flag() = 1;
  if (grid_->col() == ItemColumn) {
    // Only the blank rows above the first item go.
    grid_->setCurrentCell(1, ItemColumn);
    // Each removed row comes back as a blank one at the end, which keeps the row count. With three
    // blank rows on top, row 1 is removed three times and the first item ends up there. The
    // counter ends the loop in a grid that has blank rows only, where row 1 would stay blank for
    // ever.
    for (int i = 0; i < GridRows && blank(1); ++i) {
      grid_->removeRow(1);
      grid_->setRows(GridRows);
    }
  } else {
    // Every blank row goes to the end.
    grid_->setCol(ItemColumn);
    int removed = 0;
    for (int r = 1; r < grid_->rows();) {
      if (blank(r)) {
        // The next row slides into place r, so r does not advance: with A, blank, B, the blank
        // goes at r = 2 and B is looked at there next. The row count is restored after the loop,
        // because blank rows added inside it would be found and removed without end.
        grid_->removeRow(r);
        ++removed;
      } else {
        ++r;
      }
    }
    if (removed) grid_->setRows(GridRows);
  }
  grid_->setRows(GridRows);
}

void ToDoPanel::GridFocusGained() {
  // While a row is chosen, deleting and inserting follow the grid's current row, which the arrow
  // keys may have changed since the click.
  if (grid_->editable() == GridEditKeyboard) SelectedToDoRow = grid_->row();
  commands_[3]->setEnabled(grid_->editable() == GridEditKeyboard && grid_->col() == ItemColumn &&
                           !trimTrailingBlanks(grid_->text()).isEmpty());
}

void ToDoPanel::GridCellChanged() {
  // Cheap: every write of the program's own raises it as well.
  if (flag() != 1) flag() = 1;
  if (!commands_[5]->isEnabled()) commands_[5]->setEnabled(true);
  if (!host_.menuItemEnabled(ToDoMenuItem::Save)) host_.setMenuItemEnabled(ToDoMenuItem::Save, true);
}

void ToDoPanel::GridEditing() {
  if (calendar_->isVisible()) HideToDoDatePicker();
  // Runs on every key of an edit. An enabled "C&lear Grid" shows that the buttons are open
  // already, and the mark is then left to GridCellChanged.
  if (commands_[6]->isEnabled()) return;
  flag() = 1;
  for (int i : {6, 5}) commands_[size_t(i)]->setEnabled(true);
  host_.setMenuItemEnabled(ToDoMenuItem::Save, true);
  host_.setMenuItemEnabled(ToDoMenuItem::ClearGrid, true);
}

// ---- names ----

void ToDoPanel::refillNameBox() {
  const QString text = combo2_->currentText();
  combo2_->clear();
  combo2_->addItems(names_.sortedNames());
  // Filling an empty combo box makes its first item current and shows it in the edit field, so the
  // text that stood there is put back.
  combo2_->setEditText(text);
}

bool ToDoPanel::rewriteNames() {
  const WriteResult r = ToDoItemNameFile::write(folder(), names_.names());
  if (!r) {
    // The old file is whole; the list keeps the change, so the next rewrite tries again.
    message(NamesSaveFailedText, CriticalOk, kFileSaveTitle);
    return false;
  }
  return true;
}

void ToDoPanel::ChooseItemName() {
  const QString name = combo2_->currentText();
  if (name.isEmpty()) return;
  // With a row chosen, the name goes straight into the current cell and the choice ends, so a
  // second name cannot overwrite the first. Without one, the name waits in the item box for the
  // Add button or a click in the item column.
  if (grid_->editable() == GridEditKeyboard) {
    grid_->setText(name);
    grid_->setEditable(GridEditNone);
    focusExit();
    flag() = 1;
    return;
  }
  text1_->setText(name);
  setItemBoxYellow();
  combo2_->setEditText(QString());
  commands_[1]->setEnabled(true);
  commands_[2]->setEnabled(true);
}

// Adds the item box's text to the names and their file if it is new. The box is emptied only in
// that case; with a known or refused name it keeps its text, so callers that need it empty clear
// it themselves.
void ToDoPanel::RememberItemName() {
  commands_[1]->setEnabled(false);
  commands_[2]->setEnabled(false);
  const QString text = text1_->text();
  if (text.isEmpty()) return;
  if (names_.isKnown(text)) return;
  if (!names_.append(text)) return;
  refillNameBox();
  rewriteNames();
  text1_->clear();
}

void ToDoPanel::DeleteItemNameFromFile() {
  if (names_.count() == 0) return;
  // The name comes from the item box, where ChooseItemName puts it, so it is removed before the
  // box is cleared.
  names_.remove(text1_->text());
  text1_->clear();
  refillNameBox();
  rewriteNames();
  commands_[1]->setEnabled(false);
  commands_[2]->setEnabled(false);
}

void ToDoPanel::NameBoxEnter() {
  // RememberItemName reads the item box, so the name passes through it. A new name is gone from
  // the box afterwards, a known one stays there.
  text1_->setText(combo2_->currentText());
  RememberItemName();
}

void ToDoPanel::NameBoxListOpening() {
  HideToDoDatePicker();
  commands_[1]->setEnabled(false);
}

void ToDoPanel::NameBoxFocused() {
  // If a date cell is current, the choice of the row ends and the item column becomes current.
  // Otherwise ChooseItemName would write the name over the date.
  if (grid_->col() >= 2) {
    grid_->setEditable(GridEditNone);
    grid_->setCol(ItemColumn);
  }
  commands_[1]->setEnabled(false);
}

// ---- the item box ----

void ToDoPanel::ItemBoxTextChanged(const QString& text) {
  // A quote never stays: one typed goes when its key is released, a pasted one at once.
  if (EntryQuoteTyped == 0 && text.contains(u'"')) {
    QString t = text;
    t.remove(u'"');
    // setText raises this handler again with the cleaned text; that second call sets the Add
    // button, so this one returns.
    text1_->setText(t);
    text1_->setCursorPosition(int(t.size()));
    return;
  }
  commands_[2]->setEnabled(!trimLeadingBlanks(text).isEmpty());
}

void ToDoPanel::ItemBoxClicked() {
  // Ends the choice of a row, so what is typed next waits in the box instead of going into the
  // cell on Enter.
  grid_->setEditable(GridEditNone);
  grid_->setCol(ItemColumn);
}

void ToDoPanel::ItemBoxDoubleClicked() {
  if (!trimLeadingBlanks(text1_->text()).isEmpty()) AddItemToToDoGrid();
}

void ToDoPanel::ItemBoxFocused() {
  host_.spellChecker().attach(text1_);
  HideToDoDatePicker();
  setItemBoxYellow();
}

// True means that the key is used up, which applies to Enter alone. Delete and Insert act on the
// chosen row and then still reach the box as ordinary editing keys.
bool ToDoPanel::ItemBoxKeyDown(int key) {
  if (key == Qt::Key_Delete && commands_[3]->isEnabled()) DeleteToDoRow();
  else if (key == Qt::Key_Insert && commands_[3]->isEnabled()) InsertToDoRow();
  if (isEnterKey(key)) {
    const QString text = text1_->text();
    // Enter writes into the current cell when a row is chosen; with an empty box or no chosen row
    // it is merely swallowed.
    if (!text.isEmpty() && grid_->editable() == GridEditKeyboard) {
      // The cell gets two leading blanks, but RememberItemName takes the name from the box,
      // without them.
      grid_->setText(QStringLiteral("  ") + text);
      flag() = 1;
      RememberItemName();
    }
    return true;
  }
  // Copies the text as it was before this key. ItemBoxKeyUp then looks up the new text and
  // replaces the copy if a name fits.
  combo2_->setEditText(text1_->text());
  return false;
}

void ToDoPanel::ItemBoxKeyPress(const QString& text) {
  if (text == QLatin1String("\"")) EntryQuoteTyped = 1;
}

void ToDoPanel::ItemBoxKeyUp() {
  if (EntryQuoteTyped == 1) {
    // Lowered before setText, so that ItemBoxTextChanged follows its normal rule again from here
    // on.
    EntryQuoteTyped = 0;
    QString t = text1_->text();
    t.remove(u'"');
    text1_->setText(t);
    text1_->setCursorPosition(int(t.size()));
  }
  // Looks for the first name in the list that starts with the typed text, ignoring leading blanks
  // and case: " ca" becomes "CA" and finds "Call bank" before "Car wash". The match appears in the
  // name box; the item box keeps what was typed.
  const QString s = trimLeadingBlanks(text1_->text()).toUpper();
  if (s.isEmpty()) return;
  for (int i = 0; i < combo2_->count(); ++i) {
    const QString entry = combo2_->itemText(i);
    if (entry.left(s.size()).toUpper() == s) {
      combo2_->setEditText(entry);
      return;
    }
  }
}

// ---- commands ----

bool ToDoPanel::eventFilter(QObject* watched, QEvent* e) {
  // While a cell is being edited, Space and Enter belong to its editor and must not open the
  // calendar.
  if (watched == grid_->view() && e->type() == QEvent::KeyPress && !grid_->isEditing()) {
    const int col = grid_->col();
    const bool dateColumn = col == ToDoDateColumn || col == ActualDateColumn || col == ReviewDateColumn;
    if (dateColumn && isDatePickerKey(static_cast<QKeyEvent*>(e))) {
      OpenToDoDatePickerByKey();
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn) {
    for (int i = 0; i < 7; ++i)
      if (watched == commands_[size_t(i)]) RefreshToDoButtons(i);
  }
  return ui::Panel3D::eventFilter(watched, e);
}

void ToDoPanel::RunToDoCommand(int index) {
  // Deleting, inserting or clearing moves the rows under an open calendar, whose date would then
  // land in another item's row, so it closes before any command runs.
  HideToDoDatePicker();
  host_.clearPrintFontButtonTip();
  switch (index) {
    case 0: LeaveToDoSection(); break;
    case 1: DeleteItemNameFromFile(); break;
    case 2: AddItemToToDoGrid(); break;
    case 3: DeleteToDoRow(); break;
    case 4: host_.openToDoPrintOptions(); break;
    case 5: SaveToDoList(); break;
    case 6: ClearToDoGrid(); break;
    default: break;
  }
  showDefaultPointer();
}

void ToDoPanel::RefreshToDoButtons(int /*index*/) {
  if (itemBoxYellow()) setItemBoxNormal();
  if (flag() == 1 && !commands_[6]->isEnabled()) {
    commands_[6]->setEnabled(true);
    commands_[5]->setEnabled(true);
    host_.setMenuItemEnabled(ToDoMenuItem::ClearGrid, true);
  }
  // DeleteToDoRow and InsertToDoRow leave 999 once the chosen row is dealt with. The next command
  // button to get the focus, usually "E&xit" through focusExit, turns it into 0, no row chosen.
  if (SelectedToDoRow == 999) {
    SelectedToDoRow = 0;
    grid_->setEditable(GridEditNone);
  }
}

void ToDoPanel::LeaveToDoSection() {
  if (flag() == 1) {
    const int answer = message(QStringLiteral("Save Current Document, etc. before next Action?"), QuestionYesNoCancel,
                               QStringLiteral("Select New Report - Insert Template"));
    if (answer == AnswerCancel) return;
    if (answer == AnswerYes) {
      // A failed save keeps the section open with its changes.
      if (!SaveToDoList()) return;
    }
    // Reached with No as well: the changes are given up, and the mark must go down because the
    // host's documents share it.
    flag() = 0;
  }
  host_.showCoverPanel();
  host_.showToDoSectionButtonUnselected();
  host_.setCaptionToMainTab();
  host_.resetSectionMark();
}

void ToDoPanel::AddItemToToDoGrid() {
  const QString text = text1_->text();
  if (trimLeadingBlanks(text).isEmpty()) return;
  grid_->setCol(ItemColumn);
  for (int r = 1; r <= ToDoListFile::Rows; ++r) {
    // A row is free when its item is blank, whatever dates it holds, and those dates stay. With
    // items in rows 1 to 3, the text goes to row 4. If no row is free, nothing is written and the
    // text stays in the box.
    if (!trimTrailingBlanks(grid_->cellText(r, ItemColumn)).isEmpty()) continue;
    grid_->setCellText(r, ItemColumn, text);
    // Comes before the clear(), because it takes the name from the box.
    RememberItemName();
    text1_->clear();
    flag() = 1;
    break;
  }
  grid_->setEditable(GridEditNone);
  // The next item is typed at once.
  text1_->setFocus(Qt::OtherFocusReason);
}

void ToDoPanel::DeleteToDoRow() {
  grid_->setEditable(GridEditNone);
  // Without a chosen row, the first one is taken.
  if (SelectedToDoRow == 0) SelectedToDoRow = CurrentToDoRow = 1;
  const int row = SelectedToDoRow;
  const bool valid = row >= 1 && row <= ToDoListFile::Rows;
  // Kept for taking the red off again after a No or Cancel, and used by HighlightDueToDoItems as
  // the normal colour.
  KeptGridBackColour = grid_->backColour();
  if (valid) grid_->setCellBackColour(row, ItemColumn, grid_->cols() - 1, DueColour);
  // The question names the row painted red, the one a Yes removes.
  const QString item = valid ? grid_->cellText(row, ItemColumn) : QString();
  QString question = QStringLiteral("Delete This Row?");
  if (!item.isEmpty()) {
    QStringList dates;
    for (int c : {ToDoDateColumn, ActualDateColumn, ReviewDateColumn})
      if (!grid_->cellText(row, c).isEmpty()) dates << grid_->cellText(row, c);
    question = QStringLiteral("Delete Activity and Dates for - \r") + item;
    if (!dates.isEmpty()) question += QStringLiteral(", ") + dates.join(QStringLiteral(", "));
    question += u'?';
  }
  const int answer = message(question, QuestionYesNoCancelDefaultNo, QStringLiteral("Delete Row"));
  bool removed = false;
  if (answer == AnswerYes && valid) {
    flag() = 1;
    grid_->removeRow(row);
    // Adds a blank row at the end in place of the removed one, so the grid keeps its fixed number
    // of rows.
    grid_->setRows(GridRows);
    grid_->setRow(row);
    grid_->setEditable(GridEditNone);
    SelectedToDoRow = 999;
    removed = true;
  }
  const QString choice = host_.gridBackgroundChoice();
  if (choice.left(2).compare(QLatin1String("WP"), Qt::CaseInsensitive) == 0) {
    // Redrawing the picture drops every cell colour; the texts stay.
    const QList<ToDoRow> kept = rowsOfGrid();
    // Going down to the heading row throws away the cells together with their colours. The texts
    // were copied after the removal, so the deleted row does not come back with them.
    grid_->setRows(1);
    grid_->setRows(GridRows);
    grid_->clearBackgroundPicture();
    grid_->setBackgroundPicture(ProgramFolder::filePath(choice + QStringLiteral(".jpg")));
    for (int r = 0; r < kept.size(); ++r)
      for (int c = 1; c <= 5; ++c)
        if (!kept[r].items[size_t(c - 1)].isEmpty()) grid_->setCellText(r + 1, c, kept[r].items[size_t(c - 1)]);
    grid_->setCurrentCell(1, ItemColumn);
    KeptGridBackColour.reset();
  } else if (!removed && valid) {
    // The kept colour has a value here: it was set earlier in this call and is reset in the other
    // branch only.
    grid_->setCellBackColour(row, ItemColumn, grid_->cols() - 1, *KeptGridBackColour);
  }
  commands_[3]->setEnabled(false);
  host_.setMenuItemEnabled(ToDoMenuItem::DeleteItem, false);
  commands_[5]->setEnabled(true);
  focusExit();
  grid_->setEditable(GridEditNone);
}

void ToDoPanel::InsertToDoRow() {
  // An insertion pushes the rows below down by one, and setRows(GridRows) then cuts the surplus at
  // the end. An item in the last row would be lost, so the command is refused.
  if (!trimBlanks(grid_->cellText(ToDoListFile::Rows, ItemColumn)).isEmpty()) {
    message(InsertRefusedText, InformationOk, QStringLiteral("Insert Row"));
    return;
  }
  grid_->insertRow(SelectedToDoRow == 0 ? 1 : SelectedToDoRow);
  grid_->setRows(GridRows);
  grid_->setRow(SelectedToDoRow);
  SelectedToDoRow = 999;
  grid_->setEditable(GridEditNone);
  focusExit();
}

void ToDoPanel::ClearToDoGrid() {
  if (host_.printOptionsShown()) {
    SoundBeep();
    return;
  }
  const int answer = message(QStringLiteral("Do you really want To Clear the Grid?"), QuestionYesNoCancelDefaultNo,
                             QStringLiteral("Clear Grid"));
  if (answer != AnswerYes) return;
  // Cutting the grid to its heading row and growing it again gives blank rows. The stored file
  // keeps the old list until the next save.
  grid_->setRows(1);
  LetPendingEventsRun();
  grid_->setRows(GridRows);
  flag() = 1;
}

void ToDoPanel::RequireItemBeforeDates() {
  HideToDoDatePicker();
  message(QStringLiteral("Please, enter an Item before any dates."), InformationOk, QStringLiteral("Item Grid"));
  grid_->setCol(ItemColumn);
  // The first row without an item becomes current, which need not be the one clicked: with items
  // in rows 1 to 3, a click on a date in row 10 leads to row 4.
  for (int r = 1; r <= ToDoListFile::Rows; ++r) {
    if (!grid_->cellText(r, ItemColumn).isEmpty()) continue;
    grid_->setCurrentCell(r, ItemColumn);
    // Chooses the row as a click would. The current column is now the item column, so the call
    // does not come back here.
    GridClicked();
    return;
  }
}

// ---- printing and export ----

void ToDoPanel::PrintToDoList(PrintLayout& layout) {
  const ProgramState& s = programState();
  ToDoPrintOptions o;
  o.font = s.PrinterFontSettings.toChoice();
  o.gridLinesOff = s.GridLinesOff == 1;
  o.asOfDateOff = s.AsOfDateOff == 1;
  o.today = today();
  // The qualification is needed: inside the class, the bare name would find this method and not
  // the function of the namespace. The rows come from the grid, so unsaved changes are printed
  // too.
  qm::PrintToDoList(layout, rowsOfGrid(), o);
}

SpreadsheetExportPanel* ToDoPanel::exportPanel(QWidget* parent) {
  // Created on first use. A later call returns the same panel and ignores its parent argument;
  // until the first call, ShowSpreadsheetExport does nothing.
  if (!export_) {
    export_ = new SpreadsheetExportPanel(SpreadsheetExportSettings::forScreen(ExportScreen::ToDoList), parent);
    export_->setObjectName(QStringLiteral("SSPanel7"));
    export_->setGrid(grid_);
  }
  return export_;
}

void ToDoPanel::ShowSpreadsheetExport(bool toDoSectionShown) {
  if (!export_) return;
  export_->ShowSpreadsheetExport(toDoSectionShown ? QStringLiteral("Timeline.xls") : QString());
  export_->raise();
}

// ---- the spell check ----

void ToDoPanel::SpellCheckToDoList() {
  // Keeps a second walk from starting inside the first: both would share walk_, and each
  // correction would be handled twice.
  if (spellChecking_) return;
  spellChecking_ = true;
  SpellChecker& checker = host_.spellChecker();
  // The to-do branch of the checker's notifications, for the time of this walk.
  QList<QMetaObject::Connection> links;
  // These connections last for this walk only. The checker serves the whole screen, and a
  // correction made in another text would otherwise be written into the grid's current cell.
  links << connect(&checker, &SpellChecker::wordFound, this, [this] {
    showDefaultPointer();
    grid_->setEditable(GridEditKeyboard);
    ++SpellCheckCount;
  });
  links << connect(&checker, &SpellChecker::dialogClosed, this, [] { showBusyPointer(); });
  links << connect(&checker, &SpellChecker::textFinished, this, [this, &checker] {
    if (checker.changeCount() < 1) return;
    grid_->setText(checker.text());
    // Tells the loop below that this entry was changed, so that the name list gets the correction
    // too.
    EntryChangedMark = 99;
    ++SpellCheckCount;
    flag() = 1;
  });
  links << connect(&checker, &SpellChecker::userAction, this, [this](int code) {
    if (code == int(SpellAction::ChangeAll)) ChangeAllPending = 1;
  });
  links << connect(&checker, &SpellChecker::checkEnded, this, [this](bool cancelled) {
    const int row = walk_;
    if (ChangeAllPending == 1) {
      changeAllStep(row);
      ChangeAllPending = 0;
    }
    // Past the last row, so the loop's condition fails at its next test and the walk ends.
    if (cancelled) walk_ = ToDoListFile::Rows + 1;
  });
  links << connect(&checker, &SpellChecker::helpRequested, this,
                   [this] { ContextHelp::open(5050, host_.helpWindowOwner()); });

  SpellCheckCount = 0;
  grid_->setCol(ItemColumn);
  for (walk_ = 1; walk_ <= ToDoListFile::Rows; ++walk_) {
    // A copy, because a cancelled check moves walk_ past the end while this entry still has to be
    // finished.
    const int r = walk_;
    EntryChangedMark = 0;
    checker.setPreCheck(1);
    grid_->setRow(r);
    // Taken before the check overwrites the cell; updateNamesAfterCorrection needs the old wording
    // to find the name.
    const QString former = grid_->text();
    checker.setText(QString());
    checker.setText(former);
    checker.check();
    grid_->setCurrentCell(r, ItemColumn);
    // A correction keeps what the list stores: a list may hold items longer than the box takes.
    if (grid_->text().size() > ToDoListFile::CellLength) grid_->setText(grid_->text().left(ToDoListFile::CellLength));
    if (EntryChangedMark == 99) updateNamesAfterCorrection(former, grid_->text());
    grid_->setEditable(GridEditNone);
  }
  grid_->setEditable(GridEditKeyboardMouse);
  for (const auto& l : links) disconnect(l);
  showDefaultPointer();
  message(SpellCheckCount == 0 ? QStringLiteral("Spell Check did not change or did not find any misspelled words!")
                               : QStringLiteral("Spell Check has been canceled or has reached the end of your entries"),
          InformationOk, QStringLiteral("Spell Check"));
  spellChecking_ = false;
}

void ToDoPanel::changeAllStep(int walk) {
  // Starts below the current row, whose own text the check deals with: a "change all" in row 3
  // goes on from row 4 to the last.
  applyChangeAll(
      host_.spellChecker(), walk + 1, ToDoListFile::Rows, ToDoListFile::CellLength,
      [this](int r) { return grid_->cellText(r, ItemColumn); },
      [this](int r, const QString& t) { grid_->setCellText(r, ItemColumn, t); });
}

void ToDoPanel::updateNamesAfterCorrection(const QString& former, const QString& corrected) {
  const bool added = names_.replaceCorrected(former, corrected);
  refillNameBox();
  // The name box is refreshed either way, but the file is written only if the correction brought
  // in a new name.
  if (!added) return;
  rewriteNames();
  text1_->clear();
  flag() = 1;
}

}  // namespace qm
