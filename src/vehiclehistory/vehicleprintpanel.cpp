/*
 * Puts the vehicle's print options on the preview panel and lays out whichever of three documents
 * is open: the printout, the data worksheet or the action report. Each opening sets the font, the
 * usable frame and the status text, and that text later tells RelayShownDocument what to lay out
 * again. Box clicks keep running sums in the shared ProgramState, which BuildVehiclePrintout turns
 * into a choice together with a copy of the screen's contents. Three guards hold this together:
 * resetting_ silences boxes changed by code, clickDepth_ merges nested clicks into one layout, and
 * searching_ blocks re-entry while the report lets events run.
 */
#include "vehiclehistory/vehicleprintpanel.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QProgressBar>

#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "panels/printpreviewpanel.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/pictureloader.h"
#include "platform/print/printerfont.h"
#include "platform/print/printlayout.h"
#include "platform/print/printpreview.h"
#include "vehiclehistory/fueltracker.h"
#include "vehiclehistory/historypanel.h"
#include "vehiclehistory/vehiclehistoryhost.h"

namespace qm::vehiclehistory {

namespace {

// Added when a box is ticked and subtracted when it is unticked. The first three give a different
// sum for each combination (1, 2, 3, 5, 6, 7, 8), so the total alone tells which are ticked.
constexpr int SectionCodes[4] = {1, 2, 5, 20};
// The merged list is 5 and not 3, because 3 already means that the first two are both ticked.
constexpr int HistoryCodes[3] = {1, 2, 5};
// The rows of the fuel log that offer "Fuel Tracker", and the columns read there.
constexpr int FuelOfferRows = 20;
// The largest picture decoded for the printout: its box at the layout's picture resolution.
constexpr QSize PictureDecodeBounds(1200, 750);

// Places inside the panel (twips): the two frames lie over one another, their boxes one
// under another.
constexpr QRect OptionsFramePlace(11400, 700, 3240, 2600);
// The options frame ends at 700 + 2600 = 3300, so this box lies below it on the panel itself and
// stays usable when the vehicle's frame is disabled.
constexpr QRect BorderBoxPlace(11520, 3320, 3000, 255);
constexpr int BoxTop = 300, BoxPitch = 250;
// Measured from the frame's own corner. Row 8, the last one used, starts at 300 + 8 * 250 = 2300
// and ends at 2550, just inside the frame's height of 2600.
QRect boxRow(int row) { return QRect(120, BoxTop + BoxPitch * row, 3000, BoxPitch); }

}  // namespace

// The preview panel is the QObject parent and so deletes this object. The host, history and fuel
// objects are used again at openings and layouts and must stay alive as long.
VehiclePrintPanel::VehiclePrintPanel(VehicleHistoryHost* host, PrintPreviewPanel* panel, HistoryPanel* history,
                                     FuelTracker* fuel)
    : QObject(panel), SSPanel80(panel), host_(host), history_(history), fuel_(fuel) {
  build();
}

void VehiclePrintPanel::build() {
  PrintPreviewPanel* p = SSPanel80;
  auto box = [p](QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setFont(QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Normal));
    // A box that cannot be chosen shows its caption struck through.
    ui::strikeThroughWhenDisabled(b);
    p->place(b, place);
    return b;
  };

