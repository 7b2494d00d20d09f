/*
 * Lays out both printouts from figures that arrive already computed as text. Each builder clears
 * the layout and sets the font through startIn, then works down the page by the layout's current
 * y: the texts of a row share one y, and the position is then moved on by a line height. Columns
 * are fractions of the page width, so they scale with the paper. The heading and page break
 * lambdas share locals such as tableTop and continued, which must be right before anything is
 * printed on a new page.
 */
#include "budget/budgetprintout.h"

#include "platform/format.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

const QColor kDarkRed(128, 0, 0);

// Left edges of the headings, right edges of the values and the separators after each
// column, as divisors of the page width (Item, then January to December).
constexpr double kHeadingAt[13] = {18, 5.57, 4, 3.15, 2.6, 2.21, 1.91, 1.67, 1.52, 1.365, 1.25, 1.155, 1.06};
// Each position is the page width over its divisor, so a smaller divisor lies further right. On a
// page 12000 wide January's amounts end at 12000 / 4.3, about 2791, just inside their separator at
// 12000 / 4.28, about 2804.
constexpr double kValueEnd[12] = {4.3, 3.3, 2.7, 2.28, 1.97, 1.74, 1.551, 1.4, 1.275, 1.173, 1.083, 1.005};
constexpr double kSeparator[12] = {6.55, 4.28, 3.3, 2.7, 2.275, 1.965, 1.735, 1.545, 1.4, 1.275, 1.172, 1.082};

void startIn(PrintLayout& l, const FontChoice& f, bool withSize) {
  l.clear();
  FontSpec spec;
  spec.name = f.name;
  spec.size = withSize ? f.size : l.fontSize();
  spec.underline = f.underline;
  spec.strikethru = f.strikethru;
  l.setFont(spec);
  l.startDoc();
}

// The width is measured in the current font, so size and bold must be set before the call.
void centred(PrintLayout& l, const QString& text) {
  l.setCurrentX(l.pageWidth() / 2 - l.textWidth(text) / 2);
  l.printLine(text);
}

// A text printed at one y so that it ends at x.
void endingAt(PrintLayout& l, double x, double y, const QString& text) {
  if (!text.isEmpty()) l.printTextAt(x - l.textWidth(text), y, text);
}

// Leaves the position 10 below the line so that the next text clears it; closeColumns counts on
// this distance.
void across(PrintLayout& l) {
  const double y = l.currentY();
  l.drawLine(10, y, l.pageWidth() - 10, y);
  l.setCurrentY(y + 10);
}

QString longDate(const QDate& d) { return fmt::formatDate(d, u"Long Date"); }

}  // namespace

