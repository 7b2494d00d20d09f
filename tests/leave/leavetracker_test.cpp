/*
 * Drives the sick leave and vacation trackers through clicks, keys and menu actions, then checks
 * the grid, the files, the messages and the clipboard. A typical test stores a year's pair of
 * files, opens a tracker, which loads 2014 as today's year, and edits cells. An edit sets
 * YearChangedFlag, and leaving the year or the screen while it is set asks about saving, so the
 * answer must be queued in dialogs_ before the action that asks. Grid cells count from 1, with row
 * 0 for the headings, while loaded rows and their cells count from 0.
 */
#include "leave/leavetracker.h"
#include <QElapsedTimer>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTimer>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include "frame/backuphandoff.h"
#include "frame/contexthelp.h"
#include "frame/screenfixture.h"
#include "frame/sharedprocedures.h"
#include "platform/print/printlayout.h"
#include "support/backupstandin.h"
#include "support/yeargridfixture.h"

namespace qm {
namespace {

using test::BackupStandIn;
using WorkAreaStandIn = test::YearGridTest::WorkAreaStandIn;

class LeaveTrackerTest : public test::YearGridTest {
 protected:
  void SetUp() override {
    YearGridTest::SetUp();
    registerForTest<SickLeaveScreen>();
    registerForTest<VacationScreen>();
    registerForTest<BackupStandIn>();
    BackupStandIn::reset();
    LeaveTracker::forgetClickedRows();
  }
  template <class T = SickLeaveScreen>
  T* open() {
    return openOverWorkArea<T>();
  }
  // A year's files with these cells (row, column, text) and this count.
  void store(const QString& year, const std::vector<std::tuple<int, int, QString>>& cells, int rowCount = 51,
             const LeaveKind& kind = LeaveTracker::sickLeaveKind()) {
    LeaveYearData d = LeaveYearData::blank(rowCount);
    // A cell in row r needs a count of at least r + 1, since the count includes the heading row:
    // the default of 51 covers rows 1 to 50.
    for (const auto& [r, c, t] : cells) d.rows[size_t(r - 1)][size_t(c - 1)] = t;
    // A failed ASSERT in a helper ends the helper only; the calling test runs on.
    ASSERT_TRUE(LeaveYearFiles(kind.yearExtension, kind.countExtension).save(year, d).ok);
  }
  // Setting the edit text stands in for typing. EnterTypedYear then judges the text, asks about
  // unsaved changes if there are any, and opens the year.
  static void typeYear(LeaveTracker* t, const QString& year) {
    t->Combo1->setEditText(year);
    t->EnterTypedYear();
  }
  // A year file holding one item of 16 MiB, as a damaged copy may leave it: both trackers open
  // it at once in bounded memory, with the item cut and every other row shown.
  template <class T>
  void opensAHugeItemAtOnce(const LeaveKind& kind) {
    // Row 1 carries the item to be blown up, row 2 has months and Auth so that its Bal can be
    // checked, and row 50 shows that the reader is still in step at the end of the file.
    store("2014",
          {{1, 1, "Damaged"}, {1, 2, "2.50"}, {2, 1, "Smith"}, {2, 2, "1.00"}, {2, 15, "10.00"}, {50, 1, "Last"}}, 51,
          kind);
    const QString name = "2014" + kind.yearExtension;
    writeFile(name, test::withHugeItem(readFile(name), "\"Damaged\"", qsizetype(16) << 20));
    const QByteArray before = readFile(name);
    // Created after the test has read its own copy of the large file, so the growth is measured
    // from there on.
    const test::PeakMemory memory;
    QElapsedTimer t;
    t.start();
    T* tracker = open<T>();
    // Painting at once brings the drawing of the long cell into the measured time, not just the
    // loading.
    tracker->VSGd1->repaint();
    EXPECT_LT(t.elapsed(), 2000);
    // 200 MiB is 12.5 times the size of the item, which leaves room for a few copies but not for
    // one in every cell.
    EXPECT_LT(memory.growthBytes(), qint64(200) << 20);
    EXPECT_EQ(tracker->cell(1, 1), QString(kLeaveCellLength, u'A'));
    EXPECT_EQ(tracker->cell(1, 2), "2.50");
    EXPECT_EQ(tracker->cell(2, 1), "Smith");
    EXPECT_EQ(tracker->cell(2, 16), "9.00");
    EXPECT_EQ(tracker->cell(50, 1), "Last");
    tracker->close();
    // Opening cuts the item in the grid only. Nothing was edited, so closing writes nothing and
    // the file keeps its full length.
    EXPECT_EQ(readFile(name), before);
  }
};

const QString kQuestion = QStringLiteral("Save changes made to 2014 Employee Sick Leave Tracker before Exiting?");
const QColor kDarkRed(128, 0, 0);

// ---- Screen

TEST_F(LeaveTrackerTest, AFileWithAHugeItemOpensAtOnceWithItsOtherRows) {
  opensAHugeItemAtOnce<SickLeaveScreen>(LeaveTracker::sickLeaveKind());
  opensAHugeItemAtOnce<VacationScreen>(LeaveTracker::vacationKind());
}

TEST_F(LeaveTrackerTest, OpensTodaysYearWithUsedAndBal) {
  store("2014", {{1, 1, "Jones"},
                 {1, 2, "2.50"},
                 {1, 3, "3.00"},
                 {1, 15, "4.00"},
                 {2, 1, "Smith"},
                 {2, 2, "1.00"},
                 {2, 15, "10.00"}});
  // The stored rows have no Used or Bal, so opening must work them out: Jones has 2.50 + 3.00 =
  // 5.50 and 4.00 - 5.50 = -1.50, Smith has 10.00 - 1.00 = 9.00.
  SickLeaveScreen* t = open();
  EXPECT_EQ(t->windowTitle(), "Employee Data - Employee Sick Leave Tracker");
  EXPECT_EQ(t->geometry(), QRect(40, 60, 1100, 800));
  EXPECT_FALSE(WorkAreaStandIn::instance()->isVisible());
  // The list runs from 2000 to 2089, so a year's index is the year less 2000. Other tests rely on
  // this when they choose index 15 for 2015.
  EXPECT_EQ(t->Combo1->count(), 90);
  EXPECT_EQ(t->Combo1->itemText(0), "2000");
  EXPECT_EQ(t->Combo1->itemText(89), "2089");
  EXPECT_EQ(t->OpenYear, "2014");
  EXPECT_EQ(t->RowCount(), 51);
  ASSERT_EQ(t->VSGd1->cols(), 17);
  const QStringList headings{"",    "Employee Name", "Jan", "Feb", "Mar", "Apr",  "May",  "Jun", "Jul",
                             "Aug", "Sep",           "Oct", "Nov", "Dec", "Used", "Auth", "Bal"};
  for (int c = 0; c < 17; ++c) EXPECT_EQ(t->VSGd1->cellText(0, c), headings[c]);
  EXPECT_EQ(t->cell(1, 14), "5.50");
  EXPECT_EQ(t->cell(1, 16), "-1.50");
  EXPECT_TRUE(t->VSGd1->cellBold(1, 16));
  EXPECT_EQ(t->VSGd1->cellForeColour(1, 16), kDarkRed);
  EXPECT_EQ(t->cell(2, 16), "9.00");
  EXPECT_EQ(t->VSGd1->cellForeColour(2, 16), QColor(Qt::black));
  // The mask has one & for each character the editor takes: thirty for a name and five for Auth.
  // Bal is computed and has no mask.
  EXPECT_EQ(t->VSGd1->columnEditMask(1), QString(30, '&'));
  EXPECT_EQ(t->VSGd1->columnEditMask(15), "&&&&&");
  EXPECT_EQ(t->VSGd1->columnEditMask(16), "");
  EXPECT_EQ(t->Panel3D4->caption(), "C1:R1");
  EXPECT_EQ(t->StatusBar1->caption().trimmed(), "Employee Data - Employee Sick Leave Tracker");
  EXPECT_EQ(t->Command7->caption(), "Copy Employee Name/Auth to Next Year(&Yr)");
  EXPECT_FALSE(t->Command4->isVisible());
  EXPECT_FALSE(t->mOT->isVisible());
  EXPECT_FALSE(t->Command6->isEnabled());
  // Filling in Used and Bal on opening does not count as a change, or every visit would end in a
  // save question.
  EXPECT_EQ(t->YearChangedFlag, 0);
  EXPECT_EQ(t->currentHelpTopic(), 5100);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  // The column shares of the grid's width.
  const int w = t->VSGd1->widthTwips();
  // Widths are in twips and come from rounded shares of the grid's width, hence the tolerance of
  // 2.
  EXPECT_NEAR(t->VSGd1->columnWidth(1), w * 0.21, 2);
  EXPECT_NEAR(t->VSGd1->columnWidth(16), w * 0.049, 2);
}

// Every figure of the grid shows whole in its column at the window's sizes: a balance of
// five characters, the capped Used and a six-character Auth included.
TEST_F(LeaveTrackerTest, EveryFigureShowsWholeInItsColumnAtBothSizes) {
  store("2014", {{1, 1, "Jones"},
                 {1, 2, "7.50"},
                 {1, 15, "30.00"},
                 {2, 1, "Smith"},
                 {2, 2, "999.99"},
                 {2, 3, "999.99"},
                 {2, 15, "999.99"},
                 {3, 1, "Brown"},
                 {3, 2, "0.50"},
                 {3, 15, "12.00"}});
  SickLeaveScreen* t = open();
  // 30.00 - 7.50 is 22.50, the five-character balance; in row 2 two months of 999.99 are capped to
  // a single 999.99.
  ASSERT_EQ(t->cell(1, 16), "22.50");
  ASSERT_EQ(t->cell(2, 14), "999.99");
  for (const QSize size : {QSize(1280, 1004), QSize(1024, 748), QSize(1100, 800)}) {
    SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
    t->resize(size);
    settle();
    // Cut cells are collected first, so that one failure names all of them with their column
    // widths.
    QStringList cut;
    for (int row = 1; row <= 3; ++row)
      for (int col = 2; col < t->VSGd1->cols(); ++col)
        if (!t->VSGd1->cellTextShownWhole(row, col))
          cut << QStringLiteral("\"%1\" at %2,%3 in %4 twips")
                     .arg(t->VSGd1->cellText(row, col))
                     .arg(row)
                     .arg(col)
                     .arg(t->VSGd1->columnWidth(col));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
  }
}

TEST_F(LeaveTrackerTest, TheTwoKinds) {
  // The fields are what differs between the two trackers. The opener is a function because each
  // kind is a class of its own, while the checks run through the shared base.
  struct Kind {
    std::function<LeaveTracker*()> open;
    const char* caption;
    const char* title;
    const char* yearFile;
    const char* countFile;
    int backup;
    int help;
    const char* exportName;
  };
  const Kind kinds[] = {
      {[this] { return static_cast<LeaveTracker*>(open<SickLeaveScreen>()); },
       "Employee Data - Employee Sick Leave Tracker", "Employee Sick Leave Tracker", "2014.Sl1", "2014.Sl2", 44, 5100,
       "Sick Leave2014.xls"},
      {[this] { return static_cast<LeaveTracker*>(open<VacationScreen>()); },
       "Employee Data - Employee Vacation Tracker", "Employee Vacation Tracker", "2014.Vl1", "2014.Vl2", 46, 5110,
       "Vacation2014.xls"},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.title);
    LeaveTracker* t = k.open();
    EXPECT_EQ(t->windowTitle(), k.caption);
    EXPECT_EQ(t->Panel3D3->caption(), k.title);
    EXPECT_EQ(t->currentHelpTopic(), k.help);
    // The edit marks the year changed, which is what makes the exit button ask.
    editCell(t, 1, 1, QString("Name of ") + k.title);
    dialogs_.clear();
    // Cancel keeps the tracker open, so that the same window can go on to save, copy, back up and
    // export.
    dialogs_.answer(AnswerCancel);
    t->Command3->click();
    EXPECT_EQ(lastAsked().text, QString("Save changes made to 2014 ") + k.title + " before Exiting?");
    EXPECT_EQ(lastAsked().title, k.title);
    // Saving clears the mark, so the backup further down starts without a save question and needs
    // no queued answer.
    t->Command5->click();
    EXPECT_TRUE(fileExists(k.yearFile));
    EXPECT_TRUE(fileExists(k.countFile));
    t->CopyGridToClipboard();
    EXPECT_EQ(lastAsked().text, QString("Current ") + k.title + " has been copied to the Windows Clipboard.");
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QString("2014 ") + k.title + "\r\n\r\n"));
    t->mUBack->trigger();
    settle();
    EXPECT_EQ(BackupStandIn::handed().last(), (QList<int>{k.backup, 0, 2014}));
    t->mUExport->trigger();
    EXPECT_EQ(t->SSPanel2->Text4()->text(), k.exportName);
    t->CloseSpreadsheetExport();
  }
  // The same year of the two kinds is kept apart.
  EXPECT_EQ(SickLeaveScreen::instance()->cell(1, 1), "Name of Employee Sick Leave Tracker");
  EXPECT_EQ(VacationScreen::instance()->cell(1, 1), "Name of Employee Vacation Tracker");
  // Typing the year again loads it from the files, so the name shown afterwards no longer comes
  // from the cells edited before.
  SickLeaveScreen::instance()->Combo1->setEditText("2014");
  SickLeaveScreen::instance()->EnterTypedYear();
  EXPECT_EQ(SickLeaveScreen::instance()->cell(1, 1), "Name of Employee Sick Leave Tracker");
}

