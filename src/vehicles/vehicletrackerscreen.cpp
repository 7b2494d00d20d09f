/*
 * Runs the vehicle maintenance screen, which builds its controls in code and moves one vehicle at
 * a time between its files and those controls. Picking a list entry yields a slot, whose
 * information fills the Text1 boxes and Grid4; saving collects the same controls and writes the
 * fuel log, the information and the service history. CurrentVehicleSlot, NewVehiclePending and
 * VehicleChangedFlag together decide whether something can be saved and whether a command must ask
 * first. Text set by the program raises VehicleChangedFlag just as typing does, so the steps that
 * load a vehicle or return to the list reset it last.
 */
#include "vehicles/vehicletrackerscreen.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "panels/gridbackgroundselector.h"
#include "panels/printpreviewpanel.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/grid/datecell.h"
#include "platform/grid/gridcontrol.h"
#include "platform/pictureloader.h"
#include "platform/twips.h"
#include "vehiclehistory/fueltracker.h"
#include "vehiclehistory/historypanel.h"
#include "vehiclehistory/mileagecalculatorpanel.h"
#include "vehiclehistory/repairspanel.h"
#include "vehiclehistory/vehicleprintpanel.h"
#include "vehicles/vehiclelists.h"

namespace qm {

void registerVehicleScreens() { registerScreenClass<VehicleTrackerScreen>(); }

// The hook may refuse the opening: OpenVehicleList returns false when the user cancels the save
// question, and the list then stays shut with the vehicle still on screen. A box without a hook
// opens normally.
void VehicleListBox::showPopup() {
  if (beforePopup && !beforePopup()) return;
  QComboBox::showPopup();
}

namespace {

// Doubles as a marker: FieldFocusLost finds the boxes to restore by comparing their base colour
// with this one, so a box painted in another shade would keep it.
const QColor kHighlight(255, 255, 0);
// Also carries data. scheduleFromGrid reads a cell's red text back as the row's due flag, so
// giving a schedule cell this colour for another purpose would turn it into a due mark.
const QColor kDueRed(255, 0, 0);
// FieldClicked compares the label with this text to tell the choosing state from a creation, where
// the label reads "Enter File Name:". A change of wording has to go through this constant.
const QString kSelectCaption = QStringLiteral("Select Auto File Name:");
const QString kCaption = QStringLiteral("Company Data - Company Vehicle Maintenance Tracker");

// Captions, frames and longest typed texts of Text1 elements 1 to 22.
struct FieldInfo {
  const char* caption;
  int maxLength;
};
// The index is that of the Text1 box. Caption labels sit one lower, so entry 4, the odometer,
// belongs to Text1[4] and Label3[3]. Entry 0 is the file name box, which has a length limit of 25
// but no caption here.
constexpr FieldInfo kFields[vehicles::kFieldCount + 1] = {
    {"", 25},
    {"Year:", 5},
    {"Make:", 15},
    {"Model:", 20},
    {"Current Odometer Reading:", 9},
    {"VIN:", 20},
    {"License No.:", 15},
    {"Registration Month:", 3},
    {"Purchase Date:", 15},
    {"Price:", 15},
    {"From:", 30},
    {"Insurance Company:", 35},
    {"Telephone No.:", 25},
    {"Policy Number:", 35},
    {"Expiration Date:", 20},
    {"Oil Filter:", 15},
    {"Air Filter:", 15},
    {"PVC Valve:", 15},
    {"Plug Type:", 15},
    {"Oil Weight:", 15},
    {"Oil Change (Qts):", 15},
    {"Coolant Change Qts:", 10},
    {"Other:", 55},
};

QFont sans(int points = 8, bool bold = false) {
  return QFont(QStringLiteral("MS Sans Serif"), points, bold ? QFont::Bold : QFont::Normal);
}

// Tests the widget's own hidden state and not isVisible, so a control counts as shown even while a
// parent panel is hidden or the window is not yet on screen.
bool shown(const QWidget* w) { return w && !w->isHidden(); }

// The value of a cost as typed or stored: "$1,234.50" and "1234.5" alike.
double costValue(const QString& text) {
  QString t = text.trimmed();
  const bool negative = t.startsWith(u'(') && t.endsWith(u')');
  if (negative) t = t.mid(1, t.size() - 2);
  t.remove(u'$').remove(u',');
  bool ok = false;
  double v = t.toDouble(&ok);
  if (!ok) v = fmt::val(t);
  return negative ? -v : v;
}

QString currency(const QString& text) {
  // A blank cost has to stay blank. Without this test it would be formatted as an amount, and a
  // row that was never filled in would look as if a cost had been entered.
  if (text.trimmed().isEmpty()) return {};
  return fmt::formatNumber(costValue(text), u"Currency");
}

QString guideText(bool kilometres) {
  const QString u = kilometres ? QStringLiteral("Kilometers") : QStringLiteral("Miles");
  return QStringLiteral(
             "* - Please refer to your Operator Manual and or to your Warranty Maintenance Logs to obtain "
             "the proper Interval ") +
         u + QStringLiteral(" and Months for the Actions as apply to your vehicle.") + QStringLiteral("\n\n") +
         QStringLiteral(
             "NOTE: The Intervals given here are for a GUIDE ONLY, your vehicle may require different "
             "Interval ") +
         u + QStringLiteral(" and Months  between actions.");
}

// Sorted insert without regard to case, by character code.
int sortedPosition(const QComboBox* box, const QString& text) {
  // Expects the box to be in order already. Equal texts are passed over, so a new one lands behind
  // them: "Ford" put into BMW, Ford, Jeep passes BMW and Ford, stops at Jeep and gets position 2.
  // An empty box gives 0, and a text beyond the last item gives the count, which appends it.
  int i = 0;
  while (i < box->count() && box->itemText(i).compare(text, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}

}  // namespace

VehicleTrackerScreen::VehicleTrackerScreen() : Screen(QString::fromLatin1(kName), kDesignSize) { build(); }

VehicleTrackerScreen::~VehicleTrackerScreen() = default;

// ---------------------------------------------------------------------------------------
// Building

void VehicleTrackerScreen::build() {
  setWindowTitle(kCaption);
  QWidget* c = client();
  buildMenus();
  buildTopRow(c);

  SSPanel8 = place(new ui::Panel3D(c), QStringLiteral("SSPanel8"), QRect(0, 1000, 15090, 900));
  SSPanel8->setAccessibleName(QStringLiteral("Commands"));
  auto button = [this](const QString& name, const QString& caption, const QRect& r) {
    auto* b = place(new ui::CommandButton(SSPanel8), name, r);
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, sans(8, true));
    return b;
  };
  // Widths in twips that let both rows fill the 15090 wide panel with gaps of 60: five buttons end
  // at 60 + 5 * 2930 + 4 * 60 = 14950, and six end at 60 + 6 * 2440 + 5 * 60 = 15000. Another
  // button in a row needs a new width here.
  const int topW = 2930, botW = 2440;
  Command2 = button(QStringLiteral("Command2"), QStringLiteral("&View Existing File"), QRect(60, 60, topW, 380));
  Command3 =
      button(QStringLiteral("Command3"), QStringLiteral("View &Information"), QRect(60 + (topW + 60), 60, topW, 380));
  Command4 = button(QStringLiteral("Command4"), QStringLiteral("View &Maintenance"),
                    QRect(60 + 2 * (topW + 60), 60, topW, 380));
  Command5 = button(QStringLiteral("Command5"), QStringLiteral("View &Repairs/Expend."),
                    QRect(60 + 3 * (topW + 60), 60, topW, 380));
  Command6 =
      button(QStringLiteral("Command6"), QStringLiteral("View &History"), QRect(60 + 4 * (topW + 60), 60, topW, 380));
  Command7 = button(QStringLiteral("Command7"), QStringLiteral("&Create New File"), QRect(60, 470, botW, 380));
  Command8 = button(QStringLiteral("Command8"), QStringLiteral("&Delete Existing File"),
                    QRect(60 + (botW + 60), 470, botW, 380));
  Command23 = button(QStringLiteral("Command23"), QStringLiteral("&Fuel"), QRect(60 + 2 * (botW + 60), 470, botW, 380));
  Command9 =
      button(QStringLiteral("Command9"), QStringLiteral("&Print Options"), QRect(60 + 3 * (botW + 60), 470, botW, 380));
  Command10 = button(QStringLiteral("Command10"), QStringLiteral("&Save"), QRect(60 + 4 * (botW + 60), 470, botW, 380));
  Command1 = button(QStringLiteral("Command1"), QStringLiteral("E&xit"), QRect(60 + 5 * (botW + 60), 470, botW, 380));

  Panel3D1 = place(new ui::Panel3D(c), QStringLiteral("Panel3D1"), QRect(0, 1900, 15090, 8480));
  Panel3D1->setAccessibleName(QStringLiteral("Work panels"));
  buildInformationPanel();
  buildMaintenancePanel();
  // The work panels lie on the same rectangle, one over the other, and start hidden. Which one the
  // user sees is decided by HideWorkPanels followed by a single show, so a new panel made here has
  // to be added to the list in HideWorkPanels too.
  auto workPanel = [this](const QString& name, const QString& caption) {
    auto* p = place(new ui::Panel3D(Panel3D1), name, QRect(60, 60, 14970, 8360));
    p->setCaption(caption);
    p->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setDesignFont(p, QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
    p->setAccessibleName(caption);
    p->hide();
    return p;
  };
  SSPanel4 = workPanel(QStringLiteral("SSPanel4"), QStringLiteral("Repairs and Expenditures"));
  Command14 = place(new ui::CommandButton(SSPanel4), QStringLiteral("Command14"), QRect(10400, 7240, 4400, 450));
  Command14->setCaption(QStringLiteral("&Return Back to Maint. File"));
  Command13 = place(new ui::CommandButton(SSPanel4), QStringLiteral("Command13"), QRect(10400, 7760, 4400, 450));
  Command13->setCaption(QStringLiteral("&Save File && Exit Create Routine"));
  for (ui::CommandButton* b : {Command13, Command14}) {
    setDesignFont(b, sans(8, true));
    b->setHandPointer(true);
    b->hide();
  }
  SSPanel5 = workPanel(QStringLiteral("SSPanel5"), QStringLiteral("Maintenance, Repairs and Other Expenditures"));
  SSPanel7 = workPanel(QStringLiteral("SSPanel7"), QStringLiteral("Fuel Mileage Calculator"));
  SSPanel10 = workPanel(QStringLiteral("SSPanel10"), QStringLiteral("Fuel Mileage Tracker"));
  // The order matters: the repairs panel is handed the history panel, and buildOverlays further
  // down registers the grids of the fuel, history and repairs panels with the background selector
  // and passes two of these objects to the print panel. They must exist by then.
  FuelPanel = new vehiclehistory::FuelTracker(this, SSPanel10);
  Calculator = new vehiclehistory::MileageCalculatorPanel(this, SSPanel7);
  History = new vehiclehistory::HistoryPanel(this, SSPanel5);
  Repairs = new vehiclehistory::RepairsPanel(this, History, SSPanel4);

  StatusBar1 = place(new ui::Panel3D(c), QStringLiteral("StatusBar1"), QRect(0, 10380, 15090, 300));
  StatusBar1->setBevelOuter(ui::Bevel::Inset);
  StatusBar1->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setDesignFont(StatusBar1, sans());
  StatusBar1->setCaption(kCaption);

  // Stays hidden for good. Its palette supplies the normal background of a text box, which
  // FieldFocusLost, normalTextBoxColour and the background selector read, so its own colours
  // should not be changed.
  Text2 = place(new QLineEdit(c), QStringLiteral("Text2"), QRect(0, 0, 200, 200));
  Text2->hide();
  buildOverlays(c);

  // Commands; none runs while the report's search lets pending events run.
  connect(Command1, &ui::CommandButton::clicked, this, guarded([this] { ExitTracker(); }));
  connect(Command2, &ui::CommandButton::clicked, this, guarded([this] { ViewExistingFile(); }));
  connect(Command3, &ui::CommandButton::clicked, this, guarded([this] { ShowInformationPanel(); }));
  connect(Command4, &ui::CommandButton::clicked, this, guarded([this] { ShowMaintenancePanel(); }));
  connect(Command5, &ui::CommandButton::clicked, this, guarded([this] { ShowRepairsPanel(); }));
  connect(Command6, &ui::CommandButton::clicked, this, guarded([this] { History->ShowHistoryPanel(); }));
  connect(Command7, &ui::CommandButton::clicked, this, guarded([this] { CreateNewFile(); }));
  connect(Command8, &ui::CommandButton::clicked, this, guarded([this] { DeleteExistingFile(); }));
  connect(Command9, &ui::CommandButton::clicked, this, guarded([this] { PrintPanel->ShowPrintOptions(); }));
  connect(Command10, &ui::CommandButton::clicked, this, guarded([this] { SaveVehicle(); }));
  connect(Command23, &ui::CommandButton::clicked, this, guarded([this] { FuelPanel->ShowFuelTracker(); }));
  connect(Command11, &ui::CommandButton::clicked, this, guarded([this] { NextToMaintenanceStep(); }));
  connect(Command12, &ui::CommandButton::clicked, this, guarded([this] { NextToRepairsStep(); }));
  connect(Command13, &ui::CommandButton::clicked, this, guarded([this] { SaveAndExitCreate(); }));
  connect(Command14, &ui::CommandButton::clicked, this, guarded([this] { BackToMaintenanceStep(); }));
  connect(Command15, &ui::CommandButton::clicked, this, guarded([this] { BackToInformationStep(); }));

  // The right button opens the options menu over the screen's frames and panels.
  setOptionsMenu(mO);
  for (QWidget* w : std::initializer_list<QWidget*>{SSFrame1, SSFrame2, SSFrame3, SSFrame4, Panel3D1, SSPanel1,
                                                    SSPanel2, SSPanel3, SSPanel4, SSPanel7, SSPanel10, SSPanel6[2]})
    connectPopup(w);
}

void VehicleTrackerScreen::connectPopup(QWidget* w) {
  // Two routes lead to the same menu. Surfaces report the released button by signal; plain Qt
  // widgets such as the group boxes have no such signal, so this screen's eventFilter watches them
  // and passes on releases over a QGroupBox.
  if (auto* s = qobject_cast<ui::Surface*>(w)) {
    connect(s, &ui::Surface::mouseReleased, this, [this](Qt::MouseButton b) { OptionsPopupMenu(b); });
  } else if (w) {
    w->installEventFilter(this);
  }
}

void VehicleTrackerScreen::buildMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mOProg = mO->addMenu(QStringLiteral("&Program Setup"));
  mOProg->setObjectName(QStringLiteral("mOProg"));
  mOProgMiles = ui::addMenuItem(mOProg, QStringLiteral("Use &Miles"), QStringLiteral("mOProgMiles"), true);
  mOProgKilo = ui::addMenuItem(mOProg, QStringLiteral("Use &Kilometers"), QStringLiteral("mOProgKilo"), true);
  mOProg->addSeparator();
  DisableDateChecker =
      ui::addMenuItem(mOProg, QStringLiteral("Turn OFF Date Checker"), QStringLiteral("DisableDateChecker"));
  mO->addSeparator();
  mOCr = ui::addMenuItem(mO, QStringLiteral("&Create New File"), QStringLiteral("mOCr"));
  mO->addSeparator();
  mOV = ui::addMenuItem(mO, QStringLiteral("&View Existing File"), QStringLiteral("mOV"));
  mO->addSeparator();
  mOIn = ui::addMenuItem(mO, QStringLiteral("View &Information File"), QStringLiteral("mOIn"));
  mOMnt = ui::addMenuItem(mO, QStringLiteral("View &Maintenance File"), QStringLiteral("mOMnt"));
  mOr = ui::addMenuItem(mO, QStringLiteral("View &Repair File"), QStringLiteral("mOr"));
  mOH = ui::addMenuItem(mO, QStringLiteral("View &History File"), QStringLiteral("mOH"));
  mO->addSeparator();
  mODel = ui::addMenuItem(mO, QStringLiteral("&Delete Existing File"), QStringLiteral("mODel"));
  mOP = ui::addMenuItem(mO, QStringLiteral("&Print Options"), QStringLiteral("mOP"));
  mOS = ui::addMenuItem(mO, QStringLiteral("&Save"), QStringLiteral("mOS"));
  mO->addSeparator();
  // This item and the next share one place in the menu: SetDistanceUnitCaptions shows the first
  // for miles and the second for kilometres, so the user meets one calculator at a time.
  mOGas = ui::addMenuItem(mO, QStringLiteral("&Fuel Mileage Calculator"), QStringLiteral("mOGas"));
  mOKm = ui::addMenuItem(mO, QStringLiteral("&Fuel Kilometer Calculator"), QStringLiteral("mOKm"));
  mOFuel = ui::addMenuItem(mO, QStringLiteral("Fuel &Tracker"), QStringLiteral("mOFuel"));
  mO->addSeparator();
  mOPW = ui::addMenuItem(mO, QStringLiteral("Print &Worksheet"), QStringLiteral("mOPW"));
  mO->addSeparator();
  mOEx = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOEx"));

  mE = bar->addMenu(QStringLiteral("&Edit"));
  mE->setObjectName(QStringLiteral("mE"));
  mERemove = ui::addMenuItem(mE, QStringLiteral("&Remove Blank Action Rows"), QStringLiteral("mERemove"));
  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUB = ui::addMenuItem(mU, QStringLiteral("&Backup Automobile Files to Disk"), QStringLiteral("mUB"));
  mUR = ui::addMenuItem(mU, QStringLiteral("&Restore Automobile Files from Disk"), QStringLiteral("mUR"));
  mV = bar->addMenu(QStringLiteral("&View"));
  mV->setObjectName(QStringLiteral("mV"));
  mVAll =
      ui::addMenuItem(mV, QStringLiteral("&View/Print All Action Required - All Vehicles"), QStringLiteral("mVAll"));
  mH = bar->addAction(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));

