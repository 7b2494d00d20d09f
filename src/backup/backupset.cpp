/*
 * Supplies the rules for backing up and restoring nine categories of program data: table lookups,
 * screen texts, description file records, destination checks, deletions and file reads. A category
 * code goes through backupCategoryEntry first, and the name, text and deletion functions branch on
 * the row it finds, adding the year where a name depends on it. Deletion lists the destination and
 * removes only what isCategoryBackupName accepts for that code and year. BackupSetDescription
 * keeps a copy of its file in memory, which load, loadBytes and the record writers change and text
 * reads. ProgramFolderFiles lists a folder once and answers later lookups from that list.
 */
#include "backup/backupset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <limits>

#include "frame/backuphandoff.h"
#include "frame/settingsstore.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

// Each row carries the even code of its pair, because the lookup rounds odd codes down before
// comparing. An empty string means the value is built from the year elsewhere or that the category
// has none, and a record length of 0 goes with having no description file.
constexpr std::array<BackupCategoryEntry, 9> kCategories{{
    {CategoryCompanyDocuments, "Company Documents", "DiskInfo.bk1", 30, "Employer"},
    {CategoryEmployeeInformation, "Employee", "DiskInfo.hm1", 15, "Home"},
    {CategoryVehicleMaintenance, "Vehicle Maintenance", "DiskInfo.Abk", 30, "Auto"},
    {CategoryDailyPlanner, "", "", 30, "DPlan"},
    {CategoryBudget, "", "", 0, ""},
    {CategoryAddressBook, "Address Book", "DiskInfo.ZZ1", 15, "AddressBk"},
    {CategoryDocumentImages, "Document Images", "DiskInfo.ZY1", 15, "PhotoBk2"},
    {CategorySickLeave, "Employee Sick Leave", "", 0, ""},
    {CategoryVacation, "Employee Vacation", "", 0, ""},
}};

bool sameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// name is prefix followed by one or more decimal digits (and nothing else), any letter case.
bool isNumbered(const QString& name, const char* prefix, const char* suffix = "") {
  // The size test makes room for at least one digit and keeps prefix and suffix from overlapping.
  // With prefix "Addbk1.ZZ", "addbk1.zz12" passes, while "Addbk1.ZZ" alone and "Addbk1.ZZ1a" do
  // not.
  const QLatin1String p(prefix), s(suffix);
  if (name.size() <= p.size() + s.size()) return false;
  if (!name.startsWith(p, Qt::CaseInsensitive) || !name.endsWith(s, Qt::CaseInsensitive)) return false;
  for (qsizetype i = p.size(); i < name.size() - s.size(); ++i)
    if (name[i] < u'0' || name[i] > u'9') return false;
  return true;
}

QString yearDigits(int year) { return QString::number(year); }

}  // namespace

const BackupCategoryEntry* backupCategoryEntry(int code) {
  // Negative codes must go first: -1 % 2 is -1 in C++, so -1 would otherwise round to 0 and be
  // looked up as a valid code.
  if (code < 0) return nullptr;
  // The restore code of a pair is one above its backup code, so 5 becomes 4 and 4 stays 4.
  const int even = code - (code % 2);
  for (const auto& e : kCategories)
    if (e.code == even) return &e;
  return nullptr;
}

QString backupConfirmationName(int code, int year) {
  const auto* e = backupCategoryEntry(code);
  if (!e) return {};
  switch (e->code) {
    case CategoryDailyPlanner: return QStringLiteral(" ") + yearDigits(year) + QStringLiteral(" Daily Planner");
    case CategoryBudget: return QStringLiteral(" ") + yearDigits(year) + QStringLiteral(" Budget");
    default: return QString::fromLatin1(e->confirmationName);
  }
}

QString backupDescriptionFileName(int code, int year) {
  const auto* e = backupCategoryEntry(code);
  if (!e) return {};
  if (e->code == CategoryDailyPlanner) return QStringLiteral("Disk") + yearDigits(year) + QStringLiteral(".Bbk");
  return QString::fromLatin1(e->descriptionFile);
}

