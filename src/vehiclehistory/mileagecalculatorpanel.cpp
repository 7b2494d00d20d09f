/*
 * Runs the calculator by reacting to each change of a box. A new reading empties the distance, the
 * fuel and the result; a distance typed by the user empties the readings; a change of the fuel
 * works out the result and, from two readings, fills in the distance. The code's own changes to a
 * box raise the same signals as typing, so flags tell the handlers which changes to pass over or
 * treat differently. The order in which boxes are emptied matters for the same reason.
 */
#include "vehiclehistory/mileagecalculatorpanel.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "vehiclehistory/mileagecalculator.h"
#include "vehiclehistory/vehiclehistoryhost.h"

namespace qm::vehiclehistory {

namespace {

// Also serves as a mark: focusLost puts the normal colour back only on a box that still has
// exactly this one.
const QColor kYellow(255, 255, 0);

void setBoxColour(QLineEdit* box, const QColor& c) {
  QPalette p = box->palette();
  p.setColor(QPalette::Base, c);
  box->setPalette(p);
}

}  // namespace

MileageCalculatorPanel::MileageCalculatorPanel(VehicleHistoryHost* host, ui::Panel3D* panel)
    : QObject(panel), SSPanel7(panel), host_(host) {
  const QFont bold(QStringLiteral("MS Sans Serif"), 8, QFont::Bold);
  auto label = [&](const QString& name, const QRect& r, Qt::Alignment a) {
    auto* l = new ui::Label(panel);
    host_->placeHistoryControl(l, name, r);
    host_->setHistoryControlFont(l, bold);
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
  };
  auto box = [&](const QString& name, int top) {
    auto* b = new QLineEdit(panel);
    host_->placeHistoryControl(b, name, QRect(8400, top, 1800, 315));
    host_->setHistoryControlFont(b, QFont(QStringLiteral("MS Sans Serif"), 8));
    b->setAlignment(Qt::AlignRight);
    b->installEventFilter(this);
    return b;
  };
  constexpr int left = 3600, width = 4700;
  Label37 = label(QStringLiteral("Label37"), QRect(left, 900, width, 315), Qt::AlignLeft);
  Label37->setCaption(QStringLiteral("Enter"));
  Text15[0] = box(QStringLiteral("Text15(0)"), 1300);
  Text15[1] = box(QStringLiteral("Text15(1)"), 1750);
  Label36[1] = label(QStringLiteral("Label36(1)"), QRect(left, 2200, width, 315), Qt::AlignLeft);
  Label36[1]->setCaption(QStringLiteral("Or"));
  Text17 = box(QStringLiteral("Text17"), 2650);
  Label36[0] = label(QStringLiteral("Label36(0)"), QRect(left, 3100, width, 315), Qt::AlignLeft);
  Label36[0]->setCaption(QStringLiteral("Then Enter"));
  Text16 = box(QStringLiteral("Text16"), 3550);
  Label35 = label(QStringLiteral("Label35"), QRect(8400, 4000, 1800, 315), Qt::AlignRight);
  const int tops[5] = {1300, 1750, 2650, 3550, 4000};
  // Each caption stands at the height of its box or result, so tops has to follow the order of
  // BoxCaptions and the positions given above.
  for (int i = 0; i < 5; ++i)
    BoxCaptions[size_t(i)] =
        label(QStringLiteral("Label38(%1)").arg(i), QRect(left, tops[i], width - 100, 315), Qt::AlignRight);
  BoxCaptions[0]->setCaption(QStringLiteral("Current Odometer Reading:"));
  BoxCaptions[1]->setCaption(QStringLiteral(" Previous Odometer Reading:"));
  auto button = [&](const QString& name, const QString& caption, int top) {
    auto* b = new ui::CommandButton(panel);
    host_->placeHistoryControl(b, name, QRect(left + 900, top, 4800, 400));
    host_->setHistoryControlFont(b, bold);
    b->setCaption(caption);
    b->setHandPointer(true);
    return b;
  };
  Command21 = button(QStringLiteral("Command21"), QStringLiteral("&Use Current Odometer Reading"), 4600);
  Command21->setEnabled(false);
  Command20 = button(QStringLiteral("Command20"), QStringLiteral("Cl&ose"), 5100);
  setUnitCaptions(host_->useKilometres());

  // The signals are connected last, so setting up the boxes runs none of the handlers.
  connect(Command20, &ui::CommandButton::clicked, this, &MileageCalculatorPanel::CloseMileageCalculator);
  connect(Command21, &ui::CommandButton::clicked, this, &MileageCalculatorPanel::UseCurrentOdometerReading);
  // textChanged also comes for setText and clear, not just for typing, so these handlers can run
  // inside one another.
  connect(Text15[0], &QLineEdit::textChanged, this, [this] { readingChanged(0); });
  connect(Text15[1], &QLineEdit::textChanged, this, [this] { readingChanged(1); });
  connect(Text17, &QLineEdit::textChanged, this, &MileageCalculatorPanel::distanceChanged);
  connect(Text16, &QLineEdit::textChanged, this, &MileageCalculatorPanel::ComputeFuelEconomy);
}

void MileageCalculatorPanel::setUnitCaptions(bool km) {
  SSPanel7->setCaption(km ? QStringLiteral("Fuel Kilometer Calculator") : QStringLiteral("Fuel Mileage Calculator"));
  BoxCaptions[2]->setCaption(km ? QStringLiteral("Kilometers Driven since last fill up:")
                                : QStringLiteral("Miles Driven since last fill up:"));
  BoxCaptions[3]->setCaption(km ? QStringLiteral("Liters of Gas used:") : QStringLiteral("Gallons of Gas used:"));
  BoxCaptions[4]->setCaption(km ? QStringLiteral("Kilometers Per Liter of Gas:")
                                : QStringLiteral("Miles Per Gallon of Gas:"));
}

void MileageCalculatorPanel::OpenMileageCalculator(bool kilometres) {
  // A second opening while the panel is open closes it.
  if (!SSPanel7->isHidden()) {
    CloseMileageCalculator();
    return;
  }
  host_->setStatusText(kilometres ? QStringLiteral("Fuel Kilometer Calculator")
                                  : QStringLiteral("Gas Mileage Calculator"));
  host_->hideWorkPanels(true);
  FuelCheckSuppressed = 0;
  if (!host_->odometerReading().isEmpty()) Command21->setEnabled(true);
  // The boxes are emptied without their checks: an opening asks nothing.
  opening_ = true;
  Text15[0]->clear();
  Text15[1]->clear();
  Label35->setCaption(QString());
  Text16->clear();
  Text17->clear();
  // Has to be reset before the user can type, or the handlers would go on ignoring every change.
  opening_ = false;
  ReadingsTyped = 0;
  setUnitCaptions(host_->useKilometres());
  SSPanel7->show();
}

void MileageCalculatorPanel::CloseMileageCalculator() {
  host_->hideWorkPanels(true);
  ReadingsTyped = 0;
  // Off until an opening finds an odometer reading to copy.
  Command21->setEnabled(false);
  SSPanel7->hide();
  host_->setStatusText(host_->screenCaption());
  if (!host_->vehicleCommandsEnabled()) return;
  // The panel on show before has its view button disabled: it comes back.
  for (WorkPanel p :
       {WorkPanel::Information, WorkPanel::Maintenance, WorkPanel::Repairs, WorkPanel::History, WorkPanel::Fuel})
    if (!host_->viewCommandEnabled(p)) host_->showWorkPanel(p);
}

// A reading that differs from the text in the box runs readingChanged, so the distance, the fuel
// and the result are emptied before the previous reading is entered.
void MileageCalculatorPanel::UseCurrentOdometerReading() {
  Text15[0]->setText(host_->odometerReading());
  Text15[1]->setFocus();
}

// Setting the text runs the box's handler again, which filters again: a pasted 12ab loses the b,
// then the a inside the nested call. The recursion ends when there is nothing left to remove.
void MileageCalculatorPanel::filterBox(QLineEdit* box) {
  const QString filtered = calculatorEntryFilter(box->text());
  if (filtered == box->text()) return;
  box->setText(filtered);
  box->setCursorPosition(int(filtered.size()));
}

void MileageCalculatorPanel::readingChanged(int index) {
  if (opening_ || Text15[size_t(index)]->text().isEmpty()) return;
  filterBox(Text15[size_t(index)]);
  // The fuel goes before the distance: emptying it runs ComputeFuelEconomy, which would show its
  // entry error if the distance were already gone and a reading were missing.
  Text16->clear();
  Label35->setCaption(QString());
  Text17->clear();
  FuelCheckSuppressed = 0;
  // Lets the next change of the distance box pass without emptying the readings, since
  // ComputeFuelEconomy writes the worked-out distance there.
  ReadingsTyped = 1;
}

void MileageCalculatorPanel::distanceChanged() {
  if (opening_ || Text17->text().isEmpty()) return;
  filterBox(Text17);
  FuelCheckSuppressed = 0;
  if (ReadingsTyped == 0) {
    // A distance of the user's own replaces the readings.
    Text15[0]->clear();
    Text15[1]->clear();
    Label35->setCaption(QString());
    Text16->clear();
  }
  // The exception holds for one change only; the next one counts as the user's own.
  ReadingsTyped = 0;
}

void MileageCalculatorPanel::ComputeFuelEconomy() {
  if (opening_) return;
  // The flag is set further down, just before the fuel box is emptied after an error, so that this
  // emptying does not show the message a second time.
  if (FuelCheckSuppressed == 1) {
    FuelCheckSuppressed = 0;
    return;
  }
  FuelCheckSuppressed = 0;
  if ((Text15[0]->text().isEmpty() || Text15[1]->text().isEmpty()) && Text17->text().isEmpty()) {
    const bool km = host_->useKilometres();
    message(QStringLiteral("Both Current and Previous Odometer Readings must\rbe entered or ") +
                (km ? QStringLiteral("Kilometers") : QStringLiteral("Miles")) +
                QStringLiteral(" Driven enter before entering ") +
                (km ? QStringLiteral("Liters") : QStringLiteral("Gallons")) + QStringLiteral(" of Gas!"),
            InformationOk, QStringLiteral("Entry Error"));
    (Text15[0]->text().isEmpty() ? Text15[0] : Text15[1])->setFocus();
    // Only an emptying that will run this handling again is passed over.
    if (!Text16->text().isEmpty()) {
      FuelCheckSuppressed = 1;
      Text16->clear();
    }
    return;
  }
  if (Text16->text().isEmpty()) {
    Label35->setCaption(QString());
    return;
  }
  filterBox(Text16);
  // With readings of 45,300 and 45,000 and fuel of 12, d is 300 and the result comes from 300 / 12
  // = 25. Writing 300 into the empty distance box runs distanceChanged, which keeps the readings
  // because ReadingsTyped is 1 and then sets it to 0.
  const double d = calculatorDistance(Text17->text(), Text15[0]->text(), Text15[1]->text());
  if (Text17->text().isEmpty()) Text17->setText(fmt::formatNumber(d, u"#,###,###"));
  if (const std::optional<QString> result = calculatorResult(d, Text16->text())) Label35->setCaption(*result);
}

void MileageCalculatorPanel::enterPressed(QLineEdit* box) {
  if (box == Text15[0]) {
    Text15[1]->setFocus();
  } else if (box == Text15[1]) {
    // With one reading missing, Enter gives up the pair and goes on to the distance box; with both
    // there, the distance can be worked out and is skipped.
    if (Text15[0]->text().isEmpty() || Text15[1]->text().isEmpty()) {
      Text15[0]->clear();
      Text15[1]->clear();
      Text17->setFocus();
    } else {
      Text16->setFocus();
    }
  } else if (box == Text17) {
    Text16->setFocus();
  } else {
    Text15[0]->setFocus();
  }
}

void MileageCalculatorPanel::focusLost(QLineEdit* box) {
  const QColor normal = host_->normalTextBoxColour();
  if (box == Text15[0] || box == Text15[1]) {
    for (QLineEdit* b : Text15)
      if (b->palette().color(QPalette::Base) == kYellow) setBoxColour(b, normal);
  } else if (box->palette().color(QPalette::Base) == kYellow) {
    setBoxColour(box, normal);
  }
  // The fuel is left out because this format has no decimals and would turn 12.5 into a whole
  // number. A text changed here also runs the box's handler.
  if (box != Text16 && !box->text().isEmpty())
    box->setText(fmt::formatNumber(calculatorWholeNumber(box->text()), u"#,###,###"));
}

bool MileageCalculatorPanel::eventFilter(QObject* watched, QEvent* e) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box) return false;
  switch (e->type()) {
    case QEvent::FocusIn: setBoxColour(box, kYellow); break;
    case QEvent::FocusOut: focusLost(box); break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterPressed(box);
        return true;  // the Enter key inserts nothing
      }
      break;
    }
    default: break;
  }
  // Returning false lets the box handle the event as well, so focus changes and other keys work as
  // usual.
  return false;
}

}  // namespace qm::vehiclehistory
