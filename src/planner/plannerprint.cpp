/*
 * Lays out the planner's month list and day sheets by moving a print position over a PrintLayout
 * and printing one piece of text at a time. Each entry point starts the document in the chosen
 * font, prints headings, then rows, and ends the document. Printing a line moves the position
 * down, so cells that share a line save the vertical position and set it back before the next
 * cell. Only the month list checks for a full page; the day prints run straight through their
 * slots.
 */
#include "planner/plannerprint.h"

#include <cmath>

#include "platform/format.h"
#include "platform/print/printlayout.h"

namespace qm {
namespace {

// Starts a document in the printer font.
void startIn(PrintLayout& l, const FontChoice& f) {
  l.setFont(fontSpecOf(f));
  l.setTextColour(f.colour);
  l.startDoc();
}

// The width is measured in the font in force at the call, so the font size has to be set first.
void centred(PrintLayout& l, double centre, const QString& text) {
  l.setCurrentX(centre - l.textWidth(text) / 2);
  l.printLine(text);
}

void at(PrintLayout& l, double x, const QString& text) {
  l.setCurrentX(x);
  l.printLine(text);
}

// The start of both day prints: the title and the gap under it, with underlining on.
void dayTitle(PrintLayout& l, const FontChoice& f, const QDate& date) {
  // Order matters here: the title is measured at size + 2, the gap is one line at size - 2, and
  // underlining starts after both, so that it reaches the column headings but not the title.
  l.setFontSize(f.size + 2);
  l.printLine(QString());
  centred(l, l.pageWidth() / 2, QStringLiteral("Appointments/Activities For ") + fmt::formatDate(date, u"Long Date"));
  l.setFontSize(f.size - 2);
  l.printLine(QString());
  l.setFontUnderline(true);
  l.setCurrentY(l.currentY() + 10);
  l.setFontSize(f.size);
}

// After the headings of both day prints: the gap under them, underline and strikethrough as
// the printer font has them.
void endDayHeadings(PrintLayout& l, const FontChoice& f) {
  l.setCurrentY(l.currentY() + 10);
  l.setFontUnderline(f.underline);
  l.setFontStrikethru(f.strikethru);
}

}  // namespace

void PrintPlannerMonth(PrintLayout& l, const FontChoice& f, const PlannerMonthPrint& m) {
  startIn(l, f);
  const double W = l.pageWidth();
  const double H = l.pageHeight();
  const double breakY = H - l.marginBottom() - 100 - 2 * l.textWidth(QStringLiteral("P"));
  const double topY = l.marginTop() + 200;
  // The height where the inner column lines start. It is moved below the titles on each page, so
  // those lines do not cut through the centred text.
  double headTopY = topY;
  const QString title = QStringLiteral("Monthly Calendar For ") + fmt::monthName(m.selected.month()) +
                        QStringLiteral(", ") + QString::number(m.selected.year());
  const QString asOf = QStringLiteral("As of  ") + fmt::formatDate(m.today, u"mmmm dd, yyyy");

  auto across = [&](double y) {
    if (m.gridLines) l.drawLine(100, y, W - 100, y);
  };
  // Draws the frame once the page's last row is known, as the vertical lines need its end height.
  // It has to run before newPage or endDoc, while the position is still on that page.
  auto closePage = [&] {
    if (!m.gridLines) return;
    const double y = l.currentY();
    l.drawLine(100, y, W - 100, y);
    l.drawLine(100, topY, 100, y);
    l.drawLine(W / 8.5, headTopY, W / 8.5, y);
    l.drawLine(W / 3.5, headTopY, W / 3.5, y);
    l.drawLine(W - 100, topY, W - 100, y);
  };

  for (int r = 0; r < m.rows.size();) {
    // True on a fresh page, because the position is set to 0 after newPage. A row further down the
    // page skips the heading.
    if (l.currentY() <= l.marginTop() + 400) {
      l.setCurrentY(topY);
      across(topY);
      l.setFontSize(f.size + 2);
      centred(l, W / 2, title);
      l.setFontSize(f.size - 2);
      centred(l, W / 2, l.pageNumber() > 1 ? asOf + QStringLiteral(" (Page - %1)").arg(l.pageNumber()) : asOf);
      across(l.currentY());
      headTopY = l.currentY();
      l.setCurrentY(l.currentY() + 10);
      l.setFontSize(f.size);
      const double headY = std::round(l.currentY());
      // The centre of the first column: its right line is at W / 8.5, and half of that is W / 17.
      // Likewise W / 5 lies about midway between the lines at W / 8.5 and W / 3.5.
      centred(l, W / 17, QStringLiteral("Day"));
      l.setCurrentY(headY);
      centred(l, W / 5, QStringLiteral("Time"));
      l.setCurrentY(headY);
      centred(l, W / 1.6, QStringLiteral("Appointment/Activity"));
      across(l.currentY());
      l.setCurrentY(l.currentY() + 10);
    }
    // A full page: the row goes whole to the next one. Every page takes at least one row,
    // so a paper too short for a heading and a row cannot start pages without end.
    if (!l.admitRow(breakY)) {
      closePage();
      l.newPage();
      l.setCurrentY(0);
      // r is not advanced, so the same row is tried again below the new page's heading.
      continue;
    }
    const PlannerMonthRow& row = m.rows[r];
    // A row with a day text begins a new day and gets a line above it; further entries of that day
    // have a blank day and stay together. The first row needs none, as the heading has just drawn
    // one.
    if (r >= 1 && !row.day.trimmed().isEmpty() && m.gridLines) {
      across(l.currentY());
      l.setCurrentY(l.currentY() + 10);
    }
    const double rowY = std::round(l.currentY());
    at(l, W / 30, row.day.leftJustified(25));
    l.setCurrentY(rowY);
    centred(l, W / 5, row.time);
    l.setCurrentY(rowY);
    at(l, W / 3.3, row.text);
    ++r;
  }
  closePage();
  l.endDoc();
}

void PrintPlannerDayOneColumn(PrintLayout& l, const FontChoice& f, const QDate& date, const PlannerDayRows& rows) {
  startIn(l, f);
  const double W = l.pageWidth();
  dayTitle(l, f, date);
  const double headY = l.currentY();
  centred(l, W / 10, QStringLiteral("Time"));
  l.setCurrentY(headY);
  centred(l, W / 3, QStringLiteral("Appointment/Activity"));
  endDayHeadings(l, f);
  for (int i = 0; i < kPlannerSlots; ++i) {
    // Empty slots take no line, so the filled ones close up.
    if (rows.times[i].isEmpty() && rows.appointments[i].isEmpty()) continue;
    const double y = l.currentY();
    centred(l, W / 10, rows.times[i]);
    l.setCurrentY(y);
    at(l, W / 6, rows.appointments[i]);
  }
  l.endDoc();
}

void PrintPlannerDayTwoColumns(PrintLayout& l, const FontChoice& f, const QDate& date, const PlannerDayRows& rows) {
  startIn(l, f);
  const double W = l.pageWidth();
  dayTitle(l, f, date);
  const double headY = l.currentY();
  centred(l, W / 20, QStringLiteral("Time"));
  l.setCurrentY(headY);
  centred(l, W / 3.55, QStringLiteral("Appointment/Activity"));
  l.setCurrentY(headY);
  centred(l, W / 1.85, QStringLiteral("Time"));
  l.setCurrentY(headY);
  centred(l, W / 1.3, QStringLiteral("Appointment/Activity"));
  endDayHeadings(l, f);
  for (int i = 0; i < 7; ++i) {
    // Slots 0 to 6 stand on the left and 7 to 13 on the right, so slot 2 shares its line with slot
    // 9. A line is dropped only when both halves are empty; otherwise the empty half stays blank.
    const int j = i + 7;
    if (rows.times[i].isEmpty() && rows.appointments[i].isEmpty() && rows.times[j].isEmpty() &&
        rows.appointments[j].isEmpty())
      continue;
    const double y = l.currentY();
    centred(l, W / 20, rows.times[i]);
    l.setCurrentY(y);
    at(l, W / 9, rows.appointments[i]);
    l.setCurrentY(y);
    centred(l, W / 1.85, rows.times[j]);
    l.setCurrentY(y);
    at(l, W / 1.65, rows.appointments[j]);
  }
  l.endDoc();
}

}  // namespace qm
