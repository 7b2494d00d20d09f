/*
 * Drives the picture chooser of a record screen by its own buttons, lists and keys, and checks
 * what it shows, what it hands to the record and what it writes. A test first puts the picture
 * files, a stored record and, where wanted, the remembered folder in place, because the chooser
 * takes its starting folder from them when SSCommand3 opens it. A click on a file makes the
 * preview and enables SSCommand4, which enters the picture; SSCommand5 or Esc leaves without
 * entering, and SSCommand6 removes the record's picture. The results are read from the record
 * screen, the asked dialogs, the folder file and the saved entry.
 */
#include <QDir>
#include <QFile>
#include <QImage>

#include "frame/sharedprocedures.h"
#include "platform/browser/drivefolderbrowser.h"
#include "recordscreenfixture.h"

namespace qm {
namespace {

using test::RecordScreenTest;

// The chooser over a fixture folder "pics" of the program folder: a portrait and a
// landscape JPEG, a GIF, a ".jpg" that is no picture, an emf, and files the pattern leaves out.
class PictureChooserTest : public RecordScreenTest {
 protected:
  void SetUp() override {
    RecordScreenTest::SetUp();
    ASSERT_TRUE(QDir(folder_.path()).mkpath("pics/sub"));
    pics_ = path("pics");
    // The sizes matter to the preview tests: at 15 twips to a pixel this one is 3000 x 3990 and
    // the landscape one 6000 x 4500.
    jpeg("pics/portrait.jpg", QSize(200, 266));
    jpeg("pics/landscape.jpg", QSize(400, 300));
    // The capitals check that the pattern ignores case; left.jpeg below is one of the files it
    // must leave out.
    jpeg("pics/UPPER.JPG", QSize(20, 20));
    jpeg("pics/left.jpeg", QSize(20, 20));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QM_TEST_DATA_DIR "/landscape.gif"), path("pics/wide.gif")));
    // This and drawing.emf have names the pattern takes but contents that do not load, which is
    // how the tests reach the failure label. drawing.wmf is not listed at all.
    writeFile("pics/text.jpg", "no picture here");
    writeFile("pics/drawing.emf", QByteArray(64, '\x01'));
    writeFile("pics/drawing.wmf", QByteArray(64, '\x01'));
  }
  // Writes a plain coloured picture of the given pixel size. The fill is needed because a new
  // QImage holds undefined pixels, and the format is named so that the file's extension has no say
  // in it.
  void jpeg(const QString& name, QSize pixels) {
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    ASSERT_TRUE(image.save(path(name), "JPG"));
  }
  // Saves a new record with only its first box, the name, filled. The list of boxes must be as
  // long as the record kind lays down. The tests read this record back as entry 2.
  void storeWithPicture(RecordKind kind, const QString& name, const QString& picture) {
    QStringList boxes(RecordLayout::of(kind).boxCount);
    boxes[0] = name;
    QByteArray buffer;
    ASSERT_EQ(files(kind).saveNewEntry(boxes, picture, buffer).outcome, EntrySave::Saved);
  }
  // Writes the folder file as the chooser itself leaves it after a picture is entered: the path in
  // quotes, then a carriage return and line feed. Callers give the path with its closing slash.
  void remember(const QString& folder) { writeFile("Gcolor17.Fil", "\"" + folder.toUtf8() + "\"\r\n"); }
  // Keeps the order of the list, so a comparison checks the sorting along with the names.
  static QStringList listed(PictureChooserPanel* c) {
    QStringList out;
    for (int i = 0; i < c->browser()->fileList()->count(); ++i) out << c->browser()->fileList()->item(i)->text();
    return out;
  }
  // A name that is not listed adds a failure but does not stop the test, so the checks that follow
  // it still run and may fail too.
  static void clickFile(PictureChooserPanel* c, const QString& name) {
    FileList* f = c->browser()->fileList();
    for (int i = 0; i < f->count(); ++i)
      if (f->item(i)->text() == name) return f->clickEntry(i);
    ADD_FAILURE() << "not listed: " << name.toStdString();
  }
  // Opens the chooser on a contact record of the given picture.
  RecordEntryScreen* openRecord(RecordKind kind, const QString& picture) {
    // The record has to be stored before the view opens, as show() then looks it up by its name.
    storeWithPicture(kind, "Acme", picture);
    RecordEntryScreen* s = openView(kind);
    show(s, "Acme");
    // Drops whatever was asked while opening, so that a test counts only the dialogs of its own
    // steps.
    dialogs_.clear();
    return s;
  }

  QString pics_;
};

