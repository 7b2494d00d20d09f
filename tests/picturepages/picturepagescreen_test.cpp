// The contact picture-page screen: its frame, paging, the page it lays out and printing.
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>

#include "picturepagefixture.h"
#include "platform/controls.h"
#include "platform/format.h"

namespace qm::test {
namespace {

using FrameTest = PicturePageTest;
using PagingTest = PicturePageTest;
using PageTest = PicturePageTest;
using PrintTest = PicturePageTest;

QStringList messagesAsked(const ScriptedDialogs& d) {
  QStringList out;
  for (const DialogRecord& r : d.asked())
    if (r.kind == u"message") out.append(r.title);
  return out;
}

// The comparison adds 1 or 0. The count runs over everything recorded so far, so a second print
// reads as 2 and not as 1.
int printsAsked(const ScriptedDialogs& d) {
  int n = 0;
  for (const DialogRecord& r : d.asked()) n += r.kind == u"print";
  return n;
}

// ---- The frame

TEST_F(FrameTest, WindowedOpeningTakesTheViewersPlaceAndShowsTheNoticeOncePerRun) {
  // The display mode and the viewer's geometry have to be in place before open(), as the screen
  // takes its size from the viewer while opening.
  programState().DisplayMode = DisplaySize::Smaller;
  StandInViewer* viewer = StandInViewer::instance();
  viewer->setNormalState();
  viewer->setGeometry(100, 80, 900, 700);
  ContactPicturePage* s = open();
  EXPECT_EQ(s->windowTitle(), "Tools and Program Information - Business Contacts Picture Display");
  EXPECT_EQ(s->size(), viewer->size());
  EXPECT_FALSE(viewer->isVisible());
  EXPECT_TRUE(s->Panel3D1->isVisible());
  EXPECT_TRUE(s->SSPanel80->isShown());
  // This is an ASSERT because the next line reads entry 0, which an empty record would not have.
  ASSERT_EQ(messagesAsked(dialogs_), QStringList({"Print Pictures Restraint"}));
  EXPECT_EQ(dialogs_.asked()[0].text, PicturePageScreen::NoticeText);
  EXPECT_TRUE(PicturePageScreen::NoticeText.contains(
      u"based on you computer memory, processor and size of printer buffer!  \r"));
  // The flag is what keeps the second opening below silent; it lives in the program state and so
  // outlasts the closed screen.
  EXPECT_TRUE(programState().PicturePageNoticeShown);
  EXPECT_EQ(s->Label10->text(), PicturePageScreen::CautionText);
  EXPECT_FALSE(s->SSFrame4->isVisible());

  // Given back: the viewer, not maximized, takes the screen's top left and reappears.
  s->move(140, 120);
  // The position is read back because the window system need not honour the move exactly, and it
  // is read before close(), after which s must not be used.
  const QPoint last = s->pos();
  s->close();
  settle();
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->pos(), last);

  // Drops the first opening's notice, so an empty list below speaks for the second opening alone.
  dialogs_.clear();
  open();
  EXPECT_TRUE(messagesAsked(dialogs_).isEmpty());
}

TEST_F(FrameTest, NoticeAlreadyShownByTheEmployeePagesAndFullScreenDisplay) {
  // The notice is tied to this shared flag and not to the screen, so setting it has the same
  // effect as another page having shown the notice.
  programState().PicturePageNoticeShown = true;
  programState().DisplayMode = DisplaySize::FullScreen;
  StandInViewer* viewer = StandInViewer::instance();
  // Maximized before the opening, so that the last check can tell whether the viewer kept that
  // state while it was hidden.
  viewer->setMaximizedState();
  ContactPicturePage* s = open();
  EXPECT_TRUE(s->isMaximizedState());
  EXPECT_TRUE(messagesAsked(dialogs_).isEmpty());
  s->close();
  settle();
  // The maximized viewer is made visible where it was.
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->isMaximizedState());
}

