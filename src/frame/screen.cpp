#include "frame/screen.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "frame/contexthelp.h"
#include "frame/programicon.h"
#include "frame/programstate.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/keyboard.h"
#include "platform/programstyle.h"
#include "platform/twips.h"

namespace qm {
namespace {

QHash<QString, ScreenFactory>& factories() {
  static QHash<QString, ScreenFactory> f;
  return f;
}

// Live screens in the order they were created.
QList<QPointer<Screen>>& live() {
  static QList<QPointer<Screen>> l;
  return l;
}

// The screen that was the active window last. A screen's activation steps run when it
// becomes the active window after another screen, or first; not when the program as a
// whole gets the focus back with the same screen active.
QPointer<Screen>& lastActiveScreen() {
  static QPointer<Screen> s;
  return s;
}

bool g_ending = false;
// The Alt that F10 passes to the menu bar is no key of the screen's.
bool g_passingAlt = false;
std::function<void()>& ender() {
  static std::function<void()> e;
  return e;
}

void defaultEnd() {
  for (Screen* s : Screen::liveScreens()) s->hide();
  ContextHelp::closeWindow();
  QCoreApplication::exit(0);
}

}  // namespace

std::optional<HandoverRow> handoverRowFor(const QString& name) {
  struct Row {
    const char* screen;
    HandoverRow row;
  };
  static const Row rows[] = {
      {"WorkArea1", {QStringLiteral("Startfrm"), GiveBackWhen::OnClose, false, true, {}}},
      {"InfoAdv", {QStringLiteral("WorkArea1"), GiveBackWhen::OnClose, false, false, {}}},
      {"ToolsandInfo1", {QStringLiteral("WorkArea1"), GiveBackWhen::OnClose, false, false, {}}},
      {"Budget1a", {QStringLiteral("WorkArea1"), GiveBackWhen::OnClose, false, false, {}}},
      {"SICKLEAVE1", {QStringLiteral("WorkArea1"), GiveBackWhen::OnClose, false, false, {}}},
      {"Vacation1", {QStringLiteral("WorkArea1"), GiveBackWhen::OnClose, false, false, {}}},
      {"AutoMaint", {QStringLiteral("WorkArea1"), GiveBackWhen::OnClose, false, false, {}}},
      {"FView", {QStringLiteral("WorkArea1"), GiveBackWhen::OnCloseRequest, true, false, {}}},
      {"FDisplay1", {QStringLiteral("WorkArea1"), GiveBackWhen::OnCloseRequest, true, false, {}}},
      {"PhotoVIEW1", {QStringLiteral("WorkArea1"), GiveBackWhen::OnCloseRequest, true, false, {}}},
      {"ADDBKVIEW1", {QStringLiteral("ToolsandInfo1"), GiveBackWhen::OnCloseRequest, true, false, {}}},
      {"ADDBKDISPLAY", {QStringLiteral("ToolsandInfo1"), GiveBackWhen::OnClose, false, false, {}}},
      {"Zcalandar1", {QStringLiteral("ToolsandInfo1"), GiveBackWhen::OnClose, false, false, {}}},
      {"Calendar", {QStringLiteral("ToolsandInfo1"), GiveBackWhen::OnClose, false, false, {}}},
      {"ADDBKDISPLAY2", {QStringLiteral("ADDBKDISPLAY"), GiveBackWhen::OnClose, false, false, {}}},
      {"ADDBKDISPLAY3", {QStringLiteral("FDisplay1"), GiveBackWhen::OnClose, false, false, {}}},
  };
  for (const Row& r : rows) {
    if (name == QLatin1String(r.screen)) return r.row;
  }
  return std::nullopt;
}

// ---- Registry

void registerScreen(const QString& name, ScreenFactory factory) { factories().insert(name, std::move(factory)); }
void unregisterScreen(const QString& name) { factories().remove(name); }
bool isScreenRegistered(const QString& name) { return factories().contains(name); }
QStringList registeredScreenNames() {
  QStringList names = factories().keys();
  names.sort();
  return names;
}

Screen* screenInstance(const QString& name) {
  if (Screen* s = Screen::find(name)) return s;
  const auto it = factories().constFind(name);
  if (it == factories().constEnd() || !*it) return nullptr;
  return (*it)();
}

bool showScreen(const QString& name, ShowMode mode) {
  Screen* s = screenInstance(name);
  if (!s) return false;
  if (mode == ShowMode::Modal) s->showModal();
  else s->showModeless();
  return true;
}

void ShowNotAvailable(const QString& what) {
  message(QStringLiteral("The ") + what + QStringLiteral(" is not available in this version of Quillmere."), 64,
          QStringLiteral("Quillmere"));
}

bool showScreenOrNotAvailable(const QString& name, ShowMode mode, const QString& what) {
  if (showScreen(name, mode)) return true;
  ShowNotAvailable(what);
  return false;
}

// ---- Key preview: one filter for the whole program sees each key press before the control
// with the focus and hands it to that control's screen.
class KeyPreview : public QObject {
 public:
  static void ensureInstalled() {
    static KeyPreview* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new KeyPreview(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // A panel that shows may bring boxes to name.
    if (e->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (auto* screen = qobject_cast<Screen*>(w->window()); screen && w != screen) {
        screen->scheduleNaming();
        // A label or a box that shows may stand beside another.
        if (screen->placed(w)) screen->scheduleCentring();
      }
      return false;
    }
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !watched->isWidgetType())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    auto* screen = qobject_cast<Screen*>(w->window());
    if (!screen) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (e->type() == QEvent::ShortcutOverride) {
      // An access key that several shown controls share is taken back from Qt's shortcuts,
      // which would only move the focus between them, and comes as a key press instead.
      if (!screen->sharedAccessKey(key)) return false;
      e->accept();
      return true;
    }
    // A key that a control ignores climbs to each of its parents: preview it only once.
    if (e == last_ && lastReceiver_ && w != lastReceiver_ && w->isAncestorOf(lastReceiver_) && key->key() == lastKey_ &&
        key->timestamp() == lastTime_)
      return false;
    last_ = e;
    lastReceiver_ = w;
    lastKey_ = key->key();
    lastTime_ = key->timestamp();
    return screen->previewKeyPress(key);
  }

