/*
 * Exercises the base class of the program's screens through small test screens that count the
 * calls to their virtual methods and hold the answers to give. The tests cover how a sub-screen
 * takes over from its calling screen and gives back, when activation runs, how controls, fonts and
 * pictures scale, what the boxes are read as, the help and Esc keys, and ending the program. A
 * screen is got through instance(), which creates it hidden; the tests then show it and settle it
 * before reading its scaled layout. The tests at the end follow links and the Esc key in the help
 * window.
 */
#include "frame/screen.h"
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPointer>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTextBrowser>

#include "platform/controls.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "screenfixture.h"

namespace qm {
namespace {

// Test screens: one class per name, with the hand-over row the tag gives.
template <class Tag>
class TestScreen : public Screen {
 public:
  static constexpr const char* kName = Tag::name;
  static TestScreen* instance() { return instanceOf<TestScreen>(); }

  // The design size of 6000 by 4000 twips is 400 by 267 pixels at 15 twips to the pixel, and the
  // scaling tests take their factors from it. The box is not placed through place(), as it serves
  // just to hold the focus and take keys.
  TestScreen() : Screen(QString::fromLatin1(kName), QSize(6000, 4000)) {
    edit = new QLineEdit(client());
    label = place(new ui::Label(client()), QStringLiteral("Label1"), QRect(1500, 1000, 3000, 1500));
    setDesignFont(label, QFont(QStringLiteral("Arial"), 10));
  }

  // The row comes from the tag, so test screens that differ in their hand-over share all the other
  // code.
  std::optional<HandoverRow> handover() const override { return Tag::row(); }
  int helpTopic() const override { return 3066; }
  bool printOptionsShown() const override { return printPanel; }
  bool hasUnsavedChanges() const override { return unsaved; }
  // Counts each question, so a test can tell a screen that was not asked from one that agreed.
  bool askToSaveBeforeExit() override {
    ++saveQuestions;
    return saveAnswer;
  }

  int loads = 0;
  int activations = 0;
  int escapes = 0;
  // When false, the key counts as not taken and goes on to the parent widgets.
  bool consumeEscape = true;
  bool printPanel = false;
  bool unsaved = false;
  bool saveAnswer = true;
  int saveQuestions = 0;
  bool callerVisibleAtUnload = false;
  QLineEdit* edit;
  ui::Label* label;

 protected:
  void onLoad() override { ++loads; }
  void onActivate() override { ++activations; }
  bool escapePressed() override {
    ++escapes;
    return consumeEscape;
  }
  // Records whether the caller is already back at this moment, which is what tells the two
  // hand-over times apart. The caller is looked up by name and may be absent, which counts as not
  // visible.
  void onUnload() override {
    Screen* caller = find(QStringLiteral("TestCaller"));
    callerVisibleAtUnload = caller && caller->isVisible();
  }
};

// Without a row the screen has no calling screen and gives nothing back.
struct CallerTag {
  static constexpr const char name[] = "TestCaller";
  static std::optional<HandoverRow> row() { return std::nullopt; }
};
struct SubTag {
  static constexpr const char name[] = "TestSub";
  static std::optional<HandoverRow> row() {
    return HandoverRow{QStringLiteral("TestCaller"), GiveBackWhen::OnClose, false, false, {}};
  }
};
// Differs from SubTag in the fourth value alone: with it true the caller takes over the
// sub-screen's size as well as its place.
struct SizeSubTag {
  static constexpr const char name[] = "TestSizeSub";
  static std::optional<HandoverRow> row() {
    return HandoverRow{QStringLiteral("TestCaller"), GiveBackWhen::OnClose, false, true, {}};
  }
};
// Gives back on the close request, so the caller is visible again before onUnload() runs.
struct RequestSubTag {
  static constexpr const char name[] = "TestRequestSub";
  static std::optional<HandoverRow> row() {
    return HandoverRow{QStringLiteral("TestCaller"), GiveBackWhen::OnCloseRequest, true, false, {}};
  }
};
using Caller = TestScreen<CallerTag>;
using Sub = TestScreen<SubTag>;
using SizeSub = TestScreen<SizeSubTag>;
using RequestSub = TestScreen<RequestSubTag>;

// A screen with a panel and a box on it, both in design fonts of their own, and optionally a
// label on the panel placed without one (it takes the panel's font as it stands then).
class FontScreen : public Screen {
 public:
  static constexpr const char* kName = "TestFonts";
  static FontScreen* instance() { return instanceOf<FontScreen>(); }
  // The constructor reads both switches, so they must be set before instance() creates the screen.
  // Being static, they keep their values from one screen to the next.
  static inline bool onceSized = false;
  static inline bool plainLabel = false;

