#include "platform/print/printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/print/printtable.h"
#include "platform/richtext/listnumbers.h"

namespace qm {

namespace {

// Inside a table cell, text keeps this far from the cell's sides and from its top and
// bottom (twips).
constexpr double CellPadX = 75;
constexpr double CellPadY = 30;

QString withLineSeparators(QString text) {
  text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
  text.replace(u'\r', QChar::LineSeparator);
  text.replace(u'\n', QChar::LineSeparator);
  return text;
}

QStringList splitLines(const QString& text) {
  for (QChar c : text)
    if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator)
      return withLineSeparators(text).split(QChar::LineSeparator);
  return {text};
}

// Twips per pixel of the lengths a text document states (at 96 dots an inch).
constexpr double TwipsPerDocumentPixel = TwipsPerInch / 96;

// The most a character of this format can add to a document's height: a line of its own
// at up to three times its size, or the height of its picture.
double itemHeightBound(const QTextCharFormat& cf, double defaultPoints) {
  if (cf.isImageFormat()) {
    const double h = cf.toImageFormat().height();
    return (h > 0 ? h : 20000) * TwipsPerDocumentPixel;
  }
  double points = defaultPoints;
  if (cf.hasProperty(QTextFormat::FontPointSize)) points = cf.fontPointSize();
  else if (cf.hasProperty(QTextFormat::FontPixelSize)) points = cf.intProperty(QTextFormat::FontPixelSize) * 0.75;
  return std::max(points, 1.0) * TwipsPerPoint * 3;
}

// Line height settings of a paragraph applied to a line bound.
double lineBound(const QTextBlockFormat& bf, double bound) {
  const double h = bf.lineHeight();
  switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: return bound * std::max(1.0, h / 100);
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: return std::max(bound, h * TwipsPerDocumentPixel);
    case QTextBlockFormat::LineDistanceHeight: return bound + std::max(0.0, h * TwipsPerDocumentPixel);
    default: return bound;
  }
}

// The part of a paragraph that no character accounts for: its margins, an empty line and
// room for the frame or table around it.
double blockHeightBound(const QTextBlock& b, double defaultPoints) {
  const QTextBlockFormat bf = b.blockFormat();
  return (std::max(0.0, bf.topMargin()) + std::max(0.0, bf.bottomMargin()) + 10) * TwipsPerDocumentPixel +
         lineBound(bf, itemHeightBound(b.charFormat(), defaultPoints));
}

bool inRootFrame(const QTextDocument& d, const QTextBlock& b) { return QTextCursor(b).currentFrame() == d.rootFrame(); }

// Where the piece of source that starts at start ends: the position the next piece starts
// at, or -1 when the piece runs to the end. Every piece stays below budget by a bound that
// counts each character as a line of its own, so its layout can never reach the height
// where Qt's coordinates end, however the text wraps. Pieces end between paragraphs
// outside tables and frames; a paragraph too tall for one piece alone is cut after a blank.
int pieceEnd(const QTextDocument& source, int start, double budget) {
  const double defaultPoints = source.defaultFont().pointSizeF() > 0 ? source.defaultFont().pointSizeF() : 12;
  double used = 0;
  for (QTextBlock b = source.findBlock(start); b.isValid(); b = b.next()) {
    const int from = std::max(start, b.position());
    double cost = blockHeightBound(b, defaultPoints);
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int n = f.position() + f.length() - std::max(from, f.position());
      if (n > 0) cost += n * lineBound(b.blockFormat(), itemHeightBound(f.charFormat(), defaultPoints));
    }
    if (used + cost <= budget) {
      used += cost;
      continue;
    }
    if (from > start && inRootFrame(source, b)) return b.position();
    if (!inRootFrame(source, b)) {  // a table or frame is not cut
      used += cost;
      continue;
    }
    // The paragraph alone is too tall: cut it where the bound reaches the budget.
    used += blockHeightBound(b, defaultPoints);
    int cut = from;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int fs = std::max(from, f.position()), fe = f.position() + f.length();
      if (fe <= fs) continue;
      const double per = lineBound(b.blockFormat(), itemHeightBound(f.charFormat(), defaultPoints));
      const int fit = int(std::clamp((budget - used) / per, 0.0, double(fe - fs)));
      cut = fs + fit;
      if (fit < fe - fs) break;
      used += fit * per;
    }
    const int blockEnd = b.position() + b.length() - 1;
    if (cut >= blockEnd) {  // rounding: the paragraph fits after all
      continue;
    }
    const QString text = b.text();
    const int base = b.position();
    cut = std::max(cut, from + 1);
    // Back to just after a blank, when there is one not too far back.
    for (int i = cut - 1; i > from && i >= cut - 200; --i) {
      if (text.at(i - base) == u' ') {
        cut = i + 1;
        break;
      }
    }
    if (cut < blockEnd && text.at(cut - base).isLowSurrogate()) ++cut;
    return cut < blockEnd ? cut : b.next().isValid() ? b.next().position() : -1;
  }
  return -1;
}

