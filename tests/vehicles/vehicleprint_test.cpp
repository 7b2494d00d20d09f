// The tracker's print options: the boxes of the vehicle printout and their codes, the boxes
// the vehicle offers, the printer font, the worksheet and the all-vehicles report modes, and
// leaving the panel.
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>

#include "frame/programstate.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "panels/printpreviewpanel.h"
#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/pagemodel.h"
#include "platform/print/printlayout.h"
#include "platform/print/printpreview.h"
#include "vehiclehistory/fueltracker.h"
#include "vehiclehistory/vehicleprintpanel.h"
#include "vehicles/vehicletrackerscreen.h"

namespace qm {
namespace {

using vehiclehistory::VehiclePrintPanel;
using vehicles::VehicleInfo;
using vehicles::VehicleInfoFile;
using vehicles::VehicleListFile;

class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

const QString kCaption = QStringLiteral("Company Data - Company Vehicle Maintenance Tracker");
const QByteArray kOneMaintenanceEntry("\"42,000\"\r\n\"3/1/2026\"\r\n\"Changed Oil and Filter\"\r\n\"$25.00\"\r\n");
const QByteArray kOneRepairEntry("\"43,000\"\r\n\"2/1/2026\"\r\n\"Brakes\"\r\n\"$120.00\"\r\n");

class VehiclePrintTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0, 0, 250)));
    registerForTest<WorkAreaStandIn>();
    registerForTest<VehicleTrackerScreen>();
  }
  // A vehicle whose oil change is due at 45,000 (42,000 + 3,000).
  static VehicleInfo van() {
    VehicleInfo v;
    v.fields[1] = QStringLiteral("2010");
    v.fields[2] = QStringLiteral("Ford");
    v.fields[3] = QStringLiteral("Econoline");
    v.fields[4] = QStringLiteral("45,000");
    v.fields[5] = QStringLiteral("1FTNE14");
    for (int r = 0; r < 7; ++r) v.actions[size_t(r)] = vehicles::presetActionNames()[size_t(r)];
    v.schedule[0] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("42,000"), QStringLiteral("3/1/2026"),
                     QStringLiteral("$25.00")};
    return v;
  }
  // Nothing due: the oil change is 2,000 away and months off.
  static VehicleInfo car() {
    VehicleInfo v = van();
    v.fields[2] = QStringLiteral("Honda");
    v.fields[4] = QStringLiteral("43,000");
    return v;
  }
  void store(int slot, const QString& name, const VehicleInfo& info) {
    ASSERT_TRUE(VehicleListFile::writeRecord(slot, VehicleListFile::buildEntry(name, slot)));
    ASSERT_TRUE(VehicleInfoFile::save(slot, info).ok);
  }
  VehicleTrackerScreen* open() {
    WorkAreaStandIn* w = WorkAreaStandIn::instance();
    w->setGeometry(40, 60, 1100, 800);
    w->show();
    VehicleTrackerScreen* a = VehicleTrackerScreen::instance();
    a->showModeless();
    activate(a);
    settle();
    return a;
  }
  void choose(VehicleTrackerScreen* a, const QString& name) {
    ASSERT_TRUE(a->OpenVehicleList());
    const int i = a->Combo1->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    a->Combo1->setCurrentIndex(i);
    emit a->Combo1->activated(i);
  }
  VehicleTrackerScreen* openWithVan() {
    store(1, QStringLiteral("Van"), van());
    VehicleTrackerScreen* a = open();
    choose(a, QStringLiteral("Van"));
    return a;
  }
  static VehiclePrintPanel& print(VehicleTrackerScreen* a) { return *a->PrintPanel; }
  static bool struck(const QCheckBox* b) { return b->font().strikeOut(); }
  static int optionsCode() { return programState().PrintOptionsCode.toInt(); }
  // The preview's document and what it holds.
  static std::shared_ptr<const PrintDocument> document(VehicleTrackerScreen* a) {
    return a->SSPanel80->layout().document();
  }
  static QStringList texts(VehicleTrackerScreen* a) {
    QStringList out;
    const auto doc = document(a);
    for (int p = 0; p < doc->pageCount(); ++p)
      for (const TextRun* r : doc->textRuns(p))
        if (!r->text.isEmpty()) out << r->text;
    return out;
  }
  template <class Op>
  static int count(VehicleTrackerScreen* a, int page = 0) {
    const auto doc = document(a);
    const PrintPage* pg = doc->page(page);
    if (!pg) return 0;
    int n = 0;
    for (const PageOp& op : pg->ops) n += std::holds_alternative<Op>(op);
    return n;
  }
  static inline const QString kTitle = QStringLiteral("2010 Ford Econoline (Van)");
  static inline const QString kWorksheetTitle = QStringLiteral(" Company Vehicle Maintenance Tracker Data Worksheet");
};

