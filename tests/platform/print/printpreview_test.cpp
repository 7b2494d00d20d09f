/*
 * Drives a print preview widget as a user would and checks what it shows, copies and prints. Each
 * test starts with a fresh, empty preview, lays numbered pages out through the preview's own
 * layout, then reads the result back from the page label, grabbed pixels, the clipboard or a
 * written PDF. Dialog answers come from the fixture's scripted `dialogs_`, so an answer has to be
 * set before the call that opens the dialog. Checks that read a PDF back run only where poppler is
 * installed.
 */
#include "platform/print/printpreview.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QSignalSpy>
#include <QToolButton>

#include "pdftools.h"
#include "support/fixture.h"

namespace qm {
namespace {

class PrintPreviewTest : public test::QmTest {
 protected:
  // The base fixture is set up first, and events are processed after show() so that the resize and
  // layout are done before a test measures anything.
  void SetUp() override {
    QmTest::SetUp();
    preview_ = std::make_unique<PrintPreview>();
    preview_->resize(700, 900);
    preview_->show();
    QApplication::processEvents();
  }
  // The widget goes before the base fixture is torn down, the reverse of the order in SetUp().
  void TearDown() override {
    preview_.reset();
    QmTest::TearDown();
  }
  // Pages with one line each, in the middle of the page, away from the margins.
  void layOut(int pages) {
    // startDoc() already provides the first page, so newPage() is called only from the second on.
    // Positions are in twentieths of a point: 4000 across is 200 points, or 2.78 inches. Calling
    // this again replaces the earlier pages, which the relayout test relies on.
    PrintLayout& l = preview_->layout();
    l.startDoc();
    for (int p = 0; p < pages; ++p) {
      if (p > 0) l.newPage();
      l.setCurrentX(4000);
      l.setCurrentY(7000);
      l.printLine(QStringLiteral("Page %1").arg(p + 1));
    }
    l.endDoc();
    QApplication::processEvents();
  }
  QString pageLabel() const { return preview_->findChild<QLabel*>(QStringLiteral("PageNumber"))->text(); }
  // Counts exact matches only, so pixels blended by antialiasing are not included.
  static int countColour(const QImage& img, const QColor& c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixelColor(x, y) == c) ++n;
    return n;
  }