 private:
  using QObject::QObject;
  const QEvent* last_ = nullptr;
  QPointer<QWidget> lastReceiver_;
  int lastKey_ = 0;
  quint64 lastTime_ = 0;
};

// ---- Screen

Screen::Screen(const QString& name, QSize designTwips) : client_(new QWidget(this)), designTwips_(designTwips) {
  setObjectName(name);
  client_->setObjectName(name + QStringLiteral("Client"));
  client_->installEventFilter(this);
  setCentralWidget(client_);
  live().append(this);
  KeyPreview::ensureInstalled();
  ui::installAccessibility();
  ui::installProgramStyle();
  useProgramIcon();
}

Screen::~Screen() {
  // The controls are destroyed after this and report focus and other changes while they go:
  // none of that may reach the screen, whose own part is gone already.
  for (QObject* o : findChildren<QObject*>()) QObject::disconnect(o, nullptr, this, nullptr);
  forget();
  // The style keeps the pictures it paints (grid headers, corners, scroll bars) in the
  // program-wide pixmap cache under keys made from each control's palette. The next
  // instance's palettes are new ones, so what this screen's controls left there is never
  // found again; without this every visit would add its own until the cache's 10 MB limit.
  // What other screens still show is painted again on their next paint.
  QPixmapCache::clear();
}

void Screen::forget() {
  live().removeIf([this](const QPointer<Screen>& p) { return p.isNull() || p.data() == this; });
}

Screen* Screen::find(const QString& name) {
  for (const QPointer<Screen>& s : live()) {
    if (s && s->objectName() == name) return s.data();
  }
  return nullptr;
}

QList<Screen*> Screen::liveScreens() {
  QList<Screen*> out;
  for (const QPointer<Screen>& s : live()) {
    if (s) out.append(s.data());
  }
  return out;
}

void Screen::destroyAll() {
  const QList<Screen*> all = liveScreens();
  for (Screen* s : all) {
    s->forget();
    if (s->modalLoop_) s->modalLoop_->quit();
  }
  for (Screen* s : all) delete s;
}

void Screen::runLoad() {
  if (handover()) FitToCallingScreen();
  onLoad();
  // Once the load's own steps have shown the panels the screen opens with.
  scheduleNaming();
}

void Screen::showModeless() {
  show();
  raise();
  activateWindow();
}

void Screen::showModal() {
  if (modalLoop_) return;
  setWindowModality(Qt::ApplicationModal);
  // A modal screen stands over the window that was active when it was shown.
  QWidget* over = QApplication::activeWindow();
  if (over == this) over = nullptr;
  if (over) {
    winId();
    if (windowHandle() && over->windowHandle()) windowHandle()->setTransientParent(over->windowHandle());
  }
  // A modal screen that does not place itself stands in the middle of that window.
  if (!testAttribute(Qt::WA_Moved)) {
    const QRect around = over ? over->frameGeometry() : currentScreenInfo().geometry;
    move(around.center() - QPoint(width() / 2, height() / 2));
  }
  // A screen that closed itself while it loaded is not shown.
  if (closing_ || programEnding()) return;
  QEventLoop loop;
  modalLoop_ = &loop;
  QPointer<Screen> self(this);
  showModeless();
  if (self && !self->closing_ && !programEnding()) loop.exec(QEventLoop::DialogExec);
  if (self) self->modalLoop_ = nullptr;
}

// ---- Hand-over

Screen* Screen::callingScreen() {
  const auto row = handover();
  if (!row) return nullptr;
  Screen* caller = screenInstance(row->caller);
  return caller == this ? nullptr : caller;
}

void Screen::FitToCallingScreen() {
  if (programState().DisplayMode == DisplaySize::FullScreen) {
    setMaximizedState();
  } else {
    setNormalState();
    if (Screen* caller = callingScreen()) {
      move(caller->pos());
      resize(caller->size());
    }
  }
  LetPendingEventsRun();
}

void Screen::HideCallingScreen() {
  if (Screen* caller = callingScreen(); caller && caller->isVisible()) caller->hide();
}

void Screen::ReturnToCallingScreen() {
  const auto row = handover();
  if (!row || programEnding()) return;
  beforeCallerReappears();
  Screen* caller = callingScreen();
  if (!caller) return;
  Screen* judge = row->maximizedTestScreen.isEmpty() ? caller : screenInstance(row->maximizedTestScreen);
  if (!(judge ? judge : caller)->isMaximizedState()) {
    caller->move(pos());
    if (row->givesBackSize) caller->resize(size());
  }
  caller->show();
  LetPendingEventsRun();
  if (row->callerToFront) {
    caller->raise();
    caller->activateWindow();
    LetPendingEventsRun();
  }
}

void Screen::handleActivation() {
  if (closing_) return;
  if (handover()) HideCallingScreen();
  onActivate();
  // At once: the controls the activation showed read their names as the window comes up.
  nameControlsFromLabels();
  emit activated();
}

// ---- Geometry in twips

double Screen::leftTwips() const { return pixelsToTwipsX(pos().x()); }
double Screen::topTwips() const { return pixelsToTwipsY(pos().y()); }
double Screen::widthTwips() const { return pixelsToTwipsX(width()); }
double Screen::heightTwips() const { return pixelsToTwipsY(height()); }
void Screen::setLeftTwips(double t) { move(twipsToPixelsX(t), pos().y()); }
void Screen::setTopTwips(double t) { move(pos().x(), twipsToPixelsY(t)); }
void Screen::setWidthTwips(double t) { resize(twipsToPixelsX(t), height()); }
void Screen::setHeightTwips(double t) { resize(width(), twipsToPixelsY(t)); }

bool Screen::isNormalState() const {
  return !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}
bool Screen::isMaximizedState() const { return windowState() & Qt::WindowMaximized; }
void Screen::setNormalState() {
  if (!isNormalState()) setWindowState(Qt::WindowNoState);
}
void Screen::setMaximizedState() {
  if (!isMaximizedState()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

// ---- Help

int Screen::currentHelpTopic() const { return printOptionsShown() ? 1014 : helpTopic(); }

void Screen::OpenHelpTopic(int topic) {
  if (topic > 0) ContextHelp::open(topic, this);
}

// ---- Key preview

bool Screen::previewKeyPress(QKeyEvent* e) {
  if (!isEnabled() || closing_ || g_passingAlt) return false;
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    // The help window opens here, so no control needs to see F1 after the screen.
    OpenHelpTopic(currentHelpTopic());
    return true;
  }
  // While the menu bar has the keyboard the keys are its own: the arrows walk it and its
  // menus, Enter chooses, Esc gives the focus back. F10 gives it back too.
  if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()); bar && focusWidget() == bar) {
    if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) return focusMenuBar();
    return false;
  }
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) return escapePressed();
  if (previewKey(e)) return true;
  if (moveFocusByTab(e)) return true;
  // An access key that Qt's shortcuts did not take (one several controls share, or any key
  // while the window is not the active one) presses its control here.
  if (const QChar k = accessKeyOfPress(e); !k.isNull()) {
    const QList<QWidget*> carriers = ui::controlsWithAccessKey(this, k);
    if (!carriers.isEmpty()) {
      QWidget* target = ui::accessKeyTarget(this, k);
      ui::triggerAccessKey(target ? target : carriers.first());
      return true;
    }
    // Only a covered control marks it beside a menu title: the menu opens.
    if (QAction* title = ui::menuTitleWithAccessKey(this, k)) {
      if (auto* bar = qobject_cast<QMenuBar*>(menuWidget())) bar->setActiveAction(title);
      return true;
    }
  }
  if (e->key() == Qt::Key_F10 && e->modifiers() == Qt::NoModifier) return focusMenuBar();
  return false;
}

