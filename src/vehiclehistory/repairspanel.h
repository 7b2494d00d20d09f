#pragma once
// The repairs and expenditures panel of the vehicle tracker: the vehicle's repair history
// in the grid Grid2 (mileage, date, description, cost), where new repairs are typed, with
// the month calendar MonthView2 as a date picker and the total cost Label52 under the grid.
// The grid keeps no file: a save hands its entry rows to the service history recording.
#include <QObject>
#include <QString>

#include "vehiclehistory/servicehistory.h"

class QDate;

namespace qm {
class GridControl;
class MonthCalendar;
namespace ui {
class Label;
class Panel3D;
}  // namespace ui
}  // namespace qm

namespace qm::vehiclehistory {

class HistoryPanel;
class VehicleHistoryHost;

// Entry rows the grid has at the least.
inline constexpr int kRepairRows = 500;

// The cost text after an edit: its value in the currency form followed by four blanks.
QString repairCostCellText(const QString& typed);
// The total of the cost column's texts: every cost above 0, in double precision.
double repairsTotal(const QList<QString>& costs);

class RepairsPanel : public QObject {
  Q_OBJECT
 public:
  // Builds the grid, the calendar and the total inside the panel; the history panel
  // keeps the repair list the grid is laid out from.
  RepairsPanel(VehicleHistoryHost* host, HistoryPanel* history, ui::Panel3D* panel);

  ui::Panel3D* SSPanel4 = nullptr;
  GridControl* Grid2 = nullptr;
  MonthCalendar* MonthView2 = nullptr;
  ui::Label* Label52 = nullptr;

  // Lays the grid out from the repair list.
  void SetUpRepairsGrid();
  // What showing the panel does to it: the calendar reset, the grid laid out from the list
  // only when the vehicle has no unsaved changes (else the typed rows stay and only the
  // headings and the odometer list are set), the total.
  void prepareShow();
  void ComputeRepairsTotal();
  // Empties the grid and the total (a new vehicle).
  void clearGrid();
  void applyColumnShares();

  // The entry rows (mileage or description not empty), four trimmed texts each, in grid order.
  HistoryList entryRows() const;

  // The handlers of the grid and the calendar (also driven by tests).
  void clickCell();
  void endEdit(int row, int col);
  void pickDate(const QDate& date);

 private:
  void setHeadings();
  void layOutRows();
  QString unitWord() const;
  // Puts back the text the cell had before the edit and tells the user why.
  void refuse(int row, int col, const QString& before, const QString& text);

  VehicleHistoryHost* host_;
  HistoryPanel* history_;
  QString editStart_;  // the edited cell's text when its edit began
};

}  // namespace qm::vehiclehistory
