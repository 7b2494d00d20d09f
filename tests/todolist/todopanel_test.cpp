#include <sys/resource.h>
#include <QElapsedTimer>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <csignal>
#include <memory>

#include "frame/contexthelp.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printlayout.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "platform/twips.h"
#include "platform/win1252.h"
#include "support/fixture.h"
#include "todolist/todopanel.h"

namespace qm {
namespace {

// A work area of the test's own: the shared mark, the menu items, the calls it gets.
class TestHost : public ToDoHost {
 public:
  // Returned by reference, so the panel sets and clears the mark in place, and a test can force or
  // reset it through flag.
  int& UnsavedChangesFlag() override { return flag; }
  bool printOptionsShown() const override { return printShown; }
  void OptionsPopupMenu(Qt::MouseButton button, QPoint) override {
    if (button == Qt::RightButton) ++popups;
  }
  void setMenuItemEnabled(ToDoMenuItem item, bool on) override { menu[int(item)] = on; }
  bool menuItemEnabled(ToDoMenuItem item) const override { return menu[int(item)]; }
  void showCoverPanel() override { calls << "cover"; }
  void showToDoSectionButtonUnselected() override { calls << "button"; }
  void setCaptionToMainTab() override { calls << "caption"; }
  void resetSectionMark() override { calls << "mark"; }
  void openToDoPrintOptions() override { calls << "print"; }
  void clearPrintFontButtonTip() override { ++tipsCleared; }
  QString gridBackgroundChoice() const override { return background; }
  QColor normalTextBoxColour() const override { return QColor(Qt::white); }
  // Built at the first request and then kept, so one checker serves all the spell checks of a
  // test, and a test without one does not pay for the lists.
  SpellChecker& spellChecker() override {
    if (!checker) {
      checker = std::make_unique<SpellChecker>();
      buildAutoReplaceList(*checker);
    }
    return *checker;
  }
  QWidget* helpWindowOwner() override { return nullptr; }

  int flag = 0;
  bool printShown = false;
  int popups = 0;
  int tipsCleared = 0;
  bool menu[4] = {false, false, false, false};
  // Filled in the order of the calls, which lets the exit test compare the sequence and not just
  // the set.
  QStringList calls;
  QString background;
  std::unique_ptr<SpellChecker> checker;
};

class ToDoPanelTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // The program state is shared by the whole process and the print test changes it, so each test
    // starts from a fresh one.
    programState() = ProgramState();
    panel_ = std::make_unique<ToDoPanel>(host_);
    panel_->resize(twipsToPixels(ToDoPanel::DesignSize));
    panel_->show();
    // Both waits are needed before focus is tested: a widget reports hasFocus() only while its
    // window is active, and showing and activating a window are not immediate.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
    panel_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
  }
  // The file limit goes first, so nothing that follows runs under it. The help window is closed
  // here because the spell check's Help choice leaves one open.
  void TearDown() override {
    liftFileLimit();
    panel_.reset();
    ContextHelp::closeWindow();
    QmTest::TearDown();
  }

  GridControl& grid() { return *panel_->VSGd2(); }
  QLineEdit& box() { return *panel_->Text1(0); }
  QComboBox& names() { return *panel_->Combo2(); }
  ui::CommandButton& button(int i) { return *panel_->SSCommand19(i); }
  QString cell(int r, int c) { return grid().cellText(r, c); }

  // A list file of items in the given rows (1-based), other rows empty.
  void writeList(const QMap<int, ToDoRow>& rows) {
    // Keys must be 1 to 500, as key 12 fills index 11. All 500 rows are handed to the writer, so
    // the place of an item in the file is the same as in the grid.
    QList<ToDoRow> all(500);
    for (auto it = rows.begin(); it != rows.end(); ++it) all[it.key() - 1] = it.value();
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_TRUE(ToDoListFile::write(folder_.path(), all));
  }
  void writeNames(const QStringList& n) { ASSERT_TRUE(ToDoItemNameFile::write(folder_.path(), n)); }
  void open() { panel_->OpenToDoSection(); }
  // A click on a cell as the user makes it: the cell becomes current, then the click.
  void click(int r, int c) {
    grid().setCurrentCell(r, c);
    // The signal carries no position, so the panel has to go by the current cell. Emitting it
    // before the cell is set would act on the cell of the click before.
    emit grid().clicked();
  }
  QStringList boxEntries() {
    QStringList out;
    for (int i = 0; i < names().count(); ++i) out << names().itemText(i);
    return out;
  }
  // Files that cannot grow past a few bytes, even for a program run by the superuser
  // (whom a read-only folder does not stop): every longer write fails.
  void limitFileWrites(rlim_t bytes) {
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // just fails with an error, which is what the save code has to deal with.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
    limited_ = true;
    // Only the soft limit is lowered. The hard limit keeps its value, since a process without
    // special rights could not raise it again afterwards.
    const rlimit l{bytes, saved_.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &l), 0);
  }
  void liftFileLimit() {
    // Tests call this halfway and TearDown calls it again, so it does nothing unless a limit is in
    // place.
    if (limited_) setrlimit(RLIMIT_FSIZE, &saved_);
    limited_ = false;
  }
  // The arguments are the item, the to do date, the actual date and the review date. The fourth
  // cell is left empty here, so the last argument lands in column 5.
  static ToDoRow row(const QString& item, const QString& d1 = {}, const QString& d2 = {}, const QString& d5 = {}) {
    return ToDoRow{{item, d1, d2, QString(), d5}};
  }

  // The panel is built with this host, so the host is declared first: members are destroyed in
  // reverse order and the panel goes before it.
  TestHost host_;
  std::unique_ptr<ToDoPanel> panel_;
  rlimit saved_{};
  bool limited_ = false;
};

// ---- controls ----

TEST_F(ToDoPanelTest, TheControlsCarryTheirDesignNamesAndStartingStates) {
  EXPECT_EQ(panel_->objectName(), "Panel3D1");
  EXPECT_EQ(grid().objectName(), "VSGd2");
  EXPECT_EQ(panel_->MonthView1()->objectName(), "MonthView1");
  EXPECT_THROW(panel_->Text1(1), std::out_of_range);
  EXPECT_THROW(panel_->SSCommand19(7), std::out_of_range);
  EXPECT_THROW(panel_->Panel3D2(4), std::out_of_range);
  EXPECT_EQ(panel_->Panel3D2(2)->caption(), "To Do List");
  // These places are the numbers used with button() in all the tests: 0 leaves, 1 deletes a name,
  // 2 adds an item, 3 deletes a row, 4 opens the print options, 5 saves and 6 clears the grid. At
  // the start just 0 and 4 can be pressed.
  const QStringList captions{
      "E&xit", "&Delete Item fm File", "&Add to To Do Grid", "Delete Item from &Grid", "&Print Options",
      "&Save", "C&lear Grid"};
  const bool enabled[7] = {true, false, false, false, true, false, false};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(button(i).caption(), captions[i]);
    EXPECT_EQ(button(i).isEnabled(), enabled[i]) << i;
  }
  EXPECT_EQ(panel_->SSCommand20()->caption(), "Spell Chec&k");
  EXPECT_TRUE(panel_->SSCommand20()->isEnabled());
  // The entry strip holds the boxes and the two name buttons; the grid fills the panel's width.
  for (QWidget* w : {static_cast<QWidget*>(&box()), static_cast<QWidget*>(&names()), static_cast<QWidget*>(&button(1)),
                     static_cast<QWidget*>(&button(2)), static_cast<QWidget*>(panel_->Label10()),
                     static_cast<QWidget*>(panel_->Label11())})
    EXPECT_EQ(w->parentWidget(), panel_->Panel3D2(0));
  EXPECT_EQ(grid().width(), panel_->width());
  EXPECT_EQ(grid().editable(), 2);
  // The box and the item column share the limit of 45 characters, so an item typed in either place
  // can be equally long.
  EXPECT_EQ(ui::editLimit(&box()), 45);
  EXPECT_EQ(grid().columnEditMask(1), QString(45, '&'));
}

// ---- files ----

