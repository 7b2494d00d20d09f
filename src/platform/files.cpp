#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {

WriteResult saveWholeFile(const QString& fullPath, const QByteArray& bytes) {
  const bool isNew = !QFileInfo::exists(fullPath);
  QSaveFile f(fullPath);
  if (!f.open(QIODevice::WriteOnly)) return WriteResult::failure(f.errorString());
  // The buffer is flushed here: QSaveFile's commit does not notice a flush that fails (a
  // full disc, a file size limit) and would put the cut-off file in place of the old one.
  if (f.write(bytes) != bytes.size() || !f.flush()) {
    const QString why = f.errorString();
    f.cancelWriting();
    return WriteResult::failure(why);
  }
  if (!f.commit()) return WriteResult::failure(f.errorString());
  if (isNew) ProgramFolder::makePrivate(fullPath);
  return {};
}

std::optional<QByteArray> readWholeFile(const QString& fullPath) {
  QFile f(fullPath);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

namespace {

// Keeps what a bound allows of the bytes fed to it, chunk by chunk.
class BoundedCollector {
 public:
  explicit BoundedCollector(const ReadBound& b) : bound_(b) {}
  bool full() const { return out_.size() >= bound_.maxBytes; }

  void feed(const char* p, qint64 n) {
    if (bound_.maxLineBytes <= 0) {
      out_.append(p, qsizetype(std::min(n, bound_.maxBytes - out_.size())));
      return;
    }
    const char* end = p + n;
    // The next line feed and carriage return, each searched for once per chunk passage.
    const char* lf = nullptr;
    const char* cr = nullptr;
    auto find = [end](const char* from, char c) {
      const void* f = std::memchr(from, c, size_t(end - from));
      return f ? static_cast<const char*>(f) : end;
    };
    // Lines within the bound and their breaks are kept as they stand: they gather in one
    // run of the chunk, copied at once, instead of one copy a line part and a break.
    const char* run = p;
    auto takeRun = [&](const char* to) {
      out_.append(run, qsizetype(to - run));
      run = to;
    };
    while (p < end && out_.size() + (p - run) < bound_.maxBytes) {
      if (!lf || lf < p) lf = find(p, '\n');
      if (!cr || cr < p) cr = find(p, '\r');
      const char* brk = std::min(lf, cr);
      const qint64 part = brk - p;
      if (part <= std::max<qint64>(bound_.maxLineBytes - line_, 0)) {
        line_ += part;  // kept whole, as takeLinePart keeps it
      } else {
        takeRun(p);
        takeLinePart(p, part);
        run = brk;
      }
      if (brk < end) {
        if (!tail_.isEmpty()) takeRun(brk);  // the kept tail comes before the break
        endLine();
        ++brk;
      }
      p = brk;
    }
    takeRun(p);
  }

  // Room for what a file of this size leaves (up to a few megabytes; a larger file grows it).
  void reserve(qint64 bytes) { out_.reserve(qsizetype(std::min({bytes, bound_.maxBytes, qint64(4) << 20}))); }

  QByteArray finish() {
    endLine();
    if (out_.size() > bound_.maxBytes) out_.truncate(qsizetype(bound_.maxBytes));
    return std::move(out_);
  }

 private:
  void takeLinePart(const char* p, qint64 n) {
    const qint64 head = std::min(n, std::max<qint64>(bound_.maxLineBytes - line_, 0));
    out_.append(p, qsizetype(head));
    line_ += n;
    if (head == n) return;
    // Past the head only the last bytes of the line are kept; blanks at its end wait until a
    // later byte shows they are inside it.
    const char* from = p + head;
    const char* to = p + n;
    const char* last = to;
    while (last > from && (last[-1] == ' ' || last[-1] == '\t')) --last;
    if (last > from) {
      tail_.append(blanks_);
      const char* keepFrom = std::max(from, last - ReadBound::TailBytes);
      tail_.append(keepFrom, last - keepFrom);
      if (tail_.size() > ReadBound::TailBytes) tail_.remove(0, tail_.size() - ReadBound::TailBytes);
      blanks_ = QByteArray(last, std::min<qsizetype>(to - last, ReadBound::TailBytes));
    } else {
      blanks_.append(from, to - from);
      if (blanks_.size() > ReadBound::TailBytes) blanks_.truncate(ReadBound::TailBytes);
    }
  }

  void endLine() {
    if (tail_.size() > ReadBound::TailBytes) tail_.remove(0, tail_.size() - ReadBound::TailBytes);
    out_.append(tail_);
    tail_.clear();
    blanks_.clear();
    line_ = 0;
  }

  ReadBound bound_;
  QByteArray out_;
  QByteArray tail_;
  QByteArray blanks_;
  qint64 line_ = 0;
};

}  // namespace

QByteArray boundBytes(const QByteArray& bytes, const ReadBound& bound) {
  BoundedCollector c(bound);
  c.feed(bytes.constData(), std::min<qint64>(bytes.size(), ReadBound::ScanBytes));
  return c.finish();
}

std::optional<QByteArray> readBoundedFile(const QString& fullPath, const ReadBound& bound) {
  QFile f(fullPath);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  BoundedCollector c(bound);
  const qint64 scan = bound.maxLineBytes > 0 ? ReadBound::ScanBytes : bound.maxBytes;
  qint64 chunk = std::min<qint64>(std::max<qint64>(scan, 1), qint64(256) << 10);
  // A small file is read in one chunk of its size (and one more byte, which finds its
  // end); a file whose size is not known (0) in the largest chunks.
  if (const qint64 size = f.size(); size > 0) {
    chunk = std::min(chunk, size + 1);
    c.reserve(size);
  }
  QByteArray buffer(qsizetype(chunk), Qt::Uninitialized);
  qint64 seen = 0;
  while (seen < scan && !c.full()) {
    const qint64 n = f.read(buffer.data(), std::min<qint64>(buffer.size(), scan - seen));
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    c.feed(buffer.constData(), n);
    seen += n;
  }
  return c.finish();
}

WriteResult saveLines(const QString& fullPath, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& l : lines) {
    bytes += encode1252(l);
    bytes += "\r\n";
  }
  return saveWholeFile(fullPath, bytes);
}

