/*
 * Checks the start values of the shared program state and the conversion of stored printer font
 * values to a font choice and back.
 */
#include "frame/programstate.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace qm {
namespace {

TEST(ProgramState, StartsZeroOrEmpty) {
  const ProgramState s;
  EXPECT_EQ(s.DisplayMode, DisplaySize::FullScreen);
  EXPECT_EQ(s.SectionSelector, 0);
  EXPECT_EQ(s.BackupCategoryCode, 0);
  EXPECT_EQ(s.BackupYear, 0);
  EXPECT_FALSE(s.BackgroundColour.isValid());
  EXPECT_FALSE(s.PrinterFontSettings.PrinterFontName.isValid());
  EXPECT_TRUE(s.PendingPanelColour.isEmpty());
  EXPECT_FALSE(s.SplashShown);
  EXPECT_EQ(&programState(), &programState());
}

TEST(ProgramState, PrinterFontConvertsStoredValues) {
  PrinterFont f;
  // Nothing is stored yet, so the name and size passed in are used.
  EXPECT_EQ(f.toChoice(QStringLiteral("Arial"), 10).name, QStringLiteral("Arial"));
  EXPECT_DOUBLE_EQ(f.toChoice(QStringLiteral("Arial"), 10).size, 10);
  f.PrinterFontName = QStringLiteral("Courier New");
  // The size is stored as text and comes out as the number 18.
  f.PrinterFontSize = QStringLiteral("18");
  f.PrinterFontBold = true;
  // Red is the lowest byte of the stored number, so 255 is pure red.
  f.PrinterFontColour = 255;
  const FontChoice c = f.toChoice();
  EXPECT_EQ(c.name, QStringLiteral("Courier New"));
  EXPECT_DOUBLE_EQ(c.size, 18);
  EXPECT_TRUE(c.bold);
  EXPECT_FALSE(c.italic);
  EXPECT_EQ(c.colour, QColor(255, 0, 0));
  PrinterFont g;
  g.setFrom(c);
  EXPECT_EQ(g.PrinterFontColour.toInt(), 255);
  EXPECT_EQ(g.toChoice().name, QStringLiteral("Courier New"));
}

}  // namespace
}  // namespace qm
