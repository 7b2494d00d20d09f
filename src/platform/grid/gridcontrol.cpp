/*
 * Shows a grid of text cells in a table view and lets the user edit, sort and save them. Row and
 * column numbers count the fixed ones, while the view's own indexes start after them. The current
 * cell lives in row_ and col_: the program's moves go from there to the view, the user's come back
 * through onViewCurrentChanged, and the counter syncing_ tells the two apart. GridView opens and
 * closes the editors, GridDelegate builds, fills and paints. Calls that change or reorder the rows
 * end an open edit first, so that its text lands in the cell where it was typed.
 */
#include "platform/grid/gridcontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "platform/format.h"
#include "platform/grid/datecell.h"
#include "platform/grid/editmask.h"
#include "platform/grid/gridmodel.h"
#include "platform/twips.h"
#include "platform/win1252.h"

namespace qm {

namespace {
// Two thirds of an inch, as 1440 twips make an inch: 64 pixels at 96 dots per inch.
constexpr int kDefaultColumnTwips = 960;
}  // namespace

// ---------------------------------------------------------------------------------------
// The view: Qt's table view with the grid's notifications, editing rules and background.

class GridView : public QTableView {
 public:
  explicit GridView(GridControl* owner) : QTableView(owner), owner_(owner) {}

  // Qt puts off its layout until the event loop runs. Until then the scroll bars still have their
  // old ranges, so the calls that read or set the top row and left column come here first.
  void layoutNow() {
    executeDelayedItemsLayout();
    updateGeometries();
  }
  // Takes the open editor's text into its cell and closes it.
  void finishEditing() {
    if (state() != EditingState || !editing_.isValid()) return;
    if (QWidget* ed = indexWidget(editing_)) {
      // The text goes into the model before the editor closes, because closeEditor emits editEnded
      // and a listener may read the cell.
      commitData(ed);
      closeEditor(ed, QAbstractItemDelegate::SubmitModelCache);
    }
  }
  QWidget* openEditor() const { return editing_.isValid() ? indexWidget(editing_) : nullptr; }
  bool closingEditor() const { return closingEditor_; }
  bool openedByKey() const { return openedByKey_; }
  // True while a typed key opens an editor: the key replaces the cell's text, as in a
  // spreadsheet (F2, a double click or a click on the current cell edit the text instead).
  bool openingByKey() const { return openingByKey_; }

