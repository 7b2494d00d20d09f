#pragma once
// The grid control of the list screens: a fixed heading row and fixed column (0 or 1 of
// each), cells of text with their own colours, boldness and alignment, a current cell, rows
// removed, inserted and moved with their formatting, column widths in twips, a background
// picture, three cell-editing settings with edit masks, date cells, read-only columns and
// drop-down lists per column, a sort by a heading click, scroll tips, and a tab-delimited
// save.
//
// Rows and columns are counted as the screens count them: row 0 is the heading row when
// the grid has a fixed row, column 0 the fixed column when it has one.
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/files.h"
#include "platform/grid/gridtypes.h"

class QTableView;

namespace qm {

class GridModel;
class GridView;
class GridDelegate;

// One field of a tab-delimited line. A tab or line break becomes a blank, so every line
// keeps its fields. A field that holds a double quote is written in double quotes with
// each inner quote doubled, as spreadsheet programs read it back; any other field is
// written as it stands.
QString tabDelimitedField(const QString& text);

class GridControl;

// Fills a grid in one step for the scope it lives in (see GridControl::beginFill).
class GridFill {
 public:
  explicit GridFill(GridControl* grid);
  ~GridFill();
  GridFill(const GridFill&) = delete;
  GridFill& operator=(const GridFill&) = delete;

 private:
  GridControl* grid_;
};

class GridControl : public QWidget {
  Q_OBJECT
 public:
  explicit GridControl(QWidget* parent = nullptr);
  ~GridControl() override;

  // ---- size ----
  int rows() const;
  // Rows are added empty at the end or cut from the end.
  void setRows(int n);
  int cols() const;
  void setCols(int n);
  int fixedRows() const;
  void setFixedRows(int n);  // 0 or 1
  int fixedCols() const;
  void setFixedCols(int n);  // 0 or 1
  // Empties every cell, the heading row included, and drops every cell's own formatting.
  void clear();

  // ---- cells ----
  QString cellText(int row, int col) const;  // empty outside the grid
  void setCellText(int row, int col, const QString& text);
  // The font a cell below the heading row and right of the fixed column draws its text in:
  // the grid's, or for a text wider than its cell a smaller size, down to 70 % of it, as the
  // printouts keep stored text whole. Whether the text shows whole in its cell at that size.
  QFont shownCellFont(int row, int col) const;
  bool cellTextShownWhole(int row, int col) const;
  // Between these, cells filled by the program tell the view once, at the end, instead of
  // once a cell (a screen filling thousands of cells). Pairs nest; cellChanged is still
  // reported for each cell. GridFill does both for a scope.
  void beginFill();
  void endFill();
  // The current cell's text.
  QString text() const;
  void setText(const QString& text);

  // ---- current cell and scrolling ----
  int row() const { return row_; }
  int col() const { return col_; }
  // Any cell may be made current by the program, fixed ones included; the user's cursor
  // moves in the scrolling part only. Values outside the grid are ignored.
  void setRow(int row);
  void setCol(int col);
  void setCurrentCell(int row, int col);
  int topRow() const;  // first row shown below the fixed row
  void setTopRow(int row);
  int leftCol() const;
  void setLeftCol(int col);
  void setScrollBars(GridScrollBars bars);
  // Enter outside an edit moves the cursor one row down (the default); off, Enter leaves it
  // where it is, for a grid whose screen gives Enter a command of its own. Either way Enter
  // stays in the grid.
  void setEnterMovesDown(bool on);
  bool enterMovesDown() const { return enterMovesDown_; }
  // Whether Tab (Shift+Tab when backwards) at the current cell leaves the grid: the cursor
  // stands on the last (first) cell the user can reach, from which Tab would wrap round.
  bool tabLeavesGrid(bool forward) const;

  // ---- rows ----
  // The rows below move up with their texts and colours. Fixed rows cannot be removed.
  bool removeRow(int row);
  // An empty row at row; that row and the ones below move down.
  bool insertRow(int row);
  // Moves one row with its formatting to another position; the rows between close up.
  bool moveRow(int from, int to);
  // All scrolling rows in a new order in one step: position i (from the first scrolling row)
  // takes the row that was at order[i]. Anything but a permutation is ignored.
  void reorderRows(const std::vector<int>& order);

  // ---- layout ----
  int columnWidth(int col) const;  // twips
  void setColumnWidth(int col, int twips);
  int widthTwips() const;  // the control's width
  int heightTwips() const;
  GridAlignment columnAlignment(int col) const;
  void setColumnAlignment(int col, GridAlignment a);  // the column's scrolling cells
  GridAlignment fixedAlignment(int col) const;
  void setFixedAlignment(int col, GridAlignment a);  // the column's fixed cells
  void setCellAlignment(int row, int col, GridAlignment a);
  void setExtendLastColumn(bool on);  // the last column reaches the right edge

  // ---- colours and fonts ----
  // A range of one row; an invalid colour gives the cells the grid's background again.
  void setCellBackColour(int row, int firstCol, int lastCol, const QColor& c);
  // The cell's own background, or the grid's normal background.
  QColor cellBackColour(int row, int col) const;
  void setCellForeColour(int row, int firstCol, int lastCol, const QColor& c);
  QColor cellForeColour(int row, int col) const;
  void setCellBold(int row, int firstCol, int lastCol, bool bold);
  bool cellBold(int row, int col) const;
  QColor backColour() const;
  void setBackColour(const QColor& c);
  QColor foreColour() const;
  void setForeColour(const QColor& c);
  // Tiles a picture behind the cells that have no colour of their own; false when the
  // file cannot be read as a picture (the grid then has none).
  bool setBackgroundPicture(const QString& file);
  void clearBackgroundPicture();
  bool hasBackgroundPicture() const { return !picture_.isNull(); }
  const QPixmap& backgroundPicture() const { return picture_; }

