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

QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

}  // namespace qm::test
