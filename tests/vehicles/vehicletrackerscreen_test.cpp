/*
 * Drives the vehicle maintenance screen the way a user would, clicking its commands, typing into
 * its boxes and schedule grid and answering its message boxes, then checks widget states and the
 * bytes of the files written. The fixture sets a fixed clock, registers the screens and offers the
 * usual path: store() writes a vehicle, open() shows the screen and choose() loads the vehicle.
 * State passes between steps through the list file CarMnt1.Fil, the per-slot files such as
 * ACar1.Fil, the settings records and the screen's own flags. Answers to message boxes are queued
 * through dialogs_ before the command that asks, and are used up in order.
 */
#include "vehicles/vehicletrackerscreen.h"

#include <sys/stat.h>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "platform/browser/drivefolderbrowser.h"

#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "panels/gridbackgroundselector.h"
#include "panels/printpreviewpanel.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/grid/gridcontrol.h"
#include "support/backupstandin.h"
#include "support/filesizelimit.h"

namespace qm {
namespace {

using test::BackupStandIn;
using vehicles::VehicleInfo;
using vehicles::VehicleInfoFile;
using vehicles::VehicleListFile;

// A bare screen under the name WorkArea1, without content of its own. open() gives it a fixed
// place and size and shows it before the tracker comes up, so the tests run against the same
// window arrangement.
class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

// Shared setup and helpers for the tests below. The helpers that use ASSERT macros return void, as
// those macros require, and a failed ASSERT leaves only the helper: the calling test runs on, so a
// failure inside store() or choose() may be followed by further ones.
class VehicleTrackerScreenTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Many expected values hang on this day: the date caption, the year offered for a new file,
    // the registration notice for a vehicle with "Mar", the months left in the schedule, and the
    // refusal of 3/16/2026 as a future date. It must be set before the screen opens.
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    registerForTest<WorkAreaStandIn>();
    registerForTest<VehicleTrackerScreen>();
    // The visits and the whileOpen hook belong to the class, not to an object, so without a reset
    // one test's records could reach the next.
    BackupStandIn::reset();
  }
  // Can be called several times in one test, after the screen was closed or after
  // Screen::destroyAll(), which is how the settings tests get a screen that reads its records
  // afresh. The work area is shown first, then the tracker is shown, activated and given time to
  // settle.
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
  // A vehicle in slot n: its list record and information file.
  void store(int slot, const QString& name, const VehicleInfo& info) {
    // The slot number goes in twice: as the position of the record in the list file and inside the
    // entry text, from which slotOfEntry() reads it back. Both must agree with the number in the
    // name of the information file.
    ASSERT_TRUE(VehicleListFile::writeRecord(slot, VehicleListFile::buildEntry(name, slot)));
    ASSERT_TRUE(VehicleInfoFile::save(slot, info).ok);
  }
  // A vehicle whose numbers put one row on each side of the due limit. With the odometer at
  // 45,000, row 0 gives 3,000 + 42,000 - 45,000 = 0 and is due, and row 1 gives 6,000 + 44,000 -
  // 45,000 = 5,000 and is not. Registration falls in June, so no notice shows in March. Changing a
  // value here shifts the expectations of many tests.
  static VehicleInfo van() {
    VehicleInfo v;
    v.fields[1] = QStringLiteral("2010");
    v.fields[2] = QStringLiteral("Ford");
    v.fields[3] = QStringLiteral("Econoline E150");
    v.fields[4] = QStringLiteral("45,000");
    v.fields[7] = QStringLiteral("Jun");
    // Rows 0 to 6 carry the preset names. Rows from 7 on are for the user's own actions and stay
    // blank here, which the tests on custom rows rely on.
    for (int r = 0; r < 7; ++r) v.actions[size_t(r)] = vehicles::presetActionNames()[size_t(r)];
    // The five values are distance interval, months, last mileage, last date and cost, shown in
    // grid columns 2 to 6. Column 1 holds the action name, and columns 7 to 9 are computed:
    // distance left, time left and the due mark.
    v.schedule[0] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("42,000"), QStringLiteral("3/1/2026"),
                     QStringLiteral("$25.00")};
    v.schedule[1] = {QStringLiteral("6,000"), QStringLiteral("6"), QStringLiteral("44,000"), QStringLiteral("2/1/2026"),
                     QString()};
    return v;
  }
  // Gives -1 when the name is not listed, since findText() does so. choose() therefore checks the
  // index before using it.
  static int indexOf(VehicleTrackerScreen* a, const QString& name) { return a->Combo1->findText(name); }
  // Picks a vehicle from the drop-down as a user does. It needs OpenVehicleList() to succeed, so a
  // vehicle with unsaved changes must be settled first: the save question would come up, and
  // Cancel would keep the old vehicle.
  void choose(VehicleTrackerScreen* a, const QString& name) {
    ASSERT_TRUE(a->OpenVehicleList());
    const int i = indexOf(a, name);
    ASSERT_GE(i, 0) << name.toStdString();
    a->Combo1->setCurrentIndex(i);
    // QComboBox sends activated() only for a choice made by the user, not for setCurrentIndex(),
    // so it is sent by hand here.
    emit a->Combo1->activated(i);
  }
  // An edit of a cell as its end reports it: the editor opened, the text typed, the edit ended.
  static void editCell(VehicleTrackerScreen* a, int row, int col, const QString& text) {
    // The order matters. editStarted goes out while the cell still holds its old text, setCellText
    // then overwrites it, and editEnded comes last with the new text in place. Tests that expect a
    // refused entry to bring the old text back, such as 46000 giving way to 44,000, rely on it. No
    // real editor is opened; tests about keys and focus use QTest instead.
    a->Grid4->setCurrentCell(row, col);
    emit a->Grid4->editStarted(row, col);
    emit a->Grid4->editTextChanged(text);
    a->Grid4->setCellText(row, col, text);
    emit a->Grid4->editEnded(row, col);
  }
  // Sends key events, so the box's key filter and length limit apply. setText() passes both by:
  // typing "Marc" into box 7 leaves "Mar", while setText("March") stays whole.
  static void type(QLineEdit* box, const QString& text) {
    for (QChar c : text) QTest::keyClicks(box, QString(c));
  }
  // QList::last() must not be called on an empty list, so a message must have been recorded since
  // the last dialogs_.clear().
  const DialogRecord& lastAsked() const { return dialogs_.asked().last(); }
  QStringList askedTitles() const {
    QStringList out;
    for (const DialogRecord& r : dialogs_.asked()) out << r.title;
    return out;
  }
};

TEST_F(VehicleTrackerScreenTest, OpensWithTheListOrTheNoFilesMessage) {
  VehicleTrackerScreen* a = open();
  EXPECT_EQ(a->windowTitle(), QStringLiteral("Company Data - Company Vehicle Maintenance Tracker"));
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().title, QStringLiteral("No Files Found"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("Currently there are no Auto Files to view,\rplease use the Create New "
                                             "File Button\rto enter new auto information!"));
  EXPECT_EQ(a->Label4->caption(), QStringLiteral("Today's Date: 3/15/2026"));
  EXPECT_EQ(a->Combo6->count(), 91);
  EXPECT_EQ(a->Combo6->itemText(0), QStringLiteral("2050"));
  EXPECT_EQ(a->Combo7->count(), 43);
  // The menu's entries are brought up to date by this call, so the test makes it before looking at
  // them. With no vehicle listed there is nothing to back up and the entry is off; with one listed
  // it is on, as the command state test checks.
  a->RefreshUtilitiesMenu();
  EXPECT_FALSE(a->mUB->isEnabled());
}

// ---- The create routine and the files it writes

// Fills the first create step as a user does.
void fillCreation(VehicleTrackerScreen* a, const QString& name = QStringLiteral("Van")) {
  // Name, make and odometer are the three entries the first step refuses to go on without. The
  // model, box 3, is left empty on purpose, as it is not demanded.
  a->Text1[0]->setText(name);
  a->Text1[1]->setText(QStringLiteral("2012"));
  a->Text1[2]->setText(QStringLiteral("Ford"));
  a->Text1[4]->setText(QStringLiteral("12000"));
}

TEST_F(VehicleTrackerScreenTest, TheScheduleKeepsAllItsHeadingsWhileANewFileIsCreated) {
  VehicleTrackerScreen* a = open();
  dialogs_.clear();
  a->Command7->click();
  // The flag holds 9 while a creation is under way and returns to 0 once the vehicle is saved.
  ASSERT_EQ(a->NewVehiclePending, 9);
  for (ui::Label* heading : a->ScheduleHeadings) {
    // The array has gaps, so null entries are passed over.
    if (!heading) continue;
    SCOPED_TRACE(heading->caption().toStdString());
    // isHidden() looks at the label's own flag. isVisible() would also be false whenever a panel
    // around the label is hidden, and would say nothing about the heading itself.
    EXPECT_FALSE(heading->isHidden());
  }
}

