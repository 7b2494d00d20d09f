/*
 * Tests of the daily planner screen and its print layouts, run on the real screen classes with
 * scripted dialogs and files in a test folder. A typical test stores days with store(), opens the
 * planner with open(), drives its widgets, then compares widget texts, asked dialogs and raw file
 * bytes with what is expected. The fixture's members dialogs_, clock_, folder_ and programEnded_
 * are inherited, and helpers such as recordOf() rebuild the stored bytes independently of the
 * screen. Answers must be queued before the action that raises the question, and year files must
 * exist before open() if the first load is to show them. The print tests need no screen: they lay
 * pages out into a PrintLayout and read the drawn lines and texts back.
 */
#include "planner/plannerscreen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <map>

#include "frame/contexthelp.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "planner/plannerprint.h"
#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/print/printlayout.h"
#include "support/backupstandin.h"
#include "support/clipboardrefusal.h"
#include "support/filesizelimit.h"

namespace qm {
namespace {

using test::BackupStandIn;

// The calling screen while Tools and Program Information is built elsewhere.
class ToolsStandIn : public Screen {
 public:
  // WithoutToolsTheBodyCentresOnThePlanner unregisters the screen by this same text as a literal,
  // so the two have to stay equal.
  static constexpr const char* kName = "ToolsandInfo1";
  static ToolsStandIn* instance() { return instanceOf<ToolsStandIn>(); }
  ToolsStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

using Entries = std::vector<std::pair<QString, QString>>;

// One PlannerTest object serves one test, so widget pointers and queued dialog answers do not
// carry over. Tests that open the planner several times close it between rounds and take the
// pointer from open() again.
class PlannerTest : public test::ScreenTest {
 protected:
  // The base set-up runs first because the registrations and program state build on it. The
  // smaller display mode keeps the planner unmaximized, which the geometry checks depend on.
  // BackupStandIn is used through static members, so what an earlier test left there, such as a
  // callback holding that test's this, has to be cleared here.
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<ToolsStandIn>();
    registerForTest<PlannerScreen>();
    programState().DisplayMode = DisplaySize::Smaller;
    BackupStandIn::reset();
  }

  // Geometry is set only while the screen is hidden. A call made after the planner has closed
  // therefore returns the screen where the planner left it, and the position checks compare the
  // real result instead of 40, 60.
  ToolsStandIn* tools() {
    ToolsStandIn* t = ToolsStandIn::instance();
    if (!t->isVisible()) {
      t->setGeometry(40, 60, 1100, 800);
      t->show();
    }
    return t;
  }
  // Order matters: the calling screen has to be visible before the planner shows, since the
  // planner takes its geometry and hides it. Activation follows the showing, and settle() comes
  // last so that callers read the screen after the opening steps are through.
  PlannerScreen* open() {
    tools();
    PlannerScreen* p = PlannerScreen::instance();
    p->showModeless();
    QApplication::setActiveWindow(p);
    activate(p);
    settle();
    return p;
  }
  // The position in the list is the row: {{"9:00 AM", "Payroll"}, {"", "Call bank"}} fills rows 0
  // and 1 and leaves 2 to 13 empty. The index is not checked, so a caller passes 14 entries at
  // most.
  static PlannerDayRows rowsOf(const Entries& e) {
    PlannerDayRows r;
    for (size_t i = 0; i < e.size(); ++i) {
      r.times[i] = e[i].first;
      r.appointments[i] = e[i].second;
    }
    return r;
  }
  // An ASSERT in a helper returns from the helper, not from the test. A failed store is reported
  // as a failure, yet the calling test runs on with the day missing.
  void store(const QDate& d, const Entries& e) { ASSERT_TRUE(SavePlannerDayRows(d, rowsOf(e)).ok); }
  // A year file is a row of 900-byte records numbered from 1, hence the minus one. For December
  // 28, record 428, the read starts at 427 * 900 = 384300. A record past the end of the file gives
  // an empty array, because mid() stops at the end.
  QByteArray dayBytes(const QDate& d) const {
    return readFile(PlannerYearFileName(d.year())).mid((PlannerDayKey(d) - 1) * 900, 900);
  }
  // Text longer than width is returned whole, as the negative count yields no blanks. Such a cell
  // would shift everything behind it, so expected cells must fit their 10 or 50 bytes.
  static QByteArray padded(const QByteArray& s, int width) { return s + QByteArray(width - s.size(), ' '); }
  // The record a save writes for these slots.
  static QByteArray recordOf(const std::vector<std::pair<QByteArray, QByteArray>>& cells) {
    // The fields are grouped by kind, not by row: 14 times of 10 bytes, then 14 texts of 50, then
    // the word Full padded to 10 and 50 NUL bytes, so 140 + 700 + 10 + 50 = 900. Slots without a
    // given cell are blanks, which is how a saved empty day differs from a record of NUL bytes.
    QByteArray times, texts;
    for (int i = 0; i < 14; ++i) {
      times += padded(i < int(cells.size()) ? cells[size_t(i)].first : QByteArray(), 10);
      texts += padded(i < int(cells.size()) ? cells[size_t(i)].second : QByteArray(), 50);
    }
    return times + texts + padded("Full", 10) + QByteArray(50, '\0');
  }
  // Goes through real key events, which mark the day as changed and respect the typing limit.
  // Tests that want to place text past that limit call setText() instead.
  static void type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
  }
  QStringList texts(const std::array<PlannerEntryBox*, 14>& boxes) const {
    QStringList out;
    for (auto* b : boxes) out << b->text();
    return out;
  }
  // Records here are 20 bytes long and numbered from 1, so record 14 starts at byte 260. The first
  // two bytes hold the number with its low byte first: 2 is stored as 02 00.
  QByteArray swr2(int record) const { return readFile("SWR2.fil").mid((record - 1) * 20, 2); }
  // Tests the widget's own hidden flag. isVisible() would also need every parent to be on screen,
  // so a panel could fail for a reason that has nothing to do with the panel.
  static bool shown(const QWidget* w) { return !w->isHidden(); }
  // Needs at least one asked dialog, because last() may not be called on an empty list. Tests that
  // are unsure check the size first.
  const DialogRecord& lastAsked() const { return dialogs_.asked().last(); }
};

// Has to agree with the date the fixture's clock starts on, since the planner opens on the clock's
// day and the tests store their entries under this constant. January 15, 2014 is a Wednesday, as
// the caption checks spell out.
const QDate kToday(2014, 1, 15);

// ---- Load, activation, hand-over, keys

TEST_F(PlannerTest, OpensOnTodayOverTheCallingScreen) {
  store(kToday, {{"9:00 AM", "Payroll"}, {"", "Call bank"}});
  SettingsStore::save(settings::PlannerSortTimeOption, QStringLiteral("1"));
  SettingsStore::save(settings::GuideLinesOption, QStringLiteral("1"));
  // Read after the two saves and before the planner opens, so any write made while the stored
  // choices are loaded into their buttons shows as a difference further down.
  const QByteArray settingsBefore = readFile("GColor3.Fil");
  PlannerScreen* p = open();
  EXPECT_EQ(p->windowTitle(), "Tools and Program Information - Daily Planner Function");
  EXPECT_EQ(p->geometry(), ToolsStandIn::instance()->geometry());
  EXPECT_FALSE(ToolsStandIn::instance()->isVisible()) << "the caller is hidden while the planner is active";
  EXPECT_EQ(p->SSPanel4->caption(), "January 15, 2014 - Wed");
  EXPECT_EQ(p->SSPanel5->caption(), "10:30 AM");
  EXPECT_EQ(p->Text1.at(0)->text(), "9:00 AM");
  EXPECT_EQ(p->Text2.at(1)->text(), "Call bank");
  EXPECT_EQ(p->DayChanged, 0);
  EXPECT_TRUE(p->Command3->isEnabled());
  EXPECT_TRUE(p->Option7.at(1)->isChecked()) << "the stored Last";
  EXPECT_TRUE(p->SSPanel80->guideLinesOption(1)->isChecked());
  EXPECT_EQ(readFile("GColor3.Fil"), settingsBefore) << "neither choice is written back";
  // Half hours from 6:00 AM to 10:00 PM: 16 hours * 2 + 1 = 33 items. Item n lies n * 30 minutes
  // after 6:00, so item 12 is 12:00 PM and item 32 is 10:00 PM.
  EXPECT_EQ(p->Combo1->count(), 33);
  EXPECT_EQ(p->Combo1->itemText(0), "6:00 AM");
  EXPECT_EQ(p->Combo1->itemText(12), "12:00 PM");
  EXPECT_EQ(p->Combo1->itemText(32), "10:00 PM");
  EXPECT_TRUE(shown(p->Panel3D1));
  EXPECT_EQ(p->VSSpell1->pairCount(), 243);
  EXPECT_FALSE(fileExists(PlannerYearFileName(2015)));
}

// Loading a day is a pure read. The year file comes into being with the first save, and until then
// the clear commands stay disabled because the rows are empty.
TEST_F(PlannerTest, ADayWithoutAFileShowsBlankRowsAndCreatesNothing) {
  PlannerScreen* p = open();
  EXPECT_EQ(texts(p->Text2), QStringList(14, QString()));
  EXPECT_FALSE(p->Command3->isEnabled());
  EXPECT_FALSE(p->mOClr->isEnabled());
  EXPECT_FALSE(fileExists(PlannerYearFileName(2014)));
}

TEST_F(PlannerTest, FullScreenDisplayOpensMaximized) {
  // Set before open(), because the display mode is applied when the screen is opened; SetUp() had
  // chosen the smaller one.
  programState().DisplayMode = DisplaySize::FullScreen;
  PlannerScreen* p = open();
  EXPECT_TRUE(p->isMaximizedState());
}

TEST_F(PlannerTest, ClosingGivesTheToolsScreenBackAtThePlannersPlace) {
  PlannerScreen* p = open();
  p->move(120, 90);
  // Taken from the screen after the move instead of using 120, 90, as a window may not land
  // exactly where it was asked to go.
  const QPoint at = p->pos();
  p->Command2->click();
  settle();
  EXPECT_EQ(Screen::find("Zcalandar1"), nullptr);
  EXPECT_TRUE(tools()->isVisible());
  EXPECT_EQ(tools()->pos(), at);

  // A maximized caller keeps its state.
  tools()->setMaximizedState();
  // The first planner is gone after its close, so the pointer is fetched anew. Nothing was typed,
  // so close() raises no question.
  p = open();
  p->close();
  settle();
  EXPECT_TRUE(tools()->isMaximizedState());
  EXPECT_TRUE(tools()->isVisible());
}

TEST_F(PlannerTest, TheStartScreensReminderOpensItAndItGivesBackToTools) {
  StartScreen* s = StartScreen::instance();
  s->show();
  // The calling screen must be up before the reminder opens the planner, because the test ends by
  // checking that control goes back to it and not to the start screen.
  tools();
  s->ShowPlannerFromReminder();
  settle();
  // Looked up by name instead of instance(), which could create the screen and so hide that the
  // reminder had failed to open it.
  PlannerScreen* p = static_cast<PlannerScreen*>(Screen::find("Zcalandar1"));
  ASSERT_NE(p, nullptr);
  activate(p);
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "no not-available message";
  p->close();
  settle();
  EXPECT_TRUE(tools()->isVisible());
}

TEST_F(PlannerTest, WithoutToolsTheBodyCentresOnThePlanner) {
  // Takes back the registration made in SetUp(). open() cannot be used here because it asks for
  // the tools screen through tools(), so the showing steps are written out.
  unregisterScreen("ToolsandInfo1");
  PlannerScreen* p = PlannerScreen::instance();
  p->resize(1100, 800);
  p->showModeless();
  activate(p);
  settle();
  EXPECT_TRUE(shown(p->Panel3D1));
  EXPECT_GE(p->Panel3D1->x(), 0);
  EXPECT_GE(p->Panel3D1->y(), 0);
}

TEST_F(PlannerTest, HelpTopicsAndTheEscapeOrder) {
  // The day needs an entry, since the print panel opened below is refused on an empty day.
  store(kToday, {{"9:00 AM", "Payroll"}});
  PlannerScreen* p = open();
  pressKey(p->Text1.at(0), Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5130);
  // With the print panel open the help key leads to the panel's own topic, 1014, instead of the
  // planner's 5130. The menu item follows the same rule.
  p->PrintDayCommand();
  pressKey(p->Text1.at(0), Qt::Key_F1);
  EXPECT_EQ(ContextHelp::window()->topic(), 1014);
  p->mHTopic->trigger();
  EXPECT_EQ(ContextHelp::window()->topic(), 1014);

  // From here Esc peels off one layer per press: first the enlarged preview, then the print panel,
  // then the month view, then the calendar options. With none of them open it acts as Exit and
  // asks about unsaved entries. A changed order would drop the user out of the planner while a
  // panel is still open.
  p->SSPanel80->TogglePreviewSize();
  ASSERT_TRUE(p->SSPanel80->isEnlarged());
  pressKey(p->Command2, Qt::Key_Escape);
  EXPECT_FALSE(p->SSPanel80->isEnlarged());
  EXPECT_TRUE(p->SSPanel80->isShown());
  pressKey(p->Command2, Qt::Key_Escape);
  EXPECT_FALSE(p->SSPanel80->isShown());
  p->ShowMonthView();
  ASSERT_TRUE(shown(p->SSPanel3));
  pressKey(p->Command2, Qt::Key_Escape);
  EXPECT_FALSE(shown(p->SSPanel3));
  p->ShowCalendarOptions();
  pressKey(p->Command2, Qt::Key_Escape);
  EXPECT_FALSE(shown(p->SSPanel6));
  EXPECT_TRUE(fileExists("SWR2.fil")) << "Esc closes the options as their Close does";
  type(p->Text2.at(3), "x");
  dialogs_.answer(AnswerCancel);
  pressKey(p->Command2, Qt::Key_Escape);
  EXPECT_EQ(lastAsked().text, "Save changes/entries before exiting?");
  EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
  settle();
  EXPECT_NE(Screen::find("Zcalandar1"), nullptr) << "Cancel keeps it open";
  dialogs_.answer(AnswerNo);
  pressKey(p->Command2, Qt::Key_Escape);
  settle();
  EXPECT_EQ(Screen::find("Zcalandar1"), nullptr);
}

// ---- Time sort and the day commands

TEST_F(PlannerTest, SaveSortsAndWritesTheRecordOfTheCalendarsDay) {
  PlannerScreen* p = open();
  // Rows 2, 5 and 9 come out as rows 0, 1 and 2. 7:30 am goes before 1:00 PM, so the sort goes by
  // time of day and not by text, where "1" would come first. The row without a time goes last, and
  // the times keep the letter case they were typed in.
  p->Text1.at(2)->setText("1:00 PM");
  p->Text2.at(2)->setText("Lunch");
  p->Text1.at(5)->setText("7:30 am");
  p->Text2.at(5)->setText("Breakfast");
  p->Text2.at(9)->setText(QString(50, u'w'));  // a loaded text longer than typing allows
  // One typed blank marks the day as changed through the key path, and clear() then empties the
  // row again so that the sort finds nothing in row 0.
  type(p->Text2.at(0), " ");
  p->Text2.at(0)->clear();
  ASSERT_EQ(p->DayChanged, 1);
  p->Command1->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Entries Have Been Time Sorted and File Saved."});
  EXPECT_EQ(lastAsked().title, "Save File Command");
  EXPECT_EQ(dayBytes(kToday), recordOf({{"7:30 am", "Breakfast"}, {"1:00 PM", "Lunch"}, {"", QByteArray(50, 'w')}}));
  EXPECT_EQ(p->Text1.at(0)->text(), "7:30 am") << "the rows show the sorted day";
  EXPECT_EQ(p->Text2.at(2)->text(), QString(50, u'w'));
  EXPECT_EQ(p->DayChanged, 0);
}

TEST_F(PlannerTest, SaveAnywayOnAnEmptyDay) {
  PlannerScreen* p = open();
  // The No answer must leave no trace on disc, so the file check comes before the second round
  // answers Yes. Button 2, the preselected one, is No.
  dialogs_.answer(AnswerNo);
  p->Command1->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"There are currently No Entries to Save!\rSave anyway?"});
  EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNo);
  EXPECT_EQ(lastAsked().defaultButton, 2);
  EXPECT_FALSE(fileExists(PlannerYearFileName(2014)));

  dialogs_.answer(AnswerYes);
  p->mOS->trigger();
  // An empty day that is saved anyway still gets a full record: blanks in the time and text fields
  // and the word Full behind them.
  EXPECT_EQ(dayBytes(kToday), recordOf({}));
  EXPECT_EQ(lastAsked().text, "Entries Have Been Time Sorted and File Saved.");

  // A row of blanks is an entry for the question, and the sort drops it.
  dialogs_.clear();
  p->Text1.at(4)->setText("  ");
  p->Command1->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Entries Have Been Time Sorted and File Saved."});
  EXPECT_EQ(dayBytes(kToday), recordOf({}));
}