TEST_F(FrameTest, EscHelpPopupAndNoSettingsFile) {
  ContactPicturePage* s = open();
  // F1: 1014 with the panel, 4646 without.
  EXPECT_EQ(s->currentHelpTopic(), 1014);
  s->SSPanel80->hidePanel();
  EXPECT_EQ(s->currentHelpTopic(), 4646);
  // The panel has to be back before the steps below, which release the mouse on it and toggle its
  // preview size.
  s->SSPanel80->showPanel();

  // The pop-up: on the bare screen and on the panel's border, not inside the print panel.
  QStringList items;
  // Armed before the release: its zero timer reads and closes the menu from the event loop, which
  // also frees the test if the menu blocks until closed.
  readPopup(&items);
  releaseMouse(s->client(), Qt::RightButton);
  settle();
  EXPECT_EQ(items, QStringList({"&Print this Page", "&Cancel"}));
  // readPopup() appends, so captions left from the first menu would be counted again.
  items.clear();
  readPopup(&items);
  releaseMouse(s->Panel3D1, Qt::RightButton);
  settle();
  EXPECT_EQ(items.size(), 2);
  items.clear();
  // One reading serves both releases. With no pop-up active it returns without adding anything, so
  // the list stays empty.
  readPopup(&items);
  releaseMouse(s->Label3, Qt::RightButton);
  releaseMouse(s->SSPanel80, Qt::RightButton);
  settle();
  EXPECT_TRUE(items.isEmpty());

  // Esc enlarged: back to normal first, then closed.
  const int normal = s->SSPanel80->preview().width();
  s->SSPanel80->TogglePreviewSize();
  EXPECT_GT(s->SSPanel80->preview().width(), normal);
  // A QPointer turns null when its object is deleted, which lets the test check for the deletion
  // without touching s.
  QPointer<ContactPicturePage> alive(s);
  int widthAtExit = 0;
  // The width is taken inside the signal because the screen is gone afterwards. It proves that the
  // preview shrank before the exit was announced, and the starting 0 fails the test if the signal
  // never comes.
  QObject::connect(s->SSPanel80, &PrintPreviewPanel::exited, s, [&] { widthAtExit = s->SSPanel80->preview().width(); });
  pressKey(s, Qt::Key_Escape);
  settle();
  EXPECT_EQ(widthAtExit, normal);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(StandInViewer::instance()->isVisible());

  // Esc at normal size closes at once.
  s = open();
  alive = s;
  pressKey(s, Qt::Key_Escape);
  settle();
  EXPECT_TRUE(alive.isNull());
  // Opening and closing leave the folder empty: neither settings nor contact files are created.
  EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

// ---- Paging

TEST_F(PagingTest, LabelToolTipAndButtonsFollowTheList) {
  // These nine take records 2 to 10 and have picture paths; Zed, added next without one, makes ten
  // people on two pages. The paths need not lead to real files, since the list looks only at the
  // text.
  storeMany(9, QStringLiteral("/pictures/p1.jpg"));
  store({{20, {"Zed"}, ""}});
  ContactPicturePage* s = open();
  EXPECT_EQ(s->Label2->text(), "Page 1 of 2");
  EXPECT_EQ(s->FlatScrollBar1->minimum(), 1);
  EXPECT_EQ(s->FlatScrollBar1->maximum(), 2);
  EXPECT_EQ(s->FlatScrollBar1->toolTip(), " Total = 10 Business Contacts... ");
  EXPECT_TRUE(s->SSCommand3->isEnabled());

  s->FlatScrollBar1->setValue(2);
  EXPECT_EQ(s->Label2->text(), "Page 2 of 2");
  // Moving the bar alone must block printing, since the page named by the label has not been laid
  // out yet.
  EXPECT_FALSE(s->SSPanel80->command(4)->isEnabled());
  EXPECT_TRUE(s->SSCommand3->isEnabled());
  EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);  // nothing built until "Preview Page"
  s->SSCommand3->click();
  EXPECT_TRUE(s->SSPanel80->command(4)->isEnabled());
  // Positions count from 1 with eight to a page, so page 2 starts at (2 - 1) * 8 + 1 = 9.
  EXPECT_EQ(s->PageFirstIndex, 9);
  EXPECT_EQ(s->SSPanel80->preview().pageCount(), 1);

  // "Only Those with Pictures": back to page 1, the preview cleared.
  s->SSOption3[1]->click();
  // Only Zed drops out. Nine people still need two pages, so the label's total is unchanged and
  // the scroll value is what shows the return to page 1.
  EXPECT_EQ(s->List2().size(), 9);
  EXPECT_EQ(s->FlatScrollBar1->value(), 1);
  EXPECT_EQ(s->Label2->text(), "Page 1 of 2");
  EXPECT_EQ(s->FlatScrollBar1->toolTip(), " Total = 9 Business Contacts... ");
  EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);
}

