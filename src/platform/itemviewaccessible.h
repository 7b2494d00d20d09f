#pragma once
// What a screen reader reads of the focus in lists and grids, and of controls that pass
// their focus on to a part of theirs.
//
// A list or table view reads as a table of cells (a list as a column of items), with its
// headings as heading cells. Only the current cell of a view that has the keyboard focus
// reports the focused state: a view without the focus, shown or hidden, has no focused cell
// (Qt's own reading marks every view's current cell focused, so a screen with several lists
// reported several focused cells at once). A plain control whose focus goes to a part of it
// (a grid to its view, a scroll area's viewport to the area, a calendar to its month table)
// does not report the focus its part has.
class QAccessibleInterface;
class QObject;
class QString;

namespace qm::ui {

// The accessibility factory for these controls (installed by installAccessibility).
QAccessibleInterface* itemViewAccessible(const QString& className, QObject* o);

}  // namespace qm::ui
