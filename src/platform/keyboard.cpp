#include "platform/keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace qm::ui {
namespace {

// Controls whose inner parts (editors, line fields, arrows) belong to them: Tab stops on
// the control, never inside it.
bool isCompound(const QWidget* w) {
  return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w);
}

// Inside a compound control below the window.
bool insideCompound(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (isCompound(p)) return true;
  return false;
}

QRect rectInWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// Reading order of controls by their rectangles: lines from the top (a control whose top lies
// above the middle of a line's first control belongs to that line), each from the left.
template <class W, class RectOf>
void sortReadingOrder(QList<W*>& ws, RectOf rectOf) {
  std::stable_sort(ws.begin(), ws.end(), [&](const W* a, const W* b) { return rectOf(a).y() < rectOf(b).y(); });
  QList<W*> out;
  qsizetype i = 0;
  while (i < ws.size()) {
    const QRect first = rectOf(ws[i]);
    const int middle = first.y() + std::max(1, first.height() / 2);
    qsizetype j = i + 1;
    while (j < ws.size() && rectOf(ws[j]).y() < middle) ++j;
    QList<W*> line = ws.mid(i, j - i);
    std::stable_sort(line.begin(), line.end(), [&](const W* a, const W* b) { return rectOf(a).x() < rectOf(b).x(); });
    out += line;
    i = j;
  }
  ws = out;
}

// Reading order of controls of one container.
void sortReadingOrder(QList<QWidget*>& ws) {
  sortReadingOrder(ws, [](const QWidget* w) { return w->geometry(); });
}

// Every shown control below container in reading order, container by container.
void collect(QWidget* container, QList<QWidget*>& out) {
  QList<QWidget*> kids;
  for (QObject* o : container->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow() && !w->isHidden()) kids.append(w);
  }
  sortReadingOrder(kids);
  for (QWidget* w : kids) {
    out.append(w);
    if (!isCompound(w)) collect(w, out);
  }
}

// The child of ancestor that holds w (w itself when it is a child of ancestor).
QWidget* branchOf(QWidget* ancestor, QWidget* w) {
  while (w && w->parentWidget() != ancestor) w = w->parentWidget();
  return w;
}

QWidget* commonAncestor(QWidget* a, QWidget* b) {
  for (QWidget* p = a->parentWidget(); p; p = p->parentWidget())
    if (p->isAncestorOf(b)) return p;
  return nullptr;
}

// Whether b is in front of a, by the rule of frontmostOf.
bool inFrontOf(QWidget* b, QWidget* a) {
  QWidget* top = commonAncestor(a, b);
  if (!top) return false;
  QWidget* ba = branchOf(top, a);
  QWidget* bb = branchOf(top, b);
  const bool aInPanel = ba != a;
  const bool bInPanel = bb != b;
  if (aInPanel != bInPanel) return bInPanel;
  if (!aInPanel) return false;
  const QObjectList& kids = top->children();
  return kids.indexOf(bb) > kids.indexOf(ba);
}

}  // namespace

bool isCovered(const QWidget* w) {
  const QWidget* window = w->window();
  if (window == w) return false;
  const QRect r = rectInWindow(w);
  QWidget* hit = window->childAt(r.center());
  if (!hit || hit == w || w->isAncestorOf(hit)) return false;
  // What lies on the centre counts as covering only when it hides the whole control: a
  // small label over part of a control leaves it in sight.
  for (QWidget* p = hit; p && p != window; p = p->parentWidget()) {
    if (p->isAncestorOf(w)) return false;
    QWidget* parent = p->parentWidget();
    if (parent && parent->isAncestorOf(w)) return rectInWindow(p).contains(r);
  }
  return false;
}

