#include "backup/backupmedium.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <xxhash.h>
#if defined(__x86_64__) || defined(__i386__)
// The library picks the widest vector unit of the processor at run time (AVX2 where there is one).
#include <xxh_x86dispatch.h>
#endif
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "backup/backupset.h"
#include "platform/browser/browserlists.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

bool isRemovableRoot(const QString& root) {
  return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/"));
}

}  // namespace

BackupMedium::BackupMedium(const QString& folder) {
  useFolder(folder);
  // The removable volume the folder lies on, to find the folder again on the next disk.
  const QString clean = withClosingSlash(QDir::cleanPath(folder));
  for (const Drive& d : DriveList::mountedDrives()) {
    const QString root = withClosingSlash(d.root);
    if (!isRemovableRoot(root) || !clean.startsWith(root) || root.size() <= volumeRoot_.size()) continue;
    volumeRoot_ = root;
    relative_ = clean.mid(root.size());
  }
}

BackupMedium::~BackupMedium() {
  for (auto& [k, w] : written_) closeFile(*w);
}

namespace {
constexpr qsizetype kWriteBuffer = 256 * 1024;
constexpr qsizetype kReadBuffer = 1024 * 1024;
constexpr qint64 kRoomMargin = 64 * 1024;

// The checksum of the read-back check, XXH3 of 64 bits: it is there to find bytes that the
// disk gives back changed, not to withstand a forger, and it runs on every byte twice (as
// written and as read back) at a small part of the cost of the copy. It is compared in
// memory only; nothing of it is stored on the disk.
class Checksum {
 public:
  Checksum() : state_(XXH3_createState()) {
    if (!state_) throw std::bad_alloc();
    XXH3_64bits_reset(state_.get());
  }
  void add(QByteArrayView bytes) { XXH3_64bits_update(state_.get(), bytes.data(), size_t(bytes.size())); }
  XXH64_hash_t result() const { return XXH3_64bits_digest(state_.get()); }
  static XXH64_hash_t of(QByteArrayView bytes) { return XXH3_64bits(bytes.data(), size_t(bytes.size())); }

 private:
  struct Free {
    void operator()(XXH3_state_t* s) const { XXH3_freeState(s); }
  };
  std::unique_ptr<XXH3_state_t, Free> state_;
};

// Writes size bytes at the file's position, or at offset when it is not negative; false with
// errno set when a write fails.
bool writeAll(int fd, const char* data, qint64 size, qint64 offset = -1) {
  while (size > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, data, size_t(size)) : ::pwrite(fd, data, size_t(size), off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    data += n;
    size -= n;
    if (offset >= 0) offset += n;
  }
  return true;
}
}  // namespace

// One file written on this disk: its checksum and length as written (or, for a small file
// written in place, its expected bytes), and while it is being written its descriptor and
// buffer.
struct BackupMedium::Written {
  QString path;
  Checksum hash;
  qint64 size = 0;
  std::optional<QByteArray> image;
  int fd = -1;
  int number = -1;
  QByteArray buffer;
  bool failed = false;  // a write of the buffer failed: the file cannot hold what was promised
};

void BackupMedium::useFolder(const QString& folder) {
  for (auto& [k, w] : written_) closeFile(*w);
  folder_ = withClosingSlash(folder);
  written_.clear();
  started_.clear();
  namesKnown_ = false;
  held_ = 0;
  heldKey_.clear();
  failure_.reset();
  forgetRoom();
}

bool BackupMedium::fail(const QString& path, int error, const QString& reason) {
  Failure f;
  f.name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
  f.reason = reason.isEmpty() ? QString::fromLocal8Bit(std::strerror(error)) : reason;
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) f.trouble = Trouble::NoRoom;
  else if (error == EROFS || error == EIO || !writable() ||
           ::access(QFile::encodeName(folder_).constData(), W_OK | X_OK) != 0)
    f.trouble = Trouble::DiskRefuses;
  else f.trouble = Trouble::FileRefuses;
  failure_ = std::move(f);
  return false;
}

QString BackupMedium::pathOf(const QString& name) const {
  if (!ProgramFolder::isBareName(name)) return {};
  if (!namesKnown_) {
    exact_.clear();
    folded_.clear();
    for (const QString& n :
         QDir(folder_).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
      exact_.insert(n);
      folded_.insert(n.toCaseFolded(), n);
    }
    namesKnown_ = true;
  }
  if (exact_.contains(name)) return folder_ + name;
  return folder_ + folded_.value(name.toCaseFolded(), name);
}

void BackupMedium::noteName(const QString& path) {
  if (!namesKnown_) return;
  const QString name = QFileInfo(path).fileName();
  if (exact_.contains(name)) return;
  exact_.insert(name);
  folded_.insert(name.toCaseFolded(), name);
}

