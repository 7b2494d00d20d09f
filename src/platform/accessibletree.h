#pragma once
// What a screen reader finds of a window as it shows: a control that a panel in front hides
// from sight is not reported as showing, and a label that only decorates (a shadow under a
// title, a second copy of a name) is not in the tree at all.
//
// Every control that is not a window reads through one interface of ours laid over the one
// it would read through otherwise (the program's own or Qt's), so the rule holds for every
// kind of control alike.
class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

namespace qm::ui {

// Whether the control is shown but hidden from sight: the widgets in front of it (the later
// siblings of the control and of each panel it stands in, and the widgets inside them) that
// are shown and fill their background paint over all of the control that its panels leave in
// view, but for slivers a few pixels across.
bool coveredByPanelInFront(const QWidget* w);

// Marks a control as decoration: it is left out of its panel's children for a screen reader
// and reads no name or text of its own.
void setDecorative(QWidget* w, bool on = true);
bool isDecorative(const QObject* o);

// The interface under the one laid over it, for code that needs its own kind of interface
// back (the interface itself when none is laid over it).
QAccessibleInterface* underlyingAccessible(QAccessibleInterface* iface);

// The accessibility factory that lays the interface over every control (installed by
// installAccessibility, after the others, so it is asked first).
QAccessibleInterface* shownAccessible(const QString& className, QObject* o);

// Where the changes of a control's showing under a panel go. When a panel is shown, hidden or
// raised, each control whose covered state a screen reader was told and has changed since gets
// a state change (offscreen) and a hide or show once the events have settled, so a reader that keeps the states
// it was told reads the new ones. That is done only while accessibility is active, or while a
// handler is set here (the test seam: the events go to it instead of to Qt's accessibility);
// nullptr gives them back to Qt.
using AccessibleEventHandler = void (*)(QAccessibleEvent* event);
void setShowingChangeHandler(AccessibleEventHandler handler);

// Starts the watch that sends those changes (installed by installAccessibility).
void watchShowingChanges();

}  // namespace qm::ui