TEST_F(PagingTest, EmptyListGivesOnePageOfTitleAndDate) {
  store({{2, {"Ann"}, ""}});
  ContactPicturePage* s = open();
  s->SSOption3[1]->click();
  EXPECT_TRUE(s->List2().isEmpty());
  EXPECT_EQ(s->Label2->text(), "Page 1 of 1");
  // PageCount() gives 0 for nobody, but the screen keeps at least one page so that the bar has a
  // valid range.
  EXPECT_EQ(s->FlatScrollBar1->maximum(), 1);
  EXPECT_EQ(s->FlatScrollBar1->toolTip(), " Total = 0 Business Contacts... ");
  s->SSCommand3->click();
  const QStringList texts = pageTexts(s);
  ASSERT_EQ(texts.size(), 2);
  EXPECT_EQ(texts[0], "Business Contacts Pictures - Page No. 1");
  EXPECT_TRUE(texts[1].startsWith(date()));
  // The bar must reach its end even when there is no cell to lay out.
  EXPECT_EQ(s->ProgressBar1->value(), s->ProgressBar1->maximum());
}

// ---- The page

TEST_F(PageTest, TitleDateAndCellsAtTheirPlaces) {
  QList<Contact> cs;
  // The digit in each name makes the alphabetical order equal the creation order, so "Firm 1"
  // lands in the first cell and "Firm 8" in the last.
  for (int i = 0; i < 8; ++i) cs.append({i + 2, {QStringLiteral("Firm %1").arg(i + 1), QStringLiteral("Al")}, ""});
  store(cs);
  ContactPicturePage* s = open();
  s->SSCommand3->click();
  const double width = s->SSPanel80->layout().pageWidth();
  const TextRun* title = run(s, "Business Contacts Pictures - Page No. 1");
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(title->at.y(), 100);
  const auto doc = s->SSPanel80->layout().document();
  EXPECT_EQ(doc->font(title->font).size, 16);
  EXPECT_TRUE(doc->font(title->font).italic);
  const QString dateLine = date() + fmt::formatDate(today(), u"Long Date");
  const TextRun* dateRun = run(s, dateLine);
  ASSERT_NE(dateRun, nullptr);
  EXPECT_FALSE(doc->font(dateRun->font).italic);
  EXPECT_EQ(doc->font(dateRun->font).size, 10);
  EXPECT_GT(dateRun->at.y(), title->at.y());
  // A 16-point line is 16 * 20 = 320 twips; one and a half of them allow 480 below the title, so
  // the date must start above 580.
  EXPECT_LT(dateRun->at.y(), title->at.y() + 16 * 20 * 1.5);
  // Centred on the page: left + half the width is the middle.
  PrintLayout& l = s->SSPanel80->layout();
  // textWidth() measures in the layout's current font, so the title's size and slant are set again
  // first; otherwise the centre would be worked out from another font's width.
  l.setFontSize(16);
  l.setFontItalic(true);
  EXPECT_NEAR(title->at.x() + l.textWidth(title->text) / 2, width / 2, 1);
  // Places are in inches, and 1440 twips make one. Cells fill row by row: c = 5 gives row 5 / 2 =
  // 2 and column 5 % 2 = 1, so its name is expected at y = 6.25 * 1440 = 9000.
  const double tops[4] = {1.25, 3.75, 6.25, 8.75};
  const double centres[2] = {3.25, 7.32};
  for (int c = 0; c < 8; ++c) {
    const TextRun* name = run(s, QStringLiteral("Firm %1, Al").arg(c + 1));
    ASSERT_NE(name, nullptr) << c;
    EXPECT_DOUBLE_EQ(name->at.y(), tops[c / 2] * 1440) << c;
    // A centred name starts left of its column's centre. The exact start depends on font metrics,
    // so only a band of 3000 twips is checked.
    EXPECT_LT(name->at.x(), centres[c % 2] * 1440);
    EXPECT_GT(name->at.x(), centres[c % 2] * 1440 - 3000);
  }
  // Eight "No Picture" cells, 1000 twips into their boxes.
  int noPictures = 0;
  for (const TextRun* r : doc->textRuns(0)) {
    if (r->text != PicturePageScreen::NoPictureText) continue;
    EXPECT_TRUE(doc->font(r->font).bold);
    ++noPictures;
  }
  EXPECT_EQ(noPictures, 8);
  // This is the first cell's text: y is 1224 + 1000 = 2224 twips and x is 144.
  EXPECT_DOUBLE_EQ(run(s, PicturePageScreen::NoPictureText)->at.y(), 0.85 * 1440 + 1000);
  EXPECT_DOUBLE_EQ(run(s, PicturePageScreen::NoPictureText)->at.x(), 0.1 * 1440);
}

