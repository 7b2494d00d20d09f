/*
 * Draws the operations of a laid-out page with a QPainter whose unit is a twip, and drives that
 * painter over whole documents for PDF files and printers. Before drawing, the page's bounds are
 * measured and compared with the area inside the kept margins; placement() turns the result into a
 * transform that leaves the page alone or shrinks it. paintPage() is the common path: the image,
 * PDF and printer outputs each set up their device and scale, then call it for each page. Both
 * multi-page outputs ask PageProgress before a page and stop when it answers false.
 */
#include "platform/print/pagepainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <unordered_map>

#include "platform/dialogs.h"
#include "platform/richtext/listnumbers.h"

namespace qm {

namespace {

// A run is placed by the top of its line box, but drawText wants the baseline, hence the ascent.
void drawRun(QPainter& p, const TextRun& run, const QFont& font, double ascent) {
  p.setFont(font);
  p.setPen(QColor::fromRgba(run.colour));
  p.drawText(QPointF(run.at.x(), run.at.y() + ascent), run.text);
}

void drawRich(QPainter& p, const RichTextOp& op) {
  if (!op.doc) return;
  p.save();
  // Moves the document so that its height op.top lands on op.at: with top 3000 and at.y 1440 the
  // shift is -1560, and the slice starts at 1440.
  p.translate(op.at.x(), op.at.y() - op.top);
  // A document without a text width reports -1, and then op.width decides.
  const QRectF clip(0, op.top, std::max(op.width, op.doc->textWidth()), op.height);
  p.setClipRect(clip, Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext ctx;
  // Blocks that only touch the slice belong to the pages before and after it.
  ctx.clip = clip.adjusted(0, 1, 0, -1);
  // Text without a colour of its own takes the palette's, which would otherwise follow the
  // application's theme onto the paper.
  ctx.palette.setColor(QPalette::Text, Qt::black);
  op.doc->documentLayout()->draw(&p, ctx);
  listnumber::drawNumbers(p, *op.doc, ctx.clip, ctx.palette);
  p.restore();
}

// The fonts of a page's runs as drawn, each made and measured once a page.
class Faces {
 public:
  // The metrics belong to exactly the font drawn with, so bounds and output agree.
  struct Face {
    QFont font;
    QFontMetricsF metrics;
  };
  explicit Faces(const PrintDocument& doc) : doc_(doc) {}
  // The reference stays valid while more fonts are added, since unordered_map does not move its
  // elements. An index outside the document's fonts gets the default FontSpec.
  const Face& of(int font) {
    auto it = faces_.find(font);
    if (it == faces_.end()) {
      const QFont f = fontInTwips(doc_.font(font));
      it = faces_.emplace(font, Face{f, QFontMetricsF(f)}).first;
    }
    return it->second;
  }

 private:
  const PrintDocument& doc_;
  std::unordered_map<int, Face> faces_;
};

// Mirrors the branches of paintPage: an operation kind added there needs one here as well, or it
// is drawn without being counted in the placement.
QRectF drawnBounds(const PrintPage& page, Faces& faces) {
  QRectF out;
  bool any = false;
  auto add = [&](const QRectF& r) {
    out = any ? out.united(r) : r;
    any = true;
  };
  for (const PageOp& op : page.ops) {
    if (const auto* t = std::get_if<TextRun>(&op)) {
      // Blank text leaves no ink, so it must not cause a page to be shrunk.
      if (t->text.trimmed().isEmpty()) continue;
      const Faces::Face& f = faces.of(t->font);
      const QRectF box(t->at, QSizeF(f.metrics.horizontalAdvance(t->text), f.metrics.height()));
      // Ink may overhang the advance width, as italic letters do. boundingRect is relative to the
      // baseline, so it is moved down by the ascent before it joins the line box.
      add(box.united(f.metrics.boundingRect(t->text).translated(t->at.x(), t->at.y() + f.metrics.ascent())));
    } else if (const auto* l = std::get_if<LineOp>(&op)) {
      if (l->width <= 0) continue;
      // A square cap reaches half the pen's width past each end, as the pen does to each side.
      const double h = l->width / 2;
      add(QRectF(l->from, l->to).normalized().adjusted(-h, -h, h, h));
    } else if (const auto* b = std::get_if<BoxOp>(&op)) {
      const double h = b->penWidth > 0 ? b->penWidth / 2 : 0;
      if (h > 0 || b->filled) add(b->rect.normalized().adjusted(-h, -h, h, h));
    } else if (const auto* fill = std::get_if<FillOp>(&op)) {
      add(fill->rect.normalized());
    } else if (const auto* pic = std::get_if<PictureOp>(&op)) {
      if (!pic->image.isNull()) add(pic->rect.normalized());
    } else if (const auto* r = std::get_if<RichTextOp>(&op)) {
      if (r->doc) add(QRectF(r->at, QSizeF(std::max(r->width, r->doc->textWidth()), r->height)));
    }
  }
  return out;
}

// Gives the identity when nothing is drawn, when the margins leave no area, or when the page fits
// already; the scale never exceeds 1.
QTransform placement(const QRectF& drawn, const QSizeF& paper, const QMarginsF& keep) {
  const QRectF area = QRectF(QPointF(0, 0), paper).marginsRemoved(keep);
  if (drawn.isNull() || area.width() <= 0 || area.height() <= 0) return {};
  // Half a twip of rounding in a layout's positions is no reason to scale a page.
  constexpr double Slack = 0.5;
  if (area.adjusted(-Slack, -Slack, Slack, Slack).contains(drawn)) return {};
  const QPointF c = area.center();
  double scale = 1;
  // Each edge drawn past the area's edge on its side of the centre limits the scale.
  auto limit = [&](double drawnEdge, double areaEdge, double centre) {
    const double reach = drawnEdge - centre;
    const double room = areaEdge - centre;
    // An edge on the far side of the centre is skipped, as shrinking moves it towards the centre
    // and not past it. On paper 12240 wide with margins of 360 the centre is 6120 and the room
    // 5760; a right edge at 12240 reaches 6120, so the scale is 5760 / 6120, about 0.94, and the
    // edge lands on 11880.
    if (reach * room > 0 && std::abs(reach) > std::abs(room)) scale = std::min(scale, room / reach);
  };
  limit(drawn.left(), area.left(), c.x());
  limit(drawn.right(), area.right(), c.x());
  limit(drawn.top(), area.top(), c.y());
  limit(drawn.bottom(), area.bottom(), c.y());
  // QTransform applies the last call first: the centre moves to the origin, the page is scaled,
  // and the centre moves back.
  QTransform t;
  t.translate(c.x(), c.y());
  t.scale(scale, scale);
  t.translate(-c.x(), -c.y());
  return t;
}

}  // namespace

QRectF drawnBounds(const PrintDocument& doc, int index) {
  const PrintPage* page = doc.page(index);
  if (!page) return {};
  Faces faces(doc);
  return drawnBounds(*page, faces);
}

QMarginsF keptMargins(const PrintDocument& doc, const QMarginsF& unprintable) {
  if (doc.keepsMargins) return unprintable;
  // Taken side by side: with an edge room of 360, an unprintable 240 gives 360 and an unprintable
  // 500 stays 500.
  return QMarginsF(std::max(EdgeRoom, unprintable.left()), std::max(EdgeRoom, unprintable.top()),
                   std::max(EdgeRoom, unprintable.right()), std::max(EdgeRoom, unprintable.bottom()));
}

QTransform pagePlacement(const PrintDocument& doc, int index, const QMarginsF& unprintable) {
  const PrintPage* page = doc.page(index);
  if (!page) return {};
  Faces faces(doc);
  return placement(drawnBounds(*page, faces), page->size, keptMargins(doc, unprintable));
}

void paintPage(QPainter& p, const PrintDocument& doc, int index, const QMarginsF& unprintable) {
  const PrintPage* page = doc.page(index);
  if (!page) return;
  Faces faces(doc);
  p.save();
  // Combined with the painter's present transform, not put in its place, because that one carries
  // the caller's scale from twips to device units.
  p.setTransform(placement(drawnBounds(*page, faces), page->size, keptMargins(doc, unprintable)), true);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const PageOp& op : page->ops) {
    if (const auto* t = std::get_if<TextRun>(&op)) {
      const Faces::Face& f = faces.of(t->font);
      drawRun(p, *t, f.font, f.metrics.ascent());
    } else if (const auto* l = std::get_if<LineOp>(&op)) {
      QPen pen(QColor::fromRgba(l->colour), l->width);
      // The square cap is what drawnBounds allows for when it widens a line by half its pen at the
      // ends.
      pen.setCapStyle(Qt::SquareCap);
      // Qt draws a pen of width 0 as a hairline one pixel wide, so no width has to mean no pen.
      p.setPen(l->width > 0 ? pen : QPen(Qt::NoPen));
      p.drawLine(l->from, l->to);
    } else if (const auto* b = std::get_if<BoxOp>(&op)) {
      QPen pen(QColor::fromRgba(b->pen), b->penWidth);
      pen.setJoinStyle(Qt::MiterJoin);
      p.setPen(b->penWidth > 0 ? pen : QPen(Qt::NoPen));
      p.setBrush(b->filled ? QBrush(QColor::fromRgba(b->fill)) : QBrush(Qt::NoBrush));
      p.drawRect(b->rect);
      p.setBrush(Qt::NoBrush);
    } else if (const auto* f = std::get_if<FillOp>(&op)) {
      p.fillRect(f->rect, QColor::fromRgba(f->colour));
    } else if (const auto* pic = std::get_if<PictureOp>(&op)) {
      p.drawImage(pic->rect, pic->image);
    } else if (const auto* r = std::get_if<RichTextOp>(&op)) {
      drawRich(p, *r);
    }
  }
  p.restore();
}

QImage renderPageImage(const PrintDocument& doc, int index, double dpi) {
  const PrintPage* page = doc.page(index);
  if (!page || dpi <= 0) return {};
  const double scale = dpi / TwipsPerInch;
  // Letter at 96 dpi: 12240 * 96 / 1440 gives 816 pixels across and 1056 down. A tiny page or dpi
  // still gets one pixel.
  const QSize px(std::max(1, int(std::lround(page->size.width() * scale))),
                 std::max(1, int(std::lround(page->size.height() * scale))));
  QImage img(px, QImage::Format_RGB32);
  // QImage is null when its memory cannot be had, and a painter could not begin on it.
  if (img.isNull()) return {};
  const int dpm = int(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dpm);
  img.setDotsPerMeterY(dpm);
  img.fill(Qt::white);
  QPainter p(&img);
  p.scale(scale, scale);
  paintPage(p, doc, index);
  p.end();
  return img;
}

namespace {

// Zero margins in full page mode put the painter's origin at the corner of the paper, where the
// twips of a page start.
QPageLayout paperLayout(const PrintDocument& doc) {
  QPageLayout layout(doc.pageSize, doc.orientation, QMarginsF(), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  return layout;
}

}  // namespace

namespace {

// The progress of an output of pages pages: a progress dialog when there are more than a
// few, else nothing.
class PageProgress {
 public:
  PageProgress(const QString& title, const QString& text, int pages) : text_(text), pages_(pages) {
    // Up to the limit progress_ stays null, and beforePage then lets every page through.
    if (pages > ProgressAfterPages) progress_ = dialogs().progress(title, pages);
  }
  // Before page number (1-based) of the output: false when the user has cancelled.
  bool beforePage(int number) { return !progress_ || progress_->advance(number - 1, text_.arg(number).arg(pages_)); }

