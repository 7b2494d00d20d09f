#pragma once
// The company vehicle maintenance tracker: the vehicle list, each vehicle's information
// fields, picture and 50-row maintenance schedule with its due marks, the three create
// steps, save, delete, units, date checker, backup hand-off and the overlays (picture
// chooser, enlarged picture, grid background selector, print options). It takes the work
// area's place and gives it back when it closes.
//
// The history, repairs, fuel, calculator and printing panels are the vehicle history's:
// their places are here (SSPanel4, SSPanel5, SSPanel7, SSPanel10 and the print panel), and
// the screen reaches their work through the calls grouped under "Vehicle history" below.
#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <optional>

#include "frame/screen.h"
#include "panels/picturechooserpanel.h"
#include "vehiclehistory/servicehistory.h"
#include "vehiclehistory/vehiclehistoryhost.h"
#include "vehicles/schedulerules.h"
#include "vehicles/vehiclefiles.h"

class QAction;
class QGroupBox;
class QMenu;

namespace qm {

class GridControl;
class GridBackgroundSelector;
class MonthCalendar;
class PrintPreviewPanel;
namespace vehiclehistory {
class FuelTracker;
class RepairsPanel;
class MileageCalculatorPanel;
class HistoryPanel;
class VehiclePrintPanel;
}  // namespace vehiclehistory

// Registers the tracker screen by name.
void registerVehicleScreens();

// The vehicle list: its drop-down first asks whether it may open.
class VehicleListBox : public QComboBox {
  Q_OBJECT
 public:
  explicit VehicleListBox(QWidget* parent = nullptr) : QComboBox(parent) {}
  std::function<bool()> beforePopup;
  void showPopup() override;
};

class VehicleTrackerScreen : public Screen, private PictureChooserHost, private vehiclehistory::VehicleHistoryHost {
  Q_OBJECT
 public:
  static constexpr const char* kName = "AutoMaint";
  static VehicleTrackerScreen* instance() { return instanceOf<VehicleTrackerScreen>(); }
  static constexpr QSize kDesignSize{15090, 10680};
  static constexpr int kBoxCount = vehicles::kFieldCount + 1;  // Text1 elements 0 to 22

  VehicleTrackerScreen();
  ~VehicleTrackerScreen() override;

  // ---- Screen state
  qint16 CurrentVehicleSlot = 0;
  qint16 VehicleChangedFlag = 0;
  qint16 CreatingNewVehicle = 0;
  qint16 NewVehiclePending = 0;
  qint16 VehicleLoading = 0;
  qint16 CurrentLayoutLoaded = 0;
  qint16 ConvertingOlderFile = 0;  // an older file is being rewritten: no history is recorded
  QString LoadedOdometerReading;
  QString VehiclePicturePath;
  qint16 UseKilometres = 0;
  QString DateCheckerState;
  qint16 GridBackgroundChanged = 0;
  qint16 ReadingsTyped = 0;
  bool FirstFocusPending = false;  // the one-shot marker: the first box focus after loading does nothing

