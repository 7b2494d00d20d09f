#include "workarea/workareascreen.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <cmath>

#include "frame/backuphandoff.h"
#include "frame/contexthelp.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "frame/tabscreen.h"
#include "panels/gridbackgroundselector.h"
#include "panels/printpreviewpanel.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "platform/twips.h"
#include "workarea/workareadocuments.h"
#include "workarea/workareaprint.h"
#include "workarea/workareatodo.h"

namespace qm {
namespace {

constexpr QSize kDesignSize(15100, 11250);
// The reference colours: a calm light panel colour, and the text boxes' white.
const QColor kPanelColour(226, 233, 240);
const QColor kTextBoxColour(255, 255, 255);
const QColor kCoverColour(236, 239, 243);

// The tab row stands where it stands on the two tab screens.
constexpr const std::array<QRect, TabScreen::kTabCount>& kTabPlaces = TabScreen::kTabPlaces;

// The index is the section number used throughout, by sectionScreen, the button lists and
// SectionNumber. Entry 0 is empty because the hidden button shows no caption. The texts also serve
// as window titles and accessible names.
const std::array<QString, WorkAreaScreen::kSectionCount> kSectionCaptions{
    QString(),
    QStringLiteral("Company To Do List"),
    QStringLiteral("Company Agreements/Docs"),
    QStringLiteral("Employee Documents"),
    QStringLiteral("Company Policies"),
    QStringLiteral("Company Budget Form"),
    QStringLiteral("Company Vehicle Maint. Tracker"),
    QStringLiteral("Company - Additional Docs."),
    QStringLiteral("Company Disaster Recovery Plan"),
    QStringLiteral("Company Job Descriptions"),
    QStringLiteral("Employee Displinary Actions"),
    QStringLiteral("Employee Evaluations"),
    QStringLiteral("Employee Data Entry"),
    QStringLiteral("Employee Data Display"),
    QStringLiteral("Employee Sick Leave Tracker"),
    QStringLiteral("Employee Vacation Tracker"),
};

// The sections that open a screen of their own, and that screen's name.
QString sectionScreen(int index) {
  // An empty name means that the section is shown inside the work area; SwitchSection tests for
  // that.
  switch (index) {
    case 5: return QStringLiteral("Budget1a");
    case 6: return QStringLiteral("AutoMaint");
    case 12: return QStringLiteral("FView");
    case 13: return QStringLiteral("FDisplay1");
    case 14: return QStringLiteral("SICKLEAVE1");
    case 15: return QStringLiteral("Vacation1");
    default: return {};
  }
}

// The buttons of each frame, in their order on it.
constexpr std::array<int, 8> kCompanyButtons{1, 2, 4, 5, 6, 7, 8, 9};
// Together the two lists must hold each number from 1 to 15 once. A number left out would get no
// button in sections_, and SwitchSection sets the cursor on every entry without a test.
constexpr std::array<int, 7> kEmployeeButtons{3, 10, 11, 12, 13, 14, 15};
constexpr QRect kFramePlace(30, 415, 14990, 770);

// Four buttons to a row, in twips. Slot 5 is column 1, row 1: left 60 + 3710 = 3770, top 45 + 345
// = 390. The second row ends at 720, inside the frame's height of 770, so a third row would not
// fit.
QRect sectionButtonPlace(int slot) {
  const int width = 3650, height = 330, gap = 60;
  const int col = slot % 4, row = slot / 4;
  return QRect(gap + col * (width + gap), 45 + row * (height + 15), width, height);
}

// A caption as a message names it: the access-key marks taken out, "&&" kept as "&".
QString withoutAccessKeys(const QString& caption) {
  // "&Copy to Clipboard" becomes "Copy to Clipboard" and "A && B" becomes "A & B". A single mark
  // at the very end is dropped.
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// Trims blanks only, as the stored logic does (line breaks stay).
QString trimBlanks(const QString& s) {
  // Used on the padded tab tool tips: "  Company Data  " gives "Company Data". A text of blanks
  // alone gives an empty string.
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == QLatin1Char(' ')) ++a;
  while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

// Calls a hook only if one is set, so the steps of a part that is not attached simply do nothing.
template <class F, class... A>
void run(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}

}  // namespace

void registerWorkAreaScreens() { registerScreenClass<WorkAreaScreen>(); }

// The trimmed text doubles as the window title in selectTab and SwitchSection. An index outside 0
// to 4 gives an empty text, and the titles then fall back to "Company Data".
QString WorkAreaScreen::tabToolTip(int index) {
  switch (index) {
    case 0: return QStringLiteral("  Company Data  ");
    case 1: return QStringLiteral("  Employee Data  ");
    case 2: return QStringLiteral("  Information Advisor  ");
    case 3: return QStringLiteral("  Tools and Program Information  ");
    case 4: return QStringLiteral("  Exit Program  ");
    default: return {};
  }
}

QString WorkAreaScreen::sectionCaption(int index) {
  return index >= 0 && index < kSectionCount ? kSectionCaptions[size_t(index)] : QString();
}

// The order counts: the panels attached last place themselves on the controls and register
// handlers for the menu items made before them.
WorkAreaScreen::WorkAreaScreen() : Screen(QString::fromLatin1(kName), kDesignSize) {
  setWindowTitle(QStringLiteral("Company Data"));
  createControls();
  createMenus();
  attachPanels();
}

WorkAreaScreen::~WorkAreaScreen() = default;

// ---- Controls

ui::CommandButton* WorkAreaScreen::SSCommand4(int index) const {
  // Null for an index without a button. selectTab and the look methods depend on that instead of
  // checking the range themselves.
  return index >= 0 && index < kTabCount ? tabs_[size_t(index)] : nullptr;
}
ui::CommandButton* WorkAreaScreen::SSCommand11(int index) const {
  return index >= 0 && index < kSectionCount ? sections_[size_t(index)] : nullptr;
}
ui::Panel3D* WorkAreaScreen::SSPanel3(int index) const {
  return index >= 0 && index < 4 ? panels3_[size_t(index)] : nullptr;
}

// Builds the controls at their places in twips, most of the panels hidden. The menus do not exist
// yet, so handlers made here may use the menu items only when they run, not while they are being
// connected.
void WorkAreaScreen::createControls() {
  QWidget* c = client();
  setBackgroundColour(kPanelColour);
  connect(this, &Screen::clientMouseReleased, this, [this](Qt::MouseButton b) { OptionsPopupMenu(b); });
  // A surface reports its own mouse releases, so each one has to be connected for the options
  // popup to open over it.
  auto popupOn = [this](ui::Surface* s) {
    connect(s, &ui::Surface::mouseReleased, this, [this](Qt::MouseButton b) { OptionsPopupMenu(b); });
  };

  // Hidden reference controls: the panel colour and the text boxes' colour.
  Label1 = place(new ui::Label(c), QStringLiteral("Label1"), QRect(0, 0, 100, 100));
  // This colour is the reference for others: SwitchSection copies it to the editor panel and the
  // printing part to its progress panel.
  Label1->setBackColour(kPanelColour);
  Label1->hide();
  popupOn(Label1);
  Text2 = place(new QLineEdit(c), QStringLiteral("Text2"), QRect(0, 0, 100, 100));
  {
    QPalette pal = Text2->palette();
    // The grid background selector asks for this base colour as its default.
    pal.setColor(QPalette::Base, kTextBoxColour);
    Text2->setPalette(pal);
  }
  Text2->hide();

  // The tab row.
  const QFont tabFont(QStringLiteral("Arial"), 10, QFont::Bold);
  for (int i = 0; i < kTabCount; ++i) {
    auto* b = place(new ui::CommandButton(c), QStringLiteral("SSCommand4_%1").arg(i), kTabPlaces[size_t(i)]);
    b->setCaption(TabScreen::kTabCaptions[size_t(i)]);
    b->setToolTip(tabToolTip(i));
    setDesignFont(b, tabFont);
    setTabLook(i, false);
    connect(b, &ui::CommandButton::clicked, this, [this, i] { SelectMainTab(i); });
    connect(b, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton m) { OptionsPopupMenu(m); });
    tabs_[size_t(i)] = b;
  }

