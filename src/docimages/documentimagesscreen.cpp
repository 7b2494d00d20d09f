/*
 * Runs the screen on which photo records, each a title, a date and a picture path, are entered,
 * viewed, changed, deleted and printed. EntryViewMode in the shared program state separates entry
 * mode (0) from view mode, and each change of mode runs the load procedure, which resets the
 * record state and sets captions and commands to match. In view mode a click in the list reads a
 * record through store_ into WorkRecord and from there into the boxes and the picture frame.
 * UnsavedChanges decides whether leaving a record first asks to save. The decoded picture in
 * shownPicture_ feeds the frame, the enlarged view and the printed page.
 */
#include "docimages/documentimagesscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "docimages/photoprintlayout.h"
#include "files/nameindexentry.h"
#include "files/picturefit.h"
#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/pictureloader.h"
#include "platform/print/printerfont.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "platform/win1252.h"

namespace qm {
namespace {

// Positions and sizes here are design twips; place() and setDesignRect take them in that unit.
constexpr int kMainWidth = 10825;
constexpr int kMainHeight = 7335;
constexpr int kTopRowHeight = 2430;
constexpr int kButtonLeft = 8520;
constexpr int kButtonWidth = 2190;
constexpr int kButtonHeight = 345;
constexpr int kInfoPanelWidth = 5100;
// Comes to 5340: a margin of 120, the record area of 5100 and a gap of 120.
constexpr int kListPanelLeft = 120 + kInfoPanelWidth + 120;
constexpr int kOverlayHeight = 7215;

// These captions also carry state: ToggleEntryView and currentPicturePath compare Command4's
// caption with them to learn the mode. Set that caption through these constants, or the comparison
// fails.
const QString kViewScreen = QStringLiteral("&View Screen");
const QString kEntryScreen = QStringLiteral("E&ntry Screen");
const QString kEntryCaption = QStringLiteral("Company Data - Company Agreements/Docs - Document Image Entry Screen");
const QString kViewCaption = QStringLiteral("Company Data - Company Agreements/Docs - Document Image View Screen");
const QString kNoPicture = QStringLiteral("No Picture Currently Loaded");
const QString kTryAgain = QStringLiteral("Check that the program folder can be written to and try again.");

// Marks the box that has the focus. fieldBoxFocusOut recognises the mark by this exact colour, and
// ChoosePanelColour refuses it as a text colour.
const QColor kYellow(255, 255, 0);       // palette colour 14
const QColor kLightGrey(192, 192, 192);  // palette colour 7
// The panel colour used when the stored one cannot be read.
const QColor kPalette3(0, 128, 128);
const QColor kHeadingColour(0, 0, 128);

QFont boxFont() {
  QFont f(QStringLiteral("MS Sans Serif"), 8);
  f.setBold(true);
  return f;
}
QFont labelFont() { return QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold); }
QFont listFont() { return QFont(QStringLiteral("MS Sans Serif"), 8); }

void setBase(QWidget* w, const QColor& c) {
  // The palette is copied and one role replaced, so the text colour set elsewhere survives a
  // change of background.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

void setTextRole(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, c);
  w->setPalette(p);
}

// Characters the record file can hold, without line breaks.
QString keep1252(const QString& s) {
  QString out = keepOnly1252(s);
  out.remove(u'\n');
  out.remove(u'\r');
  return out;
}

}  // namespace

void registerDocumentImageScreens() { registerScreenClass<DocumentImagesScreen>(); }

QSizeF FitPictureToBox(QSizeF natural, QSizeF box, double widthFraction, double heightFraction) {
  // ShrinkToFit takes the height fraction before the width fraction, the reverse of this
  // function's own order.
  const ShrinkResult r = ShrinkToFit(natural, box, heightFraction, widthFraction);
  return QSizeF(r.width, r.height);
}

// ---- Construction

DocumentImagesScreen::DocumentImagesScreen()
    : Screen(QString::fromLatin1(kName), QSize(kDesignWidth, kDesignHeight)), store_(ProgramFolder::path()) {
  resize(twipsToPixels(QSize(kDesignWidth, kDesignHeight)));
  setBackgroundColour(DefaultPanelColour());
  buildControls();
  buildMenus();
  // Sees every key and click of the boxes before the screen's own key preview does.
  qApp->installEventFilter(this);
}

// Removed first, so that events sent while the child widgets are being destroyed no longer reach
// eventFilter.
DocumentImagesScreen::~DocumentImagesScreen() { qApp->removeEventFilter(this); }

QColor DocumentImagesScreen::DefaultPanelColour() { return systemColour(kButtonFaceReference); }

// Asks the application's palette rather than a box, since a box may be yellow at that moment.
QColor DocumentImagesScreen::TextBoxBackground() { return QApplication::palette().color(QPalette::Base); }