TEST_F(ToDoPanelTest, AMissingFileGivesTheHeadingsAnd500EmptyRows) {
  open();
  // One heading row and 500 list rows, which is why list rows are counted from 1 in all the tests.
  ASSERT_EQ(grid().rows(), 501);
  EXPECT_EQ((QStringList{cell(0, 1), cell(0, 2), cell(0, 3), cell(0, 4), cell(0, 5)}),
            (QStringList{"To Do Item", "To Do Date", "Actual Date", "", "Next Review Date"}));
  for (int r = 1; r <= 500; ++r) ASSERT_TRUE(cell(r, 1).isEmpty());
  // Loading fills cells too, yet it must not leave the list marked, or leaving an untouched list
  // would ask about saving.
  EXPECT_EQ(host_.flag, 0);
  EXPECT_FALSE(button(5).isEnabled());
  EXPECT_FALSE(host_.menu[int(ToDoMenuItem::Save)]);
  EXPECT_EQ(grid().fixedAlignment(1), GridAlignment::CenterCenter);
  EXPECT_EQ(grid().columnAlignment(2), GridAlignment::CenterCenter);
}

TEST_F(ToDoPanelTest, SavedItemsInScatteredRowsComeBackInTheSameRows) {
  open();
  grid().setCellText(1, 1, "Order paper, pens");
  grid().setCellText(7, 1, "Fix the \"big\" sign");
  // Column 4 is given a text to show that it is lost on the way through the file.
  grid().setCellText(7, 4, "never kept");
  grid().setCellText(12, 1, "Renew lease");
  grid().setCellText(12, 5, "Sat - Feb 1, 14");
  EXPECT_EQ(host_.flag, 1);  // the program's own writes mark the list too
  ASSERT_TRUE(button(5).isEnabled());
  button(5).click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{ToDoPanel::SavedText});
  EXPECT_EQ(dialogs_.asked().first().title, "File Save Command");
  EXPECT_EQ(host_.flag, 0);
  EXPECT_EQ(readFile("TODOActv.FIL").count("\r\n"), 2500);

  // The second open() reloads the grid from the file, so the cells below show what was stored and
  // not what was typed.
  open();
  EXPECT_EQ(cell(1, 1), "Order paper, pens");
  EXPECT_EQ(cell(7, 1), "Fix the \"big\" sign");
  EXPECT_EQ(cell(7, 4), "");
  EXPECT_EQ(cell(8, 1), "");
  EXPECT_EQ(cell(12, 1), "Renew lease");
  EXPECT_EQ(cell(12, 5), "Sat - Feb 1, 14");
}

TEST_F(ToDoPanelTest, SaveOnAnUnchangedListWritesAndSaysNothing) {
  open();
  // Save is disabled on an unchanged list. It is forced on here to show that the command itself
  // looks at the mark as well.
  button(5).setEnabled(true);
  button(5).click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_FALSE(fileExists("TODOActv.FIL"));
  // With nothing to save the quiet save reports success, so a caller that waits for true is not
  // held up.
  EXPECT_TRUE(panel_->SaveToDoListQuietly());
  EXPECT_FALSE(fileExists("TODOActv.FIL"));
}

TEST_F(ToDoPanelTest, ALongFileLoadsOnly500Rows) {
  QByteArray bytes;
  for (int r = 1; r <= 520; ++r)
    for (int i = 1; i <= 5; ++i) bytes += i == 1 ? "\"Row " + QByteArray::number(r) + "\"\r\n" : QByteArray("\"\"\r\n");
  writeFile("TODOActv.FIL", bytes);
  open();
  EXPECT_EQ(grid().rows(), 501);
  EXPECT_EQ(cell(500, 1), "Row 500");
}

TEST_F(ToDoPanelTest, AFileWithAHugeItemOpensAtOnceWithItsOtherRows) {
  writeList({{1, row("Damaged")}, {2, row("Second")}, {500, row("Last")}});
  // The first item grows to 16 << 20 = 16,777,216 characters, while the rows after it stay
  // readable. They must come in at their own places.
  writeFile("TODOActv.FIL", test::withHugeItem(readFile("TODOActv.FIL"), "\"Damaged\"", qsizetype(16) << 20));
  const QByteArray before = readFile("TODOActv.FIL");
  // Created before open(), so the growth measured covers the load. The bound of 200 << 20 bytes
  // leaves room for the 16 million characters but not for many copies of them.
  const test::PeakMemory memory;
  QElapsedTimer t;
  t.start();
  open();
  // Painting is timed too, because laying out an uncut text would be slow even if reading it was
  // not.
  grid().repaint();
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_LT(memory.growthBytes(), qint64(200) << 20);
  EXPECT_EQ(cell(1, 1), QString(ToDoListFile::CellLength, u'A'));
  EXPECT_EQ(cell(2, 1), "Second");
  EXPECT_EQ(cell(500, 1), "Last");
  // Cutting the item for the grid is not a change by the user: the list stays unmarked and the
  // file keeps its full text.
  EXPECT_EQ(host_.flag, 0);
  EXPECT_EQ(readFile("TODOActv.FIL"), before);
}

TEST_F(ToDoPanelTest, AFailedSaveSaysSoKeepsTheMarkAndTheOldFile) {
  writeList({{1, row("Old item")}});
  const QByteArray before = readFile("TODOActv.FIL");
  open();
  grid().setCellText(2, 1, "New item");
  // A list of empty rows already takes 2500 lines of 4 bytes, 10,000 in all, so no list can be
  // written within 100 bytes.
  limitFileWrites(100);

  // The button.
  button(5).click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{ToDoPanel::SaveFailedText});
  EXPECT_EQ(dialogs_.asked().last().icon, MessageIcon::Critical);
  EXPECT_EQ(dialogs_.asked().last().title, "File Save Command");
  EXPECT_EQ(host_.flag, 1);
  EXPECT_TRUE(button(5).isEnabled());
  // The work area's quiet save.
  EXPECT_FALSE(panel_->SaveToDoListQuietly());
  EXPECT_EQ(dialogs_.askedTexts().last(), ToDoPanel::SaveFailedText);
  EXPECT_EQ(host_.flag, 1);
  EXPECT_TRUE(host_.menu[int(ToDoMenuItem::Save)]);
  // "E&xit" answered Yes keeps the section open.
  dialogs_.answer(AnswerYes);
  button(0).click();
  // The first two messages came from the button and the quiet save. From the third on there is the
  // question and then the failure that stops the exit, so the host gets no call.
  EXPECT_EQ(dialogs_.askedTexts().mid(2),
            (QStringList{"Save Current Document, etc. before next Action?", ToDoPanel::SaveFailedText}));
  EXPECT_TRUE(host_.calls.isEmpty());
  EXPECT_EQ(host_.flag, 1);
  liftFileLimit();
  EXPECT_TRUE(readFile("TODOActv.FIL") == before);
}

// ---- due colours ----

TEST_F(ToDoPanelTest, RowsAreColouredByTheirReviewDate) {
  // Dates come from the fixture's clock, the one the panel goes by, so the distances in days are
  // exact on whatever day the test runs.
  const QDate today = clock_.now().date();
  const struct {
    QString review;
    QColor colour;  // invalid: the grid's background
  } cases[] = {
      {ToDoDateText(today.addDays(30)), ToDoPanel::DueSoonColour},
      {ToDoDateText(today.addDays(31)), QColor()},
      {ToDoDateText(today), ToDoPanel::DueColour},
      {ToDoDateText(today.addDays(-3)), ToDoPanel::DueColour},
      {"Wed - ", QColor()},
      {"", QColor()},
      {"Wed - some day", QColor()},
  };
  QMap<int, ToDoRow> rows;
  for (int i = 0; i < 7; ++i) rows[i + 1] = row(QStringLiteral("Item %1").arg(i), "", "", cases[i].review);
  writeList(rows);
  open();
  const QColor normal = grid().backColour();
  for (int i = 0; i < 7; ++i) {
    const QColor want = cases[i].colour.isValid() ? cases[i].colour : normal;
    EXPECT_EQ(grid().cellBackColour(i + 1, 1), want) << qPrintable(cases[i].review);
    EXPECT_EQ(grid().cellBackColour(i + 1, 5), want) << qPrintable(cases[i].review);
    // A due colour goes to the item and review cells; the to do date between them keeps the normal
    // background.
    EXPECT_EQ(grid().cellBackColour(i + 1, 2), normal);
  }
  // An unreadable cell leaves a row's colours as they were; 31 days on gives the kept colour.
  grid().setCellBackColour(5, 1, 5, Qt::green);
  grid().setCellBackColour(2, 1, 5, Qt::green);
  panel_->KeptGridBackColour = QColor(Qt::cyan);
  panel_->HighlightDueToDoItems();
  EXPECT_EQ(grid().cellBackColour(5, 1), QColor(Qt::green));
  EXPECT_EQ(grid().cellBackColour(2, 1), QColor(Qt::cyan));
  // A row that is not due gets the kept colour in the cells between as well, while the due colours
  // leave column 2 alone.
  EXPECT_EQ(grid().cellBackColour(2, 3), QColor(Qt::cyan));
}

