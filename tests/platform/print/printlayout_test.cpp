/*
 * Drives a print layout through text, paragraphs, columns, shapes, pictures, rich text and tables,
 * and checks where each lands on paper. A test usually opens a document with startDoc, sends
 * output, closes it with endDoc and then reads the page model back as text runs and drawing
 * operations. Some go on to write the PDF and find its words with poppler, or to render a page and
 * count coloured pixels. Positions are twips from the top left corner of the sheet: 20 to a point,
 * 1440 to an inch, 15 to a pixel at 96 dpi. The PDF checks stand last in their tests because
 * skipping them ends the test.
 */
#include "platform/print/printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "pdftools.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printtable.h"
#include "support/fixture.h"

namespace qm {
namespace {

// One layout serves a whole test, so font, margins and pen stay as the last call left them, even
// across a second startDoc. Tests that need another font just for measuring make a PrintLayout of
// their own.
class PrintLayoutTest : public test::QmTest {
 protected:
  // Asking for the document finishes a rich-text block that is still being placed. A test of the
  // unfinished state must therefore go through documentSoFar() and keep away from doc(), runs(),
  // run() and ops(), which end up here.
  const PrintDocument& doc() const { return *layout_.document(); }
  std::vector<const TextRun*> runs(int page = 0) const { return doc().textRuns(page); }
  // Searches the pages in order and gives the first match, so a text printed twice yields its
  // earlier run. The result is null when no page has the text.
  const TextRun* run(const QString& text) const {
    for (int p = 0; p < doc().pageCount(); ++p)
      if (const TextRun* r = doc().findTextRun(p, text)) return r;
    return nullptr;
  }
  // Picks the operations of one kind from a page, in drawing order. The pointers lead into the
  // page's own list, so tests call this again after further output instead of keeping an old
  // result.
  template <typename Op>
  std::vector<const Op*> ops(int page = 0) const {
    std::vector<const Op*> out;
    for (const PageOp& op : doc().page(page)->ops)
      if (const auto* o = std::get_if<Op>(&op)) out.push_back(o);
    return out;
  }
  QString pdfPath() const { return path(QStringLiteral("out.pdf")); }