// Builds each control under its parent and files the numbered ones in the Panel3D1, Label1, Text1
// and Command1 arrays, which the other methods address by index. What is created later under the
// same parent lies on top, so the overlays come last.
void DocumentImagesScreen::buildControls() {
  auto* main = place(new ui::Panel3D(client()), QStringLiteral("Panel3D1_0"), QRect(0, 0, kMainWidth, kMainHeight));
  main->setBevelOuter(ui::Bevel::Raised);
  main->hide();  // the activation places and shows it
  Panel3D1.set(0, main);

  // The record area: the heading, the two boxes and "&Load Picture".
  auto* info =
      place(new ui::Panel3D(main), QStringLiteral("Panel3D1_1"), QRect(120, 90, kInfoPanelWidth, kTopRowHeight));
  info->setBevelInner(ui::Bevel::Inset);
  Panel3D1.set(1, info);
  auto label = [&](QWidget* parent, int index, const QString& caption, const QRect& r) {
    auto* l = place(new ui::Label(parent), QStringLiteral("Label1_%1").arg(index), r);
    l->setCaption(caption);
    setDesignFont(l, labelFont());
    Label1.set(index, l);
    connectPopup(l);
    return l;
  };
  const int inner = kInfoPanelWidth - 180;
  ui::Label* heading = label(info, 0, QStringLiteral("Photo Information"), QRect(90, 90, inner, 300));
  heading->setAlignment(Qt::AlignCenter);
  heading->setForeColour(kHeadingColour);
  // Replaces the label font the helper has just set.
  setDesignFont(heading, QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  // The title's 40 characters need the panel's whole width, so its label stands above it; the
  // date keeps its label beside it.
  label(info, 1, QStringLiteral("Title of Photo:"), QRect(90, 450, 1250, 255))
      ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label(info, 2, QStringLiteral("Date:"), QRect(90, 1140, 1250, 255))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const QRect boxes[] = {QRect(90, 705, inner, 315), QRect(1410, 1110, 3600, 315)};
  for (int i = 0; i < 2; ++i) {
    auto* e = place(new QLineEdit(info), QStringLiteral("Text1_%1").arg(i), boxes[i]);
    setDesignFont(e, boxFont());
    Text1.set(i, e);
    ui::keepTo1252(e);
    // textEdited reports the user's edits and not setText, so filling a box from a record does not
    // mark the record as changed.
    connect(e, &QLineEdit::textEdited, this, [this, i] { boxEdited(i); });
  }
  Command3 = place(new ui::CommandButton(info), QStringLiteral("Command3"), QRect(1410, 1680, 1800, 420));
  Command3->setCaption(QStringLiteral("&Load Picture"));
  Command3->setHandPointer(true);
  setDesignFont(Command3, labelFont());

  // The list panel; the activation gives it its width and centres the list.
  auto* listPanel = place(new ui::Panel3D(main), QStringLiteral("Panel3D1_4"),
                          QRect(kListPanelLeft, 90, kButtonLeft - kListPanelLeft - 100, kTopRowHeight));
  listPanel->setBevelInner(ui::Bevel::Inset);
  Panel3D1.set(4, listPanel);
  List1 = place(new QListWidget(listPanel), QStringLiteral("List1"), QRect(120, 81, 3000, 1980));
  List1->setUniformItemSizes(true);
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->setAccessibleName(QStringLiteral("Entries"));
  setDesignFont(List1, listFont());
  // Mouse events of a list go to its viewport, so that is where the right button has to be caught.
  List1->viewport()->installEventFilter(this);
  Label5 = place(new ui::Label(listPanel), QStringLiteral("Label5"), QRect(120, kTopRowHeight - 330, 3000, 255));
  Label5->setAlignment(Qt::AlignCenter);
  setDesignFont(Label5, labelFont());
  listPanel->hide();

  // The buttons, the mode button first and Exit last.
  Command4 = place(new ui::CommandButton(main), QStringLiteral("Command4"),
                   QRect(kButtonLeft, 120, kButtonWidth, kButtonHeight));
  Command4->setCaption(kViewScreen);
  Command4->setHandPointer(true);
  setDesignFont(Command4, labelFont());
  connectPopup(Command4);
  // index is the command number RecordCommandClick switches on, while row gives only the place.
  // Rows are 390 twips apart, 345 for the button and 45 for the gap, so row 1 starts at 510.
  auto button = [&](int index, const QString& caption, int row) {
    auto* b = place(new ui::CommandButton(main), QStringLiteral("Command1_%1").arg(index),
                    QRect(kButtonLeft, 120 + row * 390, kButtonWidth, kButtonHeight));
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, labelFont());
    Command1.set(index, b);
    connect(b, &ui::CommandButton::clicked, this, [this, index] { RecordCommandClick(index); });
    connectPopup(b);
    return b;
  };
  button(5, QStringLiteral("&Save && New Screen"), 1)->setEnabled(false);
  button(4, QStringLiteral("&Clear Current Data"), 2)->setEnabled(false);
  // Delete and Print act on a stored record, so they stay hidden until ApplyViewLayout shows them.
  ui::CommandButton* del = button(2, QStringLiteral("Delete &File"), 3);
  del->setEnabled(false);
  del->hide();
  ui::CommandButton* print = button(3, QStringLiteral("&Print Options"), 4);
  print->setEnabled(false);
  print->hide();
  button(0, QStringLiteral("E&xit"), 5);

  // The picture frame with the record picture and the no-picture label.
  auto* frame =
      place(new ui::Panel3D(main), QStringLiteral("Panel3D1_2"), QRect((kMainWidth - 10130) / 2, 2580, 10130, 4690));
  frame->setBevelInner(ui::Bevel::Inset);
  Panel3D1.set(2, frame);
  Image3 = place(new ui::Picture(frame), QStringLiteral("Image3"), QRect(30, 30, 2400, 2400));
  Image3->setStretch(true);
  Image3->hide();
  Label16 = place(new ui::Label(frame), QStringLiteral("Label16"), QRect(3600, 2040, 2775, 615));
  Label16->setCaption(kNoPicture);
  Label16->setAlignment(Qt::AlignCenter);
  Label16->setWordWrap(true);
  setDesignFont(Label16, QFont(QStringLiteral("MS Sans Serif"), 12, QFont::Bold));
  // Runs after panels 0, 1, 4 and 2 have been filed; a panel added to the array after this loop
  // would get no handler. The overlays are not in the array and are connected on their own.
  for (int i : Panel3D1.indexes()) {
    connect(Panel3D1(i), &ui::Surface::mouseReleased, this, [this, i](Qt::MouseButton b) { PanelMouseUp(i, b); });
  }

  // The overlays: the chooser, the full-size view, then the print options on top.
  SSPanel1 = place(new ui::Panel3D(main), QStringLiteral("SSPanel1"), QRect(65, 60, 10695, kOverlayHeight));
  SSPanel1->hide();
  {
    PictureChooserConfig c;
    c.caption = QStringLiteral("Select Photo");
    c.folderFile = QString::fromLatin1(settings::PhotoPictureFolder);
    c.panelTwips = QSize(10695, kOverlayHeight);
    c.listLeft = 800;
    c.labelLefts[0] = 240;
    c.labelLefts[1] = 240;
    c.labelLefts[2] = 120;
    c.labelLefts[3] = 460;
    c.enterTop = 6500;
    c.deleteTop = 5730;
    c.captionPointSize = 14.25;
    c.previewWidthFraction = PhotoPictureBoxes::kChooserFW;
    c.previewHeightFraction = PhotoPictureBoxes::kChooserFH;
    c.previewTop = 1500;
    c.previewCaption = QStringLiteral("Picture Preview:");
    c.previewCaptionRect = QRect(5100, 1100, 1665, 300);
    c.failureLabel = false;
    // Ties the length of a chosen path to the width of the record's path field.
    c.maxPathLength = PhotoRecord::kPathWidth;
    c.enterAlwaysEnabled = true;
    c.keepPathWithoutSelection = true;
    c.homeWhenNothingRemembered = false;
    // The screen hands itself over as the chooser's host; the methods from placeChooserControl to
    // focusExitButton serve that role.
    chooser = new PictureChooserPanel(SSPanel1, c, this);
  }

  SSPanel4 = place(new ui::Panel3D(main), QStringLiteral("SSPanel4"), QRect(80, 60, 10665, kOverlayHeight));
  SSPanel4->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  {
    QFont f(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    setDesignFont(SSPanel4, f);
  }
  SSPanel4->hide();
  Image6 = place(new ui::Picture(SSPanel4), QStringLiteral("Image6"), QRect(0, 0, 0, 0));
  Image6->setStretch(true);
  Command6 = place(new ui::CommandButton(SSPanel4), QStringLiteral("Command6"), QRect(4760, 6660, 1215, 495));
  Command6->setCaption(QStringLiteral("&Close"));
  setDesignFont(Command6, labelFont());
  // Keeps Close above Image6, which can cover the same area of the panel.
  Command6->raise();

  buildPrintPanel();

  // Handlers.
  connect(Command4, &ui::CommandButton::clicked, this, [this] { ToggleEntryView(); });
  connect(Command3, &ui::CommandButton::clicked, this, [this] { chooser->ShowPictureChooser(); });
  connect(Image3, &ui::Surface::clicked, this, [this] { ShowEnlargedPicture(false); });
  connect(Command6, &ui::CommandButton::clicked, this, [this] { CloseEnlargedPicture(false); });
  connect(Image6, &ui::Surface::clicked, this, [this] { CloseEnlargedPicture(true); });
  connect(SSPanel4, &ui::Surface::clicked, this, [this] { CloseEnlargedPicture(true); });
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // choosing_ is set while the program itself changes the list, so its own changes are not taken
    // for the user's choice.
    if (!choosing_) SelectListEntry(List1->row(item));
  });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (choosing_) return;
    // A double click follows a single one. If that click was cancelled at the save prompt, the row
    // is not the one shown and nothing must be displayed.
    if (List1->row(item) != ShownListIndex || CurrentRecordNumber == 0) return;
    ShowSelectedEntry();
  });
  connect(this, &Screen::clientMouseReleased, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  });
}

void DocumentImagesScreen::connectPopup(QObject* control) {
  auto handler = [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  };
  // The two kinds of control have separate signals for a released button; an object of neither
  // kind is left unconnected.
  if (auto* c = qobject_cast<ui::CommandButton*>(control)) connect(c, &ui::CommandButton::mouseReleased, this, handler);
  else if (auto* s = qobject_cast<ui::Surface*>(control)) connect(s, &ui::Surface::mouseReleased, this, handler);
}