QChar Screen::accessKeyOfPress(const QKeyEvent* e) {
  if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
  const int k = e->key();
  if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return QChar(k).toLower();
  return {};
}

bool Screen::sharedAccessKey(const QKeyEvent* e) {
  const QChar k = accessKeyOfPress(e);
  // Qt's shortcuts count a control a panel covers too, and a menu title, disabled or not: it
  // would take the key from the one in front and only move the focus between them.
  if (k.isNull()) return false;
  const qsizetype marking = ui::controlsMarkingAccessKey(this, k).size();
  return marking > 1 || (marking == 1 && ui::menuTitleWithAccessKey(this, k, true));
}

bool Screen::moveFocusByTab(const QKeyEvent* e) {
  if (e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) return false;
  const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (mods != Qt::NoModifier && mods != Qt::ControlModifier) return false;
  const bool forward = e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier);
  QWidget* focus = focusWidget();
  // A control that uses Tab itself keeps it; Ctrl+Tab leaves it, and a grid gives the focus
  // on from its last cell (back from its first). Shift+Tab leaves a box that types Tab.
  if (mods == Qt::NoModifier && focus && (forward ? ui::takesTabItself(focus) : ui::takesBacktabItself(focus))) {
    GridControl* grid = nullptr;
    for (QWidget* p = focus; p && p != this && !grid; p = p->parentWidget()) grid = qobject_cast<GridControl*>(p);
    if (!grid || !grid->tabLeavesGrid(forward)) return false;
  }
  QWidget* next = ui::nextTabStop(this, focus, forward);
  if (!next) return true;
  next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool Screen::focusMenuBar() {
  auto* bar = qobject_cast<QMenuBar*>(menuWidget());
  if (!bar || !bar->isVisible()) return false;
  QAction* first = nullptr;
  for (QAction* a : bar->actions()) {
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
      first = a;
      break;
    }
  }
  if (!first) return false;
  // As Alt alone does, pressed and let go: the menu bar takes the keyboard with its first
  // menu marked (or gives it back when it has it), the arrows move along it and open the
  // menus, and Esc gives the focus back to the control that had it. Where the style gives
  // Alt no such use, the first menu opens instead, and the arrows go on from there.
  const bool had = focusWidget() == bar;
  {
    const QScopedValueRollback<bool> passing(g_passingAlt, true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
    QCoreApplication::sendEvent(this, &release);
  }
  if (!had && focusWidget() != bar) bar->setActiveAction(first);
  return true;
}

