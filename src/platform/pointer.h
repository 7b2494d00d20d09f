#pragma once
// The hourglass pointer around long work. Setting it twice does not stack, so one call of
// showDefaultPointer always gives the arrow back.
namespace qm {
void showBusyPointer();
void showDefaultPointer();
bool busyPointerShown();
}  // namespace qm
