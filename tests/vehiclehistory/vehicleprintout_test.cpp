/*
 * Builds whole vehicle printouts in memory and checks the text runs, rules and boxes that come out
 * for their place, font and colour. The fixture holds one layout, one data source and one choice
 * of sections; a test edits the source, has the document laid out and then searches its pages by
 * the exact text of a run. Places are expected as fractions of the page width and as line heights
 * measured with the run's own font, so the checks do not depend on fixed text sizes. The last test
 * writes a PDF and reads its words back.
 */
#include "vehiclehistory/vehicleprintout.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../platform/print/pdftools.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "support/fixture.h"

namespace qm::vehiclehistory {
namespace {

const QColor kNavy(0, 0, 128);
// Fields 1 to 3 of SetUp, with the blanks behind "Focus" dropped, then the start of the list entry
// in brackets. The bracketed text has 24 characters; with the two blanks in front of the entry
// that makes 26, so the cut falls inside the word "of". A change to these values in SetUp has to
// be repeated here.
const QString kTitle = QStringLiteral("2014 Ford Focus (Fleet car number seven o)");

// The page title prints in this size of 14, while the sections and the date line come out at 12.
// Navy differs from the dark red of due cells, so a colour check can tell which of the two was
// used.
FontChoice printerFont() {
  FontChoice f;
  f.name = QStringLiteral("Times New Roman");
  f.size = 14;
  f.bold = true;
  f.colour = kNavy;
  return f;
}

class VehiclePrintoutTest : public test::QmTest {
 protected:
  void SetUp() override {
    test::QmTest::SetUp();
    s.captions[3] = QStringLiteral("Current Odometer Reading:");
    s.fields[1] = QStringLiteral("2014");
    s.fields[2] = QStringLiteral("Ford");
    s.fields[3] = QStringLiteral("Focus   ");
    s.fields[4] = QStringLiteral("45,120");
    // 26 characters end on the blank after "o", which the trim takes away.
    s.listEntry = QStringLiteral("  Fleet car number seven of the yard");
    // A fixed date keeps the header line the same whenever the tests run: it prints as "Printed:
    // Wednesday, March 5, 2014".
    s.today = QDate(2014, 3, 5);
    const char* const captions[] = {"VIN:",
                                    "License No.:",
                                    "Registration Month:",
                                    "Purchase Date:",
                                    "Price:",
                                    "From:",
                                    "Insurance Company:",
                                    "Telephone No.:",
                                    "Policy Number:",
                                    "Expiration Date:",
                                    "Oil Filter:",
                                    "Air Filter:",
                                    "PVC Valve:",
                                    "Plug Type:",
                                    "Oil Weight:",
                                    "Oil Change (Qts):",
                                    "Coolant Change Qts:",
                                    "Other:"};
    // The array starts at caption 4, so i = 0 stores "VIN:" at 4 and i = 17 stores "Other:" at 21.
    // Its value stands one index higher in the fields, as caption 4 goes with field 5. The bound
    // of 18 is the array's length and has to change with it.
    for (int i = 0; i < 18; ++i) s.captions[size_t(i + 4)] = QString::fromUtf8(captions[i]);
  }
  // Cells are filled from index 0, and a short list leaves the cells behind it as they were. Red
  // columns count from 1, so {1, 7} sets red[0] and red[6]. Marks are set but not cleared here.
  void scheduleRow(int r, std::initializer_list<const char*> cells, std::initializer_list<int> redColumns = {}) {
    int c = 0;
    for (const char* t : cells) s.schedule[size_t(r)].cells[size_t(c++)] = QString::fromUtf8(t);
    for (int red : redColumns) s.schedule[size_t(r)].red[size_t(red - 1)] = true;
  }
  void fillSchedule(int rows) {
    // qPrintable points into a temporary that lives until the end of this full expression. That is
    // long enough because scheduleRow copies the text into a QString before it returns. The rows
    // are numbered from 0, and the tests read the number back to check their order.
    for (int r = 0; r < rows; ++r)
      scheduleRow(r, {qPrintable(QStringLiteral("Action %1").arg(r)), "3,000", "3", "42,000", "1/5/2014", "30", "1,000",
                      "2 mos."});
  }
  // With the defaults no history, fuel log, picture or border is chosen, so build(2) gives the
  // Maintenance section alone. The font is fixed to printerFont(); tests that need another one
  // call BuildVehiclePrintout themselves.
  std::shared_ptr<const PrintDocument> build(int code, int layout = 0, bool fuel = false, bool picture = false,
                                             bool border = false) {
    // The values go in by position, and the last three are all bool, so swapping two of them would
    // still compile and choose the wrong parts.
    choice = {code, layout, fuel, picture, border};
    BuildVehiclePrintout(l, printerFont(), choice, s);
    return l.document();
  }
  // The text runs of a page with a text, in the order laid out.
  static std::vector<const TextRun*> runs(const PrintDocument& doc, int page, const QString& text) {
    // The whole text has to match, blanks included, so "Information" does not find "  General
    // Information". The pointers lead to the document's own runs, so the document must stay alive
    // while they are used.
    std::vector<const TextRun*> out;
    for (const TextRun* r : doc.textRuns(page))
      if (r->text == text) out.push_back(r);
    return out;
  }
  static const TextRun* run(const PrintDocument& doc, int page, const QString& text) {
    const auto all = runs(doc, page, text);
    return all.empty() ? nullptr : all.front();
  }
  // A run is placed by its left edge, so right-aligned and centred texts are checked by adding
  // this width or half of it. A separate layout does the measuring and leaves the font and
  // position of the shared one untouched.
  static double width(const PrintDocument& doc, const TextRun& r) {
    PrintLayout m;
    m.setFont(doc.font(r.font));
    return m.textWidth(r.text);
  }
  static std::vector<QRectF> boxes(const PrintDocument& doc, int page) {
    std::vector<QRectF> out;
    for (const PageOp& op : doc.page(page)->ops)
      if (const auto* b = std::get_if<BoxOp>(&op)) out.push_back(b->rect);
    return out;
  }
  // Heights grow down the page, so the lowest edge is the largest top plus line height. The font
  // is set anew for each run because a page mixes sizes. A page without text gives 0.
  static double lowestTextBottom(const PrintDocument& doc, int page) {
    double y = 0;
    for (const TextRun* r : doc.textRuns(page)) {
      PrintLayout m;
      m.setFont(doc.font(r->font));
      y = std::max(y, r->at.y() + m.lineHeight());
    }
    return y;
  }
  double W() const { return l.pageWidth(); }
  double H() const { return l.pageHeight(); }

