/*
 * Keeps a leave year as rows in memory, moves it to and from its two files, and works out Used and
 * Bal. The year file holds no row count, so loading reads the count first, makes that many blank
 * rows and fills them in order. Saving and both kinds of copy end in savePair, which replaces the
 * two files as a pair or puts the old year file back. The functions in the leave namespace work
 * only on the rows and texts they are given and touch no file.
 */
#include "leave/leaverules.h"

#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {

LeaveYearData LeaveYearData::blank(int rowCount) {
  LeaveYearData d;
  d.rowCount = rowCount;
  // The count includes the heading row, so 51 gives 50 rows. Without the lower bound a count of 0
  // would turn into a huge unsigned size.
  d.rows.assign(size_t(std::max(0, rowCount - 1)), LeaveRow{});
  return d;
}

// ---- Year file and row-count file

QByteArray LeaveYearFile::encode(const std::vector<LeaveRow>& rows) {
  QString out;
  // Only a guess at the capacity: an empty cell already takes four characters, two quotes and CR
  // LF.
  out.reserve(qsizetype(rows.size()) * kLeaveCols * 6);
  for (const LeaveRow& row : rows)
    for (const QString& cell : row) {
      out += QLatin1Char('"');
      out += cell;
      out += QStringLiteral("\"\r\n");
    }
  return encode1252(out);
}

// Cells are matched by position alone, so the caller must have sized rows from the count before
// the call.
void LeaveYearFile::decodeInto(const QByteArray& bytes, std::vector<LeaveRow>& rows) {
  ItemReader reader(bytes);
  for (LeaveRow& row : rows)
    for (QString& cell : row) {
      if (reader.atEnd()) return;
      cell = reader.next().text.left(kLeaveCellLength);
    }
}

QByteArray LeaveRowCountFile::encode(int rowCount) { return encode1252(QStringLiteral("\"%1\"\r\n").arg(rowCount)); }

int LeaveRowCountFile::decode(const QByteArray& bytes) {
  ItemReader reader(bytes);
  const Item item = reader.next();
  const double v = item.isEnd() ? 0 : item.toNumber();
  // The limits are applied before the conversion to int, which therefore cannot overflow: 10 gives
  // 51 and 20000 gives 9002. Between them 60.5 becomes 60 and 61.5 becomes 62.
  if (!std::isfinite(v) || v <= kLeaveMinRowCount) return kLeaveMinRowCount;
  if (v >= kLeaveMaxRowCount) return kLeaveMaxRowCount;
  // Whole numbers round half to even, as the count was read.
  return int(std::nearbyint(v));
}

// ---- The pair of a year

