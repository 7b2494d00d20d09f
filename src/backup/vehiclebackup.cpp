#include "backup/vehiclebackup.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

constexpr int kListRecordLength = 150;
constexpr int kMaxSlots = 32767;
constexpr int kInfoItems = 325;
const QString kTag = QStringLiteral("Auto");
const QString kEnd = QStringLiteral("DXEnd");
const QChar kSeparator(3), kEscape(4);

struct Kind {
  const char* file;  // followed by the slot and ".Fil"
  const char* bundle;
  bool info;
};
constexpr Kind kKinds[] = {
    {"ACar", "Acar.Ab1", true}, {"MCar", "Mcar.Ab1", false}, {"RCar", "Rcar.Ab1", false}, {"GCar", "Gcar.Ab1", false}};

QString slotFile(const Kind& k, int slot) {
  return QLatin1String(k.file) + QString::number(slot) + QStringLiteral(".Fil");
}

QString escaped(const QString& item) {
  if (item == kEnd) return QString(kEscape) + kEnd;
  const auto special = [](QChar c) { return c == kEscape || c == kSeparator || c == u'\r' || c == u'\n'; };
  if (std::none_of(item.begin(), item.end(), special)) return item;
  QString out;
  out.reserve(item.size());
  for (const QChar c : item) {
    if (c == kEscape) out += QString(kEscape) + kEscape;
    else if (c == kSeparator) out += QString(kEscape) + u'c';
    else if (c == u'\r') out += QString(kEscape) + u'r';
    else if (c == u'\n') out += QString(kEscape) + u'n';
    else out += c;
  }
  return out;
}

QString unescaped(const QString& piece) {
  if (piece == QString(kEscape) + kEnd) return kEnd;
  QString out;
  out.reserve(piece.size());
  for (qsizetype i = 0; i < piece.size(); ++i) {
    if (piece[i] != kEscape || i + 1 >= piece.size()) {
      out += piece[i];
      continue;
    }
    const QChar c = piece[++i];
    out += c == u'c' ? kSeparator : c == u'r' ? QChar(u'\r') : c == u'n' ? QChar(u'\n') : c;
  }
  return out;
}

QString trimBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return s.mid(a, b - a);
}

}  // namespace

QString vehicleBundleText(const std::optional<QByteArray>& file, int infoItems) {
  if (!file || file->isEmpty()) return kEnd;
  ItemReader reader(*file);
  QString text, last;
  text.reserve(file->size() + 2 * (infoItems + 1) + kEnd.size());
  for (int i = 0; infoItems > 0 ? i < infoItems : true; ++i) {
    const Item item = reader.next();
    if (item.isEnd()) {
      if (infoItems <= 0) break;
    } else {
      last = item.toText();
    }
    text += escaped(last);
    text += kSeparator;
  }
  text += kEnd;
  text += kSeparator;
  return trimBlanks(text);
}

namespace {

// The bytes that read as blanks before an item (QChar::isSpace of their code page 1252
// character).
bool isBlankByte(unsigned char b) { return b == ' ' || (b >= 9 && b <= 13) || b == 0xA0; }

// The line of vehicleBundleLine taken straight from the file's bytes, for a file whose items
// (as many as the line takes) are each a quoted text on a line of its own, the common form.
// Code page 1252 maps each byte to one character and back, and the characters the line
// treats specially are each one byte, so the bytes give the same line as the decoded text.
// Nothing when an item takes another form; vehicleBundleText reads that.
std::optional<QByteArray> plainBundleLine(const QByteArray& file, int infoItems) {
  const char* p = file.constData();
  const qsizetype n = file.size();
  // The line is written through a pointer into room made ahead: an item takes at most twice
  // its length (every byte escaped) and its separator.
  QByteArray out(n + 2 * (std::max(infoItems, 0) + 1) + 16, Qt::Uninitialized);
  qsizetype size = 0;
  auto room = [&](qsizetype more) {
    if (size + more > out.size()) out.resize(std::max(2 * out.size(), size + more));
    return out.data() + size;
  };
  *room(1) = '"';
  ++size;
  QByteArrayView last;
  bool lastPlain = true;  // last holds no character to escape
  qsizetype pos = 0;
  for (int i = 0; infoItems > 0 ? i < infoItems : true; ++i) {
    while (pos < n && isBlankByte(static_cast<unsigned char>(p[pos]))) ++pos;
    if (pos < n) {
      if (p[pos] != '"') return std::nullopt;
      // The line runs to its CR or LF; the characters 3 and 4 on the way need escapes.
      qsizetype end = pos + 1;
      lastPlain = true;
      for (; end < n; ++end) {
        const char c = p[end];
        if (static_cast<unsigned char>(c) > '\r') continue;
        if (c == '\r' || c == '\n') break;
        if (c == '\x03' || c == '\x04') lastPlain = false;
      }
      // The closing quote ends the line, right before its line end.
      if (end - pos < 2 || p[end - 1] != '"') return std::nullopt;
      last = QByteArrayView(p + pos + 1, end - pos - 2);
      pos = end;
      if (pos < n && p[pos] == '\r') ++pos;
      if (pos < n && p[pos] == '\n') ++pos;
    } else if (infoItems <= 0) {
      break;
    }
    char* d = room(2 * last.size() + 2);
    if (last == QByteArrayView("DXEnd")) *d++ = '\x04';
    if (lastPlain) {
      if (!last.isEmpty()) std::memcpy(d, last.data(), size_t(last.size()));
      d += last.size();
    } else {
      for (const char c : last) {
        if (c == '\x04' || c == '\x03') {
          *d++ = '\x04';
          *d++ = c == '\x04' ? '\x04' : 'c';
        } else {
          *d++ = c;
        }
      }
    }
    *d++ = '\x03';
    size = d - out.data();
  }
  // The text loses its leading blanks; it ends in a separator, so there are none at its end.
  qsizetype lead = 1;
  while (lead < size && out[lead] == ' ') ++lead;
  if (lead > 1) {
    out.remove(1, lead - 1);
    size -= lead - 1;
  }
  std::memcpy(room(9), "DXEnd\x03\"\r\n", 9);
  out.truncate(size + 9);
  return out;
}

}  // namespace

