/*
 * Opens, creates, saves, deletes and archives reports, each a file of its own named in a list
 * file. EnterSection reads a section's list into list1_ and the chooser; ViewArchives does so with
 * list2_. The commands then set ReportMode (1 choosing, 2 from template, 3 report loaded, 4
 * blank), and SaveReport decides from that mode and the host's flag where the editor's text goes.
 * The flag is 0 with nothing to save, 1 with changes, 22 after typing in the chooser. Saving or
 * deleting a report changes the lists in memory only after the list file is written, so a failed
 * write leaves them matching the disk.
 */
#include "documents/reportpanel.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <functional>

#include "documents/documentpanel.h"
#include "documents/documentpanelhost.h"
#include "frame/sharedprocedures.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/richtext/richtextbox.h"

namespace qm {
namespace {

const QString kCR = QStringLiteral("\r");
const QString kNewReportTitle = QStringLiteral("Select New Report - Insert Template");
const QString kSaveFileTitle = QStringLiteral("Save File Action");
const QString kArchiveSelect = QStringLiteral("Archive Select");
const QString kArchiveQuestionTitle = QStringLiteral("Make Archive Copy of Policies, Rish Analysis, Incident Reports");
const QString kArchiveSaveTitle = QStringLiteral("Archive File Save");
// Resting text of label18_; LoadChosenEntry replaces it with the title of the archive copy it
// loads.
const QString kArchiveHeading = QStringLiteral("Document Title\rand Date Archived");

// The chooser tells when its list drops down.
class ReportChooser : public QComboBox {
 public:
  using QComboBox::QComboBox;
  // May stay empty: showPopup tests it before the call, and the chooser then acts as a plain combo
  // box.
  std::function<void()> droppedDown;
  // The callback runs before the list opens, so the heading has its resting text again while the
  // user picks.
  void showPopup() override {
    if (droppedDown) droppedDown();
    QComboBox::showPopup();
  }
};

// Yellow marks the box as waiting for a name. Callers turn it white before a message and yellow
// after it.
void setBoxColour(QLineEdit* box, bool yellow) {
  box->setStyleSheet(yellow ? QStringLiteral("QLineEdit { background-color: rgb(255, 255, 0); }")
                            : QStringLiteral("QLineEdit { background-color: white; }"));
}

}  // namespace

// Builds every control hidden; EnterSection and the commands show them later. The document panel
// is the Qt parent of the controls and of this object, so it deletes them and nothing here does.
ReportPanel::ReportPanel(DocumentPanel& panel, DocumentPanelHost& host) : QObject(&panel), panel_(panel), host_(host) {
  const int bl = 11520, bw = 3100;
  // Makes one hidden button. Left edge, width and height are the same for all four, so callers
  // give only the top, in the units placeControl takes.
  auto command = [&](const QString& name, const QString& caption, int top) {
    auto* b = new ui::CommandButton(&panel);
    b->setCaption(caption);
    b->setObjectName(name);
    b->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    host_.placeControl(b, name, QRect(bl, top, bw, 360));
    b->hide();
    return b;
  };
  command24_ = command(QStringLiteral("SSCommand24"), QStringLiteral("Select Existing Report Above"), 60);
  command25_ = command(QStringLiteral("SSCommand25"), QStringLiteral("New Report - Insert Template"), 450);
  command26_ = command(QStringLiteral("SSCommand26"), QStringLiteral("New - Blank for Pasting In Report"), 840);
  command27_ = command(QStringLiteral("SSCommand27"), QStringLiteral("Delete Selected File"), 5220);
  connect(command24_, &ui::CommandButton::clicked, this, &ReportPanel::SelectExistingReport);
  connect(command25_, &ui::CommandButton::clicked, this, &ReportPanel::NewReportFromTemplate);
  connect(command26_, &ui::CommandButton::clicked, this, &ReportPanel::NewBlankReport);
  connect(command27_, &ui::CommandButton::clicked, this, &ReportPanel::DeleteChosenEntry);

  // The chooser, the name box and the archive heading share the name box's column.
  const QRect column(11400, 5700, 3495, 360);
  auto* chooser = new ReportChooser(&panel);
  chooser->droppedDown = [this] { RestoreArchiveHeading(); };
  combo3_ = chooser;
  combo3_->setObjectName(QStringLiteral("Combo3"));
  combo3_->setAccessibleName(QStringLiteral("Reports"));
  // Must come before the lineEdit() calls below: a combo box has no line edit until it is
  // editable.
  combo3_->setEditable(true);
  // Enter on typed text must not add an item. Item n of the chooser has to stay entry n of the
  // list shown, because loading and deleting go by position.
  combo3_->setInsertPolicy(QComboBox::NoInsert);
  combo3_->setFont(QFont(QStringLiteral("Arial"), 9));
  host_.placeControl(combo3_, QStringLiteral("Combo3"), column);
  combo3_->lineEdit()->installEventFilter(this);
  ui::keepTo1252(combo3_->lineEdit());
  // Qt emits activated for a choice by the user, not for setCurrentIndex, so resetting the chooser
  // from code loads nothing.
  connect(combo3_, &QComboBox::activated, this, &ReportPanel::LoadChosenEntry);
  combo3_->hide();

  text5_ = new QLineEdit(&panel);
  text5_->setObjectName(QStringLiteral("Text5"));
  ui::limitEdits(text5_, NameLength);
  ui::keepTo1252(text5_);
  text5_->setFont(QFont(QStringLiteral("Arial"), 9));
  // Same rectangle as the chooser, so the commands that open the name box hide the chooser first,
  // and SelectExistingReport hides the name box.
  host_.placeControl(text5_, QStringLiteral("Text5"), column);
  text5_->installEventFilter(this);
  text5_->hide();

  label18_ = new ui::Label(&panel);
  label18_->setShowsAccessKey(false);  // the archive's title
  label18_->setObjectName(QStringLiteral("Label18"));
  label18_->setCaption(kArchiveHeading);
  label18_->setAlignment(Qt::AlignCenter);
  label18_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
  host_.placeControl(label18_, QStringLiteral("Label18"), QRect(column.left(), 6120, column.width(), 560));
  label18_->hide();
}

// Turns keys into marks. The filter sees a key before the line edit does, so a press can only set
// the flag; the length is checked on release, when the character is in the text. Text set from
// code sends no key events and so leaves no mark.
bool ReportPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == combo3_->lineEdit()) {
    if (e->type() == QEvent::KeyPress) MarkChooserTyped();
    else if (e->type() == QEvent::KeyRelease) LimitChooserText();
  } else if (watched == text5_ && e->type() == QEvent::KeyPress) {
    MarkTypedReportName();
  }
  // False lets the key go on to the line edit; true would swallow what the user types.
  return false;
}

