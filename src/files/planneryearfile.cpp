/*
 * Turns a date into a record number in its year's file and moves one day between stored bytes,
 * PlannerDayRecord and the planner's rows. Loading runs from LoadPlannerDayRows through
 * readDayChecked and fromBytes to PlannerRowsFromRecord; saving runs back through
 * PlannerRecordFromRows, toBytes and writeRecord. Day writes and raw writes both end in
 * writeRecord, which checks the record number and length. The "Full" status decides whether the
 * stored slots are shown at all, so a save must set it.
 */
#include "files/planneryearfile.h"

#include <QFile>
#include <QFileInfo>

#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {

namespace {

// Blanks only, as the stored fields are padded: tabs and other white space are text.
QString trimTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  return text.left(end);
}

QString trimBlanks(const QString& text) {
  const QString right = trimTrailingBlanks(text);
  qsizetype start = 0;
  while (start < right.size() && right[start] == u' ') ++start;
  return right.mid(start);
}

// A stored field without its padding: trailing blanks, and the zero bytes of a record
// that was never written.
QString readField(QByteArrayView record, int offset, int width) {
  // Padding is removed from the bytes before decoding, so blanks and zero bytes may end the field
  // in any mixture.
  QByteArrayView field = record.sliced(offset, width);
  while (!field.isEmpty() && (field.back() == ' ' || field.back() == '\0')) field.chop(1);
  return decode1252(field);
}

void putField(QByteArray& record, int offset, int width, const QString& text) {
  QByteArray bytes = encode1252(text);
  // Code page 1252 uses one byte for each character, so a cut at the width never splits one.
  if (bytes.size() > width) bytes.truncate(width);
  bytes.append(width - bytes.size(), ' ');
  // Exactly width bytes replace width bytes. The record keeps its length, and the offsets of later
  // fields stay right.
  record.replace(offset, width, bytes);
}

// The stored bytes of record n, up to length bytes of it. Fails only when a file that is
// there cannot be read; no file, or a record beyond its end, gives no bytes.
struct StoredBytes {
  std::optional<QByteArray> bytes;
  bool failed = false;
};

StoredBytes readStored(const QString& path, int recordNumber, int length) {
  const std::optional<QByteArray> got = RecordFile(path, kPlannerRecordLength).tryReadStored(recordNumber);
  // No value means the read itself failed, while an empty value means that nothing is stored
  // there. Merging the two would show an unreadable day as a blank one.
  if (!got) return {std::nullopt, true};
  if (got->isEmpty()) return {};
  return {got->left(length), false};
}

}  // namespace

// Keys never collide: up to September the last digit is the month, so March 14 is 143, and the
// highest of these is 318 for August 31. October then takes 321 to 351, November 361 to 390 and
// December 401 to 431. Files already written depend on these numbers; another formula would find
// the wrong day's record.
int PlannerDayKey(int day, int month) {
  // The most days each month has in any year.
  static constexpr int kMaxDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kMaxDays[month - 1]) return 0;
  if (month <= 9) return 10 * day + month;
  if (month == 10) return day + 320;
  if (month == 11) return day + 360;
  return day + 400;
}

// A date that its year lacks, such as February 29, 2015, is invalid and gives 0, although the day
// and month alone would have a key.
int PlannerDayKey(const QDate& date) { return date.isValid() ? PlannerDayKey(date.day(), date.month()) : 0; }

QString PlannerYearFileName(int year) {
  // The year as a signed number: a blank for a year of zero or more, the minus otherwise.
  const QString digits = QString::number(year);
  return (year < 0 ? digits : u' ' + digits) + QStringLiteral(".Cal");
}

// The comparison respects case, so "full" is not a stored day.
bool PlannerDayRecord::isFull() const { return trimBlanks(status) == QStringLiteral("Full"); }

bool PlannerDayRecord::isSlotFree(int slot) const {
  // A slot outside the range counts as taken, so it is never offered for a new entry.
  if (slot < 0 || slot >= kPlannerSlots) return false;
  return trimBlanks(times[slot]).isEmpty() && trimBlanks(appointments[slot]).isEmpty();
}

QByteArray PlannerDayRecord::toBytes() const {
  // Starting from zero bytes leaves the 50 bytes after the status at zero, as no field covers
  // them.
  QByteArray out(kPlannerRecordLength, '\0');
  for (int i = 0; i < kPlannerSlots; ++i) {
    putField(out, kPlannerTimesOffset + i * kPlannerTimeWidth, kPlannerTimeWidth, times[i]);
    putField(out, kPlannerAppointmentsOffset + i * kPlannerAppointmentWidth, kPlannerAppointmentWidth, appointments[i]);
  }
  putField(out, kPlannerStatusOffset, kPlannerStatusWidth, status);
  return out;
}

