#include "platform/accessibletree.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace qm::ui {
namespace {

constexpr const char* kDecorative = "qmDecorative";
// The covered state a control last reported to a screen reader.
constexpr const char* kToldCovered = "qmToldCovered";

// A widget that paints every pixel of its rectangle, so nothing behind it shows through.
bool isOpaque(const QWidget* w) { return w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent); }

// What front and the shown widgets inside it paint over, within clip (both in the window's
// coordinates): a panel that leaves its face unpainted may hold one that paints it (a
// preview's page area, a grid's cells).
QRegion paintedOver(const QWidget* front, const QRect& clip) {
  if (front->isWindow() || front->isHidden()) return {};
  const QRect place = QRect(front->mapTo(front->window(), QPoint(0, 0)), front->size()) & clip;
  if (place.isEmpty()) return {};
  if (isOpaque(front)) return QRegion(place);
  QRegion painted;
  for (const QObject* c : front->children())
    if (c->isWidgetType()) painted += paintedOver(static_cast<const QWidget*>(c), place);
  return painted;
}

// A part in view narrower than this across, a pixel or two left beside a panel by rounding
// of the proportional layout, shows nothing a user could read or use.
constexpr int kSliver = 4;

// Whether the region holds a square of kSliver pixels (its four corners, at least).
bool holdsMoreThanSlivers(const QRegion& r) {
  const int d = kSliver - 1;
  return !(r & r.translated(-d, 0) & r.translated(0, -d) & r.translated(-d, -d)).isEmpty();
}

bool isDecorativeInterface(QAccessibleInterface* iface) { return iface && isDecorative(iface->object()); }

bool holdsDecorative(const QObject* o) {
  if (!o) return false;
  for (const QObject* c : o->children())
    if (c->isWidgetType() && isDecorative(c)) return true;
  return false;
}

// The control being given its interface: while it is, the other factories answer for it.
const QObject* resolving = nullptr;

// The interface a control reads through: the one the other factories give it, with what the
// window shows of it. A control covered by a panel in front reports the offscreen state (no
// longer showing); a panel's decorative children are left out of its children.
class ShownAccessible : public QAccessibleInterface {
 public:
  ShownAccessible(QAccessibleInterface* inner, QAccessible::Id innerId) : inner_(inner), innerId_(innerId) {}
  ~ShownAccessible() override { QAccessible::deleteAccessibleInterface(innerId_); }

  QAccessibleInterface* inner() const { return inner_; }

  bool isValid() const override { return inner_->isValid(); }
  QObject* object() const override { return inner_->object(); }
  QWindow* window() const override { return inner_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return inner_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return self(inner_->focusChild()); }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* at = self(inner_->childAt(x, y));
    if (!isDecorativeInterface(at)) return at;
    // The decoration is passed over for the child under it, if any.
    const QList<QAccessibleInterface*> children = readChildren();
    for (qsizetype i = children.size() - 1; i >= 0; --i)
      if (children[i]->rect().contains(x, y) && !children[i]->state().invisible) return children[i];
    return nullptr;
  }
  QAccessibleInterface* parent() const override { return inner_->parent(); }
  QAccessibleInterface* child(int index) const override {
    if (!holdsDecorative(object())) return inner_->child(index);
    const QList<QAccessibleInterface*> children = readChildren();
    return index >= 0 && index < children.size() ? children[index] : nullptr;
  }
  int childCount() const override {
    if (!holdsDecorative(object())) return inner_->childCount();
    return int(readChildren().size());
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!holdsDecorative(object())) return inner_->indexOfChild(c);
    return int(readChildren().indexOf(const_cast<QAccessibleInterface*>(c)));
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && isDecorative(object())) return {};
    return inner_->text(t);
  }
  void setText(QAccessible::Text t, const QString& text) override { inner_->setText(t, text); }
  QRect rect() const override { return inner_->rect(); }
  QAccessible::Role role() const override { return inner_->role(); }
  QAccessible::State state() const override {
    QAccessible::State s = inner_->state();
    if (s.invisible) return s;
    const bool covered = coveredByPanelInFront(qobject_cast<const QWidget*>(object()));
    if (covered) s.offscreen = true;
    // Kept for the watch below, which tells the reader when this changes.
    if (QObject* o = object(); o && o->property(kToldCovered) != QVariant(covered))
      o->setProperty(kToldCovered, covered);
    return s;
  }
  QColor foregroundColor() const override { return inner_->foregroundColor(); }
  QColor backgroundColor() const override { return inner_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface && isDecorative(object())) return nullptr;
    return inner_->interface_cast(t);
  }
  void virtual_hook(int id, void* data) override { inner_->virtual_hook(id, data); }

 private:
  // The inner interface answers for itself where it names itself.
  QAccessibleInterface* self(QAccessibleInterface* iface) const {
    return iface == inner_ ? const_cast<ShownAccessible*>(this) : iface;
  }
  QList<QAccessibleInterface*> readChildren() const {
    QList<QAccessibleInterface*> out;
    const int n = inner_->childCount();
    for (int i = 0; i < n; ++i) {
      QAccessibleInterface* c = inner_->child(i);
      if (c && !isDecorativeInterface(c)) out.append(c);
    }
    return out;
  }

  QAccessibleInterface* inner_;
  QAccessible::Id innerId_;
};

