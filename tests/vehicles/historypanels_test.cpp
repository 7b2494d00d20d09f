// The tracker with its history, fuel and calculator panels attached: the commands open
// them, saving writes the fuel log and records the history, Delete and Esc reach them.
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "frame/screenfixture.h"
#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "vehiclehistory/fueltracker.h"
#include "vehiclehistory/historypanel.h"
#include "vehiclehistory/mileagecalculatorpanel.h"
#include "vehiclehistory/repairspanel.h"
#include "vehicles/vehicletrackerscreen.h"

namespace qm {
namespace {

using vehicles::VehicleInfo;
using vehicles::VehicleInfoFile;
using vehicles::VehicleListFile;

// A bare work area screen for the tracker to open over; it has no behaviour of its own.
class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

class TrackerPanelsTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    registerForTest<WorkAreaStandIn>();
    registerForTest<VehicleTrackerScreen>();
  }
  // The tracker with one vehicle, "Van" in slot 1, loaded.
  VehicleTrackerScreen* openWithVan() {
    VehicleInfo v;
    v.fields[2] = QStringLiteral("Ford");
    v.fields[4] = QStringLiteral("45,000");
    for (int r = 0; r < 7; ++r) v.actions[size_t(r)] = vehicles::presetActionNames()[size_t(r)];
    // This row is also what a save records as maintenance history: mileage, date, action and cost
    // reappear in MCar1.Fil.
    v.schedule[0] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("42,000"), QStringLiteral("3/1/2026"),
                     QStringLiteral("$25.00")};
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the screen.
    EXPECT_TRUE(VehicleListFile::writeRecord(1, VehicleListFile::buildEntry(QStringLiteral("Van"), 1)));
    EXPECT_TRUE(VehicleInfoFile::save(1, v).ok);
    WorkAreaStandIn* w = WorkAreaStandIn::instance();
    w->setGeometry(40, 60, 1100, 800);
    w->show();
    VehicleTrackerScreen* a = VehicleTrackerScreen::instance();
    a->showModeless();
    activate(a);
    settle();
    EXPECT_TRUE(a->OpenVehicleList());
    const int i = a->Combo1->findText(QStringLiteral("Van"));
    a->Combo1->setCurrentIndex(i);
    emit a->Combo1->activated(i);
    return a;
  }
};

TEST_F(TrackerPanelsTest, SavingWritesTheFuelLogAndRecordsTheHistory) {
  VehicleTrackerScreen* a = openWithVan();
  a->Command23->click();
  EXPECT_FALSE(a->SSPanel10->isHidden());
  EXPECT_FALSE(a->Command23->isEnabled());
  GridControl* g = a->FuelPanel->Grid3;
  // Filling cells from code does not go through the editor, so the changed mark is set by hand
  // below.
  g->setCellText(1, 1, QStringLiteral("3/10/2026"));
  g->setCellText(1, 2, QStringLiteral("44,000"));
  g->setCellText(1, 3, QStringLiteral("44,300"));
  a->VehicleChangedFlag = 1;
  dialogs_.clear();
  a->Command10->click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  // One fuel row becomes seven quoted lines, with cells left empty written as "". The blank rows
  // of the grid are not written.
  EXPECT_EQ(readFile(QStringLiteral("GCar1.Fil")),
            QByteArray("\"3/10/2026\"\r\n\"44,000\"\r\n\"44,300\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n"));
  // The schedule was not edited here, yet the save records its dated row. The order is mileage,
  // date, text, cost, and "Change Oil and Filter" is turned into the past tense.
  EXPECT_EQ(readFile(QStringLiteral("MCar1.Fil")),
            QByteArray("\"42,000\"\r\n\"3/1/2026\"\r\n\"Changed Oil and Filter\"\r\n\"$25.00\"\r\n"));

  // The history panel shows the recorded entry.
  a->Command6->click();
  EXPECT_FALSE(a->SSPanel5->isHidden());
  // The panels replace one another: opening the history hides the fuel tracker. The button of the
  // panel being shown is disabled.
  EXPECT_TRUE(a->SSPanel10->isHidden());
  EXPECT_FALSE(a->Command6->isEnabled());
  EXPECT_EQ(a->History->Grid1->cellText(1, 2), QStringLiteral("Changed Oil and Filter"));
  EXPECT_EQ(a->History->SSPanel6_0->caption(), QStringLiteral("$25.00  "));
}