 protected:
  // Qt calls this for many triggers, not only for those that open an editor, and also while one is
  // open. The state before and after the base call therefore decides whether an edit really began.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    if (owner_->editable_ == GridEditNone) return false;
    if (index.isValid() && owner_->model_->column(owner_->model_->gridCol(index.column())).readOnly) return false;
    const bool wasEditing = state() == EditingState;
    // The base call creates the editor and has setEditorData fill it before it returns, so the
    // flag must be up during the call and down again after it.
    openingByKey_ = trigger == AnyKeyPressed && !wasEditing;
    const bool ok = QTableView::edit(index, trigger, event);
    openingByKey_ = false;
    if (ok && !wasEditing && state() == EditingState) {
      // Set only now, so isEditing() still answers false while the delegate creates and fills the
      // editor.
      editing_ = index;
      openedByKey_ = trigger == AnyKeyPressed;
      // F2 or the mouse edits the text: the caret at its end, nothing selected.
      if (!openedByKey_) {
        QWidget* ed = openEditor();
        QLineEdit* line = qobject_cast<QLineEdit*>(ed);
        if (auto* combo = qobject_cast<QComboBox*>(ed)) line = combo->lineEdit();
        if (line) {
          line->deselect();
          line->end(false);
        }
      }
      emit owner_->editStarted(owner_->model_->gridRow(index.row()), owner_->model_->gridCol(index.column()));
    }
    return ok;
  }

  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    // The index is copied and editing_ cleared before the base call, so that isEditing() already
    // answers false to whatever that call sets off, such as the focus coming back to the view.
    const QPersistentModelIndex index = editing_;
    editing_ = QPersistentModelIndex();
    // Tab ends the edit and moves on without opening the next cell's editor.
    int step = 0;
    if (hint == QAbstractItemDelegate::EditNextItem) step = 1;
    if (hint == QAbstractItemDelegate::EditPreviousItem) step = -1;
    const bool cancelled = hint == QAbstractItemDelegate::RevertModelCache;
    closingEditor_ = true;
    QTableView::closeEditor(editor, step ? QAbstractItemDelegate::SubmitModelCache : hint);
    closingEditor_ = false;
    // A cancelled edit (Esc) is not reported. For a kept one editEnded goes out before the step to
    // the next cell, so listeners hear of the old cell first and of the move afterwards.
    if (!cancelled && index.isValid())
      emit owner_->editEnded(owner_->model_->gridRow(index.row()), owner_->model_->gridCol(index.column()));
    if (step) {
      const QModelIndex next = moveCursor(step > 0 ? MoveNext : MovePrevious, Qt::NoModifier);
      // The step passes through currentChanged with syncing_ at zero and so counts as a move by
      // the user.
      if (next.isValid()) selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    }
  }

  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    // The program's own moves do not scroll the grid; the user's keep the cursor in view.
    const bool byProgram = owner_->syncing_ > 0;
    const bool scroll = hasAutoScroll();
    if (byProgram) setAutoScroll(false);
    QTableView::currentChanged(current, previous);
    if (byProgram) setAutoScroll(scroll);
    // The cursor is read after the base call and not taken from the argument: the base call ends
    // an edit open in the previous cell, and a listener to that may have moved the cursor again.
    if (!byProgram) owner_->onViewCurrentChanged(currentIndex().row(), currentIndex().column());
  }

  void focusInEvent(QFocusEvent* e) override {
    QTableView::focusInEvent(e);
    // The focus coming back from the grid's own editor is no new focus.
    if (!closingEditor_) emit owner_->focusGained();
  }

  void mousePressEvent(QMouseEvent* e) override {
    const QModelIndex at = indexAt(e->position().toPoint());
    // Must be worked out before the base call, which makes the pressed cell the current one; after
    // it a press on any cell would look like a press on the current cell.
    pressedOnCurrent_ = e->button() == Qt::LeftButton && at.isValid() && at == currentIndex();
    QTableView::mousePressEvent(e);
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    const QModelIndex at = indexAt(e->position().toPoint());
    // The press and the release must both fall on the cell that was current before the press, so a
    // first click only selects and a second one edits. The state is read before the base call too.
    const bool editOnClick = pressedOnCurrent_ && at.isValid() && at == currentIndex() &&
                             owner_->editable_ == GridEditKeyboardMouse && state() != EditingState;
    pressedOnCurrent_ = false;
    QTableView::mouseReleaseEvent(e);
    // AllEditTriggers makes Qt open the editor whatever triggers are set. Since it is not
    // AnyKeyPressed, the text is kept and the caret put at its end; edit() still refuses read-only
    // columns.
    if (editOnClick) edit(at, AllEditTriggers, nullptr);
    // Listeners get the position in the control's coordinates, the same as for releases over the
    // headings, which eventFilter reports.
    const QPoint pos = viewport()->mapTo(owner_, e->position().toPoint());
    emit owner_->mouseReleased(e->button(), e->modifiers(), pos);
    if (e->button() == Qt::RightButton) emit owner_->rightButtonReleased(e->globalPosition().toPoint());
  }

  void keyPressEvent(QKeyEvent* e) override {
    // The Enter key of the number pad carries KeypadModifier, so that one is let through; Enter
    // with Shift, Ctrl or Alt does not count as Enter here.
    const bool enter =
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier);
    // Enter moves down one row in the column, as the program's rows of entry boxes do; the
    // last row keeps the cursor. (In an open editor Enter ends the edit instead.)
    if (enter && owner_->enterMovesDown_ && state() != EditingState) {
      const QModelIndex at = currentIndex();
      const QModelIndex below = moveCursor(MoveDown, Qt::NoModifier);
      if (below.isValid() && below != at) selectionModel()->setCurrentIndex(below, QItemSelectionModel::NoUpdate);
      e->accept();
      return;
    }
    QTableView::keyPressEvent(e);
    // Enter stays in the grid: it never reaches a button or the screen behind it.
    if (enter) e->accept();
  }

  void keyReleaseEvent(QKeyEvent* e) override {
    QTableView::keyReleaseEvent(e);
    emit owner_->keyReleased(e->key(), e->modifiers());
  }

  void paintEvent(QPaintEvent* e) override {
    if (!owner_->picture_.isNull()) {
      QPainter p(viewport());
      p.drawTiledPixmap(viewport()->rect(), owner_->picture_);
    }
    QTableView::paintEvent(e);
  }

 private:
  GridControl* owner_;
  // A persistent index follows its cell through row changes that the model reports, and turns
  // invalid when the cell goes.
  QPersistentModelIndex editing_;
  // Kept after the edit ends, until the next editor opens, so it has meaning only while one is
  // open; editOpenedByKey() checks both.
  bool openedByKey_ = false;
  bool openingByKey_ = false;
  bool closingEditor_ = false;
  bool pressedOnCurrent_ = false;
};

// ---------------------------------------------------------------------------------------
// The delegate: the editors (mask, drop-down list) and the current-cell look.

