/*
 * Shows one page of the layout's document scaled to the view, and sends the document to a printer
 * or the clipboard. When the layout announces a change, the page to show is chosen from the page
 * last asked for, then the bar, the page widget's size and its picture are refreshed. Painting and
 * navigation read the document as far as it is placed, so they need not wait for a long block,
 * while printing and the full page count finish it first. The widget's size and the painter's
 * transform both come from scale(), so a change of scale needs a resize as well as a repaint.
 */
#include "platform/print/printpreview.h"

#include <QEvent>

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/dialogs.h"

namespace qm {

namespace {
// Room around the page inside the view (pixels).
constexpr int Pad = 8;
// The guide lines: a dashed line at each margin.
const QColor GuideColour(0x3c, 0x78, 0xd8);

// A standard icon of a style, made once: the style decodes its pictures anew each time it is
// asked, and every screen with a print panel asks for the same four.
QIcon standardIconOnce(const QStyle* style, QStyle::StandardPixmap which) {
  static QHash<QPair<const QStyle*, int>, QIcon> icons;
  // The style is part of the key because another style may draw the same icon differently.
  const QPair<const QStyle*, int> key(style, int(which));
  auto found = icons.constFind(key);
  // An insert may move the table's contents, so its returned iterator replaces the one from the
  // failed search.
  if (found == icons.constEnd()) found = icons.insert(key, style->standardIcon(which));
  return *found;
}
}  // namespace

// Holds no page or scale of its own: each paint asks the owner, so update() is enough when only
// the content changed. As a nested class it may call the owner's private shownPage().
class PrintPreview::PageView : public QWidget {
 public:
  explicit PageView(PrintPreview* owner) : QWidget(nullptr), owner_(owner) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const PrintPage* page = owner_->shownPage();
    if (!page) return;
    const double s = owner_->scale();
    QPainter p(this);
    const QRectF paper(Pad, Pad, page->size.width() * s, page->size.height() * s);
    // The shadow goes down before the paper, so only a strip at the right and bottom stays
    // visible; its 3 pixels fit inside Pad.
    p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
    p.fillRect(paper, Qt::white);
    p.save();
    // From here one unit is a twip and the origin is the paper's corner. The offset is in pixels,
    // so it must be applied before the scale. The clip keeps content that runs past the paper's
    // edge off the shadow and the backdrop.
    p.translate(paper.topLeft());
    p.scale(s, s);
    p.setClipRect(QRectF(QPointF(0, 0), page->size));
    paintPage(p, *owner_->layout().documentSoFar(), owner_->currentPage() - 1);
    // Drops the twip scale and the clip: the guides below are worked out in pixels.
    p.restore();
    if (owner_->guideLines()) {
      QPen pen(GuideColour, 1, Qt::DashLine);
      pen.setCosmetic(true);
      p.setPen(pen);
      p.setRenderHint(QPainter::Antialiasing, false);
      // The margins where the page's content goes: scaled with it when it is fitted to the paper.
      const QMarginsF m = page->margins;
      // With a scale of 0.05, a left margin of 720 and a placement that changes nothing, the left
      // guide lies at 8 + 720 * 0.05 = 44 pixels.
      const QTransform place = pagePlacement(*owner_->layout().documentSoFar(), owner_->currentPage() - 1);
      const QPointF topLeft = place.map(QPointF(m.left(), m.top()));
      const QPointF bottomRight = place.map(QPointF(page->size.width() - m.right(), page->size.height() - m.bottom()));
      const double left = paper.left() + topLeft.x() * s;
      const double right = paper.left() + bottomRight.x() * s;
      const double top = paper.top() + topLeft.y() * s;
      const double bottom = paper.top() + bottomRight.y() * s;
      p.drawLine(QPointF(left, paper.top()), QPointF(left, paper.bottom()));
      p.drawLine(QPointF(right, paper.top()), QPointF(right, paper.bottom()));
      p.drawLine(QPointF(paper.left(), top), QPointF(paper.right(), top));
      p.drawLine(QPointF(paper.left(), bottom), QPointF(paper.right(), bottom));
    }
  }

 private:
  PrintPreview* owner_;
};