  PrintLayout l;
  VehiclePrintSource s;
  VehiclePrintChoice choice;
};

// ---- The builder and the page header.

TEST_F(VehiclePrintoutTest, TheBoxesDecideTheSectionsAndThePagesTheyBeginOn) {
  // An options code, a history layout and the fuel log each add a page when chosen: code 20,
  // layout 3 and fuel give 1 + 1 + 1 = 3 pages, code 0 with layout 5 and fuel gives 2. With
  // nothing chosen one blank page remains. Codes 1 and 6 print Information, 2 and 7 Maintenance,
  // 3, 8 and 20 both, and 5 neither.
  struct Case {
    int code, layout;
    bool fuel;
    int pages;         // pages of the document
    int headers;       // page headers laid in all
    bool information;  // the Information section printed
    bool maintenance;  // the Maintenance section printed
  };
  const Case cases[] = {
      {0, 0, false, 1, 0, false, false}, {1, 0, false, 1, 1, true, false},  {2, 0, false, 1, 1, false, true},
      {3, 0, false, 1, 1, true, true},   {5, 0, false, 1, 1, false, false}, {6, 0, false, 1, 1, true, false},
      {7, 0, false, 1, 1, false, true},  {8, 0, false, 1, 1, true, true},   {20, 0, false, 1, 1, true, true},
      {0, 1, false, 1, 1, false, false}, {0, 3, false, 1, 1, false, false}, {0, 5, false, 1, 1, false, false},
      {1, 2, false, 2, 2, true, false},  {0, 0, true, 1, 1, false, false},  {0, 5, true, 2, 2, false, false},
      {2, 5, true, 3, 3, false, true},   {20, 3, true, 3, 3, true, true},
  };
  // Three rows fit on one page, so the page counts below come from the choice and not from a
  // schedule that runs over.
  fillSchedule(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " layout " << c.layout << " fuel " << c.fuel);
    const auto doc = build(c.code, c.layout, c.fuel);
    ASSERT_EQ(doc->pageCount(), c.pages);
    int headers = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
      const auto titles = runs(*doc, p, kTitle);
      headers += int(titles.size());
      if (c.headers > 0) {
        ASSERT_EQ(titles.size(), 1u) << "one header at the top of each page, page " << p + 1;
        // Both sides are pointers, so this compares the identity of the run and not its text: the
        // first run of the page has to be the title itself.
        EXPECT_EQ(doc->textRuns(p).front(), titles.front()) << "the header comes first";
      }
    }
    EXPECT_EQ(headers, c.headers);
    if (c.headers == 0) {
      for (int p = 0; p < doc->pageCount(); ++p) EXPECT_TRUE(doc->page(p)->ops.empty()) << "nothing ticked";
    }
    EXPECT_EQ(run(*doc, 0, "Information") != nullptr, c.information);
    EXPECT_EQ(run(*doc, 0, "Maintenance") != nullptr, c.maintenance);
    if (c.information && c.maintenance) {
      EXPECT_LT(run(*doc, 0, "Information")->at.y(), run(*doc, 0, "Maintenance")->at.y());
    }
  }
}