  PrintLayout layout_;
};

TEST_F(PrintLayoutTest, StartsOnUsLetterPortraitWithItsMargins) {
  layout_.startDoc();
  EXPECT_EQ(layout_.pageWidth(), 12240);
  EXPECT_EQ(layout_.pageHeight(), 15840);
  EXPECT_EQ(layout_.pageNumber(), 1);
  EXPECT_EQ(layout_.currentX(), PrintLayout::DefaultSideMargin);
  EXPECT_EQ(layout_.currentY(), PrintLayout::DefaultTopBottomMargin);
  // Orientation takes effect with the next document.
  layout_.setOrientation(QPageLayout::Landscape);
  EXPECT_EQ(layout_.pageWidth(), 12240);
  layout_.startDoc();
  // The width asked for while the first document was open did not change; the new document takes
  // the turned sheet, with width and height exchanged.
  EXPECT_EQ(layout_.pageWidth(), 15840);
  EXPECT_EQ(layout_.pageHeight(), 12240);
  EXPECT_TRUE(layout_.isLandscape());
}

TEST_F(PrintLayoutTest, TextLandsAtItsTwipsPositionInTheModelAndInThePdf) {
  layout_.startDoc();
  struct Case {
    double x, y;
    QString text;
  };
  // The third case starts at 400, left of the default side margin, and so shows that a position
  // set by hand is not pushed back inside the margins. The texts are single words because
  // pdftotext reports a box per word and findWord compares whole words.
  const Case cases[] = {{1440, 2880, QStringLiteral("Alpha")},
                        {6120, 7920, QStringLiteral("Bravo")},
                        {400, 14000, QStringLiteral("Charlie")}};
  for (const Case& c : cases) {
    // Both coordinates are set anew for each case, since printLine leaves the position at the left
    // margin one line down.
    layout_.setCurrentX(c.x);
    layout_.setCurrentY(c.y);
    layout_.printLine(c.text);
    // The position moves to the left margin of the next line.
    EXPECT_DOUBLE_EQ(layout_.currentY(), c.y + layout_.lineHeight());
    EXPECT_DOUBLE_EQ(layout_.currentX(), layout_.marginLeft());
  }
  layout_.endDoc();
  ASSERT_EQ(doc().pageCount(), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const TextRun* r = run(c.text);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->at, QPointF(c.x, c.y));
    EXPECT_EQ(doc().font(r->font).name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(doc().font(r->font).size, 12);
  }

  ASSERT_EQ(writePdf(doc(), pdfPath()), PrintResult::Printed);
  // GTEST_SKIP leaves the test body at once, so the model checks and the writing of the file have
  // already run on a machine without poppler.
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  const auto words = test::pdfWords(pdfPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const test::PdfWord* w = test::findWord(words, c.text);
    ASSERT_NE(w, nullptr);
    // pdftotext gives points: a twentieth of the twips.
    EXPECT_NEAR(w->box.left(), c.x / 20, 1.0);
    // Alpha, set at 1440 and 2880 twips, is looked for at 72 and 144 points. The height gets the
    // wider tolerance.
    EXPECT_NEAR(w->box.top(), c.y / 20, 1.5);
  }
}

TEST_F(PrintLayoutTest, AnEmptyTextIsAnEmptyLineAndLineBreaksStartNewLines) {
  layout_.startDoc();
  const double y0 = layout_.currentY();
  const double h = layout_.lineHeight();
  layout_.printLine(QString());
  EXPECT_DOUBLE_EQ(layout_.currentY(), y0 + h);
  layout_.setCurrentX(3000);
  // The carriage return and line feed together count as one break. With the empty line before them
  // the position is three line heights below y0, not four.
  layout_.printLine(QStringLiteral("one\r\ntwo"));
  EXPECT_DOUBLE_EQ(layout_.currentY(), y0 + 3 * h);
  EXPECT_EQ(run(QStringLiteral("one"))->at, QPointF(3000, y0 + h));
  // The 3000 set above holds for the first line alone; the line after the break starts at the left
  // margin.
  EXPECT_EQ(run(QStringLiteral("two"))->at, QPointF(layout_.marginLeft(), y0 + 2 * h));
  EXPECT_DOUBLE_EQ(layout_.textHeight(QStringLiteral("a\nb")), 2 * h);
  // The width of a text with breaks is that of its widest line, not the sum of its lines.
  EXPECT_DOUBLE_EQ(layout_.textWidth(QStringLiteral("ab\nabcd")), layout_.textWidth(QStringLiteral("abcd")));
  // Three lines were used but there are two runs: the empty line moves the position and leaves
  // nothing in the model.
  EXPECT_EQ(runs().size(), 2u);
}

TEST_F(PrintLayoutTest, FontSizesStayWithinFourToSeventyTwoAndWidthsFollowTheSize) {
  // Sizes outside the range are brought to its nearest end, not refused. No document is open here,
  // so setting and measuring a font does not depend on one.
  layout_.setFontSize(2);
  EXPECT_EQ(layout_.fontSize(), 4);
  layout_.setFontSize(200);
  EXPECT_EQ(layout_.fontSize(), 72);
  layout_.setFontSize(12);
  const double w12 = layout_.textWidth(QStringLiteral("nnnnnnnnnn"));
  layout_.setFontSize(24);
  // Twice the size gives twice the width, within 2 twips for rounding in the font's metrics.
  EXPECT_NEAR(layout_.textWidth(QStringLiteral("nnnnnnnnnn")), 2 * w12, 2);
  // "n" is half an em in Times New Roman's metric twin: 10 of them at 12 points are 60 points.
  EXPECT_NEAR(w12, 1200, 2);
}

TEST_F(PrintLayoutTest, NewPageAndTheFlowOfLinesOverPages) {
  layout_.startDoc();
  layout_.printLine(QStringLiteral("first"));
  layout_.newPage();
  EXPECT_EQ(layout_.pageNumber(), 2);
  EXPECT_EQ(layout_.currentY(), layout_.marginTop());
  layout_.printLine(QStringLiteral("second"));
  // Pages are counted from 0 in the model and from 1 by pageNumber(), so runs(1) belongs to page
  // number 2.
  EXPECT_EQ(runs(1).front()->at.y(), layout_.marginTop());

  // Lines run on: none passes the bottom margin, each page starts at the top margin.
  layout_.startDoc();
  for (int i = 0; i < 200; ++i) layout_.printLine(QStringLiteral("line %1").arg(i));
  layout_.endDoc();
  const double h = layout_.lineHeight();
  // The cast drops the part of a line that would not fit, as a line moves to the next page whole.
  const int perPage = int((15840 - 2 * PrintLayout::DefaultTopBottomMargin) / h);
  // This is a division rounded up. If 48 lines fitted, 247 / 48 would give 5 pages, four full ones
  // and one with the last 8 lines. A blank page at the end would make the count too high.
  EXPECT_EQ(doc().pageCount(), (200 + perPage - 1) / perPage);
  int seen = 0;
  for (int p = 0; p < doc().pageCount(); ++p) {
    const auto rs = runs(p);
    EXPECT_EQ(rs.front()->at.y(), PrintLayout::DefaultTopBottomMargin);
    for (const TextRun* r : rs) {
      // The 0.01 takes up the rounding that gathers when line heights are added one after another.
      EXPECT_LE(r->at.y() + h, 15840 - PrintLayout::DefaultTopBottomMargin + 0.01);
      // The counter runs on across pages, so a line lost, doubled or out of order at a page break
      // shifts the numbers that follow.
      EXPECT_EQ(r->text, QStringLiteral("line %1").arg(seen++));
    }
  }
  EXPECT_EQ(seen, 200);
}

TEST_F(PrintLayoutTest, APageTooSmallForOneLineStillTakesOneLineEach) {
  // A 2 by 1.5 inch card with half-inch margins leaves half an inch: less than one line of
  // 72 points. Every line still goes on, one a page, and the layout ends.
  layout_.setPageSize(QPageSize(QSizeF(2, 1.5), QPageSize::Inch, QString(), QPageSize::ExactMatch));
  // The order is left, top, right, bottom. The card is 2160 twips high, and 720 and 360 off that
  // leave 1080 twips, or 54 points, for type of 72.
  layout_.setMargins(720, 720, 720, 360);
  layout_.startDoc();
  layout_.setFontSize(72);
  for (int i = 0; i < 5; ++i) layout_.printLine(QStringLiteral("big %1").arg(i));
  layout_.printParagraph(QStringLiteral("wrapped words here"));
  layout_.endDoc();
  // Five pages come from the lines and at least one from the paragraph. How many the paragraph
  // needs depends on where its words wrap, so the count is a lower bound.
  EXPECT_GE(doc().pageCount(), 6);
  for (int p = 0; p < doc().pageCount(); ++p) EXPECT_EQ(runs(p).size(), 1u) << "page " << p;
}

TEST_F(PrintLayoutTest, ALayoutThatBreaksItsOwnPagesPlacesAtLeastOneRowAPage) {
  // The common shape: a heading at the top of each page, then rows until a limit; here
  // the heading alone passes the limit, which would otherwise start pages for ever.
  layout_.startDoc();
  layout_.setFontSize(72);
  const double limit = 1000;
  int rows = 0;
  // r moves on when a row is printed, not when a page is started. If admitRow kept refusing, the
  // loop would add pages without progress, and the bound of 100 turns that into a failed count
  // instead of a hang.
  for (int r = 0; r < 4 && layout_.pageCount() < 100;) {
    if (layout_.currentY() <= layout_.marginTop() + 400) layout_.printLine(QStringLiteral("Heading"));
    // On a fresh page the heading has already carried the position past 1000, yet the first row is
    // admitted. The next pass finds the position still past the limit with a row on the page, is
    // refused and starts a new page. Four rows therefore take four pages.
    if (!layout_.admitRow(limit)) {
      layout_.newPage();
      // Moving to the top edge of the sheet makes the next pass print the heading again, because 0
      // lies within the range tested above.
      layout_.setCurrentY(0);
      continue;
    }
    layout_.printLine(QStringLiteral("row %1").arg(r++));
    ++rows;
  }
  layout_.endDoc();
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(doc().pageCount(), 4);
  // Above the limit rows share a page.
  layout_.startDoc();
  layout_.setFontSize(10);
  int placed = 0;
  while (layout_.admitRow(5000)) {
    layout_.printLine(QStringLiteral("row"));
    ++placed;
  }
  EXPECT_GT(placed, 5);
  // The limit applies to where a row starts: a row is admitted while the position is above 5000,
  // and the last one may end below it.
  EXPECT_GE(layout_.currentY(), 5000);
}

TEST_F(PrintLayoutTest, ParagraphsWrapBetweenTheMargins) {
  layout_.startDoc();
  // Margins can change while a document is open, unlike the orientation. The wrapped lines below
  // start at 1440, not at the margin the document was opened with.
  layout_.setMargins(1440, 1440, 1440, 1440);
  layout_.setCurrentX(3000);
  QString text;
  for (int i = 0; i < 60; ++i) text += QStringLiteral("word%1 ").arg(i);
  layout_.printParagraph(text.trimmed());
  const auto rs = runs();
  ASSERT_GT(rs.size(), 2u);
  EXPECT_EQ(rs[0]->at.x(), 3000);
  QString joined;
  for (const TextRun* r : rs) {
    if (r != rs[0]) {
      EXPECT_EQ(r->at.x(), 1440);
    }
    // The right edge for text is 12240 - 1440 = 10800 twips, with half a twip allowed for
    // measuring.
    EXPECT_LE(r->at.x() + layout_.textWidth(r->text), 12240 - 1440 + 0.5);
    // Wrapping drops the blank at the end of a line, so one blank is put back between runs before
    // the whole is compared with the source.
    joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + r->text;
  }
  EXPECT_EQ(joined, text.trimmed());
  EXPECT_EQ(layout_.currentX(), 1440);
}

TEST_F(PrintLayoutTest, AStoredTextIsKeptWholeInItsColumn) {
  // The font is set before the document opens and still applies in it, as the size and name checks
  // below require.
  layout_.setFont({QStringLiteral("Times New Roman"), 14});
  layout_.startDoc();
  // The column is exactly as wide as the first case's text, which tests the edge: a text that
  // fills its column to the full still counts as fitting and keeps its size.
  const double column = layout_.textWidth(QStringLiteral("555-0100 ext"));
  const double lh = layout_.lineHeight();
  struct Case {
    const char* text;
    int lines;     // lines it takes
    bool smaller;  // printed below 14 points
  };
  const Case cases[] = {
      {"555-0100 ext", 1, false},  // fits: as it is
      {"555-0100", 1, false},
      {"555-0100 ext 12", 1, true},                        // a little longer: smaller, one line
      {"555-0100 extension 1234 (ask for Pat)", 3, true},  // far longer: wrapped at 70 %
  };
  double y = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Earlier cases stay on the same page, so the runs of this case are those added after this
    // count.
    const int before = int(runs().size());
    const double h = layout_.printInColumn(500, y, column, QString::fromUtf8(c.text));
    const std::vector<const TextRun*> all = runs();
    const std::vector<const TextRun*> placed(all.begin() + before, all.end());
    ASSERT_EQ(int(placed.size()), c.lines);
    QString joined;
    for (const TextRun* r : placed) {
      const FontSpec& f = doc().font(r->font);
      EXPECT_EQ(f.name, QStringLiteral("Times New Roman"));
      EXPECT_EQ(f.size < 14, c.smaller);
      // Shrinking has a floor. A text that would have to go below it to fit on one line is wrapped
      // at a smaller size instead.
      EXPECT_GE(f.size, 14 * PrintLayout::MinColumnFontScale);
      EXPECT_DOUBLE_EQ(r->at.x(), 500);
      // Every line within its column.
      PrintLayout m;
      // A separate layout measures the run. Setting the smaller font on layout_ would change the
      // size that columnHeight and the next case start from.
      m.setFont(f);
      EXPECT_LE(m.textWidth(r->text), column + 0.5);
      joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + r->text;
    }
    EXPECT_EQ(joined, QString::fromUtf8(c.text)) << "nothing is cut";
    // A shrunken single line still takes the full line height, so rows of neighbouring columns
    // stay level. A wrapped text returns more, and the caller has to move its next entry down by
    // that much.
    if (c.lines == 1) EXPECT_DOUBLE_EQ(h, lh);
    else EXPECT_GT(h, lh * 1.5) << "the next entry moves down";
    EXPECT_DOUBLE_EQ(layout_.columnHeight(QString::fromUtf8(c.text), column), h) << "known before it is printed";
    // A smaller run does not start at y: it is lowered so that its baseline meets that of
    // full-size text, which is checked after the loop.
    if (!c.smaller) {
      EXPECT_DOUBLE_EQ(placed[0]->at.y(), y);
    }
    y += h;
  }
  // A smaller line keeps the baseline of its neighbours; a centred one is centred on x.
  const double top = 8000;
  layout_.printTextAt(500, top, QStringLiteral("Name"));
  layout_.printInColumn(6000, top, column, QStringLiteral("555-0100 ext 12"), PrintLayout::ColumnAlign::Centre);
  const TextRun* name = run(QStringLiteral("Name"));
  // Taken from the end of the page because the same text was printed in the loop above, and run()
  // would return that earlier one.
  const TextRun* item = doc().textRuns(0).back();
  PrintLayout full, small;
  full.setFont(doc().font(name->font));
  small.setFont(doc().font(item->font));
  // A run's y is the top of its text and the baseline lies one ascent below. The smaller font has
  // the smaller ascent, so its top must be lower by the difference for the two sums to agree.
  const QFontMetricsF fullMetrics(fontInTwips(doc().font(name->font)));
  const QFontMetricsF smallMetrics(fontInTwips(doc().font(item->font)));
  EXPECT_NEAR(name->at.y() + fullMetrics.ascent(), item->at.y() + smallMetrics.ascent(), 0.01);
  EXPECT_NEAR(item->at.x() + small.textWidth(item->text) / 2, 6000, 0.01);
}

TEST_F(PrintLayoutTest, LinesBoxesAndFillsKeepTheirPenAndColours) {
  layout_.startDoc();
  layout_.setPenWidth(30);
  layout_.setPenColour(QColor(0, 0, 255));
  layout_.drawLine(100, 400, 12140, 400);
  // The box is given by two corners, not by a corner and a size: from 100 down to 5000 is a height
  // of 4900.
  layout_.drawBox(0, 100, 12240, 5000);
  // The fill colour holds for boxes drawn from here on. The box above was drawn without one and
  // stays an outline.
  layout_.setFillColour(Qt::yellow);
  layout_.drawBox(200, 200, 300, 300);
  layout_.fillRect(QRectF(10, 20, 30, 40), QColor(255, 224, 192));
  const auto lines = ops<LineOp>();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->from, QPointF(100, 400));
  EXPECT_EQ(lines[0]->to, QPointF(12140, 400));
  EXPECT_EQ(lines[0]->width, 30);
  EXPECT_EQ(QColor::fromRgba(lines[0]->colour), QColor(0, 0, 255));
  const auto boxes = ops<BoxOp>();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->rect, QRectF(0, 100, 12240, 4900));
  EXPECT_FALSE(boxes[0]->filled);
  EXPECT_TRUE(boxes[1]->filled);
  EXPECT_EQ(QColor::fromRgba(boxes[1]->fill), QColor(Qt::yellow));
  ASSERT_EQ(ops<FillOp>().size(), 1u);
  // A plain fill takes its own colour and becomes a FillOp. It neither uses nor counts among the
  // boxes.
  EXPECT_EQ(QColor::fromRgba(ops<FillOp>()[0]->colour), QColor(255, 224, 192));
}