TEST_F(PlannerTest, ClearEntriesAsksWithTheCaption) {
  PlannerScreen* p = open();
  // The button is disabled on an empty day, so the test enables it to reach the message behind it.
  p->Command3->setEnabled(true);
  p->Command3->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"There are currently No Entries to Clear!"});
  EXPECT_EQ(lastAsked().title, "Clear Entries");

  type(p->Text2.at(6), "Meeting");
  // Typing has set the mark. It is taken back so that the next checks can tell the two answers
  // apart: No leaves it at 0, Yes sets it to 1 because the cleared rows now differ from the file.
  p->DayChanged = 0;
  dialogs_.clear();
  dialogs_.answer(AnswerNo).answer(AnswerYes);
  p->Command3->click();
  EXPECT_EQ(lastAsked().text, "Clear all Entries for January 15, 2014 - Wed?");
  EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(p->Text2.at(6)->text(), "Meeting");
  EXPECT_EQ(p->DayChanged, 0);
  p->mOClr->trigger();
  EXPECT_EQ(p->Text2.at(6)->text(), "");
  EXPECT_EQ(p->DayChanged, 1);
}

TEST_F(PlannerTest, TheTimeListWritesIntoTheCurrentRow) {
  PlannerScreen* p = open();
  p->Text1.at(4)->setFocus();
  settle();
  EXPECT_TRUE(shown(p->Combo1));
  EXPECT_EQ(p->CurrentRow, 4);
  EXPECT_EQ(p->Combo1->y(), p->Text1.at(4)->y());
  // Emits the signal a choice in the list would emit. Item 7 is 6:00 plus 7 * 30 minutes, 9:30 AM,
  // and it goes into the row that last had the focus in a time box, here row 4.
  emit p->Combo1->activated(7);
  settle();
  EXPECT_EQ(p->Text1.at(4)->text(), "9:30 AM");
  EXPECT_EQ(QApplication::focusWidget(), p->Text2.at(4));
  EXPECT_FALSE(shown(p->Combo1)) << "an appointment box hides the list";
  EXPECT_EQ(p->DayChanged, 1);
}

TEST_F(PlannerTest, SortTimeChoiceIsStoredButLoadingWritesNothing) {
  PlannerScreen* p = open();
  EXPECT_TRUE(SettingsStore::loadText(settings::PlannerSortTimeOption).isEmpty()) << "loading writes nothing";
  // A click is a user's choice and is stored at once. Setting the button while the screen loads
  // must not take that path, or opening the planner would write settings.
  p->Option7.at(1)->click();
  EXPECT_EQ(SettingsStore::loadText(settings::PlannerSortTimeOption), "1");
}

TEST_F(PlannerTest, UtilitiesBackupItemFollowsTheYearFile) {
  PlannerScreen* p = open();
  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool enabled;
  };
  // The cases build on each other within one test folder: first no year file, then an empty one,
  // then one with a record. Reordering them would leave a file behind for the case that needs
  // none. The stored day is not the shown one, since the item depends on the year's file and not
  // on the day.
  const Case cases[] = {
      {"no file", [] {}, false},
      {"empty file", [this] { writeFile(PlannerYearFileName(2014), {}); }, false},
      {"a saved day",
       [this] {
         store(QDate(2014, 3, 1), {{"", "x"}});
       },
       true},
  };
  for (const Case& c : cases) {
    c.prepare();
    // The item's state is worked out when the menu is about to open, so the signal is raised by
    // hand in place of opening the menu.
    p->mU->aboutToShow();
    EXPECT_EQ(p->mUB->isEnabled(), c.enabled) << c.what;
    EXPECT_TRUE(p->mUR->isEnabled()) << c.what;
  }
}

TEST_F(PlannerTest, BackupAndRestoreHandTheYearOver) {
  registerForTest<BackupStandIn>();
  store(kToday, {{"9:00 AM", "Payroll"}});
  PlannerScreen* p = open();
  type(p->Text2.at(1), "Unsaved");
  // No drops the typed row, and the backup still goes ahead. Afterwards the day is read from the
  // file again, which is why Payroll is there and Unsaved is gone. The last of the three values
  // handed over is the year.
  dialogs_.answer(AnswerNo);
  p->mUB->trigger();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes/entries before next action?"});
  EXPECT_EQ(BackupStandIn::handed(), (QList<QList<int>>{{32, 0, 2014}}));
  EXPECT_EQ(p->Text2.at(0)->text(), "Payroll") << "the day comes back after the backup";
  EXPECT_EQ(p->Text2.at(1)->text(), "");

  // The restore puts another year file in place; the screen shows today's restored day.
  BackupStandIn::whileOpen = [this] {
    if (programState().BackupMode == BackupModeRestore) store(kToday, {{"8:00 AM", "Restored"}});
  };
  // Moves the planner off today first, so the check that a restore ends on today proves something.
  // Setting the calendar's date does not load the day by itself, so LoadPlannerDay() follows.
  p->MonthView1->setDate(QDate(2014, 1, 20));
  p->LoadPlannerDay();
  type(p->Text2.at(2), "y");
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  p->mUR->trigger();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes/entries before next action?"});
  EXPECT_EQ(BackupStandIn::handed().last(), (QList<int>{33, 99, 2014}));
  EXPECT_EQ(p->MonthView1->date(), kToday);
  EXPECT_EQ(p->Text2.at(0)->text(), "Restored");
  // The list and the spelling pairs are filled when the screen is set up. A restore reloads the
  // day but must not fill them a second time, which would double both counts.
  EXPECT_EQ(p->Combo1->count(), 33);
  EXPECT_EQ(p->VSSpell1->pairCount(), 243) << "the pairs are not added again";
}

// ---- Entry fields, date choice and the questions

