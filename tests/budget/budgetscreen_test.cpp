/*
 * Drives the budget screen through its buttons, menus, keys and grid signals and checks captions,
 * cells, message boxes and files. A test writes its year file with store() before open(), because
 * the screen reads the file while it opens. Answers are queued in dialogs_ before the step that
 * asks; the questions are logged there until clear(), so a test that counts them clears first.
 * Edits raise YearChangedFlag, which decides whether leaving or changing the year asks about
 * saving. The totals view and the print panel lie over the same screen, and Escape closes them one
 * at a time.
 */
#include "budget/budgetscreen.h"
#include <QElapsedTimer>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include "frame/contexthelp.h"
#include "frame/programstate.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/colour.h"
#include "platform/print/printlayout.h"
#include "support/yeargridfixture.h"

namespace qm {
namespace {

using WorkAreaStandIn = test::YearGridTest::WorkAreaStandIn;

// Adds the budget screen to the shared year grid fixture. Rows and columns in these tests count as
// the grid does, from 1, with the item in column 1 and January to December in columns 2 to 13; the
// label arrays count months from 0, so column c belongs to label c - 2.
class BudgetTest : public test::YearGridTest {
 protected:
  // This replaces the base class's SetUp(), so the base version has to be called here or its
  // preparation would not run.
  void SetUp() override {
    YearGridTest::SetUp();
    registerForTest<BudgetScreen>();
  }
  // The pointer serves until the screen closes. A test that calls close() takes a new one from a
  // second open().
  BudgetScreen* open() { return openOverWorkArea<BudgetScreen>(); }
  // A year file with these cells (row, column, text) and incomes.
  void store(const QString& year, const std::vector<std::tuple<int, int, QString>>& cells,
             const QStringList& incomes = {}) {
    BudgetYearData d;
    // Turns grid positions into array positions: {1, 2} is January of the first row and goes to
    // cells[0][1].
    for (const auto& [r, c, t] : cells) d.cells[size_t(r - 1)][size_t(c - 1)] = t;
    // Months without a given income are written as "0", so a stored year shows "0.00" there, while
    // a year without a file shows nothing at all.
    for (int i = 0; i < 12; ++i) d.incomes[size_t(i)] = i < incomes.size() ? incomes[i] : QStringLiteral("0");
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on and
    // reports its own failures as well.
    ASSERT_TRUE(BudgetYearFile::save(year, d).ok);
  }
  static QStringList captions(const std::array<ui::Label*, 12>& labels) {
    QStringList out;
    for (ui::Label* l : labels) out << l->caption();
    return out;
  }
  // True while a folder stands under the file's name, which is the state the tests use to make
  // writing fail. Checking it afterwards shows that the failed write did not remove what was in
  // the way.
  bool blocked(const QString& name) const { return QFileInfo(path(name)).isDir(); }
};

// Names the open year, so it fits the tests in which 2014 is still open when the question comes.
const QString kQuestion = QStringLiteral("Save changes made to 2014 budget before Exiting?");

// ---- Load, activation, leaving

TEST_F(BudgetTest, OpensTodaysYearOverTheWorkArea) {
  store("2014", {{1, 1, "Rent"}, {1, 2, "1200.00"}, {2, 1, "Gas"}, {2, 2, "50.00"}}, {"1500.00"});
  BudgetScreen* b = open();
  EXPECT_EQ(b->windowTitle(), "Company Data - Company Budget");
  EXPECT_EQ(b->geometry(), QRect(40, 60, 1100, 800)) << "the work area's rectangle";
  EXPECT_FALSE(WorkAreaStandIn::instance()->isVisible()) << "hidden while the budget is active";
  EXPECT_EQ(b->Combo1->count(), 100);
  EXPECT_EQ(b->Combo1->itemText(0), "1990");
  EXPECT_EQ(b->Combo1->itemText(99), "2089");
  EXPECT_EQ(b->Combo1->currentText(), "2014");
  EXPECT_EQ(b->OpenYear, "2014");
  // One heading row and 500 budget rows; the 14 columns are the row heading, the item and twelve
  // months.
  EXPECT_EQ(b->VSGd1->rows(), 501);
  EXPECT_EQ(b->VSGd1->cols(), 14);
  EXPECT_EQ(b->VSGd1->cellText(0, 1), "Item");
  EXPECT_EQ(b->VSGd1->cellText(0, 13), "Dec");
  EXPECT_EQ(b->cell(1, 1), "Rent");
  // January adds up to 1200 + 50 = 1250 expenses, and 1500 - 1250 leaves 250.
  EXPECT_EQ(b->Label3[0]->caption(), "1250.00");
  EXPECT_EQ(b->Label5[0]->caption(), "1500.00");
  EXPECT_EQ(b->Label7[0]->caption(), "250.00");
  EXPECT_EQ(b->Label5[1]->caption(), "0.00");
  EXPECT_EQ(b->Label3[1]->caption(), ".00");
  EXPECT_EQ(b->Panel3D4->caption(), "C1:R1");
  EXPECT_EQ(b->StatusBar1->caption().trimmed(), "Company Data - Company Budget");
  // Filling the grid from the file must not count as an edit, otherwise closing an untouched
  // budget would ask about saving.
  EXPECT_EQ(b->YearChangedFlag, 0);
  // Copying to the right and deleting a row need a chosen cell, so both buttons stay off until a
  // cell in the grid is clicked.
  EXPECT_FALSE(b->Command4->isEnabled());
  EXPECT_FALSE(b->Command6->isEnabled());
  EXPECT_TRUE(b->Command7->isVisible());
  EXPECT_EQ(b->currentHelpTopic(), 5060);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(BudgetTest, AFileWithAHugeItemOpensAtOnceWithItsOtherRows) {
  store("2014", {{1, 1, "Damaged"}, {1, 2, "12.00"}, {2, 1, "Rent"}, {2, 2, "500.00"}, {500, 1, "Last"}});
  // Swaps the first item for one of 16 MiB (16 << 20 bytes) in the finished file, since store()
  // only writes what it is given. The rows after it show whether the reader finds its place again
  // behind the huge item.
  writeFile("2014.Fil", test::withHugeItem(readFile("2014.Fil"), "\"Damaged\"", qsizetype(16) << 20));
  const QByteArray before = readFile("2014.Fil");
  // Starts before open() so that reading the file and filling the grid both count. The limit below
  // is 200 MiB of growth.
  const test::PeakMemory memory;
  QElapsedTimer t;
  t.start();
  BudgetScreen* b = open();
  // Forces the painting to happen inside the measured time; otherwise a slow first paint could
  // come after the clock was read.
  b->VSGd1->repaint();
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_LT(memory.growthBytes(), qint64(200) << 20);
  EXPECT_EQ(b->cell(1, 1), QString(kBudgetCellLength, u'A'));
  EXPECT_EQ(b->cell(1, 2), "12.00");
  EXPECT_EQ(b->cell(2, 1), "Rent");
  EXPECT_EQ(b->cell(2, 2), "500.00");
  EXPECT_EQ(b->cell(500, 1), "Last");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  b->close();
  // The item was cut for display only. Closing must not write the cut text back, so the file has
  // to be the same byte for byte.
  EXPECT_EQ(readFile("2014.Fil"), before);
}

TEST_F(BudgetTest, AYearWithoutAFileIsEmptyAndCreatesNothing) {
  BudgetScreen* b = open();
  EXPECT_EQ(b->cell(1, 1), "");
  EXPECT_EQ(captions(b->Label5), QStringList(12, QString()));
  EXPECT_EQ(captions(b->Label3), QStringList(12, QString()));
  EXPECT_FALSE(fileExists("2014.Fil"));
  // Saving the untouched empty budget writes 6,512 items; they read back with "0" incomes.
  b->Command5->click();
  // 500 rows of 13 items and 12 incomes: 500 * 13 + 12 = 6512.
  EXPECT_EQ(readFile("2014.Fil").count("\r\n"), 6512);
  // Entering the open year again reads its file afresh. The incomes that were blank before now
  // come from the file as "0" and are shown as "0.00".
  b->Combo1->setEditText("2014");
  b->EnterTypedYear();
  EXPECT_EQ(captions(b->Label5), QStringList(12, "0.00"));
}

TEST_F(BudgetTest, EscapeLeavesWithTheQuestionAndEndingTheProgramAsksIt) {
  BudgetScreen* b = open();
  // Raises the changed mark; without it neither Escape nor ending the program would have anything
  // to ask.
  editCell(b, 1, 2, "12");
  dialogs_.clear();
  dialogs_.answer(AnswerCancel);
  pressKey(b->Command3, Qt::Key_Escape);
  EXPECT_EQ(lastAsked().text, kQuestion);
  EXPECT_NE(Screen::find("Budget1a"), nullptr);
  dialogs_.answer(AnswerCancel);
  // Cancel has to stop the whole program from ending, not only this screen from closing:
  // endProgram() returns false and the end is not counted.
  EXPECT_FALSE(Screen::endProgram());
  EXPECT_EQ(programEnded_, 0);
  dialogs_.answer(AnswerYes);
  EXPECT_TRUE(Screen::endProgram());
  // There was no file when the screen opened, so its presence proves that Yes saved the budget on
  // the way out.
  EXPECT_TRUE(fileExists("2014.Fil"));
}

TEST_F(BudgetTest, AFailedSaveIsReportedKeepsTheMarkAndTheScreen) {
  store("2014", {{1, 1, "Old"}});
  BudgetScreen* b = open();
  editCell(b, 1, 2, "12");
  // Done after opening, so the year is loaded normally and only the save fails.
  blockFile("2014.Fil");
  dialogs_.clear();
  b->Command5->click();
  EXPECT_EQ(lastAsked().text,
            "The 2014 budget could not be saved!\rCheck that the program folder can be written to and try again.");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  // The mark may drop only after a successful save. If it fell here, the next attempt to leave
  // would close without a question and the edit would be lost.
  EXPECT_EQ(b->YearChangedFlag, 1);
  dialogs_.answer(AnswerYes);
  b->Command3->click();
  settle();
  EXPECT_NE(Screen::find("Budget1a"), nullptr) << "Yes with a failed save keeps the screen";
  // The close button and close() are two ways out, and each has to ask again and stay open when
  // the save fails.
  dialogs_.answer(AnswerYes);
  b->close();
  settle();
  EXPECT_NE(Screen::find("Budget1a"), nullptr);
  EXPECT_TRUE(blocked("2014.Fil"));
}

// ---- Year list

TEST_F(BudgetTest, TypedYearsOpenOnlyFourDigitYears) {
  // Files at both ends of the year range make it visible that a year moved to 1990 or 2089 is
  // really loaded and not just named.
  store("1990", {{1, 1, "Ninety"}});
  store("2089", {{1, 1, "Last"}});
  BudgetScreen* b = open();
  const std::pair<const char*, const char*> cases[] = {
      {"1800", "1990"},    {"3000", "2089"},      {"letters", "1990"},   {"2014 ", "2014"},
      {"2014 x", nullptr}, {"1999../x", nullptr}, {"2000SWR2", nullptr}, {"2014/", nullptr},
  };
  for (const auto& [typed, opened] : cases) {
    SCOPED_TRACE(typed);
    dialogs_.clear();
    // Each round starts from 2014. The refused cases depend on it, because they check that the
    // year and the list text go back to the one open before.
    b->Combo1->setEditText("2014");
    b->EnterTypedYear();
    b->Combo1->setEditText(QString::fromLatin1(typed));
    b->EnterTypedYear();
    if (opened) {
      EXPECT_EQ(b->OpenYear, opened);
      EXPECT_TRUE(dialogs_.asked().isEmpty());
    } else {
      EXPECT_EQ(b->OpenYear, "2014");
      EXPECT_EQ(b->Combo1->currentText(), "2014");
      EXPECT_EQ(lastAsked().text, "Please enter a four-digit year.");
      EXPECT_EQ(lastAsked().title, "Select Year");
    }
  }
  b->Combo1->setEditText("3000");
  b->EnterTypedYear();
  EXPECT_EQ(b->cell(1, 1), "Last");
  // The refused texts must leave no trace on disk, neither in the program folder nor in the folder
  // above it.
  EXPECT_FALSE(QFile::exists(folder_.filePath("SWR2.fil")));
  EXPECT_FALSE(QFile::exists(folder_.filePath("../x.Fil")));
}

TEST_F(BudgetTest, TheYearListQuestionAndItsRepeatAfterCancel) {
  store("2015", {{1, 1, "Next"}});
  BudgetScreen* b = open();
  editCell(b, 1, 2, "12");
  dialogs_.clear();
  dialogs_.answer(AnswerCancel);
  // Taking the focus is enough to ask: the list settles the open changes before another year can
  // be picked. After Cancel the mark stays set.
  b->AskSaveOnYearListFocus();
  EXPECT_EQ(lastAsked().text, kQuestion);
  EXPECT_EQ(b->YearChangedFlag, 1);
  // Choosing another year with the mark still set asks again; Cancel keeps the year.
  dialogs_.answer(AnswerCancel);
  // The list begins at 1990, so entry 25 is 2015.
  b->Combo1->setCurrentIndex(25);
  b->SelectYearFromList();
  // The log has not been cleared since the first question, so the counts in this test add up: 2
  // here, and 3 after the next answer.
  EXPECT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(b->OpenYear, "2014");
  EXPECT_EQ(b->Combo1->currentText(), "2014");
  EXPECT_EQ(b->cell(1, 2), "12.00");
  // No drops the mark; then the chosen year opens without a question.
  dialogs_.answer(AnswerNo);
  b->AskSaveOnYearListFocus();
  // No gives up the edit for the purpose of asking. It also drops the cell readout and turns off
  // row deletion, as no cell counts as chosen any more.
  EXPECT_EQ(b->YearChangedFlag, 0);
  EXPECT_FALSE(b->Command6->isEnabled());
  EXPECT_EQ(b->Panel3D4->caption(), "");
  b->Combo1->setCurrentIndex(25);
  b->SelectYearFromList();
  // Still 3: the last question came from the list taking the focus, and opening 2015 added none.
  EXPECT_EQ(dialogs_.asked().size(), 3);
  EXPECT_EQ(b->OpenYear, "2015");
  EXPECT_EQ(b->cell(1, 1), "Next");
  // The 2014 budget had no file, and neither Cancel nor No may create one.
  EXPECT_FALSE(fileExists("2014.Fil"));
  // Yes saves.
  editCell(b, 1, 2, "7");
  dialogs_.answer(AnswerYes);
  b->AskSaveOnYearListFocus();
  EXPECT_EQ(b->YearChangedFlag, 0);
  // Read from disk and not from the grid, which proves the save. The text is the formatted amount,
  // not the "7" that was typed.
  EXPECT_EQ(BudgetYearFile::load("2015")->cells[0][1], "7.00");
}

TEST_F(BudgetTest, CopyToNextYearCopiesTheSavedFile) {
  store("2014", {{1, 1, "Rent"}});
  BudgetScreen* b = open();
  // Leaves an edit in the grid that the file does not have, so the copy shows which of the two it
  // was taken from.
  editCell(b, 1, 1, "Unsaved");
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  b->Command7->click();
  EXPECT_EQ(lastAsked().text, "Copy 2014 file to 2015?");
  EXPECT_EQ(lastAsked().title, "Copy Year");
  EXPECT_EQ(lastAsked().defaultButton, 2);
  EXPECT_FALSE(fileExists("2015.Fil"));
  dialogs_.answer(AnswerYes);
  b->Command7->click();
  EXPECT_EQ(BudgetYearFile::load("2015")->cells[0][0], "Rent") << "unsaved changes are not in it";
  EXPECT_EQ(b->OpenYear, "2014");
  // Copying the file saves nothing, so the edit is still pending and 2014 stays open.
  EXPECT_EQ(b->YearChangedFlag, 1);
  // A failed copy is reported and leaves the old file whole.
  blockFile("2015.Fil");
  dialogs_.answer(AnswerYes);
  b->Command7->click();
  EXPECT_EQ(lastAsked().text, "The 2014 budget file could not be copied to 2015.");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  EXPECT_TRUE(blocked("2015.Fil"));
}

// ---- Editing

TEST_F(BudgetTest, CellValidation) {
  BudgetScreen* b = open();
  // Each entry holds the column, the typed text, the text left in the cell and the message, null
  // for none. Zero, negative, non-numeric and empty input empties a month cell with a message. Too
  // large an amount is lowered to 9999.99. "12abc" is taken by its leading number as 12.00. The
  // item column accepts text as it is.
  checkTypedCells(b, {
                         {2, "12", "12.00", nullptr},
                         {2, "0", "", "Cell entries must be numbers only!"},
                         {3, "-5", "", "Cell entries must be numbers only!"},
                         {4, "abc", "", "Cell entries must be numbers only!"},
                         {5, "", "", "Cell entries must be numbers only!"},
                         {6, "12000", "9999.99", "Cell entries are limited to 9,999.99!"},
                         {13, "12abc", "12.00", nullptr},
                         {1, "Any text at all", "Any text at all", nullptr},
                     });
  EXPECT_EQ(b->VSGd1->columnEditMask(1), QString(18, '&'));
  // Seven characters are exactly what the largest amount, "9999.99", needs.
  EXPECT_EQ(b->VSGd1->columnEditMask(13), QString(7, '&'));
  // Index 4 is May, column 6. The total shows the lowered amount and not the 12000 typed.
  EXPECT_EQ(b->Label3[4]->caption(), "9999.99");
  EXPECT_EQ(b->YearChangedFlag, 1);
}

TEST_F(BudgetTest, TypingIntoACellGoesThroughTheEditorAndTheInputBox) {
  BudgetScreen* b = open();
  // One item and one amount take the same route through the editor: the item is kept as typed, the
  // amount is formatted when Return is pressed.
  for (const auto& [col, typed, cell] : {std::tuple{1, "Rent", "Rent"}, std::tuple{2, "1200", "1200.00"}}) {
    b->VSGd1->setFocus();
    b->VSGd1->setCurrentCell(1, col);
    // Each key goes where the focus is: the first one opens the editor.
    const QString text = QString::fromLatin1(typed);
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    // Checked before Return, while the cell still waits for the text: the box follows each key and
    // not only the finished entry.
    EXPECT_EQ(b->Text1->text(), text) << "the Input Box mirrors the editor";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(b->cell(1, col), cell);
  }
  EXPECT_EQ(b->Label3[0]->caption(), "1200.00");
  EXPECT_EQ(b->YearChangedFlag, 1);
}

TEST_F(BudgetTest, InputBoxRule) {
  BudgetScreen* b = open();
  clickCell(b, 2, 3);
  b->Text1->setFocus();
  // Typing and pasting treat a comma differently. Typed, it is removed as it arrives, so the 5
  // joins the 1 and makes 15. Pasted as a whole, the text ends at the comma and leaves 1.
  QTest::keyClicks(b->Text1, "1,5");
  EXPECT_EQ(b->Text1->text(), "15") << "a typed comma disappears at once";
  EXPECT_EQ(b->cell(2, 3), "15.00");
  b->Text1->clear();
  QApplication::clipboard()->setText("1,5");
  b->Text1->paste();
  EXPECT_EQ(b->Text1->text(), "1");
  EXPECT_EQ(b->cell(2, 3), "1.00");
  b->Text1->clear();
  QTest::keyClicks(b->Text1, ",");
  EXPECT_EQ(b->Text1->text(), "");
  // The beeps are counted over the whole test, so the check compares with the count just before
  // typing.
  const int beeps = beepCount();
  // 1, 10, 100 and 1000 are all within the limit; only the fifth key goes past 9999.99, which
  // gives one beep and the limit as the new text.
  QTest::keyClicks(b->Text1, "10000");
  EXPECT_EQ(b->Text1->text(), "9999.99");
  EXPECT_EQ(beepCount(), beeps + 1);
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "a beep, no message";
  // The Item column: typed up to 18 characters, a longer stored text shown and written back whole.
  clickCell(b, 4, 1);
  b->Text1->clear();
  QTest::keyClicks(b->Text1, "A very long item name here");
  EXPECT_EQ(b->Text1->text(), "A very long item n");
  // Setting the cell directly goes round the limit for typed text, as a long item from a file
  // would. Merely selecting such a cell must not shorten it.
  b->VSGd1->setCellText(5, 1, "Stored item of thirty chars..");
  clickCell(b, 5, 1);
  EXPECT_EQ(b->Text1->text(), "Stored item of thirty chars..");
  EXPECT_EQ(b->cell(5, 1), "Stored item of thirty chars..");
  // A comma already stored in a cell stays when the program puts it in.
  b->VSGd1->setCellText(6, 1, "Rent, office");
  clickCell(b, 6, 1);
  EXPECT_EQ(b->Text1->text(), "Rent, office");
}

TEST_F(BudgetTest, ReadoutAndCopyToRightEnabling) {
  BudgetScreen* b = open();
  clickCell(b, 12, 5);
  // The readout names the column first and the row second, the reverse of the order in which
  // clickCell() takes them.
  EXPECT_EQ(b->Panel3D4->caption(), "C5:R12");
  EXPECT_TRUE(b->Command4->isEnabled());
  EXPECT_TRUE(b->Command6->isEnabled());
  EXPECT_TRUE(b->mED->isEnabled());
  b->VSGd1->setCurrentCell(7, 13);
  // The signal is sent by hand so that the screen sees the move to December without a mouse click.
  emit b->VSGd1->currentCellChanged(12, 5, 7, 13, true);
  EXPECT_EQ(b->Panel3D4->caption(), "C13:R7") << "one rule for every way of reaching a cell";
  // December has no month to its right, so there is nothing to copy into; the menu entry follows
  // the button. The item column is refused in the same way below.
  EXPECT_FALSE(b->Command4->isEnabled());
  EXPECT_FALSE(b->mECR->isEnabled());
  clickCell(b, 7, 1);
  EXPECT_FALSE(b->Command4->isEnabled());
  b->VSGd1->setCellText(7, 1, "Rent");
  b->ShowScrollTip(7);
  EXPECT_EQ(b->VSGd1->scrollTipText(), " Row 7: Rent ");
}

TEST_F(BudgetTest, CopyToRightFillsTheLaterMonths) {
  BudgetScreen* b = open();
  editCell(b, 2, 4, "40");  // March
  // April already holds an amount, which shows that the copy overwrites filled months and not just
  // empty ones.
  b->VSGd1->setCellText(2, 5, "1.00");
  clickCell(b, 2, 4);
  b->Command4->click();
  for (int c = 4; c <= 13; ++c) EXPECT_EQ(b->cell(2, c), "40.00") << c;
  // February lies to the left of the copied cell and must stay empty.
  EXPECT_EQ(b->cell(2, 3), "");
  EXPECT_EQ(b->Label3[11]->caption(), "40.00");
  EXPECT_EQ(b->VSGd1->col(), 4) << "the remembered cell comes back";
  clickCell(b, 3, 13);
  b->VSGd1->setCellText(3, 13, "9.00");
  // Called directly because the button is off in December. The method itself must also leave the
  // row as it is.
  b->CopyCellToRight();
  EXPECT_EQ(b->cell(3, 13), "9.00");
}

TEST_F(BudgetTest, DeleteRowWithEachAnswerAndInsertRow) {
  store("2014", {{1, 1, "A"}, {2, 1, "B"}, {3, 1, "C"}, {3, 2, "5.00"}, {4, 1, "D"}});
  BudgetScreen* b = open();
  dialogs_.clear();
  b->DeleteGridRow();
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "nothing before a click in the grid";
  // No and Cancel must have the same effect. The row is clicked again in each round because
  // answering turns the delete button off.
  for (int answer : {int(AnswerNo), int(AnswerCancel)}) {
    clickCell(b, 3, 1);
    dialogs_.answer(answer);
    b->Command6->click();
    EXPECT_EQ(lastAsked().text, "Do you really want to delete this row?");
    EXPECT_EQ(lastAsked().defaultButton, 2);
    EXPECT_EQ(b->cell(3, 1), "C");
    EXPECT_FALSE(b->VSGd1->cellBackColour(3, 1) == QColor(255, 0, 0)) << "the red marking is gone";
    EXPECT_FALSE(b->Command6->isEnabled());
  }
  clickCell(b, 3, 1);
  dialogs_.answer(AnswerYes);
  b->Command6->click();
  // The row below moved up. The grid keeps its 501 rows, so an empty one has taken the place at
  // the bottom.
  EXPECT_EQ(b->cell(3, 1), "D");
  EXPECT_EQ(b->VSGd1->rows(), 501);
  // The deleted row held the only amount in January, so the total has to be worked out again after
  // the deletion.
  EXPECT_EQ(b->Label3[0]->caption(), ".00");
  EXPECT_EQ(b->YearChangedFlag, 1);
  EXPECT_FALSE(b->VSGd1->cellBackColour(3, 1) == QColor(255, 0, 0));

  // Insert at the row last clicked; refused while row 500 holds an entry.
  clickCell(b, 2, 1);
  b->InsertGridRow();
  EXPECT_EQ(b->cell(2, 1), "");
  EXPECT_EQ(b->cell(3, 1), "B");
  EXPECT_EQ(b->VSGd1->rows(), 501);
  // An amount in a month column is enough to block the insertion; the check covers the entire last
  // row and not only its item.
  b->VSGd1->setCellText(500, 7, "3.00");
  dialogs_.clear();
  b->InsertGridRow();
  EXPECT_EQ(lastAsked().text,
            "Row 500 holds an entry: inserting a row would push it off the budget.\rDelete a row first.");
  EXPECT_EQ(lastAsked().title, "Insert Row");
  EXPECT_EQ(b->cell(3, 1), "B");
  EXPECT_EQ(b->cell(500, 7), "3.00");
}

TEST_F(BudgetTest, IncomeEntry) {
  BudgetScreen* b = open();
  // Two replies are queued in the order they are asked for: the amount for the input box, then Yes
  // to carry it on to the later months.
  dialogs_.type("1500").answer(AnswerYes);
  b->EnterMonthlyIncome(3);  // April
  EXPECT_EQ(dialogs_.asked().at(0).text, "Enter Total Amount of Income That you will be receiving this month.");
  EXPECT_EQ(dialogs_.asked().at(1).title, "Total Income Row");
  const QStringList after = captions(b->Label5);
  for (int i = 3; i < 12; ++i) EXPECT_EQ(after[i], "1500.00") << i;
  // This year has no file, so January was blank at the start. Working out the sums after the entry
  // turns the untouched months into "0.00".
  EXPECT_EQ(after[0], "0.00");
  EXPECT_EQ(b->Label7[3]->caption(), "1500.00");
  EXPECT_EQ(b->YearChangedFlag, 1);

  dialogs_.clear();
  // Just above the limit of 99999.99. The two boxes counted below are the amount entry and the
  // limit message, after which the limit itself is used.
  dialogs_.type("99999.995");
  b->EnterMonthlyIncome(11);
  EXPECT_EQ(dialogs_.asked().size(), 2) << "December asks nothing more";
  EXPECT_EQ(
      dialogs_.asked().at(1).text,
      "Due to printer size requirements needed to print this budget, the Total Income Amount Cannot exceed 99999.99");
  EXPECT_EQ(b->Label5[11]->caption(), "99999.99");

  dialogs_.clear();
  // Cancelling the entry keeps the income as it was.
  dialogs_.cancel();
  b->EnterMonthlyIncome(0);
  EXPECT_EQ(b->Label5[0]->caption(), "0.00");

  // A negative balance in dark red, black again when the income covers it.
  editCell(b, 1, 3, "750");
  // February has 750 of expenses against 500 of income, a balance of -250. The No keeps the income
  // out of the later months.
  dialogs_.type("500").answer(AnswerNo);
  b->EnterMonthlyIncome(1);
  EXPECT_EQ(b->Label7[1]->caption(), "-250.00");
  EXPECT_EQ(b->Label7[1]->foreColour(), QColor(128, 0, 0));
}

TEST_F(BudgetTest, ExpenseTotalCapWarnsOncePerMonth) {
  std::vector<std::tuple<int, int, QString>> cells;
  for (int r = 1; r <= 11; ++r) {
    cells.emplace_back(r, 2, "9999.99");
    cells.emplace_back(r, 3, "9999.99");
  }
  store("2014", cells);
  BudgetScreen* b = open();
  // Each full month sums to 11 * 9999.99 = 109,999.89 and is shown as 99999.00. Two such months
  // give two messages, not one for each row past the limit.
  EXPECT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(lastAsked().title, "Maximum Allowed Entry Exceeded");
  EXPECT_EQ(b->Label3[0]->caption(), "99999.00");
  EXPECT_EQ(b->Label3[2]->caption(), ".00");
}

TEST_F(BudgetTest, AscendingSortMovesBlankRowsDown) {
  BudgetScreen* b = open();
  b->VSGd1->setCellText(1, 1, "Water");
  b->VSGd1->setCellText(2, 1, "Gas");
  b->VSGd1->setCellText(3, 2, "5.00");  // an amount without an item is kept
  b->VSGd1->sort(1, GridSortOrder::Ascending);
  // The sort is called from code, so its signal is sent by hand to start the screen's own step
  // that moves the blank rows below the items.
  emit b->VSGd1->sorted(1, GridSortOrder::Ascending);
  EXPECT_EQ(b->cell(1, 1), "Gas");
  EXPECT_EQ(b->cell(2, 1), "Water");
  EXPECT_EQ(b->VSGd1->rows(), 501);
  int amounts = 0;
  // The row may end up anywhere below the items, so the loop looks through all of them. A count of
  // exactly 1 means that the amount was neither lost nor doubled by the move.
  for (int r = 3; r <= 500; ++r) amounts += b->cell(r, 2) == "5.00";
  EXPECT_EQ(amounts, 1);
  // By a month column: every row without an item goes below the others.
  b->VSGd1->sort(2, GridSortOrder::Ascending);
  emit b->VSGd1->sorted(2, GridSortOrder::Ascending);
  // Neither Gas nor Water has a January amount, yet both stay above the row that has one, because
  // that row has no item.
  EXPECT_FALSE(b->cell(1, 1).isEmpty());
  EXPECT_FALSE(b->cell(2, 1).isEmpty());
  EXPECT_EQ(b->YearChangedFlag, 1);
}

// ---- Clipboard and the Utilities menu

TEST_F(BudgetTest, ClipboardTextByteForByte) {
  store(
      "2014",
      {{1, 1, "Rent"}, {1, 2, "1200.00"}, {1, 13, "5.00"}, {2, 3, "7.00"}, {3, 1, " "}, {4, 1, "Maintenance contract"}},
      {"1500.00"});
  BudgetScreen* b = open();
  b->CopyGridToClipboard();
  EXPECT_EQ(lastAsked().text, "Current Budget has been copied to the Windows Clipboard.");
  EXPECT_EQ(lastAsked().title, "Copy Option");
  const QFontMetrics fm(b->font());
  // Repeats the padding rule of the copied text: blanks are added until the item is 60 pixels wide
  // in the screen's font. The number of blanks therefore depends on the font and is worked out
  // here, not written down.
  auto pad = [&fm](QString s) {
    while (fm.horizontalAdvance(s) < 60) s += ' ';
    return s;
  };
  ASSERT_GE(fm.horizontalAdvance("Maintenance contract"), 60) << "the long item needs no blanks";
  QString expected = "2014 Budget\r\n\r\n        Item                    Jan";
  for (const char* m : {"Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    expected += QString("\t") + m;
  // Grid lines end in a single carriage return, while the title and the sum lines end in CR LF.
  // Both endings are part of the expected text.
  expected += "\r";
  expected += pad("Rent") + "\t1200.00" + QString("\t").repeated(11) + "5.00\r";
  // The item of row 3 is one blank and still gets a line. Row 2 has an amount but an empty item
  // and gets none, although its 7.00 is counted in the February expenses below.
  expected += pad(" ") + "\t" + QString("\t").repeated(11) + "\r";
  expected += "Maintenance contract\t" + QString("\t").repeated(11) + "\r";
  expected += "Total Expenses:\t1200.00\t7.00" + QString("\t.00").repeated(9) + "\t5.00\r\n";
  expected += "Total Income:      \t1500.00" + QString("\t0.00").repeated(11) + "\r\n";
  // The balances are 1500 - 1200 = 300 for January, 0 - 7 = -7 for February and 0 - 5 = -5 for
  // December.
  expected += "Balance:          \t300.00\t-7.00" + QString("\t.00").repeated(9) + "\t-5.00\r\n";
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(BudgetTest, ExportPanelWritesTheWholeGridAndEscapeClosesIt) {
  store("2014", {{1, 1, "Rent"}, {1, 2, "1200.00"}});
  BudgetScreen* b = open();
  b->mUExport->trigger();
  ASSERT_TRUE(b->SSPanel2->isVisible());
  EXPECT_EQ(b->SSPanel2->Text4()->text(), "Budget2014.xls");
  EXPECT_EQ(QDir(b->SSPanel2->targetFolder()).canonicalPath(), QDir(folder_.path()).canonicalPath());
  EXPECT_EQ(b->StatusBar1->caption().trimmed(), "Export File in Excel/Spreadsheet Format");
  b->SSPanel2->SSCommand23()->click();
  const QList<QByteArray> lines = readFile("Budget2014.xls").split('\n');
  ASSERT_EQ(lines.size(), 502);  // 501 lines, each ending in CR LF
  // The line starts with a tab because the row heading column is exported too, and its heading is
  // empty.
  EXPECT_EQ(lines[0], "\tItem\tJan\tFeb\tMar\tApr\tMay\tJun\tJul\tAug\tSep\tOct\tNov\tDec\r");
  EXPECT_EQ(lines[1], "\tRent\t1200.00" + QByteArray("\t").repeated(11) + "\r");
  // Even the empty last row has all 14 columns, separated by 13 tabs.
  EXPECT_EQ(lines[500].count('\t'), 13);
  pressKey(b->Command3, Qt::Key_Escape);
  EXPECT_FALSE(b->SSPanel2->isVisible());
  EXPECT_NE(Screen::find("Budget1a"), nullptr) << "one Escape closes one thing";
  EXPECT_EQ(b->StatusBar1->caption().trimmed(), "Company Data - Company Budget");
}

TEST_F(BudgetTest, LeavingTheYearListOpensNoYear) {
  store("2014", {{1, 1, "Rent"}});
  BudgetScreen* b = open();
  b->Combo1->setFocus();
  settle();
  // Set by hand after the focus has settled. Had it been set earlier, the list taking the focus
  // would have asked the save question itself.
  b->YearChangedFlag = 1;  // a change made after the list took the focus
  dialogs_.clear();
  b->VSGd1->setFocus();
  settle();
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "the list's text is its current item: nothing is opened";
  EXPECT_EQ(b->YearChangedFlag, 1);
  EXPECT_EQ(b->Combo1->currentText(), "2014");
}

// ---- Totals for the year and chart

TEST_F(BudgetTest, TotalsRefusalsWithoutEntriesOrIncome) {
  // Only December of rows 1 to 8, with an income: refused by the entry check.
  store("2014", {{1, 13, "50.00"}}, {"1000.00"});
  BudgetScreen* b = open();
  b->Command8->click();
  EXPECT_EQ(lastAsked().text, "There must be at least one entry and at least one income entry to view Totals!");
  EXPECT_EQ(lastAsked().title, "View Totals");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Question);
  EXPECT_FALSE(b->Panel3D1->isVisible());
  // An income that reads as a number but sums to nothing: the view's own refusal.
  b->close();
  // 0.001 differs from 0, so the entry check lets it pass, but with two decimals it is 0.00 and
  // the totals find no income. This reaches the second refusal, which the first one normally comes
  // before.
  store("2014", {{1, 1, "Rent"}, {1, 2, "50.00"}}, {"0.001"});
  b = open();
  dialogs_.clear();
  b->Command8->click();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().text, "Please enter at least the first row of data and the Total Income!");
  EXPECT_EQ(lastAsked().title, "Totals Button");
  EXPECT_FALSE(b->Panel3D1->isVisible());
  EXPECT_EQ(b->StatusBar1->caption(), " Company Data - Company Budget");
}

TEST_F(BudgetTest, TotalsViewShowsTheYearAndClosesGivingTheGridBack) {
  store("2014",
        {{1, 1, "Rent"},
         {1, 2, "600.00"},
         {1, 3, "600.00"},
         {2, 1, "Phone"},
         {3, 2, "100.00"},
         {4, 1, "Stamps"},
         {4, 2, ".50"}},
        {"1234.50", "1000.00"});
  BudgetScreen* b = open();
  // Picks a cell away from the top left so that its return after the view closes can be told from
  // a reset.
  clickCell(b, 4, 3);
  b->Command8->click();
  ASSERT_TRUE(b->Panel3D1->isVisible());
  EXPECT_EQ(b->Panel3D1->caption(), QString(12, ' ') + "TOTALS FOR  2014" + QString(46, ' ') + "Percentage Per Item");
  EXPECT_EQ(b->StatusBar1->caption(), " Totals For Year");
  EXPECT_TRUE(b->mOT->isChecked());
  EXPECT_EQ(b->Label13->caption(), "1300.50 ");
  EXPECT_EQ(b->Label14->caption(), "2234.50 ");
  EXPECT_EQ(b->Label15->caption(), "934.00 ");
  EXPECT_EQ(b->Label16->caption(), "58.20%     ");
  EXPECT_EQ(b->Label17->caption(), "100.00%     ");
  EXPECT_EQ(b->Label19->caption(), "% = Item Totals divided by Total Income");
  EXPECT_EQ(b->Grid2->cellText(0, 0), "Item");
  EXPECT_EQ(b->Grid2->cellText(0, 2), "%");
  // The heading takes one of the four rows. The 100.00 without an item is missing here but is
  // contained in the 1300.50 above.
  ASSERT_EQ(b->Grid2->rows(), 4) << "three item rows, the row without an item left out";
  EXPECT_EQ(b->Grid2->cellText(1, 1), "1200.00");
  EXPECT_EQ(b->Grid2->cellText(1, 2), "53.70% ");
  EXPECT_EQ(b->Grid2->cellText(2, 0), "Phone");
  EXPECT_EQ(b->Grid2->cellText(2, 1), "");
  EXPECT_EQ(b->Grid2->cellText(3, 1), ".50");
  // The chart counts its series from 1, so the items are 1 to 3 and the Balance comes right after
  // them as number 4.
  EXPECT_EQ(b->ItemSeriesCount, 3);
  // The chart: one series per item row, then the Balance.
  ASSERT_EQ(b->Chart2D1->seriesCount(), 4);
  EXPECT_EQ(b->Chart2D1->label(1), "Rent");
  EXPECT_FLOAT_EQ(float(b->Chart2D1->value(1)), float(1200.0 / 2234.5 * 100));
  EXPECT_EQ(b->Chart2D1->value(2), 0);
  EXPECT_EQ(b->Chart2D1->label(4), "Balance");
  EXPECT_FLOAT_EQ(float(b->Chart2D1->value(4)), float(934.0 / 2234.5 * 100));
  // The view covers the grid, so saving, printing, deleting and copying from the budget are locked
  // until it closes.
  for (ui::CommandButton* c : {b->Command2, b->Command5, b->Command6, b->Command7}) EXPECT_FALSE(c->isEnabled());
  EXPECT_FALSE(b->mED->isEnabled());
  EXPECT_TRUE(b->Command12->isEnabled());
  EXPECT_TRUE(b->Command9->hasFocus());

  // The expenses basis: the Balance series a blank at 0, the Balance row not clickable.
  b->Command12->click();
  EXPECT_EQ(b->Label19->caption(), "% = Item Totals divided by Total Expenses");
  EXPECT_EQ(b->Grid2->cellText(1, 2), "92.27% ");
  EXPECT_EQ(b->Chart2D1->label(4), " ");
  EXPECT_EQ(b->Chart2D1->value(4), 0);
  // Sent by hand, as a click on the label would. With the expenses as the basis the Balance has no
  // share, so the click must highlight nothing.
  emit b->Label15->clicked();
  EXPECT_FALSE(b->Chart2D1->isHighlighted(4));
  b->Command12->click();
  EXPECT_EQ(b->PercentageBasis, 0);

  // Closing: the buttons again, the grid's cell back, the caption in the status bar.
  b->Command9->click();
  EXPECT_FALSE(b->Panel3D1->isVisible());
  EXPECT_FALSE(b->mOT->isChecked());
  for (ui::CommandButton* c : {b->Command2, b->Command5, b->Command6, b->Command7}) EXPECT_TRUE(c->isEnabled());
  EXPECT_EQ(b->VSGd1->row(), 4);
  EXPECT_EQ(b->VSGd1->col(), 3);
  EXPECT_EQ(b->StatusBar1->caption(), " Company Data - Company Budget");

  // Open again and the second press closes; Escape closes it too.
  b->Command8->click();
  EXPECT_TRUE(b->Panel3D1->isVisible());
  b->Command8->click();
  EXPECT_FALSE(b->Panel3D1->isVisible());
  b->mOT->trigger();
  ASSERT_TRUE(b->Panel3D1->isVisible());
  dialogs_.clear();
  pressKey(b->Command9, Qt::Key_Escape);
  EXPECT_FALSE(b->Panel3D1->isVisible());
  EXPECT_TRUE(b->isVisible()) << "one Escape closes one thing";
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(BudgetTest, TotalsHighlightsChartTypesAndANegativeBalance) {
  store("2014", {{1, 1, "Rent"}, {1, 2, "2000.00"}, {2, 1, "Gas"}, {2, 2, "100.00"}}, {"700.00"});
  BudgetScreen* b = open();
  b->Command8->click();
  ASSERT_TRUE(b->Panel3D1->isVisible());
  // 700 of income less 2100 of expenses.
  EXPECT_EQ(b->Label15->caption(), "-1400.00 ");
  EXPECT_EQ(b->Label15->foreColour(), QColor(128, 0, 0));
  EXPECT_EQ(b->Label18->foreColour(), QColor(128, 0, 0));
  EXPECT_LT(b->Chart2D1->value(3), 0) << "a negative Balance series";

  // An item: its series highlighted, no pie emphasis while the chart is a bar chart.
  b->Grid2->setCurrentCell(2, 0);
  // The grid takes the cell first and the signal comes second, because the click is judged by the
  // row that is current at that moment.
  emit b->Grid2->clicked();
  EXPECT_TRUE(b->Chart2D1->isHighlighted(2));
  EXPECT_FALSE(b->Chart2D1->hasPieEmphasis(2));
  EXPECT_EQ(b->Grid2->highlight(), GridHighlight::Always);
  // The Balance: its row light cyan, the item's highlight gone.
  emit b->Label12->clicked();
  EXPECT_TRUE(b->Chart2D1->isHighlighted(3));
  EXPECT_FALSE(b->Chart2D1->isHighlighted(2));
  EXPECT_EQ(b->Label15->backColour(), QColor(0, 255, 255));

  // The pie: types reset the highlight; a highlight there also moves the slice out.
  b->SSOption1[1]->click();
  EXPECT_EQ(b->Chart2D1->chartType(), ChartType::Pie);
  // A new chart type starts without a highlight, and the Balance row loses its cyan, checked
  // against a neighbouring label's colour.
  EXPECT_FALSE(b->Chart2D1->isHighlighted(3));
  EXPECT_EQ(b->Label15->backColour(), b->Label11->backColour());
  b->Grid2->setCurrentCell(1, 0);
  emit b->Grid2->clicked();
  EXPECT_TRUE(b->Chart2D1->isHighlighted(1));
  EXPECT_TRUE(b->Chart2D1->hasPieEmphasis(1));
  EXPECT_EQ(b->Chart2D1->pieTilt(), 20);
  b->SSOption1[0]->click();
  EXPECT_EQ(b->Chart2D1->chartType(), ChartType::Bar);
  EXPECT_EQ(b->Chart2D1->pieTilt(), 20) << "the pie's view settings stay";
  EXPECT_EQ(b->Chart2D1->pieRotation(), 20);
  b->SSOption1[2]->click();
  EXPECT_EQ(b->Chart2D1->chartType(), ChartType::StackingBar);
  b->SSOption2[1]->click();
  EXPECT_TRUE(b->Chart2D1->isHorizontal());
  b->SSOption2[0]->click();
  EXPECT_FALSE(b->Chart2D1->isHorizontal());
}

TEST_F(BudgetTest, TotalsWithOneItemRowOrNoExpenses) {
  store("2014", {{1, 1, "Rent"}, {1, 2, "100.00"}}, {"500.00"});
  BudgetScreen* b = open();
  b->Command8->click();
  ASSERT_TRUE(b->Panel3D1->isVisible());
  EXPECT_FALSE(b->Command12->isEnabled()) << "one item row";
  b->Command9->click();
  b->close();
  // Items without amounts: shown, nothing divided by the zero Total Expenses.
  store("2014", {{1, 1, "Rent"}, {2, 1, "Gas"}}, {"500.00"});
  b = open();
  b->Command8->click();
  ASSERT_TRUE(b->Panel3D1->isVisible());
  // Two items are listed this time, but the switch to the expenses basis stays off because the
  // total expenses to divide by are zero.
  EXPECT_FALSE(b->Command12->isEnabled());
  EXPECT_EQ(b->Grid2->rows(), 3);
  EXPECT_EQ(b->Grid2->cellText(1, 2), "");
  EXPECT_EQ(b->Chart2D1->value(1), 0);
}

// ---- Printing

TEST_F(BudgetTest, PrintOptionsLoadTheSharedPrinterFont) {
  struct Case {
    QVariant name, size;
    const char* shownName;
    double shownSize;
  };
  // Sizes from 4 to 30 are accepted, both ends included. Size 3 and size 31 fall back to 14 while
  // the stored name is kept. A blank name falls back to Times New Roman without affecting its
  // size, and a size stored as text is read as a number.
  const Case cases[] = {
      {QVariant(), QVariant(), "Times New Roman", 14},  // never written; the grid's screen font
      {QString("Arial"), 4.0, "Arial", 4},
      {QString("Arial"), 30.0, "Arial", 30},
      {QString("Arial"), 3.0, "Arial", 14},
      {QString("Arial"), 31.0, "Arial", 14},
      {QString("  "), QString("12"), "Times New Roman", 12},
  };
  BudgetScreen* b = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shownName);
    SettingsStore::savePrinterFont(settings::BudgetLeaveFont, c.name, c.size);
    b->Command2->click();
    ASSERT_TRUE(b->SSPanel80->isShown());
    EXPECT_EQ(b->SSPanel80->fontNameBox()->text(), QString(" ") + c.shownName);
    EXPECT_EQ(programState().PrinterFontSettings.toChoice().size, c.shownSize);
    // Leaves the panel so that the next press opens it anew and reads the pair saved at the start
    // of the next round.
    b->SSPanel80->ExitPrintOptions();
  }
  // "&Exit Print Options" writes the font pair the leave trackers share.
  b->Command2->click();
  // Changed in the program state and not in the settings, so finding the pair in the settings
  // after the exit shows that leaving the panel wrote it.
  programState().PrinterFontSettings.PrinterFontName = QString("Courier New");
  programState().PrinterFontSettings.PrinterFontSize = 11.0;
  b->SSPanel80->command(2)->click();
  EXPECT_FALSE(b->SSPanel80->isShown());
  EXPECT_EQ(SettingsStore::load(settings::BudgetLeaveFont.name).toString(), "Courier New");
  EXPECT_EQ(SettingsStore::load(settings::BudgetLeaveFont.size).toDouble(), 11.0);
  EXPECT_EQ(b->StatusBar1->caption(), " Company Data - Company Budget");
}

TEST_F(BudgetTest, PrintPanelShowsTheMonthlyBudgetOrTheTotalsAndRebuildsThatOne) {
  // Row 60 lies far below the others and shows that the layout goes on past empty rows.
  store("2014", {{1, 1, "Rent"}, {1, 2, "600.00"}, {60, 1, "Late"}}, {"1000.00"});
  BudgetScreen* b = open();
  b->Command2->click();
  EXPECT_EQ(b->StatusBar1->caption(), " Print Options");
  EXPECT_FALSE(b->SSCheck1->isVisible());
  EXPECT_TRUE(b->SSFrame80_2->isEnabled());
  EXPECT_EQ(b->currentHelpTopic(), 1014);
  // Fetches the document on each call, because every choice in the panel builds a new one, and
  // gathers the texts from all its pages.
  auto runs = [b] {
    QStringList out;
    const auto doc = b->SSPanel80->layout().document();
    for (int p = 0; p < doc->pageCount(); ++p)
      for (const TextRun* r : doc->textRuns(p)) out << r->text;
    return out;
  };
  EXPECT_TRUE(runs().contains(" Budget For 2014"));
  EXPECT_TRUE(runs().contains("Late"));
  // A gridline choice lays the monthly budget out again; so does Auto Size.
  b->SSOption83[2]->click();
  // The choice is stored on the screen, and the preview must still show the monthly budget after
  // it.
  EXPECT_EQ(b->GridlineOption, 2);
  b->SSPanel80->AutoSizePreview();
  EXPECT_TRUE(runs().contains(" Budget For 2014"));
  EXPECT_EQ(b->SSPanel80->layout().marginLeft(), 0);
  // Escape closes the print panel, then the screen is left.
  pressKey(b->Command3, Qt::Key_Escape);
  EXPECT_FALSE(b->SSPanel80->isShown());
  EXPECT_EQ(b->currentHelpTopic(), 5060);

  // The totals: "Print Graph" shown and ticked, the gridline frame disabled, and a relay
  // lays the totals out again.
  b->Command8->click();
  b->Command14->click();
  EXPECT_EQ(b->StatusBar1->caption(), " Print Totals");
  EXPECT_TRUE(b->SSCheck1->isVisible());
  EXPECT_TRUE(b->SSCheck1->isChecked());
  EXPECT_FALSE(b->SSFrame80_2->isEnabled());
  EXPECT_TRUE(runs().contains("Company Budget TOTALS FOR 2014"));
  // The graph is written to the program folder as a picture for the totals page.
  EXPECT_TRUE(QFileInfo(path("Chartxxx.jpg")).isFile());
  b->SSPanel80->AutoSizePreview();
  EXPECT_TRUE(runs().contains("Company Budget TOTALS FOR 2014")) << "the totals again";
  b->SSCheck1->click();
  EXPECT_TRUE(runs().contains("Company Budget TOTALS FOR 2014"));
  // Escape: the enlarged preview first, then the panel, then the totals beneath it.
  b->SSPanel80->TogglePreviewSize();
  ASSERT_TRUE(b->SSPanel80->isEnlarged());
  pressKey(b->Command9, Qt::Key_Escape);
  EXPECT_FALSE(b->SSPanel80->isEnlarged());
  EXPECT_TRUE(b->SSPanel80->isShown());
  pressKey(b->Command9, Qt::Key_Escape);
  EXPECT_FALSE(b->SSPanel80->isShown());
  // What the panel changed for the totals is undone on closing, so the next print of the monthly
  // budget finds the gridline choices usable.
  EXPECT_FALSE(b->SSCheck1->isVisible());
  EXPECT_TRUE(b->SSFrame80_2->isEnabled());
  EXPECT_TRUE(b->Panel3D1->isVisible());
  pressKey(b->Command9, Qt::Key_Escape);
  EXPECT_FALSE(b->Panel3D1->isVisible());
  // The Options menu's "&Print" lays out the monthly budget.
  b->mOPrt->trigger();
  // The panel is not opened by this menu entry, which is why the status bar keeps the screen's own
  // caption.
  EXPECT_TRUE(runs().contains(" Budget For 2014"));
  EXPECT_EQ(b->StatusBar1->caption(), " Company Data - Company Budget");
}

TEST_F(BudgetTest, GuideLinesChoiceIsWrittenOnAClickNotWhileLoading) {
  // Stored before open(), since the choice is read while the screen loads.
  ASSERT_TRUE(SettingsStore::save(settings::BudgetGuideLinesOption, QString("1")));
  BudgetScreen* b = open();
  EXPECT_TRUE(b->SSPanel80->guideLinesOption(1)->isChecked()) << "the stored choice at load";
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetGuideLinesOption), "1");
  b->Command2->click();
  b->SSPanel80->guideLinesOption(0)->click();
  // One click is enough to store the choice; the panel has not been left at this point.
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetGuideLinesOption), "0");
}

