/*
 * Carries a backup or restore through the steps its category routines share. In a backup,
 * startDescription opens a disk's share, records gather in run.description, and writeDescription
 * merges them into the file when spanToNextDisk or finishBackupDisk closes that share. In a
 * restore, startRestore checks the first disk and asks for consent, and requestRestoreDisk fetches
 * further ones. RestoreStaging collects the files read back: begin must come before stage, and
 * replace comes last, swapping them in with a way back until the final step.
 */
#include "backup/backupengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {

int PromptBlankBackupDisk() {
  return message(QStringLiteral("Disk is either Full, or there is not enough room\rremaining for the requested backup "
                                "files!\rPlease Insert a New Blank Formatted\rBackup Disk and then Click on OK.\r"
                                "CAUTION: Wait till Disk Drive light goes out and\rBe sure New Disk is inserted before "
                                "Clicking OK"),
                 1 + 64, QStringLiteral("Backup Disk"));
}

int PromptNextBackupDisk(int disk) {
  return message(QStringLiteral("Disk is Full.\rPlease Insert Backup Disk #") + QString::number(disk) +
                     QStringLiteral("\rCAUTION: Wait till Disk Drive light goes out and Be sure New Disk is inserted "
                                    "before Clicking OK"),
                 1 + 64, QStringLiteral("Backup Disk"));
}

// The pointer is reset before the message opens, so that the busy pointer of the run does not stay
// over it.
void ShowBackupCancelled(BackupHost& host) {
  showDefaultPointer();
  message(QStringLiteral("You have cancelled the backup proceedure!\rIf backup files were on this disk they have been "
                         "deleted!\rMay we suggest you initiate Backup for these files again!"),
          64, QStringLiteral("Backup Proceedure Cancelation"));
  host.setStatusText(QString());
}

void ShowBackupDiskError(BackupHost& host) {
  showDefaultPointer();
  message(QStringLiteral("Unable to find Backup Disk or Location containing requested files!\rPlease insert another "
                         "backup Disk into selected Drive and Try again."),
          16, QStringLiteral("Disk Error"));
  host.setStatusText(QString());
}

void ShowBackupVerifyError() {
  showDefaultPointer();
  message(QStringLiteral("The backup files on this disk could not be read back correctly!\rPlease use another Backup "
                         "Disk or location and start the Backup again."),
          16, QStringLiteral("Disk Error"));
}

void ShowBackupFileError(const BackupMedium::Failure& failure) {
  showDefaultPointer();
  message(QStringLiteral("Unable to write the backup file \"") + failure.name + QStringLiteral("\"!\r") +
              failure.reason +
              QStringLiteral("\rPlease remove what keeps it from being written, or select another Backup location, "
                             "and start the Backup again."),
          CriticalOk, QStringLiteral("Disk Error"));
}

int PromptRestoreDisk(int disk) {
  return message(QStringLiteral("Please insert Backup Disk #") + QString::number(disk), 1 + 64,
                 QStringLiteral("Restore Function"));
}

void ShowRestoreCancelled() {
  showDefaultPointer();
  message(QStringLiteral("The restore has been cancelled.\rNo files of the program have been changed."), 64,
          QStringLiteral("Restore Function"));
}

void ShowRestoreFailed(BackupHost& host) {
  showDefaultPointer();
  message(QStringLiteral("The restored files could not be put in place!\rNo files of the program have been changed."),
          16, QStringLiteral("Restore Function"));
  host.setStatusText(QString());
}

BackupOutcome startRestore(BackupRun& run, const BackupSetDescription& first, const RestoreStart& start) {
  BackupHost& host = *run.host;
  // The disk is checked before the question below, so nobody is asked to agree to a deletion on
  // account of a wrong disk.
  if (!start.isFirstDisk(first)) {
    if (start.wrongFirstDisk.isEmpty()) {
      ShowBackupDiskError(host);
    } else {
      showDefaultPointer();
      message(start.wrongFirstDisk, CriticalOk, QStringLiteral("Disk Error"));
    }
    return BackupOutcome::Failed;
  }
  // Only Yes goes on; No, which is the default, and Cancel both count as cancelled. Nothing is
  // deleted here, the answer only lets the caller continue.
  if (message(QStringLiteral("This utility will first Delete all existing ") + start.files +
                  QStringLiteral("\rlocated in Quillmere Program!\r\rProceed?"),
              QuestionYesNoCancelDefaultNo, QStringLiteral("Delete Files")) != AnswerYes) {
    // The continuation is empty because a declined restore has nothing left to do after the
    // closing display.
    if (start.closeOnCancel) host.closingProgress([] {});
    return BackupOutcome::Cancelled;
  }
  showBusyPointer();
  host.setStatusVisible(true);
  host.setStatusText(start.status);
  return BackupOutcome::Completed;
}

