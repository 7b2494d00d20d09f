#pragma once
// The company documents: the settings set on the first disk, the documents file by file
// across disks, the report and archive lists with the files they name on the last disk;
// and their restore.
#include "backup/backupengine.h"

namespace qm::backup {

// The document of an index from 0 to 162 ("EmployComment0.Fl2" for 47); empty for none.
QString companyDocumentName(int index);

BackupOutcome backupCompanyDocuments(BackupRun& run);
BackupOutcome restoreCompanyDocuments(BackupRun& run);

}  // namespace qm::backup
