#pragma once
// The fixture of the screen tests: on top of the common fixture (program folder, scripted
// dialogs, fixed clock) a 1280 x 1024 screen at 96 DPI, a fresh program state with the
// splash already shown, the frame's screens registered, the end of the program and the
// web browser recorded instead of done, and every screen destroyed after the test.
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QUrl>

#include "frame/contexthelp.h"
#include "frame/programstate.h"
#include "frame/screen.h"
#include "frame/weblink.h"
#include "platform/twips.h"
#include "start/startscreen.h"
#include "support/fixture.h"

namespace qm::test {

class ScreenTest : public QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    workingFolder_ = QDir::currentPath();
    programState() = ProgramState{};
    programState().SplashShown = true;
    setScreenInfoProvider([this] { return screen_; });
    Screen::setProgramEnder([this] { ++programEnded_; });
    setWebPageOpener([this](const QUrl& url) {
      webPagesOpened_.append(url.toString());
      return webPagesOpen_;
    });
    setWebBrowserCheck([this] { return webBrowserInstalled_; });
    registerFrameScreens();
  }

  void TearDown() override {
    Screen::destroyAll();
    ContextHelp::closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString& name : registered_) unregisterScreen(name);
    Screen::setProgramEnder({});
    setScreenInfoProvider({});
    setWebPageOpener({});
    setWebBrowserCheck({});
    QDir::setCurrent(workingFolder_);
    QmTest::TearDown();
  }

  // Registers a screen class for this test only.
  template <class T>
  void registerForTest() {
    registerScreenClass<T>();
    registered_.append(QString::fromLatin1(T::kName));
  }

  // Lets queued events run and destroys the screens that closed.
  static void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void pressKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(target, &e);
  }

  static void releaseMouse(QWidget* target, Qt::MouseButton button) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
  }

  static void activate(Screen* s) {
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(s, &e);
  }

  ScreenInfo screen_{QRect(0, 0, 1280, 1024), 96, 96, QRect()};
  int programEnded_ = 0;
  QStringList webPagesOpened_;
  bool webPagesOpen_ = true;
  bool webBrowserInstalled_ = true;

 private:
  QString workingFolder_;
  QStringList registered_;
};

}  // namespace qm::test
