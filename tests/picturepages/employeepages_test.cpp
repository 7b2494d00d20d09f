// The employee picture-page screen: its frame and hand-over, paging, the birthday month,
// the page it lays out and its commands.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <functional>

#include "employeepagefixture.h"
#include "platform/controls.h"
#include "platform/format.h"
#include "platform/print/pagepainter.h"

namespace qm::test {
namespace {

using EmployeeFrameTest = EmployeePageTest;
using EmployeePagingTest = EmployeePageTest;
using BirthdayTest = EmployeePageTest;
using EmployeePageLayoutTest = EmployeePageTest;
using EmployeeCommandTest = EmployeePageTest;

// Counts the notices recorded since the dialogs were last cleared, so a test can tell none, one
// and a repeat apart. The kind is checked too, so another sort of dialog with the same title does
// not count.
int noticesAsked(const ScriptedDialogs& d) {
  int n = 0;
  for (const DialogRecord& r : d.asked()) n += r.kind == u"message" && r.title == u"Print Pictures Restraint";
  return n;
}

// Counts print dialogs by kind alone, whatever their title.
int printsAsked(const ScriptedDialogs& d) {
  int n = 0;
  for (const DialogRecord& r : d.asked()) n += r.kind == u"print";
  return n;
}

// Both ends are included: numbers(2, 4) gives "2", "3", "4". When from is greater than to, the
// list is empty.
QStringList numbers(int from, int to) {
  QStringList out;
  for (int n = from; n <= to; ++n) out.append(QString::number(n));
  return out;
}

// ---- The frame and the hand-over

TEST_F(EmployeeFrameTest, OpeningLayoutStatusBarAndTheSharedNotice) {
  // The mode and the viewer's geometry are set before the page opens, because the page takes its
  // size from the viewer and then hides it.
  programState().DisplayMode = DisplaySize::Smaller;
  StandInEmployeeViewer* viewer = StandInEmployeeViewer::instance();
  viewer->setNormalState();
  viewer->setGeometry(60, 50, 1000, 760);
  EmployeePicturePage* s = openEmployees();
  EXPECT_EQ(s->windowTitle(), "Employee Data - Employee Pictures Display");
  EXPECT_EQ(s->size(), viewer->size());
  EXPECT_FALSE(viewer->isVisible());
  ASSERT_NE(s->StatusBar1, nullptr);
  EXPECT_EQ(s->StatusBar1Panel1->text(), "Employee Data - Employee Pictures Display");
  EXPECT_EQ(s->Label10->text(), PicturePageScreen::CautionText);
  EXPECT_EQ(noticesAsked(dialogs_), 1);
  EXPECT_TRUE(programState().PicturePageNoticeShown);

  // The column: captions and places in twips within the print panel, shifted with its right edge.
  const int shift = s->SSPanel80->columnShift();
  EXPECT_EQ(s->SSFrame3->title(), "Display Options");
  EXPECT_EQ(s->SSOption3[1]->text(), "Only People w/Pictures");
  EXPECT_TRUE(s->SSOption3[0]->isChecked());
  // The column keeps its distance from the panel's right edge, so the designed rectangles are
  // moved sideways by the shift and never down.
  EXPECT_EQ(s->SSFrame2->geometry(), twipsToPixels(QRect(9000, 1230, 2295, 2200)).translated(shift, 0));
  EXPECT_EQ(s->SSFrame4->geometry(), twipsToPixels(QRect(9000, 3460, 2295, 1660)).translated(shift, 0));
  EXPECT_EQ(s->SSFrame1->geometry(), twipsToPixels(QRect(9000, 5160, 2295, 1330)).translated(shift, 0));
  EXPECT_TRUE(s->SSFrame4->isVisible());
  EXPECT_EQ(s->SSFrame4->title(), "Birthday Criteria");
  QStringList captions;
  // Collects the captions in index order, which also fixes the indexes other tests click by: 3 is
  // "Birthdate" and 4 "Anniversary".
  for (QCheckBox* c : s->SSCheck1) {
    captions.append(c->text());
    EXPECT_TRUE(c->isChecked());
  }
  EXPECT_EQ(captions,
            QStringList({"Address", "City, St, Zip", "Telephone Number", "Birthdate", "Anniversary", "Email Address"}));
  EXPECT_EQ(s->SSCheck1[3]->width(), twipsToPixelsX(1215));
  EXPECT_TRUE(s->SSOption1[0]->isChecked());
  EXPECT_EQ(s->SSOption1[1]->text(), "Birthday Month");
  EXPECT_EQ(s->Label6->text(), "Enter Month:");
  EXPECT_EQ(s->Label1->text(), "(Jan,Feb, etc.)");
  EXPECT_EQ(s->SSCommand4->caption(), "Update Data");
  EXPECT_EQ(s->Text1(2)->geometry(), twipsToPixels(QRect(1175, 830, 1000, 300)));
  // The box is reached by its index, and an index without a box gives a null pointer.
  EXPECT_EQ(s->Text1(0), nullptr);

  // While the print options are prepared the status bar says so; then the caption again.
  s->mOprt1();
  EXPECT_EQ(s->StatusBar1Panel1->text(), "Print Options");

  // The notice once per run for both picture screens together.
  s->close();
  settle();
  // Forgets the first opening's notice; both openings that follow, employees and contacts, must
  // then add none.
  dialogs_.clear();
  openEmployees();
  StandInViewer::instance()->showModeless();
  ContactPicturePage* contacts = ContactPicturePage::instance();
  contacts->showModeless();
  activate(contacts);
  EXPECT_EQ(noticesAsked(dialogs_), 0);
}

// Each way out runs against a viewer at a known place. A normal viewer must come back where the
// page was last, a maximized one where it was itself.
TEST_F(EmployeeFrameTest, EveryWayOutGivesTheViewerBackUnlessMaximized) {
  const struct {
    const char* way;
    bool maximized;
  } cases[] = {{"&Cancel", false}, {"&Exit Print Options", false},
               {"Esc", false},     {"close box", false},
               {"&Cancel", true},  {"Esc", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.way) + (c.maximized ? " maximized" : ""));
    // Program state outlives a pass, so the mode is set anew for every case.
    programState().DisplayMode = c.maximized ? DisplaySize::FullScreen : DisplaySize::Smaller;
    StandInEmployeeViewer* viewer = StandInEmployeeViewer::instance();
    if (c.maximized) viewer->setMaximizedState();
    else {
      viewer->setNormalState();
      viewer->setGeometry(100, 80, 900, 700);
    }
    EmployeePicturePage* s = openEmployees();
    const QPoint viewerAt = viewer->pos();
    EXPECT_EQ(s->isMaximizedState(), c.maximized);
    EXPECT_FALSE(viewer->isVisible());
    // Moves the page away from the viewer's 100, 80. A viewer that merely reappeared at its old
    // place would then fail the position check.
    if (!c.maximized) s->move(150, 130);
    const QPoint screenAt = s->pos();
    // Turns null when the page object is destroyed, which tells a real end from a window that was
    // only hidden.
    QPointer<EmployeePicturePage> alive(s);
    const QString way = QString::fromLatin1(c.way);
    if (way == u"&Cancel") s->mOE->trigger();
    else if (way == u"&Exit Print Options") s->SSPanel80->command(2)->click();
    else if (way == u"Esc") pressKey(s, Qt::Key_Escape);
    else s->close();
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(viewer->isVisible());
    // For a maximized viewer the saved position is the viewer's own; otherwise it is the page's
    // position read just before closing.
    if (c.maximized) {
      EXPECT_TRUE(viewer->isMaximizedState());
      EXPECT_EQ(viewer->pos(), viewerAt);
    } else {
      EXPECT_EQ(viewer->pos(), screenAt);
    }
    viewer->close();
    settle();
  }
}

TEST_F(EmployeeFrameTest, MainPanelCentredOnTheViewerAsItWasShown) {
  programState().DisplayMode = DisplaySize::Smaller;
  StandInEmployeeViewer* viewer = StandInEmployeeViewer::instance();
  viewer->setNormalState();
  // At 15 twips a pixel, 1200 by 900 pixels are the 18000 by 13500 twips used below. The panel's
  // left edge comes to 6300 / 2 - 30 = 3120 twips, or 208 pixels.
  viewer->setGeometry(40, 30, 1200, 900);
  EmployeePicturePage* s = openEmployees();
  // Half the viewer less half the panel, 500 twips higher and 30 to the left.
  const QPoint centred(twipsToPixelsX((18000 - 11700) / 2.0 - 30), twipsToPixelsY((13500 - 7800) / 2.0 - 500));
  EXPECT_EQ(s->Panel3D1->pos(), centred);
  // A hidden window may report another size (a window manager's normal size of a maximized
  // window): the panel stays where the viewer as shown put it.
  viewer->resize(500, 400);
  // A small change of width makes the page lay itself out again. Centring on the hidden viewer's
  // new 500 by 400 would now move the panel.
  s->resize(s->width() - 10, s->height());
  settle();
  EXPECT_EQ(s->Panel3D1->pos(), centred);
}

TEST_F(EmployeeFrameTest, EachOpeningStartsAfreshAndHelpTopics) {
  storeManyEmployees(3);
  EmployeePicturePage* s = openEmployees();
  EXPECT_EQ(s->currentHelpTopic(), 1014);
  // The help topic follows the print panel: 1014 while it shows and 4646 while it is hidden. The
  // panel is shown again before the options are used.
  s->SSPanel80->hidePanel();
  EXPECT_EQ(s->currentHelpTopic(), 4646);
  s->SSPanel80->showPanel();
  // From here on one setting of each kind is moved off its default: a detail box, the picture
  // option, the birthday option and the month text.
  s->SSCheck1[0]->click();
  s->SSOption3[1]->click();
  s->SSOption1[1]->click();
  s->Text1(2)->setText("Mar");
  s->mOE->trigger();
  settle();
  // The old pointer is of no use once the page has closed, so the new instance is fetched and
  // checked for the defaults.
  s = openEmployees();
  EXPECT_TRUE(s->SSCheck1[0]->isChecked());
  EXPECT_TRUE(s->SSOption3[0]->isChecked());
  EXPECT_TRUE(s->SSOption1[0]->isChecked());
  EXPECT_TRUE(s->Text1(2)->text().isEmpty());
  EXPECT_EQ(s->List2(), numbers(2, 4));
  // Name filters of QDir ignore case by default, so "*.fil" also finds names ending in ".Fil". A
  // fourth file would mean that opening the page had written one.
  EXPECT_TRUE(QDir(folder_.path()).entryList({"*.fil"}, QDir::Files).size() == 3);  // only the fixture's files
}

// ---- Paging

TEST_F(EmployeePagingTest, PageCountsLabelAndToolTip) {
  // Eight people fill a page and a started page counts, so 16 give 2 pages and 17 give 3. An empty
  // list still has one page.
  const QList<QPair<int, int>> cases = {{0, 1}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {20, 3}, {36, 5}};
  for (const auto& [people, pages] : cases) {
    SCOPED_TRACE(people);
    (void)employees().removeFileSet();
    storeManyEmployees(people);
    // Opened after the files are written, because the page makes its list on opening.
    EmployeePicturePage* s = openEmployees();
    EXPECT_EQ(s->Label2->text(), QStringLiteral("Page 1 of %1").arg(pages));
    EXPECT_EQ(s->FlatScrollBar1->minimum(), 1);
    EXPECT_EQ(s->FlatScrollBar1->maximum(), pages);
    EXPECT_EQ(s->FlatScrollBar1->value(), 1);
    EXPECT_EQ(s->FlatScrollBar1->toolTip(), QStringLiteral(" Total = %1 Employee... ").arg(people));
    EXPECT_TRUE(s->SSCommand3->isEnabled());
    s->close();
    settle();
  }
}

TEST_F(EmployeePagingTest, ScrollBarAndOnlyPeopleWithPictures) {
  // The paths run from empty through blanks and "**" to four and five characters. Number 8 names
  // no existing file yet still counts, since the list goes by the text of the path alone.
  storeEmployees({{2, {"A"}, ""},
                  {3, {"B"}, "   "},
                  {4, {"C"}, "**"},
                  {5, {"D"}, " ** "},
                  {6, {"E"}, "abcd"},
                  {7, {"F"}, "abcde"},
                  {8, {"G"}, "/no/such/picture.jpg"},
                  {9, {"H"}, "c:\\pics\\h.jpg"},
                  {10, {"I"}, "x.jpg"}});
  EmployeePicturePage* s = openEmployees();
  EXPECT_EQ(s->Label2->text(), "Page 1 of 2");
  s->SSCommand3->click();
  EXPECT_TRUE(s->SSPanel80->command(4)->isEnabled());
  // Turning the page makes the preview out of date, so the print command goes off while "Preview
  // Page" stays available.
  s->FlatScrollBar1->setValue(2);
  EXPECT_EQ(s->Label2->text(), "Page 2 of 2");
  EXPECT_FALSE(s->SSPanel80->command(4)->isEnabled());
  EXPECT_TRUE(s->SSCommand3->isEnabled());

  // The picture rule: four and five characters, blanks and "**"; back to page 1, preview gone.
  s->SSOption3[1]->click();
  // Numbers 2 to 6 drop out: empty, blanks, "**" with and without blanks around it, and the four
  // characters "abcd". Five characters are enough, so 7 stays.
  EXPECT_EQ(s->List2(), QStringList({"7", "8", "9", "10"}));
  EXPECT_EQ(s->Label2->text(), "Page 1 of 1");
  EXPECT_EQ(s->FlatScrollBar1->toolTip(), " Total = 4 Employee... ");
  EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);
  s->SSOption3[0]->click();
  EXPECT_EQ(s->List2().size(), 9);
}