TEST_F(LeaveTrackerTest, EscapeClosesTheExportPanelFirstThenLeaves) {
  store("2014", {{1, 1, "Jones"}});
  SickLeaveScreen* t = open();
  t->mUExport->trigger();
  ASSERT_TRUE(t->SSPanel2->isVisible());
  // The key goes to the exit button, outside the panel, and must still close the panel before the
  // screen.
  pressKey(t->Command3, Qt::Key_Escape);
  EXPECT_FALSE(t->SSPanel2->isVisible());
  EXPECT_NE(Screen::find("SICKLEAVE1"), nullptr);
  EXPECT_EQ(t->StatusBar1->caption().trimmed(), "Employee Data - Employee Sick Leave Tracker");
  pressKey(t->Command3, Qt::Key_Escape);
  settle();
  EXPECT_EQ(Screen::find("SICKLEAVE1"), nullptr);
}

TEST_F(LeaveTrackerTest, PopupShowsCopyOnlyWhileRowOneHasAName) {
  SickLeaveScreen* t = open();
  t->PrepareOptionsPopup(QPoint(10, 10));
  EXPECT_FALSE(t->mOCopy->isVisible());
  t->mO->close();
  settle();
  t->VSGd1->setCellText(1, 1, "Jones");
  // The current cell is moved away first, so that the popup's return to row 1, column 1 can be
  // seen.
  t->VSGd1->setCurrentCell(5, 5);
  t->PrepareOptionsPopup(QPoint(10, 10));
  EXPECT_TRUE(t->mOCopy->isVisible());
  EXPECT_EQ(t->VSGd1->row(), 1);
  EXPECT_EQ(t->VSGd1->col(), 1);
  t->mO->close();
  settle();
  EXPECT_FALSE(t->mOCopy->isVisible()) << "hidden again when the menu closes";
}