namespace {
QString descriptionName(const BackupRun& run) { return backupDescriptionFileName(run.code, run.year); }
// Gives 0 for a code without an entry in the category table, so the callers need no null check of
// their own.
int descriptionLength(const BackupRun& run) {
  const auto* e = backupCategoryEntry(run.code);
  return e ? e->descriptionRecordLength : 0;
}
}  // namespace

// A failed read is not reported: loadBytes is skipped and the caller gets a description without
// the disk's bytes, which it has to recognise by its tag or number.
BackupSetDescription readDescription(const BackupRun& run) {
  BackupSetDescription d(run.medium->pathOf(descriptionName(run)), descriptionLength(run));
  if (const auto bytes = run.medium->read(descriptionName(run))) d.loadBytes(*bytes);
  return d;
}

// Assigns the list where setDescription appends to it, so records still waiting from an earlier
// disk are dropped.
bool startDescription(BackupRun& run, const QList<std::pair<int, QString>>& records) {
  run.description = records;
  // The file as it ends up: the records up to the last one the category writes (record 6,
  // "T1", in the files of 30-byte records; record 5 in those of 15).
  const int length = descriptionLength(run);
  // Six records of 30 bytes hold 180 bytes, five of 15 hold 75. Holding the room now keeps the
  // data files from using up the space that the description needs at the end.
  return run.medium->holdRoom(descriptionName(run), qint64(length) * (length >= 30 ? 6 : 5));
}

void setDescription(BackupRun& run, const QList<std::pair<int, QString>>& records) { run.description += records; }

bool writeDescription(BackupRun& run, const QList<std::pair<int, QString>>& records) {
  run.description += records;
  // Starting from the file's present contents is what lets records that were not set survive the
  // single write below.
  BackupSetDescription d = readDescription(run);
  bool fitted = true;
  // setText stands before && so that it runs for every record, even after one did not fit. The
  // list is applied in order, so a record set twice is given its later text last.
  for (const auto& [record, text] : std::as_const(run.description)) fitted = d.setText(record, text) && fitted;
  // Cleared whether or not the texts fitted: an empty list tells finishBackupDisk that no
  // description is waiting to be written.
  run.description.clear();
  // When a text did not fit, the write is skipped and the file on the disk stays as it was.
  return fitted && run.medium->writeAt(descriptionName(run), 0, d.bytes());
}

namespace {
// The set's files on the disk in the drive, its description with them; nothing for a category
// without a description file, whose routine puts back what the disk held.
void removeDiskShare(BackupRun& run) {
  const QString desc = descriptionName(run);
  if (desc.isEmpty()) return;
  run.medium->removeWritten();
  run.medium->remove(desc);
}
}  // namespace

bool stopOnRefusedFile(BackupRun& run) {
  const auto& failure = run.medium->lastFailure();
  if (!failure || failure->trouble != BackupMedium::Trouble::FileRefuses) return false;
  // Copied before the files are removed, so that the message names the original failure whatever
  // the medium records during the removal.
  const BackupMedium::Failure told = *failure;
  removeDiskShare(run);
  ShowBackupFileError(told);
  run.host->setStatusText(QString());
  return true;
}

BackupOutcome failWithoutDescription(BackupRun& run) {
  // Held by value for the same reason as in stopOnRefusedFile: the removal below works on the same
  // medium.
  const std::optional<BackupMedium::Failure> failure = run.medium->lastFailure();
  removeDiskShare(run);
  // A text that did not fit its record leaves no failure of the description's own write.
  if (failure && failure->name.compare(descriptionName(run), Qt::CaseInsensitive) == 0) ShowBackupFileError(*failure);
  else ShowBackupVerifyError();
  run.host->setStatusText(QString());
  return BackupOutcome::Failed;
}

