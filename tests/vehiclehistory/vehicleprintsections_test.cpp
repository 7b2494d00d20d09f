/*
 * Lays single sections of the vehicle printout on a bare page and checks where cells, totals,
 * borders and page breaks fall. The fixture does the builder's work: start() opens an empty
 * document in the section size, printer() takes the current choice and source, and a test then
 * calls one Print method and searches the text runs. Widths and line heights come from the
 * layout's current font, so the checks hold while it has the size the section was laid in. Long
 * tables are checked by walking the pages with a running row number. The closing tests use
 * BuildVehiclePrintout to see sections together.
 */
#include <QImage>

#include "platform/format.h"
#include "platform/print/printlayout.h"
#include "vehiclehistory/vehicleprintout.h"

#include "support/fixture.h"

namespace qm::vehiclehistory {
namespace {

// A grid row as the fuel log shows the stored items.
FuelRow fuelRow(const QStringList& items) {
  // The items go into the cells from the left and then through shownFuelRow, so a row holds the
  // text the grid shows and not the bare stored one. Cells without an item stay as a new FuelRow
  // has them.
  FuelRow stored;
  for (int i = 0; i < items.size(); ++i) stored[size_t(i)] = items[i];
  return shownFuelRow(stored, false);
}

// The sections laid on a letter page with all margins 0, in the size the page header leaves.
class VehiclePrintSectionsTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    font_.name = QStringLiteral("Times New Roman");
    font_.size = 12;
    start();
  }
  // Tests call this again for each case, and the counts of runs, boxes and pages then begin from
  // an empty document. The font size is lowered by 2 because the sections are called without the
  // page header that would leave that size; lh() and placed() depend on it. Calling it without an
  // argument also returns to portrait.
  void start(QPageLayout::Orientation o = QPageLayout::Portrait) {
    layout_.setOrientation(o);
    layout_.setMargins(0, 0, 0, 0);
    layout_.startDoc();
    layout_.setFontSize(font_.size - 2);
  }
  // Makes a new printer on each call, so choice_ and source_ are set before it. Settings such as
  // HistoryPrintKind belong to one printer object; a test that needs them keeps the printer in a
  // variable.
  VehiclePrinter printer() { return VehiclePrinter(layout_, font_, choice_, source_); }

  // Refers to the document the layout holds now. Runs and operations found through it belong to
  // that document and have to be looked up again after start().
  const PrintDocument& doc() const { return *layout_.document(); }
  int pages() const { return doc().pageCount(); }
  std::vector<const TextRun*> runs(int page = 0) const { return doc().textRuns(page); }
  // The n-th run of the text on a page, or nullptr.
  const TextRun* run(const QString& text, int page = 0, int n = 0) const {
    // n goes down only when the text matches, because && stops before it otherwise. With n = 1 the
    // first match lowers it to 0 and the second match is returned.
    for (const TextRun* r : runs(page))
      if (r->text == text && n-- == 0) return r;
    return nullptr;
  }
  int count(const QString& text, int page) const {
    int n = 0;
    for (const TextRun* r : runs(page)) n += r->text == text;
    return n;
  }
  // Picks one kind of operation out of the page's variants, in drawing order. The type has to be
  // given at the call, as in ops<BoxOp>(), because no argument names it.
  template <typename Op>
  std::vector<const Op*> ops(int page = 0) const {
    std::vector<const Op*> out;
    for (const PageOp& op : doc().page(page)->ops)
      if (const auto* o = std::get_if<Op>(&op)) out.push_back(o);
    return out;
  }
  double W() const { return layout_.pageWidth(); }
  double H() const { return layout_.pageHeight(); }
  // Measured in the font the layout has at that moment, so it equals the row height of a section
  // while the section's size is still set.
  double lh() const { return layout_.lineHeight(); }

  // Where the text was placed relative to x, for its alignment.
  ::testing::AssertionResult placed(const QString& text, double x, Align align, int page = 0, int n = 0) const {
    const TextRun* r = run(text, page, n);
    if (!r) return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" not on page " << page + 1;
    // The width is measured with the layout's font and not the font of the run. A run laid in
    // another size would therefore seem misplaced when centred or right-aligned, while a
    // left-aligned one would not.
    const double w = layout_.textWidth(text);
    const double at = align == Align::Left ? r->at.x() : align == Align::Centre ? r->at.x() + w / 2 : r->at.x() + w;
    if (std::abs(at - x) > 0.5)
      return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" placed at " << at << ", not " << x;
    return ::testing::AssertionSuccess();
  }
  // Gives the top of the run, or -1 when the text is absent, a height that no row on the page has.
  double rowOf(const QString& text, int page = 0, int n = 0) const {
    const TextRun* r = run(text, page, n);
    return r ? r->at.y() : -1;
  }

  // Some run of the text on row top y is placed at x.
  bool placedOnRow(const QString& text, double y, double x, Align align, int page = 0) const {
    // Looks at all matching runs and not just the first, since a text such as "$1.25" stands in
    // the same column on many rows. The height must agree to 0.01 twips, the anchor to half a
    // twip.
    const double w = layout_.textWidth(text);
    for (const TextRun* r : runs(page)) {
      if (r->text != text || std::abs(r->at.y() - y) > 0.01) continue;
      const double at = align == Align::Left ? r->at.x() : align == Align::Centre ? r->at.x() + w / 2 : r->at.x() + w;
      if (std::abs(at - x) <= 0.5) return true;
    }
    return false;
  }
  // All four values are texts and go in by position: mileage, date, description, cost. Swapped
  // arguments would still compile.
  static HistoryEntry entry(const QString& mileage, const QString& date, const QString& text, const QString& cost) {
    return {mileage, date, text, cost};
  }

  PrintLayout layout_;
  FontChoice font_;
  VehiclePrintChoice choice_;
  VehiclePrintSource source_;
};

// ---- repairs and expenditures

