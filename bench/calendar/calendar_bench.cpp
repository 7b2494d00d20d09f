// The fullest month page (six week rows, ten 60-character lines on each of 31 days) laid out
// and drawn as the preview shows it, and the month import from the planner (31 days of 14
// entries read from a year file, the line rules and a sort after each written line, the
// month file written and read back); each against plainly reading the same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "calendar/calendarrules.h"
#include "files/planneryearfile.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

const QDate kFullest(2015, 8, 14);  // August 2015: six week rows, 31 days

CalendarMonth fullestMonth() {
  CalendarMonth m;
  for (int d = 1; d <= kCalendarDays; ++d)
    for (int k = 1; k <= kCalendarLines; ++k)
      m.setLine(d, k, QStringLiteral("%1:00 AM line %2 of day %3, ").arg(1 + k).arg(k).arg(d).leftJustified(60, 'x'));
  return m;
}

void BM_FullestMonthLaidOutAndDrawn(benchmark::State& state) {
  const CalendarMonth m = fullestMonth();
  PrintLayout layout;
  CalendarPageInput in;
  in.date = kFullest;
  in.month = &m;
  for (auto _ : state) {
    LayCalendarPage(layout, in);
    benchmark::DoNotOptimize(renderPageImage(*layout.document(), 0, 96));
  }
}
BENCHMARK(BM_FullestMonthLaidOutAndDrawn)->Unit(benchmark::kMillisecond);

// The month file of the same month read plainly.
void BM_PlainReadOfTheMonthFile(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  CalendarMonthFile::write(QStringLiteral("201508"), fullestMonth());
  const QString path = CalendarMonthFile::path(QStringLiteral("201508"));
  for (auto _ : state) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(f.readAll());
  }
}
BENCHMARK(BM_PlainReadOfTheMonthFile)->Unit(benchmark::kMillisecond);

struct PlannerMonth {
  QTemporaryDir dir;
  PlannerMonth() {
    ProgramFolder::setPath(dir.path());
    PlannerYearFile year(2015);
    for (int d = 1; d <= 31; ++d) {
      PlannerDayRecord r;
      r.status = QStringLiteral("Full");
      for (int i = 0; i < kPlannerSlots; ++i) {
        r.times[size_t(i)] = QStringLiteral("%1:30 %2").arg(1 + (13 - i) % 11).arg(i % 2 ? "PM" : "AM");
        r.appointments[size_t(i)] = QStringLiteral("Appointment %1 of the %2th").arg(i + 1).arg(d);
      }
      year.writeDay(QDate(2015, 8, d), r);
    }
  }
};

void BM_MonthImportFromThePlanner(benchmark::State& state) {
  PlannerMonth p;
  PlannerYearFile year(2015);
  for (auto _ : state) {
    CalendarMonth m;
    bool found = false;
    for (int d = 1; d <= kCalendarDays; ++d) {
      const QDate day(2015, 8, d);
      const auto record = year.readDay(day);
      if (record) ImportPlannerDayLines(*m.dayLines(d), *record, true, false, &found);
    }
    if (!CalendarMonthFile::write(QStringLiteral("201508"), m)) state.SkipWithError("write failed");
    benchmark::DoNotOptimize(CalendarMonthFile::read(QStringLiteral("201508")));
  }
}
BENCHMARK(BM_MonthImportFromThePlanner)->Unit(benchmark::kMillisecond);

// The same 31 records and the month file read plainly.
void BM_PlainReadOfTheImportsBytes(benchmark::State& state) {
  PlannerMonth p;
  CalendarMonthFile::write(QStringLiteral("201508"), fullestMonth());
  const QString yearPath = PlannerYearFile(2015).path();
  const QString monthPath = CalendarMonthFile::path(QStringLiteral("201508"));
  for (auto _ : state) {
    for (int d = 1; d <= 31; ++d) {
      QFile f(yearPath);
      f.open(QIODevice::ReadOnly);
      f.seek(qint64(PlannerDayKey(QDate(2015, 8, d)) - 1) * kPlannerRecordLength);
      benchmark::DoNotOptimize(f.read(kPlannerRecordLength));
    }
    QFile m(monthPath);
    m.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(m.readAll());
  }
}
BENCHMARK(BM_PlainReadOfTheImportsBytes)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