// ViewArchives sets the mode to 99 and, once the list is read, to 22; both count as the archive
// view, so an unreadable list still leaves the view open, only empty.
bool ReportPanel::archiveView() const { return panel_.ArchiveViewMode > 10; }
const ReportKind* ReportPanel::kind() const { return reportKind(host_.sectionNumber()); }
// Returned by value as the base class. ArchiveListFile adds no members of its own, so the
// conversion loses nothing.
ReportListFile ReportPanel::listFile() const {
  return archiveView() ? ArchiveListFile() : reportListFile(host_.sectionNumber());
}
// The mark is held by the host, so a call such as SaveWorkArea can change it.
// NewReportFromTemplate reads it again after that call instead of keeping a copy.
int ReportPanel::flag() const { return host_.unsavedChangesFlag(); }
void ReportPanel::setFlag(int v) { host_.setUnsavedChangesFlag(v); }

// Rebuilds the chooser from entries, in the same order, so that positions match the list. The
// caller must pass the list that shownList() gives in the current view.
void ReportPanel::fillChooser(const QStringList& entries) {
  combo3_->clear();
  for (const QString& e : entries) combo3_->addItem(chooserEntry(e));
  // Qt selects the first item added to an empty combo box. The selection is cleared first and the
  // text set afterwards, since clearing it also blanks the edit text.
  combo3_->setCurrentIndex(-1);
  combo3_->setEditText(NothingChosen);
}

