// Each screen family driven by key events alone: the Tab order, Ctrl+Tab out of editors and
// grids, the access keys of the section or panel in front, F10 and Enter.
#include <QAccessible>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include "documents/documentpanel.h"
#include "everyscreen.h"
#include "panels/printpreviewpanel.h"
#include "platform/grid/gridcontrol.h"
#include "platform/richtext/richtextbox.h"
#include "support/backupstandin.h"
#include "todolist/todopanel.h"

namespace qm {
namespace {

using test::BackupStandIn;

class KeyboardTest : public test::EveryScreenTest {
 protected:
  WorkAreaScreen* openWorkArea() {
    StartScreen::instance()->show();
    settle();
    return static_cast<WorkAreaScreen*>(openScreen(QStringLiteral("WorkArea1")));
  }
  // Saves a vacation policy and opens it in the work area's policies section; its panel.
  DocumentPanel* openVacationPolicy(WorkAreaScreen* w) {
    RichTextBox source;
    source.setText("Our vacation policy");
    source.saveFile(path("EmployPolicy41.Fl2"));
    DocumentPanel* p = w->findChild<DocumentPanel*>();
    if (!p) return nullptr;
    w->SSCommand11(4)->press();
    settle();
    p->SSOption5()->click();
    p->SSCommand16(8)->click();
    settle();
    return p;
  }
  // Presses Ctrl+Tab until the focus is on target; how many presses it took, or -1.
  static int ctrlTabTo(Screen* s, QWidget* target, int most = 80) {
    for (int i = 1; i <= most; ++i) {
      type(s, Qt::Key_Tab, Qt::ControlModifier);
      if (ui::tabStopHolding(s, s->focusWidget()) == target) return i;
    }
    return -1;
  }
};

TEST_F(KeyboardTest, TheWorkAreaTabsThroughItsRowsAndNeverStopsOnTheHiddenSectionButton) {
  WorkAreaScreen* w = openWorkArea();
  ASSERT_NE(w, nullptr);
  w->SSCommand4(0)->setFocus(Qt::OtherFocusReason);
  const QList<QWidget*> seen = walk(w, 12);
  QList<QWidget*> expected;
  for (int i = 1; i < WorkAreaScreen::kTabCount; ++i) expected.append(w->SSCommand4(i));
  for (int i = 1; expected.size() < 12; ++i) {
    ui::CommandButton* b = w->SSCommand11(i);
    ASSERT_NE(b, nullptr);
    if (b->isVisibleTo(w)) expected.append(b);
  }
  EXPECT_EQ(names(seen), names(expected));
  EXPECT_FALSE(ui::isTabStop(w->SSCommand11(0)));
  // Shift+Tab walks the same way back.
  EXPECT_EQ(names(walk(w, 3, Qt::Key_Backtab, Qt::ShiftModifier)), names({expected[10], expected[9], expected[8]}));
}

TEST_F(KeyboardTest, CtrlTabLeavesThePolicyEditorForTheButtonsBesideItAndComesBack) {
  WorkAreaScreen* w = openWorkArea();
  DocumentPanel* p = openVacationPolicy(w);
  ASSERT_NE(p, nullptr);
  QTextEdit* editor = p->Rtext3()->textEdit();
  editor->setFocus(Qt::OtherFocusReason);
  editor->moveCursor(QTextCursor::End);
  // Tab types a tab into the text and keeps the focus there.
  for (int i = 0; i < 3; ++i) type(w, Qt::Key_Tab);
  EXPECT_EQ(w->focusWidget(), editor);
  EXPECT_TRUE(p->Rtext3()->text().endsWith("policy\t\t\t"));
  type(w, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_NE(ui::tabStopHolding(w, w->focusWidget()), editor);
  EXPECT_GT(ctrlTabTo(w, p->SSCommand6()), 0) << "Save";
  EXPECT_EQ(ctrlTabTo(w, p->SSCommand7()), 1) << "Exit";
  EXPECT_GT(ctrlTabTo(w, editor), 0);
  type(w, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_NE(ui::tabStopHolding(w, w->focusWidget()), editor);
}

// Shift+Tab from the document's Exit goes back over the buttons, the text location options
// and the editor (which types no Shift+Tab) to the Actions options, entered on the ticked one
// as Tab enters them; Tab then goes on into the editor.
TEST_F(KeyboardTest, ShiftTabFromTheDocumentsExitReachesTheActionsOnTheTickedOption) {
  WorkAreaScreen* w = openWorkArea();
  DocumentPanel* p = openVacationPolicy(w);
  ASSERT_NE(p, nullptr);
  QTextEdit* editor = p->Rtext3()->textEdit();
  ASSERT_TRUE(p->SSOption5()->isChecked());
  const QString text = p->Rtext3()->text();
  p->SSCommand7()->setFocus(Qt::OtherFocusReason);
  const QList<QWidget*> back = walk(w, 7, Qt::Key_Backtab, Qt::ShiftModifier);
  // No text location is ticked: its first option takes the stop.
  ASSERT_FALSE(p->SSOption8(0)->isChecked() || p->SSOption8(1)->isChecked() || p->SSOption8(2)->isChecked());
  EXPECT_EQ(names(back), names({p->SSCommand6(), p->SSCommand29(), p->SSCommand2(), p->SSOption8(0), editor,
                                p->SSOption5(), p->SSCommand16(8)}));
  EXPECT_EQ(p->Rtext3()->text(), text);
  // Tab the same way on: into the options on the ticked one, then the editor.
  EXPECT_EQ(names(walk(w, 2)), names({p->SSOption5(), editor}));
  // Another option ticked by the arrows is where both ways enter now.
  p->SSOption5()->setFocus(Qt::OtherFocusReason);
  type(w, Qt::Key_Down);
  ASSERT_TRUE(p->SSOption4()->isChecked()) << dialogs_.askedTexts().join(u'|').toStdString();
  takeAsked();
  p->SSCommand16(8)->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(names(walk(w, 1)), names({p->SSOption4()}));
  editor->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(names(walk(w, 1, Qt::Key_Backtab, Qt::ShiftModifier)), names({p->SSOption4()}));
}

TEST_F(KeyboardTest, AnAccessKeyPressesTheControlOfTheSectionOrPanelInFront) {
  WorkAreaScreen* w = openWorkArea();
  w->SSCommand11(4)->press();
  settle();
  DocumentPanel* p = w->findChild<DocumentPanel*>();
  p->SSCommand7()->setFocus(Qt::OtherFocusReason);
  // The section's "E&xit" closes the section; the tab row's "Exit P&rogram" marks R.
  takeAsked();
  type(w, Qt::Key_X, Qt::AltModifier);
  // A button's access key clicks it a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->SSPanel10->isVisible(); }, 2000));
  EXPECT_TRUE(takeAsked().isEmpty());
  EXPECT_EQ(programEnded_, 0);
}

TEST_F(KeyboardTest, F10GivesTheKeyboardToTheMenuBarAndTheArrowsReachEveryMenu) {
  WorkAreaScreen* w = openWorkArea();
  auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
  ASSERT_NE(bar, nullptr);
  type(w, Qt::Key_F10);
  ASSERT_NE(bar->activeAction(), nullptr);
  EXPECT_EQ(bar->activeAction(), bar->actions().first());
  QStringList reached{bar->activeAction()->text()};
  for (int i = 1; i < bar->actions().size(); ++i) {
    QTest::keyClick(bar, Qt::Key_Right);
    if (bar->activeAction()) reached.append(bar->activeAction()->text());
  }
  QStringList all;
  for (QAction* a : bar->actions())
    if (a->isVisible()) all.append(a->text());
  EXPECT_EQ(reached, all);
  QTest::keyClick(bar, Qt::Key_Escape);
  settle();
}

// F10 or Alt alone, Right, Down and Enter choose Utilities > Backup User Created Files; the
// focus stays on the menu bar on the way, and Esc gives it back to the "Company Data" cover.
TEST_F(KeyboardTest, F10OrAltThenRightDownAndEnterChooseTheBackupOfTheUtilitiesMenu) {
  registerForTest<BackupStandIn>();
  const struct {
    const char* way;
    int key;
  } ways[] = {{"F10", Qt::Key_F10}, {"Alt alone", Qt::Key_Alt}};
  for (const auto& c : ways) {
    SCOPED_TRACE(c.way);
    BackupStandIn::reset();
    WorkAreaScreen* w = openWorkArea();
    ASSERT_NE(w, nullptr);
    auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
    ASSERT_EQ(QApplication::focusWidget(), w->SSPanel10);
    if (c.key == Qt::Key_Alt) {
      QTest::keyPress(w->SSPanel10, Qt::Key_Alt, Qt::AltModifier);
      QTest::keyRelease(w->SSPanel10, Qt::Key_Alt, Qt::NoModifier);
      settle();
    } else {
      type(w, c.key);
    }
    // The first title is marked and no menu opens yet.
    EXPECT_EQ(QApplication::focusWidget(), bar);
    EXPECT_EQ(bar->activeAction(), w->mO->menuAction());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    type(w, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), bar);
    ASSERT_EQ(bar->activeAction(), w->mU->menuAction());
    type(w, Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), w->mU);
    EXPECT_EQ(w->mU->activeAction(), w->mUBack);
    // Esc closes the menu and leaves its title marked; Esc again gives the focus back.
    QTest::keyClick(w->mU, Qt::Key_Escape);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(bar->activeAction(), w->mU->menuAction());
    type(w, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), w->SSPanel10);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_TRUE(w->isVisible()) << "Esc on the menu bar is no Esc of the screen";
    EXPECT_TRUE(takeAsked().isEmpty());
    // Again, and Enter chooses the item.
    type(w, Qt::Key_F10);
    type(w, Qt::Key_Right);
    type(w, Qt::Key_Down);
    ASSERT_EQ(QApplication::activePopupWidget(), w->mU);
    QTest::keyClick(w->mU, Qt::Key_Return);
    settle();
    EXPECT_EQ(BackupStandIn::visits.size(), 1);
    EXPECT_EQ(programState().BackupCategoryCode, 0) << "the stand-in took the request";
    Screen::destroyAll();
    settle();
  }
}

// The title the keyboard marks is drawn marked, and only while the menu bar has the keyboard:
// the pointer passing over a title, or the bar after Esc gave the keyboard back, marks none.
TEST_F(KeyboardTest, TheMenuTitleTheKeyboardMarksIsDrawnMarked) {
  WorkAreaScreen* w = openWorkArea();
  ASSERT_NE(w, nullptr);
  auto* bar = qobject_cast<QMenuBar*>(w->menuWidget());
  ASSERT_NE(bar, nullptr);
  QAction* options = w->mO->menuAction();
  QAction* utilities = w->mU->menuAction();
  const auto title = [bar](QAction* a) { return bar->grab(bar->actionGeometry(a)).toImage(); };
  const QImage optionsPlain = title(options);
  const QImage utilitiesPlain = title(utilities);
  ASSERT_FALSE(optionsPlain.isNull());

  type(w, Qt::Key_F10);
  ASSERT_EQ(bar->activeAction(), options);
  EXPECT_NE(title(options), optionsPlain) << "F10 marks Options";
  EXPECT_EQ(title(utilities), utilitiesPlain);
  type(w, Qt::Key_Right);
  ASSERT_EQ(bar->activeAction(), utilities);
  EXPECT_EQ(title(options), optionsPlain);
  const QImage utilitiesMarked = title(utilities);
  EXPECT_NE(utilitiesMarked, utilitiesPlain) << "Right marks Utilities";
  // Esc out of the open menu leaves its title marked as before.
  type(w, Qt::Key_Down);
  ASSERT_EQ(QApplication::activePopupWidget(), w->mU);
  QTest::keyClick(w->mU, Qt::Key_Escape);
  settle();
  ASSERT_EQ(bar->activeAction(), utilities);
  EXPECT_EQ(title(utilities), utilitiesMarked);
  // Esc again gives the keyboard back: no title is marked.
  type(w, Qt::Key_Escape);
  ASSERT_NE(QApplication::focusWidget(), bar);
  EXPECT_EQ(title(options), optionsPlain);
  EXPECT_EQ(title(utilities), utilitiesPlain);
  // The pointer over a title makes it the bar's current one, but the keyboard is elsewhere.
  const QPointF over = bar->actionGeometry(utilities).center();
  QMouseEvent move(QEvent::MouseMove, over, bar->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar, &move);
  ASSERT_EQ(bar->activeAction(), utilities);
  EXPECT_EQ(title(utilities), utilitiesPlain) << "a title under the pointer";
}

TEST_F(KeyboardTest, TheBudgetGridGivesTheFocusOnFromItsLastCellAndCtrlTabLeavesIt) {
  auto* b = static_cast<BudgetScreen*>(openScreen(QStringLiteral("Budget1a")));
  ASSERT_NE(b, nullptr);
  GridControl* grid = b->VSGd1;
  QWidget* view = grid->view();
  const auto cell = [grid] { return std::pair(grid->row(), grid->col()); };
  const int last = grid->cols() - 1;
  // Tab walks the cells of a row and on to the next row; the grid keeps the focus.
  grid->setFocus(Qt::OtherFocusReason);
  grid->setCurrentCell(1, last - 2);
  type(b, Qt::Key_Tab);
  EXPECT_EQ(cell(), std::pair(1, last - 1));
  type(b, Qt::Key_Tab);
  EXPECT_EQ(cell(), std::pair(1, last));
  type(b, Qt::Key_Tab);
  EXPECT_EQ(cell(), std::pair(2, grid->fixedCols()));
  type(b, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(cell(), std::pair(1, last));
  EXPECT_EQ(b->focusWidget(), view);
  // Ctrl+Tab leaves it for the next stop; Ctrl+Shift+Tab from there comes back.
  QWidget* after = ui::nextTabStop(b, view, true);
  ASSERT_NE(after, view);
  type(b, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(ui::tabStopHolding(b, b->focusWidget()), after);
  type(b, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(b->focusWidget(), view);
  EXPECT_EQ(cell(), std::pair(1, last)) << "the grid's cell is kept";
  EXPECT_GT(ctrlTabTo(b, b->Command5), 0) << "Save";
  // From the last cell Tab goes on to the control after the grid, from the first Shift+Tab
  // back to the one before it.
  grid->setFocus(Qt::OtherFocusReason);
  grid->setCurrentCell(grid->rows() - 1, last);
  type(b, Qt::Key_Tab);
  EXPECT_EQ(ui::tabStopHolding(b, b->focusWidget()), after);
  grid->setFocus(Qt::OtherFocusReason);
  grid->setCurrentCell(grid->fixedRows(), grid->fixedCols());
  type(b, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(ui::tabStopHolding(b, b->focusWidget()), ui::nextTabStop(b, view, false));
}

TEST_F(KeyboardTest, EnterOnTheBudgetGridMovesInItAndNeverClosesTheScreen) {
  auto* b = static_cast<BudgetScreen*>(openScreen(QStringLiteral("Budget1a")));
  ASSERT_NE(b, nullptr);
  QPointer<BudgetScreen> alive(b);
  GridControl* grid = b->VSGd1;
  grid->setFocus(Qt::OtherFocusReason);
  grid->setCurrentCell(2, 1);
  takeAsked();
  // A typed item: Enter ends the edit on its cell and leaves the year unsaved.
  for (int key : {Qt::Key_R, Qt::Key_E, Qt::Key_N, Qt::Key_T}) type(b, key);
  type(b, Qt::Key_Return);
  EXPECT_EQ(grid->cellText(2, 1), u"rent");
  EXPECT_EQ(grid->row(), 2);
  EXPECT_TRUE(b->hasUnsavedChanges());
  // Enter outside the edit moves down the column.
  for (int i = 0; i < 3; ++i) type(b, Qt::Key_Return);
  ASSERT_TRUE(alive);
  EXPECT_TRUE(b->isVisible());
  EXPECT_EQ(std::pair(grid->row(), grid->col()), std::pair(5, 1));
  EXPECT_EQ(ui::tabStopHolding(b, b->focusWidget()), grid->view());
  EXPECT_TRUE(takeAsked().isEmpty());
}

// Alt+S saves with the grid focused; the keys' release on the grid after the save, and a key
// that leaves the cell and the Input Box as they were, change nothing, so Exit asks nothing.
TEST_F(KeyboardTest, AltSFromTheBudgetGridSavesAndExitThenClosesWithoutTheQuestion) {
  auto* b = static_cast<BudgetScreen*>(openScreen(QStringLiteral("Budget1a")));
  ASSERT_NE(b, nullptr);
  QPointer<BudgetScreen> alive(b);
  GridControl* grid = b->VSGd1;
  grid->setFocus(Qt::OtherFocusReason);
  grid->setCurrentCell(1, 1);
  for (int key : {Qt::Key_R, Qt::Key_E, Qt::Key_N, Qt::Key_T}) type(b, key);
  type(b, Qt::Key_Return);
  type(b, Qt::Key_Up);
  ASSERT_EQ(grid->row(), 1);
  ASSERT_TRUE(b->hasUnsavedChanges());
  takeAsked();
  // The button's access key clicks it a moment later; the user lets go of the keys after that.
  QTest::keyPress(b->focusWidget(), Qt::Key_Alt, Qt::AltModifier);
  QTest::keyPress(b->focusWidget(), Qt::Key_S, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !b->hasUnsavedChanges(); }, 2000));
  ASSERT_EQ(ui::tabStopHolding(b, b->focusWidget()), grid->view());
  QTest::keyRelease(b->focusWidget(), Qt::Key_S, Qt::AltModifier);
  QTest::keyRelease(b->focusWidget(), Qt::Key_Alt, Qt::AltModifier);
  settle();
  EXPECT_FALSE(b->hasUnsavedChanges());
  // Up on the first row moves nothing: the Input Box already shows the cell.
  ASSERT_EQ(b->Text1->text(), grid->text());
  type(b, Qt::Key_Up);
  EXPECT_FALSE(b->hasUnsavedChanges());
  type(b, Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 2000));
  EXPECT_TRUE(takeAsked().isEmpty());
}

// "&Save && New Screen" by Alt+S empties the contact form; Alt+X then leaves it without the
// save question, as nothing was typed since. A key typed after the save still asks.
TEST_F(KeyboardTest, AltXAfterSaveAndNewScreenAsksOnlyAboutATypedChange) {
  const struct {
    const char* what;
    int typedAfter;  // 0: nothing
    QStringList asked;
  } cases[] = {
      {"nothing typed", 0, {}},
      {"a letter typed", Qt::Key_B, {QStringLiteral("Save changes made to data?")}},
  };
  for (const auto& c : cases) {
    auto* s = static_cast<RecordEntryScreen*>(openScreen(QStringLiteral("ADDBKVIEW1")));
    ASSERT_NE(s, nullptr);
    QPointer<RecordEntryScreen> alive(s);
    s->Text1(0)->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(s->focusWidget(), QStringLiteral("Ann Lee"));
    ASSERT_EQ(s->Command1(5)->text(), u"&Save && New Screen");
    type(s, Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->boxText(0).isEmpty(); }, 2000)) << c.what;
    ASSERT_EQ(s->focusWidget(), s->Text1(0));
    takeAsked();
    if (c.typedAfter) type(s, c.typedAfter);
    type(s, Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isVisible(); }, 2000)) << c.what;
    EXPECT_EQ(takeAsked().mid(0, 1), c.asked) << c.what;
    Screen::destroyAll();
    settle();
  }
}

