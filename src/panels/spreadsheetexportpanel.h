#pragma once
// The panel that writes a screen's grid as a non-formatted spreadsheet file: tab-delimited
// text under a name ending in ".xls", in a folder picked with the drive, folder and file
// lists. One class serves every screen that exports; each configures it with its
// differences (notice text, an extra note, whether the fixed cells are written) and builds
// its own proposed name.
#include <QString>
#include <array>

#include "platform/controls.h"

class QLabel;
class QLineEdit;

namespace qm {

class DriveFolderBrowser;
class GridControl;

enum class ExportScreen { ToDoList, Budget, SickLeave, Vacation, ContactViewer, EmployeeViewer };

struct SpreadsheetExportSettings {
  QString notice;                  // the first note's opening sentence, before the folder
  QString extraNote;               // added to the third note after a line-break pair; may be empty
  bool includeFixedCells = false;  // the heading row and fixed column are written too

  static SpreadsheetExportSettings forScreen(ExportScreen screen);
};

class SpreadsheetExportPanel : public ui::Panel3D {
  Q_OBJECT
 public:
  // Two carriage returns: the break between a note and the folder it names.
  static const QString ExportNoticeBreak;

  explicit SpreadsheetExportPanel(const SpreadsheetExportSettings& settings, QWidget* parent = nullptr);

  const SpreadsheetExportSettings& settings() const { return settings_; }
  // The grid the export writes (not owned); without one nothing can be written.
  void setGrid(GridControl* grid) { grid_ = grid; }

  // Opens the panel with a proposed name and the program folder as the target folder.
  // The lists keep the drive and folder they showed; at the first opening that is the
  // program folder.
  void ShowSpreadsheetExport(const QString& proposedName);
  // Checks the typed name and writes the grid into the target folder.
  void ExportGridToSpreadsheet();

  // A name typed for the file: not blank, its last four characters (blanks removed) are
  // ".xls" in any letter case, and a bare name (no folder in it).
  static bool isAcceptableName(const QString& typed);

  // The controls, under their design names.
  QLineEdit* Text4() const { return text4_; }                        // the file name
  QLabel* Label24() const { return label24_; }                       // the target folder
  QLabel* Label100(int i) const { return label100_.at(size_t(i)); }  // the three notes
  ui::CommandButton* SSCommand23() const { return export_; }         // "Export File to Selected Folder"
  ui::CommandButton* closeButton() const { return close_; }          // "Close"
  DriveFolderBrowser* browser() const { return browser_; }

  // The target folder as the path label holds it.
  QString targetFolder() const;
  // A note's text as set, with its carriage returns.
  QString noteText(int i) const { return notes_.at(size_t(i)); }

 signals:
  // "Close" was pressed; the panel has hidden itself.
  void closed();
  // A file was written.
  void exported(const QString& fullPath);

 private:
  void setNote(int i, const QString& text);
  void setFolderNotice(const QString& folder);
  void place(QWidget* w, int left, int top, int width, int height);

  SpreadsheetExportSettings settings_;
  GridControl* grid_ = nullptr;
  DriveFolderBrowser* browser_ = nullptr;
  QLineEdit* text4_ = nullptr;
  QLabel* label24_ = nullptr;
  std::array<QLabel*, 3> label100_{};
  std::array<QString, 3> notes_;
  ui::CommandButton* export_ = nullptr;
  ui::CommandButton* close_ = nullptr;
  bool listsStarted_ = false;
};

}  // namespace qm
