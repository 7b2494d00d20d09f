#pragma once
// The to-do panel on the work area: the host the panel reaches the screen through, the
// panel's steps in the shell's order, its menu commands and the export panel.
namespace qm {

class ToDoPanel;
class WorkAreaScreen;

// Creates the to-do panel in SSPanel3(1) and the export panel SSPanel7, and fills the
// shell's to-do steps and menu commands. Run once, while the work area is built.
ToDoPanel* attachToDoPanel(WorkAreaScreen& workArea);

}  // namespace qm