// The piece of source from start to end (-1: its end) as a document of its own with the
// source's defaults and the pictures it shows, laid out width twips wide on the twips
// device.
std::shared_ptr<QTextDocument> makePiece(const QTextDocument& source, int start, int end, double width) {
  // A piece that ends between paragraphs ends before the paragraph mark.
  const int last = end < 0 ? source.characterCount() - 1 : source.findBlock(end).position() == end ? end - 1 : end;
  QTextCursor range(const_cast<QTextDocument*>(&source));
  // Inside an edit block the cursor does not ask the source for its layout: the source is
  // never laid out as a whole.
  range.beginEditBlock();
  range.setPosition(start);
  range.setPosition(last, QTextCursor::KeepAnchor);
  const QTextDocumentFragment fragment = range.selection();
  range.endEditBlock();

  auto piece = std::make_shared<QTextDocument>();
  piece->setUndoRedoEnabled(false);
  piece->setDefaultFont(source.defaultFont());
  piece->setDefaultTextOption(source.defaultTextOption());
  piece->setIndentWidth(source.indentWidth());
  const QTextBlock first = source.findBlock(start);
  for (QTextBlock b = first; b.isValid() && b.position() <= last; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat cf = it.fragment().charFormat();
      if (!cf.isImageFormat()) continue;
      const QUrl name(cf.toImageFormat().name());
      const QVariant image = source.resource(QTextDocument::ImageResource, name);
      if (image.isValid()) piece->addResource(QTextDocument::ImageResource, name, image);
    }
  // The layout is made while the piece is empty, so that its text is laid out once, and
  // on the twips device. Lengths the text states in screen pixels are scaled to that
  // device by the layout.
  piece->setDocumentMargin(0);
  piece->documentLayout()->setPaintDevice(twipsDevice());
  piece->setTextWidth(width);
  QTextCursor into(piece.get());
  into.beginEditBlock();
  into.insertFragment(fragment);
  // A fragment does not carry the formats of the paragraph it starts in.
  int blocks = 0;
  for (QTextBlock b = first; b.isValid() && b.position() <= last; b = b.next()) ++blocks;
  if (first.textList() && piece->blockCount() > blocks && piece->begin().length() == 1) {
    // A fragment that starts with a list item brings it as a paragraph of its own after the
    // piece's empty one, which goes.
    QTextCursor empty(piece->begin());
    empty.setPosition(piece->begin().next().position(), QTextCursor::KeepAnchor);
    empty.removeSelectedText();
  }
  QTextBlockFormat bf = first.blockFormat();
  bf.setObjectIndex(-1);  // the source's list, which numberAsIn() gives the paragraph in the piece
  if (start > first.position()) bf.setTextIndent(0);  // a paragraph's continuation
  QTextCursor head(piece->begin());
  head.setBlockFormat(bf);
  head.setBlockCharFormat(first.charFormat());
  listnumber::numberAsIn(*piece, first);
  into.endEditBlock();
  return piece;
}

// The table directly in the root frame that the block is part of, or null.
QTextTable* outerTable(const QTextDocument& doc, const QTextBlock& b) {
  QTextFrame* f = QTextCursor(b).currentFrame();
  if (!f || f == doc.rootFrame()) return nullptr;
  while (f->parentFrame() && f->parentFrame() != doc.rootFrame()) f = f->parentFrame();
  return qobject_cast<QTextTable*>(f);
}

}  // namespace

// A row of a table as placed in its document: from its top border to the next row's, the
// widest border along its top, and the lines of its cells.
struct RichTextRow {
  double top = 0;
  double bottom = 0;
  double border = 0;
  std::vector<std::pair<double, double>> lines;  // top and bottom of every line

  // The lowest place at most limit and below from where the row may be cut without
  // cutting one of its lines, or limit when there is none.
  double cutAt(double from, double limit) const {
    double best = -1;
    for (const auto& [top, bottom] : lines) {
      if (top <= from || top > limit || top <= best) continue;
      bool clear = true;
      for (const auto& [t2, b2] : lines)
        if (t2 < top && b2 > top) {
          clear = false;
          break;
        }
      if (clear) best = top;
    }
    return best > from ? best : limit;
  }
};