// Walks through the three steps of a creation: information (SSPanel2), schedule (SSPanel3) and
// confirmation (SSPanel4), with Command11 and Command12 going forward, Command15 and Command14
// going back and Command13 saving. No vehicle file may appear before the final Yes.
TEST_F(VehicleTrackerScreenTest, CreateRoutineEndToEndWritesTheFirstVehiclesFiles) {
  VehicleTrackerScreen* a = open();
  dialogs_.clear();
  a->Command7->click();
  // Slot 0 means that no vehicle is loaded. The new vehicle gets its slot only when it is saved.
  EXPECT_EQ(a->CurrentVehicleSlot, 0);
  EXPECT_EQ(a->NewVehiclePending, 9);
  EXPECT_FALSE(a->SSPanel2->isHidden());
  EXPECT_EQ(a->Label2->caption(), QStringLiteral("Enter File Name:"));
  EXPECT_EQ(a->Combo6->currentText(), QStringLiteral("2026"));
  // The refusals of the first step, in order.
  a->Command11->click();
  // The blanks around the name are dropped on the way: the message and the list record below both
  // hold a plain "Van".
  a->Text1[0]->setText(QStringLiteral("  Van  "));
  a->Command11->click();
  a->Text1[2]->setText(QStringLiteral("Ford"));
  a->Command11->click();
  // One message per click, for the first entry still missing. The three clicks met an empty name,
  // then an empty make, then an empty odometer box.
  EXPECT_EQ(askedTitles(),
            (QStringList{"Missing Auto File Name", "Missing Make or Model Name", "Missing Odometer Reading"}));
  a->Text1[4]->setText(QStringLiteral("12000"));
  a->Command11->click();
  ASSERT_FALSE(a->SSPanel3->isHidden());
  EXPECT_EQ(a->Grid4->cellText(0, 1), QStringLiteral("Change Oil and Filter"));
  // A preset interval stands without a thousands comma. Only an edited cell is formatted, so the
  // 4000 entered below comes back as "4,000", which also shows that going back a step does not
  // fill in the presets again.
  EXPECT_EQ(a->Grid4->cellText(0, 2), QStringLiteral("3000"));
  EXPECT_EQ(a->Grid4->cellText(6, 3), QString());
  EXPECT_FALSE(a->Label17->isHidden());  // the schedule keeps its headings while it is filled in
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
  // Used in order, one for each of the two clicks that follow. Neither may write the list file.
  dialogs_.answer(AnswerNo).answer(AnswerCancel);
  a->Command13->click();
  a->Command13->click();
  EXPECT_EQ(lastAsked().text, QStringLiteral("New file will be saved as:\rVan\rIs that correct?"));
  EXPECT_EQ(lastAsked().title, QStringLiteral("Create New File"));
  EXPECT_FALSE(fileExists(QStringLiteral("CarMnt1.Fil")));
  dialogs_.answer(AnswerYes);
  a->Command13->click();
  const QByteArray list = readFile(QStringLiteral("CarMnt1.Fil"));
  // One vehicle takes one record of 150 bytes.
  ASSERT_EQ(list.size(), 150);
  // The name is filled with blanks to 100 characters, here 3 + 97, and the slot number follows
  // after one more blank.
  const QString entry = QStringLiteral("Van") + QString(97, u' ') + QStringLiteral(" 1");
  EXPECT_EQ(VehicleListFile::recordText(list), entry);
  EXPECT_EQ(readFile(QStringLiteral("MCar1.Fil")), QByteArray());
  EXPECT_EQ(readFile(QStringLiteral("RCar1.Fil")), QByteArray());
  const QByteArray info = readFile(QStringLiteral("ACar1.Fil"));
  EXPECT_EQ(info.count("\r\n"), 325);
  // After the marker come fields 1 to 4. The year line is empty although the year list shows 2026,
  // because nothing was picked or typed into the year box; the model was left empty too.
  EXPECT_TRUE(info.startsWith("\"NEWW\"\r\n\"\"\r\n\"Ford\"\r\n\"\"\r\n\"12000\"\r\n")) << info.left(60).toStdString();
  // The list shows the new vehicle, and the screen is back to choosing.
  EXPECT_EQ(a->Combo1->count(), 1);
  EXPECT_EQ(a->Combo1->itemText(0), QStringLiteral("Van"));
  EXPECT_EQ(a->NewVehiclePending, 0);
  EXPECT_EQ(a->CreatingNewVehicle, 0);
  EXPECT_TRUE(a->Command13->isHidden());
  EXPECT_TRUE(a->Command7->isEnabled());
}

// Follows one slot through its life. Deleting slot 2 of three leaves its record marked as free and
// its files blank, so that slots 1 and 3 keep their numbers. Delta then takes slot 2, and Echo,
// with no free slot left, becomes record 4.
TEST_F(VehicleTrackerScreenTest, SlotsAreReusedThenAppendedAndDeletedVehiclesLeaveBlankFiles) {
  store(1, QStringLiteral("Alpha"), van());
  store(2, QStringLiteral("Bravo"), van());
  store(3, QStringLiteral("Charlie"), van());
  VehicleTrackerScreen* a = open();
  EXPECT_EQ(a->Combo1->count(), 3);
  choose(a, QStringLiteral("Bravo"));
  EXPECT_EQ(a->CurrentVehicleSlot, 2);
  dialogs_.clear();
  // Only Yes deletes. No and Cancel both leave all three records in the list and the vehicle's
  // commands usable.
  dialogs_.answer(AnswerNo).answer(AnswerCancel);
  a->Command8->click();
  a->Command8->click();
  EXPECT_EQ(lastAsked().text, QStringLiteral("Do You really want to delete Bravo file and all its contents?"));
  EXPECT_EQ(lastAsked().defaultButton, 2);
  EXPECT_EQ(VehicleListFile::listedEntries().size(), 3);
  EXPECT_TRUE(a->Command3->isEnabled());  // not confirmed: the view commands again
  dialogs_.answer(AnswerYes);
  a->Command8->click();
  for (const char* f : {"ACar2.Fil", "GCar2.Fil", "MCar2.Fil", "RCar2.Fil"}) EXPECT_EQ(readFile(f), "\" \"\r\n") << f;
  // The list counts from 0 and the slots from 1, so slot 2 is entry 1.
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
  const QStringList records = *VehicleListFile::allRecords();
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(VehicleListFile::slotOfEntry(records[1]), 2);
  EXPECT_TRUE(records[1].startsWith(QStringLiteral("Delta ")));
  EXPECT_TRUE(records[3].startsWith(QStringLiteral("Echo ")));
  EXPECT_EQ(a->Combo1->count(), 4);
}

