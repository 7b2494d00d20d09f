/*
 * Orders a day's entries by a text key, lists a month's entries from the year file and lays both
 * out as clipboard text. The time order rests wholly on TimeSortKey: OrderPlannerDay compares its
 * keys as plain text and never parses a time itself. The month path reads stored days through
 * PlannerYearFile, takes them in slot order without sorting again, and hands its rows to the
 * clipboard text.
 */
#include "files/plannerrules.h"

#include <algorithm>
#include <vector>

#include "platform/format.h"

namespace qm {

// The prefixes put the groups in order as text: ad (12 AM), ae (1 to 9 AM), am (10 and 11 AM), bb
// (12 PM), pm, zz. Hours from 10 up need their own group because "10:00" would otherwise sort
// before "9:00". So "9:30 AM" becomes "ae9:30 AMzzz" and comes before "am10:00 AMzzz". With last
// off, an unmarked time below 10 has no prefix, and its leading digit sorts ahead of every
// lettered group.
QString TimeSortKey(const QString& time, const QString& text, bool last) {
  const QString t = time.trimmed();
  const QString marker = time.right(2).trimmed().toUpper();
  const int hour = int(fmt::val(QStringView(t).left(2)));
  QString prefix;
  if (marker == u"AM")
    prefix = hour == 12 ? QStringLiteral("ad") : hour >= 10 ? QStringLiteral("am") : QStringLiteral("ae");
  else if (marker == u"PM")
    prefix = hour == 12 ? QStringLiteral("bb") : hour >= 10 ? QStringLiteral("zz") : QStringLiteral("pm");
  else if (hour == 12) prefix = QStringLiteral("ac");
  else if (hour >= 10) prefix = QStringLiteral("ab");
  else if (last) prefix = QStringLiteral("aa");
  // The "zzz" makes entries with the same time fall back to their text, and places a bare "9"
  // after "9:30", since z sorts after the colon.
  return prefix + t + QStringLiteral("zzz") + text.trimmed();
}

PlannerDayRows OrderPlannerDay(const PlannerDayRows& rows, bool last) {
  struct Entry {
    QString key, time, text;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < kPlannerSlots; ++i) {
    const QString t = rows.times[i].trimmed();
    const QString x = rows.appointments[i].trimmed();
    if (t.isEmpty() && x.isEmpty()) continue;
    // The key is built from the untrimmed time, because the marker is taken from the last two
    // characters as typed; only the values handed back are trimmed.
    entries.push_back({TimeSortKey(rows.times[i], rows.appointments[i], last), t, x});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return QString::compare(a.key, b.key, Qt::CaseInsensitive) < 0;
  });
  PlannerDayRows out;
  // At most kPlannerSlots entries were collected, so the index stays within the arrays.
  for (size_t i = 0; i < entries.size(); ++i) {
    out.times[i] = entries[i].time;
    out.appointments[i] = entries[i].text;
  }
  return out;
}

QString PlannerDayLabel(int day) {
  // The days 11, 12 and 13 keep "th" because only the listed days change it.
  const char* suffix = "th";
  if (day == 1 || day == 21 || day == 31) suffix = "st";
  else if (day == 2 || day == 22) suffix = "nd";
  else if (day == 3 || day == 23) suffix = "rd";
  return QLatin1Char(' ') + QString::number(day) + QLatin1String(suffix);
}

QString PlannerMonthTitle(const QDate& date) {
  return fmt::monthName(date.month()) + QLatin1Char(' ') + QString::number(date.year());
}

QList<PlannerMonthRow> LoadPlannerMonthRows(const QDate& date) {
  QList<PlannerMonthRow> out;
  if (!date.isValid()) return out;
  const PlannerYearFile file(date.year());
  if (!file.exists()) return out;
  for (int d = 1; d <= date.daysInMonth(); ++d) {
    const auto record = file.readDay(QDate(date.year(), date.month(), d));
    // A day that cannot be read is skipped like one without a record, so the list does not tell
    // the two apart.
    if (!record || !record->isFull()) continue;
    bool first = true;
    for (int k = 0; k < kPlannerSlots; ++k) {
      QString text = record->appointments[k];
      while (text.endsWith(u' ')) text.chop(1);
      if (text.isEmpty()) continue;
      QString time = record->times[k];
      while (time.endsWith(u' ')) time.chop(1);
      out.append({first ? PlannerDayLabel(d) : QString(), time, text});
      // Cleared only after a row is added, so the label lands on the first slot with text: if
      // slots 1 and 2 are blank, slot 3 carries it.
      first = false;
    }
  }
  return out;
}

QString PlannerDayClipboardText(const QDate& date, const PlannerDayRows& rows) {
  const QChar cr(13);
  QString out = QStringLiteral("Appointments/Activities For ") + fmt::formatDate(date, u"Long Date") + cr + cr;
  out += QStringLiteral(" Time") + QString(28, u' ') + QStringLiteral("Appointment/Activity") + cr;
  for (int i = 0; i < kPlannerSlots; ++i)
    out += rows.times[i].leftJustified(9) + QChar(9) + rows.appointments[i].leftJustified(46) + cr;
  return out;
}

QString PlannerMonthClipboardText(const QString& caption, const QList<PlannerMonthRow>& rows,
                                  const std::function<double(const QString&)>& widthTwips) {
  const QChar cr(13);
  const QString crlf = QStringLiteral("\r\n");
  QString out = QStringLiteral("Month Calendar For ") + caption + crlf + crlf;
  out += QStringLiteral("  Day") + QString(18, u' ') + QStringLiteral("Time") + QString(24, u' ') +
         QStringLiteral("Appointment/Activity") + cr;
  for (const PlannerMonthRow& r : rows) {
    QString line = r.day;
    // Each padding is bounded by its width in blanks, whatever the measure says.
    for (int n = 0; n < 200 && widthTwips(line) < 500; ++n) line += u' ';
    line += QChar(9) + r.time;
    // The measure covers the whole line, day and tab included, so 1600 is a position from the
    // line's start and not the width of the time alone.
    for (int n = 0; n < 400 && widthTwips(line) < 1600; ++n) line += u' ';
    line += QChar(9) + r.text;
    out += line + cr;
  }
  return out;
}

}  // namespace qm