namespace {

// Writes bytes to a new temporary file beside target, flushed to disk; its path, or empty.
QString writeTemporary(const QString& target, const QByteArray& bytes) {
  for (int n = 0; n < 100; ++n) {
    // The temporary file lies in the target's own folder because rename cannot move a file between
    // file systems.
    const QString tmp = target + QStringLiteral(".tmp%1").arg(n);
    if (QFileInfo::exists(tmp)) continue;
    QFile f(tmp);
    // NewOnly makes the open fail if another process has created the name since the test above.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return {};
    // Done before any leave data is in the file.
    ProgramFolder::makePrivate(tmp);
    // The order matters: flush hands Qt's buffer to the system, and fsync then waits for the disk.
    // The handle is valid only while the file is open.
    const bool ok = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (ok && f.error() == QFileDevice::NoError) return tmp;
    QFile::remove(tmp);
    return {};
  }
  return {};
}

// The system's rename replaces an existing target in one step, whereas QFile::rename refuses when
// the target exists.
bool renameOver(const QString& from, const QString& to) {
  return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

}  // namespace

LeaveYearData LeaveYearFiles::load(const QString& year, bool* hasYearFile) const {
  if (hasYearFile) *hasYearFile = false;
  // A count file that is missing or cannot be read leaves the smallest count, and only that many
  // rows of the year file are then read.
  int count = kLeaveMinRowCount;
  const QString countPath = ProgramFolder::filePath(countFileName(year));
  if (!countPath.isEmpty())
    if (const std::optional<QByteArray> b = readBoundedFile(countPath, kLeaveCountFileBound))
      count = LeaveRowCountFile::decode(*b);
  LeaveYearData d = LeaveYearData::blank(count);
  const QString yearPath = ProgramFolder::filePath(yearFileName(year));
  if (yearPath.isEmpty()) return d;
  const std::optional<QByteArray> bytes = readBoundedFile(yearPath, kLeaveYearFileBound);
  if (!bytes || bytes->isEmpty()) return d;
  LeaveYearFile::decodeInto(*bytes, d.rows);
  if (hasYearFile) *hasYearFile = true;
  return d;
}

// Both new files are written in full under temporary names before either old one is touched. The
// year file is then swapped in, followed by the count, and a failure at any step removes what the
// earlier steps left behind.
WriteResult LeaveYearFiles::savePair(const QString& year, const QByteArray& yearBytes,
                                     const QByteArray& countBytes) const {
  const QString yearPath = ProgramFolder::filePath(yearFileName(year));
  const QString countPath = ProgramFolder::filePath(countFileName(year));
  if (yearPath.isEmpty() || countPath.isEmpty()) return WriteResult::failure(QStringLiteral("not a bare file name"));
  const QString yearTmp = writeTemporary(yearPath, yearBytes);
  const QString countTmp = yearTmp.isEmpty() ? QString() : writeTemporary(countPath, countBytes);
  if (countTmp.isEmpty()) {
    if (!yearTmp.isEmpty()) QFile::remove(yearTmp);
    return WriteResult::failure(QStringLiteral("the files cannot be written"));
  }
  // The old year file is kept under a second name until the count is in place too.
  const QString kept = yearPath + QStringLiteral(".old");
  // link fails when the new name exists, so a copy left by an interrupted save has to go first.
  QFile::remove(kept);
  const bool hadYear = QFileInfo(yearPath).isFile();
  // A hard link gives the old data a second name while the first stays in place, so there is no
  // moment without a year file.
  if (hadYear && ::link(QFile::encodeName(yearPath).constData(), QFile::encodeName(kept).constData()) != 0) {
    QFile::remove(yearTmp);
    QFile::remove(countTmp);
    return WriteResult::failure(QStringLiteral("the year file cannot be replaced"));
  }
  if (!renameOver(yearTmp, yearPath)) {
    QFile::remove(yearTmp);
    QFile::remove(countTmp);
    QFile::remove(kept);
    return WriteResult::failure(QStringLiteral("the year file cannot be replaced"));
  }
  if (!renameOver(countTmp, countPath)) {
    QFile::remove(countTmp);
    // The new year file must not stay beside the old count: the kept file goes back over it, or it
    // is removed when there was none before.
    if (hadYear) renameOver(kept, yearPath);
    else QFile::remove(yearPath);
    return WriteResult::failure(QStringLiteral("the row-count file cannot be replaced"));
  }
  QFile::remove(kept);
  return {};
}

WriteResult LeaveYearFiles::save(const QString& year, const LeaveYearData& data) const {
  return savePair(year, LeaveYearFile::encode(data.rows), LeaveRowCountFile::encode(data.rowCount));
}

// Month entries that next already holds are lost; holdsMonthEntries lets a caller ask first.
WriteResult LeaveYearFiles::copyNamesAndAuth(const QString& next, const LeaveYearData& data) const {
  return save(next, leave::namesAndAuth(data));
}

bool LeaveYearFiles::holdsMonthEntries(const QString& year) const {
  bool hasYearFile = false;
  const LeaveYearData d = load(year, &hasYearFile);
  if (!hasYearFile) return false;
  for (const LeaveRow& row : d.rows)
    for (int month = 1; month <= 12; ++month)
      if (!row[size_t(month)].trimmed().isEmpty()) return true;
  return false;
}

// Passes on the bytes as read, without turning them into rows, so Used and Bal are not worked out
// again here.
WriteResult LeaveYearFiles::copyToNextYear(const QString& year, const QString& next, bool* copied) const {
  if (copied) *copied = false;
  if (!ProgramFolder::exists(yearFileName(year))) return {};
  const std::optional<QByteArray> yearBytes =
      readBoundedFile(ProgramFolder::filePath(yearFileName(year)), kLeaveYearFileBound);
  if (!yearBytes) return WriteResult::failure(QStringLiteral("the year file cannot be read"));
  // A year saved before always has its count; without one the count of the rows it holds.
  QByteArray countBytes;
  if (ProgramFolder::exists(countFileName(year))) {
    const std::optional<QByteArray> b =
        readBoundedFile(ProgramFolder::filePath(countFileName(year)), kLeaveCountFileBound);
    if (!b) return WriteResult::failure(QStringLiteral("the row-count file cannot be read"));
    countBytes = *b;
  } else {
    countBytes = LeaveRowCountFile::encode(kLeaveMinRowCount);
  }
  const WriteResult r = savePair(next, *yearBytes, countBytes);
  if (r && copied) *copied = true;
  return r;
}

namespace leave {

QString amountText(double value) {
  // Below this bound the cents stay under 1e14 and fit a qint64 with ease.
  if (!std::isfinite(value) || std::fabs(value) >= 1e12) return fmt::formatNumber(value, u"###.00");
  const double r = fmt::roundHalfAway(value, 2);
  // Rounded again because the product can fall just short: 1.15 * 100 gives 114.99999999999999,
  // which must count as 115.
  const qint64 cents = qint64(std::llround(std::fabs(r) * 100));
  // A negative value that rounds to nothing is the general pattern's case.
  if (cents == 0 && value < 0) return fmt::formatNumber(value, u"###.00");
  const qint64 whole = cents / 100;
  const int frac = int(cents % 100);
  QString out;
  out.reserve(16);
  if (value < 0 && cents > 0) out += QLatin1Char('-');
  // No zero stands before the point: 0.5 gives 50 cents and no whole part, so ".50", and 0 gives
  // ".00".
  if (whole > 0) out += QString::number(whole);
  out += QLatin1Char('.');
  out += QLatin1Char(char('0' + frac / 10));
  out += QLatin1Char(char('0' + frac % 10));
  return out;
}

namespace {
// A plain decimal number as a whole (blanks at either end allowed).
std::optional<double> wholeNumber(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  const qsizetype n = t.size();
  int digits = 0;
  if (t[i] == u'+' || t[i] == u'-') ++i;
  while (i < n && t[i].isDigit()) ++i, ++digits;
  if (i < n && t[i] == u'.') {
    ++i;
    while (i < n && t[i].isDigit()) ++i, ++digits;
  }
  // A lone sign or point has no digit and is refused.
  if (digits == 0) return std::nullopt;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    int e = 0;
    while (i < n && t[i].isDigit()) ++i, ++e;
    if (e == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}
}  // namespace

QString amountPattern(const QString& text) {
  const std::optional<double> v = wholeNumber(text);
  return v ? amountText(*v) : text;
}

// With months of 8 and 4.5 and an Auth of 40, Used is "12.50" and Bal is "27.50". Bal is taken
// from the capped sum, so the two printed figures agree with Auth.
std::optional<UsedAndBalance> usedAndBalance(const LeaveRow& row) {
  if (row[0].trimmed().isEmpty()) return std::nullopt;
  float sum = 0;
  for (int c = 1; c <= 12; ++c) sum += float(fmt::val(row[size_t(c)]));
  // Written as a negation so that a sum that is not a number is refused too.
  if (!(sum > 0)) return std::nullopt;
  if (sum >= 1000) sum = 999.99f;
  UsedAndBalance out;
  out.used = amountText(double(sum));
  if (!row[14].trimmed().isEmpty()) {
    const float balance = float(fmt::val(row[14])) - sum;
    out.balance = amountText(double(balance));
    out.negative = balance < 0;
  }
  return out;
}

void RecalculateUsedAndBalance(std::vector<LeaveRow>& rows, std::vector<char>* negative) {
  if (negative) negative->assign(rows.size(), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    const std::optional<UsedAndBalance> u = usedAndBalance(rows[r]);
    // Such a row keeps the Used and Bal texts it has, and its flag stays 0.
    if (!u) continue;
    rows[r][13] = u->used;
    if (u->balance) {
      rows[r][15] = *u->balance;
      if (negative) (*negative)[r] = u->negative ? 1 : 0;
    }
  }
}

QString todaysLeaveYear(const QDate& today) {
  // Padding keeps two digits: 2005 leaves 5, which becomes "05" and gives "2005".
  return QStringLiteral("20%1").arg(today.year() % 100, 2, 10, QLatin1Char('0'));
}

LeaveYearData namesAndAuth(const LeaveYearData& data) {
  LeaveYearData out = LeaveYearData::blank(data.rowCount);
  // Bounded by both sizes, since data.rows may not match its rowCount.
  for (size_t r = 0; r < out.rows.size() && r < data.rows.size(); ++r) {
    out.rows[r][0] = data.rows[r][0];
    out.rows[r][14] = data.rows[r][14];
  }
  return out;
}

QString LeaveClipboardText(const QString& title, const std::vector<LeaveRow>& rows,
                           const std::function<int(const QString&)>& width) {
  const QString crlf = QStringLiteral("\r\n");
  QString out = title + crlf + crlf;
  out += QString(6, QLatin1Char(' ')) + QStringLiteral("Employee Name") + QString(4, QLatin1Char(' ')) +
         QStringLiteral("Jan");
  for (int m = 2; m <= 12; ++m) out += QLatin1Char('\t') + fmt::shortMonthName(m);
  out += QStringLiteral("\tUsed\tAuth\tBal\r");
  for (const LeaveRow& row : rows) {
    if (row[0].isEmpty()) continue;
    QString name = row[0];
    // Bounded: a blank always adds width, and no name needs more than 60 of them.
    for (int n = 0; n < 60 && width(name) < 60; ++n) name += QLatin1Char(' ');
    out += name + QLatin1Char('\t');
    for (int c = 1; c < kLeaveCols; ++c) {
      // The tab after the name is already written, so January gets none; another would shift every
      // month one column to the right.
      if (c > 1) out += QLatin1Char('\t');
      out += row[size_t(c)];
    }
    out += QLatin1Char('\r');
  }
  out += crlf;
  return out;
}

}  // namespace leave
}  // namespace qm
