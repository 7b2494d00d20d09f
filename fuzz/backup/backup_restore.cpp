// Gives arbitrary bytes as the files of a backup set (its description file, whole-file
// copies, record copies, document and list copies, vehicle bundles) and runs the category's restore on them:
// no crash, no loop past the bytes given, the set's disk only read, and nothing written
// outside the program folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "backup/documentsbackup.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "backup/vehiclebackup.h"
#include "backup/yearfilebackup.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "support/lengths.h"

namespace {

using namespace qm;
using namespace qm::backup;

struct NullHost : BackupHost {
  void setStatusText(const QString&) override {}
  void closingProgress(const std::function<void()>& then) override { then(); }
};

struct Category {
  int code;
  std::vector<const char*> names;
};
const Category kCategories[] = {
    {1, {"DiskInfo.bk1", "Ride3.hb1", "EmployAction1.hb1", "JobHold.Hb2", "Driver.Hb2", "ArchiveHold.Hb3"}},
    {3, {"DiskInfo.hm1", "Name2.Fil", "Name3.Fil", "Name1.hm1"}},
    {33, {"Disk2014.Bbk", " 2014.Bb1"}},
    {37, {"2014.Bup"}},
    {39, {"DiskInfo.ZZ1", "Addbk2.Fil", "Addbk1.ZZ1", "Addbk3.ZZ1"}},
    {45, {"2014.Sp1", "2014.Sp2"}},
    {27, {"DiskInfo.Abk", "CarMnt1.Ab1", "Acar.Ab1", "Mcar.Ab1", "Rcar.Ab1", "Gcar.Ab1"}},
};

QStringList filesBelow(const QString& dir) {
  QStringList out;
  for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    out.append(fi.fileName());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const Category& c = kCategories[data[0] % std::size(kCategories)];
  QTemporaryDir root;
  if (!root.isValid()) return 0;
  const QString disk = root.filePath(QStringLiteral("disk")), program = root.filePath(QStringLiteral("program"));
  QDir().mkpath(disk);
  QDir().mkpath(program);
  // Each file of the set: a 32-bit length, then its bytes, in the order of the names.
  size_t at = 1;
  for (const char* name : c.names) {
    if (at + 4 > size) break;
    const size_t length = std::min<size_t>(qm::fuzz::lengthAt(data + at), size - at - 4);
    QFile f(QDir(disk).filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly)) f.write(reinterpret_cast<const char*>(data + at + 4), qint64(length));
    at += 4 + length;
  }
  QFile keep(QDir(program).filePath(QStringLiteral("Keep.Fil")));
  if (keep.open(QIODevice::WriteOnly)) keep.write("kept");
  keep.close();
  const QStringList diskBefore = filesBelow(disk);

  // Yes to the confirmation, Cancel to every request after it.
  ScriptedDialogs dialogs;
  dialogs.answer(AnswerYes);
  for (int i = 0; i < 8; ++i) dialogs.answer(AnswerCancel);
  Dialogs::install(&dialogs);
  ProgramFolder::setPath(program);
  NullHost host;
  BackupMedium medium(disk);
  BackupRun run{c.code, 2014, program, &medium, &host};
  switch (c.code) {
    case 1: restoreCompanyDocuments(run); break;
    case 3:
    case 39: restoreRecordStore(run); break;
    case 33: restorePlannerYear(run); break;
    case 27: restoreVehicleFiles(run); break;
    default: restoreWholeYearFile(run); break;
  }
  Dialogs::install(nullptr);
  if (dialogs.asked().size() > 9) __builtin_trap();  // a request that repeats without end
  if (filesBelow(disk) != diskBefore) __builtin_trap();
  if (filesBelow(root.path()) != (QStringList{QStringLiteral("disk"), QStringLiteral("program")})) __builtin_trap();
  for (const QFileInfo& fi : QDir(program).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    if (!fi.isFile()) __builtin_trap();  // no staging or safety folder left behind
  return 0;
}
