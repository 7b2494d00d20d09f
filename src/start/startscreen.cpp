/*
 * Runs the opening window: it lays out the title panel, shows the splash once, raises the planner
 * reminder and switches between a maximized and a smaller display. LoadStartScreen reads the
 * stored mode and size and applies them; the display commands write new records and then run the
 * same load, so the records decide the result. normalSize_ keeps the smaller display's size in
 * pixels while the window is maximized. The code resizes the window itself and lets events run in
 * between, so loading_, modeChange_ and syncing_ keep the resulting window events from being taken
 * for the user's actions.
 */
#include "start/startscreen.h"

#include <QDir>
#include <QMenuBar>
#include <algorithm>
#include <cmath>

#include "files/planneryearfile.h"
#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/accessibletree.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "start/aboutscreen.h"
#include "start/informationadvisorscreen.h"
#include "start/splashscreen.h"
#include "start/toolsscreen.h"

namespace qm {
namespace {

// The client area at the default window size of 15100 x 11200 twips, below the menu bar.
constexpr QSize kDesignSize(15100, 10870);
const QChar CR(13);

const QColor kPanelFace(233, 229, 214);
const QColor kNavy(16, 32, 96);

// Removes spaces at the end only; leading blanks and tabs stay. A text made up of spaces comes
// back empty, which is how ShowReminder recognizes an unused appointment line.
QString withoutTrailingBlanks(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s.at(n - 1) == u' ') --n;
  return s.left(n);
}

// A stored size may be text or a number. A missing value and one that is not finite both count as
// 0, so smallerSizeFromSaved needs only its lower limits to deal with them.
double twipsValue(const QVariant& v) {
  const double d = v.typeId() == QMetaType::QString ? fmt::val(v.toString()) : v.toDouble();
  return std::isfinite(d) ? d : 0;
}

void makeCurrentFolder() { QDir::setCurrent(ProgramFolder::path()); }

}  // namespace

void registerFrameScreens() {
  registerScreenClass<StartScreen>();
  registerScreenClass<SplashScreen>();
  registerScreenClass<AboutScreen>();
  registerScreenClass<InformationAdvisorScreen>();
  registerScreenClass<ToolsScreen>();
}

// connectHandlers uses the pointers the first two calls set, so it must come last.
StartScreen::StartScreen() : Screen(QString::fromLatin1(kName), kDesignSize) {
  createControls();
  createMenus();
  connectHandlers();
}

