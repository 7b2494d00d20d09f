#pragma once
// What the document panel needs of the screen that carries it. The work area implements
// it; tests build the panel with a host of their own.
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace qm {

class SpellChecker;

// The menu items of the screen's "&Options" menu that the panel enables and disables.
enum class DocumentMenuItem { Save, Archive, Print, Font, Spell, Thesaurus, ButtonTitles, Clipboard };

class DocumentPanelHost {
 public:
  virtual ~DocumentPanelHost() = default;

  // Gives a control of the panel its design name and its rectangle in twips inside its
  // parent; the screen keeps it in its proportional layout. By default at 15 twips a pixel.
  virtual void placeControl(QWidget* w, const QString& name, const QRect& twips);

  // The screen's one change mark, shared with the to-do list: 0 nothing unsaved, 1 changed,
  // 22 a new report name typed.
  virtual int unsavedChangesFlag() const = 0;
  virtual void setUnsavedChangesFlag(int value) = 0;

  // The section shown, and the one last switched to (99: none, so any button opens again).
  virtual int sectionNumber() const = 0;
  virtual void setPressedSectionIndex(int index) = 0;
  // The window title of the open section and the caption of its button.
  virtual QString sectionCaption() const = 0;
  virtual QString sectionButtonCaption() const = 0;
  // The hover text of the pressed main tab, with its blanks.
  virtual QString mainTabHoverText() const = 0;
  virtual QString windowCaption() const = 0;
  virtual void setWindowCaption(const QString& caption) = 0;
  // Runs the section switch for a section (0 only resets the section buttons' looks).
  virtual void switchSection(int index) = 0;
  // Closing the panel: every section button gets its resting pointer, and the button of
  // the closed section its resting caption colour and weight.
  virtual void restSectionButtons(int closedSection) = 0;
  // The cover panel of section buttons, shown with the focus.
  virtual void showCoverPanel() = 0;
  // The caption of the document-button strip.
  virtual void setStripCaption(const QString& caption) = 0;

  virtual void setMenuItemEnabled(DocumentMenuItem item, bool enabled) = 0;
  virtual bool menuItemEnabled(DocumentMenuItem item) const = 0;
  // Whether the print options panel is shown.
  virtual bool printOptionsShown() const = 0;
  // Pops up the "&Options" menu at a point of the screen.
  virtual void popUpOptionsMenu(QPoint globalPos) = 0;
  virtual void beep() = 0;

  // The screen's one spell checker, loaded with the auto-replace pairs.
  virtual SpellChecker& spellChecker() = 0;
  // The screen window (help and dialogs are shown over it).
  virtual QWidget* window() = 0;

  // The saves of the sections that are not documents: the to-do list (section 1) and the
  // reports (9 to 11). Each tells whether it wrote what it had to.
  virtual void saveToDoList() = 0;
  virtual void saveReport() {}
};

}  // namespace qm
