// The fuel tracker, history and calculator panels, each built alone in a panel of a small
// stand-in for the vehicle tracker screen.
#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QTableView>
#include <QTest>

#include "platform/calendar/monthcalendar.h"
#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "support/fixture.h"
#include "vehiclehistory/fueltracker.h"
#include "vehiclehistory/historypanel.h"
#include "vehiclehistory/mileagecalculatorpanel.h"
#include "vehiclehistory/repairspanel.h"
#include "vehiclehistory/vehiclehistoryhost.h"

namespace qm::vehiclehistory {
namespace {

// Answers the panels from plain public fields and records what they ask for. Tests set slot,
// dayFirst, km, checker, loaded and odometer as input, and read changed, enabled, shownPanels and
// status as the effect. The getters read the fields at each call, so a test may alter them after a
// panel has been built.
class StandInHost : public VehicleHistoryHost {
 public:
  StandInHost() {
    window.resize(1000, 700);
    panel = new ui::Panel3D(&window);
    panel->setGeometry(0, 0, 998, 557);
    panel->hide();  // as the screen's work panels start
  }
  void placeHistoryControl(QWidget* w, const QString& name, const QRect& t) override {
    w->setObjectName(name);
    // Positions arrive in units of which 15 make a pixel, so 1500 becomes 100. The integer
    // division drops any remainder.
    w->setGeometry(t.left() / 15, t.top() / 15, t.width() / 15, t.height() / 15);
  }
  void setHistoryControlFont(QWidget* w, const QFont& f) override { w->setFont(f); }
  int vehicleSlot() const override { return slot; }
  bool vehicleDayFirst() const override { return dayFirst; }
  void markVehicleChanged() override { changed = true; }
  bool vehicleChanged() const override { return changed; }
  // The question goes through message(), so the answer a test has set with dialogs_ decides it.
  // Only No clears the change mark here; after Cancel the mark stays and the next call asks again.
  // Nothing is saved on Yes, as this host has nothing to save.
  int promptSaveVehicleChanges() override {
    const int a = message(QStringLiteral("save?"), 35, QStringLiteral("Save"));
    if (a == AnswerNo) changed = false;
    return a;
  }
  bool useKilometres() const override { return km; }
  bool dateCheckerOn() const override { return checker; }
  QString odometerReading() const override { return odometer; }
  void hideWorkPanels(bool) override {
    panel->hide();
    ++hides;
  }
  // Turns on every command the map holds, which also wipes the note of which panel was on show.
  void enableViewCommands() override {
    for (auto it = enabled.begin(); it != enabled.end(); ++it) it.value() = true;
  }
  void setViewCommandEnabled(WorkPanel p, bool on) override { enabled[p] = on; }
  bool viewCommandEnabled(WorkPanel p) const override { return enabled.value(p, true); }
  // Shows no widget: the request is recorded and the panel's own command goes off. All commands
  // are enabled first, so just one is off afterwards.
  void showWorkPanel(WorkPanel p) override {
    shownPanels.append(p);
    enableViewCommands();
    enabled[p] = false;
  }
  bool vehicleCommandsEnabled() const override { return loaded; }
  void popUpOptionsMenu(QPoint) override {}
  void setStatusText(const QString& t) override { status = t; }
  QString screenCaption() const override { return QStringLiteral("Tracker"); }
  QColor normalTextBoxColour() const override { return Qt::white; }
  void reportSaveFailure() override { failures++; }

  QWidget window;
  // A child of window, which deletes it; the panels under test are built inside it.
  ui::Panel3D* panel = nullptr;
  int slot = 1;
  bool dayFirst = false;
  bool changed = false;
  bool km = false;
  bool checker = true;
  bool loaded = true;
  // Kept as display text with its comma, since the panels have to read the number out of it. The
  // reading checks below use 50,000 as their upper limit unless a test changes it.
  QString odometer = QStringLiteral("50,000");
  // A command that is off marks its panel as the one on show. The calculator test sets Repairs to
  // false to play that part.
  QMap<WorkPanel, bool> enabled{{WorkPanel::Information, true},
                                {WorkPanel::Maintenance, true},
                                {WorkPanel::Repairs, true},
                                {WorkPanel::History, true},
                                {WorkPanel::Fuel, true}};
  QList<WorkPanel> shownPanels;
  QString status;
  int hides = 0;
  int failures = 0;
};

// Gives the bytes of a stored log: each text in quotes on a line of its own, ended by CR LF. Seven
// texts in a row make one fuel entry, so empty cells must be given as empty texts to keep the
// later ones in place.
QByteArray items(const QStringList& texts) {
  QByteArray out;
  for (const QString& t : texts) out += '"' + t.toLatin1() + "\"\r\n";
  return out;
}

// A panel's grid driven as the user drives it: keys to the widget with the focus, clicks on
// the grid's cells (a heading row and a fixed column).
class GridKeysTest : public test::QmTest {
 protected:
  // The derived fixtures build their panel on first use, so the first call of this may create the
  // grid along with its panel.
  virtual GridControl& grid() = 0;
  // The panel on screen with the focus in the grid, for keys typed as the user types them.
  void showForKeys() {
    host_.window.show();
    host_.panel->show();
    host_.window.activateWindow();
    // Keys go to QApplication::focusWidget(), which is null while no window of the program is
    // active, so the focus can be set only after this wait. A failed ASSERT leaves this helper but
    // not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_.window));
    grid().setFocus();
  }
  // Each key to the widget with the focus: the first opens the current cell's editor.
  static void keys(const QString& text) {
    // The focus widget is asked for again at each character, because the first key opens an editor
    // that takes the focus from the grid.
    for (QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }
  static void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    // Work that the key press has posted to the event queue is done before the caller looks at the
    // cells, the cursor or the focus.
    QApplication::processEvents();
  }
  // The cell made current, the keys typed and Enter.
  void keyIn(int row, int col, const QString& text) {
    grid().setCurrentCell(row, col);
    keys(text);
    press(Qt::Key_Return);
  }
  // A click on a cell of the grid's view, as the mouse gives it.
  void clickAt(int row, int col) {
    QTableView* v = grid().view();
    // The grid's numbers count the heading row and the fixed column, the view's model does not:
    // cell (3, 5) is model index (2, 4). visualRect() answers in viewport coordinates, which is
    // why the click goes to the viewport and not to the view.
    const QPoint at = v->visualRect(v->model()->index(row - 1, col - 1)).center();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
  }

  // Lives in the base class, so it is destroyed after the panels held by the derived fixtures,
  // which keep a pointer to it and sit inside its window.
  StandInHost host_;
};

// ---------------------------------------------------------------------------------------
// Fuel tracker

class FuelTrackerTest : public GridKeysTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // Today is fixed at 15 March 2026 for the date checks: 3/14 can be entered, 3/16 lies in the
    // future.
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
  }
  // Built at the first call, so a test can set the host's fields or write a file beforehand.
  FuelTracker& tracker() {
    if (!fuel_) fuel_ = std::make_unique<FuelTracker>(&host_, host_.panel);
    return *fuel_;
  }
  GridControl& grid() override { return *tracker().Grid3; }
  // Types text into a cell as an accepted edit does: the click, the editor opening, the text, the end.
  void type(int row, int col, const QString& text) {
    grid().setCurrentCell(row, col);
    tracker().clickCell();
    // setCellText on the next line overwrites the old text, yet a refused entry must bring it
    // back. The tracker therefore has to learn it before that point, and the order of click,
    // editStarted, text and endEdit must stay as it is.
    emit grid().editStarted(row, col);
    grid().setCellText(row, col, text);
    tracker().endEdit(row, col);
  }
  // Calls the click handler directly, so the window need not be shown or active.
  void click(int row, int col) {
    grid().setCurrentCell(row, col);
    tracker().clickCell();
  }
  // In the order distance, fuel, average, cost.
  QStringList totals() {
    FuelTracker& t = tracker();
    return {t.Label15->caption(), t.Label49->caption(), t.Label50->caption(), t.Label51->caption()};
  }

