#pragma once
// The planner's year file: one file per calendar year in the program folder, named by a
// blank, the year and ".Cal" (" 2014.Cal"), holding one fixed 900-byte record per day at
// the record number of the day's key. Also the two routines that move one day between
// its record and the fourteen entry rows of the planner, reduced to plain data.
//
// Record layout (bytes of code page 1252, every field left-aligned and padded on the right
// with blanks, no length byte, no terminator):
//     0  14 x 10  times of slots 1 to 14
//   140  14 x 50  appointments of slots 1 to 14
//   840      10   status, "Full" on every day the planner has saved
//   850      50   nothing; written as zero bytes, never read
//
// Texts in PlannerDayRecord are held without their padding:
//   - reading removes trailing blanks (and trailing zero bytes, the padding of a record
//     that was never written); leading blanks are kept;
//   - writing cuts a text longer than its field at the field's width and pads a shorter one
//     with blanks; a character that code page 1252 cannot hold is written as '?'.
// A record is a stored day only when its status, with blanks trimmed at both ends, is
// exactly "Full"; a record never written (a gap before a later record, or beyond the end
// of the file) reads as zero bytes and is not.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "platform/files.h"

namespace qm {

constexpr int kPlannerSlots = 14;
constexpr int kPlannerTimeWidth = 10;
constexpr int kPlannerAppointmentWidth = 50;
constexpr int kPlannerStatusWidth = 10;
constexpr int kPlannerTimesOffset = 0;
constexpr int kPlannerAppointmentsOffset = kPlannerSlots * kPlannerTimeWidth;                                // 140
constexpr int kPlannerStatusOffset = kPlannerAppointmentsOffset + kPlannerSlots * kPlannerAppointmentWidth;  // 840
constexpr int kPlannerRecordDataLength = kPlannerStatusOffset + kPlannerStatusWidth;                         // 850
constexpr int kPlannerRecordLength = 900;
constexpr int kPlannerMaxRecords = 431;  // December 31

// The record number of a day: 10 x day + month for January to September (11 to 319),
// day + 320 in October, day + 360 in November, day + 400 in December. 0 for a day that
// no year has (February 29 is a day; February 30 is not).
int PlannerDayKey(int day, int month);
// The same for a date; 0 for an invalid date.
int PlannerDayKey(const QDate& date);
// The year file's bare name: a blank, the year's digits and ".Cal" (" 2014.Cal"). The blank
// stands for the sign: a negative year gives "-5.Cal".
QString PlannerYearFileName(int year);

// One day of the year file.
struct PlannerDayRecord {
  std::array<QString, kPlannerSlots> times;         // up to 10 characters when stored
  std::array<QString, kPlannerSlots> appointments;  // up to 50 characters when stored
  QString status;                                   // "Full" for a stored day

  // The status with blanks trimmed is exactly "Full": only then are the slots the day's
  // entries.
  bool isFull() const;
  // A slot whose time and appointment are both blank (after trimming) is free.
  bool isSlotFree(int slot) const;  // slot 0 to 13
  // The 900-byte record.
  QByteArray toBytes() const;
  // Reads the first 850 bytes of a record. Trusts nothing: a record shorter than 850 bytes
  // (cut short by the end of the file) reads as an empty record, zero bytes as empty texts.
  static PlannerDayRecord fromBytes(QByteArrayView record);

  friend bool operator==(const PlannerDayRecord&, const PlannerDayRecord&) = default;
};

// The outcome of reading one day, for a caller that must tell a failed read from a day that
// simply has no record.
struct PlannerDayRead {
  std::optional<PlannerDayRecord> record;  // none: no file, or the record lies beyond its end
  bool failed = false;                     // the file is there but could not be read, or the date has no key
};

// The year file of one year in the program folder (qm::ProgramFolder), found by name
// without regard to case. No file stays open between operations: each read or write of a
// record opens the file and closes it again.
class PlannerYearFile {
 public:
  explicit PlannerYearFile(int year);

  int year() const { return year_; }
  QString fileName() const;  // the bare name, " 2014.Cal"
  // The full path: the existing file of any spelling, else the name above.
  QString path() const;
  bool exists() const;

  // One day. A read never creates the file: a missing file or a record beyond its end is
  // no record; a gap reads as an empty (not "Full") record. A date of another year, an
  // invalid date or an unreadable file also give no record (see readDayChecked).
  std::optional<PlannerDayRecord> readDay(const QDate& date) const;
  PlannerDayRead readDayChecked(const QDate& date) const;
  // Writes one day's record, creating the file (0600) when it is missing; a gap before it
  // reads as zero bytes. A date of another year or an invalid date is refused.
  WriteResult writeDay(const QDate& date, const PlannerDayRecord& record);

  // Raw records by number, 1 to 431, for copying the file record by record. A read gives
  // the bytes the file holds of that record (fewer than 900 at the end of the file, none
  // beyond it, for a missing file or for a number out of range) and never creates the
  // file. A write puts at most 900 bytes at the start of the record, creating the file
  // when it is missing; numbers out of range and longer records are refused.
  QByteArray readRecord(int recordNumber) const;
  WriteResult writeRecord(int recordNumber, const QByteArray& bytes);

 private:
  int year_;
};

// The fourteen entry rows of the planner: row i shows slot i + 1 of the day's record.
struct PlannerDayRows {
  std::array<QString, kPlannerSlots> times;
  std::array<QString, kPlannerSlots> appointments;

  friend bool operator==(const PlannerDayRows&, const PlannerDayRows&) = default;
};

// The rows a record shows: its slots without trailing blanks when the record is "Full",
// otherwise fourteen blank rows.
PlannerDayRows PlannerRowsFromRecord(const std::optional<PlannerDayRecord>& record);
// The record a save stores from rows that are already in their saved order (the time sort
// has run): each slot takes its row without trailing blanks, and the status is "Full",
// even when every row is blank.
PlannerDayRecord PlannerRecordFromRows(const PlannerDayRows& rows);

// What loading one day gives the planner screen.
struct PlannerDayLoad {
  int year = 0;         // the date's year (CurrentYear, then ShownYear)
  int dayKey = 0;       // its record number (CurrentDayKey, then ShownDayKey)
  PlannerDayRows rows;  // blank unless the stored day is "Full"
  bool full = false;    // the stored day is "Full": "Clear Entries" is offered
  bool failed = false;  // the read failed: rows blank and the day's commands disabled
};

// Loads the day of date from its year's file; a missing file is not created.
PlannerDayLoad LoadPlannerDayRows(const QDate& date);
// Stores rows already in their saved order as the record of date in its year's file, with
// status "Full". The result tells whether the record was written.
WriteResult SavePlannerDayRows(const QDate& date, const PlannerDayRows& rows);

}  // namespace qm