  std::unique_ptr<PrintPreview> preview_;
};

TEST_F(PrintPreviewTest, NavigatesThePagesAndKeepsThePageOverARelayout) {
  EXPECT_EQ(pageLabel(), QStringLiteral("No Pages"));
  EXPECT_EQ(preview_->currentPage(), 0);
  layOut(3);
  EXPECT_EQ(pageLabel(), QStringLiteral("Page 1 of 3"));
  preview_->setCurrentPage(3);
  EXPECT_EQ(pageLabel(), QStringLiteral("Page 3 of 3"));
  preview_->setCurrentPage(9);
  // A number past the end is stored as the last page, not as asked: had 9 been kept, the five-page
  // layout below would show page 5 and not 3.
  EXPECT_EQ(preview_->currentPage(), 3);
  // Laid out again shorter, it shows the last page there is; longer again, the page asked for.
  layOut(2);
  EXPECT_EQ(pageLabel(), QStringLiteral("Page 2 of 2"));
  layOut(5);
  EXPECT_EQ(preview_->currentPage(), 3);
  preview_->clear();
  EXPECT_EQ(pageLabel(), QStringLiteral("No Pages"));
  layOut(2);
  // clear() also forgets the remembered page 3; otherwise two pages would open on page 2.
  EXPECT_EQ(preview_->currentPage(), 1);

  QSignalSpy asked(preview_.get(), &PrintPreview::printRequested);
  preview_->findChild<QToolButton*>(QStringLiteral("PrintButton"))->click();
  EXPECT_EQ(asked.count(), 1);
}

TEST_F(PrintPreviewTest, NormalZoomShowsTheWholePageAndEnlargedFillsTheWidth) {
  // A print options panel's preview, normal and then widened over the options column.
  preview_->resize(749, 683);
  QApplication::processEvents();
  layOut(1);
  const double normal = preview_->scale();
  const QSize normalSize = preview_->pageView()->size();
  EXPECT_LE(normalSize.height(), preview_->height());
  EXPECT_LE(normalSize.width(), preview_->width());
  preview_->resize(988, 683);
  preview_->setZoom(PrintPreview::Zoom::Enlarged);
  QApplication::processEvents();
  // The window widens only from 749 to 988, a factor of about 1.32, so a gain of 1.5 shows that
  // the zoom mode itself changed the fit.
  EXPECT_GE(preview_->scale(), normal * 1.5);
  EXPECT_GT(preview_->pageView()->height(), preview_->height());
  EXPECT_LE(preview_->pageView()->width(), preview_->width());
  // The scale depends on the window size as well as on the mode, so both are put back before
  // comparing with the first value.
  preview_->resize(749, 683);
  preview_->setZoom(PrintPreview::Zoom::Normal);
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(preview_->scale(), normal);
}

TEST_F(PrintPreviewTest, GuideLinesShowInThePreviewAndNeverOnPaper) {
  layOut(1);
  const QColor guide(0x3c, 0x78, 0xd8);
  // Without guides the page holds no pixel of this colour, so every match counted later belongs to
  // a guide line.
  EXPECT_EQ(countColour(preview_->pageView()->grab().toImage(), guide), 0);
  preview_->setGuideLines(true);
  const QImage shown = preview_->pageView()->grab().toImage();
  EXPECT_GT(countColour(shown, guide), 400);
  // The left guide stands at the left margin of the shown page.
  const double s = preview_->scale();
  // The page starts 8 pixels into the view. The product is cut to a whole pixel, so the loop
  // accepts the line in column x or in the one after it.
  const int x = int(8 + PrintLayout::DefaultSideMargin * s);
  int onLine = 0;
  for (int y = 0; y < shown.height(); ++y)
    if (shown.pixelColor(x, y) == guide || shown.pixelColor(x + 1, y) == guide) ++onLine;
  EXPECT_GT(onLine, shown.height() / 4);

  // The page as printed, in a PDF and as a page picture: white along every margin.
  ASSERT_EQ(writePdf(*preview_->layout().document(), path(QStringLiteral("guides.pdf"))), PrintResult::Printed);
  const QImage picture = preview_->currentPageImage(72);
  // Margins of 720 and 360 twentieths are 36 and 18 points, which at 72 dots an inch are as many
  // pixels. On a 612 by 792 page the lines checked are x = 36 and 575, y = 18 and 773. Values from
  // 250 up pass as white, which leaves room for slight rendering differences.
  auto whiteAlongMargins = [](const QImage& img) {
    const int left = 720 / 20, top = 360 / 20, right = img.width() - 1 - 720 / 20, bottom = img.height() - 1 - 360 / 20;
    for (int y = 0; y < img.height(); ++y)
      for (int x : {left, right})
        if (qGray(img.pixel(x, y)) < 250) return false;
    for (int x = 0; x < img.width(); ++x)
      for (int y : {top, bottom})
        if (qGray(img.pixel(x, y)) < 250) return false;
    return true;
  };
  EXPECT_TRUE(whiteAlongMargins(picture));
  // The skip ends the test here, so the check of the page picture, which needs no outside tool,
  // comes before it.
  if (!test::havePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const QImage pdf = test::pdfPageImage(path(QStringLiteral("guides.pdf")), 72);
  ASSERT_EQ(pdf.size(), QSize(612, 792));
  EXPECT_TRUE(whiteAlongMargins(pdf));
}

TEST_F(PrintPreviewTest, CopiesTheShownPageToTheClipboardAsAPicture) {
  EXPECT_FALSE(preview_->copyCurrentPage());
  layOut(2);
  preview_->setCurrentPage(2);
  // Emptied first, so that the picture found afterwards can only come from this copy.
  QApplication::clipboard()->clear();
  ASSERT_TRUE(preview_->copyCurrentPage());
  const QImage img = QApplication::clipboard()->image();
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(1275, 1650));  // US Letter at 150 dots an inch
  EXPECT_EQ(img, preview_->currentPageImage());
  // The page index here counts from 0, so this is page 1; the difference proves that the shown
  // page 2 was copied.
  EXPECT_NE(img, renderPageImage(*preview_->layout().document(), 0, 150));
}

TEST_F(PrintPreviewTest, PrintsThroughThePrintDialogAndReportsTheOutcome) {
  EXPECT_EQ(preview_->print(), PrintResult::NothingToPrint);
  // With no pages, print() returns before any dialog opens.
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  layOut(2);

  dialogs_.cancel();
  preview_->printer().setOutputFileName(path(QStringLiteral("printed.pdf")));
  EXPECT_EQ(preview_->print(), PrintResult::Cancelled);
  EXPECT_FALSE(fileExists(QStringLiteral("printed.pdf")));

  dialogs_.accept();
  // The output file name set before the cancelled attempt still holds, so this run writes the
  // file.
  EXPECT_EQ(preview_->print(), PrintResult::Printed);
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[1].kind, QStringLiteral("print"));
  ASSERT_TRUE(fileExists(QStringLiteral("printed.pdf")));
  if (test::havePoppler()) {
    const auto words = test::pdfWords(path(QStringLiteral("printed.pdf")));
    // Two pages of "Page N" give four words; words[3] is the "2" on the second page. The left edge
    // is expected at 4000 / 20 = 200 points.
    ASSERT_EQ(words.size(), 4);
    EXPECT_EQ(words[3].page, 2);
    EXPECT_NEAR(words[0].box.left(), 4000 / 20.0, 1);
  }

