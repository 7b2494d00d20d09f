/*
 * Lays out the vehicle printout on the page model, section after section, each one starting at the
 * print position the one before it left. The free functions place text, rule titles and frame
 * pages, and VehiclePrinter combines them according to the section and history codes. A page
 * header starts each page that BuildVehiclePrintout or ContinueOnNewPage opens, and the first
 * header also draws a ticked picture, which PicturePrintState records. A border depends on the
 * current print position, so it has to be drawn after a page's last row and before the next page
 * begins.
 */
#include "vehiclehistory/vehicleprintout.h"

#include "platform/format.h"
#include "platform/print/printlayout.h"

namespace qm::vehiclehistory {
namespace {

// A schedule column as printed: its position as a divisor of the page width, its
// alignment and its heading in miles and in kilometres. Column 1 (the name) is printed
// from the left edge and has no heading.
struct ScheduleColumn {
  // A smaller divisor lies further right: 3.7 is about 27% of the page width from the left edge, 2
  // the middle and 1.1 about 91%. With Align::Right the text ends there.
  double divisor;
  Align align;
  const char16_t* miles;
  const char16_t* kilometres;
};
constexpr ScheduleColumn kScheduleColumns[] = {
    {3.7, Align::Right, u"Miles", u" Kms. "},     {3.37, Align::Centre, u"or", u"or"},
    {2.8, Align::Centre, u"Months", u" Months "}, {2, Align::Right, u"Mileage", u"Kilometers"},
    {1.75, Align::Centre, u"Date", u" Date "},    {1.4, Align::Right, u"Cost", u" Cost "},
    {1.215, Align::Right, u"Miles", u"  Kms.  "}, {1.1, Align::Centre, u" Time ", u"Time"},
};
// The heading column of each printed grid column 2 to 8 ("or" stands between 1 and 3).
constexpr int kHeadingOfColumn[] = {0, 2, 3, 4, 5, 6, 7};

// The information fields: block, row, divisor of the page width, caption and text index.
struct InformationField {
  int block;
  int row;
  double divisor;
  // The caption index is one less than the text index in each entry, as with caption 3 and field 4
  // in the page header.
  int caption;
  int text;
};
// The entries must stay sorted by block and then row, because PrintInformationSection starts a new
// line or block whenever either value differs from the entry before.
constexpr InformationField kInformationFields[] = {
    {1, 1, 50, 4, 5},     {1, 1, 3, 5, 6},    {1, 1, 1.65, 6, 7},   {1, 2, 50, 7, 8},   {1, 2, 3, 8, 9},
    {1, 2, 1.65, 9, 10},  {2, 1, 50, 10, 11}, {2, 1, 1.65, 11, 12}, {2, 2, 50, 12, 13}, {2, 2, 1.65, 13, 14},
    {3, 1, 50, 14, 15},   {3, 1, 3, 15, 16},  {3, 1, 1.65, 16, 17}, {3, 2, 50, 17, 18}, {3, 2, 3, 18, 19},
    {3, 2, 1.65, 19, 20}, {3, 3, 50, 20, 21}, {3, 3, 3, 21, 22},
};

}  // namespace

void printPlaced(PrintLayout& l, double x, double y, const QString& text, Align align) {
  double at = x;
  // The width is measured in the font set at this moment, so size and style have to be chosen
  // before the call.
  if (align == Align::Centre) at = x - l.textWidth(text) / 2;
  else if (align == Align::Right) at = x - l.textWidth(text);
  l.setCurrentY(y);
  l.setCurrentX(at);
  // Printing moves the position to the next line, so a caller that puts several texts on one row
  // must save the row top and pass the same y each time.
  l.printLine(text);
}

void PrintSectionTitle(PrintLayout& l, const QString& title, const QString& subtitle) {
  const double W = l.pageWidth();
  l.setPenWidth(15);
  double y = l.currentY();
  l.drawLine(0, y, W, y);
  y += 10;
  printPlaced(l, W / 2, y, title, Align::Centre);
  // Read again after the title, so the second rule lies directly under it whatever the font size.
  y = l.currentY();
  l.drawLine(0, y, W - 2, y);
  l.printLine(QString());
  if (!subtitle.isEmpty()) {
    l.setCurrentX(0);
    l.printLine(subtitle);
  }
}

void DrawSectionBorder(PrintLayout& l) {
  l.setFillColour(QColor());
  // The lower edge follows the print position, so a call after newPage would frame the wrong page.
  l.drawBox(0, 100, l.pageWidth(), l.currentY() + 60);
}

void startHeading(PrintLayout& l, const FontChoice& font) {
  l.setMargins(0, 0, 0, 0);
  l.setFontSize(6);
  // Printed before the font's own size is set, so a large font does not widen the gap.
  l.printLine(QString());
  l.setFontName(font.name);
  l.setFontSize(font.size);
  l.setFontBold(font.bold);
  l.setFontItalic(font.italic);
  l.setTextColour(font.colour);
}

// Scans by hand so that a unit word or separator ends the number instead of voiding it: "-1,250
// Miles" gives -1, which keeps the sign that the overdue marker needs.
double leadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  const qsizetype start = i;
  if (i < text.size() && text[i] == u'-') ++i;
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isDigit() && c.unicode() < 128) digits = true;
    else if (c == u'.' && !point) point = true;
    else break;
  }
  // A lone minus sign or point reaches this line without a digit and counts as 0.
  if (!digits) return 0;
  return text.mid(start, i - start).toDouble();
}