TEST_F(VehicleTrackerScreenTest, AFailedDeleteSaysSo) {
  store(1, QStringLiteral("Alpha"), van());
  store(2, QStringLiteral("Bravo"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Bravo"));
  // A folder in the fuel log's place cannot be rewritten.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("GCar2.Fil")));
  dialogs_.clear();
  dialogs_.answer(AnswerYes);
  a->Command8->click();
  // The delete question and the report of the failure.
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(lastAsked().text,
            QStringLiteral("The vehicle files could not be deleted!\rCheck that the program folder can "
                           "be written to and try again."));
  EXPECT_EQ(lastAsked().title, QStringLiteral("Delete Current File"));
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
}

// Guards the open vehicle's files against a creation started on top of it. If the creation kept
// slot 1, saving Van could write over Alpha's fuel log, so the slot must fall to 0 first and the
// log must stay the same byte for byte.
TEST_F(VehicleTrackerScreenTest, ACreationStartsAtNoSlotAndLeavesTheOpenVehiclesFuelLog) {
  store(1, QStringLiteral("Alpha"), van());
  writeFile(QStringLiteral("GCar1.Fil"), "\"1/2/2014\"\r\n\"12.5\"\r\n");
  const QByteArray fuel = readFile(QStringLiteral("GCar1.Fil"));
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Alpha"));
  ASSERT_EQ(a->CurrentVehicleSlot, 1);
  a->Command7->click();
  EXPECT_EQ(a->CurrentVehicleSlot, 0);
  fillCreation(a, QStringLiteral("Van"));
  a->Command11->click();
  dialogs_.answer(AnswerYes);
  a->Command13->click();
  EXPECT_EQ(VehicleListFile::listedEntries().size(), 2);
  EXPECT_EQ(readFile(QStringLiteral("GCar1.Fil")), fuel);
}

// A name that merely begins with "Empty", in whatever case, must not pass for a free record. Only
// the third record carries the free mark, so two vehicles are listed and Cab goes into slot 3,
// entry 2, leaving the first two untouched.
TEST_F(VehicleTrackerScreenTest, EmptyNamedRecordsAreListedAndNeverTakenOver) {
  ASSERT_TRUE(VehicleListFile::writeRecord(1, VehicleListFile::buildEntry(QStringLiteral("Empty Truck"), 1)));
  ASSERT_TRUE(VehicleListFile::writeRecord(2, VehicleListFile::buildEntry(QStringLiteral("EMPTY VAN"), 2)));
  ASSERT_TRUE(VehicleListFile::writeRecord(3, VehicleListFile::freeMark()));
  VehicleTrackerScreen* a = open();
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

TEST_F(VehicleTrackerScreenTest, OlderFileIsRewrittenInTheCurrentLayoutAndLoadedAgain) {
  QByteArray older;
  // The older layout has no marker line and starts straight with field 1, the year. These are 22
  // fields, the last of them the free note.
  const char* fields[22] = {"2005", "Honda", "Civic", "88000", "VIN1", "LIC", "Mar", "", "", "", "",
                            "",     "",      "",      "",      "",     "",    "",    "", "", "", "note"};
  for (const char* f : fields) older += "\"" + QByteArray(f) + "\"\r\n";
  // Nine lines a row: interval, months, last mileage and date, four lines whose content must not
  // reach the grid, then the cost. With the 22 fields before and the four lines after, the file
  // has 22 + 81 + 4 = 107 lines, against 325 once rewritten.
  for (int r = 0; r < 9; ++r) {
    const bool used = r == 0 || r == 7;
    older += used ? "\"3000\"\r\n\"3\"\r\n\"86000\"\r\n\"3/5/2014\"\r\n" : "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n";
    older += "\"x\"\r\n\"x\"\r\n\"x\"\r\n\"x\"\r\n";
    older += used ? "\"20\"\r\n" : "\"\"\r\n";
  }
  // The older file names only custom rows, so Wash is expected in row 7, the first after the
  // presets, while row 0 gets its preset name from the program. The third line is the date marker,
  // which causes day and month to be exchanged on loading.
  older += "\"Wash\"\r\n\"\"\r\n\"OTHER\"\r\n\"\"\r\n";
  ASSERT_TRUE(VehicleListFile::writeRecord(4, VehicleListFile::buildEntry(QStringLiteral("Old"), 4)));
  writeFile(QStringLiteral("ACar4.Fil"), older);
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Old"));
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

TEST_F(VehicleTrackerScreenTest, OtherDatesAreExchangedAndProgramDatesKept) {
  VehicleInfo v = van();
  v.schedule[0].date = QStringLiteral("5/3/2014");
  v.schedule[1].date = QStringLiteral("25/3/2014");
  store(1, QStringLiteral("Van"), v);
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("5/3/2014"));  // the program's own file: kept
  QByteArray bytes = readFile(QStringLiteral("ACar1.Fil"));
  // In a saved file the date marker is an empty quoted line followed by a bare line break. Putting
  // OTHER in its place turns the program's own file into one whose dates need exchanging, without
  // touching anything else.
  bytes.replace("\"\"\r\n\r\n", "\"OTHER\"\r\n\r\n");
  writeFile(QStringLiteral("ACar1.Fil"), bytes);
  choose(a, QStringLiteral("Van"));
  EXPECT_EQ(programState().VehicleFileDateStyle, QStringLiteral("OTHER"));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("3/5/2014"));
  // Row 0 was exchanged, from 5/3 to 3/5. This date names no month when read month first, and is
  // expected to stay as it was written.
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("25/3/2014"));
}

TEST_F(VehicleTrackerScreenTest, SavingWithAnEmptiedOdometerStoresTheLoadedReading) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  // An emptied odometer box does not erase the reading: the save falls back on the 45,000 that was
  // loaded, while the other edit in box 5 is stored as typed.
  a->Text1[4]->clear();
  a->Text1[5]->setText(QStringLiteral("1FT"));
  a->Command10->click();
  const VehicleInfo back = *VehicleInfoFile::load(1);
  EXPECT_EQ(back.fields[4], QStringLiteral("45,000"));
  EXPECT_EQ(back.fields[5], QStringLiteral("1FT"));
  EXPECT_EQ(a->VehicleChangedFlag, 0);
}

TEST_F(VehicleTrackerScreenTest, AFailedSaveIsReportedKeepsTheMarkAndTheOldFile) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  const QByteArray before = readFile(QStringLiteral("ACar1.Fil"));
  a->Text1[5]->setText(QStringLiteral("changed"));
  dialogs_.clear();
  {
    // The limit lives only as long as this block, so the file can be read back and later commands
    // can write again.
    const test::FileSizeLimit limit(1000);
    a->Command10->click();
  }
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().text, VehicleTrackerScreen::kSaveFailed);
  EXPECT_EQ(lastAsked().title, QStringLiteral("Company Vehicle Maintenance Tracker"));
  EXPECT_EQ(lastAsked().icon, MessageIcon::Critical);
  EXPECT_EQ(a->VehicleChangedFlag, 1);
  // The old file must survive whole, so a save that breaks off part-way may not have touched it.
  // The changed mark stays at 1 as well, which lets the user try again.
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
  EXPECT_EQ(lastAsked().text, VehicleTrackerScreen::kSaveFailed);
  // Two list records take only 300 bytes and would fit under the limit, so it is the information
  // file that fails. The vehicle must not be listed when that file could not be written. The save
  // button stays in place for another try.
  EXPECT_EQ(VehicleListFile::listedEntries().size(), 1);
  EXPECT_FALSE(a->Command13->isHidden());
}

TEST_F(VehicleTrackerScreenTest, AFullListRefusesCreation) {
  QByteArray all;
  // Fills each slot with a record in use, so there is neither a free one to take over nor room to
  // append.
  for (int i = 1; i <= vehicles::kMaxSlots; ++i)
    all += VehicleListFile::recordBytes(QStringLiteral("V%1 %2").arg(i).arg(i));
  writeFile(QStringLiteral("CarMnt1.Fil"), all);
  VehicleTrackerScreen* a = open();
  dialogs_.clear();
  a->Command7->click();
  EXPECT_EQ(lastAsked().text, VehicleTrackerScreen::kListFull);
  EXPECT_EQ(lastAsked().title, QStringLiteral("Create New File"));
  EXPECT_EQ(a->CreatingNewVehicle, 0);
}

// ---- The mended save faults

TEST_F(VehicleTrackerScreenTest, ViewingOrDroppingTheListAfterAVehicleAsksNothing) {
  // Loading a vehicle fills boxes and grid cells, which must not count as an edit. If it set the
  // changed flag, every command here would ask about saving, and a Yes would rewrite an untouched
  // file.
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  const QByteArray before = readFile(QStringLiteral("ACar1.Fil"));
  a->Command2->click();
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  EXPECT_EQ(a->CurrentVehicleSlot, 0);
  dialogs_.clear();
  EXPECT_TRUE(a->OpenVehicleList());
  a->Command1->click();
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(readFile(QStringLiteral("ACar1.Fil")), before);
}

// Runs each command that leaves the vehicle against an unsaved edit. Cancel must stop the command
// altogether: same vehicle, same edit on the screen, flag still set, file unchanged and, for the
// exit, the screen still open.
TEST_F(VehicleTrackerScreenTest, TheSaveQuestionAndItsAnswersBeforeCommandsThatLeaveTheVehicle) {
  store(1, QStringLiteral("Van"), van());
  store(2, QStringLiteral("Bus"), van());
  VehicleTrackerScreen* a = open();
  struct Case {
    const char* command;
    std::function<void(VehicleTrackerScreen*)> run;
  } cases[] = {
      {"view existing", [](VehicleTrackerScreen* s) { s->Command2->click(); }},
      {"create", [](VehicleTrackerScreen* s) { s->Command7->click(); }},
      {"drop down", [](VehicleTrackerScreen* s) { s->OpenVehicleList(); }},
      {"backup", [](VehicleTrackerScreen* s) { s->StartVehicleBackup(); }},
      {"exit", [](VehicleTrackerScreen* s) { s->Command1->click(); }},
  };
  for (const Case& c : cases) {
    // Needed because Cancel left the edit in place. With the flag still set, the next choose()
    // would meet the save question itself.
    a->VehicleChangedFlag = 0;  // the previous case's edit, dropped
    choose(a, QStringLiteral("Van"));
    // The case's own name serves as the edited text, so a value left from an earlier case would
    // not match.
    a->Text1[6]->setText(QString::fromLatin1(c.command));
    dialogs_.clear();
    dialogs_.answer(AnswerCancel);
    c.run(a);
    ASSERT_EQ(dialogs_.asked().size(), 1) << c.command;
    EXPECT_EQ(lastAsked().text, VehicleTrackerScreen::kSaveQuestion) << c.command;
    EXPECT_EQ(a->VehicleChangedFlag, 1) << c.command;
    EXPECT_EQ(a->CurrentVehicleSlot, 1) << c.command;
    EXPECT_EQ(Screen::find("AutoMaint"), a) << c.command;
    EXPECT_TRUE(VehicleInfoFile::load(1)->fields[6].isEmpty()) << c.command;
    EXPECT_EQ(a->Text1[6]->text(), QString::fromLatin1(c.command));
  }
  // Yes saves, No drops.
  dialogs_.clear();
  // The edit of the last case is still pending, so this No answers for it and the file keeps its
  // empty field.
  dialogs_.answer(AnswerNo);
  a->Command2->click();
  EXPECT_TRUE(VehicleInfoFile::load(1)->fields[6].isEmpty());
  choose(a, QStringLiteral("Van"));
  a->Text1[6]->setText(QStringLiteral("LIC-2"));
  dialogs_.answer(AnswerYes);
  a->Command2->click();
  EXPECT_EQ(VehicleInfoFile::load(1)->fields[6], QStringLiteral("LIC-2"));
}

