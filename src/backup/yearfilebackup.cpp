#include "backup/yearfilebackup.h"

#include <QFileInfo>

#include "frame/backuphandoff.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

struct YearFileNames {
  const char* file;      // extension of the year file in the program folder
  const char* copy;      // extension of its copy in the destination
  const char* rowCount;  // the leave kinds' row-count file, else empty
  const char* rowCopy;
  const char* status;       // between the year digits and " Backup Disk #1"
  const char* restoreKind;  // the restore confirmation's kind of files
};

const YearFileNames* namesOf(int code) {
  static const YearFileNames budget{".Fil", ".Bup", "", "", " Budget", "Budget"};
  static const YearFileNames sick{".Sl1", ".Sp1", ".Sl2", ".Sp2", " Employee Sick Leave", "Sick Leave"};
  static const YearFileNames vacation{".Vl1", ".Vp1", ".Vl2", ".Vp2", " Employee Vacation", "Vacation"};
  switch (code < 0 ? -1 : code - code % 2) {
    case CategoryBudget: return &budget;
    case CategorySickLeave: return &sick;
    case CategoryVacation: return &vacation;
    default: return nullptr;
  }
}

}  // namespace

bool isWholeYearFileCategory(int code) { return namesOf(code) != nullptr; }

BackupOutcome backupWholeYearFile(BackupRun& run) {
  const YearFileNames* n = namesOf(run.code);
  if (!n) return BackupOutcome::Failed;
  const QString y = QString::number(run.year);
  const QString source = ProgramFolder::findInFolder(run.programFolder, y + QLatin1String(n->file));
  if (!QFileInfo(source).isFile()) {
    showDefaultPointer();
    message(QStringLiteral("There is no ") + backupCategoryTitle(run.code, run.year).value_or(QString()) +
                QStringLiteral(" to back up!"),
            64, QStringLiteral("Backup"));
    return BackupOutcome::Failed;
  }
  showBusyPointer();
  const QString yearCopy = y + QLatin1String(n->copy);
  // Each copy replaces the old one only once it is whole; a missing row-count file copies as
  // empty.
  auto tryCopy = [&](const QString& from, const QString& copyName) {
    QByteArray bytes;
    if (QFileInfo(from).isFile()) {
      const auto read = readWholeFile(from);
      if (!read) return false;
      bytes = *read;
    }
    return run.medium->saveWhole(copyName, bytes);
  };
  // The year copy this disk held before the run wrote its own, to put back when the pair
  // cannot be completed on this disk.
  std::optional<QByteArray> before;
  auto askBlankDisk = [&] {
    showDefaultPointer();
    if (PromptBlankBackupDisk() != AnswerOk) {
      ShowBackupCancelled(*run.host);
      return false;
    }
    run.medium->takeNextDisk();
    showBusyPointer();
    return true;
  };
  // A copy the disk refuses while it takes others ends the run: no disk prompt cures it.
  bool refused = false;
  auto copyYear = [&] {
    for (;;) {
      before = run.medium->read(yearCopy);
      if (tryCopy(source, yearCopy)) return true;
      if (stopOnRefusedFile(run)) {
        refused = true;
        return false;
      }
      if (!askBlankDisk()) return false;
    }
  };
  if (!copyYear()) return refused ? BackupOutcome::Failed : BackupOutcome::Cancelled;
  run.host->setStatusText(QStringLiteral("Making ") + y + QLatin1String(n->status) + QStringLiteral(" Backup Disk #1"));
  bool cancelled = false;
  run.host->closingProgress([&] {
    if (*n->rowCount == '\0') return;
    const QString rows = ProgramFolder::findInFolder(run.programFolder, y + QLatin1String(n->rowCount));
    // The grid and its row count are one set: both on the same disk, or neither changed.
    while (!tryCopy(rows, y + QLatin1String(n->rowCopy))) {
      const std::optional<BackupMedium::Failure> failure = run.medium->lastFailure();
      if (!(before && run.medium->saveWhole(yearCopy, *before))) run.medium->remove(yearCopy);
      if (failure && failure->trouble == BackupMedium::Trouble::FileRefuses) {
        ShowBackupFileError(*failure);
        refused = true;
        return;
      }
      if (!askBlankDisk() || !copyYear()) {
        cancelled = true;
        return;
      }
    }
  });
  if (refused) return BackupOutcome::Failed;
  if (cancelled) return BackupOutcome::Cancelled;
  const BackupOutcome out = finishBackupDisk(run);
  showDefaultPointer();
  return out;
}

BackupOutcome restoreWholeYearFile(BackupRun& run) {
  const YearFileNames* n = namesOf(run.code);
  if (!n) return BackupOutcome::Failed;
  const QString y = QString::number(run.year);
  const QString title = backupCategoryTitle(run.code, run.year).value_or(QString());
  for (;;) {
    const int answer =
        message(QStringLiteral("This utility will first Delete the Selected Year existing ") +
                    QLatin1String(n->restoreKind) + QStringLiteral(" files\rlocated in Quillmere Program!\r\rProceed?"),
                3 + 32 + 256, QStringLiteral("Delete Files"));
    if (answer != AnswerYes) return BackupOutcome::Cancelled;
    showBusyPointer();
    run.host->setStatusVisible(true);
    run.host->setStatusText(QStringLiteral("Restoring ") + title);
    // The set is both copies for the leave kinds: without its row count a grid would be
    // restored beside another grid's row count.
    RestoreStaging staging(run.programFolder);
    const auto copy = run.medium->read(y + QLatin1String(n->copy));
    std::optional<QByteArray> rows;
    if (*n->rowCount != '\0') rows = run.medium->read(y + QLatin1String(n->rowCopy));
    const bool complete = copy && (*n->rowCount == '\0' || rows);
    QStringList current{y + QLatin1String(n->file)};
    bool staged = complete && staging.begin() && staging.stage(current.front(), *copy);
    if (staged && rows) {
      current.append(y + QLatin1String(n->rowCount));
      staged = staging.stage(current.back(), *rows);
    }
    if (!staged) {
      ShowBackupDiskError(*run.host);
      run.medium->takeNextDisk();
      continue;
    }
    bool replaced = false;
    run.host->closingProgress([&] { replaced = staging.replace(current); });
    showDefaultPointer();
    if (!replaced) {
      ShowRestoreFailed(*run.host);
      return BackupOutcome::Failed;
    }
    run.host->setStatusText(QStringLiteral("Restoration Completed"));
    run.host->disableRun();
    return BackupOutcome::Completed;
  }
}

}  // namespace qm::backup