// ---- Files

TEST_F(LeaveTrackerTest, SaveWritesBothFilesAndTheGridReadsBack) {
  // A count of 53 gives rows 1 to 52, which makes row 52 the last one that can be edited.
  store("2014", {}, 53);
  SickLeaveScreen* t = open();
  editCell(t, 1, 1, "Jones");
  editCell(t, 1, 2, "2.5");
  editCell(t, 1, 15, "10");
  editCell(t, 52, 1, "Last");
  t->Command5->click();
  EXPECT_EQ(t->YearChangedFlag, 0);
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "no message";
  const QByteArray bytes = readFile("2014.Sl1");
  // 52 rows of 16 cells are 832 lines, blank rows included.
  EXPECT_EQ(bytes.count("\r\n"), 52 * 16);
  QByteArray first = "\"Jones\"\r\n\"2.50\"\r\n";
  // The eleven empty lines are February to December; Used, Auth and Bal follow, with 10.00 - 2.50
  // = 7.50.
  for (int i = 0; i < 11; ++i) first += "\"\"\r\n";
  first += "\"2.50\"\r\n\"10.00\"\r\n\"7.50\"\r\n";
  EXPECT_TRUE(bytes.startsWith(first));
  EXPECT_EQ(readFile("2014.Sl2"), "\"53\"\r\n");
  // The grid is altered after the save and the year typed again, so the name that comes back can
  // only have been read from the file.
  t->VSGd1->setCellText(1, 1, "Changed");
  dialogs_.answer(AnswerNo);
  typeYear(t, "2014");
  EXPECT_EQ(t->cell(1, 1), "Jones");
  EXPECT_EQ(t->cell(52, 1), "Last");
  EXPECT_EQ(t->RowCount(), 53);
}

TEST_F(LeaveTrackerTest, AYearWithoutFilesOpensFiftyBlankRowsAndWritesNothing) {
  SickLeaveScreen* t = open();
  EXPECT_EQ(t->RowCount(), 51);
  for (int r = 1; r <= 50; ++r) EXPECT_EQ(t->cell(r, 1), "");
  t->Command3->click();
  settle();
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "no question until something is typed";
  EXPECT_TRUE(QDir(folder_.path()).entryList({"*.Sl1", "*.Sl2"}, QDir::Files).isEmpty());
}

TEST_F(LeaveTrackerTest, AFailedSaveIsReportedKeepsTheMarkAndBothOldFiles) {
  store("2014", {{1, 1, "Old"}});
  const QByteArray oldYear = readFile("2014.Sl1");
  SickLeaveScreen* t = open();
  editCell(t, 1, 1, "New");
  blockFile("2014.Sl2");
  dialogs_.clear();
  t->Command5->click();
  EXPECT_EQ(lastAsked().text,
            "The 2014 Employee Sick Leave Tracker could not be saved!\rCheck that the program folder can be written to "
            "and try again.");
  EXPECT_EQ(lastAsked().title, "Employee Sick Leave Tracker");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  // The mark must stay set after a failed save, or leaving the screen would drop the edits without
  // a question.
  EXPECT_EQ(t->YearChangedFlag, 1);
  EXPECT_EQ(readFile("2014.Sl1"), oldYear);
  // Exit, the close box and the year list's question stop at the failure.
  dialogs_.answer(AnswerYes);
  // Yes starts the save again, and it fails again, so the exit has to be given up to keep the
  // unsaved name.
  t->Command3->click();
  settle();
  EXPECT_NE(Screen::find("SICKLEAVE1"), nullptr);
  dialogs_.answer(AnswerYes);
  t->close();
  settle();
  EXPECT_NE(Screen::find("SICKLEAVE1"), nullptr);
  dialogs_.answer(AnswerYes);
  // Index 20 is 2020. The choice is refused because the save before it fails, and the grid keeps
  // 2014.
  t->Combo1->setCurrentIndex(20);
  t->SelectYearFromList();
  EXPECT_EQ(t->OpenYear, "2014");
  EXPECT_EQ(t->cell(1, 1), "New");
}

