/*
 * Shows one item of contact or employee records at a time beside the names, and searches, sorts,
 * copies, exports, dials and prints what is on show. An option click goes through selectOption and
 * reselectOption to ViewerItemLoader, which reads the records named in List1, fills VSGd1 and sets
 * RowCount, RowTelephone and the count line. Search and View All change SearchActive and then run
 * the same load again. The reports and the clipboard copy take their text from the grid cells, not
 * from the records, so rows the user removed stay out of them. RowTelephone runs parallel to the
 * grid rows, so code that sorts or removes rows has to move both together. Many steps let pending
 * events run, which means other handlers, even closing the screen, can come in the middle of a
 * method.
 */
#include "viewers/recordviewergrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "files/nameindexentry.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "frame/weblink.h"
#include "panels/printpreviewpanel.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/colour.h"
#include "platform/dialogs.h"
#include "platform/format.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printerfont.h"
#include "platform/print/printlayout.h"
#include "platform/serial/modemport.h"
#include "platform/twips.h"
#include "viewers/viewerreports.h"

namespace qm {
namespace {

// The smallest row count the grid is given, heading included: 5 listed names still make 19 rows,
// one heading, 5 names and 13 blanks. Code that needs to know whether a row holds a record must
// compare with RowCount or test for a blank name, not rely on rows().
constexpr int kMinRows = 19;
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

QFont designFont() {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8);
  return f;
}

// The grid's font as the clipboard copy measures it: without kerning or shaping, so the
// width of a line is the sum of the widths of its parts.
QFont measureFont() {
  QFont f = designFont();
  f.setKerning(false);
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// The icons, drawn by the program: a telephone, a globe and a small picture, 32 by 32.
QPixmap drawIcon(ViewerIcon kind, bool picture = false) {
  // Coordinates are pixels inside the 32 by 32 square. A true picture flag wins over kind, so its
  // callers pass ViewerIcon::None with it; None without the flag would fall to the last branch and
  // draw the red telephone.
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  if (picture) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(3, 5, 26, 22);
    p.setBrush(QColor(90, 160, 230));
    p.drawRect(6, 8, 20, 12);
    p.setBrush(QColor(60, 140, 60));
    p.drawPolygon(QPolygon({QPoint(6, 20), QPoint(13, 12), QPoint(19, 18), QPoint(22, 15), QPoint(26, 20)}));
  } else if (kind == ViewerIcon::Web) {
    p.setPen(QPen(QColor(20, 60, 140), 1.5));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(3, 3, 26, 26);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(10, 3, 12, 26);
    p.drawLine(3, 16, 29, 16);
    p.drawLine(5, 10, 27, 10);
    p.drawLine(5, 22, 27, 22);
    p.drawLine(16, 3, 16, 29);
  } else {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(kind == ViewerIcon::DialBusiness ? QColor(40, 80, 160) : QColor(180, 30, 30));
    p.drawRoundedRect(5, 14, 22, 14, 3, 3);
    p.drawRoundedRect(3, 6, 26, 6, 3, 3);
    p.setBrush(QColor(230, 230, 230));
    // Nine keys of 3 by 3 at a pitch of 4: columns start at x 10, 14 and 18, rows at y 16, 20 and
    // 24, which keeps them inside the body drawn from (5, 14).
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) p.drawRect(10 + c * 4, 16 + r * 4, 3, 3);
  }
  return pm;
}

// The display-mode line: its "&" underlines the next letter, as on the command buttons.
class ModeLabel : public ui::Label {
 public:
  using ui::Label::Label;

 protected:
  // Replaces the base label's painting completely, so the text colour for the disabled state has
  // to be picked here too. Qt::TextShowMnemonic is what turns the "&" into an underline.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setFont(font());
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(isEnabled() ? foreColour() : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(rect(), int(Qt::AlignLeft | Qt::AlignTop) | Qt::TextShowMnemonic, caption());
  }
};

// The report kind of each viewer, kept while the program runs.
int& reportKindOf(RecordKind kind) {
  // Function statics outlive the screen object, so a viewer that is closed and opened again still
  // finds its last kind. The function returns a reference, which lets the getter and the setter
  // share it. Kind 6 is the complete report; other values print the list report.
  static int contact = 0;
  static int employee = 0;
  return kind == RecordKind::Contact ? contact : employee;
}

// Places on the print options panel (twips inside it).
constexpr int kPrintColumnLeft = 7440;
constexpr int kColumnTop = 2330;  // the shared column starts under the report's options
constexpr QRect kPreviewRect(45, 60, 7300, 7335);

}  // namespace

// Must run before a viewer is opened by name, since it makes both screen classes known to the
// screen registry.
void registerViewerScreens() {
  registerScreenClass<ContactViewerScreen>();
  registerScreenClass<EmployeeViewerScreen>();
}

RecordViewerGrid::RecordViewerGrid(const ViewerTable& table)
    : Screen(QString::fromLatin1(table.name), QSize(kDesignWidth, kDesignHeight)), table_(table), files_(table.kind) {
  resize(twipsToPixels(QSize(kDesignWidth, kDesignHeight)));
  buildControls();
  buildMenus();
  // Indexed by grid row: entry 0 belongs to the heading and stays unused, leaving entries for rows
  // 1 to 25000. The length is kept constant by appending an empty string whenever an entry is
  // removed.
  RowTelephone.resize(25001);
}

RecordViewerGrid::~RecordViewerGrid() = default;

