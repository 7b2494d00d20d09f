// Reads arbitrary bytes as a report list and as the archive list: every entry kept must be
// a bare name with the list's extension, and nothing may crash.
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "documents/reportfiles.h"
#include "platform/programfolder.h"
#include "support/programfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString& dir = qm::fuzz::temporaryProgramFolder();
  if (dir.isEmpty()) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const qm::ReportListFile& list : {qm::reportListFile(9), qm::reportListFile(0)}) {
    QFile f(QDir(dir).filePath(list.listName()));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes);
    f.close();
    const std::optional<QStringList> entries = list.read();
    if (!entries) __builtin_trap();
    for (const QString& e : *entries) {
      if (!qm::ProgramFolder::isBareName(e) || !e.endsWith(list.extension(), Qt::CaseInsensitive) || e.contains(u'/') ||
          e.contains(u'\\') || e.contains(u':'))
        __builtin_trap();
      (void)qm::chooserEntry(e);
    }
  }
  return 0;
}
