// Writes full-size valid files of the formats the fuzz targets read, one folder a target,
// below the folder given on the command line. libFuzzer grows inputs a few bytes at a time,
// so without these a run never reaches a full file's paths (the row limits, the last row).
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cstdio>
#include <tuple>

#include <QTemporaryDir>

#include "backup/backupmedium.h"
#include "backup/backupset.h"
#include "backup/plannerbackup.h"
#include "backup/recordstorebackup.h"
#include "budget/budgetrules.h"
#include "calendar/calendarrules.h"
#include "docimages/photorecordstore.h"
#include "documents/documentfiles.h"
#include "documents/reportfiles.h"
#include "files/nameindexentry.h"
#include "files/planneryearfile.h"
#include "files/recordfileset.h"
#include "files/todolistfile.h"
#include "frame/settingsstore.h"
#include "leave/leaverules.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/win1252.h"
#include "vehiclehistory/fuellog.h"
#include "vehiclehistory/servicehistory.h"
#include "vehicles/vehiclefiles.h"

namespace {

QDir out;
int failures = 0;

void save(const QString& target, const QString& name, const QByteArray& bytes) {
  if (!out.mkpath(target)) ++failures;
  QFile f(out.filePath(target + u'/' + name));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    ++failures;
  }
}

// A text of exactly the given length, different for each n.
QString text(const char* head, int n, int length) {
  QString s = QString::fromLatin1(head) + QString::number(n);
  while (s.size() < length) s += QLatin1String(" word");
  return s.left(length);
}

QString amount(int n) { return QString::number(n % 997) + u'.' + QString::number(n % 90 + 10); }

QString date(int n) {
  return QStringLiteral("%1/%2/%3")
      .arg(n % 12 + 1, 2, 10, QChar(u'0'))
      .arg(n % 28 + 1, 2, 10, QChar(u'0'))
      .arg(2000 + n % 30);
}

QByteArray toDoList() {
  QList<qm::ToDoRow> rows(qm::ToDoListFile::Rows);
  for (int r = 0; r < rows.size(); ++r)
    rows[r].items = {text("Item ", r, 45), date(r), date(r + 3), text("Note ", r, 30), date(r + 7)};
  return qm::ToDoListFile::encode(rows);
}

QByteArray toDoNames() {
  QStringList names;
  for (int n = 0; n < qm::ToDoNameList::MaxNames; ++n) names << text("Name ", n, 45);
  return qm::ToDoItemNameFile::encode(names);
}

// The largest year file a tracker writes: every row, and every cell as long as the Input Box
// lets it be typed (a text that is no amount is stored as typed), the first name as long as
// the tracker's own default.
QByteArray leaveLargestYear() {
  std::vector<qm::LeaveRow> rows(qm::kLeaveMaxDataRows);
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < qm::kLeaveCols; ++c) rows[r][c] = text(c == 0 ? "Employee " : "Note ", r * 16 + c, 30);
  rows[0][0] = QStringLiteral("Name of Employee Sick Leave Tracker");
  return qm::LeaveYearFile::encode(rows);
}
QByteArray leaveLargestCount() { return qm::LeaveRowCountFile::encode(qm::kLeaveMaxRowCount); }

// The row-count line, then the year file of the largest tracker.
QByteArray leaveYear() {
  std::vector<qm::LeaveRow> rows(qm::kLeaveMaxDataRows);
  for (int r = 0; r < int(rows.size()); ++r) {
    rows[r][0] = r == 0 ? QStringLiteral("Name of Employee Sick Leave Tracker") : text("Employee ", r, 30);
    for (int m = 1; m <= 12; ++m) rows[r][m] = QString::number((r + m) % 4);
    rows[r][13] = QString::number(r % 40);
    rows[r][14] = QString::number(r % 60 + 10);
    rows[r][15] = QString::number(r % 20);
  }
  return qm::LeaveRowCountFile::encode(qm::kLeaveMaxRowCount) + qm::LeaveYearFile::encode(rows);
}

