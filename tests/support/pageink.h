// What of a page picture lies near its edges.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace qm::test {

// What of a page picture at 72 dots an inch lies within room points of an edge and is not
// white, as "x,y" of the first such pixel; empty when nothing.
inline QString inkNearEdge(const QImage& img, int room) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (x >= room && x < img.width() - room && y >= room && y < img.height() - room) continue;
      const QColor c = img.pixelColor(x, y);
      if (c.red() < 250 || c.green() < 250 || c.blue() < 250) return QStringLiteral("%1,%2").arg(x).arg(y);
    }
  return {};
}

}  // namespace qm::test
