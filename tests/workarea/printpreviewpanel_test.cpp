/*
 * Drives a print options panel, mostly through its own buttons, and checks the outcome in widget
 * geometry, in the shared programState(), in the settings files on disk and in the relayRequested
 * signal. The fixture hosts panels on a plain widget, and make() builds one, usually from
 * workAreaCopy() or plannerCopy(), whose differences decide the expected values. Dialog answers
 * are queued in dialogs_ before the click that opens the dialog, and the record of what was asked
 * grows through a test, so later checks use higher indexes. Tests that need pages call layOut()
 * after make(). The size search AutoSizeFontSize is also checked alone, with an invented width
 * function.
 */
#include "panels/printpreviewpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include "platform/controls.h"

#include "frame/programstate.h"
#include "platform/colour.h"
#include "support/fixture.h"

namespace qm {
namespace {

using Relay = PrintPreviewPanel::Relay;

// Leaves the font records and the enlarged placing at their defaults. Tests below rely on that:
// this panel saves no font pair on exit, and its enlarged preview starts at 100 twips and is 190
// twips narrower than the panel.
PrintPreviewPanel::Settings workAreaCopy() {
  PrintPreviewPanel::Settings s;
  s.exitCaption = QStringLiteral("&Close Print Options");
  s.previewName = QStringLiteral("VSP1");
  s.printRange = true;
  return s;
}

// Leaves the exit caption and the print range at their defaults, which give "&Exit Print Options"
// and no options frame 0.
PrintPreviewPanel::Settings plannerCopy() {
  PrintPreviewPanel::Settings s;
  s.fontRecords = settings::PlannerDayFont;
  // With no fixed left, Enlarge widens the preview from wherever its left edge is at that moment.
  s.enlargedLeft.reset();
  s.enlargedWidthReduction = 75;
  s.autoSize = true;
  // Counted in letters: Auto Size fits a line of 114 letters "n" to the page width.
  s.autoSizeLength = 114;
  return s;
}

class PrintPreviewPanelTest : public test::QmTest {
 protected:
  // The program state is shared by the whole process, so it is replaced before a panel can read
  // it. At 96 dots per inch a pixel is 15 twips, which makes 1001 by 691 pixels the 15015 by 10365
  // twips that the design positions below assume.
  void SetUp() override {
    QmTest::SetUp();
    programState() = ProgramState{};
    screen_ = std::make_unique<QWidget>();
    screen_->resize(1001, 691);
    screen_->show();
  }
  // Deleting the screen deletes the panels parented to it, so they are gone before the state they
  // use is reset and before the base fixture is torn down.
  void TearDown() override {
    screen_.reset();
    programState() = ProgramState{};
    QmTest::TearDown();
  }
  // The screen owns the panel. A second call leaves the earlier panel alive as a sibling, so
  // references to it stay valid until TearDown, but panel_ and therefore layOut() move on to the
  // new one. Pending events are run so that geometry is settled before a test reads it.
  PrintPreviewPanel& make(const PrintPreviewPanel::Settings& s) {
    panel_ = new PrintPreviewPanel(s, screen_.get());
    panel_->showPanel();
    QApplication::processEvents();
    return *panel_;
  }
  // A two-page printout in the printer font, as a screen lays one out.
  void layOut() {
    PrintLayout& l = panel_->layout();
    // Read at the time of the call, so a test that wants a certain font sets PrinterFontSettings
    // first.
    const FontChoice f = programState().PrinterFontSettings.toChoice();
    l.clear();
    l.startDoc();
    l.setFont(FontSpec{f.name, f.size, f.bold, f.italic, f.underline, f.strikethru});
    l.printLine(QStringLiteral("Monthly Calendar For May, 2014"));
    l.newPage();
    l.printLine(QStringLiteral("Page two"));
    l.endDoc();
  }
  // Converts pixels to twips, 1440 to the inch, so that expected values can be written in design
  // units whatever the screen's resolution. At 96 dots per inch k is 15 and a left of 760 pixels
  // becomes 11400. The horizontal resolution serves both axes.
  QRect twips(const QWidget* w) const {
    const double k = 1440.0 / w->logicalDpiX();
    const QRect g = w->geometry();
    return QRect(int(std::lround(g.x() * k)), int(std::lround(g.y() * k)), int(std::lround(g.width() * k)),
                 int(std::lround(g.height() * k)));
  }
  // Whole pixels cannot hit every twip value, so a difference of 15 twips, one pixel at 96 dots
  // per inch, is accepted on each side.
  static void expectNear(const QRect& a, const QRect& b) {
    EXPECT_NEAR(a.x(), b.x(), 15) << "left";
    EXPECT_NEAR(a.y(), b.y(), 15) << "top";
    EXPECT_NEAR(a.width(), b.width(), 15) << "width";
    EXPECT_NEAR(a.height(), b.height(), 15) << "height";
  }
  // Record numbers start at 1: record 24 of length 40 begins at byte 920. Past the end of the file
  // mid() gives an empty array, so a missing record fails the comparison instead of reading out of
  // bounds.
  QByteArray record(const char* file, int n, int length) const { return readFile(file).mid((n - 1) * length, length); }

