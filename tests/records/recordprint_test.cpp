// The information sheet and the worksheet: laid out into a print layout (read back from the
// page model) and opened in the record screens' print options panel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QRadioButton>

#include "platform/print/printerfont.h"
#include "platform/print/printlayout.h"
#include "platform/print/printpreview.h"
#include "records/recordprint.h"
#include "recordscreenfixture.h"

namespace qm::test {
namespace {

// Prints information sheets and worksheets into a PrintLayout and checks the text runs, fonts,
// positions and pictures read back from its document. The first tests call PrintInformationSheet,
// PrintDataWorksheet and PrinterFontFromBoxFont directly. The later ones use RecordPrintTest to
// press the buttons and menus of a real record screen and then read the layout held by its options
// panel SSPanel80. Both groups go through linesOf, textsOf and picturesOf, so expected lists
// depend on the order of runs in the page model. The font resolver and programState() are shared
// by the tests and the code they call, so tests that alter the resolver or the layout choice put
// them back.
struct Line {
  QString text;
  double size;
  bool bold;
  bool underline;
  QPointF at;
};

// Flattens the document page by page into copies, resolving the font index of a run to its size
// and style. The page number is dropped, so a position in the result is comparable only when the
// test knows which page it is on.
std::vector<Line> linesOf(const PrintLayout& l) {
  std::vector<Line> out;
  const auto doc = l.document();
  for (int p = 0; p < doc->pageCount(); ++p)
    for (const TextRun* r : doc->textRuns(p)) {
      const FontSpec& f = doc->font(r->font);
      out.push_back({r->text, f.size, f.bold, f.underline, r->at});
    }
  return out;
}
QStringList textsOf(const PrintLayout& l) {
  QStringList t;
  for (const Line& x : linesOf(l)) t.append(x.text);
  return t;
}
// Looks at the first page alone: a picture placed on a later page would not be found here.
std::vector<PictureOp> picturesOf(const PrintLayout& l) {
  std::vector<PictureOp> out;
  for (const PageOp& op : l.document()->page(0)->ops)
    if (auto* p = std::get_if<PictureOp>(&op)) out.push_back(*p);
  return out;
}

// Gives the font that stands for the user's choice. The size is the base from which the sheet and
// the worksheet derive their heading and line sizes, each in its own way.
PrinterFont font(double size = 14) {
  PrinterFont f;
  f.PrinterFontName = QStringLiteral("Times New Roman");
  f.PrinterFontSize = size;
  f.PrinterFontColour = 0;
  return f;
}

// Builds a full box list for the kind, with unnamed boxes left empty, so a test names just the
// boxes it cares about. The indexes must lie below the kind's boxCount. Texts are Latin-1
// literals; a QString built at run time has to be assigned to its box afterwards.
QStringList boxesOf(RecordKind kind, std::initializer_list<std::pair<int, const char*>> filled) {
  QStringList b(RecordLayout::of(kind).boxCount);
  for (auto [i, t] : filled) b[i] = QString::fromLatin1(t);
  return b;
}

// ---- The sheet's lines

TEST(InformationSheetLayout, LinesOfBothScreens) {
  struct Case {
    const char* what;
    RecordKind kind;
    QStringList boxes;
    int layoutChoice;
    QStringList expect;
  };
  // Box 0 is the name, and the heading drops the blanks before it: "  Acme" gives "For Acme".
  // Empty and blank boxes differ: with choice 0, box 4 holding " " still gives "City:", while the
  // empty box 5 gives nothing. With choice 2, "Suite 4" loses its caption for 24 blanks, and box
  // 16 with three blanks gives no line. An employee's first name comes before the last name, and
  // an empty one leaves both blanks around it in the heading.
  const Case cases[] = {
      {"contact, empty boxes give no line, one blank gives a line",
       RecordKind::Contact,
       boxesOf(RecordKind::Contact, {{0, "  Acme"},
                                     {2, "1 Main St"},
                                     {3, "Suite 4"},
                                     {4, " "},
                                     {16, "Floor 2"},
                                     {22, "555"},
                                     {23, "Good client"}}),
       0,
       {"Information Sheet For Acme", "Address:  1 Main St", "Address:  Suite 4", "City:",  // its blanks are not drawn
        "Address:  Floor 2", "Business Fax:  555", "Comments:  Good client"}},
      {"contact, layout choice 2: second address lines bare, blank ones left out",
       RecordKind::Contact,
       boxesOf(RecordKind::Contact, {{0, "Acme"}, {2, "1 Main St"}, {3, "Suite 4"}, {16, "   "}}),
       2,
       {"Information Sheet For Acme", "Address:  1 Main St", QString(24, u' ') + "Suite 4"}},
      {"employee, first name after a blank",
       RecordKind::Employee,
       boxesOf(RecordKind::Employee, {{0, "Smith"}, {1, " Ann"}, {6, "12345"}, {16, "Notes"}}),
       0,
       {"Information Sheet For Ann Smith", "Zip Code:  12345", "Comments:  Notes"}},
      {"employee, empty first name",
       RecordKind::Employee,
       boxesOf(RecordKind::Employee, {{0, "Smith"}}),
       0,
       {"Information Sheet For  Smith"}},
  };
  for (const Case& c : cases) {
    PrintLayout l;
    InformationSheet s;
    s.kind = c.kind;
    s.boxes = c.boxes;
    s.printLayoutChoice = c.layoutChoice;
    PrintInformationSheet(l, font(), s);
    EXPECT_EQ(textsOf(l), c.expect) << c.what;
  }
}

// The sheet's heading takes the chosen size and the lines go two points below it: 14 gives 14 and
// 12, 20 gives 20 and 18. The worksheet does the reverse and enlarges its heading.
TEST(InformationSheetLayout, HeadingCentredAtFullSizeLinesTwoPointsLess) {
  for (double size : {14.0, 20.0}) {
    PrintLayout l;
    InformationSheet s;
    s.boxes = boxesOf(RecordKind::Contact, {{0, "Acme"}, {2, "1 Main St"}});
    PrintInformationSheet(l, font(size), s);
    const auto lines = linesOf(l);
    // Stops the test here on a wrong count, since the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size, size);
    EXPECT_EQ(lines[1].size, size - 2);
    // textWidth measures with the layout's current font size, so the heading's size must be set
    // before its centred position is worked out.
    l.setFontSize(size);
    EXPECT_NEAR(lines[0].at.x(), l.pageWidth() / 2 - l.textWidth(lines[0].text) / 2, 1);
    EXPECT_EQ(lines[1].at.x(), kSheetSideDistance);
    // Two empty lines above the heading.
    EXPECT_GT(lines[0].at.y(), kSheetTopDistance + l.lineHeight());
  }
}

// One layout takes all the printouts in turn. The counts stay at 2 only because a new printout
// replaces the document instead of adding to it. Layouts 0, 1 and 3 give the heading and the
// address line; layout 2 gives the heading alone.
TEST(InformationSheetLayout, EmployeeSecondLayoutHasNoFieldLines) {
  PrintLayout l;
  InformationSheet s;
  s.kind = RecordKind::Employee;
  s.boxes = boxesOf(RecordKind::Employee, {{0, "Smith"}, {1, "Ann"}, {2, "Road"}});
  for (int layout : {0, 1, 3}) {
    s.employeeLayout = layout;
    PrintInformationSheet(l, font(), s);
    EXPECT_EQ(textsOf(l).size(), 2) << layout;
  }
  s.employeeLayout = 2;
  PrintInformationSheet(l, font(), s);
  EXPECT_EQ(textsOf(l), QStringList{"Information Sheet For Ann Smith"});
  // The contact sheet never reads it.
  s.kind = RecordKind::Contact;
  // employeeLayout is still 2 here, so the second line shows that the value has no effect on a
  // contact.
  s.boxes = boxesOf(RecordKind::Contact, {{0, "Acme"}, {2, "Road"}});
  PrintInformationSheet(l, font(), s);
  EXPECT_EQ(textsOf(l).size(), 2);
}

TEST(InformationSheetLayout, PictureBoxesAndCommentsWrap) {
  // A square image fills its square box completely, so the drawn rectangle can be compared with
  // the box itself. An image of another shape would be fitted inside it and give a smaller
  // rectangle.
  QImage square(100, 100, QImage::Format_RGB32);
  square.fill(Qt::red);
  struct Case {
    SheetPicture size;
    bool landscape;
    QRectF box;
  };
  // Orientation moves the left edge, 5760 in portrait and 7200 in landscape, while the picture
  // size sets the side, 4320 or 2880. The top stays at 1440 in all four cases.
  const Case cases[] = {{SheetPicture::Large, false, {5760, 1440, 4320, 4320}},
                        {SheetPicture::Large, true, {7200, 1440, 4320, 4320}},
                        {SheetPicture::Small, false, {5760, 1440, 2880, 2880}},
                        {SheetPicture::Small, true, {7200, 1440, 2880, 2880}}};
  const QString longComment = QString("word ").repeated(60).trimmed();
  for (const Case& c : cases) {
    PrintLayout l;
    l.setOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    InformationSheet s;
    s.boxes = boxesOf(RecordKind::Contact, {{0, "Acme"}});
    s.boxes[23] = longComment;
    s.picture = c.size;
    s.image = square;
    PrintInformationSheet(l, font(), s);
    const auto pics = picturesOf(l);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].rect, c.box);
    // The comments start high on the page: they wrap in the left half.
    double right = 0;
    for (const Line& x : linesOf(l)) {
      // The heading is centred on the page and so may reach past the middle; it is left out of the
      // right edge.
      if (x.text.startsWith("Information")) continue;
      // The lines are printed at 14 - 2 = 12 points, so they are measured at 12.
      l.setFontSize(12);
      right = std::max(right, x.at.x() + l.textWidth(x.text));
    }
    EXPECT_LE(right, l.pageWidth() / 2 + 1);
  }
  // No picture asked for, or none loaded: no picture, comments across the page.
  PrintLayout l;
  InformationSheet s;
  s.boxes = boxesOf(RecordKind::Contact, {{0, "Acme"}});
  s.boxes[23] = longComment;
  // A size is chosen but the image stays null, which must be enough to leave the picture out.
  s.picture = SheetPicture::Large;
  PrintInformationSheet(l, font(), s);
  EXPECT_TRUE(picturesOf(l).empty());
}

