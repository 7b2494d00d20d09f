// The list report and the complete report of the viewers, read from the page model.
#include "viewers/viewerreports.h"
#include "platform/print/printlayout.h"
#include "support/fixture.h"

namespace qm::test {
namespace {

// Lays out the viewers' list report and complete report into an in-memory print document and
// checks the text runs, fonts, positions, line counts and page counts found there. The tests build
// a report by hand, pass it with font_ to a layout function together with layout_, then query the
// result through doc() and the lookup helpers. Some tests lay out several reports on the same
// layout_, and the helpers then describe the latest one, so values needed later are saved as
// numbers beforehand. Expected widths and line heights are measured on separate layouts with the
// same face.
class ViewerReportsTest : public QmTest {
 protected:
  PrintLayout layout_;
  PrinterFont font_;

  void SetUp() override {
    QmTest::SetUp();
    // width() and lineHeight() name the same face, and the tests measure at 14 points or at the
    // title's 16, so a change of face or size here has to be made there too.
    font_.PrinterFontName = QStringLiteral("Times New Roman");
    font_.PrinterFontSize = 14;
    font_.PrinterFontBold = false;
    font_.PrinterFontItalic = false;
    font_.PrinterFontUnderline = false;
    font_.PrinterFontStrikethru = false;
    font_.PrinterFontColour = 0;
  }
  const PrintDocument& doc() const { return *layout_.document(); }
  QStringList texts(int page) const {
    QStringList out;
    for (const TextRun* t : doc().textRuns(page)) out.append(t->text);
    return out;
  }
  // The match is exact, including leading and trailing blanks, and the first run wins when a text
  // is printed twice, as the column headings are in a two-column list. The result is null when
  // nothing matches.
  const TextRun* run(int page, const QString& text) const {
    for (const TextRun* t : doc().textRuns(page))
      if (t->text == text) return t;
    return nullptr;
  }
  // The one-column list prints " Firm 0001, " and the two-column list " Firm 0001,", so a prefix
  // ending at the comma finds the entry in either layout.
  const TextRun* runStarting(int page, const QString& text) const {
    for (const TextRun* t : doc().textRuns(page))
      if (t->text.startsWith(text)) return t;
    return nullptr;
  }
  // Counts rules, dividers and frame sides alike, one per LineOp. A page that does not exist gives
  // 0.
  int lines(int page) const {
    int n = 0;
    if (const PrintPage* p = doc().page(page))
      for (const PageOp& op : p->ops) n += std::holds_alternative<LineOp>(op) ? 1 : 0;
    return n;
  }
  // Returns copies, so the result does not depend on the document staying as it is.
  std::vector<LineOp> lineOps(int page) const {
    std::vector<LineOp> out;
    if (const PrintPage* p = doc().page(page))
      for (const PageOp& op : p->ops)
        if (const auto* l = std::get_if<LineOp>(&op)) out.push_back(*l);
    return out;
  }
  // Width of a text in the body font of the report (size points).
  double width(const QString& s, double size) {
    // A layout of its own, so that setting a font to measure with leaves layout_ and its document
    // alone.
    PrintLayout l;
    l.setFont({QStringLiteral("Times New Roman"), size});
    return l.textWidth(s);
  }
  double lineHeight(double size) {
    PrintLayout l;
    l.setFont({QStringLiteral("Times New Roman"), size});
    return l.lineHeight();
  }

