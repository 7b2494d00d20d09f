#include "vehiclehistory/vehicleprintout.h"

#include "platform/print/printlayout.h"

namespace qm::vehiclehistory {

void printPlaced(PrintLayout& l, double x, double y, const QString& text, Align align) {
  double at = x;
  if (align == Align::Centre) at = x - l.textWidth(text) / 2;
  else if (align == Align::Right) at = x - l.textWidth(text);
  l.setCurrentY(y);
  l.setCurrentX(at);
  l.printLine(text);
}

void PrintSectionTitle(PrintLayout&, const QString&, const QString&) {}
void DrawSectionBorder(PrintLayout&) {}

VehiclePrinter::VehiclePrinter(PrintLayout& l, const FontChoice& font, const VehiclePrintChoice& choice,
                               const VehiclePrintSource& source)
    : l_(l), font_(font), choice_(choice), s_(source) {}

void VehiclePrinter::BuildVehiclePrintout() {}
void VehiclePrinter::PrintPageHeader() {}
void VehiclePrinter::ContinueOnNewPage() {}
void VehiclePrinter::PrintInformationSection() {}
void VehiclePrinter::PrintMaintenanceSection() {}

void BuildVehiclePrintout(PrintLayout& l, const FontChoice& font, const VehiclePrintChoice& choice,
                          const VehiclePrintSource& source) {
  VehiclePrinter(l, font, choice, source).BuildVehiclePrintout();
}

}  // namespace qm::vehiclehistory
