/*
 * Runs a document editing panel in which one rich text editor serves several groups of document
 * buttons, with a column of commands beside it and a page for retitling the additional documents.
 * EnterSection resets and lays out the panel for a section; choosing a button or a view option
 * then settles unsaved changes, loads a file into the editor and notes in saveTarget_ which file
 * Save may write. Typing raises the change flag, and loaders lower it once the editor is filled.
 * The question about unsaved changes has to come before the index or view code that names the
 * shown document moves on, because saving works out the file name from them. Menu items, window
 * captions, control placement and the current section are reached through host_.
 */
#include "documents/documentpanel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>

#include "frame/contexthelp.h"
#include "frame/screen.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/richtextclipboard.h"
#include "platform/richtext/rtfreader.h"
#include "platform/spell/spellchecker.h"
#include "platform/spell/thesaurus.h"

namespace qm {
namespace {

// A frame of document buttons: it covers the strip it stands on with the strip's face, so the
// caption a report section gave the strip does not show between the buttons.
class ButtonFrame : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* e) override {
    {
      // The inner block ends this painter before QFrame::paintEvent draws the frame, since a
      // widget can have only one active painter at a time.
      QPainter p(this);
      // The cast gives null when the parent is not a Panel3D; the palette's button colour then
      // stands in, as it does for a strip without a valid colour.
      const auto* strip = qobject_cast<const ui::Panel3D*>(parentWidget());
      const QColor face =
          strip && strip->backColour().isValid() ? strip->backColour() : palette().color(QPalette::Button);
      p.fillRect(rect(), face);
    }
    QFrame::paintEvent(e);
  }
};

const QString kSaveTitle = QStringLiteral("File Save Command");
const QString kDocumentSaved = QStringLiteral("Document, Form, Policy, etc. Has Been Saved/Updated!");
const QString kCR = QStringLiteral("\r");

// Blanks only, as the program's Trim removes them.
QString trimBlanks(const QString& s) {
  // The two ends close in until they meet, so a string of blanks gives an empty result. For "  a "
  // b stops at 2 and e at 3, which leaves one character. Tabs and line breaks count as content.
  qsizetype b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return s.mid(b, e - b);
}

QFont commandFont() { return QFont(QStringLiteral("Arial"), 9, QFont::Bold); }

// The heading of a group: Document or Policy, and which title it shows.
QString headingLine(int sectionNumber, const ui::CommandButton* b) {
  // Agreements and policies take the full title from the tool tip, employee documents the shorter
  // caption. Other sections get an empty heading.
  switch (sectionNumber) {
    case section::Agreements: return QStringLiteral(" Document: ") + b->toolTip().trimmed();
    case section::EmployeeDocuments: return QStringLiteral(" Document: ") + b->caption();
    case section::Policies: return QStringLiteral(" Policy: ") + b->toolTip().trimmed();
    default: return {};
  }
}

// Gives the position of a section's group in groups_, or -1 for a section without document
// buttons. The order has to agree with groupSections in buildControls, which fills the array.
int groupSlot(int sectionNumber) {
  switch (sectionNumber) {
    case section::Agreements: return 0;
    case section::EmployeeDocuments: return 1;
    case section::Policies: return 2;
    case section::AdditionalDocuments: return 3;
    default: return -1;
  }
}

}  // namespace

// The button frames are built on the strip, a separate widget, while the other controls stand on
// this panel. The titles page is built last and so starts out stacked above its siblings.
DocumentPanel::DocumentPanel(DocumentPanelHost& host, QWidget* parent, QWidget* strip)
    : ui::Panel3D(parent), host_(host), thesaurus_(std::make_unique<Thesaurus>()) {
  setAccessibleName(QStringLiteral("Document panel"));
  // The loop variable is a reference to the pointer, so this fills the array itself. The panel is
  // the parent and deletes the documents with itself.
  for (QTextDocument*& d : rtext1_) d = new QTextDocument(this);
  buildControls(strip);
  buildTitlesPanel();
}

DocumentPanel::~DocumentPanel() = default;

// Rectangles are given in twips and turned into widget geometry by the host, so nothing in this
// class sets a geometry directly.
void DocumentPanel::place(QWidget* w, const QString& name, const QRect& twips) {
  w->setObjectName(name);
  host_.placeControl(w, name, twips);
}

// Shared construction of the command column. The accessible name drops the access key mark, so
// "&Save" is read as "Save".
ui::CommandButton* DocumentPanel::makeCommand(const QString& name, const QString& caption, const QRect& twips) {
  auto* b = new ui::CommandButton(this);
  b->setCaption(caption);
  b->setFont(commandFont());
  b->setHandPointer(true);
  b->setAccessibleName(QString(caption).remove(u'&'));
  place(b, name, twips);
  // These buttons report mouse releases by a signal of their own, so they open the options menu
  // without the event filter that frames and radio buttons need.
  connect(b, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton m) {
    if (m == Qt::RightButton) popUpMenu();
  });
  return b;
}

QRadioButton* DocumentPanel::makeOption(QWidget* parent, const QString& name, const QString& caption,
                                        const QRect& twips) {
  auto* o = new QRadioButton(caption, parent);
  o->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Normal));
  place(o, name, twips);
  watchRightButton(o);
  return o;
}

void DocumentPanel::watchRightButton(QWidget* w) { w->installEventFilter(this); }

// Serves the widgets given to watchRightButton. A right button release opens the menu and is
// swallowed by returning true; other events go on to the base class.
bool DocumentPanel::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    popUpMenu();
    return true;
  }
  return ui::Panel3D::eventFilter(watched, e);
}

void DocumentPanel::popUpMenu() { host_.popUpOptionsMenu(QCursor::pos()); }