QString printedMoney(const QString& text) {
  if (text.trimmed().isEmpty()) return QString();
  const std::optional<double> v = fmt::plainNumber(text);
  return v ? fmt::formatNumber(*v, u"Currency") : text;
}

// The layout and the source are held by reference and must outlive the printer; the font and the
// choice are copies.
VehiclePrinter::VehiclePrinter(PrintLayout& l, const FontChoice& font, const VehiclePrintChoice& choice,
                               const VehiclePrintSource& source)
    : l_(l), font_(font), choice_(choice), s_(source) {}

double VehiclePrinter::W() const { return l_.pageWidth(); }
double VehiclePrinter::H() const { return l_.pageHeight(); }

void VehiclePrinter::restoreFontStyles() {
  l_.setFontUnderline(font_.underline);
  l_.setFontStrikethru(font_.strikethru);
}

void VehiclePrinter::BuildVehiclePrintout() {
  // The first page shows no number; PrintPageHeader raises the counter before printing it, so the
  // second page reads "Page 2".
  PrintPageCounter = 1;
  l_.clear();
  l_.setMargins(0, 0, 0, 0);
  l_.startDoc();
  FontSpec spec = l_.font();
  spec.underline = font_.underline;
  spec.strikethru = font_.strikethru;
  spec.bold = font_.bold;
  spec.size = font_.size;
  l_.setFont(spec);
  l_.setTextColour(font_.colour);

  PicturePrintState = choice_.picture ? 1 : 0;
  HistoryBorderDeferred = 0;

  // The code is a sum of section values: 3 is 1 + 2, 6 is 1 + 5, 7 is 2 + 5 and 8 is 1 + 2 + 5,
  // while 20 stands for all three.
  const int code = choice_.optionsCode;
  const bool information = code == 1 || code == 3 || code == 6 || code == 8 || code == 20;
  const bool maintenance = code == 2 || code == 3 || code == 7 || code == 8 || code == 20;
  const bool repairs = code == 5 || code == 6 || code == 7 || code == 8 || code == 20;
  if (information || maintenance || repairs) {
    PrintPageHeader();
    if (information) PrintInformationSection();
    if (maintenance) PrintMaintenanceSection();
    if (repairs) PrintRepairsSection();
  }

  const int layout = choice_.layoutChoice;
  // Without sections before it, the history stays on the first page, so no blank page comes out.
  if (layout >= 1 && code > 0) l_.newPage();
  if (layout == 1 || layout == 2 || layout == 3 || layout == 5) {
    PrintPageHeader();
    // Layout 3 is 1 + 2: both tables print one after the other, with the deferral mark set only
    // during the first.
    if (layout == 3) {
      HistoryPrintKind = 1;
      HistoryBorderDeferred = 99;
      PrintHistorySection();
      HistoryBorderDeferred = 0;
      HistoryPrintKind = 2;
      PrintHistorySection();
    } else {
      // Layouts 1 and 2 equal their history kind; 5, the merged list, becomes kind 3.
      HistoryPrintKind = layout == 5 ? 3 : layout;
      PrintHistorySection();
    }
  }

  if (choice_.fuel) {
    if (code > 0 || layout > 0) l_.newPage();
    PrintPageHeader();
    PrintFuelSection();
  }

  // Only the picture ticked: its page header draws it.
  if (PicturePrintState == 1) PrintPageHeader();
  l_.endDoc();
}

