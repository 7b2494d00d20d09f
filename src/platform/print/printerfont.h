#pragma once
// The printer-font rule of the print openers: a font counts as accepted when the font
// system resolves its name to an installed face (a metric twin counts, the general fallback
// does not). The preview needs no printer, so a machine without one keeps the name asked for.
#include <QString>
#include <functional>

namespace qm {

bool PrinterFontAccepted(const QString& family);

// Replaces the resolver (tests); an empty function restores the font system's.
void SetPrinterFontResolver(std::function<bool(const QString& family)> resolver);

// The printer font name an opener takes from a field box's font: the screen fonts
// "MS Sans Serif" and "MS Serif" give "Times New Roman" (screenFont is then true); a name
// that does not resolve gives "Times New Roman", and when that does not resolve either,
// "Courier".
QString PrinterFontFromBoxFont(const QString& boxFamily, bool* screenFont = nullptr);

}  // namespace qm