// ---- Ending

bool Screen::confirmEndProgram() {
  QList<Screen*> screens = liveScreens();
  std::reverse(screens.begin(), screens.end());
  for (Screen* s : screens) {
    QPointer<Screen> guard(s);
    if (guard && guard->hasUnsavedChanges() && !guard->askToSaveBeforeExit()) return false;
  }
  return true;
}

void Screen::endProgramNow() {
  if (g_ending) return;
  g_ending = true;
  if (ender()) ender()();
  else defaultEnd();
}

bool Screen::endProgram() {
  if (!confirmEndProgram()) return false;
  endProgramNow();
  return true;
}

bool Screen::programEnding() { return g_ending; }

void Screen::setProgramEnder(std::function<void()> e) {
  ender() = std::move(e);
  g_ending = false;
}

// ---- Options menu

void Screen::OptionsPopupMenu(Qt::MouseButton button, std::optional<QPoint> globalPos) {
  if (button != Qt::RightButton || !optionsMenu_) return;
  optionsMenu_->popup(globalPos.value_or(QCursor::pos()));
}

// ---- Design layout

Screen::Placed* Screen::placed(const QWidget* w) {
  for (Placed& p : layout_) {
    if (p.widget == w) return &p;
  }
  return nullptr;
}

const Screen::Placed* Screen::placed(const QWidget* w) const {
  for (const Placed& p : layout_) {
    if (p.widget == w) return &p;
  }
  return nullptr;
}