void DocumentPanel::buildControls(QWidget* strip) {
  label5_ = new ui::Label(this);
  label5_->setFont(QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
  place(label5_, QStringLiteral("Label5"), QRect(120, 120, 10900, 420));
  label7_ = new ui::Label(this);
  label7_->setShowsAccessKey(false);  // the chosen document's title
  label7_->setFont(QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
  label7_->setForeColour(QColor(0, 0, 128));
  place(label7_, QStringLiteral("Label7"), QRect(120, 620, 10900, 420));

  rtext3_ = new RichTextBox(this);
  rtext3_->setBaseFont(QFont(QStringLiteral("Times New Roman"), 12));
  place(rtext3_, QStringLiteral("Rtext3"), QRect(60, 1280, 10961, 6640));
  // The loading methods clear the change flag after they fill the editor, so a change signal
  // raised by a load is not taken for the user's edit.
  connect(rtext3_, &RichTextBox::textChanged, this, &DocumentPanel::TrackEditorChange);
  connect(rtext3_, &RichTextBox::selectionChanged, this, &DocumentPanel::SyncTextLocation);
  connect(rtext3_, &RichTextBox::gotFocus, this, &DocumentPanel::EditorGotFocus);
  connect(rtext3_, &RichTextBox::lostFocus, this, &DocumentPanel::EditorLostFocus);
  connect(rtext3_, &RichTextBox::keyDown, this, [this](int key, int) { EditorTabKey(key); });
  connect(rtext3_, &RichTextBox::rightButtonReleased, this, [this](QPoint p) { host_.popUpOptionsMenu(p); });

  // The status box and its label: hidden, filled by the section switch, never shown.
  combo1_ = new QComboBox(this);
  place(combo1_, QStringLiteral("Combo1"), QRect(11250, 5600, 3650, 360));
  combo1_->hide();
  label9_ = new ui::Label(this);
  label9_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  place(label9_, QStringLiteral("Label9"), QRect(11280, 5300, 3500, 280));
  label9_->hide();

  const int col = 11250, colWidth = 3650;
  frame3_ = new QGroupBox(QStringLiteral("Actions"), this);
  frame3_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  place(frame3_, QStringLiteral("SSFrame3"), QRect(col, 40, colWidth, 1150));
  watchRightButton(frame3_);
  option5_ = makeOption(frame3_, QStringLiteral("SSOption5"), QStringLiteral("View Document/Policy Etc."),
                        QRect(150, 260, 3400, 270));
  option4_ =
      makeOption(frame3_, QStringLiteral("SSOption4"), QStringLiteral("Comments/Notes"), QRect(150, 540, 3400, 270));
  option3_ = makeOption(frame3_, QStringLiteral("SSOption3"), QStringLiteral("Disclaimer and How To Use"),
                        QRect(150, 820, 3400, 270));
  // An explicit group is kept so that clearViewOptions can switch its exclusivity off, which has
  // to happen before the last checked option can be unchecked.
  viewGroup_ = new QButtonGroup(this);
  for (QRadioButton* o : {option3_, option4_, option5_}) viewGroup_->addButton(o);
  // The clicked signal is used because setChecked does not emit it: clearing or setting an option
  // from code therefore starts no load and asks no question.
  connect(option5_, &QRadioButton::clicked, this, &DocumentPanel::ViewDocument);
  connect(option4_, &QRadioButton::clicked, this, &DocumentPanel::ShowComments);
  connect(option3_, &QRadioButton::clicked, this, &DocumentPanel::ShowHowToUse);

  // "References": hidden in the design and never shown.
  frame2_ = new QGroupBox(QStringLiteral("References"), this);
  frame2_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  place(frame2_, QStringLiteral("SSFrame2"), QRect(col, 5950, colWidth, 1150));
  makeOption(frame2_, QStringLiteral("SSOption6"), QStringLiteral("Implementation Guidance"),
             QRect(150, 260, 3400, 270));
  makeOption(frame2_, QStringLiteral("SSOption2"), QStringLiteral("References in Rule"), QRect(150, 540, 3400, 270));
  makeOption(frame2_, QStringLiteral("SSOption7"), QStringLiteral("Additional Information"),
             QRect(150, 820, 3400, 270));
  frame2_->hide();

  frame4_ = new QGroupBox(QStringLiteral("Text Location"), this);
  frame4_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  place(frame4_, QStringLiteral("SSFrame4"), QRect(col, 1230, colWidth, 580));
  watchRightButton(frame4_);
  locationGroup_ = new QButtonGroup(this);
  const QStringList locations = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
  for (int i = 0; i < 3; ++i) {
    // The three options stand 1150 twips apart, at 150, 1300 and 2450. Their order, left, center,
    // right, is the index that SetTextLocation and SyncTextLocation rely on.
    option8_[size_t(i)] =
        makeOption(frame4_, QStringLiteral("SSOption8_%1").arg(i), locations[i], QRect(150 + i * 1150, 250, 1100, 270));
    locationGroup_->addButton(option8_[size_t(i)]);
    // SyncTextLocation checks these options when the caret moves. As that emits no clicked signal,
    // it does not write the alignment back into the text.
    connect(option8_[size_t(i)], &QRadioButton::clicked, this, [this, i] { SetTextLocation(i); });
  }

  const int bl = 11520, bw = 3100;
  command2_ = makeCommand(QStringLiteral("SSCommand2"), QStringLiteral("&Insert Template"), QRect(bl, 1850, bw, 320));
  // Stands on the same rectangle as the template command. EnterSection shows this one for the
  // additional documents, where the template command is hidden, so the two are not visible
  // together.
  command28_ = makeCommand(QStringLiteral("SSCommand28"), QStringLiteral("&Add/Edit/Delete Button Titles"),
                           QRect(bl, 1850, bw, 320));
  command28_->hide();
  command29_ =
      makeCommand(QStringLiteral("SSCommand29"), QStringLiteral("Find Next Insertion Point"), QRect(bl, 2200, bw, 320));
  command6_ = makeCommand(QStringLiteral("SSCommand6"), QStringLiteral("&Save"), QRect(bl, 2640, bw, 380));
  command7_ = makeCommand(QStringLiteral("SSCommand7"), QStringLiteral("E&xit"), QRect(bl, 3070, bw, 380));
  command5_ = makeCommand(QStringLiteral("SSCommand5"), QStringLiteral("&Print Options"), QRect(bl, 3500, bw, 380));
  command8_ = makeCommand(QStringLiteral("SSCommand8"), QStringLiteral("&Font Select"), QRect(bl, 3930, bw, 380));
  command9_ = makeCommand(QStringLiteral("SSCommand9"), QStringLiteral("T&hesaurus"), QRect(bl, 4360, bw, 380));
  command10_ = makeCommand(QStringLiteral("SSCommand10"), QStringLiteral("Spell Chec&k"), QRect(bl, 4790, bw, 380));
  command22_ =
      makeCommand(QStringLiteral("SSCommand22"), QStringLiteral("Compliance Status Terms"), QRect(bl, 5220, bw, 380));
  command22_->hide();
  connect(command2_, &ui::CommandButton::clicked, this, &DocumentPanel::InsertTemplate);
  connect(command28_, &ui::CommandButton::clicked, this, &DocumentPanel::ShowButtonTitlesPanel);
  connect(command29_, &ui::CommandButton::clicked, this, &DocumentPanel::FindNextInsertionPoint);
  connect(command6_, &ui::CommandButton::clicked, this, &DocumentPanel::SaveWorkArea);
  connect(command7_, &ui::CommandButton::clicked, this, &DocumentPanel::ExitDocumentPanel);
  // printOptionsRequested is emitted straight from the click; the panel does no printing of its
  // own.
  connect(command5_, &ui::CommandButton::clicked, this, &DocumentPanel::printOptionsRequested);
  connect(command8_, &ui::CommandButton::clicked, this, &DocumentPanel::ChooseEditorFont);
  connect(command9_, &ui::CommandButton::clicked, this, &DocumentPanel::LookUpThesaurus);
  connect(command10_, &ui::CommandButton::clicked, this, &DocumentPanel::SpellCheckDocument);
  // At design the editing commands wait for a view.
  for (ui::CommandButton* b : {command2_, command29_, command5_, command6_, command8_, command9_, command10_})
    b->setEnabled(false);
  frame4_->setEnabled(false);

  // Listed in the order that groupSlot returns, since groupOf uses that slot to index groups_.
  const int groupSections[4] = {section::Agreements, section::EmployeeDocuments, section::Policies,
                                section::AdditionalDocuments};
  // The numbers go into the frames' object names. The fourth group is named with 5, not 3, and
  // SSFrame5 makes the same translation when a frame is asked for.
  const int frameIndexes[4] = {0, 1, 2, 5};
  for (int g = 0; g < 4; ++g) {
    groups_[size_t(g)].section = groupSections[g];
    buildGroup(groups_[size_t(g)], strip, frameIndexes[g]);
  }
}

// Creates a button for each index of the section, also for those the catalogue does not list.
// Those are hidden rather than left out, so that a button's place in g.buttons stays equal to its
// document index.
void DocumentPanel::buildGroup(Group& g, QWidget* strip, int frameIndex) {
  auto* frame = new ButtonFrame(strip);
  frame->setAccessibleName(QStringLiteral("Document buttons"));
  place(frame, QStringLiteral("SSFrame5_%1").arg(frameIndex), QRect(30, 30, 14955, 1110));
  frame->hide();
  watchRightButton(frame);
  g.frame = frame;
  const int count = groupButtonCount(g.section);
  const bool additional = g.section == section::AdditionalDocuments;
  QList<int> shown;
  for (int i = 0; i < count; ++i)
    if (additional || catalogueEntry(g.section, i)) shown.append(i);
  // The shown buttons in even rows across the strip.
  const int rows = shown.size() > 10 ? 3 : 2;
  // Rounds up, so that a last, shorter row takes the remainder: 13 shown buttons make 3 rows, and
  // (13 + 2) / 3 gives 5 to a row, filled as 5, 5 and 3.
  const int perRow = int((shown.size() + rows - 1) / rows);
  const int margin = 60, gap = 40;
  const int cellWidth = (14955 - 2 * margin) / perRow;
  const int cellHeight = (1110 - 2 * margin) / rows;
  const QString stem = g.section == section::Agreements          ? QStringLiteral("SSCommand14")
                       : g.section == section::EmployeeDocuments ? QStringLiteral("SSCommand17")
                       : g.section == section::Policies          ? QStringLiteral("SSCommand16")
                                                                 : QStringLiteral("SSCommand12");
  for (int i = 0; i < count; ++i) {
    auto* b = new ui::CommandButton(frame);
    b->setFont(QFont(QStringLiteral("Arial"), 8));
    // The slot counts shown buttons only, so a hidden one leaves no hole in the rows. It is -1 for
    // a button that is not shown.
    const qsizetype slot = shown.indexOf(i);
    QRect r(0, 0, 300, 300);
    if (slot >= 0) {
      // With 5 to a row, slot 7 falls in row 1, column 2. Cells are then 2967 by 330 twips, which
      // puts the button at x 5994 and y 390; the gap is taken from its size, not from its
      // position.
      const int row = int(slot) / perRow, colIndex = int(slot) % perRow;
      r = QRect(margin + colIndex * cellWidth, margin + row * cellHeight, cellWidth - gap, cellHeight - gap);
    }
    place(b, QStringLiteral("%1_%2").arg(stem).arg(i), r);
    if (const auto e = catalogueEntry(g.section, i)) {
      b->setCaption(e->caption);
      b->setToolTip(e->fullTitle);
      b->setAccessibleName(e->fullTitle.trimmed());
    }
    // Without a title it reads by its number.
    if (additional) b->setProperty(ui::kBlankCaptionName, QStringLiteral("Additional Document %1").arg(i + 1));
    if (slot < 0) b->hide();
    // Comes after setFont, because the look changes a copy of the font the button already has.
    setNormalLook(b);
    connect(b, &ui::CommandButton::mouseReleased, this, [this](Qt::MouseButton m) {
      if (m == Qt::RightButton) popUpMenu();
    });
    // The additional documents have their own handler, since their files, titles and change
    // tracking differ from those of the catalogue documents. Index and section are captured by
    // value, so no handler holds a reference to g.
    if (additional) connect(b, &ui::CommandButton::clicked, this, [this, i] { SelectAdditionalDocument(i); });
    else connect(b, &ui::CommandButton::clicked, this, [this, i, s = g.section] { SelectDocumentButton(s, i); });
    g.buttons.push_back(b);
  }
}

void DocumentPanel::buildTitlesPanel() {
  panel4_ = new ui::Panel3D(this);
  panel4_->setCaption(
      QStringLiteral("Additional Company Documents, Forms and or Policies\n"
                     "(Enter one space if you want a blank title)"));
  panel4_->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  panel4_->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
  panel4_->setAccessibleName(QStringLiteral("Button titles"));
  place(panel4_, QStringLiteral("SSPanel4"), QRect(30, 30, 14955, 7940));
  const QStringList headings = {QStringLiteral("Button Number"), QStringLiteral("Current Title"),
                                QStringLiteral("Change Title To:")};
  const int lefts[3] = {1800, 3800, 8400};
  const int widths[3] = {1800, 4400, 4400};
  for (int h = 0; h < 3; ++h) {
    auto* l = new ui::Label(panel4_);
    l->setCaption(headings[h]);
    l->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    l->setAlignment(h == 0 ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignLeft | Qt::AlignBottom);
    place(l, QStringLiteral("Label8_%1").arg(h), QRect(lefts[h], 600, widths[h], 300));
  }
  const int rowTop = 930, rowHeight = 300;
  for (int i = 0; i < AdditionalDocumentCount; ++i) {
    // Each row is 300 twips high, so the third one starts at 930 + 2 * 300 = 1530. The controls
    // are 30 lower than the row, which leaves a gap between rows.
    const int top = rowTop + i * rowHeight;
    auto* number = new ui::Label(panel4_);
    number->setCaption(QString::number(i + 1));
    number->setFont(QFont(QStringLiteral("Arial"), 8));
    number->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    place(number, QStringLiteral("Label12_%1").arg(i), QRect(lefts[0], top, widths[0], rowHeight - 30));
    auto* current = new ui::Label(panel4_);
    current->setFont(QFont(QStringLiteral("Arial"), 8));
    current->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    current->setBackColour(QColor(255, 255, 255));
    current->setBorder(true);
    place(current, QStringLiteral("Label13_%1").arg(i), QRect(lefts[1], top, widths[1], rowHeight - 30));
    current->setAccessibleName(QStringLiteral("Current Title %1").arg(i + 1));
    // Kept by index, because ShowButtonTitlesPanel writes the present captions into these labels
    // each time the page opens.
    label13_[size_t(i)] = current;
    auto* box = new QLineEdit(panel4_);
    ui::limitEdits(box, 17);
    ui::keepTo1252(box);
    box->setFont(QFont(QStringLiteral("Arial"), 8));
    // Each box reads as the heading over its column, with the button it renames.
    box->setAccessibleName(headings[2]);
    box->setAccessibleDescription(QStringLiteral("%1 %2").arg(headings[0]).arg(i + 1));
    place(box, QStringLiteral("Text3_%1").arg(i), QRect(lefts[2], top, widths[2], rowHeight - 30));
    text3_[size_t(i)] = box;
  }
  // Derived from the number of rows, so the two buttons stay below the last title box if
  // AdditionalDocumentCount changes.
  const int buttonTop = rowTop + AdditionalDocumentCount * rowHeight + 120;
  const QStringList captions = {QStringLiteral("Save &Changes and Exit"),
                                QStringLiteral("&Exit Without Saving Changes")};
  for (int i = 0; i < 2; ++i) {
    auto* b = new ui::CommandButton(panel4_);
    b->setCaption(captions[i]);
    b->setFont(commandFont());
    b->setHandPointer(true);
    place(b, QStringLiteral("SSCommand21_%1").arg(i), QRect(lefts[1] + i * 4600, buttonTop, 4200, 420));
    // The index says which button was used: 0 writes the titles, 1 closes the page without
    // writing.
    connect(b, &ui::CommandButton::clicked, this, [this, i] { SaveButtonTitles(i); });
    command21_[size_t(i)] = b;
  }
  panel4_->hide();
}

// Takes the number from the frame's name, not the slot in groups_: 5 leads to the fourth group,
// while 3, 4 and other unlisted numbers give null.
QWidget* DocumentPanel::SSFrame5(int i) const {
  switch (i) {
    case 0: return groups_[0].frame;
    case 1: return groups_[1].frame;
    case 2: return groups_[2].frame;
    case 5: return groups_[3].frame;
    default: return nullptr;
  }
}

// The pointer leads into groups_ and is null for a section without document buttons, so callers
// test it before use.
DocumentPanel::Group* DocumentPanel::groupOf(int sectionNumber) {
  const int slot = groupSlot(sectionNumber);
  return slot < 0 ? nullptr : &groups_[size_t(slot)];
}

const DocumentPanel::Group* DocumentPanel::groupOf(int sectionNumber) const {
  const int slot = groupSlot(sectionNumber);
  return slot < 0 ? nullptr : &groups_[size_t(slot)];
}

// Gives null for a section without a group and for an index outside its buttons, which lets the
// click handlers check both with one test.
ui::CommandButton* DocumentPanel::documentButton(int sectionNumber, int index) const {
  const Group* g = groupOf(sectionNumber);
  if (!g || index < 0 || size_t(index) >= g->buttons.size()) return nullptr;
  return g->buttons[size_t(index)];
}

// ---- Looks

bool DocumentPanel::hasPressedLook(const ui::CommandButton* b) { return b && b->bevelWidth() == 0; }

// Works on a copy of the current font and changes only the weight, so the size and the underline
// that marks a filled additional document survive.
void DocumentPanel::setNormalLook(ui::CommandButton* b) {
  b->setBevelWidth(2);
  b->setHandPointer(true);
  b->setForeColour(ui::kOtherCaptionColour);
  QFont f = b->font();
  f.setBold(false);
  b->setFont(f);
}

// The bevel width is state as well as looks: hasPressedLook tests it for 0, and the selection
// methods ignore a click on a button that has it. Changing the width here would break that test.
void DocumentPanel::setPressedLook(ui::CommandButton* b) {
  b->setBevelWidth(0);
  b->setHandPointer(false);
  b->setCursor(Qt::IBeamCursor);
  b->setForeColour(ui::kCurrentCaptionColour);
  QFont f = b->font();
  f.setBold(true);
  b->setFont(f);
}

void DocumentPanel::setUnderline(ui::CommandButton* b, bool on) {
  QFont f = b->font();
  f.setUnderline(on);
  b->setFont(f);
}

// ---- Helpers

void DocumentPanel::clearViewOptions() {
  // With the exclusivity off, so that no option stays selected.
  viewGroup_->setExclusive(false);
  for (QRadioButton* o : {option3_, option4_, option5_}) o->setChecked(false);
  viewGroup_->setExclusive(true);
}

// As with the view options, an exclusive group does not let its checked button be unchecked, so
// the exclusivity is lifted for the moment of clearing.
void DocumentPanel::clearTextLocation() {
  locationGroup_->setExclusive(false);
  for (QRadioButton* o : option8_) o->setChecked(false);
  locationGroup_->setExclusive(true);
}

void DocumentPanel::emptyEditor() { rtext3_->setText(QString()); }

// Returns true after telling the user that the file is over the limit. A name without a path gives
// false and no message, so callers still have to handle that case themselves.
bool DocumentPanel::refusedAsTooLarge(const QString& name) {
  const QString path = ProgramFolder::filePath(name);
  if (path.isEmpty() || !RichTextBox::isTooLargeToShow(path)) return false;
  message(QStringLiteral("The file [ ") + name + QStringLiteral(" ] is too large to open!") + kCR +
              QStringLiteral("It holds ") + QLocale(QLocale::English).toString(QFileInfo(path).size()) +
              QStringLiteral(" bytes, and a document may hold at most ") +
              QLocale(QLocale::English).toString(RichTextBox::kMaxFileBytes) + QStringLiteral(" bytes.") + kCR +
              QStringLiteral("It has not been opened, and nothing will be written to it."),
          ExclamationOk, QStringLiteral("Open Document"));
  return true;
}

// The refusal is recorded apart from the result, because false alone may also mean that the file
// does not exist yet. Callers let Save create a missing file but not write over a refused one. A
// refusal leaves the editor's content as it was, so most callers empty it beforehand.
bool DocumentPanel::loadEditor(const QString& name) {
  lastLoadRefused_ = refusedAsTooLarge(name);
  if (lastLoadRefused_) return false;
  const QString path = ProgramFolder::filePath(name);
  return !path.isEmpty() && rtext3_->loadFile(path);
}

// Reads a file into one of the side documents and leaves the editor alone. It gives no message,
// and on failure doc keeps what it held before.
bool DocumentPanel::loadCopy(QTextDocument* doc, const QString& name) {
  const QString path = ProgramFolder::filePath(name);
  if (path.isEmpty() || RichTextBox::isTooLargeToShow(path)) return false;
  const std::optional<QByteArray> bytes = readWholeFile(path);
  if (!bytes) return false;
  RtfReader::read(*bytes, *doc);
  return true;
}

// Only spaces are ignored here, so a text made of line breaks does not count as blank.
bool DocumentPanel::editorBlank() const { return trimBlanks(rtext3_->text()).isEmpty(); }

// The Save button and its menu item change together here, so that one is not left active without
// the other.
void DocumentPanel::setSaveEnabled(bool on) {
  command6_->setEnabled(on);
  host_.setMenuItemEnabled(DocumentMenuItem::Save, on);
}

// The print, save, font, thesaurus and spelling commands with their menu items, and the
// alignment frame.
void DocumentPanel::setEditingCommands(bool on, bool withSave) {
  command5_->setEnabled(on);
  host_.setMenuItemEnabled(DocumentMenuItem::Print, on);
  // Without withSave the Save command keeps its state; ShowHowToUse passes false and then switches
  // Save off itself.
  if (withSave) setSaveEnabled(on);
  command8_->setEnabled(on);
  host_.setMenuItemEnabled(DocumentMenuItem::Font, on);
  command9_->setEnabled(on);
  host_.setMenuItemEnabled(DocumentMenuItem::Thesaurus, on);
  command10_->setEnabled(on);
  host_.setMenuItemEnabled(DocumentMenuItem::Spell, on);
  frame4_->setEnabled(on);
}

// Returns true only when the file was written. A failure is reported here and noted in
// lastSaveFailed_, which this method sets but does not clear; SaveWorkArea clears it before a new
// attempt.
bool DocumentPanel::writeEditor(const QString& name, const QString& title) {
  // A file too large to have been shown is never replaced.
  if (refusedAsTooLarge(name)) {
    lastSaveFailed_ = true;
    return false;
  }
  const QString path = ProgramFolder::filePath(name);
  // An unusable name is turned into a failed result, so it goes through the same message as a
  // write error.
  const WriteResult r =
      path.isEmpty() ? WriteResult::failure(QStringLiteral("not a file name")) : rtext3_->saveFile(path);
  if (r) return true;
  lastSaveFailed_ = true;
  message(QStringLiteral("The file [ ") + name + QStringLiteral(" ] could not be saved!") + kCR + r.error + kCR +
              QStringLiteral("Your changes have not been saved."),
          CriticalOk, title);
  return false;
}

bool DocumentPanel::howToUseSelected() const { return option3_->isChecked(); }

// ---- Section switch

void DocumentPanel::EnterSection(int index) {
  // Nothing here asks about unsaved text: the editor is emptied and the flag cleared, so changes
  // have to be settled before a section is entered.
  DocumentChosenFlag = 0;
  label5_->setCaption(QString());
  label7_->setCaption(QString());
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
  host_.setMenuItemEnabled(DocumentMenuItem::ButtonTitles, false);
  command22_->hide();
  command28_->hide();
  panel4_->hide();
  clearViewOptions();
  command2_->setEnabled(false);
  command29_->setEnabled(false);
  ArchiveViewMode = 0;
  ReportMode = 0;
  LastFoundPosition = 0;
  InsertionSearchStart = 1;
  // Without this, a later Save could still match the document shown last and write the emptied
  // editor into it.
  saveTarget_.clear();
  rtext3_->setHideSelection(true);
  rtext3_->setLocked(false);
  // The value 9 makes TrackEditorChange ignore one change. It is set back by hand below, because
  // an editor that was already empty may raise no change, and the mark would then swallow the
  // user's first edit.
  SkipNextChangeMarker = 9;
  emptyEditor();
  SkipNextChangeMarker = 0;
  setFlag(0);
  for (Group& g : groups_) {
    for (ui::CommandButton* b : g.buttons) setNormalLook(b);
    g.frame->hide();
  }
  // Section 0 stops after the reset: no button frame is shown and the layout below is left as it
  // was.
  if (index == 0) return;

  const bool documents = index >= section::Agreements && index <= section::Policies;
  const bool additional = index == section::AdditionalDocuments;
  command2_->setCaption(additional ? QStringLiteral("New Worksheet") : QStringLiteral("Insert Template"));
  const bool withTemplate = documents || index == section::RecoveryPlan;
  command2_->setVisible(withTemplate);
  command29_->setVisible(withTemplate);
  host_.placeControl(command29_, command29_->objectName(), QRect(11520, 2200, 3100, 320));

  // The editor: 0.73 of the panel's width, its top and height by section.
  const double h = DesignHeight;
  double top = 0.16, height = 0.83;
  // The comma operator keeps both assignments under the condition; a semicolon in its place would
  // make the second one apply to every section.
  if (index == section::AdditionalDocuments || index == section::RecoveryPlan) top = 0.02, height = 0.97;
  if (index >= section::JobDescriptions) top = 0.005, height = 0.98;
  host_.placeControl(
      rtext3_, rtext3_->objectName(),
      QRect(60, int(std::lround(top * h)), int(std::lround(0.73 * DesignWidth)), int(std::lround(height * h))));

  label5_->setVisible(documents);
  label7_->setVisible(documents);
  frame3_->setVisible(documents);
  frame2_->hide();
  label9_->hide();
  combo1_->hide();
  if (Group* g = groupOf(index)) g->frame->show();

  host_.setMenuItemEnabled(DocumentMenuItem::Clipboard, true);
  // In the document sections these menu items are available from the start, while Print waits
  // until a view is opened. The other sections begin with the editing commands off.
  if (documents) {
    for (auto item :
         {DocumentMenuItem::Font, DocumentMenuItem::Spell, DocumentMenuItem::Thesaurus, DocumentMenuItem::Save})
      host_.setMenuItemEnabled(item, true);
    host_.setMenuItemEnabled(DocumentMenuItem::Print, false);
  } else {
    frame4_->setEnabled(false);
    setEditingCommands(false, true);
  }
  // No additional document is chosen yet, so Save stays off until SelectAdditionalDocument turns
  // the commands on. The titles are loaded on each entry, which also refreshes the underlines.
  if (additional) {
    LoadButtonTitles();
    rtext1_[0]->clear();
    command28_->show();
    setSaveEnabled(false);
  } else if (index == section::RecoveryPlan) {
    // Has to follow the general switching off above, because it loads the plan and turns the
    // editing commands on again.
    OpenRecoveryPlan();
  }
  // Cleared once more, since the loading done for the plan may have raised the flag after the
  // first clearing.
  setFlag(0);
}

// A null grid is allowed: the panel then only takes the colour.
void DocumentPanel::LayOutSafeguardGrid(const QColor& panelColour, GridControl* vsgd1) {
  setBackColour(panelColour);
  if (vsgd1) {
    // Shares of the grid's width that add up to 1. A grid 10000 twips wide gets columns of 3000,
    // 1200, 3400, 400 and 2000.
    static const double kWidths[5] = {0.30, 0.12, 0.34, 0.04, 0.20};
    static const GridAlignment kAlign[5] = {GridAlignment::LeftTop, GridAlignment::CenterTop, GridAlignment::LeftTop,
                                            GridAlignment::CenterTop, GridAlignment::CenterTop};
    vsgd1->setCols(5);
    vsgd1->setRows(10);
    const int w = vsgd1->widthTwips();
    for (int c = 0; c < 5; ++c) {
      vsgd1->setFixedAlignment(c, GridAlignment::CenterCenter);
      vsgd1->setColumnWidth(c, int(std::lround(w * kWidths[c])));
      vsgd1->setColumnAlignment(c, kAlign[c]);
    }
  }
  LetPendingEventsRun();
}

// ---- Views

void DocumentPanel::showViewText(int viewCode) {
  // The how-to-use text cannot be saved, so a change to it is not asked about.
  if (flag() == 1 && DocumentViewCode != 3) PromptSaveDocumentChanges();
  // The section and button index are read after the question about changes, which runs nested
  // events and may take a while.
  const int sec = host_.sectionNumber();
  const int n = DocumentNumber(sec, DocumentButtonIndex);
  // The scanned documents button opens a records screen instead of a text, and a negative number
  // means that no document belongs to the button. In both cases the editor is left empty with no
  // save target.
  const bool noText = n < 0 || (sec == section::Agreements && DocumentButtonIndex == ScannedDocumentsButton);
  if (DocumentChosenFlag == 0 || noText) {
    emptyEditor();
    saveTarget_.clear();
    setFlag(0);
    return;
  }
  // Moves on only after the question above, because SaveWorkArea uses the old code to decide
  // between the text file and the comments file.
  DocumentViewCode = viewCode;
  ArchiveViewMode = viewCode == 5 ? 1 : 0;
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, viewCode == 5);
  // The how-to-use view leaves the editor locked, so it has to be opened again for text that may
  // be edited.
  rtext3_->setLocked(false);
  command2_->setEnabled(viewCode == 5);
  command29_->setEnabled(viewCode == 5);
  setEditingCommands(true, true);
  // Emptied before the load, so that a missing or refused file shows nothing rather than the text
  // of the document before it.
  emptyEditor();
  setFlag(0);
  // Code 5 is the document's text and 4 its comments; each document has a separate file for the
  // two.
  CurrentFileName = viewCode == 5 ? documentTextFile(n) : documentCommentsFile(n);
  loadEditor(CurrentFileName);
  // Also when the file is not there yet: Save creates it. Not into a file refused as too
  // large.
  if (!lastLoadRefused_) saveTarget_ = CurrentFileName;
  ClearViewerBoxes();
  setFlag(0);
}

void DocumentPanel::ViewDocument() { showViewText(5); }
void DocumentPanel::ShowComments() { showViewText(4); }

void DocumentPanel::ShowHowToUse() {
  if (flag() == 1 && DocumentViewCode != 3) PromptSaveDocumentChanges();
  command2_->setEnabled(false);
  command29_->setEnabled(false);
  DocumentViewCode = 3;
  ArchiveViewMode = 0;
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
  // Unlocked for the load and locked again once the text is in, which makes this view read-only.
  rtext3_->setLocked(false);
  setEditingCommands(true, false);
  emptyEditor();
  setFlag(0);
  CurrentFileName = docfile::HowToUse;
  loadEditor(CurrentFileName);
  rtext3_->setLocked(true);
  // Together with view code 3, the empty target keeps SaveWorkArea from writing this text into a
  // document.
  saveTarget_.clear();
  ClearViewerBoxes();
  setSaveEnabled(false);
  setFlag(0);
}

// Clears only the first three side documents. The copies loaded into slots 4 to 6 stay until
// another catalogue document is selected.
void DocumentPanel::ClearViewerBoxes() {
  for (int i = 0; i < 3; ++i) rtext1_[size_t(i)]->clear();
}

// Loads a copy beside the editor, so the shown text and its unsaved edits are not touched.
// CurrentFileName does change, but SaveWorkArea works out its own name before it writes.
void DocumentPanel::LoadHowToUseText() {
  CurrentFileName = docfile::HowToUse;
  loadCopy(rtext1_[4], CurrentFileName);
}

void DocumentPanel::LoadDocumentComments() {
  const int n = DocumentNumber(host_.sectionNumber(), DocumentButtonIndex);
  if (n >= 0) CurrentFileName = documentCommentsFile(n);
  loadCopy(rtext1_[5], CurrentFileName);
}

// Job descriptions have no document number, so the sample job description is loaded for them
// instead.
void DocumentPanel::LoadDocumentText() {
  const int sec = host_.sectionNumber();
  const int n = DocumentNumber(sec, DocumentButtonIndex);
  if (n >= 0) CurrentFileName = documentTextFile(n);
  else if (sec == section::JobDescriptions) CurrentFileName = docfile::SampleJobDescription;
  loadCopy(rtext1_[6], CurrentFileName);
}

// An index outside 0 to 2 is ignored. The focus goes back to the editor, so that typing can
// continue after the click.
void DocumentPanel::SetTextLocation(int index) {
  static const int kCodes[3] = {RichTextBox::AlignLeft, RichTextBox::AlignCentre, RichTextBox::AlignRight};
  if (index < 0 || index > 2) return;
  rtext3_->setSelectionAlignment(kCodes[index]);
  rtext3_->setFocus();
}

// ---- Save and exit

void DocumentPanel::SaveWorkArea() {
  // Cleared first, so that PromptSaveDocumentChanges afterwards sees only a failure that belongs
  // to this call.
  lastSaveFailed_ = false;
  const int sec = host_.sectionNumber();
  if (sec == section::RecoveryPlan) {
    CurrentFileName = docfile::RecoveryPlan;
    // A failed write returns before the flag is cleared, so the text still counts as unsaved. The
    // other branches that use writeEditor do the same.
    if (!writeEditor(CurrentFileName, kSaveTitle)) return;
    setFlag(0);
    message(QStringLiteral("Disaster Recovery Plan Has Been Saved!"), InformationOk, kSaveTitle);
    return;
  }
  if (sec == section::ToDoList) {
    host_.saveToDoList();
    return;
  }
  if (sec == section::AdditionalDocuments) {
    // The name comes from AdditionalDocumentIndex, which stays on the shown document while a click
    // on another button is being handled.
    const QString name = additionalDocumentFile(AdditionalDocumentIndex);
    CurrentFileName = name;
    // A blank editor is not saved, so emptying an additional document and pressing Save leaves its
    // file as it was.
    if (editorBlank()) return;
    // Only into the document the editor was loaded from.
    if (saveTarget_ != name) return;
    if (!writeEditor(name, kSaveTitle)) return;
    setFlag(0);
    message(kDocumentSaved, InformationOk, kSaveTitle);
    showDefaultPointer();
    return;
  }
  if (sec >= section::Agreements && sec <= section::Policies) {
    if (DocumentViewCode != 4 && DocumentViewCode != 5) {
      // No view yet, or the how-to-use text, which is not saved.
      setFlag(0);
      return;
    }
    const int n = DocumentNumber(sec, DocumentButtonIndex);
    // Worked out again from the view code and the button and then compared with saveTarget_, so a
    // write happens only when the selection and the loaded text agree.
    const QString name = DocumentViewCode == 5 ? documentTextFile(n) : documentCommentsFile(n);
    if (n < 0 || saveTarget_ != name) {
      // The editor holds no text loaded from that document: nothing is written.
      setFlag(0);
      return;
    }
    CurrentFileName = name;
    if (!writeEditor(name, kSaveTitle)) return;
    setFlag(0);
    message(DocumentViewCode == 5 ? kDocumentSaved : QStringLiteral("File Has Been Saved/Updated!"), InformationOk,
            kSaveTitle);
    showDefaultPointer();
    return;
  }
  // Reports are saved by the host. Sections matched by none of these tests save nothing.
  if (sec >= section::JobDescriptions && sec <= section::Evaluations) host_.saveReport();
}

// Answering No only clears the flag; the text stays in the editor until the caller replaces it.
// After Yes the flag is cleared too, unless writeEditor reported a failure.
void DocumentPanel::PromptSaveDocumentChanges() {
  const int answer = message(QStringLiteral("Save changes/entries before next action?"), QuestionYesNo,
                             QStringLiteral("Save Changes?"));
  if (answer == AnswerYes) {
    SaveWorkArea();
    // A failed save keeps the mark it reported.
    if (lastSaveFailed_) {
      LetPendingEventsRun();
      return;
    }
  }
  setFlag(0);
  LetPendingEventsRun();
}

void DocumentPanel::ExitDocumentPanel() {
  // Changes are settled first, while the section number and the editor still belong to the same
  // document.
  if (flag() > 0) PromptSaveDocumentChanges();
  host_.showCoverPanel();
  host_.setWindowCaption(host_.mainTabHoverText().trimmed());
  host_.restSectionButtons(host_.sectionNumber());
  ArchiveViewMode = 0;
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
  host_.setPressedSectionIndex(99);
  LetPendingEventsRun();
}

// ---- Document buttons

void DocumentPanel::SelectDocumentButton(int sectionNumber, int index) {
  Group* g = groupOf(sectionNumber);
  ui::CommandButton* b = documentButton(sectionNumber, index);
  // The additional documents go through SelectAdditionalDocument. A button that already has the
  // pressed look belongs to the document on show, so a second click does not reload it over the
  // user's edits.
  if (!g || !b || sectionNumber == section::AdditionalDocuments || hasPressedLook(b)) return;
  // A value other than 0 is what allows showViewText to load; EnterSection sets it back to 0.
  DocumentChosenFlag = 99;
  for (ui::CommandButton* other : g->buttons) setNormalLook(other);
  for (int j = 0; j <= 6; ++j) rtext1_[size_t(j)]->clear();
  setPressedLook(b);
  // DocumentButtonIndex still names the shown document, so a Yes saves that one.
  if (!option3_->isChecked() && flag() == 1) PromptSaveDocumentChanges();
  setFlag(0);
  LastFoundPosition = 0;
  InsertionSearchStart = 0;
  rtext3_->setHideSelection(true);
  SkipNextChangeMarker = 9;
  emptyEditor();
  setFlag(0);
  SkipNextChangeMarker = 0;
  // The editor is empty now, so the old target is dropped before the index moves. Until a view
  // loads a file, Save writes nothing.
  saveTarget_.clear();
  DocumentButtonIndex = index;
  // This button leads to a separate screen, so the editor stays empty. The normal look is put back
  // at the end, because a button with the pressed look would refuse the next click.
  if (sectionNumber == section::Agreements && index == ScannedDocumentsButton) {
    emit imageRecordsRequested();
    showScreenOrNotAvailable(QStringLiteral("PhotoVIEW1"), ShowMode::Modeless,
                             QStringLiteral("document image records screen"));
    LetPendingEventsRun();
    setNormalLook(b);
    return;
  }
  // Opens the newly chosen document in the view that was already selected. The options exclude
  // each other, so one view at most is loaded; with none selected the editor stays empty until an
  // option is clicked.
  if (option3_->isChecked()) ShowHowToUse();
  if (option4_->isChecked()) ShowComments();
  if (option5_->isChecked()) ViewDocument();
  if (host_.sectionNumber() < section::AdditionalDocuments)
    host_.setWindowCaption(host_.sectionCaption() + QStringLiteral(" - ") + b->toolTip());
  if (sectionNumber == section::Agreements) {
    const bool on = option5_->isChecked();
    command2_->setEnabled(on);
    command29_->setEnabled(on);
  }
  ArchiveTitle = b->toolTip();
  label5_->setCaption(QStringLiteral(" ") + host_.sectionButtonCaption());
  // Read from the button's title or caption, so the heading follows whatever the catalogue gave
  // that button.
  label7_->setCaption(headingLine(sectionNumber, b));
  setFlag(0);
}

void DocumentPanel::SelectAdditionalDocument(int k) {
  ui::CommandButton* b = documentButton(section::AdditionalDocuments, k);
  // Besides the look, the remembered index is tested, so a click on the document already being
  // opened or shown is ignored.
  if (!b || k == PressedAdditionalButton || hasPressedLook(b)) return;
  viewGroup_->setExclusive(false);
  option3_->setChecked(false);
  viewGroup_->setExclusive(true);
  PressedAdditionalButton = k;
  showBusyPointer();
  // May move before the question below, unlike in SelectDocumentButton, because saving an
  // additional document goes by AdditionalDocumentIndex.
  DocumentButtonIndex = k;
  for (ui::CommandButton* other : groups_[3].buttons) setNormalLook(other);
  setPressedLook(b);
  LetPendingEventsRun();
  // AdditionalDocumentIndex still names the shown document, so a Yes saves that one.
  if (flag() == 1) PromptSaveDocumentChanges();
  emptyEditor();
  saveTarget_.clear();
  setFlag(0);
  host_.setWindowCaption(host_.sectionCaption() + QStringLiteral(" - ") + b->toolTip());
  ArchiveTitle = b->toolTip();
  // Within this class 2 stands for an additional document, 1 for a document's text or the plan,
  // and 0 for nothing to archive.
  ArchiveViewMode = 2;
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, true);
  // Done again on each selection, because a save made just above may have given the previous
  // document its first text.
  MarkFilledAdditionalDocuments();
  rtext1_[0]->clear();
  setFlag(0);
  // EnterSection turned the template command off, so its state tells whether this is the first
  // choice since the section was entered. Later choices find the commands already on.
  if (!command2_->isEnabled()) {
    command2_->setEnabled(true);
    command29_->setEnabled(true);
    setEditingCommands(true, true);
  }
  AdditionalDocumentIndex = k;
  CurrentFileName = additionalDocumentFile(k);
  loadEditor(CurrentFileName);
  // A file that does not exist yet still becomes the target, so that Save creates it; a refused
  // one leaves the target empty.
  if (!lastLoadRefused_) saveTarget_ = CurrentFileName;
  setFlag(0);
  b->setFocus();
  LetPendingEventsRun();
  showDefaultPointer();
}