TEST_F(PlannerTest, EnterMovesBetweenBoxesWithoutMarkingADay) {
  PlannerScreen* p = open();
  // Enter walks time, appointment, next row's time, and wraps from the last appointment to the
  // first time. Return and the keypad's Enter are separate key codes in Qt, so both are tried.
  p->Text1.at(5)->setFocus();
  QTest::keyClick(p->Text1.at(5), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p->Text2.at(5));
  QTest::keyClick(p->Text2.at(5), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p->Text1.at(6));
  p->Text2.at(13)->setFocus();
  QTest::keyClick(p->Text2.at(13), Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), p->Text1.at(0));
  // Enter is a key press too, and key presses mark the day, so moving around must be left out of
  // that rule. Otherwise leaving an untouched day would ask to save it.
  EXPECT_EQ(p->DayChanged, 0);
  EXPECT_EQ(p->Text1.at(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(p->Text1.at(5)->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(PlannerTest, TabGoesThroughTheRowsAsTheyReadAndNothingHiddenTakesIt) {
  PlannerScreen* p = open();
  // Both ways: time, appointment, the next row; Exit after the last row.
  QList<QWidget*> rows;
  // Gives 14 * 2 = 28 boxes, and the Exit button makes 29 stops. The focus starts on stop 0, so
  // the forward loop begins at 1 and the backward loop at the last but one.
  for (int i = 0; i < PlannerScreen::kRows; ++i) rows << p->Text1.at(size_t(i)) << p->Text2.at(size_t(i));
  rows << p->Command2;
  p->Text1.at(0)->setFocus();
  settle();
  for (qsizetype k = 1; k < rows.size(); ++k) {
    pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rows[k]) << "Tab to step " << k;
    // The time list shows up beside whichever time box has the focus, yet it must stay out of the
    // tab order, or Tab would stop there between the time and its appointment.
    EXPECT_FALSE(ui::tabStops(p).contains(p->Combo1)) << "step " << k;
  }
  for (qsizetype k = rows.size() - 2; k >= 0; --k) {
    pressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), rows[k]) << "Shift+Tab to step " << k;
  }
  // Text typed after one Tab goes into the appointment; the time list stays as it was.
  p->Text1.at(2)->setFocus();
  QTest::keyClicks(p->Text1.at(2), "9:00 AM");
  // The keys go to whatever widget holds the focus, as for a real user. If Tab went to the time
  // list, the typed text would land there and the checks on row 2 would fail.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "Payroll");
  EXPECT_EQ(p->Text1.at(2)->text(), "9:00 AM");
  EXPECT_EQ(p->Text2.at(2)->text(), "Payroll");
  EXPECT_EQ(p->Combo1->count(), 33);
  // The list of times opens from the time box by F4 or Alt+Down and writes the chosen time.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } opens[] = {{Qt::Key_F4, Qt::NoModifier}, {Qt::Key_Down, Qt::AltModifier}};
  for (const auto& o : opens) {
    p->Text1.at(3)->setFocus();
    settle();
    QTest::keyClick(p->Text1.at(3), o.key, o.mods);
    ASSERT_TRUE(p->Combo1->view()->isVisible()) << o.key;
    QTest::keyClick(p->Combo1->view(), Qt::Key_Escape);
    EXPECT_FALSE(p->Combo1->view()->isVisible()) << o.key;
  }
  // Item 1 is 6:30 AM. F4 opens the list with that item current, Down moves to item 2 and Return
  // takes it, so 7:00 AM goes into the row.
  p->Combo1->setCurrentIndex(1);
  QTest::keyClick(p->Text1.at(3), Qt::Key_F4);
  QTest::keyClick(p->Combo1->view(), Qt::Key_Down);
  QTest::keyClick(p->Combo1->view(), Qt::Key_Return);
  settle();
  EXPECT_FALSE(p->Combo1->view()->isVisible());
  EXPECT_EQ(p->Text1.at(3)->text(), "7:00 AM");
  EXPECT_EQ(p->focusWidget(), p->Text2.at(3));
}

TEST_F(PlannerTest, KeysMarkTheDayAndTypingStopsAtTheLimit) {
  PlannerScreen* p = open();
  // Turns the commands off so that the checks below show the key press turning them on again.
  p->DisableDayCommands();
  p->Text1.at(0)->setFocus();
  // In an empty box Backspace alters no text, so no edit signal comes. The mark has to be set from
  // the key press itself.
  QTest::keyClick(p->Text1.at(0), Qt::Key_Backspace);
  EXPECT_EQ(p->DayChanged, 1) << "a key that changes nothing still counts";
  EXPECT_TRUE(p->Command1->isEnabled());
  EXPECT_TRUE(p->mOV->isEnabled());

  // A time box takes 8 typed characters: "12:30 PM" fills it and the two x are refused. The limit
  // applies to typing, and the next line shows that text set by the program is kept at 50
  // characters.
  type(p->Text1.at(1), "12:30 PMxx");
  EXPECT_EQ(p->Text1.at(1)->text(), "12:30 PM");
  p->Text2.at(1)->setText(QString(50, u'a'));  // placed by the program: whole
  EXPECT_EQ(p->Text2.at(1)->text().size(), 50);

  // An edit by the box's own means (a paste) marks the day too.
  p->DayChanged = 0;
  emit p->Text2.at(2)->textEdited("pasted");
  EXPECT_EQ(p->DayChanged, 1);
}

TEST_F(PlannerTest, ChoosingADate) {
  store(kToday, {{"9:00 AM", "Payroll"}});
  PlannerScreen* p = open();
  // The shown date again: nothing.
  type(p->Text2.at(1), "Unsaved");
  // Clicking the date already shown must neither ask nor reload, because a reload would throw away
  // the unsaved row.
  emit p->MonthView1->selectionChanged(kToday, kToday);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(p->Text2.at(1)->text(), "Unsaved");

  // Another date with unsaved entries: Yes writes the day that was shown.
  dialogs_.answer(AnswerYes);
  // The calendar already stands on the new date when the handler runs. The save therefore has to
  // go by ShownDate, the day whose rows are on screen, and must move on to the chosen date after
  // that.
  p->MonthView1->setDate(QDate(2014, 2, 3));
  emit p->MonthView1->selectionChanged(QDate(2014, 2, 3), QDate(2014, 2, 3));
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{"Save changes/entries before next action?", "Entries Have Been Time Sorted and File Saved."}));
  EXPECT_EQ(dayBytes(kToday), recordOf({{"9:00 AM", "Payroll"}, {"", "Unsaved"}}));
  // NUL bytes mean the record was never saved. A save gone to the wrong day would leave blanks and
  // the word Full here.
  EXPECT_EQ(dayBytes(QDate(2014, 2, 3)), QByteArray(900, '\0')) << "nothing for the chosen day";
  EXPECT_EQ(p->ShownDate, QDate(2014, 2, 3));
  EXPECT_EQ(p->SSPanel4->caption(), "February 03, 2014 - Mon");
  EXPECT_EQ(texts(p->Text2), QStringList(14, QString()));
  EXPECT_EQ(QApplication::focusWidget(), p->Command4);
}

TEST_F(PlannerTest, ExitAsksYesNoOrCancel) {
  struct Case {
    int answer;
    bool closed;
    bool written;
  };
  // Yes comes last because it is the answer that creates the year file. After it, the checks that
  // nothing was written could not hold for the other answers.
  for (const Case c : {Case{AnswerCancel, false, false}, Case{AnswerNo, true, false}, Case{AnswerYes, true, true}}) {
    PlannerScreen* p = open();
    type(p->Text2.at(0), "Entry");
    dialogs_.clear();
    dialogs_.answer(c.answer);
    p->Command2->click();
    settle();
    // The first dialog is looked at, not the last, because Yes is followed by the message that the
    // file was saved.
    EXPECT_EQ(dialogs_.asked().first().text, "Save changes/entries before exiting?");
    EXPECT_EQ(dialogs_.asked().first().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(Screen::find("Zcalandar1") == nullptr, c.closed) << c.answer;
    EXPECT_EQ(fileExists(PlannerYearFileName(2014)), c.written) << c.answer;
    if (!c.closed) {
      EXPECT_EQ(p->Text2.at(0)->text(), "Entry");
      // Cancel leaves the planner open with its mark set. Taking the mark off lets close() go
      // through without a question, so the next round starts with a new screen.
      p->DayChanged = 0;
      p->close();
      settle();
    }
  }
  // Without changes it closes at once.
  PlannerScreen* p = open();
  dialogs_.clear();
  p->mOE->trigger();
  settle();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(Screen::find("Zcalandar1"), nullptr);
  (void)p;
}

TEST_F(PlannerTest, TheCloseBoxAsksYesOrNo) {
  // The close box offers no Cancel, unlike the Exit button, although the question is the same. No
  // runs before Yes so that the file check still starts from a folder without a year file.
  for (int answer : {int(AnswerNo), int(AnswerYes)}) {
    PlannerScreen* p = open();
    type(p->Text2.at(0), "Entry");
    dialogs_.clear();
    dialogs_.answer(answer);
    p->close();
    settle();
    EXPECT_EQ(dialogs_.asked().first().buttons, MessageButtons::YesNo);
    EXPECT_EQ(Screen::find("Zcalandar1"), nullptr);
    EXPECT_EQ(fileExists(PlannerYearFileName(2014)), answer == AnswerYes);
    EXPECT_FALSE(dialogs_.askedTexts().contains("Save changes made to Panel and or Text Color?"));
  }
}

TEST_F(PlannerTest, EndingTheProgramAsksThePlannersQuestion) {
  StartScreen* s = StartScreen::instance();
  s->show();
  PlannerScreen* p = open();
  type(p->Text2.at(0), "Entry");
  dialogs_.answer(AnswerCancel);
  // Ending the program has to pass through the open planner's question. programEnded_ stays 0
  // after Cancel and becomes 1 after No, so the program's end waits for the answer.
  s->ExitProgram();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes/entries before exiting?"});
  EXPECT_EQ(programEnded_, 0) << "Cancel keeps the program running";
  dialogs_.answer(AnswerNo);
  s->ExitProgram();
  EXPECT_EQ(programEnded_, 1);
}

TEST_F(PlannerTest, AFailedSaveKeepsTheEntriesTheMarkAndTheScreen) {
  PlannerScreen* p = open();
  type(p->Text2.at(0), "Entry");
  // A folder where the year file should be: no write can succeed.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(PlannerYearFileName(2014)));
  p->Command1->click();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().text, "The entries could not be saved: the year file \" 2014.Cal\" could not be written.");
  // The mark must outlive a failed save. Were it cleared, the next exit would close without asking
  // and the entry would be lost.
  EXPECT_EQ(p->DayChanged, 1);
  EXPECT_EQ(p->Text2.at(0)->text(), "Entry");

  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  p->Command2->click();
  settle();
  EXPECT_NE(Screen::find("Zcalandar1"), nullptr) << "Exit keeps the screen open";
  dialogs_.answer(AnswerYes);
  p->close();
  settle();
  EXPECT_NE(Screen::find("Zcalandar1"), nullptr) << "so does the close box";

  // A date choice puts the calendar back on the shown day.
  dialogs_.answer(AnswerYes);
  // The calendar has moved but the save fails, so the planner has to set it back to the day whose
  // rows are still on screen. Otherwise a later save could be taken for the wrong day.
  p->MonthView1->setDate(QDate(2014, 1, 20));
  emit p->MonthView1->selectionChanged(QDate(2014, 1, 20), QDate(2014, 1, 20));
  EXPECT_EQ(p->MonthView1->date(), kToday);
  EXPECT_EQ(p->Text2.at(0)->text(), "Entry");
  // Nor do the month view and the backup start.
  registerForTest<BackupStandIn>();
  // Two answers, one for the month view and one for the backup: each asks on its own, tries to
  // save, and gives up when the save fails.
  dialogs_.answer(AnswerYes).answer(AnswerYes);
  p->ShowMonthView();
  p->BackupYearFile();
  EXPECT_FALSE(shown(p->SSPanel3));
  EXPECT_TRUE(BackupStandIn::handed().isEmpty());
  // Without the mark the planner can be closed after the test with no further question.
  p->DayChanged = 0;
}

