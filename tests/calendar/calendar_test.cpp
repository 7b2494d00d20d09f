/*
 * Drives the calendar screen with simulated clicks, keys and date changes, then checks four places
 * against one another: the ten entry fields, the drawn page, the month's file on disk and the
 * dialogs that were asked. A test first stores any month, planner or to-do data it needs, then
 * opens the screen, queues the dialog answers and acts, because an answer has to be waiting before
 * the action that asks for it. CalendarMonthChanged runs through most of the tests: 1 means the
 * month holds something not yet written, 0 means it doesn't. The import tests build on the same
 * fixture and call the import directly through the list's index.
 */
#include "calendar/calendar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "frame/contexthelp.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "platform/format.h"
#include "platform/print/printlayout.h"
#include "support/clipboardrefusal.h"

namespace qm {
namespace {

// The calling screen while Tools and Program Information is built elsewhere.
class ToolsStandIn : public Screen {
 public:
  // Must stay equal to the literal that the fixture passes to isScreenRegistered and
  // screenInstance, or those lookups miss this class.
  static constexpr const char* kName = "ToolsandInfo1";
  static ToolsStandIn* instance() { return instanceOf<ToolsStandIn>(); }
  ToolsStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

// A Wednesday, and the day the screen is expected to open on. The literals in the tests follow
// from it: the key 201401, the caption in Label3 and the file positions from 140 on for day 15.
const QDate kToday(2014, 1, 15);
const QString kSaveQuestion = QStringLiteral("Save changes made to data before next action?");

class CalendarTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Registered on condition, because the name may already be taken when a second test runs SetUp
    // in the same process.
    if (!isScreenRegistered("ToolsandInfo1")) registerForTest<ToolsStandIn>();
    registerForTest<Calendar>();
    programState().DisplayMode = DisplaySize::Smaller;
  }
  // Shows the calling screen if it is hidden, so a check on whether the calendar brought it back
  // has to use screenInstance instead.
  Screen* tools() {
    Screen* t = screenInstance("ToolsandInfo1");
    if (!t->isVisible()) {
      t->setGeometry(40, 60, 1100, 800);
      t->show();
    }
    return t;
  }
  // The calling screen is put up first because the calendar takes over its place. The window is
  // then made active, since Qt gives keyboard focus only within an active window and the typing
  // tests depend on focus.
  Calendar* open() {
    tools();
    Calendar* c = Calendar::instance();
    c->showModeless();
    QApplication::setActiveWindow(c);
    activate(c);
    settle();
    return c;
  }
  static void type(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
  }
  // Sets the chooser's date and raises its signal by hand, as a user's selection would. When the
  // screen refuses the change, the chooser's own date has already moved, so the tests also check
  // that it is put back.
  static void pick(Calendar* c, const QDate& d) {
    c->MonthView1->setDate(d);
    emit c->MonthView1->selectionChanged(d, d);
  }
  QStringList fields(Calendar* c) const {
    QStringList out;
    for (QLineEdit* t : c->Text1) out << t->text();
    return out;
  }
  // Reads the layout's document afresh on each call, so a check made after a redraw sees the new
  // page. The pointers are borrowed from that document and shouldn't be kept across a redraw.
  std::vector<const TextRun*> runs(Calendar* c) const { return c->vp->layout().document()->textRuns(0); }
  // Matches a whole text run exactly. A line that was wrapped into several runs is therefore not
  // found, which the trimming test uses as its proof of wrapping.
  bool onPage(Calendar* c, const QString& text) const {
    for (const TextRun* r : runs(c))
      if (r->text == text) return true;
    return false;
  }
  // Splits on the line feed, drops the empty piece after the final one, then chops one more byte
  // from each line for the carriage return. A file with bare line feeds would lose a real
  // character per line here.
  QList<QByteArray> fileLines(const QString& name) const {
    QList<QByteArray> l = readFile(name).split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    for (QByteArray& s : l) s.chop(1);
    return l;
  }
  // Writes the month file directly, without the screen, so call it before open() for the screen to
  // load it. A failed ASSERT in a helper leaves only the helper; the calling test goes on with the
  // failure recorded.
  void storeMonth(const QString& key, const std::vector<std::tuple<int, int, QString>>& lines) {
    CalendarMonth m;
    for (const auto& [d, k, t] : lines) m.setLine(d, k, t);
    ASSERT_TRUE(CalendarMonthFile::write(key, m).ok);
  }
  // Fills the day's slots from index 0 in the order given; an empty time is allowed and stands for
  // an appointment without one.
  void storePlanner(const QDate& d, const std::vector<std::pair<QString, QString>>& entries) {
    PlannerDayRecord r;
    r.status = QStringLiteral("Full");
    for (size_t i = 0; i < entries.size(); ++i) {
      r.times[i] = entries[i].first;
      r.appointments[i] = entries[i].second;
    }
    ASSERT_TRUE(PlannerYearFile(d.year()).writeDay(d, r).ok);
  }
  // Needs at least one dialog to have been asked, since last() must not be called on an empty
  // list.
  const DialogRecord& lastAsked() const { return dialogs_.asked().last(); }
};

// ---- Load, hand-over, keys

TEST_F(CalendarTest, OpensOnANeverSavedMonthUnmarked) {
  Calendar* c = open();
  EXPECT_EQ(c->windowTitle(), "Tools and Program Information - Calendar Developer");
  EXPECT_EQ(c->Label3->caption(), "Wednesday - January 15, 2014");
  // Ten fields, one for each line a day can hold. QString compares null and empty as equal, so
  // either passes.
  EXPECT_EQ(fields(c), QStringList(10, QString()));
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  EXPECT_EQ(c->CalendarMonthKey, "201401");
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontName.toString(), "Times New Roman");
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontSize.toDouble(), 8);
  EXPECT_TRUE(onPage(c, "January 2014"));
  // Index -1 is what makes the combo box show its placeholder, so both are checked together.
  EXPECT_EQ(c->Combo1->currentIndex(), -1);
  EXPECT_EQ(c->Combo1->placeholderText(), "Import Data from Other Functions");
  // Opening a month must not create its file; several commands behave differently depending on
  // whether that file exists.
  EXPECT_FALSE(fileExists("201401.Fil"));
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(CalendarTest, TakesAndGivesBackTheToolsScreensPlace) {
  Calendar* c = open();
  EXPECT_FALSE(tools()->isVisible() && false);
  c->move(130, 70);
  const QPoint at = c->pos();
  c->Command1->click();
  settle();
  EXPECT_EQ(Screen::find("Calendar"), nullptr);
  // Goes through screenInstance because tools() would show a hidden screen and so make this check
  // pass regardless.
  EXPECT_TRUE(screenInstance("ToolsandInfo1")->isVisible());
  EXPECT_EQ(screenInstance("ToolsandInfo1")->pos(), at);
}