// The underline tells the user which documents already hold text. The tool tips are copied from
// the captions, so captions have to be set before this runs, as LoadButtonTitles does.
void DocumentPanel::MarkFilledAdditionalDocuments() {
  for (int k = 0; k < AdditionalDocumentCount; ++k) {
    ui::CommandButton* b = groups_[3].buttons[size_t(k)];
    setUnderline(b, false);
    setUnderline(b, documentFileHoldsText(additionalDocumentFile(k)));
    b->setToolTip(b->caption());
  }
}

// ---- Templates and the plan

void DocumentPanel::InsertTemplate() {
  const int sec = host_.sectionNumber();
  if (sec >= section::Agreements && sec <= section::Policies) {
    const int n = DocumentNumber(sec, DocumentButtonIndex);
    if (n < 0) return;
    CurrentFileName = documentTemplateFile(n);
  } else if (sec == section::RecoveryPlan) {
    CurrentFileName = docfile::RecoveryPlanTemplate;
  } else {
    return;
  }
  // A blank editor takes the template without a question. saveTarget_ is not moved, so Save writes
  // the filled-in text to the document's own file and not over the template.
  if (editorBlank()) {
    // Marked as changed, because the inserted text is not in the document's file yet.
    if (loadEditor(CurrentFileName)) setFlag(1);
    return;
  }
  const QString kind =
      sec == section::RecoveryPlan ? QStringLiteral("Disaster Recovery Plan.") : QStringLiteral("Agreement/Doc.");
  const int answer =
      message(QStringLiteral("The program has detected an existing ") + kind + kCR + kCR +
                  QStringLiteral("If you insert template and save file the existing file will be overwritten!") + kCR +
                  kCR + QStringLiteral("Insert new Template?"),
              ExclamationYesNoCancelDefaultNo, QStringLiteral("Insert Template"));
  // No and Cancel both leave the editor as it is; only Yes replaces its content.
  if (answer == AnswerYes) loadEditor(CurrentFileName);
}

