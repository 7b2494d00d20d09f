/*
 * Converts a calendar month to and from the bytes of its file, lays it out as a printed page, and
 * merges planner entries and to-do items into a day's ten lines. Callers count days and lines from
 * 1, while the arrays behind them start at 0. One grid of week rows places both the day numbers in
 * the printed table and the text drawn over it. Both imports change a day's lines in place and
 * rely on SortCalendarDay, which borrows the planner's ordering and packs the filled lines to the
 * front.
 */
#include "calendar/calendarrules.h"

#include <QColor>
#include <QFile>
#include <algorithm>

#include "files/plannerrules.h"
#include "platform/colour.h"
#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/print/printlayout.h"
#include "platform/print/printtable.h"
#include "platform/programfolder.h"

namespace qm {

namespace {

// One shared instance, so that day() can return a reference even for a day outside 1 to 31.
const CalendarDayLines& emptyDay() {
  static const CalendarDayLines none{};
  return none;
}

// A text as one line of the file: a line break would shift every later value.
QString oneLine(QString s) {
  // Each character becomes its own blank, so a CR LF pair leaves two.
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

}  // namespace

FontChoice CalendarFont::toChoice() const {
  FontChoice f;
  f.name = name;
  f.size = size;
  f.bold = bold;
  f.italic = italic;
  f.underline = underline;
  f.strikethru = strikethru;
  f.colour = colourFromNumber(colour);
  return f;
}

CalendarFont CalendarFont::fromChoice(const FontChoice& f) {
  CalendarFont c;
  c.name = f.name;
  c.size = f.size;
  c.bold = f.bold;
  c.italic = f.italic;
  c.underline = f.underline;
  c.strikethru = f.strikethru;
  c.colour = colourNumber(f.colour);
  return c;
}

const CalendarDayLines& CalendarMonth::day(int d) const {
  if (d < 1 || d > kCalendarDays) return emptyDay();
  return days[size_t(d - 1)];
}

CalendarDayLines* CalendarMonth::dayLines(int d) {
  // A writer gets null where a reader gets the shared empty day; otherwise a bad day number would
  // write into that shared day.
  if (d < 1 || d > kCalendarDays) return nullptr;
  return &days[size_t(d - 1)];
}

QString CalendarMonth::line(int d, int k) const {
  if (k < 1 || k > kCalendarLines) return {};
  // The line number is checked above and the day number in day(), so either one out of range gives
  // an empty text.
  return day(d)[size_t(k - 1)];
}

void CalendarMonth::setLine(int d, int k, const QString& text) {
  CalendarDayLines* lines = dayLines(d);
  if (!lines || k < 1 || k > kCalendarLines) return;
  (*lines)[size_t(k - 1)] = text;
}

void CalendarMonth::clearLines() {
  // The month's font stays as it is.
  for (auto& d : days) d.fill(QString());
}

// ---- The month file.

QString CalendarMonthFile::monthKey(const QDate& date) { return fmt::formatDate(date, u"yyyymm"); }

QString CalendarMonthFile::fileName(const QString& key) { return key + QStringLiteral(".Fil"); }

QString CalendarMonthFile::path(const QString& key) { return ProgramFolder::filePath(fileName(key)); }

bool CalendarMonthFile::exists(const QString& key) { return ProgramFolder::exists(fileName(key)); }

QByteArray CalendarMonthFile::encode(const CalendarMonth& month) {
  ItemWriter w;
  for (const CalendarDayLines& d : month.days)
    for (const QString& line : d) w.text(oneLine(line));
  const CalendarFont& f = month.font;
  w.text(oneLine(f.name));
  w.number(f.size);
  w.boolean(f.bold);
  w.boolean(f.italic);
  w.boolean(f.underline);
  w.boolean(f.strikethru);
  w.integer(f.colour);
  return w.bytes();
}

CalendarMonth CalendarMonthFile::parse(const QByteArray& bytes, const CalendarFont& before) {
  CalendarMonth m;
  m.font = before;
  ItemReader r(bytes);
  // Fewer than 310 values leave the remaining lines empty.
  for (int i = 0; i < kCalendarValues && !r.atEnd(); ++i) {
    const Item it = r.next();
    if (it.isEnd()) break;
    m.days[size_t(i / kCalendarLines)][size_t(i % kCalendarLines)] = it.toText();
  }
  // The seven font values: a value the bytes lack keeps its earlier value (as raw text).
  QString raw[7] = {m.font.name,
                    fmt::numberText(m.font.size),
                    m.font.bold ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"),
                    m.font.italic ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"),
                    m.font.underline ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"),
                    m.font.strikethru ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"),
                    QString::number(m.font.colour)};
  for (int i = 0; i < 7 && !r.atEnd(); ++i) {
    const Item it = r.next();
    if (it.isEnd()) break;
    // A boolean item is turned into the same text as the earlier values above, so the truth test
    // below has one form to read.
    if (it.kind == Item::Kind::Boolean) raw[i] = it.boolean ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    else if (it.kind == Item::Kind::Text) raw[i] = it.text;
    else raw[i] = it.text.trimmed();
  }
  const QString name = raw[0].trimmed();
  // The trimmed name serves the blank test alone; a name that is not blank is kept as stored.
  m.font.name = name.isEmpty() ? kCalendarDefaultFontName : raw[0];
  const double size = fmt::val(raw[1].trimmed());
  // Both ends are checked: 0.5 and 2,000,000 each fall back to 8 points.
  m.font.size = (size < 1 || size > 1e6) ? kCalendarDefaultFontSize : size;
  auto truth = [](const QString& s) { return s.trimmed().compare(QStringLiteral("#TRUE#"), Qt::CaseInsensitive) == 0; };
  m.font.bold = truth(raw[2]);
  m.font.italic = truth(raw[3]);
  m.font.underline = truth(raw[4]);
  m.font.strikethru = truth(raw[5]);
  const QString colourText = raw[6].trimmed();
  const double colour = fmt::val(colourText);
  // 16,777,215 is the largest 24-bit number; a fraction inside the range is cut off by the
  // conversion.
  m.font.colour = (colourText.isEmpty() || colour < 0 || colour > 16777215) ? kCalendarDefaultColour : qint64(colour);
  return m;
}

std::optional<CalendarMonth> CalendarMonthFile::read(const QString& key, const CalendarFont& before) {
  // 310 lines and the font of a month, with room: a damaged file opens at once.
  const std::optional<QByteArray> bytes = readBoundedFile(path(key), {qint64(1) << 20, 4096});
  // No value, rather than an empty month, lets the caller tell an unreadable file from a month
  // whose lines are all blank.
  if (!bytes) return std::nullopt;
  return parse(*bytes, before);
}

WriteResult CalendarMonthFile::write(const QString& key, const CalendarMonth& month) {
  const QString p = path(key);
  if (p.isEmpty()) return WriteResult::failure(QStringLiteral("The month has no file name."));
  return saveWholeFile(p, encode(month));
}

bool CalendarMonthFile::remove(const QString& key) {
  if (!exists(key)) return false;
  return QFile::remove(path(key));
}

// ---- The month's grid.

CalendarMonthGrid BuildCalendarMonthGrid(const QDate& date) {
  CalendarMonthGrid g;
  // An invalid date leaves weekRows at 0, so the page layout's loops over the weeks do nothing.
  if (!date.isValid()) return g;
  g.label = fmt::formatDate(date, u"dddd - mmmm d, yyyy");
  const QDate first(date.year(), date.month(), 1);
  // Qt counts Monday as 1 and Sunday as 7; the remainder moves Sunday to 0 and leaves the other
  // days alone.
  int column = first.dayOfWeek() % 7;  // Sunday 0
  int week = 0;
  // February 2014 starts on a Saturday, column 6: the 1st stands alone in week 0, the 2nd opens
  // week 1, and 28 days end in week 4, which makes five rows.
  for (QDate d = first; d.month() == date.month() && week < 6; d = d.addDays(1), ++column) {
    if (column == 7) {
      ++week;
      column = 0;
    }
    g.days[size_t(week)][size_t(column)] = d.day();
    if (d == date) {
      g.selectedWeek = week;
      g.selectedColumn = column;
      g.selectedDay = d.day();
    }
  }
  // The week advances only when another day has to be placed, so a month ending on a Saturday
  // gains no empty row.
  g.weekRows = week + 1;
  return g;
}

// ---- The page.

double CalendarTableTop(int weekRows) { return weekRows == 6 ? 1100 : 2000; }

// A month of four week rows uses the five-row factors. On a page 15,840 twips high, week 1 of five
// starts at 15840 / 2.93, about 5,406 twips. The 0 for a week out of range must not be used as a
// divisor.
double CalendarRowFactor(int weekRows, int week) {
  static constexpr double five[] = {4.97, 2.93, 2.07, 1.603, 1.3065};
  static constexpr double six[] = {6.97, 3.5, 2.345, 1.761, 1.413, 1.178};
  if (weekRows == 6) return (week >= 0 && week < 6) ? six[week] : 0;
  return (week >= 0 && week < 5) ? five[week] : 0;
}

// On a page 12,240 twips wide, Monday's lines start at 12240 / 5.6, about 2,186 twips.
double CalendarColumnFactor(int column) {
  static constexpr double f[] = {21, 5.6, 3.22, 2.265, 1.742, 1.417, 1.195};
  return (column >= 0 && column < 7) ? f[column] : 0;
}

QString CalendarPrintedLine(const QString& line, int lineLength) {
  // The cut comes before the trim, so leading blanks use up length: two blanks and "abcdef" cut to
  // 5 print as "abc".
  const int n = lineLength > 0 ? lineLength : 45;
  return line.left(n).trimmed();
}

CalendarMonthGrid LayCalendarPage(PrintLayout& l, const CalendarPageInput& in) {
  const CalendarMonthGrid g = BuildCalendarMonthGrid(in.date);
  l.startDoc();
  const double pw = l.pageWidth();
  const double ph = l.pageHeight();
  // Sizes are those of US Letter portrait, scaled to the page in use.
  const double sx = pw / kCalendarPaperWidth;
  // The two directions scale separately: a page 11,906 twips wide gives sx of about 0.973,
  // whatever its height.
  const double sy = ph / kCalendarPaperHeight;

  QList<QStringList> body;
  for (int w = 0; w < g.weekRows; ++w) {
    QStringList row;
    for (int c = 0; c < 7; ++c) {
      const int d = g.days[size_t(w)][size_t(c)];
      row << (d > 0 ? QString::number(d) : QString());
    }
    body << row;
  }
  PrintTable t(QStringLiteral("||||||"), QStringLiteral("Sun|Mon|Tue|Wed|Thu|Fri|Sat"), body);
  const int all = PrintTable::AllRows;
  const int cols = PrintTable::AllColumns;
  for (int c = 1; c <= 7; ++c) t.setColumnWidth(c, PrintTable::parseLength(QStringLiteral("1.12in")) * sx);
  for (int r = 1; r <= t.bodyRowCount(); ++r) t.setRowHeight(r, PrintTable::parseLength(QStringLiteral("1.55in")) * sy);
  // The settings run from general to particular: all cells, the Sunday column, the heading row,
  // then the selected cell. Moving a general one further down could overrule a particular one.
  t.setAlignment(all, cols, in.numbersRight ? (Qt::AlignTop | Qt::AlignRight) : (Qt::AlignTop | Qt::AlignLeft));
  t.setFontName(all, cols, QStringLiteral("Times New Roman"));
  t.setFontSize(all, cols, 24);
  t.setItalic(all, cols, true);
  t.setBold(all, cols, false);
  t.setStrikethru(all, cols, false);
  t.setUnderline(all, cols, false);
  t.setTextColour(all, cols, QColor(0, 0, 0));
  t.setBackColour(all, 1, colourFromNumber(12640511));
  t.setRowHeight(0, PrintTable::parseLength(QStringLiteral(".5in")) * sy);
  t.setBold(0, cols, true);
  t.setItalic(0, cols, false);
  t.setBackColour(0, cols, colourFromNumber(12648447));
  t.setAlignment(0, cols, Qt::AlignHCenter | Qt::AlignBottom);
  // Table row 0 is the heading and columns count from 1, hence the + 1 on both grid positions.
  if (g.selectedDay > 0) {
    t.setBold(g.selectedWeek + 1, g.selectedColumn + 1, true);
    t.setBackColour(g.selectedWeek + 1, g.selectedColumn + 1, colourFromNumber(12648384));
  }

  FontSpec title;
  title.name = QStringLiteral("Times New Roman");
  title.size = 26;
  title.bold = true;
  title.italic = true;
  l.setFont(title);
  l.setTextColour(QColor(0, 0, 0));
  const QString caption = fmt::formatDate(in.date, u"mmmm yyyy");
  // The width depends on the font in force, so the title font has to be set before this.
  l.setCurrentX(pw / 2 - l.textWidth(caption) / 2);
  l.printLine(caption);

  l.setCurrentY(CalendarTableTop(g.weekRows) * sy);
  l.addTable(t);

  // The day lines, each at its place and outside the page flow.
  if (in.month) {
    const CalendarFont& df = in.month->font;
    FontSpec f;
    f.name = df.name;
    f.size = df.size;
    f.bold = df.bold;
    f.italic = df.italic;
    f.underline = df.underline;
    f.strikethru = df.strikethru;
    l.setFont(f);
    l.setTextColour(colourFromNumber(df.colour));
    // Taken after the data font is set, since this height stands for each blank line below.
    const double lh = l.lineHeight();
    for (int w = 0; w < g.weekRows; ++w) {
      for (int c = 0; c < 7; ++c) {
        const int d = g.days[size_t(w)][size_t(c)];
        if (d <= 0) continue;
        double y = ph / CalendarRowFactor(g.weekRows, w);
        const double x = pw / CalendarColumnFactor(c);
        for (const QString& line : in.month->day(d)) {
          // A line longer than the places the font size gives prints whole in them, smaller or
          // wrapped (the day's next lines move down).
          if (!line.trimmed().isEmpty())
            y += l.printInColumn(x, y, l.textWidth(CalendarPrintedLine(line, in.lineLength)), line.trimmed());
          else y += lh;
        }
      }
    }
  }
  l.endDoc();
  return g;
}

// ---- Time sort.

std::optional<CalendarSplitLine> SplitCalendarLine(const QString& line) {
  if (line.trimmed().isEmpty()) return std::nullopt;
  // A position past the end gives a null character, so short lines need no length test of their
  // own.
  auto at = [&](int pos) { return pos <= line.size() ? line.at(pos - 1) : QChar(); };  // 1-based
  auto marker = [&](int pos) {
    const QString m = line.mid(pos - 1, 2).toUpper();
    return m == QLatin1String("AM") || m == QLatin1String("PM");
  };
  if (at(2) == QLatin1Char(':') || at(3) == QLatin1Char(':')) {
    // "9:00 AM Dentist" has its marker at 6 and splits after 7 characters; "10:30 PM Call" has it
    // at 7 and splits after 8.
    if (marker(6)) return CalendarSplitLine{line.left(7), line.mid(7).trimmed()};
    if (marker(7)) return CalendarSplitLine{line.left(8), line.mid(8).trimmed()};
  }
  return CalendarSplitLine{QString(), line.trimmed()};
}

CalendarDayLines SortCalendarDay(const CalendarDayLines& lines, bool last) {
  PlannerDayRows rows;
  int n = 0;
  for (const QString& line : lines) {
    // Blank lines are dropped here, so n counts the filled rows without gaps.
    const auto s = SplitCalendarLine(line);
    if (!s) continue;
    rows.times[size_t(n)] = s->time;
    rows.appointments[size_t(n)] = s->text;
    ++n;
  }
  const PlannerDayRows ordered = OrderPlannerDay(rows, last);
  CalendarDayLines out;
  int k = 0;
  // The ordered rows may hold blanks in between; k moves on for filled ones alone, which packs the
  // result.
  for (int i = 0; i < kPlannerSlots && k < kCalendarLines; ++i) {
    const QString time = ordered.times[size_t(i)].trimmed();
    const QString text = ordered.appointments[size_t(i)].trimmed();
    if (time.isEmpty() && text.isEmpty()) continue;
    // The outer trim removes the joining blank when a line has no time.
    out[size_t(k++)] = (time + QLatin1Char(' ') + text).trimmed();
  }
  return out;
}

// ---- Planner import.

bool ImportPlannerDayLines(CalendarDayLines& lines, const PlannerDayRecord& record, bool withTimes, bool last,
                           bool* found) {
  // found is set to true below but not to false, and is written without a null test, so the caller
  // passes a valid pointer and sets its starting value.
  if (!record.isFull()) return false;
  bool wroteAny = false;
  for (int k = 0; k < kCalendarLines; ++k) {
    const QString time = record.times[size_t(k)].trimmed();
    const QString appointment = record.appointments[size_t(k)];
    bool wrote = false;
    if (withTimes) {
      const QString e = time + QLatin1Char(' ') + appointment.trimmed();
      const QString et = e.trimmed();
      for (QString& line : lines) {
        const QString t = line.trimmed();
        if (t == et) {
          *found = true;
          break;
        }
        // An empty line takes the entry; a line holding this appointment alone (as an
        // import without times left it) becomes the timed entry.
        if (t.size() < e.size() && (t.isEmpty() || t == appointment.trimmed())) {
          line = e;
          *found = wrote = true;
          break;
        }
        if (et.isEmpty()) break;
        // A line that is the beginning of the entry counts as the entry: "9:00 AM Dent" stands for
        // "9:00 AM Dentist" and stays as it is.
        if (t == e.left(t.size())) {
          *found = true;
          break;
        }
      }
    } else {
      // The appointment is padded or cut to the planner's fixed width, and comparisons use the
      // trimmed form.
      const QString e = appointment.leftJustified(kPlannerAppointmentWidth, QLatin1Char(' '), true);
      const QString a = e.trimmed();
      // The timed form of this very entry, as an import with times writes it.
      const QString timed = (time + QLatin1Char(' ') + a).trimmed();
      for (QString& line : lines) {
        const QString t = line.trimmed();
        if (t == a) {
          *found = true;
          break;
        }
        if (a.size() < t.size()) {
          if (a.isEmpty()) break;
          // Importing without times replaces "9:00 AM Dentist" by "Dentist" instead of adding a
          // second line.
          if (t == timed) {
            line = e;
            *found = wrote = true;
            break;
          }
        }
        if (!a.isEmpty() && t.isEmpty()) {
          line = e;
          *found = wrote = true;
          break;
        }
        if (a.isEmpty() || t.isEmpty()) break;
      }
    }
    if (wrote) {
      // Sorting waits until the loop over the lines has ended, because it replaces the very array
      // that loop refers into. The next slot then meets packed lines.
      lines = SortCalendarDay(lines, last);
      wroteAny = true;
    }
  }
  return wroteAny;
}

// ---- To-do import.

void SortCaseInsensitive(QStringList& list) {
  // Being stable, the sort leaves texts that differ only in case in their incoming order.
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QStringList CalendarToDoEntries(const QList<ToDoRow>& rows, int year, int month) {
  QStringList entries;
  for (const ToDoRow& row : rows) {
    const QString text = row.item().trimmed();
    const QString dateText = row.toDoDate().trimmed();
    if (text.isEmpty() || dateText.isEmpty()) continue;
    // The last ten characters suffice, so a weekday in front does no harm: "Thu 02/13/2014" reads
    // as "02/13/2014".
    const std::optional<QDate> d = fmt::parseDate(dateText.right(10).trimmed());
    if (!d || !d->isValid()) continue;  // a date that does not read does not count
    if (d->year() != year || d->month() != month) continue;
    // With month and year equal in all entries, sorting these texts puts them in day order and
    // then by item.
    entries << fmt::formatDate(*d, u"mm/dd/yyyy") + QStringLiteral("@@") + text;
  }
  SortCaseInsensitive(entries);
  return entries;
}

int CalendarToDoEntryDay(const QString& entry) {
  bool ok = false;
  // In "02/13/2014@@Call" the two characters from index 3 are "13".
  const int d = entry.mid(3, 2).toInt(&ok);
  return (ok && d >= 1 && d <= kCalendarDays) ? d : 0;
}

// Ten characters of date and two of "@@" come before the item.
QString CalendarToDoEntryText(const QString& entry) { return entry.mid(12); }

bool ImportToDoItemLines(CalendarDayLines& lines, const QString& item, bool last) {
  // The item is compared as given with trimmed lines, so it should come in trimmed, as
  // CalendarToDoEntries delivers it.
  const QString a = item;
  bool wrote = false;
  for (QString& line : lines) {
    const QString t = line.trimmed();
    if (t == a) break;
    if (a.size() < t.size()) {
      if (a.isEmpty()) break;
      // "9:00 AM Call bank" ends in "Call bank", so that item is not added again.
      if (t.right(a.size()) == a) break;  // already there behind a time
    }
    if (!a.isEmpty() && t.isEmpty()) {
      line = a;
      wrote = true;
      break;
    }
    if (a.isEmpty() || t.isEmpty()) break;
  }
  lines = SortCalendarDay(lines, last);
  return wrote;
}

}  // namespace qm
