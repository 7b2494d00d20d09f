/*
 * Keeps the grid's cells, heading row and fixed column included, as rows in grid coordinates, and
 * presents them to Qt views as a table of the scrolling part only. Fixed cells reach a view as
 * header sections, and the corner cell has a signal of its own, so each change is translated by
 * subtracting the fixed counts. Changes to cells within a row go through one notifier, which
 * signals at once or, inside a batch, collects spans that the outermost end of the batch reports.
 * Changes of shape use Qt's begin and end calls around the data change, in that order. Sorting
 * works out a permutation of the scrolling rows and hands it to the same reordering step that
 * callers can use directly.
 */
#include "platform/grid/gridmodel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/caseless.h"

namespace qm {

namespace {

// No cell is wide enough to show more characters than this: the view is given no more of a
// text, so a damaged file's overlong item costs nothing to paint.
constexpr qsizetype ShownLength = 1024;
// No number a cell aligns or sorts by is longer than this.
constexpr qsizetype NumberLength = 64;

// A cell text that reads as a number as a whole: blanks around it, a leading currency sign
// and thousands commas allowed ("1,200.00", "$32.50", " 7 ").
std::optional<double> numberIn(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text[from].isSpace()) ++from;
  while (to > from && text[to - 1].isSpace()) --to;
  // The length is tested before the text is copied, so an overlong text costs neither a copy nor a
  // parse.
  if (from == to || to - from > NumberLength) return std::nullopt;
  QString t = text.mid(from, to - from);
  // The sign is taken out on either side of a minus: "-$5" and "$-5" both become "-5".
  if (t.startsWith(u'$')) t.remove(0, 1);
  else if (t.startsWith(u"-$")) t.remove(1, 1);
  // Commas are dropped wherever they stand: "1,200.00" gives 1200, and "1,2" gives 12.
  if (t.contains(u',')) t.remove(u',');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

// An empty text counts as blank. Only the ordinary space does; a text holding a tab is not blank
// here.
bool isBlank(const QString& text) {
  for (QChar c : text)
    if (c != u' ') return false;
  return true;
}

}  // namespace

Qt::Alignment toQtAlignment(GridAlignment a, bool numeric) {
  switch (a) {
    case GridAlignment::LeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case GridAlignment::LeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlignment::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case GridAlignment::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case GridAlignment::CenterCenter: return Qt::AlignCenter;
    case GridAlignment::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case GridAlignment::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case GridAlignment::RightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlignment::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case GridAlignment::General: break;
  }
  // Only General looks at the cell's content: numbers go right and other text left, as in a
  // spreadsheet.
  return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) { setBaseFont(QFont()); }

// The bold variant is built here once, so that bold cells can be answered without making a font at
// each paint. Nothing is signalled; a view showing the old font has to be refreshed by the caller.
void GridModel::setBaseFont(const QFont& f) {
  baseFont_ = f;
  boldFont_ = f;
  boldFont_.setBold(true);
}

// Null outside the grid. The pointer leads into the row storage, so it must not be kept across a
// change of rows or columns.
const GridCell* GridModel::cell(int row, int col) const {
  if (!validCell(row, col)) return nullptr;
  return &rows_[row][col];
}

QString GridModel::text(int row, int col) const {
  const GridCell* c = cell(row, col);
  return c ? c->text : QString();
}

// Fixed cells have no index and give an invalid one. With one fixed row and one fixed column, grid
// cell (3, 2) is index (2, 1).
QModelIndex GridModel::indexFor(int row, int col) const {
  if (row < fixedRows_ || col < fixedCols_ || !validCell(row, col)) return {};
  return index(row - fixedRows_, col - fixedCols_);
}

void GridModel::beginBatch() { ++batching_; }

void GridModel::endBatch() {
  // Only the outermost end reports; an end without a begin does nothing.
  if (batching_ == 0 || --batching_ > 0) return;
  // The marks are taken and reset before anything is emitted, so a slot that starts a batch of its
  // own begins with empty ones.
  auto take = [](Dirty& d) {
    const Dirty out = d;
    d = Dirty();
    return out;
  };
  const Dirty rows = take(dirtyRows_), cols = take(dirtyCols_);
  const Dirty headerRows = take(dirtyHeaderRows_), headerCols = take(dirtyHeaderCols_);
  const bool corner = std::exchange(dirtyCorner_, false);
  const int rowCount = this->rowCount(), colCount = columnCount();
  if (corner) emit cornerChanged();
  // Rows or columns removed meanwhile leave only what is still there to tell.
  if (headerCols.first <= headerCols.last && headerCols.first < colCount)
    emit headerDataChanged(Qt::Horizontal, headerCols.first, std::min(headerCols.last, colCount - 1));
  if (headerRows.first <= headerRows.last && headerRows.first < rowCount)
    emit headerDataChanged(Qt::Vertical, headerRows.first, std::min(headerRows.last, rowCount - 1));
  // There is one row span and one column span, so the view hears of the whole rectangle they
  // cross, unchanged cells in it included. No roles are named, which tells Qt that all may have
  // changed.
  if (rows.first <= rows.last && cols.first <= cols.last && rows.first < rowCount && cols.first < colCount)
    emit dataChanged(index(rows.first, cols.first),
                     index(std::min(rows.last, rowCount - 1), std::min(cols.last, colCount - 1)));
}

// Takes a column range of one row in grid coordinates, already clamped by the caller, and splits
// it into its fixed and scrolling parts, as Qt has a different signal for each.
void GridModel::cellsChanged(int row, int firstCol, int lastCol, const QList<int>& roles) {
  const bool fixedRow = row < fixedRows_;
  // With one fixed column, a range 0 to 3 gives scrollFirst 1: column 0 is told as a row header
  // and the rest as view columns 0 to 2.
  const int scrollFirst = std::max(firstCol, fixedCols_);
  if (batching_ > 0) {
    if (fixedRow) {
      // The corner is in both the fixed row and the fixed column, so neither header has a section
      // for it.
      if (firstCol < fixedCols_) dirtyCorner_ = true;
      if (scrollFirst <= lastCol) dirtyHeaderCols_.add(scrollFirst - fixedCols_, lastCol - fixedCols_);
      return;
    }
    if (firstCol < fixedCols_) dirtyHeaderRows_.add(row - fixedRows_, row - fixedRows_);
    if (scrollFirst <= lastCol) {
      dirtyRows_.add(row - fixedRows_, row - fixedRows_);
      dirtyCols_.add(scrollFirst - fixedCols_, lastCol - fixedCols_);
    }
    return;
  }
  if (fixedRow) {
    if (firstCol < fixedCols_) emit cornerChanged();
    if (scrollFirst <= lastCol) emit headerDataChanged(Qt::Horizontal, scrollFirst - fixedCols_, lastCol - fixedCols_);
    return;
  }
  if (firstCol < fixedCols_) emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
  if (scrollFirst <= lastCol)
    emit dataChanged(index(row - fixedRows_, scrollFirst - fixedCols_), index(row - fixedRows_, lastCol - fixedCols_),
                     roles);
}

bool GridModel::setText(int row, int col, const QString& text) {
  if (!validCell(row, col)) return false;
  GridCell& c = rows_[row][col];
  // An unchanged text is neither signalled nor reported, so false means "nothing changed" as well
  // as "outside the grid".
  if (c.text == text) return false;
  c.text = text;
  // Alignment is among the roles because a General cell changes sides when its text becomes a
  // number or stops being one.
  cellsChanged(row, col, col, {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole});
  // Called for each changed cell even inside a batch, which holds back only the signals to the
  // view.
  if (textChanged_) textChanged_(row, col);
  return true;
}

// Drops texts and cell formatting but keeps the grid's size and the column settings. The text
// callback is not called for the emptied cells.
void GridModel::clearCells() {
  beginResetModel();
  for (Row& r : rows_)
    for (GridCell& c : r) c = GridCell();
  endResetModel();
  emit cornerChanged();
}

namespace {
// Clamps a column range to the grid; false when nothing is left.
bool clampRange(int cols, int& first, int& last) {
  // In a grid of 10 columns, -2 to 99 becomes 0 to 9, while 5 to 3 is refused as empty.
  first = std::max(first, 0);
  last = std::min(last, cols - 1);
  return first <= last;
}
}  // namespace

void GridModel::setBackColour(int row, int firstCol, int lastCol, const QColor& colour) {
  if (row < 0 || row >= rows() || !clampRange(cols_, firstCol, lastCol)) return;
  for (int c = firstCol; c <= lastCol; ++c) {
    GridCell& cell = rows_[row][c];
    // The flag, not the stored value, says whether the cell has a colour, so black is a colour
    // like any other. An invalid colour just clears the flag. Transparency is not kept.
    if (colour.isValid()) {
      cell.back = colour.rgb();
      cell.flags |= GridCell::HasBack;
    } else {
      cell.flags &= ~GridCell::HasBack;
    }
  }
  cellsChanged(row, firstCol, lastCol, {Qt::BackgroundRole});
}

void GridModel::setForeColour(int row, int firstCol, int lastCol, const QColor& colour) {
  if (row < 0 || row >= rows() || !clampRange(cols_, firstCol, lastCol)) return;
  for (int c = firstCol; c <= lastCol; ++c) {
    GridCell& cell = rows_[row][c];
    if (colour.isValid()) {
      cell.fore = colour.rgb();
      cell.flags |= GridCell::HasFore;
    } else {
      cell.flags &= ~GridCell::HasFore;
    }
  }
  cellsChanged(row, firstCol, lastCol, {Qt::ForegroundRole});
}

void GridModel::setBold(int row, int firstCol, int lastCol, bool bold) {
  if (row < 0 || row >= rows() || !clampRange(cols_, firstCol, lastCol)) return;
  for (int c = firstCol; c <= lastCol; ++c) {
    GridCell& cell = rows_[row][c];
    if (bold) cell.flags |= GridCell::Bold;
    else cell.flags &= ~GridCell::Bold;
  }
  cellsChanged(row, firstCol, lastCol, {Qt::FontRole});
}

void GridModel::setCellAlignment(int row, int col, GridAlignment a) {
  if (!validCell(row, col)) return;
  GridCell& cell = rows_[row][col];
  cell.align = quint8(a);
  // From here on the cell ignores its column's alignment, until clearCellAlignment drops the flag.
  cell.flags |= GridCell::HasAlign;
  cellsChanged(row, col, col, {Qt::TextAlignmentRole});
}

void GridModel::clearCellAlignment(int row, int col) {
  if (!validCell(row, col)) return;
  rows_[row][col].flags &= ~GridCell::HasAlign;
  cellsChanged(row, col, col, {Qt::TextAlignmentRole});
}

// Empty both outside the grid and for a cell without its own colour, which leaves the choice of a
// default to the caller.
std::optional<QColor> GridModel::backColour(int row, int col) const {
  const GridCell* c = cell(row, col);
  if (!c || !(c->flags & GridCell::HasBack)) return std::nullopt;
  return QColor(c->back);
}

// Cells without their own alignment look it up in the column when asked, so a column setting
// changes no cell; the view only has to be told to ask again.
void GridModel::columnLayoutChanged(int col) {
  if (col < 0 || col >= cols_) return;
  if (col < fixedCols_) {
    emit cornerChanged();
    // The guard keeps an empty grid from announcing a range that ends at -1.
    if (rowCount() > 0) emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    return;
  }
  if (fixedRows_ > 0) emit headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
  if (rowCount() > 0)
    emit dataChanged(index(0, col - fixedCols_), index(rowCount() - 1, col - fixedCols_), {Qt::TextAlignmentRole});
}

// ---- size ----

void GridModel::setRows(int n) {
  n = std::max(n, 0);
  const int old = rows();
  if (n == old) return;
  // Here the heading row itself goes. Row removal signals can describe scrolling rows only, so the
  // whole model is reset and the fixed count lowered with it.
  if (n < fixedRows_) {
    beginResetModel();
    rows_.resize(n);
    fixedRows_ = n;
    endResetModel();
    emit cornerChanged();
    return;
  }
  if (n > old) {
    // With one fixed row, growing from 5 to 8 rows announces view rows 4 to 6.
    beginInsertRows({}, old - fixedRows_, n - fixedRows_ - 1);
    rows_.reserve(n);
    const Row blank = emptyRow();
    for (int i = old; i < n; ++i) rows_.append(blank);
    endInsertRows();
  } else {
    beginRemoveRows({}, n - fixedRows_, old - fixedRows_ - 1);
    rows_.resize(n);
    endRemoveRows();
  }
}

void GridModel::setCols(int n) {
  n = std::max(n, 0);
  if (n == cols_) return;
  beginResetModel();
  cols_ = n;
  columns_.resize(n);
  // Every row must hold exactly cols_ cells and columns_ as many entries, since cells and column
  // settings are indexed after a check against the grid's size alone.
  for (Row& r : rows_) r.resize(n);
  fixedCols_ = std::min(fixedCols_, n);
  endResetModel();
  emit cornerChanged();
}

void GridModel::setFixedRows(int n) {
  n = std::clamp(n, 0, 1);
  if (n == fixedRows_) return;
  // Existing cells stay where they are in the grid, but the step between grid and view rows
  // changes, so every index a view holds would be off by one without a reset.
  beginResetModel();
  // An empty grid gains a row to serve as the heading; otherwise the present first row becomes it.
  if (rows() < n) rows_.append(emptyRow());
  fixedRows_ = n;
  endResetModel();
  emit cornerChanged();
}

void GridModel::setFixedCols(int n) {
  n = std::clamp(n, 0, 1);
  if (n == fixedCols_) return;
  beginResetModel();
  // As with rows, a grid without columns gains one, and each row is widened to match.
  if (cols_ < n) {
    cols_ = n;
    columns_.resize(n);
    for (Row& r : rows_) r.resize(n);
  }
  fixedCols_ = n;
  endResetModel();
  emit cornerChanged();
}

// ---- rows ----

bool GridModel::removeGridRow(int row) {
  if (row < fixedRows_ || row >= rows()) return false;
  beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
  rows_.removeAt(row);
  endRemoveRows();
  return true;
}

bool GridModel::insertGridRow(int row) {
  // A row equal to rows() is allowed and adds at the end.
  if (row < fixedRows_ || row > rows()) return false;
  beginInsertRows({}, row - fixedRows_, row - fixedRows_);
  rows_.insert(row, emptyRow());
  endInsertRows();
  return true;
}

bool GridModel::moveGridRow(int from, int to) {
  if (from < fixedRows_ || from >= rows() || to < fixedRows_ || to >= rows()) return false;
  if (from == to) return true;
  // Qt names the destination as the row before which the moved row lands.
  const int dest = (to > from ? to + 1 : to) - fixedRows_;
  // With one fixed row, moving row 2 to 5 passes source 1 and destination 5. The destination
  // cannot be the source or the row after it, which Qt would refuse, because equal positions have
  // already returned.
  beginMoveRows({}, from - fixedRows_, from - fixedRows_, {}, dest);
  rows_.move(from, to);
  endMoveRows();
  return true;
}

void GridModel::sortRows(int col, GridSortOrder order) {
  if (col < 0 || col >= cols_ || rows() - fixedRows_ < 2) return;
  // Keys once per row: blank texts first, then numbers by value, then other text without
  // regard to letter case. Equal keys keep their order.
  struct Key {
    int kind;
    double number;
    QString folded;
  };
  const int first = fixedRows_;
  const int n = rows() - first;
  std::vector<Key> keys;
  keys.reserve(n);
  const GridSortKeyFunction& own = columns_[col].sortKey;
  for (int i = 0; i < n; ++i) {
    const QString& t = rows_[first + i][col].text;
    // A column's own key function replaces the built-in scheme entirely, blanks included; its
    // group is compared first, in the place of the kinds 0, 1 and 2.
    if (own) {
      GridSortKey k = own(t);
      keys.push_back({k.group, k.number, std::move(k.text)});
    } else if (isBlank(t)) {
      keys.push_back({0, 0, {}});
    } else if (auto v = numberIn(t)) {
      keys.push_back({1, *v, {}});
    } else {
      keys.push_back({2, 0, caseFolded(t)});
    }
  }
  // Compares kind, then number, then text, so "9" comes before "10", and both come after a blank
  // and before "abc".
  auto less = [&keys](int a, int b) {
    const Key& x = keys[a];
    const Key& y = keys[b];
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.number != y.number) return x.number < y.number;
    return x.folded < y.folded;
  };
  // Row positions are sorted rather than the rows: perm[i] ends up as the old position of the row
  // that belongs at i.
  std::vector<int> perm(n);
  for (int i = 0; i < n; ++i) perm[i] = i;
  // Descending swaps the arguments instead of reversing an ascending result, which would also turn
  // round the rows with equal keys. Blanks come last this way.
  if (order == GridSortOrder::Descending)
    std::stable_sort(perm.begin(), perm.end(), [&less](int a, int b) { return less(b, a); });
  else std::stable_sort(perm.begin(), perm.end(), less);

