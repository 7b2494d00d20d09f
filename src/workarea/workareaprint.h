#pragma once
// The work area's printing: the three openings of its print options panel (the to-do list,
// the chosen document with its section boxes, and the empty panel of the blank state), the
// section printout and the editor printout of a document, the print-all of every saved
// company document with its progress panel, and the rule that lays the preview out again
// after a new printer font or page set-up.
//
// The section boxes and the to-do boxes act on the user's clicks only (QCheckBox::clicked):
// the program's own ticking and unticking never runs their handling.
#include <QMarginsF>
#include <QObject>
#include <array>
#include <optional>

#include "panels/printpreviewpanel.h"

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QTextDocument;

namespace qm {

class DocumentPanel;
class ToDoPanel;
class WorkAreaScreen;
namespace ui {
class Label;
class Panel3D;
}  // namespace ui

class WorkAreaPrinting : public QObject {
  Q_OBJECT

 public:
  // Margins (twips) the document print options open with until the user has chosen some
  // in "Page &Setup", and the print-all's own.
  static constexpr QMarginsF DocumentMargins{350, 300, 350, 600};  // left, top, right, bottom
  static constexpr QMarginsF PrintAllMargins{750, 600, 650, 600};
  // The document heading starts a new page when the position is past page height less this.
  static constexpr double DocumentHeadingRoom = 1200;

  WorkAreaPrinting(WorkAreaScreen& workArea, DocumentPanel* documents, ToDoPanel* toDo);

  // ---- The work area's load: section boxes 3 and 4 and both to-do boxes ticked, the to-do
  // printout's date line and grid lines on.
  void onLoad();

  // ---- Openings.
  void ShowPrintOptions();          // "&Print Options" of the menu (and the to-do list's button)
  void ShowDocumentPrintOptions();  // "&Print Options" of the editor panel
  void ShowBlankPrintOptions();

  // ---- Box handlers (the user's clicks).
  void ToggleDocumentSection(int index);
  void SetToDoPrintOptions(int index);

  // ---- Layouts.
  void PrintDocumentSections();
  void LayOutDocumentSections();
  void PrintEditorText();
  void PrintToDoList();
  void PrintAllDocuments();
  void PrintAll2();
  // The two menu commands: the progress panel over the print options, the section boxes
  // cleared, the print-all's page settings, then the print-all with or without page breaks.
  void PrintAllCommand(bool pageBreaks);

  // After "Printer &Font" and "Page &Setup": the print-all again, the editor's text, the
  // to-do list or the document's sections, by the marker and the section shown.
  void RelayPreview(PrintPreviewPanel::Relay why);

  // ---- Controls.
  QCheckBox* SSCheck80(int index) const;               // 0 to 5; 3 to 5 are the section boxes
  QCheckBox* SSCheck81(int index) const;               // 0 "As of" date, 1 grid lines
  QGroupBox* sectionFrame() const { return frame2_; }  // SSFrame80(2)
  QGroupBox* toDoFrame() const { return frame3_; }     // SSFrame80(3)
  ui::Panel3D* SSPanel6() const { return panel6_; }
  ui::Label* Label14() const { return label14_; }
  QProgressBar* ProgressBar1() const { return bar_; }

  static inline const QString NoEntriesText = QStringLiteral("There are currently No Entries to Print!");
  static inline const QString ProgressCaption = QStringLiteral("Print All Current Policies and Documents");
  static inline const QString ProgressNotice = QStringLiteral(
      "Prior to printing - all current policies will be loaded into the Print Preview screen - this may take a "
      "couple of minutes to accomplish.  Once completed you can then review them and click on the Print Button to "
      "Print all of them at one time.");
  static inline const QString FontButtonTip = QStringLiteral(
      "Only works with the Implementation specicfication, References in Rule and Additional Information of this "
      "portion of the program!");

 private:
  void build();
  void runPrintAll(bool pageBreaks);
  void showPrintAllItems(bool shown);
  void showOwnFrame(QGroupBox* frame);
  void prepareDocumentPage();
  QString documentTitle() const;
  static bool blank(const QTextDocument* doc);

  WorkAreaScreen& wa_;
  DocumentPanel* docs_;
  ToDoPanel* toDo_;
  PrintPreviewPanel* panel_;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  std::array<QCheckBox*, 6> check80_{};
  std::array<QCheckBox*, 2> check81_{};
  ui::Panel3D* panel6_ = nullptr;
  ui::Label* label14_ = nullptr;
  QProgressBar* bar_ = nullptr;
  std::optional<QMarginsF> chosenMargins_;  // the last margins accepted in "Page &Setup"
  bool printingAll_ = false;                // a print-all runs: another does nothing
};

// Creates the work area's printing over its print options panel and connects its menu
// items, the editor panel's and the to-do list's "&Print Options" and the re-lay. Run once,
// after the panels are attached.
WorkAreaPrinting* attachPrinting(WorkAreaScreen& workArea);

}  // namespace qm