TEST_F(PrintLayoutTest, PicturesAreFittedToTheirBoxKeepingProportions) {
  layout_.startDoc();
  struct Case {
    QSize picture;
    QRectF box;
    QRectF placed;
  };
  // The smaller of the two scales is used and the spare room is halved. For 200 by 100 in 4000 by
  // 4000 the scales are 20 and 40, so the picture becomes 4000 by 2000 and starts at 1000 + 2000 /
  // 2 = 2000. The square one is enlarged to 9792 and starts at 396 + 2232 = 2628.
  const Case cases[] = {
      {{200, 100}, {1000, 1000, 4000, 4000}, {1000, 2000, 4000, 2000}},  // wide: full width, centred in height
      {{100, 200}, {1000, 1000, 4000, 4000}, {2000, 1000, 2000, 4000}},  // tall: full height, centred in width
      {{50, 50}, {1224, 396, 9792, 14256}, {1224, 396 + (14256 - 9792) / 2.0, 9792, 9792}},
  };
  for (const Case& c : cases) {
    QImage img(c.picture, QImage::Format_RGB32);
    img.fill(Qt::red);
    EXPECT_EQ(layout_.drawPicture(img, c.box), c.placed);
  }
  const auto pics = ops<PictureOp>();
  ASSERT_EQ(pics.size(), 3u);
  EXPECT_EQ(pics[1]->rect, cases[1].placed);
  // No picture: nothing drawn, the layout carries on.
  EXPECT_TRUE(layout_.drawPicture(QImage(), QRectF(0, 0, 100, 100)).isEmpty());
  EXPECT_EQ(ops<PictureOp>().size(), 3u);
  // A huge photograph is kept no finer than the paper shows.
  QImage photo(6000, 3000, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  layout_.drawPicture(photo, QRectF(0, 0, 1440, 1440));
  // The box is one inch wide, so the limit is 300 pixels to the inch. Without the reduction the
  // document would hold all 6000 columns of the picture.
  EXPECT_LE(ops<PictureOp>().back()->image.width(), 300);
}

// ---- rich text

QTextDocument* formattedDocument(QObject* parent) {
  // The parent owns the document, so the caller keeps the parent alive for as long as it uses the
  // result.
  auto* d = new QTextDocument(parent);
  QTextCursor c(d);
  QTextCharFormat plain;
  plain.setFontFamilies({QStringLiteral("Arial")});
  plain.setFontPointSize(12);
  QTextCharFormat bold = plain;
  bold.setFontWeight(QFont::Bold);
  QTextCharFormat italic = plain;
  italic.setFontItalic(true);
  QTextCharFormat big = plain;
  big.setFontPointSize(28);
  big.setForeground(QColor(255, 0, 0));
  c.insertText(QStringLiteral("Bold"), bold);
  // The blanks are plain so that each word is a fragment by itself. A bold blank would join the
  // first word into "Bold " and expectFormatsKept would not find it.
  c.insertText(QStringLiteral(" "), plain);
  c.insertText(QStringLiteral("Italic"), italic);
  c.insertText(QStringLiteral(" "), plain);
  c.insertText(QStringLiteral("Large"), big);
  return d;
}

// Walks the runs of equal format and looks for the three words by their exact text. A flag turns
// true only if the word is there as its own run with its own format, so a missing word fails as
// well as a changed one. Bold must not be italic nor italic bold, which catches a format spilling
// over to its neighbour.
void expectFormatsKept(const QTextDocument& d) {
  bool sawBold = false, sawItalic = false, sawLarge = false;
  for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat cf = f.charFormat();
      if (f.text() == u"Bold") sawBold = cf.fontWeight() == QFont::Bold && !cf.fontItalic();
      if (f.text() == u"Italic") sawItalic = cf.fontItalic() && cf.fontWeight() != QFont::Bold;
      if (f.text() == u"Large") sawLarge = cf.fontPointSize() == 28 && cf.foreground().color() == QColor(255, 0, 0);
    }
  }
  EXPECT_TRUE(sawBold);
  EXPECT_TRUE(sawItalic);
  EXPECT_TRUE(sawLarge);
}