// Places are in twips of the design size and relative to the parent. Controls that belong to one
// record kind stay unset for the other, which is why later code tests VSGd2, Image2(i) and Image5
// before using them.
void RecordViewerGrid::buildControls() {
  const QColor face = QApplication::palette().color(QPalette::Button);
  Label4 = place(new ui::Label(client()), QStringLiteral("Label4"), QRect(0, 0, 100, 100));
  Label4->setBackColour(face);
  Label4->hide();
  // Stays hidden; its palette is the plain look that Text1 takes now and goes back to when it
  // loses the focus.
  Text2 = place(new QLineEdit(client()), QStringLiteral("Text2"), QRect(0, 0, 100, 100));
  Text2->hide();
  setBackgroundColour(Label4->backColour());

  Panel3D1 = place(new ui::Panel3D(client()), QStringLiteral("Panel3D1"), QRect(285, 0, kPanelWidth, kPanelHeight));
  Panel3D1->setBackColour(face);
  Panel3D1->setBevelOuter(ui::Bevel::Raised);
  Panel3D1->hide();  // the first activation places and shows it

  // The option column.
  Panel3D2 = place(new ui::Panel3D(Panel3D1), QStringLiteral("Panel3D2"), QRect(75, 75, 3000, kPanelHeight - 150));
  Panel3D2->setBackColour(face);
  Panel3D2->setBevelInner(ui::Bevel::Inset);
  Frame1 = place(new ui::Panel3D(Panel3D2), QStringLiteral("Frame1"), QRect(75, 60, 2850, 4440));
  Frame1->setBackColour(face);
  Frame1->setCaption(QStringLiteral("Select Information to View"));
  Frame1->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(Frame1, designFont());
  const int n = table_.optionCount();
  // Shrinks the spacing when there are many options so that they fit the frame. With 10 options
  // 4000 / 10 is 400 and the limit of 300 applies; with 20 the pitch is 200, each button is 185
  // high and the last one starts at 330 + 19 * 200 = 4130, inside the 4440 of the frame. An empty
  // option table would divide by zero, so a table needs at least one option.
  const int pitch = std::min(300, 4000 / n);
  for (int i = 0; i < n; ++i) {
    auto* o = place(new QRadioButton(Frame1), QStringLiteral("Option3D1_%1").arg(i),
                    QRect(150, 330 + i * pitch, 2600, pitch - 15));
    o->setText(QString::fromLatin1(table_.options[size_t(i)].caption));
    setDesignFont(o, designFont());
    Option3D1.set(i, o);
    // Connected to clicked and not to toggled: setChecked does not emit clicked, so reselectOption
    // can tick a button from code without starting a second load.
    connect(o, &QRadioButton::clicked, this, [this, i] { selectOption(i); });
  }
  // Marks the first view without loading it; the rows come later, from LoadNameList.
  Option3D1(table_.firstView)->setChecked(true);
  selected_ = table_.firstView;

  const int iconTop = 4600;
  // Makes a hidden, clickable picture. The dial and web icons are all put at x 150 because
  // ViewerItemLoader hides them and then shows at most the one that fits the item.
  auto icon = [&](const QString& name, int x, const QPixmap& pm, const QString& tip) {
    auto* p = place(new ui::Picture(Panel3D2), name, QRect(x, iconTop, 480, 480));
    p->setPicture(pm);
    p->setToolTip(tip);
    p->setHandPointer(true);
    p->hide();
    return p;
  };
  const QString dialTip = QStringLiteral("Dial Selected Phone Number");
  Image2.set(0, icon(QStringLiteral("Image2_0"), 150, drawIcon(ViewerIcon::DialPersonal), dialTip));
  if (table_.kind == RecordKind::Contact) {
    Image2.set(1, icon(QStringLiteral("Image2_1"), 150, drawIcon(ViewerIcon::DialBusiness), dialTip));
    Image5 = icon(QStringLiteral("Image5"), 150, drawIcon(ViewerIcon::Web), QStringLiteral("Launch Selected Web Site"));
    connect(Image5, &ui::Surface::clicked, this, &RecordViewerGrid::OpenWebAddressClick);
  } else {
    Image4 =
        icon(QStringLiteral("Image4"), 2250, drawIcon(ViewerIcon::None, true), QStringLiteral("Pictures - Print Only"));
    Image4->show();
    connect(Image4, &ui::Surface::clicked, this, &RecordViewerGrid::SelectPicturePagesView);
  }
  // Only the two dial icons get a "Dialing..." label. An employee screen has no Image2(1), so its
  // loop makes one label.
  for (int i : {0, 1}) {
    if (!Image2(i)) continue;
    auto* l = place(new ui::Label(Panel3D2), QStringLiteral("Label5_%1").arg(i), QRect(700, iconTop + 120, 1400, 255));
    l->setCaption(QStringLiteral("Dialing..."));
    setDesignFont(l, designFont());
    l->hide();
    Label5.set(i, l);
    l->setToolTip(QStringLiteral("Dial Telephone or Mobile"));
    connect(Image2(i), &ui::Surface::clicked, this, [this, i] { DialSelectedNumber(i); });
  }
  if (table_.kind == RecordKind::Contact) {
    Image2.set(2, icon(QStringLiteral("Image2_2"), 2250, drawIcon(ViewerIcon::None, true), QString()));
    Image2(2)->show();
    connect(Image2(2), &ui::Surface::clicked, this, &RecordViewerGrid::SelectPicturePagesView);
  }
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &RecordViewerGrid::DialTimerTick);
  Comm1 = new ModemPort(this);
  Comm1->setObjectName(QStringLiteral("Comm1"));

  auto button = [&](QWidget* parent, const QString& name, const QString& caption, const QRect& r) {
    auto* b = place(new ui::CommandButton(parent), name, r);
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, designFont());
    return b;
  };
  // The inside height of the column. The three buttons are counted up from it at a pitch of 480
  // with a height of 420, which leaves 60 between them and 120 under Exit.
  const int colH = kPanelHeight - 150;
  Command5 =
      button(Panel3D2, QStringLiteral("Command5"), QStringLiteral("&Delete"), QRect(150, colH - 1500, 2700, 420));
  Command2 = button(Panel3D2, QStringLiteral("Command2"), QStringLiteral("&Print Options"),
                    QRect(150, colH - 1020, 2700, 420));
  Command1 = button(Panel3D2, QStringLiteral("Command1"), QStringLiteral("E&xit"), QRect(150, colH - 540, 2700, 420));

  // The grid column.
  const int rightW = kPanelWidth - 3000 - 225;
  Panel3D3 = place(new ui::Panel3D(Panel3D1), QStringLiteral("Panel3D3"), QRect(3150, 75, rightW, kPanelHeight - 150));
  Panel3D3->setBackColour(face);
  Panel3D3->setBevelInner(ui::Bevel::Inset);
  Command6 = button(Panel3D3, QStringLiteral("Command6"), QString::fromLatin1(table_.completeCaption),
                    QRect(90, 90, 1700, 380));
  // The box starts at 1880 and its width ends it exactly where the Search button begins, at rightW
  // - 2500, so widening the button means changing both.
  Text1 = place(new QLineEdit(Panel3D3), QStringLiteral("Text1"), QRect(1880, 110, rightW - 1880 - 2500, 345));
  setDesignFont(Text1, designFont());
  Text1->setAccessibleName(QStringLiteral("Search Text"));
  Text1->setPalette(Text2->palette());
  // Lets eventFilter see the keys and focus changes of the box before the box handles them.
  Text1->installEventFilter(this);
  Command4 =
      button(Panel3D3, QStringLiteral("Command4"), QStringLiteral("&Search"), QRect(rightW - 2500, 90, 1150, 380));
  Command3 =
      button(Panel3D3, QStringLiteral("Command3"), QStringLiteral("&View All"), QRect(rightW - 1290, 90, 1200, 380));
  Label2 = place(new ModeLabel(Panel3D3), QStringLiteral("Label2"), QRect(90, 560, rightW - 180, 255));
  Label2->setCaption(QStringLiteral("Current Display Mode: &View All"));
  setDesignFont(Label2, designFont());
  SSPanel1 = place(new ui::Panel3D(Panel3D3), QStringLiteral("SSPanel1"), QRect(90, 860, rightW - 180, 360));
  SSPanel1->setBackColour(face);
  SSPanel1->setBevelInner(ui::Bevel::Inset);
  QFont title = designFont();
  title.setBold(true);
  setDesignFont(SSPanel1, title);
  // Starts below the heading panel and leaves 480 at the bottom for Label3. VSGd2 gets the same
  // rectangle because it stands in for VSGd1 and is not shown beside it.
  const QRect gridRect(90, 1260, rightW - 180, kPanelHeight - 150 - 1260 - 480);
  VSGd1 = place(new GridControl(Panel3D3), QStringLiteral("VSGd1"), gridRect);
  if (table_.hasSecondGrid) {
    VSGd2 = place(new GridControl(Panel3D3), QStringLiteral("VSGd2"), gridRect);
    VSGd2->hide();
  }
  for (GridControl* g : {VSGd1, VSGd2}) {
    if (!g) continue;
    setDesignFont(g, designFont());
    g->setEditable(GridEditNone);
    g->setHeadingClickSorts(true);
    g->setScrollTips(true);
  }
  Label3 =
      place(new ui::Label(Panel3D3), QStringLiteral("Label3"), QRect(90, gridRect.bottom() + 60, rightW - 180, 300));
  Label3->setAlignment(Qt::AlignCenter);
  setDesignFont(Label3, title);
  // The export panel lies over the grid area and leaves the option column usable.
  SSPanel2 = new SpreadsheetExportPanel(
      SpreadsheetExportSettings::forScreen(table_.kind == RecordKind::Contact ? ExportScreen::ContactViewer
                                                                              : ExportScreen::EmployeeViewer),
      Panel3D3);
  // Placed in pixels when it opens: the panel lays out its own controls at the screen's
  // resolution, so it stays out of the proportional layout that would scale its fonts.
  SSPanel2->setObjectName(QStringLiteral("SSPanel2"));
  SSPanel2->setBackColour(face);
  SSPanel2->setGrid(VSGd1);
  SSPanel2->hide();
  Label1 = place(new ui::Label(Panel3D1), QStringLiteral("Label1"), QRect(0, 0, 10, 10));
  Label1->hide();
  buildPrintPanel();

  connect(Command1, &ui::CommandButton::clicked, this, &RecordViewerGrid::ExitViewer);
  connect(Command3, &ui::CommandButton::clicked, this, &RecordViewerGrid::ViewAllNames);
  connect(Command4, &ui::CommandButton::clicked, this, &RecordViewerGrid::SearchNames);
  connect(Command5, &ui::CommandButton::clicked, this, &RecordViewerGrid::RemoveRowFromView);
  connect(Command2, &ui::CommandButton::clicked, this, &RecordViewerGrid::PrintOptionsClick);
  connect(Command6, &ui::CommandButton::clicked, this, &RecordViewerGrid::ShowCompleteReport);
  connect(VSGd1, &GridControl::clicked, this, &RecordViewerGrid::GridClicked);
  // Passes the direction on as 1 for ascending and 2 for descending, the form CompactSortedGrid
  // tests. The grid has already been sorted when this signal comes, so the handler only has to
  // repair what goes with the rows.
  connect(VSGd1, &GridControl::sorted, this,
          [this](int col, GridSortOrder order) { CompactSortedGrid(col, order == GridSortOrder::Ascending ? 1 : 2); });
  connect(VSGd1, &GridControl::scrollTipWanted, this, &RecordViewerGrid::GridRowStatus);

  connect(this, &Screen::clientMouseReleased, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) {
      // Must be set before PrepareOptionsPopup, which reads it to decide whether Copy is offered
      // and then resets it.
      PopupFromRightButton = 2;
      PrepareOptionsPopup();
    }
  });
  // A right click on a child control is not seen by the screen's own handler above, so each of
  // these controls is connected as well. Controls missing from the list do not open the pop-up
  // this way.
  for (QObject* c : std::initializer_list<QObject*>{Command1, Command2, Command3, Command4, Command5, Frame1, Label2,
                                                    Label3, Panel3D1, Panel3D2, Panel3D3, SSPanel1})
    connectPopup(c);
  for (GridControl* g : {VSGd1, VSGd2})
    if (g)
      connect(g, &GridControl::rightButtonReleased, this, [this](QPoint) {
        PopupFromRightButton = 2;
        PrepareOptionsPopup();
      });
}

