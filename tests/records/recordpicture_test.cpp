/*
 * Checks the picture of a record and the text that copying a record puts on the clipboard, first
 * as plain rules and then on the screens. The rule tests call ShrinkToFit and RecordCopyText with
 * fixed figures and layouts. The screen tests store entries with real, missing or broken picture
 * files, open the contact or employee screen and compare positions, captions, messages and
 * clipboard contents. They reuse sizes from the rule tests, so a wrong position on a screen can be
 * traced to the rule or to the placing.
 */
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include "files/picturefit.h"
#include "frame/sharedprocedures.h"
#include "records/recordcopy.h"
#include "recordscreenfixture.h"
#include "support/clipboardrefusal.h"

namespace qm {
namespace {

using test::RecordScreenTest;

// ---- The shrink rule

TEST(ShrinkToFitRule, EveryFigureOfTheRecordPictureThePreviewAndTheEnlargedView) {
  // centre: the vertical line the box is centred on (the left is centre - width / 2).
  const QSizeF main(10815, 7575), chooser(10690, 7215);
  const double overAddEdit = 6420 + 1275 / 2.0, previewLine = 10690 * 0.715, enlargedLine = 10690 / 2.0;
  // A picture is shrunk while it is higher than h times the panel height or wider than w times the
  // panel width. In the main panel the limits are 7575 * 0.19 = 1439.25 and 10815 * 0.13 =
  // 1405.95. The expected figures correspond to a factor of 1 - k / 1000 at pass k, counted from
  // 0. So 5346 x 3000 keeps its size in the first pass and becomes 5340.65 x 2997 in the second.
  struct Case {
    const char* what;
    QSizeF natural, panel;
    double h, w;
    int passes;
    double width, height, centre, left;
  } cases[] = {
      {"portrait, height loop", {3000, 3990}, main, 0.19, 0.13, 46, 1048.70, 1394.77, overAddEdit, 6533.15},
      {"landscape, width loop", {6000, 4500}, main, 0.19, 0.13, 54, 1397.29, 1047.97, overAddEdit, 6358.855},
      {"square takes the height loop", {1500, 1500}, main, 0.19, 0.13, 12, 1403.84, 1403.84, overAddEdit, 6355.58},
      {"fits at its natural size", {1200, 1400}, main, 0.19, 0.13, 0, 1200, 1400, overAddEdit, 6457.5},
      {"preview, portrait", {3000, 3990}, chooser, 0.5, 0.5, 15, 2699.59, 3590.46, previewLine, 6293.55},
      {"preview, width then height loop", {6000, 4500}, chooser, 0.5, 0.5, 22, 4754.47, 3565.86, previewLine, 5266.11},
      {"preview, large", {12000, 9000}, chooser, 0.5, 0.5, 43, 4801.05, 3600.79, previewLine, 5242.82},
      {"preview, just too wide", {5346, 3000}, chooser, 0.5, 0.5, 2, 5340.65, 2997, previewLine, 4973.02},
      {"preview fits", {4000, 3000}, chooser, 0.5, 0.5, 0, 4000, 3000, previewLine, 5643.35},
      {"preview fits, square", {1500, 1500}, chooser, 0.5, 0.5, 0, 1500, 1500, previewLine, 6893.35},
      {"preview exactly at both limits", {5345, 3607.5}, chooser, 0.5, 0.5, 0, 5345, 3607.5, previewLine, 4970.85},
      {"enlarged, tall", {600, 6000}, chooser, 0.7, 0.7, 20, 495.56, 4955.57, enlargedLine, 5097.22},
      {"enlarged, fits", {3000, 3990}, chooser, 0.7, 0.7, 0, 3000, 3990, enlargedLine, 3845},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShrinkResult r = ShrinkToFit(c.natural, c.panel, c.h, c.w);
    // The number of passes is compared exactly, since one pass more or less changes the size
    // visibly. A picture exactly at both limits takes none, so only a size beyond a limit starts a
    // loop.
    EXPECT_EQ(r.passes, c.passes);
    EXPECT_NEAR(r.width, c.width, 0.005);
    EXPECT_NEAR(r.height, c.height, 0.005);
    // The left edge follows from the shrunk width: for the portrait, 7057.5 - 1048.70 / 2 gives
    // 6533.15.
    EXPECT_NEAR(float(c.centre - double(r.width) / 2), c.left, 0.005);
  }
}

// A panel without size makes both limits 0, which shrinking by fractions may not reach. The test
// asks only that the loops end within 1000 passes and leaves the resulting size open.
TEST(ShrinkToFitRule, ADegeneratePanelEndsTheLoops) {
  const ShrinkResult r = ShrinkToFit({3000, 3000}, {0, 0}, 0.19, 0.13);
  EXPECT_LE(r.passes, 1000);
}

// ---- The copy text

TEST(RecordCopyTextRule, LinesOfBothScreens) {
  const RecordLayout& contact = RecordLayout::of(RecordKind::Contact);
  const RecordLayout& employee = RecordLayout::of(RecordKind::Employee);
  auto boxes = [](const RecordLayout& l, std::initializer_list<std::pair<int, const char*>> filled) {
    // The list starts with an empty string for each box, so a row names just the boxes it fills.
    QStringList b(l.boxCount);
    for (auto [i, t] : filled) b[i] = QString::fromUtf8(t);
    return b;
  };
  // Each filled box gives its label, a blank and its text, ended by a lone CR. Empty boxes are
  // left out, but a box holding one blank counts as filled. A box without a label gets 15 blanks
  // instead, as wide as "Business Name: ". Line breaks inside a comment become CR LF, which
  // differs from the line end.
  struct Case {
    const char* what;
    const RecordLayout& layout;
    QStringList boxes;
    QString text;
  } cases[] = {
      {"nothing filled", contact, boxes(contact, {}), ""},
      {"only box 0", contact, boxes(contact, {{0, "abc"}}), "Business Name: abc\r"},
      {"second address line alone", contact, boxes(contact, {{0, "A"}, {3, "Suite 4"}}),
       "Business Name: A\r               Suite 4\r"},
      {"blanks kept", contact, boxes(contact, {{0, "  A  "}, {4, " "}}), "Business Name:   A  \rCity:  \r"},
      {"comment of several lines", contact, boxes(contact, {{0, "A"}, {23, "one\ntwo"}}),
       "Business Name: A\rComments: one\r\ntwo\r"},
      {"employee names", employee, boxes(employee, {{0, "Doe"}, {1, "Jane"}, {16, "x"}}),
       "Last Name: Doe\rFirst Name: Jane\rComments: x\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(RecordCopyText(c.layout, c.boxes), c.text);
  }
}

// Fills each box with its own value, so a label that is missing, swapped or attached to the wrong
// box changes the text.
TEST(RecordCopyTextRule, EveryBoxOfBothScreens) {
  const QStringList contactLabels = {
      "Business Name:", "First Name:",   "Address:", "",      "City:",     "State:",    "Zip:",
      "Phone:",         "Mobile:",       "Fax:",     "Home:", "Business:", "Web Page:", "Contact Name:",
      "Job Title:",     "Address:",      "",         "City:", "State:",    "Zip:",      "Business Phone:",
      "Mobile:",        "Business Fax:", "Comments:"};
  const QStringList employeeLabels = {"Last Name:", "First Name:",     "Address:",    "",
                                      "City:",      "State:",          "Zip Code:",   "Telephone:",
                                      "Birthdate:", "Anniversary:",    "Email:",      "Company Position:",
                                      "Job Title:", "Date of Hiring:", "Date Ended:", "Other:",
                                      "Comments:"};
  for (auto [kind, labels] : {std::pair{RecordKind::Contact, contactLabels}, {RecordKind::Employee, employeeLabels}}) {
    const RecordLayout& l = RecordLayout::of(kind);
    QStringList b, expected;
    for (int i = 0; i < l.boxCount; ++i) {
      b << QStringLiteral("v%1").arg(i);
      expected << (labels[i].isEmpty() ? QString(15, u' ') : labels[i] + u' ') + b.last();
    }
    const QString text = RecordCopyText(l, b);
    EXPECT_EQ(text, expected.join(u'\r') + u'\r');
    // The values contain no line breaks, so the number of CRs equals the number of lines.
    EXPECT_EQ(text.count(u'\r'), l.boxCount);
  }
}

// ---- The screens

class RecordPictureTest : public RecordScreenTest {
 protected:
  // A JPEG of the given pixels (15 twips a pixel on the test screen).
  QString jpeg(const QString& name, QSize pixels) {
    // At 15 twips a pixel, 200 x 266 pixels is the 3000 x 3990 portrait of the rule test, and 400
    // x 300 is its 6000 x 4500 landscape.
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    const QString p = path(name);
    EXPECT_TRUE(image.save(p, "JPG"));
    return p;
  }
  void storeWithPicture(RecordKind kind, const QString& name, const QString& picture) {
    QStringList boxes(RecordLayout::of(kind).boxCount);
    // "Doe|Jane" fills boxes 0 and 1; a name without the bar fills only box 0.
    const QStringList parts = name.split(u'|');
    boxes[0] = parts[0];
    if (parts.size() > 1) boxes[1] = parts[1];
    QByteArray buffer;
    // The path is stored as text and the file need not exist, which is how the tests make entries
    // with a missing picture. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    ASSERT_EQ(files(kind).saveNewEntry(boxes, picture, buffer).outcome, EntrySave::Saved);
  }
  static void click(QWidget* w) { releaseMouse(w, Qt::LeftButton); }
};

// Tests of this class run once for each kind of record, and the suffix from the line below tells
// the runs apart.
class RecordPictureScreens : public RecordPictureTest, public ::testing::WithParamInterface<RecordKind> {};
INSTANTIATE_TEST_SUITE_P(Kinds, RecordPictureScreens, ::testing::Values(RecordKind::Contact, RecordKind::Employee),
                         [](const auto& info) { return info.param == RecordKind::Contact ? "Contacts" : "Employees"; });

// The entries are shown in a fixed order because the picture box carries state from one to the
// next: a record without a usable picture empties the box but leaves it where the last picture put
// it.
TEST_F(RecordPictureTest, RecordPictureShrunkCentredOverAddEditAndKeptAtItsLastSize) {
  storeWithPicture(RecordKind::Contact, "A Portrait", jpeg("portrait.jpg", QSize(200, 266)));
  storeWithPicture(RecordKind::Contact, "B Landscape", jpeg("landscape.jpg", QSize(400, 300)));
  storeWithPicture(RecordKind::Contact, "C None", QString());
  storeWithPicture(RecordKind::Contact, "D Missing", path("gone.jpg"));
  storeWithPicture(RecordKind::Contact, "E Not A Picture", path("text.jpg"));
  writeFile("text.jpg", "no picture");
  RecordEntryScreen* s = openView(RecordKind::Contact);
  EXPECT_FALSE(s->Image8->isVisible());  // hidden before any record

  show(s, "A Portrait");
  EXPECT_TRUE(s->Image8->isVisible());
  EXPECT_FALSE(s->Image8->picture().isNull());
  // 1048.70 x 1394.77 twips, centred over "Add/Edit" (6420 + 1275 / 2), hanging from 2130.
  EXPECT_EQ(s->designRect(s->Image8), QRect(6533, 2130, 1049, 1395));
  // The picture is scaled to whole pixels: 1049 twips are about 70 pixels and 1395 are 93.
  EXPECT_EQ(s->Image8->picture().size(), QSize(70, 93));

  show(s, "B Landscape");
  EXPECT_EQ(s->designRect(s->Image8), QRect(6359, 2130, 1397, 1048));

  struct Case {
    const char* name;
  } empties[] = {{"C None"}, {"D Missing"}, {"E Not A Picture"}};
  for (const Case& c : empties) {
    SCOPED_TRACE(c.name);
    // Cleared for each record, so that a message counted below can only come from showing this
    // one. A picture that is missing or broken is passed over without a message.
    dialogs_.clear();
    show(s, QString::fromLatin1(c.name));
    EXPECT_TRUE(s->Image8->isVisible());
    EXPECT_TRUE(s->Image8->picture().isNull());
    EXPECT_EQ(s->designRect(s->Image8), QRect(6359, 2130, 1397, 1048));
    EXPECT_TRUE(dialogs_.asked().isEmpty());
  }
}

// The two screens differ at opening: employees show an empty box with its own pointer, while the
// contact screen has no such pointer.
TEST_F(RecordPictureTest, EmployeePictureBoxShownEmptyAtOpeningWithTheMagnifierPointer) {
  RecordEntryScreen* s = open(RecordKind::Employee);
  EXPECT_TRUE(s->Image8->isVisible());
  EXPECT_TRUE(s->Image8->picture().isNull());
  EXPECT_EQ(s->designRect(s->Image8), QRect(6140, 2130, 1400, 1335));
  EXPECT_EQ(s->Image8->cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(s->Image8->cursor().pixmap().size(), QSize(32, 32));
  EXPECT_EQ(s->Image8->cursor().hotSpot(), QPoint(12, 12));
  RecordEntryScreen* c = open(RecordKind::Contact);
  EXPECT_NE(c->Image8->cursor().shape(), Qt::BitmapCursor);
}

TEST_P(RecordPictureScreens, EnlargedViewCaptionPictureAndItsThreeWaysToClose) {
  const bool employee = GetParam() == RecordKind::Employee;
  storeWithPicture(GetParam(), "Doe|Jane", jpeg("tall.jpg", QSize(40, 400)));
  storeWithPicture(GetParam(), "Empty", QString());
  RecordEntryScreen* s = openView(GetParam());
  show(s, "Doe");
  // The overlay is as much wider than its design as the main panel is.
  const int panelWidth = employee ? 10715 + 12555 - 10825 : 10690 + 12755 - 10815;

  click(s->Image8);
  ASSERT_TRUE(s->SSPanel13->isVisible());
  // The contact caption leaves out "Jane", although box 1 is stored, because the display name of a
  // contact uses only its first box.
  EXPECT_EQ(s->SSPanel13->caption(), employee ? "Individual's Name: Doe, Jane" : "Individual's Name: Doe");
  EXPECT_EQ(s->SSCommand7->caption(), "&Close");
  // 600 x 6000 twips: 20 passes to 495.56 x 4955.57, centred in the panel.
  const QRect r = s->designRect(s->Image6);
  EXPECT_EQ(r.size(), QSize(496, 4956));
  // Centred on the widened panel: 12630 / 2 - 247.78 gives 6067 for contacts and 12445 / 2 -
  // 247.78 gives 5975 for employees.
  EXPECT_EQ(r.topLeft(), QPoint(int(std::lround(panelWidth / 2.0 - 495.56 / 2)), 1130));
  EXPECT_FALSE(s->Image6->picture().isNull());

  s->SSCommand7->press();
  EXPECT_FALSE(s->SSPanel13->isVisible());
  // The view is opened anew before each way of closing it, so each is tested on an open view.
  click(s->Image8);
  click(s->Image6);
  EXPECT_FALSE(s->SSPanel13->isVisible());
  click(s->Image8);
  pressKey(s, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel13->isVisible());
  EXPECT_TRUE(s->isVisible());  // the first Esc closed only the view

  // A record without picture: the view opens with its caption and no picture.
  show(s, "Empty");
  click(s->Image8);
  EXPECT_TRUE(s->SSPanel13->isVisible());
  EXPECT_EQ(s->SSPanel13->caption(), employee ? "Individual's Name: Empty, " : "Individual's Name: Empty");
  EXPECT_TRUE(s->Image6->picture().isNull());
}

// A stored path whose file cannot be loaded is treated differently from no path at all: the view
// stays shut and a beep is the only sign, whereas an empty path opens the view without a picture.
TEST_F(RecordPictureTest, EnlargedViewOfAFileThatCannotLoadBeepsAndStaysShut) {
  storeWithPicture(RecordKind::Employee, "Doe|Jane", path("gone.jpg"));
  RecordEntryScreen* s = openView(RecordKind::Employee);
  show(s, "Doe");
  // The beeps are compared with a count taken here, because showing the record may already have
  // added some.
  const int beeps = beepCount();
  dialogs_.clear();
  click(s->Image8);
  EXPECT_EQ(beepCount(), beeps + 1);
  EXPECT_FALSE(s->SSPanel13->isVisible());
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(RecordPictureTest, EmployeeCaptionWithBothNamesEmpty) {
  RecordEntryScreen* s = open(RecordKind::Employee);
  // Called directly with no record shown, so both names are empty and only the comma and blank
  // between them remain.
  s->showEnlargedPicture(QString());
  EXPECT_EQ(s->SSPanel13->caption(), "Individual's Name: , ");
}

// ---- Copy to the clipboard

TEST_P(RecordPictureScreens, CopyPutsTheBoxesAsTheyStandOnTheClipboard) {
  QClipboard* cb = QGuiApplication::clipboard();
  // A known text on the clipboard shows whether a copy took place.
  cb->setText("kept");
  RecordEntryScreen* s = open(GetParam());
  dialogs_.clear();
  const qint64 paused = clock_.pausedMs();
  type(s, 2, "1 Main St");
  // Box 0 decides whether there is anything to copy, so the address typed in box 2 is not enough.
  // No message appears and no pause is made.
  s->mECopy->trigger();  // box 0 empty: nothing at all
  EXPECT_EQ(cb->text(), "kept");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(clock_.pausedMs(), paused);

  type(s, 0, "Acme");  // unsaved: copied as typed
  s->mECopy->trigger();
  const QString first = s->table().kind == RecordKind::Contact ? "Business Name: Acme\rAddress: 1 Main St\r"
                                                               : "Last Name: Acme\rAddress: 1 Main St\r";
  EXPECT_EQ(cb->text(), first);
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, "Data has been copied to the Windows Clipboard.");
  EXPECT_EQ(dialogs_.asked()[0].title, "Copy Option");
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Information);
  // A copy that succeeds adds a pause of at most 1000 ms, measured on the test's clock as the
  // difference from the earlier value.
  EXPECT_GT(clock_.pausedMs(), paused);
  EXPECT_LE(clock_.pausedMs(), paused + 1000);

  // Typing adds to the text already in the box, so the address becomes "1 Main St0".
  type(s, 2, "0");  // a second copy replaces the first
  s->mECopy->trigger();
  EXPECT_EQ(cb->text(), QString(first).replace("1 Main St", "1 Main St0"));
}

TEST_F(RecordPictureTest, CopyThatDoesNotReachTheClipboardSaysSo) {
  RecordEntryScreen* s = open(RecordKind::Contact);
  type(s, 0, "Acme");
  dialogs_.clear();
  {
    // The refusal object lives just for this block, so it surrounds the copy and is gone before
    // the results are checked.
    test::ClipboardRefusal refusal;
    s->mECopy->trigger();
  }
  // Exactly one message is expected, so the failure text replaces the usual confirmation instead
  // of following it.
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, "Data could not be copied to the Clipboard.");
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Exclamation);
}

}  // namespace
}  // namespace qm
