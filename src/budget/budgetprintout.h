#pragma once
// The budget's two printouts, laid out into a print layout in twips: the monthly budget
// (every used item row with its twelve amounts, then the three monthly totals rows) and the
// totals for the year (each item with its total and percentage, the summary and the basis),
// with or without the chart picture above them.
#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <array>
#include <vector>

#include "budget/budgetrules.h"
#include "platform/dialogs.h"

namespace qm {

class PrintLayout;

// Gridline options of the monthly budget.
enum BudgetGridlines { AllGridlines = 0, NoLinesAfterItems = 1, NoGridlines = 2 };

struct BudgetPrintSource {
  QString year;  // four digits
  QDate today;
  const BudgetYearData* data = nullptr;
  std::array<QString, kBudgetMonths> expenses, incomes, balances;
};

// The monthly budget. Rows without any text in their thirteen cells are left out; a new page
// starts when the print position passes 600 twips above the page's foot.
void BuildBudgetPrintout(PrintLayout& l, const FontChoice& f, int gridlineOption, const BudgetPrintSource& s);

struct TotalsPrintSource {
  QString year;  // the year list's year without blanks
  QDate today;
  std::vector<budget::TotalsRow> rows;
  std::array<QString, 3> captions;  // "Total Expenses: ", "Total Income: ", "Balance: "
  std::array<QString, 3> totals;    // the view's three totals
  std::array<QString, 3> percents;  // and their percentages
  QColor balanceColour;             // as the view shows the Balance and its percentage
  QColor balancePercentColour;
  QString basisText;  // "% = Item Totals divided by ..."
  bool printGraph = false;
  QImage chart;
};

// The box the chart picture takes on the first page, in twips, for the orientation.
QRectF TotalsChartBox(bool landscape);

void BuildTotalsPrintout(PrintLayout& l, const FontChoice& f, const TotalsPrintSource& s);

}  // namespace qm