// ---- The birthday month

TEST_F(BirthdayTest, UpdateDataWithTheMonthBox) {
  // The birthdate is box 8, so six empty boxes stand between the first name and it.
  auto born = [](int n, const char* name, const char* birth) {
    return Employee{n, {QString::fromLatin1(name), "X", "", "", "", "", "", "", QString::fromLatin1(birth)}, ""};
  };
  storeEmployees({born(2, "Abel", "January 9, 1971"), born(3, "Baker", "2/14/1980"), born(4, "Cole", "Dec 25"),
                  born(5, "Dunn", "Feb"), born(6, "Eads", ""), born(7, "Fry", "december 1, 1960")});
  EmployeePicturePage* s = openEmployees();
  s->SSOption1[1]->click();
  // Picking the month option alone changes no list yet; the preview stays off until "Update Data"
  // has applied the month.
  EXPECT_FALSE(s->SSCommand3->isEnabled());
  const struct {
    const char* box;
    QStringList list2;
    const char* boxAfter;
  } cases[] = {
      {"", {"2"}, "Jan"},
      {"2", {"3", "5"}, "2"},
      {"15", {"4", "7"}, "12"},
      {"feb", {"3", "5"}, "feb"},
      {"February", {"3", "5"}, "February"},
      {"2.5", {"3", "5"}, "2.5"},
      {"12.7", {"4", "7"}, "12.7"},
      {"0", {}, "0"},
      {"-3", {}, "-3"},
  };
  // The month box goes through the same rules as MonthFromBox: "" becomes "Jan" and "15" becomes
  // "12" in the box itself, while "2.5" and "12.7" choose a month and stay as typed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    // From the second pass on, this leaves a finished preview behind, so the page count of 0 after
    // "Update Data" shows that it was discarded.
    s->SSCommand3->click();
    s->Text1(2)->setText(QString::fromLatin1(c.box));
    s->SSCommand4->click();
    EXPECT_EQ(s->List2(), c.list2);
    EXPECT_EQ(s->Text1(2)->text(), QString::fromLatin1(c.boxAfter));
    EXPECT_EQ(s->FlatScrollBar1->toolTip(), QStringLiteral(" Total = %1 Employee... ").arg(c.list2.size()));
    EXPECT_EQ(s->Label2->text(), "Page 1 of 1");
    EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);
    EXPECT_FALSE(s->SSPanel80->command(4)->isEnabled());
    EXPECT_TRUE(s->SSCommand3->isEnabled());
  }
  // A month matching nobody: the one page has the title and the date line only.
  s->SSCommand3->click();
  // The last case, "-3", left the list empty, and the page is laid out all the same.
  EXPECT_EQ(texts(s).size(), 2);

  // Unticking "Birthdate" ends the month selection and disables the criteria.
  s->SSCheck1[3]->click();
  // The whole list is back without another "Update Data", although "Birthday Month" had been
  // chosen.
  EXPECT_EQ(s->List2(), numbers(2, 7));
  EXPECT_FALSE(s->SSFrame4->isEnabled());
  EXPECT_FALSE(s->SSCommand4->isEnabled());
}