// The panel that takes the focus as a tab or a section opens is read by the tab's or the
// section's name.
TEST_F(KeyboardTest, TheFocusOnOpeningATabOrASectionIsReadByItsName) {
  WorkAreaScreen* w = openWorkArea();
  ASSERT_NE(w, nullptr);
  const auto heard = [] {
    QWidget* f = QApplication::focusWidget();
    QAccessibleInterface* a = f ? QAccessible::queryAccessibleInterface(f) : nullptr;
    return a ? a->text(QAccessible::Name) : QStringLiteral("(no focus)");
  };
  EXPECT_EQ(heard(), u"Company Data") << "as it opens";
  const struct {
    int tab;
    int section;  // 0: the tab alone
    const char* name;
  } cases[] = {
      {1, 0, "Employee Data"},           {1, 3, "Employee Documents"}, {0, 0, "Company Data"},
      {0, 2, "Company Agreements/Docs"}, {0, 4, "Company Policies"},
  };
  for (const auto& c : cases) {
    w->SSCommand4(c.tab)->setFocus(Qt::OtherFocusReason);
    type(w, Qt::Key_Return);
    if (c.section) {
      w->SSCommand11(c.section)->setFocus(Qt::OtherFocusReason);
      type(w, Qt::Key_Return);
    }
    // The focus is on the cover or on the section's panel, not on the button pressed.
    QWidget* panel = c.section ? w->SSPanel1 : w->SSPanel10;
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == panel; }, 1000)) << c.name;
    EXPECT_EQ(heard(), QLatin1String(c.name));
    takeAsked();
  }
}

