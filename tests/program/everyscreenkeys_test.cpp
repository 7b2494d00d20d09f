// Over every registered screen, in the states opened from it: no access key that two shown
// controls carry side by side, a Ctrl+Tab walk that stops only on controls a user can see and
// reaches each of them, Tab and Shift+Tab that reach the same stops, and F10 and the arrows
// that reach every menu item.
#include <QMenuBar>
#include <QPointer>

#include <QTableView>
#include "everyscreen.h"
#include "keywalk.h"

#include "platform/grid/gridcontrol.h"

namespace qm {
namespace {

class EveryScreenKeysTest : public test::EveryScreenTest {
 protected:
  static bool pressPrintOptions(Screen* s) {
    QAbstractButton* b = buttonCaptioned(s, QStringLiteral("&Print Options"));
    if (!b || !b->isEnabled()) return false;
    b->click();
    settle();
    return true;
  }

  // The screen afresh; nullptr when it closed itself on the way (the splash).
  Screen* fresh(const QString& name) {
    Screen::destroyAll();
    settle();
    QPointer<Screen> s = openScreen(name);
    return s && s->isVisible() ? s.data() : nullptr;
  }

  void check(Screen* s, const QString& label) {
    // A state in which the screen gave its place to another one is that one's.
    if (!s->isVisible()) return;
    const std::string where = label.toStdString();
    for (const QList<QWidget*>& clash : ui::accessKeyClashes(s))
      ADD_FAILURE() << where << ": one access key on " << names(clash).join(QStringLiteral(", ")).toStdString();
    for (const QList<QWidget*>& shared : ui::sharedAccessKeys(s))
      ADD_FAILURE() << where << ": one access key shown on " << names(shared).join(QStringLiteral(", ")).toStdString();
    // The menu titles: no two share a key, and a key that a title shares with controls
    // presses one of them (the title is reached by F10 then).
    for (const QString& title : ui::menuTitleClashes(s))
      ADD_FAILURE() << where << ": the menu \"" << title.toStdString() << "\" shares its access key with another menu";
    if (auto* bar = qobject_cast<QMenuBar*>(s->menuWidget()); bar && bar->isVisible()) {
      for (QAction* a : bar->actions()) {
        const QChar k = ui::accessKeyOf(a->text());
        if (!a->isVisible() || k.isNull() || ui::controlsWithAccessKey(s, k).isEmpty()) continue;
        EXPECT_NE(ui::accessKeyTarget(s, k), nullptr) << where << ": the menu \"" << a->text().toStdString() << "\"";
      }
    }
    const QList<QWidget*> stops = ui::tabStops(s);
    if (stops.isEmpty()) return;
    stops.first()->setFocus(Qt::OtherFocusReason);
    settle();
    // Ctrl+Tab leaves grids and editors too. An option group keeps one stop (its ticked
    // option), and some screens show a control when a box takes the focus: twice round
    // reaches every stop the screen has at the end.
    QList<QWidget*> seen;
    for (qsizetype i = 0; i < 2 * stops.size(); ++i) {
      type(s, Qt::Key_Tab, Qt::ControlModifier);
      QWidget* w = ui::tabStopHolding(s, s->focusWidget());
      ASSERT_NE(w, nullptr) << where << ": the focus left the Tab stops";
      seen.append(w);
      const std::string what = where + ": " + names({w}).first().toStdString();
      EXPECT_TRUE(w->isVisible()) << what;
      EXPECT_TRUE(w->isEnabled()) << what;
      EXPECT_FALSE(ui::isCovered(w)) << what;
      EXPECT_GE(std::min(w->width(), w->height()), ui::kSmallestTabStop) << what;
    }
    for (QWidget* w : ui::tabStops(s))
      EXPECT_TRUE(seen.contains(w)) << where << ": never reached " << names({w}).first().toStdString();
    test::checkTabWalkBothWays(s, where);
    if (s->isVisible()) test::checkMenuWalk(s, where);
  }
};

TEST_F(EveryScreenKeysTest, AccessKeysAndTheTabWalkOfEveryScreenAndSection) {
  const QStringList screens = registeredScreenNames();
  ASSERT_GE(screens.size(), 20);
  for (const QString& name : screens) {
    Screen* s = fresh(name);
    if (!s) continue;
    check(s, name);
    if (pressPrintOptions(s)) check(s, name + QStringLiteral(" print options"));
  }
  // The work area's sections, each with its print options.
  for (int tab = 0; tab < 2; ++tab) {
    for (int i = 0; i < WorkAreaScreen::kSectionCount; ++i) {
      auto* w = static_cast<WorkAreaScreen*>(fresh(QStringLiteral("WorkArea1")));
      ASSERT_NE(w, nullptr);
      w->SSCommand4(tab)->click();
      settle();
      ui::CommandButton* b = w->SSCommand11(i);
      if (!b || !b->isVisibleTo(w) || !b->isEnabled()) continue;
      b->click();
      settle();
      const QString label = QStringLiteral("WorkArea1 tab %1 section %2").arg(tab).arg(i);
      check(w, label);
      if (w->isVisible() && pressPrintOptions(w)) check(w, label + QStringLiteral(" print options"));
    }
  }
}

// Enter on any grid of any screen moves down its column (a grid whose screen gives Enter a
// command keeps the cursor) and never leaves the grid or closes the screen.
TEST_F(EveryScreenKeysTest, EnterOnEveryGridMovesInItAndKeepsTheScreen) {
  int grids = 0;
  for (const QString& name : registeredScreenNames()) {
    QPointer<Screen> s = fresh(name);
    if (!s) continue;
    for (QPointer<GridControl> grid : s->findChildren<GridControl*>()) {
      if (!s || !grid || !ui::isTabStop(grid->view())) continue;
      const std::string where = (name + u' ' + grid->objectName()).toStdString();
      grid->setFocus(Qt::OtherFocusReason);
      settle();
      if (!s || !grid || grid->isEditing()) continue;
      takeAsked();
      const int row = grid->row();
      const int col = grid->col();
      type(s, Qt::Key_Return);
      ++grids;
      ASSERT_TRUE(s && grid) << where;
      EXPECT_TRUE(s->isVisible()) << where;
      EXPECT_EQ(ui::tabStopHolding(s, s->focusWidget()), static_cast<QWidget*>(grid->view())) << where;
      const int expected =
          grid->enterMovesDown() && row >= grid->fixedRows() ? std::min(row + 1, grid->rows() - 1) : row;
      EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(expected, col)) << where;
      EXPECT_TRUE(takeAsked().isEmpty()) << where;
    }
  }
  EXPECT_GE(grids, 5);
}

}  // namespace
}  // namespace qm