// An information file in the older layout (22 fields, nine rows of nine items, two names, the
// date-order mark and the picture path) whose oil change is due.
QByteArray olderLayoutFile() {
  QByteArray older;
  const char* fields[22] = {"2004", "Chevy", "Astro", "45000", "OLD-VIN"};
  for (int i = 0; i < 22; ++i) older += "\"" + QByteArray(i < 5 ? fields[i] : "") + "\"\r\n";
  for (int r = 0; r < 9; ++r) {
    if (r == 0) older += "\"3000\"\r\n\"3\"\r\n\"42000\"\r\n\"3/1/2026\"\r\n";
    else older += "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
    older += "\"u\"\r\n\"u\"\r\n\"u\"\r\n\"u\"\r\n\"$25.00\"\r\n";
  }
  older += "\"Wash\"\r\n\"\"\r\n\"USA\"\r\n\"\"\r\n";
  return older;
}

// ---- The vehicle printout's boxes

TEST_F(VehiclePrintTest, OpeningSetsTheScreenAndExitRestoresIt) {
  writeFile(QStringLiteral("MCar1.Fil"), kOneMaintenanceEntry);
  VehicleTrackerScreen* a = openWithVan();
  VehiclePrintPanel& p = print(a);
  a->Command9->click();
  EXPECT_TRUE(a->SSPanel80->isShown());
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("Print"));
  EXPECT_FALSE(a->mO->menuAction()->isEnabled());
  EXPECT_TRUE(p.SSFrame80_2->isEnabled());
  EXPECT_TRUE(p.SSFrame80_3->isHidden());
  EXPECT_TRUE(p.SSCheck80[3]->isChecked());
  EXPECT_EQ(optionsCode(), 20);
  EXPECT_EQ(programState().PrintLayoutChoice, 0);
  EXPECT_EQ(p.ReportVehicleCount, 0);
  // Only the histories that hold entries are offered; the others are struck through.
  EXPECT_TRUE(p.SSCheck81[0]->isEnabled());
  EXPECT_FALSE(struck(p.SSCheck81[0]));
  EXPECT_FALSE(p.SSCheck81[1]->isEnabled());
  EXPECT_TRUE(struck(p.SSCheck81[1]));
  EXPECT_TRUE(p.SSCheck81[2]->isEnabled());
  EXPECT_FALSE(p.SSCheck1->isEnabled());
  EXPECT_TRUE(struck(p.SSCheck1));
  EXPECT_FALSE(p.SSCheck2->isEnabled());
  EXPECT_TRUE(struck(p.SSCheck2));
  // "Print Border" sits on the panel itself, outside the frame.
  EXPECT_EQ(p.SSCheck3->parentWidget(), a->SSPanel80);

  a->SSPanel80->command(2)->click();
  EXPECT_FALSE(a->SSPanel80->isShown());
  EXPECT_EQ(a->StatusBar1->caption(), kCaption);
  EXPECT_TRUE(a->mO->menuAction()->isEnabled());
  QString name;
  double size = 0;
  SettingsStore::loadPrinterFont(settings::VehicleReportFont, QString(), 0, &name, &size);
  EXPECT_EQ(name, QStringLiteral("Times New Roman"));
  EXPECT_EQ(size, 14);

  // The menu item sets the status text and opens the same; a vehicle with both histories
  // offers all three boxes again.
  writeFile(QStringLiteral("RCar1.Fil"), kOneRepairEntry);
  choose(a, QStringLiteral("Van"));
  a->mOP->trigger();
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("Print"));
  for (QCheckBox* b : p.SSCheck81) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(VehiclePrintTest, BoxCodes) {
  writeFile(QStringLiteral("MCar1.Fil"), kOneMaintenanceEntry);
  writeFile(QStringLiteral("RCar1.Fil"), kOneRepairEntry);
  VehicleTrackerScreen* a = openWithVan();
  VehiclePrintPanel& p = print(a);
  struct Case {
    const char* what;
    bool history;             // the clicks are on the history boxes
    std::vector<int> clicks;  // box indexes clicked in turn
    int code;
    std::vector<bool> ticks;
  };
  const Case cases[] = {
      {"opening", false, {}, 20, {false, false, false, true}},
      {"information alone", false, {0}, 1, {true, false, false, false}},
      {"information and repairs", false, {0, 2}, 6, {true, false, true, false}},
      {"the three one by one", false, {0, 1, 2}, 8, {true, true, true, false}},
      {"all again unticks the others", false, {0, 2, 3}, 20, {false, false, false, true}},
      {"maintenance unticks all", false, {0, 2, 3, 1}, 2, {false, true, false, false}},
      {"all unticked", false, {3}, 0, {false, false, false, false}},
      {"maintenance history", true, {0}, 1, {true, false, false}},
      {"both histories", true, {0, 1}, 3, {true, true, false}},
      {"all history unticks both", true, {0, 1, 2}, 5, {false, false, true}},
      {"a history unticks all history", true, {2, 0}, 1, {true, false, false}},
      {"ticked and unticked", true, {1, 1}, 0, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.ShowPrintOptions();
    EXPECT_EQ(programState().PrintLayoutChoice, 0);
    for (int i : c.clicks) (c.history ? p.SSCheck81[size_t(i)] : p.SSCheck80[size_t(i)])->click();
    EXPECT_EQ(c.history ? int(programState().PrintLayoutChoice) : optionsCode(), c.code);
    for (size_t i = 0; i < c.ticks.size(); ++i)
      EXPECT_EQ((c.history ? p.SSCheck81[i] : p.SSCheck80[i])->isChecked(), c.ticks[i]) << i;
    if (c.history) {
      EXPECT_EQ(optionsCode(), 20);
    }
  }
}

TEST_F(VehiclePrintTest, FuelAndPictureBoxesFollowTheVehicle) {
  const QString picture = path(QStringLiteral("van.png"));
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));
  VehicleInfo v = van();
  v.picturePath = picture;
  store(1, QStringLiteral("Van"), v);
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  VehiclePrintPanel& p = print(a);
  GridControl* fuel = a->FuelPanel->Grid3;

  // Only rows 1 to 20 offer the fuel log.
  fuel->setCellText(21, 1, QStringLiteral("3/1/2026"));
  p.ShowPrintOptions();
  EXPECT_FALSE(p.SSCheck1->isEnabled());
  fuel->setCellText(20, 3, QStringLiteral("45,000"));
  p.ShowPrintOptions();
  EXPECT_TRUE(p.SSCheck1->isEnabled());
  EXPECT_FALSE(struck(p.SSCheck1));
  p.SSCheck1->click();
  EXPECT_EQ(programState().FuelTrackerPrintSwitch, 1);
  p.SSCheck1->click();
  EXPECT_EQ(programState().FuelTrackerPrintSwitch, 0);

  // The picture that loaded is offered and read for the printout.
  EXPECT_TRUE(p.SSCheck2->isEnabled());
  EXPECT_FALSE(struck(p.SSCheck2));
  p.SSCheck2->click();
  EXPECT_EQ(p.PicturePrintState, 1);
  EXPECT_FALSE(p.Image5->picture().isNull());
  EXPECT_TRUE(p.Image5->isHidden());
  // The picture box no longer shows it: the box goes, struck through.
  p.SSCheck2->click();
  a->Image2->hide();
  p.SSCheck2->click();
  EXPECT_FALSE(p.SSCheck2->isChecked());
  EXPECT_FALSE(p.SSCheck2->isEnabled());
  EXPECT_TRUE(struck(p.SSCheck2));
  EXPECT_EQ(p.PicturePrintState, 0);
  // A vehicle load unticks "Picture".
  a->Image2->show();
  p.ShowPrintOptions();
  p.SSCheck2->click();
  choose(a, QStringLiteral("Van"));
  EXPECT_FALSE(p.SSCheck2->isChecked());
}