void DocumentPanel::OpenRecoveryPlan() {
  // Keeps the first change raised by loading the plan from counting as an edit. Each way out of
  // the method sets the mark back to 0.
  SkipNextChangeMarker = 9;
  loadEditor(docfile::RecoveryPlan);
  if (lastLoadRefused_) {
    // The plan is not replaced by the sample, and the editor writes nothing to it.
    saveTarget_.clear();
    SkipNextChangeMarker = 0;
    setFlag(0);
    return;
  }
  // Decided before the sample can be loaded, so that archiving is offered only for a saved plan
  // and not for the sample text.
  if (editorBlank()) {
    ArchiveViewMode = 0;
    host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
  } else {
    ArchiveTitle = QStringLiteral("Disaster Recovery Plan");
    ArchiveViewMode = 1;
    host_.setMenuItemEnabled(DocumentMenuItem::Archive, true);
  }
  // A missing or blank plan file leads here: the sample is shown with an explanation, and becomes
  // the user's plan once it is saved.
  if (editorBlank()) {
    loadEditor(docfile::SampleRecoveryPlan);
    const QString br = kCR + kCR;
    message(
        QStringLiteral("In response to a request from a user, we have included a copy of a sample Disaster "
                       "Recovery Plan. ") +
            br +
            QStringLiteral(
                "This plan is for a larger organization and may or may not be applicable to your organization.") +
            br +
            QStringLiteral(
                "Hopefully, it will give you some ideas on how to address disaster recovery in your situation.") +
            br +
            QStringLiteral("If you are a small provider then much of this plan can be cut down or covered in a few "
                           "sentences instead of the lists and so forth as contained in this plan.") +
            br +
            QStringLiteral("You can use this template to make changes in this program and save your changes, etc. or "
                           "you can copy and paste this document into your word processor and work on it there."),
        InformationOk, QStringLiteral("Disaster Recovery Plan Information"));
    SkipNextChangeMarker = 0;
  }
  command2_->setEnabled(true);
  command29_->setEnabled(true);
  host_.setStripCaption(QStringLiteral("Disaster Recovery Plan"));
  if (!command5_->isEnabled()) setEditingCommands(true, true);
  // Points to the plan's own file also when the sample is on show, so the sample file is not the
  // one written.
  saveTarget_ = docfile::RecoveryPlan;
  SkipNextChangeMarker = 0;
  // The sample alone does not count as a change, so leaving without editing it brings no question
  // about saving.
  setFlag(0);
}

