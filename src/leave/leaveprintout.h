#pragma once
// The leave tracker printout: the title and date line on every page, the heading row, one
// line per employee with the twelve months, Used, Auth and Bal, the gridlines as chosen, and
// a new page past the page height less 400 twips.
#include <QDate>
#include <QString>
#include <vector>

#include "leave/leaverules.h"
#include "platform/dialogs.h"

namespace qm {

class PrintLayout;

struct LeavePrintSource {
  QString title;  // " Employee Sick Leave Tracker For 2014"
  QDate today;
  const std::vector<LeaveRow>* rows = nullptr;  // rows 1 to RowCount - 1
};

// gridlineOption: 0 every line, 1 no line after each employee, 2 no line at all.
void BuildLeaveTrackerPrintout(PrintLayout& l, const FontChoice& f, int gridlineOption, const LeavePrintSource& s);

}  // namespace qm
