// A backup of every category the program can back up, from the largest data it allows
// (20,000 contacts and 20,000 employees with full indexes and picture paths, a planner year,
// the 163 company documents of about 20 KB with the six settings files, three report lists
// of 100 reports and an archive list of 100 copies, 1,000 vehicles with their four files, a
// budget, a sick-leave and a vacation year), each category into an empty folder, the flush
// and the read-back from the disk included, beside a plain copy of the same files made in the
// same run (read and written once, then one sync): the CPU time of both and their ratio. Then
// the restore of all of it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backup/documentsbackup.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "backup/vehiclebackup.h"
#include "backup/yearfilebackup.h"
#include "files/nameindexentry.h"
#include "frame/settingsstore.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"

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

// The program folder with every category's files, made once.
struct Library {
  QTemporaryDir dir;
  Library() {
    const QString p = dir.path();
    for (const auto& [index, data, pictures, length] : {std::tuple{"Addbk2.Fil", "Addbk1.Fil", "Addbk3.Fil", 1190},
                                                        std::tuple{"Name2.Fil", "Name1.Fil", "Name3.Fil", 1002}}) {
      QByteArray ix(60, '\0'), recs = filled(qsizetype(20000) * length, 1), pics;
      for (int n = 2; n <= 20000; ++n) {
        QByteArray r =
            encodeItem(ItemKind::Text, NameIndexEntry::composeNew(QStringLiteral("Name %1").arg(n), n), 60).value();
        r.resize(60, '\0');
        ix += r;
      }
      for (int n = 1; n <= 20000; ++n) {
        QByteArray r(250, '\0');
        const QByteArray path = QByteArray("/home/user/pictures/person") + QByteArray::number(n) + ".jpg";
        r[0] = 8;
        r[2] = char(path.size());
        r.replace(4, path.size(), path);
        pics += r;
      }
      put(p, QLatin1String(index), ix);
      put(p, QLatin1String(data), recs);
      put(p, QLatin1String(pictures), pics);
    }
    put(p, QStringLiteral(" 2014.Cal"), filled(431 * 900, 2));
    for (int i = 0; i <= 162; ++i)
      if (const QString d = companyDocumentName(i); !d.isEmpty()) put(p, d, filled(20000, char(i)));
    for (const char* s : {"ToDoName.fil", "GColor3.Fil", "TODOActv.FIL", "RIDE3.Fil", "Stat1.Fil", "RAList.Fl2"})
      put(p, QLatin1String(s), filled(2000, 3));
    for (const auto& [list, ext] : {std::pair{"JobHold.Fl5", ".Fl5"},
                                    {"DiscpHold.Fl6", ".Fl6"},
                                    {"EvalHold.Fl7", ".Fl7"},
                                    {"ArchiveHold.Fla", ".Fla"}}) {
      ItemWriter w;
      for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("Report %1").arg(i) + QLatin1String(ext);
        w.text(name);
        put(p, name, filled(20000, char(i)));
      }
      put(p, QLatin1String(list), w.bytes());
    }
    QByteArray list;
    for (int n = 1; n <= 1000; ++n) {
      QByteArray r(150, '\0');
      const QByteArray name = QByteArray("Vehicle ") + QByteArray::number(n);
      r[0] = char(name.size());
      r.replace(2, name.size(), name);
      list += r;
      ItemWriter info, history;
      for (int i = 0; i < 325; ++i) info.text(QStringLiteral("item %1 of vehicle %2").arg(i).arg(n));
      for (int i = 0; i < 80; ++i) history.text(QStringLiteral("entry %1").arg(i));
      put(p, QStringLiteral("ACar%1.Fil").arg(n), info.bytes());
      for (const char* k : {"MCar", "RCar", "GCar"})
        put(p, QLatin1String(k) + QStringLiteral("%1.Fil").arg(n), history.bytes());
    }
    put(p, QStringLiteral("CarMnt1.Fil"), list);
    put(p, QStringLiteral("2014.Fil"), filled(30000, 4));
    put(p, QStringLiteral("2014.Sl1"), filled(60000, 5));
    put(p, QStringLiteral("2014.Sl2"), "60\r\n");
    put(p, QStringLiteral("2014.Vl1"), filled(60000, 6));
    put(p, QStringLiteral("2014.Vl2"), "60\r\n");
  }
};

