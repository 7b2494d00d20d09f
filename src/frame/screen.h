#pragma once
// The base of every screen of the program, and the registry through which screens show
// one another by name.
//
// A screen is a top-level window with one instance at a time: instance() creates it on
// first reference and runs its load once; closing it destroys it, and the next reference
// makes a fresh one. A sub-screen takes its calling screen's place in three steps:
// FitToCallingScreen when it loads (maximized in full-screen display, else over the
// caller's rectangle), HideCallingScreen whenever it becomes the active window, and
// ReturnToCallingScreen when it closes (the caller moved to the sub-screen's place unless
// maximized, and shown). The calling screen of each screen class is fixed by the table in
// handoverRowFor().
//
// Every screen also has key preview (F1 opens its help topic, 1014 while its print options
// panel shows; Esc goes to escapePressed(); Tab, Shift+Tab, Ctrl+Tab and Ctrl+Shift+Tab walk
// the Tab stops in reading order; an access key that several shown controls carry presses
// the one in front; F10 gives the keyboard to the menu bar), the right-button options menu, proportional
// resizing of its controls from their design rectangles in twips, and the end of the
// program, which first lets every open screen with unsaved changes ask its own question.
#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "frame/sharedprocedures.h"

class QEventLoop;
class QKeyEvent;
class QMenu;

namespace qm {

class Screen;

// When a sub-screen gives its caller back: while it is destroyed, or already when it is
// asked to close.
enum class GiveBackWhen { OnClose, OnCloseRequest };

struct HandoverRow {
  QString caller;
  GiveBackWhen when = GiveBackWhen::OnClose;
  bool callerToFront = false;   // the caller is brought to the front after it reappears
  bool givesBackSize = false;   // the caller also takes the sub-screen's size
  QString maximizedTestScreen;  // whose window state counts as "caller maximized"; empty: the caller's
};

// The program's pairs of screen and calling screen; nothing for a screen that takes no
// part in the hand-over (the Start Screen, and the modal splash, About and backup screens).
std::optional<HandoverRow> handoverRowFor(const QString& screenName);

// ---- Registry: screens of other folders are shown by name.
using ScreenFactory = std::function<Screen*()>;
void registerScreen(const QString& name, ScreenFactory factory);
void unregisterScreen(const QString& name);
bool isScreenRegistered(const QString& name);
// The names of the registered screens, sorted.
QStringList registeredScreenNames();
// The screen's instance, created (and loaded) on first reference; nullptr for a name that
// is not registered.
Screen* screenInstance(const QString& name);
enum class ShowMode { Modeless, Modal };
// Shows the screen; false when no screen of that name exists in this build. A modal show
// returns when the screen has closed.
bool showScreen(const QString& name, ShowMode mode);
// Tells the user that a screen or command of a later version is missing: "The " what
// " is not available in this version of Quillmere." (title "Quillmere", information icon).
void ShowNotAvailable(const QString& what);
// Shows the screen by name, or ShowNotAvailable(what) when this build has no such screen;
// false then.
bool showScreenOrNotAvailable(const QString& name, ShowMode mode, const QString& what);
template <class T>
void registerScreenClass() {
  registerScreen(QString::fromLatin1(T::kName), [] { return static_cast<Screen*>(T::instance()); });
}

class Screen : public QMainWindow {
  Q_OBJECT
 public:
  // name: the design name, also the object name; designTwips: the client area's design
  // size (an empty size turns proportional resizing off).
  Screen(const QString& name, QSize designTwips);
  ~Screen() override;

  QString screenName() const { return objectName(); }

  // The one instance of T, created and loaded on first reference. T has a static kName.
  template <class T>
  static T* instanceOf() {
    if (Screen* s = find(QString::fromLatin1(T::kName))) return static_cast<T*>(s);
    T* s = new T;
    s->runLoad();
    return s;
  }
  // The live instance of that name, or nullptr; creates nothing.
  static Screen* find(const QString& name);
  static QList<Screen*> liveScreens();
  // Destroys every screen without closing it (no questions, no hand-over): the end of the
  // process, and the end of each test.
  static void destroyAll();

  void showModeless();
  // Shows the screen modally: every other window is blocked until it closes.
  void showModal();
  bool isShownModal() const { return modalLoop_ != nullptr; }

