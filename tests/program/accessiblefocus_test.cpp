// What a screen reader hears of the focus on every screen: the control with the keyboard
// focus reports the focused state, and the part of it that takes the keys (a grid's or
// list's current cell, an editable combo box's text field) too; nothing else does, shown or
// hidden.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>

#include "platform/keyboard.h"
#include "screenwalk.h"

namespace qm {
namespace {

using test::ScreenWalkTest;

// Every accessible object below iface that reports the focused state.
void collectFocused(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out) {
  if (!iface || !iface->isValid()) return;
  if (iface->state().focused) out.append(iface);
  const int n = iface->childCount();
  for (int i = 0; i < n; ++i) collectFocused(iface->child(i), out);
}

QString describeAccessible(QAccessibleInterface* a) {
  QObject* o = a->object();
  if (!o && a->parent()) {
    QObject* of = a->parent()->object();
    return QStringLiteral("cell \"%1\" of %2")
               .arg(a->text(QAccessible::Name), of ? of->metaObject()->className() : "?") +
           (of && of->parent() ? u' ' + of->parent()->objectName() : QString());
  }
  return (o ? QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName() : QStringLiteral("?")) +
         QStringLiteral(" \"") + a->text(QAccessible::Name) + u'"';
}

// What is wrong with the focused states of the window, empty when nothing is.
QStringList focusFaults(QWidget* window) {
  QList<QAccessibleInterface*> focused;
  collectFocused(QAccessible::queryAccessibleInterface(window), focused);
  QWidget* focus = QApplication::focusWidget();
  QAccessibleInterface* own = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
  // The part of it that takes the keys: a grid's or list's current cell, an editable combo
  // box's text field.
  QAccessibleInterface* part = own ? own->focusChild() : nullptr;
  if (part == own) part = nullptr;
  QStringList faults;
  if (auto* view = qobject_cast<QAbstractItemView*>(focus); view && view->currentIndex().isValid() && !part)
    faults << QStringLiteral("no current cell read in ") + describeAccessible(own);
  for (QAccessibleInterface* a : focused)
    if (a != own && a != part) faults << QStringLiteral("focused: ") + describeAccessible(a);
  if (own && focus->window() == window && !focused.contains(own))
    faults << QStringLiteral("the focus does not say so: ") + describeAccessible(own);
  if (part && !focused.contains(part))
    faults << QStringLiteral("its part does not say so: ") + describeAccessible(part);
  return faults;
}

TEST_F(ScreenWalkTest, OnlyTheFocusAndItsCurrentCellReportTheFocusedState) {
  walkEveryScreen([](Screen* screen) {
    QPointer<Screen> s(screen);
    s->activateWindow();
    settle();
    // A screen that closes itself (the splash) has nothing left to read.
    if (!s) return;
    EXPECT_EQ(focusFaults(s), QStringList()) << "as it opens";
    // The focus on each Tab stop in turn.
    QList<QPointer<QWidget>> stops;
    for (QWidget* w : ui::tabStops(s)) stops.append(w);
    for (const QPointer<QWidget>& stop : stops) {
      if (!s || !s->isVisible()) return;
      if (!stop || !ui::isTabStop(stop)) continue;
      stop->setFocus(Qt::TabFocusReason);
      settle();
      if (!s) return;
      EXPECT_EQ(focusFaults(s), QStringList()) << "the focus on " << describe(stop).toStdString();
    }
  });
}

}  // namespace
}  // namespace qm