TEST(InformationSheetLayout, SmallPictureWrapsOnlyAboveItsLimit) {
  // Many filled lines push the comments below 0.275 of the page: they run across the page.
  PrintLayout l;
  InformationSheet s;
  s.boxes = boxesOf(RecordKind::Contact, {{0, "Acme"}});
  // Fills boxes 2 to 22, the 21 boxes between the name fields and the comments. Together with the
  // 20-point font this makes the block above the comments tall enough.
  for (int b = 2; b < 23; ++b) s.boxes[b] = "x";
  s.boxes[23] = QString("word ").repeated(60).trimmed();
  s.picture = SheetPicture::Small;
  s.image = QImage(10, 10, QImage::Format_RGB32);
  PrintInformationSheet(l, font(20), s);
  double right = 0;
  l.setFontSize(18);
  for (const Line& x : linesOf(l))
    if (!x.text.startsWith("Information")) right = std::max(right, x.at.x() + l.textWidth(x.text));
  // The margin of 100 keeps this apart from the wrapped case, where the right edge may pass the
  // middle by no more than 1.
  EXPECT_GT(right, l.pageWidth() / 2 + 100);
}

TEST(InformationSheetLayout, EmptyColourKeepsTheLayoutsColour) {
  PrintLayout l;
  l.setTextColour(QColor(10, 20, 30));
  PrinterFont f = font();
  // font() sets colour 0, which is a colour of its own. An empty value instead means that none was
  // chosen, and the layout's text colour must survive the printout.
  f.PrinterFontColour = QString();
  InformationSheet s;
  s.boxes = boxesOf(RecordKind::Contact, {{0, "Acme"}, {2, "Road"}});
  PrintInformationSheet(l, f, s);
  const auto doc = l.document();
  ASSERT_EQ(doc->textRuns(0).size(), 2u);
  // Run 1 is the address line, so the kept colour is checked on a field line and not on the
  // heading.
  EXPECT_EQ(doc->textRuns(0)[1]->colour, QColor(10, 20, 30).rgba());
}