class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(GridControl* owner) : QStyledItemDelegate(owner), owner_(owner) {}

  // Builds a plain line editor, or an editable combo box when the column has a list. Either way
  // line is the part that is typed into, and the validator, the limits and the key reports are all
  // put on it. The column's settings are read here, so a change to them shows with the next editor
  // and not in one already open.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const GridColumn& info = owner_->model_->column(owner_->model_->gridCol(index.column()));
    QWidget* editor = nullptr;
    QLineEdit* line = nullptr;
    if (!info.comboList.isEmpty()) {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // Without this, Enter would add the typed text to the list.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setFrame(false);
      combo->addItems(info.comboList);
      GridControl* owner = owner_;
      // Picking an item from the list does not emit textEdited, which tells of typing only, so the
      // choice is reported from here.
      QObject::connect(combo, &QComboBox::activated, owner,
                       [owner, combo](int) { emit owner->editTextChanged(combo->currentText()); });
      line = combo->lineEdit();
      editor = combo;
    } else {
      line = new QLineEdit(parent);
      line->setFrame(false);
      editor = line;
    }
    // A screen reader names the editor by its column's heading, else as the grid.
    const int col = owner_->model_->gridCol(index.column());
    QString name = owner_->fixedRows() > 0 ? owner_->cellText(0, col).trimmed() : QString();
    if (name.isEmpty()) name = owner_->view()->accessibleName();
    editor->setAccessibleName(name);
    // The date rule wins when a column has both it and a mask. The validators are children of the
    // line and go with it.
    if (info.dateCell) {
      line->setValidator(new DateCellValidator(line));
    } else if (!info.editMask.isEmpty()) {
      line->setValidator(new EditMaskValidator(info.editMask, line));
      // The mask's length is the editor's limit: a longer paste is cut to fit, and a longer
      // text stored before is edited whole.
      ui::limitEdits(line, EditMask(info.editMask).length());
    }
    // The cells are written to files in code page 1252: the editor keeps to it.
    ui::keepTo1252(line);
    GridControl* owner = owner_;
    // The text as the editor keeps it, after any cut to its limit.
    QObject::connect(line, &QLineEdit::textEdited, owner, [owner, line] { emit owner->editTextChanged(line->text()); });
    // Through this filter GridControl::eventFilter sees the keys typed in the editor and emits
    // editKeyPressed.
    line->installEventFilter(owner_);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    QString text = index.data(Qt::EditRole).toString();
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
    if (!line) return QStyledItemDelegate::setEditorData(editor, index);
    // The type of the column's validator tells which way the stored text has to be shaped before
    // the edit starts.
    const QValidator* own = ui::ownValidator(line);
    if (owner_->view_->openingByKey()) {
      // Only the editor starts empty; the cell keeps its text until the edit is committed, so a
      // cancelled edit loses nothing.
      text.clear();
    } else if (qobject_cast<const DateCellValidator*>(own)) {
      // A date cell starts with its date as typed; a date stored in another form is shown
      // in the short form, other text as far as it fits.
      const QString trimmed = text.trimmed();
      if (auto f = fitDateCellText(trimmed)) text = *f;
      else if (auto d = fmt::parseDate(trimmed)) text = fmt::formatDate(*d, u"m/d/yyyy");
      else text = fittedDate(trimmed);
    } else if (const auto* v = qobject_cast<const EditMaskValidator*>(own)) {
      // A text that does not fit the mask starts the edit as far as it fits; a longer one
      // whose characters the mask takes is edited whole.
      if (auto f = v->mask().fit(text, nullptr, true)) text = *f;
      else text = fitted(v->mask(), text);
    }
    // setText does not emit textEdited, so filling the editor is not reported as typing.
    line->setText(text);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // The text of an editable combo box is what stands in its line, so typed text that is not in
      // the list is stored as well.
      model->setData(index, combo->currentText(), Qt::EditRole);
      return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      model->setData(index, line->text(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  // The smallest share of the grid's font size a cell's text is drawn at, as in printouts.
  static constexpr double kMinTextScale = 0.7;

  // The font a cell's text is drawn in: the grid's, or for a text wider than its cell the
  // largest smaller size, down to kMinTextScale of it, at which the text fits.
  // The room the style draws a cell's text in: its text rectangle less its margins.
  static int textRoom(const QStyleOptionViewItem& opt) {
    const QWidget* w = opt.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    // The same margin Qt's common style leaves on each side of an item's text. With a focus margin
    // of 2 and a text rectangle 60 pixels wide, the room is 60 - 2 * 3 = 54.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w).width() - 2 * margin;
  }
  // Measures with the font that is in the option, so a caller who wants to know about the drawn
  // text puts the fitted font there first.
  static bool fitsItsCell(const QStyleOptionViewItem& opt) {
    return QFontMetrics(opt.font).horizontalAdvance(opt.text) <= textRoom(opt);
  }

  static QFont fittedFont(const QStyleOptionViewItem& opt) {
    if (opt.text.isEmpty()) return opt.font;
    const int room = textRoom(opt);
    const auto fits = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(opt.text) <= room; };
    if (fits(opt.font)) return opt.font;
    const double points = opt.font.pointSizeF();
    const int pixels = opt.font.pixelSize();
    QFont f = opt.font;
    // Tries 0.95, 0.90 and so on down to 0.70 of the size; a 10 point font goes from 9.5 to 7. The
    // 0.001 allows for rounding in the repeated subtraction, which could otherwise drop the last
    // step. When even that is too wide, the smallest font is returned and the text does not fit.
    for (double scale = 0.95; scale > kMinTextScale - 0.001; scale -= 0.05) {
      // A font has its size either in points or in pixels, and the other one reads -1, so the
      // scaling follows the one that is set.
      if (points > 0) f.setPointSizeF(points * scale);
      else if (pixels > 0) f.setPixelSize(std::max(1, int(pixels * scale)));
      else return opt.font;
      if (fits(f)) return f;
    }
    return f;
  }

  // The option a cell is drawn with.
  QStyleOptionViewItem cellOption(const QModelIndex& index) const {
    QStyleOptionViewItem opt;
    opt.initFrom(owner_->view_->viewport());
    opt.widget = owner_->view_;
    opt.font = owner_->view_->font();
    opt.rect = owner_->view_->visualRect(index);
    initStyleOption(&opt, index);
    return opt;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Needs the text and font that initStyleOption has just filled in.
    opt.font = fittedFont(opt);
    const QTableView* view = owner_->view();
    const bool current = index == view->currentIndex();
    const bool lit = current && (owner_->highlight_ == GridHighlight::Always ||
                                 (owner_->highlight_ == GridHighlight::WithFocus && view->hasFocus()));
    // The view has no selection (NoSelection), so the selected look is given to the current cell
    // by hand, as highlight_ asks. The focus state is taken off below, so that the style does not
    // draw its own focus mark beside the frame.
    if (lit) opt.state |= QStyle::State_Selected;
    else opt.state &= ~QStyle::State_Selected;
    opt.state &= ~QStyle::State_HasFocus;
    const QWidget* w = option.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    if (current) {
      // The current cell is framed by a solid rectangle.
      painter->save();
      painter->setPen(QPen(owner_->fore_, 1));
      painter->setBrush(Qt::NoBrush);
      // A rectangle drawn with a pen one pixel wide covers one pixel more than its size each way;
      // without the -1 the right and bottom edges would fall into the neighbouring cells.
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
      painter->restore();
    }
  }

 private:
  // The characters of text that fit the mask, in order, as far as the mask reaches.
  static QString fitted(const EditMask& mask, const QString& text) {
    QString out;
    // Each character is tried after those already kept, and one that does not fit is dropped.
    // Under "99/99/99" the text "3-15" goes "3", then "-" is dropped, then "31" and "31/5".
    for (QChar c : text) {
      int pos = 0;
      if (auto f = mask.fit(out + c, &pos)) out = *f;
      if (out.size() >= mask.length()) break;
    }
    return out;
  }
  // The characters of text that a date cell takes, in order.
  static QString fittedDate(const QString& text) {
    QString out;
    // Works like fitted() above: "5 / 6" loses its blanks and becomes "5/6", and a "/" with no
    // digit before it is dropped.
    for (QChar c : text)
      if (auto f = fitDateCellText(QString(out + c))) out = *f;
    return out;
  }

  GridControl* owner_;
};