TEST_F(VehiclePrintTest, PrinterFontFromTheVehicleRecords) {
  struct Case {
    QVariant name, size;
    QString expectedName;
    double expectedSize;
  };
  const Case cases[] = {
      {QString(), 3.0, QStringLiteral("Times New Roman"), 14},
      {QString(), 31.0, QStringLiteral("Times New Roman"), 14},
      {QString(), 4.0, QStringLiteral("Times New Roman"), 4},
      {QStringLiteral("Courier New"), 30.0, QStringLiteral("Courier New"), 30},
      {QStringLiteral("  "), QString(), QStringLiteral("Times New Roman"), 14},
  };
  VehicleTrackerScreen* a = openWithVan();
  QFont bold = a->Text1[0]->font();
  bold.setBold(true);
  a->Text1[0]->setFont(bold);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.toString().toStdString());
    SettingsStore::savePrinterFont(settings::VehicleReportFont, c.name, c.size);
    a->Command9->click();
    const PrinterFont& pf = programState().PrinterFontSettings;
    EXPECT_EQ(pf.PrinterFontName.toString(), c.expectedName);
    EXPECT_EQ(pf.PrinterFontSize.toDouble(), c.expectedSize);
    EXPECT_TRUE(pf.PrinterFontBold.toBool());
    EXPECT_EQ(a->SSPanel80->fontSizeBox()->text(), QStringLiteral(" ") + QString::number(c.expectedSize));
    a->SSPanel80->ExitPrintOptions();
  }
}

