/*
 * Builds and runs a tabbed screen with a row of launcher buttons above a panel that shows a text
 * file. The constructor creates the controls and menus before it connects them, since the handlers
 * take pointers to both. Loading resets the section selector and the caption colours, and each
 * activation then presses launcher 1, so a text is on show whenever the user arrives. Launchers 0
 * and 1 load their text into the panel; the others open a separate screen by name. The panel's
 * height depends on the display mode held in the shared program state.
 */
#include "start/toolsscreen.h"

#include <QMenuBar>
#include <cmath>

#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "platform/programfolder.h"
#include "platform/twips.h"
#include "start/aboutscreen.h"

namespace qm {
namespace {

// In twips. At 96 dpi, where a pixel is 15 twips, this is 1001 by 695 pixels; the constructor adds
// the menu bar's height on top.
constexpr QSize kDesignSize(15015, 10425);
const QString kCaption = QStringLiteral("Tools and Program Information");

QFont boldFont(const char* family, double points) {
  QFont f(QString::fromLatin1(family));
  f.setPointSizeF(points);
  f.setBold(true);
  return f;
}

}  // namespace

// The index is that of the launcher button. Only 0 and 1 have a text; any other index gives a null
// string.
QString ToolsScreen::textFile(int index) {
  switch (index) {
    case 0: return QStringLiteral("Misc2.Fl1");
    case 1: return QStringLiteral("Misc1.Fl1");
    default: return {};
  }
}

ToolsScreen::ToolsScreen() : TabScreen(QString::fromLatin1(kName), kDesignSize, kOwnTab) {
  setWindowTitle(kCaption);
  createControls();
  createMenus();
  connectHandlers();
  // Without a calling screen to take the size from, the window has its design size.
  resize(twipsToPixels(kDesignSize) + QSize(0, menuBar()->sizeHint().height()));
}

void ToolsScreen::createControls() {
  QWidget* c = client();
  // The row must exist before the loop below sets fonts through tab(i).
  createTabRow(c, kTabPlaces);
  for (int i = 0; i < kTabCount; ++i) setDesignFont(tab(i), boldFont("Times New Roman", 12));

  struct Launcher {
    int index;
    const char* caption;
    QRect rect;
  };
  // Rows run from left to right as on the screen, while the index is both the slot in SSCommand11
  // and the case in OpenToolOrText. No row has index 4, so that slot gets no button and loops over
  // the array test for null.
  const Launcher launchers[] = {
      {2, "Business Contacts Entry Form", QRect(0, 415, 3200, 345)},
      {3, "Business Contacts Display", QRect(3230, 415, 3000, 345)},
      {6, "Calendar Developer", QRect(6260, 415, 2575, 345)},
      {5, "Daily Planner Function", QRect(8875, 415, 2600, 345)},
      {0, "Disclaimer", QRect(11500, 415, 1430, 345)},
      {1, "Program Information", QRect(12960, 415, 2000, 345)},
  };
  for (const Launcher& l : launchers) {
    auto* b = place(new ui::CommandButton(c), QStringLiteral("SSCommand11_%1").arg(l.index), l.rect);
    b->setCaption(QString::fromLatin1(l.caption));
    b->setHandPointer(true);
    setDesignFont(b, boldFont("Times New Roman", 9.75));
    SSCommand11[size_t(l.index)] = b;
  }

  SSPanel1 = place(new ui::Panel3D(c), QStringLiteral("SSPanel1"), QRect(0, 780, 15000, 9600));
  // The box is a child of the panel, so its rectangle counts from the panel's corner, not the
  // window's.
  RText1 = place(new RichTextBox(SSPanel1), QStringLiteral("RText1"), QRect(105, 105, 14800, 9390));
  RText1->setLocked(true);
}

void ToolsScreen::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  // The number is the tab that SelectTabFromMenu receives. Index 3 has no item, which is why
  // connectHandlers tests each slot.
  const std::pair<int, const char*> items[] = {
      {0, "&Comapny Data"}, {1, "&Employee Data"}, {2, "&Information Advisor"}, {4, "&Exit Program"}};
  for (const auto& [index, caption] : items)
    mOTab[size_t(index)] = ui::addMenuItem(mO, QString::fromLatin1(caption), QStringLiteral("mOTab_%1").arg(index));

  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUBack = ui::addMenuItem(mU, QStringLiteral("&Backup User Created Files"), QStringLiteral("mUBack"));
  mURestore = ui::addMenuItem(mU, QStringLiteral("&Restore User Created Files"), QStringLiteral("mURestore"));

