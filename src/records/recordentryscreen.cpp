/*
 * Runs the entry and view screen for contact and employee records, with the differences between
 * them held in a RecordScreenTable. EntryViewMode in the program state decides between typing new
 * records (0) and changing stored ones. In view mode a list choice sets CurrentRecordNumber,
 * ReadRecord makes it ShownRecordNumber and fills the boxes, and saving or deleting aims at the
 * shown number. Edits run through boxEdited to trackChange, which raises DataChangedFlag; leaving,
 * switching modes and choosing another record test that flag and ask first. items_, upperItems_
 * and List1 must keep the same rows in the same order.
 */
#include "records/recordentryscreen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPageLayout>

#include "platform/print/printerfont.h"
#include "platform/print/printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextCursor>
#include <algorithm>
#include <utility>

#include "files/nameindexentry.h"
#include "files/picturefit.h"
#include "frame/backuphandoff.h"
#include "frame/programstate.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/clipboard.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/pictureloader.h"
#include "platform/twips.h"
#include "platform/win1252.h"
#include "records/recordcopy.h"

namespace qm {
namespace {

// Design measures in twips. Rows start kRowTop below a panel's top and lie kRowPitch apart, which
// leaves 30 twips between two boxes of kBoxHeight.
constexpr int kMainPanelHeight = 7575;
constexpr int kOverlayHeight = 7215;
constexpr int kPanelTop = 120;
constexpr int kRowTop = 330;
constexpr int kRowPitch = 315;
constexpr int kBoxHeight = 285;
constexpr int kLabelWidth = 1620;
constexpr int kButtonHeight = 330;
constexpr int kSearchPanelHeight = 1020;
constexpr int kListPanelHeight = 3300;
// The search box shows a chosen list entry whole: a name of 25 characters, padded to the
// record number's column, and the number.
constexpr int kSearchBoxWidth = 4400;

// Compared as well as shown: FindListEntry treats a search box that still holds this text as
// empty.
const QString kSearchPrompt = QStringLiteral("Select File Below");
// These two captions double as state. SwitchEntryViewMode compares Command4's caption with
// kViewScreen to decide which mode comes next, so a button caption must not be changed for looks
// alone.
const QString kViewScreen = QStringLiteral("&View Screen");
const QString kEntryScreen = QStringLiteral("E&ntry Screen");
// fieldBoxFocusOut recognises a highlighted box by this exact colour, so no box may have it as its
// normal background.
const QColor kHighlight(255, 255, 0);
const QColor kFaceColour(192, 192, 192);
const QColor kTitleColour(0, 0, 128);

QString withoutAccessKeys(QString caption) {
  // A doubled ampersand is parked on U+0001 while the single ones are removed, then comes back as
  // one: "&Save && New Screen" gives "Save & New Screen".
  caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
  caption.remove(u'&');
  caption.replace(QChar(0x1), u'&');
  return caption;
}

QFont boxFont() { return QFont(QStringLiteral("MS Sans Serif"), 8); }
QFont labelFont() { return QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold); }
QFont titleFont() { return QFont(QStringLiteral("Arial"), 9, QFont::Bold); }

// The employee screen's pointer over its pictures: a magnifier, its hot spot at the lens.
QCursor picturePointerCursor() {
  const QPixmap p = ui::loadPicture(QStringLiteral("PicturePointer.png"));
  if (p.isNull()) return QCursor(Qt::PointingHandCursor);
  return QCursor(p, 12, 12);
}

// Text in upper case as QString::toUpper gives it, with a quick path for plain ASCII.
QString upperCase(const QString& s) {
  // The buffer may start uninitialised because each character is written before it is returned.
  // The first character beyond ASCII abandons it for toUpper, which can even change the length (a
  // sharp s becomes SS).
  QString out(s.size(), Qt::Uninitialized);
  QChar* o = out.data();
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c >= 0x80) return s.toUpper();
    o[i] = QChar(c >= u'a' && c <= u'z' ? char16_t(c - 32) : c);
  }
  return out;
}

// Length as stored: a comments line break takes two characters (CR LF).
int storedLength(const QString& s, bool comments) { return int(s.size() + (comments ? s.count(u'\n') : 0)); }

}  // namespace

// ---- The two tables

const RecordScreenTable& contactScreenTable() {
  // The values are positional, so their order must follow the fields of RecordScreenTable; two
  // neighbouring booleans swapped by mistake would still compile. In the row lists each inner
  // brace is one row of a panel, so {4, 5} puts boxes 4 and 5 side by side.
  static const RecordScreenTable t{
      "ADDBKVIEW1",
      RecordKind::Contact,
      10815,
      "Tools and Program Informaiton - Business Contacts Data Entry Screen",
      "Tools and Program Informaiton - Business Contacts Data View Screen",
      {"Company Information", "Email Address && Web Page", "Contact Individual Information"},
      "Business Name must be entered to save file!",
      "Business Name must not begin with **** or ####!",
      "&Print File",
      "&Backup Files to Disk",
      "&Restore Files from Disk",
      CategoryAddressBook,
      false,
      false,
      true,
      false,
      QRect(6480, 2130, 1260, 1335),
      QRect(6420, 3495, 1275, 300),
      10690,
      {{{0}, {1}, {2}, {3}, {4, 5}, {6, 7}, {8, 9}},
       {{10}, {11}, {12}},
       {{13}, {14}, {15}, {16}, {17, 18}, {19, 20}, {21, 22}, {23}}},
      QPoint(4560, 6730),
      false,
  };
  return t;
}

const RecordScreenTable& employeeScreenTable() {
  // The rows name each box from 0 to 16 once. buildControls takes a box's panel and rectangle from
  // here; a box left out would keep an empty rectangle and land on panel 0.
  static const RecordScreenTable t{
      "FView",
      RecordKind::Employee,
      10825,
      "Employee Data - Employee Data Entry Screen",
      "Employee Data - Employee Data View Screen",
      {"Employee General Information", "Special Dates/Email Address", "Employee Employment Information and Data"},
      "Last Name must be entered to save file!",
      "Last Name must not begin with **** or ####!",
      "&Print Options",
      "&Backup Employee Information Files to Disk",
      "&Restore Employee InformationFiles from Disk",
      CategoryEmployeeInformation,
      true,
      true,
      false,
      true,
      QRect(6140, 2130, 1400, 1335),
      QRect(6230, 3515, 1215, 300),
      10715,
      // The city and the telephone number take a row each, wide enough for the longest
      // text their fields hold.
      {{{0}, {1}, {2}, {3}, {4}, {5, 6}, {7}}, {{8, 9}, {10}}, {{11}, {12}, {13, 14}, {15}, {16}}},
      QPoint(4545, 6700),
      true,
  };
  return t;
}

void registerRecordScreens() {
  registerScreenClass<ContactEntryScreen>();
  registerScreenClass<EmployeeEntryScreen>();
}

// ---- Construction

RecordEntryScreen::RecordEntryScreen(const RecordScreenTable& table)
    : Screen(QString::fromLatin1(table.name), QSize(kDesignWidth, kDesignHeight)), table_(table), files_(table.kind) {
  resize(twipsToPixels(QSize(kDesignWidth, kDesignHeight)));
  setBackgroundColour(kFaceColour);
  buildControls();
  buildMenus();
  FieldBoxMarks.assign(size_t(boxCount()), true);
  // Until these slots exist boxEdited returns at once, so text signals raised while the controls
  // are being built are ignored.
  lastBoxText_.assign(size_t(boxCount()), QString());
  // Sees every key and click of the field boxes before the screen's own key preview does.
  qApp->installEventFilter(this);
}

// The filter sits on the application, which outlives the screen, so it is taken off while the
// members that eventFilter reads are still there.
RecordEntryScreen::~RecordEntryScreen() { qApp->removeEventFilter(this); }

int RecordEntryScreen::boxCount() const { return files_.layout().boxCount; }

