/*
 * Keeps numbered entries across three fixed-length record files (data, picture path and name
 * index) that are tied together only by the record number. Saves and deletes collect their writes
 * in a RecordWriteSet and undo them when a later write fails, so the files do not drift apart. A
 * new entry takes the first free data record, is filled from the screen boxes and then gets its
 * index text. Deleting blanks the entry and marks its index text, or removes all three files when
 * no other listed entry remains. No file contents are kept between calls.
 */
#include "files/recordfileset.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "files/nameindexentry.h"
#include "platform/files.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"

namespace qm {
namespace {

// Records of the data file read at once by the free-record search.
constexpr int kSearchBlock = 1024;

// Free means marked with "****" or made of zero bytes throughout. A field of blanks is therefore
// in use, as is one where a single byte is not zero.
bool isFreeFirstField(QByteArrayView field) {
  if (field.startsWith("****")) return true;
  for (char c : field)
    if (c != '\0') return false;
  return true;  // also a field cut short by the end of the file
}

}  // namespace

QString PicturePathRecord::decode(QByteArrayView record) {
  const QVariant v = decodeItem(ItemKind::Value, record);
  // A stored value of a type other than text counts as no path.
  return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// An empty path still yields a record, so that writing it replaces an earlier path; a path over
// the limit yields none, and writeEntry then leaves the picture file alone.
std::optional<QByteArray> PicturePathRecord::encode(const QString& path) {
  if (path.isEmpty()) return encodeItem(ItemKind::Text, QString(), kPictureRecordLength);
  if (path.size() > kMaxPathLength) return std::nullopt;
  return encodeItem(ItemKind::Value, path, kPictureRecordLength);
}

RecordFileSet::RecordFileSet(RecordKind kind, QString folder)
    : layout_(&RecordLayout::of(kind)), folder_(std::move(folder)) {}

RecordFileSet::RecordFileSet(RecordKind kind) : RecordFileSet(kind, ProgramFolder::path()) {}

QString RecordFileSet::pathOf(const char* name) const {
  return ProgramFolder::findInFolder(folder_, QString::fromLatin1(name));
}

QString RecordFileSet::dataPath() const { return pathOf(layout_->dataFile); }
QString RecordFileSet::indexPath() const { return pathOf(layout_->indexFile); }
QString RecordFileSet::picturePath() const { return pathOf(layout_->pictureFile); }

IndexRead RecordFileSet::readIndex(bool withTrailingEmpty) const {
  IndexRead out;
  const RecordFile index(indexPath(), kIndexRecordLength);
  // Records 1 to 20000 in one read; record 1 is skipped.
  const auto bytes = index.tryReadStoredRecords(1, kLastRecordNumber);
  if (!bytes) {
    out.failed = true;
    return out;
  }
  // The division drops an incomplete record at the end of the file.
  const qsizetype whole = bytes->size() / kIndexRecordLength;
  out.texts.reserve(std::max<qsizetype>(0, whole - 1) + 1);
  for (qsizetype r = kFirstRecordNumber; r <= whole; ++r) {
    // Records count from 1 and bytes from 0, hence r - 1.
    const QByteArrayView rec = QByteArrayView(*bytes).sliced((r - 1) * kIndexRecordLength, kIndexRecordLength);
    out.texts.append({decodeItem(ItemKind::Text, rec).toString(), int(r)});
  }
  // Adds one empty entry just past the last whole record: after 5 records it is number 6, and for
  // an empty file it is 2, since record 1 is never listed. A full index gets none.
  if (withTrailingEmpty && whole < kLastRecordNumber)
    out.texts.append({QString(), int(std::max<qsizetype>(whole, 1) + 1)});
  return out;
}

QByteArray RecordFileSet::readAllRecords() const {
  const RecordFile data(dataPath(), layout_->recordLength);
  // A failed read looks like a file without records here, and recordIn then answers with the empty
  // record for each number.
  return data.tryReadStoredRecords(1, kLastRecordNumber).value_or(QByteArray());
}

// Visits the whole records in file order, record 1 included, unlike readIndex. The view handed to
// visit points into a buffer that the next read overwrites, so visit must copy what it wants to
// keep. A read error ends the walk without notice.
void RecordFileSet::forEachStoredRecord(const std::function<void(qint64, QByteArrayView)>& visit) const {
  QFile f(dataPath());
  if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly)) return;
  const qint64 len = layout_->recordLength;
  // Small enough to stay in the processor's cache between the read and the visits.
  const qint64 perChunk = std::max<qint64>(1, (qint64(256) << 10) / len);
  QByteArray chunk(qsizetype(perChunk * len), Qt::Uninitialized);
  for (qint64 first = 1; first <= kLastRecordNumber;) {
    const qint64 want = std::min(perChunk, kLastRecordNumber - first + 1) * len;
    const qint64 got = f.read(chunk.data(), want);
    if (got <= 0) return;
    const qint64 whole = got / len;
    for (qint64 i = 0; i < whole; ++i)
      visit(first + i, QByteArrayView(chunk).sliced(qsizetype(i * len), qsizetype(len)));
    // A short read is taken as the end of the file; an incomplete record in it has already been
    // left out.
    if (got < want) return;
    first += whole;
  }
}

