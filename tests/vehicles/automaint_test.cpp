/*
 * Drives the vehicle screen through its own buttons, boxes and grid, then compares three things:
 * what the widgets show, which questions were asked, and which bytes the slot files hold. Most
 * tests follow one path: store() writes a vehicle's files, open() shows the screen, choose() loads
 * a vehicle, and a click then saves, deletes, creates or leaves. Answers are queued in dialogs_
 * before the click that asks for them, so their order must match the order of the questions. The
 * clock is fixed in SetUp, because captions, default years and registration notices depend on the
 * date.
 */
#include "vehicles/automaint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "filesizelimit.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/grid/gridcontrol.h"
#include "workarea/gridbackgroundselector.h"
#include "workarea/printpreviewpanel.h"

namespace qm {
namespace {

using vehicles::VehicleInfo;
using vehicles::VehicleInfoFile;
using vehicles::VehicleListFile;

// An empty screen under the work area's name. open() gives it a size and shows it before the
// tracker, so the tracker comes up with a work area in place.
class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

// The backup screen: records the hand-over it was given and what a restore leaves.
class BackupStandIn : public Screen {
 public:
  static constexpr const char* kName = "Backup1";
  static BackupStandIn* instance() { return instanceOf<BackupStandIn>(); }
  BackupStandIn() : Screen(QString::fromLatin1(kName), {}) {}
  // Static, so that the record outlives the screen, which closes itself soon after loading. For
  // the same reason it would carry over from one test to the next if SetUp did not clear it.
  static inline QList<QPair<int, int>> handed;
  static inline std::function<void()> onShow;