void RecordViewerGrid::connectPopup(QObject* control) {
  // One handler for both kinds of control, since their mouseReleased signals carry the same
  // argument but come from unrelated classes. An object of another class is passed over without a
  // connection.
  auto handler = [this](Qt::MouseButton b) {
    if (b != Qt::RightButton) return;
    PopupFromRightButton = 2;
    PrepareOptionsPopup();
  };
  if (auto* s = qobject_cast<ui::Surface*>(control)) connect(s, &ui::Surface::mouseReleased, this, handler);
  else if (auto* c = qobject_cast<ui::CommandButton*>(control))
    connect(c, &ui::CommandButton::mouseReleased, this, handler);
}

void RecordViewerGrid::buildMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  // Belongs to the right-button pop-up. The menu bar uses the same menu, and there the item stays
  // hidden because the Edit menu has its own Copy.
  mOCop = ui::addMenuItem(mO, QStringLiteral("&Copy"), QStringLiteral("mOCop"));
  mOCop->setVisible(false);
  mODel = ui::addMenuItem(mO, QStringLiteral("&Delete"), QStringLiteral("mODel"));
  mOPrt = ui::addMenuItem(mO, QString::fromLatin1(table_.printCaption), QStringLiteral("mOPrt"));
  mO->addSeparator()->setObjectName(QStringLiteral("mO3"));
  mOS = ui::addMenuItem(mO, QStringLiteral("&Search"), QStringLiteral("mOS"));
  mOV = ui::addMenuItem(mO, QStringLiteral("&View All"), QStringLiteral("mOV"));
  mO->addSeparator()->setObjectName(QStringLiteral("mO2"));
  mOE = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOE"));
  mE = bar->addMenu(QStringLiteral("&Edit"));
  mE->setObjectName(QStringLiteral("mE"));
  mOCopy = ui::addMenuItem(mE, QStringLiteral("&Copy"), QStringLiteral("mOCopy"));
  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUExcel = ui::addMenuItem(mU, QStringLiteral("Export File in Excel/Spreadsheet Format"), QStringLiteral("mUExcel"));
  mH = bar->addAction(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  setOptionsMenu(mO);

  // Sends the click through mOCopy, so the pop-up item cannot copy while that action is disabled:
  // QAction::trigger does nothing on a disabled action.
  ui::onMenuClick(mOCop, this, [this] { mOCopy->trigger(); });
  ui::onMenuClick(mODel, this, [this] { RemoveRowFromView(); });
  ui::onMenuClick(mOPrt, this, [this] { ShowPrintOptions(); });
  ui::onMenuClick(mOS, this, [this] { SearchNames(); });
  ui::onMenuClick(mOV, this, [this] { ViewAllNames(); });
  ui::onMenuClick(mOE, this, [this] { ExitViewer(); });
  ui::onMenuClick(mOCopy, this, [this] { CopyGridToClipboard(); });
  ui::onMenuClick(mUExcel, this, [this] { ShowSpreadsheetExport(); });
  connect(mU, &QMenu::aboutToShow, this, &RecordViewerGrid::UpdateUtilitiesMenu);
  connect(mH, &QAction::triggered, this, [this] { OpenHelpTopic(currentHelpTopic()); });
}

// ---- Load and activation

void RecordViewerGrid::onLoad() {
  // The order below matters: headings and fixed rows are set first, then LoadNameList fills the
  // grid, and the print panel's stored choice is restored at the end.
  LetPendingEventsRun();
  setWindowTitle(QString::fromLatin1(table_.caption));
  if (table_.kind == RecordKind::Contact) VSGd1->setBackColour(Label4->backColour());
  VSGd1->setFixedRows(1);
  VSGd1->setFixedAlignment(0, GridAlignment::CenterCenter);
  VSGd1->setFixedAlignment(1, GridAlignment::CenterCenter);
  VSGd1->setCurrentCell(0, 0);
  VSGd1->setText(QStringLiteral("Name"));
  if (VSGd2) {
    VSGd2->setFixedRows(1);
    VSGd2->setRows(kMinRows);
    VSGd2->setCols(2);
    VSGd2->setCellText(0, 0, QStringLiteral("Name"));
    VSGd2->setCellText(0, 1, QStringLiteral("Address"));
    VSGd1->setCellText(0, 1, QStringLiteral("Birthdate"));
  }
  // Set before LoadNameList because ViewerItemLoader clears it; setting it afterwards would make
  // the employee screen load its first view twice.
  FirstActivationPending = 1;
  LoadNameList();
  SavedItemIndex = table_.firstView;
  CompleteReportRunning = false;
  ProgramState& ps = programState();
  ps.PrinterFontSettings.PrinterFontUnderline = false;
  ps.PrinterFontSettings.PrinterFontStrikethru = false;
  // The stored guide-lines choice, selected without being written back.
  SSPanel80->restoreGuideLines();
  LetPendingEventsRun();
}

void RecordViewerGrid::LoadNameList() {
  const ViewerNameList names = loadViewerNameList(files_);
  List1 = names.entries;
  // Kept in a member besides the local list, as the test below comes after pending events have
  // run.
  noView_ = names.noView;
  LetPendingEventsRun();
  if (noView_) {
    // No item view: the grid keeps its heading, and nothing can be printed or copied.
    RowCount = 0;
    setListCommandsEnabled(false);
    return;
  }
  // reselectOption and not selectOption: selected_ already holds firstView from buildControls, and
  // selectOption would take the request as a repeat and load nothing.
  reselectOption(table_.firstView);
}

void RecordViewerGrid::onActivate() {
  QRect r = designRect(Panel3D1);
  // Centres the panel, 30 twips left of the middle, but keeps it on the screen. A panel 11000 wide
  // on a design 12000 wide would start at 6000 - 5500 - 30 = 470. The inner max keeps the upper
  // bound from going below 0 when the panel is larger than the design, since std::clamp needs its
  // bounds in order.
  const int left = std::clamp(int(kDesignWidth / 2.0 - r.width() / 2.0 - 30), 0, std::max(0, kDesignWidth - r.width()));
  const int top =
      std::clamp(int(kDesignHeight / 2.0 - r.height() / 2.0 - 500), 0, std::max(0, kDesignHeight - r.height()));
  setDesignRect(Panel3D1, QRect(left, top, r.width(), r.height()));
  sizeColumnsToGrids();
  LetPendingEventsRun();
  // The preview's buttons over its top, and its normal size recorded.
  const QRect preview = kPreviewRect;
  const int buttonTop = table_.kind == RecordKind::Contact
                            ? (programState().DisplayMode != DisplaySize::FullScreen ? 115 : 30)
                            : preview.y();
  // On the employee screen the height is 3 percent of the preview: 7335 * 0.03 = 220.05, rounded
  // to 220. The buttons take x 5300 to 6300 and 6350 to 7250, inside the preview's right edge at
  // 7345.
  const int buttonH = table_.kind == RecordKind::Contact ? 250 : int(std::lround(preview.height() * 0.03));
  if (ui::CommandButton* b = SSPanel80->autoSizeButton()) SSPanel80->place(b, QRect(5300, buttonTop, 1000, buttonH));
  SSPanel80->place(SSPanel80->enlargeButton(), QRect(6350, buttonTop, 900, buttonH));
  // Comes after the buttons have their places, so that the recorded size includes them and the
  // return from the enlarged preview can put them back.
  SSPanel80->recordNormalSize();
  Panel3D1->show();
  // After a normal load the flag is already 0 and nothing is read again here. It is still 1 when
  // LoadNameList stopped early for want of an item view.
  if (FirstActivationPending == 1 && table_.kind == RecordKind::Employee) reselectOption(table_.firstView);
  FirstActivationPending = 0;
  if (Command1->isVisible()) Command1->setFocus();
  showDefaultPointer();
}

// ---- Item views