  // The items that repeat a button run its handler and nothing else.
  ui::onMenuClick(mOCr, this, guarded([this] { CreateNewFile(); }));
  ui::onMenuClick(mOV, this, guarded([this] { ViewExistingFile(); }));
  ui::onMenuClick(mOIn, this, guarded([this] { ShowInformationPanel(); }));
  ui::onMenuClick(mOMnt, this, guarded([this] { ShowMaintenancePanel(); }));
  ui::onMenuClick(mOr, this, guarded([this] { ShowRepairsPanel(); }));
  ui::onMenuClick(mOH, this, guarded([this] { History->ShowHistoryPanel(); }));
  ui::onMenuClick(mODel, this, guarded([this] { DeleteExistingFile(); }));
  ui::onMenuClick(mOS, this, guarded([this] { SaveVehicle(); }));
  ui::onMenuClick(mOFuel, this, guarded([this] { FuelPanel->ShowFuelTracker(); }));
  ui::onMenuClick(mOEx, this, guarded([this] { ExitTracker(); }));
  // Differs from the Print Options button in that it puts the print text into the status bar
  // before opening the panel.
  ui::onMenuClick(mOP, this, guarded([this] {
                    setStatusText(vehiclehistory::VehiclePrintPanel::PrintText);
                    PrintPanel->ShowPrintOptions();
                  }));
  ui::onMenuClick(mOGas, this, guarded([this] { Calculator->OpenMileageCalculator(false); }));
  ui::onMenuClick(mOKm, this, guarded([this] { Calculator->OpenMileageCalculator(true); }));
  ui::onMenuClick(mOPW, this, guarded([this] { PrintPanel->ShowWorksheetPreview(); }));
  ui::onMenuClick(mVAll, this, guarded([this] { PrintPanel->ShowActionReport(); }));
  ui::onMenuClick(mOProgMiles, this, guarded([this] { SetDistanceUnit(false); }));
  ui::onMenuClick(mOProgKilo, this, guarded([this] { SetDistanceUnit(true); }));
  ui::onMenuClick(DisableDateChecker, this, guarded([this] { ToggleDateChecker(); }));
  ui::onMenuClick(mERemove, this, guarded([this] { RemoveBlankActionRows(); }));
  ui::onMenuClick(mUB, this, guarded([this] { StartVehicleBackup(); }));
  ui::onMenuClick(mUR, this, guarded([this] { StartVehicleRestore(); }));
  connect(mH, &QAction::triggered, this, [this] { OpenHelpTopic(currentHelpTopic()); });
  // The three menus are brought up to date at the moment they open, so the code that switches
  // panels, refills the vehicle list or changes the date checker need not keep their items in
  // step.
  connect(mE, &QMenu::aboutToShow, this, &VehicleTrackerScreen::RefreshEditMenu);
  connect(mU, &QMenu::aboutToShow, this, &VehicleTrackerScreen::RefreshUtilitiesMenu);
  connect(mOProg, &QMenu::aboutToShow, this, &VehicleTrackerScreen::RefreshDateCheckerCaption);