  const QFont frameFont(QStringLiteral("MS Sans Serif"), 8, QFont::Normal);
  SSFrame80_2 = p->addOptionsFrame(2, QStringLiteral("Print Options"), OptionsFramePlace);
  SSFrame80_2->setFont(frameFont);
  const QString sections[4] = {QStringLiteral("Information"), QStringLiteral("Maintenance"),
                               QStringLiteral("Repairs && Exp."), QStringLiteral("All Maint. Repts")};
  for (int i = 0; i < 4; ++i) {
    // "&&" shows a single ampersand.
    SSCheck80[size_t(i)] = box(SSFrame80_2, QStringLiteral("SSCheck80(%1)").arg(i), sections[i], boxRow(i));
    // The toggled signal also fires when code changes a box, so the sums stay right when one
    // handler unticks another box. A clicked signal would miss those changes.
    connect(SSCheck80[size_t(i)], &QCheckBox::toggled, this, [this, i] { ClickSectionBox(i); });
  }
  const QString histories[3] = {QStringLiteral("Maint. History"), QStringLiteral("Rep/Exp. History"),
                                QStringLiteral("All History")};
  for (int i = 0; i < 3; ++i) {
    // Rows 4 to 6 continue below the four section boxes in the same frame; the fuel and picture
    // boxes take rows 7 and 8.
    SSCheck81[size_t(i)] = box(SSFrame80_2, QStringLiteral("SSCheck81(%1)").arg(i), histories[i], boxRow(4 + i));
    connect(SSCheck81[size_t(i)], &QCheckBox::toggled, this, [this, i] { ClickHistoryBox(i); });
  }
  SSCheck1 = box(SSFrame80_2, QStringLiteral("SSCheck1"), QStringLiteral("Fuel Tracker"), boxRow(7));
  SSCheck2 = box(SSFrame80_2, QStringLiteral("SSCheck2"), QStringLiteral("Picture"), boxRow(8));
  connect(SSCheck1, &QCheckBox::toggled, this, &VehiclePrintPanel::ClickFuelBox);
  connect(SSCheck2, &QCheckBox::toggled, this, &VehiclePrintPanel::ClickPictureBox);

  SSCheck3 = box(p, QStringLiteral("SSCheck3"), QStringLiteral("Print Border"), BorderBoxPlace);
  // The border applies to the printout and the report alike, so the document now shown is laid out
  // again instead of the printout in particular.
  connect(SSCheck3, &QCheckBox::toggled, this, [this] {
    if (!resetting_) RelayShownDocument();
  });

  SSFrame80_3 = p->addOptionsFrame(3, QStringLiteral("Print Options (Action Required Plus:)"), OptionsFramePlace);
  SSFrame80_3->setFont(frameFont);
  SSFrame80_3->setAutoFillBackground(true);  // it covers the vehicle's frame
  const QString windows[4] = {QStringLiteral("Required in next 15 days"), QStringLiteral("Required in next 30 days"),
                              QStringLiteral("Required in Next 250 Miles"),
                              QStringLiteral("Required in Next 500 Miles")};
  for (int i = 0; i < 4; ++i) {
    SSCheck82[size_t(i)] = box(SSFrame80_3, QStringLiteral("SSCheck82(%1)").arg(i), windows[i], boxRow(i));
    // Ticking one of these boxes only settles its pair; the report itself is not rebuilt until
    // "Update Display" is pressed.
    connect(SSCheck82[size_t(i)], &QCheckBox::toggled, this, [this, i] { PairReportOptions(i); });
  }
  Command24 = new ui::CommandButton(SSFrame80_3);
  Command24->setObjectName(QStringLiteral("Command24"));
  Command24->setCaption(QStringLiteral("Update Display"));
  p->place(Command24, QRect(120, BoxTop + BoxPitch * 4 + 200, 3000, 465));
  connect(Command24, &ui::CommandButton::clicked, this, &VehiclePrintPanel::UpdateActionReport);
  SSFrame80_3->hide();

  // The search's progress, over the preview while the files are read.
  SSPanel11 = new ui::Panel3D(p);
  SSPanel11->setObjectName(QStringLiteral("SSPanel11"));
  SSPanel11->setCaption(QStringLiteral("Searching Files..."));
  SSPanel11->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont big(QStringLiteral("Times New Roman"), 14, QFont::Bold);
  SSPanel11->setFont(big);
  p->place(SSPanel11, QRect(2100, 4200, 7000, 1300));
  ProgressBar1 = new QProgressBar(SSPanel11);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  p->place(ProgressBar1, QRect(300, 700, 6400, 300));
  ProgressBar1->hide();
  SSPanel11->hide();