// Opens the chooser with no folder file first, then again for each remembered folder. The later
// presses of SSCommand3 come while the panel is already open, and each of them reads the folder
// file anew.
TEST_F(PictureChooserTest, OpeningWithNothingRememberedOrAFolderOfFiveOrSixCharacters) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, QString());
  PictureChooserPanel* c = s->chooser;
  // Before the panel first moves them the lists show the program folder.
  EXPECT_EQ(c->browser()->folderList()->path(), QDir::cleanPath(folder_.path()));
  s->SSCommand3->press();
  EXPECT_TRUE(s->SSPanel12->isVisible());
  EXPECT_EQ(s->SSPanel12->caption(), "Select Individual Picture");
  EXPECT_EQ(c->Label24->caption(), c->browser()->folderList()->path() + "/");
  EXPECT_FALSE(c->Image4->isVisible());
  EXPECT_FALSE(c->SSCommand4->isEnabled());
  // A folder file that does not exist is the normal first start and brings no message.
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  c->CancelPictureChoice();

  // "/tmp/" has five characters and is not restored; a longer folder is.
  c->browser()->folderList()->setPath(pics_);
  // The list was moved to pics_ just before, so a label still showing pics_ proves that the short
  // path was passed over.
  remember("/tmp/");
  s->SSCommand3->press();
  EXPECT_EQ(c->Label24->caption(), QDir::cleanPath(pics_) + "/");
  // Six characters with both slashes, one more than "/tmp/", and so the shortest path that is
  // restored. The folder has to exist on the machine that runs the test.
  remember("/proc/");
  s->SSCommand3->press();
  EXPECT_EQ(c->Label24->caption(), "/proc/");
  remember(pics_ + "/sub/");
  s->SSCommand3->press();
  EXPECT_EQ(c->Label24->caption(), QDir::cleanPath(pics_) + "/sub/");
  // Restoring a folder picks no file in it, so there is no preview and nothing to enter.
  EXPECT_EQ(c->browser()->fileList()->currentRow(), -1);
  EXPECT_FALSE(c->Image4->isVisible());
  EXPECT_FALSE(c->SSCommand4->isEnabled());
}

TEST_F(PictureChooserTest, ListsOnlyThePatternsFilesWithoutRegardToCase) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, QString());
  remember(pics_ + "/");
  s->SSCommand3->press();
  // Six of the eight files. "UPPER.JPG" comes after "text.jpg" because the sorting ignores case;
  // by character codes the capitals would come first.
  EXPECT_EQ(listed(s->chooser),
            (QStringList{"drawing.emf", "landscape.jpg", "portrait.jpg", "text.jpg", "UPPER.JPG", "wide.gif"}));
}

// No folder file is written here, so the folder, the marked entry and the preview can come only
// from the path stored with the record.
TEST_F(PictureChooserTest, ARecordsPictureOpensItsFolderEntryAndPreview) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, pics_ + "/portrait.jpg");
  PictureChooserPanel* c = s->chooser;
  s->SSCommand3->press();
  EXPECT_EQ(c->Label24->caption(), QDir::cleanPath(pics_) + "/");
  ASSERT_NE(c->browser()->fileList()->currentItem(), nullptr);
  EXPECT_EQ(c->browser()->fileList()->currentItem()->text(), "portrait.jpg");
  EXPECT_TRUE(c->Image4->isVisible());
  // 3000 x 3990 twips: 2699.59 x 3590.46, left 6293.55, top 1605.
  EXPECT_NEAR(c->previewRect().width(), 2699.59, 0.005);
  EXPECT_NEAR(c->previewRect().height(), 3590.46, 0.005);
  // The preview is centred across on one fixed point: 6293.55 + 2699.59 / 2 = 7643.345, the same
  // as for the landscape picture further down, 5266.11 + 4754.47 / 2.
  EXPECT_NEAR(c->previewRect().left(), 6293.55, 0.005);
  // designRect gives whole twips where previewRect keeps the fractions: 6293.55 becomes 6294,
  // 2699.59 becomes 2700 and 3590.46 becomes 3590.
  EXPECT_EQ(s->designRect(c->Image4), QRect(6294, 1605, 2700, 3590));
  // The picture shown is the one the record already has; entering waits for a click on a file.
  EXPECT_FALSE(c->SSCommand4->isEnabled());
  EXPECT_FALSE(c->Label19->isVisible());
}