// ---------------------------------------------------------------------------------------

GridControl::GridControl(QWidget* parent) : QWidget(parent) {
  model_ = new GridModel(this);
  view_ = new GridView(this);
  delegate_ = new GridDelegate(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // Focus given to the control goes to the view, which handles the keys.
  setFocusProxy(view_);

  view_->setModel(model_);
  view_->setItemDelegate(delegate_);
  view_->setSelectionMode(QAbstractItemView::NoSelection);
  // Scrolling by item makes the scroll bars count rows and columns instead of pixels; topRow,
  // leftCol, their setters and the scroll tips rely on it.
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setWordWrap(false);
  view_->setTabKeyNavigation(true);
  for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()}) {
    // Lets a column be set to width 0, which Qt's own minimum would widen.
    h->setMinimumSectionSize(0);
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->viewport()->installEventFilter(this);
  }
  // A press on a heading or on the fixed column selects nothing and leaves the current cell.
  for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()}) {
    QObject::disconnect(h, &QHeaderView::sectionPressed, view_, nullptr);
    QObject::disconnect(h, &QHeaderView::sectionEntered, view_, nullptr);
  }
  view_->horizontalHeader()->setStretchLastSection(false);
  view_->setCornerButtonEnabled(false);
  // Qt has no call that returns the corner button, so it is looked up as a button among the view's
  // children, here where no editor exists yet. It may be null, and its uses check for that.
  corner_ = view_->findChild<QAbstractButton*>();
  if (corner_) corner_->installEventFilter(this);

  model_->setTextChangedHandler([this](int row, int col) { emit cellChanged(row, col); });
  connect(model_, &GridModel::cornerChanged, this, [this] {
    if (corner_) corner_->update();
  });
  // A reset takes the view's cursor away and rebuilds its heading sections, so both are set again
  // from the control's own values. The connection is made after setModel, so this runs once the
  // view has dealt with the reset itself.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    applyAllWidths();
    syncViewCurrent();
  });
  connect(view_, &QAbstractItemView::clicked, this, [this] { emit clicked(); });
  connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, &GridControl::onHeadingClicked);
  connect(view_->verticalScrollBar(), &QScrollBar::sliderMoved, this, &GridControl::onSliderMoved);
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridControl::scrolled);
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridControl::scrolled);

  back_ = QColor(Qt::white);
  fore_ = QColor(Qt::black);
  applyPalette();
  model_->setBaseFont(font());
  applyRowHeight();
  setEditable(GridEditKeyboardMouse);

  // The control's own defaults: 50 rows and 10 columns with one fixed row and column.
  model_->setCols(10);
  model_->setRows(50);
  model_->setFixedRows(1);
  model_->setFixedCols(1);
  // The first cell after the fixed row and column. It is set directly, so no currentCellChanged
  // goes out during construction.
  row_ = 1;
  col_ = 1;
  applyAllWidths();
  syncViewCurrent();
}

GridControl::~GridControl() {
  // The view goes first, while the control can still hear from it; then the model, deleted
  // with the children, has nothing more to tell.
  delete view_;
  view_ = nullptr;
  model_->setTextChangedHandler({});
}

QTableView* GridControl::view() const { return view_; }

// ---- size ----

int GridControl::rows() const { return model_->rows(); }
int GridControl::cols() const { return model_->cols(); }
int GridControl::fixedRows() const { return model_->fixedRows(); }
int GridControl::fixedCols() const { return model_->fixedCols(); }

// The pattern of the calls that change the grid's shape: end the edit while its cell still exists,
// raise syncing_ so that cursor moves the view makes during the change are not taken for the
// user's, then bring the current cell back into range and the view's cursor to it.
void GridControl::setRows(int n) {
  view_->finishEditing();
  ++syncing_;
  model_->setRows(n);
  --syncing_;
  clampCurrent();
}

void GridControl::setCols(int n) {
  view_->finishEditing();
  ++syncing_;
  model_->setCols(n);
  --syncing_;
  clampCurrent();
}

// The current cell keeps its grid row, but its row in the view shifts: grid row 5 is view row 4
// with one fixed row and 3 with two. clampCurrent puts the view's cursor on the new one.
void GridControl::setFixedRows(int n) {
  view_->finishEditing();
  ++syncing_;
  model_->setFixedRows(n);
  --syncing_;
  clampCurrent();
}

void GridControl::setFixedCols(int n) {
  view_->finishEditing();
  ++syncing_;
  model_->setFixedCols(n);
  --syncing_;
  clampCurrent();
}

void GridControl::clear() {
  view_->finishEditing();
  ++syncing_;
  model_->clearCells();
  --syncing_;
  view_->viewport()->update();
}