TEST_F(ToDoPanelTest, ADayPickedForTheReviewDateRecoloursAtOnceOneForTheToDoDateDoesNot) {
  writeList({{1, row("Order paper")}});
  open();
  const QDate soon = clock_.now().date().addDays(3);
  click(1, 2);
  ASSERT_TRUE(panel_->MonthView1()->isVisible());
  emit panel_->MonthView1()->dateClicked(soon);
  EXPECT_EQ(cell(1, 2), ToDoDateText(soon));
  // The day is within the 30 days that count as soon, but it stands in the to do date column,
  // which has no say in the colours.
  EXPECT_EQ(grid().cellBackColour(1, 1), grid().backColour());
  EXPECT_FALSE(panel_->MonthView1()->isVisible());
  EXPECT_EQ(host_.flag, 1);

  click(1, 5);
  emit panel_->MonthView1()->dateClicked(soon);
  EXPECT_EQ(cell(1, 5), ToDoDateText(soon));
  EXPECT_EQ(grid().cellBackColour(1, 1), ToDoPanel::DueSoonColour);
  EXPECT_EQ(grid().cellBackColour(1, 5), ToDoPanel::DueSoonColour);
}

// ---- names ----

TEST_F(ToDoPanelTest, NamesLoadTrimmedAndTheBoxListsThemIgnoringCase) {
  writeNames({"  zebra crossing ", "Apple order", "banana"});
  open();
  EXPECT_EQ(boxEntries(), (QStringList{"Apple order", "banana", "zebra crossing"}));
  // The list keeps the order of the file while the box shows its names sorted. A later rewrite of
  // the file goes by the list.
  EXPECT_EQ(panel_->names().names(), (QStringList{"zebra crossing", "Apple order", "banana"}));
  EXPECT_TRUE(box().text().isEmpty());

  QStringList many;
  for (int i = 0; i < 1003; ++i) many << QStringLiteral("name %1").arg(i, 4, 10, QChar('0'));
  writeNames(many);
  open();
  EXPECT_EQ(names().count(), 1000);
  EXPECT_EQ(panel_->names().count(), 1000);
}

TEST_F(ToDoPanelTest, AddingAnItemRemembersNewNamesOnly) {
  writeNames({"Order Paper"});
  open();
  // The case and the blanks at the end differ from the stored name but still match it. The grid
  // takes the text as typed, and the name file is left alone.
  box().setText("order paper   ");
  button(2).click();
  EXPECT_EQ(cell(1, 1), "order paper   ");
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Order Paper\"\r\n");  // known: not added
  box().setText("Call the bank  ");
  button(2).click();
  EXPECT_EQ(cell(2, 1), "Call the bank  ");
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Order Paper\"\r\n\"Call the bank  \"\r\n");  // kept with its blanks
  EXPECT_EQ(boxEntries(), (QStringList{"Call the bank  ", "Order Paper"}));
  EXPECT_TRUE(box().text().isEmpty());
  EXPECT_EQ(host_.flag, 1);
  // Loading trims the names, so the blanks kept in the file are gone from the box after a reopen.
  open();
  EXPECT_EQ(boxEntries(), (QStringList{"Call the bank", "Order Paper"}));
}

TEST_F(ToDoPanelTest, TheOnlyNameDeletedLeavesOneEmptyItemThatTheNextNameReplaces) {
  writeNames({"Order paper"});
  open();
  // Setting the index from code does not send activated(), which Qt keeps for a choice by the
  // user, so the test emits it itself. The two calls together make up one choice.
  names().setCurrentIndex(0);
  emit names().activated(0);
  EXPECT_EQ(box().text(), "Order paper");
  EXPECT_EQ(box().palette().color(QPalette::Base), ToDoPanel::ChosenNameColour);
  ASSERT_TRUE(button(1).isEnabled());
  button(1).click();
  // The list keeps one empty name, so the file has one line with an empty pair of quotes instead
  // of no line.
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"\"\r\n");
  EXPECT_EQ(boxEntries(), QStringList{""});
  EXPECT_FALSE(button(1).isEnabled());
  // With a blank item box nothing is removed.
  panel_->DeleteItemNameFromFile();
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"\"\r\n");

  // Enter in the name box is a second way to remember a name. The new one takes the place of the
  // empty name, so the file still has a single line.
  names().setEditText("Renew lease");
  QTest::keyClick(names().lineEdit(), Qt::Key_Return);
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Renew lease\"\r\n");
  EXPECT_EQ(boxEntries(), QStringList{"Renew lease"});
  EXPECT_TRUE(box().text().isEmpty());
  // Enter on a known name leaves it in the item box and both name buttons disabled.
  names().setEditText("RENEW LEASE");
  QTest::keyClick(names().lineEdit(), Qt::Key_Return);
  EXPECT_EQ(box().text(), "RENEW LEASE");
  EXPECT_FALSE(button(1).isEnabled());
  EXPECT_FALSE(button(2).isEnabled());
}

TEST_F(ToDoPanelTest, TheNameButtonsFollowTheirTable) {
  writeNames({"Order paper"});
  writeList({{1, row("Item")}});
  open();
  // The first value is for deleting a name, the second for adding to the grid; the table's last
  // column uses the same order.
  auto state = [this] { return std::pair{button(1).isEnabled(), button(2).isEnabled()}; };
  auto setBoth = [this](bool on) {
    button(1).setEnabled(on);
    button(2).setEnabled(on);
  };
  // Both buttons start in the same state, picked so that a change shows. "list opened" starts with
  // both enabled and ends with deleting disabled, which shows that adding is left untouched.
  const struct {
    const char* event;
    bool before;
    std::function<void()> run;
    std::pair<bool, bool> after;
  } cases[] = {
      {"name chosen",
       false,
       [&] {
         names().setCurrentIndex(0);
         emit names().activated(0);
       },
       {true, true}},
      {"list opened",
       true,
       [&] {
         names().showPopup();
         names().hidePopup();
       },
       {false, true}},
      {"name box focused",
       true,
       [&] {
         names().setFocus();
         QApplication::processEvents();
       },
       {false, true}},
      {"text typed", false, [&] { box().setText("  x"); }, {false, true}},
      {"text of blanks", true, [&] { box().setText("   "); }, {true, false}},
      {"remembered",
       true,
       [&] {
         box().setText("New one");
         panel_->RememberItemName();
       },
       {false, false}},
      {"name deleted", true, [&] { panel_->DeleteItemNameFromFile(); }, {false, false}},
      {"item cell edit ended", true, [&] { emit grid().editEnded(1, 1); }, {false, false}},
  };
  for (const auto& c : cases) {
    // Clearing the box can itself switch the Add button, so the starting states are set after it.
    // The focus goes to "E&xit" first, or the name box could have it already and the focus case
    // would get no event.
    box().clear();
    button(0).setFocus();
    setBoth(c.before);
    c.run();
    EXPECT_EQ(state(), c.after) << c.event;
  }
}

TEST_F(ToDoPanelTest, ANameChosenWhileAnItemCellIsEditedGoesIntoTheCell) {
  writeNames({"Order paper"});
  open();
  click(3, 1);
  // A click on an item cell with an empty box starts editing there. That state is what sends the
  // chosen name to the cell instead of the item box.
  ASSERT_EQ(grid().editable(), 1);
  names().setCurrentIndex(0);
  emit names().activated(0);
  EXPECT_EQ(cell(3, 1), "Order paper");
  EXPECT_TRUE(box().text().isEmpty());
  // The choice also ends the editing, so a further choice is not written into this cell.
  EXPECT_EQ(grid().editable(), 0);
  EXPECT_EQ(host_.flag, 1);
}

TEST_F(ToDoPanelTest, AFailedNameRewriteIsReportedAndTheOldFileStaysWhole) {
  writeNames({"Order paper"});
  open();
  // The first name alone takes 15 bytes with its quotes and line end, so a rewrite of the file
  // cannot fit in 10.
  limitFileWrites(10);
  box().setText("Call the bank");
  button(2).click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{ToDoPanel::NamesSaveFailedText});
  EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Critical);
  EXPECT_EQ(dialogs_.asked().first().title, "File Save Command");
  EXPECT_EQ(boxEntries(), (QStringList{"Call the bank", "Order paper"}));  // kept in memory
  liftFileLimit();
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Order paper\"\r\n");
  box().setText("Renew lease");
  // The file is written from the whole list in memory and not added to, so the name that failed
  // before is carried along.
  button(2).click();  // the next rewrite takes both
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Order paper\"\r\n\"Call the bank\"\r\n\"Renew lease\"\r\n");
}

