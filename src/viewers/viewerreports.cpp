/*
 * Turns the viewers' rows into positioned texts and lines in a PrintLayout. Both reports write
 * through a Pen whose y is the running height on the page; code that wants a second text on the
 * same line saves y, prints, and puts y back. The list report fills a column until the height or
 * the rows run out, then goes on in the right column or on a new page, with the row index running
 * on. The complete report walks its sections, checks the room left before each row or pair of
 * address blocks, and closes the frame of a page before starting the next. Font and pen width are
 * state of the layout, so a step that changes them affects everything drawn after it.
 */
#include "viewers/viewerreports.h"

#include <cmath>

#include "files/nameindexentry.h"
#include "platform/colour.h"
#include "platform/format.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

void applyFont(PrintLayout& l, const PrinterFont& pf) {
  const FontChoice f = pf.toChoice();
  l.setFont({f.name, f.size, f.bold, f.italic, f.underline, f.strikethru});
  bool ok = false;
  // The colour is held as text. When it does not parse as a number both colours of the layout are
  // left alone; otherwise text and lines get the same colour.
  const double colour = pf.PrinterFontColour.toString().trimmed().toDouble(&ok);
  if (ok) {
    l.setTextColour(colourFromNumber(qint64(colour)));
    l.setPenColour(colourFromNumber(qint64(colour)));
  }
}

// A row or column outside the grid reads as an empty text, so callers may ask for a row past the
// end; the list report relies on this, since a blank name ends its list.
QString cell(const QList<QStringList>& rows, int r, int c) {
  if (r < 0 || r >= rows.size() || c < 0 || c >= rows[r].size()) return {};
  return rows[r][c];
}

bool blank(const QString& s) { return trimBlanks(s).isEmpty(); }

// Prints like a printer driven line by line: a text at (x, y) ends its line.
class Pen {
 public:
  explicit Pen(PrintLayout& l) : l_(l) {}
  double y = 0;
  void print(double x, const QString& text) {
    l_.printTextAt(x, y, text);
    y += l_.lineHeight();
  }
  // Here x is the middle of the text, not its left edge, and the width is taken in the font set at
  // the time of the call.
  void centred(double centre, const QString& text) { print(centre - l_.textWidth(text) / 2, text); }
  // A stored text kept whole in the column its cut form takes: as that form when the text is
  // no longer, else smaller or wrapped (the lines after it move down).
  void whole(double x, const QString& text, const QString& cut, bool centre = false) {
    y += l_.printInColumn(x, y, l_.textWidth(cut), text,
                          centre ? PrintLayout::ColumnAlign::Centre : PrintLayout::ColumnAlign::Left);
  }
  // Both at the same height: the line ends once.
  void rule(double x1, double x2) { l_.drawLine(x1, y, x2, y); }

 private:
  PrintLayout& l_;
};

QString padTo(const QString& s, int n) { return s.size() >= n ? s : s + QString(n - s.size(), u' '); }

}  // namespace

// Measures the lines with the same four-blank indent they are printed with, and counts telephone
// lines only when the options code prints them. The font size of the entries must be set before
// the call, or the width will not fit the printed block.
QString MeasureWidestAddressLine(const PrintLayout& l, const ListReport& in) {
  QString widest = QStringLiteral("Test");
  double w = l.textWidth(widest);
  auto consider = [&](const QString& s) {
    const double sw = l.textWidth(s);
    if (sw > w) {
      w = sw;
      widest = s;
    }
  };
  for (int n = 1; n <= in.rowCount; ++n) {
    consider(cell(in.rows, n, 0));
    for (int c = 1; c <= 3; ++c) consider(QStringLiteral("    ") + cell(in.rows, n, c));
    if (in.printOptionsCode > 9) consider(QStringLiteral("    Phone: ") + in.telephones.value(n));
  }
  return widest;
}

