// The to-do list as section 1 of the work area: the shell's steps reaching the panel.
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "files/todolistfile.h"
#include "panels/printpreviewpanel.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printlayout.h"
#include "todolist/todopanel.h"
#include "workareafixture.h"

namespace qm::test {
namespace {

// Drives a whole work-area screen through its buttons, menu items and keys, and checks the effect
// on the grid, the shared fields, the dialogs and the list file on disk. All cases but the sizing
// one start from openToDo, which writes a 500-row list, opens the screen and clicks section button
// 1. Answers are queued on dialogs_ before the step that raises the question, and takeAsked then
// hands over the questions and empties the record. Rows count from 0 in the file and from 1 in the
// grid.
class WorkAreaToDoTest : public WorkAreaTest {
 protected:
  WorkAreaScreen* openToDo() {
    QList<ToDoRow> rows(500);
    rows[0] = ToDoRow{{"Order paper", "Mon - Mar 3, 14", "", "", ""}};
    // Index 4 shows up as grid row 5. The due date is five days after the January 15, 2014 that
    // the panel displays, near enough to get the due-soon colour.
    rows[4] = ToDoRow{{"Call the bank", "", "", "", ToDoDateText(QDate(2014, 1, 20))}};
    // The list must be on disk before the section opens, because the grid is filled from this
    // file.
    EXPECT_TRUE(ToDoListFile::write(folder_.path(), rows));
    WorkAreaScreen* w = open();
    w->SSCommand11(1)->click();
    settle();
    return w;
  }
  // Dereferences without a check, so the screen must already have created the panel.
  static ToDoPanel& panel(WorkAreaScreen* w) { return *w->ToDoPanel1; }
};

TEST_F(WorkAreaToDoTest, SectionOneShowsTheListLoadedAndUnchanged) {
  WorkAreaScreen* w = openToDo();
  ASSERT_TRUE(w->ToDoPanel1);
  EXPECT_EQ(w->ToDoPanel1->parentWidget(), w->SSPanel3(1));
  EXPECT_TRUE(w->ToDoPanel1->isVisible());
  EXPECT_EQ(w->ToDoPanel1->size(), w->SSPanel3(1)->size());
  GridControl* grid = panel(w).VSGd2();
  EXPECT_EQ(grid->cellText(1, 1), "Order paper");
  EXPECT_EQ(grid->cellText(5, 1), "Call the bank");
  EXPECT_EQ(grid->cellBackColour(5, 5), ToDoPanel::DueSoonColour);
  // Filling the grid from the file must not count as an edit, so the mark stays 0 and both save
  // controls stay disabled.
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
  EXPECT_FALSE(w->mOSave->isEnabled());
  EXPECT_FALSE(panel(w).SSCommand19(5)->isEnabled());
  EXPECT_TRUE(w->mUExport->isEnabled());
  EXPECT_EQ(panel(w).Label10()->caption(), "Date: January 15, 2014");
  EXPECT_EQ(w->SetF1HelpTopic(), 2009);
}

TEST_F(WorkAreaToDoTest, TheActivationSizesTheHiddenPanelToItsPlaceAndTheColumnsToTheirShares) {
  WorkAreaScreen* w = open();
  ASSERT_FALSE(w->SSPanel3(1)->isVisible());
  // The section is still hidden here, so the size has to come from opening the work area, not from
  // showing the panel.
  EXPECT_EQ(w->ToDoPanel1->size(), w->SSPanel3(1)->size());
  GridControl* grid = panel(w).VSGd2();
  EXPECT_EQ(grid->width(), w->ToDoPanel1->width());
  EXPECT_NEAR(grid->columnWidth(1), grid->widthTwips() * 0.34, 1);
  // Scaled with the window while shown: the shares stay.
  w->SSCommand11(1)->click();
  w->resize(w->width() + 150, w->height());
  settle();
  EXPECT_EQ(w->ToDoPanel1->size(), w->SSPanel3(1)->size());
  EXPECT_NEAR(grid->columnWidth(1), grid->widthTwips() * 0.34, 1);
}

TEST_F(WorkAreaToDoTest, ExitGivesTheSectionButtonsBackAndTheNextOpeningReloads) {
  WorkAreaScreen* w = openToDo();
  // A text set from code raises the change mark just as an entry would, which is what makes the
  // exit ask.
  panel(w).VSGd2()->setCellText(1, 1, "Changed");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 1);  // the one mark of the work area
  EXPECT_TRUE(w->mOSave->isEnabled());
  dialogs_.answer(AnswerNo);
  panel(w).SSCommand19(0)->click();
  EXPECT_EQ(takeAsked(), QStringList{"Save Current Document, etc. before next Action?"});
  EXPECT_TRUE(w->SSPanel10->isVisible());
  EXPECT_EQ(w->SSCommand11(1)->bevelWidth(), 2);
  EXPECT_EQ(w->windowTitle(), "Company Data");
  EXPECT_EQ(w->fields().PressedSectionIndex, 99);
  w->SSCommand11(1)->click();
  settle();
  // The answer No left the file alone, so the reload brings back the old text in place of
  // "Changed".
  EXPECT_EQ(panel(w).VSGd2()->cellText(1, 1), "Order paper");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(WorkAreaToDoTest, TheSaveQuestionOfASectionSwitchWritesTheListOnYes) {
  WorkAreaScreen* w = openToDo();
  panel(w).VSGd2()->setCellText(3, 1, "Renew lease");
  dialogs_.answer(AnswerYes);
  w->SSCommand11(4)->click();
  settle();
  EXPECT_EQ(takeAsked().value(0), "Save changes/entries before next action?");
  // Grid row 3 is index 2 in the file.
  EXPECT_EQ(ToDoListFile::read(folder_.path())->at(2).item(), "Renew lease");
  EXPECT_EQ(w->fields().SectionNumber, 4);
}

TEST_F(WorkAreaToDoTest, TheOptionsItemsRunTheGridCommands) {
  WorkAreaScreen* w = openToDo();
  ASSERT_TRUE(w->mOCl->isEnabled());
  // One No for each of the two commands below, used in that order; both leave the grid as it was.
  dialogs_.answer(AnswerNo).answer(AnswerNo);
  w->mOCl->trigger();
  w->mODel->trigger();
  EXPECT_EQ(takeAsked(), (QStringList{"Do you really want To Clear the Grid?",
                                      "Delete Activity and Dates for - \rOrder paper, Mon - Mar 3, 14?"}));
  panel(w).SelectedToDoRow = 1;
  w->mOIn->trigger();
  // Inserting at row 1 pushes the old first row down to row 2.
  EXPECT_EQ(panel(w).VSGd2()->cellText(2, 1), "Order paper");
  // The print panel shown: Clear Grid only beeps.
  w->SSPanel80->showPanel();
  // Counted just before the trigger, so that earlier beeps don't matter.
  const int beeps = beepCount();
  w->mOCl->trigger();
  EXPECT_EQ(beepCount(), beeps + 1);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(WorkAreaToDoTest, TheExportProposesTimelineAndItsCloseIsTabFive) {
  WorkAreaScreen* w = openToDo();
  w->mUExport->trigger();
  auto* exporter = w->findChild<SpreadsheetExportPanel*>("SSPanel7");
  ASSERT_TRUE(exporter);
  EXPECT_TRUE(exporter->isVisible());
  EXPECT_EQ(exporter->Text4()->text(), "Timeline.xls");
  exporter->SSCommand23()->click();
  EXPECT_EQ(takeAsked(), QStringList{"Export Completed to selected location!"});
  // One line end for each of the 500 rows, blank ones included.
  EXPECT_EQ(readFile("Timeline.xls").count("\r\n"), 500);
  exporter->closeButton()->click();
  settle();
  EXPECT_FALSE(exporter->isVisible());
  EXPECT_EQ(w->fields().CurrentMainTab, 5);
}

TEST_F(WorkAreaToDoTest, TheExportPanelClosesWithItsSection) {
  WorkAreaScreen* w = openToDo();
  w->mUExport->trigger();
  auto* exporter = w->findChild<SpreadsheetExportPanel*>("SSPanel7");
  ASSERT_TRUE(exporter);
  ASSERT_TRUE(exporter->isVisible());
  // Esc asks to end the program; Cancel leaves the work area with no section open.
  dialogs_.answer(AnswerCancel);
  pressKey(w, Qt::Key_Escape);
  settle();
  // Nothing was edited, so the exit question comes alone, with no save question before it.
  EXPECT_EQ(takeAsked(), QStringList{"Exit Quillmere?"});
  EXPECT_EQ(w->fields().PressedSectionIndex, 0);
  EXPECT_FALSE(exporter->isVisible());
}

TEST_F(WorkAreaToDoTest, OnTheScreenTheDatePickerWorksByKeysAndEscClosesItBeforeAskingToExit) {
  WorkAreaScreen* w = openToDo();
  GridControl* grid = panel(w).VSGd2();
  // Qt gives keyboard focus only within the active window, so the focus checks below depend on
  // this.
  QApplication::setActiveWindow(w);
  grid->setCurrentCell(1, ToDoPanel::ToDoDateColumn);
  grid->setFocus();
  settle();
  QTest::keyClick(grid->view(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(panel(w).MonthView1()->isVisible());
  ASSERT_TRUE(panel(w).MonthView1()->hasKeyboardFocus());
  // Keys go to whichever widget has focus, since opening the picker moves focus away from the
  // grid.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_TRUE(takeAsked().isEmpty());
  EXPECT_FALSE(panel(w).MonthView1()->isVisible());
  // Left had moved the picker back a day, but Esc drops that move and the cell keeps its date.
  EXPECT_EQ(grid->cellText(1, ToDoPanel::ToDoDateColumn), "Mon - Mar 3, 14");
  EXPECT_TRUE(grid->view()->hasFocus());
  QTest::keyClick(grid->view(), Qt::Key_F4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  // Qt::Key_Enter is the keypad key; the main one is Key_Return. Monday, March 3 less one day
  // gives Sunday, March 2, and this time the cell takes it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
  settle();
  EXPECT_EQ(grid->cellText(1, ToDoPanel::ToDoDateColumn), "Sun - Mar 2, 14");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 1);
  EXPECT_TRUE(grid->view()->hasFocus());
  EXPECT_TRUE(takeAsked().isEmpty());
  // With the picker closed, Esc goes on to the exit tab as before, which asks about the change.
  dialogs_.answer(AnswerCancel);
  QTest::keyClick(grid->view(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(takeAsked().value(0), "Save changes/entries before next action?");
}

TEST_F(WorkAreaToDoTest, TheSaveStepWritesTheListAndANewFontLaysItOutAgain) {
  WorkAreaScreen* w = openToDo();
  panel(w).VSGd2()->setCellText(2, 1, "Renew lease");
  // The step is a callable that may be unset, so it is checked before the call.
  ASSERT_TRUE(w->toDo.SaveToDoList);
  w->toDo.SaveToDoList();
  EXPECT_TRUE(dialogs_.asked().isEmpty());  // no message
  EXPECT_EQ(ToDoListFile::read(folder_.path())->at(1).item(), "Renew lease");
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
  EXPECT_FALSE(w->mOSave->isEnabled());

  // Emitting the signal stands in for a font choice in the print panel. The layout is read
  // straight afterwards with no settle, so it must be rebuilt before emit returns.
  emit w->SSPanel80->relayRequested(PrintPreviewPanel::Relay::Font);
  QStringList texts;
  for (const TextRun* r : w->SSPanel80->layout().document()->textRuns(0)) texts << r->text;
  EXPECT_TRUE(texts.contains("Project Timeline/To Do List"));
  EXPECT_TRUE(texts.contains("Renew lease"));
}

}  // namespace
}  // namespace qm::test
