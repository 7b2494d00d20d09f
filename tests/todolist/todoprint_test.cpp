/*
 * Prints to-do rows into a page model and checks which texts and lines land on each page, and
 * where. A test fills rows through item(), may change the options or the layout, calls print() and
 * looks up runs and lines in the returned document. Layout, options and rows belong to the
 * fixture, so a change made between two prints in one test carries over to the later one.
 * Positions are in twips, 1,440 to the inch, and column positions are the page width divided by a
 * number of the column's own.
 */
#include <QProcess>

#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "support/fixture.h"
#include "todolist/todoprint.h"

namespace qm {
namespace {

// The printout read back from the page model: the text runs and lines of each page.
class ToDoPrintTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    options_.font.name = "Times New Roman";
    options_.font.size = 12;
    options_.today = QDate(2014, 1, 15);
    // item() assigns by index and does not grow the list, so this size is the highest row number a
    // test may use. Rows left unset print nothing and take no line: rows 2 and 400 come out one
    // under the other.
    rows_.resize(500);
  }
  // Row numbers count from 1. The three dates print under To Do Date, Actual Date and Next Review
  // Date, in that order; the fourth cell is stored empty. A second call for the same row replaces
  // all its cells.
  void item(int row, const QString& text, const QString& d1 = {}, const QString& d2 = {}, const QString& d5 = {}) {
    rows_[row - 1] = ToDoRow{{text, d1, d2, QString(), d5}};
  }
  // Prints the present rows and options through the one layout_. Some tests keep the document of
  // an earlier call and compare it with a later one, so a new print must leave documents already
  // handed out unchanged.
  std::shared_ptr<const PrintDocument> print() {
    PrintToDoList(layout_, rows_, options_);
    return layout_.document();
  }
  // The width of a text in a font of the printout's name at a size.
  double width(const QString& text, double size) {
    // Measuring needs a font to be set, so it has a layout of its own and leaves the state of
    // layout_ alone.
    PrintLayout m;
    FontSpec f;
    f.name = options_.font.name;
    f.size = size;
    m.setFont(f);
    return m.textWidth(text);
  }
  static const TextRun* run(const PrintDocument& doc, int page, const QString& text) {
    return doc.findTextRun(page, text);
  }
  static QStringList texts(const PrintDocument& doc, int page) { return doc.texts(page); }
  static std::vector<LineOp> lines(const PrintDocument& doc, int page) {
    std::vector<LineOp> out;
    for (const PageOp& op : doc.page(page)->ops)
      if (const auto* l = std::get_if<LineOp>(&op)) out.push_back(*l);
    return out;
  }

  PrintLayout layout_;
  ToDoPrintOptions options_;
  QList<ToDoRow> rows_;
};

