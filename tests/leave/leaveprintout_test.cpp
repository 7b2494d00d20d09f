/*
 * Builds the leave printout from rows held in memory and inspects the resulting document: text
 * runs with their place, font and colour, the ruled lines, and the page breaks. The fixture owns
 * the layout, the rows and the source that points at them. A test fills rows, calls
 * BuildLeaveTrackerPrintout with a gridline option, and only then reads l.document(). The last
 * test also writes a PDF and reads its words back.
 */
#include "leave/leaveprintout.h"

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

class LeavePrintoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    l.setMargins(0, 100, 0, 100);
    rows.assign(50, LeaveRow{});
    s.title = QStringLiteral(" Employee Sick Leave Tracker For 2014");
    s.today = QDate(2014, 3, 5);
    s.rows = &rows;
  }
  // Rows and columns count from 1: column 1 is the name, 2 to 13 the months, 14 to 16 Used, Auth
  // and Bal. A row past the end grows the vector; s.rows stays valid because it points at the
  // vector, not at its elements.
  void row(int r, std::initializer_list<std::pair<int, const char*>> cells) {
    if (size_t(r) > rows.size()) rows.resize(size_t(r));
    for (const auto& [c, t] : cells) rows[size_t(r - 1)][size_t(c - 1)] = QString::fromUtf8(t);
  }
  double PW() const { return l.pageWidth(); }
  PrintLayout l;
  std::vector<LeaveRow> rows;
  LeavePrintSource s;
};

TEST_F(LeavePrintoutTest, TitleHeadingsAndAmountsAtTheirFractions) {
  // January lacks its second decimal while Used already reads 2.50, so the check at PW() / 3.5
  // also tells which of the two columns was found.
  row(1, {{1, "Jones"}, {2, "2.5"}, {14, "2.50"}, {15, "1.00"}, {16, "-1.50"}});
  row(2, {{14, "5.00"}, {15, "9.00"}});  // no name and no month: skipped
  row(3, {{13, "1.00"}});                // a month without a name: printed
  BuildLeaveTrackerPrintout(l, printerFont(), 0, s);
  const auto doc = l.document();
  ASSERT_EQ(doc->pageCount(), 1);
  const TextRun* title = findRun(*doc, 0, " Employee Sick Leave Tracker For 2014");
  ASSERT_TRUE(title);
  EXPECT_TRUE(doc->font(title->font).bold);
  EXPECT_EQ(title->colour, printerFont().colour.rgba());
  EXPECT_TRUE(findRun(*doc, 0, "Printed: Wednesday, March 5, 2014"));
  // A heading starts at the page width divided by its number: Jan at 1 / 4.05, about 24.7 %
  // across, and Bal at 1 / 1.05, about 95.2 %.
  const std::pair<const char*, double> headings[] = {{"Employee Name", 30}, {"Jan", 4.05},   {"Dec", 1.264},
                                                     {"Used", 1.192},       {"Auth", 1.124}, {"Bal", 1.05}};
  for (const auto& [text, d] : headings) {
    const TextRun* h = findRun(*doc, 0, text);
    ASSERT_TRUE(h) << text;
    EXPECT_NEAR(h->at.x(), PW() / d, 1) << text;
    EXPECT_EQ(h->at.y(), findRun(*doc, 0, "Jan")->at.y());
  }
  const TextRun* name = findRun(*doc, 0, "Jones");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->at.x(), 75);
  l.setFontSize(10);  // the rows' size: printer size - 4 in portrait
  const TextRun* jan = findRun(*doc, 0, "2.50");
  ASSERT_TRUE(jan);
  // Amounts align right, so start plus text width gives the edge. The width is measured in the
  // layout's current font, which must therefore match the run's.
  EXPECT_NEAR(jan->at.x() + l.textWidth("2.50"), PW() / 3.5, 1) << "ends at January's edge";
  const TextRun* bal = findRun(*doc, 0, "-1.50");
  ASSERT_TRUE(bal);
  EXPECT_TRUE(doc->font(bal->font).bold);
  EXPECT_EQ(bal->colour, QColor(128, 0, 0).rgba());
  // Bal prints bold, and bold text has another width.
  l.setFontBold(true);
  EXPECT_NEAR(bal->at.x() + l.textWidth("-1.50"), PW() / 1.009, 1);
  const TextRun* auth = findRun(*doc, 0, "1.00");
  ASSERT_TRUE(auth);
  EXPECT_FALSE(doc->font(auth->font).bold);
  EXPECT_EQ(auth->colour, QColor(Qt::black).rgba());
  EXPECT_FALSE(findRun(*doc, 0, "9.00")) << "the row without name and months is skipped";
  EXPECT_TRUE(findRun(*doc, 0, "1.00"));
}

