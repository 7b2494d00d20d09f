#pragma once
// The storage of the grid control: every cell of every row, the heading row and the fixed
// column included, with its text and its own formatting. A row's formatting is part of the
// row, so it moves with the row when rows are removed, inserted, moved or sorted.
//
// Grid coordinates count from the top-left cell (row 0 is the heading row when there is a
// fixed row). The item model that the view shows holds only the scrolling part; the fixed
// row and column are the view's headers (headerData) and the corner.
#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/grid/gridtypes.h"

namespace qm {

struct GridCell {
  enum Flag : quint8 { HasBack = 1, HasFore = 2, Bold = 4, HasAlign = 8 };
  QString text;
  QRgb back = 0;
  QRgb fore = 0;
  quint8 flags = 0;
  quint8 align = 0;

  bool hasFormat() const { return flags != 0; }
};

struct GridColumn {
  int widthTwips = -1;  // -1: the default width
  GridAlignment alignment = GridAlignment::General;
  GridAlignment fixedAlignment = GridAlignment::General;
  QString editMask;
  bool dateCell = false;  // takes a typed date (datecell.h) instead of its mask
  bool readOnly = false;  // its scrolling cells open no editor
  QStringList comboList;
  GridSortKeyFunction sortKey;  // empty: the grid's own order
};

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(QObject* parent = nullptr);

  // Grid size and the fixed part (0 or 1 fixed rows and columns).
  int rows() const { return int(rows_.size()); }
  int cols() const { return cols_; }
  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setRows(int n);
  void setCols(int n);
  void setFixedRows(int n);
  void setFixedCols(int n);

  bool validCell(int row, int col) const { return row >= 0 && row < rows() && col >= 0 && col < cols_; }
  const GridCell* cell(int row, int col) const;
  QString text(int row, int col) const;
  // False when the text was already there (nothing changed) or the cell does not exist.
  bool setText(int row, int col, const QString& text);
  // Every text and every cell's formatting.
  void clearCells();
  // Between these, changes of cell texts and formats tell the view once, at the end, as one
  // change of the rows and columns they touched instead of one signal a cell. Nested pairs
  // count; a text change is still reported for each cell.
  void beginBatch();
  void endBatch();
  // Told of each cell whose text changed, by the user or by the program (grid
  // coordinates), at once: a call instead of a signal, as a grid filled by the program
  // reports thousands of cells.
  void setTextChangedHandler(std::function<void(int row, int col)> handler) { textChanged_ = std::move(handler); }

  void setBackColour(int row, int firstCol, int lastCol, const QColor& c);  // invalid: none
  void setForeColour(int row, int firstCol, int lastCol, const QColor& c);
  void setBold(int row, int firstCol, int lastCol, bool bold);
  void setCellAlignment(int row, int col, GridAlignment a);
  void clearCellAlignment(int row, int col);
  std::optional<QColor> backColour(int row, int col) const;

  GridColumn& column(int col) { return columns_[col]; }
  const GridColumn& column(int col) const { return columns_[col]; }
  void columnLayoutChanged(int col);

  // Rows of the scrolling part only.
  bool removeGridRow(int row);
  bool insertGridRow(int row);
  bool moveGridRow(int from, int to);
  // Stable sort of the scrolling rows by one column's text.
  void sortRows(int col, GridSortOrder order);
  // Puts the scrolling rows in a new order: position i takes the row that was at perm[i]
  // (both counted from the first scrolling row). Anything but a permutation is ignored.
  void reorderRows(const std::vector<int>& perm);
  // For each row after the last sort or reorder, the row it stood in before it (fixed rows
  // included).
  const QList<int>& lastSortOrigins() const { return lastSortOrigins_; }

  void setBaseFont(const QFont& f);
  void setDefaultFore(const QColor& c) { defaultFore_ = c; }

  // Model and grid coordinates.
  int gridRow(int modelRow) const { return modelRow + fixedRows_; }
  int gridCol(int modelCol) const { return modelCol + fixedCols_; }
  QModelIndex indexFor(int row, int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // The role data of any grid cell, fixed ones included.
  QVariant cellData(int row, int col, int role) const;

 signals:
  // The corner cell (fixed row and fixed column) needs repainting.
  void cornerChanged();

 private:
  std::function<void(int, int)> textChanged_;
  QList<int> lastSortOrigins_;
  using Row = QList<GridCell>;
  void cellsChanged(int row, int firstCol, int lastCol, const QList<int>& roles);
  Row emptyRow() const { return Row(cols_); }

  // The part changed during a batch (model rows and columns; first > last: none).
  struct Dirty {
    int first = 1, last = 0;
    void add(int a, int b) {
      if (first > last) {
        first = a;
        last = b;
      } else {
        first = std::min(first, a);
        last = std::max(last, b);
      }
    }
  };
  int batching_ = 0;
  Dirty dirtyRows_, dirtyCols_, dirtyHeaderRows_, dirtyHeaderCols_;
  bool dirtyCorner_ = false;

  QList<Row> rows_;
  QList<GridColumn> columns_;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  QFont baseFont_;
  QFont boldFont_;
  QColor defaultFore_;
};

}  // namespace qm