  // ---- Hand-over
  // The calling screen, created on reference; nullptr when this screen has none or it does
  // not exist in this build.
  Screen* callingScreen();
  void FitToCallingScreen();
  void HideCallingScreen();
  void ReturnToCallingScreen();
  // Runs when the screen becomes the active window after another screen of the program (or
  // first): HideCallingScreen, then onActivate(). The program getting the focus back from
  // another program with the same screen active is no activation.
  void handleActivation();

  // ---- The window's place in twips: left and top of the window with its frame, width
  // and height of the window without it.
  double leftTwips() const;
  double topTwips() const;
  double widthTwips() const;
  double heightTwips() const;
  void setLeftTwips(double t);
  void setTopTwips(double t);
  void setWidthTwips(double t);
  void setHeightTwips(double t);
  bool isNormalState() const;
  bool isMaximizedState() const;
  void setNormalState();
  void setMaximizedState();
  // The rectangle the window has, or had last, in the normal state.
  QRect lastNormalGeometry() const;

  // ---- Help
  virtual int helpTopic() const { return 0; }
  // Screens with a print options panel return whether it is shown.
  virtual bool printOptionsShown() const { return false; }
  // The topic F1 opens now: 1014 while the print options panel shows, else helpTopic().
  // A screen whose own topics come before the print panel's gives its own rule.
  virtual int currentHelpTopic() const;
  void OpenHelpTopic(int topic);

  // ---- Ending the program
  virtual bool hasUnsavedChanges() const { return false; }
  // Asks the screen's own save question; false when the user cancels (the program then
  // keeps running). Called only when hasUnsavedChanges().
  virtual bool askToSaveBeforeExit() { return true; }
  // Lets every open screen with unsaved changes ask, the most recent first; false when one
  // of them was cancelled.
  static bool confirmEndProgram();
  // Ends the program at once: no screen is closed one by one.
  static void endProgramNow();
  // confirmEndProgram, then endProgramNow; false when the program keeps running.
  static bool endProgram();
  static bool programEnding();
  // Replaces what ending does (tests); an empty function restores the default, and both
  // clear the ending mark.
  static void setProgramEnder(std::function<void()> ender);

  // ---- Options menu popped up by the right mouse button
  void setOptionsMenu(QMenu* menu) { optionsMenu_ = menu; }
  QMenu* optionsMenu() const { return optionsMenu_; }
  // The release of a mouse button over a control: the right one pops up the options menu
  // at globalPos (the mouse pointer when omitted); any other does nothing.
  void OptionsPopupMenu(Qt::MouseButton button, std::optional<QPoint> globalPos = std::nullopt);

  // ---- Design layout
  QWidget* client() const { return client_; }
  QSize designSize() const { return designTwips_; }
  // Gives a control its design name and its rectangle in twips inside its parent, and keeps
  // it in the proportional layout. Returns the control.
  template <class W>
  W* place(W* w, const QString& name, const QRect& twips) {
    w->setObjectName(name);
    setDesignRect(w, twips);
    return w;
  }
  // place, and the control's own design font (8-point MS Sans Serif), so that none takes
  // over a parent's font that the proportional layout has already scaled.
  template <class W>
  W* placeInDesignFont(W* w, const QString& name, const QRect& twips) {
    place(w, name, twips);
    setDesignFont(w, QFont(QStringLiteral("MS Sans Serif"), 8));
    return w;
  }
  void setDesignRect(QWidget* w, const QRect& twips);
  QRect designRect(const QWidget* w) const;
  // Sets a control's font at the design size; the layout scales it with the window.
  void setDesignFont(QWidget* w, const QFont& f);
  // From now on design fonts are given only once the client has its size, not also at the
  // placeholder size while the screen is built. For a screen whose placed controls all have
  // design fonts and whose building reads no font of theirs (a control made inside one would
  // measure its text in the unscaled font).
  void setDesignFontsOnceSized() { fontsOnceSized_ = true; }
  // Whether the client area has the size its window gives it, not yet the placeholder size it
  // has until the window first lays itself out (always true without a design size).
  bool clientHasItsSize() const;
  // The window's present scale against the design size (1 when there is none).
  double scaleX() const;
  double scaleY() const;
  void applyProportionalLayout();
  // Moves each label of one line that stands beside a box (a line box, a drop-down list or a
  // spin box of the same panel, on the box's row) up or down so that its caption's line is
  // centred on the box's text line. Labels above or below a box, labels of several lines and
  // labels that draw a back or a border of their own stay where the layout put them.
  void centreLabelsOnBoxes();
  // Gives each box, list and grid without an accessible name the caption of the label that
  // names it (the label on its line to its left, else the one just above it), without the
  // access-key mark; a grid without such a label takes the screen's caption. Runs at each
  // activation, and once pending events have run after the load or a show of the screen or
  // of one of its panels, so a burst of these names the controls once; a name the screen
  // set itself is kept.
  void nameControlsFromLabels();
  // Paints the client area in a colour.
  void setBackgroundColour(const QColor& c);
  QColor backgroundColour() const;