TEST_F(PrintLayoutTest, ARichTextBlockKeepsBoldItalicSizeAndColour) {
  QObject owner;
  QTextDocument* source = formattedDocument(&owner);
  layout_.startDoc();
  layout_.setCurrentY(2000);
  layout_.addRichText(*source);
  layout_.endDoc();
  const auto blocks = ops<RichTextOp>();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->at, QPointF(layout_.marginLeft(), 2000));
  expectFormatsKept(*blocks[0]->doc);
  // The position moves under the block; the 28-point line is the block's height.
  EXPECT_NEAR(layout_.currentY() - 2000, blocks[0]->height, 0.01);
  // 28 points are 560 twips, so the single line must be between 560 and 784 twips high. Had the
  // size been lost, a 12-point line would be far below that.
  EXPECT_GT(blocks[0]->height, 28 * 20);
  EXPECT_LT(blocks[0]->height, 28 * 20 * 1.4);

  // On paper the large word is red and stands at its size.
  const QImage img = renderPageImage(doc(), 0, 96);
  int red = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      // Pixels at the edges of letters are blends of red and paper. The thresholds count those
      // close to full red and pass over the rest.
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
    }
  EXPECT_GT(red, 40);

  // A fragment keeps them too; where it names no font it takes the layout's.
  layout_.startDoc();
  layout_.setFontName(QStringLiteral("Courier New"));
  layout_.addRichText(QTextDocumentFragment(source));
  expectFormatsKept(*ops<RichTextOp>()[0]->doc);
  // The layout's font becomes the default of the block's document, where text without a font of
  // its own looks it up. The formats set on the words themselves still win.
  EXPECT_EQ(ops<RichTextOp>()[0]->doc->defaultFont().family(), QStringLiteral("Courier New"));

  ASSERT_EQ(writePdf(doc(), pdfPath()), PrintResult::Printed);
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  const auto words = test::pdfWords(pdfPath());
  ASSERT_NE(test::findWord(words, QStringLiteral("Bold")), nullptr);
  ASSERT_NE(test::findWord(words, QStringLiteral("Large")), nullptr);
  // The sizes are 28 and 12 points, a ratio of about 2.3. Asking for 1.8 leaves room for
  // differences in how the fonts report their height.
  EXPECT_GT(test::findWord(words, QStringLiteral("Large"))->box.height(),
            1.8 * test::findWord(words, QStringLiteral("Bold"))->box.height());
}