// ---- commands ----

TEST_F(ToDoPanelTest, DeleteAsksAboutTheRowItPaintsRedAndRemoves) {
  writeList({{1, row("First")}, {2, row("Second", "Mon - Mar 3, 14", "", "Fri - Mar 7, 14")}, {3, row("Third")}});
  open();
  // Before any click: row 1.
  dialogs_.answer(AnswerNo);
  panel_->DeleteToDoRow();
  EXPECT_EQ(dialogs_.askedTexts().last(), "Delete Activity and Dates for - \rFirst?");
  EXPECT_EQ(dialogs_.asked().last().title, "Delete Row");
  EXPECT_EQ(dialogs_.asked().last().defaultButton, 2);
  EXPECT_EQ(grid().cellBackColour(1, 1), grid().backColour());  // the red taken away

  // The row clicked, then the cursor moved by the keys: the row that is red is the one asked about.
  grid().setFocus();
  click(1, 1);
  // Moving the current cell does not send the clicked signal, so the selected row has to be set
  // apart from it. The question must follow the selected row, 2, and not the row of the last
  // click.
  grid().setCurrentCell(2, 1);
  panel_->SelectedToDoRow = 2;  // the grid's focus with keyboard editing takes its row
  dialogs_.answer(AnswerYes);
  panel_->DeleteToDoRow();
  // The cells with text are joined by commas. Row 2 has no actual date, and its empty cell adds no
  // comma of its own.
  EXPECT_EQ(dialogs_.askedTexts().last(),
            "Delete Activity and Dates for - \rSecond, Mon - Mar 3, 14, Fri - Mar 7, 14?");
  EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1), cell(3, 1)}), (QStringList{"First", "Third", ""}));
  // Row 3 moved up, and the grid is filled up again with a blank row at the end, so the list still
  // has 500 rows.
  EXPECT_EQ(grid().rows(), 501);
  // 999 after the delete, and 0 again at once: the focus goes to "E&xit".
  EXPECT_TRUE(button(0).hasFocus());
  EXPECT_EQ(panel_->SelectedToDoRow, 0);
  EXPECT_EQ(host_.flag, 1);
  EXPECT_FALSE(button(3).isEnabled());
  EXPECT_TRUE(button(5).isEnabled());
  EXPECT_FALSE(host_.menu[int(ToDoMenuItem::DeleteItem)]);
  // Any button getting the focus brings 999 back to 0.
  panel_->SelectedToDoRow = 999;
  button(4).setFocus();
  QApplication::processEvents();
  EXPECT_EQ(panel_->SelectedToDoRow, 0);

  dialogs_.answer(AnswerCancel);
  // Row 5 has no text to name, so the question is the general one.
  panel_->SelectedToDoRow = 5;
  panel_->DeleteToDoRow();
  EXPECT_EQ(dialogs_.askedTexts().last(), "Delete This Row?");
}

TEST_F(ToDoPanelTest, DeleteWithAPictureBackgroundKeepsEveryTextAndDropsTheColours) {
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(Qt::lightGray);
  ASSERT_TRUE(tile.save(path("WP3.jpg")));
  // The choice is written in lower case and without the ending, and still has to find WP3.jpg in
  // the folder.
  host_.background = "wp3";
  const QString past = ToDoDateText(clock_.now().date().addDays(-1));
  writeList({{1, row("First", "", "", past)}, {2, row("Second", "", "", past)}});
  open();
  // Makes sure the red from the past review date is there first; without it the check for dropped
  // colours would prove nothing.
  ASSERT_EQ(grid().cellBackColour(2, 1), ToDoPanel::DueColour);
  dialogs_.answer(AnswerNo);
  click(1, 1);
  panel_->DeleteToDoRow();
  // The answer was No, so both rows must come through with their texts. With a picture behind the
  // grid just the cell colours are given up.
  EXPECT_EQ((QStringList{cell(1, 1), cell(1, 5), cell(2, 1), cell(2, 5)}),
            (QStringList{"First", past, "Second", past}));
  EXPECT_EQ(grid().cellBackColour(2, 1), grid().backColour());
  EXPECT_TRUE(grid().hasBackgroundPicture());
  EXPECT_FALSE(panel_->KeptGridBackColour.has_value());
  EXPECT_EQ(grid().row(), 1);
}

TEST_F(ToDoPanelTest, InsertMovesRowsDownWithoutMarkingAndIsRefusedAtRow500) {
  writeList({{1, row("One")}, {2, row("Two")}, {3, row("Three")}});
  open();
  grid().setFocus();
  click(2, 1);
  panel_->InsertToDoRow();
  EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1), cell(3, 1), cell(4, 1)}), (QStringList{"One", "", "Two", "Three"}));
  EXPECT_EQ(grid().rows(), 501);
  // Inserting a blank row leaves the list unmarked, unlike deleting one. The row count stays at
  // 501, so a blank row at the end makes room.
  EXPECT_EQ(host_.flag, 0);
  EXPECT_TRUE(button(0).hasFocus());
  EXPECT_EQ(panel_->SelectedToDoRow, 0);  // 999, then 0 as "E&xit" takes the focus

  // With row 500 in use, moving the rows down would push its item out of the list, so the command
  // refuses and moves nothing. The mark is reset because writing the cell set it.
  grid().setCellText(500, 1, "Last");
  host_.flag = 0;
  // The selection went back to 0 after the first insert, so a row has to be chosen again.
  panel_->SelectedToDoRow = 1;
  panel_->InsertToDoRow();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{ToDoPanel::InsertRefusedText});
  EXPECT_EQ(dialogs_.asked().first().title, "Insert Row");
  EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Information);
  EXPECT_EQ(cell(1, 1), "One");
  EXPECT_EQ(cell(500, 1), "Last");
}

TEST_F(ToDoPanelTest, AfterAddTheItemBoxHasTheKeyboardForTheNextItem) {
  open();
  box().setFocus();
  QTest::keyClicks(&box(), "First");
  button(2).setFocus();
  QTest::keyClick(&button(2), Qt::Key_Space);
  EXPECT_EQ(cell(1, 1), "First");
  EXPECT_TRUE(box().hasFocus());
  // A second Enter stays in the list, and the next item goes under the first.
  QTest::keyClick(&box(), Qt::Key_Return);
  EXPECT_TRUE(host_.calls.isEmpty());
  QTest::keyClicks(&box(), "Second");
  ASSERT_TRUE(button(2).isEnabled());
  button(2).click();
  EXPECT_EQ(cell(2, 1), "Second");
  EXPECT_TRUE(box().hasFocus());
  EXPECT_TRUE(box().text().isEmpty());
}

TEST_F(ToDoPanelTest, AddPutsTheTextIntoTheFirstBlankItemCellOrDoesNothing) {
  // Row 2 holds three blanks, which count as empty when the first free cell is looked for.
  writeList({{1, row("One")}, {2, row("   ")}});
  open();
  box().setText("   ");
  panel_->AddItemToToDoGrid();
  EXPECT_EQ(cell(2, 1), "   ");
  // The blank in front stays: the text is tested for content but stored as typed.
  box().setText(" Two");
  panel_->AddItemToToDoGrid();
  EXPECT_EQ(cell(2, 1), " Two");
  // With all 500 item cells in use there is no place for the item. The command then gives no
  // message, leaves the text in the box and does not mark the list.
  for (int r = 1; r <= 500; ++r) grid().setCellText(r, 1, "full");
  host_.flag = 0;
  box().setText("Three");
  panel_->AddItemToToDoGrid();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(box().text(), "Three");
  EXPECT_EQ(host_.flag, 0);
}