// Holds SkipNextChangeMarker at 9 only while the text is cleared. The flag is not touched here;
// callers that want a clean state reset it themselves.
void ReportPanel::emptyEditor() {
  panel_.SkipNextChangeMarker = 9;
  panel_.Rtext3()->setText(QString());
  panel_.SkipNextChangeMarker = 0;
}

// False when the file is refused for its size, has no valid path, does not exist or fails to load.
// The size test comes first, so a refused file never reaches the editor.
bool ReportPanel::loadEditor(const QString& name) {
  if (DocumentPanel::refusedAsTooLarge(name)) return false;
  const QString path = ProgramFolder::filePath(name);
  return !path.isEmpty() && QFile::exists(path) && panel_.Rtext3()->loadFile(path);
}

bool ReportPanel::writeEditor(const QString& name, const QString& title) {
  // A file too large to have been shown is never replaced.
  if (DocumentPanel::refusedAsTooLarge(name)) return false;
  const QString path = ProgramFolder::filePath(name);
  // An empty path means the name could not be placed in the program folder. It is turned into a
  // failed result so that it reaches the user through the same message as a failed save.
  const WriteResult r =
      path.isEmpty() ? WriteResult::failure(QStringLiteral("not a file name")) : panel_.Rtext3()->saveFile(path);
  if (r) return true;
  message(QStringLiteral("The file [ ") + name + QStringLiteral(" ] could not be saved!") + kCR + r.error + kCR +
              QStringLiteral("Your changes have not been saved."),
          CriticalOk, title);
  return false;
}

// Writes to the list of the current view, archive or section. Only the success of read() matters
// here: a missing file reads as an empty list, so the first report of a section can still be
// listed.
bool ReportPanel::writeList(const QStringList& entries, const QString& title) {
  const ReportListFile list = listFile();
  // A list that is there but cannot be read is never rewritten: that would drop its entries.
  WriteResult r = list.read() ? list.write(entries) : WriteResult::failure(QStringLiteral("the list cannot be read"));
  if (r) return true;
  message(QStringLiteral("The file [ ") + list.listName() + QStringLiteral(" ] could not be saved!") + kCR + r.error,
          CriticalOk, title);
  return false;
}

void ReportPanel::enableEditing() {
  for (ui::CommandButton* b :
       {panel_.SSCommand5(), panel_.SSCommand6(), panel_.SSCommand8(), panel_.SSCommand9(), panel_.SSCommand10()})
    b->setEnabled(true);
  panel_.SSFrame4()->setEnabled(true);
  for (auto item : {DocumentMenuItem::Print, DocumentMenuItem::Save, DocumentMenuItem::Font,
                    DocumentMenuItem::Thesaurus, DocumentMenuItem::Spell})
    host_.setMenuItemEnabled(item, true);
}

// Centres the label on the name box's column and must run after each caption change, as the width
// comes from the text. A caption 150 pixels wide gives (150 + 8) * 15 = 2370 units, and the left
// edge becomes 11400 + 1747 - 1185 = 11962.
void ReportPanel::centreLabel9() {
  ui::Label* l = panel_.Label9();
  const int width = (l->fontMetrics().horizontalAdvance(l->caption()) + 8) * 15;
  const QRect box(11400, 5700, 3495, 360);
  host_.placeControl(l, QStringLiteral("Label9"), QRect(box.left() + box.width() / 2 - width / 2, 5300, width, 280));
}

// Common end of both new-report commands. The box appears only once the prompt is closed, so it
// can take the focus at once; raise() puts it above the other controls of that column.
void ReportPanel::showNameBox(const QString& prompt) {
  text5_->clear();
  setBoxColour(text5_, false);
  panel_.Label9()->show();
  message(prompt, PlainOk, kNewReportTitle);
  panel_.Label9()->setCaption(QStringLiteral("Enter Name and Date Above"));
  centreLabel9();
  setBoxColour(text5_, true);
  text5_->show();
  text5_->raise();
  text5_->setFocus();
}