  std::unique_ptr<FuelTracker> fuel_;
};

TEST_F(FuelTrackerTest, TheLogReadsIntoTheGridWithItsTotalsAndIsWrittenBackTheSame) {
  // No file: empty grid and empty totals.
  tracker().ReadFuelLog();
  EXPECT_EQ(totals(), QStringList({"", "", "", ""}));
  // A 0-byte file: zero totals.
  writeFile("GCar1.Fil", QByteArray());
  tracker().ReadFuelLog();
  EXPECT_EQ(totals(), QStringList({"0.00    ", "0.00    ", "0.00        ", "$0.00     "}));

  // Already in the form the log is saved in, with commas and two decimals, so that writing it back
  // can be compared byte for byte.
  const QByteArray log = items({"3/15/2014", "12,345", "12,600", "255", "10.20", "25.00", "$32.50",  //
                                "3/20/2014", "12,600", "12,900", "300", "12.00", "25.00", "$40.00"});
  writeFile("GCar1.Fil", log);
  tracker().ReadFuelLog();
  EXPECT_EQ(grid().cellText(1, 1), "3/15/2014");
  EXPECT_EQ(grid().cellText(1, 2), "12,345         ");
  EXPECT_EQ(grid().cellText(2, 7), "$40.00  ");
  // 255 + 300 = 555 and 10.20 + 12.00 = 22.20. The average is 555 / 22.20 = 25, taken from the
  // sums and not from the two rates; the cost is 32.50 + 40.00.
  EXPECT_EQ(totals(), QStringList({"555.00    ", "22.20    ", "25.00        ", "$72.50     "}));
  ASSERT_TRUE(tracker().WriteFuelLog());
  EXPECT_EQ(readFile("GCar1.Fil"), log);
  // Reading fills cells through the same grid the user edits, so those fills must not count as
  // edits, or the user would be asked to save a log nobody touched.
  EXPECT_FALSE(host_.changed) << "the program's own fills are no change";
}

TEST_F(FuelTrackerTest, EachTotalStandsUnderItsColumn) {
  FuelTracker& t = tracker();
  // Distance, fuel, average and cost are columns 3 to 6.
  const std::pair<ui::Label*, int> totals[] = {{t.Label15, 3}, {t.Label49, 4}, {t.Label50, 5}, {t.Label51, 6}};
  for (const auto& [label, col] : totals) {
    SCOPED_TRACE(col);
    // Column widths are in fifteenths of a pixel and widget positions in pixels, so the positions
    // are multiplied by 15 before the two are compared.
    int left = t.Grid3->x() * 15;
    for (int c = 0; c < col; ++c) left += t.Grid3->columnWidth(c);
    const int right = left + t.Grid3->columnWidth(col);
    const int centre = label->geometry().center().x() * 15;
    // Just the label's centre has to lie between the column's edges, so the label may be wider or
    // narrower than the column.
    EXPECT_GT(centre, left);
    EXPECT_LT(centre, right);
  }
  EXPECT_LE(t.Label48->geometry().right(), t.Label15->geometry().left());
}

TEST_F(FuelTrackerTest, DayFirstDatesAreShownMonthFirst) {
  writeFile("GCar1.Fil", items({"5/3/2014", "", "", "", "", "", "", "3/25/2014", "", "", "", "", "", ""}));
  host_.dayFirst = true;
  tracker().ReadFuelLog();
  EXPECT_EQ(grid().cellText(1, 1), "3/5/2014");
  // There is no month 25, so this date cannot be day first and stays as stored.
  EXPECT_EQ(grid().cellText(2, 1), "3/25/2014");
}

TEST_F(FuelTrackerTest, AnEntryBelowAHundredEmptyRowsIsSavedAndTotalled) {
  tracker().ReadFuelLog();
  grid().setCellText(1, 1, "3/1/2026");
  grid().setCellText(1, 7, "$10.00  ");
  // The rows from 2 to 149 stay empty. They must not end the search for entries, neither for the
  // totals nor for the file.
  grid().setCellText(150, 1, "3/2/2026");
  grid().setCellText(150, 7, "$5.00  ");
  grid().setCellText(200, 7, "$1.00  ");  // a cost alone: counted, not saved
  tracker().ComputeFuelTotals();
  // 10 + 5 + 1 = 16: the cost in row 200 counts although its row has no date or readings.
  EXPECT_EQ(tracker().Label51->caption(), "$16.00     ");
  ASSERT_TRUE(tracker().WriteFuelLog());
  // Empty rows are not stored, so the entry of row 150 follows directly on that of row 1, and the
  // next read would put it in row 2.
  EXPECT_EQ(readFile("GCar1.Fil"),
            items({"3/1/2026", "", "", "", "", "", "$10.00", "3/2/2026", "", "", "", "", "", "$5.00"}));
}

TEST_F(FuelTrackerTest, EntryChecksInMilesAndKilometres) {
  struct Case {
    bool km;
    int col;
    QString typed;
    QString message;  // empty: accepted
    QString cell;     // the cell afterwards
  };
  // Today is 15 March 2026 and the odometer stands at 50,000. Where the cell is "before" again,
  // the entry was refused and the old text came back. A reading that is no number gets the same
  // message as one that is too high, while fuel that is no number stays as typed without a
  // message. A blank inside a reading is dropped, so 45 000 becomes 45,000. The previous reading
  // is padded with nine blanks and the current one with ten.
  const QList<Case> cases = {
      {false, 1, "13/45/26", "Invalid Date Entered!", "before"},
      {false, 1, "1/5/202", "Invalid Date Entered!", "before"},
      {false, 1, "03/16/26", "The Date entry Cannot Exceed the Current Date!", "before"},
      {false, 1, "03/14/26", "", "3/14/2026"},
      {false, 1, "", "", ""},
      {false, 2, "60000", "The Mileage entry Cannot Exceed the Current Odometer Reading!", "before"},
      {true, 3, "60000", "The Kilometers entry Cannot Exceed the Current Odometer Reading!", "before"},
      {false, 3, "abc", "The Mileage entry Cannot Exceed the Current Odometer Reading!", "before"},
      {false, 2, "", "", ""},
      {false, 2, "45000", "", "45,000" + QString(9, u' ')},
      {false, 3, "45 000", "", "45,000" + QString(10, u' ')},
      {false, 5, "12.5", "", "12.50" + QString(4, u' ')},
      {false, 5, "lots", "", "lots"},
      {false, 7, "1,200", "", "$1,200.00  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The unit changes while the tracker stays the same, so the wording of a message has to be
    // chosen at the time of the check.
    host_.km = c.km;
    // Counted anew for each case: an accepted entry must raise no dialog and a refused one exactly
    // one.
    const qsizetype before = dialogs_.asked().size();
    grid().setCellText(4, c.col, "before");
    type(4, c.col, c.typed);
    if (c.message.isEmpty()) {
      EXPECT_EQ(dialogs_.asked().size(), before);
    } else {
      ASSERT_EQ(dialogs_.asked().size(), before + 1);
      EXPECT_EQ(dialogs_.asked().last().text, c.message);
      EXPECT_EQ(dialogs_.asked().last().title, "Entry Error");
    }
    EXPECT_EQ(grid().cellText(4, c.col), c.cell);
  }
  // With the date checker off a later date is taken.
  host_.checker = false;
  type(5, 1, "03/16/26");
  EXPECT_EQ(grid().cellText(5, 1), "3/16/2026");
  EXPECT_EQ(grid().col(), 2) << "an accepted date moves on to the previous reading";
}

TEST_F(FuelTrackerTest, DatesTypedInEveryFormAreStoredAsMeant) {
  // Moved on from the fixture's March date, as 12/27/2026 and 12/28/2026 would otherwise be
  // refused as later than today.
  clock_.set(QDateTime(QDate(2026, 12, 28), QTime(10, 0)));
  tracker().ReadFuelLog();
  showForKeys();
  // Each form ends up without leading zeros and with a four-digit year. Six digits without slashes
  // are read as month, day and year, so 122726 is 12/27/2026; a year typed in full, such as 1999,
  // is kept.
  const std::pair<const char*, const char*> cases[] = {
      {"12/27/2026", "12/27/2026"}, {"1/5/2026", "1/5/2026"}, {"01/05/26", "1/5/2026"},
      {"1/5/26", "1/5/2026"},       {"122726", "12/27/2026"}, {"3/1/1999", "3/1/1999"},
  };
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    // The same cell is used for each form. The first key replaces the date left there by the case
    // before, so no text of it gets into the new one.
    keyIn(1, 1, QString::fromLatin1(typed));
    EXPECT_EQ(grid().cellText(1, 1), QString::fromLatin1(stored));
    EXPECT_EQ(grid().col(), 2) << "an accepted date moves on to the previous reading";
  }
  // One character typed over a date: refused, and the date stays.
  grid().setCellText(2, 1, "12/28/2026");
  const qsizetype asked = dialogs_.asked().size();
  keyIn(2, 1, "5");
  ASSERT_EQ(dialogs_.asked().size(), asked + 1);
  EXPECT_EQ(dialogs_.asked().last().text, "Invalid Date Entered!");
  EXPECT_EQ(grid().cellText(2, 1), "12/28/2026");
  // F2 edits the date that is there.
  grid().setCurrentCell(2, 1);
  // F2 opens the editor with the old text and the cursor at its end. Backspace takes the 6 and the
  // 5 gives 12/28/2025, a past date that is accepted.
  press(Qt::Key_F2);
  EXPECT_EQ(grid().editText(), "12/28/2026");
  press(Qt::Key_Backspace);
  keys("5");
  press(Qt::Key_Return);
  EXPECT_EQ(grid().cellText(2, 1), "12/28/2025");
}