  // The two frames of section buttons, at one place under the tab row.
  SSFrame1 = place(new ui::Panel3D(c), QStringLiteral("SSFrame1"), kFramePlace);
  SSFrame6 = place(new ui::Panel3D(c), QStringLiteral("SSFrame6"), kFramePlace);
  SSFrame1->setAccessibleName(QStringLiteral("Company Data"));
  SSFrame6->setAccessibleName(QStringLiteral("Employee Data"));
  for (ui::Panel3D* f : {SSFrame1, SSFrame6}) {
    f->setBackColour(kPanelColour);
    f->setBevelOuter(ui::Bevel::Inset);
    f->setBevelWidth(1);
  }
  // The company frame is the one first shown; selectTab swaps the two, which lie at the same
  // place.
  SSFrame6->hide();

  const QFont sectionFont(QStringLiteral("Arial"), 9, QFont::Bold);
  // The index is captured by value because the click handlers live on after this method returns.
  // Each button is stored under its section number, not under its place on the frame.
  auto makeSection = [&](int index, QWidget* parent, const QRect& twips) {
    auto* b = place(new ui::CommandButton(parent), QStringLiteral("SSCommand11_%1").arg(index), twips);
    b->setCaption(kSectionCaptions[size_t(index)]);
    setDesignFont(b, sectionFont);
    connect(b, &ui::CommandButton::clicked, this, [this, index] { SwitchSection(index); });
    connect(b, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton m) { OptionsPopupMenu(m); });
    sections_[size_t(index)] = b;
  };
  // Button 0 stands on the screen itself, 30 twips wide, and is never seen: only code presses it.
  makeSection(0, c, QRect(30, 1200, 30, 30));
  sections_[0]->hide();
  // s is the place on the frame and the list gives the section: slot 2 of the company frame holds
  // section 4, Company Policies.
  for (size_t s = 0; s < kCompanyButtons.size(); ++s)
    makeSection(kCompanyButtons[s], SSFrame1, sectionButtonPlace(int(s)));
  for (size_t s = 0; s < kEmployeeButtons.size(); ++s)
    makeSection(kEmployeeButtons[s], SSFrame6, sectionButtonPlace(int(s)));
  // Runs after the buttons are stored, since setSectionLook finds them through sections_.
  for (int i = 0; i < kSectionCount; ++i) setSectionLook(i, false);

  // The places of the panels.
  const std::array<QRect, 4> places3{QRect(30, 1200, 14990, 9500), QRect(30, 1200, 14990, 9500),
                                     QRect(30, 1190, 14990, 1170), QRect(30, 2400, 14990, 8000)};
  // Panels 0 and 1 share one place and are shown for the sections of the same number. Panels 2 and
  // 3 lie one below the other and belong to the sections from 2 upwards.
  for (int i = 0; i < 4; ++i) {
    auto* p = place(new ui::Panel3D(c), QStringLiteral("SSPanel3_%1").arg(i), places3[size_t(i)]);
    p->setBackColour(kPanelColour);
    popupOn(p);
    p->hide();
    panels3_[size_t(i)] = p;
  }
  panels3_[2]->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(panels3_[2], QFont(QStringLiteral("Arial"), 10, QFont::Bold));

