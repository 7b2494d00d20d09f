#pragma once
// The planner year: its 431 day records copied one by one, across disks when one is full,
// with a description file on each disk; and its restore.
#include "backup/backupengine.h"

namespace qm::backup {

BackupOutcome backupPlannerYear(BackupRun& run);
BackupOutcome restorePlannerYear(BackupRun& run);

}  // namespace qm::backup