  // Stays hidden here; loadPicture hands it the decoded picture.
  Image5 = new ui::Picture(p);
  Image5->setObjectName(QStringLiteral("Image5"));
  Image5->hide();

  connect(p, &PrintPreviewPanel::relayRequested, this, [this] { RelayShownDocument(); });
  connect(p, &PrintPreviewPanel::exited, this, &VehiclePrintPanel::LeavePrintOptions);
}

void VehiclePrintPanel::setBoxEnabled(QCheckBox* box, bool enabled) { box->setEnabled(enabled); }

void VehiclePrintPanel::setTicked(QCheckBox* box, bool on) { box->setChecked(on); }

// The enabled state doubles as a mark of what is open: disabled means the worksheet or the report,
// and LeavePrintOptions relies on that.
void VehiclePrintPanel::setVehicleFrameEnabled(bool enabled) {
  // The boxes of a disabled frame are disabled too, and struck through with it.
  SSFrame80_2->setEnabled(enabled);
}

void VehiclePrintPanel::showPrinterFont() { SSPanel80->showPrinterFont(); }

// ---- The openings

void VehiclePrintPanel::ShowPrintOptions() {
  // The report search lets pending events run, so a menu choice can arrive in the middle of it and
  // must not replace the document being built.
  if (searching_) return;
  // Asked before anything is touched, so a cancel leaves the screen as it was.
  if (host_->vehicleChanged() && host_->promptSaveVehicleChanges() == AnswerCancel) return;
  ProgramState& ps = programState();
  // A zero count and the printout's status text together make RelayShownDocument choose the
  // vehicle printout.
  ReportVehicleCount = 0;
  // From here to the matching reset, box handlers still update the codes but lay nothing out.
  resetting_ = true;
  setTicked(SSCheck2, false);
  host_->setOptionsMenuEnabled(false);
  host_->setStatusText(PrintText);

  setBoxEnabled(SSCheck81[0], !history_->MaintenanceHistory.isEmpty());
  setBoxEnabled(SSCheck81[1], !history_->RepairHistory.isEmpty());
  setBoxEnabled(SSCheck81[2], !history_->AllHistory.isEmpty());

  ps.FuelTrackerPrintSwitch = 0;
  bool fuelRows = false;
  // Stops at the first cell that is not blank, so a single entry in rows 1 to 20 is enough to
  // offer the fuel section.
  for (int r = 1; r <= FuelOfferRows && !fuelRows; ++r)
    for (int c = 1; c <= 3 && !fuelRows; ++c) fuelRows = !fuel_->Grid3->cellText(r, c).trimmed().isEmpty();
  setBoxEnabled(SSCheck1, fuelRows);
  setBoxEnabled(SSCheck2, !host_->vehiclePicturePath().trimmed().isEmpty() && host_->vehiclePictureShown());
  // Drops the picture kept from the last opening, so the file is decoded anew if the box is
  // ticked.
  picture_ = QImage();

  host_->hideVehicleLists();
  host_->closeGridBackgroundSelector();

  for (QCheckBox* b : SSCheck80) setTicked(b, false);
  for (QCheckBox* b : SSCheck81) setTicked(b, false);
  setTicked(SSCheck1, false);
  // Must come after the unticking, because each handler subtracts its code. Zeroed first, a ticked
  // "Information" box would leave the sum at -1.
  ps.PrintOptionsCode = 0;
  ps.PrintLayoutChoice = 0;
  ps.FuelTrackerPrintSwitch = 0;
  PicturePrintState = 0;
  // Opened over the report, the vehicle's boxes are usable again.
  setVehicleFrameEnabled(true);
  SSFrame80_3->hide();
  resetting_ = false;

  // The printer font: the vehicle printout's stored name and size (4 to 30, else 14); no
  // stored name gives the printer's font for the screen's own font.
  PrinterFont& pf = ps.PrinterFontSettings;
  QString name;
  double size = DefaultFontSize;
  SettingsStore::loadPrinterFont(settings::VehicleReportFont, QString(), DefaultFontSize, &name, &size);
  LetPendingEventsRun();
  if (name.trimmed().isEmpty()) name = PrinterFontFromBoxFont(host_->fieldFont().family());
  pf.PrinterFontName = name;
  pf.PrinterFontSize = size;
  // Bold and italic come from the screen's field font, even when a stored name and size were
  // found.
  pf.PrinterFontBold = host_->fieldFont().bold();
  pf.PrinterFontItalic = host_->fieldFont().italic();
  showPrinterFont();

  SSPanel80->showPanel();
  SSPanel80->setFocus();
  SSPanel80->enlargeButton()->raise();
  if (SSPanel80->autoSizeButton()) SSPanel80->autoSizeButton()->raise();
  SSPanel80->command(2)->setFocus();

  // Done last and with resetting_ off: the box was unticked above, so this fires
  // ClickSectionBox(3), which sets the sum to 20 and produces the first layout with the font
  // chosen above.
  setTicked(SSCheck80[3], true);
}