// A stored path whose file does not exist must not keep the chooser from opening; the label takes
// the place of the preview.
TEST_F(PictureChooserTest, ARecordsMissingPictureShowsTheFailureLabel) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, pics_ + "/gone.jpg");
  s->SSCommand3->press();
  EXPECT_TRUE(s->SSPanel12->isVisible());
  EXPECT_TRUE(s->chooser->Label19->isVisible());
  EXPECT_EQ(s->chooser->Label19->caption(), "Program is unable to load this file as a Picture File!!!");
  EXPECT_EQ(s->chooser->Label19->foreColour(), QColor(192, 0, 0));
  EXPECT_TRUE(s->chooser->Image4->picture().isNull());
  EXPECT_FALSE(s->chooser->SSCommand4->isEnabled());
}

TEST_F(PictureChooserTest, PreviewsTheirSizeAndPlaceAndTheFailedOnes) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, QString());
  PictureChooserPanel* c = s->chooser;
  remember(pics_ + "/");
  s->SSCommand3->press();
  clickFile(c, "landscape.jpg");  // 6000 x 4500: 22 passes to 4754.47 x 3565.86, left 5266.11
  EXPECT_TRUE(c->Image4->isVisible());
  EXPECT_NEAR(c->previewRect().width(), 4754.47, 0.005);
  EXPECT_NEAR(c->previewRect().height(), 3565.86, 0.005);
  EXPECT_NEAR(c->previewRect().left(), 5266.11, 0.005);
  EXPECT_TRUE(c->SSCommand4->isEnabled());
  // Both follow a good preview, so the checks also show that the earlier picture is cleared and
  // that entering is disabled again.
  for (const char* bad : {"text.jpg", "drawing.emf"}) {
    SCOPED_TRACE(bad);
    clickFile(c, QString::fromLatin1(bad));
    EXPECT_TRUE(c->Label19->isVisible());
    EXPECT_TRUE(c->Image4->picture().isNull());
    EXPECT_FALSE(c->SSCommand4->isEnabled());
  }
  // A good file after the failed ones must take the label away and allow entering again.
  clickFile(c, "wide.gif");
  EXPECT_FALSE(c->Label19->isVisible());
  EXPECT_FALSE(c->Image4->picture().isNull());
  EXPECT_TRUE(c->SSCommand4->isEnabled());
  // A change of folder leaves nothing to enter until the next preview.
  c->browser()->folderList()->setPath(pics_ + "/sub");
  EXPECT_FALSE(c->SSCommand4->isEnabled());
  EXPECT_EQ(c->Label24->caption(), QDir::cleanPath(pics_) + "/sub/");
}

// At a window size that scales across and down by different factors the preview keeps the
// picture's proportions, the box scaled by the smaller factor and centred in its place.
TEST_F(PictureChooserTest, ThePreviewKeepsThePicturesProportionsAtAnyWindowSize) {
  jpeg("pics/vga.jpg", QSize(640, 480));
  remember(pics_ + "/");
  for (RecordKind kind : {RecordKind::Contact, RecordKind::Employee}) {
    SCOPED_TRACE(kind == RecordKind::Contact ? "contact" : "employee");
    RecordEntryScreen* s = openRecord(kind, QString());
    // A size that stretches the screen unequally. The assertion below guards this, since with
    // equal factors a preview stretched out of shape could not be told from a right one.
    s->resize(1280, 880);
    settle();
    ASSERT_GT(std::abs(s->scaleX() - s->scaleY()), 0.05);
    PictureChooserPanel* c = s->chooser;
    s->SSCommand3->press();
    clickFile(c, "vga.jpg");
    const QRect shown = c->Image4->geometry();
    EXPECT_NEAR(double(shown.width()) / shown.height(), 640.0 / 480.0, 0.01);
    const QRect px = twipsToPixels(s->designRect(c->Image4));
    // The middle of the design box, each coordinate scaled by its own factor, is where the preview
    // has to be centred. With factors of 1.2 and 1.1, a box of 320 x 240 has a place of 384 x 264
    // and is shown 352 x 264, with 16 pixels free on each side.
    const QPointF place((px.x() + px.width() / 2.0) * s->scaleX(), (px.y() + px.height() / 2.0) * s->scaleY());
    EXPECT_NEAR(shown.x() + shown.width() / 2.0, place.x(), 1.0);
    EXPECT_NEAR(shown.y() + shown.height() / 2.0, place.y(), 1.0);
    EXPECT_NEAR(shown.width(), px.width() * std::min(s->scaleX(), s->scaleY()), 1.0);
    // The next record kind starts without the screen and chooser of this one.
    Screen::destroyAll();
    settle();
  }
}

