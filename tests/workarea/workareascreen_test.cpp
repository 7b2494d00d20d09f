#include "workarea/workareascreen.h"

#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>

#include "panels/gridbackgroundselector.h"

#include "panels/printpreviewpanel.h"
#include "platform/colour.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printpreview.h"
#include "platform/spell/spellchecker.h"
#include "workareafixture.h"

namespace qm {
namespace {

using test::BackupStandIn;
using test::standInLog;

// Builds a status file of fixed 20-byte records: each encoded text is filled up with zero bytes,
// so a record of 7 bytes gets 13 more. A text that cannot be encoded becomes 20 zero bytes, which
// keeps the records after it in their places.
QByteArray statusFile(const QList<QString>& texts) {
  QByteArray out;
  for (const QString& t : texts) {
    QByteArray r = encodeItem(ItemKind::Text, t, 20).value_or(QByteArray());
    out += r + QByteArray(20 - r.size(), '\0');
  }
  return out;
}

// Numbering starts at 1, so the text of a record names its own place in the file: S5 is record 5
// and should land in entry 5 of the status table.
QList<QString> numberedStatuses(int count, const QString& prefix = QStringLiteral("S")) {
  QList<QString> out;
  for (int i = 1; i <= count; ++i) out << prefix + QString::number(i);
  return out;
}

class WorkAreaScreenTest : public test::WorkAreaTest {};

// ---- Load

TEST_F(WorkAreaScreenTest, LoadReadsTheSixtyEightStatusesFromShortFullAndMissingFiles) {
  struct Case {
    const char* name;
    // A count of 0 would still write an empty file, which is why a missing one needs the -1.
    int stored;  // records in the file; -1: no file
  };
  // The full file has two records more than the 68 that are read, to show that entries 69 and 70
  // stay empty. The short one ends after 5, and entries 6 to 68 must then be empty too.
  for (const Case c : {Case{"full", 70}, Case{"short", 5}, Case{"missing", -1}}) {
    SCOPED_TRACE(c.name);
    // The statuses are read when the screen loads, so each round needs a new screen. The file of
    // the round before is removed as well, or the "missing" case would find it.
    Screen::destroyAll();
    settle();
    QFile::remove(path(QStringLiteral("Stat1.Fil")));
    if (c.stored >= 0) writeFile(QStringLiteral("Stat1.Fil"), statusFile(numberedStatuses(c.stored)));
    WorkAreaScreen* w = open();
    const auto& table = w->fields().DocumentStatusTable;
    EXPECT_TRUE(table[0].isEmpty());
    EXPECT_TRUE(table[69].isEmpty());
    EXPECT_TRUE(table[70].isEmpty());
    for (int i = 1; i <= 68; ++i) {
      const QString expected = c.stored >= i ? QStringLiteral("S%1").arg(i) : QString();
      EXPECT_EQ(table[size_t(i)], expected) << i;
    }
  }
}

TEST_F(WorkAreaScreenTest, LoadTakesTheGridTextColourAndTheGuideLinesWithoutWritingThemBack) {
  {
    // The inner block ends the bracket before the file's bytes are read and the screen is opened,
    // so both see the finished settings.
    SettingsStore::Bracket f(settings::GColor3);
    f.write(4, ItemKind::Value, qint32(255));
    f.write(11, ItemKind::Text, QStringLiteral("1"));
  }
  const QByteArray before = readFile(QStringLiteral("GColor3.Fil"));
  WorkAreaScreen* w = open();
  // The stored colour has red in its lowest byte, so 255 is pure red and not blue. The same number
  // goes unchanged into the printer font settings.
  EXPECT_EQ(w->VSGd1->foreColour(), QColor(255, 0, 0));
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontColour.toInt(), 255);
  EXPECT_TRUE(w->SSPanel80->guideLinesOption(1)->isChecked());
  EXPECT_TRUE(w->SSPanel80->preview().guideLines());
  // Ticking the guide-line option during the load must not count as a choice by the user, which
  // would write the settings file.
  EXPECT_EQ(readFile(QStringLiteral("GColor3.Fil")), before);
}

TEST_F(WorkAreaScreenTest, LoadWithoutSettingsGivesBlackTextAndNoGuideLines) {
  WorkAreaScreen* w = open();
  EXPECT_EQ(w->VSGd1->foreColour(), QColor(0, 0, 0));
  // Without a stored colour the value stays unset rather than becoming 0, even though the grid
  // falls back to black.
  EXPECT_FALSE(programState().PrinterFontSettings.PrinterFontColour.isValid());
  EXPECT_TRUE(w->SSPanel80->guideLinesOption(0)->isChecked());
}

TEST_F(WorkAreaScreenTest, AFreshLoadStartsOnTheCompanyTabUnderTheCover) {
  // A tab left over from earlier; the load has to set it back to 0 instead of opening on it.
  programState().SectionSelector = 3;
  WorkAreaScreen* w = open();
  EXPECT_EQ(w->SSPanel80->orientationBox()->text(), QStringLiteral(" Portrait"));
  const PrinterFont& f = programState().PrinterFontSettings;
  EXPECT_EQ(f.PrinterFontName.toString(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(f.PrinterFontSize.toInt(), 12);
  for (const QVariant* v :
       {&f.PrinterFontBold, &f.PrinterFontItalic, &f.PrinterFontUnderline, &f.PrinterFontStrikethru})
    EXPECT_FALSE(v->toBool());
  EXPECT_TRUE(lightBlue(w->SSCommand4(0)));
  // The selected tab is drawn flat, with a bevel of 0, while the others are raised by 2. The
  // checks below use this beside the light blue text to tell which tab or button is current.
  EXPECT_EQ(w->SSCommand4(0)->bevelWidth(), 0);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(lightBlue(w->SSCommand4(i))) << i;
  EXPECT_TRUE(shown(w->SSPanel10));
  EXPECT_TRUE(shown(w->SSFrame1));
  EXPECT_FALSE(shown(w->SSFrame6));
  EXPECT_FALSE(shown(w->SSPanel1));
  EXPECT_FALSE(shown(w->SSPanel80));
  EXPECT_FALSE(shown(w->SSPanel9));
  EXPECT_EQ(programState().SectionSelector, 0);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data"));
  EXPECT_EQ(w->fields().PressedAdditionalButton, 99);
  EXPECT_EQ(w->VSSpell1()->pairCount(), 243);
  EXPECT_EQ(w->SSPanel80->palette().color(QPalette::Window), w->Label2->backColour());
  EXPECT_EQ(w->SSPanel80->sample()->palette().color(QPalette::Window), w->Label2->backColour());
  EXPECT_EQ(w->Label1->backColour(), w->Label2->backColour());
  EXPECT_TRUE(StartScreen::instance()->isHidden());
}

TEST_F(WorkAreaScreenTest, TheMenusStartAsDesigned) {
  StartScreen::instance()->show();
  // Fetched without the fixture's open(), so the checks see the menu items before the opening
  // steps have run.
  WorkAreaScreen* w = WorkAreaScreen::instance();
  QStringList captions;
  // Separators are written as "-", so a single comparison covers the captions, their order and
  // their grouping.
  for (QAction* a : w->mO->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(captions, (QStringList{"&Information Advisor",
                                   "&Tools and Program Information",
                                   "&Exit Program",
                                   "-",
                                   "&Copy to Clipboard",
                                   "-",
                                   "Create Archive of Policy, etc.",
                                   "View Archived Policies, etc.",
                                   "-",
                                   "&Font Select",
                                   "-",
                                   "&Spell Check",
                                   "-",
                                   "&Thesaurus",
                                   "-",
                                   "&Delete Item from Grid",
                                   "&Clear Grid",
                                   "&Insert Row",
                                   "&Print Options",
                                   "-",
                                   "Print &All Current Policies/Docs Only",
                                   "Print All Current Policies/Docs Only - &With Page Breaks",
                                   "-",
                                   "&Save",
                                   "-",
                                   "&Add/Edit/Delete Button Titles"}));
  for (QAction* a : {w->mO8, w->mOPrintAll, w->mOPrintAll1}) {
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(a->isEnabled());
  }
  for (QAction* a : {w->mOClip, w->mOArchive, w->mOFont, w->mOSpell, w->mOThes, w->mODel, w->mOSave, w->mORATitle})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  for (QAction* a : {w->mOArchiveV, w->mOCl, w->mOIn, w->mOprint, w->mUBack, w->mURestore, w->mUExport})
    EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  QStringList help;
  for (QAction* a : w->mH->actions()) help << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(help, (QStringList{"&Program Overview", "-", "&Backing up and Restoring Data/Files", "-",
                               "&Company/Employee Data Area", "-", "Company To Do List", "-",
                               "Create/View - Archives of Policies,  etc.", "-", "&Print", "-", "&About Quillmere"}));
  QStringList utilities;
  for (QAction* a : w->mU->actions()) utilities << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(utilities, (QStringList{"&Backup User Created Files", "&Restore User Created Files", "-",
                                    "Export File in Excel/Spreadsheet Format"}));
}

TEST_F(WorkAreaScreenTest, FullScreenDisplayMaximizesAndSizesThePanelsToTheWindow) {
  // Has to come before the screen is opened, since the display mode is applied during the opening.
  useSmallerDisplay(false);
  WorkAreaScreen* w = open();
  ASSERT_EQ(programState().DisplayMode, DisplaySize::FullScreen);
  EXPECT_TRUE(w->isMaximizedState());
  const double h = w->height();
  // The heights are fractions of the window's height, with 2 pixels allowed for rounding.
  EXPECT_NEAR(w->SSPanel3(0)->height(), 0.8222 * h, 2);
  EXPECT_NEAR(w->SSPanel3(1)->height(), 0.822 * h, 2);
  EXPECT_NEAR(w->SSPanel3(3)->height(), 0.692 * h, 2);
}

// ---- Activation

TEST_F(WorkAreaScreenTest, ActivationActsOnTheTabHandedBack) {
  // One hand-back from another screen: the tab number it leaves in the program state, and what the
  // work area should make of it when it becomes active.
  struct Case {
    qint16 selector;
    bool screensBuilt;
    QString caption;      // empty: the caption of the blank state
    QString shownScreen;  // the tab screen shown, if any
    QString message;      // the message given, if any
    qint16 selectorAfter;
  };
  const QString advisorMissing =
      QStringLiteral("The Information Advisor is not available in this version of Quillmere.");
  const QString toolsMissing =
      QStringLiteral("The Tools and Program Info is not available in this version of Quillmere.");
  // Tabs 2 and 3 open their screen, or say that it is missing, and the number goes back to 0. Tab
  // 4 does nothing except set it back, and 5 is left standing.
  const Case cases[] = {
      {2, true, QStringLiteral("Information Advisor"), QStringLiteral("InfoAdv"), {}, 0},
      {3, true, QStringLiteral("Tools and Program Information"), QStringLiteral("ToolsandInfo1"), {}, 0},
      {2, false, QStringLiteral("Information Advisor"), {}, advisorMissing, 0},
      {3, false, QStringLiteral("Tools and Program Information"), {}, toolsMissing, 0},
      {4, true, {}, {}, {}, 0},
      {5, true, {}, {}, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    Screen::destroyAll();
    settle();
    for (const char* n : {"InfoAdv", "ToolsandInfo1"}) unregisterScreen(QString::fromLatin1(n));
    if (c.screensBuilt) {
      registerForTest<test::AdvisorStandIn>();
      registerForTest<test::ToolsStandIn>();
    }
    WorkAreaScreen* w = open();
    // Gives the screen a section to lose, so that the check below can tell a kept section from the
    // blank state.
    w->SwitchSection(1);
    const QString captionBefore = w->windowTitle();
    dialogs_.clear();
    // Must be set after the opening, which puts it back to 0, and before the activation that reads
    // it.
    programState().SectionSelector = c.selector;
    reactivate(w);
    settle();
    EXPECT_EQ(programState().SectionSelector, c.selectorAfter);
    EXPECT_EQ(w->windowTitle(), c.caption.isEmpty() ? captionBefore : c.caption);
    // The hand-back ends the activation: the section shown stays.
    EXPECT_EQ(w->fields().SectionNumber, 1);
    if (!c.shownScreen.isEmpty()) {
      ASSERT_NE(Screen::find(c.shownScreen), nullptr);
      EXPECT_TRUE(Screen::find(c.shownScreen)->isVisible());
    }
    EXPECT_EQ(dialogs_.askedTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
  }
}

TEST_F(WorkAreaScreenTest, ActivationReturnsToTheBlankStateWithTheRememberedTab) {
  // For tabs 0 and 1 the activation goes the other way than for 2 to 5: it drops the open section
  // and selects the remembered tab.
  for (qint16 selector : {0, 1}) {
    SCOPED_TRACE(selector);
    Screen::destroyAll();
    settle();
    WorkAreaScreen* w = open();
    w->SwitchSection(1);
    // Shown again on purpose, so that finding it hidden afterwards is the work of the activation
    // and not left over from the opening.
    StartScreen::instance()->show();
    programState().SectionSelector = selector;
    reactivate(w);
    settle();
    EXPECT_EQ(w->fields().SectionNumber, 0);
    EXPECT_EQ(w->fields().PressedSectionIndex, 0);
    EXPECT_TRUE(shown(w->SSPanel10));
    EXPECT_EQ(lightBlue(w->SSCommand4(1)), selector == 1);
    EXPECT_EQ(shown(w->SSFrame6), selector == 1);
    EXPECT_EQ(w->windowTitle(), selector == 1 ? QStringLiteral("Employee Data") : QStringLiteral("Company Data"));
    EXPECT_TRUE(StartScreen::instance()->isHidden());
    // Section 0 keeps the grid panel under the cover.
    EXPECT_TRUE(shown(w->SSPanel3(0)));
  }
}

TEST_F(WorkAreaScreenTest, ReturningFromASubScreenLeavesNoSectionChosen) {
  registerForTest<test::BudgetStandIn>();
  WorkAreaScreen* w = open();
  w->SwitchSection(1);
  w->SSCommand11(5)->click();
  settle();
  Screen* budget = Screen::find(QStringLiteral("Budget1a"));
  ASSERT_NE(budget, nullptr);
  // The opened screen takes over the place and size of the work area, so that one seems to turn
  // into the other.
  EXPECT_EQ(budget->size(), w->size());
  EXPECT_EQ(budget->pos(), w->pos());
  activate(budget);
  EXPECT_TRUE(w->isHidden());
  // Moved while the work area is hidden. On closing, the work area must appear at this new place
  // and not where it stood before.
  budget->move(budget->pos() + QPoint(25, 15));
  const QPoint budgetPlace = budget->pos();
  // The screen section changed nothing of the work area.
  EXPECT_EQ(w->fields().SectionNumber, 1);
  EXPECT_EQ(w->fields().PressedSectionIndex, 1);
  budget->close();
  settle();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->pos(), budgetPlace);
  // Closing the other screen just brings the work area back into view; it is the activation that
  // follows which clears the section.
  reactivate(w);
  settle();
  EXPECT_EQ(w->fields().SectionNumber, 0);
  EXPECT_TRUE(shown(w->SSPanel10));
  EXPECT_FALSE(shown(w->SSPanel3(1)));
}

TEST_F(WorkAreaScreenTest, ActivationTakesThePreviewsNormalSizeAgain) {
  WorkAreaScreen* w = open();
  PrintPreview& preview = w->SSPanel80->preview();
  // Moved by 7 pixels and narrowed by 20, so the sizes noted at the load no longer fit and the
  // activation has to measure them again.
  preview.setGeometry(preview.x() + 7, preview.y(), preview.width() - 20, preview.height());
  reactivate(w);
  settle();
  // Noted in whole twips within 16 bits, so the pixel width is converted and rounded the same way
  // here.
  EXPECT_EQ(programState().PreviewNormalWidth, qint16(std::lround(w->SSPanel80->toTwipsX(preview.width()))));
  EXPECT_EQ(programState().PreviewNormalLeft, qint16(std::lround(w->SSPanel80->toTwipsX(preview.x()))));
}

// ---- Keys

TEST_F(WorkAreaScreenTest, F1FollowsTheSectionAndThePrintPanel) {
  struct Case {
    int section;
    bool printPanel;
    int topic;
  };
  // Sections 7 and 8 keep their own topic with the print panel open. In sections 0 and 1 the
  // panel's topic 1014 goes first, and without the panel section 1 has its own while 0 and 2 share
  // 3010.
  const Case cases[] = {{7, false, 5150}, {7, true, 5150},  {8, true, 3048},  {8, false, 3048}, {1, true, 1014},
                        {0, true, 1014},  {1, false, 2009}, {2, false, 3010}, {0, false, 3010}};
  WorkAreaScreen* w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.printPanel);
    // The button of the section already shown is ignored, and the table names some sections twice
    // in a row. An index that matches no button makes the next click count as a real switch.
    w->fields().PressedSectionIndex = 99;
    if (c.section == 0) w->SSCommand11(2)->click();
    w->SSCommand11(c.section)->click();
    settle();
    ASSERT_EQ(w->fields().SectionNumber, c.section);
    if (c.printPanel) w->SSPanel80->showPanel();
    else w->SSPanel80->hidePanel();
    pressKey(w->SSPanel10, Qt::Key_F1);
    ASSERT_NE(ContextHelp::window(), nullptr);
    EXPECT_EQ(ContextHelp::window()->topic(), c.topic);
  }
}

TEST_F(WorkAreaScreenTest, EscClosesTheEnlargedPreviewThenThePanelThenAsksToExit) {
  WorkAreaScreen* w = open();
  w->SSPanel80->showPanel();
  w->SSPanel80->TogglePreviewSize();
  ASSERT_TRUE(w->SSPanel80->isEnlarged());
  // Tells the two closings apart: leaving the enlarged preview must keep the marker, and closing
  // the panel sets it to 0.
  w->fields().PrintAllMarker = 11;
  pressKey(w->SSPanel10, Qt::Key_Escape);
  EXPECT_FALSE(w->SSPanel80->isEnlarged());
  EXPECT_TRUE(w->SSPanel80->isShown());
  EXPECT_EQ(w->fields().PrintAllMarker, 11);
  pressKey(w->SSPanel10, Qt::Key_Escape);
  EXPECT_FALSE(w->SSPanel80->isShown());
  EXPECT_EQ(w->fields().PrintAllMarker, 0);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  // The third press finds nothing left to close and asks to exit. The answer No is prepared before
  // the key, because the question is put while the key is handled.
  dialogs_.answer(AnswerNo);
  pressKey(w->SSPanel10, Qt::Key_Escape);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{ExitQuestion});
  EXPECT_EQ(programEnded_, 0);
}

TEST_F(WorkAreaScreenTest, EscWithTheButtonTitlePanelLeavesItWithoutSaving) {
  WorkAreaScreen* w = open();
  QList<int> calls;
  // Stands in for an open button-title panel. Esc must then call SaveButtonTitles with 1, its way
  // out without saving, and must not go on to the exit question.
  w->documents.buttonTitlePanelShown = [] { return true; };
  w->documents.SaveButtonTitles = [&calls](int index) { calls << index; };
  pressKey(w->SSPanel10, Qt::Key_Escape);
  EXPECT_EQ(calls, QList<int>{1});
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

// ---- Closing

TEST_F(WorkAreaScreenTest, ClosingAsksToSaveWheneverSomethingIsUnsaved) {
  // A mark of 1 or 22 asks alike, so the closing looks for anything other than 0. The last case
  // guards against a test for 1 alone.
  for (int flag : {0, 1, 22}) {
    SCOPED_TRACE(flag);
    Screen::destroyAll();
    settle();
    WorkAreaScreen* w = open();
    int saves = 0;
    // Counts the calls in place of the real save, so the test needs no open document and writes no
    // files.
    w->documents.SaveWorkArea = [&saves] { ++saves; };
    w->fields().UnsavedChangesFlag = flag;
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    w->close();
    settle();
    EXPECT_EQ(dialogs_.askedTexts(), flag == 0 ? QStringList{} : QStringList{SaveQuestion});
    EXPECT_EQ(saves, flag == 0 ? 0 : 1);
    if (flag != 0) {
      EXPECT_EQ(dialogs_.asked().first().title, QStringLiteral("Save Changes?"));
      EXPECT_EQ(dialogs_.asked().first().buttons, MessageButtons::YesNo);
      EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Question);
    }
  }
}

TEST_F(WorkAreaScreenTest, ClosingGivesTheStartScreenItsPlaceAndTheNextBeginMakesAFreshInstance) {
  WorkAreaScreen* w = open();
  w->setGeometry(140, 90, 1050, 780);
  settle();
  // Noted before the closing, since the screen no longer exists afterwards. They are read back
  // from the window rather than taken from the numbers above, as the window system may place it
  // differently.
  const QPoint at = w->pos();
  const QSize size = w->size();
  w->close();
  settle();
  StartScreen* start = StartScreen::instance();
  EXPECT_TRUE(start->isVisible());
  EXPECT_EQ(start->pos(), at);
  EXPECT_EQ(start->size(), size);
  EXPECT_EQ(Screen::find(QStringLiteral("WorkArea1")), nullptr);
  start->BeginProgram();
  settle();
  // A section number of 0 on a visible screen shows that the new instance starts over and keeps
  // nothing of the closed one.
  WorkAreaScreen* fresh = WorkAreaScreen::instance();
  EXPECT_EQ(fresh->fields().SectionNumber, 0);
  EXPECT_TRUE(fresh->isVisible());
}

TEST_F(WorkAreaScreenTest, AMaximizedStartScreenKeepsItsPlaceWhenTheWorkAreaCloses) {
  WorkAreaScreen* w = open();
  StartScreen* start = StartScreen::instance();
  start->setMaximizedState();
  settle();
  // A place and size the start screen would take over if it were not maximized; the last check
  // makes sure that it did not.
  w->setGeometry(140, 90, 1050, 780);
  w->close();
  settle();
  EXPECT_TRUE(start->isVisible());
  EXPECT_TRUE(start->isMaximizedState());
  EXPECT_NE(start->size(), QSize(1050, 780));
}

// ---- Options popups

TEST_F(WorkAreaScreenTest, TheRightButtonPopsUpTheOptionsMenuOverTheShellsControls) {
  WorkAreaScreen* w = open();
  // Collects the background, labels, grid, panels, section buttons and tabs, and two parts inside
  // the print panel. The two found by name can be null, which the loop checks before it uses them.
  QList<QWidget*> controls{w->client(), w->Label2, w->Label3, w->Label4, w->VSGd1->view()->viewport(), w->SSPanel1};
  for (int i = 0; i < 4; ++i) controls << w->SSPanel3(i);
  for (int i = 0; i < 16; ++i) controls << w->SSCommand11(i);
  for (int i = 0; i < 5; ++i) controls << w->SSCommand4(i);
  controls << w->SSPanel80->findChild<QWidget*>(QStringLiteral("Label80(1)"))
           << w->SSPanel80->findChild<QWidget*>(QStringLiteral("Frame3"));
  for (QWidget* c : controls) {
    ASSERT_NE(c, nullptr);
    SCOPED_TRACE(c->objectName().toStdString());
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton}) {
      // A left release on a button may act as a click and switch the section, which would spoil
      // the controls still to come.
      if (b == Qt::LeftButton && qobject_cast<QAbstractButton*>(c)) continue;  // a click, not a popup
      releaseMouse(c, b);
      EXPECT_FALSE(w->mO->isVisible());
    }
    releaseMouse(c, Qt::RightButton);
    EXPECT_TRUE(w->mO->isVisible());
    // Closed again, so that the next control starts without a menu and cannot pass on the one
    // opened here.
    w->mO->hide();
  }
}

