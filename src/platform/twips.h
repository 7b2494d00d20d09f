#pragma once
// Twips, the unit of every design rectangle: 1440 twips an inch at the screen's logical
// DPI (15 twips a pixel at 96 DPI). The screen's size and DPI come from one provider that
// tests replace with the screen they need.
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <functional>

namespace qm {

struct ScreenInfo {
  QRect geometry{0, 0, 1024, 768};  // the whole screen, pixels
  double dpiX = 96;                 // logical dots per inch
  double dpiY = 96;
  QRect available;  // the part windows may cover (without panels and docks); empty: the whole screen
};

// The primary screen, or what the installed provider gives.
ScreenInfo currentScreenInfo();
// The available part of the screen, pixels.
QRect availableGeometry(const ScreenInfo& screen);
// Replaces the screen the program sees; an empty function restores the real one.
void setScreenInfoProvider(std::function<ScreenInfo()> provider);

inline constexpr double kTwipsPerInch = 1440.0;

// The conversions at a given logical DPI (a widget's own; 96 when it gives none).
int twipsToPixelsAt(double twips, double dpi);
double pixelsToTwipsAt(int pixels, double dpi);

// The same at the screen's DPI.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);
QRect twipsToPixels(const QRect& twips);
QSize twipsToPixels(const QSize& twips);
// A size in twips at the screen's DPI, each side at least one pixel (a picture's shown size).
QSize twipsToShownPixels(QSizeF twips);

// The width and height of the whole screen in twips, at its logical DPI.
double screenWidthTwips();
double screenHeightTwips();

}  // namespace qm