 protected:
  void onLoad() override {
    // The two codes are recorded before onShow runs, so a callback that changes the program state
    // cannot alter what was noted as handed over.
    handed.append({programState().BackupCategoryCode, programState().BackupMode});
    if (onShow) onShow();
    // Queued, so the close runs from the event loop once onLoad has returned, not in the middle of
    // loading.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
  void onUnload() override {
    // Both codes go back to 0 when the screen unloads, so a later hand-over starts without
    // leftovers from this one.
    programState().BackupCategoryCode = 0;
    programState().BackupMode = 0;
  }
};

class AutoMaintTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Expectations such as "Today's Date: 3/15/2026", the default year 2026 and the March
    // registration notice rest on this date. Changing it means reworking them.
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    registerForTest<WorkAreaStandIn>();
    registerForTest<AutoMaint>();
    BackupStandIn::handed.clear();
    BackupStandIn::onShow = {};
  }
  // Can be called again after a close, as the exit cases do; the files on disk stay as the
  // previous screen left them. Opening with no vehicle listed already asks one message, so tests
  // that count questions clear dialogs_ afterwards.
  AutoMaint* open() {
    WorkAreaStandIn* w = WorkAreaStandIn::instance();
    w->setGeometry(40, 60, 1100, 800);
    w->show();
    AutoMaint* a = AutoMaint::instance();
    a->showModeless();
    activate(a);
    settle();
    return a;
  }
  // A vehicle in slot n: its list record and information file.
  void store(int slot, const QString& name, const VehicleInfo& info) {
    // ASSERT in a void helper leaves only the helper. The calling test goes on after a failure
    // here, and its later failures may only be consequences of this one.
    ASSERT_TRUE(VehicleListFile::writeRecord(slot, VehicleListFile::buildEntry(name, slot)));
    ASSERT_TRUE(VehicleInfoFile::save(slot, info).ok);
  }
  // A vehicle with one row due and one not. Row 0 is due at 42,000 + 3,000 = 45,000, exactly the
  // odometer; row 1 at 44,000 + 6,000 = 50,000, so 5,000 remain. The month "Jun" differs from the
  // clock's March. Fields 5 and 6 stay empty, so tests can write there and see whether a save took
  // place.
  static VehicleInfo van() {
    VehicleInfo v;
    v.fields[1] = QStringLiteral("2010");
    v.fields[2] = QStringLiteral("Ford");
    v.fields[3] = QStringLiteral("Econoline E150");
    v.fields[4] = QStringLiteral("45,000");
    v.fields[7] = QStringLiteral("Jun");
    // Only the seven preset rows get a name; the rows after them stay blank.
    for (int r = 0; r < 7; ++r) v.actions[size_t(r)] = vehicles::presetActionNames()[size_t(r)];
    // The order is interval, months, mileage, date, cost. In the grid these are columns 2 to 6,
    // after the action name in column 1.
    v.schedule[0] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("42,000"), QStringLiteral("3/1/2026"),
                     QStringLiteral("$25.00")};
    v.schedule[1] = {QStringLiteral("6,000"), QStringLiteral("6"), QStringLiteral("44,000"), QStringLiteral("2/1/2026"),
                     QString()};
    return v;
  }
  static int indexOf(AutoMaint* a, const QString& name) { return a->Combo1->findText(name); }
  void choose(AutoMaint* a, const QString& name) {
    // Opening the list can itself ask the save question when the loaded vehicle was changed. A
    // test that chooses again must first save, drop the change or queue an answer.
    ASSERT_TRUE(a->OpenVehicleList());
    const int i = indexOf(a, name);
    // findText gives -1 for a name that is not listed, and selecting -1 would merely clear the
    // selection. The check stops before that.
    ASSERT_GE(i, 0) << name.toStdString();
    a->Combo1->setCurrentIndex(i);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex. Without this
    // line the index would change but no vehicle would load.
    emit a->Combo1->activated(i);
  }
  // An edit of a cell as its end reports it: the editor opened, the text typed, the edit ended.
  static void editCell(AutoMaint* a, int row, int col, const QString& text) {
    a->Grid4->setCurrentCell(row, col);
    emit a->Grid4->editStarted(row, col);
    emit a->Grid4->editTextChanged(text);
    // The text is put into the cell before editEnded is emitted, so a handler that reads the cell
    // at that point finds the new value.
    a->Grid4->setCellText(row, col, text);
    emit a->Grid4->editEnded(row, col);
  }
  static void type(QLineEdit* box, const QString& text) {
    for (QChar c : text) QTest::keyClicks(box, QString(c));
  }
  // QList::last() must not be called on an empty list, so use this only after a step that has
  // asked something.
  const DialogRecord& lastAsked() const { return dialogs_.asked().last(); }
  QStringList askedTitles() const {
    QStringList out;
    for (const DialogRecord& r : dialogs_.asked()) out << r.title;
    return out;
  }
};

TEST_F(AutoMaintTest, OpensWithTheListOrTheNoFilesMessage) {
  AutoMaint* a = open();
  EXPECT_EQ(a->windowTitle(), QStringLiteral("Company Data - Company Vehicle Maintenance Tracker"));
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().title, QStringLiteral("No Files Found"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("Currently there are no Auto Files to view,\rplease use the Create New "
                                             "File Button\rto enter new auto information!"));
  EXPECT_EQ(a->Label4->caption(), QStringLiteral("Today's Date: 3/15/2026"));
  // 2050 down to 1960, both included: 2050 - 1960 + 1 = 91 entries.
  EXPECT_EQ(a->Combo6->count(), 91);
  EXPECT_EQ(a->Combo6->itemText(0), QStringLiteral("2050"));
  EXPECT_EQ(a->Combo7->count(), 43);
  a->RefreshUtilitiesMenu();
  EXPECT_FALSE(a->mUB->isEnabled());
}


// ---- The create routine and the files it writes

// Fills the first create step as a user does.
void fillCreation(AutoMaint* a, const QString& name = QStringLiteral("Van")) {
  // Name, make and odometer are the three entries the first step insists on. The year is optional
  // and the model is left empty on purpose.
  a->Text1[0]->setText(name);
  a->Text1[1]->setText(QStringLiteral("2012"));
  a->Text1[2]->setText(QStringLiteral("Ford"));
  a->Text1[4]->setText(QStringLiteral("12000"));
}