TEST_F(ToDoPanelTest, ExitFollowsItsThreeAnswers) {
  // Yes saves and leaves, No leaves without writing but still clears the mark, and Cancel changes
  // nothing, so the mark stays at 1.
  const struct {
    int answer;
    bool leaves;
    int flagAfter;
    bool written;
  } cases[] = {{AnswerYes, true, 0, true}, {AnswerNo, true, 0, false}, {AnswerCancel, false, 1, false}};
  for (const auto& c : cases) {
    // The Yes case leaves a file behind. Kept, it would make the written check of the next case
    // true without any save.
    QFile::remove(path("TODOActv.FIL"));
    host_.calls.clear();
    dialogs_.clear();
    open();
    grid().setCellText(1, 1, "Changed");
    dialogs_.answer(c.answer);
    button(0).click();
    EXPECT_EQ(dialogs_.askedTexts().first(), "Save Current Document, etc. before next Action?") << c.answer;
    EXPECT_EQ(dialogs_.asked().first().title, "Select New Report - Insert Template");
    EXPECT_EQ(host_.calls, c.leaves ? QStringList({"cover", "button", "caption", "mark"}) : QStringList()) << c.answer;
    EXPECT_EQ(host_.flag, c.flagAfter) << c.answer;
    EXPECT_EQ(fileExists("TODOActv.FIL"), c.written) << c.answer;
  }
  // Unchanged: no question.
  dialogs_.clear();
  host_.calls.clear();
  // Cancel left the mark at 1 and open() clears it, so this exit asks nothing and makes its four
  // calls.
  open();
  button(0).click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(host_.calls.size(), 4);
}

TEST_F(ToDoPanelTest, ClearGridAsksAndOnlyBeepsWhileThePrintOptionsShow) {
  writeList({{1, row("One", "Mon - Mar 3, 14")}});
  open();
  // While the print options show, the command stops before its question: one beep, no message.
  host_.printShown = true;
  const int beeps = beepCount();
  panel_->ClearToDoGrid();
  EXPECT_EQ(beepCount(), beeps + 1);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  host_.printShown = false;
  // One answer for each of the two calls below. The first leaves the grid as it is, the second
  // clears it.
  dialogs_.answer(AnswerNo).answer(AnswerYes);
  panel_->ClearToDoGrid();
  EXPECT_EQ(cell(1, 1), "One");
  panel_->ClearToDoGrid();
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList(2, "Do you really want To Clear the Grid?")));
  EXPECT_EQ(dialogs_.asked().first().title, "Clear Grid");
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_EQ(cell(0, 1), "To Do Item");
  EXPECT_EQ(grid().rows(), 501);
  EXPECT_EQ(host_.flag, 1);
  // Clearing changes the grid and the mark alone. The file keeps its items until a save.
  EXPECT_EQ(ToDoListFile::read(folder_.path())->first().item(), "One");  // nothing written
}

TEST_F(ToDoPanelTest, EveryCommandHidesTheCalendarAndClearsTheFontButtonTip) {
  writeList({{1, row("One")}});
  open();
  click(1, 2);
  ASSERT_TRUE(panel_->MonthView1()->isVisible());
  // The print options stand for the commands here: the picker closes, the font tip is cleared once
  // and the host is asked to open the options.
  button(4).click();
  EXPECT_FALSE(panel_->MonthView1()->isVisible());
  EXPECT_EQ(host_.calls, QStringList{"print"});
  EXPECT_EQ(host_.tipsCleared, 1);
}

TEST_F(ToDoPanelTest, TheRightButtonAsksForTheOptionsMenuAndTheOthersDoNothing) {
  auto release = [](QWidget* w, Qt::MouseButton b) { QTest::mouseRelease(w, b, {}, QPoint(3, 3)); };
  QList<QWidget*> targets{panel_.get(),        panel_->Panel3D2(0),   panel_->Panel3D2(1),      panel_->Panel3D2(2),
                          panel_->Panel3D2(3), panel_->Label10(),     panel_->Label11(),        &button(0),
                          &button(4),          panel_->SSCommand20(), grid().view()->viewport()};
  for (QWidget* w : targets) {
    const int before = host_.popups;
    // Releases without a press before them do not click a Qt button, so trying the left one on
    // "E&xit" and "&Print Options" does not start their commands.
    release(w, Qt::LeftButton);
    release(w, Qt::MiddleButton);
    EXPECT_EQ(host_.popups, before) << qPrintable(w->objectName());
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(3, 3));
    release(w, Qt::RightButton);
    EXPECT_EQ(host_.popups, before + 1) << qPrintable(w->objectName());
  }
  const int before = host_.popups;
  // The calendar reports the right button by a signal of its own, so it is tested apart from the
  // widgets above.
  emit panel_->MonthView1()->rightButtonReleased(QPoint(1, 1));
  EXPECT_EQ(host_.popups, before + 1);
}

// ---- grid editing ----

TEST_F(ToDoPanelTest, AClickFollowsTheSummaryTable) {
  // Each case is one click in row 4, with or without text in the item box. A click in column 4
  // ends in column 1, and a date click on a row without an item ends at the first empty item cell
  // instead of opening the calendar.
  const struct {
    const char* name;
    QString box;
    int col;
    bool rowHasItem;
    bool calendar;
    bool focusToPrint;
    int currentCol;
  } cases[] = {
      {"empty box, date column", "", 2, true, true, true, 2},
      {"empty box, review column", "", 5, true, true, true, 5},
      {"empty box, date without item", "", 3, false, false, false, 1},
      {"text, to-do date", "Typed", 2, true, true, false, 2},
      {"text, actual date", "Typed", 3, true, true, false, 3},
      {"text, review date", "Typed", 5, true, true, true, 5},
      {"empty box, item", "", 1, true, false, false, 1},
      {"empty box, column 4", "", 4, true, false, false, 1},
  };
  for (const auto& c : cases) {
    dialogs_.clear();
    // Without an item in row 4 the list has one in row 1, so the first empty item cell is in row 2
    // and not in the row clicked.
    writeList(c.rowHasItem ? QMap<int, ToDoRow>{{4, row("Item")}} : QMap<int, ToDoRow>{{1, row("Other")}});
    open();
    // A case before this one may have left the calendar open and the focus on the print button.
    // Both are put back so that what is seen afterwards comes from this click.
    panel_->HideToDoDatePicker();
    button(0).setFocus();
    QApplication::processEvents();
    box().setText(c.box);
    click(4, c.col);
    QApplication::processEvents();
    EXPECT_EQ(panel_->MonthView1()->isVisible(), c.calendar) << c.name;
    EXPECT_EQ(button(4).hasFocus(), c.focusToPrint) << c.name;
    // A click on a date column clears the item box, whether or not the calendar opens.
    EXPECT_TRUE(box().text().isEmpty() || c.col == 1) << c.name;
    if (!c.rowHasItem) {
      EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Please, enter an Item before any dates."}) << c.name;
      EXPECT_EQ(grid().row(), 2) << c.name;  // the first empty item cell
      EXPECT_EQ(grid().col(), 1) << c.name;
      EXPECT_EQ(grid().editable(), 1) << c.name;
    } else {
      EXPECT_TRUE(dialogs_.asked().isEmpty()) << c.name;
      EXPECT_EQ(grid().col(), c.currentCol) << c.name;
    }
  }
}

TEST_F(ToDoPanelTest, TheCalendarSitsBesideEachDateColumnAndReadsItsCell) {
  // One date with its weekday, one without and one unreadable text, so the three columns try the
  // ways a cell can be read.
  writeList({{1, row("Item", "Mon - Mar 3, 14", "Mar 10, 14", "not a date")}});
  open();
  const double width = panel_->width();
  const struct {
    int col;
    double factor;
    QDate date;
  } cases[] = {{2, 0.59, QDate(2014, 3, 3)}, {3, 0.26, QDate(2014, 3, 10)}, {5, 0.46, QDate(2014, 1, 15)}};
  for (const auto& c : cases) {
    // A date far from all the expected ones, so a calendar that was not set by the click shows up.
    panel_->MonthView1()->setDate(QDate(2000, 1, 1));
    click(1, c.col);
    EXPECT_EQ(panel_->MonthView1()->x(), qRound(width * c.factor)) << c.col;
    EXPECT_EQ(panel_->MonthView1()->date(), c.date) << c.col;  // an unreadable cell: today, set by the click
  }
  // With text in the item box the calendar keeps its date for an unreadable cell.
  panel_->MonthView1()->setDate(QDate(2000, 1, 1));
  // Text in the box takes the click down another path, one that does not fall back to today.
  box().setText("x");
  click(1, 5);
  EXPECT_EQ(panel_->MonthView1()->date(), QDate(2000, 1, 1));
}