// The blocks share one folder, so their order counts: the list holds one vehicle after the first
// two, and two once the third has registered Cab, which the last block expects.
TEST_F(VehicleTrackerScreenTest, ExitQuestionCases) {
  store(1, QStringLiteral("Van"), van());
  {
    // A loaded vehicle with an emptied odometer is still asked about, and Yes keeps the reading.
    VehicleTrackerScreen* a = open();
    choose(a, QStringLiteral("Van"));
    a->Text1[4]->clear();
    a->Text1[5]->setText(QStringLiteral("X"));
    dialogs_.clear();
    dialogs_.answer(AnswerYes);
    a->close();
    settle();
    ASSERT_EQ(dialogs_.asked().size(), 1);
    EXPECT_EQ(lastAsked().text, QStringLiteral("Save changes made to Auto Maintenance before exiting?"));
    // The exit by the close box offers only Yes and No, unlike the save question before the other
    // commands, which also takes Cancel.
    EXPECT_EQ(lastAsked().buttons, MessageButtons::YesNo);
    EXPECT_EQ(VehicleInfoFile::load(1)->fields[4], QStringLiteral("45,000"));
    EXPECT_EQ(VehicleInfoFile::load(1)->fields[5], QStringLiteral("X"));
  }
  {
    // An incomplete creation: no question, nothing registered.
    VehicleTrackerScreen* a = open();
    a->Command7->click();
    // Name and odometer are still missing, so there is nothing that could be saved and the exit
    // goes through without a word.
    a->Text1[2]->setText(QStringLiteral("Ford"));
    dialogs_.clear();
    a->Command1->click();
    settle();
    EXPECT_TRUE(dialogs_.asked().isEmpty());
    EXPECT_EQ(VehicleListFile::listedEntries().size(), 1);
  }
  {
    // A complete creation closed by the close box: Yes registers it.
    VehicleTrackerScreen* a = open();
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
    VehicleTrackerScreen* a = open();
    a->Command7->click();
    dialogs_.clear();
    // Pressed straight from the first step, before anything is filled in. The save checks the name
    // itself and does not rely on the earlier step having done so.
    a->Command13->click();
    EXPECT_EQ(lastAsked().text, QStringLiteral("Please Enter File Name before proceeding further!"));
    EXPECT_EQ(VehicleListFile::listedEntries().size(), 2);
  }
}

// Ending the whole program puts the question to the screen too. Cancel makes endProgram() return
// false, so the program goes on; Yes saves the edit and lets it end.
TEST_F(VehicleTrackerScreenTest, EndingTheProgramAsksTheVehicleQuestion) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  EXPECT_FALSE(a->hasUnsavedChanges());
  a->Text1[5]->setText(QStringLiteral("X"));
  EXPECT_TRUE(a->hasUnsavedChanges());
  dialogs_.answer(AnswerCancel);
  EXPECT_FALSE(Screen::endProgram());
  dialogs_.answer(AnswerYes);
  EXPECT_TRUE(Screen::endProgram());
  EXPECT_EQ(VehicleInfoFile::load(1)->fields[5], QStringLiteral("X"));
}

// ---- The schedule grid

TEST_F(VehicleTrackerScreenTest, ScheduleShowsRemainingDistanceTimeAndRedDueMarks) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  EXPECT_FALSE(a->SSPanel3->isHidden());
  EXPECT_FALSE(a->Command4->isEnabled());
  // Row 0: 3,000 + 42,000 - 45,000 = 0, due; due date 6/1/2026 shows 3 mos.
  EXPECT_EQ(a->Grid4->cellText(0, 7), QString());
  // From 3/15 to 6/1 is only about two and a half months, so a month that has begun counts as a
  // full one. The row is due all the same, because the distance alone is enough for the mark.
  EXPECT_EQ(a->Grid4->cellText(0, 8), QStringLiteral("3 mos."));
  EXPECT_EQ(a->Grid4->cellText(0, 9), QStringLiteral("Action Req."));
  EXPECT_EQ(a->Grid4->cellForeColour(0, 9), QColor(255, 0, 0));
  EXPECT_TRUE(a->Grid4->cellBold(0, 9));
  EXPECT_EQ(a->Grid4->cellForeColour(0, 1), QColor(255, 0, 0));
  // Row 1: 6,000 + 44,000 - 45,000 = 5,000, not due.
  EXPECT_EQ(a->Grid4->cellText(1, 7), QStringLiteral("5,000"));
  EXPECT_EQ(a->Grid4->cellText(1, 9), QString());
  EXPECT_EQ(a->Grid4->cellForeColour(1, 1), QColor(0, 0, 0));
  EXPECT_FALSE(a->Label17->isHidden());
  EXPECT_TRUE(a->Label5->isHidden());  // registration in June
}

TEST_F(VehicleTrackerScreenTest, ScheduleEntryChecksAndFormats) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  dialogs_.clear();
  editCell(a, 1, 4, QStringLiteral("46000"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("The Mileage entry Cannot Exceed the Current Odometer Reading!"));
  EXPECT_EQ(lastAsked().title, QStringLiteral("Entry Error"));
  EXPECT_EQ(lastAsked().icon, MessageIcon::Information);
  EXPECT_EQ(a->Grid4->cellText(1, 4), QStringLiteral("44,000"));
  // Below the odometer, so taken and formatted. The distance left follows at once, 6,000 + 44,500
  // - 45,000 = 5,500, and the cursor moves on to the date column.
  editCell(a, 1, 4, QStringLiteral("44500"));
  EXPECT_EQ(a->Grid4->cellText(1, 4), QStringLiteral("44,500"));
  EXPECT_EQ(a->Grid4->cellText(1, 7), QStringLiteral("5,500"));
  EXPECT_EQ(a->Grid4->col(), 5);
  editCell(a, 1, 2, QStringLiteral("7000"));
  EXPECT_EQ(a->Grid4->cellText(1, 2), QStringLiteral("7,000"));
  editCell(a, 1, 6, QStringLiteral("19.5"));
  EXPECT_EQ(a->Grid4->cellText(1, 6), QStringLiteral("$19.50"));
  editCell(a, 1, 5, QStringLiteral("03/14/26"));
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("3/14/2026"));
  // 3/14/2026 plus 6 months is 9/14/2026, one day short of six full months from the clock's date,
  // and shows as 6.
  EXPECT_EQ(a->Grid4->cellText(1, 8), QStringLiteral("6 mos."));
  dialogs_.clear();
  // A refused date leaves the date the cell had.
  editCell(a, 1, 5, QStringLiteral("13/45/26"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("Invalid Date Entered!"));
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("3/14/2026"));
  // A typed future date: refused with the checker on, taken with it off.
  editCell(a, 1, 5, QStringLiteral("03/16/26"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("The Date entry Cannot Exceed the Current Date!"));
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("3/14/2026"));
  a->DateCheckerState = QStringLiteral("OFF");
  editCell(a, 1, 5, QStringLiteral("03/16/26"));
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("3/16/2026"));
  EXPECT_EQ(a->VehicleChangedFlag, 1);
}

