/*
 * Lays out the work area's printouts in one shared preview panel: the to-do list, a single
 * document with its ticked sections, the editor's text, or the saved catalogue documents in one
 * run. attachPrinting wires the menu commands and panel signals; ShowPrintOptions then chooses an
 * opening by the section number, and the opening prepares font, margins and box frame before it
 * lays out. Document layouts write to the panel's PrintLayout between startDoc and endDoc and take
 * their text from the document panel's editor or its RText1 copies. The PrintAllMarker field
 * records a finished print-all, so that RelayPreview can repeat it after a font or page change.
 */
#include "workarea/workareaprint.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "documents/documentfiles.h"
#include "documents/documentpanel.h"
#include "frame/programstate.h"
#include "frame/sharedprocedures.h"
#include "platform/colour.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/printerfont.h"
#include "platform/programfolder.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfreader.h"
#include "todolist/todopanel.h"
#include "workarea/workareascreen.h"

namespace qm {
namespace {

// Trims blanks only: a text of line breaks is not blank.
QString trimBlanks(const QString& s) {
  // The two ends close in on each other and b never passes a, so a text of blanks alone gives an
  // empty result. For "  ab " a stops at 2 and b at 4, and mid(2, 2) is "ab".
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == QLatin1Char(' ')) ++a;
  while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

// Sections 7 to 11 print the editor's text alone: they get no box frame, and RelayPreview sends
// them to PrintEditorText.
bool isEditorSection(int section) { return section >= 7 && section <= 11; }
// Sections 2 to 4 have a document button to take a title from and may use the print-all commands.
// The commands' visibility follows a wider range, 2 to 6, in ShowDocumentPrintOptions.
bool isGroupSection(int section) { return section >= 2 && section <= 4; }

// The places of the section boxes in their frame (twips), by box.
constexpr int BoxTops[6] = {400, 800, 1200, 400, 800, 1200};

// Copies a rich text whole (formats and the default font) into a print copy.
void copyRichText(const QTextDocument& from, QTextDocument& to) {
  // The copy is emptied first because insertFragment adds to what is there. The default font
  // travels separately: a fragment carries explicit formats, and text without a font of its own
  // would otherwise take the target's default.
  to.clear();
  to.setDefaultFont(from.defaultFont());
  QTextCursor(&to).insertFragment(QTextDocumentFragment(&from));
}

}  // namespace

// Either panel pointer may be null, so the methods test it before use. SSPanel80 and Label1 must
// already exist, since build() places controls on the one and reads the colour of the other. As a
// child of the work area, the object is deleted with it.
WorkAreaPrinting::WorkAreaPrinting(WorkAreaScreen& wa, DocumentPanel* documents, ToDoPanel* toDo)
    : QObject(&wa), wa_(wa), docs_(documents), toDo_(toDo), panel_(wa.SSPanel80) {
  build();
}

// An index outside the array gives null, so callers must test the result.
QCheckBox* WorkAreaPrinting::SSCheck80(int index) const {
  return index >= 0 && index < 6 ? check80_[size_t(index)] : nullptr;
}
QCheckBox* WorkAreaPrinting::SSCheck81(int index) const {
  return index >= 0 && index < 2 ? check81_[size_t(index)] : nullptr;
}

// Builds both box frames and the progress panel once and leaves them hidden. The frames share one
// corner and differ in height, so showOwnFrame must swap them rather than show both.
void WorkAreaPrinting::build() {
  frame2_ = panel_->addOptionsFrame(2, QStringLiteral("Print Options"), QRect(11400, 1440, 3240, 1635));
  frame3_ = panel_->addOptionsFrame(3, QStringLiteral("Print Options"), QRect(11400, 1440, 3240, 1995));
  for (int i = 0; i < 6; ++i) {
    auto* box = new QCheckBox(frame2_);
    box->setObjectName(QStringLiteral("SSCheck80(%1)").arg(i));
    // Boxes 3 to 5 reuse the tops of boxes 0 to 2: box 4 stands at 800, where box 1 is. They don't
    // collide because the first three stay hidden.
    panel_->place(box, QRect(120, BoxTops[i], 3000, 300));
    // The first three are hidden at design and never shown.
    if (i < 3) box->hide();
    connect(box, &QCheckBox::clicked, this, [this, i] { ToggleDocumentSection(i); });
    check80_[size_t(i)] = box;
  }
  const QString toDoCaptions[2] = {QStringLiteral("Print 'As of' date/each page"), QStringLiteral("Print Grid Lines")};
  for (int i = 0; i < 2; ++i) {
    auto* box = new QCheckBox(toDoCaptions[i], frame3_);
    box->setObjectName(QStringLiteral("SSCheck81(%1)").arg(i));
    panel_->place(box, QRect(120, 400 + 400 * i, 3000, 300));
    connect(box, &QCheckBox::clicked, this, [this, i] { SetToDoPrintOptions(i); });
    check81_[size_t(i)] = box;
  }
  frame2_->hide();
  frame3_->hide();

  // The progress panel of the print-all, over the print options panel while it runs.
  panel6_ = new ui::Panel3D(panel_->parentWidget());
  // The panel is a sibling of the print options panel, not its child, so raise() can lay it over
  // that panel and hiding it uncovers the preview again.
  panel6_->setObjectName(QStringLiteral("SSPanel6"));
  panel6_->setAccessibleName(ProgressCaption);
  panel6_->setCaption(ProgressCaption);
  panel6_->setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont big(QStringLiteral("Times New Roman"));
  big.setPointSizeF(15.75);
  big.setBold(true);
  panel6_->setFont(big);
  panel6_->setBackColour(wa_.Label1->backColour());
  panel6_->setFocusPolicy(Qt::StrongFocus);
  label14_ = new ui::Label(panel6_);
  label14_->setObjectName(QStringLiteral("Label14"));
  QFont notice(QStringLiteral("Times New Roman"));
  notice.setPointSizeF(15.75);
  notice.setBold(false);
  label14_->setFont(notice);
  label14_->setWordWrap(true);
  label14_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label14_->setCaption(ProgressNotice);
  // Only the sizes given to the label and the bar last: PrintAllCommand centres the label and sets
  // the bar beneath it from the panel's size at that moment.
  panel_->place(label14_, QRect(0, 0, 9000, 1500));
  bar_ = new QProgressBar(panel6_);
  bar_->setObjectName(QStringLiteral("ProgressBar1"));
  bar_->setTextVisible(false);
  panel_->place(bar_, QRect(0, 0, 9000, 300));
  panel6_->hide();
}

// setChecked does not emit clicked, so SetToDoPrintOptions does not run here and the two flags are
// set by hand to match the boxes. They are inverted: 0 means the line is printed.
void WorkAreaPrinting::onLoad() {
  for (int i : {3, 4}) check80_[size_t(i)]->setChecked(true);
  for (QCheckBox* b : check81_) b->setChecked(true);
  programState().AsOfDateOff = 0;
  programState().GridLinesOff = 0;
}

// The separator goes with the two commands, so it does not stay behind in the menu without them.
void WorkAreaPrinting::showPrintAllItems(bool shown) {
  for (QAction* a : {wa_.mO8, wa_.mOPrintAll, wa_.mOPrintAll1}) a->setVisible(shown);
}

// Each opening shows its own frame of boxes: the two share one place.
void WorkAreaPrinting::showOwnFrame(QGroupBox* frame) {
  QGroupBox* other = frame == frame2_ ? frame3_ : frame2_;
  other->hide();
  frame->show();
  frame->raise();
  frame->setFocus();
}

// The title is the tool tip of the chosen document's button. It is empty without a document panel,
// outside sections 2 to 4, or when the button is not found; ToggleDocumentSection then shows its
// messages without a name.
QString WorkAreaPrinting::documentTitle() const {
  const int section = wa_.fields().SectionNumber;
  if (!docs_ || !isGroupSection(section)) return {};
  const ui::CommandButton* b = docs_->documentButton(section, docs_->DocumentButtonIndex);
  return b ? b->toolTip() : QString();
}

// A null document counts as blank, and so does one holding spaces alone. Two empty paragraphs read
// as one line break and therefore count as text.
bool WorkAreaPrinting::blank(const QTextDocument* doc) { return !doc || trimBlanks(doc->toPlainText()).isEmpty(); }

// ---- Openings

void WorkAreaPrinting::ShowPrintOptions() {
  // With the panel already open, the same command prints what is previewed instead of opening it
  // again.
  if (panel_->isShown()) {
    panel_->PrintFromPreview();
    return;
  }
  ProgramState& ps = programState();
  QLineEdit* entry = toDo_ ? toDo_->Text1(0) : nullptr;
  // Taken before the section is known. ShowDocumentPrintOptions replaces it with black, so it
  // lasts for the to-do list and the blank state.
  if (entry) ps.PrinterFontSettings.PrinterFontColour = colourNumber(entry->palette().color(QPalette::Text));
  const int section = wa_.fields().SectionNumber;
  if (section == 0) {
    ShowBlankPrintOptions();
    return;
  }
  if (section != 1) {
    ShowDocumentPrintOptions();
    return;
  }

  // One filled cell in column 1, rows 1 to 500, is enough, and the scan stops there. Without a
  // to-do panel or grid the result stays false, so the user gets the message and the panel is not
  // opened.
  bool any = false;
  if (GridControl* grid = toDo_ ? toDo_->VSGd2() : nullptr) {
    for (int r = 1; r <= 500 && !any; ++r) any = !grid->cellText(r, 1).isEmpty();
  }
  if (!any) {
    message(NoEntriesText, InformationOk, QStringLiteral("Print"));
    return;
  }

  // The printer font follows the entry box's font; the screen fonts print in Times New Roman.
  PrinterFont& pf = ps.PrinterFontSettings;
  if (entry) {
    const QFont boxFont = entry->font();
    bool screenFont = false;
    // The box's point size is not taken over: the size becomes 12 for a screen font and otherwise
    // keeps its earlier value, which the check below may still correct.
    pf.PrinterFontName = PrinterFontFromBoxFont(boxFont.family(), &screenFont);
    if (screenFont) pf.PrinterFontSize = 12;
    pf.PrinterFontBold = boxFont.bold();
    pf.PrinterFontItalic = boxFont.italic();
  }
  // The stored size may hold something other than a number. Text that does not convert, zero and
  // negative values become 12, while 9.5 is kept.
  bool isNumber = false;
  const double size = pf.PrinterFontSize.toDouble(&isNumber);
  if (!isNumber || size <= 0) pf.PrinterFontSize = 12;

  // Shown again here because ShowBlankPrintOptions hides this button and the panel is shared.
  if (ui::CommandButton* pageSetup = panel_->command(1)) pageSetup->show();
  panel_->setPrinterFontButtonShown(true);
  panel_->showPrinterFont();
  panel_->showPanel();
  panel_->setFocus();
  LetPendingEventsRun();
  showPrintAllItems(false);
  LetPendingEventsRun();
  PrintToDoList();
}

// Margins accepted in page set-up win over the defaults for as long as this object lives, also
// when another document is opened.
void WorkAreaPrinting::prepareDocumentPage() {
  PrintLayout& l = panel_->layout();
  const QMarginsF m = chosenMargins_.value_or(DocumentMargins);
  l.setMargins(m.left(), m.top(), m.right(), m.bottom());
}

// Opens the panel for the document in the editor. The font, margins and boxes are set first, the
// editor's text is laid out next, and the section copies still empty are loaded last, so the first
// preview does not wait for them. ToggleDocumentSection relies on those copies being filled.
void WorkAreaPrinting::ShowDocumentPrintOptions() {
  if (!docs_) return;
  const int section = wa_.fields().SectionNumber;
  ProgramState& ps = programState();
  if (ui::CommandButton* font = panel_->command(0)) font->setToolTip(FontButtonTip);
  panel_->layout().clear();
  wa_.mOPrintAll->setEnabled(isGroupSection(section));
  wa_.mOPrintAll1->setEnabled(isGroupSection(section));

  for (int i = 3; i <= 5; ++i) {
    check80_[size_t(i)]->setEnabled(true);
    check80_[size_t(i)]->show();
    check80_[size_t(i)]->setChecked(false);
  }
  if (ui::CommandButton* size = panel_->enlargeButton()) size->move(size->x(), panel_->toPixelsY(100));
  showOwnFrame(frame2_);
  LetPendingEventsRun();

  // The printer font is taken over from the editor's base font for each opening, so a font picked
  // for an earlier document does not carry over.
  RichTextBox* editor = docs_->Rtext3();
  const QFont editorFont = editor->baseFont();
  PrinterFont& pf = ps.PrinterFontSettings;
  pf.PrinterFontName = editorFont.family();
  pf.PrinterFontSize = editorFont.pointSizeF();
  pf.PrinterFontBold = editorFont.bold();
  pf.PrinterFontItalic = editorFont.italic();
  pf.PrinterFontUnderline = editorFont.underline();
  pf.PrinterFontStrikethru = editorFont.strikeOut();
  pf.PrinterFontColour = colourNumber(Qt::black);

  panel_->layout().setOrientation(QPageLayout::Portrait);
  panel_->showOrientation();
  prepareDocumentPage();

  // showOwnFrame has already shown the section frame, so the editor sections must hide it again.
  if (isEditorSection(section)) {
    frame2_->hide();
    frame3_->hide();
  } else {
    static const QString captions[3] = {QStringLiteral("Disclaimer and How to Use"), QStringLiteral("Comments/Notes"),
                                        QStringLiteral("View Document/Policy Etc.")};
    for (int i = 3; i <= 5; ++i) {
      check80_[size_t(i)]->setText(captions[i - 3]);
      panel_->place(check80_[size_t(i)], QRect(120, BoxTops[i], 3000, 300));
    }
    // Copies 0 to 6 are emptied so that text of the previous document is neither printed nor taken
    // as loaded by the blank tests at the end. Copy 7 is left alone: runPrintAll clears it itself.
    for (int j = 0; j <= 6; ++j) docs_->RText1(j)->clear();
    if (!trimBlanks(editor->text()).isEmpty()) {
      // The view shown is the one ticked; its copy is the editor's text, unsaved changes included.
      int box = 0;
      if (docs_->SSOption3()->isChecked()) box = 3;
      else if (docs_->SSOption4()->isChecked()) box = 4;
      else if (docs_->SSOption5()->isChecked()) box = 5;
      if (box != 0) {
        check80_[size_t(box)]->setChecked(true);
        // Box n belongs to copy n + 1: box 3 fills RText1(4) and box 5 fills RText1(6).
        // LayOutDocumentSections uses the same pairs.
        copyRichText(*editor->document(), *docs_->RText1(box + 1));
      }
    }
  }

  panel_->showPanel();
  panel_->setFocus();
  LetPendingEventsRun();
  showPrintAllItems(section >= 2 && section <= 6);
  LetPendingEventsRun();

  // Qt reports a point size of -1 for a font sized in pixels; 10 is used then.
  if (editorFont.pointSizeF() <= 0) pf.PrinterFontSize = 10;
  if (ui::CommandButton* pageSetup = panel_->command(1)) pageSetup->show();
  panel_->showPrinterFont();
  PrintEditorText();

  if (section >= 2 && section <= 6) {
    // Only blank copies are loaded. The copy made from the editor above must stay, because a
    // reload would replace the user's unsaved text.
    if (blank(docs_->RText1(4))) docs_->LoadHowToUseText();
    if (blank(docs_->RText1(5))) docs_->LoadDocumentComments();
    if (blank(docs_->RText1(6))) docs_->LoadDocumentText();
    LetPendingEventsRun();
  }
}

// Opens the panel with nothing laid out, for section 0. The font and page set-up buttons are
// hidden, and the openings with content have to show them again.
void WorkAreaPrinting::ShowBlankPrintOptions() {
  if (ui::CommandButton* font = panel_->command(0)) font->setToolTip(QString());
  panel_->layout().clear();
  panel_->setPrinterFontButtonShown(false);
  LetPendingEventsRun();
  if (ui::CommandButton* pageSetup = panel_->command(1)) pageSetup->hide();

  // The displays show the grid's printout font; the printer font itself stays.
  const FontChoice pf = programState().PrinterFontSettings.toChoice();
  QFont nameFont = panel_->fontNameBox()->font();
  nameFont.setFamily(pf.name);
  panel_->fontNameBox()->setFont(nameFont);
  panel_->fontNameBox()->setText(QStringLiteral(" Times New Roman"));
  panel_->fontSizeBox()->setText(QStringLiteral(" 10"));
  // The sample takes bold, italic, underline and strikeout from the grid but keeps its own family
  // and its size of 10.
  const QFont gridFont = wa_.VSGd1->font();
  QFont sample(QStringLiteral("Times New Roman"));
  sample.setPointSizeF(10);
  sample.setBold(gridFont.bold());
  sample.setItalic(gridFont.italic());
  sample.setUnderline(gridFont.underline());
  sample.setStrikeOut(gridFont.strikeOut());
  panel_->sample()->setFont(sample);

  panel_->layout().setOrientation(QPageLayout::Portrait);
  panel_->orientationBox()->setText(QStringLiteral("Portrait"));

  showOwnFrame(frame2_);
  panel_->showPanel();
  panel_->setFocus();
  LetPendingEventsRun();
  showPrintAllItems(false);
  LetPendingEventsRun();
}

// ---- Box handlers

void WorkAreaPrinting::ToggleDocumentSection(int index) {
  // Nothing happens while the settings load, without a document panel, or for the hidden boxes 0
  // to 2.
  if (wa_.SettingsLoadingSentinel || !docs_ || index < 3 || index > 5) return;
  showBusyPointer();
  const QString title = documentTitle();
  if (!panel_->isShown()) {
    showDefaultPointer();
    return;
  }
  if (index == 3 && blank(docs_->RText1(4))) {
    showDefaultPointer();
    message(QStringLiteral("No Disclaimer or How to Use entries were found for ") + title + QStringLiteral("!"),
            ExclamationOk, QStringLiteral("Action Taken"));
  } else if (index == 4 && blank(docs_->RText1(5))) {
    showDefaultPointer();
    message(QStringLiteral("No Comments/Notes were found for ") + title.trimmed() + QStringLiteral("!"), ExclamationOk,
            QStringLiteral("Comments/Notes"));
    // The tick is taken back and the preview stays as it was. Because setChecked does not emit
    // clicked, this handler is not entered a second time.
    check80_[4]->setChecked(false);
    return;
  } else if (index == 5 && blank(docs_->RText1(6))) {
    showDefaultPointer();
    message(QStringLiteral("No Document/Policy was found for ") + title.trimmed() + QStringLiteral("!"), ExclamationOk,
            QStringLiteral("Policies and Procedures"));
    check80_[5]->setChecked(false);
    return;
  }
  showBusyPointer();
  PrintDocumentSections();
  LayOutDocumentSections();
  showDefaultPointer();
}

void WorkAreaPrinting::SetToDoPrintOptions(int) {
  ProgramState& ps = programState();
  // Both flags are read afresh whichever box was clicked, which is why the index has no name. They
  // are set before the loading test, so they follow the boxes even when the layout is held back.
  ps.GridLinesOff = check81_[1]->isChecked() ? 0 : 1;
  ps.AsOfDateOff = check81_[0]->isChecked() ? 0 : 1;
  if (wa_.SettingsLoadingSentinel) return;
  LetPendingEventsRun();
  PrintToDoList();
}

// ---- Layouts

void WorkAreaPrinting::PrintDocumentSections() {
  // Clears the to-do frame away before a section layout; the text itself comes from
  // LayOutDocumentSections, which the callers run straight after.
  frame3_->hide();
  LetPendingEventsRun();
}

// Lays out the ticked sections in the fixed order of the table. A tick alone is not enough: a
// section whose copy is blank is passed over, heading included.
void WorkAreaPrinting::LayOutDocumentSections() {
  if (!docs_) return;
  frame3_->hide();
  LetPendingEventsRun();
  PrintLayout& l = panel_->layout();
  const FontChoice pf = programState().PrinterFontSettings.toChoice();
  l.setFont({pf.name, pf.size, pf.bold, pf.italic, pf.underline, pf.strikethru});
  l.setTextColour(pf.colour);
  l.startDoc();
  // The document's own margins, or those the user chose, hold on the page.
  l.setKeepsMargins(true);
  struct Section {
    int box;
    int copy;
    QString heading;
  };
  static const Section sections[3] = {{3, 4, QStringLiteral("Disclaimer and How to Use:")},
                                      {4, 5, QStringLiteral("Comments/Notes:")},
                                      {5, 6, QStringLiteral("View Document/Policy Etc.:")}};
  for (const Section& s : sections) {
    const QTextDocument* copy = docs_->RText1(s.copy);
    if (!check80_[size_t(s.box)]->isChecked() || blank(copy)) continue;
    const bool documentText = s.box == 5;
    // Keeps the last heading from standing alone at the foot of a page. With a page height of
    // 15000, a position of 14000 is past 13800 and starts a new page, while 13000 goes on.
    if (documentText && l.currentY() > l.pageHeight() - DocumentHeadingRoom) l.newPage();
    l.printParagraph(s.heading);
    l.printParagraph(QStringLiteral(" "));
    l.addRichText(*copy);
    // The blank line parts a section from the next one; the document text comes last and needs
    // none.
    if (!documentText) l.printParagraph(QStringLiteral(" "));
  }
  l.endDoc();
  LetPendingEventsRun();
}

// Prints the live editor document, not a copy, so unsaved changes appear. The printer font button
// is hidden for sections 7 to 11.
void WorkAreaPrinting::PrintEditorText() {
  if (!docs_) return;
  showBusyPointer();
  panel_->setPrinterFontButtonShown(!isEditorSection(wa_.fields().SectionNumber));
  LetPendingEventsRun();
  PrintLayout& l = panel_->layout();
  l.startDoc();
  l.setKeepsMargins(true);
  l.addRichText(*docs_->Rtext3()->document());
  l.endDoc();
  LetPendingEventsRun();
  showDefaultPointer();
}

// The to-do part supplies the layout through a hook; while that hook is unset, only the frame of
// boxes changes.
void WorkAreaPrinting::PrintToDoList() {
  showOwnFrame(frame3_);
  if (wa_.toDo.PrintToDoList) wa_.toDo.PrintToDoList(panel_->layout());
}

// Prepares the progress panel and the page, then leaves the reading and printing to runPrintAll.
void WorkAreaPrinting::PrintAllCommand(bool pageBreaks) {
  if (printingAll_) return;
  // A print-all that arrives while this one lets events run does nothing.
  printingAll_ = true;
  panel6_->setGeometry(0, 0, panel_->width(), panel_->height());
  const int lw = label14_->width(), lh = label14_->height();
  // Centres the label: a panel 900 pixels wide and a label of 600 give a left edge of 150. The bar
  // takes the same left edge and width, 100 twips below.
  label14_->move(panel6_->width() / 2 - lw / 2, panel6_->height() / 2 - lh / 2);
  bar_->setGeometry(label14_->x(), label14_->y() + lh + panel_->toPixelsY(100), lw, bar_->height());
  // The boxes are cleared without their handling: the print-all replaces any section layout.
  for (QCheckBox* b : check80_) b->setChecked(false);
  frame3_->hide();
  LetPendingEventsRun();
  PrintLayout& l = panel_->layout();
  const FontChoice pf = programState().PrinterFontSettings.toChoice();
  l.setFont({pf.name, pf.size, pf.bold, pf.italic, pf.underline, pf.strikethru});
  l.setTextColour(pf.colour);
  l.setMargins(PrintAllMargins.left(), PrintAllMargins.top(), PrintAllMargins.right(), PrintAllMargins.bottom());
  LetPendingEventsRun();
  // The flag must drop before the call, because runPrintAll returns at once while it is set.
  printingAll_ = false;
  runPrintAll(pageBreaks);
}

void WorkAreaPrinting::PrintAllDocuments() { runPrintAll(false); }
void WorkAreaPrinting::PrintAll2() { runPrintAll(true); }

// Reads the file of each catalogue number from 0 to LastCatalogueNumber and adds it to one print
// document. Blank, missing and oversized files are skipped.
void WorkAreaPrinting::runPrintAll(bool pageBreaks) {
  if (printingAll_ || !docs_) return;
  printingAll_ = true;
  panel6_->show();
  panel6_->raise();
  panel6_->setFocus();
  showBusyPointer();
  LetPendingEventsRun();

  // The font and margins are set here as well because RelayPreview gets here without
  // PrintAllCommand. Margins chosen in page set-up are not used for this printout.
  PrintLayout& l = panel_->layout();
  const FontChoice pf = programState().PrinterFontSettings.toChoice();
  l.setFont({pf.name, pf.size, pf.bold, pf.italic, pf.underline, pf.strikethru});
  l.setTextColour(pf.colour);
  l.setMargins(PrintAllMargins.left(), PrintAllMargins.top(), PrintAllMargins.right(), PrintAllMargins.bottom());
  l.startDoc();
  l.setKeepsMargins(true);
  bar_->setMaximum(LastCatalogueNumber);
  bar_->setValue(0);
  // A reference, so the count of printed documents is kept in PrintAllMarker itself until the loop
  // ends.
  int& marker = wa_.fields().PrintAllMarker;
  marker = 0;
  QTextDocument* box = docs_->RText1(7);
  for (int n = 0; n <= LastCatalogueNumber; ++n) {
    bar_->setValue(n);
    // Repainted at once: the loop lets no events run.
    if (bar_->isVisible()) bar_->repaint();
    showBusyPointer();
    // Emptied for each number: a file that is missing or can't be read then leaves a blank box and
    // is skipped, rather than printing the previous document twice.
    box->clear();
    // A file larger than the editor shows is left out unread, and the user told which.
    if (DocumentPanel::refusedAsTooLarge(documentTextFile(n))) continue;
    const QString path = ProgramFolder::filePath(documentTextFile(n));
    if (!path.isEmpty()) {
      if (const std::optional<QByteArray> bytes = readWholeFile(path)) RtfReader::read(*bytes, *box);
    }
    if (blank(box)) continue;
    // The separator goes before the second and later documents. If only numbers 0, 3 and 7 have
    // text, it comes before 3 and before 7, with no empty first or last page.
    if (marker >= 1) {
      if (pageBreaks) l.newPage();
      else l.printParagraph(QStringLiteral(" "));
    }
    ++marker;
    l.addRichText(*box);
  }
  box->clear();
  l.endDoc();
  // The count gives way to the code RelayPreview looks for: 22 with page breaks, 11 without.
  marker = pageBreaks ? 22 : 11;
  LetPendingEventsRun();
  showDefaultPointer();
  panel6_->hide();
  printingAll_ = false;
}

void WorkAreaPrinting::RelayPreview(PrintPreviewPanel::Relay why) {
  // The accepted margins are stored before anything is laid out again, so that later document
  // openings start from them.
  if (why == PrintPreviewPanel::Relay::PageSetup && panel_->pageSetupAccepted())
    chosenMargins_ = panel_->layout().margins();
  const int marker = wa_.fields().PrintAllMarker;
  const int section = wa_.fields().SectionNumber;
  // The marker is tested before the section, since the section number still names the document
  // from which the print-all was started.
  if (marker == 11) {
    PrintAllDocuments();
  } else if (marker == 22) {
    PrintAll2();
  } else if (isEditorSection(section)) {
    PrintEditorText();
  } else if (section == 1) {
    PrintToDoList();
  } else {
    showBusyPointer();
    PrintDocumentSections();
    LayOutDocumentSections();
    showDefaultPointer();
  }
}

WorkAreaPrinting* attachPrinting(WorkAreaScreen& wa) {
  // Both panels must be attached before this runs. findChild gives null when there is no document
  // panel, and the printing object then works without one.
  auto* printing = new WorkAreaPrinting(wa, wa.findChild<DocumentPanel*>(), wa.ToDoPanel1);
  wa.setMenuCommand(wa.mOprint, [printing] { printing->ShowPrintOptions(); });
  wa.setMenuCommand(wa.mOPrintAll, [printing] { printing->PrintAllCommand(false); });
  wa.setMenuCommand(wa.mOPrintAll1, [printing] { printing->PrintAllCommand(true); });
  if (DocumentPanel* docs = wa.findChild<DocumentPanel*>()) {
    QObject::connect(docs, &DocumentPanel::printOptionsRequested, printing,
                     [printing] { printing->ShowDocumentPrintOptions(); });
  }
  QObject::connect(wa.SSPanel80, &PrintPreviewPanel::relayRequested, printing,
                   [printing](PrintPreviewPanel::Relay why) { printing->RelayPreview(why); });
  return printing;
}

}  // namespace qm
