/*
 * Holds the run's single ProgramState, built on first use, and converts the printer font between
 * its QVariant fields and the FontChoice that dialogs use.
 */
#include "frame/programstate.h"

#include "platform/colour.h"
#include "platform/format.h"

namespace qm {

ProgramState& programState() {
  static ProgramState state;
  return state;
}

namespace {

double numberOf(const QVariant& v, bool* ok) {
  if (v.typeId() == QMetaType::QString) {
    const QString t = v.toString().trimmed();
    *ok = !t.isEmpty();
    // For a text, ok says just that it is not blank; toChoice still has to test that the size is
    // above 0.
    return fmt::val(t);
  }
  *ok = v.isValid() && v.canConvert<double>();
  return *ok ? v.toDouble() : 0;
}

}  // namespace

FontChoice PrinterFont::toChoice(const QString& defaultName, double defaultSize) const {
  FontChoice f;
  const QString name = PrinterFontName.toString().trimmed();
  f.name = name.isEmpty() ? defaultName : name;
  bool ok = false;
  const double size = numberOf(PrinterFontSize, &ok);
  f.size = ok && size > 0 ? size : defaultSize;
  f.bold = PrinterFontBold.toBool();
  f.italic = PrinterFontItalic.toBool();
  f.underline = PrinterFontUnderline.toBool();
  f.strikethru = PrinterFontStrikethru.toBool();
  // ok is not looked at after this call: an unset colour goes on as number 0.
  f.colour = colourFromNumber(numberOf(PrinterFontColour, &ok));
  return f;
}

void PrinterFont::setFrom(const FontChoice& f) {
  PrinterFontName = f.name;
  PrinterFontSize = f.size;
  PrinterFontBold = f.bold;
  PrinterFontItalic = f.italic;
  PrinterFontUnderline = f.underline;
  PrinterFontStrikethru = f.strikethru;
  PrinterFontColour = colourNumber(f.colour);
}

}  // namespace qm
