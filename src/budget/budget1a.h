#pragma once
// The company budget: one year of up to 500 expense items with an amount for every month,
// the monthly Total Income typed on its own row, and Total Expenses and Balance computed
// under the grid. It takes the work area's place and gives it back when it closes.
#include <array>

#include "budget/budgetrules.h"
#include "budget/yeargridworkbook.h"

namespace qm {

// Registers the budget screen by name.
void registerBudgetScreens();

class Budget1a : public YearGridWorkbook {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Budget1a";
  static Budget1a* instance() { return instanceOf<Budget1a>(); }
  static constexpr QSize kDesignSize{12150, 8265};
  static YearGridConfig budgetConfig();

  Budget1a();

  ui::CommandButton* Command8 = nullptr;  // &Totals (Yr)
  ui::Panel3D* Panel3D6 = nullptr;        // the month rows
  std::array<ui::Label*, 3> Label2{};
  std::array<ui::Label*, kBudgetMonths> Label3{};  // Total Expenses
  std::array<ui::Label*, kBudgetMonths> Label5{};  // Total Income
  std::array<ui::Label*, kBudgetMonths> Label7{};  // Balance

  // The grid and the incomes as the year file holds them.
  BudgetYearData yearData() const;
  void RecalculateMonthlySums();
  void EnterMonthlyIncome(int index);
  void CopyGridToClipboard();
  void PrepareBudgetUtilitiesMenu();

 protected:
  bool readYear(const QString& year) override;
  void clearYearFigures() override;
  WriteResult writeYear(const QString& year) override;
  WriteResult copyYear(const QString& year, bool* copied) override;
  void recalculate() override { RecalculateMonthlySums(); }
  QString saveFailedText(const QString& year) const override;
  QString copyFailedText(const QString& year, const QString& next) const override;
  void afterLoad() override;
};

}  // namespace qm