// ---- Additional document titles

void DocumentPanel::ShowButtonTitlesPanel() {
  // While the print options are open the request is refused with a beep, as it is for the menu
  // commands further down.
  if (host_.printOptionsShown()) {
    host_.beep();
    return;
  }
  // Copied at each opening, so that the page shows titles changed since it was last used.
  for (int i = 0; i < AdditionalDocumentCount; ++i) label13_[size_t(i)]->setCaption(SSCommand12(i)->caption());
  panel4_->show();
  panel4_->raise();
}

void DocumentPanel::SaveButtonTitles(int index) {
  if (index == 0) {
    QStringList failed;
    // Counts from 1 because failures are reported by the number shown beside each box; the arrays
    // and the titles file count from 0.
    for (int i = 1; i <= AdditionalDocumentCount; ++i) {
      const QString t = text3_[size_t(i - 1)]->text();
      // An empty box means that the title stays. A single space is not empty, so it is written
      // and, once trimmed, gives the button a blank caption.
      if (t.isEmpty()) continue;
      // The button takes the new title only after it has been written, so the caption does not get
      // ahead of the file. One failure does not stop the remaining titles.
      if (!AdditionalDocumentTitlesFile::write(i - 1, t)) {
        failed.append(QString::number(i));
        continue;
      }
      ui::CommandButton* b = SSCommand12(i - 1);
      b->setCaption(t.trimmed());
      b->setToolTip(t.trimmed());
    }
    if (!failed.isEmpty())
      message(QStringLiteral("The titles of buttons ") + failed.join(QStringLiteral(", ")) +
                  QStringLiteral(" could not be saved to the file [ ") + docfile::AdditionalTitles +
                  QStringLiteral(" ]!"),
              CriticalOk, QStringLiteral("Add/Edit/Delete Button Titles"));
  }
  host_.setWindowCaption(host_.sectionCaption() + QStringLiteral(" - ") +
                         SSCommand12(AdditionalDocumentIndex)->toolTip());
  panel4_->hide();
  if (index == 0) {
    // Goes to section 0 and back, so the host is asked for a real change of section instead of the
    // one it is already in.
    host_.switchSection(0);
    ArchiveViewMode = 0;
    host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
    host_.switchSection(section::AdditionalDocuments);
  }
}