TEST_F(VehiclePrintoutTest, ThePictureGoesUnderTheFirstPageHeaderOnly) {
  s.picture = QImage(40, 20, QImage::Format_RGB32);
  for (const int code : {0, 20}) {
    SCOPED_TRACE(code);
    // The printer is made here and not through build() because its PicturePrintState is read
    // afterwards. Code 0 leaves the picture alone on one page; code 20 is paired with layout 1 to
    // get a second page, which must not lead to a second drawing.
    VehiclePrinter p(l, printerFont(), {code, code ? 1 : 0, false, true, false}, s);
    p.BuildVehiclePrintout();
    EXPECT_EQ(p.PicturePrintState, 2) << "drawn once";
    const auto doc = l.document();
    EXPECT_EQ(runs(*doc, 0, kTitle).size(), 1u);
    EXPECT_EQ(doc->pageCount(), code ? 2 : 1);
  }
  // The source still holds the image, so the unticked picture choice is what keeps the state at 0.
  VehiclePrinter p(l, printerFont(), {20, 0, false, false, false}, s);
  p.BuildVehiclePrintout();
  EXPECT_EQ(p.PicturePrintState, 0);
}

TEST_F(VehiclePrintoutTest, PageHeadersCentreTheTitleAndNumberThePagesFromTheSecond) {
  // Information, history and fuel log take a page each, which shows the header on a first page and
  // on two later ones.
  const auto doc = build(1, 2, true);
  ASSERT_EQ(doc->pageCount(), 3);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page + 1);
    const TextRun* title = run(*doc, page, kTitle);
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->at.x() + width(*doc, *title) / 2, W() / 2, 1);
    const FontSpec& tf = doc->font(title->font);
    EXPECT_EQ(tf.size, 14);
    EXPECT_TRUE(tf.bold);
    EXPECT_EQ(title->colour, kNavy.rgba());

    const TextRun* printed = run(*doc, page, "Printed: Wednesday, March 5, 2014");
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->at.x(), 200);
    EXPECT_EQ(doc->font(printed->font).size, 12);
    EXPECT_EQ(printed->colour, kNavy.rgba());
    const TextRun* odometer = run(*doc, page, "Current Odometer Reading: 45,120");
    ASSERT_TRUE(odometer);
    EXPECT_EQ(odometer->at.y(), printed->at.y());
    EXPECT_NEAR(odometer->at.x() + width(*doc, *odometer), W() - 200, 1);

    PrintLayout m;
    m.setFont(tf);
    // This is the line directly under the title. On the first page the date stands there; on later
    // pages the page number takes it and the date moves further down.
    const double y1 = title->at.y() + m.lineHeight();
    int numbers = 0;
    // startsWith adds 0 or 1. Counting the page numbers finds a surplus or wrong one, which a
    // lookup of the expected text alone would miss.
    for (const TextRun* r : doc->textRuns(page)) numbers += r->text.startsWith(u"Page ");
    if (page == 0) {
      EXPECT_EQ(numbers, 0);
      EXPECT_EQ(printed->at.y(), y1);
    } else {
      const TextRun* number = run(*doc, page, QStringLiteral("Page %1").arg(page + 1));
      ASSERT_TRUE(number);
      EXPECT_EQ(numbers, 1);
      EXPECT_EQ(number->at.y(), y1);
      EXPECT_NEAR(number->at.x() + width(*doc, *number), W() - 200, 1);
      EXPECT_GT(printed->at.y(), y1) << "on the line below the number";
    }
  }
}

TEST_F(VehiclePrintoutTest, SectionTitlesAreRuledAcrossThePage) {
  const auto doc = build(1);
  const TextRun* title = run(*doc, 0, "Information");
  ASSERT_TRUE(title);
  EXPECT_NEAR(title->at.x() + width(*doc, *title) / 2, W() / 2, 1);
  std::vector<LineOp> rules;
  for (const PageOp& op : doc->page(0)->ops)
    if (const auto* line = std::get_if<LineOp>(&op)) rules.push_back(*line);
  ASSERT_EQ(rules.size(), 2u);
  // The upper rule lies 10 twips above the top of the title. The lower one lies a line height
  // below that top, at the foot of the text, and ends 2 twips short of the page width.
  EXPECT_EQ(rules[0].from, QPointF(0, title->at.y() - 10));
  EXPECT_EQ(rules[0].to, QPointF(W(), title->at.y() - 10));
  PrintLayout m;
  m.setFont(doc->font(title->font));
  EXPECT_EQ(rules[1].from, QPointF(0, title->at.y() + m.lineHeight()));
  EXPECT_EQ(rules[1].to, QPointF(W() - 2, title->at.y() + m.lineHeight()));
  for (const LineOp& r : rules) EXPECT_EQ(r.width, 15);
  const TextRun* subtitle = run(*doc, 0, "  General Information");
  ASSERT_TRUE(subtitle);
  EXPECT_EQ(subtitle->at.x(), 0);
  EXPECT_EQ(subtitle->at.y(), title->at.y() + 2 * m.lineHeight()) << "after one empty line";
}

