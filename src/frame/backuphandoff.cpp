/*
 * Stores a backup or restore request in the shared ProgramState and then shows the backup screen
 * modally, so the values must be in place before showScreen runs. The two menu commands at the end
 * use the same hand-off with the company documents codes and then set the default pointer.
 */
#include "frame/backuphandoff.h"

#include "frame/programstate.h"
#include "frame/screen.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"

namespace qm {

bool isYearFileCategory(int code) { return (code >= 32 && code <= 37) || (code >= 44 && code <= 47); }

std::optional<QString> backupCategoryTitle(int code, int year) {
  const QString y = QString::number(year);
  // Taking off code % 2 gives a restore code the title of its backup code: 33 becomes 32, the
  // daily planner. Negative codes are mapped first, because -1 % 2 is -1 in C++ and -1 would
  // otherwise become 0, the company documents.
  switch (code < 0 ? -1 : code - code % 2) {
    case CategoryCompanyDocuments: return QStringLiteral("User Created Files");
    case CategoryEmployeeInformation: return QStringLiteral("Employee Information Files");
    case CategoryVehicleMaintenance: return QStringLiteral("Vehicle Maintenance Tracker Files");
    case CategoryDailyPlanner: return y + QStringLiteral(" Daily Planner File");
    case CategoryBudget: return y + QStringLiteral(" Budget File");
    case CategoryAddressBook: return QStringLiteral("Address Book Files");
    case CategoryDocumentImages: return QStringLiteral("Document Images Files");
    case CategorySickLeave: return y + QStringLiteral(" Employee Sick Leave File");
    case CategoryVacation: return y + QStringLiteral(" Employee Vacation File");
    default: return std::nullopt;
  }
}

bool BackupRestoreHandOff(int code, std::optional<int> year) {
  ProgramState& s = programState();
  s.BackupMode = qint16(code % 2 == 1 ? BackupModeRestore : BackupModeBackup);
  s.BackupCategoryCode = qint16(code);
  // Without a year, BackupYear keeps what an earlier request left there.
  if (year) s.BackupYear = qint16(*year);
  if (showScreen(QString::fromLatin1(kBackupScreenName), ShowMode::Modal)) return true;
  // Without a backup screen nobody would clear the request.
  s.BackupCategoryCode = 0;
  s.BackupMode = 0;
  message(QStringLiteral("Backup and restore are not available in this version of Quillmere."), 64,
          QStringLiteral("Backup/Restore"));
  return false;
}

}  // namespace qm

namespace qm {

void BackupUserCreatedFiles() {
  BackupRestoreHandOff(CategoryCompanyDocuments, 0);
  showDefaultPointer();
}

void RestoreUserCreatedFiles() {
  BackupRestoreHandOff(CategoryCompanyDocuments + 1, std::nullopt);
  LetPendingEventsRun();
  showDefaultPointer();
}

}  // namespace qm
