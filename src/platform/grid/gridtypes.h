#pragma once
// The settings of the grid control, numbered as the screens' stored logic uses them.
#include <QString>
#include <Qt>
#include <functional>

namespace qm {

// Placement of a cell's text: horizontal and vertical. General puts numbers on the right and
// other text on the left, vertically centred.
enum class GridAlignment : int {
  LeftTop = 0,
  LeftCenter = 1,
  LeftBottom = 2,
  CenterTop = 3,
  CenterCenter = 4,
  CenterBottom = 5,
  RightTop = 6,
  RightCenter = 7,
  RightBottom = 8,
  General = 9,
};

// The direction of a sort, as the sort notification reports it.
enum class GridSortOrder : int { Ascending = 1, Descending = 2 };

// When the current cell is drawn highlighted (it is always framed).
enum class GridHighlight : int { Never = 0, Always = 1, WithFocus = 2 };

enum class GridScrollBars : int { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// Cell editing: none, by keyboard (typing edits the current cell), by keyboard or mouse.
enum GridEditing : int { GridEditNone = 0, GridEditKeyboard = 1, GridEditKeyboardMouse = 2 };

// Where a cell's text goes in a sort by its column: by group first, then by number, then
// by text (compared as given). A column without a key of its own sorts blank cells first,
// then numbers by value, then other text without regard to letter case.
struct GridSortKey {
  int group = 0;
  double number = 0;
  QString text;
};
using GridSortKeyFunction = std::function<GridSortKey(const QString& text)>;

// Qt's alignment flags for a grid alignment; numeric tells General which side to take.
Qt::Alignment toQtAlignment(GridAlignment a, bool numeric);

}  // namespace qm
