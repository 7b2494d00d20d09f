#pragma once
// The leave trackers: one year of one row per employee with the amounts taken in each month,
// Used, Auth and Bal, on the year-grid design. The sick-leave and the vacation tracker are the
// same screen with their own captions, files and codes.
#include <QHash>

#include "budget/yeargridworkbook.h"
#include "leave/leaverules.h"

namespace qm {

// Registers both trackers by name.
void registerLeaveScreens();

// The values by which the two kinds differ.
struct LeaveKind {
  QString caption;  // "Employee Data - Employee Sick Leave Tracker"
  QString title;    // "Employee Sick Leave Tracker"
  QString yearExtension;
  QString countExtension;
  int backupCode = 0;  // the restore is the next code
  int helpTopic = 0;
  int spellHelpTopic = 0;
  ExportScreen exportScreen = ExportScreen::SickLeave;
  QString exportPrefix;  // "Sick Leave": "Sick Leave2014.xls"
};

class LeaveTracker : public YearGridWorkbook {
  Q_OBJECT
 public:
  static constexpr QSize kDesignSize{12150, 8265};
  static YearGridConfig trackerConfig(const LeaveKind& kind);
  static const LeaveKind& sickLeaveKind();
  static const LeaveKind& vacationKind();

  LeaveTracker(const QString& name, LeaveKind kind);
  ~LeaveTracker() override;
  // The clicked rows kept for the run, as a new run starts them (none).
  static void forgetClickedRows();

  const LeaveKind& kind() const { return kind_; }
  const LeaveYearFiles& files() const { return files_; }
  // RowCount: the grid's rows with the heading row.
  int RowCount() const { return VSGd1->rows(); }

  // The grid's rows 1 to RowCount - 1 as the year file holds them.
  LeaveYearData yearData() const;
  void RecalculateUsedAndBalance();
  void CopyNamesAndAuthToNextYear();
  void CopyGridToClipboard();
  void PrepareLeaveUtilitiesMenu();
  // The tracker's printout into the print panel.
  void BuildLeaveTrackerPrintout();

  int helpTopic() const override { return kind_.helpTopic; }

 protected:
  bool readYear(const QString& year) override;
  WriteResult writeYear(const QString& year) override;
  WriteResult copyYear(const QString& year, bool* copied) override;
  void recalculate() override { RecalculateUsedAndBalance(); }
  QString saveFailedText(const QString& year) const override;
  QString copyFailedText(const QString& year, const QString& next) const override;
  QString todaysYear() const override;
  void layOutPrintout(int printout) override;
  int spellRows() const override { return RowCount() - 1; }

 private:
  void arrangeLayout();
  LeaveKind kind_;
  LeaveYearFiles files_;
  // The row of the last click in each tracker's grid: it survives leaving the screen.
  static inline QHash<QString, int> clickedRows_;
};

class SickLeaveScreen : public LeaveTracker {
  Q_OBJECT
 public:
  static constexpr const char* kName = "SICKLEAVE1";
  static SickLeaveScreen* instance() { return instanceOf<SickLeaveScreen>(); }
  SickLeaveScreen() : LeaveTracker(QString::fromLatin1(kName), sickLeaveKind()) {}
};

class VacationScreen : public LeaveTracker {
  Q_OBJECT
 public:
  static constexpr const char* kName = "Vacation1";
  static VacationScreen* instance() { return instanceOf<VacationScreen>(); }
  VacationScreen() : LeaveTracker(QString::fromLatin1(kName), vacationKind()) {}
};

}  // namespace qm
