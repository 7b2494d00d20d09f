#include "workarea/workareatodo.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>

#include "frame/programstate.h"
#include "panels/gridbackgroundselector.h"
#include "panels/printpreviewpanel.h"
#include "panels/spreadsheetexportpanel.h"
#include "platform/grid/gridcontrol.h"
#include "platform/spell/spellchecker.h"
#include "todolist/todopanel.h"
#include "workarea/workareascreen.h"

namespace qm {
namespace {

class WorkAreaToDoHost : public QObject, public ToDoHost {
 public:
  // The screen is the host's QObject parent and so owns it, which is why the attachment keeps no
  // pointer for deletion.
  explicit WorkAreaToDoHost(WorkAreaScreen& wa) : QObject(&wa), wa_(wa) {}

  // Hands out the shared field itself, so a mark the panel sets is what hasUnsavedChanges() of the
  // screen reads.
  int& UnsavedChangesFlag() override { return wa_.fields().UnsavedChangesFlag; }
  bool printOptionsShown() const override { return wa_.printOptionsShown(); }
  void OptionsPopupMenu(Qt::MouseButton button, QPoint at) override { wa_.OptionsPopupMenu(button, at); }
  QAction* action(ToDoMenuItem item) const {
    switch (item) {
      case ToDoMenuItem::DeleteItem: return wa_.mODel;
      case ToDoMenuItem::ClearGrid: return wa_.mOCl;
      case ToDoMenuItem::InsertRow: return wa_.mOIn;
      case ToDoMenuItem::Save: return wa_.mOSave;
    }
    // A value outside the four items gives null; setMenuItemEnabled() then does nothing and
    // menuItemEnabled() answers false.
    return nullptr;
  }
  void setMenuItemEnabled(ToDoMenuItem item, bool on) override {
    if (QAction* a = action(item)) a->setEnabled(on);
  }
  bool menuItemEnabled(ToDoMenuItem item) const override {
    const QAction* a = action(item);
    return a && a->isEnabled();
  }
  void showCoverPanel() override {
    wa_.SSPanel10->show();
    wa_.SSPanel10->raise();
    wa_.SSPanel10->setFocus();
  }
  void showToDoSectionButtonUnselected() override {
    if (ui::CommandButton* b = wa_.SSCommand11(1)) {
      b->setForeColour(ui::kOtherCaptionColour);
      b->setBevelWidth(2);
      b->setCursor(ui::handCursor());
    }
  }
  // The tab tips are padded with spaces, as in "  Company Data  ", so the title is trimmed first.
  // A tab without a tip leaves it empty and falls back to "Company Data".
  void setCaptionToMainTab() override {
    const QString title = WorkAreaScreen::tabToolTip(wa_.fields().CurrentMainTab).trimmed();
    wa_.setWindowTitle(title.isEmpty() ? QStringLiteral("Company Data") : title);
  }
  void resetSectionMark() override { wa_.fields().PressedSectionIndex = 99; }
  void openToDoPrintOptions() override { wa_.mOprint->trigger(); }
  void clearPrintFontButtonTip() override {
    if (ui::CommandButton* b = wa_.SSPanel80->command(0)) b->setToolTip(QString());
  }
  QString gridBackgroundChoice() const override { return wa_.GridBackgroundChoice().toString(); }
  QColor normalTextBoxColour() const override { return wa_.Text2->palette().color(QPalette::Base); }
  SpellChecker& spellChecker() override { return *wa_.VSSpell1(); }
  QWidget* helpWindowOwner() override { return &wa_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && watched == wa_.SSPanel3(1) && wa_.ToDoPanel1)
      wa_.ToDoPanel1->setGeometry(wa_.SSPanel3(1)->rect());
    return QObject::eventFilter(watched, e);
  }

 private:
  WorkAreaScreen& wa_;
};

}  // namespace

ToDoPanel* attachToDoPanel(WorkAreaScreen& wa) {
  auto* host = new WorkAreaToDoHost(wa);
  ui::Panel3D* place = wa.SSPanel3(1);
  auto* panel = new ToDoPanel(*host, place);
  // The panel fills its place, hidden or shown, as the window scales it.
  panel->setGeometry(place->rect());
  place->installEventFilter(host);
  wa.SSPanel9->addGrid(panel->VSGd2());

  // The export panel SSPanel7 over the to-do grid, centred on the work area; its "Close"
  // is the work area's tab 5.
  SpreadsheetExportPanel* exporter = panel->exportPanel(wa.client());
  // The screen is the connection's context object, so Qt drops the connection when the screen is
  // destroyed.
  QObject::connect(exporter, &SpreadsheetExportPanel::closed, &wa, [&wa] { wa.SelectMainTab(5); });

  // The closures below keep bare pointers to the panel and the export panel, so neither may be
  // deleted while a slot or menu command can still run.
  ToDoPanelSteps& steps = wa.toDo;
  steps.onLoad = [&wa, panel] {
    panel->setColours(wa.Label2->backColour(), wa.Text2->palette().color(QPalette::Base));
    panel->VSGd2()->setForeColour(wa.VSGd1->foreColour());
  };
  steps.onActivate = [&wa, panel] {
    // A hidden place gets no resize events: the panel takes its size here.
    panel->setGeometry(wa.SSPanel3(1)->rect());
    // Stays without a value outside full-screen display, which tells the panel that no editor
    // width applies.
    std::optional<int> editorWidth;
    if (programState().DisplayMode == DisplaySize::FullScreen) editorWidth = wa.SSPanel1->width();
    panel->ActivateToDoPanel(editorWidth);
  };
  steps.openSection = [panel] { panel->OpenToDoSection(); };
  steps.HideToDoDatePicker = [panel] { panel->HideToDoDatePicker(); };
  steps.CloseToDoDatePickerOnEscape = [panel] { return panel->CloseToDoDatePickerOnEscape(); };
  steps.gridHighlightOn = [panel] { return panel->cellEditing() != 0; };
  steps.hideExportPanel = [exporter] { exporter->hide(); };
  steps.exportPanelShown = [exporter] { return exporter->isVisible(); };
  steps.SaveToDoList = [panel] { panel->SaveToDoListQuietly(); };
  steps.SpellCheckToDoList = [panel] { panel->SpellCheckToDoList(); };
  steps.PrintToDoList = [panel](PrintLayout& layout) { panel->PrintToDoList(layout); };

  wa.setMenuCommand(wa.mODel, [panel] { panel->DeleteToDoRow(); });
  wa.setMenuCommand(wa.mOCl, [panel] { panel->ClearToDoGrid(); });
  wa.setMenuCommand(wa.mOIn, [panel] { panel->InsertToDoRow(); });
  wa.setMenuCommand(wa.mUExport, [&wa, panel, exporter] {
    QWidget* c = wa.client();
    // Centred again at each opening, since the work area may have changed size: a client 800 wide
    // and a panel 500 wide give a left edge of 150.
    exporter->move((c->width() - exporter->width()) / 2, (c->height() - exporter->height()) / 2);
    panel->ShowSpreadsheetExport(wa.fields().SectionNumber == 1);
  });
  return panel;
}

}  // namespace qm
