// A daily recurrence over ten years (every day from the beginning through 3,653 days later,
// eleven year files), each day read, updated, sorted and written one at a time with a
// progress bar update and pending events after every date, and its removal; against the
// plain cost of reading and writing the same records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>

#include "planner/plannerrecurrence.h"
#include "platform/format.h"
#include "platform/programfolder.h"

namespace {

using namespace qm;

RecurrenceChoice tenYears() {
  RecurrenceChoice c;
  c.pattern = RecurrenceKind::EveryDays;
  c.dayInterval = 1;
  c.beginning = QDate(2014, 1, 6);
  c.end = c.beginning.addDays(3653);
  c.targetYear = 2014;
  return c;
}

void clearFolder(const QString& path) {
  QDir dir(path);
  for (const QString& f : dir.entryList(QDir::Files)) dir.remove(f);
}

RecurrenceRunResult run(bool add, QProgressBar& bar) {
  const RecurrenceChoice c = tenYears();
  bar.setMaximum(RecurrenceStepEstimate(c));
  return RunRecurrenceOnFiles(c, add, QStringLiteral("9:00 AM"), QStringLiteral("Staff meeting"), false,
                              [&](const RecurrenceVisit& v) {
                                if (v.progress >= 0) bar.setValue(v.progress);
                                QCoreApplication::processEvents();
                                return true;
                              });
}

void BM_TenYearDailyRecurrence(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  QProgressBar bar;
  for (auto _ : state) {
    state.PauseTiming();
    clearFolder(dir.path());
    state.ResumeTiming();
    const auto r = run(true, bar);
    if (r.entries != 3654) state.SkipWithError("not every day written");
  }
  state.counters["days"] = 3654;
}
BENCHMARK(BM_TenYearDailyRecurrence)->Unit(benchmark::kMillisecond);

void BM_TenYearDailyRemoval(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  QProgressBar bar;
  for (auto _ : state) {
    state.PauseTiming();
    clearFolder(dir.path());
    run(true, bar);
    state.ResumeTiming();
    const auto r = run(false, bar);
    if (r.entries != 3654) state.SkipWithError("not every day removed");
  }
}
BENCHMARK(BM_TenYearDailyRemoval)->Unit(benchmark::kMillisecond);

// The floor: the same 3,654 records read and written one at a time through the year file,
// with no walk, update or sort.
void BM_PlainReadAndWriteOfTheSameRecords(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  const RecurrenceChoice c = tenYears();
  PlannerDayRecord rec;
  rec.times[0] = QStringLiteral("9:00 AM");
  rec.appointments[0] = QStringLiteral("Staff meeting");
  rec.status = QStringLiteral("Full");
  for (auto _ : state) {
    state.PauseTiming();
    clearFolder(dir.path());
    state.ResumeTiming();
    for (QDate d = c.beginning; d <= c.end; d = d.addDays(1)) {
      PlannerYearFile f(d.year());
      benchmark::DoNotOptimize(f.readDay(d));
      f.writeDay(d, rec);
    }
  }
}
BENCHMARK(BM_PlainReadAndWriteOfTheSameRecords)->Unit(benchmark::kMillisecond);

}  // namespace

// The to-do import of 500 dated items into 500 different days (without its closing pause).
#include "planner/plannertodoimport.h"

namespace {

void BM_ToDoImportOf500Items(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  QList<ToDoRow> rows;
  for (int i = 0; i < 500; ++i) {
    ToDoRow r;
    r.items[0] = QStringLiteral("To-do item number %1").arg(i + 1);
    r.items[1] = qm::fmt::formatDate(QDate(2014, 1, 1).addDays(i), u"ddd - mmm d, yy");
    rows.append(r);
  }
  if (!ToDoListFile::write(dir.path(), rows)) state.SkipWithError("to-do file not written");
  for (auto _ : state) {
    state.PauseTiming();
    QDir d(dir.path());
    for (const QString& f : d.entryList({QStringLiteral("*.Cal")}, QDir::Files)) d.remove(f);
    state.ResumeTiming();
    const auto r = ImportToDoIntoYearFiles(dir.path(), QDate(2014, 1, 1), false, nullptr);
    if (r.written != 500) state.SkipWithError("not every item imported");
  }
}
BENCHMARK(BM_ToDoImportOf500Items)->Unit(benchmark::kMillisecond);

}  // namespace