// ---- The worksheet

TEST(DataWorksheetLayout, LinesOfBothScreens) {
  PrintLayout l;
  PrintDataWorksheet(l, font(12), RecordKind::Contact);
  EXPECT_EQ(textsOf(l), (QStringList{"Business Contacts Data Worksheet",
                                     "Company Information",
                                     "Business Name:",
                                     "Address:",
                                     "City:",
                                     "State:",
                                     "Zip:",
                                     "Phone:",
                                     "Mobile:",
                                     "Fax:",
                                     "Home:",
                                     "Business:",
                                     "Web Page:",
                                     "Contact Individual Information",
                                     "Contact Name:",
                                     "Job Title:",
                                     "Address:",
                                     "City:",
                                     "State:",
                                     "Zip:",
                                     "Business Phone:",
                                     "Mobile:",
                                     "Business Fax:",
                                     "Comments:"}));
  // The worksheet's heading is two points above the chosen font, 12 + 2 = 14, and the other lines
  // use the font's own size.
  const auto lines = linesOf(l);
  EXPECT_EQ(lines[0].size, 14);
  for (const Line& x : lines) {
    // The two section titles are told apart by their last word, "Information". They must be bold
    // and underlined, and the field captions neither. The heading ends in "Worksheet" and is
    // skipped, as its size differs.
    const bool section = x.text.endsWith("Information");
    if (x.text.endsWith("Worksheet")) continue;
    EXPECT_EQ(x.bold, section) << x.text.toStdString();
    EXPECT_EQ(x.underline, section) << x.text.toStdString();
    EXPECT_EQ(x.size, 12);
  }
  // Prints into the same layout again: the exact list below also shows that nothing of the contact
  // worksheet remains.
  PrintDataWorksheet(l, font(20), RecordKind::Employee);
  EXPECT_EQ(textsOf(l),
            (QStringList{"Employee Data Worksheet", "Last Name:", "First Name:", "Address:", "City:", "State:",
                         "Zip Code:", "Telephone:", "Birthdate:", "Anniversary:", "Email:", "Company Position:",
                         "Job Title:", "Date of Hiring:", "Date Ended:", "Other:", "Comments:"}));
  EXPECT_EQ(linesOf(l)[0].size, 22);
}

