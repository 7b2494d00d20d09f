/*
 * Drives the document images screen through its own widgets and checks what it shows, what it asks
 * and what it leaves in its files. A test stores the records it needs, then opens the screen for
 * entry with open() or for viewing with openView(). Answers to questions and to the colour, font
 * and page dialogs are queued in dialogs_ before the press that needs them, and askedTexts() then
 * gives the questions that came up. Saved results are read back from the stored files and not only
 * from the screen.
 */
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageLayout>

#include "docimages/photoscreenfixture.h"
#include "frame/contexthelp.h"
#include "frame/settingsstore.h"
#include "platform/browser/browserlists.h"
#include "platform/browser/drivefolderbrowser.h"
#include "platform/colour.h"
#include "platform/print/pagemodel.h"
#include "platform/print/printerfont.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

using test::PhotoScreenTest;

class PhotoFrameTest : public PhotoScreenTest {
 protected:
  void TearDown() override {
    // A resolver set by one test would otherwise still answer for the fonts in the tests after it.
    SetPrinterFontResolver({});
    PhotoScreenTest::TearDown();
  }
  // A JPEG picture of w x h pixels in the program folder; its full path.
  QString picture(const QString& name, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    const QString p = path(name);
    EXPECT_TRUE(img.save(p, "JPG"));
    return p;
  }
  // Records are 20 bytes long and numbered from 1, so record 17 starts at byte 16 * 20 = 320. Past
  // the end of the file mid() gives an empty array, so a record never written reads as empty or as
  // zeros.
  QByteArray record(int n) const { return readFile("GColor3.Fil").mid((n - 1) * 20, 20); }
  // A stored text is its length in two bytes, low byte first, and then its characters: "Default"
  // becomes 7, 0 and seven letters, 9 bytes in all. The high byte is fixed at zero, which holds
  // for texts shorter than 256 characters; a 20-byte record has room for 18.
  static QByteArray item(const QByteArray& text) {
    QByteArray b;
    b.append(char(text.size())).append('\0').append(text);
    return b;
  }
};

// ---- Frame

TEST_F(PhotoFrameTest, OpensInTheWorkAreasPlaceOrMaximizedAndGivesItBack) {
  DocumentImagesScreen* s = open();
  Screen* wa = Screen::find("WorkArea1");
  EXPECT_TRUE(s->isNormalState());
  EXPECT_EQ(s->size(), wa->size());
  EXPECT_FALSE(wa->isVisible());
  EXPECT_TRUE(s->Panel3D1(0)->isVisible());
  s->move(70, 50);
  settle();
  s->Command1(0)->press();
  settle();
  EXPECT_TRUE(wa->isVisible());
  EXPECT_EQ(Screen::find("PhotoVIEW1"), nullptr);
  Screen::destroyAll();

  // Set before open(), because the new screen takes its window state from it.
  programState().DisplayMode = DisplaySize::FullScreen;
  s = open();
  EXPECT_TRUE(s->isMaximizedState());
}

// Each Escape takes off one layer, the last opened first: the full-size picture SSPanel4, then the
// enlargement of SSPanel80, then SSPanel80 itself; only the fourth closes the screen. The key goes
// to the same text box each time, so the order comes from what is open and not from the widget
// that gets the key.
TEST_F(PhotoFrameTest, EscapeClosesOnePanelAtATimeThenTheScreen) {
  storeTitles({"Deed"}, picture("deed.jpg", 300, 200));
  DocumentImagesScreen* s = openView();
  show(s, "Deed");
  s->Command1(3)->press();
  ASSERT_TRUE(s->SSPanel80->isShown());
  s->SSPanel80->enlargeButton()->press();
  s->ShowEnlargedPicture(false);
  ASSERT_TRUE(s->SSPanel4->isVisible());
  QWidget* target = s->Text1(0);
  pressKey(target, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel4->isVisible());
  EXPECT_TRUE(s->SSPanel80->isShown());
  pressKey(target, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel80->isEnlarged());
  EXPECT_TRUE(s->SSPanel80->isShown());
  pressKey(target, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel80->isShown());
  EXPECT_TRUE(s->mO->menuAction()->isEnabled());
  pressKey(target, Qt::Key_Escape);
  settle();
  EXPECT_EQ(Screen::find("PhotoVIEW1"), nullptr);
}