void RecordViewerGrid::selectOption(int index) {
  // A click on the item already on show is ignored, so rows the user deleted or sorted stay as
  // they are. Callers that need a fresh load use reselectOption.
  if (index < 0 || index >= table_.optionCount() || index == selected_) return;
  reselectOption(index);
}

void RecordViewerGrid::reselectOption(int index) {
  // Loads even when the index is unchanged, which Search and View All depend on. A request that
  // arrives while a load is running is dropped, not queued.
  if (index < 0 || index >= table_.optionCount() || loading_) return;
  Option3D1(index)->setChecked(true);
  // Set before the loader runs: for the picture option the loader calls selectOption(0), which
  // would return at once if selected_ still held 0.
  selected_ = index;
  ViewerItemLoader(index);
}

void RecordViewerGrid::setListCommandsEnabled(bool on) {
  // Switches printing, both from the button and from the menu, and copying together, since they
  // all need at least one row in the grid.
  Command2->setEnabled(on);
  mOPrt->setEnabled(on);
  mOCopy->setEnabled(on);
}

void RecordViewerGrid::sizeColumnsToGrids() {
  for (GridControl* g : {VSGd1, VSGd2}) {
    if (!g) continue;
    // The widths are shares of the grid's present width, so this must be called again when that
    // width changes. The second column takes 0.46: a grid 8000 twips wide gives it 3680.
    g->setColumnWidth(0, int(std::lround(g->widthTwips() * table_.nameWidth)));
    g->setColumnWidth(1, int(std::lround(g->widthTwips() * 0.46)));
  }
  // An address view listed before the screen had its size gets its line columns from the
  // width it has now, like its first two.
  if (VSGd1 && VSGd1->cols() == 4) setAddressLineWidths();
}

void RecordViewerGrid::onResize() {
  // A window that takes its final size after it became active (maximized by the window
  // system, or given the screen's area) keeps the columns' shares of the grid's width.
  if (isVisible()) sizeColumnsToGrids();
}

void RecordViewerGrid::setAddressLineWidths() {
  const int w = VSGd1->widthTwips();
  const bool contact = table_.kind == RecordKind::Contact;
  // The shares add up to more than the grid: 0.46 + 0.5 + 0.7 = 1.66 on the employee screen,
  // before the name column. The last columns are reached by scrolling, which is why
  // ViewerItemLoader asks for both scroll bars on an address view.
  VSGd1->setColumnWidth(2, int(std::lround(w * (contact ? 0.46 : 0.5))));
  VSGd1->setColumnWidth(3, int(std::lround(w * (contact ? 0.46 : 0.7))));
}

void RecordViewerGrid::layOutColumns(bool address) {
  const int w = VSGd1->widthTwips();
  if (address) {
    // The column count comes first, because columns 2 and 3 must exist before they are given
    // widths, alignments and headings.
    VSGd1->setCols(4);
    VSGd1->setColumnWidth(0, int(std::lround(w * table_.nameWidth)));
    VSGd1->setColumnWidth(1, int(std::lround(w * 0.46)));
    setAddressLineWidths();
    for (int c = 2; c < 4; ++c) {
      VSGd1->setFixedAlignment(c, GridAlignment::CenterCenter);
      VSGd1->setColumnAlignment(c, GridAlignment::CenterCenter);
    }
    VSGd1->setCellText(0, 2, QStringLiteral("Address Line 2"));
    VSGd1->setCellText(0, 3, QStringLiteral("City, State, Zip Code"));
    // On the contact screen the name column is fixed, so it stays in sight while the address lines
    // are scrolled sideways.
    VSGd1->setFixedCols(table_.kind == RecordKind::Contact ? 1 : 0);
  } else {
    VSGd1->setCols(2);
    if (table_.kind == RecordKind::Contact) {
      VSGd1->setColumnWidth(0, int(std::lround(w * 0.5)));
      VSGd1->setColumnWidth(1, int(std::lround(w * 0.46)));
    }
    VSGd1->setFixedCols(0);
  }
}

void RecordViewerGrid::ViewerItemLoader(int index) {
  // The picture option has no grid rows. It opens its own screen without waiting for it, then puts
  // this one back on the first item, which replaces the option the user had before. The branch
  // leaves before loading_ is set, otherwise the inner selectOption(0) would be refused.
  if (index == table_.pictureOption()) {
    showScreenOrNotAvailable(QString::fromLatin1(table_.pictureScreen), ShowMode::Modeless,
                             QString::fromLatin1(table_.pictureWhat));
    if (Screen::find(screenName()) == this) selectOption(0);
    return;
  }
  if (loading_) return;
  // Guards against a second load started by an event that runs during this one. It is cleared on
  // the last line, so a new early return between the two must clear it as well, or no option would
  // load again.
  loading_ = true;
  showBusyPointer();
  const bool address = table_.isAddressView(index);
  CurrentItem = index;
  // The complete report walks through the items with this same loader; leaving SavedItemIndex
  // alone during that walk is what lets leavePrintOptions go back to the user's item.
  if (!CompleteReportRunning) SavedItemIndex = index;
  FirstActivationPending = 0;

  // The rows found first, then the grid filled once. The records are taken in the order of
  // the data file, read front to back in small chunks while they are in the cache, and
  // their rows put in the order of the name list; the file is never held whole.
  const QString searchKey = viewerSearchKey(table_, Text1->text());
  const size_t listed = size_t(List1.size());
  // One slot for each list position. A slot stays empty when its entry has no usable record number
  // or when the search does not match, so gaps are closed later without disturbing the order.
  std::vector<std::optional<ViewerRow>> found(listed);
  // The list positions that name each record number, chained through nextOf.
  std::vector<int> firstOf(size_t(kLastRecordNumber) + 1, -1), nextOf(listed, -1);
  // Builds a linked list of positions for each record number. If positions 2 and 7 both name
  // record 40, firstOf[40] ends as 7, nextOf[7] as 2 and nextOf[2] as -1, and both positions get a
  // row from a single read.
  for (size_t i = 0; i < listed; ++i) {
    const qint64 n = NameIndexEntry::recordNumber(List1[qsizetype(i)]);
    if (!RecordFileSet::isRecordNumber(n)) continue;
    nextOf[i] = firstOf[size_t(n)];
    firstOf[size_t(n)] = int(i);
  }
  auto take = [&](qint64 n, QByteArrayView record) {
    // The exchange empties the chain as it is taken, so a record handled here is not taken again
    // by the second pass below. That also holds for a record the search turned down: it counts as
    // handled and its slot stays empty.
    for (int i = std::exchange(firstOf[size_t(n)], -1); i >= 0; i = nextOf[size_t(i)]) {
      if (SearchActive == 1 && !viewerNameContains(table_, record, searchKey)) continue;
      found[size_t(i)] = viewerRow(table_, record, index);
    }
  };
  files_.forEachStoredRecord(take);
  // A name whose record the file does not hold reads the empty record.
  for (qint64 n = kFirstRecordNumber; n <= kLastRecordNumber; ++n)
    if (firstOf[size_t(n)] >= 0) take(n, files_.recordIn(QByteArray(), n));
  QList<ViewerRow> rows;
  rows.reserve(qsizetype(listed));
  // Closes the gaps: slots A, empty, B become rows A, B, still in the order of the name list.
  // RowCount is set from this result before the grid is filled and counts records only, without
  // the heading or the blank rows.
  for (std::optional<ViewerRow>& row : found)
    if (row) rows.append(std::move(*row));
  RowCount = int(rows.size());

  VSGd1->clear();
  VSGd1->setScrollBars(address ? GridScrollBars::Both : GridScrollBars::Vertical);
  // All icons are hidden first and then at most one is shown, as an item has a single icon value.
  // The picture icon is not touched and stays visible.
  for (int i : {0, 1})
    if (Image2(i)) Image2(i)->hide();
  if (Image5) Image5->hide();
  const ViewerIcon iconShown = table_.options[size_t(index)].icon;
  if (iconShown == ViewerIcon::DialPersonal && Image2(0)) Image2(0)->show();
  if (iconShown == ViewerIcon::DialBusiness && Image2(1)) Image2(1)->show();
  if (iconShown == ViewerIcon::Web && Image5) Image5->show();

  // One more than RowCount for the heading: 40 names need 41 rows, while 5 names are raised to 19.
  VSGd1->setRows(std::max(kMinRows, RowCount + 1));
  VSGd1->setColumnAlignment(1, GridAlignment::CenterCenter);
  VSGd1->setFixedAlignment(1, GridAlignment::CenterCenter);
  VSGd1->setCellText(0, 0, QStringLiteral("Name"));
  const QString heading = table_.heading(index);
  VSGd1->setCellText(0, 1, heading);
  SSPanel1->setCaption(heading);
  if (RowCount > 0) {
    // With no rows found the columns are left as the previous item had them; only the heading text
    // changes.
    layOutColumns(address);
    if (!address) {
      // Once a record is listed the column keeps the caption as stored.
      QString stored = QString::fromLatin1(table_.options[size_t(index)].caption);
      VSGd1->setCellText(0, 1, table_.trimBoth ? stored : heading);
      VSGd1->setFixedAlignment(0, GridAlignment::CenterCenter);
    }
    if (VSGd2 && !address) VSGd2->hide();
  }
  {
    const GridFill fill(VSGd1);
    // Grid row r + 1 belongs to rows[r], because row 0 is the heading. The same number indexes
    // RowTelephone. Entries beyond RowCount keep values from an earlier, longer load, so readers
    // have to stop at RowCount.
    for (int r = 0; r < RowCount; ++r) {
      const ViewerRow& row = rows[r];
      VSGd1->setCellText(r + 1, 0, row.name);
      VSGd1->setCellText(r + 1, 1, row.item);
      if (address) {
        VSGd1->setCellText(r + 1, 2, row.line2);
        VSGd1->setCellText(r + 1, 3, row.cityLine);
      }
      if (r + 1 < RowTelephone.size()) RowTelephone[r + 1] = row.telephone;
    }
  }
  if (VSGd2) {
    if (address || RowCount > 0) VSGd2->hide();
    else {
      VSGd2->setCellText(0, 1, QString::fromLatin1(table_.options[size_t(index)].caption));
      VSGd2->show();
      VSGd2->raise();
    }
  }

  VSGd1->setCurrentCell(1, 0);
  // clear() emptied the grid, so row 1 has no name when nothing was listed. Printing and copying
  // are then switched off and the red line tells a failed search from an item nobody has filled
  // in.
  if (VSGd1->cellText(1, 0).isEmpty()) {
    setListCommandsEnabled(false);
    Label3->setForeColour(kRed);
    Label3->setCaption(SearchActive == 1 ? QStringLiteral("No Matches were Found!")
                                         : QStringLiteral("No Names Found with Info..."));
  } else {
    setListCommandsEnabled(true);
    Label3->setForeColour(Qt::black);
    Label3->setCaption(
        (SearchActive == 1 ? QStringLiteral("No. Of Matches Found: ") : QStringLiteral("No. Of Names: ")) +
        QString::number(RowCount));
  }
  showDefaultPointer();
  loading_ = false;
}

