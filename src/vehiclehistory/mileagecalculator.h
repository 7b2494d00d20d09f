#pragma once
// The arithmetic of the gas mileage calculator: the entry filter of its four boxes, the
// distance from two readings or a typed distance, and the distance per unit of fuel. The
// calculator keeps nothing.
#include <QString>
#include <optional>

namespace qm::vehiclehistory {

// A box's text after the entry filter. Only one character is examined: a text of one
// character must be "+", ",", "." or a digit, or the box is emptied; in a longer text the
// last character must be ",", "." or a digit, or it is removed.
QString calculatorEntryFilter(const QString& text);

// The number a reading or distance box stands for: its whole number, thousands separators
// accepted and rounded; the leading number of any other text.
double calculatorWholeNumber(const QString& text);

// The distance of one fill-up: the typed distance when there is one, otherwise the larger
// reading less the smaller, whichever box holds which.
double calculatorDistance(const QString& distance, const QString& current, const QString& previous);

// The result shown for a distance and the fuel box's text ("####.##"); nothing when the
// fuel is not above 0 (its leading number, a comma ending it).
std::optional<QString> calculatorResult(double distance, const QString& fuel);

}  // namespace qm::vehiclehistory
