#include "files/picturefit.h"

namespace qm {

ShrinkResult ShrinkToFit(QSizeF natural, QSizeF panel, double heightFraction, double widthFraction) {
  ShrinkResult r;
  r.width = float(natural.width());
  r.height = float(natural.height());
  // The limits are taken afresh from the panel at each test.
  auto heightLimit = [&] { return float(panel.height() * heightFraction); };
  auto widthLimit = [&] { return float(panel.width() * widthFraction); };
  double f = 1.0;
  auto pass = [&] {
    r.width = float(double(r.width) * f);
    r.height = float(double(r.height) * f);
    f -= 0.001;
    ++r.passes;
  };
  // A factor this small has long made any box fit; the bound only keeps a degenerate
  // panel from looping for ever.
  constexpr int kMaxPasses = 1000;
  bool heightLoop = r.height >= r.width;
  while (r.passes < kMaxPasses) {
    if (heightLoop) {
      while (r.height > heightLimit() && r.passes < kMaxPasses) pass();
    } else {
      while (r.width > widthLimit() && r.passes < kMaxPasses) pass();
    }
    if (r.height > heightLimit()) heightLoop = true;
    else if (r.width > widthLimit()) heightLoop = false;
    else break;
  }
  return r;
}

}  // namespace qm
