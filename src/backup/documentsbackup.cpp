#include "backup/documentsbackup.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"

namespace qm::backup {
namespace {

constexpr int kLastIndex = 162;
const QString kTag = QStringLiteral("Employer");

struct SettingsFile {
  const char* source;
  const char* copy;
};
constexpr SettingsFile kSettings[] = {
    {"ToDoName.fil", "ToDoName.hb1"}, {"Gcolor3.fil", "Gcolor3.hb1"}, {"ToDoActv.fil", "ToDoActv.hb1"},
    {"Ride3.fil", "Ride3.hb1"},       {"Stat1.fil", "Stat1.hb1"},     {"RAList.Fl2", "RAList.hb1"},
};

struct ListFile {
  const char* list;         // in the program folder
  const char* copy;         // the list's backup name
  const char* itemExt;      // every item ends in it
  const char* itemCopyExt;  // the backup extension of the files it names
  int backupAbove;          // copied on backup when longer than this
};
constexpr ListFile kLists[] = {
    {"JobHold.Fl5", "JobHold.Hb2", ".Fl5", ".Hb2", 3},
    {"DiscpHold.Fl6", "DiscpHold.Hb2", ".Fl6", ".Hb6", 3},
    {"EvalHold.Fl7", "EvalHold.Hb2", ".Fl7", ".Hb7", 3},
    {"ArchiveHold.Fla", "ArchiveHold.Hb3", ".Fla", ".Hb3", 5},
};
constexpr int kRestoreListAbove = 5;

QString backupNameOf(const QString& document) { return document.left(document.size() - 4) + QStringLiteral(".hb1"); }

// The calendar's month files ("201402.Fil": year, month 01 to 12, ".Fil") and their copies
// ("201402.hb1"), in any letter case: the six digits of a month, then the extension.
bool isMonthName(const QString& name, QLatin1String ext) {
  if (name.size() != 10 || !name.endsWith(ext, Qt::CaseInsensitive)) return false;
  for (int i = 0; i < 6; ++i)
    if (name[i] < u'0' || name[i] > u'9') return false;
  const int month = name.mid(4, 2).toInt();
  return month >= 1 && month <= 12;
}
constexpr QLatin1String kMonthExt(".Fil");
constexpr QLatin1String kMonthCopyExt(".hb1");

// The names that isMonthName accepts with ext, sorted.
QStringList monthNames(const QStringList& names, QLatin1String ext) {
  QStringList out;
  for (const QString& name : names)
    if (isMonthName(name, ext)) out.append(name);
  std::sort(out.begin(), out.end());
  return out;
}
QStringList monthNamesIn(const QString& folder, QLatin1String ext) {
  return monthNames(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), ext);
}

// The items of a list that name a file of that list: bare names ending in its extension.
// Any other item (a path, "..", another kind of name) is skipped.
QStringList listedFiles(const QByteArray& bytes, const ListFile& l) {
  QStringList out;
  ItemReader reader(bytes);
  while (!reader.atEnd()) {
    const Item item = reader.next();
    if (item.isEnd()) break;
    const QString name = item.toText();
    if (name.size() <= 4 || !ProgramFolder::isBareName(name) ||
        !name.endsWith(QLatin1String(l.itemExt), Qt::CaseInsensitive))
      continue;
    out.append(name);
  }
  return out;
}

QString stemOf(const QString& item) { return item.left(item.size() - 4).trimmed(); }

bool isListCopyName(const QString& name) {
  for (const ListFile& l : kLists)
    if (name.compare(QLatin1String(l.copy), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void removeEndingIn(BackupMedium& medium, const QStringList& exts) {
  for (const QString& name : QDir(medium.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System))
    for (const QString& ext : exts)
      if (name.size() > ext.size() && name.endsWith(ext, Qt::CaseInsensitive)) {
        medium.remove(name);
        break;
      }
}

}  // namespace

QString companyDocumentName(int index) {
  if (index == 1) return QStringLiteral("EmployAction1.Fl2");
  if (index >= 47 && index <= 93) return QStringLiteral("EmployComment%1.Fl2").arg(index - 47);
  if (index >= 94 && index <= 140) return QStringLiteral("EmployPolicy%1.Fl2").arg(index - 94);
  if (index >= 141 && index <= 161) return QStringLiteral("EmployWksht%1.Fl2").arg(index - 141);
  if (index == kLastIndex) return QStringLiteral("DRPln1.Fl2");
  return {};
}

BackupOutcome backupCompanyDocuments(BackupRun& run) {
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  const ProgramFolderFiles program(run.programFolder);
  const QString desc = backupDescriptionFileName(run.code, run.year);
  showBusyPointer();
  // The set's own copies go; the description is written over, keeping what it does not set.
  removeEndingIn(medium, {QStringLiteral(".hb1"), QStringLiteral(".hb2"), QStringLiteral(".hb3"),
                          QStringLiteral(".hb6"), QStringLiteral(".hb7")});
  // Write test with the settings file, or a few bytes of its own when that file is missing.
  QByteArray probe = program.read(QStringLiteral("RIDE3.Fil")).value_or(QByteArray());
  if (probe.isEmpty()) probe = QByteArrayLiteral("Test1");
  if (!medium.saveWhole(QStringLiteral("Test1.hb1"), probe)) {
    if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
    showDefaultPointer();
    const int answer =
        message(QStringLiteral("Unable to access Disk or Disk is Full!\rMake sure Backup location is Not "
                               "Write Protected!"),
                1 + 64, QStringLiteral("Error"));
    if (answer != AnswerOk) return BackupOutcome::Cancelled;
    host.fallBackToFirstDrive();
    host.setStatusVisible(false);
    return BackupOutcome::Failed;
  }
  medium.remove(QStringLiteral("Test1.hb1"));
  host.setStatusText(QStringLiteral("Making User Created Files Backup"));

  // The settings set, always on the first disk: a disk it does not fit on starts afresh.
  auto settingsCancelled = [&] {
    host.setStatusText(QString());
    host.hideProgress();
    ShowBackupCancelled(host);
    return BackupOutcome::Cancelled;
  };
  for (bool done = false; !done;) {
    showBusyPointer();
    host.setStatusVisible(true);
    host.showProgress(6);
    if (!startDescription(run, {{1, kTag}, {6, QStringLiteral("T1")}})) {
      if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
      medium.remove(desc);
      showDefaultPointer();
      if (PromptBlankBackupDisk() != AnswerOk) return settingsCancelled();
      medium.takeNextDisk();
      continue;
    }
    done = true;
    for (int k = 1; k <= 6 && done; ++k) {
      const auto bytes = program.read(QLatin1String(kSettings[k - 1].source));
      if (!bytes) continue;
      if (!medium.saveWhole(QLatin1String(kSettings[k - 1].copy), *bytes)) {
        if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
        removeEndingIn(medium, {QStringLiteral(".hb1")});
        showDefaultPointer();
        if (PromptBlankBackupDisk() != AnswerOk) return settingsCancelled();
        medium.takeNextDisk();
        done = false;
      }
      host.setProgress(k);
    }
    // The calendar's month files go with the settings set, on the first disk.
    for (const QString& month : monthNames(program.names(), kMonthExt)) {
      if (!done) break;
      const auto bytes = program.read(month);
      if (!bytes) continue;
      if (!medium.saveWhole(month.left(6) + kMonthCopyExt, *bytes)) {
        if (stopOnRefusedFile(run)) return BackupOutcome::Failed;
        removeEndingIn(medium, {QStringLiteral(".hb1")});
        showDefaultPointer();
        if (PromptBlankBackupDisk() != AnswerOk) return settingsCancelled();
        medium.takeNextDisk();
        done = false;
      }
    }
  }
  host.hideProgress();
  host.closingProgress([] {});

  // The documents, one whole file each, across disks.
  int disk = 1;
  host.showProgress(168);
  for (int index = 0; index <= kLastIndex; ++index) {
    host.setProgress(index + 5);
    const QString document = companyDocumentName(index);
    if (document.isEmpty()) continue;
    const auto bytes = program.read(document);
    if (!bytes) continue;
    while (!medium.saveWhole(backupNameOf(document), *bytes)) {
      const QString before = QStringLiteral(" ") + QString::number(index - 1);
      const QString n = QString::number(disk + 1);
      const BackupOutcome c = spanToNextDisk(
          run, disk + 1, {{1, kTag}, {2, QString::number(disk)}, {3, n}, {4, before}, {6, QStringLiteral("T1")}},
          {{1, kTag}, {2, n}, {3, n}, {4, before}, {6, QStringLiteral("T1")}}, true);
      if (c != BackupOutcome::Completed) return c;
      ++disk;
      host.setStatusText(QStringLiteral("Making User Created Files Backup Disk #") + QString::number(disk));
      host.showProgress(168);
      host.setProgress(index + 5);
    }
  }
  setDescription(run, {{1, kTag}, {2, QString::number(disk)}, {4, QStringLiteral(" 162")}, {6, QStringLiteral("T1")}});

  // The lists and the files they name, all on the last disk.
  for (const ListFile& l : kLists) {
    const auto list = program.read(QLatin1String(l.list));
    if (!list || list->size() <= l.backupAbove) continue;
    bool fitted = medium.saveWhole(QLatin1String(l.copy), *list);
    for (const QString& item : listedFiles(*list, l)) {
      if (!fitted) break;
      const QString copy = stemOf(item) + QLatin1String(l.itemCopyExt);
      // A report that would land on a list's own copy cannot be kept apart from it.
      if (!ProgramFolder::isBareName(copy) || isListCopyName(copy)) continue;
      const auto bytes = program.read(item);
      if (!bytes) continue;
      fitted = medium.saveWhole(copy, *bytes);
    }
    if (!fitted) {
      // The settings and the documents are whole on the disks: the last disk's description
      // still says where they end, so that they can be restored.
      const std::optional<BackupMedium::Failure> failure = medium.lastFailure();
      host.hideProgress();
      if (!writeDescription(run)) return failWithoutDescription(run);
      if (failure && failure->trouble == BackupMedium::Trouble::FileRefuses) {
        ShowBackupFileError(*failure);
        return BackupOutcome::Failed;
      }
      showDefaultPointer();
      message(QStringLiteral("Not all report and archive files would fit on this disk!\rPlease start the Backup again "
                             "on a disk with more room."),
              64, QStringLiteral("Disk Error"));
      return BackupOutcome::Failed;
    }
  }
  const BackupOutcome out = finishBackupDisk(run);
  host.hideProgress();
  host.closingProgress([] {});
  if (out == BackupOutcome::Completed) host.disableRun();
  showDefaultPointer();
  return out;
}

BackupOutcome restoreCompanyDocuments(BackupRun& run) {
  BackupHost& host = *run.host;
  BackupMedium& medium = *run.medium;
  BackupSetDescription d = readDescription(run);
  const BackupOutcome start = startRestore(
      run, d,
      {[](const BackupSetDescription& first) { return first.hasTag(kTag, true) && first.number(2) == 1; },
       QStringLiteral("Unable to find Backup Disk #1 or Backup files!\rPlease insert Disk #1 into selected Drive and "
                      "Try again."),
       QStringLiteral("User Created Files"), QStringLiteral("Restoring User Created Files"), true});
  if (start != BackupOutcome::Completed) return start;
  auto failed = [&] {
    host.hideProgress();
    ShowRestoreFailed(host);
    return BackupOutcome::Failed;
  };
  RestoreStaging staging(run.programFolder);
  if (!staging.begin()) return failed();
  QStringList current;
  for (const SettingsFile& s : kSettings) {
    const auto bytes = medium.read(QLatin1String(s.copy));
    if (!bytes) continue;
    if (!staging.stage(QLatin1String(s.source), *bytes)) return failed();
    current.append(QLatin1String(s.source));
  }
  // The month files the set holds replace the program's of the same months; a set made
  // without them leaves the program's month files as they are.
  for (const QString& copy : monthNamesIn(medium.folder(), kMonthCopyExt)) {
    const auto bytes = medium.read(copy);
    if (!bytes) continue;
    const QString month = copy.left(6) + kMonthExt;
    if (!staging.stage(month, *bytes)) return failed();
    current.append(month);
  }
  host.showProgress(168);
  int thisDisk = 1, last = d.number(4);
  for (int index = 0; index <= kLastIndex; ++index) {
    // The documents from here on are on the next disk.
    while (last < kLastIndex && index > last) {
      const bool taken = requestRestoreDisk(run, thisDisk + 1, [&](const BackupSetDescription& nd) {
        if (!nd.hasTag(kTag, true) || nd.number(2) != thisDisk + 1) return false;
        d = nd;
        return true;
      });
      if (!taken) {
        host.hideProgress();
        host.setStatusText(QString());
        return BackupOutcome::Cancelled;
      }
      ++thisDisk;
      last = d.number(4);
    }
    host.setProgress(index + 5);
    const QString document = companyDocumentName(index);
    if (document.isEmpty()) continue;
    const auto bytes = medium.read(backupNameOf(document));
    if (bytes && !staging.stage(document, *bytes)) return failed();
  }
  for (const ListFile& l : kLists) {
    const auto list = medium.read(QLatin1String(l.copy));
    if (!list || list->size() <= kRestoreListAbove) continue;
    if (!staging.stage(QLatin1String(l.list), *list)) return failed();
    for (const QString& item : listedFiles(*list, l)) {
      const QString stem = stemOf(item);
      auto bytes = medium.read(stem + QLatin1String(l.itemCopyExt));
      // A set whose reports all carry the first list's extension.
      if (!bytes) bytes = medium.read(stem + QStringLiteral(".Hb2"));
      if (bytes && !staging.stage(item, *bytes)) return failed();
    }
  }
  current += programFilesWhere(run.programFolder, [](const QString& name) {
    for (const char* ext : {".Fl2", ".Fla", ".Fl5", ".Fl6", ".Fl7"})
      if (name.size() > 4 && name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
    return false;
  });
  if (!staging.replace(current)) return failed();
  host.hideProgress();
  host.closingProgress([] {});
  showDefaultPointer();
  host.setStatusText(QStringLiteral("Restoration Completed"));
  host.disableRun();
  return BackupOutcome::Completed;
}

}  // namespace qm::backup