// Rectangles are in twips relative to the parent. Controls made later lie above earlier ones under
// the same parent, so the order here also decides what covers what and which control gets the
// mouse.
void StartScreen::createControls() {
  QWidget* c = client();

  SSPanel1 = place(new ui::Panel3D(c), QStringLiteral("SSPanel1"), QRect(0, 0, 9315, 6735));
  SSPanel1->setBackColour(kPanelFace);
  SSPanel1->setBevelWidth(3);
  SSPanel1->setBevelInner(ui::Bevel::Inset);

  Image1 = place(new ui::Picture(SSPanel1), QStringLiteral("Image1"), QRect(180, 240, 5230, 4300));
  Image1->setPicture(ui::loadPicture(QStringLiteral("Start1.jpg")));

  // Label2 is the dark shadow under Label8's lettering: the two captions stand 45 twips
  // apart, so the title reads as raised from the picture.
  QFont title(QStringLiteral("Times New Roman"), 40, QFont::Bold);
  title.setItalic(true);
  Label2 = place(new ui::Label(SSPanel1), QStringLiteral("Label2"), QRect(720, 720, 4095, 3615));
  Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label2->setForeColour(QColor(0, 0, 0, 190));
  setDesignFont(Label2, title);

  // Covers exactly the rectangle of Image1, so a click on the picture reaches this label first.
  Label8 = place(new ui::Label(SSPanel1), QStringLiteral("Label8"), QRect(180, 240, 5230, 4300));
  Label8->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The margins produce the distance to the shadow. The text is centred at 180 + (5230 - 145) / 2
  // = 2722.5 and starts at 240 + 435 = 675; Label2 is centred at 720 + 4095 / 2 = 2767.5 and
  // starts at 720. Both differ by 45, so a change to either label must keep the two in step.
  Label8->setMarginsTwips(QMargins(0, 435, 145, 0));
  Label8->setForeColour(QColor(255, 217, 112));
  Label8->setHandPointer(true);
  setDesignFont(Label8, title);

  // The text sits at the bottom of its rectangle, which leaves the upper part to Image2. Both are
  // centred at about 7357 twips.
  Label3 = place(new ui::Label(SSPanel1), QStringLiteral("Label3"), QRect(5880, 760, 2955, 2295));
  Label3->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  Label3->setMarginsTwips(QMargins(0, 0, 0, 60));
  Label3->setForeColour(kNavy);
  setDesignFont(Label3, QFont(QStringLiteral("Times New Roman"), 28, QFont::Bold));
  // The title reads once, from Label8: its shadow and the name repeated beside the pictures
  // only decorate.
  ui::setDecorative(Label2);
  ui::setDecorative(Label3);

  Image2 = place(new ui::Picture(SSPanel1), QStringLiteral("Image2"), QRect(6727, 700, 1260, 1260));
  Image2->setPicture(ui::loadPicture(QStringLiteral("Start2.png")));
  Image2->setHandPointer(true);

  Image3 = place(new ui::Picture(SSPanel1), QStringLiteral("Image3"), QRect(5880, 3250, 2955, 480));
  Image3->setPicture(ui::loadPicture(QStringLiteral("Start3.png")));

  SSPanel2 = place(new ui::Panel3D(SSPanel1), QStringLiteral("SSPanel2"), QRect(5500, 4030, 3615, 480));
  SSPanel2->setCaption(QStringLiteral("Version 2.5"));
  SSPanel2->setBevelOuter(ui::Bevel::Inset);
  SSPanel2->setBevelWidth(2);
  SSPanel2->setBackColour(kPanelFace);
  SSPanel2->setForeColour(kNavy);
  setDesignFont(SSPanel2, QFont(QStringLiteral("Arial"), 11, QFont::Bold));

  Command2 = place(new ui::CommandButton(SSPanel1), QStringLiteral("Command2"), QRect(200, 4590, 8975, 750));
  Command2->setCaption(QStringLiteral("&Click to Begin Program"));
  Command2->setForeColour(kNavy);
  Command2->setBevelWidth(3);
  Command2->setHandPointer(true);
  setDesignFont(Command2, QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold));

  const QString captions[3] = {QStringLiteral("&Full Screen Display"), QStringLiteral("&Smaller Screen Display"),
                               QStringLiteral("&Exit Program")};
  // Buttons 0 and 1 share one place because ShowDisplayModeButton shows just one of them at a
  // time.
  const QRect places[3] = {QRect(600, 5760, 3600, 500), QRect(600, 5760, 3600, 500), QRect(5160, 5760, 3600, 500)};
  for (int i = 0; i < 3; ++i) {
    auto* b = place(new ui::CommandButton(SSPanel1), QStringLiteral("Command1_%1").arg(i), places[i]);
    b->setCaption(captions[i]);
    b->setHandPointer(true);
    setDesignFont(b, QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    Command1[size_t(i)] = b;
  }

  // A child of the client area made after SSPanel1, so the reminder lies over the main panel. It
  // stays hidden until ShowReminder finds an appointment.
  SSPanel3 = place(new ui::Panel3D(c), QStringLiteral("SSPanel3"), QRect(100, 100, 2850, 1560));
  SSPanel3->setCaption(QStringLiteral("Daily Planner Reminder"));
  SSPanel3->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  SSPanel3->setBackColour(kPanelFace);
  SSPanel3->setForeColour(kNavy);
  setDesignFont(SSPanel3, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  Label4 = place(new ui::Label(SSPanel3), QStringLiteral("Label4"), QRect(210, 345, 1635, 285));
  Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setDesignFont(Label4, QFont(QStringLiteral("Arial"), 8, QFont::Bold));
  Label6 = place(new ui::Label(SSPanel3), QStringLiteral("Label6"), QRect(1930, 345, 730, 286));
  Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  setDesignFont(Label6, QFont(QStringLiteral("Arial"), 8, QFont::Bold));
  Label5 = place(new ui::Label(SSPanel3), QStringLiteral("Label5"), QRect(255, 560, 2310, 658));
  Label5->setCaption(QStringLiteral("You have an appointment or activity listed for today."));
  Label5->setWordWrap(true);
  Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(Label5, QFont(QStringLiteral("Arial"), 8));
  Command3 = place(new ui::CommandButton(SSPanel3), QStringLiteral("Command3"), QRect(300, 1000, 1000, 402));
  Command3->setCaption(QStringLiteral("&View"));
  Command4 = place(new ui::CommandButton(SSPanel3), QStringLiteral("Command4"), QRect(1545, 1000, 1000, 402));
  Command4->setCaption(QStringLiteral("&Close"));
  for (ui::CommandButton* b : {Command3, Command4}) {
    b->setHandPointer(true);
    setDesignFont(b, QFont(QStringLiteral("Arial"), 8, QFont::Bold));
  }
  SSPanel3->hide();

  // Label1 only carries the default background colour: the system's button face.
  Label1 = place(new ui::Label(c), QStringLiteral("Label1"), QRect(0, 0, 0, 0));
  // defaultBackgroundColour reads the colour back from here, so the label is needed although it is
  // never seen.
  Label1->setBackColour(palette().color(QPalette::Button));
  Label1->hide();
}

void StartScreen::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mOBC = ui::addMenuItem(mO, QStringLiteral("&Background Color"), QStringLiteral("mOBC"));
  mO->addSeparator();
  mOP = mO->addMenu(QStringLiteral("&Program Display"));
  mOP->setObjectName(QStringLiteral("mOP"));
  // The ticks on these two items are more than display: each switch command returns at once when
  // its own item is already ticked.
  mOPF = ui::addMenuItem(mOP, QStringLiteral("&Full Screen Display"), QStringLiteral("mOPF"), true);
  mOPS = ui::addMenuItem(mOP, QStringLiteral("&Smaller Screen Display"), QStringLiteral("mOPS"), true);
  mOPDefault = ui::addMenuItem(mOP, QStringLiteral("&Default Screen Size"), QStringLiteral("mOPDefault"));
  mO->addSeparator();
  mOB = ui::addMenuItem(mO, QStringLiteral("&Begin Program"), QStringLiteral("mOB"));
  mO->addSeparator();
  mOE = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOE"));

  mU = bar->addMenu(QStringLiteral("Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUBack = ui::addMenuItem(mU, QStringLiteral("&Backup User Created Files"), QStringLiteral("mUBack"));
  mURestore = ui::addMenuItem(mU, QStringLiteral("&Restore User Created Files"), QStringLiteral("mURestore"));

  mH = bar->addMenu(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  mHI = ui::addMenuItem(mH, QStringLiteral("&Program Overview"), QStringLiteral("mHI"));
  mHA = ui::addMenuItem(mH, QStringLiteral("&About Quillmere"), QStringLiteral("mHA"));

  setOptionsMenu(mO);
}

// Mouse releases carry the button that was used, which the plain clicked signal does not, so
// places that must tell left from right listen to mouseReleased.
void StartScreen::connectHandlers() {
  connect(Command2, &ui::CommandButton::clicked, this, &StartScreen::BeginProgram);
  connect(Label2, &ui::Label::clicked, this, &StartScreen::BeginProgram);
  connect(Label3, &ui::Label::clicked, this, &StartScreen::BeginProgram);
  // Any button but the right one begins the program; the right one pops up the options.
  const auto beginOrPopup = [this](Qt::MouseButton button) {
    if (button == Qt::RightButton) OptionsPopupMenu(button);
    else BeginProgram();
  };
  connect(Image1, &ui::Picture::mouseReleased, this, beginOrPopup);
  connect(Image2, &ui::Picture::mouseReleased, this, beginOrPopup);
  connect(Label8, &ui::Label::mouseReleased, this, beginOrPopup);
  connect(SSPanel2, &ui::Panel3D::mouseReleased, this, beginOrPopup);
  connect(SSPanel3, &ui::Panel3D::mouseReleased, this, beginOrPopup);
  const auto popup = [this](Qt::MouseButton button) { OptionsPopupMenu(button); };
  for (ui::CommandButton* b : Command1) connect(b, &ui::CommandButton::mouseReleased, this, popup);
  connect(Command2, &ui::CommandButton::mouseReleased, this, popup);
  connect(Label1, &ui::Label::mouseReleased, this, popup);
  connect(SSPanel1, &ui::Panel3D::mouseReleased, this, popup);
  connect(this, &Screen::clientMouseReleased, this, popup);

  connect(Command3, &ui::CommandButton::clicked, this, &StartScreen::ShowPlannerFromReminder);
  connect(Command4, &ui::CommandButton::clicked, this, &StartScreen::CloseReminder);
  // The index is captured by value and is the case number in PressStartScreenButton.
  for (int i = 0; i < 3; ++i)
    connect(Command1[size_t(i)], &ui::CommandButton::clicked, this, [this, i] { PressStartScreenButton(i); });

  ui::onMenuClick(mOBC, this, [this] { ChooseBackgroundColour(); });
  ui::onMenuClick(mOPF, this, [this] { SwitchToFullScreen(); });
  ui::onMenuClick(mOPS, this, [this] { SwitchToSmallerScreen(); });
  ui::onMenuClick(mOPDefault, this, [this] { SetDefaultScreenSize(); });
  ui::onMenuClick(mOB, this, [this] { BeginProgram(); });
  ui::onMenuClick(mOE, this, [this] { close(); });
  ui::onMenuClick(mUBack, this, [] { BackupUserCreatedFiles(); });
  ui::onMenuClick(mURestore, this, [] { RestoreUserCreatedFiles(); });
  ui::onMenuClick(mHI, this, [this] { OpenProgramOverview(); });
  ui::onMenuClick(mHA, this, [this] { ShowAbout(); });
  // Brings the tick up to date each time the menu opens, since the mode can also change through
  // the title bar or the buttons.
  connect(mO, &QMenu::aboutToShow, this, [this] {
    LetPendingEventsRun();
    TickDisplayModeItem();
  });
  connect(mOP, &QMenu::aboutToShow, this, &StartScreen::TickDisplayModeItem);
}

void StartScreen::onLoad() { LoadStartScreen(); }
void StartScreen::onActivate() { ActivateStartScreen(); }

// isHidden tells whether the panel itself was hidden. isVisible would also be false while the
// window around it is not yet shown.
bool StartScreen::reminderShown() const { return !SSPanel3->isHidden(); }

QColor StartScreen::defaultBackgroundColour() const { return Label1->backColour(); }

// ---- Load and activation

void StartScreen::LoadStartScreen() {
  // Pending events run several times during the load and can bring resize and state events. While
  // this counter is above 0, SyncDisplayModeWithWindow ignores them, so each way out of the method
  // must count it down again.
  ++loading_;
  makeCurrentFolder();
  showBusyPointer();
  // The help topics are the help folder of the program folder (ContextHelp).
  ApplyDisplaySettings();
  Label8->setCaption(QStringLiteral("Quillmere"));
  Label2->setCaption(QStringLiteral("Quillmere"));
  Label3->setCaption(QStringLiteral("Quillmere"));
  LetPendingEventsRun();
  // The screen is too small and the program is ending, so the rest of the load, with the splash
  // and the reminder, is skipped.
  if (!CheckScreenAndLayOut()) {
    showDefaultPointer();
    --loading_;
    return;
  }
  setWindowTitle(QStringLiteral("Quillmere"));
  ProgramState& state = programState();
  // The flag is part of the program's state, so the reloads after a change of display mode do not
  // show the splash again.
  if (!state.SplashShown) {
    SplashScreen::instance()->showModal();
    LetPendingEventsRun();
    state.SplashShown = true;
  }
  LoadBackgroundColour();
  ShowDisplayModeButton();
  LetPendingEventsRun();
  // The date is filled in before ShowReminder can make the panel visible.
  Label4->setCaption(fmt::formatDate(today(), u"mmmm d, yyyy"));
  ShowReminder();
  --loading_;
}

void StartScreen::ShowReminder() {
  const QDate day = today();
  // Only reads: a missing year file means no reminder and is not created.
  const std::optional<PlannerDayRecord> record = PlannerYearFile(day.year()).readDay(day);
  // Without a complete record for today the panel is left as it is; only a complete record shows
  // or hides it.
  if (record && record->isFull()) {
    bool appointment = false;
    for (const QString& text : record->appointments) {
      // One line with something other than spaces is enough, so the search stops there.
      if (!withoutTrailingBlanks(text).isEmpty()) {
        appointment = true;
        break;
      }
    }
    if (appointment) {
      Label6->setCaption(fmt::formatTime(now().time(), u"h:nn AM/PM"));
      SSPanel3->show();
    } else {
      SSPanel3->hide();
    }
  }
  LetPendingEventsRun();
  showDefaultPointer();
}

void StartScreen::ActivateStartScreen() {
  // The reminder shows the time of the latest activation, not the time at which it first appeared.
  if (reminderShown()) {
    Label6->setCaption(fmt::formatTime(now().time(), u"h:nn AM/PM"));
    LetPendingEventsRun();
  }
  showBusyPointer();
  // The window may have been maximized or restored in the meantime. This comes before the colour
  // is set, because a switch of mode runs the load again, and that reads the colour anew.
  SyncDisplayModeWithWindow();
  // The frame is known once the window is shown: the whole window stays on the screen.
  if (programState().DisplayMode == DisplaySize::Smaller) keepInsideAvailableArea();
  ProgramState& state = programState();
  setBackgroundColour(colourFromNumber(state.BackgroundColour.toLongLong()));
  // These values are shared with the other screens and start from 0 each time the user comes back
  // here.
  state.PrintOptionsCode = 0;
  state.EntryViewMode = 0;
  state.SharedWorkInteger = 0;
  makeCurrentFolder();
  LetPendingEventsRun();
  CentreMainPanel();
  // The panel is centred for the present window size before it is shown, so it does not appear in
  // one place and then jump.
  LetPendingEventsRun();
  SSPanel1->show();
  showDefaultPointer();
  makeCurrentFolder();
  Command2->setFocus();
}

// ---- Commands

void StartScreen::BeginProgram() {
  showBusyPointer();
  // The size is stored before the work area opens; a maximized window leaves the records
  // unchanged.
  SaveStartScreenWindow();
  if (!showScreen(QStringLiteral("WorkArea1"), ShowMode::Modeless)) {
    showDefaultPointer();
    ShowNotAvailable(QStringLiteral("Company Data work area"));
    return;
  }
  LetPendingEventsRun();
}

void StartScreen::ShowPlannerFromReminder() {
  showBusyPointer();
  // Hidden before the planner is shown, and put back below if the planner cannot be shown.
  SSPanel3->hide();
  if (!showScreen(QStringLiteral("Zcalandar1"), ShowMode::Modeless)) {
    // Nothing was shown: the Start Screen stays as it was.
    SSPanel3->show();
    showDefaultPointer();
    ShowNotAvailable(QStringLiteral("Daily Planner"));
    return;
  }
  LetPendingEventsRun();
  showDefaultPointer();
}

void StartScreen::CloseReminder() { SSPanel3->hide(); }

void StartScreen::ExitProgram() {
  // The size must be written while the window still has it, before the program is ended.
  SaveStartScreenWindow();
  endProgram();
}

bool StartScreen::escapePressed() {
  ExitProgram();
  return true;
}

bool StartScreen::queryClose() {
  // Once the program is ending, the close goes through without a second question.
  if (programEnding()) return true;
  // Stored before the question, so the size is kept even when the answer is no and the window
  // stays open.
  SaveStartScreenWindow();
  if (!confirmEndProgram()) return false;
  endProgramNow();
  return true;
}

void StartScreen::OpenProgramOverview() { OpenHelpTopic(1000); }

void StartScreen::ShowAbout() { AboutScreen::instance()->showModal(); }

// ---- Display modes

void StartScreen::readDisplayRecords(QString* choice, QVariant* height, QVariant* width) {
  SettingsStore::Bracket file(settings::GColor3);
  // A value that could not be written is held in unwritten_ and takes precedence over the file, so
  // a choice still works for this run when its record cannot be stored. A null pointer means the
  // caller does not want that item.
  const auto item = [&](size_t i, const SettingRecord& r, ItemKind kind) {
    return unwritten_[i] ? *unwritten_[i] : file.read(r.record, kind);
  };
  if (choice) *choice = item(0, settings::StartScreenSmallerDisplay, ItemKind::Text).toString();
  if (height) *height = item(1, settings::StartScreenHeight, ItemKind::Value);
  if (width) *width = item(2, settings::StartScreenWidth, ItemKind::Value);
}

void StartScreen::writeDisplayRecords(const QVariant& choice, const QVariant& height, const QVariant& width) {
  SettingsStore::Bracket file(settings::GColor3);
  const auto write = [&](size_t i, const SettingRecord& r, ItemKind kind, const QVariant& v) {
    // An invalid value means "leave this record alone". SwitchToFullScreen uses it to change the
    // mode without touching the stored size.
    if (!v.isValid()) return;
    // A successful write drops the held value; otherwise readDisplayRecords would go on returning
    // the older one. The slot numbers 0, 1 and 2 must name the same records in both methods.
    if (file.write(r.record, kind, v)) unwritten_[i].reset();
    else unwritten_[i] = v;
  };
  write(0, settings::StartScreenSmallerDisplay, ItemKind::Text, choice);
  write(1, settings::StartScreenHeight, ItemKind::Value, height);
  write(2, settings::StartScreenWidth, ItemKind::Value, width);
}

// The widths of the window frame on each side: a frame at x 100 around a window at x 108 has a
// left margin of 8. Until the window system reports a frame, the margins are 0, so sizes worked
// out before the window is shown may need another check afterwards.
QMargins StartScreen::frameMarginsNow() const {
  const QRect frame = frameGeometry(), inner = geometry();
  return QMargins(std::max(0, inner.left() - frame.left()), std::max(0, inner.top() - frame.top()),
                  std::max(0, frame.right() - inner.right()), std::max(0, frame.bottom() - inner.bottom()));
}

// The size without the frame, since resize() takes that. An available area of 1920 by 1040 with
// margins of 8, 31, 8 and 8 leaves 1904 by 1001. The lower limit of 1 keeps the result a valid
// size.
QSize StartScreen::largestWindowSize() const {
  const QRect area = availableGeometry(currentScreenInfo());
  const QMargins m = frameMarginsNow();
  return QSize(std::max(1, area.width() - m.left() - m.right()), std::max(1, area.height() - m.top() - m.bottom()));
}

QSize StartScreen::smallerSizeFromSaved() {
  // The height is tested against its own threshold but replaced by the minimum, while the width
  // uses the minimum for both. A stored height between the two limits is therefore kept.
  if (twipsValue(savedHeight_) < kSavedHeightThreshold) savedHeight_ = kMinimumHeight;
  if (twipsValue(savedWidth_) < kMinimumWidth) savedWidth_ = kMinimumWidth;
  // The limit of 1e6 twips keeps a wildly large stored value within the range of an int: at 15
  // twips to the pixel it comes to about 66667 pixels. The largest window size then cuts it down.
  const QSize stored(twipsToPixelsX(std::min(twipsValue(savedWidth_), 1e6)),
                     twipsToPixelsY(std::min(twipsValue(savedHeight_), 1e6)));
  const QSize fitted = stored.boundedTo(largestWindowSize());
  // Only a side that was cut gets a new saved value. The other keeps its exact twips and does not
  // drift through conversion to pixels and back.
  if (fitted.width() < stored.width()) savedWidth_ = QVariant::fromValue(float(pixelsToTwipsX(fitted.width())));
  if (fitted.height() < stored.height()) savedHeight_ = QVariant::fromValue(float(pixelsToTwipsY(fitted.height())));
  return fitted;
}

void StartScreen::setSmallerSize(QSize pixels) {
  // Set before resize(), whose event can arrive at once and should already find the new normal
  // size.
  normalSize_ = pixels;
  resize(pixels);
}

void StartScreen::keepInsideAvailableArea() {
  // Only a normal window can be moved and sized; a maximized or minimized one is left to the
  // window system.
  if (!isNormalState()) return;
  const QRect area = availableGeometry(currentScreenInfo());
  const QSize largest = largestWindowSize();
  if (width() > largest.width() || height() > largest.height()) {
    const QSize fitted = size().boundedTo(largest);
    // The reduced size becomes the remembered one too, or the next restore would bring back a
    // window too large for the screen.
    if (programState().DisplayMode == DisplaySize::Smaller) normalSize_ = fitted;
    resize(fitted);
  }
  const QMargins m = frameMarginsNow();
  const QSize frame = size().grownBy(m);
  // With an area from 0 to 1920 and a frame 1000 wide, x may run from 0 to 920, so 1500 becomes
  // 920. std::clamp needs an upper limit no lower than the lower one; the inner max sees to that
  // when the frame is wider than the area, and the window then starts at its left edge.
  const int x = std::clamp(pos().x(), area.left(), std::max(area.left(), area.left() + area.width() - frame.width()));
  const int y = std::clamp(pos().y(), area.top(), std::max(area.top(), area.top() + area.height() - frame.height()));
  if (QPoint(x, y) != pos()) move(x, y);
}

void StartScreen::ApplyDisplaySettings() {
  QString smaller;
  readDisplayRecords(&smaller, &savedHeight_, &savedWidth_);
  LetPendingEventsRun();
  ProgramState& state = programState();
  // Only a text that starts with "Yes" selects the smaller display. A missing record, "No" or
  // anything else gives the full screen.
  if (smaller.trimmed().left(3) == QLatin1String("Yes")) {
    state.DisplayMode = DisplaySize::Smaller;
    // The maximized state must end first, because the size set next is meant for a normal window.
    setNormalState();
    setSmallerSize(smallerSizeFromSaved());
  } else {
    state.DisplayMode = DisplaySize::FullScreen;
    // A window never sized yet gets the default size as its normal size, which restoring
    // it gives back.
    if (!normalSize_.isValid())
      normalSize_ = QSize(twipsToPixelsX(kMinimumWidth), twipsToPixelsY(kMinimumHeight)).boundedTo(largestWindowSize());
    // A window that is still too small is sized and centred before it is maximized, so that
    // restoring it later gives a usable window.
    if (isNormalState() && (widthTwips() < kMinimumWidth || heightTwips() < kMinimumHeight)) {
      resize(normalSize_);
      const QRect screen = availableGeometry(currentScreenInfo());
      move(screen.center() - QPoint(width() / 2, height() / 2));
    }
    setMaximizedState();
  }
}

bool StartScreen::CheckScreenAndLayOut() {
  const double screenWidth = screenWidthTwips();
  const double screenHeight = screenHeightTwips();
  // The comparison is in twips: at 15 twips to the pixel, 1024 by 768 pixels are 15360 by 11520.
  if (screenWidth < kMinimumWidth || screenHeight < kMinimumHeight) {
    message(QStringLiteral("Monitor Resolution Settings (Screen Area) and Program Size requirements are at least 1024 "
                           "by 768 or Higher.") +
                CR +
                QStringLiteral("If you do not set your screen resolution to this setting or higher this program will "
                               "not function properly!"),
            64, QStringLiteral("Quillmere Program Display Option"));
    // The caller must stop its load on false, because the program is already being ended here.
    endProgramNow();
    return false;
  }
  if (programState().DisplayMode == DisplaySize::Smaller) {
    const QPoint origin = currentScreenInfo().geometry.topLeft();
    // Centred in twips and then converted: on a screen 28800 wide, a window of 15100 gets a left
    // edge of 6850, about 457 pixels. The screen's origin is added afterwards in pixels.
    const double top = screenHeight / 2 - heightTwips() / 2;
    const double left = screenWidth / 2 - widthTwips() / 2;
    move(origin.x() + twipsToPixelsX(left), origin.y() + twipsToPixelsY(top));
    // The centring used the whole screen; this step moves the window off parts that are not
    // available, such as a task bar.
    keepInsideAvailableArea();
    LetPendingEventsRun();
    CentreMainPanel();
    SSPanel1->show();
  }
  return true;
}

// No layout does this, so the method must be called after each change of size. The panel sits 300
// twips above the middle, 20 pixels at 15 twips to the pixel and scale 1: in a client area 800
// high, a panel of 449 gets the top 400 - 224 - 20 = 156.
void StartScreen::CentreMainPanel() {
  const QWidget* c = client();
  const int above = int(std::lround(twipsToPixelsY(300) * scaleY()));
  SSPanel1->move(c->width() / 2 - SSPanel1->width() / 2, c->height() / 2 - SSPanel1->height() / 2 - above);
}

// Shows the button for the mode that is not in force, so the smaller display offers the full
// screen and the other way round.
void StartScreen::ShowDisplayModeButton() {
  const bool smaller = programState().DisplayMode == DisplaySize::Smaller;
  Command1[0]->setVisible(smaller);
  Command1[1]->setVisible(!smaller);
}

void StartScreen::TickDisplayModeItem() {
  if (programState().DisplayMode == DisplaySize::Smaller) mOPS->setChecked(true);
  else mOPF->setChecked(true);
}

// The size stored is the smaller display's size, never the size of a maximized window or
// of one that a window manager has not given back its size yet.
void StartScreen::writeWindowSize(bool withChoice) {
  // A window that has no normal size yet gives its present size instead.
  const QSize size = normalSize_.isValid() ? normalSize_ : this->size();
  // Without the choice an invalid value goes in its place and the mode record stays as it is.
  // Height comes before width, as in the records.
  writeDisplayRecords(withChoice ? QVariant(QStringLiteral("Yes")) : QVariant(),
                      QVariant::fromValue(float(pixelsToTwipsY(size.height()))),
                      QVariant::fromValue(float(pixelsToTwipsX(size.width()))));
}

// The load again in the new display mode, with the panel centred and the focus on Begin.
void StartScreen::ReloadForDisplayMode() {
  LoadStartScreen();
  LetPendingEventsRun();
  CentreMainPanel();
  SSPanel1->show();
  Command2->setFocus();
}

namespace {
// Marks a display-mode command under way for its whole run.
struct ModeChange {
  // A count and not a flag, because commands nest: PressStartScreenButton holds one mark while
  // SwitchToSmallerScreen adds another, so the count runs 1, 2, 1, 0. The destructor takes the
  // mark off on each way out.
  explicit ModeChange(int& n) : n_(n) { ++n_; }
  ~ModeChange() { --n_; }
  // A copy would count down a second time without having counted up.
  ModeChange(const ModeChange&) = delete;
  ModeChange& operator=(const ModeChange&) = delete;
  int& n_;
};
}  // namespace

void StartScreen::SwitchToFullScreen() {
  // A ticked item means the mode is already on.
  if (mOPF->isChecked()) return;
  const ModeChange change(modeChange_);
  mOPS->setChecked(false);
  mOPF->setChecked(true);
  // The record must be written before the reload, which reads it back and maximizes the window.
  // The stored size stays for the next change to the smaller display.
  writeDisplayRecords(QStringLiteral("No"), {}, {});
  LetPendingEventsRun();
  ReloadForDisplayMode();
}

void StartScreen::SwitchToSmallerScreen() {
  if (mOPS->isChecked()) return;
  const ModeChange change(modeChange_);
  mOPS->setChecked(true);
  mOPF->setChecked(false);
  // The window takes back its last normal size; that size is what is stored. A window that
  // was never normal takes the default size.
  setNormalState();
  if (!normalSize_.isValid())
    normalSize_ = QSize(twipsToPixelsX(kMinimumWidth), twipsToPixelsY(kMinimumHeight)).boundedTo(largestWindowSize());
  resize(normalSize_);
  LetPendingEventsRun();
  // Writes "Yes" together with the size, because the reload takes both from the records.
  writeWindowSize(true);
  LetPendingEventsRun();
  ReloadForDisplayMode();
}

void StartScreen::SetDefaultScreenSize() {
  const ModeChange change(modeChange_);
  // Both ticks are cleared, so neither item stands for the state before the reset;
  // TickDisplayModeItem sets the right one when the menu next opens.
  mOPF->setChecked(false);
  mOPS->setChecked(false);
  // The minimum size serves as the default. The values are stored as 16-bit numbers, so both
  // constants must stay below 32768.
  writeDisplayRecords(QStringLiteral("Yes"), QVariant::fromValue<qint16>(kMinimumHeight),
                      QVariant::fromValue<qint16>(kMinimumWidth));
  LetPendingEventsRun();
  LoadStartScreen();
}

// The index is the button's place in Command1: 0 for full screen, 1 for the smaller display, 2 for
// the exit.
void StartScreen::PressStartScreenButton(int index) {
  switch (index) {
    case 0:
      // The smaller window's size is remembered before the window is maximized.
      writeWindowSize(false);
      LetPendingEventsRun();
      SwitchToFullScreen();
      break;
    case 1: {
      // The mark covers the sizing as well as the command after it. Without it, the change to the
      // normal state would make SyncDisplayModeWithWindow start the same switch in the middle.
      const ModeChange change(modeChange_);
      readDisplayRecords(nullptr, &savedHeight_, &savedWidth_);
      LetPendingEventsRun();
      setNormalState();
      // The stored size becomes the normal size first, since SwitchToSmallerScreen applies
      // normalSize_ and writes it back.
      setSmallerSize(smallerSizeFromSaved());
      SwitchToSmallerScreen();
      break;
    }
    case 2: ExitProgram(); return;
    default: return;
  }
  showDefaultPointer();
}

void StartScreen::SaveStartScreenWindow() {
  // A maximized or minimized window says nothing about the smaller display, so the records keep
  // their last values.
  if (!isNormalState()) return;
  writeWindowSize(true);
  LetPendingEventsRun();
}

void StartScreen::SyncDisplayModeWithWindow() {
  // During a load or a display command, mode and window state disagree for a while, and acting on
  // that would start a second switch. syncing_ does the same for events that run inside the
  // switches below.
  if (syncing_ || loading_ > 0 || modeChange_ > 0) return;
  syncing_ = true;
  // The window's real state wins: the mode is changed to match it, and the command called also
  // stores the new choice.
  if (isNormalState() && programState().DisplayMode == DisplaySize::FullScreen) SwitchToSmallerScreen();
  if (isMaximizedState() && programState().DisplayMode == DisplaySize::Smaller) SwitchToFullScreen();
  syncing_ = false;
}

void StartScreen::ResizeStartScreen() {
  // The minimums give way to the available area of a screen that only just passes the
  // size check, so that the whole window stays on it.
  const QSize largest = largestWindowSize();
  const int minimumWidth = std::min(twipsToPixelsX(kMinimumWidth), largest.width());
  const int minimumHeight = std::min(twipsToPixelsY(kMinimumHeight), largest.height());
  // A maximized or minimized window cannot be sized: the check stops there without change.
  if (width() < minimumWidth) {
    // The resize brings another resize event, which carries on from here, so one side is corrected
    // at a time. With minimums of 1000 by 700, a window of 800 by 600 becomes 1000 by 600, then
    // 1000 by 700, and the third call passes both checks.
    if (isNormalState()) resize(minimumWidth, height());
    return;
  }
  if (height() < minimumHeight) {
    if (isNormalState()) resize(width(), minimumHeight);
    return;
  }
  // The user's own size in the smaller display is the normal size from now on; a window
  // that covers the whole area is a maximized one whose state has not arrived yet.
  const QRect area = availableGeometry(currentScreenInfo());
  const QSize frame = frameGeometry().size();
  const bool coversArea = frame.width() >= area.width() && frame.height() >= area.height();
  // Sizes that arrive during a load or a mode change, or before the window is visible, come from
  // the code and must not replace the size the user chose.
  if (isNormalState() && programState().DisplayMode == DisplaySize::Smaller && loading_ == 0 && modeChange_ == 0 &&
      isVisible() && !coversArea)
    normalSize_ = size();
  // After normalSize_ is settled, because a switch to the smaller display applies and stores it.
  SyncDisplayModeWithWindow();
  CentreMainPanel();
}

void StartScreen::onResize() { ResizeStartScreen(); }

// State changes before the window is visible are part of setting it up and are ignored.
void StartScreen::onWindowStateChanged() {
  // Maximizing or restoring with the title-bar buttons acts as the menu commands do.
  if (isVisible()) SyncDisplayModeWithWindow();
}

// ---- Background colour

void StartScreen::ChooseBackgroundColour() {
  // Any answer other than yes or no leaves the colour and its record as they were.
  const int answer = message(QStringLiteral("Select New Color or Use System Default Color?") + CR + CR +
                                 QStringLiteral("Yes = Color Selection Panel will appear.") + CR +
                                 QStringLiteral("No = Current System Default Color will be selected."),
                             67, QStringLiteral("Background Color"));
  ProgramState& state = programState();
  if (answer == AnswerYes) {
    const std::optional<QColor> chosen = dialogs().colour(backgroundColour(), QStringLiteral("Background Color"));
    // Closing the colour panel without a choice also changes nothing.
    if (!chosen) return;
    state.BackgroundColour = QVariant::fromValue<qint32>(colourNumber(*chosen));
    setBackgroundColour(*chosen);
    // Cleared before saving, because SaveBackgroundColour would otherwise store the default mark
    // in place of the chosen number.
    UseDefaultBackground = 0;
    SaveBackgroundColour();
  } else if (answer == AnswerNo) {
    const QVariant fallback = QVariant::fromValue<qint32>(colourNumber(defaultBackgroundColour()));
    state.BackgroundColour = fallback;
    setBackgroundColour(defaultBackgroundColour());
    UseDefaultBackground = 1;
    SaveBackgroundColour();
    // SaveBackgroundColour has just replaced the number with the text "Def". It is put back
    // because ActivateStartScreen reads the value as a number, and "Def" would give 0.
    state.BackgroundColour = fallback;
  }
}

void StartScreen::SaveBackgroundColour() {
  ProgramState& state = programState();
  // The default is stored as a word and not as a number, so a later start takes the system colour
  // in force at that time.
  if (UseDefaultBackground == 1) state.BackgroundColour = QStringLiteral("Def");
  SettingsStore::save(settings::ProgramBackgroundColour, state.BackgroundColour);
}

void StartScreen::LoadBackgroundColour() {
  ProgramState& state = programState();
  const QVariant stored = SettingsStore::load(settings::ProgramBackgroundColour);
  // Stays in force when there is no record, or when its text is neither "Def" nor a number of at
  // least 0.
  qint64 colour = kDefaultBlue;
  if (stored.typeId() == QMetaType::QString) {
    const QString text = withoutTrailingBlanks(stored.toString());
    bool number = false;
    // Read as a double, so a text with a decimal part still counts; the part after the point is
    // dropped.
    const double value = text.trimmed().toDouble(&number);
    if (text == QLatin1String("Def")) colour = colourNumber(defaultBackgroundColour());
    else if (number && value >= 0) colour = qint64(value);
  } else if (stored.isValid()) {
    colour = stored.toLongLong();
  }
  // Only the lower 24 bits are kept, so the number always fits the 32-bit value: 0x1FF0000 becomes
  // 0xFF0000.
  state.BackgroundColour = QVariant::fromValue<qint32>(qint32(colour & 0xFFFFFF));
  setBackgroundColour(colourFromNumber(colour));
}

}  // namespace qm