TEST_F(PrintLayoutTest, ALongRichTextBlockRunsOnOverPagesWithoutLosingALine) {
  QTextDocument source;
  QTextCursor c(&source);
  for (int i = 1; i <= 300; ++i) {
    // A new document already has one empty block, so the first text goes into it. A break before
    // it would add an empty line.
    if (i > 1) c.insertBlock();
    c.insertText(QStringLiteral("Line %1").arg(i));
  }
  layout_.startDoc();
  layout_.printLine(QStringLiteral("Heading"));
  layout_.addRichText(source);
  layout_.printLine(QStringLiteral("After"));
  layout_.endDoc();
  ASSERT_GT(doc().pageCount(), 3);
  // The slices follow one another without gap or overlap, each inside its page.
  double next = 0;
  for (int p = 0; p < doc().pageCount(); ++p) {
    for (const RichTextOp* s : ops<RichTextOp>(p)) {
      // A slice's top is measured in the block's own layout, not on the page. Starting each one
      // exactly where the last ended means that no line is dropped or shown twice.
      EXPECT_DOUBLE_EQ(s->top, next);
      next = s->top + s->height;
      EXPECT_LE(s->at.y() + s->height, 15840 - layout_.marginBottom() + 0.01);
      // The slice on the first page starts under the heading, so the top margin is expected from
      // the second page on.
      if (p > 0) {
        EXPECT_EQ(s->at.y(), layout_.marginTop());
      }
    }
  }
  const RichTextOp* last = ops<RichTextOp>(doc().pageCount() - 1).back();
  // The end of the last slice must meet the height of the laid-out document, which shows that the
  // block was placed to its end.
  EXPECT_NEAR(next, last->doc->documentLayout()->documentSize().height(), 0.01);
  EXPECT_EQ(run(QStringLiteral("After"))->at.y(), last->at.y() + last->height);

  ASSERT_EQ(writePdf(doc(), pdfPath()), PrintResult::Printed);
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  const auto words = test::pdfWords(pdfPath());
  QList<int> numbers;
  // The number is a word of its own after "Line", so the pair is read together. The bound keeps i
  // + 1 inside the list.
  for (int i = 0; i + 1 < words.size(); ++i)
    if (words[i].text == u"Line") numbers << words[i + 1].text.toInt();
  ASSERT_EQ(numbers.size(), 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(numbers[i], i + 1);
}

TEST_F(PrintLayoutTest, ALongLastBlockShowsItsFirstPageAtOnceAndTheRestInIdleTime) {
  QTextDocument source;
  QTextCursor c(&source);
  for (int i = 1; i <= 400; ++i) {
    if (i > 1) c.insertBlock();
    c.insertText(QStringLiteral("Paragraph %1 of the long document").arg(i));
  }
  // Placed in full at once when anything follows it.
  PrintLayout whole;
  whole.startDoc();
  whole.addRichText(source);
  // This layout has no endDoc, and asking for its page count gives the full number. It serves as
  // the measure for the block placed in idle time below.
  const int pages = whole.pageCount();
  ASSERT_GT(pages, 4);
  const double endY = whole.currentY();

  layout_.startDoc();
  layout_.addRichText(source);
  layout_.endDoc();
  // endDoc returned with the block as the last output, so the rest is left for the event loop. Two
  // pages at most exist at this point.
  EXPECT_FALSE(layout_.complete());
  EXPECT_LE(layout_.documentSoFar()->pageCount(), 2);
  // A set-up for the next document changes nothing of this one.
  layout_.setMargins(0, 0, 0, 0);
  layout_.setOrientation(QPageLayout::Landscape);
  EXPECT_FALSE(layout_.complete());
  // With the document closed, the layout reports the new orientation at once. The pages still to
  // come must nevertheless use the old one.
  EXPECT_EQ(layout_.pageWidth(), 15840);
  // The time limit makes idle work that stops running a failure at the assertion below instead of
  // an endless loop.
  QElapsedTimer waited;
  waited.start();
  while (!layout_.complete() && waited.elapsed() < 10000) QCoreApplication::processEvents();
  ASSERT_TRUE(layout_.complete());
  EXPECT_EQ(layout_.documentSoFar()->pageCount(), pages);
  EXPECT_DOUBLE_EQ(layout_.currentY(), endY);
  // Most of these pages were made after the margins and orientation changed. Their size and top
  // margin must be those the document started with.
  for (const PrintPage& page : layout_.documentSoFar()->pages()) {
    EXPECT_EQ(page.size, QSizeF(12240, 15840));
    EXPECT_EQ(page.margins.top(), PrintLayout::DefaultTopBottomMargin);
  }
  // Puts the defaults back, since the page count taken from the other layout holds for portrait
  // sheets with these margins.
  layout_.setOrientation(QPageLayout::Portrait);
  layout_.setMargins(PrintLayout::DefaultSideMargin, PrintLayout::DefaultTopBottomMargin,
                     PrintLayout::DefaultSideMargin, PrintLayout::DefaultTopBottomMargin);

  // Asking for the document or the position finishes the block there and then.
  layout_.startDoc();
  layout_.addRichText(source);
  layout_.endDoc();
  EXPECT_EQ(layout_.document()->pageCount(), pages);
  EXPECT_TRUE(layout_.complete());
  // A new document drops what was pending of the old one.
  layout_.startDoc();
  layout_.addRichText(source);
  layout_.startDoc();
  EXPECT_TRUE(layout_.complete());
  EXPECT_EQ(layout_.pageCount(), 1);
}

// The rich-text slices of the whole printout in page order, with the document each shows.
std::vector<const RichTextOp*> allSlices(const PrintDocument& d) {
  std::vector<const RichTextOp*> out;
  for (const PrintPage& page : d.pages())
    for (const PageOp& op : page.ops)
      if (const auto* r = std::get_if<RichTextOp>(&op)) out.push_back(r);
  return out;
}

// The documents the slices show, in order; each slice of one follows the one before it,
// from its top to its bottom.
std::vector<const QTextDocument*> piecesShown(const PrintDocument& d) {
  std::vector<const QTextDocument*> pieces;
  double next = 0;
  for (const RichTextOp* s : allSlices(d)) {
    // A different document means a new piece. The one before must have been shown down to its full
    // height, and counting restarts at 0 because slice tops are measured within their own piece.
    if (pieces.empty() || pieces.back() != s->doc.get()) {
      if (!pieces.empty()) {
        EXPECT_NEAR(next, pieces.back()->documentLayout()->documentSize().height(), 0.01);
      }
      pieces.push_back(s->doc.get());
      next = 0;
    }
    EXPECT_DOUBLE_EQ(s->top, next);
    next = s->top + s->height;
  }
  return pieces;
}

TEST_F(PrintLayoutTest, ABlockTallerThanTextCoordinatesHoldIsPlacedInPiecesFarBelowThatHeight) {
  // Six thousand one-letter paragraphs in the largest type: some 39 million twips, past
  // the 2^25 where the text layout stops making progress, two lines a page.
  QTextDocument source;
  QTextCursor c(&source);
  QTextCharFormat huge;
  huge.setFontFamilies({QStringLiteral("Times New Roman")});
  huge.setFontPointSize(1500);
  for (int i = 0; i < 6000; ++i) {
    if (i > 0) c.insertBlock();
    // The letters run from A to Z and round again, so a paragraph lost or repeated where two
    // pieces meet breaks the sequence.
    c.insertText(QString(QChar(u'A' + i % 26)), huge);
  }
  QElapsedTimer timer;
  timer.start();
  layout_.startDoc();
  layout_.addRichText(source);
  layout_.printLine(QStringLiteral("After"));
  layout_.endDoc();
  // A layout that stopped making progress would show here as time. The bound is wide, to allow for
  // slow machines.
  EXPECT_LT(timer.elapsed(), 30000);
  // Two lines on each page put a line at no more than half the sheet, 7920 twips. The total height
  // checked below, over 2^25 twips for 6000 lines, puts the average above 5592.
  EXPECT_EQ(doc().pageCount(), 3000);
  EXPECT_EQ(run(QStringLiteral("After"))->at.y(), allSlices(doc()).back()->at.y() + allSlices(doc()).back()->height);

  const auto pieces = piecesShown(doc());
  ASSERT_GT(pieces.size(), 4u);
  QStringList texts;
  double total = 0;
  for (const QTextDocument* piece : pieces) {
    total += piece->documentLayout()->documentSize().height();
    EXPECT_LE(piece->documentLayout()->documentSize().height(), PrintLayout::MaxRichTextPieceHeight);
    // The pieces share the width between the margins, so lines break the same way whichever piece
    // they fall in.
    EXPECT_EQ(piece->textWidth(), layout_.pageWidth() - layout_.marginLeft() - layout_.marginRight());
    texts << piece->toPlainText();
  }
  EXPECT_GT(total, 1 << 25);
  // The cuts fall between paragraphs and the line break there belongs to neither piece, so it is
  // put back in joining.
  EXPECT_EQ(texts.join(u'\n'), source.toPlainText());  // nothing lost, nothing twice
}

TEST_F(PrintLayoutTest, AParagraphTooLongForOnePieceIsCutAfterABlankAndLosesNoWord) {
  QTextDocument source;
  QTextCursor c(&source);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centred);
  QStringList words;
  for (int i = 1; i <= 3000; ++i) words << QStringLiteral("w%1").arg(i);
  QTextCharFormat body;
  body.setFontFamilies({QStringLiteral("Times New Roman")});
  body.setFontPointSize(12);
  // The 3000 words make one paragraph of 16892 characters with no break in it, so a cut can fall
  // nowhere but inside the paragraph.
  c.insertText(words.join(u' '), body);
  layout_.startDoc();
  layout_.addRichText(source);
  layout_.endDoc();

  const auto pieces = piecesShown(doc());
  ASSERT_GE(pieces.size(), 2u);
  QString joined;
  for (const QTextDocument* piece : pieces) {
    ASSERT_EQ(piece->blockCount(), 1);
    // The second half of a cut paragraph is a new block in another document and has to be given
    // the paragraph's format again, or it would lose its centring.
    EXPECT_EQ(piece->begin().blockFormat().alignment(), Qt::AlignHCenter);
    if (piece != pieces.back()) {
      // The blank at the cut stays at the end of the earlier piece. The pieces can therefore be
      // joined below with nothing between them.
      EXPECT_TRUE(piece->toPlainText().endsWith(u' '));
    }
    joined += piece->toPlainText();
  }
  EXPECT_EQ(joined, source.toPlainText());
}

