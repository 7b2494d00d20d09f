// What the year-grid screens do alike, the budget and the sick leave tracker side by side: the
// full-screen display, Exit and the close box with their questions, the Utilities menu's
// enabling and a copy that does not reach the clipboard.
#include <QFile>

#include "budget/budgetrules.h"
#include "budget/budgetscreen.h"
#include "frame/screenfixture.h"
#include "leave/leavetracker.h"
#include "support/clipboardrefusal.h"
#include "support/yeargridfixture.h"

namespace qm {
namespace {

// Holds two screens to one set of expectations by running each test over a table of their
// differences. A test loops over kScreens, opens the screen through a member pointer, works it
// through the common YearGridWorkbook pointer and compares texts, files and windows with that
// row's values. The loop passes share the fixture's folder, scripted dialogs and display mode, so
// a pass sets or clears what it depends on and destroys its screens before the next begins. The
// name is declared ahead of the class because the table's struct holds pointers to its members.
class YearGridScreensTest;

// Where the screens differ: their name, year file, questions, the item typed and their messages.
struct YearGridScreen {
  // Serves both as the trace label of a failing pass and as the name Screen::find looks the window
  // up by.
  const char* name;
  // A member pointer, because opening needs the fixture object; it is called as (this->*s.open)().
  YearGridWorkbook* (YearGridScreensTest::*open)();
  // Stores a year file of 2014 whose row 1 holds the item and one amount.
  void (YearGridScreensTest::*storeRow1)(const QString& item);
  // A plain function pointer, filled by a captureless lambda that casts to the concrete screen.
  // The cast holds only for a grid opened through the same row's open.
  void (*copy)(YearGridWorkbook*);
  const char* yearFile;
  const char* question;
  // Kept apart from closeBoxTitle because the budget titles the two questions differently; the
  // sick leave tracker uses one title for both.
  const char* exitTitle;
  const char* closeBoxTitle;
  const char* amount;  // what is typed into January's cell of row 1
  const char* item;    // a row 1 entry
  const char* copyRefused;
};

class YearGridScreensTest : public test::YearGridTest {
 public:
  // Returns the base pointer whatever T is, so that both instantiations fit the one member pointer
  // type in YearGridScreen.
  template <class T>
  YearGridWorkbook* openScreen() {
    return openOverWorkArea<T>();
  }
  // Indexes count from 0 here and from 1 on the grid: cells[0][0] is the item of row 1 and
  // cells[0][1] its first amount. A failed ASSERT leaves this helper only, not the test that
  // called it.
  void storeBudget(const QString& item) {
    BudgetYearData d;
    d.cells[0][0] = item;
    d.cells[0][1] = QStringLiteral("1200.00");
    // Fills every income first; the next line then overwrites the first one, so the order of the
    // two matters.
    for (QString& income : d.incomes) income = QStringLiteral("0");
    d.incomes[0] = QStringLiteral("1500.00");
    ASSERT_TRUE(BudgetYearFile::save(QStringLiteral("2014"), d).ok);
  }
  // Starts from a blank year and fills in the item of row 1, which is what the copy needs to find.
  void storeSickLeave(const QString& item) {
    LeaveYearData d = LeaveYearData::blank(51);
    d.rows[0][0] = item;
    // Both file extensions come from the tracker's own kind, so the helper writes under the names
    // that kind defines.
    const LeaveKind& kind = LeaveTracker::sickLeaveKind();
    ASSERT_TRUE(LeaveYearFiles(kind.yearExtension, kind.countExtension).save(QStringLiteral("2014"), d).ok);
  }

