/*
 * Drives the document image screen through key presses, button presses and queued dialog answers,
 * and checks its captions, boxes, list and files. A test usually fills the store with titles,
 * opens the screen in its entry or view state, acts, then reads the widgets and the bytes in the
 * folder. An answer has to be queued before the press that raises the question, and clearing the
 * dialogs drops earlier questions so that the next check sees its own. The first title saved in an
 * empty folder becomes record 2, which fixes the record numbers and file offsets expected below.
 */
#include <QDir>
#include <QFile>
#include <QTest>

#include "docimages/photoscreenfixture.h"
#include "files/nameindexentry.h"
#include "frame/contexthelp.h"

namespace qm {
namespace {

using test::PhotoScreenTest;

// Gives caption, visibility and enabled state, such as "&Print Options,h,d" for hidden and
// disabled. Visibility is asked relative to the window, so the answer does not depend on the
// window itself being on show.
QString button(ui::CommandButton* b) {
  return b->caption() + (b->isVisibleTo(b->window()) ? ",v" : ",h") + (b->isEnabled() ? ",e" : ",d");
}
// A hidden menu item is disabled by Qt itself: only its visibility counts then.
QString action(QAction* a) { return a->isVisible() ? QString(a->isEnabled() ? "ve" : "vd") : QStringLiteral("h"); }

// The captions and states of the screen's buttons and menu items in one line.
QString snapshot(DocumentImagesScreen* s) {
  QStringList parts;
  parts << s->Command4->caption();
  // The order here is the order of the expected strings: a change in either must be made in both.
  // The Exit button, index 0, is left out.
  for (int i : {2, 3, 4, 5}) parts << button(s->Command1(i));
  parts << "Clr:" + action(s->mOClr) << "NS:" + action(s->mONS) << "VS:" + action(s->mOVS) << "ES:" + action(s->mOES)
        << "Del:" + action(s->mODel) << "Prt:" + action(s->mOPrt) << "S:" + action(s->mOS)
        << "O3:" + QString(s->mO3->isVisible() ? "v" : "h") << "EM:" + action(s->mEMod1)
        << (s->Panel3D1(4)->isVisibleTo(s) ? "list" : "nolist");
  return parts.join(u'|');
}

TEST_F(PhotoScreenTest, CaptionsButtonsAndMenuItemsOfEveryState) {
  storeTitles({"Deed"});
  DocumentImagesScreen* s = open();
  // Saving and clearing must both bring the screen back to exactly this state, so it is compared
  // three times.
  const QString entryLayout =
      "&View Screen|Delete &File,h,d|&Print Options,h,d|&Clear Current Data,v,d|&Save && New Screen,v,d|"
      "Clr:vd|NS:vd|VS:ve|ES:h|Del:h|Prt:h|S:h|O3:h|EM:vd|nolist";
  EXPECT_EQ(s->windowTitle(), "Company Data - Company Agreements/Docs - Document Image Entry Screen");
  EXPECT_EQ(snapshot(s), entryLayout);

  // One typed letter is enough to enable Clear and Save, as buttons and as menu items.
  type(s, 0, "L");
  EXPECT_EQ(snapshot(s),
            "&View Screen|Delete &File,h,d|&Print Options,h,d|&Clear Current Data,v,e|&Save && New Screen,v,e|"
            "Clr:ve|NS:ve|VS:ve|ES:h|Del:h|Prt:h|S:h|O3:h|EM:vd|nolist");
  s->Command1(5)->press();  // saved as record 3
  EXPECT_EQ(snapshot(s), entryLayout);

  type(s, 1, "x");
  dialogs_.answer(AnswerYes);
  s->Command1(4)->press();  // cleared
  EXPECT_EQ(snapshot(s), entryLayout);

  s->Command4->press();
  EXPECT_EQ(s->windowTitle(), "Company Data - Company Agreements/Docs - Document Image View Screen");
  // Buttons 4 and 5 serve both states: Clear and Save && New Screen become Make Modifications and
  // Save Modifications.
  const QString viewLayout =
      "E&ntry Screen|Delete &File,v,d|&Print Options,v,d|&Make Modifications,v,d|&Save Modifications,v,d|"
      "Clr:h|NS:h|VS:h|ES:ve|Del:vd|Prt:vd|S:vd|O3:v|EM:vd|list";
  EXPECT_EQ(snapshot(s), viewLayout);

  show(s, "Deed");
  const QString shown =
      "E&ntry Screen|Delete &File,v,e|&Print Options,v,e|&Make Modifications,v,e|&Save Modifications,v,d|"
      "Clr:h|NS:h|VS:h|ES:ve|Del:ve|Prt:ve|S:vd|O3:v|EM:ve|list";
  EXPECT_EQ(snapshot(s), shown);
  EXPECT_TRUE(s->Text1(0)->isReadOnly());
  EXPECT_FALSE(s->Command3->isEnabled());

  // A key in the read-only box types nothing and changes nothing.
  type(s, 0, "x");
  EXPECT_EQ(s->Text1(0)->text(), "Deed");
  EXPECT_EQ(snapshot(s), shown);
  EXPECT_EQ(s->listItems(), (QStringList{entry("Deed", 2), entry("L", 3)}));

  show(s, "L");
  s->Command1(4)->press();  // "&Make Modifications"
  EXPECT_FALSE(s->Text1(0)->isReadOnly());
  EXPECT_TRUE(s->Command3->isEnabled());
  // Against the shown state only the Save button differs; the expected text still has the menu
  // item mOS disabled.
  EXPECT_EQ(snapshot(s), QString(shown).replace("&Save Modifications,v,d", "&Save Modifications,v,e"));
}

TEST_F(PhotoScreenTest, ViewScreenWithoutRecordsReturnsToTheEntryScreen) {
  DocumentImagesScreen* s = open();
  // The notice needs its OK queued. After it the screen must be back in the entry state, with the
  // mode reset and the boxes open for typing.
  dialogs_.answer(AnswerOk);
  s->Command4->press();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{"There are currently no files to view,\ruse entry screen to input data."});
  EXPECT_EQ(dialogs_.asked().first().title, "View Data");
  EXPECT_EQ(s->Command4->caption(), "&View Screen");
  EXPECT_EQ(programState().EntryViewMode, 0);
  EXPECT_FALSE(s->Text1(0)->isReadOnly());
  EXPECT_TRUE(s->Command3->isEnabled());