// A save that a full disc stops part-way: the planner says so and the year file keeps its
// length and bytes, even for a day whose record lies past the end of the file.
TEST_F(PlannerTest, ASaveStoppedByAFullDiscLeavesTheYearFileAsItWas) {
  store(QDate(2014, 12, 27), {{"9:00 AM", "Last day stored"}});
  const QByteArray before = readFile(PlannerYearFileName(2014));
  // December 27 is the last record of this file, so December 28 lies just past its end and the
  // save has to make the file longer.
  ASSERT_EQ(before.size(), 427 * 900);
  PlannerScreen* p = open();
  p->MonthView1->setDate(QDate(2014, 12, 28));
  p->LoadPlannerDay();
  type(p->Text2.at(0), "Entry");
  {
    // Room for 500 more bytes while a record needs 900, so the write starts and stops part-way.
    // The limit ends with this block, which is what lets the same save succeed below.
    const test::FileSizeLimit limit(rlim_t(before.size()) + 500);
    p->Command1->click();
  }
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{"The entries could not be saved: the year file \" 2014.Cal\" could not be written."});
  EXPECT_EQ(readFile(PlannerYearFileName(2014)), before);
  EXPECT_EQ(p->DayChanged, 1);
  // With room on the disc the same save goes through.
  dialogs_.clear();
  p->Command1->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Entries Have Been Time Sorted and File Saved."});
  EXPECT_EQ(readFile(PlannerYearFileName(2014)).size(), 428 * 900);
  // The file has grown by exactly one record, from 427 to 428, so the failed attempt left no stray
  // bytes to shift it.
  EXPECT_EQ(dayBytes(QDate(2014, 12, 28)), recordOf({{"", "Entry"}}));
}

TEST_F(PlannerTest, NoDayLockedFieldsAndThePopup) {
  PlannerScreen* p = open();
  // An empty date caption stands for no day chosen. A click into a box then asks for a day and
  // locks the boxes, and loading a day unlocks them.
  p->SSPanel4->setCaption(QString());
  QTest::mouseClick(p->Text2.at(0), Qt::LeftButton);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Please select a Day before entering data!"});
  EXPECT_FALSE(p->Text1.at(0)->isEnabled());
  p->LoadPlannerDay();
  EXPECT_TRUE(p->Text1.at(0)->isEnabled());

  // The pop-up shows "&Copy" exactly when the Edit menu's is enabled.
  for (bool copy : {true, false}) {
    p->mECopy->setEnabled(copy);
    // The pop-up opens on the release of the right button, here over a button of the screen. The
    // same release with the left button must leave it closed, as checked below.
    releaseMouse(p->Command1, Qt::RightButton);
    EXPECT_TRUE(p->mO->isVisible());
    EXPECT_EQ(p->mOCopy->isVisible(), copy);
    p->mO->hide();
    settle();
    EXPECT_FALSE(p->mOCopy->isVisible()) << "never in the menu bar's menu";
  }
  releaseMouse(p->Command1, Qt::LeftButton);
  EXPECT_FALSE(p->mO->isVisible());
}

// ---- Calendar options

TEST_F(PlannerTest, CalendarOptionsAreAppliedAtOnceAndStoredOnClose) {
  struct Case {
    const char* what;
    std::function<void(PlannerScreen*)> choose;
    std::array<int, 4> stored;
  };
  // The stored numbers are months, week numbers, first weekday and today mark, in records 14 to
  // 17. The first three choices and the last store the button's index. The weekday stores index +
  // 1, so Monday, button 1, is 2 and Saturday, button 6, is 7. A 0 there means no choice was
  // stored.
  const Case cases[] = {
      {"fresh installation", [](PlannerScreen*) {}, {0, 0, 0, 0}},
      {"two months", [](PlannerScreen* p) { p->SSOption2.at(1)->click(); }, {1, 0, 0, 0}},
      {"no week numbers", [](PlannerScreen* p) { p->SSOption3.at(1)->click(); }, {0, 1, 0, 0}},
      {"Monday", [](PlannerScreen* p) { p->SSOption4.at(1)->click(); }, {0, 0, 2, 0}},
      {"Saturday", [](PlannerScreen* p) { p->SSOption4.at(6)->click(); }, {0, 0, 7, 0}},
      {"today shown", [](PlannerScreen* p) { p->SSOption5.at(1)->click(); }, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Each case starts without stored options. Otherwise the choices of the previous case would be
    // loaded and stored again along with the new one.
    QFile::remove(path("SWR2.fil"));
    PlannerScreen* p = open();
    EXPECT_EQ(p->MonthView1->firstDayOfWeek(), 1) << c.what << ": 0 reads as Sunday";
    p->mOCal->trigger();
    EXPECT_FALSE(p->mO->menuAction()->isEnabled());
    EXPECT_FALSE(p->mECopy->isEnabled());
    c.choose(p);
    p->Command14->click();
    // Compares both bytes of each number, low byte first, so Saturday must read 07 00.
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(swr2(14 + r), QByteArray(1, char(c.stored[size_t(r)])) + QByteArray(1, '\0')) << c.what << r;
    EXPECT_TRUE(p->mO->menuAction()->isEnabled());
    p->close();
    settle();
  }
}

TEST_F(PlannerTest, CalendarChoicesShowAtOnceAndTheCloseBoxStoresNothing) {
  PlannerScreen* p = open();
  // Measured before any choice, to show that the second month makes the calendar wider than it
  // was.
  const QSize one = p->MonthView1->size();
  p->ShowCalendarOptions();
  p->SSOption2.at(1)->click();
  p->SSOption3.at(1)->click();
  p->SSOption4.at(6)->click();
  p->SSOption5.at(1)->click();
  EXPECT_EQ(p->MonthView1->monthsShown(), 2);
  EXPECT_FALSE(p->MonthView1->weekNumbers());
  EXPECT_EQ(p->MonthView1->firstDayOfWeek(), 7);
  EXPECT_TRUE(p->MonthView1->showToday());
  EXPECT_GT(p->MonthView1->width(), one.width());
  // The tolerance of one pixel is for the half pixel lost when an odd remainder is split between
  // the two sides.
  EXPECT_NEAR(p->MonthView1->x() + p->MonthView1->width() / 2.0, p->SSPanel2->width() / 2.0, 1.0) << "centred";

  // Refused while the panel shows: the pop-up.
  releaseMouse(p->Command1, Qt::RightButton);
  EXPECT_FALSE(p->mO->isVisible());
  p->close();
  settle();
  // The choices were applied to the calendar at once but are written only by the panel's own
  // Close. A record that was never written reads as 0.
  EXPECT_EQ(SettingsStore::loadInteger(settings::CalendarMonthsShown), 0) << "the close box stores nothing";
}

// ---- Month view

TEST_F(PlannerTest, MonthViewListsTheMonthAndCloseReloadsTheDay) {
  // Two entries on the 2nd, one on the 13th and one on the 15th make four rows, and the heading
  // makes five. The day label stands on the first row of a day, so row 2 has an empty first cell.
  store(QDate(2014, 1, 2), {{"9:00 AM", "one"}, {"", "two"}});
  store(QDate(2014, 1, 13), {{"8:00 AM", "thirteen"}});
  store(kToday, {{"7:00 AM", "today"}});
  PlannerScreen* p = open();
  p->Command4->click();
  ASSERT_TRUE(shown(p->SSPanel3));
  EXPECT_EQ(p->SSPanel3->caption(), "January 2014");
  EXPECT_TRUE(p->mOV->isChecked());
  EXPECT_FALSE(p->mOClr->isEnabled());
  EXPECT_FALSE(p->mOS->isEnabled());
  GridControl* g = p->VSGd1;
  ASSERT_EQ(g->rows(), 5);
  EXPECT_EQ(g->cellText(0, 2), "Appointment/Activity");
  EXPECT_EQ(g->cellText(1, 0), " 2nd");
  EXPECT_EQ(g->cellText(2, 0), "");
  EXPECT_EQ(g->cellText(2, 2), "two");
  EXPECT_EQ(g->cellText(3, 0), " 13th");
  EXPECT_EQ(g->cellText(4, 0), " 15th");
  const int w = g->widthTwips();
  EXPECT_EQ(g->columnWidth(0), fmt::toLong(w * 0.156));
  EXPECT_EQ(g->columnWidth(2), fmt::toLong(w * 0.64));
  // The tip joins the row number and the row's own label, which begins with a blank: " Row 3: " +
  // " 13th" + " ". Row 2 has no label, which leaves two blanks at the end.
  p->ShowMonthRowTip(2);
  EXPECT_EQ(g->scrollTipText(), " Row 2:  ");
  p->ShowMonthRowTip(3);
  EXPECT_EQ(g->scrollTipText(), " Row 3:  13th ");

  // The month text on the clipboard.
  p->mECopy->trigger();
  EXPECT_EQ(lastAsked().text, "Data has been copied to the Windows Clipboard.");
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("Month Calendar For January 2014\r\n\r\n  Day")) << qPrintable(copied);
  // Two line ends after the title, one after the column headings and one for each of the four
  // entries, seven in all.
  EXPECT_EQ(copied.count('\r'), 2 + 1 + 4);

  // The toggle closes it and loads the day again.
  p->Text2.at(0)->setText("scratch");
  p->mOV->trigger();
  EXPECT_FALSE(shown(p->SSPanel3));
  EXPECT_FALSE(p->mOV->isChecked());
  EXPECT_TRUE(p->mOS->isEnabled());
  EXPECT_EQ(p->Text2.at(0)->text(), "today");
}

TEST_F(PlannerTest, AnEmptyMonthHasOneEmptyRowAndCopiesNothing) {
  PlannerScreen* p = open();
  p->MonthView1->setDate(QDate(2014, 12, 31));
  p->LoadPlannerDay();
  p->ShowMonthView();
  // The heading plus one empty row: the grid keeps a row even when the month has no entries. That
  // row must not count as an entry, so the copy is refused.
  EXPECT_EQ(p->VSGd1->rows(), 2);
  EXPECT_EQ(p->SSPanel3->caption(), "December 2014");
  p->CopyPlannerEntries();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"There are currently No Entries to Copy!"});
  EXPECT_FALSE(fileExists(PlannerYearFileName(2014)));
  p->CloseMonthView();
}

TEST_F(PlannerTest, TheDayTextOnTheClipboard) {
  PlannerScreen* p = open();
  p->CopyPlannerEntries();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"There are currently No Entries to Copy!"});
  QGuiApplication::clipboard()->setText("kept");
  p->Text1.at(3)->setText("9:00 AM");
  p->Text2.at(3)->setText("Dentist");
  // The rows were filled by setText() and not typed, so the test switches the item on itself
  // before triggering it.
  p->mOCopy->setEnabled(true);
  p->mOCopy->trigger();
  // Compared with the text builder run on the same rows, so this checks that the command passes
  // the shown date and rows on, while the wording stays the builder's own matter.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), PlannerDayClipboardText(kToday, p->entryRows()));
  EXPECT_EQ(lastAsked().title, "Copy Option");
}

// ---- Printing

TEST_F(PlannerTest, PrinterFontFromTheStoredRecords) {
  struct Case {
    QVariant name, size;
    bool month;
    QString expectName;
    double expectSize;
  };
  // Sizes from 4 to 30 are taken, both ends included. 3 and 31 fall back to the size passed in, 14
  // for the month and 10 for the day. An empty name falls back to Times New Roman, and a size
  // stored as the text "12" counts as 12.
  const Case cases[] = {
      {QString(), QVariant(), true, "Times New Roman", 14},
      {QString(), QVariant(), false, "Times New Roman", 10},
      {"Arial", 3, true, "Arial", 14},
      {"Arial", 31, false, "Arial", 10},
      {"Arial", 4, true, "Arial", 4},
      {"Arial", 30, false, "Arial", 30},
      {"Arial", "12", false, "Arial", 12},
  };
  PlannerScreen* p = open();
  for (const Case& c : cases) {
    const PrinterFontRecords r = c.month ? settings::PlannerMonthFont : settings::PlannerDayFont;
    SettingsStore::save(r.name, c.name);
    SettingsStore::save(r.size, c.size);
    // Leaves the result in the program-wide printer font, which is read back right after, and in
    // the print panel's name box, where the name has a blank in front.
    p->PreparePrinterFont(r, c.month ? 14 : 10);
    const FontChoice f = programState().PrinterFontSettings.toChoice();
    EXPECT_EQ(f.name, c.expectName) << c.size.toString().toStdString();
    EXPECT_EQ(f.size, c.expectSize) << c.size.toString().toStdString();
    EXPECT_EQ(p->SSPanel80->fontNameBox()->text(), " " + c.expectName);
  }
  EXPECT_FALSE(PlannerScreen::fontAccepted("Qm Unknown Face"));
}