  FontScreen() : Screen(QString::fromLatin1(kName), QSize(6000, 4000)) {
    // Comes before the first design font is given, so that the choice holds for the panel and the
    // box alike.
    if (onceSized) setDesignFontsOnceSized();
    panel = placeInDesignFont(new ui::Panel3D(client()), QStringLiteral("Panel1"), QRect(300, 300, 5000, 3000));
    setDesignFont(panel, QFont(QStringLiteral("Arial"), 10));
    // Placed after the panel was given its font and without a setDesignFont() of its own, so its
    // font depends on what the panel has at this point.
    if (plainLabel) label = place(new ui::Label(panel), QStringLiteral("Label1"), QRect(300, 900, 3000, 300));
    box = placeInDesignFont(new QLineEdit(panel), QStringLiteral("Text1"), QRect(300, 300, 3000, 300));
    // The watcher goes on before the box gets its design font, or a change made by the next line
    // would not be counted.
    box->installEventFilter(&fontChanges);
    setDesignFont(box, QFont(QStringLiteral("Times New Roman"), 9));
  }

  // Counts the font changes of the object it watches.
  struct FontChanges : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::FontChange) ++count;
      // False lets the event go on to the box, so watching does not alter what is tested.
      return false;
    }
  } fontChanges;
  ui::Panel3D* panel;
  ui::Label* label = nullptr;
  QLineEdit* box;
};

// Registers the four test screens under their names for each test, so that they can be created by
// name, as a sub-screen does with its caller. FontScreen is registered by the one test that uses
// it.
class ScreenBaseTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<Caller>();
    registerForTest<Sub>();
    registerForTest<SizeSub>();
    registerForTest<RequestSub>();
  }

  // The caller as the smaller display shows it: a normal window at a known place.
  Caller* showNormalCaller() {
    // The mode is set before any screen is created, because a sub-screen picks its opening state
    // and place by it.
    programState().DisplayMode = DisplaySize::Smaller;
    Caller* c = Caller::instance();
    c->setGeometry(QRect(100, 80, 900, 700));
    c->show();
    settle();
    return c;
  }
};

TEST_F(ScreenBaseTest, OneInstanceLoadedOnceAndAFreshOneAfterClosing) {
  Caller* first = Caller::instance();
  EXPECT_EQ(Caller::instance(), first);
  EXPECT_EQ(first->loads, 1);
  EXPECT_FALSE(first->isVisible()) << "creating a screen does not show it";
  // A lookup by name gives the instance that already exists. An unknown name gives null, and
  // showing it reports false.
  EXPECT_EQ(screenInstance(QStringLiteral("TestCaller")), first);
  EXPECT_EQ(screenInstance(QStringLiteral("NoSuchScreen")), nullptr);
  EXPECT_FALSE(showScreen(QStringLiteral("NoSuchScreen"), ShowMode::Modeless));

  first->close();
  // The closed screen can no longer be found straight after close(), even before settle().
  EXPECT_EQ(Screen::find(QStringLiteral("TestCaller")), nullptr);
  settle();
  Caller* second = Caller::instance();
  // A load count of 1 with one live screen shows that the second call built a new object and did
  // not load the old one again.
  EXPECT_EQ(second->loads, 1);
  EXPECT_EQ(Screen::liveScreens().size(), 1);
}

TEST_F(ScreenBaseTest, SmallerDisplaySubScreenTakesTheCallersPlaceAndGivesItBack) {
  Caller* caller = showNormalCaller();
  Sub* sub = Sub::instance();
  EXPECT_TRUE(sub->isNormalState());
  // The place and size are taken over when the sub-screen is created, before it is shown.
  EXPECT_EQ(sub->pos(), caller->pos());
  EXPECT_EQ(sub->size(), caller->size());

  sub->show();
  activate(sub);
  EXPECT_FALSE(caller->isVisible()) << "the caller hides when the sub-screen is active";
  // The caller is brought back by hand, so that the second activation has something to hide.
  caller->show();
  activate(caller);
  activate(sub);
  EXPECT_FALSE(caller->isVisible()) << "and again at every activation after another screen";

  sub->setGeometry(QRect(300, 200, 500, 400));
  settle();
  // Kept before closing, as the caller is to be moved to this place.
  const QPoint subPlace = sub->pos();
  sub->close();
  EXPECT_TRUE(caller->isVisible());
  EXPECT_EQ(caller->pos(), subPlace) << "moved to the sub-screen's last place";
  // The sub-screen was 500 by 400 at the end. Its row does not give back the size, so the caller
  // keeps the 900 by 700 it had.
  EXPECT_EQ(caller->size(), QSize(900, 700)) << "with its own size";
}

