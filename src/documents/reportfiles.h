#pragma once
// The saved reports of the three report sections and the archive copies: their kinds, the
// list files that name them, and the rules for the names that become file names.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/files.h"

namespace qm {

// One report section (9 job descriptions, 10 disciplinary actions, 11 evaluations).
struct ReportKind {
  int section;
  QString panelTitle;
  int templateDocument;      // the company document its template comes from
  QString savedCopy;         // the user's edited copy of that document
  QString shippedTemplate;   // the shipped template of that document
  QString templateQuestion;  // asked when the saved copy holds something
  QString listFile;
  QString extension;       // of each report file, with its dot
  QString templatePrompt;  // the name prompt of a new report from the template
  QString blankPrompt;     // the name prompt of a new blank report
};

// The kind of a report section, or nothing outside 9 to 11.
const ReportKind* reportKind(int section);

namespace archivefile {
inline const QString List = QStringLiteral("ArchiveHold.Fla");
inline const QString Extension = QStringLiteral(".Fla");
}  // namespace archivefile

// A list of file names, one quoted item a line (CR LF, code page 1252), in the order the
// files were made. Read to the end; always rewritten whole through a temporary file.
class ReportListFile {
 public:
  ReportListFile(QString listName, QString extension);

  const QString& listName() const { return listName_; }
  const QString& extension() const { return extension_; }

  // The listed entries that are bare names ending in the list's extension (any other is
  // skipped). A missing file gives an empty list; nothing when the file is there but
  // cannot be read.
  std::optional<QStringList> read() const;
  // Writes the entries as the whole file; no entries deletes the file.
  WriteResult write(const QStringList& entries) const;

  // Whether an entry names a file of this list: a bare name without the characters a report
  // file name may not hold, with more than the extension, ending in it (any case).
  bool isListable(const QString& entry) const;

 private:
  QString listName_;
  QString extension_;
};

class ArchiveListFile : public ReportListFile {
 public:
  ArchiveListFile() : ReportListFile(archivefile::List, archivefile::Extension) {}
};

// The report list of a report section (9 to 11); any other section gives the archive list.
ReportListFile reportListFile(int section);

// A name the user typed for a report: a bare name with none of \ / : * ? " < > | (which
// many file systems refuse), not blank.
bool isAcceptableReportName(const QString& name);
// The name stored for a report named in the chooser: the trimmed text, " - " and the date
// as m-d-yyyy ("Smith - 12-5-2014").
QString datedReportName(const QString& typed, const QDate& today);

// The chooser's text of a list entry: the entry without its last four characters.
QString chooserEntry(const QString& entry);
// Position of the first entry whose chooser text equals name without regard to case or
// blanks at either end; -1 when none does.
int findListedName(const QStringList& entries, const QString& name);

// The archive name of a title on a day: the title's first 28 characters, blanks trimmed,
// each character a file name cannot hold (and a leading dot) made "-", one blank and the
// date as mmm-dd-yy ("Disaster Recovery Plan Dec-05-14").
QString archiveName(const QString& title, const QDate& today);

// The count line over the chooser: "There is - 1 Entry", "There are - 2 Entries".
QString entryCountLine(int count);

}  // namespace qm
