/*
 * Lets the user choose a folder and a file name and has a grid written there. The constructor ties
 * the browser's signals to the path label and the first note, so both follow the folder.
 * ShowSpreadsheetExport fills in a proposed name, the program folder and the notes. The export
 * button then checks the name box and the browser's path text and passes the joined path to the
 * grid. setGrid has to come before an export, since no grid counts as a failed save.
 */
#include "panels/spreadsheetexportpanel.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "platform/browser/drivefolderbrowser.h"
#include "platform/dialogs.h"
#include "platform/grid/gridcontrol.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

namespace qm {

namespace {

const QString kToDoNotice = QStringLiteral("A non-formatted Spreadsheet File will be saved in the program folder:  ");
const QString kTabDelimitedNotice =
    QStringLiteral("A non-formatted Spreadsheet File (tab-delimited text file) will be saved in the program folder:  ");
const QString kFormulasNote = QStringLiteral(
    "File will NOT include Total Expenses, Balance etc. in that formulas cannot be exported correctly!  "
    "You will have to add them in Excel, if desired.");
const QString kNameNote = QStringLiteral("With the following name:");
const QString kReplaceNote = QStringLiteral("Note: If File already exists it will be replaced with this file!");

// Blanks (spaces) removed at both ends, as the name checks count them.
QString trimBlanks(const QString& s) {
  // Only the space character counts; tabs stay. The second loop stops at from, so a text of blanks
  // alone gives an empty string, not a negative length.
  qsizetype from = 0, to = s.size();
  while (from < to && s[from] == u' ') ++from;
  while (to > from && s[to - 1] == u' ') --to;
  return s.mid(from, to - from);
}

// Whether the file system of the folder takes a file of this name and the path it makes: the
// name's bytes (as the file is created) within the folder's longest name, the whole path within
// its longest path.
bool fitsFileSystem(const QString& folder, const QString& name) {
  // pathconf needs a path to ask about, so an empty folder is asked as the current directory.
  const QByteArray dir = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
  long nameMax = ::pathconf(dir.constData(), _PC_NAME_MAX);
  long pathMax = ::pathconf(dir.constData(), _PC_PATH_MAX);
  // pathconf returns -1 both when it fails, as for a folder that does not exist, and when there is
  // no fixed limit; these values then stand in.
  if (nameMax <= 0) nameMax = 255;
  if (pathMax <= 0) pathMax = 4096;
  const qsizetype nameBytes = QFile::encodeName(name).size();
  const qsizetype pathBytes = QFile::encodeName(QDir(folder).filePath(name)).size();
  // The path limit counts the closing null byte, hence the strict comparison: with 4096 a path may
  // have 4095 bytes. Bytes are counted, not characters, so in UTF-8 an accented é takes two.
  return nameBytes <= nameMax && pathBytes < pathMax;
}

// A label shows a carriage return as a line break.
QString shown(const QString& text) {
  QString t = text;
  t.replace(u'\r', u'\n');
  return t;
}

}  // namespace

const QString SpreadsheetExportPanel::ExportNoticeBreak = QStringLiteral("\r\r");

SpreadsheetExportSettings SpreadsheetExportSettings::forScreen(ExportScreen screen) {
  switch (screen) {
    case ExportScreen::ToDoList: return {kToDoNotice, {}, false};
    case ExportScreen::Budget:
    case ExportScreen::SickLeave:
    case ExportScreen::Vacation: return {kTabDelimitedNotice, kFormulasNote, true};
    case ExportScreen::ContactViewer:
    case ExportScreen::EmployeeViewer: return {kTabDelimitedNotice, {}, true};
  }
  return {kToDoNotice, {}, false};
}

SpreadsheetExportPanel::SpreadsheetExportPanel(const SpreadsheetExportSettings& settings, QWidget* parent)
    : ui::Panel3D(parent), settings_(settings) {
  setCaption(QStringLiteral("Export File in Excel/Spreadsheet Format"));
  setCaptionAlignment(Qt::AlignHCenter | Qt::AlignTop);

  browser_ = new DriveFolderBrowser(this, QStringLiteral("*.xls"));
  place(new QLabel(QStringLiteral("Drives:"), this), 240, 480, 1500, 240);
  place(browser_->driveList(), 240, 720, 3600, 315);
  place(new QLabel(QStringLiteral("Folders:"), this), 240, 1140, 1500, 240);
  place(browser_->folderList(), 240, 1380, 3600, 1890);
  place(new QLabel(QStringLiteral("File:"), this), 240, 3360, 1500, 240);
  place(browser_->fileList(), 240, 3600, 3600, 2280);

  // The labels come before the first setNote and the browser connections below, which write to
  // them.
  for (size_t i = 0; i < label100_.size(); ++i) {
    label100_[i] = new QLabel(this);
    label100_[i]->setObjectName(QStringLiteral("Label100_%1").arg(i));
    label100_[i]->setWordWrap(true);
    label100_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  place(label100_[0], 4080, 480, 4920, 1140);
  place(new QLabel(QStringLiteral("Path:"), this), 4080, 1680, 600, 240);
  label24_ = new QLabel(this);
  label24_->setObjectName(QStringLiteral("Label24"));
  label24_->setWordWrap(true);
  label24_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(label24_, 4680, 1680, 4320, 480);
  place(label100_[1], 4080, 2280, 4920, 240);
  // The line above the name box names it from the start, so the box reads as it.
  setNote(1, kNameNote);
  text4_ = new QLineEdit(this);
  text4_->setObjectName(QStringLiteral("Text4"));
  place(text4_, 4080, 2550, 4920, 315);
  place(label100_[2], 4080, 3000, 4920, 1560);

  export_ = new ui::CommandButton(this);
  export_->setCaption(QStringLiteral("Export File to Selected Folder"));
  export_->setObjectName(QStringLiteral("SSCommand23"));
  place(export_, 4080, 4800, 3000, 480);
  close_ = new ui::CommandButton(this);
  close_->setCaption(QStringLiteral("Close"));
  place(close_, 7200, 4800, 1800, 480);
  setFixedSize(twipsToPixels(QSize(9240, 6120)));

  connect(browser_, &DriveFolderBrowser::pathTextChanged, label24_, [this](const QString& t) { label24_->setText(t); });
  connect(browser_, &DriveFolderBrowser::folderChanged, this, &SpreadsheetExportPanel::setFolderNotice);
  // Clicking a listed file puts its name in the box, so an export into the same folder replaces
  // that file unless the name is changed.
  connect(browser_, &DriveFolderBrowser::fileClicked, this, [this](const QString& name) {
    export_->setEnabled(true);
    text4_->setText(name);
  });
  connect(export_, &ui::CommandButton::clicked, this, &SpreadsheetExportPanel::ExportGridToSpreadsheet);
  connect(close_, &ui::CommandButton::clicked, this, [this] {
    hide();
    emit closed();
  });
  hide();
}

void SpreadsheetExportPanel::place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsToPixels(QRect(left, top, width, height)));
}