TEST_F(VehiclePrintSectionsTest, RepairsTableHeadingsAndRowsInBothUnits) {
  for (const bool km : {false, true}) {
    SCOPED_TRACE(km ? "kilometres" : "miles");
    start();
    source_.kilometres = km;
    source_.repairs = {entry("9,500", "1/5/2024", "Wiper blades", "1200"), entry("", "1/9/2024", "Car wash", "$15.00"),
                       entry("10,250", "2/14/2024", "Brake pads", "$1,234.50"),
                       entry("11,000", "3/1/2024", "Tow", "free"), entry("12,000", "3/9/2024", "Inspection", "")};
    // Starts the table part of the way down the page, so the checks are made against the heading's
    // height and not a fixed one.
    layout_.setCurrentY(3000);
    printer().PrintRepairsSection();

    const QString mileage = km ? QStringLiteral("Kilometers") : QStringLiteral("Mileage");
    EXPECT_TRUE(placed(mileage, W() / 10, Align::Right));
    EXPECT_TRUE(placed(QStringLiteral(" Date "), W() / 6, Align::Centre));
    EXPECT_TRUE(placed(QStringLiteral(" Repairs and Expenditures "), W() / 2.2, Align::Centre));
    EXPECT_TRUE(placed(QStringLiteral("  Cost  "), W() / 1.1, Align::Right));
    const double heading = rowOf(mileage);
    EXPECT_EQ(rowOf(QStringLiteral("  Cost  ")), heading);

    // Rows: mileage right, date centred, description left, cost in the currency format.
    EXPECT_TRUE(placed(QStringLiteral("9,500"), W() / 10, Align::Right));
    EXPECT_TRUE(placed(QStringLiteral("1/5/2024"), W() / 6, Align::Centre));
    EXPECT_TRUE(placed(QStringLiteral("Wiper blades"), W() / 4, Align::Left));
    EXPECT_TRUE(placed(QStringLiteral("$1,200.00"), W() / 1.1, Align::Right));
    EXPECT_TRUE(placed(QStringLiteral("$1,234.50"), W() / 1.1, Align::Right));
    EXPECT_TRUE(placed(QStringLiteral("free"), W() / 1.1, Align::Right)) << "a cost that is no number is unchanged";
    // Rows begin one line and 20 twips under the top of the headings. The tables of repairs,
    // history and fuel share this distance, and the tests below use it to find the first row.
    const double first = heading + lh() + 20;
    for (const QString& t : {QStringLiteral("9,500"), QStringLiteral("1/5/2024"), QStringLiteral("Wiper blades"),
                             QStringLiteral("$1,200.00")})
      EXPECT_DOUBLE_EQ(rowOf(t), first) << t.toStdString();
    // The entry without a mileage is left out and takes no line.
    EXPECT_EQ(run(QStringLiteral("Car wash")), nullptr);
    EXPECT_EQ(run(QStringLiteral("$15.00")), nullptr);
    // "Car wash" is the second entry but has no mileage, so "Brake pads" moves up to the second
    // line and "Inspection", the fifth entry, stands on the fourth.
    EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("Brake pads")), first + lh());
    EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("Inspection")), first + 3 * lh());
    EXPECT_DOUBLE_EQ(layout_.currentY(), first + 4 * lh()) << "the position is under the last row";
    for (const TextRun* r : runs()) {
      const FontSpec& f = doc().font(r->font);
      // The height decides what counts as a heading: runs on that line must be underlined, and all
      // others, section titles included, must not be.
      EXPECT_EQ(f.underline, r->at.y() == heading) << r->text.toStdString() << ": only the headings are underlined";
    }
  }
}

TEST_F(VehiclePrintSectionsTest, RepairsPrintWhenAnyEntryHasAMileage) {
  // Entries without a mileage sort first; ten of them do not hide the repair after them.
  for (int i = 0; i < 10; ++i)
    source_.repairs.append(entry(QString(), QStringLiteral("1/%1/2024").arg(i + 1), QStringLiteral("Toll %1").arg(i),
                                 QStringLiteral("2")));
  source_.repairs.append(entry(QStringLiteral("40,000"), QStringLiteral("5/5/2024"), QStringLiteral("Timing belt"),
                               QStringLiteral("600")));
  printer().PrintRepairsSection();
  EXPECT_TRUE(placed(QStringLiteral("Mileage"), W() / 10, Align::Right));
  EXPECT_TRUE(placed(QStringLiteral("Timing belt"), W() / 4, Align::Left));
  EXPECT_EQ(run(QStringLiteral("Toll 0")), nullptr);

  // No mileage anywhere: no section at all.
  start();
  source_.repairs.removeLast();
  // A section that prints nothing must not move the position either, or the next one would start
  // below a gap.
  const double y = layout_.currentY();
  printer().PrintRepairsSection();
  EXPECT_TRUE(runs().empty());
  EXPECT_EQ(layout_.currentY(), y);
}

// ---- history

