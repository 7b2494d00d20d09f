/*
 * Keeps the vehicles on disk by slot number: a list file of fixed-length records, where record n
 * names the vehicle of slot n, and four files per slot that carry the number in their names. The
 * list record decides whether a slot is taken. Registering therefore writes the information file
 * before the record, and deleting blanks the slot's files before marking the record free. Nothing
 * is cached, so each lookup reads the disk again.
 */
#include "vehicles/vehiclefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <vector>

#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm::vehicles {

QString vehicleFileName(const QString& stem, int slot) { return stem + QString::number(slot) + QStringLiteral(".Fil"); }

QString infoFileName(int slot) { return vehicleFileName(QStringLiteral("ACar"), slot); }

QStringList vehicleFileNames(int slot) {
  return {vehicleFileName(QStringLiteral("ACar"), slot), vehicleFileName(QStringLiteral("GCar"), slot),
          vehicleFileName(QStringLiteral("MCar"), slot), vehicleFileName(QStringLiteral("RCar"), slot)};
}

// ---- VehicleListFile

namespace {

QString listPath() { return ProgramFolder::filePath(QString::fromLatin1(kListFileName)); }

// An information file holds at most 325 items, with room: a damaged file opens at once.
constexpr ReadBound kInfoFileBound{qint64(256) << 10, 4096};

}  // namespace

// A record is a two-byte little-endian length followed by the text. The length is cut to the bytes
// present, so a damaged or short record gives a shorter text instead of a read past its end.
QString VehicleListFile::recordText(QByteArrayView record) {
  if (record.size() < 2) return {};
  const int length = qFromLittleEndian<quint16>(record.data());
  const qsizetype room = record.size() - 2;
  return decode1252(record.sliced(2, std::min<qsizetype>(length, room)));
}

QByteArray VehicleListFile::recordBytes(const QString& text) {
  // The text is cut after encoding, because the room in a record is counted in bytes. Padding then
  // brings the record to its full length, which keeps the following records at their places.
  QByteArray body = encode1252(text).left(kListRecordLength - 2);
  QByteArray out(2, '\0');
  qToLittleEndian<quint16>(quint16(body.size()), out.data());
  out += body;
  out.append(kListRecordLength - out.size(), '\0');
  return out;
}

bool VehicleListFile::isListed(const QString& text) {
  const QString t = text.trimmed();
  return !t.isEmpty() && t != QStringLiteral("EMPTY");
}

bool VehicleListFile::isFree(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() || t.compare(QStringLiteral("EMPTY"), Qt::CaseInsensitive) == 0;
}

QString VehicleListFile::buildEntry(const QString& typedName, int slot) {
  const QString name = typedName.trimmed();
  // A name longer than the width is not cut; it gets no padding, and the slot number still comes
  // last, where slotOfEntry looks for it.
  const qsizetype pad = std::max<qsizetype>(0, kEntryNameWidth - name.size());
  return name + QString(pad, u' ') + u' ' + QString::number(slot);
}

int VehicleListFile::slotOfEntry(const QString& entry) {
  // Reads the slot from the last six characters. A tail such as "3 old" is read as 3; a tail
  // without leading digits, or a number outside 1 to kMaxSlots, gives 0, meaning no slot.
  const QString tail = entry.right(6).trimmed();
  bool ok = false;
  const int n = tail.toInt(&ok);
  if (!ok) {
    // The digits at the start of the tail, as a leading-number read takes them.
    qsizetype i = 0;
    while (i < tail.size() && tail[i].isDigit()) ++i;
    if (i == 0) return 0;
    return slotOfEntry(tail.left(i));
  }
  return n >= 1 && n <= kMaxSlots ? n : 0;
}

QString VehicleListFile::displayName(const QString& entry) {
  // Drops the same six characters that slotOfEntry reads; an entry of six or fewer gives an empty
  // name.
  return entry.left(std::max<qsizetype>(0, entry.size() - 6)).trimmed();
}

QString VehicleListFile::freeMark() { return QStringLiteral("EMPTY") + QString(95, u' '); }

std::optional<QStringList> VehicleListFile::allRecords() {
  const QString path = listPath();
  // A missing file is an empty list, while a file that cannot be read gives nothing.
  // registerVehicle relies on this difference to tell a full list from an unreadable one.
  if (!QFile::exists(path)) return QStringList();
  RecordFile file(path, kListRecordLength);
  if (!file.open(false)) return std::nullopt;
  const qint64 count = std::min<qint64>(file.recordCount(), kMaxSlots);
  const std::optional<QByteArray> bytes = file.tryReadStoredRecords(1, count);
  file.close();
  if (!bytes) return std::nullopt;
  QStringList out;
  out.reserve(count);
  for (qint64 n = 0; n < count; ++n) {
    const qsizetype at = qsizetype(n) * kListRecordLength;
    // Fewer bytes than the record count promised end the list early; a partial last record is
    // still passed on at the length it has.
    if (at >= bytes->size()) break;
    out << recordText(QByteArrayView(*bytes).sliced(at, std::min<qsizetype>(kListRecordLength, bytes->size() - at)));
  }
  return out;
}

