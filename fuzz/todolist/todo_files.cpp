// Reads arbitrary bytes as the to-do list file and as the item-name file: never more than
// 500 rows of five items or 1,000 names, and what was read writes back as a whole list.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDate>

#include "files/todolistfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

  const QList<qm::ToDoRow> rows = qm::ToDoListFile::parse(bytes);
  if (rows.size() > qm::ToDoListFile::Rows) __builtin_trap();
  const QDate today(2014, 1, 15);
  for (const qm::ToDoRow& r : rows) {
    if (!r.items[3].isEmpty()) __builtin_trap();
    (void)qm::ToDoDueOn(r.reviewDate(), today);
    (void)qm::ToDoCalendarDate(r.toDoDate(), today);
    (void)qm::ToDoDateSortKeyOf(r.actualDate(), today);
  }
  const QByteArray written = qm::ToDoListFile::encode(rows);
  if (written.count("\r\n") != qm::ToDoListFile::Rows * qm::ToDoRow::Items) __builtin_trap();
  if (qm::ToDoListFile::parse(written).size() != qm::ToDoListFile::Rows) __builtin_trap();

  const QStringList names = qm::ToDoItemNameFile::parse(bytes, qm::ToDoNameList::MaxNames);
  if (names.size() > qm::ToDoNameList::MaxNames) __builtin_trap();
  qm::ToDoNameList list;
  list.load(names);
  if (list.count() > qm::ToDoNameList::MaxNames) __builtin_trap();
  (void)list.isKnown(QStringLiteral("Order paper"));
  list.replaceCorrected(names.value(0), QStringLiteral("Corrected"));
  if (list.count() > qm::ToDoNameList::MaxNames) __builtin_trap();
  return 0;
}
