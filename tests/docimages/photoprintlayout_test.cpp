/*
 * Checks where LayOutPhotoPage puts one, two or four copies of a picture with their title and
 * date. input() fills in a request, the call lays it out on layout_, and the result is checked
 * from two sides: the returned geometry gives frames, text tops and centre lines, while runs() and
 * pictures() read back what stands on the page. Lengths are twips on a Letter page, 12240 x 15840
 * upright. The orientation and the fallback text colour belong to layout_, so they are set before
 * the call.
 */
#include <QImage>

#include "docimages/photoprintlayout.h"
#include "platform/print/pagemodel.h"
#include "platform/print/printlayout.h"
#include "support/fixture.h"

namespace qm {
namespace {

class PhotoPrintLayoutTest : public test::QmTest {
 protected:
  // The box is in twips and the image in pixels, at 15 twips a pixel: 6000 x 3000 gives 400 x 200,
  // so both have the same proportions. Title and date carry blanks to show the trimming, and
  // colour 255 is pure red.
  PhotoPageInput input(int copies, QSizeF box, bool title = true, bool date = true) {
    PhotoPageInput in;
    in.picture = QImage(int(box.width() / 15), int(box.height() / 15), QImage::Format_RGB32);
    in.picture.fill(Qt::red);
    in.pictureBox = box;
    in.title = QStringLiteral("  Lease ");
    in.date = QStringLiteral(" May 2  ");
    in.printTitle = title;
    in.printDate = date;
    in.copies = copies;
    in.font.PrinterFontName = QStringLiteral("Times New Roman");
    in.font.PrinterFontSize = QStringLiteral("18");
    in.font.PrinterFontBold = true;
    in.font.PrinterFontColour = 255;
    return in;
  }
  std::vector<const TextRun*> runs() const { return layout_.document()->textRuns(0); }
  std::vector<PictureOp> pictures() const {
    std::vector<PictureOp> out;
    for (const PageOp& op : layout_.document()->page(0)->ops)
      if (const auto* p = std::get_if<PictureOp>(&op)) out.push_back(*p);
    return out;
  }
  PrintLayout layout_;
};

const QSizeF kWide(6000, 3000);  // twice as wide as high
const QSizeF kTall(3000, 4500);
const QSizeF kSquare(3000, 3000);

TEST_F(PhotoPrintLayoutTest, FramesTextTopsAndCentreLines) {
  // Under a wide picture the text starts below the middle of the frame by 0.4 of the frame's
  // width, or 0.375 with four copies: 396 + 7128 + 3916.8 = 11440.8 for one upright copy. Under a
  // tall or square one it starts 100 below the frame: 396 + 14256 + 100 = 14752. There is one text
  // top for each row of copies and one centre line for each copy.
  struct Case {
    const char* what;
    int copies;
    bool landscape;
    QSizeF box;
    QList<QRectF> frames;
    QList<double> tops;
    QList<double> centres;
  } cases[] = {
      {"one, portrait, wide", 1, false, kWide, {{1224, 396, 9792, 14256}}, {11440.8}, {6120}},
      {"one, portrait, tall", 1, false, kTall, {{1224, 396, 9792, 14256}}, {14752}, {6120}},
      {"one, portrait, square", 1, false, kSquare, {{1224, 396, 9792, 14256}}, {14752}, {6120}},
      {"one, landscape, wide", 1, true, kWide, {{1584, 1224, 12672, 9792}}, {11188.8}, {7920}},
      {"one, landscape, tall", 1, true, kTall, {{1584, 1224, 12672, 9792}}, {11116}, {7920}},
      {"two, landscape, wide",
       2,
       true,
       kWide,
       {{158.4, 1836, 7603.2, 8568}, {8078.4, 1836, 7603.2, 8568}},
       {9161.28},
       {3960, 11880}},
      {"two, landscape, tall",
       2,
       true,
       kTall,
       {{158.4, 1836, 7603.2, 8568}, {8078.4, 1836, 7603.2, 8568}},
       {10504},
       {3960, 11880}},
      {"two, portrait, wide",
       2,
       false,
       kWide,
       {{1836, 158.4, 8568, 6652.8}, {1836, 8078.4, 8568, 6652.8}},
       {158.4 + 3326.4 + 3427.2, 8078.4 + 3326.4 + 3427.2},
       {6120, 6120}},
      {"four, portrait, wide",
       4,
       false,
       kWide,
       {{122.4, 158.4, 5814, 6732},
        {6242.4, 158.4, 5814, 6732},
        {122.4, 8078.4, 5814, 6732},
        {6242.4, 8078.4, 5814, 6732}},
       {5704.65, 8078.4 + 3366 + 2180.25},
       {3047.76, 3047.76, 9143.28, 9143.28}},
      {"four, portrait, tall",
       4,
       false,
       kTall,
       {{122.4, 158.4, 5814, 6732},
        {6242.4, 158.4, 5814, 6732},
        {122.4, 8078.4, 5814, 6732},
        {6242.4, 8078.4, 5814, 6732}},
       {6990.4, 8078.4 + 6732 + 100},
       {3047.76, 3047.76, 9143.28, 9143.28}},
      {"four, landscape, square",
       4,
       true,
       kSquare,
       {{158.4, 122.4, 7128, 5018.4},
        {8236.8, 122.4, 7128, 5018.4},
        {158.4, 6242.4, 7128, 5018.4},
        {8236.8, 6242.4, 7128, 5018.4}},
       {122.4 + 5018.4 + 100, 6242.4 + 5018.4 + 100},
       {3722.4, 3722.4, 11800.8, 11800.8}},
  };
  for (const Case& c : cases) {
    layout_.setOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const PhotoPageGeometry g = LayOutPhotoPage(layout_, input(c.copies, c.box));
    ASSERT_EQ(g.frames.size(), c.frames.size()) << c.what;
    for (int i = 0; i < c.frames.size(); ++i) {
      EXPECT_NEAR(g.frames[i].left(), c.frames[i].left(), 0.01) << c.what << i;
      EXPECT_NEAR(g.frames[i].top(), c.frames[i].top(), 0.01) << c.what << i;
      EXPECT_NEAR(g.frames[i].width(), c.frames[i].width(), 0.01) << c.what << i;
      EXPECT_NEAR(g.frames[i].height(), c.frames[i].height(), 0.01) << c.what << i;
    }
    ASSERT_EQ(g.textTops.size(), c.tops.size()) << c.what;
    for (int i = 0; i < c.tops.size(); ++i) EXPECT_NEAR(g.textTops[i], c.tops[i], 0.01) << c.what;
    ASSERT_EQ(g.centreLines.size(), c.centres.size()) << c.what;
    for (int i = 0; i < c.centres.size(); ++i) EXPECT_NEAR(g.centreLines[i], c.centres[i], 0.01) << c.what;
    // One page; every copy drawn inside its frame; title and date under each copy, trimmed
    // and centred on its line.
    EXPECT_EQ(layout_.document()->pageCount(), 1) << c.what;
    const auto pics = pictures();
    ASSERT_EQ(int(pics.size()), c.copies) << c.what;
    for (int i = 0; i < c.copies; ++i)
      EXPECT_TRUE(g.frames[i].adjusted(-1, -1, 1, 1).contains(pics[size_t(i)].rect)) << c.what;
    const auto r = runs();
    ASSERT_EQ(int(r.size()), 2 * c.copies) << c.what;
    for (int i = 0; i < c.copies; ++i) {
      const TextRun* title = r[size_t(2 * i)];
      const TextRun* date = r[size_t(2 * i + 1)];
      EXPECT_EQ(title->text, "Lease");
      EXPECT_EQ(date->text, "May 2");
      // Frames go row by row, but the texts of four copies go column by column: upper left, lower
      // left, upper right, lower right. Text 2 is therefore in row 2 % 2 = 0 on the right-hand
      // centre line. Two copies one above the other have a row each; side by side they share one
      // text top.
      const int row = c.tops.size() == 1 ? 0 : (c.copies == 4 ? i % 2 : i);
      EXPECT_NEAR(title->at.y(), c.tops[row], 0.01) << c.what;
      EXPECT_GT(date->at.y(), title->at.y()) << c.what;
      // The run's x is its left edge, so half the text width leads to its middle.
      EXPECT_NEAR(title->at.x() + layout_.textWidth("Lease") / 2, c.centres[i], 0.5) << c.what;
      EXPECT_EQ(QColor::fromRgba(title->colour), QColor(255, 0, 0)) << c.what;
    }
  }
}

TEST_F(PhotoPrintLayoutTest, TicksDecideTheLines) {
  struct Case {
    const char* what;
    bool title, date;
    QString titleText;
    QStringList texts;
    int dateLine;  // the line the date stands on, from the text top
  } cases[] = {
      {"neither", false, false, "Lease", {}, 0},
      {"only the date, where the title would be", false, true, "Lease", {"May 2"}, 0},
      {"an empty title is still a line", true, true, "", {"May 2"}, 1},
      {"both", true, true, "Lease", {"Lease", "May 2"}, 1},
  };
  for (const Case& c : cases) {
    PhotoPageInput in = input(1, kWide, c.title, c.date);
    in.title = c.titleText;
    const PhotoPageGeometry g = LayOutPhotoPage(layout_, in);
    QStringList texts;
    for (const TextRun* r : runs()) texts.append(r->text);
    EXPECT_EQ(texts, c.texts) << c.what;
    // With neither ticked there is no run, and back() on an empty vector is not allowed.
    if (!runs().empty()) {
      EXPECT_NEAR(runs().back()->at.y(), g.textTops[0] + c.dateLine * layout_.lineHeight(), 0.01) << c.what;
    }
  }
}

TEST_F(PhotoPrintLayoutTest, NearlySquareWidePictureGetsItsTextUnderThePicture) {
  // 1.1 times as wide as high: the drawn picture reaches lower than the rule's text top.
  const QSizeF box(3300, 3000);
  const PhotoPageGeometry g = LayOutPhotoPage(layout_, input(1, box));
  const QRectF drawn = pictures().front().rect;
  // The rule's text top is 7524 + 3916.8 = 11440.8. This makes sure that the picture, with 100 of
  // space under it, really reaches past that; otherwise the next check would prove nothing.
  EXPECT_GT(drawn.bottom() + 100, 396 + 14256 / 2.0 + 0.4 * 9792);
  EXPECT_NEAR(g.textTops[0], drawn.bottom() + 100, 0.01);
  // At 1.4 times as wide the rule stands.
  PhotoPageInput in = input(1, QSizeF(4200, 3000));
  // A picture within the frame's width of 9792 is at most 9792 / 1.4 = 6994 high here, against
  // 8902 at 1.1, so it ends high enough for the rule.
  EXPECT_NEAR(LayOutPhotoPage(layout_, in).textTops[0], 11440.8, 0.01);
  in.copies = 4;
  EXPECT_NEAR(LayOutPhotoPage(layout_, in).textTops[0], 5704.65, 0.01);
}

TEST_F(PhotoPrintLayoutTest, NoPictureAndAnEmptyColour) {
  PhotoPageInput in = input(2, kTall);
  in.picture = QImage();
  in.font.PrinterFontColour = QVariant();
  // Differs from the red that input() asks for, so the check below can tell which colour was used.
  layout_.setTextColour(QColor(0, 128, 0));
  const PhotoPageGeometry g = LayOutPhotoPage(layout_, in);
  EXPECT_TRUE(pictures().empty());
  // The text top follows from the picture box alone, so without an image it stays where a tall
  // picture puts it, at 6911.2.
  EXPECT_NEAR(g.textTops[0], 158.4 + 6652.8 + 100, 0.01);
  EXPECT_EQ(QColor::fromRgba(runs()[0]->colour), QColor(0, 128, 0));  // the colour the layout had
  // Laying again replaces the page.
  LayOutPhotoPage(layout_, in);
  EXPECT_EQ(layout_.document()->pageCount(), 1);
  EXPECT_EQ(photoLayoutMarker(1), "Print Options");
  EXPECT_EQ(photoLayoutMarker(2), "Print 2");
  EXPECT_EQ(photoLayoutMarker(4), "Print 4");
}

}  // namespace
}  // namespace qm
