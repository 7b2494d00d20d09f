/*
 * Builds a fixed-size dialog with the program's details, its copying terms and two clickable web
 * links. The constructor creates the controls and ties their signals to the handlers; loading then
 * places the window, fills in the information lines and gives the OK button the focus. Closing
 * runs through one method, whether it comes from the button or from the menu item. F9 takes a
 * separate path: it asks for a code word, compares the answer with words from the settings store
 * or the built-in defaults, and shows a longer or shorter authorship text on a match.
 */
#include "start/aboutscreen.h"

#include <QKeyEvent>

#include "frame/sharedprocedures.h"
#include "frame/weblink.h"
#include "platform/dialogs.h"
#include "platform/twips.h"

namespace qm {
namespace {

// Sizes here and in the constructor's rectangles are in twips. At 96 dots per inch 15 twips make a
// pixel, so 9345 by 6255 gives a client area of 623 by 417 pixels.
constexpr int kWidth = 9345;
constexpr int kHeight = 6255;
const QChar CR(13);

// The separator stands only between entries, so eight entries give seven carriage returns, and an
// empty entry shows as a blank line.
QString joinLines(const QStringList& lines) { return lines.join(CR); }

}  // namespace

// The order of the result is a contract with softwareInformation: positions 0 and 1 open the long
// text, position 2 the short one. The settings records and the defaults must keep that same order,
// because one index picks from both.
std::array<QString, 3> aboutCodeWords() {
  const SettingRecord records[3] = {settings::AboutLongFormCodeWord1, settings::AboutLongFormCodeWord2,
                                    settings::AboutShortFormCodeWord};
  std::array<QString, 3> words;
  SettingsStore::Bracket file(settings::GColor3);
  for (size_t i = 0; i < words.size(); ++i) {
    const QString stored = file.read(records[i].record, ItemKind::Text).toString();
    // An empty record falls back to the default at the same position. Upper-casing comes after
    // that choice, so stored words match whatever case they were saved in.
    words[i] = (stored.isEmpty() ? QString::fromLatin1(kDefaultAboutCodeWords[i]) : stored).toUpper();
  }
  return words;
}

QString AboutScreen::informationLines() {
  return joinLines({QStringLiteral("Quillmere"), QStringLiteral("Version 2.5"), QString(),
                    QString::fromLatin1(AboutDetails::kMakerName), QString::fromLatin1(AboutDetails::kYears), QString(),
                    QString::fromLatin1(AboutDetails::kComponentsCredit),
                    QString::fromUtf8(AboutDetails::kComponentsRights)});
}

QString AboutScreen::softwareInformation(const QString& answer) {
  const std::array<QString, 3> words = aboutCodeWords();
  const QString typed = answer.toUpper();
  const QString author = QStringLiteral("by ") + QString::fromLatin1(AboutDetails::kAuthorName) + u',';
  const QString maker = QString::fromLatin1(AboutDetails::kMakerName);
  const QString street = QString::fromLatin1(AboutDetails::kStreetAddress) + u',';
  const QString town = QString::fromLatin1(AboutDetails::kTownStatePostcode) + u'.';
  const QString windows = QStringLiteral("Windows Version: 2013 - 2014.");
  const QString version = QStringLiteral("Version 2.5");
  const QString updated = QStringLiteral("Last Update: 2/8/2014");
  if (typed.isEmpty()) return {};
  // The answer was upper-cased like the words, so case does not matter, but spaces are not trimmed
  // and a trailing blank spoils the match. The long text has eight lines, the author and the maker
  // on separate ones; the short text has seven and puts the maker straight after "by".
  if (typed == words[0] || typed == words[1]) {
    return joinLines(
        {QStringLiteral("This Software was Written"), author, maker + u',', street, town, windows, version, updated});
  }
  if (typed == words[2]) {
    return joinLines({QStringLiteral("This Software was Written"), QStringLiteral("by ") + maker + u',', street, town,
                      windows, version, updated});
  }
  return {};
}

AboutScreen::AboutScreen() : Screen(QString::fromLatin1(kName), QSize(kWidth, kHeight)) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("About Quillmere"));
  setFixedSize(twipsToPixels(QSize(kWidth, kHeight)));
  // Loaded once and used for both backgrounds, the panel's and that of the notice below it.
  const QPixmap gradient = ui::loadPicture(QStringLiteral("About1.jpg"));

  SSPanel1 = place(new ui::Panel3D(client()), QStringLiteral("SSPanel1"), QRect(600, 240, 8175, 3960));
  Image2 = place(new ui::Picture(SSPanel1), QStringLiteral("Image2"), QRect(90, 90, 7990, 3760));
  Image2->setPicture(gradient);

  Label1 = place(new ui::Label(SSPanel1), QStringLiteral("Label1"), QRect(840, 200, 6165, 2970));
  Label1->setForeColour(QColor(0, 0, 96));
  setDesignFont(Label1, QFont(QStringLiteral("Arial"), 9, QFont::Bold));

  Image3 = place(new ui::Picture(SSPanel1), QStringLiteral("Image3"), QRect(5160, 1200, 2310, 915));
  Image3->setPicture(ui::loadPicture(QStringLiteral("About2.png")));
  Image3->setHandPointer(true);
  Image3->setToolTip(QString::fromLatin1(AboutDetails::kComponentsWebSite));

  Label4 = place(new ui::Label(SSPanel1), QStringLiteral("Label4"), QRect(840, 3260, 1305, 420));
  Label4->setCaption(QStringLiteral("Web Site:"));
  Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setDesignFont(Label4, QFont(QStringLiteral("Arial"), 10, QFont::Bold));

  Label5 = place(new ui::Label(SSPanel1), QStringLiteral("Label5"), QRect(2090, 3260, 2835, 435));
  Label5->setCaption(QString::fromLatin1(AboutDetails::kMakerWebSite));
  Label5->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label5->setForeColour(QColor(0, 0, 255));
  Label5->setHandPointer(true);
  QFont link(QStringLiteral("Arial"), 10, QFont::Bold);
  link.setUnderline(true);
  setDesignFont(Label5, link);

  Command1 = place(new ui::CommandButton(SSPanel1), QStringLiteral("Command1"), QRect(6000, 3160, 1845, 495));
  Command1->setCaption(QStringLiteral("OK"));
  Command1->setHandPointer(true);
  setDesignFont(Command1, QFont(QStringLiteral("Arial"), 10, QFont::Bold));

  Image1 = place(new ui::Picture(client()), QStringLiteral("Image1"), QRect(600, 4375, 8175, 1695));
  Image1->setPicture(gradient);
  // Created after Image1 so that it is stacked above that background. It is inset by 180 at the
  // sides (600 + 180 = 780, 8175 - 360 = 7815) and by 120 at top and bottom.
  Label6 = place(new ui::Label(client()), QStringLiteral("Label6"), QRect(780, 4495, 7815, 1455));
  Label6->setCaption(QStringLiteral(
      "Quillmere may be copied and given to others free of charge, provided that it is passed on whole and "
      "unchanged, together with this notice and its help topics. It may not be sold, or included in anything "
      "that is sold, without the maker's written consent."));
  Label6->setWordWrap(true);
  Label6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Label6->setForeColour(QColor(0, 0, 96));
  setDesignFont(Label6, QFont(QStringLiteral("Arial"), 9));

  // Only the "OK" button takes the focus.
  for (QWidget* w : {static_cast<QWidget*>(SSPanel1), static_cast<QWidget*>(Image2), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(Image3), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Label5),
                     static_cast<QWidget*>(Image1), static_cast<QWidget*>(Label6)})
    w->setFocusPolicy(Qt::NoFocus);

  // The "Opt" menu is never in a menu bar: the right button brings it up.
  mO = new QMenu(QStringLiteral("Opt"), this);
  mO->setObjectName(QStringLiteral("mO"));
  mOOK = ui::addMenuItem(mO, QStringLiteral("OK"), QStringLiteral("mOOK"));
  setOptionsMenu(mO);

  connect(Command1, &ui::CommandButton::clicked, this, &AboutScreen::CloseAbout);
  ui::onMenuClick(mOOK, this, [this] { CloseAbout(); });
  connect(Label5, &ui::Label::clicked, this, &AboutScreen::OpenMakerWebSite);
  connect(Image3, &ui::Picture::clicked, this, &AboutScreen::OpenComponentsWebSite);
  // One handler serves all the connected controls, since a release over a child control would
  // otherwise not reach the menu code. It passes the button on and leaves the decision to
  // OptionsPopupMenu.
  const auto popup = [this](Qt::MouseButton button) { OptionsPopupMenu(button); };
  connect(SSPanel1, &ui::Panel3D::mouseReleased, this, popup);
  connect(Command1, &ui::CommandButton::mouseReleased, this, popup);
  connect(Image2, &ui::Picture::mouseReleased, this, popup);
  for (ui::Label* l : {Label1, Label4, Label5, Label6}) connect(l, &ui::Label::mouseReleased, this, popup);
  connect(this, &Screen::clientMouseReleased, this, popup);
}