QByteArrayView RecordFileSet::recordIn(const QByteArray& all, qint64 n) const {
  // Static because a view is returned: the bytes behind it must outlive the call. For a stored
  // record the view points into all, which the caller must keep unchanged while using it.
  static const QByteArray empty[2] = {RecordLayout::of(RecordKind::Contact).emptyRecord(),
                                      RecordLayout::of(RecordKind::Employee).emptyRecord()};
  const int len = layout_->recordLength;
  // The number is tested first, so the offset below cannot be negative. A record that all holds
  // only in part counts as missing.
  if (!isRecordNumber(n) || n * len > all.size()) return empty[layout_->kind == RecordKind::Contact ? 0 : 1];
  return QByteArrayView(all).sliced((n - 1) * len, len);
}

bool RecordFileSet::createIndexIfMissing() const {
  const QString path = indexPath();
  if (QFileInfo::exists(path)) return true;
  RecordFile index(path, kIndexRecordLength);
  const bool ok = index.open(true);
  index.close();
  return ok;
}

LiveEntryScan RecordFileSet::scanForLiveEntry() const {
  const IndexRead index = readIndex();
  LiveEntryScan out;
  // An unreadable index gives no texts and so live stays false; the caller needs failed to tell
  // this from an index without entries.
  out.failed = index.failed;
  for (const IndexText& t : index.texts) {
    if (NameIndexEntry::isListed(t.text)) {
      out.live = true;
      break;
    }
  }
  return out;
}

EntryRead RecordFileSet::readEntry(qint64 n) const {
  EntryRead out;
  // The stored bytes are laid over an empty record, so one cut short by the end of the file keeps
  // the empty record's tail.
  out.record = layout_->emptyRecord();
  if (!isRecordNumber(n)) return out;
  const RecordFile data(dataPath(), layout_->recordLength);
  const auto rec = data.tryReadStored(n);
  if (rec) out.record.replace(0, rec->size(), *rec);
  else out.failed = true;
  const RecordFile pictures(picturePath(), kPictureRecordLength);
  // Read even when the data record failed, so a caller may get a path together with failed set.
  const auto pic = pictures.tryReadStored(n);
  if (pic) out.picturePath = PicturePathRecord::decode(*pic);
  else out.failed = true;
  return out;
}

QByteArray RecordFileSet::readRecord(qint64 n) const {
  if (!isRecordNumber(n)) return layout_->emptyRecord();
  return RecordFile(dataPath(), layout_->recordLength).read(n);
}

QString RecordFileSet::readPicturePath(qint64 n) const {
  if (!isRecordNumber(n)) return QString();
  return PicturePathRecord::decode(RecordFile(picturePath(), kPictureRecordLength).readStored(n));
}