QStringList readLines(const QString& fullPath, qint64 maxBytes) {
  const auto bytes = readBoundedFile(fullPath, {maxBytes});
  if (!bytes) return {};
  return splitLines(decode1252(*bytes));
}

struct RecordFile::Impl {
  QFile file;
};

RecordFile::RecordFile(QString fullPath, int recordLength)
    : path_(std::move(fullPath)), length_(recordLength > 0 ? recordLength : 1), d_(new Impl) {}

RecordFile::~RecordFile() {
  close();
  delete d_;
}

bool RecordFile::open(bool create) {
  if (d_->file.isOpen()) return true;
  const bool isNew = !QFileInfo::exists(path_);
  if (isNew && !create) return false;
  d_->file.setFileName(path_);
  if (!d_->file.open(QIODevice::ReadWrite)) {
    // A read-only file or folder still reads.
    if (isNew || !d_->file.open(QIODevice::ReadOnly)) return false;
  }
  if (isNew) ProgramFolder::makePrivate(path_);
  return true;
}

void RecordFile::close() {
  if (d_->file.isOpen()) d_->file.close();
}

bool RecordFile::isOpen() const { return d_->file.isOpen(); }

qint64 RecordFile::recordCount() const {
  const qint64 size = d_->file.isOpen() ? d_->file.size() : QFileInfo(path_).size();
  return (size + length_ - 1) / length_;
}

std::optional<QByteArray> RecordFile::tryReadStored(qint64 n) const {
  if (n < 1) return QByteArray();
  auto* self = const_cast<RecordFile*>(this);
  const bool bracket = d_->file.isOpen();
  if (!bracket && !self->open(false)) {
    if (!QFileInfo::exists(path_)) return QByteArray();
    return std::nullopt;
  }
  std::optional<QByteArray> got = QByteArray();
  const qint64 offset = (n - 1) * length_;
  if (offset < d_->file.size()) {
    QByteArray bytes = d_->file.seek(offset) ? d_->file.read(length_) : QByteArray();
    if (bytes.isEmpty()) got = std::nullopt;  // the record is there but could not be read
    else got = std::move(bytes);
  }
  if (!bracket) self->close();
  return got;
}

std::optional<QByteArray> RecordFile::tryReadStoredRecords(qint64 first, qint64 count) const {
  if (first < 1 || count < 1) return QByteArray();
  auto* self = const_cast<RecordFile*>(this);
  const bool bracket = d_->file.isOpen();
  if (!bracket && !self->open(false)) {
    if (!QFileInfo::exists(path_)) return QByteArray();
    return std::nullopt;
  }
  std::optional<QByteArray> got = QByteArray();
  const qint64 offset = (first - 1) * length_;
  const qint64 size = d_->file.size();
  if (offset < size) {
    const qint64 want = std::min(count * length_, size - offset);
    QByteArray bytes = d_->file.seek(offset) ? d_->file.read(want) : QByteArray();
    if (bytes.size() != want) got = std::nullopt;
    else got = std::move(bytes);
  }
  if (!bracket) self->close();
  return got;
}