void AboutScreen::onLoad() {
  PlaceOnStartScreen();
  Label1->setCaption(informationLines());
  Command1->setFocus();
}

void AboutScreen::PlaceOnStartScreen() {
  // The Start Screen's rectangle counts whichever screen shows this one, also while the
  // Start Screen is hidden.
  Screen* start = find(QStringLiteral("Startfrm"));
  // Without a Start Screen to measure against, the window is centred on the display, in pixels
  // rather than twips.
  if (!start) {
    const ScreenInfo s = currentScreenInfo();
    move(s.geometry.center() - QPoint(width() / 2, height() / 2));
    return;
  }
  // Centres on the Start Screen, then shifts 60 right and, below, 460 down. With a start screen
  // 12000 wide at left 1000 and this window 9400 wide, the left edge is 6000 + 1000 - 4700 + 60 =
  // 2360.
  setLeftTwips(start->widthTwips() / 2 + start->leftTwips() - widthTwips() / 2 + 60);
  setTopTwips(start->heightTwips() / 2 + start->topTwips() - heightTwips() / 2 + 460);
}

void AboutScreen::onActivate() { showDefaultPointer(); }

void AboutScreen::CloseAbout() { close(); }

bool AboutScreen::escapePressed() {
  Command1->press();
  return true;
}