TEST_F(VehicleTrackerScreenTest, LastActionDatesTypedInEveryFormAreStoredAsMeant) {
  // Moved to the end of the year before the screen opens, so that the November and September dates
  // below lie in the past. On the usual March day the date checker would refuse them.
  clock_.set(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  dialogs_.clear();
  // Row 0 comes round every 3 months.
  const std::pair<const char*, const char*> cases[] = {
      {"11/15/2026", "11/15/2026"}, {"1/5/2026", "1/5/2026"}, {"11/15/26", "11/15/2026"},
      {"9/1/26", "9/1/2026"},       {"091526", "9/15/2026"},
  };
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    a->Grid4->setCurrentCell(0, 5);
    a->Grid4->setFocus();
    // The focus widget is looked up again for each key: the first key goes to the grid and opens
    // an editor, and the rest must go to that editor.
    for (QChar c : QString::fromLatin1(typed)) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(a->Grid4->cellText(0, 5), QString::fromLatin1(stored));
  }
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  a->Grid4->setCurrentCell(0, 5);
  QTest::keyClick(QApplication::focusWidget(), '1');
  QTest::keyClick(QApplication::focusWidget(), '1');
  // Two digits make no complete date, so the entry is refused and the cell keeps the date of the
  // last case, 9/15/2026.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(lastAsked().text, QStringLiteral("Invalid Date Entered!"));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("9/15/2026"));
  // The time left counts from the date typed.
  editCell(a, 0, 5, QStringLiteral("11/15/2026"));
  // 11/15/2026 plus 3 months is 2/15/2027, seen from 12/28/2026. The count has to carry over the
  // turn of the year.
  EXPECT_EQ(a->Grid4->cellText(0, 8), QStringLiteral("2 mos."));
  // F2 edits the stored date in its own form.
  a->Grid4->setCurrentCell(0, 5);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  EXPECT_EQ(a->Grid4->editText(), QStringLiteral("11/15/2026"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Uses real keys and clicks, since the point is where focus and cursor end up. A refusal shows a
// message while the edit is ending, and afterwards the grid must not be stuck in the editor or
// pull the cursor back to the refused cell.
TEST_F(VehicleTrackerScreenTest, ARefusedLastActionMileageKeepsItsValueAndLeavesTheKeyboardAndMouseFree) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Command4->click();  // View Maintenance
  dialogs_.clear();
  QTableView* view = a->Grid4->view();
  const auto keys = [](const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  };
  const auto clickAt = [view](int row, int col) {
    // Mouse events of a table view go to its viewport. The grid counts its columns one higher than
    // the model does, hence col - 1, while the rows agree.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, col - 1)).center());
    settle();
  };
  // Above the odometer by Enter: refused, and the cell keeps the mileage it had.
  a->Grid4->setCurrentCell(1, 4);
  view->setFocus();
  keys("46000");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().text, QStringLiteral("The Mileage entry Cannot Exceed the Current Odometer Reading!"));
  EXPECT_EQ(a->Grid4->cellText(1, 4), QStringLiteral("44,000"));
  EXPECT_FALSE(a->Grid4->isEditing());
  // Refused as a click leaves the cell: the cell keeps its mileage and the click its cell,
  // where the keys then go.
  a->Grid4->setCurrentCell(1, 4);
  keys("47000");
  clickAt(2, 6);
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(a->Grid4->cellText(1, 4), QStringLiteral("44,000"));
  EXPECT_EQ(std::pair(a->Grid4->row(), a->Grid4->col()), std::pair(2, 6));
  keys("19.5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(a->Grid4->cellText(2, 6), QStringLiteral("$19.50"));
  // Typing replaces the mileage; an emptied one is empty, with no message.
  a->Grid4->setCurrentCell(1, 4);
  keys("44500");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(a->Grid4->cellText(1, 4), QStringLiteral("44,500"));
  a->Grid4->setCurrentCell(1, 4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  // Eight presses are more than the five digits of 44500 need; those left over do nothing.
  for (int i = 0; i < 8; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_EQ(a->Grid4->cellText(1, 4), QString());
  // Still the two refusals from above: neither the accepted mileage nor the emptied cell brought a
  // message.
  EXPECT_EQ(dialogs_.asked().size(), 2);
}

TEST_F(VehicleTrackerScreenTest, KilometresNameTheOdometerMessage) {
  // Saved before open(), because the screen takes the unit from this record when it opens.
  SettingsStore::save(settings::DistanceUnitKilometres, QStringLiteral("1"));
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  dialogs_.clear();
  editCell(a, 1, 4, QStringLiteral("99000"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("The Kilometers entry Cannot Exceed the Current Odometer Reading!"));
}

// A date picked in the calendar goes through the same check as a typed one. 3/20/2026 lies after
// the clock's 3/15 and is refused; with the checker off, 4/1/2026 is taken. After a good pick the
// cursor moves on to the cost column.
TEST_F(VehicleTrackerScreenTest, PickedDatesAndTheRowDueByDistance) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Grid4->setCurrentCell(0, 5);
  emit a->Grid4->currentCellChanged(0, 0, 0, 5, true);
  EXPECT_FALSE(a->MonthView3->isHidden());
  dialogs_.clear();
  emit a->MonthView3->dateClicked(QDate(2026, 3, 20));
  EXPECT_EQ(lastAsked().text, QStringLiteral("The Date entry Cannot Exceed the Current Date!"));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("3/1/2026")) << "the date it had";
  a->Grid4->setCurrentCell(0, 5);
  emit a->MonthView3->dateClicked(QDate(2026, 3, 10));
  EXPECT_EQ(a->Grid4->cellText(0, 5), QStringLiteral("3/10/2026"));
  EXPECT_EQ(a->Grid4->cellText(0, 8), QStringLiteral("3 mos."));
  EXPECT_EQ(a->Grid4->cellText(0, 9), QStringLiteral("Action Req."));  // still due by distance
  EXPECT_EQ(a->Grid4->col(), 6);
  EXPECT_EQ(a->VehicleChangedFlag, 1);
  a->DateCheckerState = QStringLiteral("OFF");
  a->Grid4->setCurrentCell(1, 5);
  emit a->MonthView3->dateClicked(QDate(2026, 4, 1));
  EXPECT_EQ(a->Grid4->cellText(1, 5), QStringLiteral("4/1/2026"));
  // The calendar shows only in the date column.
  a->Grid4->setCurrentCell(1, 6);
  emit a->Grid4->currentCellChanged(1, 5, 1, 6, true);
  EXPECT_TRUE(a->MonthView3->isHidden());
}

TEST_F(VehicleTrackerScreenTest, CursorNeverRestsOnComputedColumnsOrPresetNames) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  struct Case {
    int row, col, wantCol;
  } cases[] = {{3, 7, 6}, {3, 8, 6}, {9, 9, 6}, {0, 1, 2}, {6, 1, 2}, {7, 1, 1}, {2, 3, 3}};
  for (const Case& c : cases) {
    a->Grid4->setCurrentCell(c.row, c.col);
    emit a->Grid4->currentCellChanged(0, 0, c.row, c.col, true);
    EXPECT_EQ(a->Grid4->col(), c.wantCol) << c.row << "," << c.col;
  }
  a->Text1[4]->setText(QStringLiteral("45,000"));
  a->Grid4->setCurrentCell(2, 4);
  emit a->Grid4->clicked();
  // The list of the last-mileage column offers the current odometer reading, so the user need not
  // type it after a service done today.
  EXPECT_EQ(a->Grid4->columnComboList(4), QStringList{QStringLiteral("45,000")});
}

TEST_F(VehicleTrackerScreenTest, OpeningAndLeavingACellWithoutAChangeKeepsItsText) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  QTableView* view = a->Grid4->view();
  // Interval, mileage and date each have an editing form that can differ from the shown one:
  // 42,000 is edited as 42000. Leaving the editor has to turn it back, or simply opening a cell
  // would change its text.
  for (int col : {2, 4, 5}) {
    const QString before = a->Grid4->cellText(0, col);
    a->Grid4->setCurrentCell(0, col);
    view->edit(view->currentIndex());
    ASSERT_TRUE(a->Grid4->isEditing()) << col;
    if (col == 5) {
      EXPECT_EQ(a->Grid4->editText(), QStringLiteral("3/1/2026"));
    }
    if (col == 4) {
      EXPECT_EQ(a->Grid4->editText(), QStringLiteral("42000"));
    }
    QWidget* editor = view->indexWidget(view->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(a->Grid4->cellText(0, col), before) << col;
  }
}

// Named rows 7, 9 and 12 move up to 7, 8 and 9 in their old order. The whole row moves, not just
// the name: the interval 1,000 goes with Detail from row 12 to row 9. The command is offered only
// while the schedule is on show.
TEST_F(VehicleTrackerScreenTest, RemoveBlankActionRowsCompactsTheCustomRows) {
  VehicleInfo v = van();
  v.actions[7] = QStringLiteral("Wash");
  v.actions[9] = QStringLiteral("Wax");
  v.actions[12] = QStringLiteral("Detail");
  v.schedule[12].interval = QStringLiteral("1,000");
  store(1, QStringLiteral("Van"), v);
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->RefreshEditMenu();
  EXPECT_TRUE(a->mERemove->isEnabled());
  a->mERemove->trigger();
  EXPECT_EQ(a->Grid4->cellText(7, 1), QStringLiteral("Wash"));
  EXPECT_EQ(a->Grid4->cellText(8, 1), QStringLiteral("Wax"));
  EXPECT_EQ(a->Grid4->cellText(9, 1), QStringLiteral("Detail"));
  EXPECT_EQ(a->Grid4->cellText(9, 2), QStringLiteral("1,000"));
  EXPECT_EQ(a->Grid4->cellText(12, 1), QString());
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  a->ShowInformationPanel();
  a->RefreshEditMenu();
  EXPECT_FALSE(a->mERemove->isEnabled());
}

// ---- Fields and lists

TEST_F(VehicleTrackerScreenTest, FieldFiltersFormatsAndEnterMoves) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  // The odometer box takes digits and a plus sign in first place only. The year box takes digits.
  // The "Other:" box refuses a typed double quote, the sign that encloses each value in the files,
  // but text set by the program keeps its quotes.
  struct Case {
    int box;
    const char* typed;
    const char* left;
  } cases[] = {{4, "12a", "12"},   {4, "-5", "5"},       {4, "+5", "+5"}, {4, "5+", "5"},
               {1, "19x9", "199"}, {22, "big\"", "big"}, {22, "\"", ""},  {7, "ab", "ab"}};
  for (const Case& c : cases) {
    a->Text1[size_t(c.box)]->clear();
    type(a->Text1[size_t(c.box)], QString::fromLatin1(c.typed));
    EXPECT_EQ(a->Text1[size_t(c.box)]->text(), QString::fromLatin1(c.left)) << c.typed;
  }
  a->Text1[22]->setText(QStringLiteral("a \"quoted\" word"));
  EXPECT_EQ(a->Text1[22]->text(), QStringLiteral("a \"quoted\" word"));
  // Typing stops at the field's length; a longer text from a file stays whole.
  a->Text1[7]->clear();
  type(a->Text1[7], QStringLiteral("Marc"));
  EXPECT_EQ(a->Text1[7]->text(), QStringLiteral("Mar"));
  a->Text1[7]->setText(QStringLiteral("March"));
  EXPECT_EQ(a->Text1[7]->text(), QStringLiteral("March"));
  // Leaving the odometer and the price formats them and recomputes the schedule.
  a->FieldFocusLost(9);
  a->Text1[9]->setText(QStringLiteral("18995.5"));
  a->FieldFocusLost(9);
  // The price is rounded to whole dollars, 18,995.5 to 18,996, though shown with cents. The cost
  // column of the schedule keeps them, as in $19.50.
  EXPECT_EQ(a->Text1[9]->text(), QStringLiteral("$18,996.00"));
  a->Text1[4]->setText(QStringLiteral("45500"));
  a->FieldFocusLost(4);
  EXPECT_EQ(a->Text1[4]->text(), QStringLiteral("45,500"));
  // Leaving the odometer recomputes the schedule: 3,000 + 42,000 - 45,500 = -500, so an overdue
  // distance shows as a negative number. A reading of 0 below empties the box.
  EXPECT_EQ(a->Grid4->cellText(0, 7), QStringLiteral("-500"));
  EXPECT_FALSE(a->Label5->isHidden());  // "March" names the month
  a->Text1[4]->setText(QStringLiteral("0"));
  a->FieldFocusLost(4);
  EXPECT_EQ(a->Text1[4]->text(), QString());
  // Enter moves on: maintenance panel from the odometer into the grid; the information
  // panel from "Other:" to the year box.
  a->Command4->click();
  a->FieldEnterPressed(4);
  EXPECT_EQ(a->Grid4->col(), 1);
  a->Command3->click();
  a->activateWindow();
  // A widget gets the keyboard focus only in the active window, so without this the setFocus()
  // below might have no effect and focusWidget() would not show the box.
  QApplication::setActiveWindow(a);
  a->Text1[22]->setFocus();
  pressKey(a->Text1[22], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), a->Text1[1]);
}

