#pragma once
// The leave trackers' files and rules: a year of one row per employee (name, twelve months,
// Used, Auth, Bal) kept in the year file and the row-count file, the Used and Bal rule, the
// "###.00" amounts, today's year, the copies to the next year and the clipboard text. QtCore
// only; each kind of tracker gives its two file extensions.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "platform/files.h"

namespace qm {

inline constexpr int kLeaveCols = 16;         // name, Jan to Dec, Used, Auth, Bal
inline constexpr int kLeaveMinRowCount = 51;  // rows with the heading row
inline constexpr int kLeaveMaxRowCount = 9002;
inline constexpr int kLeaveMaxDataRows = kLeaveMaxRowCount - 1;
// The longest cell text a reader keeps: far more than the editors take (30), since the
// trackers' own default heading is longer, so every text a year was given reads back; a
// damaged file's overlong item is cut to it when read.
inline constexpr int kLeaveCellLength = 255;
// The most a reader takes of a year file (9,001 rows of 16 items, with room) and of a
// row-count file; a longer line keeps its head and its closing quote.
inline constexpr ReadBound kLeaveYearFileBound{qint64(16) << 20, 1024};
inline constexpr ReadBound kLeaveCountFileBound{4096, 1024};

// Columns of a row (index 0 is grid column 1).
using LeaveRow = std::array<QString, kLeaveCols>;

// One year as the files hold it: rowCount with the heading row, rows.size() == rowCount - 1.
struct LeaveYearData {
  int rowCount = kLeaveMinRowCount;
  std::vector<LeaveRow> rows;
  // rowCount - 1 empty rows.
  static LeaveYearData blank(int rowCount);
  bool operator==(const LeaveYearData&) const = default;
};

// The year file: 16 quoted items a row, CR LF, code page 1252, no heading and no count.
class LeaveYearFile {
 public:
  static QByteArray encode(const std::vector<LeaveRow>& rows);
  // Fills rows in order from the bytes; items missing at the end leave cells empty, items
  // after the last row are not read; each item is cut to kLeaveCellLength characters.
  static void decodeInto(const QByteArray& bytes, std::vector<LeaveRow>& rows);
};

// The row-count file: one quoted item, the count with the heading row.
class LeaveRowCountFile {
 public:
  static QByteArray encode(int rowCount);
  // The count the bytes hold, rounded to a whole number and kept within 51 to 9,002; a
  // missing, empty or non-numeric count gives 51.
  static int decode(const QByteArray& bytes);
};

// The two files of a tracker kind's year in the program folder.
class LeaveYearFiles {
 public:
  LeaveYearFiles(QString yearExtension, QString countExtension)
      : yearExt_(std::move(yearExtension)), countExt_(std::move(countExtension)) {}
  QString yearFileName(const QString& year) const { return year.trimmed() + yearExt_; }
  QString countFileName(const QString& year) const { return year.trimmed() + countExt_; }

  // The year as its files give it; *hasYearFile says whether the year file was there with
  // at least one byte (otherwise every row is blank).
  LeaveYearData load(const QString& year, bool* hasYearFile = nullptr) const;
  // Writes both files; each replaces its old file only when both are written, so a failure
  // leaves both old files whole.
  WriteResult save(const QString& year, const LeaveYearData& data) const;
  // The next year's pair from the rows as given: each row's name and Auth, the rest blank.
  WriteResult copyNamesAndAuth(const QString& next, const LeaveYearData& data) const;
  // Whether the year's saved rows hold any month entry (a month cell that is not blank).
  bool holdsMonthEntries(const QString& year) const;
  // The saved pair copied to next's names. Nothing is done (ok, *copied false) when the year
  // has no year file.
  WriteResult copyToNextYear(const QString& year, const QString& next, bool* copied = nullptr) const;

 private:
  WriteResult savePair(const QString& year, const QByteArray& yearBytes, const QByteArray& countBytes) const;
  QString yearExt_, countExt_;
};

namespace leave {

// "###.00": integer digits without leading zeros, a point, two decimals, rounded half away
// from zero; a leading minus for a negative value.
QString amountText(double value);
// The pattern applied to a text: a number as a whole is formatted, any other text is kept.
QString amountPattern(const QString& text);

// The Used and Bal rule on one row: nothing for a row without a name or whose months sum to
// 0 or less; else Used (capped at 999.99) and, when Auth is not blank, Bal.
struct UsedAndBalance {
  QString used;
  std::optional<QString> balance;
  bool negative = false;
};
std::optional<UsedAndBalance> usedAndBalance(const LeaveRow& row);
// The rule over every row: the rows it changes, with their new Used and Bal.
void RecalculateUsedAndBalance(std::vector<LeaveRow>& rows, std::vector<char>* negative = nullptr);

// Today's year: "20" followed by the last two digits of the clock's year.
QString todaysLeaveYear(const QDate& today);

// Each row's name and Auth, the other cells empty.
LeaveYearData namesAndAuth(const LeaveYearData& data);

// The tracker as text for the clipboard: the title line and an empty line, the header, every
// row whose name is not exactly empty (padded with blanks until width() gives at least 60
// pixels) and a final CR LF. The header and rows end in CR alone.
QString LeaveClipboardText(const QString& title, const std::vector<LeaveRow>& rows,
                           const std::function<int(const QString&)>& width);

}  // namespace leave
}  // namespace qm