TEST_F(VehiclePrintSectionsTest, HistoryTablesOfTheThreeKindsWithTheirTotals) {
  // The costs come in several forms that all count in the totals: 1,200.00 + 300.5 = 1,500.50, and
  // "12abc" adds its leading 12 although the cell prints unchanged. All kinds together make
  // 1,512.50.
  source_.maintenance = {entry("10,000", "1/5/2024", "Oil Changed", "$1,200.00"),
                         entry("12,500", "3/1/2024", "Tires Rotated", "300.5")};
  source_.repairs = {entry("", "2/2/2024", "Wipers", "12abc"), entry("11,000", "2/9/2024", "Brakes", "")};
  // The merged order follows the mileage with the missing one first: none, 10,000, 11,000, 12,500.
  // That gives Wipers, Oil Changed, Brakes, Tires Rotated.
  source_.all = mergeHistories(source_.maintenance, source_.repairs);
  // Kind 1 takes the maintenance entries, 2 the repairs and 3 the merged list. Unlike the repairs
  // section, the history also prints entries without a mileage, so "Wipers" appears here.
  struct Case {
    int kind;
    QString heading;
    QString total;
    QStringList rows;  // column 3 in order
  };
  const Case cases[] = {
      {1, " Maintenance Actions ", "Maintenance Total Cost:  $1,500.50", {"Oil Changed", "Tires Rotated"}},
      {2, " Repairs and Expenditures ", "Repairs and Expenditures Total Cost:  $12.00", {"Wipers", "Brakes"}},
      {3,
       " Maintenance, Repairs and Expenditures ",
       "Maintenance, Repairs and Expenditures Total Cost:  $1,512.50",
       {"Wipers", "Oil Changed", "Brakes", "Tires Rotated"}},
  };
  for (const bool km : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << (km ? " kilometres" : " miles"));
      start();
      source_.kilometres = km;
      VehiclePrinter p = printer();
      // The kind picks the list, the heading and the wording of the total, so it has to be set
      // before the section is printed.
      p.HistoryPrintKind = c.kind;
      layout_.setCurrentY(2000);
      p.PrintHistorySection();

      const QString mileage = km ? QStringLiteral("Kilometers") : QStringLiteral("Mileage");
      EXPECT_TRUE(placed(mileage, W() / 10, Align::Right));
      EXPECT_TRUE(placed(QStringLiteral(" Date "), W() / 5.6, Align::Centre));
      EXPECT_TRUE(placed(c.heading, W() / 2.2, Align::Centre));
      EXPECT_TRUE(placed(QStringLiteral("  Cost  "), W() / 1.15, Align::Right));
      const double first = rowOf(mileage) + lh() + 20;
      for (int i = 0; i < c.rows.size(); ++i) {
        EXPECT_TRUE(placed(c.rows[i], W() / 4, Align::Left));
        EXPECT_DOUBLE_EQ(rowOf(c.rows[i]), first + i * lh()) << c.rows[i].toStdString();
      }
      // The total right-aligned on the line under the last row, then one empty line.
      EXPECT_TRUE(placed(c.total, W() / 1.15, Align::Right));
      EXPECT_DOUBLE_EQ(rowOf(c.total), first + c.rows.size() * lh());
      // Two lines follow the rows, the total and an empty one: with 2 rows the position ends 4
      // line heights under the first row's top.
      EXPECT_DOUBLE_EQ(layout_.currentY(), first + (c.rows.size() + 2) * lh());
    }

  // The cells of one row: the mileage with its blank right-aligned, the cost in currency;
  // a missing mileage still prints its one blank.
  EXPECT_TRUE(placed(QStringLiteral("10,000 "), W() / 10, Align::Right));
  // From here on the page of the last round is looked at, which is kind 3 in kilometres, so
  // entries of both lists are on it.
  EXPECT_TRUE(placed(QStringLiteral("1/5/2024"), W() / 5.6, Align::Centre));
  EXPECT_TRUE(placed(QStringLiteral("$300.50"), W() / 1.15, Align::Right));
  EXPECT_TRUE(placed(QStringLiteral("12abc"), W() / 1.15, Align::Right)) << "a cost that is no number is unchanged";
  EXPECT_TRUE(placed(QStringLiteral(" "), W() / 10, Align::Right));
  EXPECT_EQ(rowOf(QStringLiteral(" ")), rowOf(QStringLiteral("Wipers")));
}

