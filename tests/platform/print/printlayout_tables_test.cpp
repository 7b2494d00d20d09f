// Tables and lists in a rich-text block on paper: rows whole on their pages, the table cut
// between rows, borders on every page.
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <QTextCursor>
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "support/fixture.h"

namespace qm {
namespace {

class PrintTablesTest : public test::QmTest {
 protected:
  std::vector<const RichTextOp*> slices() const {
    std::vector<const RichTextOp*> out;
    const PrintDocument& d = *layout_.document();
    for (int p = 0; p < d.pageCount(); ++p)
      for (const PageOp& op : d.page(p)->ops)
        if (const auto* r = std::get_if<RichTextOp>(&op)) out.push_back(r);
    return out;
  }

  PrintLayout layout_;
};

// A table of rows rows and three columns, each cell with a border all round, after a
// paragraph; every fifth row's first cell holds three paragraphs. Paragraphs of cells are
// added with texts[i] for row i when given.
void borderedTable(QTextDocument& doc, int rows, const QStringList& firstCells = {}) {
  doc.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("Before"));
  c.insertBlock();
  QTextTableFormat tf;
  tf.setBorder(0);
  tf.setBorderCollapse(true);
  tf.setCellSpacing(0);
  tf.setCellPadding(6);
  tf.setColumnWidthConstraints(QList<QTextLength>(3, QTextLength(QTextLength::FixedLength, 200)));
  QTextTable* t = c.insertTable(rows, 3, tf);
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < 3; ++col) {
      QTextTableCell cell = t->cellAt(r, col);
      QTextTableCellFormat f;
      f.setBorder(1);
      f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
      f.setBorderBrush(Qt::black);
      cell.setFormat(f);
      QTextCursor in = cell.firstCursorPosition();
      if (col == 0) {
        in.insertText(r < firstCells.size() ? firstCells[r] : QStringLiteral("Row %1").arg(r + 1));
        if (r % 5 == 4 && firstCells.isEmpty()) {
          in.insertBlock();
          in.insertText(QStringLiteral("more"));
          in.insertBlock();
          in.insertText(QStringLiteral("and more"));
        }
      } else {
        in.insertText(col == 1 ? QStringLiteral("b%1").arg(r + 1) : QStringLiteral("c"));
      }
    }
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("After"));
}

// The top and bottom of each row's lines, in the document's layout.
std::vector<std::pair<double, double>> rowExtents(const QTextDocument& doc) {
  std::vector<std::pair<double, double>> out;
  QTextTable* table = nullptr;
  for (auto it = doc.rootFrame()->begin(); !it.atEnd() && !table; ++it)
    table = qobject_cast<QTextTable*>(it.currentFrame());
  if (!table) return out;
  for (int r = 0; r < table->rows(); ++r) {
    double top = 1e12, bottom = -1;
    for (int c = 0; c < table->columns(); ++c) {
      const QTextTableCell cell = table->cellAt(r, c);
      for (QTextBlock b = doc.findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
           b = b.next()) {
        const QRectF br = doc.documentLayout()->blockBoundingRect(b);
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
          const QTextLine l = b.layout()->lineAt(i);
          top = std::min(top, br.top() + l.y());
          bottom = std::max(bottom, br.top() + l.y() + l.height());
        }
      }
    }
    out.emplace_back(top, bottom);
  }
  return out;
}

// Whether the picture has a dark horizontal line within two pixels of y across [x1, x2].
bool hasRule(const QImage& img, int y, int x1, int x2) {
  for (int row = std::max(0, y - 2); row <= std::min(img.height() - 1, y + 2); ++row) {
    int dark = 0;
    for (int x = x1; x < x2; ++x) dark += qGray(img.pixel(x, row)) < 128;
    if (dark >= (x2 - x1) * 9 / 10) return true;
  }
  return false;
}

TEST_F(PrintTablesTest, ALongTableIsCutBetweenRowsWithBordersOnEveryPage) {
  QTextDocument source;
  borderedTable(source, 150);
  layout_.startDoc();
  layout_.printLine(QStringLiteral("Heading"));
  layout_.addRichText(source);
  layout_.printLine(QStringLiteral("Last line"));
  layout_.endDoc();
  const PrintDocument& d = *layout_.document();
  ASSERT_GT(d.pageCount(), 3);

  const std::vector<const RichTextOp*> parts = slices();
  ASSERT_FALSE(parts.empty());
  const auto rows = rowExtents(*parts.front()->doc);
  ASSERT_EQ(rows.size(), 150u);
  // Every row lies whole inside one slice: none is cut.
  for (size_t r = 0; r < rows.size(); ++r) {
    bool whole = false;
    for (const RichTextOp* s : parts)
      whole = whole || (s->top <= rows[r].first + 0.01 && rows[r].second <= s->top + s->height + 0.01);
    EXPECT_TRUE(whole) << "row " << r + 1;
  }
  // Each page that holds part of the table shows a rule at its part's top and foot.
  const double limit = d.page(0)->size.height() - layout_.marginBottom();
  for (int p = 1; p + 1 < d.pageCount(); ++p) {
    const QImage img = renderPageImage(d, p, 96);
    const RichTextOp* s = nullptr;
    for (const PageOp& op : d.page(p)->ops)
      if (const auto* r = std::get_if<RichTextOp>(&op)) s = r;
    ASSERT_TRUE(s) << "page " << p + 1;
    EXPECT_LE(s->at.y() + s->height, limit + 30);
    const int left = int(layout_.marginLeft() / 15) + 4, right = int(layout_.marginLeft() / 15) + 600 - 4;
    EXPECT_TRUE(hasRule(img, int(s->at.y() / 15), left, right)) << "top of page " << p + 1;
    EXPECT_TRUE(hasRule(img, int((s->at.y() + s->height) / 15) - 1, left, right)) << "foot of page " << p + 1;
  }
}