TEST_F(KeyboardTest, TheVehicleTrackersCreateStepsAreInTheTabOrder) {
  auto* a = static_cast<VehicleTrackerScreen*>(openScreen(QStringLiteral("AutoMaint")));
  ASSERT_NE(a, nullptr);
  a->Command7->setFocus(Qt::OtherFocusReason);
  type(a, Qt::Key_Return);
  settle();
  // Every step button shown while the file is created is a Tab stop.
  const QList<QWidget*> stops = ui::tabStops(a);
  EXPECT_TRUE(a->Command11->isVisible());
  for (QWidget* step : {a->Command11, a->Command12, a->Command13, a->Command14, a->Command15})
    if (step->isVisible()) {
      EXPECT_TRUE(stops.contains(step)) << names({step}).first().toStdString();
    }
  EXPECT_GT(ctrlTabTo(a, a->Command11), 0);
}

TEST_F(KeyboardTest, TheBackupScreenTabsThroughItsListsAndButtons) {
  programState().BackupCategoryCode = 2;
  auto* s = static_cast<BackupScreen*>(openScreen(QStringLiteral("Backup1")));
  ASSERT_NE(s, nullptr);
  s->Drive1->setFocus(Qt::OtherFocusReason);
  const QList<QWidget*> seen = walk(s, 4);
  // The lists, the start button once it can start, and Exit, round again.
  QList<QWidget*> round{s->Drive1, s->Dir1, s->SSCommand2, s->SSCommand1};
  round.removeIf([](const QWidget* w) { return !w->isEnabled(); });
  QList<QWidget*> expected;
  for (int i = 1; i <= 4; ++i) expected.append(round[i % round.size()]);
  EXPECT_EQ(names(seen), names(expected));
}