TEST_F(VehiclePrintTest, TheDocumentFollowsTheBoxes) {
  const QString picture = path(QStringLiteral("van.png"));
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));
  VehicleInfo v = van();
  v.picturePath = picture;
  store(1, QStringLiteral("Van"), v);
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  VehiclePrintPanel& p = print(a);
  a->Command9->click();
  QStringList shown = texts(a);
  EXPECT_EQ(shown.count(kTitle), 1);
  EXPECT_TRUE(shown.contains(QStringLiteral("Information")));
  EXPECT_TRUE(shown.contains(a->Label3[3]->caption() + QStringLiteral(" 45,000")));
  const int boxes = count<BoxOp>(a);

  // "Print Border" lays the printout out again with its frame.
  p.SSCheck3->click();
  EXPECT_GT(count<BoxOp>(a), boxes);
  EXPECT_EQ(texts(a).count(kTitle), 1);
  p.SSCheck3->click();

  // Nothing ticked: an empty document without a page header.
  p.SSCheck80[3]->click();
  EXPECT_EQ(optionsCode(), 0);
  EXPECT_TRUE(texts(a).isEmpty());
  // Only the picture: one page header with the picture under it.
  p.SSCheck2->click();
  EXPECT_EQ(texts(a).count(kTitle), 1);
  EXPECT_EQ(count<PictureOp>(a), 1);
  EXPECT_EQ(document(a)->pageCount(), 1);

  // "Auto Size" fits the font to the page width and lays the printout out in it.
  const double before = programState().PrinterFontSettings.PrinterFontSize.toDouble();
  a->SSPanel80->autoSizeButton()->click();
  const double fitted = programState().PrinterFontSettings.PrinterFontSize.toDouble();
  EXPECT_NE(fitted, before);
  const auto doc = document(a);
  bool titleInFittedSize = false;
  for (const TextRun* r : doc->textRuns(0))
    if (r->text == kTitle) titleInFittedSize = doc->font(r->font).size == fitted;
  EXPECT_TRUE(titleInFittedSize);
}