TEST_F(ToDoPrintTest, TheFirstPageHoldsTitleDateLineHeadingsAndTheRowsAtTheirColumns) {
  item(2, "Order paper", "Mon - Mar 3, 14", "", "Fri - Mar 7, 14");
  item(400, "Call the bank", "", "Tue - Apr 1, 14");
  const auto doc = print();
  ASSERT_EQ(doc->pageCount(), 1);
  const double pw = 12240;  // US Letter portrait
  EXPECT_EQ(doc->page(0)->size.width(), pw);

  // Runs come in drawing order, row by row and cell by cell. An empty cell adds no run, so the
  // first row's To Do Date is followed directly by its Next Review Date.
  EXPECT_EQ(texts(*doc, 0), (QStringList{"Project Timeline/To Do List", "As of  January 15, 2014", "To Do Item",
                                         "To Do Date", "Actual Date", "Next Review Date", "Order paper",
                                         "Mon - Mar 3, 14", "Fri - Mar 7, 14", "Call the bank", "Tue - Apr 1, 14"}));
  const TextRun* title = run(*doc, 0, "Project Timeline/To Do List");
  EXPECT_EQ(title->at.y(), 400);
  EXPECT_NEAR(title->at.x() + width(title->text, 14) / 2, pw / 2, 1);
  const TextRun* asOf = run(*doc, 0, "As of  January 15, 2014");
  EXPECT_NEAR(asOf->at.x() + width(asOf->text, 10) / 2, pw / 2, 1);
  EXPECT_GT(asOf->at.y(), title->at.y());

  // The headings share one line, each centred at its column.
  const struct {
    const char* text;
    // Divisor of the page width that gives the column's centre: 12,240 / 1.995 is about 6,135 for
    // To Do Date.
    double at;
  } headings[] = {{"To Do Item", 5.2}, {"To Do Date", 1.995}, {"Actual Date", 1.45}, {"Next Review Date", 1.124}};
  const double headY = run(*doc, 0, "To Do Item")->at.y();
  for (const auto& h : headings) {
    const TextRun* r = run(*doc, 0, h.text);
    EXPECT_EQ(r->at.y(), headY) << h.text;
    EXPECT_NEAR(r->at.x() + width(h.text, 12) / 2, pw / h.at, 1) << h.text;
  }

  // Rows 2 and 400 are two consecutive lines; the item at X 360, dates centred.
  const TextRun* first = run(*doc, 0, "Order paper");
  const TextRun* second = run(*doc, 0, "Call the bank");
  EXPECT_EQ(first->at.x(), 360);
  EXPECT_EQ(second->at.x(), 360);
  EXPECT_NEAR(second->at.y() - first->at.y(), PrintLayout().lineHeight(), 1);
  EXPECT_GT(first->at.y(), headY);
  EXPECT_NEAR(run(*doc, 0, "Mon - Mar 3, 14")->at.x() + width("Mon - Mar 3, 14", 12) / 2, pw / 1.995, 1);
  EXPECT_NEAR(run(*doc, 0, "Tue - Apr 1, 14")->at.x() + width("Tue - Apr 1, 14", 12) / 2, pw / 1.45, 1);
  EXPECT_NEAR(run(*doc, 0, "Fri - Mar 7, 14")->at.x() + width("Fri - Mar 7, 14", 12) / 2, pw / 1.124, 1);
  EXPECT_EQ(run(*doc, 0, "Fri - Mar 7, 14")->at.y(), first->at.y());

  // The rules: the frame, the four separators and the rules across.
  const double b = doc->page(0)->size.height() - 200;
  const auto ls = lines(*doc, 0);
  auto has = [&](double x1, double y1, double x2, double y2) {
    return std::any_of(ls.begin(), ls.end(), [&](const LineOp& l) {
      return std::abs(l.from.x() - x1) < 0.5 && std::abs(l.from.y() - y1) < 0.5 && std::abs(l.to.x() - x2) < 0.5 &&
             std::abs(l.to.y() - y2) < 0.5;
    });
  };
  EXPECT_TRUE(has(100, 400, pw - 100, 400));
  EXPECT_TRUE(has(100, 400, 100, b));
  EXPECT_TRUE(has(pw - 100, 400, pw - 100, b));
  EXPECT_TRUE(has(100, b, pw - 100, b));
  // The separators lie at about 4,996, 7,264, 9,608 and 9,668; the last two are some 60 twips
  // apart and form a double rule. Each starts below the frame's top at 400 and ends on its bottom.
  for (double at : {2.45, 1.685, 1.274, 1.266})
    EXPECT_TRUE(std::any_of(ls.begin(), ls.end(), [&](const LineOp& l) {
      return std::abs(l.from.x() - pw / at) < 0.5 && std::abs(l.to.y() - b) < 0.5 && l.from.y() > 400;
    })) << at;
  EXPECT_EQ(ls.size(), 10u);
}

TEST_F(ToDoPrintTest, RulesOffAndTheDateLineOffKeepEveryTextPosition) {
  item(1, "Order paper", "Mon - Mar 3, 14");
  const auto ruled = print();
  options_.gridLinesOff = true;
  const auto plain = print();
  EXPECT_TRUE(lines(*plain, 0).empty());
  ASSERT_EQ(plain->textRuns(0).size(), ruled->textRuns(0).size());
  for (size_t i = 0; i < plain->textRuns(0).size(); ++i)
    EXPECT_EQ(plain->textRuns(0)[i]->at, ruled->textRuns(0)[i]->at) << i;

  options_.asOfDateOff = true;
  const auto undated = print();
  EXPECT_EQ(run(*undated, 0, "As of  January 15, 2014"), nullptr);
  // Leaving the date out keeps its space: headings and rows do not move up.
  EXPECT_EQ(run(*undated, 0, "To Do Item")->at, run(*ruled, 0, "To Do Item")->at);
  EXPECT_EQ(run(*undated, 0, "Order paper")->at, run(*ruled, 0, "Order paper")->at);
}

