#pragma once
// Colour numbers as the files store them: red + 256 x green + 65536 x blue.
#include <QColor>
#include <QString>
#include <optional>

namespace qm {

inline qint32 colourNumber(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
inline QColor colourFromNumber(qint64 n) {
  n &= 0xFFFFFF;
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}
// The button-face colour as a system colour reference (hexadecimal 8000000F).
inline constexpr qint32 kButtonFaceReference = qint32(0x8000000F);
// A system colour reference: index 15 the palette's button colour, any other the window's.
QColor systemColour(qint64 reference);
// A stored colour text: the decimal colour number, a system colour reference (a 32-bit
// number with the top bit set, never read as red, green and blue), or nothing for
// "Default", an empty or non-numeric text.
std::optional<QColor> colourFromText(const QString& text);

}  // namespace qm