TEST_F(VehicleTrackerScreenTest, APasteIntoTheNameAndMakeBoxesIsCutToFitAndTakenOnOneLine) {
  VehicleTrackerScreen* a = open();
  a->Command7->click();
  ASSERT_EQ(a->Label2->caption(), QStringLiteral("Enter File Name:"));
  struct Case {
    int box;
    QString pasted;
    QString kept;
  } const cases[] = {
      {0, QStringLiteral("Company delivery van number two, the blue one"), QStringLiteral("Company delivery van numb")},
      {0, QStringLiteral("Delivery van\r\nthe blue one"), QStringLiteral("Delivery van the blue one")},
      {2, QStringLiteral("Ford Motor Company of America"), QStringLiteral("Ford Motor Comp")},
      {2, QStringLiteral("Ford\nTransit"), QStringLiteral("Ford Transit")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted.toStdString());
    QLineEdit* box = a->Text1[size_t(c.box)];
    box->clear();
    QGuiApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), c.kept);
  }
  a->Text1[4]->setText(QStringLiteral("12000"));
  dialogs_.clear();
  a->Command11->click();
  // What was kept of the pasted name and make satisfies the first step, which moves on to the
  // schedule without a message.
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_FALSE(a->SSPanel3->isHidden());
}

TEST_F(VehicleTrackerScreenTest, FocusHighlightListsAndTheFirstFocusAfterOpening) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  // The first focus after opening comes from the window and not from the user, so it is passed
  // over: no highlight, no list. The second call on the same box brings both.
  EXPECT_TRUE(a->FirstFocusPending);
  a->FieldFocusReceived(1);
  EXPECT_TRUE(a->Combo6->isHidden());
  EXPECT_NE(a->Text1[1]->palette().color(QPalette::Base), QColor(255, 255, 0));
  a->FieldFocusReceived(1);
  EXPECT_EQ(a->Text1[1]->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_FALSE(a->Combo6->isHidden());
  a->FieldFocusReceived(3);  // no models yet: no model list
  EXPECT_TRUE(a->Combo6->isHidden());
  EXPECT_TRUE(a->Combo8->isHidden());
  a->FieldFocusLost(3);
  // Box 1 was never told that it lost the focus; its highlight must be gone all the same after the
  // focus went to box 3 and left it.
  EXPECT_NE(a->Text1[1]->palette().color(QPalette::Base), QColor(255, 255, 0));
  // A click before a vehicle is chosen.
  dialogs_.clear();
  a->FieldClicked(5);
  EXPECT_EQ(lastAsked().text, QStringLiteral("Please Select an Auto File Name First!"));
  EXPECT_EQ(lastAsked().title, QStringLiteral("Select Auto File Name"));
}

TEST_F(VehicleTrackerScreenTest, PickingYearMakeAndModel) {
  VehicleTrackerScreen* a = open();
  a->Command7->click();
  a->PickYear(a->Combo6->findText(QStringLiteral("2012")));
  EXPECT_EQ(a->Text1[1]->text(), QStringLiteral("2012"));
  a->PickMake(a->Combo7->findText(QStringLiteral("Peugeot")));
  EXPECT_EQ(a->Text1[2]->text(), QStringLiteral("Peugeot"));
  ASSERT_EQ(a->Combo8->count(), 3);
  EXPECT_EQ(a->Combo8->itemText(0), QStringLiteral("405"));
  EXPECT_EQ(a->Combo8->itemText(2), QStringLiteral("Z - Not Listed"));
  // A model belongs to its make, so choosing another make clears it, even if it was typed by hand.
  // The model list is replaced and not added to, which is why 405 is gone below.
  a->Text1[3]->setText(QStringLiteral("typed"));
  a->PickMake(a->Combo7->findText(QStringLiteral("Ford")));
  EXPECT_EQ(a->Text1[3]->text(), QString());
  ASSERT_EQ(a->Combo8->count(), 40);
  int expeditions = 0;
  for (int i = 0; i < 40; ++i) {
    if (a->Combo8->itemText(i) == QStringLiteral("Expedition")) ++expeditions;
    if (i > 0) {
      EXPECT_LE(a->Combo8->itemText(i - 1).compare(a->Combo8->itemText(i), Qt::CaseInsensitive), 0);
    }
  }
  // The list keeps a name that occurs twice, so both entries count towards the 40. The order
  // ignores case, and the "Z" in "Z - Not Listed" keeps that entry at the end.
  EXPECT_EQ(expeditions, 2);
  EXPECT_EQ(a->Combo8->findText(QStringLiteral("405")), -1);
  a->PickModel(a->Combo8->findText(QStringLiteral("Z - Not Listed")));
  EXPECT_EQ(a->Text1[3]->text(), QStringLiteral("Z - Not Listed"));
  // While creating, Enter in "Other:" goes to the new file's name box.
  QApplication::setActiveWindow(a);
  a->Text1[22]->setFocus();
  pressKey(a->Text1[22], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), a->Text1[0]);
  EXPECT_EQ(a->Text1[1]->focusPolicy(), Qt::StrongFocus);  // in the Tab order while creating
}

// ---- Commands, menus and the other screens

struct CommandState {
  const char* name;
  bool enabled;
};