  // Vehicle items start disabled because no vehicle is loaded yet. The same eight are switched by
  // EnableVehicleCommands and DisableVehicleCommands, so an item added to one of these lists
  // belongs in the others.
  for (QAction* a : {mOIn, mOMnt, mOr, mOH, mODel, mOFuel, mOP, mOS}) a->setEnabled(false);
}

void VehicleTrackerScreen::buildTopRow(QWidget* c) {
  SSPanel1 = place(new ui::Panel3D(c), QStringLiteral("SSPanel1"), QRect(0, 0, 15090, 1000));
  SSPanel1->setAccessibleName(QStringLiteral("Vehicle"));
  SSFrame4 = place(new QGroupBox(SSPanel1), QStringLiteral("SSFrame4"), QRect(60, 20, 14970, 940));
  auto label = [this](QWidget* parent, const QString& name, const QString& caption, const QRect& r) {
    auto* l = place(new ui::Label(parent), name, r);
    l->setCaption(caption);
    setDesignFont(l, sans(8, true));
    return l;
  };
  Label2 = label(SSFrame4, QStringLiteral("Label2"), kSelectCaption, QRect(120, 180, 3300, 255));
  Combo1 = place(new VehicleListBox(SSFrame4), QStringLiteral("Combo1"), QRect(120, 460, 3300, 330));
  // The save question has to come before the list opens and not after a pick, since by then the
  // old vehicle's boxes have been emptied by OpenVehicleList.
  Combo1->beforePopup = [this] { return OpenVehicleList(); };
  setDesignFont(Combo1, sans());
  connect(Combo1, &QComboBox::activated, this, &VehicleTrackerScreen::LoadSelectedVehicle);
  Combo1->installEventFilter(this);

  struct Top {
    // listWidth is 320 more than width for the year, make and model: 1120 against 800, 2120
    // against 1800, 2520 against 2200. The text box is raised over its list, and the extra strip
    // leaves the list's arrow reachable on the right. A listWidth of 0 marks a box without such a
    // list.
    int left, width, listWidth;
  } const tops[5] = {{120, 3300, 0}, {3600, 800, 1120}, {4800, 1800, 2120}, {7000, 2200, 2520}, {9600, 1500, 0}};
  Combo6 = place(new QComboBox(SSFrame4), QStringLiteral("Combo6"), QRect(tops[1].left, 460, tops[1].listWidth, 330));
  Combo7 = place(new QComboBox(SSFrame4), QStringLiteral("Combo7"), QRect(tops[2].left, 460, tops[2].listWidth, 330));
  Combo8 = place(new QComboBox(SSFrame4), QStringLiteral("Combo8"), QRect(tops[3].left, 460, tops[3].listWidth, 330));
  for (QComboBox* b : {Combo6, Combo7, Combo8}) {
    setDesignFont(b, sans());
    b->setMaxVisibleItems(20);
    b->hide();
  }
  connect(Combo6, &QComboBox::activated, this, &VehicleTrackerScreen::PickYear);
  connect(Combo7, &QComboBox::activated, this, &VehicleTrackerScreen::PickMake);
  connect(Combo8, &QComboBox::activated, this, &VehicleTrackerScreen::PickModel);
  for (int i = 0; i <= 4; ++i) {
    Text1[size_t(i)] = place(new QLineEdit(SSFrame4), QStringLiteral("Text1(%1)").arg(i),
                             QRect(tops[i].left, 460, tops[i].width, 330));
    // Box 0 gets no Label3, since Label2 serves it. The odometer caption is the longest of the
    // four, so its label is 2600 wide and ends at 9600 + 2600 = 12200, short of the date label at
    // 12300.
    if (i > 0)
      Label3[size_t(i - 1)] =
          label(SSFrame4, QStringLiteral("Label3(%1)").arg(i - 1), QString::fromLatin1(kFields[i].caption),
                QRect(tops[i].left, 180, i == 4 ? 2600 : 2000, 255));
  }
  // Has the same place and size as Combo1. CreateNewFile swaps the two so that the name is typed
  // where it is otherwise chosen, and ViewExistingFile swaps them back.
  Text1[0]->hide();
  Label4 = label(SSFrame4, QStringLiteral("Label4"), QString(), QRect(12300, 180, 2600, 255));
  Label5 =
      label(SSFrame4, QStringLiteral("Label5"), QStringLiteral("Registration Is Due"), QRect(12300, 500, 2600, 300));
  Label5->setForeColour(kDueRed);
  Label5->hide();
}

void VehicleTrackerScreen::buildInformationPanel() {
  SSPanel2 = place(new ui::Panel3D(Panel3D1), QStringLiteral("SSPanel2"), QRect(60, 60, 14970, 8360));
  SSPanel2->setCaption(QStringLiteral("Information"));
  SSPanel2->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel2, QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
  SSPanel2->setAccessibleName(QStringLiteral("Information"));
  SSPanel2->hide();
  auto frame = [this](const QString& name, const QString& title, const QRect& r) {
    auto* f = place(new QGroupBox(title, SSPanel2), name, r);
    setDesignFont(f, sans(8, true));
    return f;
  };
  SSFrame1 = frame(QStringLiteral("SSFrame1"), QStringLiteral("General Information"), QRect(120, 400, 7300, 4300));
  SSFrame2 = frame(QStringLiteral("SSFrame2"), QStringLiteral("Insurance Information"), QRect(7560, 400, 7290, 2300));
  SSFrame3 =
      frame(QStringLiteral("SSFrame3"), QStringLiteral("Maintenance Information"), QRect(120, 4800, 14730, 2560));
  // Places one caption and its box, with all measures in twips. For the left column of General
  // Information the box starts at 60 + 1900 + 60 = 2020 and ends at 4920, clear of the picture at
  // 5110. Rows are 440 apart, so field 9 has its top at 360 + 4 * 440 = 2120. "From:" starts at
  // 1520 and also ends at 4920.
  auto field = [this](int i, QWidget* parent, int labelLeft, int labelWidth, int top, int boxWidth) {
    Label3[size_t(i - 1)] = place(new ui::Label(parent), QStringLiteral("Label3(%1)").arg(i - 1),
                                  QRect(labelLeft, top + 40, labelWidth, 255));
    Label3[size_t(i - 1)]->setCaption(QString::fromLatin1(kFields[i].caption));
    Label3[size_t(i - 1)]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setDesignFont(Label3[size_t(i - 1)], sans(8, true));
    Text1[size_t(i)] = place(new QLineEdit(parent), QStringLiteral("Text1(%1)").arg(i),
                             QRect(labelLeft + labelWidth + 60, top, boxWidth, 330));
  };
  for (int i = 5; i <= 9; ++i) field(i, SSFrame1, 60, 1900, 360 + (i - 5) * 440, 2900);
  // "From:" is short: its box starts further left, to hold the 30 characters it takes, and
  // ends with the boxes above it, left of the picture.
  field(10, SSFrame1, 60, 1400, 360 + 5 * 440, 3400);
  for (int i = 11; i <= 14; ++i) field(i, SSFrame2, 60, 1900, 360 + (i - 11) * 440, 5100);
  for (int i = 15; i <= 18; ++i) field(i, SSFrame3, 60, 1900, 360 + (i - 15) * 440, 3000);
  for (int i = 19; i <= 21; ++i) field(i, SSFrame3, 5400, 2100, 360 + (i - 19) * 440, 2600);
  field(22, SSFrame3, 60, 1900, 360 + 4 * 440, 12500);

  SSCommand3 = place(new ui::CommandButton(SSFrame1), QStringLiteral("SSCommand3"), QRect(5110, 360, 1300, 360));
  SSCommand3->setCaption(QStringLiteral("Add/Edit"));
  SSCommand3->setHandPointer(true);
  setDesignFont(SSCommand3, sans(8, true));
  // Elements 22 and 23 of Label3 belong to the picture and have no field behind them. Element 23
  // goes with Image2: the two are shown and hidden together, because the hint makes no sense
  // without a picture to click.
  Label3[22] = place(new ui::Label(SSFrame1), QStringLiteral("Label3(22)"), QRect(5110, 900, 1500, 255));
  Label3[22]->setCaption(QStringLiteral("Picture:"));
  Label3[23] = place(new ui::Label(SSFrame1), QStringLiteral("Label3(23)"), QRect(5110, 1250, 2000, 255));
  Label3[23]->setCaption(QStringLiteral("Click to Enlarge"));
  for (int i : {22, 23}) setDesignFont(Label3[size_t(i)], sans(8, true));
  Label3[23]->hide();
  Image2 = place(new ui::Picture(SSFrame1), QStringLiteral("Image2"), QRect(5110, 1634, 1000, 1000));
  Image2->setStretch(true);
  Image2->setToolTip(QStringLiteral("Vehicle picture"));
  Image2->setHandPointer(true);
  Image2->hide();
  connect(SSCommand3, &ui::CommandButton::clicked, this, &VehicleTrackerScreen::ShowPictureChooser);
  // The path is read when the click comes, so the enlarged view follows the picture of whichever
  // vehicle is loaded at that time.
  connect(Image2, &ui::Surface::clicked, this, [this] { ShowEnlargedPicture(VehiclePicturePath.trimmed()); });

  Command11 = place(new ui::CommandButton(SSPanel2), QStringLiteral("Command11"), QRect(10600, 7500, 4200, 480));
  Command11->setCaption(QStringLiteral("&Next - Move to Next Input File"));
  Command11->setHandPointer(true);
  setDesignFont(Command11, sans(8, true));
  Command11->hide();
  Label6 = place(new ui::Label(SSPanel2), QStringLiteral("Label6"), QRect(6300, 7600, 4200, 300));
  Label6->setCaption(QStringLiteral("Enter Info. then Click Button to Right"));
  Label6->setAlignment(Qt::AlignRight | Qt::AlignTop);
  setDesignFont(Label6, sans(8, true));
  Label6->hide();

  // Has to run after buildTopRow, which makes boxes 0 to 4, and after the calls above, which make
  // 5 to 22. Before that some of the elements would have no box to set up.
  for (int i = 0; i < kBoxCount; ++i) {
    QLineEdit* box = Text1[size_t(i)];
    setDesignFont(box, sans());
    box->installEventFilter(this);
    // The vehicle list stores its texts in code page 1252, so characters outside it are kept from
    // the boxes while typing instead of getting lost in the file.
    ui::keepTo1252(box);
    // A paste from the box's menu or a drop stops at the field's length too.
    ui::limitEdits(box, kFields[i].maxLength);
    // textChanged also fires for text set by the program. Loading or clearing a vehicle therefore
    // marks it as changed, and the code doing so has to reset VehicleChangedFlag afterwards.
    connect(box, &QLineEdit::textChanged, this, [this, i] { FieldChanged(i); });
  }
  setTabOrderBoxes(false);
}

void VehicleTrackerScreen::buildMaintenancePanel() {
  SSPanel3 = place(new ui::Panel3D(Panel3D1), QStringLiteral("SSPanel3"), QRect(60, 60, 14970, 8360));
  SSPanel3->setCaption(QStringLiteral("Maintenance"));
  SSPanel3->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel3, QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
  SSPanel3->setAccessibleName(QStringLiteral("Maintenance"));
  SSPanel3->hide();

  constexpr int widths[10] = {200, 3500, 1400, 900, 1400, 1400, 1400, 1500, 1300, 1450};
  // Running left edges of the ten columns: 120, 320, 3820, 5220, 6120 and so on up to 14570. A
  // heading spans from the edge of its first column to the edge after its last, so "Interval
  // Between Actions" over columns 2 and 3 starts at 3820 and is 6120 - 3820 = 2300 wide.
  int lefts[11];
  lefts[0] = 120;
  for (int i = 0; i < 10; ++i) lefts[i + 1] = lefts[i] + widths[i];
  auto heading = [&](int index, const QString& name, const QString& caption, int firstCol, int lastCol, int top) {
    auto* l =
        place(new ui::Label(SSPanel3), name, QRect(lefts[firstCol], top, lefts[lastCol + 1] - lefts[firstCol], 255));
    l->setCaption(caption);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setDesignFont(l, sans(8, true));
    ScheduleHeadings[size_t(index)] = l;
    return l;
  };
  heading(0, QStringLiteral("Label7"), QStringLiteral("Interval Between Actions"), 2, 3, 420);
  heading(1, QStringLiteral("Label11"), QStringLiteral("Last Action"), 4, 6, 420);
  // Headings 2, 9 and 10 stand over the computed columns 7 and 8. ViewExistingFile hides them
  // while no vehicle is chosen, by these index numbers, so renumbering the headings means changing
  // those loops as well.
  heading(2, QStringLiteral("Label15"), QStringLiteral("Remaining"), 7, 8, 420);
  heading(3, QStringLiteral("Label8"), QStringLiteral("Action"), 1, 1, 700);
  Label9 = heading(4, QStringLiteral("Label9"), QStringLiteral("Miles"), 2, 2, 700);
  heading(5, QStringLiteral("Label10"), QStringLiteral("Months"), 3, 3, 700);
  Label13 = heading(6, QStringLiteral("Label13"), QStringLiteral("Mileage"), 4, 4, 700);
  heading(7, QStringLiteral("Label12"), QStringLiteral("Date"), 5, 5, 700);
  heading(8, QStringLiteral("Label14"), QStringLiteral("Cost"), 6, 6, 700);
  Label17 = heading(9, QStringLiteral("Label17"), QStringLiteral("Miles"), 7, 7, 700);
  heading(10, QStringLiteral("Label16"), QStringLiteral("Time"), 8, 8, 700);

  Grid4 = place(new GridControl(SSPanel3), QStringLiteral("Grid4"), QRect(120, 980, 14730, 5600));
  // The labels above serve as headings, so the grid has no header row and grid row r is row r of
  // the schedule throughout this code.
  Grid4->setFixedRows(0);
  Grid4->setRows(vehicles::kScheduleRows);
  Grid4->setCols(10);
  Grid4->setFixedCols(1);
  for (int i = 0; i < 10; ++i) Grid4->setColumnWidth(i, widths[i]);
  for (int col = 2; col <= 8; ++col) Grid4->setColumnAlignment(col, GridAlignment::RightCenter);
  Grid4->setColumnAlignment(9, GridAlignment::CenterCenter);
  Grid4->setEditable(GridEditKeyboardMouse);
  setDesignFont(Grid4, sans());
  // Notes the cell, its stored text and the text the editor starts with. CheckScheduleEntry needs
  // all three: the first to know that the ending edit is this one, the second to put a refused or
  // untouched value back, the third to see whether the user changed anything.
  connect(Grid4, &GridControl::editStarted, this, [this](int r, int c) {
    MarkScheduleChanged();
    editRow_ = r;
    editCol_ = c;
    cellBeforeEdit_ = Grid4->cellText(r, c);
    // A cell opened by a click or F2 shows its text in the form it is typed: a distance as
    // its plain number, a date in the short form. A typed key that opened it is already the
    // new text.
    QString start;
    if (c == 2 || c == 4) {
      const QString t = cellBeforeEdit_.trimmed();
      start = t.isEmpty() ? QString() : fmt::formatNumber(vehicles::distanceValue(t), u"#######");
    } else if (c == 5) {
      // A date that cannot be read opens as an empty editor. Leaving it empty counts as no change,
      // so the unreadable text returns to the cell and is not wiped by a mere visit.
      const auto d = vehicles::readDate(cellBeforeEdit_);
      start = d ? vehicles::shortDate(*d) : QString();
    }
    if ((c == 2 || c == 4 || c == 5) && !Grid4->editOpenedByKey()) {
      QWidget* editor = Grid4->view()->indexWidget(Grid4->view()->currentIndex());
      QLineEdit* line = qobject_cast<QLineEdit*>(editor);
      // Column 4 can have a drop-down holding the odometer reading, set by ClickScheduleCell. Its
      // editor is then a combo box, and the text to replace is in the line edit inside it.
      if (auto* combo = qobject_cast<QComboBox*>(editor)) line = combo->lineEdit();
      if (line) line->setText(start);
    }
    // Read after the text above was replaced; taken earlier it would hold the formatted distance,
    // and an untouched cell would be taken for an edited one.
    editorStart_ = Grid4->editText();
  });
  connect(Grid4, &GridControl::editTextChanged, this, [this] { MarkScheduleChanged(); });
  connect(Grid4, &GridControl::editEnded, this, &VehicleTrackerScreen::CheckScheduleEntry);
  connect(Grid4, &GridControl::clicked, this, &VehicleTrackerScreen::ClickScheduleCell);
  connect(Grid4, &GridControl::currentCellChanged, this, [this](int, int, int r, int c, bool byUser) {
    if (byUser) {
      // The cursor never rests on the computed columns nor on the preset names.
      if (c >= 7) {
        // Both the grid and the local c are corrected, because EnterScheduleCell below must see
        // the column where the cursor ends up: it opens the calendar for column 5 and closes it
        // for the others.
        Grid4->setCol(6);
        c = 6;
      } else if (c == 1 && r < vehicles::kPresetRows) {
        Grid4->setCol(2);
        c = 2;
      }
    }
    EnterScheduleCell(r, c);
  });
  connect(Grid4, &GridControl::rightButtonReleased, this, [this](QPoint p) { OptionsPopupMenu(Qt::RightButton, p); });

  SSPanel6[2] = place(new ui::Panel3D(SSPanel3), QStringLiteral("SSPanel6(2)"), QRect(120, 6700, 10000, 1560));
  SSPanel6[2]->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setDesignFont(SSPanel6[2], sans(8, true));
  SSPanel6[2]->hide();
  Command12 = place(new ui::CommandButton(SSPanel3), QStringLiteral("Command12"), QRect(10400, 6760, 4400, 450));
  Command12->setCaption(QStringLiteral("&Next - Move to Next Input File"));
  Command15 = place(new ui::CommandButton(SSPanel3), QStringLiteral("Command15"), QRect(10400, 7320, 4400, 450));
  Command15->setCaption(QStringLiteral("&Return Back to Info. File"));
  for (ui::CommandButton* b : {Command12, Command15}) {
    setDesignFont(b, sans(8, true));
    b->setHandPointer(true);
    b->hide();
  }
  MonthView3 = new MonthCalendar(SSPanel3);
  MonthView3->setObjectName(QStringLiteral("MonthView3"));
  MonthView3->hide();
  connect(MonthView3, &MonthCalendar::dateClicked, this, &VehicleTrackerScreen::PickScheduleDate);
}

void VehicleTrackerScreen::buildOverlays(QWidget* c) {
  // The grid background selector: this screen's grids, no stored choice.
  GridBackgroundSelector::Settings gs;
  gs.record = std::nullopt;
  gs.exitCaption = QStringLiteral("&Exit");
  gs.defaultColour = [this] { return Text2->palette().color(QPalette::Base); };
  SSPanel9 = new GridBackgroundSelector(gs, c);
  SSPanel9->setObjectName(QStringLiteral("SSPanel9"));
  SSPanel9->addGrid(Grid4);
  SSPanel9->addGrid(History->Grid1);
  SSPanel9->addGrid(FuelPanel->Grid3);
  SSPanel9->addGrid(Repairs->Grid2);
  SSPanel9->hide();
  connect(SSPanel9, &GridBackgroundSelector::closed, this, [this] {
    // Compares with the choice noted by OpenGridBackgroundSelector. A difference sets
    // GridBackgroundChanged, which makes CloseTracker ask its question about colours, and the
    // history grid is filled again.
    if (SSPanel9->GridBackgroundChoice() != backgroundBefore_) {
      GridBackgroundChanged = 1;
      FillHistoryGrid();
    }
    CloseGridBackgroundSelector();
  });

  // The picture chooser.
  SSPanel12 = place(new ui::Panel3D(c), QStringLiteral("SSPanel12"), QRect(1500, 2100, 12000, 8000));
  SSPanel12->setAccessibleName(QStringLiteral("Select Vehicle Picture"));
  SSPanel12->hide();
  PictureChooserConfig pc;
  pc.caption = QStringLiteral("Select Vehicle Picture");
  pc.folderFile = QString::fromLatin1(settings::VehiclePictureFolder);
  pc.panelTwips = QSize(12000, 8000);
  pc.failureLabel = false;
  pc.deleteTop = 6500;
  pc.enterTop = 7200;
  pc.previewWidthFraction = 0.5;
  pc.previewHeightFraction = 0.55;
  Chooser = new PictureChooserPanel(SSPanel12, pc, this);

  // The enlarged picture.
  SSPanel13 = place(new ui::Panel3D(c), QStringLiteral("SSPanel13"), QRect(600, 1950, 13890, 8380));
  SSPanel13->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(SSPanel13, QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
  SSPanel13->hide();
  Image6 = place(new ui::Picture(SSPanel13), QStringLiteral("Image6"), QRect(3000, 600, 1000, 1000));
  Image6->setStretch(true);
  Image6->setToolTip(QStringLiteral("Enlarged vehicle picture"));
  for (int i = 0; i < 3; ++i) {
    Label25[size_t(i)] =
        place(new ui::Label(SSPanel13), QStringLiteral("Label25(%1)").arg(i), QRect(240, 700 + i * 360, 2700, 300));
    setDesignFont(Label25[size_t(i)], sans(8, true));
    Label25[size_t(i)]->setShowsAccessKey(false);  // the vehicle's year, make and model as typed
  }
  SSCommand7 = place(new ui::CommandButton(SSPanel13), QStringLiteral("SSCommand7"), QRect(240, 7600, 1600, 450));
  SSCommand7->setCaption(QStringLiteral("&Close"));
  setDesignFont(SSCommand7, sans(8, true));
  connect(SSCommand7, &ui::CommandButton::clicked, this, &VehicleTrackerScreen::CloseEnlargedPicture);
  connect(Image6, &ui::Surface::clicked, this, &VehicleTrackerScreen::CloseEnlargedPicture);

  // The print options panel.
  PrintPreviewPanel::Settings ps;
  ps.exitCaption = QStringLiteral("&Exit Print Options");
  ps.printerFontButton = true;
  ps.fontRecords = settings::VehicleReportFont;
  ps.guideLinesRecord = settings::VehicleGuideLinesOption;
  ps.enlargedLeft = std::nullopt;
  ps.enlargedWidthReduction = 75;
  ps.autoSize = true;
  ps.autoSizeLength = 76;
  SSPanel80 = new PrintPreviewPanel(ps);
  SSPanel80->setParent(c);
  // Kept out of the proportional layout, as on the other screens: the panel lays out its own
  // controls at its design size, and a font scaled with the window would cut their captions.
  SSPanel80->setObjectName(QStringLiteral("SSPanel80"));
  SSPanel80->move(SSPanel80->toPixelsX(30), 0);
  // It covers the client area above the status bar.
  SSPanel80->setCoverArea([this] {
    const int left = SSPanel80->toPixelsX(30);
    const int bottom = StatusBar1 ? StatusBar1->y() : client()->height();
    return QRect(left, 0, std::max(1, client()->width() - left), std::max(1, bottom));
  });
  // Gives the panel its size while it is not shown; with StatusBar1 already built, the room above
  // it can be measured.
  fitPrintPanel();
  SSPanel80->hide();
  PrintPanel = new vehiclehistory::VehiclePrintPanel(this, SSPanel80, History, FuelPanel);
}

void VehicleTrackerScreen::setTabOrderBoxes(bool in) {
  // ClickFocus takes the four top boxes out of the Tab chain while no vehicle is on screen, yet a
  // click still reaches them and FieldClicked can explain what to do. StrongFocus puts them back
  // once a vehicle is loaded or created.
  for (int i = 1; i <= 4; ++i) Text1[size_t(i)]->setFocusPolicy(in ? Qt::StrongFocus : Qt::ClickFocus);
}

bool VehicleTrackerScreen::eventFilter(QObject* watched, QEvent* e) {
  for (int i = 0; i < kBoxCount; ++i) {
    if (watched != Text1[size_t(i)]) continue;
    switch (e->type()) {
      case QEvent::FocusIn: FieldFocusReceived(i); break;
      case QEvent::FocusOut: FieldFocusLost(i); break;
      case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int key = ke->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
          FieldEnterPressed(i);
          return true;  // the Enter character is swallowed
        }
        // Typing stops at the field's length; a longer text put in by the program is
        // neither cut nor refused its edits. A paste is cut to fit by the box's limit.
        QLineEdit* box = Text1[size_t(i)];
        const QString added = ke->text();
        // Keys without a printable character, such as Backspace and the arrows, are not counted as
        // added text and reach the box even when it is full.
        if (added.isEmpty() || !added[0].isPrint()) break;
        const qsizetype before = box->text().size();
        // Counts the selection as replaced. In the make box, with a limit of 15, a full text with
        // 3 characters selected becomes 15 - 3 + 1 = 13 and the key passes; with nothing selected
        // it becomes 16 and is dropped. A stored text of 18 with 2 selected becomes 17, over the
        // limit but shorter than before, so it passes.
        const qsizetype after = before - box->selectedText().size() + added.size();
        if (after > kFields[i].maxLength && after > before) return true;
        break;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) FieldClicked(i);
        break;
      default: break;
    }
    return Screen::eventFilter(watched, e);
  }
  if (watched == Combo1 && e->type() == QEvent::FocusOut) RefillEmptyVehicleList();
  if (e->type() == QEvent::MouseButtonRelease && qobject_cast<QGroupBox*>(watched))
    OptionsPopupMenu(static_cast<QMouseEvent*>(e)->button());
  return Screen::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------
// Screen life

void VehicleTrackerScreen::onLoad() { LoadVehicleTracker(); }

void VehicleTrackerScreen::onActivate() { ArrangeTrackerScreen(); }

void VehicleTrackerScreen::LoadVehicleTracker() {
  setWindowTitle(kCaption);
  SSPanel80->setLoadingSettings(true);
  SSPanel80->restoreGuideLines();
  SSPanel80->setLoadingSettings(false);
  // Any record other than "1" is miles, the unit the screen starts in.
  UseKilometres = fmt::toInteger(fmt::val(SettingsStore::loadText(settings::DistanceUnitKilometres))) == 1 ? 1 : 0;
  mOProgMiles->setChecked(UseKilometres == 0);
  mOProgKilo->setChecked(UseKilometres == 1);
  SetDistanceUnitCaptions();
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  SSPanel80->showOrientation();
  Label4->setCaption(QStringLiteral("Today's Date: ") + vehicles::shortDate(today()));
  Combo6->clear();
  Combo6->addItems(vehicles::yearListEntries());
  FillMakeList();
  Grid4->setColumnEditMask(2, QStringLiteral("9999999"));
  Grid4->setColumnEditMask(3, QStringLiteral("999"));
  Grid4->setColumnEditMask(4, QStringLiteral("9999999"));
  Grid4->setColumnDateCell(5);
  HideVehicleLists();
  // Anything but a stored "OFF" leaves the checker on. The empty string is the "on" state, which
  // is why the date checks test DateCheckerState for being empty.
  DateCheckerState = SettingsStore::loadText(settings::DateCheckerSwitch).trimmed() == QStringLiteral("OFF")
                         ? QStringLiteral("OFF")
                         : QString();
  // Makes FieldFocusReceived skip the first focus a box gets after loading, so the screen does not
  // start with a highlighted box or an open list.
  FirstFocusPending = true;
  // ViewExistingFile asks about unsaved changes while this flag is 1, so it has to be 0 before the
  // call below.
  VehicleChangedFlag = 0;
  ViewExistingFile();
}

void VehicleTrackerScreen::fitScheduleColumns() {
  // The columns keep their design shares of the grid's width.
  static constexpr int widths[10] = {200, 3500, 1400, 900, 1400, 1400, 1400, 1500, 1300, 1450};
  // The sum of the ten design widths. With the grid at its design width of 14730, room is 14400,
  // and the action column gets 14400 * 3500 / 14450, cut to 3487. Cutting down keeps the sum of
  // the columns within room. A changed width has to be changed here, in the sum and in
  // buildMaintenancePanel.
  const double total = 14450;
  const double room = std::max(1000, Grid4->widthTwips() - 330);
  for (int i = 0; i < 10; ++i) Grid4->setColumnWidth(i, int(room * widths[i] / total));
}

void VehicleTrackerScreen::onResize() {
  fitScheduleColumns();
  fitPrintPanel();
}

void VehicleTrackerScreen::fitPrintPanel() {
  // The panel's controls keep their design places; the panel itself covers the whole client
  // area above the status bar, so that no scaled tracker control shows around it in a
  // larger window.
  if (SSPanel80->isShown()) {
    SSPanel80->coverArea();
    return;
  }
  const QSize design(SSPanel80->toPixelsX(15015), SSPanel80->toPixelsY(10360));
  const int bottom = StatusBar1 ? StatusBar1->y() : client()->height();
  // A hidden panel is still sized, but never below its design size, as its own controls are not
  // scaled and would be cut off in a small window.
  SSPanel80->resize(std::max(design.width(), client()->width() - SSPanel80->x()),
                    std::max(design.height(), bottom - SSPanel80->y()));
}

void VehicleTrackerScreen::ArrangeTrackerScreen() {
  HideVehicleLists();
  fitScheduleColumns();
  SSPanel80->recordNormalSize();
  Label3[3]->setCaption(programState().DisplayMode == DisplaySize::FullScreen
                            ? QStringLiteral("Odometer Reading:")
                            : QStringLiteral("Current Odometer Reading:"));
  PrintPanel->PicturePrintState = 0;
}

bool VehicleTrackerScreen::escapePressed() { return CloseOpenPanelOnEscape(); }

bool VehicleTrackerScreen::CloseOpenPanelOnEscape() {
  // While the report's search runs, Escape is swallowed. Otherwise the tests below go from the
  // print panel and the pictures down to the calculator, and close one thing at a time. With none
  // of them open Escape acts as the Exit button, save question included. The result is true on
  // each path, so the key goes no further.
  if (commandsHeld()) return true;
  if (SSPanel80->isShown()) {
    if (SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
    else SSPanel80->ExitPrintOptions();
  } else if (shown(SSPanel13)) {
    SSCommand7->click();
  } else if (shown(SSPanel12)) {
    SSPanel12->hide();
  } else if (shown(SSPanel7)) {
    Calculator->CloseMileageCalculator();
  } else {
    Command1->click();
  }
  return true;
}

bool VehicleTrackerScreen::creationComplete() const {
  // A creation can be saved once it has a file name, a make, an odometer reading and an interval
  // in the first schedule row. NewVehiclePending is 9 while a creation is under way and 0
  // otherwise.
  return NewVehiclePending == 9 && !Text1[0]->text().trimmed().isEmpty() && !Text1[2]->text().trimmed().isEmpty() &&
         !Text1[4]->text().trimmed().isEmpty() && !Grid4->cellText(0, 2).trimmed().isEmpty();
}

bool VehicleTrackerScreen::somethingToSave() const {
  // A creation has no slot until it is registered, so it is judged by its filled-in fields;
  // otherwise a slot above 0 means that a vehicle is loaded.
  if (NewVehiclePending == 9) return creationComplete();
  return CurrentVehicleSlot > 0;
}

bool VehicleTrackerScreen::hasUnsavedChanges() const { return VehicleChangedFlag == 1 && somethingToSave(); }

bool VehicleTrackerScreen::askToSaveBeforeExit() { return PromptSaveVehicleChanges() != AnswerCancel; }

bool VehicleTrackerScreen::printOptionsShown() const { return SSPanel80 && SSPanel80->isShown(); }

void VehicleTrackerScreen::ExitTracker() {
  // Answering Yes or No clears VehicleChangedFlag, so the same test in CloseTracker finds nothing
  // left to ask and the user gets one question, not two.
  if (VehicleChangedFlag == 1 && somethingToSave() && PromptSaveVehicleChanges() == AnswerCancel) return;
  close();
}

bool VehicleTrackerScreen::queryClose() {
  if (commandsHeld()) return false;
  CloseTracker();
  return true;
}

void VehicleTrackerScreen::CloseTracker() {
  // Reached with the flag still set when the window closes by a way other than ExitTracker. The
  // question here has no Cancel, since the closing is already decided.
  if (VehicleChangedFlag == 1 && somethingToSave()) PromptSaveVehicleOnExit();
  if (GridBackgroundChanged == 1) {
    // The screen keeps no colours or backgrounds: neither answer stores anything.
    message(QStringLiteral("Save changes made to Panel Color/Background?"), QuestionYesNo,
            QStringLiteral("Color Changes"));
  }
  GridBackgroundChanged = 0;
  ClearHistoryLists();
  programState().PrintOptionsCode = 0;
  programState().PrintLayoutChoice = 0;
  NewVehiclePending = 0;
  VehicleChangedFlag = 0;
}

bool VehicleTrackerScreen::askSaveFirst() {
  // True means that the calling command may go on: nothing was changed, nothing could be saved, or
  // the user answered Yes with a successful save or No. False comes from Cancel and from a save
  // that failed.
  if (VehicleChangedFlag != 1) return true;
  if (!somethingToSave()) return true;  // nothing on screen could be saved
  return PromptSaveVehicleChanges() != AnswerCancel;
}

// ---------------------------------------------------------------------------------------
// Vehicle list and loading

void VehicleTrackerScreen::ListVehicleFiles() {
  QStringList entries = vehicles::VehicleListFile::listedEntries();
  entries.removeAll(QString());
  // Sorting by the shown name without regard to case; the stable sort leaves vehicles with the
  // same name in record order, so their places do not change between two fillings.
  std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
    return vehicles::VehicleListFile::displayName(a).compare(vehicles::VehicleListFile::displayName(b),
                                                             Qt::CaseInsensitive) < 0;
  });
  // The item shows the name but carries the whole entry as its data, because the slot is in the
  // entry's last characters. Two vehicles with the same name are told apart by that data alone.
  for (const QString& e : entries) Combo1->addItem(vehicles::VehicleListFile::displayName(e), e);
  // A combo box selects its first item when it is filled from empty. Without this line a vehicle
  // would appear chosen although none is loaded, and FieldClicked and RefillEmptyVehicleList test
  // for an index below 0.
  Combo1->setCurrentIndex(-1);
}