namespace {

// The options that Tab takes as one stop with w: the buttons of w's exclusive button group,
// or the auto-exclusive options beside w in its panel that no button group holds. Empty for a
// control of no such group.
QList<QAbstractButton*> optionGroupOf(const QWidget* w) {
  const auto* b = qobject_cast<const QAbstractButton*>(w);
  if (!b || !b->isCheckable()) return {};
  QList<QAbstractButton*> out;
  if (QButtonGroup* g = b->group()) {
    if (g->exclusive()) out = g->buttons();
  } else if (b->autoExclusive() && b->parentWidget()) {
    for (QObject* o : b->parentWidget()->children())
      if (auto* option = qobject_cast<QAbstractButton*>(o);
          option && option->autoExclusive() && option->isCheckable() && !option->group())
        out.append(option);
  }
  return out.size() > 1 ? out : QList<QAbstractButton*>{};
}

// Whether w could be a Tab stop, leaving aside which option of its group takes the stop. Qt
// takes Tab focus from every option of a group but the one focused last; here an option
// counts by the focus it was given (a StrongFocus option keeps ClickFocus after that).
bool mayTakeTabStop(const QWidget* w, bool grouped) {
  if (!w || w->isWindow() || w->focusProxy()) return false;
  if (!(w->focusPolicy() & (grouped ? Qt::ClickFocus : Qt::TabFocus))) return false;
  if (!w->isEnabled() || !w->isVisibleTo(w->window())) return false;
  if (w->width() < kSmallestTabStop || w->height() < kSmallestTabStop) return false;
  if (insideCompound(w)) return false;
  return !isCovered(w);
}

// The option of a group that takes the group's stop: the one with the focus, else the ticked
// one, else the first in reading order; nullptr when none could.
const QWidget* optionGroupStop(const QList<QAbstractButton*>& group) {
  QList<QAbstractButton*> able;
  for (QAbstractButton* b : group)
    if (mayTakeTabStop(b, true)) able.append(b);
  if (able.isEmpty()) return nullptr;
  const QWidget* focus = able.first()->window()->focusWidget();
  for (QAbstractButton* b : able)
    if (b == focus) return b;
  for (QAbstractButton* b : able)
    if (b->isChecked()) return b;
  sortReadingOrder(able, [](const QAbstractButton* b) { return rectInWindow(b); });
  return able.first();
}

}  // namespace

bool isTabStop(const QWidget* w) {
  const QList<QAbstractButton*> group = optionGroupOf(w);
  if (!mayTakeTabStop(w, !group.isEmpty())) return false;
  return group.isEmpty() || optionGroupStop(group) == w;
}

QList<QWidget*> tabStops(QWidget* window) {
  QList<QWidget*> all;
  collect(window, all);
  QList<QWidget*> stops;
  for (QWidget* w : all)
    if (isTabStop(w)) stops.append(w);
  return stops;
}

QWidget* tabStopHolding(QWidget* window, QWidget* focus) {
  if (!focus) return nullptr;
  const QList<QWidget*> stops = tabStops(window);
  for (QWidget* p = focus; p; p = p->parentWidget()) {
    if (stops.contains(p)) return p;
    // A control whose focus goes to another (a grid to its view) is held by that one.
    for (QWidget* s : stops)
      if (p->focusProxy() == s) return s;
    if (p == window) break;
  }
  return nullptr;
}

QWidget* nextTabStop(QWidget* window, QWidget* from, bool forward) {
  const QList<QWidget*> stops = tabStops(window);
  if (stops.isEmpty()) return nullptr;
  QWidget* at = tabStopHolding(window, from);
  const qsizetype i = at ? stops.indexOf(at) : -1;
  if (i < 0) return forward ? stops.first() : stops.last();
  const qsizetype n = stops.size();
  return stops[(i + (forward ? 1 : n - 1)) % n];
}

bool takesTabItself(const QWidget* w) {
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    if (auto* t = qobject_cast<const QTextEdit*>(p)) return !t->tabChangesFocus() && !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(p)) return !t->tabChangesFocus() && !t->isReadOnly();
    if (auto* v = qobject_cast<const QAbstractItemView*>(p)) return v->tabKeyNavigation();
  }
  return false;
}

bool takesBacktabItself(const QWidget* w) {
  for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
    if (qobject_cast<const QTextEdit*>(p) || qobject_cast<const QPlainTextEdit*>(p)) return false;
    if (auto* v = qobject_cast<const QAbstractItemView*>(p)) return v->tabKeyNavigation();
  }
  return false;
}

QChar accessKeyOf(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return {};
}

QString accessKeyCaption(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->buddy() ? l->text() : QString();
  return {};
}

QList<QWidget*> controlsWithAccessKey(QWidget* window, QChar key) {
  QList<QWidget*> all;
  collect(window, all);
  QList<QWidget*> out;
  const QChar k = key.toLower();
  for (QWidget* w : all) {
    if (!w->isEnabled() || !w->isVisibleTo(window) || w->width() < kSmallestTabStop || w->height() < kSmallestTabStop ||
        isCovered(w))
      continue;
    if (accessKeyOf(accessKeyCaption(w)) == k) out.append(w);
  }
  return out;
}

QList<QWidget*> controlsMarkingAccessKey(QWidget* window, QChar key) {
  QList<QWidget*> all;
  collect(window, all);
  QList<QWidget*> out;
  const QChar k = key.toLower();
  for (QWidget* w : all)
    if (w->isEnabled() && w->isVisibleTo(window) && accessKeyOf(accessKeyCaption(w)) == k) out.append(w);
  return out;
}