// Any mode other than BackupModeRestore gets the backup texts. Both the title and the table row
// must exist, so a code known to only one of the two sources yields nothing.
std::optional<BackupScreenTexts> backupScreenTexts(int code, int mode, int year) {
  const auto title = backupCategoryTitle(code, year);
  if (!title || !backupCategoryEntry(code)) return std::nullopt;
  BackupScreenTexts t;
  if (mode == BackupModeRestore) {
    t.caption = QStringLiteral("Restore ") + *title + QStringLiteral(" from Backup Media");
    t.explanation = QStringLiteral("Restore ") + *title +
                    QStringLiteral(
                        " from backup media to Quillmere. CAUTION: RESTORE FUNCTION WILL FIRST ERASE ALL "
                        "EXISTING ") +
                    title->toUpper() +
                    QStringLiteral(
                        " IN THE PROGRAM AND THEN RESTORE FILES.  To restore, first Select backup files "
                        "location, then select Drive and or folder from the Drive/Folders lists below, then "
                        "Click &Restore ") +
                    *title + QStringLiteral(" Button and follow directions as they appear.");
    t.startCaption = QStringLiteral("&Restore ") + *title;
    t.status = QStringLiteral("Restoring User Created Files");
  } else {
    t.caption = QStringLiteral("Backup ") + *title;
    t.explanation = QStringLiteral("This utility allows you to make a backup of the ") + *title +
                    QStringLiteral(
                        " contained within this program.  Select location for backup, then select Drive or "
                        "location from the Drives and or Folders lists below, then Click the &Make Backup "
                        "Button and follow directions as they appear.");
    t.startCaption = QStringLiteral("&Make Backup");
    t.status = QStringLiteral("Making Backup");
  }
  return t;
}

QString backupDeleteConfirmation(int code, int year, const QString& pathText) {
  return QStringLiteral("This utility will first Delete all existing ") + backupConfirmationName(code, year) +
         QStringLiteral(" files\rlocated in Path: ") + pathText + QStringLiteral("\r\rProceed?");
}

// Reads "  -12abc" as -12 and "abc" as 0. Blanks and tabs are skipped only before the sign; one
// after the sign ends the number.
int valNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  // The index moves past either sign, but only a minus sets the flag.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  qint64 v = 0;
  // One more than the largest int, so that a negative number can still reach the smallest int.
  // Capping at each digit also keeps v * 10 far inside 64 bits: "99999999999" ends as 2147483647
  // and "-99999999999" as -2147483648.
  constexpr qint64 kLimit = qint64(std::numeric_limits<int>::max()) + 1;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    v = std::min<qint64>(kLimit, v * 10 + (text[i].unicode() - u'0'));
    ++i;
  }
  if (negative) v = -v;
  return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

BackupSetDescription::BackupSetDescription(QString fullPath, int recordLength)
    : path_(std::move(fullPath)), length_(recordLength) {}

bool BackupSetDescription::load() {
  // Cleared before the checks, so after a failed load every record reads as empty instead of
  // showing the previous contents.
  bytes_.clear();
  if (!QFileInfo(path_).isFile()) return false;
  auto bytes = readWholeFile(path_);
  if (!bytes) return false;
  bytes_ = *bytes;
  return true;
}

void BackupSetDescription::loadBytes(const QByteArray& bytes) { bytes_ = bytes; }

// Records count from 1: with a length of 15, record 3 starts at byte 30. The offset is computed in
// 64 bits so a large record number cannot overflow, and a last record cut short is decoded from
// the bytes that are there.
QString BackupSetDescription::text(int record) const {
  if (record < 1 || length_ <= 0) return {};
  const qint64 start = qint64(record - 1) * length_;
  if (start >= bytes_.size()) return {};
  const QByteArrayView r = QByteArrayView(bytes_).sliced(start, std::min<qint64>(length_, bytes_.size() - start));
  return decodeItem(ItemKind::Text, r).toString();
}