// ---- cells ----

QString GridControl::cellText(int row, int col) const { return model_->text(row, col); }
void GridControl::setCellText(int row, int col, const QString& text) { model_->setText(row, col, text); }
// Fixed cells are drawn by the headings and not by the delegate, so for them, as for cells outside
// the grid, the answer is the view's own font.
QFont GridControl::shownCellFont(int row, int col) const {
  if (row < fixedRows() || col < fixedCols() || row >= rows() || col >= cols()) return view_->font();
  return GridDelegate::fittedFont(delegate_->cellOption(model_->index(row - fixedRows(), col - fixedCols())));
}

// Fixed cells and cells outside the grid answer true without being measured. For the others the
// text is measured in the font paint() would use, so false means that it is too wide even at the
// smallest size.
bool GridControl::cellTextShownWhole(int row, int col) const {
  if (row < fixedRows() || col < fixedCols() || row >= rows() || col >= cols()) return true;
  QStyleOptionViewItem opt = delegate_->cellOption(model_->index(row - fixedRows(), col - fixedCols()));
  opt.font = GridDelegate::fittedFont(opt);
  return GridDelegate::fitsItsCell(opt);
}

void GridControl::beginFill() { model_->beginBatch(); }
void GridControl::endFill() { model_->endBatch(); }

// Holds a batch open for as long as the object lives, so endFill runs on every way out of the
// scope, an early return included. A null grid is allowed; any other must outlive this object.
GridFill::GridFill(GridControl* grid) : grid_(grid) {
  if (grid_) grid_->beginFill();
}
GridFill::~GridFill() {
  if (grid_) grid_->endFill();
}

QString GridControl::text() const { return model_->text(row_, col_); }
void GridControl::setText(const QString& text) { model_->setText(row_, col_, text); }

// ---- current cell ----

void GridControl::setRow(int row) { setCurrentCell(row, col_); }
void GridControl::setCol(int col) { setCurrentCell(row_, col); }

void GridControl::setCurrentCell(int row, int col) {
  // A cell outside the grid is ignored, not moved to the nearest one, and no signal goes out.
  if (!model_->validCell(row, col)) return;
  moveCurrent(row, col, false);
}

// Both the program's and the user's moves end here. row_ and col_ are set before the view is
// touched and before the signal, so listeners already see the new cell. For a user's move the view
// stands there already and is left alone. A move to the same cell sends no signal.
void GridControl::moveCurrent(int row, int col, bool byUser) {
  const int oldRow = row_;
  const int oldCol = col_;
  row_ = row;
  col_ = col;
  if (!byUser) syncViewCurrent();
  if (oldRow != row_ || oldCol != col_) emit currentCellChanged(oldRow, oldCol, row_, col_, byUser);
}

void GridControl::syncViewCurrent() {
  const QModelIndex index = model_->indexFor(row_, col_);
  QItemSelectionModel* sel = view_->selectionModel();
  // Leaving when the view already stands there avoids needless cursor changes; there is no
  // selection model until the view has its model.
  if (!sel || sel->currentIndex() == index) return;
  // syncing_ is a counter and not a flag because calls nest: a model reset during setRows comes
  // here while it is already raised, and a flag would be dropped too early.
  ++syncing_;
  sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  --syncing_;
}

void GridControl::clampCurrent() {
  // With row 9 current and 5 rows left the current row becomes 4. The inner max keeps the upper
  // bound at 0 for a grid with no rows, since std::clamp needs a lower bound no higher than the
  // upper one.
  const int row = std::clamp(row_, 0, std::max(rows() - 1, 0));
  const int col = std::clamp(col_, 0, std::max(cols() - 1, 0));
  if (row != row_ || col != col_) moveCurrent(row, col, false);
  else syncViewCurrent();
}

void GridControl::setEnterMovesDown(bool on) { enterMovesDown_ = on; }

// Tells whether Tab, or Shift+Tab when forward is false, has no further cell to go to: the cursor
// is in the last shown cell, or the first. Hidden rows and columns are passed over, so with the
// last of five rows hidden the fourth counts as last. A grid with nothing shown or with no cursor
// answers true.
bool GridControl::tabLeavesGrid(bool forward) const {
  const QAbstractItemModel* m = view_->model();
  const auto shownRow = [this, m](bool last) {
    for (int i = 0; i < m->rowCount(); ++i) {
      const int r = last ? m->rowCount() - 1 - i : i;
      if (!view_->isRowHidden(r)) return r;
    }
    return -1;
  };
  const auto shownCol = [this, m](bool last) {
    for (int i = 0; i < m->columnCount(); ++i) {
      const int c = last ? m->columnCount() - 1 - i : i;
      if (!view_->isColumnHidden(c)) return c;
    }
    return -1;
  };
  const int r = shownRow(forward);
  const int c = shownCol(forward);
  if (r < 0 || c < 0) return true;
  const QModelIndex at = view_->currentIndex();
  if (!at.isValid()) return true;
  return at.row() == r && at.column() == c;
}

// Called by GridView::currentChanged when syncing_ is zero, so the move is passed on as the
// user's. The view's numbers start after the fixed rows and columns and are turned into grid
// numbers here.
void GridControl::onViewCurrentChanged(int modelRow, int modelCol) {
  if (modelRow < 0 || modelCol < 0) return;  // the view lost its cursor; the grid keeps its own
  moveCurrent(model_->gridRow(modelRow), model_->gridCol(modelCol), true);
}