TEST_F(ScreenBaseTest, ASubScreenThatGivesBackItsSizeResizesTheCaller) {
  Caller* caller = showNormalCaller();
  SizeSub* sub = SizeSub::instance();
  sub->show();
  sub->setGeometry(QRect(260, 150, 640, 480));
  settle();
  sub->close();
  // The sub-screen is read after close(), so the object has to outlive that call; no settle() may
  // come between them.
  EXPECT_EQ(caller->pos(), sub->pos());
  EXPECT_EQ(caller->size(), QSize(640, 480));
}

TEST_F(ScreenBaseTest, FullScreenDisplayMaximizesAndLeavesAMaximizedCallerAlone) {
  programState().DisplayMode = DisplaySize::FullScreen;
  Caller* caller = Caller::instance();
  caller->setMaximizedState();
  caller->show();
  settle();
  // Taken once the window has settled, so that the comparison at the end uses the real maximized
  // place.
  const QRect callerPlace = caller->geometry();

  Sub* sub = Sub::instance();
  EXPECT_TRUE(sub->isMaximizedState());
  sub->show();
  activate(sub);
  EXPECT_FALSE(caller->isVisible());
  sub->close();
  EXPECT_TRUE(caller->isVisible());
  EXPECT_TRUE(caller->isMaximizedState());
  EXPECT_EQ(caller->geometry(), callerPlace);
}

TEST_F(ScreenBaseTest, SmallerDisplayWithTheCallerMaximizedByTheUser) {
  programState().DisplayMode = DisplaySize::Smaller;
  Caller* caller = Caller::instance();
  caller->setGeometry(QRect(100, 80, 900, 700));
  // The normal place is set first and the maximized state after it, as when a user enlarges a
  // window that already had a place.
  caller->setMaximizedState();
  caller->show();
  settle();
  const QRect callerPlace = caller->geometry();

  Sub* sub = Sub::instance();
  EXPECT_TRUE(sub->isNormalState()) << "the sub-screen opens in the normal state";
  EXPECT_EQ(sub->size(), caller->size()) << "with the caller's current measures";
  sub->show();
  // A caller in the normal state would be moved to this place on closing, so the move makes the
  // last check meaningful.
  sub->move(40, 30);
  settle();
  sub->close();
  EXPECT_TRUE(caller->isMaximizedState());
  EXPECT_EQ(caller->geometry(), callerPlace) << "a maximized caller is not moved";
}

TEST_F(ScreenBaseTest, ASubScreenCreatesItsCallerInvisibly) {
  programState().DisplayMode = DisplaySize::Smaller;
  EXPECT_EQ(Screen::find(QStringLiteral("TestCaller")), nullptr);
  // Creating the sub-screen is enough to create the caller named in its row; neither is shown.
  Sub::instance();
  // The cast holds because SetUp() registered Caller under this name.
  Caller* caller = static_cast<Caller*>(Screen::find(QStringLiteral("TestCaller")));
  ASSERT_NE(caller, nullptr);
  EXPECT_EQ(caller->loads, 1);
  EXPECT_FALSE(caller->isVisible());
}

TEST_F(ScreenBaseTest, TheCallerComesBackBeforeOrAfterTheUnloadAsTheTableSays) {
  showNormalCaller();
  // Here the caller is still hidden when onUnload() runs and comes back after it. With RequestSub
  // below the order is reversed. Both flags are read after close(), while the objects still exist.
  Sub* onClose = Sub::instance();
  onClose->show();
  activate(onClose);
  onClose->close();
  EXPECT_FALSE(onClose->callerVisibleAtUnload) << "given back while the screen is destroyed";

  RequestSub* onRequest = RequestSub::instance();
  onRequest->show();
  activate(onRequest);
  onRequest->close();
  EXPECT_TRUE(onRequest->callerVisibleAtUnload) << "given back on the close request";
}

TEST_F(ScreenBaseTest, ActivationRunsAmongTheProgramsScreensNotWhenTheProgramGetsTheFocusBack) {
  Caller* caller = showNormalCaller();
  Sub* sub = Sub::instance();
  sub->show();
  settle();
  activate(caller);
  // The counts are taken after the caller has been activated, so activations caused by showing the
  // windows do not disturb the sums below.
  const int callerBefore = caller->activations;
  const int subBefore = sub->activations;
  activate(sub);
  EXPECT_EQ(sub->activations, subBefore + 1) << "a screen that becomes active after another one";
  EXPECT_FALSE(caller->isVisible());

  // The focus goes to another program and comes back, the sub-screen still the active one.
  caller->show();
  // This local name hides the function programState() for the rest of the test. The lambda sends
  // the application the same kind of event that a real change of its state brings.
  const auto programState = [](Qt::ApplicationState state) {
    QApplicationStateChangeEvent e(state);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &e);
  };
  // The order imitates a switch to another program and back: the window loses activation, the
  // application goes inactive and active again, and the same window is activated. The caller was
  // shown by hand just before, so an activation run by mistake would hide it and be noticed.
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(sub, &deactivate);
  programState(Qt::ApplicationInactive);
  programState(Qt::ApplicationActive);
  activate(sub);
  EXPECT_EQ(sub->activations, subBefore + 1) << "no activation when the program gets the focus back";
  EXPECT_TRUE(caller->isVisible()) << "and the calling screen is not hidden";

  activate(caller);
  activate(sub);
  EXPECT_EQ(caller->activations, callerBefore + 1);
  // The sub-screen's sum is one for the first switch, none for the return of the focus and one for
  // this switch.
  EXPECT_EQ(sub->activations, subBefore + 2) << "switching between two screens activates each";
  EXPECT_FALSE(caller->isVisible());
}

TEST_F(ScreenBaseTest, F1OpensTheScreensTopicAnd1014WhileItsPrintPanelShows) {
  QDir().mkpath(path("help"));
  writeFile("help/3066.html", "<html><body><p>Advisor help page</p></body></html>");
  writeFile("help/1014.html", "<html><body><p>Print options help page</p></body></html>");
  Caller* screen = Caller::instance();
  screen->show();
  screen->edit->setFocus();

  // The key is sent to the box, but the topic is the 3066 that the screen's helpTopic() gives.
  pressKey(screen->edit, Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 3066);
  EXPECT_TRUE(ContextHelp::window()->browser()->toPlainText().contains(QStringLiteral("Advisor help page")));
  EXPECT_TRUE(ContextHelp::window()->isVisible());

  screen->printPanel = true;
  // The key now goes to the label, and the screen's own topic gives way to 1014 while
  // printOptionsShown() is true.
  pressKey(screen->label, Qt::Key_F1);
  EXPECT_EQ(ContextHelp::window()->topic(), 1014);
  EXPECT_TRUE(ContextHelp::window()->browser()->toPlainText().contains(QStringLiteral("Print options help page")));
}

TEST_F(ScreenBaseTest, AHelpTopicMissingInTheProgramFolderComesFromTheShippedCopy) {
  const QString shipped = QDir(ProgramFolder::shippedFolder()).filePath(QStringLiteral("help/1000.html"));
  if (!QFile::exists(shipped)) GTEST_SKIP() << "no shipped help topics";
  // Canonical paths are compared because the same file may be spelled in two ways.
  EXPECT_EQ(QFileInfo(ContextHelp::topicPath(1000)).canonicalFilePath(), QFileInfo(shipped).canonicalFilePath());
  QDir().mkpath(path("help"));
  writeFile("help/1000.html", "<p>own copy</p>");
  // Once the program folder has a page of its own, it comes before the shipped one. The topic
  // without a page in either place gives an empty path.
  EXPECT_EQ(ContextHelp::topicPath(1000), path("help/1000.html"));
  EXPECT_EQ(ContextHelp::topicPath(4), QString());
}

