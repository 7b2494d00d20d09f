// The walks over every screen register the screens the program registers at its start, and the
// program registers the screens of every folder that has any. The program's list is read from
// its source, where it is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "everyscreen.h"

namespace qm::test {
namespace {

// The repository's src/ folder: this test's data folder is tests/program/data.
QString sourceFolder() { return QDir::cleanPath(QStringLiteral(QM_TEST_DATA_DIR "/../../../src")); }

QString readSource(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

// The names the pattern's first group matches in the text, sorted.
QStringList matches(const QString& text, const QString& pattern) {
  QStringList out;
  for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text)) out.append(m.captured(1));
  out.sort();
  return out;
}

// The register functions main() calls.
QStringList programRegistrations() {
  return matches(readSource(sourceFolder() + QStringLiteral("/app/main.cpp")),
                 QStringLiteral(R"(\bqm::(register\w*Screens)\s*\(\s*\)\s*;)"));
}

TEST(ScreenList, WalksRegisterWhatTheProgramRegisters) {
  QStringList walked;
  for (const ScreenRegistration& r : kProgramScreenRegistrations) walked.append(QString::fromLatin1(r.name));
  walked.sort();
  const QStringList program = programRegistrations();
  ASSERT_FALSE(program.isEmpty());
  EXPECT_EQ(walked, program);
}

TEST(ScreenList, ProgramRegistersEveryFoldersScreens) {
  QStringList declared;
  QDirIterator it(sourceFolder(), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    declared += matches(readSource(it.next()), QStringLiteral(R"(\bvoid\s+(register\w*Screens)\s*\(\s*\)\s*;)"));
  declared.sort();
  ASSERT_FALSE(declared.isEmpty());
  EXPECT_EQ(declared, programRegistrations());
}

}  // namespace
}  // namespace qm::test
