// What a screen reader reads of every screen: each control a user can reach, and each one
// that shows a text, has a name a person can read.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include "platform/accessibletree.h"
#include "platform/controls.h"
#include "screenwalk.h"

namespace qm {
namespace {

using test::ScreenWalkTest;

// The text a control shows, empty when it shows none.
QString shownText(const QWidget* w) {
  if (const auto* l = qobject_cast<const ui::Label*>(w)) return ui::captionText(l->caption()).trimmed();
  if (const auto* p = qobject_cast<const ui::Panel3D*>(w)) return ui::captionText(p->caption()).trimmed();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return ui::captionText(b->text()).trimmed();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().trimmed();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return ui::captionText(g->title()).trimmed();
  return {};
}

// What is wrong with the name of a reachable control, empty when nothing is.
QString nameFault(QWidget* w) {
  const bool reachable = (w->focusPolicy() & Qt::TabFocus) != 0;
  const QString text = shownText(w);
  // A control that neither takes the focus nor shows a text is read only by a name it was given.
  if (!reachable && text.isEmpty() && w->accessibleName().isEmpty()) return {};
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  if (!a) return QStringLiteral("no accessible interface");
  const QString name = a->text(QAccessible::Name);
  // A drop-down list reads its label, with the entry it shows as its value.
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    const QString value = combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
    if (a->text(QAccessible::Value) != value)
      return QStringLiteral("value \"%1\" instead of \"%2\"").arg(a->text(QAccessible::Value), value);
    if (!value.isEmpty() && name == value) return QStringLiteral("reads as its value \"%1\"").arg(name);
  }
  static const QRegularExpression designName(QStringLiteral("^[A-Za-z]+[0-9]*(\\([0-9]+\\)|_[0-9]+)?$"));
  if (name.isEmpty()) return QStringLiteral("no name");
  if (name != name.trimmed()) return QStringLiteral("blank around the name \"%1\"").arg(name);
  if (name == w->objectName() || (designName.match(name).hasMatch() && name.contains(QRegularExpression("[0-9]"))))
    return QStringLiteral("design name \"%1\"").arg(name);
  // A box no label names reads as the frame around it, which names the frame, not the box.
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
      if (auto* g = qobject_cast<QGroupBox*>(p); g && name == ui::captionText(g->title()).trimmed())
        return QStringLiteral("named by its frame \"%1\"").arg(name);
  // A label or a panel whose name is not what it shows still reads what it shows.
  if ((qobject_cast<ui::Label*>(w) || qobject_cast<ui::Panel3D*>(w)) && !text.isEmpty()) {
    QAccessibleTextInterface* t = a->textInterface();
    if (!t) return QStringLiteral("its text \"%1\" is not read").arg(text);
    if (t->text(0, t->characterCount()).simplified() !=
        QString(text).replace(u'\r', u' ').replace(u'\n', u' ').simplified())
      return QStringLiteral("reads \"%1\" instead of \"%2\"").arg(t->text(0, t->characterCount()), text);
  }
  return {};
}

// A box: a control a label names.
bool isBox(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

QRect rectIn(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The box a label is read as naming, as a sighted user sees the screen: of the boxes on the
// label's panel, the nearest after it on its line, else the one right under it whose width
// holds the label's left edge.
const QWidget* boxOfLabel(const QWidget* label, const QList<QWidget*>& boxes, const QWidget* window) {
  const QRect l = rectIn(label, window);
  const QWidget* beside = nullptr;
  const QWidget* under = nullptr;
  int besideGap = 0, underGap = 0;
  const int slack = 4;
  for (const QWidget* box : boxes) {
    if (!label->parentWidget()->isAncestorOf(box)) continue;
    const QRect b = rectIn(box, window);
    const int middle = l.center().y();
    if (middle >= b.top() && middle <= b.bottom() && b.left() >= l.right() - slack) {
      const int gap = b.left() - l.right();
      if (gap <= std::max(b.height() * 4, 60) && (!beside || gap < besideGap)) {
        beside = box;
        besideGap = gap;
      }
    } else if (b.top() >= l.bottom() - slack && l.left() >= b.left() - slack && l.left() < b.right()) {
      const int gap = b.top() - l.bottom();
      if (gap <= b.height() && (!under || gap < underGap)) {
        under = box;
        underGap = gap;
      }
    }
  }
  return beside ? beside : under;
}

// What is wrong with the label a box is named by, empty when nothing is: a box must not read
// the label of another box (a heading over a column of boxes names each box of the column).
QString labelFault(QWidget* box, const QList<QWidget*>& boxes, const QList<QWidget*>& labels) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
  const QString name = a ? a->text(QAccessible::Name) : QString();
  if (name.isEmpty()) return {};
  const QWidget* window = box->window();
  const QWidget* other = nullptr;
  for (const QWidget* label : labels) {
    if (shownText(label).replace(u'\r', u' ').replace(u'\n', u' ').simplified() != name) continue;
    const QWidget* named = boxOfLabel(label, boxes, window);
    if (!named) continue;
    if (named == box) return {};
    const QRect n = rectIn(named, window), b = rectIn(box, window);
    const int slack = 4;
    if (std::abs(n.left() - b.left()) <= slack && std::abs(n.right() - b.right()) <= slack && b.top() > n.top())
      return {};
    other = named;
  }
  if (!other) return {};
  return QStringLiteral("named \"%1\" by the label of %2 (%3)")
      .arg(name, other->objectName(), QString::fromLatin1(other->metaObject()->className()));
}

TEST_F(ScreenWalkTest, EveryControlOfEveryScreenHasAName) {
  walkHiddenPanels_ = true;
  for (DisplaySize mode : {DisplaySize::FullScreen, DisplaySize::Smaller}) {
    programState().DisplayMode = mode;
    SCOPED_TRACE(mode == DisplaySize::FullScreen ? "full screen" : "smaller display");
    walkEveryScreen([](Screen* s) {
      QStringList faults;
      const QList<QWidget*> controls = shownControls(s);
      QList<QWidget*> boxes, labels;
      for (QWidget* w : controls) {
        if (ui::isDecorative(w)) continue;
        if (isBox(w)) boxes << w;
        else if ((qobject_cast<ui::Label*>(w) || qobject_cast<QLabel*>(w)) && !shownText(w).isEmpty()) labels << w;
      }
      for (QWidget* w : controls) {
        // Decoration is not in the tree a screen reader is given.
        if (ui::isDecorative(w)) continue;
        QString fault = nameFault(w);
        if (fault.isEmpty() && isBox(w)) fault = labelFault(w, boxes, labels);
        if (!fault.isEmpty()) faults << describe(w) + QStringLiteral(": ") + fault;
        // The line an editable combo box is typed in is reached on its own by a screen reader.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
          const QString lineFault = nameFault(combo->lineEdit());
          if (!lineFault.isEmpty()) faults << describe(w) + QStringLiteral(" (its line): ") + lineFault;
        }
      }
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    });
  }
}

}  // namespace
}  // namespace qm
