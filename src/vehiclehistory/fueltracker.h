#pragma once
// The fuel tracker panel of the vehicle tracker: the fill-ups of the vehicle on screen in
// the grid Grid3 (date, previous and current reading, distance, fuel used, distance per
// unit of fuel, cost), the month calendar MonthView1 as a date picker, and the totals line
// under the grid. The log is read when a vehicle loads and written when it is saved.
#include <QObject>
#include <QPoint>
#include <QString>

#include "platform/files.h"
#include "vehiclehistory/fuellog.h"

class QDate;
class QWidget;

namespace qm {
class GridControl;
class MonthCalendar;
namespace ui {
class Label;
class Panel3D;
}  // namespace ui
}  // namespace qm

namespace qm::vehiclehistory {

class VehicleHistoryHost;

class FuelTracker : public QObject {
  Q_OBJECT
 public:
  // Builds the grid, the calendar and the totals line inside the panel.
  FuelTracker(VehicleHistoryHost* host, ui::Panel3D* panel);

  ui::Panel3D* SSPanel10 = nullptr;
  GridControl* Grid3 = nullptr;
  MonthCalendar* MonthView1 = nullptr;
  ui::Label* Label48 = nullptr;
  ui::Label* Label15 = nullptr;
  ui::Label* Label49 = nullptr;
  ui::Label* Label50 = nullptr;
  ui::Label* Label51 = nullptr;

  void ShowFuelTracker();
  void ReadFuelLog();
  // Writes the log of the vehicle on screen from the grid; the result says whether it did.
  WriteResult WriteFuelLog();
  void ComputeFuelTotals();
  void DeleteFuelEntry();
  // Empties the grid and the totals (a new vehicle).
  void clearLog();
  // The Delete key while the panel shows: true when it was taken (no cell editor open).
  bool deleteKeyPressed();
  // The column widths as shares of the grid's width.
  void applyColumnShares();

  // The grid's entry rows, columns 1 to 7.
  QList<FuelRow> gridRows() const;

  // The handlers of the grid and the calendar (also driven by tests).
  void clickCell();
  void endEdit(int row, int col);
  void pickDate(const QDate& date);

 private:
  void setHeadings();
  void setReadingLists(int row, int col);
  // Puts back the text the cell had before the edit and tells the user why.
  void refuse(int row, int col, const QString& before, const QString& text);
  // The distance (when asked) and the distance per unit of a row, worked out from its
  // readings and fuel, or emptied while they are missing; then the totals.
  void fillWorkedOutCells(int row, bool distance);
  QString readingsMessage() const;
  QString distancePerUnitMessage() const;
  QString unitWord() const;

  VehicleHistoryHost* host_;
  QString editStart_;  // the edited cell's text when its edit began
};

}  // namespace qm::vehiclehistory
