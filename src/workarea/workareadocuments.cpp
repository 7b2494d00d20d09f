/*
 * Connects the document and report panels to the work area screen in both directions.
 * WorkAreaDocumentHost answers the panels' requests by passing them to the screen's fields, menu
 * items and controls, while attachDocumentPanel fills the screen's documents steps and menu
 * commands with calls into the panels. Section number, captions and the unsaved flag stay in the
 * screen's fields and are read through the host at each call. The archive view mode is held on
 * both sides and is copied across by the steps that use or change it.
 */
#include "workarea/workareadocuments.h"

#include <QAction>

#include "documents/documentpanel.h"
#include "documents/reportpanel.h"
#include "frame/screen.h"
#include "frame/sharedprocedures.h"
#include "panels/printpreviewpanel.h"
#include "platform/richtext/richtextbox.h"
#include "platform/spell/spellchecker.h"
#include "workarea/workareascreen.h"

namespace qm {
namespace {

// Keeps no copy of the screen's state, so the panels see the current values at each call. It holds
// the screen by reference, and the screen must outlive it.
class WorkAreaDocumentHost : public DocumentPanelHost {
 public:
  explicit WorkAreaDocumentHost(WorkAreaScreen& wa) : wa_(wa) {}

  void placeControl(QWidget* w, const QString& name, const QRect& twips) override { wa_.place(w, name, twips); }
  int unsavedChangesFlag() const override { return wa_.fields().UnsavedChangesFlag; }
  void setUnsavedChangesFlag(int v) override { wa_.fields().UnsavedChangesFlag = v; }
  int sectionNumber() const override { return wa_.fields().SectionNumber; }
  void setPressedSectionIndex(int i) override { wa_.fields().PressedSectionIndex = i; }
  QString sectionCaption() const override { return wa_.fields().SectionCaption; }
  QString sectionButtonCaption() const override { return wa_.fields().SectionButtonCaption; }
  QString mainTabHoverText() const override { return WorkAreaScreen::tabToolTip(wa_.fields().CurrentMainTab); }
  QString windowCaption() const override { return wa_.windowTitle(); }
  void setWindowCaption(const QString& c) override { wa_.setWindowTitle(c); }
  void switchSection(int index) override { wa_.SwitchSection(index); }
  void restSectionButtons(int closed) override {
    for (int i = 0; i < WorkAreaScreen::kSectionCount; ++i)
      if (ui::CommandButton* b = wa_.SSCommand11(i)) b->setCursor(ui::handCursor());
    // The closed section's button back at rest, so that pressing it opens the section again.
    if (ui::CommandButton* b = wa_.SSCommand11(closed)) {
      b->setForeColour(ui::kOtherCaptionColour);
      b->setBevelWidth(2);
    }
  }
  void showCoverPanel() override {
    wa_.SSPanel10->show();
    wa_.SSPanel10->raise();
    wa_.SSPanel10->setFocus();
  }
  void setStripCaption(const QString& c) override { wa_.SSPanel3(2)->setCaption(c); }
  // One place ties each menu item to its action. A value outside the list gives null, which the
  // callers take as nothing to enable and as not enabled.
  QAction* action(DocumentMenuItem item) const {
    switch (item) {
      case DocumentMenuItem::Save: return wa_.mOSave;
      case DocumentMenuItem::Archive: return wa_.mOArchive;
      case DocumentMenuItem::Print: return wa_.mOprint;
      case DocumentMenuItem::Font: return wa_.mOFont;
      case DocumentMenuItem::Spell: return wa_.mOSpell;
      case DocumentMenuItem::Thesaurus: return wa_.mOThes;
      case DocumentMenuItem::ButtonTitles: return wa_.mORATitle;
      case DocumentMenuItem::Clipboard: return wa_.mOClip;
    }
    return nullptr;
  }
  void setMenuItemEnabled(DocumentMenuItem item, bool on) override {
    if (QAction* a = action(item)) a->setEnabled(on);
  }
  bool menuItemEnabled(DocumentMenuItem item) const override {
    const QAction* a = action(item);
    return a && a->isEnabled();
  }
  bool printOptionsShown() const override { return wa_.printOptionsShown(); }
  void popUpOptionsMenu(QPoint p) override { wa_.OptionsPopupMenu(Qt::RightButton, p); }
  void beep() override { SoundBeep(); }
  // Looked up at each call, so the screen's own checker is used as soon as it exists. A reference
  // taken before that refers to the spare and does not change over.
  SpellChecker& spellChecker() override { return wa_.VSSpell1() ? *wa_.VSSpell1() : spare_; }
  QWidget* window() override { return &wa_; }
  void saveToDoList() override {
    // The to-do step may be unset; then there is nothing to call and the request passes quietly.
    if (wa_.toDo.SaveToDoList) wa_.toDo.SaveToDoList();
  }
  void saveReport() override {
    if (reports) reports->SaveReport();
  }