QByteArray budgetYear() {
  qm::BudgetYearData d;
  for (int r = 0; r < qm::kBudgetRows; ++r) {
    d.cells[r][0] = text("Expense ", r, 30);
    for (int c = 1; c < qm::kBudgetCols; ++c) d.cells[r][c] = amount(r * 13 + c);
  }
  for (int m = 0; m < qm::kBudgetMonths; ++m) d.incomes[m] = QString::number(40000 + m * 125);
  return qm::BudgetYearFile::encode(d);
}

// The largest budget year: every cell as long as the Input Box lets it be typed.
QByteArray budgetLargest() {
  qm::BudgetYearData d;
  for (int r = 0; r < qm::kBudgetRows; ++r)
    for (int c = 0; c < qm::kBudgetCols; ++c) d.cells[r][c] = text("Cell ", r * 13 + c, 18);
  for (int m = 0; m < qm::kBudgetMonths; ++m) d.incomes[m] = QStringLiteral("999999999999999999");
  return qm::BudgetYearFile::encode(d);
}

QByteArray calendarMonth() {
  qm::CalendarMonth m;
  for (int day = 1; day <= qm::kCalendarDays; ++day)
    for (int line = 1; line <= qm::kCalendarLines; ++line)
      m.setLine(day, line, text("Appointment ", day * 10 + line, 45));
  return qm::CalendarMonthFile::encode(m);
}

// One picture a format that can be written, at a size a screen shows.
void pictures() {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    for (int i = 0; i < 40; ++i) p.fillRect(i * 20, (i * 29) % 550, 30, 50, QColor::fromHsv(i * 9, 200, 220));
  }
  for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Icons and cursors hold small pictures only.
    const bool small = format == "ico" || format == "cur" || format == "icns" || format == "xbm" || format == "xpm";
    const QImage picture = small ? image.scaled(128, 96) : image;
    if (picture.save(&buffer, format.constData()))
      save(QStringLiteral("picture_file"), QString::fromLatin1("picture." + format), bytes);
  }
}

QByteArray customWords() {
  QStringList words;
  for (int n = 0; n < 20000; ++n) words << text("Word", n, 4 + n % 12).remove(u' ');
  return qm::encode1252(words.join(QLatin1String("\r\n")) + QLatin1String("\r\n"));
}

// A desktop's association cache: many types, the web ones among them.
QByteArray mimeCache() {
  QByteArray s = "[MIME Cache]\n";
  for (int n = 0; n < 3000; ++n)
    s += "application/x-type-" + QByteArray::number(n) + "=app" + QByteArray::number(n % 97) +
         ".desktop;other.desktop;\n";
  s += "x-scheme-handler/http=web.desktop;firefox.desktop;\nx-scheme-handler/https=web.desktop;\n";
  return s;
}

QByteArray mimeApps() {
  QByteArray s = "[Default Applications]\n";
  for (int n = 0; n < 500; ++n) s += "text/x-kind-" + QByteArray::number(n) + "=editor.desktop\n";
  s += "x-scheme-handler/https=firefox.desktop\n[Added Associations]\nx-scheme-handler/http=web.desktop;\n[Removed "
       "Associations]\nx-scheme-handler/http=old.desktop\n";
  return s;
}

// A long document with paragraphs and a table, as the program writes one.
QByteArray rtfDocument() {
  QTextDocument doc;
  QTextCursor c(&doc);
  for (int n = 0; n < 400; ++n) c.insertText(text("Paragraph ", n, 200) + u'\n');
  QTextTable* table = c.insertTable(100, 5);
  for (int r = 0; r < 100; ++r)
    for (int col = 0; col < 5; ++col) table->cellAt(r, col).firstCursorPosition().insertText(amount(r * 5 + col));
  return qm::RtfWriter::write(doc);
}

// The largest document a user holds: a megabyte of formatted text pasted in and saved, so
// that the fuzz inputs may be longer than any document.
QByteArray rtfPastedMegabyte() {
  QTextDocument doc;
  QTextCursor c(&doc);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (int n = 0; doc.characterCount() < (1 << 20); ++n) {
    c.insertText(text("Pasted paragraph ", n, 180), QTextCharFormat());
    c.insertText(QStringLiteral(" in bold"), bold);
    c.insertBlock();
  }
  return qm::RtfWriter::write(doc);
}