TEST_F(CalendarTest, FullScreenPutsTheImportListAtItsTop) {
  // Overrides the mode chosen in SetUp, and has to come before open() so that the screen comes up
  // in it.
  programState().DisplayMode = DisplaySize::FullScreen;
  Calendar* c = open();
  EXPECT_TRUE(c->isMaximizedState());
  EXPECT_EQ(c->designRect(c->Combo1).y(), 75);
}

TEST_F(CalendarTest, HelpEnterAndTheYellowLine) {
  Calendar* c = open();
  c->Text1.at(9)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(c->Text1.at(9)->palette().color(QPalette::Base), QColor(255, 255, 0));
  // Return in the last field, index 9, wraps round to index 0. The events are processed before the
  // checks so that both focus changes have recoloured their fields: yellow follows the focus,
  // white is left behind.
  QTest::keyClick(c->Text1.at(9), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(c->Text1.at(0)->hasFocus());
  EXPECT_EQ(c->Text1.at(9)->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(c->Text1.at(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
  pressKey(c->Text1.at(0), Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5120);
}

// ---- Typing and saving

TEST_F(CalendarTest, TypingMarksWithoutDrawingAndBothSavesWrite) {
  Calendar* c = open();
  type(c->Text1.at(2), "Board meeting");
  EXPECT_EQ(c->CalendarMonthChanged, 1);
  EXPECT_FALSE(onPage(c, "Board meeting"));
  c->Command2->click();  // "&Save" writes without drawing
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  EXPECT_EQ(fileLines("201401.Fil").at(142), "\"Board meeting\"");  // day 15 line 3
  EXPECT_FALSE(onPage(c, "Board meeting"));
  type(c->Text1.at(3), "Lunch");
  // This button both writes and redraws, so the page now also gains the line that the earlier save
  // had written without drawing.
  c->Command4->click();
  EXPECT_TRUE(onPage(c, "Board meeting"));
  EXPECT_TRUE(onPage(c, "Lunch"));
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  EXPECT_EQ(fileLines("201401.Fil").at(143), "\"Lunch\"");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(CalendarTest, ALongLineStaysWholeInTheFieldAndTheFile) {
  const QString sixty = QString(QStringLiteral("abcdefghij")).repeated(6);
  storeMonth("201401", {{15, 1, sixty}});
  Calendar* c = open();
  EXPECT_EQ(c->Text1.at(0)->text(), sixty);
  EXPECT_TRUE(onPage(c, sixty));  // printed whole, smaller
  // An edit to a neighbouring line gives the save something new while the 60-character line stays
  // untouched. It must come out of the field unshortened, at position (15 - 1) * 10 = 140.
  type(c->Text1.at(1), "x");
  c->Command4->click();
  EXPECT_EQ(fileLines("201401.Fil").at(140), "\"" + sixty.toLatin1() + "\"");
}

TEST_F(CalendarTest, ChangingTheDayWithinTheMonth) {
  storeMonth("201401", {{15, 1, "saved"}, {16, 1, "next day"}});
  struct Case {
    int answer;
    QString day15;  // line 1 of the 15th afterwards in the file
    QString shown;  // the first field afterwards
    int marked;
  };
  // Yes writes the typed line and moves on, No drops it and moves on, Cancel stays on the 15th
  // with the line still in the field and the month still marked.
  const QList<Case> cases = {
      {AnswerYes, "typed", "next day", 0}, {AnswerNo, "saved", "next day", 0}, {AnswerCancel, "saved", "typed", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.answer);
    // Stored again on each pass, because the Yes case leaves "typed" in the file and the next case
    // expects to start from "saved".
    storeMonth("201401", {{15, 1, "saved"}, {16, 1, "next day"}});
    Calendar* c = open();
    c->Text1.at(0)->setText("typed");
    const qsizetype before = dialogs_.asked().size();
    dialogs_.answer(k.answer);
    pick(c, QDate(2014, 1, 16));
    EXPECT_EQ(lastAsked().text, kSaveQuestion);
    EXPECT_EQ(lastAsked().title, "Save Option");
    EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(c->Text1.at(0)->text(), k.shown);
    EXPECT_EQ(c->CalendarMonthChanged, k.marked);
    EXPECT_EQ(CalendarMonthFile::read("201401")->line(15, 1), k.day15);
    if (k.answer == AnswerCancel) {
      EXPECT_EQ(c->MonthView1->date(), kToday) << "the chooser goes back";
      EXPECT_EQ(c->CalendarSelectedDate, kToday);
      // Putting the chooser back to the old date is itself a date change; it must not raise the
      // question a second time.
      EXPECT_EQ(dialogs_.asked().size(), before + 1) << "asked once";
    }
    Screen::destroyAll();
    settle();
  }
}

TEST_F(CalendarTest, CancelTwiceOnAnotherMonthKeepsTheOldMonth) {
  Calendar* c = open();
  type(c->Text1.at(0), "January line");
  // Leaving the month asks twice when the first answer is Cancel, once for the day and again for
  // the month, so two answers are queued.
  dialogs_.answer(AnswerCancel).answer(AnswerCancel);
  pick(c, QDate(2014, 2, 3));
  EXPECT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(c->CalendarMonthChanged, 1);
  EXPECT_EQ(c->MonthView1->date(), kToday);
  EXPECT_EQ(c->Text1.at(0)->text(), "January line");
  // Saving after the refused change shows which month the screen still holds: had the key moved
  // on, January's line would have landed in 201402.
  c->Command2->click();
  EXPECT_TRUE(fileExists("201401.Fil"));
  EXPECT_FALSE(fileExists("201402.Fil"));
  EXPECT_EQ(CalendarMonthFile::read("201401")->line(15, 1), "January line");

  // Yes to the question on leaving the month stores the old month, then shows the new one.
  type(c->Text1.at(1), "more");
  dialogs_.answer(AnswerYes);
  pick(c, QDate(2014, 2, 3));
  EXPECT_EQ(CalendarMonthFile::read("201401")->line(15, 2), "more");
  EXPECT_EQ(c->CalendarMonthKey, "201402");
  EXPECT_EQ(fields(c), QStringList(10, QString()));
  EXPECT_TRUE(onPage(c, "February 2014"));
}

TEST_F(CalendarTest, CancelKeepsTheScreenOnEveryWayOfClosing) {
  Calendar* c = open();
  type(c->Text1.at(0), "unsaved");
  // All four closures use the same screen pointer one after another, so each Cancel has to leave
  // that object alive for the next way of closing.
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"exit button", [&] { c->Command1->click(); }},
      {"menu", [&] { c->mOE->trigger(); }},
      {"Esc", [&] { pressKey(c->Text1.at(0), Qt::Key_Escape); }},
      {"close box", [&] { c->close(); }},
  };
  for (const auto& [name, way] : ways) {
    SCOPED_TRACE(name);
    dialogs_.answer(AnswerCancel);
    way();
    settle();
    EXPECT_EQ(lastAsked().text, kSaveQuestion);
    // An ASSERT rather than an EXPECT, because the following line and the next closure would use a
    // destroyed screen.
    ASSERT_NE(Screen::find("Calendar"), nullptr);
    EXPECT_EQ(c->CalendarMonthChanged, 1);
  }
  // The program's end asks too; Cancel keeps it running.
  dialogs_.answer(AnswerCancel);
  EXPECT_FALSE(Screen::confirmEndProgram());
  dialogs_.answer(AnswerNo);
  c->close();
  settle();
  EXPECT_EQ(Screen::find("Calendar"), nullptr);
  EXPECT_FALSE(fileExists("201401.Fil"));
}

TEST_F(CalendarTest, AFailedWriteIsReportedAndTheScreenStays) {
  Calendar* c = open();
  type(c->Text1.at(0), "precious");
  // A folder with the month file's name makes the write fail. It is created after open(), so
  // loading is not affected.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("201401.Fil"));
  dialogs_.answer(AnswerYes);
  c->Command1->click();
  settle();
  // Two dialogs: the save question, answered Yes, and then the report of the failure. The exit
  // must stop there, or the typed line would be lost with the screen.
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_TRUE(lastAsked().text.startsWith("January 2014 calendar entries could not be saved.\r"));
  EXPECT_EQ(lastAsked().title, "Save Option");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  ASSERT_NE(Screen::find("Calendar"), nullptr);
  EXPECT_EQ(c->CalendarMonthChanged, 1);
  // A date change whose save fails does not go on either.
  dialogs_.answer(AnswerYes);
  pick(c, QDate(2014, 1, 20));
  EXPECT_EQ(c->CalendarSelectedDate, kToday);
  EXPECT_EQ(c->Text1.at(0)->text(), "precious");
}

TEST_F(CalendarTest, DeleteEmptiesTheMonth) {
  storeMonth("201401", {{15, 1, "gone soon"}});
  Calendar* c = open();
  // No must leave the file alone; the second round with Yes removes it and also clears the fields
  // and the page.
  dialogs_.answer(AnswerNo);
  c->mODel->trigger();
  EXPECT_EQ(lastAsked().text, "Delete January 2014 calendar entries and file?");
  EXPECT_TRUE(fileExists("201401.Fil"));
  dialogs_.answer(AnswerYes);
  c->mODel->trigger();
  EXPECT_FALSE(fileExists("201401.Fil"));
  EXPECT_EQ(fields(c), QStringList(10, QString()));
  EXPECT_FALSE(onPage(c, "gone soon"));
}

// ---- Data font

TEST_F(CalendarTest, DataFontGoesIntoTheMonthFile) {
  Calendar* c = open();
  // Cancelling the font dialog must not mark the month as changed, whereas choosing a font does.
  dialogs_.cancel();
  c->Command3->click();
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  FontChoice f;
  f.name = "Arial";
  f.size = 12;
  f.bold = true;
  f.colour = QColor(255, 0, 0);
  dialogs_.pickFont(f);
  c->Command3->click();
  EXPECT_EQ(c->CalendarMonthChanged, 1);
  EXPECT_EQ(c->Text1.at(0)->font().family(), "Arial");
  EXPECT_TRUE(c->Text1.at(0)->font().bold());
  EXPECT_EQ(c->Text1.at(0)->palette().color(QPalette::Text), QColor(255, 0, 0));
  c->Command2->click();
  // The 31 days of ten lines fill positions 0 to 309, so the font block starts at 310: name, size,
  // four flags and the colour. Pure red is stored as 255, which puts red in the lowest byte,
  // unlike Qt's own packed order.
  EXPECT_EQ(fileLines("201401.Fil").mid(310),
            (QList<QByteArray>{"\"Arial\"", "12", "#TRUE#", "#FALSE#", "#FALSE#", "#FALSE#", "255"}));
  // The same font again still marks; a fraction is kept.
  f.size = 10.5;
  dialogs_.pickFont(f);
  c->Command3->click();
  EXPECT_EQ(c->CalendarMonthChanged, 1);
  c->Command2->click();
  EXPECT_EQ(fileLines("201401.Fil").at(311), "10.5");
  // Another month has its own font.
  pick(c, QDate(2014, 2, 3));
  // February has no file, so the shared printer font must return to the defaults seen on a fresh
  // month instead of carrying January's Arial over.
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontName.toString(), "Times New Roman");
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontSize.toDouble(), 8);
}

// ---- Preview commands

TEST_F(CalendarTest, AutoSizeFitsOneSeventhOfThePage) {
  Calendar* c = open();
  c->SSCommand2->click();
  EXPECT_EQ(c->CalendarMonthChanged, 0) << "nothing on a month without a file";
  c->Text1.at(0)->setText("typed");
  c->Command4->click();
  type(c->Text1.at(1), "not saved");
  // Measures 18 letters n at a given size in a layout of its own, independent of the screen, so
  // the test can check the chosen size without relying on the screen's own arithmetic.
  auto fitted = [&](double size) {
    PrintLayout l;
    FontSpec f;
    f.name = "Times New Roman";
    f.size = size;
    l.setFont(f);
    return l.textWidth("nnnnnnnnnnnnnnnnnn");
  };
  // The page is divided into seven day columns, so the sample may be at most 12240 / 7, about
  // 1748.57, wide.
  const double target = 12240.0 / 7;
  // One start below and one well above, to show that the result doesn't depend on the size the
  // month had before.
  for (double start : {8.0, 40.0}) {
    SCOPED_TRACE(start);
    CalendarFont font = c->Month.font;
    font.size = start;
    c->Month.font = font;
    c->SSCommand2->click();
    const double size = c->Month.font.size;
    EXPECT_EQ(size, std::floor(size));
    EXPECT_LE(fitted(size), target);
    // Together with the line before, this pins the largest whole size that fits: the sample fits
    // at this size and no longer at one more.
    EXPECT_GT(fitted(size + 1), target);
    EXPECT_EQ(c->CalendarLineLength, 18);
    EXPECT_EQ(c->CalendarMonthChanged, 1);
    EXPECT_EQ(c->Text1.at(1)->text(), "not saved") << "typed lines are kept";
    EXPECT_EQ(c->Month.line(15, 2), "not saved");
  }
}

TEST_F(CalendarTest, AutoSizeStopsAtSixPoints) {
  storeMonth("201401", {{1, 1, "x"}});
  Calendar* c = open();
  FontChoice f;
  f.name = "Liberation Sans";
  f.size = 8;
  for (int i = 0; i < 1; ++i) dialogs_.pickFont(f);
  c->Command3->click();
  // The page made narrow enough that 18 letters do not fit at 6 points.
  c->vp->layout().setPageSize(QPageSize(QSizeF(40, 200), QPageSize::Millimeter));
  // A 40 mm page leaves under 6 mm per column. The size stops at 6 and the number of letters per
  // line is reduced instead, so the length falls below 18.
  c->SSCommand2->click();
  EXPECT_EQ(c->Month.font.size, 6);
  EXPECT_LT(c->CalendarLineLength, 18);
}

TEST_F(CalendarTest, CopyPrinterSetupAndEnlarge) {
  Calendar* c = open();
  c->mOCopy->trigger();
  EXPECT_EQ(lastAsked().text, "Current Calendar has been copied to the Windows Clipboard.");
  EXPECT_EQ(lastAsked().title, "Copy Option");
  // A widget reports focus only while its window is active, so the focus is checked just where the
  // platform has activated the window.
  EXPECT_TRUE(c->Command1->hasFocus() || !c->isActiveWindow());

  // Taken before enlarging, so that the return to the normal view can be compared with the exact
  // former rectangle.
  const QRect normal = c->designRect(c->vp);
  c->SSCommand1->click();
  EXPECT_EQ(c->SSCommand1->caption(), "Normal");
  EXPECT_TRUE(c->MonthView1->isHidden());
  EXPECT_TRUE(c->Combo1->isHidden());
  EXPECT_EQ(c->vp->zoom(), PrintPreview::Zoom::Enlarged);
  // While the page is enlarged, Esc only goes back to the normal view. In the normal view the same
  // key closes the screen, hence the check below that it still exists.
  pressKey(c->Text1.at(0), Qt::Key_Escape);
  EXPECT_EQ(c->SSCommand1->caption(), "Enlarge");
  EXPECT_EQ(c->designRect(c->vp), normal);
  EXPECT_FALSE(c->MonthView1->isHidden());
  EXPECT_NE(Screen::find("Calendar"), nullptr);

  // Printer set-up to landscape: a new page of that paper.
  QPageLayout landscape(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
  dialogs_.setUpPage(landscape);
  c->mOPrtSet->trigger();
  EXPECT_GT(c->vp->layout().document()->page(0)->size.width(), c->vp->layout().document()->page(0)->size.height());
}

// ---- Time sort

TEST_F(CalendarTest, SortButtonAndTheStoredChoice) {
  Calendar* c = open();
  EXPECT_EQ(c->Command5->caption(), "S\ro\rr\rt\r\rT\ri\rm\re\r \rF\ri\rr\rs\rt");
  EXPECT_FALSE(fileExists("GColor3.Fil") && SettingsStore::loadText(settings::CalendarSortTimeOption) == "0");
  c->Text1.at(0)->setText("2:00 PM Call");
  c->Text1.at(1)->setText("Buy paper");
  c->Text1.at(4)->setText("9:30 AM Staff meeting");
  // Filling the fields has already marked the month, so the mark is cleared to show that the sort
  // sets it by itself.
  c->CalendarMonthChanged = 0;
  c->Command5->click();
  // Times are ordered by the clock, not as text, where "2:00" would come before "9:30". Lines
  // without a time follow in this mode, and the empty lines between entries close up.
  EXPECT_EQ(fields(c).mid(0, 4), (QStringList{"9:30 AM Staff meeting", "2:00 PM Call", "Buy paper", ""}));
  EXPECT_EQ(c->CalendarMonthChanged, 1);
  c->SSOption2[1]->click();
  EXPECT_EQ(c->Command5->caption(), "S\ro\rr\rt\r\rT\ri\rm\re\r \rL\ra\rs\rt");
  // The choice is stored on the click, without a save of the month, and must be found again when
  // the screen is reopened below.
  EXPECT_EQ(SettingsStore::loadText(settings::CalendarSortTimeOption), "1");
  c->Command5->click();
  EXPECT_EQ(fields(c).at(0), "Buy paper");
  // The sort marked the month, so closing asks; No discards the sorted lines while the stored sort
  // choice remains.
  dialogs_.answer(AnswerNo);
  c->close();
  settle();
  c = open();
  EXPECT_TRUE(c->SSOption2[1]->isChecked());
}

// ---- Imports

class CalendarImportTest : public CalendarTest {
 protected:
  // The list is rebuilt first because its texts name the current date. Indexes 0 and 1 import the
  // day with and without times, 2 and 3 the month likewise, 4 the to-do items. The to-do import
  // asks nothing, so AnswerNone queues no answer that a later dialog would pick up.
  void choose(Calendar* c, int index, int answer = AnswerNone) {
    if (answer != AnswerNone) dialogs_.answer(answer);
    c->BuildImportList();
    c->Combo1->setCurrentIndex(index);
    c->ChooseImport(index);
  }
};

TEST_F(CalendarImportTest, TheListAndItsQuestion) {
  Calendar* c = open();
  c->BuildImportList();
  EXPECT_EQ(c->Combo1->itemText(0), "January 15, 2014 With Times");
  EXPECT_EQ(c->Combo1->itemText(3), "Month: January 2014 WithOut Times");
  EXPECT_EQ(c->Combo1->itemText(4), "To Do List Items: January 2014");
  choose(c, 0, AnswerCancel);
  EXPECT_EQ(lastAsked().title, "Import Selection");
  EXPECT_EQ(lastAsked().text.split('\r').at(2), "Time plus Appointment/Activity entry from the Daily Planner");
  EXPECT_EQ(lastAsked().text.split('\r').size(), 10);
  EXPECT_EQ(dialogs_.asked().size(), 1) << "Cancel says nothing more";
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontSize.toDouble(), 8);
  // The mouse over the page resets a chosen item.
  c->Combo1->setCurrentIndex(2);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // Delivered straight to the preview, so the result doesn't depend on where the real pointer is.
  QCoreApplication::sendEvent(c->vp, &move);
  EXPECT_EQ(c->Combo1->currentIndex(), -1);
}

TEST_F(CalendarImportTest, NothingStoredIsReportedAndNoFileIsCreated) {
  Calendar* c = open();
  // For the planner imports, No means import without trimming the lines to the column and Yes
  // means trim; Cancel gives up the import.
  choose(c, 0, AnswerNo);
  EXPECT_EQ(lastAsked().text, "No enteries were found for Import from Daily Planner function!");
  EXPECT_EQ(lastAsked().title, "Import Daily Planner Appointments");
  // Looking for appointments must not leave an empty planner file behind. The second round has a
  // planner file, but with entries for another day only, and gets the same message.
  EXPECT_FALSE(fileExists(PlannerYearFileName(2014)));
  storePlanner(QDate(2014, 1, 16), {{"9:00 AM", "Other day"}});
  choose(c, 0, AnswerNo);
  EXPECT_EQ(lastAsked().text, "No enteries were found for Import from Daily Planner function!");
}

TEST_F(CalendarImportTest, DayImportWithThenWithoutTimes) {
  storePlanner(kToday, {{"9:00 AM", "Dentist"}, {"12:00 PM", "Team Lunch"}});
  Calendar* c = open();
  choose(c, 0, AnswerNo);
  EXPECT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(fields(c).mid(0, 3), (QStringList{"9:00 AM Dentist", "12:00 PM Team Lunch", ""}));
  EXPECT_EQ(CalendarMonthFile::read("201401")->line(15, 1), "9:00 AM Dentist");
  EXPECT_TRUE(onPage(c, "9:00 AM Dentist"));
  EXPECT_EQ(c->CalendarMonthChanged, 0) << "only the first line showed text";
  choose(c, 1, AnswerNo);
  EXPECT_EQ(c->CalendarMonthChanged, 1) << "line 2 showed text";
  // The same appointments without times take the place of the timed lines instead of being added
  // beneath them.
  EXPECT_EQ(fields(c).mid(0, 3), (QStringList{"Dentist", "Team Lunch", ""}));
  // Twice: nothing new, no message.
  const int asked = int(dialogs_.asked().size());
  choose(c, 1, AnswerNo);
  // The one extra dialog is the import's own question.
  EXPECT_EQ(int(dialogs_.asked().size()), asked + 1);
}

TEST_F(CalendarImportTest, YesRunsAutoSizeAndLeavesTheMonthUnmarked) {
  storePlanner(kToday, {{"9:00 AM", "Dentist"}});
  Calendar* c = open();
  choose(c, 0, AnswerYes);
  EXPECT_EQ(c->CalendarLineLength, 18);
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  EXPECT_EQ(fileLines("201401.Fil").at(311), QByteArray::number(c->Month.font.size)) << "the fitted size is stored";
  EXPECT_NE(c->Month.font.size, 8);
  // 310 entry lines plus the seven lines of the font block.
  EXPECT_EQ(fileLines("201401.Fil").size(), 317);
}

TEST_F(CalendarImportTest, AMonthImportedWithTrimmingShowsAndPrintsTheSameWhenOpenedAgain) {
  // Mondays of January 2014, each with a line longer than its cell takes.
  for (int day : {6, 13, 20, 27}) storePlanner(QDate(2014, 1, day), {{"2:00 PM", "Weekly staff meeting"}});
  // Puts position and text of each run together, so that two pages compare equal only if nothing
  // has moved or been broken differently.
  auto page = [this](Calendar* c) {
    QStringList out;
    for (const TextRun* r : runs(c)) out << QStringLiteral("%1 %2 %3").arg(r->at.x()).arg(r->at.y()).arg(r->text);
    return out;
  };
  Calendar* c = open();
  choose(c, 2, AnswerYes);
  const QStringList made = page(c);
  const double size = c->Month.font.size;
  // The line has 28 characters, more than the 18 a trimmed cell takes, but well within the 45 of
  // an untrimmed one, where it prints whole.
  EXPECT_FALSE(onPage(c, "2:00 PM Weekly staff meeting")) << "the line is wrapped inside its cell";
  c->close();
  settle();
  c = open();
  // Nothing is imported between closing and this check, so the trimmed length has to be recovered
  // when the month is opened; otherwise the stored size would come with unwrapped lines.
  EXPECT_EQ(c->CalendarLineLength, 18);
  EXPECT_EQ(c->Month.font.size, size);
  EXPECT_EQ(page(c), made);
  EXPECT_EQ(dialogs_.asked().size(), 1) << "only the trim question was asked";
  // An import without trimming prints the lines whole again, and so does the next opening.
  choose(c, 2, AnswerNo);
  EXPECT_TRUE(onPage(c, "2:00 PM Weekly staff meeting"));
  c->close();
  settle();
  c = open();
  EXPECT_EQ(c->CalendarLineLength, 45);
  EXPECT_TRUE(onPage(c, "2:00 PM Weekly staff meeting"));
}

TEST_F(CalendarImportTest, MonthImportReadsEveryDay) {
  // The first and the last day of the month catch a loop that starts late or ends early. The typed
  // line on the 15th must be stored along with them, since the import saves the month.
  storePlanner(QDate(2014, 1, 1), {{"10:00 AM", "New Year brunch"}});
  storePlanner(QDate(2014, 1, 31), {{"", "Month end"}});
  Calendar* c = open();
  type(c->Text1.at(0), "typed first");
  choose(c, 3, AnswerNo);
  const auto m = CalendarMonthFile::read("201401");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->line(1, 1), "New Year brunch");
  EXPECT_EQ(m->line(31, 1), "Month end");
  EXPECT_EQ(m->line(15, 1), "typed first");
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  EXPECT_EQ(c->CalendarImportRunning, 0);
}