// The topic follows what is open and not the way help was asked for: 5140 for the screen and 1014
// while the print options show, by F1 as well as by the menu item mH. The help window is closed
// before the first trigger(), so the menu item has to open it anew.
TEST_F(PhotoFrameTest, HelpTopics) {
  storeTitles({"Deed"});
  DocumentImagesScreen* s = openView();
  pressKey(s->Text1(0), Qt::Key_F1);
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5140);
  show(s, "Deed");
  s->Command1(3)->press();
  pressKey(s->SSPanel80, Qt::Key_F1);
  EXPECT_EQ(ContextHelp::window()->topic(), 1014);
  ContextHelp::closeWindow();
  s->mH->trigger();
  EXPECT_EQ(ContextHelp::window()->topic(), 1014);
  s->SSPanel80->ExitPrintOptions();
  s->mH->trigger();
  EXPECT_EQ(ContextHelp::window()->topic(), 5140);
}

TEST_F(PhotoFrameTest, PopupShowsMakeModificationsOnlyWhileTheEditItemCanBeUsed) {
  storeTitles({"Deed"});
  DocumentImagesScreen* s = openView();
  QStringList items;
  // The reader is set up before the mouse release because it has to be there when the pop-up
  // opens; the texts it finds go into items. With no record shown the pop-up still opens, but
  // without the modification entry.
  readPopup(&items);
  releaseMouse(s->List1->viewport(), Qt::RightButton);
  EXPECT_FALSE(items.isEmpty());
  EXPECT_FALSE(items.contains("&Make Modifications"));
  show(s, "Deed");
  for (QWidget* w : std::initializer_list<QWidget*>{s->List1->viewport(), s->Command1(0), s->Command4, s->Panel3D1(4),
                                                    s->Label1(1)}) {
    items.clear();
    readPopup(&items);
    releaseMouse(w, Qt::RightButton);
    EXPECT_TRUE(items.contains("&Make Modifications")) << w->objectName().toStdString();
  }
  // The left button pops nothing up.
  items.clear();
  readPopup(&items);
  releaseMouse(s->Panel3D1(4), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(items.isEmpty());
}

TEST_F(PhotoFrameTest, UtilitiesScanFollowsTheIndex) {
  DocumentImagesScreen* s = open();
  // The state of mUB is worked out when the menu mU is about to show, so emitting the signal is
  // enough and no menu has to open.
  auto scan = [&] {
    emit s->mU->aboutToShow();
    return s->mUB->isEnabled();
  };
  EXPECT_FALSE(scan());
  EXPECT_TRUE(fileExists("Photobk4.Fil"));
  // The index is a row of 60-byte entries. The first is zero in all the cases, so the entries that
  // count start at record 2. A live record 3 turns the item on whether record 2 is deleted or
  // empty, so neither may end the search. The print layout choice varies to show that it has no
  // part in the result.
  const QByteArray deleted = PhotoRecordStore::encodeEntry(NameIndexEntry::deletedText());
  const QByteArray live = PhotoRecordStore::encodeEntry(entry("B", 3));
  const QByteArray empty(60, '\0');
  struct Case {
    const char* what;
    QByteArray index;
    int printLayoutChoice;
    bool enabled;
  } cases[] = {
      {"all deleted", empty + deleted + deleted, 0, false},
      {"live after a deleted record 2", empty + deleted + live, 0, true},
      {"live after an empty record 2", empty + empty + live, 0, true},
      {"another screen's layout choice left at 2", empty + empty + live, 2, true},
      {"all deleted, layout choice 2", empty + deleted, 2, false},
  };
  for (const Case& c : cases) {
    writeFile("Photobk4.Fil", c.index);
    programState().PrintLayoutChoice = qint16(c.printLayoutChoice);
    EXPECT_EQ(scan(), c.enabled) << c.what;
  }
}

TEST_F(PhotoFrameTest, BackupAndRestoreHandOver) {
  storeTitles({"Deed"});
  DocumentImagesScreen* s = open();
  type(s, 0, "New");
  // Cancel: no backup, the changes stay.
  dialogs_.answer(AnswerCancel);
  s->mUB->trigger();
  EXPECT_TRUE(test::BackupStandIn::visits.isEmpty());
  EXPECT_EQ(s->UnsavedChanges, 1);
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  s->mUB->trigger();
  ASSERT_EQ(test::BackupStandIn::visits.size(), 1);
  EXPECT_EQ(test::BackupStandIn::visits[0].code, 40);
  EXPECT_EQ(test::BackupStandIn::visits[0].mode, 0);
  // "Deed" and "New": the Yes saved the typed record before the backup screen took over.
  EXPECT_EQ(store().loadNameList().items.size(), 2);

  // Restore asks first; the backup screen brings other records; the view lists them.
  type(s, 0, "Pending");
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  test::BackupStandIn::whileOpen = [this] {
    QFile::remove(path("Photobk3.Fil"));
    QFile::remove(path("Photobk4.Fil"));
    storeTitles({"Restored A", "Restored B"});
  };
  s->mUR->trigger();
  ASSERT_EQ(test::BackupStandIn::visits.size(), 2);
  EXPECT_EQ(test::BackupStandIn::visits[1].code, 41);
  EXPECT_EQ(test::BackupStandIn::visits[1].mode, 99);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data?"});
  EXPECT_EQ(s->Command4->caption(), "E&ntry Screen");
  EXPECT_EQ(s->listItems(), (QStringList{entry("Restored A", 2), entry("Restored B", 3)}));
  EXPECT_EQ(store().loadNameList().items.size(), 2);  // nothing old written into them
}

TEST_F(PhotoFrameTest, ClosingAsksAboutTheRecordThenTheColours) {
  DocumentImagesScreen* s = open();
  // In this question No means the system default, Yes leads to the colour dialog and Cancel
  // changes nothing. The No leaves a colour change pending, so closing has two things to ask
  // about.
  dialogs_.answer(AnswerNo);  // system default panel colour
  s->mOC->trigger();
  type(s, 0, "Deed");
  dialogs_.clear();
  dialogs_.answer(AnswerNo).answer(AnswerNo);
  s->close();
  settle();
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"Save changes made to data before exiting?",
                                                "Save changes made to Panel and or Text Color?"}));
  EXPECT_FALSE(fileExists("Photobk3.Fil"));
  // Unwritten shows in two ways: a length of zero if the file reaches as far as record 17, or
  // nothing at all if it ends before.
  EXPECT_TRUE(record(17).startsWith(QByteArray(2, '\0')) || record(17).isEmpty());
}