QByteArray RecordFileSet::readAllPictureRecords() const {
  const RecordFile pictures(picturePath(), kPictureRecordLength);
  return pictures.tryReadStoredRecords(1, kLastRecordNumber).value_or(QByteArray());
}

QString RecordFileSet::picturePathIn(const QByteArray& all, qint64 n) {
  // Only a picture record that lies wholly within all is decoded.
  if (!isRecordNumber(n) || n * kPictureRecordLength > all.size()) return QString();
  return PicturePathRecord::decode(QByteArrayView(all).sliced((n - 1) * kPictureRecordLength, kPictureRecordLength));
}

// The caller owns writes and must call undo when this returns false, because the data record may
// already be written by then. The overload without writes does so itself.
bool RecordFileSet::writeEntry(qint64 n, const QByteArray& record, const QString& path, RecordWriteSet& writes) const {
  if (!isRecordNumber(n)) return false;
  QByteArray bytes = record;
  // Brings the record to its exact length, with zero bytes added or the surplus cut.
  bytes.resize(layout_->recordLength, '\0');
  if (!writes.write(dataPath(), layout_->recordLength, n, bytes)) return false;
  const auto pic = PicturePathRecord::encode(path);
  if (!pic) return true;  // a path too long for its record is not stored
  return writes.write(picturePath(), kPictureRecordLength, n, *pic);
}

bool RecordFileSet::writeEntry(qint64 n, const QByteArray& record, const QString& path) const {
  RecordWriteSet writes;
  if (writeEntry(n, record, path, writes)) return true;
  writes.undo();
  return false;
}

bool RecordFileSet::writeIndexEntry(qint64 n, const QString& text, RecordWriteSet& writes) const {
  if (!isRecordNumber(n)) return false;
  const auto bytes = encodeItem(ItemKind::Text, text, kIndexRecordLength);
  // A text that cannot be encoded fails before the index file is touched.
  if (!bytes) return false;
  return writes.write(indexPath(), kIndexRecordLength, n, *bytes);
}

bool RecordFileSet::writeIndexEntry(qint64 n, const QString& text) const {
  RecordWriteSet writes;
  if (writeIndexEntry(n, text, writes)) return true;
  writes.undo();
  return false;
}

FreeRecord RecordFileSet::findFreeRecord() const {
  FreeRecord out;
  const int width = layout_->firstFieldWidth;
  const auto found = findStoredRecord(dataPath(), layout_->recordLength, kFirstRecordNumber, kLastRecordNumber,
                                      kSearchBlock, [&](QByteArrayView stored) {
                                        // The stored part may be shorter than the first field at
                                        // the end of the file, so the width is limited to what is
                                        // there.
                                        if (!isFreeFirstField(stored.first(std::min<qsizetype>(width, stored.size()))))
                                          return false;
                                        // The record found is the save's buffer, its stored bytes kept.
                                        out.record = layout_->emptyRecord();
                                        out.record.replace(0, stored.size(), stored.toByteArray());
                                        return true;
                                      });
  // A search that ends without a free record is not a failure: the number is then 0, which
  // saveNewEntry reports as Full.
  if (found) out.number = int(*found);
  else out.failed = true;
  return out;
}

// Finds a record, fills it, then writes data, picture path and index entry as one set. The buffer,
// number and index text are set before the writes, so they are filled even when these fail; only
// the outcome tells whether the entry was stored.
EntrySave RecordFileSet::saveNewEntry(const QStringList& boxes, const QString& picturePath, QByteArray& buffer) const {
  EntrySave out;
  const FreeRecord free = findFreeRecord();
  if (free.failed) return out;
  if (free.number == 0) {
    out.outcome = EntrySave::Full;
    return out;
  }
  // Starting from the found record's own bytes preserves whatever screenToRecord does not set.
  buffer = free.record;
  layout_->screenToRecord(boxes, buffer);
  out.number = free.number;
  out.indexText = NameIndexEntry::composeNew(layout_->displayName(boxes, false), free.number);
  // The data record, its picture path and the index entry all, or none of them.
  RecordWriteSet writes;
  if (writeEntry(free.number, buffer, picturePath, writes) && writeIndexEntry(free.number, out.indexText, writes))
    out.outcome = EntrySave::Saved;
  else writes.undo();
  return out;
}

