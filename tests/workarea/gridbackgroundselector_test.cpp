/*
 * Drives a panel that sets one background, a tile picture or a plain colour, on several grids, and
 * checks what the grids show against what the settings store holds. A pick through
 * PickBackgroundTile shows in the grids at once but stays pending. SelectGridBackground then
 * settles it: 0 asks for a colour, 1 takes the default, 2 stores the picked tile and 3 goes back
 * to the choice in force. Settling with 0 or 2 hides the panel, so tests call openSelector again
 * before the next round. The last test repeats the essentials on the real work area screen instead
 * of bare grids.
 */
#include "panels/gridbackgroundselector.h"

#include <QFile>
#include <QImage>

#include "platform/colour.h"
#include "platform/twips.h"

#include "platform/grid/gridcontrol.h"
#include "support/fixture.h"
#include "todolist/todopanel.h"
#include "workareafixture.h"

namespace qm {
namespace {

// Each tile picture a plain colour of its own, so a grid's picture tells which tile it shows.
QColor tileColour(int number) { return QColor(200 + number * 3, 255 - number * 4, 180 + number); }

// Builds a fresh selector with two grids for each test, already opened and with no choice stored.
// Two grids are used so that a change reaching just the first one is noticed.
class SelectorTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    screen_ = std::make_unique<QWidget>();
    screen_->resize(800, 600);
    screen_->show();
    // The pictures must be on disk before loadTilePictures below reads them. A failed save ends
    // SetUp, and the test body is then not run.
    for (int n = 1; n <= 16; ++n) {
      QImage image(40, 30, QImage::Format_RGB32);
      image.fill(tileColour(n));
      ASSERT_TRUE(image.save(path(GridBackgroundSelector::tileFileName(n)), "JPG", 95));
    }
    GridBackgroundSelector::Settings s;
    s.record = settings::WorkAreaGridBackground;
    // A colour unlike pure red, green or white, so a grid that fell back to the default can be
    // told from one given a colour by the dialog.
    s.defaultColour = [] { return QColor(250, 250, 240); };
    selector_ = new GridBackgroundSelector(s, screen_.get());
    grid1_ = new GridControl(screen_.get());
    grid2_ = new GridControl(screen_.get());
    selector_->addGrid(grid1_);
    selector_->addGrid(grid2_);
    selector_->loadTilePictures();
    selector_->openSelector();
  }
  void TearDown() override {
    // The selector and grids were created with the screen as parent, so they go with it; the raw
    // pointers are dead from here on.
    screen_.reset();
    QmTest::TearDown();
  }

  QString stored() const { return SettingsStore::loadText(settings::WorkAreaGridBackground); }
  // The tile a grid shows (0: no picture).
  static int tileShown(GridControl* g) {
    if (!g->hasBackgroundPicture()) return 0;
    const QImage picture = g->backgroundPicture().toImage();
    const QColor c = picture.pixelColor(picture.width() / 2, picture.height() / 2);
    for (int n = 1; n <= 16; ++n) {
      const QColor t = tileColour(n);
      // Neighbouring tiles differ by 3 + 4 + 1 = 8 over the three channels, so the limit of 6
      // allows for small JPEG losses while an exact colour matches its own tile alone.
      if (std::abs(c.red() - t.red()) + std::abs(c.green() - t.green()) + std::abs(c.blue() - t.blue()) < 6) return n;
    }
    // A picture is there but matches no tile; kept apart from 0 so that a wrong picture can't pass
    // for none.
    return -1;
  }
  // Looks just at whether a picture is present, not which one; use tileShown where the tile
  // matters.
  void expectBoth(int tile) const {
    EXPECT_EQ(grid1_->hasBackgroundPicture(), tile > 0);
    EXPECT_EQ(grid2_->hasBackgroundPicture(), tile > 0);
  }

  std::unique_ptr<QWidget> screen_;
  GridBackgroundSelector* selector_ = nullptr;
  GridControl* grid1_ = nullptr;
  GridControl* grid2_ = nullptr;
};

TEST_F(SelectorTest, TheTilesAreTheSixteenPicturesFourByFour) {
  for (int i = 0; i < 16; ++i) {
    ASSERT_NE(selector_->Image3(i), nullptr);
    EXPECT_FALSE(selector_->Image3(i)->picture().isNull()) << i;
    EXPECT_TRUE(selector_->tileHasBorder(i));
  }
  EXPECT_EQ(selector_->Image3(16), nullptr);
  // Indexes run from 0 along the rows: 5 is row 1, column 1 and 15 is row 3, column 3. Two steps
  // apart, they differ by 2600 across and 2900 down, so tiles sit 1300 and 1450 apart.
  EXPECT_EQ(GridBackgroundSelector::tileRect(5), QRect(1460, 1998, 1200, 1289));
  EXPECT_EQ(GridBackgroundSelector::tileRect(15), QRect(4060, 4898, 1200, 1289));
  EXPECT_FALSE(selector_->Command22(2)->isEnabled());
  EXPECT_FALSE(selector_->Shape2()->isVisible());
  EXPECT_EQ(selector_->Command22(3)->caption(), QStringLiteral("&Exit"));
}