TEST_F(WorkAreaScreenTest, TheMenuBarAndThePopupPrepareTheOptionsAlike) {
  WorkAreaScreen* w = open();
  bool highlight = false;
  QString editor;
  int pickerHidden = 0;
  // These members are asked whenever the menu is prepared. The lambdas refer to the local
  // variables, so changing a variable changes the state that the next opening sees.
  w->toDo.gridHighlightOn = [&highlight] { return highlight; };
  w->toDo.HideToDoDatePicker = [&pickerHidden] { ++pickerHidden; };
  w->documents.editorText = [&editor] { return editor; };
  w->SSCommand11(1)->click();
  settle();
  for (bool popup : {true, false}) {
    SCOPED_TRACE(popup);
    // Opens the menu by the right-button path or directly and closes it at once. The checks that
    // follow read the states left by the preparation, not a visible menu.
    auto openMenu = [&] {
      if (popup) w->OptionsPopupMenu(Qt::RightButton, QPoint(10, 10));
      else w->mO->popup(QPoint(10, 10));
      w->mO->hide();
    };
    highlight = false;
    // Spaces alone count as no text, so copying stays disabled. The text with spaces around it in
    // the second half must enable it.
    editor = QStringLiteral("   ");
    pickerHidden = 0;
    openMenu();
    EXPECT_FALSE(w->mOIn->isEnabled());
    EXPECT_FALSE(w->mOClip->isEnabled());
    // Exactly one call for each opening: the preparation must not run twice on either path. The
    // counter is reset before this opening for that reason.
    EXPECT_EQ(pickerHidden, 1);
    highlight = true;
    editor = QStringLiteral(" text ");
    openMenu();
    EXPECT_TRUE(w->mOIn->isEnabled());
    EXPECT_TRUE(w->mOClip->isEnabled());
  }
}