// The buffer comes in with the record's present bytes and goes out with the boxes written into it.
EntrySave RecordFileSet::saveEntryAgain(qint64 n, const QStringList& boxes, const QString& picturePath,
                                        QByteArray& buffer) const {
  EntrySave out;
  if (!isRecordNumber(n)) return out;
  out.number = int(n);
  out.indexText = NameIndexEntry::composeSavedAgain(layout_->displayName(boxes, true), int(n));
  RecordWriteSet writes;
  // The index is written first, so a failure here returns with the caller's buffer unchanged.
  if (!writeIndexEntry(n, out.indexText, writes)) {
    writes.undo();
    return out;
  }
  layout_->screenToRecord(boxes, buffer);
  if (writeEntry(n, buffer, picturePath, writes)) out.outcome = EntrySave::Saved;
  else writes.undo();
  return out;
}

bool RecordFileSet::blankEntry(qint64 n, RecordWriteSet& writes) const {
  if (!isRecordNumber(n)) return false;
  const RecordFile data(dataPath(), layout_->recordLength);
  const auto stored = data.tryReadStored(n);
  // Without the stored bytes nothing is written, since what blankRecord leaves in place would be
  // lost.
  if (!stored) return false;
  QByteArray record = *stored;
  layout_->blankRecord(record);
  // The empty path clears the picture record together with the data. As in writeEntry, undoing
  // after a failure is up to the caller.
  return writeEntry(n, record, QString(), writes);
}

bool RecordFileSet::markDeleted(qint64 n) const {
  RecordWriteSet writes;
  if (blankEntry(n, writes) && writeIndexEntry(n, NameIndexEntry::deletedText(), writes)) return true;
  writes.undo();
  return false;
}

// Blanks the entry first, then either marks its index text or, if it was the last listed one,
// removes the files. With record 2 deleted and only record 3 listed, deleting 3 removes the whole
// set.
DeleteResult RecordFileSet::deleteEntry(qint64 n) const {
  DeleteResult out;
  if (!isRecordNumber(n)) return out;
  const IndexRead index = readIndex();
  // An unreadable index counts as having other entries, so the files are never removed on the
  // strength of a failed read.
  bool others = index.failed;
  for (const IndexText& t : index.texts) {
    // Entry n is still listed at this point and must not count as another one.
    if (t.indexRecord != n && NameIndexEntry::isListed(t.text)) {
      others = true;
      break;
    }
  }
  RecordWriteSet writes;
  if (!blankEntry(n, writes)) {
    writes.undo();
    return out;
  }
  if (others) {
    out.ok = writeIndexEntry(n, NameIndexEntry::deletedText(), writes);
    if (!out.ok) writes.undo();
    return out;
  }
  // The blanked record is not restored when the removal fails, as the files it belongs to may
  // already be gone.
  out.ok = removeFileSet();
  out.removedFiles = out.ok;
  // When a file stays, the entry is still marked so no reader lists it; the delete failed.
  if (!out.ok) (void)writeIndexEntry(n, NameIndexEntry::deletedText());
  return out;
}

// Goes on after a failure and tries each file; one that does not exist counts as removed. A false
// result can therefore mean that only part of the set is left.
bool RecordFileSet::removeFileSet() const {
  bool ok = true;
  for (const QString& p : {dataPath(), indexPath(), picturePath()}) {
    if (QFileInfo::exists(p) && !QFile::remove(p)) ok = false;
  }
  return ok;
}

}  // namespace qm