void VehicleTrackerScreen::ViewExistingFile() {
  SSPanel9->hide();
  if (!askSaveFirst()) return;
  NewVehiclePending = 0;
  Combo1->clear();
  ListVehicleFiles();
  if (Combo1->count() == 0) {
    message(QStringLiteral("Currently there are no Auto Files to view,\rplease use the Create New File Button\rto "
                           "enter new auto information!"),
            InformationOk, QStringLiteral("No Files Found"));
    Command7->setEnabled(true);
    mOCr->setEnabled(true);
    Command7->setFocus();
    return;
  }
  VehicleChangedFlag = 0;
  CreatingNewVehicle = 0;
  // False also hides the create step's buttons, so an abandoned creation leaves none behind.
  // SaveVehicle recognises a creation by Command13 not being hidden.
  HideWorkPanels(false);
  ClearVehicleScreen();
  DisableVehicleCommands();
  Label2->setCaption(kSelectCaption);
  Text1[0]->hide();
  Combo1->show();
  Combo1->setEnabled(true);
  Combo1->setFocus();
  SSPanel2->hide();
  Command11->hide();
  Command12->hide();
  Label6->hide();
  for (int i : {2, 9, 10}) ScheduleHeadings[size_t(i)]->hide();
  Command7->setEnabled(true);
  mOCr->setEnabled(true);
  mOGas->setEnabled(true);
  // Clearing the boxes ran their change handling: nothing on screen is a vehicle now.
  VehicleChangedFlag = 0;
  CurrentVehicleSlot = 0;
}