PrintPreview::PrintPreview(QWidget* parent) : QWidget(parent), layout_(new PrintLayout(this)) {
  // Opaque: enlarged, the preview lies over other controls.
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  navBar_ = new QWidget(this);
  navBar_->setObjectName(QStringLiteral("NavigationBar"));
  auto* nav = new QHBoxLayout(navBar_);
  nav->setContentsMargins(2, 1, 2, 1);
  nav->setSpacing(2);
  // Adds each button to the bar as it is made, so the order of the calls is the order on screen.
  // The buttons take no focus, so a click leaves the keyboard where it was.
  auto makeButton = [&](QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QToolButton(navBar_);
    b->setIcon(standardIconOnce(style(), icon));
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    nav->addWidget(b);
    return b;
  };
  first_ = makeButton(QStyle::SP_MediaSkipBackward, QStringLiteral("First Page"));
  previous_ = makeButton(QStyle::SP_MediaSeekBackward, QStringLiteral("Previous Page"));
  pageLabel_ = new QLabel(navBar_);
  pageLabel_->setObjectName(QStringLiteral("PageNumber"));
  // Room for four-digit numbers, so the buttons beside the label do not shift while paging.
  pageLabel_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Page 0000 of 0000")) + 8);
  pageLabel_->setAlignment(Qt::AlignCenter);
  nav->addWidget(pageLabel_);
  next_ = makeButton(QStyle::SP_MediaSeekForward, QStringLiteral("Next Page"));
  last_ = makeButton(QStyle::SP_MediaSkipForward, QStringLiteral("Last Page"));
  printButton_ = new QToolButton(navBar_);
  printButton_->setObjectName(QStringLiteral("PrintButton"));
  printButton_->setText(QStringLiteral("Print"));
  printButton_->setToolTip(QStringLiteral("Print the document"));
  printButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  printButton_->setAutoRaise(true);
  printButton_->setFocusPolicy(Qt::NoFocus);
  nav->addSpacing(8);
  nav->addWidget(printButton_);
  nav->addStretch(1);
  outer->addWidget(navBar_);

  scroll_ = new QScrollArea(this);
  scroll_->setAccessibleName(QStringLiteral("Print Preview"));
  scroll_->setAlignment(Qt::AlignCenter);
  // updatePageGeometry() sets the view's size; a scroll area that resized it would undo that, and
  // an enlarged page could not scroll.
  scroll_->setWidgetResizable(false);
  scroll_->setFrameShape(QFrame::StyledPanel);
  view_ = new PageView(this);
  scroll_->setWidget(view_);
  scroll_->viewport()->installEventFilter(this);
  outer->addWidget(scroll_, 1);
  setBackdropColour(backdrop_);

  connect(first_, &QToolButton::clicked, this, [this] { setCurrentPage(1); });
  connect(previous_, &QToolButton::clicked, this, [this] { setCurrentPage(current_ - 1); });
  connect(next_, &QToolButton::clicked, this, [this] { setCurrentPage(current_ + 1); });
  // pageCount() finishes a pending block first, so this goes to the true last page, not the last
  // one placed so far.
  connect(last_, &QToolButton::clicked, this, [this] { setCurrentPage(pageCount()); });
  connect(printButton_, &QToolButton::clicked, this, &PrintPreview::printRequested);
  connect(layout_, &PrintLayout::documentChanged, this, &PrintPreview::documentChanged);
  // These two use the label, buttons, scroll area and view, so they come after all of them are
  // made.
  updateNavigation();
  updatePageGeometry();
}

// Defined here because QPrinter is only declared in the header, and deleting it through the
// unique_ptr needs the full type.
PrintPreview::~PrintPreview() = default;

QWidget* PrintPreview::pageView() const { return view_; }

void PrintPreview::clear() {
  // Makes the next document open on page 1; one started without clear() opens on the page last
  // asked for, as far as it reaches.
  wanted_ = 1;
  layout_->clear();
}

int PrintPreview::pageCount() const { return layout_->pageCount(); }

int PrintPreview::pagesSoFar() const { return layout_->documentSoFar()->pageCount(); }

const PrintPage* PrintPreview::shownPage() const {
  return current_ > 0 ? layout_->documentSoFar()->page(current_ - 1) : nullptr;
}

// With 3 pages placed of an unfinished 10, asking for 2 waits for nothing, asking for 4 finishes
// the document and shows page 4, and asking for 99 shows page 10.
void PrintPreview::setCurrentPage(int page) {
  // A page not placed yet is waited for.
  const int count = page > pagesSoFar() ? pageCount() : pagesSoFar();
  // std::clamp needs an upper end no lower than the lower one, so an empty document must leave
  // here.
  if (count == 0) return;
  page = std::clamp(page, 1, count);
  // Stored before the early return: if page 5 was wanted but the document stops at 2, asking for
  // page 2 makes 2 the wanted page although nothing changes on screen.
  wanted_ = page;
  if (page == current_) return;
  current_ = page;
  updateNavigation();
  updatePageGeometry();
  view_->update();
  emit currentPageChanged(current_);
}

void PrintPreview::documentChanged() {
  const int count = pagesSoFar();
  const int before = current_;
  // wanted_ itself stays unclamped: with page 5 wanted, a new document of one page shows page 1,
  // and a later change that finds 8 pages shows page 5.
  current_ = count == 0 ? 0 : std::clamp(wanted_, 1, count);
  updateNavigation();
  updatePageGeometry();
  view_->update();
  if (current_ != before) emit currentPageChanged(current_);
}

