/*
 * Lays out printable pages of up to eight people, each with a picture and text lines, and runs the
 * window around them. Loading reads the people list and sets the scroll bar from it; activation
 * places and shows the panels and picks the printer font. PreviewPage turns the scroll bar's value
 * into list positions, and BuildPicturePage reads those records and draws them into the print
 * panel's layout. Events run in the middle of that build, so building_ keeps a second one from
 * starting. Leaving goes through the print panel's exit signal, which closes the screen.
 */
#include "picturepages/picturepagescreen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <cmath>

#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "panels/printpreviewpanel.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/pictureloader.h"
#include "platform/twips.h"

namespace qm {

namespace {

// Sizes and places here are in twips, 1440 to the inch, and go through the twips conversions
// before a widget gets them. At 96 dots an inch 15 twips make a pixel, so this size is 1001 by 695
// pixels.
constexpr QSize kScreenDesign(15015, 10425);
constexpr QSize kPanelSize(11700, 7800);
constexpr QRect kPreviewRect(105, 85, 8900, 7430);
// The column starts where the preview ends (105 + 8900 = 9005) and reaches 11295, inside the
// default print panel width of 11370. A member with a narrower printPanelSize would cut it off.
constexpr int kColumnLeft = 9000;
constexpr int kColumnWidth = 2295;
constexpr int kEnlargeWidth = 750;
const QChar CR(u'\r');

// Pending events run at the builder's named points; a click then may arrive mid-build.
void letEventsRun() { QCoreApplication::processEvents(); }

}  // namespace

const QString PicturePageScreen::CautionText =
    QStringLiteral("Depending on your computer, this function may require a minute or two to complete!") + CR +
    QStringLiteral("DO NOT USE COMPUTER FOR OTHER PURPOSES DURING LOADING AND PRINTING ACTIONS!");
const QString PicturePageScreen::LoadingText = QStringLiteral("Loading Pictures...") + CR +
                                               QStringLiteral("This process may take a minute") + CR +
                                               QStringLiteral("or two to complete!");
const QString PicturePageScreen::NoticeText =
    QStringLiteral("Due to some computer and video memory restraints this portion of") + CR +
    QStringLiteral("the program was written to only display and print one page at a time.") + CR + CR +
    QStringLiteral("NOTE: When you select Print, it may take several minutes to print,") + CR +
    QStringLiteral("based on you computer memory, processor and size of printer buffer!  ") + CR + CR +
    QStringLiteral("Sorry for any inconvience and additional time this may require!");
const QString PicturePageScreen::NoticeTitle = QStringLiteral("Print Pictures Restraint");
// The line is printed from the box's left edge, so the 23 leading spaces are what move the words
// toward the middle of the box. Trimming the text would shift them.
const QString PicturePageScreen::NoPictureText = QString(23, u' ') + QStringLiteral("No Picture");

// files_ is declared before config_, so it is initialised first and reads config.kind before
// config is moved from. Keep that order of declaration in the class.
PicturePageScreen::PicturePageScreen(const QString& name, Config config)
    : Screen(name, QSize()), files_(config.kind), config_(std::move(config)) {
  resize(twipsToPixels(kScreenDesign));
  createControls();
}

PicturePageScreen::~PicturePageScreen() = default;

// Builds each control once, hidden or disabled where it must wait for data. Parents own their
// children, so nothing is deleted by hand.
void PicturePageScreen::createControls() {
  auto px = [](const QRect& t) { return twipsToPixels(t); };
  Panel3D1 = new ui::Panel3D(client());
  Panel3D1->setObjectName(QStringLiteral("Panel3D1"));
  Panel3D1->resize(twipsToPixels(kPanelSize));
  Panel3D1->hide();
  connect(Panel3D1, &ui::Surface::mouseReleased, this, [this](Qt::MouseButton b) { OptionsPopupMenu(b); });
  connect(this, &Screen::clientMouseReleased, this, [this](Qt::MouseButton b) { OptionsPopupMenu(b); });

  PrintPreviewPanel::Settings ps;
  ps.printAndExitOnly = true;
  ps.printCaption = QStringLiteral("&Print this Page");
  ps.printerFontButton = false;
  ps.enlargedLeft = std::nullopt;  // the enlarged preview keeps its left edge
  ps.enlargedWidthReduction = 75;
  ps.ownNormalSize = true;
  ps.designSize = config_.printPanelSize;
  ps.previewRect = kPreviewRect;
  ps.printPlace = QRect(kColumnLeft, 6560, kColumnWidth, 435);
  ps.exitPlace = QRect(kColumnLeft, 7060, kColumnWidth, 435);
  SSPanel80 = new PrintPreviewPanel(ps);
  SSPanel80->setParent(Panel3D1);
  SSPanel80->hide();
  // Clicks inside the print panel stay there: no pop-up menu from its controls.
  SSPanel80->installEventFilter(this);

  // The column's design font, or its metric neighbour where it is not installed; the
  // controls take it from their frame.
  QFont columnFont;
  columnFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  columnFont.setPointSizeF(8);
  auto frame = [&](const QString& objName, const QString& caption, const QRect& t) {
    auto* g = new QGroupBox(caption, SSPanel80);
    g->setObjectName(objName);
    g->setGeometry(px(t));
    g->setFont(columnFont);
    return g;
  };
  Label3 = new QLabel(QStringLiteral("Print Options"), SSPanel80);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(px(QRect(kColumnLeft, 60, kColumnWidth, 405)));
  Label3->setAlignment(Qt::AlignCenter);
  QFont hf = Label3->font();
  hf.setBold(true);
  hf.setPointSizeF(hf.pointSizeF() * 1.3);
  Label3->setFont(hf);

  SSFrame3 = frame(QStringLiteral("SSFrame3"), config_.displayFrameCaption, QRect(kColumnLeft, 430, kColumnWidth, 800));
  // The index carries meaning: option 1 is the one BuildPeopleList and BuildPicturePage test for
  // "only with pictures", so the two entries can't change places.
  const QString optionCaptions[2] = {QStringLiteral("Display All"), config_.onlyPicturesCaption};
  const QRect optionPlaces[2] = {QRect(200, 230, 2000, 300), QRect(195, 465, 2000, 300)};
  for (int i = 0; i < 2; ++i) {
    SSOption3[size_t(i)] = new QRadioButton(optionCaptions[i], SSFrame3);
    SSOption3[size_t(i)]->setObjectName(QStringLiteral("SSOption3(%1)").arg(i));
    SSOption3[size_t(i)]->setGeometry(px(optionPlaces[i]));
  }
  // The clicked signal comes from the user's click and not from setChecked, so presetting an
  // option or a detail switch builds nothing.
  SSOption3[0]->setChecked(true);
  for (QRadioButton* o : SSOption3) connect(o, &QRadioButton::clicked, this, &PicturePageScreen::DisplayOptionClicked);

  const int checks = int(config_.detailCaptions.size());
  // A member's own height wins; otherwise the frame grows with its switches, so three of them give
  // 400 + 900 = 1300 twips.
  const int detailHeight = config_.detailFrameHeight > 0 ? config_.detailFrameHeight : 400 + 300 * checks;
  SSFrame2 = frame(QStringLiteral("SSFrame2"), QStringLiteral("Additional Information Display"),
                   QRect(kColumnLeft, 1230, kColumnWidth, detailHeight));
  for (int i = 0; i < checks; ++i) {
    auto* c = new QCheckBox(config_.detailCaptions[i], SSFrame2);
    c->setObjectName(QStringLiteral("SSCheck1(%1)").arg(i));
    c->setGeometry(px(QRect(300, 300 + 300 * i, 1815, 255)));
    c->setChecked(true);
    // The switch's number is captured by value, because the loop variable is gone by the time of a
    // click.
    connect(c, &QCheckBox::clicked, this, [this, i] { detailSwitchClicked(i); });
    SSCheck1.append(c);
  }
  // Sits 30 twips under the detail frame. With the computed height, six switches put its bottom at
  // 5120, just above SSFrame1 at 5160; a seventh would make them overlap.
  SSFrame4 = frame(QStringLiteral("SSFrame4"), QStringLiteral("Birthday Criteria"),
                   QRect(kColumnLeft, 1230 + detailHeight + 30, kColumnWidth, 1660));
  SSFrame4->hide();

  SSFrame1 =
      frame(QStringLiteral("SSFrame1"), QStringLiteral("Preview Page"), QRect(kColumnLeft, 5160, kColumnWidth, 1330));
  Label2 = new QLabel(SSFrame1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(px(QRect(120, 240, 2055, 255)));
  Label2->setAlignment(Qt::AlignCenter);
  FlatScrollBar1 = new QScrollBar(Qt::Horizontal, SSFrame1);
  FlatScrollBar1->setObjectName(QStringLiteral("FlatScrollBar1"));
  FlatScrollBar1->setGeometry(px(QRect(120, 480, 2055, 255)));
  // Range and value are set before the signal is connected, so scrollChanged doesn't run yet. The
  // value 0 lies outside every range showPaging sets, so the first paging always moves the bar to
  // 1 and reports a change.
  FlatScrollBar1->setRange(0, 32767);
  FlatScrollBar1->setValue(0);
  connect(FlatScrollBar1, &QScrollBar::valueChanged, this, &PicturePageScreen::scrollChanged);
  SSCommand3 = new ui::CommandButton(SSFrame1);
  SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
  SSCommand3->setCaption(QStringLiteral("Preview Page"));
  SSCommand3->setGeometry(px(QRect(120, 830, 2060, 390)));
  // Stays off until showPaging has a range for the scroll bar.
  SSCommand3->setEnabled(false);
  connect(SSCommand3, &ui::CommandButton::clicked, this, &PicturePageScreen::PreviewPage);

  Label10 = new QLabel(CautionText, SSPanel80);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label10->setGeometry(px(QRect(2700, 2500, 3600, 3645)));
  Label10->setAlignment(Qt::AlignCenter);
  Label10->setWordWrap(true);
  Label10->hide();
  ProgressBar1 = new QProgressBar(SSPanel80);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(px(QRect(2700, 6240, 3600, 300)));
  ProgressBar1->setRange(0, kPeoplePerPage);
  ProgressBar1->hide();

  // The hidden grid's design font.
  VSGd1Font = QFont(QStringLiteral("MS Sans Serif"));
  VSGd1Font.setPointSizeF(8);
  VSGd1Font.setBold(false);
  VSGd1Font.setItalic(false);

  SSPanel80->command(4)->setEnabled(true);
  // After the panel prints, the button's own rule.
  connect(SSPanel80->command(4), &ui::CommandButton::clicked, this, &PicturePageScreen::PrintThisPageButton);
  // Every way out of the print panel that emits this signal ends here, so ExitPrintOptions needs
  // no close of its own.
  connect(SSPanel80, &PrintPreviewPanel::exited, this, [this] {
    SSPanel80->preview().clear();
    close();
  });

  // Without a status bar StatusBar1Panel1 stays null, and setStatusText then does nothing.
  if (config_.statusBar) {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1Panel1 = new QLabel(StatusBar1);
    StatusBar1Panel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
    StatusBar1->addWidget(StatusBar1Panel1, 1);
    setStatusBar(StatusBar1);
  }

  mO = menuBar()->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mOPrt = mO->addAction(QStringLiteral("&Print this Page"));
  mOPrt->setObjectName(QStringLiteral("mOPrt"));
  connect(mOPrt, &QAction::triggered, this, &PicturePageScreen::PrintThisPageMenu);
  mO->addSeparator()->setObjectName(QStringLiteral("mO2"));
  mOE = mO->addAction(QStringLiteral("&Cancel"));
  mOE->setObjectName(QStringLiteral("mOE"));
  connect(mOE, &QAction::triggered, this, [this] { close(); });
  setOptionsMenu(mO);
}

// SSPanel80 is null until createControls has made it; a question before that gets false.
bool PicturePageScreen::printOptionsShown() const { return SSPanel80 && SSPanel80->isShown(); }

// Both steps are needed: returning true keeps the event from the panel itself, and accepting it
// stops Qt from passing it on to Panel3D1, whose mouse release opens the pop-up menu.
bool PicturePageScreen::eventFilter(QObject* watched, QEvent* e) {
  if (watched == SSPanel80) {
    const auto t = e->type();
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick) {
      e->accept();
      return true;
    }
  }
  return Screen::eventFilter(watched, e);
}

// ---- Load, activation, keys, unload

void PicturePageScreen::onLoad() {
  // Taken before any events run, while the viewer is most likely still shown; centrePanel falls
  // back on this size once the viewer is hidden.
  if (const Screen* viewer = Screen::find(handover() ? handover()->caller : QString())) callerSize_ = viewer->size();
  LetPendingEventsRun();
  Label10->setText(CautionText);
  setWindowTitle(config_.caption);
  BuildPeopleList();
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  setStatusText(config_.caption);
  PrinterFont& pf = programState().PrinterFontSettings;
  // mOprt1 sets name, size, bold, italic and colour but not these two, so they are reset here, or
  // a setting left in the shared program state would reach the page.
  pf.PrinterFontUnderline = false;
  pf.PrinterFontStrikethru = false;
  LetPendingEventsRun();
}

void PicturePageScreen::centrePanel() {
  // On the viewer's window (whose size this screen took), 500 twips above the middle; a
  // viewer that does not exist: this screen's own window. Never off the window's top left.
  // The viewer's size is taken while it is shown: a hidden window may report another.
  const Screen* judge = Screen::find(handover() ? handover()->caller : QString());
  if (judge && (judge->isVisible() || !callerSize_.isValid())) callerSize_ = judge->size();
  const QSize on = judge ? callerSize_ : size();
  // Worked in twips and then converted. For a 1001 by 695 pixel window at 15 twips a pixel, top is
  // 5212.5 - 3900 - 500 = 812.5 and left is 7507.5 - 5850 - 30 = 1627.5.
  const double top = pixelsToTwipsY(on.height()) / 2 - kPanelSize.height() / 2.0 - 500;
  const double left = pixelsToTwipsX(on.width()) / 2 - kPanelSize.width() / 2.0 - 30;
  Panel3D1->move(std::max(0, twipsToPixelsX(left)), std::max(0, twipsToPixelsY(top)));
}

void PicturePageScreen::onResize() {
  // The constructor resizes the window before the panel exists, hence the null test. A hidden
  // panel can wait, since onActivate centres it before showing it.
  if (Panel3D1 && Panel3D1->isVisible()) centrePanel();
}

void PicturePageScreen::onActivate() {
  centrePanel();
  PrintPreview& pv = SSPanel80->preview();
  ui::CommandButton* enlarge = SSPanel80->enlargeButton();
  // The button is placed from the preview's normal geometry, so an enlarged preview must not be
  // used for it.
  if (!SSPanel80->isEnlarged()) {
    // Three hundredths of the preview's height, at least one pixel: 495 pixels give 15. The
    // button's right edge ends 60 twips inside the preview's.
    const int h = std::max(1, int(std::lround(pv.height() * 0.03)));
    enlarge->setGeometry(pv.x() + pv.width() - twipsToPixelsX(kEnlargeWidth + 60), pv.y(),
                         twipsToPixelsX(kEnlargeWidth), h);
  }
  SSPanel80->recordNormalSize();
  LetPendingEventsRun();
  Panel3D1->show();
  mOprt1();
  setStatusText(config_.caption);
  SSPanel80->showPanel();
  centrePanel();
  SSPanel80->move((Panel3D1->width() - SSPanel80->width()) / 2, (Panel3D1->height() - SSPanel80->height()) / 2);
  showDefaultPointer();
  LetPendingEventsRun();
  // A reference into the program state, so setting it silences the notice for other screens of
  // this family too. It is set once the message call has returned.
  bool& shown = programState().PicturePageNoticeShown;
  if (!shown) {
    message(NoticeText, InformationOk, NoticeTitle);
    shown = true;
  }
}

// An enlarged preview is first brought back to normal size, then the exit runs in the same key
// press. The key counts as handled even when the panel is hidden.
bool PicturePageScreen::escapePressed() {
  LetPendingEventsRun();
  if (SSPanel80->isShown() && SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
  if (SSPanel80->isShown()) ExitPrintOptions();
  return true;
}

void PicturePageScreen::onUnload() {}

void PicturePageScreen::setStatusText(const QString& text) {
  if (StatusBar1Panel1) StatusBar1Panel1->setText(text);
}

// ---- People list and paging

void PicturePageScreen::BuildPeopleList() {
  // Both lists are emptied before the read. If the build ends early they stay empty while the
  // scroll bar, its label and its tool tip keep their earlier state.
  people_.List1.clear();
  people_.List2.clear();
  LetPendingEventsRun();
  // The qm:: is needed, since the member function of the same name hides the free one.
  PeopleList built =
      qm::BuildPeopleList(files_, SSOption3[1]->isChecked(), peopleFilter(), config_.emptyIndexEndsRebuild);
  if (built.endedEarly) return;
  people_ = std::move(built);
  FlatScrollBar1->setToolTip(QStringLiteral(" Total = %1").arg(people_.List2.size()) + config_.totalText);
  showPaging();
}

// Replaces the shown people only; List1 keeps the entries of the last build.
void PicturePageScreen::setPeople(QStringList list2) {
  people_.List2 = std::move(list2);
  showPaging();
}

void PicturePageScreen::showPaging() {
  const qint64 count = people_.List2.size();
  if (count > 0) {
    // Capped while still 64 bits wide, so the conversion to int can't overflow. Twenty people give
    // 3 pages.
    const int pages = int(std::min<qint64>(PageCount(count), 32767));
    FlatScrollBar1->setRange(1, pages);
    // Written directly because a scroll bar already at 1 emits no change signal, and the label
    // would otherwise keep the old page count.
    Label2->setText(QStringLiteral("Page 1 of %1").arg(pages));
    FlatScrollBar1->setValue(1);
  } else {
    // An empty list has its one page of title and date line.
    const bool changes = FlatScrollBar1->value() != 1;
    // If the bar stood elsewhere, the new range forces it to 1 and scrollChanged runs by signal;
    // if it stood at 1 no signal comes, so scrollChanged is called by hand below.
    FlatScrollBar1->setRange(1, 1);
    FlatScrollBar1->setValue(1);
    if (!changes) scrollChanged(1);
  }
  SSPanel80->showPanel();
  SSPanel80->move((Panel3D1->width() - SSPanel80->width()) / 2, (Panel3D1->height() - SSPanel80->height()) / 2);
  LetPendingEventsRun();
  SSCommand3->setEnabled(true);
}

// BuildPeopleList is virtual, so a member's own version runs here. The preview is cleared because
// its page was made from the former list.
void PicturePageScreen::DisplayOptionClicked() {
  showBusyPointer();
  BuildPeopleList();
  clearPreview();
  showDefaultPointer();
}

// The preview no longer matches the chosen page, so the print button goes off until PreviewPage
// has been asked for the new one.
void PicturePageScreen::scrollChanged(int value) {
  Label2->setText(QStringLiteral("Page %1 of %2").arg(value).arg(FlatScrollBar1->maximum()));
  SSPanel80->command(4)->setEnabled(false);
  SSCommand3->setEnabled(true);
}

// The old page goes first, so the member's detailSwitched starts from an empty preview.
void PicturePageScreen::detailSwitchClicked(int index) {
  clearPreview();
  detailSwitched(index);
}

void PicturePageScreen::clearPreview() { SSPanel80->preview().clear(); }

// ---- The page

void PicturePageScreen::PreviewPage() {
  // This test must come before the positions are set: the loop of a running build reads
  // PageLastIndex on each pass, and a click during its event runs would change the page under it.
  if (building_) return;
  SSPanel80->command(4)->setEnabled(true);
  // Lifts the scroll bar's starting value of 0 to page 1. Page 3 gives positions 17 to 24.
  const qint64 v = std::max(1, FlatScrollBar1->value());
  const PagePositions p = PositionsOfPage(v);
  PageFirstIndex = p.first;
  PageLastIndex = p.last;
  PageNumberText = QString::number(v);
  BuildPicturePage();
}

// Gives a null image when the path fails the list's picture rule or the file holds no picture; the
// caller then prints the "No Picture" text.
QImage PicturePageScreen::loadCellPicture(const QString& path) {
  if (!PicturePathPresent(path)) return {};
  PictureFile file(path);
  if (!file.hasPicture()) return {};
  // The box's side in pixels at the layout's picture resolution: 2.3 inches at, say, 300 dots an
  // inch would be 690. Decoding to that size keeps large photos from filling memory.
  const int side = int(std::lround(kBoxSize / TwipsPerInch * PrintLayout::PictureDpi));
  return file.decode(fittedPictureSize(file.naturalPixels(), QSize(side, side)));
}

void PicturePageScreen::BuildPicturePage() {
  if (building_) return;
  // Cleared only at the end of the function. A new early return below must clear it too, or no
  // page could be built again on this screen.
  building_ = true;
  SSPanel80->move((Panel3D1->width() - SSPanel80->width()) / 2, (Panel3D1->height() - SSPanel80->height()) / 2);
  Label10->setText(LoadingText);
  if (!SSPanel80->isShown()) SSPanel80->showPanel();
  SSPanel80->move((Panel3D1->width() - SSPanel80->width()) / 2, (Panel3D1->height() - SSPanel80->height()) / 2);
  Label10->show();
  Label10->raise();
  showBusyPointer();
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  ProgressBar1->raise();
  PrintPreview& pv = SSPanel80->preview();
  // Hidden during the build and shown again after endDoc, so the loading text and progress bar
  // stand in its place.
  pv.hide();
  letEventsRun();

  PrintLayout& l = SSPanel80->layout();
  l.clear();
  letEventsRun();
  const FontChoice f = programState().PrinterFontSettings.toChoice();
  // No line is printed at this size: the title sets 16 and everything after it 10. Name, colour
  // and underline do carry through to the page.
  l.setFontSize(f.size);
  l.setFontName(f.name);
  l.setFontBold(f.bold);
  l.setFontItalic(f.italic);
  l.setFontUnderline(f.underline);
  l.setFontStrikethru(f.strikethru);
  l.setTextColour(f.colour);
  l.setMargins(0, 0, 0, 0);
  ProgressBar1->setRange(0, kPeoplePerPage);
  ProgressBar1->setValue(0);
  l.startDoc();

  l.setFontSize(16);
  l.setFontItalic(true);
  ProgramState& ps = programState();
  ps.PrintTitleText = config_.titleText + PageNumberText;
  l.setCurrentY(100);
  // Centred by half widths: a page 12240 wide and a title 3000 wide start at 6120 - 1500 = 4620.
  // The font must be set before textWidth measures, here and for the date line.
  ps.PrintPositionText = QString::number(l.pageWidth() / 2 - l.textWidth(ps.PrintTitleText) / 2);
  l.setCurrentX(ps.PrintPositionText.toDouble());
  l.printLine(ps.PrintTitleText);

  l.setFontSize(10);
  l.setFontItalic(false);
  const QString dateLine = QStringLiteral("As of  ") + fmt::formatDate(today(), u"Long Date");
  l.setCurrentX(l.pageWidth() / 2 - l.textWidth(dateLine) / 2);
  l.setCurrentY(l.currentY() - 10);
  l.printLine(dateLine);

  l.setFontSize(10);
  // Counts the places used on the page, while i walks the list; the two part when a person gives
  // the cell away.
  int cell = 0;
  for (qint64 i = PageFirstIndex; i <= PageLastIndex; ++i) {
    ++cell;
    const qint64 at = i - 1;
    // Only the end of the list ends the page: the list holds no number outside 2 to 20000.
    const qint64 n = at >= 0 && at < people_.List2.size() ? people_.List2[at].toLongLong() : 0;
    // Past the list's end n is 0, as it is for text that isn't a number. With 20 people, page 3
    // draws positions 17 to 20 and stops at 21.
    if (n <= 0) break;
    // A record that cannot be read, or lies past the end, reads as empty.
    const QByteArray record = files_.readRecord(n);
    const QString picturePath = files_.readPicturePath(n);
    // The list was filtered when it was built; this catches a path that is empty by now. The cell
    // count steps back so the next person takes the place, but the page still ends at
    // PageLastIndex and draws no one from the next page.
    if (config_.emptyPathGivesCellAway && SSOption3[1]->isChecked() && picturePath.trimmed().isEmpty()) {
      cell = std::max(0, cell - 1);
      ProgressBar1->setValue(cell);
      continue;
    }
    // Cells fill row by row, two across: cell 5 is row 2, column 0, and cell 8 is row 3, column 1.
    // At most eight positions are walked, so the four-row tables are never overrun.
    const int row = (cell - 1) / 2;
    const int col = (cell - 1) % 2;
    // The member gives text tops in inches, so they are scaled here; kCentreLines and the box
    // tables are in twips already.
    l.setCurrentY(config_.textTops[size_t(row)] * TwipsPerInch);
    l.setCurrentX(kCentreLines[size_t(col)]);
    const double centreX = l.currentX();
    for (const CellLine& line : detailLines(record)) {
      // Each line starts where the last one ended, by the height printInColumn returns, so a
      // wrapped line pushes the following ones down.
      const double y = l.currentY();
      const double h = l.printInColumn(centreX, y, l.textWidth(line.cut.trimmed()), line.text.trimmed(),
                                       PrintLayout::ColumnAlign::Centre);
      l.setCurrentY(y + h);
    }
    // Cell 5 gets its box at left 144, top 8424, with a side of 3312 twips.
    const QRectF box(kBoxLefts[size_t(col)], kBoxTops[size_t(row)], kBoxSize, kBoxSize);
    const QImage picture = loadCellPicture(picturePath);
    if (picture.isNull()) {
      l.setFontBold(true);
      l.setCurrentY(box.top() + 1000);
      l.setCurrentX(box.left());
      l.printLine(NoPictureText);
      l.setFontBold(false);
    } else {
      l.drawPicture(picture, box);
    }
    letEventsRun();
    ProgressBar1->setValue(cell);
  }
  // A page with fewer than eight people leaves the bar short, so it is filled before the pause.
  ProgressBar1->setValue(ProgressBar1->maximum());
  // There are just two waits: 2 or more gives the two-second one, and anything lower, 0 included,
  // still waits for one tick.
  if (config_.pauseTicks >= 2) WaitTwoSecondTicks();
  else WaitOneSecondTick();
  letEventsRun();
  l.endDoc();

  ProgressBar1->hide();
  pv.show();
  SSPanel80->enlargeButton()->raise();
  Label10->hide();
  showDefaultPointer();
  // Cleared before the last event run, so a "Preview Page" click still waiting in the queue can
  // start the next build.
  building_ = false;
  letEventsRun();
}

// ---- Print options

bool PicturePageScreen::fontAccepted(const QString& family) {
  if (family.trimmed().isEmpty()) return false;
  if (QFontDatabase::hasFamily(family)) return true;
  // A name the font system maps to a face of its own (a metric twin) counts; one that only
  // gets the general fallback does not.
  const QString resolved = QFontInfo(QFont(family)).family();
  // Asking for a name that no font should have shows which face the system falls back on. A family
  // resolving to that same face is refused.
  const QString fallback = QFontInfo(QFont(QStringLiteral("Qm No Such Face Xyzzy"))).family();
  return !resolved.isEmpty() && resolved != fallback;
}

void PicturePageScreen::mOprt1() {
  showBusyPointer();
  SSPanel80->move((Panel3D1->width() - SSPanel80->width()) / 2, (Panel3D1->height() - SSPanel80->height()) / 2);
  LetPendingEventsRun();
  setStatusText(QStringLiteral("Print Options"));
  PrinterFont& pf = programState().PrinterFontSettings;
  QString name = VSGd1Font.family();
  // createControls gives VSGd1Font the first of these names, so unless that font is changed the
  // page is set in Times New Roman, and any earlier printer size becomes 14.
  if (name == u"MS Sans Serif" || name == u"MS Serif") {
    name = QStringLiteral("Times New Roman");
    pf.PrinterFontSize = QStringLiteral("14");
  }
  if (!fontAccepted(name)) {
    name = QStringLiteral("Times New Roman");
    // The last resort is taken without a test of its own.
    if (!fontAccepted(name)) name = QStringLiteral("Courier");
  }
  pf.PrinterFontName = name;
  pf.PrinterFontBold = VSGd1Font.bold();
  pf.PrinterFontItalic = VSGd1Font.italic();
  pf.PrinterFontColour = qint64(colourNumber(VSGd1Colour));
  bool isNumber = false;
  // The size may be held as text or as a number, so it is read through its text form; a missing,
  // unreadable, zero or negative size becomes 14.
  const double size = pf.PrinterFontSize.toString().trimmed().toDouble(&isNumber);
  if (!isNumber || size <= 0) pf.PrinterFontSize = 14;
}

void PicturePageScreen::PrintThisPageButton() {
  // The panel has printed the page; "Preview Page" waits for the scroll bar.
  SSCommand3->setEnabled(false);
}

void PicturePageScreen::PrintThisPageMenu() {
  // With an empty preview, as after clearPreview, the menu item does nothing.
  if (SSPanel80->preview().pageCount() >= 1) SSPanel80->PrintFromPreview();
}

void PicturePageScreen::ExitPrintOptions() {
  PrintPreview& pv = SSPanel80->preview();
  pv.clear();
  // The repaint is only queued here; the event run that follows lets the emptied preview be drawn
  // before the panel goes.
  pv.update();
  LetPendingEventsRun();
  setStatusText(config_.caption);
  SSPanel80->ExitPrintOptions();  // hides the panel; its exit signal closes the screen
}

}  // namespace qm
