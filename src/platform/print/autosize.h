#pragma once
// The font size rule of every Auto Size command: the print options panel's and the month
// calendar's.
#include <functional>

#include "platform/print/printlayout.h"

namespace qm {

// The font size Auto Size arrives at: from start in steps of 1 point, the largest size at
// which widthAt(size) is no wider than pageWidth (a start that fits exactly stays), never
// leaving minSize to maxSize.
double AutoSizeFontSize(double start, double pageWidth, const std::function<double(double size)>& widthAt,
                        double minSize = PrintLayout::MinFontSize, double maxSize = PrintLayout::MaxFontSize);

}  // namespace qm