TEST(DataWorksheetLayout, HeadingCentredInLandscape) {
  PrintLayout l;
  l.setOrientation(QPageLayout::Landscape);
  PrintDataWorksheet(l, font(12), RecordKind::Contact);
  const Line h = linesOf(l)[0];
  // Measures at 12 + 2 = 14, the heading's size, to work out where centred text starts.
  l.setFontSize(14);
  // Makes sure the page is still landscape after printing; otherwise the centring check would pass
  // on a portrait page as well.
  EXPECT_GT(l.pageWidth(), l.pageHeight());
  EXPECT_NEAR(h.at.x(), l.pageWidth() / 2 - l.textWidth(h.text) / 2, 1);
}

// ---- The printer font rule

TEST(PrinterFontRule, ScreenFontsGiveTimesNewRomanElseCourier) {
  // The resolver answers whether a font name can be used by the printer. With all names accepted,
  // "MS Sans Serif" still becomes Times New Roman and sets the screen flag, while "Arial" is kept
  // and clears it.
  SetPrinterFontResolver([](const QString&) { return true; });
  bool screen = false;
  EXPECT_EQ(PrinterFontFromBoxFont("MS Sans Serif", &screen), "Times New Roman");
  EXPECT_TRUE(screen);
  EXPECT_EQ(PrinterFontFromBoxFont("Arial", &screen), "Arial");
  EXPECT_FALSE(screen);
  // With Times New Roman refused, the replacement for a screen font falls through to Courier.
  SetPrinterFontResolver([](const QString& f) { return f != "Times New Roman" && f != "Nope"; });
  EXPECT_EQ(PrinterFontFromBoxFont("MS Sans Serif"), "Courier");
  // A name that is no screen font but does not resolve takes the same path: "Nope" gives Times New
  // Roman once that resolves.
  SetPrinterFontResolver([](const QString& f) { return f != "Nope"; });
  EXPECT_EQ(PrinterFontFromBoxFont("Nope"), "Times New Roman");
  // The resolver outlives the test, so an empty one is put back for the tests that follow.
  SetPrinterFontResolver({});
}