AccessibleEventHandler showingChangeHandler = nullptr;

bool listening() { return showingChangeHandler || QAccessible::isActive(); }

// Watches every widget's showing, hiding and raising; a window where any of these happened
// is looked over once, after the events of the moment have run (a screen that shows a panel
// hides and shows many controls at once).
class ShowingWatch : public QObject {
 public:
  explicit ShowingWatch(QObject* parent) : QObject(parent) {
    pass_.setSingleShot(true);
    pass_.setInterval(0);
    connect(&pass_, &QTimer::timeout, this, &ShowingWatch::lookOver);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t != QEvent::Show && t != QEvent::Hide && t != QEvent::ZOrderChange) return false;
    if (!o->isWidgetType() || static_cast<QWidget*>(o)->isWindow() || !listening()) return false;
    QWidget* window = static_cast<QWidget*>(o)->window();
    if (!windows_.contains(window)) windows_.append(window);
    if (!pass_.isActive()) pass_.start();
    return false;
  }

 private:
  // Each control of the windows whose covered state the reader was told and that has changed
  // gets a state change; a control hidden meanwhile was told so by Qt itself.
  void lookOver() {
    const QList<QPointer<QWidget>> windows = std::exchange(windows_, {});
    if (!listening()) return;
    for (const QPointer<QWidget>& window : windows) {
      if (!window || !window->isVisible()) continue;
      for (QWidget* c : window->findChildren<QWidget*>()) {
        const QVariant told = c->property(kToldCovered);
        if (!told.isValid() || !c->isVisible() || c->window() != window) continue;
        const bool covered = coveredByPanelInFront(c);
        if (covered == told.toBool()) continue;
        c->setProperty(kToldCovered, covered);
        QAccessible::State changed;
        changed.offscreen = true;
        QAccessibleStateChangeEvent event(c, changed);
        tell(&event);
        // The Linux bridge passes on no offscreen change, but tells a hide or show as the
        // control's showing state.
        QAccessibleEvent showing(c, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
        tell(&showing);
      }
    }
  }

  static void tell(QAccessibleEvent* e) {
    if (showingChangeHandler) showingChangeHandler(e);
    else QAccessible::updateAccessibility(e);
  }

  QList<QPointer<QWidget>> windows_;
  QTimer pass_;
};

}  // namespace

void setShowingChangeHandler(AccessibleEventHandler handler) { showingChangeHandler = handler; }

void watchShowingChanges() {
  static QPointer<ShowingWatch> watch;
  if (watch || !QCoreApplication::instance()) return;
  watch = new ShowingWatch(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(watch);
}

bool coveredByPanelInFront(const QWidget* w) {
  if (!w || w->isWindow() || !w->isVisible()) return false;
  const QWidget* window = w->window();
  const auto placeOf = [window](const QWidget* x) { return QRect(x->mapTo(window, QPoint(0, 0)), x->size()); };
  // The part of the control its panels leave in view, in the window's coordinates.
  QRect shown = placeOf(w);
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) shown &= placeOf(p);
  if (shown.isEmpty()) return false;
  // Less what the widgets in front paint over: the siblings after it in their panel's
  // children, and after each panel it stands in.
  QRegion rest(shown);
  for (const QWidget* at = w; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
    const QObjectList& siblings = at->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(at)) + 1; i < siblings.size(); ++i) {
      if (!siblings[i]->isWidgetType()) continue;
      rest -= paintedOver(static_cast<const QWidget*>(siblings[i]), rest.boundingRect());
      if (rest.isEmpty()) return true;
    }
  }
  return rest != QRegion(shown) && !holdsMoreThanSlivers(rest);
}

void setDecorative(QWidget* w, bool on) {
  if (w) w->setProperty(kDecorative, on);
}

bool isDecorative(const QObject* o) { return o && o->property(kDecorative).toBool(); }

QAccessibleInterface* underlyingAccessible(QAccessibleInterface* iface) {
  if (auto* shown = dynamic_cast<ShownAccessible*>(iface)) return shown->inner();
  return iface;
}

QAccessibleInterface* shownAccessible(const QString& className, QObject* o) {
  if (!o || o == resolving || !o->isWidgetType() || static_cast<QWidget*>(o)->isWindow()) return nullptr;
  // Asked first, with the most derived class name: the interface it reads through otherwise
  // is made (and kept by Qt for as long as the control lives) and laid under this one.
  if (className != QLatin1String(o->metaObject()->className())) return nullptr;
  const QObject* outer = resolving;
  resolving = o;
  QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(o);
  resolving = outer;
  if (!inner) return nullptr;
  return new ShownAccessible(inner, QAccessible::uniqueId(inner));
}

}  // namespace qm::ui