TEST_F(AutoMaintTest, CreateRoutineEndToEndWritesTheFirstVehiclesFiles) {
  AutoMaint* a = open();
  // Drops the message shown on opening, so that askedTitles() below lists the refusals alone.
  dialogs_.clear();
  a->Command7->click();
  EXPECT_EQ(a->CurrentVehicleSlot, 0);
  EXPECT_EQ(a->NewVehiclePending, 9);
  // isHidden() looks at the widget's own state and not at its parents', so the panel checks do not
  // depend on the whole window being on screen.
  EXPECT_FALSE(a->SSPanel2->isHidden());
  EXPECT_EQ(a->Label2->caption(), QStringLiteral("Enter File Name:"));
  EXPECT_EQ(a->Combo6->currentText(), QStringLiteral("2026"));
  // The refusals of the first step, in order.
  a->Command11->click();
  a->Text1[0]->setText(QStringLiteral("  Van  "));
  // Each click reports just the first entry still missing. One entry is supplied between clicks,
  // which gives the order name, make, odometer. The blanks around the name are gone by the time
  // the file is saved as "Van".
  a->Command11->click();
  a->Text1[2]->setText(QStringLiteral("Ford"));
  a->Command11->click();
  EXPECT_EQ(askedTitles(), (QStringList{"Missing Auto File Name", "Missing Make or Model Name", "Missing Odometer Reading"}));
  a->Text1[4]->setText(QStringLiteral("12000"));
  a->Command11->click();
  ASSERT_FALSE(a->SSPanel3->isHidden());
  EXPECT_EQ(a->Grid4->cellText(0, 1), QStringLiteral("Change Oil and Filter"));
  // The defaults appear as plain "3000". A value that was edited comes back grouped, as "4,000"
  // shows further down.
  EXPECT_EQ(a->Grid4->cellText(0, 2), QStringLiteral("3000"));
  EXPECT_EQ(a->Grid4->cellText(6, 3), QString());
  EXPECT_TRUE(a->Label17->isHidden());
  // Back to the information and on again keeps what was typed.
  editCell(a, 0, 2, QStringLiteral("4000"));
  a->Command15->click();
  EXPECT_FALSE(a->SSPanel2->isHidden());
  a->Command11->click();
  EXPECT_EQ(a->Grid4->cellText(0, 2), QStringLiteral("4,000"));
  a->Command12->click();
  EXPECT_FALSE(a->SSPanel4->isHidden());
  EXPECT_FALSE(a->Command13->isHidden());
  a->Command14->click();
  EXPECT_FALSE(a->SSPanel3->isHidden());
  a->Command12->click();
  // No and Cancel leave the creation as it is.
  dialogs_.clear();
  // Two answers for two clicks, used in this order. Neither may write a file or end the creation,
  // which is why the third click can still ask and save.
  dialogs_.answer(AnswerNo).answer(AnswerCancel);
  a->Command13->click();
  a->Command13->click();
  EXPECT_EQ(lastAsked().text, QStringLiteral("New file will be saved as:\rVan\rIs that correct?"));
  EXPECT_EQ(lastAsked().title, QStringLiteral("Create New File"));
  EXPECT_FALSE(fileExists(QStringLiteral("CarMnt1.Fil")));
  dialogs_.answer(AnswerYes);
  a->Command13->click();
  const QByteArray list = readFile(QStringLiteral("CarMnt1.Fil"));
  ASSERT_EQ(list.size(), 150);
  // The name is padded and the slot number stands at the end: 3 letters + 93 blanks + 2 characters
  // for " 1" make 98. The record around this text takes 150 bytes.
  const QString entry = QStringLiteral("Van") + QString(100 - 7, u' ') + QStringLiteral(" 1");
  EXPECT_EQ(VehicleListFile::recordText(list), entry);
  EXPECT_EQ(readFile(QStringLiteral("MCar1.Fil")), QByteArray());
  EXPECT_EQ(readFile(QStringLiteral("RCar1.Fil")), QByteArray());
  const QByteArray info = readFile(QStringLiteral("ACar1.Fil"));
  // The line count does not depend on how many fields are filled; the converted older file below
  // has 325 lines as well.
  EXPECT_EQ(info.count("\r\n"), 325);
  // The year is empty although the year list showed 2026. The file takes what stands in the text
  // boxes, not the list's preselected entry.
  EXPECT_TRUE(info.startsWith("\"NEWW\"\r\n\"\"\r\n\"Ford\"\r\n\"\"\r\n\"12000\"\r\n")) << info.left(60).toStdString();
  // The list shows the new vehicle, and the screen is back to choosing.
  EXPECT_EQ(a->Combo1->count(), 1);
  EXPECT_EQ(a->Combo1->itemText(0), QStringLiteral("Van"));
  EXPECT_EQ(a->NewVehiclePending, 0);
  EXPECT_EQ(a->CreatingNewVehicle, 0);
  EXPECT_TRUE(a->Command13->isHidden());
  EXPECT_TRUE(a->Command7->isEnabled());
}