  // An ordinary view of n listed names plus blank rows up to 19.
  static ListReport ordinary(int n, const QString& item = QStringLiteral("555-01")) {
    ListReport r;
    r.title = QStringLiteral("Business Phone");
    r.rows.append({QStringLiteral("Name"), QStringLiteral("Bus. Phone")});
    // Row 0 holds the headings, so entry i is rows[i]. The number is padded to four digits and
    // also appended to the item: entry 2 becomes "Firm 0002, " with "555-012".
    for (int i = 1; i <= n; ++i)
      r.rows.append({QStringLiteral("Firm %1, ").arg(i, 4, 10, QLatin1Char('0')), item + QString::number(i)});
    while (r.rows.size() < 19) r.rows.append({QString(), QString()});
    // Counts the entries without the heading row and the blank filler. For n = 3 there are 19
    // rows, of which 15 are blank, and rowCount is 3.
    r.rowCount = n;
    r.today = QDate(2014, 1, 5);
    return r;
  }
  static ListReport address(int n) {
    ListReport r;
    r.title = QStringLiteral("Address");
    r.address = true;
    r.rows.append({QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Address Line 2"),
                   QStringLiteral("City, State, Zip Code")});
    // The blank first element stands for the heading row and keeps telephones[i] in step with
    // rows[i].
    r.telephones.append(QString());
    // The records differ on purpose: the first has a second address line and a telephone, the
    // second has no city line, and later ones have a single blank as second line, which must count
    // as empty.
    for (int i = 1; i <= n; ++i) {
      r.rows.append({QStringLiteral("Firm %1, ").arg(i), QStringLiteral("%1 Main Street").arg(i),
                     i == 1 ? QStringLiteral("Suite 100") : QStringLiteral(" "),
                     i == 2 ? QString() : QStringLiteral("Springfield, IL, 62701")});
      r.telephones.append(i == 1 ? QStringLiteral("(555) 010-0100 extension 99") : QString());
    }
    r.rowCount = n;
    r.today = QDate(2014, 1, 5);
    return r;
  }
};

TEST_F(ViewerReportsTest, ShortOrdinaryListInOneColumn) {
  ListReport r = ordinary(3);
  r.layoutChoice = 1;
  LayListReport(layout_, font_, r);
  ASSERT_EQ(doc().pageCount(), 1);
  const double pw = 12240;
  EXPECT_EQ(texts(0), (QStringList{QStringLiteral("Business Phone List"), QStringLiteral("As of  January 05, 2014"),
                                   QStringLiteral("Name"), QStringLiteral("Bus. Phone"), QStringLiteral(" Firm 0001, "),
                                   QStringLiteral("555-011"), QStringLiteral(" Firm 0002, "), QStringLiteral("555-012"),
                                   QStringLiteral(" Firm 0003, "), QStringLiteral("555-013")}));
  const TextRun* title = run(0, QStringLiteral("Business Phone List"));
  EXPECT_DOUBLE_EQ(title->at.y(), 100);
  // The title is centred on the page: half its width is taken off the middle, 12240 / 2 = 6120. It
  // is measured at 16 points because the title is set two points above the body's 14, while the
  // date is two below.
  EXPECT_NEAR(title->at.x(), pw / 2 - width(QStringLiteral("Business Phone List"), 16) / 2, 0.01);
  EXPECT_EQ(doc().font(title->font).size, 16);
  EXPECT_EQ(doc().font(run(0, QStringLiteral("As of  January 05, 2014"))->font).size, 12);
  EXPECT_NEAR(run(0, QStringLiteral("Name"))->at.x(), pw / 5, 0.01);
  const TextRun* name = run(0, QStringLiteral(" Firm 0002, "));
  const TextRun* item = run(0, QStringLiteral("555-012"));
  EXPECT_DOUBLE_EQ(name->at.x(), 30);
  EXPECT_DOUBLE_EQ(item->at.y(), name->at.y());
  // Items are centred on 12240 / 1.3, about 9415, so their left edge depends on the text, unlike
  // the names, which start at 30.
  EXPECT_NEAR(item->at.x(), pw / 1.3 - width(QStringLiteral("555-012"), 14) / 2, 0.01);
  // Rule under the date, rule under the headings, four frame lines; no divider.
  EXPECT_EQ(lines(0), 6);
}

TEST_F(ViewerReportsTest, PrintOptionsChangeLinesAndDate) {
  struct Case {
    const char* what;
    int code;
    bool gridLines;
    int layoutChoice;
    bool date;
    int lines;
  };
  // In the codes used here, 1 brings the date, 2 the rule under the headings and 10 the
  // telephones, and they add up: 3 is date and heading rule. The full count of 7 is the date rule,
  // the heading rule, four frame sides and the divider. Code 1 loses the heading rule, and code 10
  // in one column loses the divider as well, leaving 5.
  const Case cases[] = {
      {"date and rules", 3, true, 2, true, 7},  // date rule, heading rule, frame, divider
      {"no heading rule", 1, true, 2, true, 6},
      {"grid lines off", 3, false, 2, true, 0},
      {"no date: an empty line instead", 2, true, 2, false, 7},
      {"telephone option alone", 10, true, 1, false, 5},
  };
  ListReport base = ordinary(4);
  base.layoutChoice = 2;
  LayListReport(layout_, font_, base);
  // Saved as a number from a report with default options, to compare with the later layouts.
  const double bodyY = runStarting(0, QStringLiteral(" Firm 0001,"))->at.y();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListReport r = ordinary(4);
    r.printOptionsCode = c.code;
    r.gridLines = c.gridLines;
    r.layoutChoice = c.layoutChoice;
    LayListReport(layout_, font_, r);
    EXPECT_EQ(texts(0).contains(QStringLiteral("As of  January 05, 2014")), c.date);
    EXPECT_EQ(lines(0), c.lines);
    ASSERT_TRUE(runStarting(0, QStringLiteral(" Firm 0001,")));
    // Leaving out the date, the rules or the second column must not shift the first entry, since
    // an empty line takes the place of the date.
    EXPECT_DOUBLE_EQ(runStarting(0, QStringLiteral(" Firm 0001,"))->at.y(), bodyY);
  }
}

TEST_F(ViewerReportsTest, TwoColumnsFillLeftThenRightThenANewPage) {
  const double ph = 15840;
  const double lh = lineHeight(14);
  ListReport probe = ordinary(1);
  LayListReport(layout_, font_, probe);
  const double bodyTop = runStarting(0, QStringLiteral(" Firm 0001,"))->at.y();
  // Rows a column takes: an entry starts while the position is above PH - 260.
  int perColumn = 0;
  // Steps through the same positions as the layout. The limit is 15840 - 260 = 15580: an entry at
  // 15579 still starts in the column, one at 15580 goes to the next.
  for (double y = bodyTop; y < ph - 260; y += lh) ++perColumn;

  struct Case {
    const char* what;
    int rows;
    int pages;
  };
  const Case cases[] = {
      {"left column exactly full", perColumn, 1},
      {"one into the right column", perColumn + 1, 1},
      {"page exactly full", 2 * perColumn, 1},
      {"one onto page 2", 2 * perColumn + 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListReport r = ordinary(c.rows);
    LayListReport(layout_, font_, r);
    EXPECT_EQ(doc().pageCount(), c.pages);
  }
  ListReport r = ordinary(2 * perColumn + 1);
  LayListReport(layout_, font_, r);
  const double pw = 12240;
  // The right column starts at the body top, names at PW / 1.95.
  const TextRun* right = run(0, QStringLiteral(" Firm %1,").arg(perColumn + 1, 4, 10, QLatin1Char('0')));
  ASSERT_TRUE(right);
  // 12240 / 1.95 is about 6277, a little to the right of the divider at 6120.
  EXPECT_NEAR(right->at.x(), pw / 1.95, 0.01);
  EXPECT_DOUBLE_EQ(right->at.y(), bodyTop);
  // Page 2 repeats the heading and the column headings and starts in the left column.
  const QStringList p2 = texts(1);
  // The headings appear twice because both columns get them, even though page 2 holds a single
  // entry in the left one.
  EXPECT_EQ(p2.mid(0, 6), (QStringList{QStringLiteral("Business Phone List"), QStringLiteral("As of  January 05, 2014"),
                                       QStringLiteral("Name"), QStringLiteral("Bus. Phone"), QStringLiteral("Name"),
                                       QStringLiteral("Bus. Phone")}));
  const TextRun* last = run(1, QStringLiteral(" Firm %1,").arg(2 * perColumn + 1, 4, 10, QLatin1Char('0')));
  ASSERT_TRUE(last);
  EXPECT_DOUBLE_EQ(last->at.x(), 30);
  EXPECT_DOUBLE_EQ(last->at.y(), bodyTop);
  // The divider runs from 10 under the date line to the bottom.
  bool divider = false;
  // The divider is recognised by its x of 6120, its end at the page bottom and its width of 30.
  for (const LineOp& l : lineOps(0))
    if (l.from.x() == pw / 2 && l.to.y() == ph && l.width == 30) divider = true;
  EXPECT_TRUE(divider);
}

TEST_F(ViewerReportsTest, AddressBlocksCentredOnTheWidestLineWithTelephones) {
  ListReport r = address(3);
  r.layoutChoice = 1;
  // 13 is 3, date and heading rule, plus 10 for the telephones. Setting it back to 3 below removes
  // just the telephone line.
  r.printOptionsCode = 13;
  LayListReport(layout_, font_, r);
  const QString phone = QStringLiteral("    Phone: (555) 010-0100 extension 99   ");
  // Empty parts take no line: Firm 2 prints without second line and city, Firm 3 without second
  // line.
  EXPECT_EQ(texts(0),
            (QStringList{QStringLiteral("Address List"), QStringLiteral("As of  January 05, 2014"),
                         QStringLiteral(" Firm 1, "), QStringLiteral("    1 Main Street"),
                         QStringLiteral("    Suite 100"), QStringLiteral("    Springfield, IL, 62701"), phone,
                         QStringLiteral(" Firm 2, "), QStringLiteral("    2 Main Street"), QStringLiteral(" Firm 3, "),
                         QStringLiteral("    3 Main Street"), QStringLiteral("    Springfield, IL, 62701")}));
  PrintLayout probe;
  // The widest line depends on the font metrics, so the probe needs the body font before it
  // measures.
  probe.setFont({QStringLiteral("Times New Roman"), 14});
  // The measured line keeps its indent of four blanks but not the trailing blanks that are printed
  // after the number.
  EXPECT_EQ(MeasureWidestAddressLine(probe, r), phone.trimmed().prepend(QStringLiteral("    ")));
  // 12240 / 4 = 3060 is the middle of the left half of the page. The widest line is centred there
  // and its left edge serves the other blocks too, which is why Firm 2, with no telephone, is
  // checked.
  const double left = 12240 / 4.0 - width(MeasureWidestAddressLine(probe, r), 14) / 2;
  EXPECT_NEAR(run(0, QStringLiteral(" Firm 2, "))->at.x(), left, 0.01);
  // Without the telephone option: no phone line, the widest line changes.
  r.printOptionsCode = 3;
  LayListReport(layout_, font_, r);
  EXPECT_FALSE(texts(0).contains(phone));
  EXPECT_EQ(MeasureWidestAddressLine(probe, r), QStringLiteral("    Springfield, IL, 62701"));
  // Three separators, the date rule and the frame.
  EXPECT_EQ(lines(0), 8);
}

TEST_F(ViewerReportsTest, HugeFontStillPlacesAnEntryOnEveryPage) {
  // A 3-inch page whose heading alone passes the page-full line.
  font_.PrinterFontSize = 72;
  layout_.setPageSize(QPageSize(QSizeF(216, 216), QPageSize::Point));
  for (int choice : {1, 2}) {
    ListReport r = ordinary(5);
    r.layoutChoice = choice;
    LayListReport(layout_, font_, r);
    // With the page already full after the heading, a column still takes one entry, otherwise
    // paging could not move forward. Five entries then need five pages in one column, and 2 + 2 +
    // 1, so three pages, in two.
    EXPECT_EQ(doc().pageCount(), choice == 1 ? 5 : 3);
    for (int p = 0; p < doc().pageCount(); ++p) EXPECT_TRUE(texts(p).join(u'|').contains(QStringLiteral("Firm")));
  }
}

// ---- The complete report

CompleteReportSection section(const QString& heading, bool address, const QList<QStringList>& rows) {
  CompleteReportSection s;
  s.heading = heading;
  s.address = address;
  s.rows = rows;
  // Rows with a blank name are not counted. value(0) gives an empty string for a row without
  // cells, so {} is accepted and adds 0.
  for (const QStringList& r : rows) s.count += r.value(0).trimmed().isEmpty() ? 0 : 1;
  return s;
}

TEST_F(ViewerReportsTest, CompleteReportOfOneTelephone) {
  CompleteReport c;
  c.today = QDate(2014, 1, 15);
  c.sections = {
      section(QStringLiteral("Address"), true, {{QString(), QString(), QString(), QString()}}),
      section(QStringLiteral("Telephone"), false, {{QStringLiteral("Firm, "), QStringLiteral("555-0100")}, {}})};
  font_.PrinterFontBold = true;
  LayOutCompleteReport(layout_, font_, c);
  ASSERT_EQ(doc().pageCount(), 1);
  EXPECT_EQ(texts(0), (QStringList{QStringLiteral("Complete Business Contacts Report"),
                                   QStringLiteral("As of  Wednesday, January 15, 2014"), QStringLiteral("Telephone"),
                                   QStringLiteral("Name"), QStringLiteral("Telephone"), QStringLiteral(" Firm,"),
                                   QStringLiteral("555-0100")}));
  EXPECT_TRUE(doc().font(run(0, QStringLiteral("Complete Business Contacts Report"))->font).bold);
  // The bold setting reaches the title but not the date line.
  EXPECT_FALSE(doc().font(run(0, QStringLiteral("As of  Wednesday, January 15, 2014"))->font).bold);
  EXPECT_DOUBLE_EQ(run(0, QStringLiteral(" Firm,"))->at.x(), 1100);
  // Title rules (30) above and below the heading line, the closing rule and the frame (4 lines).
  EXPECT_EQ(lines(0), 7);
  // Grid lines and the date off: no line, a header of one line.
  c.gridLines = false;
  c.asOfDate = false;
  LayOutCompleteReport(layout_, font_, c);
  EXPECT_EQ(lines(0), 0);
  // The seven texts from before less the date.
  EXPECT_EQ(texts(0).size(), 6);
}

// Stored texts longer than the places a column gives them print whole, smaller or wrapped in
// their column; texts within their places print as before.
TEST_F(ViewerReportsTest, LongStoredTextsPrintWholeInTheirColumns) {
  struct Case {
    const char* what;
    int column;       // grid column of the text
    QString stored;   // the grid's text
    QString printed;  // the text as printed (when it fits one line)
    int lines;        // printed lines
  };
  const QString longName = QString(50, u'N');
  const Case cases[] = {
      {"item within 12 places", 1, QStringLiteral("555-0100 ext"), QStringLiteral("555-0100 ext"), 1},
      {"item of 15", 1, QStringLiteral("555-0100 ext 12"), QStringLiteral("555-0100 ext 12"), 1},
      {"name of 50", 0, longName, QStringLiteral(" ") + longName, 1},
      {"item of 30", 1, QStringLiteral("555-0100 extension 1234 Pat"), QString(), 2},
  };
  LayListReport(layout_, font_, ordinary(3));
  const double bodyTop = runStarting(0, QStringLiteral(" Firm 0001,"))->at.y();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListReport r = ordinary(3);
    // Row 1 is the first entry, since row 0 holds the headings.
    r.rows[1][c.column] = c.stored;
    LayListReport(layout_, font_, r);
    const TextRun* second = runStarting(0, QStringLiteral(" Firm 0002,"));
    const TextRun* third = runStarting(0, QStringLiteral(" Firm 0003,"));
    ASSERT_TRUE(second && third);
    // The distance from the first entry to the second is the height the changed entry takes. The
    // distance from the second to the third is the normal height to compare it with.
    const double firstEntry = second->at.y() - bodyTop;
    const double pitch = third->at.y() - second->at.y();
    if (c.lines == 1) {
      const TextRun* t = run(0, c.printed);
      ASSERT_TRUE(t);
      // Compares two truth values: the font is below 14 exactly when the printed text exceeds its
      // places, 42 for a name and 12 for an item. Twelve characters stay at 14 points, fifteen
      // shrink, and the name of 50 counts 51 with its leading blank.
      EXPECT_EQ(doc().font(t->font).size<14, c.printed.size()>(c.column == 0 ? 42 : 12));
      // Shrinking stops at 70 percent, 9.8 points here. A text that would need less is wrapped
      // instead.
      EXPECT_GE(doc().font(t->font).size, 14 * 0.7);
      EXPECT_DOUBLE_EQ(firstEntry, pitch) << "the next entry keeps its place";
    } else {
      // Wrapped in the column: every word is there and the next entry moves down.
      QString joined;
      // Collects the runs between the first and the second entry. The x limit of 2000 leaves out
      // the name, which starts near the left edge.
      for (const TextRun* t : doc().textRuns(0))  // the first entry's item column
        if (t->at.y() >= bodyTop - 1 && t->at.y() < second->at.y() && t->at.x() > 2000) joined += t->text + u' ';
      // Joining the pieces with single blanks gives back the stored text only if it was broken
      // between words and nothing was lost.
      EXPECT_EQ(joined.trimmed(), c.stored);
      EXPECT_GT(firstEntry, pitch * 1.4);
    }
  }
  // The complete report's 30 places for names and address lines, 35 for the city line.
  QList<QStringList> rows{{QStringLiteral("Firm 1, ") + QString(30, u'x'), QStringLiteral("1 Main"),
                           QStringLiteral(" "), QStringLiteral("Rancho Cordova, CA, 95670-1234 USA (West)")}};
  CompleteReport c;
  c.today = QDate(2014, 1, 15);
  c.sections = {section(QStringLiteral("Address"), true, rows)};
  LayOutCompleteReport(layout_, font_, c);
  ASSERT_TRUE(run(0, QStringLiteral(" Firm 1, ") + QString(30, u'x')));
  // "Firm 1, " and 30 letters make 38 characters for 30 places, so the name shrinks but stays one
  // uncut run. The city line has 41 for its 35.
  EXPECT_LT(doc().font(run(0, QStringLiteral(" Firm 1, ") + QString(30, u'x'))->font).size, 14);
  EXPECT_TRUE(runStarting(0, QStringLiteral("    Rancho Cordova, CA, 95670-1234 USA (West)")));
}

TEST_F(ViewerReportsTest, CompleteReportAddressBandsAndContinuation) {
  QList<QStringList> rows;
  for (int i = 1; i <= 3; ++i)
    rows.append({QStringLiteral("Firm %1, ").arg(i) + QString(22, u'x'), QStringLiteral("%1 Main").arg(i),
                 i == 2 ? QStringLiteral("Floor 2") : QStringLiteral(" "), QString()});
  CompleteReport c;
  c.today = QDate(2014, 1, 15);
  c.sections = {section(QStringLiteral("Address"), true, rows)};
  LayOutCompleteReport(layout_, font_, c);
  const QStringList t = texts(0);
  // The eight characters of "Firm 1, " and 22 letters fill the 30 places exactly, so this is the
  // whole stored name.
  const QString cut = QStringLiteral(" Firm 1, ") + QString(30 - 8, u'x');
  ASSERT_TRUE(run(0, cut));
  EXPECT_DOUBLE_EQ(run(0, cut)->at.x(), 900);
  const TextRun* second = run(0, QStringLiteral(" Firm 2, ") + QString(22, u'x'));
  ASSERT_TRUE(second);
  // Records are set in pairs, the left at 900 and the right at 12240 / 1.9, rounded to 6442, both
  // starting at the same height.
  EXPECT_DOUBLE_EQ(second->at.x(), std::round(12240 / 1.9));
  EXPECT_DOUBLE_EQ(second->at.y(), run(0, cut)->at.y());
  EXPECT_TRUE(t.contains(QStringLiteral("    ") + QStringLiteral("Floor 2").leftJustified(30)));
  // The odd third record has the band to itself, under the taller of the two.
  const TextRun* third = run(0, QStringLiteral(" Firm 3, ") + QString(22, u'x'));
  EXPECT_DOUBLE_EQ(third->at.x(), 900);
  // Firm 2 is the taller of the pair with three lines, name, address and "Floor 2". The band takes
  // one line more, which puts Firm 3 four line heights down.
  EXPECT_NEAR(third->at.y() - run(0, cut)->at.y(), 4 * lineHeight(14), 0.01);

  // A long single-value section runs on under the continued headings.
  QList<QStringList> many;
  // Enough rows to pass one page: 14 points are 280 units, so 120 rows need at least 33600 against
  // a page height of 15840.
  for (int i = 0; i < 120; ++i) many.append({QStringLiteral("Person %1").arg(i), QStringLiteral("555-%1").arg(i)});
  c.sections = {section(QStringLiteral("Telephone"), false, many)};
  // The record kind chooses the title, here the employee wording instead of the business contacts
  // one.
  c.kind = RecordKind::Employee;
  LayOutCompleteReport(layout_, font_, c);
  ASSERT_GE(doc().pageCount(), 2);
  EXPECT_EQ(texts(1).mid(0, 3), (QStringList{QStringLiteral("Complete Employee Data Report  Page - 2"),
                                             QStringLiteral("As of  Wednesday, January 15, 2014"),
                                             QStringLiteral("Telephone (Continued) ")}));
  // The title follows the font setting, which is not bold in this test.
  EXPECT_FALSE(doc().font(run(1, QStringLiteral("Complete Employee Data Report  Page - 2"))->font).bold);
}

}  // namespace
}  // namespace qm::test