// Follows one picture all the way: the click, the entry into the record screen, and the save,
// after which the path is read back from the stored record.
TEST_F(PictureChooserTest, EnterWritesTheFolderFileAndPlacesTheRecordPicture) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, QString());
  PictureChooserPanel* c = s->chooser;
  remember(pics_ + "/");
  s->SSCommand3->press();
  clickFile(c, "portrait.jpg");
  c->SSCommand4->press();
  const QString folder = QDir::cleanPath(pics_) + "/";
  // The file gets the cleaned folder with one closing slash and without the picture's name, in the
  // form remember() writes.
  EXPECT_EQ(readFile("Gcolor17.Fil"), "\"" + folder.toUtf8() + "\"\r\n");
  EXPECT_EQ(s->CurrentPicturePath, folder + "portrait.jpg");
  EXPECT_FALSE(s->SSPanel12->isVisible());
  EXPECT_TRUE(s->Image8->isVisible());
  EXPECT_FALSE(s->Image8->picture().isNull());
  // The record's picture keeps the proportions of 200 x 266: 1395 x 200 / 266 = 1048.87, rounded
  // to 1049.
  EXPECT_EQ(s->designRect(s->Image8), QRect(6533, 2130, 1049, 1395));
  EXPECT_EQ(s->DataChangedFlag, 1);
  EXPECT_TRUE(s->Command1(5)->isEnabled());
  // Saved with the record.
  s->Command1(5)->press();
  EXPECT_EQ(files(RecordKind::Contact).readEntry(2).picturePath, folder + "portrait.jpg");
}

TEST_F(PictureChooserTest, ExitWithoutEnteringAndEscChangeNothing) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, pics_ + "/portrait.jpg");
  PictureChooserPanel* c = s->chooser;
  const QRect picture = s->designRect(s->Image8);
  // Round 0 leaves by the exit button and round 1 by Esc, on the same screen, so the second also
  // shows that the first left nothing behind.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    s->SSCommand3->press();
    clickFile(c, "landscape.jpg");
    if (way == 0) c->SSCommand5->press();
    else pressKey(s, Qt::Key_Escape);
    EXPECT_FALSE(s->SSPanel12->isVisible());
    // Esc closes the chooser alone and must not reach the record screen as well.
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->CurrentPicturePath, pics_ + "/portrait.jpg");
    EXPECT_EQ(s->designRect(s->Image8), picture);
    // No folder file was written beforehand, so one found here could only come from leaving the
    // chooser.
    EXPECT_FALSE(fileExists("Gcolor17.Fil"));
    EXPECT_EQ(s->DataChangedFlag, 0);
  }
}

TEST_F(PictureChooserTest, DeleteCurrentPictureWithAndWithoutAPicture) {
  for (const QString& picture : {pics_ + "/portrait.jpg", QString()}) {
    SCOPED_TRACE(picture.toStdString());
    RecordEntryScreen* s = openRecord(RecordKind::Contact, picture);
    s->SSCommand3->press();
    s->chooser->SSCommand6->press();
    EXPECT_TRUE(s->CurrentPicturePath.isEmpty());
    EXPECT_FALSE(s->Image8->isVisible());
    EXPECT_TRUE(s->Image8->picture().isNull());
    EXPECT_FALSE(s->SSPanel12->isVisible());
    // The record counts as changed even in the round where it had no picture to delete.
    EXPECT_EQ(s->DataChangedFlag, 1);
    EXPECT_TRUE(s->Command1(5)->isEnabled());
    EXPECT_FALSE(fileExists("Gcolor17.Fil"));
    // Only the record's link to the picture goes; the picture file stays on the disk.
    if (!picture.isEmpty()) {
      EXPECT_TRUE(QFile::exists(picture));
    }
    s->Command1(5)->press();
    EXPECT_TRUE(files(RecordKind::Contact).readEntry(2).picturePath.isEmpty());
    // The screens go first and then the record files, so that the next round's record is entry 2
    // once more.
    Screen::destroyAll();
    QFile::remove(path("ADDBK1.Fil"));
    QFile::remove(path("ADDBK2.Fil"));
    QFile::remove(path("ADDBK3.Fil"));
  }
}

