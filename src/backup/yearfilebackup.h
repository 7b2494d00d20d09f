#pragma once
// The budget, sick-leave and vacation years: whole-file copies of the year file (and the
// leave kinds' row-count file) on one disk, and their restore.
#include "backup/backupengine.h"

namespace qm::backup {

// True for the budget, sick-leave and vacation categories (backup or restore code).
bool isWholeYearFileCategory(int code);

// Copies the year file (and for the leave kinds its row-count file) to the disk. A missing
// year file is reported and nothing is written; a copy that fails asks for a blank disk,
// whose Cancel ends the run as cancelled.
BackupOutcome backupWholeYearFile(BackupRun& run);
// Reads the copies from the disk and replaces the year's files with them; a disk without
// them gives the disk error and the confirmation again.
BackupOutcome restoreWholeYearFile(BackupRun& run);

}  // namespace qm::backup