TEST_F(BirthdayTest, EnabledStates) {
  storeManyEmployees(2);
  EmployeePicturePage* s = openEmployees();
  // The criteria flag stands for five controls together: the frame, the month box, the first
  // option and both labels.
  struct State {
    bool criteria, update, preview, print;
  };
  // Reads the controls afresh on each call. The criteria are true when all five are enabled, so a
  // single disabled one makes the flag false.
  auto now = [s] {
    return State{s->SSFrame4->isEnabled() && s->Text1(2)->isEnabled() && s->SSOption1[0]->isEnabled() &&
                     s->Label1->isEnabled() && s->Label6->isEnabled(),
                 s->SSCommand4->isEnabled(), s->SSCommand3->isEnabled(), s->SSPanel80->command(4)->isEnabled()};
  };
  // The steps build on one another: each starts from the state the one before left, so they cannot
  // be reordered or dropped singly. Printing, for example, turns the preview command off and keeps
  // the print command on until the next option click swaps the two.
  const struct {
    const char* step;
    std::function<void()> act;
    State after;
  } steps[] = {
      {"open", [] {}, {true, true, true, false}},
      {"Preview Page", [s] { s->SSCommand3->click(); }, {true, true, true, true}},
      {"Birthday Month", [s] { s->SSOption1[1]->click(); }, {true, true, false, false}},
      {"untick Birthdate", [s] { s->SSCheck1[3]->click(); }, {false, false, true, false}},
      {"tick Birthdate", [s] { s->SSCheck1[3]->click(); }, {true, true, true, false}},
      {"Preview Page again", [s] { s->SSCommand3->click(); }, {true, true, true, true}},
      {"print the page", [s] { s->SSPanel80->command(4)->click(); }, {true, true, false, true}},
      {"Find All Birthdates", [s] { s->SSOption1[0]->click(); }, {true, true, true, false}},
      {"Update Data", [s] { s->SSCommand4->click(); }, {true, true, true, false}},
  };
  for (const auto& st : steps) {
    SCOPED_TRACE(st.step);
    st.act();
    const State got = now();
    EXPECT_EQ(got.criteria, st.after.criteria);
    EXPECT_EQ(got.update, st.after.update);
    EXPECT_EQ(got.preview, st.after.preview);
    EXPECT_EQ(got.print, st.after.print);
  }
  // A key in the month box enables "Update Data" when the box is not blank.
  s->SSCommand4->setEnabled(false);
  // A space typed into an empty box leaves it blank, so the command stays off; "Ma" and one more
  // key enable it.
  s->Text1(2)->clear();
  pressKey(s->Text1(2), Qt::Key_Space);
  EXPECT_FALSE(s->SSCommand4->isEnabled());
  s->Text1(2)->setText("Ma");
  pressKey(s->Text1(2), Qt::Key_R);
  EXPECT_TRUE(s->SSCommand4->isEnabled());
}