TEST_F(FuelTrackerTest, ARefusedReadingKeepsItsValueAndLeavesTheKeyboardAndMouseFree) {
  tracker().ReadFuelLog();
  showForKeys();
  keyIn(3, 3, "42150");
  EXPECT_EQ(grid().cellText(3, 3).trimmed(), "42,150");
  // Above the odometer: refused, the old value shows, and Tab moves on.
  keyIn(3, 3, "99999");
  EXPECT_EQ(dialogs_.asked().last().text, "The Mileage entry Cannot Exceed the Current Odometer Reading!");
  EXPECT_EQ(grid().cellText(3, 3).trimmed(), "42,150");
  // The refused entry must close its editor, or Tab and the later clicks would still be dealt with
  // by that editor.
  EXPECT_FALSE(grid().isEditing());
  press(Qt::Key_Tab);
  EXPECT_EQ(std::pair(grid().row(), grid().col()), std::pair(3, 4));
  // A click elsewhere goes where it is given, and what is typed goes there.
  clickAt(3, 5);
  EXPECT_EQ(std::pair(grid().row(), grid().col()), std::pair(3, 5));
  // Row 3 is checked in two places afterwards: the fuel has arrived in column 5, and the reading
  // in column 3 has not been touched by it.
  keyIn(3, 5, "18.5");
  EXPECT_EQ(grid().cellText(3, 5), "18.50    ");
  EXPECT_EQ(grid().cellText(3, 3).trimmed(), "42,150");
  // Typing replaces a reading; an emptied reading is empty, with no message.
  keyIn(3, 3, "41800");
  EXPECT_EQ(grid().cellText(3, 3).trimmed(), "41,800");
  // Shorter than the 41,800 it replaces, so digits left over from the old reading would show.
  keyIn(3, 3, "42");
  EXPECT_EQ(grid().cellText(3, 3).trimmed(), "42");
  const qsizetype asked = dialogs_.asked().size();
  grid().setCurrentCell(3, 3);
  press(Qt::Key_F2);
  // Twenty presses are more than the two digits and their trailing blanks, so the editor is empty
  // when Enter comes.
  for (int i = 0; i < 20; ++i) press(Qt::Key_Backspace);
  press(Qt::Key_Return);
  EXPECT_EQ(grid().cellText(3, 3), "");
  // An empty reading is not compared with the odometer, unlike a text that is no number, which is
  // refused.
  EXPECT_EQ(dialogs_.asked().size(), asked);
}

TEST_F(FuelTrackerTest, DistanceAndDistancePerUnitFillInAndCannotBeTypedOver) {
  tracker().ReadFuelLog();
  showForKeys();
  keyIn(1, 2, "12345");
  EXPECT_EQ(grid().cellText(1, 4), "") << "one reading is not a distance";
  keyIn(1, 3, "12600");
  // 12600 - 12345 = 255, worked out as soon as both readings are there.
  EXPECT_EQ(grid().cellText(1, 4), "255      ");
  keyIn(1, 5, "10.2");
  // 255 / 10.2 = 25. The totals below follow each accepted edit without a call of
  // ComputeFuelTotals here.
  EXPECT_EQ(grid().cellText(1, 6), "25.00        ");
  EXPECT_EQ(tracker().Label15->caption(), "255.00    ");
  EXPECT_EQ(tracker().Label50->caption(), "25.00        ");
  // A changed reading works both out again.
  keyIn(1, 3, "12447");
  // 12447 - 12345 = 102, and 102 / 10.2 = 10, so the rate follows a changed reading although the
  // fuel was not entered again.
  EXPECT_EQ(grid().cellText(1, 4), "102      ");
  EXPECT_EQ(grid().cellText(1, 6), "10.00        ");
  // Neither takes typing, a double click or F2.
  for (int col : {4, 6}) {
    SCOPED_TRACE(col);
    grid().setCurrentCell(1, col);
    // In the cells that can be edited a key typed opens the editor; here it must not, nor may F2
    // on the next line.
    keys("9");
    press(Qt::Key_F2);
    EXPECT_FALSE(grid().isEditing());
  }
  QTableView* v = grid().view();
  // Model index (0, 3) is grid cell (1, 4), the distance, because the model leaves out the heading
  // row and the fixed column.
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(0, 3)).center());
  EXPECT_FALSE(grid().isEditing());
  EXPECT_EQ(grid().cellText(1, 4), "102      ");

  // Equal readings: a distance of blanks only.
  type(2, 2, "500");
  type(2, 3, "500");
  // 500 - 500 = 0 shows no digit. The cell still differs from the empty text of a row that lacks a
  // reading.
  EXPECT_EQ(grid().cellText(2, 4), "      ");

  // A previous reading above the current one is refused and the row keeps its values.
  type(3, 3, "600");
  type(3, 2, "700");
  ASSERT_FALSE(dialogs_.asked().isEmpty());
  EXPECT_EQ(dialogs_.asked().last().text, "The Previous Mileage Cannot Exceed the Current Mileage!");
  // Back to the empty text it had before 700 was typed, as 700 lies above the 600 in column 3.
  EXPECT_EQ(grid().cellText(3, 2), "");
  type(3, 2, "550");
  // The same rule from the other side: lowering the current reading to 500 would put it below the
  // previous 550. The reading stays at 600 and the distance at 600 - 550 = 50.
  type(3, 3, "500");
  EXPECT_EQ(dialogs_.asked().last().text, "The Previous Mileage Cannot Exceed the Current Mileage!");
  EXPECT_EQ(grid().cellText(3, 3).trimmed(), "600");
  EXPECT_EQ(grid().cellText(3, 4).trimmed(), "50");
  // A click on a distance per unit still waiting for its fuel says so, and the cursor stays.
  host_.km = true;
  // Row 3 has its distance of 50 but no fuel yet, so no rate can be worked out. The message names
  // the units the host gives at this moment, here kilometers and liters.
  click(3, 6);
  EXPECT_EQ(dialogs_.asked().last().text, "Kilometers Driven and Liters Used Must Be Greater Than 0!");
  EXPECT_EQ(std::pair(grid().row(), grid().col()), std::pair(3, 6));
  // Emptying a reading empties what was worked out from it.
  type(1, 2, "");
  EXPECT_EQ(grid().cellText(1, 4), "");
  EXPECT_EQ(grid().cellText(1, 6), "");

  // The previous reading is offered from the row above; the current one is the odometer.
  click(2, 2);
  // The list holds one text, taken from the current reading of row 1 as it stands in the cell,
  // trailing blanks included.
  EXPECT_EQ(grid().columnComboList(2), QStringList{grid().cellText(1, 3)});
  click(2, 3);
  EXPECT_EQ(grid().columnComboList(3), QStringList{"50,000"});
}

