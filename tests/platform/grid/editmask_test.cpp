/*
 * Runs EditMask::fit over masks and typed texts: a text that fits comes back with the mask's
 * literals put in, any other as an empty optional. The table covers the plain call. Separate tests
 * cover the two further arguments, a cursor that moves with the separators put in and a flag that
 * lets a text run on past the mask's end.
 */
#include <gtest/gtest.h>

#include "platform/grid/editmask.h"

namespace qm {
namespace {

struct MaskCase {
  const char* mask;
  const char* typed;
  const char* fitted;  // nullptr: refused
};

// GoogleTest finds this overload through the argument's namespace and uses it to show a failing
// case as readable text instead of raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.mask << " <- " << c.typed; }

class EditMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(EditMaskTest, FitsOrRefusesTheTypedText) {
  const MaskCase& c = GetParam();
  const auto fitted = EditMask(QString::fromUtf8(c.mask)).fit(QString::fromUtf8(c.typed));
  if (!c.fitted) {
    EXPECT_FALSE(fitted.has_value()) << qPrintable(*fitted);
  } else {
    ASSERT_TRUE(fitted.has_value());
    EXPECT_EQ(*fitted, QString::fromUtf8(c.fitted));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, EditMaskTest,
    ::testing::Values(MaskCase{"9999999", "12300", "12300"},       // a text may stop short
                      MaskCase{"9999999", "", ""},                 //
                      MaskCase{"9999999", "12,300", nullptr},      // digits only
                      MaskCase{"9999999", "12345678", nullptr},    // no longer than the mask
                      MaskCase{"999", "-3", nullptr},              //
                      MaskCase{"99/99/99", "031526", "03/15/26"},  // separators put in
                      MaskCase{"99/99/99", "03/15/26", "03/15/26"}, MaskCase{"99/99/99", "03/1", "03/1"},
                      MaskCase{"99/99/99", "3/15/26", nullptr},  // every place takes a digit
                      MaskCase{"&&&&", "a b!", "a b!"},          // any character
                      MaskCase{"&&&&", "abcde", nullptr}, MaskCase{"?\?-9", "ab7", "ab-7"},
                      MaskCase{"?\?-9", "a1", nullptr}, MaskCase{"\\99", "95", "95"},  // an escaped literal
                      MaskCase{"\\99", "5", "95"}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return "case" + std::to_string(info.index); });

TEST(EditMaskPastTheEnd, TakesWhatTheLastPlaceTakes) {
  EXPECT_EQ(EditMask("&&").fit("abcd", nullptr, true), QString("abcd"));
  EXPECT_EQ(EditMask("999").fit("12345", nullptr, true), QString("12345"));
  EXPECT_FALSE(EditMask("999").fit("1234a", nullptr, true).has_value());
  EXPECT_FALSE(EditMask("99/").fit("12/3", nullptr, true).has_value()) << "nothing after a separator";
}

TEST(EditMaskCursor, FollowsTheSeparatorsPutIn) {
  int cursor = 4;
  EXPECT_EQ(EditMask("99/99/99").fit("0315", &cursor), QString("03/15"));
  EXPECT_EQ(cursor, 5);
}

}  // namespace
}  // namespace qm
