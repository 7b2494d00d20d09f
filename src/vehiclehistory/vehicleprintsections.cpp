// The repairs, history, fuel log and picture sections of the vehicle printout.
#include "platform/print/printlayout.h"
#include "vehiclehistory/vehicleprintout.h"

namespace qm::vehiclehistory {

void VehiclePrinter::PrintRepairsSection() {}
void VehiclePrinter::PrintHistorySection() {}
void VehiclePrinter::PrintFuelSection() {}
void VehiclePrinter::PrintPictureSection() {}

}  // namespace qm::vehiclehistory