 protected:
  // Registers both screen classes after the base set-up, so that any test can open either row of
  // the table.
  void SetUp() override {
    YearGridTest::SetUp();
    registerForTest<BudgetScreen>();
    registerForTest<SickLeaveScreen>();
  }
};

// The values are matched to the fields by position. Most are plain strings, so two swapped
// neighbours would still compile and show up only as failed expectations.
const YearGridScreen kScreens[] = {
    {"Budget1a", &YearGridScreensTest::openScreen<BudgetScreen>, &YearGridScreensTest::storeBudget,
     [](YearGridWorkbook* g) { static_cast<BudgetScreen*>(g)->CopyGridToClipboard(); }, "2014.Fil",
     "Save changes made to 2014 budget before Exiting?", "Company Budget", "Company Data - Company Budget", "12",
     "Rent", "Current Budget could not be copied to the Clipboard."},
    {"SICKLEAVE1", &YearGridScreensTest::openScreen<SickLeaveScreen>, &YearGridScreensTest::storeSickLeave,
     [](YearGridWorkbook* g) { static_cast<SickLeaveScreen*>(g)->CopyGridToClipboard(); }, "2014.Sl1",
     "Save changes made to 2014 Employee Sick Leave Tracker before Exiting?", "Employee Sick Leave Tracker",
     "Employee Sick Leave Tracker", "1", "Jones",
     "Current Employee Sick Leave Tracker could not be copied to the Clipboard."},
};

TEST_F(YearGridScreensTest, FullScreenDisplayOpensMaximizedAndClosingGivesThePlaceBack) {
  for (const YearGridScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    // Set again in every pass, because the pass before it ended in FullScreen.
    displayMode_ = DisplaySize::Smaller;
    YearGridWorkbook* g = (this->*s.open)();
    g->move(120, 90);
    // Read back after the move instead of assuming 120, 90, so the work area is compared with
    // where the window really stood.
    const QPoint at = g->pos();
    // Nothing has been edited, so Exit goes through with no answer scripted. The window's place
    // must then pass to the work area.
    g->Command3->click();
    settle();
    EXPECT_EQ(Screen::find(s.name), nullptr);
    EXPECT_TRUE(workArea()->isVisible());
    EXPECT_EQ(workArea()->pos(), at);
    // The mode changes while no year-grid screen is open, and the next opening has to pick it up.
    displayMode_ = DisplaySize::FullScreen;
    g = (this->*s.open)();
    EXPECT_TRUE(g->isMaximizedState());
    Screen::destroyAll();
    settle();
  }
}

TEST_F(YearGridScreensTest, ExitAsksWithThreeAnswersTheCloseBoxWithTwoAndEndingTheProgramAsks) {
  struct Case {
    int answer;
    bool closed;
    bool saved;
  };
  for (const YearGridScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    // Yes closes and saves, No closes without saving, and Cancel does neither, so the screen stays
    // open and no year file appears.
    for (const Case& c : {Case{AnswerYes, true, true}, Case{AnswerNo, true, false}, Case{AnswerCancel, false, false}}) {
      SCOPED_TRACE(c.answer);
      // The Yes pass leaves a year file behind; without the removal the No pass would find it and
      // look as if it had saved.
      QFile::remove(path(s.yearFile));
      YearGridWorkbook* g = (this->*s.open)();
      // Gives the screen an unsaved change, which is what the question is about.
      editCell(g, 1, 2, s.amount);
      // Drops whatever was recorded while opening, so that the count of one below covers the Exit
      // click alone.
      dialogs_.clear();
      dialogs_.answer(c.answer);
      g->Command3->click();
      settle();
      // Stops here when nothing was asked, since the lines below read the last question.
      ASSERT_EQ(dialogs_.asked().size(), 1) << "one question only";
      EXPECT_EQ(lastAsked().text, s.question);
      EXPECT_EQ(lastAsked().title, s.exitTitle);
      EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
      EXPECT_EQ(Screen::find(s.name) == nullptr, c.closed);
      EXPECT_EQ(fileExists(s.yearFile), c.saved);
      Screen::destroyAll();
    }
    for (int answer : {int(AnswerYes), int(AnswerNo)}) {
      SCOPED_TRACE(answer);
      QFile::remove(path(s.yearFile));
      YearGridWorkbook* g = (this->*s.open)();
      editCell(g, 1, 2, s.amount);
      dialogs_.clear();
      dialogs_.answer(answer);
      // The window's own close offers no Cancel, so the screen must be gone after either answer,
      // and only Yes may leave a file.
      g->close();
      settle();
      EXPECT_EQ(lastAsked().title, s.closeBoxTitle);
      EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNo);
      EXPECT_EQ(Screen::find(s.name), nullptr);
      EXPECT_EQ(fileExists(s.yearFile), answer == AnswerYes);
    }
    // Ending the program asks the screen's question.
    YearGridWorkbook* g = (this->*s.open)();
    editCell(g, 1, 2, s.amount);
    dialogs_.clear();
    // Cancel keeps the program running: endProgram reports false once the screen's question is
    // turned down.
    dialogs_.answer(AnswerCancel);
    EXPECT_FALSE(Screen::endProgram());
    EXPECT_EQ(lastAsked().text, s.question);
    Screen::destroyAll();
    settle();
  }
}

TEST_F(YearGridScreensTest, UtilitiesMenuEnabling) {
  for (const YearGridScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    YearGridWorkbook* g = (this->*s.open)();
    // The enabling is worked out when the menu is about to show, so the signal is sent by hand
    // after each change before the items are read.
    emit g->mU->aboutToShow();
    EXPECT_FALSE(g->mUBack->isEnabled()) << "no year file";
    EXPECT_FALSE(g->mUExport->isEnabled());
    EXPECT_TRUE(g->mURestore->isEnabled());
    // A file of no bytes shows that existence alone does not enable the backup.
    writeFile(s.yearFile, {});
    emit g->mU->aboutToShow();
    EXPECT_FALSE(g->mUBack->isEnabled()) << "an empty file";
    // Row 21 lies just past the range that counts and row 20, filled next, is its last row;
    // together they pin the limit.
    g->VSGd1->setCellText(21, 1, "Late");
    emit g->mU->aboutToShow();
    EXPECT_FALSE(g->mUExport->isEnabled()) << "only rows 1 to 20 count";
    g->VSGd1->setCellText(20, 1, s.item);
    // Backup was still off with the empty file; it must be on after this click, with the entry in
    // row 20.
    g->Command5->click();
    emit g->mU->aboutToShow();
    EXPECT_TRUE(g->mUBack->isEnabled());
    EXPECT_TRUE(g->mUExport->isEnabled());
    // The entry stands in row 20 and row 1 is still empty, so Copy stays off although Export is
    // on.
    emit g->mE->aboutToShow();
    EXPECT_FALSE(g->mECopy->isEnabled()) << "the copy needs an entry in row 1";
    Screen::destroyAll();
    settle();
  }
}

TEST_F(YearGridScreensTest, CopyThatDoesNotReachTheClipboardSaysSo) {
  for (const YearGridScreen& s : kScreens) {
    SCOPED_TRACE(s.name);
    (this->*s.storeRow1)(s.item);
    // Opened after the year file is stored, so that row 1 comes up filled and the copy gets as far
    // as the clipboard.
    YearGridWorkbook* g = (this->*s.open)();
    dialogs_.clear();
    {
      // The refusal is tied to this block: it begins with the object and ends at the closing
      // brace, before the messages are compared.
      test::ClipboardRefusal refusal;
      s.copy(g);
    }
    // Comparing the whole list also shows that the message comes once and that nothing else is
    // asked.
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{s.copyRefused});
    Screen::destroyAll();
    settle();
  }
}

}  // namespace
}  // namespace qm