// ---- Colours

TEST_F(PhotoFrameTest, StoredColoursAsTheScreenShowsThem) {
  // Colours are stored as decimal numbers with red in the lowest byte: 65280 is 255 * 256, pure
  // green, and 16711680 is 255 * 65536, pure blue. "Default" counts despite its trailing blanks. A
  // text that is no number gives teal for the panel or black for the text, each on its own: "abc"
  // as text colour leaves the panel colour beside it alone.
  struct Case {
    const char* what;
    QByteArray panel, text;
    QColor shownPanel, shownText;
  } cases[] = {
      {"never written", {}, {}, QColor(0, 128, 128), QColor(0, 0, 0)},
      {"Default", "Default   ", "255", DocumentImagesScreen::DefaultPanelColour(), QColor(255, 0, 0)},
      {"numbers", "65280", "16711680", QColor(0, 255, 0), QColor(0, 0, 255)},
      {"the button-face reference", "-2147483633", "abc", DocumentImagesScreen::DefaultPanelColour(), QColor(0, 0, 0)},
      {"not numbers", "green", "-", QColor(0, 128, 128), QColor(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SettingsStore::save(settings::PhotoPanelColour, QString::fromLatin1(c.panel));
    SettingsStore::save(settings::PhotoTextColour, QString::fromLatin1(c.text));
    DocumentImagesScreen* s = open();
    EXPECT_EQ(s->panelColour(), c.shownPanel) << c.what;
    EXPECT_EQ(s->Panel3D1(2)->backColour(), c.shownPanel) << c.what;
    EXPECT_EQ(s->SSPanel1->backColour(), c.shownPanel) << c.what;
    EXPECT_EQ(s->SSPanel4->backColour(), c.shownPanel) << c.what;
    EXPECT_EQ(s->textColour(), c.shownText) << c.what;
    EXPECT_EQ(s->List1->palette().color(QPalette::Text), c.shownText) << c.what;
    EXPECT_EQ(s->Text1(1)->palette().color(QPalette::Base), DocumentImagesScreen::TextBoxBackground()) << c.what;
    EXPECT_EQ(s->List1->palette().color(QPalette::Base), DocumentImagesScreen::TextBoxBackground()) << c.what;
    Screen::destroyAll();
  }
  // With the top bit set the number names a system colour by its index: 0x8000000F is the button
  // face and 0x80000005 the window. -2147483633 and 2147483663 are the same 32 bits read as signed
  // and as unsigned, so both must give the button colour.
  EXPECT_EQ(colourFromText("-2147483633"), QGuiApplication::palette().color(QPalette::Button));
  EXPECT_EQ(colourFromText("2147483663"), QGuiApplication::palette().color(QPalette::Button));
  EXPECT_EQ(colourFromText("-2147483643"), QGuiApplication::palette().color(QPalette::Window));
}

TEST_F(PhotoFrameTest, SavedColoursAndTheAllScreensOffer) {
  DocumentImagesScreen* s = open();
  // Cancel in the question and in the dialog change nothing.
  dialogs_.answer(AnswerCancel);
  s->mOC->trigger();
  dialogs_.answer(AnswerYes).cancel();
  s->mOC->trigger();
  EXPECT_EQ(s->ColourChangesPending, 0);
  // A chosen panel colour, then saved on closing: Yes to the colours, No to all screens.
  dialogs_.answer(AnswerYes).pickColour(QColor(10, 20, 30));
  s->mOC->trigger();
  EXPECT_EQ(s->panelColour(), QColor(10, 20, 30));
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerNo);
  s->close();
  settle();
  // 10 + 20 * 256 + 30 * 65536 = 1971210, seven digits after the two length bytes.
  EXPECT_EQ(record(17).left(9), item("1971210"));
  EXPECT_EQ(dialogs_.askedTexts().last(), "Save Panel Color Changes for ALL of the Program Functions?");

  // The system default: "Default", offered to all screens once per colour in a run.
  for (int run = 0; run < 2; ++run) {
    // The same default is chosen and saved twice. The first time the offer for all screens is
    // accepted, which leaves "Default" in LastPropagatedPanelColour; the second time the offer is
    // left out, but the record is written all the same.
    s = open();
    dialogs_.clear();
    dialogs_.answer(AnswerNo);
    s->mOC->trigger();
    dialogs_.answer(AnswerYes).answer(AnswerYes);
    s->close();
    settle();
    EXPECT_EQ(record(17).left(9), item("Default"));
    EXPECT_EQ(dialogs_.askedTexts().contains("Save Panel Color Changes for ALL of the Program Functions?"), run == 0);
  }
  EXPECT_EQ(programState().LastPropagatedPanelColour, "Default");

  // "Default" stored, an unchanged panel saved after a text colour: the negative reference.
  s = open();
  dialogs_.clear();
  dialogs_.pickColour(QColor(0, 0, 255));
  s->mOTC->trigger();
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontColour.toInt(), colourNumber(QColor(0, 0, 255)));
  dialogs_.answer(AnswerYes).answer(AnswerNo);
  s->close();
  settle();
  // Saving the text colour writes the panel colour along with it, now as the reference number
  // instead of the word "Default": 11 characters and 2 length bytes. Opened again, the screen
  // shows the same button colour.
  EXPECT_EQ(record(17).left(13), item("-2147483633"));
  EXPECT_EQ(record(19).left(10), item("16711680"));
  s = open();
  EXPECT_EQ(s->panelColour(), QGuiApplication::palette().color(QPalette::Button));
}

