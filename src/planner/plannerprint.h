#pragma once
// The planner's three printouts, laid into a print layout in the printer font: the month
// list over as many pages as it needs, and the shown day in one or in two columns.
#include <QDate>
#include <QList>

#include "files/plannerrules.h"
#include "platform/dialogs.h"

namespace qm {

class PrintLayout;

struct PlannerMonthPrint {
  QDate selected;               // the calendar's date: the month of the title
  QDate today;                  // the "As of" line
  QList<PlannerMonthRow> rows;  // the month grid's rows below its heading
  bool gridLines = true;
};

void PrintPlannerMonth(PrintLayout& layout, const FontChoice& font, const PlannerMonthPrint& month);
// Slots count as filled when either box is not the empty text (a blank counts).
void PrintPlannerDayOneColumn(PrintLayout& layout, const FontChoice& font, const QDate& date,
                              const PlannerDayRows& rows);
void PrintPlannerDayTwoColumns(PrintLayout& layout, const FontChoice& font, const QDate& date,
                               const PlannerDayRows& rows);

}  // namespace qm