  // Set after construction, because the ReportPanel needs the host first. Until then saveReport
  // does nothing. The host does not delete it.
  ReportPanel* reports = nullptr;

 private:
  WorkAreaScreen& wa_;
  SpellChecker spare_;  // until the work area's load has made its checker
};

}  // namespace

// Builds the host, then the document panel on it, then the report panel on both; each needs the
// one before. The steps and commands set here keep pointers to the panels and some a reference to
// the screen, so they may run only while those exist.
void attachDocumentPanel(WorkAreaScreen& wa) {
  auto* host = new WorkAreaDocumentHost(wa);
  auto* panel = new DocumentPanel(*host, wa.SSPanel1, wa.SSPanel3(2));
  wa.place(panel, QStringLiteral("DocumentPanel"),
           QRect(0, 0, DocumentPanel::DesignWidth, DocumentPanel::DesignHeight));
  // The host is deleted from the panel's destroyed signal, which Qt sends from the QObject
  // destructor, so the host is still there while DocumentPanel's own destructor runs.
  QObject::connect(panel, &QObject::destroyed, [host] { delete host; });
  auto* reports = new ReportPanel(*panel, *host);
  host->reports = reports;

  DocumentPanelSteps& s = wa.documents;
  // The mode is copied from the screen first so that the grid is laid out for the mode the screen
  // holds now, not the one the panel last had.
  s.LayOutSafeguardGrid = [&wa, panel] {
    panel->ArchiveViewMode = wa.fields().ArchiveViewMode;
    panel->LayOutSafeguardGrid(wa.Label1->backColour(), wa.VSGd1);
  };
  s.SaveWorkArea = [panel] { panel->SaveWorkArea(); };
  s.buttonTitlePanelShown = [panel] { return panel->SSPanel4()->isVisible(); };
  s.SaveButtonTitles = [panel](int i) { panel->SaveButtonTitles(i); };
  s.disclaimerViewSelected = [panel] { return panel->howToUseSelected(); };
  s.editorText = [panel] { return panel->Rtext3()->text(); };
  // Clears both labels whatever section is being opened; the index is not used.
  s.beginSwitch = [panel](int) {
    panel->Label5()->setCaption(QString());
    panel->Label7()->setCaption(QString());
  };
  s.emptyEditor = [panel] {
    // The marker is 9 only while the text is emptied, so code that runs during setText can tell
    // this from typing. It has to go back to 0, or later edits would be taken the same way.
    panel->SkipNextChangeMarker = 9;
    panel->Rtext3()->setText(QString());
    panel->SkipNextChangeMarker = 0;
  };
  // The document panel enters the section before the report panel, and the mode and title are
  // copied to the screen only after both, so that the screen gets their final values.
  s.sectionSteps = [&wa, panel, reports](int section) {
    panel->EnterSection(section);
    reports->EnterSection(section);
    wa.fields().ArchiveViewMode = panel->ArchiveViewMode;
    wa.fields().ArchiveTitle = panel->ArchiveTitle;
  };
  s.finishSwitch = [panel, reports](int index) {
    // Sections above 1 need nothing more here. For 0 and 1 both panels enter section 0, in the
    // same order as in sectionSteps.
    if (index > 1) return;
    panel->EnterSection(0);
    reports->EnterSection(0);
  };

  wa.setMenuCommand(wa.mOSave, [panel] { panel->MenuSave(); });
  wa.setMenuCommand(wa.mOFont, [panel] { panel->MenuFontSelect(); });
  wa.setMenuCommand(wa.mOThes, [panel] { panel->MenuThesaurus(); });
  wa.setMenuCommand(wa.mOClip, [panel] { panel->CopyDocumentToClipboard(); });
  wa.setMenuCommand(wa.mOArchive, [reports] { reports->CreateArchive(); });
  wa.setMenuCommand(wa.mOArchiveV, [&wa, panel, reports] {
    // An open SSPanel80 is closed before the archives are shown, and the mode is copied back
    // afterwards because ViewArchives may change it in the panel.
    if (wa.SSPanel80->isShown()) wa.SSPanel80->hidePanel();
    reports->ViewArchives();
    wa.fields().ArchiveViewMode = panel->ArchiveViewMode;
  });
  wa.setMenuCommand(wa.mORATitle, [panel] { panel->ShowButtonTitlesPanel(); });
  // Section 1 has its text in the to-do list, so the check goes there instead of to the document
  // panel. Section and step are looked up when the command runs, so the to-do step may be set
  // after this function has returned.
  wa.setMenuCommand(wa.mOSpell, [&wa, panel] {
    if (wa.fields().SectionNumber != 1) panel->SpellCheckMenu();
    else if (wa.toDo.SpellCheckToDoList) wa.toDo.SpellCheckToDoList();
  });
}

}  // namespace qm
