/*
 * Sets up and takes down the surroundings a test runs in, and offers helpers for its files, for
 * peak memory and for damaged input. SetUp points the program folder, the dialogs and the clock at
 * the fixture's own members, and the file helpers work in that same folder.
 */
#include "support/fixture.h"

#include <QDir>
#include <QFile>

#include "platform/programfolder.h"

namespace qm::test {

void QmTest::SetUp() {
  ASSERT_TRUE(folder_.isValid());
  ProgramFolder::setPath(folder_.path());
  Dialogs::install(&dialogs_);
  Clock::install(&clock_);
}

void QmTest::TearDown() {
  // The installed objects are members and die with the fixture, so they are withdrawn first;
  // otherwise a dangling pointer could stay installed.
  Dialogs::install(nullptr);
  Clock::install(nullptr);
}

QString QmTest::path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

QByteArray QmTest::readFile(const QString& name) const {
  QFile f(ProgramFolder::findInFolder(folder_.path(), name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void QmTest::writeFile(const QString& name, const QByteArray& bytes) const {
  QFile f(path(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

bool QmTest::fileExists(const QString& name) const { return QFile::exists(path(name)); }

namespace {
qint64 statusKilobytes(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // A line such as "VmRSS: 2048 kB" gives 2048: the field name is cut off, the blanks are trimmed
  // and the unit is dropped.
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(field)) return l.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
  return 0;
}
}  // namespace

PeakMemory::PeakMemory() {
  // Resets the peak to the present size, so the growth counts only what follows.
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
  base_ = statusKilobytes("VmRSS:") * 1024;
}

qint64 PeakMemory::growthBytes() const { return statusKilobytes("VmHWM:") * 1024 - base_; }

QByteArray withHugeItem(const QByteArray& bytes, const QByteArray& line, qsizetype n) {
  const QByteArray wanted = line + "\r\n";
  const qsizetype at = bytes.startsWith(wanted) ? 0 : bytes.indexOf("\r\n" + wanted) + 2;
  // indexOf gives -1 for no match, which the + 2 above turns into 1; a real match gives 0 or at
  // least 2. So 1 marks a missing line, and the bytes go back unchanged.
  if (at < 0 || (at == 1)) return bytes;
  QByteArray out = bytes.left(at);
  out.reserve(bytes.size() + n + 2);
  out += '"';
  out += QByteArray(n, 'A');
  out += '"';
  out += bytes.mid(at + line.size());
  return out;
}

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

}  // namespace qm::test
