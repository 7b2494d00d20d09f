/*
 * Copies one planner year to backup disks and puts it back. Backup cuts the year file into 431
 * fixed records, appends them to a copy on the medium and moves to another disk whenever an append
 * fails. A description on each disk tells which disk follows and which record starts it, and
 * restore follows that chain from disk 1. Restore builds the whole year in memory and hands it to
 * the staging step last, so a cancelled or broken read leaves the program's file as it was.
 */
#include "backup/plannerbackup.h"

#include <QFileInfo>

#include "files/planneryearfile.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

constexpr int kRecords = kPlannerMaxRecords;         // 431
constexpr int kRecordLength = kPlannerRecordLength;  // 900
constexpr int kCarried = kPlannerRecordDataLength;   // 850: the day record; the rest is not carried
const QString kTag = QStringLiteral("DPlan");

// For 2014 this gives " 2014.Bb1", leading blank included. The name is the same on each disk of a
// set, so only the description tells the disks apart.
QString copyName(int year) { return QStringLiteral(" ") + QString::number(year) + QStringLiteral(".Bb1"); }
QString blankLedYear(int year) { return QStringLiteral(" ") + QString::number(year); }

// Record r of a year file's bytes as it goes into a copy: the carried bytes, zeros after.
QByteArray carried(const QByteArray& file, int r) {
  // Starting from 900 zeros keeps the length fixed whatever the file holds. Record 2 takes bytes
  // 900 to 1749 and leaves its last 50 bytes zero; a file that ends inside the record fills only
  // the front, and one that ends before it gives all zeros.
  QByteArray rec(kRecordLength, '\0');
  const qint64 start = qint64(r - 1) * kRecordLength;
  if (start < file.size()) {
    const QByteArray part = file.mid(start, kCarried);
    rec.replace(0, part.size(), part);
  }
  return rec;
}

}  // namespace

BackupOutcome backupPlannerYear(BackupRun& run) {
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  const QString year = blankLedYear(run.year);
  const QString copy = copyName(run.year);
  // The year file is only read; a missing one backs up as empty records.
  QByteArray source;
  const QString sourcePath = ProgramFolder::findInFolder(run.programFolder, PlannerYearFileName(run.year));
  if (QFileInfo(sourcePath).isFile()) {
    // A file that is there but cannot be read must not pass for a missing one, or it would back up
    // as an empty year. The run ends here, before the medium is touched.
    const auto bytes = readWholeFile(sourcePath);
    if (!bytes) {
      showDefaultPointer();
      ShowBackupDiskError(host);
      return BackupOutcome::Failed;
    }
    source = *bytes;
  }
  // Each pass prepares the disk now in the drive, so a replacement disk is cleared and given its
  // description like the first one.
  for (;;) {
    showBusyPointer();
    host.setStatusVisible(true);
    medium.removeCategoryFiles(run.code, run.year);
    if (startDescription(run, {{1, kTag}, {6, QStringLiteral("T1")}})) break;
    if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
    medium.remove(backupDescriptionFileName(run.code, run.year));
    showDefaultPointer();
    if (PromptBlankBackupDisk() != AnswerOk) return BackupOutcome::Cancelled;
    medium.takeNextDisk();
  }
  host.showProgress(kRecords);
  host.setStatusText(QStringLiteral("Making Daily Planner Backup Disk #1"));
  int disk = 1;
  for (int r = 1; r <= kRecords; ++r) {
    host.setProgress(r);
    const QByteArray record = carried(source, r);
    while (!medium.append(copy, record)) {
      // The disk is full: record r goes first on the next disk.
      const QString at = QStringLiteral(" ") + QString::number(r);
      // Field 2 is the disk that filled, field 3 the one that follows and field 4 the first record
      // there. If record 201 does not fit on disk 1, they read 1, 2 and " 201".
      const QString n = QString::number(disk + 1);
      const BackupOutcome c = spanToNextDisk(
          run, disk + 1, {{1, kTag}, {2, QString::number(disk)}, {3, n}, {4, at}, {5, year}, {6, QStringLiteral("T1")}},
          {{1, kTag}, {2, n}, {3, n}, {4, at}, {6, QStringLiteral("T1")}}, true);
      if (c != BackupOutcome::Completed) return c;
      ++disk;
      host.setStatusText(QStringLiteral("Making Daily Planner Backup Disk #") + QString::number(disk));
      host.showProgress(kRecords);
      host.setProgress(r);
    }
  }
  // Fields 2 and 3 are equal on the last disk, and 432 is one past the last record, so the restore
  // loop never reaches another break.
  const QString n = QString::number(disk);
  setDescription(run, {{1, kTag}, {2, n}, {3, n}, {4, QStringLiteral(" 432")}, {5, year}, {6, QStringLiteral("T1")}});
  const BackupOutcome out = finishBackupDisk(run);
  host.hideProgress();
  showDefaultPointer();
  return out;
}