TEST_F(VehiclePrintSectionsTest, HistoryTotalsAreExactToTheCentAndOnlyShownAboveZero) {
  // The sums have to be exact in cents. As binary doubles 0.10 + 0.20 - 0.30 leaves a tiny
  // positive rest, which would bring out a total line for a sum of zero; and 16,777,217 is beyond
  // what a single-precision float holds exactly. The sum of -5 and 3 is below zero and shows no
  // total either.
  struct Case {
    QStringList costs;
    QString total;  // empty: no total line
  };
  const Case cases[] = {
      {{"$1,000,000.01", "$2,000,000.02", "0.01"}, "$3,000,000.04"},
      {{"$0.10", "0.20", "$16,777,217.00"}, "$16,777,217.30"},
      {{"", "0", "$0.00"}, ""},
      {{"-5", "3"}, ""},
      {{"0.10", "0.20", "-0.30"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.costs.join(u'|').toStdString());
    start();
    source_.maintenance.clear();
    for (int i = 0; i < c.costs.size(); ++i)
      source_.maintenance.append(
          entry(QString::number(1000 * (i + 1)), "1/1/2024", QStringLiteral("Action %1").arg(i), c.costs[i]));
    VehiclePrinter p = printer();
    p.HistoryPrintKind = 1;
    // The last case has no entries at all: the headings still print, and the empty line is then
    // the first line under them.
    p.PrintHistorySection();
    const QString prefix = QStringLiteral("Maintenance Total Cost:  ");
    const double first = rowOf(QStringLiteral("Mileage")) + lh() + 20;
    if (c.total.isEmpty()) {
      for (const TextRun* r : runs()) EXPECT_FALSE(r->text.startsWith(prefix)) << r->text.toStdString();
      // The empty line after the table is there in every case.
      EXPECT_DOUBLE_EQ(layout_.currentY(), first + (c.costs.size() + 1) * lh());
    } else {
      EXPECT_TRUE(placed(prefix + c.total, W() / 1.15, Align::Right));
    }
  }
}

TEST_F(VehiclePrintSectionsTest, ALongHistoryGoesOnUnderItsRepeatedHeadingWithoutLosingOrRepeatingARow) {
  source_.fields[1] = QStringLiteral("2019");
  source_.fields[2] = QStringLiteral("Ford");
  source_.fields[3] = QStringLiteral("Ranger");
  const int n = 150;
  // Numbers padded to three digits and rising mileages make each row recognisable. 150 rows at
  // $1.25 add up to the $187.50 expected on the last page.
  for (int i = 0; i < n; ++i)
    source_.repairs.append(entry(fmt::formatNumber(1000.0 * (i + 1), u"#,###"), QStringLiteral("1/1/2024"),
                                 QStringLiteral("Repair %1").arg(i + 1, 3, 10, QChar(u'0')), QStringLiteral("$1.25")));
  choice_.border = true;
  VehiclePrinter p = printer();
  p.HistoryPrintKind = 2;
  layout_.setCurrentY(3000);
  p.PrintHistorySection();
  ASSERT_GE(pages(), 3);

  int next = 1;  // the entry expected next, in order over the pages
  for (int page = 0; page < pages(); ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    EXPECT_EQ(count(QStringLiteral("Repair and Expenditure History"), page), 1);
    ASSERT_TRUE(placed(QStringLiteral(" Repairs and Expenditures "), W() / 2.2, Align::Centre, page));
    const double first = rowOf(QStringLiteral("Mileage"), page) + lh() + 20;
    double y = first;
    for (const TextRun* r : runs(page)) {
      // The title "Repair and Expenditure History" starts with "Repair " too, but it stands above
      // the first row and the height test drops it. The total starts with "Repairs", which the
      // blank in the prefix keeps out.
      if (r->at.y() < first || !r->text.startsWith(QStringLiteral("Repair "))) continue;
      EXPECT_EQ(r->text, QStringLiteral("Repair %1").arg(next, 3, 10, QChar(u'0')));
      EXPECT_DOUBLE_EQ(r->at.y(), y);
      // The history uses the page down to its edge: the foot of the row is what must fit, not its
      // top.
      EXPECT_LE(r->at.y() + lh(), H());
      // The mileage, right-aligned at its column, on the same line as the other cells.
      const QString mileage = fmt::formatNumber(1000.0 * next, u"#,###") + u' ';
      EXPECT_TRUE(placedOnRow(mileage, y, W() / 10, Align::Right, page)) << mileage.toStdString();
      EXPECT_TRUE(placedOnRow(QStringLiteral("$1.25"), y, W() / 1.15, Align::Right, page));
      y += lh();
      ++next;
    }
    if (page + 1 < pages()) {
      // y is now where the next row would have started. If that row had still fitted, the page was
      // left too early.
      EXPECT_GE(y + lh(), H()) << "a page is only left when the next row would not fit";
      EXPECT_EQ(ops<BoxOp>(page).size(), 1u) << "each full page is closed by its border";
    }
  }
  // The counter runs on over the pages, so reaching n + 1 means that all 150 entries came once and
  // in order.
  EXPECT_EQ(next, n + 1);
  // The total runs on over the pages.
  EXPECT_TRUE(
      placed(QStringLiteral("Repairs and Expenditures Total Cost:  $187.50"), W() / 1.15, Align::Right, pages() - 1));
  EXPECT_EQ(ops<BoxOp>(pages() - 1).size(), 1u);
}

TEST_F(VehiclePrintSectionsTest, AHistoryEndingAtThePageFootPutsItsTotalUnderTheHeadingOfANewPage) {
  const QString total = QStringLiteral("Maintenance Total Cost:  $%1.00");
  // Where the rows of a table started at 1000 go, and how many fit on the page.
  layout_.setCurrentY(1000);
  {
    // A run with no entries still lays the headings, which is enough to learn where the first row
    // goes. The measured runs below have to start at the same 1000 twips for this to hold.
    VehiclePrinter p = printer();
    p.HistoryPrintKind = 1;
    p.PrintHistorySection();
  }
  const double first = rowOf(QStringLiteral("Mileage")) + lh() + 20;
  // Rounding down gives the rows that fit whole between the headings and the bottom edge, leaving
  // less than a line under the last of them.
  const int fit = int((H() - first) / lh());
  struct Case {
    int rows;
    int pages;
    bool totalOnNewPage;
  };
  // The last row ends a line above the bottom: the total goes over, the empty line is left
  // out; one row fewer: the total fits and the empty line would not.
  for (const Case& c : {Case{fit, 2, true}, Case{fit - 1, 1, false}}) {
    SCOPED_TRACE(c.rows);
    start();
    source_.maintenance.clear();
    for (int i = 0; i < c.rows; ++i)
      source_.maintenance.append(entry(QString::number(i + 1), "1/1/2024", QStringLiteral("Action %1").arg(i), "1"));
    choice_.border = true;
    VehiclePrinter p = printer();
    p.HistoryPrintKind = 1;
    layout_.setCurrentY(1000);
    p.PrintHistorySection();
    ASSERT_EQ(pages(), c.pages);
    // In both cases the last entry is still on the first page, so only the total moves over.
    EXPECT_EQ(count(QStringLiteral("Action %1").arg(c.rows - 1), 0), 1);
    const int last = c.pages - 1;
    EXPECT_TRUE(placed(total.arg(c.rows), W() / 1.15, Align::Right, last));
    if (c.totalOnNewPage) {
      // The total takes the place of a first row: with no rows on the new page it stands one line
      // and 20 twips under the headings.
      EXPECT_DOUBLE_EQ(rowOf(total.arg(c.rows), 1), rowOf(QStringLiteral("Mileage"), 1) + lh() + 20);
      EXPECT_EQ(count(QStringLiteral("Maintenance History"), 1), 1);
    }
    for (int page = 0; page < pages(); ++page) EXPECT_EQ(ops<BoxOp>(page).size(), 1u) << "page " << page + 1;
  }
}

TEST_F(VehiclePrintSectionsTest, HistoryBorderIsLeftToTheSecondOfTwoTables) {
  source_.maintenance = {entry("10,000", "1/5/2024", "Oil Changed", "$20.00")};
  // With a border chosen, a HistoryBorderDeferred of 0 lets the table draw its box, while 99 holds
  // it back so that a second table can close both. Without the border choice there is no box in
  // either way.
  struct Case {
    bool border;
    int deferred;
    size_t boxes;
  };
  for (const Case& c : {Case{true, 0, 1}, Case{true, 99, 0}, Case{false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "border " << c.border << ", deferred " << c.deferred);
    start();
    choice_.border = c.border;
    VehiclePrinter p = printer();
    p.HistoryPrintKind = 1;
    p.HistoryBorderDeferred = c.deferred;
    p.PrintHistorySection();
    const auto boxes = ops<BoxOp>();
    ASSERT_EQ(boxes.size(), c.boxes);
    if (!boxes.empty()) {
      // The border begins 100 twips from the top of the page, not at the table, and ends 60 below
      // the position the section leaves, past the empty line after the total.
      EXPECT_EQ(boxes[0]->rect, QRectF(QPointF(0, 100), QPointF(W(), layout_.currentY() + 60)));
      EXPECT_FALSE(boxes[0]->filled);
    }
  }
}

TEST_F(VehiclePrintSectionsTest, RepairsBorderWhenTheyAreTheLastSection) {
  source_.repairs = {entry("9,500", "1/5/2024", "Wiper blades", "12")};
  // The box depends on the code and the border choice alone. Entries without a mileage print no
  // table, but the section is still the last one and has to close the border around what came
  // before it.
  for (const bool withMileage : {true, false})
    for (const int code : {0, 1, 2, 3, 5, 6, 7, 8, 20})
      for (const bool border : {false, true}) {
        SCOPED_TRACE(testing::Message() << "code " << code << (border ? ", border" : "")
                                        << (withMileage ? "" : ", nothing to print"));
        start();
        source_.repairs[0].mileage = withMileage ? QStringLiteral("9,500") : QString();
        choice_.optionsCode = code;
        choice_.border = border;
        printer().PrintRepairsSection();
        // These codes have the repairs as their closing section. For 1, 2 and 3 the border belongs
        // to an earlier section, and for 0 no section of this group is chosen.
        const bool last = code == 5 || code == 6 || code == 7 || code == 8 || code == 20;
        EXPECT_EQ(ops<BoxOp>().size(), border && last ? 1u : 0u);
      }
}

TEST_F(VehiclePrintSectionsTest, ALongRepairListGoesOnUnderItsRepeatedHeading) {
  const int n = 140;
  for (int i = 0; i < n; ++i)
    source_.repairs.append(entry(QString::number(100 * (i + 1)), QStringLiteral("2/2/2024"),
                                 QStringLiteral("Fix %1").arg(i + 1, 3, 10, QChar(u'0')), QStringLiteral("5")));
  choice_.optionsCode = 5;
  layout_.setCurrentY(2000);
  printer().PrintRepairsSection();
  ASSERT_GE(pages(), 2);
  int next = 1;
  for (int page = 0; page < pages(); ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    // The count is for the exact section title. The column heading has a blank on both sides and
    // is a different text, so it does not add to it.
    EXPECT_EQ(count(QStringLiteral("Repairs and Expenditures"), page), 1);
    EXPECT_EQ(count(QStringLiteral("  Repair/Expenditure Information"), page), 1);
    double y = rowOf(QStringLiteral("Mileage"), page) + lh() + 20;
    for (const TextRun* r : runs(page)) {
      if (!r->text.startsWith(QStringLiteral("Fix "))) continue;
      EXPECT_EQ(r->text, QStringLiteral("Fix %1").arg(next, 3, 10, QChar(u'0')));
      EXPECT_DOUBLE_EQ(r->at.y(), y);
      y += lh();
      ++next;
    }
    // y is the height after the last row. The repairs leave a page once that passes 300 twips
    // above the bottom, earlier than the history, which fills the page to its edge; on the last
    // page the position stays within the limit.
    if (page + 1 < pages()) EXPECT_GT(y, H() - 300) << "the page is full";
    else EXPECT_LE(y, H() - 300);
  }
  EXPECT_EQ(next, n + 1);
}

TEST_F(VehiclePrintSectionsTest, ATableStartsOnANewPageWhenFewerThanFiveLinesAreLeft) {
  source_.maintenance = {entry("10,000", "1/5/2024", "Oil Changed", "$20.00")};
  source_.repairs = source_.maintenance;
  // The room left is counted in heights of the letter P and not in line heights from lh(), so the
  // two cases lie half a line above and half a line below the limit of five.
  const double p = layout_.textHeight(QStringLiteral("P"));
  struct Case {
    double linesLeft;
    int page;  // of the headings
  };
  for (const Case& c : {Case{5.5, 0}, Case{4.5, 1}}) {
    SCOPED_TRACE(c.linesLeft);
    for (int section = 0; section < 3; ++section) {
      start();
      layout_.setCurrentY(H() - c.linesLeft * p);
      // The local variable hides the method of the same name, so the call needs this->.
      VehiclePrinter printer = this->printer();
      printer.HistoryPrintKind = 1;
      if (section == 0) printer.PrintRepairsSection();
      if (section == 1) printer.PrintHistorySection();
      if (section == 2) printer.PrintFuelSection();
      // The fuel table has no "Mileage" column, so its cost heading stands for the heading line.
      const QString heading = section == 2 ? QStringLiteral("  Cost  ") : QStringLiteral("Mileage");
      // With 4.5 lines left the first page must show no headings, and the new page shows them
      // once; a heading left behind at the foot would be counted here.
      EXPECT_EQ(count(heading, 0), c.page == 0 ? 1 : 0) << "section " << section;
      EXPECT_EQ(count(heading, c.page), 1) << "section " << section;
    }
  }
}

TEST_F(VehiclePrintSectionsTest, InTheLargestFontEveryRowStaysWholeUnderAHeadingAboveTheBottomEdge) {
  // Set after SetUp has run, so it takes effect with the start() inside the loop, which puts the
  // layout at 28 points.
  font_.size = 30;
  const int n = 40;
  for (int i = 1; i <= n; ++i) {
    const QString cost = QString::number(i);
    source_.repairs.append(entry(QString::number(100 * i), "1/1/2024", QStringLiteral("Row %1").arg(i), cost));
    // The row name goes into the date cell, which lets the fuel log be walked with the same "Row "
    // prefix as the other two tables.
    source_.fuelRows.append(fuelRow({QStringLiteral("Row %1").arg(i), "1", "2", "1", "1", "1", cost}));
  }
  // The totals reach the section as ready texts and have to agree with the rows by hand: 1 + 2 +
  // ... + 40 = 820.
  source_.fuelTotals = {"40", "40", "1", "$820.00"};
  // Started at each of seven heights a line apart, some row ends within a line of the bottom.
  for (int section = 0; section < 3; ++section)
    for (int offset = 0; offset < 7; ++offset) {
      SCOPED_TRACE(testing::Message() << "section " << section << ", start " << offset);
      start();
      // The seven starts together shift the table by less than one line: offset 0 begins at half
      // the page height and offset 6 six sevenths of a line lower.
      layout_.setCurrentY(H() / 2 + offset * lh() / 7);
      VehiclePrinter p = printer();
      p.HistoryPrintKind = 2;
      if (section == 0) p.PrintRepairsSection();
      if (section == 1) p.PrintHistorySection();
      if (section == 2) p.PrintFuelSection();
      ASSERT_GE(pages(), 3);
      int next = 1;
      for (int page = 0; page < pages(); ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page + 1);
        const TextRun* heading = run(QStringLiteral("  Cost  "), page);
        ASSERT_NE(heading, nullptr);
        for (const TextRun* r : runs(page)) {
          EXPECT_LE(r->at.y() + lh(), H() + 0.01) << r->text.toStdString();
          if (!r->text.startsWith(QStringLiteral("Row "))) continue;
          EXPECT_EQ(r->text, QStringLiteral("Row %1").arg(next));
          EXPECT_GT(r->at.y(), heading->at.y());
          const QString cost = QStringLiteral("$%1.00").arg(next);
          // The cost column stands elsewhere in each table: W() / 1.1 for repairs, 1.15 for the
          // history and 1.05 for fuel. Finding the cost at the height of the name shows that no
          // row was split between pages.
          EXPECT_TRUE(placedOnRow(cost, r->at.y(),
                                  W() / (section == 0   ? 1.1
                                         : section == 1 ? 1.15
                                                        : 1.05),
                                  Align::Right, page))
              << "row " << next << " whole on its line";
          ++next;
        }
      }
      EXPECT_EQ(next, n + 1);
      if (section == 2) {
        EXPECT_NE(run(QStringLiteral("$820.00"), pages() - 1), nullptr);
        // The totals may land on a page of their own, but they still need headings above them.
        EXPECT_GT(rowOf(QStringLiteral("$820.00"), pages() - 1), rowOf(QStringLiteral("  Cost  "), pages() - 1));
      }
    }
}

// ---- fuel log

TEST_F(VehiclePrintSectionsTest, FuelHeadingsInBothUnits) {
  struct Case {
    bool km;
    QStringList headings;
  };
  const Case cases[] = {
      {false,
       {"Date", "Previous Reading", "Current Reading", "Miles Driven", "Gallons Used", "  M.P.G.  ", "  Cost  "}},
      {true, {"Date", "Previous Reading", "Current Reading", "Kms. Driven", "Liters Used", "  K.P.L.  ", "  Cost  "}},
  };
  // Divisors of the page width for the seven columns. The first column is centred at its place,
  // the other six end at theirs.
  const double xs[] = {14, 3.65, 2.3, 1.75, 1.38, 1.18, 1.05};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.km ? "kilometres" : "miles");
    start();
    source_.kilometres = c.km;
    printer().PrintFuelSection();
    const double heading = rowOf(QStringLiteral("Date"));
    for (int i = 0; i < 7; ++i) {
      EXPECT_TRUE(placed(c.headings[i], W() / xs[i], i == 0 ? Align::Centre : Align::Right));
      EXPECT_EQ(rowOf(c.headings[i]), heading);
      EXPECT_TRUE(doc().font(run(c.headings[i])->font).underline);
    }
  }
}

