/*
 * Checks the budget printouts by building them into a PrintLayout and searching the resulting
 * document for text runs, lines and pictures, with their places, fonts and colours. The fixture
 * holds the layout, the year's data and a print source that points at that data; a test fills
 * rows, calls a build function and only then takes the document from the layout. Monthly pages are
 * tested for rows, page breaks, gridlines and totals, and the totals printout with and without its
 * chart. The last test goes through a real PDF and is skipped where the tool for reading it is not
 * installed.
 */
#include "budget/budgetprintout.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../platform/print/pdftools.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "support/yeargridprintout.h"

namespace qm {
namespace {

using test::findRun;
using test::linesAcross;
using test::printerFont;
using test::verticalLines;

QStringList texts(const PrintDocument& doc, int page) { return doc.texts(page); }

class BudgetPrintoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    l.setMargins(0, 100, 0, 100);
    s.year = QStringLiteral("2014");
    s.today = QDate(2014, 3, 5);
    // The source keeps a pointer to the fixture's member. Tests may therefore assign a new
    // BudgetYearData to data between builds, and the source sees the new contents without being
    // set again.
    s.data = &data;
    for (int m = 0; m < 12; ++m) {
      s.expenses[size_t(m)] = QStringLiteral("1250.00");
      s.incomes[size_t(m)] = QStringLiteral("1000.00");
      s.balances[size_t(m)] = QStringLiteral("-250.00");
    }
  }
  // Rows count from 1 as in the printout, while the cells count from 0: row 120 goes to
  // cells[119]. Column 0 is the item and column 1 January; the other months stay as they are.
  void row(int r, const QString& item, const QString& jan = {}) {
    data.cells[size_t(r - 1)][0] = item;
    data.cells[size_t(r - 1)][1] = jan;
  }
  double PW() const { return l.pageWidth(); }
  PrintLayout l;
  BudgetYearData data;
  BudgetPrintSource s;
};

TEST_F(BudgetPrintoutTest, MonthlyBudgetHeadingRowsAndTotals) {
  row(1, "Rent", "1200");
  row(2, "", "0");        // an amount without an item: printed, zero as ".00"
  row(120, "Late item");  // rows past 50 are printed
  BuildBudgetPrintout(l, printerFont(), AllGridlines, s);
  const auto doc = l.document();
  // Row 120 is in use, yet one page is enough, so the unused rows before it take up no space.
  ASSERT_EQ(doc->pageCount(), 1);
  const TextRun* title = findRun(*doc, 0, " Budget For 2014");
  ASSERT_TRUE(title);
  EXPECT_TRUE(doc->font(title->font).bold);
  EXPECT_EQ(title->colour, printerFont().colour.rgba());
  EXPECT_TRUE(findRun(*doc, 0, "Printed: Wednesday, March 5, 2014"));
  const TextRun* item = findRun(*doc, 0, "Item");
  const TextRun* dec = findRun(*doc, 0, "Dec");
  ASSERT_TRUE(item && dec);
  EXPECT_NEAR(item->at.x(), PW() / 18, 1);
  EXPECT_NEAR(dec->at.x(), PW() / 1.06, 1);
  EXPECT_EQ(item->at.y(), dec->at.y()) << "one heading row";
  const TextRun* rent = findRun(*doc, 0, "Rent");
  const TextRun* amount = findRun(*doc, 0, "1200.00");
  ASSERT_TRUE(rent && amount);
  EXPECT_EQ(rent->at.x(), 75);
  EXPECT_EQ(amount->at.y(), rent->at.y());
  // Amounts are right-aligned, so the test adds the text's width to its start to find the right
  // edge. The width depends on the layout's current font size, which has to be the one the rows
  // were printed in.
  l.setFontSize(10);  // the item rows' size: printer size - 4 in portrait
  EXPECT_NEAR(amount->at.x() + l.textWidth("1200.00"), PW() / 4.3, 1) << "ends at January's edge";
  EXPECT_TRUE(findRun(*doc, 0, ".00"));
  EXPECT_TRUE(findRun(*doc, 0, "Late item"));
  for (const char* caption : {"Total Expenses: ", "Total Income: ", "Balance: "})
    EXPECT_TRUE(findRun(*doc, 0, caption));
  const TextRun* negative = findRun(*doc, 0, "-250.00");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->colour, QColor(128, 0, 0).rgba());
  const TextRun* income = findRun(*doc, 0, "1000.00");
  ASSERT_TRUE(income);
  EXPECT_EQ(income->colour, printerFont().colour.rgba());
}