BackupOutcome restorePlannerYear(BackupRun& run) {
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  BackupSetDescription d = readDescription(run);
  const BackupOutcome start =
      startRestore(run, d,
                   {[](const BackupSetDescription& first) {
                      return first.text(1).trimmed() == kTag && first.text(2).trimmed() == QLatin1String("1");
                    },
                    QString(), QStringLiteral("Daily Planner files"), QStringLiteral("Restoring Daily Planner Files")});
  if (start != BackupOutcome::Completed) return start;
  host.showProgress(kRecords);
  auto unreadable = [&] {
    host.hideProgress();
    ShowBackupDiskError(host);
    return BackupOutcome::Failed;
  };
  // The whole set is read first; the year file changes only once every record is there.
  int thisDisk = 1, next = d.number(3), breakAt = d.number(4);
  auto copy = medium.read(copyName(run.year));
  if (!copy) return unreadable();
  QByteArray restored;
  restored.reserve(qint64(kRecords) * kRecordLength);
  // Counts records within the current disk's copy, while r counts through the year. With a break
  // at 201, record 201 is read at position 1 of the second copy.
  int position = 1;
  for (int r = 1; r <= kRecords; ++r) {
    if (r == breakAt) {
      // The rest is on the next disk, which must follow this one.
      if (next != thisDisk + 1) return unreadable();
      // The description replaces d only when the disk is accepted, so a wrong disk leaves the
      // chain unchanged.
      const bool taken = requestRestoreDisk(run, next, [&](const BackupSetDescription& nd) {
        if (nd.text(1).trimmed() != kTag || nd.number(2) != thisDisk + 1) return false;
        d = nd;
        return true;
      });
      if (!taken) {
        host.hideProgress();
        host.setStatusText(QString());
        return BackupOutcome::Cancelled;
      }
      ++thisDisk;
      next = d.number(3);
      breakAt = d.number(4);
      // The loop has reached r already, so a break at or before it could not be met again. Zero
      // passes as no further break; the copy must then hold all the remaining records or the size
      // check below fails.
      if (breakAt <= r && breakAt != 0) return unreadable();
      copy = medium.read(copyName(run.year));
      if (!copy) return unreadable();
      position = 1;
    }
    const qint64 start = qint64(position - 1) * kRecordLength;
    // Only the 850 carried bytes have to be present, so the last record of a copy may lack its
    // padding. The resize below brings each record back to 900 bytes and keeps the later ones
    // aligned.
    if (copy->size() < start + kCarried) return unreadable();
    QByteArray record = copy->mid(start, kCarried);
    record.resize(kRecordLength, '\0');
    restored.append(record);
    ++position;
    host.setProgress(r);
  }
  RestoreStaging staging(run.programFolder);
  const QString name = PlannerYearFileName(run.year);
  if (!staging.begin() || !staging.stage(name, restored)) return unreadable();
  if (!staging.replace({name})) {
    host.hideProgress();
    ShowRestoreFailed(host);
    return BackupOutcome::Failed;
  }
  host.setStatusText(QStringLiteral("Restoration Completed"));
  host.disableRun();
  showDefaultPointer();
  host.hideProgress();
  return BackupOutcome::Completed;
}

}  // namespace qm::backup
