#include "vehiclehistory/actionreport.h"

#include "platform/format.h"
#include "platform/print/printlayout.h"

namespace qm::vehiclehistory {
namespace {

// The distance windows of boxes 2 and 3 and the day windows of boxes 0 and 1.
constexpr double kDistanceWindow[2] = {250, 500};
constexpr double kDayWindow[2] = {15, 30};

// A page break inside a table happens after a row ending below this distance from the bottom;
// a heading starting below this one moves to a new page.
constexpr double kTableRoom = 1000;
constexpr double kHeadingRoom = 3000;

// Prints the text on row top y and returns the top of the line it went on: that is y, or
// the top of a new page when the text did not fit and the page flow moved it there. The
// other texts of the line are printed at the returned top, so a line never splits.
double placeLine(PrintLayout& l, double x, double y, const QString& text, Align align) {
  printPlaced(l, x, y, text, align);
  return l.currentY() - l.lineHeight();
}

// Whether the page being laid out holds anything drawn yet.
bool pageHoldsSomething(const PrintLayout& l) {
  const auto doc = l.documentSoFar();
  return doc->pageCount() > 0 && !doc->pages().back().ops.empty();
}

// The remaining distance of a row from its values: last distance + interval distance -
// odometer reading, each as a whole number, an empty text counting 0.
double remainingDistance(const PrintedScheduleRow& row, const QString& odometer) {
  return fmt::numericValue(row.cells[3]) + fmt::numericValue(row.cells[1]) - fmt::numericValue(odometer);
}

// The days from today to the row's due date (last date moved on by the interval in months),
// when the due date lies in the previous, this or the next calendar month.
std::optional<qint64> daysToDue(const PrintedScheduleRow& row, const QDate& today) {
  const double months = fmt::val(row.cells[2]);
  const QString last = row.cells[4].trimmed();
  if (months <= 0 || last.isEmpty()) return std::nullopt;
  const auto date = fmt::parseDate(last);
  if (!date) return std::nullopt;
  const QDate due = date->addMonths(int(months));
  const int m = due.year() * 12 + due.month() - (today.year() * 12 + today.month());
  if (m < -1 || m > 1) return std::nullopt;
  return today.daysTo(due);
}

}  // namespace

bool reportListsVehicle(const ReportVehicle& vehicle, const ReportBoxes& boxes) {
  for (const PrintedScheduleRow& row : vehicle.rows) {
    if (row.red[0]) return true;
    const QString& time = row.cells[7];
    if (time.contains(u"day", Qt::CaseInsensitive)) {
      const double days = fmt::val(time);
      for (int b = 0; b < 2; ++b)
        if (boxes[size_t(b)] && days <= kDayWindow[b]) return true;
    }
    const double distance = fmt::numericValue(row.cells[6]);
    for (int b = 0; b < 2; ++b)
      if (boxes[size_t(b + 2)] && distance >= 1 && distance <= kDistanceWindow[b]) return true;
  }
  return false;
}

bool reportPrintsRow(const ReportVehicle& vehicle, int r, const ReportBoxes& boxes, const QDate& today) {
  if (r < 0 || r >= kScheduleRows) return false;
  const PrintedScheduleRow& row = vehicle.rows[size_t(r)];
  if (row.red[0]) return true;
  if (boxes[0] || boxes[1]) {
    if (const auto days = daysToDue(row, today))
      for (int b = 0; b < 2; ++b)
        if (boxes[size_t(b)] && *days >= 1 && *days <= kDayWindow[b]) return true;
  }
  if (boxes[2] || boxes[3]) {
    const double distance = remainingDistance(row, vehicle.info[4]);
    for (int b = 0; b < 2; ++b)
      if (boxes[size_t(b + 2)] && distance > 0 && distance <= kDistanceWindow[b]) return true;
  }
  return false;
}

ActionReportPrinter::ActionReportPrinter(PrintLayout& l, const FontChoice& font, const ReportBoxes& boxes, bool border,
                                         bool kilometres, const QString& odometerCaption, const QDate& today)
    : l_(l),
      font_(font),
      boxes_(boxes),
      border_(border),
      kilometres_(kilometres),
      odometerCaption_(odometerCaption),
      today_(today) {}

void ActionReportPrinter::StartActionReportDocument() {
  l_.clear();
  l_.setMargins(0, 0, 0, 0);
  l_.startDoc();
  l_.setMargins(0, 0, 0, 0);
  l_.setFontUnderline(font_.underline);
  l_.setFontStrikethru(font_.strikethru);
  l_.setFontBold(font_.bold);
  l_.setTextColour(font_.colour);
  l_.setPenColour(font_.colour);
  l_.setFontSize(font_.size);
}

void ActionReportPrinter::addVehicle(const ReportVehicle& vehicle) {
  vehicle_ = &vehicle;
  PrintReportVehicleHeading();
  PrintReportActionTable();
}

void ActionReportPrinter::PrintReportVehicleHeading() {
  if (!vehicle_) return;
  const ReportVehicle& v = *vehicle_;
  const double W = l_.pageWidth();
  const double H = l_.pageHeight();
  for (;;) {
    // A heading low on a page moves to a new one only when the page holds something
    // already, so a heading taller than the room on an empty page is printed all the same.
    const bool mayMove = pageHoldsSomething(l_);
    startHeading(l_, font_);
    l_.setPenColour(font_.colour);
    if (mayMove && l_.currentY() > H - kHeadingRoom) {
      l_.newPage();
      continue;
    }

    QString title = v.info[1] + u' ' + v.info[2] + u' ' + v.info[3];
    while (title.endsWith(u' ')) title.chop(1);
    if (!v.info[5].trimmed().isEmpty()) title += QStringLiteral(" (VIN - ") + v.info[5] + u')';
    l_.setFontBold(true);
    l_.setFontUnderline(true);
    printPlaced(l_, W / 2, l_.currentY(), title, Align::Centre);
    l_.setFontBold(font_.bold);
    l_.setFontUnderline(false);

    l_.setFontSize(font_.size - 2);
    const double y = placeLine(l_, 200, l_.currentY(),
                               QStringLiteral("Printed: ") + fmt::formatDate(today_, u"Long Date"), Align::Left);
    printPlaced(l_, W - 200, y, odometerCaption_ + u' ' + v.info[4], Align::Right);
    l_.printLine(QString());
    if (mayMove && l_.currentY() > H - kHeadingRoom) {
      l_.newPage();
      continue;
    }
    return;
  }
}

void ActionReportPrinter::PrintReportActionTable() {
  if (!vehicle_) return;
  const ReportVehicle& v = *vehicle_;
  const double W = l_.pageWidth();
  const double H = l_.pageHeight();
  struct Heading {
    const char16_t* miles;
    const char16_t* kilometres;
    double divisor;
    Align align;
  };
  static constexpr Heading kHeadings[8] = {
      {u" Miles ", u" Kms. ", 3.7, Align::Right},     {u"or", u"or", 3.37, Align::Centre},
      {u" Months ", u" Months ", 2.8, Align::Centre}, {u"Mileage", u"Kilometers", 2.0, Align::Right},
      {u" Date ", u" Date ", 1.75, Align::Centre},    {u" Cost ", u" Cost ", 1.4, Align::Right},
      {u" Miles ", u"  Kms.  ", 1.215, Align::Right}, {u" Time ", u" Time ", 1.1, Align::Centre}};
  // Where the eight texts of a row go; text 1 starts at the left edge.
  static constexpr double kCellAt[8] = {0, 3.7, 2.8, 2.0, 1.75, 1.4, 1.215, 1.1};
  static constexpr Align kCellAlign[8] = {Align::Left,   Align::Right, Align::Centre, Align::Right,
                                          Align::Centre, Align::Right, Align::Right,  Align::Centre};
  // Texts 1, 2, 7 and 8 print dark red when their cell is due.
  static constexpr bool kShowsDue[8] = {true, true, false, false, false, false, true, true};

  ReportDueCellFlag = 0;
  double rowPosition = 0;
  int nextRow = 0;
  for (;;) {
    l_.setFontUnderline(false);
    PrintSectionTitle(l_, QStringLiteral("Maintenance"), QStringLiteral(" Maintenance Information"));

    double y = placeLine(l_, W / 3.43, l_.currentY(), QStringLiteral("Interval Between Actions"), Align::Centre);
    printPlaced(l_, W / 1.75, y, QStringLiteral("Last Action"), Align::Centre);
    printPlaced(l_, W / 1.17, y, QStringLiteral("Remaining"), Align::Centre);

    y = l_.currentY();
    for (int c = 0; c < 8; ++c) {
      const Heading& h = kHeadings[c];
      l_.setFontUnderline(c != 1);
      const QString text = QString::fromUtf16(kilometres_ ? h.kilometres : h.miles);
      if (c == 0) y = placeLine(l_, W / h.divisor, y, text, h.align);
      else printPlaced(l_, W / h.divisor, y, text, h.align);
    }
    l_.setFontUnderline(false);
    l_.setFontUnderline(font_.underline);
    l_.setFontStrikethru(font_.strikethru);
    l_.setCurrentY(l_.currentY() + 20);
    rowPosition = l_.currentY();
    if (ReportContinuationFlag == -99) ReportContinuationFlag = 0;

    bool broke = false;
    for (int r = nextRow; r < kScheduleRows; ++r) {
      if (!reportPrintsRow(v, r, boxes_, today_)) continue;
      const PrintedScheduleRow& row = v.rows[size_t(r)];
      bool anyText = false;
      for (int c = 0; c < 5 && !anyText; ++c) anyText = !row.cells[size_t(c)].isEmpty();
      if (anyText) {
        double top = rowPosition;
        for (int c = 0; c < 8; ++c) {
          QString text = row.cells[size_t(c)];
          if (c == 0) text.prepend(u' ');
          if (c == 5) text = printedMoney(text);
          // An empty text is placed as a centred one: it prints nothing.
          const Align align = text.isEmpty() ? Align::Centre : kCellAlign[c];
          ReportDueCellFlag = kShowsDue[c] && row.red[size_t(c)] ? 9 : 0;
          l_.setTextColour(ReportDueCellFlag == 9 ? kPrintDueColour : font_.colour);
          const double x = kCellAt[c] == 0 ? 0 : W / kCellAt[c];
          if (c == 0) top = placeLine(l_, x, top, text, align);
          else printPlaced(l_, x, top, text, align);
        }
        ReportDueCellFlag = 0;
        l_.setTextColour(font_.colour);
        if (leadingNumber(row.cells[6]) < 0 || leadingNumber(row.cells[7]) < 0) {
          const double below = l_.currentY();
          l_.setTextColour(kPrintDueColour);
          printPlaced(l_, W / 1.05, top, QStringLiteral("<="), Align::Left);
          l_.setTextColour(font_.colour);
          l_.setCurrentY(below);
        }
      }
      rowPosition = l_.currentY();
      if (rowPosition > H - kTableRoom) {
        // Every page takes this row at least, so the table always ends.
        if (border_) {
          l_.setCurrentY(rowPosition);
          DrawSectionBorder(l_);
        }
        l_.newPage();
        PrintReportVehicleHeading();
        ReportContinuationFlag = -99;
        nextRow = r + 1;
        broke = true;
        break;
      }
    }
    if (!broke) break;
  }

  // The gap line that ends the table is not printed: the position returns over it to the
  // last row, where the border or the closing rule goes and the next heading begins.
  ReportDueCellFlag = 0;
  l_.setCurrentY(rowPosition);
  if (border_) {
    DrawSectionBorder(l_);
  } else {
    l_.setPenWidth(15);
    l_.drawLine(0, rowPosition, W, rowPosition);
  }
  l_.setCurrentY(rowPosition);
  l_.setCurrentX(0);
}

void ActionReportPrinter::endDocument() { l_.endDoc(); }

void BuildDataWorksheet(PrintLayout& l, const FontChoice& font, const std::array<QString, 24>& captions,
                        bool kilometres) {
  l.clear();
  l.setFont(fontSpecOf(font));
  l.setTextColour(font.colour);
  l.setPenColour(font.colour);
  l.setMargins(600, 0, 0, 0);
  l.startDoc();
  const double W = l.pageWidth();
  const double left = l.marginLeft();

  l.setFontSize(6);
  l.printLine(QString());
  l.setFontSize(font.size);
  printPlaced(l, W / 2, l.currentY(), QStringLiteral(" Company Vehicle Maintenance Tracker Data Worksheet"),
              Align::Centre);

  l.setFontSize(font.size - 2);
  l.printLine(QStringLiteral("** Information Data **"));
  l.printLine(QString());
  const QString line27 = u' ' + QString(27, u'_');
  const QString line44 = u' ' + QString(44, u'_');
  for (int i = 0; i <= 21; ++i) {
    l.printLine(captions[size_t(i)] + (i == 21 ? line44 : line27));
    if (i == 6 || i == 9 || i == 13) l.printLine(QString());
    l.setCurrentY(l.currentY() + 100);
  }

  l.printLine(QString());
  l.printLine(QStringLiteral("** Maintenance Data **"));
  l.printLine(QString(37, u' ') +
              QStringLiteral("   Interval Between Actions                               Last Action"));
  l.printLine(
      QString(42, u' ') +
      (kilometres
           ? QStringLiteral("Kilometers      Months          Kilometers           Date                Cost")
           : QStringLiteral("     Miles          Months               Miles               Date               Cost")));

  static const char16_t* const kPresets[7] = {
      u"Change Oil and Filter",  u"Rotate Tires",        u"Inspect Brake Linings", u"Replace Air Filter",
      u"Replace Engine Coolant", u"Replace Spark Plugs", u"Replace Timing Belt"};
  const QString blanks = QStringLiteral(" _________      ______          _________      _________      _________");
  for (int r = 0; r < 9; ++r) {
    const QString name = r < 7 ? QString::fromUtf16(kPresets[r]) : QString(18, u'_');
    const double top = placeLine(l, left, l.currentY(), name, Align::Left);
    printPlaced(l, W / 3.76, top, blanks, Align::Left);
    l.setCurrentY(l.currentY() + 100);
  }
  l.endDoc();
}

}  // namespace qm::vehiclehistory
