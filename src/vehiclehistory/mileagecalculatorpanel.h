#pragma once
// The gas mileage calculator panel of the vehicle tracker: two odometer readings or a typed
// distance, the fuel used, and the distance per unit of fuel. It keeps nothing; it takes the
// place of the work panel on show and gives that panel back when it closes.
#include <QObject>
#include <array>

class QLineEdit;

namespace qm::ui {
class CommandButton;
class Label;
class Panel3D;
}  // namespace qm::ui

namespace qm::vehiclehistory {

class VehicleHistoryHost;

class MileageCalculatorPanel : public QObject {
  Q_OBJECT
 public:
  MileageCalculatorPanel(VehicleHistoryHost* host, ui::Panel3D* panel);

  ui::Panel3D* SSPanel7 = nullptr;
  ui::Label* Label37 = nullptr;
  std::array<QLineEdit*, 2> Text15{};  // 0 current reading, 1 previous reading
  std::array<ui::Label*, 2> Label36{};
  QLineEdit* Text17 = nullptr;   // distance driven
  QLineEdit* Text16 = nullptr;   // fuel used
  ui::Label* Label35 = nullptr;  // the result
  ui::CommandButton* Command21 = nullptr;
  ui::CommandButton* Command20 = nullptr;
  std::array<ui::Label*, 5> BoxCaptions{};  // beside Text15(0), Text15(1), Text17, Text16, Label35

  qint16 ReadingsTyped = 0;
  qint16 FuelCheckSuppressed = 0;

  // kilometres: opened through the kilometre item (its status-bar text).
  void OpenMileageCalculator(bool kilometres);
  void CloseMileageCalculator();
  void UseCurrentOdometerReading();
  void setUnitCaptions(bool kilometres);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void readingChanged(int index);
  void distanceChanged();
  void ComputeFuelEconomy();
  void filterBox(QLineEdit* box);
  void enterPressed(QLineEdit* box);
  void focusLost(QLineEdit* box);

  VehicleHistoryHost* host_;
  bool opening_ = false;
};

}  // namespace qm::vehiclehistory