BackupOutcome spanToNextDisk(BackupRun& run, int next, const QList<std::pair<int, QString>>& full,
                             const QList<std::pair<int, QString>>& start, bool hideProgress) {
  // Must come before writeDescription, which writes to the medium itself and could put another
  // failure in place of the one being judged.
  if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
  if (!writeDescription(run, full)) return failWithoutDescription(run);
  if (hideProgress) run.host->hideProgress();
  // A disk that cannot take its description sends the loop round again with the same disk number.
  for (;;) {
    const BackupOutcome c = changeBackupDisk(run, next);
    if (c != BackupOutcome::Completed) return c;
    run.host->setStatusText(QStringLiteral("Deleting Old Files"));
    // Old files of the category go first, so the space they held is free when startDescription
    // asks for room.
    run.medium->removeCategoryFiles(run.code, run.year);
    if (startDescription(run, start)) return BackupOutcome::Completed;
  }
}

BackupOutcome changeBackupDisk(BackupRun& run, int next) {
  const QString desc = descriptionName(run);
  // Checked before the prompt, while the full disk is still in the drive; after the change it
  // could no longer be read.
  if (!run.medium->verify(desc)) {
    ShowBackupVerifyError();
    return BackupOutcome::Failed;
  }
  // run.code must have an entry in the category table here, since the pointer is used directly.
  const QString tag = QString::fromLatin1(backupCategoryEntry(run.code)->tag);
  for (;;) {
    showDefaultPointer();
    if (PromptNextBackupDisk(next) != AnswerOk) {
      run.medium->remove(desc);
      ShowBackupCancelled(*run.host);
      return BackupOutcome::Cancelled;
    }
    if (!run.medium->takeNextDisk()) continue;
    // A disk this run has filled is refused: it would be erased as the next one.
    const BackupSetDescription d = readDescription(run);
    const int n = d.number(2);
    // With next at 3, a disk of this category numbered 1 or 2 is asked for again, while one
    // numbered 3 or more, or with another tag, is accepted.
    if (d.hasTag(tag, true) && n >= 1 && n < next) continue;
    showBusyPointer();
    return BackupOutcome::Completed;
  }
}

BackupOutcome finishBackupDisk(BackupRun& run) {
  // An empty list means the description has already been written, so only the check below remains.
  if (!run.description.isEmpty() && !writeDescription(run)) return failWithoutDescription(run);
  if (!run.medium->verify(descriptionName(run))) {
    ShowBackupVerifyError();
    return BackupOutcome::Failed;
  }
  return BackupOutcome::Completed;
}

// Ends only when accept agrees or the user cancels. A refused disk brings the same prompt back
// without a message, and accept is given a description read afresh each time.
bool requestRestoreDisk(BackupRun& run, int expected, const std::function<bool(const BackupSetDescription&)>& accept) {
  for (;;) {
    showDefaultPointer();
    if (PromptRestoreDisk(expected) != AnswerOk) {
      ShowRestoreCancelled();
      return false;
    }
    if (!run.medium->takeNextDisk()) continue;
    if (accept(readDescription(run))) {
      showBusyPointer();
      return true;
    }
  }
}

// staging_ is built from program_, so the members must stay declared in that order. With the
// staging folder inside the program folder, a staged file can be put in place by a rename.
RestoreStaging::RestoreStaging(QString programFolder)
    : program_(withClosingSlash(programFolder)), staging_(program_ + QStringLiteral("Restore.tmp/")) {}

// Runs after success and failure alike, so staged files that were never put in place disappear
// with the object.
RestoreStaging::~RestoreStaging() { QDir(staging_).removeRecursively(); }