// Only spaces in the stored text are removed, not those in tag, so a tag that itself begins with a
// space can never match when trimLeading is set.
bool BackupSetDescription::hasTag(const QString& tag, bool trimLeading) const {
  QString t = text(1);
  if (trimLeading) {
    qsizetype i = 0;
    while (i < t.size() && t[i] == u' ') ++i;
    t = t.mid(i);
  }
  return t == tag;
}

// Changes one record in the file and then the same record in memory. Without an earlier load, the
// memory copy holds zeros for records never written through this object, even if the file has
// contents there.
bool BackupSetDescription::writeText(int record, const QString& text) {
  if (record < 1) return false;
  const auto bytes = encodeItem(ItemKind::Text, text, length_);
  if (!bytes) return false;
  // Has to be asked before the file is opened for writing, since afterwards a new file could not
  // be told from an old one. Only a file that was not there before is passed to makePrivate.
  const bool existed = QFileInfo::exists(path_);
  RecordFile f(path_, length_);
  if (!f.open(true)) return false;
  const bool ok = f.write(record, *bytes);
  f.close();
  if (!existed) ProgramFolder::makePrivate(path_);
  if (ok) {
    // Keep the bytes in step with the file, so text() reads what was written.
    const qint64 start = qint64(record - 1) * length_;
    if (bytes_.size() < start + length_) bytes_.resize(start + length_, '\0');
    bytes_.replace(start, bytes->size(), *bytes);
  }
  return ok;
}

// Leaves the file untouched; the result is available through bytes(). Setting a record beyond the
// end fills the gap before it with zero bytes.
bool BackupSetDescription::setText(int record, const QString& text) {
  if (record < 1 || length_ <= 0) return false;
  const auto bytes = encodeItem(ItemKind::Text, text, length_);
  if (!bytes) return false;
  const qint64 start = qint64(record - 1) * length_;
  if (bytes_.size() < start + length_) bytes_.resize(start + length_, '\0');
  bytes_.replace(start, bytes->size(), *bytes);
  return true;
}