// ---- Section switching

TEST_F(WorkAreaScreenTest, EachPanelSectionLeavesTheMenusAsItsRowSays) {
  struct Row {
    int section;
    bool editing, save, print, clip, grid, exportItem, titles, archive;
  };
  // Editing covers the font, spelling and thesaurus items, and grid covers deleting, clearing and
  // inserting rows. Section 8 is the one editor section that can be printed from the start; 2, 3
  // and 4 leave printing disabled after the switch.
  const Row rows[] = {
      {0, false, false, true, false, false, false, false, false},
      {1, false, false, true, false, true, true, false, false},
      {2, true, true, false, true, false, false, false, false},
      {3, true, true, false, true, false, false, false, false},
      {4, true, true, false, true, false, false, false, false},
      {7, false, false, false, true, false, false, true, false},
      {8, true, true, true, true, false, false, false, false},
      {9, false, false, false, true, false, false, false, false},
      {10, false, false, false, true, false, false, false, false},
      {11, false, false, false, true, false, false, false, false},
  };
  WorkAreaScreen* w = open();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.section);
    // The screen opens in section 0, whose button would then be ignored. Going to section 2 first
    // makes the return a real switch that sets the menus.
    if (r.section == 0) w->SSCommand11(2)->click();
    w->SSCommand11(r.section)->click();
    settle();
    ASSERT_EQ(w->fields().SectionNumber, r.section);
    for (QAction* a : {w->mOFont, w->mOSpell, w->mOThes})
      EXPECT_EQ(a->isEnabled(), r.editing) << a->text().toStdString();
    EXPECT_EQ(w->mOSave->isEnabled(), r.save);
    EXPECT_EQ(w->mOprint->isEnabled(), r.print);
    EXPECT_EQ(w->mOClip->isEnabled(), r.clip);
    for (QAction* a : {w->mODel, w->mOCl, w->mOIn}) EXPECT_EQ(a->isEnabled(), r.grid) << a->text().toStdString();
    EXPECT_EQ(w->mUExport->isEnabled(), r.exportItem);
    EXPECT_EQ(w->mORATitle->isEnabled(), r.titles);
    EXPECT_EQ(w->mOArchive->isEnabled(), r.archive);
    // The pressed button shows the current look, every other one the normal look.
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(w->SSCommand11(i)->bevelWidth(), i == r.section ? 0 : 2) << i;
      EXPECT_EQ(lightBlue(w->SSCommand11(i)), i == r.section) << i;
      EXPECT_EQ(w->SSCommand11(i)->cursor().shape(), i == r.section ? Qt::IBeamCursor : ui::handCursor().shape());
    }
    EXPECT_EQ(shown(w->SSPanel10), r.section == 0);
    EXPECT_EQ(shown(w->SSPanel1), r.section >= 2);
    EXPECT_EQ(shown(w->SSPanel3(0)), r.section == 0);
    EXPECT_EQ(shown(w->SSPanel3(1)), r.section == 1);
    EXPECT_EQ(shown(w->SSPanel3(2)), r.section >= 2);
    EXPECT_EQ(shown(w->SSPanel3(3)), r.section >= 2);
    // Filling the panels of a section must not leave the mark of an unsaved change behind, or the
    // next switch would ask to save.
    EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
  }
}

