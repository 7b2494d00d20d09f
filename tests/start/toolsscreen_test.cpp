/*
 * Drives the Tools screen through its launcher buttons and checks its text, highlights, hand-over
 * to another screen and sizes. The fixture opens the screen afresh before each test with the
 * selector at 3. Several tests press launcher 0 first, so that the Disclaimer is showing and a
 * return to the opening text, or the lack of one, can be seen. With a screen registered for a
 * launcher the Tools screen gives way to it; without one a message appears and the Tools screen
 * stays.
 */
#include "start/toolsscreen.h"

#include <QDialog>

#include "frame/tabscreenfixture.h"

namespace qm {
namespace {

// A stand-in for the contact entry screen: it takes the Tools screen's place by its own
// hand-over row and remembers the entry mode it was opened in.
class ContactEntryStandIn : public Screen {
 public:
  static constexpr const char* kName = "ADDBKVIEW1";
  static ContactEntryStandIn* instance() { return instanceOf<ContactEntryStandIn>(); }
  ContactEntryStandIn() : Screen(QString::fromLatin1(kName), {}) {}
  int modeAtLoad = -1;

 protected:
  void onLoad() override { modeAtLoad = programState().EntryViewMode; }
};

class ToolsTest : public test::TabScreenTestBase {
 protected:
  void SetUp() override {
    TabScreenTestBase::SetUp();
    // Has to be set before the screen is made and shown, as the first test expects opening to
    // bring it back to 0.
    programState().SectionSelector = 3;  // as the work area opens the screen
    tools_ = ToolsScreen::instance();
    tools_->showModeless();
    activate(tools_);
  }
  ui::CommandButton* launcher(int i) const { return tools_->SSCommand11[size_t(i)]; }
  QString caption() const { return tools_->windowTitle(); }

