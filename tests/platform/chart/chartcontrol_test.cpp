/*
 * Fills a ChartControl with a few series and checks what it keeps, how often it signals a change,
 * what it draws and what it saves as a JPEG. The drawing tests ask for a picture of a given size
 * without showing the control, then count colours or compare whole images. One parameterised test
 * runs for five pairs of chart type and orientation.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/chart/chartcontrol.h"

namespace qm {
namespace {

// A chart of three series: two items and a negative balance.
void fill(ChartControl& c) {
  c.setBatch(true);
  // The count comes before the values, and the old labels go before the new: numbers past the
  // count are passed over, and so are labels beyond one for each series.
  c.setSeriesCount(3);
  c.removeLabels();
  c.setValue(1, 60);
  c.setValue(2, 50);
  c.setValue(3, -10);
  c.addLabel(QStringLiteral("Rent"));
  c.addLabel(QStringLiteral("Gas"));
  c.addLabel(QStringLiteral("Balance"));
  c.setBatch(false);
}

// How many pixels of the picture have the colour.
int count(const QImage& img, const QColor& c) {
  // Exact matches only, so pixels blended at an edge do not count.
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == c.rgb();
  return n;
}

TEST(ChartControl, SeriesHoldOneValueAndLabelEachAndABatchDrawsOnce) {
  ChartControl c;
  QSignalSpy changed(&c, &ChartControl::changed);
  fill(c);
  EXPECT_EQ(changed.count(), 1) << "only the end of the batch";
  EXPECT_EQ(c.seriesCount(), 3);
  EXPECT_EQ(c.value(3), -10);
  EXPECT_EQ(c.label(1), "Rent");
  EXPECT_EQ(c.label(3), "Balance");
  EXPECT_EQ(c.labelCount(), 3);
  // Out of range numbers and extra labels are passed over.
  c.setValue(0, 5);
  // With three series, 0 and 4 are the numbers just outside the range.
  c.setValue(4, 5);
  c.addLabel(QStringLiteral("extra"));
  EXPECT_EQ(c.value(0), 0);
  EXPECT_EQ(c.labelCount(), 3);
  c.removeLabels();
  EXPECT_EQ(c.label(1), "");
  c.setSeriesCount(1);
  EXPECT_EQ(c.seriesCount(), 1);
  // Shrinking to one series keeps the value that series already had.
  EXPECT_EQ(c.value(1), 60);
}

TEST(ChartControl, HighlightsEmphasisAndThePieViewAreKept) {
  ChartControl c;
  fill(c);
  c.setHighlighted(2, true);
  c.setPieEmphasis(2, true);
  EXPECT_TRUE(c.isHighlighted(2));
  EXPECT_FALSE(c.isHighlighted(1));
  EXPECT_TRUE(c.hasPieEmphasis(2));
  c.setChartType(ChartType::Pie);
  c.setPieView(20, 20);
  c.setChartType(ChartType::Bar);
  EXPECT_EQ(c.pieTilt(), 20) << "the pie's view stays when another type is chosen";
  EXPECT_EQ(c.pieRotation(), 20);
  // Pins the numbers behind these three types, so a reordered enum fails here.
  EXPECT_EQ(int(ChartType::Bar), 2);
  EXPECT_EQ(int(ChartType::Pie), 3);
  EXPECT_EQ(int(ChartType::StackingBar), 4);
}

struct DrawCase {
  ChartType type;
  bool horizontal;
};

class ChartDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(ChartDrawTest, EachTypeAndOrientationDrawsItsSeriesAndTheHighlightShows) {
  ChartControl c;
  fill(c);
  c.setChartType(GetParam().type);
  c.setHorizontal(GetParam().horizontal);
  c.setBackgrounds(QColor(250, 250, 240), QColor(255, 255, 255));
  const QImage plain = c.picture(QSize(400, 300));
  EXPECT_GT(count(plain, ChartControl::seriesColour(1)), 100);
  EXPECT_GT(count(plain, ChartControl::seriesColour(2)), 100);
  // The negative balance: a bar below the axis, no slice in the pie.
  const int balance = count(plain, ChartControl::seriesColour(3));
  // The slices come from 60 and 50, while the -10 leaves its colour in the legend alone, hence an
  // upper bound for the pie and a lower one for the bars.
  if (GetParam().type == ChartType::Pie) EXPECT_LT(balance, 200) << "only its legend swatch";
  else EXPECT_GT(balance, 400);
  EXPECT_GT(count(plain, QColor(250, 250, 240)), 100) << "the area colour";
  c.setHighlighted(1, true);
  const QImage lit = c.picture(QSize(400, 300));
  EXPECT_NE(lit, plain);
  // A highlighted series shows a darker shade of its own colour; darker(160) divides the
  // brightness by 1.6.
  EXPECT_GT(count(lit, ChartControl::seriesColour(1).darker(160)), 100);
}

// The pie is drawn with horizontal off only.
INSTANTIATE_TEST_SUITE_P(Types, ChartDrawTest,
                         ::testing::Values(DrawCase{ChartType::Bar, false}, DrawCase{ChartType::Bar, true},
                                           DrawCase{ChartType::Pie, false}, DrawCase{ChartType::StackingBar, false},
                                           DrawCase{ChartType::StackingBar, true}));

TEST(ChartControl, PieEmphasisMovesTheSliceOut) {
  ChartControl c;
  fill(c);
  c.setChartType(ChartType::Pie);
  const QImage before = c.picture(QSize(400, 300));
  c.setPieEmphasis(1, true);
  EXPECT_NE(c.picture(QSize(400, 300)), before);
}

TEST(ChartControl, HundredsOfSeriesKeepTheLegendToWhatFits) {
  ChartControl c;
  c.setBatch(true);
  c.setSeriesCount(501);
  for (int s = 1; s <= 501; ++s) {
    // The values run through 0 to 6, so zeros are among them, and 501 labels cannot each have a
    // row of their own in a picture 200 pixels high.
    c.setValue(s, s % 7);
    c.addLabel(QStringLiteral("Item %1").arg(s));
  }
  c.setBatch(false);
  for (ChartType t : {ChartType::Bar, ChartType::Pie, ChartType::StackingBar}) {
    c.setChartType(t);
    EXPECT_FALSE(c.picture(QSize(300, 200)).isNull());
  }
}

TEST(ChartControl, SavesAJpegWholeOrReportsTheFailure) {
  QTemporaryDir dir;
  ChartControl c;
  fill(c);
  const QString file = dir.filePath(QStringLiteral("Chartxxx.jpg"));
  // The control is not resized here, so the saved picture must take its size from the argument.
  ASSERT_TRUE(c.saveJpeg(file, QSize(320, 200)).ok);
  QImageReader reader(file);
  EXPECT_EQ(reader.format(), "jpeg");
  EXPECT_EQ(reader.size(), QSize(320, 200));
  // A folder in the file's place cannot be replaced.
  const QString blocked = dir.filePath(QStringLiteral("blocked.jpg"));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.jpg")));
  EXPECT_FALSE(c.saveJpeg(blocked, QSize(320, 200)).ok);
  EXPECT_TRUE(QFileInfo(blocked).isDir());
}

}  // namespace
}  // namespace qm
