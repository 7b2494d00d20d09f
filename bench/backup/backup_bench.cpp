// A backup of every category the program can back up, from a set of 535 files and about
// 256 MB in all: 20,000 contacts and 20,000 employees with full indexes and picture paths,
// 50,000 document image records, a planner year, the 163 company documents (about 580 KB
// each) with the six settings files, four report and archive lists naming 193 reports of the
// same size, 50 vehicles with their four files, and a budget, a sick-leave and a vacation
// year. Each category's files are in a program folder of their own, backed up into an empty
// folder, the flush and the read-back from the disk included, beside `cp -a` of the same
// files run as a process: the CPU time (user and system) of both, and their ratio, for the
// whole set and for each category. Then the restore of all of it.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "backup/documentsbackup.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "backup/vehiclebackup.h"
#include "backup/yearfilebackup.h"
#include "files/nameindexentry.h"
#include "platform/dialogs.h"
#include "platform/itemfile.h"

extern char** environ;

namespace {

using namespace qm;
using namespace qm::backup;

struct NullHost : BackupHost {
  void setStatusText(const QString&) override {}
  void closingProgress(const std::function<void()>& then) override { then(); }
};

void put(const QString& folder, const QString& name, const QByteArray& bytes) {
  QFile f(QDir(folder).filePath(name));
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray filled(qsizetype size, char seed) {
  QByteArray b(size, '\0');
  for (qsizetype i = 0; i < size; ++i) b[i] = char('a' + (i * 7 + seed) % 26);
  return b;
}

// A name index of count entries, naming records 2 to count (record 1 is the index's own).
QByteArray nameIndex(int count) {
  QByteArray ix(60, '\0');
  for (int n = 2; n <= count; ++n) {
    QByteArray r =
        encodeItem(ItemKind::Text, NameIndexEntry::composeNew(QStringLiteral("Name %1").arg(n), n), 60).value();
    r.resize(60, '\0');
    ix += r;
  }
  return ix;
}

const int kCodes[] = {0, 2, 26, 32, 36, 38, 40, 44, 46};
constexpr qsizetype kDocumentSize = 580 * 1000;
constexpr int kReports[] = {48, 48, 48, 49};
constexpr int kVehicles = 50;

// Each category's files in a program folder of its own below one folder, made once.
struct Library {
  QTemporaryDir dir;
  QString of(int code) const { return QDir(dir.path()).filePath(QString::number(code)); }
  Library() {
    for (int code : kCodes) QDir().mkpath(of(code));
    for (const auto& [code, index, data, pictures, length] :
         {std::tuple{38, "Addbk2.Fil", "Addbk1.Fil", "Addbk3.Fil", 1190},
          std::tuple{2, "Name2.Fil", "Name1.Fil", "Name3.Fil", 1002}}) {
      QByteArray pics;
      for (int n = 1; n <= 20000; ++n) {
        QByteArray r(250, '\0');
        const QByteArray path = QByteArray("/home/user/pictures/person") + QByteArray::number(n) + ".jpg";
        r[0] = 8;
        r[2] = char(path.size());
        r.replace(4, path.size(), path);
        pics += r;
      }
      put(of(code), QLatin1String(index), nameIndex(20000));
      put(of(code), QLatin1String(data), filled(qsizetype(20000) * length, 1));
      put(of(code), QLatin1String(pictures), pics);
    }
    put(of(40), QStringLiteral("Photobk4.Fil"), nameIndex(50000));
    put(of(40), QStringLiteral("Photobk3.Fil"), filled(qsizetype(50000) * 300, 7));
    put(of(32), QStringLiteral(" 2014.Cal"), filled(431 * 900, 2));
    const QString docs = of(0);
    for (int i = 0; i <= 162; ++i)
      if (const QString d = companyDocumentName(i); !d.isEmpty()) put(docs, d, filled(kDocumentSize, char(i)));
    for (const char* s : {"ToDoName.fil", "GColor3.Fil", "TODOActv.FIL", "RIDE3.Fil", "Stat1.Fil", "RAList.Fl2"})
      put(docs, QLatin1String(s), filled(2000, 3));
    int l = 0;
    for (const auto& [list, ext] : {std::pair{"JobHold.Fl5", ".Fl5"},
                                    {"DiscpHold.Fl6", ".Fl6"},
                                    {"EvalHold.Fl7", ".Fl7"},
                                    {"ArchiveHold.Fla", ".Fla"}}) {
      ItemWriter w;
      for (int i = 0; i < kReports[l]; ++i) {
        const QString name = QStringLiteral("Report %1").arg(i) + QLatin1String(ext);
        w.text(name);
        put(docs, name, filled(kDocumentSize, char(i)));
      }
      put(docs, QLatin1String(list), w.bytes());
      ++l;
    }
    QByteArray list;
    for (int n = 1; n <= kVehicles; ++n) {
      QByteArray r(150, '\0');
      const QByteArray name = QByteArray("Vehicle ") + QByteArray::number(n);
      r[0] = char(name.size());
      r.replace(2, name.size(), name);
      list += r;
      ItemWriter info, history;
      for (int i = 0; i < 325; ++i) info.text(QStringLiteral("item %1 of vehicle %2").arg(i).arg(n));
      for (int i = 0; i < 80; ++i) history.text(QStringLiteral("entry %1").arg(i));
      put(of(26), QStringLiteral("ACar%1.Fil").arg(n), info.bytes());
      for (const char* k : {"MCar", "RCar", "GCar"})
        put(of(26), QLatin1String(k) + QStringLiteral("%1.Fil").arg(n), history.bytes());
    }
    put(of(26), QStringLiteral("CarMnt1.Fil"), list);
    put(of(36), QStringLiteral("2014.Fil"), filled(30000, 4));
    put(of(44), QStringLiteral("2014.Sl1"), filled(60000, 5));
    put(of(44), QStringLiteral("2014.Sl2"), "60\r\n");
    put(of(46), QStringLiteral("2014.Vl1"), filled(60000, 6));
    put(of(46), QStringLiteral("2014.Vl2"), "60\r\n");
  }
  // The files of a category, or of all (code -1), and their bytes.
  std::pair<int, qint64> size(int code = -1) const {
    int files = 0;
    qint64 bytes = 0;
    for (int c : kCodes)
      if (code < 0 || c == code)
        for (const QFileInfo& fi : QDir(of(c)).entryInfoList(QDir::Files)) ++files, bytes += fi.size();
    return {files, bytes};
  }
};

Library& library() {
  static Library l;
  return l;
}

double seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// The process's CPU time, user and system, in seconds: what a run costs the machine
// whatever the disk's speed.
double processCpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return seconds(r.ru_utime) + seconds(r.ru_stime);
}

// `cp -a from to` run as a process: the CPU time, user and system, that it took; negative
// when it could not be run or failed.
double copyProcessCpu(const QString& from, const QString& to) {
  const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
  char* argv[] = {const_cast<char*>("cp"), const_cast<char*>("-a"), const_cast<char*>(f.constData()),
                  const_cast<char*>(t.constData()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "cp", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  rusage r{};
  if (::wait4(pid, &status, 0, &r) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds(r.ru_utime) + seconds(r.ru_stime);
}

BackupOutcome backupCategory(int code, const QString& programFolder, const QString& folder) {
  NullHost host;
  BackupMedium medium(folder);
  BackupRun run{code, 2014, programFolder, &medium, &host};
  switch (code) {
    case 0: return backupCompanyDocuments(run);
    case 2:
    case 38:
    case 40: return backupRecordStore(run);
    case 26: return backupVehicleFiles(run);
    case 32: return backupPlannerYear(run);
    default: return backupWholeYearFile(run);
  }
}

// In each iteration `cp -a` of the whole set and of each category's folder, and the backup
// of every category into an empty folder, its flush and read-back of each copy included. The
// counters give the CPU time of each side and their ratio (backup / cp -a), for the whole set
// and for each category.
void BM_BackupBesideCpA(benchmark::State& state) {
  Library& l = library();
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  double plain = 0, backup = 0;
  std::map<int, double> byCode, plainByCode;
  for (auto _ : state) {
    QTemporaryDir out;
    const double whole = copyProcessCpu(l.dir.path(), QDir(out.path()).filePath(QStringLiteral("copy")));
    if (whole < 0) state.SkipWithError("cp -a failed");
    plain += whole;
    for (int code : kCodes) {
      const QString copy = QDir(out.path()).filePath(QStringLiteral("copy%1").arg(code));
      const double c = copyProcessCpu(l.of(code), copy);
      if (c < 0) state.SkipWithError("cp -a failed");
      plainByCode[code] += c;
      const QString folder = QDir(out.path()).filePath(QString::number(code));
      QDir().mkpath(folder);
      const double t = processCpu();
      if (backupCategory(code, l.of(code), folder) != BackupOutcome::Completed) state.SkipWithError("backup failed");
      const double spent = processCpu() - t;
      backup += spent;
      byCode[code] += spent;
    }
  }
  Dialogs::install(nullptr);
  const double n = double(state.iterations());
  const auto [files, bytes] = l.size();
  state.counters["files"] = files;
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["cp_cpu_ms"] = plain / n * 1e3;
  state.counters["backup_cpu_ms"] = backup / n * 1e3;
  state.counters["ratio"] = plain > 0 ? backup / plain : 0;
  // Each category beside cp -a of its own files, to see where the backup's time goes.
  for (const auto& [code, spent] : byCode) {
    state.counters["cpu_ms_" + std::to_string(code)] = spent / n * 1e3;
    if (plainByCode[code] > 0) state.counters["ratio_" + std::to_string(code)] = spent / plainByCode[code];
  }
}

void BM_RestoreEveryCategory(benchmark::State& state) {
  Library& l = library();
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  QTemporaryDir sets;
  for (int code : kCodes) {
    const QString folder = QDir(sets.path()).filePath(QString::number(code));
    QDir().mkpath(folder);
    backupCategory(code, l.of(code), folder);
  }
  for (auto _ : state) {
    QTemporaryDir program;
    for (int code : kCodes) {
      dialogs.clear();
      dialogs.answer(AnswerYes);
      NullHost host;
      BackupMedium medium(QDir(sets.path()).filePath(QString::number(code)));
      BackupRun run{code + 1, 2014, program.path(), &medium, &host};
      BackupOutcome o = BackupOutcome::Failed;
      switch (code) {
        case 0: o = restoreCompanyDocuments(run); break;
        case 2:
        case 38:
        case 40: o = restoreRecordStore(run); break;
        case 26: o = restoreVehicleFiles(run); break;
        case 32: o = restorePlannerYear(run); break;
        default: o = restoreWholeYearFile(run); break;
      }
      if (o != BackupOutcome::Completed) state.SkipWithError("restore failed");
    }
  }
  Dialogs::install(nullptr);
}

BENCHMARK(BM_BackupBesideCpA)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreEveryCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