// ---- Section switch

void ReportPanel::EnterSection(int index) {
  const ReportKind* k = reportKind(index);
  label18_->hide();
  // A position from the previous section's list would point at a different report in the new one,
  // so it is dropped before anything else, also for sections without reports.
  ChosenEntryIndex = -1;
  if (!k) {
    for (QWidget* w : std::initializer_list<QWidget*>{command24_, command25_, command26_, command27_, combo3_, text5_})
      w->hide();
    return;
  }
  host_.setStripCaption(k->panelTitle);
  panel_.SSCommand2()->hide();
  host_.placeControl(panel_.SSCommand29(), QStringLiteral("SSCommand29"), QRect(11520, 2400, 3100, 230));
  for (ui::CommandButton* b : {command24_, command25_, command26_, panel_.SSCommand29()}) b->show();
  panel_.SSCommand29()->setEnabled(false);
  command27_->hide();
  text5_->hide();
  panel_.Label9()->hide();
  panel_.Label9()->setCaption(QStringLiteral("Enter Name and Date Above"));
  centreLabel9();
  // An unreadable list looks empty here, but it is not taken for empty later: SaveReport and
  // writeList read the file again and refuse to write if that fails.
  list1_ = reportListFile(index).read().value_or(QStringList());
  fillChooser(list1_);
  combo3_->show();
  // The chooser is visible but locked until SelectExistingReport unlocks it, so a report is opened
  // only through that command and its question about unsaved changes.
  combo3_->setEnabled(false);
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
}

// ---- The report commands

void ReportPanel::SelectExistingReport() {
  // Only changes marked 1 raise the question; a chooser mark of 22 is dropped without asking. Yes
  // saves and stops, so the user gives the command again; No goes on and loses the text; Cancel
  // leaves everything as it is.
  if (flag() == 1) {
    const int a = message(QStringLiteral("Save Current Document, etc. before next Action?"), QuestionYesNoCancel,
                          kNewReportTitle);
    if (a == AnswerYes) {
      panel_.SaveWorkArea();
      return;
    }
    if (a != AnswerNo) return;
    setFlag(0);
  }
  emptyEditor();
  setFlag(0);
  panel_.SSCommand29()->setEnabled(false);
  combo3_->setCurrentIndex(-1);
  combo3_->setEditText(NothingChosen);
  label18_->setCaption(kArchiveHeading);
  command27_->hide();
  const QStringList& entries = archiveView() ? list2_ : list1_;
  if (combo3_->count() > 0) {
    combo3_->show();
    combo3_->setEnabled(true);
    panel_.Label9()->setCaption(entryCountLine(int(entries.size())));
    centreLabel9();
    panel_.Label9()->show();
  } else {
    message(QStringLiteral("There are currently no Existing/Saved ") +
                (archiveView() ? QStringLiteral("Archive Documents") : QStringLiteral("Incident Reports")) +
                QStringLiteral("!"),
            PlainOk, QStringLiteral("Select Existing Report"));
    panel_.Label9()->hide();
  }
  text5_->hide();
  // In mode 1 no report is loaded yet, so SaveReport does nothing unless a name was typed in the
  // chooser.
  panel_.ReportMode = 1;
  setFlag(0);
}

