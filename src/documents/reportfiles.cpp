/*
 * Keeps the list files that name the stored reports of sections 9 to 11, and builds and checks the
 * names those reports go by. A fixed table gives each section its list file and extension, and
 * reportListFile turns a section number into the list object that reads or writes that file.
 * Entries are file names with their extension; the chooser shows them without it, and
 * findListedName leads from a shown name back to its entry. One set of reserved characters governs
 * typed names, listed entries and archive titles alike.
 */
#include "documents/reportfiles.h"

#include <QFile>

#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"

namespace qm {

namespace {

// Keyed by the section number in the first field. Each extension is four characters with its dot,
// the length chooserEntry cuts off.
const ReportKind kKinds[] = {
    {9, QStringLiteral("Company Job Descriptions - Prepare, Store or Review"), 12, QStringLiteral("EmployPolicy12.Fl2"),
     QStringLiteral("EmployPolicy12.fl1"),
     QStringLiteral("Enter Job Description saved in Company Agreement/Docs Area?"), QStringLiteral("JobHold.Fl5"),
     QStringLiteral(".Fl5"), QStringLiteral("Please enter Job Description Name and Date of Action Prior to Saving!"),
     QStringLiteral("Please enter Job Description Name and Date of Action Prior to Saving!")},
    {10, QStringLiteral("Employee Disciplinary Actions - Prepare, Store or Review"), 23,
     QStringLiteral("EmployPolicy23.Fl2"), QStringLiteral("EmployPolicy23.fl1"),
     QStringLiteral("Enter Disciplinary Action Form saved in Company Agreement/Docs Area?"),
     QStringLiteral("DiscpHold.Fl6"), QStringLiteral(".Fl6"),
     QStringLiteral("Please enter Employee Name and Date of Action Prior to Saving!"),
     QStringLiteral("Please enter Emloyee Name and Date of Action Prior to Saving!")},
    {11, QStringLiteral("Employee Evaluations - Prepare, Store or Review"), 26, QStringLiteral("EmployPolicy26.Fl2"),
     QStringLiteral("EmployPolicy26.fl1"),
     QStringLiteral("Enter Employee Evaluation Form saved in Company Agreement/Docs Area?"),
     QStringLiteral("EvalHold.Fl7"), QStringLiteral(".Fl7"),
     QStringLiteral("Please enter Employee Name and Date of Action Prior to Saving!"),
     QStringLiteral("Please enter Emloyee Name and Date of Action Prior to Saving!")},
};

// Characters no report file name may hold: control characters and \ / : * ? " < > |, which
// many file systems refuse, so that the program folder copies whole to any backup medium.
bool isWindowsReserved(QChar c) {
  return c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\\/:*?\"<>|").contains(c);
}

bool holdsReserved(const QString& s) {
  for (QChar c : s)
    if (isWindowsReserved(c)) return true;
  return false;
}

}  // namespace

// The pointer is into the static table, so it is not to be deleted; a section outside 9 to 11
// gives nullptr.
const ReportKind* reportKind(int section) {
  for (const ReportKind& k : kKinds)
    if (k.section == section) return &k;
  return nullptr;
}

ReportListFile::ReportListFile(QString listName, QString extension)
    : listName_(std::move(listName)), extension_(std::move(extension)) {}

// The entry needs a name before its extension: ".Fl5" fails on length, and " .Fl5" because only a
// blank is left.
bool ReportListFile::isListable(const QString& entry) const {
  return entry.size() > extension_.size() && entry.endsWith(extension_, Qt::CaseInsensitive) &&
         ProgramFolder::isBareName(entry) && !holdsReserved(entry) &&
         !entry.chopped(extension_.size()).trimmed().isEmpty();
}

// A missing list counts as empty; nullopt means the file is there but could not be read. Entries
// that fail isListable are dropped silently, so writing the result back removes them from the
// file.
std::optional<QStringList> ReportListFile::read() const {
  const QString path = ProgramFolder::filePath(listName_);
  QStringList entries;
  if (path.isEmpty() || !QFile::exists(path)) return entries;
  // A list of report names, with room: a damaged file opens at once.
  const std::optional<QByteArray> bytes = readBoundedFile(path, {qint64(4) << 20, 1024});
  if (!bytes) return std::nullopt;
  ItemReader reader(*bytes);
  while (!reader.atEnd()) {
    const Item item = reader.next();
    if (item.isEnd()) break;
    const QString entry = item.toText();
    if (isListable(entry)) entries.append(entry);
  }
  return entries;
}

WriteResult ReportListFile::write(const QStringList& entries) const {
  const QString path = ProgramFolder::filePath(listName_);
  if (path.isEmpty()) return WriteResult::failure(QStringLiteral("not a bare name"));
  // An empty list is stored as no file at all, which read() takes as empty again.
  if (entries.isEmpty()) {
    QFile f(path);
    if (f.exists() && !f.remove()) return WriteResult::failure(f.errorString());
    return {};
  }
  ItemWriter writer;
  for (const QString& e : entries) writer.text(e);
  return saveWholeFile(path, writer.bytes());
}

ReportListFile reportListFile(int section) {
  if (const ReportKind* k = reportKind(section)) return {k->listFile, k->extension};
  return ArchiveListFile();
}

// Judges the trimmed name, so outer blanks pass here; datedReportName trims them off.
bool isAcceptableReportName(const QString& name) {
  const QString t = name.trimmed();
  return !t.isEmpty() && ProgramFolder::isBareName(t) && !holdsReserved(t);
}

// The date takes hyphens because a slash is reserved: " Smith " on 5 March 2024 gives "Smith -
// 3-5-2024".
QString datedReportName(const QString& typed, const QDate& today) {
  return typed.trimmed() + QStringLiteral(" - ") + fmt::formatDate(today, u"m-d-yyyy");
}

QString chooserEntry(const QString& entry) { return entry.chopped(qMin(4, int(entry.size()))); }

// Ignores case, outer blanks and the extension: "smith - 3-5-2024" finds "Smith - 3-5-2024.Fl5".
// The first match wins; -1 means none.
int findListedName(const QStringList& entries, const QString& name) {
  const QString wanted = name.trimmed().toUpper();
  for (int i = 0; i < entries.size(); ++i)
    if (chooserEntry(entries[i]).trimmed().toUpper() == wanted) return i;
  return -1;
}

QString archiveName(const QString& title, const QDate& today) {
  // Cut before trimming, so a blank left at the cut goes too.
  QString part = title.left(28).trimmed();
  for (QChar& c : part)
    if (isWindowsReserved(c)) c = u'-';
  // A leading dot would make a hidden file on Unix systems.
  if (part.startsWith(u'.')) part[0] = u'-';
  return part + u' ' + fmt::formatDate(today, u"mmm-dd-yy");
}

QString entryCountLine(int count) {
  return QStringLiteral("There %1 - %2%3")
      .arg(count == 1 ? QStringLiteral("is") : QStringLiteral("are"))
      .arg(count)
      .arg(count == 1 ? QStringLiteral(" Entry") : QStringLiteral(" Entries"));
}

}  // namespace qm