// ---- On the screens

class RecordPrintTest : public RecordScreenTest {
 protected:
  // Clears the resolver here so that it is also removed when a test leaves early on a failed
  // ASSERT.
  void TearDown() override {
    SetPrinterFontResolver({});
    RecordScreenTest::TearDown();
  }
  // Stores a contact, opens the screen in view mode and shows the record. The picture path is set
  // last, so that the test's value is the one in place when the options open. A failed ASSERT
  // inside show() leaves show() alone; this helper still returns the screen.
  RecordEntryScreen* shownContact(const QString& picture = QString()) {
    store(RecordKind::Contact, {"Acme"});
    RecordEntryScreen* s = openView(RecordKind::Contact);
    show(s, "Acme");
    s->CurrentPicturePath = picture;
    return s;
  }
  static QString status(RecordEntryScreen* s) { return s->statusPanel1->text(); }
  // Returns the panel's own layout by reference, so a later read sees the latest printout.
  static PrintLayout& layout(RecordEntryScreen* s) { return s->SSPanel80->layout(); }
};

TEST_F(RecordPrintTest, PrintOptionsLaysOutTheSheetOfTheShownRecord) {
  RecordEntryScreen* s = shownContact();
  s->Command1(3)->press();
  ASSERT_TRUE(s->SSPanel80->isShown());
  EXPECT_TRUE(s->printOptionsShown());
  EXPECT_EQ(status(s), "Print Options");
  // The two menus are disabled while the panel is open and come back when command(2) closes it.
  EXPECT_FALSE(s->mO->menuAction()->isEnabled());
  EXPECT_FALSE(s->mE1->menuAction()->isEnabled());
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontName.toString(), "Times New Roman");
  EXPECT_EQ(s->SSPanel80->fontSizeBox()->text(), " 14");
  // "Address of Acme" is the text that store() puts in box 2.
  EXPECT_EQ(textsOf(layout(s)), (QStringList{"Information Sheet For Acme", "Address:  Address of Acme"}));
  EXPECT_EQ(linesOf(layout(s))[1].size, 12);
  // A font of 20 points: heading 20, lines 18; reopening brings back 14 and 12.
  dialogs_.pickFont({"Times New Roman", 20});
  // command(0) takes the font queued by pickFont and lays the sheet out again at once.
  s->SSPanel80->command(0)->click();
  EXPECT_EQ(linesOf(layout(s))[0].size, 20);
  EXPECT_EQ(linesOf(layout(s))[1].size, 18);
  s->SSPanel80->command(2)->click();
  EXPECT_FALSE(s->SSPanel80->isShown());
  EXPECT_EQ(status(s), s->windowTitle());
  EXPECT_TRUE(s->mO->menuAction()->isEnabled());
  // The menu item opens the same panel as Command1(3). The 20 points chosen before must not carry
  // over.
  s->mOPrt->trigger();
  EXPECT_EQ(linesOf(layout(s))[0].size, 14);
  EXPECT_EQ(linesOf(layout(s))[1].size, 12);
  // Esc closes it.
  QTest::keyClick(s, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel80->isShown());
}

