/*
 * Decides whether a font name may be used for printing, and picks a replacement when not. Each
 * check goes through PrinterFontAccepted, which prefers a resolver that has been set to the font
 * system.
 */
#include "platform/print/printerfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace qm {
namespace {

std::function<bool(const QString&)>& resolverSlot() {
  static std::function<bool(const QString&)> r;
  return r;
}

bool systemResolves(const QString& family) {
  // Comes first, because the fallback face asked for by its own name would fail the comparison
  // below.
  if (QFontDatabase::hasFamily(family)) return true;
  const QString resolved = QFontInfo(QFont(family)).family();
  // A name that cannot exist shows which family Qt falls back to.
  const QString fallback = QFontInfo(QFont(QStringLiteral("Qm No Such Face Xyzzy"))).family();
  return !resolved.isEmpty() && resolved != fallback;
}

}  // namespace

bool PrinterFontAccepted(const QString& family) {
  if (family.trimmed().isEmpty()) return false;
  if (resolverSlot()) return resolverSlot()(family);
  return systemResolves(family);
}

void SetPrinterFontResolver(std::function<bool(const QString& family)> resolver) {
  resolverSlot() = std::move(resolver);
}

QString PrinterFontFromBoxFont(const QString& boxFamily, bool* screenFont) {
  QString candidate = boxFamily;
  const bool screen = candidate == u"MS Sans Serif" || candidate == u"MS Serif";
  if (screenFont) *screenFont = screen;
  if (screen) candidate = QStringLiteral("Times New Roman");
  if (!PrinterFontAccepted(candidate)) candidate = QStringLiteral("Times New Roman");
  // Courier is returned unchecked, as the last resort.
  if (!PrinterFontAccepted(candidate)) candidate = QStringLiteral("Courier");
  return candidate;
}

}  // namespace qm