  // The five-column grid panel.
  ui::Panel3D* gridPanel = panels3_[0];
  Label2 = place(new ui::Label(gridPanel), QStringLiteral("Label2"), QRect(150, 120, 7000, 360));
  Label2->setBackColour(kPanelColour);
  Label3 = place(new ui::Label(gridPanel), QStringLiteral("Label3"), QRect(7300, 120, 7500, 360));
  Label4 = place(new ui::Label(gridPanel), QStringLiteral("Label4"), QRect(150, 8880, 7000, 300));
  Label4->setCaption(QStringLiteral("*  R = Required;  A = Addressable"));
  for (ui::Label* l : {Label2, Label3, Label4}) {
    setDesignFont(l, QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    popupOn(l);
  }
  VSGd1 = place(new GridControl(gridPanel), QStringLiteral("VSGd1"), QRect(150, 540, 14690, 8250));
  VSGd1->setCols(5);
  VSGd1->setRows(10);
  VSGd1->setFixedRows(1);
  VSGd1->setFixedCols(0);
  VSGd1->setEditable(0);
  VSGd1->setExtendLastColumn(true);
  VSGd1->hide();
  connect(VSGd1, &GridControl::mouseReleased, this,
          [this](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { OptionsPopupMenu(b); });
  SSCommand3 = place(new ui::CommandButton(gridPanel), QStringLiteral("SSCommand3"), QRect(12440, 8850, 2400, 450));
  SSCommand3->setCaption(QStringLiteral("&Print Options"));
  SSCommand3->setHandPointer(true);
  // Goes through the menu command, so the button and the menu item do the same. mOprint is read at
  // the click; it is created later, in createMenus.
  connect(SSCommand3, &ui::CommandButton::clicked, this, [this] { runMenuCommand(mOprint); });

  // The editor panel, filled by the document panel.
  SSPanel1 = place(new ui::Panel3D(c), QStringLiteral("SSPanel1"), QRect(5, 2400, 15015, 8000));
  SSPanel1->setBackColour(kPanelColour);
  popupOn(SSPanel1);
  SSPanel1->hide();

  // The blank cover over the work area: no children.
  SSPanel10 = place(new ui::Panel3D(c), QStringLiteral("SSPanel10"), QRect(30, 1200, 14990, 10005));
  SSPanel10->setBackColour(kCoverColour);
  SSPanel10->setBevelOuter(ui::Bevel::Inset);
  SSPanel10->setFocusPolicy(Qt::StrongFocus);
  SSPanel10->setAccessibleName(QStringLiteral("Company Data"));

  // The print options panel: the work area's copy.
  PrintPreviewPanel::Settings print;
  print.exitCaption = QStringLiteral("&Close Print Options");
  print.previewName = QStringLiteral("VSP1");
  print.printRange = true;
  print.guideLinesRecord = settings::GuideLinesOption;
  SSPanel80 = new PrintPreviewPanel(print, c);
  // The marker must be cleared when the panel closes. Otherwise a later font or page change would
  // run the print-all again instead of laying out what is then shown.
  connect(SSPanel80, &PrintPreviewPanel::exited, this, [this] {
    fields_.PrintAllMarker = 0;
    mOPrintAll->setVisible(false);
    mOPrintAll1->setVisible(false);
    mO8->setVisible(false);
  });
  // Releases on these parts of the print options panel reach the popup menu through eventFilter. A
  // name that is not found is skipped.
  for (const char* name : {"Label80(0)", "Label80(1)", "Label80(2)", "Frame3"}) {
    if (QWidget* w = SSPanel80->findChild<QWidget*>(QString::fromLatin1(name))) w->installEventFilter(this);
  }

  // The grid background selector: placed at load, opened by no command of the work area.
  GridBackgroundSelector::Settings grid;
  grid.record = settings::WorkAreaGridBackground;
  grid.exitCaption = QStringLiteral("&Exit");
  // A function rather than a colour, so that the value is read from Text2 when the selector asks
  // for it.
  grid.defaultColour = [this] { return Text2->palette().color(QPalette::Base); };
  SSPanel9 = new GridBackgroundSelector(grid, c);
  SSPanel9->addGrid(VSGd1);
}

// Passes mouse releases inside the print options panel on to the options popup. It returns false,
// so the control under the pointer still gets its event.
bool WorkAreaScreen::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && watched != client() && watched->parent() && SSPanel80 &&
      SSPanel80->isAncestorOf(qobject_cast<QWidget*>(watched))) {
    OptionsPopupMenu(static_cast<QMouseEvent*>(e)->button());
    return false;
  }
  return Screen::eventFilter(watched, e);
}

QAction* WorkAreaScreen::item(QMenu* menu, const QString& caption, const QString& name, bool enabled) {
  QAction* a = ui::addMenuItem(menu, caption, name);
  a->setEnabled(enabled);
  return a;
}

