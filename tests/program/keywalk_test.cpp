// Over every screen at both screen sizes and in both display modes, with its print options
// and the work area's sections: Tab and Shift+Tab reach the same stops the same way.
#include "keywalk.h"
#include "screenwalk.h"

namespace qm {
namespace {

using test::ScreenWalkTest;

TEST_F(ScreenWalkTest, TabAndShiftTabReachTheSameStopsOnEveryScreen) {
  walkEveryScreenAtBothSizes([](Screen* s) {
    test::checkTabWalkBothWays(s, (s->objectName() + QStringLiteral(" \"") + s->windowTitle() + u'"').toStdString());
  });
}

}  // namespace
}  // namespace qm