bool VehicleTrackerScreen::OpenVehicleList() {
  // Runs before the list drops down. A cancelled question leaves the vehicle as it is and keeps
  // the list shut.
  if (VehicleChangedFlag == 1 && somethingToSave() && PromptSaveVehicleChanges() == AnswerCancel) {
    HideVehicleLists();
    if (Command2->isEnabled()) Command2->setFocus();
    return false;
  }
  HideWorkPanels();
  DisableVehicleCommands();
  VehicleChangedFlag = 0;
  for (int i = 1; i <= 4; ++i) Text1[size_t(i)]->clear();
  // Emptying the four boxes has just raised the flag again through FieldChanged. With the slot at
  // 0 as well, no half-emptied vehicle can be written to a file between the opening of the list
  // and the next pick.
  VehicleChangedFlag = 0;
  CurrentVehicleSlot = 0;
  return true;
}

void VehicleTrackerScreen::RefillEmptyVehicleList() {
  // With no vehicle chosen and no odometer reading on screen, leaving the list reads it from the
  // file again. A loaded vehicle keeps its list and thereby its selection.
  if (Combo1->currentIndex() < 0 && Text1[4]->text().trimmed().isEmpty()) {
    Combo1->clear();
    ListVehicleFiles();
  }
}

void VehicleTrackerScreen::LoadSelectedVehicle(int index) {
  if (commandsHeld()) return;
  Combo8->clear();
  HideWorkPanels();
  VehicleLoading = 1;
  // Needed before the fill as well as for looks: fillFromInfo skips empty action names, so without
  // the clearing a name of the previous vehicle would stay in its row.
  ClearVehicleScreen();
  const QString entry = Combo1->itemData(index).toString();
  const int slot = vehicles::VehicleListFile::slotOfEntry(entry);
  // An entry whose last characters hold no number from 1 to 32767 names no file, so the screen
  // stays empty and no slot is set.
  if (slot < 1) {
    VehicleLoading = 0;
    return;
  }
  showBusyPointer();
  // Fits without loss, because slotOfEntry returns no more than 32767, the largest qint16.
  CurrentVehicleSlot = qint16(slot);
  // A missing or unreadable file is treated like an empty one: every item is blank and the loading
  // goes on, so the vehicle can still be opened, filled in and saved.
  const vehicles::VehicleInfo info =
      vehicles::VehicleInfoFile::load(slot).value_or(vehicles::VehicleInfoFile::parse(QByteArray()));
  programState().VehicleFileDateStyle = info.dateStyle();
  VehiclePicturePath = info.picturePath;
  CurrentLayoutLoaded = info.currentLayout ? 1 : 0;
  fillFromInfo(info);
  ShowVehiclePicture();
  if (info.olderLayout) {
    // Rewritten at once in the current layout and loaded again; no history is recorded.
    ConvertingOlderFile = 1;
    // fillFromInfo has already turned the dates month first, so the rewritten file, whose date
    // mark is empty, reads as "USA". The file now has the current layout, so the second call does
    // not come here again. If the writing fails, the loading simply goes on with what is on
    // screen.
    const bool written = WriteVehicleInfoFile();
    ConvertingOlderFile = 0;
    if (written) {
      VehicleLoading = 0;
      LoadSelectedVehicle(index);
      return;
    }
  }
  for (int i : {2, 9, 10}) ScheduleHeadings[size_t(i)]->show();
  // Depends on VehicleChangedFlag being raised by the texts just filled in, as the computation
  // returns at once when it is 0. That is why the flag is reset near the end of this method and
  // not right after the fill.
  ComputeScheduleDue();
  EnableVehicleCommands();
  ReadServiceHistory();
  ReadFuelLog();
  SetUpRepairsGrid();
  // A year or make that is not in the list gives -1, which selects nothing; the text box keeps the
  // stored text.
  Combo6->setCurrentIndex(Combo6->findText(Text1[1]->text()));
  Combo7->setCurrentIndex(Combo7->findText(Text1[2]->text()));
  PrintPanel->vehicleLoaded();
  setTabOrderBoxes(true);
  // Taken after ComputeScheduleDue has put the reading into its display form. WriteVehicleInfoFile
  // puts it back if the user saves with the odometer box emptied.
  LoadedOdometerReading = Text1[4]->text();
  VehicleChangedFlag = 0;
  VehicleLoading = 0;
  showDefaultPointer();
  ShowMaintenancePanel();
}

void VehicleTrackerScreen::fillFromInfo(const vehicles::VehicleInfo& info) {
  for (int i = 1; i <= vehicles::kFieldCount; ++i) Text1[size_t(i)]->setText(info.fields[size_t(i)]);
  const bool other = info.dateStyle() == QStringLiteral("OTHER");
  for (int r = 0; r < vehicles::kScheduleRows; ++r) {
    const vehicles::ScheduleEntry& e = info.schedule[size_t(r)];
    Grid4->setCellText(r, 2, e.interval);
    Grid4->setCellText(r, 3, e.months);
    Grid4->setCellText(r, 4, e.mileage);
    QString date = e.date.trimmed();
    // The exchange must come before readDate: a stored 25/12/2020 becomes 12/25/2020 and can then
    // be read month first. A date that still cannot be read is shown as it was stored.
    if (other) date = fmt::exchangeDayAndMonth(date);
    if (const auto d = vehicles::readDate(date)) date = vehicles::shortDate(*d);
    Grid4->setCellText(r, 5, date);
    Grid4->setCellText(r, 6, currency(e.cost));
    const bool older = info.olderLayout;
    // In the older layout action names are taken for rows 7 and 8 alone. An empty name does not
    // touch the cell, so the grid has to be cleared beforehand.
    if ((!older || r == 7 || r == 8) && !info.actions[size_t(r)].isEmpty())
      Grid4->setCellText(r, 1, info.actions[size_t(r)]);
  }
}

QString VehicleTrackerScreen::currentEntry() const {
  const int i = Combo1->currentIndex();
  return i >= 0 ? Combo1->itemData(i).toString() : QString();
}

// ---------------------------------------------------------------------------------------
// Creating, saving, deleting

void VehicleTrackerScreen::CreateNewFile() {
  if (CreatingNewVehicle == 1 && !creationComplete()) {
    // An incomplete creation has nothing that could be saved.
  } else if (!askSaveFirst()) {
    return;
  }
  // findFreeSlot gives nothing both for a full list and for one that cannot be read. The second
  // call separates the two, so the message about a full list appears only when the list could be
  // read; in the other case the outcome is left to the registration.
  if (!vehicles::VehicleListFile::findFreeSlot() && vehicles::VehicleListFile::allRecords()) {
    message(kListFull, InformationOk, QStringLiteral("Create New File"));
    return;
  }
  CurrentVehicleSlot = 0;
  NewVehiclePending = 9;
  CreatingNewVehicle = 1;
  HideWorkPanels();
  ClearVehicleScreen();
  HideVehicleLists();
  CloseGridBackgroundSelector();
  VehiclePicturePath.clear();
  clearRecordPicture();
  Label2->setCaption(QStringLiteral("Enter File Name:"));
  Combo1->hide();
  Text1[0]->show();
  // Has to follow HideWorkPanels, which hides these same five buttons. They sit on different
  // panels, so the user sees each one when its panel comes up.
  for (ui::CommandButton* b : {Command11, Command12, Command13, Command14, Command15}) b->show();
  Label6->show();
  SSPanel6[2]->setCaption(guideText(UseKilometres == 1));
  SSPanel6[2]->show();
  // The schedule being filled in keeps the headings over its three right-hand columns.
  for (int i : {2, 9, 10}) ScheduleHeadings[size_t(i)]->show();
  Label5->hide();
  DisableVehicleCommands();
  SSPanel2->show();
  // More than a greyed button: EnableViewCommands does nothing while Command7 is disabled, which
  // keeps the view commands off as the creation moves from panel to panel. ViewExistingFile and
  // SaveAndExitCreate enable it again.
  Command7->setEnabled(false);
  mOCr->setEnabled(false);
  mOGas->setEnabled(false);
  Combo6->setCurrentIndex(Combo6->findText(QString::number(today().year())));
  Combo7->setCurrentIndex(-1);
  setTabOrderBoxes(true);
  // A new vehicle has no earlier reading; without the clearing, the reading of the vehicle loaded
  // before could be put into the new one's empty odometer box.
  LoadedOdometerReading.clear();
  Text1[0]->setFocus();
}

void VehicleTrackerScreen::NextToMaintenanceStep() {
  // These three checks cover the fields that creationComplete asks for outside the schedule: file
  // name, make and odometer. The fourth, the interval of row 0, is on the panel this step opens.
  if (Text1[0]->text().trimmed().isEmpty()) {
    message(QStringLiteral("Please Enter File Name before proceeding further!"), InformationOk,
            QStringLiteral("Missing Auto File Name"));
    return;
  }
  if (Text1[2]->text().trimmed().isEmpty()) {
    message(QStringLiteral("Please Enter Make or Model Name before proceeding further!"), InformationOk,
            QStringLiteral("Missing Make or Model Name"));
    return;
  }
  if (Text1[4]->text().trimmed().isEmpty()) {
    message(QStringLiteral("Please Enter Current Odometer Reading before proceeding further!"), InformationOk,
            QStringLiteral("Missing Odometer Reading"));
    return;
  }
  // The presets and defaults go into an empty schedule only, so that going back and on
  // again keeps what was typed.
  bool empty = true;
  // Looks through columns 1 to 6 and stops at the first cell with text. A single typed value is
  // enough to keep the whole schedule as it stands.
  for (int r = 0; r < vehicles::kScheduleRows && empty; ++r)
    for (int c = 1; c <= 6 && empty; ++c) empty = Grid4->cellText(r, c).trimmed().isEmpty();
  if (empty) {
    Grid4->clear();
    for (int r = 0; r < vehicles::kPresetRows; ++r) Grid4->setCellText(r, 1, vehicles::presetActionNames()[size_t(r)]);
    LoadDefaultIntervals();
  }
  // True keeps the create buttons, which the later steps need to go on, back or save. Without it
  // the user would arrive at a panel with no way forward.
  HideWorkPanels(true);
  SSPanel3->show();
  // Starts in the interval column, because column 1 of this row holds a preset name that the
  // cursor is kept away from.
  Grid4->setCurrentCell(0, 2);
}

void VehicleTrackerScreen::NextToRepairsStep() { ShowRepairsPanel(); }

void VehicleTrackerScreen::BackToInformationStep() {
  HideWorkPanels(true);
  SSPanel2->show();
}

void VehicleTrackerScreen::BackToMaintenanceStep() {
  HideWorkPanels(true);
  SSPanel3->show();
}

void VehicleTrackerScreen::SaveAndExitCreate() {
  const QString name = Text1[0]->text().trimmed();
  if (name.isEmpty()) {
    message(QStringLiteral("Please Enter File Name before proceeding further!"), InformationOk,
            QStringLiteral("Missing Auto File Name"));
    return;
  }
  if (message(QStringLiteral("New file will be saved as:\r") + name + QStringLiteral("\rIs that correct?"),
              QuestionYesNoCancel, QStringLiteral("Create New File")) != AnswerYes)
    return;
  VehicleChangedFlag = 0;
  // On failure the panels and typed texts stay as they are and the change flag is set again, so
  // the user can try once more.
  if (!RegisterNewVehicle()) {
    VehicleChangedFlag = 1;
    showDefaultPointer();
    return;
  }
  WriteFuelLog();
  HideWorkPanels();
  Command7->setEnabled(true);
  mOCr->setEnabled(true);
  mOGas->setEnabled(true);
  if (Command2->isEnabled()) ViewExistingFile();
  NewVehiclePending = 0;
  showDefaultPointer();
}

void VehicleTrackerScreen::SaveVehicle() {
  // Command13 is shown during a creation and hidden by HideWorkPanels afterwards. Save then has to
  // go through the registration, because a new vehicle has no slot to write to.
  if (!Command13->isHidden()) {
    SaveAndExitCreate();
    return;
  }
  HideVehicleLists();
  CloseGridBackgroundSelector();
  if (!somethingToSave()) return;
  // Either failure ends the save with VehicleChangedFlag at 1, so the vehicle still counts as
  // unsaved and the next command asks about it.
  if (!WriteFuelLog()) return;
  if (!WriteVehicleInfoFile()) return;
  VehicleChangedFlag = 0;
  // The recording has just handled the rows on the repairs panel, so an open panel is prepared
  // again and shows the state after the save.
  if (shown(SSPanel4)) ShowRepairsPanel();
}

int VehicleTrackerScreen::PromptSaveVehicleChanges() {
  HideVehicleLists();
  const int answer = message(kSaveQuestion, QuestionYesNoCancel, kTitle);
  if (answer == AnswerNo) {
    VehicleChangedFlag = 0;
  } else if (answer == AnswerYes) {
    // Stays true when neither case below applies, that is, when there is nothing that could be
    // saved; Yes then just lets the command go on. The caller sees Cancel only for a real Cancel
    // or a failed write.
    bool ok = true;
    if (CurrentVehicleSlot > 0 && NewVehiclePending == 0) {
      ok = WriteFuelLog() && WriteVehicleInfoFile();
    } else if (NewVehiclePending == 9 && creationComplete()) {
      // Registered first, so that the fuel log goes to the new vehicle's slot.
      ok = RegisterNewVehicle() && WriteFuelLog();
    }
    if (!ok) return AnswerCancel;  // a failed save stops the command: nothing is lost
    NewVehiclePending = 0;
    VehicleChangedFlag = 0;
  }
  return answer;
}

void VehicleTrackerScreen::PromptSaveVehicleOnExit() {
  if (message(QStringLiteral("Save changes made to Auto Maintenance before exiting?"), QuestionYesNo,
              QStringLiteral("Company Vehicle Maintenance Tracker Information")) != AnswerYes)
    return;
  // With a loaded vehicle the information is written after the fuel log succeeded. A creation is
  // registered first, because WriteFuelLog needs the slot and returns without writing while it is
  // below 1.
  if (CurrentVehicleSlot > 0 && NewVehiclePending == 0) {
    if (WriteFuelLog()) WriteVehicleInfoFile();
  } else if (RegisterNewVehicle()) {
    WriteFuelLog();
  }
}