TEST_F(PlannerTest, TheDayPrintIsRefusedOnAnEmptyDay) {
  PlannerScreen* p = open();
  p->Command7->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"There are currently No Entries to Print!"});
  EXPECT_FALSE(p->SSPanel80->isShown());
  // The menus are switched off while the print panel is open. A refusal must leave them on, or the
  // screen would have no panel and no menus either.
  EXPECT_TRUE(p->mO->menuAction()->isEnabled());
  EXPECT_TRUE(p->mE1->menuAction()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), p->Command2);
}

TEST_F(PlannerTest, PrintOptionsForTheDayAndTheMonthKeepTheirFontPairs) {
  store(kToday, {{"9:00 AM", "Payroll"}});
  PlannerScreen* p = open();
  p->Command7->click();
  ASSERT_TRUE(p->SSPanel80->isShown());
  EXPECT_EQ(p->PrintMode, PlannerPrintMode::DayOneColumn);
  EXPECT_TRUE(p->Option83.at(0)->isChecked());
  EXPECT_FALSE(shown(p->Check83));
  EXPECT_FALSE(p->mO->menuAction()->isEnabled());
  EXPECT_EQ(p->SSPanel80->layout().pageCount(), 1);
  p->Option83.at(1)->click();
  EXPECT_EQ(p->PrintMode, PlannerPrintMode::DayTwoColumns);
  // Changed in the program state directly, as a choice in the panel would. Leaving the panel
  // stores it under the font records of what was being printed, so the month's size stays empty
  // here.
  programState().PrinterFontSettings.PrinterFontSize = 11;
  p->SSPanel80->command(2)->click();
  EXPECT_EQ(SettingsStore::load(settings::PlannerDayFont.size).toDouble(), 11);
  EXPECT_TRUE(SettingsStore::load(settings::PlannerMonthFont.size).toString().isEmpty());
  EXPECT_TRUE(p->mO->menuAction()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), p->Command2);

  p->ShowMonthView();
  p->Command6->click();
  EXPECT_EQ(p->PrintMode, PlannerPrintMode::Month);
  EXPECT_TRUE(p->Check83->isChecked());
  // Fetches page 0 anew on each call, because ticking the box lays the document out again and an
  // earlier page pointer could be out of date.
  auto lines = [&] {
    int n = 0;
    for (const PageOp& op : p->SSPanel80->layout().document()->page(0)->ops) n += std::holds_alternative<LineOp>(op);
    return n;
  };
  EXPECT_GT(lines(), 0);
  p->Check83->click();
  // The member counts the other way round from the box: unticking the grid lines sets it to 1.
  EXPECT_EQ(p->MonthGridLinesOff, 1);
  EXPECT_EQ(lines(), 0) << "laid out again without grid lines";
  EXPECT_FALSE(shown(p->Option83.at(0)));
  programState().PrinterFontSettings.PrinterFontSize = 16;
  p->SSPanel80->ExitPrintOptions();
  EXPECT_EQ(SettingsStore::load(settings::PlannerMonthFont.size).toDouble(), 16);
  // The day's 11 must survive the month's 16, which shows that each kind of print keeps its own
  // pair of records.
  EXPECT_EQ(SettingsStore::load(settings::PlannerDayFont.size).toDouble(), 11);
}

// The lines and texts of one page.
struct PageOps {
  std::vector<LineOp> lines;
  std::vector<TextRun> texts;
  // Finds the first run whose whole text equals t, not a part of it, and gives nullptr if there is
  // none. The pointer goes into this object's own list, so it stops being valid once the object is
  // assigned to again.
  const TextRun* text(const QString& t) const {
    for (const TextRun& r : texts)
      if (r.text == t) return &r;
    return nullptr;
  }
};
// Copies the operations out of the page, so the result stays usable after the layout is filled
// again. A page number that does not exist gives empty lists, and operations of other kinds are
// left out.
PageOps opsOf(const PrintLayout& l, int page) {
  PageOps out;
  const PrintPage* pg = l.document()->page(page);
  if (!pg) return out;
  for (const PageOp& op : pg->ops) {
    if (const auto* line = std::get_if<LineOp>(&op)) out.lines.push_back(*line);
    if (const auto* t = std::get_if<TextRun>(&op)) out.texts.push_back(*t);
  }
  return out;
}

TEST(PlannerPrint, TheMonthPrintRunsOverPagesWithItsRules) {
  PrintLayout l;
  FontChoice f;
  f.name = "Times New Roman";
  f.size = 14;
  PlannerMonthPrint m;
  // The two dates lie in different years on purpose: the heading must come from selected, December
  // 2013, and the "As of" line from today, January 2014.
  m.selected = QDate(2013, 12, 9);
  m.today = QDate(2014, 1, 15);
  // 31 days with 3 rows each make 93 rows, enough to need a second page. Only the first row of a
  // day carries the day label, as in the month view.
  for (int d = 1; d <= 31; ++d)
    for (int k = 0; k < 3; ++k)
      m.rows.append({k == 0 ? PlannerDayLabel(d) : QString(), "9:00 AM", QStringLiteral("entry %1").arg(d)});
  PrintPlannerMonth(l, f, m);
  ASSERT_GE(l.pageCount(), 2);
  const double W = l.pageWidth();
  const PageOps one = opsOf(l, 0), two = opsOf(l, 1);
  ASSERT_NE(one.text("Monthly Calendar For December, 2013"), nullptr);
  ASSERT_NE(one.text("As of  January 15, 2014"), nullptr);
  ASSERT_NE(two.text("As of  January 15, 2014 (Page - 2)"), nullptr);
  ASSERT_NE(two.text("Monthly Calendar For December, 2013"), nullptr) << "every page has its heading";
  const TextRun* title = one.text("Monthly Calendar For December, 2013");
  EXPECT_EQ(title->at.y(), l.marginTop() + 200);
  // A column rule is a vertical line, so both its ends must lie at x. The comparison allows 0.01
  // because the positions are fractions of the page width.
  auto hasRule = [&](const PageOps& p, double x) {
    for (const LineOp& op : p.lines)
      if (std::abs(op.from.x() - x) < 0.01 && std::abs(op.to.x() - x) < 0.01) return true;
    return false;
  };
  EXPECT_TRUE(hasRule(one, W / 8.5));
  EXPECT_TRUE(hasRule(one, W / 3.5));
  EXPECT_TRUE(hasRule(two, W / 8.5));
  // Rows move whole: a day label and its texts stay on one page.
  const double breakY = l.pageHeight() - l.marginBottom() - 100;
  for (const TextRun& t : one.texts) EXPECT_LT(t.at.y(), breakY);
  // The label is printed padded to 25 characters, and text() wants the exact run, so the padding
  // is part of the search.
  const TextRun* dayCell = one.text(QString(" 1st").leftJustified(25));
  ASSERT_NE(dayCell, nullptr);
  EXPECT_DOUBLE_EQ(dayCell->at.x(), W / 30);

  // Without grid lines no line at all.
  m.gridLines = false;
  // The layout is used a second time without being cleared here. Finding no line on any page also
  // shows that the pages of the first print were replaced.
  PrintPlannerMonth(l, f, m);
  for (int i = 0; i < l.pageCount(); ++i) EXPECT_TRUE(opsOf(l, i).lines.empty());
}

TEST(PlannerPrint, APaperTooShortStillPlacesARowAPage) {
  PrintLayout l;
  // A sheet 1.2 inches high has hardly any room left under the headings. If a row were placed only
  // where it fits, the page breaks would never end, so each page has to take a row regardless.
  // Five rows must come out, on 20 pages at most.
  l.setPageSize(QPageSize(QSizeF(8.5, 1.2), QPageSize::Inch));
  FontChoice f;
  f.name = "Times New Roman";
  f.size = 14;
  PlannerMonthPrint m{QDate(2014, 1, 1), QDate(2014, 1, 1), {}, true};
  for (int i = 0; i < 5; ++i) m.rows.append({PlannerDayLabel(i + 1), "", "x"});
  PrintPlannerMonth(l, f, m);
  int rowsPrinted = 0;
  for (int i = 0; i < l.pageCount(); ++i)
    for (const TextRun& t : opsOf(l, i).texts) rowsPrinted += t.text == "x";
  EXPECT_EQ(rowsPrinted, 5);
  EXPECT_LE(l.pageCount(), 20) << "bounded";
}

TEST(PlannerPrint, DayPrintsInOneAndTwoColumns) {
  PrintLayout l;
  FontChoice f;
  f.name = "Times New Roman";
  f.size = 10;
  PlannerDayRows rows;
  rows.times[0] = "9:00 AM";
  rows.appointments[0] = "Payroll";
  rows.appointments[8] = " ";  // a blank is an entry
  PrintPlannerDayOneColumn(l, f, QDate(2014, 3, 5), rows);
  const double W = l.pageWidth();
  PageOps p = opsOf(l, 0);
  ASSERT_NE(p.text("Appointments/Activities For Wednesday, March 5, 2014"), nullptr);
  ASSERT_NE(p.text("Payroll"), nullptr);
  // One column puts the texts at a sixth of the page width, with the time at the same height. The
  // two-column print below uses a ninth for the left side and W / 1.65 for the right.
  EXPECT_DOUBLE_EQ(p.text("Payroll")->at.x(), W / 6);
  EXPECT_EQ(p.text("Payroll")->at.y(), p.text("9:00 AM")->at.y());
  ASSERT_NE(p.text(" "), nullptr);
  EXPECT_EQ(l.pageCount(), 1);

  // The 14 slots split into two halves of 7, so slot 7 is the first one on the right and stands
  // beside slot 0.
  rows.times[7] = "1:00 PM";
  rows.appointments[7] = "Right side";
  PrintPlannerDayTwoColumns(l, f, QDate(2014, 3, 5), rows);
  p = opsOf(l, 0);
  ASSERT_NE(p.text("Right side"), nullptr);
  EXPECT_DOUBLE_EQ(p.text("Right side")->at.x(), W / 1.65);
  EXPECT_DOUBLE_EQ(p.text("Payroll")->at.x(), W / 9);
  EXPECT_EQ(p.text("Right side")->at.y(), p.text("Payroll")->at.y()) << "slots 0 and 7 share a row";
}

// ---- Copy and paste of a day's rows, import of the to-do list

