/*
 * Backs up and restores stores made of an index, sometimes a further whole file, and one or more
 * files of fixed-length records; one table entry per category drives the same code for each.
 * Backup puts the whole files on disk 1, then copies the records in step, so that record n of each
 * record file lands on the same disk. Each disk's description gives its number, the next disk and
 * how many records it holds. Restore follows those descriptions, joins the parts in memory and
 * replaces the program's files only after the last disk has been read.
 */
#include "backup/recordstorebackup.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "files/nameindexentry.h"
#include "frame/backuphandoff.h"
#include "frame/settingsstore.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

constexpr int kIndexRecordLength = 60;
// Bounds both the record numbers accepted from an index and the total a restore may collect, so a
// damaged number cannot lead to a huge copy.
constexpr int kMaxRecords = 50000;

// The length is the record size in bytes. Backup pads to it and restore multiplies by it, so both
// must use the same value for a file.
struct RecordFileName {
  const char* source;  // in the program folder
  int length;
  const char* backupPrefix;  // followed by the disk number on the disk
};

// All that differs between the stores. Two orders matter: the first whole file is the one the
// records are counted from, and the position of a record file ties together its source, its output
// file and its restored bytes. There must be at least one of each kind.
struct StoreNames {
  int code;
  std::vector<const char*> wholeFiles;  // the index first
  std::vector<RecordFileName> recordFiles;
  const char* firstStatus;
  const char* laterStatus;  // followed by the disk number
  const char* wrongFirstDisk;
  const char* confirmKind;
  const char* restoring;
  const char* copyFailed;
  bool progressPerRecord;
};

// The entry for a category code, or null when the code has no record store. The entries are
// static, so the pointer stays valid.
const StoreNames* storeOf(int code) {
  static const StoreNames contacts{CategoryAddressBook,
                                   {"Addbk2.Fil"},
                                   {{"Addbk1.Fil", 1190, "Addbk1.ZZ"}, {"Addbk3.Fil", 250, "Addbk3.ZZ"}},
                                   "Making Address Book File Backup Disk #1",
                                   "Making Address Book Files Backup Disk #",
                                   "Unable to find Address Book Files Backup Disk #1 or Backup files!",
                                   "Address Book",
                                   "Restoring Address Book Files",
                                   "Unable to access Disk, Or No Address Book Restore Files Were Found on This Disk! "
                                   "Make sure Disk is in Drive!",
                                   false};
  static const StoreNames images{CategoryDocumentImages,
                                 {"Photobk4.Fil"},
                                 {{"Photobk3.Fil", 300, "Photobk3.ZY"}},
                                 "Making Document Images Files Backup Disk #1",
                                 "Making Document Images Files Backup Disk #",
                                 "Unable to find Document Images File Backup Disk #1 or Backup files!",
                                 "Document Images",
                                 "Restoring Document Images Files",
                                 "Unable to access Disk, Or No Document Images Restore Files Were Found on This Disk! "
                                 "Make sure Disk is in Drive!",
                                 true};
  static const StoreNames employees{CategoryEmployeeInformation,
                                    {"Name2.Fil", "Name3.Fil"},
                                    {{"Name1.Fil", 1002, "Name1.hm"}},
                                    "Making Name File Backup Disk #1",
                                    "Making Name Files Backup Disk #",
                                    "Unable to find Name Files Backup Disk #1 or Backup files!",
                                    "Name",
                                    "Restoring Name Files",
                                    "Unable to access Disk, Or No Name Restore Files Were Found on This Disk! Make "
                                    "sure Disk is in Drive!",
                                    false};
  // An odd code shares the entry of the even code just below it, as 7 - 7 % 2 gives 6. Negative
  // codes go to the default, since their remainder would be negative and could round them up to
  // zero.
  switch (code < 0 ? -1 : code - code % 2) {
    case CategoryAddressBook: return &contacts;
    case CategoryDocumentImages: return &images;
    case CategoryEmployeeInformation: return &employees;
    default: return nullptr;
  }
}