TEST_F(RecordPrintTest, PictureOptionsFollowThePathAndOneClickLaysOutOnce) {
  RecordEntryScreen* s = shownContact("C:/x");
  s->ShowPrintOptions();
  // "C:/x" does not count as a picture, so the option is disabled and struck out. The state is
  // worked out as the panel opens, which is why the panel is closed and shown again after the path
  // changes.
  EXPECT_FALSE(s->SSCheck1->isEnabled());
  EXPECT_TRUE(s->SSCheck1->font().strikeOut());
  s->SSPanel80->command(2)->click();
  const QString picture = path("p.png");
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  ASSERT_TRUE(img.save(picture));
  s->CurrentPicturePath = picture;
  s->ShowPrintOptions();
  EXPECT_TRUE(s->SSCheck1->isEnabled());
  EXPECT_FALSE(s->SSCheck1->font().strikeOut());
  EXPECT_TRUE(picturesOf(layout(s)).empty());
  int layouts = 0;
  QObject::connect(&layout(s), &PrintLayout::documentChanged, [&] { ++layouts; });
  s->SSCheck1->click();
  ASSERT_EQ(picturesOf(layout(s)).size(), 1u);
  // The 40 x 20 image is scaled to the box's width, 4320 by 2160. The height left over, 4320 -
  // 2160 = 2160, is split evenly, which moves the picture down by 1080.
  EXPECT_EQ(picturesOf(layout(s))[0].rect, QRectF(5760, 1440 + 1080, 4320, 2160));
  layouts = 0;
  // Choosing the small picture also unticks the large one, so two boxes change in one click.
  s->SSCheck2->click();
  EXPECT_FALSE(s->SSCheck1->isChecked());
  EXPECT_EQ(picturesOf(layout(s))[0].rect.width(), 2880);
  const int perClick = layouts;
  layouts = 0;
  s->SSCheck2->click();
  EXPECT_TRUE(picturesOf(layout(s)).empty());
  // Unticking changes a single box. An equal count shows that the click which changed two boxes
  // did not lay the sheet out a second time.
  EXPECT_EQ(layouts, perClick);
  // A path that names no file: the sheet without picture.
  s->CurrentPicturePath = path("missing.jpg");
  s->SSCheck1->click();
  EXPECT_TRUE(picturesOf(layout(s)).empty());
}

TEST_F(RecordPrintTest, LayoutChoiceTwoHidesThePictureFrameUnlessThePathLooksLikeOne) {
  RecordEntryScreen* s = shownContact();
  // The choice lives in programState() and not in the screen, so it is set before the options open
  // and put back to 0 at the end.
  programState().PrintLayoutChoice = 2;
  s->ShowPrintOptions();
  EXPECT_TRUE(s->SSFrame1->isHidden());
  s->CurrentPicturePath = "/home/pic.jpg";
  // Rebuilding the sheet decides anew whether the frame shows, so the changed path takes effect
  // without closing the panel.
  s->BuildInformationSheet();
  EXPECT_FALSE(s->SSFrame1->isHidden());
  programState().PrintLayoutChoice = 0;
}

TEST_F(RecordPrintTest, CourierWhenTimesNewRomanDoesNotResolve) {
  // Refuses Times New Roman before the screen and its options open, since opening them settles the
  // printer font.
  SetPrinterFontResolver([](const QString& f) { return f != "Times New Roman"; });
  RecordEntryScreen* s = shownContact();
  s->ShowPrintOptions();
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontName.toString(), "Courier");
  EXPECT_EQ(s->SSPanel80->fontNameBox()->text(), " Courier");
}

TEST_F(RecordPrintTest, WorksheetOpensPortraitAndStaysAfterAKeyPress) {
  RecordEntryScreen* s = open(RecordKind::Employee);
  // A landscape page set-up first.
  s->SSPanel80->layout().setOrientation(QPageLayout::Landscape);
  // Brings the orientation box in line with the landscape page, so that " Portrait" below must
  // come from opening the worksheet.
  s->SSPanel80->showOrientation();
  // The pick is queued early but taken only by command(0) further down; opening the worksheet
  // starts at 12 points, hence the heading of 14.
  dialogs_.pickFont({"Times New Roman", 20});
  s->mOW->trigger();
  EXPECT_EQ(status(s), "Print Worksheet");
  EXPECT_EQ(s->SSPanel80->orientationBox()->text(), " Portrait");
  EXPECT_FALSE(s->SSPanel80->layout().isLandscape());
  EXPECT_TRUE(s->SSFrame1->isHidden());
  EXPECT_EQ(textsOf(layout(s)).first(), "Employee Data Worksheet");
  EXPECT_EQ(linesOf(layout(s))[0].size, 14);
  // A key on the screen puts the caption back; the font change lays the worksheet out again.
  QTest::keyClick(s->SSPanel80, Qt::Key_A);
  EXPECT_EQ(status(s), s->windowTitle());
  s->SSPanel80->command(0)->click();
  EXPECT_FALSE(s->SSFrame1->isHidden());  // every command button shows the picture frame
  // The panel still knows that the worksheet is open although the status text has gone back to the
  // window title. At 20 points the heading becomes 22.
  EXPECT_EQ(textsOf(layout(s)).first(), "Employee Data Worksheet");
  EXPECT_EQ(linesOf(layout(s))[0].size, 22);
  // Opened again: 12 and 14.
  s->mOW->trigger();
  EXPECT_EQ(linesOf(layout(s))[0].size, 14);
  EXPECT_EQ(linesOf(layout(s))[1].size, 12);
}

