// Over every registered screen, in the states opened from it: no access key that two shown
// controls carry side by side, and a Tab walk that stops only on controls a user can see.
#include <QPointer>
#include <functional>

#include "everyscreen.h"

namespace qm {
namespace {

class EveryScreenKeysTest : public test::EveryScreenTest {
 protected:
  // One state of one screen, reached from the screen freshly opened.
  struct State {
    QString label;
    QString screen;
    std::function<bool(Screen*)> reach;  // empty: the screen as it opens; false: no such state
  };

  QList<State> states() {
    QList<State> out;
    for (const QString& name : registeredScreenNames()) {
      out.append({name, name, {}});
      out.append({name + QStringLiteral(" print options"), name, [](Screen* s) { return pressPrintOptions(s); }});
    }
    // The work area's sections, each with its print options.
    for (int tab = 0; tab < 2; ++tab) {
      for (int i = 0; i < WorkArea1::kSectionCount; ++i) {
        const auto reach = [tab, i](Screen* s) {
          auto* w = static_cast<WorkArea1*>(s);
          w->SSCommand4(tab)->click();
          settle();
          ui::CommandButton* b = w->SSCommand11(i);
          if (!b || !b->isVisibleTo(w) || !b->isEnabled()) return false;
          b->click();
          return true;
        };
        const QString label = QStringLiteral("WorkArea1 tab %1 section %2").arg(tab).arg(i);
        out.append({label, QStringLiteral("WorkArea1"), reach});
        out.append({label + QStringLiteral(" print options"), QStringLiteral("WorkArea1"), [reach](Screen* s) {
                      if (!reach(s)) return false;
                      settle();
                      return pressPrintOptions(s);
                    }});
      }
    }
    return out;
  }

  // The screen in that state; nullptr when it closed itself on the way (the splash) or gave
  // its place to another screen (a work-area section that opens a screen of its own).
  static bool pressPrintOptions(Screen* s) {
    QAbstractButton* b = buttonCaptioned(s, QStringLiteral("&Print Options"));
    if (!b || !b->isEnabled()) return false;
    b->click();
    return true;
  }

  Screen* reachState(const State& st) {
    Screen::destroyAll();
    settle();
    QPointer<Screen> s = openScreen(st.screen);
    if (s && st.reach) {
      if (!st.reach(s)) return nullptr;
      settle();
    }
    return s && s->isVisible() ? s.data() : nullptr;
  }
};

TEST_F(EveryScreenKeysTest, NoTwoShownControlsShareAnAccessKeySideBySide) {
  ASSERT_GE(registeredScreenNames().size(), 20);
  for (const State& st : states()) {
    Screen* s = reachState(st);
    if (!s) continue;
    for (const QList<QWidget*>& clash : ui::accessKeyClashes(s))
      ADD_FAILURE() << st.label.toStdString() << ": " << names(clash).join(QStringLiteral(", ")).toStdString();
  }
}

TEST_F(EveryScreenKeysTest, CtrlTabStopsOnlyOnControlsInSightAndReachesEach) {
  for (const State& st : states()) {
    Screen* s = reachState(st);
    if (!s) continue;
    const QList<QWidget*> stops = ui::tabStops(s);
    if (stops.isEmpty()) continue;
    stops.first()->setFocus(Qt::OtherFocusReason);
    settle();
    // Ctrl+Tab leaves grids and editors too. An option group keeps one stop (its ticked
    // option), and some screens show a control when a box takes the focus: twice round
    // reaches every stop the screen has at the end.
    const QList<QWidget*> seen = walk(s, int(2 * stops.size()), Qt::Key_Tab, Qt::ControlModifier);
    for (QWidget* w : ui::tabStops(s))
      EXPECT_TRUE(seen.contains(w)) << st.label.toStdString() << ": never reached " << names({w}).first().toStdString();
    for (QWidget* w : seen) {
      ASSERT_NE(w, nullptr) << st.label.toStdString() << ": the focus left the Tab stops";
      const std::string what = st.label.toStdString() + ": " + names({w}).first().toStdString();
      EXPECT_TRUE(w->isVisible()) << what;
      EXPECT_TRUE(w->isEnabled()) << what;
      EXPECT_FALSE(ui::isCovered(w)) << what;
      EXPECT_GE(std::min(w->width(), w->height()), ui::kSmallestTabStop) << what;
    }
  }
}

}  // namespace
}  // namespace qm
