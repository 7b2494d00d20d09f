/*
 * Turns document image records and their name-index entries into fixed-width bytes and back, and
 * keeps the two files in step under one record number. A save tests the title, takes its number
 * from the caller or the free-record search, and sends both writes through one RecordWriteSet,
 * which is undone when either fails. A record's state is read from its stored title bytes, so
 * writing the deletion mark is what frees its number. Only the folder is held between calls.
 */
#include "docimages/photorecordstore.h"

#include <QFile>
#include <QFileInfo>

#include "files/nameindexentry.h"
#include "frame/settingsstore.h"
#include "platform/files.h"
#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {
namespace {

// Records read at once by the free-record search and the list load.
constexpr int kBlock = 1024;

// The cut comes before the encoding and the padding after it, so the result has exactly width
// bytes, as the fixed offsets in decode() need.
QByteArray field(const QString& text, int width) {
  QByteArray b = encode1252(QStringView(text).left(width));
  b.resize(width, ' ');
  return b;
}

QByteArrayView leftOf(QByteArrayView b, qsizetype n) { return b.first(std::min(n, b.size())); }

}  // namespace

// The widths 50 + 50 + 200 make kLength, so the date starts at byte 50 and the path at byte 100.
QByteArray PhotoRecord::encode() const {
  return field(Title, kTitleWidth) + field(DateText, kDateWidth) + field(PicturePath, kPathWidth);
}

PhotoRecord::State PhotoRecord::stateOfTitle(QByteArrayView title) {
  title = leftOf(title, kTitleWidth);
  if (title.startsWith("****")) return State::Deleted;
  // A title of 50 blanks is live, because a blank is not a zero byte; an empty view is unwritten.
  for (char c : title)
    if (c != '\0') return State::Live;
  return State::Unwritten;
}

PhotoRecord PhotoRecord::decode(QByteArrayView bytes) {
  QByteArray all = leftOf(bytes, kLength).toByteArray();
  // Filling up to 300 bytes keeps the three slices in range for a short last record or an empty
  // view. The blanks that pad a field are not removed here.
  all.resize(kLength, '\0');
  PhotoRecord r;
  r.Title = decode1252(QByteArrayView(all).sliced(0, kTitleWidth));
  r.DateText = decode1252(QByteArrayView(all).sliced(kTitleWidth, kDateWidth));
  r.PicturePath = decode1252(QByteArrayView(all).sliced(kTitleWidth + kDateWidth, kPathWidth));
  r.state = stateOfTitle(QByteArrayView(all).sliced(0, kTitleWidth));
  return r;
}

PhotoRecord PhotoRecord::deletedRecord() {
  PhotoRecord r;
  // Five asterisks meet the four that stateOfTitle() looks for.
  r.Title = QStringLiteral("*****");
  r.state = State::Deleted;
  return r;
}

PhotoRecordStore::PhotoRecordStore(QString folder) : folder_(std::move(folder)) {}

QString PhotoRecordStore::pathOf(const char* name) const {
  return ProgramFolder::findInFolder(folder_, QString::fromLatin1(name));
}
QString PhotoRecordStore::recordPath() const { return pathOf(kRecordFile); }
QString PhotoRecordStore::indexPath() const { return pathOf(kIndexFile); }

bool PhotoRecordStore::isReservedTitle(const QString& title) {
  // Index entries are composed from the trimmed title, so "  ****x" would give an entry that
  // starts with the deletion mark although the stored title starts with blanks. An empty title
  // returns false here; the saves test for it separately.
  qsizetype i = 0;
  while (i < title.size() && title.at(i) == u' ') ++i;
  const QStringView rest = QStringView(title).mid(i);
  return rest.startsWith(u"****") || rest.startsWith(u"####");
}

QString PhotoRecordStore::newEntryText(const QString& title, int number) {
  return NameIndexEntry::composeNew(trimBlanks(title), number);
}

QString PhotoRecordStore::modifiedEntryText(const QString& title, int number) {
  return NameIndexEntry::composeSavedAgain(trimBlanks(title), number);
}

