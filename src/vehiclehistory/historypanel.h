#pragma once
// The history panel of the vehicle tracker: the maintenance history, the repair and
// expenditure history or both merged in mileage order in the read-only grid Grid1, each
// with its total cost, and the deletion of single entries from the first two views. It
// keeps the vehicle's three history lists.
#include <QObject>

#include "vehiclehistory/servicehistory.h"

namespace qm {
class GridControl;
namespace ui {
class CommandButton;
class Panel3D;
}  // namespace ui
}  // namespace qm

namespace qm::vehiclehistory {

class VehicleHistoryHost;

class HistoryPanel : public QObject {
  Q_OBJECT
 public:
  HistoryPanel(VehicleHistoryHost* host, ui::Panel3D* panel);

  ui::Panel3D* SSPanel5 = nullptr;
  GridControl* Grid1 = nullptr;
  ui::CommandButton* Command16 = nullptr;
  ui::CommandButton* Command17 = nullptr;
  ui::CommandButton* Command18 = nullptr;
  ui::CommandButton* Command19 = nullptr;
  ui::Panel3D* SSPanel6_3 = nullptr;  // the caption in front of the total
  ui::Panel3D* SSPanel6_0 = nullptr;  // the total

  HistoryList MaintenanceHistory, RepairHistory, AllHistory;
  // 16 maintenance view, 17 repair view, 0 merged view or after a deletion.
  qint16 HistoryViewCode = 0;

  // The vehicle's histories from its files (sorted, merged).
  void ReadServiceHistory();
  // The histories as a save left them.
  void setHistories(const HistoryList& maintenance, const HistoryList& repairs, const HistoryList& all);
  void clearHistories();

  void ShowHistoryPanel();
  void ViewMaintenanceHistory();
  void ViewRepairHistory();
  void FillHistoryGrid();
  void DeleteHistoryEntry();
  void clickEntry();
  // The heading of column 0 in the distance unit.
  void setUnitHeading();

 signals:
  // An entry was deleted from the repair history file.
  void repairHistoryChanged();

 private:
  enum class View { Maintenance, Repair, All };
  void fillView(View view);

  VehicleHistoryHost* host_;
  HistoryList shown_;  // the list the grid shows, as it was filled
};

}  // namespace qm::vehiclehistory