TEST_F(ToDoPanelTest, TheDateKeysOpenThePickerOnADateCellWhereEnterChoosesAndEscLeaves) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } keys[] = {
      {"F4", Qt::Key_F4, {}},        {"Alt+Down", Qt::Key_Down, Qt::AltModifier},
      {"Enter", Qt::Key_Return, {}}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
      {"Space", Qt::Key_Space, {}},
  };
  for (int col : {ToDoPanel::ToDoDateColumn, ToDoPanel::ActualDateColumn, ToDoPanel::ReviewDateColumn}) {
    for (const auto& k : keys) {
      const std::string at = std::string(k.name) + " in column " + std::to_string(col);
      // Row 1 has empty dates for the Esc part. Row 2 has the same date in all three columns, so
      // one expected date serves each of them.
      writeList(
          {{1, row("Item", "", "", "")}, {2, row("Other", "Mon - Mar 3, 14", "Mon - Mar 3, 14", "Mon - Mar 3, 14")}});
      open();
      grid().setCurrentCell(2, col);
      grid().setFocus();
      QApplication::processEvents();
      QTest::keyClick(grid().view(), k.key, k.mods);
      ASSERT_TRUE(panel_->MonthView1()->isVisible()) << at;
      EXPECT_TRUE(panel_->MonthView1()->hasKeyboardFocus()) << at;
      EXPECT_EQ(panel_->MonthView1()->date(), QDate(2014, 3, 3)) << at;
      EXPECT_EQ(grid().row(), 2) << at;
      // The arrows move the date; Enter writes it into the cell and gives the grid the keyboard.
      QWidget* month = QApplication::focusWidget();
      QTest::keyClick(month, Qt::Key_Right);
      QTest::keyClick(month, Qt::Key_Return);
      EXPECT_FALSE(panel_->MonthView1()->isVisible()) << at;
      // One day to the right of March 3 is March 4, and the weekday in the text changes along with
      // it.
      EXPECT_EQ(cell(2, col), "Tue - Mar 4, 14") << at;
      EXPECT_EQ(host_.flag, 1) << at;
      EXPECT_TRUE(grid().view()->hasFocus()) << at;
      EXPECT_EQ(grid().row(), 2) << at;
      EXPECT_EQ(grid().col(), col) << at;
      // Esc leaves the cell as it was.
      host_.flag = 0;
      grid().setCurrentCell(1, col);
      QTest::keyClick(grid().view(), k.key, k.mods);
      ASSERT_TRUE(panel_->MonthView1()->isVisible()) << at;
      // Moves the calendar's date first, so Esc has a choice to throw away.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(panel_->MonthView1()->isVisible()) << at;
      EXPECT_EQ(cell(1, col), "") << at;
      EXPECT_EQ(host_.flag, 0) << at;
      EXPECT_TRUE(grid().view()->hasFocus()) << at;
      EXPECT_TRUE(dialogs_.asked().isEmpty()) << at;
    }
  }
  // In the item column the keys keep their grid meaning, and a date key on a row without an
  // item asks for the item first, as a click does.
  open();
  grid().setCurrentCell(1, ToDoPanel::ItemColumn);
  grid().setFocus();
  QTest::keyClick(grid().view(), Qt::Key_F4);
  EXPECT_FALSE(panel_->MonthView1()->isVisible());
  QTest::keyClick(grid().view(), Qt::Key_Return);
  EXPECT_EQ(grid().row(), 2);
  grid().setCurrentCell(3, ToDoPanel::ToDoDateColumn);
  QTest::keyClick(grid().view(), Qt::Key_F4);
  EXPECT_FALSE(panel_->MonthView1()->isVisible());
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Please, enter an Item before any dates."});
}

TEST_F(ToDoPanelTest, EscClosesAShownPickerAndOnlyThen) {
  writeList({{1, row("Item")}});
  open();
  // False tells the caller that there was no picker to close; true, as below, that one was closed.
  EXPECT_FALSE(panel_->CloseToDoDatePickerOnEscape());
  click(1, ToDoPanel::ReviewDateColumn);
  ASSERT_TRUE(panel_->MonthView1()->isVisible());
  EXPECT_TRUE(panel_->CloseToDoDatePickerOnEscape());
  EXPECT_FALSE(panel_->MonthView1()->isVisible());
  EXPECT_EQ(cell(1, ToDoPanel::ReviewDateColumn), "");
  EXPECT_EQ(host_.flag, 0);
}

TEST_F(ToDoPanelTest, AClickOnAnItemCellWithTextReplacesTheItemAndRemembersIt) {
  writeList({{1, row("Old")}});
  open();
  box().setText("New");
  // With text in the box, a click on an item cell puts that text there in place of the old item.
  // The text is also taken up as a name, which creates the name file in this test.
  click(1, 1);
  EXPECT_EQ(cell(1, 1), "New");
  EXPECT_TRUE(box().text().isEmpty());
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"New\"\r\n");
  EXPECT_EQ(host_.flag, 1);
}

TEST_F(ToDoPanelTest, AFinishedItemEditRemembersANewName) {
  writeNames({"Order paper"});
  open();
  // The last column is what editable() gives afterwards. 2 is the value set before the edit, so it
  // stands for an edit that was passed over; 0 means the edit was accepted, which also marks the
  // list, even when the name is known already.
  const struct {
    int col;
    QString text;
    QByteArray names;
    int editing;
  } cases[] = {
      {1, "   ", "\"Order paper\"\r\n", 2},
      {1, "ORDER PAPER ", "\"Order paper\"\r\n", 0},
      {2, "Mon - Mar 3, 14", "\"Order paper\"\r\n", 2},
      {1, "Call bank", "\"Order paper\"\r\n\"Call bank\"\r\n", 0},
  };
  for (const auto& c : cases) {
    grid().setEditable(2);
    grid().setCellText(1, c.col, c.text);
    // Writing the cell sets the mark, so it is reset between the write and the end of the edit.
    host_.flag = 0;
    emit grid().editEnded(1, c.col);
    EXPECT_EQ(readFile("TODONAME.FIL"), c.names) << qPrintable(c.text);
    EXPECT_EQ(grid().editable(), c.editing) << qPrintable(c.text);
    EXPECT_EQ(host_.flag, c.editing == 0 ? 1 : 0) << qPrintable(c.text);
  }
  EXPECT_EQ(boxEntries(), (QStringList{"Call bank", "Order paper"}));
}

TEST_F(ToDoPanelTest, AfterAnAscendingSortNoBlankRowStandsWhereTheRulesSay) {
  auto fill = [this] {
    writeList({{3, row("b", "Sat - Mar 1, 14")}, {5, row("a", "Fri - Jan 3, 14")}, {9, row("c", "Mon - Jan 6, 14")}});
    open();
  };
  auto items = [this](int n) {
    QStringList out;
    for (int r = 1; r <= n; ++r) out << cell(r, 1);
    return out;
  };
  // Current cell in a date column: every blank row goes to the end, dates by time.
  fill();
  // The current column decides which blank rows move. The ascending sort leaves the blank rows on
  // top, and the handler must bring a, c and b, dated January 3, January 6 and March 1, up to rows
  // 1 to 3.
  grid().setCurrentCell(1, 2);
  grid().sort(2, GridSortOrder::Ascending);
  emit grid().sorted(2, GridSortOrder::Ascending);
  EXPECT_EQ(items(4), (QStringList{"a", "c", "b", ""}));
  EXPECT_EQ(grid().rows(), 501);
  EXPECT_EQ(host_.flag, 1);
  // Current cell in the item column: only the blank rows above the first item go.
  fill();
  grid().setCurrentCell(1, 1);
  grid().moveRow(1, 6);  // blank rows in between
  grid().sort(3, GridSortOrder::Ascending);
  for (int r = 1; r <= 500; ++r) grid().setCellText(r, 3, "");
  // Builds the start of the grid by hand: row 1 blank, row 2 "top", row 3 blank, row 4 "later".
  // The blank row above "top" goes to the end, and the one between the items stays.
  grid().setCellText(1, 1, "");
  grid().setCellText(2, 1, "top");
  grid().setCellText(4, 1, "later");
  emit grid().sorted(3, GridSortOrder::Ascending);
  EXPECT_EQ(items(3), (QStringList{"top", "", "later"}));
  EXPECT_EQ(grid().rows(), 501);
  // Descending: nothing more.
  fill();
  host_.flag = 0;
  grid().setCurrentCell(1, 2);
  // The signal comes without a sort here. The rows are still as loaded, with b in row 3, and the
  // list is not marked.
  emit grid().sorted(2, GridSortOrder::Descending);
  EXPECT_EQ(items(3), (QStringList{"", "", "b"}));
  EXPECT_EQ(host_.flag, 0);
}

