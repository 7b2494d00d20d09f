/*
 * Checks the calculator's plain functions, which filter typed text, take the distance from a typed
 * value or two readings, and divide it by the fuel into a text.
 */
#include "vehiclehistory/mileagecalculator.h"

#include <gtest/gtest.h>

namespace qm::vehiclehistory {
namespace {

TEST(MileageCalculatorTest, EntryFilter) {
  // Only the last character is judged: 12a loses its a, 1a2 is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"+", "+"},    {"-", ""},      {"a", ""},     {"7", "7"},     {",", ","},
      {"12a", "12"}, {"1a2", "1a2"}, {"12+", "12"}, {"1,5", "1,5"}, {"", ""},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(calculatorEntryFilter(QString::fromLatin1(typed)), kept) << typed;
}

TEST(MileageCalculatorTest, DistanceAndResult) {
  EXPECT_EQ(calculatorDistance("", "45,678", "45,300"), 378);
  EXPECT_EQ(calculatorDistance("", "45,300", "45,678"), 378) << "either order";
  EXPECT_EQ(calculatorDistance("300.6", "45,678", "45,300"), 301) << "a typed distance wins, rounded";
  EXPECT_EQ(calculatorResult(378, "12"), "31.5");
  // The decimal point stays when nothing follows it: 300 / 10 gives 30 and a point.
  EXPECT_EQ(calculatorResult(300, "10"), "30.");
  EXPECT_EQ(calculatorResult(300, "1,5"), "300.") << "the comma ends the number";
  EXPECT_EQ(calculatorResult(300, "0"), std::nullopt);
  EXPECT_EQ(calculatorResult(300, "abc"), std::nullopt);
}

}  // namespace
}  // namespace qm::vehiclehistory