// Builds the three menus with their starting states; SwitchSection and the PrepareOptionsMenu and
// PrepareUtilitiesMenu steps change these later.
void WorkAreaScreen::createMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  // The array index is the tab number, so the handlers below can hand it straight to
  // OpenTabFromMenu.
  mOTab[2] = item(mO, QStringLiteral("&Information Advisor"), QStringLiteral("mOTab(2)"), true);
  mOTab[3] = item(mO, QStringLiteral("&Tools and Program Information"), QStringLiteral("mOTab(3)"), true);
  mOTab[4] = item(mO, QStringLiteral("&Exit Program"), QStringLiteral("mOTab(4)"), true);
  mO->addSeparator();
  mOClip = item(mO, QStringLiteral("&Copy to Clipboard"), QStringLiteral("mOClip"), false);
  mO->addSeparator();
  mOArchive = item(mO, QStringLiteral("Create Archive of Policy, etc."), QStringLiteral("mOArchive"), false);
  mOArchiveV = item(mO, QStringLiteral("View Archived Policies, etc."), QStringLiteral("mOArchiveV"), true);
  mO->addSeparator();
  mOFont = item(mO, QStringLiteral("&Font Select"), QStringLiteral("mOFont"), false);
  mO->addSeparator();
  mOSpell = item(mO, QStringLiteral("&Spell Check"), QStringLiteral("mOSpell"), false);
  mO->addSeparator();
  mOThes = item(mO, QStringLiteral("&Thesaurus"), QStringLiteral("mOThes"), false);
  mO->addSeparator();
  mODel = item(mO, QStringLiteral("&Delete Item from Grid"), QStringLiteral("mODel"), false);
  mOCl = item(mO, QStringLiteral("&Clear Grid"), QStringLiteral("mOCl"), true);
  mOIn = item(mO, QStringLiteral("&Insert Row"), QStringLiteral("mOIn"), true);
  mOprint = item(mO, QStringLiteral("&Print Options"), QStringLiteral("mOprint"), true);
  // Kept as a member, unlike the other separators, because it is shown and hidden together with
  // the two print-all items.
  mO8 = mO->addSeparator();
  mO8->setObjectName(QStringLiteral("mO8"));
  mOPrintAll = item(mO, QStringLiteral("Print &All Current Policies/Docs Only"), QStringLiteral("mOPrintAll"), false);
  mOPrintAll1 = item(mO, QStringLiteral("Print All Current Policies/Docs Only - &With Page Breaks"),
                     QStringLiteral("mOPrintAll1"), false);
  // Hidden and disabled until the print options of the documents show them.
  mO8->setEnabled(false);
  for (QAction* a : {mO8, mOPrintAll, mOPrintAll1}) a->setVisible(false);
  mO->addSeparator();
  mOSave = item(mO, QStringLiteral("&Save"), QStringLiteral("mOSave"), false);
  mO->addSeparator();
  mORATitle = item(mO, QStringLiteral("&Add/Edit/Delete Button Titles"), QStringLiteral("mORATitle"), false);
  setOptionsMenu(mO);

  mU = bar->addMenu(QStringLiteral("Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUBack = item(mU, QStringLiteral("&Backup User Created Files"), QStringLiteral("mUBack"), true);
  mURestore = item(mU, QStringLiteral("&Restore User Created Files"), QStringLiteral("mURestore"), true);
  mU->addSeparator();
  mUExport = item(mU, QStringLiteral("Export File in Excel/Spreadsheet Format"), QStringLiteral("mUExport"), true);

  mH = bar->addMenu(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  struct HelpItem {
    QAction** item;
    const char* caption;
    const char* name;
    int topic;
  };
  // Each row holds the address of a member, so the loop below both creates the item and stores it
  // in the right place.
  const HelpItem help[] = {
      {&mHI, "&Program Overview", "mHI", 1000},
      {&mHBackup, "&Backing up and Restoring Data/Files", "mHBackup", 1002},
      {&mHSceen, "&Company/Employee Data Area", "mHSceen", 3010},
      {&mHToDo, "Company To Do List", "mHToDo", 2009},
      {&mHArchiveCreate, "Create/View - Archives of Policies,  etc.", "mHArchiveCreate", 1005},
      {&mHPrint, "&Print", "mHPrint", 1014},
  };
  for (const HelpItem& h : help) {
    *h.item = item(mH, QString::fromLatin1(h.caption), QString::fromLatin1(h.name), true);
    // Copied so that the handler owns its value: the table is gone once this method ends.
    const int topic = h.topic;
    ui::onMenuClick(*h.item, this, [this, topic] { OpenHelpTopic(topic); });
    mH->addSeparator();
  }
  mHA = item(mH, QStringLiteral("&About Quillmere"), QStringLiteral("mHA"), true);
  ui::onMenuClick(mHA, this, [] { showScreen(QStringLiteral("About1"), ShowMode::Modal); });

  // What each menu does as it opens.
  connect(mO, &QMenu::aboutToShow, this, &WorkAreaScreen::PrepareOptionsMenu);
  connect(mU, &QMenu::aboutToShow, this, &WorkAreaScreen::PrepareUtilitiesMenu);
  connect(mH, &QMenu::aboutToShow, this, &WorkAreaScreen::OpenHelpForSection);

  for (int i = 2; i <= 4; ++i) ui::onMenuClick(mOTab[size_t(i)], this, [this, i] { OpenTabFromMenu(i); });
  ui::onMenuClick(mUBack, this, [this] { BackupCompanyFiles(); });
  ui::onMenuClick(mURestore, this, [this] { RestoreCompanyFiles(); });
  // These items look up their handler at the click, so the panels may register theirs after the
  // menus are built.
  for (QAction* a : {mOClip, mOArchive, mOArchiveV, mOFont, mOSpell, mOThes, mODel, mOCl, mOIn, mOprint, mOPrintAll,
                     mOPrintAll1, mOSave, mORATitle, mUExport}) {
    ui::onMenuClick(a, this, [this, a] { runMenuCommand(a); });
  }
}

// A second handler for the same item replaces the first. A null item is ignored.
void WorkAreaScreen::setMenuCommand(QAction* a, std::function<void()> handler) {
  if (a) commands_.insert(a, std::move(handler));
}

// An item without a handler, or with an empty one, tells the user that the function is not
// available, naming it by its caption.
void WorkAreaScreen::runMenuCommand(QAction* a) {
  if (!a) return;
  const auto it = commands_.constFind(a);
  if (it != commands_.constEnd() && *it) {
    (*it)();
    return;
  }
  ShowNotAvailable(withoutAccessKeys(a->text()));
}

// The panels of the other folders are created and connected here.
void WorkAreaScreen::attachPanels() {
  attachDocumentPanel(*this);
  ToDoPanel1 = attachToDoPanel(*this);
  Printing = attachPrinting(*this);
}

// ---- Looks

void WorkAreaScreen::setSectionLook(int index, bool current) {
  // The bevel width is state as well as looks: 0 marks the current section, and SwitchSection
  // ignores a press on such a button. Changing the width for appearance alone would break that
  // test.
  ui::CommandButton* b = SSCommand11(index);
  if (!b) return;
  b->setForeColour(current ? ui::kCurrentCaptionColour : ui::kOtherCaptionColour);
  b->setBevelWidth(current ? 0 : 2);
  if (current) b->setCursor(Qt::IBeamCursor);
  else b->setCursor(ui::handCursor());
}

void WorkAreaScreen::setTabLook(int index, bool selected) {
  // As with the sections, a bevel width of 0 marks the selected tab, and selectTab reads it back.
  ui::CommandButton* b = SSCommand4(index);
  if (!b) return;
  b->setForeColour(selected ? ui::kCurrentCaptionColour : ui::kOtherCaptionColour);
  b->setBevelWidth(selected ? 0 : 2);
  if (selected) b->setCursor(Qt::IBeamCursor);
  else b->setCursor(ui::handCursor());
}

// Record i goes to slot i; slot 0 is not touched, and the table's size limits the loop. If the
// file can't be opened, the slots read are emptied, so no old status stays behind.
void WorkAreaScreen::readStatuses(int last) {
  RecordFile file(ProgramFolder::filePath(QStringLiteral("Stat1.Fil")), 20);
  const bool open = file.open(true);
  for (int i = 1; i <= last && i < int(fields_.DocumentStatusTable.size()); ++i) {
    fields_.DocumentStatusTable[size_t(i)] =
        open ? decodeItem(ItemKind::Text, file.readStored(i)).toString() : QString();
  }
  file.close();
}

bool WorkAreaScreen::printOptionsShown() const { return SSPanel80 && SSPanel80->isShown(); }

QVariant WorkAreaScreen::GridBackgroundChoice() const { return SSPanel9->GridBackgroundChoice(); }

// ---- Load

void WorkAreaScreen::LoadWorkArea() {
  // Sets the starting values, restores the stored display settings and lets the attached parts
  // load, then selects the first tab. The settings sentinel is raised around the middle steps
  // only; the to-do part loads after it is lowered.
  ProgramState& state = programState();
  fields_.PressedSectionIndex = 0;
  fields_.PressedAdditionalButton = 99;
  LetPendingEventsRun();
  readStatuses(68);
  state.SectionSelector = 0;
  run(documents.onLoad);
  // The Start Screen's place was taken before this load (the screen base's hand-over).
  LetPendingEventsRun();

  // The printer font starts as the editor's design font.
  PrinterFont& font = state.PrinterFontSettings;
  font.PrinterFontName = QStringLiteral("Times New Roman");
  font.PrinterFontSize = 12;
  font.PrinterFontBold = false;
  font.PrinterFontItalic = false;

  // While this is set, the handlers of the print option boxes lay nothing out.
  SettingsLoadingSentinel = true;
  SSPanel80->setLoadingSettings(true);

  // The selector stands centred on the Start Screen's width.
  Screen* start = Screen::find(QStringLiteral("Startfrm"));
  // Without a Start Screen the work area's own width is used. For a width of 15100 twips and a
  // selector 7000 wide, the left edge is 7550 - 3500 = 4050.
  const double startWidth = start ? start->widthTwips() : widthTwips();
  const double left = startWidth / 2 - GridBackgroundSelector::designSize().width() / 2.0;
  // Its left edge stays inside the work area, whatever the Start Screen's width.
  SSPanel9->move(std::max(0, twipsToPixelsX(left)), twipsToPixelsY(400));
  SSPanel9->loadTilePictures();

  QVariant textColour;
  {
    // The braces end the settings file's scope right after the read. If no colour is stored the
    // variant stays invalid, and the grid takes colour number 0.
    SettingsStore::Bracket file(settings::GColor3);
    textColour = file.read(settings::WorkAreaGridTextColour.record, settings::WorkAreaGridTextColour.kind);
  }
  const QColor gridText = colourFromNumber(textColour.isValid() ? textColour.toLongLong() : 0);
  VSGd1->setForeColour(gridText);
  SSPanel80->restoreGuideLines();
  LetPendingEventsRun();

  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  SSPanel80->showOrientation();
  Printing->onLoad();
  SSPanel1->hide();
  LetPendingEventsRun();

  // Whatever the load filled in does not count as a change by the user.
  fields_.UnsavedChangesFlag = 0;
  SettingsLoadingSentinel = false;
  SSPanel80->setLoadingSettings(false);

  // The casts are needed because a braced list in a for loop must have one common element type.
  for (QWidget* panel : {static_cast<QWidget*>(SSPanel80), static_cast<QWidget*>(SSPanel80->sample())}) {
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, Label2->backColour());
    panel->setPalette(pal);
  }
  run(toDo.onLoad);

  // The checker also tells onResize that the load has come this far: before it exists, size
  // changes are ignored.
  spell_ = std::make_unique<SpellChecker>();
  buildAutoReplaceList(*spell_);

  font.PrinterFontUnderline = false;
  font.PrinterFontStrikethru = false;
  // The stored value is passed on as read, so it is an invalid variant when there is no stored
  // colour.
  font.PrinterFontColour = textColour;

  for (int i = 0; i <= 11; ++i) {
    if (ui::CommandButton* b = SSCommand11(i)) b->setForeColour(ui::kOtherCaptionColour);
  }
  panels3_[2]->hide();
  panels3_[3]->hide();
  tabs_[0]->setForeColour(ui::kCurrentCaptionColour);

  if (state.DisplayMode == DisplaySize::FullScreen) SizePanelsToWindow();

  LetPendingEventsRun();
  // Ends by pressing button 0, so the work area starts in the empty section under the company
  // buttons.
  SelectMainTab(0);
  SSPanel10->show();
  SSPanel10->setFocus();
  LetPendingEventsRun();
}

// In the full-screen display the grid, to-do and backdrop panels take a share of the
// window's height; the window reaches its maximized size only once it shows, so the shares
// are taken again whenever its size changes.
void WorkAreaScreen::SizePanelsToWindow() {
  // The shares are taken of the height in twips and divided by the scale, because the result is
  // set as a design rectangle. With a height of 12000 and a scale of 1.2, panel 3 gets 0.692 *
  // 12000 / 1.2 = 6920. Panel 2 keeps its height, so its factor of 0 is not used.
  const double h = heightTwips();
  const double sy = scaleY();
  const std::array<double, 4> factors{0.8222, 0.822, 0, 0.692};
  for (int i : {0, 1, 3}) {
    QRect r = designRect(panels3_[size_t(i)]);
    r.setHeight(int(std::lround(factors[size_t(i)] * h / sy)));
    setDesignRect(panels3_[size_t(i)], r);
  }
}

void WorkAreaScreen::onResize() {
  if (programState().DisplayMode == DisplaySize::FullScreen && spell_) SizePanelsToWindow();
}

// ---- Activation

void WorkAreaScreen::ActivateWorkArea() {
  // Either passes straight on to the screen of a tab chosen elsewhere, or puts the work area back
  // to its empty section under the right tab. The cover is shown first, so the changes happen
  // beneath it.
  ProgramState& state = programState();
  fields_.ArchiveViewMode = 0;
  mOArchive->setEnabled(false);
  SSPanel10->show();
  SSPanel10->setFocus();
  LetPendingEventsRun();
  showBusyPointer();
  LetPendingEventsRun();

  // A tab chosen on a tab screen is handed back through SectionSelector.
  if (state.SectionSelector > 1) {
    if (state.SectionSelector == 2) {
      setWindowTitle(QStringLiteral("Information Advisor"));
      // The selector is cleared before the other screen opens. If it kept its value, the next
      // activation would open that screen again instead of showing the work area.
      state.SectionSelector = 0;
      showDefaultPointer();
      showScreenOrNotAvailable(QStringLiteral("InfoAdv"), ShowMode::Modeless,
                               withoutAccessKeys(TabScreen::kTabCaptions[2]));
    } else if (state.SectionSelector == 3) {
      setWindowTitle(QStringLiteral("Tools and Program Information"));
      state.SectionSelector = 0;
      showDefaultPointer();
      showScreenOrNotAvailable(QStringLiteral("ToolsandInfo1"), ShowMode::Modeless,
                               withoutAccessKeys(TabScreen::kTabCaptions[3]));
    } else if (state.SectionSelector == 4) {
      state.SectionSelector = 0;
    }
    showDefaultPointer();
    LetPendingEventsRun();
    return;
  }

  run(documents.hidePrintCopies);
  LetPendingEventsRun();

  // 99 matches no section, so the press on button 0 is not stopped by SwitchSection's test for a
  // repeated index.
  fields_.PressedSectionIndex = 99;
  SSCommand11(0)->press();
  LetPendingEventsRun();

  if (state.SectionSelector == 0) tabs_[0]->press();
  else if (state.SectionSelector == 1) tabs_[1]->press();

  if (ui::CommandButton* size = SSPanel80->enlargeButton()) size->move(size->x(), SSPanel80->toPixelsY(100));
  SSPanel80->recordNormalSize();
  LetPendingEventsRun();

  run(toDo.onActivate);
  run(documents.LayOutSafeguardGrid);
  LetPendingEventsRun();

  SSPanel10->show();
  // Does nothing if the press above has already drawn this tab as selected.
  SelectMainTab(fields_.CurrentMainTab);
  SSPanel10->setFocus();
  LetPendingEventsRun();
  showDefaultPointer();
}

// ---- Keys

int WorkAreaScreen::SetF1HelpTopic() const {
  // Sections 7 and 8 are tested before the print options, so F1 keeps their own topics even with
  // that panel open. OpenHelpForSection tests in a different order.
  if (fields_.SectionNumber == 7) return 5150;
  if (fields_.SectionNumber == 8) return 3048;
  if (printOptionsShown()) return 1014;
  if (fields_.SectionNumber == 1) return 2009;
  return 3010;
}

// One key press undoes one thing, the innermost first: the date picker, the button title panel,
// the enlarged preview, then the print options. With none of them open it presses the exit tab,
// which asks before the program ends.
void WorkAreaScreen::CloseOpenPanelOnEscape() {
  // The to-do date picker closes first, leaving its cell as it was.
  if (toDo.CloseToDoDatePickerOnEscape && toDo.CloseToDoDatePickerOnEscape()) return;
  if (documents.buttonTitlePanelShown && documents.buttonTitlePanelShown()) {
    run(documents.SaveButtonTitles, 1);
    return;
  }
  if (SSPanel80->isShown() && SSPanel80->isEnlarged()) {
    SSPanel80->TogglePreviewSize();
    return;
  }
  if (SSPanel80->isShown()) {
    SSPanel80->ExitPrintOptions();
    fields_.PrintAllMarker = 0;
    return;
  }
  tabs_[4]->press();
}

// ---- Closing

void WorkAreaScreen::ReturnToStartScreen() {
  // Saving is offered before the to-do marks and item names are cleared and the to-do part is told
  // to close, while the entries are still there.
  if (fields_.UnsavedChangesFlag != 0) PromptSaveDocumentChanges();
  fields_.UnsavedChangesFlag = 0;
  fields_.ToDoGridEditMark = 0;
  fields_.ToDoEntryKeyMark = 0;
  fields_.ToDoItemNames.clear();
  run(toDo.onClose);
  LetPendingEventsRun();
  // The screen base then gives the Start Screen the work area's place and size (a maximized
  // Start Screen keeps its own) and shows it.
}

// The result is true whatever the user answers: the question settles whether to save, not whether
// to leave. It does not look at the unsaved-changes flag itself.
bool WorkAreaScreen::askToSaveBeforeExit() {
  PromptSaveDocumentChanges();
  return true;
}

// The flag drops after either answer. Choosing not to save gives the changes up, and the user is
// not asked about them again at the next step.
void WorkAreaScreen::PromptSaveDocumentChanges() {
  const int answer =
      message(QStringLiteral("Save changes/entries before next action?"), 36, QStringLiteral("Save Changes?"));
  if (answer == AnswerYes && documents.SaveWorkArea) documents.SaveWorkArea();
  fields_.UnsavedChangesFlag = 0;
  LetPendingEventsRun();
}

// ---- Section switching

void WorkAreaScreen::SwitchSection(int index) {
  // Leaves the old section and builds the new one in a fixed order: offer to save, hide the
  // panels, empty the editor, set SectionNumber, set the commands, then let the owning part fill
  // the section. SectionNumber names the old section until the editor is empty, so hooks that run
  // before that point still see it.
  ui::CommandButton* pressed = SSCommand11(index);
  if (!pressed) return;
  // Two tests for "already here": the look of the button and the index last pressed. Callers that
  // need a switch to section 0 set the index to 99 beforehand.
  if (pressed->bevelWidth() == 0 || fields_.PressedSectionIndex == index) return;

  // Asked anew at each use, because the hooks in between may change the chosen view. With the
  // disclaimer view selected, no save question is asked.
  auto disclaimer = [this] { return documents.disclaimerViewSelected && documents.disclaimerViewSelected(); };
  fields_.DocumentChosenFlag = 0;
  for (ui::CommandButton* b : sections_) b->setCursor(ui::handCursor());
  if (!disclaimer() && fields_.UnsavedChangesFlag != 0) PromptSaveDocumentChanges();
  run(documents.beginSwitch, index);
  mOArchive->setEnabled(false);

  // The sections that are screens of their own change nothing more here.
  if (const QString screen = sectionScreen(index); !screen.isEmpty()) {
    // Leaves before the pressed index and the button looks change, so the same button works again
    // when the user comes back. The save question has already been asked by now.
    showScreenOrNotAvailable(screen, ShowMode::Modeless, kSectionCaptions[size_t(index)]);
    LetPendingEventsRun();
    return;
  }

  if (index != 0) {
    SSPanel10->hide();
  } else {
    SSPanel10->show();
    SSPanel10->setFocus();
  }
  fields_.ArchiveViewMode = 0;
  mOArchive->setEnabled(false);
  fields_.LastFoundPosition = 0;
  fields_.InsertionSearchStart = 1;
  fields_.SectionButtonCaption = pressed->caption();
  fields_.PressedSectionIndex = index;
  if (index == 7) {
    showBusyPointer();
    LetPendingEventsRun();
  }
  // Only the to-do list can be exported.
  mUExport->setEnabled(index == 1);
  run(documents.arrangeForSection, index);
  LetPendingEventsRun();
  mORATitle->setEnabled(false);

  // The statuses are read from the file again at each opening of a document section, so changes
  // saved since the last switch show.
  if (index >= 2) readStatuses(42);
  for (int i = 0; i < 4; ++i) panels3_[size_t(i)]->hide();
  // The to-do list's export panel closes with its section.
  if (index != 1 && toDo.exportPanelShown && toDo.exportPanelShown()) run(toDo.hideExportPanel);
  run(documents.resetForSection, index);
  // The looks are redrawn for the whole row, so that exactly one button has the bevel width of 0
  // that the test at the top relies on.
  for (int i = 0; i < kSectionCount; ++i) setSectionLook(i, false);
  setSectionLook(index, true);
  if (index <= 1) {
    panels3_[size_t(index)]->show();
  } else {
    run(documents.showDocumentFrame, index);
    panels3_[3]->show();
  }

  // The first question cleared the flag, so a second one appears only if the flag stands again by
  // now, for instance when the disclaimer view held the first one back.
  if (!disclaimer() && fields_.UnsavedChangesFlag != 0) PromptSaveDocumentChanges();
  LetPendingEventsRun();
  fields_.UnsavedChangesFlag = 0;

  mOClip->setEnabled(index >= 2);
  for (QAction* a : {mODel, mOCl, mOIn, mOSave}) a->setEnabled(index == 1);

  // The marker is raised just for the emptying of the editor, and the unsaved flag is cleared
  // after it, so that the program's own change is not taken for the user's.
  fields_.SkipNextChangeMarker = 9;
  run(documents.emptyEditor);
  fields_.UnsavedChangesFlag = 0;
  fields_.SkipNextChangeMarker = 0;
  // From here on help, printing and the hooks go by the new section.
  fields_.SectionNumber = index;

  if (index == 7) {
    fields_.PressedAdditionalButton = 99;
    LetPendingEventsRun();
    run(documents.titlesForSection, index);
    // Button titles can be edited in section 7 alone; the command was switched off above for the
    // rest.
    mORATitle->setEnabled(true);
    showDefaultPointer();
  } else {
    run(documents.titlesForSection, index);
  }

  // On the first tab, section 2 gives "Company Data - Company Agreements/Docs". Section 0 has no
  // caption, so the window then shows the tab's title by itself.
  QString tabTitle = trimBlanks(tabToolTip(fields_.CurrentMainTab));
  if (tabTitle.isEmpty()) tabTitle = QStringLiteral("Company Data");
  fields_.SectionCaption = tabTitle + QStringLiteral(" - ") + kSectionCaptions[size_t(fields_.SectionNumber)];
  setWindowTitle(index == 0 ? tabTitle : fields_.SectionCaption);
  LetPendingEventsRun();

  const int section = fields_.SectionNumber;
  if (section <= 1) {
    SSPanel1->hide();
    for (QAction* a : {mOFont, mOSpell, mOThes, mOSave}) a->setEnabled(false);
    mOprint->setEnabled(true);
  } else {
    for (QAction* a : {mOFont, mOSpell, mOThes, mOSave}) a->setEnabled(true);
    // The menu's print command starts disabled in the document sections. Of sections 7 to 11, the
    // step further down turns it on for 8.
    mOprint->setEnabled(false);
    SSPanel1->setBackColour(Label1->backColour());
    SSPanel1->show();
    // The panel takes the focus as the section opens: a screen reader reads the section's name.
    SSPanel1->setAccessibleName(kSectionCaptions[size_t(section)]);
    SSPanel1->setFocus();
  }
  run(documents.editorShown, section);

  if (section == 1) {
    run(toDo.openSection);
    mOSave->setEnabled(false);
    LetPendingEventsRun();
    // Filling the list is not a change by the user, so the flag is cleared once the section is
    // open.
    fields_.UnsavedChangesFlag = 0;
  } else if (section >= 2) {
    run(documents.sectionSteps, section);
    if (section >= 7) {
      // The sections whose editing commands their own layout governs.
      for (QAction* a : {mOprint, mOSave, mOFont, mOThes, mOSpell}) a->setEnabled(section == 8);
      // ArchiveViewMode was set to 0 earlier in this switch, so the item is enabled only if the
      // section's own steps have set the mode to 1 since.
      if (section == 8) mOArchive->setEnabled(fields_.ArchiveViewMode == 1);
      else mOArchive->setEnabled(false);
    }
    fields_.UnsavedChangesFlag = 0;
  }

  if (index >= 2) {
    run(documents.showDocumentFrame, index);
    // The upper band appears last, after the document part has filled the section beneath it.
    panels3_[2]->show();
  }
  run(documents.finishSwitch, index);
  if (index == 0) {
    // The hooks above may have moved the focus or shown something, so the empty section puts its
    // cover up again at the end.
    SSPanel10->show();
    SSPanel10->setFocus();
  }
  // Repaint what the switch uncovered: the gaps between the buttons of the new section keep
  // no bits of the old section's captions.
  client()->update();
  LetPendingEventsRun();
}

// ---- Tabs

void WorkAreaScreen::SelectMainTab(int index) { selectTab(index, false); }

// force skips the test for an already selected tab. A declined exit needs that: the exit choice
// leaves the old tab's look alone, so a plain call would return at once and CurrentMainTab would
// stay at 4.
void WorkAreaScreen::selectTab(int index, bool force) {
  // Index 5 is let through although it has no title: it closes the to-do list's export panel in
  // the switch below.
  if (index < 0 || index > 5) return;
  ui::CommandButton* button = SSCommand4(index);
  if (!force && button && button->bevelWidth() == 0) return;
  // The tab drawn selected before this choice: a declined choice goes back to it.
  int before = 0;
  // Must be read before the looks are reset below. Only tabs 0 and 1 can be drawn as selected, and
  // 0 is assumed if neither is.
  for (int i = 0; i <= 1; ++i) {
    if (tabs_[size_t(i)]->bevelWidth() == 0) before = i;
  }
  ProgramState& state = programState();

  SSPanel10->show();
  SSPanel10->setFocus();
  LetPendingEventsRun();
  // The exit tab changes no looks, because the user may still decline to leave.
  if (index != 4) {
    for (int i = 0; i < kTabCount; ++i) setTabLook(i, false);
  }
  if (index <= 1) setTabLook(index, true);
  state.SectionSelector = qint16(index);
  // Asked here, before button 0 is pressed further down, because that press empties the editor.
  if (fields_.UnsavedChangesFlag != 0 && !(documents.disclaimerViewSelected && documents.disclaimerViewSelected()))
    PromptSaveDocumentChanges();
  fields_.UnsavedChangesFlag = 0;
  // The cover takes the focus over the tab's section buttons and is read by the tab's name.
  if (index <= 1) SSPanel10->setAccessibleName((index == 0 ? SSFrame1 : SSFrame6)->accessibleName());
  SSPanel10->show();
  SSPanel10->setFocus();
  LetPendingEventsRun();
  fields_.CurrentMainTab = index;
  const QString title = trimBlanks(tabToolTip(index));
  setWindowTitle(title.isEmpty() ? QStringLiteral("Company Data") : title);
  if (index < 4) SSPanel1->hide();
  LetPendingEventsRun();
  showBusyPointer();

  switch (index) {
    case 0:
      LetPendingEventsRun();
      // The old frame is hidden before the new one is shown, as both occupy the same place.
      SSFrame6->hide();
      SSFrame1->show();
      break;
    case 1:
      LetPendingEventsRun();
      SSFrame1->hide();
      SSFrame6->show();
      break;
    case 2:
    case 3: {
      LetPendingEventsRun();
      const QString name = index == 2 ? QStringLiteral("InfoAdv") : QStringLiteral("ToolsandInfo1");
      // The selector goes back to the earlier tab as well. Otherwise the next activation would try
      // once more to open a screen that is not there.
      if (!isScreenRegistered(name)) {
        // Nothing takes the work area's place: the tab chosen before comes back.
        state.SectionSelector = qint16(before);
        showDefaultPointer();
        ShowNotAvailable(withoutAccessKeys(TabScreen::kTabCaptions[size_t(index)]));
        reselectAfterDecline(before);
      } else {
        showScreen(name, ShowMode::Modeless);
      }
      break;
    }
    case 4: {
      showDefaultPointer();
      if (ExitProgramQuestion()) {
        // The method returns straight after the program is ended, so no button is pressed on a
        // closed screen.
        close();
        endProgramNow();
        return;
      }
      reselectAfterDecline(before);
      break;
    }
    case 5: run(toDo.hideExportPanel); break;
    default: break;
  }
  // Brings every tab choice back to the empty section. After a declined choice the inner call has
  // done this already, and SwitchSection ignores the repeated press.
  if (ui::CommandButton* zero = SSCommand11(0)) zero->press();
  showDefaultPointer();
}

// Cannot go round in circles: the tab passed back is 0 or 1, and neither of these can be declined.
void WorkAreaScreen::reselectAfterDecline(int tab) { selectTab(tab, true); }

// ---- Menus

void WorkAreaScreen::PrepareOptionsMenu() {
  // Worked out each time the menu opens: copying needs text other than blanks in the editor, which
  // overrides the state the last switch set. The insert command is adjusted in the to-do section
  // alone, where it needs a highlighted grid.
  const QString text = documents.editorText ? documents.editorText() : QString();
  mOClip->setEnabled(!trimBlanks(text).isEmpty());
  run(toDo.HideToDoDatePicker);
  if (fields_.SectionNumber == 1) mOIn->setEnabled(toDo.gridHighlightOn && toDo.gridHighlightOn());
}

void WorkAreaScreen::OpenTabFromMenu(int index) {
  // The print options are closed before the tab changes, and the marker is cleared so that no
  // print-all is repeated later.
  if (SSPanel80->isShown()) {
    SSPanel80->hidePanel();
    fields_.PrintAllMarker = 0;
    LetPendingEventsRun();
  }
  if (ui::CommandButton* b = SSCommand4(index)) b->press();
}

void WorkAreaScreen::PrepareUtilitiesMenu() {
  // Backup and restore are blocked for as long as the print options are open.
  const bool printing = SSPanel80->isShown();
  mUBack->setEnabled(!printing);
  mURestore->setEnabled(!printing);
}

void WorkAreaScreen::OpenHelpForSection() {
  // A topic of 0 opens nothing, so in the other sections the menu just drops down. Here the print
  // options come first, ahead of sections 7 and 8.
  int topic = 0;
  if (SSPanel80->isShown()) {
    topic = 1014;
  } else if (fields_.SectionNumber == 1) {
    run(toDo.HideToDoDatePicker);
    topic = 2009;
  } else if (fields_.SectionNumber == 7) {
    topic = 5150;
  } else if (fields_.SectionNumber == 8) {
    topic = 3048;
  }
  // The menu stays open: the help window shows without taking the focus.
  if (topic > 0) ContextHelp::open(topic, this, false);
}

void WorkAreaScreen::BackupCompanyFiles() {
  // Saving comes first so that the backup contains the latest entries.
  if (fields_.UnsavedChangesFlag != 0) PromptSaveDocumentChanges();
  BackupUserCreatedFiles();
}

void WorkAreaScreen::RestoreCompanyFiles() {
  // What is shown was loaded before the restore: it is offered for saving first and then
  // dropped, so that nothing older is saved over the restored files.
  if (fields_.UnsavedChangesFlag != 0) PromptSaveDocumentChanges();
  RestoreUserCreatedFiles();
  // Cleared once more after the restore, so that the section switch below does not offer to save
  // over the files just brought back.
  fields_.UnsavedChangesFlag = 0;
  // The status table in memory still describes the files from before the restore, so it is read
  // again.
  readStatuses(68);
  // With 99 as the last index, the press on button 0 is not taken for a repeat, and the restored
  // section is dropped from view.
  fields_.PressedSectionIndex = 99;
  if (ui::CommandButton* zero = SSCommand11(0)) zero->press();
  SelectMainTab(0);
}

}  // namespace qm