namespace {

// A box of one text line, centred in its height.
bool isLineBox(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

}  // namespace

void Screen::setDesignRect(QWidget* w, const QRect& twips) {
  Placed* p = placed(w);
  if (!p) {
    layout_.push_back({w, twips, w->font(), false});
    p = &layout_.back();
  }
  p->twips = twips;
  w->setGeometry(scaledPlace(*p, scaleX(), scaleY()));
  // A label or a box that moves may change which labels stand beside which boxes; a panel
  // that moves takes its labels and boxes with it.
  if (isLineBox(w) || qobject_cast<ui::Label*>(w) || qobject_cast<QLabel*>(w)) scheduleCentring();
}

void Screen::scheduleCentring() {
  if (centringScheduled_) return;
  centringScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    centringScheduled_ = false;
    // Until the client has its size the labels are placed again by its first layout pass.
    if (clientHasItsSize()) centreLabelsOnBoxes();
  });
}

QRect Screen::designRect(const QWidget* w) const {
  const Placed* p = placed(w);
  return p ? p->twips : QRect();
}

void Screen::setDesignFont(QWidget* w, const QFont& f) {
  Placed* p = placed(w);
  if (!p) {
    w->setFont(f);
    return;
  }
  p->font = f;
  p->fontKnown = true;
  p->scaled = false;
  // Fonts scaled to the placeholder size would only be set again when the window lays itself
  // out. A screen that asks for it gives them once, at the first pass at the client's size,
  // while every placed control has a font of its own: a control placed without one takes the
  // font it has at this pass as its own, which may be a scaled parent's, so the pass runs now.
  if (fontsOnceSized_ && !clientHasItsSize() &&
      std::all_of(layout_.begin(), layout_.end(), [](const Placed& q) { return q.fontKnown || q.widget.isNull(); }))
    return;
  // Only the controls the layout has not scaled yet (this one, and those placed since the
  // last pass) take the window's present scale: the others have it already. A full pass
  // for every control a screen builds would cost its building time over again for each.
  const double sx = scaleX(), sy = scaleY();
  for (Placed& q : layout_)
    if (!q.scaled && !q.widget.isNull()) scalePlaced(q, sx, sy);
  // A label in a new font may stand differently beside its box.
  scheduleCentring();
}

bool Screen::clientHasItsSize() const {
  // The window gives its client area a size when it first lays itself out (at its first
  // show); until then the client has Qt's placeholder size.
  return designTwips_.isEmpty() || client_->testAttribute(Qt::WA_Resized);
}

double Screen::scaleX() const {
  if (designTwips_.isEmpty()) return 1;
  const int design = twipsToPixelsX(designTwips_.width());
  return design > 0 && client_->width() > 0 ? double(client_->width()) / design : 1;
}

double Screen::scaleY() const {
  if (designTwips_.isEmpty()) return 1;
  const int design = twipsToPixelsY(designTwips_.height());
  return design > 0 && client_->height() > 0 ? double(client_->height()) / design : 1;
}

QRect Screen::scaledPlace(const Placed& p, double sx, double sy) const {
  const QRect px = twipsToPixels(p.twips);
  const QRect g(int(std::lround(px.x() * sx)), int(std::lround(px.y() * sy)), int(std::lround(px.width() * sx)),
                int(std::lround(px.height() * sy)));
  // A picture keeps the proportions of its box: one factor, centred in the scaled place.
  if (auto* picture = qobject_cast<ui::Picture*>(p.widget.data()); picture && picture->keepsProportions()) {
    const double factor = std::min(sx, sy);
    const QSize kept(int(std::lround(px.width() * factor)), int(std::lround(px.height() * factor)));
    return QRect(g.x() + (g.width() - kept.width()) / 2, g.y() + (g.height() - kept.height()) / 2, kept.width(),
                 kept.height());
  }
  return g;
}