TEST_F(VehicleTrackerScreenTest, CommandStatesThroughTheScreensStates) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  // Reads the states in the fixed order of the heading below. A command added here needs its place
  // in each of the expected rows as well.
  auto states = [a] {
    return std::vector<bool>{a->Command2->isEnabled(),  a->Command3->isEnabled(),  a->Command4->isEnabled(),
                             a->Command5->isEnabled(),  a->Command6->isEnabled(),  a->Command7->isEnabled(),
                             a->Command8->isEnabled(),  a->Command23->isEnabled(), a->Command9->isEnabled(),
                             a->Command10->isEnabled(), a->Command1->isEnabled(),  a->mOCr->isEnabled(),
                             a->mOIn->isEnabled(),      a->mOMnt->isEnabled(),     a->mODel->isEnabled(),
                             a->mOS->isEnabled(),       a->mOGas->isEnabled()};
  };
  //                   C2 C3 C4 C5 C6 C7 C8 C23 C9 C10 C1 mOCr mOIn mOMnt mODel mOS mOGas
  using V = std::vector<bool>;
  EXPECT_EQ(states(), (V{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1})) << "no vehicle";
  choose(a, QStringLiteral("Van"));
  EXPECT_EQ(states(), (V{1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1})) << "maintenance";
  a->Command3->click();
  EXPECT_EQ(states(), (V{1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1})) << "information";
  a->Command5->click();
  EXPECT_FALSE(a->Command5->isEnabled());
  EXPECT_FALSE(a->mOr->isEnabled());
  a->Command4->click();
  a->Command10->click();  // the save records: every command again
  EXPECT_EQ(states(), (V{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})) << "after save";
  a->Command7->click();
  EXPECT_EQ(states(), (V{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0})) << "creating";
  // Called directly to show that it does not turn the view commands on during a creation, when
  // there is no saved vehicle to view.
  a->EnableViewCommands();
  EXPECT_FALSE(a->Command3->isEnabled());
  fillCreation(a);
  a->Command11->click();
  a->RefreshEditMenu();
  EXPECT_TRUE(a->mERemove->isEnabled());
  a->Command12->click();
  EXPECT_EQ(states(), (V{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0})) << "third step";
  a->RefreshEditMenu();
  EXPECT_FALSE(a->mERemove->isEnabled());
  // By now the creation has all it needs, so leaving it brings the save question. Yes registers
  // the vehicle and takes the screen back to choosing.
  dialogs_.answer(AnswerYes);  // a complete creation: the save question
  a->Command2->click();
  EXPECT_TRUE(a->Command12->isHidden());
  EXPECT_EQ(states(), (V{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1})) << "listed again";
  a->RefreshUtilitiesMenu();
  EXPECT_TRUE(a->mUB->isEnabled());
}

TEST_F(VehicleTrackerScreenTest, BackupAndRestoreHandTheFilesOver) {
  registerForTest<BackupStandIn>();
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Text1[5]->setText(QStringLiteral("edited"));
  dialogs_.clear();
  // Cancel stops the backup before its screen opens. No drops the edit and goes on, so the files
  // handed over are the ones last saved.
  dialogs_.answer(AnswerCancel);
  a->mUB->trigger();
  EXPECT_TRUE(BackupStandIn::visits.isEmpty());
  dialogs_.answer(AnswerNo);
  a->mUB->trigger();
  ASSERT_EQ(BackupStandIn::visits.size(), 1);
  EXPECT_EQ(BackupStandIn::visits[0].code, 26);
  EXPECT_EQ(BackupStandIn::visits[0].mode, 0);
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  // The restore asks nothing and lists what the restored list holds.
  a->Text1[5]->setText(QStringLiteral("edited again"));
  // Runs while the restore screen is open and adds a second vehicle, as a restored list file
  // might. The tracker must read the list again afterwards to show two.
  BackupStandIn::whileOpen = [] {
    ASSERT_TRUE(VehicleListFile::writeRecord(2, VehicleListFile::buildEntry(QStringLiteral("Bus"), 2)));
  };
  dialogs_.clear();
  a->mUR->trigger();
  EXPECT_EQ(BackupStandIn::visits.last().code, 27);
  EXPECT_EQ(BackupStandIn::visits.last().mode, 99);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_EQ(a->Combo1->count(), 2);
  // The lists are filled again after a restore. The count of 91 shows that the years were not
  // added a second time.
  EXPECT_EQ(a->Combo6->count(), 91);
  EXPECT_TRUE(a->Command2->isEnabled());
  // Neither edit reached the file: the first was dropped by No, the second by the restore, which
  // replaces the files and so asks nothing.
  EXPECT_TRUE(VehicleInfoFile::load(1)->fields[5].isEmpty());
}

TEST_F(VehicleTrackerScreenTest, ColourQuestionAfterABackgroundWasApplied) {
  VehicleTrackerScreen* a = open();
  a->OpenGridBackgroundSelector();
  EXPECT_FALSE(a->SSPanel9->isHidden());
  a->SSPanel9->SelectGridBackground(1);  // the default colour
  EXPECT_TRUE(a->SSPanel9->isHidden());
  // Even choosing the default colour counts as a change. With no vehicle loaded, the colour
  // question is the only one asked on leaving.
  EXPECT_EQ(a->GridBackgroundChanged, 1);
  dialogs_.clear();
  a->Command1->click();
  settle();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().text, QStringLiteral("Save changes made to Panel Color/Background?"));
  EXPECT_EQ(lastAsked().title, QStringLiteral("Color Changes"));
}

TEST_F(VehicleTrackerScreenTest, RightButtonEscapeAndHelp) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Command3->click();
  releaseMouse(a->SSFrame1, Qt::LeftButton);
  EXPECT_FALSE(a->mO->isVisible());
  releaseMouse(a->SSFrame1, Qt::RightButton);
  EXPECT_TRUE(a->mO->isVisible());
  a->mO->hide();
  EXPECT_EQ(a->currentHelpTopic(), 5070);
  a->SSPanel80->showPanel();
  EXPECT_EQ(a->currentHelpTopic(), 1014);
  // Esc: the print panel, the enlarged picture, the chooser, then "Exit".
  EXPECT_TRUE(a->CloseOpenPanelOnEscape());
  EXPECT_FALSE(a->SSPanel80->isShown());
  // Both are open at once, to show the order: each Esc closes one panel, the enlarged picture
  // before the chooser. When nothing is left to close, Esc leaves the screen.
  a->SSPanel13->show();
  a->SSPanel12->show();
  a->CloseOpenPanelOnEscape();
  EXPECT_TRUE(a->SSPanel13->isHidden());
  EXPECT_FALSE(a->SSPanel12->isHidden());
  a->CloseOpenPanelOnEscape();
  EXPECT_TRUE(a->SSPanel12->isHidden());
  a->CloseOpenPanelOnEscape();
  settle();
  EXPECT_EQ(Screen::find("AutoMaint"), nullptr);
}

// ---- Units and the date checker

TEST_F(VehicleTrackerScreenTest, UnitRecordsCaptionsAndTheCreationsIntervals) {
  struct Case {
    const char* record;
    int km;
  } cases[] = {{"", 0}, {"0", 0}, {"1", 1}, {"abc", 0}, {"1.2", 1}};
  for (const Case& c : cases) {
    SettingsStore::save(settings::DistanceUnitKilometres, QString::fromLatin1(c.record));
    VehicleTrackerScreen* a = open();
    EXPECT_EQ(a->UseKilometres, c.km) << c.record;
    EXPECT_EQ(a->Label9->caption(), c.km ? QStringLiteral("Kms.") : QStringLiteral("Miles")) << c.record;
    EXPECT_EQ(a->mOKm->isVisible(), c.km == 1) << c.record;
    // The unit is read when the screen is built, so each case needs a new one. The same holds for
    // the date checker records further down.
    Screen::destroyAll();
  }
  SettingsStore::save(settings::DistanceUnitKilometres, QStringLiteral("0"));
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  // Choosing the checked unit writes nothing.
  SettingsStore::save(settings::DistanceUnitKilometres, QStringLiteral("untouched"));
  a->mOProgMiles->trigger();
  EXPECT_EQ(SettingsStore::loadText(settings::DistanceUnitKilometres), QStringLiteral("untouched"));
  EXPECT_TRUE(a->mOProgMiles->isChecked());
  choose(a, QStringLiteral("Van"));
  a->mOProgKilo->trigger();
  EXPECT_EQ(SettingsStore::loadText(settings::DistanceUnitKilometres), QStringLiteral("1"));
  EXPECT_TRUE(a->mOProgKilo->isChecked());
  EXPECT_FALSE(a->mOProgMiles->isChecked());
  EXPECT_EQ(a->Label13->caption(), QStringLiteral("Kilometer"));
  EXPECT_EQ(a->Label17->caption(), QStringLiteral("Kilometers"));
  EXPECT_EQ(a->Grid4->cellText(0, 2), QStringLiteral("3,000"));  // numbers never converted
  EXPECT_EQ(a->Text1[4]->text(), QStringLiteral("45,000"));
  EXPECT_EQ(a->VehicleChangedFlag, 0);
  // During a creation the preset intervals follow the unit, typed values included.
  a->Command7->click();
  fillCreation(a);
  a->Command11->click();
  editCell(a, 0, 2, QStringLiteral("4000"));
  a->mOProgMiles->trigger();
  // Switching the unit puts the presets of that unit back, 3000 for miles and 5000 for kilometres,
  // and the 4000 just typed is lost. This holds only during a creation; in a stored vehicle only
  // the captions change.
  EXPECT_EQ(a->Grid4->cellText(0, 2), QStringLiteral("3000"));
  a->mOProgKilo->trigger();
  EXPECT_EQ(a->Grid4->cellText(0, 2), QStringLiteral("5000"));
  EXPECT_EQ(a->Grid4->cellText(3, 2), QStringLiteral("48000"));
  EXPECT_TRUE(a->SSPanel6[2]->caption().contains(QStringLiteral("Interval Kilometers and Months  between")));
}