TEST_F(LeaveTrackerTest, NamesCopyAndYearCopy) {
  store("2014", {{1, 1, "Jones"}, {1, 2, "2.50"}, {1, 15, "10.00"}});
  SickLeaveScreen* t = open();
  editCell(t, 2, 15, "5");  // unsaved, an Auth without a name
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  t->Command7->click();
  EXPECT_EQ(lastAsked().text, "Copy 2014 file (Employee Names and Auth Only) to 2015?");
  EXPECT_EQ(lastAsked().title, "Copy Year");
  EXPECT_EQ(lastAsked().defaultButton, 2);
  EXPECT_FALSE(fileExists("2015.Sl1"));
  dialogs_.answer(AnswerYes);
  t->Command7->click();
  // Loaded rows count from 0: index 1 is January, 13 is Used and 14 is Auth. The months and the
  // computed Used stay behind.
  LeaveYearData next = t->files().load("2015");
  EXPECT_EQ(next.rows[0][0], "Jones");
  EXPECT_EQ(next.rows[0][1], "");
  EXPECT_EQ(next.rows[0][13], "");
  EXPECT_EQ(next.rows[0][14], "10.00");
  EXPECT_EQ(next.rows[1][14], "5.00") << "as shown, saved or not";
  EXPECT_EQ(t->YearChangedFlag, 1) << "the shown year is untouched";
  // The year copy takes the saved files only.
  dialogs_.answer(AnswerYes);
  t->mECY->trigger();
  EXPECT_EQ(lastAsked().text, "Copy 2014 file to 2015?");
  // Row 2's Auth of 5.00 stands in the grid but not in 2014.Sl1, so equal bytes show that the
  // saved file was copied and not the grid.
  EXPECT_EQ(readFile("2015.Sl1"), readFile("2014.Sl1"));
  EXPECT_EQ(readFile("2015.Sl2"), "\"51\"\r\n");
  // Failures are reported and leave next year's files whole.
  blockFile("2015.Sl2");
  const QByteArray kept = readFile("2015.Sl1");
  dialogs_.answer(AnswerYes);
  dialogs_.answer(AnswerYes);  // 2015 now holds 2014's entries: replace them
  t->Command7->click();
  EXPECT_EQ(lastAsked().text, "The names could not be copied to 2015.");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  dialogs_.answer(AnswerYes);
  t->mECY->trigger();
  EXPECT_EQ(lastAsked().text, "The 2014 Employee Sick Leave Tracker files could not be copied to 2015.");
  EXPECT_EQ(readFile("2015.Sl1"), kept);
  // From 2089 the names go to 2090.
  typeYear(t, "2089");
  dialogs_.answer(AnswerYes);
  // 2089 is the last year of the list, yet the copy still goes one year past it.
  t->Command7->click();
  EXPECT_TRUE(fileExists("2090.Sl1"));
  EXPECT_TRUE(fileExists("2090.Sl2"));
}

TEST_F(LeaveTrackerTest, NamesCopyOverEntriesOfNextYearAsksFirst) {
  store("2014", {{1, 1, "Jones"}, {1, 15, "10.00"}});
  struct Case {
    int answer;
    bool replaced;
  };
  // The Yes case comes last because the check after the loop needs 2015 to hold names and Auth
  // only.
  for (const Case c : {Case{AnswerNo, false}, Case{AnswerYes, true}}) {
    // Stored anew for each case, since a Yes replaces it. The 1.50 in March is the month entry
    // that brings up the second question.
    store("2015", {{1, 1, "Smith"}, {1, 4, "1.50"}, {1, 15, "8.00"}, {2, 1, "Brown"}});
    const QByteArray year = readFile("2015.Sl1");
    const QByteArray count = readFile("2015.Sl2");
    SickLeaveScreen* t = open();
    dialogs_.clear();
    // The first answer is for the copy question, the second for the replacement. They are used in
    // the order they are queued.
    dialogs_.answer(AnswerYes);
    dialogs_.answer(c.answer);
    t->Command7->click();
    ASSERT_EQ(dialogs_.asked().size(), 2);
    EXPECT_EQ(lastAsked().text, "2015 already holds leave entries. Replace them with the names and Auth of 2014?");
    EXPECT_EQ(lastAsked().title, "Copy Year");
    EXPECT_EQ(lastAsked().defaultButton, 2);
    if (c.replaced) {
      const LeaveYearData next = t->files().load("2015");
      EXPECT_EQ(next.rows[0][0], "Jones");
      EXPECT_EQ(next.rows[0][3], "");
      EXPECT_EQ(next.rows[0][14], "10.00");
    } else {
      // A No at the second question must leave both files as they were, byte for byte.
      EXPECT_EQ(readFile("2015.Sl1"), year);
      EXPECT_EQ(readFile("2015.Sl2"), count);
    }
  }
  // Names and Auth without a month entry are copied over without the second question.
  SickLeaveScreen* t = open();
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  t->Command7->click();
  EXPECT_EQ(dialogs_.asked().size(), 1);
}

// ---- Year list

TEST_F(LeaveTrackerTest, TypedYears) {
  store("1990", {{1, 1, "First"}});
  store("1995", {{1, 1, "Ninety-five"}});
  store("2089", {{1, 1, "Last"}});
  SickLeaveScreen* t = open();
  // Typed years run from 1990 to 2089, further back than the list. A number outside goes to the
  // nearer end, so 1985 opens 1990 and 3000 opens 2089; plain letters open 1990 too. A space after
  // the year is ignored, but a year followed by anything else is refused with a message.
  const std::pair<const char*, const char*> cases[] = {
      {"1985", "1990"},  {"3000", "2089"},    {"1995", "1995"},      {"letters", "1990"},
      {"2014 ", "2014"}, {"2014 x", nullptr}, {"1999../x", nullptr}, {"2014/", nullptr},
  };
  for (const auto& [typed, opened] : cases) {
    SCOPED_TRACE(typed);
    // Going back to 2014 each time gives a refused entry a known year to stay on.
    typeYear(t, "2014");
    dialogs_.clear();
    typeYear(t, QString::fromLatin1(typed));
    if (opened) {
      EXPECT_EQ(t->OpenYear, opened);
      EXPECT_TRUE(dialogs_.asked().isEmpty());
    } else {
      EXPECT_EQ(t->OpenYear, "2014");
      EXPECT_EQ(lastAsked().text, "Please enter a four-digit year.");
    }
  }
  typeYear(t, "1995");
  EXPECT_EQ(t->cell(1, 1), "Ninety-five");
  // The year is part of the file name, so 1999../x would name a file in the folder above if it
  // were taken as typed.
  EXPECT_FALSE(QFile::exists(folder_.filePath("../x.Sl1")));
}