  // ---- editing ----
  int editable() const { return editable_; }
  void setEditable(int mode);                            // GridEditNone, GridEditKeyboard, GridEditKeyboardMouse
  void setColumnEditMask(int col, const QString& mask);  // empty: any text
  QString columnEditMask(int col) const;
  // A date cell column takes the dates users type (m/d/yy, mm/dd/yy, m/d/yyyy, mm/dd/yyyy,
  // see datecell.h) in place of a mask; the screen reads what was typed with parseDateCell.
  void setColumnDateCell(int col, bool on = true);
  bool columnDateCell(int col) const;
  // A read-only column's cells open no editor (a value the screen works out).
  void setColumnReadOnly(int col, bool on = true);
  bool columnReadOnly(int col) const;
  // Values offered in a drop-down list when a cell of the column is edited; the user may
  // still type another value. An empty list gives a plain editor.
  void setColumnComboList(int col, const QStringList& items);
  QStringList columnComboList(int col) const;
  bool isEditing() const;
  QString editText() const;  // the open editor's text, or empty
  // True when the open editor was opened by a typed key, which is then already in it.
  bool editOpenedByKey() const;
  void setHighlight(GridHighlight h);
  GridHighlight highlight() const { return highlight_; }

  // ---- saving ----
  // One line per row, the cells of each row separated by one tab, each line ending in
  // CR LF, in code page 1252. Without fixed cells the heading row and fixed column are left
  // out. Each cell is written as tabDelimitedField() writes it.
  QByteArray tabDelimitedText(bool includeFixed) const;
  // Written through a temporary file and a rename: a failed save leaves no part-written
  // file and any old file whole.
  WriteResult saveToFile(const QString& fullPath, bool includeFixed) const;

  // ---- sorting ----
  // A click on a heading sorts the rows by that column: ascending first, the next click on
  // the same heading descending, and so on; the heading shows the direction and sorted()
  // reports it. The current cell keeps its position.
  void setHeadingClickSorts(bool on);
  bool headingClickSorts() const { return headingSorts_; }
  // A column's own sort order (an empty function gives the grid's own order back).
  void setColumnSortKey(int col, GridSortKeyFunction key);
  // A sort by the program; it reports nothing.
  void sort(int col, GridSortOrder order);
  // For each row after the last sort, the row it stood in before it (fixed rows included),
  // so a screen can carry its own per-row values along.
  QList<int> lastSortOrigins() const;

  // ---- scroll tips ----
  // While the scroll box is dragged, scrollTipWanted(row) asks for the text of the row that
  // comes to the top; a handler answers with setScrollTipText.
  void setScrollTips(bool on);
  bool scrollTips() const { return scrollTips_; }
  void setScrollTipText(const QString& text);
  QString scrollTipText() const { return tipText_; }

  // ---- twips ----
  int twipsToPixels(int twips) const;
  int pixelsToTwips(int pixels) const;

  // The view inside, for tests and for screens that must reach Qt directly.
  QTableView* view() const;

 signals:
  // A click on a scrolling cell, which is already current.
  void clicked();
  // An edit of a cell ended with its text taken (Enter, another cell, the focus leaving);
  // Esc cancels the edit and reports nothing.
  void editEnded(int row, int col);
  // A heading click sorted the rows.
  void sorted(int col, qm::GridSortOrder order);
  void focusGained();
  // A cell's text changed, by the user or by the program.
  void cellChanged(int row, int col);
  // The user started editing a cell (its editor opened).
  void editStarted(int row, int col);
  // A key reached the open editor.
  void editKeyPressed(int key, Qt::KeyboardModifiers modifiers);
  // The user changed the text in the open editor.
  void editTextChanged(const QString& text);
  void scrolled();
  void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
  void rightButtonReleased(QPoint globalPos);
  void keyReleased(int key, Qt::KeyboardModifiers modifiers);
  // Every change of the current cell; byUser is false for the program's own moves.
  void currentCellChanged(int oldRow, int oldCol, int newRow, int newCol, bool byUser);
  void scrollTipWanted(int row);

 protected:
  void changeEvent(QEvent* e) override;

 private:
  friend class GridView;
  friend class GridDelegate;
  void applyColumnWidth(int col);
  void applyAllWidths();
  void applyRowHeight();
  void applyPalette();
  void moveCurrent(int row, int col, bool byUser);
  void syncViewCurrent();
  void clampCurrent();
  void onViewCurrentChanged(int row, int col);
  void onHeadingClicked(int section);
  void onSliderMoved(int value);
  void paintCorner(QWidget* corner);
  bool eventFilter(QObject* watched, QEvent* event) override;

  GridModel* model_ = nullptr;
  GridView* view_ = nullptr;
  GridDelegate* delegate_ = nullptr;
  QWidget* corner_ = nullptr;
  int row_ = 0;
  int col_ = 0;
  int syncing_ = 0;  // > 0 while the program moves the view's cursor
  int editable_ = GridEditKeyboardMouse;
  GridHighlight highlight_ = GridHighlight::WithFocus;
  bool headingSorts_ = false;
  bool enterMovesDown_ = true;
  int lastSortCol_ = -1;
  GridSortOrder lastSortOrder_ = GridSortOrder::Descending;
  bool scrollTips_ = false;
  QString tipText_;
  QColor back_;
  QColor fore_;
  QPixmap picture_;
};

}  // namespace qm