TEST_F(WorkAreaScreenTest, TheButtonOfTheShownSectionDoesNothing) {
  writeFile(QStringLiteral("Stat1.Fil"), statusFile(numberedStatuses(42)));
  WorkAreaScreen* w = open();
  int opened = 0;
  w->toDo.openSection = [&opened] { ++opened; };
  w->SSCommand11(1)->click();
  settle();
  ASSERT_EQ(opened, 1);
  // A switch that did run would ask to save and clear this mark, so its survival shows that both
  // the click and the direct call stopped early.
  w->fields().UnsavedChangesFlag = 1;
  w->SSCommand11(1)->click();
  w->SwitchSection(1);
  settle();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 1);
}

TEST_F(WorkAreaScreenTest, AScreenSectionOpensItsScreenOrSaysItIsMissingAndChangesNothingElse) {
  // Screen 5 is registered and 6 is not, so one loop covers the opened screen and the message. The
  // section, the pressed button and the title must stay those of section 1 in both cases.
  registerForTest<test::BudgetStandIn>();
  WorkAreaScreen* w = open();
  w->SSCommand11(1)->click();
  settle();
  for (int index : {5, 6}) {
    SCOPED_TRACE(index);
    dialogs_.clear();
    w->SSCommand11(index)->click();
    settle();
    EXPECT_EQ(w->fields().SectionNumber, 1);
    EXPECT_EQ(w->fields().PressedSectionIndex, 1);
    EXPECT_EQ(w->SSCommand11(1)->bevelWidth(), 0);
    EXPECT_EQ(w->SSCommand11(index)->bevelWidth(), 2);
    EXPECT_TRUE(shown(w->SSPanel3(1)));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data - Company To Do List"));
  }
  EXPECT_EQ(standInLog(QStringLiteral("Budget1a")).loads, 1);
  EXPECT_EQ(
      dialogs_.askedTexts(),
      QStringList{QStringLiteral("The Company Vehicle Maint. Tracker is not available in this version of Quillmere.")});
  // The same button opens its screen again at the next press.
  Screen* budget = Screen::find(QStringLiteral("Budget1a"));
  ASSERT_NE(budget, nullptr);
  // Closing is followed by a second press of the same button. Since button 5 never became the
  // pressed one, it is not taken for the button of the shown section.
  budget->close();
  settle();
  w->SSCommand11(5)->click();
  settle();
  EXPECT_EQ(standInLog(QStringLiteral("Budget1a")).loads, 2);
}

