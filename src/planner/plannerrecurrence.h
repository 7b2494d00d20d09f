#pragma once
// The recurrence of one planner appointment, without the screen: the walk over the dates a
// choice of the recurrence panel describes, the update of one day's record, and a run that
// writes each taken day into its year file one day at a time.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "files/planneryearfile.h"

namespace qm {

// The recurrence patterns, numbered as the panel's pattern entries are (the entry at 4 is
// hidden and never chosen). None: no entry chosen since the panel opened.
enum class RecurrenceKind {
  EveryDays = 0,
  Weekdays = 1,
  Weekly = 2,
  Monthly = 3,
  Hidden = 4,
  Yearly = 5,
  None = 99,
};

// The largest number of occurrences times interval of each pattern that stays within the ten
// years a recurrence may cover: days, weeks, months and years. Both the count box and the
// interval boxes are lowered to it; 0 for a pattern without an interval box.
int tenYearLimit(RecurrenceKind kind);

// The panel's values as the walk reads them. Numbers are the leading numbers of the boxes
// (0 for a blank box).
struct RecurrenceChoice {
  RecurrenceKind pattern = RecurrenceKind::None;
  bool byCount = false;     // "End Date after:" (else "End Date:")
  int occurrenceCount = 0;  // N
  int dayInterval = 0;      // I
  int weekInterval = 0;     // W
  int monthDay = 0;         // D
  int monthInterval = 0;    // M
  int yearInterval = 0;     // Y
  int yearDay = 0;
  int yearMonth = 1;  // 1..12
  QString weekday;    // "Sun".."Sat"
  QDate beginning;
  QDate end;
  int targetYear = 0;  // the year the yearly walk starts from (the beginning's year)
};

// The progress bar's maximum of a run: N for a count walk, else the rough day count from
// the years, months and days of the two dates. A run whose estimate is 0 or less does
// nothing.
int RecurrenceStepEstimate(const RecurrenceChoice& choice);

// One visited date of a walk.
struct RecurrenceVisit {
  QDate date;
  bool taken = false;  // the appointment goes into (or out of) this date
  int progress = -1;   // the progress bar's new value, or -1 to leave it
};

// Walks the dates of the choice in order. visit is called for every visited date; it
// returns false to end the walk after that date (a stop). Returns false when the walk was
// stopped, true when it ran to its end.
bool WalkRecurrence(const RecurrenceChoice& choice, const std::function<bool(const RecurrenceVisit&)>& visit);

// What updating one day gives.
enum class RecurrenceDayOutcome {
  Written,       // the record below is to be written
  Full,          // adding: the fourteenth slot holds a text; left unchanged
  AlreadyThere,  // adding: a slot holds the same time and text
  NotThere,      // removing: no slot holds the appointment
  NoFreeSlot,    // adding: no slot is free and none holds the appointment
};
struct RecurrenceDayUpdate {
  RecurrenceDayOutcome outcome = RecurrenceDayOutcome::NotThere;
  PlannerDayRecord record;  // for Written: sorted, packed, status "Full"
};
// Adds (add) or removes the appointment time/text (both trimmed) in the stored day; a
// record that is not "Full" is a day without entries. The new record is put in time order
// (sortLast: "Sort Time: Last").
RecurrenceDayUpdate UpdateRecurrenceDay(const std::optional<PlannerDayRecord>& stored, bool add, const QString& time,
                                        const QString& text, bool sortLast);

// The outcome of one run over the year files.
struct RecurrenceRunResult {
  int fullDays = 0;  // days that were full when adding
  int entries = 0;   // day records written
  bool stopped = false;
  QDate lastDate;      // the last visited date
  QDate failedDate;    // a day that could not be read or written: the run ended there
  QString failedFile;  // its year file's name
};
// Runs the walk and updates every taken date in its year file (read without creating the
// file; written only when the day changes). between is called after every visited date,
// with the visit, and returns false to stop. A day that cannot be read or written ends the
// run at that day.
RecurrenceRunResult RunRecurrenceOnFiles(const RecurrenceChoice& choice, bool add, const QString& time,
                                         const QString& text, bool sortLast,
                                         const std::function<bool(const RecurrenceVisit&)>& between);

// The message of a stopped run: three lines joined by CR; countWalk puts a blank before the
// date ("Last entry date was: Sat - 03/15/2014").
QString RecurrenceInterruptionText(const QDate& lastDate, bool countWalk);
// The report after adding, or "" when nothing is to be said.
QString RecurrenceReportText(int fullDays, int entries);

}  // namespace qm
