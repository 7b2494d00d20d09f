#pragma once
// The Start Screen: the first screen of every run and the last one the user sees. It shows
// the program's name, pictures and version, "&Click to Begin Program", "&Exit Program",
// the button of the other display mode and, when the daily planner lists something for
// today, the "Daily Planner Reminder". It keeps the display mode (full screen, or a
// smaller window of at least 15100 x 11200 twips) and the program background colour in
// the settings store, and its exit commands end the program.
#include <QAction>
#include <QMargins>
#include <QMenu>
#include <QVariant>
#include <array>
#include <optional>

#include "frame/screen.h"
#include "platform/controls.h"

namespace qm {

// Registers the screens of the frame (Start Screen, splash, About, the two tab screens) by name.
void registerFrameScreens();

class StartScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Startfrm";
  static StartScreen* instance() { return instanceOf<StartScreen>(); }

  // Limits in twips.
  static constexpr int kMinimumWidth = 15100;
  static constexpr int kMinimumHeight = 11200;
  static constexpr int kSavedHeightThreshold = 11100;
  static constexpr int kDefaultBlue = 16711680;

  StartScreen();

  // ---- Controls
  ui::Panel3D* SSPanel1;
  ui::Panel3D* SSPanel2;
  std::array<ui::CommandButton*, 3> Command1{};
  ui::CommandButton* Command2;
  ui::Label* Label2;
  ui::Label* Label3;
  ui::Label* Label8;
  ui::Picture* Image1;
  ui::Picture* Image2;
  ui::Picture* Image3;
  ui::Panel3D* SSPanel3;
  ui::Label* Label4;
  ui::Label* Label5;
  ui::Label* Label6;
  ui::CommandButton* Command3;
  ui::CommandButton* Command4;
  ui::Label* Label1;

  QMenu* mO;
  QAction* mOBC;
  QMenu* mOP;
  QAction* mOPF;
  QAction* mOPS;
  QAction* mOPDefault;
  QAction* mOB;
  QAction* mOE;
  QMenu* mU;
  QAction* mUBack;
  QAction* mURestore;
  QMenu* mH;
  QAction* mHI;
  QAction* mHA;

  int helpTopic() const override { return 1000; }

  // ---- Procedures
  void LoadStartScreen();
  void ActivateStartScreen();
  void BeginProgram();
  void ShowPlannerFromReminder();
  void CloseReminder();
  void ExitProgram();
  void ApplyDisplaySettings();
  bool CheckScreenAndLayOut();
  void ShowDisplayModeButton();
  void LoadBackgroundColour();
  void SaveBackgroundColour();
  void SaveStartScreenWindow();
  void SyncDisplayModeWithWindow();
  void CentreMainPanel();
  void SwitchToFullScreen();
  void SwitchToSmallerScreen();
  void ReloadForDisplayMode();
  void SetDefaultScreenSize();
  void TickDisplayModeItem();
  void ResizeStartScreen();
  void PressStartScreenButton(int index);
  void ChooseBackgroundColour();
  void ShowReminder();
  void OpenProgramOverview();
  void ShowAbout();

  bool reminderShown() const;
  // Label1's back colour: the system's button face, the default background colour.
  QColor defaultBackgroundColour() const;

 protected:
  void onLoad() override;
  void onActivate() override;
  bool escapePressed() override;
  bool queryClose() override;
  void onResize() override;
  void onWindowStateChanged() override;

 private:
  void createControls();
  void createMenus();
  void connectHandlers();
  void writeWindowSize(bool withChoice);
  // Records 35 to 37 of "GColor3.Fil" (an invalid item is left as it is). A record whose
  // write fails keeps its item here, and reads take it from here, so a display choice holds
  // for the running program when the settings cannot be written.
  void writeDisplayRecords(const QVariant& choice, const QVariant& height, const QVariant& width);
  void readDisplayRecords(QString* choice, QVariant* height, QVariant* width);
  // The stored size in twips with its minimums, as the window takes it: no larger than the
  // available area of the screen with the frame. A clamped item becomes the clamped size.
  QSize smallerSizeFromSaved();
  QSize largestWindowSize() const;
  QMargins frameMarginsNow() const;
  // Shrinks and moves the window, frame included, into the available area of the screen.
  void keepInsideAvailableArea();
  void setSmallerSize(QSize pixels);

  QVariant savedHeight_;
  QVariant savedWidth_;
  int UseDefaultBackground = 0;
  int loading_ = 0;  // LoadStartScreen runs (it may run inside itself through a mode change)
  bool syncing_ = false;
  int modeChange_ = 0;  // a display-mode command runs: the window's own state changes are not acted on
  // The window's size in the smaller display, pixels: what it has, or takes back, when normal.
  QSize normalSize_;
  std::array<std::optional<QVariant>, 3> unwritten_;
};

}  // namespace qm
