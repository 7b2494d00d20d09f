/*
 * Turns saved to-do rows into dated text entries and writes them one at a time into the planner's
 * year files. The list is first flattened to sorted strings, whose fixed layout the import loop
 * later cuts apart by position. For each entry the day is read, the new record is worked out in
 * memory without touching the file, and it is written only when a slot was filled. A failed read
 * or write ends the run, with the days written before it left in place.
 */
#include "planner/plannertodoimport.h"

#include "files/plannerrules.h"
#include "platform/format.h"

namespace qm {

QStringList ToDoImportEntries(const QList<ToDoRow>& rows) {
  QStringList out;
  for (const ToDoRow& row : rows) {
    const QString text = row.item().trimmed();
    const QString date = row.toDoDate().trimmed();
    if (text.isEmpty() || date.isEmpty()) continue;
    // The ten characters just fit a two-digit day: "Mon - Jan 5, 24" gives " Jan 5, 24", hence the
    // second trim.
    const auto when = fmt::parseDate(date.right(10).trimmed());
    if (!when) continue;
    out.append(fmt::formatDate(*when, u"mm/dd/yyyy") + QStringLiteral("@@") + text);
  }
  // Text order puts the month before the year, so 01/05/2025 comes ahead of 12/30/2024; entries of
  // one day go in by their text.
  out.sort();
  return out;
}

RecurrenceDayUpdate ImportToDoItemDay(const std::optional<PlannerDayRecord>& stored, const QString& text,
                                      bool sortLast) {
  const QString x = text.trimmed();
  // Trimmed again because the cut can end on a blank, which the trimmed stored rows no longer
  // have.
  const QString stem = x.left(kPlannerAppointmentWidth).trimmed();
  PlannerDayRows rows;
  if (stored && stored->isFull()) {
    for (int i = 0; i < kPlannerSlots; ++i) {
      rows.times[i] = stored->times[i].trimmed();
      rows.appointments[i] = stored->appointments[i].trimmed();
    }
  }
  RecurrenceDayUpdate out;
  if (!rows.appointments[kPlannerSlots - 1].isEmpty()) {
    out.outcome = RecurrenceDayOutcome::Full;
    return out;
  }
  // Stands when the last slot has a time but no text and no earlier slot is free or matches.
  out.outcome = RecurrenceDayOutcome::NoFreeSlot;
  for (int i = 0; i < kPlannerSlots; ++i) {
    if (rows.times[i].isEmpty() && rows.appointments[i].isEmpty()) {
      rows.appointments[i] = x;
      out.outcome = RecurrenceDayOutcome::Written;
      out.record = PlannerRecordFromRows(OrderPlannerDay(rows, sortLast));
      return out;
    }
    if (rows.times[i].isEmpty() && (rows.appointments[i] == x || rows.appointments[i] == stem)) {
      out.outcome = RecurrenceDayOutcome::AlreadyThere;
      return out;
    }
  }
  return out;
}

ToDoImportResult ImportToDoIntoYearFiles(const QString& folder, const QDate& from, bool sortLast,
                                         const std::function<void(int, int)>& progress) {
  ToDoImportResult result;
  const auto rows = ToDoListFile::read(folder);
  if (!rows) {
    result.noFile = true;
    return result;
  }
  const QStringList entries = ToDoImportEntries(*rows);
  result.items = int(entries.size());
  for (int i = 0; i < entries.size(); ++i) {
    if (progress) progress(i, result.items);
    const QDate date = QDate::fromString(entries[i].left(10), QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid() || date < from) continue;
    PlannerYearFile file(date.year());
    const PlannerDayRead read = file.readDayChecked(date);
    if (read.failed) {
      result.failedDate = date;
      result.failedFile = file.fileName();
      break;
    }
    // Position 12 skips the ten date characters and the two of "@@".
    const RecurrenceDayUpdate u = ImportToDoItemDay(read.record, entries[i].mid(12), sortLast);
    if (u.outcome != RecurrenceDayOutcome::Written) continue;
    if (!file.writeDay(date, u.record).ok) {
      result.failedDate = date;
      result.failedFile = file.fileName();
      break;
    }
    ++result.written;
  }
  if (progress) progress(result.items, result.items);
  return result;
}

}  // namespace qm
