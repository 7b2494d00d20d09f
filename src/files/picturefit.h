#pragma once
// The stepwise shrink that sizes every picture box of the record screens: the box starts at
// the picture's natural size and is scaled by 1.0, 0.999, 0.998, ... (one factor per pass,
// width and height alike) until it fits the given fractions of a reference panel. Sizes
// are single-precision twips, each assignment rounded to single precision, so that the
// number of passes and the box reached are fixed for a given picture and panel and every
// record screen sizes the same picture alike; a picture is never enlarged.
#include <QSizeF>

namespace qm {

struct ShrinkResult {
  float width = 0;
  float height = 0;
  int passes = 0;  // loop passes, the first one (factor 1.0) included
};

ShrinkResult ShrinkToFit(QSizeF natural, QSizeF panel, double heightFraction, double widthFraction);

// The fractions of the record picture (against the main panel) and of the enlarged view
// (against its panel).
inline constexpr double kRecordPictureHeightFraction = 0.19;
inline constexpr double kRecordPictureWidthFraction = 0.13;
inline constexpr double kEnlargedPictureFraction = 0.7;

}  // namespace qm