TEST_F(VehiclePrintSectionsTest, FuelRowsInTheirNumberPatterns) {
  // The printed numbers carry trailing blanks, eight after readings and distances and four after
  // fuel and consumption. Right-aligned, the blanks end at the column's place, so the digits stand
  // a little to the left of it. Costs have none and reach the column edge.
  struct Case {
    QStringList stored;   // the seven texts of an entry
    QStringList printed;  // the seven texts on paper
  };
  const Case cases[] = {
      {{"3/15/2014", "12,345", "12600", "255", "10.2", "25", "32.5"},
       {"3/15/2014", "12,345        ", "12,600        ", "255        ", "10.20    ", "25.00    ", "$32.50"}},
      // A reading of 0 prints as blanks, no fuel as 0.00.
      {{"4/1/2014", "0", "1234567", "", "0", "0", "$1,200"},
       {"4/1/2014", "        ", "1,234,567        ", "", "0.00    ", "0.00    ", "$1,200.00"}},
  };
  // The first as read from the log, the second as typed into the grid.
  source_.fuelRows = {fuelRow(cases[0].stored), {}};
  // Goes around fuelRow(), so the cells hold the raw texts and the section alone has to bring them
  // into the printed form.
  for (int i = 0; i < 7; ++i) source_.fuelRows[1][size_t(i)] = cases[1].stored[i];
  // Texts that are no number come out as they stand.
  source_.fuelRows.append({"5/2/2014", "n/a", "13000", "lots", "?", "-", "free"});
  // The totals arrive with other trailing blanks than the rows use, such as four after 13,000, and
  // must come out in the row patterns, with eight there and none after the cost.
  source_.fuelTotals = {"13,000    ", "10.20    ", "25.00        ", "$1,232.50     "};
  printer().PrintFuelSection();

  const double xs[] = {14, 3.65, 2.3, 1.75, 1.38, 1.18, 1.05};
  const double first = rowOf(QStringLiteral("Date")) + lh() + 20;
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 7; ++i) {
      const QString& t = cases[r].printed[i];
      // An empty text leaves nothing to look for, so the missing distance of the second row is
      // passed over.
      if (!t.isEmpty()) {
        EXPECT_TRUE(placedOnRow(t, first + r * lh(), W() / xs[i], i == 0 ? Align::Centre : Align::Right))
            << "row " << r + 1 << " column " << i + 1 << " \"" << t.toStdString() << '"';
      }
    }
  for (const QString& t : QStringList{"n/a", "13,000        ", "lots", "?", "-", "free"})
    EXPECT_DOUBLE_EQ(rowOf(t), first + 2 * lh()) << t.toStdString();

  // An empty line, then the totals line in the same patterns.
  const double totals = first + 4 * lh();
  // The 28 blanks count in the width that is centred, so the word itself stands left of W() / 2.3.
  // Three rows and an empty line put this line four line heights below the first row.
  const QString label = QStringLiteral("Totals") + QString(28, u' ');
  EXPECT_TRUE(placed(label, W() / 2.3, Align::Centre));
  EXPECT_DOUBLE_EQ(rowOf(label), totals);
  // The third row already prints this text in its reading column, so the total is the second
  // match, n = 1.
  EXPECT_TRUE(placed(QStringLiteral("13,000        "), W() / 1.75, Align::Right, 0, 1));
  EXPECT_TRUE(placed(QStringLiteral("$1,232.50"), W() / 1.05, Align::Right));
  EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("$1,232.50")), totals);
  EXPECT_DOUBLE_EQ(layout_.currentY(), totals + lh());
}