// ---- Spelling check of the items

constexpr const char* kSpellNothing = "Spelling Check did not change or did not find any misspelled words!";
// The closing message depends on the walk: the other text is for a check that changed nothing,
// this one follows a change or a cancel.
constexpr const char* kSpellEnded = "Spelling Check has been canceled or has reached the end of your entries";

TEST_F(BudgetTest, SpellCheckWithNothingMisspelled) {
  store("2014", {{1, 1, "Rent"}, {2, 1, "Office supplies"}, {3, 2, "50.00"}}, {"100.00"});
  BudgetScreen* b = open();
  dialogs_.clear();
  b->Command15->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{kSpellNothing});
  EXPECT_EQ(lastAsked().title, "Spelling Check");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Information);
  // A check without corrections must not make the budget count as edited. The status caption and
  // the grid's highlight, both altered during the check, are back as well.
  EXPECT_EQ(b->YearChangedFlag, 0);
  EXPECT_EQ(b->StatusBar1->caption(), " Company Data - Company Budget");
  EXPECT_EQ(b->VSGd1->highlight(), GridHighlight::WithFocus);
}

TEST_F(BudgetTest, SpellCheckCorrectionsAreCutAndMarkTheBudget) {
  store("2014", {{1, 1, "Ofice rent"}, {2, 1, "Insurance for the building"}, {3, 1, "Postage"}}, {"100.00"});
  BudgetScreen* b = open();
  dialogs_.clear();
  // Only the wrong word is replaced, which gives "Office rental for the year rent"; the item is
  // then cut after its 18th character, leaving a blank at the end.
  dialogs_.choose("Change", "Office rental for the year");
  b->mOSpell->trigger();
  EXPECT_EQ(b->cell(1, 1), "Office rental for ") << "cut to 18";
  // Nothing in this item is misspelled, yet checking it shortens it, so a long item can change
  // without any question.
  EXPECT_EQ(b->cell(2, 1), "Insurance for the buildin") << "a long item cut to 25 after its check";
  EXPECT_EQ(b->cell(3, 1), "Postage");
  EXPECT_EQ(b->YearChangedFlag, 1);
  EXPECT_EQ(b->SpellFoundCount, 2) << "the word found and the item written back";
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Ofice", kSpellEnded}));
}

