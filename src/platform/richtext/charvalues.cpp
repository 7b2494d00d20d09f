/*
 * Resolves each property on its own: what the character format sets wins, and base fills in the
 * rest. The tests ask whether a property is present, so a format that turns bold off overrides a
 * bold base font.
 */
#include "platform/richtext/charvalues.h"

#include <QTextCharFormat>

namespace qm {

CharValues charValues(const QTextCharFormat& f, const QFont& base) {
  CharValues v;
  if (f.hasProperty(QTextFormat::FontFamilies)) v.family = f.fontFamilies().toStringList().value(0);
  if (v.family.isEmpty() && f.hasProperty(QTextFormat::FontFamily))
    v.family = f.stringProperty(QTextFormat::FontFamily);
  if (v.family.isEmpty()) v.family = base.family();

  double points = 0;
  if (f.hasProperty(QTextFormat::FontPointSize)) points = f.fontPointSize();
  else if (f.hasProperty(QTextFormat::FontPixelSize)) points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
  // A font sized in pixels reports a point size of -1, so its pixels are converted instead: 16
  // pixels give 12 points.
  if (points <= 0) points = base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
  v.points = points > 0 ? points : 12;

  v.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : base.bold();
  v.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : base.italic();
  if (f.hasProperty(QTextFormat::TextUnderlineStyle)) v.underline = f.underlineStyle() != QTextCharFormat::NoUnderline;
  else if (f.hasProperty(QTextFormat::FontUnderline)) v.underline = f.boolProperty(QTextFormat::FontUnderline);
  else v.underline = base.underline();
  v.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : base.strikeOut();

  // Without a brush the colour stays unset, which stands for the automatic one; rgb() drops any
  // transparency.
  if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
    v.colour = QColor(f.foreground().color().rgb());
  return v;
}

}  // namespace qm