TEST_F(WorkAreaScreenTest, ASwitchAsksToSaveByTheFlagAndTheDisclaimerView) {
  struct Case {
    int flag;
    bool disclaimer;
    bool asks;
  };
  // With the disclaimer view selected, no mark leads to a question, not even 22. Otherwise any
  // mark other than 0 does.
  const Case cases[] = {{0, false, false}, {1, false, true}, {22, false, true},
                        {0, true, false},  {1, true, false}, {22, true, false}};
  WorkAreaScreen* w = open();
  bool disclaimer = false;
  w->documents.disclaimerViewSelected = [&disclaimer] { return disclaimer; };
  int target = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag << " " << c.disclaimer);
    disclaimer = c.disclaimer;
    w->fields().UnsavedChangesFlag = c.flag;
    dialogs_.clear();
    dialogs_.answer(AnswerNo);
    // Changes between sections 4 and 2, so that each click leads to another section and is not
    // ignored.
    target = target == 2 ? 4 : 2;
    w->SSCommand11(target)->click();
    settle();
    EXPECT_EQ(dialogs_.askedTexts(), c.asks ? QStringList{SaveQuestion} : QStringList{});
    // The mark is gone in every case, after the answer No and also where no question was asked.
    EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
  }
}

TEST_F(WorkAreaScreenTest, TheTitleNamesTheTabAndTheSection) {
  WorkAreaScreen* w = open();
  w->SSCommand11(4)->click();
  settle();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data - Company Policies"));
  // The title is kept in the fields in two forms, whole and as the button's part alone.
  EXPECT_EQ(w->fields().SectionCaption, QStringLiteral("Company Data - Company Policies"));
  EXPECT_EQ(w->fields().SectionButtonCaption, QStringLiteral("Company Policies"));
  w->SwitchSection(10);
  settle();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data - Employee Displinary Actions"));
  w->SSCommand4(1)->click();
  settle();
  w->SSCommand11(11)->click();
  settle();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Employee Data - Employee Evaluations"));
  // Frees button 0 to be pressed whatever was shown before. The blank section adds nothing to the
  // title, so the tab's name stands alone.
  w->fields().PressedSectionIndex = 99;
  w->SSCommand11(0)->click();
  settle();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Employee Data"));
}

