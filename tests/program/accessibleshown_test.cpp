// What a screen reader is told shows on every screen: a control reported as showing is in
// sight, not under a panel in front of it (a print options panel, a panel a command brings
// up), and one reported as not showing is out of sight; decoration is not in the tree.
#include <QAccessible>
#include <QPointer>

#include "platform/accessibletree.h"
#include "screenwalk.h"

namespace qm {
namespace {

using test::ScreenWalkTest;

bool paintsItsWholeRect(const QWidget* w) {
  return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent);
}

// Whether, at the window's point p, a widget in front of w that paints its whole rectangle
// hides w, as Qt finds the widget under a point.
bool hiddenAt(const QWidget* w, const QPoint& p) {
  QWidget* window = w->window();
  const QWidget* top = window->childAt(p);
  if (!top || top == w || w->isAncestorOf(top)) return false;
  // The branches of w and of the widget on top in the panel that holds both.
  const QWidget* common = top;
  while (common && !common->isAncestorOf(w)) common = common->parentWidget();
  if (!common) return false;
  const auto branch = [common](const QWidget* x) {
    while (x->parentWidget() != common) x = x->parentWidget();
    return x;
  };
  const QWidget* ours = branch(w);
  if (top == common) return false;
  const QWidget* theirs = branch(top);
  const QObjectList& order = common->children();
  if (order.indexOf(const_cast<QWidget*>(theirs)) < order.indexOf(const_cast<QWidget*>(ours))) return false;
  for (const QWidget* x = top; x != common; x = x->parentWidget())
    if (paintsItsWholeRect(x)) return true;
  return false;
}

// The part of w in view inside its panels, in the window's coordinates.
QRect inView(const QWidget* w) {
  QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    r &= QRect(p->mapTo(w->window(), QPoint(0, 0)), p->size());
  return r;
}

class ShownWalkTest : public ScreenWalkTest {
 protected:
  static void collectShownFaults(QAccessibleInterface* iface, QStringList& faults);
};

// What is wrong with what the tree below iface says shows, empty when nothing is.
void ShownWalkTest::collectShownFaults(QAccessibleInterface* iface, QStringList& faults) {
  if (!iface || !iface->isValid()) return;
  const int n = iface->childCount();
  for (int i = 0; i < n; ++i) {
    QAccessibleInterface* c = iface->child(i);
    if (!c) continue;
    auto* w = qobject_cast<QWidget*>(c->object());
    if (!w || w->isWindow()) continue;
    if (ui::isDecorative(w)) {
      faults << describe(w) + QStringLiteral(": decoration in the tree");
      continue;
    }
    const QAccessible::State s = c->state();
    if (s.invisible) continue;
    // A grid of points over the control as it is in view, a few pixels in from its edges
    // (where a sliver beside a panel in front shows nothing to read).
    const QRect in = inView(w).adjusted(4, 4, -4, -4);
    if (in.width() > 2 && in.height() > 2) {
      int hidden = 0, points = 0;
      for (int i = 0; i < 9; ++i)
        for (int j = 0; j < 9; ++j) {
          ++points;
          if (hiddenAt(w, QPoint(in.left() + in.width() * i / 8, in.top() + in.height() * j / 8))) ++hidden;
        }
      QWidget* top = w->window()->childAt(in.center());
      if (!s.offscreen && hidden == points)
        faults << describe(w) + QStringLiteral(": reported showing, under ") + describe(top ? top : w);
      if (s.offscreen && hidden < points) faults << describe(w) + QStringLiteral(": in sight, reported not");
    }
    collectShownFaults(c, faults);
  }
}

TEST_F(ShownWalkTest, EveryControlReportedShowingIsInSightAndDecorationIsNotRead) {
  walkHiddenPanels_ = true;
  int covered = 0;
  walkEveryScreen([&covered](Screen* s) {
    QStringList faults;
    collectShownFaults(QAccessible::queryAccessibleInterface(s), faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    for (QWidget* w : shownControls(s))
      if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w); a && a->state().offscreen) ++covered;
  });
  // The print options panels alone cover every screen that prints.
  EXPECT_GT(covered, 0);
}

}  // namespace
}  // namespace qm
