#pragma once
// The layout side of printing: a screen's print layout calls these operations to build a
// PrintDocument in twips, as it would drive a printer: a current position, a current font
// and colours, margins, page size and orientation, text lines and paragraphs, lines,
// boxes, pictures, rich-text blocks and tables, and new pages.
//
// Positions are twips from the top left corner of the paper. currentY() is the top of the
// next line. Text is measured at 1440 units an inch (printer resolution), in the same
// font objects that the painter draws with, so a text measured here is that wide on paper.
//
// Page flow: a text line, paragraph line, table row or rich-text line whose bottom would
// pass the bottom margin starts a new page first, unless nothing of that kind has been put
// on the page yet: every page takes at least one, so no text can push pages out for ever.
// Layouts that break pages themselves ask admitRow() before each row (see there).
//
// A rich-text block is laid out in pieces of a few pages, each a text document of its own
// that stays far below the height Qt's text layout can hold (MaxRichTextPieceHeight), so
// that the time to place it grows with its length and no length stalls it.
// A long rich-text block is placed a page at a time: the page it starts on at once, the
// rest when anything else is asked of the layout (the next output, the position, the page
// count, the document) or, once the document has ended, in idle time, so that a long
// document shows its first page at once. Callers never see a half-placed block.
#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

#include "platform/print/pagemodel.h"

class QFontMetricsF;
class QPaintDevice;
class QTextDocument;
class QTextDocumentFragment;
class QTextTable;

namespace qm {

struct FontChoice;
class PrintTable;

class PrintLayout : public QObject {
  Q_OBJECT

 public:
  // The font sizes the layout accepts; a size outside is brought to the nearer end.
  static constexpr double MinFontSize = 4;
  static constexpr double MaxFontSize = 72;
  // Margins a new layout starts with (twips).
  static constexpr double DefaultSideMargin = 720;
  static constexpr double DefaultTopBottomMargin = 360;

  explicit PrintLayout(QObject* parent = nullptr);
  ~PrintLayout() override;

  // ---- Page set-up. Paper and orientation apply from the next document (startDoc);
  // margins apply at once to what follows. US Letter portrait unless set.
  void setPageSize(const QPageSize& size);
  QPageSize pageSize() const { return pageSize_; }
  void setOrientation(QPageLayout::Orientation o);
  QPageLayout::Orientation orientation() const { return orientation_; }
  bool isLandscape() const { return orientation_ == QPageLayout::Landscape; }
  // While a pending block is placed after the document ended, it keeps the margins it began with.
  void setMargins(double left, double top, double right, double bottom);
  void setMarginLeft(double twips);
  void setMarginTop(double twips);
  void setMarginRight(double twips);
  void setMarginBottom(double twips);
  double marginLeft() const { return margins_.left(); }
  double marginTop() const { return margins_.top(); }
  double marginRight() const { return margins_.right(); }
  double marginBottom() const { return margins_.bottom(); }
  QMarginsF margins() const { return margins_; }
  // Paper width and height in twips: of the document being laid out, else of the set-up.
  double pageWidth() const;
  double pageHeight() const;
  // The set-up as a page layout (margins in points) for a printer or a set-up dialog, and
  // back from one.
  QPageLayout pageLayout() const;
  void setPageLayout(const QPageLayout& layout);

  // ---- The document.
  // Discards the document: nothing is shown until the next one.
  void clear();
  // Starts a new document on its first page; it replaces the one held before.
  void startDoc();
  // Ends the document so that it is shown.
  void endDoc();
  void newPage();
  // Marks the document being laid out as one that keeps its margins
  // (PrintDocument::keepsMargins); every new document starts without.
  void setKeepsMargins(bool on);
  bool isLayingOut() const { return layingOut_; }
  // The page being laid out, from 1; 0 before a document.
  int pageNumber() const;
  int pageCount() const;
  // The document laid out in full (never null; empty after clear()).
  std::shared_ptr<const PrintDocument> document() const;
  // The document as far as it is placed yet, for showing pages while the rest of a long
  // block is still being placed; complete() says whether that is all of it.
  std::shared_ptr<const PrintDocument> documentSoFar() const { return doc_; }
  bool complete() const { return !pending_; }

  // ---- Font, colours and pen. Output before startDoc() starts a document itself.
  void setFont(const FontSpec& f);
  const FontSpec& font() const { return font_; }
  void setFontName(const QString& name);
  void setFontSize(double points);
  void setFontBold(bool on);
  void setFontItalic(bool on);
  void setFontUnderline(bool on);
  void setFontStrikethru(bool on);
  double fontSize() const { return font_.size; }
  void setTextColour(const QColor& c);
  QColor textColour() const { return QColor::fromRgba(textColour_); }
  void setPenColour(const QColor& c);
  QColor penColour() const { return QColor::fromRgba(penColour_); }
  void setPenWidth(double twips);
  double penWidth() const { return penWidth_; }
  // The fill of boxes; an invalid colour leaves boxes unfilled (the start).
  void setFillColour(const QColor& c);

  // ---- The current position.
  double currentX() const;
  double currentY() const;
  void setCurrentX(double twips);
  void setCurrentY(double twips);

  // ---- Measuring in the current font (twips). A text with line breaks measures its
  // widest line and all its lines.
  double textWidth(const QString& text) const;
  double textHeight(const QString& text) const;
  double lineHeight() const;