// ---- The worksheet

TEST_F(VehiclePrintTest, WorksheetModeAndItsExit) {
  VehicleTrackerScreen* a = openWithVan();
  VehiclePrintPanel& p = print(a);
  SettingsStore::savePrinterFont(settings::VehicleReportFont, QStringLiteral("Courier New"), 9.0);
  a->mOPW->trigger();
  EXPECT_TRUE(a->SSPanel80->isShown());
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("Print Worksheet"));
  EXPECT_FALSE(a->mO->menuAction()->isEnabled());
  EXPECT_FALSE(p.SSFrame80_2->isEnabled());
  EXPECT_TRUE(struck(p.SSCheck80[0]));
  EXPECT_TRUE(p.SSFrame80_3->isHidden());
  EXPECT_EQ(p.ReportVehicleCount, 0);
  // The records are not read: the history grid's font and 14.
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontName.toString(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(programState().PrinterFontSettings.PrinterFontSize.toDouble(), 14);
  EXPECT_EQ(texts(a).count(kWorksheetTitle), 1);
  // "Print Border" and "Auto Size" re-lay the worksheet, not the vehicle's printout.
  p.SSCheck3->click();
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("Print Worksheet"));
  EXPECT_EQ(texts(a).count(kWorksheetTitle), 1);
  EXPECT_FALSE(texts(a).contains(kTitle));
  a->SSPanel80->autoSizeButton()->click();
  EXPECT_EQ(texts(a).count(kWorksheetTitle), 1);
  EXPECT_FALSE(texts(a).contains(kTitle));
  EXPECT_EQ(optionsCode(), 0);

  a->SSPanel80->command(2)->click();
  EXPECT_TRUE(p.SSFrame80_2->isEnabled());
  EXPECT_FALSE(struck(p.SSCheck80[0]));
  EXPECT_TRUE(p.SSFrame80_3->isHidden());
  EXPECT_EQ(a->StatusBar1->caption(), kCaption);
  EXPECT_TRUE(a->mO->menuAction()->isEnabled());
  QString name;
  double size = 0;
  SettingsStore::loadPrinterFont(settings::VehicleReportFont, QString(), 0, &name, &size);
  EXPECT_EQ(name, QStringLiteral("Times New Roman"));
  // The font that "Auto Size" fitted is kept as the vehicle printer font.
  EXPECT_EQ(size, programState().PrinterFontSettings.PrinterFontSize.toDouble());
  EXPECT_NE(size, 14);
}

// ---- The all-vehicles report