// The note is kept twice: as given, for noteText, and with line breaks on the label. An index
// outside 0 to 2 throws, a negative one too, since the cast makes it huge.
void SpreadsheetExportPanel::setNote(int i, const QString& text) {
  notes_.at(size_t(i)) = text;
  label100_.at(size_t(i))->setText(shown(text));
}

void SpreadsheetExportPanel::setFolderNotice(const QString& folder) {
  setNote(0, settings_.notice + ExportNoticeBreak + folder);
}

QString SpreadsheetExportPanel::targetFolder() const { return browser_->pathText(); }

void SpreadsheetExportPanel::ShowSpreadsheetExport(const QString& proposedName) {
  const QString programFolder = ProgramFolder::path();
  // Done once, so a later opening leaves the lists where the user left them while the path text
  // still returns to the program folder.
  if (!listsStarted_) {
    browser_->start(programFolder);
    listsStarted_ = true;
  }
  text4_->setText(proposedName);
  browser_->setPathText(programFolder);
  // Pending events run here, so other handlers may act before the panel is made visible.
  QCoreApplication::processEvents();
  setVisible(true);
  // pathTextChanged reaches only the path label, so the first note is set here and not left to the
  // browser.
  setFolderNotice(programFolder);
  setNote(1, kNameNote);
  setNote(2, settings_.extraNote.isEmpty() ? kReplaceNote : kReplaceNote + ExportNoticeBreak + settings_.extraNote);
}

bool SpreadsheetExportPanel::isAcceptableName(const QString& typed) {
  if (trimBlanks(typed).isEmpty()) return false;
  // The last four characters are taken before their blanks go: "list.XLS" passes, but "list.xls"
  // with a blank after it leaves "xls" and is refused. Blanks before the name do not matter.
  if (trimBlanks(typed.right(4)).toUpper() != QLatin1String(".XLS")) return false;
  // The name goes into the chosen folder and nowhere else.
  return ProgramFolder::isBareName(trimBlanks(typed));
}

void SpreadsheetExportPanel::ExportGridToSpreadsheet() {
  const QString typed = text4_->text();
  const QString folder = trimBlanks(targetFolder());
  // A name longer than the file system allows is as wrong a name as any other.
  if (!isAcceptableName(typed) || !fitsFileSystem(folder, trimBlanks(typed))) {
    message(QStringLiteral("File Name is Missing or Incorrect"), CriticalOk, QStringLiteral("Export Error"));
    return;
  }
  const QString fullPath = QDir(folder).filePath(trimBlanks(typed));
  // Without a grid the save is skipped and counts as failed, so the user gets the same message as
  // for a refused file.
  const bool saved = grid_ && grid_->saveToFile(fullPath, settings_.includeFixedCells);
  if (!saved) {
    message(QStringLiteral("Permission to create file Denied!\rFile may be in use by another program!\r"
                           "Close other program and try exporting again"),
            CriticalOk, QStringLiteral("Export Error"));
    return;
  }
  // Only a completed save gets here. The list is refreshed so that a new file can show in it, and
  // the panel stays open for another export.
  browser_->fileList()->refresh();
  message(QStringLiteral("Export Completed to selected location!"), InformationOk, QStringLiteral("Export Function"));
  emit exported(fullPath);
}

}  // namespace qm
