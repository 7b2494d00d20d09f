#include "vehiclehistory/actionreport.h"

#include "platform/print/printlayout.h"

namespace qm::vehiclehistory {

bool reportListsVehicle(const ReportVehicle&, const ReportBoxes&) { return false; }
bool reportPrintsRow(const ReportVehicle&, int, const ReportBoxes&, const QDate&) { return false; }

ActionReportPrinter::ActionReportPrinter(PrintLayout& l, const FontChoice& font, const ReportBoxes& boxes,
                                         bool border, bool kilometres, const QString& odometerCaption,
                                         const QDate& today)
    : l_(l), font_(font), boxes_(boxes), border_(border), kilometres_(kilometres),
      odometerCaption_(odometerCaption), today_(today) {}

void ActionReportPrinter::StartActionReportDocument() {}
void ActionReportPrinter::addVehicle(const ReportVehicle& vehicle) { vehicle_ = &vehicle; }
void ActionReportPrinter::PrintReportVehicleHeading() {}
void ActionReportPrinter::PrintReportActionTable() {}
void ActionReportPrinter::endDocument() {}

void BuildDataWorksheet(PrintLayout&, const FontChoice&, const std::array<QString, 24>&, bool) {}

}  // namespace qm::vehiclehistory