TEST_F(VehiclePrintTest, ReportModeSearchesAndItsBoxesPair) {
  store(1, QStringLiteral("Van"), van());
  store(2, QStringLiteral("Car"), car());
  VehicleTrackerScreen* a = open();
  VehiclePrintPanel& p = print(a);
  a->mOProgKilo->trigger();
  const qint64 pausedBefore = clock_.pausedMs();
  a->mVAll->trigger();
  EXPECT_TRUE(a->SSPanel80->isShown());
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("View/Print All Action Required - All Vehicles"));
  EXPECT_TRUE(a->mO->menuAction()->isEnabled());
  EXPECT_FALSE(p.SSFrame80_2->isEnabled());
  EXPECT_FALSE(p.SSFrame80_3->isHidden());
  EXPECT_EQ(p.SSFrame80_3->title(), QStringLiteral("Print Options (Action Required Plus:)"));
  EXPECT_EQ(p.SSCheck82[2]->text(), QStringLiteral("Required in Next 250 K's"));
  EXPECT_EQ(p.SSCheck82[3]->text(), QStringLiteral("Required in Next 500 K's"));
  // The search has ended: its progress is gone and the preview is back.
  EXPECT_TRUE(p.SSPanel11->isHidden());
  EXPECT_TRUE(p.ProgressBar1->isHidden());
  EXPECT_EQ(p.ProgressBar1->value(), 2);
  EXPECT_FALSE(a->SSPanel80->preview().isHidden());
  EXPECT_FALSE(a->SSPanel80->enlargeButton()->isHidden());
  EXPECT_FALSE(a->SSPanel80->autoSizeButton()->isHidden());
  EXPECT_FALSE(p.searching());
  // It waited for the next tick of the seconds (the fixed clock's, not a real second).
  EXPECT_EQ(clock_.pausedMs() - pausedBefore, 750);

  // One box of a pair at most; the pairs are independent; nothing is searched again.
  const qint64 afterFirst = clock_.pausedMs();
  p.SSCheck82[0]->click();
  p.SSCheck82[1]->click();
  EXPECT_FALSE(p.SSCheck82[0]->isChecked());
  EXPECT_TRUE(p.SSCheck82[1]->isChecked());
  p.SSCheck82[3]->click();
  p.SSCheck82[2]->click();
  EXPECT_TRUE(p.SSCheck82[2]->isChecked());
  EXPECT_FALSE(p.SSCheck82[3]->isChecked());
  EXPECT_TRUE(p.SSCheck82[1]->isChecked());
  EXPECT_EQ(clock_.pausedMs(), afterFirst);
  p.Command24->click();
  EXPECT_GT(clock_.pausedMs(), afterFirst);
  // "Print Border" searches again, even when no vehicle was listed.
  const qint64 afterUpdate = clock_.pausedMs();
  p.SSCheck3->click();
  EXPECT_GT(clock_.pausedMs(), afterUpdate);
  // Opened again, every box starts unticked.
  a->mVAll->trigger();
  for (QCheckBox* b : p.SSCheck82) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();

  // Leaving gives the vehicle's frame back and hides the report's.
  a->SSPanel80->command(2)->click();
  EXPECT_TRUE(p.SSFrame80_2->isEnabled());
  EXPECT_TRUE(p.SSFrame80_3->isHidden());
  EXPECT_EQ(a->StatusBar1->caption(), kCaption);
}

TEST_F(VehiclePrintTest, TheReportListsTheDueVehiclesInListOrder) {
  VehicleInfo zed = van();
  zed.fields[2] = QStringLiteral("Zed");
  store(1, QStringLiteral("Zed Truck"), zed);
  store(2, QStringLiteral("Car"), car());
  ASSERT_TRUE(VehicleListFile::writeRecord(3, VehicleListFile::buildEntry(QStringLiteral("Alpha Van"), 3)));
  writeFile(QStringLiteral("ACar3.Fil"), olderLayoutFile());
  const QByteArray listBefore = readFile(QStringLiteral("CarMnt1.Fil"));
  VehicleTrackerScreen* a = open();
  VehiclePrintPanel& p = print(a);
  a->mVAll->trigger();
  EXPECT_EQ(p.ReportVehicleCount, 2);
  const QStringList shown = texts(a);
  const qsizetype alpha = shown.indexOf(QStringLiteral("2004 Chevy Astro (VIN - OLD-VIN)"));
  const qsizetype zedAt = shown.indexOf(QStringLiteral("2010 Zed Econoline (VIN - 1FTNE14)"));
  EXPECT_GE(alpha, 0);
  EXPECT_GT(zedAt, alpha);
  EXPECT_FALSE(shown.join(u'|').contains(QStringLiteral("Honda")));
  // The odometer as the due rule rewrote it, from the file; the older file is read as it is.
  EXPECT_TRUE(shown.contains(a->Label3[3]->caption() + QStringLiteral(" 45,000")));
  EXPECT_EQ(readFile(QStringLiteral("ACar3.Fil")), olderLayoutFile());
  EXPECT_EQ(readFile(QStringLiteral("CarMnt1.Fil")), listBefore);

  // The report shown, "Print Border" lays the report out again.
  p.SSCheck3->click();
  EXPECT_EQ(texts(a).count(QStringLiteral("2004 Chevy Astro (VIN - OLD-VIN)")), 1);
  EXPECT_FALSE(texts(a).contains(kWorksheetTitle));
  a->SSPanel80->autoSizeButton()->click();
  EXPECT_EQ(texts(a).count(QStringLiteral("2004 Chevy Astro (VIN - OLD-VIN)")), 1);
  EXPECT_EQ(p.ReportVehicleCount, 2);

  // The printout, the worksheet and a vehicle's load each end the report.
  a->mOPW->trigger();
  EXPECT_EQ(p.ReportVehicleCount, 0);
  a->SSPanel80->ExitPrintOptions();
  a->mVAll->trigger();
  EXPECT_EQ(p.ReportVehicleCount, 2);
  a->SSPanel80->ExitPrintOptions();
  EXPECT_EQ(p.ReportVehicleCount, 2);  // kept after the panel closes
  choose(a, QStringLiteral("Car"));
  EXPECT_EQ(p.ReportVehicleCount, 0);
  a->mVAll->trigger();
  EXPECT_EQ(p.ReportVehicleCount, 2);
  a->Command9->click();
  EXPECT_EQ(p.ReportVehicleCount, 0);
  EXPECT_TRUE(texts(a).contains(QStringLiteral("2010 Honda Econoline (Car)")));
}