TEST_F(FuelTrackerTest, TotalsAverageWithoutFuelIsTheSumOfTheRates) {
  tracker().ReadFuelLog();
  grid().setCellText(1, 6, "20.00");
  grid().setCellText(2, 6, "10.00");
  grid().setCellText(3, 4, "0");  // distance, rate and cost all 0: not counted
  tracker().ComputeFuelTotals();
  // 20.00 + 10.00 = 30.00. With no fuel there is nothing to divide by, and the rates are added up
  // instead.
  EXPECT_EQ(tracker().Label50->caption(), "30.00        ");
}

TEST_F(FuelTrackerTest, TheCalendarPutsItsDateInTheCell) {
  tracker().ShowFuelTracker();
  grid().setCellText(2, 1, "3/2/2026");
  click(2, 1);
  // isHidden() tells whether the widget itself was hidden. isVisible() would be false here in any
  // case, since the window is never shown in this test.
  EXPECT_FALSE(tracker().MonthView1->isHidden());
  // Five days after today's 15 March, so refused. The date goes through the same check as a typed
  // one, with the same message.
  tracker().pickDate(QDate(2026, 3, 20));
  EXPECT_EQ(dialogs_.asked().last().text, "The Date entry Cannot Exceed the Current Date!");
  EXPECT_EQ(grid().cellText(2, 1), "3/2/2026") << "a refused date leaves the one it had";
  EXPECT_FALSE(tracker().MonthView1->isHidden()) << "the calendar stays shown";
  // An accepted date does four things: it fills the cell, hides the calendar, moves the cursor to
  // the previous reading and marks the vehicle changed.
  tracker().pickDate(QDate(2026, 3, 1));
  EXPECT_EQ(grid().cellText(2, 1), "3/1/2026");
  EXPECT_TRUE(tracker().MonthView1->isHidden());
  EXPECT_EQ(grid().col(), 2);
  EXPECT_TRUE(host_.changed);
}

TEST_F(FuelTrackerTest, ShowingTheTrackerSetsTheHeadingsAndCommands) {
  host_.km = true;
  tracker().ShowFuelTracker();
  EXPECT_EQ(host_.panel->caption(), "Fuel Kilometer Tracker");
  EXPECT_EQ(grid().cellText(0, 4), "Kms. Driven");
  EXPECT_EQ(grid().cellText(0, 5), "Liters Used");
  EXPECT_EQ(grid().cellText(0, 6), "Kms. Per Liter");
  // The tracker's own command goes off while its panel is on show, which is how the host's map
  // tells the panel on show from the others.
  EXPECT_FALSE(host_.enabled[WorkPanel::Fuel]);
  EXPECT_FALSE(host_.panel->isHidden());
  host_.km = false;
  // The tracker is shown a second time with the other unit, so the headings must be written at
  // each showing and not once when the grid is built.
  tracker().ShowFuelTracker();
  EXPECT_EQ(grid().cellText(0, 6), "Miles Per Gallon");
}

TEST_F(FuelTrackerTest, DeletingAnEntry) {
  const QByteArray log = items({"3/1/2026", "1", "2", "",         "",  "",  "", "3/2/2026", "2", "3", "",
                                "",         "",  "",  "3/3/2026", "3", "4", "", "",         "",  ""});
  writeFile("GCar1.Fil", log);
  tracker().ReadFuelLog();
  tracker().ShowFuelTracker();
  // Written straight into the grid, so the file does not know of it. It shows whether a deletion
  // works on the grid's rows or reads the old file again.
  grid().setCellText(3, 7, "$9.00  ");  // an unsaved change

  // No: the red goes, the unsaved change stays, the file is untouched.
  grid().setCurrentCell(2, 5);
  // The answer has to be set before the key is offered, because the question is asked and answered
  // inside deleteKeyPressed().
  dialogs_.answer(AnswerNo);
  // True means the tracker has taken the key, which holds even when the user then answers No.
  ASSERT_TRUE(tracker().deleteKeyPressed());
  EXPECT_EQ(dialogs_.asked().last().text, "Do you really want to delete the highlighted Entry?");
  EXPECT_EQ(dialogs_.asked().last().title, "Delete Fuel Entry");
  EXPECT_EQ(dialogs_.asked().last().defaultButton, 2);
  // Looks at column 3 although the cursor is in column 5: the red marks more of the row than the
  // current cell, and all of it has to go.
  EXPECT_NE(grid().cellBackColour(2, 3), QColor(255, 0, 0));
  EXPECT_EQ(grid().cellText(3, 7), "$9.00  ");
  EXPECT_EQ(readFile("GCar1.Fil"), log);

  // Yes: the later entries move up, and the file is written with the other change.
  dialogs_.answer(AnswerYes);
  // The cursor is still in row 2 after the No, so this is the same entry, 3/2/2026.
  ASSERT_TRUE(tracker().deleteKeyPressed());
  EXPECT_EQ(grid().cellText(2, 1), "3/3/2026");
  EXPECT_EQ(grid().cellText(3, 1), "");
  // The $9.00 moved up together with the rest of its entry. The file is written from the whole
  // grid, so a deletion also saves the other unsaved cells.
  EXPECT_EQ(readFile("GCar1.Fil"),
            items({"3/1/2026", "1", "2", "", "", "", "", "3/3/2026", "3", "4", "", "", "", "$9.00"}));

  // Inside an open cell editor Delete is left to the editor: the screen offers the key to the
  // tracker first, and the editor takes it when the tracker does not.
  host_.window.show();
  grid().setCellText(1, 5, "10.5");
  grid().setCurrentCell(1, 5);
  // Opens the editor through the view, with no key typed, so the text 10.5 is still complete in
  // it.
  grid().view()->edit(grid().view()->currentIndex());
  ASSERT_TRUE(grid().isEditing());
  // The open editor of the current cell is a plain line edit. It is needed here to place the
  // cursor and to receive the keys directly.
  auto* editor = qobject_cast<QLineEdit*>(grid().view()->indexWidget(grid().view()->currentIndex()));
  ASSERT_NE(editor, nullptr);
  // With the cursor before the 1, Delete turns 10.5 into 0.5, which proves that the key reached
  // the editor.
  editor->setCursorPosition(0);
  const qsizetype asked = dialogs_.asked().size();
  const QByteArray written = readFile("GCar1.Fil");
  // False leaves the key to the caller. No question may be asked, no row moved or coloured and no
  // file written, as the checks below confirm.
  EXPECT_FALSE(tracker().deleteKeyPressed());
  QTest::keyClick(editor, Qt::Key_Delete);
  EXPECT_EQ(grid().editText(), "0.5");
  EXPECT_EQ(dialogs_.asked().size(), asked);
  EXPECT_EQ(grid().cellText(1, 1), "3/1/2026");
  EXPECT_EQ(grid().cellText(2, 1), "3/3/2026");
  EXPECT_EQ(readFile("GCar1.Fil"), written);
  EXPECT_NE(grid().cellBackColour(1, 3), QColor(255, 0, 0));
  // Closes the editor, so that the last check tests the hidden panel and not an open editor.
  QTest::keyClick(editor, Qt::Key_Escape);
  ASSERT_FALSE(grid().isEditing());
  // With the panel hidden the key is not taken either.
  host_.panel->hide();
  EXPECT_FALSE(tracker().deleteKeyPressed());
}

// ---------------------------------------------------------------------------------------
// History panel