// With the to-do list's print options open, "&Close Print Options" is in front of the tab
// row's "&Company Data": Alt+C closes the options at once. The list is filled and the options
// opened as a user does, by keys (the options do not open on an empty list).
TEST_F(KeyboardTest, AltCClosesTheToDoListsPrintOptionsOpenedByAltP) {
  WorkAreaScreen* w = openWorkArea();
  w->SSCommand11(1)->setFocus(Qt::OtherFocusReason);
  type(w, Qt::Key_Return);
  auto* panel = w->findChild<PrintPreviewPanel*>();
  ASSERT_NE(panel, nullptr);
  auto* toDo = w->findChild<ToDoPanel*>();
  ASSERT_TRUE(toDo && toDo->isVisible());
  toDo->Text1(0)->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(w->focusWidget(), QStringLiteral("Call the bank"));
  type(w, Qt::Key_A, Qt::AltModifier);
  // A button's access key clicks it a moment later, as its pressed look shows.
  ASSERT_TRUE(QTest::qWaitFor([&] { return toDo->VSGd2()->cellText(1, 1) == u"Call the bank"; }, 2000));
  type(w, Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }, 2000))
      << dialogs_.askedTexts().join(u'|').toStdString();
  // The tab row's button under the options marks the key too.
  ASSERT_TRUE(ui::controlsMarkingAccessKey(w, u'c').contains(w->SSCommand4(0)));
  EXPECT_EQ(ui::accessKeyTarget(w, u'c'), panel->command(2));
  type(w, Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 2000));
  EXPECT_TRUE(toDo->isVisible());
  EXPECT_EQ(w->fields().SectionNumber, 1);
}