  // ---- Controls under their design names
  ui::Panel3D* SSPanel1 = nullptr;  // the top row
  QGroupBox* SSFrame4 = nullptr;
  ui::Label* Label2 = nullptr;
  VehicleListBox* Combo1 = nullptr;
  std::array<QLineEdit*, kBoxCount> Text1{};
  std::array<ui::Label*, 24> Label3{};  // field captions; 22 "Picture:", 23 "Click to Enlarge"
  QComboBox* Combo6 = nullptr;
  QComboBox* Combo7 = nullptr;
  QComboBox* Combo8 = nullptr;
  ui::Label* Label4 = nullptr;
  ui::Label* Label5 = nullptr;
  ui::Panel3D* SSPanel8 = nullptr;
  ui::CommandButton* Command1 = nullptr;
  ui::CommandButton* Command2 = nullptr;
  ui::CommandButton* Command3 = nullptr;
  ui::CommandButton* Command4 = nullptr;
  ui::CommandButton* Command5 = nullptr;
  ui::CommandButton* Command6 = nullptr;
  ui::CommandButton* Command7 = nullptr;
  ui::CommandButton* Command8 = nullptr;
  ui::CommandButton* Command9 = nullptr;
  ui::CommandButton* Command10 = nullptr;
  ui::CommandButton* Command23 = nullptr;
  ui::Panel3D* Panel3D1 = nullptr;
  ui::Panel3D* SSPanel2 = nullptr;
  QGroupBox* SSFrame1 = nullptr;
  QGroupBox* SSFrame2 = nullptr;
  QGroupBox* SSFrame3 = nullptr;
  ui::Picture* Image2 = nullptr;
  ui::CommandButton* SSCommand3 = nullptr;
  ui::CommandButton* Command11 = nullptr;
  ui::Label* Label6 = nullptr;
  ui::Panel3D* SSPanel3 = nullptr;
  GridControl* Grid4 = nullptr;
  std::array<ui::Label*, 12> ScheduleHeadings{};  // the labels above Grid4
  ui::Label* Label9 = nullptr;
  ui::Label* Label13 = nullptr;
  ui::Label* Label17 = nullptr;
  std::array<ui::Panel3D*, 3> SSPanel6{};
  ui::CommandButton* Command12 = nullptr;
  ui::CommandButton* Command15 = nullptr;
  MonthCalendar* MonthView3 = nullptr;
  ui::Panel3D* SSPanel4 = nullptr;
  ui::CommandButton* Command13 = nullptr;
  ui::CommandButton* Command14 = nullptr;
  ui::Panel3D* SSPanel5 = nullptr;
  ui::Panel3D* SSPanel7 = nullptr;
  ui::Panel3D* SSPanel10 = nullptr;
  vehiclehistory::FuelTracker* FuelPanel = nullptr;              // Grid3, MonthView1 and the totals in SSPanel10
  vehiclehistory::MileageCalculatorPanel* Calculator = nullptr;  // the boxes of SSPanel7
  vehiclehistory::HistoryPanel* History = nullptr;  // Grid1, the view buttons and the total in SSPanel5; the lists
  vehiclehistory::RepairsPanel* Repairs = nullptr;  // Grid2, MonthView2 and the total Label52 in SSPanel4
  GridBackgroundSelector* SSPanel9 = nullptr;
  ui::Panel3D* SSPanel12 = nullptr;
  PictureChooserPanel* Chooser = nullptr;
  ui::Panel3D* SSPanel13 = nullptr;
  ui::Picture* Image6 = nullptr;
  std::array<ui::Label*, 3> Label25{};
  ui::CommandButton* SSCommand7 = nullptr;
  PrintPreviewPanel* SSPanel80 = nullptr;
  // The print options on SSPanel80: the printout's, the worksheet's and the report's.
  vehiclehistory::VehiclePrintPanel* PrintPanel = nullptr;
  QLineEdit* Text2 = nullptr;
  ui::Panel3D* StatusBar1 = nullptr;

  // ---- Menus
  QMenu* mO = nullptr;
  QMenu* mOProg = nullptr;
  QAction* mOProgMiles = nullptr;
  QAction* mOProgKilo = nullptr;
  QAction* DisableDateChecker = nullptr;
  QAction* mOCr = nullptr;
  QAction* mOV = nullptr;
  QAction* mOIn = nullptr;
  QAction* mOMnt = nullptr;
  QAction* mOr = nullptr;
  QAction* mOH = nullptr;
  QAction* mODel = nullptr;
  QAction* mOP = nullptr;
  QAction* mOS = nullptr;
  QAction* mOGas = nullptr;
  QAction* mOKm = nullptr;
  QAction* mOFuel = nullptr;
  QAction* mOPW = nullptr;
  QAction* mOEx = nullptr;
  QMenu* mE = nullptr;
  QAction* mERemove = nullptr;
  QMenu* mU = nullptr;
  QAction* mUB = nullptr;
  QAction* mUR = nullptr;
  QMenu* mV = nullptr;
  QAction* mVAll = nullptr;
  QAction* mH = nullptr;

  // ---- Screen life
  void LoadVehicleTracker();
  void ArrangeTrackerScreen();
  bool CloseOpenPanelOnEscape();
  void ExitTracker();
  void CloseTracker();