QByteArray vehicleBundleLine(const std::optional<QByteArray>& file, int infoItems) {
  if (file && !file->isEmpty())
    if (auto line = plainBundleLine(*file, infoItems)) return *std::move(line);
  return ItemWriter().text(vehicleBundleText(file, infoItems)).bytes();
}

std::optional<QStringList> vehicleBundleItems(const QString& text) {
  const QString t = trimBlanks(text);
  if (t == kEnd) return QStringList{};
  if (!t.endsWith(kEnd + kSeparator)) return std::nullopt;
  QStringList items;
  qsizetype from = 0;
  for (;;) {
    const qsizetype at = t.indexOf(kSeparator, from);
    if (at < 0) return std::nullopt;
    const QString piece = t.mid(from, at - from);
    if (piece == kEnd) break;
    items.append(unescaped(piece));
    from = at + 1;
  }
  return items;
}

BackupOutcome backupVehicleFiles(BackupRun& run) {
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  for (;;) {
    showBusyPointer();
    host.setStatusVisible(true);
    if (startDescription(run, {{1, kTag}, {6, QStringLiteral("T1")}})) break;
    if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
    medium.remove(backupDescriptionFileName(run.code, run.year));
    showDefaultPointer();
    if (PromptBlankBackupDisk() != AnswerOk) return BackupOutcome::Cancelled;
    medium.takeNextDisk();
  }
  for (const char* n : {"CarMnt1.Ab1", "Acar.Ab1", "Mcar.Ab1", "Rcar.Ab1", "Gcar.Ab1"}) medium.remove(QLatin1String(n));
  // The list is only read; a missing one is an empty fleet.
  QByteArray list;
  const QString listPath = ProgramFolder::findInFolder(run.programFolder, QStringLiteral("CarMnt1.Fil"));
  if (QFileInfo(listPath).isFile()) {
    const auto bytes = readWholeFile(listPath);
    if (!bytes) {
      ShowBackupDiskError(host);
      return BackupOutcome::Failed;
    }
    list = *bytes;
  }
  const int slotTotal = int(std::min<qint64>(kMaxSlots, (list.size() + kListRecordLength - 1) / kListRecordLength));
  const QString slotCount = QStringLiteral(" ") + QString::number(slotTotal);
  host.showProgress(4 * slotTotal);
  host.setStatusText(QStringLiteral("Making Vehicle Maintenance Backup Disk #1"));
  int disk = 1, progress = 0;
  // The disk is full: its description is closed and the next disk taken.
  auto changeDisk = [&](bool withSlotCount) {
    QList<std::pair<int, QString>> full{
        {1, kTag}, {2, QString::number(disk)}, {3, QString::number(disk + 1)}, {6, QStringLiteral("T1")}};
    if (withSlotCount) full.append({5, slotCount});
    const QString n = QString::number(disk + 1);
    const BackupOutcome c =
        spanToNextDisk(run, disk + 1, full, {{1, kTag}, {2, n}, {3, n}, {6, QStringLiteral("T1")}}, false);
    if (c != BackupOutcome::Completed) return c;
    ++disk;
    host.setStatusText(QStringLiteral("Making Automobile Backup Disk #") + QString::number(disk));
    return BackupOutcome::Completed;
  };
  // A copy the disk refuses ends the run even when nothing would be appended to it.
  auto startCopy = [&](const QString& name) { return medium.startFile(name) >= 0 || !stopOnRefusedFile(run); };
  if (!startCopy(QStringLiteral("CarMnt1.Ab1"))) return BackupOutcome::Failed;
  for (int n = 1; n <= slotTotal; ++n) {
    host.setProgress(++progress);
    QByteArray record = list.mid(qint64(n - 1) * kListRecordLength, kListRecordLength);
    record.resize(kListRecordLength, '\0');
    while (!medium.append(QStringLiteral("CarMnt1.Ab1"), record))
      if (const BackupOutcome c = changeDisk(true); c != BackupOutcome::Completed) return c;
  }
  const QString d = QString::number(disk);
  setDescription(run, {{1, kTag}, {2, d}, {3, d}, {5, slotCount}, {6, QStringLiteral("T1")}});
  const ProgramFolderFiles program(run.programFolder);
  for (const Kind& k : kKinds) {
    // Every slot of a kind is gathered before its bundle is written.
    std::vector<QByteArray> lines;
    lines.reserve(slotTotal);
    for (int n = 1; n <= slotTotal; ++n)
      lines.push_back(vehicleBundleLine(program.read(slotFile(k, n)), k.info ? kInfoItems : 0));
    if (!startCopy(QLatin1String(k.bundle))) return BackupOutcome::Failed;
    for (const QByteArray& line : lines) {
      while (!medium.append(QLatin1String(k.bundle), line)) {
        if (const BackupOutcome c = changeDisk(k.info); c != BackupOutcome::Completed) return c;
        if (!startCopy(QLatin1String(k.bundle))) return BackupOutcome::Failed;
      }
      host.setProgress(++progress);
    }
  }
  const BackupOutcome out = finishBackupDisk(run);
  if (out == BackupOutcome::Completed) host.disableRun();
  host.hideProgress();
  showDefaultPointer();
  return out;
}