TEST_F(PrintTablesTest, ARowTallerThanAPageIsCutBetweenItsLines) {
  QStringList lines;
  for (int i = 1; i <= 160; ++i) lines << QStringLiteral("Line %1").arg(i);
  QTextDocument source;
  borderedTable(source, 2, {lines.join(QChar::ParagraphSeparator), QStringLiteral("short")});
  layout_.startDoc();
  layout_.addRichText(source);
  layout_.endDoc();
  ASSERT_GT(layout_.document()->pageCount(), 2);
  const std::vector<const RichTextOp*> parts = slices();
  // The slices leave nothing out (a cut between rows shows the border on both pages),
  // and no line of the row is cut by a page's foot.
  ASSERT_GT(parts.size(), 3u);
  double next = 0;
  for (const RichTextOp* s : parts) {
    EXPECT_LE(s->top, next + 0.01);
    next = std::max(next, s->top + s->height);
  }
  const QTextDocument& piece = *parts.front()->doc;
  for (QTextBlock b = piece.begin(); b.isValid(); b = b.next()) {
    const QRectF br = piece.documentLayout()->blockBoundingRect(b);
    for (int i = 0; i < b.layout()->lineCount(); ++i) {
      const double top = br.top() + b.layout()->lineAt(i).y(), bottom = top + b.layout()->lineAt(i).height();
      bool inside = false;
      for (const RichTextOp* s : parts)
        inside = inside || (s->top <= top + 0.01 && bottom <= s->top + s->height + 0.01);
      EXPECT_TRUE(inside) << b.text().toStdString();
    }
  }
}

TEST_F(PrintTablesTest, ListsPrintWithTheirNumbersAndIndents) {
  QTextDocument source;
  QTextCursor c(&source);
  c.insertText(QStringLiteral("Plain"));
  QTextListFormat numbers;
  numbers.setStyle(QTextListFormat::ListDecimal);
  numbers.setIndent(1);
  QTextListFormat bullets;
  bullets.setStyle(QTextListFormat::ListDisc);
  bullets.setIndent(2);
  c.insertBlock();
  c.insertText(QStringLiteral("First"));
  QTextList* top = c.createList(numbers);
  c.insertBlock();
  c.insertText(QStringLiteral("Sub"));
  c.createList(bullets);
  c.insertBlock(QTextBlockFormat());
  c.insertText(QStringLiteral("Second"));
  top->add(c.block());
  layout_.startDoc();
  layout_.addRichText(source);
  layout_.endDoc();
  const RichTextOp* s = slices().front();
  const QTextDocument& piece = *s->doc;
  QStringList labels;
  QList<double> lefts;
  for (QTextBlock b = piece.begin(); b.isValid(); b = b.next()) {
    labels << (b.textList() ? b.textList()->itemText(b) : QString());
    lefts << piece.documentLayout()->blockBoundingRect(b).left() + b.layout()->lineAt(0).x();
  }
  EXPECT_EQ(labels[1], u"1.");
  EXPECT_EQ(labels[3], u"2.");
  EXPECT_GT(lefts[1], lefts[0]);
  EXPECT_GT(lefts[2], lefts[1]);
  EXPECT_DOUBLE_EQ(lefts[3], lefts[1]);
  // The numbers and the bullet are drawn: ink left of each item's text.
  const QImage img = renderPageImage(*layout_.document(), 0, 96);
  for (int i = 1; i <= 3; ++i) {
    const QTextBlock b = piece.findBlockByNumber(i);
    const QRectF br = piece.documentLayout()->blockBoundingRect(b);
    const int y1 = int((s->at.y() + br.top() - s->top) / 15), y2 = int((s->at.y() + br.bottom() - s->top) / 15);
    const int x2 = int((s->at.x() + lefts[i]) / 15) - 1, x1 = std::max(0, x2 - 40);
    int ink = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x) ink += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(ink, 3) << "item " << i;
  }
}

}  // namespace
}  // namespace qm