// "/a//" becomes "/a/" and "/" stays as it is. An empty folder becomes "/", the root, so callers
// for whom empty means no folder must test for that first.
QString withClosingSlash(const QString& folder) {
  QString f = folder;
  while (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  if (!f.endsWith(u'/')) f += u'/';
  return f;
}

bool isProgramFolderOrInside(const QString& folder, const QString& programFolder) {
  auto inside = [](QString f, QString p) {
    // Both sides end in "/" before the prefix test, so "/data/prog2" is not taken to lie inside
    // "/data/prog", while "/data/prog" itself still matches.
    f = withClosingSlash(f.trimmed());
    p = withClosingSlash(p.trimmed());
    return f.startsWith(p, Qt::CaseInsensitive);
  };
  // An empty folder is answered here, before it could turn into the root. An empty programFolder
  // is not caught: it becomes "/", and every absolute folder then counts as inside.
  if (folder.trimmed().isEmpty()) return false;
  if (inside(folder, programFolder)) return true;
  // Canonical paths resolve links, so a link elsewhere that leads into the program folder is
  // recognised too. The result is empty for a path that does not exist.
  const QString cf = QFileInfo(folder.trimmed()).canonicalFilePath();
  const QString cp = QFileInfo(programFolder.trimmed()).canonicalFilePath();
  if (!cf.isEmpty() && !cp.isEmpty() && inside(cf, cp)) return true;
  // A destination not made yet: its nearest existing parent decides.
  if (cf.isEmpty() && !cp.isEmpty()) {
    QFileInfo fi(QDir::cleanPath(folder.trimmed()));
    QString rest;
    // Climbs to the nearest existing parent and collects the missing names in rest; the second
    // condition stops at the root. If "/link" leads to the program folder "/p", then "/link/new/a"
    // gives the base "/p" and the rest "new/a/", and "/p/new/a/" is found to be inside.
    while (!fi.exists() && fi.absoluteFilePath() != fi.absolutePath()) {
      rest = fi.fileName() + u'/' + rest;
      fi = QFileInfo(fi.absolutePath());
    }
    const QString base = fi.canonicalFilePath();
    if (!base.isEmpty() && inside(withClosingSlash(base) + rest, cp)) return true;
  }
  return false;
}

// Decides what a backup may delete, so widening a pattern here widens the deletion. Year
// categories accept only the given year: with 2014, "2013.Bup" is left alone.
bool isCategoryBackupName(int code, int year, const QString& name) {
  const auto* e = backupCategoryEntry(code);
  if (!e || name.isEmpty()) return false;
  const QString y = yearDigits(year);
  switch (e->code) {
    case CategoryCompanyDocuments:
      if (sameName(name, "DiskInfo.bk1")) return true;
      // Any name with one of these extensions matches, whatever stands before it, but something
      // must: a file called just ".hb1" is not accepted.
      for (const char* ext : {".hb1", ".hb2", ".hb3", ".hb6", ".hb7"})
        if (name.size() > 4 && name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
      return false;
    case CategoryVehicleMaintenance:
      for (const char* n : {"DiskInfo.Abk", "CarMnt1.Ab1", "Acar.Ab1", "Mcar.Ab1", "Rcar.Ab1", "Gcar.Ab1"})
        if (sameName(name, n)) return true;
      return false;
    case CategoryDailyPlanner:
      return name.compare(QStringLiteral("Disk") + y + QStringLiteral(".Bbk"), Qt::CaseInsensitive) == 0 ||
             name.compare(QStringLiteral(" ") + y + QStringLiteral(".Bb1"), Qt::CaseInsensitive) == 0;
    case CategoryBudget: return name.compare(y + QStringLiteral(".Bup"), Qt::CaseInsensitive) == 0;
    case CategorySickLeave:
      return name.compare(y + QStringLiteral(".Sp1"), Qt::CaseInsensitive) == 0 ||
             name.compare(y + QStringLiteral(".Sp2"), Qt::CaseInsensitive) == 0;
    case CategoryVacation:
      return name.compare(y + QStringLiteral(".Vp1"), Qt::CaseInsensitive) == 0 ||
             name.compare(y + QStringLiteral(".Vp2"), Qt::CaseInsensitive) == 0;
    case CategoryAddressBook:
      return sameName(name, "DiskInfo.ZZ1") || sameName(name, "Addbk2.Fil") || isNumbered(name, "Addbk1.ZZ") ||
             isNumbered(name, "Addbk3.ZZ");
    case CategoryDocumentImages:
      return sameName(name, "DiskInfo.ZY1") || sameName(name, "Photobk4.Fil") || isNumbered(name, "Photobk3.ZY");
    case CategoryEmployeeInformation:
      return sameName(name, "DiskInfo.hm1") || sameName(name, "Name2.Fil") || sameName(name, "Name3.Fil") ||
             isNumbered(name, "Name1.hm");
    default: return false;
  }
}

// Goes on after a failed removal, so one file that resists does not keep the others. A folder that
// does not exist lists nothing and therefore returns true.
bool deleteCategoryBackupFiles(int code, int year, const QString& folder) {
  bool ok = true;
  const QDir dir(folder);
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!isCategoryBackupName(code, year, fi.fileName())) continue;
    if (!QFile::remove(fi.absoluteFilePath())) ok = false;
  }
  return ok;
}

WriteResult copyWholeFile(const QString& source, const QString& destination) {
  QByteArray bytes;
  // A source that is missing or is not a plain file leaves bytes empty, and an empty destination
  // is written. One that exists but cannot be read returns before the destination is touched.
  if (QFileInfo(source).isFile()) {
    auto read = readWholeFile(source);
    if (!read) return WriteResult::failure(QStringLiteral("cannot read ") + source);
    bytes = *read;
  }
  if (auto w = saveWholeFile(destination, bytes); !w) return w;
  // Compares what the destination now holds with what was meant to be written, so a write reported
  // as done still fails when the contents differ.
  const auto back = readWholeFile(destination);
  if (!back || *back != bytes) return WriteResult::failure(QStringLiteral("read back differs: ") + destination);
  return {};
}