void VehicleTrackerScreen::DeleteExistingFile() {
  HideVehicleLists();
  HideWorkPanels();
  CloseGridBackgroundSelector();
  // Taken before the deletion, which empties the list. The panels are hidden before the question
  // is asked, so an answer other than Yes enables the view commands and lets the user open a panel
  // again.
  const QString name = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
  const int answer =
      message(QStringLiteral("Do You really want to delete ") + name + QStringLiteral(" file and all its contents?"),
              QuestionYesNoCancel + 256, QStringLiteral("Delete Current File"));
  if (answer == AnswerYes) DeleteVehicleFiles(CurrentVehicleSlot);
  else EnableViewCommands();
}

bool VehicleTrackerScreen::RegisterNewVehicle() {
  VehicleChangedFlag = 1;
  showBusyPointer();
  const vehicles::Registration r = vehicles::registerVehicle(Text1[0]->text(), infoFromScreen());
  if (r.outcome == vehicles::Registration::Outcome::ListFull) {
    showDefaultPointer();
    message(kListFull, InformationOk, QStringLiteral("Create New File"));
    return false;
  }
  if (r.outcome != vehicles::Registration::Outcome::Registered) {
    showDefaultPointer();
    reportSaveFailure();
    return false;
  }
  CurrentVehicleSlot = qint16(r.slot);
  const QString shownName = vehicles::VehicleListFile::displayName(r.entry);
  // Puts the new vehicle where ListVehicleFiles would have placed it, with the full entry as data,
  // so it can be picked without reading the list file again.
  Combo1->insertItem(sortedPosition(Combo1, shownName), shownName, r.entry);
  // A registration always records the service history typed during the creation.
  if (!RecordServiceHistory()) {
    showDefaultPointer();
    return false;
  }
  VehicleChangedFlag = 0;
  showDefaultPointer();
  return true;
}

vehicles::VehicleInfo VehicleTrackerScreen::infoFromScreen() {
  vehicles::VehicleInfo info;
  // The reverse of fillFromInfo. Costs go back in their display form, such as "$1,234.50", which
  // costValue can read again. The date mark is left unset, because the dates in the grid are
  // already month first.
  for (int i = 1; i <= vehicles::kFieldCount; ++i) info.fields[size_t(i)] = Text1[size_t(i)]->text();
  for (int r = 0; r < vehicles::kScheduleRows; ++r) {
    vehicles::ScheduleEntry& e = info.schedule[size_t(r)];
    e.interval = Grid4->cellText(r, 2);
    e.months = Grid4->cellText(r, 3);
    e.mileage = Grid4->cellText(r, 4);
    e.date = Grid4->cellText(r, 5);
    e.cost = Grid4->cellText(r, 6);
    info.actions[size_t(r)] = Grid4->cellText(r, 1);
  }
  info.picturePath = VehiclePicturePath;
  return info;
}

bool VehicleTrackerScreen::WriteVehicleInfoFile() {
  showBusyPointer();
  if (CurrentVehicleSlot < 1) {
    showDefaultPointer();
    return false;
  }
  // The file is not given an empty odometer while an earlier reading is known, since the due marks
  // and the mileage check work from it.
  if (Text1[4]->text().trimmed().isEmpty()) Text1[4]->setText(LoadedOdometerReading);
  if (!vehicles::VehicleInfoFile::save(CurrentVehicleSlot, infoFromScreen())) {
    showDefaultPointer();
    reportSaveFailure();
    return false;
  }
  // Leaves before the history is recorded and the pointer restored: LoadSelectedVehicle made this
  // call in the middle of loading and goes on itself. The services of an old file are thereby not
  // entered as if they had just been typed.
  if (ConvertingOlderFile == 1) return true;
  if (!RecordServiceHistory()) {
    showDefaultPointer();
    return false;
  }
  VehicleChangedFlag = 0;
  showDefaultPointer();
  return true;
}

void VehicleTrackerScreen::reportSaveFailure() {
  message(kSaveFailed, CriticalOk, kTitle);
  // Set after the message so that the data stays marked as unsaved, whatever the failed step did
  // to the flag before.
  VehicleChangedFlag = 1;
}

bool VehicleTrackerScreen::DeleteVehicleFiles(int slot) {
  Combo1->clear();
  // The list stays disabled until ViewExistingFile fills and enables it again, so the deleted
  // vehicle cannot be picked from an outdated list.
  Combo1->setEnabled(false);
  const WriteResult done = vehicles::deleteVehicle(slot);
  if (!done) message(kDeleteFailed, CriticalOk, QStringLiteral("Delete Current File"));
  if (Command2->isEnabled()) Command2->setFocus();
  DisableVehicleCommands();
  HideWorkPanels();
  ClearVehicleScreen();
  CurrentVehicleSlot = 0;
  setTabOrderBoxes(false);
  // Clearing the screen has raised the flag. Left at 1 it would describe changes to a vehicle that
  // is no longer there.
  VehicleChangedFlag = 0;
  return bool(done);
}

// ---------------------------------------------------------------------------------------
// Panels, commands and menus

void VehicleTrackerScreen::ShowInformationPanel() {
  SSPanel9->hide();
  HideVehicleLists();
  HideWorkPanels();
  SSPanel2->show();
  // Enables the whole group first, then disables the command of the panel now open. The other way
  // round the open panel's own command would be enabled again.
  EnableViewCommands();
  Command3->setEnabled(false);
  mOIn->setEnabled(false);
  CloseGridBackgroundSelector();
}

void VehicleTrackerScreen::ShowMaintenancePanel() {
  HideWorkPanels();
  HideVehicleLists();
  CloseGridBackgroundSelector();
  // The guide text belongs to the creation. BackToMaintenanceStep and NextToMaintenanceStep show
  // SSPanel3 themselves instead of calling this method, so the text stays visible there.
  SSPanel6[2]->hide();
  EnableViewCommands();
  Command4->setEnabled(false);
  mOMnt->setEnabled(false);
  SSPanel3->show();
}

void VehicleTrackerScreen::ShowRepairsPanel() {
  // The repairs grid is the vehicle history's; its panel and the create step's buttons are here.
  HideWorkPanels(CreatingNewVehicle == 1);
  Repairs->prepareShow();
  EnableViewCommands();
  Command5->setEnabled(false);
  mOr->setEnabled(false);
  SSPanel4->show();
}

bool VehicleTrackerScreen::RecordServiceHistory() {
  vehiclehistory::RecordingInput in;
  in.slot = CurrentVehicleSlot;
  // Tells the recording how the vehicle's stored dates are ordered. It has to be read before the
  // style is set to "USA" below, which is done after a successful recording and so leaves the old
  // order in force after a failure.
  in.dayFirst = vehicleDayFirst();
  for (int r = 0; r < vehicles::kScheduleRows; ++r)
    in.schedule[size_t(r)] = {Grid4->cellText(r, 1), Grid4->cellText(r, 4), Grid4->cellText(r, 5),
                              Grid4->cellText(r, 6)};
  in.repairRows = Repairs->entryRows();
  const vehiclehistory::RecordingResult done = vehiclehistory::RecordServiceHistory(in);
  if (!done.ok) {
    reportSaveFailure();
    return false;
  }
  // Every file of the vehicle is now written month first.
  programState().VehicleFileDateStyle = QStringLiteral("USA");
  History->setHistories(done.maintenance, done.repairs, done.all);
  if (done.maintenanceFull)
    message(QStringLiteral("The maintenance history of this vehicle is full: delete old entries to record new ones."),
            InformationOk, kTitle);
  // Works here because the callers reset VehicleChangedFlag after this method returns; with the
  // flag at 0 the due marks would not be renewed.
  ComputeScheduleDue();
  EnableVehicleCommands();
  return true;
}

void VehicleTrackerScreen::ReadServiceHistory() { History->ReadServiceHistory(); }
void VehicleTrackerScreen::SetUpRepairsGrid() { Repairs->SetUpRepairsGrid(); }
void VehicleTrackerScreen::ClearHistoryLists() { History->clearHistories(); }
void VehicleTrackerScreen::FillHistoryGrid() { History->FillHistoryGrid(); }

void VehicleTrackerScreen::ReadFuelLog() { FuelPanel->ReadFuelLog(); }

bool VehicleTrackerScreen::WriteFuelLog() {
  // Without a slot there is no file for the log, and that counts as success so that the save goes
  // on with its other steps.
  if (CurrentVehicleSlot < 1) return true;
  if (FuelPanel->WriteFuelLog()) return true;
  reportSaveFailure();
  return false;
}

bool VehicleTrackerScreen::vehicleDayFirst() const {
  return programState().VehicleFileDateStyle == QStringLiteral("OTHER");
}

QString VehicleTrackerScreen::odometerReading() const { return Text1[4]->text().trimmed(); }

namespace {
struct ViewCommand {
  ui::CommandButton* button;
  QAction* item;
};
}  // namespace

void VehicleTrackerScreen::setViewCommandEnabled(vehiclehistory::WorkPanel panel, bool enabled) {
  using vehiclehistory::WorkPanel;
  // Pairs a button with the menu item that does the same, so the two are switched together. A
  // value other than the first four falls through to the fuel tracker.
  const ViewCommand v = panel == WorkPanel::Information   ? ViewCommand{Command3, mOIn}
                        : panel == WorkPanel::Maintenance ? ViewCommand{Command4, mOMnt}
                        : panel == WorkPanel::Repairs     ? ViewCommand{Command5, mOr}
                        : panel == WorkPanel::History     ? ViewCommand{Command6, mOH}
                                                          : ViewCommand{Command23, mOFuel};
  v.button->setEnabled(enabled);
  v.item->setEnabled(enabled);
}

bool VehicleTrackerScreen::viewCommandEnabled(vehiclehistory::WorkPanel panel) const {
  using vehiclehistory::WorkPanel;
  const ui::CommandButton* b = panel == WorkPanel::Information   ? Command3
                               : panel == WorkPanel::Maintenance ? Command4
                               : panel == WorkPanel::Repairs     ? Command5
                               : panel == WorkPanel::History     ? Command6
                                                                 : Command23;
  return b->isEnabled();
}

void VehicleTrackerScreen::showWorkPanel(vehiclehistory::WorkPanel panel) {
  using vehiclehistory::WorkPanel;
  switch (panel) {
    case WorkPanel::Information: ShowInformationPanel(); break;
    case WorkPanel::Maintenance: ShowMaintenancePanel(); break;
    case WorkPanel::Repairs: ShowRepairsPanel(); break;
    case WorkPanel::History: History->ShowHistoryPanel(); break;
    case WorkPanel::Fuel: FuelPanel->ShowFuelTracker(); break;
  }
}

// Command9 stands for the group: EnableVehicleCommands and DisableVehicleCommands switch it along
// with the others, so its state tells theirs.
bool VehicleTrackerScreen::vehicleCommandsEnabled() const { return Command9->isEnabled(); }

void VehicleTrackerScreen::setStatusText(const QString& text) { StatusBar1->setCaption(text); }

QString VehicleTrackerScreen::screenCaption() const { return kCaption; }

QColor VehicleTrackerScreen::normalTextBoxColour() const { return Text2->palette().color(QPalette::Base); }

bool VehicleTrackerScreen::previewKey(QKeyEvent* e) {
  // Delete takes the highlighted fill-up away while the fuel tracker shows and no cell is being edited.
  if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) return FuelPanel->deleteKeyPressed();
  return false;
}

QString VehicleTrackerScreen::fieldText(int index) const {
  return index >= 0 && index < kBoxCount ? Text1[size_t(index)]->text() : QString();
}

QString VehicleTrackerScreen::fieldCaption(int index) const {
  // The index counts labels, not boxes, so the caption of fieldText(4) is fieldCaption(3). Labels
  // 22 and 23 are the picture's. An index outside the array gives an empty text.
  return index >= 0 && index < int(Label3.size()) ? Label3[size_t(index)]->caption() : QString();
}

QFont VehicleTrackerScreen::fieldFont() const { return Text1[0]->font(); }

namespace {
vehiclehistory::PrintedScheduleRow printedRow(const vehicles::ScheduleRow& row) {
  vehiclehistory::PrintedScheduleRow p;
  p.cells = {row.action, row.interval, row.months, row.mileage, row.date, row.cost, row.remaining, row.time};
  // The red flags count from 0 while grid columns count from 1: flag 0 is the action in column 1,
  // flags 6 and 7 are the remaining distance and time in columns 7 and 8. They match the order of
  // the cells above.
  p.red[0] = row.actionRed;
  p.red[6] = row.remainingRed;
  p.red[7] = row.timeRed;
  return p;
}
}  // namespace

vehiclehistory::PrintedSchedule VehicleTrackerScreen::shownSchedule() const {
  const vehicles::Schedule rows = scheduleFromGrid();
  vehiclehistory::PrintedSchedule out;
  for (int r = 0; r < vehicles::kScheduleRows; ++r) out[size_t(r)] = printedRow(rows[size_t(r)]);
  return out;
}

bool VehicleTrackerScreen::vehiclePictureShown() const { return !Image2->isHidden() && !Image2->picture().isNull(); }

QString VehicleTrackerScreen::statusText() const { return StatusBar1->caption(); }

void VehicleTrackerScreen::setOptionsMenuEnabled(bool enabled) { mO->menuAction()->setEnabled(enabled); }

bool VehicleTrackerScreen::optionsMenuEnabled() const { return mO->menuAction()->isEnabled(); }

void VehicleTrackerScreen::focusViewExistingFile() {
  if (Command2->isEnabled()) Command2->setFocus();
}

bool VehicleTrackerScreen::commandsHeld() const { return PrintPanel && PrintPanel->searching(); }