bool AboutScreen::previewKey(QKeyEvent* e) {
  // The keypad's Enter arrives with the keypad modifier, so that one is let through. The test is
  // for equality: Shift, Ctrl or Alt, even together with the keypad flag, leaves the key
  // unhandled.
  if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) return false;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Command1->press();
    return true;
  }
  // The "OK" button is the only control that takes the focus, so every key reaches it.
  if (e->key() == Qt::Key_F9) {
    ShowSoftwareInformation();
    return true;
  }
  return false;
}

void AboutScreen::ShowSoftwareInformation() {
  const std::optional<QString> answer =
      dialogs().input(QStringLiteral("Enter Code Now"), QStringLiteral("Code Box"), QString());
  // A missing answer and an answer that matches no code word both end silently, so the user gets
  // no hint that a word was wrong.
  if (!answer) return;
  const QString box = softwareInformation(*answer);
  if (box.isEmpty()) return;
  message(box, 64, QStringLiteral("Software Information"));
}

void AboutScreen::OpenMakerWebSite() { OpenWebAddress(QString::fromLatin1(AboutDetails::kMakerWebSite)); }

void AboutScreen::OpenComponentsWebSite() { OpenWebAddress(QString::fromLatin1(AboutDetails::kComponentsWebSite)); }

}  // namespace qm
