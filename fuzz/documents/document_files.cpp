// Reads arbitrary bytes as a stored document (the underline test), as the status file and
// as the titles file: nothing may read outside what was stored, and nothing may crash.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "documents/documentfiles.h"
#include "support/programfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString& dir = qm::fuzz::temporaryProgramFolder();
  if (dir.isEmpty()) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  (void)qm::rtfHoldsText(bytes);
  for (const QString& name : {qm::docfile::Status, qm::docfile::AdditionalTitles}) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(bytes);
  }
  qm::DocumentStatusFile::Table table;
  qm::DocumentStatusFile::readInto(table, 1, 70);
  for (const QString& s : table)
    if (s.size() > qm::MaxRecordText) __builtin_trap();
  for (const auto& t : qm::AdditionalDocumentTitlesFile::readAll())
    if (t && t->size() > qm::MaxRecordText) __builtin_trap();
  return 0;
}
