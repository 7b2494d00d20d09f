#include "platform/colour.h"

#include <QGuiApplication>
#include <QPalette>

namespace qm {

QColor systemColour(qint64 reference) {
  const QPalette pal = QGuiApplication::palette();
  return (reference & 0xFF) == 15 ? pal.color(QPalette::Button) : pal.color(QPalette::Window);
}

std::optional<QColor> colourFromText(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok) return std::nullopt;
  // A 32-bit number with the top bit set, written signed or unsigned: a system colour.
  if ((n >= -2147483648LL && n < 0) || (n >= 0x80000000LL && n <= 0xFFFFFFFFLL)) return systemColour(n);
  if (n < 0 || n > 0xFFFFFF) return std::nullopt;
  return colourFromNumber(n);
}

}  // namespace qm