QByteArray PhotoRecordStore::encodeEntry(const QString& text) {
  // A text the encoder refuses becomes 60 zero bytes and no error, so writeEntry() tests the
  // length before calling this.
  QByteArray b = encodeItem(ItemKind::Text, text, kIndexRecordLength).value_or(QByteArray());
  b.resize(kIndexRecordLength, '\0');
  return b;
}

QString PhotoRecordStore::decodeEntry(QByteArrayView record) {
  return decodeItem(ItemKind::Text, leftOf(record, kIndexRecordLength)).toString();
}

int PhotoRecordStore::entryRecordNumber(const QString& text) {
  const qint64 n = NameIndexEntry::recordNumber(text);
  // The range is tested on the 64-bit value before it is narrowed to int.
  return isRecordNumber(n) ? int(n) : 0;
}

bool PhotoRecordStore::writeRecord(qint64 n, const PhotoRecord& r) const {
  RecordWriteSet writes;
  if (writeRecord(n, r, writes)) return true;
  writes.undo();
  return false;
}

bool PhotoRecordStore::writeEntry(qint64 n, const QString& text) const {
  RecordWriteSet writes;
  if (writeEntry(n, text, writes)) return true;
  writes.undo();
  return false;
}

bool PhotoRecordStore::writeRecord(qint64 n, const PhotoRecord& r, RecordWriteSet& writes) const {
  if (!isRecordNumber(n)) return false;
  return writes.write(recordPath(), PhotoRecord::kLength, n, r.encode());
}

bool PhotoRecordStore::writeEntry(qint64 n, const QString& text, RecordWriteSet& writes) const {
  // Two of the 60 bytes hold the item's length, which leaves 58 for characters.
  if (!isRecordNumber(n) || text.size() > kIndexRecordLength - 2) return false;
  return writes.write(indexPath(), kIndexRecordLength, n, encodeEntry(text));
}

PhotoFreeRecord PhotoRecordStore::findFreeRecord() const {
  PhotoFreeRecord out;
  const auto found = findStoredRecord(
      recordPath(), PhotoRecord::kLength, kFirstRecord, kLastRecord, kBlock, [](QByteArrayView stored) {
        const QByteArrayView title = stored.first(std::min<qsizetype>(PhotoRecord::kTitleWidth, stored.size()));
        // Deleted and unwritten titles both count as free, so a deleted image's number is given
        // out again.
        return PhotoRecord::stateOfTitle(title) != PhotoRecord::State::Live;
      });
  // A found value of 0 passes through as number 0, which saveNew() reports as Full; no value at
  // all means a failed read.
  if (found) out.number = int(*found);
  else out.failed = true;
  return out;
}

PhotoSave PhotoRecordStore::saveNew(const QString& title, const QString& date, const QString& picturePath) const {
  PhotoSave out;
  if (title.isEmpty()) {
    out.outcome = PhotoSave::EmptyTitle;
    return out;
  }
  if (isReservedTitle(title)) {
    out.outcome = PhotoSave::ReservedTitle;
    return out;
  }
  const PhotoFreeRecord free = findFreeRecord();
  if (free.failed) return out;
  if (free.number == 0) {
    out.outcome = PhotoSave::Full;
    return out;
  }
  // Number and entry text are set before anything is written, so they are filled in even when the
  // outcome is Failed; look at the outcome first.
  out.number = free.number;
  out.indexText = newEntryText(title, free.number);
  PhotoRecord r;
  r.Title = title;
  r.DateText = date;
  r.PicturePath = picturePath.isEmpty() ? QStringLiteral("**") : picturePath;
  // The record and its index entry both, or neither: a failed save leaves the number free.
  RecordWriteSet writes;
  if (writeRecord(free.number, r, writes) && writeEntry(free.number, out.indexText, writes))
    out.outcome = PhotoSave::Saved;
  else writes.undo();
  return out;
}