TEST_F(PhotoFrameTest, TextColoursThatConflictAreRefused) {
  DocumentImagesScreen* s = open();
  // A refused colour brings up a message that needs its own OK, and neither the text colour nor
  // the pending count may change. Text in the last of the three could not be seen in the text
  // boxes.
  for (const QColor& c : {QColor(255, 255, 0), QColor(192, 192, 192), DocumentImagesScreen::TextBoxBackground()}) {
    dialogs_.clear();
    dialogs_.pickColour(c).answer(AnswerOk);
    s->mOTC->trigger();
    EXPECT_EQ(dialogs_.askedTexts().last(), "Selected Color would cause a conflict with Text and Background Colors!");
    EXPECT_EQ(s->textColour(), QColor(0, 0, 0));
  }
  EXPECT_EQ(s->ColourChangesPending, 0);
  // No on closing writes nothing.
  dialogs_.clear();
  dialogs_.pickColour(QColor(0, 128, 0));
  s->mOTC->trigger();
  dialogs_.answer(AnswerNo);
  s->close();
  settle();
  // Record 19 holds the text colour and starts at byte 18 * 20 = 360.
  EXPECT_TRUE(readFile("GColor3.Fil").mid(18 * 20, 20).startsWith(QByteArray(2, '\0')) ||
              readFile("GColor3.Fil").size() <= 18 * 20);
}