void VehiclePrintPanel::ShowWorksheetPreview() {
  if (searching_) return;
  // RelayShownDocument compares this text to recognise the worksheet, so it has to be in place
  // before a relay can be asked for.
  host_->setStatusText(WorksheetText);
  host_->setOptionsMenuEnabled(false);
  // The section boxes have no effect on the worksheet.
  setVehicleFrameEnabled(false);
  SSFrame80_3->hide();
  ReportVehicleCount = 0;
  PrinterFont& pf = programState().PrinterFontSettings;
  pf.PrinterFontName = PrinterFontFromBoxFont(history_->Grid1->font().family());
  pf.PrinterFontSize = DefaultFontSize;
  showPrinterFont();
  SSPanel80->command(2)->setEnabled(true);
  SSPanel80->showPanel();
  LetPendingEventsRun();
  BuildDataWorksheet();
}

void VehiclePrintPanel::ShowActionReport() {
  if (searching_) return;
  // Without listed vehicles there is nothing to search, and the panel does not open.
  if (host_->listedVehicleCount() == 0) return;
  if (host_->vehicleChanged()) {
    const int answer = host_->promptSaveVehicleChanges();
    LetPendingEventsRun();
    if (answer == AnswerCancel) return;
  }
  showBusyPointer();
  PrinterFont& pf = programState().PrinterFontSettings;
  const QFont boxFont = host_->fieldFont();
  bool screenFont = false;
  pf.PrinterFontName = PrinterFontFromBoxFont(boxFont.family(), &screenFont);
  // The size is replaced only when the font lookup sets its flag; otherwise the size already in
  // the settings stays.
  if (screenFont) pf.PrinterFontSize = DefaultFontSize;
  pf.PrinterFontBold = boxFont.bold();
  pf.PrinterFontItalic = boxFont.italic();
  // Removes the document of an earlier opening before the panel appears.
  SSPanel80->layout().clear();
  showPrinterFont();
  host_->setStatusText(ReportText);

  resetting_ = true;
  for (QCheckBox* b : SSCheck82) setTicked(b, false);
  resetting_ = false;
  const bool km = host_->useKilometres();
  // Set at each opening, since the distance unit may have changed since the last one. Only the
  // captions differ; the boxes keep their positions.
  SSCheck82[2]->setText(km ? QStringLiteral("Required in Next 250 K's") : QStringLiteral("Required in Next 250 Miles"));
  SSCheck82[3]->setText(km ? QStringLiteral("Required in Next 500 K's") : QStringLiteral("Required in Next 500 Miles"));

  setVehicleFrameEnabled(false);
  SSFrame80_3->show();
  // Both frames share one place, so the report's frame must be on top to be seen and clicked.
  SSFrame80_3->raise();
  SSPanel80->preview().hide();
  SSPanel80->enlargeButton()->hide();
  if (SSPanel80->autoSizeButton()) SSPanel80->autoSizeButton()->hide();
  SSPanel11->show();
  SSPanel11->raise();
  ProgressBar1->show();
  SSPanel80->showPanel();
  // Unlike the printout and the worksheet, the report leaves "&Options" usable.
  host_->setOptionsMenuEnabled(true);

  BuildActionReport();
  showDefaultPointer();
  host_->focusViewExistingFile();
}