TEST_F(ToDoPanelTest, TheScrollTipNamesTheRowAndItsItem) {
  writeList({{7, row("Order paper")}});
  open();
  EXPECT_EQ(panel_->GridRowStatus(7), " Row 7: Order paper ");
  // The item is set between two blanks, so a row without one shows both of them.
  EXPECT_EQ(panel_->GridRowStatus(12), " Row 12:  ");
  emit grid().scrollTipWanted(7);
  EXPECT_EQ(grid().scrollTipText(), " Row 7: Order paper ");
}

TEST_F(ToDoPanelTest, ScrollingTypingAndSortingHideTheCalendar) {
  writeList({{1, row("Item")}});
  open();
  const std::function<void()> events[] = {
      [&] { emit grid().scrolled(); },
      [&] { emit grid().editStarted(1, 2); },
      [&] { emit grid().editKeyPressed(Qt::Key_A, {}); },
      [&] { emit grid().sorted(2, GridSortOrder::Descending); },
  };
  for (const auto& e : events) {
    // Each event closes the calendar, so it has to be opened again by a click before the next one.
    click(1, 2);
    ASSERT_TRUE(panel_->MonthView1()->isVisible());
    e();
    EXPECT_FALSE(panel_->MonthView1()->isVisible());
  }
}

TEST_F(ToDoPanelTest, EditingACellMarksTheListAndEnablesItsButtons) {
  open();
  ASSERT_FALSE(button(6).isEnabled());
  // The start of an edit is enough to mark the list; no text has been changed yet.
  emit grid().editStarted(1, 1);
  EXPECT_EQ(host_.flag, 1);
  EXPECT_TRUE(button(6).isEnabled());
  EXPECT_TRUE(button(5).isEnabled());
  EXPECT_TRUE(host_.menu[int(ToDoMenuItem::ClearGrid)]);
  EXPECT_TRUE(host_.menu[int(ToDoMenuItem::Save)]);
  // The focus on a button enables Clear and Save while the list is marked.
  open();
  // Clear is disabled and the mark set by hand, so the focus on another button is the one thing
  // that can enable Clear again.
  button(6).setEnabled(false);
  host_.flag = 1;
  button(4).setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(button(6).isEnabled());
}

// ---- the item box ----

TEST_F(ToDoPanelTest, ATypedQuoteGoesOnKeyReleaseAndAPastedOneAtOnce) {
  open();
  box().setFocus();
  QTest::keyClicks(&box(), "Say \"hi\" now");
  EXPECT_EQ(box().text(), "Say hi now");
  // Taking a quote out sets the text anew, which could move the cursor. It has to stay at the end,
  // or the letters typed next would go in at the wrong place.
  EXPECT_EQ(box().cursorPosition(), int(box().text().size()));
  box().setText("pasted \"text\"");
  EXPECT_EQ(box().text(), "pasted text");
  // The box holds the 11 characters of "pasted text", so 34 of the 50 typed ones go in.
  QTest::keyClicks(&box(), QString(50, 'x'));
  EXPECT_EQ(box().text().size(), 45);  // the 46th character is refused
}

TEST_F(ToDoPanelTest, CharactersTheFileCannotHoldAreRefusedAsTypedAndTheItemIsStoredAsShown) {
  open();
  box().setFocus();
  for (const QString key : {"é", " ", "中", "文", " ", "😀"}) {
    // The event is built by hand so that it carries a text of its own, whatever key it stands for.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QCoreApplication::sendEvent(&box(), &press);
  }
  EXPECT_EQ(box().text(), "é  ");
  panel_->AddItemToToDoGrid();
  ASSERT_TRUE(panel_->SaveToDoListQuietly());
  EXPECT_EQ(ToDoListFile::read(folder_.path())->first().item(), "é  ");
  // A question mark would show that a character was replaced on its way into the file.
  EXPECT_FALSE(readFile("TODOActv.FIL").contains('?'));
}

TEST_F(ToDoPanelTest, APasteOfSeveralLinesIsOneLineInTheBoxTheGridAndTheFile) {
  open();
  box().setFocus();
  QGuiApplication::clipboard()->setText("pasted one\npasted two\r\nthree\rfour");
  QTest::keyClick(&box(), Qt::Key_V, Qt::ControlModifier);
  const QString shown = "pasted one pasted two three four";
  EXPECT_EQ(box().text(), shown);
  panel_->AddItemToToDoGrid();
  EXPECT_EQ(cell(1, 1), shown);
  EXPECT_EQ(boxEntries(), QStringList{shown});
  ASSERT_TRUE(panel_->SaveToDoListQuietly());
  EXPECT_TRUE(readFile("TODOActv.FIL").startsWith("\"" + shown.toLatin1() + "\"\r\n"));
  EXPECT_EQ(ToDoListFile::read(folder_.path())->first().item(), shown);
}

TEST_F(ToDoPanelTest, EnterWritesIntoTheCurrentCellOnlyWithKeyboardEditing) {
  writeList({{1, row("Item")}});
  open();
  box().setFocus();
  box().setText("Sat - Mar 1, 14");
  // In this state Enter leaves the current cell alone, although the box holds a date.
  grid().setEditable(2);
  QTest::keyClick(&box(), Qt::Key_Return);
  EXPECT_EQ(cell(1, 2), "");
  // The box must be empty before the click. With text in it, the click would take the path for a
  // filled box and clear the text.
  box().clear();
  click(1, 2);  // keyboard editing on a date cell
  box().setFocus();
  box().setText("Sat - Mar 1, 14");
  QTest::keyClick(&box(), Qt::Key_Return);
  // The text goes into the cell with two blanks in front.
  EXPECT_EQ(cell(1, 2), "  Sat - Mar 1, 14");
  EXPECT_EQ(host_.flag, 1);
  EXPECT_TRUE(box().text().isEmpty());  // a new name was remembered
}

TEST_F(ToDoPanelTest, TypingLooksUpTheFirstNameInAnyCase) {
  writeNames({"order pens", "Order paper", "Call bank"});
  open();
  box().setFocus();
  QTest::keyClicks(&box(), "ORD");
  // The file has "order pens" first, but the lookup goes through the sorted box, where "Order
  // paper" comes before it.
  EXPECT_EQ(names().currentText(), "Order paper");  // the first in alphabetical order
  QTest::keyClicks(&box(), "x");
  EXPECT_EQ(names().currentText(), "ORD");  // no match: the text before the key
  box().clear();
  // Blanks in front are left out of the lookup, so "  ca" still finds "Call bank".
  QTest::keyClicks(&box(), "  ca");
  EXPECT_EQ(names().currentText(), "Call bank");
}

TEST_F(ToDoPanelTest, DeleteAndInsertKeysRunTheGridCommandsWhileDeleteIsEnabled) {
  writeList({{1, row("One")}, {2, row("Two")}});
  open();
  box().setFocus();
  // No row is selected yet and the delete button is disabled, so the key leaves the grid alone.
  QTest::keyClick(&box(), Qt::Key_Insert);
  EXPECT_EQ(cell(1, 1), "One");
  click(1, 1);
  ASSERT_TRUE(button(3).isEnabled());
  box().setFocus();
  QTest::keyClick(&box(), Qt::Key_Insert);
  EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1)}), (QStringList{"", "One"}));
  // The insert moved "One" to row 2 and "Two" to row 3. This click selects "One", and deleting it
  // brings "Two" up to row 2 below the blank row.
  click(2, 1);
  box().setFocus();
  dialogs_.answer(AnswerYes);
  QTest::keyClick(&box(), Qt::Key_Delete);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Delete Activity and Dates for - \rOne?"});
  EXPECT_EQ((QStringList{cell(1, 1), cell(2, 1)}), (QStringList{"", "Two"}));
}

// ---- activation, export, printing ----