// ---- The Information section.

TEST_F(VehiclePrintoutTest, InformationFieldsStandAtTheirFractionsRowByRow) {
  // Each value names its own index, so a value behind the wrong caption shows: "VIN: v5" joins
  // caption 4 and field 5.
  for (int i = 5; i <= 22; ++i) s.fields[size_t(i)] = QStringLiteral("v%1").arg(i);
  const auto doc = build(1);
  // A field starts at the page width over its divisor: 50 gives 2 percent of the width, 3 a third
  // and 1.65 about 61 percent. Lines count from the first subtitle at 0, so 3 and 7 are empty
  // lines and 4 and 8 hold the next two subtitles.
  struct Field {
    const char* text;
    double divisor;
    int line;  // line of the section below the "  General Information" subtitle
  };
  const Field fields[] = {
      {"VIN: v5", 50, 1},
      {"License No.: v6", 3, 1},
      {"Registration Month: v7", 1.65, 1},
      {"Purchase Date: v8", 50, 2},
      {"Price: v9", 3, 2},
      {"From: v10", 1.65, 2},
      {"Insurance Company: v11", 50, 5},
      {"Telephone No.: v12", 1.65, 5},
      {"Policy Number: v13", 50, 6},
      {"Expiration Date: v14", 1.65, 6},
      {"Oil Filter: v15", 50, 9},
      {"Air Filter: v16", 3, 9},
      {"PVC Valve: v17", 1.65, 9},
      {"Plug Type: v18", 50, 10},
      {"Oil Weight: v19", 3, 10},
      {"Oil Change (Qts): v20", 1.65, 10},
      {"Coolant Change Qts: v21", 50, 11},
      {"Other: v22", 3, 11},
  };
  const TextRun* general = run(*doc, 0, "  General Information");
  ASSERT_TRUE(general);
  PrintLayout m;
  m.setFont(doc->font(general->font));
  const double lh = m.lineHeight();
  for (const Field& f : fields) {
    const TextRun* r = run(*doc, 0, f.text);
    ASSERT_TRUE(r) << f.text;
    EXPECT_NEAR(r->at.x(), W() / f.divisor, 0.01) << f.text;
    EXPECT_NEAR(r->at.y(), general->at.y() + f.line * lh, 0.01) << f.text;
  }
  // The first element names std::pair so that the type of the list can be deduced; the second is
  // then built from its bare braces.
  for (const auto& [subtitle, line] : {std::pair{"  Insurance Information", 4}, {"  Maintenance Information", 8}}) {
    const TextRun* r = run(*doc, 0, subtitle);
    ASSERT_TRUE(r) << subtitle;
    EXPECT_EQ(r->at.x(), 0);
    EXPECT_NEAR(r->at.y(), general->at.y() + line * lh, 0.01) << "after an empty line";
  }
}

TEST_F(VehiclePrintoutTest, EmptyInformationFieldsPrintTheirCaptionsAndABlank) {
  // SetUp leaves fields 5 to 22 empty, so the run ends after the blank that follows the caption.
  // That trailing blank is part of the text searched for.
  const auto doc = build(1);
  for (const char* text : {"VIN: ", "Other: ", "Oil Change (Qts): "}) EXPECT_TRUE(run(*doc, 0, text)) << text;
}

// ---- The Maintenance section.

