/*
 * Keeps the series and looks of a chart and paints them through one routine, draw(), for the
 * screen, for pictures and for saved files. Setters that accept their input end in touch(), which
 * repaints and emits changed() unless a batch is on. draw() fills the backgrounds, sets the
 * legend's share aside and hands the plot to the method for the chart type. Lengths given in
 * points are multiplied by px, the pixels in a point. Series are numbered from 1 by callers but
 * stored from 0.
 */
#include "platform/chart/chartcontrol.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// Sizes on paper, in points (1/72 inch).
constexpr double kFontPoints = 8;
constexpr double kMarginPoints = 8;
constexpr double kLegendShare = 0.28;  // of the width, beside the plot

// A round step for about five ticks over span.
double tickStep(double span) {
  if (span <= 0) return 1;
  const double raw = span / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / mag;
  // Rounds to 1, 2, 5 or 10 times a power of ten: span 120 gives raw 24, mag 10 and f 2.4, so the
  // step is 20.
  return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * mag;
}

QString tickText(double v, double step) {
  // Just enough decimals to tell neighbouring ticks apart, at most four: step 20 needs none, 0.5
  // one, 0.02 two.
  const int decimals = step >= 1 ? 0 : std::min(4, int(std::ceil(-std::log10(step))));
  return QString::number(v, 'f', decimals);
}
}  // namespace