TEST_F(WorkAreaScreenTest, APanelSectionReadsTheFirstFortyTwoStatusesAgain) {
  writeFile(QStringLiteral("Stat1.Fil"), statusFile(numberedStatuses(68, QStringLiteral("A"))));
  WorkAreaScreen* w = open();
  // Rewritten while the screen is open: entries beginning with A come from the load, and those
  // beginning with B show a later reading of the file.
  writeFile(QStringLiteral("Stat1.Fil"), statusFile(numberedStatuses(68, QStringLiteral("B"))));
  w->SSCommand11(1)->click();
  settle();
  // The to-do section does not read the statuses again. Section 2 below does, but stops after
  // entry 42, which leaves 43 to 68 as loaded.
  EXPECT_EQ(w->fields().DocumentStatusTable[1], QStringLiteral("A1"));
  w->SSCommand11(2)->click();
  settle();
  const auto& table = w->fields().DocumentStatusTable;
  EXPECT_EQ(table[1], QStringLiteral("B1"));
  EXPECT_EQ(table[42], QStringLiteral("B42"));
  EXPECT_EQ(table[43], QStringLiteral("A43"));
  EXPECT_EQ(table[68], QStringLiteral("A68"));
}

TEST_F(WorkAreaScreenTest, EverySectionIndexRunsWithoutAFault) {
  WorkAreaScreen* w = open();
  // The second round enters section 0 from the far end of the list and the others with everything
  // already built once.
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 16; ++i) {
      dialogs_.clear();
      w->SwitchSection(i);
      settle();
    }
  }
  // One below and one above the valid range of 0 to 15; both calls must return quietly. The
  // accessors give null for an index past their last control.
  w->SwitchSection(-1);
  w->SwitchSection(16);
  EXPECT_EQ(w->SSCommand11(16), nullptr);
  EXPECT_EQ(w->SSPanel3(4), nullptr);
  EXPECT_EQ(w->SSCommand4(5), nullptr);
}

TEST_F(WorkAreaScreenTest, ThePanelStepsRunInTheirOrder) {
  WorkAreaScreen* w = open();
  QStringList order;
  // Makes a function that writes its step's name and section into the shared list. The list is
  // captured by reference, so it has to outlive the switches below.
  auto log = [&order](const char* step) {
    return [&order, step](int i) { order << QStringLiteral("%1(%2)").arg(step).arg(i); };
  };
  w->documents.beginSwitch = log("begin");
  w->documents.arrangeForSection = log("arrange");
  w->documents.resetForSection = log("reset");
  w->documents.showDocumentFrame = log("frame");
  // Also records the marker's value at this moment. It has to be 9 already when the editor is
  // emptied, so setting it after this step would break the expected order.
  w->documents.emptyEditor = [&order, w] { order << QStringLiteral("empty%1").arg(w->fields().SkipNextChangeMarker); };
  w->documents.titlesForSection = log("titles");
  w->documents.editorShown = log("editor");
  w->documents.sectionSteps = log("section");
  w->documents.finishSwitch = log("finish");
  w->SSCommand11(7)->click();
  settle();
  // The document frame is shown twice, before the editor is emptied and again after the section's
  // own steps; the last step closes the switch.
  EXPECT_EQ(order, (QStringList{"begin(7)", "arrange(7)", "reset(7)", "frame(7)", "empty9", "titles(7)", "editor(7)",
                                "section(7)", "frame(7)", "finish(7)"}));
  order.clear();
  w->SSCommand11(5)->click();
  settle();
  // A screen section runs the first step and then hands over to its screen, so no panel is
  // rearranged or emptied.
  EXPECT_EQ(order, QStringList{"begin(5)"});
}

// ---- Tabs

TEST_F(WorkAreaScreenTest, TheSelectedTabDoesNothing) {
  WorkAreaScreen* w = open();
  w->SSCommand11(2)->click();
  settle();
  // As with the section buttons, this mark would bring up the save question if the tab ran its
  // steps again.
  w->fields().UnsavedChangesFlag = 1;
  w->SSCommand4(0)->click();
  settle();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(w->fields().SectionNumber, 2);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data - Company Agreements/Docs"));
}

