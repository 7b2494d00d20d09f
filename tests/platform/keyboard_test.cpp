// The Tab walk over a group of options: one stop for the group, on its ticked option (or its
// first), whichever way Tab comes.
#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "support/fixture.h"

namespace qm {
namespace {

class KeyboardWalkTest : public test::QmTest {
 protected:
  // A window with a button above a frame of three options and a button below it. The options
  // are one group by a button group or by standing together in their frame.
  void build(bool buttonGroup) {
    window_ = std::make_unique<QWidget>();
    window_->setGeometry(0, 0, 300, 300);
    above_ = new QPushButton(QStringLiteral("Above"), window_.get());
    above_->setGeometry(10, 10, 100, 30);
    auto* frame = new QGroupBox(QStringLiteral("Actions"), window_.get());
    frame->setGeometry(10, 50, 200, 150);
    auto* group = buttonGroup ? new QButtonGroup(window_.get()) : nullptr;
    // Made from the bottom up: the first in reading order is the top one, not the first made.
    for (int i = 2; i >= 0; --i) {
      options_[i] = new QRadioButton(QStringLiteral("Option %1").arg(i), frame);
      options_[i]->setGeometry(10, 20 + 40 * i, 150, 30);
      if (group) group->addButton(options_[i]);
    }
    below_ = new QPushButton(QStringLiteral("Below"), window_.get());
    below_->setGeometry(10, 210, 100, 30);
    window_->show();
  }

  std::unique_ptr<QWidget> window_;
  QPushButton* above_ = nullptr;
  QPushButton* below_ = nullptr;
  QRadioButton* options_[3] = {};
};

TEST_F(KeyboardWalkTest, AnOptionGroupIsOneStopOnItsTickedOptionBothWays) {
  const struct {
    const char* what;
    bool buttonGroup;
    int ticked;  // -1: none
    int stop;
  } cases[] = {
      {"button group, none ticked", true, -1, 0},
      {"button group, the middle one ticked", true, 1, 1},
      {"button group, the last ticked", true, 2, 2},
      {"options of one frame, none ticked", false, -1, 0},
      {"options of one frame, the last ticked", false, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build(c.buttonGroup);
    if (c.ticked >= 0) options_[c.ticked]->setChecked(true);
    QWidget* stop = options_[c.stop];
    EXPECT_EQ(ui::tabStops(window_.get()), (QList<QWidget*>{above_, stop, below_}));
    EXPECT_EQ(ui::nextTabStop(window_.get(), above_, true), stop);
    EXPECT_EQ(ui::nextTabStop(window_.get(), below_, false), stop);
    for (QRadioButton* o : options_) EXPECT_EQ(ui::isTabStop(o), o == stop);
  }
}

// An option the user moved the focus to (by the arrows or a click) holds the group's stop
// until the focus leaves the group; Tab and Shift+Tab then leave it for the controls around.
TEST_F(KeyboardWalkTest, TheFocusedOptionHoldsTheStopAndTabLeavesTheGroup) {
  build(true);
  options_[0]->setChecked(true);
  options_[2]->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(window_->focusWidget(), options_[2]);
  // Qt takes Tab focus from the other options of the group once one of them has the focus.
  options_[0]->setFocusPolicy(Qt::ClickFocus);
  EXPECT_EQ(ui::tabStops(window_.get()), (QList<QWidget*>{above_, options_[2], below_}));
  EXPECT_EQ(ui::tabStopHolding(window_.get(), options_[2]), options_[2]);
  EXPECT_EQ(ui::nextTabStop(window_.get(), options_[2], true), below_);
  EXPECT_EQ(ui::nextTabStop(window_.get(), options_[2], false), above_);
  // Back at a button, the group's stop is its ticked option again.
  below_->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(ui::nextTabStop(window_.get(), below_, false), options_[0]);
  // An option that cannot take the focus at all is never the group's stop.
  options_[0]->setFocusPolicy(Qt::NoFocus);
  EXPECT_EQ(ui::nextTabStop(window_.get(), below_, false), options_[1]);
}

}  // namespace
}  // namespace qm