void PrintPreview::updateNavigation() {
  const int count = pagesSoFar();
  const bool complete = layout_->complete();
  pageLabel_->setText(count == 0
                          ? QStringLiteral("No Pages")
                          : QStringLiteral("Page %1 of %2%3").arg(current_).arg(count).arg(complete ? "" : "..."));
  first_->setEnabled(current_ > 1);
  previous_->setEnabled(current_ > 1);
  // While pages are still being placed, the last one so far is not the end, so both buttons stay
  // usable there.
  next_->setEnabled(current_ < count || !complete);
  last_->setEnabled(current_ < count || !complete);
  printButton_->setEnabled(count > 0);
}

// Letter paper is 12240 by 15840 twips. A viewport of 628 by 412 leaves 612 by 396 pixels, so the
// whole page gets min(0.05, 0.025) = 0.025. Enlarged, with a hidden bar of 12 pixels, it gets 600
// / 12240, about 0.049. The floor of 16 pixels keeps the scale above zero in a tiny view.
double PrintPreview::scale() const {
  const PrintPage* page = shownPage();
  const QSizeF paper = page ? page->size : QSizeF(layout_->pageWidth(), layout_->pageHeight());
  const QSize area = scroll_->viewport()->size();
  const double w = std::max(16, area.width() - 2 * Pad);
  const double h = std::max(16, area.height() - 2 * Pad);
  const double whole = std::min(w / paper.width(), h / paper.height());
  if (zoom_ == Zoom::Enlarged) {
    // The page's width across the view (room kept for the vertical scroll bar), never
    // smaller than the whole page.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A visible bar has already narrowed the viewport, so its width is taken off only while it is
    // hidden; otherwise the scale would jump when the bar appears.
    const double width = std::max(16.0, w - (scroll_->verticalScrollBar()->isVisible() ? 0 : bar)) / paper.width();
    return std::max(width, whole);
  }
  return whole;
}

void PrintPreview::updatePageGeometry() {
  const PrintPage* page = shownPage();
  if (!page) {
    view_->resize(1, 1);
    return;
  }
  const double s = scale();
  // Rounded up so that a part pixel of the page is not cut off: 612.4 pixels give 613 + 16 = 629.
  view_->resize(int(std::ceil(page->size.width() * s)) + 2 * Pad, int(std::ceil(page->size.height() * s)) + 2 * Pad);
}

void PrintPreview::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  updatePageGeometry();
}

bool PrintPreview::eventFilter(QObject* watched, QEvent* e) {
  // Only watches: the event still goes on to the viewport through the base class's answer.
  if (watched == scroll_->viewport() && e->type() == QEvent::Resize) updatePageGeometry();
  return QWidget::eventFilter(watched, e);
}

void PrintPreview::setZoom(Zoom z) {
  if (zoom_ == z) return;
  zoom_ = z;
  updatePageGeometry();
  view_->update();
}

void PrintPreview::setGuideLines(bool on) {
  if (guideLines_ == on) return;
  guideLines_ = on;
  view_->update();
}

void PrintPreview::setBackdropColour(const QColor& c) {
  if (!c.isValid()) return;
  backdrop_ = c;
  QPalette pal = scroll_->viewport()->palette();
  pal.setColor(QPalette::Window, c);
  scroll_->viewport()->setPalette(pal);
  scroll_->viewport()->setAutoFillBackground(true);
  view_->setPalette(pal);
}

QPrinter& PrintPreview::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool PrintPreview::pageSetup() {
  QPrinter& pr = printer();
  pr.setFullPage(true);
  pr.setPageLayout(layout_->pageLayout());
  if (!dialogs().pageSetup(pr)) return false;
  layout_->setPageLayout(pr.pageLayout());
  return true;
}

PrintResult PrintPreview::print() {
  // Finishes a pending block, and the shared pointer keeps this document alive while the dialog is
  // open.
  const auto doc = layout_->document();
  if (doc->pageCount() == 0) return PrintResult::NothingToPrint;
  QPrinter& pr = printer();
  pr.setFullPage(true);
  pr.setPageLayout(layout_->pageLayout());
  // The document's own paper overrides the set-up's, which may have been changed since the
  // document was started.
  pr.setPageSize(doc->pageSize);
  pr.setPageOrientation(doc->orientation);
  if (!dialogs().print(pr)) return PrintResult::Cancelled;
  return printDocument(*doc, pr);
}

QImage PrintPreview::currentPageImage(double dpi) const {
  if (current_ < 1) return {};
  return renderPageImage(*layout_->documentSoFar(), current_ - 1, dpi);
}

bool PrintPreview::copyCurrentPage() {
  const QImage img = currentPageImage();
  QClipboard* cb = QGuiApplication::clipboard();
  if (img.isNull() || !cb) return false;
  cb->setImage(img);
  // setImage() reports nothing, so the clipboard is read back to learn whether it took the
  // picture. A null picture has already returned, leaving the clipboard's content alone.
  const QMimeData* md = cb->mimeData();
  return md && md->hasImage();
}

}  // namespace qm