  // A printer that cannot take the job.
  preview_->printer().setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
  dialogs_.accept();
  EXPECT_EQ(preview_->print(), PrintResult::Failed);
}

TEST_F(PrintPreviewTest, ALongPrintShowsItsProgressAndCancelStopsAfterThePageBeingDrawn) {
  layOut(12);
  preview_->printer().setOutputFileName(path(QStringLiteral("long.pdf")));
  dialogs_.accept();
  dialogs_.cancelProgressAt(3);  // while page 3 is being drawn
  EXPECT_EQ(preview_->print(), PrintResult::Cancelled);
  EXPECT_FALSE(fileExists(QStringLiteral("long.pdf")));  // no part-written file
  EXPECT_EQ(dialogs_.asked().size(), 1);                 // the print dialog, and no message
  ASSERT_EQ(dialogs_.progressShown().size(), 1);
  const auto& cancelled = dialogs_.progressShown()[0];
  EXPECT_EQ(cancelled.title, QStringLiteral("Print"));
  EXPECT_EQ(cancelled.steps, 12);
  EXPECT_EQ(cancelled.texts,
            (QStringList{QStringLiteral("Printing page 1 of 12"), QStringLiteral("Printing page 2 of 12"),
                         QStringLiteral("Printing page 3 of 12"), QStringLiteral("Printing page 4 of 12")}));

  dialogs_.accept();
  EXPECT_EQ(preview_->print(), PrintResult::Printed);
  ASSERT_EQ(dialogs_.progressShown().size(), 2);
  // One text for each page, in contrast to the cancelled run, whose texts stop at page 4.
  EXPECT_EQ(dialogs_.progressShown()[1].texts.size(), 12);
  EXPECT_EQ(dialogs_.progressShown()[1].texts.last(), QStringLiteral("Printing page 12 of 12"));
  if (test::havePoppler()) {
    EXPECT_EQ(test::pdfWords(path(QStringLiteral("long.pdf"))).last().page, 12);
  }

  // A few pages print without one.
  layOut(ProgressAfterPages);
  dialogs_.accept();
  EXPECT_EQ(preview_->print(), PrintResult::Printed);
  // Still the two from the long runs: a job of exactly ProgressAfterPages pages opens no progress
  // window.
  EXPECT_EQ(dialogs_.progressShown().size(), 2);
}

TEST_F(PrintPreviewTest, PageSetUpChangesTheLayoutOnlyWhenAccepted) {
  PrintLayout& l = preview_->layout();
  // Unequal margins, so that a mix-up of top, bottom and left would show.
  l.setMargins(350, 300, 350, 100);
  dialogs_.cancel();
  EXPECT_FALSE(preview_->pageSetup());
  dialogs_.accept();
  EXPECT_TRUE(preview_->pageSetup());
  // The cancelled dialog counts as asked too.
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[0].kind, QStringLiteral("pageSetup"));
  // What the dialog was given comes back as it was.
  EXPECT_NEAR(l.marginLeft(), 350, 0.5);
  EXPECT_NEAR(l.marginTop(), 300, 0.5);
  EXPECT_NEAR(l.marginBottom(), 100, 0.5);
  EXPECT_EQ(l.pageSize().id(), QPageSize::Letter);
  EXPECT_FALSE(l.isLandscape());
  // The printer carries the layout's set-up into the dialog.
  l.setOrientation(QPageLayout::Landscape);
  dialogs_.accept();
  preview_->pageSetup();
  EXPECT_EQ(preview_->printer().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_TRUE(l.isLandscape());
}

}  // namespace
}  // namespace qm