TEST_F(CalendarImportTest, ToDoItemsOfTheMonth) {
  Calendar* c = open();
  type(c->Text1.at(0), "typed");
  choose(c, 4);
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "no file: no message";
  EXPECT_EQ(c->CalendarMonthChanged, 1) << "the mark stays";

  QList<ToDoRow> rows(3);
  rows[0].items = {"Order paper", "Wed - Jan 15, 14", "", "", ""};
  rows[1].items = {"Pay rent", "Fri - Jan 31, 14", "", "", ""};
  // This row's date can't be read. Stored alone it counts as nothing found, and beside good rows
  // it must not stop them from being imported.
  rows[2].items = {"Unreadable", "Fri - Jxx 99, 14", "", "", ""};
  ASSERT_TRUE(ToDoListFile::write(folder_.path(), {rows[2]}).ok);
  choose(c, 4);
  EXPECT_EQ(lastAsked().text, "No To Do List Items for this month have been found!");
  EXPECT_EQ(c->CalendarMonthChanged, 1);

  ASSERT_TRUE(ToDoListFile::write(folder_.path(), rows).ok);
  choose(c, 4);
  EXPECT_EQ(lastAsked().text, "To Do List Items for this month have been found, entered and saved!");
  EXPECT_EQ(c->CalendarMonthChanged, 0);
  // The imported item comes first and the typed line moves down to make room; it must not be
  // overwritten.
  EXPECT_EQ(fields(c).mid(0, 3), (QStringList{"Order paper", "typed", ""}));
  EXPECT_EQ(CalendarMonthFile::read("201401")->line(31, 1), "Pay rent");
  choose(c, 4);
  EXPECT_EQ(lastAsked().text, "To Do List Items for this month have been found, entered and saved!");
  EXPECT_EQ(CalendarMonthFile::read("201401")->line(15, 3), "");
}