// ---- Pictures

TEST_F(PhotoFrameTest, FitPictureToBoxOnTheFiguresOfEachBox) {
  using B = PhotoPictureBoxes;
  // The factors fw and fh are the shares of the box that a picture may fill. One that fits within
  // both keeps its natural size exactly and is not enlarged. A larger one shrinks in proportion:
  // 10000 x 8000 becomes 4907 x 3925, still 1.25 to 1. It may end short of the limit: in the same
  // box the tall picture stops at a height of 3867, though the wide one reached 3925.
  struct Case {
    QSizeF natural;
    QSizeF box;
    double fw, fh;
    QSizeF expected;
    double tolerance;
  } cases[] = {
      {{3000, 2000}, {B::kChooserWidth, B::kChooserHeight}, B::kChooserFW, B::kChooserFH, {3000, 2000}, 0},
      {{10000, 8000}, {B::kChooserWidth, B::kChooserHeight}, B::kChooserFW, B::kChooserFH, {4907, 3925}, 2},
      {{2000, 6000}, {B::kChooserWidth, B::kChooserHeight}, B::kChooserFW, B::kChooserFH, {1289, 3867}, 2},
      {{4000, 3000}, {B::kFrameWidth, B::kFrameHeight}, B::kFrameFW, B::kFrameFH, {4000, 3000}, 0},
      {{8000, 9000}, {B::kFrameWidth, B::kFrameHeight}, B::kFrameFW, B::kFrameFH, {3925, 4416}, 2},
      {{2000, 1500}, {B::kViewWidth, B::kViewHeight}, B::kViewFW, B::kViewFH, {2000, 1500}, 0},
  };
  for (const Case& c : cases) {
    const QSizeF r = FitPictureToBox(c.natural, c.box, c.fw, c.fh);
    EXPECT_NEAR(r.width(), c.expected.width(), c.tolerance) << c.natural.width();
    EXPECT_NEAR(r.height(), c.expected.height(), c.tolerance) << c.natural.width();
    EXPECT_LE(r.width(), c.fw * c.box.width());
    EXPECT_LE(r.height(), c.fh * c.box.height());
  }
}

TEST_F(PhotoFrameTest, RecordPicturesThatCannotBeShown) {
  ASSERT_TRUE(QDir(folder_.path()).mkdir("folder.jpg"));
  writeFile("text.jpg", "not a picture");
  const QString fifo = path("pipe.jpg");
  // Opening a named pipe for reading waits until something opens it for writing, so a screen that
  // opened the path without looking at the kind of file would hang here and not just fail.
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString paths[] = {"**", path("missing.jpg"), path("text.jpg"), fifo, path("folder.jpg")};
  // The title holds the file name, so show() can find a record by it later. Records are numbered
  // from 2 in this order, which makes the missing file record 3.
  for (const QString& p : paths) storeTitles({"R " + QFileInfo(p).fileName()}, p);
  DocumentImagesScreen* s = openView();
  for (int row = 0; row < s->List1->count(); ++row) {
    dialogs_.clear();
    clickRow(s, row);
    EXPECT_TRUE(s->Label16->isVisible()) << row;
    EXPECT_FALSE(s->Image3->isVisible()) << row;
    EXPECT_TRUE(dialogs_.askedTexts().isEmpty()) << row;
    // The path stays as stored although the picture can't be shown. The record number comes from
    // the screen, so the check doesn't depend on the order of the rows.
    EXPECT_EQ(s->CurrentPicturePath, trimBlanks(store().read(s->CurrentRecordNumber).record.PicturePath));
    // A click on the frame opens nothing.
    releaseMouse(s->Panel3D1(2), Qt::LeftButton);
    EXPECT_FALSE(s->SSPanel4->isVisible());
  }
  // Editing only the title keeps the stored path.
  show(s, "R missing");
  s->Command1(4)->press();
  typeInto(s->Text1(0), "x");
  s->Command1(5)->press();
  EXPECT_EQ(trimBlanks(store().read(3).record.PicturePath), path("missing.jpg"));
}