PhotoSave PhotoRecordStore::saveModified(int n, const QString& title, const QString& date,
                                         const QString& picturePath) const {
  PhotoSave out;
  if (title.isEmpty()) {
    out.outcome = PhotoSave::EmptyTitle;
    return out;
  }
  if (isReservedTitle(title)) {
    out.outcome = PhotoSave::ReservedTitle;
    return out;
  }
  // A number out of range leaves the outcome at its initial Failed. Only the range is tested, not
  // whether record n is live.
  if (!isRecordNumber(n)) return out;
  out.number = n;
  out.indexText = modifiedEntryText(title, n);
  RecordWriteSet writes;
  PhotoRecord r;
  r.Title = title;
  r.DateText = date;
  r.PicturePath = picturePath.isEmpty() ? QStringLiteral("**") : picturePath;
  if (writeEntry(n, out.indexText, writes) && writeRecord(n, r, writes)) out.outcome = PhotoSave::Saved;
  else writes.undo();
  return out;
}

PhotoRead PhotoRecordStore::read(qint64 n) const {
  PhotoRead out;
  // An out-of-range number returns this unwritten record with failed unset, a read error the same
  // record with failed set.
  out.record = PhotoRecord::decode({});
  if (!isRecordNumber(n)) return out;
  const RecordFile data(recordPath(), PhotoRecord::kLength);
  const auto stored = data.tryReadStored(n);
  if (!stored) {
    out.failed = true;
    return out;
  }
  out.record = PhotoRecord::decode(*stored);
  return out;
}

bool PhotoRecordStore::deleteRecord(int n, bool lastListed) const {
  if (!isRecordNumber(n)) return false;
  RecordWriteSet writes;
  // Removing the index is outside the write set and cannot be undone by it, so the record is
  // marked first and the removal comes last.
  if (!writeRecord(n, PhotoRecord::deletedRecord(), writes)) {
    writes.undo();
    return false;
  }
  // The caller vouches for lastListed: the removal drops every entry in the file.
  if (lastListed) {
    const QString path = indexPath();
    if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
    writes.undo();
    return false;
  }
  if (writeEntry(n, NameIndexEntry::deletedText(), writes)) return true;
  writes.undo();
  return false;
}

PhotoNameList PhotoRecordStore::loadNameList() const {
  PhotoNameList out;
  const RecordFile index(indexPath(), kIndexRecordLength);
  const auto bytes = index.tryReadStoredRecords(kFirstRecord, kLastRecord - kFirstRecord + 1);
  if (!bytes) {
    out.failed = true;
    return out;
  }
  // Every record the file holds at least in part; a partial last record reads with zeros
  // for its missing bytes, which decodeItem treats as it treats any short record.
  const qsizetype records = (bytes->size() + kIndexRecordLength - 1) / kIndexRecordLength;
  out.items.reserve(records);
  for (qsizetype i = 0; i < records; ++i) {
    // With 130 bytes there are (130 + 59) / 60 = 3 records, and the last slice starts at 120 with
    // 10 bytes. Slice 0 is record 2, but the position is not kept, as each entry's text carries
    // its own number.
    const qsizetype at = i * kIndexRecordLength;
    const QString text =
        decodeEntry(QByteArrayView(*bytes).sliced(at, std::min<qsizetype>(kIndexRecordLength, bytes->size() - at)));
    if (NameIndexEntry::isListed(text)) out.items.append(text);
  }
  NameIndexEntry::sortItems(out.items);
  return out;
}

PhotoScan PhotoRecordStore::scanIndex() const {
  PhotoScan out;
  const QString path = indexPath();
  // deleteRecord() may have removed the index; a newly created one lists nothing, so live stays
  // false without a read.
  if (!QFileInfo::exists(path)) {
    RecordFile f(path, kIndexRecordLength);
    if (!f.open(true)) out.failed = true;
    f.close();
    return out;
  }
  const PhotoNameList list = loadNameList();
  out.failed = list.failed;
  out.live = !list.items.isEmpty();
  return out;
}

}  // namespace qm