TEST_F(AutoMaintTest, SlotsAreReusedThenAppendedAndDeletedVehiclesLeaveBlankFiles) {
  store(1, QStringLiteral("Alpha"), van());
  store(2, QStringLiteral("Bravo"), van());
  store(3, QStringLiteral("Charlie"), van());
  AutoMaint* a = open();
  EXPECT_EQ(a->Combo1->count(), 3);
  choose(a, QStringLiteral("Bravo"));
  EXPECT_EQ(a->CurrentVehicleSlot, 2);
  dialogs_.clear();
  dialogs_.answer(AnswerNo).answer(AnswerCancel);
  a->Command8->click();
  a->Command8->click();
  EXPECT_EQ(lastAsked().text, QStringLiteral("Do You really want to delete Bravo file and all its contents?"));
  EXPECT_EQ(lastAsked().defaultButton, 2);
  EXPECT_EQ(VehicleListFile::listedEntries().size(), 3);
  EXPECT_TRUE(a->Command3->isEnabled());  // not confirmed: the view commands again
  dialogs_.answer(AnswerYes);
  a->Command8->click();
  // Deleting does not remove the slot's four files. Each is overwritten with one line holding a
  // quoted blank, and the list record becomes the free mark.
  for (const char* f : {"ACar2.Fil", "GCar2.Fil", "MCar2.Fil", "RCar2.Fil"}) EXPECT_EQ(readFile(f), "\" \"\r\n") << f;
  // Slots count from 1 and the records from 0, so at(1) is slot 2.
  EXPECT_EQ(VehicleListFile::allRecords()->at(1), VehicleListFile::freeMark());
  EXPECT_EQ(a->CurrentVehicleSlot, 0);
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  EXPECT_FALSE(a->Command8->isEnabled());
  EXPECT_FALSE(a->Combo1->isEnabled());
  // The next registration takes the free slot, the one after appends.
  for (const char* name : {"Delta", "Echo"}) {
    a->Command7->click();
    fillCreation(a, QString::fromLatin1(name));
    a->Command11->click();
    dialogs_.answer(AnswerYes);
    a->Command13->click();
  }
  // Delta went to slot 2, the only free one. Echo then found slots 1 to 3 taken and was appended
  // as slot 4, so the list grew by one record, not two.
  const QStringList records = *VehicleListFile::allRecords();
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(VehicleListFile::slotOfEntry(records[1]), 2);
  EXPECT_TRUE(records[1].startsWith(QStringLiteral("Delta ")));
  EXPECT_TRUE(records[3].startsWith(QStringLiteral("Echo ")));
  EXPECT_EQ(a->Combo1->count(), 4);
}