// The scroll bar's value counts rows from the first one that is not fixed: with one fixed row and
// none hidden, a value of 4 means that grid row 5 is on top.
int GridControl::topRow() const {
  view_->layoutNow();
  return fixedRows() + view_->verticalScrollBar()->value();
}

void GridControl::setTopRow(int row) {
  view_->layoutNow();
  // The scroll bar keeps the value within its range, so a row near the end comes into view but may
  // not reach the top.
  view_->verticalScrollBar()->setValue(row - fixedRows());
}

int GridControl::leftCol() const {
  view_->layoutNow();
  return fixedCols() + view_->horizontalScrollBar()->value();
}

void GridControl::setLeftCol(int col) {
  view_->layoutNow();
  view_->horizontalScrollBar()->setValue(col - fixedCols());
}

void GridControl::setScrollBars(GridScrollBars bars) {
  const bool h = bars == GridScrollBars::Horizontal || bars == GridScrollBars::Both;
  const bool v = bars == GridScrollBars::Vertical || bars == GridScrollBars::Both;
  view_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  view_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// ---- rows ----

bool GridControl::removeRow(int row) {
  view_->finishEditing();
  ++syncing_;
  const bool ok = model_->removeGridRow(row);
  --syncing_;
  clampCurrent();
  return ok;
}

bool GridControl::insertRow(int row) {
  view_->finishEditing();
  ++syncing_;
  const bool ok = model_->insertGridRow(row);
  --syncing_;
  clampCurrent();
  return ok;
}

// The number of rows stays the same, so there is nothing to clamp; only the view's cursor may have
// followed its row and is put back.
bool GridControl::moveRow(int from, int to) {
  view_->finishEditing();
  ++syncing_;
  const bool ok = model_->moveGridRow(from, to);
  --syncing_;
  syncViewCurrent();
  return ok;
}

void GridControl::reorderRows(const std::vector<int>& order) {
  view_->finishEditing();
  ++syncing_;
  model_->reorderRows(order);
  --syncing_;
  syncViewCurrent();
  view_->viewport()->update();
}

// ---- layout ----

int GridControl::twipsToPixels(int twips) const { return twipsToPixelsAt(twips, logicalDpiX()); }
int GridControl::pixelsToTwips(int pixels) const { return qRound(pixelsToTwipsAt(pixels, logicalDpiX())); }

int GridControl::widthTwips() const { return pixelsToTwips(width()); }
int GridControl::heightTwips() const { return pixelsToTwips(height()); }

int GridControl::columnWidth(int col) const {
  if (col < 0 || col >= cols()) return 0;
  const int w = model_->column(col).widthTwips;
  // A negative width means that none was set. Zero is a width of its own, and setColumnWidth turns
  // negative values into 0, so it cannot bring the default back.
  return w < 0 ? kDefaultColumnTwips : w;
}

void GridControl::setColumnWidth(int col, int twips) {
  if (col < 0 || col >= cols()) return;
  model_->column(col).widthTwips = std::max(twips, 0);
  applyColumnWidth(col);
}

void GridControl::applyColumnWidth(int col) {
  const int px = twipsToPixels(columnWidth(col));
  // Fixed columns are shown by the view's vertical header, which has sections for rows only, so
  // the header itself takes the width. The other columns are sections of the horizontal header,
  // counted from the first one that is not fixed.
  if (col < fixedCols()) {
    view_->verticalHeader()->setFixedWidth(px);
    return;
  }
  view_->horizontalHeader()->resizeSection(col - fixedCols(), px);
}

void GridControl::applyAllWidths() {
  view_->horizontalHeader()->setVisible(fixedRows() > 0);
  view_->verticalHeader()->setVisible(fixedCols() > 0);
  for (int c = 0; c < cols(); ++c) applyColumnWidth(c);
}

void GridControl::applyRowHeight() {
  // Every row gets the same height, the font's and 4 pixels more, so this has to run again
  // whenever the font changes.
  const int h = fontMetrics().height() + 4;
  view_->verticalHeader()->setDefaultSectionSize(h);
}

GridAlignment GridControl::columnAlignment(int col) const {
  return col >= 0 && col < cols() ? model_->column(col).alignment : GridAlignment::General;
}

void GridControl::setColumnAlignment(int col, GridAlignment a) {
  if (col < 0 || col >= cols()) return;
  model_->column(col).alignment = a;
  model_->columnLayoutChanged(col);
}

GridAlignment GridControl::fixedAlignment(int col) const {
  return col >= 0 && col < cols() ? model_->column(col).fixedAlignment : GridAlignment::General;
}

void GridControl::setFixedAlignment(int col, GridAlignment a) {
  if (col < 0 || col >= cols()) return;
  model_->column(col).fixedAlignment = a;
  model_->columnLayoutChanged(col);
}

void GridControl::setCellAlignment(int row, int col, GridAlignment a) { model_->setCellAlignment(row, col, a); }

void GridControl::setExtendLastColumn(bool on) { view_->horizontalHeader()->setStretchLastSection(on); }

// ---- colours ----

void GridControl::setCellBackColour(int row, int firstCol, int lastCol, const QColor& c) {
  model_->setBackColour(row, firstCol, lastCol, c);
}

QColor GridControl::cellBackColour(int row, int col) const {
  if (auto c = model_->backColour(row, col)) return *c;
  return back_;
}

void GridControl::setCellForeColour(int row, int firstCol, int lastCol, const QColor& c) {
  model_->setForeColour(row, firstCol, lastCol, c);
}

QColor GridControl::cellForeColour(int row, int col) const {
  const GridCell* cell = model_->cell(row, col);
  // The stored colour counts only when the flag is set; without it the cell follows the grid's
  // colour, also when that changes later.
  if (cell && (cell->flags & GridCell::HasFore)) return QColor(cell->fore);
  return fore_;
}

void GridControl::setCellBold(int row, int firstCol, int lastCol, bool bold) {
  model_->setBold(row, firstCol, lastCol, bold);
}

bool GridControl::cellBold(int row, int col) const {
  const GridCell* cell = model_->cell(row, col);
  return cell && (cell->flags & GridCell::Bold);
}

QColor GridControl::backColour() const { return back_; }
QColor GridControl::foreColour() const { return fore_; }

void GridControl::setBackColour(const QColor& c) {
  if (!c.isValid()) return;
  back_ = c;
  applyPalette();
}

void GridControl::setForeColour(const QColor& c) {
  if (!c.isValid()) return;
  fore_ = c;
  applyPalette();
}

void GridControl::applyPalette() {
  QPalette p = view_->palette();
  p.setColor(QPalette::Base, back_);
  p.setColor(QPalette::Text, fore_);
  view_->setPalette(p);
  // With a picture the viewport is not filled with the back colour; GridView::paintEvent lays the
  // tiles there before the cells are drawn.
  view_->viewport()->setAutoFillBackground(picture_.isNull());
  view_->viewport()->update();
}

bool GridControl::setBackgroundPicture(const QString& file) {
  QPixmap pm;
  // An empty name or a file that does not load also removes the picture shown before, and the grid
  // goes back to its plain back colour.
  if (file.isEmpty() || !pm.load(file)) {
    picture_ = QPixmap();
    applyPalette();
    return false;
  }
  picture_ = pm;
  applyPalette();
  return true;
}

void GridControl::clearBackgroundPicture() {
  picture_ = QPixmap();
  applyPalette();
}

void GridControl::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    model_->setBaseFont(font());
    applyRowHeight();
  }
}

