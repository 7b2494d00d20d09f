#pragma once
// The vehicle printout: the chosen sections of the vehicle on screen laid into the print
// panel's page model. Positions are twips from the paper's top left corner with all four
// margins 0; W and H are the page's width and height. The layouts read plain copies of
// what the screen shows, so they are tested on the page model alone.
#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <array>

#include "platform/dialogs.h"
#include "vehiclehistory/fuellog.h"
#include "vehiclehistory/servicehistory.h"

namespace qm {
class PrintLayout;
}

namespace qm::vehiclehistory {

// Dark red of due cells and the "<=" marker on paper.
inline const QColor kPrintDueColour = QColor(128, 0, 0);

// One row of a schedule as printed: the texts of columns 1 to 8 (index 0 is column 1) and
// which of them the due rule drew bright red.
struct PrintedScheduleRow {
  std::array<QString, 8> cells;
  std::array<bool, 8> red{};
};
using PrintedSchedule = std::array<PrintedScheduleRow, kScheduleRows>;

// Everything of the vehicle on screen that the printout reads.
struct VehiclePrintSource {
  std::array<QString, 24> captions;  // Label3(0 to 23) as shown
  std::array<QString, 23> fields;    // Text1(0 to 22) as shown
  QString listEntry;                 // the vehicle's entry in the vehicle list
  PrintedSchedule schedule;          // Grid4 rows 0 to 49
  HistoryList maintenance;           // the screen's three history lists
  HistoryList repairs;
  HistoryList all;
  QList<FuelRow> fuelRows;            // Grid3 rows 1 on, as shown
  std::array<QString, 4> fuelTotals;  // Label15, Label49, Label50, Label51
  bool kilometres = false;
  QImage picture;  // the vehicle's picture as loaded (null: none drawn)
  QDate today;
};

// What the print panel's boxes ask for.
struct VehiclePrintChoice {
  int optionsCode = 0;   // sum of the section boxes: 1, 2, 5, or 20 for all three
  int layoutChoice = 0;  // sum of the history boxes: 1, 2, or 5 for the merged list
  bool fuel = false;     // "Fuel Tracker"
  bool picture = false;  // "Picture"
  bool border = false;   // "Print Border"
};

// ---- Placement shared by every layout of the tracker.
enum class Align { Left, Centre, Right };
// Prints the text as a line on row top y: beginning at x, centred on x or ending at x. The
// print position is then at x = 0 on the line below; an empty text gives an empty line.
void printPlaced(PrintLayout& l, double x, double y, const QString& text, Align align);
// The ruled, centred title of a section (pen width 15, a rule across the page, the title,
// a second rule, an empty line) and, when not empty, the subtitle from the left edge.
void PrintSectionTitle(PrintLayout& l, const QString& title, const QString& subtitle = QString());
// The page frame from 100 twips below the top edge to 60 twips under the print position,
// across the page width, unfilled.
void DrawSectionBorder(PrintLayout& l);
// The start of a page or vehicle heading: margins 0, a small gap line at 6 points, then the
// printer font's name, size, bold, italic and colour for the title.
void startHeading(PrintLayout& l, const FontChoice& font);

// The number a text starts with, read as far as it goes: leading blanks, an optional minus
// sign, digits and a decimal point; any other character (a thousands separator, a unit word)
// ends it. A text without one counts as 0.
double leadingNumber(const QString& text);
// A money cell as printed: a number (currency sign and thousands separators accepted) in the
// currency format, any other text unchanged, a blank text empty.
QString printedMoney(const QString& text);

// Lays one vehicle printout, from the start, as a new document.
class VehiclePrinter {
 public:
  VehiclePrinter(PrintLayout& l, const FontChoice& font, const VehiclePrintChoice& choice,
                 const VehiclePrintSource& source);

  void BuildVehiclePrintout();

  void PrintPageHeader();
  // The border when "Print Border" is ticked, a new page and its page header.
  void ContinueOnNewPage();

  void PrintInformationSection();
  void PrintMaintenanceSection();
  void PrintRepairsSection();
  void PrintHistorySection();
  void PrintFuelSection();
  void PrintPictureSection();

  // 0 no picture to print, 1 still to be drawn in this document, 2 drawn.
  int PicturePrintState = 0;
  int PrintPageCounter = 0;
  int HistoryPrintKind = 0;       // 1 maintenance, 2 repairs and expenditures, 3 all
  int HistoryBorderDeferred = 0;  // 99 while the first of two history tables prints
  int FuelPrintResume = 0;

 private:
  // Page width and height of the document being laid out.
  double W() const;
  double H() const;
  // The printer font's own underline and strikethrough again, after underlined headings.
  void restoreFontStyles();
  // A cost as printed: a number in the currency format; an empty text or one that is no
  // number unchanged.
  // The maintenance section's title block, group and column headings; the print position
  // ends on the first row top.
  void printMaintenanceHeading();

  PrintLayout& l_;
  FontChoice font_;
  VehiclePrintChoice choice_;
  const VehiclePrintSource& s_;
};

// The whole printout in one call.
void BuildVehiclePrintout(PrintLayout& l, const FontChoice& font, const VehiclePrintChoice& choice,
                          const VehiclePrintSource& source);

}  // namespace qm::vehiclehistory
