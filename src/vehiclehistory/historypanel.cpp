/*
 * Shows a vehicle's service histories in one read-only grid, one view at a time, and deletes
 * single entries. The lists come from the files or from a save, and the three views share one fill
 * routine, which keeps a copy of what it put in the grid. That copy ties a grid row to its entry
 * when one is deleted. Loading the lists does not refill the grid, so they have to be in place
 * before the panel is shown.
 */
#include "vehiclehistory/historypanel.h"

#include <QFont>

#include "frame/sharedprocedures.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/grid/gridcontrol.h"
#include "vehiclehistory/vehiclehistoryhost.h"

namespace qm::vehiclehistory {

namespace {

// Counts the heading row, so 15 rows leave room for 14 entries.
constexpr int kShownRows = 15;

// The text with blanks after it, made in one piece.
QString padded(const QString& text, int blanks) {
  QString out;
  out.reserve(text.size() + blanks);
  out += text;
  out.resize(text.size() + blanks, u' ');
  return out;
}

}  // namespace

HistoryPanel::HistoryPanel(VehicleHistoryHost* host, ui::Panel3D* panel)
    : QObject(panel), SSPanel5(panel), host_(host) {
  Grid1 = new GridControl(panel);
  host_->placeHistoryControl(Grid1, QStringLiteral("Grid1"), QRect(120, 420, 14730, 5700));
  Grid1->setCols(4);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  Grid1->setRows(kShownRows);
  // The widths add up to 14430, 300 less than the grid's own width of 14730.
  const int widths[4] = {2000, 1800, 8230, 2400};
  for (int c = 0; c < 4; ++c) Grid1->setColumnWidth(c, widths[c]);
  Grid1->setColumnAlignment(0, GridAlignment::RightCenter);
  Grid1->setColumnAlignment(1, GridAlignment::CenterCenter);
  Grid1->setColumnAlignment(2, GridAlignment::LeftCenter);
  Grid1->setColumnAlignment(3, GridAlignment::RightCenter);
  for (int c = 0; c < 4; ++c) Grid1->setFixedAlignment(c, GridAlignment::CenterCenter);
  Grid1->setEditable(GridEditNone);
  Grid1->setScrollTips(true);
  host_->setHistoryControlFont(Grid1, QFont(QStringLiteral("MS Sans Serif"), 8));
  Grid1->setCellText(0, 1, QStringLiteral("Date"));
  Grid1->setCellText(0, 3, QStringLiteral("Cost"));
  setUnitHeading();

  const QFont bold(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
  auto button = [&](const QString& name, const QString& caption, int left) {
    auto* b = new ui::CommandButton(panel);
    host_->placeHistoryControl(b, name, QRect(left, 6300, 3000, 450));
    host_->setHistoryControlFont(b, bold);
    b->setCaption(caption);
    b->setHandPointer(true);
    return b;
  };
  Command16 = button(QStringLiteral("Command16"), QStringLiteral("View Maint. History"), 120);
  Command17 = button(QStringLiteral("Command17"), QStringLiteral("View Rep/Exp Hist"), 3240);
  Command18 = button(QStringLiteral("Command18"), QStringLiteral("View All History"), 6360);
  Command19 = button(QStringLiteral("Command19"), QStringLiteral("Delete Entry"), 9480);
  // Deleting needs a chosen row, so the button stays off until clickEntry turns it on.
  Command19->setEnabled(false);
  auto totalPanel = [&](const QString& name, const QRect& r, Qt::Alignment a) {
    auto* p = new ui::Panel3D(panel);
    host_->placeHistoryControl(p, name, r);
    host_->setHistoryControlFont(p, bold);
    p->setBevelOuter(ui::Bevel::Inset);
    p->setCaptionAlignment(a | Qt::AlignVCenter);
    return p;
  };
  SSPanel6_3 = totalPanel(QStringLiteral("SSPanel6(3)"), QRect(120, 6900, 6000, 360), Qt::AlignRight);
  SSPanel6_0 = totalPanel(QStringLiteral("SSPanel6(0)"), QRect(6200, 6900, 2400, 360), Qt::AlignRight);

  connect(Command16, &ui::CommandButton::clicked, this, &HistoryPanel::ViewMaintenanceHistory);
  connect(Command17, &ui::CommandButton::clicked, this, &HistoryPanel::ViewRepairHistory);
  connect(Command18, &ui::CommandButton::clicked, this, &HistoryPanel::FillHistoryGrid);
  connect(Command19, &ui::CommandButton::clicked, this, &HistoryPanel::DeleteHistoryEntry);
  connect(Grid1, &GridControl::clicked, this, &HistoryPanel::clickEntry);
  connect(Grid1, &GridControl::rightButtonReleased, this, [this](QPoint p) { host_->popUpOptionsMenu(p); });
  connect(Grid1, &GridControl::scrollTipWanted, this, [this](int r) {
    Grid1->setScrollTipText(QStringLiteral(" Row ") + QString::number(r) + QStringLiteral(": ") +
                            Grid1->cellText(r, 0) + QStringLiteral(" "));
  });
}

void HistoryPanel::setUnitHeading() {
  Grid1->setCellText(0, 0, host_->useKilometres() ? QStringLiteral("Kilometers") : QStringLiteral("Mileage"));
}

void HistoryPanel::ReadServiceHistory() {
  const int slot = host_->vehicleSlot();
  const bool dayFirst = host_->vehicleDayFirst();
  MaintenanceHistory = readHistoryFile(HistoryKind::Maintenance, slot, dayFirst).entries;
  RepairHistory = readHistoryFile(HistoryKind::Repair, slot, dayFirst).entries;
  sortHistory(MaintenanceHistory);
  sortHistory(RepairHistory);
  AllHistory = mergeHistories(MaintenanceHistory, RepairHistory);
}

// Takes the three lists as they are, without sorting or merging, so the caller has to pass a
// merged list that matches the other two.
void HistoryPanel::setHistories(const HistoryList& maintenance, const HistoryList& repairs, const HistoryList& all) {
  MaintenanceHistory = maintenance;
  RepairHistory = repairs;
  AllHistory = all;
}

void HistoryPanel::clearHistories() { setHistories({}, {}, {}); }

void HistoryPanel::fillView(View view) {
  const HistoryList& list = view == View::Maintenance ? MaintenanceHistory
                            : view == View::Repair    ? RepairHistory
                                                      : AllHistory;
  // An empty single view is refused before anything changes, so the view on screen, its code and
  // its buttons stay as they were.
  if (view == View::Maintenance && MaintenanceHistory.isEmpty()) {
    message(QStringLiteral("There is currently no Maintenance History to View!"), InformationOk,
            QStringLiteral("View Maintenance History"));
    return;
  }
  if (view == View::Repair && RepairHistory.isEmpty()) {
    message(QStringLiteral("There is currently no Repair and Expenditure History to View!"), InformationOk,
            QStringLiteral("View Repair and Expenditure History"));
    return;
  }
  // Deleting the last entry ends here, through FillHistoryGrid: the panel closes without a
  // message, as there is nothing left to show.
  if (view == View::All && MaintenanceHistory.isEmpty() && RepairHistory.isEmpty()) {
    SSPanel5->hide();
    return;
  }
  // The codes 16 and 17 allow a deletion and select the list it works on; 0 allows none.
  switch (view) {
    case View::Maintenance:
      SSPanel5->setCaption(QStringLiteral("Maintenance History") + QString(27, u' '));
      SSPanel6_3->setCaption(QStringLiteral("Maintenance Total Cost: "));
      Grid1->setCellText(0, 2, QStringLiteral("Maintenance Actions"));
      HistoryViewCode = 16;
      break;
    case View::Repair:
      SSPanel5->setCaption(QStringLiteral("Repairs and Expenditures History") + QString(27, u' '));
      SSPanel6_3->setCaption(QStringLiteral("Repairs and Expenditures Total Cost: "));
      Grid1->setCellText(0, 2, QStringLiteral("Repairs and Expenditures"));
      HistoryViewCode = 17;
      break;
    case View::All:
      SSPanel5->setCaption(QStringLiteral("Maintenance, Repairs and Expenditures History") + QString(26, u' '));
      SSPanel6_3->setCaption(QStringLiteral("Maint., Repairs and Expenditures Total Cost: "));
      Grid1->setCellText(0, 2, QStringLiteral("Actions, Repairs and Expenditures"));
      HistoryViewCode = 0;
      break;
  }
  Command19->setEnabled(false);
  // A copy, not a reference: the lists may change while the grid still shows the old rows, and
  // DeleteHistoryEntry looks up the entry by what was shown.
  shown_ = list;
  // The row count is set once, to what growing the grid entry by entry gives.
  Grid1->setRows(1);
  const qsizetype n = list.size();
  // With 11 entries the grid has 15 rows, with 12 it has 13 and with 40 it has 41, the heading
  // included.
  Grid1->setRows(n > 11 ? int(n) + 1 : kShownRows);
  const GridFill fill(Grid1);
  for (qsizetype i = 0; i < n; ++i) {
    const HistoryEntry& e = list[i];
    const int row = int(i) + 1;
    // The column is aligned right, so the blanks push the text in from the edge. A deletion works
    // from shown_, which does not have them.
    Grid1->setCellText(row, 0, padded(e.mileage, 7));
    Grid1->setCellText(row, 1, e.date);
    Grid1->setCellText(row, 2, e.description);
    Grid1->setCellText(row, 3, padded(e.cost, 2));
  }
  // Added up from the list, not from the padded cells. Fourteen entries make 15 rows and 2 blanks,
  // fifteen make 16 rows and 6.
  SSPanel6_0->setCaption(fmt::formatNumber(historyTotalCost(list), u"Currency") +
                         QString(Grid1->rows() > kShownRows ? 6 : 2, u' '));
  // The button of the view on show is off. clickEntry reads Command18 for this, so a change here
  // also changes when entries can be chosen.
  Command16->setEnabled(view != View::Maintenance);
  Command17->setEnabled(view != View::Repair);
  Command18->setEnabled(view != View::All);
}

void HistoryPanel::ViewMaintenanceHistory() { fillView(View::Maintenance); }
void HistoryPanel::ViewRepairHistory() { fillView(View::Repair); }
void HistoryPanel::FillHistoryGrid() { fillView(View::All); }

void HistoryPanel::ShowHistoryPanel() {
  if (MaintenanceHistory.isEmpty() && RepairHistory.isEmpty()) {
    message(QStringLiteral("There are currently no History Files to View!"), InformationOk,
            QStringLiteral("View History Files"));
    return;
  }
  // A cancelled save question leaves the screen as it was, since no panel has been hidden yet.
  if (host_->vehicleChanged() && host_->promptSaveVehicleChanges() == AnswerCancel) return;
  host_->hideWorkPanels(false);
  showBusyPointer();
  Command19->setEnabled(false);
  FillHistoryGrid();
  Grid1->setCellText(0, 2, QStringLiteral("Actions, Repairs and Expenditures"));
  SSPanel5->show();
  host_->enableViewCommands();
  // Comes after enableViewCommands so that this one command stays off. The mileage calculator
  // finds the panel to bring back by its disabled command.
  host_->setViewCommandEnabled(WorkPanel::History, false);
  Command17->setEnabled(true);
  Command16->setEnabled(true);
  Command18->setEnabled(false);
  showDefaultPointer();
}

void HistoryPanel::clickEntry() {
  if (!Command18->isEnabled()) {
    message(QStringLiteral("If you are trying to select an Entry to Delete,\rPlease first Select the Maint. History or "
                           "the\rRep/Exp Hist View Button.\rDeletions can only be done in these two files!"),
            InformationOk, QStringLiteral("Entry Selection"));
    return;
  }
  const int r = Grid1->row();
  Grid1->setCurrentCell(r, 0);
  Command19->setEnabled(!Grid1->cellText(r, 0).isEmpty());
}

// Paints the row red while it asks, puts the colours back whatever the answer, then on Yes deletes
// the entry and returns to the merged view.
void HistoryPanel::DeleteHistoryEntry() {
  const int r = Grid1->row();
  QList<QColor> before;
  for (int c = 0; c < Grid1->cols(); ++c) {
    const QColor own = Grid1->cellBackColour(r, c);
    // A cell in the grid's plain colour is noted as an invalid QColor, to record that it has no
    // colour of its own.
    before.append(own == Grid1->backColour() ? QColor() : own);
  }
  Grid1->setCellBackColour(r, 0, Grid1->cols() - 1, QColor(255, 0, 0));
  const int answer = message(QStringLiteral("Do You really want to delete the\r selected entry from this Auto file?"),
                             QuestionYesNoCancelDefaultNo, QStringLiteral("Delete Selected Entry"));
  showBusyPointer();
  const qint16 view = HistoryViewCode;
  HistoryViewCode = 0;
  // The colours go back first; a deletion then refills the grid.
  for (int c = 0; c < Grid1->cols(); ++c) Grid1->setCellBackColour(r, c, c, before[c]);
  // The row must hold an entry: with 3 entries in 15 rows, rows 1 to 3 pass, while the heading and
  // the spare rows do not.
  if (answer == AnswerYes && (view == 16 || view == 17) && r >= 1 && r <= shown_.size()) {
    const HistoryKind kind = view == 16 ? HistoryKind::Maintenance : HistoryKind::Repair;
    HistoryList& list = view == 16 ? MaintenanceHistory : RepairHistory;
    // The entry the user saw goes; entries recorded since the view was filled stay.
    const qsizetype index = list.indexOf(shown_[r - 1]);
    // The index is negative when the list no longer holds the entry; nothing is deleted then and
    // the grid is only refilled.
    if (index >= 0) {
      const DeletionResult done = deleteHistoryEntry(kind, host_->vehicleSlot(), list, index);
      // A failed deletion leaves the list in memory as it was; it is replaced only by the entries
      // handed back on success.
      if (!done.ok) host_->reportSaveFailure();
      else list = done.entries;
      AllHistory = mergeHistories(MaintenanceHistory, RepairHistory);
    }
    FillHistoryGrid();
    // Sent after RepairHistory is updated, because the repairs panel lays out its rows from that
    // list on this signal.
    if (index >= 0 && kind == HistoryKind::Repair) emit repairHistoryChanged();
  }
  // A fill with 12 or 13 entries gives 13 or 14 rows; this brings the grid back to 15.
  if (Grid1->rows() < kShownRows) Grid1->setRows(kShownRows);
  showDefaultPointer();
}

}  // namespace qm::vehiclehistory