// A backup set's description at one record length: every record the restores read, each
// text as long as a record holds.
QByteArray backupDescription(int length) {
  qm::backup::BackupSetDescription d(QString(), length);
  d.setText(1, QStringLiteral("Employer"));
  for (int record = 2; record <= 8; ++record) d.setText(record, text("Disk ", record, length - 2));
  return d.bytes();
}

// A settings record of each kind at the longest record (40 bytes), filled.
QByteArray settingsText() {
  for (int n = 40; n > 0; --n)
    if (const auto b = qm::encodeItem(qm::ItemKind::Text, text("Setting ", n, n), 40)) return *b;
  return {};
}

// A whole planner year: every day of a leap year with all fourteen slots and the status.
QByteArray plannerYear() {
  QByteArray file(qm::kPlannerMaxRecords * qm::kPlannerRecordLength, '\0');
  for (QDate d(2016, 1, 1); d.year() == 2016; d = d.addDays(1)) {
    qm::PlannerDayRecord r;
    for (int i = 0; i < qm::kPlannerSlots; ++i) {
      r.times[i] = QStringLiteral("12:45 PM").leftJustified(qm::kPlannerTimeWidth);
      r.appointments[i] = text("Appointment ", d.dayOfYear() * 14 + i, qm::kPlannerAppointmentWidth);
    }
    r.status = QStringLiteral("Full");
    file.replace((qm::PlannerDayKey(d) - 1) * qm::kPlannerRecordLength, qm::kPlannerRecordLength, r.toBytes());
  }
  return file;
}

// The vehicle list with every slot taken.
QByteArray vehicleList() {
  QByteArray out;
  out.reserve(qm::vehicles::kMaxSlots * qm::vehicles::kListRecordLength);
  for (int slot = 1; slot <= qm::vehicles::kMaxSlots; ++slot)
    out += qm::vehicles::VehicleListFile::recordBytes(
        qm::vehicles::VehicleListFile::buildEntry(text("Vehicle ", slot, 30), slot));
  return out;
}

// A vehicle's information file with every field and schedule row filled.
QByteArray vehicleInfo() {
  qm::vehicles::VehicleInfo info;
  for (int f = 1; f <= qm::vehicles::kFieldCount; ++f) info.fields[f] = text("Field ", f, 40);
  for (int r = 0; r < qm::vehicles::kScheduleRows; ++r) {
    info.actions[r] = text("Action ", r, 30);
    info.schedule[r] = {QStringLiteral("99,999"), QStringLiteral("99"), QStringLiteral("999,999"), date(r),
                        QStringLiteral("$9,999.99")};
  }
  info.picturePath = QStringLiteral("/home/user/Pictures/") + text("picture", 1, 180) + QStringLiteral(".jpg");
  return qm::vehicles::VehicleInfoFile::serialise(info);
}

// A fuel log with every row of the grid.
QByteArray fuelLog() {
  QList<qm::vehiclehistory::FuelRow> rows;
  for (int r = 0; r < qm::vehiclehistory::kFuelRows; ++r)
    rows.append({date(r), QStringLiteral("9,999,%1").arg(r % 900 + 100), QStringLiteral("9,999,%1").arg(r % 900 + 100),
                 QStringLiteral("1,234"), QStringLiteral("99.99"), QStringLiteral("12.34"), QStringLiteral("$999.99")});
  return qm::vehiclehistory::fuelLogBytes(rows);
}

// A service history at its capacity.
QByteArray serviceHistory() {
  qm::vehiclehistory::HistoryList entries;
  for (int n = 0; n < qm::vehiclehistory::kHistoryCapacity; ++n)
    entries.append({QStringLiteral("%1").arg(n * 17 % 999999), date(n), text("Service ", n, 60),
                    QStringLiteral("$%1.00").arg(n % 9999)});
  return qm::vehiclehistory::historyBytes(entries);
}