void BuildBudgetPrintout(PrintLayout& l, const FontChoice& f, int gridlineOption, const BudgetPrintSource& s) {
  startIn(l, f, true);
  const double PW = l.pageWidth();
  const double PH = l.pageHeight();
  const bool lines = gridlineOption < NoGridlines;
  const double limit = PH - 600;
  double tableTop = 0;
  QString dateLine;

  // Sets size, pen and colour afresh, since the rows before a page break leave a smaller font and
  // a thinner pen behind. With f.size 12 the title prints at 12, the date at 6 and the rows at 10
  // in landscape or 8 in portrait.
  const auto heading = [&](bool continued) {
    l.setFontSize(f.size);
    l.setPenWidth(30);
    l.setTextColour(f.colour);
    l.setPenColour(f.colour);
    l.setCurrentX(0);
    l.printLine(QString());
    l.setFontBold(true);
    centred(l, QStringLiteral(" Budget For ") + s.year);
    l.setFontSize(f.size - 6);
    l.setFontBold(false);
    dateLine =
        QStringLiteral("Printed: ") + longDate(s.today) + (continued ? QStringLiteral(" (Continued)") : QString());
    centred(l, dateLine);
    l.setFontSize(f.size);
    l.setCurrentY(l.currentY() + 100);
    l.setPenWidth(30);
    tableTop = l.currentY();
    if (lines) across(l);
    const double y = l.currentY();
    l.printTextAt(PW / kHeadingAt[0], y, QStringLiteral("Item"));
    for (int m = 1; m <= 12; ++m) l.printTextAt(PW / kHeadingAt[m], y, fmt::shortMonthName(m));
    l.setCurrentY(y + l.lineHeight());
    if (lines) across(l);
    l.setPenWidth(15);
    l.setFontSize(l.isLandscape() ? f.size - 2 : f.size - 4);
  };
  const auto closeColumns = [&] {
    if (!lines) return;
    // After across the position is 10 below the line just drawn, so taking 10 off ends the
    // verticals on that line.
    const double bottom = l.currentY() - 10;
    l.drawLine(10, tableTop, 10, bottom);
    const double pen = l.penWidth();
    l.setPenWidth(15);
    for (double d : kSeparator) l.drawLine(PW / d, tableTop, PW / d, bottom);
    l.setPenWidth(30);
    l.drawLine(PW - 10, tableTop, PW - 10, bottom);
    l.setPenWidth(pen);
  };

  heading(false);
  const BudgetYearData empty;
  const BudgetYearData& d = s.data ? *s.data : empty;
  // Every used row is printed, over as many pages as it takes.
  for (int r = 0; r < kBudgetRows; ++r) {
    const auto& row = d.cells[size_t(r)];
    bool used = false;
    for (const QString& c : row) used = used || !c.isEmpty();
    if (!used) continue;
    const double y = l.currentY();
    l.printTextAt(75, y, row[0]);
    for (int m = 0; m < 12; ++m)
      endingAt(l, PW / kValueEnd[m], y, budget::applyPattern(row[size_t(m + 1)], QStringLiteral("#####.00")));
    l.setCurrentY(y + l.lineHeight());
    if (gridlineOption == AllGridlines) across(l);
    // Tested after the row is printed, so a row stays whole on its page. The columns are closed
    // before newPage because they run from this page's tableTop.
    if (l.currentY() > limit) {
      closeColumns();
      l.newPage();
      heading(true);
    }
  }

  l.setPenWidth(30);
  if (lines) across(l);
  // The three totals need more room than one row. On a page 15840 high a last row ending at 15000
  // stays, being above 15240, but the totals move on, being past 14840.
  if (l.currentY() > PH - 1000) {
    // The totals on a page of their own, under the date line of the page before.
    closeColumns();
    l.newPage();
    l.setCurrentY(100);
    const double size = l.fontSize();
    l.setFontSize(size - 4);
    l.setCurrentX(75);
    l.printLine(dateLine);
    l.setFontSize(size);
    l.printLine(QString());
    tableTop = l.currentY();
    l.setPenWidth(30);
    l.drawLine(10, tableTop, PW - 10, tableTop);
  }
  const QString captions[3] = {QStringLiteral("Total Expenses: "), QStringLiteral("Total Income: "),
                               QStringLiteral("Balance: ")};
  // In the order of the captions; index 2, the Balance, is the only one that turns red when
  // negative.
  const std::array<QString, kBudgetMonths>* figures[3] = {&s.expenses, &s.incomes, &s.balances};
  for (int k = 0; k < 3; ++k) {
    const double y = l.currentY();
    l.printTextAt(75, y, captions[k]);
    for (int m = 0; m < 12; ++m) {
      const QString text = budget::applyPattern((*figures[k])[size_t(m)], QStringLiteral("#####.00"));
      const bool red = k == 2 && fmt::val(text) < 0;
      if (red) l.setTextColour(kDarkRed);
      endingAt(l, PW / kValueEnd[m], y, text);
      if (red) l.setTextColour(f.colour);
    }
    l.setCurrentY(y + l.lineHeight());
    l.setPenWidth(k < 2 ? 15 : 30);
    if (lines) across(l);
  }
  closeColumns();
  l.endDoc();
}

// In both orientations the box ends above the table that heading places. In landscape it ends at
// 0.7 + 4.4 = 5.1 inches, and a page 8.5 inches high continues at 8.5 / 1.6, about 5.3; in
// portrait it is 4.99 inches against 11 / 2.05, about 5.4.
QRectF TotalsChartBox(bool landscape) {
  const double in = TwipsPerInch;
  return landscape ? QRectF(0.31 * in, 0.7 * in, 9.9 * in, 4.4 * in)
                   : QRectF(0.36 * in, 0.84 * in, 7.3 * in, 4.15 * in);
}