TEST_F(BudgetTest, SpellCheckCancelEndsTheWalkAndHelpOpensTheBudgetTopic) {
  store("2014", {{1, 1, "Rnet"}, {2, 1, "Gass"}, {3, 1, "Watter"}}, {"100.00"});
  BudgetScreen* b = open();
  dialogs_.clear();
  // Help does not settle the word, so "Rnet" is asked about twice. Ignore moves on to row 2, where
  // Cancel ends the walk.
  dialogs_.choose("Help").choose("Ignore").choose("Cancel");
  b->Command15->click();
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Rnet", "Rnet", "Gass", kSpellEnded})) << "row 3 not checked";
  EXPECT_EQ(b->cell(3, 1), "Watter");
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5060);
}

TEST_F(BudgetTest, SpellCheckChangeAllRewritesTheLaterRowsAndStartsAgain) {
  store("2014",
        {{1, 1, "Phone"},
         {2, 1, "Offce rent"},
         {3, 1, "offce offce"},
         {4, 1, " OFFCE "},
         {5, 1, "offcer offce, ok"},
         {6, 1, "abbout it"},
         {7, 1, "i"},
         {8, 1, " "}},
        {"100.00"});
  BudgetScreen* b = open();
  dialogs_.clear();
  // Two replies are enough. The first question is for "Offce" in row 2; the later rows are then
  // rewritten without asking, and the next question comes only when the second walk reaches
  // "offcer".
  dialogs_.choose("Change All", "Office").choose("Cancel");
  b->Command15->click();
  EXPECT_EQ(b->cell(2, 1), "Office rent");
  // The correction follows the capitals of the word it replaces: "offce" in small letters becomes
  // "office", although "Office" was entered.
  EXPECT_EQ(b->cell(3, 1), "office office");
  EXPECT_EQ(b->cell(4, 1), "Office") << "a capital first letter, the blanks at either end gone";
  EXPECT_EQ(b->cell(5, 1), "offcer offce, ok") << "inside a word and before punctuation left alone";
  EXPECT_EQ(b->cell(6, 1), "about it") << "the auto-replace pairs as well";
  EXPECT_EQ(b->cell(7, 1), "i") << "the pair whose correction holds its word ends; small letters as the word";
  EXPECT_EQ(b->cell(8, 1), " ") << "a blank item stays";
  EXPECT_EQ(b->YearChangedFlag, 1);
  // The walk started again at row 1 and was cancelled in row 5.
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Offce", "offcer", kSpellEnded}));
}