TEST_F(VehiclePrintTest, ACommandArrivingDuringTheSearchDoesNothing) {
  VehicleTrackerScreen* a = openWithVan();
  dialogs_.clear();
  bool arrived = false;
  // Timers run while the search lets pending events run.
  QTimer::singleShot(0, a, [&] {
    arrived = print(a).searching();
    a->mOPW->trigger();
    a->Command8->click();  // would ask whether to delete the vehicle
    a->close();
  });
  a->mVAll->trigger();
  settle();
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("View/Print All Action Required - All Vehicles"));
  EXPECT_EQ(Screen::find(QStringLiteral("AutoMaint")), a);
  EXPECT_EQ(print(a).ReportVehicleCount, 1);
}

TEST_F(VehiclePrintTest, AReportWithNoVehicleDueIsEmpty) {
  store(1, QStringLiteral("Car"), car());
  VehicleTrackerScreen* a = open();
  VehiclePrintPanel& p = print(a);
  a->mVAll->trigger();
  EXPECT_EQ(p.ReportVehicleCount, 0);
  EXPECT_TRUE(texts(a).isEmpty());
  // The oil change 2,000 away lies outside the 500-unit window too.
  p.SSCheck82[3]->click();
  p.Command24->click();
  EXPECT_EQ(p.ReportVehicleCount, 0);
  EXPECT_TRUE(texts(a).isEmpty());
}

TEST_F(VehiclePrintTest, TheReportAndThePrintoutAskToSaveFirst) {
  VehicleTrackerScreen* a = openWithVan();
  a->Text1[5]->setText(QStringLiteral("edited"));
  ASSERT_EQ(a->VehicleChangedFlag, 1);
  for (QAction* item : {a->mVAll, a->mOP}) {
    SCOPED_TRACE(item->text().toStdString());
    dialogs_.clear();
    dialogs_.answer(AnswerCancel);
    item->trigger();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].text, VehicleTrackerScreen::kSaveQuestion);
    EXPECT_FALSE(a->SSPanel80->isShown());
    EXPECT_EQ(a->VehicleChangedFlag, 1);
    EXPECT_TRUE(a->mO->menuAction()->isEnabled());
  }
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("Print"));  // "&Print Options" sets it first
}

TEST_F(VehiclePrintTest, NoVehicleNoReport) {
  VehicleTrackerScreen* a = open();
  dialogs_.clear();
  a->mVAll->trigger();
  EXPECT_FALSE(a->SSPanel80->isShown());
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(a->StatusBar1->caption(), kCaption);
}

}  // namespace
}  // namespace qm