void VehiclePrinter::PrintPageHeader() {
  startHeading(l_, font_);

  QString model = s_.fields[3];
  while (!model.isEmpty() && model.back() == u' ') model.chop(1);
  const QString title =
      s_.fields[1] + u' ' + s_.fields[2] + u' ' + model + QStringLiteral(" (") + s_.listEntry.left(26).trimmed() + u')';
  printPlaced(l_, W() / 2, l_.currentY(), title, Align::Centre);

  const double y1 = l_.currentY();
  // The size is not set back here, so what follows on the page prints two points smaller than the
  // title until the next startHeading.
  l_.setFontSize(font_.size - 2);
  if (l_.pageNumber() >= 2) {
    ++PrintPageCounter;
    printPlaced(l_, W() - 200, y1, QStringLiteral("Page ") + QString::number(PrintPageCounter), Align::Right);
  }

  // Read again because a page number, when printed, has moved the position down a line.
  const double y2 = l_.currentY();
  printPlaced(l_, 200, y2, QStringLiteral("Printed: ") + fmt::formatDate(s_.today, u"Long Date"), Align::Left);
  printPlaced(l_, W() - 200, y2, s_.captions[3] + u' ' + s_.fields[4], Align::Right);
  l_.printLine(QString());

  if (PicturePrintState == 1) {
    PrintPictureSection();
    // Later page headers of this document then leave the picture out.
    PicturePrintState = 2;
  }
}

void VehiclePrinter::ContinueOnNewPage() {
  if (choice_.border) DrawSectionBorder(l_);
  l_.newPage();
  PrintPageHeader();
}

void VehiclePrinter::PrintInformationSection() {
  PrintSectionTitle(l_, QStringLiteral("Information"), QStringLiteral("  General Information"));
  int block = 1;
  int row = 1;
  double rowTop = l_.currentY();
  for (const InformationField& f : kInformationFields) {
    if (f.block != block) {
      l_.printLine(QString());
      l_.printLine(f.block == 2 ? QStringLiteral("  Insurance Information")
                                : QStringLiteral("  Maintenance Information"));
      block = f.block;
      row = f.row;
      rowTop = l_.currentY();
    } else if (f.row != row) {
      row = f.row;
      rowTop = l_.currentY();
    }
    // Fields of one row share rowTop, since each call leaves the print position a line lower.
    printPlaced(l_, W() / f.divisor, rowTop, s_.captions[size_t(f.caption)] + u' ' + s_.fields[size_t(f.text)],
                Align::Left);
  }
  // Only when this section stands alone: with code 3 the maintenance section follows on the same
  // page and draws the frame around both.
  if (choice_.border && choice_.optionsCode == 1) DrawSectionBorder(l_);
}

void VehiclePrinter::printMaintenanceHeading() {
  PrintSectionTitle(l_, QStringLiteral("Maintenance"), QStringLiteral("  Maintenance Information"));
  const double groups = l_.currentY();
  printPlaced(l_, W() / 3.43, groups, QStringLiteral("Interval Between Actions"), Align::Centre);
  printPlaced(l_, W() / 1.75, groups, QStringLiteral("Last Action"), Align::Centre);
  printPlaced(l_, W() / 1.17, groups, QStringLiteral("Remaining"), Align::Centre);
  const double headings = l_.currentY();
  for (const ScheduleColumn& c : kScheduleColumns) {
    const QString text = QString::fromUtf16(s_.kilometres ? c.kilometres : c.miles);
    // Underlining is switched per heading, so restoreFontStyles must follow the loop or the rows
    // would inherit the last state.
    l_.setFontUnderline(text != u"or");
    printPlaced(l_, W() / c.divisor, headings, text, c.align);
  }
  restoreFontStyles();
  l_.setCurrentY(l_.currentY() + 20);
}