class HistoryPanelTest : public test::QmTest {
 protected:
  // Built at the first call. A test that needs stored files writes them first and then calls
  // ReadServiceHistory().
  HistoryPanel& panel() {
    if (!history_) history_ = std::make_unique<HistoryPanel>(&host_, host_.panel);
    return *history_;
  }
  // Makes n entries with the mileages 1000, 2000 and so on. The day is i % 28 + 1, which stays
  // between 1 and 28, so the dates are valid for any n: entry 28 gets day 1.
  static HistoryList entries(int n, const QString& cost = QStringLiteral("$1.00")) {
    HistoryList list;
    for (int i = 1; i <= n; ++i)
      list.append({QString::number(i * 1000), QStringLiteral("1/%1/2025").arg(i % 28 + 1),
                   QStringLiteral("Action %1").arg(i), cost});
    return list;
  }
  // Slot 1 is the slot the host reports. ASSERT needs a function returning void, and a failure
  // here leaves the helper but not the test.
  void store(HistoryKind kind, const HistoryList& list) { ASSERT_TRUE(writeHistoryFile(kind, 1, list)); }

  StandInHost host_;
  std::unique_ptr<HistoryPanel> history_;
};

TEST_F(HistoryPanelTest, RowCountsAndTheTotalsTrailingBlanks) {
  struct Case {
    int entries;
    int rows;
    QString total;
  };
  // The heading row counts as a row: 12 entries give 13 rows and 16 give 17, while a short list of
  // 3 still gets 15. The total is followed by two blanks, or by six in the case of 16 entries.
  for (const Case& c : QList<Case>{{3, 15, "$3.00  "}, {12, 13, "$12.00  "}, {16, 17, "$16.00      "}}) {
    SCOPED_TRACE(c.entries);
    // The three lists are maintenance, repairs and both merged; the panel keeps the merged list it
    // is given here.
    panel().setHistories(entries(c.entries), {}, entries(c.entries));
    panel().ViewMaintenanceHistory();
    EXPECT_EQ(panel().Grid1->rows(), c.rows);
    EXPECT_EQ(panel().SSPanel6_0->caption(), c.total);
    EXPECT_EQ(panel().SSPanel6_3->caption(), "Maintenance Total Cost: ");
    EXPECT_EQ(panel().Grid1->cellText(1, 0), "1000       ");
    EXPECT_EQ(panel().Grid1->cellText(1, 3), "$1.00  ");
    // The code tells which view is on show: 16 is maintenance, 17 repairs and 0 the merged list,
    // as the other tests here confirm.
    EXPECT_EQ(panel().HistoryViewCode, 16);
  }
}

TEST_F(HistoryPanelTest, MixedCostsGiveOneTotalInEveryView) {
  // 25.00 + 1234.50 = 1259.50. The comma does not end the number, and a cost that is no number
  // adds nothing.
  const HistoryList list = {
      {"100", "1/1/2025", "A", "$25.00"}, {"200", "1/2/2025", "B", "$1,234.50"}, {"300", "1/3/2025", "C", "n/a"}};
  panel().setHistories(list, list, mergeHistories(list, {}));
  panel().ViewMaintenanceHistory();
  EXPECT_EQ(panel().SSPanel6_0->caption(), "$1,259.50  ");
  panel().ViewRepairHistory();
  EXPECT_EQ(panel().SSPanel6_0->caption(), "$1,259.50  ");
  EXPECT_EQ(panel().SSPanel6_3->caption(), "Repairs and Expenditures Total Cost: ");
  EXPECT_EQ(panel().Grid1->cellText(0, 2), "Repairs and Expenditures");
  panel().setHistories(list, {}, list);
  panel().FillHistoryGrid();
  EXPECT_EQ(panel().SSPanel6_0->caption(), "$1,259.50  ");
  EXPECT_EQ(host_.panel->caption(), "Maintenance, Repairs and Expenditures History" + QString(26, u' '));
  // The button of the view on show is off and those of the other views are on. Command18 belongs
  // to the merged view, Command16 to maintenance.
  EXPECT_FALSE(panel().Command18->isEnabled());
  EXPECT_TRUE(panel().Command16->isEnabled());
}

TEST_F(HistoryPanelTest, NothingToView) {
  panel().setHistories({}, entries(2), entries(2));
  panel().ViewRepairHistory();
  panel().ViewMaintenanceHistory();
  EXPECT_EQ(dialogs_.asked().last().text, "There is currently no Maintenance History to View!");
  // The repair view opened first stays complete, with its button still off. The maintenance view
  // must find its list empty before it changes anything.
  EXPECT_EQ(panel().HistoryViewCode, 17) << "the grid and the buttons stay as they were";
  EXPECT_FALSE(panel().Command17->isEnabled());

  panel().clearHistories();
  panel().ViewRepairHistory();
  EXPECT_EQ(dialogs_.asked().last().text, "There is currently no Repair and Expenditure History to View!");
  // Shown first, as the host starts with it hidden and the hiding by FillHistoryGrid() could not
  // be seen otherwise.
  host_.panel->show();
  panel().FillHistoryGrid();
  EXPECT_TRUE(host_.panel->isHidden());
  host_.changed = true;
  panel().ShowHistoryPanel();
  EXPECT_EQ(dialogs_.asked().last().text, "There are currently no History Files to View!");
  // One message each for maintenance, for repairs and for the missing history. FillHistoryGrid()
  // hid the panel without a word, and the change mark led to no question because there was nothing
  // to show.
  EXPECT_EQ(dialogs_.asked().size(), 3) << "no save question";
}

TEST_F(HistoryPanelTest, TheSaveQuestionComesBeforeThePanel) {
  panel().setHistories(entries(2), {}, entries(2));
  host_.changed = true;
  // Cancel stops the showing and leaves the change mark set, which is why the second call asks
  // again. No clears the mark in the host and lets the panel open.
  dialogs_.answer(AnswerCancel);
  panel().ShowHistoryPanel();
  EXPECT_TRUE(host_.panel->isHidden());
  dialogs_.answer(AnswerNo);
  panel().ShowHistoryPanel();
  EXPECT_FALSE(host_.panel->isHidden());
  EXPECT_FALSE(host_.enabled[WorkPanel::History]);
  EXPECT_EQ(panel().Grid1->cellText(0, 2), "Actions, Repairs and Expenditures");
}

TEST_F(HistoryPanelTest, SelectingAnEntry) {
  panel().setHistories(entries(2), {}, entries(2));
  panel().FillHistoryGrid();
  panel().Grid1->setCurrentCell(1, 2);
  // The merged view is on show, where entries cannot be chosen for deletion, so the click brings a
  // message that names the two views to use.
  panel().clickEntry();
  EXPECT_EQ(dialogs_.asked().last().title, "Entry Selection");
  EXPECT_EQ(dialogs_.asked().last().text,
            "If you are trying to select an Entry to Delete,\rPlease first Select the Maint. History or the\rRep/Exp "
            "Hist View Button.\rDeletions can only be done in these two files!");
  panel().ViewMaintenanceHistory();
  panel().Grid1->setCurrentCell(2, 2);
  panel().clickEntry();
  EXPECT_TRUE(panel().Command19->isEnabled());
  // The click was in column 2 and the cursor ends in column 0 of the same row, the cell the
  // deletion tests start from.
  EXPECT_EQ(panel().Grid1->col(), 0);
  // Two entries fill rows 1 and 2, but a short list gets spare rows. Row 5 can be clicked and
  // holds no entry, so the button goes off again.
  panel().Grid1->setCurrentCell(5, 1);
  panel().clickEntry();
  EXPECT_FALSE(panel().Command19->isEnabled());
}

