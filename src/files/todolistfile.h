#pragma once
// The to-do list's two files and their rules, QtCore only.
//
// "TODOActv.FIL" holds the to-do grid: for rows 1 to 500 in order, empty rows included,
// five quoted items a row (the item, "To Do Date", "Actual Date", an item that is always
// empty, "Next Review Date"), one item a line, CR LF, code page 1252: always 2,500 lines.
// This class is the only code that knows the row of five; every reader of the list (the
// grid, the planner's and the calendar maker's imports) goes through it.
//
// "TODONAME.FIL" holds the remembered item names, one quoted item a line, in the order
// they were remembered.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/files.h"

namespace qm {

// One grid row as the file keeps it.
struct ToDoRow {
  static constexpr int Items = 5;
  std::array<QString, Items> items;  // items[0] the item ... items[4] the review date

  const QString& item() const { return items[0]; }
  const QString& toDoDate() const { return items[1]; }
  const QString& actualDate() const { return items[2]; }
  const QString& reviewDate() const { return items[4]; }
  // In use when the item is not blank.
  bool inUse() const { return !item().trimmed().isEmpty(); }
  friend bool operator==(const ToDoRow&, const ToDoRow&) = default;
};

class ToDoListFile {
 public:
  static constexpr int Rows = 500;
  // The longest item a reader keeps: far more than the item box takes (45) or an import
  // keeps, so every text a list was given reads back; a damaged file's overlong item is cut
  // to it when read.
  static constexpr int CellLength = 255;
  // The most a reader takes of the file: 2,500 lines of such items, with room; a longer line
  // keeps its head and its closing quote.
  static constexpr ReadBound Bound{qint64(2) << 20, 1024};
  static const QString FileName;  // "TODOActv.FIL"

  // The full path in a folder, found without regard to case.
  static QString path(const QString& folder);

  // The rows of the bytes: at most 500; a last row that the bytes do not fill gets empty
  // texts for its missing items; the fourth item of every row reads as empty; each item is
  // cut to CellLength characters.
  static QList<ToDoRow> parse(const QByteArray& bytes);
  // The file's rows, or nothing when the file cannot be opened (no list saved yet).
  static std::optional<QList<ToDoRow>> read(const QString& folder);

  // 500 rows of five items: rows past the list's end are empty, the fourth item is always
  // empty. A line break inside a text becomes a blank, so no item shifts out of its row.
  static QByteArray encode(const QList<ToDoRow>& rows);
  // The whole file written through a temporary file: a failure leaves the old file whole.
  static WriteResult write(const QString& folder, const QList<ToDoRow>& rows);
};

class ToDoItemNameFile {
 public:
  static const QString FileName;  // "TODONAME.FIL"
  static QString path(const QString& folder);
  // 1,000 names of at most CellLength characters, with room.
  static constexpr ReadBound Bound{qint64(1) << 20, 1024};

  // Every item of the bytes as stored (not trimmed), at most limit of them, each cut to
  // ToDoListFile::CellLength characters.
  static QStringList parse(const QByteArray& bytes, int limit);
  // The names of the file, or nothing when it cannot be opened.
  static std::optional<QStringList> read(const QString& folder, int limit);
  static QByteArray encode(const QStringList& names);
  static WriteResult write(const QString& folder, const QStringList& names);
};

// The remembered item names: slots 1 to n in the order remembered (slot 0 is never a name),
// n at most 1000. The name box shows the same names in alphabetical order.
class ToDoNameList {
 public:
  static constexpr int MaxNames = 1000;
  // Remembering adds no name once this many are kept.
  static constexpr int RememberLimit = 999;

  // Names as read from the file: trimmed of blanks at both ends, the first 1000 kept.
  void load(const QStringList& stored);
  void clear() { names_.clear(); }

  int count() const { return int(names_.size()); }
  const QStringList& names() const { return names_; }
  // The names in the order the name box lists them: alphabetical, ignoring case.
  QStringList sortedNames() const;
  // The list holds exactly one name, the empty one (left by deleting the only name).
  bool holdsOnlyEmptyName() const;

  // The remembering rule: a text is known when, with trailing blanks removed, it equals a
  // kept name treated the same way, ignoring case; a text blank after removing trailing
  // blanks is always known, and so is every text once 999 names are kept.
  bool isKnown(const QString& text) const;
  // Appends the text exactly as typed, replacing a single empty name. False (nothing
  // changes) when the list is full.
  bool append(const QString& text);
  // Removes the first name equal to the text, both trimmed at both ends, ignoring case;
  // the gap closes; the only name removed leaves one empty name. False when not found.
  bool remove(const QString& text);

  // The spell check's update after a row's item was corrected from former to corrected:
  // the former name leaves the list; the list takes the name box's alphabetical order;
  // the corrected name is appended (replacing a lone empty name) unless it is known by
  // the name box's comparison (upper case, trailing blanks removed; an empty text counts
  // as known) or the list is full. True when a name was appended (the file is then
  // rewritten); the list changes in memory either way.
  bool replaceCorrected(const QString& former, const QString& corrected);

 private:
  QStringList names_;
};

// The date text of a to-do cell: "ddd - mmm d, yy" (Sun - Jan 5, 14), fixed English names.
QString ToDoDateText(const QDate& date);
// The date the calendar reads from a cell: the text after its first "-" (the whole text
// when it has none) read as a date; a date without a year falls in today's year.
std::optional<QDate> ToDoCalendarDate(const QString& cellText, const QDate& today);
// The review date the due colouring reads: the cell's text from its sixth character on,
// read in month, day, year order.
std::optional<QDate> ToDoReviewDate(const QString& cellText, const QDate& today);

// The colouring of one row by its "Next Review Date" on a given day.
enum class ToDoDue {
  Unchanged,  // the review cell holds no readable date: the row keeps its colours
  Normal,     // 31 days or more ahead: the grid's normal background
  Soon,       // 1 to 30 days ahead: yellow on the item and review cells
  Due,        // today or past: red on the item and review cells
};
ToDoDue ToDoDueOn(const QString& reviewText, const QDate& today);

// The sort order of a date column: blank cells first, then texts that are no date (in
// letter order, ignoring case), then the dates by time.
struct ToDoDateSortKey {
  int group = 0;  // 0 blank, 1 other text, 2 a date
  qint64 day = 0;
  QString text;
};
ToDoDateSortKey ToDoDateSortKeyOf(const QString& cellText, const QDate& today);

}  // namespace qm