TEST_F(PhotoFrameTest, ShownPictureTheFullSizeViewAndItsClosings) {
  storeTitles({"Lease"}, picture("lease.jpg", 400, 300));  // 6000 x 4500 twips at 96 DPI
  DocumentImagesScreen* s = openView();
  show(s, "Lease");
  ASSERT_TRUE(s->Image3->isVisible());
  EXPECT_FALSE(s->Label16->isVisible());
  // The limit for the height is 0.96 of the frame's 4690, which is 4502.4, and the natural 4500
  // lies just below it. The picture is centred in the frame, so its corner is worked out from the
  // size it really got.
  const QSizeF fit = s->recordPictureSize();
  EXPECT_NEAR(fit.height(), 4502.4, 40);
  EXPECT_NEAR(s->recordPictureTopLeft().x(), 10130 / 2.0 - fit.width() / 2, 0.01);
  EXPECT_NEAR(s->recordPictureTopLeft().y(), 4690 / 2.0 - fit.height() / 2, 0.01);

  // The right button over the frame: the pop-up first, then the view.
  QStringList items;
  readPopup(&items);
  releaseMouse(s->Panel3D1(2), Qt::RightButton);
  EXPECT_FALSE(items.isEmpty());
  ASSERT_TRUE(s->SSPanel4->isVisible());
  EXPECT_EQ(s->enlargedCaption(), "Lease\rDate of Lease");
  EXPECT_EQ(s->SSPanel4->caption(), "Lease\nDate of Lease");
  EXPECT_NEAR(s->enlargedPictureSize().width(), 6000, 1);  // inside 7678.8 x 5699.85: natural size
  // Centred in a panel of 10665 x 7215: left 5332.5 - 3000 = 2332.5, top 3607.5 - 2250 = 1357.5.
  EXPECT_NEAR(s->enlargedPictureTopLeft().x(), 10665 / 2.0 - 3000, 1);
  EXPECT_NEAR(s->enlargedPictureTopLeft().y(), 7215 / 2.0 - 2250, 1);
  s->Command6->press();
  EXPECT_FALSE(s->SSPanel4->isVisible());
  s->ShowEnlargedPicture(false);
  // A click on the picture closes the view as Command6 does, and the focus must go to a button of
  // the screen, not stay in the hidden panel.
  QTest::mouseClick(s->Image6, Qt::LeftButton);
  EXPECT_FALSE(s->SSPanel4->isVisible());
  EXPECT_EQ(s->focusWidget(), s->Command1(0));
  // Each command button and the mode switch close it too.
  s->ShowEnlargedPicture(false);
  s->Command4->press();
  EXPECT_FALSE(s->SSPanel4->isVisible());
}

TEST_F(PhotoFrameTest, ChooserRemembersTheFolderAndEntersThePicture) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("scans"));
  const QString scans = path("scans") + "/";
  picture("scans/deed.jpg", 160, 120);
  writeFile("scans/notes.txt", "x");
  DocumentImagesScreen* s = open();
  // A remembered folder of more than 5 characters is used.
  SettingsStore::saveFolderSetting(settings::PhotoPictureFolder, scans);
  s->Command3->press();
  ASSERT_TRUE(s->SSPanel1->isVisible());
  EXPECT_EQ(s->chooser->Label24->caption(), scans);
  // The chooser keeps its file list from one opening to the next, so this pointer serves the whole
  // test.
  FileList* files = s->chooser->browser()->fileList();
  ASSERT_EQ(files->count(), 1);  // only the picture pattern
  EXPECT_TRUE(s->chooser->SSCommand4->isEnabled());
  // Enter with no file selected: the folder is remembered, the record keeps its picture.
  s->chooser->SSCommand4->press();
  EXPECT_FALSE(s->SSPanel1->isVisible());
  // "**" stands for no picture. The folder is remembered apart from the record, in double quotes
  // and ended by CR LF.
  EXPECT_EQ(s->CurrentPicturePath, "**");
  EXPECT_EQ(readFile("GColor44.Fil"), "\"" + scans.toLocal8Bit() + "\"\r\n");

  // Enter with an empty title attaches the picture but marks nothing.
  s->Command3->press();
  files->setCurrentRow(0);
  s->chooser->PreviewPictureFile();
  EXPECT_TRUE(s->chooser->Image4->isVisible());
  s->chooser->SSCommand4->press();
  EXPECT_EQ(s->CurrentPicturePath, scans + "deed.jpg");
  EXPECT_TRUE(s->Image3->isVisible());
  EXPECT_EQ(s->UnsavedChanges, 0);
  EXPECT_FALSE(s->Command1(5)->isEnabled());
  // The preview's picture opens the full-size view.
  s->Command3->press();
  s->ShowEnlargedPicture(true);
  EXPECT_TRUE(s->SSPanel4->isVisible());
  s->CloseEnlargedPicture(false);
  // Remove with an empty title marks the record changed; "**" is saved.
  s->chooser->SSCommand6->press();
  EXPECT_EQ(s->CurrentPicturePath, "**");
  EXPECT_EQ(s->UnsavedChanges, 1);
  EXPECT_TRUE(s->Command1(5)->isEnabled());
  type(s, 0, "Deed");
  s->Command3->press();
  files->setCurrentRow(0);
  s->chooser->PreviewPictureFile();
  s->chooser->SSCommand4->press();
  s->Command1(5)->press();
  EXPECT_EQ(trimBlanks(store().read(2).record.PicturePath), scans + "deed.jpg");

  // A remembered folder of 5 characters or fewer is ignored.
  SettingsStore::saveFolderSetting(settings::PhotoPictureFolder, "/tmp/");
  // "/tmp/" has exactly 5 characters, the greatest length that is still ignored, so the chooser
  // shows the scans folder again.
  s->Command3->press();
  EXPECT_EQ(s->chooser->Label24->caption(), scans);
  s->chooser->SSCommand5->press();
}