vehiclehistory::ReportVehicle VehicleTrackerScreen::readReportVehicle(int position) {
  vehiclehistory::ReportVehicle v;
  // A position outside the list gives an empty vehicle, so the caller gets no error to handle. The
  // rest of the method works on local rows and leaves the vehicle on screen, its slot and the
  // program's date style untouched.
  if (position < 0 || position >= Combo1->count()) return v;
  const int slot = vehicles::VehicleListFile::slotOfEntry(Combo1->itemData(position).toString());
  // Read as stored, in either layout; a missing or short file gives empty items.
  const vehicles::VehicleInfo info =
      slot > 0 ? vehicles::VehicleInfoFile::load(slot).value_or(vehicles::VehicleInfoFile::parse(QByteArray()))
               : vehicles::VehicleInfoFile::parse(QByteArray());
  for (int i = 1; i <= vehicles::kFieldCount; ++i) v.info[size_t(i)] = info.fields[size_t(i)];
  const bool other = info.dateStyle() == QStringLiteral("OTHER");
  vehicles::Schedule rows{};
  for (int r = 0; r < vehicles::kScheduleRows; ++r) {
    const vehicles::ScheduleEntry& e = info.schedule[size_t(r)];
    vehicles::ScheduleRow& row = rows[size_t(r)];
    row.interval = e.interval.trimmed();
    row.months = e.months.trimmed();
    row.mileage = e.mileage.trimmed();
    QString date = e.date.trimmed();
    if (other) date = fmt::exchangeDayAndMonth(date);
    if (const auto d = vehicles::readDate(date)) date = vehicles::shortDate(*d);
    row.date = date;
    row.cost = currency(e.cost);
    // The same rule as in fillFromInfo: from an older file the action names of rows 7 and 8 alone
    // are used. A change to one of the two places has to be made in the other, or report and
    // screen would differ.
    if (!info.olderLayout || r == 7 || r == 8) row.action = info.actions[size_t(r)].trimmed();
  }
  // The due rule without the registration month; the odometer in the form "#,###,###".
  const vehicles::DueResult due = vehicles::ComputeScheduleDue(rows, info.fields[4], QString(), today());
  v.info[4] = due.odometer;
  for (int r = 0; r < vehicles::kScheduleRows; ++r) v.rows[size_t(r)] = printedRow(rows[size_t(r)]);
  return v;
}

void VehicleTrackerScreen::EnableVehicleCommands() {
  for (ui::CommandButton* b : {Command3, Command4, Command5, Command6, Command8, Command9, Command10, Command23})
    b->setEnabled(true);
  for (QAction* a : {mOIn, mOMnt, mOr, mOH, mODel, mOFuel, mOP, mOS}) a->setEnabled(true);
}

void VehicleTrackerScreen::DisableVehicleCommands() {
  for (ui::CommandButton* b : {Command3, Command4, Command5, Command6, Command8, Command9, Command10, Command23})
    b->setEnabled(false);
  for (QAction* a : {mOIn, mOMnt, mOr, mOH, mODel, mOFuel, mOP, mOS}) a->setEnabled(false);
}

void VehicleTrackerScreen::EnableViewCommands() {
  // Command7 is disabled while a vehicle is being created. Returning here keeps the other panels
  // and the print options closed until the new vehicle is registered or the creation given up.
  if (!Command7->isEnabled()) return;
  for (ui::CommandButton* b : {Command3, Command4, Command5, Command6, Command9, Command10, Command23})
    b->setEnabled(true);
  for (QAction* a : {mOIn, mOMnt, mOr, mOH, mODel, mOFuel}) a->setEnabled(true);
}

void VehicleTrackerScreen::HideWorkPanels(bool keepCreateControls) {
  for (ui::Panel3D* p : {SSPanel2, SSPanel3, SSPanel4, SSPanel5, SSPanel7, SSPanel10}) p->hide();
  MonthView3->hide();
  ReadingsTyped = 0;
  if (Calculator) Calculator->ReadingsTyped = 0;
  // The steps of a creation pass true and keep their buttons; with false the creation's controls
  // disappear along with the panels.
  if (keepCreateControls) return;
  for (ui::CommandButton* b : {Command11, Command12, Command13, Command14, Command15}) b->hide();
  Label6->hide();
}

void VehicleTrackerScreen::OpenGridBackgroundSelector() {
  // Noted before the selector opens, so that its closed signal can tell a new choice from an
  // unchanged one.
  backgroundBefore_ = SSPanel9->GridBackgroundChoice();
  SSPanel9->move(twipsToPixelsX((kDesignSize.width() - GridBackgroundSelector::designSize().width()) / 2.0 * scaleX()),
                 twipsToPixelsY(1900 * scaleY()));
  SSPanel9->loadTilePictures();
  SSPanel9->openSelector();
}

void VehicleTrackerScreen::CloseGridBackgroundSelector() {
  SSPanel9->hide();
  // Lets go of the tile pictures while the selector is hidden; OpenGridBackgroundSelector loads
  // them again before it shows.
  for (int i = 0; i < GridBackgroundSelector::kTileCount; ++i)
    if (ui::Picture* p = SSPanel9->Image3(i)) p->setPicture(QPixmap());
}

void VehicleTrackerScreen::RefreshEditMenu() { mERemove->setEnabled(shown(SSPanel3)); }

void VehicleTrackerScreen::RefreshUtilitiesMenu() { mUB->setEnabled(Combo1->count() > 0); }

void VehicleTrackerScreen::StartVehicleBackup() {
  // Asked before the hand-off, so that the backup contains what was on screen. A Cancel or a
  // failed save stops the backup.
  if (VehicleChangedFlag == 1 && somethingToSave() && PromptSaveVehicleChanges() == AnswerCancel) return;
  BackupRestoreHandOff(CategoryVehicleMaintenance, std::nullopt);
  showDefaultPointer();
}

void VehicleTrackerScreen::StartVehicleRestore() {
  BackupRestoreHandOff(CategoryVehicleMaintenance + 1, std::nullopt);
  // The reload shows the restored files: nothing on screen is written over them.
  VehicleChangedFlag = 0;
  LoadVehicleTracker();
  LetPendingEventsRun();
  Command2->setEnabled(true);
  showDefaultPointer();
}

void VehicleTrackerScreen::ClearVehicleScreen() {
  // Covers every box, the file name included, and raises VehicleChangedFlag when one held text.
  // The grid is emptied cell by cell from column 1, with colours and bold removed as well, because
  // a leftover red would be read back as a due mark by scheduleFromGrid.
  for (QLineEdit* box : Text1) box->clear();
  for (int r = 0; r < vehicles::kScheduleRows; ++r) {
    for (int c = 1; c <= 9; ++c) Grid4->setCellText(r, c, QString());
    Grid4->setCellForeColour(r, 1, 9, QColor());
    Grid4->setCellBold(r, 1, 9, false);
  }
  Label5->hide();
  ClearHistoryLists();
  FuelPanel->clearLog();
  Repairs->clearGrid();
}

void VehicleTrackerScreen::HideVehicleLists() {
  Combo6->hide();
  Combo7->hide();
  Combo8->hide();
}

// ---------------------------------------------------------------------------------------
// Units and date checker

void VehicleTrackerScreen::SetDistanceUnit(bool kilometres) {
  QAction* chosen = kilometres ? mOProgKilo : mOProgMiles;
  if (chosen->isChecked()) return;
  UseKilometres = kilometres ? 1 : 0;
  SSPanel6[2]->setCaption(guideText(kilometres));
  (kilometres ? mOProgMiles : mOProgKilo)->setChecked(false);
  chosen->setChecked(true);
  SettingsStore::save(settings::DistanceUnitKilometres, kilometres ? QStringLiteral("1") : QStringLiteral("0"));
  // Command12 is shown only during a creation, where the preset rows take the intervals of the new
  // unit. Nothing here converts the distances of a loaded vehicle: its numbers stay and the
  // captions change.
  if (!Command12->isHidden()) LoadDefaultIntervals();
  if (shown(SSPanel4)) ShowRepairsPanel();
  if (shown(SSPanel10)) FuelPanel->ShowFuelTracker();
  SetDistanceUnitCaptions();
}

void VehicleTrackerScreen::SetDistanceUnitCaptions() {
  const bool km = UseKilometres == 1;
  Label9->setCaption(km ? QStringLiteral("Kms.") : QStringLiteral("Miles"));
  Label13->setCaption(km ? QStringLiteral("Kilometer") : QStringLiteral("Mileage"));
  Label17->setCaption(km ? QStringLiteral("Kilometers") : QStringLiteral("Miles"));
  mOGas->setVisible(!km);
  mOKm->setVisible(km);
  SSPanel7->setCaption(km ? QStringLiteral("Fuel Kilometer Calculator") : QStringLiteral("Fuel Mileage Calculator"));
  if (Calculator) Calculator->setUnitCaptions(km);
  if (History) History->setUnitHeading();
}

void VehicleTrackerScreen::RefreshDateCheckerCaption() {
  DisableDateChecker->setText(DateCheckerState.trimmed().isEmpty() ? QStringLiteral("Turn OFF Date Checker")
                                                                   : QStringLiteral("Turn ON Date Checker"));
}

void VehicleTrackerScreen::ToggleDateChecker() {
  // The item's own caption is the state being tested, so its wording must be identical here, in
  // buildMenus and in RefreshDateCheckerCaption, which sets it from DateCheckerState whenever the
  // menu opens.
  if (DisableDateChecker->text() == QStringLiteral("Turn OFF Date Checker")) {
    DisableDateChecker->setText(QStringLiteral("Turn ON Date Checker"));
    SettingsStore::save(settings::DateCheckerSwitch, QStringLiteral("OFF"));
    DateCheckerState = QStringLiteral("OFF");
  } else {
    DisableDateChecker->setText(QStringLiteral("Turn OFF Date Checker"));
    SettingsStore::save(settings::DateCheckerSwitch, QString());
    DateCheckerState.clear();
  }
}

// ---------------------------------------------------------------------------------------
// Schedule

vehicles::Schedule VehicleTrackerScreen::scheduleFromGrid() const {
  // Takes the texts trimmed and the due flags from the cell colours, so the grid itself is the
  // store of the schedule between two computations. scheduleToGrid is its counterpart and writes
  // both back.
  vehicles::Schedule rows{};
  for (int r = 0; r < vehicles::kScheduleRows; ++r) {
    vehicles::ScheduleRow& row = rows[size_t(r)];
    row.action = Grid4->cellText(r, 1).trimmed();
    row.interval = Grid4->cellText(r, 2).trimmed();
    row.months = Grid4->cellText(r, 3).trimmed();
    row.mileage = Grid4->cellText(r, 4).trimmed();
    row.date = Grid4->cellText(r, 5).trimmed();
    row.cost = Grid4->cellText(r, 6).trimmed();
    row.remaining = Grid4->cellText(r, 7).trimmed();
    row.time = Grid4->cellText(r, 8).trimmed();
    row.due = Grid4->cellText(r, 9).trimmed();
    row.actionRed = Grid4->cellForeColour(r, 1) == kDueRed;
    row.remainingRed = Grid4->cellForeColour(r, 7) == kDueRed;
    row.timeRed = Grid4->cellForeColour(r, 8) == kDueRed;
  }
  return rows;
}

void VehicleTrackerScreen::scheduleToGrid(const vehicles::Schedule& rows) {
  const QColor black(0, 0, 0);
  for (int r = 0; r < vehicles::kScheduleRows; ++r) {
    const vehicles::ScheduleRow& row = rows[size_t(r)];
    const QString texts[9] = {row.action, row.interval,  row.months, row.mileage, row.date,
                              row.cost,   row.remaining, row.time,   row.due};
    for (int c = 1; c <= 9; ++c)
      if (Grid4->cellText(r, c) != texts[c - 1]) Grid4->setCellText(r, c, texts[c - 1]);
    Grid4->setCellForeColour(r, 1, 1, row.actionRed ? kDueRed : black);
    Grid4->setCellForeColour(r, 7, 7, row.remainingRed ? kDueRed : black);
    Grid4->setCellForeColour(r, 8, 8, row.timeRed ? kDueRed : black);
    const bool due = !row.due.isEmpty();
    Grid4->setCellForeColour(r, 9, 9, due ? kDueRed : black);
    Grid4->setCellBold(r, 9, 9, due);
  }
}

void VehicleTrackerScreen::ComputeScheduleDue() {
  // Does nothing during a creation, whose schedule is still being filled in, nor while nothing has
  // changed since the vehicle was loaded. A caller that needs fresh marks has to raise
  // VehicleChangedFlag first, as PickScheduleDate does.
  if (CreatingNewVehicle == 1 || VehicleChangedFlag == 0) return;
  vehicles::Schedule rows = scheduleFromGrid();
  // Changes rows in place and returns the formatted odometer and the registration flag, so the
  // grid has to be written after this call. Box 4 is the odometer and box 7 the registration
  // month.
  const vehicles::DueResult due = vehicles::ComputeScheduleDue(rows, Text1[4]->text(), Text1[7]->text(), today());
  Text1[4]->setText(due.odometer);
  Label5->setVisible(due.registrationDue);
  scheduleToGrid(rows);
}

void VehicleTrackerScreen::RemoveBlankActionRows() {
  showBusyPointer();
  vehicles::Schedule rows = scheduleFromGrid();
  vehicles::RemoveBlankActionRows(rows);
  scheduleToGrid(rows);
  ComputeScheduleDue();
  showDefaultPointer();
}

void VehicleTrackerScreen::LoadDefaultIntervals() {
  vehicles::Schedule rows = scheduleFromGrid();
  vehicles::LoadDefaultIntervals(rows, UseKilometres == 1);
  // Copies back the interval and months of the preset rows and nothing else, so names, mileages,
  // dates and costs already typed stay as they are.
  for (int r = 0; r < vehicles::kPresetRows; ++r) {
    Grid4->setCellText(r, 2, rows[size_t(r)].interval);
    Grid4->setCellText(r, 3, rows[size_t(r)].months);
  }
}

void VehicleTrackerScreen::EnterScheduleCell(int, int col) {
  if (col == 5) {
    MonthView3->setDate(today());
    MonthView3->move(SSPanel3->width() - MonthView3->width() - 12, Grid4->y());
    MonthView3->show();
    MonthView3->raise();
  } else {
    MonthView3->hide();
  }
}

void VehicleTrackerScreen::PickScheduleDate(const QDate& date) {
  // A click on the calendar counts only while the cursor is in the date column; otherwise the date
  // would have no cell it clearly belongs to.
  if (Grid4->col() != 5) return;
  const int r = Grid4->row();
  if (date > today() && DateCheckerState.trimmed().isEmpty()) {
    // The cell keeps the date it had.
    message(QStringLiteral("The Date entry Cannot Exceed the Current Date!"), InformationOk,
            QStringLiteral("Entry Error"));
    Grid4->setFocus();
    return;
  }
  Grid4->setCellText(r, 5, vehicles::shortDate(date));
  // The whole row rule, so that a row due by distance keeps its mark.
  VehicleChangedFlag = 1;
  ComputeScheduleDue();
  Grid4->setCol(6);
  Grid4->setFocus();
}

