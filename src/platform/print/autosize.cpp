/*
 * Steps a font size by whole points from the clamped start until the measured width meets the page
 * width or a size limit stops it.
 */
#include "platform/print/autosize.h"

#include <algorithm>

namespace qm {

double AutoSizeFontSize(double start, double pageWidth, const std::function<double(double)>& widthAt, double minSize,
                        double maxSize) {
  double size = std::clamp(start, minSize, maxSize);
  double w = widthAt(size);
  // An equal width lands here and keeps its size.
  if (pageWidth <= w) {
    while (pageWidth < w && size - 1 >= minSize) w = widthAt(size -= 1);
  } else {
    while (pageWidth > w && size + 1 <= maxSize) w = widthAt(size += 1);
    // A step too far comes back down once.
    while (pageWidth < w && size - 1 >= minSize) w = widthAt(size -= 1);
  }
  return size;
}

}  // namespace qm
