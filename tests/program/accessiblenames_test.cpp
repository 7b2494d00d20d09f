// What a screen reader reads of every screen: each control a user can reach, and each one
// that shows a text, has a name a person can read.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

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
  // A combo box reads as its value on Linux; its name is what its label relation gives.
  const QString name = qobject_cast<QComboBox*>(w) ? w->accessibleName() : a->text(QAccessible::Name);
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

TEST_F(ScreenWalkTest, EveryControlOfEveryScreenHasAName) {
  walkHiddenPanels_ = true;
  for (qint16 mode : {qint16(0), qint16(9)}) {
    programState().DisplayMode = mode;
    SCOPED_TRACE(mode == 0 ? "full screen" : "smaller display");
    walkEveryScreen([](Screen* s) {
      QStringList faults;
      for (QWidget* w : shownControls(s)) {
        const QString fault = nameFault(w);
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