// Disk 2 of "Addbk1.ZZ" is "Addbk1.ZZ2". The number in the name keeps the parts of a set distinct.
QString backupName(const RecordFileName& f, int disk) { return QLatin1String(f.backupPrefix) + QString::number(disk); }

// A program file's bytes; a missing file is empty and is never created.
std::optional<QByteArray> programFile(const QString& programFolder, const char* name) {
  const QString path = ProgramFolder::findInFolder(programFolder, QLatin1String(name));
  // An empty result means there is no file; no value at all is left for a file that could not be
  // read, which the caller treats as a failure.
  if (!QFileInfo(path).isFile()) return QByteArray();
  return readWholeFile(path);
}

// A program record file read front to back through one buffer, a record at a time, so that
// the store is never held whole. A missing file has no records and is never created.
class RecordSource {
 public:
  // Failure to open is only noted here, and a missing file leaves the source ok. The caller has to
  // ask ok() after construction and again after reading.
  RecordSource(const QString& programFolder, const char* name, int length) : length_(length) {
    const QString path = ProgramFolder::findInFolder(programFolder, QLatin1String(name));
    if (!QFileInfo(path).isFile()) return;
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    failed_ = fd_ < 0;
  }
  ~RecordSource() {
    if (fd_ >= 0) ::close(fd_);
  }
  RecordSource(const RecordSource&) = delete;
  RecordSource& operator=(const RecordSource&) = delete;

  // False when the file is there but could not be opened or read.
  bool ok() const { return !failed_; }
  // What the file holds of record n (from 1; asked for in order, the same record again
  // after a disk change): all of it, a part at the file's end, or nothing past the end.
  QByteArrayView record(int n) {
    const qint64 start = qint64(n - 1) * length_;
    // Refills when the record is not wholly in the buffer, starting at the record itself. With
    // 1190-byte records the 262144-byte buffer holds 220 whole ones; record 221 would end at
    // 262990, so the buffer is read again from 261800. The returned view points into the buffer
    // and is good only until the next call.
    if (start < at_ || start + length_ > at_ + held_) fill(start);
    if (start >= at_ + held_) return {};
    return QByteArrayView(buffer_).sliced(start - at_, std::min<qint64>(length_, at_ + held_ - start));
  }

 private:
  void fill(qint64 start) {
    at_ = start;
    held_ = 0;
    if (fd_ < 0) return;
    // Allocated at the first read and never smaller than one record, so a refill can always hold
    // the record asked for.
    if (buffer_.isEmpty()) buffer_ = QByteArray(std::max<qsizetype>(kBuffer, length_), Qt::Uninitialized);
    while (held_ < buffer_.size()) {
      // A read may return fewer bytes than asked, so it repeats until the buffer is full or the
      // file ends. An interrupted call is tried again; any other error sets failed_, which is
      // never cleared, and keeps the bytes read so far.
      const ssize_t n = ::pread(fd_, buffer_.data() + held_, size_t(buffer_.size() - held_), at_ + held_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) failed_ = true;
      if (n <= 0) break;
      held_ += n;
    }
  }

  static constexpr qsizetype kBuffer = 256 * 1024;
  int length_;
  int fd_ = -1;
  bool failed_ = false;
  QByteArray buffer_;
  qint64 at_ = 0, held_ = 0;  // the file's bytes from at_ held in the buffer
};

}  // namespace

bool isRecordStoreCategory(int code) { return storeOf(code) != nullptr; }

// The result is the highest record number in use, not the number of entries: live entries for
// records 3 and 7 give 7, so the records between are copied too and keep their numbers. Entries
// marked deleted and numbers above the limit do not count. A last entry shorter than 60 bytes is
// decoded from what is there.
int recordStoreCount(const QByteArray& index) {
  int count = 0;
  for (qint64 start = 0; start < index.size(); start += kIndexRecordLength) {
    const QString text =
        decodeItem(ItemKind::Text,
                   QByteArrayView(index).sliced(start, std::min<qint64>(kIndexRecordLength, index.size() - start)))
            .toString();
    if (NameIndexEntry::isDeleted(text)) continue;
    const qint64 n = NameIndexEntry::recordNumber(text);
    if (n > count && n <= kMaxRecords) count = int(n);
  }
  return count;
}

