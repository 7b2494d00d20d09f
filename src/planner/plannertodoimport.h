#pragma once
// The planner's import of the to-do list: every item with a text and a to-do date becomes
// an untimed entry of the day of its date, from a chosen day on. QtCore only.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "files/todolistfile.h"
#include "planner/plannerrecurrence.h"

namespace qm {

// The import list: "mm/dd/yyyy@@text" for every row whose text and to-do date are not
// blank and whose date reads (the last ten characters of "ddd - mmm d, yy"), sorted as
// texts.
QStringList ToDoImportEntries(const QList<ToDoRow>& rows);

// Adds text as an untimed entry of the stored day: a full day (fourteenth slot used) and
// a day that holds the text untimed already are left alone. A text is already there when
// its first 50 characters, without trailing blanks, equal an untimed entry of the day.
RecurrenceDayUpdate ImportToDoItemDay(const std::optional<PlannerDayRecord>& stored, const QString& text,
                                      bool sortLast);

struct ToDoImportResult {
  bool noFile = false;  // the to-do list was never saved: nothing is done or said
  int items = 0;        // entries in the import list
  int written = 0;      // day records written
  QDate failedDate;     // a day that could not be read or written: the import ended
  QString failedFile;
};
// Imports the to-do list of the program folder into the year files, for items dated on or
// after from. progress is called before each entry with its index and the list's size.
ToDoImportResult ImportToDoIntoYearFiles(const QString& folder, const QDate& from, bool sortLast,
                                         const std::function<void(int, int)>& progress);

}  // namespace qm