TEST_F(BudgetPrintoutTest, EveryUsedRowOverContinuedPages) {
  for (int r = 1; r <= 500; ++r) row(r, QStringLiteral("Item %1").arg(r), "10");
  BuildBudgetPrintout(l, printerFont(), NoLinesAfterItems, s);
  const auto doc = l.document();
  ASSERT_GT(doc->pageCount(), 5);
  EXPECT_TRUE(findRun(*doc, 1, "Printed: Wednesday, March 5, 2014 (Continued)"));
  QStringList all;
  for (int p = 0; p < doc->pageCount(); ++p) all << texts(*doc, p);
  // Counting over the joined pages catches both faults a page break can cause, a row lost and a
  // row printed twice. The title has to appear once for each page.
  EXPECT_EQ(all.count("Item 1"), 1);
  EXPECT_EQ(all.count("Item 500"), 1) << "row 500 printed once";
  EXPECT_EQ(all.count(" Budget For 2014"), doc->pageCount());
  // No run may start in the bottom 100 units, the margin set in SetUp; a row placed before the
  // page-break check would end up there.
  for (int p = 0; p < doc->pageCount(); ++p)
    for (const TextRun* r : doc->textRuns(p)) EXPECT_LT(r->at.y(), l.pageHeight() - 100) << qPrintable(r->text);
}

struct GridlineCase {
  int option;
  int linesBelowItems;  // lines across below the heading and among the items
  bool columns;
};

class BudgetGridlineTest : public BudgetPrintoutTest, public ::testing::WithParamInterface<GridlineCase> {};

TEST_P(BudgetGridlineTest, GridlineOptionsOfTheMonthlyBudget) {
  row(1, "Rent", "10");
  row(2, "Gas", "10");
  row(3, "Water", "10");
  BuildBudgetPrintout(l, printerFont(), GetParam().option, s);
  const auto doc = l.document();
  // Above and below the heading, after each item, after the last item and below each totals row.
  const int heading = GetParam().option < 2 ? 2 : 0;
  const int after = GetParam().option < 2 ? 1 + 3 : 0;
  EXPECT_EQ(int(linesAcross(*doc, 0).size()), heading + GetParam().linesBelowItems + after);
  EXPECT_EQ(verticalLines(*doc, 0), GetParam().columns ? 14 : 0) << "two borders and twelve separators";
}

INSTANTIATE_TEST_SUITE_P(Options, BudgetGridlineTest,
                         ::testing::Values(GridlineCase{AllGridlines, 3, true},
                                           GridlineCase{NoLinesAfterItems, 0, true},
                                           GridlineCase{NoGridlines, 0, false}));

TEST_F(BudgetPrintoutTest, TotalsOnAPageOfTheirOwnKeepTheirLineWithoutGridlines) {
  // Enough rows that the last page is filled to just past the totals' limit.
  int rows = 0;
  // Tries growing row counts until the last item is no longer on the last page, which means that
  // page holds the totals alone. Searching for the count keeps the test independent of the exact
  // row height.
  for (int n = 1; n <= 500; ++n) {
    data = BudgetYearData();
    for (int r = 1; r <= n; ++r) row(r, QStringLiteral("Item %1").arg(r), "10");
    // Each attempt uses its own layout with the fixture's margins, so l stays untouched for the
    // final build and the row count found still applies to it.
    PrintLayout probe;
    probe.setMargins(0, 100, 0, 100);
    BuildBudgetPrintout(probe, printerFont(), NoGridlines, s);
    const auto d = probe.document();
    if (!findRun(*d, d->pageCount() - 1, "Item " + QString::number(n))) {
      rows = n;
      break;
    }
  }
  ASSERT_GT(rows, 0) << "some row count puts the totals alone on a page";
  data = BudgetYearData();
  for (int r = 1; r <= rows; ++r) row(r, QStringLiteral("Item %1").arg(r), "10");
  BuildBudgetPrintout(l, printerFont(), NoGridlines, s);
  const auto doc = l.document();
  const int last = doc->pageCount() - 1;
  EXPECT_EQ(linesAcross(*doc, last).size(), 1u) << "the one line above the totals";
  const TextRun* date = doc->textRuns(last).front();
  EXPECT_EQ(date->at.x(), 75);
  EXPECT_TRUE(date->text.startsWith("Printed: Wednesday, March 5, 2014"));
  EXPECT_TRUE(findRun(*doc, last, "Total Expenses: "));
}