  // ---- Vehicle list and loading
  void ViewExistingFile();
  // False when the user cancelled the save question (the drop-down then stays closed).
  bool OpenVehicleList();
  void RefillEmptyVehicleList();
  void LoadSelectedVehicle(int index);
  void ListVehicleFiles();

  // ---- Creating, saving, deleting
  void CreateNewFile();
  void NextToMaintenanceStep();
  void NextToRepairsStep();
  void BackToInformationStep();
  void BackToMaintenanceStep();
  void SaveAndExitCreate();
  void SaveVehicle();
  // The answer (Yes 6, No 7, Cancel 2).
  int PromptSaveVehicleChanges();
  void PromptSaveVehicleOnExit();
  void DeleteExistingFile();
  bool RegisterNewVehicle();
  bool WriteVehicleInfoFile();
  bool DeleteVehicleFiles(int slot);

  // ---- Panels, commands and menus
  void ShowInformationPanel();
  void ShowMaintenancePanel();
  void EnableVehicleCommands();
  void DisableVehicleCommands();
  void EnableViewCommands();
  void HideWorkPanels(bool keepCreateControls = false);
  void CloseGridBackgroundSelector();
  void OpenGridBackgroundSelector();
  void RefreshEditMenu();
  void RefreshUtilitiesMenu();
  void StartVehicleBackup();
  void StartVehicleRestore();
  void ClearVehicleScreen();
  void HideVehicleLists();

  // ---- Units and date checker
  void SetDistanceUnit(bool kilometres);
  void SetDistanceUnitCaptions();
  void RefreshDateCheckerCaption();
  void ToggleDateChecker();

  // ---- Schedule
  void ComputeScheduleDue();
  void RemoveBlankActionRows();
  void LoadDefaultIntervals();
  void PickScheduleDate(const QDate& date);
  void EnterScheduleCell(int row, int col);
  void CheckScheduleEntry(int row, int col);
  void ClickScheduleCell();
  void MarkScheduleChanged();
  vehicles::Schedule scheduleFromGrid() const;
  void scheduleToGrid(const vehicles::Schedule& rows);

  // ---- Fields and lists
  void FieldChanged(int index);
  void FieldFocusReceived(int index);
  void FieldFocusLost(int index);
  void FieldEnterPressed(int index);
  void FieldClicked(int index);
  void PickYear(int index);
  void PickMake(int index);
  void PickModel(int index);
  void FillMakeList();
  void FillModelList(int makeIndex);

  // ---- Picture
  void ShowPictureChooser();
  void ShowVehiclePicture();
  void ShowEnlargedPicture(const QString& source);
  void CloseEnlargedPicture();
  // Image2's rectangle in twips inside SSFrame1, as the last fit left it.
  QRectF vehiclePictureRect() const { return pictureRect_; }

  // The question the screen asks when it closes with unsaved changes.
  bool creationComplete() const;
  bool somethingToSave() const;

  // Messages of the screen.
  static inline const QString kSaveQuestion =
      QStringLiteral("Save changes made to Auto Maintenance before next action or exiting?");
  static inline const QString kTitle = QStringLiteral("Company Vehicle Maintenance Tracker");
  static inline const QString kSaveFailed = QStringLiteral(
      "Auto Maintenance could not be saved!\rCheck that the program folder can be written to and try again.");
  static inline const QString kDeleteFailed = QStringLiteral(
      "The vehicle files could not be deleted!\rCheck that the program folder can be written to and try again.");
  static inline const QString kListFull =
      QStringLiteral("The vehicle list is full: delete a vehicle before creating a new one.");

  int helpTopic() const override { return 5070; }
  bool printOptionsShown() const override;
  bool hasUnsavedChanges() const override;
  bool askToSaveBeforeExit() override;