TEST_F(PhotoFrameTest, ChooserInViewModeSelectsTheStoredPicture) {
  ASSERT_TRUE(QDir(folder_.path()).mkpath("scans"));
  const QString scans = path("scans") + "/";
  picture("scans/deed.jpg", 160, 120);
  storeTitles({"A listed"}, scans + "deed.jpg");
  storeTitles({"B other case"}, scans + "Deed.jpg");
  storeTitles({"C missing"}, scans + "gone.jpg");
  DocumentImagesScreen* s = openView();
  // Three records point into the same folder: at a file that is there, at its name with another
  // capital, and at a missing one. The folder opens for all of them, but a file is selected and
  // previewed only if its name matches exactly, so "Deed.jpg" does not select "deed.jpg".
  struct Case {
    const char* title;
    bool selected;
  } cases[] = {{"A listed", true}, {"B other case", false}, {"C missing", false}};
  for (const Case& c : cases) {
    show(s, c.title);
    s->Command1(4)->press();
    s->Command3->press();
    EXPECT_EQ(s->chooser->Label24->caption(), scans) << c.title;
    EXPECT_EQ(s->chooser->browser()->fileList()->currentRow() >= 0, c.selected) << c.title;
    EXPECT_EQ(s->chooser->Image4->isVisibleTo(s->SSPanel1), c.selected) << c.title;
    s->chooser->SSCommand5->press();
  }
  // A path too long for the record is refused and the panel stays.
  const QString deep = path(QString(190, u'd'));
  ASSERT_TRUE(QDir().mkpath(deep));
  picture(QString(190, u'd') + "/p.jpg", 20, 20);
  show(s, "A listed");
  s->Command1(4)->press();
  SettingsStore::saveFolderSetting(settings::PhotoPictureFolder, deep + "/");
  s->CurrentRecordNumber = s->CurrentRecordNumber;  // the shown record stays
  // A record with a picture opens the chooser at that picture's folder, as in the cases above.
  // With "**" in the work record it goes to the remembered folder, here the deep one.
  s->WorkRecord.PicturePath = "**";
  s->Command3->press();
  s->chooser->browser()->fileList()->setCurrentRow(0);
  dialogs_.clear();
  dialogs_.answer(AnswerOk);
  s->chooser->SSCommand4->press();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"The picture's path is too long to be stored!\rMove the picture to a "
                                               "folder with a shorter path and try again."});
  EXPECT_TRUE(s->SSPanel1->isVisible());
}

// ---- Printing