TEST_F(VehiclePrintSectionsTest, FuelEntriesArePrintedWhereverTheyStand) {
  // Rows 1 to 5 filled, a cost without date or readings, 150 empty rows, then one more entry.
  for (int i = 0; i < 5; ++i)
    source_.fuelRows.append(fuelRow({QStringLiteral("1/%1/2024").arg(i + 1), QString::number(1000 * i),
                                     QString::number(1000 * i + 300), "300", "10", "30", "40"}));
  source_.fuelRows.append(fuelRow({"", "", "", "", "", "", "99"}));
  for (int i = 0; i < 150; ++i) source_.fuelRows.append(FuelRow{});
  source_.fuelRows.append(fuelRow({"9/9/2024", "9000", "9300", "300", "10", "30", "41"}));
  printer().PrintFuelSection();

  const double first = rowOf(QStringLiteral("Date")) + lh() + 20;
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("1/%1/2024").arg(i + 1)), first + i * lh());
  EXPECT_EQ(run(QStringLiteral("$99.00")), nullptr) << "a cost alone is no entry";
  // The row with just a cost and the 150 empty ones take no lines, so the last entry follows the
  // fifth directly. Blank rows must not be taken for the end of the log.
  EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("9/9/2024")), first + 5 * lh());
  EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("$41.00")), first + 5 * lh());
  EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("Totals") + QString(28, u' ')), first + 7 * lh());
}