  // An index whose record 2 is empty but whose later records are live lists them.
  storeTitles({"A", "B"});
  QByteArray index = readFile("Photobk4.Fil");
  // Index entries are 60 bytes, so record 2 starts at (2 - 1) * 60 = 60. Zeros there give a text
  // count of 0, which reads as an empty entry; "B" keeps its number 3.
  index.replace(60, 60, QByteArray(60, '\0'));
  writeFile("Photobk4.Fil", index);
  dialogs_.clear();
  s->Command4->press();
  EXPECT_TRUE(dialogs_.askedTexts().isEmpty());
  EXPECT_EQ(s->listItems(), QStringList{entry("B", 3)});
  EXPECT_EQ(s->Label5->caption(), " 1 - Entries ");
}

TEST_F(PhotoScreenTest, SaveNewThenViewAndSaveInPlace) {
  DocumentImagesScreen* s = open();
  type(s, 0, "  Lease");
  type(s, 1, "May 2");
  s->Command1(5)->press();
  // Record 2 starts at (2 - 1) * 300 = 300: 50 bytes of title, 50 of date, then the picture path
  // at 400. The leading blanks of the title are stored as typed.
  EXPECT_EQ(readFile("Photobk3.Fil").mid(300, 100),
            QByteArray("  Lease").leftJustified(50, ' ') + QByteArray("May 2").leftJustified(50, ' '));
  EXPECT_EQ(readFile("Photobk3.Fil").mid(400, 3), "** ");
  EXPECT_TRUE(s->Text1(0)->text().isEmpty());
  EXPECT_EQ(s->Label16->isVisible(), true);
  // These go into the same store after "Lease", which holds record 2, and so take records 3 and 4.
  // The list below sorts them without regard to case, so list order and record order differ.
  storeTitles({"beta", "Zeta"});

  s->Command4->press();
  EXPECT_EQ(s->listItems(), (QStringList{entry("beta", 3), entry("Lease", 2), entry("Zeta", 4)}));
  show(s, "Lease");
  // The box shows the title without the blanks that the file holds before and after it.
  EXPECT_EQ(s->Text1(0)->text(), "Lease");
  EXPECT_EQ(s->Text1(1)->text(), "May 2");
  EXPECT_EQ(s->CurrentRecordNumber, 2);
  s->Command1(4)->press();
  // With the old text selected, typing replaces it; the date edit further down selects nothing and
  // so adds to "May 2".
  s->Text1(0)->selectAll();
  typeInto(s->Text1(0), "Agreement");
  s->Command1(5)->press();
  // The entry moved to its sorted place, in the modified form.
  EXPECT_EQ(s->listItems(), (QStringList{entry("Agreement", 2, true), entry("beta", 3), entry("Zeta", 4)}));
  EXPECT_EQ(s->List1->currentRow(), 0);
  EXPECT_EQ(store().read(2).record.Title.trimmed(), "Agreement");

  // A second edit of the same record is saved too.
  typeInto(s->Text1(1), " 2026");
  // Make Modifications was not pressed again: after a save in place the boxes stay open for
  // typing, and a new edit must set the mark again.
  EXPECT_EQ(s->UnsavedChanges, 1);
  s->Command1(5)->press();
  EXPECT_EQ(store().read(2).record.DateText.trimmed(), "May 2 2026");
  EXPECT_EQ(s->UnsavedChanges, 0);
}

TEST_F(PhotoScreenTest, ChoosingAnotherEntryWithChanges) {
  storeTitles({"Alpha", "Beta"});
  // The three passes share one store, so an earlier pass may already have changed record 2.
  // Putting the answer into the text makes each edit distinct, and a match proves that this pass
  // saved it.
  for (int answer : {AnswerYes, AnswerNo, AnswerCancel}) {
    DocumentImagesScreen* s = openView();
    show(s, "Alpha");
    s->Command1(4)->press();
    s->Text1(1)->selectAll();
    const QString edited = QStringLiteral("edited %1").arg(answer);
    typeInto(s->Text1(1), edited);
    dialogs_.clear();
    dialogs_.answer(answer);
    show(s, "Beta");
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data?"});
    const bool saved = store().read(2).record.DateText.trimmed() == edited;
    EXPECT_EQ(saved, answer == AnswerYes) << answer;
    if (answer == AnswerCancel) {
      // The shown record keeps its edits and mark; the list goes back to its entry.
      EXPECT_EQ(s->Text1(0)->text(), "Alpha");
      EXPECT_EQ(s->Text1(1)->text(), edited);
      EXPECT_EQ(s->UnsavedChanges, 1);
      EXPECT_EQ(s->List1->currentRow(), rowOf(s, "Alpha"));
    } else {
      EXPECT_EQ(s->Text1(0)->text(), "Beta");
      EXPECT_EQ(s->UnsavedChanges, 0);
      EXPECT_EQ(s->CurrentRecordNumber, 3);
    }
    dialogs_.clear();
    // After Cancel the edit is still unsaved when the screen closes, so answers are ready for a
    // question there. No keeps that edit out of the next pass.
    dialogs_.answer(AnswerNo).answer(AnswerNo);
    s->close();
    settle();
  }
}

TEST_F(PhotoScreenTest, ClearKeepsThePicture) {
  DocumentImagesScreen* s = open();
  // With both boxes empty the button is disabled, so the test enables it and calls the method
  // directly to reach the case where there is nothing to clear.
  s->Command1(4)->setEnabled(true);
  s->ClearCurrentData();  // both boxes empty: nothing asked
  EXPECT_TRUE(dialogs_.askedTexts().isEmpty());
  s->CurrentPicturePath = "/pics/a.jpg";
  type(s, 0, "Deed");
  // No comes first because it must leave the text in place for the Yes pass to clear.
  for (int answer : {AnswerNo, AnswerYes}) {
    dialogs_.clear();
    dialogs_.answer(answer);
    s->Command1(4)->press();
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Do you really want to clear currently displayed data?"});
    EXPECT_EQ(dialogs_.asked().first().title, "Clear Current Data");
    EXPECT_EQ(s->Text1(0)->text().isEmpty(), answer == AnswerYes);
  }
  // Clearing empties the boxes but leaves the picture path, and it disables Save again.
  EXPECT_EQ(s->CurrentPicturePath, "/pics/a.jpg");
  EXPECT_FALSE(s->Command1(5)->isEnabled());
}

TEST_F(PhotoScreenTest, DeleteWithItsAnswersAndTheLastRecord) {
  storeTitles({"Alpha", "Beta"});
  DocumentImagesScreen* s = openView();
  show(s, "Alpha");
  // No and Cancel must both leave the two entries in place, so the same record is still shown for
  // the Yes that follows.
  for (int answer : {AnswerNo, AnswerCancel}) {
    dialogs_.clear();
    dialogs_.answer(answer);
    s->Command1(2)->press();
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Do You really want to delete\rAlpha file?"});
    EXPECT_EQ(s->listItems().size(), 2);
  }
  dialogs_.answer(AnswerYes);
  s->Command1(2)->press();
  EXPECT_EQ(s->listItems(), QStringList{entry("Beta", 3)});
  EXPECT_EQ(s->Label5->caption(), " 1 - Entries ");
  EXPECT_EQ(readFile("Photobk3.Fil").mid(300, 5), "*****");
  // The entry of record 2 starts at 60 and its text at 62, after the two-byte count.
  EXPECT_EQ(readFile("Photobk4.Fil").mid(62, 5), "#####");
  EXPECT_FALSE(s->Command1(2)->isEnabled());
  EXPECT_TRUE(s->Text1(0)->text().isEmpty());

  // Deleting the last listed entry removes the index file but keeps the record file, and the
  // screen falls back to the entry state because nothing is left to view.
  show(s, "Beta");
  dialogs_.answer(AnswerYes);
  s->Command1(2)->press();
  EXPECT_FALSE(fileExists("Photobk4.Fil"));
  EXPECT_TRUE(fileExists("Photobk3.Fil"));
  EXPECT_EQ(s->Command4->caption(), "&View Screen");
  EXPECT_EQ(programState().EntryViewMode, 0);

  // A delete that cannot be written says so and keeps the entry.
  storeTitles({"Gamma"});
  s->Command4->press();
  show(s, "Gamma");
  // A folder under the record file's name cannot be opened as a file, which makes the write fail
  // whatever the user's rights. The Yes answers the question and the OK the error notice.
  ASSERT_TRUE(QFile::remove(path("Photobk3.Fil")));
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Photobk3.Fil"));
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  s->Command1(2)->press();
  EXPECT_EQ(dialogs_.askedTexts().last(),
            "The record could not be deleted!\rCheck that the program folder can be written to and try again.");
  EXPECT_EQ(s->listItems().size(), 1);
  EXPECT_EQ(s->Text1(0)->text(), "Gamma");
}

TEST_F(PhotoScreenTest, RefusedAndFailedSaves) {
  DocumentImagesScreen* s = open();
  struct Case {
    QString title;
    QString message;
  } cases[] = {
      {"  ****x", "Title of Photo must not begin with **** or ####!"},
      {"####", "Title of Photo must not begin with **** or ####!"},
  };
  for (const Case& c : cases) {
    type(s, 0, c.title);
    dialogs_.clear();
    dialogs_.answer(AnswerOk);
    s->Command1(5)->press();
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{c.message});
    EXPECT_EQ(s->Text1(0)->text(), c.title);
    EXPECT_EQ(s->UnsavedChanges, 1);
    // Empties the box for the next title, and after the last pass leaves it empty for the missing
    // title case below.
    s->Text1(0)->clear();
  }
  // A refused title must be caught before anything is written, so not even the record file exists
  // yet.
  EXPECT_FALSE(fileExists("Photobk3.Fil"));
  // An empty title after typing in the date box.
  type(s, 1, "May");
  dialogs_.clear();
  dialogs_.answer(AnswerOk);
  s->Command1(5)->press();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Title of Photo must be entered to save file!"});
  EXPECT_EQ(s->UnsavedChanges, 1);