  std::unique_ptr<QWidget> screen_;
  // Not owned here; it points at the panel made last.
  PrintPreviewPanel* panel_ = nullptr;
};

TEST_F(PrintPreviewPanelTest, ButtonsCaptionsAndPlacesOfTheWorkAreaCopy) {
  PrintPreviewPanel& p = make(workAreaCopy());
  struct Control {
    const char* name;
    const char* caption;
    QRect place;
  };
  // Places are left, top, width and height in twips. The two half-width buttons share a row: 11400
  // + 1560 leaves a gap of 120 before 13080, and 13080 + 1560 ends at 14640, the same right edge
  // as the full-width buttons (11400 + 3240).
  const Control controls[] = {
      {"SSCommand80(0)", "Printer &Font", {11400, 7440, 1560, 465}},
      {"SSCommand80(1)", "Page &Setup", {13080, 7440, 1560, 465}},
      {"SSCommand80(3)", "C&opy Current Page", {11400, 8160, 3240, 465}},
      {"SSCommand80(4)", "&Print", {11400, 8880, 3240, 585}},
      {"SSCommand80(2)", "&Close Print Options", {11400, 9720, 3240, 465}},
      {"SSCommand1", "Enlarge", {10320, 120, 750, 225}},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto* b = p.findChild<ui::CommandButton*>(QString::fromLatin1(c.name));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QString::fromLatin1(c.caption));
    expectNear(twips(b), c.place);
  }
  expectNear(twips(p.findChild<QWidget*>(QStringLiteral("VSP1"))), QRect(105, 105, 11235, 10245));
  expectNear(twips(&p), QRect(0, 0, 15015, 10360));
  EXPECT_EQ(p.findChild<QLabel*>(QStringLiteral("Label17"))->text(), QStringLiteral("Print Options"));
  EXPECT_EQ(p.findChild<QGroupBox*>(QStringLiteral("SSFrame80(0)"))->title(), QStringLiteral("Print Range"));
  EXPECT_EQ(p.findChild<QGroupBox*>(QStringLiteral("SSFrame80(1)"))->title(), QStringLiteral("Display Options"));
  EXPECT_EQ(p.guideLinesOption(0)->text(), QStringLiteral("Do Not Display Guide Lines"));
  EXPECT_EQ(p.guideLinesOption(1)->text(), QStringLiteral("Display Guide Lines"));
  EXPECT_EQ(p.orientationBox()->text(), QStringLiteral(" Portrait"));
  EXPECT_EQ(p.sample()->text(), QStringLiteral("AaBbYyZz"));
  // Parts that this copy lacks come back as null, as do indexes beyond the last control, so
  // callers have to check before using them.
  EXPECT_EQ(p.autoSizeButton(), nullptr);
  EXPECT_EQ(p.command(5), nullptr);
  EXPECT_EQ(p.guideLinesOption(2), nullptr);