void DocumentImagesScreen::buildMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  auto item = [&](QMenu* m, const char* name, const QString& caption, auto handler) {
    QAction* a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  mOC = item(mO, "mOC", QStringLiteral("Panel C&olor"), [this] { PanelColourCommand(); });
  mOTC = item(mO, "mOTC", QStringLiteral("&Text Color"), [this] { TextColourCommand(); });
  mO3 = mO->addSeparator();
  mO3->setObjectName(QStringLiteral("mO3"));
  mOClr = item(mO, "mOClr", QStringLiteral("&Clear Current Data"), [this] { ClearCurrentData(); });
  mONS = item(mO, "mONS", QStringLiteral("&Save && New Screen"), [this] { SaveCurrentRecord(); });
  mODel = item(mO, "mODel", QStringLiteral("Delete &File"), [this] { DeletePhotoRecord(); });
  mOPrt = item(mO, "mOPrt", QStringLiteral("&Print Options"), [this] { ShowPrintOptions(); });
  mOM = item(mO, "mOM", QStringLiteral("&Make Modifications"), [this] { MakeModifications(); });
  mOS = item(mO, "mOS", QStringLiteral("&Save Modifications"), [this] { SaveCurrentRecord(); });
  mO->addSeparator();
  // This item and mOES both call the same toggle; the layout methods show one of them at a time,
  // to match the mode.
  mOVS = item(mO, "mOVS", kViewScreen, [this] {
    FocusExitButton();
    ToggleEntryView();
  });
  mOES = item(mO, "mOES", kEntryScreen, [this] {
    FocusExitButton();
    ToggleEntryView();
  });
  mO->addSeparator();
  mOEx = item(mO, "mOEx", QStringLiteral("E&xit"), [this] { ExitPhotoScreen(); });
  setOptionsMenu(mO);

  mE1 = bar->addMenu(QStringLiteral("&Edit"));
  mE1->setObjectName(QStringLiteral("mE1"));
  mEMod1 = item(mE1, "mEMod1", QStringLiteral("&Make Modifications"), [this] { MakeModifications(); });

  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  // Checked at each opening of the menu, because saving and deleting change whether there is
  // anything to back up.
  connect(mU, &QMenu::aboutToShow, this, [this] { ShowBackupCommandState(); });
  mUB = item(mU, "mUB", QStringLiteral("&Backup Files to Disk"), [this] { BackupPhotoRecords(); });
  mUR = item(mU, "mUR", QStringLiteral("&Restore Files from Disk"), [this] { RestorePhotoRecords(); });

  mH = bar->addAction(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  connect(mH, &QAction::triggered, this, [this] { OpenHelpTopic(currentHelpTopic()); });

  // The state before any layout.
  for (QAction* a : {mODel, mOPrt, mOM, mOS, mOES}) a->setVisible(false);
  mOM->setEnabled(false);
  mEMod1->setEnabled(false);
}

// Sets up the shared preview panel for this screen: its settings, its controls in a column of
// their own, the frame for copies and print data, and finally the hand-over of the whole
// arrangement to the screen's scaling.
void DocumentImagesScreen::buildPrintPanel() {
  PrintPreviewPanel::Settings ps;
  ps.exitCaption = QStringLiteral("&Exit Print Options");
  ps.printerFontButton = true;
  ps.fontRecords = std::nullopt;
  ps.guideLinesRecord = settings::GuideLinesOption;
  ps.enlargedLeft = std::nullopt;  // the enlarged preview keeps its left edge
  ps.enlargedWidthReduction = 75;
  ps.autoSize = false;
  ps.designSize = QSize(10715, kOverlayHeight);
  ps.previewRect = QRect(30, 120, 7300, 7060);
  ps.placedByScreen = true;
  SSPanel80 = new PrintPreviewPanel(ps);
  SSPanel80->setParent(Panel3D1(0));
  place(SSPanel80, QStringLiteral("SSPanel80"), QRect(55, 60, 10715, kOverlayHeight));
  SSPanel80->hide();
  // The panel's own column, right of this copy's preview: heading, copies, display options,
  // the font, the sample, then the four buttons.
  auto put = [this](const QString& name, const QRect& r) {
    // The search covers direct children only, because the rectangles are relative to the panel. A
    // name that is not found is passed over and that control keeps its place.
    if (auto* w = SSPanel80->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) SSPanel80->place(w, r);
  };
  put(QStringLiteral("Label17"), QRect(7800, 120, 2840, 400));
  put(QStringLiteral("SSFrame80(1)"), QRect(7800, 1460, 2840, 1395));
  // The display options keep inside their narrower frame.
  if (auto* display = SSPanel80->findChild<QWidget*>(QStringLiteral("SSFrame80(1)"), Qt::FindDirectChildrenOnly))
    for (int i = 0; i < 2; ++i)
      if (auto* o = display->findChild<QWidget*>(QStringLiteral("SSOption82(%1)").arg(i)))
        SSPanel80->place(o, QRect(120, 300 + 300 * i, 2640, 255));
  SSPanel80->place(SSPanel80->orientationBox(), QRect(1290, 945, 1430, 315));
  put(QStringLiteral("Label80(1)"), QRect(7800, 2950, 1160, 255));
  put(QStringLiteral("Panel3D80(0)"), QRect(8960, 2915, 1680, 315));
  put(QStringLiteral("Label80(0)"), QRect(7800, 3330, 1000, 255));
  put(QStringLiteral("Panel3D80(1)"), QRect(8960, 3295, 585, 315));
  put(QStringLiteral("Frame3"), QRect(7800, 3660, 2840, 1140));
  SSPanel80->place(SSPanel80->sample(), QRect(120, 270, 2600, 750));
  SSPanel80->place(SSPanel80->enlargeButton(), QRect(6400, 120, 750, 225));
  // The index is the command number, not the order on screen: from the top they stand 0, 1, 4, 2.
  // The 0 for command 3 is not used, as that button is hidden below.
  const int tops[5] = {4900, 5500, 6700, 0, 6100};
  for (int i : {0, 1, 2, 4}) SSPanel80->place(SSPanel80->command(i), QRect(7800, tops[i], 2430, 390));
  SSPanel80->command(3)->hide();  // no copy of the page on this screen

  SSFrame1 = SSPanel80->addOptionsFrame(2, QStringLiteral("Copies of Picture Per Page / Print Data"),
                                        QRect(7800, 560, 2840, 860));
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  // The index of a choice is what counts elsewhere: selectedCopies turns 0, 1 and 2 into 1, 2 and
  // 4 copies, and ChooseCopiesPerPage takes a font size by it.
  const char* captions[3] = {"1", "2", "4"};
  for (int i = 0; i < 3; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(captions[i]), SSFrame1);
    o->setObjectName(QStringLiteral("SSOption1_%1").arg(i));
    SSPanel80->place(o, QRect(120 + 900 * i, 280, 700, 255));
    SSOption1.set(i, o);
  }
  // Checked before the signals are connected, so no page is laid out while the panel is still
  // being built.
  SSOption1(0)->setChecked(true);
  for (int i = 0; i < 3; ++i)
    connect(SSOption1(i), &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of choice toggles two buttons, one off and one on; reacting to the one switched
      // on lays the page once.
      if (on) ChooseCopiesPerPage(i);
    });
  SSCheck1 = new QCheckBox(QStringLiteral("Title"), SSFrame1);
  SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
  SSPanel80->place(SSCheck1, QRect(120, 560, 900, 255));
  SSCheck2 = new QCheckBox(QStringLiteral("Date"), SSFrame1);
  SSCheck2->setObjectName(QStringLiteral("SSCheck2"));
  SSPanel80->place(SSCheck2, QRect(1200, 560, 900, 255));
  connect(SSCheck1, &QCheckBox::clicked, this, [this] { LayOutPrintPage(); });
  connect(SSCheck2, &QCheckBox::clicked, this, [this] { LayOutPrintPage(); });

  // The panel places its controls once, in pixels: hand them to the screen's proportional
  // layout so that they move and scale with the window as the rest of the screen does.
  QWidget* pv = &SSPanel80->preview();
  for (QWidget* w : SSPanel80->findChildren<QWidget*>()) {
    bool insidePreview = false;
    // Walks up from the control to the panel and notes whether the preview lies on the way.
    // Controls inside the preview are skipped, while the preview itself is handed over.
    for (QWidget* a = w->parentWidget(); a && a != SSPanel80; a = a->parentWidget())
      if (a == pv) insidePreview = true;
    if (insidePreview) continue;
    const QRect g = w->geometry();
    // Converts the pixels the panel placed its controls in back to twips, since setDesignRect
    // expects design measures.
    setDesignRect(w, QRect(int(std::lround(pixelsToTwipsX(g.x()))), int(std::lround(pixelsToTwipsY(g.y()))),
                           int(std::lround(pixelsToTwipsX(g.width()))), int(std::lround(pixelsToTwipsY(g.height())))));
  }
  connect(SSPanel80, &PrintPreviewPanel::relayRequested, this, [this](PrintPreviewPanel::Relay why) { relay(why); });
  connect(SSPanel80, &PrintPreviewPanel::exited, this, [this] { leavePrintOptions(); });
}

// ---- Box access

void DocumentImagesScreen::setBoxesReadOnly(bool on) {
  for (int i = 0; i < 2; ++i) Text1(i)->setReadOnly(on);
}

void DocumentImagesScreen::boxEdited(int box) {
  // Stops the method from running again for a text it is putting back itself.
  if (settingText_) return;
  QLineEdit* e = Text1(box);
  const QString before = lastBoxText_[box];
  // By now the box already holds the edit, so lastBoxText_ is the one record of what stood there
  // before.
  const QString now = e->text();
  // The inserted part: what lies between the unchanged start and end.
  const auto [prefix, suffix] = ui::editSpan(before, now);
  QString inserted = keep1252(now.mid(prefix, now.size() - prefix - suffix));
  // Typing and pasting stop at the box's limit; a longer text the program put there stays.
  const int limit = std::max<int>(box == 0 ? 40 : 30, int(before.size()));
  // With 38 characters in the title and 5 pasted at the end, the limit is 40 and the unchanged
  // part 38, so room is 2 and the first two pasted characters stay.
  const qsizetype room = std::max<qsizetype>(0, limit - (prefix + suffix));
  inserted = inserted.left(room);
  const QString rebuilt = now.left(prefix) + inserted + now.right(suffix);
  if (rebuilt != now) {
    settingText_ = true;
    e->setText(rebuilt);
    // setText moves the cursor to the end; this returns it to just behind the inserted part.
    e->setCursorPosition(int(prefix + inserted.size()));
    settingText_ = false;
  }
  // Has to follow each change of the text, by the user or the program, or the next edit is
  // compared with an outdated text.
  lastBoxText_[box] = rebuilt;
  // An edit that was filtered away completely leaves the text as it was and does not mark the
  // record.
  if (rebuilt != before) markBoxEdited();
}

void DocumentImagesScreen::fieldBoxFocusIn(int box) {
  // In view mode Command1(4) is enabled once a record is shown, so empty boxes there do not light
  // up.
  if (programState().EntryViewMode == 0 || Command1(4)->isEnabled()) setBase(Text1(box), kYellow);
}

void DocumentImagesScreen::fieldBoxFocusOut() {
  // Goes over both boxes, so a yellow background is cleared whichever box lost the focus.
  for (int i = 0; i < 2; ++i)
    if (Text1(i)->palette().color(QPalette::Base) == kYellow) setBase(Text1(i), TextBoxBackground());
}

void DocumentImagesScreen::fieldBoxClicked(int box) {
  // A read-only box would ignore the user's typing without a word, so the click explains how to
  // unlock it.
  if (Text1(box)->isReadOnly())
    message(QStringLiteral("Please click Make Modifications Button to modify data!"), InformationOk,
            QStringLiteral("Make Modifications"));
}

bool DocumentImagesScreen::fieldBoxKeyDown(int box, QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Enter moves between the two boxes in a circle: title to date and date to title.
    Text1(box == 0 ? 1 : 0)->setFocus(Qt::TabFocusReason);
    return true;  // the box takes no Enter and never beeps
  }
  // Any other key is the box's own: a change is marked when it edits the text (boxEdited).
  return false;
}

// Records the first real edit and enables the matching commands. The two modes differ because view
// mode changes a stored record while entry mode builds a new one.
void DocumentImagesScreen::markBoxEdited() {
  if (programState().EntryViewMode != 0) {
    // FreshlySelected is set when a record is selected and again after a save, so the first edit
    // after either one marks the record; later edits find it marked and change nothing.
    if (UnsavedChanges == 0 && FreshlySelected == 1) {
      UnsavedChanges = 1;
      FreshlySelected = 0;
      Command1(5)->setEnabled(true);
      mOS->setEnabled(true);
    }
  } else {
    UnsavedChanges = 1;
    mOClr->setEnabled(true);
    Command1(4)->setEnabled(true);
    mOM->setEnabled(true);
    Command1(5)->setEnabled(true);
    mONS->setEnabled(true);
  }
}

