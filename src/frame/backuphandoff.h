#pragma once
// The hand-off of a backup or restore request to the backup screen: the caller puts a
// category code, a mode and, for a year-file category, the year into the program state
// and shows "Backup1" modally; the backup screen reads them when it loads and sets the
// code and the mode back to 0 when it closes.
#include <QString>
#include <optional>

namespace qm {

// Even codes back up a category; the next odd code restores it.
enum BackupCategory : int {
  CategoryCompanyDocuments = 0,
  CategoryEmployeeInformation = 2,
  CategoryVehicleMaintenance = 26,
  CategoryDailyPlanner = 32,
  CategoryBudget = 36,
  CategoryAddressBook = 38,
  CategoryDocumentImages = 40,
  CategorySickLeave = 44,
  CategoryVacation = 46,
};

inline constexpr int BackupModeBackup = 0;
inline constexpr int BackupModeRestore = 99;

inline constexpr const char* kBackupScreenName = "Backup1";

// True for the categories whose files are one year's (codes 32 to 37 and 44 to 47).
bool isYearFileCategory(int code);
// The title the backup screen shows for a code ("User Created Files", "2014 Daily Planner
// File", ...); nothing for a code that no command hands over.
std::optional<QString> backupCategoryTitle(int code, int year);

// Sets the mode (restore for an odd code), the code and, when year is given, the year,
// then shows the backup screen modally. False, with a message, when this build has no
// backup screen.
bool BackupRestoreHandOff(int code, std::optional<int> year);

}  // namespace qm

namespace qm {

// The "&Backup User Created Files" and "&Restore User Created Files" items of the
// Utilities menus: the company documents category, then the default pointer.
void BackupUserCreatedFiles();
void RestoreUserCreatedFiles();

}  // namespace qm