TEST_F(AutoMaintTest, EmptyNamedRecordsAreListedAndNeverTakenOver) {
  // A slot counts as free by its exact mark, not because its text begins with "empty" in some
  // spelling. Slots 1 and 2 only look free, so Cab has to land in slot 3, which is records[2].
  ASSERT_TRUE(VehicleListFile::writeRecord(1, VehicleListFile::buildEntry(QStringLiteral("Empty Truck"), 1)));
  ASSERT_TRUE(VehicleListFile::writeRecord(2, VehicleListFile::buildEntry(QStringLiteral("EMPTY VAN"), 2)));
  ASSERT_TRUE(VehicleListFile::writeRecord(3, VehicleListFile::freeMark()));
  AutoMaint* a = open();
  EXPECT_EQ(a->Combo1->count(), 2);
  EXPECT_GE(indexOf(a, QStringLiteral("Empty Truck")), 0);
  EXPECT_GE(indexOf(a, QStringLiteral("EMPTY VAN")), 0);
  a->Command7->click();
  fillCreation(a, QStringLiteral("Cab"));
  a->Command11->click();
  dialogs_.answer(AnswerYes);
  a->Command13->click();
  const QStringList records = *VehicleListFile::allRecords();
  EXPECT_TRUE(records[0].startsWith(QStringLiteral("Empty Truck")));
  EXPECT_TRUE(records[2].startsWith(QStringLiteral("Cab")));
}

TEST_F(AutoMaintTest, OlderFileIsRewrittenInTheCurrentLayoutAndLoadedAgain) {
  // The older layout has no "NEWW" line: 22 fields come first, then 9 rows of 9 lines, then 4
  // closing lines, 107 in all.
  QByteArray older;
  const char* fields[22] = {"2005", "Honda", "Civic", "88000", "VIN1", "LIC", "Mar", "", "", "", "", "", "", "", "",
                            "", "", "", "", "", "", "note"};
  for (const char* f : fields) older += "\"" + QByteArray(f) + "\"\r\n";
  for (int r = 0; r < 9; ++r) {
    // One preset row and one row with a name of its own. The name "Wash" for row 7 stands apart
    // from the row, among the closing lines.
    const bool used = r == 0 || r == 7;
    older += used ? "\"3000\"\r\n\"3\"\r\n\"86000\"\r\n\"3/5/2014\"\r\n" : "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
    // Filler between a row's date and its cost. A reader that miscounted these four lines would
    // show "x" as the cost and not the $20.00 expected below.
    older += "\"x\"\r\n\"x\"\r\n\"x\"\r\n\"x\"\r\n";
    older += used ? "\"20\"\r\n" : "\"\"\r\n";
  }
  older += "\"Wash\"\r\n\"\"\r\n\"OTHER\"\r\n\"\"\r\n";
  ASSERT_TRUE(VehicleListFile::writeRecord(4, VehicleListFile::buildEntry(QStringLiteral("Old"), 4)));
  writeFile(QStringLiteral("ACar4.Fil"), older);
  AutoMaint* a = open();
  choose(a, QStringLiteral("Old"));
  // Choosing the vehicle was enough to rewrite the file; nothing was saved by hand. This is also
  // why the changed mark is still 0 afterwards.
  const QByteArray now = readFile(QStringLiteral("ACar4.Fil"));
  EXPECT_TRUE(now.startsWith("\"NEWW\"\r\n\"2005\"\r\n"));
  EXPECT_EQ(now.count("\r\n"), 325);
  // The "OTHER" marker exchanged day and month once; the rewrite carries the empty marker.
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("5/3/2014"));
  EXPECT_EQ(a->Grid4->cellText(7, 1), QStringLiteral("Wash"));
  EXPECT_EQ(a->Grid4->cellText(0, 6), QStringLiteral("$20.00"));
  EXPECT_EQ(a->Grid4->cellText(0, 1), QStringLiteral("Change Oil and Filter"));
  EXPECT_EQ(a->CurrentLayoutLoaded, 1);
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  EXPECT_TRUE(a->Label5->isVisible() || !a->Label5->isHidden());  // "Mar" in March
}

