// A command that closes its screen destroys the control that was clicked: the control must
// not touch itself afterwards.
#include "platform/controls.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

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

// A screen reader's press or toggle, the mouse and Space all give an option button or a
// check box one click: its change handler runs once, and the tick moves as it shows.
TEST_F(ControlsTest, OptionsAndCheckBoxesActTheSameWhateverPressesThem) {
  ui::installAccessibility();
  enum class How { Mouse, Space, PressAction, ToggleAction };
  struct Case {
    const char* name;
    bool radio;
    How how;
  };
  const Case cases[] = {
      {"option, mouse", true, How::Mouse},
      {"option, Space", true, How::Space},
      {"option, press action", true, How::PressAction},
      {"option, toggle action", true, How::ToggleAction},
      {"check box, mouse", false, How::Mouse},
      {"check box, Space", false, How::Space},
      {"check box, press action", false, How::PressAction},
      {"check box, toggle action", false, How::ToggleAction},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(300, 100);
    QAbstractButton* other = nullptr;
    QAbstractButton* target = nullptr;
    if (c.radio) {
      other = new QRadioButton(QStringLiteral("&First"), &window);
      other->setChecked(true);
      target = new QRadioButton(QStringLiteral("&Second "), &window);
    } else {
      target = new QCheckBox(QStringLiteral("&Second "), &window);
    }
    target->setGeometry(0, 40, 200, 24);
    int clicks = 0, changes = 0;
    QObject::connect(target, &QAbstractButton::clicked, [&] { ++clicks; });
    QObject::connect(target, &QAbstractButton::toggled, [&] { ++changes; });
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(target);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Second"));
    EXPECT_EQ(a->role(), c.radio ? QAccessible::RadioButton : QAccessible::CheckBox);
    EXPECT_FALSE(a->state().checked);
    switch (c.how) {
      case How::Mouse: QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(10, 12)); break;
      case How::Space: QTest::keyClick(target, Qt::Key_Space); break;
      case How::PressAction: a->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); break;
      case How::ToggleAction: a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); break;
    }
    // An action's click comes once the action has been answered.
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target->isChecked());
    EXPECT_TRUE(a->state().checked);
    if (other) {
      EXPECT_FALSE(other->isChecked());
    }
  }
}

// A press or a toggle through the accessibility bus answers before its click runs, so a click
// that asks a question (a message box, a modal screen) never holds the caller; the click then
// comes once for each press, and not at all for a control that is gone.
TEST_F(ControlsTest, AnAccessibilityActionAnswersBeforeItsClickRuns) {
  ui::installAccessibility();
  enum class Kind { Command, Option, CheckBox };
  struct Case {
    const char* name;
    Kind kind;
    QString action;
  };
  const Case cases[] = {
      {"command button, press", Kind::Command, QAccessibleActionInterface::pressAction()},
      {"option, press", Kind::Option, QAccessibleActionInterface::pressAction()},
      {"option, toggle", Kind::Option, QAccessibleActionInterface::toggleAction()},
      {"check box, press", Kind::CheckBox, QAccessibleActionInterface::pressAction()},
      {"check box, toggle", Kind::CheckBox, QAccessibleActionInterface::toggleAction()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.clear();
    QWidget window;
    QAbstractButton* b = nullptr;
    switch (c.kind) {
      case Kind::Command: b = new ui::CommandButton(&window); break;
      case Kind::Option: b = new QRadioButton(&window); break;
      case Kind::CheckBox: b = new QCheckBox(&window); break;
    }
    b->setText(QStringLiteral("&Save"));
    int clicks = 0;
    QObject::connect(b, &QAbstractButton::clicked, [&] {
      ++clicks;
      message(QStringLiteral("Saved"), InformationOk, QStringLiteral("Save"));
    });
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_TRUE(a && a->actionInterface());
    EXPECT_TRUE(a->actionInterface()->actionNames().contains(c.action));
    dialogs_.answer(AnswerOk);
    a->actionInterface()->doAction(c.action);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(dialogs_.asked().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{QStringLiteral("Saved")});

    // Two presses before the first click are two clicks.
    dialogs_.answer(AnswerOk);
    dialogs_.answer(AnswerOk);
    a->actionInterface()->doAction(c.action);
    a->actionInterface()->doAction(c.action);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 3);

    // A control closed before its click is not clicked.
    a->actionInterface()->doAction(c.action);
    delete b;
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 3);
  }
}

// A drop-down list reads its name apart from its value, holds its list and its line, and
// opens its list once its press has been answered, as a list that asks a question first may.
TEST_F(ControlsTest, ADropDownListReadsItsNameAndValueAndOpensAfterItsPress) {
  ui::installAccessibility();
  QWidget window;
  window.resize(300, 200);
  auto* list = new QComboBox(&window);
  list->setGeometry(10, 10, 120, 24);
  list->setEditable(true);
  list->addItems({QStringLiteral("2025"), QStringLiteral("2026")});
  list->setCurrentIndex(1);
  list->setAccessibleName(QStringLiteral("Select Year:"));
  window.show();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::ComboBox);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Select Year:"));
  EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("2026"));
  list->lineEdit()->setText(QStringLiteral("2031"));
  EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("2031"));
  ASSERT_EQ(a->childCount(), 2);
  EXPECT_EQ(a->child(0)->object(), list->view());
  EXPECT_EQ(a->child(1)->object(), list->lineEdit());
  EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
  EXPECT_EQ(a->focusChild(), a->child(1));
  a->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(list->view()->isVisible());
  QCoreApplication::processEvents();
  EXPECT_TRUE(list->view()->isVisible());
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::processEvents();
  EXPECT_FALSE(list->view()->isVisible());
  list->setEditable(false);
  EXPECT_EQ(a->childCount(), 1);
  EXPECT_EQ(a->text(QAccessible::Value), list->currentText());
}

// The columns a label inks, from its first to its last dark pixel.
std::pair<int, int> inkedColumns(ui::Label& l) {
  const QImage img = l.grab().toImage();
  int first = img.width(), last = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

// A label's "&" marks its access key as a button's does: the marked caption takes the room of
// its text without the mark, the letter underlined; "&&" shows one "&". A label that shows
// stored text shows its "&" as it is.
TEST_F(ControlsTest, ALabelShowsItsAccessKeyMarkAsAnUnderline) {
  const struct {
    QString caption;
    bool showsKey;
    QString looksLike;  // drawn as this text without any mark
    bool underlined;
  } cases[] = {
      {"Click the &Make Backup Button", true, "Click the Make Backup Button", true},
      {"Click &Restore Files", true, "Click Restore Files", true},
      {"Email && Web", true, "Email & Web", false},
      {"AT&T", false, "AT&T", false},
  };
  for (const auto& c : cases) {
    auto make = [](const QString& caption, bool showsKey) {
      auto l = std::make_unique<ui::Label>();
      l->setBackColour(Qt::white);
      l->setFont(QFont(QStringLiteral("Liberation Sans"), 12));
      l->setGeometry(0, 0, 400, 40);
      l->setShowsAccessKey(showsKey);
      l->setCaption(caption);
      return l;
    };
    auto marked = make(c.caption, c.showsKey);
    auto plain = make(c.looksLike, false);
    EXPECT_EQ(marked->shownCaption(), c.looksLike) << c.caption.toStdString();
    EXPECT_EQ(inkedColumns(*marked), inkedColumns(*plain)) << c.caption.toStdString();
    EXPECT_EQ(marked->grab().toImage() != plain->grab().toImage(), c.underlined) << c.caption.toStdString();
  }
}

}  // namespace
}  // namespace qm