TEST_F(LeavePrintoutTest, GridlineOptions) {
  row(1, {{1, "A"}});
  row(2, {{1, "B"}});
  row(3, {{1, "C"}});
  // With three employees, option 0 rules 2 + 3 + 1 = 6 lines across, option 1 leaves out those
  // below each employee, and option 2 rules nothing.
  const struct {
    int option;
    int across;  // above and below the heading, below each employee, below the last
    int vertical;
  } cases[] = {{0, 2 + 3 + 1, 17}, {1, 2 + 1, 17}, {2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    BuildLeaveTrackerPrintout(l, printerFont(), c.option, s);
    const auto doc = l.document();
    EXPECT_EQ(int(linesAcross(*doc, 0).size()), c.across);
    EXPECT_EQ(verticalLines(*doc, 0), c.vertical) << "two borders and fifteen separators";
  }
}

TEST_F(LeavePrintoutTest, PagesBreakPastTheLimitWithTheirNumbers) {
  for (int r = 1; r <= 300; ++r) row(r, {{1, "x"}, {2, "1"}});
  // Index 299 is row 300; finding it on the last page shows that no row is lost at a break.
  rows[299][0] = "Last one";
  BuildLeaveTrackerPrintout(l, printerFont(), 1, s);
  const auto doc = l.document();
  ASSERT_GT(doc->pageCount(), 3);
  EXPECT_TRUE(findRun(*doc, 0, "Printed: Wednesday, March 5, 2014"));
  EXPECT_TRUE(findRun(*doc, 1, "Printed: Wednesday, March 5, 2014   ( Page - 2 )"));
  EXPECT_TRUE(findRun(*doc, doc->pageCount() - 1, "Last one"));
  for (int p = 0; p < doc->pageCount(); ++p) {
    EXPECT_TRUE(findRun(*doc, p, " Employee Sick Leave Tracker For 2014")) << p;
    double lowest = 0;
    // A larger y is further down the page, so the maximum is the last line of text.
    for (const TextRun* r : doc->textRuns(p)) lowest = std::max(lowest, double(r->at.y()));
    EXPECT_LT(lowest, l.pageHeight()) << p;
  }
  // Landscape rows are printer size - 2.
  l.setOrientation(QPageLayout::Landscape);
  BuildLeaveTrackerPrintout(l, printerFont(), 1, s);
  const auto wide = l.document();
  const TextRun* one = findRun(*wide, 0, "1.00");
  ASSERT_TRUE(one);
  // Portrait rows of 10 are the printer size less 4, so the printer font is 14 and landscape gives
  // 14 - 2 = 12.
  EXPECT_EQ(wide->font(one->font).size, 12);
}

TEST_F(LeavePrintoutTest, ReadsBackFromAPdf) {
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  row(1, {{1, "Jones"}, {2, "2.5"}, {16, "-1.50"}});
  row(2, {{1, "Smith"}, {15, "10"}});
  BuildLeaveTrackerPrintout(l, printerFont(), 0, s);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("leave.pdf");
  ASSERT_EQ(writePdf(*l.document(), pdf), PrintResult::Printed);
  QStringList words;
  // The PDF yields single words, so the title is looked for word by word.
  for (const test::PdfWord& w : test::pdfWords(pdf)) words << w.text;
  for (const char* w : {"Employee", "Sick", "Leave", "Tracker", "2014", "Jones", "2.50", "-1.50", "Smith", "10.00",
                        "Used", "Auth", "Bal"})
    EXPECT_TRUE(words.contains(w)) << w;
}

}  // namespace
}  // namespace qm
