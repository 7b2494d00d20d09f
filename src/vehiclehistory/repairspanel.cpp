#include "vehiclehistory/repairspanel.h"

#include <algorithm>

#include <QFont>

#include "frame/sharedprocedures.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/grid/datecell.h"
#include "platform/grid/gridcontrol.h"
#include "vehiclehistory/historypanel.h"
#include "vehiclehistory/vehiclehistoryhost.h"

namespace qm::vehiclehistory {

namespace {

const QString kEntryError = QStringLiteral("Entry Error");
const QString kFutureDate = QStringLiteral("The Date entry Cannot Exceed the Current Date!");
constexpr double kShares[5] = {0.02, 0.15, 0.15, 0.48, 0.2};
constexpr QRect kGridRect{120, 360, 9100, 3960};

QString blanks(int n) { return QString(n, u' '); }

// A mileage as the check reads it: commas taken out, the number it begins with (0 if none).
double mileageValue(QString text) {
  text.remove(u',');
  return fmt::val(text);
}

}  // namespace

QString repairCostCellText(const QString& typed) {
  return fmt::formatNumber(historyCostValue(typed), u"Currency") + blanks(4);
}

double repairsTotal(const QList<QString>& costs) {
  double total = 0;
  for (const QString& c : costs) {
    const double v = historyCostValue(c);
    if (v > 0) total += v;
  }
  return total;
}

RepairsPanel::RepairsPanel(VehicleHistoryHost* host, HistoryPanel* history, ui::Panel3D* panel)
    : QObject(panel), SSPanel4(panel), host_(host), history_(history) {
  Grid2 = new GridControl(panel);
  host_->placeHistoryControl(Grid2, QStringLiteral("Grid2"), kGridRect);
  Grid2->setRows(kRepairRows + 1);
  Grid2->setCols(5);
  Grid2->setFixedRows(1);
  Grid2->setFixedCols(1);
  for (int c = 1; c <= 4; ++c) Grid2->setFixedAlignment(c, GridAlignment::CenterCenter);
  Grid2->setEditable(GridEditKeyboardMouse);
  Grid2->setColumnEditMask(1, QStringLiteral("9999999"));
  Grid2->setColumnDateCell(2);
  Grid2->setColumnEditMask(3, QString(52, u'&'));
  Grid2->setScrollTips(true);
  host_->setHistoryControlFont(Grid2, QFont(QStringLiteral("MS Sans Serif"), 8));
  applyColumnShares();

  MonthView2 = new MonthCalendar(panel);
  MonthView2->setObjectName(QStringLiteral("MonthView2"));
  MonthView2->move(Grid2->twipsToPixels(kGridRect.left() + 2200), Grid2->twipsToPixels(kGridRect.top() + 300));
  MonthView2->hide();

  Label52 = new ui::Label(panel);
  host_->placeHistoryControl(Label52, QStringLiteral("Label52"), QRect(7460, 4410, 1760, 260));
  host_->setHistoryControlFont(Label52, QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
  Label52->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  connect(Grid2, &GridControl::editStarted, this, [this](int r, int c) { editStart_ = Grid2->cellText(r, c); });
  connect(Grid2, &GridControl::editTextChanged, this, [this] { host_->markVehicleChanged(); });
  connect(Grid2, &GridControl::editEnded, this, &RepairsPanel::endEdit);
  connect(Grid2, &GridControl::clicked, this, &RepairsPanel::clickCell);
  connect(Grid2, &GridControl::scrollTipWanted, this, [this](int r) {
    Grid2->setScrollTipText(QStringLiteral(" Row ") + QString::number(r) + QStringLiteral(": ") +
                            Grid2->cellText(r, 1) + QStringLiteral(" "));
  });
  connect(Grid2, &GridControl::rightButtonReleased, this, [this](QPoint p) { host_->popUpOptionsMenu(p); });
  connect(MonthView2, &MonthCalendar::dateClicked, this, &RepairsPanel::pickDate);
  // An entry deleted from the repair history must not come back with the next save.
  connect(history_, &HistoryPanel::repairHistoryChanged, this, [this] { layOutRows(); });
}

void RepairsPanel::applyColumnShares() {
  // The shares are of the width inside the vertical scroll bar, so that no column hides under it.
  const int width = std::max(1000, (Grid2->widthTwips() > 0 ? Grid2->widthTwips() : kGridRect.width()) - 330);
  for (int c = 0; c < 5; ++c) Grid2->setColumnWidth(c, int(width * kShares[c]));
}

QString RepairsPanel::unitWord() const {
  return host_->useKilometres() ? QStringLiteral("Kilometers") : QStringLiteral("Mileage");
}

void RepairsPanel::setHeadings() {
  Grid2->setCellText(0, 3, QStringLiteral("Repairs and Expenditures"));
  Grid2->setCellText(0, 1, unitWord());
  Grid2->setCellText(0, 2, QStringLiteral("Date"));
  Grid2->setCellText(0, 4, QStringLiteral("Cost"));
  Grid2->setColumnComboList(1, {host_->odometerReading()});
}

void RepairsPanel::layOutRows() {
  const HistoryList& list = history_->RepairHistory;
  // Every entry of the list gets a row, and there are always the empty rows to type into.
  Grid2->setRows(1);
  Grid2->setRows(int(std::max<qsizetype>(kRepairRows, list.size())) + 1);
  const GridFill fill(Grid2);
  for (qsizetype n = 0; n < list.size(); ++n) {
    const int r = int(n) + 1;
    Grid2->setCellText(r, 1, list[n].mileage + blanks(7));
    Grid2->setCellText(r, 2, list[n].date);
    Grid2->setCellText(r, 3, list[n].description);
    Grid2->setCellText(r, 4, list[n].cost + blanks(2));
  }
  Grid2->setColumnAlignment(1, GridAlignment::RightCenter);
  Grid2->setColumnAlignment(2, GridAlignment::CenterCenter);
  Grid2->setColumnAlignment(3, GridAlignment::LeftCenter);
  Grid2->setColumnAlignment(4, GridAlignment::RightCenter);
}

void RepairsPanel::SetUpRepairsGrid() {
  Grid2->clear();
  setHeadings();
  history_->Command19->setEnabled(false);
  history_->HistoryViewCode = 17;
  layOutRows();
}

void RepairsPanel::prepareShow() {
  MonthView2->setDate(today());
  MonthView2->hide();
  // Rows typed and not saved yet stay while the vehicle has unsaved changes.
  if (host_->vehicleChanged()) setHeadings();
  else SetUpRepairsGrid();
  applyColumnShares();
  ComputeRepairsTotal();
}

void RepairsPanel::clearGrid() {
  Grid2->clear();
  Grid2->setRows(kRepairRows + 1);
  Label52->setCaption(QString());
}

void RepairsPanel::ComputeRepairsTotal() {
  const int row = Grid2->row(), col = Grid2->col();
  showBusyPointer();
  QList<QString> costs;
  costs.reserve(Grid2->rows());
  for (int r = 1; r < Grid2->rows(); ++r) costs.append(Grid2->cellText(r, 4));
  Label52->setCaption(fmt::formatNumber(repairsTotal(costs), u"Currency") + blanks(8));
  Grid2->setCurrentCell(row, col);
  showDefaultPointer();
}

HistoryList RepairsPanel::entryRows() const {
  HistoryList rows;
  for (int r = 1; r < Grid2->rows(); ++r) {
    const QString mileage = Grid2->cellText(r, 1).trimmed(), description = Grid2->cellText(r, 3).trimmed();
    if (mileage.isEmpty() && description.isEmpty()) continue;
    rows.append({mileage, Grid2->cellText(r, 2).trimmed(), description, Grid2->cellText(r, 4).trimmed()});
  }
  return rows;
}

void RepairsPanel::clickCell() {
  if (Grid2->col() == 2) {
    // Right of the grid, so that it never covers the description typed after the date.
    MonthView2->move(Grid2->geometry().right() + 16, Grid2->y());
    MonthView2->show();
  } else MonthView2->hide();
}

void RepairsPanel::refuse(int row, int col, const QString& before, const QString& text) {
  // The cell shows what it held when its edit began; the cursor and the focus stay where the
  // user put them.
  Grid2->setCellText(row, col, before);
  editStart_ = before;
  message(text, InformationOk, kEntryError);
}

void RepairsPanel::endEdit(int row, int col) {
  const QString text = Grid2->cellText(row, col);
  // An edit left without a change leaves the cell as it was.
  const QString before = editStart_;
  if (text == before) return;
  editStart_ = text;
  Grid2->setCellAlignment(row, col, GridAlignment::CenterCenter);
  switch (col) {
    case 1: {
      // A mileage stands at the right, the one typed or the one kept after a refusal.
      Grid2->setCellAlignment(row, 1, GridAlignment::RightCenter);
      const double v = mileageValue(text);
      if (v > mileageValue(host_->odometerReading())) {
        refuse(
            row, 1, before,
            QStringLiteral("The ") + unitWord() + QStringLiteral(" entry Cannot Exceed the Current Odometer Reading!"));
        return;
      }
      Grid2->setCellText(row, 1, fmt::formatNumber(v, u"#,###,###") + blanks(7));
      return;
    }
    case 2: {
      if (text.trimmed().isEmpty()) {
        Grid2->setCellText(row, 2, QString());
        return;
      }
      const std::optional<QDate> d = parseDateCell(text);
      if (!d || (*d > today() && host_->dateCheckerOn())) {
        refuse(row, 2, before, d ? kFutureDate : QStringLiteral("Invalid Date Entered!"));
        return;
      }
      Grid2->setCellText(row, 2, fmt::formatDate(*d, u"m/d/yyyy"));
      return;
    }
    case 4:
      Grid2->setCellText(row, 4, repairCostCellText(text));
      // The total under the grid follows each cost typed, as the fuel log's totals do.
      ComputeRepairsTotal();
      return;
    default: return;
  }
}

void RepairsPanel::pickDate(const QDate& date) {
  const int r = Grid2->row(), c = Grid2->col();
  if (date > today() && host_->dateCheckerOn()) {
    // The cell keeps the date it had.
    message(kFutureDate, InformationOk, kEntryError);
    Grid2->setFocus();
    return;
  }
  Grid2->setCellText(r, c, fmt::formatDate(date, u"m/d/yyyy"));
  host_->markVehicleChanged();
  MonthView2->hide();
  Grid2->setCurrentCell(r, c + 1);
  Grid2->setFocus();
}

}  // namespace qm::vehiclehistory