// ---- Search and View All

void RecordViewerGrid::SearchNames() {
  // The same search is not repeated while its result is on show. A key pressed in the box or an
  // ascending sort sets SearchRerunNeeded and lets it run again; View All clears SearchActive and
  // has the same effect.
  if (SearchRerunNeeded == 0 && SearchActive == 1) return;
  if (Text1->text().isEmpty()) {
    message(QStringLiteral("Please Enter Search Text then press Search!"), 64, QStringLiteral("Search"));
    Text1->setFocus();
    return;
  }
  // Trailing blanks are dropped and the shorter text is written back to the box, since the loader
  // reads its search key from there. "Smith  " is searched, shown and kept as "Smith".
  const QString text = trimTrailingBlanks(Text1->text());
  Label2->setCaption(QStringLiteral("Current Display Mode: &Search For: [") + text + QStringLiteral("]"));
  Text1->setText(text);
  SearchTextLength = int(text.size());
  Text1->setCursorPosition(SearchTextLength);
  SearchActive = 1;
  SearchRerunNeeded = 0;
  // CurrentItem is the item last loaded into the grid, so the search stays on the view the user is
  // looking at.
  reselectOption(CurrentItem);
}

void RecordViewerGrid::ViewAllNames() {
  Label2->setCaption(QStringLiteral("Current Display Mode: &View All"));
  // Must be cleared before the load, which reads it for each record and for the wording of the
  // count line.
  SearchActive = 0;
  reselectOption(CurrentItem);
}

bool RecordViewerGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Text1) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      // Enter starts the search when the box holds more than blanks. Other keys, and Enter in a
      // blank box, just mark the last search as out of date; the character itself still reaches
      // the box through the call at the end.
      if (enter && !trimTrailingBlanks(Text1->text()).isEmpty()) SearchNames();
      else SearchRerunNeeded = 1;
      if (enter) return true;  // swallowed: no sound, no character
    } else if (e->type() == QEvent::FocusIn) {
      // Changes a copy of the present palette, so only the background turns yellow while the box
      // has the focus.
      QPalette p = Text1->palette();
      p.setColor(QPalette::Base, kYellow);
      Text1->setPalette(p);
    } else if (e->type() == QEvent::FocusOut) {
      Text1->setPalette(Text2->palette());
    }
  }
  return Screen::eventFilter(watched, e);
}

// ---- Rows and grid events

void RecordViewerGrid::RemoveRowFromView() {
  const int row = VSGd1->row();
  // Row 0 is the heading and cannot be removed.
  if (row < 1 || row >= VSGd1->rows()) return;
  const int cols = VSGd1->cols();
  // The red is put on before the question so the user sees which row is meant. Either answer has
  // to take it off again: removal takes the row with it, a refusal rebuilds the grid.
  VSGd1->setCellBackColour(row, 0, cols - 1, kRed);
  const int answer = message(QStringLiteral("Temporarily delete this entire row from grid display?"), 4 + 64,
                             QStringLiteral("Delete Command"));
  if (answer == AnswerYes) {
    // Decided before the row goes. A blank filler row has no telephone entry and is not in
    // RowCount, so removing one must change neither.
    const bool listed = row <= RowCount;
    VSGd1->removeRow(row);
    if (listed) {
      // Moves the telephones of the rows below up by one, in step with the grid. With 10 names and
      // row 4 removed, entry 5 becomes entry 4 and RowCount becomes 9. The record itself is not
      // touched, and the next load lists it again.
      if (row < RowTelephone.size()) RowTelephone.removeAt(row);
      RowTelephone.append(QString());
      --RowCount;
    }
    // One row was removed, so adding one is enough: 19 rows drop to 18 and return to 19.
    if (VSGd1->rows() < kMinRows) VSGd1->setRows(VSGd1->rows() + 1);
  } else {
    // The grid rebuilt with the same texts, which takes the red off.
    const int rows = VSGd1->rows();
    QList<QStringList> texts;
    texts.reserve(rows);
    for (int r = 1; r < rows; ++r) {
      QStringList line;
      for (int c = 0; c < cols; ++c) line.append(VSGd1->cellText(r, c));
      texts.append(line);
    }
    // Cutting the grid to its heading discards the coloured row, and the second call brings back
    // empty rows in the same number. The texts must have been read before this, as they are gone
    // afterwards. texts[0] belongs to grid row 1.
    VSGd1->setRows(1);
    VSGd1->setRows(rows);
    const GridFill fill(VSGd1);
    for (int r = 1; r < rows; ++r)
      for (int c = 0; c < cols; ++c) VSGd1->setCellText(r, c, texts[r - 1][c]);
  }
  VSGd1->setCurrentCell(1, 0);
  if (VSGd1->cellText(1, 0).trimmed().isEmpty()) mOCopy->setEnabled(false);
}

void RecordViewerGrid::GridClicked() {
  const QString t = VSGd1->text();
  // Remembers the last clicked cell with at least 3 characters for DialSelectedNumber. A click on
  // a blank or shorter cell leaves the earlier choice in force.
  if (!t.trimmed().isEmpty() && t.size() >= 3) SelectedCellText = t;
}

void RecordViewerGrid::CompactSortedGrid(int, int order) {
  // Each row's telephone goes with its row through the sort and the removal of blank rows.
  const QList<int> origins = VSGd1->lastSortOrigins();
  // A copy is needed because entries are overwritten while others are still to be read. origins
  // gives the row each line had before the sort: if origins[1] is 3, entry 1 takes the old entry
  // 3.
  const QStringList before = RowTelephone;
  for (qsizetype r = 0; r < origins.size() && r < RowTelephone.size(); ++r)
    if (origins[r] < before.size()) RowTelephone[r] = before[origins[r]];
  auto blankName = [this](int r) {
    const QString s = VSGd1->cellText(r, 0);
    return s.isEmpty() || s.trimmed().isEmpty();
  };
  // Blank filler rows are removed after an ascending sort, which brings the first name to row 1. A
  // descending sort leaves them in place.
  if (order == 1) {
    SearchRerunNeeded = 1;
    // r goes forward only when the row stays, because after a removal the next row has moved into
    // place r. Advancing there would skip the second of two blank rows in succession.
    for (int r = 1; r < VSGd1->rows();) {
      if (blankName(r)) {
        VSGd1->removeRow(r);
        if (r < RowTelephone.size()) {
          RowTelephone.removeAt(r);
          RowTelephone.append(QString());
        }
      } else {
        ++r;
      }
    }
    VSGd1->setCurrentCell(1, 0);
  }
  // Puts filler rows back at the end, where they do not come between the names.
  if (VSGd1->rows() < kMinRows) VSGd1->setRows(kMinRows);
  Command1->setFocus();
}