TEST_F(WorkAreaScreenTest, TheEmployeeTabAsksUnlessTheDisclaimerIsShownAndClearsTheMark) {
  for (bool disclaimer : {false, true}) {
    SCOPED_TRACE(disclaimer);
    Screen::destroyAll();
    settle();
    WorkAreaScreen* w = open();
    w->documents.disclaimerViewSelected = [disclaimer] { return disclaimer; };
    w->SSCommand11(2)->click();
    settle();
    w->fields().UnsavedChangesFlag = 1;
    dialogs_.clear();
    dialogs_.answer(AnswerNo);
    w->SSCommand4(1)->click();
    settle();
    EXPECT_EQ(dialogs_.askedTexts(), disclaimer ? QStringList{} : QStringList{SaveQuestion});
    // Cleared on both paths. With the disclaimer shown this happens without a question, just as
    // when switching sections.
    EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
    EXPECT_TRUE(shown(w->SSFrame6));
    EXPECT_FALSE(shown(w->SSFrame1));
    EXPECT_FALSE(shown(w->SSPanel1));
    EXPECT_TRUE(lightBlue(w->SSCommand4(1)));
    EXPECT_FALSE(lightBlue(w->SSCommand4(0)));
    EXPECT_EQ(w->fields().CurrentMainTab, 1);
    EXPECT_EQ(programState().SectionSelector, 1);
    EXPECT_EQ(w->fields().SectionNumber, 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Employee Data"));
  }
}

TEST_F(WorkAreaScreenTest, ExitProgramAsksToSaveThenToExitAndNoGoesBackToTheTab) {
  WorkAreaScreen* w = open();
  w->SSCommand4(1)->click();
  settle();
  w->SSCommand11(3)->click();
  settle();
  w->fields().UnsavedChangesFlag = 1;
  dialogs_.clear();
  // Two answers in the order they will be asked for: not to save, and then not to exit.
  dialogs_.answer(AnswerNo).answer(AnswerNo);
  w->SSCommand4(4)->click();
  settle();
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{SaveQuestion, ExitQuestion}));
  EXPECT_EQ(dialogs_.asked().at(1).title, QStringLiteral("Exit"));
  EXPECT_EQ(dialogs_.asked().at(1).buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(programEnded_, 0);
  // Refusing the exit goes back to the tab selected before, here Employee Data, but not to section
  // 3, which was left before the question was put.
  EXPECT_TRUE(lightBlue(w->SSCommand4(1)));
  EXPECT_FALSE(lightBlue(w->SSCommand4(4)));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Employee Data"));
  EXPECT_EQ(programState().SectionSelector, 1);
  EXPECT_EQ(w->fields().CurrentMainTab, 1);
  EXPECT_EQ(w->fields().SectionNumber, 0);
  EXPECT_TRUE(shown(w->SSPanel10));
}

TEST_F(WorkAreaScreenTest, ExitProgramYesLeavesTheTabColoursClosesAndEnds) {
  WorkAreaScreen* w = open();
  dialogs_.answer(AnswerYes);
  w->SSCommand4(4)->click();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{ExitQuestion});
  // The end is signalled during the click itself, while the screen is destroyed later, once events
  // have settled. That is why the tab colours can still be read in between.
  EXPECT_EQ(programEnded_, 1);
  EXPECT_TRUE(lightBlue(w->SSCommand4(0)));
  EXPECT_EQ(w->SSCommand4(0)->bevelWidth(), 0);
  settle();
  EXPECT_EQ(Screen::find(QStringLiteral("WorkArea1")), nullptr);
}

TEST_F(WorkAreaScreenTest, TheTabScreenTabsDrawAllFiveBlackOrSayTheyAreMissing) {
  registerForTest<test::AdvisorStandIn>();
  WorkAreaScreen* w = open();
  w->SSCommand4(2)->click();
  settle();
  for (int i = 0; i < 5; ++i) {
    // A tab with a screen of its own leaves no tab drawn as selected here, not even its own; each
    // one is raised and black.
    EXPECT_FALSE(lightBlue(w->SSCommand4(i))) << i;
    EXPECT_EQ(w->SSCommand4(i)->bevelWidth(), 2) << i;
  }
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Information Advisor"));
  EXPECT_EQ(programState().SectionSelector, 2);
  Screen* advisor = Screen::find(QStringLiteral("InfoAdv"));
  ASSERT_NE(advisor, nullptr);
  activate(advisor);
  EXPECT_TRUE(w->isHidden());

  // In a build without Tools and Program Information the Company Data tab comes back.
  unregisterScreen(QStringLiteral("ToolsandInfo1"));
  dialogs_.clear();
  w->SSCommand4(3)->click();
  settle();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{QStringLiteral("The Tools and Program Info is not available in this version of Quillmere.")});
  EXPECT_TRUE(lightBlue(w->SSCommand4(0)));
  // The program state, the screen's own tab number and the title must go back together, or a later
  // activation would try the missing screen again.
  EXPECT_EQ(programState().SectionSelector, 0);
  EXPECT_EQ(w->fields().CurrentMainTab, 0);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data"));
}

