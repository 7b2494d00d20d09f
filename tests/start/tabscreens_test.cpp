// The conventions of the tab screens, once on each of the two real screens.
#include <QMenu>

#include "frame/tabscreenfixture.h"
#include "start/informationadvisorscreen.h"
#include "start/toolsscreen.h"

namespace qm {
namespace {

// Each test below runs once for each row of this kind. options needs five entries, since the menu
// test reads index 0 to 4; in both rows the empty one sits at ownTab, as neither screen has a menu
// item for the tab it is already on.
struct TabScreenCase {
  const char* name;
  int ownTab;
  int topic;
  QStringList options;  // the items of the options menu, by tab index; empty for none
  QStringList help;     // the Help menu, separators as "-"
};

// gtest prints the parameter through this in failure messages; without it they would show the
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TabScreenCase& c) { return os << c.name; }

class TabScreensTest : public test::TabScreenTestBase, public ::testing::WithParamInterface<TabScreenCase> {
 protected:
  void SetUp() override {
    TabScreenTestBase::SetUp();
    open();
  }
  // A failed ASSERT leaves only this method, but gtest skips the test body after a fatal failure
  // in SetUp, so the tests use screen_ without checking it.
  void open() {
    screen_ = screenInstance(QString::fromLatin1(GetParam().name));
    ASSERT_NE(screen_, nullptr);
    screen_->showModeless();
    activate(screen_);
  }
  // Looks the screen up by name and leaves screen_ alone, so it can be asked after a close, when
  // the pointer may be stale.
  bool isOpen() const { return Screen::find(QString::fromLatin1(GetParam().name)) != nullptr; }
  ui::CommandButton* tab(int i) const {
    return screen_->findChild<ui::CommandButton*>(QStringLiteral("SSCommand4_%1").arg(i));
  }
  QMenu* menu(const char* name) const { return screen_->findChild<QMenu*>(QString::fromLatin1(name)); }

  Screen* screen_ = nullptr;
};

TEST_P(TabScreensTest, TheOwnTabDoesNothingAndAnotherIsHandedBack) {
  const int own = GetParam().ownTab;
  tab(own)->click();
  EXPECT_TRUE(isOpen());
  EXPECT_TRUE(lightBlue(tab(own)));
  EXPECT_TRUE(dialogs_.asked().isEmpty());

  // Each of the two screens is given the other's tab: own 2 gives 3, own 3 gives 2. The click must
  // close the screen and leave that index in the selector.
  const int other = own == 2 ? 3 : 2;
  tab(other)->click();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(programState().SectionSelector, other);
  EXPECT_TRUE(workArea_->isVisible());
}

TEST_P(TabScreensTest, TheCloseBoxResetsTheSelector) {
  // A value other than 0 goes in first, or the 0 expected after the close would prove nothing.
  programState().SectionSelector = qint16(GetParam().ownTab);
  screen_->close();
  settle();
  EXPECT_EQ(programState().SectionSelector, 0);
  EXPECT_TRUE(workArea_->isVisible());
}

TEST_P(TabScreensTest, EscAndTheExitItemAskAndNoPutsTheHighlightBack) {
  // The answers are used up in this order: No for Esc, Cancel for the menu item, Yes for the tab.
  // Only the last one may end the program, so the screen must still be open before the click on
  // tab 4.
  dialogs_.answer(AnswerNo).answer(AnswerCancel).answer(AnswerYes);
  pressKey(screen_->findChild<ui::Panel3D*>(QStringLiteral("SSPanel1")), Qt::Key_Escape);
  EXPECT_TRUE(lightBlue(tab(GetParam().ownTab)));
  EXPECT_FALSE(lightBlue(tab(4)));
  screen_->findChild<QAction*>(QStringLiteral("mOTab_4"))->trigger();
  EXPECT_TRUE(isOpen());
  tab(4)->click();
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Exit Quillmere?", "Exit Quillmere?", "Exit Quillmere?"}));
  EXPECT_EQ(programEnded_, 1);
  EXPECT_FALSE(isOpen());
}

TEST_P(TabScreensTest, TheMenusHoldTheScreensItems) {
  for (int i = 0; i < 5; ++i) {
    QAction* item = screen_->findChild<QAction*>(QStringLiteral("mOTab_%1").arg(i));
    SCOPED_TRACE(i);
    if (GetParam().options[i].isEmpty()) {
      EXPECT_EQ(item, nullptr);
    } else {
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->text(), GetParam().options[i]);
    }
  }
  QStringList help;
  for (QAction* a : menu("mH")->actions()) help << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(help, GetParam().help);
  QStringList utilities;
  for (QAction* a : menu("mU")->actions()) utilities << a->text();
  EXPECT_EQ(utilities, (QStringList{"&Backup User Created Files", "&Restore User Created Files"}));
  EXPECT_EQ(screen_->optionsMenu(), menu("mO"));

  const int other = GetParam().ownTab == 2 ? 3 : 2;
  screen_->findChild<QAction*>(QStringLiteral("mOTab_%1").arg(other))->trigger();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(programState().SectionSelector, other);
}

TEST_P(TabScreensTest, OnlyTheRightButtonPopsUpTheOptionsMenu) {
  QMenu* options = menu("mO");
  const QString own = QStringLiteral("SSCommand4_%1").arg(GetParam().ownTab);
  for (const QString& control : {QStringLiteral("SSPanel1"), own, QStringLiteral("SSCommand11_1")}) {
    SCOPED_TRACE(control.toStdString());
    QWidget* w = screen_->findChild<QWidget*>(control);
    ASSERT_NE(w, nullptr);
    // The two other buttons come first, while the menu is still down; hiding it at the end of the
    // round gives the next control the same start.
    releaseMouse(w, Qt::LeftButton);
    releaseMouse(w, Qt::MiddleButton);
    EXPECT_FALSE(options->isVisible());
    releaseMouse(w, Qt::RightButton);
    EXPECT_TRUE(options->isVisible());
    options->hide();
  }
  EXPECT_TRUE(isOpen());
}

TEST_P(TabScreensTest, F1OpensTheScreensHelpTopic) {
  pressKey(screen_->findChild<ui::Panel3D*>(QStringLiteral("SSPanel1")), Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), GetParam().topic);
}

// The name of the case becomes part of the test's name, where gtest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Both, TabScreensTest,
    ::testing::Values(TabScreenCase{"InfoAdv",
                                    2,
                                    3066,
                                    {"&Company Data", "&Employee Data", "", "&Tools and Program Information",
                                     "&Exit Program"},
                                    {"&Program Overview", "&Information Advisor", "-", "&About Quillmere"}},
                      TabScreenCase{"ToolsandInfo1",
                                    3,
                                    3014,
                                    {"&Comapny Data", "&Employee Data", "&Information Advisor", "", "&Exit Program"},
                                    {"&Program Overview", "-", "&Tools and Program Information", "-", "&Print", "-",
                                     "&About Quillmere"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm
