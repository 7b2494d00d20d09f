// What a screen reader or a UI-automation tool reads of the program's own controls.
#include <QAccessible>

#include "files/planneryearfile.h"
#include "frame/contexthelp.h"
#include "frame/tabscreenfixture.h"
#include "start/informationadvisorscreen.h"
#include "start/startscreen.h"
#include "start/toolsscreen.h"

namespace qm {
namespace {

class AccessibilityTest : public test::TabScreenTestBase {
 protected:
  // A widget without an accessible interface gives "(none)" and NoRole, so a comparison fails with
  // readable values and no null pointer is followed. Qt owns the interface, and nothing here
  // deletes it.
  static std::pair<QString, QAccessible::Role> read(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (!a) return {QStringLiteral("(none)"), QAccessible::NoRole};
    return {a->text(QAccessible::Name), a->role()};
  }
};

TEST_F(AccessibilityTest, TheStartScreensVersionAndReminderAreRead) {
  // A planner entry for today brings up the reminder.
  PlannerDayRecord day;
  // The record is written before the Start Screen is fetched, because reminderShown() is asked
  // straight afterwards and needs today's entry on file.
  day.appointments[0] = QStringLiteral("Dentist");
  day.status = QStringLiteral("Full");
  ASSERT_TRUE(PlannerYearFile(today().year()).writeDay(today(), day));
  StartScreen* start = StartScreen::instance();
  ASSERT_TRUE(start->reminderShown());
  using Read = std::pair<QString, QAccessible::Role>;
  EXPECT_EQ(read(start->SSPanel2), (Read{"Version 2.5", QAccessible::Grouping}));
  EXPECT_EQ(read(start->SSPanel3), (Read{"Daily Planner Reminder", QAccessible::Grouping}));
  EXPECT_EQ(read(start->Label5),
            (Read{"You have an appointment or activity listed for today.", QAccessible::StaticText}));
  // The expected name is the label's own caption, as its wording is not fixed here. The check
  // after it is needed because two empty strings would also compare equal.
  EXPECT_EQ(read(start->Label4), (Read{start->Label4->caption(), QAccessible::StaticText}));
  EXPECT_FALSE(start->Label4->caption().isEmpty());
  EXPECT_EQ(read(start->Label6).second, QAccessible::StaticText);
  EXPECT_EQ(read(start->Image3).second, QAccessible::Graphic);
  EXPECT_EQ(read(start->Command2), (Read{"Click to Begin Program", QAccessible::Button}));
}

// Every object below iface in the tree a screen reader walks that reads the name.
void collectNamed(QAccessibleInterface* iface, const QString& name, QList<QObject*>& out) {
  // Walks depth first and adds matches to out in the order they are met. The starting object
  // itself is not compared, and a null or invalid interface ends that branch.
  if (!iface || !iface->isValid()) return;
  for (int i = 0; i < iface->childCount(); ++i) {
    QAccessibleInterface* c = iface->child(i);
    if (!c) continue;
    if (c->text(QAccessible::Name) == name) out.append(c->object());
    collectNamed(c, name, out);
  }
}

TEST_F(AccessibilityTest, TheStartScreenReadsTheProgramsNameOnceNotItsDecoration) {
  StartScreen* start = StartScreen::instance();
  start->show();
  settle();
  QList<QObject*> named;
  collectNamed(QAccessible::queryAccessibleInterface(start), QStringLiteral("Quillmere"), named);
  // Comparing the whole list proves two things at once: the name is found once, and the object
  // that carries it is Label8.
  EXPECT_EQ(named, QList<QObject*>{start->Label8});
  // The shadow and the name beside the pictures are not among the main panel's children.
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(start->SSPanel1);
  for (QWidget* decoration : {static_cast<QWidget*>(start->Label2), static_cast<QWidget*>(start->Label3)})
    EXPECT_EQ(panel->indexOfChild(QAccessible::queryAccessibleInterface(decoration)), -1);
  // The two decorations are still child widgets, so the accessible count must be the number of
  // direct children less 2. A further child left out of the tree would fail here even though both
  // decorations are absent.
  EXPECT_EQ(panel->childCount(), start->SSPanel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size() - 2);
}

TEST_F(AccessibilityTest, TheTabScreensPanelsLabelsAndButtonsAreRead) {
  using Read = std::pair<QString, QAccessible::Role>;
  InformationAdvisorScreen* adv = InformationAdvisorScreen::instance();
  EXPECT_EQ(read(adv->SSPanel6), (Read{"Federal Government Websites", QAccessible::Grouping}));
  EXPECT_EQ(read(adv->Label4),
            (Read{"(Copy and Paste Web Address from Info on left to View Web Site or PDF)", QAccessible::StaticText}));
  // The third section and option 32, New York, are chosen first because SSPanel5 has no caption
  // until a state is picked.
  adv->SSCommand11[2]->press();
  adv->SSOption1[32]->click();
  EXPECT_EQ(read(adv->SSPanel5), (Read{"State Of New York", QAccessible::Grouping}));
  EXPECT_EQ(read(adv->SSCommand6[1]).first, QStringLiteral("IRS - Information & Regulations"));
  EXPECT_EQ(read(adv->SSFrame1), (Read{"Form of Ownership", QAccessible::Grouping}));
  // The advisor is closed and its pending events are run before the next screen is fetched.
  adv->close();
  settle();

  ToolsScreen* tools = ToolsScreen::instance();
  EXPECT_EQ(read(tools->SSPanel1).second, QAccessible::Grouping);
  EXPECT_EQ(read(tools->SSCommand11[0]), (Read{"Disclaimer", QAccessible::Button}));
  EXPECT_EQ(read(tools->tab(4)).first, QStringLiteral("Exit Program"));
}

TEST_F(AccessibilityTest, AFigureUnderANameReadsAsItsTextAndTheHelpIsAWindow) {
  // Called before the first query on these controls, since Qt keeps the interface it has once made
  // for an object.
  ui::installAccessibility();
  // The window is the parent of both controls and deletes them when it goes out of scope.
  QWidget window;
  auto* total = new ui::Label(&window);
  // With a name of its own, the label has two things to say: the name tells what the figure is,
  // and the text interface gives the figure, trimmed of the spaces around it.
  total->setAccessibleName(QStringLiteral("Total Income"));
  total->setCaption(QStringLiteral(" $1,250.00 "));
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(total);
  ASSERT_TRUE(a && a->textInterface());
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Total Income"));
  EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), QStringLiteral("$1,250.00"));
  total->setCaption(QStringLiteral("$980.00"));
  // The interface fetched earlier is used again, so it must read the caption as it is now and not
  // a copy. An end of -1 stands for the end of the text.
  EXPECT_EQ(a->textInterface()->text(0, -1), QStringLiteral("$980.00"));