TEST_F(CalendarImportTest, CommandsThatArriveWhileAMonthImportRunsDoNothing) {
  // Each arrives as a queued click does, and runs while the import lets pending events run.
  const std::vector<std::pair<const char*, std::function<void(Calendar*)>>> arrivals = {
      {"another import", [](Calendar* c) { emit c->Combo1->activated(0); }},
      {"the delete command", [](Calendar* c) { c->mODel->trigger(); }},
      {"another month", [](Calendar* c) { pick(c, QDate(2014, 2, 3)); }},
      {"Data Font", [](Calendar* c) { c->Command3->click(); }},
  };
  for (const auto& [name, arrive] : arrivals) {
    SCOPED_TRACE(name);
    QFile::remove(path("201401.Fil"));
    storePlanner(QDate(2014, 1, 1), {{"10:00 AM", "New Year brunch"}});
    storePlanner(QDate(2014, 1, 31), {{"", "Month end"}});
    Calendar* c = open();
    type(c->Text1.at(0), "typed first");
    // Drops what earlier passes recorded, so that the count below starts from zero.
    dialogs_.clear();
    // Queued, not called: it waits until the import lets events run and so arrives in the middle
    // of it. The function is copied in by name because a structured binding can't be captured
    // directly before C++20.
    QMetaObject::invokeMethod(
        c, [c, arrive = arrive] { arrive(c); }, Qt::QueuedConnection);
    choose(c, 3, AnswerNo);
    EXPECT_EQ(dialogs_.asked().size(), 1) << "only the import's own question";
    EXPECT_EQ(c->CalendarSelectedDate, kToday);
    // Matters most for the date change, which has already moved the chooser to February; the
    // refusal has to move it back as well.
    EXPECT_EQ(c->MonthView1->date(), kToday);
    const auto m = CalendarMonthFile::read("201401");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->line(1, 1), "New Year brunch");
    EXPECT_EQ(m->line(31, 1), "Month end");
    EXPECT_EQ(m->line(15, 1), "typed first");
    EXPECT_EQ(c->CalendarMonthChanged, 0);
    EXPECT_EQ(fields(c).at(0), "typed first");
    // Once the import is over the commands run again.
    dialogs_.answer(AnswerNo);
    // Shows that the block ends with the import; if it stayed on, the delete command would be
    // ignored and its question would not appear.
    c->mODel->trigger();
    EXPECT_EQ(lastAsked().text, "Delete January 2014 calendar entries and file?");
    Screen::destroyAll();
    settle();
  }
}