BackupOutcome backupRecordStore(BackupRun& run) {
  const StoreNames* s = storeOf(run.code);
  if (!s) return BackupOutcome::Failed;
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  const QString tag = QString::fromLatin1(backupCategoryEntry(run.code)->tag);
  const QString desc = backupDescriptionFileName(run.code, run.year);
  showBusyPointer();
  // The program's files are only read: the whole files at once, the record files a record
  // at a time as they are copied.
  std::vector<QByteArray> wholes;
  // All sources are read or opened before the medium is cleared, so a program file that cannot be
  // opened ends the run with the earlier set still in place.
  for (const char* name : s->wholeFiles) {
    auto bytes = programFile(run.programFolder, name);
    if (!bytes) {
      ShowBackupDiskError(host);
      return BackupOutcome::Failed;
    }
    wholes.push_back(*bytes);
  }
  // Held by pointer because a RecordSource owns its file descriptor and can be neither copied nor
  // moved.
  std::vector<std::unique_ptr<RecordSource>> records;
  for (const auto& f : s->recordFiles) {
    records.push_back(std::make_unique<RecordSource>(run.programFolder, f.source, f.length));
    if (!records.back()->ok()) {
      ShowBackupDiskError(host);
      return BackupOutcome::Failed;
    }
  }
  const int count = recordStoreCount(wholes.front());
  medium.removeCategoryFiles(run.code, run.year);

  // Takes back what was written to a first disk that turned out unusable, so that no partial set
  // stays on it.
  auto removeFirstDisk = [&] {
    medium.remove(desc);
    for (const char* name : s->wholeFiles) medium.remove(QLatin1String(name));
    for (const auto& f : s->recordFiles) medium.remove(backupName(f, 1));
  };
  // The record files of the disk in the drive, each started empty and written through one
  // open file (empty files even for an empty store, so a restore finds them).
  std::vector<int> outFiles;
  // The space one record needs across all the record files: 1190 + 250 = 1440 bytes for the
  // address book.
  qint64 recordBytes = 0;
  for (const auto& f : s->recordFiles) recordBytes += f.length;
  // False when one of them cannot be made.
  auto startRecordFiles = [&](int disk) {
    outFiles.clear();
    for (const auto& f : s->recordFiles) outFiles.push_back(medium.startFile(backupName(f, disk)));
    return std::find(outFiles.begin(), outFiles.end(), -1) == outFiles.end();
  };
  // As long as the longest record, so that one block can pad any of the files.
  const QByteArray zeros(std::max_element(s->recordFiles.begin(), s->recordFiles.end(),
                                          [](const auto& a, const auto& b) { return a.length < b.length; })
                             ->length,
                         '\0');
  // Source record n at the end of the disk's record files: in all of them or in none.
  auto appendRecord = [&](int n) {
    // Space for the whole group is reserved before the first write. Without that, a disk could
    // fill between two files and leave them with different record counts, while the description
    // has one count for all.
    if (std::find(outFiles.begin(), outFiles.end(), -1) != outFiles.end() || !medium.reserve(recordBytes)) return false;
    for (size_t j = 0; j < s->recordFiles.size(); ++j) {
      const qint64 length = s->recordFiles[j].length;
      const QByteArrayView part = records[j]->record(n);
      medium.put(outFiles[j], part);
      // A record cut short or missing in the source is filled with zeros to its full length,
      // because restore finds records by length alone.
      if (part.size() < length) medium.put(outFiles[j], QByteArrayView(zeros).first(length - part.size()));
    }
    return true;
  };

  int disk = 1, position = 0;
restart:
  for (;;) {
    bool copied = true;
    // The whole files must all fit on the first disk, since restore reads them from there and
    // never looks for them on a later one.
    for (size_t i = 0; i < s->wholeFiles.size() && copied; ++i)
      copied = medium.saveWhole(QLatin1String(s->wholeFiles[i]), wholes[i]);
    if (!copied) {
      if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
      showDefaultPointer();
      if (message(QStringLiteral("Unable to access Disk or Disk is Full!\rMake sure Disk is in Drive and Not Write "
                                 "Protected!"),
                  1 + 64, QStringLiteral("Disk Error")) != AnswerOk)
        return BackupOutcome::Cancelled;
      host.fallBackToFirstDrive();
      host.setStatusVisible(false);
      medium.takeNextDisk();
      continue;
    }
    host.setStatusText(QLatin1String(s->firstStatus));
    showBusyPointer();
    host.setStatusVisible(true);
    if (s->progressPerRecord) host.showProgress(count);
    if (startDescription(run, {{1, tag}})) {
      // The record files are made before the first record, so that a store without records
      // finds a disk that refuses them too.
      if (startRecordFiles(1)) break;
    }
    // Reached when either the description or the record files could not be made; both cases clear
    // the disk and ask for a blank one.
    if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
    removeFirstDisk();
    showDefaultPointer();
    if (PromptBlankBackupDisk() != AnswerOk) return BackupOutcome::Cancelled;
    medium.takeNextDisk();
  }
  // Needed after a restart too: position has been counted up to 1 by then, and without the reset
  // the description would claim one record too many.
  disk = 1;
  position = 0;
  for (int n = 1; n <= count; ++n) {
    // Counted before the append, so when that fails the disk holds position - 1 records. If record
    // 301 does not fit on disk 1, field 4 says 300, and record 301 becomes position 1 on disk 2.
    ++position;
    while (!appendRecord(n)) {
      if (stopOnRefusedFile(run)) {
        if (s->progressPerRecord) host.hideProgress();
        return BackupOutcome::Failed;
      }
      // The whole files are already on this disk but no record fits beside them. Everything is
      // written again on a blank disk instead of going on to a second one.
      if (n == 1) {
        // No record set can begin on this disk.
        removeFirstDisk();
        showDefaultPointer();
        if (PromptBlankBackupDisk() != AnswerOk) {
          ShowBackupCancelled(host);
          return BackupOutcome::Cancelled;
        }
        medium.takeNextDisk();
        goto restart;
      }
      QList<std::pair<int, QString>> full{
          {1, tag}, {2, QString::number(disk)}, {3, QString::number(disk + 1)}, {4, QString::number(position - 1)}};
      // The count of the whole store goes only into the first disk's description.
      if (disk == 1) full.append({5, QString::number(count)});
      // The next disk's description begins with the tag in fields 1 to 5; the real numbers are
      // known only when that disk is full or the run ends.
      const BackupOutcome c =
          spanToNextDisk(run, disk + 1, full, {{1, tag}, {2, tag}, {3, tag}, {4, tag}, {5, tag}}, s->progressPerRecord);
      if (c != BackupOutcome::Completed) return c;
      ++disk;
      // The result can be ignored here: a file that could not be made leaves -1 in outFiles, so
      // the next appendRecord fails and the loop deals with this disk in turn.
      startRecordFiles(disk);
      position = 1;
      host.setStatusText(QLatin1String(s->laterStatus) + QString::number(disk));
      if (s->progressPerRecord) host.showProgress(count);
    }
    if (s->progressPerRecord) host.setProgress(n);
    // A program file that cannot be read to its end ends the run, with no set on the disk.
    if (std::any_of(records.begin(), records.end(), [](const auto& r) { return !r->ok(); })) {
      if (s->progressPerRecord) host.hideProgress();
      ShowBackupDiskError(host);
      return BackupOutcome::Failed;
    }
  }
  // Naming this disk as its own successor marks the end of the set. An empty store arrives here
  // with position 0 and still gets a full description.
  QList<std::pair<int, QString>> last{
      {1, tag}, {2, QString::number(disk)}, {3, QString::number(disk)}, {4, QString::number(position)}};
  if (disk == 1) last.append({5, QString::number(count)});
  setDescription(run, last);
  const BackupOutcome out = finishBackupDisk(run);
  if (out == BackupOutcome::Completed) host.disableRun();
  if (s->progressPerRecord) host.hideProgress();
  else host.closingProgress([] {});
  showDefaultPointer();
  return out;
}

