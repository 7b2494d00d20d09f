/*
 * Places one picture once, twice or four times on a single page, with its title and date centred
 * below each copy. A table picked by copy count and orientation gives every position as a fraction
 * of the page, so the same numbers serve any paper size. Pictures are drawn first, because the
 * text height can depend on where a drawn picture ended. The positions used are handed back to the
 * caller.
 */
#include "docimages/photoprintlayout.h"

#include <algorithm>

#include "docimages/photorecordstore.h"
#include "platform/colour.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

struct Frame {
  double left, top, width, height;
};

// One title and date pair: row indexes the computed text tops, centre is a fraction of the page
// width.
struct Block {
  int row;
  double centre;
};

struct CopyTable {
  QList<Frame> frames;
  QList<int> rowSources;  // the copy (index into frames) each row's text top comes from
  QList<Block> blocks;
  double c;  // factor of the frame width for a wide picture
};

const CopyTable& tableFor(int copies, bool landscape) {
  static const CopyTable one[2] = {
      {{{0.1, 0.025, 0.8, 0.9}}, {0}, {{0, 0.5}}, 0.4},
      {{{0.1, 0.1, 0.8, 0.8}}, {0}, {{0, 0.5}}, 0.4},
  };
  // Side by side in landscape, both copies take their text top from copy 0, so their captions stay
  // level.
  static const CopyTable two[2] = {
      {{{0.15, 0.01, 0.70, 0.42}, {0.15, 0.51, 0.70, 0.42}}, {0, 1}, {{0, 0.5}, {1, 0.5}}, 0.4},
      {{{0.01, 0.15, 0.48, 0.70}, {0.51, 0.15, 0.48, 0.70}}, {0}, {{0, 0.25}, {0, 0.75}}, 0.4},
  };
  // Frames run row by row but blocks run column by column, so a block's index is not its frame's
  // index.
  static const CopyTable four[2] = {
      {{{0.01, 0.01, 0.475, 0.425}, {0.51, 0.01, 0.475, 0.425}, {0.01, 0.51, 0.475, 0.425}, {0.51, 0.51, 0.475, 0.425}},
       {1, 3},
       {{0, 0.249}, {1, 0.249}, {0, 0.747}, {1, 0.747}},
       0.375},
      {{{0.01, 0.01, 0.45, 0.41}, {0.52, 0.01, 0.45, 0.41}, {0.01, 0.51, 0.45, 0.41}, {0.52, 0.51, 0.45, 0.41}},
       {1, 3},
       {{0, 0.235}, {1, 0.235}, {0, 0.745}, {1, 0.745}},
       0.375},
  };
  const int o = landscape ? 1 : 0;
  if (copies == 4) return four[o];
  if (copies == 2) return two[o];
  return one[o];
}

double numberOf(const QVariant& v, bool* ok) {
  if (v.typeId() == QMetaType::QString) return v.toString().trimmed().toDouble(ok);
  *ok = v.isValid() && v.canConvert<double>();
  return *ok ? v.toDouble() : 0;
}

// Starts from the layout's current font: a blank name or a size that is not a positive number
// keeps the old value, while the four style flags are overwritten.
void applyFont(PrintLayout& layout, const PrinterFont& pf) {
  FontSpec f = layout.font();
  const QString name = pf.PrinterFontName.toString().trimmed();
  if (!name.isEmpty()) f.name = name;
  bool ok = false;
  const double size = numberOf(pf.PrinterFontSize, &ok);
  if (ok && size > 0) f.size = std::clamp(size, PrintLayout::MinFontSize, PrintLayout::MaxFontSize);
  f.bold = pf.PrinterFontBold.toBool();
  f.italic = pf.PrinterFontItalic.toBool();
  f.underline = pf.PrinterFontUnderline.toBool();
  f.strikethru = pf.PrinterFontStrikethru.toBool();
  layout.setFont(f);
  // An empty colour leaves the colour the layout already has.
  const double colour = numberOf(pf.PrinterFontColour, &ok);
  if (ok &&
      !(pf.PrinterFontColour.typeId() == QMetaType::QString && pf.PrinterFontColour.toString().trimmed().isEmpty()))
    layout.setTextColour(colourFromNumber(qint64(colour)));
}

}  // namespace

QString photoLayoutMarker(int copies) {
  if (copies == 2) return QStringLiteral("Print 2");
  if (copies == 4) return QStringLiteral("Print 4");
  return QStringLiteral("Print Options");
}

PhotoPageGeometry LayOutPhotoPage(PrintLayout& layout, const PhotoPageInput& in) {
  PhotoPageGeometry g;
  layout.clear();
  applyFont(layout, in.font);
  layout.setMargins(0, 0, 0, 0);
  layout.startDoc();
  layout.setPenColour(Qt::black);
  layout.setFillColour(Qt::white);
  layout.setPenWidth(30);
  const double pw = layout.pageWidth();
  const double ph = layout.pageHeight();
  const CopyTable& t = tableFor(in.copies, layout.isLandscape());
  // A square box counts as not wide.
  const bool wide = in.pictureBox.width() > in.pictureBox.height();

  QList<double> drawnBottom;
  for (const Frame& f : t.frames) {
    const QRectF r(f.left * pw, f.top * ph, f.width * pw, f.height * ph);
    g.frames.append(r);
    const QRectF drawn = in.picture.isNull() ? QRectF() : layout.drawPicture(in.picture, r);
    // -1 marks a copy with no drawn picture; its text top then comes from the frame alone.
    drawnBottom.append(drawn.isEmpty() ? -1 : drawn.bottom());
  }
  for (int copy : t.rowSources) {
    const QRectF& r = g.frames[copy];
    double top;
    if (wide) {
      // On a page 10000 wide and 14000 high, the single portrait frame gives 350 + 6300 + 0.4 *
      // 8000 = 9850. A picture ending at 9800 pushes the text down to 9900.
      top = float(r.top() + r.height() / 2 + t.c * r.width());
      // A nearly square wide picture reaches lower than the rule: the text goes under it.
      if (drawnBottom[copy] >= 0) top = std::max(top, drawnBottom[copy] + 100);
    } else {
      top = float(r.top() + r.height() + 100);
    }
    g.textTops.append(top);
  }
  ProgramState& ps = programState();
  for (const Block& b : t.blocks) {
    const double x = b.centre * pw;
    g.centreLines.append(x);
    double y = g.textTops[b.row];
    const QString title = trimBlanks(in.title);
    ps.PrintLineText = title;
    // Set even when the title is not printed. With the centre at 5000 and a text width of 1200,
    // the line starts at 4400.
    ps.PrintPositionText = QString::number(x - layout.textWidth(title) / 2);
    if (in.printTitle) {
      layout.printTextAt(x - layout.textWidth(title) / 2, y, title);
      // Moves down only after a printed title, so a date on its own takes the title's line.
      y += layout.lineHeight();
    }
    const QString date = trimBlanks(in.date);
    ps.PrintLineText = date;
    ps.PrintPositionText = QString::number(x - layout.textWidth(date) / 2);
    if (in.printDate) layout.printTextAt(x - layout.textWidth(date) / 2, y, date);
  }
  layout.endDoc();
  return g;
}

}  // namespace qm