// Builds in two passes on the left: the table's rows first give each box its panel, rectangle and
// label, then the boxes themselves are made by index. The right-hand column follows, then the
// overlays, the print panel and the status bar. The handlers are connected last, when the controls
// they touch exist.
void RecordEntryScreen::buildControls() {
  const RecordLayout& layout = files_.layout();
  // The right-hand column takes the room the search box needs: the main panel grows to the
  // right of its design width, into the room beside it on the screen.
  const int rightX = table_.picture.right() + 1 + 120;
  // The 360 twips are the margins of 180 on each side of the search box. For a picture ending at
  // 7740 and a panel width of 10815, rightX is 7860 and 2820 twips remain; the search box needs
  // 4760, so the main panel becomes 12755 wide.
  const int rightW = std::max(table_.mainPanelWidth - rightX - 135, kSearchBoxWidth + 360);
  const int mainW = rightX + rightW + 135;
  // Kept as a member because the overlays and the centred enlarged picture must grow by the same
  // amount; 12755 against a design width of 10815 gives 1940.
  widening_ = mainW - table_.mainPanelWidth;
  auto* main = place(new ui::Panel3D(client()), QStringLiteral("Panel3D1"), QRect(0, 0, mainW, kMainPanelHeight));
  main->setObjectName(QStringLiteral("Panel3D1_0"));
  main->setBackColour(kFaceColour);
  main->setBevelOuter(ui::Bevel::Raised);
  main->hide();  // Activate places and shows it
  Panel3D1.set(0, main);

  // The record panels, one column on the left; their heights follow their rows.
  const int leftW = table_.picture.left() - 240;
  int y = kPanelTop;
  int labelIndex = 0;
  std::vector<ui::Label*> boxLabels(size_t(boxCount()), nullptr);
  std::vector<QRect> boxRects(static_cast<size_t>(boxCount()));
  std::vector<int> panelOf(size_t(boxCount()), 0);
  for (int p = 0; p < 3; ++p) {
    const auto& rows = table_.panelRows[p];
    // The comments box may stretch to the bottom of its panel only when it stands alone in the
    // last row; beside another box it keeps the normal height.
    const bool lastHasComments = !rows.empty() && rows.back().size() == 1 && rows.back()[0] == layout.commentsBox;
    // The contact screen's first-name box is hidden and takes no row.
    auto hiddenRow = [&](const std::vector<int>& row) {
      return table_.kind == RecordKind::Contact && row.size() == 1 && row[0] == 1;
    };
    const int shownRows = int(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return !hiddenRow(r); }));
    // The contact screen's first panel has seven rows, one of them hidden: 330 + 6 * 315 + 60 =
    // 2280. Its second has three rows and is 1335 high. With gaps of 60 the third starts at 3855
    // and takes 7575 - 120 - 3855 = 3600.
    int h = kRowTop + shownRows * kRowPitch + 60;
    if (p == 2) h = kMainPanelHeight - 120 - y;  // the last panel takes the rest
    auto* panel = place(new ui::Panel3D(main), QStringLiteral("Panel3D1"), QRect(120, y, leftW, h));
    panel->setObjectName(QStringLiteral("Panel3D1_%1").arg(p + 1));
    panel->setBackColour(kFaceColour);
    panel->setBevelInner(ui::Bevel::Inset);
    Panel3D1.set(p + 1, panel);
    auto* title = place(new ui::Label(panel), QStringLiteral("Label1"), QRect(90, 45, leftW - 180, 255));
    // The panel titles use the Label1 indexes 40 to 42, well clear of the box labels, which are
    // numbered from 0.
    title->setObjectName(QStringLiteral("Label1_%1").arg(40 + p));
    title->setCaption(QString::fromLatin1(table_.panelTitles[p]).replace(QLatin1String("&&"), QLatin1String("&")));
    title->setShowsAccessKey(false);  // its "&" is one to show
    title->setForeColour(kTitleColour);
    title->setAlignment(Qt::AlignCenter);
    setDesignFont(title, titleFont());
    Label1.set(40 + p, title);
    int rowY = kRowTop;
    for (size_t r = 0; r < rows.size(); ++r) {
      const auto& row = rows[r];
      // The boxes of a row share the width between the 90-twip margins evenly. Each cell holds the
      // label's 1620 twips, then the box, then 60 twips of free space, so more boxes in a row
      // shorten the boxes and not the labels.
      const int cellW = (leftW - 180) / int(row.size());
      for (size_t c = 0; c < row.size(); ++c) {
        const int box = row[c];
        const int x = 90 + int(c) * cellW;
        int boxH = kBoxHeight;
        if (lastHasComments && r + 1 == rows.size()) boxH = h - rowY - 90;
        boxRects[size_t(box)] = QRect(x + kLabelWidth, rowY, cellW - kLabelWidth - 60, boxH);
        panelOf[size_t(box)] = p + 1;
        const QString caption = layout.boxLabel(box);
        if (!caption.isEmpty()) {
          auto* l = place(new ui::Label(panel), QStringLiteral("Label1"), QRect(x, rowY + 30, kLabelWidth - 60, 255));
          l->setCaption(caption);
          l->setAlignment(Qt::AlignRight | Qt::AlignTop);
          setDesignFont(l, boxFont());
          boxLabels[size_t(box)] = l;
        }
      }
      // A hidden row does not advance, so the next row is placed over it and no gap appears.
      if (!hiddenRow(row)) rowY += kRowPitch;
    }
    y += h + 60;
  }
  // Boxes in box order (the tab order), labels numbered in box order.
  for (int b = 0; b < boxCount(); ++b) {
    auto* panel = Panel3D1(panelOf[size_t(b)]);
    QWidget* w;
    if (b == layout.commentsBox) {
      auto* e = new QPlainTextEdit(panel);
      // Tab then leads to the next control, as in the one-line boxes, instead of typing a tab
      // character into the comments.
      e->setTabChangesFocus(true);
      e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      // textChanged also fires when the program sets the text or only a format changes, unlike the
      // textEdited signal used for the line boxes. The settingText_ flag and the comparison in
      // boxEdited sort those calls out.
      connect(e, &QPlainTextEdit::textChanged, this, [this, b] { boxEdited(b); });
      ui::refuseTypedOutside1252(e);
      e->viewport()->installEventFilter(this);
      w = e;
    } else {
      auto* e = new QLineEdit(panel);
      ui::keepTo1252(e);
      connect(e, &QLineEdit::textEdited, this, [this, b] { boxEdited(b); });
      w = e;
    }
    place(w, QStringLiteral("Text1"), boxRects[size_t(b)]);
    w->setObjectName(QStringLiteral("Text1_%1").arg(b));
    setDesignFont(w, boxFont());
    Text1.set(b, w);
    // A box reads as the label beside it; the second address line, which has none, as the
    // line under the address.
    if (!boxLabels[size_t(b)] && b > 0 && boxLabels[size_t(b - 1)]) {
      QString above = ui::captionText(boxLabels[size_t(b - 1)]->caption()).trimmed();
      if (above.endsWith(u':')) above.chop(1);
      w->setAccessibleName(above + QStringLiteral(" Line 2"));
    }
    if (ui::Label* l = boxLabels[size_t(b)]) {
      w->setAccessibleName(ui::captionText(l->caption()).trimmed());
      // labelIndex counts only the boxes that have a label, so after an unlabelled box a label's
      // number is lower than its box's number.
      l->setObjectName(QStringLiteral("Label1_%1").arg(labelIndex));
      Label1.set(labelIndex++, l);
      if (table_.kind == RecordKind::Contact && b == 1) l->hide();
    }
  }
  // The box is hidden rather than left out, so the boxes after it keep the indexes that the record
  // layout, boxTexts and the row table use.
  if (table_.kind == RecordKind::Contact) Text1(1)->hide();

  // The right-hand column: search panel, name list, command buttons.
  auto* search =
      place(new ui::Panel3D(main), QStringLiteral("Panel3D1"), QRect(rightX, kPanelTop, rightW, kSearchPanelHeight));
  search->setObjectName(QStringLiteral("Panel3D1_5"));
  search->setBackColour(kFaceColour);
  Panel3D1.set(5, search);
  Label5 =
      place(new ui::Label(search), QStringLiteral("Label5"), QRect(90, 60, rightW - 180, kSearchPanelHeight - 120));
  Label5->setCaption(QStringLiteral("Search"));
  Label5->setBorder(true);
  Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  setDesignFont(Label5, labelFont());
  Text2 = place(new QLineEdit(search), QStringLiteral("Text2"), QRect(180, 330, rightW - 360, kBoxHeight));
  // The "Search" label frames the box rather than standing beside it.
  Text2->setAccessibleName(QStringLiteral("Search"));
  setDesignFont(Text2, boxFont());
  Command2 = place(new ui::CommandButton(search), QStringLiteral("Command2"), QRect(rightW / 2 - 600, 660, 1200, 270));
  Command2->setCaption(QStringLiteral("&View"));
  setDesignFont(Command2, labelFont());

  auto* list = place(new ui::Panel3D(main), QStringLiteral("Panel3D1"),
                     QRect(rightX, kPanelTop + kSearchPanelHeight, rightW, kListPanelHeight));
  list->setObjectName(QStringLiteral("Panel3D1_4"));
  list->setBackColour(kFaceColour);
  Panel3D1.set(4, list);
  // The count label below the list costs it 240 twips of height.
  const int listH = table_.hasCountLabel ? kListPanelHeight - 600 : kListPanelHeight - 360;
  List1 = place(new QListWidget(list), QStringLiteral("List1"), QRect(120, 150, rightW - 240, listH));
  // The rows share one font and hold one line each, so Qt may measure a single row instead of
  // thousands.
  List1->setUniformItemSizes(true);
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  setDesignFont(List1, boxFont());
  List1->viewport()->installEventFilter(this);
  if (table_.hasCountLabel) {
    Label6 = place(new ui::Label(list), QStringLiteral("Label6"), QRect(120, 150 + listH + 15, rightW - 240, 255));
    Label6->setAlignment(Qt::AlignCenter);
    setDesignFont(Label6, labelFont());
  }

  // Buttons below the list, the mode toggle first and Exit last.
  auto button = [&](int index, const QString& caption, int top) {
    // The index is what commandClicked switches on. It does not follow the order on the screen:
    // Save is 5 and stands above Make Modifications, which is 4.
    auto* b = place(new ui::CommandButton(main), QStringLiteral("Command1"), QRect(rightX, top, rightW, kButtonHeight));
    b->setObjectName(QStringLiteral("Command1_%1").arg(index));
    b->setCaption(caption);
    b->setHandPointer(true);
    setDesignFont(b, labelFont());
    Command1.set(index, b);
    connect(b, &ui::CommandButton::clicked, this, [this, index] { commandClicked(index); });
    return b;
  };
  const int buttonsTop = kPanelTop + kSearchPanelHeight + kListPanelHeight + 120;
  Command4 =
      place(new ui::CommandButton(main), QStringLiteral("Command4"), QRect(rightX, buttonsTop, rightW, kButtonHeight));
  Command4->setCaption(kViewScreen);
  Command4->setHandPointer(true);
  setDesignFont(Command4, labelFont());
  // These buttons start disabled; trackChange and ReadRecord enable them once there is something
  // to save, change, delete or print.
  button(5, QStringLiteral("&Save Modifications"), buttonsTop + 420)->setEnabled(false);
  button(4, QStringLiteral("&Make Modifications"), buttonsTop + 780)->setEnabled(false);
  button(2, QStringLiteral("Delete &File"), buttonsTop + 1140)->setEnabled(false);
  button(3, QStringLiteral("&Print Options"), buttonsTop + 1500)->setEnabled(false);
  button(0, QStringLiteral("E&xit"), buttonsTop + 1980);
  if (table_.hasButton1) {
    auto* b1 = button(1, QStringLiteral("View Health &Data"), kPanelTop + kSearchPanelHeight + kListPanelHeight + 30);
    b1->setEnabled(false);
    b1->hide();
  }

  Image8 = place(new ui::Picture(main), QStringLiteral("Image8"), table_.picture);
  Image8->setStretch(true);
  Image8->setAutoFillBackground(true);  // an empty picture still shows its box
  {
    QPalette pal = Image8->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    Image8->setPalette(pal);
  }
  Image8->setVisible(table_.pictureShownAtOpen);
  SSCommand3 = place(new ui::CommandButton(main), QStringLiteral("SSCommand3"), table_.pictureButton);
  SSCommand3->setCaption(QStringLiteral("Add/Edit"));
  SSCommand3->setEnabled(false);
  setDesignFont(SSCommand3, labelFont());

  // The record picture lies beneath every other control of the main panel.
  Image8->lower();
  // The overlay panels over the main panel, filled by the print, enlarged-picture and
  // picture-chooser commands; made last so that the print options panel lies on top. They
  // cover the widened main panel; the chooser keeps its design layout at their left.
  for (auto [name, slot] : {std::pair{"SSPanel12", &SSPanel12}, {"SSPanel13", &SSPanel13}}) {
    // Each pair holds a name and the address of the member to fill, so both overlays get the same
    // place and size from one body.
    auto* p = place(new ui::Panel3D(main), QString::fromLatin1(name),
                    QRect(60, 60, table_.overlayWidth + widening_, kOverlayHeight));
    p->setBackColour(kFaceColour);
    p->hide();
    *slot = p;
  }
  {
    // The chooser's configuration takes only this cursor's address, so the cursor is static and
    // outlives the block.
    static const QCursor pointer = picturePointerCursor();
    PictureChooserConfig c;
    c.caption = QStringLiteral("Select Individual Picture");
    c.folderFile = QString::fromLatin1(settings::RecordPictureFolder);
    c.panelTwips = QSize(table_.overlayWidth, kOverlayHeight);
    if (table_.kind == RecordKind::Employee) {
      c.listLeft = 800;
      c.labelLefts[0] = 240;
      c.labelLefts[1] = 240;
      c.labelLefts[2] = 120;
      c.labelLefts[3] = 460;
      c.enterTop = 6500;
      c.deleteTop = 5700;
    }
    if (table_.picturePointer) c.previewPointer = &pointer;
    chooser = new PictureChooserPanel(SSPanel12, c, this);
  }

  // The enlarged view: the person's name along the top, the picture centred, "&Close".
  SSPanel13->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(15.75);
    f.setBold(true);
    setDesignFont(SSPanel13, f);
  }
  // Left without a size here, since showEnlargedPicture computes the rectangle each time a picture
  // is opened.
  Image6 = place(new ui::Picture(SSPanel13), QStringLiteral("Image6"), QRect(0, 0, 0, 0));
  Image6->setStretch(true);
  // Half of widening_ shifts the button with the middle of the widened overlay.
  SSCommand7 = place(new ui::CommandButton(SSPanel13), QStringLiteral("SSCommand7"),
                     QRect(table_.enlargedClose + QPoint(widening_ / 2, 0), QSize(1575, 375)));
  SSCommand7->setCaption(QStringLiteral("&Close"));
  setDesignFont(SSCommand7, labelFont());
  // The size a first record without a picture is shown with; placeRecordPicture replaces it with
  // the size of the last picture fitted.
  image8Size_ = QSizeF(table_.picture.size());
  image8Left_ = float(table_.picture.left());
  if (table_.picturePointer) Image8->setCursor(picturePointerCursor());

  buildPrintPanel();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  statusPanel1 = new QLabel(StatusBar1);
  statusPanel1->setObjectName(QStringLiteral("StatusBar1Panel1"));
  StatusBar1->addWidget(statusPanel1, 1);
  setStatusBar(StatusBar1);

  // Handlers.
  connect(Command2, &ui::CommandButton::clicked, this, &RecordEntryScreen::FindListEntry);
  connect(Command4, &ui::CommandButton::clicked, this, &RecordEntryScreen::SwitchEntryViewMode);
  connect(SSCommand3, &ui::CommandButton::clicked, this, [this] { chooser->ShowPictureChooser(); });
  connect(Image8, &ui::Surface::clicked, this, [this] { showEnlargedPicture(CurrentPicturePath); });
  connect(SSCommand7, &ui::CommandButton::clicked, this, &RecordEntryScreen::CloseEnlargedPicture);
  connect(Image6, &ui::Surface::clicked, this, &RecordEntryScreen::CloseEnlargedPicture);
  // choosing_ is set while the program itself changes the list, so those row changes choose
  // nothing. choiceSincePress_ tells itemClicked, which follows the row change of the same click,
  // that the choice has been made.
  connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
    if (choosing_ || row < 0) return;
    choiceSincePress_ = true;
    ChooseListItem(row);
  });
  connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // The flag is still clear only when the click fell on the row that was already current,
    // because that raises no currentRowChanged. The row is then chosen here, so clicking it again
    // works too.
    if (choiceSincePress_) return;
    choiceSincePress_ = true;
    ChooseListItem(List1->row(item));
  });
  // The first click of the pair has already run ChooseListItem, so CurrentRecordNumber is set by
  // the time the record is opened.
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { OpenChosenRecord(); });

  // The right button over these controls pops up the Options menu.
  connect(this, &Screen::clientMouseReleased, this, [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  });
  // indexes() covers the controls present at this moment; a panel, label or button added to these
  // arrays later needs its own connectPopup.
  for (int i : Panel3D1.indexes()) connectPopup(Panel3D1(i));
  for (int i : Label1.indexes()) connectPopup(Label1(i));
  for (int i : Command1.indexes()) connectPopup(Command1(i));
  connectPopup(Label5);
  connectPopup(Command2);
  connectPopup(Command4);
}