std::optional<qint64> findStoredRecord(const QString& fullPath, int recordLength, qint64 first, qint64 last,
                                       qint64 blockRecords, const std::function<bool(QByteArrayView)>& take) {
  RecordFile data(fullPath, recordLength);
  if (QFileInfo::exists(fullPath) && !data.open(false)) return std::nullopt;
  for (qint64 from = first; from <= last; from += blockRecords) {
    const qint64 count = std::min<qint64>(blockRecords, last - from + 1);
    const auto block = data.tryReadStoredRecords(from, count);
    if (!block) return std::nullopt;
    for (qint64 i = 0; i < count; ++i) {
      const qsizetype at = i * recordLength;
      QByteArrayView stored;
      if (at < block->size())
        stored = QByteArrayView(*block).sliced(at, std::min<qsizetype>(recordLength, block->size() - at));
      if (take(stored)) return from + i;
    }
    if (block->size() < count * recordLength) break;  // the end of the file: every later record was offered empty
  }
  return 0;
}

QByteArray RecordFile::readStored(qint64 n) const { return tryReadStored(n).value_or(QByteArray()); }

QByteArray RecordFile::read(qint64 n) const {
  QByteArray out = readStored(n);
  out.resize(length_, '\0');
  return out;
}

bool RecordFile::write(qint64 n, const QByteArray& bytes) {
  if (n < 1 || bytes.size() > length_) return false;
  const bool bracket = d_->file.isOpen();
  const bool isNew = !bracket && !QFileInfo::exists(path_);
  if (!bracket && !open(true)) return false;
  QFile& file = d_->file;
  const qint64 offset = (n - 1) * length_;
  const qint64 size = file.size();
  // What the record holds now, put back should the write fail part-way.
  QByteArray held;
  bool ok = file.isWritable();
  if (ok && offset < size) {
    const qint64 want = std::min<qint64>(length_, size - offset);
    held = file.seek(offset) ? file.read(want) : QByteArray();
    ok = held.size() == want;
  }
  if (ok) {
    // A record that grows the file is written whole in one write: what is new of it reads as
    // zeros, and a record cut short by the end keeps what it held.
    QByteArray out = bytes;
    if (offset + length_ > size) {
      out = held;
      out.resize(length_, '\0');
      out.replace(0, bytes.size(), bytes);
    }
    ok = file.seek(offset) && file.write(out) == out.size() && file.flush();
    if (!ok) {
      // A full disc or a file size limit can stop the write part-way: the file is put back as
      // it was, its record's old bytes in place and its old length, so a failed save changes
      // nothing. Closing first drops what the failed write left buffered.
      file.close();
      if (file.open(QIODevice::ReadWrite)) {
        if (!held.isEmpty() && file.seek(offset) && file.write(held) == held.size()) (void)file.flush();
        if (file.size() > size) (void)file.resize(size);
      }
      if (!bracket) close();
      if (isNew) QFile::remove(path_);  // a file this write made goes again
      return false;
    }
  }
  if (!bracket) close();
  return ok;
}

bool RecordWriteSet::write(const QString& fullPath, int recordLength, qint64 n, const QByteArray& bytes) {
  Kept k;
  k.path = fullPath;
  k.length = recordLength;
  k.n = n;
  const QFileInfo info(fullPath);
  k.existed = info.exists();
  k.size = k.existed ? info.size() : 0;
  if (k.existed) {
    const std::optional<QByteArray> stored = RecordFile(fullPath, recordLength).tryReadStored(n);
    if (!stored) return false;
    k.stored = *stored;
  }
  kept_.push_back(k);
  RecordFile f(fullPath, recordLength);
  return f.write(n, bytes);
}

void RecordWriteSet::undo() {
  for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
    if (!it->existed) {
      if (QFileInfo(it->path).isFile()) QFile::remove(it->path);
      continue;
    }
    if (!it->stored.isEmpty()) {
      RecordFile f(it->path, it->length);
      (void)f.write(it->n, it->stored);
    }
    QFile file(it->path);
    if (file.size() > it->size) (void)file.resize(it->size);
  }
  kept_.clear();
}

}  // namespace qm