TEST_F(PageTest, TextLinesCutsAndSwitches) {
  // The index is the field number, and 20 is the highest one filled here; unfilled boxes stay
  // empty.
  QStringList b(23);
  b[0] = "A Very Long Business Name Inc";
  b[1] = "Bo";
  b[2] = "12 Main St";
  b[4] = "Springfieldxyz";  // 14 characters
  b[5] = "IL";
  b[6] = "62704";
  b[7] = "555-0100";
  b[10] = "home@example.com";
  b[13] = "Contact Person";
  b[14] = "Job Title Text";
  b[20] = "555-0199";
  QStringList c(23);
  c[0] = "Cee";
  c[3] = "Line two only";
  c[4] = "Town";
  store({{2, b, ""}, {3, c, ""}});
  ContactPicturePage* s = open();
  s->SSCommand3->click();
  QStringList texts = pageTexts(s);
  // Both contacts lack a picture, and the text standing in for it would otherwise break up the
  // lines compared below.
  texts.removeAll(PicturePageScreen::NoPictureText);
  // The lines do not follow the field numbers: fields 13 and 14 come before the phones in 7 and
  // 20, and the mail address in 10 is last. Empty fields give no line, except that the name and
  // town lines keep their commas.
  const QStringList expected = {"A Very Long Business Name Inc, Bo",  // longer than 24: whole, smaller
                                "12 Main St",
                                "Springfieldxyz, IL, 62704",  // the zip keeps its last digit
                                "Contact Person",
                                "Job Title Text",
                                "555-0100",
                                "Bus. Ph -555-0199",
                                "home@example.com",
                                "Cee,",  // no first name; address line 2 alone is no address
                                "Town, ,"};
  // The first two texts are the title and the date, which mid(2) skips.
  EXPECT_EQ(texts.mid(2), expected);

  // Clearing "Job Title" hides field 13, "Company Name" field 14; a click clears the preview.
  s->SSCheck1[2]->click();
  // The old page no longer matches the switches, so it is dropped at once and not rebuilt until
  // SSCommand3 is clicked.
  EXPECT_EQ(s->SSPanel80->preview().pageCount(), 0);
  s->SSCheck1[3]->click();
  // Switch 0 governs the street address, which is why "12 Main St" has to be gone below.
  s->SSCheck1[0]->click();
  s->SSCommand3->click();
  texts = pageTexts(s);
  EXPECT_FALSE(texts.contains("Contact Person"));
  EXPECT_FALSE(texts.contains("Job Title Text"));
  EXPECT_FALSE(texts.contains("12 Main St"));
  // The phone belongs to none of the three switches, so its presence shows that they removed only
  // their own lines.
  EXPECT_TRUE(texts.contains("555-0100"));
}

