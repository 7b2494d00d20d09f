#pragma once
// The columns of a table read from RTF rows. Each row gives the right sides of its cells
// (\cellx); the table's columns are the union of every row's sides, so that a cell wider
// than its neighbours above or below (as word processors write a merged cell) spans the
// columns it covers. A cell marked as merged with the cell before it (\clmrg) joins that
// cell, and one marked as merged with the cell above (\clvmrg) joins the cell above when
// that cell has the same sides. A row's first cell reaches to the table's left side and its
// last cell to the table's right side.
#include <cstdint>
#include <set>
#include <vector>

namespace qm {

class RtfTableGrid {
 public:
  // At most this many columns: sides of later rows beyond it go to the nearest side known.
  static constexpr int kMaxColumns = 63;

  // One cell of a row as its definition gives it.
  struct Side {
    int right = 0;          // \cellx, twips
    bool hasRight = false;  // there was a \cellx for the cell
    bool merged = false;    // \clmrg
    bool vmerged = false;   // \clvmrg
  };
  // What a cell of a row became: a cell of the table (place, an index of places()), either
  // starting it (its content is the place's first) or joining it (its content goes after).
  struct Placed {
    int place = 0;
    bool starts = false;
  };
  // A cell of the table: its first row and rows, its first column and columns.
  struct Place {
    int row = 0;
    int rows = 1;
    std::int64_t left = 0, right = 0;  // its sides as keys (see key())
    int column = 0;
    int columns = 1;
  };
  // A column: its width in twips, or none when no row gave its right side.
  struct Column {
    int twips = 0;
    bool fixed = false;
  };

  // Adds a row whose left side is left twips; one result for each of its cells.
  std::vector<Placed> addRow(int left, const std::vector<Side>& cells);
  // After the last row: the columns, and each place's columns.
  std::vector<Column> finish();

  const std::vector<Place>& places() const { return places_; }
  int leftTwips() const;

 private:
  struct Slot {
    std::int64_t left, right;
    int place;
  };
  std::int64_t nearestEdge(std::int64_t key) const;
  int columnOf(const std::vector<std::int64_t>& edges, std::int64_t key) const;

  std::set<std::int64_t> edges_;  // the sides between cells of every row
  std::int64_t minLeft_ = INT64_MAX, maxRight_ = INT64_MIN;
  std::vector<Place> places_;
  std::vector<Slot> previous_;  // the cells of the row before, as the table has them
  int rows_ = 0;
};

}  // namespace qm