BackupOutcome restoreRecordStore(BackupRun& run) {
  const StoreNames* s = storeOf(run.code);
  if (!s) return BackupOutcome::Failed;
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  const QString tag = QString::fromLatin1(backupCategoryEntry(run.code)->tag);
  BackupSetDescription d = readDescription(run);
  // Only a disk with this category's tag and number 1 can begin a restore, since the whole files
  // and the first records are there.
  const BackupOutcome start = startRestore(
      run, d,
      {[&](const BackupSetDescription& first) { return first.hasTag(tag, true) && first.number(2) == 1; },
       QLatin1String(s->wrongFirstDisk) + QStringLiteral("\rPlease insert Disk #1 into selected Drive and Try again."),
       QLatin1String(s->confirmKind) + QStringLiteral(" files"), QLatin1String(s->restoring), !s->progressPerRecord});
  if (start != BackupOutcome::Completed) return start;
  // Nothing of the program changes until the whole set has been read.
  auto incomplete = [&] {
    host.hideProgress();
    showDefaultPointer();
    message(QLatin1String(s->copyFailed), 1 + 64, QStringLiteral("Disk Error"));
    host.setStatusText(QString());
    return BackupOutcome::Failed;
  };
  RestoreStaging staging(run.programFolder);
  if (!staging.begin()) return incomplete();
  for (const char* name : s->wholeFiles) {
    const auto bytes = medium.read(QLatin1String(name));
    if (!bytes || !staging.stage(QLatin1String(name), *bytes)) return incomplete();
  }
  // One buffer for each record file, in table order; each disk's part is added at the end, so the
  // disks have to come in sequence.
  std::vector<QByteArray> restored(s->recordFiles.size());
  int thisDisk = 1, total = 0;
  for (;;) {
    const int onDisk = d.number(4);
    // Compared with what is left of the limit, so the sum is never formed from an unchecked
    // number: after 49900 records a disk may add at most 100.
    if (onDisk < 0 || onDisk > kMaxRecords - total) return incomplete();
    if (s->progressPerRecord) host.showProgress(onDisk);
    for (size_t j = 0; j < s->recordFiles.size(); ++j) {
      const auto& f = s->recordFiles[j];
      const auto bytes = medium.read(backupName(f, thisDisk));
      // A file shorter than the described count makes the set incomplete. Bytes beyond the count
      // are cut off, so the next disk's records follow directly.
      if (!bytes || bytes->size() < qint64(onDisk) * f.length) return incomplete();
      restored[j].append(bytes->left(qint64(onDisk) * f.length));
    }
    total += onDisk;
    if (s->progressPerRecord) host.setProgress(onDisk);
    // A disk naming itself is the last; otherwise only the number directly after it is accepted,
    // which rules out gaps and loops in the chain.
    const int next = d.number(3);
    if (next == thisDisk) break;
    if (next != thisDisk + 1) return incomplete();
    const bool taken = requestRestoreDisk(run, next, [&](const BackupSetDescription& nd) {
      if (!nd.hasTag(tag, true) || nd.number(2) != thisDisk + 1) return false;
      // Kept only for an accepted disk, because the next pass takes its record count and successor
      // from d.
      d = nd;
      return true;
    });
    if (!taken) {
      host.hideProgress();
      host.setStatusText(QString());
      return BackupOutcome::Cancelled;
    }
    ++thisDisk;
  }
  // Lists the store's files under their program names, so that the record files and the index are
  // replaced together and stay in agreement.
  QStringList current;
  for (const auto& f : s->recordFiles) current.append(QLatin1String(f.source));
  for (const char* name : s->wholeFiles) current.append(QLatin1String(name));
  for (size_t j = 0; j < s->recordFiles.size(); ++j)
    if (!staging.stage(QLatin1String(s->recordFiles[j].source), restored[j])) return incomplete();
  if (!staging.replace(current)) {
    host.hideProgress();
    ShowRestoreFailed(host);
    return BackupOutcome::Failed;
  }
  showDefaultPointer();
  host.hideProgress();
  host.setStatusText(QStringLiteral("Restoration Completed"));
  host.disableRun();
  if (!s->progressPerRecord) host.closingProgress([] {});
  return BackupOutcome::Completed;
}

}  // namespace qm::backup
