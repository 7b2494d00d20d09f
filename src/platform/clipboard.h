#pragma once
// Putting a copied text on the system clipboard. Another program may hold the clipboard or
// take it back at once, so the copy reads the clipboard again and says whether it holds the
// text, for the screen's confirmation or its "could not be copied" message.
#include <QString>

namespace qm {

// Clears the clipboard and puts text on it; true when the clipboard then holds text.
bool putTextOnClipboard(const QString& text);

}  // namespace qm