TEST_F(RecordPrintTest, EmployeeSheetLayoutsAndTheWorksheetsNotAvailableCaptions) {
  store(RecordKind::Employee, {"Doe|Ann"});
  RecordEntryScreen* s = openView(RecordKind::Employee);
  show(s, "Doe");
  // The layout frame may be null, depending on the kind of record, so it is checked before use.
  ASSERT_TRUE(s->SSFrame80_2);
  s->Command1(3)->press();
  ASSERT_TRUE(s->SSPanel80->isShown());
  EXPECT_TRUE(s->SSFrame80_2->isVisible());
  EXPECT_TRUE(s->SSFrame80_2->isEnabled());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(s->SSOption83(i)->text().isEmpty());
    EXPECT_FALSE(s->SSOption83(i)->icon().isNull());
  }
  const QStringList full = textsOf(layout(s));
  EXPECT_EQ(full, (QStringList{"Information Sheet For Ann Doe", "Address:  Address of Doe"}));
  // The second layout drops the field lines; the first and third give the full sheet.
  struct Case {
    int option;
    QStringList texts;
  };
  // Option indexes start at 0 and layouts at 1: option 1 is layout 2, which gives the heading
  // alone. It is clicked first, so the full sheet expected for option 0 has to be laid out again
  // and cannot be left over from opening.
  const Case cases[] = {{1, {"Information Sheet For Ann Doe"}}, {0, full}, {2, full}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    s->SSOption83(c.option)->click();
    EXPECT_EQ(s->informationSheetLayout(), c.option + 1);
    EXPECT_EQ(textsOf(layout(s)), c.texts);
  }
  // Leaves the second layout chosen. The last check relies on it: the choice survives the
  // worksheet and the reopened sheet has just its heading.
  s->SSOption83(1)->click();
  EXPECT_EQ(programState().AsOfDateOff, 0);  // the to-do printout's switch is left alone
  // The worksheet: the options read "Not Available" and their frame is disabled until the
  // sheet is opened again, which keeps the captions.
  s->SSPanel80->command(2)->click();
  s->mOW->trigger();
  EXPECT_FALSE(s->SSFrame80_2->isEnabled());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s->SSOption83(i)->text(), "Not Available");
  s->SSPanel80->command(2)->click();
  s->Command1(3)->press();
  EXPECT_TRUE(s->SSFrame80_2->isEnabled());
  EXPECT_EQ(s->SSOption83(0)->text(), "Not Available");
  EXPECT_EQ(textsOf(layout(s)), (QStringList{"Information Sheet For Ann Doe"}));
}

TEST_F(RecordPrintTest, PictureFrameStandsClearOfTheDisplayOptions) {
  for (RecordKind kind : {RecordKind::Contact, RecordKind::Employee}) {
    RecordEntryScreen* s = open(kind);
    const QRect display = s->SSPanel80->optionsFrame(1)->geometry();
    const QRect picture = s->SSFrame1->geometry();
    EXPECT_FALSE(display.intersects(picture));
    EXPECT_GE(picture.left(), s->SSPanel80->preview().geometry().right());
    // The contact screen can lack this frame, so its geometry is compared only where it exists.
    if (s->SSFrame80_2) {
      EXPECT_FALSE(s->SSFrame80_2->geometry().intersects(picture));
      EXPECT_FALSE(s->SSFrame80_2->geometry().intersects(display));
    }
    // Closes the screen and lets pending events run before the next kind is opened.
    s->close();
    settle();
  }
}

}  // namespace
}  // namespace qm::test
