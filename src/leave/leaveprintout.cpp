/*
 * Draws the leave table on a PrintLayout, page by page, between startDoc and endDoc. The heading
 * step prints the title lines and column names and notes where the table starts; the rows follow,
 * and the vertical lines are drawn last on each page, because only then is the table's height
 * known. The heading step also sets the fonts and pens the rows rely on, so it has to run after
 * every newPage. A null or empty row list still gives one page with headings.
 */
#include "leave/leaveprintout.h"

#include "platform/format.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

const QColor kDarkRed(128, 0, 0);

// Divisors of the page width: the headings' left edges (name, Jan to Dec, Used, Auth, Bal),
// the amounts' right edges and the separators between the columns.
constexpr double kHeadingAt[16] = {30,  4.05, 3.4,  2.915, 2.55,  2.275, 2.025, 1.83,
                                   1.7, 1.56, 1.45, 1.357, 1.264, 1.192, 1.124, 1.05};
constexpr double kAmountEnd[15] = {3.5,  2.99, 2.6,  2.31, 2.065, 1.88, 1.72, 1.58,
                                   1.47, 1.37, 1.28, 1.2,  1.13,  1.07, 1.009};
// A larger divisor lies further left. On a page 10200 wide, 4.25 puts the first separator at 2400,
// Jan's heading starts at about 2519 and its amounts end at about 2914, before the next separator
// at about 2939. The three tables must be changed together.
constexpr double kSeparator[15] = {4.25, 3.47,  2.95, 2.59,  2.3,   2.058, 1.87, 1.71,
                                   1.58, 1.465, 1.37, 1.275, 1.195, 1.126, 1.067};

// The width is measured in the current font, so size and weight must be set before the call.
void centred(PrintLayout& l, const QString& text) {
  l.setCurrentX(l.pageWidth() / 2 - l.textWidth(text) / 2);
  l.printLine(text);
}

// Leaves the position 10 below the line; closeColumns takes the same 10 off again to end on it.
void across(PrintLayout& l) {
  const double y = l.currentY();
  l.drawLine(10, y, l.pageWidth() - 10, y);
  l.setCurrentY(y + 10);
}

}  // namespace

void BuildLeaveTrackerPrintout(PrintLayout& l, const FontChoice& f, int gridlineOption, const LeavePrintSource& s) {
  l.clear();
  FontSpec spec;
  spec.name = f.name;
  spec.size = f.size;
  spec.underline = f.underline;
  spec.strikethru = f.strikethru;
  l.setFont(spec);
  l.startDoc();
  const double PW = l.pageWidth();
  // The limit is tested after a row is printed, so the 400 must hold one more row and the closing
  // line.
  const double limit = l.pageHeight() - 400;
  const bool lines = gridlineOption < 2;
  const QString date = fmt::formatDate(s.today, u"Long Date");
  double tableTop = 0;

  const auto heading = [&] {
    l.setFontSize(f.size);
    l.setPenWidth(30);
    l.setTextColour(f.colour);
    l.setPenColour(f.colour);
    l.setCurrentX(0);
    l.setCurrentY(0);
    l.printLine(QString());
    l.setFontBold(true);
    centred(l, s.title);
    l.setFontSize(f.size - 6);
    l.setFontBold(false);
    const int page = l.pageNumber();
    centred(
        l, QStringLiteral("Printed: ") + date + (page >= 2 ? QStringLiteral("   ( Page - %1 )").arg(page) : QString()));
    l.setFontSize(f.size);
    l.setCurrentY(l.currentY() + 100);
    // Taken before the top line is drawn, so the vertical lines start on it.
    tableTop = l.currentY();
    if (lines) across(l);
    const double y = l.currentY();
    l.printTextAt(PW / kHeadingAt[0], y, QStringLiteral("Employee Name"));
    for (int m = 1; m <= 12; ++m) l.printTextAt(PW / kHeadingAt[m], y, fmt::shortMonthName(m));
    l.printTextAt(PW / kHeadingAt[13], y, QStringLiteral("Used"));
    l.printTextAt(PW / kHeadingAt[14], y, QStringLiteral("Auth"));
    l.printTextAt(PW / kHeadingAt[15], y, QStringLiteral("Bal"));
    l.setCurrentY(y + l.lineHeight());
    if (lines) across(l);
    l.setPenWidth(15);
    // The rows are smaller than the headings: a 12 point choice gives 10 in landscape and 8 in
    // portrait.
    l.setFontSize(l.isLandscape() ? f.size - 2 : f.size - 4);
  };
  const auto closeColumns = [&] {
    if (!lines) return;
    const double bottom = l.currentY() - 10;
    const double pen = l.penWidth();
    l.setPenWidth(30);
    l.drawLine(10, tableTop, 10, bottom);
    l.setPenWidth(15);
    for (double d : kSeparator) l.drawLine(PW / d, tableTop, PW / d, bottom);
    l.setPenWidth(30);
    l.drawLine(PW - 10, tableTop, PW - 10, bottom);
    l.setPenWidth(pen);
  };

  heading();
  static const std::vector<LeaveRow> none;
  const std::vector<LeaveRow>& rows = s.rows ? *s.rows : none;
  for (const LeaveRow& row : rows) {
    bool used = false;
    // A name or any month entry makes a row print; Used, Auth or Bal alone do not.
    for (int c = 0; c <= 12 && !used; ++c) used = !row[size_t(c)].isEmpty();
    if (!used) continue;
    const double y = l.currentY();
    l.printTextAt(75, y, row[0]);
    for (int k = 0; k < 15; ++k) {
      const QString text = leave::amountPattern(row[size_t(k + 1)]);
      if (!text.isEmpty()) {
        if (fmt::val(text) < 0) l.setTextColour(kDarkRed);
        // Bold must be set before textWidth is asked, or the wider text would run past its right
        // edge.
        if (k == 14) l.setFontBold(true);
        l.printTextAt(PW / kAmountEnd[k] - l.textWidth(text), y, text);
      }
      // Undoes the red and the bold of this cell before the next one.
      l.setTextColour(Qt::black);
      l.setFontBold(false);
    }
    l.setCurrentY(y + l.lineHeight());
    if (gridlineOption == 0) across(l);
    if (l.currentY() > limit) {
      closeColumns();
      l.newPage();
      heading();
    }
  }
  l.setPenWidth(30);
  if (lines) across(l);
  closeColumns();
  l.endDoc();
}

}  // namespace qm
