#pragma once
// A vehicle's service history: the maintenance history "MCar<slot>.Fil" (the scheduled
// actions performed, recorded whenever the vehicle is saved) and the repair and expenditure
// history "RCar<slot>.Fil" (the repairs grid, written back whole). Both files are quoted
// items, four an entry (mileage, date, description, cost), with no header or end mark; a
// missing file, a 0-byte file and a file holding the one item " " are empty histories.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "platform/files.h"

namespace qm::vehiclehistory {

// Entries a history keeps; reading stops there and recording adds none beyond it.
inline constexpr int kHistoryCapacity = 6000;
inline constexpr int kScheduleRows = 50;

struct HistoryEntry {
  QString mileage;
  QString date;
  QString description;
  QString cost;
  friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};
using HistoryList = QList<HistoryEntry>;

enum class HistoryKind { Maintenance, Repair };

// "MCar3.Fil" or "RCar3.Fil".
QString historyFileName(HistoryKind kind, int slot);

// The text recorded for a scheduled action: the past form of the seven preset actions
// (exact names only), otherwise the name itself, trimmed.
QString HistoryActionText(const QString& actionName);

// A date as the readers present it: the short date form (m/d/yyyy) of a text that reads as
// a date, otherwise the text unchanged; for a vehicle whose files were written day first,
// day and month exchanged where both could be a month. An empty text stays empty.
QString readerDate(const QString& item, bool dayFirst);

// The result of reading one history file.
struct HistoryRead {
  enum class Status { Read, Missing, Unreadable };
  Status status = Status::Missing;
  HistoryList entries;
  bool ok() const { return status != Status::Unreadable; }
};
// The entries of a file's bytes (whole groups of four only, at most the capacity).
HistoryList parseHistory(const QByteArray& bytes, bool dayFirst);
HistoryRead readHistoryFile(HistoryKind kind, int slot, bool dayFirst);

// The file bytes of a list: four items an entry, an entry equal to the one before it left
// out; an empty list gives 0 bytes.
QByteArray historyBytes(const HistoryList& entries);
WriteResult writeHistoryFile(HistoryKind kind, int slot, const HistoryList& entries);

// The sort key of an entry: its mileage as a whole number (thousands separators and a
// currency sign accepted), or the leading number of a text that is no number; 0 without one.
float historySortKey(const QString& mileage);
// Ascending mileage. Equal mileages come out in the order the history has always shown
// them (the entries moved in one pass in the reverse of the order they were met), so the
// files and views keep their order: 50000, 30000 A, 30000 B, 10000 sorts to 10000,
// 30000 B, 30000 A, 50000. A list already in order is left as it is.
void sortHistory(HistoryList& entries);
// Both histories, maintenance first, sorted together.
HistoryList mergeHistories(const HistoryList& maintenance, const HistoryList& repairs);

// The cost an entry adds to a view's total: a number with its currency sign and separators
// rounded to cents, or the leading number of any other text (0 without one).
double historyCostValue(const QString& cost);
// The total cost of a list, summed in double precision.
double historyTotalCost(const HistoryList& entries);

// Deletes entry index (0-based) of the list a view shows from its history file: the file
// is written from that list without the entry (the single item " " when none is left) and
// read back. Nothing when the index is outside the list; false when the write failed.
struct DeletionResult {
  bool ok = true;
  QString error;
  HistoryList entries;  // the history as the file now holds it, sorted
};
DeletionResult deleteHistoryEntry(HistoryKind kind, int slot, const HistoryList& shown, qsizetype index);

// What a save hands the recording: the schedule's 50 rows as shown and the repairs grid's
// entry rows (mileage, date, description, cost in the grid's columns 1 to 4).
struct ScheduleRowValues {
  QString action;
  QString mileage;
  QString date;
  QString cost;
};
struct RecordingInput {
  int slot = 0;
  bool dayFirst = false;  // the vehicle's information file was marked day first when loaded
  std::array<ScheduleRowValues, kScheduleRows> schedule{};
  HistoryList repairRows;
};
struct RecordingResult {
  bool ok = true;      // false: a file could not be read or written (nothing more written)
  QString failedFile;  // the bare name of that file
  QString error;
  bool maintenanceFull = false;  // new actions were left out at the capacity
  HistoryList maintenance;       // the histories as the files now hold them, as read
  HistoryList repairs;
  HistoryList all;
};
// Records the new performed actions into the maintenance file (the stored entries plus
// each schedule combination not stored yet, sorted) and writes the repair file from the
// repairs grid's entry rows when there are any; then reads both back.
RecordingResult RecordServiceHistory(const RecordingInput& input);

}  // namespace qm::vehiclehistory