void Screen::scalePlaced(Placed& p, double sx, double sy) {
  const double fontScale = std::min(sx, sy);
  p.widget->setGeometry(scaledPlace(p, sx, sy));
  if (!p.fontKnown) {
    p.font = p.widget->font();
    p.fontKnown = true;
  }
  QFont f = p.font;
  if (f.pointSizeF() > 0) f.setPointSizeF(std::max(1.0, p.font.pointSizeF() * fontScale));
  else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, int(std::lround(p.font.pixelSize() * fontScale))));
  // An option or a check box whose caption does not fit its box takes a smaller font.
  if (auto* option = qobject_cast<QAbstractButton*>(p.widget.data());
      option && (qobject_cast<QRadioButton*>(option) || qobject_cast<QCheckBox*>(option)))
    ui::fitOptionCaption(option, f);
  // A frame whose title does not fit its width takes a smaller font for it.
  else if (auto* frame = qobject_cast<QGroupBox*>(p.widget.data())) ui::fitFrameTitle(frame, f);
  else p.widget->setFont(f);
  if (auto* s = dynamic_cast<ui::ScalableControl*>(p.widget.data())) s->applyScale(sx, sy);
  p.scaled = true;
}

void Screen::applyProportionalLayout() {
  const double sx = scaleX(), sy = scaleY();
  layout_.erase(std::remove_if(layout_.begin(), layout_.end(), [](const Placed& p) { return p.widget.isNull(); }),
                layout_.end());
  if (fontsOnceSized_ && std::all_of(layout_.begin(), layout_.end(), [](const Placed& p) { return p.fontKnown; })) {
    // Every control has a font of its own, so the order changes no font. The controls on a
    // panel are placed after it: taken first, each changes font once, where a panel taken
    // first would hand its new font down to all of them before they take their own.
    for (auto p = layout_.rbegin(); p != layout_.rend(); ++p) scalePlaced(*p, sx, sy);
  } else {
    for (Placed& p : layout_) scalePlaced(p, sx, sy);
  }
  centreLabelsOnBoxes();
}

namespace {

// A control its screen hid (before a window first shows, every control counts as hidden
// without having been hidden).
bool hiddenByScreen(const QWidget* w) { return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide); }

}  // namespace

void Screen::centreLabelsOnBoxes() {
  const double sx = scaleX(), sy = scaleY();
  struct Beside {
    Placed* label;
    QRect placedAt;
    const QWidget* box = nullptr;
    bool right = false;  // the label stands to the right of the box
    double off = 0;      // how far the label's line stands from the box's
  };
  std::vector<Beside> found;
  for (Placed& p : layout_) {
    QWidget* label = p.widget.data();
    if (!label || !label->parentWidget() || hiddenByScreen(label)) continue;
    if (const auto* l = qobject_cast<ui::Label*>(label); l && (l->backColour().isValid() || l->border())) continue;
    if (label->autoFillBackground()) continue;
    QRect line = ui::captionLine(label);
    if (line.isEmpty()) continue;
    const QRect px = twipsToPixels(p.twips);
    const QRect placedAt(int(std::lround(px.x() * sx)), int(std::lround(px.y() * sy)),
                         int(std::lround(px.width() * sx)), int(std::lround(px.height() * sy)));
    // A label its screen moved itself keeps the place it was given.
    if (label->geometry() != placedAt && label->geometry() != placedAt.translated(0, p.lineShift)) continue;
    line.translate(placedAt.topLeft());
    const double lineMiddle = line.top() + line.height() / 2.0;
    Beside here{&p, placedAt};
    int nearestGap = 0;
    for (const QObject* o : label->parentWidget()->children()) {
      const auto* box = qobject_cast<const QWidget*>(o);
      if (!box || box->isWindow() || !isLineBox(box) || hiddenByScreen(box)) continue;
      const QRect b = box->geometry();
      // On the box's row: the label's line lies across the box's height.
      if (lineMiddle < b.top() || lineMiddle > b.bottom() + 1) continue;
      // Beside it, to the left or to the right, no further off than the box is tall.
      const int slack = std::max(2, b.height() / 4);
      int gap = 0;
      bool right = false;
      if (placedAt.right() <= b.left() + slack) {
        gap = std::max(0, b.left() - placedAt.right());
      } else if (placedAt.left() >= b.right() - slack) {
        gap = std::max(0, placedAt.left() - b.right());
        right = true;
      } else {
        continue;
      }
      if (gap > b.height()) continue;
      if (!here.box || gap < nearestGap) {
        here.box = box;
        here.right = right;
        here.off = lineMiddle - (b.top() + b.height() / 2.0);
        nearestGap = gap;
      }
    }
    found.push_back(here);
  }
  for (const Beside& f : found) {
    // Labels stacked on one side of a box (a caption and a note under it) keep their places.
    bool alone = f.box != nullptr;
    for (const Beside& g : found)
      if (alone && &g != &f && g.box == f.box && g.right == f.right) alone = false;
    f.label->lineShift = alone ? -int(std::lround(f.off)) : 0;
    const QPoint to = f.placedAt.topLeft() + QPoint(0, f.label->lineShift);
    if (f.label->widget->pos() != to) f.label->widget->move(to);
  }
}