 protected:
  void onLoad() override;
  void onActivate() override;
  bool queryClose() override;
  bool escapePressed() override;
  void onResize() override;
  bool previewKey(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // ---- Vehicle history: the next panels' work; here only this screen's own part.
  bool WriteFuelLog();
  bool RecordServiceHistory();
  void ReadServiceHistory();
  void ReadFuelLog();
  void SetUpRepairsGrid();
  void ClearHistoryLists();
  void FillHistoryGrid();
  void ShowRepairsPanel();

  // VehicleHistoryHost
  void placeHistoryControl(QWidget* w, const QString& name, const QRect& twips) override { place(w, name, twips); }
  void setHistoryControlFont(QWidget* w, const QFont& font) override { setDesignFont(w, font); }
  int vehicleSlot() const override { return CurrentVehicleSlot; }
  bool vehicleDayFirst() const override;
  void markVehicleChanged() override { VehicleChangedFlag = 1; }
  bool vehicleChanged() const override { return VehicleChangedFlag == 1; }
  int promptSaveVehicleChanges() override { return PromptSaveVehicleChanges(); }
  bool useKilometres() const override { return UseKilometres == 1; }
  bool dateCheckerOn() const override { return DateCheckerState.isEmpty(); }
  QString odometerReading() const override;
  void hideWorkPanels(bool keepCreateControls) override { HideWorkPanels(keepCreateControls); }
  void enableViewCommands() override { EnableViewCommands(); }
  void setViewCommandEnabled(vehiclehistory::WorkPanel panel, bool enabled) override;
  bool viewCommandEnabled(vehiclehistory::WorkPanel panel) const override;
  void showWorkPanel(vehiclehistory::WorkPanel panel) override;
  bool vehicleCommandsEnabled() const override;
  void popUpOptionsMenu(QPoint globalPos) override { OptionsPopupMenu(Qt::RightButton, globalPos); }
  void setStatusText(const QString& text) override;
  QString screenCaption() const override;
  QColor normalTextBoxColour() const override;
  void reportSaveFailure() override;
  QString fieldText(int index) const override;
  QString fieldCaption(int index) const override;
  QFont fieldFont() const override;
  QString vehicleListEntry() const override { return currentEntry(); }
  vehiclehistory::PrintedSchedule shownSchedule() const override;
  QString vehiclePicturePath() const override { return VehiclePicturePath; }
  bool vehiclePictureShown() const override;
  QString statusText() const override;
  void setOptionsMenuEnabled(bool enabled) override;
  bool optionsMenuEnabled() const override;
  void hideVehicleLists() override { HideVehicleLists(); }
  void closeGridBackgroundSelector() override { CloseGridBackgroundSelector(); }
  void focusViewExistingFile() override;
  int listedVehicleCount() const override { return Combo1->count(); }
  vehiclehistory::ReportVehicle readReportVehicle(int position) override;
  // The report's search is running: a command that arrives meanwhile does nothing.
  bool commandsHeld() const;
  // A command's handler that does nothing while the all-vehicles search runs.
  template <class F>
  auto guarded(F f) {
    return [this, f] {
      if (!commandsHeld()) f();
    };
  }

  // PictureChooserHost
  void placeChooserControl(QWidget* w, const QString& name, const QRect& twips) override;
  void setChooserFont(QWidget* w, const QFont& font) override;
  QString currentPicturePath() const override { return VehiclePicturePath; }
  void setCurrentPicturePath(const QString& path) override { VehiclePicturePath = path; }
  void placeRecordPicture(const QImage& picture, QSizeF naturalTwips) override;
  void clearRecordPicture() override;
  void pictureChanged() override { VehicleChangedFlag = 1; }
  void showEnlargedPicture(const QString& source) override { ShowEnlargedPicture(source); }
  void focusExitButton() override;

  void build();
  void fitScheduleColumns();
  void fitPrintPanel();
  void buildMenus();
  void buildTopRow(QWidget* c);
  void buildInformationPanel();
  void buildMaintenancePanel();
  void buildOverlays(QWidget* c);
  void connectPopup(QWidget* w);
  void setTabOrderBoxes(bool in);
  vehicles::VehicleInfo infoFromScreen();
  void showPictureIn(const QImage& image, QSizeF naturalTwips);
  void fillFromInfo(const vehicles::VehicleInfo& info);
  QString currentEntry() const;
  bool askSaveFirst();  // the save question of the commands that leave a vehicle; false on Cancel

  QString editorStart_;
  QString cellBeforeEdit_;
  int editRow_ = -1, editCol_ = -1;
  QRectF pictureRect_;
  QVariant backgroundBefore_;
};

}  // namespace qm
