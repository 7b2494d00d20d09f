#pragma once
// The program's style: the platform's own, with a menu bar title that the keyboard marks
// (after F10 or Alt alone, or after Esc out of its menu) drawn as marked, so a user who
// walks the menu bar by the arrows sees where they are before any menu opens.

namespace qm::ui {

// Lays the program's style over the application's current one, once.
void installProgramStyle();

}  // namespace qm::ui