namespace {

// The mark of a name this screen took from a label, so a later pass may replace it.
constexpr const char* kNamedFromLabel = "qmNamedFromLabel";

bool takesLabelName(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The caption of a label, as it reads, empty for anything else.
QString labelCaption(const QWidget* w) {
  QString text;
  if (const auto* l = qobject_cast<const ui::Label*>(w)) text = ui::captionText(l->caption());
  else if (const auto* l = qobject_cast<const QLabel*>(w)) text = ui::captionText(l->text());
  text.replace(u'\r', u' ').replace(u'\n', u' ');
  return text.simplified();
}

// Whether w shows when area shows: neither it nor a panel it stands on was hidden. (Before
// the window first shows, every control counts as hidden without having been hidden.)
bool shownWith(const QWidget* w, const QWidget* area) {
  for (const QWidget* p = w; p && p != area; p = p->parentWidget())
    if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
  return true;
}

// The label that names a box, as a sighted user reads it: one before the box on its line
// (its middle across the box's height, ending at most a few box heights to its left), else
// one ending just above the box and standing over it; the nearest wins. A label wholly above
// the box is not on its line however near: over a row of boxes, each with its label above,
// the label up to the left is the next box's to the left, not this one's.
// rectIn gives a control's rectangle in the client area.
QString nameFromLabels(const QWidget* box, const QList<const QWidget*>& labels,
                       const std::function<QRect(const QWidget*)>& rectIn) {
  const QRect b = rectIn(box);
  const int slack = std::max(2, b.height() / 4);
  const QWidget* best = nullptr;
  int bestDistance = 0;
  for (const QWidget* l : labels) {
    const QRect r = rectIn(l);
    int distance = -1;
    const int middle = r.center().y();
    const bool onLine =
        r.bottom() > b.top() && r.top() < b.bottom() && middle >= b.top() - slack && middle <= b.bottom() + slack;
    if (onLine && r.right() <= b.left() + slack) {
      const int gap = b.left() - r.right();
      if (gap <= std::max(b.height() * 4, 60)) distance = std::max(0, gap);
    } else if (!onLine && r.bottom() <= b.top() + slack && r.left() < b.right() && r.right() > b.left()) {
      const int gap = b.top() - r.bottom();
      // Above counts for less than beside; of two labels over the box, the one starting
      // nearer its left edge.
      if (gap <= b.height()) distance = std::max(0, gap) + 1000 + std::abs(r.left() - b.left()) / 4;
    }
    if (distance >= 0 && (!best || distance < bestDistance)) {
      best = l;
      bestDistance = distance;
    }
  }
  return best ? labelCaption(best) : QString();
}

}  // namespace

void Screen::scheduleNaming() {
  if (namingScheduled_) return;
  namingScheduled_ = true;
  // A pass that runs before this one (the activation's) makes it needless.
  QTimer::singleShot(0, this, [this] {
    if (namingScheduled_) nameControlsFromLabels();
  });
}

void Screen::nameControlsFromLabels() {
  namingScheduled_ = false;
  const QList<QWidget*> all = client_->findChildren<QWidget*>();
  // Labels that show with the screen; a label names only a box of its own panel or of a
  // panel inside the label's.
  QHash<const QWidget*, QList<const QWidget*>> labels;
  for (const QWidget* w : all)
    if (shownWith(w, client_) && !labelCaption(w).isEmpty()) labels[w->parentWidget()].append(w);
  const QString caption = ui::captionText(windowTitle()).trimmed();
  // Places at the design size, in pixels of the client area: the pass may run before the
  // window has laid its controls out.
  const auto rectIn = [this](const QWidget* w) {
    QRect r;
    bool first = true;
    for (const QWidget* p = w; p && p != client_; p = p->parentWidget()) {
      const Placed* placedAt = placed(p);
      const QRect here = placedAt ? twipsToPixels(placedAt->twips) : p->geometry();
      r = first ? here : r.translated(here.topLeft());
      first = false;
    }
    return r;
  };
  for (QWidget* w : all) {
    if (!takesLabelName(w)) continue;
    // A part of another control (the line of a combo box, the view of a grid) is named by
    // that control when it has a name. A combo box's drop-down list is not reached alone.
    QWidget* owner = w;
    for (QWidget* p = w->parentWidget(); p && p != client_; p = p->parentWidget())
      if (p->focusProxy() == w || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) owner = p;
    if (auto* combo = qobject_cast<QComboBox*>(owner); combo && owner != w && combo->lineEdit() != w) continue;
    if (!w->accessibleName().isEmpty() && !w->property(kNamedFromLabel).toBool()) continue;
    QString name;
    if (owner != w && !owner->accessibleName().isEmpty()) name = owner->accessibleName();
    // A grid reads as its screen's caption; a box or a list as the label that names it.
    const bool grid = qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QListView*>(w);
    if (name.isEmpty() && !grid) {
      QList<const QWidget*> near;
      for (const QWidget* p = owner->parentWidget(); p; p = p == client_ ? nullptr : p->parentWidget())
        near += labels.value(p);
      name = nameFromLabels(owner, near, rectIn);
    }
    if (name.isEmpty() && grid) name = caption;
    // A text area no label names (a document, an information text) reads as its screen.
    if (name.isEmpty() && (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))) name = caption;
    if (name.isEmpty()) continue;
    w->setAccessibleName(name);
    w->setProperty(kNamedFromLabel, true);
  }
}