void RecordEntryScreen::connectPopup(QObject* control) {
  auto handler = [this](Qt::MouseButton b) {
    if (b == Qt::RightButton) PrepareOptionsPopup();
  };
  // The two kinds of control have separate mouseReleased signals, so each needs its own cast. A
  // widget of another class is passed over without a pop-up.
  if (auto* s = qobject_cast<ui::Surface*>(control)) connect(s, &ui::Surface::mouseReleased, this, handler);
  else if (auto* c = qobject_cast<ui::CommandButton*>(control))
    connect(c, &ui::CommandButton::mouseReleased, this, handler);
}

void RecordEntryScreen::buildMenus() {
  QMenuBar* bar = menuBar();
  mO = bar->addMenu(QStringLiteral("&Options"));
  mO->setObjectName(QStringLiteral("mO"));
  mOV = ui::addMenuItem(mO, QStringLiteral("&View"), QStringLiteral("mOV"));
  mO->addSeparator();
  mOClr = ui::addMenuItem(mO, QStringLiteral("&Clear Current Data"), QStringLiteral("mOClr"));
  mONS = ui::addMenuItem(mO, QStringLiteral("&Save && New Screen"), QStringLiteral("mONS"));
  mOCopy = ui::addMenuItem(mO, QStringLiteral("Cop&y"), QStringLiteral("mOCopy"));
  mODel = ui::addMenuItem(mO, QStringLiteral("Delete &File"), QStringLiteral("mODel"));
  mOPrt = ui::addMenuItem(mO, QString::fromLatin1(table_.printItemCaption), QStringLiteral("mOPrt"));
  mOM = ui::addMenuItem(mO, QStringLiteral("&Make Modifications"), QStringLiteral("mOM"));
  mOS = ui::addMenuItem(mO, QStringLiteral("&Save Modifications"), QStringLiteral("mOS"));
  mO->addSeparator();
  mOVS = ui::addMenuItem(mO, kViewScreen, QStringLiteral("mOVS"));
  mOES = ui::addMenuItem(mO, kEntryScreen, QStringLiteral("mOES"));
  mO->addSeparator();
  mOW = ui::addMenuItem(mO, QStringLiteral("Print &Worksheet"), QStringLiteral("mOW"));
  mO->addSeparator();
  mOEx = ui::addMenuItem(mO, QStringLiteral("E&xit"), QStringLiteral("mOEx"));
  // SetUpViewMode and SetUpEntryMode later show the items of their mode. mOCopy and mOM are left
  // to PrepareOptionsPopup, which decides on them when the menu pops up.
  for (QAction* a : {mOV, mOCopy, mODel, mOPrt, mOM, mOS, mOES}) a->setVisible(false);

  mE1 = bar->addMenu(QStringLiteral("&Edit"));
  mE1->setObjectName(QStringLiteral("mE1"));
  mECopy = ui::addMenuItem(mE1, QStringLiteral("&Copy"), QStringLiteral("mECopy"));
  mEMod1 = ui::addMenuItem(mE1, QStringLiteral("&Make Modifications"), QStringLiteral("mEMod1"));
  mECopy->setEnabled(false);

  mU = bar->addMenu(QStringLiteral("&Utilities"));
  mU->setObjectName(QStringLiteral("mU"));
  mUB = ui::addMenuItem(mU, QString::fromLatin1(table_.backupCaption), QStringLiteral("mUB"));
  mUR = ui::addMenuItem(mU, QString::fromLatin1(table_.restoreCaption), QStringLiteral("mUR"));
  mH = bar->addAction(QStringLiteral("&Help"));
  mH->setObjectName(QStringLiteral("mH"));
  setOptionsMenu(mO);

  ui::onMenuClick(mOV, this, [this] { FindListEntry(); });
  ui::onMenuClick(mOClr, this, [this] { ClearCurrentData(); });
  // Both save items lead to SaveContact, which picks between a new and a changed record by the
  // mode.
  ui::onMenuClick(mONS, this, [this] { SaveContact(); });
  ui::onMenuClick(mOS, this, [this] { SaveContact(); });
  ui::onMenuClick(mODel, this, [this] { DeleteRecord(); });
  ui::onMenuClick(mOM, this, [this] { MakeModifications(); });
  ui::onMenuClick(mEMod1, this, [this] { MakeModifications(); });
  ui::onMenuClick(mOVS, this, [this] {
    // Taking the focus out of a field box first runs fieldBoxFocusOut, which resets its colour and
    // trims the comments before the switch looks at the data.
    FocusExitButton();
    SwitchEntryViewMode();
  });
  ui::onMenuClick(mOES, this, [this] {
    FocusExitButton();
    SwitchEntryViewMode();
  });
  ui::onMenuClick(mOEx, this, [this] { ExitCommand(); });
  ui::onMenuClick(mOPrt, this, [this] { ShowPrintOptions(); });
  ui::onMenuClick(mOW, this, [this] { ShowDataWorksheet(); });
  for (QAction* a : {mOCopy, mECopy}) ui::onMenuClick(a, this, [this] { CopyCommand(); });
  ui::onMenuClick(mUB, this, [this] { BackupFiles(); });
  ui::onMenuClick(mUR, this, [this] { RestoreFiles(); });
  ui::onMenuClick(mH, this, [this] { OpenHelpTopic(currentHelpTopic()); });
  // The files are scanned when the menu opens, so the Backup item reflects what is stored at that
  // moment.
  connect(mU, &QMenu::aboutToShow, this, &RecordEntryScreen::UtilitiesMenuScan);
}

// ---- Boxes

QString RecordEntryScreen::boxText(int box) const {
  // When there is no widget for the index, both casts of the null pointer give null and the result
  // is an empty string.
  QWidget* w = Text1(box);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
  return QString();
}

void RecordEntryScreen::setBoxText(int box, const QString& text) {
  QWidget* w = Text1(box);
  if (!w) return;
  // setPlainText emits textChanged, which would reach boxEdited and count as the user's change;
  // the flag mutes it. The new text still goes into lastBoxText_, so the next real edit is
  // compared with what the box now shows.
  settingText_ = true;
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
  settingText_ = false;
  lastBoxText_[size_t(box)] = text;
}

QStringList RecordEntryScreen::boxTexts() const {
  QStringList out;
  for (int b = 0; b < boxCount(); ++b) out.append(boxText(b));
  return out;
}

QColor RecordEntryScreen::boxBackground(int box) const {
  QWidget* w = Text1(box);
  return w ? w->palette().color(QPalette::Base) : QColor();
}

QColor RecordEntryScreen::normalBoxColour() const {
  // The hidden box Text3 of the design: the system's window (text box) colour.
  return QApplication::palette().color(QPalette::Base);
}

static void setBoxColour(QWidget* w, const QColor& c) {
  if (!w) return;
  // Starts from the widget's own palette, so its other colours survive the change of background.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  w->setPalette(p);
}

// Repairs an edit after the widget has already made it. The text inserted since lastBoxText_ is
// isolated, filtered and shortened to the limit, and the box is rewritten only when that changed
// something. The text before and after the insertion is never touched, and trackChange hears only
// of a real difference.
void RecordEntryScreen::boxEdited(int box) {
  if (settingText_ || size_t(box) >= lastBoxText_.size()) return;
  const bool comments = box == files_.layout().commentsBox;
  const QString before = lastBoxText_[size_t(box)];
  QString now = boxText(box);
  // The inserted part: what lies between the unchanged start and end.
  const auto [prefix, suffix] = ui::editSpan(before, now);
  // Characters the record files can hold; a line break stays (the comments store it as CR LF).
  QString inserted = keepOnly1252(QStringView(now).mid(prefix, now.size() - prefix - suffix));
  // keepOnly1252 lets a line feed through, since it has a byte in the code page, so the one-line
  // boxes drop it here.
  if (!comments) inserted.remove(u'\n');
  // Typing and pasting stop at the box's limit; a longer text the program put there stays.
  const int limit = std::max(files_.layout().boxLimit(box), storedLength(before, comments));
  // If "Ab" became "Axyb", prefix and suffix are both 1 and inserted is "xy". With a limit of 3
  // one character is chopped, "Axb" remains and the caret goes to position 2.
  QString rebuilt = now.left(prefix) + inserted + now.right(suffix);
  // Shortens the inserted text and not the end of the box, so typing in the middle of a full box
  // pushes nothing out. In the comments a line feed counts twice, so dropping one frees two
  // places. The loop ends at the latest when nothing inserted is left.
  while (storedLength(rebuilt, comments) > limit && !inserted.isEmpty()) {
    inserted.chop(1);
    rebuilt = now.left(prefix) + inserted + now.right(suffix);
  }
  if (rebuilt != now) {
    // Mutes the signal of the rewrite as setBoxText does. Setting a whole text moves the caret, to
    // the end in a line box and to the start in the comments, so it is put back behind the
    // inserted part.
    settingText_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(Text1(box))) {
      e->setText(rebuilt);
      e->setCursorPosition(int(prefix + inserted.size()));
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(Text1(box))) {
      e->setPlainText(rebuilt);
      QTextCursor c = e->textCursor();
      c.setPosition(int(prefix + inserted.size()));
      e->setTextCursor(c);
    }
    settingText_ = false;
  }
  lastBoxText_[size_t(box)] = rebuilt;
  // A key that typed nothing the box keeps, or a change of the comments' font or colour,
  // leaves the data as it was. An edit made without a key (a paste from the box's own menu,
  // dropped text) counts too.
  if (rebuilt != before) trackChange();
}

// A box also answers for its viewport: Qt sends the mouse events of a QPlainTextEdit there, while
// keys and focus go to the edit itself. Any other object gives -1.
int RecordEntryScreen::boxIndexOf(const QObject* o) const {
  for (int b = 0; b < boxCount(); ++b) {
    QWidget* w = Text1(b);
    if (o == w) return b;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w); e && o == e->viewport()) return b;
  }
  return -1;
}