TEST_F(AutoMaintTest, OtherDatesAreExchangedAndProgramDatesKept) {
  VehicleInfo v = van();
  v.schedule[0].date = QStringLiteral("5/3/2014");
  v.schedule[1].date = QStringLiteral("25/3/2014");
  store(1, QStringLiteral("Van"), v);
  AutoMaint* a = open();
  choose(a, QStringLiteral("Van"));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("5/3/2014"));  // the program's own file: kept
  QByteArray bytes = readFile(QStringLiteral("ACar1.Fil"));
  // The marker is the quoted line directly before a bare line break. Replacing it on disk makes
  // the same file count as one with exchanged dates.
  bytes.replace("\"\"\r\n\r\n", "\"OTHER\"\r\n\r\n");
  writeFile(QStringLiteral("ACar1.Fil"), bytes);
  choose(a, QStringLiteral("Van"));
  EXPECT_EQ(programState().VehicleFileDateStyle, QStringLiteral("OTHER"));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("3/5/2014"));
  // Only a date that can be read the other way round is exchanged: 5/3 becomes 3/5, while 25/3
  // stays as it is under the same marker.
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("25/3/2014"));
}

TEST_F(AutoMaintTest, SavingWithAnEmptiedOdometerStoresTheLoadedReading) {
  store(1, QStringLiteral("Van"), van());
  AutoMaint* a = open();
  choose(a, QStringLiteral("Van"));
  // Creation refuses an empty odometer, but saving a loaded vehicle does not. It falls back on the
  // reading from loading, and the other edits are still stored.
  a->Text1[4]->clear();
  a->Text1[5]->setText(QStringLiteral("1FT"));
  a->Command10->click();
  const VehicleInfo back = *VehicleInfoFile::load(1);
  EXPECT_EQ(back.fields[4], QStringLiteral("45,000"));
  EXPECT_EQ(back.fields[5], QStringLiteral("1FT"));
  EXPECT_EQ(a->VehicleChangedFlag, 0);
}

TEST_F(AutoMaintTest, AFailedSaveIsReportedKeepsTheMarkAndTheOldFile) {
  store(1, QStringLiteral("Van"), van());
  AutoMaint* a = open();
  choose(a, QStringLiteral("Van"));
  const QByteArray before = readFile(QStringLiteral("ACar1.Fil"));
  a->Text1[5]->setText(QStringLiteral("changed"));
  dialogs_.clear();
  {
    // The information file has 325 lines, nearly all of at least four bytes, so it passes 1,000
    // bytes and cannot be written whole. The limit lives only within this block, so the checks
    // after it run without it.
    const test::FileSizeLimit limit(1000);
    a->Command10->click();
  }
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().text, AutoMaint::kSaveFailed);
  EXPECT_EQ(lastAsked().title, QStringLiteral("Company Vehicle Maintenance Tracker"));
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  EXPECT_EQ(a->VehicleChangedFlag, 1);
  // The old content survives byte for byte, so a save must not touch the existing file before the
  // new content is complete.
  EXPECT_EQ(readFile(QStringLiteral("ACar1.Fil")), before);
  // A failed registration registers nothing.
  dialogs_.answer(AnswerNo);  // the save question of the edited vehicle
  a->Command7->click();
  fillCreation(a, QStringLiteral("Cab"));
  a->Command11->click();
  dialogs_.answer(AnswerYes);
  {
    const test::FileSizeLimit limit(1000);
    a->Command13->click();
  }
  EXPECT_EQ(lastAsked().text, AutoMaint::kSaveFailed);
  // Two list records take only 300 bytes and would have fitted under the limit. A count of 1
  // therefore shows that the list is left alone when the information file fails, not that its own
  // write failed too.
  EXPECT_EQ(VehicleListFile::listedEntries().size(), 1);
  EXPECT_FALSE(a->Command13->isHidden());
}