PlannerDayRecord PlannerDayRecord::fromBytes(QByteArrayView record) {
  PlannerDayRecord r;
  // The empty record has a blank status and so is not "Full": a day cut short by the end of the
  // file shows no entries rather than some of them.
  if (record.size() < kPlannerRecordDataLength) return r;
  for (int i = 0; i < kPlannerSlots; ++i) {
    r.times[i] = readField(record, kPlannerTimesOffset + i * kPlannerTimeWidth, kPlannerTimeWidth);
    r.appointments[i] =
        readField(record, kPlannerAppointmentsOffset + i * kPlannerAppointmentWidth, kPlannerAppointmentWidth);
  }
  r.status = readField(record, kPlannerStatusOffset, kPlannerStatusWidth);
  return r;
}

PlannerYearFile::PlannerYearFile(int year) : year_(year) {}

QString PlannerYearFile::fileName() const { return PlannerYearFileName(year_); }

QString PlannerYearFile::path() const { return ProgramFolder::filePath(fileName()); }

bool PlannerYearFile::exists() const { return QFileInfo(path()).isFile(); }

std::optional<PlannerDayRecord> PlannerYearFile::readDay(const QDate& date) const {
  return readDayChecked(date).record;
}

PlannerDayRead PlannerYearFile::readDayChecked(const QDate& date) const {
  const int key = PlannerDayKey(date);
  // The key carries no year, so without the year test March 14 of any year would reach record 143
  // of this file. The refusal is reported as failed, not as a day without a record.
  if (key == 0 || date.year() != year_) return {std::nullopt, true};
  const StoredBytes stored = readStored(path(), key, kPlannerRecordDataLength);
  if (stored.failed) return {std::nullopt, true};
  if (!stored.bytes) return {};
  return {PlannerDayRecord::fromBytes(*stored.bytes), false};
}

WriteResult PlannerYearFile::writeDay(const QDate& date, const PlannerDayRecord& record) {
  const int key = PlannerDayKey(date);
  if (key == 0 || date.year() != year_)
    return WriteResult::failure(QStringLiteral("%1 is not a day of %2").arg(date.toString(Qt::ISODate)).arg(year_));
  return writeRecord(key, record.toBytes());
}

QByteArray PlannerYearFile::readRecord(int recordNumber) const {
  if (recordNumber < 1 || recordNumber > kPlannerMaxRecords) return {};
  // A failed read and a missing record both come back as empty bytes here; readDayChecked is the
  // one that tells them apart.
  return readStored(path(), recordNumber, kPlannerRecordLength).bytes.value_or(QByteArray());
}

WriteResult PlannerYearFile::writeRecord(int recordNumber, const QByteArray& bytes) {
  if (recordNumber < 1 || recordNumber > kPlannerMaxRecords)
    return WriteResult::failure(QStringLiteral("There is no record %1").arg(recordNumber));
  if (bytes.size() > kPlannerRecordLength)
    return WriteResult::failure(QStringLiteral("A record holds %1 bytes").arg(kPlannerRecordLength));
  const QString p = path();
  if (p.isEmpty()) return WriteResult::failure(QStringLiteral("No file name"));
  RecordFile file(p, kPlannerRecordLength);
  if (!file.write(recordNumber, bytes))
    return WriteResult::failure(
        QStringLiteral("Record %1 of \"%2\" could not be written").arg(recordNumber).arg(fileName()));
  return {};
}

PlannerDayRows PlannerRowsFromRecord(const std::optional<PlannerDayRecord>& record) {
  PlannerDayRows rows;
  // The slots of a record that is not "Full" are ignored even if they hold text.
  if (!record || !record->isFull()) return rows;
  for (int i = 0; i < kPlannerSlots; ++i) {
    rows.times[i] = trimTrailingBlanks(record->times[i]);
    rows.appointments[i] = trimTrailingBlanks(record->appointments[i]);
  }
  return rows;
}

// Texts are trimmed at the end only, the form in which fromBytes also holds them; cutting to the
// field width is left to toBytes.
PlannerDayRecord PlannerRecordFromRows(const PlannerDayRows& rows) {
  PlannerDayRecord r;
  for (int i = 0; i < kPlannerSlots; ++i) {
    r.times[i] = trimTrailingBlanks(rows.times[i]);
    r.appointments[i] = trimTrailingBlanks(rows.appointments[i]);
  }
  r.status = QStringLiteral("Full");
  return r;
}

PlannerDayLoad LoadPlannerDayRows(const QDate& date) {
  PlannerDayLoad load;
  // Year and key are set before the read, so they are filled in even when it fails. An invalid
  // date has year 0 and key 0 and ends as failed.
  load.year = date.year();
  load.dayKey = PlannerDayKey(date);
  const PlannerDayRead read = PlannerYearFile(load.year).readDayChecked(date);
  if (read.failed) {
    load.failed = true;
    return load;
  }
  load.rows = PlannerRowsFromRecord(read.record);
  // May be true with every row blank, since a save of blank rows is also stored as "Full".
  load.full = read.record && read.record->isFull();
  return load;
}

// An invalid date is refused by writeDay before any file is touched.
WriteResult SavePlannerDayRows(const QDate& date, const PlannerDayRows& rows) {
  return PlannerYearFile(date.year()).writeDay(date, PlannerRecordFromRows(rows));
}

}  // namespace qm
