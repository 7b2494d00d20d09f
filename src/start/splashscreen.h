#pragma once
// The splash screen: the program's name, its version and pictures, shown modally while the
// Start Screen loads for the first time. It centres itself on the screen, stays for three
// to four seconds on the clock while it keeps painting, and closes itself.
#include "frame/screen.h"
#include "platform/controls.h"

namespace qm {

class SplashScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Splash1";
  static SplashScreen* instance() { return instanceOf<SplashScreen>(); }

  SplashScreen();

  ui::Picture* Image1;  // background
  ui::Picture* Image2;  // emblem
  ui::Label* Label1;    // the program's name
  ui::Label* Label2;    // "Version 2.5"

 protected:
  void onLoad() override;
  void showEvent(QShowEvent* e) override;

 private:
  void WaitAndClose();
  bool waitStarted_ = false;
};

}  // namespace qm
