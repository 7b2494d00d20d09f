/*
 * Converts the to-do rows and the list of item names to and from files of consecutive text items,
 * keeps the name list in memory, and interprets the date texts in the cells. Files are read and
 * written whole: read fetches the bytes within a bound and hands them to parse, and write saves
 * what encode returns. A read that gets no bytes object returns no value, which callers can tell
 * from an empty list. Items carry no row marks, so parse and encode must agree on the number and
 * order of items in a row.
 */
#include "files/todolistfile.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/caseless.h"
#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"

namespace qm {

namespace {

// This copy is local to the file. Including files/records.h here would make calls to it ambiguous,
// because that header declares the same function in the enclosing namespace.
QString trimTrailingBlanks(const QString& s) {
  qsizetype to = s.size();
  while (to > 0 && s[to - 1] == u' ') --to;
  return s.left(to);
}

QString trimBlanks(const QString& s) {
  qsizetype from = 0, to = s.size();
  while (from < to && s[from] == u' ') ++from;
  while (to > from && s[to - 1] == u' ') --to;
  return s.mid(from, to - from);
}

// A text as one item line: line breaks would start a new item, so they become blanks.
QString oneLine(const QString& s) {
  if (!s.contains(u'\r') && !s.contains(u'\n')) return s;
  QString t = s;
  // Characters are replaced one for one, so a CR LF becomes two blanks and the length stays the
  // same.
  for (QChar& c : t)
    if (c == u'\r' || c == u'\n') c = u' ';
  return t;
}

}  // namespace

// ---- ToDoListFile ----

const QString ToDoListFile::FileName = QStringLiteral("TODOActv.FIL");

QString ToDoListFile::path(const QString& folder) { return ProgramFolder::findInFolder(folder, FileName); }

QList<ToDoRow> ToDoListFile::parse(const QByteArray& bytes) {
  QList<ToDoRow> rows;
  ItemReader reader(bytes);
  while (rows.size() < Rows && !reader.atEnd()) {
    ToDoRow row;
    for (int i = 0; i < ToDoRow::Items; ++i) {
      const Item item = reader.next();  // an End item past the data: the empty text
      // Item 3 is read but dropped; skipping the read instead would shift every following item by
      // one cell.
      if (i != 3) row.items[size_t(i)] = item.toText().left(CellLength);
    }
    rows.append(row);
  }
  return rows;
}

std::optional<QList<ToDoRow>> ToDoListFile::read(const QString& folder) {
  const auto bytes = readBoundedFile(path(folder), Bound);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

QByteArray ToDoListFile::encode(const QList<ToDoRow>& rows) {
  ItemWriter w;
  // The file gets exactly Rows rows whatever the list holds: missing ones are written as empty
  // items and surplus ones are left out. Item 3 is written empty to keep its place.
  for (int r = 0; r < Rows; ++r) {
    const ToDoRow row = r < rows.size() ? rows[r] : ToDoRow{};
    for (int i = 0; i < ToDoRow::Items; ++i) w.text(i == 3 ? QString() : oneLine(row.items[size_t(i)]));
  }
  return w.bytes();
}

WriteResult ToDoListFile::write(const QString& folder, const QList<ToDoRow>& rows) {
  return saveWholeFile(path(folder), encode(rows));
}

// ---- ToDoItemNameFile ----

const QString ToDoItemNameFile::FileName = QStringLiteral("TODONAME.FIL");

QString ToDoItemNameFile::path(const QString& folder) { return ProgramFolder::findInFolder(folder, FileName); }

QStringList ToDoItemNameFile::parse(const QByteArray& bytes, int limit) {
  QStringList names;
  ItemReader reader(bytes);
  while (names.size() < limit && !reader.atEnd()) names.append(reader.next().toText().left(ToDoListFile::CellLength));
  return names;
}

std::optional<QStringList> ToDoItemNameFile::read(const QString& folder, int limit) {
  const auto bytes = readBoundedFile(path(folder), Bound);
  if (!bytes) return std::nullopt;
  return parse(*bytes, limit);
}

QByteArray ToDoItemNameFile::encode(const QStringList& names) {
  ItemWriter w;
  for (const QString& n : names) w.text(oneLine(n));
  return w.bytes();
}

WriteResult ToDoItemNameFile::write(const QString& folder, const QStringList& names) {
  return saveWholeFile(path(folder), encode(names));
}

// ---- ToDoNameList ----

void ToDoNameList::load(const QStringList& stored) {
  names_.clear();
  for (const QString& n : stored) {
    if (names_.size() >= MaxNames) break;
    // Empty and duplicate names are kept, in stored order.
    names_.append(trimBlanks(n));
  }
}

QStringList ToDoNameList::sortedNames() const {
  // Each name folded once instead of at every comparison; the order is the one of a
  // comparison that ignores case.
  QStringList sorted;
  sorted.reserve(names_.size());
  for (qsizetype i : caselessOrder(names_)) sorted.append(names_[i]);
  return sorted;
}

// This is the state remove leaves after deleting the last name: one empty slot, which append fills
// instead of adding a second element.
bool ToDoNameList::holdsOnlyEmptyName() const { return names_.size() == 1 && names_.first().isEmpty(); }

bool ToDoNameList::isKnown(const QString& text) const {
  const QString t = trimTrailingBlanks(text);
  // True here means there is nothing to remember, not that the name was found: an empty text and a
  // list that has reached RememberLimit both give it.
  if (t.isEmpty() || names_.size() >= RememberLimit) return true;
  // Leading blanks count in this comparison, unlike in remove: " Call" does not match "Call".
  return std::any_of(names_.begin(), names_.end(),
                     [&t](const QString& n) { return trimTrailingBlanks(n).compare(t, Qt::CaseInsensitive) == 0; });
}

bool ToDoNameList::append(const QString& text) {
  // Tested before the size limit, since filling the empty slot does not lengthen the list.
  // Duplicates are not looked for; callers check first.
  if (holdsOnlyEmptyName()) {
    names_.first() = text;
    return true;
  }
  if (names_.size() >= MaxNames) return false;
  names_.append(text);
  return true;
}

bool ToDoNameList::remove(const QString& text) {
  const QString t = trimBlanks(text);
  for (qsizetype i = 0; i < names_.size(); ++i) {
    if (trimBlanks(names_[i]).compare(t, Qt::CaseInsensitive) != 0) continue;
    // The last name is emptied rather than removed, so deleting does not leave the list without an
    // element. When names repeat, one call takes out the first match.
    if (names_.size() == 1) names_.first().clear();
    else names_.removeAt(i);
    return true;
  }
  return false;
}

bool ToDoNameList::replaceCorrected(const QString& former, const QString& corrected) {
  // The name box's comparison: upper case, trailing blanks removed.
  auto same = [](const QString& a, const QString& b) {
    return trimTrailingBlanks(a).toUpper() == trimTrailingBlanks(b).toUpper();
  };
  QStringList box = sortedNames();
  for (qsizetype i = 0; i < box.size(); ++i) {
    if (same(box[i], former)) {
      box.removeAt(i);
      break;
    }
  }
  // The list takes the sorted order and loses the former name even when the result is false, which
  // means that no corrected name was added. Because the former name goes before the duplicate
  // test, a change of case alone, "call bob" to "Call Bob", is accepted.
  names_ = box;
  if (trimTrailingBlanks(corrected).isEmpty()) return false;
  if (std::any_of(names_.begin(), names_.end(), [&](const QString& n) { return same(n, corrected); })) return false;
  return append(corrected);
}

// ---- dates ----

QString ToDoDateText(const QDate& date) { return fmt::formatDate(date, u"ddd - mmm d, yy"); }

std::optional<QDate> ToDoCalendarDate(const QString& cellText, const QDate& today) {
  // The weekday ends at the first dash, so "Tue - Mar 4, 25" is parsed from " Mar 4, 25"; a text
  // without a dash is parsed whole.
  const qsizetype dash = cellText.indexOf(u'-');
  const QString text = dash < 0 ? cellText : cellText.mid(dash + 1);
  return fmt::parseDate(text, today.year());
}

std::optional<QDate> ToDoReviewDate(const QString& cellText, const QDate& today) {
  // Here the prefix is cut by position: five characters, as in "Tue -", must be followed by at
  // least one more.
  if (cellText.size() < 6) return std::nullopt;
  return fmt::parseDate(QStringView(cellText).mid(5), today.year());
}

ToDoDue ToDoDueOn(const QString& reviewText, const QDate& today) {
  const auto date = ToDoReviewDate(reviewText, today);
  if (!date) return ToDoDue::Unchanged;
  const qint64 days = today.daysTo(*date);
  // Today and past dates are due, 1 to 30 days ahead is soon. Seen from 1 March, 31 March is soon
  // and 1 April is normal. A text that gives no date was answered above with Unchanged.
  if (days <= 0) return ToDoDue::Due;
  if (days <= 30) return ToDoDue::Soon;
  return ToDoDue::Normal;
}

ToDoDateSortKey ToDoDateSortKeyOf(const QString& cellText, const QDate& today) {
  // The first number is the group: 0 for blank cells, 1 for text that is no date, 2 for dates.
  // Dates carry their Julian day, so they can be ordered by calendar and not by month name; other
  // text carries its case-folded form.
  if (cellText.trimmed().isEmpty()) return {0, 0, {}};
  if (const auto d = ToDoCalendarDate(cellText, today)) return {2, d->toJulianDay(), {}};
  return {1, 0, caseFolded(cellText)};
}

}  // namespace qm