TEST_F(VehiclePrintSectionsTest, AnEmptyFuelLogPrintsHeadingsAnEmptyLineAndTotals) {
  printer().PrintFuelSection();
  const double first = rowOf(QStringLiteral("Date")) + lh() + 20;
  // With no rows the empty line comes right under the headings, so the totals are one line height
  // below the place of a first row.
  EXPECT_DOUBLE_EQ(rowOf(QStringLiteral("Totals") + QString(28, u' ')), first + lh());
}

TEST_F(VehiclePrintSectionsTest, ALongFuelLogGoesOnUnderItsRepeatedTitleAndHeadings) {
  for (const bool km : {false, true}) {
    SCOPED_TRACE(km ? "kilometres" : "miles");
    start();
    source_.kilometres = km;
    source_.fuelRows.clear();
    const int n = 130;
    // Consecutive dates give each row a text of its own, from which the page walk can tell the
    // expected entry by its number.
    for (int i = 0; i < n; ++i)
      source_.fuelRows.append(
          fuelRow({fmt::formatDate(QDate(2020, 1, 1).addDays(i), u"m/d/yyyy"), QString::number(300 * i),
                   QString::number(300 * i + 300), "300", "10", "30", "40"}));
    choice_.border = true;
    printer().PrintFuelSection();
    ASSERT_GE(pages(), 2);
    const QString title = km ? QStringLiteral("Fuel Kilometer Tracker") : QStringLiteral("Fuel Mileage Tracker");
    int next = 0;
    for (int page = 0; page < pages(); ++page) {
      SCOPED_TRACE(testing::Message() << "page " << page + 1);
      // The section title and the subtitle have the same words and differ by two leading blanks,
      // so each is counted once on a page by its exact text.
      EXPECT_EQ(count(title, page), 1);
      EXPECT_EQ(count(QStringLiteral("  ") + title, page), 1);
      double y = rowOf(QStringLiteral("Date"), page) + lh() + 20;
      for (const TextRun* r : runs(page)) {
        // The slash picks the date cells out of the row. The height test skips what lies above the
        // expected row, including the page header and the rows already counted.
        if (r->at.y() < y || !r->text.contains(u'/')) continue;
        EXPECT_EQ(r->text, fmt::formatDate(QDate(2020, 1, 1).addDays(next), u"m/d/yyyy"));
        EXPECT_DOUBLE_EQ(r->at.y(), y);
        y += lh();
        ++next;
      }
      EXPECT_EQ(ops<BoxOp>(page).size(), 1u);
    }
    EXPECT_EQ(next, n);
  }
}

TEST_F(VehiclePrintSectionsTest, TheFuelTotalsMoveToANewPageWhenTheyWouldFallNearTheBottom) {
  source_.fuelTotals = {"9,000    ", "300.00    ", "30.00        ", "$1,200.00     "};
  const QString totals = QStringLiteral("Totals") + QString(28, u' ');
  // Where the first row of a table started at 1000 would go.
  layout_.setCurrentY(1000);
  printer().PrintFuelSection();
  const double first = rowOf(QStringLiteral("Date")) + lh() + 20;
  // As many rows as leave the empty line after them within 300 twips of the bottom, and
  // one fewer, where the totals still fit.
  const int most = int((H() - 300 - first) / lh());
  for (const int n : {most, most - 1}) {
    SCOPED_TRACE(n);
    start();
    source_.fuelRows.clear();
    for (int i = 0; i < n; ++i)
      source_.fuelRows.append(fuelRow({"1/1/2024", QString::number(i), QString::number(i + 1), "1", "1", "1", "1"}));
    layout_.setCurrentY(1000);
    printer().PrintFuelSection();
    // All rows are on the first page in both cases, so a second page can come from the totals
    // alone.
    EXPECT_EQ(count(QStringLiteral("1/1/2024"), 0), n);
    if (n == most) {
      ASSERT_EQ(pages(), 2);
      EXPECT_EQ(run(totals, 0), nullptr);
      EXPECT_EQ(count(QStringLiteral("1/1/2024"), 1), 0);
      EXPECT_EQ(count(QStringLiteral("Fuel Mileage Tracker"), 1), 1);
      EXPECT_DOUBLE_EQ(rowOf(totals, 1), rowOf(QStringLiteral("Date"), 1) + lh() + 20) << "right under the headings";
      EXPECT_TRUE(placed(QStringLiteral("$1,200.00"), W() / 1.05, Align::Right, 1));
    } else {
      EXPECT_EQ(pages(), 1);
      EXPECT_DOUBLE_EQ(rowOf(totals), first + (n + 1) * lh());
    }
  }
}

