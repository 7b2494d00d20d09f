/*
 * Shows a frameless picture window in the middle of the screen and closes it again without any
 * action by the user. Loading only places the window; the first show event then queues
 * WaitAndClose, which holds the window open and ends it.
 */
#include "start/splashscreen.h"

#include <QTimer>

#include "frame/sharedprocedures.h"
#include "platform/twips.h"

namespace qm {
namespace {
constexpr int kWidth = 7200;
constexpr int kHeight = 4320;
}  // namespace

SplashScreen::SplashScreen() : Screen(QString::fromLatin1(kName), QSize(kWidth, kHeight)) {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QStringLiteral("Quillmere"));
  // The same twips as the design size, fixed in pixels so that the window cannot be resized.
  setFixedSize(twipsToPixels(QSize(kWidth, kHeight)));

  Image1 = place(new ui::Picture(client()), QStringLiteral("Image1"), QRect(0, 0, kWidth, kHeight));
  Image1->setPicture(ui::loadPicture(QStringLiteral("Splash1.jpg")));
  Image2 = place(new ui::Picture(client()), QStringLiteral("Image2"), QRect(5520, 360, 1320, 1320));
  Image2->setPicture(ui::loadPicture(QStringLiteral("Start2.png")));

  Label1 = place(new ui::Label(client()), QStringLiteral("Label1"), QRect(480, 1680, 6240, 1200));
  Label1->setCaption(QStringLiteral("Quillmere"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setForeColour(QColor(255, 221, 128));
  Label1->setShadow(QColor(0, 0, 0, 170), QPoint(3, 3));
  QFont title(QStringLiteral("Times New Roman"), 44, QFont::Bold);
  title.setItalic(true);
  setDesignFont(Label1, title);

  Label2 = place(new ui::Label(client()), QStringLiteral("Label2"), QRect(480, 2880, 6240, 480));
  Label2->setCaption(QStringLiteral("Version 2.5"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setForeColour(QColor(235, 240, 250));
  Label2->setShadow(QColor(0, 0, 0, 150), QPoint(1, 1));
  setDesignFont(Label2, QFont(QStringLiteral("Arial"), 14, QFont::Bold));
}

void SplashScreen::onLoad() {
  const ScreenInfo screen = currentScreenInfo();
  // Takes the larger of frame and window size in each direction, so a frame not yet known does not
  // make the window count as too small.
  const QSize own = frameGeometry().size().expandedTo(size());
  // The screen's own origin is added for a monitor that does not start at 0: with x 1920, width
  // 1920 and a window 480 wide, the left edge is 1920 + 720 = 2640.
  move(screen.geometry.x() + (screen.geometry.width() - own.width()) / 2,
       screen.geometry.y() + (screen.geometry.height() - own.height()) / 2);
  LetPendingEventsRun();
}

void SplashScreen::showEvent(QShowEvent* e) {
  Screen::showEvent(e);
  // The pause starts once the splash is on the screen, whether or not the window system
  // gives a splash window the focus.
  if (!waitStarted_) {
    waitStarted_ = true;
    // A zero timer runs once control is back in the event loop, so the show event is finished
    // before the wait begins.
    QTimer::singleShot(0, this, &SplashScreen::WaitAndClose);
  }
}

void SplashScreen::WaitAndClose() {
  // Lets the first painting happen before the wait starts.
  LetPendingEventsRun();
  WaitTwoSecondTicks();
  WaitTwoSecondTicks();
  LetPendingEventsRun();
  close();
}

}  // namespace qm