TEST_F(VehiclePrintoutTest, MaintenanceHeadingsInMilesAndKilometres) {
  // Blanks in these texts count in the lookup and in the measured width. They also tell the two
  // distance columns apart in kilometres, " Kms. " against "  Kms.  ", while in miles both read
  // "Miles".
  struct Heading {
    const char* miles;
    const char* kilometres;
    double divisor;
    Align align;
  };
  const Heading headings[] = {
      {"Miles", " Kms. ", 3.7, Align::Right},     {"or", "or", 3.37, Align::Centre},
      {"Months", " Months ", 2.8, Align::Centre}, {"Mileage", "Kilometers", 2, Align::Right},
      {"Date", " Date ", 1.75, Align::Centre},    {"Cost", " Cost ", 1.4, Align::Right},
      {"Miles", "  Kms.  ", 1.215, Align::Right}, {" Time ", "Time", 1.1, Align::Centre},
  };
  for (const bool km : {false, true}) {
    SCOPED_TRACE(km ? "kilometres" : "miles");
    s.kilometres = km;
    const auto doc = build(2);
    const TextRun* interval = run(*doc, 0, "Interval Between Actions");
    ASSERT_TRUE(interval);
    for (const auto& [text, d] :
         {std::pair{"Interval Between Actions", 3.43}, {"Last Action", 1.75}, {"Remaining", 1.17}}) {
      const TextRun* r = run(*doc, 0, text);
      ASSERT_TRUE(r) << text;
      EXPECT_EQ(r->at.y(), interval->at.y());
      EXPECT_NEAR(r->at.x() + width(*doc, *r) / 2, W() / d, 1) << text;
      EXPECT_FALSE(doc->font(r->font).underline);
    }
    // A negative height means that none is known yet; the first heading sets it and the others
    // must stand on the same line.
    double headingY = -1;
    int milesSeen = 0;  // "Miles" heads two columns in miles
    for (const Heading& h : headings) {
      const QString text = QString::fromUtf8(km ? h.kilometres : h.miles);
      const auto all = runs(*doc, 0, text);
      // Equal texts are told apart by their order: the first "Miles" is match 0 at W() / 3.7, the
      // second is match 1 at W() / 1.215. This needs the columns to be laid from left to right.
      const int nth = text == u"Miles" ? milesSeen++ : 0;
      ASSERT_GT(int(all.size()), nth) << qPrintable(text);
      const TextRun* r = all[size_t(nth)];
      if (headingY < 0) headingY = r->at.y();
      EXPECT_EQ(r->at.y(), headingY) << qPrintable(text);
      EXPECT_GT(r->at.y(), interval->at.y());
      const double anchor = h.align == Align::Right ? r->at.x() + width(*doc, *r) : r->at.x() + width(*doc, *r) / 2;
      EXPECT_NEAR(anchor, W() / h.divisor, 1) << qPrintable(text);
      EXPECT_EQ(doc->font(r->font).underline, text != u"or") << qPrintable(text);
    }
  }
}

TEST_F(VehiclePrintoutTest, AScheduleNameLongerThanItsPlacesPrintsWholeAndTheNextRowMovesDown) {
  const char* longName = "Replace the timing belt, chain and water pump";
  scheduleRow(0, {longName, "60,000", "", "", "", "", "", ""});
  scheduleRow(1, {"Rotate Tires", "5,000", "", "", "", "", "", ""});
  const auto doc = build(2);
  const TextRun* miles = run(*doc, 0, "60,000");
  const TextRun* tires = run(*doc, 0, "  Rotate Tires");
  ASSERT_TRUE(miles && tires);
  // Collects the pieces of the name in layout order. The limit of 2000 twips keeps out the
  // interval cell, which ends at W() / 3.7, and the 100 twips above the row admit pieces that
  // begin slightly higher. simplified() then drops the leading blanks and evens out those between
  // the pieces.
  QString joined;
  for (const TextRun* r : doc->textRuns(0))
    if (r->at.x() < 2000 && r->at.y() >= miles->at.y() - 100 && r->at.y() < tires->at.y()) joined += r->text + u' ';
  EXPECT_EQ(joined.simplified(), QString::fromUtf8(longName));
  PrintLayout m;
  m.setFont(doc->font(tires->font));
  // An ordinary row is exactly one line height tall, so a factor clearly above 1 shows that the
  // long name pushed the next row down.
  EXPECT_GT(tires->at.y() - miles->at.y(), m.lineHeight() * 1.2);
}

