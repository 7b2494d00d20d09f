/*
 * Checks the maintenance action report in steps: which vehicles it lists, which schedule rows it
 * prints, and how its pages and the blank data worksheet are laid out. The listing rule goes by
 * the remaining texts and red marks of a row, while the printing rule computes from its interval,
 * months, last reading and date, so each has its own table of cases. The page tests share one
 * layout and one font. They set these up first, let report() run the printer from start to end,
 * and look up runs in the resulting page model by their exact text.
 */
#include "vehiclehistory/actionreport.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <map>
#include <vector>

#include "platform/print/printlayout.h"

namespace qm::vehiclehistory {
namespace {

// Fixed so that the day counts in the cases stay true and the date line has a known weekday.
const QDate kToday(2026, 3, 15);  // a Sunday
const QColor kNavy(0, 0, 128);

// A schedule row as the due rule leaves it: columns 1 to 8 and the columns drawn red (1-based).
PrintedScheduleRow scheduleRow(std::array<const char*, 8> cells, std::initializer_list<int> redColumns = {}) {
  PrintedScheduleRow row;
  // The columns are action name, distance interval, months, last reading, last date, cost,
  // remaining distance and remaining time. Cells are indexed from 0, so the remaining distance is
  // cells[6].
  for (size_t c = 0; c < 8; ++c) row.cells[c] = QString::fromUtf8(cells[c]);
  // Column numbers count from 1 here: column 7 sets red[6].
  for (int c : redColumns) row.red[size_t(c - 1)] = true;
  return row;
}

// A vehicle at 44,800 whose seven preset actions are all far from due.
ReportVehicle farOffVehicle() {
  ReportVehicle v;
  v.info[1] = QStringLiteral("2014");
  v.info[2] = QStringLiteral("Honda");
  v.info[3] = QStringLiteral("Civic");
  v.info[4] = QStringLiteral("44,800");
  const char* names[7] = {"Change Oil and Filter", "Rotate Tires",        "Inspect Brake Linings", "Replace Air Filter",
                          "Replace Coolant",       "Replace Spark Plugs", "Replace Timing Belt"};
  // 59,200 is 44,000 + 60,000 - 44,800, far outside the 500 window, and 46 months is not a text in
  // days. The rows after these seven stay empty until a test fills them.
  for (size_t r = 0; r < 7; ++r)
    v.rows[r] = scheduleRow({names[r], "60,000", "48", "44,000", "1/10/2026", "$30.00", "59,200", "46 mos."});
  return v;
}

// The boxes ticked, by their indexes: "" none, "02" the 15-day and the 250 boxes.
ReportBoxes ticked(const char* boxes) {
  // The braces clear all boxes first. Index 0 is the 15-day box, 1 the 30-day box, 2 the 250 box
  // and 3 the 500 box. Each character is used as an index, so the string may hold only these
  // digits.
  ReportBoxes b{};
  for (const char* p = boxes; *p; ++p) b[size_t(*p - '0')] = true;
  return b;
}

// Every setting of the boxes that the pairs allow.
std::vector<const char*> everyBoxSetting() { return {"", "0", "1", "2", "3", "02", "03", "12", "13"}; }

// ---- Which vehicles are listed.

TEST(ActionReportListing, WindowsOfTheBoxesOnTheShownRemainingTexts) {
  struct Case {
    const char* what;
    const char* remaining;  // column 7
    const char* time;       // column 8
    const char* boxes;
    bool listed;
  };
  // A window includes its limit: 250 counts for the 250 box and 251 does not. "1,200" must be read
  // as 1200, since stopping at the comma would give 1 and list the vehicle. Time counts only when
  // given in days, so "1 mos." is not taken for 1 day.
  const Case cases[] = {
      {"200 away, no box", "200", "2 mos.", "", false},
      {"200 away, 250 box", "200", "2 mos.", "2", true},
      {"200 away, 500 box", "200", "2 mos.", "3", true},
      {"exactly 250, 250 box", "250", "2 mos.", "2", true},
      {"251, 250 box", "251", "2 mos.", "2", false},
      {"251, 500 box", "251", "2 mos.", "3", true},
      {"exactly 500, 500 box", "500", "2 mos.", "3", true},
      {"501, 500 box", "501", "2 mos.", "3", false},
      {"1,200 read with its separator", "1,200", "2 mos.", "3", false},
      {"1 away", "1", "2 mos.", "2", true},
      {"no remaining distance", "", "2 mos.", "23", false},
      {"exactly 15 days, 15-day box", "2,000", "15 days", "0", true},
      {"16 days, 15-day box", "2,000", "16 days", "0", false},
      {"16 days, 30-day box", "2,000", "16 days", "1", true},
      {"exactly 30 days, 30-day box", "2,000", "30 days", "1", true},
      {"31 days, 30-day box", "2,000", "31 days", "1", false},
      {"45 days, either day box", "2,000", "45 days", "01", false},
      {"1 day", "2,000", "1 day", "0", true},
      {"days in capitals", "2,000", "5 DAYS", "0", true},
      {"months are not days", "2,000", "1 mos.", "01", false},
      {"days with a distance box only", "2,000", "5 days", "3", false},
  };
  for (const Case& c : cases) {
    // Only row 0 changes. The six other preset rows are out of reach of every window, so the
    // result rests on this row alone.
    ReportVehicle v = farOffVehicle();
    v.rows[0].cells[6] = QString::fromUtf8(c.remaining);
    v.rows[0].cells[7] = QString::fromUtf8(c.time);
    EXPECT_EQ(reportListsVehicle(v, ticked(c.boxes)), c.listed) << c.what;
  }
  EXPECT_FALSE(reportListsVehicle(farOffVehicle(), ticked("03")));
}

TEST(ActionReportListing, OverdueRowsListTheVehicleWithEveryBoxSetting) {
  // Overdue by time (-3 days), by distance (-120) and due exactly now (remaining 0 shows empty).
  const PrintedScheduleRow overdue[] = {
      scheduleRow({"Rotate Tires", "6,000", "6", "38,000", "9/18/2025", "", "1,000", "-3 days"}, {1, 8}),
      scheduleRow({"Rotate Tires", "6,000", "6", "38,680", "1/10/2026", "", "-120", "4 mos."}, {1, 7}),
      scheduleRow({"Rotate Tires", "6,000", "6", "38,800", "1/10/2026", "", "", "4 mos."}, {1, 7}),
  };
  // The -120 is 38,680 + 6,000 - 44,800, and 38,800 gives exactly 0. The third row has no negative
  // text to go by, so its red marks have to list the vehicle.
  for (const PrintedScheduleRow& row : overdue)
    for (const char* boxes : everyBoxSetting()) {
      ReportVehicle v = farOffVehicle();
      v.rows[30] = row;  // any row, not only the first ones
      EXPECT_TRUE(reportListsVehicle(v, ticked(boxes))) << row.cells[7].toStdString() << " boxes " << boxes;
    }
}

TEST(ActionReportListing, ARowWithoutANameNeverListsTheVehicle) {
  // The due rule leaves such a row unmarked and without remaining texts; its values lie
  // inside the 250 and the 15-day windows.
  ReportVehicle v = farOffVehicle();
  // 42,000 + 3,000 - 44,800 leaves 200, and three months after 12/30/2025 is 3/30/2026, 15 days
  // ahead. With no remaining texts and no red marks, the listing rule finds nothing to go by.
  v.rows[9] = scheduleRow({"", "3,000", "3", "42,000", "12/30/2025", "", "", ""});
  for (const char* boxes : everyBoxSetting()) EXPECT_FALSE(reportListsVehicle(v, ticked(boxes))) << boxes;
  // The printing rule reads the values, and would print it.
  EXPECT_TRUE(reportPrintsRow(v, 9, ticked("2"), kToday));
  EXPECT_TRUE(reportPrintsRow(v, 9, ticked("0"), kToday));
}

// ---- Which rows are printed.

TEST(ActionReportRows, PrintingRuleReadsTheRowValues) {
  // The distance left is last reading + interval - odometer: 42,050 + 3,000 - 44,800 = 250. The
  // days left run from today to the last date plus the months: 12/31/2025 plus 3 is 3/31/2026, 16
  // days. The windows start at 1, so an action due today or at exactly 0 needs its red mark to be
  // printed.
  struct Case {
    const char* what;
    const char* interval;
    // Empty or zero months switch the day windows off. An empty interval, by contrast, counts as
    // 0: 45,000 + 0 - 44,800 is 200 and falls within the 250 box.
    const char* months;
    const char* last;
    const char* date;
    // A red action name prints the row by itself, with no box ticked.
    bool actionRed;
    const char* boxes;
    bool printed;
  };
  // Today 3/15/2026, odometer 44,800.
  const Case cases[] = {
      {"due by the mark, no box", "3,000", "3", "40,000", "1/10/2026", true, "", true},
      {"due in exactly 15 days", "", "3", "", "12/30/2025", false, "0", true},
      {"due in 15 days, written mm/dd/yy", "", "3", "", "12/30/25", false, "0", true},
      {"due in 16 days, 15-day box", "", "3", "", "12/31/2025", false, "0", false},
      {"due in 16 days, 30-day box", "", "3", "", "12/31/2025", false, "1", true},
      {"due in 45 days (next month)", "", "3", "", "1/29/2026", false, "01", false},
      {"due in two months", "", "3", "", "2/19/2026", false, "1", false},
      {"due tomorrow", "", "1", "", "2/16/2026", false, "0", true},
      {"due today is no window's", "", "1", "", "2/15/2026", false, "01", false},
      {"no months", "", "", "", "12/30/2025", false, "01", false},
      {"zero months", "", "0", "", "12/30/2025", false, "01", false},
      {"no last date", "", "3", "", "", false, "01", false},
      {"days with a distance box", "", "3", "", "12/30/2025", false, "3", false},
      {"200 away, 250 box", "3,000", "", "42,000", "", false, "2", true},
      {"200 away, 500 box", "3,000", "", "42,000", "", false, "3", true},
      {"200 away, no box", "3,000", "", "42,000", "", false, "", false},
      {"exactly 250", "3,000", "", "42,050", "", false, "2", true},
      {"251, 250 box", "3,000", "", "42,051", "", false, "2", false},
      {"251, 500 box", "3,000", "", "42,051", "", false, "3", true},
      {"exactly 500", "3,000", "", "42,300", "", false, "3", true},
      {"501", "3,000", "", "42,301", "", false, "3", false},
      {"exactly 0 is no window's", "3,000", "", "41,800", "", false, "23", false},
      {"plain numbers", "3000", "", "42000", "", false, "2", true},
      {"an empty interval counts 0", "", "", "45,000", "", false, "2", true},
      {"distance with a day box", "3,000", "", "42,000", "", false, "1", false},
  };
  for (const Case& c : cases) {
    ReportVehicle v = farOffVehicle();
    // Columns 7 and 8 are empty, so a row printed without the red mark is printed from its values.
    v.rows[12] = scheduleRow({"Wash and Wax", c.interval, c.months, c.last, c.date, "", "", ""}, {});
    v.rows[12].red[0] = c.actionRed;
    EXPECT_EQ(reportPrintsRow(v, 12, ticked(c.boxes), kToday), c.printed) << c.what;
  }
  // Row indexes run from 0 to 49; an index on either side gives false, whatever the boxes.
  EXPECT_FALSE(reportPrintsRow(farOffVehicle(), -1, ticked("0123"), kToday));
  EXPECT_FALSE(reportPrintsRow(farOffVehicle(), 50, ticked("0123"), kToday));
}

// ---- The report's pages.

struct Placed {
  int page;
  // Points into the document, so it is valid only while the caller holds that document.
  const TextRun* run;
};

class ActionReportLayoutTest : public ::testing::Test {
 protected:
  ActionReportLayoutTest() {
    font.name = QStringLiteral("Times New Roman");
    font.size = 14;
    font.colour = kNavy;
  }