namespace {

// The rows of a table, in the coordinates of its document's layout. Rows that no cell
// starts in (all spanned from above) belong to the row before.
std::vector<RichTextRow> rowBands(const QTextDocument& doc, QTextTable* t) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  const QTextTableFormat tf = t->format();
  const double scale = TwipsPerDocumentPixel;
  std::vector<RichTextRow> bands;
  for (int r = 0; r < t->rows(); ++r) {
    RichTextRow band;
    double top = -1;
    for (int c = 0; c < t->columns(); ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      if (cell.row() != r || cell.column() != c) continue;
      const QTextTableCellFormat cf = cell.format().toTableCellFormat();
      const double pad = cf.hasProperty(QTextFormat::TableCellTopPadding) ? cf.topPadding() : tf.cellPadding();
      const double border = cf.hasProperty(QTextFormat::TableCellTopBorder) ? cf.topBorder() : tf.border();
      band.border = std::max(band.border, border * scale);
      for (QTextBlock b = doc.findBlock(cell.firstPosition()); b.isValid() && b.position() <= cell.lastPosition();
           b = b.next()) {
        const QRectF br = layout->blockBoundingRect(b);
        if (b.position() == cell.firstPosition()) {
          const double cellTop = br.top() - (pad + border) * scale;
          top = top < 0 ? cellTop : std::min(top, cellTop);
        }
        if (const QTextLayout* tl = b.layout())
          for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            band.lines.emplace_back(br.top() + l.y(), br.top() + l.y() + l.height());
          }
      }
    }
    if (top < 0 && !bands.empty()) {  // no cell starts in this row
      bands.back().lines.insert(bands.back().lines.end(), band.lines.begin(), band.lines.end());
      continue;
    }
    band.top = std::max(0.0, top);
    if (!bands.empty()) bands.back().bottom = band.top;
    bands.push_back(std::move(band));
  }
  const QRectF frame = layout->frameBoundingRect(t);
  if (!bands.empty()) {
    bands.front().top = std::min(bands.front().top, frame.top());
    bands.back().bottom = frame.bottom();
  }
  for (size_t i = 0; i + 1 < bands.size(); ++i) bands[i].bottom = std::max(bands[i].bottom, bands[i].top);
  return bands;
}

double clampSize(double points) {
  if (!(points == points)) return 12;  // NaN
  return std::clamp(points, PrintLayout::MinFontSize, PrintLayout::MaxFontSize);
}

}  // namespace

QPaintDevice* twipsDevice() {
  static QImage device = [] {
    QImage img(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(TwipsPerInch / 0.0254));
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    return img;
  }();
  return &device;
}

QStringList wrapText(const QString& text, const FontSpec& font, double firstWidth, double width) {
  QStringList out;
  const QFont f = fontInTwips(font);
  for (const QString& para : splitLines(text)) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(para, f);
    QTextOption opt;
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(std::max(1.0, out.isEmpty() ? firstWidth : width));
      QString lineText = para.mid(line.textStart(), line.textLength());
      // The blanks a line breaks at belong to no line.
      while (lineText.size() > 1 && lineText.back() == u' ') lineText.chop(1);
      out << lineText;
    }
    layout.endLayout();
  }
  return out;
}

PrintLayout::PrintLayout(QObject* parent)
    : QObject(parent),
      pageSize_(QPageSize::Letter),
      margins_(DefaultSideMargin, DefaultTopBottomMargin, DefaultSideMargin, DefaultTopBottomMargin),
      doc_(std::make_shared<PrintDocument>()),
      idle_(new QTimer(this)) {
  x_ = margins_.left();
  y_ = margins_.top();
  idle_->setSingleShot(true);
  idle_->setInterval(0);
  connect(idle_, &QTimer::timeout, this, [this] {
    if (!pending_) return;
    continueRichText(false, 25);
    if (pending_) idle_->start();
    emit documentChanged();
  });
}

struct PrintLayout::PendingRichText {
  std::shared_ptr<QTextDocument> source;
  int nextPiece = -1;                  // where the next piece starts in source; -1: none
  std::shared_ptr<QTextDocument> doc;  // the piece being placed
  QTextBlock block;                    // the block being placed
  int line = 0;                        // its next line
  double sliceTop = 0;
  bool sliceHasLine = false;
  double left = 0;
  double width = 0;
  QMarginsF margins;  // of the pages it runs on to
  int startPage = 0;
  // The table being placed a row at a time, its rows and the next of them.
  QTextTable* table = nullptr;
  std::vector<RichTextRow> rows;
  size_t row = 0;
};

PrintLayout::~PrintLayout() = default;

void PrintLayout::settle() const {
  if (pending_) const_cast<PrintLayout*>(this)->continueRichText(false, -1);
}

double PrintLayout::currentX() const {
  settle();
  return x_;
}
double PrintLayout::currentY() const {
  settle();
  return y_;
}
void PrintLayout::setCurrentX(double twips) {
  settle();
  x_ = twips;
}
void PrintLayout::setCurrentY(double twips) {
  settle();
  y_ = twips;
}
int PrintLayout::rowsAdmittedOnPage() const {
  settle();
  return rowsAdmitted_;
}
std::shared_ptr<const PrintDocument> PrintLayout::document() const {
  settle();
  return doc_;
}