TEST_F(ToDoPanelTest, ActivationSizesTheColumnsAndShowsTodaysDateOverAdd) {
  open();
  panel_->ActivateToDoPanel(std::nullopt);
  const int w = grid().widthTwips();
  // The shares add up to 1, so the columns fill the grid's width. The narrow ones are the fixed
  // column 0 and the unused column 4.
  const double shares[6] = {0.015, 0.34, 0.2, 0.2, 0.005, 0.24};
  for (int c = 0; c < 6; ++c) EXPECT_NEAR(grid().columnWidth(c), w * shares[c], 0.5) << c;
  // The date is that of the fixture's clock.
  EXPECT_EQ(panel_->Label10()->caption(), "Date: January 15, 2014");
  const QRect add = button(2).geometry();
  EXPECT_NEAR(panel_->Label10()->geometry().center().x(), add.center().x(), 1);
  EXPECT_FALSE(button(5).isEnabled());
  EXPECT_TRUE(button(0).hasFocus());
  // The calendar's position is measured in the panel, so the middle of the grid is converted to
  // the same coordinates first.
  const int gridMiddle = grid().mapTo(panel_.get(), QPoint(0, grid().height() / 2)).y();
  EXPECT_NEAR(panel_->MonthView1()->geometry().center().y(), gridMiddle, 1);
  panel_->ActivateToDoPanel(1000);
  EXPECT_EQ(box().width(), 480);
  EXPECT_EQ(names().width(), 480);
}

TEST_F(ToDoPanelTest, TheExportProposesTimelineInTheSectionAndWrites500Lines) {
  writeList({{1, row("Order paper", "Mon - Mar 3, 14")}});
  open();
  // Asked for without a parent, the export panel belongs to the test, which deletes it at the end.
  // The second request must return the same one.
  SpreadsheetExportPanel* ex = panel_->exportPanel(nullptr);
  EXPECT_EQ(ex->objectName(), "SSPanel7");
  EXPECT_EQ(panel_->exportPanel(nullptr), ex);
  // The name is proposed only when the export is opened from within the section.
  panel_->ShowSpreadsheetExport(false);
  EXPECT_EQ(ex->Text4()->text(), "");
  panel_->ShowSpreadsheetExport(true);
  EXPECT_EQ(ex->Text4()->text(), "Timeline.xls");
  ex->SSCommand23()->click();
  const QStringList lines = decode1252(readFile("Timeline.xls")).split("\r\n");
  // 500 lines and the empty piece after the last line end. The file is plain text with tabs
  // despite its ending, and four tabs make five columns, column 4 included.
  ASSERT_EQ(lines.size(), 501);
  EXPECT_EQ(lines[0], "Order paper\tMon - Mar 3, 14\t\t\t");
  for (int i = 0; i < 500; ++i) ASSERT_EQ(lines[i].count('\t'), 4);
  delete ex;
}

TEST_F(ToDoPanelTest, ThePrintoutTakesTheGridsRowsAndTheProgramsOptions) {
  writeList({{2, row("Order paper")}, {9, row("Call bank")}});
  open();
  programState().AsOfDateOff = 1;
  programState().GridLinesOff = 1;
  PrintLayout layout;
  // Rows 2 and 9 come out one after the other without the blank rows between them, and the empty
  // heading of column 4 is left out. With the date option off no date stands under the title.
  panel_->PrintToDoList(layout);
  QStringList texts;
  for (const TextRun* r : layout.document()->textRuns(0)) texts << r->text;
  EXPECT_EQ(texts, (QStringList{"Project Timeline/To Do List", "To Do Item", "To Do Date", "Actual Date",
                                "Next Review Date", "Order paper", "Call bank"}));
}

// ---- the spell check ----

class ToDoSpellTest : public ToDoPanelTest {
 protected:
  QString lastMessage() { return dialogs_.askedTexts().last(); }
};

TEST_F(ToDoSpellTest, AListSpelledRightChangesNothing) {
  writeList({{1, row("Order the paper")}, {3, row("Call the bank")}});
  open();
  panel_->SSCommand20()->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Spell Check did not change or did not find any misspelled words!"});
  EXPECT_EQ(dialogs_.asked().first().title, "Spell Check");
  EXPECT_EQ(host_.flag, 0);
  // The walk must give back the editing state that open() set.
  EXPECT_EQ(grid().editable(), 2);
}

TEST_F(ToDoSpellTest, ACorrectionUpdatesTheCellTheNamesAndTheFile) {
  writeNames({"Order paperr", "Zoo visit"});
  // Row 2 comes from a list written before the box took 45 characters: the check keeps it whole.
  const QString longItem = "Order paperr supplies and the rest of the long list" + QString(180, u'.');
  writeList({{1, row("Order paperr")}, {2, row(longItem)}});
  open();
  box().setText("typed");
  // One choice for each row that holds the word. "Ignore" leaves the long item of row 2 as it is.
  dialogs_.choose("Change", "paper").choose("Ignore");
  panel_->SpellCheckToDoList();
  EXPECT_EQ(cell(1, 1), "Order paper");
  EXPECT_EQ(cell(2, 1), longItem);
  EXPECT_EQ(boxEntries(), (QStringList{"Order paper", "Zoo visit"}));
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Zoo visit\"\r\n\"Order paper\"\r\n");
  EXPECT_TRUE(box().text().isEmpty());
  EXPECT_EQ(host_.flag, 1);
  EXPECT_EQ(lastMessage(), "Spell Check has been canceled or has reached the end of your entries");
  // Leaving asks about saving.
  dialogs_.answer(AnswerNo);
  button(0).click();
  EXPECT_EQ(lastMessage(), "Save Current Document, etc. before next Action?");
}

TEST_F(ToDoSpellTest, ACorrectedNameAlreadyKnownOnlyRemovesTheFormerOne) {
  writeNames({"Order paperr", "Order paper"});
  writeList({{1, row("Order paperr")}});
  open();
  box().setText("typed");
  dialogs_.choose("Change", "paper");
  panel_->SpellCheckToDoList();
  // "Order paper" is known already, so no name is added. The box loses the former name, while the
  // name file and the typed text stay as they were.
  EXPECT_EQ(boxEntries(), QStringList{"Order paper"});
  EXPECT_EQ(readFile("TODONAME.FIL"), "\"Order paperr\"\r\n\"Order paper\"\r\n");
  EXPECT_EQ(box().text(), "typed");
}

TEST_F(ToDoSpellTest, ChangeAllRewritesTheLaterRowsAndGoesOn) {
  // Row 5 is as long as the list stores (255 characters); its correction is cut to that.
  const QString tail = QStringLiteral("paper ").repeated(39).left(233);
  writeList({{1, row("Book appointmnet")},
             {2, row("Appointmnet for i and the rest")},
             {3, row("appointmnet, not this one")},
             {4, row("i")},
             {5, row("i appointmnet for two " + tail)}});
  open();
  dialogs_.choose("Change All", "appointment");
  panel_->SpellCheckToDoList();
  EXPECT_EQ(cell(1, 1), "Book appointment");
  // The capital at the start is kept although the choice was typed in lower case, and the single
  // "i" is put right without a question.
  EXPECT_EQ(cell(2, 1), "Appointment for I and the rest");
  // The walk went on: the checker now knows the pair and corrects the third row by itself.
  EXPECT_EQ(cell(3, 1), "appointment, not this one");
  EXPECT_EQ(cell(4, 1), "I");
  EXPECT_EQ(cell(5, 1), ("I appointment for two " + tail).left(ToDoListFile::CellLength));
  // One word was asked about although it stands in four rows; the second entry is the closing
  // message.
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{"appointmnet", "Spell Check has been canceled or has reached the end of your entries"}));

  // A second change all applies its own pair.
  dialogs_.clear();
  writeList({{1, row("Recieve the paperz")}, {2, row("Paperz again")}});
  open();
  // The single choice is for "paperz". "Recieve" is corrected without a question, so no answer is
  // queued for it.
  dialogs_.choose("Change All", "papers");
  panel_->SpellCheckToDoList();
  EXPECT_EQ(cell(1, 1), "Receive the papers");
  EXPECT_EQ(cell(2, 1), "Papers again");
}

TEST_F(ToDoSpellTest, CancelEndsTheWalkAfterItsRowAndHelpOpensItsTopic) {
  writeList({{1, row("Frist item")}, {2, row("Secnd item")}});
  open();
  // Help opens the topic and then the same word is asked about again, so a second choice is needed
  // to get past it.
  dialogs_.choose("Help").choose("Cancel");
  panel_->SpellCheckToDoList();
  ASSERT_TRUE(ContextHelp::window());
  EXPECT_EQ(ContextHelp::window()->topic(), 5050);
  EXPECT_EQ(dialogs_.asked().size(), 3);  // two asks of the first row's word and the closing message
  EXPECT_EQ(lastMessage(), "Spell Check has been canceled or has reached the end of your entries");
  // Cancel ends the walk at row 1, so the word in row 2 is neither asked about nor changed.
  EXPECT_EQ(cell(2, 1), "Secnd item");
  EXPECT_EQ(grid().editable(), 2);
}

}  // namespace
}  // namespace qm