  ToolsScreen* tools_ = nullptr;
};

TEST_F(ToolsTest, OpensOnProgramInformation) {
  EXPECT_EQ(caption(), QStringLiteral("Tools and Program Information - Program Information"));
  EXPECT_EQ(firstLine(tools_->RText1), QStringLiteral("Program Information"));
  EXPECT_EQ(programState().SectionSelector, 0);
  EXPECT_FALSE(workArea_->isVisible());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lightBlue(tools_->tab(i)), i == 3) << i;
  // Index 4 is left out because that place in the array is null, and reading its highlight or
  // bevel would crash.
  for (int i : {0, 1, 2, 3, 5, 6}) {
    EXPECT_EQ(lightBlue(launcher(i)), i == 1) << i;
    EXPECT_EQ(launcher(i)->bevelWidth(), i == 1 ? 0 : 2) << i;
  }
  EXPECT_EQ(launcher(4), nullptr);
  EXPECT_FALSE(tools_->RText1->hasEditMenu());
  EXPECT_TRUE(tools_->RText1->isLocked());
}

TEST_F(ToolsTest, TheDisclaimerStaysUntilAnotherScreenHasBeenActive) {
  launcher(0)->press();
  EXPECT_EQ(caption(), QStringLiteral("Tools and Program Information - Disclaimer"));
  EXPECT_EQ(firstLine(tools_->RText1), QStringLiteral("Disclaimer"));
  EXPECT_TRUE(lightBlue(launcher(0)));
  EXPECT_FALSE(lightBlue(launcher(1)));

  // A message box or another program coming and going is no activation of the screen.
  QDialog box;
  box.show();
  QEvent boxActive(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&box, &boxActive);
  activate(tools_);
  EXPECT_EQ(caption(), QStringLiteral("Tools and Program Information - Disclaimer"));

  // A screen of the program (About, a tool, the backup screen) is.
  Screen* about = screenInstance(QStringLiteral("About1"));
  about->show();
  activate(about);
  about->close();
  settle();
  activate(tools_);
  EXPECT_EQ(caption(), QStringLiteral("Tools and Program Information - Program Information"));
  EXPECT_EQ(firstLine(tools_->RText1), QStringLiteral("Program Information"));
  EXPECT_TRUE(lightBlue(launcher(1)));
}

TEST_F(ToolsTest, TheContactEntryLauncherOpensTheEntryScreenInItsPlace) {
  registerForTest<ContactEntryStandIn>();
  launcher(0)->press();
  // Starts at 1, so that the 0 seen at load and afterwards shows a real change.
  programState().EntryViewMode = 1;
  launcher(2)->press();
  ContactEntryStandIn* entry = ContactEntryStandIn::instance();
  EXPECT_EQ(entry->modeAtLoad, 0);
  EXPECT_EQ(programState().EntryViewMode, 0);
  EXPECT_TRUE(entry->isVisible());
  EXPECT_EQ(entry->geometry(), tools_->geometry());
  activate(entry);
  EXPECT_FALSE(tools_->isVisible());

  entry->move(entry->pos() + QPoint(30, 20));
  // The place is read back after the move and compared later with that of the Tools screen, which
  // must come back where the entry screen was left, not where it stood before.
  const QPoint moved = entry->pos();
  entry->close();
  settle();
  activate(tools_);
  EXPECT_TRUE(tools_->isVisible());
  EXPECT_EQ(tools_->pos(), moved);
  EXPECT_EQ(caption(), QStringLiteral("Tools and Program Information - Program Information"));
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(ToolsTest, ALauncherWhoseScreenIsMissingSaysSoAndChangesNothing) {
  launcher(0)->press();
  const struct {
    int index;
    const char* what;
  } cases[] = {{2, "Business Contacts Entry Form"},
               {3, "Business Contacts Display"},
               {5, "Daily Planner Function"},
               {6, "Calendar Developer"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.clear();
    programState().EntryViewMode = 1;
    launcher(c.index)->press();
    // Stops here on a wrong count, as the index below would read past the end of an empty list.
    ASSERT_EQ(dialogs_.asked().size(), 1);
    const DialogRecord& m = dialogs_.asked()[0];
    EXPECT_EQ(m.text, QStringLiteral("The ") + QString::fromLatin1(c.what) +
                          QStringLiteral(" is not available in this version of Quillmere."));
    EXPECT_EQ(m.title, QStringLiteral("Quillmere"));
    EXPECT_EQ(m.icon, MessageIcon::Information);
    // Launcher 2 sets the mode to 0 even when its screen is missing; the others leave the 1 set
    // above.
    EXPECT_EQ(programState().EntryViewMode, c.index == 2 ? 0 : 1);
    EXPECT_EQ(caption(), QStringLiteral("Tools and Program Information - Disclaimer"));
    EXPECT_TRUE(lightBlue(launcher(0)));
    EXPECT_FALSE(lightBlue(launcher(c.index)));
    EXPECT_TRUE(tools_->isVisible());
  }
}

TEST_F(ToolsTest, TheTextPanelAndBoxSizes) {
  // Smaller display: the panel keeps its design height, the box takes 98 % of it.
  const QRect panel = tools_->designRect(tools_->SSPanel1);
  // In design units the box is 0.98 * 15000 = 14700 wide and 0.98 * 9600 = 9408 high, and it
  // starts (15000 - 14700) / 2 = 150 from the left.
  EXPECT_EQ(panel, QRect(0, 780, 15000, 9600));
  EXPECT_EQ(tools_->designRect(tools_->RText1), QRect(150, 105, 14700, 9408));

  // Full-screen display: the panel takes 85 % of the window's height.
  tools_->close();
  settle();
  // The mode changes between the close and the new instance, so that the new screen is laid out by
  // it; tools_ is set again because the old pointer may be stale.
  programState().DisplayMode = DisplaySize::FullScreen;
  tools_ = ToolsScreen::instance();
  tools_->showModeless();
  activate(tools_);
  settle();
  const QWidget* p = tools_->SSPanel1;
  // Widget sizes are whole pixels, so each comparison leaves 1.5 pixels for rounding.
  EXPECT_NEAR(p->height(), 0.85 * tools_->height(), 1.5);
  EXPECT_NEAR(tools_->RText1->width(), 0.98 * p->width(), 1.5);
  EXPECT_NEAR(tools_->RText1->height(), 0.98 * p->height(), 1.5);
  EXPECT_NEAR(tools_->RText1->x(), (p->width() - tools_->RText1->width()) / 2.0, 1.5);
}

}  // namespace
}  // namespace qm