void RecordEntryScreen::emptyBoxes(bool resetColours) {
  for (int b = 0; b < boxCount(); ++b) {
    setBoxText(b, QString());
    // Without the reset a highlighted box stays highlighted, which suits callers that leave the
    // focus where it is or set it themselves.
    if (resetColours) setBoxColour(Text1(b), normalBoxColour());
  }
}

void RecordEntryScreen::fieldBoxFocusIn(int box) {
  // In view mode the highlight signals that the record can be changed: button 4 is disabled by
  // SetUpViewMode and enabled once a record has been read.
  if (programState().EntryViewMode == 0 || Command1(4)->isEnabled()) setBoxColour(Text1(box), kHighlight);
}

void RecordEntryScreen::fieldBoxFocusOut(int box) {
  // Looks through all the boxes and not just the one left, so a highlight that remained elsewhere
  // goes too.
  for (int b = 0; b < boxCount(); ++b)
    if (boxBackground(b) == kHighlight) setBoxColour(Text1(b), normalBoxColour());
  // Enter at the end of "abc" makes a new line, and a second Enter leaves the box, so the text
  // arrives here with a line break at its end. It is cut back to "abc".
  if (box == files_.layout().commentsBox) {
    QString t = boxText(box);
    qsizetype n = t.size();
    while (n > 0 && (t[n - 1] == u'\n' || t[n - 1] == u'\r')) --n;
    // Written only when something was cut, and through setBoxText, so the trimming is not taken
    // for a change by the user.
    if (n != t.size()) setBoxText(box, t.left(n));
  }
}

void RecordEntryScreen::trackChange() {
  // Only the first change does any work; later ones return here until a save, a dropped change, a
  // new choice or a reset puts the flag back to 0.
  if (DataChangedFlag != 0) return;
  if (programState().EntryViewMode != 0) {
    // A change needs a record on the screen, chosen since the last change.
    if (RecordJustChosen == 1 && RecordShownState != RecordShown::None && ShownRecordNumber != 0) {
      DataChangedFlag = 1;
      RecordJustChosen = 0;
      Command1(5)->setEnabled(true);
      mOS->setEnabled(true);
      MarkFieldBoxes(true);
    }
    return;
  }
  // Entry mode needs no record on the screen: the first change alone enables clearing, saving,
  // copying and the picture button.
  DataChangedFlag = 1;
  mOClr->setEnabled(true);
  SSCommand3->setEnabled(true);
  Command1(4)->setEnabled(true);
  Command1(5)->setEnabled(true);
  mONS->setEnabled(true);
  mECopy->setEnabled(true);
}

bool RecordEntryScreen::fieldBoxKeyDown(int box, QKeyEvent* e) {
  const int key = e->key();
  // FocusExitButton also enables the Exit button. The key is not held back, since only Enter can
  // make this method return true.
  if (!Command1(0)->isEnabled() && key == Qt::Key_Escape) FocusExitButton();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  // Any other key is the box's own: a change is marked when it edits the text (boxEdited), so
  // the arrows, Shift, Tab and the access keys leave the data as unchanged as they find it.
  if (!enter) return false;
  const int comments = files_.layout().commentsBox;
  // Enter adds a line to the comments until their text ends with a line break; the next Enter then
  // moves on. The test looks at the end of the whole text, not at the caret.
  if (box == comments && !boxText(box).endsWith(u'\n')) return false;  // a new line
  // The comments box leads back to box 0, the others to the box after them. On the contact screen
  // Enter in box 0 starts at 1, which is hidden, and so ends at 2.
  int next = box == comments ? 0 : box + 1;
  // The contact screen's hidden box 1 is passed over.
  while (next < boxCount() && Text1(next) && Text1(next)->isHidden()) ++next;
  // When no box follows, the focus stays where it is, but Enter is still consumed.
  if (QWidget* w = Text1(next)) w->setFocus(Qt::TabFocusReason);
  return true;  // the box takes no Enter character
}

void RecordEntryScreen::fieldBoxClicked(int) {
  if (programState().EntryViewMode == 0) return;
  // With no record shown, a click asks for a name to be selected. The first click into a shown
  // record moves the state from Shown to BoxClicked, so later clicks do nothing more here.
  if (RecordShownState == RecordShown::None) {
    NameNotSelectedMessage();
  } else if (RecordShownState == RecordShown::Shown) {
    MarkFieldBoxes(true);
    RecordShownState = RecordShown::BoxClicked;
  }
}

void RecordEntryScreen::MarkFieldBoxes(bool value) { FieldBoxMarks.assign(size_t(boxCount()), value); }

// ---- Events

bool RecordEntryScreen::eventFilter(QObject* watched, QEvent* e) {
  // The filter is installed on the application and so runs for events of every widget; the test on
  // the type drops most of them before the boxes are searched.
  const QEvent::Type t = e->type();
  if (t == QEvent::KeyPress || t == QEvent::FocusIn || t == QEvent::FocusOut || t == QEvent::MouseButtonRelease ||
      t == QEvent::MouseButtonPress) {
    if (watched == List1->viewport()) {
      // Cleared before the list handles the press, so a row change caused by this press can set it
      // again and itemClicked can tell the two cases apart.
      if (t == QEvent::MouseButtonPress) choiceSincePress_ = false;
      if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton)
        PrepareOptionsPopup();
      return Screen::eventFilter(watched, e);
    }
    // Enter in the search box starts the search and is consumed, so neither the box nor the screen
    // acts on it as well.
    if (watched == Text2 && t == QEvent::KeyPress) {
      const int k = static_cast<QKeyEvent*>(e)->key();
      if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        QuickSearch();
        return true;
      }
    }
    const int box = boxIndexOf(watched);
    // queryClose sets closingDown_, after which focus events sent while the screen is being taken
    // down no longer change its boxes.
    if (box >= 0 && !closingDown_) {
      auto* viewportOf = qobject_cast<QPlainTextEdit*>(Text1(box));
      // In the comments, key and focus events count on the edit and mouse releases on its
      // viewport, where Qt delivers them. A line box is one widget and takes all of them itself.
      const bool onViewport = viewportOf && watched == viewportOf->viewport();
      switch (t) {
        case QEvent::KeyPress:
          if (!onViewport && fieldBoxKeyDown(box, static_cast<QKeyEvent*>(e))) return true;
          break;
        case QEvent::FocusIn:
          if (!onViewport) fieldBoxFocusIn(box);
          break;
        case QEvent::FocusOut:
          if (!onViewport) fieldBoxFocusOut(box);
          break;
        case QEvent::MouseButtonRelease:
          if ((onViewport || !viewportOf) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            fieldBoxClicked(box);
          break;
        default: break;
      }
    }
  }
  return Screen::eventFilter(watched, e);
}

bool RecordEntryScreen::previewKey(QKeyEvent*) {
  // Any key replaces a passing notice such as "Delete File" with the screen's caption; false
  // leaves the key to the control it was meant for.
  setStatusText(windowTitle());
  return false;
}

bool RecordEntryScreen::escapePressed() {
  // Works from the uppermost layer down: print options, enlarged picture, chooser, then the
  // screen's own Exit button. An enlarged preview is first brought back to normal size, so leaving
  // the print options from there takes two presses.
  if (SSPanel80->isShown()) {
    if (SSPanel80->isEnlarged()) SSPanel80->TogglePreviewSize();
    else SSPanel80->ExitPrintOptions();
  } else if (SSPanel13->isVisible()) {
    CloseEnlargedPicture();
  } else if (SSPanel12->isVisible()) {
    chooser->CancelPictureChoice();
  } else {
    Command1(0)->press();
  }
  return true;
}

bool RecordEntryScreen::printOptionsShown() const { return SSPanel80 && SSPanel80->isVisible(); }

void RecordEntryScreen::setStatusText(const QString& text) { statusPanel1->setText(text); }

// ---- Load and Activate

void RecordEntryScreen::onLoad() {
  // The base has taken the calling screen's place before this load.
  reload();
}

// Puts the screen into the state of a fresh opening. SwitchEntryViewMode uses it too and must set
// EntryViewMode beforehand, because ShowScreenMode chooses the set-up by it.
void RecordEntryScreen::reload() {
  ResetEntryScreenState();
  emptyBoxes(true);
  setBoxColour(List1, normalBoxColour());
  setBoxColour(Text2, normalBoxColour());
  Label5->setBackColour(normalBoxColour());
  ShowScreenMode();
  setStatusText(windowTitle());
  PrinterFont& font = programState().PrinterFontSettings;
  font.PrinterFontUnderline = false;
  font.PrinterFontStrikethru = false;
  // Must follow ResetEntryScreenState, which empties this colour; it is filled again from the text
  // colour of the first box.
  font.PrinterFontColour = colourNumber(Text1(0)->palette().color(QPalette::Text));
  // The print panel: the picture frame hidden, the stored guide-lines choice selected
  // without writing it back, portrait.
  SSFrame1->hide();
  // While the flag is set, ChooseInformationSheetOption returns without building a sheet, so
  // restoring settings lays nothing out.
  SSPanel80->setLoadingSettings(true);
  SSPanel80->restoreGuideLines();
  SSPanel80->setLoadingSettings(false);
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  SSPanel80->showOrientation();
  LetPendingEventsRun();
}

void RecordEntryScreen::onActivate() {
  ui::Panel3D* main = Panel3D1(0);
  // Centred on the calling screen's size, a little up and to the left. The screen took the
  // caller's size when it loaded (or both are maximized), so in this screen's design twips the
  // caller's area is the design client area; the proportional layout then follows any resize.
  const double callerW = kDesignWidth;
  const double callerH = kDesignHeight;
  QRect r = designRect(main);
  int left = int(callerW / 2 - r.width() / 2.0 - 30);
  int top = int(callerH / 2 - r.height() / 2.0 - 400);
  // Keeps the panel inside the design area. If the panel is wider than the area, the inner max
  // makes the upper bound 0 and the panel starts at the left edge; a negative bound would break
  // std::clamp's rule that the lower one is not greater.
  left = std::clamp(left, 0, std::max(0, kDesignWidth - r.width()));
  top = std::clamp(top, 0, std::max(0, kDesignHeight - r.height()));
  setDesignRect(main, QRect(left, top, r.width(), r.height()));

  // The list panel below the search panel, as wide as the Delete button; the list as wide
  // as nineteen capital N in its font, centred in its panel.
  const QRect search = designRect(Panel3D1(5));
  const QRect del = designRect(Command1(2));
  QRect lp = designRect(Panel3D1(4));
  lp = QRect(del.left(), search.top() + search.height(), del.width(), lp.height());
  setDesignRect(Panel3D1(4), lp);
  // The list panel has just been placed anew, so the button below it is moved to 30 twips under
  // its bottom edge.
  if (table_.hasButton1) {
    const QRect b1 = designRect(Command1(1));
    setDesignRect(Command1(1), QRect(b1.left(), lp.top() + lp.height() + 30, b1.width(), b1.height()));
  }
  const QFontMetrics fm(boxFont());
  // Font metrics are in pixels and design rectangles in twips, hence the conversion. The min keeps
  // the list at least 60 twips narrower than its panel, whatever the font measures.
  const int listW =
      std::min(lp.width() - 60, int(pixelsToTwipsX(fm.horizontalAdvance(QStringLiteral("NNNNNNNNNNNNNNNNNNN")) + 6)));
  QRect lr = designRect(List1);
  lr = QRect(lp.width() / 2 - listW / 2, lp.height() / 2 - lr.height() / 2 - 30, listW, lr.height());
  setDesignRect(List1, lr);
  // Comes after the list, since the label's top is computed from the list's new bottom edge.
  if (Label6) {
    const QRect cr = designRect(Label6);
    setDesignRect(Label6, QRect(lp.width() / 2 - cr.width() / 2, lr.top() + lr.height() + 15, cr.width(), cr.height()));
  }
  // "Enlarge" and "Auto Size" at the preview's top edge, 3 per cent of its height high.
  {
    PrintPreview& pv = SSPanel80->preview();
    // A preview 500 pixels high gives buttons of 15 pixels; the max keeps at least one pixel for a
    // preview that has no height yet.
    const int h = std::max(1, int(std::lround(pv.height() * 0.03)));
    for (ui::CommandButton* b : {SSPanel80->enlargeButton(), SSPanel80->autoSizeButton()})
      if (b) b->setGeometry(b->x(), pv.y(), b->width(), h);
    SSPanel80->recordNormalSize();
  }
  main->show();
  setStatusText(windowTitle());
  showDefaultPointer();
}