// ---- The page

TEST_F(EmployeePageLayoutTest, TitleDateCellsAndPictureBoxes) {
  // A square picture fills the square box completely, so the drawn rectangle can be compared with
  // the box itself.
  const QString pic = picture("square.png", QSize(60, 60));
  QList<Employee> list;
  // Eight employees fill one page, so every cell is checked once.
  for (int i = 0; i < 8; ++i) list.append({i + 2, {QStringLiteral("Worker %1").arg(i + 1), "Al"}, pic});
  storeEmployees(list);
  EmployeePicturePage* s = openEmployees();
  s->SSCommand3->click();
  const auto doc = s->SSPanel80->layout().document();
  const TextRun* title = textRun(s, "Address Book Pictures - Page No. 1");
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(title->at.y(), 100);
  EXPECT_EQ(doc->font(title->font).size, 16);
  EXPECT_TRUE(doc->font(title->font).italic);
  // The document's own layout also does the measuring, so it must be set to a run's font before
  // that run's width is asked for.
  PrintLayout& l = s->SSPanel80->layout();
  const double pageWidth = l.pageWidth();
  EXPECT_DOUBLE_EQ(pageWidth, 8.5 * 1440);
  l.setFontSize(16);
  l.setFontItalic(true);
  // The run stores its left edge; adding half its width gives its centre, which must fall on the
  // middle of the page, 12240 / 2 = 6120 twips.
  EXPECT_NEAR(title->at.x() + l.textWidth(title->text) / 2, pageWidth / 2, 1);
  const TextRun* dateRun = textRun(s, "As of  " + fmt::formatDate(today(), u"Long Date"));
  ASSERT_NE(dateRun, nullptr);
  EXPECT_EQ(texts(s)[1], dateRun->text);
  EXPECT_EQ(doc->font(dateRun->font).size, 10);
  EXPECT_FALSE(doc->font(dateRun->font).italic);
  EXPECT_GT(dateRun->at.y(), title->at.y());

  // All positions are in inches and become twips at 1440 to the inch. Cells run left to right,
  // then down: c / 2 picks the row and c % 2 the column, so c = 5 is the third row on the right,
  // with its name at 6.4 inches and centred on 7.32.
  const double tops[4] = {1.4, 3.9, 6.4, 8.9};
  const double boxTops[4] = {0.85, 3.35, 5.85, 8.35};
  const double centres[2] = {3.25, 7.32};
  const double boxLefts[2] = {0.1, 4.15};
  // Collected in drawing order, which the loop below takes to be the order of the cells.
  std::vector<PictureOp> pics;
  for (const PageOp& op : doc->page(0)->ops)
    if (const auto* p = std::get_if<PictureOp>(&op)) pics.push_back(*p);
  // Must hold before the loop, which indexes pics by cell without a further check.
  ASSERT_EQ(pics.size(), 8u);
  // The names print upright at size 10; with the title's font still set, their measured widths and
  // so their centres would be wrong.
  l.setFontSize(10);
  l.setFontItalic(false);
  for (int c = 0; c < 8; ++c) {
    SCOPED_TRACE(c);
    const TextRun* name = textRun(s, QStringLiteral("Worker %1, Al").arg(c + 1));
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->at.y(), tops[c / 2] * 1440);
    EXPECT_NEAR(name->at.x() + l.textWidth(name->text) / 2, centres[c % 2] * 1440, 1);
    EXPECT_NEAR(pics[size_t(c)].rect.left(), boxLefts[c % 2] * 1440, 1);
    EXPECT_NEAR(pics[size_t(c)].rect.top(), boxTops[c / 2] * 1440, 1);
    EXPECT_NEAR(pics[size_t(c)].rect.width(), 2.3 * 1440, 1);
    EXPECT_NEAR(pics[size_t(c)].rect.height(), 2.3 * 1440, 1);
  }
}