void Screen::setBackgroundColour(const QColor& c) {
  QPalette pal = client_->palette();
  pal.setColor(QPalette::Window, c);
  client_->setPalette(pal);
  client_->setAutoFillBackground(true);
}

QColor Screen::backgroundColour() const { return client_->palette().color(QPalette::Window); }

// ---- Events

bool Screen::event(QEvent* e) {
  const bool result = QMainWindow::event(e);
  if (e->type() == QEvent::WindowActivate && lastActiveScreen() != this) {
    lastActiveScreen() = this;
    handleActivation();
  }
  return result;
}

void Screen::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  scheduleNaming();
  if (isMaximizedState()) QTimer::singleShot(400, this, &Screen::coverScreenWhenMaximized);
}

void Screen::coverScreenWhenMaximized() {
  // Without a window manager nobody maximizes a window: the program gives it the screen's
  // working area itself. Under a window manager the window already covers it.
  if (!isVisible() || !isMaximizedState() || !windowHandle() || !windowHandle()->screen()) return;
  const QRect area = windowHandle()->screen()->availableGeometry();
  if (frameGeometry().width() >= area.width() * 9 / 10 && frameGeometry().height() >= area.height() * 9 / 10) return;
  // Giving a window a rectangle ends its maximized state as far as Qt knows: set it again.
  const QRect normal = normalGeometry();
  covering_ = true;
  setGeometry(area);
  setWindowState(windowState() | Qt::WindowMaximized);
  covering_ = false;
  coveredNormal_ = normal;
  onResize();
}

QRect Screen::lastNormalGeometry() const {
  if (isNormalState()) return geometry();
  return coveredNormal_.isValid() ? coveredNormal_ : normalGeometry();
}

bool Screen::eventFilter(QObject* watched, QEvent* e) {
  if (watched == client_ && e->type() == QEvent::Resize) {
    applyProportionalLayout();
    if (!closing_ && !covering_) onResize();
  } else if (watched == client_ && e->type() == QEvent::MouseButtonRelease) {
    emit clientMouseReleased(static_cast<QMouseEvent*>(e)->button());
  }
  return QMainWindow::eventFilter(watched, e);
}

void Screen::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isNormalState() && !covering_) coveredNormal_ = QRect();
  if (e->type() == QEvent::WindowStateChange && !closing_ && !covering_) {
    if (isVisible() && isMaximizedState()) QTimer::singleShot(400, this, &Screen::coverScreenWhenMaximized);
    onWindowStateChanged();
  }
}

void Screen::closeEvent(QCloseEvent* e) {
  if (closing_) {
    e->accept();
    return;
  }
  if (!queryClose()) {
    e->ignore();
    return;
  }
  closing_ = true;
  const auto row = handover();
  if (row && row->when == GiveBackWhen::OnCloseRequest) ReturnToCallingScreen();
  onUnload();
  if (row && row->when == GiveBackWhen::OnClose) ReturnToCallingScreen();
  e->accept();
  // The next reference makes a fresh instance.
  forget();
  emit closed();
  if (modalLoop_) modalLoop_->quit();
  deleteLater();
}

}  // namespace qm
