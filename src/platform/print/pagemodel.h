#pragma once
// A laid-out printout: a document of pages, each a list of drawing operations placed in
// twips (1/1440 inch) from the top left corner of the paper. The layout builds it, the
// painter draws it; nothing in it depends on the device it is drawn on.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <variant>
#include <vector>

class QTextDocument;

namespace qm {

inline constexpr double TwipsPerInch = 1440;
inline constexpr double TwipsPerPoint = 20;

// A font as a printout names it: sizes in points.
struct FontSpec {
  QString name = QStringLiteral("Times New Roman");
  double size = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
  bool operator==(const FontSpec&) const = default;
};

// The font at its size in points.
QFont fontInPoints(const FontSpec& f);
// The font with its size in twips as pixels, so that one unit of a painter scaled to
// twips is one twip whatever the device: measurements and drawing agree everywhere.
QFont fontInTwips(const FontSpec& f);

// One line of text; at is the top left of its line box, the baseline lies one ascent lower.
struct TextRun {
  QPointF at;
  QString text;
  int font = 0;  // index into PrintDocument::fonts()
  QRgb colour = 0xff000000;
};

struct LineOp {
  QPointF from;
  QPointF to;
  double width = 15;
  QRgb colour = 0xff000000;
};

// A rectangle outline, filled when fill is set.
struct BoxOp {
  QRectF rect;
  double penWidth = 15;
  QRgb pen = 0xff000000;
  bool filled = false;
  QRgb fill = 0xffffffff;
};

// A filled area without outline (table cell backgrounds).
struct FillOp {
  QRectF rect;
  QRgb colour = 0xffffffff;
};

// A picture drawn into rect (already fitted to its box, proportions kept).
struct PictureOp {
  QRectF rect;
  QImage image;
};

// The part of a rich-text block between top and top + height (in the block's own
// coordinates, twips) drawn with its top left corner at at. A block running over several
// pages is one such slice on each page, sharing the one document.
struct RichTextOp {
  QPointF at;
  std::shared_ptr<QTextDocument> doc;
  double top = 0;
  double height = 0;
  double width = 0;
};

using PageOp = std::variant<TextRun, LineOp, BoxOp, FillOp, PictureOp, RichTextOp>;

struct PrintPage {
  QSizeF size;        // twips, in the page's orientation
  QMarginsF margins;  // twips: the margins in force when the page was laid out
  std::vector<PageOp> ops;
};

class PrintDocument {
 public:
  QPageSize pageSize = QPageSize(QPageSize::Letter);
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  // A document printout, whose margins are the user's or the document's own: its pages are
  // drawn as laid, moved in only where a printer cannot print (see pagepainter.h).
  bool keepsMargins = false;

  const std::vector<PrintPage>& pages() const { return pages_; }
  int pageCount() const { return int(pages_.size()); }
  const PrintPage* page(int index) const;  // 0-based; nullptr outside
  const std::vector<FontSpec>& fonts() const { return fonts_; }
  const FontSpec& font(int index) const;

  // Building (used by the layout).
  PrintPage& addPage(const QSizeF& size, const QMarginsF& margins);
  PrintPage& lastPage() { return pages_.back(); }
  int fontIndex(const FontSpec& f);

  // The text runs of a page in the order laid out (for readers of the model such as tests).
  std::vector<const TextRun*> textRuns(int pageIndex) const;
  // The first text run of a page that reads text, nullptr without one; and the texts of a
  // page's runs in order.
  const TextRun* findTextRun(int pageIndex, const QString& text) const;
  QStringList texts(int pageIndex) const;

 private:
  std::vector<PrintPage> pages_;
  std::vector<FontSpec> fonts_;
};

// Paper size in twips for a page size and orientation.
QSizeF paperTwips(const QPageSize& size, QPageLayout::Orientation o);

}  // namespace qm
