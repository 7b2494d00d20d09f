#pragma once
// The all-vehicles action-required report: which vehicles it lists and which schedule rows
// it prints (the actions due, widened by the 15/30-day and 250/500-unit boxes), and its
// pages: a heading and a maintenance table for each listed vehicle, in list order.
#include <QDate>
#include <QString>
#include <array>

#include "platform/dialogs.h"
#include "vehiclehistory/vehicleprintout.h"

namespace qm {
class PrintLayout;
}

namespace qm::vehiclehistory {

// One vehicle as the report reads it from its information file.
struct ReportVehicle {
  // Index 1 to 22: the information fields in file order (1 year, 2 make, 3 model, 4 the
  // odometer reading in the form "#,###,###", 5 VIN, ...); the others stay empty.
  std::array<QString, 31> info;
  // The 50 stored schedule rows with the due rule applied, columns 1 to 8 and their colours.
  PrintedSchedule rows;
};

// The report's boxes: 0 "Required in next 15 days", 1 "... 30 days", 2 next 250, 3 next 500
// distance units.
using ReportBoxes = std::array<bool, 4>;

// Whether the vehicle is listed: a row whose action is due, or one inside a ticked window.
bool reportListsVehicle(const ReportVehicle& vehicle, const ReportBoxes& boxes);
// Whether schedule row r (0 to 49) is printed in the vehicle's table.
bool reportPrintsRow(const ReportVehicle& vehicle, int row, const ReportBoxes& boxes, const QDate& today);

// Lays the report's pages as the search lists vehicles.
class ActionReportPrinter {
 public:
  ActionReportPrinter(PrintLayout& l, const FontChoice& font, const ReportBoxes& boxes, bool border, bool kilometres,
                      const QString& odometerCaption, const QDate& today);

  // Begins the document (at the first listed vehicle).
  void StartActionReportDocument();
  // The vehicle's heading and table.
  void addVehicle(const ReportVehicle& vehicle);
  void PrintReportVehicleHeading();
  void PrintReportActionTable();
  // Ends the document (after the last vehicle).
  void endDocument();

  int ReportContinuationFlag = 0;  // -99 while the headings are printed again after a break
  int ReportDueCellFlag = 0;       // 9 while the cell being printed is due

 private:
  PrintLayout& l_;
  FontChoice font_;
  ReportBoxes boxes_;
  bool border_;
  bool kilometres_;
  QString odometerCaption_;
  QDate today_;
  const ReportVehicle* vehicle_ = nullptr;
};

// The blank data worksheet, as a new document: captions are Label3(0 to 21) as shown.
void BuildDataWorksheet(PrintLayout& l, const FontChoice& font, const std::array<QString, 24>& captions,
                        bool kilometres);

}  // namespace qm::vehiclehistory