// ---- page set-up

void PrintLayout::setPageSize(const QPageSize& size) {
  if (size.isValid()) pageSize_ = size;
}

void PrintLayout::setOrientation(QPageLayout::Orientation o) { orientation_ = o; }

void PrintLayout::setMargins(double left, double top, double right, double bottom) {
  // During the layout the margins apply after a pending block; once the document has ended
  // they are for the next one.
  if (layingOut_) settle();
  margins_ = QMarginsF(std::max(0.0, left), std::max(0.0, top), std::max(0.0, right), std::max(0.0, bottom));
  if (layingOut_ && doc_->pageCount() > 0) doc_->lastPage().margins = margins_;
}

void PrintLayout::setMarginLeft(double t) { setMargins(t, margins_.top(), margins_.right(), margins_.bottom()); }
void PrintLayout::setMarginTop(double t) { setMargins(margins_.left(), t, margins_.right(), margins_.bottom()); }
void PrintLayout::setMarginRight(double t) { setMargins(margins_.left(), margins_.top(), t, margins_.bottom()); }
void PrintLayout::setMarginBottom(double t) { setMargins(margins_.left(), margins_.top(), margins_.right(), t); }

double PrintLayout::pageWidth() const {
  return layingOut_ ? docPaper_.width() : paperTwips(pageSize_, orientation_).width();
}

double PrintLayout::pageHeight() const {
  return layingOut_ ? docPaper_.height() : paperTwips(pageSize_, orientation_).height();
}