TEST_F(HistoryPanelTest, DeletingEntries) {
  const HistoryList repairs = {
      {"100", "1/1/2025", "A", "$1.00"}, {"200", "1/2/2025", "B", "$2.00"}, {"300", "1/3/2025", "C", "$3.00"}};
  store(HistoryKind::Repair, repairs);
  store(HistoryKind::Maintenance, {{"150", "1/5/2025", "Only", "$5.00"}});
  // Loads both files into the panel's lists and merges them, so AllHistory starts with 3 + 1 = 4
  // entries.
  panel().ReadServiceHistory();

  // No: nothing deleted, the colour back.
  panel().ViewRepairHistory();
  panel().Grid1->setCurrentCell(2, 0);
  dialogs_.answer(AnswerNo);
  panel().DeleteHistoryEntry();
  EXPECT_EQ(dialogs_.asked().last().text, "Do You really want to delete the\r selected entry from this Auto file?");
  EXPECT_EQ(dialogs_.asked().last().buttons, MessageButtons::YesNoCancel);
  // The row is red while the question is open; after No the colour has to be taken back.
  EXPECT_NE(panel().Grid1->cellBackColour(2, 1), QColor(255, 0, 0));
  EXPECT_EQ(panel().RepairHistory.size(), 3);

  // The middle repair entry.
  panel().ViewRepairHistory();
  panel().Grid1->setCurrentCell(2, 0);
  dialogs_.answer(AnswerYes);
  panel().DeleteHistoryEntry();
  EXPECT_EQ(readFile("RCar1.Fil"), historyBytes({repairs[0], repairs[2]}));
  // Two repairs and one maintenance entry are left, so the merged list was made again after the
  // deletion.
  EXPECT_EQ(panel().AllHistory.size(), 3);
  EXPECT_EQ(panel().HistoryViewCode, 0);
  EXPECT_FALSE(panel().Command18->isEnabled()) << "the merged view is shown";

  // The only maintenance entry.
  panel().ViewMaintenanceHistory();
  panel().Grid1->setCurrentCell(1, 0);
  dialogs_.answer(AnswerYes);
  panel().DeleteHistoryEntry();
  // An emptied history is stored as one blank text in quotes, not as a file of 0 bytes.
  EXPECT_EQ(readFile("MCar1.Fil"), QByteArray("\" \"\r\n"));
  // The blank text must not count as an entry, so the view finds nothing to show.
  panel().ViewMaintenanceHistory();
  EXPECT_EQ(dialogs_.asked().last().text, "There is currently no Maintenance History to View!");
}

TEST_F(HistoryPanelTest, ADeletionAfterASaveKeepsTheNewEntries) {
  const HistoryList stored = {{"100", "1/1/2025", "A", ""}, {"300", "1/3/2025", "C", ""}};
  store(HistoryKind::Maintenance, stored);
  panel().ReadServiceHistory();
  panel().ViewMaintenanceHistory();
  // A save records a new entry while the view shows the old list.
  const HistoryList saved = {stored[0], {"200", "1/2/2025", "B", ""}, stored[1]};
  store(HistoryKind::Maintenance, saved);
  panel().setHistories(saved, {}, saved);
  // Row 2 of the view is C, but the second entry of the new list is B. The deletion has to look
  // for the entry the user sees; going by the row number would remove the new entry B and keep C.
  panel().Grid1->setCurrentCell(2, 0);  // "C" as the view shows it
  dialogs_.answer(AnswerYes);
  panel().DeleteHistoryEntry();
  EXPECT_EQ(readFile("MCar1.Fil"), historyBytes({stored[0], saved[1]}));
}

// ---------------------------------------------------------------------------------------
// Calculator

class CalculatorTest : public test::QmTest {
 protected:
  // Shows the window when the calculator is first built, since the focus test needs a window on
  // screen. The host's panel itself stays hidden until the calculator is opened.
  MileageCalculatorPanel& calc() {
    if (!calc_) {
      calc_ = std::make_unique<MileageCalculatorPanel>(&host_, host_.panel);
      host_.window.show();
    }
    return *calc_;
  }
  StandInHost host_;
  std::unique_ptr<MileageCalculatorPanel> calc_;
};

TEST_F(CalculatorTest, BothReadingOrdersGiveTheSameResult) {
  for (const auto& [current, previous] : QList<QPair<QString, QString>>{{"45678", "45300"}, {"45300", "45678"}}) {
    calc().OpenMileageCalculator(false);
    calc().Text15[0]->setText(current);
    calc().Text15[1]->setText(previous);
    calc().Text16->setText("12");
    // The difference is taken without its sign, so either order gives 378, and 378 / 12 = 31.5.
    EXPECT_EQ(calc().Text17->text(), "378");
    EXPECT_EQ(calc().Label35->caption(), "31.5");
    // Needed between the two rounds, because opening a calculator that is already open closes it.
    calc().CloseMileageCalculator();
  }
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(CalculatorTest, TheEntryFilterAndATypedDistance) {
  calc().OpenMileageCalculator(false);
  // The filter runs at each change of the text, also one made by the program, and takes off the
  // last character when it does not belong in a number.
  calc().Text15[0]->setText("4567x");
  EXPECT_EQ(calc().Text15[0]->text(), "4567");
  calc().Text15[1]->setText("-");
  EXPECT_EQ(calc().Text15[1]->text(), "");
  // A distance of its own replaces the readings; a comma ends the fuel amount.
  // The first change of the distance after the readings keeps them; the next one empties them.
  calc().Text17->setText("3");
  EXPECT_EQ(calc().Text15[0]->text(), "4567");
  calc().Text17->setText("300");
  EXPECT_EQ(calc().Text15[0]->text(), "");
  calc().Text16->setText("1,5");
  // The fuel 1,5 counts as 1, so the result is 300 / 1, shown with its decimal point.
  EXPECT_EQ(calc().Label35->caption(), "300.");
  // A changed reading empties the fuel, the distance and the result.
  calc().Text15[0]->setText("5");
  EXPECT_EQ(calc().Text16->text(), "");
  EXPECT_EQ(calc().Text17->text(), "");
  EXPECT_EQ(calc().Label35->caption(), "");
}

TEST_F(CalculatorTest, FuelWithoutReadingsAsksOnce) {
  host_.km = true;
  calc().OpenMileageCalculator(true);
  EXPECT_EQ(host_.status, "Fuel Kilometer Calculator");
  // Only the current reading is given. The previous one is missing, so there is no distance when
  // the fuel is entered.
  calc().Text15[0]->setText("100");
  calc().Text16->setText("5");
  // The refused fuel is taken out of its box, which is a change of that text too. That second
  // change must not ask the question again.
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text,
            "Both Current and Previous Odometer Readings must\rbe entered or Kilometers Driven enter before entering "
            "Liters of Gas!");
  EXPECT_EQ(calc().Text16->text(), "");
  // The window system may not make the window active, and without that no widget has the focus, so
  // the check is made only when it can hold.
  if (host_.window.isActiveWindow()) {
    EXPECT_TRUE(calc().Text15[1]->hasFocus());
  }
}

TEST_F(CalculatorTest, OpeningAndClosing) {
  host_.odometer.clear();
  calc().OpenMileageCalculator(false);
  // Command21 copies the vehicle's odometer reading into the current reading, so with no reading
  // to copy it is off.
  EXPECT_FALSE(calc().Command21->isEnabled());
  EXPECT_EQ(host_.status, "Gas Mileage Calculator");
  calc().OpenMileageCalculator(false);  // the menu item again closes it
  EXPECT_TRUE(host_.panel->isHidden());
  // Closing gives the status line back to the screen's own caption.
  EXPECT_EQ(host_.status, "Tracker");

  // The panel that was on show comes back.
  host_.enabled[WorkPanel::Repairs] = false;
  host_.odometer = "12,345";
  calc().OpenMileageCalculator(false);
  EXPECT_TRUE(calc().Command21->isEnabled());
  calc().Command21->click();
  EXPECT_EQ(calc().Text15[0]->text(), "12,345");
  calc().Command20->click();
  // The list holds just this one panel: when the calculator was closed the first time no command
  // was off, so there was no panel to bring back.
  EXPECT_EQ(host_.shownPanels, QList<WorkPanel>{WorkPanel::Repairs});
  // With no vehicle no panel is shown.
  host_.loaded = false;
  calc().OpenMileageCalculator(false);
  calc().CloseMileageCalculator();
  // Repairs is still marked as the panel on show from before, so it is the missing vehicle that
  // keeps the count at 1.
  EXPECT_EQ(host_.shownPanels.size(), 1);
}