TEST_F(VehiclePrintoutTest, ScheduleRowsPlaceTheirCellsAndFormatTheCost) {
  // The name loses its three leading blanks, gets two instead and keeps the trailing one, and the
  // cost 12.5 becomes $12.50. Row 2 shows that a cost with a dollar sign and a comma is still read
  // as a number.
  scheduleRow(0, {"   Replace timing belt ", "60,000", "48", "42,000", "1/5/2014", "12.5", "18,000", "22 mos."});
  scheduleRow(1, {"Rotate Tires", "", "", "", "", "n/a", "", ""});
  scheduleRow(2, {"Washed", "", "", "", "", "$1,200", "", ""});
  scheduleRow(3, {"", "", "", "", "", "$9.00", "-5", "-1 mos."});  // columns 1 to 5 empty: skipped
  scheduleRow(4, {"", "", "", "", "2/1/2014", "", "", ""});        // a date alone is a row
  const auto doc = build(2);
  const TextRun* name = run(*doc, 0, "  Replace timing belt ");
  ASSERT_TRUE(name) << "two blanks and the name without its leading blanks";
  EXPECT_EQ(name->at.x(), 0);
  const double y = name->at.y();
  struct Cell {
    const char* text;
    double divisor;
    Align align;
  };
  const Cell cells[] = {{"60,000", 3.7, Align::Right},  {"48", 2.8, Align::Centre},
                        {"42,000", 2, Align::Right},    {"1/5/2014", 1.75, Align::Centre},
                        {"$12.50", 1.4, Align::Right},  {"18,000", 1.215, Align::Right},
                        {"22 mos.", 1.1, Align::Centre}};
  for (const Cell& c : cells) {
    const TextRun* r = run(*doc, 0, c.text);
    ASSERT_TRUE(r) << c.text;
    EXPECT_EQ(r->at.y(), y) << c.text;
    const double anchor = c.align == Align::Right ? r->at.x() + width(*doc, *r) : r->at.x() + width(*doc, *r) / 2;
    EXPECT_NEAR(anchor, W() / c.divisor, 1) << c.text;
    EXPECT_EQ(r->colour, kNavy.rgba()) << c.text;
  }
  const TextRun* tires = run(*doc, 0, "  Rotate Tires");
  ASSERT_TRUE(tires);
  PrintLayout m;
  m.setFont(doc->font(name->font));
  EXPECT_EQ(tires->at.y(), y + m.lineHeight()) << "the next row on the line below";
  EXPECT_TRUE(run(*doc, 0, "n/a")) << "a cost that is no number prints unchanged";
  EXPECT_TRUE(run(*doc, 0, "$1,200.00"));
  EXPECT_FALSE(run(*doc, 0, "$9.00"));
  EXPECT_FALSE(run(*doc, 0, "-5"));
  EXPECT_FALSE(run(*doc, 0, "<=")) << "the skipped row gets no marker";
  const TextRun* dated = run(*doc, 0, "2/1/2014");
  ASSERT_TRUE(dated);
  // Rows 0, 1 and 2 take a line each and row 3 takes none, so row 4 lands three line heights below
  // row 0, not four.
  EXPECT_EQ(dated->at.y(), y + 3 * m.lineHeight()) << "the skipped row takes no line";
  const TextRun* blank = nullptr;
  for (const TextRun* r : doc->textRuns(0))
    if (r->text == u"  " && r->at.y() == dated->at.y()) blank = r;
  EXPECT_TRUE(blank) << "an empty name still prints its two blanks";
}

TEST_F(VehiclePrintoutTest, DueCellsPrintDarkRedAndANegativeRemainderGetsTheMarker) {
  // A marker needs a remainder whose leading number is below zero. "-3 days" counts as -3 and "
  // -0.5" is read past its blank; "-" and "-x" hold no number, and "-0" is not negative.
  struct Case {
    const char* distance;
    const char* time;
    bool marker;
  };
  const Case cases[] = {
      {"-1,200", "3 mos.", true}, {"0", "", false},        {"1,000", "3 mos.", false},
      {"500", "-2 mos.", true},   {" -0.5", "", true},     {"-", "-x", false},
      {"abc", "", false},         {"-0", "0 days", false}, {"", "-3 days", true},
  };
  int r = 0;
  for (const Case& c : cases) {
    s.schedule[size_t(r)].cells = {
        QStringLiteral("Row %1").arg(r), "1,000", "6", "41,000", "1/1/2014", "", QString::fromUtf8(c.distance),
        QString::fromUtf8(c.time)};
    ++r;
  }
  // Every cell of the first row marked red by the due rule.
  s.schedule[0].red.fill(true);
  const auto doc = build(2);
  for (int i = 0; i < r; ++i) {
    SCOPED_TRACE(cases[i].distance);
    const TextRun* name = run(*doc, 0, QStringLiteral("  Row %1").arg(i));
    ASSERT_TRUE(name);
    const TextRun* marker = nullptr;
    for (const TextRun* t : doc->textRuns(0))
      if (t->text == u"<=" && t->at.y() == name->at.y()) marker = t;
    EXPECT_EQ(marker != nullptr, cases[i].marker);
    if (marker) {
      // The marker is in the due colour in rows 3, 4 and 8 as well, which carry no red marks, so
      // its colour does not come from them.
      EXPECT_NEAR(marker->at.x(), W() / 1.05, 0.01);
      EXPECT_EQ(marker->colour, kPrintDueColour.rgba());
    }
  }
  // The red cells of the name, the interval distance and both remainders print dark red;
  // the others keep the printer's colour even when marked.
  const double y = run(*doc, 0, "  Row 0")->at.y();
  for (const TextRun* t : doc->textRuns(0)) {
    // Runs are picked by height because a text such as "1,000" stands in several rows. The marker
    // is left out, as it is no cell and was checked above.
    if (t->at.y() != y || t->text == u"<=") continue;
    const bool due = t->text == u"  Row 0" || t->text == u"1,000" || t->text == u"-1,200" || t->text == u"3 mos.";
    EXPECT_EQ(t->colour, due ? kPrintDueColour.rgba() : kNavy.rgba()) << qPrintable(t->text);
  }
  const double next = run(*doc, 0, "  Row 1")->at.y();
  for (const TextRun* t : doc->textRuns(0))
    if (t->at.y() == next) {
      EXPECT_EQ(t->colour, kNavy.rgba()) << "the colour returns: " << qPrintable(t->text);
    }
}

