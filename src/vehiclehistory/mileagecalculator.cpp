/*
 * Filters what is typed in a box, turns two readings or a typed distance into one distance, and
 * divides it by the fuel used.
 */
#include "vehiclehistory/mileagecalculator.h"

#include <cmath>

#include "platform/format.h"
#include "vehiclehistory/fuellog.h"

namespace qm::vehiclehistory {

QString calculatorEntryFilter(const QString& text) {
  if (text.isEmpty()) return text;
  const auto digitOrPoint = [](QChar c) { return c == u',' || c == u'.' || (c >= u'0' && c <= u'9'); };
  if (text.size() == 1) return digitOrPoint(text[0]) || text[0] == u'+' ? text : QString();
  return digitOrPoint(text.back()) ? text : text.chopped(1);
}

double calculatorWholeNumber(const QString& text) { return float(fmt::numericValue(text)); }

// A typed distance wins over the readings. Readings of 45,300 and 45,000 give 300 in either order.
double calculatorDistance(const QString& distance, const QString& current, const QString& previous) {
  if (!distance.trimmed().isEmpty()) return calculatorWholeNumber(distance);
  const double a = calculatorWholeNumber(current);
  const double b = calculatorWholeNumber(previous);
  return std::max(a, b) - std::min(a, b);
}

std::optional<QString> calculatorResult(double distance, const QString& fuel) {
  const double amount = fmt::val(fuel);
  // Written as a negated test so that a value that is not a number is refused too, before the
  // division.
  if (!(amount > 0)) return std::nullopt;
  return fmt::formatNumber(distance / amount, u"####.##");
}

}  // namespace qm::vehiclehistory