void DocumentPanel::LoadButtonTitles() {
  // 99 stands for no button pressed, so the first click passes the comparison in
  // SelectAdditionalDocument.
  PressedAdditionalButton = 99;
  const auto titles = AdditionalDocumentTitlesFile::readAll();
  // A title that is absent or empty leaves the caption the button already has.
  for (int i = 0; i < AdditionalDocumentCount; ++i)
    if (titles[size_t(i)] && !titles[size_t(i)]->isEmpty()) SSCommand12(i)->setCaption(*titles[size_t(i)]);
  host_.setMenuItemEnabled(DocumentMenuItem::ButtonTitles, true);
  MarkFilledAdditionalDocuments();
}

// ---- Editing tools

void DocumentPanel::ChooseEditorFont() {
  // Keeps the selected text visible while the font dialog has the focus.
  rtext3_->setHideSelection(false);
  const int start = rtext3_->selectionStart();
  const int length = rtext3_->selectionLength();
  const QFont base = rtext3_->baseFont();
  FontChoice f;
  if (length != 0) {
    // Each property is optional: where the selection reports no value, the base font supplies the
    // name and size, and the styles start as off.
    f.name = rtext3_->selectionFontName().value_or(base.family());
    f.size = rtext3_->selectionFontSize().value_or(base.pointSizeF());
    f.bold = rtext3_->selectionBold().value_or(false);
    f.italic = rtext3_->selectionItalic().value_or(false);
    f.underline = rtext3_->selectionUnderline().value_or(false);
    f.strikethru = rtext3_->selectionStrikethru().value_or(false);
  } else {
    // With nothing selected the dialog starts from the editor's base font, while the colour below
    // is still read at the caret.
    f.name = base.family();
    f.size = base.pointSizeF();
    f.bold = base.bold();
    f.italic = base.italic();
    f.underline = base.underline();
    f.strikethru = base.strikeOut();
  }
  f.colour = rtext3_->selectionColour().value_or(QColor(0, 0, 0));
  // A cancelled dialog returns no choice, so the formatting stays as it is and only the selection
  // and focus are restored.
  if (const std::optional<FontChoice> chosen = dialogs().font(f, QStringLiteral("Font"), 4, 72)) {
    rtext3_->setSelectionFontName(chosen->name);
    rtext3_->setSelectionFontSize(chosen->size);
    rtext3_->setSelectionBold(chosen->bold);
    rtext3_->setSelectionItalic(chosen->italic);
    rtext3_->setSelectionUnderline(chosen->underline);
    rtext3_->setSelectionStrikethru(chosen->strikethru);
    rtext3_->setSelectionColour(chosen->colour);
  }
  // Placing the caret again where it stands would drop the format chosen for the next text.
  if (length > 0) {
    rtext3_->setSelectionStart(start);
    rtext3_->setSelectionLength(length);
  } else if (rtext3_->selectionStart() != start) {
    rtext3_->setSelectionStart(start);
  }
  rtext3_->setFocus();
}