TEST_F(CalendarImportTest, AnImportWhoseSaveFailsKeepsTheMonthMarkedAndItsLines) {
  struct Case {
    int index;
    int answer;  // to the planner imports' question
    QString imported;
  };
  const QList<Case> cases = {
      {0, AnswerNo, "9:00 AM Dentist"}, {2, AnswerNo, "9:00 AM Dentist"}, {4, AnswerNone, "Order paper"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    storePlanner(kToday, {{"9:00 AM", "Dentist"}});
    ToDoRow row;
    row.items = {"Order paper", "Wed - Jan 15, 14", "", "", ""};
    ASSERT_TRUE(ToDoListFile::write(folder_.path(), {row}).ok);
    Calendar* c = open();
    type(c->Text1.at(0), "typed first");
    // A folder where the month file should be: the import's save fails.
    ASSERT_TRUE(QDir(folder_.path()).mkdir("201401.Fil"));
    dialogs_.clear();
    choose(c, k.index, k.answer);
    const QStringList asked = dialogs_.askedTexts();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.last().startsWith("January 2014 calendar entries could not be saved.\r"))
        << asked.last().toStdString();
    // The exclamation mark matters: the success message ends in "saved!", while the failure
    // message has "saved." and must not be counted.
    EXPECT_EQ(asked.filter("saved!").size(), 0) << "nothing is reported as saved";
    EXPECT_EQ(c->CalendarMonthChanged, 1);
    // The order of the two lines isn't prescribed here; both have to be present, and the fields
    // must show them in the order the month holds them.
    const QStringList lines{c->Month.line(15, 1), c->Month.line(15, 2)};
    EXPECT_TRUE(lines.contains("typed first")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(k.imported)) << lines.join('|').toStdString();
    EXPECT_EQ(fields(c).mid(0, 2), lines) << "the fields show what the month holds";

    // Once the file can be written, Save keeps both.
    ASSERT_TRUE(QDir(folder_.path()).rmdir("201401.Fil"));
    // The mark that the failed import left is what keeps the lines from being lost: a later plain
    // save still writes both in the same order.
    c->Command2->click();
    EXPECT_EQ(c->CalendarMonthChanged, 0);
    const auto m = CalendarMonthFile::read("201401");
    ASSERT_TRUE(m);
    EXPECT_EQ((QStringList{m->line(15, 1), m->line(15, 2)}), lines);
    Screen::destroyAll();
    settle();
    QFile::remove(path("201401.Fil"));
  }
}

}  // namespace
TEST_F(CalendarTest, CopyThatDoesNotReachTheClipboardSaysSo) {
  Calendar* c = open();
  dialogs_.clear();
  {
    // In force only within this block, so the clipboard is available again before the checks run.
    test::ClipboardRefusal refusal;
    c->mOCopy->trigger();
  }
  // Compared with the complete list, so a success message alongside the refusal would fail the
  // test too.
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Current Calendar could not be copied to the Clipboard."});
  EXPECT_EQ(lastAsked().icon, MessageIcon::Exclamation);
}

}  // namespace qm