// Each turn of the outer loop lays one page: heading, one or two columns of entries, then the
// frame. The row index r and bodyTop live outside the loop, so a later page goes on with the next
// row and starts its entries at the height found on the first page.
void LayListReport(PrintLayout& l, const PrinterFont& pf, const ListReport& in) {
  l.clear();
  applyFont(l, pf);
  l.setPenWidth(15);
  l.setMargins(0, 0, 0, 0);
  l.startDoc();
  const double pw = l.pageWidth();
  const double ph = l.pageHeight();
  const double size = pf.toChoice().size;
  const bool two = in.layoutChoice == 2;
  const bool contact = in.kind == RecordKind::Contact;
  const int code = in.printOptionsCode;
  // The code is a sum of its options: 13 is 10 + 1 + 2 and gives telephone lines, date line and
  // heading rule, while 10 gives telephone lines alone.
  const bool dateLine = code == 1 || code == 3 || code == 11 || code == 13;
  const bool headingRule = code == 2 || code == 3 || code == 12 || code == 13;
  const QString date = fmt::formatDate(in.today, QStringView(contact ? u"mmmm dd, yyyy" : u"Long Date"));
  const QString title = in.title + QStringLiteral(" List");

  Pen pen(l);
  int r = 1;
  bool right = false;
  double bodyTop = 0;
  double dividerTop = 0;
  QString widest;
  bool firstPage = true;
  auto name = [&](int row) { return cell(in.rows, row, 0); };
  // The list ends at rowCount or at the first blank name, whichever comes first; rows after a
  // blank name are not printed.
  auto rowsRemain = [&] { return r <= in.rowCount && !blank(name(r)); };

  while (true) {
    // Page heading.
    if (!firstPage) l.newPage();
    // The title is two points larger than the entries and the date line two points smaller; the
    // size goes back to the font's own before the headings and before the address lines are
    // measured.
    l.setFontSize(size + 2);
    pen.y = 100;
    pen.centred(pw / 2, title);
    l.setFontSize(size - 2);
    if (dateLine) pen.centred(pw / 2, QStringLiteral("As of  ") + date);
    else pen.print(0, QString());
    dividerTop = pen.y + 10;
    if (in.gridLines) pen.rule(1, pw);
    l.setFontSize(size);
    if (!in.address) {
      // print and centred both move y down, so y is put back between the headings to keep them on
      // one line. The last one leaves y below the line for what follows.
      const double y = pen.y;
      const QString h0 = cell(in.rows, 0, 0);
      const QString h1 = cell(in.rows, 0, 1);
      if (!two) {
        pen.print(pw / 5, h0);
        pen.y = y;
        pen.centred(pw / 1.3, h1);
      } else {
        pen.print(pw / 10, h0);
        pen.y = y;
        pen.centred(pw / 2.6, h1);
        pen.y = y;
        pen.print(pw / 1.66, h0);
        pen.y = y;
        pen.centred(pw / 1.13, h1);
      }
      if (headingRule && in.gridLines) pen.rule(1, pw);
    }
    if (firstPage) {
      r = 1;
      // Measured once, with the entry font now set, and kept for all pages so the address blocks
      // have the same left edge throughout.
      if (in.address) widest = MeasureWidestAddressLine(l, in);
      // The right column and every later page start from this height, which is why it is taken
      // only after the headings are printed.
      bodyTop = pen.y;
    } else {
      pen.y = bodyTop;
    }
    right = false;

    // Entries, column by column; the first entry of a column is always placed, so a page
    // whose heading leaves no room still takes one and the report ends.
    bool pageEnds = false;
    while (!pageEnds) {
      bool first = true;
      while (true) {
        if (blank(name(r))) break;
        // An address entry takes up to five lines, so address views stop 1600 above the foot of
        // the page where the other views stop 260 above it.
        const bool full = pen.y >= ph - 260 || (in.address && pen.y > ph - 1600);
        if (full && !first) break;
        first = false;
        const double top = pen.y;
        double left = right ? pw / 1.95 : 30;
        // In one column the left edge is set so that the widest line is centred on a quarter of
        // the page width: with pw 12000 and a widest line of 2000 it is 3000 - 1000 = 2000.
        if (in.address && !two) left = pw / 4 - l.textWidth(widest) / 2;
        const QString n = name(r);
        // Two columns give a name 41 places and an item 12; a longer text prints whole in them.
        if (two) pen.whole(left, QStringLiteral(" ") + trimBlanks(n), QStringLiteral(" ") + trimBlanks(n.left(41)));
        else pen.print(left, QStringLiteral(" ") + n);
        if (!in.address) {
          // Name and item share a line, but in two columns either may wrap. Both start at top, and
          // the next entry starts below the longer of the two.
          const double after = pen.y;
          pen.y = top;
          const QString item = cell(in.rows, r, 1);
          if (!two) pen.centred(pw / 1.3, item);
          else pen.whole(right ? pw / 1.13 : pw / 2.6, trimBlanks(item), trimBlanks(item.left(12)), true);
          pen.y = std::max(after, pen.y);
        } else {
          // The first address line is printed even when it is blank; the second line, the city and
          // the telephone take up no line when blank.
          pen.print(left, QStringLiteral("    ") + cell(in.rows, r, 1));
          const QString line2 = cell(in.rows, r, 2);
          if (!blank(line2)) pen.print(left, QStringLiteral("    ") + line2);
          QString city = cell(in.rows, r, 3);
          if (!blank(city)) {
            if (two)
              pen.whole(left, QStringLiteral("    ") + city, QStringLiteral("    ") + city.left(contact ? 41 : 39));
            else pen.print(left, QStringLiteral("    ") + city);
          }
          const QString tel = in.telephones.value(r);
          if (!blank(tel) && code > 9) pen.print(left, QStringLiteral("    Phone:") + u' ' + padTo(tel, 30));
          if (in.gridLines) {
            if (!two) {
              // In one column the rule is left out once y has come within 1600 of the foot, where
              // no further entry is to follow on the page and the frame's bottom line closes it.
              if (pen.y < ph - 1600) pen.rule(1, pw);
            } else if (right) {
              pen.rule(pw / 2, pw);
            } else {
              pen.rule(1, pw / 2);
            }
          }
        }
        ++r;
        if (r > in.rowCount) break;
      }
      // Rows left over after the left column go to the right one on the same page, from bodyTop
      // down. After the right column, or in a one-column report, the page ends instead.
      if (rowsRemain() && two && !right) {
        right = true;
        pen.y = bodyTop;
        continue;
      }
      pageEnds = true;
    }

    // Page finish.
    l.setPenWidth(30);
    // The frame is drawn after the entries with a thicker pen and runs to the full page height
    // however few rows there are; the line between the columns starts just under the title lines.
    if (in.gridLines) {
      l.drawLine(2, 100, pw - 2, 100);
      l.drawLine(2, 100, 2, ph);
      l.drawLine(pw - 2, 100, pw - 2, ph);
      l.drawLine(2, ph, pw - 2, ph);
      if (two) l.drawLine(pw / 2, dividerTop, pw / 2, ph);
    }
    // Back to the thin pen before the next page's heading, whose rules are drawn with whatever
    // width is set.
    l.setPenWidth(15);
    if (!rowsRemain()) break;
    firstPage = false;
  }
  l.endDoc();
}