void RecordViewerGrid::GridRowStatus(int row) {
  VSGd1->setScrollTipText(QStringLiteral(" Row ") + QString::number(row) + QStringLiteral(": ") +
                          VSGd1->cellText(row, 0) + QStringLiteral(" "));
}

// ---- Copy and web launch

int RecordViewerGrid::textWidthTwips(const QString& s) const {
  // Built at the first call in each thread and then reused, because the copy measures many strings
  // with the same font.
  static thread_local QFontMetrics fm(measureFont());
  return int(std::lround(pixelsToTwipsX(fm.horizontalAdvance(s))));
}

void RecordViewerGrid::CopyGridToClipboard() {
  QList<QStringList> rows;
  const int cols = VSGd1->cols();
  // Stops at the last listed row so the filler rows are not copied. Row 0 is included: with 3
  // names rows 0 to 3 are taken, and with RowCount 0 just the heading.
  const int last = std::min(RowCount, VSGd1->rows() - 1);
  rows.reserve(last + 1);
  for (int r = 0; r <= last; ++r) {
    QStringList line;
    for (int c = 0; c < cols; ++c) line.append(VSGd1->cellText(r, c));
    rows.append(line);
  }
  // The width function is handed over so that viewerClipboardText can work with the widths this
  // screen's font gives the texts.
  const QString text = viewerClipboardText(rows, [this](const QString& s) { return textWidthTwips(s); });
  // The confirmation only when the clipboard holds the text.
  if (putTextOnClipboard(text))
    message(QStringLiteral("Data has been copied to the Windows Clipboard."), 64, QStringLiteral("Copy Option"));
  else message(QStringLiteral("Data could not be copied to the Clipboard."), 48, QStringLiteral("Copy Option"));
}

void RecordViewerGrid::OpenWebAddressClick() {
  // Reads the grid's current cell, not SelectedCellText. An empty result means the text was not
  // accepted as an address, and nothing is opened.
  const auto address = viewerWebAddress(VSGd1->text());
  if (!address) {
    message(QStringLiteral("First, Select(Highlight) a valid web address on the Grid!"), 64,
            QStringLiteral("Web Address Launcher Option"));
    VSGd1->setFocus();
    return;
  }
  OpenWebAddress(*address);
}

// ---- Export

void RecordViewerGrid::UpdateUtilitiesMenu() {
  // The first of rows 1 to 20 with an item; the current cell stays where the look ended.
  bool found = false;
  // Runs each time the menu is about to open, so the export item follows the rows then on show.
  // The limit of 20 keeps the look short on a long list; text() reads the current cell, which is
  // why the cell is moved.
  for (int r = 1; r <= 20 && r < VSGd1->rows(); ++r) {
    VSGd1->setCurrentCell(r, 1);
    if (!VSGd1->text().trimmed().isEmpty()) {
      found = true;
      break;
    }
  }
  mUExcel->setEnabled(found);
}

void RecordViewerGrid::ShowSpreadsheetExport() {
  LetPendingEventsRun();
  // Computed at every opening from the places the labels have now: from the top of Label2 down to
  // the top of Label3, with Label2's left margin on both sides.
  SSPanel2->setGeometry(
      QRect(Label2->x(), Label2->y(), Panel3D3->width() - 2 * Label2->x(), Label3->y() - Label2->y()));
  // The proposed file name comes from the heading: a heading of "Birthdate" gives "Birthdate.xls".
  SSPanel2->ShowSpreadsheetExport(SSPanel1->caption().trimmed() + QStringLiteral(".xls"));
  SSPanel2->raise();
}

// ---- Menus, keys and closing

void RecordViewerGrid::PrepareOptionsPopup() {
  // Copy shows up only for a right click and only while copying is enabled. The flag is reset at
  // once so that a later opening without a right click does not inherit it.
  mOCop->setVisible(PopupFromRightButton == 2 && mOCopy->isEnabled());
  PopupFromRightButton = 0;
  // exec runs its own event loop, and the Exit item can close the screen inside it, so members may
  // be touched afterwards only if the pointer is still set.
  QPointer<RecordViewerGrid> self(this);
  mO->exec(QCursor::pos());
  // The screen may have closed inside its own pop-up.
  if (self) mOCop->setVisible(false);
}

bool RecordViewerGrid::escapePressed() {
  // Escape undoes one level at a time: first the export panel, then the enlarged preview, then the
  // print panel, and with none of these open it closes the screen. The order follows what lies on
  // top.
  if (SSPanel2->isVisible()) {
    SSPanel2->closeButton()->press();
    return true;
  }
  if (SSPanel80->isShown()) {
    if (SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
    else SSPanel80->ExitPrintOptions();
    return true;
  }
  ExitViewer();
  return true;
}

void RecordViewerGrid::ExitViewer() { close(); }

// ---- Printing

int RecordViewerGrid::viewerReportKind() const { return reportKindOf(table_.kind); }
void RecordViewerGrid::setViewerReportKind(int kind) { reportKindOf(table_.kind) = kind; }

bool RecordViewerGrid::printOptionsShown() const { return SSPanel80 && SSPanel80->isShown(); }

void RecordViewerGrid::buildPrintPanel() {
  const bool contact = table_.kind == RecordKind::Contact;
  PrintPreviewPanel::Settings ps;
  ps.exitCaption = QStringLiteral("&Exit Print Options");
  ps.printerFontButton = true;
  // Set for employees alone: their printer font is stored and read back in setPrinterFontDefaults,
  // while the contact screen derives it from the grid font at each opening.
  if (!contact) ps.fontRecords = settings::EmployeeViewerFont;
  ps.guideLinesRecord = settings::ViewerGuideLinesOption;
  ps.enlargedLeft = contact ? std::optional<int>(45) : std::nullopt;
  ps.enlargedWidthReduction = contact ? 100 : 75;
  ps.autoSize = true;
  ps.autoSizeLength = contact ? 78 : 110;
  ps.ownNormalSize = true;
  ps.designSize = QSize(kPanelWidth, kPanelHeight);
  ps.previewRect = kPreviewRect;
  // Built before it joins the main panel, so that its fonts start from the program's font.
  SSPanel80 = new PrintPreviewPanel(ps);
  // The panel lays out its own controls at the screen's resolution, so it stays out of the
  // proportional layout (which would scale its fonts but not its places) and keeps the
  // program's font; it is centred over the main panel when it opens.
  QFont programFont = QApplication::font();
  // Writing back the same values is not idle: it marks family and size as set explicitly, and Qt
  // then does not replace them with the parent's font when the panel is moved under Panel3D1
  // below.
  programFont.setFamily(programFont.family());
  programFont.setPointSizeF(programFont.pointSizeF());
  SSPanel80->setFont(programFont);
  SSPanel80->setParent(Panel3D1);
  SSPanel80->hide();
  // The shared panel puts its column right of a taller, wider preview: move it into this
  // panel's right column, under the report's options, and fit it to the height left.
  SSPanel80->fitColumn(kPrintColumnLeft, kColumnTop, kPanelHeight - 150);

  // The list report's options: three boxes and the column choice.
  SSFrame80_2 = SSPanel80->addOptionsFrame(2, QStringLiteral("Print Options"), QRect(kPrintColumnLeft, 600, 3240, 960));
  const char* boxes[3] = {"Print 'As of' date on each page", "Print Grid Lines on each page",
                          "Print Telephone Number Also"};
  // Addresses of the three members, so the loop can create the boxes and still store each one
  // under its own name.
  QCheckBox** targets[3] = {&SSCheck80, &SSCheck81, &SSCheck82};
  for (int i = 0; i < 3; ++i) {
    auto* c = new QCheckBox(QString::fromLatin1(boxes[i]), SSFrame80_2);
    c->setObjectName(QStringLiteral("SSCheck8%1").arg(i));
    SSPanel80->place(c, QRect(120, 220 + 240 * i, 3060, 240));
    // The date and grid-line boxes start ticked, the telephone box does not. setChecked does not
    // emit clicked, so PrintOptionsCode is not changed here and its starting value has to agree
    // with these ticks.
    c->setChecked(i < 2);
    connect(c, &QCheckBox::clicked, this, [this, i](bool on) { PrintOptionChecked(i, on); });
    *targets[i] = c;
  }
  SSCheck82->hide();
  SSFrame80_3 = SSPanel80->addOptionsFrame(3, QStringLiteral("Output"), QRect(kPrintColumnLeft, 1590, 3240, 700));
  const char* layouts[2] = {"One Column Output", "Two Column Output"};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(layouts[i]), SSFrame80_3);
    o->setObjectName(QStringLiteral("SSOption83(%1)").arg(i));
    SSPanel80->place(o, QRect(120, 210 + 240 * i, 3060, 240));
    SSOption83.set(i, o);
    connect(o, &QRadioButton::clicked, this, [this, i] { ChooseOutputLayout(i); });
  }
  // Two columns is the layout shown as chosen at the start. ChooseOutputLayout does not run for
  // this, for the same reason.
  SSOption83(1)->setChecked(true);

  connect(SSPanel80, &PrintPreviewPanel::relayRequested, this, [this] { RelayCurrentReport(); });
  connect(SSPanel80, &PrintPreviewPanel::exited, this, [this] { leavePrintOptions(); });
}