TEST_F(EmployeePageLayoutTest, LinesCutsGapsAndSwitches) {
  Employee full{2,
                {"Featherstonehaugh-Lee", "Bo", "1234 Very Long Street Name Avenue", "Suite 5", "Springfieldtownship",
                 "Illinois", "62704-1234", "555-0100", "March 3, 1970", "June 1", "who@example.com"},
                ""};
  // A second address line without a first does not print, while a city without state and zip keeps
  // its separators as "Town, ,".
  Employee gaps{3, {"Gap", "", "", "Only line two", "Town", "", "", "", "", "", "mail@x.org"}, ""};
  // Ends after the zip; storeEmployees fills up the remaining boxes with empty text.
  Employee noZip{4, {"Nozip", "N", "1 Elm", "", "City", "CA", ""}, ""};
  storeEmployees({full, gaps, noZip});
  EmployeePicturePage* s = openEmployees();
  s->SSCommand3->click();
  // Lines longer than their 24 places print whole, smaller; the city line, longer than 14, 2
  // and 5 places even at 70 %, wraps in its column.
  EXPECT_EQ(cellTexts(s),
            QStringList({"Featherstonehaugh-Lee, Bo", "1234 Very Long Street Name Ave", "Suite 5",
                         "Springfieldtownship, Illinois,", "62704-1234", "555-0100", "March 3, 1970", "June 1",
                         "who@example.com", "Gap,", "Town, ,", "mail@x.org",  // blanks leave no gap
                         "Nozip, N", "1 Elm", "City, CA,"}));
  // All details unticked: names only; each click cleared the preview.
  for (int i = 0; i < 6; ++i) {
    s->SSCheck1[i]->click();
    EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);
  }
  // Needed because the clicks threw the preview away; the new page shows the name lines alone.
  s->SSCommand3->click();
  EXPECT_EQ(cellTexts(s), QStringList({"Featherstonehaugh-Lee, Bo", "Gap,", "Nozip, N"}));
}