void VehiclePrinter::PrintMaintenanceSection() {
  printMaintenanceHeading();
  const QColor normal = font_.colour;
  // Rows printed since the heading: a page that holds only its heading is never left for
  // another, so the rows always go on down the pages.
  int rowsOnPage = 0;
  for (const PrintedScheduleRow& row : s_.schedule) {
    bool empty = true;
    // Only the first five cells decide; a row with text in the last three alone is skipped.
    for (int c = 0; c < 5 && empty; ++c) empty = row.cells[size_t(c)].isEmpty();
    if (!empty) {
      // A row that would run past the bottom edge (a large font) goes under the repeated
      // heading of the next page rather than onto a page without one.
      if (rowsOnPage > 0 && l_.currentY() + l_.lineHeight() > H()) {
        ContinueOnNewPage();
        printMaintenanceHeading();
        rowsOnPage = 0;
      }
      const double y = l_.currentY();
      const auto colour = [&](int c) {
        // Index 0 and 1 are the name and first interval, 6 and 7 the remaining distance and time;
        // a red flag on another cell is ignored.
        const bool dueColumn = c == 0 || c == 1 || c == 6 || c == 7;
        l_.setTextColour(dueColumn && row.red[size_t(c)] ? kPrintDueColour : normal);
      };
      colour(0);
      // Only the leading blanks go: a name keeps its trailing ones within its 21 characters.
      const QString& name = row.cells[0];
      qsizetype lead = 0;
      while (lead < name.size() && name[lead] == u' ') ++lead;
      // The name has 21 places; a longer one prints whole in them, smaller or wrapped.
      const double nameHeight = l_.printInColumn(0, y, l_.textWidth(QStringLiteral("  ") + name.mid(lead, 21)),
                                                 QStringLiteral("  ") + name.mid(lead));
      for (int c = 1; c < 8; ++c) {
        QString text = row.cells[size_t(c)];
        if (c == 5) text = printedMoney(text);
        // The detour skips the "or" heading: c = 5 reads kHeadingOfColumn[4], which is 5, the Cost
        // column at W / 1.4.
        const ScheduleColumn& at = kScheduleColumns[kHeadingOfColumn[c - 1]];
        colour(c);
        printPlaced(l_, W() / at.divisor, y, text, text.isEmpty() ? Align::Centre : at.align);
      }
      // Only a value below zero gets the marker; 0 or an empty cell does not.
      if (leadingNumber(row.cells[6]) < 0 || leadingNumber(row.cells[7]) < 0) {
        l_.setTextColour(kPrintDueColour);
        printPlaced(l_, W() / 1.05, y, QStringLiteral("<="), Align::Left);
      }
      l_.setTextColour(normal);
      // A wrapped name may be taller than the single line of the other cells, so the next row
      // starts below the taller one.
      l_.setCurrentY(std::max(l_.currentY(), y + nameHeight));
      ++rowsOnPage;
    }
    if (rowsOnPage > 0 && l_.currentY() > H() - 300) {
      ContinueOnNewPage();
      printMaintenanceHeading();
      rowsOnPage = 0;
    }
  }
  // With codes 7, 8 and 20 the repairs section still follows, so the frame is not closed here.
  if (choice_.border && (choice_.optionsCode == 2 || choice_.optionsCode == 3)) DrawSectionBorder(l_);
}

void BuildVehiclePrintout(PrintLayout& l, const FontChoice& font, const VehiclePrintChoice& choice,
                          const VehiclePrintSource& source) {
  // A fresh printer for each call, so page counter and picture state never carry over between
  // documents.
  VehiclePrinter(l, font, choice, source).BuildVehiclePrintout();
}

}  // namespace qm::vehiclehistory
