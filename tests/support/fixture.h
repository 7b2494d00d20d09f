#pragma once
// The fixture of every test: a fresh temporary program folder, scripted dialogs and a
// fixed clock, all installed for the test and removed after it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "support/printers.h"

namespace qm::test {

class QmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The full path of a bare name in the test's program folder.
  QString path(const QString& name) const;
  QByteArray readFile(const QString& name) const;
  void writeFile(const QString& name, const QByteArray& bytes) const;
  bool fileExists(const QString& name) const;

  QTemporaryDir folder_;
  ScriptedDialogs dialogs_;
  FixedClock clock_;
};

// The growth of the process's peak resident memory from its construction on, for the tests
// of damaged files that must open in bounded memory.
class PeakMemory {
 public:
  PeakMemory();
  qint64 growthBytes() const;

 private:
  qint64 base_ = 0;
};

// The bytes of an item file with its first line equal to line replaced by a quoted text of
// n letters, as a damaged copy may hold one.
QByteArray withHugeItem(const QByteArray& bytes, const QByteArray& line, qsizetype n);

// Bytes from a readable hex string: "0a 00 41" -> {0x0a, 0x00, 0x41}.
QByteArray hex(const char* text);

}  // namespace qm::test