TEST_F(EmployeePageLayoutTest, NoPictureBoldAndPathsThatCannotBeDrawn) {
  const QString pic = picture("tall.png", QSize(50, 100));
  // A path can exist and still not be a picture: this one is a folder, and text.jpg below is a
  // file without image data.
  QDir(folder_.path()).mkdir("afolder");
  writeFile("text.jpg", "not a picture");
  storeEmployees({{2, {"Ann"}, pic},
                  {3, {"Bob"}, ""},
                  {4, {"Cid"}, path("afolder")},
                  {5, {"Dee"}, path("missing.jpg")},
                  {6, {"Eve"}, path("text.jpg")},
                  {7, {"Fay"}, "C:\\Photos\\fay.jpg"},
                  {8, {"Gus"}, pic}});
  EmployeePicturePage* s = openEmployees();
  // Changed after the page has opened, so the layout has to pick the setting up when the preview
  // is made.
  programState().PrinterFontSettings.PrinterFontBold = true;
  s->SSCommand3->click();
  const auto doc = s->SSPanel80->layout().document();
  int noPictures = 0;
  for (const TextRun* r : doc->textRuns(0)) {
    if (r->text != PicturePageScreen::NoPictureText) continue;
    ++noPictures;
    EXPECT_TRUE(doc->font(r->font).bold);
  }
  // Bob has no path, Cid a folder, Dee a missing file, Eve a text file and Fay a path from another
  // system. Ann and Gus have the picture.
  EXPECT_EQ(noPictures, 5);
  // Cell 2 (top right): 1,000 twips below the box's top, at its left edge.
  const TextRun* first = textRun(s, PicturePageScreen::NoPictureText);
  // The box top is 0.85 * 1440 = 1224 twips, so the text stands at 2224; its left edge is 4.15 *
  // 1440 = 5976. Bob, the second employee, is the first without a picture.
  EXPECT_DOUBLE_EQ(first->at.y(), 0.85 * 1440 + 1000);
  EXPECT_DOUBLE_EQ(first->at.x(), 4.15 * 1440);
  EXPECT_TRUE(doc->font(textRun(s, "Ann,")->font).bold);
  // Bold from the printer font reaches the first name, Ann, but not these later ones.
  for (const char* later : {"Cid,", "Gus,"}) EXPECT_FALSE(doc->font(textRun(s, later)->font).bold) << later;
  // The two pictures keep their proportions inside their boxes.
  int drawn = 0;
  for (const PageOp& op : doc->page(0)->ops)
    if (const auto* p = std::get_if<PictureOp>(&op)) {
      ++drawn;
      // The source is 50 by 100, so width over height stays 0.5 although the box is square.
      EXPECT_NEAR(p->rect.width() / p->rect.height(), 0.5, 0.01);
    }
  EXPECT_EQ(drawn, 2);
}