Library& library() {
  static Library l;
  return l;
}

const int kCodes[] = {0, 2, 26, 32, 36, 38, 44, 46};

void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::syncfs(fd);
    ::close(fd);
  }
}

// The process's CPU time, user and system, in seconds: what a run costs the machine
// whatever the disk's speed.
double processCpu() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// The plain copy: each file read and written once through a buffer, then one sync.
qint64 plainCopy(const QString& from, const QString& to) {
  qint64 bytes = 0;
  std::vector<char> buffer(128 * 1024);
  for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files)) {
    const int in = ::open(QFile::encodeName(fi.absoluteFilePath()).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(QDir(to).filePath(fi.fileName())).constData(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    for (ssize_t n; in >= 0 && out >= 0 && (n = ::read(in, buffer.data(), buffer.size())) > 0; bytes += n)
      if (::write(out, buffer.data(), size_t(n)) != n) break;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
  }
  syncFolder(to);
  return bytes;
}

BackupOutcome backupCategory(int code, const QString& programFolder, const QString& folder) {
  NullHost host;
  BackupMedium medium(folder);
  BackupRun run{code, 2014, programFolder, &medium, &host};
  switch (code) {
    case 0: return backupCompanyDocuments(run);
    case 2:
    case 38: return backupRecordStore(run);
    case 26: return backupVehicleFiles(run);
    case 32: return backupPlannerYear(run);
    default: return backupWholeYearFile(run);
  }
}

// In each iteration the plain copy of the program folder and the backup of every category
// into empty folders, the backup's flush and read-back of each copy included; the counters
// give the CPU time of each side and their ratio (backup / plain copy).
void BM_BackupBesidePlainCopy(benchmark::State& state) {
  Library& l = library();
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  double plain = 0, backup = 0;
  std::map<int, double> byCode;
  qint64 bytes = 0;
  for (auto _ : state) {
    QTemporaryDir out;
    const QString copy = QDir(out.path()).filePath(QStringLiteral("copy"));
    QDir().mkpath(copy);
    double t = processCpu();
    bytes = plainCopy(l.dir.path(), copy);
    plain += processCpu() - t;
    for (int code : kCodes) {
      const QString folder = QDir(out.path()).filePath(QString::number(code));
      QDir().mkpath(folder);
      t = processCpu();
      if (backupCategory(code, l.dir.path(), folder) != BackupOutcome::Completed) state.SkipWithError("backup failed");
      const double spent = processCpu() - t;
      backup += spent;
      byCode[code] += spent;
    }
  }
  Dialogs::install(nullptr);
  const double n = double(state.iterations());
  state.counters["MB"] = double(bytes) / 1e6;
  state.counters["plain_cpu_ms"] = plain / n * 1e3;
  state.counters["backup_cpu_ms"] = backup / n * 1e3;
  state.counters["ratio"] = plain > 0 ? backup / plain : 0;
  // Each category's share, to see where the backup's time goes.
  for (const auto& [code, spent] : byCode) state.counters["cpu_ms_" + std::to_string(code)] = spent / n * 1e3;
}

void BM_RestoreEveryCategory(benchmark::State& state) {
  Library& l = library();
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  QTemporaryDir sets;
  for (int code : kCodes) {
    const QString folder = QDir(sets.path()).filePath(QString::number(code));
    QDir().mkpath(folder);
    backupCategory(code, l.dir.path(), folder);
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
        case 38: o = restoreRecordStore(run); break;
        case 26: o = restoreVehicleFiles(run); break;
        case 32: o = restorePlannerYear(run); break;
        default: o = restoreWholeYearFile(run); break;
      }
      if (o != BackupOutcome::Completed) state.SkipWithError("restore failed");
    }
    syncFolder(program.path());
  }
  Dialogs::install(nullptr);
}

BENCHMARK(BM_BackupBesidePlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RestoreEveryCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
