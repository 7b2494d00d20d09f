#include "platform/itemviewaccessible.h"
#include "platform/accessibletree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCalendarWidget>
#include <QHash>
#include <QHeaderView>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace qm::ui {
namespace {

// The control itself has the keyboard focus (a control whose focus goes to another has it
// only through that one).
bool ownsFocus(const QWidget* w) { return w && QApplication::focusWidget() == w; }

// A view's children are numbered as the views number them in their focus events: a table
// has a heading row and a heading column before its cells, shown or not (the corner first);
// a list has one item a row.
struct Layout {
  bool table = false;
  int rows = 0;  // the model's rows and columns
  int cols = 0;
  int count() const { return table ? (rows + 1) * (cols + 1) : rows; }
};

class ItemViewAccessible;

// A part of a view without children of its own (a cell or a heading): its parent is the view.
template <class View>
class ViewPartAccessible : public QAccessibleInterface {
 public:
  explicit ViewPartAccessible(View* view) : view_(view) {}
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

 protected:
  QPointer<View> view_;
};

// One cell of a view.
class CellAccessible : public ViewPartAccessible<QAbstractItemView>,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  CellAccessible(QAbstractItemView* view, const QModelIndex& index, QAccessible::Role role)
      : ViewPartAccessible(view), index_(index), role_(role) {}

  const QPersistentModelIndex& index() const { return index_; }