 private:
  std::unique_ptr<Progress> progress_;
  QString text_;
  int pages_;
};

}  // namespace

PrintResult writePdf(const PrintDocument& doc, const QString& path) {
  if (doc.pageCount() == 0) return PrintResult::NothingToPrint;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return PrintResult::Failed;
  bool cancelled = false;
  bool written = false;
  {
    // The writer lives in a block of its own so that it is finished with the file before the file
    // is committed or dropped.
    QPdfWriter writer(&file);
    // At 1440 dots an inch one painter unit is one twip, so no scaling is needed before paintPage.
    writer.setResolution(int(TwipsPerInch));
    writer.setPageLayout(paperLayout(doc));
    PageProgress progress(QStringLiteral("PDF File"), QStringLiteral("Writing page %1 of %2"), doc.pageCount());
    QPainter p;
    if (p.begin(&writer)) {
      written = true;
      for (int i = 0; i < doc.pageCount() && written; ++i) {
        if (!progress.beforePage(i + 1)) {
          cancelled = true;
          break;
        }
        // The first page exists once the painter has begun; only later ones are asked for.
        if (i > 0 && !writer.newPage()) written = false;
        else paintPage(p, doc, i);
      }
      // end() stands first so that it also runs after a failed page.
      written = p.end() && written;
    }
  }
  if (cancelled || !written) {
    file.cancelWriting();
    return cancelled ? PrintResult::Cancelled : PrintResult::Failed;
  }
  return file.commit() ? PrintResult::Printed : PrintResult::Failed;
}

QMarginsF unprintableMargins(const QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  // Set to points first, so that the factor of 20 is right: 18 points become 360 twips.
  layout.setUnits(QPageLayout::Point);
  return layout.minimumMargins() * TwipsPerPoint;
}

PrintResult printDocument(const PrintDocument& doc, QPrinter& printer) {
  if (doc.pageCount() == 0) return PrintResult::NothingToPrint;
  printer.setFullPage(true);
  printer.setPageLayout(paperLayout(doc));
  int first = 1, last = doc.pageCount();
  // Pages count from 1 here, and 0 means not set. A range of 3 to 99 in a document of 10 pages
  // prints 3 to 10; one starting at 12 leaves first above last and prints nothing.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::max(1, printer.fromPage());
    last = std::min(doc.pageCount(), printer.toPage() > 0 ? printer.toPage() : last);
  }
  if (first > last) return PrintResult::NothingToPrint;
  QPainter p;
  if (!p.begin(&printer)) return PrintResult::Failed;
  const double scale = printer.resolution() / TwipsPerInch;
  // Read after the page layout is set, so the margins belong to the document's paper and
  // orientation.
  const QMarginsF unprintable = unprintableMargins(printer);
  PageProgress progress(QStringLiteral("Print"), QStringLiteral("Printing page %1 of %2"), last - first + 1);
  for (int i = first; i <= last; ++i) {
    if (!progress.beforePage(i - first + 1)) {
      // The job is ended before its output file is removed.
      p.end();
      if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
      return PrintResult::Cancelled;
    }
    if (i > first && !printer.newPage()) {
      p.end();
      return PrintResult::Failed;
    }
    // Saved and restored around each page, or the scale would multiply from page to page.
    p.save();
    p.scale(scale, scale);
    paintPage(p, doc, i - 1, unprintable);
    p.restore();
    // A job can fail while pages are being drawn, so the state is checked after each one and again
    // after the end.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
      p.end();
      return PrintResult::Failed;
    }
  }
  if (!p.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
    return PrintResult::Failed;
  return PrintResult::Printed;
}

}  // namespace qm