TEST_F(PlannerTest, PastingACopiedDayFillsTheFreeRowsInOrder) {
  using Cells = std::vector<std::tuple<int, QString, QString>>;
  auto rowsAt = [](const Cells& cells) {
    PlannerDayRows r;
    for (const auto& [i, t, x] : cells) {
      r.times[size_t(i)] = t;
      r.appointments[size_t(i)] = x;
    }
    return r;
  };
  // Fills rows 0 to 11 and so leaves two free. Of three copied entries the first goes to row 12,
  // the second to 13, and the third has no place left.
  Cells twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back({i, "", QStringLiteral("Busy %1").arg(i)});
  Cells twelveAfter = twelve;
  twelveAfter.push_back({12, "8:00 AM", "Payroll"});
  twelveAfter.push_back({13, "", "Call bank"});
  struct Case {
    const char* what;
    Cells source, target, after;
    bool changed;
  };
  // In these cases a copied row keeps its own number if that row is free and otherwise takes the
  // next free one after it, in the copied order. Row 3 thus stays at 3 in an empty day, while rows
  // 0 and 1 move to 1 and 2 when row 0 is taken. A row of blanks is enough to allow the copy but
  // is skipped by the paste, so the day stays unmarked.
  const Case cases[] = {
      {"into an empty day: same rows",
       {{0, "8:00 AM", "Payroll"}, {3, "", "Call bank"}},
       {},
       {{0, "8:00 AM", "Payroll"}, {3, "", "Call bank"}},
       true},
      {"rows 0 to 11 taken: the rest dropped",
       {{0, "8:00 AM", "Payroll"}, {1, "", "Call bank"}, {2, "", "Lost"}},
       twelve,
       twelveAfter,
       true},
      {"row 0 taken",
       {{0, "8:00 AM", "Payroll"}, {1, "", "Call bank"}},
       {{0, "", "Mine"}},
       {{0, "", "Mine"}, {1, "8:00 AM", "Payroll"}, {2, "", "Call bank"}},
       true},
      {"a time without text", {{0, "9:00 AM", ""}}, {}, {{0, "9:00 AM", ""}}, true},
      {"a blank time is copied but not pasted", {{0, " ", ""}}, {}, {}, false},
  };
  PlannerScreen* p = open();
  for (const auto& c : cases) {
    p->setEntryRows(rowsAt(c.source));
    p->mECopyDay->trigger();
    ASSERT_TRUE(p->mEPaste->isEnabled()) << c.what;
    p->setEntryRows(rowsAt(c.target));
    // setEntryRows() is the test's own preparation, so the mark is reset after it and the check
    // below sees the paste alone.
    p->DayChanged = 0;
    p->mEPaste->trigger();
    EXPECT_EQ(p->entryRows(), rowsAt(c.after)) << c.what;
    EXPECT_EQ(p->DayChanged, c.changed ? 1 : 0) << c.what;
  }
  EXPECT_TRUE(dialogs_.asked().isEmpty());

  // Pasting again starts at copied row 0 and fills the rows still free.
  p->setEntryRows(rowsAt({{0, "", "A"}, {1, "", "B"}}));
  p->mECopyDay->trigger();
  p->setEntryRows(rowsAt({{1, "", "X"}}));
  p->mEPaste->trigger();
  // The first paste puts A in row 0 and, row 1 being taken by X, B in row 2. The second starts
  // with A again and finds rows 3 and 4 free.
  p->mEPaste->trigger();
  EXPECT_EQ(p->entryRows(), rowsAt({{0, "", "A"}, {1, "", "X"}, {2, "", "B"}, {3, "", "A"}, {4, "", "B"}}));

  // An empty day: the message, paste disabled and the copy lost.
  p->setEntryRows({});
  // A failed copy also drops the earlier one: paste is switched off, so an old day cannot be
  // pasted by mistake after the message.
  p->mECopyDay->trigger();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"No Entries to Copy have been found!"});
  EXPECT_EQ(lastAsked().title, "Copy all entries for pasteing to another day");
  EXPECT_FALSE(p->mEPaste->isEnabled());
}

QByteArray todoRows(const std::vector<std::pair<const char*, const char*>>& rows) {
  // Each item takes five quoted lines ended by CR LF: the text, the date and three empty fields.
  // Quotes inside a text are not escaped, so the texts passed in must not hold any.
  QByteArray out;
  for (const auto& [text, date] : rows)
    out += '"' + QByteArray(text) + "\"\r\n\"" + QByteArray(date) + "\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
  return out;
}

TEST_F(PlannerTest, ImportOfTheToDoListAsksFirstAndShowsTheDayAsStored) {
  store(kToday, {{"9:00 AM", "Payroll"}});
  // One item for today, one for the day before and one a year ahead. The first joins the stored
  // Payroll in the next free row, the past one is left out, and the last goes into the file of its
  // own year, 2015.
  writeFile("TODOActv.FIL", todoRows({{"Order paper", "Wed - Jan 15, 14"},
                                      {"Earlier", "Tue - Jan 14, 14"},
                                      {"Next year", "Thu - Jan 15, 15"}}));
  PlannerScreen* p = open();
  // Unsaved entries: the save question comes first; No drops them.
  type(p->Text2.at(1), "Unsaved");
  dialogs_.answer(AnswerNo).answer(AnswerYes);
  p->mToDo->trigger();
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{"Save changes/entries before next action?", "Do you want to Import To Do List Items?"}));
  EXPECT_EQ(lastAsked().title, "To Do List Import Function");
  EXPECT_EQ(texts(p->Text2).mid(0, 3), (QStringList{"Payroll", "Order paper", ""}));
  EXPECT_EQ(p->DayChanged, 0);
  EXPECT_FALSE(shown(p->SSPanel9));
  EXPECT_EQ(PlannerYearFile(2015).readDay(QDate(2015, 1, 15))->appointments[0], "Next year");
  // Yesterday may have no record at all, so an empty one stands in for it. Either way nothing may
  // be stored there.
  EXPECT_FALSE(PlannerYearFile(2014).readDay(QDate(2014, 1, 14)).value_or(PlannerDayRecord{}).isFull());

  // No answer: nothing imported.
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  writeFile("TODOActv.FIL", todoRows({{"Later", "Thu - Jan 16, 14"}}));
  p->mToDo->trigger();
  EXPECT_FALSE(PlannerYearFile(2014).readDay(QDate(2014, 1, 16)).value_or(PlannerDayRecord{}).isFull());

  // Nothing to import.
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  // An item without a text does not count, even with a valid date, so the import finds nothing and
  // says so after the question.
  writeFile("TODOActv.FIL", todoRows({{"", "Thu - Jan 16, 14"}}));
  p->mToDo->trigger();
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{"Do you want to Import To Do List Items?", "No To Do List Items to Import have been found!"}));
  EXPECT_EQ(lastAsked().title, "Import To Do List Items");
}

TEST_F(PlannerTest, AnImportOfTheToDoListThatCannotWriteADaySaysWhereAndEndsThere) {
  store(kToday, {{"9:00 AM", "Payroll"}});
  // Imported in the order of their dates as texts: January 16, 2014, February 3, 2015, March 1, 2014.
  writeFile(
      "TODOActv.FIL",
      todoRows({{"Audit", "Thu - Jan 16, 14"}, {"Renew lease", "Tue - Feb 3, 15"}, {"Taxes", "Sat - Mar 1, 14"}}));
  // A folder where the 2015 year file should be: that day can be neither read nor written.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(PlannerYearFileName(2015)));
  PlannerScreen* p = open();
  dialogs_.answer(AnswerYes);
  p->mToDo->trigger();
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{"Do you want to Import To Do List Items?",
                         "The To Do List Items could not be imported into 02/03/2015: the year file \" 2015.Cal\" "
                         "could not be written."}));
  EXPECT_EQ(lastAsked().title, "Import To Do List Items");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Exclamation);
  EXPECT_EQ(PlannerYearFile(2014).readDay(QDate(2014, 1, 16))->appointments[0], "Audit");
  // By calendar March 1, 2014 comes before February 3, 2015, but as text 02/03/2015 comes before
  // 03/01/2014. The failed day is therefore met first, and Taxes is not reached.
  EXPECT_FALSE(PlannerYearFile(2014).readDay(QDate(2014, 3, 1)).value_or(PlannerDayRecord{}).isFull())
      << "the import ends at the day it could not write";
  EXPECT_FALSE(shown(p->SSPanel9));
  EXPECT_EQ(texts(p->Text2).mid(0, 2), (QStringList{"Payroll", ""}));
  EXPECT_EQ(p->DayChanged, 0);

  // Once the year file can be written, a second import adds the rest and nothing twice.
  ASSERT_TRUE(QDir(folder_.path()).rmdir(PlannerYearFileName(2015)));
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  p->mToDo->trigger();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Do you want to Import To Do List Items?"});
  EXPECT_EQ(PlannerYearFile(2015).readDay(QDate(2015, 2, 3))->appointments[0], "Renew lease");
  EXPECT_EQ(PlannerYearFile(2014).readDay(QDate(2014, 3, 1))->appointments[0], "Taxes");
  // Audit was already in row 0 from the first run. An empty row 1 shows that the second import
  // recognised it and did not add it again.
  EXPECT_EQ(PlannerYearFile(2014).readDay(QDate(2014, 1, 16))->appointments[1], "");
}

// ---- Recurrence panel

TEST_F(PlannerTest, TheRecurrencePanelOpensForARowWithItsStartValues) {
  // Moves the clock before open(), so the planner opens on March 15, 2014, a Saturday. That
  // weekday and that month are the panel's expected start values below.
  clock_.set(QDateTime(QDate(2014, 3, 15), QTime(10, 30)));
  store(QDate(2014, 3, 15), {{"9:00 AM", "Payroll"}, {"", "Call bank"}});
  PlannerScreen* p = open();
  p->Text1.at(2)->setText("10:00 AM");  // a time without a text
  p->DayChanged = 0;
  // The buttons of Option2 belong to the rows by index. Row 2 has a time but no text, so there is
  // nothing to repeat and the panel stays closed. The button unchecks itself again, because it
  // serves as a push button and not as a choice.
  p->Option2.at(2)->click();
  EXPECT_FALSE(shown(p->SSPanel8));
  EXPECT_FALSE(p->Option2.at(2)->isChecked());

  p->Option2.at(0)->click();
  ASSERT_TRUE(shown(p->SSPanel8));
  EXPECT_EQ(p->Label5->caption(), " Appointment: 9:00 AM Payroll ");
  EXPECT_EQ(p->Text7->text(), "03/15/2014 - Sat");
  // The end date starts five years ahead: 5 * 365 days plus the leap day of 2016 are 1826, which
  // gives March 15, 2019.
  EXPECT_EQ(p->Text10->text(), fmt::formatDate(QDate(2014, 3, 15).addDays(1826), u"mm/dd/yyyy - ddd"));
  // The weekday buttons start with Sunday at 0, so Saturday is 6.
  EXPECT_TRUE(p->Option5[6]->isChecked());
  EXPECT_EQ(p->RecurrenceWeekday, "Sat");
  EXPECT_EQ(p->Combo2->currentText(), "March");
  EXPECT_EQ(p->Text9->text(), "15");
  EXPECT_EQ(p->RecurrencePattern, RecurrenceKind::None);
  for (QRadioButton* b : p->Option3) EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(p->Text11->text(), "1");
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "no notice on opening";
  EXPECT_FALSE(p->Option2.at(0)->isChecked());

  // Cancel keeps the values for the next opening; an untimed row has no time in the heading.
  p->Text5->setText("3");
  p->SSCommand3->click();
  EXPECT_FALSE(shown(p->SSPanel8));
  p->Option2.at(1)->click();
  EXPECT_EQ(p->Label5->caption(), " Appointment: Call bank ");
  EXPECT_EQ(p->Text5->text(), "3");
  EXPECT_EQ(p->RecurrenceTime, "");
}

TEST_F(PlannerTest, TheRecurrenceButtonAsksToSaveAChangedDayFirst) {
  PlannerScreen* p = open();
  type(p->Text2.at(0), "Payroll");
  dialogs_.answer(AnswerYes);
  // The first click only leads to the save, and the panel stays shut. The mark is gone after it,
  // so the second click opens the panel without a question.
  p->Option2.at(0)->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes/entries before next action?"});
  EXPECT_FALSE(shown(p->SSPanel8));
  EXPECT_EQ(p->Text2.at(0)->text(), "Payroll") << "the rows stay";
  EXPECT_EQ(dayBytes(kToday), recordOf({{"", "Payroll"}}));
  p->Option2.at(0)->click();
  EXPECT_TRUE(shown(p->SSPanel8));
}