TEST_F(ToDoPrintTest, LandscapeWidensEveryColumnInProportion) {
  item(1, "Order paper", "Mon - Mar 3, 14", "Tue - Mar 4, 14", "Fri - Mar 7, 14");
  const auto portrait = print();
  layout_.setOrientation(QPageLayout::Landscape);
  const auto landscape = print();
  // A centre at width / 1.995 moves from about 6,135 to about 7,940. The item column starts at a
  // fixed 360 and does not scale.
  const double ratio = landscape->page(0)->size.width() / portrait->page(0)->size.width();
  EXPECT_NEAR(ratio, 15840.0 / 12240.0, 1e-9);
  for (const char* text : {"To Do Date", "Actual Date", "Next Review Date", "Mon - Mar 3, 14", "Fri - Mar 7, 14"}) {
    const double w = width(text, 12);
    const double p = run(*portrait, 0, text)->at.x() + w / 2;
    const double l = run(*landscape, 0, text)->at.x() + w / 2;
    EXPECT_NEAR(l, p * ratio, 1) << text;
  }
  EXPECT_EQ(run(*landscape, 0, "Order paper")->at.x(), 360);
}

TEST_F(ToDoPrintTest, EveryPageRepeatsItsHeaderAndNoRowStartsAtOrBelowTheThreshold) {
  // Every fifth item is as long as the list stores and wraps; no row may run past the bottom.
  QStringList items;
  for (int r = 1; r <= 500; ++r) {
    QString text = QStringLiteral("Item %1 of a list that runs far past the field itself").arg(r);
    // The full stop takes the last stored character, so the cut cannot leave a space at the end,
    // which could get lost when the wrapped lines are joined again.
    if (r % 5 == 0) text = (text + QStringLiteral(" and on").repeated(40)).left(ToDoListFile::CellLength - 1) + u'.';
    items << text;
    item(r, text);
  }
  const auto doc = print();
  ASSERT_GT(doc->pageCount(), 5);
  const double b = doc->page(0)->size.height() - 200;
  // No row may start from here down: two widths of a capital P above the frame's bottom. The
  // measure is a width, not a line height.
  const double t = b - 2 * width("P", 12);
  QStringList printed;
  for (int p = 0; p < doc->pageCount(); ++p) {
    const QStringList ts = texts(*doc, p);
    ASSERT_GE(ts.size(), 7) << p;
    EXPECT_EQ(ts.mid(0, 6), (QStringList{"Project Timeline/To Do List", "As of  January 15, 2014", "To Do Item",
                                         "To Do Date", "Actual Date", "Next Review Date"}))
        << p;
    for (const TextRun* r : doc->textRuns(p)) {
      if (r->at.x() != todoprint::ItemX) continue;
      // "Item " with a capital occurs only at the start of an item, so a run without it continues
      // the item before, also across a page break.
      if (r->text.startsWith("Item ")) {
        EXPECT_LT(r->at.y(), t) << p;
        printed << r->text;
      } else {
        ASSERT_FALSE(printed.isEmpty());
        printed.last() += u' ' + r->text;  // a wrapped line of the item before
      }
      PrintLayout m;
      m.setFont(doc->font(r->font));
      EXPECT_LE(r->at.y() + m.lineHeight(), doc->page(p)->size.height() - todoprint::Margin) << p;
    }
  }
  ASSERT_EQ(printed.size(), items.size());
  for (qsizetype i = 0; i < items.size(); ++i) EXPECT_EQ(printed[i], items[i]) << i;  // each item whole
}