TEST_F(EmployeePageLayoutTest, LastPageEmptiedPathAndEmptyList) {
  storeManyEmployees(11, QStringLiteral("/somewhere/p.jpg"));
  EmployeePicturePage* s = openEmployees();
  // Page 2 starts with the ninth employee, so eleven people leave three cells in use.
  s->FlatScrollBar1->setValue(2);
  s->SSCommand3->click();
  EXPECT_EQ(texts(s)[0], "Address Book Pictures - Page No. 2");
  EXPECT_EQ(cellTexts(s), QStringList({"Emp 009, F", "Emp 010, F", "Emp 011, F"}));
  // The bar ends at 8, the number of cells on a page, even though this page has three employees.
  EXPECT_EQ(s->ProgressBar1->value(), 8);
  EXPECT_FALSE(s->ProgressBar1->isVisible());
  EXPECT_FALSE(s->Label10->isVisible());
  // The pause: to the next clock second.
  EXPECT_EQ(clock_.pausedMs(), 1000);

  // Under "Only People w/Pictures", a path emptied after the list was made gives the cell to
  // the next employee.
  s->SSOption3[1]->click();
  // Goes to page 1, where record 3 stands, before that record is changed.
  s->FlatScrollBar1->setValue(1);
  // The record is written back as it was and only the picture path is emptied. The page's list is
  // not rebuilt, so number 3 is still in it.
  QByteArray record = employees().readRecord(3);
  ASSERT_TRUE(employees().writeEntry(3, record, QString()));
  s->SSCommand3->click();
  const QStringList cells = cellTexts(s);
  // Seven and not eight: the employees after the gap move up, but nobody is drawn in from page 2.
  ASSERT_EQ(cells.size(), 7);
  EXPECT_EQ(cells[0], "Emp 001, F");
  EXPECT_EQ(cells[1], "Emp 003, F");
  const TextRun* second = textRun(s, "Emp 003, F");
  EXPECT_DOUBLE_EQ(second->at.y(), 1.4 * 1440);  // cell 2, top right

  // No employee at all: the title and the date line.
  ASSERT_TRUE(employees().removeFileSet());
  // The option click builds the list again, now from files that no longer exist.
  s->SSOption3[0]->click();
  EXPECT_EQ(s->Label2->text(), "Page 1 of 1");
  EXPECT_EQ(s->FlatScrollBar1->toolTip(), " Total = 0 Employee... ");
  s->SSCommand3->click();
  EXPECT_EQ(texts(s).size(), 2);
}

