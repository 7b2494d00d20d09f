#include "backup/yearfilebackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

#include "backup/backupset.h"
#include "frame/backuphandoff.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

struct YearFileNames {
  const char* file;      // extension of the year file in the program folder
  const char* copy;      // extension of its copy in the destination
  const char* rowCount;  // the leave kinds' row-count file, else empty
  const char* rowCopy;
  const char* status;  // between the year digits and " Backup Disk #1"
};

const YearFileNames* namesOf(int code) {
  static const YearFileNames budget{".Fil", ".Bup", "", "", " Budget"};
  static const YearFileNames sick{".Sl1", ".Sp1", ".Sl2", ".Sp2", " Employee Sick Leave"};
  static const YearFileNames vacation{".Vl1", ".Vp1", ".Vl2", ".Vp2", " Employee Vacation"};
  switch (code < 0 ? -1 : code - code % 2) {
    case CategoryBudget: return &budget;
    case CategorySickLeave: return &sick;
    case CategoryVacation: return &vacation;
    default: return nullptr;
  }
}

// The destination's name for a bare name: the existing file in any letter case, else as given.
QString inDestination(const QString& destination, const QString& name) {
  return ProgramFolder::findInFolder(destination, name);
}

// Flushes the destination's file system once, so the copies are on the medium.
void syncDestination(const QString& destination) {
  const int fd = ::open(QFile::encodeName(destination).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

}  // namespace

int PromptBlankBackupDisk() {
  return message(QStringLiteral("Disk is either Full, or there is not enough room\rremaining for the requested backup "
                                "files!\rPlease Insert a New Blank Formatted\rBackup Disk and then Click on OK.\r"
                                "CAUTION: Wait till Disk Drive light goes out and\rBe sure New Disk is inserted before "
                                "Clicking OK"),
                 1 + 64, QStringLiteral("Backup Disk"));
}

void ShowBackupCancelled(BackupHost& host) {
  ShowDefaultPointer();
  message(QStringLiteral("You have cancelled the backup proceedure!\rIf backup files were on this disk they have been "
                         "deleted!\rMay we suggest you initiate Backup for these files again!"),
          64, QStringLiteral("Backup Proceedure Cancelation"));
  host.setStatusText(QString());
}

bool isWholeYearFileCategory(int code) { return namesOf(code) != nullptr; }

BackupOutcome backupWholeYearFile(int code, int year, const QString& programFolder, const QString& destination,
                                  BackupHost& host) {
  const YearFileNames* n = namesOf(code);
  if (!n) return BackupOutcome::Failed;
  const QString y = QString::number(year);
  const QString source = ProgramFolder::findInFolder(programFolder, y + QLatin1String(n->file));
  if (!QFileInfo(source).isFile()) {
    ShowDefaultPointer();
    message(QStringLiteral("There is no ") + backupCategoryTitle(code, year).value_or(QString()) +
                QStringLiteral(" to back up!"),
            64, QStringLiteral("Backup"));
    return BackupOutcome::Failed;
  }
  ShowBusyPointer();
  // Each copy replaces the old one only once it is whole and read back.
  auto copyOrAsk = [&](const QString& from, const QString& copyName) {
    while (!copyWholeFile(from, inDestination(destination, copyName))) {
      ShowDefaultPointer();
      if (PromptBlankBackupDisk() != AnswerOk) {
        ShowBackupCancelled(host);
        return false;
      }
      ShowBusyPointer();
    }
    return true;
  };
  if (!copyOrAsk(source, y + QLatin1String(n->copy))) return BackupOutcome::Cancelled;
  host.setStatusText(QStringLiteral("Making ") + y + QLatin1String(n->status) + QStringLiteral(" Backup Disk #1"));
  bool cancelled = false;
  host.closingProgress([&] {
    if (*n->rowCount == '\0') return;
    const QString rows = ProgramFolder::findInFolder(programFolder, y + QLatin1String(n->rowCount));
    cancelled = !copyOrAsk(rows, y + QLatin1String(n->rowCopy));
  });
  if (cancelled) return BackupOutcome::Cancelled;
  syncDestination(destination);
  ShowDefaultPointer();
  return BackupOutcome::Completed;
}

}  // namespace qm::backup