// ---- tables

TEST_F(PrintLayoutTest, ATableLaysOutItsRowsAndColumns) {
  // Each column is a sign for left, centre or right alignment followed by its width in twips, with
  // a bar between columns. The heading is row 0, and body rows and columns count from 1.
  PrintTable t(QStringLiteral("<1440|^2000|>1500"), QStringLiteral("Item|Date|Cost"),
               {{QStringLiteral("Oil"), QStringLiteral("May 1"), QStringLiteral("9.50")},
                {QStringLiteral("Tyres"), QStringLiteral("June 12"), QStringLiteral("410.00")}});
  EXPECT_EQ(t.columnCount(), 3);
  EXPECT_EQ(t.bodyRowCount(), 2);
  t.setBackColour(PrintTable::AllRows, 1, QColor(255, 224, 192));
  // This overlaps the colour of column 1 in the heading cell, and the later setting wins. That is
  // why two peach fills and three yellow ones are expected below.
  t.setBackColour(0, PrintTable::AllColumns, QColor(255, 255, 192));
  t.setBold(0, PrintTable::AllColumns, true);
  t.setTextColour(2, 3, Qt::red);
  t.setRowHeight(2, 1000);
  layout_.startDoc();
  layout_.setCurrentY(3000);
  layout_.addTable(t);

  // Centred between the (equal) margins: 4940 twips wide.
  const double left = (12240 - 4940) / 2.0;
  const double colLeft[] = {left, left + 1440, left + 3440, left + 4940};
  // An ASSERT cannot be used in a function that returns a value, so a missing cell is reported
  // here and the test is stopped by the assertion after the five lookups.
  auto cellOf = [&](const QString& text) {
    const TextRun* r = run(text);
    EXPECT_NE(r, nullptr) << text.toStdString();
    return r;
  };
  const TextRun* item = cellOf(QStringLiteral("Item"));
  const TextRun* oil = cellOf(QStringLiteral("Oil"));
  const TextRun* tyres = cellOf(QStringLiteral("Tyres"));
  const TextRun* date = cellOf(QStringLiteral("June 12"));
  const TextRun* cost = cellOf(QStringLiteral("410.00"));
  ASSERT_TRUE(item && oil && tyres && date && cost);
  // Left, centred and right aligned in their columns.
  EXPECT_NEAR(oil->at.x(), colLeft[0] + 75, 0.01);
  // Widths depend on the font, so the layout takes that of the cell before measuring. The centre
  // is expected at (5090 + 7090) / 2 = 6090 and the right edge at 8590 - 75 = 8515.
  layout_.setFont(doc().font(date->font));
  EXPECT_NEAR(date->at.x() + layout_.textWidth(date->text) / 2, (colLeft[1] + colLeft[2]) / 2, 0.5);
  EXPECT_NEAR(cost->at.x() + layout_.textWidth(cost->text), colLeft[3] - 75, 0.5);
  // Rows follow one another from the current position down.
  EXPECT_NEAR(item->at.y(), 3000 + 30, 0.01);
  EXPECT_GT(oil->at.y(), item->at.y());
  EXPECT_GT(tyres->at.y(), oil->at.y());
  EXPECT_TRUE(doc().font(item->font).bold);
  EXPECT_FALSE(doc().font(oil->font).bold);
  EXPECT_EQ(QColor::fromRgba(cost->colour), QColor(Qt::red));
  // Text stands 30 twips below the top of its row, so taking 30 off gives the row edges used for
  // the height and the rules.
  const double rowOneTop = oil->at.y() - 30, rowTwoTop = tyres->at.y() - 30;
  EXPECT_NEAR(layout_.currentY(), rowTwoTop + 1000, 0.01);
  // Backgrounds: the first column of every row, the heading row across.
  int peach = 0, yellow = 0;
  for (const FillOp* f : ops<FillOp>()) {
    if (QColor::fromRgba(f->colour) == QColor(255, 224, 192)) {
      ++peach;
      EXPECT_NEAR(f->rect.left(), colLeft[0], 0.01);
      EXPECT_NEAR(f->rect.width(), 1440, 0.01);
    }
    if (QColor::fromRgba(f->colour) == QColor(255, 255, 192)) ++yellow;
  }
  EXPECT_EQ(peach, 2);
  EXPECT_EQ(yellow, 3);
  // Ruled: four row edges across and four column edges down.
  const auto rules = ops<LineOp>();
  // The rules across come first, from the top down, then those down the page from left to right.
  // Index 3 is thus the foot of the table and index 7 its right edge.
  ASSERT_EQ(rules.size(), 8u);
  EXPECT_NEAR(rules[1]->from.y(), rowOneTop, 0.01);
  EXPECT_NEAR(rules[3]->from.y(), rowTwoTop + 1000, 0.01);
  EXPECT_NEAR(rules[7]->from.x(), colLeft[3], 0.01);
}