TEST_F(ScreenBaseTest, EscGoesToTheScreenOnceWhateverControlHasTheFocus) {
  Caller* screen = Caller::instance();
  screen->show();
  pressKey(screen->edit, Qt::Key_Escape);
  EXPECT_EQ(screen->escapes, 1);
  // A screen that does not take the key lets it climb the parents: it still sees it once.
  screen->consumeEscape = false;
  // The label and the screen are both on the key's way up, so a key handled at each step would
  // count more than once. The sum goes from 1 to 2.
  pressKey(screen->label, Qt::Key_Escape);
  EXPECT_EQ(screen->escapes, 2);
}

TEST_F(ScreenBaseTest, OnlyTheRightButtonPopsUpTheOptionsMenu) {
  Caller* screen = Caller::instance();
  QMenu menu;
  menu.addAction(QStringLiteral("&Exit"));
  screen->setOptionsMenu(&menu);
  screen->show();
  screen->OptionsPopupMenu(Qt::LeftButton, QPoint(10, 10));
  screen->OptionsPopupMenu(Qt::MiddleButton, QPoint(10, 10));
  EXPECT_FALSE(menu.isVisible());
  screen->OptionsPopupMenu(Qt::RightButton, QPoint(10, 10));
  EXPECT_TRUE(menu.isVisible());
  // The menu is a local object, so it is taken off the display before the test ends.
  menu.hide();
}

TEST_F(ScreenBaseTest, ControlsFollowTheWindowInProportion) {
  Caller* screen = Caller::instance();
  screen->show();
  screen->resize(twipsToPixels(QSize(6000, 4000)));
  settle();
  // 1500 twips are 100 pixels, and 1000 twips are 66.7, rounded to 67.
  EXPECT_EQ(screen->label->geometry(), QRect(100, 67, 200, 100));
  EXPECT_DOUBLE_EQ(screen->label->font().pointSizeF(), 10);

  // Both factors are 2: 800 / 400 and 534 / 267. The label's place, size and font double, while
  // its design rectangle stays in the original twips.
  screen->resize(800, 534);
  settle();
  EXPECT_EQ(screen->label->geometry(), QRect(200, 134, 400, 200));
  EXPECT_DOUBLE_EQ(screen->label->font().pointSizeF(), 20);
  EXPECT_EQ(screen->designRect(screen->label), QRect(1500, 1000, 3000, 1500));
}

TEST_F(ScreenBaseTest, DesignFontsGivenOnceSizedEndAsWhenGivenWhileBuilding) {
  registerForTest<FontScreen>();
  struct Shown {
    QFont panel, box, label;
    int boxChangesWhileBuilt = 0;
    int boxChangesOnShow = 0;
  };
  // Builds a screen with the given switches, shows it at twice its design size and returns copies
  // of the fonts. The copies are taken before the screen is deleted, and the deletion lets the
  // next call build a new one with other switches.
  const auto open = [](bool onceSized, bool plainLabel) {
    FontScreen::onceSized = onceSized;
    FontScreen::plainLabel = plainLabel;
    FontScreen* s = FontScreen::instance();
    Shown shown;
    // Read before the resize, so that changes made by the constructor are kept apart from those
    // made by the first layout.
    shown.boxChangesWhileBuilt = s->fontChanges.count;
    s->resize(800, 534);  // twice the design size
    s->show();
    settle();
    shown.boxChangesOnShow = s->fontChanges.count - shown.boxChangesWhileBuilt;
    shown.panel = s->panel->font();
    shown.box = s->box->font();
    if (s->label) shown.label = s->label->font();
    delete s;
    return shown;
  };
  for (const bool plainLabel : {false, true}) {
    SCOPED_TRACE(plainLabel ? "with a label placed without a font" : "every control in its own font");
    const Shown built = open(false, plainLabel);
    const Shown once = open(true, plainLabel);
    // The design fonts of 10 and 9 points are doubled. Both ways of giving the fonts must end at
    // the same result.
    EXPECT_DOUBLE_EQ(built.panel.pointSizeF(), 20);
    EXPECT_DOUBLE_EQ(built.box.pointSizeF(), 18);
    EXPECT_EQ(once.panel, built.panel);
    EXPECT_EQ(once.box, built.box);
    // Without the plain label both sides hold a default font, so this compares something only in
    // the second round.
    EXPECT_EQ(once.label, built.label);
    if (!plainLabel) {
      // The box's font changes once, when the window first lays itself out, and not as the
      // panel it stands on takes its own.
      EXPECT_EQ(once.boxChangesWhileBuilt, 0);
      EXPECT_EQ(once.boxChangesOnShow, 1);
    }
  }
}