TEST_F(PhotoFrameTest, PrintOptionsOpenAtOneCopyInTheNamedFont) {
  storeTitles({"Lease"}, picture("lease.jpg", 400, 200));
  DocumentImagesScreen* s = openView();
  show(s, "Lease");
  s->Command1(3)->press();
  EXPECT_EQ(s->SSPanel80->fontNameBox()->text(), " Times New Roman");
  EXPECT_EQ(s->SSPanel80->fontSizeBox()->text(), " 18");
  EXPECT_TRUE(s->SSOption1(0)->isChecked());
  EXPECT_EQ(s->LayoutMarker, "Print Options");
  EXPECT_FALSE(s->mO->menuAction()->isEnabled());
  EXPECT_FALSE(s->SSPanel80->command(3)->isVisible());
  auto doc = s->SSPanel80->layout().document();
  EXPECT_EQ(doc->pageCount(), 1);

  // Each number of copies has its own type size, 18 points for one, 16 for two and 14 for four,
  // and its own marker. A click lays the page anew at once, which the count of pictures in the
  // document shows. The sample's font must not follow the size, so it is noted beforehand.
  struct Case {
    int option;
    const char* size;
    int copies;
    const char* marker;
  } cases[] = {{1, " 16", 2, "Print 2"}, {2, " 14", 4, "Print 4"}};
  const QFont sampleBefore = s->SSPanel80->sample()->font();
  for (const Case& c : cases) {
    s->SSOption1(c.option)->click();
    EXPECT_EQ(s->SSPanel80->fontSizeBox()->text(), c.size);
    EXPECT_EQ(s->LayoutMarker, c.marker);
    int pictures = 0;
    for (const PageOp& op : s->SSPanel80->layout().document()->page(0)->ops)
      pictures += std::holds_alternative<PictureOp>(op);
    EXPECT_EQ(pictures, c.copies);
    EXPECT_EQ(s->SSPanel80->sample()->font(), sampleBefore);
  }
  // Printer Font OK lays the same copies again; Cancel lays nothing.
  dialogs_.pickFont({"Times New Roman", 11});
  s->SSPanel80->command(0)->press();
  EXPECT_EQ(s->LayoutMarker, "Print 4");
  EXPECT_EQ(s->SSPanel80->layout().document()->pageCount(), 1);
  // Kept for comparison: if Cancel led to a new layout, document() would no longer give this one.
  const auto before = s->SSPanel80->layout().document();
  dialogs_.cancel();
  s->SSPanel80->command(0)->press();
  EXPECT_EQ(s->SSPanel80->layout().document(), before);
  // Page Setup to landscape lays four copies again on one page.
  QPageLayout landscape(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF());
  dialogs_.setUpPage(landscape);
  s->SSPanel80->command(1)->press();
  EXPECT_EQ(s->SSPanel80->orientationBox()->text(), " Landscape");
  EXPECT_EQ(s->SSPanel80->layout().document()->pageCount(), 1);
  EXPECT_EQ(s->LayoutMarker, "Print 4");

  // Enlarged over closing and reopening; reopening goes back to one copy and 18 points.
  s->SSPanel80->enlargeButton()->press();
  s->SSPanel80->command(2)->press();
  EXPECT_EQ(s->LayoutMarker, s->windowTitle());
  s->Command1(3)->press();
  EXPECT_TRUE(s->SSPanel80->isEnlarged());
  EXPECT_TRUE(s->SSOption1(0)->isChecked());
  EXPECT_EQ(s->SSPanel80->fontSizeBox()->text(), " 18");
  EXPECT_EQ(s->LayoutMarker, "Print Options");
}

TEST_F(PhotoFrameTest, CourierWithoutTimesNewRomanAndTheGuideLinesRecord) {
  // The resolver says whether a font name can be used. Refusing only Times New Roman makes the
  // print options fall back to Courier.
  SetPrinterFontResolver([](const QString& f) { return f != "Times New Roman"; });
  SettingsStore::save(settings::GuideLinesOption, QStringLiteral("1"));
  // The guide lines choice is record 11, bytes 200 to 219. The copy is taken after the setting is
  // stored and before the screen opens, so it shows that ticking the stored option on opening
  // writes nothing; the clicks further down do write.
  const QByteArray before = readFile("GColor3.Fil");
  storeTitles({"Lease"});
  DocumentImagesScreen* s = openView();
  EXPECT_EQ(readFile("GColor3.Fil").mid(200, 20), before.mid(200, 20));
  EXPECT_TRUE(s->SSPanel80->guideLinesOption(1)->isChecked());
  show(s, "Lease");
  s->Command1(3)->press();
  EXPECT_EQ(s->SSPanel80->fontNameBox()->text(), " Courier");
  s->SSPanel80->guideLinesOption(0)->click();
  EXPECT_EQ(record(11).left(3), item("0"));
  s->SSPanel80->guideLinesOption(1)->click();
  EXPECT_EQ(record(11).left(3), item("1"));
}

}  // namespace
}  // namespace qm