  reorderRows(perm);
}

void GridModel::reorderRows(const std::vector<int>& perm) {
  const int first = fixedRows_;
  const int n = rows() - first;
  if (int(perm.size()) != n) return;
  // Only a true permutation is applied.
  std::vector<int> newPos(size_t(n), -1);
  // Builds the inverse of perm; an entry already filled means a position named twice. For perm {2,
  // 0, 1}, newPos is {1, 2, 0}. The check is finished before any signal or move, so a refused
  // order leaves everything as it was.
  for (int i = 0; i < n; ++i) {
    if (perm[size_t(i)] < 0 || perm[size_t(i)] >= n || newPos[size_t(perm[size_t(i)])] >= 0) return;
    newPos[size_t(perm[size_t(i)])] = i;
  }
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Read only after the signal above, because its receivers may create persistent indexes in
  // answer to it, and those must be carried over too.
  const QModelIndexList before = persistentIndexList();
  QList<Row> sorted;
  sorted.reserve(rows());
  for (int i = 0; i < first; ++i) sorted.append(std::move(rows_[i]));
  // Rows are moved out, not copied, which relies on the check above: a position named twice would
  // yield an emptied row.
  for (int i = 0; i < n; ++i) sorted.append(std::move(rows_[first + perm[size_t(i)]]));
  rows_ = std::move(sorted);
  // In grid coordinates, with fixed rows standing for themselves: perm {2, 0, 1} under one fixed
  // row gives {0, 3, 1, 2}.
  lastSortOrigins_.resize(first + n);
  for (int i = 0; i < first; ++i) lastSortOrigins_[i] = i;
  for (int i = 0; i < n; ++i) lastSortOrigins_[first + i] = first + perm[i];
  QModelIndexList after;
  after.reserve(before.size());
  // Sends each persistent index along with its row, so a view's current cell and selection follow
  // the moved rows.
  for (const QModelIndex& i : before) after.append(index(newPos[size_t(i.row())], i.column()));
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---- item model ----

int GridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent has no children, as Qt expects of a flat table.
  return parent.isValid() ? 0 : std::max(rows() - fixedRows_, 0);
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(cols_ - fixedCols_, 0);
}