  mH = bar->addMenu(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  mHI = ui::addMenuItem(mH, QStringLiteral("&Program Overview"), QStringLiteral("mHI"));
  mH->addSeparator();
  mHScreen = ui::addMenuItem(mH, QStringLiteral("&Tools and Program Information"), QStringLiteral("mHScreen"));
  mH->addSeparator();
  mHPrint = ui::addMenuItem(mH, QStringLiteral("&Print"), QStringLiteral("mHPrint"));
  mH->addSeparator();
  mHA = ui::addMenuItem(mH, QStringLiteral("&About Quillmere"), QStringLiteral("mHA"));

  setOptionsMenu(mO);
}

void ToolsScreen::connectHandlers() {
  const auto popup = [this](Qt::MouseButton button) { OptionsPopupMenu(button); };
  connect(this, &Screen::clientMouseReleased, this, popup);
  connect(SSPanel1, &ui::Panel3D::mouseReleased, this, popup);
  for (int i = 0; i < kLauncherCount; ++i) {
    ui::CommandButton* b = SSCommand11[size_t(i)];
    if (!b) continue;
    connect(b, &ui::CommandButton::clicked, this, [this, i] { OpenToolOrText(i); });
    connect(b, &ui::CommandButton::mouseReleased, this, popup);
  }
  for (int i = 0; i < kTabCount; ++i) {
    if (mOTab[size_t(i)]) ui::onMenuClick(mOTab[size_t(i)], this, [this, i] { SelectTabFromMenu(i); });
  }
  // Both items are enabled again each time the menu opens, whatever state they were left in.
  connect(mU, &QMenu::aboutToShow, this, [this] {
    mUBack->setEnabled(true);
    mURestore->setEnabled(true);
  });
  ui::onMenuClick(mUBack, this, [] { BackupUserCreatedFiles(); });
  ui::onMenuClick(mURestore, this, [] { RestoreUserCreatedFiles(); });
  ui::onMenuClick(mHI, this, [this] { OpenHelpTopic(1000); });
  ui::onMenuClick(mHScreen, this, [this] { OpenHelpTopic(3014); });
  ui::onMenuClick(mHPrint, this, [this] { OpenHelpTopic(1014); });
  ui::onMenuClick(mHA, this, [] { AboutScreen::instance()->showModal(); });
}

void ToolsScreen::onLoad() { LoadToolsScreen(); }
void ToolsScreen::onActivate() { ActivateToolsScreen(); }

void ToolsScreen::LoadToolsScreen() {
  keepWindowSize();
  LetPendingEventsRun();
  programState().SectionSelector = 0;
  for (int i = 0; i < kTabCount; ++i) tab(i)->setForeColour(ui::kOtherCaptionColour);
  for (ui::CommandButton* b : SSCommand11) {
    if (b) b->setForeColour(ui::kOtherCaptionColour);
  }
  tab(kOwnTab)->setForeColour(ui::kCurrentCaptionColour);
  // This highlight lasts until activation, when the press of launcher 1 makes ShowText recolour
  // the whole row.
  SSCommand11[0]->setForeColour(ui::kCurrentCaptionColour);
}

void ToolsScreen::ActivateToolsScreen() {
  // Each return from another screen (a tool screen, About, the backup screen) shows
  // "Program Information" again; a message box or another program is no activation.
  SSCommand11[1]->press();
  LetPendingEventsRun();
  showDefaultPointer();
}

void ToolsScreen::OpenToolOrText(int index) {
  switch (index) {
    case 0:
    case 1: ShowText(index); break;
    case 2:
      // Set before the screen opens, so that the mode is already in place when its code runs.
      programState().EntryViewMode = 0;
      openTool(QStringLiteral("ADDBKVIEW1"), index);
      break;
    case 3: openTool(QStringLiteral("ADDBKDISPLAY"), index); break;
    case 5: openTool(QStringLiteral("Zcalandar1"), index); break;
    case 6: openTool(QStringLiteral("Calendar"), index); break;
    default: break;
  }
}

// The index serves only to fetch the button's caption, which goes along with the screen's name.
void ToolsScreen::openTool(const QString& screen, int index) {
  if (showScreenOrNotAvailable(screen, ShowMode::Modeless, SSCommand11[size_t(index)]->caption()))
    LetPendingEventsRun();
}

// The index must be 0 or 1: the button is used without a null test, and other indexes have no file
// name. All launchers are reset first, so just one ends up flat and in the current colour.
void ToolsScreen::ShowText(int index) {
  ui::CommandButton* chosen = SSCommand11[size_t(index)];
  for (ui::CommandButton* b : SSCommand11) {
    if (!b) continue;
    b->setForeColour(ui::kOtherCaptionColour);
    b->setBevelWidth(2);
  }
  chosen->setBevelWidth(0);
  chosen->setForeColour(ui::kCurrentCaptionColour);

  RText1->show();
  RText1->setEditMenu(false);
  SizeTextPanel();

  LetPendingEventsRun();
  RText1->loadFile(ProgramFolder::filePath(textFile(index)));
  LetPendingEventsRun();
  // Built from kCaption each time, so captions do not pile up: launcher 0 gives "Tools and Program
  // Information - Disclaimer".
  setWindowTitle(kCaption + QStringLiteral(" - ") + chosen->caption());
}

// Works in design twips. In the smaller display the panel keeps its height, and only the text box
// is fitted to it.
void ToolsScreen::SizeTextPanel() {
  QRect panel = designRect(SSPanel1);
  if (programState().DisplayMode != DisplaySize::Smaller) {
    // 85 % of the window's height, in the design's twips.
    const double windowHeight = pixelsToTwipsY(height()) / scaleY();
    // A window 12000 design twips high gives a panel of 10200.
    panel.setHeight(int(std::lround(0.85 * windowHeight)));
    setDesignRect(SSPanel1, panel);
  }
  QRect box = designRect(RText1);
  // The box takes 98 % of the panel and is centred across it, its top unchanged. A panel 15000
  // wide gives a box of 14700 with its left edge at 150.
  box.setWidth(int(std::lround(0.98 * panel.width())));
  box.setHeight(int(std::lround(0.98 * panel.height())));
  box.moveLeft((panel.width() - box.width()) / 2);
  setDesignRect(RText1, box);
}

// A full-screen window gets its size only after it shows: the panel keeps its share of it.
void ToolsScreen::onResize() {
  // In the smaller display the panel's design size does not follow the window, so there is nothing
  // to recompute.
  if (programState().DisplayMode != DisplaySize::Smaller) SizeTextPanel();
}

}  // namespace qm
