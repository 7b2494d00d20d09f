// A page whose drawing runs to the paper's edge is scaled, centred, into the paper less the
// edge room (or the printer's unprintable margins) on the page picture, the PDF and the printer;
// a page inside is drawn as laid.
#include <QFontMetricsF>
#include <QPrinter>

#include "pdftools.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "support/fixture.h"
#include "support/pageink.h"

namespace qm {
namespace {

constexpr double W = 12240;  // US Letter, twips
constexpr double H = 15840;

class PagePlacementTest : public test::QmTest {
 protected:
  // One page laid by lay, with the margins at 0 as the edge-to-edge layouts set them.
  std::shared_ptr<const PrintDocument> page(const std::function<void(PrintLayout&)>& lay) {
    layout_.setMargins(0, 0, 0, 0);
    layout_.startDoc();
    lay(layout_);
    layout_.endDoc();
    return layout_.document();
  }
  static void expectInside(const QRectF& r, const QRectF& area) {
    EXPECT_GE(r.left(), area.left() - 0.5);
    EXPECT_GE(r.top(), area.top() - 0.5);
    EXPECT_LE(r.right(), area.right() + 0.5);
    EXPECT_LE(r.bottom(), area.bottom() + 0.5);
  }
  PrintLayout layout_;
};

TEST_F(PagePlacementTest, APageRunningPastTheEdgeRoomIsScaledAboutTheCentreUntilItFits) {
  const QRectF area = QRectF(0, 0, W, H).marginsRemoved(EdgeRoomMargins);
  struct Case {
    const char* what;
    std::function<void(PrintLayout&)> lay;
    bool scaled;
  };
  const Case cases[] = {
      {"text and lines inside the edge room",
       [](PrintLayout& l) {
         l.setCurrentX(720);
         l.setCurrentY(720);
         l.printLine(QStringLiteral("Inside"));
         l.drawLine(720, 2000, W - 720, 2000);
         l.drawBox(400, 400, W - 400, H - 400);
       },
       false},
      {"a list 4 pt from the left and top edges",
       [](PrintLayout& l) {
         l.setCurrentY(80);
         for (int i = 0; i < 10; ++i) {
           l.setCurrentX(80);
           l.printLine(QStringLiteral("Firm %1, 555-0100").arg(i));
         }
       },
       true},
      {"a grid from edge to edge, 3 pt from the right",
       [](PrintLayout& l) {
         for (double y = 100; y < H - 100; y += 300) l.drawLine(10, y, W - 60, y);
       },
       true},
      {"a picture larger than the paper",
       [](PrintLayout& l) {
         QImage img(40, 50, QImage::Format_RGB32);
         img.fill(Qt::blue);
         l.drawPicture(img, QRectF(-500, -500, W + 1000, H + 1000));
       },
       true},
      {"a filled cell at the bottom edge only",
       [](PrintLayout& l) { l.fillRect(QRectF(5000, H - 200, 2000, 200), Qt::gray); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto doc = page(c.lay);
    const QTransform t = pagePlacement(*doc, 0);
    EXPECT_EQ(!t.isIdentity(), c.scaled);
    const QRectF drawn = drawnBounds(*doc, 0);
    ASSERT_FALSE(drawn.isNull());
    const QRectF placed = t.mapRect(drawn);
    expectInside(placed, area);
    if (c.scaled) {
      // No more than it must: one edge of the drawing reaches the edge room.
      const double gap = std::min({placed.left() - area.left(), placed.top() - area.top(),
                                   area.right() - placed.right(), area.bottom() - placed.bottom()});
      EXPECT_NEAR(gap, 0, 1);
      // Scaled alike across and down, about the paper's centre.
      EXPECT_DOUBLE_EQ(t.m11(), t.m22());
      EXPECT_NEAR(t.map(area.center()).x(), area.center().x(), 0.01);
      EXPECT_NEAR(t.map(area.center()).y(), area.center().y(), 0.01);
    }
    const QImage img = renderPageImage(*doc, 0, 72);
    EXPECT_EQ(test::inkNearEdge(img, 17), QString());
  }
}

TEST_F(PagePlacementTest, TheDrawnBoundsCoverTextInkPenWidthsAndNothingBlank) {
  const auto doc = page([](PrintLayout& l) {
    l.setCurrentX(2000);
    l.setCurrentY(3000);
    l.printLine(QStringLiteral("   "));  // blanks draw nothing
    l.setPenWidth(100);
    l.drawLine(4000, 5000, 6000, 5000);
  });
  EXPECT_EQ(drawnBounds(*doc, 0), QRectF(QPointF(3950, 4950), QPointF(6050, 5050)));
  EXPECT_TRUE(drawnBounds(*doc, 5).isNull());
  EXPECT_TRUE(pagePlacement(*doc, 5).isIdentity());

  const auto text = page([](PrintLayout& l) {
    l.setFont({QStringLiteral("Times New Roman"), 24});
    l.setCurrentX(2000);
    l.setCurrentY(3000);
    l.printLine(QStringLiteral("Wg"));
  });
  const QRectF b = drawnBounds(*text, 0);
  EXPECT_LE(b.left(), 2000);
  EXPECT_LE(b.top(), 3000);
  const QFontMetricsF m(fontInTwips({QStringLiteral("Times New Roman"), 24}));
  EXPECT_GE(b.bottom(), 3000 + m.ascent() + m.descent() - 1);
  EXPECT_GE(b.right(), 2000 + layout_.textWidth(QStringLiteral("Wg")));
}

TEST_F(PagePlacementTest, APdfKeepsAQuarterInchFromEveryEdge) {
  const auto doc = page([](PrintLayout& l) {
    l.setFontSize(10);
    l.setCurrentY(80);
    for (int i = 0; i < 80; ++i) {
      l.setCurrentX(80);
      l.printLine(QStringLiteral("Left%1 ").arg(i) + QString(150, u'x') + QStringLiteral(" Right%1").arg(i));
    }
  });
  ASSERT_GT(drawnBounds(*doc, 0).right(), W - 360);
  const QString pdf = path(QStringLiteral("edges.pdf"));
  ASSERT_EQ(writePdf(*doc, pdf), PrintResult::Printed);
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  const auto words = test::pdfWords(pdf);
  ASSERT_GE(words.size(), 240);
  for (const test::PdfWord& w : words) {
    SCOPED_TRACE(w.text.toStdString());
    expectInside(w.box, QRectF(18, 18, W / 20 - 36, H / 20 - 36));
  }
}

TEST_F(PagePlacementTest, APrinterKeepsItsUnprintableMarginsWhereTheyAreWiderThanTheEdgeRoom) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  EXPECT_EQ(unprintableMargins(printer), QMarginsF());
  // A printer that cannot print within half an inch of the top and bottom.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                                    QPageLayout::Point, QMarginsF(9, 36, 9, 36)));
  const QMarginsF unprintable = unprintableMargins(printer);
  EXPECT_EQ(unprintable, QMarginsF(180, 720, 180, 720));

  const auto doc = page([](PrintLayout& l) {
    l.drawLine(0, 100, W, 100);
    l.setCurrentX(100);
    l.setCurrentY(120);
    l.printLine(QStringLiteral("Heading"));
  });
  EXPECT_EQ(keptMargins(*doc, unprintable), QMarginsF(360, 720, 360, 720));
  const QRectF placed = pagePlacement(*doc, 0, unprintable).mapRect(drawnBounds(*doc, 0));
  expectInside(placed, QRectF(360, 720, W - 720, H - 1440));
}

// A document printout keeps the margins it was laid with, a little inside the edge room,
// wherever the device can print there.
TEST_F(PagePlacementTest, ADocumentThatKeepsItsMarginsIsMovedOnlyForThePrinter) {
  const auto lay = [](PrintLayout& l) {
    l.setMargins(350, 300, 350, 600);
    l.setCurrentX(350);
    l.setCurrentY(300);
    l.printParagraph(QStringLiteral("Vacation days accrue monthly"));
  };
  const auto plain = page(lay);
  EXPECT_FALSE(pagePlacement(*plain, 0).isIdentity());
  const auto kept = page([&](PrintLayout& l) {
    l.setKeepsMargins(true);
    lay(l);
  });
  EXPECT_TRUE(kept->keepsMargins);
  EXPECT_TRUE(pagePlacement(*kept, 0).isIdentity());
  // A printer that cannot print within 0.3 inch of the left moves it in there.
  const QRectF placed = pagePlacement(*kept, 0, QMarginsF(432, 0, 0, 0)).mapRect(drawnBounds(*kept, 0));
  EXPECT_GE(placed.left(), 431.5);
  // The next document on the same layout starts without.
  EXPECT_FALSE(page([](PrintLayout& l) { l.printLine(QStringLiteral("Next")); })->keepsMargins);
}

}  // namespace
}  // namespace qm
