#pragma once
// The printed page of a document image: the shown picture once, twice or four times, each
// copy with the record's title and date under it when their ticks are set. The frames, text
// tops and centre lines are fractions of the whole sheet; margins are 0. Laying the page
// again replaces the page held before, so the layout never holds more than one page.
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "frame/programstate.h"

namespace qm {

class PrintLayout;

struct PhotoPageInput {
  QImage picture;     // the shown picture; null: nothing is drawn in the frames
  QSizeF pictureBox;  // the picture box's fitted size in twips (decides wide or tall)
  QString title;      // the two boxes as they stand
  QString date;
  bool printTitle = false;
  bool printDate = false;
  int copies = 1;    // 1, 2 or 4
  PrinterFont font;  // PrinterFontSettings
};

// What was laid, for the screen and the tests.
struct PhotoPageGeometry {
  QList<QRectF> frames;       // the copies' rectangles, in drawing order
  QList<double> textTops;     // one per row
  QList<double> centreLines;  // one per text block, twips
};

// The layout marker the print panel keeps: "Print Options", "Print 2" or "Print 4".
QString photoLayoutMarker(int copies);

PhotoPageGeometry LayOutPhotoPage(PrintLayout& layout, const PhotoPageInput& in);

}  // namespace qm
