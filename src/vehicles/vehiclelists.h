#pragma once
// The pick lists of the tracker's top row: the years 2050 down to 1960, the 43 makes in
// their order, and each make's models in the order they are added.
#include <QStringList>
#include <vector>

namespace qm::vehicles {

QStringList yearListEntries();
QStringList makeListEntries();
// The models of make index 0 to 42 (its position in the make list); empty outside.
QStringList modelListEntries(int makeIndex);

}  // namespace qm::vehicles