QVariant GridModel::cellData(int row, int col, int role) const {
  const GridCell* c = cell(row, col);
  if (!c) return {};
  switch (role) {
    case Qt::DisplayRole: return c->text.size() > ShownLength ? c->text.left(ShownLength) : c->text;
    // The editor gets the whole text; the shortened one would cut off the rest once the edit was
    // stored.
    case Qt::EditRole: return c->text;
    case Qt::BackgroundRole:
      if (c->flags & GridCell::HasBack) return QColor(c->back);
      // An empty answer leaves the cell to the view's own default.
      return {};
    case Qt::ForegroundRole:
      if (c->flags & GridCell::HasFore) return QColor(c->fore);
      return {};
    case Qt::FontRole:
      if (c->flags & GridCell::Bold) return boldFont_;
      return {};
    case Qt::TextAlignmentRole: {
      const bool fixed = row < fixedRows_ || col < fixedCols_;
      // The cell's own alignment wins, then the column's setting for fixed or for scrolling cells.
      const GridAlignment a = (c->flags & GridCell::HasAlign) ? GridAlignment(c->align)
                              : fixed                         ? columns_[col].fixedAlignment
                                                              : columns_[col].alignment;
      // The text is parsed only under General, as this is asked each time a cell is painted.
      const bool numeric = a == GridAlignment::General && numberIn(c->text).has_value();
      return QVariant::fromValue(toQtAlignment(a, numeric));
    }
    default: return {};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  return cellData(gridRow(index.row()), gridCol(index.column()), role);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  setText(gridRow(index.row()), gridCol(index.column()), value.toString());
  // True even when the text was the same: setText then returns false, but the edit was not
  // refused.
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // The same for every scrolling cell; read-only columns and the editing mode play no part here.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    // An empty text is given because the base class would number the sections.
    if (fixedRows_ == 0) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    // The heading is grid row 0, so only the section needs shifting past the fixed column.
    return cellData(0, gridCol(section), role);
  }
  if (fixedCols_ == 0) return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
  return cellData(gridRow(section), 0, role);
}

}  // namespace qm