QString RecordEntryScreen::modeCaption() const {
  return QString::fromLatin1(programState().EntryViewMode != 0 ? table_.viewCaption : table_.entryCaption);
}

void RecordEntryScreen::ShowScreenMode() {
  setWindowTitle(modeCaption());
  // LoadNameList comes after this choice because it can overrule it: when no record is listed it
  // sets up entry mode itself.
  if (programState().EntryViewMode != 0) SetUpViewMode();
  else SetUpEntryMode();
  Text2->setText(kSearchPrompt);
  LoadNameList();
}

// ---- Modes

void RecordEntryScreen::SetUpViewMode() {
  Panel3D1(4)->hide();
  Panel3D1(5)->show();
  List1->show();
  Panel3D1(4)->setCaption(QString());
  // Buttons 4 and 5 serve both modes under different captions. The action is picked by
  // EntryViewMode in commandClicked and SaveContact, so captions and mode must change together.
  Command1(4)->setCaption(QStringLiteral("&Make Modifications"));
  Command1(5)->setCaption(QStringLiteral("&Save Modifications"));
  mOV->setVisible(true);
  for (QAction* a : {mOS, mOPrt, mODel, mEMod1}) {
    // Shown but disabled: ReadRecord enables printing, deleting and modifying once a record is on
    // the screen, and trackChange enables saving once it has been changed.
    a->setVisible(true);
    a->setEnabled(false);
  }
  mECopy->setEnabled(false);
  mOES->setVisible(true);
  for (QAction* a : {mOClr, mONS, mOVS}) a->setVisible(false);
  for (int i : Command1.indexes()) {
    // Button 1 belongs to one screen only and keeps its own state. Exit, index 0, is shown with
    // the rest but is not disabled, so there is a way out before a record is chosen.
    if (i == 1) continue;
    Command1(i)->setVisible(true);
    if (i != 0) Command1(i)->setEnabled(false);
  }
  Panel3D1(4)->show();
  programState().EntryViewMode = 1;
}

void RecordEntryScreen::SetUpEntryMode() {
  for (QAction* a : {mOV, mOPrt, mEMod1, mODel, mOS, mOES}) a->setVisible(false);
  mECopy->setEnabled(false);
  for (QAction* a : {mOClr, mONS}) {
    a->setVisible(true);
    a->setEnabled(false);
  }
  mOVS->setVisible(true);
  Command1(4)->setCaption(QStringLiteral("&Clear Current Data"));
  Command1(4)->setEnabled(false);
  Command1(5)->setCaption(QStringLiteral("&Save && New Screen"));
  // Deleting and printing act on a stored record, so both buttons go away. ReadRecord and
  // OpenChosenRecord test for visibility before enabling them, so a hidden button stays disabled.
  Command1(2)->hide();
  Command1(3)->hide();
  Panel3D1(5)->hide();
  List1->hide();
  Panel3D1(4)->hide();
  programState().EntryViewMode = 0;
}

void RecordEntryScreen::DisableNewRecordCommands() {
  Command1(4)->setEnabled(false);
  Command1(5)->setEnabled(false);
  mOClr->setEnabled(false);
  mONS->setEnabled(false);
}

// Does not enable saving; trackChange or pictureChanged does that when something has really been
// changed.
void RecordEntryScreen::MakeModifications() {
  SSCommand3->setEnabled(true);
  MarkFieldBoxes(true);
}

void RecordEntryScreen::SwitchEntryViewMode() {
  LetPendingEventsRun();
  // The question is asked only while the Save button is enabled, so a set flag with nothing that
  // can be saved does not hold up the switch.
  if (DataChangedFlag == 1 && Command1(5)->isEnabled()) {
    const SaveOutcome o = SaveChangesPrompt();
    // A save that did not write keeps the typing on the screen, as Cancel does.
    if (o == SaveOutcome::Cancel || o == SaveOutcome::Refused || o == SaveOutcome::Failed) return;
  }
  // The picture goes while its record is still the current one; reload then forgets the record
  // itself.
  hideRecordPicture();
  // The caption names the mode the button leads to. "&View Screen" therefore means that the entry
  // screen is showing; any other caption means view mode, and the switch goes to entry.
  if (Command4->caption() != kViewScreen) {
    Command4->setCaption(kViewScreen);
    programState().EntryViewMode = 0;
    reload();
    if (table_.focusBoxAfterEntrySwitch) Text1(0)->setFocus();
  } else {
    Command4->setCaption(kEntryScreen);
    programState().EntryViewMode = 1;
    reload();
  }
  setStatusText(windowTitle());
}

// Also clears the path, unlike clearRecordPicture, which leaves it. The saves store
// CurrentPicturePath, so after this call a new record is saved without a picture until one is
// chosen.
void RecordEntryScreen::hideRecordPicture() {
  Image8->hide();
  Image8->setPicture(QPixmap());
  SSCommand3->setEnabled(false);
  CurrentPicturePath.clear();
}

// ---- Record picture and enlarged view

void RecordEntryScreen::LoadRecordPicture() {
  PictureFile file(CurrentPicturePath);
  QImage picture;
  QSizeF natural;
  if (file.hasPicture()) {
    natural = file.naturalTwips();
    // Decoded at the size the box will show it.
    const ShrinkResult fit = ShrinkToFit(natural, QSizeF(table_.mainPanelWidth, kMainPanelHeight),
                                         kRecordPictureHeightFraction, kRecordPictureWidthFraction);
    picture = file.decode(twipsToShownPixels(QSizeF(fit.width, fit.height)));
  }
  // A file that names a picture can still fail to decode. The empty size then tells
  // placeRecordPicture to keep the box as large as it last was.
  placeRecordPicture(picture, picture.isNull() ? QSizeF() : natural);
  LetPendingEventsRun();
}