  // A vehicle with an action overdue by distance (row 0), one due at exactly 0 (row 1) and
  // a custom action due in 5 days (row 8), listed with the 15-day box.
  ReportVehicle dueVehicle() {
    ReportVehicle v = farOffVehicle();
    // The spaces at the end have to be trimmed, since the expected title has a single space
    // between the model and the bracket.
    v.info[3] = QStringLiteral("Civic  ");
    v.info[5] = QStringLiteral("1HGCM82633A004352");
    // The cost is stored as a bare number and expected on the page as currency, 30 as $30.00.
    v.rows[0] =
        scheduleRow({"Change Oil and Filter", "3,000", "6", "43,000", "12/1/2025", "30", "-1,200", "3 mos."}, {1, 7});
    // 38,800 + 6,000 - 44,800 is 0, which no window takes, so this row is printed by its red
    // marks.
    v.rows[1] = scheduleRow({"Rotate Tires", "6,000", "6", "38,800", "1/10/2026", "", "", "4 mos."}, {1, 7});
    // One month after 2/20/2026 is 3/20/2026, 5 days ahead. The row carries no red, so it needs
    // one of the day boxes to be printed.
    v.rows[8] = scheduleRow({"Wash and Wax", "", "1", "", "2/20/2026", "45", "", "5 days"});
    return v;
  }