  bool isValid() const override { return view_ && index_.isValid(); }
  QAccessible::Role role() const override { return role_; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      const QString own = index_.data(Qt::AccessibleTextRole).toString();
      return own.isEmpty() ? index_.data(Qt::DisplayRole).toString() : own;
    }
    if (t == QAccessible::Description) return index_.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = view_->visualRect(index_);
    return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) return s;
    const QRect shown(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
    if (!view_->isVisible() || !shown.intersects(rect())) s.invisible = true;
    else if (coveredByPanelInFront(view_)) s.offscreen = true;
    QItemSelectionModel* sel = view_->selectionModel();
    const Qt::ItemFlags flags = index_.flags();
    if (flags & Qt::ItemIsSelectable) {
      s.selectable = true;
      s.focusable = true;
    }
    if (sel && sel->isSelected(index_)) s.selected = true;
    // The current cell is the focus only while its view has the keyboard focus.
    if (sel && sel->currentIndex() == index_ && ownsFocus(view_)) s.focused = true;
    if ((flags & Qt::ItemIsEditable) && view_->editTriggers() != QAbstractItemView::NoEditTriggers) s.editable = true;
    if (flags & Qt::ItemIsUserCheckable) s.checkable = true;
    if (index_.data(Qt::CheckStateRole).toInt() == Qt::Checked) s.checked = true;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The cell interface.
  bool isSelected() const override { return isValid() && view_->selectionModel()->isSelected(index_); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return index_.column(); }
  int rowIndex() const override { return index_.row(); }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // The action interface: the press a screen reader gives a cell makes it current, as the
  // keyboard would, once the press has been answered: a handler of the new current cell may
  // open a message box, which would otherwise hold the caller until it closed.
  QStringList actionNames() const override { return isValid() ? QStringList{pressAction()} : QStringList(); }
  void doAction(const QString& action) override {
    if (!isValid() || action != pressAction()) return;
    QTimer::singleShot(0, view_.data(), [view = view_, index = index_] {
      if (!view || !index.isValid()) return;
      view->setCurrentIndex(index);
      view->scrollTo(index);
    });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPersistentModelIndex index_;
  QAccessible::Role role_;
};

// A heading cell of a table (section -1 with the vertical orientation: the corner).
class HeadingAccessible : public ViewPartAccessible<QTableView> {
 public:
  HeadingAccessible(QTableView* view, int section, Qt::Orientation o)
      : ViewPartAccessible(view), section_(section), o_(o) {}

  bool isValid() const override { return view_ != nullptr; }
  QAccessible::Role role() const override {
    return o_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
  }
  QString text(QAccessible::Text t) const override {
    if (!view_ || section_ < 0 || t != QAccessible::Name || !view_->model()) return {};
    return view_->model()->headerData(section_, o_, Qt::DisplayRole).toString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QHeaderView* h = header();
    if (!h || h->isHidden() || section_ < 0) return {};
    const int at = h->sectionViewportPosition(section_);
    const int size = h->sectionSize(section_);
    const QRect r = o_ == Qt::Horizontal ? QRect(at, 0, size, h->height()) : QRect(0, at, h->width(), size);
    return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    QHeaderView* h = header();
    if (!h || !h->isVisible() || section_ < 0 || h->isSectionHidden(section_)) s.invisible = true;
    else if (coveredByPanelInFront(view_)) s.offscreen = true;
    return s;
  }
  int section() const { return section_; }
  Qt::Orientation orientation() const { return o_; }

 private:
  QHeaderView* header() const {
    if (!view_) return nullptr;
    return o_ == Qt::Horizontal ? view_->horizontalHeader() : view_->verticalHeader();
  }
  int section_;
  Qt::Orientation o_;
};

// A list or table view: the widget with its cells as children.
class ItemViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit ItemViewAccessible(QAbstractItemView* v)
      : QAccessibleWidget(v, qobject_cast<QTableView*>(v) ? QAccessible::Table : QAccessible::List) {}
  ~ItemViewAccessible() override { dropCells(); }

  QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(object()); }
  QTableView* tableView() const { return qobject_cast<QTableView*>(view()); }

  Layout layout() const {
    Layout l;
    const QAbstractItemModel* m = view()->model();
    if (!m) return l;
    l.table = tableView() != nullptr;
    l.rows = m->rowCount(view()->rootIndex());
    l.cols = l.table ? m->columnCount(view()->rootIndex()) : 1;
    return l;
  }
  // The model index a list shows in its one column.
  int listColumn() const {
    auto* list = qobject_cast<QListView*>(view());
    return list ? list->modelColumn() : 0;
  }

  int logicalIndex(const QModelIndex& index) const {
    const Layout l = layout();
    if (!index.isValid() || index.model() != view()->model()) return -1;
    if (!l.table) return index.row();
    return (index.row() + 1) * (l.cols + 1) + index.column() + 1;
  }

  int childCount() const override { return layout().count(); }

  QAccessibleInterface* child(int i) const override {
    const Layout l = layout();
    if (i < 0 || i >= l.count()) return nullptr;
    if (auto id = cells_.value(i)) {
      QAccessibleInterface* cached = QAccessible::accessibleInterface(id);
      if (cached && stillAt(cached, i)) return cached;
      QAccessible::deleteAccessibleInterface(id);
      cells_.remove(i);
    }
    QAccessibleInterface* made = nullptr;
    if (l.table) {
      const int row = i / (l.cols + 1) - 1;
      const int col = i % (l.cols + 1) - 1;
      if (row < 0) made = new HeadingAccessible(tableView(), col, col < 0 ? Qt::Vertical : Qt::Horizontal);
      else if (col < 0) made = new HeadingAccessible(tableView(), row, Qt::Vertical);
      else made = new CellAccessible(view(), view()->model()->index(row, col, view()->rootIndex()), QAccessible::Cell);
    } else {
      made = new CellAccessible(view(), view()->model()->index(i, listColumn(), view()->rootIndex()),
                                QAccessible::ListItem);
    }
    cells_.insert(i, QAccessible::registerAccessibleInterface(made));
    return made;
  }

  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!c) return -1;
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == c) return it.key();
    return -1;
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(at);
    return index.isValid() ? child(logicalIndex(index)) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    if (!ownsFocus(view())) return nullptr;
    const QModelIndex current = view()->currentIndex();
    return current.isValid() ? child(logicalIndex(current)) : nullptr;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The table interface.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    const Layout l = layout();
    if (row < 0 || row >= l.rows || column < 0 || column >= l.cols) return nullptr;
    return l.table ? child((row + 1) * (l.cols + 1) + column + 1) : child(row);
  }
  int rowCount() const override { return layout().rows; }
  int columnCount() const override { return layout().cols; }
  QString columnDescription(int column) const override {
    const QAbstractItemModel* m = view()->model();
    return m && tableView() ? m->headerData(column, Qt::Horizontal).toString() : QString();
  }
  QString rowDescription(int row) const override {
    const QAbstractItemModel* m = view()->model();
    return m && tableView() ? m->headerData(row, Qt::Vertical).toString() : QString();
  }
  int selectedCellCount() const override { return int(selectedIndexes().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> out;
    for (const QModelIndex& i : selectedIndexes())
      if (QAccessibleInterface* c = child(logicalIndex(i))) out.append(c);
    return out;
  }
  int selectedColumnCount() const override { return int(selectedColumns().size()); }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  QList<int> selectedColumns() const override {
    QList<int> out;
    if (QItemSelectionModel* s = view()->selectionModel())
      for (const QModelIndex& i : s->selectedColumns()) out.append(i.column());
    return out;
  }
  QList<int> selectedRows() const override {
    QList<int> out;
    if (QItemSelectionModel* s = view()->selectionModel())
      for (const QModelIndex& i : s->selectedRows()) out.append(i.row());
    return out;
  }
  bool isColumnSelected(int column) const override {
    QItemSelectionModel* s = view()->selectionModel();
    return s && s->isColumnSelected(column, view()->rootIndex());
  }
  bool isRowSelected(int row) const override {
    QItemSelectionModel* s = view()->selectionModel();
    return s && s->isRowSelected(row, view()->rootIndex());
  }
  // A screen reader selects by making a cell current (CellAccessible's press), as the keys
  // do; whole rows and columns are not selected on their own.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

  QList<QAccessibleInterface*> headingsOf(const CellAccessible* cell, Qt::Orientation o) const {
    const Layout l = layout();
    if (!l.table || !cell->isValid()) return {};
    const int i = o == Qt::Horizontal ? cell->index().column() + 1 : (cell->index().row() + 1) * (l.cols + 1);
    QAccessibleInterface* h = child(i);
    return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>();
  }

 private:
  QModelIndexList selectedIndexes() const {
    QItemSelectionModel* s = view()->selectionModel();
    return s ? s->selectedIndexes() : QModelIndexList();
  }
  // Whether a remembered child still stands at position i (rows move and go).
  bool stillAt(QAccessibleInterface* c, int i) const {
    if (!c->isValid()) return false;
    if (auto* cell = dynamic_cast<CellAccessible*>(c)) return logicalIndex(cell->index()) == i;
    return true;
  }
  void dropCells() {
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  mutable QHash<int, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  auto* t = dynamic_cast<ItemViewAccessible*>(underlyingAccessible(parent()));
  return t ? t->headingsOf(this, Qt::Horizontal) : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
  auto* t = dynamic_cast<ItemViewAccessible*>(underlyingAccessible(parent()));
  return t ? t->headingsOf(this, Qt::Vertical) : QList<QAccessibleInterface*>();
}

// A control whose focus goes to a part of it reads as itself, focused only when it has the
// focus itself.
class ProxiedAccessible : public QAccessibleWidget {
 public:
  ProxiedAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = ownsFocus(widget());
    return s;
  }
};

}  // namespace

QAccessibleInterface* itemViewAccessible(const QString& className, QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return nullptr;
  // Asked first with the most derived class name: every list and table view, the program's
  // and Qt's own (a combo box's list, a calendar's month).
  if (className == QLatin1String(o->metaObject()->className()) &&
      (qobject_cast<QTableView*>(o) || qobject_cast<QListView*>(o)))
    return new ItemViewAccessible(static_cast<QAbstractItemView*>(w));
  if (className == QLatin1String(o->metaObject()->className()) && qobject_cast<QCalendarWidget*>(o))
    return new ProxiedAccessible(w, QAccessible::Table);
  // A plain control with nothing more of its own to read (a grid, a scroll area's viewport).
  if (className == QLatin1String("QWidget") && !w->isWindow() && w->focusProxy())
    return new ProxiedAccessible(w, QAccessible::Client);
  return nullptr;
}

}  // namespace qm::ui