// ---- Colours

TEST_F(BudgetTest, GridColoursComeFromTheSettingsAtLoad) {
  struct Case {
    const char* back;
    const char* text;
    QColor grid, fore;
  };
  const QColor white(255, 255, 255);
  // A colour is a decimal number with red in the lowest byte: 255 is pure red, and 65535 = 255 +
  // 255 * 256 is red and green together, yellow. Blanks around a number are ignored. Text that is
  // no number gives white for the background and black for the text, each judged on its own.
  const Case cases[] = {
      {"Default   ", "", white, Qt::black},        {"255", "65535", QColor(255, 0, 0), QColor(255, 255, 0)},
      {"WP3", "word", white, Qt::black},           {"", "", white, Qt::black},
      {"word", " 128 ", white, QColor(128, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back);
    // Both settings are saved before the screen opens, because the grid takes its colours at load.
    ASSERT_TRUE(SettingsStore::save(settings::BudgetGridBackColour, QString(c.back)));
    ASSERT_TRUE(SettingsStore::save(settings::BudgetGridTextColour, QString(c.text)));
    store("2014", {{1, 1, "Rent"}, {1, 2, "100.00"}, {2, 1, "Gas"}, {2, 2, "20.00"}}, {"500.00"});
    BudgetScreen* b = open();
    EXPECT_EQ(b->VSGd1->backColour(), c.grid);
    EXPECT_EQ(b->VSGd1->foreColour(), c.fore);
    // The text colour is also handed to the printer font, as a number and not as a colour object.
    EXPECT_EQ(programState().PrinterFontSettings.PrinterFontColour.toInt(), colourNumber(c.fore));
    // The totals grid takes the grid background in force.
    b->Command8->click();
    ASSERT_TRUE(b->Panel3D1->isVisible());
    EXPECT_EQ(b->Grid2->backColour(), c.grid);
    EXPECT_EQ(b->Grid2->foreColour(), c.fore);
    b->Command9->click();
    b->close();
    // Lets the closing finish before the next round, so that open() there loads a new screen with
    // the new colours.
    settle();
  }
}

}  // namespace
}  // namespace qm
