#pragma once
// The program folder of a fuzz target that reads its files from there: one temporary folder
// for the whole run, made and set as the program folder on the first call.
#include <QString>
#include <QTemporaryDir>

#include "platform/programfolder.h"

namespace qm::fuzz {

// The folder's path; empty when no temporary folder could be made (the target then reads
// nothing).
inline const QString& temporaryProgramFolder() {
  static QTemporaryDir dir;
  static const QString path = [] {
    if (!dir.isValid()) return QString();
    ProgramFolder::setPath(dir.path());
    return dir.path();
  }();
  return path;
}

}  // namespace qm::fuzz