void BackupMedium::dropName(const QString& path) {
  if (!namesKnown_) return;
  const QString name = QFileInfo(path).fileName();
  exact_.remove(name);
  const QString k = name.toCaseFolded();
  folded_.remove(k);
  // Another spelling of the same name may still be there.
  for (const QString& n : std::as_const(exact_))
    if (n.toCaseFolded() == k) {
      folded_.insert(k, n);
      break;
    }
}

bool BackupMedium::exists(const QString& name) const { return QFileInfo(pathOf(name)).isFile(); }

QString BackupMedium::key(const QString& path) const { return QFileInfo(path).fileName().toCaseFolded(); }

bool BackupMedium::fits(qint64 growth) const {
  // The real disk tells by failing the write, except while room is held for a file still to
  // come: then the volume's free space decides, with a block for the rounding of each file.
  if (held_ <= 0) return true;
  struct statvfs st {};
  if (::statvfs(QFile::encodeName(folder_).constData(), &st) != 0) return true;
  return qint64(st.f_bavail) * qint64(st.f_frsize) >= growth + 2 * qint64(st.f_frsize);
}

qint64 BackupMedium::freeSpace() const {
  struct statvfs st {};
  if (::statvfs(QFile::encodeName(folder_).constData(), &st) != 0) return std::numeric_limits<qint64>::max() / 2;
  return std::max<qint64>(0, qint64(st.f_bavail) * qint64(st.f_frsize) - kRoomMargin);
}

BackupMedium::Written* BackupMedium::entryOf(const QString& name) {
  const auto it = written_.find(name.toCaseFolded());
  return it == written_.end() ? nullptr : it->second.get();
}

BackupMedium::Written& BackupMedium::freshEntry(const QString& path) {
  auto& slot = written_[key(path)];
  if (slot) closeFile(*slot);
  slot = std::make_unique<Written>();
  slot->path = path;
  return *slot;
}

bool BackupMedium::flush(Written& w) {
  // The checksum takes the buffer whole: one large piece costs less than many records.
  w.hash.add(w.buffer);
  if (w.fd >= 0 && !w.buffer.isEmpty() && !w.failed) w.failed = !writeAll(w.fd, w.buffer.constData(), w.buffer.size());
  w.buffer.clear();
  return !w.failed;
}

void BackupMedium::flushAll() {
  for (auto& [n, w] : started_) flush(*w);
}

void BackupMedium::closeFile(Written& w) {
  if (w.fd < 0) return;
  flush(w);
  ::close(w.fd);
  w.fd = -1;
  started_.erase(w.number);
  w.number = -1;
  w.buffer = QByteArray();
}

bool BackupMedium::saveWhole(const QString& name, const QByteArray& bytes) {
  const QString path = pathOf(name);
  if (!writable()) return fail(path, EROFS);
  flushAll();
  if (Written* w = entryOf(key(path))) closeFile(*w);
  // The temporary copy needs its whole room while the old file is still there, and leaves
  // what is held.
  if (!fits(bytes.size() + held_)) return fail(path, ENOSPC);
  forgetRoom();
  // With no older file to keep, the copy is written in place, and removed when it fails.
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    int error = writeAll(fd, bytes.constData(), bytes.size()) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
      ::unlink(native.constData());
      return fail(path, error);
    }
  } else if (errno != EEXIST) {
    return fail(path, errno);
  } else if (QFileInfo(path).isDir()) {
    return fail(path, EISDIR);
  } else if (const WriteResult saved = saveWholeFile(path, bytes); !saved) {
    // An older file of that name stays whole until the new one is.
    return fail(path, freeSpace() < bytes.size() ? ENOSPC : 0, saved.error);
  }
  noteName(path);
  Written& w = freshEntry(path);
  w.hash.add(bytes);
  w.size = bytes.size();
  return true;
}

bool BackupMedium::writeAt(const QString& name, qint64 offset, const QByteArray& bytes) {
  const QString path = pathOf(name);
  if (!writable()) return fail(path, EROFS);
  if (offset < 0) return fail(path, EINVAL);
  flushAll();
  Written* known = entryOf(key(path));
  if (known) closeFile(*known);
  // The file the room was held for takes it now.
  if (key(path) == heldKey_) {
    held_ = 0;
    heldKey_.clear();
  }
  const QByteArray native = QFile::encodeName(path);
  const bool existed = QFileInfo(path).isFile();
  const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail(path, errno);
  forgetRoom();
  QByteArray before;
  for (char chunk[4096];;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, off_t(before.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return fail(path, error);
    }
    if (n == 0) break;
    before.append(chunk, n);
  }
  const qint64 old = before.size();
  auto undo = [&](int error) {
    // The old bytes go back as far as the disk takes them; the failure told is the write's.
    [[maybe_unused]] const bool back = writeAll(fd, before.constData(), old, 0) && ::ftruncate(fd, off_t(old)) == 0;
    ::close(fd);
    if (!existed) ::unlink(native.constData());
    return fail(path, error);
  };
  if (!fits(std::max<qint64>(0, offset + bytes.size() - old) + held_)) return undo(ENOSPC);
  if (!writeAll(fd, bytes.constData(), bytes.size(), offset)) return undo(errno);
  if (::close(fd) != 0) return fail(path, errno);
  noteName(path);
  QByteArray image = known && known->image ? *known->image : before;
  if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), '\0');
  image.replace(offset, bytes.size(), bytes);
  Written& w = freshEntry(path);
  w.size = image.size();
  w.image = std::move(image);
  return true;
}