void VehiclePrintPanel::UpdateActionReport() { BuildActionReport(); }

// ---- Layouts

VehiclePrintSource VehiclePrintPanel::printSource() const {
  // Collects copies of what the screen shows. The picture stays null here and is added by the
  // caller only when its box is ticked.
  VehiclePrintSource s;
  for (int i = 0; i < int(s.captions.size()); ++i) s.captions[size_t(i)] = host_->fieldCaption(i);
  for (int i = 0; i < int(s.fields.size()); ++i) s.fields[size_t(i)] = host_->fieldText(i);
  s.listEntry = host_->vehicleListEntry();
  s.schedule = host_->shownSchedule();
  s.maintenance = history_->MaintenanceHistory;
  s.repairs = history_->RepairHistory;
  s.all = history_->AllHistory;
  s.fuelRows = fuel_->gridRows();
  const ui::Label* totals[4] = {fuel_->Label15, fuel_->Label49, fuel_->Label50, fuel_->Label51};
  // A total whose label does not exist prints as an empty text.
  for (int i = 0; i < 4; ++i) s.fuelTotals[size_t(i)] = totals[i] ? totals[i]->caption() : QString();
  s.kilometres = host_->useKilometres();
  s.today = qm::today();
  return s;
}

void VehiclePrintPanel::loadPicture() {
  // Decoded once per opening: every box click lays the printout out again.
  if (!picture_.isNull()) return;
  PictureFile file(host_->vehiclePicturePath().trimmed());
  // Leaves picture_ null, so the section is laid out without a picture and the next layout tries
  // the file again.
  if (!file.hasPicture()) return;
  picture_ = file.decode(fittedPictureSize(file.naturalPixels(), PictureDecodeBounds));
  Image5->setPicture(QPixmap::fromImage(picture_));
}

void VehiclePrintPanel::BuildVehiclePrintout() {
  const ProgramState& ps = programState();
  VehiclePrintChoice choice;
  choice.optionsCode = ps.PrintOptionsCode.toInt();
  choice.layoutChoice = ps.PrintLayoutChoice;
  choice.fuel = ps.FuelTrackerPrintSwitch == 1;
  choice.picture = SSCheck2->isChecked();
  choice.border = SSCheck3->isChecked();
  // Kept for the panel's own state; the printer starts its separate PicturePrintState from
  // choice.picture.
  PicturePrintState = choice.picture ? 1 : 0;
  VehiclePrintSource source = printSource();
  if (choice.picture) {
    loadPicture();
    source.picture = picture_;
  }
  // The namespace is needed because the member function of the same name would otherwise hide the
  // free one.
  vehiclehistory::BuildVehiclePrintout(SSPanel80->layout(), ps.PrinterFontSettings.toChoice(), choice, source);
}

void VehiclePrintPanel::BuildDataWorksheet() {
  std::array<QString, 24> captions;
  // The worksheet receives captions and the distance unit, but none of the vehicle's field values.
  for (int i = 0; i < 24; ++i) captions[size_t(i)] = host_->fieldCaption(i);
  vehiclehistory::BuildDataWorksheet(SSPanel80->layout(), programState().PrinterFontSettings.toChoice(), captions,
                                     host_->useKilometres());
  showDefaultPointer();
}

ReportBoxes VehiclePrintPanel::reportBoxes() const {
  ReportBoxes b{};
  for (int i = 0; i < 4; ++i) b[size_t(i)] = SSCheck82[size_t(i)]->isChecked();
  return b;
}