TEST_F(VehiclePrintoutTest, ALongScheduleContinuesUnderTheRepeatedHeadingWithoutLosingARow) {
  fillSchedule(50);
  const auto doc = build(2);
  ASSERT_EQ(doc->pageCount(), 2);
  std::vector<int> order;
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(runs(*doc, p, "Maintenance").size(), 1u);
    EXPECT_EQ(runs(*doc, p, "  Maintenance Information").size(), 1u);
    const TextRun* headings = run(*doc, p, "Mileage");
    ASSERT_TRUE(headings);
    for (const TextRun* r : doc->textRuns(p)) {
      if (!r->text.startsWith(u"  Action ")) continue;
      // "  Action " is 9 characters long with its two leading blanks, so "  Action 12" leaves 12.
      // Comparing the collected numbers with 0 to 49 finds lost, repeated and misplaced rows
      // alike.
      order.push_back(r->text.mid(9).toInt());
      EXPECT_GT(r->at.y(), headings->at.y()) << "rows below the headings";
      EXPECT_LE(r->at.y(), H() - 300) << "no row begins below the page check";
    }
  }
  EXPECT_EQ(run(*doc, 1, "Page 2") != nullptr, true);
  ASSERT_EQ(order.size(), 50u) << "every row once";
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[size_t(i)], i);
}

TEST_F(VehiclePrintoutTest, APageFilledByTheLastRowContinuesWithTheHeadingAlone) {
  fillSchedule(50);
  // How many rows fit depends on the font metrics, so a first build counts them and the second
  // uses just that number. The last row then fills the page and a second page begins although no
  // row is left for it.
  auto doc = build(2);
  int onFirst = 0;
  for (const TextRun* r : doc->textRuns(0)) onFirst += r->text.startsWith(u"  Action ");
  ASSERT_GT(onFirst, 0);
  ASSERT_LT(onFirst, 50);
  // Without this the rows of the first fill beyond onFirst would still be in the schedule and
  // print on the second page.
  s.schedule = {};
  fillSchedule(onFirst);
  doc = build(2);
  ASSERT_EQ(doc->pageCount(), 2);
  EXPECT_TRUE(run(*doc, 1, "Interval Between Actions"));
  for (const TextRun* r : doc->textRuns(1)) EXPECT_FALSE(r->text.startsWith(u"  Action ")) << qPrintable(r->text);
}

TEST_F(VehiclePrintoutTest, ALargeFontStillPutsEveryRowUnderAHeadingAboveTheBottomEdge) {
  FontChoice big = printerFont();
  big.size = 30;
  fillSchedule(50);
  // The page count is left open here; what matters is that each page has its headings and that no
  // text passes the bottom edge.
  BuildVehiclePrintout(l, big, {2, 0, false, false, false}, s);
  const auto doc = l.document();
  std::vector<int> order;
  for (int p = 0; p < doc->pageCount(); ++p) {
    const TextRun* headings = run(*doc, p, "Mileage");
    ASSERT_TRUE(headings) << "page " << p + 1;
    for (const TextRun* r : doc->textRuns(p))
      if (r->text.startsWith(u"  Action ")) {
        order.push_back(r->text.mid(9).toInt());
        EXPECT_GT(r->at.y(), headings->at.y());
      }
    EXPECT_LE(lowestTextBottom(*doc, p), H()) << "page " << p + 1;
  }
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[size_t(i)], i);
}

TEST_F(VehiclePrintoutTest, SectionsPrintTwoPointsSmallerInThePrinterFontsStyles) {
  FontChoice f = printerFont();
  // Underline is the style most easily lost, as the column headings switch it on and "or" goes
  // without it. With the printer's own underline set, the schedule row laid after them shows
  // whether it came back.
  f.italic = true;
  f.underline = true;
  f.strikethru = true;
  scheduleRow(0, {"Rotate Tires", "6,000", "6", "40,000", "1/5/2014", "20", "4,000", "3 mos."});
  BuildVehiclePrintout(l, f, {3, 0, false, false, false}, s);
  const auto doc = l.document();
  const TextRun* title = run(*doc, 0, kTitle);
  ASSERT_TRUE(title);
  const FontSpec& tf = doc->font(title->font);
  EXPECT_EQ(tf.size, 14);
  EXPECT_TRUE(tf.bold && tf.italic && tf.underline && tf.strikethru);
  for (const char* text : {"Information", "VIN: ", "  Rotate Tires", "4,000", "or"}) {
    const TextRun* r = run(*doc, 0, text);
    ASSERT_TRUE(r) << text;
    const FontSpec& rf = doc->font(r->font);
    EXPECT_EQ(rf.name, f.name) << text;
    EXPECT_EQ(rf.size, 12) << text;
    EXPECT_TRUE(rf.bold && rf.italic && rf.strikethru) << text;
    // The view compares characters; a plain text != "or" would compare two addresses.
    EXPECT_EQ(rf.underline, QByteArrayView(text) != "or") << "the printer's underline comes back after the headings";
  }
}