  // Without "Printer &Font", "Page &Setup" takes the whole row, and goes back beside it.
  p.setPrinterFontButtonShown(false);
  EXPECT_TRUE(p.command(0)->isHidden());
  expectNear(twips(p.command(1)), QRect(11400, 7440, 3240, 465));
  p.setPrinterFontButtonShown(true);
  EXPECT_FALSE(p.command(0)->isHidden());
  expectNear(twips(p.command(1)), QRect(13080, 7440, 1560, 465));

  // Other copies: "&Exit Print Options", an Auto Size button, no "Print Range".
  PrintPreviewPanel::Settings s = plannerCopy();
  // The hidden button is still created, so command(0) can be asked whether it is hidden further
  // down.
  s.printerFontButton = false;
  PrintPreviewPanel& q = make(s);
  EXPECT_EQ(q.command(2)->text(), QStringLiteral("&Exit Print Options"));
  ASSERT_NE(q.autoSizeButton(), nullptr);
  EXPECT_EQ(q.autoSizeButton()->text(), QStringLiteral("Auto Size"));
  EXPECT_EQ(q.optionsFrame(0), nullptr);
  EXPECT_TRUE(q.command(0)->isHidden());
  // A screen can add a frame of its own; the index it passes is the one optionsFrame() finds it by
  // and the one in its object name.
  QGroupBox* own = q.addOptionsFrame(2, QStringLiteral("Print Options"), QRect(11400, 1440, 3240, 1635));
  EXPECT_EQ(q.optionsFrame(2), own);
  EXPECT_EQ(own->objectName(), QStringLiteral("SSFrame80(2)"));
}

TEST_F(PrintPreviewPanelTest, TheShownPanelCoversItsAreaAtEverySizeAndThePreviewTakesTheRoom) {
  PrintPreviewPanel& p = make(workAreaCopy());
  auto* exit = p.findChild<ui::CommandButton*>(QStringLiteral("SSCommand80(2)"));
  auto* enlarge = p.findChild<ui::CommandButton*>(QStringLiteral("SSCommand1"));
  ASSERT_TRUE(exit && enlarge);
  // These are taken in pixels at the starting size and serve as the base for each size in the
  // loop.
  const QRect designPreview = p.preview().geometry();
  const QPoint designExit = exit->pos();
  const QPoint designEnlarge = enlarge->pos();
  // The list grows, shrinks and ends at the starting size. The last step has offsets of 0, so it
  // would expose any drift left over from the two before it.
  for (const QSize size : {QSize(1400, 900), QSize(900, 650), QSize(1001, 691)}) {
    SCOPED_TRACE(size.width());
    screen_->resize(size);
    QApplication::processEvents();
    // At 1400 by 900 dx is 399 and dy is 209; at 900 by 650 they are -101 and -41. The buttons
    // follow the right edge by dx and keep their top, while the preview keeps its top left corner
    // and takes up both differences.
    const int dx = size.width() - 1001, dy = size.height() - 691;
    EXPECT_EQ(p.geometry(), QRect(QPoint(0, 0), size));
    EXPECT_EQ(exit->pos(), designExit + QPoint(dx, 0));
    EXPECT_EQ(enlarge->pos(), designEnlarge + QPoint(dx, 0));
    EXPECT_EQ(p.preview().geometry(), designPreview.adjusted(0, 0, dx, dy));
  }
  // A screen that moves the panel (to centre it) leaves it covering.
  screen_->resize(1400, 900);
  p.move(200, 100);
  QApplication::processEvents();
  EXPECT_EQ(p.geometry(), QRect(0, 0, 1400, 900));
}

TEST_F(PrintPreviewPanelTest, ShowsWhetherItIsShown) {
  PrintPreviewPanel& p = make(workAreaCopy());
  // Attached after make() has shown the panel, so that first showing is not counted and the two
  // signals are the hide and the show below.
  QSignalSpy shown(&p, &PrintPreviewPanel::shownChanged);
  EXPECT_TRUE(p.isShown());
  p.ExitPrintOptions();
  EXPECT_FALSE(p.isShown());
  p.showPanel();
  EXPECT_TRUE(p.isShown());
  ASSERT_EQ(shown.count(), 2);
  EXPECT_FALSE(shown[0][0].toBool());
  EXPECT_TRUE(shown[1][0].toBool());
}

TEST_F(PrintPreviewPanelTest, PrinterFontTakesTheSevenValuesOfTheDialog) {
  PrinterFont& pf = programState().PrinterFontSettings;
  // Set before make(), because the boxes are expected to show this font as soon as the panel
  // appears.
  pf.setFrom(FontChoice{QStringLiteral("Times New Roman"), 12, false, false, false, false, Qt::black});
  PrintPreviewPanel& p = make(workAreaCopy());
  QSignalSpy relay(&p, &PrintPreviewPanel::relayRequested);
  EXPECT_EQ(p.fontNameBox()->text(), QStringLiteral(" Times New Roman"));
  EXPECT_EQ(p.fontSizeBox()->text(), QStringLiteral(" 12"));

  // Cancel changes nothing and lays nothing out.
  dialogs_.cancel();
  p.command(0)->click();
  EXPECT_EQ(pf.PrinterFontName.toString(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(p.fontSizeBox()->text(), QStringLiteral(" 12"));
  EXPECT_EQ(relay.count(), 0);

  dialogs_.pickFont(FontChoice{QStringLiteral("Arial"), 10.5, true, true, true, true, QColor(128, 0, 0)});
  p.command(0)->click();
  // The cancelled dialog was recorded too, so this one is at index 1.
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[1].kind, QStringLiteral("font"));
  EXPECT_EQ(pf.PrinterFontName.toString(), QStringLiteral("Arial"));
  EXPECT_EQ(pf.PrinterFontSize.toDouble(), 10.5);
  EXPECT_TRUE(pf.PrinterFontBold.toBool());
  EXPECT_TRUE(pf.PrinterFontItalic.toBool());
  EXPECT_TRUE(pf.PrinterFontUnderline.toBool());
  EXPECT_TRUE(pf.PrinterFontStrikethru.toBool());
  // Red sits in the lowest byte of the stored number, so (128, 0, 0) gives 128. Qt's own RGB order
  // would put it in the third byte.
  EXPECT_EQ(pf.PrinterFontColour.toInt(), 128);
  EXPECT_EQ(p.fontNameBox()->text(), QStringLiteral(" Arial"));
  EXPECT_EQ(p.fontNameBox()->font().family(), QStringLiteral("Arial"));
  EXPECT_EQ(p.fontSizeBox()->text(), QStringLiteral(" 10.5"));
  const QFont sample = p.sample()->font();
  EXPECT_EQ(sample.family(), QStringLiteral("Arial"));
  EXPECT_EQ(sample.pointSizeF(), 10.5);
  EXPECT_TRUE(sample.bold() && sample.italic() && sample.underline() && sample.strikeOut());
  EXPECT_EQ(p.sample()->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  // One request comes from the accepted dialog and none from the cancelled one, so a screen lays
  // its pages out again just once.
  ASSERT_EQ(relay.count(), 1);
  EXPECT_EQ(relay[0][0].value<Relay>(), Relay::Font);
}

TEST_F(PrintPreviewPanelTest, PageSetupShowsTheOrientationAndLaysOutAgainEvenAfterCancel) {
  PrintPreviewPanel& p = make(workAreaCopy());
  QSignalSpy relay(&p, &PrintPreviewPanel::relayRequested);
  dialogs_.cancel();
  p.command(1)->click();
  EXPECT_EQ(p.orientationBox()->text(), QStringLiteral(" Portrait"));
  // The dialog turned the page (the scripted dialog leaves the set-up as it finds it).
  p.layout().setOrientation(QPageLayout::Landscape);
  dialogs_.accept();
  p.command(1)->click();
  EXPECT_EQ(p.orientationBox()->text(), QStringLiteral(" Landscape"));
  // One request for each click, the cancelled one included, unlike the printer font button.
  ASSERT_EQ(relay.count(), 2);
  EXPECT_EQ(relay[1][0].value<Relay>(), Relay::PageSetup);
  EXPECT_EQ(dialogs_.asked()[0].kind, QStringLiteral("pageSetup"));
}

TEST_F(PrintPreviewPanelTest, ExitSavesTheScreensFontPairAsValuesOfAnyKind) {
  PrinterFont& pf = programState().PrinterFontSettings;
  pf.PrinterFontName = QStringLiteral("Arial");
  pf.PrinterFontSize = 13.0;
  PrintPreviewPanel& p = make(plannerCopy());
  QSignalSpy exited(&p, &PrintPreviewPanel::exited);
  p.command(2)->click();
  EXPECT_FALSE(p.isShown());
  EXPECT_EQ(exited.count(), 1);
  // Records 24 and 25 of "GColor4.Fil": a text item and a double.
  EXPECT_EQ(record("GColor4.Fil", 24, 40).left(9), test::hex("0800 0500 417269616c"));
  // After the two kind bytes comes 13.0 as an eight-byte double, low byte first. The size is
  // stored as a number, not as text.
  EXPECT_EQ(record("GColor4.Fil", 25, 40).left(10), test::hex("0500 0000000000002a40"));
  QString name;
  double size = 0;
  // The fallbacks "x" and 10 differ from what was saved, so a record that could not be read would
  // show up here.
  SettingsStore::loadPrinterFont(settings::PlannerDayFont, QStringLiteral("x"), 10, &name, &size);
  EXPECT_EQ(name, QStringLiteral("Arial"));
  EXPECT_EQ(size, 13);

  // The month print's pair; a name too long for its record keeps the old one, the size
  // is written all the same.
  p.setFontRecords(settings::PlannerMonthFont);
  pf.PrinterFontSize = 9;
  p.showPanel();
  // Stores Arial with 9 first, so that there is an old name to keep when the next exit brings a
  // name that does not fit. That second exit runs on a panel already hidden and still saves, which
  // is why the size reads back as 11.
  p.ExitPrintOptions();
  pf.PrinterFontName = QString(40, u'W');
  pf.PrinterFontSize = 11;
  p.ExitPrintOptions();
  SettingsStore::loadPrinterFont(settings::PlannerMonthFont, QStringLiteral("x"), 14, &name, &size);
  EXPECT_EQ(name, QStringLiteral("Arial"));
  EXPECT_EQ(size, 11);

  // A copy without a pair saves nothing.
  QFile::remove(path(QStringLiteral("GColor4.Fil")));
  PrintPreviewPanel& w = make(workAreaCopy());
  w.ExitPrintOptions();
  EXPECT_FALSE(fileExists(QStringLiteral("GColor4.Fil")));
}

TEST_F(PrintPreviewPanelTest, GuideLinesChoiceIsWrittenWhenClickedAndNotWhileLoading) {
  PrintPreviewPanel& p = make(workAreaCopy());
  p.guideLinesOption(1)->click();
  EXPECT_TRUE(p.preview().guideLines());
  // The option's index is stored as text: a length of 1, low byte first, then the character "1"
  // (hex 31).
  EXPECT_EQ(record("GColor3.Fil", 11, 20).left(3), test::hex("0100 31"));
  p.guideLinesOption(0)->click();
  EXPECT_FALSE(p.preview().guideLines());
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QStringLiteral("0"));

  // A screen's load selects the stored choice: the preview follows, nothing is written.
  ASSERT_TRUE(SettingsStore::save(settings::GuideLinesOption, QStringLiteral("1")));
  // Writing the same "1" again would leave the content unchanged, so the file's time is the
  // evidence. An old time is set, and any write during the load would replace it.
  const QDateTime old = QDateTime::currentDateTime().addYears(-3);
  {
    // The inner block closes the file before the panel reads it, so this handle cannot disturb the
    // time checked below.
    QFile f(path(QStringLiteral("GColor3.Fil")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  PrintPreviewPanel& q = make(workAreaCopy());
  q.restoreGuideLines();
  EXPECT_TRUE(q.guideLinesOption(1)->isChecked());
  EXPECT_TRUE(q.preview().guideLines());
  EXPECT_EQ(QFileInfo(path(QStringLiteral("GColor3.Fil"))).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
  // The load has to drop its flag at the end, or later clicks would be shown without being stored.
  EXPECT_FALSE(q.loadingSettings());
  // After the load a click writes again.
  q.guideLinesOption(0)->click();
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QStringLiteral("0"));

  // The screen's own record; an empty one reads as "Do Not Display".
  PrintPreviewPanel::Settings budget;
  budget.guideLinesRecord = settings::BudgetGuideLinesOption;
  PrintPreviewPanel& b = make(budget);
  // While a screen sets its controls, a choice is shown and not stored.
  b.setLoadingSettings(true);
  // Changes the option as loading code does, without a click. The preview still follows it, but
  // the budget record stays empty.
  b.guideLinesOption(1)->setChecked(true);
  b.setLoadingSettings(false);
  EXPECT_TRUE(b.preview().guideLines());
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetGuideLinesOption), QString());
  // The record is still empty, so the restore goes back to option 0 and overrides the choice just
  // shown.
  b.restoreGuideLines();
  EXPECT_TRUE(b.guideLinesOption(0)->isChecked());
  EXPECT_FALSE(b.preview().guideLines());
  b.guideLinesOption(1)->click();
  EXPECT_EQ(SettingsStore::loadText(settings::BudgetGuideLinesOption), QStringLiteral("1"));
  // The two records are independent: the budget click above stored "1" in its own and left this
  // one at "0".
  EXPECT_EQ(SettingsStore::loadText(settings::GuideLinesOption), QStringLiteral("0"));
}

TEST_F(PrintPreviewPanelTest, EnlargeThenNormalReturnsToTheRecordedNormalSize) {
  struct Case {
    PrintPreviewPanel::Settings settings;
    // Empty means that the preview keeps its current left edge while enlarged.
    std::optional<int> enlargedLeft;
    int reduction;
  };
  const Case cases[] = {{workAreaCopy(), 100, 190}, {plannerCopy(), std::nullopt, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduction);
    PrintPreviewPanel& p = make(c.settings);
    QWidget& v = p.preview();
    // Stores the preview's left and width in the shared state. Both cases write the same fields,
    // so the second has to record again before it enlarges.
    p.recordNormalSize();
    const QRect recorded = twips(&v);
    EXPECT_NEAR(programState().PreviewNormalWidth, recorded.width(), 1);
    EXPECT_NEAR(programState().PreviewNormalLeft, recorded.x(), 1);
    // The screen was resized since it became active.
    v.setGeometry(v.x() + 5, v.y(), v.width() - 40, v.height());
    const QRect before = twips(&v);

    p.enlargeButton()->click();
    EXPECT_EQ(p.enlargeButton()->text(), QStringLiteral("Normal"));
    EXPECT_TRUE(p.isEnlarged());
    EXPECT_EQ(p.preview().zoom(), PrintPreview::Zoom::Enlarged);
    const QRect big = twips(&v);
    EXPECT_NEAR(big.x(), c.enlargedLeft.value_or(before.x()), 15);
    // With the panel 15015 twips wide the results are 14825 for the first case and 14940 for the
    // second.
    EXPECT_NEAR(big.width(), twips(&p).width() - c.reduction, 15);
    EXPECT_EQ(big.height(), before.height());
    // The toggle stays in front of the widened preview.
    EXPECT_EQ(p.childAt(p.enlargeButton()->geometry().center()), p.enlargeButton());
    // Becoming active again while enlarged keeps the normal size.
    p.recordNormalSize();

    p.enlargeButton()->click();
    EXPECT_EQ(p.enlargeButton()->text(), QStringLiteral("Enlarge"));
    EXPECT_EQ(p.preview().zoom(), PrintPreview::Zoom::Normal);
    const QRect back = twips(&v);
    // The covering panel's preview reaches its column again, from the left it keeps.
    EXPECT_NEAR(back.x() + back.width(), recorded.x() + recorded.width(), 15);
    // A copy with a fixed enlarged left has moved its left edge and takes back the recorded one.
    // The other never moved it, so it stays 5 pixels to the right and its width comes out smaller
    // by as much.
    EXPECT_NEAR(back.x(), c.enlargedLeft ? recorded.x() : before.x(), 15);
    EXPECT_EQ(back.height(), before.height());
  }
}

// The search moves in whole points, which keeps the fraction of the starting size, and stays
// between 4 and 72 even when the line still does not fit.
TEST(AutoSizeFontSize, StepsOnePointToTheLargestSizeThatFits) {
  // A line 100 twips wide per point of font size.
  auto width = [](double size) { return 100 * size; };
  struct Case {
    const char* what;
    double start, page, expected;
  };
  // With a page of 2050 and a start of 8 the search climbs to 20, which takes 2000, because 21
  // would need 2100. From 10.5 on a page of 10 it goes down to 4.5 and stops, since 3.5 lies below
  // the lower limit.
  const Case cases[] = {
      {"fits exactly: stays", 12, 1200, 12},
      {"one point too wide: down one", 12, 1199, 11},
      {"much narrower: up to the largest that fits", 8, 2050, 20},
      {"fractional start keeps its fraction", 10.5, 1300, 12.5},
      {"fractional start, too wide", 10.5, 1000, 9.5},
      {"nothing fits: stops at 4", 12, 10, 4},
      {"fractional: stops above 4", 10.5, 10, 4.5},
      {"everything fits: stops at 72", 12, 1e9, 72},
      {"a start outside the sizes begins at the nearer end", 90, 1e9, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The arguments are the starting size, the page width and a function that measures the line at
    // a given size.
    EXPECT_DOUBLE_EQ(AutoSizeFontSize(c.start, c.page, width), c.expected);
  }
}

TEST_F(PrintPreviewPanelTest, AutoSizeFitsTheReferenceLineToThePageAndStoresTheWholeSize) {
  PrinterFont& pf = programState().PrinterFontSettings;
  // The half point is chosen on purpose: it tells the size reached in the layout apart from the
  // whole size that gets stored.
  pf.setFrom(FontChoice{QStringLiteral("Times New Roman"), 10.5, false, false, false, false, Qt::black});
  PrintPreviewPanel& p = make(plannerCopy());
  layOut();
  QSignalSpy relay(&p, &PrintPreviewPanel::relayRequested);
  p.autoSizeButton()->click();
  PrintLayout& l = p.layout();
  // Auto Size clears the margins, so the full paper width counts: 12240 twips, or 8.5 inches.
  EXPECT_EQ(l.margins(), QMarginsF(0, 0, 0, 0));
  // 114 letters "n" at the size reached fit the page's width; a point more would not.
  const QString line(114, u'n');
  // Read before the layout's size is changed for the check one point up; the later comparisons
  // need the size the search itself reached.
  const double reached = l.fontSize();
  EXPECT_DOUBLE_EQ(reached - std::floor(reached), 0.5);
  EXPECT_LE(l.textWidth(line), 12240);
  l.setFontSize(reached + 1);
  EXPECT_GT(l.textWidth(line), 12240);
  // The layout keeps the half point, while the shared font, the size box and the sample take the
  // size rounded down.
  EXPECT_EQ(pf.PrinterFontSize.toDouble(), std::floor(reached));
  EXPECT_EQ(p.fontSizeBox()->text(), QStringLiteral(" ") + QString::number(std::floor(reached)));
  EXPECT_EQ(p.sample()->font().pointSizeF(), std::floor(reached));
  ASSERT_EQ(relay.count(), 1);
  EXPECT_EQ(relay[0][0].value<Relay>(), Relay::AutoSize);

  // Landscape gives the wider page a larger size.
  l.setOrientation(QPageLayout::Landscape);
  // The check above left the layout one point too large, so a known size is set before the second
  // run.
  l.setFontSize(12);
  p.autoSizeButton()->click();
  EXPECT_GT(pf.PrinterFontSize.toDouble(), std::floor(reached));
}

TEST_F(PrintPreviewPanelTest, CopyConfirmsOnlyAPageThatReachedTheClipboard) {
  PrintPreviewPanel& p = make(workAreaCopy());
  // No page has been laid out yet, so there is nothing to copy and the failure text appears.
  p.command(3)->click();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, PrintPreviewPanel::CopyFailedText);
  EXPECT_EQ(dialogs_.asked()[0].icon, MessageIcon::Exclamation);

  layOut();
  // Emptied so that an image found afterwards can only come from the second click.
  QApplication::clipboard()->clear();
  p.command(3)->click();
  ASSERT_EQ(dialogs_.asked().size(), 2);
  const DialogRecord& m = dialogs_.asked()[1];
  EXPECT_EQ(m.text, QStringLiteral("Current Page has been copied to the Windows Clipboard."));
  EXPECT_EQ(m.title, QStringLiteral("Copy Option"));
  EXPECT_EQ(m.icon, MessageIcon::Information);
  EXPECT_EQ(m.buttons, MessageButtons::Ok);
  const QImage img = QApplication::clipboard()->image();
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img, p.preview().currentPageImage());
}

TEST_F(PrintPreviewPanelTest, AFailedPrintIsReportedAndOnlyThen) {
  PrintPreviewPanel& p = make(workAreaCopy());
  layOut();
  // Printing to a file lets the job run without a real printer and leaves something to look for.
  p.preview().printer().setOutputFileName(path(QStringLiteral("job.pdf")));
  dialogs_.accept();
  p.command(4)->click();
  EXPECT_TRUE(fileExists(QStringLiteral("job.pdf")));
  dialogs_.cancel();
  p.command(4)->click();
  // The two entries are the print dialogs, which are recorded with an empty text. A message box
  // after the finished or the cancelled job would add an entry of its own.
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{QString(), QString()}));