void VehiclePrintPanel::BuildActionReport() {
  // Needed here as well as in the openings, because the update button, the border box and the
  // panel's relay request also lead here.
  if (searching_) return;
  const int count = host_->listedVehicleCount();
  if (count == 0) return;
  searching_ = true;
  PrintLayout& l = SSPanel80->layout();
  l.clear();
  SSPanel11->show();
  SSPanel11->raise();
  // Repeats what ShowActionReport did, since an update or a relay starts from a visible preview.
  SSPanel80->preview().hide();
  SSPanel80->enlargeButton()->hide();
  if (SSPanel80->autoSizeButton()) SSPanel80->autoSizeButton()->hide();
  LetPendingEventsRun();
  ProgressBar1->setRange(0, count);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  ReportVehicleCount = 0;

  // Read once before the loop: events run between vehicles, and a click during the search must not
  // judge later vehicles by other rules than earlier ones.
  const ReportBoxes boxes = reportBoxes();
  ActionReportPrinter printer(l, programState().PrinterFontSettings.toChoice(), boxes, SSCheck3->isChecked(),
                              host_->useKilometres(), host_->fieldCaption(3), qm::today());
  for (int p = 0; p < count; ++p) {
    ProgressBar1->setValue(p + 1);
    lastReportVehicle_ = host_->readReportVehicle(p);
    LetPendingEventsRun();
    // A vehicle that is not due still moves the progress bar but does not count or print.
    if (!reportListsVehicle(lastReportVehicle_, boxes)) continue;
    ++ReportVehicleCount;
    // The document starts with the first vehicle that qualifies. If none does, the layout stays
    // cleared and endDocument is skipped too.
    if (ReportVehicleCount == 1) printer.StartActionReportDocument();
    printer.addVehicle(lastReportVehicle_);
    LetPendingEventsRun();
  }
  ProgressBar1->setValue(count);
  // The full bar stays on screen during this wait, before the search panel is hidden.
  WaitOneSecondTick();
  LetPendingEventsRun();
  if (ReportVehicleCount > 0) printer.endDocument();
  SSPanel11->hide();
  ProgressBar1->hide();
  SSPanel80->preview().show();
  SSPanel80->enlargeButton()->show();
  if (SSPanel80->autoSizeButton()) SSPanel80->autoSizeButton()->show();
  SSPanel80->enlargeButton()->raise();
  if (SSPanel80->autoSizeButton()) SSPanel80->autoSizeButton()->raise();
  // Cleared only after the preview and its buttons are back, so events handled by the next call
  // may start a new search.
  searching_ = false;
  LetPendingEventsRun();
}

void VehiclePrintPanel::RelayShownDocument() {
  if (searching_) return;
  // The report's status text keeps a report that listed no vehicle a report.
  const QString shown = host_->statusText();
  // Both other openings set the count to 0, so a count of 1 or more can only come from a report.
  if (ReportVehicleCount >= 1 || shown == ReportText) BuildActionReport();
  else if (shown == WorksheetText) BuildDataWorksheet();
  else BuildVehiclePrintout();
}

// ---- Box handlers

void VehiclePrintPanel::relayout() {
  // A handler that unticks other boxes triggers their handlers first; these stop here, and only
  // the outermost click lays the document out, once.
  if (clickDepth_ > 0 || resetting_) return;
  LetPendingEventsRun();
  BuildVehiclePrintout();
}

