#pragma once
// Checks of a screen as it shows, driven by key events alone, for the walks over every
// screen: Tab and Shift+Tab reach the same stops, an option group on its ticked option; F10
// and the arrows reach every item of every menu of the menu bar.
#include <string>

#include "frame/screen.h"

namespace qm::test {

// Walks the screen twice round with Tab and twice round with Shift+Tab from its first stop
// (Ctrl+Tab out of a control that takes Tab itself, Ctrl+Shift+Tab out of a grid that walks
// back with Shift+Tab): both reach every stop, one the reverse of the other, and an option
// of a group is reached only as its group's ticked option (or the first, when none is).
void checkTabWalkBothWays(Screen* s, const std::string& where);

// F10 gives the menu bar the keyboard with its first menu marked and no menu open; Right
// walks the titles and Down opens each menu with its first item marked; Down walks every item
// (Right opens an item's own menu, Left closes it); Esc closes the menu with its title still
// marked, and Esc again gives the focus back to the control that had it. Nothing for a
// screen without a shown menu bar.
void checkMenuWalk(Screen* s, const std::string& where);

}  // namespace qm::test