  // The folder does not exist, so the printer cannot open its output and the job fails after the
  // dialog was accepted.
  p.preview().printer().setOutputFileName(QStringLiteral("/nonexistent-folder/job.pdf"));
  dialogs_.accept();
  // The preview's own print button prints the same way.
  p.preview().findChild<QToolButton*>(QStringLiteral("PrintButton"))->click();
  ASSERT_EQ(dialogs_.asked().size(), 4);
  EXPECT_EQ(dialogs_.asked()[2].kind, QStringLiteral("print"));
  EXPECT_EQ(dialogs_.asked()[3].text, PrintPreviewPanel::PrintFailedText);
  EXPECT_EQ(dialogs_.asked()[3].title, QStringLiteral("Print"));
  EXPECT_EQ(dialogs_.asked()[3].icon, MessageIcon::Exclamation);
}

TEST_F(PrintPreviewPanelTest, CommandIndexesOutsideTheFiveDoNothing) {
  PrintPreviewPanel& p = make(workAreaCopy());
  QSignalSpy relay(&p, &PrintPreviewPanel::relayRequested);
  // The commands run from 0 to 4; the values lie just below, just above and far beyond that range.
  for (int i : {-1, 5, 80}) p.clickCommand(i);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_TRUE(p.isShown());
  EXPECT_EQ(relay.count(), 0);
}

}  // namespace
}  // namespace qm