TEST_F(LeaveTrackerTest, TheYearListQuestionAndChoosingAYear) {
  store("2015", {{1, 1, "Next"}}, 80);
  SickLeaveScreen* t = open();
  editCell(t, 1, 2, "1");
  dialogs_.clear();
  dialogs_.answer(AnswerCancel);
  // The question comes as the list gets the focus, before a year is chosen. Cancel leaves the mark
  // set, so the choice itself asks once more.
  t->AskSaveOnYearListFocus();
  EXPECT_EQ(lastAsked().text, kQuestion);
  EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(t->YearChangedFlag, 1);
  dialogs_.answer(AnswerCancel);
  t->Combo1->setCurrentIndex(15);  // 2015
  t->SelectYearFromList();
  EXPECT_EQ(dialogs_.asked().size(), 2) << "asked again after Cancel";
  EXPECT_EQ(t->OpenYear, "2014");
  dialogs_.answer(AnswerNo);
  t->AskSaveOnYearListFocus();
  EXPECT_EQ(t->YearChangedFlag, 0);
  EXPECT_EQ(t->Panel3D4->caption(), "");
  // No has cleared the mark, so this choice goes through without a question and needs no queued
  // answer.
  t->Combo1->setCurrentIndex(15);
  t->SelectYearFromList();
  EXPECT_EQ(t->OpenYear, "2015");
  EXPECT_EQ(t->RowCount(), 80);
  EXPECT_EQ(t->cell(1, 1), "Next");
  EXPECT_EQ(t->cell(1, 2), "") << "no cell of the year before";
  EXPECT_FALSE(fileExists("2014.Sl1"));
  editCell(t, 1, 2, "7");
  dialogs_.answer(AnswerYes);
  t->AskSaveOnYearListFocus();
  // Read from the files rather than the grid, which shows that Yes saved the edit in its
  // two-decimal form.
  EXPECT_EQ(t->files().load("2015").rows[0][1], "7.00");
  t->Combo1->setCurrentIndex(14);
  t->SelectYearFromList();
  // 2014 was never saved, so it opens with the default count of 51 in place of the 80 rows of
  // 2015.
  EXPECT_EQ(t->RowCount(), 51) << "a shorter year replaces the rows";
}

// ---- Editing

TEST_F(LeaveTrackerTest, CellValidation) {
  SickLeaveScreen* t = open();
  t->VSGd1->setCellText(1, 1, "Jones");
  // Each entry gives the column, the typed text, the text the cell ends with, and the message or
  // nullptr for none. Zero, negative, empty and non-numeric amounts clear the cell, while one that
  // is too large is set to 999.99. The name column takes commas and is not checked as a number.
  checkTypedCells(t, {
                         {2, "2.5", "2.50", nullptr},
                         {2, "0", "", "Cell entries must be numbers only!"},
                         {2, "-3", "", "Cell entries must be numbers only!"},
                         {2, "abc", "", "Cell entries must be numbers only!"},
                         {2, "", "", "Cell entries must be numbers only!"},
                         {2, "1500", "999.99", "Cell entries are limited to 999.99!"},
                         {13, "999.9", "999.90", nullptr},
                         {15, "12", "12.00", nullptr},
                         {1, "Smith, J", "Smith, J", nullptr},
                     });
  // The editor takes five characters in the months: "1200.5" arrives as "1200." and is capped.
  t->VSGd1->setFocus();
  t->VSGd1->setCurrentCell(4, 2);
  // The focused widget is looked up for every key, because the first one opens the cell editor,
  // which then takes the focus.
  for (QChar ch : QString("1200.5")) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
  EXPECT_EQ(t->Text1->text(), "999.99") << "the Input Box mirrors the editor, with its own cap";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(t->cell(4, 2), "999.99");
  EXPECT_EQ(lastAsked().text, "Cell entries are limited to 999.99!");
}

