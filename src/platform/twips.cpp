/*
 * Turns design measures in twips into pixels and back, with the size and DPI that
 * currentScreenInfo gives. The X and Y forms, the QRect and QSize forms and the screen sizes fetch
 * that information afresh at each call, so a provider set later takes effect at once. Each DPI
 * passes through dpiOr96 before it is used in a calculation.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeF>
#include <algorithm>
#include <cmath>

namespace qm {
namespace {

// A local static is built at its first use, so a provider can be installed even while other static
// objects are being initialised.
std::function<ScreenInfo()>& provider() {
  static std::function<ScreenInfo()> p;
  return p;
}

// Zero, negative values and NaN all fail the comparison and give 96, which keeps the divisions
// finite.
double dpiOr96(double dpi) { return dpi > 1 ? dpi : 96.0; }

}  // namespace

ScreenInfo currentScreenInfo() {
  if (provider()) return provider()();
  ScreenInfo info;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
      info.geometry = s->geometry();
      info.available = s->availableGeometry();
      info.dpiX = dpiOr96(s->logicalDotsPerInchX());
      info.dpiY = dpiOr96(s->logicalDotsPerInchY());
    }
  }
  return info;
}

QRect availableGeometry(const ScreenInfo& screen) {
  return screen.available.isEmpty() ? screen.geometry : screen.available;
}

void setScreenInfoProvider(std::function<ScreenInfo()> p) { provider() = std::move(p); }

// Rounds half away from zero: at 96 DPI, 22.5 twips are 1.5 pixels and give 2.
int twipsToPixelsAt(double twips, double dpi) { return int(std::lround(twips * dpiOr96(dpi) / kTwipsPerInch)); }
double pixelsToTwipsAt(int pixels, double dpi) { return pixels * kTwipsPerInch / dpiOr96(dpi); }

int twipsToPixelsX(double twips) { return twipsToPixelsAt(twips, currentScreenInfo().dpiX); }
int twipsToPixelsY(double twips) { return twipsToPixelsAt(twips, currentScreenInfo().dpiY); }
double pixelsToTwipsX(int pixels) { return pixelsToTwipsAt(pixels, currentScreenInfo().dpiX); }
double pixelsToTwipsY(int pixels) { return pixelsToTwipsAt(pixels, currentScreenInfo().dpiY); }

QRect twipsToPixels(const QRect& t) {
  // The screen is asked once for the four edges.
  const ScreenInfo s = currentScreenInfo();
  // At 96 DPI, x 10 and width 10 give edges 1 and 1, hence width 0.
  const int left = twipsToPixelsAt(t.x(), s.dpiX);
  const int top = twipsToPixelsAt(t.y(), s.dpiY);
  // Edges are rounded, not sizes, so neighbouring controls stay flush.
  return QRect(left, top, twipsToPixelsAt(t.x() + t.width(), s.dpiX) - left,
               twipsToPixelsAt(t.y() + t.height(), s.dpiY) - top);
}

QSize twipsToPixels(const QSize& t) {
  const ScreenInfo s = currentScreenInfo();
  return QSize(twipsToPixelsAt(t.width(), s.dpiX), twipsToPixelsAt(t.height(), s.dpiY));
}

double screenWidthTwips() {
  const ScreenInfo s = currentScreenInfo();
  return s.geometry.width() * kTwipsPerInch / dpiOr96(s.dpiX);
}

double screenHeightTwips() {
  const ScreenInfo s = currentScreenInfo();
  return s.geometry.height() * kTwipsPerInch / dpiOr96(s.dpiY);
}

QSize twipsToShownPixels(QSizeF twips) {
  return QSize(std::max(1, twipsToPixelsX(twips.width())), std::max(1, twipsToPixelsY(twips.height())));
}

}  // namespace qm