TEST_F(BudgetPrintoutTest, TotalsPrintoutWithAndWithoutTheChart) {
  TotalsPrintSource t;
  t.year = QStringLiteral(" 2014");
  t.today = s.today;
  t.rows = {{"Rent", "1200.00", "53.70% ", 1200}, {"Phone", "", "", 0}};
  t.captions = {"Total Expenses: ", "Total Income: ", "Balance: "};
  // Amounts arrive as text with cents and a trailing blank and are printed in whole dollars:
  // "1300.50 " appears as "$1,301" and "-934.00 " as "-$934", with the sign before the dollar.
  t.totals = {"1300.50 ", "2234.50 ", "-934.00 "};
  t.percents = {"58.20%     ", "100.00%     ", "-41.80%     "};
  t.balanceColour = QColor(128, 0, 0);
  t.balancePercentColour = QColor(128, 0, 0);
  t.basisText = "% = Item Totals divided by Total Income";
  t.chart = QImage(QSize(1095, 622), QImage::Format_RGB32);
  t.chart.fill(Qt::blue);
  // Both passes build into the same layout. One page is expected each time, so the second build
  // has to start a new document and not add to the first.
  for (bool graph : {false, true}) {
    SCOPED_TRACE(graph);
    t.printGraph = graph;
    BuildTotalsPrintout(l, printerFont(), t);
    const auto doc = l.document();
    ASSERT_EQ(doc->pageCount(), 1);
    EXPECT_EQ(l.marginLeft(), 0);
    EXPECT_TRUE(findRun(*doc, 0, "Company Budget TOTALS FOR 2014"));
    EXPECT_TRUE(findRun(*doc, 0, "Printed: Wednesday, March 5, 2014"));
    EXPECT_TRUE(findRun(*doc, 0, "$1,200"));
    EXPECT_TRUE(findRun(*doc, 0, "53.70% "));
    EXPECT_TRUE(findRun(*doc, 0, "Percentage % = Item Totals divided by Total Income"));
    const TextRun* balance = findRun(*doc, 0, "-$934");
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->colour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(findRun(*doc, 0, "$1,301")->colour, printerFont().colour.rgba());
    const TextRun* heading = findRun(*doc, 0, "Percentage");
    ASSERT_TRUE(heading);
    int pictures = 0;
    for (const PageOp& op : doc->page(0)->ops)
      if (const auto* p = std::get_if<PictureOp>(&op)) {
        ++pictures;
        // The picture's rectangle is drawn in by one unit on each side before the test, so
        // rounding at the edge of the box does not fail it.
        EXPECT_TRUE(TotalsChartBox(false).contains(p->rect.adjusted(1, 1, -1, -1)));
        EXPECT_LT(p->rect.bottom(), heading->at.y()) << "the table starts below the picture";
      }
    EXPECT_EQ(pictures, graph ? 1 : 0);
    if (graph) {
      EXPECT_GE(heading->at.y(), l.pageHeight() / 2.05);
    }
  }
  EXPECT_EQ(TotalsChartBox(true), QRectF(0.31 * 1440, 0.7 * 1440, 9.9 * 1440, 4.4 * 1440));
}

TEST_F(BudgetPrintoutTest, MonthlyBudgetReadsBackFromAPdf) {
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  row(1, "Rent", "1200");
  // Entered with one decimal and expected in the PDF as "95.50". The PDF is compared word by word,
  // which is why captions such as "Total Expenses: " are looked up by a single word.
  row(77, "Insurance", "95.5");
  BuildBudgetPrintout(l, printerFont(), AllGridlines, s);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("budget.pdf");
  ASSERT_EQ(writePdf(*l.document(), pdf), PrintResult::Printed);
  QStringList words;
  for (const test::PdfWord& w : test::pdfWords(pdf)) words << w.text;
  for (const char* w : {"Budget", "2014", "Rent", "1200.00", "Insurance", "95.50", "Expenses:", "-250.00"})
    EXPECT_TRUE(words.contains(w)) << w;
}

}  // namespace
}  // namespace qm
