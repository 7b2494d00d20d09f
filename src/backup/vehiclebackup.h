#pragma once
// The vehicles: the vehicle list copied record by record and each kind of per-vehicle file
// packed into one bundle file, a line a slot, across disks when one is full; and their
// restore.
#include "backup/backupengine.h"

namespace qm::backup {

// The text of one slot's line of a bundle: every item followed by the character 3, then
// "DXEnd" and a character 3, blanks trimmed at both ends; "DXEnd" for a missing or empty
// file. Inside an item the character 4 escapes what the line cannot carry: 4 itself, 3, CR,
// LF and an item that is exactly "DXEnd". infoItems, when above 0, is the number of items
// an information file gives (the last one repeated when the file holds fewer).
QString vehicleBundleText(const std::optional<QByteArray>& file, int infoItems);
// The slot's line as the bundle file holds it: vehicleBundleText as one quoted text line.
QByteArray vehicleBundleLine(const std::optional<QByteArray>& file, int infoItems);
// The items of a whole bundle line, or nothing when the line is not whole (no closing
// "DXEnd"). "DXEnd" alone gives an empty list and no file.
std::optional<QStringList> vehicleBundleItems(const QString& text);

BackupOutcome backupVehicleFiles(BackupRun& run);
BackupOutcome restoreVehicleFiles(BackupRun& run);

}  // namespace qm::backup