void BuildTotalsPrintout(PrintLayout& l, const FontChoice& f, const TotalsPrintSource& s) {
  startIn(l, f, true);
  l.setPenWidth(30);
  l.setTextColour(f.colour);
  l.setPenColour(f.colour);
  l.setMargins(0, 0, 0, 0);
  const double PW = l.pageWidth();
  const double PH = l.pageHeight();
  bool continued = false;

  const auto heading = [&] {
    l.setFontSize(f.size);
    l.printLine(QString());
    centred(l, QStringLiteral("Company Budget TOTALS FOR ") + QString(s.year).remove(QLatin1Char(' ')));
    l.setFontSize(f.size - 4);
    centred(l, QStringLiteral("Printed: ") + longDate(s.today) +
                   (l.pageNumber() >= 2 ? QStringLiteral(" (Continued)") : QString()));
    l.setFontSize(f.size - 2);
    // Only the first page leaves room for the chart, and it does so even when the chart image is
    // null.
    if (!continued && s.printGraph) l.setCurrentY(l.isLandscape() ? PH / 1.6 : PH / 2.05);
    l.printLine(QString());
    const double y = l.currentY();
    for (const auto& [text, centre] :
         {std::pair{QStringLiteral("Item"), PW / 5}, std::pair{QStringLiteral("Total"), PW / 2},
          std::pair{QStringLiteral("Percentage"), PW / 1.3}})
      l.printTextAt(centre - l.textWidth(text) / 2, y, text);
    l.setCurrentY(y + l.lineHeight());
    if (continued) l.printLine(QString());
  };
  const auto breakIfFull = [&] {
    if (l.currentY() < PH - 400) return;
    l.newPage();
    // Must be set before heading runs, or the new page would leave room for a chart again.
    continued = true;
    heading();
  };
  const auto money = [](const QString& t) {
    return t.trimmed().isEmpty() ? QString() : fmt::formatNumber(fmt::val(t), u"$##,###,###");
  };

  heading();
  l.printLine(QString());
  if (s.printGraph && !s.chart.isNull()) l.drawPicture(s.chart, TotalsChartBox(l.isLandscape()));
  for (const budget::TotalsRow& r : s.rows) {
    const double y = l.currentY();
    l.printTextAt(PW / 8, y, r.item);
    endingAt(l, PW / 1.88, y, money(r.total));
    endingAt(l, PW / 1.24, y, r.percent);
    l.setCurrentY(y + l.lineHeight());
    breakIfFull();
  }
  for (int k = 0; k < 3; ++k) {
    breakIfFull();
    l.drawLine(PW / 8, l.currentY(), PW / 1.23, l.currentY());
    l.setCurrentY(l.currentY() + 10);
    const double y = l.currentY();
    l.printTextAt(PW / 8, y, s.captions[size_t(k)]);
    // Only the Balance row can differ from the font's colour. Black or an invalid colour counts as
    // no special colour, so a balance shown in black prints in the chosen font colour.
    const auto colourOf = [&](const QColor& c) {
      return k == 2 && c.isValid() && c != QColor(Qt::black) ? c : f.colour;
    };
    l.setTextColour(colourOf(s.balanceColour));
    endingAt(l, PW / 1.88, y, money(s.totals[size_t(k)]));
    // The percentage is trimmed because blanks after it, such as BuildYearTotals adds, would shift
    // the right-aligned text to the left.
    l.setTextColour(colourOf(s.balancePercentColour));
    // The view's percentages already stand in the "##0.00%" form.
    endingAt(l, PW / 1.24, y, s.percents[size_t(k)].trimmed());
    l.setTextColour(f.colour);
    l.setCurrentY(y + l.lineHeight());
  }
  l.drawLine(PW / 8, l.currentY(), PW / 1.23, l.currentY());
  l.printLine(QString());
  l.setCurrentX(PW / 8);
  l.printLine(QStringLiteral("Percentage ") + s.basisText);
  l.endDoc();
}

}  // namespace qm
