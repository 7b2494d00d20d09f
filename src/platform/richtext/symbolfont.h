#pragma once
// The Symbol font's own encoding: the characters its codes 0x20 to 0xFF stand for, as
// documents of other word processors use them, and the way back.
#include <QtGlobal>

namespace qm {

// The character of a code of the Symbol font; 0 where the font has none.
char16_t symbolFontCharacter(quint8 code);
// The code of the Symbol font that shows c; -1 where it has none.
int symbolFontCode(char16_t c);

}  // namespace qm