void ReportPanel::NewReportFromTemplate() {
  const ReportKind* k = kind();
  if (!k) return;
  command27_->hide();
  const bool editorEmpty = panel_.Rtext3()->text().isEmpty();
  // Asks until the mark is gone: a finished save or a No clears it and ends the loop, while Cancel
  // or an unfinished save leaves the command with the editor's text kept.
  if (!(editorEmpty && flag() == 0)) {
    while (flag() == 1) {
      const int a = message(QStringLiteral("Save Current Document, etc. before inserting a new Template?"),
                            QuestionYesNoCancel, kNewReportTitle);
      if (a == AnswerYes) {
        panel_.SaveWorkArea();
        // A save that could not finish keeps the mark: do not ask again in a loop.
        if (flag() == 1) return;
      } else if (a == AnswerNo) {
        emptyEditor();
        setFlag(0);
      } else {
        return;
      }
    }
  }
  const QString saved = ProgramFolder::filePath(k->savedCopy);
  // A missing file has size 0, so one test covers both a missing and a nearly empty copy. At 5
  // bytes or less the shipped template is taken without a question; from 6 bytes the user may
  // choose, with the shipped one as the default.
  const qint64 length = saved.isEmpty() ? 0 : QFile(saved).size();
  QString chosen = k->shippedTemplate;
  if (length > 5 && message(k->templateQuestion, QuestionYesNoDefaultNo, kNewReportTitle) == AnswerYes)
    chosen = k->savedCopy;
  panel_.CurrentFileName = chosen;
  loadEditor(chosen);
  enableEditing();
  panel_.SSCommand29()->setEnabled(true);
  combo3_->hide();
  showNameBox(k->templatePrompt);
  // Cleared after the template is loaded and the prompt closed, so that an untouched template does
  // not count as a change.
  setFlag(0);
  panel_.ReportMode = 2;
}

void ReportPanel::NewBlankReport() {
  const ReportKind* k = kind();
  if (!k) return;
  if (flag() == 1 && !panel_.Rtext3()->text().isEmpty()) {
    const int a = message(QStringLiteral("Save Current Document, etc. before this Action?"), QuestionYesNoCancel,
                          kNewReportTitle);
    if (a == AnswerYes) panel_.SaveWorkArea();
    else if (a != AnswerNo) return;
  }
  enableEditing();
  panel_.SSCommand29()->setEnabled(false);
  combo3_->hide();
  emptyEditor();
  command27_->hide();
  showNameBox(k->blankPrompt);
  setFlag(0);
  panel_.ReportMode = 4;
}

// Runs when the user picks an item. The position indexes the list of the current view; one outside
// it is ignored, as with an empty list.
void ReportPanel::LoadChosenEntry(int position) {
  const QStringList& entries = archiveView() ? list2_ : list1_;
  if (position < 0 || position >= entries.size()) return;
  ChosenEntryIndex = position;
  if (combo3_->currentIndex() != position) combo3_->setCurrentIndex(position);
  // CreateArchive builds the archive name from this title, and the archive view shows it as its
  // heading.
  panel_.ArchiveTitle = combo3_->itemText(position);
  // The entry as listed, so that the file loaded is the report picked.
  panel_.CurrentFileName = entries[position];
  // A report refused as too large is no entry that a save may write.
  if (!loadEditor(panel_.CurrentFileName) && RichTextBox::isTooLargeToShow(ProgramFolder::filePath(entries[position])))
    ChosenEntryIndex = -1;
  // Waiting events are handled before the flag is cleared at the end, so a change mark they set
  // while the report loads does not stay.
  LetPendingEventsRun();
  // An archive copy gets one command button and printing, never the save commands of
  // enableEditing, and ReportMode is left alone.
  if (archiveView()) {
    panel_.SSCommand5()->setEnabled(true);
    host_.setMenuItemEnabled(DocumentMenuItem::Print, true);
    label18_->setCaption(panel_.ArchiveTitle);
  } else {
    enableEditing();
    panel_.Label9()->hide();
    panel_.ReportMode = 3;
  }
  command27_->show();
  setFlag(0);
}