// The slot files need at least one digit: "acar12.fil" matches and "ACar.Fil" does not.
bool isVehicleProgramFile(const QString& name) {
  if (sameName(name, "CarMnt1.Fil")) return true;
  for (const char* kind : {"ACar", "MCar", "RCar", "GCar"})
    if (isNumbered(name, kind, ".Fil")) return true;
  return false;
}

// The list is a snapshot. A file added later is still found under its exact spelling, because
// pathOf falls back to the name as given, but not under a different letter case.
ProgramFolderFiles::ProgramFolderFiles(const QString& folder) : folder_(withClosingSlash(folder)) {
  // The names as a scan of the folder lists files and folders, hidden ones included: read
  // straight from the folder, without a file information object a name.
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  // A folder that cannot be opened leaves the list empty, and lookups then return the folder plus
  // the name as spelt.
  if (!dir) return;
  const QByteArray base = QFile::encodeName(folder_);
  while (const dirent* e = ::readdir(dir)) {
    const char* n = e->d_name;
    // Skips only "." and ".."; other names beginning with a dot are kept.
    if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
    // The type delivered with the directory entry spares a stat for ordinary files and folders.
    // Some file systems report it as unknown, and those entries are settled by the stat below.
    bool listed = e->d_type == DT_REG || e->d_type == DT_DIR;
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      // A link counts by what it leads to; a broken one is not listed.
      struct stat st {};
      listed = ::stat((base + n).constData(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    }
    if (!listed) continue;
    const QString name = QFile::decodeName(n);
    exact_.insert(name);
    listed_.append(name);
  }
  ::closedir(dir);
}

// Returns an empty path for a name ProgramFolder::isBareName rejects. With "Name2.Fil" listed,
// "NAME2.FIL" leads to "Name2.Fil". The folded table is filled inside this const method without a
// lock, so threads sharing one object must take turns.
QString ProgramFolderFiles::pathOf(const QString& name) const {
  if (!ProgramFolder::isBareName(name)) return {};
  if (exact_.contains(name)) return folder_ + name;
  if (!foldedKnown_) {
    // The first spelling listed, as a scan of the folder finds it; made at the first name
    // not found as it is spelt.
    for (const QString& n : listed_)
      if (const QString k = n.toCaseFolded(); !folded_.contains(k)) folded_.insert(k, n);
    foldedKnown_ = true;
  }
  return folder_ + folded_.value(name.toCaseFolded(), name);
}

std::optional<QByteArray> ProgramFolderFiles::read(const QString& name) const {
  const QString path = pathOf(name);
  if (path.isEmpty()) return std::nullopt;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  // Type and size are taken from the open descriptor, so they belong to the very file being read
  // even if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // A byte more than the file holds, so that the read that finds its end needs no more room.
  QByteArray bytes(qsizetype(st.st_size) + 1, Qt::Uninitialized);
  qsizetype at = 0;
  // One read may return less than was asked for, so the loop runs until a read returns 0. For a
  // 100-byte file the buffer has 101 bytes: the first read can bring 100, and the next asks for 1
  // and gets 0. The buffer must grow when full, because a read of size 0 also returns 0 and would
  // pass for the end.
  for (;;) {
    // A file that grew since its size was read is read to its end.
    if (at == bytes.size()) bytes.resize(bytes.size() + 4096);
    const ssize_t n = ::read(fd, bytes.data() + at, size_t(bytes.size() - at));
    // A signal arriving before any data was read is not an error; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    at += n;
  }
  ::close(fd);
  // Cuts off the spare room, whose bytes were never initialised.
  bytes.truncate(at);
  return bytes;
}

}  // namespace qm::backup