TEST_F(PictureChooserTest, APathThatCannotBeStoredIsRefused) {
  // Each folder name has 120 characters, short enough for the file system, yet the two with their
  // slashes add 242 to the path.
  const QString longFolder = pics_ + "/" + QString(120, u'a') + "/" + QString(120, u'b');
  ASSERT_TRUE(QDir().mkpath(longFolder));
  ASSERT_TRUE(QFile::copy(pics_ + "/portrait.jpg", longFolder + "/p.jpg"));
  const QString oddFolder = pics_ + QString::fromUtf8("/\u0416");
  ASSERT_TRUE(QDir().mkpath(oddFolder));
  ASSERT_TRUE(QFile::copy(pics_ + "/portrait.jpg", oddFolder + "/p.jpg"));
  struct Case {
    QString folder, text;
  } cases[] = {{longFolder, "The picture's path is too long to be stored!"},
               {oddFolder, "The picture's path holds characters that cannot be stored!"}};
  RecordEntryScreen* s = openRecord(RecordKind::Contact, QString());
  PictureChooserPanel* c = s->chooser;
  // A refusal leaves the panel open, so the second round presses SSCommand3 over the chooser of
  // the first. Clearing the dialogs keeps the count at one for each round.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    dialogs_.clear();
    remember(k.folder + "/");
    // Read back after remember(), to show below that a refused picture leaves the folder file byte
    // for byte as it was.
    const QByteArray remembered = readFile("Gcolor17.Fil");
    s->SSCommand3->press();
    c->browser()->folderList()->setPath(k.folder);  // the folder file cannot name the second
    clickFile(c, "p.jpg");
    ASSERT_TRUE(c->SSCommand4->isEnabled());
    c->SSCommand4->press();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].text, k.text + "\rMove the picture to a folder with a shorter path and try again.");
    EXPECT_EQ(dialogs_.asked()[0].title, "Select Individual Picture");
    EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(s->SSPanel12->isVisible());
    EXPECT_TRUE(s->CurrentPicturePath.isEmpty());
    EXPECT_EQ(s->DataChangedFlag, 0);
    EXPECT_EQ(readFile("Gcolor17.Fil"), remembered);
  }
}

TEST_F(PictureChooserTest, AFolderThatGoesAwayIsReportedOnce) {
  RecordEntryScreen* s = openRecord(RecordKind::Contact, QString());
  PictureChooserPanel* c = s->chooser;
  remember(pics_ + "/");
  s->SSCommand3->press();
  FolderList* folders = c->browser()->folderList();
  int row = -1;
  // Looks at the full path kept in the entry's data, not at its shown text.
  for (int i = 0; i < folders->count(); ++i)
    if (folders->item(i)->data(Qt::UserRole).toString().endsWith("/sub")) row = i;
  ASSERT_GE(row, 0);
  // Removed only after the list was filled, so the entry still stands there and opening it meets a
  // folder that no longer exists.
  ASSERT_TRUE(QDir(pics_ + "/sub").removeRecursively());
  folders->openEntry(row);
  // The whole list of asked texts is compared, so a second message for the same failure would fail
  // the test.
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Device Unavailable!  "});
  EXPECT_TRUE(s->SSPanel12->isVisible());
}

TEST_F(PictureChooserTest, PreviewOpensTheEnlargedViewOverTheChooserWhichShowsAgainOnClosing) {
  RecordEntryScreen* s = openRecord(RecordKind::Employee, QString());
  PictureChooserPanel* c = s->chooser;
  EXPECT_EQ(s->designRect(c->browser()->fileList()).left(), 800);
  EXPECT_EQ(c->Image4->cursor().shape(), Qt::BitmapCursor);
  remember(pics_ + "/");
  s->SSCommand3->press();
  clickFile(c, "portrait.jpg");
  // Releasing the button over the preview is what opens the enlarged view.
  releaseMouse(c->Image4, Qt::LeftButton);
  EXPECT_TRUE(s->SSPanel13->isVisible());
  EXPECT_FALSE(s->Image6->picture().isNull());
  // Each Esc closes one layer: first the enlarged view, then the chooser, while the record screen
  // stays open.
  pressKey(s, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel13->isVisible());
  EXPECT_TRUE(s->SSPanel12->isVisible());
  pressKey(s, Qt::Key_Escape);
  EXPECT_FALSE(s->SSPanel12->isVisible());
  EXPECT_TRUE(s->isVisible());
}

}  // namespace
}  // namespace qm