  // A folder in place of the record file: the save fails and everything stays.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("Photobk3.Fil"));
  type(s, 0, "Deed");
  dialogs_.clear();
  dialogs_.answer(AnswerOk);
  s->Command1(5)->press();
  EXPECT_EQ(
      dialogs_.askedTexts(),
      QStringList{"The record could not be saved!\rCheck that the program folder can be written to and try again."});
  EXPECT_EQ(dialogs_.asked().first().icon, MessageIcon::Critical);
  EXPECT_EQ(s->Text1(0)->text(), "Deed");
  EXPECT_TRUE(s->Command1(5)->isEnabled());
  EXPECT_EQ(s->UnsavedChanges, 1);

  // Exit: Yes with the failing save keeps the screen; the close box too.
  dialogs_.clear();
  // Two answers: Yes to saving, then OK to the failure notice. A failed save must cancel the exit,
  // or the typed data would be lost.
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  s->Command1(0)->press();
  settle();
  EXPECT_NE(Screen::find("PhotoVIEW1"), nullptr);
  dialogs_.clear();
  dialogs_.answer(AnswerYes).answer(AnswerOk);
  s->close();
  settle();
  EXPECT_NE(Screen::find("PhotoVIEW1"), nullptr);
  EXPECT_EQ(dialogs_.askedTexts().first(), "Save changes made to data before exiting?");
}

