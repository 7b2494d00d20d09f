#pragma once
// What every category's backup and restore routine shares: the outcome of a run, the small
// host interface through which a routine reaches its screen, the messages and disk prompts,
// the disk change of a spanning backup, the disk request of a restore, and the staging that
// replaces the program's files only once a whole set has been read.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "backup/backupmedium.h"
#include "backup/backupset.h"

namespace qm::backup {

enum class BackupOutcome { Completed, Cancelled, Failed };

// What a run needs of the screen that runs it.
class BackupHost {
 public:
  virtual ~BackupHost() = default;
  virtual void setStatusText(const QString& text) = 0;
  virtual void setStatusVisible(bool) {}
  // The short closing display of a run; between its end and hiding the bar, then runs.
  virtual void closingProgress(const std::function<void()>& then) = 0;
  virtual void showProgress(int maximum) { (void)maximum; }
  virtual void setProgress(int value) { (void)value; }
  virtual void hideProgress() {}
  // A finished run disables the start button and the mode's run item.
  virtual void disableRun() {}
  // The drive list goes back to "c:".
  virtual void fallBackToFirstDrive() {}
};

// One run of one category.
struct BackupRun {
  BackupRun(int runCode, int runYear, QString program, BackupMedium* runMedium, BackupHost* runHost)
      : code(runCode), year(runYear), programFolder(std::move(program)), medium(runMedium), host(runHost) {}

  int code = 0;
  int year = 0;
  QString programFolder;
  BackupMedium* medium = nullptr;
  BackupHost* host = nullptr;
  // The description records set for the disk in the drive, in order, written once at the
  // end of its share.
  QList<std::pair<int, QString>> description;
};

// The messages the categories share. The prompts give their answer (1 OK, 2 Cancel).
int PromptBlankBackupDisk();
int PromptNextBackupDisk(int disk);
void ShowBackupCancelled(BackupHost& host);
void ShowBackupDiskError(BackupHost& host);
// A disk whose copies do not read back as written.
void ShowBackupVerifyError();
// A backup file that could not be written, named with the reason the system gave, OK only.
void ShowBackupFileError(const BackupMedium::Failure& failure);
// "Please insert Backup Disk #" and the number, with OK and Cancel.
int PromptRestoreDisk(int disk);
void ShowRestoreCancelled();
// The restored files could not be put in place; the old ones are back.
void ShowRestoreFailed(BackupHost& host);

// The description file of the disk now in the drive, read through the medium (nothing is
// created); empty when there is none.
BackupSetDescription readDescription(const BackupRun& run);
// A disk's share of the set begins: its description starts with records, to be written at
// the end of the share. False when the disk could not take the description file then (it
// takes no writes, or has no room for it); otherwise the room is held for it.
bool startDescription(BackupRun& run, const QList<std::pair<int, QString>>& records);
// Sets records of the disk's description, after those set before; nothing is written yet.
void setDescription(BackupRun& run, const QList<std::pair<int, QString>>& records);
// The end of the disk's share: every record set for it (and then records) written in one
// write into the description file in place; records not set keep their bytes. False when a
// text does not fit or the write fails.
bool writeDescription(BackupRun& run, const QList<std::pair<int, QString>>& records = {});

// After a write to the disk failed: when the disk refused that one file while it takes others
// and has room (a folder in its place), no disk prompt can cure it, since OK takes the same
// disk and fails the same way. Then the user is told the file and the reason, the set's files
// on this disk and its description are deleted (a category without a description file keeps
// what it put back), and true is returned: the run ends as failed. False for a full disk or
// one that takes no writes, which the disk prompts let the user change.
bool stopOnRefusedFile(BackupRun& run);
// The description of the disk in the drive could not be written: the set's files on this
// disk are deleted, since a set is never left on a disk without its description, and the
// user is told why. Failed.
BackupOutcome failWithoutDescription(BackupRun& run);

// The disk change of a spanning backup, after the full disk's description was written: the
// disk is verified; the user is asked for disk number next; Cancel deletes the description
// of the disk in the drive and shows the cancellation; OK takes the disk now in the drive,
// refusing (by asking again) one that carries this category's tag and a disk number of this
// run. Completed when a new disk is in the drive.
BackupOutcome changeBackupDisk(BackupRun& run, int next);
// The disk in the drive is full: its description is written with the records of full, the
// progress bar hidden when asked, and the next disk (number next) taken through
// changeBackupDisk, cleared of this category's files and started with the records of
// start (startDescription), asked for again until one takes. Failed when the write that
// failed was refused by the disk for its own file (stopOnRefusedFile), or when the full
// disk's description cannot be written (failWithoutDescription).
BackupOutcome spanToNextDisk(BackupRun& run, int next, const QList<std::pair<int, QString>>& full,
                             const QList<std::pair<int, QString>>& start, bool hideProgress);
// The end of a backup run: the last disk's description written with the records set for it,
// then the disk verified, its description last. Failed when the description cannot be
// written (failWithoutDescription), or, after the verify message, when the check fails.
BackupOutcome finishBackupDisk(BackupRun& run);

// The restore's request for disk number expected: OK takes the disk now in the drive and
// accept decides (asked again when it refuses); false when the user cancelled (the
// cancellation message shown).
bool requestRestoreDisk(BackupRun& run, int expected, const std::function<bool(const BackupSetDescription&)>& accept);

// How a category's restore begins.
struct RestoreStart {
  // True when the description is that of the set's first disk.
  std::function<bool(const BackupSetDescription&)> isFirstDisk;
  // The message of a disk that is not the first; empty for the shared disk error.
  QString wrongFirstDisk;
  // The files named in the confirmation ("... Delete all existing Daily Planner files ...").
  QString files;
  // The status line while the set is read.
  QString status;
  // A declined confirmation ends with the run's closing display.
  bool closeOnCancel = false;
};

// The start of a restore, from the description of the disk in the drive: it must be the
// set's first disk (else its message, and Failed); the user confirms that the files will
// be deleted (else Cancelled); then the busy pointer and the status line show.
// Completed when the restore may go on.
BackupOutcome startRestore(BackupRun& run, const BackupSetDescription& first, const RestoreStart& start);

// Files of a set read back, staged in "Restore.tmp" in the program folder, then put in place.
class RestoreStaging {
 public:
  explicit RestoreStaging(QString programFolder);
  ~RestoreStaging();
  RestoreStaging(const RestoreStaging&) = delete;
  RestoreStaging& operator=(const RestoreStaging&) = delete;

  // A staging folder left by an interrupted run is removed first. False when it cannot be made.
  bool begin();
  // Stages a file under its bare name and reads it back; false when it is not a bare name or
  // the staged file does not hold the bytes.
  bool stage(const QString& bareName, const QByteArray& bytes);
  bool isStaged(const QString& bareName) const;
  // Replaces the program's files: every file in current (bare names, found in any letter
  // case) is moved into a safety folder, the staged ones moved in, then the safety folder is
  // removed. On any failure everything is moved back and false is returned.
  bool replace(const QStringList& current);

 private:
  // The program folder's file name in its own spelling, by case-folded name; read once, so
  // thousands of staged files need no folder scan each.
  QString existing(const QString& bareName) const;
  QString program_;
  QString staging_;
  QStringList staged_;
  QHash<QString, QString> names_;
  QSet<QString> stagedFolded_;
};

// Bare names in the program folder whose name matches keep.
QStringList programFilesWhere(const QString& programFolder, const std::function<bool(const QString&)>& keep);

}  // namespace qm::backup