 signals:
  void activated();
  void closed();
  // A mouse button released over the client area itself (not over a control).
  void clientMouseReleased(Qt::MouseButton button);

 protected:
  // The screen's own load: once, when the instance is created, after FitToCallingScreen.
  virtual void onLoad() {}
  virtual void onActivate() {}
  // The close request; false keeps the screen open.
  virtual bool queryClose() { return true; }
  // The screen's own steps while it is destroyed, before the caller is given back.
  virtual void onUnload() {}
  // Esc pressed anywhere on the screen; true consumes the key.
  virtual bool escapePressed() { return false; }
  // Any other key before the control with the focus sees it; true consumes it.
  virtual bool previewKey(QKeyEvent*) { return false; }
  // The window was resized (after the proportional layout).
  virtual void onResize() {}
  virtual void onWindowStateChanged() {}
  // Screen-specific steps of ReturnToCallingScreen before the caller reappears.
  virtual void beforeCallerReappears() {}
  // This screen's row of the hand-over table.
  virtual std::optional<HandoverRow> handover() const { return handoverRowFor(screenName()); }

  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  friend class KeyPreview;
  struct Placed {
    QPointer<QWidget> widget;
    QRect twips;
    QFont font;
    bool fontKnown = false;
    int lineShift = 0;    // how far the label was moved onto the line of the box beside it
    bool scaled = false;  // the layout gave it its font and inner measures at the present scale
  };
  // A control's rectangle in the client area at the scale sx, sy.
  QRect scaledPlace(const Placed& p, double sx, double sy) const;
  // Gives a control its place, its font and its inner measures at the scale sx, sy.
  void scalePlaced(Placed& p, double sx, double sy);
  void runLoad();
  // Names the controls once pending events have run (a panel just showed).
  void scheduleNaming();
  // Centres the labels on their boxes once pending events have run.
  void scheduleCentring();
  void coverScreenWhenMaximized();
  bool previewKeyPress(QKeyEvent* e);
  // The access key of an Alt+letter or Alt+digit press; null for any other key.
  static QChar accessKeyOfPress(const QKeyEvent* e);
  // An access key that more than one shown, enabled control of the screen marks (those a
  // panel covers included), or a control and a menu title.
  bool sharedAccessKey(const QKeyEvent* e);
  // Tab and Shift+Tab through the Tab stops in reading order; Ctrl+Tab and Ctrl+Shift+Tab
  // also out of a control that uses Tab itself.
  bool moveFocusByTab(const QKeyEvent* e);
  // F10: the menu bar takes the keyboard, as with Alt alone, or gives it back.
  bool focusMenuBar();
  Placed* placed(const QWidget* w);
  const Placed* placed(const QWidget* w) const;
  void forget();

  QWidget* client_;
  QSize designTwips_;
  std::vector<Placed> layout_;
  QMenu* optionsMenu_ = nullptr;
  QEventLoop* modalLoop_ = nullptr;
  bool closing_ = false;
  bool namingScheduled_ = false;
  bool centringScheduled_ = false;
  bool fontsOnceSized_ = false;
  QRect coveredNormal_;    // the normal rectangle before the program covered the screen itself
  bool covering_ = false;  // the program is giving a maximized window the screen itself
};

}  // namespace qm