TEST_F(PhotoScreenTest, FullStoreIsRefused) {
  QByteArray all(300, '\0');
  all.reserve(50001 * 300);
  QByteArray live = QByteArray("x").leftJustified(300, ' ');
  // Fills records 2 to 50000, which is 49,999 live records behind the zeroed record 1, so the
  // search finds no free one.
  for (int n = 2; n <= 50000; ++n) all += live;
  writeFile("Photobk3.Fil", all);
  DocumentImagesScreen* s = open();
  type(s, 0, "Deed");
  dialogs_.answer(AnswerOk);
  s->Command1(5)->press();
  EXPECT_EQ(
      dialogs_.askedTexts(),
      QStringList{"The document image files are full (49,999 records)!\rDelete a record before saving a new one."});
  EXPECT_EQ(s->Text1(0)->text(), "Deed");
  // The refusal comes before the index is touched, so no index file appears.
  EXPECT_FALSE(fileExists("Photobk4.Fil"));
}

// Viewing a record and opening and closing its print options by the keyboard is no change:
// Exit asks nothing. An edit after them still asks.
TEST_F(PhotoScreenTest, ViewingAndPrintOptionsLeaveWithoutTheQuestion) {
  storeTitles({"Deed"});
  // The first pass only looks and must leave without a question; the second repeats the same keys
  // and adds one letter, which shows that they do not hide a real edit.
  for (bool edit : {false, true}) {
    DocumentImagesScreen* s = openView();
    show(s, "Deed");
    s->Command1(4)->press();  // "&Make Modifications"
    s->Text1(0)->setFocus();
    QTest::keyClick(s->Text1(0), Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->SSPanel80->isVisible(); }, 2000));
    // "&Exit Print Options" beside the disabled "&Edit" menu.
    QTest::keyClick(s->focusWidget() ? s->focusWidget() : s, Qt::Key_E, Qt::AltModifier);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->SSPanel80->isVisible(); }, 2000));
    s->Text1(1)->setFocus();
    // Shift+Tab and End move the focus and the cursor without typing, so they must not count as a
    // change.
    QTest::keyClick(s->Text1(1), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(s->Text1(0), Qt::Key_End);
    if (edit) type(s, 0, "s");
    dialogs_.clear();
    // Queued in both passes, though the pass without an edit must not use it.
    dialogs_.answer(AnswerNo);
    s->Command1(0)->press();
    settle();
    EXPECT_EQ(dialogs_.askedTexts(), edit ? QStringList{"Save changes made to data?"} : QStringList{}) << edit;
    EXPECT_EQ(Screen::find("PhotoVIEW1"), nullptr) << edit;
    Screen::destroyAll();
  }
}