void VehicleTrackerScreen::CheckScheduleEntry(int r, int c) {
  const QString text = Grid4->cellText(r, c).trimmed();
  // Example: a cell with 12,000 opens as 12000. If it is left that way, the two texts match and
  // 12,000 is put back, without a check, a new computation or a move to the next column.
  if (r == editRow_ && c == editCol_ && text == editorStart_.trimmed()) {
    // Left without a change: the cell keeps its text as it was.
    if (Grid4->cellText(r, c) != cellBeforeEdit_) Grid4->setCellText(r, c, cellBeforeEdit_);
    editRow_ = editCol_ = -1;
    return;
  }
  editRow_ = editCol_ = -1;
  // Texts in columns 1 and 3 are kept as typed but bear on the due marks, as do the distances and
  // the date. The cost in column 6 does not, so it is formatted without a new computation.
  bool recompute = c == 1 || c == 3;
  switch (c) {
    case 2:
      Grid4->setCellText(r, c, vehicles::formatDistance(vehicles::distanceValue(text)));
      recompute = true;
      break;
    case 4:
      // Compares numbers, not texts: with the odometer at 45,000 an entry of 46000 is refused and
      // one of 45000 is accepted, as the two may be equal. An empty entry skips the comparison.
      if (!text.isEmpty() && vehicles::distanceValue(text) > vehicles::distanceValue(Text1[4]->text())) {
        // A refused mileage leaves the cell with the mileage it had.
        Grid4->setCellText(r, c, cellBeforeEdit_);
        message(QStringLiteral("The ") +
                    (UseKilometres == 1 ? QStringLiteral("Kilometers") : QStringLiteral("Mileage")) +
                    QStringLiteral(" entry Cannot Exceed the Current Odometer Reading!"),
                InformationOk, QStringLiteral("Entry Error"));
      } else {
        Grid4->setCellText(r, c, vehicles::formatDistance(vehicles::distanceValue(text)));
      }
      recompute = true;
      break;
    case 5:
      // An emptied date is accepted and leaves the cell blank. A later date than today passes only
      // when the date checker is off; text that is no date is refused in either case.
      if (!text.isEmpty()) {
        // A refused date leaves the cell with the date it had.
        const auto d = parseDateCell(text);
        if (!d) {
          Grid4->setCellText(r, c, cellBeforeEdit_);
          message(QStringLiteral("Invalid Date Entered!"), InformationOk, QStringLiteral("Entry Error"));
        } else if (*d > today() && DateCheckerState.trimmed().isEmpty()) {
          Grid4->setCellText(r, c, cellBeforeEdit_);
          message(QStringLiteral("The Date entry Cannot Exceed the Current Date!"), InformationOk,
                  QStringLiteral("Entry Error"));
        } else {
          Grid4->setCellText(r, c, vehicles::shortDate(*d));
        }
      }
      recompute = true;
      break;
    case 6: Grid4->setCellText(r, c, currency(text)); break;
    default: break;
  }
  if (recompute) ComputeScheduleDue();
  // Moves on to the next column as far as the cost. Columns 7 to 9 are computed, so an entry in
  // column 6 leaves the cursor there.
  if (c < 6) Grid4->setCol(c + 1);
}

void VehicleTrackerScreen::ClickScheduleCell() {
  const QString odometer = Text1[4]->text().trimmed();
  // Renewed at each click because the odometer may have been changed since. The list offers the
  // current reading as the mileage of a service done today; without a reading there is no list.
  Grid4->setColumnComboList(4, odometer.isEmpty() ? QStringList() : QStringList{odometer});
  if (Grid4->col() >= 7) Grid4->setCol(6);
  else if (Grid4->col() == 1 && Grid4->row() < vehicles::kPresetRows) Grid4->setCol(2);
}

void VehicleTrackerScreen::MarkScheduleChanged() { VehicleChangedFlag = 1; }

// ---------------------------------------------------------------------------------------
// Fields and lists

void VehicleTrackerScreen::FieldChanged(int i) {
  VehicleChangedFlag = 1;
  QLineEdit* box = Text1[size_t(i)];
  const QString t = box->text();
  const qsizetype n = t.size();
  if (n == 0) return;
  // Year and odometer take digits, commas and slashes, with a plus sign as the first character
  // only. Just the last character is tested: "12a" is cut to "12". The setText runs this method
  // once more, which then finds an allowed character and stops.
  if (i == 1 || i == 4) {
    auto allowed = [](QChar ch, bool first) {
      return ch.isDigit() || ch == u',' || ch == u'/' || (first && ch == u'+');
    };
    if (n == 1) {
      if (!allowed(t[0], true)) box->clear();
    } else if (!allowed(t[n - 1], false)) {
      box->setText(t.left(n - 1));
      box->setCursorPosition(int(box->text().size()));
    }
    return;
  }
  // The information file puts its texts in quotation marks, so a quotation mark typed at the end
  // of a text is taken out again. As above, the shortened text comes through this method a second
  // time.
  if (t == QStringLiteral("\"")) {
    box->clear();
  } else if (n > 1 && t[n - 1] == u'"') {
    box->setText(t.left(n - 1));
    box->setCursorPosition(int(box->text().size()));
  }
}

void VehicleTrackerScreen::FieldFocusReceived(int i) {
  if (FirstFocusPending) {
    FirstFocusPending = false;
    return;
  }
  QPalette p = Text1[size_t(i)]->palette();
  p.setColor(QPalette::Base, kHighlight);
  Text1[size_t(i)]->setPalette(p);
  HideVehicleLists();
  if (i == 1) {
    // The list is shown first and the text box then raised over it, which leaves the list's arrow
    // visible beside the box. The model list is shown only when PickMake has filled it.
    Combo6->show();
    Text1[1]->raise();
  } else if (i == 2) {
    Combo7->show();
    Text1[2]->raise();
  } else if (i == 3 && Combo8->count() > 0) {
    Combo8->show();
    Text1[3]->raise();
  }
}

void VehicleTrackerScreen::FieldFocusLost(int i) {
  const QColor normal = Text2->palette().color(QPalette::Base);
  // Goes through all boxes instead of just box i, so a highlight left on another box is removed
  // too.
  for (QLineEdit* box : Text1) {
    if (box->palette().color(QPalette::Base) != kHighlight) continue;
    QPalette p = box->palette();
    p.setColor(QPalette::Base, normal);
    box->setPalette(p);
  }
  if (i == 4) Text1[4]->setText(vehicles::formatDistance(vehicles::distanceValue(Text1[4]->text())));
  if (i == 9) Text1[9]->setText(fmt::formatNumber(fmt::numericValue(Text1[9]->text()), u"Currency"));
  // Box 4 drives the remaining distances and box 7 the registration notice, so leaving either
  // renews the due marks. The odometer has been formatted by then.
  if (i == 4 || i == 7) ComputeScheduleDue();
}

void VehicleTrackerScreen::FieldEnterPressed(int i) {
  // Two rings of boxes: with the information panel open Enter runs from 1 to 22, otherwise from 1
  // to 4. Each ring ends at the file name box if that is shown, during a creation, and else at box
  // 1.
  const bool info = shown(SSPanel2);
  QLineEdit* next = nullptr;
  if (info && i < 22) next = Text1[size_t(i + 1)];
  if (info && i == 22) next = shown(Text1[0]) ? Text1[0] : Text1[1];
  if (!info && i < 4) next = Text1[size_t(i + 1)];
  if (!info && i == 4) next = shown(Text1[0]) ? Text1[0] : Text1[1];
  if (next) next->setFocus();
  // With the maintenance panel open, Enter in the odometer box leads into the schedule; the grid
  // takes the focus from the box chosen above.
  if (i == 4 && shown(SSPanel3)) {
    Grid4->setCol(1);
    Grid4->setFocus();
  }
}

void VehicleTrackerScreen::FieldClicked(int) {
  // The reminder appears only in the choosing state with no vehicle picked. During a creation the
  // label has another caption, and clicks in the boxes are left alone.
  if (Label2->caption() != kSelectCaption || Combo1->currentIndex() >= 0) return;
  HideVehicleLists();
  message(QStringLiteral("Please Select an Auto File Name First!"), InformationOk,
          QStringLiteral("Select Auto File Name"));
  if (shown(Combo1) && Combo1->isEnabled()) Combo1->setFocus();
  else if (Command2->isEnabled()) Command2->setFocus();
}

void VehicleTrackerScreen::PickYear(int index) {
  Text1[1]->setText(Combo6->itemText(index));
  Text1[2]->setFocus();
}

void VehicleTrackerScreen::PickMake(int index) {
  Text1[2]->setText(Combo7->itemText(index));
  Text1[3]->clear();
  // The models are in the list before the model box takes the focus, so that it shows them.
  Combo8->clear();
  FillModelList(index);
  Text1[3]->setFocus();
}

void VehicleTrackerScreen::PickModel(int index) {
  Text1[3]->setText(Combo8->itemText(index));
  Text1[4]->setFocus();
}

void VehicleTrackerScreen::FillMakeList() {
  Combo7->clear();
  for (const QString& make : vehicles::makeListEntries()) Combo7->insertItem(sortedPosition(Combo7, make), make);
}

void VehicleTrackerScreen::FillModelList(int makeIndex) {
  for (const QString& model : vehicles::modelListEntries(makeIndex))
    Combo8->insertItem(sortedPosition(Combo8, model), model);
}

// ---------------------------------------------------------------------------------------
// Picture

void VehicleTrackerScreen::placeChooserControl(QWidget* w, const QString& name, const QRect& twips) {
  place(w, name, twips);
}

void VehicleTrackerScreen::setChooserFont(QWidget* w, const QFont& font) { setDesignFont(w, font); }

void VehicleTrackerScreen::ShowPictureChooser() {
  Chooser->ShowPictureChooser();
  SSPanel12->raise();
}

void VehicleTrackerScreen::showPictureIn(const QImage& image, QSizeF naturalTwips) {
  const QRect frame = designRect(SSFrame1);
  // Limits in twips, from the frame's design size of 7300 by 4300: at most 0.19 * 7300 = 1387 wide
  // and 0.6 * 4300 = 2580 high. The left edge is 0.7 * 7300 = 5110 and the top 0.38 * 4300 = 1634,
  // so the largest picture ends at 6497 and 4214, inside the frame.
  const QSizeF fit = vehicles::ShrinkPictureToFit(naturalTwips, QSizeF(0.19 * frame.width(), 0.6 * frame.height()));
  pictureRect_ = QRectF(0.7 * frame.width(), 0.38 * frame.height(), fit.width(), fit.height());
  // A very long or narrow picture can be rounded to 0 in one direction; the lower bound of 1 keeps
  // it a valid rectangle.
  setDesignRect(Image2, QRect(int(std::lround(pictureRect_.left())), int(std::lround(pictureRect_.top())),
                              std::max(1, int(std::lround(fit.width()))), std::max(1, int(std::lround(fit.height())))));
  Image2->setPicture(QPixmap::fromImage(image));
  Image2->show();
  Label3[23]->show();
}

void VehicleTrackerScreen::placeRecordPicture(const QImage& picture, QSizeF naturalTwips) {
  showPictureIn(picture, naturalTwips);
}

void VehicleTrackerScreen::clearRecordPicture() {
  Image2->setPicture(QPixmap());
  Image2->hide();
  Label3[23]->hide();
}

void VehicleTrackerScreen::focusExitButton() { Command1->setFocus(); }

void VehicleTrackerScreen::ShowVehiclePicture() {
  // Hidden first, so that each early return below, for a blank path, a file without a picture or a
  // failed decoding, leaves no picture of the previous vehicle on screen.
  Image2->hide();
  Label3[23]->hide();
  const QString path = VehiclePicturePath.trimmed();
  if (path.isEmpty()) return;
  PictureFile file(path);
  if (!file.hasPicture()) return;
  const QSizeF natural = file.naturalTwips();
  const QRect frame = designRect(SSFrame1);
  const QSizeF fit = vehicles::ShrinkPictureToFit(natural, QSizeF(0.19 * frame.width(), 0.6 * frame.height()));
  // Decodes straight to the size needed on screen: the fitted twips times the window's scale,
  // turned into pixels and at least 1 by 1. showPictureIn then works out the same fit for the
  // placing.
  const QImage image = file.decode(
      QSize(std::max(1, twipsToPixelsX(fit.width() * scaleX())), std::max(1, twipsToPixelsY(fit.height() * scaleY()))));
  if (image.isNull()) return;
  showPictureIn(image, natural);
}

void VehicleTrackerScreen::ShowEnlargedPicture(const QString& source) {
  PictureFile file(source.trimmed());
  if (!file.hasPicture()) return;
  const QRect main = designRect(Panel3D1);
  // Allows 60 percent of the work area, 9054 by 5088 twips for its design size of 15090 by 8480. A
  // picture of the full width is centred at (13890 - 9054) / 2 = 2418, and one of the full height
  // ends at 600 + 5088 = 5688, above the Close button at 7600.
  const QSizeF fit = vehicles::ShrinkPictureToFit(file.naturalTwips(), QSizeF(0.6 * main.width(), 0.6 * main.height()));
  const QImage image = file.decode(
      QSize(std::max(1, twipsToPixelsX(fit.width() * scaleX())), std::max(1, twipsToPixelsY(fit.height() * scaleY()))));
  if (image.isNull()) return;
  const QRect panel = designRect(SSPanel13);
  setDesignRect(Image6, QRect(int((panel.width() - fit.width()) / 2), 600, std::max(1, int(fit.width())),
                              std::max(1, int(fit.height()))));
  Image6->setPicture(QPixmap::fromImage(image));
  // The entry starts with the name padded to 100 characters, so its first 26 hold no part of the
  // slot number. Blanks inside the name go too: "Red Van" is shown as "RedVan".
  SSPanel13->setCaption(currentEntry().left(26).remove(u' '));
  Label25[0]->setCaption(QStringLiteral("Year: ") + Text1[1]->text());
  Label25[1]->setCaption(QStringLiteral("Make: ") + Text1[2]->text());
  Label25[2]->setCaption(QStringLiteral("Model: ") + Text1[3]->text());
  SSPanel13->show();
  SSPanel13->raise();
}

void VehicleTrackerScreen::CloseEnlargedPicture() { SSPanel13->hide(); }

}  // namespace qm
