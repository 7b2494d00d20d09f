#include "keywalk.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QTextEdit>

#include "platform/keyboard.h"

namespace qm::test {
namespace {

void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A key with its modifiers held, without the presses of the modifier keys themselves.
void press(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QPointer<QWidget> guard(to);
  QKeyEvent down(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(to, &down);
  if (guard) {
    QKeyEvent up(QEvent::KeyRelease, key, mods);
    QCoreApplication::sendEvent(to, &up);
  }
  settle();
}

std::string nameOf(const QWidget* w) {
  if (!w) return "(none)";
  QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) n += QStringLiteral(" \"") + b->text() + u'"';
  return n.toStdString();
}

// A grid or list that walks its cells with Tab and Shift+Tab, or a box that types Tab.
bool walksCellsWithTab(const QWidget* w) {
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
    if (const auto* v = qobject_cast<const QAbstractItemView*>(p)) return v->tabKeyNavigation();
  return false;
}
bool typesTab(const QWidget* w) {
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    if (const auto* t = qobject_cast<const QTextEdit*>(p)) return !t->isReadOnly() && !t->tabChangesFocus();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(p)) return !t->isReadOnly() && !t->tabChangesFocus();
  }
  return false;
}

// The options that tick one another off with w, as Qt groups them; empty for any other control.
QList<QAbstractButton*> optionsWith(const QWidget* w) {
  const auto* b = qobject_cast<const QAbstractButton*>(w);
  if (!b || !b->isCheckable()) return {};
  QList<QAbstractButton*> out;
  if (b->group()) {
    if (b->group()->exclusive()) out = b->group()->buttons();
  } else if (b->autoExclusive() && b->parentWidget()) {
    for (QAbstractButton* o : b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      if (o->autoExclusive() && o->isCheckable() && !o->group()) out.append(o);
  }
  return out.size() > 1 ? out : QList<QAbstractButton*>{};
}

// The stops that hold the focus after each of count presses from `from`, as a user walks:
// Ctrl held only where the plain key stays in the control. A stop that is no stop at a later
// step (a control that shows only while another has the focus) goes into passing.
QList<QWidget*> walk(Screen* s, QWidget* from, bool forward, qsizetype count, QSet<QWidget*>& passing) {
  QPointer<Screen> guard(s);
  from->setFocus(Qt::OtherFocusReason);
  settle();
  QList<QWidget*> seen;
  QSet<QWidget*> ever;
  for (qsizetype i = 0; i < count && guard; ++i) {
    const QList<QWidget*> now = ui::tabStops(s);
    for (QWidget* w : ever)
      if (!now.contains(w)) passing.insert(w);
    for (QWidget* w : now) ever.insert(w);
    QWidget* f = s->focusWidget() ? s->focusWidget() : s;
    const bool ctrl = forward ? walksCellsWithTab(f) || typesTab(f) : walksCellsWithTab(f);
    Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (!forward) mods |= Qt::ShiftModifier;
    press(f, forward ? Qt::Key_Tab : Qt::Key_Backtab, mods);
    if (guard) seen.append(ui::tabStopHolding(s, s->focusWidget()));
  }
  return seen;
}

// The steps from one stop to the next of a round of the walk.
QSet<std::pair<QWidget*, QWidget*>> steps(const QList<QWidget*>& round) {
  QSet<std::pair<QWidget*, QWidget*>> out;
  for (qsizetype i = 1; i < round.size(); ++i) out.insert({round[i - 1], round[i]});
  return out;
}

void walkMenu(QMenu* menu, const std::string& at) {
  QList<QAction*> items;
  for (QAction* a : menu->actions())
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) items.append(a);
  QAction* first = menu->activeAction();
  EXPECT_EQ(first, items.value(0)) << at << ": opens with its first item marked";
  QList<QAction*> reached;
  for (QAction* a = first; a && !reached.contains(a);) {
    reached.append(a);
    if (QMenu* sub = a->menu()) {
      press(menu, Qt::Key_Right);
      const std::string in = at + " > " + a->text().toStdString();
      if (QApplication::activePopupWidget() == sub) {
        walkMenu(sub, in);
        press(sub, Qt::Key_Left);
      } else {
        ADD_FAILURE() << in << ": Right opens the item's menu";
      }
    }
    press(menu, Qt::Key_Down);
    a = menu->activeAction();
  }
  QStringList expected, got;
  for (QAction* a : items) expected.append(a->text());
  for (QAction* a : reached) got.append(a->text());
  EXPECT_EQ(got, expected) << at << ": Down walks every item";
}

}  // namespace