TEST_F(ToDoPrintTest, AnItemLongerThanItsFieldPrintsWholeInItSmallerOrWrapped) {
  const QString fits = QStringLiteral("Order paper, envelopes and toner for the desk");  // 45 characters
  ASSERT_EQ(fits.size(), 45);
  const double field = width(fits, 12);
  const double lh = PrintLayout().lineHeight();
  const struct {
    const char* what;
    QString text;
    bool wrapped;
    bool smaller;
  } cases[] = {
      {"as long as the field", fits, false, false},
      {"a little longer", fits + QStringLiteral(" today"), false, true},
      {"as long as the list stores",
       (fits + QStringLiteral(" and then the rest of the list")).repeated(4).left(ToDoListFile::CellLength), true,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The field is as wide as the item's first 45 characters.
    ASSERT_NEAR(width(c.text.left(45), 12), field, 0.01);
    item(1, c.text, "Mon - Mar 3, 14");
    item(2, "Next row");
    const auto doc = print();
    const TextRun* next = run(*doc, 0, "Next row");
    const TextRun* date = run(*doc, 0, "Mon - Mar 3, 14");
    ASSERT_TRUE(next && date);
    QStringList lines;
    for (const TextRun* r : doc->textRuns(0)) {
      if (r == next || r->at.x() != todoprint::ItemX) continue;
      const FontSpec& f = doc->font(r->font);
      EXPECT_EQ(f.size < 12, c.smaller) << qPrintable(r->text);
      EXPECT_GE(f.size, 12 * PrintLayout::MinColumnFontScale);
      PrintLayout m;
      m.setFont(f);
      EXPECT_LE(m.textWidth(r->text), field + 0.5) << "within its field: " << qPrintable(r->text);
      lines << r->text;
    }
    EXPECT_EQ(lines.size() > 1, c.wrapped);
    // Joining with single spaces restores the text only if the lines were broken at spaces and no
    // other character was dropped.
    EXPECT_EQ(lines.join(u' '), c.text) << "nothing is cut";
    // The dates stay on the row's line; the next row starts under the item's last line.
    const double rowHeight = next->at.y() - date->at.y();
    // An item shrunk onto one line still takes a full line of the 12 point font. With three
    // wrapped lines, the step must exceed two line heights at the smallest scale.
    if (!c.wrapped) EXPECT_NEAR(rowHeight, lh, 0.01);
    else EXPECT_GT(rowHeight, lh * double(lines.size() - 1) * PrintLayout::MinColumnFontScale);
  }
}

TEST_F(ToDoPrintTest, AHugeFontStillPutsARowOnEveryPage) {
  for (int r = 1; r <= 5; ++r) item(r, QStringLiteral("Row %1").arg(r));
  // 72 points are 1,440 twips and the page is only about 5,100 high, so the header leaves little
  // room. Waiting for enough room before placing a row would add page after page; the checks below
  // want five rows on fewer than 100 pages.
  options_.font.size = 72;
  layout_.setPageSize(QPageSize(QSizeF(100, 90), QPageSize::Millimeter));
  const auto doc = print();
  int rows = 0;
  for (int p = 0; p < doc->pageCount(); ++p)
    for (const TextRun* r : doc->textRuns(p)) rows += r->text.startsWith("Row ");
  EXPECT_EQ(rows, 5);
  EXPECT_LT(doc->pageCount(), 100);
}

TEST_F(ToDoPrintTest, APdfOfTheListReadsBackWithItsTexts) {
  item(1, "Order paper", "Mon - Mar 3, 14");
  item(3, "Call the bank");
  const auto doc = print();
  const QString pdf = path("todo.pdf");
  ASSERT_EQ(writePdf(*doc, pdf), PrintResult::Printed);
  QProcess p;
  // The last argument sends the text to standard output. If pdftotext cannot be started,
  // waitForFinished() returns false and the test stops there.
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Simplifying both sides turns each run of white space into one space, so the date line printed
  // with two spaces matches and the column gaps kept by -layout do not matter.
  for (const char* t : {"Project Timeline/To Do List", "As of January 15, 2014", "To Do Item", "Next Review Date",
                        "Order paper", "Mon - Mar 3, 14", "Call the bank"})
    EXPECT_TRUE(text.simplified().contains(QString(t).simplified())) << t << "\n" << qPrintable(text);
}

}  // namespace
}  // namespace qm