TEST_F(AutoMaintTest, AFullListRefusesCreation) {
  QByteArray all;
  // The text ends in the slot number, as a real entry does. Writing all the records at once fills
  // the list to kMaxSlots, and creation is then refused on the first click, before anything is
  // typed.
  for (int i = 1; i <= vehicles::kMaxSlots; ++i) all += VehicleListFile::recordBytes(QStringLiteral("V%1 %2").arg(i).arg(i));
  writeFile(QStringLiteral("CarMnt1.Fil"), all);
  AutoMaint* a = open();
  dialogs_.clear();
  a->Command7->click();
  EXPECT_EQ(lastAsked().text, AutoMaint::kListFull);
  EXPECT_EQ(lastAsked().title, QStringLiteral("Create New File"));
  EXPECT_EQ(a->CreatingNewVehicle, 0);
}

// ---- The mended save faults

TEST_F(AutoMaintTest, ViewingOrDroppingTheListAfterAVehicleAsksNothing) {
  store(1, QStringLiteral("Van"), van());
  AutoMaint* a = open();
  choose(a, QStringLiteral("Van"));
  const QByteArray before = readFile(QStringLiteral("ACar1.Fil"));
  a->Command2->click();
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  EXPECT_EQ(a->CurrentVehicleSlot, 0);
  // Cleared here so that the empty list of questions covers both remaining steps, dropping the
  // list and leaving the screen.
  dialogs_.clear();
  EXPECT_TRUE(a->OpenVehicleList());
  a->Command1->click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(readFile(QStringLiteral("ACar1.Fil")), before);
}

TEST_F(AutoMaintTest, TheSaveQuestionAndItsAnswersBeforeCommandsThatLeaveTheVehicle) {
  store(1, QStringLiteral("Van"), van());
  store(2, QStringLiteral("Bus"), van());
  AutoMaint* a = open();
  struct Case {
    const char* command;
    std::function<void(AutoMaint*)> run;
  } cases[] = {
      {"view existing", [](AutoMaint* s) { s->Command2->click(); }},
      {"create", [](AutoMaint* s) { s->Command7->click(); }},
      {"drop down", [](AutoMaint* s) { s->OpenVehicleList(); }},
      {"backup", [](AutoMaint* s) { s->StartVehicleBackup(); }},
      {"exit", [](AutoMaint* s) { s->Command1->click(); }},
  };
  // The cases share one screen. Cancel must leave all of it as it was: changed mark, slot, open
  // screen, file on disk and typed text.
  for (const Case& c : cases) {
    // Without this reset, choose() would ask the save question itself and use up an answer.
    a->VehicleChangedFlag = 0;  // the previous case's edit, dropped
    choose(a, QStringLiteral("Van"));
    a->Text1[6]->setText(QString::fromLatin1(c.command));
    dialogs_.clear();
    dialogs_.answer(AnswerCancel);
    c.run(a);
    ASSERT_EQ(dialogs_.asked().size(), 1) << c.command;
    EXPECT_EQ(lastAsked().text, AutoMaint::kSaveQuestion) << c.command;
    EXPECT_EQ(a->VehicleChangedFlag, 1) << c.command;
    EXPECT_EQ(a->CurrentVehicleSlot, 1) << c.command;
    EXPECT_EQ(Screen::find("AutoMaint"), a) << c.command;
    EXPECT_TRUE(VehicleInfoFile::load(1)->fields[6].isEmpty()) << c.command;
    EXPECT_EQ(a->Text1[6]->text(), QString::fromLatin1(c.command));
  }
  // Yes saves, No drops.
  dialogs_.clear();
  // The question is about the edit left over from the last case, since Cancel kept it. No drops
  // it, so field 6 on disk stays empty.
  dialogs_.answer(AnswerNo);
  a->Command2->click();
  EXPECT_TRUE(VehicleInfoFile::load(1)->fields[6].isEmpty());
  choose(a, QStringLiteral("Van"));
  a->Text1[6]->setText(QStringLiteral("LIC-2"));
  dialogs_.answer(AnswerYes);
  a->Command2->click();
  EXPECT_EQ(VehicleInfoFile::load(1)->fields[6], QStringLiteral("LIC-2"));
}