// ---- editing ----

void GridControl::setEditable(int mode) {
  editable_ = std::clamp(mode, int(GridEditNone), int(GridEditKeyboardMouse));
  QAbstractItemView::EditTriggers t = QAbstractItemView::NoEditTriggers;
  if (editable_ >= GridEditKeyboard) t = QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed;
  if (editable_ == GridEditKeyboardMouse) t |= QAbstractItemView::DoubleClicked;
  view_->setEditTriggers(t);
  if (editable_ == GridEditNone) view_->finishEditing();
}

void GridControl::setColumnEditMask(int col, const QString& mask) {
  if (col >= 0 && col < cols()) model_->column(col).editMask = mask;
}

QString GridControl::columnEditMask(int col) const {
  return col >= 0 && col < cols() ? model_->column(col).editMask : QString();
}

void GridControl::setColumnDateCell(int col, bool on) {
  if (col >= 0 && col < cols()) model_->column(col).dateCell = on;
}

bool GridControl::columnDateCell(int col) const { return col >= 0 && col < cols() && model_->column(col).dateCell; }

// Looked at when an editor is about to open, so an edit already under way in the column goes on.
// It does not stop the program from setting the text.
void GridControl::setColumnReadOnly(int col, bool on) {
  if (col >= 0 && col < cols()) model_->column(col).readOnly = on;
}

bool GridControl::columnReadOnly(int col) const { return col >= 0 && col < cols() && model_->column(col).readOnly; }

void GridControl::setColumnComboList(int col, const QStringList& items) {
  if (col >= 0 && col < cols()) model_->column(col).comboList = items;
}

QStringList GridControl::columnComboList(int col) const {
  return col >= 0 && col < cols() ? model_->column(col).comboList : QStringList();
}

bool GridControl::isEditing() const { return view_->openEditor() != nullptr; }

// With no editor open both casts give null and the answer is an empty text, the same as for an
// empty editor; isEditing() tells them apart.
QString GridControl::editText() const {
  QWidget* ed = view_->openEditor();
  if (auto* combo = qobject_cast<QComboBox*>(ed)) return combo->currentText();
  if (auto* line = qobject_cast<QLineEdit*>(ed)) return line->text();
  return {};
}

bool GridControl::editOpenedByKey() const { return isEditing() && view_->openedByKey(); }

void GridControl::setHighlight(GridHighlight h) {
  highlight_ = h;
  view_->viewport()->update();
}

// ---- saving ----

QString tabDelimitedField(const QString& text) {
  QString field = text;
  for (QChar& ch : field)
    if (ch == u'\t' || ch == u'\r' || ch == u'\n') ch = u' ';
  if (!field.contains(u'"')) return field;
  field.replace(QChar(u'"'), QStringLiteral("\"\""));
  return u'"' + field + u'"';
}

QByteArray GridControl::tabDelimitedText(bool includeFixed) const {
  const int firstRow = includeFixed ? 0 : fixedRows();
  const int firstCol = includeFixed ? 0 : fixedCols();
  QString out;
  out.reserve((rows() - firstRow) * (cols() - firstCol) * 8);
  for (int r = firstRow; r < rows(); ++r) {
    for (int c = firstCol; c < cols(); ++c) {
      // The tab goes between cells and not after the last, so a row of three empty cells is two
      // tabs. Each row ends with a line break, the last one too.
      if (c > firstCol) out += u'\t';
      out += tabDelimitedField(model_->cell(r, c)->text);
    }
    out += u"\r\n";
  }
  return encode1252(out);
}

// Writes what the cells hold. Text in an editor that is still open is not in its cell yet and so
// is not saved; end the edit first to include it.
WriteResult GridControl::saveToFile(const QString& fullPath, bool includeFixed) const {
  return saveWholeFile(fullPath, tabDelimitedText(includeFixed));
}