ChartControl::ChartControl(QWidget* parent) : QWidget(parent) {
  setAccessibleName(QStringLiteral("Chart"));
  // Qt then skips erasing the widget before a paint; draw() fills the whole rectangle with area_
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// During a batch neither the repaint nor the signal happens; both are made up for when
// setBatch(false) calls this.
void ChartControl::touch() {
  if (batch_) return;
  update();
  emit changed();
}

void ChartControl::setBatch(bool on) {
  // A plain flag, not a counter: the first setBatch(false) ends the batch however often it was
  // turned on, and emits changed() even if nothing was altered.
  batch_ = on;
  if (!on) touch();
}

void ChartControl::setSeriesCount(int n) {
  series_.resize(size_t(std::clamp(n, 0, 1 << 16)));
  // labels_ is also the index addLabel() writes to next, so it must not exceed the series count.
  // Cutting five labelled series to three sets it to 3, and after growing again the next label
  // goes to series 4.
  labels_ = std::min(labels_, int(series_.size()));
  touch();
}

void ChartControl::setValue(int s, double v) {
  // A NaN or infinity would spoil the axis range and the totals, so the old value stays.
  if (!valid(s) || !std::isfinite(v)) return;
  series_[size_t(s - 1)].value = v;
  touch();
}

double ChartControl::value(int s) const { return valid(s) ? series_[size_t(s - 1)].value : 0; }

void ChartControl::removeLabels() {
  for (Series& s : series_) s.label.clear();
  labels_ = 0;
  touch();
}

void ChartControl::addLabel(const QString& label) {
  // Labels beyond the last series are dropped.
  if (labels_ >= int(series_.size())) return;
  series_[size_t(labels_++)].label = label;
  touch();
}

QString ChartControl::label(int s) const { return valid(s) ? series_[size_t(s - 1)].label : QString(); }

void ChartControl::setHighlighted(int s, bool on) {
  if (!valid(s)) return;
  series_[size_t(s - 1)].highlighted = on;
  touch();
}

bool ChartControl::isHighlighted(int s) const { return valid(s) && series_[size_t(s - 1)].highlighted; }

void ChartControl::setPieEmphasis(int s, bool on) {
  if (!valid(s)) return;
  series_[size_t(s - 1)].pieEmphasis = on;
  touch();
}

bool ChartControl::hasPieEmphasis(int s) const { return valid(s) && series_[size_t(s - 1)].pieEmphasis; }

void ChartControl::setChartType(ChartType type) {
  type_ = type;
  touch();
}

void ChartControl::setHorizontal(bool on) {
  horizontal_ = on;
  touch();
}

void ChartControl::setPieView(int tilt, int rotation) {
  pieTilt_ = std::clamp(tilt, 0, 80);
  // The remainder of a negative number is negative in C++, hence the second step: -90 becomes 270.
  pieRotation_ = ((rotation % 360) + 360) % 360;
  touch();
}

void ChartControl::setBackgrounds(const QColor& area, const QColor& plot) {
  area_ = area.isValid() ? area : QColor(Qt::white);
  plot_ = plot.isValid() ? plot : QColor(Qt::white);
  touch();
}

QColor ChartControl::seriesColour(int s) {
  // A fixed wheel of distinct hues, lighter every second turn.
  static const QRgb wheel[] = {0x3366cc, 0xdc3912, 0xff9900, 0x109618, 0x990099, 0x0099c6,
                               0xdd4477, 0x66aa00, 0xb82e2e, 0x316395, 0x994499, 0x22aa99};
  constexpr int n = int(sizeof(wheel) / sizeof(wheel[0]));
  const int i = std::max(0, s - 1);
  QColor c = QColor::fromRgb(wheel[i % n]);
  // Series 1 to 12 take the plain hues, 13 to 24 the same hues lightened, and 25 starts with the
  // plain ones again.
  if ((i / n) % 2 == 1) c = c.lighter(140);
  return c;
}

QColor ChartControl::fillFor(int s) const {
  const QColor c = seriesColour(s);
  return isHighlighted(s) ? c.darker(160) : c;
}

void ChartControl::paintEvent(QPaintEvent*) {
  if (batch_) return;
  QPainter p(this);
  draw(p, QRectF(rect()), logicalDpiX() > 0 ? logicalDpiX() : 96);
}

QImage ChartControl::picture(QSize pixels, double dpi) const {
  // At least one pixel each way, because a painter cannot open on an empty image.
  QImage img(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  // Image resolution is stored in dots per metre: 96 dpi becomes 3780. The drawing itself is
  // scaled by the dpi passed to draw().
  img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
  img.fill(area_);
  QPainter p(&img);
  draw(p, QRectF(QPointF(0, 0), QSizeF(img.size())), dpi);
  return img;
}

WriteResult ChartControl::saveJpeg(const QString& fullPath, QSize pixels, double dpi) const {
  return saveJpeg(picture(pixels, dpi), fullPath);
}

WriteResult ChartControl::saveJpeg(const QImage& img, const QString& fullPath) {
  // The JPEG is encoded in memory first, so a failed encoding returns before the target file is
  // touched.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setQuality(100);
  if (!writer.write(img)) return WriteResult::failure(writer.errorString());
  return saveWholeFile(fullPath, bytes);
}

void ChartControl::draw(QPainter& p, const QRectF& rect, double dpi) const {
  const double px = dpi / 72.0;  // pixels a point
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect, area_);
  QFont f(QStringLiteral("Arial"));
  // The size is set in pixels so that the dpi argument alone decides it, not the paint device: at
  // 96 dpi 8 points become 11 pixels. Zero is not a valid pixel size, hence the lower bound.
  f.setPixelSize(std::max(1, int(std::lround(kFontPoints * px))));
  p.setFont(f);
  const double m = kMarginPoints * px;
  const QRectF inner = rect.adjusted(m, m, -m, -m);
  if (inner.width() > 4 && inner.height() > 4) {
    // Without series there is no legend and the plot takes the full width. Otherwise an inner
    // width of 500 at 96 dpi gives the legend 140 and the plot about 349, with the margin between
    // them.
    const double legendW = series_.empty() ? 0 : inner.width() * kLegendShare;
    const QRectF plot(inner.left(), inner.top(), inner.width() - legendW - (legendW > 0 ? m : 0), inner.height());
    const QRectF legend(plot.right() + m, inner.top(), legendW, inner.height());
    p.fillRect(plot, plot_);
    if (!series_.empty()) {
      if (type_ == ChartType::Pie) drawPie(p, plot, px);
      else if (type_ == ChartType::StackingBar) drawStacked(p, plot, px);
      else drawBars(p, plot, px);
      drawLegend(p, legend, px);
    }
  }
  p.restore();
}

namespace {
// The value axis of a bar chart over [lo, hi], drawn along the plot; returns the mapping of
// a value to a position along the axis (y downwards when vertical, x when horizontal).
struct ValueAxis {
  double lo = 0, hi = 1;
  double from = 0, to = 1;  // pixel positions of lo and hi
  // Divides by hi - lo, so the two must differ; drawValueAxis() sees to that.
  double at(double v) const { return from + (v - lo) / (hi - lo) * (to - from); }
};

ValueAxis drawValueAxis(QPainter& p, const QRectF& area, bool horizontal, double lo, double hi, double px) {
  // Zero is kept in the range, since the bars start from it. When all values are 0 the axis runs
  // from 0 to 1.
  lo = std::min(lo, 0.0);
  hi = std::max(hi, 0.0);
  if (hi - lo < 1e-9) hi = lo + 1;
  const double step = tickStep(hi - lo);
  // Both ends move outwards to whole steps: -3 to 42 has step 10 and becomes -10 to 50.
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;
  ValueAxis a;
  a.lo = lo;
  a.hi = hi;
  if (horizontal) {
    a.from = area.left();
    a.to = area.right();
  } else {
    // Pixel y grows downwards, so the low end lies at the bottom.
    a.from = area.bottom();
    a.to = area.top();
  }
  const QFontMetricsF fm(p.font());
  p.setPen(QPen(QColor(200, 200, 200), std::max(1.0, 0.5 * px)));
  // The half step of slack keeps the last tick when repeated adding has drifted slightly past hi.
  for (double v = lo; v <= hi + step / 2; v += step) {
    const double t = a.at(v);
    const QString text = tickText(v, step);
    if (horizontal) {
      p.setPen(QPen(QColor(200, 200, 200), std::max(1.0, 0.5 * px)));
      p.drawLine(QPointF(t, area.top()), QPointF(t, area.bottom()));
      p.setPen(Qt::black);
      p.drawText(QPointF(t - fm.horizontalAdvance(text) / 2, area.bottom() + fm.ascent() + 2 * px), text);
    } else {
      p.setPen(QPen(QColor(200, 200, 200), std::max(1.0, 0.5 * px)));
      p.drawLine(QPointF(area.left(), t), QPointF(area.right(), t));
      p.setPen(Qt::black);
      p.drawText(QPointF(area.left() - fm.horizontalAdvance(text) - 3 * px, t + fm.ascent() / 2 - 1), text);
    }
  }
  // The zero line.
  p.setPen(QPen(Qt::black, std::max(1.0, px)));
  const double z = a.at(0);
  if (horizontal) p.drawLine(QPointF(z, area.top()), QPointF(z, area.bottom()));
  else p.drawLine(QPointF(area.left(), z), QPointF(area.right(), z));
  return a;
}

// The plot area left for the bars once the axis texts have their room.
QRectF barArea(const QPainter& p, const QRectF& plot, bool horizontal, double px) {
  // Room is reserved from sample texts because the axis range is not worked out yet;
  // drawValueAxis() puts its texts outside the area returned here.
  const QFontMetricsF fm(p.font());
  const double pad = 4 * px;
  if (horizontal)
    return plot.adjusted(pad, pad, -pad - fm.horizontalAdvance(QStringLiteral("000")) / 2, -pad - fm.height() - 2 * px);
  return plot.adjusted(pad + fm.horizontalAdvance(QStringLiteral("-0000")) + 3 * px, pad + fm.height() / 2, -pad, -pad);
}
}  // namespace

void ChartControl::drawBars(QPainter& p, const QRectF& plot, double px) const {
  double lo = 0, hi = 0;
  for (const Series& s : series_) {
    lo = std::min(lo, s.value);
    hi = std::max(hi, s.value);
  }
  const QRectF area = barArea(p, plot, horizontal_, px);
  if (area.width() <= 1 || area.height() <= 1) return;
  const ValueAxis a = drawValueAxis(p, area, horizontal_, lo, hi, px);
  const int n = int(series_.size());
  const double slot = (horizontal_ ? area.height() : area.width()) / n;
  // The gap is taken from both sides, leaving a bar 70% of its slot. Slots of 6 points or less get
  // none, so narrow bars keep their full width.
  const double gap = slot > 6 * px ? slot * 0.15 : 0;
  for (int i = 0; i < n; ++i) {
    const Series& s = series_[size_t(i)];
    // A negative value puts t1 on the other side of zero, so the corners below are ordered with
    // min and max to keep the rectangle's width and height from going negative.
    const double t0 = a.at(0), t1 = a.at(s.value);
    QRectF bar;
    if (horizontal_)
      bar = QRectF(QPointF(std::min(t0, t1), area.top() + i * slot + gap),
                   QPointF(std::max(t0, t1), area.top() + (i + 1) * slot - gap));
    else
      bar = QRectF(QPointF(area.left() + i * slot + gap, std::min(t0, t1)),
                   QPointF(area.left() + (i + 1) * slot - gap, std::max(t0, t1)));
    p.fillRect(bar, fillFor(i + 1));
    if (s.highlighted) {
      p.setPen(QPen(Qt::black, std::max(1.0, 1.5 * px)));
      p.setBrush(Qt::NoBrush);
      p.drawRect(bar);
    }
  }
}

void ChartControl::drawStacked(QPainter& p, const QRectF& plot, double px) const {
  double pos = 0, neg = 0;
  // Positive and negative values are summed apart because they stack away from zero in opposite
  // directions; the two sums are the ends of the axis.
  for (const Series& s : series_) (s.value >= 0 ? pos : neg) += s.value;
  const QRectF area = barArea(p, plot, horizontal_, px);
  if (area.width() <= 1 || area.height() <= 1) return;
  const ValueAxis a = drawValueAxis(p, area, horizontal_, neg, pos, px);
  const double across = horizontal_ ? area.height() : area.width();
  // The single bar takes the middle 40% of the plot's cross direction.
  const double b0 = (horizontal_ ? area.top() : area.left()) + across * 0.3;
  const double b1 = b0 + across * 0.4;
  double up = 0, down = 0;
  for (int i = 0; i < int(series_.size()); ++i) {
    const Series& s = series_[size_t(i)];
    // A reference to the running total on the value's own side, moved on only after both ends are
    // computed. Values 5, -2, 3 give segments 0 to 5, 0 to -2 and 5 to 8.
    double& base = s.value >= 0 ? up : down;
    const double t0 = a.at(base), t1 = a.at(base + s.value);
    base += s.value;
    const QRectF seg = horizontal_ ? QRectF(QPointF(std::min(t0, t1), b0), QPointF(std::max(t0, t1), b1))
                                   : QRectF(QPointF(b0, std::min(t0, t1)), QPointF(b1, std::max(t0, t1)));
    p.fillRect(seg, fillFor(i + 1));
    if (s.highlighted) {
      p.setPen(QPen(Qt::black, std::max(1.0, 1.5 * px)));
      p.setBrush(Qt::NoBrush);
      p.drawRect(seg);
    }
  }
}

void ChartControl::drawPie(QPainter& p, const QRectF& plot, double px) const {
  double total = 0;
  for (const Series& s : series_)
    if (s.value > 0) total += s.value;
  // Shares are taken of the positive values only; with none the plot stays empty, which also
  // avoids dividing by zero below.
  if (total <= 0) return;
  // The pie tipped back by its tilt: an ellipse flattened by cos(tilt).
  const double pad = 10 * px;
  const double d = std::max(1.0, std::min(plot.width(), plot.height()) - 2 * pad);
  // A tilt of 60 halves the height. setPieView() stops at 80, so the ellipse never becomes flat.
  const double h = d * std::cos(qDegreesToRadians(double(pieTilt_)));
  const QPointF c = plot.center();
  const QRectF box(c.x() - d / 2, c.y() - h / 2, d, h);
  const double out = d * 0.08;  // how far an emphasised slice moves out
  // Degrees counted as QPainter does, anticlockwise from three o'clock.
  double start = pieRotation_;
  for (int i = 0; i < int(series_.size()); ++i) {
    const Series& s = series_[size_t(i)];
    if (s.value <= 0) continue;
    const double span = s.value / total * 360.0;
    QRectF r = box;
    if (s.pieEmphasis) {
      const double mid = qDegreesToRadians(start + span / 2);
      // The slice shifts along its middle angle: y is negated because pixels grow downwards, and
      // scaled by h / d to follow the tilt. With d 200 and no tilt the shift is 8 pixels.
      r.translate(std::cos(mid) * out / 2, -std::sin(mid) * out / 2 * (h / d));
    }
    p.setPen(QPen(s.highlighted ? Qt::black : QColor(255, 255, 255), std::max(1.0, (s.highlighted ? 1.5 : 0.5) * px)));
    p.setBrush(fillFor(i + 1));
    // A lone slice is drawn as an ellipse, as drawPie() would add a radius line.
    if (span >= 359.999) p.drawEllipse(r);
    else p.drawPie(r, int(std::lround(start * 16)), std::max(1, int(std::lround(span * 16))));
    start += span;
  }
}

void ChartControl::drawLegend(QPainter& p, const QRectF& box, double px) const {
  const QFontMetricsF fm(p.font());
  const double line = fm.height() + 2 * px;
  const int n = int(series_.size());
  // Ten series in a box eight lines high get seven rows, and the eighth line reads "and 3 more".
  int fits = std::max(0, int(box.height() / line));
  if (fits < n) fits = std::max(0, fits - 1);  // room for the line saying how many more
  const double sw = fm.height() * 0.8;
  double y = box.top();
  for (int i = 0; i < std::min(n, fits); ++i) {
    const QRectF swatch(box.left(), y + (line - sw) / 2, sw, sw);
    p.fillRect(swatch, fillFor(i + 1));
    p.setPen(Qt::black);
    QFont f = p.font();
    f.setBold(series_[size_t(i)].highlighted);
    p.setFont(f);
    const QString text = fm.elidedText(series_[size_t(i)].label, Qt::ElideRight, box.width() - sw - 4 * px);
    p.drawText(QPointF(swatch.right() + 3 * px, y + (line + fm.ascent() - fm.descent()) / 2), text);
    // Back to normal weight, or the next row and the closing line would inherit the bold font.
    f.setBold(false);
    p.setFont(f);
    y += line;
  }
  if (fits < n && box.height() >= line) {
    p.setPen(Qt::black);
    p.drawText(QPointF(box.left(), y + (line + fm.ascent() - fm.descent()) / 2), tr("and %1 more").arg(n - fits));
  }
}

}  // namespace qm