TEST_F(SelectorTest, APickedTileShowsAtOnceAndAboveStoresIt) {
  // The argument is an index from 0, while names and tileShown count from 1: index 0 is tile 1,
  // index 15 is "WP16".
  selector_->PickBackgroundTile(0);
  EXPECT_TRUE(selector_->Command22(2)->isEnabled());
  EXPECT_EQ(tileShown(grid1_), 1);
  EXPECT_EQ(tileShown(grid2_), 1);
  EXPECT_FALSE(selector_->tileHasBorder(0));
  EXPECT_TRUE(selector_->Shape2()->isVisible());
  // Copied before the next pick, since the marker moves with the picked tile.
  const QRect marker0 = selector_->Shape2()->geometry();
  selector_->PickBackgroundTile(15);
  EXPECT_EQ(tileShown(grid1_), 16);
  EXPECT_TRUE(selector_->tileHasBorder(0));
  EXPECT_FALSE(selector_->tileHasBorder(15));
  EXPECT_GT(selector_->Shape2()->x(), marker0.x());
  EXPECT_GT(selector_->Shape2()->y(), marker0.y());
  EXPECT_EQ(selector_->PendingBackgroundTile(), QStringLiteral("WP16"));
  EXPECT_TRUE(stored().isEmpty());
  selector_->SelectGridBackground(2);
  EXPECT_EQ(stored(), QStringLiteral("WP16"));
  EXPECT_EQ(selector_->GridBackgroundChoice().toString(), QStringLiteral("WP16"));
  EXPECT_TRUE(selector_->isHidden());
  EXPECT_EQ(tileShown(grid2_), 16);
}

TEST_F(SelectorTest, ExitPutsTheChoiceInForceBack) {
  // No choice yet: the picked tile goes and the default colour comes.
  selector_->PickBackgroundTile(3);
  selector_->SelectGridBackground(3);
  expectBoth(0);
  EXPECT_EQ(grid1_->backColour(), QColor(250, 250, 240));
  EXPECT_TRUE(stored().isEmpty());
  // A tile chosen before comes back.
  selector_->openSelector();
  // Index 6 is stored as WP7; the later pick of index 9 shows tile 10 until Exit brings tile 7
  // back.
  selector_->PickBackgroundTile(6);
  selector_->SelectGridBackground(2);
  selector_->openSelector();
  selector_->PickBackgroundTile(9);
  EXPECT_EQ(tileShown(grid1_), 10);
  selector_->SelectGridBackground(3);
  EXPECT_EQ(tileShown(grid1_), 7);
  EXPECT_EQ(tileShown(grid2_), 7);
  EXPECT_EQ(stored(), QStringLiteral("WP7"));
}

TEST_F(SelectorTest, TheColourButtonByWhatWasInForceAndTheAnswer) {
  struct Case {
    const char* name;
    // Runs after green has been stored, to change what is in force or merely pending before the
    // colour button is pressed.
    std::function<void(GridBackgroundSelector*)> before;
    std::optional<QColor> answer;  // none: Cancel
    int tileAfter;
    QString storedAfter;
  };
  // Colours are stored as decimal text with red in the lowest byte: green is 255 * 256 = 65280,
  // pure red 255, white 16777215.
  const Case cases[] = {
      {"cancel after a tile",
       [](GridBackgroundSelector* s) {
         s->PickBackgroundTile(4);
         s->SelectGridBackground(2);
       },
       std::nullopt, 5, QStringLiteral("WP5")},
      {"cancel after a colour", [](GridBackgroundSelector*) {}, std::nullopt, 0, QStringLiteral("65280")},
      {"cancel after the default", [](GridBackgroundSelector* s) { s->SelectGridBackground(1); }, std::nullopt, 0,
       QStringLiteral("Default")},
      {"pure red", [](GridBackgroundSelector* s) { s->PickBackgroundTile(2); }, QColor(255, 0, 0), 0,
       QStringLiteral("255")},
      {"white", [](GridBackgroundSelector*) {}, QColor(255, 255, 255), 0, QStringLiteral("16777215")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A colour in force to start with.
    dialogs_.clear();
    // Each case starts from green, so the result of the case before can't leak in.
    dialogs_.pickColour(QColor(0, 255, 0));
    selector_->SelectGridBackground(0);
    ASSERT_EQ(stored(), QStringLiteral("65280"));
    selector_->openSelector();
    c.before(selector_);
    selector_->openSelector();
    // Read after the case's own step, because the default button changes the colour that Cancel
    // must leave alone.
    const QColor startColour = grid1_->backColour();
    // Drops the record of the first dialog, so the count of 1 below covers this press alone.
    dialogs_.clear();
    if (c.answer) dialogs_.pickColour(*c.answer);
    else dialogs_.cancel();
    selector_->SelectGridBackground(0);
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked().first().kind, QStringLiteral("colour"));
    EXPECT_TRUE(selector_->isHidden());
    EXPECT_EQ(tileShown(grid1_), c.tileAfter);
    EXPECT_EQ(tileShown(grid2_), c.tileAfter);
    EXPECT_EQ(stored(), c.storedAfter);
    if (c.answer) {
      EXPECT_EQ(grid1_->backColour(), *c.answer);
      EXPECT_EQ(grid2_->backColour(), *c.answer);
      EXPECT_EQ(selector_->GridBackgroundChoice().toInt(), colourNumber(*c.answer));
    } else {
      EXPECT_EQ(grid1_->backColour(), startColour);
    }
  }
}