TEST_F(VehicleTrackerScreenTest, DateCheckerRecordAndCaption) {
  struct Case {
    const char* record;
    const char* state;
    const char* caption;
  } cases[] = {{" OFF ", "OFF", "Turn ON Date Checker"},
               {"off", "", "Turn OFF Date Checker"},
               {"", "", "Turn OFF Date Checker"}};
  for (const Case& c : cases) {
    SettingsStore::save(settings::DateCheckerSwitch, QString::fromLatin1(c.record));
    VehicleTrackerScreen* a = open();
    EXPECT_EQ(a->DateCheckerState, QString::fromLatin1(c.state)) << c.record;
    a->RefreshDateCheckerCaption();
    EXPECT_EQ(a->DisableDateChecker->text(), QString::fromLatin1(c.caption)) << c.record;
    Screen::destroyAll();
  }
  VehicleTrackerScreen* a = open();
  a->RefreshDateCheckerCaption();
  a->DisableDateChecker->trigger();
  EXPECT_EQ(a->DateCheckerState, QStringLiteral("OFF"));
  EXPECT_EQ(SettingsStore::loadText(settings::DateCheckerSwitch), QStringLiteral("OFF"));
  a->DisableDateChecker->trigger();
  // The checker being on is stored as an empty record, the same as when nothing was ever saved.
  EXPECT_EQ(a->DateCheckerState, QString());
  EXPECT_EQ(SettingsStore::loadText(settings::DateCheckerSwitch), QString());
}

// ---- The picture

QString writePicture(const QString& path, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::darkCyan);
  image.save(path, "JPG");
  return path;
}

TEST_F(VehicleTrackerScreenTest, PictureShownFittedAndPlacedInTheGeneralFrame) {
  VehicleInfo v = van();
  v.picturePath = writePicture(path(QStringLiteral("van.jpg")), QSize(200, 200));
  store(1, QStringLiteral("Van"), v);
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Command3->click();
  EXPECT_FALSE(a->Image2->isHidden());
  EXPECT_FALSE(a->Label3[23]->isHidden());
  const QRect frame = a->designRect(a->SSFrame1);
  const QRectF r = a->vehiclePictureRect();
  // Position and size limits are shares of the frame in design units, so they hold at any window
  // size. The picture starts at 70% of the width and 38% of the height, and may fill at most 19%
  // and 60% of them.
  EXPECT_DOUBLE_EQ(r.left(), 0.7 * frame.width());
  EXPECT_DOUBLE_EQ(r.top(), 0.38 * frame.height());
  EXPECT_LE(r.width(), 0.19 * frame.width());
  EXPECT_LE(r.height(), 0.6 * frame.height());
  // The enlarged view names the vehicle.
  a->ShowEnlargedPicture(v.picturePath);
  EXPECT_FALSE(a->SSPanel13->isHidden());
  EXPECT_EQ(a->SSPanel13->caption(), QStringLiteral("Van"));
  EXPECT_EQ(a->Label25[1]->caption(), QStringLiteral("Make: Ford"));
  a->SSCommand7->click();
  EXPECT_TRUE(a->SSPanel13->isHidden());
}

TEST_F(VehicleTrackerScreenTest, MissingPipeAndFolderPicturesLoadNothingQuietly) {
  QDir(folder_.path()).mkdir(QStringLiteral("afolder"));
  const QString fifo = path(QStringLiteral("apipe"));
  // Opening a pipe that nobody writes to would block. The screen therefore has to see that the
  // path is no ordinary file before it opens it, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  for (const QString& p : {path(QStringLiteral("moved.jpg")), path(QStringLiteral("afolder")), fifo,
                           QStringLiteral("C:\\Pictures\\van.jpg")}) {
    VehicleInfo v = van();
    v.picturePath = p;
    store(1, QStringLiteral("Van"), v);
    VehicleTrackerScreen* a = open();
    dialogs_.clear();
    choose(a, QStringLiteral("Van"));
    EXPECT_TRUE(a->Image2->isHidden()) << p.toStdString();
    EXPECT_TRUE(dialogs_.asked().isEmpty()) << p.toStdString();
    EXPECT_EQ(a->VehiclePicturePath, p);
    a->Command10->click();
    // A picture that cannot be shown now may be back later, so saving the vehicle must not drop
    // its path.
    EXPECT_EQ(VehicleInfoFile::load(1)->picturePath, p);  // the path is kept
    Screen::destroyAll();
  }
}

TEST_F(VehicleTrackerScreenTest, ChooserEntersAndDeletesThePictureAndRemembersTheFolder) {
  QDir(folder_.path()).mkdir(QStringLiteral("pics"));
  writePicture(path(QStringLiteral("pics/car.jpg")), QSize(300, 200));
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Command3->click();
  a->SSCommand3->click();
  EXPECT_FALSE(a->SSPanel12->isHidden());
  EXPECT_FALSE(a->Chooser->SSCommand4->isEnabled());
  EXPECT_TRUE(a->Chooser->Image4->isHidden());
  a->Chooser->browser()->folderList()->setPath(path(QStringLiteral("pics")));
  settle();
  auto* files = a->Chooser->browser()->fileList();
  ASSERT_EQ(files->count(), 1);
  files->setCurrentRow(0);
  // The preview is what turns on the button that enters the picture; selecting the file in the
  // list is not enough to rely on here, so the call is made directly.
  a->Chooser->PreviewPictureFile();
  EXPECT_TRUE(a->Chooser->SSCommand4->isEnabled());
  a->Chooser->SSCommand4->click();
  EXPECT_TRUE(a->SSPanel12->isHidden());
  EXPECT_EQ(a->VehiclePicturePath, path(QStringLiteral("pics/car.jpg")));
  EXPECT_FALSE(a->Image2->isHidden());
  EXPECT_EQ(a->VehicleChangedFlag, 1);
  // The folder of the chosen picture is remembered with a slash at its end.
  EXPECT_EQ(SettingsStore::loadFolderSetting(QStringLiteral("GColor14.Fil")), path(QStringLiteral("pics")) + u'/');
  // Leaving now asks; No keeps the stored picture as it was.
  dialogs_.clear();
  dialogs_.answer(AnswerNo);
  a->Command2->click();
  EXPECT_EQ(lastAsked().text, VehicleTrackerScreen::kSaveQuestion);
  EXPECT_TRUE(VehicleInfoFile::load(1)->picturePath.isEmpty());
  // Delete, then save: an empty path, and the next load shows none.
  VehicleInfo v = van();
  v.picturePath = path(QStringLiteral("pics/car.jpg"));
  // Writes the file behind the open screen. That works because Command2 has just let go of the
  // vehicle, so the next choose() asks nothing and loads the new content.
  store(1, QStringLiteral("Van"), v);
  choose(a, QStringLiteral("Van"));
  a->Command3->click();
  EXPECT_FALSE(a->Image2->isHidden());
  a->SSCommand3->click();
  a->Chooser->SSCommand6->click();
  EXPECT_TRUE(a->Image2->isHidden());
  a->Command10->click();
  EXPECT_TRUE(VehicleInfoFile::load(1)->picturePath.isEmpty());
  choose(a, QStringLiteral("Van"));
  EXPECT_TRUE(a->Image2->isHidden());
}

TEST_F(VehicleTrackerScreenTest, TypingIntoAScheduleCellKeepsTheKeyThatOpenedIt) {
  store(1, QStringLiteral("Van"), van());
  VehicleTrackerScreen* a = open();
  choose(a, QStringLiteral("Van"));
  a->Command4->click();  // View Maintenance
  QTableView* view = a->Grid4->view();
  // A cell opened without typing shows its text in the mask's form.
  a->Grid4->setCurrentCell(1, 4);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_F2);
  ASSERT_TRUE(a->Grid4->isEditing());
  // Tells the two ways into a cell apart. F2 opens it on the present text in editing form, 44000
  // without its comma; a typed digit replaces the text and becomes the first character of the new
  // one.
  EXPECT_FALSE(a->Grid4->editOpenedByKey());
  EXPECT_EQ(a->Grid4->editText(), QStringLiteral("44000"));
  // A cell opened by its first typed digit keeps that digit.
  a->Grid4->setCurrentCell(0, 4);
  ASSERT_FALSE(a->Grid4->isEditing());
  view->setFocus();
  QTest::keyClick(view, Qt::Key_4);
  ASSERT_TRUE(a->Grid4->isEditing());
  EXPECT_TRUE(a->Grid4->editOpenedByKey());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4500"));
  // The opening 4 followed by 4500. If the opening key were lost or selected and typed over, only
  // 4500 would remain.
  EXPECT_EQ(a->Grid4->editText(), QStringLiteral("44500"));
}

}  // namespace
}  // namespace qm
