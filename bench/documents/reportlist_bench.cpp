// A report list of 5,000 entries read for the chooser and rewritten after a save, against
// the plain cost of reading the same bytes.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/reportfiles.h"
#include "platform/files.h"
#include "platform/programfolder.h"

namespace qm {
namespace {

// Runs a benchmark in a folder of its own holding a list of 5,000 reports.
class ListFolder {
 public:
  ListFolder() : previous_(ProgramFolder::path()) {
    ProgramFolder::setPath(dir_.path());
    QStringList entries;
    for (int i = 0; i < 5000; ++i) entries.append(QStringLiteral("Employee %1 - 12-5-2014.Fl6").arg(i));
    (void)reportListFile(10).write(entries);
  }
  ~ListFolder() { ProgramFolder::setPath(previous_); }
  QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

void BM_ReadListForChooserAndRewrite(benchmark::State& state) {
  ListFolder folder;
  const ReportListFile list = reportListFile(10);
  for (auto _ : state) {
    QStringList entries = list.read().value_or(QStringList());
    QStringList shown;
    shown.reserve(entries.size());
    for (const QString& e : entries) shown.append(chooserEntry(e));
    entries.append(QStringLiteral("Another - 12-6-2014.Fl6"));
    benchmark::DoNotOptimize(findListedName(entries, QStringLiteral("another - 12-6-2014")));
    if (!list.write(entries)) state.SkipWithError("write failed");
    entries.removeLast();
    (void)list.write(entries);
  }
}
BENCHMARK(BM_ReadListForChooserAndRewrite)->Unit(benchmark::kMillisecond);

void BM_ReadListBytesOnly(benchmark::State& state) {
  ListFolder folder;
  const QString path = folder.path(QStringLiteral("DiscpHold.Fl6"));
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(path));
}
BENCHMARK(BM_ReadListBytesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