  // ---- Output.
  // The text as one line at the current position (each line break starts another line,
  // at the left margin); the position then moves to the left margin of the next line.
  // An empty text gives an empty line.
  void printLine(const QString& text);
  // The text wrapped between the current x (first line) or the left margin (the others)
  // and the right margin; the position then moves to the start of the next line.
  void printParagraph(const QString& text);
  // The text as one line with its top left at (x, y), outside the page flow: it never
  // starts a new page and leaves the current position as it was.
  void printTextAt(double x, double y, const QString& text);
  // ---- Stored text in a column of its own: a printout never cuts what the user stored.
  // How a text is kept whole in a column width twips wide in the current font: one line at
  // the current size when it fits; else one line at the largest smaller size, down to
  // MinColumnFontScale of the current size, at which it fits; else wrapped into lines of the
  // column at that smallest size.
  struct ColumnText {
    FontSpec font;
    QStringList lines;
    double lineHeight = 0;
  };
  static constexpr double MinColumnFontScale = 0.7;
  ColumnText fitToColumn(const QString& text, double width) const;
  // Prints a text kept whole in its column, outside the page flow: the top of its first line
  // box at y; with its left edge at x, or centred on x. A smaller line keeps the baseline the
  // current size gives it, so it stays on the line of its neighbours. Returns the height it
  // takes: one line of the current size, or its wrapped lines when they are taller.
  enum class ColumnAlign { Left, Centre };
  double printInColumn(double x, double y, double width, const QString& text, ColumnAlign align = ColumnAlign::Left);
  // The height printInColumn gives the text, without printing it: for a layout that must
  // know whether a row still fits its page.
  double columnHeight(const QString& text, double width) const;

  // Lines and boxes in the pen; boxes filled with the fill colour when one is set.
  void drawLine(double x1, double y1, double x2, double y2);
  void drawBox(double x1, double y1, double x2, double y2);
  void fillRect(const QRectF& rect, const QColor& colour);
  // The picture scaled to the largest size that fits box with its proportions kept,
  // centred in it. Returns where it went (empty for a null picture or an empty box).
  QRectF drawPicture(const QImage& picture, const QRectF& box);
  // A rich-text block between the margins at the current vertical position, running on
  // over pages; it keeps its own fonts, sizes, colours, styles and alignment. A fragment
  // takes the current font where it names none.
  void addRichText(const QTextDocument& doc);
  void addRichText(const QTextDocumentFragment& fragment);
  // Places the table at the current vertical position and ends it there: the position
  // moves under its last row.
  void addTable(const PrintTable& table);

  // For layouts that break pages themselves: true when a row may be placed at the
  // current position, either because it starts above limitY or because no row has been
  // admitted on this page yet; a layout that starts a new page whenever this says false
  // places at least one row a page and cannot loop for ever.
  bool admitRow(double limitY);
  int rowsAdmittedOnPage() const;

  // The most a piece of a rich-text block can be high (twips), by a bound that counts
  // every character as a line of its own: a quarter of the 2^25 units where Qt's text
  // coordinates end.
  static constexpr double MaxRichTextPieceHeight = 1 << 23;

  // The largest picture resolution kept for a picture (dots an inch of its box).
  static constexpr double PictureDpi = 300;

 signals:
  // The document was started, ended or discarded.
  void documentChanged();

 private:
  PrintPage& page();
  void ensureDocument();
  // The lowest a line may reach on the document's paper with margins m.
  double bottomLimit(const QMarginsF& m) const;
  double bottomLimit() const { return bottomLimit(margins_); }
  // Starts a new page when a line of height h would pass the bottom margin and the page
  // already holds a line.
  void makeRoom(double h);
  void addRun(double x, double y, const QString& text, const FontSpec& f, QRgb colour);
  void placeRichText(const std::shared_ptr<QTextDocument>& doc);
  // Makes the next piece of the pending block the one being placed.
  void nextRichTextPiece();
  // Places more of the pending rich-text block: until its first page is full when
  // firstPageOnly, else until done or the time is up (milliseconds; negative: no limit).
  void continueRichText(bool firstPageOnly, qint64 msLimit);
  // Places the rows of a table of the pending block (see printlayout.cpp).
  bool placeTableRows(QTextTable* t, bool firstPageOnly);
  // Finishes a pending rich-text block; every operation that follows it calls this first.
  void settle() const;
  void breakPage() { breakPage(margins_); }
  void breakPage(const QMarginsF& m);
  const QFontMetricsF& metrics() const;
  // The height a text fitted to a column takes (see printInColumn).
  double heightInColumn(const ColumnText& c) const;

  QPageSize pageSize_;
  QPageLayout::Orientation orientation_ = QPageLayout::Portrait;
  QMarginsF margins_;
  std::shared_ptr<PrintDocument> doc_;
  QSizeF docPaper_;
  bool layingOut_ = false;

  FontSpec font_;
  QRgb textColour_ = 0xff000000;
  QRgb penColour_ = 0xff000000;
  double penWidth_ = 15;
  QColor fill_;

  double x_ = 0;
  double y_ = 0;
  int linesOnPage_ = 0;
  int rowsAdmitted_ = 0;

  struct PendingRichText;
  std::unique_ptr<PendingRichText> pending_;
  class QTimer* idle_ = nullptr;

  mutable std::unique_ptr<QFontMetricsF> metrics_;
  mutable FontSpec metricsFont_;
};

// The font of a font dialog's choice as the layout takes it (name, size and the four styles;
// the colour is the text colour's).
FontSpec fontSpecOf(const FontChoice& f);

// Lines of a text wrapped to a width in a font (twips); the first line may have its own
// width. Line breaks in the text always break.
QStringList wrapText(const QString& text, const FontSpec& font, double firstWidth, double width);

// A paint device of 1440 dots an inch, for laying out rich text in twips.
QPaintDevice* twipsDevice();

}  // namespace qm