int BackupMedium::startFile(const QString& name) {
  const QString path = pathOf(name);
  if (!writable()) {
    fail(path, EROFS);
    return -1;
  }
  if (Written* w = entryOf(key(path))) closeFile(*w);
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    fail(path, errno);
    return -1;
  }
  forgetRoom();
  noteName(path);
  Written& w = freshEntry(path);
  w.fd = fd;
  w.number = nextFile_++;
  started_[w.number] = &w;
  return w.number;
}

bool BackupMedium::reserve(qint64 bytes) {
  if (bytes < 0) return fail(QString(), EINVAL);
  if (!writable()) return fail(QString(), EROFS);
  if (!roomKnown_ || promised_ + bytes > room_) {
    flushAll();
    room_ = std::max<qint64>(0, freeSpace() - held_);
    promised_ = 0;
    roomKnown_ = true;
  }
  if (promised_ + bytes > room_) return fail(QString(), ENOSPC);
  promised_ += bytes;
  return true;
}

void BackupMedium::put(int file, QByteArrayView bytes) {
  const auto it = started_.find(file);
  if (it == started_.end()) return;
  Written& w = *it->second;
  w.size += bytes.size();
  if (w.buffer.size() + bytes.size() > kWriteBuffer) flush(w);
  if (bytes.size() >= kWriteBuffer) {
    w.hash.add(bytes);
    if (!w.failed) w.failed = !writeAll(w.fd, bytes.data(), bytes.size());
    return;
  }
  if (w.buffer.capacity() < kWriteBuffer) w.buffer.reserve(kWriteBuffer);
  w.buffer.append(bytes);
}

bool BackupMedium::holdRoom(const QString& name, qint64 bytes) {
  const QString path = pathOf(name);
  held_ = 0;
  heldKey_.clear();
  forgetRoom();
  if (path.isEmpty()) return fail(path, EINVAL);
  if (!writable()) return fail(path, EROFS);
  if (::access(QFile::encodeName(folder_).constData(), W_OK) != 0) return fail(path, errno);
  flushAll();
  // An older file of that name is written over in place: only what it lacks is needed; and
  // whatever holds the name must take writes, so that the set's copies never go to a disk
  // whose description could not be written.
  const QFileInfo fi(path);
  if (fi.exists()) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(path, errno);
    ::close(fd);
  }
  const qint64 growth = std::max<qint64>(0, bytes - (fi.isFile() ? fi.size() : 0));
  if (!fits(growth) || freeSpace() < growth) return fail(path, ENOSPC);
  held_ = growth;
  heldKey_ = key(path);
  return true;
}

