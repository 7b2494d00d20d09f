// The daily planner opened as the user opens it from Tools and Program Information (made,
// loaded with today's day, shown and activated over its caller), beside a bare window
// holding the same controls: a plain QWidget with a Qt control of the same kind in place of
// each of the planner's (line boxes, lists, labels, buttons, options, frames, the month
// calendar, the grid, the progress bars and the menus), each at the place and with the
// caption the planner gives it, shown and hidden as the planner shows and hides them. The
// benchmark reports both in milliseconds, their ratio and the target ratio.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "files/plannerrules.h"
#include "files/planneryearfile.h"
#include "frame/programstate.h"
#include "planner/plannerscreen.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "support/baretable.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

// The calling screen, as Tools and Program Information stands when it opens the planner.
class CallerStandIn : public Screen {
 public:
  static constexpr const char* kName = "ToolsandInfo1";
  static CallerStandIn* instance() { return instanceOf<CallerStandIn>(); }
  CallerStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

// A program folder whose year file holds today with all fourteen entries filled.
struct PlannerFolder {
  QTemporaryDir dir;
  PlannerFolder() {
    ProgramFolder::setPath(dir.path());
    programState() = ProgramState{};
    programState().DisplayMode = DisplaySize::Smaller;
    PlannerDayRows rows;
    for (int i = 0; i < kPlannerSlots; ++i) {
      rows.times[i] = QStringLiteral("%1:30 PM").arg(1 + i % 9);
      rows.appointments[i] = QStringLiteral("Appointment %1, a longer text of the day").arg(i + 1);
    }
    SavePlannerDayRows(today(), rows);
    registerScreenClass<CallerStandIn>();
    registerPlannerScreens();
  }
};

void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void showCaller() {
  CallerStandIn* caller = CallerStandIn::instance();
  if (!caller->isVisible()) {
    caller->setGeometry(40, 60, 1100, 800);
    caller->show();
    settle();
  }
}

PlannerScreen* openPlanner() {
  PlannerScreen* p = PlannerScreen::instance();
  p->showModeless();
  QApplication::setActiveWindow(p);
  QApplication::processEvents();
  return p;
}

void closePlanner() {
  if (Screen* s = Screen::find(QString::fromLatin1(PlannerScreen::kName))) delete s;
  settle();
  showCaller();
}

// ---- The bare window

enum class Kind {
  LineBox,
  List,
  SpinBox,
  Label,
  Button,
  Option,
  CheckBox,
  Frame,
  Calendar,
  Table,
  TextArea,
  ProgressBar,
  Plain
};

struct Control {
  Kind kind;
  QRect place;  // in the window's client area
  QString caption;
  bool shown;
};

// The Qt control that stands in for one of the planner's, and whether the walk goes on
// into its children (a panel or a frame holds controls of its own).
Kind kindOf(const QWidget* w, bool* inside) {
  *inside = false;
  if (qobject_cast<const QLineEdit*>(w)) return Kind::LineBox;
  if (qobject_cast<const QComboBox*>(w)) return Kind::List;
  if (qobject_cast<const QAbstractSpinBox*>(w)) return Kind::SpinBox;
  if (qobject_cast<const QRadioButton*>(w)) return Kind::Option;
  if (qobject_cast<const QCheckBox*>(w)) return Kind::CheckBox;
  if (qobject_cast<const QAbstractButton*>(w)) return Kind::Button;
  if (qobject_cast<const ui::Label*>(w) || qobject_cast<const QLabel*>(w)) return Kind::Label;
  if (qobject_cast<const MonthCalendar*>(w)) return Kind::Calendar;
  if (qobject_cast<const GridControl*>(w) || qobject_cast<const QAbstractItemView*>(w)) return Kind::Table;
  if (qobject_cast<const QAbstractScrollArea*>(w)) return Kind::TextArea;
  if (qobject_cast<const QProgressBar*>(w)) return Kind::ProgressBar;
  *inside = true;
  if (qobject_cast<const QGroupBox*>(w)) return Kind::Frame;
  // A 3-D panel shows a caption over its face: a label holding controls.
  if (qobject_cast<const ui::Panel3D*>(w)) return Kind::Label;
  return Kind::Plain;
}

QString captionOf(const QWidget* w) {
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (const auto* l = qobject_cast<const ui::Label*>(w)) return l->caption();
  if (const auto* p = qobject_cast<const ui::Panel3D*>(w)) return p->caption();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  return {};
}

void collect(const QWidget* parent, const QWidget* client, std::vector<Control>& out) {
  for (const QObject* o : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (!w || w->isWindow()) continue;
    bool inside = false;
    const Kind kind = kindOf(w, &inside);
    out.push_back({kind, QRect(w->mapTo(client, QPoint(0, 0)), w->size()), captionOf(w), w->isVisibleTo(client)});
    if (inside) collect(w, client, out);
  }
}

// The planner's controls and its menus, read once from an opened planner.
struct PlannerControls {
  std::vector<Control> controls;
  QSize clientSize;
  QRect windowPlace;
  std::vector<QStringList> menus;  // each menu's title, then its items' captions
};

PlannerControls readControls(PlannerScreen* p) {
  PlannerControls out;
  collect(p->client(), p->client(), out.controls);
  out.clientSize = p->client()->size();
  out.windowPlace = p->geometry();
  for (QAction* title : p->menuBar()->actions()) {
    QStringList menu{title->text()};
    if (QMenu* m = title->menu())
      for (QAction* item : m->actions()) menu << (item->isSeparator() ? QString() : item->text());
    out.menus.push_back(menu);
  }
  return out;
}

QWidget* makeControl(const Control& c, QWidget* window) {
  QWidget* w = nullptr;
  switch (c.kind) {
    case Kind::LineBox: w = new QLineEdit(c.caption, window); break;
    case Kind::List: w = new QComboBox(window); break;
    case Kind::SpinBox: w = new QSpinBox(window); break;
    case Kind::Label: w = new QLabel(c.caption, window); break;
    case Kind::Button: w = new QPushButton(c.caption, window); break;
    case Kind::Option: w = new QRadioButton(c.caption, window); break;
    case Kind::CheckBox: w = new QCheckBox(c.caption, window); break;
    case Kind::Frame: w = new QGroupBox(c.caption, window); break;
    case Kind::Calendar: w = new QCalendarWidget(window); break;
    case Kind::Table: w = new QTableView(window); break;
    case Kind::TextArea: w = new QScrollArea(window); break;
    case Kind::ProgressBar: w = new QProgressBar(window); break;
    case Kind::Plain: w = new QWidget(window); break;
  }
  w->setGeometry(c.place);
  if (!c.shown) w->hide();
  return w;
}

// Milliseconds to make, fill, show and lay out the bare window.
double bareWindowMs(const PlannerControls& pc) {
  QElapsedTimer t;
  t.start();
  auto window = std::make_unique<QWidget>();
  window->setGeometry(pc.windowPlace);
  auto* bar = new QMenuBar(window.get());
  for (const QStringList& menu : pc.menus) {
    QMenu* m = bar->addMenu(menu.first());
    for (qsizetype i = 1; i < menu.size(); ++i) {
      if (menu[i].isEmpty()) m->addSeparator();
      else m->addAction(menu[i]);
    }
  }
  auto* client = new QWidget(window.get());
  client->setGeometry(0, bar->sizeHint().height(), pc.clientSize.width(), pc.clientSize.height());
  // Flat, each control straight on the client area at the place it has on the planner.
  for (const Control& c : pc.controls) makeControl(c, client);
  window->show();
  QApplication::setActiveWindow(window.get());
  QApplication::processEvents();
  const double ms = double(t.nsecsElapsed()) / 1e6;
  window.reset();
  settle();
  return ms;
}

void BM_OpenBesideBareWindow(benchmark::State& state) {
  static ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  PlannerFolder folder;
  showCaller();
  const PlannerControls controls = readControls(openPlanner());
  closePlanner();
  double planner = 0, bare = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(openPlanner());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    state.SetIterationTime(ms / 1000);
    planner += ms;
    closePlanner();
    bare += bareWindowMs(controls);
  }
  const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["controls"] = double(controls.controls.size());
  state.counters["planner_ms"] = planner / n;
  state.counters["bare_window_ms"] = bare / n;
  state.counters["ratio"] = bare > 0 ? planner / bare : 0;
  state.counters["target_ratio"] = bench::kTargetRatio;
  Screen::destroyAll();
  settle();
  Dialogs::install(nullptr);
}
BENCHMARK(BM_OpenBesideBareWindow)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