bool DocumentImagesScreen::eventFilter(QObject* watched, QEvent* e) {
  const QEvent::Type t = e->type();
  // The filter hangs on the whole application and is called for every object's events. The tests
  // cover the time when the controls do not exist yet or the screen is already closing.
  if (closingDown_ || !List1 || !Text1(1)) return Screen::eventFilter(watched, e);
  if (watched == List1->viewport() && t == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    PrepareOptionsPopup();
    return true;
  }
  for (int i = 0; i < 2; ++i) {
    if (watched != Text1(i)) continue;
    switch (t) {
      case QEvent::KeyPress:
        // Only Enter is consumed. Everything else goes on to the box, so colouring and messages
        // come on top of its normal behaviour.
        if (fieldBoxKeyDown(i, static_cast<QKeyEvent*>(e))) return true;
        break;
      case QEvent::FocusIn: fieldBoxFocusIn(i); break;
      case QEvent::FocusOut: fieldBoxFocusOut(); break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) fieldBoxClicked(i);
        break;
      default: break;
    }
  }
  return Screen::eventFilter(watched, e);
}

bool DocumentImagesScreen::escapePressed() {
  // Escape closes the topmost layer first: the enlarged picture, then the enlarged preview, then
  // the print options. With none of them open it presses Exit, which asks about unsaved changes.
  if (SSPanel4->isVisible()) SSPanel4->hide();
  else if (SSPanel80->isShown() && SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
  else if (SSPanel80->isShown()) SSPanel80->ExitPrintOptions();
  else Command1(0)->press();
  return true;
}

bool DocumentImagesScreen::printOptionsShown() const { return SSPanel80 && SSPanel80->isShown(); }

// ---- Load, activation, closing

void DocumentImagesScreen::onLoad() {
  // The base has taken the calling screen's place and let pending events run.
  for (int i = 0; i < 2; ++i) setBase(Text1(i), TextBoxBackground());
  setBase(List1, TextBoxBackground());
  runLoadProcedure();
  // The flag is up just while the guide line option is restored, so that the panel can tell this
  // from a change by the user.
  SSPanel80->setLoadingSettings(true);
  SSPanel80->restoreGuideLines();
  SSPanel80->setLoadingSettings(false);
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  SSPanel80->showOrientation();
  {
    QPalette p = SSPanel80->sample()->palette();
    p.setColor(QPalette::Window, DefaultPanelColour());
    SSPanel80->sample()->setPalette(p);
  }
  ApplyStoredColours();
  // Stands after the load procedure, which clears the printer font's colour, and after
  // ApplyStoredColours, which sets the text colour copied here. Earlier, the value would be lost
  // or out of date.
  PrinterFont& font = programState().PrinterFontSettings;
  font.PrinterFontUnderline = false;
  font.PrinterFontStrikethru = false;
  font.PrinterFontColour = colourNumber(textColour());
  LetPendingEventsRun();
}

void DocumentImagesScreen::onActivate() {
  ui::Panel3D* main = Panel3D1(0);
  // The calling screen's size in this screen's design twips.
  double callerW = kDesignWidth, callerH = kDesignHeight;
  if (Screen* caller = Screen::find(QStringLiteral("WorkArea1"))) {
    // Divided by the scale to get design twips; the floor of 0.01 keeps a scale of zero from
    // dividing.
    callerW = caller->widthTwips() / std::max(0.01, scaleX());
    callerH = caller->heightTwips() / std::max(0.01, scaleY());
  }
  QRect r = designRect(main);
  // Centred on the calling screen and then raised by 500 twips; the clamp further down keeps the
  // result inside the design area.
  int top = int(callerH / 2 - r.height() / 2.0 - 500);
  // "Enlarge" at the preview's top edge, 3 per cent of its height high.
  {
    PrintPreview& pv = SSPanel80->preview();
    ui::CommandButton* b = SSPanel80->enlargeButton();
    b->setGeometry(b->x(), pv.y(), b->width(), std::max(1, int(std::lround(pv.height() * 0.03))));
    // Comes after the button has been moved, so that the recorded size includes its new place.
    SSPanel80->recordNormalSize();
  }
  // The list: a twenty-second of the window's height high, as wide as 23 letters N, centred
  // in its panel, which ends 100 twips before "&Print Options"; it keeps room for the count.
  QRect lp = designRect(Panel3D1(4));
  // With the panel at 5340 and the button at 8520 the width is 8520 - 5440 = 3080, and the panel
  // ends at 8420.
  lp.setWidth(designRect(Command1(3)).left() - (lp.left() + 100));
  setDesignRect(Panel3D1(4), lp);
  const int listTop = lp.height() / 30;
  // The cap leaves 360 twips below the list for the count label: in a panel 2430 high the list
  // starts at 81 and is at most 1989 high.
  const int listH = std::min(int(heightTwips() / std::max(0.01, scaleY()) * 0.22), lp.height() - listTop - 360);
  const QFontMetrics fm(List1->font());
  // The font scales with the window: its width in design twips.
  const int listW = std::min(
      lp.width() - 60,
      int(pixelsToTwipsX(fm.horizontalAdvance(QStringLiteral("NNNNNNNNNNNNNNNNNNNNNNN"))) / std::max(0.01, scaleX())));
  setDesignRect(List1, QRect(lp.width() / 2 - listW / 2, listTop, listW, listH));
  setDesignRect(Label5, QRect(lp.width() / 2 - listW / 2, listTop + listH + 45, listW, 255));
  int left = int(callerW / 2 - r.width() / 2.0 - 45);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  left = std::clamp(left, 0, std::max(0, kDesignWidth - r.width()));
  top = std::clamp(top, 0, std::max(0, kDesignHeight - r.height()));
  setDesignRect(main, QRect(left, top, r.width(), r.height()));
  main->show();
  // The record picture centred in its frame.
  if (!image3Size_.isEmpty()) {
    // Uses the size kept in image3Size_, which hideRecordPicture empties, so a screen without a
    // picture skips this step.
    image3Pos_ = QPointF(PhotoPictureBoxes::kFrameWidth / 2 - image3Size_.width() / 2,
                         PhotoPictureBoxes::kFrameHeight / 2 - image3Size_.height() / 2);
    setDesignRect(Image3, QRect(int(std::lround(image3Pos_.x())), int(std::lround(image3Pos_.y())),
                                int(std::lround(image3Size_.width())), int(std::lround(image3Size_.height()))));
  }
  LetPendingEventsRun();
  setBackgroundColour(DefaultPanelColour());
  showDefaultPointer();
}

bool DocumentImagesScreen::queryClose() {
  // Both conditions count: a change must be pending and the save button must be available to store
  // it.
  if (Command1(5)->isEnabled() && UnsavedChanges == 1) {
    const PhotoSaveOutcome o = PromptSaveBeforeExit();
    // A save that was refused or failed keeps the window open with the text still in the boxes.
    // Answering No goes on and lets the changes go.
    if (o == PhotoSaveOutcome::Refused || o == PhotoSaveOutcome::Failed) {
      Text1(0)->setFocus();
      return false;
    }
  }
  // Colours are asked about separately and after the record, since a record that cannot be saved
  // stops the closing first.
  if (ColourChangesPending == 1) SaveColourChangesPrompt([this] { SaveColourSettings(); });
  ColourChangesPending = 0;
  // From here on eventFilter leaves this screen's controls alone.
  closingDown_ = true;
  return true;
}

void DocumentImagesScreen::onUnload() {
  ResetPhotoScreenState();
  // The mode lives in the shared program state and outlasts this window, so it is put back to
  // entry mode here.
  programState().EntryViewMode = 0;
  ColourChangesPending = 0;
  showDefaultPointer();
}

bool DocumentImagesScreen::hasUnsavedChanges() const { return UnsavedChanges == 1 && Command1(5)->isEnabled(); }

bool DocumentImagesScreen::askToSaveBeforeExit() {
  const PhotoSaveOutcome o = PromptSaveBeforeExit();
  // True lets the program go on closing; a refused or failed save gives false.
  return o == PhotoSaveOutcome::Saved || o == PhotoSaveOutcome::No;
}

// ---- Modes

void DocumentImagesScreen::runLoadProcedure() {
  ResetPhotoScreenState();
  for (int i = 0; i < 2; ++i) {
    // The same steps recur wherever the program fills or clears a box: guard up, text changed,
    // guard down, then lastBoxText_ brought in line so that the next edit is measured from the new
    // text.
    settingText_ = true;
    Text1(i)->clear();
    settingText_ = false;
    lastBoxText_[i].clear();
  }
  // Stands last because in view mode it leads on to reading the list, which should meet a state
  // already reset.
  SetModeCaption();
}

void DocumentImagesScreen::SetModeCaption() {
  if (programState().EntryViewMode != 0) {
    setWindowTitle(kViewCaption);
    ApplyViewLayout();
  } else {
    setWindowTitle(kEntryCaption);
    ApplyEntryLayout();
  }
}

void DocumentImagesScreen::ApplyEntryLayout() {
  // Buttons 4 and 5 serve both modes under different captions: here they clear and save a new
  // record, in view mode they unlock and save a stored one. RecordCommandClick and
  // SaveCurrentRecord choose the action by the mode.
  Command1(2)->hide();
  Command1(3)->hide();
  Command1(4)->setCaption(QStringLiteral("&Clear Current Data"));
  Command1(4)->setEnabled(false);
  Command1(5)->setCaption(QStringLiteral("&Save && New Screen"));
  mOClr->setVisible(true);
  mOClr->setEnabled(false);
  mONS->setVisible(true);
  mONS->setEnabled(false);
  mOVS->setVisible(true);
  mOES->setVisible(false);
  mODel->setVisible(false);
  mOPrt->setVisible(false);
  mOS->setVisible(false);
  mO3->setVisible(false);
  mOM->setEnabled(false);
  Panel3D1(4)->hide();
}

void DocumentImagesScreen::ApplyViewLayout() {
  Panel3D1(4)->hide();
  Command1(0)->show();
  // The record commands are shown but disabled, as no record is selected yet; ShowPhotoRecord
  // enables them.
  for (int i : {2, 3}) {
    Command1(i)->show();
    Command1(i)->setEnabled(false);
  }
  Command1(4)->setCaption(QStringLiteral("&Make Modifications"));
  Command1(4)->show();
  Command1(4)->setEnabled(false);
  Command1(5)->setCaption(QStringLiteral("&Save Modifications"));
  Command1(5)->show();
  Command1(5)->setEnabled(false);
  mOClr->setVisible(false);
  mONS->setVisible(false);
  mOVS->setVisible(false);
  mOES->setVisible(true);
  for (QAction* a : {mODel, mOPrt, mOS}) {
    a->setVisible(true);
    a->setEnabled(false);
  }
  mO3->setVisible(true);
  mEMod1->setVisible(true);
  mEMod1->setEnabled(false);
  Panel3D1(4)->show();
  // The list is read afresh at every view layout.
  LoadPhotoNameList();
}

void DocumentImagesScreen::ResetPhotoScreenState() {
  UnsavedChanges = 0;
  FreshlySelected = 0;
  // 0 means that no record is shown. ShownListIndex cannot tell this, since its 0 is also the
  // first row.
  CurrentRecordNumber = 0;
  NewRecordNumber = 0;
  ShownListIndex = 0;
  // An invalid variant leaves the printer font without a colour until onLoad or TextColourCommand
  // sets one.
  programState().PrinterFontSettings.PrinterFontColour = QVariant();
}

void DocumentImagesScreen::DisableEditCommands() {
  Command1(4)->setEnabled(false);
  Command1(5)->setEnabled(false);
  for (QAction* a : {mOM, mOClr, mONS}) a->setEnabled(false);
}

void DocumentImagesScreen::FocusExitButton() {
  // A disabled button cannot take the focus, so it is enabled first.
  Command1(0)->setEnabled(true);
  Command1(0)->setFocus();
}

void DocumentImagesScreen::hideRecordPicture() {
  Image3->setPicture(QPixmap());
  Image3->hide();
  shownPicture_ = QImage();
  // An empty size tells onActivate that there is no picture to centre.
  image3Size_ = QSizeF();
  Label16->show();
}

// Switches between the two modes after settling unsaved changes. The view mode part can fall
// through to entry mode when there is nothing to view.
void DocumentImagesScreen::ToggleEntryView() {
  if (SSPanel4->isVisible()) CloseEnlargedPicture(false);
  LetPendingEventsRun();
  if (UnsavedChanges == 1 && Command1(5)->isEnabled()) {
    const PhotoSaveOutcome o = PromptSaveChanges();
    // Cancel leaves mode, boxes and picture untouched, which is why the picture is cleared only
    // after this block.
    if (o == PhotoSaveOutcome::Cancel) return;
    if (o == PhotoSaveOutcome::Refused || o == PhotoSaveOutcome::Failed) {
      Text1(0)->setFocus();
      return;
    }
  }
  hideRecordPicture();
  // The button names the mode it leads to, so "&View Screen" means that entry mode is in force
  // now.
  if (Command4->caption() == kViewScreen) {
    Command4->setCaption(kEntryScreen);
    // Set before the load procedure runs, because SetModeCaption picks the layout by it.
    programState().EntryViewMode = 1;
    runLoadProcedure();
    // Two asterisks stand for no picture; DisplayWorkRecord stops at them instead of opening a
    // file.
    CurrentPicturePath = QStringLiteral("**");
    setBoxesReadOnly(true);
    Command3->setEnabled(false);
    // With no entries, LoadPhotoNameList has already told the user, and the call below takes the
    // screen back to entry mode.
    if (!items_.isEmpty()) return;
  }
  switchToEntryMode();
}

void DocumentImagesScreen::switchToEntryMode() {
  Command4->setCaption(kViewScreen);
  CurrentPicturePath = QStringLiteral("**");
  setBoxesReadOnly(false);
  hideRecordPicture();
  Image6->setPicture(QPixmap());
  // Has to precede the load procedure, which would otherwise set up the view layout and read the
  // list again.
  programState().EntryViewMode = 0;
  runLoadProcedure();
  Command3->setEnabled(true);
  Text1(0)->setFocus();
}

void DocumentImagesScreen::RecordCommandClick(int index) {
  if (SSPanel4->isVisible()) CloseEnlargedPicture(false);
  switch (index) {
    case 0: ExitPhotoScreen(); break;
    case 2: DeletePhotoRecord(); break;
    case 3:
      programState().PrinterFontSettings.PrinterFontSize = 18;
      // Printing is reached from a shown record; the menu item goes straight to ShowPrintOptions
      // without these two settings.
      SSPanel80->command(1)->setEnabled(true);
      ShowPrintOptions();
      break;
    case 4:
      if (programState().EntryViewMode != 0) {
        MakeModifications();
        // Save becomes available as soon as the boxes are unlocked. Pressed without an edit it
        // writes nothing, because SaveCurrentRecord tests UnsavedChanges.
        Command1(5)->setEnabled(true);
      } else {
        ClearCurrentData();
      }
      break;
    case 5: SaveCurrentRecord(); break;
    default: break;
  }
}

void DocumentImagesScreen::MakeModifications() {
  Text1(0)->setFocus();
  // Unlocking does not count as a change; UnsavedChanges is set by the first edit or by a new
  // picture.
  setBoxesReadOnly(false);
  Command3->setEnabled(true);
}

// Turns the store's result into the outcome the callers act on and tells the user about anything
// but success. The mode affects only the wording for an empty title.
PhotoSaveOutcome DocumentImagesScreen::reportSave(const PhotoSave& s, bool entryMode) {
  const QString title = QStringLiteral("Save");
  switch (s.outcome) {
    case PhotoSave::Saved: return PhotoSaveOutcome::Saved;
    case PhotoSave::EmptyTitle:
      message(entryMode ? QStringLiteral("Title of Photo must be entered to save file!")
                        : QStringLiteral("A photo name must be entered to save file!"),
              InformationOk, title);
      Text1(0)->setFocus();
      return PhotoSaveOutcome::Refused;
    case PhotoSave::ReservedTitle:
      message(QStringLiteral("Title of Photo must not begin with **** or ####!"), InformationOk, title);
      Text1(0)->setFocus();
      return PhotoSaveOutcome::Refused;
    case PhotoSave::Full:
      message(QStringLiteral(
                  "The document image files are full (49,999 records)!\rDelete a record before saving a new one."),
              InformationOk, title);
      return PhotoSaveOutcome::Refused;
    // Leaves the switch for the message and return value below, which also catch any result
    // without a case of its own.
    case PhotoSave::Failed: break;
  }
  message(QStringLiteral("The record could not be saved!\r") + kTryAgain, CriticalOk, title);
  return PhotoSaveOutcome::Failed;
}

PhotoSaveOutcome DocumentImagesScreen::SaveNewPhotoRecord() {
  const PhotoSave s = store_.saveNew(Text1(0)->text(), Text1(1)->text(), CurrentPicturePath);
  // Kept until ResetPhotoScreenState sets it back to 0.
  if (s.outcome == PhotoSave::Saved) NewRecordNumber = s.number;
  return reportSave(s, true);
}

PhotoSaveOutcome DocumentImagesScreen::SaveModifiedPhotoRecord() {
  const PhotoSave s = store_.saveModified(CurrentRecordNumber, Text1(0)->text(), Text1(1)->text(), CurrentPicturePath);
  const PhotoSaveOutcome o = reportSave(s, false);
  // The title is part of the list text, so a saved change may move the entry; the row is replaced
  // and not just rewritten.
  if (o == PhotoSaveOutcome::Saved && ShownListIndex >= 0 && ShownListIndex < items_.size())
    replaceListItem(ShownListIndex, s.indexText);
  return o;
}

PhotoSaveOutcome DocumentImagesScreen::SaveCurrentRecord() {
  if (programState().EntryViewMode != 0) {
    // Returned as it is when nothing was changed, so a caller can tell this from a save that took
    // place.
    PhotoSaveOutcome o = PhotoSaveOutcome::NotAsked;
    if (UnsavedChanges == 1) {
      o = SaveModifiedPhotoRecord();
      // UnsavedChanges stays set after a refused or failed save, so the next attempt to leave the
      // record asks again.
      if (o != PhotoSaveOutcome::Saved) return o;
    }
    UnsavedChanges = 0;
    // A further key in the still editable boxes marks the record changed again.
    FreshlySelected = 1;
    FocusExitButton();
    return o;
  }
  const PhotoSaveOutcome o = SaveNewPhotoRecord();
  if (o != PhotoSaveOutcome::Saved) return o;
  // After a successful save the boxes, the picture and the commands are emptied for the next new
  // record. A failed save has returned above with the input intact.
  ResetPhotoScreenState();
  for (int i = 0; i < 2; ++i) {
    settingText_ = true;
    Text1(i)->clear();
    settingText_ = false;
    lastBoxText_[i].clear();
  }
  DisableEditCommands();
  Text1(0)->setFocus();
  hideRecordPicture();
  CurrentPicturePath = QStringLiteral("**");
  return o;
}

void DocumentImagesScreen::ExitPhotoScreen() {
  // Settles unsaved changes before closing. This prompt offers Cancel, which the one in queryClose
  // does not.
  if (Command1(5)->isEnabled() && UnsavedChanges == 1) {
    const PhotoSaveOutcome o = PromptSaveChanges();
    if (o == PhotoSaveOutcome::Cancel) return;
    if (o == PhotoSaveOutcome::Refused || o == PhotoSaveOutcome::Failed) {
      Text1(0)->setFocus();
      return;
    }
  }
  // Clears UnsavedChanges before close(), so queryClose does not ask about the record a second
  // time.
  ResetPhotoScreenState();
  close();
}

void DocumentImagesScreen::ClearCurrentData() {
  if (Text1(0)->text().isEmpty() && Text1(1)->text().isEmpty()) return;
  // Only Yes clears the boxes; No is the preset button, so a hasty Enter loses nothing.
  if (message(QStringLiteral("Do you really want to clear currently displayed data?"), QuestionYesNoCancelDefaultNo,
              QStringLiteral("Clear Current Data")) != AnswerYes)
    return;
  DisableEditCommands();
  for (int i = 0; i < 2; ++i) {
    settingText_ = true;
    Text1(i)->clear();
    settingText_ = false;
    lastBoxText_[i].clear();
  }
  ResetPhotoScreenState();
  FocusExitButton();
}

// ---- The list

void DocumentImagesScreen::setListItems(QStringList items) {
  // items_ and List1 hold the same texts in the same order, so one row number serves both. Whoever
  // changes one has to change the other.
  items_ = std::move(items);
  choosing_ = true;
  List1->clear();
  List1->addItems(items_);
  choosing_ = false;
  updateCountLabel();
}

void DocumentImagesScreen::replaceListItem(int row, const QString& text) {
  choosing_ = true;
  items_.removeAt(row);
  // takeItem hands the item's ownership to the caller, so it has to be deleted here.
  delete List1->takeItem(row);
  // The position is worked out after the old text has gone; counted with it, the new place could
  // be one row too far down.
  const int at = NameIndexEntry::insertPosition(items_, text);
  items_.insert(at, text);
  List1->insertItem(at, text);
  List1->setCurrentRow(at);
  choosing_ = false;
  // The record stays the shown one, so its row number has to follow it to the new place.
  ShownListIndex = at;
}

// Moves the highlight without showing a record. A row outside the list, such as -1, clears the
// current row.
void DocumentImagesScreen::selectListRow(int row) {
  choosing_ = true;
  if (row >= 0 && row < List1->count()) List1->setCurrentRow(row);
  else List1->setCurrentRow(-1);
  choosing_ = false;
}

void DocumentImagesScreen::updateCountLabel() {
  Label5->setCaption(QStringLiteral(" %1 - Entries ").arg(items_.size()));
}

bool DocumentImagesScreen::LoadPhotoNameList() {
  LetPendingEventsRun();
  const PhotoNameList list = store_.loadNameList();
  // An empty result is put into the list as well, so rows from an earlier reading do not stay
  // behind.
  setListItems(list.items);
  if (!items_.isEmpty()) return true;
  message(QStringLiteral("There are currently no files to view,\ruse entry screen to input data."), InformationOk,
          QStringLiteral("View Data"));
  return false;
}

// Makes the clicked entry the shown record once the previous one is settled. Row and record number
// are stored first and the display follows, since it reads the record by that number.
void DocumentImagesScreen::SelectListEntry(int row) {
  if (row < 0 || row >= items_.size()) return;
  // Copied before the save prompt, because a save can reorder items_ and put another entry at this
  // row.
  const QString clicked = items_[row];
  const int r = PhotoRecordStore::entryRecordNumber(clicked);
  if (UnsavedChanges == 1) {
    const PhotoSaveOutcome o = PromptSaveChanges();
    if (o == PhotoSaveOutcome::Cancel || o == PhotoSaveOutcome::Refused || o == PhotoSaveOutcome::Failed) {
      // The shown record stays with its edits; the list goes back to its entry.
      selectListRow(CurrentRecordNumber != 0 ? ShownListIndex : -1);
      // After a refused or failed save the title gets the focus, so the user can correct it;
      // Cancel leaves the focus where it is.
      if (o != PhotoSaveOutcome::Cancel) Text1(0)->setFocus();
      return;
    }
    // A save in place may have moved entries: find the clicked one again.
    const int again = int(items_.indexOf(clicked));
    // If the text is no longer in the list, the clicked row number is kept.
    if (again >= 0) row = again;
  }
  ShownListIndex = row;
  CurrentRecordNumber = r;
  UnsavedChanges = 0;
  // Lets the next edit mark this record as changed, see markBoxEdited.
  FreshlySelected = 1;
  selectListRow(row);
  ShowSelectedEntry();
}

void DocumentImagesScreen::ShowSelectedEntry() {
  ShowPhotoRecord();
  // A record opens locked; MakeModifications unlocks the boxes and the picture button.
  setBoxesReadOnly(true);
  Command3->setEnabled(false);
}

void DocumentImagesScreen::ShowPhotoRecord() {
  hideRecordPicture();
  for (QAction* a : {mODel, mOPrt, mEMod1}) a->setEnabled(true);
  for (int i : {2, 3, 4}) Command1(i)->setEnabled(true);
  // The other record commands are on now, but saving waits for an edit or for MakeModifications.
  Command1(5)->setEnabled(false);
  mOS->setEnabled(false);
  // The whole record is kept in WorkRecord; currentPicturePath later takes the stored path from
  // it, not from what was chosen since.
  WorkRecord = store_.read(CurrentRecordNumber).record;
  DisplayWorkRecord();
}

void DocumentImagesScreen::DeletePhotoRecord() {
  if (CurrentRecordNumber == 0) return;
  const int answer =
      message(QStringLiteral("Do You really want to delete\r") + Text1(0)->text() + QStringLiteral(" file?"),
              QuestionYesNoCancelDefaultNo, QStringLiteral("Delete Current File"));
  showBusyPointer();
  if (answer == AnswerYes) {
    // Worked out before anything is removed, for both the store and the choice of mode afterwards.
    const bool last = items_.size() == 1;
    // The store goes first: if it fails, the list, the boxes and the record number are still those
    // of the existing record.
    if (!store_.deleteRecord(CurrentRecordNumber, last)) {
      showDefaultPointer();
      message(QStringLiteral("The record could not be deleted!\r") + kTryAgain, CriticalOk,
              QStringLiteral("Delete Current File"));
      updateCountLabel();
      return;
    }
    for (int i = 0; i < 2; ++i) {
      settingText_ = true;
      Text1(i)->clear();
      settingText_ = false;
      lastBoxText_[i].clear();
    }
    hideRecordPicture();
    const int row = ShownListIndex;
    UnsavedChanges = 0;
    CurrentRecordNumber = 0;
    // The row is checked because it comes from an earlier selection; removing outside the list
    // would be invalid.
    if (row >= 0 && row < items_.size()) {
      choosing_ = true;
      items_.removeAt(row);
      delete List1->takeItem(row);
      List1->setCurrentRow(-1);
      choosing_ = false;
    }
    // Without records there is nothing left to view, so the screen returns to entry mode.
    if (last) {
      switchToEntryMode();
    } else {
      // The view layout without reading the list again: the record commands wait for the
      // next record shown.
      for (int i : {2, 3, 4, 5}) Command1(i)->setEnabled(false);
      for (QAction* a : {mODel, mOPrt, mOS, mEMod1}) a->setEnabled(false);
      setBoxesReadOnly(true);
    }
  }
  // Also reached after No or Cancel, where the count is unchanged and the pointer below goes back
  // to normal.
  updateCountLabel();
  showDefaultPointer();
}

// Asks before a record is left while the screen stays open. No lets the caller go on without
// saving; Cancel, Refused and Failed tell it to stay.
PhotoSaveOutcome DocumentImagesScreen::PromptSaveChanges() {
  const int a =
      message(QStringLiteral("Save changes made to data?"), QuestionYesNoCancel, QStringLiteral("Entry/View Screen"));
  if (a == AnswerNo) {
    // Drops the pending mark, so the caller's next step does not ask again. The boxes keep their
    // text until the caller replaces it.
    UnsavedChanges = 0;
    return PhotoSaveOutcome::No;
  }
  // Any answer other than Yes and No counts as Cancel.
  if (a != AnswerYes) return PhotoSaveOutcome::Cancel;
  const PhotoSaveOutcome o = programState().EntryViewMode != 0 ? SaveModifiedPhotoRecord() : SaveNewPhotoRecord();
  if (o == PhotoSaveOutcome::Saved) UnsavedChanges = 0;
  return o;
}

// The question for closing: it has no Cancel, and No leaves UnsavedChanges as it is, since the
// callers go on to close.
PhotoSaveOutcome DocumentImagesScreen::PromptSaveBeforeExit() {
  const int a = message(QStringLiteral("Save changes made to data before exiting?"), QuestionYesNo,
                        QStringLiteral("Entry/View Screen"));
  if (a != AnswerYes) return PhotoSaveOutcome::No;
  const PhotoSaveOutcome o = programState().EntryViewMode != 0 ? SaveModifiedPhotoRecord() : SaveNewPhotoRecord();
  if (o == PhotoSaveOutcome::Saved) UnsavedChanges = 0;
  return o;
}

// ---- Pictures

void DocumentImagesScreen::DisplayWorkRecord() {
  // Clears the previous picture first, so each early return below leaves the notice that no
  // picture is loaded.
  hideRecordPicture();
  for (int i = 0; i < 2; ++i) {
    settingText_ = true;
    Text1(i)->setText(trimBlanks(i == 0 ? WorkRecord.Title : WorkRecord.DateText));
    settingText_ = false;
    lastBoxText_[i] = Text1(i)->text();
  }
  // Stored fields are trimmed of their blanks before they are compared or opened.
  CurrentPicturePath = trimBlanks(WorkRecord.PicturePath);
  // The record keeps its path even while the picture cannot be shown.
  if (CurrentPicturePath.isEmpty()) CurrentPicturePath = QStringLiteral("**");
  if (CurrentPicturePath == u"**") return;
  PictureFile file(CurrentPicturePath);
  if (!file.hasPicture()) return;
  QSize px = file.naturalPixels();
  const int longer = std::max(px.width(), px.height());
  // Limits the longer side of the decoded image and keeps its proportions. A picture twice that
  // limit is decoded at half its width and height.
  if (longer > kMaxDecodedSide) px = px.scaled(kMaxDecodedSide, kMaxDecodedSide, Qt::KeepAspectRatio);
  const QImage image = file.decode(px);
  if (image.isNull()) return;
  LetPendingEventsRun();
  // The natural size comes from the file and not from the decoded image, so the limit above does
  // not change how large the picture appears.
  PlaceRecordPicture(image, file.naturalTwips());
}

void DocumentImagesScreen::PlaceRecordPicture(const QImage& picture, QSizeF naturalTwips) {
  shownPicture_ = picture;
  naturalOfShown_ = picture.isNull() ? QSizeF() : naturalTwips;
  // The frame picture's size in twips. It is kept because onActivate centres by it and the printed
  // page takes it as the picture's box.
  image3Size_ = FitPictureToBox(naturalTwips, QSizeF(PhotoPictureBoxes::kFrameWidth, PhotoPictureBoxes::kFrameHeight),
                                PhotoPictureBoxes::kFrameFW, PhotoPictureBoxes::kFrameFH);
  image3Pos_ = QPointF(PhotoPictureBoxes::kFrameWidth / 2 - image3Size_.width() / 2,
                       PhotoPictureBoxes::kFrameHeight / 2 - image3Size_.height() / 2);
  // An extremely narrow picture could round to zero; it keeps at least one twip each way.
  setDesignRect(Image3, QRect(int(std::lround(image3Pos_.x())), int(std::lround(image3Pos_.y())),
                              std::max(1, int(std::lround(image3Size_.width()))),
                              std::max(1, int(std::lround(image3Size_.height())))));
  // Scaled once to the size shown. The proportions may be ignored here because the fitted size
  // already carries them.
  Image3->setPicture(picture.isNull()
                         ? QPixmap()
                         : QPixmap::fromImage(picture.scaled(twipsToShownPixels(image3Size_), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation)));
  Image3->show();
  Label16->hide();
  LetPendingEventsRun();
}

// Shows the picture in the overlay, with the title and date from the boxes as its caption. It
// scales from the decoded image again and not from the smaller frame picture, which would look
// coarse.
void DocumentImagesScreen::ShowEnlargedPicture(bool fromPreview) {
  enlargedCaption_ = Text1(0)->text() + u'\r' + Text1(1)->text();
  SSPanel4->setCaption(Text1(0)->text() + u'\n' + Text1(1)->text());
  QImage picture;
  QSizeF natural;
  if (fromPreview) {
    // The chooser's preview may be a picture not yet taken into the record, so its image and size
    // come from the chooser.
    picture = chooser->previewPicture();
    natural = chooser->previewNaturalTwips();
  } else {
    picture = shownPicture_;
    natural = naturalOfShown_;
  }
  // Without an image the size becomes empty as well, which gives an Image6 of no extent instead of
  // a stretched blank.
  if (picture.isNull()) natural = QSizeF();
  image6Size_ = natural.isEmpty()
                    ? QSizeF()
                    : FitPictureToBox(natural, QSizeF(PhotoPictureBoxes::kViewWidth, PhotoPictureBoxes::kViewHeight),
                                      PhotoPictureBoxes::kViewFW, PhotoPictureBoxes::kViewFH);
  image6Pos_ = QPointF(PhotoPictureBoxes::kViewWidth / 2 - image6Size_.width() / 2,
                       PhotoPictureBoxes::kViewHeight / 2 - image6Size_.height() / 2);
  setDesignRect(Image6, QRect(int(std::lround(image6Pos_.x())), int(std::lround(image6Pos_.y())),
                              int(std::lround(image6Size_.width())), int(std::lround(image6Size_.height()))));
  Image6->setPicture(picture.isNull()
                         ? QPixmap()
                         : QPixmap::fromImage(picture.scaled(twipsToShownPixels(image6Size_), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation)));
  // Centred on the main panel.
  const QRect m = designRect(Panel3D1(0));
  const QRect p = designRect(SSPanel4);
  setDesignRect(SSPanel4, QRect(m.width() / 2 - p.width() / 2, m.height() / 2 - p.height() / 2, p.width(), p.height()));
  LetPendingEventsRun();
  SSPanel4->show();
  SSPanel4->raise();
  // SSPanel4 is raised over the other overlays first, and Close then over the picture inside it.
  Command6->raise();
  SSPanel4->setFocus();
}

void DocumentImagesScreen::CloseEnlargedPicture(bool focusExit) {
  SSPanel4->hide();
  if (focusExit) Command1(0)->setFocus();
}

void DocumentImagesScreen::PanelMouseUp(int index, Qt::MouseButton button) {
  if (button == Qt::RightButton) PrepareOptionsPopup();
  // Index 2 is the picture frame, so a click beside the picture enlarges it just as a click on
  // Image3 does.
  if (index == 2 && Image3->isVisible()) ShowEnlargedPicture(false);
}

void DocumentImagesScreen::placeChooserControl(QWidget* w, const QString& name, const QRect& twips) {
  place(w, name, twips);
}

void DocumentImagesScreen::setChooserFont(QWidget* w, const QFont& font) { setDesignFont(w, font); }

QString DocumentImagesScreen::currentPicturePath() const {
  // In view mode the chooser opens at the shown record's stored picture.
  if (programState().EntryViewMode == 0 || Command4->caption() != kEntryScreen) return QString();
  const QString stored = trimBlanks(WorkRecord.PicturePath);
  // A path of five characters or fewer counts as none; this also sorts out the "**" marker.
  return stored.size() > 5 ? stored : QString();
}

void DocumentImagesScreen::setCurrentPicturePath(const QString& path) {
  // Remembered for pictureChanged, which treats taking a picture away differently from choosing
  // one.
  removingPicture_ = path.isEmpty();
  CurrentPicturePath = path.isEmpty() ? QStringLiteral("**") : path;
}

void DocumentImagesScreen::clearRecordPicture() {
  // The box stays shown, empty.
  Image3->setPicture(QPixmap());
  shownPicture_ = QImage();
}

void DocumentImagesScreen::pictureChanged() {
  // A new picture without a title is not yet a change worth saving, since the title is required.
  // Removing a picture counts in any case.
  if (!removingPicture_ && Text1(0)->text().isEmpty()) return;
  UnsavedChanges = 1;
  Command1(5)->setEnabled(true);
  if (programState().EntryViewMode != 0) mOS->setEnabled(true);
  else mONS->setEnabled(true);
}

void DocumentImagesScreen::focusExitButton() { Command1(0)->setFocus(); }

// ---- Pop-up menu, help, backup

void DocumentImagesScreen::PrepareOptionsPopup(std::optional<QPoint> globalPos) {
  PopupRequested = 2;
  // The item appears in the menu only while its twin in the Edit menu is enabled, which means
  // while a record is shown.
  mOM->setVisible(mEMod1->isVisible() && mEMod1->isEnabled() && PopupRequested == 2);
  PopupRequested = 0;
  // The menu is disabled while the print options are open, and the pop-up must not get round that.
  if (!mO->menuAction()->isEnabled()) return;
  mO->exec(globalPos.value_or(QCursor::pos()));
}

void DocumentImagesScreen::ShowBackupCommandState() {
  const PhotoScan scan = store_.scanIndex();
  // There has to be at least a live record, and the index must have been read without failure.
  mUB->setEnabled(scan.live && !scan.failed);
}

void DocumentImagesScreen::BackupPhotoRecords() {
  if (UnsavedChanges == 1) {
    const PhotoSaveOutcome o = PromptSaveChanges();
    // Answering No goes on; the backup then holds the record as last saved.
    if (o == PhotoSaveOutcome::Cancel || o == PhotoSaveOutcome::Refused || o == PhotoSaveOutcome::Failed) return;
  }
  BackupRestoreHandOff(CategoryDocumentImages, std::nullopt);
  showDefaultPointer();
}

void DocumentImagesScreen::RestorePhotoRecords() {
  // Changes pending are saved or dropped first, so nothing old is written into the
  // restored files afterwards.
  if (UnsavedChanges == 1) {
    const PhotoSaveOutcome o = PromptSaveChanges();
    if (o == PhotoSaveOutcome::Cancel || o == PhotoSaveOutcome::Refused || o == PhotoSaveOutcome::Failed) return;
    UnsavedChanges = 0;
  }
  // The hand-off may let events run in which this screen is closed and deleted. The guarded
  // pointer becomes null then, and the test after the call keeps the members from being touched.
  QPointer<DocumentImagesScreen> self(this);
  BackupRestoreHandOff(CategoryDocumentImages + 1, std::nullopt);
  if (!self) return;
  // Prevents ToggleEntryView from offering to save an old record over the restored files.
  UnsavedChanges = 0;
  // With this caption the toggle takes its way into view mode, which reads the list anew from the
  // restored files.
  Command4->setCaption(kViewScreen);
  ToggleEntryView();
  showDefaultPointer();
}

// ---- Colours

QColor DocumentImagesScreen::panelColour() const { return Panel3D1(0)->backColour(); }

QColor DocumentImagesScreen::textColour() const { return Text1(0)->palette().color(QPalette::Text); }

// Colours each surface that belongs to the panel area, the print options and their preview
// included, so a newly added panel outside Panel3D1 needs a line here.
void DocumentImagesScreen::setPanelColour(const QColor& c) {
  for (int i : Panel3D1.indexes()) Panel3D1(i)->setBackColour(c);
  for (QWidget* w : {static_cast<QWidget*>(SSPanel80), static_cast<QWidget*>(SSPanel80->optionsFrame(1))}) {
    if (!w) continue;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    // Without this the widget would not paint its window colour and the parent's would show
    // through.
    w->setAutoFillBackground(true);
  }
  SSPanel80->preview().setBackdropColour(c);
  if (auto* sampleFrame = SSPanel80->findChild<QGroupBox*>(QStringLiteral("Frame3"))) {
    QPalette p = sampleFrame->palette();
    p.setColor(QPalette::Window, c);
    sampleFrame->setPalette(p);
  }
  SSPanel1->setBackColour(c);
  SSPanel4->setBackColour(c);
}

void DocumentImagesScreen::setTextColour(const QColor& c) {
  setTextRole(Text1(0), c);
  setTextRole(Text1(1), c);
  setTextRole(List1, c);
}

void DocumentImagesScreen::ApplyStoredColours() {
  // A colour chosen but not yet saved stays on the screen; reading the stored one would undo it.
  if (ColourChangesPending == 1) return;
  SettingsStore::Bracket file(settings::GColor3);
  QString stored = file.read(settings::PhotoPanelColour.record, ItemKind::Text).toString();
  while (stored.endsWith(u' ')) stored.chop(1);
  // The word stands for the system's own colour, looked up now, so the panel follows a changed
  // system setting.
  if (stored == u"Default") {
    panelColourNumber_ = kButtonFaceReference;
    setPanelColour(DefaultPanelColour());
  } else if (const auto c = colourFromText(stored)) {
    panelColourNumber_ = stored.trimmed().toLongLong();
    // Brings an unsigned 32-bit number into the signed range: 4,294,967,295 becomes -1.
    if (panelColourNumber_ > 0x7FFFFFFFLL) panelColourNumber_ -= 0x100000000LL;
    setPanelColour(*c);
  } else {
    // Neither "Default" nor a readable number: the fixed palette colour is used and its number
    // kept for a later save.
    panelColourNumber_ = colourNumber(kPalette3);
    setPanelColour(kPalette3);
  }
  QString text = file.read(settings::PhotoTextColour.record, ItemKind::Text).toString();
  while (text.endsWith(u' ')) text.chop(1);
  const auto tc = colourFromText(text);
  // An unreadable text colour falls back to black.
  setTextColour(tc ? *tc : QColor(0, 0, 0));
  setBackgroundColour(DefaultPanelColour());
}

void DocumentImagesScreen::PanelColourCommand() {
  // ColourTarget is 0 for the panel and 1 for the text; ChoosePanelColour serves both.
  ColourTarget = 0;
  ChoosePanelColour();
}

void DocumentImagesScreen::TextColourCommand() {
  ColourTarget = 1;
  ChoosePanelColour();
  // Printing uses the screen's text colour, so the printer font has to follow. After a cancelled
  // choice this writes the old colour again.
  programState().PrinterFontSettings.PrinterFontColour = colourNumber(textColour());
}

void DocumentImagesScreen::ChoosePanelColour() {
  // Preset to Yes, so for the text colour the question is skipped and the colour dialog opens at
  // once.
  int answer = AnswerYes;
  if (ColourTarget == 0) {
    answer = message(QStringLiteral("Select New Color or Use System Default Color?\r\rYes = Color Selection Panel will "
                                    "appear.\rNo = Current System Default Color will be selected."),
                     InformationYesNoCancel, QStringLiteral("Panel Color"));
    if (answer != AnswerYes && answer != AnswerNo) return;
  }
  if (answer == AnswerYes) {
    const QColor initial = ColourTarget == 0 ? panelColour() : textColour();
    const std::optional<QColor> chosen = dialogs().colour(initial, QString());
    if (!chosen) return;
    if (ColourTarget == 0) {
      panelColourNumber_ = colourNumber(*chosen);
      setPanelColour(*chosen);
      ColourChangesPending = 1;
      PanelColourIsDefault = 0;
    } else {
      const QColor c = chosen->toRgb();
      // Text in one of these colours could not be told from a background. Both sides are compared
      // as RGB values, so a different internal form of the same colour still matches.
      if (c.rgb() == kYellow.rgb() || c.rgb() == kLightGrey.rgb() || c.rgb() == TextBoxBackground().rgb()) {
        ShowColourConflictWarning();
        return;
      }
      setTextColour(c);
      ColourChangesPending = 1;
    }
  } else {
    panelColourNumber_ = kButtonFaceReference;
    setPanelColour(DefaultPanelColour());
    ColourChangesPending = 1;
    // Makes SaveColourSettings store the word "Default" instead of a number.
    PanelColourIsDefault = 1;
  }
  ColourTarget = 0;
}

void DocumentImagesScreen::SaveColourSettings() {
  ProgramState& ps = programState();
  ps.PendingPanelColour.clear();
  {
    // The block ends the use of the settings file before the colour is passed on to others below.
    SettingsStore::Bracket file(settings::GColor3);
    const QString panel = PanelColourIsDefault == 1 ? QStringLiteral("Default") : QString::number(panelColourNumber_);
    file.write(settings::PhotoPanelColour.record, ItemKind::Text, panel);
    ps.PendingPanelColour = panel;
    file.write(settings::PhotoTextColour.record, ItemKind::Text, QString::number(colourNumber(textColour())));
  }
  const QString pending = ps.PendingPanelColour.trimmed();
  // A colour already passed on is not sent out a second time.
  if (!pending.isEmpty() && pending != ps.LastPropagatedPanelColour) PropagatePanelColour();
}

// ---- Printing

int DocumentImagesScreen::selectedCopies() const {
  // Without a check on 2 or 4 the answer is one copy.
  if (SSOption1(1)->isChecked()) return 2;
  if (SSOption1(2)->isChecked()) return 4;
  return 1;
}

// Prepares the printer font from the title box, opens the panel over the main one and lays out the
// first page. leavePrintOptions takes back what is switched off here.
void DocumentImagesScreen::ShowPrintOptions() {
  const QRect m = designRect(Panel3D1(0));
  const QRect p = designRect(SSPanel80);
  setDesignRect(SSPanel80,
                QRect(m.width() / 2 - p.width() / 2, m.height() / 2 - p.height() / 2, p.width(), p.height()));
  // Menu commands such as Delete or the change of mode must not act on the record while its page
  // is being shown.
  mO->menuAction()->setEnabled(false);
  mE1->menuAction()->setEnabled(false);
  LayoutMarker = QStringLiteral("Print Options");
  PrinterFont& pf = programState().PrinterFontSettings;
  // The name asked for when the font system resolves it, else "Courier"; no printer needed.
  pf.PrinterFontName = PrinterFontAccepted(QStringLiteral("Times New Roman")) ? QStringLiteral("Times New Roman")
                                                                              : QStringLiteral("Courier");
  const QString boxFamily = Text1(0)->font().family();
  if (boxFamily == u"MS Sans Serif" || boxFamily == u"MS Serif") pf.PrinterFontSize = QStringLiteral("18");
  pf.PrinterFontBold = Text1(0)->font().bold();
  pf.PrinterFontItalic = Text1(0)->font().italic();
  // A last resort: an earlier size that is missing or not positive becomes 16.
  if (pf.toChoice(QString(), 0).size <= 0) pf.PrinterFontSize = 16;
  SSPanel80->showPrinterFont();
  // showPanel may place the panel itself, so the centred position is kept and restored.
  const QPoint at = SSPanel80->pos();
  SSPanel80->showPanel();
  SSPanel80->move(at);
  SSPanel80->setFocus();
  SSPanel80->enlargeButton()->raise();
  if (!SSOption1(0)->isChecked()) SSOption1(0)->setChecked(true);  // lays the page once more
  LetPendingEventsRun();
  LayOutPrintPage();
}

void DocumentImagesScreen::ChooseCopiesPerPage(int index) {
  // The captions shrink as the copies grow: 18 points for one, 16 for two and 14 for four.
  static const int sizes[3] = {18, 16, 14};
  if (index < 0 || index > 2) return;
  programState().PrinterFontSettings.PrinterFontSize = sizes[index];
  SSPanel80->fontSizeBox()->setText(QStringLiteral(" %1").arg(sizes[index]));
  // While the panel is hidden only the size is set; ShowPrintOptions lays out the page when it
  // opens.
  if (SSPanel80->isShown()) LayOutPrintPage();
}

void DocumentImagesScreen::LayOutPrintPage() {
  const int copies = selectedCopies();
  LayoutMarker = photoLayoutMarker(copies);
  PhotoPageInput in;
  // The page is built from what the screen shows, the boxes' text included, so edits not yet saved
  // are printed too.
  in.picture = shownPicture_;
  in.pictureBox = image3Size_;
  in.title = Text1(0)->text();
  in.date = Text1(1)->text();
  in.printTitle = SSCheck1->isChecked();
  in.printDate = SSCheck2->isChecked();
  in.copies = copies;
  in.font = programState().PrinterFontSettings;
  LayOutPhotoPage(SSPanel80->layout(), in);
  LetPendingEventsRun();
}

void DocumentImagesScreen::relay(PrintPreviewPanel::Relay) {
  // "Printer &Font" lays out by the marker, "Page &Setup" by the selected option; the
  // marker always names the selected option's layout, so both lay the same page again.
  LayOutPrintPage();
}

void DocumentImagesScreen::leavePrintOptions() {
  // Undoes ShowPrintOptions: the marker returns to the window's title and both menus can be used
  // again.
  LayoutMarker = windowTitle();
  mO->menuAction()->setEnabled(true);
  mE1->menuAction()->setEnabled(true);
}

}  // namespace qm