TEST_F(PhotoScreenTest, ExitAndTheCloseBox) {
  for (int answer : {AnswerYes, AnswerNo, AnswerCancel}) {
    DocumentImagesScreen* s = open();
    type(s, 0, "Deed");
    dialogs_.clear();
    dialogs_.answer(answer);
    s->Command1(0)->press();
    settle();
    EXPECT_EQ(Screen::find("PhotoVIEW1") != nullptr, answer == AnswerCancel) << answer;
    EXPECT_EQ(store().loadNameList().items.size(), answer == AnswerYes ? 1 : 0) << answer;
    // Each pass needs an empty store, or the count of 1 or 0 would include records from the pass
    // before.
    QFile::remove(path("Photobk3.Fil"));
    QFile::remove(path("Photobk4.Fil"));
    if (answer != AnswerCancel) {
      EXPECT_TRUE(Screen::find("WorkArea1")->isVisible());
      EXPECT_EQ(programState().EntryViewMode, 0);
    }
    Screen::destroyAll();
  }
  for (int answer : {AnswerYes, AnswerNo}) {
    DocumentImagesScreen* s = open();
    type(s, 0, "Box");
    dialogs_.clear();
    dialogs_.answer(answer);
    s->close();
    settle();
    EXPECT_EQ(Screen::find("PhotoVIEW1"), nullptr);
    // The close box asks with "before exiting", while the Exit button asks the shorter "Save
    // changes made to data?".
    EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Save changes made to data before exiting?"});
    EXPECT_EQ(store().loadNameList().items.contains(entry("Box", 2)), answer == AnswerYes);
    QFile::remove(path("Photobk3.Fil"));
    QFile::remove(path("Photobk4.Fil"));
    Screen::destroyAll();
  }
}