QList<QStringList> RecordViewerGrid::gridTexts(int fromRow) const {
  // Returns the texts as they stand in the grid, filler rows included, so callers have to count or
  // limit the rows themselves. fromRow 0 takes the heading along, 1 leaves it out.
  QList<QStringList> rows;
  const int cols = VSGd1->cols();
  rows.reserve(std::max(0, VSGd1->rows() - fromRow));
  for (int r = fromRow; r < VSGd1->rows(); ++r) {
    QStringList line;
    line.reserve(cols);
    for (int c = 0; c < cols; ++c) line.append(VSGd1->cellText(r, c));
    rows.append(line);
  }
  return rows;
}

void RecordViewerGrid::PrintOptionsClick() {
  mOCopy->setEnabled(true);
  // Both this and the copy item are switched off by ShowCompleteReport, so they are restored here
  // before the list report is opened.
  SSOption83(1)->setEnabled(true);
  // Has to be set before ShowPrintOptions, which lays the report out at its end and picks the
  // layout by this kind.
  setViewerReportKind(0);
  LetPendingEventsRun();
  ShowPrintOptions();
}

void RecordViewerGrid::setPrinterFontDefaults() {
  PrinterFont& pf = programState().PrinterFontSettings;
  const QFont gridFont = VSGd1->font();
  if (table_.kind == RecordKind::Contact) {
    bool screenFont = false;
    pf.PrinterFontName = PrinterFontFromBoxFont(gridFont.family(), &screenFont);
    // A contact font that is no screen font keeps the size already in the program state; the check
    // at the end catches the case where that size is missing.
    if (screenFont) pf.PrinterFontSize = 14;
  } else {
    // The font the panel's exit stored; a blank name is taken from the grid's font.
    QString name;
    double size = 10;
    // 10 is the size used when none is stored. The name is asked for with an empty default so that
    // a missing one can be told apart and taken from the grid's font.
    SettingsStore::loadPrinterFont(settings::EmployeeViewerFont, QString(), 10, &name, &size);
    pf.PrinterFontSize = size;
    LetPendingEventsRun();
    pf.PrinterFontName = name.isEmpty() ? PrinterFontFromBoxFont(gridFont.family()) : name;
  }
  pf.PrinterFontBold = gridFont.bold();
  pf.PrinterFontItalic = gridFont.italic();
  pf.PrinterFontColour = double(colourNumber(VSGd1->palette().color(QPalette::Text)));
  // Last resort for both kinds: a size of 0 or less becomes 14.
  if (pf.toChoice(QString(), 0).size <= 0) pf.PrinterFontSize = 14;
}

void RecordViewerGrid::ShowPrintOptions() {
  // Stays off while the print panel is open, as its items work on the grid hidden behind;
  // leavePrintOptions turns it on again.
  mO->menuAction()->setEnabled(false);
  setPrinterFontDefaults();
  SSPanel80->showPrinterFont();
  const bool address = table_.isAddressView(CurrentItem);
  // Telephones can be added to a list of addresses, but not to other items or to the complete
  // report. For the latter ShowCompleteReport has hidden the box already, so this leaves it alone.
  if (address && viewerReportKind() != 6) SSCheck82->show();
  else if (!address) SSCheck82->hide();
  if (table_.kind == RecordKind::Employee) SSPanel80->setAutoSizeLength(PrintLayoutChoice == 1 ? 76 : 110);
  // The panel covers the main panel: the option and grid columns give way to it.
  Panel3D2->hide();
  Panel3D3->hide();
  SSPanel80->showPanel();
  SSPanel80->move(std::max(0, (Panel3D1->width() - SSPanel80->width()) / 2),
                  std::max(0, (Panel3D1->height() - SSPanel80->height()) / 2));
  SSPanel80->setFocus();
  if (ui::CommandButton* exit = SSPanel80->command(2)) exit->setFocus();
  LetPendingEventsRun();
  // Comes last, when the panel is visible and has its place, so the report is laid out into a
  // panel that is ready.
  RelayCurrentReport();
}

void RecordViewerGrid::ShowCompleteReport() {
  // Ticks one column without running ChooseOutputLayout; PrintLayoutChoice itself is set to 1 in
  // LayOutCompleteReport. The two-column button is disabled below, so the choice cannot be changed
  // while this report is open.
  SSOption83(0)->setChecked(true);
  mOCopy->setEnabled(false);
  SSCheck82->hide();
  SSOption83(1)->setEnabled(false);
  setViewerReportKind(6);
  LetPendingEventsRun();
  ShowPrintOptions();
}

void RecordViewerGrid::RelayCurrentReport() {
  if (viewerReportKind() == 6) LayOutCompleteReport();
  else LayListReport();
}

void RecordViewerGrid::LayListReport() {
  PrinterFont& pf = programState().PrinterFontSettings;
  if (table_.kind == RecordKind::Employee) LetPendingEventsRun();
  else pf.PrinterFontSize = 14;  // the contact list report always prints at 14 points
  ListReport in;
  in.kind = table_.kind;
  in.title = SSPanel1->caption();
  in.address = table_.isAddressView(CurrentItem);
  in.rows = gridTexts(0);
  in.rowCount = RowCount;
  // One more than RowCount because entry 0 is the heading's. rows[r] and telephones[r] then speak
  // of the same grid row, and leftovers beyond the list are cut off.
  in.telephones = RowTelephone.mid(0, RowCount + 1);
  in.printOptionsCode = PrintOptionsCode;
  in.layoutChoice = PrintLayoutChoice;
  in.gridLines = ViewerGridLinesOff == 0;
  in.today = today();
  // The qualification is needed: inside the class the plain name finds this member and not the
  // free function that draws the report.
  qm::LayListReport(SSPanel80->layout(), pf, in);
}

void RecordViewerGrid::LayOutCompleteReport() {
  PrintLayoutChoice = 1;
  LetPendingEventsRun();
  CompleteReport in;
  in.kind = table_.kind;
  in.asOfDate = SSCheck80->isChecked();
  in.gridLines = ViewerGridLinesOff == 0;
  in.today = today();
  // From here until it is cleared, the loads started by selectOption leave SavedItemIndex
  // unchanged.
  CompleteReportRunning = true;
  // Each item shown in the grid in turn; the item on show is taken as the grid holds it.
  for (int k = 0; k < table_.pictureOption(); ++k) {
    // Does nothing when item k is already on show, so rows deleted from that item are missing from
    // the report too, while the other items are read afresh. An active search filters those loads
    // as well.
    selectOption(k);
    LetPendingEventsRun();
    CompleteReportSection section;
    section.heading = SSPanel1->caption();
    section.address = table_.isAddressView(k);
    section.rows = gridTexts(1);
    // The rows include fillers, so names are counted here: an item with 5 names has 18 rows below
    // the heading and a count of 5.
    for (const QStringList& row : section.rows) {
      if (!row.value(0).trimmed().isEmpty()) ++section.count;
    }
    in.sections.append(std::move(section));
  }
  qm::LayOutCompleteReport(SSPanel80->layout(), programState().PrinterFontSettings, in);
  CompleteReportRunning = false;
}

