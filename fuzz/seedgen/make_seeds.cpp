// Writes full-size valid files of the formats the fuzz targets read, one folder a target,
// below the folder given on the command line. libFuzzer grows inputs a few bytes at a time,
// so without these a run never reaches a full file's paths (the row limits, the last row).
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cstdio>

#include "budget/budgetrules.h"
#include "calendar/calendarrules.h"
#include "leave/leaverules.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/win1252.h"
#include "todolist/todolistfile.h"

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
  return QStringLiteral("%1/%2/%3").arg(n % 12 + 1, 2, 10, QChar(u'0')).arg(n % 28 + 1, 2, 10, QChar(u'0')).arg(2000 + n % 30);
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

QByteArray calendarMonth() {
  qm::CalendarMonth m;
  for (int day = 1; day <= qm::kCalendarDays; ++day)
    for (int line = 1; line <= qm::kCalendarLines; ++line) m.setLine(day, line, text("Appointment ", day * 10 + line, 45));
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
    if (picture.save(&buffer, format.constData())) save(QStringLiteral("picture_file"), QString::fromLatin1("picture." + format), bytes);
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
  for (int n = 0; n < 3000; ++n) s += "application/x-type-" + QByteArray::number(n) + "=app" + QByteArray::number(n % 97) + ".desktop;other.desktop;\n";
  s += "x-scheme-handler/http=web.desktop;firefox.desktop;\nx-scheme-handler/https=web.desktop;\n";
  return s;
}

QByteArray mimeApps() {
  QByteArray s = "[Default Applications]\n";
  for (int n = 0; n < 500; ++n) s += "text/x-kind-" + QByteArray::number(n) + "=editor.desktop\n";
  s += "x-scheme-handler/https=firefox.desktop\n[Added Associations]\nx-scheme-handler/http=web.desktop;\n[Removed Associations]\nx-scheme-handler/http=old.desktop\n";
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  out = QDir(QString::fromLocal8Bit(argv[1]));
  const QByteArray list = toDoList();
  save(QStringLiteral("todo_files"), QStringLiteral("list.txt"), list);
  save(QStringLiteral("todo_files"), QStringLiteral("names.txt"), toDoNames());
  save(QStringLiteral("item_text"), QStringLiteral("todo.txt"), list);
  save(QStringLiteral("leave_year_files"), QStringLiteral("largest.fil"), leaveYear());
  save(QStringLiteral("budget_year_file"), QStringLiteral("2014.Fil"), budgetYear());
  save(QStringLiteral("calendar_month_file"), QStringLiteral("month.cal"), calendarMonth());
  pictures();
  save(QStringLiteral("custom_dictionary"), QStringLiteral("CustomDict1.dct"), customWords());
  save(QStringLiteral("browser_lists"), QStringLiteral("mimeinfo.cache"), mimeCache());
  save(QStringLiteral("browser_lists"), QStringLiteral("mimeapps.list"), mimeApps());
  save(QStringLiteral("rtf_reader"), QStringLiteral("long.rtf"), rtfDocument());
  return failures == 0 ? 0 : 1;
}