// Lays the sections one after another on running pages; a new section goes on below the last one
// and breaks the page only when room is short. The lambdas share y, the page number and the pen
// width, so their order matters: pageEnd needs the y of the page it closes, and header needs the
// new page number.
void LayOutCompleteReport(PrintLayout& l, const PrinterFont& pf, const CompleteReport& in) {
  l.clear();
  applyFont(l, pf);
  // The font's own weight is kept because the headings switch bold on and off, and each must give
  // it back for the rows.
  const bool bold = l.font().bold;
  l.setPenWidth(15);
  l.setMargins(0, 0, 0, 0);
  l.startDoc();
  const double pw = l.pageWidth();
  const double ph = l.pageHeight();
  const bool contact = in.kind == RecordKind::Contact;
  const QString titleText =
      contact ? QStringLiteral("Complete Business Contacts Report") : QStringLiteral("Complete Employee Data Report");
  const QString date = fmt::formatDate(in.today, u"Long Date");
  Pen pen(l);
  pen.y = 0;
  int page = 1;

  auto rule = [&](double width) {
    l.setPenWidth(width);
    pen.rule(1, pw);
  };
  auto header = [&] {
    if (page == 1) {
      l.setFontBold(bold);
      pen.centred(pw / 2, titleText);
    } else {
      l.setFontBold(false);
      pen.centred(pw / 2, titleText + QStringLiteral("  Page - ") + QString::number(page));
    }
    l.setFontBold(false);
    if (in.asOfDate) pen.centred(pw / 2, QStringLiteral("As of  ") + date);
    l.setFontBold(bold);
  };
  // The side lines reach only down to the current y, so this has to run before y is set to 0 for a
  // new page. The bottom line is drawn only when y is more than three text heights down.
  auto pageEnd = [&] {
    if (in.gridLines) {
      l.setPenWidth(30);
      const double hh = l.textHeight(QStringLiteral("HH"));
      l.drawLine(2, 1, pw - 2, 1);
      l.drawLine(2, 1, 2, pen.y);
      l.drawLine(pw, 1, pw - 2, pen.y);
      if (pen.y > 3 * hh) l.drawLine(1, pen.y, pw - 2, pen.y);
    }
    l.setPenWidth(15);
  };
  auto pageBreak = [&] {
    pageEnd();
    l.newPage();
    // Counted before header runs, which uses it to choose between the plain title and the one with
    // \"Page - 2\" and so on.
    ++page;
    pen.y = 0;
    header();
  };
  // An address section gets a rule under its heading only; any other section also gets a line with
  // \"Name\" and the item heading at the places its rows use.
  auto sectionTitle = [&](const CompleteReportSection& s, bool continued) {
    pen.y += 60;
    l.setFontBold(true);
    pen.centred(pw / 2, continued ? s.heading + QStringLiteral(" (Continued) ") : s.heading);
    if (s.address) {
      if (in.gridLines) rule(15);
    } else {
      if (in.gridLines) rule(30);
      const double y = pen.y;
      pen.print(pw / 5, QStringLiteral("Name"));
      pen.y = y;
      pen.centred(pw / 1.4, s.heading);
      if (in.gridLines) rule(30);
      l.setPenWidth(15);
    }
    l.setFontBold(bold);
  };
  // Rows are counted from 1 while the section's list starts at index 0 with grid row 1, hence j -
  // 1.
  auto rowCell = [](const CompleteReportSection& s, int j, int c) { return cell(s.rows, j - 1, c); };
  // Prints one address block at x and leaves y below it. The cut texts are padded to full length,
  // so the column is as wide as 30 or 35 places even for a short text. Only a blank second line is
  // skipped; a blank first or city line keeps its place.
  auto record = [&](const CompleteReportSection& s, int j, double x) {
    // Names and address lines have 30 places, the city line 35; longer texts print whole in them.
    const QString name = rowCell(s, j, 0);
    pen.whole(x, QStringLiteral(" ") + trimBlanks(name), QStringLiteral(" ") + trimBlanks(name.left(30)));
    const QString line1 = rowCell(s, j, 1);
    pen.whole(x, QStringLiteral("    ") + padTo(line1, 30), QStringLiteral("    ") + padTo(line1.left(30), 30));
    const QString line2 = rowCell(s, j, 2);
    if (!blank(line2))
      pen.whole(x, QStringLiteral("    ") + padTo(line2, 30), QStringLiteral("    ") + padTo(line2.left(30), 30));
    const QString city = rowCell(s, j, 3);
    pen.whole(x, QStringLiteral("    ") + padTo(city, 35), QStringLiteral("    ") + padTo(city.left(35), 35));
  };

  bool headerPlaced = false;
  for (const CompleteReportSection& s : in.sections) {
    // Sections without rows leave no heading behind. The report title waits for the first section
    // that has rows.
    if (s.count <= 0) continue;
    if (!headerPlaced) {
      header();
      headerPlaced = true;
    }
    const double hh = l.textHeight(QStringLiteral("HH"));
    if (!s.address) {
      int group = 0;
      for (int j = 1; j <= s.count; ++j) {
        if (pen.y > ph - 6 * hh) {
          pageBreak();
          // A section whose first row falls on the new page is not marked as continued, since its
          // title has not been printed yet.
          sectionTitle(s, j != 1);
          // The count of five starts again at the top of a page, so the groups are measured from
          // the section title there.
          group = 0;
        } else if (j == 1) {
          sectionTitle(s, false);
        }
        const double y = pen.y;
        const QString name = rowCell(s, j, 0);
        pen.whole(1100, QStringLiteral(" ") + trimBlanks(name), QStringLiteral(" ") + trimBlanks(name.left(30)));
        const double after = pen.y;
        pen.y = y;
        pen.centred(pw / 1.4, rowCell(s, j, 1));
        pen.y = std::max(after, pen.y);
        ++group;
        // A rule follows every fifth row. For contacts the last row is left to the closing rule
        // below: with 10 rows there is a thin rule after row 5 and the wider one after row 10.
        if (in.gridLines && group == 5 && (j != s.count || !contact)) {
          group = 0;
          rule(contact ? 5 : 15);
          l.setPenWidth(15);
        }
        if (in.gridLines && j == s.count) rule(15);
      }
    } else {
      // Address records are laid in pairs, left then right: with 5 records the pairs start at 1, 3
      // and 5, and the last has no right half.
      for (int j = 1; j <= s.count; j += 2) {
        if (pen.y > ph - 5 * hh) {
          pageBreak();
          sectionTitle(s, j != 1);
        } else if (j == 1) {
          sectionTitle(s, false);
        }
        const double top = pen.y;
        record(s, j, 900);
        const double leftBottom = pen.y;
        // Both halves start at top; the next pair starts under the lower of the two, so a wrapped
        // line in either half is not printed over.
        double bottom = leftBottom;
        pen.y = top;
        if (j + 1 <= s.rows.size() && !blank(rowCell(s, j + 1, 0))) {
          record(s, j + 1, std::round(pw / 1.9));
          bottom = std::max(leftBottom, pen.y);
        }
        pen.y = bottom;
        if (in.gridLines) rule(15);
      }
    }
  }
  pageEnd();
  l.endDoc();
}

}  // namespace qm