void RecordViewerGrid::PrintOptionChecked(int box, bool ticked) {
  switch (box) {
    // The code is a sum: 1 for the date, 2 for grid lines, 10 for telephones. From 13, unticking
    // the date gives 12, and unticking the telephones then gives 2.
    case 0: PrintOptionsCode += ticked ? 1 : -1; break;
    case 1:
      PrintOptionsCode += ticked ? 2 : -2;
      // The reports test this for 0, so the value used for "off" just has to differ from 0.
      ViewerGridLinesOff = ticked ? 0 : 9;
      break;
    case 2:
      // The comparison with 10 makes the step harmless when repeated: the first two boxes add up
      // to 3 at most, so 10 or more means telephones are already counted.
      if (ticked && PrintOptionsCode < 10) PrintOptionsCode += 10;
      if (!ticked && PrintOptionsCode >= 10) PrintOptionsCode -= 10;
      SSPanel80->layout().clear();
      break;
    default: return;
  }
  LetPendingEventsRun();
  RelayCurrentReport();
}

void RecordViewerGrid::ChooseOutputLayout(int index) {
  if (index != 0 && index != 1) return;
  // Stored counting from 1: 1 for one column, 2 for two.
  PrintLayoutChoice = index + 1;
  if (table_.kind == RecordKind::Employee) {
    // Employees get a larger type in one column and a smaller one in two, and the auto-size length
    // changes with it. It replaces a size the user had picked, and showPrinterFont brings the
    // panel's display into line. The contact list sets its own size in LayListReport.
    programState().PrinterFontSettings.PrinterFontSize = index == 0 ? 14 : 10;
    SSPanel80->setAutoSizeLength(index == 0 ? 76 : 110);
    SSPanel80->showPrinterFont();
  }
  SSPanel80->layout().clear();
  LetPendingEventsRun();
  RelayCurrentReport();
}

void RecordViewerGrid::leavePrintOptions() {
  // The panel has hidden itself (and on the employee screen stored the printer font).
  Panel3D2->show();
  Panel3D3->show();
  if (table_.kind == RecordKind::Contact) {
    // Enabled before selectOption, so that if a load follows and finds no rows its own switching
    // off of the copy item is the last word.
    mOCopy->setEnabled(true);
    SSOption83(1)->setEnabled(true);
    selectOption(SavedItemIndex);
    if (Command1->isVisible()) Command1->setFocus();
  } else {
    // Reads the grid again only if the complete report left another item on show; after a list
    // report the rows, with any deletions, stay as they were.
    selectOption(SavedItemIndex);
  }
  LetPendingEventsRun();
  mO->menuAction()->setEnabled(true);
}

// ---- Dialing

void RecordViewerGrid::showDialLabels(bool on) {
  for (int i : Label5.indexes()) {
    // The contact screen labels only the dial icon on show, as its two labels lie in the same
    // place. The employee screen has one label and does not depend on the icon.
    const bool shown = on && (table_.kind == RecordKind::Employee || (Image2(i) && Image2(i)->isVisible()));
    Label5(i)->setVisible(shown);
  }
}

int RecordViewerGrid::ChangeCommPort(const QString& prompt) {
  const auto answer = dialogs().input(prompt, QStringLiteral("Quillmere"), QString());
  // A cancelled input is treated as an empty answer. The result 0 means there is no port to try:
  // nothing is stored and the callers end the dial.
  const int port = viewerPortAnswer(answer.value_or(QString()));
  if (port != 0) SettingsStore::save(settings::ModemPortNumber, fmt::strText(port));
  return port;
}

void RecordViewerGrid::waitForModem() {
  QEventLoop loop;
  dialWait_ = &loop;
  // Wakes the wait at each second as well as on modem input. DialTimerTick was connected to the
  // same signal earlier, and Qt calls slots in connection order, so it has run before the loop
  // quits. The connections end with the local loop.
  connect(Timer1, &QTimer::timeout, &loop, &QEventLoop::quit);
  connect(Comm1, &ModemPort::inputArrived, &loop, &QEventLoop::quit);
  loop.exec();
  dialWait_ = nullptr;
}

void RecordViewerGrid::DialSelectedNumber(int) {
  // The dial waits in nested event loops, during which the icon can be clicked again.
  if (dialing_) return;  // one dial at a time
  const QString number = trimBlanks(SelectedCellText);
  const auto command = ModemDialCommand(number);
  // Only a text of dialling characters reaches the modem's command line.
  if (number.isEmpty() || SelectedCellText.size() < 3 || !command) {
    message(QStringLiteral("First, Select(Highlight) a valid telephone number on the Grid!"), 64,
            QStringLiteral("Telephone Dialing Option"));
    return;
  }
  dialing_ = true;
  dialAborted_ = false;
  QPointer<RecordViewerGrid> self(this);
  // Tested after every step that lets events run. When it holds, the method returns without
  // endDial, because onUnload has already hung up and members may no longer exist.
  auto gone = [&] { return !self || dialAborted_; };
  Timer1->start();
  int port = viewerStoredPort(SettingsStore::loadText(settings::ModemPortNumber));
  for (;;) {
    // Each attempt waits its own nine ticks.
    DialWaitTicks = 0;
    bool timedOut = false;
    showDialLabels(true);
    LetPendingEventsRun();
    if (gone()) return;
    const int startPort = port;
    // Each turn of the loop is one attempt on one port. A different port number entered after a
    // failure starts another turn and counts its ticks from 0; an answer of 0 leaves the loop for
    // endDial.
    const bool opened = Comm1->open(port);
    LetPendingEventsRun();
    if (gone()) return;
    if (!opened) {
      const int n = ChangeCommPort(QStringLiteral("COM1: not available.\rCommPort is currently set at: ") +
                                   QString::number(port) +
                                   QStringLiteral("\rChange the CommPort property to another port.\r"
                                                  "ENTER NEW PORT NUMBER BELOW:"));
      if (gone()) return;
      if (n == 0) break;
      port = n;
      if (n != startPort) {
        Comm1->close();
        continue;
      }
    }
    // Drops what the modem sent earlier, so an old "OK" is not taken as the answer to this
    // command.
    Comm1->discardInput();
    Comm1->send(*command);
    QByteArray reply;
    bool answered = false;
    while (DialWaitTicks < 10) {
      waitForModem();
      if (gone()) return;
      // The reply is collected across waits because it can arrive in pieces: "O" in one and "K" in
      // the next still make "OK".
      reply += Comm1->takeInput();
      if (reply.contains("OK")) {
        answered = true;
        break;
      }
      // Tested after the reply, so an "OK" that comes with the last tick still counts as an
      // answer.
      if (DialWaitTicks >= 9) {
        timedOut = true;
        break;
      }
    }
    if (answered) {
      showDialLabels(false);
      const QString pickUp = QStringLiteral(
          "Please pick up the phone and either press Enter or click OK\r"
          "Or click Cancel to Hang-up Phone");
      int answer = AnswerOk;
      if (table_.kind == RecordKind::Contact) {
        answer = message(QStringLiteral("Number Dialed: ") + number + QStringLiteral("\r\r") + pickUp, 1 + 64,
                         QStringLiteral("Phone Dialing Function"));
      } else {
        SoundBeep();
        answer = message(pickUp, 1 + 32, QStringLiteral("Phone Dialing Function"));
      }
      if (gone()) return;
      if (answer == AnswerCancel) break;
    }
    if (timedOut) {
      Comm1->close();
      const int n = ChangeCommPort(
          QStringLiteral("To work properly your phone and modem must be connected to the same phone line Or "
                         "The Current Commport may not be available.\rCommPort is currently set at: ") +
          QString::number(port) +
          QStringLiteral("\rCheck your connects or to change the CommPort property to another port.\r"
                         "ENTER NEW PORT NUMBER BELOW:"));
      if (gone()) return;
      if (n == 0) break;
      port = n;
    }
    // Goes round again only for a changed port. Entering the same number after a timeout ends the
    // dial.
    if (port != startPort) continue;
    break;
  }
  endDial();
}

void RecordViewerGrid::endDial() {
  // The hang-up has to go out before the port is closed. Then the timer stops and the chosen
  // number is cleared, so the next dial needs a new click on the grid.
  Comm1->send(ModemHangUpCommand);
  Comm1->close();
  LetPendingEventsRun();
  showDialLabels(false);
  Timer1->stop();
  SelectedCellText.clear();
  dialing_ = false;
}

void RecordViewerGrid::onUnload() {
  // A dial that waits ends with the hang-up before the screen goes.
  if (!dialing_) return;
  // Tells the waiting DialSelectedNumber to leave without hanging up a second time. Quitting its
  // loop at the end makes it notice at once, not at the next tick.
  dialAborted_ = true;
  Comm1->send(ModemHangUpCommand);
  Comm1->close();
  Timer1->stop();
  SelectedCellText.clear();
  dialing_ = false;
  if (dialWait_) dialWait_->quit();
}

}  // namespace qm