TEST_F(AutoMaintTest, ExitQuestionCases) {
  // The blocks build on one another through the files. The list holds one vehicle until the third
  // block registers "Cab" in slot 2, and two from then on.
  store(1, QStringLiteral("Van"), van());
  {
    // A loaded vehicle with an emptied odometer is still asked about, and Yes keeps the reading.
    AutoMaint* a = open();
    choose(a, QStringLiteral("Van"));
    a->Text1[4]->clear();
    a->Text1[5]->setText(QStringLiteral("X"));
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    a->close();
    settle();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(lastAsked().text, QStringLiteral("Save changes made to Auto Maintenance before exiting?"));
    // Closing the window offers no Cancel, unlike the question asked by the screen's commands, and
    // its text differs too.
    EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNo);
    EXPECT_EQ(VehicleInfoFile::load(1)->fields[4], QStringLiteral("45,000"));
    EXPECT_EQ(VehicleInfoFile::load(1)->fields[5], QStringLiteral("X"));
  }
  {
    // An incomplete creation: no question, nothing registered.
    AutoMaint* a = open();
    a->Command7->click();
    // Only the make is filled in. With name and odometer missing there is nothing that could be
    // registered, so leaving asks nothing.
    a->Text1[2]->setText(QStringLiteral("Ford"));
    dialogs_.clear();
    a->Command1->click();
    settle();
    EXPECT_TRUE(dialogs_.asked().isEmpty());
    EXPECT_EQ(VehicleListFile::listedEntries().size(), 1);
  }
  {
    // A complete creation closed by the close box: Yes registers it.
    AutoMaint* a = open();
    a->Command7->click();
    fillCreation(a, QStringLiteral("Cab"));
    a->Command11->click();
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    a->close();
    settle();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(VehicleListFile::listedEntries().size(), 2);
    EXPECT_EQ(VehicleInfoFile::load(2)->fields[2], QStringLiteral("Ford"));
  }
  {
    // "Save File & Exit" with an empty name refuses.
    AutoMaint* a = open();
    a->Command7->click();
    dialogs_.clear();
    // The save button checks the name on its own, even when the first step's button was never
    // pressed.
    a->Command13->click();
    EXPECT_EQ(lastAsked().text, QStringLiteral("Please Enter File Name before proceeding further!"));
    EXPECT_EQ(VehicleListFile::listedEntries().size(), 2);
  }
}

TEST_F(AutoMaintTest, EndingTheProgramAsksTheVehicleQuestion) {
  store(1, QStringLiteral("Van"), van());
  AutoMaint* a = open();
  choose(a, QStringLiteral("Van"));
  EXPECT_FALSE(a->hasUnsavedChanges());
  a->Text1[5]->setText(QStringLiteral("X"));
  EXPECT_TRUE(a->hasUnsavedChanges());
  dialogs_.answer(AnswerCancel);
  // Cancel makes endProgram() return false and keeps the edit, so the second call asks again; Yes
  // then saves before it returns true.
  EXPECT_FALSE(Screen::endProgram());
  dialogs_.answer(AnswerYes);
  EXPECT_TRUE(Screen::endProgram());
  EXPECT_EQ(VehicleInfoFile::load(1)->fields[5], QStringLiteral("X"));
}

}  // namespace
}  // namespace qm