// A menu title and a control that mark one key: the control takes it, the one in front of
// a print options panel too; the menu opens where only a covered control marks the key.
TEST_F(KeyboardTest, AnAccessKeyThatAMenuTitleSharesPressesTheControl) {
  auto* a = static_cast<VehicleTrackerScreen*>(openScreen(QStringLiteral("AutoMaint")));
  ASSERT_NE(a, nullptr);
  auto* bar = qobject_cast<QMenuBar*>(a->menuWidget());
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(ui::menuTitleWithAccessKey(a, u'h'), nullptr);
  ASSERT_EQ(a->Command6->text(), u"View &History");
  ASSERT_TRUE(a->Command6->isEnabled() && a->Command6->isVisible());
  bool pressed = false;
  QObject::connect(a->Command6, &QAbstractButton::clicked, a, [&] { pressed = true; });
  a->Command7->setFocus(Qt::OtherFocusReason);
  type(a, Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(pressed);
  EXPECT_EQ(bar->activeAction(), nullptr);
  Screen::destroyAll();
  settle();

  auto* b = static_cast<BudgetScreen*>(openScreen(QStringLiteral("Budget1a")));
  ASSERT_NE(b, nullptr);
  auto* panel = b->findChild<PrintPreviewPanel*>();
  ASSERT_NE(panel, nullptr);
  panel->showPanel();
  settle();
  panel->command(3)->setFocus(Qt::OtherFocusReason);
  ASSERT_NE(ui::menuTitleWithAccessKey(b, u'e'), nullptr);
  type(b, Qt::Key_E, Qt::AltModifier);
  EXPECT_FALSE(panel->isVisible()) << "\"&Exit Print Options\" in front of the \"&Edit\" menu";
  bar = qobject_cast<QMenuBar*>(b->menuWidget());
  EXPECT_EQ(bar->activeAction(), nullptr);
}

}  // namespace
}  // namespace qm