TEST_F(EmployeePageLayoutTest, PrintedPageReadBackFromPdf) {
  // The check needs an outside program, so a machine without it skips the test instead of failing.
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  storeEmployees({{2, {"Quill", "Ada", "9 Oak Road", "", "Dover", "DE", "19901", "555-0123"}, ""}});
  EmployeePicturePage* s = openEmployees();
  s->SSCommand3->click();
  const QString pdf = path("page.pdf");
  ASSERT_EQ(writePdf(*s->SSPanel80->layout().document(), pdf), PrintResult::Printed);
  QProcess p;
  // "-layout" keeps the text arranged as on the page, and the last "-" sends it to standard
  // output, where it is read below.
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(20000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  for (const char* line : {"Address Book Pictures - Page No. 1", "As of", "Quill, Ada", "9 Oak Road",
                           "Dover, DE, 19901", "555-0123", "No Picture"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line << "\n" << text.toStdString();
  // The title above the name, the name above its details.
  EXPECT_LT(text.indexOf("Page No. 1"), text.indexOf("Quill, Ada"));
  EXPECT_LT(text.indexOf("Quill, Ada"), text.indexOf("555-0123"));
}

// ---- Commands

TEST_F(EmployeeCommandTest, PrintMenuEnlargeEscAndPrinterFont) {
  storeManyEmployees(3);
  EmployeePicturePage* s = openEmployees();
  // With no preview made there is nothing to print, so the menu command must not bring up the
  // print dialog.
  s->mOPrt->trigger();
  EXPECT_EQ(printsAsked(dialogs_), 0);
  s->SSCommand3->click();
  s->SSPanel80->command(4)->click();
  EXPECT_EQ(printsAsked(dialogs_), 1);
  EXPECT_FALSE(s->SSCommand3->isEnabled());
  // The page just printed is still there, so it can be printed again although "Preview Page" is
  // off.
  s->mOPrt->trigger();
  EXPECT_EQ(printsAsked(dialogs_), 2);
  s->SSOption3[0]->click();
  EXPECT_TRUE(s->SSCommand3->isEnabled());

  // Discarded by the option groups, a detail box and "Update Data".
  const std::function<void()> discards[] = {[s] { s->SSOption3[1]->click(); }, [s] { s->SSOption1[0]->click(); },
                                            [s] { s->SSCheck1[4]->click(); }, [s] { s->SSCommand4->click(); },
                                            [s] { s->SSOption1[1]->click(); }};
  // Each round makes a new preview first. The last entry, "Birthday Month", turns "Preview Page"
  // off, so no entry may follow it without enabling it again.
  for (const auto& d : discards) {
    s->SSCommand3->click();
    // Makes sure that a preview stood before the action, so the 0 afterwards is the action's
    // doing.
    ASSERT_EQ(s->SSPanel80->preview().pageCount(), 1);
    d();
    EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);
  }

  // Enlarge twice: the saved width back, the left edge never moved.
  PrintPreview& pv = s->SSPanel80->preview();
  // Taken before the first enlarging, as the yardstick for both ways back: the button here and Esc
  // further down.
  const QRect normal = pv.geometry();
  s->SSPanel80->enlargeButton()->click();
  EXPECT_EQ(pv.x(), normal.x());
  EXPECT_NEAR(pv.width(), s->SSPanel80->width() - twipsToPixelsX(75), 2);
  s->SSPanel80->enlargeButton()->click();
  EXPECT_EQ(pv.geometry(), normal);

  const PrinterFont& pf = programState().PrinterFontSettings;
  EXPECT_EQ(pf.PrinterFontName.toString(), "Times New Roman");
  // The size is held as text, so it is compared with the string "14" and not with a number.
  EXPECT_EQ(pf.PrinterFontSize, QVariant(QStringLiteral("14")));
  EXPECT_FALSE(pf.PrinterFontBold.toBool());
  EXPECT_FALSE(pf.PrinterFontItalic.toBool());
  EXPECT_FALSE(pf.PrinterFontUnderline.toBool());
  EXPECT_FALSE(pf.PrinterFontStrikethru.toBool());
  EXPECT_EQ(pf.PrinterFontColour.toLongLong(), 0);

  // Esc enlarged: normal size first, then closed.
  s->SSPanel80->enlargeButton()->click();
  int widthAtExit = 0;
  // The width is noted at the moment the panel reports its exit, because the preview is destroyed
  // with the page and cannot be asked afterwards.
  QObject::connect(s->SSPanel80, &PrintPreviewPanel::exited, s, [&] { widthAtExit = pv.width(); });
  QPointer<EmployeePicturePage> alive(s);
  pressKey(s, Qt::Key_Escape);
  settle();
  // A normal width at the time of the signal proves that the preview was set back before the page
  // began to close.
  EXPECT_EQ(widthAtExit, normal.width());
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(StandInEmployeeViewer::instance()->isVisible());
}

}  // namespace
}  // namespace qm::test
