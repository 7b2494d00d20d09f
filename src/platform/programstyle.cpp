#include "platform/programstyle.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace qm::ui {
namespace {

class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // Some styles (Fusion among them) draw a title marked only while its menu is open. While
    // the menu bar has the keyboard, its marked title is drawn as an open one is; a title
    // the pointer only passes over keeps the style's own look.
    if (element == CE_MenuBarItem && (option->state & State_Selected) && !(option->state & State_Sunken) &&
        qobject_cast<const QMenuBar*>(widget) && widget->hasFocus()) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem marked(*item);
        marked.state |= State_Sunken;
        QProxyStyle::drawControl(element, &marked, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

void installProgramStyle() {
  static const bool installed = [] {
    // Made afresh by its name: the application owns (and deletes) the style it replaces.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    return true;
  }();
  (void)installed;
}

}  // namespace qm::ui