TEST_F(ScreenBaseTest, APictureKeepsItsProportionsCentredInItsScaledPlace) {
  Caller* screen = Caller::instance();
  auto* kept =
      screen->place(new ui::Picture(screen->client()), QStringLiteral("Image1"), QRect(1500, 1000, 3000, 1500));
  auto* stretched =
      screen->place(new ui::Picture(screen->client()), QStringLiteral("Image2"), QRect(1500, 1000, 3000, 1500));
  // Both pictures have the same design rectangle, so this setting alone makes their results
  // differ.
  stretched->setKeepsProportions(false);
  screen->show();
  // Twice as wide and one and a half times as high as the design: the picture takes the
  // smaller factor both ways and stands in the middle of its place.
  screen->resize(800, 400);
  settle();
  // The factors are 800 / 400 = 2 and 400 / 267 = 1.5. The place becomes 400 by 150 at x 200. With
  // 1.5 both ways the picture is 300 by 150, and half of the spare 100 pixels moves it to x 250.
  EXPECT_EQ(kept->geometry(), QRect(250, 100, 300, 150));
  EXPECT_EQ(stretched->geometry(), QRect(200, 100, 400, 150));
}

TEST_F(ScreenBaseTest, ALabelBesideABoxStandsOnItsLineAtEverySize) {
  Caller* screen = Caller::instance();
  QWidget* c = screen->client();
  auto* box = screen->place(new QLineEdit(c), QStringLiteral("Text1"), QRect(1500, 3000, 1200, 330));
  const auto label = [&](const QString& name, const QRect& twips) {
    auto* l = screen->place(new ui::Label(c), name, twips);
    l->setCaption(name);
    return l;
  };
  // Overlaps the box's height and ends just before it, so this is the one label expected to be
  // moved onto the box's line.
  ui::Label* left = label(QStringLiteral("Left"), QRect(100, 3030, 1300, 255));
  ui::Label* above = label(QStringLiteral("Above"), QRect(1500, 2700, 1200, 255));
  ui::Label* filled = label(QStringLiteral("Filled"), QRect(100, 3400, 1300, 300));
  screen->place(new QLineEdit(c), QStringLiteral("Text2"), QRect(1500, 3400, 1200, 330));
  // This label also stands beside a box, but with a background colour of its own it must keep its
  // place.
  filled->setBackColour(Qt::yellow);
  // A caption and a note under it, both to the right of the second box.
  ui::Label* caption = label(QStringLiteral("Caption"), QRect(2800, 3400, 1300, 255));
  ui::Label* note = label(QStringLiteral("Note"), QRect(2800, 3580, 1300, 255));
  screen->show();
  // Gives the distance between the middle of the label's text line and the middle of the box.
  // captionLine() counts from the label's corner, so its result is moved by the label's position
  // first. Dividing by 2.0 keeps half pixels.
  const auto lineOff = [](const QWidget* l, const QWidget* b) {
    const QRect line = ui::captionLine(l).translated(l->pos());
    return (line.top() + line.height() / 2.0) - (b->y() + b->height() / 2.0);
  };
  // The design size, a wide shape and a narrow, high one: the last has factors of about 1.05
  // across and 2.6 down, so the two directions cannot be mixed up unnoticed.
  for (const QSize size : {twipsToPixels(QSize(6000, 4000)), QSize(800, 400), QSize(420, 700)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    screen->resize(size);
    settle();
    EXPECT_LE(std::abs(lineOff(left, box)), 1.0);
    // Only the height of the label may be adjusted; its left edge still follows the plain scaling.
    EXPECT_NEAR(left->x(), screen->scaleX() * twipsToPixelsX(100), 1);
    // The others keep the places the layout gave them.
    const auto scaled = [&](const QRect& t) {
      // Twips are turned into pixels first and scaled after that, with position and size rounded
      // separately. Another order could differ by a pixel from the layout.
      const QRect px = twipsToPixels(t);
      return QRect(int(std::lround(px.x() * screen->scaleX())), int(std::lround(px.y() * screen->scaleY())),
                   int(std::lround(px.width() * screen->scaleX())), int(std::lround(px.height() * screen->scaleY())));
    };
    for (ui::Label* l : {above, filled, caption, note}) EXPECT_EQ(l->geometry(), scaled(screen->designRect(l)));
  }
}

// A box reads the label a sighted user reads as its label: the one right above it when the
// labels stand over a row of boxes, else the one before it on its line; a drop-down list
// reads its label, with the entry it shows as its value.
TEST_F(ScreenBaseTest, EachBoxReadsTheLabelThatStandsForIt) {
  Caller* screen = Caller::instance();
  QWidget* c = screen->client();
  // The caption becomes part of the control's name, which keeps the names of the labels apart.
  const auto label = [&](const QString& caption, const QRect& twips) {
    screen->place(new ui::Label(c), QStringLiteral("Label") + caption, twips)->setCaption(caption);
  };
  const auto box = [&](const QString& name, const QRect& twips) {
    return screen->place(new QLineEdit(c), name, twips);
  };
  // Labels over a row of boxes; "Year:" is wider than its box and reaches over the next one.
  label(QStringLiteral("Name:"), QRect(120, 180, 1600, 255));
  label(QStringLiteral("Year:"), QRect(1900, 180, 1000, 255));
  // The box under this label starts at 2600, and "Year:" reaches to 2900, so both labels overlap
  // it. The one that starts where the box does must win.
  label(QStringLiteral("Make:"), QRect(2600, 180, 1200, 255));
  QLineEdit* name = box(QStringLiteral("Text1"), QRect(120, 460, 1600, 330));
  QLineEdit* year = box(QStringLiteral("Text2"), QRect(1900, 460, 500, 330));
  QLineEdit* make = box(QStringLiteral("Text3"), QRect(2600, 460, 1200, 330));
  // A heading over a label and its box.
  label(QStringLiteral("Where the customer lives"), QRect(120, 1000, 3000, 255));
  label(QStringLiteral("City:"), QRect(120, 1300, 900, 255));
  // The heading also reaches over this box, but "City:" stands on its line and must be preferred.
  QLineEdit* city = box(QStringLiteral("Text4"), QRect(1100, 1270, 1500, 330));
  // A list with its label at its top and another label's line above.
  label(QStringLiteral("Path:"), QRect(120, 2000, 900, 255));
  label(QStringLiteral("Folders:"), QRect(120, 2400, 900, 255));
  // The list is 1100 twips high, so its label stands on the line of its top edge and not at its
  // middle.
  auto* folders = screen->place(new QListWidget(c), QStringLiteral("List1"), QRect(1100, 2400, 2000, 1100));
  // A drop-down list beside its label.
  label(QStringLiteral("Select Year:"), QRect(120, 3600, 1000, 255));
  auto* years = screen->place(new QComboBox(c), QStringLiteral("Combo1"), QRect(1150, 3560, 900, 315));
  years->addItems({QStringLiteral("2025"), QStringLiteral("2026")});
  years->setCurrentIndex(1);
  screen->show();
  settle();
  const auto read = [](QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    // The substitute text makes a widget without an accessible interface fail the comparison
    // instead of ending in a null pointer.
    return a ? a->text(t) : QStringLiteral("(none)");
  };
  const struct {
    QWidget* box;
    const char* name;
  } cases[] = {{name, "Name:"}, {year, "Year:"},       {make, "Make:"},
               {city, "City:"}, {folders, "Folders:"}, {years, "Select Year:"}};
  for (const auto& k : cases) EXPECT_EQ(read(k.box, QAccessible::Name), QString::fromLatin1(k.name)) << k.name;
  EXPECT_EQ(read(years, QAccessible::Value), QStringLiteral("2026"));
  // Choosing another entry changes the value that is read, while the name must remain the label's.
  years->setCurrentIndex(0);
  EXPECT_EQ(read(years, QAccessible::Value), QStringLiteral("2025"));
  EXPECT_EQ(read(years, QAccessible::Name), QStringLiteral("Select Year:"));
}

TEST_F(ScreenBaseTest, TwipsAtTheScreensLogicalDpi) {
  // At 15 twips to the pixel, 15100 gives 1006.7, rounded to 1007. The way back gives 768 * 15 =
  // 11520.
  EXPECT_EQ(twipsToPixelsX(15), 1);
  EXPECT_EQ(twipsToPixelsX(15100), 1007);
  EXPECT_DOUBLE_EQ(pixelsToTwipsY(768), 11520);
  // At 120 dots per inch a pixel is 1440 / 120 = 12 twips, so 720 twips become 60 pixels. The
  // values must follow the change at once and not come from an earlier reading.
  screen_.dpiX = screen_.dpiY = 120;
  EXPECT_EQ(twipsToPixelsX(1440), 120);
  EXPECT_EQ(twipsToPixels(QRect(1440, 720, 1440, 720)), QRect(120, 60, 120, 60));
  EXPECT_DOUBLE_EQ(screenWidthTwips(), 1280 * 12.0);
}

TEST_F(ScreenBaseTest, EndingTheProgramLetsScreensWithUnsavedChangesAskFirst) {
  Caller* caller = Caller::instance();
  Sub* sub = Sub::instance();
  EXPECT_TRUE(Screen::endProgram()) << "nothing unsaved: the program ends at once";
  EXPECT_EQ(programEnded_, 1);
  // Screens without unsaved changes are not asked at all.
  EXPECT_EQ(caller->saveQuestions + sub->saveQuestions, 0);

  // The second round counts into the same number, so it must stay at 1 after the refusal and reach
  // 2 at the end.
  Screen::setProgramEnder([this] { ++programEnded_; });
  sub->unsaved = true;
  sub->saveAnswer = false;
  EXPECT_FALSE(Screen::endProgram()) << "Cancel keeps the program running";
  EXPECT_EQ(programEnded_, 1);
  EXPECT_EQ(sub->saveQuestions, 1);
  // After a refusal the program must not go on regarding itself as ending.
  EXPECT_FALSE(Screen::programEnding());

  sub->saveAnswer = true;
  caller->unsaved = true;
  EXPECT_TRUE(Screen::endProgram());
  EXPECT_EQ(programEnded_, 2);
  EXPECT_EQ(caller->saveQuestions, 1);
  // The earlier refusal is not remembered as an answer: the sub-screen is asked again, while the
  // caller is asked for the first time.
  EXPECT_EQ(sub->saveQuestions, 2);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

class HelpWindowTest : public test::ScreenTest {};

TEST_F(HelpWindowTest, LinksFollowOtherTopicsAndWebPagesButNothingElse) {
  QDir().mkpath(path("help"));
  writeFile("help/1000.html", "<p>Overview</p>");
  writeFile("help/1002.html", "<p>Backing up</p>");
  writeFile("notes.html", "<p>Not a help page</p>");
  ContextHelp::open(1000);
  HelpWindow* help = ContextHelp::window();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Quillmere Help"));

  // The browser's signal is sent directly, so the test does not depend on where the link is drawn.
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("1002.html")));
  EXPECT_EQ(help->topic(), 1002);
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Backing up")));

  emit help->browser()->anchorClicked(QUrl(QStringLiteral("../notes.html")));
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
  // Neither a path that climbs out of the folder nor a file address may change the topic or the
  // text shown.
  EXPECT_EQ(help->topic(), 1002) << "pages outside the help folder are not shown";
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Backing up")));

  emit help->browser()->anchorClicked(QUrl(QStringLiteral("https://quillmere.example.org/help")));
  // A web address is handed on to be opened elsewhere, and the fixture records it.
  EXPECT_EQ(webPagesOpened_, QStringList{QStringLiteral("https://quillmere.example.org/help")});

  // One step back from 1002 reaches 1000, which shows that the refused links and the web page left
  // no entry in the history.
  help->browser()->backward();
  EXPECT_EQ(help->topic(), 1000);
  // A topic without a page still gets a text that names its number.
  ContextHelp::open(4711);
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Help topic 4711")));
}

TEST_F(HelpWindowTest, EscClosesTheHelpWindowWhateverHasTheFocus) {
  for (const char* focus : {"HelpBrowser", "HelpContents"}) {
    SCOPED_TRACE(focus);
    ContextHelp::open(1000);
    // The guarded pointer turns null if closing deletes the window, so the check below can accept
    // a deleted window as well as a hidden one.
    QPointer<HelpWindow> help = ContextHelp::window();
    ASSERT_TRUE(help);
    help->show();
    auto* target = help->findChild<QWidget*>(QString::fromLatin1(focus));
    ASSERT_NE(target, nullptr);
    pressKey(target, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(help.isNull() || !help->isVisible());
    // With no current window left, the next round starts by opening a new one.
    EXPECT_EQ(ContextHelp::window(), nullptr);
  }
}

}  // namespace
}  // namespace qm