// ---------------------------------------------------------------------------------------
// Repairs grid

class RepairsPanelTest : public GridKeysTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // Today is fixed at 15 March 2026, so 3/14/2026 can be entered and 12/1/2026 lies in the
    // future.
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
  }
  // The repairs panel takes a pointer to the history panel, so the history panel is built first
  // and both come into being together.
  RepairsPanel& repairs() {
    if (!repairs_) {
      history_ = std::make_unique<HistoryPanel>(&host_, host_.panel);
      repairs_ = std::make_unique<RepairsPanel>(&host_, history_.get(), host_.panel);
    }
    return *repairs_;
  }
  // The comma runs repairs() for its effect, which creates both panels, before history_ is used.
  // Without it history_ would be null in a test that starts with this call.
  HistoryPanel& history() { return repairs(), *history_; }
  GridControl& grid() override { return *repairs().Grid2; }
  // Types text into a cell as an accepted edit does: the click, the editor opening, the text, the end.
  void type(int row, int col, const QString& text) {
    grid().setCurrentCell(row, col);
    repairs().clickCell();
    // The panel must know the old text before setCellText replaces it, so that a refused entry can
    // be undone. That is why the order of these calls matters.
    emit grid().editStarted(row, col);
    grid().setCellText(row, col, text);
    repairs().endEdit(row, col);
  }
  QString total() { return repairs().Label52->caption(); }

  // Declared before repairs_ and so destroyed after it, as the repairs panel holds a pointer to
  // this one.
  std::unique_ptr<HistoryPanel> history_;
  std::unique_ptr<RepairsPanel> repairs_;
};

TEST_F(RepairsPanelTest, TheGridIsLaidOutFromTheRepairList) {
  // No entries: 500 empty rows and a zero total.
  repairs().prepareShow();
  // 500 rows for entries and one for the headings.
  EXPECT_EQ(grid().rows(), 501);
  EXPECT_EQ(grid().cellText(0, 1), "Mileage");
  EXPECT_EQ(grid().cellText(0, 3), "Repairs and Expenditures");
  EXPECT_EQ(total(), "$0.00        ");
  // Preparing the repairs panel also sets the history panel's code to the repair view, although
  // that view was never opened here.
  EXPECT_EQ(history().HistoryViewCode, 17);
  EXPECT_TRUE(repairs().entryRows().isEmpty());

  // Stored texts keep their form, with the trailing blanks; every entry of a long list gets a row.
  HistoryList list = {{"12,000", "1/5/2025", "Brakes", "$1,200.00"}};
  // With the first entry this makes 601, more than the usual 500 rows. The grid has to grow to 601
  // + 1 = 602 rows.
  for (int i = 0; i < 600; ++i) list.append({QString::number(20000 + i), "2/1/2025", "Tyre", "$1.00"});
  history().setHistories({}, list, {});
  host_.km = true;
  repairs().prepareShow();
  EXPECT_EQ(grid().rows(), 602);
  EXPECT_EQ(grid().cellText(0, 1), "Kilometers");
  EXPECT_EQ(grid().cellText(1, 1), "12,000       ");
  EXPECT_EQ(grid().cellText(1, 2), "1/5/2025");
  EXPECT_EQ(grid().cellText(1, 3), "Brakes");
  EXPECT_EQ(grid().cellText(1, 4), "$1,200.00  ");
  // 1,200 + 600 x 1 = 1,800.
  EXPECT_EQ(total(), "$1,800.00        ");
  // The grid hands the list back as it was laid out.
  EXPECT_EQ(repairs().entryRows(), list);
}

TEST_F(RepairsPanelTest, CostFormats) {
  struct Case {
    const char* typed;
    const char* shown;
  };
  // A typed cost is read as far as it is a number, so 12abc gives 12.00, and abc or an empty text
  // gives 0.00. Typed costs are padded with four blanks, stored ones with two.
  const Case cases[] = {
      {"45.5", "$45.50    "},  {"1,200", "$1,200.00    "}, {"$1,200.00", "$1,200.00    "},
      {"12abc", "$12.00    "}, {"abc", "$0.00    "},       {"", "$0.00    "},
  };
  repairs().prepareShow();
  for (const Case& c : cases) {
    // Puts another text in the cell first, so that each case is a real change. An edit that
    // changes nothing is treated differently, as the end of this test shows.
    grid().setCellText(1, 4, QStringLiteral("x"));
    type(1, 4, QString::fromLatin1(c.typed));
    EXPECT_EQ(grid().cellText(1, 4), QString::fromLatin1(c.shown)) << c.typed;
  }
  // The total follows each cost typed.
  type(2, 4, QStringLiteral("45.5"));
  // Row 1 was left at $0.00 by the last case, so the total is the 45.50 of row 2 alone.
  EXPECT_EQ(total(), "$45.50        ");
  // A stored cost opened and left without a change keeps its text and its value.
  history().setHistories({}, {{"100", "1/1/2025", "A", "$1,200.00"}}, {});
  // Typing has marked the vehicle changed, and prepareShow() would then keep the typed rows.
  // Clearing the mark lets it lay out the new list.
  host_.changed = false;
  repairs().prepareShow();
  type(1, 4, grid().cellText(1, 4));
  // Still two blanks after the amount and not the four of a typed cost, so the cell was not
  // formatted again.
  EXPECT_EQ(grid().cellText(1, 4), "$1,200.00  ");
  repairs().ComputeRepairsTotal();
  EXPECT_EQ(total(), "$1,200.00        ");
}

TEST_F(RepairsPanelTest, TheTotalCountsEveryRowInDoublePrecision) {
  repairs().prepareShow();
  grid().setCellText(1, 4, "$1,234,567.89");
  grid().setCellText(2, 4, "-5");       // not above 0: not added
  grid().setCellText(400, 4, "$0.01");  // far below the 100 cost-less rows
  repairs().ComputeRepairsTotal();
  // 1,234,567.89 + 0.01 = 1,234,567.90. Single precision holds about seven digits and would lose
  // the cents of such a sum.
  EXPECT_EQ(total(), "$1,234,567.90        ");
}

TEST_F(RepairsPanelTest, EntryChecksAndTheirMessages) {
  struct Case {
    int col;
    const char* odometer;
    bool km, checker;
    const char* typed;
    const char* shown;    // the cell after the edit
    const char* message;  // empty: none
  };
  // A mileage equal to the odometer is accepted, with or without its comma. A mileage of 0 leaves
  // blanks and no digit. With an empty odometer text even 1 is too high, so it counts as 0. A date
  // after today is refused while the date checker is on and taken when it is off.
  const Case cases[] = {
      {1, "12,300", false, true, "12345", "before", "The Mileage entry Cannot Exceed the Current Odometer Reading!"},
      {1, "12,300", true, true, "12345", "before", "The Kilometers entry Cannot Exceed the Current Odometer Reading!"},
      {1, "12,300", false, true, "12300", "12,300       ", ""},
      {1, "12,300", false, true, "12,300", "12,300       ", ""},
      {1, "12,300", false, true, "0", "       ", ""},
      {1, "", false, true, "1", "before", "The Mileage entry Cannot Exceed the Current Odometer Reading!"},
      {2, "12,300", false, true, "13/45/25", "before", "Invalid Date Entered!"},
      {2, "12,300", false, true, "1/5/202", "before", "Invalid Date Entered!"},
      {2, "12,300", false, true, "12/01/26", "before", "The Date entry Cannot Exceed the Current Date!"},
      {2, "12,300", false, false, "12/01/26", "12/1/2026", ""},
      {2, "12,300", false, false, "12/27/2026", "12/27/2026", ""},
      {2, "12,300", false, true, "03/14/26", "3/14/2026", ""},
      {2, "12,300", false, true, "1/5/2026", "1/5/2026", ""},
      {2, "12,300", false, true, "", "", ""},
      {3, "12,300", false, true, "Brake pads", "Brake pads", ""},
  };
  repairs().prepareShow();
  for (const Case& c : cases) {
    // The host's answers change from case to case while the panel stays the same, so the limit,
    // the unit and the date checker must be asked for at each check.
    host_.odometer = QString::fromLatin1(c.odometer);
    host_.km = c.km;
    host_.checker = c.checker;
    grid().setCellText(1, c.col, "before");
    const qsizetype before = dialogs_.asked().size();
    type(1, c.col, QString::fromLatin1(c.typed));
    EXPECT_EQ(grid().cellText(1, c.col), QString::fromLatin1(c.shown)) << c.typed;
    if (*c.message == 0) {
      EXPECT_EQ(dialogs_.asked().size(), before) << c.typed;
    } else {
      ASSERT_EQ(dialogs_.asked().size(), before + 1) << c.typed;
      EXPECT_EQ(dialogs_.asked().last().text, QString::fromLatin1(c.message));
      EXPECT_EQ(dialogs_.asked().last().title, "Entry Error");
    }
  }
}