QStringList VehicleListFile::listedEntries() {
  QStringList out;
  const std::optional<QStringList> all = allRecords();
  // Here an unreadable list looks the same as an empty one; a caller that must tell them apart
  // needs allRecords.
  if (!all) return out;
  for (const QString& t : *all)
    if (isListed(t)) out << t.trimmed();
  return out;
}

// The lowest free slot is used before the list grows: with records 1 and 3 taken and 2 marked
// EMPTY the answer is 2. No value means either a full list or an unreadable one.
std::optional<int> VehicleListFile::findFreeSlot() {
  const QString path = listPath();
  if (!QFile::exists(path)) return 1;
  RecordFile file(path, kListRecordLength);
  if (!file.open(false)) return std::nullopt;
  const qint64 count = std::min<qint64>(file.recordCount(), kMaxSlots);
  const std::optional<QByteArray> bytes = file.tryReadStoredRecords(1, count);
  file.close();
  if (!bytes) return std::nullopt;
  // Records are looked at one by one up to the first free one.
  for (qint64 n = 0; n < count; ++n) {
    const qsizetype at = qsizetype(n) * kListRecordLength;
    if (at >= bytes->size()) break;
    const QByteArrayView record =
        QByteArrayView(*bytes).sliced(at, std::min<qsizetype>(kListRecordLength, bytes->size() - at));
    if (isFree(recordText(record))) return int(n + 1);
  }
  // The count was capped at kMaxSlots above, so reaching it here means that every slot is taken.
  if (count >= kMaxSlots) return std::nullopt;
  return int(count + 1);
}

bool VehicleListFile::writeRecord(int slot, const QString& text) {
  if (slot < 1 || slot > kMaxSlots) return false;
  // One write that opens the file itself: should it fail, a list it made goes again.
  return RecordFile(listPath(), kListRecordLength).write(slot, recordBytes(text));
}

// ---- VehicleInfo

QString VehicleInfo::dateStyle() const {
  // serialise writes this mark empty, so a vehicle saved by this program reads back as "USA".
  if (dateOrderMark == QStringLiteral("OTHER")) return dateOrderMark;
  return QStringLiteral("USA");
}

VehicleInfo VehicleInfoFile::parse(const QByteArray& bytes) {
  VehicleInfo info;
  ItemReader reader(bytes);
  QStringList items;
  while (items.size() < kCurrentItemCount) {
    const Item item = reader.next();
    if (item.isEnd()) break;
    items << item.toText();
  }
  info.itemsRead = int(items.size());
  // Item numbers count from 1, and an item the file does not have reads as empty. A short file
  // therefore gives empty fields instead of a failure; itemsRead tells how much was there.
  auto at = [&items](int n) { return n >= 1 && n <= items.size() ? items[n - 1] : QString(); };
  info.currentLayout = at(1).startsWith(QStringLiteral("NEWW"));
  if (info.currentLayout) {
    for (int i = 1; i <= kFieldCount; ++i) info.fields[size_t(i)] = at(1 + i);
    for (int r = 0; r < kScheduleRows; ++r) {
      // Item 1 is the layout mark and items 2 to 23 are the fields. Row 1 starts at 29 and row 49
      // at 269, ending at 273, so the action names begin at 274.
      const int base = 24 + r * 5;
      ScheduleEntry& e = info.schedule[size_t(r)];
      e.interval = at(base);
      e.months = at(base + 1);
      e.mileage = at(base + 2);
      e.date = at(base + 3);
      e.cost = at(base + 4);
      info.actions[size_t(r)] = at(274 + r);
    }
    info.dateOrderMark = at(324);
    info.picturePath = at(325);
    return info;
  }
  // The older layout: 22 fields, rows 0 to 8 of nine items, the names of rows 7 and 8, the
  // date-order mark and the picture path; anything past item 107 is not part of it.
  info.olderLayout = true;
  for (int i = 1; i <= kFieldCount; ++i) info.fields[size_t(i)] = at(i);
  for (int r = 0; r < 9; ++r) {
    // Row 8 starts at 95 and ends at 103, just before the two names. The cost is the ninth item of
    // a row; the four items before it are not read.
    const int base = 23 + r * 9;
    ScheduleEntry& e = info.schedule[size_t(r)];
    e.interval = at(base);
    e.months = at(base + 1);
    e.mileage = at(base + 2);
    e.date = at(base + 3);
    e.cost = at(base + 8);
  }
  info.actions[7] = at(104);
  info.actions[8] = at(105);
  info.dateOrderMark = at(106);
  info.picturePath = at(107);
  return info;
}