void ReportPanel::DeleteChosenEntry() {
  if (combo3_->currentText() == NothingChosen) return;
  if (combo3_->count() == 0) {
    combo3_->setEnabled(false);
    panel_.SSCommand7()->setFocus();
    return;
  }
  // A reference to list1_ or list2_, so the assignment further down updates the member itself.
  QStringList& entries = shownList();
  if (ChosenEntryIndex < 0 || ChosenEntryIndex >= entries.size()) return;
  // The report picked is the one deleted, whatever the chooser's text became since.
  const QString entry = entries[ChosenEntryIndex];
  if (message(QStringLiteral("Are you sure you want to delete file [ ") + chooserEntry(entry) + QStringLiteral(" ]?"),
              CriticalYesNo, QStringLiteral("Delete File!")) != AnswerYes)
    return;
  // Works on a copy: if the list file cannot be written, the list, the chooser and the report file
  // all stay. The list goes first and the file second, so a failed list write never leaves an
  // entry whose file is gone.
  QStringList rest = entries;
  rest.removeAt(ChosenEntryIndex);
  if (!writeList(rest, QStringLiteral("Delete File!"))) return;
  const QString path = ProgramFolder::filePath(entry);
  if (!path.isEmpty()) QFile::remove(path);
  entries = rest;
  // Same position as the entry removed from the list, which keeps the two in step. The chosen
  // position is then reset, as it would now mean the next report.
  combo3_->removeItem(ChosenEntryIndex);
  ChosenEntryIndex = -1;
  emptyEditor();
  setFlag(0);
  combo3_->setCurrentIndex(-1);
  combo3_->setEditText(NothingChosen);
  if (archiveView()) label18_->setCaption(kArchiveHeading);
  if (combo3_->count() == 0) combo3_->setEnabled(false);
  command27_->hide();
  panel_.Label9()->hide();
  panel_.SSCommand7()->setFocus();
  setFlag(0);
}

void ReportPanel::RestoreArchiveHeading() { label18_->setCaption(kArchiveHeading); }

// Tells SaveReport to take the name from the chooser. It replaces a mark of 1, whereas
// MarkTypedReportName never replaces a 22.
void ReportPanel::MarkChooserTyped() { setFlag(22); }

void ReportPanel::LimitChooserText() {
  const QString t = combo3_->currentText();
  // Text is set only when too long, so normal typing keeps its cursor: 40 characters are cut to
  // 35, while 35 are left alone.
  if (t.size() > NameLength) combo3_->setEditText(t.left(NameLength));
}

void ReportPanel::MarkTypedReportName() {
  if (flag() == 0) setFlag(1);
}

// ---- The report save

void ReportPanel::restAfterSave(const QString& shownMessage, const QString& title) {
  emptyEditor();
  setFlag(0);
  text5_->hide();
  panel_.Label9()->hide();
  combo3_->setCurrentIndex(-1);
  combo3_->setEditText(NothingChosen);
  command27_->hide();
  message(shownMessage, InformationOk, title);
  panel_.SSCommand7()->setFocus();
  setFlag(0);
}

