#pragma once
// Keyboard use of a window's controls: which controls Tab stops on and in what order, the
// controls that keep Tab for themselves, and which of several controls that share an
// access key the key presses.
//
// A Tab stop is a control that takes the focus by Tab, is enabled and shown, is not covered
// by a panel or section in front of it and is large enough to show itself (a control a few
// pixels across is a placeholder nobody sees). The stops are visited in reading order,
// container by container: the controls of a panel one after another, lines from the top,
// each line from the left. The options of one group (an exclusive button group, or the
// options of one panel that tick one another off) are one stop, whichever way Tab comes: the
// option with the focus, else the ticked one, else the first in reading order.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace qm::ui {

// Controls narrower or lower than this, in pixels, take no Tab stop.
inline constexpr int kSmallestTabStop = 6;

bool isTabStop(const QWidget* w);
// Whether a panel, section or other control in front covers the control.
bool isCovered(const QWidget* w);
// The Tab stops of the window (or of any container) in reading order.
QList<QWidget*> tabStops(QWidget* window);
// The stop that holds the control with the focus (the control itself, or the grid or list
// whose editor has the focus); nullptr when none does.
QWidget* tabStopHolding(QWidget* window, QWidget* focus);
// The next (or previous) stop after the one holding from, wrapping round; the first (or
// last) stop when from is in none. nullptr when the window has no stop.
QWidget* nextTabStop(QWidget* window, QWidget* from, bool forward);

// A control that takes Tab as a key of its own: a rich-text or multi-line box that types it,
// a grid or list that walks its cells with it. Ctrl+Tab leaves such a control.
bool takesTabItself(const QWidget* w);
// A control that takes Shift+Tab as a key of its own: a grid or list that walks its cells back
// with it. A box that types Tab types nothing for Shift+Tab, which leaves it backwards, as it
// leaves Qt's own text boxes.
bool takesBacktabItself(const QWidget* w);

// The access key of a caption ("E&xit" gives 'x', lower case); a null character when it has
// none ("&&" is a plain "&").
QChar accessKeyOf(const QString& caption);
// The caption whose access key a control carries: a button's text, a group box's title, a
// label's text when it names another control.
QString accessKeyCaption(const QWidget* w);
// The controls of the window that show the access key and would act on it now (shown,
// enabled, not covered), in reading order; those whose key is set aside included.
QList<QWidget*> controlsWithAccessKey(QWidget* window, QChar key);
// Every control of the window that marks the key in its caption and is shown and enabled,
// covered or too small to see included: the ones Qt's own shortcuts choose among.
QList<QWidget*> controlsMarkingAccessKey(QWidget* window, QChar key);
// Of several controls with one access key, the one in front: the control of a section or
// panel wins over a control that stands beside that section on the window itself, and of
// two panels the one stacked in front wins. The first in reading order when none is in
// front of the others.
QWidget* frontmostOf(const QList<QWidget*>& controls);
// The control an access key presses now: of the controls that show the key and do not set
// it aside, the one in front of every other; nullptr when none, or when two stand side by
// side and neither is in front.
QWidget* accessKeyTarget(QWidget* window, QChar key);
// Each group of shown, enabled controls of the window that carry one access key with none
// of them in front of all the others: a key that cannot say what it presses.
QList<QList<QWidget*>> accessKeyClashes(QWidget* window);
// Each group of controls shown together in the window (shown, enabled, not covered) whose
// captions mark one access key, whichever of them the key would press.
QList<QList<QWidget*>> sharedAccessKeys(QWidget* window);
// The shown title of the window's menu bar that marks the key; nullptr when none. A control
// shown in the window that marks the same key takes it: the menu is still opened by F10 or
// Alt and the arrows. A disabled title counts only with includeDisabled (Qt's shortcuts
// still count it, and would take the key from the control).
QAction* menuTitleWithAccessKey(QWidget* window, QChar key, bool includeDisabled = false);
// The shown titles of the window's menu bar whose access key another shown title marks too.
QStringList menuTitleClashes(QWidget* window);
// Sets a control's access key aside: the caption keeps its mark, but where another shown
// control carries the same key, that one takes the key. For two buttons of one panel whose
// captions mark one letter.
void setAccessKeyAside(QWidget* w, bool aside);
bool isAccessKeyAside(const QWidget* w);
// What the access key does to the control: a button is pressed (an option ticked, a check
// box toggled), a label gives the focus to the control it names, any other control takes
// the focus.
void triggerAccessKey(QWidget* control);

}  // namespace qm::ui
