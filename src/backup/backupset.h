#pragma once
// The rules of a backup set that every category shares: the category table, the set's
// description file, the names a backup may delete in its destination, and the check that
// keeps the program folder from being used as a destination. QtCore only: the program
// folder, the destination and the year are arguments.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/files.h"

namespace qm::backup {

// One row of the category table. Codes are the even (backup) codes; the odd restore code
// of a pair finds the same row.
struct BackupCategoryEntry {
  int code;
  // The name the delete confirmation shows; empty for the year categories, whose name is
  // built from the year (backupConfirmationName).
  const char* confirmationName;
  // The description file in the destination; empty when the category writes none. The
  // planner's is built from the year.
  const char* descriptionFile;
  int descriptionRecordLength;  // 30 or 15; 0 when there is no description file
  const char* tag;              // record 1 of the description file
};

// The row of a backup or restore code, or nothing for a code no command hands over.
const BackupCategoryEntry* backupCategoryEntry(int code);

// "Company Documents", " 2014 Daily Planner", " 2014 Budget", ...
QString backupConfirmationName(int code, int year);
// The description file's bare name ("DiskInfo.bk1", "Disk2014.Bbk"); empty for none.
QString backupDescriptionFileName(int code, int year);

// The texts the backup screen shows at load for a category and mode: window caption, the
// explanatory text, the start button's caption and the status text. Nothing for a code no
// command hands over.
struct BackupScreenTexts {
  QString caption;
  QString explanation;
  QString startCaption;
  QString status;
};
std::optional<BackupScreenTexts> backupScreenTexts(int code, int mode, int year);
// The delete confirmation of a backup run: its lines joined by one CR.
QString backupDeleteConfirmation(int code, int year, const QString& pathText);

// A number read from a record as Val reads it: leading blanks skipped, an optional sign,
// the digits up to the first other character; empty or no digits is 0. Clamped to the
// 32-bit range.
int valNumber(const QString& text);

// The description file of one disk of a set: records of 15 or 30 bytes, each holding one
// text in the settings store's text form. Reading trusts nothing: a missing file, a record
// past the end or a stored length out of range reads as empty text and the number 0.
// Writing goes into the file in place, so records not written keep what they held.
class BackupSetDescription {
 public:
  BackupSetDescription(QString fullPath, int recordLength);

  // Reads the file as it is now; false when there is no readable file (nothing is created).
  bool load();
  // The same from bytes already read (a whole file's contents).
  void loadBytes(const QByteArray& bytes);

  QString text(int record) const;
  int number(int record) const { return valNumber(text(record)); }
  // Record 1 equals tag, letter case counting; leading blanks removed first when asked.
  bool hasTag(const QString& tag, bool trimLeading = false) const;

  // Writes one record; false when the text does not fit or the write failed.
  bool writeText(int record, const QString& text);
  bool writeNumber(int record, int value) { return writeText(record, QString::number(value)); }
  // Sets one record in memory only; false when the text does not fit.
  bool setText(int record, const QString& text);
  // The file's bytes as read and set.
  const QByteArray& bytes() const { return bytes_; }

  const QString& path() const { return path_; }
  int recordLength() const { return length_; }

 private:
  QString path_;
  int length_;
  QByteArray bytes_;
};

// The folder with one closing "/" (and only one).
QString withClosingSlash(const QString& folder);

// True when folder is the program folder or a folder inside it: compared as canonical paths
// where they exist, and also as given, trimmed of blanks, without regard to letter case or
// a closing "/".
bool isProgramFolderOrInside(const QString& folder, const QString& programFolder);

// True when name is one of the category's own backup names, in any letter case: its
// description file, its whole-file copies, its bundle and copy names and its numbered record
// files. Only such names are ever deleted in a destination.
bool isCategoryBackupName(int code, int year, const QString& name);

// Deletes, in folder (not below it), the files isCategoryBackupName accepts. Returns false
// when one of them could not be deleted.
bool deleteCategoryBackupFiles(int code, int year, const QString& folder);

// Copies a whole file: a missing source reads as empty and is never created; the copy is
// written through a temporary file and read back, so a failed copy leaves no partial file
// and an existing destination whole.
WriteResult copyWholeFile(const QString& source, const QString& destination);

// "CarMnt1.Fil" and the vehicle slot files "ACar", "MCar", "RCar" or "GCar" followed by
// digits and ".Fil", in any letter case: the files a vehicle restore replaces.
bool isVehicleProgramFile(const QString& name);

// The program folder's names, listed once, for a backup that reads thousands of its files:
// a bare name is found in any letter case (the exact name first) without a stat or a folder
// scan per file, and a file is read with one open.
class ProgramFolderFiles {
 public:
  explicit ProgramFolderFiles(const QString& folder);
  // The full path of a bare name: the name in the folder in any letter case, else the name.
  QString pathOf(const QString& name) const;
  // The whole file, or nothing when it is missing, not a plain file or cannot be read.
  std::optional<QByteArray> read(const QString& name) const;
  // The names listed, in the folder's order.
  const QStringList& names() const { return listed_; }

 private:
  QString folder_;
  QStringList listed_;
  QSet<QString> exact_;
  mutable bool foldedKnown_ = false;
  mutable QHash<QString, QString> folded_;  // case-folded name to the first name listed
};

}  // namespace qm::backup