TEST_F(SelectorTest, TheDefaultButtonStoresDefaultAndGivesTheDefaultColour) {
  selector_->PickBackgroundTile(1);
  selector_->SelectGridBackground(1);
  expectBoth(0);
  EXPECT_EQ(grid1_->backColour(), QColor(250, 250, 240));
  EXPECT_EQ(grid2_->backColour(), QColor(250, 250, 240));
  EXPECT_EQ(stored(), QStringLiteral("Default"));
  // Record 42 starts at byte 41 * 20 = 820. It opens with a two-byte length, low byte first (7),
  // followed by the 7 letters.
  EXPECT_EQ(readFile(QStringLiteral("GColor1.Fil")).mid(41 * 20, 9), test::hex("07 00") + QByteArray("Default"));
}

TEST_F(SelectorTest, OnlyWPAndANumberFromOneToSixteenNameATile) {
  struct Case {
    // A choice may be text, a colour number or nothing at all, and tileNumber must cope with all
    // three.
    QVariant choice;
    std::optional<int> tile;
  };
  // The prefix matches in either case, but the number must be plain: a leading zero, a path or a
  // value outside the range gives no tile.
  const Case cases[] = {
      {QStringLiteral("WP1"), 1},   {QStringLiteral("wp16"), 16},   {QStringLiteral("Wp7"), 7},
      {QStringLiteral("WP17"), {}}, {QStringLiteral("WP0"), {}},    {QStringLiteral("WP/x"), {}},
      {QStringLiteral("WP01"), {}}, {QStringLiteral("WP../a"), {}}, {QStringLiteral("Default"), {}},
      {QStringLiteral("WP"), {}},   {QVariant(qint32(255)), {}},    {QVariant(), {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GridBackgroundSelector::tileNumber(c.choice), c.tile) << c.choice.toString().toStdString();
}

TEST_F(SelectorTest, AMissingPictureLeavesTheGridsPictureButStillBecomesTheChoice) {
  selector_->PickBackgroundTile(2);
  // Removed after loadTilePictures has run, so the failure comes at the pick itself; index 8 is
  // WP9, and the grid keeps tile 3 from index 2.
  QFile::remove(path(QStringLiteral("WP9.jpg")));
  selector_->PickBackgroundTile(8);
  EXPECT_EQ(tileShown(grid1_), 3);
  EXPECT_EQ(selector_->PendingBackgroundTile(), QStringLiteral("WP9"));
  selector_->SelectGridBackground(2);
  EXPECT_EQ(stored(), QStringLiteral("WP9"));
}

class WorkAreaSelectorTest : public test::WorkAreaTest {};

TEST_F(WorkAreaSelectorTest, TheWorkAreasCopyIsPlacedAtLoadAndAStoredChoiceIsNotApplied) {
  // Saved before the screen opens, so that loading has a stored choice it could wrongly apply.
  SettingsStore::save(settings::WorkAreaGridBackground, QStringLiteral("WP3"));
  WorkAreaScreen* w = open();
  EXPECT_FALSE(w->SSPanel9->isVisible());
  EXPECT_FALSE(w->GridBackgroundChoice().isValid());
  EXPECT_FALSE(w->VSGd1->hasBackgroundPicture());
  const double startWidth = StartScreen::instance()->widthTwips();
  // Centred on the start screen's width: half of it less half of 5445, which is 2722.5. The
  // tolerance of one pixel absorbs rounding.
  EXPECT_NEAR(w->SSPanel9->x(), twipsToPixelsX(startWidth / 2 - 5445 / 2.0), 1);
  // The order counts in this comparison: the work area's own grid first, then the one in the to-do
  // panel.
  EXPECT_EQ(w->SSPanel9->grids(), (QList<GridControl*>{w->VSGd1, w->ToDoPanel1->VSGd2()}));
  EXPECT_EQ(w->SSPanel9->Command22(3)->caption(), QStringLiteral("&Exit"));
  // A choice made now is written as text into record 42 of "GColor1.Fil".
  dialogs_.pickColour(QColor(255, 0, 0));
  w->SSPanel9->openSelector();
  w->SSPanel9->SelectGridBackground(0);
  EXPECT_EQ(SettingsStore::loadText(settings::WorkAreaGridBackground), QStringLiteral("255"));
  EXPECT_EQ(w->VSGd1->backColour(), QColor(255, 0, 0));
  // Its default colour is the text box Text2's.
  w->SSPanel9->SelectGridBackground(1);
  EXPECT_EQ(w->VSGd1->backColour(), QColor(255, 255, 255));
}

}  // namespace
}  // namespace qm
