// The repairs, history, fuel log and picture sections of the vehicle printout.
#include <optional>

#include "platform/format.h"
#include "platform/print/printlayout.h"
#include "vehiclehistory/vehicleprintout.h"

namespace qm::vehiclehistory {

namespace {

// A cell text in a number pattern: a text that is no number comes out unchanged.
QString printedNumber(const QString& text, QStringView pattern) {
  const std::optional<double> v = fmt::plainNumber(text);
  return v ? fmt::formatNumber(*v, pattern) : text;
}

const QString kReadingPattern = QStringLiteral("###,###        ");
const QString kQuantityPattern = QStringLiteral("###,##0.00    ");

// The room check that opens a table: fewer than five lines left on the page.
bool lessThanFiveLinesLeft(const PrintLayout& l) {
  return l.currentY() > l.pageHeight() - 5 * l.textHeight(QStringLiteral("P"));
}

struct HistoryKindTexts {
  const HistoryList* list;
  QString title;
  QString heading;
  QString totalPrefix;
};

}  // namespace

void VehiclePrinter::PrintRepairsSection() {
  const double W = l_.pageWidth();
  const double H = l_.pageHeight();
  const HistoryList& list = s_.repairs;

  bool anyMileage = false;
  for (const HistoryEntry& e : list)
    if (!e.mileage.trimmed().isEmpty()) anyMileage = true;

  const auto heading = [&] {
    PrintSectionTitle(l_, QStringLiteral("Repairs and Expenditures"),
                      QStringLiteral("  Repair/Expenditure Information"));
    l_.setFontUnderline(true);
    const double top = l_.currentY();
    printPlaced(l_, W / 10, top, s_.kilometres ? QStringLiteral("Kilometers") : QStringLiteral("Mileage"),
                Align::Right);
    printPlaced(l_, W / 6, top, QStringLiteral(" Date "), Align::Centre);
    printPlaced(l_, W / 2.2, top, QStringLiteral(" Repairs and Expenditures "), Align::Centre);
    printPlaced(l_, W / 1.1, top, QStringLiteral("  Cost  "), Align::Right);
    restoreFontStyles();
    l_.setCurrentY(l_.currentY() + 20);
  };

  if (anyMileage) {
    if (lessThanFiveLinesLeft(l_)) ContinueOnNewPage();
    heading();
    double top = l_.currentY();
    int rowsOnPage = 0;
    for (const HistoryEntry& e : list) {
      if (e.mileage.trimmed().isEmpty()) continue;
      if (rowsOnPage > 0 && top + l_.lineHeight() > H) {
        // In a large font a row can start above the break line and still run past the
        // bottom edge: it goes under the repeated heading of the next page instead.
        ContinueOnNewPage();
        heading();
        top = l_.currentY();
        rowsOnPage = 0;
      }
      printPlaced(l_, W / 10, top, e.mileage, Align::Right);
      printPlaced(l_, W / 6, top, e.date, Align::Centre);
      printPlaced(l_, W / 4, top, e.description, Align::Left);
      printPlaced(l_, W / 1.1, top, printedMoney(e.cost), Align::Right);
      ++rowsOnPage;
      top = l_.currentY();
      if (top > H - 300) {
        ContinueOnNewPage();
        heading();
        top = l_.currentY();
        rowsOnPage = 0;
      }
    }
  }

  const int code = choice_.optionsCode;
  if (choice_.border && (code == 5 || code == 6 || code == 7 || code == 8 || code == 20)) DrawSectionBorder(l_);
}

void VehiclePrinter::PrintHistorySection() {
  const double W = l_.pageWidth();
  const double H = l_.pageHeight();
  HistoryKindTexts kind;
  switch (HistoryPrintKind) {
    case 1:
      kind = {&s_.maintenance, QStringLiteral("Maintenance History"), QStringLiteral(" Maintenance Actions "),
              QStringLiteral("Maintenance Total Cost:  ")};
      break;
    case 2:
      kind = {&s_.repairs, QStringLiteral("Repair and Expenditure History"),
              QStringLiteral(" Repairs and Expenditures "), QStringLiteral("Repairs and Expenditures Total Cost:  ")};
      break;
    case 3:
      kind = {&s_.all, QStringLiteral("Maintenance, Repair and Expenditure History"),
              QStringLiteral(" Maintenance, Repairs and Expenditures "),
              QStringLiteral("Maintenance, Repairs and Expenditures Total Cost:  ")};
      break;
    default: return;
  }

  const auto heading = [&] {
    PrintSectionTitle(l_, kind.title);
    l_.setFontUnderline(true);
    const double top = l_.currentY();
    printPlaced(l_, W / 10, top, s_.kilometres ? QStringLiteral("Kilometers") : QStringLiteral("Mileage"),
                Align::Right);
    printPlaced(l_, W / 5.6, top, QStringLiteral(" Date "), Align::Centre);
    printPlaced(l_, W / 2.2, top, kind.heading, Align::Centre);
    printPlaced(l_, W / 1.15, top, QStringLiteral("  Cost  "), Align::Right);
    restoreFontStyles();
    l_.setCurrentY(l_.currentY() + 20);
  };

  if (lessThanFiveLinesLeft(l_)) ContinueOnNewPage();
  heading();
  // Summed in double precision and compared in whole cents, as it is shown.
  double total = 0;
  double top = l_.currentY();
  // A page that holds only its heading is never left for another: the rows always go on.
  int rowsOnPage = 0;
  for (const HistoryEntry& e : *kind.list) {
    const std::array<QString, 4> texts{e.mileage + u' ', e.date, e.description, e.cost};
    for (int c = 0; c < 4; ++c) {
      QString text = texts[size_t(c)];
      if (c == 3) {
        total += historyCostValue(text);
        if (!text.isEmpty()) text = printedMoney(text);
      }
      if (rowsOnPage > 0 && top + l_.textHeight(text) >= H) {
        // The cell that does not fit opens the next page, under the repeated heading.
        ContinueOnNewPage();
        heading();
        top = l_.currentY();
        printPlaced(l_, W / 10, top, text, Align::Right);
        rowsOnPage = 0;
        continue;
      }
      switch (c) {
        case 0: printPlaced(l_, W / 10, top, text, Align::Right); break;
        case 1: printPlaced(l_, W / 5.6, top, text, Align::Centre); break;
        case 2: printPlaced(l_, W / 4, top, text, Align::Left); break;
        default: printPlaced(l_, W / 1.15, top, text, text.isEmpty() ? Align::Left : Align::Right); break;
      }
    }
    ++rowsOnPage;
    top = l_.currentY();
  }

  total = fmt::roundHalfAway(total, 2);
  if (total > 0) {
    // A total that would pass the bottom edge goes under the repeated heading of a new
    // page, as the rows do, rather than onto a page without header or border.
    if (l_.currentY() + l_.lineHeight() > H) {
      ContinueOnNewPage();
      heading();
    }
    printPlaced(l_, W / 1.15, l_.currentY(), kind.totalPrefix + fmt::formatNumber(total, u"Currency"), Align::Right);
  }
  // The empty line that ends the table is left out at the foot of a page, where it would
  // only start an empty page of its own.
  if (l_.currentY() + l_.lineHeight() <= H) l_.printLine(QString());
  if (choice_.border && HistoryBorderDeferred != 99) DrawSectionBorder(l_);
}

void VehiclePrinter::PrintFuelSection() {
  const double W = l_.pageWidth();
  const double H = l_.pageHeight();
  FuelPrintResume = 0;

  const auto pageTop = [&] {
    if (s_.kilometres)
      PrintSectionTitle(l_, QStringLiteral("Fuel Kilometer Tracker"), QStringLiteral("  Fuel Kilometer Tracker"));
    else PrintSectionTitle(l_, QStringLiteral("Fuel Mileage Tracker"), QStringLiteral("  Fuel Mileage Tracker"));
    const double top = l_.currentY();
    l_.setFontUnderline(true);
    printPlaced(l_, W / 14, top, QStringLiteral("Date"), Align::Centre);
    printPlaced(l_, W / 3.65, top, QStringLiteral("Previous Reading"), Align::Right);
    printPlaced(l_, W / 2.3, top, QStringLiteral("Current Reading"), Align::Right);
    printPlaced(l_, W / 1.75, top, s_.kilometres ? QStringLiteral("Kms. Driven") : QStringLiteral("Miles Driven"),
                Align::Right);
    printPlaced(l_, W / 1.38, top, s_.kilometres ? QStringLiteral("Liters Used") : QStringLiteral("Gallons Used"),
                Align::Right);
    printPlaced(l_, W / 1.18, top, s_.kilometres ? QStringLiteral("  K.P.L.  ") : QStringLiteral("  M.P.G.  "),
                Align::Right);
    printPlaced(l_, W / 1.05, top, QStringLiteral("  Cost  "), Align::Right);
    restoreFontStyles();
    l_.setCurrentY(l_.currentY() + 20);
    FuelPrintResume = 0;
  };

  if (lessThanFiveLinesLeft(l_)) ContinueOnNewPage();
  pageTop();

  // Every entry row is printed, however many empty rows lie between the entries.
  double top = l_.currentY();
  int rowsOnPage = 0;
  const qsizetype rows = std::min<qsizetype>(s_.fuelRows.size(), kFuelRows);
  for (qsizetype r = 0; r < rows; ++r) {
    const FuelRow& row = s_.fuelRows[r];
    if (!isFuelEntry(row)) continue;
    if (rowsOnPage > 0 && top + l_.lineHeight() > H) {
      // A row that would run past the bottom edge (a large font) starts the next page.
      ContinueOnNewPage();
      FuelPrintResume = -99;
      pageTop();
      top = l_.currentY();
      rowsOnPage = 0;
    }
    printPlaced(l_, W / 14, top, row[0], Align::Centre);
    printPlaced(l_, W / 3.65, top, printedNumber(row[1], kReadingPattern), Align::Right);
    printPlaced(l_, W / 2.3, top, printedNumber(row[2], kReadingPattern), Align::Right);
    printPlaced(l_, W / 1.75, top, printedNumber(row[3], kReadingPattern), Align::Right);
    printPlaced(l_, W / 1.38, top, printedNumber(row[4], kQuantityPattern), Align::Right);
    printPlaced(l_, W / 1.18, top, printedNumber(row[5], kQuantityPattern), Align::Right);
    printPlaced(l_, W / 1.05, top, printedMoney(row[6]), Align::Right);
    ++rowsOnPage;
    top = l_.currentY();
    if (top > H - 300) {
      ContinueOnNewPage();
      FuelPrintResume = -99;
      pageTop();
      top = l_.currentY();
      rowsOnPage = 0;
    }
  }

  // The empty line, then the totals; either passing the bottom edge (a large font) moves
  // the totals to the next page as the break line does.
  const bool emptyLineFits = top + l_.lineHeight() <= H;
  if (emptyLineFits) {
    l_.setCurrentY(top);
    l_.printLine(QString());
    top = l_.currentY();
  }
  if (!emptyLineFits || top > H - 300 || top + l_.lineHeight() > H) {
    ContinueOnNewPage();
    FuelPrintResume = -999;
    pageTop();
    top = l_.currentY();
  }

  printPlaced(l_, W / 2.3, top, QStringLiteral("Totals") + QString(28, u' '), Align::Centre);
  printPlaced(l_, W / 1.75, top, printedNumber(s_.fuelTotals[0].trimmed(), kReadingPattern), Align::Right);
  printPlaced(l_, W / 1.38, top, printedNumber(s_.fuelTotals[1].trimmed(), kQuantityPattern), Align::Right);
  printPlaced(l_, W / 1.18, top, printedNumber(s_.fuelTotals[2].trimmed(), kQuantityPattern), Align::Right);
  printPlaced(l_, W / 1.05, top, printedMoney(s_.fuelTotals[3]), Align::Right);
  if (choice_.border) DrawSectionBorder(l_);
}

void VehiclePrinter::PrintPictureSection() {
  const double H = l_.pageHeight();
  l_.setFillColour(QColor());
  const auto inches = [](double left, double top, double width, double height) {
    return QRectF(left * TwipsPerInch, top * TwipsPerInch, width * TwipsPerInch, height * TwipsPerInch);
  };
  // A picture that did not load draws nothing; the sections still start below its box.
  if (l_.isLandscape()) {
    l_.drawPicture(s_.picture, inches(3.6, 0.5, 3.5, 2.5));
    l_.setCurrentY(H * 0.38);
  } else {
    l_.drawPicture(s_.picture, inches(2.125, 0.54, 4, 2));
    l_.setCurrentY(H * 0.25);
  }
}

}  // namespace qm::vehiclehistory