// The bytes a program writer left in the program folder under a name.
QByteArray written(const QString& name) {
  QFile f(qm::ProgramFolder::filePath(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A report list of many reports, as the documents screen writes it.
QByteArray reportList() {
  const qm::ReportListFile list = qm::reportListFile(9);
  QStringList entries;
  for (int n = 0; n < 5000; ++n) entries << text("Report ", n, 40).remove(u' ') + list.extension();
  if (!list.write(entries)) ++failures;
  return written(list.listName());
}

// The 70 records of the document status and title files, each text as long as a record holds
// (the titles through their writer; the status file has none, it is only read).
QByteArray documentRecords() {
  for (int i = 0; i < qm::AdditionalDocumentCount; ++i)
    if (!qm::AdditionalDocumentTitlesFile::write(i, text("Title ", i, qm::MaxRecordText))) ++failures;
  QByteArray out = written(qm::docfile::AdditionalTitles);
  while (out.size() < 70 * qm::TextRecordLength) {
    const QByteArray t = qm::encode1252(text("Status ", int(out.size()), qm::MaxRecordText));
    out += char(t.size()) + QByteArray(1, '\0') + t;
  }
  return out;
}

// A 32-bit length, least significant byte first, as the targets that take several files
// split their input.
QByteArray lengthOf(const QByteArray& bytes) {
  const quint32 n = quint32(bytes.size());
  QByteArray out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = char((n >> (8 * i)) & 0xff);
  return out;
}

// The three files of a full record store: every record from 2 to 20000 live, each box as long
// as it may be typed, each with a picture.
struct RecordStoreFiles {
  QByteArray index, pictures, data;
};
RecordStoreFiles recordStore(qm::RecordKind kind) {
  const qm::RecordLayout& layout = qm::RecordLayout::of(kind);
  RecordStoreFiles f;
  // Record 1 is never written.
  f.index = QByteArray(qm::kIndexRecordLength, '\0');
  f.pictures = QByteArray(qm::kPictureRecordLength, '\0');
  f.data = layout.emptyRecord();
  for (int n = qm::kFirstRecordNumber; n <= qm::kLastRecordNumber; ++n) {
    QStringList boxes;
    for (int b = 0; b < layout.boxCount; ++b)
      boxes << (layout.boxLimit(b) > 0 ? text("Box ", n * 31 + b, layout.boxLimit(b)) : QString());
    QByteArray record = layout.emptyRecord();
    layout.screenToRecord(boxes, record);
    f.data += record;
    QByteArray entry =
        qm::encodeItem(qm::ItemKind::Text, qm::NameIndexEntry::composeNew(layout.displayName(boxes, false), n),
                       qm::kIndexRecordLength)
            .value_or(QByteArray());
    entry.resize(qm::kIndexRecordLength, '\0');
    f.index += entry;
    QByteArray picture =
        qm::PicturePathRecord::encode(QStringLiteral("/home/user/Pictures/person%1.jpg").arg(n)).value_or(QByteArray());
    picture.resize(qm::kPictureRecordLength, '\0');
    f.pictures += picture;
  }
  return f;
}

// The kind byte and the files as the record targets split them.
QByteArray recordStoreInput(qm::RecordKind kind, const RecordStoreFiles& f) {
  return QByteArray(1, kind == qm::RecordKind::Employee ? '\1' : '\0') + lengthOf(f.index) + lengthOf(f.pictures) +
         f.index + f.pictures + f.data;
}
QByteArray viewerInput(qm::RecordKind kind, const RecordStoreFiles& f) {
  return QByteArray(1, kind == qm::RecordKind::Employee ? '\1' : '\0') + lengthOf(f.index) + f.index + f.data;
}

// The two document image files with every record from 2 to 50000 live.
QByteArray photoStoreInput() {
  using qm::PhotoRecordStore;
  QByteArray index(PhotoRecordStore::kIndexRecordLength, '\0'), records(qm::PhotoRecord::kLength, '\0');
  for (int n = PhotoRecordStore::kFirstRecord; n <= PhotoRecordStore::kLastRecord; ++n) {
    qm::PhotoRecord r;
    r.Title = text("Document ", n, 40);
    r.DateText = text("March ", n, qm::PhotoRecord::kDateWidth);
    r.PicturePath = QStringLiteral("/home/user/Scans/") + text("scan", n, 120).remove(u' ') + QStringLiteral(".jpg");
    records += r.encode();
    index += PhotoRecordStore::encodeEntry(PhotoRecordStore::newEntryText(r.Title, n));
  }
  return lengthOf(index) + index + records;
}

// Answers every question of a backup run as a user who goes ahead: Yes, or OK.
class GoAhead : public qm::ScriptedDialogs {
 public:
  int message(const QString& text, int style, const QString& title) override {
    qm::ScriptedDialogs::message(text, style, title);
    switch (style & 7) {
      case 3:
      case 4: return qm::AnswerYes;
      case 0:
      case 1: return qm::AnswerOk;
      default: return qm::AnswerCancel;
    }
  }
};

struct NoHost : qm::backup::BackupHost {
  void setStatusText(const QString&) override {}
  void closingProgress(const std::function<void()>& then) override { then(); }
};

// A backup set as the restore target takes it: the category's place in its table, then each
// named file of the disk with its length (an empty one when the disk has none).
QByteArray backupInput(int place, const QString& disk, const QStringList& names) {
  QByteArray s(1, char(place));
  for (const QString& name : names) {
    QFile f(QDir(disk).filePath(name));
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    s += lengthOf(bytes) + bytes;
  }
  return s;
}

// Runs a category's own backup of a program folder onto an empty disk folder.
bool backUp(int code, const QString& program, const QString& disk,
            qm::backup::BackupOutcome (*backup)(qm::backup::BackupRun&)) {
  GoAhead dialogs;
  qm::Dialogs::install(&dialogs);
  qm::ProgramFolder::setPath(program);
  NoHost host;
  qm::backup::BackupMedium medium(disk);
  qm::backup::BackupRun run{code, 2014, program, &medium, &host};
  const bool done = backup(run) == qm::backup::BackupOutcome::Completed;
  qm::Dialogs::install(nullptr);
  if (!done) std::fprintf(stderr, "the backup of category %d did not complete\n", code);
  return done;
}

void put(const QString& folder, const QString& name, const QByteArray& bytes) {
  QFile f(QDir(folder).filePath(name));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  out = QDir(QString::fromLocal8Bit(argv[1]));
  // The writers that work on the program folder write into a temporary one.
  QTemporaryDir programFolder;
  if (!programFolder.isValid()) return 1;
  qm::ProgramFolder::setPath(programFolder.path());
  const QByteArray list = toDoList();
  save(QStringLiteral("todo_files"), QStringLiteral("list.txt"), list);
  save(QStringLiteral("todo_files"), QStringLiteral("names.txt"), toDoNames());
  save(QStringLiteral("item_text"), QStringLiteral("todo.txt"), list);
  save(QStringLiteral("leave_year_files"), QStringLiteral("full.fil"), leaveYear());
  const QByteArray leaveYearBytes = leaveLargestYear(), leaveCountBytes = leaveLargestCount();
  save(QStringLiteral("leave_year_files"), QStringLiteral("largest.fil"), leaveCountBytes + leaveYearBytes);
  save(QStringLiteral("budget_year_file"), QStringLiteral("2014.Fil"), budgetYear());
  save(QStringLiteral("budget_year_file"), QStringLiteral("largest.Fil"), budgetLargest());
  save(QStringLiteral("backup_description"), QStringLiteral("DiskInfo15.bk"), backupDescription(15));
  save(QStringLiteral("backup_description"), QStringLiteral("DiskInfo30.bk"), backupDescription(30));
  save(QStringLiteral("settings_item"), QStringLiteral("text40.bin"), settingsText());
  save(QStringLiteral("planner_day_record"), QStringLiteral("2016.Cal"), plannerYear());
  save(QStringLiteral("vehicle_list"), QStringLiteral("CarMnt1.Fil"), vehicleList());
  save(QStringLiteral("vehicle_info"), QStringLiteral("ACar1.Fil"), vehicleInfo());
  save(QStringLiteral("vehicle_fuel_log"), QStringLiteral("GCar1.Fil"), fuelLog());
  save(QStringLiteral("vehicle_history_file"), QStringLiteral("MCar1.Fil"), serviceHistory());
  save(QStringLiteral("report_list"), QStringLiteral("reports.Fl1"), reportList());
  save(QStringLiteral("document_files"), QStringLiteral("records.Fl2"), documentRecords());

  const RecordStoreFiles contacts = recordStore(qm::RecordKind::Contact);
  const RecordStoreFiles employees = recordStore(qm::RecordKind::Employee);
  save(QStringLiteral("record_file_set"), QStringLiteral("contacts.bin"),
       recordStoreInput(qm::RecordKind::Contact, contacts));
  save(QStringLiteral("picture_page_lists"), QStringLiteral("employees.bin"),
       recordStoreInput(qm::RecordKind::Employee, employees));
  save(QStringLiteral("viewer_rows"), QStringLiteral("contacts.bin"), viewerInput(qm::RecordKind::Contact, contacts));
  save(QStringLiteral("photo_record_store"), QStringLiteral("documents.bin"), photoStoreInput());

  // Backup sets made by the program's own backups of full files; the whole-year copies are the
  // year files themselves. The places are those of the restore target's category table.
  save(QStringLiteral("backup_restore"), QStringLiteral("budget.bin"),
       QByteArray(1, '\3') + lengthOf(budgetLargest()) + budgetLargest());
  save(QStringLiteral("backup_restore"), QStringLiteral("sickleave.bin"),
       QByteArray(1, '\5') + lengthOf(leaveYearBytes) + leaveYearBytes + lengthOf(leaveCountBytes) + leaveCountBytes);
  {
    QTemporaryDir program, disk;
    const QByteArray year = plannerYear();
    put(program.path(), qm::PlannerYearFileName(2014), year);
    if (backUp(32, program.path(), disk.path(), qm::backup::backupPlannerYear))
      save(QStringLiteral("backup_restore"), QStringLiteral("planner.bin"),
           backupInput(2, disk.path(), {QStringLiteral("Disk2014.Bbk"), QStringLiteral(" 2014.Bb1")}));
    else ++failures;
  }
  for (const auto& [kind, code, place, names] :
       {std::tuple{qm::RecordKind::Contact, 38, 4,
                   QStringList{"DiskInfo.ZZ1", "Addbk2.Fil", "Addbk1.ZZ1", "Addbk3.ZZ1"}},
        std::tuple{qm::RecordKind::Employee, 2, 1,
                   QStringList{"DiskInfo.hm1", "Name2.Fil", "Name3.Fil", "Name1.hm1"}}}) {
    QTemporaryDir program, disk;
    const qm::RecordFileSet set(kind, program.path());
    const RecordStoreFiles& f = kind == qm::RecordKind::Contact ? contacts : employees;
    put(program.path(), QFileInfo(set.indexPath()).fileName(), f.index);
    put(program.path(), QFileInfo(set.picturePath()).fileName(), f.pictures);
    put(program.path(), QFileInfo(set.dataPath()).fileName(), f.data);
    if (backUp(code, program.path(), disk.path(), qm::backup::backupRecordStore))
      save(QStringLiteral("backup_restore"),
           kind == qm::RecordKind::Contact ? QStringLiteral("contacts.bin") : QStringLiteral("employees.bin"),
           backupInput(place, disk.path(), names));
    else ++failures;
  }
  save(QStringLiteral("calendar_month_file"), QStringLiteral("month.cal"), calendarMonth());
  pictures();
  save(QStringLiteral("custom_dictionary"), QStringLiteral("CustomDict1.dct"), customWords());
  save(QStringLiteral("browser_lists"), QStringLiteral("mimeinfo.cache"), mimeCache());
  save(QStringLiteral("browser_lists"), QStringLiteral("mimeapps.list"), mimeApps());
  save(QStringLiteral("rtf_reader"), QStringLiteral("long.rtf"), rtfDocument());
  save(QStringLiteral("rtf_reader"), QStringLiteral("pasted-megabyte.rtf"), rtfPastedMegabyte());
  return failures == 0 ? 0 : 1;
}
