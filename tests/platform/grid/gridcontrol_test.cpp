/*
 * Drives a GridControl through its own calls and through simulated mouse and key events, then
 * checks its cells, formatting and signals and what the inner QTableView and its model report.
 * GridTest fills a small grid that stays hidden until showGrid is called; GridEditTest builds on
 * it and gives the grid the focus, so that keys reach the view or the editor it opens. Grid
 * coordinates count the fixed row and column, model indexes do not: with one of each, grid cell
 * (1, 1) is model index (0, 0).
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "platform/grid/gridcontrol.h"
#include "support/fixture.h"

namespace qm {
namespace {

// GoogleTest builds a new fixture for each test, so grid_ starts from the same contents every time
// and no setting carries over from one test to the next.
class GridTest : public test::QmTest {
 protected:
  // The to-do grid's shape: a heading row, a narrow fixed column and five text columns.
  void SetUp() override {
    QmTest::SetUp();
    grid_.resize(700, 400);
    // The sizes include the fixed row and column at index 0, so the loops below start at 1. Column
    // 0 and the cells right of column 1 stay empty, apart from their headings H2 to H5.
    grid_.setCols(6);
    grid_.setRows(6);
    for (int c = 1; c < 6; ++c) grid_.setCellText(0, c, QStringLiteral("H%1").arg(c));
    for (int r = 1; r < 6; ++r) grid_.setCellText(r, 1, QStringLiteral("item %1").arg(r));
  }

  // Starts at row 0, so the heading comes first: after set-up column(1) is H1 followed by item 1
  // to item 5, six entries.
  QStringList column(int col) const {
    QStringList out;
    for (int r = 0; r < grid_.rows(); ++r) out << grid_.cellText(r, col);
    return out;
  }

  // The centre of a scrolling cell in the view's viewport.
  QPoint cellCentre(int row, int col) const {
    // The fixed rows and columns are subtracted because the model leaves them out: grid cell (3,
    // 2) is model index (2, 1). A fixed cell would give an invalid index and an empty rectangle,
    // so pass scrolling cells.
    QTableView* v = grid_.view();
    return v->visualRect(v->model()->index(row - grid_.fixedRows(), col - grid_.fixedCols())).center();
  }

  void showGrid() {
    grid_.show();
    grid_.activateWindow();
    // Key and focus checks need an active window, and activation may arrive some time after the
    // request. A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid_));
  }

  // Header sections count the scrolling columns, hence the subtraction. sectionViewportPosition
  // allows for sideways scrolling, and the click goes to the middle of the section because near an
  // edge it could be taken as the start of a resize.
  void clickHeading(int col) {
    QHeaderView* h = grid_.view()->horizontalHeader();
    const int section = col - grid_.fixedCols();
    const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
  }

  GridControl grid_;
};

// ---- size, cells and the current cell ----

TEST_F(GridTest, RowsAreAddedEmptyAtTheEndAndCutFromTheEnd) {
  // The numbers after the row are the first and last column to colour. Row 5 is coloured before it
  // is cut, so that a colour kept by row number would show up again on the new row 5.
  grid_.setCellBackColour(5, 1, 5, Qt::red);
  grid_.setRows(4);
  EXPECT_EQ(grid_.rows(), 4);
  EXPECT_EQ(grid_.cellText(5, 1), QString());  // outside the grid reads empty
  grid_.setRows(6);
  EXPECT_EQ(column(1), (QStringList{"H1", "item 1", "item 2", "item 3", "", ""}));
  EXPECT_EQ(grid_.cellBackColour(5, 1), grid_.backColour());  // a cut row takes its colour with it
  grid_.setCols(3);
  EXPECT_EQ(grid_.cols(), 3);
  EXPECT_EQ(grid_.cellText(0, 3), QString());
}

TEST_F(GridTest, ShrinkingToTheHeadingRowAndGrowingEmptiesEveryItemRow) {
  // Row 2 gets a colour as well as its text, since setRows(1) has to drop both; only the heading
  // row lives through the shrink.
  grid_.setCellBackColour(2, 1, 5, Qt::yellow);
  grid_.setRows(1);
  grid_.setRows(6);
  EXPECT_EQ(column(1), (QStringList{"H1", "", "", "", "", ""}));
  EXPECT_EQ(grid_.cellBackColour(2, 1), grid_.backColour());
  EXPECT_EQ(grid_.fixedRows(), 1);
}

TEST_F(GridTest, ClearEmptiesEveryCellAndItsFormattingHeadingsIncluded) {
  grid_.setCellBackColour(1, 1, 5, Qt::red);
  grid_.setCellBold(1, 1, 1, true);
  grid_.setColumnAlignment(2, GridAlignment::CenterCenter);
  grid_.clear();
  EXPECT_EQ(column(1), QStringList(6, QString()));
  EXPECT_EQ(grid_.cellText(0, 3), QString());
  EXPECT_EQ(grid_.cellBackColour(1, 1), grid_.backColour());
  EXPECT_FALSE(grid_.cellBold(1, 1));
  EXPECT_EQ(grid_.columnAlignment(2), GridAlignment::CenterCenter);  // column settings stay
  EXPECT_EQ(grid_.rows(), 6);
}

TEST_F(GridTest, TheCurrentCellMayBeAnyCellAndItsTextIsReadAndWritten) {
  QSignalSpy moved(&grid_, &GridControl::currentCellChanged);
  QSignalSpy changed(&grid_, &GridControl::cellChanged);
  grid_.setRow(0);
  grid_.setCol(3);
  EXPECT_EQ(grid_.text(), "H3");
  grid_.setRow(4);
  grid_.setText("typed");
  EXPECT_EQ(grid_.cellText(4, 3), "typed");
  // The three moves are setRow(0), setCol(3) and setRow(4). Each signal carries the old row and
  // column, the new row and column, and whether the user made the move, so the last one reads 0,3
  // to 4,3 with false for a move by the program.
  ASSERT_EQ(moved.size(), 3);
  EXPECT_EQ(moved.last(), (QVariantList{0, 3, 4, 3, false}));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.first(), (QVariantList{4, 3}));
  grid_.setText("typed");  // the same text again is no change
  EXPECT_EQ(changed.size(), 1);
  grid_.setRow(99);  // outside the grid: ignored
  EXPECT_EQ(grid_.row(), 4);
}

// A text wider than its cell is drawn smaller, down to 70 % of the grid's size, so that a
// figure shows whole; a text too long even then is drawn at 70 % and reads as cut.
TEST_F(GridTest, ATextWiderThanItsCellIsDrawnSmallerDownToSeventyPerCent) {
  grid_.setCellText(1, 2, QStringLiteral("22.50"));
  grid_.setCellText(2, 2, QStringLiteral("1234567890123.50"));
  // The short text of cell (1, 1) stands for the grid's full size; the sizes below are compared
  // with it.
  const double size = grid_.shownCellFont(1, 1).pointSizeF();
  // The narrowest column that shows the figure at the grid's own size.
  int fits = 0;
  // A step of 15 twips is one pixel at 96 dpi. The loop ends at the first width where 22.50 is
  // drawn at full size; fits stays 0 if no width does, which the ASSERT below catches before the
  // value is used.
  for (int twips = 150; twips < 3000 && !fits; twips += 15) {
    grid_.setColumnWidth(2, twips);
    if (grid_.shownCellFont(1, 2).pointSizeF() == size) fits = twips;
  }
  ASSERT_GT(fits, 0);
  EXPECT_TRUE(grid_.cellTextShownWhole(1, 2));
  // Eight steps narrower than the fitting width: too narrow for the full size, yet wide enough for
  // 22.50 to fit whole without passing the 70 % floor.
  grid_.setColumnWidth(2, fits - 8 * 15);
  const double smaller = grid_.shownCellFont(1, 2).pointSizeF();
  EXPECT_LT(smaller, size);
  EXPECT_GE(smaller, size * 0.7 - 0.01);
  EXPECT_TRUE(grid_.cellTextShownWhole(1, 2));
  // The sixteen characters in row 2 share the narrowed column and do not fit even at the floor, so
  // their size is the floor itself. The 0.01 allows for rounding of the point size.
  EXPECT_NEAR(grid_.shownCellFont(2, 2).pointSizeF(), size * 0.7, 0.01);
  EXPECT_FALSE(grid_.cellTextShownWhole(2, 2));
  // An empty cell and a cell of the heading row keep the grid's size.
  EXPECT_EQ(grid_.shownCellFont(3, 2).pointSizeF(), size);
  EXPECT_EQ(grid_.shownCellFont(0, 2).pointSizeF(), size);
}

TEST_F(GridTest, CuttingRowsBelowTheCurrentCellBringsItBack) {
  grid_.setCurrentCell(5, 2);
  // Three rows are rows 0 to 2, so the current row 5 no longer exists and is brought back to 2,
  // the last one; the column is not touched.
  grid_.setRows(3);
  EXPECT_EQ(grid_.row(), 2);
  EXPECT_EQ(grid_.col(), 2);
}

TEST_F(GridTest, TopRowScrollsTheRowsBelowTheHeading) {
  // There must be far more rows than the window can show, or there would be nothing to scroll.
  // topRow counts the heading row, so 1 means not scrolled at all.
  grid_.setRows(501);
  showGrid();
  EXPECT_EQ(grid_.topRow(), 1);
  QSignalSpy scrolled(&grid_, &GridControl::scrolled);
  grid_.setTopRow(120);
  EXPECT_EQ(grid_.topRow(), 120);
  EXPECT_GE(scrolled.size(), 1);
  grid_.setCurrentCell(400, 1);  // the program's moves do not scroll the grid
  EXPECT_EQ(grid_.topRow(), 120);
}

// ---- rows with their texts and colours ----

TEST_F(GridTest, RemovingARowMovesTheRowsBelowUpWithTheirTextsAndColours) {
  // The formats sit in two rows below the one to be removed. Afterwards red must be in row 2 and
  // blue and bold in row 3, and the rows they came from must be back to normal, which shows that
  // formats are moved and not copied.
  grid_.setCellBackColour(3, 1, 5, Qt::red);
  grid_.setCellForeColour(4, 2, 2, Qt::blue);
  grid_.setCellBold(4, 2, 2, true);
  EXPECT_FALSE(grid_.removeRow(0));  // the heading row stays
  ASSERT_TRUE(grid_.removeRow(2));
  EXPECT_EQ(column(1), (QStringList{"H1", "item 1", "item 3", "item 4", "item 5"}));
  EXPECT_EQ(grid_.cellBackColour(2, 1), QColor(Qt::red));
  EXPECT_EQ(grid_.cellBackColour(2, 5), QColor(Qt::red));
  EXPECT_EQ(grid_.cellBackColour(3, 1), grid_.backColour());
  EXPECT_EQ(grid_.cellForeColour(3, 2), QColor(Qt::blue));
  EXPECT_TRUE(grid_.cellBold(3, 2));
  EXPECT_EQ(grid_.cellForeColour(4, 2), grid_.foreColour());
}

TEST_F(GridTest, AddingARowMovesTheRowsFromThereDown) {
  grid_.setCellBackColour(2, 1, 5, Qt::yellow);
  // The new blank row takes number 2 and the old row 2 becomes row 3, yellow included. A number
  // equal to rows() appends, and 0 is refused because the heading row stands there.
  ASSERT_TRUE(grid_.insertRow(2));
  EXPECT_EQ(column(1), (QStringList{"H1", "item 1", "", "item 2", "item 3", "item 4", "item 5"}));
  EXPECT_EQ(grid_.cellBackColour(2, 1), grid_.backColour());
  EXPECT_EQ(grid_.cellBackColour(3, 1), QColor(Qt::yellow));
  ASSERT_TRUE(grid_.insertRow(grid_.rows()));  // at the end
  EXPECT_EQ(grid_.rows(), 8);
  EXPECT_FALSE(grid_.insertRow(0));
}

TEST_F(GridTest, MovingARowToTheBottomClosesUpTheRowsBetween) {
  grid_.setCellBackColour(1, 1, 1, Qt::green);
  ASSERT_TRUE(grid_.moveRow(1, 5));
  EXPECT_EQ(column(1), (QStringList{"H1", "item 2", "item 3", "item 4", "item 5", "item 1"}));
  EXPECT_EQ(grid_.cellBackColour(5, 1), QColor(Qt::green));
  // The second number is the row's place once the move is done: item 1 goes from row 5 to row 2
  // and ends up below item 2, not above it.
  ASSERT_TRUE(grid_.moveRow(5, 2));
  EXPECT_EQ(column(1), (QStringList{"H1", "item 2", "item 1", "item 3", "item 4", "item 5"}));
}

TEST_F(GridTest, ReorderingPutsEveryRowInPlaceInOneStep) {
  grid_.setCellBackColour(1, 1, 1, Qt::green);
  // The list numbers the item rows from 0 and leaves the heading out, so 4 to 0 stand for grid
  // rows 5 to 1 and the call reverses them.
  grid_.reorderRows({4, 3, 2, 1, 0});
  EXPECT_EQ(column(1), (QStringList{"H1", "item 5", "item 4", "item 3", "item 2", "item 1"}));
  EXPECT_EQ(grid_.cellBackColour(5, 1), QColor(Qt::green)) << "formatting goes with its row";
  // One list is too short, one names 0 twice and leaves out 4, and one names 5, which is out of
  // range for five item rows. Each must leave the order as it is.
  for (const std::vector<int>& bad : {std::vector<int>{0, 1}, {0, 0, 1, 2, 3}, {0, 1, 2, 3, 5}}) grid_.reorderRows(bad);
  EXPECT_EQ(column(1), (QStringList{"H1", "item 5", "item 4", "item 3", "item 2", "item 1"})) << "not a permutation";
}

// ---- sorting ----

TEST_F(GridTest, HeadingClicksSortAscendingThenAlternateAndReportTheDirection) {
  grid_.setHeadingClickSorts(true);
  const QStringList items{"banana", "", "Apple", "cherry", "apple"};
  for (int r = 1; r < 6; ++r) grid_.setCellText(r, 1, items[r - 1]);
  grid_.setCellBackColour(4, 1, 5, Qt::red);  // cherry's row
  grid_.setCurrentCell(3, 2);
  showGrid();
  QSignalSpy sorted(&grid_, &GridControl::sorted);

  clickHeading(1);
  ASSERT_EQ(sorted.size(), 1);
  EXPECT_EQ(sorted.last(), (QVariantList{1, QVariant::fromValue(GridSortOrder::Ascending)}));
  // Blank first; letter case ignored; equal keys keep their order.
  EXPECT_EQ(column(1), (QStringList{"H1", "", "Apple", "apple", "banana", "cherry"}));
  // Cherry went from row 4 to row 5, so its red must be found there and row 4 must have the normal
  // colour again.
  EXPECT_EQ(grid_.cellBackColour(5, 1), QColor(Qt::red));
  EXPECT_EQ(grid_.cellBackColour(4, 1), grid_.backColour());
  EXPECT_EQ(grid_.row(), 3);  // the current cell keeps its place
  EXPECT_EQ(grid_.col(), 2);
  EXPECT_EQ(grid_.view()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

  clickHeading(1);
  EXPECT_EQ(sorted.last(), (QVariantList{1, QVariant::fromValue(GridSortOrder::Descending)}));
  // Apple still stands before apple. The descending sort keeps equal keys in order too, so it is
  // not the ascending result read backwards; the blank goes to the end.
  EXPECT_EQ(column(1), (QStringList{"H1", "cherry", "banana", "Apple", "apple", ""}));
  EXPECT_EQ(grid_.cellBackColour(1, 1), QColor(Qt::red));
  EXPECT_EQ(grid_.view()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

  clickHeading(1);
  EXPECT_EQ(sorted.last().at(1).value<GridSortOrder>(), GridSortOrder::Ascending);
  clickHeading(2);  // another heading starts ascending again
  EXPECT_EQ(sorted.last(), (QVariantList{2, QVariant::fromValue(GridSortOrder::Ascending)}));
}

TEST_F(GridTest, SortingComparesNumbersByValueAndPutsBlanksFirst) {
  const QStringList amounts{"10.00", "   ", "9.50", "1,200.00", "$3.00"};
  for (int r = 1; r < 6; ++r) grid_.setCellText(r, 2, amounts[r - 1]);
  // Compared as text, 1,200.00 would come before 10.00 and 9.50. By value the order is 3, 9.5, 10,
  // 1200, with the dollar sign and the comma passed over, and a cell of three spaces counts as
  // blank.
  grid_.sort(2, GridSortOrder::Ascending);
  EXPECT_EQ(column(2), (QStringList{"H2", "   ", "$3.00", "9.50", "10.00", "1,200.00"}));
  // Column 1 was not sorted by; its order shows that whole rows moved. Item 2, whose amount was
  // blank, now comes first.
  EXPECT_EQ(column(1), (QStringList{"H1", "item 2", "item 5", "item 3", "item 1", "item 4"}));
}

TEST_F(GridTest, AColumnsOwnSortKeyOrdersItsRowsBothWays) {
  // A key by the text's length: the group first, then the number, then the text.
  grid_.setColumnSortKey(2, [](const QString& t) {
    // The default key sorts ahead of group 1, so the blank is first ascending and last descending.
    // aa and bb both have the number 2, and their texts decide between them.
    return t.isEmpty() ? GridSortKey{} : GridSortKey{1, double(t.size()), t};
  });
  const QStringList texts{"ccc", "", "a", "bb", "aa"};
  for (int r = 1; r < 6; ++r) grid_.setCellText(r, 2, texts[r - 1]);
  grid_.sort(2, GridSortOrder::Ascending);
  EXPECT_EQ(column(2), (QStringList{"H2", "", "a", "aa", "bb", "ccc"}));
  grid_.sort(2, GridSortOrder::Descending);
  EXPECT_EQ(column(2), (QStringList{"H2", "ccc", "bb", "aa", "a", ""}));
  // An empty function takes the column's key away and the grid's own comparison applies again. For
  // these texts it gives the same order as the key did.
  grid_.setColumnSortKey(2, {});
  grid_.sort(2, GridSortOrder::Ascending);
  EXPECT_EQ(column(2), (QStringList{"H2", "", "a", "aa", "bb", "ccc"}));
}

TEST_F(GridTest, WithoutHeadingSortsAClickSortsNothing) {
  showGrid();
  QSignalSpy sorted(&grid_, &GridControl::sorted);
  // An ascending sort would carry zz below the other items, so finding it still in row 1 shows
  // that the click left the rows alone.
  grid_.setCellText(1, 1, "zz");
  clickHeading(1);
  EXPECT_EQ(sorted.size(), 0);
  EXPECT_EQ(grid_.cellText(1, 1), "zz");
}

// ---- tab-delimited save ----

TEST_F(GridTest, TabDelimitedSaveWithAndWithoutFixedCells) {
  grid_.setCols(3);
  grid_.setRows(3);
  grid_.setCellText(0, 0, "#");
  grid_.setCellText(0, 1, "Item");
  grid_.setCellText(0, 2, "Date");
  grid_.setCellText(1, 0, "1");
  grid_.setCellText(1, 1, "Caf\u00e9 \u20ac5");
  grid_.setCellText(1, 2, "Mon - Mar 3, 14");
  grid_.setCellText(2, 1, "tab\there");  // would add a field
  grid_.setCellText(2, 2, "");

  const QString without = path("without.xls");
  ASSERT_TRUE(grid_.saveToFile(without, false));
  // The file is in Windows-1252: é is the byte E9 and € the byte 80. The literal is split after
  // \x80 because the hex escape would otherwise take in the 5. A tab inside a cell is written as a
  // blank, so the row keeps its two fields, and an empty last cell still has its tab before it.
  EXPECT_EQ(readFile("without.xls"), QByteArray("Caf\xe9 \x80"
                                                "5\tMon - Mar 3, 14\r\n"
                                                "tab here\t\r\n"));

  ASSERT_TRUE(grid_.saveToFile(path("with.xls"), true));
  // With the fixed cells the heading row and column 0 are written too. Cell (2, 0) is empty, so
  // the last line begins with a tab.
  EXPECT_EQ(readFile("with.xls"), QByteArray("#\tItem\tDate\r\n"
                                             "1\tCaf\xe9 \x80"
                                             "5\tMon - Mar 3, 14\r\n"
                                             "\ttab here\t\r\n"));
}

TEST_F(GridTest, AFailedSaveLeavesNoFileBehind) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("taken.xls"));  // a folder stands where the file would go
  EXPECT_FALSE(grid_.saveToFile(path("taken.xls"), false));
  const QString gone = QDir(folder_.path()).filePath("gone/x.xls");
  EXPECT_FALSE(grid_.saveToFile(gone, false));
  // Hidden files are listed as well, so a temporary file left over from a failed save would show.
  // The folder taken.xls does not count, because QDir::Files leaves folders out.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// ---- layout ----

TEST_F(GridTest, ColumnWidthsAreTwipsAtTheScreensLogicalDpi) {
  // A twip is 1/1440 inch: at 96 dpi 1500 twips are 100 pixels and 150 are 10. The fixed column is
  // drawn by the view's vertical header, so that header's width is the width of column 0, and grid
  // column 2 is section 1 of the horizontal header.
  const double pxPerTwip = grid_.logicalDpiX() / 1440.0;
  grid_.setColumnWidth(0, 150);
  grid_.setColumnWidth(2, 1500);
  EXPECT_EQ(grid_.columnWidth(2), 1500);
  EXPECT_EQ(grid_.twipsToPixels(1500), qRound(1500 * pxPerTwip));
  EXPECT_EQ(grid_.view()->horizontalHeader()->sectionSize(1), qRound(1500 * pxPerTwip));
  EXPECT_EQ(grid_.view()->verticalHeader()->width(), qRound(150 * pxPerTwip));
  grid_.setFixedCols(0);  // the column becomes a scrolling one and keeps its width
  // The grid itself is never shown here, so isVisible would be false for any header; isVisibleTo
  // asks whether the header would appear once the grid does.
  EXPECT_FALSE(grid_.view()->verticalHeader()->isVisibleTo(&grid_));
  EXPECT_EQ(grid_.view()->horizontalHeader()->sectionSize(0), qRound(150 * pxPerTwip));
}

TEST_F(GridTest, AlignmentOfCellsAndOfFixedCells) {
  QAbstractItemModel* m = grid_.view()->model();
  grid_.setColumnAlignment(2, GridAlignment::CenterCenter);
  grid_.setFixedAlignment(2, GridAlignment::RightTop);
  grid_.setCellText(1, 3, "12.50");
  grid_.setCellText(2, 3, "text");
  auto align = [](const QVariant& v) { return v.value<Qt::Alignment>(); };
  // Model index (0, 1) is grid cell (1, 2), and header section 1 is the heading of the same
  // column. The column's alignment applies to the cells and the fixed alignment to the heading,
  // neither changing the other.
  EXPECT_EQ(align(m->index(0, 1).data(Qt::TextAlignmentRole)), Qt::AlignCenter);
  EXPECT_EQ(align(m->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignRight | Qt::AlignTop);
  // General: numbers on the right, other text on the left.
  EXPECT_EQ(align(m->index(0, 2).data(Qt::TextAlignmentRole)), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(align(m->index(1, 2).data(Qt::TextAlignmentRole)), Qt::AlignLeft | Qt::AlignVCenter);
  grid_.setCellAlignment(1, 3, GridAlignment::CenterCenter);  // one edited cell
  EXPECT_EQ(align(m->index(0, 2).data(Qt::TextAlignmentRole)), Qt::AlignCenter);
}

TEST_F(GridTest, AFillTellsTheViewOnceAndStillReportsEveryCell) {
  QAbstractItemModel* m = grid_.view()->model();
  QSignalSpy data(m, &QAbstractItemModel::dataChanged);
  QSignalSpy headers(m, &QAbstractItemModel::headerDataChanged);
  QSignalSpy cells(&grid_, &GridControl::cellChanged);
  {
    // The fill lasts as long as this object: the view's changes are held back until its destructor
    // runs at the closing brace, so the counts inside must be 0. cellChanged is not held back: 5
    // rows of 6 columns give 30 signals.
    const GridFill fill(&grid_);
    for (int r = 1; r < 6; ++r)
      for (int c = 0; c < 6; ++c) grid_.setCellText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    EXPECT_EQ(data.count(), 0);
    EXPECT_EQ(headers.count(), 0);
  }
  EXPECT_EQ(cells.count(), 30);
  ASSERT_EQ(data.count(), 1);
  // The single change spans all the scrolling cells, from model index (0, 0) to (4, 4), which is
  // grid cell (1, 1) to (5, 5).
  EXPECT_EQ(data[0][0].toModelIndex(), m->index(0, 0));
  EXPECT_EQ(data[0][1].toModelIndex(), m->index(4, 4));
  ASSERT_EQ(headers.count(), 1);  // the fixed column's texts, in one change
  EXPECT_EQ(headers[0][0].value<Qt::Orientation>(), Qt::Vertical);
  EXPECT_EQ(headers[0][1].toInt(), 0);
  EXPECT_EQ(headers[0][2].toInt(), 4);
  EXPECT_EQ(m->index(2, 3).data().toString(), "3,4");
  // Outside a fill each cell tells the view itself.
  grid_.setCellText(1, 1, "x");
  EXPECT_EQ(data.count(), 2);
}

TEST_F(GridTest, AnOverlongTextIsShownOnlyAsFarAsACellCanShowIt) {
  QAbstractItemModel* m = grid_.view()->model();
  const QString digits(200000, u'7');
  grid_.setCellText(1, 1, digits);
  grid_.setCellText(2, 1, QString(100, u' ') + "12.5" + QString(100, u' '));
  EXPECT_EQ(grid_.cellText(1, 1), digits);  // the cell keeps its text
  EXPECT_EQ(m->index(0, 0).data(Qt::EditRole).toString(), digits);
  // Shortening applies to the display role alone; the edit role above still gives the full text,
  // so an editor would not lose any of it. The bounds leave the exact length open, and startsWith
  // shows that the shown part is a plain beginning with nothing added.
  const QString shown = m->index(0, 0).data(Qt::DisplayRole).toString();
  EXPECT_GE(shown.size(), 500);
  EXPECT_LE(shown.size(), 2000);
  EXPECT_TRUE(digits.startsWith(shown));
  // No number is that long: the text is not read as one; a short one padded with blanks is.
  auto align = [](const QVariant& v) { return v.value<Qt::Alignment>(); };
  EXPECT_EQ(align(m->index(0, 0).data(Qt::TextAlignmentRole)), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(align(m->index(1, 0).data(Qt::TextAlignmentRole)), Qt::AlignRight | Qt::AlignVCenter);
}

TEST_F(GridTest, CellColoursAndTheBackgroundPictureAreDrawn) {
  grid_.setColumnWidth(1, 1500);
  grid_.setCellBackColour(2, 1, 5, QColor(255, 0, 0));
  showGrid();
  auto pixelAt = [this](int row, int col) {
    // cellCentre answers in viewport coordinates, but grab() pictures the whole grid with its
    // headers, so the point is mapped to the grid before the pixel is read.
    const QPoint p = grid_.view()->viewport()->mapTo(&grid_, cellCentre(row, col) + QPoint(-20, 0));
    return grid_.grab().toImage().pixelColor(p);
  };
  EXPECT_EQ(pixelAt(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(pixelAt(3, 1), grid_.backColour());

  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(QColor(0, 128, 0));
  const QString file = path("WP1.jpg");
  // The picture is written as PNG under a .jpg name: PNG keeps the colour exact where JPEG could
  // shift it, and loading it then has to go by the file's contents, not its name.
  ASSERT_TRUE(tile.save(file, "PNG"));
  ASSERT_TRUE(grid_.setBackgroundPicture(file));
  EXPECT_EQ(pixelAt(3, 1), QColor(0, 128, 0));
  EXPECT_EQ(pixelAt(2, 1), QColor(255, 0, 0));  // a cell's own colour stays in front
  grid_.clearBackgroundPicture();
  EXPECT_FALSE(grid_.hasBackgroundPicture());
  EXPECT_EQ(pixelAt(3, 1), grid_.backColour());
  EXPECT_FALSE(grid_.setBackgroundPicture(path("missing.jpg")));
}

TEST_F(GridTest, NormalColoursAreReadAndCellColoursGoBackToThem) {
  EXPECT_EQ(grid_.backColour(), QColor(Qt::white));
  EXPECT_EQ(grid_.foreColour(), QColor(Qt::black));
  grid_.setBackColour(QColor(255, 255, 192));
  grid_.setCellBackColour(1, 1, 5, Qt::red);
  // An invalid colour takes the cells' own colour away. They fall back to the grid's present
  // normal colour, 255, 255, 192, and not to the white it started with.
  grid_.setCellBackColour(1, 1, 5, QColor());
  EXPECT_EQ(grid_.cellBackColour(1, 3), QColor(255, 255, 192));
}

// ---- editing ----

class GridEditTest : public GridTest {
 protected:
  // The window has to be active before the grid can hold the focus that keys are sent to. Cell (2,
  // 2) is empty after the base set-up. Tests that type without calling setEditable rely on the
  // grid's default, which lets a key open the editor.
  void SetUp() override {
    GridTest::SetUp();
    showGrid();
    grid_.setFocus();
    grid_.setCurrentCell(2, 2);
  }
  // The editor is found by the focus: while the view itself has it, no editor is open and the
  // answer is null.
  QWidget* editor() const {
    return QApplication::focusWidget() != grid_.view() ? QApplication::focusWidget() : nullptr;
  }
  // Each key goes where the focus is, as typing does: the first one opens the editor.
  void type(const QString& keys) {
    // The focus widget is looked up again for each key, because it changes from the view to the
    // editor after the first. Keys are limited to Latin-1; toLatin1 turns any other character into
    // 0.
    for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  // A key to the focus; the editor takes Enter's text after the keystroke.
  void press(Qt::Key key) {
    // Without processEvents a check straight after Enter could still find the editor open and the
    // old text in the cell.
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
  }
};

TEST_F(GridEditTest, KeyboardEditingTypesIntoTheCurrentCellAndReportsTheEdit) {
  grid_.setEditable(GridEditKeyboard);
  QSignalSpy started(&grid_, &GridControl::editStarted);
  QSignalSpy typed(&grid_, &GridControl::editTextChanged);
  QSignalSpy keys(&grid_, &GridControl::editKeyPressed);
  QSignalSpy ended(&grid_, &GridControl::editEnded);
  QSignalSpy changed(&grid_, &GridControl::cellChanged);
  // The spy starts after the set-up has already focused the grid, so any signal it counted would
  // come from the editor closing.
  QSignalSpy focus(&grid_, &GridControl::focusGained);
  type("Rent");
  EXPECT_TRUE(grid_.isEditing());
  EXPECT_EQ(grid_.editText(), "Rent");
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->accessibleName(), "H2") << "a screen reader names the editor by its column";
  ASSERT_EQ(started.size(), 1);
  EXPECT_EQ(started.first(), (QVariantList{2, 2}));
  EXPECT_EQ(typed.last().first().toString(), "Rent");
  EXPECT_EQ(keys.size(), 4);  // the first key opened the editor and went into it
  press(Qt::Key_Return);
  EXPECT_FALSE(grid_.isEditing());
  EXPECT_EQ(grid_.cellText(2, 2), "Rent");
  ASSERT_EQ(ended.size(), 1);
  EXPECT_EQ(ended.first(), (QVariantList{2, 2}));
  EXPECT_EQ(changed.size(), 1);
  EXPECT_EQ(focus.size(), 0);  // the focus coming back from the editor is no new focus
}

// Enter outside an edit moves down the column and stops on the last row; in an open editor
// it ends the edit on the same cell; a grid whose Enter is its screen's keeps the cursor.
TEST_F(GridEditTest, EnterMovesDownOutsideAnEditAndEndsAnEditWhereItIs) {
  QSignalSpy moved(&grid_, &GridControl::currentCellChanged);
  press(Qt::Key_Return);
  EXPECT_EQ(std::pair(grid_.row(), grid_.col()), std::pair(3, 2));
  ASSERT_EQ(moved.size(), 1);
  EXPECT_TRUE(moved.first().at(4).toBool()) << "the user's move";
  // Key_Enter is the keypad's key and has to act like Key_Return: the cursor goes on from row 3 to
  // row 4.
  press(Qt::Key_Enter);
  EXPECT_EQ(grid_.row(), 4);
  grid_.setCurrentCell(5, 2);
  press(Qt::Key_Return);
  EXPECT_EQ(std::pair(grid_.row(), grid_.col()), std::pair(5, 2)) << "the last row";
  EXPECT_EQ(QApplication::focusWidget(), grid_.view());

  grid_.setCurrentCell(2, 3);
  type("Rent");
  ASSERT_TRUE(grid_.isEditing());
  press(Qt::Key_Return);
  EXPECT_FALSE(grid_.isEditing());
  EXPECT_EQ(grid_.cellText(2, 3), "Rent");
  EXPECT_EQ(std::pair(grid_.row(), grid_.col()), std::pair(2, 3));

  grid_.setEnterMovesDown(false);
  press(Qt::Key_Return);
  EXPECT_EQ(std::pair(grid_.row(), grid_.col()), std::pair(2, 3));
  EXPECT_EQ(QApplication::focusWidget(), grid_.view());
}

TEST_F(GridEditTest, EscCancelsTheEditWithoutReport) {
  QSignalSpy ended(&grid_, &GridControl::editEnded);
  grid_.setCellText(2, 2, "kept");
  // The typed x lives in the editor until the edit is taken, so Esc can drop it and the cell still
  // holds its text.
  type("x");
  press(Qt::Key_Escape);
  EXPECT_EQ(grid_.cellText(2, 2), "kept");
  EXPECT_EQ(ended.size(), 0);
}

TEST_F(GridEditTest, NoEditingSettingTypesNothing) {
  grid_.setEditable(GridEditNone);
  QSignalSpy started(&grid_, &GridControl::editStarted);
  type("abc");
  EXPECT_FALSE(grid_.isEditing());
  EXPECT_EQ(started.size(), 0);
  EXPECT_EQ(grid_.cellText(2, 2), "");
}

TEST_F(GridEditTest, MouseEditingOpensTheCurrentCellOnAClickOrADoubleClick) {
  QTableView* v = grid_.view();
  grid_.setEditable(GridEditKeyboard);
  // The set-up made (2, 2) current, so this click would open the editor if the mouse were allowed
  // to; the GridEditKeyboard setting is what prevents it.
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
  EXPECT_FALSE(grid_.isEditing());
  grid_.setEditable(GridEditKeyboardMouse);
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCentre(3, 2));  // makes it current
  EXPECT_FALSE(grid_.isEditing());
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, cellCentre(3, 2));  // on the current cell
  EXPECT_TRUE(grid_.isEditing());
}

TEST_F(GridEditTest, TheEditMaskLimitsWhatIsTyped) {
  grid_.setColumnEditMask(2, "99/99/99");
  // The letters are refused key by key and the typing goes on. The digits 031526 remain, and the
  // mask puts in both slashes to give 03/15/26.
  type("03a15x26");
  EXPECT_EQ(grid_.editText(), "03/15/26");
  press(Qt::Key_Return);
  EXPECT_EQ(grid_.cellText(2, 2), "03/15/26");

  grid_.setColumnEditMask(3, "999");
  grid_.setCurrentCell(2, 3);
  // The mask has three places, so 4 and 5 are refused and 123 stays.
  type("12345");
  EXPECT_EQ(grid_.editText(), "123");
}

TEST_F(GridEditTest, ADropDownListOffersValuesAndStillTakesATypedOne) {
  grid_.setColumnComboList(2, {"12,300"});
  grid_.setColumnEditMask(2, "9999999");
  // The first key opens the editor, which has to exist before its combo box can be looked for; 50
  // then follows the 4 to make 450.
  type("4");
  auto* combo = grid_.view()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 1);
  EXPECT_EQ(combo->itemText(0), "12,300");
  type("50");
  press(Qt::Key_Return);
  EXPECT_EQ(grid_.cellText(2, 2), "450");

  grid_.setCurrentCell(3, 2);
  type("1");
  // Looked up again because Enter closed the first editor, so the earlier pointer may no longer be
  // valid.
  combo = grid_.view()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  // The mask takes digits only and would refuse the comma if 12,300 were typed; a value picked
  // from the list is stored as it stands.
  combo->setCurrentIndex(0);  // the value from the list
  press(Qt::Key_Return);
  EXPECT_EQ(grid_.cellText(3, 2), "12,300");
}

TEST_F(GridEditTest, ATypedKeyReplacesTheCellAndF2EditsIt) {
  // A plain cell and one with a drop-down list alike: typing starts a new value.
  grid_.setColumnComboList(3, {"50,000"});
  for (int col : {2, 3}) {
    SCOPED_TRACE(col);
    // Each pass starts from 41800. Typing 42 replaces it whole, and after F2 the 5 is added behind
    // the stored 42, giving 425.
    grid_.setCellText(2, col, "41800");
    grid_.setCurrentCell(2, col);
    type("42");
    EXPECT_EQ(grid_.editText(), "42");
    press(Qt::Key_Return);
    EXPECT_EQ(grid_.cellText(2, col), "42");
    // F2 edits the text that is there, from its end.
    press(Qt::Key_F2);
    ASSERT_TRUE(grid_.isEditing());
    EXPECT_EQ(grid_.editText(), "42");
    type("5");
    press(Qt::Key_Return);
    EXPECT_EQ(grid_.cellText(2, col), "425");
  }
}

TEST_F(GridEditTest, AReadOnlyColumnOpensNoEditor) {
  QSignalSpy started(&grid_, &GridControl::editStarted);
  grid_.setColumnReadOnly(2);
  grid_.setCellText(2, 2, "255");
  // A key, F2 and a double click are tried in turn, and none may open the editor. Lifting the
  // setting afterwards lets the same key through, so the column setting alone was in the way.
  type("9");
  press(Qt::Key_F2);
  QTest::mouseDClick(grid_.view()->viewport(), Qt::LeftButton, {}, cellCentre(2, 2));
  EXPECT_FALSE(grid_.isEditing());
  EXPECT_EQ(started.size(), 0);
  EXPECT_EQ(grid_.cellText(2, 2), "255");
  grid_.setColumnReadOnly(2, false);
  type("9");
  EXPECT_TRUE(grid_.isEditing());
}

TEST_F(GridEditTest, ADateCellTakesTheFormsUsersType) {
  grid_.setColumnDateCell(2);
  struct Case {
    const char* typed;
    const char* edited;
  };
  // The second text is both what the editor shows and what Enter stores. The keys are shaped one
  // by one without asking for a complete date, so 1//5 loses its second slash and is stored as
  // 1/5.
  const Case cases[] = {
      {"11/15/2026", "11/15/2026"},
      {"1/5/2026", "1/5/2026"},
      {"1/5/26", "1/5/26"},
      {"031526", "03/15/26"},
      {"03152026", "03/15/2026"},
      {"1a/5x/2026", "1/5/2026"},  // letters refused
      {"1//5", "1/5"},
      {"12/28/20261", "12/28/2026"},  // no more than a year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases share one cell and need no clearing between them, as the first typed key replaces
    // what the last case stored.
    grid_.setCurrentCell(2, 2);
    type(QString::fromLatin1(c.typed));
    EXPECT_EQ(grid_.editText(), QString::fromLatin1(c.edited));
    press(Qt::Key_Return);
    EXPECT_EQ(grid_.cellText(2, 2), QString::fromLatin1(c.edited));
  }
  // F2 edits a stored date whole; a date stored in another form starts in the short form.
  for (const auto& [stored, start] : {std::pair("12/28/2026", "12/28/2026"), std::pair("2026-11-15", "11/15/2026")}) {
    grid_.setCellText(2, 2, QString::fromLatin1(stored));
    press(Qt::Key_F2);
    EXPECT_EQ(grid_.editText(), QString::fromLatin1(start));
    press(Qt::Key_Escape);
  }
}

TEST_F(GridEditTest, AMaskedCellCutsALongPasteAndKeepsALongerStoredText) {
  grid_.setColumnEditMask(2, QString(45, u'&'));
  const QString pasted = QString(30, u'a') + QString(30, u'b');
  QGuiApplication::clipboard()->setText(pasted);
  // A key is needed to open the editor; Backspace then empties it, so the paste has all 45 places.
  // Of the 60 pasted characters 30 a and 15 b are kept.
  type("x");
  press(Qt::Key_Backspace);
  QTest::keySequence(QApplication::focusWidget(), QKeySequence::Paste);
  EXPECT_EQ(grid_.editText(), pasted.left(45));
  press(Qt::Key_Return);
  EXPECT_EQ(grid_.cellText(2, 2), pasted.left(45));

  // An item of 60 characters from an older list: edited whole, never made longer.
  const QString older = QString(60, u'c');
  grid_.setCellText(3, 2, older);
  grid_.setCurrentCell(3, 2);
  press(Qt::Key_F2);
  EXPECT_EQ(grid_.editText(), older);
  press(Qt::Key_End);
  // The stored text is already longer than the mask's 45 places. Its own length becomes the limit,
  // so a 61st character is refused, but nothing is cut.
  type("d");
  press(Qt::Key_Return);
  EXPECT_EQ(grid_.cellText(3, 2), older);
  // Typing over part of it changes it, at the same length.
  press(Qt::Key_F2);
  press(Qt::Key_End);
  // Shift+Left selects the last c, so the d takes its place: 59 c and one d, still 60 characters.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::ShiftModifier);
  type("d");
  press(Qt::Key_Return);
  EXPECT_EQ(grid_.cellText(3, 2), older.left(59) + "d");
}

TEST_F(GridEditTest, MovingToAnotherCellEndsTheEditWithTheTextTaken) {
  QSignalSpy ended(&grid_, &GridControl::editEnded);
  QSignalSpy moved(&grid_, &GridControl::currentCellChanged);
  type("5");
  // The click ends the edit as Enter would. The 5 goes to (2, 2), where the edit began, and not to
  // the clicked cell, and the move to (4, 3) is reported as the user's.
  QTest::mouseClick(grid_.view()->viewport(), Qt::LeftButton, {}, cellCentre(4, 3));
  EXPECT_EQ(grid_.cellText(2, 2), "5");
  ASSERT_EQ(ended.size(), 1);
  ASSERT_GE(moved.size(), 1);
  EXPECT_EQ(moved.last(), (QVariantList{2, 2, 4, 3, true}));
}

// ---- the other notifications ----

TEST_F(GridTest, AClickReportsWithTheClickedCellAlreadyCurrent) {
  showGrid();
  int rowSeen = -1, colSeen = -1;
  // The cell is read inside the handler, while the signal is being sent. Reading it after the
  // click would not show whether the move came before the signal.
  QObject::connect(&grid_, &GridControl::clicked, [&] {
    rowSeen = grid_.row();
    colSeen = grid_.col();
  });
  QSignalSpy released(&grid_, &GridControl::rightButtonReleased);
  // Showing the grid may already have given the view the focus; it is taken away so that the click
  // has to bring it back and focusGained is sent.
  grid_.view()->clearFocus();
  QSignalSpy focus(&grid_, &GridControl::focusGained);
  QTest::mouseClick(grid_.view()->viewport(), Qt::LeftButton, {}, cellCentre(3, 4));
  EXPECT_EQ(rowSeen, 3);
  EXPECT_EQ(colSeen, 4);
  EXPECT_EQ(focus.size(), 1);
  QTest::mouseClick(grid_.view()->viewport(), Qt::RightButton, {}, cellCentre(3, 4));
  EXPECT_EQ(released.size(), 1);
  QSignalSpy keys(&grid_, &GridControl::keyReleased);
  // keyClick sends a press, which moves the cursor from row 3 to row 4, and a release, which is
  // what the spy counts.
  QTest::keyClick(grid_.view(), Qt::Key_Down);
  EXPECT_EQ(grid_.row(), 4);
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys.first().first().toInt(), int(Qt::Key_Down));
}

TEST_F(GridTest, ScrollTipsAskForTheRowWhileTheScrollBoxIsDragged) {
  grid_.setRows(501);
  // Row 40 is left blank so that the tip for an empty item is covered too.
  for (int r = 1; r < 501; ++r) grid_.setCellText(r, 1, r == 40 ? QString() : QStringLiteral("item %1").arg(r));
  grid_.setScrollTips(true);
  showGrid();
  QList<int> asked;
  // The grid asks with the row number, and the handler supplies the text from inside the signal,
  // before the call that moved the slider returns.
  QObject::connect(&grid_, &GridControl::scrollTipWanted, [&](int row) {
    asked << row;
    grid_.setScrollTipText(" Row " + QString::number(row) + ": " + grid_.cellText(row, 1) + " ");
  });
  QScrollBar* bar = grid_.view()->verticalScrollBar();
  // setSliderDown puts the bar in the state it has during a mouse drag. Its positions count the
  // scrolling rows from 0, so 99 is grid row 100 and 39 is grid row 40.
  bar->setSliderDown(true);
  bar->setSliderPosition(99);
  EXPECT_EQ(asked, QList<int>{100});
  EXPECT_EQ(grid_.scrollTipText(), " Row 100: item 100 ");
  bar->setSliderPosition(39);
  EXPECT_EQ(grid_.scrollTipText(), " Row 40:  ");
  EXPECT_EQ(grid_.topRow(), 40);  // the rows follow the scroll box
  bar->setSliderDown(false);
  grid_.setTopRow(200);  // scrolling without a drag asks for no tip
  EXPECT_EQ(asked.size(), 2);

  grid_.setScrollTips(false);
  bar->setSliderDown(true);
  bar->setSliderPosition(10);
  EXPECT_EQ(asked.size(), 2);
}

TEST_F(GridTest, TheFixedColumnAndCornerShowTheirCells) {
  // A viewer's address view: the names stay in the fixed column while the grid scrolls.
  grid_.setCellText(0, 0, "Name");
  grid_.setCellText(2, 0, "Jones, Ann");
  QAbstractItemModel* m = grid_.view()->model();
  EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), "Jones, Ann");
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "H1");
  // Without a fixed column, column 0 joins the scrolling ones: its heading moves from the corner
  // to section 0, where H1 was, and cell (2, 0) becomes model index (1, 0).
  grid_.setFixedCols(0);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Name");
  EXPECT_EQ(m->index(1, 0).data().toString(), "Jones, Ann");
}

TEST_F(GridTest, WithoutAFixedRowEveryRowIsAnEntry) {
  // The maintenance schedule: rows 0 to 49 hold actions, the headings are labels above.
  grid_.setFixedRows(0);
  EXPECT_EQ(grid_.view()->model()->rowCount(), grid_.rows());
  EXPECT_FALSE(grid_.view()->horizontalHeader()->isVisibleTo(&grid_));
  EXPECT_EQ(grid_.view()->model()->index(0, 0).data().toString(), "H1");
  // With a fixed heading row this call is refused; here row 0 is an ordinary row, and item 1 moves
  // up into its place.
  ASSERT_TRUE(grid_.removeRow(0));
  EXPECT_EQ(grid_.cellText(0, 1), "item 1");
  // Column 0 is still fixed and is left out of the text, so the first field is the one from column
  // 1.
  EXPECT_TRUE(grid_.tabDelimitedText(false).startsWith("item 1\t"));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(GridFocusTest, TabLeavesTheGridFromItsLastCellOnly) {
  GridControl g;
  g.setCols(3);
  g.setRows(3);
  // Going forward, Tab leaves from (2, 2), the last cell; going back, it leaves from (1, 1), the
  // first cell after the fixed row and column. The two other cases still have a cell to go to in
  // their direction and stay inside.
  const struct {
    int row, col;
    bool forward, leaves;
  } cases[] = {{2, 2, true, true}, {2, 1, true, false}, {1, 1, false, true}, {1, 2, false, false}};
  for (const auto& c : cases) {
    g.setCurrentCell(c.row, c.col);
    EXPECT_EQ(g.tabLeavesGrid(c.forward), c.leaves) << c.row << "," << c.col << " " << c.forward;
  }
}

}  // namespace
}  // namespace qm
