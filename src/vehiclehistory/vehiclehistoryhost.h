#pragma once
// What the vehicle history panels reach of the vehicle tracker screen. The screen
// implements it; the panels never include the screen's own headers.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include "vehiclehistory/actionreport.h"

class QWidget;

namespace qm::vehiclehistory {

// The tracker's work panels, in the order their view buttons are tested.
enum class WorkPanel { Information, Maintenance, Repairs, History, Fuel };

class VehicleHistoryHost {
 public:
  virtual ~VehicleHistoryHost() = default;
  // Gives a control its design name and rectangle (twips, in its parent).
  virtual void placeHistoryControl(QWidget* w, const QString& name, const QRect& twips) = 0;
  virtual void setHistoryControlFont(QWidget* w, const QFont& font) = 0;

  // The slot of the vehicle on screen, 0 for none.
  virtual int vehicleSlot() const = 0;
  // The loaded vehicle's files were written day first (date-order marker "OTHER").
  virtual bool vehicleDayFirst() const = 0;
  // The user changed the vehicle's data.
  virtual void markVehicleChanged() = 0;
  virtual bool vehicleChanged() const = 0;
  // The screen's save question with its save; the answer (Yes 6, No 7, Cancel 2).
  virtual int promptSaveVehicleChanges() = 0;
  virtual bool useKilometres() const = 0;
  virtual bool dateCheckerOn() const = 0;
  // The odometer field's text as shown, trimmed.
  virtual QString odometerReading() const = 0;

  virtual void hideWorkPanels(bool keepCreateControls) = 0;
  virtual void enableViewCommands() = 0;
  // The view button and menu item of a panel.
  virtual void setViewCommandEnabled(WorkPanel panel, bool enabled) = 0;
  virtual bool viewCommandEnabled(WorkPanel panel) const = 0;
  virtual void showWorkPanel(WorkPanel panel) = 0;
  // A vehicle is loaded ("&Print Options" is enabled).
  virtual bool vehicleCommandsEnabled() const = 0;

  virtual void popUpOptionsMenu(QPoint globalPos) = 0;
  virtual void setStatusText(const QString& text) = 0;
  virtual QString screenCaption() const = 0;
  // The background of a text box without the focus.
  virtual QColor normalTextBoxColour() const = 0;
  // A file of the vehicle could not be written: the save failure message, the mark kept.
  virtual void reportSaveFailure() = 0;

  // ---- What the print options read of the screen (a host without them prints nothing of
  // its own).
  // Text1(0 to 22) and Label3(0 to 23) as shown; the font of Text1(0), the screen's font.
  virtual QString fieldText(int) const { return {}; }
  virtual QString fieldCaption(int) const { return {}; }
  virtual QFont fieldFont() const { return {}; }
  // The vehicle's entry in the vehicle list (empty with none chosen).
  virtual QString vehicleListEntry() const { return {}; }
  // The schedule grid's 50 rows as shown, with the due rule's red cells.
  virtual PrintedSchedule shownSchedule() const { return {}; }
  virtual QString vehiclePicturePath() const { return {}; }
  // The information panel's picture box shows the vehicle's picture (it loaded).
  virtual bool vehiclePictureShown() const { return false; }
  virtual QString statusText() const { return {}; }
  // The "&Options" menu as a whole.
  virtual void setOptionsMenuEnabled(bool) {}
  virtual bool optionsMenuEnabled() const { return true; }
  virtual void hideVehicleLists() {}
  virtual void closeGridBackgroundSelector() {}
  // Focus to "&View Existing File".
  virtual void focusViewExistingFile() {}
  // The vehicle list's entries, and the vehicle at a position read from its information
  // file (either layout, nothing written) with the due rule applied to its schedule.
  virtual int listedVehicleCount() const { return 0; }
  virtual ReportVehicle readReportVehicle(int) { return {}; }
};

}  // namespace qm::vehiclehistory