TEST_F(PrintLayoutTest, ALongTableRepeatsItsHeadingOnEveryPage) {
  QList<QStringList> body;
  for (int i = 1; i <= 120; ++i) body << QStringList{QString::number(i), QStringLiteral("entry %1").arg(i)};
  // The format is a bare bar: two columns without alignment or width, which share the 10800 twips
  // between the margins and get 5400 each.
  PrintTable t(QStringLiteral("|"), QStringLiteral("No.|Entry"), body);
  layout_.startDoc();
  layout_.addTable(t);
  layout_.endDoc();
  ASSERT_GT(doc().pageCount(), 2);
  int next = 1;
  for (int p = 0; p < doc().pageCount(); ++p) {
    const auto rs = runs(p);
    ASSERT_GE(rs.size(), 2u);
    EXPECT_EQ(rs[0]->text, QStringLiteral("No."));
    // The heading is the first thing on each page, at the top margin plus the 30 twips inside the
    // cell, and it is the same on the first page as on those the table runs on to.
    EXPECT_EQ(rs[0]->at.y(), layout_.marginTop() + 30);
    for (const TextRun* r : rs)
      if (r->text.startsWith(QStringLiteral("entry"))) {
        // The comparison minds capitals, so the repeated "Entry" of the heading is not counted.
        // The number runs on over the pages and ends at 121 after 120 rows.
        EXPECT_EQ(r->text, QStringLiteral("entry %1").arg(next++));
      }
  }
  EXPECT_EQ(next, 121);
  // Two columns without widths share the room between the margins.
  EXPECT_NEAR(run(QStringLiteral("Entry"))->at.x(), 720 + (12240 - 1440) / 2.0 + 75, 0.01);
}

