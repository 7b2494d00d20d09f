#pragma once
// The vehicle tracker's print options: the boxes on its print panel that choose the
// sections of the vehicle printout, the blank data worksheet and the all-vehicles report of
// the actions due, with the report's search through every vehicle's information file.
//
// A box ticked or unticked by the program runs its handling as a click does (toggled); a
// disabled box shows its caption struck through.
#include <QImage>
#include <QObject>
#include <array>

#include "vehiclehistory/actionreport.h"

class QCheckBox;
class QGroupBox;
class QProgressBar;

namespace qm {
class PrintPreviewPanel;
namespace ui {
class CommandButton;
class Panel3D;
class Picture;
}  // namespace ui
}  // namespace qm

namespace qm::vehiclehistory {

class VehicleHistoryHost;
class HistoryPanel;
class FuelTracker;

class VehiclePrintPanel : public QObject {
  Q_OBJECT
 public:
  // Builds the frames and boxes on the screen's print panel and connects its relay and exit.
  VehiclePrintPanel(VehicleHistoryHost* host, PrintPreviewPanel* panel, HistoryPanel* history, FuelTracker* fuel);

  // The status texts of the three documents.
  static inline const QString PrintText = QStringLiteral("Print");
  static inline const QString WorksheetText = QStringLiteral("Print Worksheet");
  static inline const QString ReportText = QStringLiteral("View/Print All Action Required - All Vehicles");

  PrintPreviewPanel* SSPanel80 = nullptr;
  QGroupBox* SSFrame80_2 = nullptr;        // "Print Options": the vehicle printout's boxes
  QGroupBox* SSFrame80_3 = nullptr;        // the report's boxes and "Update Display"
  std::array<QCheckBox*, 4> SSCheck80{};   // "Information", "Maintenance", "Repairs && Exp.", "All Maint. Repts"
  std::array<QCheckBox*, 3> SSCheck81{};   // "Maint. History", "Rep/Exp. History", "All History"
  QCheckBox* SSCheck1 = nullptr;           // "Fuel Tracker"
  QCheckBox* SSCheck2 = nullptr;           // "Picture"
  QCheckBox* SSCheck3 = nullptr;           // "Print Border", on the panel itself
  std::array<QCheckBox*, 4> SSCheck82{};   // the report's 15/30-day and 250/500-unit boxes
  ui::CommandButton* Command24 = nullptr;  // "Update Display"
  ui::Panel3D* SSPanel11 = nullptr;        // "Searching Files..."
  QProgressBar* ProgressBar1 = nullptr;
  ui::Picture* Image5 = nullptr;  // the vehicle picture as loaded for printing, never shown

  // 0 no picture to print, 1 "Picture" ticked.
  qint16 PicturePrintState = 0;
  // Vehicles listed by the last report search; 0 while the printout or the worksheet shows.
  qint16 ReportVehicleCount = 0;

  // ---- The openings.
  void ShowPrintOptions();
  void ShowWorksheetPreview();
  void ShowActionReport();
  // "Update Display": the report again with the boxes as ticked.
  void UpdateActionReport();

  // ---- Layouts into the preview.
  void BuildVehiclePrintout();
  void BuildDataWorksheet();
  void BuildActionReport();
  // Lays out again whatever the panel shows (the report, the worksheet or the printout).
  void RelayShownDocument();

  // ---- Box handlers.
  void ClickSectionBox(int index);
  void ClickHistoryBox(int index);
  void ClickFuelBox();
  void ClickPictureBox();
  void PairReportOptions(int index);

  // The screen's part of leaving the panel: status text, "&Options" and the frames.
  void LeavePrintOptions();
  // A vehicle was loaded: "Picture" unticked, no report on show.
  void vehicleLoaded();
  // The report search is running: every command that arrives meanwhile does nothing.
  bool searching() const { return searching_; }

  // The printer font size kept when the stored one is outside 4 to 30.
  static constexpr double DefaultFontSize = 14;

 private:
  void build();
  static void setBoxEnabled(QCheckBox* box, bool enabled);
  // The vehicle's frame, its boxes' captions struck through while they cannot be used.
  void setVehicleFrameEnabled(bool enabled);
  // Ticks or unticks from the program; its handling runs (toggled).
  static void setTicked(QCheckBox* box, bool on);
  void showPrinterFont();
  ReportBoxes reportBoxes() const;
  void loadPicture();
  VehiclePrintSource printSource() const;
  void relayout();

  VehicleHistoryHost* host_;
  HistoryPanel* history_;
  FuelTracker* fuel_;
  QImage picture_;
  ReportVehicle lastReportVehicle_;  // the last vehicle the search read
  int clickDepth_ = 0;               // box handlers running; the outermost lays out
  bool resetting_ = false;           // the openings untick boxes without laying out
  bool searching_ = false;
};

}  // namespace qm::vehiclehistory
