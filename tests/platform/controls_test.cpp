// A command that closes its screen destroys the control that was clicked: the control must
// not touch itself afterwards.
#include "platform/controls.h"

#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace qm {
namespace {

class ControlsTest : public test::QmTest {};

TEST_F(ControlsTest, AClickThatDestroysTheControlEndsItsRelease) {
  struct Case {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
  };
  const Case cases[] = {
      {"command button, its click",
       [](QWidget* parent) {
         auto* b = new ui::CommandButton(parent);
         QObject::connect(b, &QAbstractButton::clicked, b, [b] { delete b; });
         return static_cast<QWidget*>(b);
       }},
      {"label, its button release",
       [](QWidget* parent) {
         auto* l = new ui::Label(parent);
         QObject::connect(l, &ui::Surface::mouseReleased, l, [l](Qt::MouseButton) { delete l; });
         return static_cast<QWidget*>(l);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(200, 100);
    QPointer<QWidget> control = c.make(&window);
    control->setGeometry(10, 10, 100, 40);
    window.show();
    QTest::mouseClick(control.data(), Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_TRUE(control.isNull());
  }
}

}  // namespace
}  // namespace qm