// ---- Borders.

TEST_F(VehiclePrintoutTest, OnlyTheLastOfTheChosenSectionsDrawsTheBorder) {
  fillSchedule(3);
  // The counts are running totals: for code 1 the box comes with the Information section, and the
  // Maintenance call after it adds none. Codes 6, 7, 8 and 20 get no box from either section,
  // since the repairs section that ends them draws it.
  struct Case {
    int code;
    bool border;
    int afterInformation;  // boxes once the Information section is printed
    int afterMaintenance;  // and once the Maintenance section is printed after it
  };
  const Case cases[] = {{1, true, 1, 1}, {2, true, 0, 1},  {3, true, 0, 1},  {6, true, 0, 0}, {7, true, 0, 0},
                        {8, true, 0, 0}, {20, true, 0, 0}, {1, false, 0, 0}, {3, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " border " << c.border);
    VehiclePrinter p(l, printerFont(), {c.code, 0, false, false, c.border}, s);
    // The sections are called one at a time without the builder, so the test itself has to empty
    // the layout, set the margins and start the document.
    l.clear();
    l.setMargins(0, 0, 0, 0);
    l.startDoc();
    p.PrintPageHeader();
    p.PrintInformationSection();
    // Needed for code 1, whose box belongs under the Information section even if the next call
    // moves the position.
    const double informationEnd = l.currentY();
    EXPECT_EQ(int(boxes(*l.document(), 0).size()), c.afterInformation);
    p.PrintMaintenanceSection();
    const auto all = boxes(*l.document(), 0);
    ASSERT_EQ(int(all.size()), c.afterMaintenance);
    if (!all.empty()) {
      const double end = c.afterInformation ? informationEnd : l.currentY();
      EXPECT_EQ(all.back(), QRectF(QPointF(0, 100), QPointF(W(), end + 60))) << "under the section's last line";
    }
  }
}

TEST_F(VehiclePrintoutTest, AContinuedScheduleClosesEachPageWithItsBorder) {
  fillSchedule(50);
  auto doc = build(3, 0, false, false, true);
  ASSERT_EQ(doc->pageCount(), 2);
  for (int p = 0; p < 2; ++p) {
    // A page that is left gets its box under its own last line and not at the edge of the paper,
    // so the bottom is worked out from the text of that page.
    const auto b = boxes(*doc, p);
    ASSERT_EQ(b.size(), 1u) << "page " << p + 1;
    EXPECT_EQ(b[0].top(), 100);
    EXPECT_EQ(b[0].left(), 0);
    EXPECT_EQ(b[0].right(), W());
    EXPECT_NEAR(b[0].bottom(), lowestTextBottom(*doc, p) + 60, 0.01) << "60 twips under the last line";
  }
  doc = build(3);
  for (int p = 0; p < doc->pageCount(); ++p) EXPECT_TRUE(boxes(*doc, p).empty());
}

// ---- On paper.

TEST_F(VehiclePrintoutTest, ThePrintoutWrittenAsPdfReadsBackInPlace) {
  // Reading the words back needs an outside tool, so the test is skipped rather than failed where
  // that is absent.
  if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
  s.fields[5] = QStringLiteral("1FAHP3F2");
  scheduleRow(0, {"Change Oil and Filter", "3,000", "3", "42,000", "1/5/2014", "30", "-120", "1 mos."}, {1, 7});
  const auto doc = build(3, 0, false, false, true);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("vehicle.pdf"));
  ASSERT_EQ(writePdf(*doc, pdf), PrintResult::Printed);
  const QList<test::PdfWord> words = test::pdfWords(pdf);
  // pdftotext writes its words as XHTML text, so "<=" reads back escaped.
  for (const char* w : {"Focus", "Information", "1FAHP3F2", "Maintenance", "Interval", "$30.00", "-120", "&lt;="})
    EXPECT_TRUE(test::findWord(words, QString::fromUtf8(w))) << w;
  const test::PdfWord* marker = test::findWord(words, QStringLiteral("&lt;="));
  ASSERT_TRUE(marker);
  // Where the page is placed inside the edge room of the paper.
  const QTransform placed = pagePlacement(*doc, marker->page - 1);
  // The PDF box is in points and the layout in twips, 20 to a point, so the tolerance of 40 is 2
  // points. Word pages count from 1 and document pages from 0, hence the minus 1 above. The left
  // edge alone is compared, so any y would do for the transform.
  EXPECT_NEAR(marker->box.left() * 20, placed.map(QPointF(W() / 1.05, 0)).x(), 40) << "points to twips";
}

}  // namespace
}  // namespace qm::vehiclehistory