BackupOutcome restoreVehicleFiles(BackupRun& run) {
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  BackupSetDescription d = readDescription(run);
  const BackupOutcome start =
      startRestore(run, d,
                   {[](const BackupSetDescription& first) {
                      return first.text(1).trimmed() == kTag && first.text(2).trimmed() == QLatin1String("1");
                    },
                    QString(), QStringLiteral("Automobile files"), QStringLiteral("Restoring Automobile Files")});
  if (start != BackupOutcome::Completed) return start;
  const int slotTotal = d.number(5);
  auto list = medium.read(QStringLiteral("CarMnt1.Ab1"));
  if (!list || list->isEmpty() || slotTotal < 0 || slotTotal > kMaxSlots) {
    showDefaultPointer();
    message(QStringLiteral("No Automobile Restore Files Were Found on This Disk!"), 64,
            QStringLiteral("Restore Error"));
    host.setStatusVisible(false);
    return BackupOutcome::Failed;
  }
  host.showProgress(4 * slotTotal);
  int thisDisk = 1;
  auto cancelled = [&] {
    host.hideProgress();
    host.setStatusText(QString());
    return BackupOutcome::Cancelled;
  };
  // The rest of the set is on the next disk, which must follow this one.
  auto nextDisk = [&] {
    const bool taken = requestRestoreDisk(run, thisDisk + 1, [&](const BackupSetDescription& nd) {
      return nd.text(1).trimmed() == kTag && nd.number(2) == thisDisk + 1;
    });
    if (taken) ++thisDisk;
    return taken;
  };
  RestoreStaging staging(run.programFolder);
  if (!staging.begin()) {
    ShowRestoreFailed(host);
    return BackupOutcome::Failed;
  }
  QByteArray restoredList;
  qint64 position = 1;
  int progress = 0;
  for (int n = 1; n <= slotTotal; ++n) {
    // The list goes on on the next disk where this disk's copy holds no whole record.
    while (list->size() < position * kListRecordLength) {
      if (!nextDisk()) return cancelled();
      list = medium.read(QStringLiteral("CarMnt1.Ab1")).value_or(QByteArray());
      position = 1;
    }
    restoredList += list->mid((position - 1) * kListRecordLength, kListRecordLength);
    ++position;
  }
  if (!staging.stage(QStringLiteral("CarMnt1.Fil"), restoredList)) {
    ShowRestoreFailed(host);
    return BackupOutcome::Failed;
  }
  for (const Kind& k : kKinds) {
    auto bundle = std::make_unique<ItemReader>(medium.read(QLatin1String(k.bundle)).value_or(QByteArray()));
    for (int n = 1; n <= slotTotal; ++n) {
      std::optional<QStringList> items;
      for (;;) {
        const Item item = bundle->next();
        if (!item.isEnd()) items = vehicleBundleItems(item.toText());
        if (items) break;
        // A line that is not whole: the bundle goes on on the next disk with this slot.
        if (!nextDisk()) return cancelled();
        bundle = std::make_unique<ItemReader>(medium.read(QLatin1String(k.bundle)).value_or(QByteArray()));
      }
      // "DXEnd" alone: the slot had no such file.
      if (!items->isEmpty()) {
        ItemWriter w;
        for (const QString& i : *items) w.text(i);
        if (!staging.stage(slotFile(k, n), w.bytes())) {
          ShowRestoreFailed(host);
          return BackupOutcome::Failed;
        }
      }
      host.setProgress(++progress);
    }
  }
  const QStringList current = programFilesWhere(run.programFolder, isVehicleProgramFile);
  if (!staging.replace(current)) {
    host.hideProgress();
    ShowRestoreFailed(host);
    return BackupOutcome::Failed;
  }
  showDefaultPointer();
  host.hideProgress();
  host.setStatusText(QStringLiteral("Restoration Completed"));
  host.disableRun();
  return BackupOutcome::Completed;
}

}  // namespace qm::backup
