#pragma once
// The month calendar's files and rules, QtCore and the print layer only: the month file,
// the month's grid of week rows, the page laid out into a print layout, the time sort of a
// day's lines, and the rules that import planner entries and to-do items into a day.
//
// The month file ("201402.Fil" for February 2014) holds 317 values, one a line, CR LF,
// code page 1252: for days 1 to 31 the ten lines of each day as quoted texts, then the data
// font: the name (quoted), the size in points, bold, italic, underline, strikethrough
// (#TRUE#/#FALSE#) and the colour number.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "files/planneryearfile.h"
#include "files/todolistfile.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace qm {

class PrintLayout;

constexpr int kCalendarDays = 31;
constexpr int kCalendarLines = 10;
constexpr int kCalendarValues = kCalendarDays * kCalendarLines;  // 310
constexpr qint64 kCalendarDefaultColour = 0;                     // black, the lines' text colour
inline const QString kCalendarDefaultFontName = QStringLiteral("Times New Roman");
constexpr double kCalendarDefaultFontSize = 8;

// The ten lines of one day, line 1 at index 0.
using CalendarDayLines = std::array<QString, kCalendarLines>;

// The data font of a month as its file holds it.
struct CalendarFont {
  QString name = kCalendarDefaultFontName;
  double size = kCalendarDefaultFontSize;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
  qint64 colour = kCalendarDefaultColour;

  FontChoice toChoice() const;
  static CalendarFont fromChoice(const FontChoice& f);
  friend bool operator==(const CalendarFont&, const CalendarFont&) = default;
};

// One month in memory: 31 days of ten lines (days a month lacks are kept and stored too)
// and the data font.
struct CalendarMonth {
  std::array<CalendarDayLines, kCalendarDays> days;
  CalendarFont font;

  // Day 1 to 31; a day outside reads as empty lines and is never written.
  const CalendarDayLines& day(int day) const;
  CalendarDayLines* dayLines(int day);
  // Line 1 to 10 of day 1 to 31; empty outside.
  QString line(int day, int line) const;
  void setLine(int day, int line, const QString& text);
  void clearLines();
  friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

class CalendarMonthFile {
 public:
  // "yyyymm" of a date: 201402.
  static QString monthKey(const QDate& date);
  // The key followed by ".Fil".
  static QString fileName(const QString& key);
  // The full path in the program folder, found without regard to case.
  static QString path(const QString& key);
  static bool exists(const QString& key);

  // The bytes of a month: 317 lines.
  static QByteArray encode(const CalendarMonth& month);
  // A month from the bytes of a file. Only the first 310 values are day lines and the next
  // seven the font; anything after them is ignored. A font value the bytes lack keeps its
  // value in before; then the name blank after trimming is "Times New Roman", a size whose
  // number is below 1 is 8, a truth value is true only as #TRUE#, and a colour that is
  // empty or outside 0 to 16,777,215 is the lines' text colour (black).
  static CalendarMonth parse(const QByteArray& bytes, const CalendarFont& before = {});
  // The month of key: nothing when its file cannot be opened (a month never saved).
  static std::optional<CalendarMonth> read(const QString& key, const CalendarFont& before = {});
  // The whole file written through a temporary file and a rename.
  static WriteResult write(const QString& key, const CalendarMonth& month);
  // Removes the month's file; false when there was none or it could not be removed.
  static bool remove(const QString& key);
};

// Where the days of a month fall: week rows 0 to weekRows - 1 by weekday columns 0 (Sunday)
// to 6; 0 in the cells before the 1st and after the last day.
struct CalendarMonthGrid {
  std::array<std::array<int, 7>, 6> days{};
  int weekRows = 0;      // 4, 5 or 6
  int selectedWeek = 0;  // the cell of the date
  int selectedColumn = 0;
  int selectedDay = 0;
  QString label;  // "Thursday - February 13, 2014"
};
CalendarMonthGrid BuildCalendarMonthGrid(const QDate& date);

// What the page shows.
struct CalendarPageInput {
  QDate date;  // the selected date: its month, its cell highlighted
  const CalendarMonth* month = nullptr;
  bool numbersRight = false;  // day numbers at the top right of the cells
  int lineLength = 0;         // most characters of a printed line; 0 or less: 45
};
// The paper the positions are given for (US Letter portrait, twips).
constexpr double kCalendarPaperWidth = 12240;
constexpr double kCalendarPaperHeight = 15840;
// The table's top edge on US Letter portrait: 1,100 twips for six week rows, else 2,000.
double CalendarTableTop(int weekRows);
// The factor that divides the page height for the first line of a week row, and the
// factor that divides the page width for the lines of a weekday column.
double CalendarRowFactor(int weekRows, int week);
double CalendarColumnFactor(int column);
// The line as the page prints it: its first lineLength (45 when 0 or less) characters, trimmed.
QString CalendarPrintedLine(const QString& line, int lineLength);
// Lays the month's page out as a new document of one page: the title, the table and the
// day lines in the month's data font. Returns the month's grid.
CalendarMonthGrid LayCalendarPage(PrintLayout& layout, const CalendarPageInput& input);

// ---- Time sort.
struct CalendarSplitLine {
  QString time;  // empty for an untimed line
  QString text;
};
// A line blank after trimming takes no part (nothing). A time is recognised when the second
// or third character is ":" and characters 6-7 or 7-8 are AM or PM.
std::optional<CalendarSplitLine> SplitCalendarLine(const QString& line);
// The day's lines in time order, packed into the first lines: each as its time, a blank
// and its text, trimmed; untimed lines after the timed ones under "First", before them
// under "Last"; the lines after the last are empty.
CalendarDayLines SortCalendarDay(const CalendarDayLines& lines, bool last);

// ---- The import from the planner.
// Imports slots 1 to 10 of a stored day into a calendar day's lines; after each written
// line the day is put in time order (last: "Last" in force). found becomes true when an
// entry was written or found already there. A record that is not "Full" changes nothing.
// Returns whether a line was written.
bool ImportPlannerDayLines(CalendarDayLines& lines, const PlannerDayRecord& record, bool withTimes, bool last,
                           bool* found);

// ---- The import from the to-do list.
// The entries of the rows that fall in a month: the to-do date as "mm/dd/yyyy", "@@" and the
// trimmed item, in the order of a sorted list compared without regard to letter case. A row
// counts only with an item and a date whose last ten characters read as a date.
QStringList CalendarToDoEntries(const QList<ToDoRow>& rows, int year, int month);
// The day of an entry (1 to 31; 0 for none) and its text.
int CalendarToDoEntryDay(const QString& entry);
QString CalendarToDoEntryText(const QString& entry);
// Puts the item into the day unless it is there (also behind a time) or the day is full;
// the day is then put in time order whether or not a line was written.
bool ImportToDoItemLines(CalendarDayLines& lines, const QString& item, bool last);

// Stable sort of texts compared without regard to letter case by character code.
void SortCaseInsensitive(QStringList& list);

}  // namespace qm