TEST_F(TrackerPanelsTest, DeleteAndEscReachThePanels) {
  VehicleTrackerScreen* a = openWithVan();
  a->Command23->click();
  a->FuelPanel->Grid3->setCellText(1, 1, QStringLiteral("3/10/2026"));
  // Delete acts on the current cell's row, so the row must be made current before the key is sent.
  a->FuelPanel->Grid3->setCurrentCell(1, 1);
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  QTest::keyClick(a->FuelPanel->Grid3->view(), Qt::Key_Delete);
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Delete Fuel Entry"));
  EXPECT_EQ(readFile(QStringLiteral("GCar1.Fil")), QByteArray());

  // The calculator takes the fuel tracker's place and gives it back on Esc.
  a->mOGas->trigger();
  EXPECT_FALSE(a->SSPanel7->isHidden());
  EXPECT_EQ(a->StatusBar1->caption(), QStringLiteral("Gas Mileage Calculator"));
  // The key goes to a text box inside the calculator, not to the panel, so this covers Esc while
  // the user is typing. The fuel tracker returns because it was the panel shown before.
  QTest::keyClick(a->Calculator->Text16, Qt::Key_Escape);
  EXPECT_TRUE(a->SSPanel7->isHidden());
  EXPECT_FALSE(a->SSPanel10->isHidden());
}

TEST_F(TrackerPanelsTest, TypedRepairsStayAcrossAPanelSwitchAndAreSaved) {
  VehicleTrackerScreen* a = openWithVan();
  a->Command5->click();
  EXPECT_FALSE(a->SSPanel4->isHidden());
  EXPECT_FALSE(a->Command5->isEnabled());
  GridControl* g = a->Repairs->Grid2;
  // Entries start at row 1, so 501 rows leave room for 500 repairs.
  EXPECT_EQ(g->rows(), 501);
  EXPECT_EQ(a->Repairs->Label52->caption(), QStringLiteral("$0.00        "));
  // Typed rows: the editor's text change marks the vehicle changed.
  g->setCellText(1, 1, QStringLiteral("1,000       "));
  g->setCellText(1, 2, QStringLiteral("3/1/2026"));
  g->setCellText(1, 3, QStringLiteral("Brakes \"front\""));
  g->setCellText(1, 4, QStringLiteral("$1,200.00    "));
  g->setCellText(2, 3, QStringLiteral("Wipers"));
  g->setCellText(3, 4, QStringLiteral("$7.00    "));  // only a cost: no entry
  // Stands for typing in the editor. setCellText alone would leave the vehicle unmarked, and this
  // signal is what sets the mark checked next.
  emit g->editTextChanged(QStringLiteral("Wipers"));
  EXPECT_EQ(a->VehicleChangedFlag, 1);

  a->Command3->click();
  EXPECT_TRUE(a->SSPanel4->isHidden());
  a->Command5->click();
  EXPECT_EQ(g->cellText(1, 3), QStringLiteral("Brakes \"front\""));
  EXPECT_EQ(g->cellText(2, 3), QStringLiteral("Wipers"));
  // The total adds up the cost column, including the row that has only a cost: 1,200 + 7 = 1,207.
  // That row is still left out when the repairs are saved.
  EXPECT_EQ(a->Repairs->Label52->caption(), QStringLiteral("$1,207.00        "));

  dialogs_.clear();
  a->Command10->click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  // Three things happen on the way to the file. The row without a mileage sorts before 1,000, the
  // padding blanks are cut off, and quotes inside a text are written as they are, without
  // doubling.
  EXPECT_EQ(readFile(QStringLiteral("RCar1.Fil")),
            QByteArray("\"\"\r\n\"\"\r\n\"Wipers\"\r\n\"\"\r\n"
                       "\"1,000\"\r\n\"3/1/2026\"\r\n\"Brakes \"front\"\"\r\n\"$1,200.00\"\r\n"));
  // The save lays the shown grid out again from the list as recorded, in mileage order.
  EXPECT_EQ(g->cellText(1, 3), QStringLiteral("Wipers"));
  EXPECT_EQ(g->cellText(2, 1), QStringLiteral("1,000       "));
  // Row 3 held the lone $7.00. It was not recorded, so laying out the grid again clears it.
  EXPECT_EQ(g->cellText(3, 4), QString());
}

TEST_F(TrackerPanelsTest, ARepairDeletedInTheHistoryDoesNotComeBack) {
  // Written before the screen opens, so that both repairs are on file when the vehicle is loaded.
  ASSERT_TRUE(vehiclehistory::writeHistoryFile(vehiclehistory::HistoryKind::Repair, 1,
                                               {{"100", "1/1/2026", "A", "$1.00"}, {"200", "1/2/2026", "B", "$2.00"}}));
  VehicleTrackerScreen* a = openWithVan();
  a->Command6->click();
  a->History->ViewRepairHistory();
  // Row 1 holds the entry at mileage 100. Deleting it must reach the repairs grid as well as the
  // file, because the later save writes from that grid.
  a->History->Grid1->setCurrentCell(1, 0);
  dialogs_.answer(AnswerYes);
  a->History->DeleteHistoryEntry();
  // A later change and save writes the grid's rows: the deleted entry stays gone.
  a->VehicleChangedFlag = 1;
  a->Command10->click();
  EXPECT_EQ(readFile(QStringLiteral("RCar1.Fil")), vehiclehistory::historyBytes({{"200", "1/2/2026", "B", "$2.00"}}));
}

}  // namespace
}  // namespace qm