  std::shared_ptr<const PrintDocument> report(const std::vector<ReportVehicle>& vehicles, const char* boxes,
                                              bool border = false, bool kilometres = false) {
    // The printer works on the fixture's layout and font, so a test sets font size, orientation
    // and page size before calling this. The order is fixed: start the document, add the vehicles,
    // end it, and only then take the document.
    ActionReportPrinter p(l, font, ticked(boxes), border, kilometres, QStringLiteral("Current Odometer Reading:"),
                          kToday);
    p.StartActionReportDocument();
    for (const ReportVehicle& v : vehicles) p.addVehicle(v);
    // Both flags have to be back at 0 once the vehicles are printed, also after a table that went
    // over several pages.
    EXPECT_EQ(p.ReportContinuationFlag, 0);
    EXPECT_EQ(p.ReportDueCellFlag, 0);
    p.endDocument();
    return l.document();
  }

  // Matches the whole text, so " Action 1" does not find " Action 10". Results come page by page
  // and in drawing order, which the heading test uses to tell equal headings apart.
  static std::vector<Placed> find(const PrintDocument& doc, const QString& text) {
    std::vector<Placed> found;
    for (int p = 0; p < doc.pageCount(); ++p)
      for (const TextRun* r : doc.textRuns(p))
        if (r->text == text) found.push_back({p, r});
    return found;
  }
  // Gives the first match on the page asked for, or null if that page has none, even when other
  // pages do.
  static const TextRun* one(const PrintDocument& doc, const QString& text, int page = 0) {
    for (const Placed& p : find(doc, text))
      if (p.page == page) return p.run;
    return nullptr;
  }
  // Measured in the run's own font, since title, date line and rows differ in size and style.
  // fontInTwips() puts the width in the same unit as the positions.
  static double width(const PrintDocument& doc, const TextRun& r) {
    return QFontMetricsF(fontInTwips(doc.font(r.font))).horizontalAdvance(r.text);
  }
  static std::vector<LineOp> lines(const PrintDocument& doc, int page) {
    std::vector<LineOp> out;
    for (const PageOp& op : doc.page(page)->ops)
      if (const auto* line = std::get_if<LineOp>(&op)) out.push_back(*line);
    return out;
  }
  static std::vector<BoxOp> boxes(const PrintDocument& doc, int page) {
    std::vector<BoxOp> out;
    for (const PageOp& op : doc.page(page)->ops)
      if (const auto* box = std::get_if<BoxOp>(&op)) out.push_back(*box);
    return out;
  }