TEST_F(PageTest, PicturesNoPictureAndBold) {
  // Twice as wide as high, so that a stretched picture would show up in the ratio check below.
  const QString wide = picture("wide.png", QSize(200, 100));
  // This file exists but cannot be decoded. With the missing file and the "**" path it gives three
  // different ways to end up with "No Picture".
  writeFile("broken.jpg", "not a picture at all");
  store({{2, {"Ann"}, wide},
         {3, {"Bob"}, path("missing.png")},
         {4, {"Cid"}, path("broken.jpg")},
         {5, {"Dee"}, "**"},
         {6, {"Eve"}, wide}});
  ContactPicturePage* s = open();
  // Set after open(), because opening the screen fills in the printer font itself, with bold off.
  programState().PrinterFontSettings.PrinterFontBold = true;
  s->SSCommand3->click();
  const auto pics = pictures(s);
  ASSERT_EQ(pics.size(), 2u);
  // The first cell's picture box in twips: left 144, top 1224 and 3312 on each side.
  const QRectF box(0.1 * 1440, 0.85 * 1440, 2.3 * 1440, 2.3 * 1440);
  // One twip of slack on every side absorbs rounding.
  EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(pics[0].rect));
  EXPECT_NEAR(pics[0].rect.width() / pics[0].rect.height(), 2.0, 0.01);
  // The picture is only half as high as it is wide, so it cannot fill the square box and has to
  // sit midway between top and bottom.
  EXPECT_NEAR(pics[0].rect.center().y(), box.center().y(), 1);
  const auto doc = s->SSPanel80->layout().document();
  // Ann's text is bold (the printer font); after the first "No Picture" nothing else is.
  EXPECT_TRUE(doc->font(run(s, "Ann,")->font).bold);
  int noPictures = 0;
  for (const TextRun* r : doc->textRuns(0)) noPictures += r->text == PicturePageScreen::NoPictureText;
  EXPECT_EQ(noPictures, 3);
  // Eve has a picture and is still not bold, so the change made by Bob's cell carries on through
  // the page. Bob is not listed because a name is laid out before its own "No Picture".
  for (const char* later : {"Cid,", "Dee,", "Eve,"}) EXPECT_FALSE(doc->font(run(s, later)->font).bold) << later;
}

TEST_F(PageTest, SecondPageOfElevenPeopleHoldsThreeCells) {
  storeMany(11);
  ContactPicturePage* s = open();
  s->FlatScrollBar1->setValue(2);
  s->SSCommand3->click();
  QStringList texts = pageTexts(s);
  texts.removeAll(PicturePageScreen::NoPictureText);
  // Page 2 covers positions 9 to 16, but the list ends at 11, so the other five cells add no text
  // at all.
  EXPECT_EQ(texts.mid(2), QStringList({"Name 009, F", "Name 010, F", "Name 011, F"}));
  EXPECT_EQ(texts[0], "Business Contacts Pictures - Page No. 2");
  // The bar counts the eight places of a page and not the people found, so three cells still end
  // at 8.
  EXPECT_EQ(s->ProgressBar1->value(), 8);
  EXPECT_FALSE(s->ProgressBar1->isVisible());
  EXPECT_FALSE(s->Label10->isVisible());
  EXPECT_TRUE(s->SSPanel80->preview().isVisible());
}

TEST_F(PageTest, RecordPastTheEndReadsEmpty) {
  // An index entry whose data record was never written gives a lone comma and "No Picture".
  store({{2, {"Ann"}, ""}});
  // Index record 3 points to data record 40, while record 2 is the only one written.
  ASSERT_TRUE(files().writeIndexEntry(3, NameIndexEntry::composeNew("Bob", 40)));
  ContactPicturePage* s = open();
  s->SSCommand3->click();
  // The name line is built from the data record alone: "Bob" from the index appears nowhere, and
  // two empty boxes leave just the comma.
  EXPECT_EQ(pageTexts(s).mid(2),
            QStringList({"Ann,", PicturePageScreen::NoPictureText, ",", PicturePageScreen::NoPictureText}));
}

// ---- Printing