void DocumentPanel::FindNextInsertionPoint() {
  text6_ = QStringLiteral("<");
  rtext3_->setHideSelection(false);
  LastFoundPosition = 0;
  // The search goes from the remembered start to the end of the text for the "<" that opens an
  // insertion point.
  LastFoundPosition = rtext3_->find(text6_, InsertionSearchStart, -1);
  if (LastFoundPosition > 0) {
    // The next search starts beyond this hit: found at 40, with a search text of one character, it
    // resumes at 40 + 1 + 2 = 43. Without the advance the same mark would be found again.
    InsertionSearchStart = LastFoundPosition + int(text6_.size()) + 2;
    return;
  }
  message(QStringLiteral("Search has reached the end of the document."), InformationOk,
          QStringLiteral("Search Document"));
  // The start goes back to 1, so the next click searches from the top again.
  rtext3_->setSelectionStart(1);
  InsertionSearchStart = 1;
  rtext3_->setFocus();
  rtext3_->setHideSelection(true);
}

void DocumentPanel::CopyDocumentToClipboard() {
  // Taken once and kept, because the check below compares these exact bytes with what the
  // clipboard gives back.
  const QByteArray rtf = rtext3_->rtf();
  copyRichTextToClipboard(rtf, rtext3_->text());
  const QMimeData* held = QGuiApplication::clipboard()->mimeData();
  // Success is judged by reading the clipboard again, not by the copy call. A missing clipboard
  // content or any difference in the rich text counts as a failure.
  const bool ok = held && held->data(richTextMimeTypes().value(0)) == rtf;
  if (ok)
    message(QStringLiteral("A copy has been copied to the Windows Clipboard."), InformationOk,
            QStringLiteral("Copy Option"));
  else
    message(QStringLiteral("The copy to the Clipboard has failed: the Clipboard does not hold the document."),
            CriticalOk, QStringLiteral("Copy Option"));
}