void RecordEntryScreen::placeRecordPicture(const QImage& picture, QSizeF naturalTwips) {
  Image8->hide();
  LetPendingEventsRun();
  // The box takes the picture's natural size; without a picture it keeps its last size.
  Image8->setPicture(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
  // image8Size_ first takes the natural size and, after the fit, the shown size. Without a new
  // picture the last shown size goes into the fit again.
  if (!picture.isNull() && !naturalTwips.isEmpty()) image8Size_ = naturalTwips;
  LetPendingEventsRun();
  const ShrinkResult fit = ShrinkToFit(image8Size_, QSizeF(table_.mainPanelWidth, kMainPanelHeight),
                                       kRecordPictureHeightFraction, kRecordPictureWidthFraction);
  image8Size_ = QSizeF(fit.width, fit.height);
  // The picture may have come from the chooser, which fills this overlay, so it is closed before
  // the box is shown.
  SSPanel12->hide();
  // Centred over "Add/Edit"; the top stays at the design place, whatever the height.
  const QRect button = table_.pictureButton;
  // A button at 6420 that is 1275 wide has its middle at 7057.5, so a picture 1000 wide starts at
  // 6557.5. The fraction is kept; placeRecordPictureBox rounds it.
  image8Left_ = float(double(button.left()) + button.width() / 2.0 - double(fit.width) / 2.0);
  placeRecordPictureBox();
  Image8->show();
}

void RecordEntryScreen::placeRecordPictureBox() {
  setDesignRect(Image8, QRect(int(std::lround(image8Left_)), table_.picture.top(),
                              int(std::lround(image8Size_.width())), int(std::lround(image8Size_.height()))));
}

void RecordEntryScreen::showEnlargedPicture(const QString& source) {
  // Image5, the sizing box, is this fit: no widget is needed for it.
  PictureFile file(source);
  // A file that failed ends with a beep and no panel. A source that merely has no picture goes on,
  // and the panel opens with the name alone.
  if (file.failed()) {
    SoundBeep();
    return;
  }
  QImage picture;
  ShrinkResult fit;
  if (file.hasPicture()) {
    fit = ShrinkToFit(file.naturalTwips(), QSizeF(table_.overlayWidth, kOverlayHeight), kEnlargedPictureFraction,
                      kEnlargedPictureFraction);
    picture = file.decode(twipsToShownPixels(QSizeF(fit.width, fit.height)));
    // Checked before anything on the panel changes, so an undecodable picture leaves the screen as
    // it was.
    if (picture.isNull()) {
      SoundBeep();
      return;
    }
  }
  QString caption = QStringLiteral("Individual's Name: ") + boxText(0).trimmed();
  if (table_.kind == RecordKind::Employee) caption += QStringLiteral(", ") + boxText(1).trimmed();
  SSPanel13->setCaption(caption);
  // Centred on the widened overlay, though the fit above used the design width. An overlay of
  // 12630 twips and a picture 6000 wide give 6315 - 3000 = 3315.
  const float left = float((table_.overlayWidth + widening_) / 2.0 - double(fit.width) / 2.0);
  const float top = float(kOverlayHeight / 2.0 - double(fit.height) / 2.0);
  setDesignRect(Image6, QRect(int(std::lround(left)), int(std::lround(top)), int(std::lround(fit.width)),
                              int(std::lround(fit.height))));
  Image6->setPicture(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
  SSPanel13->show();
  SSPanel13->raise();
  // Raising the picture panel put it over everything, so print options that are open are raised
  // above it again.
  if (SSPanel80->isVisible()) SSPanel80->raise();
  LetPendingEventsRun();
}

void RecordEntryScreen::CloseEnlargedPicture() { SSPanel13->hide(); }

void RecordEntryScreen::placeChooserControl(QWidget* w, const QString& name, const QRect& twips) {
  place(w, name, twips);
}

void RecordEntryScreen::setChooserFont(QWidget* w, const QFont& font) { setDesignFont(w, font); }

void RecordEntryScreen::clearRecordPicture() {
  Image8->setPicture(QPixmap());
  Image8->hide();
}

// Sets the flag directly instead of calling trackChange, so a new picture counts as a change even
// when RecordJustChosen has already been used up.
void RecordEntryScreen::pictureChanged() {
  DataChangedFlag = 1;
  Command1(5)->setEnabled(true);
  LetPendingEventsRun();
}

void RecordEntryScreen::focusExitButton() { Command1(0)->setFocus(); }

// ---- Copy to the clipboard

void RecordEntryScreen::CopyCommand() {
  // Box 0 holds the name that refuseName demands for each save; without it there is no record to
  // copy.
  if (boxText(0).isEmpty()) return;
  // The confirmation only when the clipboard holds the text.
  if (CopyRecordToClipboard())
    message(QStringLiteral("Data has been copied to the Windows Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("Data could not be copied to the Clipboard."), ExclamationOk, QStringLiteral("Copy Option"));
}

bool RecordEntryScreen::CopyRecordToClipboard() {
  showBusyPointer();
  WaitOneSecondTick();
  const bool copied = putTextOnClipboard(RecordCopyText(files_.layout(), boxTexts()));
  // Restored before the caller shows its message, whether or not the clipboard took the text.
  showDefaultPointer();
  return copied;
}

void RecordEntryScreen::commandClicked(int index) {
  switch (index) {
    case 0: ExitCommand(); break;
    case 2: DeleteRecord(); break;
    case 3: ShowPrintOptions(); break;
    case 4:
      if (programState().EntryViewMode != 0) MakeModifications();
      else ClearCurrentData();
      break;
    case 5: SaveContact(); break;
    default: break;
  }
}

void RecordEntryScreen::notAvailable(QAction* item) { notAvailable(item->text()); }

void RecordEntryScreen::notAvailable(const QString& caption) { ShowNotAvailable(withoutAccessKeys(caption)); }

void RecordEntryScreen::FocusExitButton() {
  // Enabled first, because Qt gives no focus to a disabled widget. focusExitButton, spelt with a
  // small f, leaves out this step.
  Command1(0)->setEnabled(true);
  Command1(0)->setFocus();
}

// Resets numbers, flags and print settings only; boxes, list and buttons are left to the caller.
// Since it clears DataChangedFlag, pending changes must have been saved or given up before it
// runs.
void RecordEntryScreen::ResetEntryScreenState() {
  CurrentRecordNumber = 0;
  NewRecordNumber = 0;
  RecordShownState = RecordShown::None;
  ShownRecordNumber = 0;
  DataChangedFlag = 0;
  RecordJustChosen = 0;
  ProgramState& s = programState();
  s.PrintOptionsCode = 0;
  s.PrinterFontSettings.PrinterFontColour = QString();
  s.PrintLineText.clear();
}

// ---- Name list

void RecordEntryScreen::LoadNameList() {
  items_.clear();
  // The entry screens keep an index from the first load on.
  (void)files_.createIndexIfMissing();
  const IndexRead index = files_.readIndex();
  for (const IndexText& t : index.texts)
    if (NameIndexEntry::isListed(t.text)) items_.append(t.text);
  // Sorting comes first: upperItems_ and List1 are filled in this order, and insertListItem later
  // looks for its place in it.
  NameIndexEntry::sortItems(items_);
  upperItems_.clear();
  upperItems_.reserve(items_.size());
  for (const QString& t : items_) upperItems_.append(upperCase(t));
  // Clearing and filling the list changes the current row, which must not be taken for a choice by
  // the user.
  choosing_ = true;
  List1->clear();
  List1->addItems(items_);
  List1->setCurrentRow(-1);
  choosing_ = false;
  updateCountLabel();
  // With nothing to view the screen falls back to entry mode, whichever mode was asked for.
  if (items_.isEmpty()) {
    NoFilesToViewMessage();
    SetUpEntryMode();
  }
}

void RecordEntryScreen::updateCountLabel() {
  if (Label6) Label6->setCaption(QStringLiteral(" %1 - Entries ").arg(items_.size()));
}

void RecordEntryScreen::insertListItem(const QString& text) {
  const int at = NameIndexEntry::insertPosition(items_, text);
  items_.insert(at, text);
  upperItems_.insert(at, upperCase(text));
  // The old value is restored rather than false, because this also runs inside ChooseListItem: its
  // question can save the shown record while choosing_ is set, and must find it still set
  // afterwards.
  const bool was = std::exchange(choosing_, true);
  List1->insertItem(at, text);
  choosing_ = was;
}

int RecordEntryScreen::listRowOfRecord(int record) const {
  // 0 means that no record is shown, so it must not be looked up. The -1 can go straight to
  // removeListRow, which ignores it.
  if (record == 0) return -1;
  for (int i = 0; i < items_.size(); ++i)
    if (NameIndexEntry::recordNumber(items_[i]) == record) return i;
  return -1;
}

void RecordEntryScreen::removeListRow(int row) {
  if (row < 0 || row >= items_.size()) return;
  items_.removeAt(row);
  upperItems_.removeAt(row);
  const bool was = std::exchange(choosing_, true);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete List1->takeItem(row);
  // Taking out the current row can make a neighbour current; clearing it keeps a record from
  // looking chosen when it is not.
  List1->setCurrentRow(-1);
  choosing_ = was;
}

void RecordEntryScreen::selectListRow(int row) {
  // Qt emits nothing when the current row is set again, so the choice is run directly in that
  // case.
  if (List1->currentRow() == row) {
    ChooseListItem(row);
  } else {
    choiceSincePress_ = true;
    List1->setCurrentRow(row);  // runs the choice
  }
}

void RecordEntryScreen::ChooseListItem(int row) {
  if (choosing_ || row < 0 || row >= items_.size()) return;
  // Guards against running twice: the save below rearranges the list, and setting the current row
  // emits the signal that leads here.
  choosing_ = true;
  // The text is copied because the row number may not survive the question. If the record at row 2
  // is saved under a name that sorts to row 7, an item chosen at row 5 is at row 4 afterwards.
  const QString text = items_[row];
  Text2->setText(text);
  Text2->home(false);
  const qint64 n = NameIndexEntry::recordNumber(text);
  // The question saves the shown record, never the one just chosen.
  if (DataChangedFlag == 1) SaveChangesPrompt();
  // Finds the item again by its text. The result is -1 when the chosen item was the saved record
  // itself and its text changed; the number read earlier still names it.
  ChosenListIndex = int(items_.indexOf(text));
  // Set after the question, since SaveRecordChanges zeroes this number. The 64-bit value is tested
  // before it is narrowed to int, and 0 stands for no record.
  CurrentRecordNumber = RecordFileSet::isRecordNumber(n) ? int(n) : 0;
  if (ChosenListIndex >= 0 && List1->currentRow() != ChosenListIndex) List1->setCurrentRow(ChosenListIndex);
  DataChangedFlag = 0;
  // Arms trackChange for view mode, where a change counts only after a choice.
  RecordJustChosen = 1;
  choosing_ = false;
}

void RecordEntryScreen::OpenChosenRecord() {
  ReadRecord();
  if (RecordShownState == RecordShown::None) return;  // the chosen text names no record
  // Hidden buttons are skipped, so nothing that entry mode has put away becomes active.
  for (int i : {2, 3, 4})
    if (Command1(i)->isVisible()) Command1(i)->setEnabled(true);
  if (Command4->caption() == kEntryScreen) SSCommand3->setEnabled(true);
}

void RecordEntryScreen::FindListEntry() {
  Panel3D1(4)->show();
  const QString t = Text2->text();
  if (t.isEmpty() || t == kSearchPrompt) {
    NameNotSelectedMessage();
    return;
  }
  // Asked before the search because a save can move rows, which would make a row found earlier
  // point to another record. After a successful save or a No the flag is 0, so the choice below
  // does not ask again.
  if (DataChangedFlag == 1) SaveChangesPrompt();
  const int i = findItemContaining(t.toUpper());
  if (i < 0) {
    NoMatchingFileMessage();
    return;
  }
  selectListRow(i);
  List1->setFocus();
  ReadRecord();
}

// Expects text already in upper case, as upperItems_ is; that list spares converting each item at
// each search. The first hit in sort order wins, and an empty text matches the first row.
int RecordEntryScreen::findItemContaining(const QString& upperText) const {
  for (int i = 0; i < upperItems_.size(); ++i)
    if (upperItems_[i].contains(upperText)) return i;
  return -1;
}

void RecordEntryScreen::QuickSearch() {
  const int i = findItemContaining(Text2->text().toUpper());
  if (i < 0) {
    NoMatchingFileMessage();
    return;
  }
  selectListRow(i);
  List1->setFocus();
  // selectListRow has put the item's whole text into the search box, so FindListEntry searches for
  // the full entry and then reads its record.
  FindListEntry();
}

// ---- Showing, saving, deleting

void RecordEntryScreen::ReadRecord() {
  // A list text whose number lies outside the record files names no record.
  if (!RecordFileSet::isRecordNumber(CurrentRecordNumber)) return;
  // From here on the record in the boxes is known by ShownRecordNumber. Another choice in the list
  // changes CurrentRecordNumber only, so a save or delete still meets the record that is being
  // shown.
  RecordShownState = RecordShown::Shown;
  ShownRecordNumber = CurrentRecordNumber;
  for (QAction* a : {mOPrt, mECopy, mODel, mEMod1}) a->setEnabled(true);
  // Saving stays off until trackChange or pictureChanged reports a change to this record.
  Command1(5)->setEnabled(false);
  mOS->setEnabled(false);
  for (int i : {2, 3, 4})
    if (Command1(i)->isVisible()) Command1(i)->setEnabled(true);
  const EntryRead entry = files_.readEntry(CurrentRecordNumber);
  // The record is kept beside the boxes, because both save calls take the box texts and
  // RecordBuffer together.
  RecordBuffer = entry.record;
  CurrentPicturePath = entry.picturePath;
  Image8->show();
  SSCommand3->setEnabled(true);
  SSCommand3->show();
  // RecordToScreen: the boxes, then the picture box emptied at its last size, then the
  // record's picture.
  const QStringList texts = files_.layout().boxTexts(RecordBuffer);
  // value() gives an empty string past the end of the list, so each box is set and nothing of the
  // previous record remains.
  for (int b = 0; b < boxCount(); ++b) setBoxText(b, texts.value(b));
  Image8->setPicture(QPixmap());
  if (!CurrentPicturePath.trimmed().isEmpty()) LoadRecordPicture();
}

// Returns nullopt for a name that may be saved. Otherwise the message has been shown and the focus
// set, and the caller only passes the outcome on.
std::optional<SaveOutcome> RecordEntryScreen::refuseName() {
  const QString name = boxText(0);
  QString text;
  if (name.isEmpty()) {
    text = QString::fromLatin1(table_.emptyNameMessage);
  } else {
    // Such a name would read as a free or a deleted record.
    const QString lead = trimBlanks(name);
    // The test runs on the trimmed name, so blanks in front of the four signs do not get it past.
    if (lead.startsWith(QLatin1String("****")) || lead.startsWith(QLatin1String("####")))
      text = QString::fromLatin1(table_.reservedNameMessage);
  }
  if (text.isEmpty()) return std::nullopt;
  message(text, InformationOk, QStringLiteral("Save"));
  Text1(0)->setFocus();
  return SaveOutcome::Refused;
}

void RecordEntryScreen::reportSaveFailure() {
  message(
      QStringLiteral("The record could not be saved!\rCheck that the program folder can be written to and try again."),
      CriticalOk, QStringLiteral("Save"));
}

SaveOutcome RecordEntryScreen::SaveContact() {
  if (programState().EntryViewMode != 0) {
    const SaveOutcome o = SaveRecordChanges();
    if (o == SaveOutcome::Saved) {
      // Cleared only after a successful save, so a refused or failed one leaves the change pending
      // and the next question is asked again. SaveNewRecord clears the flag itself.
      DataChangedFlag = 0;
      if (Command1(0)->isVisible()) Command1(0)->setFocus();
    }
    return o;
  }
  return SaveNewRecord();
}

void RecordEntryScreen::disableButtons() {
  for (int i : Command1.indexes())
    if (i != 0) Command1(i)->setEnabled(false);
}

void RecordEntryScreen::disableRecordCommands() {
  for (QAction* a : {mODel, mOPrt, mECopy, mEMod1, mOM, mOS}) a->setEnabled(false);
}

SaveOutcome RecordEntryScreen::SaveNewRecord() {
  if (auto refused = refuseName()) return *refused;
  // Nothing on the screen is touched before the outcome is known, so full files or a failed write
  // leave the typed text in the boxes.
  const EntrySave s = files_.saveNewEntry(boxTexts(), CurrentPicturePath, RecordBuffer);
  if (s.outcome == EntrySave::Full) {
    message(QStringLiteral("The record files are full (19,999 records)!\rDelete a record before saving a new one."),
            InformationOk, QStringLiteral("Save"));
    return SaveOutcome::Refused;
  }
  if (s.outcome == EntrySave::Failed) {
    reportSaveFailure();
    return SaveOutcome::Failed;
  }
  NewRecordNumber = s.number;
  // The new record does not join the list here. The list is hidden in entry mode, and the reload
  // of the next switch reads it afresh from the index.
  emptyBoxes(true);
  disableButtons();
  // The next record starts without this one's picture.
  hideRecordPicture();
  // Back at 0, so the next typed character runs trackChange in full and enables the commands just
  // disabled.
  DataChangedFlag = 0;
  Text1(0)->setFocus();
  return SaveOutcome::Saved;
}

SaveOutcome RecordEntryScreen::SaveRecordChanges() {
  if (auto refused = refuseName()) return *refused;
  // Writes to the shown number and not the chosen one, because the texts in the boxes belong to
  // the shown record.
  const EntrySave s = files_.saveEntryAgain(ShownRecordNumber, boxTexts(), CurrentPicturePath, RecordBuffer);
  if (s.outcome != EntrySave::Saved) {
    reportSaveFailure();
    return SaveOutcome::Failed;
  }
  // The row is taken out and inserted anew rather than given a new text in place, since a changed
  // name may belong elsewhere in the sort order.
  removeListRow(listRowOfRecord(ShownRecordNumber));
  insertListItem(s.indexText);
  // After the save the screen is empty and no record counts as chosen, so another change needs a
  // new choice from the list first.
  CurrentRecordNumber = 0;
  ChosenListIndex = 0;
  emptyBoxes(true);
  MarkFieldBoxes(false);
  disableButtons();
  disableRecordCommands();
  hideRecordPicture();
  RecordShownState = RecordShown::None;
  ShownRecordNumber = 0;
  return SaveOutcome::Saved;
}

void RecordEntryScreen::DeleteRecord() {
  if (ShownRecordNumber == 0) return;  // nothing shown: nothing to delete
  setStatusText(QStringLiteral("Delete File"));
  QString name = boxText(0);
  if (table_.kind == RecordKind::Employee) name += QStringLiteral(", ") + boxText(1);
  const int answer = message(QStringLiteral("Do You really want to delete\r") + name + QStringLiteral(" file?"),
                             QuestionYesNoCancelDefaultNo, QStringLiteral("Delete Current File"));
  showBusyPointer();
  // No and Cancel both skip the block, so only a clear Yes deletes.
  if (answer == AnswerYes) {
    const DeleteResult r = files_.deleteEntry(ShownRecordNumber);
    if (!r.ok) {
      message(QStringLiteral("The record could not be deleted!\rCheck that the program folder can be written to and "
                             "try again."),
              CriticalOk, QStringLiteral("Delete Current File"));
    } else {
      emptyBoxes(false);
      Text2->clear();
      SetUpViewMode();
      hideRecordPicture();
      // Must run before ShownRecordNumber is zeroed below, because the row is found by that
      // number.
      removeListRow(listRowOfRecord(ShownRecordNumber));
      RecordShownState = RecordShown::None;
      ShownRecordNumber = 0;
      CurrentRecordNumber = 0;
      DataChangedFlag = 0;
      disableRecordCommands();
      // When deleteEntry reports that files were removed, or the last row has gone, all three
      // copies of the list are emptied and the screen turns to entry mode.
      if (r.removedFiles || items_.isEmpty()) {
        items_.clear();
        upperItems_.clear();
        List1->clear();
        SetUpEntryMode();
      }
    }
  }
  // These last calls run for each answer, since the busy pointer was set and the status text
  // changed before the answer was tested.
  updateCountLabel();
  setStatusText(windowTitle());
  showDefaultPointer();
}

void RecordEntryScreen::ClearCurrentData() {
  bool any = false;
  // Stops at the first box with text; when all are empty there is nothing to ask about.
  for (int b = 0; b < boxCount() && !any; ++b) any = !boxText(b).isEmpty();
  if (!any) return;
  if (message(QStringLiteral("Do you really want to clear currently displayed data?"), QuestionYesNoCancelDefaultNo,
              QStringLiteral("Clear Current Data")) != AnswerYes)
    return;
  DisableNewRecordCommands();
  emptyBoxes(false);
  // Clears DataChangedFlag among the rest, so emptied boxes raise no save question and the next
  // typing counts as a first change.
  ResetEntryScreenState();
  Text1(0)->setFocus();
}

// ---- Questions and messages

SaveOutcome RecordEntryScreen::SaveChangesPrompt() {
  const int a =
      message(QStringLiteral("Save changes made to data?"), QuestionYesNoCancel, QStringLiteral("Entry/View Screen"));
  // No clears the flag and lets the caller go on without the changes. Any other answer but Yes,
  // such as Cancel, keeps them. Yes returns what the save itself came to, so callers must expect
  // Refused and Failed as well.
  if (a == AnswerNo) {
    DataChangedFlag = 0;
    return SaveOutcome::No;
  }
  if (a != AnswerYes) return SaveOutcome::Cancel;
  return SaveContact();
}

SaveOutcome RecordEntryScreen::SaveBeforeExitPrompt() {
  const int a = message(QStringLiteral("Save changes made to data before exiting?"), QuestionYesNo,
                        QStringLiteral("Entry/View Screen"));
  // There is no Cancel here: any answer but Yes gives up the changes.
  if (a != AnswerYes) {
    DataChangedFlag = 0;
    return SaveOutcome::No;
  }
  return SaveContact();
}

void RecordEntryScreen::NoMatchingFileMessage() {
  message(QStringLiteral("No matching file was found!"), CriticalOk, QStringLiteral("File Search"));
}

void RecordEntryScreen::NameNotSelectedMessage() {
  message(QStringLiteral("Name must first be selected to view"), InformationOk, QStringLiteral("View Command"));
  Text2->setFocus();
}

void RecordEntryScreen::NoFilesToViewMessage() {
  if (Label6) Label6->setCaption(QStringLiteral(" 0 - Entries "));
  message(QStringLiteral("There are currently no files to view,\ruse entry screen to input data."), InformationOk,
          QStringLiteral("View Data"));
}

// ---- Leaving

void RecordEntryScreen::ExitCommand() {
  // NotAsked stays when nothing is pending and lets the exit go on, just as Saved and No do.
  SaveOutcome o = SaveOutcome::NotAsked;
  if (DataChangedFlag == 1 && Command1(5)->isEnabled()) o = SaveChangesPrompt();
  if (o == SaveOutcome::Cancel) return;
  if (o == SaveOutcome::Refused || o == SaveOutcome::Failed) {
    Text1(0)->setFocus();
    return;
  }
  // With the flag cleared here, queryClose does not put its own question after this one has been
  // answered.
  ResetEntryScreenState();
  // close() may delete the screen, so the guarded pointer tells whether a member can still be
  // written afterwards.
  QPointer<RecordEntryScreen> self(this);
  close();
  // Read by PrepareOptionsPopup when the exit was chosen in its menu.
  if (self) ClosedFromPopup = true;
}

bool RecordEntryScreen::queryClose() {
  if (DataChangedFlag == 1 && Command1(5)->isEnabled()) {
    const SaveOutcome o = SaveBeforeExitPrompt();
    if (o == SaveOutcome::Refused || o == SaveOutcome::Failed) {
      Text1(0)->setFocus();
      return false;
    }
  }
  // The mode lives in the program state and outlasts this screen, so it goes back to entry before
  // the screen leaves.
  programState().EntryViewMode = 0;
  // Set only when nothing can stop the closing any more; a refused save returns earlier and leaves
  // the boxes working.
  closingDown_ = true;
  return true;
}

void RecordEntryScreen::onUnload() { ResetEntryScreenState(); }

bool RecordEntryScreen::hasUnsavedChanges() const { return DataChangedFlag == 1 && Command1(5)->isEnabled(); }

bool RecordEntryScreen::askToSaveBeforeExit() {
  const SaveOutcome o = SaveBeforeExitPrompt();
  // Refused and Failed give false, because the changes are then still unsaved on the screen.
  return o == SaveOutcome::Saved || o == SaveOutcome::No;
}

// ---- Pop-up menu

void RecordEntryScreen::PrepareOptionsPopup(std::optional<QPoint> globalPos) {
  // Copy and Make Modifications follow their twins in the Edit menu, whose states ReadRecord,
  // trackChange and the mode set-ups maintain.
  mOCopy->setVisible(mECopy->isEnabled());
  mOM->setVisible(mEMod1->isEnabled() && mEMod1->isVisible());
  QPointer<RecordEntryScreen> self(this);
  mO->exec(globalPos.value_or(QCursor::pos()));
  // The chosen command may have closed the screen: touch nothing of it then.
  if (!self) return;
  if (!ClosedFromPopup) mOCopy->setVisible(false);
  ClosedFromPopup = false;
}

// ---- Backup and restore

void RecordEntryScreen::UtilitiesMenuScan() {
  (void)files_.createIndexIfMissing();
  const LiveEntryScan scan = files_.scanForLiveEntry();
  // Backup needs at least one live entry and a scan that did not fail.
  mUB->setEnabled(scan.live && !scan.failed);
}

void RecordEntryScreen::BackupFiles() {
  if (DataChangedFlag == 1) {
    // Pending changes are written first so that the backup contains them. No goes on without them;
    // the other outcomes listed call the backup off.
    const SaveOutcome o = SaveChangesPrompt();
    if (o == SaveOutcome::Cancel || o == SaveOutcome::Refused || o == SaveOutcome::Failed) return;
  }
  BackupRestoreHandOff(table_.backupCode, std::nullopt);
  showDefaultPointer();
}

void RecordEntryScreen::RestoreFiles() {
  // Changes pending are saved or dropped first, so nothing old is written into the
  // restored files afterwards.
  if (DataChangedFlag == 1) {
    const SaveOutcome o = SaveChangesPrompt();
    if (o == SaveOutcome::Cancel || o == SaveOutcome::Refused || o == SaveOutcome::Failed) return;
    // After this the switch to view mode below finds nothing pending and does not ask.
    DataChangedFlag = 0;
  }
  QPointer<RecordEntryScreen> self(this);
  // Each kind of record has two neighbouring codes: backupCode for the backup and the next one for
  // the restore.
  BackupRestoreHandOff(table_.backupCode + 1, std::nullopt);
  if (!self) return;
  // Makes the button look as it does on the entry screen, so the switch always ends in view mode,
  // whichever mode was active, and its reload reads the restored index.
  Command4->setCaption(kViewScreen);
  SwitchEntryViewMode();
  showDefaultPointer();
}

// ---- Printing

namespace {

// A 32 by 32 miniature of the employee sheet a layout option gives: a page with its heading
// and, unless headingOnly, its label lines.
QPixmap sheetMiniature(bool headingOnly, bool boldLabels) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  p.drawRect(5, 1, 22, 29);
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(10, 6, 22, 6);  // the heading
  if (!headingOnly) {
    p.setPen(QPen(QColor(60, 60, 60), boldLabels ? 2 : 1));
    // y takes the values 11, 14, 17, 20, 23 and 26. Odd lines end at 20 and even ones at 24, which
    // gives the ragged edge of text.
    for (int y = 11; y <= 26; y += 3) p.drawLine(8, y, y % 2 ? 20 : 24, y);
  }
  return pm;
}

}  // namespace

void RecordEntryScreen::buildPrintPanel() {
  const bool employee = table_.kind == RecordKind::Employee;
  PrintPreviewPanel::Settings ps;
  ps.exitCaption = QStringLiteral("&Exit Print Options");
  ps.printerFontButton = true;
  ps.enlargedLeft = std::nullopt;  // the enlarged preview keeps its left edge
  ps.enlargedWidthReduction = 75;
  ps.autoSize = true;
  ps.autoSizeLength = 76;
  ps.guideLinesRecord = settings::GuideLinesOption;
  ps.designSize = QSize(table_.overlayWidth, kOverlayHeight);
  ps.previewRect = employee ? QRect(30, 120, 7175, 7060) : QRect(30, 120, 7300, 7030);
  // Built before it joins the main panel, so that its fonts start from the program's font.
  SSPanel80 = new PrintPreviewPanel(ps);
  SSPanel80->setParent(Panel3D1(0));
  place(SSPanel80, QStringLiteral("SSPanel80"), QRect(60, 60, table_.overlayWidth, kOverlayHeight));
  SSPanel80->hide();
  // The panel's own column stands right of a wider preview: move it into this copy's right
  // column and fit it to this copy's height.
  SSPanel80->fitColumn(7400, 2540, kOverlayHeight - 60);
  if (ui::CommandButton* b = SSPanel80->autoSizeButton()) SSPanel80->place(b, QRect(5400, 120, 1000, 250));
  if (ui::CommandButton* b = SSPanel80->enlargeButton()) SSPanel80->place(b, QRect(6400, 120, 900, 250));

  // Over the "Display Options" frame: the employee sheet's layouts, then the picture frame.
  SSFrame1 = SSPanel80->addOptionsFrame(3, QStringLiteral("Print Picture"), QRect(7400, 1860, 3240, 620));
  SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
  SSCheck2 = new QCheckBox(QStringLiteral("Picture (Small)"), SSFrame1);
  SSCheck2->setObjectName(QStringLiteral("SSCheck2"));
  SSPanel80->place(SSCheck2, QRect(120, 270, 1500, 255));
  SSCheck1 = new QCheckBox(QStringLiteral("Picture (Large)"), SSFrame1);
  for (QCheckBox* c : {SSCheck1, SSCheck2}) ui::strikeThroughWhenDisabled(c);
  SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
  SSPanel80->place(SSCheck1, QRect(1650, 270, 1500, 255));
  // clicked, unlike toggled, is not emitted by setChecked, so the program can change these boxes
  // without each change building a sheet.
  connect(SSCheck1, &QCheckBox::clicked, this, [this] { ChooseSheetPicture(true); });
  connect(SSCheck2, &QCheckBox::clicked, this, [this] { ChooseSheetPicture(false); });
  SSFrame1->hide();

  if (employee) {
    SSFrame80_2 = SSPanel80->addOptionsFrame(2, QStringLiteral("Print Options"), QRect(7400, 640, 3240, 1180));
    // Disabled, its "Not Available" captions stay readable on the panel's grey.
    QPalette pal = SSFrame80_2->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      pal.setColor(QPalette::Disabled, role, QColor(96, 96, 96));
    SSFrame80_2->setPalette(pal);
    for (int i = 0; i < 3; ++i) {
      auto* o = new QRadioButton(SSFrame80_2);
      o->setObjectName(QStringLiteral("SSOption83(%1)").arg(i));
      // Picture buttons without captions: read by the sheet each gives.
      static const char* const kLayoutNames[3] = {"Information Sheet with Labels", "Information Sheet Heading Only",
                                                  "Information Sheet with Bold Labels"};
      o->setAccessibleName(QString::fromLatin1(kLayoutNames[i]));
      o->setIcon(QIcon(sheetMiniature(i == 1, i == 2)));
      o->setIconSize(QSize(SSPanel80->toPixelsX(300), SSPanel80->toPixelsY(300)));
      // The buttons start at 200, 520 and 840; the last ends at 1160, inside the frame's height of
      // 1180.
      SSPanel80->place(o, QRect(120, 200 + 320 * i, 3000, 320));
      connect(o, &QRadioButton::clicked, this, [this, i] { ChooseInformationSheetOption(i); });
      SSOption83.set(i, o);
    }
  }

  // pressed comes before clicked, so the picture frame is already visible when the command's own
  // action runs. Commands the panel does not have are passed over.
  for (int i = 0; i < 5; ++i)
    if (ui::CommandButton* b = SSPanel80->command(i))
      connect(b, &QAbstractButton::pressed, this, [this] { SSFrame1->show(); });
  connect(SSPanel80, &PrintPreviewPanel::relayRequested, this, [this] { RelayCurrentDocument(); });
  connect(SSPanel80, &PrintPreviewPanel::exited, this, [this] { leavePrintOptions(); });
}

void RecordEntryScreen::FieldBoxPrinterFont(const QString& size) {
  PrinterFont& pf = programState().PrinterFontSettings;
  // The given size is used only when PrinterFontFromBoxFont reports a screen font; otherwise the
  // size set earlier stays.
  bool screenFont = false;
  pf.PrinterFontName = PrinterFontFromBoxFont(Text1(0)->font().family(), &screenFont);
  if (screenFont) pf.PrinterFontSize = size;
}

void RecordEntryScreen::showPrinterFontOnPanel() { SSPanel80->showPrinterFont(); }

void RecordEntryScreen::ShowPrintOptions() {
  // Both menus act on the boxes that the print panel now covers, so they stay off until
  // leavePrintOptions turns them on again.
  mO->menuAction()->setEnabled(false);
  mE1->menuAction()->setEnabled(false);
  SSCheck1->setChecked(false);
  SSCheck2->setChecked(false);
  setStatusText(QStringLiteral("Print Options"));
  // Remembered for RelayCurrentDocument, which must rebuild the same document when the panel asks
  // for a new layout.
  printDocument_ = PrintDocumentKind::Sheet;
  SSPanel80->setAutoSizeLength(76);
  FieldBoxPrinterFont(QStringLiteral("14"));
  PrinterFont& pf = programState().PrinterFontSettings;
  pf.PrinterFontBold = Text1(0)->font().bold();
  pf.PrinterFontItalic = Text1(0)->font().italic();
  // The fallback 0 makes an unusable size recognisable, and it is then replaced by 14.
  if (pf.toChoice(QString(), 0).size <= 0) pf.PrinterFontSize = 14;
  showPrinterFontOnPanel();
  // The position is noted before showPanel and put back after it, so the panel stays where the
  // screen's layout placed it.
  const QPoint at = SSPanel80->pos();
  SSPanel80->showPanel();
  SSPanel80->move(at);
  SSPanel80->setFocus();
  // The sheet's layouts can be chosen again; captions set by the worksheet stay.
  if (SSFrame80_2) SSFrame80_2->setEnabled(true);
  LetPendingEventsRun();
  // Built last, because the sheet reads the font and the picture boxes set above.
  BuildInformationSheet();
}

void RecordEntryScreen::ChooseInformationSheetOption(int index) {
  if (index < 0 || index > 2 || SSPanel80->loadingSettings()) return;
  // Layouts are numbered 1 to 3; BuildInformationSheet passes 0 for a contact, which has no choice
  // of layout.
  sheetLayout_ = index + 1;
  BuildInformationSheet();
}

void RecordEntryScreen::BuildInformationSheet() {
  const QString path = CurrentPicturePath.trimmed();
  // Five characters are the least for a one-letter name with a three-letter ending, as in "a.bmp".
  const bool available = path.size() >= 5;
  for (QCheckBox* c : {SSCheck1, SSCheck2}) c->setEnabled(available);
  if (programState().PrintLayoutChoice == 2) {
    // Decided only for layout choice 2; with the other choices the frame stays as visible as it
    // was. One of these characters anywhere in the path is enough.
    const bool shown = CurrentPicturePath.contains(u'/') || CurrentPicturePath.contains(u'C') ||
                       CurrentPicturePath.contains(u':') || CurrentPicturePath.contains(u'\\');
    SSFrame1->setVisible(shown);
  }
  InformationSheet sheet;
  sheet.kind = table_.kind;
  sheet.boxes = boxTexts();
  // Large is tested first, so it would win if both boxes were checked; ChooseSheetPicture keeps
  // that from lasting.
  sheet.picture = SSCheck1->isChecked()   ? SheetPicture::Large
                  : SSCheck2->isChecked() ? SheetPicture::Small
                                          : SheetPicture::None;
  sheet.printLayoutChoice = programState().PrintLayoutChoice;
  sheet.employeeLayout = table_.kind == RecordKind::Employee ? sheetLayout_ : 0;
  if (sheet.picture != SheetPicture::None) {
    showBusyPointer();
    PictureFile file(CurrentPicturePath);
    if (file.hasPicture()) {
      // Decoded at the print resolution of its box, never above its own size.
      const QRectF box = SheetPictureBox(sheet.picture, SSPanel80->layout().isLandscape());
      // The box is measured in twips: one 2880 wide is 2 inches, so side becomes twice PictureDpi.
      const int side = int(box.width() / 1440.0 * PrintLayout::PictureDpi);
      QSize shown = file.naturalPixels();
      // Only ever shrinks. With a side of 600 a picture of 1200 by 800 becomes 600 by 400, while
      // one of 500 by 300 keeps its pixels.
      if (shown.width() > side || shown.height() > side) shown = shown.scaled(side, side, Qt::KeepAspectRatio);
      sheet.image = file.decode(shown);
    }
    showDefaultPointer();
  }
  PrintInformationSheet(SSPanel80->layout(), programState().PrinterFontSettings, sheet);
}

void RecordEntryScreen::ChooseSheetPicture(bool large) {
  if (pictureChoiceMarker_) {
    pictureChoiceMarker_ = false;
    return;
  }
  pictureChoiceMarker_ = true;
  QCheckBox* other = large ? SSCheck2 : SSCheck1;
  // Both are checked only when the user has just added the second, so the other one is cleared.
  // Unchecking the last one leaves the sheet without a picture.
  if (SSCheck1->isChecked() && SSCheck2->isChecked()) other->setChecked(false);
  pictureChoiceMarker_ = false;
  BuildInformationSheet();
  if (ui::CommandButton* print = SSPanel80->command(4)) print->setFocus();
}

void RecordEntryScreen::ShowDataWorksheet() {
  setStatusText(QStringLiteral("Print Worksheet"));
  printDocument_ = PrintDocumentKind::Worksheet;
  SSPanel80->setAutoSizeLength(96);
  SSFrame1->hide();
  FieldBoxPrinterFont(QStringLiteral("12"));
  PrinterFont& pf = programState().PrinterFontSettings;
  pf.PrinterFontBold = Text1(0)->font().bold();
  pf.PrinterFontItalic = Text1(0)->font().italic();
  if (pf.toChoice(QString(), 0).size <= 0) pf.PrinterFontSize = 12;
  // The sheet's layouts do not apply to the worksheet.
  for (int i : SSOption83.indexes()) SSOption83(i)->setText(QStringLiteral("Not Available"));
  showPrinterFontOnPanel();
  const QPoint at = SSPanel80->pos();
  SSPanel80->showPanel();
  SSPanel80->move(at);
  SSPanel80->setFocus();
  LetPendingEventsRun();
  SSPanel80->layout().clear();
  // Set again after the panel has been shown and before the build, so the worksheet is laid out at
  // 12 whatever size was there before.
  pf.PrinterFontSize = 12;
  SSPanel80->layout().setOrientation(QPageLayout::Portrait);
  // The orientation display follows, so it never reads " Landscape" over a portrait page.
  SSPanel80->showOrientation();
  showPrinterFontOnPanel();
  // ShowPrintOptions enables the frame again when the information sheet is next shown.
  if (SSFrame80_2) SSFrame80_2->setEnabled(false);
  BuildDataWorksheet();
}

// Takes only the kind of record and the font, nothing from the boxes, so it works without a record
// on the screen.
void RecordEntryScreen::BuildDataWorksheet() {
  PrintDataWorksheet(SSPanel80->layout(), programState().PrinterFontSettings, table_.kind);
}

void RecordEntryScreen::RelayCurrentDocument() {
  // The screen keeps the document it showed: a key press puts the caption back on the
  // status bar but never swaps the worksheet for an information sheet.
  if (printDocument_ == PrintDocumentKind::Worksheet) BuildDataWorksheet();
  else BuildInformationSheet();
}

void RecordEntryScreen::leavePrintOptions() {
  setStatusText(windowTitle());
  mO->menuAction()->setEnabled(true);
  mE1->menuAction()->setEnabled(true);
}

}  // namespace qm