// ---- sorting ----

void GridControl::setHeadingClickSorts(bool on) {
  headingSorts_ = on;
  QHeaderView* h = view_->horizontalHeader();
  h->setSectionsClickable(on);
  h->setSortIndicatorShown(on);
  h->setSortIndicator(-1, Qt::AscendingOrder);  // no direction shown before the first sort
  // Forgets the last sorted column, so after this call the first click on any heading sorts
  // upwards.
  lastSortCol_ = -1;
}

void GridControl::setColumnSortKey(int col, GridSortKeyFunction key) {
  if (col >= 0 && col < cols()) model_->column(col).sortKey = std::move(key);
}

// Rows move under the current cell, which keeps its row number, and the view's cursor is set back
// to it. The heading's arrow and lastSortCol_ are left as they were; a click on a heading sets
// them in onHeadingClicked.
void GridControl::sort(int col, GridSortOrder order) {
  if (col < 0 || col >= cols()) return;
  view_->finishEditing();
  ++syncing_;
  model_->sortRows(col, order);
  --syncing_;
  syncViewCurrent();
  view_->viewport()->update();
}

QList<int> GridControl::lastSortOrigins() const { return model_->lastSortOrigins(); }

void GridControl::onHeadingClicked(int section) {
  if (!headingSorts_) return;
  const int col = section + fixedCols();
  // A click on the column sorted last turns its direction round: up, down, up again. A click on
  // any other column starts upwards.
  const GridSortOrder order = (col == lastSortCol_ && lastSortOrder_ == GridSortOrder::Ascending)
                                  ? GridSortOrder::Descending
                                  : GridSortOrder::Ascending;
  sort(col, order);
  lastSortCol_ = col;
  lastSortOrder_ = order;
  view_->horizontalHeader()->setSortIndicator(
      section, order == GridSortOrder::Ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  // Sent last, so that a listener finds the rows in their new order and the arrow already set.
  emit sorted(col, order);
}

// ---- scroll tips ----

void GridControl::setScrollTips(bool on) { scrollTips_ = on; }

void GridControl::setScrollTipText(const QString& text) { tipText_ = text; }

void GridControl::onSliderMoved(int value) {
  if (!scrollTips_) return;
  // The text is asked for and answered within one call: it is cleared, scrollTipWanted goes out,
  // and a listener calls setScrollTipText before the emit returns. A queued connection would
  // answer too late. If nobody answers, no tip is shown.
  tipText_.clear();
  emit scrollTipWanted(value + fixedRows());
  if (tipText_.isEmpty()) return;
  QScrollBar* bar = view_->verticalScrollBar();
  // The bar's own initStyleOption is protected, so the values the style needs to place the handle
  // are filled in by hand.
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.orientation = Qt::Vertical;
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.pageStep = bar->pageStep();
  opt.singleStep = bar->singleStep();
  const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
  const QPoint at = bar->mapToGlobal(QPoint(0, handle.center().y()));
  // Puts the tip left of the bar, level with the middle of the handle: the text's width and 24
  // pixels more from the bar's left edge.
  QToolTip::showText(QPoint(at.x() - fontMetrics().horizontalAdvance(tipText_) - 24, at.y()), tipText_, bar);
}

// ---- events of the parts ----

bool GridControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    paintCorner(corner_);
    // Returning true keeps the corner button from painting itself over what was just drawn.
    return true;
  }
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
    auto* k = static_cast<QKeyEvent*>(event);
    emit editKeyPressed(k->key(), k->modifiers());
    // The signal goes out before the editor acts on the key, so editText() still gives the text
    // without it. Returning false lets the key go on to the editor.
    return false;
  }
  // Releases over the headings reach the view's headers and not GridView::mouseReleaseEvent, so
  // they are reported from here, turned into the control's coordinates. The event then goes on to
  // the header, which needs it for its own clicks.
  if (event->type() == QEvent::MouseButtonRelease &&
      (watched == view_->horizontalHeader()->viewport() || watched == view_->verticalHeader()->viewport())) {
    auto* m = static_cast<QMouseEvent*>(event);
    const QPoint pos = static_cast<QWidget*>(watched)->mapTo(this, m->position().toPoint());
    emit mouseReleased(m->button(), m->modifiers(), pos);
    if (m->button() == Qt::RightButton) emit rightButtonReleased(m->globalPosition().toPoint());
  }
  return QWidget::eventFilter(watched, event);
}

void GridControl::paintCorner(QWidget* corner) {
  QPainter p(corner);
  QStyleOptionHeader opt;
  opt.initFrom(view_->horizontalHeader());
  // The corner is drawn as a heading cell, not as the disabled button Qt keeps there.
  opt.state |= QStyle::State_Enabled | QStyle::State_Raised;
  opt.rect = corner->rect();
  opt.position = QStyleOptionHeader::OnlyOneSection;
  opt.orientation = Qt::Horizontal;
  // Cell 0, 0 is in the corner only when there is both a fixed row and a fixed column; otherwise
  // the corner is drawn without text.
  if (fixedRows() > 0 && fixedCols() > 0) {
    opt.text = model_->text(0, 0);
    opt.textAlignment = model_->cellData(0, 0, Qt::TextAlignmentRole).value<Qt::Alignment>();
    if (auto c = model_->backColour(0, 0)) {
      // Both roles get the colour, so that it shows whichever of them the style fills a heading
      // with.
      opt.palette.setColor(QPalette::Button, *c);
      opt.palette.setColor(QPalette::Window, *c);
    }
  }
  corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
}

}  // namespace qm