// The menu commands can be reached while the print options are open, so they beep and do nothing
// then.
void DocumentPanel::MenuFontSelect() {
  if (host_.printOptionsShown()) host_.beep();
  else ChooseEditorFont();
}

void DocumentPanel::MenuSave() {
  if (host_.printOptionsShown()) host_.beep();
  else SaveWorkArea();
}

void DocumentPanel::MenuThesaurus() {
  if (host_.printOptionsShown()) host_.beep();
  else LookUpThesaurus();
}

void DocumentPanel::TrackEditorChange() {
  // The mark works once: it swallows a single change and resets itself, so the following change
  // counts again.
  if (SkipNextChangeMarker == 9) {
    SkipNextChangeMarker = 0;
    return;
  }
  // In the document sections a change counts only when a view is open; before the first view the
  // code is below 1 and the flag stays 0.
  setFlag(DocumentViewCode >= 1 ? 1 : 0);
  const int sec = host_.sectionNumber();
  // The additional documents count like the plan and the reports.
  if (sec >= section::AdditionalDocuments && sec <= section::Evaluations) setFlag(1);
}

void DocumentPanel::SyncTextLocation() {
  if (ArchiveViewMode > 10) command7_->setFocus();
  const std::optional<int> a = rtext3_->selectionAlignment();
  // The options are cleared before the test, so a selection without one alignment shows none of
  // them checked.
  clearTextLocation();
  if (!a) return;
  // Anything that is neither left nor centred is shown as right.
  const int index = *a == RichTextBox::AlignLeft ? 0 : *a == RichTextBox::AlignCentre ? 1 : 2;
  option8_[size_t(index)]->setChecked(true);
}

void DocumentPanel::EditorGotFocus() {
  editorHasFocus_ = true;
  // Attached whenever the editor gains the focus, so the host's checker follows the text the user
  // is working in.
  host_.spellChecker().attach(rtext3_->textEdit());
}

// The editor types a tab itself and keeps the focus, so there is nothing to switch back.
void DocumentPanel::EditorLostFocus() { editorHasFocus_ = false; }

void DocumentPanel::EditorTabKey(int) {}

// ---- Spelling and thesaurus

void DocumentPanel::SpellCheckDocument() {
  showBusyPointer();
  SpellChecker& checker = host_.spellChecker();
  // The editor branch of the checker's notifications, for the time of this check.
  QList<QMetaObject::Connection> links;
  // Each word reported is selected in the editor, with hidden selection turned off so that it
  // stays visible while the checker's dialog has the focus.
  links << connect(&checker, &SpellChecker::wordFound, this, [this](int start, int length) {
    showDefaultPointer();
    rtext3_->setSelectionStart(start);
    rtext3_->setSelectionLength(length);
    rtext3_->setHideSelection(false);
  });
  links << connect(&checker, &SpellChecker::dialogClosed, this, [this] {
    showBusyPointer();
    rtext3_->setHideSelection(true);
  });
  links << connect(&checker, &SpellChecker::helpRequested, this, [this] { ContextHelp::open(5050, host_.window()); });
  // Each correction goes into the editor where it stands, keeping the formatting around
  // it and the editor's text in step with the checker's.
  links << connect(&checker, &SpellChecker::wordReplaced, this, [this](int position, int length, const QString& r) {
    applySpellChanges(*rtext3_->document(), {SpellChange{position, length, r}});
  });
  checker.setWindow(rtext3_);
  checker.setStartPosition(0);
  checker.setPreCheck(-1);
  // Emptying the text first makes the next call a change even when the document is the same as at
  // the last check.
  checker.setText(QString());
  // The check runs inside this call. The handlers are removed right after it, so they have to be
  // connected before it and do not react to later checks.
  checker.setText(rtext3_->text());
  for (const QMetaObject::Connection& c : links) disconnect(c);
  showDefaultPointer();
  message(QStringLiteral("Spell Check has been canceled or has reached the end of your document"), InformationOk,
          QStringLiteral("Spell Check"));
  rtext3_->setSelectionStart(1);
}

void DocumentPanel::LookUpThesaurus() {
  if (rtext3_->selectionLength() == 0) {
    message(QStringLiteral("Please highlight word you desire to look up!"), 32, QStringLiteral("Thesaurus"));
    return;
  }
  static const QString kTrailing = QStringLiteral(" ,.:;");
  // Shortens the selection itself, so that a replacement leaves the punctuation standing: "house,
  // " becomes "house" in two steps. The length is tested first because back() needs a string that
  // is not empty.
  while (rtext3_->selectionLength() > 0 && kTrailing.contains(rtext3_->selectedText().back()))
    rtext3_->setSelectionLength(rtext3_->selectionLength() - 1);
  thesaurus_->setWindow(host_.window());
  const QString chosen = thesaurus_->lookUp(rtext3_->selectedText());
  // An empty answer means that no word was chosen, and the selected text stays.
  if (!chosen.isEmpty()) rtext3_->setSelectedText(chosen);
}

void DocumentPanel::SpellCheckMenu() {
  if (host_.printOptionsShown()) {
    host_.beep();
    return;
  }
  // The menu command starts no check from here in the to-do list section, whose text is not in
  // this editor.
  if (host_.sectionNumber() != section::ToDoList) SpellCheckDocument();
}

}  // namespace qm

namespace qm {

// Turns twips into pixels at 15 to the pixel, which is 1440 twips to the inch on a 96 dpi screen.
// The division drops fractions: a rectangle of 60, 1280, 10961, 6640 becomes 4, 85, 730, 442.
void DocumentPanelHost::placeControl(QWidget* w, const QString& name, const QRect& twips) {
  w->setObjectName(name);
  w->setGeometry(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15);
}

}  // namespace qm
