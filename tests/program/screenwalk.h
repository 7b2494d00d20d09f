#pragma once
// The fixture of the tests that walk every screen of the program: every screen registered as
// the program registers them, and the controls a user can reach on a screen as it shows.
#include <QList>
#include <QWidget>

#include "frame/screenfixture.h"

namespace qm::test {

class ScreenWalkTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Shows each registered screen in turn on a fresh start, runs check on it, and destroys it.
  // The screen size and the display mode are the fixture's at the time. With
  // walkHiddenPanels_ on, each panel or frame the screen keeps hidden until a command shows
  // it is also shown in turn, over the screen, and checked.
  void walkEveryScreen(const std::function<void(Screen*)>& check);
  // The same walk at 1280 x 1024 and at 1024 x 768, each in both display modes.
  void walkEveryScreenAtBothSizes(const std::function<void(Screen*)>& check);
  // Shows each hidden panel of a screen in turn, with every hidden panel it stands on, runs
  // check, and hides them again.
  static void checkHiddenPanels(Screen* s, const std::function<void(Screen*)>& check);
  // Shows a screen without waiting for it, modal or not, and lets it lay itself out.
  static void showForWalk(Screen* s);
  // The controls of a window that show on screen: visible, inside the window's client area
  // and not parts of another control (the scroll bars of a grid, the line of a list box).
  static QList<QWidget*> shownControls(QWidget* window);
  // A short description of a control for a failure: the screen, its design name and class.
  static QString describe(const QWidget* w);

  // With asTheUserSees_ on: a screen shown maximized takes the whole available area of the
  // fixture's screen, as a window manager gives it (the test platform's own screen has one
  // size whatever the fixture's), and the screen is activated, as the user's click does.
  void showAsTheUserSees(Screen* s) const;

  bool walkHiddenPanels_ = false;
  bool asTheUserSees_ = false;
};

}  // namespace qm::test