// Keeps the sum in step through nested calls. With "All Maint. Repts" ticked the sum is 20;
// ticking "Information" unticks that box, whose own handler subtracts 20, and then adds 1, leaving
// 1.
void VehiclePrintPanel::ClickSectionBox(int i) {
  ProgramState& ps = programState();
  ++clickDepth_;
  if (SSCheck80[size_t(i)]->isChecked()) {
    // "All Maint. Repts" stands for the other three: ticking one side unticks the other.
    if (i < 3) {
      if (SSCheck80[3]->isChecked()) setTicked(SSCheck80[3], false);
    } else {
      for (int j = 0; j < 3; ++j)
        if (SSCheck80[size_t(j)]->isChecked()) setTicked(SSCheck80[size_t(j)], false);
    }
    ps.PrintOptionsCode = ps.PrintOptionsCode.toInt() + SectionCodes[i];
  } else {
    ps.PrintOptionsCode = ps.PrintOptionsCode.toInt() - SectionCodes[i];
  }
  --clickDepth_;
  relayout();
}

void VehiclePrintPanel::ClickHistoryBox(int i) {
  ProgramState& ps = programState();
  ++clickDepth_;
  if (SSCheck81[size_t(i)]->isChecked()) {
    if (i < 2) {
      if (SSCheck81[2]->isChecked()) setTicked(SSCheck81[2], false);
    } else {
      // With both single histories ticked the sum is 3; unticking them here brings it to 0 through
      // their handlers, and the line below the loop makes it 5.
      for (int j = 0; j < 2; ++j)
        if (SSCheck81[size_t(j)]->isChecked()) setTicked(SSCheck81[size_t(j)], false);
    }
    ps.PrintLayoutChoice = qint16(ps.PrintLayoutChoice + HistoryCodes[i]);
  } else {
    ps.PrintLayoutChoice = qint16(ps.PrintLayoutChoice - HistoryCodes[i]);
  }
  --clickDepth_;
  relayout();
}

void VehiclePrintPanel::ClickFuelBox() {
  // Stored even while resetting, when the relayout that follows does nothing.
  programState().FuelTrackerPrintSwitch = SSCheck1->isChecked() ? 1 : 0;
  relayout();
}

void VehiclePrintPanel::ClickPictureBox() {
  PicturePrintState = SSCheck2->isChecked() ? 1 : 0;
  // A reset needs only the state above, without testing the picture or disabling the box.
  if (resetting_) return;
  if (host_->vehiclePictureShown()) {
    relayout();
    return;
  }
  // The picture did not load: the box goes, and nothing is laid out again.
  ++clickDepth_;
  // Unticking enters this handler a second time. There the box is already off, so setChecked emits
  // no signal and the nesting ends; the raised depth keeps any layout from starting.
  setTicked(SSCheck2, false);
  --clickDepth_;
  PicturePrintState = 0;
  setBoxEnabled(SSCheck2, false);
}

void VehiclePrintPanel::PairReportOptions(int i) {
  // Unticking the partner comes back through this handler and ends here.
  if (!SSCheck82[size_t(i)]->isChecked()) return;
  // Flipping the lowest bit pairs 0 with 1 and 2 with 3, so at most one day window and one
  // distance window are ticked, while one of each may be combined.
  QCheckBox* partner = SSCheck82[size_t(i ^ 1)];
  if (partner->isChecked()) setTicked(partner, false);
}

// ---- Leaving

void VehiclePrintPanel::LeavePrintOptions() {
  // Replaces the text that marked the open document, so a later relay no longer takes it for a
  // report or a worksheet.
  host_->setStatusText(host_->screenCaption());
  host_->setOptionsMenuEnabled(true);
  // After the worksheet or the report, the vehicle's frame is made usable again and the report's
  // frame is taken off it.
  if (!SSFrame80_2->isEnabled()) {
    setVehicleFrameEnabled(true);
    SSFrame80_3->hide();
  }
}

void VehiclePrintPanel::vehicleLoaded() {
  // The tick and the kept picture belong to the vehicle shown before. The guard lets the box go
  // off without laying out a printout for the new one.
  resetting_ = true;
  setTicked(SSCheck2, false);
  resetting_ = false;
  PicturePrintState = 0;
  picture_ = QImage();
  ReportVehicleCount = 0;
}

}  // namespace qm::vehiclehistory