// The order of the items must match what parse expects of the current layout. The mark is written
// whatever layout the information came from, so saving a vehicle read from an older file converts
// it.
QByteArray VehicleInfoFile::serialise(const VehicleInfo& info) {
  ItemWriter w;
  // A line break would end the item early for every reader of the file.
  auto text = [&w](const QString& s) {
    QString t = s;
    // The pair is replaced first, so that a Windows line break becomes one space and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    w.text(t);
  };
  text(QStringLiteral("NEWW"));
  for (int i = 1; i <= kFieldCount; ++i) text(info.fields[size_t(i)]);
  for (const ScheduleEntry& e : info.schedule) {
    text(e.interval);
    text(e.months);
    text(e.mileage);
    text(e.date);
    text(e.cost);
  }
  for (const QString& a : info.actions) text(a);
  text(QString());  // the date-order mark: the program's dates are month first
  QByteArray bytes = w.bytes();
  if (info.picturePath.isEmpty()) {
    bytes += "\r\n";
  } else {
    ItemWriter p;
    QString t = info.picturePath;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    p.text(t);
    bytes += p.bytes();
  }
  return bytes;
}

std::optional<VehicleInfo> VehicleInfoFile::load(int slot) {
  // No value means a bad slot or a file that could not be read within the bound. Parsing itself
  // does not fail, so a blanked file still loads, as the older layout with next to nothing in it.
  if (slot < 1 || slot > kMaxSlots) return std::nullopt;
  const std::optional<QByteArray> bytes = readBoundedFile(ProgramFolder::filePath(infoFileName(slot)), kInfoFileBound);
  if (!bytes) return std::nullopt;
  return parse(*bytes);
}

WriteResult VehicleInfoFile::save(int slot, const VehicleInfo& info) {
  if (slot < 1 || slot > kMaxSlots) return WriteResult::failure(QStringLiteral("no such vehicle"));
  return saveWholeFile(ProgramFolder::filePath(infoFileName(slot)), serialise(info));
}

WriteResult VehicleInfoFile::blank(const QString& bareName) {
  // The file is overwritten with a single blank item and not removed, so it still exists after a
  // vehicle is deleted.
  ItemWriter w;
  w.text(QStringLiteral(" "));
  return saveWholeFile(ProgramFolder::filePath(bareName), w.bytes());
}

// ---- Registration and deletion

Registration registerVehicle(const QString& typedName, const VehicleInfo& info) {
  // Apart from the full list, a failure returns with the default outcome. Slot and entry may be
  // filled in by then, so the caller has to go by the outcome.
  Registration r;
  const std::optional<int> slot = VehicleListFile::findFreeSlot();
  if (!slot) {
    // A list that cannot be read is no full list.
    if (VehicleListFile::allRecords()) r.outcome = Registration::Outcome::ListFull;
    return r;
  }
  r.slot = *slot;
  r.entry = VehicleListFile::buildEntry(typedName, r.slot);
  // The vehicle's files first, the list record last; any failure puts every file written back
  // as it was (a file that was not there is removed), so the list keeps the slot free.
  struct Kept {
    QString path;
    std::optional<QByteArray> bytes;  // nothing: the file was not there
  };
  std::vector<Kept> written;
  // Must run before the file is written, as it holds the old content that undo puts back.
  const auto keep = [&written](const QString& path) {
    written.push_back({path, QFileInfo(path).isFile() ? readWholeFile(path) : std::nullopt});
  };
  const auto undo = [&written] {
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
      if (it->bytes) (void)saveWholeFile(it->path, *it->bytes);
      else if (QFileInfo(it->path).isFile()) QFile::remove(it->path);
    }
  };
  // Only slot 1 has these two files emptied here; for a higher slot they are left as they are on
  // disk.
  if (r.slot == 1) {
    for (const char* stem : {"MCar", "RCar"}) {
      const QString path = ProgramFolder::filePath(vehicleFileName(QString::fromLatin1(stem), 1));
      keep(path);
      if (!saveWholeFile(path, QByteArray())) {
        undo();
        return r;
      }
    }
  }
  keep(ProgramFolder::filePath(infoFileName(r.slot)));
  // The order matters: the list record is written only once the information file is saved, so a
  // failed save never leaves a listed vehicle without its file.
  if (!VehicleInfoFile::save(r.slot, info) || !VehicleListFile::writeRecord(r.slot, r.entry)) {
    undo();
    return r;
  }
  r.outcome = Registration::Outcome::Registered;
  return r;
}

WriteResult deleteVehicle(int slot) {
  if (slot < 1 || slot > kMaxSlots) return WriteResult::failure(QStringLiteral("no such vehicle"));
  WriteResult result;
  for (const QString& name : vehicleFileNames(slot)) {
    const WriteResult w = VehicleInfoFile::blank(name);
    // Keeps the first failure and goes on, so one file that cannot be written does not stop the
    // others from being blanked.
    if (!w && result) result = w;
  }
  // The write stands first in the condition so that the slot is freed even when blanking a file
  // has failed.
  if (!VehicleListFile::writeRecord(slot, VehicleListFile::freeMark()) && result)
    result = WriteResult::failure(QStringLiteral("the vehicle list could not be written"));
  return result;
}

}  // namespace qm::vehicles