  auto* exit = new ui::CommandButton(&window);
  // The access key mark and the trailing space are both dropped from the name, so "E&xit " reads
  // as "Exit".
  exit->setCaption(QStringLiteral("E&xit "));
  EXPECT_EQ(read(exit), (std::pair<QString, QAccessible::Role>{"Exit", QAccessible::Button}));

  ContextHelp::open(3066);
  ASSERT_TRUE(ContextHelp::window());
  EXPECT_EQ(read(ContextHelp::window()).second, QAccessible::Window);
}

// A screen reader's press of a launcher whose screen asks a question answers first: the
// question comes once the press has returned, as the mouse's click would ask it.
TEST_F(AccessibilityTest, APressOfALauncherAnswersBeforeItsMessageShows) {
  programState().SectionSelector = 3;
  ToolsScreen* tools = ToolsScreen::instance();
  tools->showModeless();
  activate(tools);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(tools->SSCommand11[2]);
  ASSERT_TRUE(a && a->actionInterface());
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Business Contacts Entry Form"));
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // No question may be on record yet. One asked inside doAction() would keep the screen reader
  // waiting for its call to return; settle() then lets the queued question come.
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  settle();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{"The Business Contacts Entry Form is not available in this version of Quillmere."});
}

TEST(CaptionFitTest, ACaptionTooWideForItsBoxTakesASmallerFontDownTo70Percent) {
  const QFont base(QStringLiteral("Liberation Sans"), 10);
  const QString caption = QStringLiteral("Find Next Insertion Point");
  // The rooms in the table are shares of this measured width, so the rows do not depend on the
  // exact letter widths of the installed font.
  const int width = QFontMetrics(base).horizontalAdvance(caption);
  struct Case {
    const char* name;
    int room;
    bool wrap;
    double lowest, highest;  // the size the caption gets
  };
  // Were the caption 150 wide, a room of 135 would call for a slightly smaller font. A room of 50
  // would call for about 3.3 points but stops at 7, which is 70 % of 10. Wrapped in a room of 100,
  // two lines offer 200, so the size stays at 10.
  const Case cases[] = {
      {"fits", width + 2, false, 10, 10},
      {"a little too wide", width * 9 / 10, false, 7, 9.5},
      {"far too wide: 70 %", width / 3, false, 7, 7},
      {"wraps onto two lines that fit", width * 2 / 3, true, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three lines of height leave the wrapped caption more than the two it needs, so height does
    // not force a smaller font.
    const int height = c.wrap ? QFontMetrics(base).height() * 3 : QFontMetrics(base).height();
    const QFont f = ui::fittedCaptionFont(base, caption, QSize(c.room, height), c.wrap);
    EXPECT_GE(f.pointSizeF(), c.lowest);
    EXPECT_LE(f.pointSizeF(), c.highest);
    // Rows that may reach the floor of 7 points are left out, as a caption at the smallest size
    // can still be wider than its room.
    if (c.lowest > 7) {
      EXPECT_LE(QFontMetrics(f).horizontalAdvance(caption), c.wrap ? c.room * 2 : c.room);
    }
  }
}

TEST(CaptionTextTest, AccessKeyMarksAreDroppedAndDoubledOnesShowOnce) {
  EXPECT_EQ(ui::captionText(QStringLiteral("E&xit Program")), QStringLiteral("Exit Program"));
  EXPECT_EQ(ui::captionText(QStringLiteral("Starting && Growing")), QStringLiteral("Starting & Growing"));
  // Read from the left, the first two marks give one "&", the third marks the S and is dropped,
  // and the last has no letter after it and is dropped too.
  EXPECT_EQ(ui::captionText(QStringLiteral("&&&Save&")), QStringLiteral("&Save"));
  EXPECT_EQ(ui::captionText(QString()), QString());
}

}  // namespace
}  // namespace qm
