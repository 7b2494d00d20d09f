#include "frame/tabscreen.h"

#include "screenfixture.h"

namespace qm {
namespace {

class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "TestWorkArea";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

// A tab screen whose own tab is 2, as on the Information Advisor.
class Advisor : public TabScreen {
 public:
  static constexpr const char* kName = "TestAdvisor";
  static Advisor* instance() { return instanceOf<Advisor>(); }
  Advisor() : TabScreen(QString::fromLatin1(kName), QSize(12000, 9000), 2) {
    std::array<QRect, kTabCount> row;
    for (int i = 0; i < kTabCount; ++i) row[size_t(i)] = QRect(120 + i * 2300, 120, 2200, 450);
    createTabRow(client(), row);
  }
  std::optional<HandoverRow> handover() const override {
    return HandoverRow{QStringLiteral("TestWorkArea"), GiveBackWhen::OnClose, false, false, {}};
  }
};

class TabScreenTest : public test::ScreenTest {
 protected:
  // Both classes are registered before the first instance is asked for, and the program state is
  // set after the base fixture has reset it.
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<WorkAreaStandIn>();
    registerForTest<Advisor>();
    programState().DisplayMode = DisplaySize::Smaller;
    advisor_ = Advisor::instance();
    advisor_->show();
    activate(advisor_);
  }

  bool lightBlue(int tab) const { return advisor_->tab(tab)->foreColour() == ui::kCurrentCaptionColour; }
  bool open() const { return Screen::find(QStringLiteral("TestAdvisor")) != nullptr; }

  Advisor* advisor_ = nullptr;
};

TEST_F(TabScreenTest, TheRowHasTheFiveCaptionsWithTheOwnTabInLightBlue) {
  const QStringList captions{"&Company Data", "&Employee Data", "&Information Advisor", "&Tools and Program Info",
                             "Exit P&rogram"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(advisor_->tab(i)->caption(), captions[i]);
    EXPECT_EQ(advisor_->tab(i)->objectName(), QStringLiteral("SSCommand4_%1").arg(i));
    EXPECT_EQ(lightBlue(i), i == 2);
  }
  // An index outside 0 to 4 gives a null pointer rather than a neighbouring tab.
  EXPECT_EQ(advisor_->tab(5), nullptr);
  EXPECT_EQ(advisor_->tab(-1), nullptr);
}

TEST_F(TabScreenTest, TheOwnTabChangesNothing) {
  advisor_->tab(2)->click();
  EXPECT_TRUE(open());
  EXPECT_TRUE(lightBlue(2));
  EXPECT_EQ(programState().SectionSelector, 0);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

// The selector keeps the number of the clicked tab after the screen has closed, which tells the
// work area what was chosen.
TEST_F(TabScreenTest, AnotherTabIsHandedBackToTheWorkArea) {
  advisor_->tab(3)->click();
  EXPECT_FALSE(open());
  EXPECT_EQ(programState().SectionSelector, 3);
  EXPECT_TRUE(WorkAreaStandIn::instance()->isVisible());
}

TEST_F(TabScreenTest, AnOptionsMenuItemHandsBackWithoutRecolouring) {
  advisor_->SelectTabFromMenu(1);
  EXPECT_EQ(programState().SectionSelector, 1);
  EXPECT_FALSE(open());
}

// The selector still holds the screen's own tab, 2, when the window is closed. It goes back to 0,
// unlike after a click on another tab, where the new number stays.
TEST_F(TabScreenTest, ClosingWithTheCloseBoxResetsTheOwnTabValue) {
  programState().SectionSelector = 2;  // as the work area opened the screen
  advisor_->close();
  EXPECT_EQ(programState().SectionSelector, 0);
}

// Only Yes ends the program, and it closes the screen first. No and Cancel both leave it open with
// the light blue back on its own tab instead of on the exit tab.
TEST_F(TabScreenTest, TheExitQuestionsAnswers) {
  struct Case {
    int answer;
    bool ends;
  };
  for (const Case c : {Case{AnswerYes, true}, Case{AnswerNo, false}, Case{AnswerCancel, false}}) {
    SCOPED_TRACE(c.answer);
    // The Yes case comes first and closes the screen, so the next pass has to start with a new
    // one.
    if (!open()) {
      advisor_ = Advisor::instance();
      advisor_->show();
    }
    programEnded_ = 0;
    Screen::setProgramEnder([this] { ++programEnded_; });
    dialogs_.clear();
    dialogs_.answer(c.answer);
    advisor_->tab(4)->click();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    const DialogRecord& q = dialogs_.asked().first();
    EXPECT_EQ(q.text, QStringLiteral("Exit Quillmere?"));
    EXPECT_EQ(q.title, QStringLiteral("Exit"));
    EXPECT_EQ(q.icon, MessageIcon::Question);
    EXPECT_EQ(q.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(programEnded_, c.ends ? 1 : 0);
    EXPECT_EQ(open(), !c.ends) << "Yes closes the screen before the program ends";
    if (!c.ends) {
      EXPECT_TRUE(lightBlue(2));
      EXPECT_FALSE(lightBlue(4));
    }
    // Lets the closed screen be deleted now, so nothing of it is left waiting when the next pass
    // opens its own.
    settle();
  }
}

TEST_F(TabScreenTest, EscAsksTheExitQuestion) {
  dialogs_.answer(AnswerCancel);
  // The key goes to the first tab, not to the exit tab, so Esc has to work wherever the focus is
  // in the row.
  pressKey(advisor_->tab(0), Qt::Key_Escape);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{QStringLiteral("Exit Quillmere?")});
  EXPECT_TRUE(open());
  EXPECT_EQ(programEnded_, 0);
}

// Yes to the exit question is not final: a screen reporting unsaved changes gets its own question,
// and Cancel there calls off the whole exit. The tab screen then stays open with its own colour
// restored, just as after Cancel to the first question.
TEST_F(TabScreenTest, YesWaitsForAScreenWithUnsavedChanges) {
  class Unsaved : public Screen {
   public:
    Unsaved() : Screen(QStringLiteral("TestUnsaved"), {}) {}
    bool hasUnsavedChanges() const override { return true; }
    bool askToSaveBeforeExit() override {
      return message(QStringLiteral("Save Changes?"), 35, QString()) != AnswerCancel;
    }
  };
  // Constructing the screen is enough for Screen::find to know it by name; it is neither
  // registered nor shown. The fixture's teardown destroys it with the other screens.
  auto* planner = new Unsaved;
  // The answers are used up in order: Yes for the exit question, Cancel for the unsaved changes.
  dialogs_.answer(AnswerYes).answer(AnswerCancel);
  advisor_->tab(4)->click();
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Exit Quillmere?", "Save Changes?"}));
  EXPECT_EQ(programEnded_, 0);
  EXPECT_TRUE(open());
  EXPECT_TRUE(lightBlue(2));
  EXPECT_EQ(Screen::find(QStringLiteral("TestUnsaved")), planner);
}

}  // namespace
}  // namespace qm