// Has three outcomes: update the loaded report (mode 3), replace a listed one after a question, or
// write a new file and list it. Outside the report sections, in the archive view and in mode 0 it
// does nothing.
void ReportPanel::SaveReport() {
  const ReportKind* k = kind();
  if (!k || archiveView()) return;
  const int mode = panel_.ReportMode;
  // A name typed in the chooser outranks the mode and skips the checks below. That is how a report
  // loaded in mode 3 can be saved under another name.
  const bool typedInChooser = flag() == 22;
  if (mode == 0) return;
  const bool section9 = k->section == 9;
  if (!typedInChooser) {
    if (mode == 2 && text5_->text().trimmed().isEmpty()) {
      setBoxColour(text5_, false);
      message(section9
                  ? k->templatePrompt + kCR +
                        QStringLiteral("Please Enter a Job Description Name and Date of Action and Click Save Again!")
                  : k->templatePrompt + kCR +
                        QStringLiteral("Please Enter a Name and Date of Action and Click Save Again!"),
              PlainOk, kNewReportTitle);
      setBoxColour(text5_, true);
      text5_->setFocus();
      return;
    }
    if (mode == 3) {
      // With no change, or no entry chosen, there is nothing to update. LoadChosenEntry sets the
      // position to -1 for a report too large to show, so such a file is not overwritten here.
      if (flag() == 0 || ChosenEntryIndex < 0 || ChosenEntryIndex >= list1_.size()) return;
      const QString entry = list1_[ChosenEntryIndex];
      panel_.CurrentFileName = entry;
      if (!writeEditor(entry, kSaveFileTitle)) return;
      restAfterSave(QStringLiteral("This File [ ") + chooserEntry(entry) + QStringLiteral(" ] Has Been Updated/Saved!"),
                    kSaveFileTitle);
      return;
    }
    // A blank report needs both a name and some text, whereas mode 2 checks the name only. The
    // focus goes to whichever is missing, the name first.
    if (mode == 4 && (text5_->text().trimmed().isEmpty() || panel_.Rtext3()->text().trimmed().isEmpty())) {
      setBoxColour(text5_, false);
      message(section9
                  ? QStringLiteral("Job Title and Date and/or Document Must Both Be Entered Prior to Saving!") + kCR +
                        QStringLiteral("Please Enter a Job Title and Date then Click Save Again!")
                  : QStringLiteral("Employee Name and Date and/or Document Must Both Be Entered Prior to Saving!") +
                        kCR + QStringLiteral("Please Enter a File Title/Name and/or Report then Click Save Again!"),
              PlainOk, kNewReportTitle);
      setBoxColour(text5_, true);
      if (text5_->text().trimmed().isEmpty()) text5_->setFocus();
      else panel_.Rtext3()->setFocus();
      setFlag(0);
      return;
    }
    if (mode != 2 && mode != 4) return;
  }

  const QString typed = typedInChooser ? combo3_->currentText() : text5_->text();
  if (!isAcceptableReportName(typed)) {
    message(QStringLiteral("The name [ ") + typed.trimmed() + QStringLiteral(" ] cannot be used as a file name!") +
                kCR + QStringLiteral("Please enter another name without \\ / : * ? \" < > | and Click Save Again!"),
            ExclamationOk, kSaveFileTitle);
    return;
  }
  // Compared as typed, before a date is added, so typing the full text of an entry finds it. The
  // file then keeps its listed spelling and the list needs no change.
  const int listed = findListedName(list1_, typed);
  if (listed >= 0) {
    if (message(QStringLiteral("File by Name [ ") + typed.trimmed() + QStringLiteral(" ] already Exists!") + kCR +
                    QStringLiteral("Do you want to Replace it?"),
                QuestionYesNoDefaultNo, QStringLiteral("Save Changes to Existing File?")) != AnswerYes)
      return;
    panel_.CurrentFileName = list1_[listed];
    if (!writeEditor(list1_[listed], kSaveFileTitle)) return;
    restAfterSave(QStringLiteral("File Has Been Saved/Updated!"), QStringLiteral("File Save Command"));
    return;
  }
  // The list is checked first, so that no report is written that could not be listed.
  if (!reportListFile(k->section).read()) {
    message(QStringLiteral("The file [ ") + k->listFile + QStringLiteral(" ] could not be saved!") + kCR +
                QStringLiteral("The list cannot be read."),
            CriticalOk, kSaveFileTitle);
    return;
  }
  // The name box asks for the date as part of the name, so its text is only trimmed. A chooser
  // name gets the date added: "Smith" on 5 December 2014 becomes "Smith - 12-5-2014", then the
  // extension.
  const QString shown = typedInChooser ? datedReportName(typed, today()) : typed.trimmed();
  const QString file = shown + k->extension;
  panel_.CurrentFileName = file;
  if (!writeEditor(file, kSaveFileTitle)) return;
  QStringList entries = list1_;
  // Appended at the end, as addItem does below, so the new report has the same position in the
  // list and the chooser.
  entries.append(file);
  if (!writeList(entries, kSaveFileTitle)) return;
  list1_ = entries;
  combo3_->addItem(chooserEntry(file));
  restAfterSave(QStringLiteral("This File [ ") + typed + QStringLiteral(" ] Has Been Saved/Updated!"), kSaveFileTitle);
}

// ---- Archives

