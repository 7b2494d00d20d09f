#pragma once
// The record stores (business contacts, employees, document images): the name index (and
// the employees' picture paths) copied whole on the first disk, the record files copied
// record by record into numbered backup files across disks; and their restore, which gives
// every record back its number.
#include "backup/backupengine.h"

namespace qm::backup {

// True for the record-store categories (backup or restore code).
bool isRecordStoreCategory(int code);

// The highest record number the index names (deleted and unwritten entries name none), 0 for
// an empty or missing index; numbers above the stores' bound of 50,000 are not counted.
int recordStoreCount(const QByteArray& index);

BackupOutcome backupRecordStore(BackupRun& run);
BackupOutcome restoreRecordStore(BackupRun& run);

}  // namespace qm::backup
