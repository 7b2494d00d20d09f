#pragma once
// The company budget: one year of up to 500 expense items with an amount for every month,
// the monthly Total Income typed on its own row, and Total Expenses and Balance computed
// under the grid. It takes the work area's place and gives it back when it closes.
#include <array>

#include "budget/budgetrules.h"
#include "budget/yeargridworkbook.h"
#include "platform/chart/chartcontrol.h"

class QGroupBox;
class QRadioButton;

namespace qm {

// Registers the budget screen by name.
void registerBudgetScreens();

class BudgetScreen : public YearGridWorkbook {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Budget1a";
  static BudgetScreen* instance() { return instanceOf<BudgetScreen>(); }
  static constexpr QSize kDesignSize{12150, 8265};
  static YearGridConfig budgetConfig();

  BudgetScreen();

  ui::CommandButton* Command8 = nullptr;  // &Totals (Yr)
  ui::Panel3D* Panel3D6 = nullptr;        // the month rows
  std::array<ui::Label*, 3> Label2{};
  std::array<ui::Label*, kBudgetMonths> Label3{};  // Total Expenses
  std::array<ui::Label*, kBudgetMonths> Label5{};  // Total Income
  std::array<ui::Label*, kBudgetMonths> Label7{};  // Balance

  // ---- The totals view
  ui::Panel3D* Panel3D1 = nullptr;  // the view
  ui::Panel3D* Panel3D7 = nullptr;  // the totals grid and the summary rows
  GridControl* Grid2 = nullptr;
  ChartControl* Chart2D1 = nullptr;
  ui::Label* Label6 = nullptr;  // behind the chart
  ui::Label* Label9 = nullptr;
  ui::Label* Label10 = nullptr;  // "Total Expenses: "
  ui::Label* Label11 = nullptr;  // "Total Income: "
  ui::Label* Label12 = nullptr;  // "Balance: "
  ui::Label* Label13 = nullptr;  // the three totals
  ui::Label* Label14 = nullptr;
  ui::Label* Label15 = nullptr;
  ui::Label* Label16 = nullptr;  // their percentages
  ui::Label* Label17 = nullptr;
  ui::Label* Label18 = nullptr;
  ui::Label* Label19 = nullptr;            // the percentage basis
  ui::CommandButton* Command14 = nullptr;  // &Print Options
  ui::CommandButton* Command12 = nullptr;  // Ch&ange %
  ui::CommandButton* Command9 = nullptr;   // &Close
  QGroupBox* Frame1 = nullptr;
  std::array<QRadioButton*, 3> SSOption1{};  // Bar, Pie, Stacking
  QGroupBox* Frame2 = nullptr;
  std::array<QRadioButton*, 2> SSOption2{};  // Vertical, Horizontal

  int PercentageBasis = 0;  // 0 of the Total Income, 1 of the Total Expenses
  int ItemSeriesCount = 0;  // the item rows of the totals grid, one series each
  int ChartTypeIndex = 0;   // 0 Bar, 1 Pie, 2 Stacking
  // The grid background in force: a colour number, or anything else for the system's.
  QString GridBackgroundChoice;

  void ShowOrHideTotals();
  void CloseTotalsView();
  budget::TotalsOutcome BuildYearTotals();
  void BuildTotalsChart();
  void ResetChartHighlight();
  void SwitchPercentageBasis();
  void SetChartType(int index);
  void SetChartOrientation(int index);
  void HighlightTotalsItem();
  void HighlightBalance();
  void CentreMainPanel();
  void KeepTotalsItemCount(int count) { ItemSeriesCount = count; }
  bool totalsShown() const;
  void ShowTotalsPrintOptions() { ShowPrintOptions(1); }
  // The budget's two printouts into the print panel.
  void BuildBudgetPrintout();
  void BuildTotalsPrintout();

  // The grid and the incomes as the year file holds them.
  BudgetYearData yearData() const;
  void RecalculateMonthlySums();
  void EnterMonthlyIncome(int index);
  void CopyGridToClipboard();
  void PrepareBudgetUtilitiesMenu();
  // The grid's colours from the settings, the main panel's colour given to the other panels.
  void LoadBudgetColours();

 protected:
  bool readYear(const QString& year) override;
  void clearYearFigures() override;
  WriteResult writeYear(const QString& year) override;
  WriteResult copyYear(const QString& year, bool* copied) override;
  void recalculate() override { RecalculateMonthlySums(); }
  QString saveFailedText(const QString& year) const override;
  QString copyFailedText(const QString& year, const QString& next) const override;
  void afterLoad() override;
  bool closeOwnPanel() override;
  void layOutPrintout(int printout) override;
  void onActivate() override;

 private:
  void createTotalsView();
  void sizeTotalsColumns();
  std::array<QString, kBudgetMonths> monthTexts(const std::array<ui::Label*, kBudgetMonths>& labels) const;
  budget::YearTotals totals_;
  int totalsCol_ = 1;
  int totalsRow_ = 1;
};

}  // namespace qm