void ReportPanel::CreateArchive() {
  if (panel_.ArchiveTitle.trimmed().isEmpty()) {
    message(QStringLiteral("Appropriate Form Name is Missing!"), ExclamationOk, kArchiveSelect);
    return;
  }
  if (panel_.Rtext3()->text().trimmed().isEmpty()) {
    message(QStringLiteral("Appropriate Document (Document, Form, Policy, etc.) Is NOT Currently Displayed!"),
            ExclamationOk, kArchiveSelect);
    return;
  }
  const ArchiveListFile list;
  const std::optional<QStringList> read = list.read();
  if (!read) {
    message(QStringLiteral("The file [ ") + list.listName() + QStringLiteral(" ] could not be read!"), CriticalOk,
            kArchiveSaveTitle);
    return;
  }
  // Read afresh, because outside the archive view list2_ may be empty or old, and the search below
  // must go by what is on disk.
  list2_ = *read;
  const QString name = archiveName(panel_.ArchiveTitle, today());
  // A refusal saves nothing, so the mark stays as it was.
  if (message(QStringLiteral("Make Archive Copy of [ ") + name + QStringLiteral(" ]?"), QuestionYesNoCancelDefaultNo,
              kArchiveQuestionTitle) != AnswerYes)
    return;
  // The name holds the day, so a second copy on the same day meets the first and asks, while one
  // made the next day is a new file. Titles alike in their first 28 characters also share a name.
  const int listed = findListedName(list2_, name);
  if (listed >= 0 &&
      message(QStringLiteral("File by Same Name and Date [ ") + name + QStringLiteral(" ] already Exists!") + kCR +
                  QStringLiteral("Do you want to Replace it?"),
              QuestionYesNoDefaultNo, QStringLiteral("Replace Existing Archive File?")) != AnswerYes)
    return;
  const QString file = listed >= 0 ? list2_[listed] : name + archivefile::Extension;
  if (!writeEditor(file, kArchiveSaveTitle)) return;
  // A replaced copy is already listed, so only a new one is added to the list file.
  if (listed < 0) {
    QStringList entries = list2_;
    entries.append(file);
    LetPendingEventsRun();
    const WriteResult r = list.write(entries);
    if (!r) {
      message(
          QStringLiteral("The file [ ") + list.listName() + QStringLiteral(" ] could not be saved!") + kCR + r.error,
          CriticalOk, kArchiveSaveTitle);
      return;
    }
    list2_ = entries;
  }
  host_.setMenuItemEnabled(DocumentMenuItem::Archive, false);
  message(QStringLiteral("Archived File Has Been Created."), InformationOk, kArchiveSaveTitle);
}

// Borrows the set-up of section 11 and changes it for reading archives. The switch has to come
// first, because EnterSection would hide label18_ again and show the new-report commands.
void ReportPanel::ViewArchives() {
  if (flag() != 0) panel_.PromptSaveDocumentChanges();
  // The switch runs even when section 11 is the one open.
  host_.setPressedSectionIndex(99);
  host_.switchSection(11);
  host_.setStripCaption(ArchiveCaption);
  for (QWidget* w : std::initializer_list<QWidget*>{panel_.SSCommand2(), panel_.SSCommand29(), command25_, command26_})
    w->hide();
  command24_->show();
  centreLabel9();
  label18_->setCaption(kArchiveHeading);
  label18_->show();
  list2_.clear();
  combo3_->clear();
  // Set before the list is read, so the view counts as an archive view even when reading fails and
  // the chooser stays empty.
  panel_.ArchiveViewMode = 99;
  const int h = DocumentPanel::DesignHeight;
  host_.placeControl(panel_.Rtext3(), QStringLiteral("Rtext3"),
                     QRect(60, int(0.02 * h), int(0.73 * DocumentPanel::DesignWidth), int(0.97 * h)));
  // The copies are for reading, printing and copying only.
  panel_.Rtext3()->setLocked(true);
  if (const std::optional<QStringList> read = ArchiveListFile().read()) {
    list2_ = *read;
    panel_.ArchiveViewMode = 22;
  }
  fillChooser(list2_);
  combo3_->show();
  command27_->hide();
  // As in a report section, the chooser is unlocked by SelectExistingReport, which now counts and
  // offers the entries of list2_.
  combo3_->setEnabled(false);
}

}  // namespace qm
