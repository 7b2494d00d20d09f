#include "platform/colour.h"

namespace qm {

std::optional<QColor> colourFromText(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  if (!ok || n < 0 || n > 0xFFFFFF) return std::nullopt;
  return colourFromNumber(n);
}

}  // namespace qm
