#pragma once
// The backup of one year's budget or leave file: whole-file copies into the destination.
#include <QString>
#include <functional>

namespace qm::backup {

enum class BackupOutcome { Completed, Cancelled, Failed };

// What a backup run needs of the screen that runs it.
class BackupHost {
 public:
  virtual ~BackupHost() = default;
  virtual void setStatusText(const QString& text) = 0;
  // The short closing display of a run; between its end and hiding the bar, then runs.
  virtual void closingProgress(const std::function<void()>& then) = 0;
};

// The messages the categories share; the answer of the blank-disk prompt (1 OK, 2 Cancel).
int PromptBlankBackupDisk();
void ShowBackupCancelled(BackupHost& host);

// True for the budget, sick-leave and vacation categories (backup or restore code).
bool isWholeYearFileCategory(int code);

// Copies the year file (and for the leave kinds its row-count file) of the category to the
// destination. A missing year file is reported and nothing is written; a copy that fails
// asks for a blank disk, whose Cancel ends the run as cancelled.
BackupOutcome backupWholeYearFile(int code, int year, const QString& programFolder, const QString& destination,
                                  BackupHost& host);

}  // namespace qm::backup