TEST_F(LeaveTrackerTest, InputBoxRule) {
  SickLeaveScreen* t = open();
  clickCell(t, 2, 3);
  t->Text1->setFocus();
  // The box writes into the grid's current cell, so the grid must keep that cell marked while the
  // focus is elsewhere.
  EXPECT_EQ(t->VSGd1->highlight(), GridHighlight::Always);
  // In an amount column a comma is dropped, so "1,5" becomes 15 and not 1.5. An amount over the
  // cap is replaced with one beep and no message. Text that is no number stays as typed, and "2.5"
  // stays so in the box while the cell gets 2.50.
  const struct {
    const char* typed;
    const char* box;
    const char* cell;
    int beeps;
  } cases[] = {
      {"1,5", "15", "15.00", 0}, {",", "", "", 0},          {"2000", "999.99", "999.99", 1},
      {"abc", "abc", "abc", 0},  {"2.5", "2.5", "2.50", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    t->Text1->clear();
    // The beep counter runs on through the test, so each case compares the difference.
    const int beeps = beepCount();
    QTest::keyClicks(t->Text1, c.typed);
    EXPECT_EQ(t->Text1->text(), c.box);
    EXPECT_EQ(t->cell(2, 3), c.cell);
    EXPECT_EQ(beepCount() - beeps, c.beeps);
  }
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(t->YearChangedFlag, 1);
  // The name column: thirty typed characters; a longer stored text and its commas kept whole.
  clickCell(t, 4, 1);
  t->Text1->clear();
  QTest::keyClicks(t->Text1, QString(35, 'a'));
  EXPECT_EQ(t->Text1->text(), QString(30, 'a'));
  EXPECT_EQ(t->cell(4, 1), QString(30, 'a'));
  t->VSGd1->setCellText(5, 1, "Smith, John of the longest name here");
  clickCell(t, 5, 1);
  // The text has 36 characters. The limit of thirty acts on typing only: showing a stored name in
  // the box neither cuts it nor writes a shorter one back.
  EXPECT_EQ(t->Text1->text(), "Smith, John of the longest name here");
  EXPECT_EQ(t->cell(5, 1), "Smith, John of the longest name here");
  t->Command3->setFocus();
  EXPECT_EQ(t->VSGd1->highlight(), GridHighlight::Never);
}

TEST_F(LeaveTrackerTest, UsedAndBalFollowValidatedEdits) {
  SickLeaveScreen* t = open();
  editCell(t, 1, 1, "Jones");
  editCell(t, 1, 2, "400");
  editCell(t, 1, 3, "400");
  editCell(t, 1, 4, "400");
  EXPECT_EQ(t->cell(1, 14), "999.99");
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "the cap shows no message";
  editCell(t, 1, 15, "999.99");
  // Bal uses the capped Used: 999.99 - 999.99 is .00, where the true sum of 1200 would give
  // -200.01.
  EXPECT_EQ(t->cell(1, 16), ".00");
  EXPECT_EQ(t->VSGd1->cellForeColour(1, 16), QColor(Qt::black));
  EXPECT_TRUE(t->VSGd1->cellBold(1, 16));
  // Months cleared keep the last Used and Bal; a row without a name is not computed.
  for (int c = 2; c <= 4; ++c) editCell(t, 1, c, "");
  // Clearing the months one by one gives sums of 800, 400 and 0. A sum of 0 is not computed, so
  // the 400.00 of the step before remains.
  EXPECT_EQ(t->cell(1, 14), "400.00") << "the last sum above 0";
  editCell(t, 2, 2, "5");
  // Row 2 has an amount but no name.
  EXPECT_EQ(t->cell(2, 14), "");
  // Clicks on Used and Bal move to the name.
  for (int col : {14, 16}) {
    // Both columns are computed, so a click there must not leave the cell open for typing.
    clickCell(t, 1, col);
    EXPECT_EQ(t->VSGd1->col(), 1);
  }
  // Auth lies between the two computed columns but is typed in, so the click stays.
  clickCell(t, 1, 15);
  EXPECT_EQ(t->VSGd1->col(), 15);
  EXPECT_EQ(t->Panel3D4->caption(), "C15:R1");
}

TEST_F(LeaveTrackerTest, CopyRightAndItsEnabling) {
  SickLeaveScreen* t = open();
  editCell(t, 2, 1, "Jones");
  editCell(t, 2, 4, "4");  // March
  clickCell(t, 2, 4);
  EXPECT_TRUE(t->mECR->isEnabled());
  t->mECR->trigger();
  for (int c = 4; c <= 13; ++c) EXPECT_EQ(t->cell(2, c), "4.00") << c;
  // March to December are ten months of 4.00.
  EXPECT_EQ(t->cell(2, 14), "40.00") << "Used follows";
  EXPECT_EQ(t->VSGd1->col(), 4);
  for (int col : {1, 13}) {
    // The name is no amount to copy, and December has no month to its right.
    clickCell(t, 2, col);
    EXPECT_FALSE(t->mECR->isEnabled()) << col;
  }
  clickCell(t, 2, 15);
  // Setting the text directly runs no rule, so Bal is still that of the old row. CopyCellToRight
  // then copies nothing from Auth but does compute the row: 9.00 - 40.00 = -31.00.
  t->VSGd1->setCellText(2, 15, "9.00");
  t->CopyCellToRight();
  EXPECT_EQ(t->cell(2, 16), "-31.00") << "nothing copied from Auth; Bal computed";
}

TEST_F(LeaveTrackerTest, DeleteRowWithEachAnswer) {
  store("2014", {{1, 1, "A"}, {2, 1, "B"}, {3, 1, "C"}, {3, 2, "5.00"}}, 55);
  SickLeaveScreen* t = open();
  // Yes comes last because it alone changes the grid; after the other two answers row 2 is still
  // B.
  for (int answer : {int(AnswerNo), int(AnswerCancel), int(AnswerYes)}) {
    SCOPED_TRACE(answer);
    // The row is clicked again for each answer, since the question, however answered, ends with
    // the button disabled and the current cell back at row 1, column 1.
    clickCell(t, 2, 3);
    EXPECT_TRUE(t->Command6->isEnabled());
    const int rows = t->RowCount();
    dialogs_.clear();
    dialogs_.answer(answer);
    t->Command6->click();
    EXPECT_EQ(lastAsked().text, "Do you really want to delete this row?");
    EXPECT_EQ(lastAsked().title, "Delete Row");
    EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(lastAsked().defaultButton, 2);
    EXPECT_NE(t->VSGd1->cellBackColour(2, 1), QColor(255, 0, 0)) << "the colour comes back";
    EXPECT_EQ(t->RowCount(), answer == AnswerYes ? rows - 1 : rows);
    // After the delete the rows below move up, so C takes the place of B.
    EXPECT_EQ(t->cell(2, 1), answer == AnswerYes ? "C" : "B");
    EXPECT_FALSE(t->Command6->isEnabled());
    EXPECT_EQ(t->VSGd1->row(), 1);
    EXPECT_EQ(t->VSGd1->col(), 1);
  }
  EXPECT_EQ(t->RowCount(), 54);
  EXPECT_EQ(t->YearChangedFlag, 1);
}

TEST_F(LeaveTrackerTest, InsertRowAndItsLimit) {
  store("2014", {{1, 1, "A"}, {2, 1, "B"}});
  SickLeaveScreen* t = open();
  clickCell(t, 2, 1);
  // Each insert puts a blank row at the clicked row and stays there, so two of them move B from
  // row 2 to row 4 and raise the count from 51 to 53.
  t->mOIn->trigger();
  t->mOIn->trigger();
  EXPECT_EQ(t->RowCount(), 53);
  EXPECT_EQ(t->cell(2, 1), "");
  EXPECT_EQ(t->cell(3, 1), "");
  EXPECT_EQ(t->cell(4, 1), "B");
  EXPECT_EQ(t->VSGd1->row(), 2);
  EXPECT_EQ(t->YearChangedFlag, 1);
  // At 9,001 data rows the insert is refused.
  store("2016", {}, 9002);
  // The inserts marked 2014 as changed, so typing another year asks first.
  dialogs_.answer(AnswerNo);
  typeYear(t, "2016");
  // The count includes the heading row: 9,002 stands for 9,001 rows of data, the figure named in
  // the message.
  EXPECT_EQ(t->RowCount(), 9002);
  clickCell(t, 5, 1);
  dialogs_.clear();
  t->InsertGridRow();
  EXPECT_EQ(lastAsked().text, "The tracker holds 9,001 rows, the most it can keep.\rDelete a row first.");
  EXPECT_EQ(lastAsked().title, "Insert Row");
  EXPECT_EQ(lastAsked().icon, MessageIcon::Information);
  EXPECT_EQ(t->RowCount(), 9002);
}

TEST_F(LeaveTrackerTest, TheClickedRowAcrossOpeningsAndVisits) {
  store("2015", {}, 80);
  SickLeaveScreen* t = open();
  dialogs_.clear();
  // Without a clicked row both actions return quietly, with no question and no change.
  t->DeleteGridRow();
  t->InsertGridRow();
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "nothing before any click";
  EXPECT_EQ(t->RowCount(), 51);
  typeYear(t, "2015");
  // Row 60 exists in 2015, which has 79 data rows, but not in 2014, which has 50.
  clickCell(t, 60, 1);
  dialogs_.answer(AnswerNo);  // the click marked the year changed
  typeYear(t, "2014");
  dialogs_.clear();
  t->DeleteGridRow();
  t->InsertGridRow();
  EXPECT_TRUE(dialogs_.asked().isEmpty()) << "row 60 is gone from the year opened since";
  EXPECT_EQ(t->RowCount(), 51);
  clickCell(t, 20, 1);
  dialogs_.answer(AnswerNo);
  t->Command3->click();
  settle();
  t = open();
  // The new window has had no click. It inserts at row 20 because the clicked row is kept outside
  // the window.
  t->InsertGridRow();
  EXPECT_EQ(t->RowCount(), 52) << "the clicked row survives leaving the screen";
}

TEST_F(LeaveTrackerTest, SortTidying) {
  std::vector<std::tuple<int, int, QString>> cells;
  // The names stand in rows 3, 8 and so on to 48, with blank rows between them, and their Auth
  // falls from 10.00 to 1.00, so an ascending sort has to turn them round.
  for (int i = 0; i < 10; ++i) {
    cells.emplace_back(5 * i + 3, 1, QString("Name%1").arg(i));
    cells.emplace_back(5 * i + 3, 15, QString("%1.00").arg(10 - i));
  }
  cells.emplace_back(2, 2, "5.00");  // an amount without a name is kept
  store("2014", cells, 60);
  SickLeaveScreen* t = open();
  t->VSGd1->setCurrentCell(1, 15);
  t->VSGd1->sort(15, GridSortOrder::Ascending);
  // The tidying hangs on the sorted signal, sent here by hand after the sort. It brings the named
  // rows to the top and keeps the row count.
  emit t->VSGd1->sorted(15, GridSortOrder::Ascending);
  EXPECT_EQ(t->RowCount(), 60);
  for (int r = 1; r <= 10; ++r) EXPECT_FALSE(t->cell(r, 1).isEmpty()) << r;
  for (int r = 11; r <= 59; ++r) EXPECT_TRUE(t->cell(r, 1).isEmpty()) << r;
  QStringList auth;
  for (int r = 1; r <= 10; ++r) auth << t->cell(r, 15);
  QStringList sorted = auth;
  // Compared as numbers, because as text "10.00" would come before "2.00".
  std::sort(sorted.begin(), sorted.end(),
            [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
  EXPECT_EQ(auth, sorted);
  int amounts = 0;
  for (int r = 11; r <= 59; ++r) amounts += t->cell(r, 2) == "5.00";
  // The nameless amount must appear exactly once below the names, neither lost nor doubled by
  // moving rows.
  EXPECT_EQ(amounts, 1);
  EXPECT_EQ(t->YearChangedFlag, 1);
  // A descending sort is left as sorted.
  t->YearChangedFlag = 0;
  t->VSGd1->sort(1, GridSortOrder::Descending);
  // Taken between the sort and the signal, so that only a change made by the signal's handler
  // would show.
  const QString top = t->cell(1, 1);
  emit t->VSGd1->sorted(1, GridSortOrder::Descending);
  EXPECT_EQ(t->cell(1, 1), top);
  EXPECT_EQ(t->YearChangedFlag, 0);
  t->VSGd1->setCellText(7, 1, "Jones");
  t->ShowScrollTip(7);
  EXPECT_EQ(t->VSGd1->scrollTipText(), " Row 7: Jones ");
}

// ---- Printing

TEST_F(LeaveTrackerTest, PrintPanelLaysOutTheTrackerPrintout) {
  store("2014", {{1, 1, "Jones"}, {1, 2, "2.50"}, {1, 15, "1.00"}, {70, 1, "Late"}}, 80);
  SickLeaveScreen* t = open();
  t->Command2->click();
  ASSERT_TRUE(t->SSPanel80->isShown());
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_FALSE(t->SSCheck1->isVisible());
  EXPECT_TRUE(t->SSFrame80_2->isEnabled());
  EXPECT_EQ(t->currentHelpTopic(), 1014);
  // Reads the panel's document anew on each call and gathers the text of all its pages, so a row
  // is found wherever the breaks fall.
  auto runs = [t] {
    QStringList out;
    const auto doc = t->SSPanel80->layout().document();
    for (int p = 0; p < doc->pageCount(); ++p)
      for (const TextRun* r : doc->textRuns(p)) out << r->text;
    return out;
  };
  EXPECT_TRUE(runs().contains(" Employee Sick Leave Tracker For 2014"));
  EXPECT_TRUE(runs().contains("Late")) << "every row the count covers";
  // Jones has 1.00 - 2.50, which opening the year worked out; the stored file has no Bal.
  EXPECT_TRUE(runs().contains("-1.50"));
  t->SSOption83[2]->click();
  EXPECT_EQ(t->GridlineOption, 2);
  pressKey(t->Command3, Qt::Key_Escape);
  EXPECT_FALSE(t->SSPanel80->isShown());
  EXPECT_NE(Screen::find("SICKLEAVE1"), nullptr);
  EXPECT_EQ(t->currentHelpTopic(), 5100);
}

// ---- Tools

TEST_F(LeaveTrackerTest, ExportWritesEveryRowOfSeventeenFields) {
  store("2014", {{1, 1, "A"}, {1, 2, "1.00"}, {2, 1, "B"}, {3, 1, "C"}});
  SickLeaveScreen* t = open();
  t->mUExport->trigger();
  EXPECT_EQ(t->SSPanel2->Text4()->text(), "Sick Leave2014.xls");
  t->SSPanel2->SSCommand23()->click();
  // Splitting at LF leaves the CR on each line and adds an empty piece after the last one: a
  // heading, 50 rows and that piece make 52.
  const QList<QByteArray> lines = readFile("Sick Leave2014.xls").split('\n');
  ASSERT_EQ(lines.size(), 52);  // 51 lines, each ending in CR LF
  EXPECT_EQ(lines[0], "\tEmployee Name\tJan\tFeb\tMar\tApr\tMay\tJun\tJul\tAug\tSep\tOct\tNov\tDec\tUsed\tAuth\tBal\r");
  // Eleven empty months follow January, then Used; Bal stays empty because the row has no Auth.
  // The first field is the empty heading column.
  EXPECT_EQ(lines[1], "\tA\t1.00" + QByteArray("\t").repeated(11) + "\t1.00\t\t\r");
  EXPECT_EQ(lines[50].count('\t'), 16);
}

TEST_F(LeaveTrackerTest, ClipboardTextByteForByte) {
  store("2014", {{1, 1, "Jones"},
                 {1, 2, "2.50"},
                 {1, 15, "4.00"},
                 {2, 2, "7.00"},
                 {3, 1, " "},
                 {4, 1, "Maintenance Engineer Smith"}});
  SickLeaveScreen* t = open();
  t->CopyGridToClipboard();
  EXPECT_EQ(lastAsked().title, "Copy Option");
  const QFontMetrics fm(t->font());
  // The copy pads a name with spaces until it is at least 60 pixels wide in the window's font, so
  // the expected text is measured with the same font. A name already wider gets no padding.
  auto pad = [&fm](QString s) {
    while (fm.horizontalAdvance(s) < 60) s += ' ';
    return s;
  };
  QString expected = "2014 Employee Sick Leave Tracker\r\n\r\n      Employee Name    Jan";
  for (const char* m :
       {"Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Used", "Auth", "Bal"})
    expected += QString("\t") + m;
  expected += "\r";
  expected += pad("Jones") + "\t2.50" + QString("\t").repeated(11) + "\t2.50\t4.00\t1.50\r";
  // A name of one space still counts as a name and gets its line. Row 2, with an amount but an
  // empty name, is left out.
  expected += pad(" ") + "\t" + QString("\t").repeated(14) + "\r";
  expected += "Maintenance Engineer Smith\t" + QString("\t").repeated(14) + "\r";
  expected += "\r\n";
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
}

TEST_F(LeaveTrackerTest, SpellCheckCutsNamesToThirtyAndWalksEveryRow) {
  const QString thirty = "Jones Abernathy Wellington Sr";  // 29 letters and one more
  store("2014",
        {{1, 1, "Smiht"}, {2, 1, thirty + "x"}, {3, 1, "Long name of an employee who is here"}, {60, 1, "Smiht"}}, 80);
  SickLeaveScreen* t = open();
  ASSERT_EQ(QString(thirty + "x").size(), 30);
  dialogs_.clear();
  // The replacement has 33 characters, more than a name may keep, so the cut can be seen in row 1.
  dialogs_.choose("Change All", "Smith Abernathy Wellington Junior");
  t->Command15->click();
  EXPECT_EQ(t->cell(1, 1), "Smith Abernathy Wellington Jun") << "a replacement cut to 30";
  EXPECT_EQ(t->cell(2, 1), thirty + "x") << "thirty characters keep their length";
  EXPECT_EQ(t->cell(3, 1), "Long name of an employee who i") << "cut to 30 after its check";
  // The repeated replacement keeps a capital only at its front, unlike the first one in row 1, and
  // is cut to thirty as well.
  EXPECT_EQ(t->cell(60, 1), "Smith abernathy wellington jun") << "change all reaches the rows past 50";
  EXPECT_EQ(t->YearChangedFlag, 1);
  // Help asked from the checker opens the tracker's spelling topic.
  store("2015", {{1, 1, "Rnet"}});
  // The spelling changes marked 2014, so leaving it asks about saving.
  dialogs_.answer(AnswerNo);
  typeYear(t, "2015");
  dialogs_.clear();
  // Help does not end the check, so a second choice is needed to close it.
  dialogs_.choose("Help").choose("Cancel");
  t->Command15->click();
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5050);
}

TEST_F(LeaveTrackerTest, BackupAndRestoreHandOffs) {
  store("2014", {{1, 1, "Today's"}});
  store("2016", {{1, 1, "Saved"}}, 60);
  SickLeaveScreen* t = open();
  typeYear(t, "2016");
  editCell(t, 1, 1, "Unsaved");
  // The save question first; Cancel starts nothing.
  dialogs_.clear();
  dialogs_.answer(AnswerCancel);
  t->mUBack->trigger();
  settle();
  EXPECT_TRUE(BackupStandIn::handed().isEmpty());
  // Yes saves, the backup copies, and the year is opened again from its files.
  BackupStandIn::whileOpen = [this] { writeFile("2016.Sl2", "\"70\"\r\n"); };
  dialogs_.answer(AnswerYes);
  t->mUBack->trigger();
  settle();
  // The list holds one entry, so the cancelled attempt handed nothing over.
  EXPECT_EQ(BackupStandIn::handed(), (QList<QList<int>>{{44, 0, 2016}}));
  EXPECT_EQ(t->OpenYear, "2016");
  EXPECT_EQ(t->RowCount(), 70) << "the count read anew";
  EXPECT_EQ(t->cell(1, 1), "Unsaved");
  // The restore rebuilds the screen on today's year with one heading row.
  BackupStandIn::whileOpen = {};
  t->mURestore->trigger();
  settle();
  // The restore passes 45 and 99 with the year that was open, although the screen then returns to
  // today's year.
  EXPECT_EQ(BackupStandIn::handed().last(), (QList<int>{45, 99, 2016}));
  EXPECT_EQ(t->OpenYear, "2014");
  EXPECT_EQ(t->Combo1->count(), 90);
  EXPECT_EQ(t->RowCount(), 51);
  EXPECT_EQ(t->cell(0, 1), "Employee Name");
  EXPECT_EQ(t->cell(1, 1), "Today's");
  EXPECT_TRUE(t->Command2->isEnabled());
  // With no file for today's year there is no bogus heading row either.
  QFile::remove(path("2014.Sl1"));
  t->mURestore->trigger();
  settle();
  // The name from before must not linger: with its year file gone, 2014 loads as blank rows.
  EXPECT_EQ(t->cell(1, 1), "");
  EXPECT_EQ(t->RowCount(), 51);
}

}  // namespace
}  // namespace qm
