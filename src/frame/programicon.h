#pragma once
// The program's emblem: the Start Screen's round quill, shipped at the usual icon sizes in
// the desktop folder of the shipped files (the icons that the desktop entry names).
#include <QIcon>

namespace qm {

// The emblem at every shipped size; an empty icon when none is shipped.
QIcon programIcon();
// Makes the emblem the icon of every window of the program (once).
void useProgramIcon();

}  // namespace qm