QPageLayout PrintLayout::pageLayout() const {
  const QMarginsF points = margins_ / TwipsPerPoint;
  QPageLayout layout(pageSize_, orientation_, QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  layout.setMargins(points);
  return layout;
}

void PrintLayout::setPageLayout(const QPageLayout& layout) {
  if (!layout.isValid()) return;
  setPageSize(layout.pageSize());
  setOrientation(layout.orientation());
  const QMarginsF m = layout.margins(QPageLayout::Point) * TwipsPerPoint;
  setMargins(m.left(), m.top(), m.right(), m.bottom());
}

// ---- document

void PrintLayout::clear() {
  pending_.reset();
  idle_->stop();
  doc_ = std::make_shared<PrintDocument>();
  layingOut_ = false;
  linesOnPage_ = rowsAdmitted_ = 0;
  emit documentChanged();
}

void PrintLayout::startDoc() {
  pending_.reset();
  idle_->stop();
  doc_ = std::make_shared<PrintDocument>();
  doc_->pageSize = pageSize_;
  doc_->orientation = orientation_;
  docPaper_ = paperTwips(pageSize_, orientation_);
  layingOut_ = true;
  doc_->addPage(docPaper_, margins_);
  x_ = margins_.left();
  y_ = margins_.top();
  linesOnPage_ = rowsAdmitted_ = 0;
  emit documentChanged();
}

void PrintLayout::endDoc() {
  layingOut_ = false;
  // The rest of a long last block is placed while the first pages are already shown.
  if (pending_) idle_->start();
  emit documentChanged();
}

void PrintLayout::setKeepsMargins(bool on) {
  ensureDocument();
  doc_->keepsMargins = on;
}

void PrintLayout::ensureDocument() {
  if (doc_->pageCount() == 0) {
    // Output without a started document starts one rather than being lost.
    startDoc();
  }
}

PrintPage& PrintLayout::page() {
  ensureDocument();
  return doc_->lastPage();
}

void PrintLayout::newPage() {
  settle();
  breakPage();
}

void PrintLayout::breakPage(const QMarginsF& m) {
  ensureDocument();
  doc_->addPage(docPaper_, m);
  x_ = m.left();
  y_ = m.top();
  linesOnPage_ = rowsAdmitted_ = 0;
}

double PrintLayout::bottomLimit(const QMarginsF& m) const {
  return (doc_->pageCount() > 0 ? docPaper_.height() : pageHeight()) - m.bottom();
}

int PrintLayout::pageNumber() const {
  settle();
  return doc_->pageCount();
}
int PrintLayout::pageCount() const {
  settle();
  return doc_->pageCount();
}

// ---- font, colours, pen

void PrintLayout::setFont(const FontSpec& f) {
  font_ = f;
  font_.size = clampSize(f.size);
}
void PrintLayout::setFontName(const QString& name) {
  if (!name.trimmed().isEmpty()) font_.name = name;
}
void PrintLayout::setFontSize(double points) { font_.size = clampSize(points); }
void PrintLayout::setFontBold(bool on) { font_.bold = on; }
void PrintLayout::setFontItalic(bool on) { font_.italic = on; }
void PrintLayout::setFontUnderline(bool on) { font_.underline = on; }
void PrintLayout::setFontStrikethru(bool on) { font_.strikethru = on; }
void PrintLayout::setTextColour(const QColor& c) {
  if (c.isValid()) textColour_ = c.rgba();
}
void PrintLayout::setPenColour(const QColor& c) {
  if (c.isValid()) penColour_ = c.rgba();
}
void PrintLayout::setPenWidth(double twips) { penWidth_ = std::max(0.0, twips); }
void PrintLayout::setFillColour(const QColor& c) { fill_ = c; }

// ---- measuring

const QFontMetricsF& PrintLayout::metrics() const {
  if (!metrics_ || !(metricsFont_ == font_)) {
    metrics_ = std::make_unique<QFontMetricsF>(fontInTwips(font_));
    metricsFont_ = font_;
  }
  return *metrics_;
}

double PrintLayout::textWidth(const QString& text) const {
  double w = 0;
  for (const QString& line : splitLines(text)) w = std::max(w, metrics().horizontalAdvance(line));
  return w;
}

double PrintLayout::textHeight(const QString& text) const { return lineHeight() * double(splitLines(text).size()); }

double PrintLayout::lineHeight() const { return metrics().lineSpacing(); }

// ---- output

void PrintLayout::makeRoom(double h) {
  settle();
  ensureDocument();
  if (linesOnPage_ > 0 && y_ + h > bottomLimit()) breakPage();
}

void PrintLayout::addRun(double x, double y, const QString& text, const FontSpec& f, QRgb colour) {
  if (text.isEmpty()) return;
  PrintPage& p = page();
  p.ops.emplace_back(TextRun{QPointF(x, y), text, doc_->fontIndex(f), colour});
}

void PrintLayout::printLine(const QString& text) {
  settle();
  const double h = lineHeight();
  for (const QString& line : splitLines(text)) {
    makeRoom(h);
    addRun(x_, y_, line, font_, textColour_);
    y_ += h;
    x_ = margins_.left();
    ++linesOnPage_;
  }
}

void PrintLayout::printTextAt(double x, double y, const QString& text) {
  settle();
  addRun(x, y, text, font_, textColour_);
}

PrintLayout::ColumnText PrintLayout::fitToColumn(const QString& text, double width) const {
  ColumnText out;
  out.font = font_;
  out.lineHeight = lineHeight();
  const double full = textWidth(text);
  if (full <= width || text.isEmpty()) {
    out.lines = QStringList{text};
    return out;
  }
  // Glyph advances scale with the size: start from the size that scales the text to the
  // width, then step down until it fits (a tenth of a point at a time, never below the floor).
  const double floor = font_.size * MinColumnFontScale;
  FontSpec f = font_;
  double size = std::floor(font_.size * width / full * 10) / 10;
  for (; size >= floor; size -= 0.1) {
    f.size = size;
    const QFontMetricsF m(fontInTwips(f));
    if (m.horizontalAdvance(text) <= width) {
      out.font = f;
      out.lineHeight = m.lineSpacing();
      out.lines = QStringList{text};
      return out;
    }
  }
  f.size = floor;
  out.font = f;
  out.lineHeight = QFontMetricsF(fontInTwips(f)).lineSpacing();
  out.lines = wrapText(text, f, width, width);
  return out;
}

double PrintLayout::printInColumn(double x, double y, double width, const QString& text, ColumnAlign align) {
  settle();
  const ColumnText c = fitToColumn(text, width);
  if (c.font == font_) {
    printTextAt(align == ColumnAlign::Centre ? x - textWidth(text) / 2 : x, y, text);
    return lineHeight();
  }
  const QFontMetricsF m(fontInTwips(c.font));
  // The first line's baseline where the current size puts it.
  double top = y + metrics().ascent() - m.ascent();
  for (const QString& line : c.lines) {
    addRun(align == ColumnAlign::Centre ? x - m.horizontalAdvance(line) / 2 : x, top, line, c.font, textColour_);
    top += c.lineHeight;
  }
  return heightInColumn(c);
}

double PrintLayout::columnHeight(const QString& text, double width) const {
  return heightInColumn(fitToColumn(text, width));
}

double PrintLayout::heightInColumn(const ColumnText& c) const {
  // One smaller line stays within the line box of the current size; wrapped lines start
  // where printInColumn puts the first one, below the top of the current size's line.
  if (c.lines.size() <= 1) return lineHeight();
  const QFontMetricsF m(fontInTwips(c.font));
  return std::max(lineHeight(), metrics().ascent() - m.ascent() + double(c.lines.size()) * c.lineHeight);
}

void PrintLayout::printParagraph(const QString& text) {
  settle();
  const double right = pageWidth() - margins_.right();
  const double h = lineHeight();
  const QStringList lines = wrapText(text, font_, right - x_, right - margins_.left());
  for (const QString& line : lines) {
    makeRoom(h);
    addRun(x_, y_, line, font_, textColour_);
    y_ += h;
    x_ = margins_.left();
    ++linesOnPage_;
  }
}

void PrintLayout::drawLine(double x1, double y1, double x2, double y2) {
  settle();
  page().ops.emplace_back(LineOp{QPointF(x1, y1), QPointF(x2, y2), penWidth_, penColour_});
}

void PrintLayout::drawBox(double x1, double y1, double x2, double y2) {
  settle();
  const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
  BoxOp box{r, penWidth_, penColour_, fill_.isValid(), fill_.isValid() ? fill_.rgba() : 0xffffffff};
  page().ops.emplace_back(box);
}

void PrintLayout::fillRect(const QRectF& rect, const QColor& colour) {
  settle();
  if (!colour.isValid() || rect.isEmpty()) return;
  page().ops.emplace_back(FillOp{rect.normalized(), colour.rgba()});
}

QRectF PrintLayout::drawPicture(const QImage& picture, const QRectF& box) {
  settle();
  const QRectF b = box.normalized();
  if (picture.isNull() || b.isEmpty()) return {};
  const double scale = std::min(b.width() / picture.width(), b.height() / picture.height());
  const QSizeF size(picture.width() * scale, picture.height() * scale);
  const QRectF rect(b.center() - QPointF(size.width() / 2, size.height() / 2), size);
  // A picture far finer than paper shows is kept at the finest resolution that counts,
  // so that long documents of photographs stay small.
  QImage kept = picture;
  const QSize needed(int(std::ceil(rect.width() / TwipsPerInch * PictureDpi)),
                     int(std::ceil(rect.height() / TwipsPerInch * PictureDpi)));
  if (picture.width() > 2 * needed.width() && picture.height() > 2 * needed.height() && !needed.isEmpty())
    kept = picture.scaled(needed, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  page().ops.emplace_back(PictureOp{rect, kept});
  return rect;
}

void PrintLayout::addRichText(const QTextDocument& source) {
  std::shared_ptr<QTextDocument> doc(source.clone());
  placeRichText(doc);
}

void PrintLayout::addRichText(const QTextDocumentFragment& fragment) {
  auto doc = std::make_shared<QTextDocument>();
  doc->setDefaultFont(fontInPoints(font_));
  QTextCursor(doc.get()).insertFragment(fragment);
  placeRichText(doc);
}

void PrintLayout::placeRichText(const std::shared_ptr<QTextDocument>& doc) {
  settle();
  ensureDocument();
  pending_ = std::make_unique<PendingRichText>();
  pending_->source = doc;
  pending_->nextPiece = 0;
  pending_->left = margins_.left();
  pending_->margins = margins_;
  pending_->width = std::max(TwipsPerInch / 4, pageWidth() - margins_.left() - margins_.right());
  pending_->startPage = doc_->pageCount();
  nextRichTextPiece();
  continueRichText(true, -1);
}

void PrintLayout::nextRichTextPiece() {
  PendingRichText& p = *pending_;
  const int start = p.nextPiece;
  p.nextPiece = pieceEnd(*p.source, start, MaxRichTextPieceHeight);
  p.doc = makePiece(*p.source, start, p.nextPiece, p.width);
  if (p.nextPiece < 0) p.source.reset();
  p.block = p.doc->begin();
  p.line = 0;
  p.sliceTop = 0;
  p.sliceHasLine = false;
}

void PrintLayout::continueRichText(bool firstPageOnly, qint64 msLimit) {
  PendingRichText& p = *pending_;
  QElapsedTimer timer;
  timer.start();
  auto emitSlice = [&](double bottom) {
    if (bottom > p.sliceTop) {
      page().ops.emplace_back(RichTextOp{QPointF(p.left, y_), p.doc, p.sliceTop, bottom - p.sliceTop, p.width});
      ++linesOnPage_;
    }
  };
  for (;;) {
    QAbstractTextDocumentLayout* layout = p.doc->documentLayout();
    // Lines in the order of the text; the text's own layout runs only as far as asked.
    while (p.block.isValid()) {
      if (firstPageOnly && doc_->pageCount() > p.startPage) return;
      if (msLimit >= 0 && timer.elapsed() >= msLimit) return;
      if (QTextTable* t = p.table ? p.table : outerTable(*p.doc, p.block)) {
        if (!placeTableRows(t, firstPageOnly)) return;
        continue;
      }
      const QRectF br = layout->blockBoundingRect(p.block);
      const QTextLayout* tl = p.block.layout();
      const int count = tl ? tl->lineCount() : 0;
      while (p.line < count) {
        const QTextLine l = tl->lineAt(p.line);
        const double top = br.top() + l.y(), bottom = top + l.height();
        if (bottom - p.sliceTop <= bottomLimit(p.margins) - y_) {
          p.sliceHasLine = true;
          ++p.line;
          continue;
        }
        if (!p.sliceHasLine && linesOnPage_ == 0) {
          // Not even this one line fits an empty page: it goes on it all the same.
          emitSlice(bottom);
          p.sliceTop = bottom;
          breakPage(p.margins);
          ++p.line;
          continue;
        }
        if (p.sliceHasLine) {
          emitSlice(top);
          p.sliceTop = top;
        }
        breakPage(p.margins);
        p.sliceHasLine = false;
      }
      p.block = p.block.next();
      p.line = 0;
    }
    // The piece ends with its last slice; the next one goes on from there.
    const double docHeight = std::max(layout->documentSize().height(), p.sliceTop);
    emitSlice(docHeight);
    y_ += docHeight - p.sliceTop;
    if (p.nextPiece < 0) break;
    nextRichTextPiece();
  }
  x_ = p.margins.left();
  pending_.reset();
}

// Places the rows of a table of the pending block: a row goes whole on a page, the table
// being cut between rows; a row taller than a page alone is cut where none of its lines is,
// at the foot of each page. A cut between rows goes through the border there, which the
// pages on both sides show whole. Returns false when it stopped because its first page is
// full and only that page was asked for.
bool PrintLayout::placeTableRows(QTextTable* t, bool firstPageOnly) {
  PendingRichText& p = *pending_;
  if (p.table != t) {
    p.table = t;
    p.rows = rowBands(*p.doc, t);
    p.row = 0;
  }
  auto emitSlice = [&](double bottom) {
    if (bottom > p.sliceTop) {
      page().ops.emplace_back(RichTextOp{QPointF(p.left, y_), p.doc, p.sliceTop, bottom - p.sliceTop, p.width});
      ++linesOnPage_;
    }
  };
  while (p.row < p.rows.size()) {
    if (firstPageOnly && doc_->pageCount() > p.startPage) return false;
    const RichTextRow& band = p.rows[p.row];
    const double room = bottomLimit(p.margins) - y_;
    if (band.bottom - p.sliceTop <= room) {
      p.sliceHasLine = true;
      ++p.row;
      continue;
    }
    if (p.sliceHasLine) {  // the rows before go on this page, this one on the next
      const double overlap = band.border + 1;
      emitSlice(band.top + overlap);
      p.sliceTop = std::max(p.sliceTop, band.top - overlap);
      breakPage(p.margins);
      p.sliceHasLine = false;
      continue;
    }
    if (linesOnPage_ > 0) {  // the page holds other output: the row starts the next one
      emitSlice(std::min(band.top, p.sliceTop + room));
      p.sliceTop = std::max(p.sliceTop, std::min(band.top, p.sliceTop + room));
      breakPage(p.margins);
      continue;
    }
    // The row alone is taller than the page.
    const double cut = band.cutAt(p.sliceTop, p.sliceTop + std::max(room, 1.0));
    emitSlice(cut);
    p.sliceTop = cut;
    breakPage(p.margins);
  }
  p.table = nullptr;
  p.rows.clear();
  p.row = 0;
  p.block = p.doc->findBlock(t->lastPosition() + 1);
  p.line = 0;
  return true;
}

void PrintLayout::addTable(const PrintTable& t) {
  settle();
  ensureDocument();
  const int cols = t.columnCount();
  const int rows = t.bodyRowCount();
  if (cols == 0) return;

  // Column widths: those set, and an equal share of the room left for the others.
  const double printable = pageWidth() - margins_.left() - margins_.right();
  double fixed = 0;
  int unset = 0;
  for (int c = 1; c <= cols; ++c) {
    if (t.column(c).width > 0) fixed += t.column(c).width;
    else ++unset;
  }
  double share = unset ? (printable - fixed) / unset : 0;
  if (unset && share < TwipsPerInch / 4) share = TwipsPerInch;
  std::vector<double> colLeft(size_t(cols) + 1);
  double tableWidth = 0;
  for (int c = 1; c <= cols; ++c) tableWidth += t.column(c).width > 0 ? t.column(c).width : share;
  colLeft[0] = margins_.left() + (printable - tableWidth) / 2;
  for (int c = 1; c <= cols; ++c)
    colLeft[size_t(c)] = colLeft[size_t(c) - 1] + (t.column(c).width > 0 ? t.column(c).width : share);

  struct CellLook {
    FontSpec font;
    QRgb colour;
    std::optional<QRgb> back;
    Qt::Alignment align;
    QStringList lines;
  };
  auto look = [&](int r, int c) {
    const PrintTable::Cell& cell = *t.cell(r, c);
    CellLook k;
    k.font = font_;
    if (cell.fontName && !cell.fontName->trimmed().isEmpty()) k.font.name = *cell.fontName;
    if (cell.fontSize) k.font.size = clampSize(*cell.fontSize);
    if (cell.bold) k.font.bold = *cell.bold;
    if (cell.italic) k.font.italic = *cell.italic;
    if (cell.underline) k.font.underline = *cell.underline;
    if (cell.strikethru) k.font.strikethru = *cell.strikethru;
    k.colour = cell.textColour.value_or(textColour_);
    k.back = cell.backColour;
    k.align = cell.alignment.value_or(t.column(c).alignment);
    const double inner = colLeft[size_t(c)] - colLeft[size_t(c) - 1] - 2 * CellPadX;
    k.lines = cell.text.isEmpty() ? QStringList() : wrapText(cell.text, k.font, inner, inner);
    return k;
  };

  // Each row's cells and height.
  std::vector<std::vector<CellLook>> looks(size_t(rows) + 1);
  std::vector<double> heights(size_t(rows) + 1, 0);
  const int firstRow = t.hasHeading() ? 0 : 1;
  for (int r = firstRow; r <= rows; ++r) {
    double needed = 0;
    for (int c = 1; c <= cols; ++c) {
      CellLook k = look(r, c);
      const double lh = QFontMetricsF(fontInTwips(k.font)).lineSpacing();
      needed = std::max(needed, lh * std::max<qsizetype>(1, k.lines.size()) + 2 * CellPadY);
      looks[size_t(r)].push_back(std::move(k));
    }
    heights[size_t(r)] = std::max(t.row(r).height, needed);
  }

  std::vector<double> bounds;  // row edges of the part of the table on this page
  auto placeRow = [&](int r) {
    const double top = y_, h = heights[size_t(r)];
    if (bounds.empty()) bounds.push_back(top);
    for (int c = 1; c <= cols; ++c) {
      const CellLook& k = looks[size_t(r)][size_t(c) - 1];
      const QRectF cellRect(colLeft[size_t(c) - 1], top, colLeft[size_t(c)] - colLeft[size_t(c) - 1], h);
      if (k.back) page().ops.emplace_back(FillOp{cellRect, *k.back});
      if (k.lines.isEmpty()) continue;
      const QFontMetricsF fm(fontInTwips(k.font));
      const double textH = fm.lineSpacing() * double(k.lines.size());
      double ty = top + CellPadY;
      if (k.align & Qt::AlignBottom) ty = top + h - CellPadY - textH;
      else if (k.align & Qt::AlignVCenter) ty = top + (h - textH) / 2;
      for (const QString& line : k.lines) {
        const double w = fm.horizontalAdvance(line);
        double tx = cellRect.left() + CellPadX;
        if (k.align & Qt::AlignRight) tx = cellRect.right() - CellPadX - w;
        else if (k.align & Qt::AlignHCenter) tx = cellRect.left() + (cellRect.width() - w) / 2;
        addRun(tx, ty, line, k.font, k.colour);
        ty += fm.lineSpacing();
      }
    }
    y_ = top + h;
    bounds.push_back(y_);
    ++linesOnPage_;
  };
  auto closePart = [&] {
    if (bounds.size() < 2) return;
    for (double b : bounds) drawLine(colLeft.front(), b, colLeft.back(), b);
    for (double x : colLeft) drawLine(x, bounds.front(), x, bounds.back());
    bounds.clear();
  };

  // The heading does not stand alone at the foot of a page.
  const double start = heights[size_t(firstRow)] + (firstRow == 0 && rows > 0 ? heights[1] : 0);
  if (linesOnPage_ > 0 && y_ + start > bottomLimit()) breakPage();
  if (firstRow == 0) placeRow(0);
  int bodyOnPage = 0;
  for (int r = 1; r <= rows; ++r) {
    if (bodyOnPage > 0 && y_ + heights[size_t(r)] > bottomLimit()) {
      closePart();
      breakPage();
      if (firstRow == 0) placeRow(0);
      bodyOnPage = 0;
    }
    placeRow(r);
    ++bodyOnPage;
  }
  closePart();
  x_ = margins_.left();
}

bool PrintLayout::admitRow(double limitY) {
  settle();
  ensureDocument();
  if (y_ < limitY || rowsAdmitted_ == 0) {
    ++rowsAdmitted_;
    return true;
  }
  return false;
}

FontSpec fontSpecOf(const FontChoice& f) {
  FontSpec s;
  s.name = f.name;
  s.size = f.size;
  s.bold = f.bold;
  s.italic = f.italic;
  s.underline = f.underline;
  s.strikethru = f.strikethru;
  return s;
}

}  // namespace qm