QWidget* frontmostOf(const QList<QWidget*>& controls) {
  QWidget* best = nullptr;
  for (QWidget* w : controls)
    if (!best || inFrontOf(w, best)) best = w;
  return best;
}

namespace {
// The shown titles of a main window's menu bar.
QList<QAction*> menuTitles(QWidget* window) {
  auto* main = qobject_cast<QMainWindow*>(window);
  auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
  if (!bar || !bar->isVisibleTo(window)) return {};
  QList<QAction*> out;
  for (QAction* a : bar->actions())
    if (a->isVisible() && !a->isSeparator()) out.append(a);
  return out;
}
}  // namespace

QAction* menuTitleWithAccessKey(QWidget* window, QChar key, bool includeDisabled) {
  const QChar k = key.toLower();
  for (QAction* a : menuTitles(window))
    if ((includeDisabled || a->isEnabled()) && accessKeyOf(a->text()) == k) return a;
  return nullptr;
}

QStringList menuTitleClashes(QWidget* window) {
  const QList<QAction*> titles = menuTitles(window);
  QStringList out;
  for (QAction* a : titles) {
    const QChar k = accessKeyOf(a->text());
    if (k.isNull()) continue;
    for (QAction* b : titles)
      if (b != a && accessKeyOf(b->text()) == k) {
        out.append(a->text());
        break;
      }
  }
  return out;
}

void setAccessKeyAside(QWidget* w, bool aside) { w->setProperty("qmAccessKeyAside", aside); }
bool isAccessKeyAside(const QWidget* w) { return w->property("qmAccessKeyAside").toBool(); }

QWidget* accessKeyTarget(QWidget* window, QChar key) {
  QList<QWidget*> ws = controlsWithAccessKey(window, key);
  if (ws.size() > 1) ws.removeIf([](const QWidget* w) { return isAccessKeyAside(w); });
  QWidget* front = frontmostOf(ws);
  for (QWidget* w : ws)
    if (w != front && !inFrontOf(front, w)) return nullptr;
  return front;
}

namespace {

// The controls of a window, and the access keys their captions mark, each once, in the
// order the controls come.
QList<QChar> markedAccessKeys(QWidget* window, QList<QWidget*>& all) {
  collect(window, all);
  QList<QChar> keys;
  for (QWidget* w : all) {
    const QChar k = accessKeyOf(accessKeyCaption(w));
    if (!k.isNull() && !keys.contains(k)) keys.append(k);
  }
  return keys;
}

}  // namespace

QList<QList<QWidget*>> accessKeyClashes(QWidget* window) {
  QList<QWidget*> all;
  const QList<QChar> keys = markedAccessKeys(window, all);
  QList<QList<QWidget*>> out;
  for (QChar k : keys) {
    const QList<QWidget*> ws = controlsWithAccessKey(window, k);
    if (ws.size() > 1 && !accessKeyTarget(window, k)) {
      QList<QWidget*> shown = ws;
      shown.removeIf([](const QWidget* w) { return isAccessKeyAside(w); });
      out.append(shown);
    }
  }
  return out;
}

QList<QList<QWidget*>> sharedAccessKeys(QWidget* window) {
  QList<QWidget*> all;
  const QList<QChar> keys = markedAccessKeys(window, all);
  QList<QList<QWidget*>> out;
  for (QChar k : keys) {
    QList<QWidget*> ws;
    for (QWidget* w : all)
      if (w->isVisibleTo(window) && w->width() >= kSmallestTabStop && w->height() >= kSmallestTabStop &&
          !isCovered(w) && accessKeyOf(accessKeyCaption(w)) == k)
        ws.append(w);
    if (ws.size() > 1) out.append(ws);
  }
  return out;
}

void triggerAccessKey(QWidget* control) {
  if (auto* l = qobject_cast<QLabel*>(control)) {
    if (QWidget* buddy = l->buddy()) buddy->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  if (auto* g = qobject_cast<QGroupBox*>(control)) {
    if (g->isCheckable()) {
      g->setFocus(Qt::ShortcutFocusReason);
      g->setChecked(!g->isChecked());
    } else if (const QList<QWidget*> inside = tabStops(g); !inside.isEmpty()) {
      inside.first()->setFocus(Qt::ShortcutFocusReason);
    }
    return;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(control)) {
    if (b->focusPolicy() != Qt::NoFocus) b->setFocus(Qt::ShortcutFocusReason);
    // A ticked option stays ticked, as a click on it leaves it.
    b->click();
    return;
  }
  control->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace qm::ui
