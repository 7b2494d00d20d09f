/*
 * Stores a printout as pages of drawing operations, with its fonts shared by index: a run keeps
 * the number fontIndex() gives, and font() turns it back into a FontSpec. The text lookups walk a
 * page's operations in the order they were added. Their pointers lead into the page itself, so
 * they hold only while its operations stay unchanged.
 */
#include "platform/print/pagemodel.h"

#include <QTextDocument>

namespace qm {

QFont fontInPoints(const FontSpec& f) {
  QFont font(f.name);
  font.setPointSizeF(f.size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  font.setStrikeOut(f.strikethru);
  return font;
}

QFont fontInTwips(const FontSpec& f) {
  QFont font = fontInPoints(f);
  // Replaces the point size set by fontInPoints: 12 points become 240 pixels, one for each twip.
  // Qt refuses a pixel size below 1.
  font.setPixelSize(std::max(1, int(std::lround(f.size * TwipsPerPoint))));
  // Unhinted outlines: glyph advances then scale exactly with the painter.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

const PrintPage* PrintDocument::page(int index) const {
  if (index < 0 || index >= int(pages_.size())) return nullptr;
  return &pages_[size_t(index)];
}

const FontSpec& PrintDocument::font(int index) const {
  static const FontSpec fallback;
  if (index < 0 || index >= int(fonts_.size())) return fallback;
  return fonts_[size_t(index)];
}

PrintPage& PrintDocument::addPage(const QSizeF& size, const QMarginsF& margins) {
  // The reference returned holds only until the next addPage, which may move the pages in memory.
  pages_.push_back(PrintPage{size, margins, {}});
  return pages_.back();
}

int PrintDocument::fontIndex(const FontSpec& f) {
  // A printout uses a handful of fonts; the last one used is by far the most likely.
  for (int i = int(fonts_.size()) - 1; i >= 0; --i)
    if (fonts_[size_t(i)] == f) return i;
  fonts_.push_back(f);
  return int(fonts_.size()) - 1;
}

std::vector<const TextRun*> PrintDocument::textRuns(int pageIndex) const {
  std::vector<const TextRun*> out;
  if (const PrintPage* p = page(pageIndex))
    for (const PageOp& op : p->ops)
      if (const auto* t = std::get_if<TextRun>(&op)) out.push_back(t);
  return out;
}

const TextRun* PrintDocument::findTextRun(int pageIndex, const QString& text) const {
  for (const TextRun* r : textRuns(pageIndex))
    if (r->text == text) return r;
  return nullptr;
}

QStringList PrintDocument::texts(int pageIndex) const {
  QStringList out;
  for (const TextRun* r : textRuns(pageIndex)) out << r->text;
  return out;
}

QSizeF paperTwips(const QPageSize& size, QPageLayout::Orientation o) {
  QSizeF s;
  // A size defined in points or inches is scaled from those units, free of rounding through
  // millimetres: Letter, 8.5 by 11 inches, gives 12240 by 15840.
  switch (size.definitionUnits()) {
    case QPageSize::Point: s = size.definitionSize() * TwipsPerPoint; break;
    case QPageSize::Inch: s = size.definitionSize() * TwipsPerInch; break;
    default: s = size.size(QPageSize::Millimeter) * (TwipsPerInch / 25.4); break;
  }
  if (!s.isValid() || s.isEmpty()) s = QSizeF(12240, 15840);
  return o == QPageLayout::Landscape ? s.transposed() : s;
}

}  // namespace qm