bool BackupMedium::append(const QString& name, QByteArrayView bytes) {
  const QString folded = name.toCaseFolded();
  Written* w = entryOf(folded);
  if (!w || w->fd < 0) {
    const QString path = w ? w->path : pathOf(name);
    if (!writable()) return fail(path, EROFS);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return fail(path, errno);
    noteName(path);
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (!w) {
      // A file this disk held before the run: what it holds counts as written.
      w = &freshEntry(path);
      QByteArray buffer(kReadBuffer, Qt::Uninitialized);
      for (qint64 at = 0; at < end;) {
        const ssize_t n = ::pread(fd, buffer.data(), size_t(buffer.size()), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        w->hash.add(QByteArrayView(buffer.constData(), n));
        at += n;
      }
      w->size = end;
    } else if (w->image) {
      w->hash.add(*w->image);
      w->image.reset();
    }
    w->fd = fd;
    w->number = nextFile_++;
    started_[w->number] = w;
  }
  if (!reserve(bytes.size())) return false;
  put(w->number, bytes);
  return true;
}

std::optional<QByteArray> BackupMedium::read(const QString& name) const {
  const QString path = pathOf(name);
  if (!QFileInfo(path).isFile()) return std::nullopt;
  if (const auto it = written_.find(key(path)); it != written_.end() && it->second->fd >= 0)
    const_cast<BackupMedium*>(this)->flush(*it->second);
  return readWholeFile(path);
}

bool BackupMedium::remove(const QString& name) {
  const QString path = pathOf(name);
  if (const auto it = written_.find(key(path)); it != written_.end()) {
    closeFile(*it->second);
    written_.erase(it);
  }
  forgetRoom();
  if (!QFileInfo::exists(path)) return true;
  if (!QFile::remove(path)) return false;
  dropName(path);
  return true;
}

void BackupMedium::removeWritten() {
  for (auto& [k, w] : written_) {
    w->buffer.clear();
    closeFile(*w);
    if (QFile::remove(w->path)) dropName(w->path);
  }
  written_.clear();
  started_.clear();
  held_ = 0;
  heldKey_.clear();
  forgetRoom();
}

void BackupMedium::removeCategoryFiles(int code, int year) {
  const QDir dir(folder_);
  for (const QFileInfo& fi : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
    if (isCategoryBackupName(code, year, fi.fileName())) remove(fi.fileName());
}

void BackupMedium::flushToVolume() {
  const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // One sync of the volume writes out every file of the disk at once, with one journal
  // commit, where a flush of each file in turn would commit once a file; the check's flush
  // of each file then finds it written.
  ::syncfs(fd);
  ::fsync(fd);
  ::close(fd);
}

void BackupMedium::dropCachedPages(int fd, const QString&) { ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED); }

namespace {

// Reads from fd go around the page cache from here on, straight from the disk, where the
// volume allows it, and leave the access time alone where the file is ours: the pages read
// back are neither cached nor dirtied. Gives the file's flags before.
int readAroundCache(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return flags;
  for (const int extra : {O_DIRECT | O_NOATIME, O_DIRECT, O_NOATIME})
    if (::fcntl(fd, F_SETFL, flags | extra) == 0) break;
  return flags;
}

// The read-back buffer, aligned as reads around the cache need.
struct ReadBuffer {
  static constexpr size_t kAlign = 4096;
  char* data = static_cast<char*>(std::aligned_alloc(kAlign, size_t(kReadBuffer)));
  ~ReadBuffer() { std::free(data); }
};

}  // namespace

bool BackupMedium::check(Written& w, char* buffer) {
  if (!flush(w)) return false;
  const bool open = w.fd >= 0;
  const int fd = open ? w.fd : ::open(QFile::encodeName(w.path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::fdatasync(fd);
  dropCachedPages(fd, w.path);
  const int flags = readAroundCache(fd);
  Checksum back;
  qint64 at = 0;
  bool readable = true;
  for (bool direct = true;;) {
    // A little past the length written, and no more: a read around the cache fills what it
    // is asked for past the end of a file with zeros, and a small file asked for a whole
    // buffer would cost a buffer of zeros.
    const qint64 want = (std::max<qint64>(0, w.size - at) + ReadBuffer::kAlign) & ~qint64(ReadBuffer::kAlign - 1);
    const ssize_t n = ::pread(fd, buffer, size_t(std::min<qint64>(want, kReadBuffer)), at);
    if (n < 0 && errno == EINTR) continue;
    // A volume that takes the flag but not the read reads through the cache.
    if (n < 0 && errno == EINVAL && direct && flags >= 0) {
      direct = false;
      if (::fcntl(fd, F_SETFL, flags) == 0) continue;
    }
    if (n < 0) readable = false;
    if (n <= 0) break;
    back.add(QByteArrayView(buffer, n));
    at += n;
  }
  if (open) closeFile(w);
  else ::close(fd);
  if (!readable || at != w.size) return false;
  if (w.image) return back.result() == Checksum::of(*w.image);
  return back.result() == w.hash.result();
}

bool BackupMedium::verify(const QString& last) {
  flushAll();
  flushToVolume();
  const ReadBuffer buffer;
  if (!buffer.data) return false;
  const QString lastKey = last.toCaseFolded();
  for (auto& [k, w] : written_)
    if (k != lastKey && !check(*w, buffer.data)) return false;
  if (const auto it = written_.find(lastKey); it != written_.end() && !check(*it->second, buffer.data)) return false;
  return true;
}

bool BackupMedium::takeNextDisk() {
  if (QFileInfo(folder_).isDir()) {
    useFolder(folder_);
    return true;
  }
  if (volumeRoot_.isEmpty()) return false;
  QStringList roots;
  for (const Drive& d : DriveList::mountedDrives())
    if (isRemovableRoot(d.root) && QFileInfo(d.root).isDir()) roots.append(withClosingSlash(d.root));
  if (roots.size() != 1) return false;
  const QString folder = roots.front() + relative_;
  if (!QDir().mkpath(folder)) return false;
  volumeRoot_ = roots.front();
  useFolder(folder);
  return true;
}

}  // namespace qm::backup