TEST_F(RepairsPanelTest, ARefusedMileageKeepsItsValueAndLeavesTheKeyboardAndMouseFree) {
  history().setHistories({}, {{"12,000", "1/5/2026", "Brakes", "$100.00"}, {"20,000", "2/1/2026", "Tyres", "$50.00"}},
                         {});
  repairs().prepareShow();
  showForKeys();
  // A click on one mileage, then the keyboard down to the next: the refused entry there
  // leaves that row's own mileage.
  clickAt(1, 1);
  // Leaves no editor open, so that Down goes to the grid and moves the cursor to row 2.
  press(Qt::Key_Escape);
  press(Qt::Key_Down);
  ASSERT_EQ(std::pair(grid().row(), grid().col()), std::pair(2, 1));
  keys("99999");
  press(Qt::Key_Return);
  EXPECT_EQ(dialogs_.asked().last().text, "The Mileage entry Cannot Exceed the Current Odometer Reading!");
  // Row 1 was the last cell clicked, row 2 was reached by keyboard. The text put back must be that
  // of the cell being edited, or 12,000 would appear here.
  EXPECT_EQ(grid().cellText(2, 1).trimmed(), "20,000");
  EXPECT_EQ(grid().cellText(1, 1).trimmed(), "12,000");
  EXPECT_FALSE(grid().isEditing());
  // Tab moves on, and a click goes where it is given, with what is typed going there.
  press(Qt::Key_Tab);
  EXPECT_EQ(std::pair(grid().row(), grid().col()), std::pair(2, 2));
  clickAt(3, 3);
  EXPECT_EQ(std::pair(grid().row(), grid().col()), std::pair(3, 3));
  keyIn(3, 3, "Oil");
  EXPECT_EQ(grid().cellText(3, 3), "Oil");
  EXPECT_EQ(grid().cellText(2, 1).trimmed(), "20,000");
  // Typing replaces a mileage.
  keyIn(2, 1, "15000");
  EXPECT_EQ(grid().cellText(2, 1).trimmed(), "15,000");
  // An entry refused as a click leaves the cell: the click keeps its cell.
  grid().setCurrentCell(2, 1);
  // Typed without Enter, so the editor is still open when the click comes, and leaving the cell
  // ends the edit.
  keys("88888");
  const qsizetype asked = dialogs_.asked().size();
  clickAt(4, 3);
  // One message, although both the click and the end of the edit are handled on the way to the new
  // cell.
  EXPECT_EQ(dialogs_.asked().size(), asked + 1);
  EXPECT_EQ(grid().cellText(2, 1).trimmed(), "15,000");
  // The refusal puts back the old mileage but must not pull the cursor back to (2, 1).
  EXPECT_EQ(std::pair(grid().row(), grid().col()), std::pair(4, 3));
  keys("Wipers");
  press(Qt::Key_Return);
  EXPECT_EQ(grid().cellText(4, 3), "Wipers");
}

TEST_F(RepairsPanelTest, TheCalendarFillsTheDateAndMovesToTheDescription) {
  repairs().prepareShow();
  grid().setCurrentCell(2, 2);
  repairs().clickCell();
  EXPECT_FALSE(repairs().MonthView2->isHidden());
  // Cleared so that the mark seen below can come only from the picked date.
  host_.changed = false;
  repairs().pickDate(QDate(2026, 3, 1));
  EXPECT_EQ(grid().cellText(2, 2), "3/1/2026");
  EXPECT_TRUE(host_.changed);
  EXPECT_TRUE(repairs().MonthView2->isHidden());
  EXPECT_EQ(grid().row(), 2);
  EXPECT_EQ(grid().col(), 3);
  // A later date is refused, the cell keeps its date and the calendar stays.
  grid().setCellText(3, 2, "3/2/2026");
  grid().setCurrentCell(3, 2);
  repairs().clickCell();
  // 1 April is later than today's 15 March. The picked date goes through the same check as a typed
  // one.
  repairs().pickDate(QDate(2026, 4, 1));
  EXPECT_EQ(dialogs_.asked().last().text, "The Date entry Cannot Exceed the Current Date!");
  EXPECT_EQ(grid().cellText(3, 2), "3/2/2026");
  EXPECT_FALSE(repairs().MonthView2->isHidden());
  // A click in another column hides it.
  grid().setCurrentCell(3, 3);
  repairs().clickCell();
  EXPECT_TRUE(repairs().MonthView2->isHidden());
}

TEST_F(RepairsPanelTest, EntryRowsAndUnsavedRowsAcrossShowing) {
  repairs().prepareShow();
  grid().setCellText(1, 4, "$5.00    ");  // only a cost: no entry
  grid().setCellText(2, 2, "3/1/2026");   // only a date: no entry
  grid().setCellText(3, 1, "1,000       ");
  grid().setCellText(3, 4, "$9.00    ");
  // The blanks around the text are taken off when the rows are read out.
  grid().setCellText(4, 3, "  Wipers ");
  // A row is an entry once it has a mileage or a description. A cost or a date alone does not make
  // one.
  const HistoryList typed = {{"1,000", "", "", "$9.00"}, {"", "", "Wipers", ""}};
  EXPECT_EQ(repairs().entryRows(), typed);
  // With unsaved changes showing the panel again keeps the typed rows; without, it lays the list out.
  host_.changed = true;
  host_.km = true;
  repairs().prepareShow();
  EXPECT_EQ(repairs().entryRows(), typed);
  EXPECT_EQ(grid().cellText(0, 1), "Kilometers");
  // 5 + 9 = 14: the total counts the cost in row 1 although that row is no entry.
  EXPECT_EQ(total(), "$14.00        ");
  host_.changed = false;
  repairs().prepareShow();
  // Without the change mark the grid is filled from the repair list again. That list is empty, so
  // the typed rows are gone.
  EXPECT_TRUE(repairs().entryRows().isEmpty());
}

TEST_F(RepairsPanelTest, ADeletedRepairLeavesTheGrid) {
  const HistoryList list = {{"100", "1/1/2025", "A", "$1.00"}, {"200", "1/2/2025", "B", "$2.00"}};
  ASSERT_TRUE(writeHistoryFile(HistoryKind::Repair, 1, list));
  history().ReadServiceHistory();
  // The grid is filled once, before the deletion, and this test does not set it up again.
  repairs().SetUpRepairsGrid();
  history().ViewRepairHistory();
  history().Grid1->setCurrentCell(1, 0);
  dialogs_.answer(AnswerYes);
  history().DeleteHistoryEntry();
  // The deletion in the history panel has to reach this grid by itself. If the deleted row stayed
  // here, the grid would hand it back as an entry.
  EXPECT_EQ(repairs().entryRows(), HistoryList({list[1]}));
}

}  // namespace
}  // namespace qm::vehiclehistory
