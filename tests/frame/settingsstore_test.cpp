#include "frame/settingsstore.h"

#include "support/fixture.h"

namespace qm {
namespace {

using test::hex;
class SettingsStoreTest : public test::QmTest {};

TEST_F(SettingsStoreTest, ReadingAMissingFileGivesEmptyAndCreatesIt) {
  EXPECT_EQ(SettingsStore::loadText(settings::StartScreenSmallerDisplay), QString());
  EXPECT_TRUE(fileExists("GColor3.Fil"));
  EXPECT_EQ(readFile("GColor3.Fil").size(), 0);
}

}  // namespace
}  // namespace qm
