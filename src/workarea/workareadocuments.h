#pragma once
// The document panel on the work area: the host the panel reaches the screen through, and
// the panel's steps in the shell's order.
namespace qm {

class WorkAreaScreen;

// Creates the document panel in the editor panel and the strip and fills the shell's
// document steps and menu commands. Run once, while the work area is built.
void attachDocumentPanel(WorkAreaScreen& workArea);

}  // namespace qm