TEST_F(PhotoScreenTest, BoxesEnterLimitsHighlightAndLockedNotice) {
  DocumentImagesScreen* s = open();
  // Typing stops at 40 characters in the title box and at 30 in the date box, both below the 50
  // bytes that the file has for each.
  type(s, 0, QString(45, u'T'));
  EXPECT_EQ(s->Text1(0)->text(), QString(40, u'T'));
  QTest::keyClick(s->Text1(0), Qt::Key_Return);
  EXPECT_TRUE(s->Text1(1)->hasFocus() || QApplication::focusWidget() == s->Text1(1));
  typeInto(s->Text1(1), QString(35, u'd') + QChar(0x20AC) + QChar(0x4E00));
  EXPECT_EQ(s->Text1(1)->text(), QString(30, u'd'));
  QTest::keyClick(s->Text1(1), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), s->Text1(0));
  EXPECT_EQ(s->Text1(0)->text(), QString(40, u'T'));  // Enter inserted nothing
  EXPECT_EQ(beepCount(), 0);
  // The box with the focus turns yellow, and back when it loses it.
  EXPECT_EQ(s->Text1(0)->palette().color(QPalette::Base), QColor(255, 255, 0));
  s->Text1(1)->setFocus();
  EXPECT_EQ(s->Text1(0)->palette().color(QPalette::Base), DocumentImagesScreen::TextBoxBackground());

  // A longer text from the file shows and stays whole.
  const PhotoSave saved = store().saveNew(QString(48, u'L'), QString(45, u'x'), "**");
  ASSERT_EQ(saved.outcome, PhotoSave::Saved);
  dialogs_.answer(AnswerNo);  // the switch asks about the typed record
  s->Command4->press();
  s->Text1(0)->setFocus();
  EXPECT_NE(s->Text1(0)->palette().color(QPalette::Base), QColor(255, 255, 0));  // nothing shown yet
  show(s, "LLL");
  EXPECT_EQ(s->Text1(0)->text(), QString(48, u'L'));
  dialogs_.clear();
  dialogs_.answer(AnswerOk);
  QTest::mouseClick(s->Text1(0), Qt::LeftButton);
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Please click Make Modifications Button to modify data!"});
  EXPECT_EQ(dialogs_.asked().first().title, "Make Modifications");
  s->Command1(4)->press();
  typeInto(s->Text1(1), "y");  // the box is past its limit: nothing more goes in
  EXPECT_EQ(s->Text1(1)->text().size(), 45);
  s->Command1(5)->press();
  // Saving must not cut the text to the typing limits: the 45 characters come back with 5 blanks
  // of padding, and the title's 48 with 2.
  EXPECT_EQ(store().read(2).record.DateText, QString(45, u'x') + QString(5, u' '));
  EXPECT_EQ(store().read(2).record.Title, QString(48, u'L') + QString(2, u' '));
}

}  // namespace
}  // namespace qm