TEST_F(PlannerTest, TheNumberBoxRules) {
  PlannerScreen* p = open();
  struct Case {
    const char* what;
    // A pointer to member, so the table can name the box before it is applied to the open planner
    // with p->*c.box.
    QLineEdit* PlannerScreen::*box;
    QString typed;  // typed at the end of "1" (after a select-all when it starts with '!')
    QString left;
  };
  // A number over the largest is replaced by the largest as soon as it is typed: 95 becomes 90, 60
  // becomes 52. Letters and the minus are refused, while comma, slash and plus pass the key check.
  // A refused letter typed over a selection leaves "1".
  const Case cases[] = {
      {"count largest", &PlannerScreen::Text11, "!99", "90"},
      {"letter", &PlannerScreen::Text4, "a", "1"},
      {"minus", &PlannerScreen::Text4, "-", "1"},
      {"comma kept", &PlannerScreen::Text4, ",", "1,"},
      {"slash kept", &PlannerScreen::Text5, "/", "1/"},
      {"over all: x", &PlannerScreen::Text4, "!x", "1"},
      {"over all: plus", &PlannerScreen::Text4, "!+", "+"},
      {"day interval largest", &PlannerScreen::Text4, "!95", "90"},
      {"week interval largest", &PlannerScreen::Text5, "!60", "52"},
      {"month day largest", &PlannerScreen::Text9, "!40", "31"},
      {"year interval largest", &PlannerScreen::Text8, "!11", "10"},
  };
  for (const auto& c : cases) {
    QLineEdit* b = p->*c.box;
    // Each case starts from "1" with the caret behind it, so a typed character is appended unless
    // the leading ! asks for a selection first.
    b->setText("1");
    b->setFocus();
    b->end(false);
    QString typed = c.typed;
    if (typed.startsWith('!')) {
      b->selectAll();
      typed = typed.mid(1);
    }
    QTest::keyClicks(b, typed);
    EXPECT_EQ(b->text(), c.left) << c.what;
  }
  // An emptied box holds "1" with its entry chosen; typing in a box chooses its pattern.
  p->Text6[1]->clear();
  EXPECT_EQ(p->Text6[1]->text(), "1");
  EXPECT_TRUE(p->Option3[3]->isChecked());
  EXPECT_EQ(p->RecurrencePattern, RecurrenceKind::Monthly);
  p->Text4->setText("2");
  EXPECT_EQ(p->RecurrencePattern, RecurrenceKind::EveryDays);
  p->Text11->setText("5");
  EXPECT_TRUE(p->Option4[0]->isChecked());
}

TEST_F(PlannerTest, TheTenYearLimitLowersTheCountWithItsNotices) {
  PlannerScreen* p = open();
  const QString notice = "Program years have exceeded 10 year maximum!\rAppropriate changes will been made.";
  // Interval 5 with the counts used here stays within ten years: 5 * 90 = 450 days. The dialogs
  // are cleared last, so whatever the setting up raised does not count.
  auto setUp = [&](int count) {
    p->Text4->setText("5");  // pattern 0
    p->Option4[0]->setChecked(true);
    p->Text11->setText(QString::number(count));
    dialogs_.clear();
  };
  setUp(74);
  p->Text4->setFocus();
  p->Text4->end(false);
  // The 0 turns interval 5 into 50. 50 * 74 = 3700 days is more than the 3652 of ten years, so the
  // count drops to 3652 / 50, rounded down to 73.
  QTest::keyClicks(p->Text4, "0");
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{notice});
  EXPECT_EQ(lastAsked().title, "Recurrence Option Maximum Year Requirement");
  EXPECT_EQ(p->Text11->text(), "73");

  p->Text4->setText("5");
  setUp(90);
  p->Text4->end(false);
  QTest::keyClicks(p->Text4, "0");
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{notice, notice}));
  EXPECT_EQ(p->Text11->text(), "73");

  // Choosing the yearly pattern with "End Date:" lowers the count and chooses "End Date after:".
  p->Option4[1]->setChecked(true);
  // With the signals blocked the two boxes can hold a pair that breaks the limit, 90 times every 2
  // years, without being corrected on the spot. Choosing the pattern then has to find it and lower
  // the count to 10 / 2 = 5.
  p->Text11->blockSignals(true);
  p->Text11->setText("90");
  p->Text11->blockSignals(false);
  p->Text8->blockSignals(true);
  p->Text8->setText("2");
  p->Text8->blockSignals(false);
  dialogs_.clear();
  p->Option3[5]->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{notice});
  EXPECT_EQ(p->Text11->text(), "5");
  EXPECT_TRUE(p->Option4[0]->isChecked());
}

// Each pattern's ten-year limit is the same whichever box lowers the count: its interval box,
// the count box, or choosing the pattern; each tells the user.
TEST_F(PlannerTest, EveryWayToTheTenYearLimitLowersTheCountAlike) {
  PlannerScreen* p = open();
  struct Case {
    const char* what;
    int pattern;
    QLineEdit* PlannerScreen::*box;
    int boxIndex;  // -1: box is the member itself; else the element of Text6
    const char* interval;
    const char* lowered;
  };
  // The lowered count is the limit divided by the interval, rounded down: 3652 / 50 = 73.04, 520 /
  // 7 = 74.3, 120 / 5 = 24, 10 / 3 = 3.3. The months box is an element of Text6 and has no member
  // pointer of its own, hence nullptr and the index.
  const Case cases[] = {
      {"days", 0, &PlannerScreen::Text4, -1, "50", "73"},  // 3652 days
      {"weeks", 2, &PlannerScreen::Text5, -1, "7", "74"},  // 520 weeks
      {"months", 3, nullptr, 1, "5", "24"},                // 120 months
      {"years", 5, &PlannerScreen::Text8, -1, "3", "3"},   // 10 years
  };
  // The blocker lasts until the lambda returns, so one box can be set without its handlers
  // running, and the next setText() on it is heard again.
  const auto setQuietly = [](QLineEdit* b, const QString& text) {
    const QSignalBlocker block(b);
    b->setText(text);
  };
  for (const Case& c : cases) {
    QLineEdit* box = c.boxIndex < 0 ? p->*c.box : p->Text6[size_t(c.boxIndex)];
    QStringList lowered;
    // Typing the interval.
    p->Option3[size_t(c.pattern)]->click();
    p->Option4[0]->setChecked(true);
    setQuietly(p->Text11, "90");
    setQuietly(box, "1");
    dialogs_.clear();
    box->setText(c.interval);
    lowered << p->Text11->text() + (dialogs_.asked().isEmpty() ? "" : " told");
    // Typing the count.
    setQuietly(p->Text11, "1");
    dialogs_.clear();
    p->Text11->setText("90");
    lowered << p->Text11->text() + (dialogs_.asked().isEmpty() ? "" : " told");
    // Choosing the pattern with "End Date:" chosen.
    p->Option4[1]->setChecked(true);
    setQuietly(p->Text11, "90");
    // Goes to another pattern first, one that no case uses, so that the click on the case's
    // pattern is a real change. The dialogs are cleared in between to leave out anything this
    // detour raises.
    p->Option3[1]->click();
    dialogs_.clear();
    p->Option3[size_t(c.pattern)]->click();
    lowered << p->Text11->text() + (dialogs_.asked().isEmpty() ? "" : " told");
    const QString once = QString::fromLatin1(c.lowered) + " told";
    EXPECT_EQ(lowered, (QStringList{once, once, once})) << c.what;
  }
}

TEST_F(PlannerTest, TheCalendarPicksItsDatesWithinTheirLimits) {
  store(kToday, {{"", "Payroll"}});
  PlannerScreen* p = open();
  p->Option2.at(0)->click();
  const QString begin = p->Text7->text();
  // The beginning date may lie up to 30 days before the shown day. 31 days back is ignored without
  // a message, and 30 is taken.
  emit p->MonthView2->dateClicked(kToday.addDays(-31));
  EXPECT_EQ(p->Text7->text(), begin);
  emit p->MonthView2->dateClicked(kToday.addDays(-30));
  EXPECT_EQ(p->Text7->text(), fmt::formatDate(kToday.addDays(-30), u"mm/dd/yyyy - ddd"));

  p->Option4[0]->setChecked(true);
  // "End Date after:" is chosen beforehand, so the check shows that picking the end date on the
  // calendar switches to "End Date:" and moves the calendar to the present end.
  p->Option6[1]->click();
  EXPECT_TRUE(p->Option4[1]->isChecked());
  EXPECT_EQ(p->MonthView2->date(), kToday.addDays(1826));
  // 7300 days ahead is beyond the limit, so one notice comes and the end date becomes kToday +
  // 3654 instead of the clicked date.
  p->MonthView2->setDate(kToday.addDays(20 * 365));
  emit p->MonthView2->dateClicked(kToday.addDays(20 * 365));
  EXPECT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(p->Text10->text(), fmt::formatDate(kToday.addDays(3654), u"mm/dd/yyyy - ddd"));
}

TEST_F(PlannerTest, OkRunsTheRecurrenceAndReportsOrRefuses) {
  store(kToday, {{"9:00 AM", "Payroll"}});
  std::vector<std::pair<QString, QString>> fourteen;
  for (int i = 0; i < 14; ++i) fourteen.push_back({"", QStringLiteral("Busy %1").arg(i)});
  // All 14 rows of January 17 are taken, so the recurrence below meets a day it cannot enter.
  store(kToday.addDays(2), fourteen);
  PlannerScreen* p = open();
  p->Option2.at(0)->click();
  const int beeps = beepCount();
  // No pattern is chosen yet. The refusal must leave the panel open with its buttons usable, so
  // that the user can choose one and press OK again.
  p->SSCommand4->click();
  EXPECT_EQ(beepCount(), beeps + 1);
  EXPECT_EQ(
      dialogs_.askedTexts(),
      QStringList{"No Recurrence Option was selected!\rPlease Select Option Desired before clicking the OK Button."});
  EXPECT_TRUE(shown(p->SSPanel8));
  EXPECT_TRUE(p->SSCommand4->isEnabled());
  EXPECT_TRUE(shown(p->SSCommand5));

  // Every day, three occurrences: one day full, two written.
  p->Option3[0]->click();
  // Three occurrences after the beginning date are January 16, 17 and 18. The full 17th counts as
  // one of them and is not made up for on the 19th, so two entries are made and one date is
  // reported.
  p->Text11->setText("3");
  dialogs_.clear();
  p->SSCommand4->click();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{"There was 1 date that was full and this Appointment\rcould not entered for that date!\r\r"
                        "The recurrence option did make 2 entry(ies).\r"
                        "[Note: If Appointment already exists it was not entered again!]"});
  EXPECT_FALSE(shown(p->SSPanel8));
  EXPECT_EQ(dayBytes(kToday.addDays(1)), recordOf({{"9:00 AM", "Payroll"}}));
  EXPECT_EQ(dayBytes(kToday.addDays(3)), recordOf({{"9:00 AM", "Payroll"}}));
  EXPECT_EQ(p->ShownDate, kToday);

  // Again: every date holds it already or is full, and the same report says 0 entries; with
  // no full day at all nothing is said.
  p->Option2.at(0)->click();
  p->Option3[0]->click();
  // One occurrence leads to January 16, which already holds the appointment. Nothing is entered
  // and no day is full, so there is nothing to report.
  p->Text11->setText("1");
  dialogs_.clear();
  p->SSCommand4->click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(PlannerTest, RemoveThisRecurrenceAsksAndTakesTheBeginningDateToo) {
  for (int d = 0; d < 4; ++d) store(kToday.addDays(d), {{"9:00 AM", "Payroll"}});
  PlannerScreen* p = open();
  p->Option2.at(0)->click();
  // Changes the interval and the end choice so that the reset after No can be seen: interval 1,
  // every day, up to the end date. Those values also cover the four stored days when the removal
  // is confirmed next.
  p->Text4->setText("7");
  p->Option4[0]->setChecked(true);
  dialogs_.answer(AnswerNo);
  p->SSCommand5->click();
  EXPECT_EQ(lastAsked().title, "Remove This Recurrence");
  EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(p->Text4->text(), "1");
  EXPECT_TRUE(p->Option3[0]->isChecked());
  EXPECT_TRUE(p->Option4[1]->isChecked());
  EXPECT_TRUE(shown(p->SSPanel8));
  EXPECT_EQ(dayBytes(kToday), recordOf({{"9:00 AM", "Payroll"}}));

  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  p->SSCommand5->click();
  EXPECT_EQ(dialogs_.asked().size(), 1) << "no report after a removal";
  // The record of a day that lost its last entry stays in the file as a saved empty day, blanks
  // and the word Full, and does not go back to NUL bytes. Day 0 is the beginning date, which a
  // normal run does not write.
  for (int d = 0; d < 4; ++d) EXPECT_EQ(dayBytes(kToday.addDays(d)), recordOf({})) << d;
  EXPECT_EQ(p->Text2.at(0)->text(), "") << "the shown day is loaded again";
  EXPECT_FALSE(shown(p->SSPanel8));
}