TEST_F(WorkAreaScreenTest, TheExportPanelsCloseRunsTabFive) {
  WorkAreaScreen* w = open();
  int hidden = 0;
  w->toDo.hideExportPanel = [&hidden] { ++hidden; };
  w->SSCommand11(1)->click();
  settle();
  // There is no button for tab 5, so it is selected by a direct call. No tab is left highlighted,
  // yet the title is that of Company Data.
  w->SelectMainTab(5);
  settle();
  EXPECT_EQ(hidden, 1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(lightBlue(w->SSCommand4(i))) << i;
  EXPECT_EQ(w->fields().SectionNumber, 0);
  EXPECT_EQ(w->fields().CurrentMainTab, 5);
  EXPECT_EQ(programState().SectionSelector, 5);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Company Data"));
}

// ---- Menus

TEST_F(WorkAreaScreenTest, AnOptionsTabItemClosesThePrintPanelFirst) {
  registerForTest<test::ToolsStandIn>();
  WorkAreaScreen* w = open();
  w->SSPanel80->showPanel();
  // Marks a print-all as shown, so that the 0 below proves the panel was closed the proper way and
  // not merely hidden.
  w->fields().PrintAllMarker = 22;
  w->mOTab[3]->trigger();
  settle();
  EXPECT_FALSE(w->SSPanel80->isShown());
  EXPECT_EQ(w->fields().PrintAllMarker, 0);
  EXPECT_NE(Screen::find(QStringLiteral("ToolsandInfo1")), nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tools and Program Information"));
}

TEST_F(WorkAreaScreenTest, BackupAndRestoreAreDisabledWhileThePrintPanelShows) {
  WorkAreaScreen* w = open();
  for (bool printing : {true, false}) {
    if (printing) w->SSPanel80->showPanel();
    else w->SSPanel80->hidePanel();
    // The two items are brought up to date when the menu opens, so it has to be popped up in each
    // round before they are read.
    w->mU->popup(QPoint(10, 10));
    w->mU->hide();
    EXPECT_EQ(w->mUBack->isEnabled(), !printing);
    EXPECT_EQ(w->mURestore->isEnabled(), !printing);
  }
}

TEST_F(WorkAreaScreenTest, BackupAsksToSaveThenHandsOverTheCompanyDocuments) {
  registerForTest<BackupStandIn>();
  WorkAreaScreen* w = open();
  // A year left over from elsewhere; the backup screen must find 0 instead.
  programState().BackupYear = 2014;
  w->fields().UnsavedChangesFlag = 1;
  dialogs_.answer(AnswerNo);
  w->mUBack->trigger();
  settle();
  ASSERT_EQ(BackupStandIn::visits.size(), 1);
  const test::BackupVisit& visit = BackupStandIn::visits[0];
  EXPECT_EQ(visit.questionsBefore, 1);
  EXPECT_EQ(visit.code, 0);
  EXPECT_EQ(visit.mode, 0);
  EXPECT_EQ(visit.year, 0);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{SaveQuestion});
}

TEST_F(WorkAreaScreenTest, RestoreAsksToSaveThenReloadsTheStatusesAndReturnsToTheBlankState) {
  registerForTest<BackupStandIn>();
  writeFile(QStringLiteral("Stat1.Fil"), statusFile(numberedStatuses(68, QStringLiteral("old"))));
  WorkAreaScreen* w = open();
  w->SSCommand4(1)->click();
  settle();
  w->SSCommand11(3)->click();
  settle();
  w->fields().UnsavedChangesFlag = 1;
  // Stands for the files a restore would bring back while the work area is open.
  writeFile(QStringLiteral("Stat1.Fil"), statusFile(numberedStatuses(68, QStringLiteral("new"))));
  dialogs_.answer(AnswerNo);
  w->mURestore->trigger();
  settle();
  ASSERT_FALSE(BackupStandIn::visits.isEmpty());
  const test::BackupVisit& visit = BackupStandIn::visits.last();
  EXPECT_EQ(visit.questionsBefore, 1);
  EXPECT_EQ(visit.code, 1);
  EXPECT_EQ(visit.mode, 99);
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
  // The last entry is checked because opening a section reads no further than 42; a new value in
  // 68 takes a complete reload.
  EXPECT_EQ(w->fields().DocumentStatusTable[68], QStringLiteral("new68"));
  EXPECT_EQ(w->fields().SectionNumber, 0);
  EXPECT_TRUE(shown(w->SSPanel10));
  // The restore ends on the first tab although it was started from the Employee tab.
  EXPECT_TRUE(lightBlue(w->SSCommand4(0)));
  EXPECT_TRUE(shown(w->SSFrame1));
}

TEST_F(WorkAreaScreenTest, TheHelpMenuOpensTheTopicOfTheSectionThenTheItemsOwn) {
  struct Case {
    int section;
    bool printPanel;
    int topic;  // 0: none opened
  };
  // Sections 0 and 2 open no help of their own here, while F1 gives them topic 3010. An open print
  // panel brings its topic up in section 2 as well.
  const Case cases[] = {{1, false, 2009}, {7, false, 5150}, {8, false, 3048},
                        {2, false, 0},    {0, false, 0},    {2, true, 1014}};
  WorkAreaScreen* w = open();
  int pickerHidden = 0;
  w->toDo.HideToDoDatePicker = [&pickerHidden] { ++pickerHidden; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.printPanel);
    // The help window outlasts a round, so it is closed first. A null window then really means
    // that this menu opened no topic.
    ContextHelp::closeWindow();
    w->fields().PressedSectionIndex = 99;
    if (c.section == 0) w->SSCommand11(2)->click();
    w->SSCommand11(c.section)->click();
    settle();
    if (c.printPanel) w->SSPanel80->showPanel();
    else w->SSPanel80->hidePanel();
    pickerHidden = 0;
    w->mH->popup(QPoint(10, 10));
    if (c.topic == 0) {
      EXPECT_EQ(ContextHelp::window(), nullptr);
    } else {
      ASSERT_NE(ContextHelp::window(), nullptr);
      EXPECT_EQ(ContextHelp::window()->topic(), c.topic);
    }
    // Opening the menu hides the date picker in the to-do section and leaves it alone in the
    // others.
    EXPECT_EQ(pickerHidden, c.section == 1 ? 1 : 0);
    w->mH->hide();
  }
  w->mHI->trigger();
  EXPECT_EQ(ContextHelp::window()->topic(), 1000);
  w->mHArchiveCreate->trigger();
  EXPECT_EQ(ContextHelp::window()->topic(), 1005);
}

TEST_F(WorkAreaScreenTest, AnItemOfALaterVersionSaysSoUntilItGetsItsCommand) {
  WorkAreaScreen* w = open();
  w->SSCommand11(1)->click();
  settle();
  // An item without a command (an empty one) stands for an item of a later version.
  w->setMenuCommand(w->mOPrintAll, {});
  w->setMenuCommand(w->mOprint, {});
  // Triggering a disabled action does nothing in Qt, so the item is enabled first to reach the
  // message.
  w->mOPrintAll->setEnabled(true);
  w->mOPrintAll->trigger();
  // This button runs the same command as the print menu item: it gives that item's message now,
  // and below it brings the count to 2.
  w->SSCommand3->click();
  EXPECT_EQ(dialogs_.askedTexts(),
            (QStringList{QStringLiteral(
                             "The Print All Current Policies/Docs Only is not available in this version of Quillmere."),
                         QStringLiteral("The Print Options is not available in this version of Quillmere.")}));
  dialogs_.clear();
  int runs = 0;
  // Setting a command replaces the message at once, for the menu item and for the button alike.
  w->setMenuCommand(w->mOprint, [&runs] { ++runs; });
  w->mOprint->trigger();
  w->SSCommand3->click();
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(WorkAreaScreenTest, EndingTheProgramAsksTheWorkAreasSaveQuestion) {
  WorkAreaScreen* w = open();
  int saves = 0;
  w->documents.SaveWorkArea = [&saves] { ++saves; };
  w->fields().UnsavedChangesFlag = 22;
  dialogs_.answer(AnswerYes);
  // Called on the class and not on the screen, so the work area has to be reached through the
  // program's own check. True lets the program end, after the save has run and the mark is
  // cleared.
  EXPECT_TRUE(Screen::confirmEndProgram());
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{SaveQuestion});
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(w->fields().UnsavedChangesFlag, 0);
}

}  // namespace
}  // namespace qm