bool RestoreStaging::begin() {
  QDir(staging_).removeRecursively();
  if (!QDir().mkpath(staging_)) return false;
  // Only the owner may open the folder while restored files wait in it.
  QFile::setPermissions(staging_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  staged_.clear();
  stagedFolded_.clear();
  names_.clear();
  // Hidden and system files are listed too, so that they are also found and replaced. The list is
  // a snapshot: files that appear later are unknown to existing().
  for (const QString& name : QDir(program_).entryList(QDir::Files | QDir::Hidden | QDir::System))
    names_.insert(name.toCaseFolded(), name);
  return true;
}

// Gives an empty string when the program has no such file; stage and takeOut both test for that.
QString RestoreStaging::existing(const QString& bareName) const { return names_.value(bareName.toCaseFolded()); }

bool RestoreStaging::stage(const QString& bareName, const QByteArray& bytes) {
  if (!ProgramFolder::isBareName(bareName)) return false;
  // A file the program already has keeps its spelling.
  const QString have = existing(bareName);
  const QString name = have.isEmpty() ? bareName : have;
  // Staged again (a name a list gives twice, in any letter case): the later bytes count.
  if (stagedFolded_.contains(name.toCaseFolded())) {
    // If "A.dat" is followed by "a.DAT" and the program has neither, the first copy has to be
    // deleted by its own spelling, or a case-sensitive file system would keep both. The set
    // answers the usual case, so this search runs only for repeated names.
    for (qsizetype i = 0; i < staged_.size(); ++i)
      if (staged_[i].compare(name, Qt::CaseInsensitive) == 0) {
        QFile::remove(staging_ + staged_[i]);
        staged_.removeAt(i);
        break;
      }
    stagedFolded_.remove(name.toCaseFolded());
  }
  const QString path = staging_ + name;
  if (!saveWholeFile(path, bytes)) return false;
  // The name joins the lists only after the bytes compare equal, so replace never moves in a copy
  // that failed this check.
  const auto back = readWholeFile(path);
  if (!back || *back != bytes) return false;
  staged_.append(name);
  stagedFolded_.insert(name.toCaseFolded());
  return true;
}

bool RestoreStaging::isStaged(const QString& bareName) const { return stagedFolded_.contains(bareName.toCaseFolded()); }

bool RestoreStaging::replace(const QStringList& current) {
  // A safety folder that already exists is left alone: with "Restore.old" and "Restore.old2"
  // present, this run uses "Restore.old3".
  QString safety = program_ + QStringLiteral("Restore.old");
  for (int i = 2; QFileInfo::exists(safety); ++i)
    safety = program_ + QStringLiteral("Restore.old") + QString::number(i);
  if (!QDir().mkpath(safety)) return false;
  safety += u'/';
  QList<std::pair<QString, QString>> moved;  // from, to
  auto undo = [&] {
    // Backwards, because a new file must leave its place before the old one of that name can
    // return: QFile::rename does not overwrite.
    for (auto it = moved.crbegin(); it != moved.crend(); ++it) QFile::rename(it->second, it->first);
    // The safety folder goes only once it is empty again: nothing of the user's is lost.
    QDir().rmdir(safety);
    return false;
  };
  QSet<QString> takenOut;
  // True also means there was nothing to move: the name is unknown, already taken out or not a
  // regular file. False means that a move failed and the caller must undo.
  auto takeOut = [&](const QString& name) {
    const QString have = existing(name);
    if (have.isEmpty() || takenOut.contains(have.toCaseFolded())) return true;
    const QString p = program_ + have;
    if (!QFileInfo(p).isFile()) return true;
    const QString to = safety + have;
    if (QFileInfo::exists(to) || !QFile::rename(p, to)) return false;
    moved.append({p, to});
    takenOut.insert(have.toCaseFolded());
    return true;
  };
  for (const QString& name : current)
    if (!takeOut(name)) return undo();
  for (const QString& name : std::as_const(staged_)) {
    // A staged file may replace one that current does not name, and that one must be moved away
    // first or the rename below would fail.
    if (!takeOut(name)) return undo();
    const QString to = program_ + name;
    if (!QFile::rename(staging_ + name, to)) return undo();
    // Recorded like the old files, so that undo also returns new files to the staging folder.
    moved.append({staging_ + name, to});
  }
  // The old files are destroyed only here, with every new one in place. The result is not tested,
  // so a safety folder that cannot be removed does not turn the restore into a failure.
  QDir(safety).removeRecursively();
  return true;
}

// keep is given the bare name without a path, and hidden and system files are offered to it as
// well.
QStringList programFilesWhere(const QString& programFolder, const std::function<bool(const QString&)>& keep) {
  QStringList out;
  for (const QString& name : QDir(programFolder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (keep(name)) out.append(name);
  return out;
}

}  // namespace qm::backup
