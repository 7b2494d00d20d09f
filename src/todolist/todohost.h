#pragma once
// What the to-do panel needs of the screen it sits on. The work area implements it; tests
// give the panel a host of their own.
#include <QColor>
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace qm {

class SpellChecker;

// The items of the screen's "&Options" menu that the to-do list switches.
enum class ToDoMenuItem {
  DeleteItem,  // mODel "&Delete Item from Grid"
  ClearGrid,   // mOCl "&Clear Grid"
  InsertRow,   // mOIn "&Insert Row"
  Save,        // mOSave "&Save"
};

class ToDoHost {
 public:
  virtual ~ToDoHost() = default;

  // The screen's one change mark, shared with its documents.
  virtual int& UnsavedChangesFlag() = 0;
  // Whether the print options panel shows.
  virtual bool printOptionsShown() const = 0;
  // The release of a mouse button over one of the panel's controls: the right button pops
  // up the screen's "&Options" menu at globalPos; any other does nothing.
  virtual void OptionsPopupMenu(Qt::MouseButton button, QPoint globalPos) = 0;
  virtual void setMenuItemEnabled(ToDoMenuItem item, bool enabled) = 0;
  virtual bool menuItemEnabled(ToDoMenuItem item) const = 0;

  // Leaving the section: the cover over the section panels shown and given the focus, the
  // to-do section button in its unselected look, the window caption back to the current
  // main tab's hover text, and the mark of the section last opened reset (99) so that the
  // section opens and reloads when chosen again.
  virtual void showCoverPanel() = 0;
  virtual void showToDoSectionButtonUnselected() = 0;
  virtual void setCaptionToMainTab() = 0;
  virtual void resetSectionMark() = 0;

  // Opens the print options for the to-do list (the screen's print command).
  virtual void openToDoPrintOptions() = 0;
  // Empties the hover text of the print panel's font button.
  virtual void clearPrintFontButtonTip() = 0;
  // The grid background chosen on the screen: "WP1" to "WP16" for a picture tile.
  virtual QString gridBackgroundChoice() const = 0;
  // The normal background of the screen's text boxes (its Text2).
  virtual QColor normalTextBoxColour() const = 0;
  // The screen's one spell checker.
  virtual SpellChecker& spellChecker() = 0;
  // The window help topics are opened for.
  virtual QWidget* helpWindowOwner() = 0;
};

}  // namespace qm