void checkTabWalkBothWays(Screen* s, const std::string& where) {
  QPointer<Screen> guard(s);
  const QList<QWidget*> stops = ui::tabStops(s);
  if (stops.isEmpty()) return;
  const qsizetype n = stops.size();
  QPointer<QWidget> first = stops.first();
  QSet<QWidget*> passing;
  const QList<QWidget*> forward = walk(s, first, true, 2 * n, passing);
  if (!guard || !first) return;
  const QList<QWidget*> backward = walk(s, first, false, 2 * n, passing);
  if (!guard) return;
  for (const QList<QWidget*>* way : {&forward, &backward}) {
    const char* how = way == &forward ? "Tab" : "Shift+Tab";
    for (qsizetype i = 0; i < way->size(); ++i) {
      QWidget* w = way->at(i);
      if (!w) {
        ADD_FAILURE() << where << ": " << how << " took the focus off the Tab stops";
        continue;
      }
      // An option group is entered on its ticked option.
      const QList<QAbstractButton*> group = optionsWith(w);
      QWidget* before = i > 0 ? way->at(i - 1) : first.data();
      if (group.isEmpty() || group.contains(qobject_cast<QAbstractButton*>(before))) continue;
      const auto* option = qobject_cast<const QAbstractButton*>(w);
      bool tickedElsewhere = false;
      for (const QAbstractButton* o : group)
        if (o != option && o->isChecked() && o->isEnabled() && o->isVisible()) tickedElsewhere = true;
      EXPECT_FALSE(tickedElsewhere && !option->isChecked())
          << where << ": " << how << " enters an option group on " << nameOf(w) << ", not on its ticked option";
    }
  }
  // A control that shows only beside the box with the focus (the planner's time list beside
  // its time box) is a stop only on the way from that box.
  for (QWidget* w : ui::tabStops(s)) {
    if (passing.contains(w)) continue;
    EXPECT_TRUE(forward.contains(w)) << where << ": Tab never reaches " << nameOf(w);
    EXPECT_TRUE(backward.contains(w)) << where << ": Shift+Tab never reaches " << nameOf(w);
  }
  // Round the second time, Shift+Tab takes every step of Tab the other way.
  QSet<std::pair<QWidget*, QWidget*>> back;
  for (const auto& [from, to] : steps(backward.mid(n - 1))) back.insert({to, from});
  for (const auto& [from, to] : steps(forward.mid(n - 1)))
    EXPECT_TRUE(passing.contains(from) || passing.contains(to) || back.contains(std::pair(from, to)))
        << where << ": Tab goes from " << nameOf(from) << " to " << nameOf(to) << ", Shift+Tab not back";
}

void checkMenuWalk(Screen* s, const std::string& where) {
  auto* bar = qobject_cast<QMenuBar*>(s->menuWidget());
  if (!bar || !bar->isVisible()) return;
  QList<QAction*> titles;
  for (QAction* a : bar->actions())
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) titles.append(a);
  if (titles.isEmpty()) return;
  QPointer<QWidget> before = s->focusWidget();
  press(before ? before.data() : s, Qt::Key_F10);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << where << ": F10 opens no menu";
  if (s->focusWidget() != bar) {
    ADD_FAILURE() << where << ": F10 leaves the focus on " << nameOf(s->focusWidget());
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    settle();
    return;
  }
  // A first menu that cannot open now is marked all the same; Right goes on to the next one.
  if (bar->activeAction() && !bar->activeAction()->isEnabled()) press(bar, Qt::Key_Right);
  for (QAction* title : titles) {
    const std::string at = where + ": the menu " + title->text().toStdString();
    ASSERT_EQ(bar->activeAction(), title) << at << ", reached by Right";
    if (QMenu* menu = title->menu()) {
      press(bar, Qt::Key_Down);
      ASSERT_EQ(QApplication::activePopupWidget(), menu) << at << ", opened by Down";
      walkMenu(menu, at);
      press(menu, Qt::Key_Escape);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << at << ", closed by Esc";
      EXPECT_EQ(s->focusWidget(), bar) << at << ": Esc leaves the menu bar with the keyboard";
      ASSERT_EQ(bar->activeAction(), title) << at << ": Esc leaves its title marked";
    }
    press(bar, Qt::Key_Right);
  }
  EXPECT_EQ(bar->activeAction(), titles.first()) << where << ": Right goes round the titles";
  press(bar, Qt::Key_Escape);
  EXPECT_EQ(bar->activeAction(), nullptr) << where << ": Esc ends the walk of the menu bar";
  if (before) {
    EXPECT_EQ(s->focusWidget(), before.data()) << where << ": Esc gives the focus back";
  }
}

}  // namespace qm::test