TEST_F(PrintTest, ButtonMenuEnlargeAndExit) {
  storeMany(3);
  ContactPicturePage* s = open();
  // The menu item before any page prints nothing.
  s->mOPrt->trigger();
  EXPECT_EQ(printsAsked(dialogs_), 0);

  s->SSCommand3->click();
  s->SSPanel80->command(4)->click();
  EXPECT_EQ(printsAsked(dialogs_), 1);
  // Once a page is printed it cannot be previewed again until something changes, although the menu
  // item still prints it.
  EXPECT_FALSE(s->SSCommand3->isEnabled());
  s->mOPrt->trigger();
  EXPECT_EQ(printsAsked(dialogs_), 2);
  EXPECT_FALSE(s->SSCommand3->isEnabled());
  // Three people make one page, so the bar already stands at 1. QScrollBar signals only a real
  // change of value, and without the signal the button is not enabled again.
  s->FlatScrollBar1->setValue(1);
  s->FlatScrollBar1->setValue(1);
  EXPECT_FALSE(s->SSCommand3->isEnabled());  // no move, no change
  s->FlatScrollBar1->setRange(1, 2);

  // Enlarge keeps the left, 75 twips narrower than the panel; Normal gives the width back.
  PrintPreview& pv = s->SSPanel80->preview();
  // Kept before enlarging, so that the whole rectangle can be compared after the second click.
  const QRect normal = pv.geometry();
  s->SSPanel80->enlargeButton()->click();
  EXPECT_EQ(pv.x(), normal.x());
  // Converting twips to pixels rounds, hence the two pixels of tolerance.
  EXPECT_NEAR(pv.width(), s->SSPanel80->width() - twipsToPixelsX(75), 2);
  s->SSPanel80->enlargeButton()->click();
  EXPECT_EQ(pv.geometry(), normal);

  // The panel shows only its two commands and "Enlarge".
  EXPECT_FALSE(s->SSPanel80->command(0)->isVisible());
  EXPECT_FALSE(s->SSPanel80->command(1)->isVisible());
  EXPECT_FALSE(s->SSPanel80->command(3)->isVisible());
  EXPECT_FALSE(s->SSPanel80->guideLinesOption(0)->isVisible());
  EXPECT_EQ(s->SSPanel80->command(4)->caption(), "&Print this Page");

  QPointer<ContactPicturePage> alive(s);
  // Holds -1 until the exit signal sets it to 0, so it tells only whether the signal came.
  int pagesAtExit = -1;
  QObject::connect(s->SSPanel80, &PrintPreviewPanel::exited, s, [&] { pagesAtExit = 0; });
  s->SSPanel80->command(2)->click();
  settle();
  EXPECT_EQ(pagesAtExit, 0);
  EXPECT_TRUE(alive.isNull());
  EXPECT_TRUE(StandInViewer::instance()->isVisible());
}

TEST_F(PrintTest, PrinterFontFromTheGridFont) {
  ContactPicturePage* s = open();
  // A reference, so the later checks see what mOprt1() writes without fetching the settings again.
  const PrinterFont& pf = programState().PrinterFontSettings;
  EXPECT_EQ(pf.PrinterFontName.toString(), "Times New Roman");
  // The size is a QVariant that may hold text or a number: it is the text "14" here and 11 below,
  // so the later checks convert it first.
  EXPECT_EQ(pf.PrinterFontSize, QVariant(QStringLiteral("14")));
  EXPECT_FALSE(pf.PrinterFontBold.toBool());
  EXPECT_FALSE(pf.PrinterFontItalic.toBool());
  EXPECT_EQ(pf.PrinterFontColour.toLongLong(), 0);
  EXPECT_FALSE(pf.PrinterFontUnderline.toBool());

  // Another accepted font becomes the name and keeps the size.
  programState().PrinterFontSettings.PrinterFontSize = 11;
  s->VSGd1Font = QFont(QStringLiteral("DejaVu Sans"));
  s->VSGd1Font.setItalic(true);
  // Changing VSGd1Font does nothing by itself; this call copies its name and style into the
  // printer font.
  s->mOprt1();
  EXPECT_EQ(pf.PrinterFontName.toString(), "DejaVu Sans");
  // The 11 comes from the printer settings set above and not from the new QFont, whose own size is
  // ignored.
  EXPECT_EQ(pf.PrinterFontSize.toDouble(), 11);
  EXPECT_TRUE(pf.PrinterFontItalic.toBool());
  // Never set: 14.
  programState().PrinterFontSettings.PrinterFontSize = QVariant();
  // An invalid QVariant counts as never set, so the size falls back to 14, while the 11 above was
  // left alone.
  s->mOprt1();
  EXPECT_EQ(pf.PrinterFontSize.toDouble(), 14);
}

}  // namespace
}  // namespace qm::test