TEST_F(PrintLayoutTest, TableSettingsOutsideTheTableChangeNothing) {
  // The body row has one text for three columns. The others exist as cells and read as empty.
  PrintTable t(QStringLiteral("||"), QStringLiteral("a|b|c"), {{QStringLiteral("1")}});
  // Row 5 does not exist, nor does column 9; column 0 is outside as well because columns count
  // from 1. Such calls are ignored and do not enlarge the table.
  t.setBold(5, 1, true);
  t.setBold(1, 9, true);
  t.setText(1, 0, QStringLiteral("x"));
  EXPECT_EQ(t.text(1, 1), QStringLiteral("1"));
  EXPECT_EQ(t.text(1, 2), QString());
  EXPECT_EQ(t.cell(7, 1), nullptr);
  // An unset bold is different from bold set to false: the cell has no value of its own.
  EXPECT_FALSE(t.cell(1, 1)->bold.has_value());
  EXPECT_DOUBLE_EQ(PrintTable::parseLength(QStringLiteral("1.12in")), 1612.8);
  EXPECT_EQ(PrintTable::parseLength(QStringLiteral(".5in")), 720);
  // A bare number is already in twips, while inches are multiplied by 1440: 1.12 gives 1612.8.
  // Text that is not a length gives 0.
  EXPECT_EQ(PrintTable::parseLength(QStringLiteral("2000")), 2000);
  EXPECT_EQ(PrintTable::parseLength(QStringLiteral("junk")), 0);
}

TEST_F(PrintLayoutTest, ALongPdfShowsItsProgressAndACancelledOneLeavesTheOldFileWhole) {
  layout_.startDoc();
  for (int i = 1; i <= 8; ++i) {
    if (i > 1) layout_.newPage();
    layout_.printLine(QStringLiteral("Page %1").arg(i));
  }
  layout_.endDoc();
  writeFile(QStringLiteral("out.pdf"), "old");
  // The step counts from 0, so the cancel comes at the third page, and the last text shown is the
  // one for page 3 of 8.
  dialogs_.cancelProgressAt(2);
  EXPECT_EQ(writePdf(doc(), pdfPath()), PrintResult::Cancelled);
  EXPECT_EQ(readFile(QStringLiteral("out.pdf")), "old");
  // Hidden files are listed too, so a partly written file left beside the target would be found.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
  ASSERT_EQ(dialogs_.progressShown().size(), 1);
  EXPECT_EQ(dialogs_.progressShown()[0].title, QStringLiteral("PDF File"));
  EXPECT_EQ(dialogs_.progressShown()[0].steps, 8);
  EXPECT_EQ(dialogs_.progressShown()[0].texts.last(), QStringLiteral("Writing page 3 of 8"));
  EXPECT_TRUE(dialogs_.asked().isEmpty());

  EXPECT_EQ(writePdf(doc(), pdfPath()), PrintResult::Printed);
  EXPECT_TRUE(readFile(QStringLiteral("out.pdf")).startsWith("%PDF"));
  // The second run has a progress display of its own, with one text for each of the eight pages.
  EXPECT_EQ(dialogs_.progressShown()[1].texts.size(), 8);
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.pdf")});
  // A folder that cannot take the file.
  EXPECT_EQ(writePdf(doc(), QDir(folder_.path()).filePath(QStringLiteral("gone/out.pdf"))), PrintResult::Failed);
}

TEST_F(PrintLayoutTest, ClearDiscardsTheDocumentAndOutputWithoutOneStartsOne) {
  // No startDoc comes before this: the output opens a document by itself, with one page.
  layout_.printLine(QStringLiteral("early"));
  EXPECT_EQ(layout_.pageCount(), 1);
  layout_.clear();
  EXPECT_EQ(layout_.pageCount(), 0);
  EXPECT_EQ(layout_.pageNumber(), 0);
  // After clear() there is still a document to ask for, but it has no pages. Writing it reports
  // that there was nothing to print, which is a different result from a failure.
  EXPECT_EQ(writePdf(doc(), pdfPath()), PrintResult::NothingToPrint);
}

}  // namespace
}  // namespace qm
