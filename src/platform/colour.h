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
// A stored colour text: the decimal colour number, or nothing for "Default", an empty or
// non-numeric text.
std::optional<QColor> colourFromText(const QString& text);

}  // namespace qm