// ---- picture

TEST_F(VehiclePrintSectionsTest, ThePictureFillsItsBoxKeepingProportionsAndTheSectionsStartBelowIt) {
  QImage wide(400, 100, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  // The picture is scaled to the largest size that fits its box. In portrait the box is 5760 by
  // 2880 twips, so a 4:1 picture is 1440 high and the free 1440 is split into 720 above and below.
  // In landscape the box is 5040 by 3600 and the height 1260, which puts it 1800 - 630 = 1170
  // under the box's top.
  struct Case {
    QPageLayout::Orientation orientation;
    QImage picture;
    QRectF rect;  // where it is drawn, twips
    double y;     // of the page height
  };
  const Case cases[] = {
      // 4in x 2in at 2.125in, 0.54in: a 4:1 picture spans the width, 1in high, centred down.
      {QPageLayout::Portrait, wide, QRectF(3060, 777.6 + 720, 5760, 1440), 0.25},
      // 3.5in x 2.5in at 3.6in, 0.5in.
      {QPageLayout::Landscape, wide, QRectF(5184, 720 + 1800 - 630, 5040, 1260), 0.38},
      {QPageLayout::Portrait, QImage(), QRectF(), 0.25},
      {QPageLayout::Landscape, QImage(), QRectF(), 0.38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.orientation == QPageLayout::Landscape ? "landscape" : "portrait")
                                    << (c.picture.isNull() ? ", no picture" : ""));
    start(c.orientation);
    source_.picture = c.picture;
    printer().PrintPictureSection();
    const auto pics = ops<PictureOp>();
    if (c.picture.isNull()) {
      EXPECT_TRUE(pics.empty());
    } else {
      ASSERT_EQ(pics.size(), 1u);
      EXPECT_NEAR(pics[0]->rect.x(), c.rect.x(), 0.01);
      EXPECT_NEAR(pics[0]->rect.y(), c.rect.y(), 0.01);
      EXPECT_NEAR(pics[0]->rect.width(), c.rect.width(), 0.01);
      EXPECT_NEAR(pics[0]->rect.height(), c.rect.height(), 0.01);
    }
    // The position goes to a fixed share of the page height, a quarter in portrait and 0.38 in
    // landscape. It does not depend on the picture's size, and a missing picture leaves the same
    // room.
    EXPECT_DOUBLE_EQ(layout_.currentY(), H() * c.y);
  }
}

// ---- through the builder

TEST_F(VehiclePrintSectionsTest, BothHistoriesShareOnePageHeaderAndOneBorder) {
  source_.maintenance = {entry("10,000", "1/5/2024", "Oil Changed", "$20.00")};
  source_.repairs = {entry("11,000", "2/9/2024", "Brakes", "$80.00")};
  // This layout prints the maintenance history and the repair history one after the other on the
  // same page.
  choice_.layoutChoice = 3;
  choice_.border = true;
  BuildVehiclePrintout(layout_, font_, choice_, source_);
  ASSERT_EQ(pages(), 1);
  // placed() measures with the layout's current font, so the layout is put at the 10 points of the
  // sections before the right-aligned total is checked.
  layout_.setFontSize(font_.size - 2);
  const double repairTitle = rowOf(QStringLiteral("Repair and Expenditure History"));
  EXPECT_GT(repairTitle, rowOf(QStringLiteral("Maintenance Total Cost:  $20.00")));
  EXPECT_TRUE(placed(QStringLiteral("Repairs and Expenditures Total Cost:  $80.00"), W() / 1.15, Align::Right));
  EXPECT_EQ(count(QStringLiteral("Mileage"), 0), 2);
  const auto boxes = ops<BoxOp>();
  ASSERT_EQ(boxes.size(), 1u);
  // One box whose foot lies below the second total means that the first table held its border back
  // and the second drew it around both.
  EXPECT_GT(boxes[0]->rect.bottom(), rowOf(QStringLiteral("Repairs and Expenditures Total Cost:  $80.00")));
}

TEST_F(VehiclePrintSectionsTest, ThePictureUnderTheFirstHeaderAndTheFuelLogBelowIt) {
  QImage square(100, 100, QImage::Format_RGB32);
  square.fill(Qt::green);
  source_.picture = square;
  source_.fuelRows = {fuelRow({"1/1/2024", "100", "400", "300", "10", "30", "40"})};
  // With options code 0 the fuel log follows the picture on the first page. Code 5 gives the first
  // page to its own section, so the log moves to the second, while the picture stays under the
  // first header.
  struct Case {
    int optionsCode;
    int fuelPage;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 1}}) {
    SCOPED_TRACE(c.optionsCode);
    choice_.optionsCode = c.optionsCode;
    choice_.fuel = true;
    choice_.picture = true;
    BuildVehiclePrintout(layout_, font_, choice_, source_);
    ASSERT_EQ(pages(), c.fuelPage + 1);
    // Once, on the first page: a square picture is as high as its 2-inch box.
    ASSERT_EQ(ops<PictureOp>(0).size(), 1u);
    // A square is limited by the height of the box: 2880 twips on each side. That leaves 5760 -
    // 2880 = 2880 of the width, half of which, 1440, is added to the box's left edge.
    EXPECT_EQ(ops<PictureOp>(0)[0]->rect, QRectF(3060 + 1440, 777.6, 2880, 2880));
    if (c.fuelPage > 0) {
      EXPECT_TRUE(ops<PictureOp>(1).empty());
    }
    const TextRun* title = run(QStringLiteral("Fuel Mileage Tracker"), c.fuelPage);
    ASSERT_NE(title, nullptr);
    if (c.fuelPage == 0) {
      // The rule above a section title is drawn 10 twips higher than the text, so the title starts
      // 10 below the height the picture section leaves.
      EXPECT_DOUBLE_EQ(title->at.y(), H() * 0.25 + 10) << "the title's rule is at a quarter";
    }
    EXPECT_NE(run(QStringLiteral("1/1/2024"), c.fuelPage), nullptr);
  }
}

}  // namespace
}  // namespace qm::vehiclehistory