TEST_F(PlannerTest, WhileARunGoesOnOnlyTheStopBoxTakesInput) {
  store(kToday, {{"9:00 AM", "Payroll"}});
  PlannerScreen* p = open();
  p->Option2.at(0)->click();
  p->Option3[0]->click();  // every day to the end date, five years
  int visits = 0;
  // Pending events run between dates: the user's clicks arrive there.
  QTimer poke;
  // A timer with interval 0 fires whenever events are handled. During a run that happens between
  // dates, so the lambda acts from inside the OK click.
  poke.setInterval(0);
  QObject::connect(&poke, &QTimer::timeout, p, [&] {
    if (!p->runGoing()) return;
    // Equal to 3, not at least 3, so the clicks happen once, after the run has shown that it goes
    // on over several passes. Except for the stop box, each of them must be ignored: a save, a
    // second run or a change of date would alter the day the run is working from.
    if (++visits == 3) {
      p->mOS->trigger();       // a menu command
      p->SSCommand4->click();  // a second OK
      QTest::mouseClick(p->Command1, Qt::LeftButton);
      p->MonthView1->setDate(kToday.addDays(5));
      emit p->MonthView1->selectionChanged(kToday.addDays(5), kToday.addDays(5));
      // Clicks near the left edge at half height, where the check box itself is drawn, as a click
      // beside its text might not switch it.
      QTest::mouseClick(p->Check1, Qt::LeftButton, {}, QPoint(6, p->Check1->height() / 2));  // the stop box still stops
    }
  });
  poke.start();
  p->SSCommand4->click();
  poke.stop();
  // If the run handled events fewer than three times, the clicks never happened, and the checks
  // below would say nothing about them.
  ASSERT_GE(visits, 3);
  ASSERT_FALSE(dialogs_.asked().isEmpty());
  const QString first = dialogs_.asked().first().text;
  EXPECT_TRUE(
      first.startsWith("Recurrence File Update has been Stopped Prior to Completion!\r"
                       "Not all updates have been accomplished!\rLast entry date was:"))
      << first.toStdString();
  EXPECT_EQ(dialogs_.asked().first().title, "Recurrence Interruption!");
  EXPECT_FALSE(dialogs_.askedTexts().contains("Entries Have Been Time Sorted and File Saved."));
  EXPECT_EQ(p->ShownDate, kToday);
  EXPECT_FALSE(p->runGoing());
  // The stop box is cleared after the run, or the next run would stop at its first date.
  EXPECT_FALSE(p->Check1->isChecked());
}

// ---- The spelling check of the day's appointment boxes

class PlannerSpellTest : public PlannerTest {
 protected:
  // Which of the two closes a check depends on whether anything was changed, not on how it ended.
  // A cancel after a correction gives the second text, and a cancel before any correction gives
  // the first.
  static constexpr const char* kNothing = "Spelling Check did not change or did not find any misspelled words!";
  static constexpr const char* kEnded = "Spelling Check has been canceled or has reached the end of your entries";
  // The entries of a day with appointments at the given boxes.
  static Entries day(const std::map<int, QString>& boxes) {
    // Sized to 14 at once, so a box number can be used as the index and the boxes not named stay
    // empty.
    Entries e(14);
    for (const auto& [i, text] : boxes) e[size_t(i)].second = text;
    return e;
  }
};

TEST_F(PlannerSpellTest, ADaySpelledRightOrEmptyChangesNothing) {
  // The empty day comes first, because the other round stores a day that would still be in the
  // file afterwards.
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    dialogs_.clear();
    if (!empty) store(kToday, day({{0, "Payroll for the staff"}, {13, "Call the bank"}}));
    PlannerScreen* p = open();
    p->Command8->click();
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{kNothing});
    EXPECT_EQ(lastAsked().title, "Spelling Check");
    EXPECT_EQ(p->DayChanged, 0);
    EXPECT_EQ(QApplication::focusWidget(), p->Command2);
    p->close();
    settle();
  }
}

TEST_F(PlannerSpellTest, ACorrectionMarksTheDayAndIsCutToWhatTheDayStores) {
  // A stored entry longer than the box takes typed, and a correction that makes a text longer
  // still: each keeps what the day's 50-character field holds.
  const QString stored = "Quarterly review of the regional sales figures 123";
  ASSERT_EQ(stored.size(), 50);
  store(kToday, day({{1, "Order paperr"}, {4, "Confirm the long appointmnet of the morning"}, {6, stored}}));
  PlannerScreen* p = open();
  // The choices are used in the order the misspelled words come up: box 1 first, then box 4. The
  // second one makes the text longer than 50 characters, and it is cut after "staff ", whose blank
  // is the fiftieth.
  dialogs_.choose("Change", "paper").choose("Change", "appointment with the whole staff");
  p->mOSpell->trigger();
  EXPECT_EQ(p->Text2.at(1)->text(), "Order paper");
  EXPECT_EQ(p->Text2.at(4)->text(), "Confirm the long appointment with the whole staff ");
  EXPECT_EQ(p->Text2.at(6)->text(), stored);
  EXPECT_EQ(p->SpellCheckCount, 2);
  EXPECT_EQ(p->DayChanged, 1);
  EXPECT_TRUE(p->Command1->isEnabled());
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"paperr", "appointmnet", kEnded}));
  // Afterwards every box has its caret after its first character, nothing selected, and
  // takes no more than 45 typed characters again.
  for (PlannerEntryBox* b : p->Text2) {
    EXPECT_FALSE(b->hasSelectedText());
    // An empty box has no first character to stand behind, so its caret is at 0.
    EXPECT_EQ(b->cursorPosition(), std::min<int>(1, int(b->text().size())));
    EXPECT_EQ(b->typingLimit(), 45);
  }
  EXPECT_EQ(QApplication::focusWidget(), p->Command2);
  // The day is not saved by the check: leaving asks about it.
  dialogs_.answer(AnswerNo);
  p->Command2->click();
  settle();
  EXPECT_EQ(dialogs_.askedTexts().last(), "Save changes/entries before exiting?");
  // The text field of box 1 starts after 14 times of 10 bytes and the 50 bytes of box 0, at byte
  // 190. It still holds the old spelling.
  EXPECT_EQ(dayBytes(kToday).mid(14 * 10 + 50, 12), "Order paperr");
}

TEST_F(PlannerSpellTest, CancelEndsTheWalkAndDropsAPendingChangeAll) {
  store(kToday, day({{2, "Frist item"}, {5, "Secnd and thrid"}, {7, "Thrid item"}, {9, "secnd"}}));
  PlannerScreen* p = open();
  // Box 2 is corrected, "Secnd" in box 5 is changed with Change All, and the cancel comes at
  // "thrid" in the same box. What was already changed there stays, but the replacement meant for
  // the later boxes is dropped, so box 9 keeps "secnd".
  dialogs_.choose("Change", "First").choose("Change All", "Second").choose("Cancel").choose("Help");
  p->Command8->click();
  EXPECT_EQ(p->Text2.at(2)->text(), "First item");
  EXPECT_EQ(p->Text2.at(5)->text(), "Second and thrid");
  EXPECT_FALSE(p->Text2.at(5)->hasSelectedText());
  EXPECT_EQ(p->Text2.at(7)->text(), "Thrid item") << "not checked after the cancel";
  EXPECT_EQ(p->Text2.at(9)->text(), "secnd") << "the change all chosen in the cancelled box is not applied";
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Frist", "Secnd", "thrid", kEnded}));
  // A leftover here would be applied to other boxes by the next check, for a word the user is no
  // longer being asked about.
  EXPECT_EQ(p->ChangeAllPending, 0);

  // A cancel before any change gives the other message; help opens the planner's topic.
  dialogs_.clear();
  dialogs_.choose("Help").choose("Cancel");
  p->Command8->click();
  EXPECT_EQ(dialogs_.askedTexts().last(), kNothing);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5130);
}

TEST_F(PlannerSpellTest, ChangeAllRewritesOnlyTheLaterBoxesAndTheWalkGoesOn) {
  store(kToday, day({{0, "appointmnet kept"},
                     {2, "Book appointmnet"},
                     {7, "Appointmnet at noon"},
                     {9, "confirm APPOINTMNET   "},
                     {11, "i"},
                     {13, "Confirm appointmnet with the regional sales team 1"}}));
  PlannerScreen* p = open();
  // Set on the screen after loading, as the stored day has nothing in box 12. The check must step
  // over a box of blanks and leave them there.
  p->Text2.at(12)->setText("   ");  // a box holding only blanks keeps them
  // Ignore answers box 0, Change All answers box 2. Boxes 7, 9 and 13 are then rewritten without a
  // question, the capital of "Appointmnet" is kept and the all-capitals word comes out as
  // "Appointment". The lone "i" in box 11 becomes "I", also unasked.
  dialogs_.choose("Ignore").choose("Change All", "appointment");
  p->Command8->click();
  EXPECT_EQ(texts(p->Text2),
            (QStringList{"appointmnet kept", "", "Book appointment", "", "", "", "", "Appointment at noon", "",
                         "confirm Appointment", "", "I", "   ", "Confirm appointment with the regional sales team 1"}));
  // Box 0 was not asked about again: the walk went on below box 2 and finished.
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"appointmnet", "appointmnet", kEnded}));
  EXPECT_EQ(p->DayChanged, 1);
}

}  // namespace
// Stands behind the end of the unnamed namespace but in the same source file, so PlannerTest and
// kToday can still be used here.
TEST_F(PlannerTest, CopyThatDoesNotReachTheClipboardSaysSo) {
  store(kToday, {{"7:00 AM", "today"}});
  PlannerScreen* p = open();
  dialogs_.clear();
  {
    // The clipboard refuses data while this object lives. The block ends right after the copy, so
    // the refusal does not reach beyond the step being tested.
    test::ClipboardRefusal refusal;
    p->CopyPlannerEntries();
  }
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Data could not be copied to the Clipboard."});
  EXPECT_EQ(lastAsked().icon, MessageIcon::Exclamation);
}

}  // namespace qm
