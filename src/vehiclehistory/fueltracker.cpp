/*
 * Runs the fuel log panel: an editable grid, a pop-up calendar for its dates and a line of totals.
 * ReadFuelLog fills the grid from the vehicle's file, endEdit checks each changed cell and has the
 * dependent cells and totals worked out again, and WriteFuelLog saves what the grid holds. The
 * grid's texts are the only copy of unsaved entries, so both saving and totalling start from
 * gridRows. editStart_ links the start of an edit to its end, giving refuse the text to put back.
 */
#include "vehiclehistory/fueltracker.h"

#include <algorithm>
#include <cmath>

#include <QFont>

#include "frame/sharedprocedures.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/grid/datecell.h"
#include "platform/grid/gridcontrol.h"
#include "vehiclehistory/vehiclehistoryhost.h"

namespace qm::vehiclehistory {

namespace {

const QString kEntryError = QStringLiteral("Entry Error");
const QString kFutureDate = QStringLiteral("The Date entry Cannot Exceed the Current Date!");
// Column widths as parts of the usable grid width, index 0 being the fixed column. They add up to
// 1.00, so widening one column means narrowing another.
constexpr double kShares[8] = {0.02, 0.15, 0.15, 0.16, 0.12, 0.12, 0.14, 0.14};
// Position and size in twips. The constructor derives the places of the calendar and the total
// labels from it.
constexpr QRect kGridRect{120, 360, 14730, 3960};

QString blanks(int n) { return QString(n, u' '); }

// A reading as the check takes it: the trimmed text with a blank inside it taken out.
std::optional<double> readingValue(const QString& text) {
  // A reading typed as "12 345" counts as 12345.
  QString t = text.trimmed();
  t.remove(u' ');
  return fmt::plainNumber(t);
}

}  // namespace

// Builds the controls, then connects the signals, so the set-up itself runs none of the handlers
// below. Parented to the panel, the tracker is destroyed with it.
FuelTracker::FuelTracker(VehicleHistoryHost* host, ui::Panel3D* panel) : QObject(panel), SSPanel10(panel), host_(host) {
  Grid3 = new GridControl(panel);
  host_->placeHistoryControl(Grid3, QStringLiteral("Grid3"), kGridRect);
  // One heading row above the entry rows, so grid row r holds entry r - 1 of a FuelRow list.
  Grid3->setRows(kFuelRows + 1);
  Grid3->setCols(8);
  Grid3->setFixedRows(1);
  Grid3->setFixedCols(1);
  for (int c = 1; c <= 7; ++c) Grid3->setFixedAlignment(c, GridAlignment::CenterCenter);
  Grid3->setEditable(GridEditKeyboardMouse);
  Grid3->setColumnDateCell(1);
  for (int c : {2, 3, 4, 6}) Grid3->setColumnEditMask(c, QStringLiteral("9999999"));
  // The distance and the distance per unit are worked out from the row, never typed.
  Grid3->setColumnReadOnly(4);
  Grid3->setColumnReadOnly(6);
  Grid3->setScrollTips(true);
  host_->setHistoryControlFont(Grid3, QFont(QStringLiteral("MS Sans Serif"), 8));
  applyColumnShares();

  MonthView1 = new MonthCalendar(panel);
  MonthView1->setObjectName(QStringLiteral("MonthView1"));
  MonthView1->move(Grid3->twipsToPixels(kGridRect.left() + 2200), Grid3->twipsToPixels(kGridRect.top() + 300));
  MonthView1->hide();

  // Makes one bold, right-aligned label of the totals line. Its top at 4410 lies 90 twips below
  // the grid, which ends at 360 + 3960 = 4320.
  auto label = [&](const QString& name, int left, int width) {
    auto* l = new ui::Label(panel);
    host_->placeHistoryControl(l, name, QRect(left, 4410, width, 240));
    host_->setHistoryControlFont(l, QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  // The totals stand under their columns (distance, fuel, average, cost), whose widths are
  // shares of the grid; the caption takes the room to their left.
  const auto columnLeft = [](int c) {
    // The usable width is 14730 - 330 = 14400 and the first column starts at 120 + 15 = 135. For
    // column 3 the shares before it make 0.32, so its left edge is 135 + 4608 = 4743.
    const double width = kGridRect.width() - 330;
    double left = kGridRect.left() + 15;
    for (int k = 0; k < c; ++k) left += width * kShares[k];
    return int(std::lround(left));
  };
  // The 30 twips taken off leave a gap between neighbouring labels: column 3 gives 2304 - 30 =
  // 2274.
  const auto columnWidth = [](int c) { return int(std::lround((kGridRect.width() - 330) * kShares[c])) - 30; };
  Label48 = label(QStringLiteral("Label48"), 165, columnLeft(3) - 165 - 30);
  Label48->setCaption(QStringLiteral("Total/Total /Average/Total Information: "));
  Label15 = label(QStringLiteral("Label15"), columnLeft(3), columnWidth(3));
  Label49 = label(QStringLiteral("Label49"), columnLeft(4), columnWidth(4));
  Label50 = label(QStringLiteral("Label50"), columnLeft(5), columnWidth(5));
  Label51 = label(QStringLiteral("Label51"), columnLeft(6), columnWidth(6));

  // Keeps the text from before the edit; endEdit needs it to notice a change and to undo a refused
  // one.
  connect(Grid3, &GridControl::editStarted, this, [this](int r, int c) { editStart_ = Grid3->cellText(r, c); });
  // The vehicle is marked as changed while the user types, before endEdit has accepted the text.
  connect(Grid3, &GridControl::editTextChanged, this, [this] { host_->markVehicleChanged(); });
  connect(Grid3, &GridControl::editEnded, this, &FuelTracker::endEdit);
  connect(Grid3, &GridControl::clicked, this, &FuelTracker::clickCell);
  // Moves that do not come from the user leave the drop-down lists alone.
  connect(Grid3, &GridControl::currentCellChanged, this, [this](int, int, int r, int c, bool byUser) {
    if (byUser) setReadingLists(r, c);
  });
  connect(Grid3, &GridControl::scrollTipWanted, this, [this](int r) {
    Grid3->setScrollTipText(QStringLiteral(" Row ") + QString::number(r) + QStringLiteral(": ") +
                            Grid3->cellText(r, 1) + QStringLiteral(" "));
  });
  connect(Grid3, &GridControl::rightButtonReleased, this, [this](QPoint p) { host_->popUpOptionsMenu(p); });
  connect(MonthView1, &MonthCalendar::dateClicked, this, &FuelTracker::pickDate);
}

void FuelTracker::applyColumnShares() {
  // The shares are of the width inside the vertical scroll bar, so that no column hides under it.
  const int width = std::max(1000, (Grid3->widthTwips() > 0 ? Grid3->widthTwips() : kGridRect.width()) - 330);
  // Cutting off the fractions keeps the columns together within the width.
  for (int c = 0; c < 8; ++c) Grid3->setColumnWidth(c, int(width * kShares[c]));
}

QString FuelTracker::unitWord() const {
  return host_->useKilometres() ? QStringLiteral("Kilometers") : QStringLiteral("Mileage");
}

void FuelTracker::setHeadings() {
  const bool km = host_->useKilometres();
  const QStringList headings = {QStringLiteral("Date"),
                                QStringLiteral("Previous Reading"),
                                QStringLiteral("Current Reading"),
                                km ? QStringLiteral("Kms. Driven") : QStringLiteral("Miles Driven"),
                                km ? QStringLiteral("Liters Used") : QStringLiteral("Gallons Used"),
                                km ? QStringLiteral("Kms. Per Liter") : QStringLiteral("Miles Per Gallon"),
                                QStringLiteral("Cost")};
  for (int c = 1; c <= 7; ++c) Grid3->setCellText(0, c, headings[c - 1]);
}

// Brings the panel up for the current vehicle without reading its log; the grid keeps the rows it
// has. Headings, caption and odometer list are set on each call because the unit and the reading
// belong to the host and may have changed.
void FuelTracker::ShowFuelTracker() {
  host_->hideWorkPanels(false);
  MonthView1->setDate(today());
  MonthView1->hide();
  Grid3->setColumnComboList(3, {host_->odometerReading()});
  setHeadings();
  SSPanel10->setCaption(host_->useKilometres() ? QStringLiteral("Fuel Kilometer Tracker")
                                               : QStringLiteral("Fuel Mileage Tracker"));
  applyColumnShares();
  // The order matters: the commands are enabled as a group first, then the one for this panel is
  // switched off while it is showing.
  host_->enableViewCommands();
  host_->setViewCommandEnabled(WorkPanel::Fuel, false);
  SSPanel10->show();
}

void FuelTracker::clearLog() {
  Grid3->clear();
  // Label48 is left out because its caption is fixed text, not a total.
  for (ui::Label* l : {Label15, Label49, Label50, Label51}) l->setCaption(QString());
}

// Replaces the whole grid with the stored log, so unsaved entries are lost unless WriteFuelLog ran
// before.
void FuelTracker::ReadFuelLog() {
  clearLog();
  Grid3->setColumnComboList(3, {host_->odometerReading()});
  Grid3->setColumnAlignment(1, GridAlignment::CenterCenter);
  for (int c = 2; c <= 7; ++c) Grid3->setColumnAlignment(c, GridAlignment::RightCenter);
  const FuelLogRead log = readFuelLog(host_->vehicleSlot(), host_->vehicleDayFirst());
  // Without a file the total labels stay empty; an empty log goes on and gets totals of zero.
  if (log.missing) return;
  {
    // The braces end the fill before the totals are worked out. parseFuelLog stops at kFuelRows,
    // so row r + 1 always exists in the grid.
    const GridFill fill(Grid3);
    for (qsizetype r = 0; r < log.rows.size(); ++r)
      for (int c = 0; c < kFuelColumns; ++c) Grid3->setCellText(int(r) + 1, c + 1, log.rows[r][size_t(c)]);
  }
  ComputeFuelTotals();
}

// Returns all kFuelRows rows, blank ones included, in grid order. The callers depend on
// fuelLogBytes and computeFuelTotals to pass over the blanks.
QList<FuelRow> FuelTracker::gridRows() const {
  QList<FuelRow> rows;
  rows.reserve(kFuelRows);
  for (int r = 1; r <= kFuelRows; ++r) {
    FuelRow row;
    for (int c = 0; c < kFuelColumns; ++c) row[size_t(c)] = Grid3->cellText(r, c + 1);
    rows.append(row);
  }
  return rows;
}

WriteResult FuelTracker::WriteFuelLog() {
  // With a slot below 1 there is no vehicle file to write, and a default result is returned.
  if (host_->vehicleSlot() < 1) return WriteResult{};
  return writeFuelLog(host_->vehicleSlot(), gridRows());
}

// Totals what the grid shows, so entries not yet saved count too. Any code that changes a
// distance, fuel, rate or cost cell has to call this afterwards, or the labels go stale.
void FuelTracker::ComputeFuelTotals() {
  const int row = Grid3->row(), col = Grid3->col();
  showBusyPointer();
  const FuelTotals t = computeFuelTotals(gridRows());
  Label15->setCaption(t.distanceText);
  Label49->setCaption(t.fuelText);
  Label50->setCaption(t.averageText);
  Label51->setCaption(t.costText);
  Grid3->setCurrentCell(row, col);
  showDefaultPointer();
}

// Offers likely readings for the cell entered. For the current reading that is the odometer; for
// the previous reading in row 5 it is the current reading of row 4. Row 1 has no row above and
// leaves the list as it is.
void FuelTracker::setReadingLists(int row, int col) {
  if (col == 3) Grid3->setColumnComboList(3, {host_->odometerReading()});
  if (col == 2 && row >= 2) {
    const QString above = Grid3->cellText(row - 1, 3).trimmed();
    // A blank cell above empties the list, so a reading offered for another row does not linger.
    Grid3->setColumnComboList(2, above.isEmpty() ? QStringList() : QStringList{Grid3->cellText(row - 1, 3)});
  }
}

void FuelTracker::refuse(int row, int col, const QString& before, const QString& text) {
  // The cell shows what it held before; the cursor and the focus stay where the user put them.
  Grid3->setCellText(row, col, before);
  // Matches the restored cell, so a further end of edit finds no change and does not repeat the
  // message.
  editStart_ = before;
  message(text, InformationOk, kEntryError);
}

QString FuelTracker::readingsMessage() const {
  return QStringLiteral("The Previous ") + unitWord() + QStringLiteral(" Cannot Exceed the Current ") + unitWord() +
         QStringLiteral("!");
}

QString FuelTracker::distancePerUnitMessage() const {
  return (host_->useKilometres() ? QStringLiteral("Kilometers Driven and Liters")
                                 : QStringLiteral("Miles Driven and Gallons")) +
         QStringLiteral(" Used Must Be Greater Than 0!");
}

// Works out columns 4 and 6 of one row and then the totals. The distance flag is true after a
// reading changed; after a fuel edit it is false and column 4 is kept. With readings 12,000 and
// 12,300 and 15 of fuel, the distance is 300 and the rate 20.00.
void FuelTracker::fillWorkedOutCells(int row, bool distance) {
  if (distance) {
    const std::optional<double> previous = readingValue(Grid3->cellText(row, 2));
    const std::optional<double> current = readingValue(Grid3->cellText(row, 3));
    QString text;
    // Needs two numbers in rising or equal order with at least one above 0. Otherwise the text
    // stays empty and clears an earlier distance.
    if (previous && current && (*previous > 0 || *current > 0) && *previous <= *current)
      text = fmt::formatNumber(*current - *previous, u"#,###,###") + blanks(6);
    Grid3->setCellText(row, 4, text);
  }
  const std::optional<double> fuel = fmt::plainNumber(Grid3->cellText(row, 5));
  // Read back from the cell, so this works the same whether the distance was just worked out or
  // was there before.
  const std::optional<double> driven = fmt::plainNumber(Grid3->cellText(row, 4));
  QString rate;
  // Fuel must be above 0 before it divides; failing that, an old rate is cleared.
  if (fuel && driven && *fuel > 0 && *driven > 0) rate = fmt::formatNumber(*driven / *fuel, u"###,##0.00") + blanks(8);
  Grid3->setCellText(row, 6, rate);
  Grid3->setCellAlignment(row, 6, GridAlignment::RightCenter);
  ComputeFuelTotals();
}

// Handles a click on the current cell: refreshes the reading lists, shows or hides the calendar,
// and explains an empty worked-out cell.
void FuelTracker::clickCell() {
  const int r = Grid3->row(), c = Grid3->col();
  setReadingLists(r, c);
  // A click in the date column opens the calendar; a second click there, or one in another column,
  // closes it.
  if (c == 1 && MonthView1->isHidden()) {
    // Under the totals line, so that it never covers the readings typed after the date.
    MonthView1->move(Grid3->x() + Grid3->width() / 50, Label48->geometry().bottom() + Label48->height() / 2);
    MonthView1->show();
  } else if (!MonthView1->isHidden()) MonthView1->hide();

  // The worked-out cells fill in by themselves; a click on one that is still empty in an
  // entry says what it waits for.
  const bool entry = !Grid3->cellText(r, 1).trimmed().isEmpty() || !Grid3->cellText(r, 2).trimmed().isEmpty() ||
                     !Grid3->cellText(r, 3).trimmed().isEmpty();
  if (!entry || (c != 4 && c != 6) || !Grid3->cellText(r, c).trimmed().isEmpty()) return;
  message(c == 4 ? readingsMessage() : distancePerUnitMessage(), InformationOk, kEntryError);
}

// Checks the text the grid already holds after an edit. Each case either calls refuse, which
// restores the old text, or writes the value back in the column's format and updates what depends
// on it.
void FuelTracker::endEdit(int row, int col) {
  const QString text = Grid3->cellText(row, col);
  // An edit left without a change leaves the cell as it was.
  const QString before = editStart_;
  if (text == before) return;
  // Becomes the new reference text, so a second end of the same edit is not checked again; refuse
  // sets it back.
  editStart_ = text;
  switch (col) {
    case 1: {
      if (text.trimmed().isEmpty()) {
        Grid3->setCellText(row, 1, QString());
        return;
      }
      const std::optional<QDate> d = parseDateCell(text);
      if (!d) {
        refuse(row, 1, before, QStringLiteral("Invalid Date Entered!"));
        return;
      }
      // Dates after today are refused only while the host's date checker is on; pickDate applies
      // the same rule.
      if (*d > today() && host_->dateCheckerOn()) {
        refuse(row, 1, before, kFutureDate);
        return;
      }
      Grid3->setCellText(row, 1, fmt::formatDate(*d, u"m/d/yyyy"));
      Grid3->setCellAlignment(row, 1, GridAlignment::CenterCenter);
      // Moves on to the previous reading, the next cell to type.
      Grid3->setCurrentCell(row, 2);
      return;
    }
    case 2:
    case 3: {
      if (text.trimmed().isEmpty()) {
        // An emptied reading is no reading, and the distance worked out from it goes too.
        Grid3->setCellText(row, col, QString());
        fillWorkedOutCells(row, true);
        return;
      }
      const std::optional<double> v = readingValue(text);
      // An odometer text that is no number counts as 0, which refuses every reading above 0.
      const double odometer = fmt::plainNumber(host_->odometerReading()).value_or(0);
      // A reading equal to the odometer passes: at 45,000, an entry of 45,000 is taken and 45,001
      // is refused.
      if (!v || *v > odometer) {
        refuse(
            row, col, before,
            QStringLiteral("The ") + unitWord() + QStringLiteral(" entry Cannot Exceed the Current Odometer Reading!"));
        return;
      }
      // Compares with the other reading of the same row, whichever was typed first. While that
      // cell holds no number there is nothing to compare; equal readings are accepted.
      const std::optional<double> other = readingValue(Grid3->cellText(row, col == 2 ? 3 : 2));
      if (other && (col == 2 ? *v > *other : *other > *v)) {
        refuse(row, col, before, readingsMessage());
        return;
      }
      if (col == 2) {
        Grid3->setCellText(row, 2, fmt::formatNumber(*v, u"#,###,###") + blanks(9));
      } else {
        Grid3->setCellAlignment(row, 3, GridAlignment::RightCenter);
        Grid3->setCellText(row, 3, fmt::formatNumber(*v, u"#,###,##0") + blanks(10));
      }
      fillWorkedOutCells(row, true);
      return;
    }
    case 5:
      if (const std::optional<double> v = fmt::plainNumber(text))
        Grid3->setCellText(row, 5, fmt::formatNumber(*v, u"##0.00") + blanks(4));
      // Runs even when the text is no number, so that a rate based on the earlier fuel value is
      // cleared.
      fillWorkedOutCells(row, false);
      return;
    case 7:
      if (const std::optional<double> v = fmt::plainNumber(text)) {
        Grid3->setCellText(row, 7, fmt::formatNumber(*v, u"Currency") + blanks(2));
        Grid3->setCellAlignment(row, 7, GridAlignment::RightCenter);
      }
      // Cost enters no other cell of the row, so only the totals need renewing.
      ComputeFuelTotals();
      return;
    default: return;
  }
}

void FuelTracker::pickDate(const QDate& date) {
  const int r = Grid3->row(), c = Grid3->col();
  // A refused date leaves the calendar open for another choice.
  if (date > today() && host_->dateCheckerOn()) {
    // The cell keeps the date it had.
    message(kFutureDate, InformationOk, kEntryError);
    Grid3->setFocus();
    return;
  }
  Grid3->setCellText(r, c, fmt::formatDate(date, u"m/d/yyyy"));
  // A picked date does not pass through endEdit, so the change is marked here.
  host_->markVehicleChanged();
  MonthView1->hide();
  Grid3->setCurrentCell(r, c + 1);
  Grid3->setFocus();
}

// Returns true when the key was used. While a cell is being edited, or with the panel hidden, it
// returns false and deletes no entry.
bool FuelTracker::deleteKeyPressed() {
  if (SSPanel10->isHidden() || Grid3->isEditing()) return false;
  DeleteFuelEntry();
  return true;
}

// Colours the row red, asks, and on Yes blanks it and saves the whole grid at once, which also
// stores other unsaved entries.
void FuelTracker::DeleteFuelEntry() {
  // Row 0 holds the headings, so the deletion starts at row 1 at the lowest.
  const int r = Grid3->row() < 1 ? 1 : Grid3->row();
  QList<QColor> before;
  // A cell without a colour of its own goes back to none.
  for (int c = 0; c <= 7; ++c) {
    // The colours are noted before the red is applied, as they could not be read afterwards.
    const QColor own = Grid3->cellBackColour(r, c);
    before.append(own == Grid3->backColour() ? QColor() : own);
  }
  Grid3->setCellBackColour(r, 0, 7, QColor(255, 0, 0));
  const int answer = message(QStringLiteral("Do you really want to delete the highlighted Entry?"),
                             QuestionYesNoDefaultNo, QStringLiteral("Delete Fuel Entry"));
  if (answer != AnswerYes) {
    // No takes the red away and keeps every unsaved change.
    for (int c = 0; c <= 7; ++c) Grid3->setCellBackColour(r, c, c, before[c]);
    Grid3->setFocus();
    return;
  }
  Grid3->setCurrentCell(r, 1);
  for (int c = 1; c <= 7; ++c) Grid3->setCellText(r, c, QString());
  if (!WriteFuelLog()) {
    for (int c = 0; c <= 7; ++c) Grid3->setCellBackColour(r, c, c, before[c]);
    host_->reportSaveFailure();
    return;
  }
  // Reading the file again closes the gap, since blank rows are not written. It must follow a
  // successful save, or the deleted entry would come back from the old file.
  ReadFuelLog();
  ShowFuelTracker();
  Grid3->setFocus();
}

}  // namespace qm::vehiclehistory