  // After report() the tests ask this layout for lineHeight() and take it as the height of a table
  // row, so printing has to end with a font of that height still set.
  PrintLayout l;
  FontChoice font;
};

TEST_F(ActionReportLayoutTest, VehicleHeadingTitleDateAndOdometer) {
  struct Case {
    const char* vin;
    const char* title;
  };
  // A VIN that is empty or only spaces drops the whole bracket, not just the number in it.
  const Case cases[] = {
      {"1HGCM82633A004352", "2014 Honda Civic (VIN - 1HGCM82633A004352)"},
      {"", "2014 Honda Civic"},
      {"   ", "2014 Honda Civic"},
  };
  for (const Case& c : cases) {
    ReportVehicle v = dueVehicle();
    v.info[5] = QString::fromUtf8(c.vin);
    const auto doc = report({v}, "0");
    const double W = l.pageWidth();
    const TextRun* title = one(*doc, QString::fromUtf8(c.title));
    ASSERT_TRUE(title) << c.title;
    EXPECT_TRUE(doc->font(title->font).bold);
    EXPECT_TRUE(doc->font(title->font).underline);
    // The title takes the chosen size of 14. The date line under it is printed at 12, neither bold
    // nor underlined, so the title's style must not carry over.
    EXPECT_EQ(doc->font(title->font).size, 14);
    EXPECT_EQ(title->colour, kNavy.rgba());
    EXPECT_NEAR(title->at.x() + width(*doc, *title) / 2, W / 2, 1);

    const TextRun* printed = one(*doc, QStringLiteral("Printed: Sunday, March 15, 2026"));
    const TextRun* odometer = one(*doc, QStringLiteral("Current Odometer Reading: 44,800"));
    ASSERT_TRUE(printed && odometer);
    EXPECT_EQ(printed->at.x(), 200);
    EXPECT_GT(printed->at.y(), title->at.y());
    EXPECT_EQ(odometer->at.y(), printed->at.y());
    // The odometer text is right-aligned: its right end lies 200 twips from the edge, as the
    // date's left end does on the other side.
    EXPECT_NEAR(odometer->at.x() + width(*doc, *odometer), W - 200, 1);
    EXPECT_EQ(doc->font(printed->font).size, 12);
    EXPECT_FALSE(doc->font(printed->font).underline);
    EXPECT_FALSE(doc->font(printed->font).bold);
  }
}

TEST_F(ActionReportLayoutTest, HeadingsAndRowsAtTheirFractionsInEitherOrientationAndUnit) {
  struct Column {
    const char* miles;
    const char* kilometres;
    // Divisor of the page width. On a page of 12,240 twips the first column ends at 12,240 / 3.7,
    // about 3,308, and in landscape at 15,840 / 3.7, about 4,281.
    double at;
    int align;  // -1 right-aligned, 0 centred
  };
  // The spaces are part of the texts and count in their widths. In kilometres the two distance
  // headings differ by their spaces; in miles they are equal.
  const Column columns[] = {{" Miles ", " Kms. ", 3.7, -1},     {"or", "or", 3.37, 0},
                            {" Months ", " Months ", 2.8, 0},   {"Mileage", "Kilometers", 2.0, -1},
                            {" Date ", " Date ", 1.75, 0},      {" Cost ", " Cost ", 1.4, -1},
                            {" Miles ", "  Kms.  ", 1.215, -1}, {" Time ", " Time ", 1.1, 0}};
  for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
    for (const bool kilometres : {false, true}) {
      SCOPED_TRACE(testing::Message() << "landscape " << (orientation == QPageLayout::Landscape) << " km "
                                      << kilometres);
      l.setOrientation(orientation);
      const auto doc = report({dueVehicle()}, "0", false, kilometres);
      const double W = l.pageWidth();
      const auto placedAt = [&](const TextRun* r, double at, int align) {
        ASSERT_TRUE(r);
        // A run's position is its left end, so the full width is added to reach a right-aligned
        // column and half of it to reach a centred one.
        const double w = width(*doc, *r);
        EXPECT_NEAR(r->at.x() + (align < 0 ? w : w / 2), W / at, 1) << r->text.toStdString();
      };

      const TextRun* group = one(*doc, QStringLiteral("Interval Between Actions"));
      placedAt(group, 3.43, 0);
      placedAt(one(*doc, QStringLiteral("Last Action")), 1.75, 0);
      placedAt(one(*doc, QStringLiteral("Remaining")), 1.17, 0);
      EXPECT_EQ(one(*doc, QStringLiteral("Remaining"))->at.y(), group->at.y());

      // The two columns called " Miles " in miles are told apart by their order on the line.
      std::map<QString, int> seen;
      double headingY = -1;
      for (const Column& c : columns) {
        const QString text = QString::fromUtf8(kilometres ? c.kilometres : c.miles);
        const auto all = find(*doc, text);
        // Counts how often this text came up before: the first " Miles " takes all[0] and is
        // checked at 3.7, the second takes all[1] and is checked at 1.215.
        const size_t n = size_t(seen[text]++);
        ASSERT_GT(all.size(), n) << text.toStdString();
        const TextRun* r = all[n].run;
        placedAt(r, c.at, c.align);
        EXPECT_EQ(doc->font(r->font).underline, text != QStringLiteral("or")) << text.toStdString();
        if (headingY < 0) headingY = r->at.y();
        EXPECT_EQ(r->at.y(), headingY);
        EXPECT_GT(headingY, group->at.y());
      }

      const TextRun* name = one(*doc, QStringLiteral(" Change Oil and Filter"));
      ASSERT_TRUE(name);
      EXPECT_EQ(name->at.x(), 0);
      EXPECT_GE(name->at.y(), headingY + l.lineHeight() + 20 - 1);
      const std::pair<const char*, std::pair<double, int>> cells[] = {
          {"3,000", {3.7, -1}},  {"6", {2.8, 0}},         {"43,000", {2.0, -1}}, {"12/1/2025", {1.75, 0}},
          {"$30.00", {1.4, -1}}, {"-1,200", {1.215, -1}}, {"3 mos.", {1.1, 0}}};
      for (const auto& [text, place] : cells) {
        const TextRun* r = nullptr;
        // Texts such as "6" stand in more than one row, so only a run at the height of this
        // action's name counts.
        for (const Placed& p : find(*doc, QString::fromUtf8(text)))
          if (p.run->at.y() == name->at.y()) r = p.run;
        placedAt(r, place.first, place.second);
      }
    }
}

TEST_F(ActionReportLayoutTest, DueCellsInDarkRedAndTheMarkerForNegativeRemainders) {
  ReportVehicle v = dueVehicle();
  // Every column of row 2 drawn red: only texts 1, 2, 7 and 8 print dark red.
  v.rows[2] = scheduleRow({"Inspect Brake Linings", "6,000", "6", "39,000", "9/1/2025", "12.5", "200", "-14 days"},
                          {1, 2, 3, 4, 5, 6, 7, 8});
  const auto doc = report({v}, "0");
  const double W = l.pageWidth();
  const QRgb dark = kPrintDueColour.rgba();
  const QRgb navy = kNavy.rgba();
  // Collects the runs at the height of the given name, keyed by their text. Equal texts in one row
  // would replace each other, so this suits only rows whose texts differ. Asking the map for a
  // text that is not there gives a null pointer.
  const auto rowOf = [&](const char* name) {
    std::map<QString, const TextRun*> row;
    const TextRun* n = one(*doc, QString::fromUtf8(name));
    EXPECT_TRUE(n) << name;
    if (!n) return row;
    for (const TextRun* r : doc->textRuns(0))
      if (r->at.y() == n->at.y()) row[r->text] = r;
    return row;
  };

  // Overdue by distance only: name, remaining distance and the marker dark red, time not.
  auto row = rowOf(" Change Oil and Filter");
  EXPECT_EQ(row[" Change Oil and Filter"]->colour, dark);
  EXPECT_EQ(row["-1,200"]->colour, dark);
  EXPECT_EQ(row["3 mos."]->colour, navy);
  EXPECT_EQ(row["3,000"]->colour, navy);
  ASSERT_TRUE(row["<="]);
  EXPECT_EQ(row["<="]->colour, dark);
  // The marker's left end is at about 11,657 on a page of 12,240, to the right of the time
  // column's centre at about 11,127.
  EXPECT_NEAR(row["<="]->at.x(), W / 1.05, 1);

  // Due at exactly 0: red, with no marker.
  row = rowOf(" Rotate Tires");
  EXPECT_EQ(row[" Rotate Tires"]->colour, dark);
  EXPECT_FALSE(row.count("<="));

  row = rowOf(" Inspect Brake Linings");
  for (const char* text : {" Inspect Brake Linings", "6,000", "200", "-14 days"})
    EXPECT_EQ(row[text]->colour, dark) << text;
  // Red marks on columns 3 to 6 have no effect on the print. The cost is looked up in its printed
  // form, $12.50 for the stored 12.5.
  for (const char* text : {"6", "39,000", "9/1/2025", "$12.50"}) {
    ASSERT_TRUE(row[text]) << text;
    EXPECT_EQ(row[text]->colour, navy) << text;
  }
  ASSERT_TRUE(row["<="]);  // from the negative time

  // Far-off rows are not printed; the marker is only on the two negative rows.
  EXPECT_TRUE(find(*doc, QStringLiteral(" Replace Coolant")).empty());
  EXPECT_EQ(find(*doc, QStringLiteral("<=")).size(), 2u);
}

TEST_F(ActionReportLayoutTest, CustomActionsOnTheirOwnRowsWithCostsInCurrencyForm) {
  ReportVehicle v = dueVehicle();
  // A cost that is not a number prints as it stands, while "$1,200" in the next row gains its
  // decimals and keeps a single sign and separator.
  v.rows[9] = scheduleRow({"Check Wipers", "", "1", "", "2/21/2026", "n/a", "", "6 days"});
  v.rows[10] = scheduleRow({"Detail Interior", "", "1", "", "2/22/2026", "$1,200", "", "7 days"});
  const auto doc = report({v}, "0");
  const std::pair<const char*, std::vector<const char*>> rows[] = {
      {" Wash and Wax", {"1", "2/20/2026", "$45.00", "5 days"}},
      {" Check Wipers", {"2/21/2026", "n/a", "6 days"}},
      {" Detail Interior", {"2/22/2026", "$1,200.00", "7 days"}},
      {" Rotate Tires", {"6,000", "38,800", "1/10/2026", "4 mos."}},
  };
  double above = 0;
  for (const auto& [name, texts] : rows) {
    const TextRun* n = one(*doc, QString::fromUtf8(name));
    ASSERT_TRUE(n) << name;
    for (const char* text : texts) {
      bool onItsLine = false;
      // The same text may stand in other rows, "6,000" for one, so any match at the name's height
      // will do.
      for (const Placed& p : find(*doc, QString::fromUtf8(text))) onItsLine |= p.run->at.y() == n->at.y();
      EXPECT_TRUE(onItsLine) << name << ": " << text;
    }
    above = std::max(above, n->at.y());
  }
  // Rows keep schedule order: row 1 above row 8 above row 9 above row 10.
  EXPECT_LT(one(*doc, QStringLiteral(" Rotate Tires"))->at.y(), one(*doc, QStringLiteral(" Wash and Wax"))->at.y());
  EXPECT_LT(one(*doc, QStringLiteral(" Wash and Wax"))->at.y(), one(*doc, QStringLiteral(" Check Wipers"))->at.y());
  // Y grows downwards, so the greatest Y collected belongs to the lowest of these rows.
  EXPECT_EQ(above, one(*doc, QStringLiteral(" Detail Interior"))->at.y());
  // An empty cost prints nothing (row 1 has none).
  EXPECT_TRUE(find(*doc, QStringLiteral("$0.00")).empty());
}

TEST_F(ActionReportLayoutTest, TableEndsWithARuleAcrossThePageWithoutBorder) {
  const auto doc = report({dueVehicle(), dueVehicle()}, "0");
  ASSERT_EQ(doc->pageCount(), 1);
  const auto names = find(*doc, QStringLiteral(" Wash and Wax"));
  ASSERT_EQ(names.size(), 2u);
  const double W = l.pageWidth();
  std::vector<double> rules;
  // Keeps only level lines over the full page width; there must be at least one for each of the
  // two tables.
  for (const LineOp& line : lines(*doc, 0))
    if (line.from.x() == 0 && line.to.x() == W && line.from.y() == line.to.y()) rules.push_back(line.from.y());
  ASSERT_GE(rules.size(), 2u);
  // Each table's rule lies right under its last row, and the next heading begins there.
  const double rowBottom = names[0].run->at.y() + l.lineHeight();
  EXPECT_TRUE(std::find(rules.begin(), rules.end(), rowBottom) != rules.end());
  const auto titles = find(*doc, QStringLiteral("2014 Honda Civic (VIN - 1HGCM82633A004352)"));
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_GT(titles[1].run->at.y(), rowBottom);
  EXPECT_TRUE(boxes(*doc, 0).empty());
}

// A vehicle with all 50 actions overdue, named "Action 1" to "Action 50".
ReportVehicle longVehicle() {
  ReportVehicle v = farOffVehicle();
  for (int r = 0; r < kScheduleRows; ++r) {
    // Held in a variable because scheduleRow() takes a plain pointer, which must stay valid until
    // the text is copied into the row.
    const QByteArray name = "Action " + QByteArray::number(r + 1);
    // 41,000 + 3,000 - 44,800 is -800. Column 1 is red, so every row prints even with no box
    // ticked.
    v.rows[size_t(r)] =
        scheduleRow({name.constData(), "3,000", "3", "41,000", "1/10/2025", "$30.00", "-800", "-11 mos."}, {1, 7, 8});
  }
  return v;
}

TEST_F(ActionReportLayoutTest, LongTableBreaksWithTheHeadingsRepeatedAndNoRowLostOrRepeated) {
  // A 20 point line takes about 400 twips, so 50 rows need some 20,000 and cannot fit on one page
  // 15,840 high.
  font.size = 20;
  const auto doc = report({longVehicle()}, "");
  const double H = l.pageHeight();
  ASSERT_GE(doc->pageCount(), 2);
  std::vector<int> rowsOnPage(size_t(doc->pageCount()), 0);
  std::vector<double> lowestRow(size_t(doc->pageCount()), 0);
  double lastY = -1;
  int lastPage = 0;
  for (int r = 1; r <= kScheduleRows; ++r) {
    const auto found = find(*doc, QStringLiteral(" Action %1").arg(r));
    // Exactly one match means that the row was neither dropped at a page break nor printed again
    // after it.
    ASSERT_EQ(found.size(), 1u) << r;
    const Placed& p = found[0];
    // A row starts above the break line, and the rows go on in order.
    EXPECT_LE(p.run->at.y(), H - 1000) << r;
    // Y starts over on a new page, so it is compared only between rows of the same page.
    EXPECT_TRUE(p.page > lastPage || p.run->at.y() > lastY) << r;
    lastPage = p.page;
    lastY = p.run->at.y();
    ++rowsOnPage[size_t(p.page)];
    // Rows arrive in order, so the last value written for a page is that of its lowest row.
    lowestRow[size_t(p.page)] = p.run->at.y();
  }
  for (int page = 0; page < doc->pageCount(); ++page) {
    SCOPED_TRACE(page);
    EXPECT_GE(rowsOnPage[size_t(page)], 1);
    // A page breaks only after the row that ends below the break line.
    if (page < doc->pageCount() - 1) {
      // With H at 15,840 the break line is 14,840. A row reaching from 14,500 to 14,950, say, is
      // still printed on this page, and the row after it opens the next one.
      EXPECT_GT(lowestRow[size_t(page)] + l.lineHeight(), H - 1000);
    }
    // This vehicle has no VIN, so its title ends with the model.
    const TextRun* title = one(*doc, QStringLiteral("2014 Honda Civic"), page);
    const TextRun* group = one(*doc, QStringLiteral("Interval Between Actions"), page);
    const TextRun* heading = one(*doc, QStringLiteral(" Months "), page);
    const TextRun* section = one(*doc, QStringLiteral("Maintenance"), page);
    const TextRun* subtitle = one(*doc, QStringLiteral(" Maintenance Information"), page);
    ASSERT_TRUE(section && subtitle);
    EXPECT_LT(title->at.y(), section->at.y());
    EXPECT_LT(section->at.y(), subtitle->at.y());
    EXPECT_LT(subtitle->at.y(), group->at.y());
    EXPECT_EQ(subtitle->at.x(), 0);
    EXPECT_FALSE(doc->font(section->font).underline);
    const TextRun* first = nullptr;
    for (const TextRun* r : doc->textRuns(page))
      if (r->text.startsWith(QStringLiteral(" Action ")) && !first) first = r;
    ASSERT_TRUE(title && group && heading && first);
    EXPECT_TRUE(one(*doc, QStringLiteral("Printed: Sunday, March 15, 2026"), page));
    EXPECT_LT(title->at.y(), group->at.y());
    EXPECT_LT(group->at.y(), heading->at.y());
    EXPECT_LT(heading->at.y(), first->at.y());
    // Without a border a page break draws nothing; only the table's end has its rule.
    const bool last = page == doc->pageCount() - 1;
    int across = 0;
    // Counts only full-width lines lower than the first row, so any rule drawn with the headings
    // is left out.
    for (const LineOp& line : lines(*doc, page))
      across += line.from.x() == 0 && line.to.x() == l.pageWidth() && line.from.y() > first->at.y();
    EXPECT_EQ(across, last ? 1 : 0);
  }
}

TEST_F(ActionReportLayoutTest, PrintBorderFramesEveryPageFromBelowTheTopToUnderItsLastRow) {
  // A long table breaking over pages, then two short tables sharing the last page.
  font.size = 20;
  const auto doc = report({longVehicle(), dueVehicle(), dueVehicle()}, "0", true);
  const double W = l.pageWidth();
  const double line = l.lineHeight();
  ASSERT_GE(doc->pageCount(), 2);
  for (int page = 0; page < doc->pageCount(); ++page) {
    SCOPED_TRACE(page);
    // Action names start with a space and lie at X 0, and so does the subtitle, which is left out
    // by its text. The greatest Y among the names is that of the page's last row.
    double lowest = 0;
    for (const TextRun* r : doc->textRuns(page))
      if (r->text.startsWith(u' ') && r->at.x() == 0 && r->text != QStringLiteral(" Maintenance Information"))
        lowest = std::max(lowest, r->at.y());
    const auto frames = boxes(*doc, page);
    ASSERT_FALSE(frames.empty());
    // A page with several tables has several frames, and all of them start at 100, not at their
    // own table. They are outlines only.
    for (const BoxOp& b : frames) {
      EXPECT_EQ(b.rect.top(), 100);
      EXPECT_EQ(b.rect.left(), 0);
      EXPECT_EQ(b.rect.right(), W);
      EXPECT_FALSE(b.filled);
    }
    // The page's last frame encloses every table on it, to 60 under its last row.
    EXPECT_NEAR(frames.back().rect.bottom(), lowest + line + 60, 0.5);
    // With the border no table ends with a rule across the page under its rows.
    for (const LineOp& rule : lines(*doc, page)) EXPECT_LE(rule.from.y(), lowest);
  }
  // One frame at each break inside the long table and one at the end of each table.
  size_t frames = 0;
  for (int page = 0; page < doc->pageCount(); ++page) frames += boxes(*doc, page).size();
  const auto lastRow = find(*doc, QStringLiteral(" Action 50"));
  ASSERT_EQ(lastRow.size(), 1u);
  // Pages count from 0, so the page of the last long row equals the number of breaks before it. If
  // that is page 2, there are 2 frames for the breaks and 3 for the table ends, 5 in all.
  EXPECT_EQ(frames, size_t(lastRow[0].page) + 3);
}

TEST_F(ActionReportLayoutTest, HeadingLowOnAPageMovesToTheNextOnlyWhenThePageHoldsSomething) {
  // A small font, so that heading and table fit under a heading started 2,900 twips above
  // the bottom edge.
  font.size = 8;
  const double H = l.pageHeight();
  struct Case {
    const char* what;
    bool firstVehicle;  // a vehicle printed on page 1 before
    // The limit is H - 3000. A start 2,900 above the bottom edge is already past it, so the
    // heading moves at once. A start 3,200 above is not, but the heading's own height carries it
    // past the limit, so it appears on this page and again on the next, where the table follows.
    double startFromBottom;
    std::vector<int> titlePages;  // the pages that show the second heading
  };
  const Case cases[] = {
      {"room enough", true, 4500, {0}},
      {"starts below H - 3000", true, 2900, {1}},
      {"ends below H - 3000: printed again on the next page", true, 3200, {0, 1}},
      {"an empty page keeps it", false, 2900, {0}},
  };
  for (const Case& c : cases) {
    ReportVehicle first = dueVehicle();
    // Another make, so the search for the second title does not find this vehicle's.
    first.info[2] = QStringLiteral("Ford");
    ActionReportPrinter p(l, font, ticked("0"), false, false, QStringLiteral("Current Odometer Reading:"), kToday);
    // The cases share one layout and count pages from 0, so this call has to begin a new document
    // each time.
    p.StartActionReportDocument();
    if (c.firstVehicle) p.addVehicle(first);
    // Puts the second heading at the height under test. This must come after the first vehicle,
    // whose printing moves the position itself. report() has no such step, so the printer is
    // driven directly here.
    l.setCurrentY(H - c.startFromBottom);
    const ReportVehicle second = dueVehicle();
    p.addVehicle(second);
    p.endDocument();
    const auto doc = l.document();
    std::vector<int> pages;
    for (const Placed& t : find(*doc, QStringLiteral("2014 Honda Civic (VIN - 1HGCM82633A004352)")))
      pages.push_back(t.page);
    EXPECT_EQ(pages, c.titlePages) << c.what;
    // The table follows the last heading.
    const auto rows = find(*doc, QStringLiteral(" Wash and Wax"));
    ASSERT_FALSE(rows.empty()) << c.what;
    // Both vehicles have this action; the second one's comes last in page order.
    EXPECT_EQ(rows.back().page, c.titlePages.back()) << c.what;
  }
}

// Two inches are 2,880 twips, so H - 3000 is -120 and any heading starts past the limit. If that
// alone moved it on, no page would take it; a page that is still empty has to accept the heading.
TEST_F(ActionReportLayoutTest, SmallPageInALargeFontStillEnds) {
  // A page lower than the heading's room, in a font whose heading alone fills it.
  l.setPageSize(QPageSize(QSizeF(3, 2), QPageSize::Inch));
  font.size = 30;
  ReportVehicle v = longVehicle();
  // Leaves the first ten actions, so the two vehicles give 20 rows and each name is found twice.
  for (int r = 10; r < kScheduleRows; ++r) v.rows[size_t(r)] = PrintedScheduleRow{};
  const auto doc = report({v, v}, "");
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(find(*doc, QStringLiteral(" Action %1").arg(r)).size(), 2u) << r;
  EXPECT_LT(doc->pageCount(), 200);
}

// ---- The data worksheet.

std::array<QString, 24> worksheetCaptions(bool fullScreen) {
  // Only 22 of the 24 entries get a caption. The last two stay empty, and the count of runs in the
  // worksheet test leaves no room for a line of theirs.
  const char* texts[22] = {"Year:",
                           "Make:",
                           "Model:",
                           "Current Odometer Reading:",
                           "VIN:",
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
  std::array<QString, 24> captions;
  for (size_t i = 0; i < 22; ++i) captions[i] = QString::fromUtf8(texts[i]);
  if (fullScreen) captions[3] = QStringLiteral("Odometer Reading:");
  return captions;
}

TEST_F(ActionReportLayoutTest, WorksheetLinesInBothUnits) {
  // Each heading line is a single run whose columns are set apart by spaces, so the text has to
  // match to the last space.
  const QString milesLine =
      QString(42, u' ') +
      QStringLiteral("     Miles          Months               Miles               Date               Cost");
  const QString kmLine =
      QString(42, u' ') +
      QStringLiteral("Kilometers      Months          Kilometers           Date                Cost");
  const QString groupLine =
      QString(37, u' ') + QStringLiteral("   Interval Between Actions                               Last Action");
  const QString blanks = QStringLiteral(" _________      ______          _________      _________      _________");
  for (const bool kilometres : {false, true})
    for (const bool fullScreen : {false, true}) {
      SCOPED_TRACE(testing::Message() << "km " << kilometres << " full screen " << fullScreen);
      const auto captions = worksheetCaptions(fullScreen);
      // The four passes share one layout, so each call must begin its own document; otherwise the
      // page and run counts below would grow from pass to pass.
      BuildDataWorksheet(l, font, captions, kilometres);
      const auto doc = l.document();
      ASSERT_EQ(doc->pageCount(), 1);
      const double W = l.pageWidth();
      const auto runs = doc->textRuns(0);

      const TextRun* title = one(*doc, QStringLiteral(" Company Vehicle Maintenance Tracker Data Worksheet"));
      ASSERT_TRUE(title);
      EXPECT_EQ(doc->font(title->font).size, 14);
      EXPECT_NEAR(title->at.x() + width(*doc, *title) / 2, W / 2, 1);
      EXPECT_EQ(title->colour, kNavy.rgba());

      // The information captions in order, a line of 27 underscores each (44 for the last),
      // 100 twips apart, with an empty line after the 7th, 10th and 14th.
      const double line = [&] {
        PrintLayout m;
        m.setFontSize(12);
        return m.lineHeight();
      }();
      const TextRun* info = one(*doc, QStringLiteral("** Information Data **"));
      ASSERT_TRUE(info);
      EXPECT_EQ(info->at.x(), 600);
      EXPECT_EQ(doc->font(info->font).size, 12);
      double y = info->at.y() + 2 * line;
      for (int i = 0; i <= 21; ++i) {
        const QString text = captions[size_t(i)] + u' ' + QString(i == 21 ? 44 : 27, u'_');
        const TextRun* r = one(*doc, text);
        ASSERT_TRUE(r) << text.toStdString();
        EXPECT_EQ(r->at.x(), 600);
        EXPECT_NEAR(r->at.y(), y, 0.5) << text.toStdString();
        // Entry 7 thus lies 10 line heights and 700 twips under the information heading: 2 lines
        // at the start, 7 steps of a line and 100 twips, and the empty line after entry 6.
        y += line + 100 + (i == 6 || i == 9 || i == 13 ? line : 0);
      }
      // The search compares whole texts, so the short caption is not found inside the longer one.
      EXPECT_EQ(one(*doc, QStringLiteral("Current Odometer Reading: ___________________________")) != nullptr,
                !fullScreen);
      EXPECT_EQ(one(*doc, QStringLiteral("Odometer Reading: ___________________________")) != nullptr, fullScreen);

      const TextRun* maintenance = one(*doc, QStringLiteral("** Maintenance Data **"));
      ASSERT_TRUE(maintenance);
      EXPECT_NEAR(maintenance->at.y(), y + line, 0.5);
      ASSERT_TRUE(one(*doc, groupLine));
      EXPECT_NEAR(one(*doc, groupLine)->at.y(), y + 2 * line, 0.5);
      EXPECT_TRUE(one(*doc, kilometres ? kmLine : milesLine));
      EXPECT_FALSE(one(*doc, kilometres ? milesLine : kmLine));

      const char* names[9] = {"Change Oil and Filter", "Rotate Tires",           "Inspect Brake Linings",
                              "Replace Air Filter",    "Replace Engine Coolant", "Replace Spark Plugs",
                              "Replace Timing Belt",   "__________________",     "__________________"};
      const auto blankRuns = find(*doc, blanks);
      const auto ownLines = find(*doc, QString(18, u'_'));
      ASSERT_EQ(blankRuns.size(), 9u);
      ASSERT_EQ(ownLines.size(), 2u);
      // Until here y stands where one more caption would go. The maintenance heading is one line
      // below that, the group line two and the first row four.
      y += 4 * line;
      for (int r = 0; r < 9; ++r) {
        // The two blank names are equal texts, so they are taken from the search result in drawing
        // order; their entries in names serve only the failure messages.
        const TextRun* name = r < 7 ? one(*doc, QString::fromUtf8(names[r])) : ownLines[size_t(r - 7)].run;
        ASSERT_TRUE(name) << names[r];
        EXPECT_EQ(name->at.x(), 600);
        EXPECT_NEAR(name->at.y(), y, 0.5) << names[r];
        EXPECT_EQ(blankRuns[size_t(r)].run->at.y(), name->at.y());
        EXPECT_NEAR(blankRuns[size_t(r)].run->at.x(), W / 3.76, 0.5);
        y += line + 100;
      }
      // Title, information heading, 22 captions, maintenance heading, 2 heading lines, 9 names and
      // 9 groups of blanks make 45, so any extra run fails the test.
      EXPECT_EQ(runs.size(), 1 + 1 + 22 + 1 + 2 + 9 + 9u);
    }
}

TEST_F(ActionReportLayoutTest, WorksheetInALargeFontGoesOnToTheNextPage) {
  font.size = 30;
  BuildDataWorksheet(l, font, worksheetCaptions(false), false);
  const auto doc = l.document();
  ASSERT_GE(doc->pageCount(), 2);
  const auto blanks =
      find(*doc, QStringLiteral(" _________      ______          _________      _________      _________"));
  ASSERT_EQ(blanks.size(), 9u);
  // These are compared by their beginning, because a caption is followed by its underscores in the
  // same run.
  for (const char* name : {"Change Oil and Filter", "Replace Timing Belt", "Other: "}) {
    bool found = false;
    for (int p = 0; p < doc->pageCount(); ++p)
      for (const TextRun* r : doc->textRuns(p)) found |= r->text.startsWith(QString::fromUtf8(name));
    EXPECT_TRUE(found) << name;
  }
  // Each row's name and blanks stay together on one line of one page.
  for (const Placed& b : blanks) {
    // A name and its blanks are separate runs. If a page change fell between them, no run at X 600
    // would share the blanks' height on their page.
    bool paired = false;
    for (const TextRun* r : doc->textRuns(b.page))
      paired |= r != b.run && r->at.y() == b.run->at.y() && r->at.x() == 600;
    EXPECT_TRUE(paired);
  }
  // Every run has to end within the page, by the line height that the layout was left with.
  for (int p = 0; p < doc->pageCount(); ++p)
    for (const TextRun* r : doc->textRuns(p)) EXPECT_LE(r->at.y() + l.lineHeight(), l.pageHeight() + 0.5);
}

}  // namespace
}  // namespace qm::vehiclehistory
