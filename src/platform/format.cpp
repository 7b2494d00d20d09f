#include "platform/format.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

namespace qm::fmt {
namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

bool startsWithCi(QStringView s, qsizetype i, QStringView what) {
  return s.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

qsizetype runLength(QStringView s, qsizetype i, QChar c) {
  qsizetype n = 0;
  while (i + n < s.size() && s[i + n].toLower() == c) ++n;
  return n;
}

}  // namespace

QString monthName(int month) { return month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString(); }
QString shortMonthName(int month) { return monthName(month).left(3); }
QString dayName(int qtDayOfWeek) {
  return qtDayOfWeek >= 1 && qtDayOfWeek <= 7 ? QString::fromLatin1(kDays[qtDayOfWeek - 1]) : QString();
}
QString shortDayName(int qtDayOfWeek) { return dayName(qtDayOfWeek).left(3); }

int monthFromName(QStringView name) {
  // Compared with the names as they stand, without building a string: dates are read for
  // every row of a list when it opens.
  const QStringView n = name.trimmed();
  if (n.size() < 3) return 0;
  for (int m = 1; m <= 12; ++m) {
    const QLatin1StringView full(kMonths[m - 1]);
    if (n.compare(full, Qt::CaseInsensitive) == 0 || n.compare(full.first(3), Qt::CaseInsensitive) == 0) return m;
  }
  // "Sept" and other abbreviations that are a prefix of the name.
  for (int m = 1; m <= 12; ++m)
    if (QLatin1StringView(kMonths[m - 1]).startsWith(n, Qt::CaseInsensitive)) return m;
  return 0;
}

QString formatDate(const QDateTime& when, QStringView p) {
  // The named formats.
  if (p.compare(u"Long Date", Qt::CaseInsensitive) == 0) return formatDate(when, u"dddd, mmmm d, yyyy");
  const QDate date = when.date();
  const QTime time = when.time();
  QString out;
  bool afterHour = false;  // "m" right after an hour means minutes
  bool hasAmPm = false;
  for (qsizetype i = 0; i < p.size(); ++i)
    if (startsWithCi(p, i, u"AM/PM") || startsWithCi(p, i, u"A/P")) hasAmPm = true;
  const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  for (qsizetype i = 0; i < p.size();) {
    const QChar c = p[i];
    const QChar lc = c.toLower();
    if (c == u'\\' && i + 1 < p.size()) {
      out += p[i + 1];
      i += 2;
      continue;
    }
    if (c == u'"') {
      const qsizetype end = p.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? p.size() : end;
      out += p.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (startsWithCi(p, i, u"AM/PM")) {
      const bool upper = p[i].isUpper();
      const QString s = time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
      out += upper ? s : s.toLower();
      i += 5;
      continue;
    }
    if (startsWithCi(p, i, u"A/P")) {
      const bool upper = p[i].isUpper();
      const QString s = time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
      out += upper ? s : s.toLower();
      i += 3;
      continue;
    }
    if (lc == u'd') {
      const qsizetype n = runLength(p, i, u'd');
      if (n == 1) out += QString::number(date.day());
      else if (n == 2) out += pad2(date.day());
      else if (n == 3) out += shortDayName(date.dayOfWeek());
      else out += dayName(date.dayOfWeek());
      i += n;
      afterHour = false;
      continue;
    }
    if (lc == u'm') {
      const qsizetype n = runLength(p, i, u'm');
      if (afterHour && n <= 2) {
        out += n == 1 ? QString::number(time.minute()) : pad2(time.minute());
      } else if (n == 1) {
        out += QString::number(date.month());
      } else if (n == 2) {
        out += pad2(date.month());
      } else if (n == 3) {
        out += shortMonthName(date.month());
      } else {
        out += monthName(date.month());
      }
      i += n;
      afterHour = false;
      continue;
    }
    if (lc == u'y') {
      const qsizetype n = runLength(p, i, u'y');
      if (n >= 3) out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
      else if (n == 2) out += pad2(((date.year() % 100) + 100) % 100);
      else out += QString::number(date.dayOfYear());
      i += n;
      continue;
    }
    if (lc == u'h') {
      const qsizetype n = runLength(p, i, u'h');
      const int h = hasAmPm ? hour12 : time.hour();
      out += n >= 2 ? pad2(h) : QString::number(h);
      i += n;
      afterHour = true;
      continue;
    }
    if (lc == u'n') {
      const qsizetype n = runLength(p, i, u'n');
      out += n >= 2 ? pad2(time.minute()) : QString::number(time.minute());
      i += n;
      continue;
    }
    if (lc == u's') {
      const qsizetype n = runLength(p, i, u's');
      out += n >= 2 ? pad2(time.second()) : QString::number(time.second());
      i += n;
      continue;
    }
    if (lc == u'w' && runLength(p, i, u'w') == 1) {
      out += QString::number(date.dayOfWeek() % 7 + 1);
      ++i;
      continue;
    }
    if (lc == u'q') {
      out += QString::number((date.month() - 1) / 3 + 1);
      ++i;
      continue;
    }
    // Separators and other characters stand for themselves; ":" keeps "m" as minutes.
    if (c != u':') afterHour = false;
    out += c;
    ++i;
  }
  return out;
}

// The formatting reads only the date and time fields: UTC spares the time-zone lookup that
// a local date-time makes on every construction.
QString formatDate(const QDate& date, QStringView pattern) {
  // The short form the readers show every stored date in, made directly.
  if (pattern == u"m/d/yyyy" && date.year() >= 1000 && date.year() <= 9999) {
    char16_t buf[10];
    int n = 0;
    auto put = [&](int v) {  // 1 to 2 digits, no leading zero
      if (v >= 10) buf[n++] = char16_t(u'0' + v / 10);
      buf[n++] = char16_t(u'0' + v % 10);
    };
    put(date.month());
    buf[n++] = u'/';
    put(date.day());
    buf[n++] = u'/';
    const int y = date.year();
    for (int div : {1000, 100, 10, 1}) buf[n++] = char16_t(u'0' + y / div % 10);
    return QString(reinterpret_cast<const QChar*>(buf), n);
  }
  return formatDate(QDateTime(date, QTime(0, 0), Qt::UTC), pattern);
}

QString formatTime(const QTime& time, QStringView pattern) {
  return formatDate(QDateTime(QDate(1899, 12, 30), time, Qt::UTC), pattern);
}

double roundHalfAway(double value, int decimals) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Every power in the table is exact, as std::pow gives it.
  const double scale = decimals >= 0 && decimals <= 22 ? kPowers[decimals] : std::pow(10.0, decimals);
  // A few units in the last place keep values such as 2.675 (held as 2.67499...) rounding
  // as they are written.
  const double scaled = std::fabs(value) * scale;
  const double r = std::floor(scaled + 0.5 + scaled * 4e-15);
  return std::copysign(r / scale, value);
}

namespace {

struct NumberSection {
  QString intTemplate;   // digit places ('0', '#') and literals, left to right
  QString fracTemplate;  // after the decimal point
  bool hasPoint = false;
  bool thousands = false;
  bool percent = false;
  QString prefix, suffix;  // literals before the first and after the last digit place
  // Worked out once from the templates, for the formatting of each value.
  struct Place {
    bool digit = false;  // a digit place ('0' or '#'); else a literal
    QChar c;
  };
  QList<Place> intPlaces;
  int leftmostPlace = -1;  // index of the first digit place in intPlaces
  int maxDec = 0;          // fraction places
  int minDec = 0;          // fraction places always shown (up to the last '0')

  void finish() {
    for (qsizetype i = 0; i < intTemplate.size(); ++i) {
      if (intTemplate[i] == QChar(0x01) && i + 1 < intTemplate.size()) intPlaces.append({false, intTemplate[++i]});
      else intPlaces.append({true, intTemplate[i]});
    }
    for (int i = 0; i < intPlaces.size(); ++i)
      if (intPlaces[i].digit) {
        leftmostPlace = i;
        break;
      }
    for (qsizetype i = 0; i < fracTemplate.size(); ++i) {
      if (fracTemplate[i] == QChar(0x01)) {
        ++i;
        continue;
      }
      ++maxDec;
      if (fracTemplate[i] == u'0') minDec = maxDec;
    }
  }
};

NumberSection parseSection(QStringView s) {
  NumberSection sec;
  // Literal runs are kept as "\x" markers so they never read as digit places.
  QString tokens;                     // each element either a placeholder char or '\x01' followed by literal
  QList<QPair<bool, QString>> parts;  // (isPlaceholder, text)
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c == u'\\' && i + 1 < s.size()) {
      parts.append({false, QString(s[++i])});
    } else if (c == u'"') {
      const qsizetype end = s.indexOf(u'"', i + 1);
      const qsizetype stop = end < 0 ? s.size() : end;
      parts.append({false, s.mid(i + 1, stop - i - 1).toString()});
      i = stop;
    } else if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
      parts.append({true, QString(c)});
    } else {
      if (c == u'%') sec.percent = true;
      parts.append({false, QString(c)});
    }
  }
  qsizetype first = -1, last = -1;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts[i].first && parts[i].second != u",") {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first < 0) {
    for (const auto& p : parts) sec.prefix += p.second;
    sec.finish();
    return sec;
  }
  for (qsizetype i = 0; i < first; ++i) sec.prefix += parts[i].second;
  for (qsizetype i = last + 1; i < parts.size(); ++i) sec.suffix += parts[i].second;
  bool inFrac = false;
  for (qsizetype i = first; i <= last; ++i) {
    const auto& p = parts[i];
    if (p.first && p.second == u".") {
      if (!inFrac) {
        inFrac = true;
        sec.hasPoint = true;
        continue;
      }
      continue;
    }
    if (p.first && p.second == u",") {
      if (!inFrac) sec.thousands = true;
      continue;
    }
    QString& t = inFrac ? sec.fracTemplate : sec.intTemplate;
    if (p.first) {
      t += p.second;
    } else {
      // Literals inside the digits are marked by a leading \x01 per character.
      for (QChar c : p.second) {
        t += QChar(0x01);
        t += c;
      }
    }
  }
  sec.finish();
  return sec;
}

// The digits of v with `decimals` places, as std::to_chars writes them in fixed notation
// ("0" when it cannot). A value that has just been rounded to those places, as the
// formatting rounds it, is a whole number of their units: below 2^50 units that number is
// recovered exactly from v and written with integer arithmetic, which gives the same
// digits (v lies far closer to it than half a unit), without the general conversion.
std::string_view fixedDigits(double v, int decimals, char* buf, size_t size) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimals >= 0 && decimals <= 15 && v >= 0) {
    const double units = v * kPowers[decimals];
    const double whole = std::nearbyint(units);
    if (units < double(qint64(1) << 50) && std::fabs(units - whole) < 1e-3) {
      quint64 n = quint64(whole);
      char digits[32];
      int count = 0;
      do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
      } while (n > 0);
      while (count <= decimals) digits[count++] = '0';  // at least one digit before the point
      size_t used = 0;
      for (int i = count - 1; i >= 0; --i) {
        if (i == decimals - 1) buf[used++] = '.';
        buf[used++] = digits[i];
      }
      return std::string_view(buf, used);
    }
  }
  const auto conv = std::to_chars(buf, buf + size, v, std::chars_format::fixed, decimals);
  return conv.ec == std::errc() ? std::string_view(buf, size_t(conv.ptr - buf)) : "0";
}

QString applySection(double value, const NumberSection& sec, int trailingBlanks) {
  double v = std::fabs(value);
  if (sec.percent) v *= 100.0;
  v = roundHalfAway(v, sec.maxDec);
  // The digits of the rounded value, without a locale: integer part, point, fraction.
  char buf[512];
  std::string_view digits = fixedDigits(v, sec.maxDec, buf, sizeof buf);
  const size_t point = digits.find('.');
  std::string_view intDigits = digits.substr(0, point);
  std::string_view fracDigits = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  if (intDigits == "0") intDigits = {};
  // Fraction: trailing zeros beyond the '0' places are dropped.
  while (qsizetype(fracDigits.size()) > sec.minDec && !fracDigits.empty() && fracDigits.back() == '0')
    fracDigits.remove_suffix(1);

  // Integer part, built from the right: digits fill the places; extra digits go to the
  // leftmost place. The parts are put together in buffers on the stack, and the text made
  // once at the end.
  QVarLengthArray<QChar, 128> rev;
  qsizetype d = qsizetype(intDigits.size()) - 1;
  qsizetype placedDigits = 0;
  auto emitDigit = [&](QChar ch) {
    if (sec.thousands && placedDigits > 0 && placedDigits % 3 == 0) rev.append(u',');
    rev.append(ch);
    ++placedDigits;
  };
  for (int i = int(sec.intPlaces.size()) - 1; i >= 0; --i) {
    const NumberSection::Place& pl = sec.intPlaces[i];
    if (!pl.digit) {
      rev.append(pl.c);
      continue;
    }
    if (i == sec.leftmostPlace) {
      if (d < 0 && pl.c == u'0') emitDigit(u'0');
      while (d >= 0) emitDigit(QLatin1Char(intDigits[size_t(d--)]));
    } else if (d >= 0) {
      emitDigit(QLatin1Char(intDigits[size_t(d--)]));
    } else if (pl.c == u'0') {
      emitDigit(u'0');
    }
  }
  if (sec.leftmostPlace < 0)
    for (qsizetype i = d; i >= 0; --i) rev.append(QLatin1Char(intDigits[size_t(i)]));

  QVarLengthArray<QChar, 160> out;
  out.append(sec.prefix.constData(), sec.prefix.size());
  for (qsizetype i = rev.size() - 1; i >= 0; --i) out.append(rev[i]);
  if (sec.hasPoint) {
    out.append(u'.');
    qsizetype used = 0;
    for (qsizetype i = 0; i < sec.fracTemplate.size(); ++i) {
      if (sec.fracTemplate[i] == QChar(0x01) && i + 1 < sec.fracTemplate.size()) {
        out.append(sec.fracTemplate[++i]);
        continue;
      }
      if (used < qsizetype(fracDigits.size())) out.append(QLatin1Char(fracDigits[size_t(used)]));
      ++used;
    }
  }
  out.append(sec.suffix.constData(), sec.suffix.size());
  for (int i = 0; i < trailingBlanks; ++i) out.append(u' ');
  return QString(out.constData(), out.size());
}

// A number pattern split into its sections (positive; negative and zero when given) and
// parsed once: the grids format thousands of cells with a handful of patterns.
struct ParsedNumberPattern {
  NumberSection positive;
  std::optional<NumberSection> negative;
  std::optional<NumberSection> zero;
  int decimals = 0;
};

ParsedNumberPattern parseNumberPattern(QStringView pattern) {
  // Split into sections at ';' outside quotes.
  QStringList sections;
  QString cur;
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern[i];
    if (c == u'"') quoted = !quoted;
    if (c == u'\\' && i + 1 < pattern.size()) {
      cur += c;
      cur += pattern[++i];
      continue;
    }
    if (c == u';' && !quoted) {
      sections << cur;
      cur.clear();
      continue;
    }
    cur += c;
  }
  sections << cur;
  ParsedNumberPattern parsed;
  parsed.positive = parseSection(sections[0]);
  for (QChar c : parsed.positive.fracTemplate)
    if (c == u'0' || c == u'#') ++parsed.decimals;
  if (sections.size() >= 2 && !sections[1].isEmpty()) parsed.negative = parseSection(sections[1]);
  if (sections.size() >= 3 && !sections[2].isEmpty()) parsed.zero = parseSection(sections[2]);
  return parsed;
}

const ParsedNumberPattern& parsedNumberPattern(QStringView pattern) {
  thread_local QHash<QString, ParsedNumberPattern> cache;
  // The patterns of the last few calls, found without a string made for the look-up: a
  // grid formats its columns with the same few patterns row after row. An insertion may
  // move what the table holds, so it forgets them.
  struct Recent {
    QString key;
    const ParsedNumberPattern* parsed = nullptr;
  };
  thread_local std::array<Recent, 8> recent;
  thread_local size_t nextRecent = 0;
  for (const Recent& r : recent)
    if (r.parsed && QStringView(r.key) == pattern) return *r.parsed;
  const QString key = pattern.toString();
  auto it = cache.constFind(key);
  if (it == cache.constEnd()) {
    for (Recent& r : recent) r = Recent();
    if (cache.size() > 512) cache.clear();  // patterns built from data do not pile up
    it = cache.insert(key, parseNumberPattern(pattern));
  }
  recent[nextRecent++ % recent.size()] = {key, &*it};
  return *it;
}

}  // namespace

QString numberText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == 0) return QStringLiteral("0");
  QString s = QString::number(value, 'g', 15);
  if (s.contains(u'e')) {
    // 1e+20 -> 1E+20, 1e-05 -> 1E-05
    s = s.toUpper();
  }
  return s;
}

QString strText(double value) { return (value < 0 ? QString() : QStringLiteral(" ")) + numberText(value); }

QString formatNumber(double value, QStringView pattern) { return formatNumber(value, pattern, 0); }

QString formatNumber(double value, QStringView pattern, int trailingBlanks) {
  const QStringView name = pattern.trimmed();
  if (name.compare(u"Currency", Qt::CaseInsensitive) == 0)
    return formatNumber(value, u"$#,##0.00;($#,##0.00)", trailingBlanks);
  if (name.compare(u"Fixed", Qt::CaseInsensitive) == 0) return formatNumber(value, u"0.00", trailingBlanks);
  if (name.compare(u"Standard", Qt::CaseInsensitive) == 0) return formatNumber(value, u"#,##0.00", trailingBlanks);
  if (name.compare(u"Percent", Qt::CaseInsensitive) == 0) return formatNumber(value, u"0.00%", trailingBlanks);
  if (name.compare(u"General Number", Qt::CaseInsensitive) == 0 || name.isEmpty())
    return numberText(value) + QString(std::max(trailingBlanks, 0), u' ');
  if (!std::isfinite(value)) value = 0;

  const ParsedNumberPattern& parsed = parsedNumberPattern(pattern);
  const NumberSection& pos = parsed.positive;
  const double shown = roundHalfAway(std::fabs(value) * (pos.percent ? 100 : 1), parsed.decimals);
  if (shown == 0 && parsed.zero) return applySection(0, *parsed.zero, trailingBlanks);
  if (value < 0 && shown != 0) {
    if (parsed.negative) return applySection(value, *parsed.negative, trailingBlanks);
    return u'-' + applySection(value, pos, trailingBlanks);
  }
  return applySection(value, pos, trailingBlanks);
}

namespace {

// The common case of val without building a string: blanks, a sign, at most 15 significant
// digits with an optional point and at most 22 digits after it, then anything but an
// exponent. Such a number and its power of ten are exact doubles, so one division rounds
// it as the full reading does. Nothing for any other text.
std::optional<double> plainVal(QStringView text) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  auto skipBlanks = [&] {
    while (p < end && blank(*p)) ++p;
  };
  skipBlanks();
  bool negative = false;
  if (p < end && (*p == u'+' || *p == u'-')) {
    negative = *p == u'-';
    ++p;
  }
  quint64 mantissa = 0;
  int significant = 0, fraction = 0;
  bool digits = false, point = false;
  for (;; ++p) {
    skipBlanks();
    if (p >= end) break;
    const char16_t c = *p;
    if (c >= u'0' && c <= u'9') {
      digits = true;
      if (mantissa == 0 && c == u'0') {
        if (point) ++fraction;
        continue;
      }
      if (++significant > 15) return std::nullopt;
      mantissa = mantissa * 10 + (c - u'0');
      if (point) ++fraction;
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      if (c == u'e' || c == u'E' || c == u'd' || c == u'D' || c == u'&') return std::nullopt;
      break;
    }
  }
  if (!digits) return 0.0;
  if (fraction > 22) return std::nullopt;
  const double v = fraction ? double(mantissa) / kPowers[fraction] : double(mantissa);
  return negative ? -v : v;
}

}  // namespace

std::optional<double> plainDecimal(QStringView text) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  bool negative = false;
  if (p < end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
  quint64 mantissa = 0;
  int significant = 0, fraction = 0;
  bool digits = false, point = false;
  for (; p < end; ++p) {
    const char16_t c = *p;
    if (c >= u'0' && c <= u'9') {
      digits = true;
      if (point) ++fraction;
      if (mantissa == 0 && c == u'0') continue;
      if (++significant > 15) return std::nullopt;
      mantissa = mantissa * 10 + (c - u'0');
    } else if (c == u'.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits || fraction > 22) return std::nullopt;
  const double v = fraction ? double(mantissa) / kPowers[fraction] : double(mantissa);
  return negative ? -v : v;
}

double val(QStringView text) {
  if (const std::optional<double> v = plainVal(text)) return *v;
  QString s;
  s.reserve(text.size());
  for (QChar c : text)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') s += c;
  if (s.startsWith(u"&H", Qt::CaseInsensitive) || s.startsWith(u"&O", Qt::CaseInsensitive)) {
    // Every digit is read; the value is bounded as a Long is, so a long run of digits
    // stops growing at 2,147,483,647 instead of overflowing.
    const int base = s[1].toUpper() == u'H' ? 16 : 8;
    constexpr qint64 longMax = 2147483647;
    qint64 v = 0;
    for (qsizetype i = 2; i < s.size(); ++i) {
      const char16_t c = s[i].unicode();
      int d = -1;
      if (c >= u'0' && c <= u'9') d = c - u'0';
      else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
      else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
      if (d < 0 || d >= base) break;
      v = std::min(v * base + d, longMax);
    }
    return double(v);
  }
  qsizetype i = 0;
  QString num;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) num += s[i++];
  bool digits = false, point = false;
  while (i < s.size()) {
    const QChar c = s[i];
    if (c.isDigit() && c.unicode() < 128) {
      num += c;
      digits = true;
    } else if (c == u'.' && !point) {
      num += c;
      point = true;
    } else {
      break;
    }
    ++i;
  }
  if (!digits) return 0;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
    QString e = QStringLiteral("e");
    qsizetype j = i + 1;
    if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) e += s[j++];
    bool expDigits = false;
    while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128 && e.size() < 6) {
      e += s[j++];
      expDigits = true;
    }
    if (expDigits) num += e;
  }
  bool ok = false;
  const double v = num.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

qint16 toInteger(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::nearbyint(value);  // the default rounding mode: half to even
  return static_cast<qint16>(std::clamp(r, -32768.0, 32767.0));
}

qint32 toLong(double value) {
  if (!std::isfinite(value)) return 0;
  const double r = std::nearbyint(value);
  return static_cast<qint32>(std::clamp(r, -2147483648.0, 2147483647.0));
}

int expandTwoDigitYear(int year) {
  if (year >= 0 && year <= 29) return 2000 + year;
  if (year >= 30 && year <= 99) return 1900 + year;
  return year;
}

namespace {

int yearFrom(const QString& digits) {
  const int y = digits.toInt();
  return digits.size() <= 2 ? expandTwoDigitYear(y) : y;
}

std::optional<QDate> makeDate(int y, int m, int d) {
  const QDate date(y, m, d);
  if (!date.isValid() || y < 100 || y > 9999) return std::nullopt;
  return date;
}

// A run of ASCII digits from i: its value and length (at most 9 digits are valued).
struct DigitRun {
  int value = 0;
  qsizetype length = 0;
};
DigitRun digitsAt(QStringView t, qsizetype i) {
  DigitRun d;
  while (i + d.length < t.size() && isAsciiDigit(t[i + d.length])) {
    if (d.length < 9) d.value = d.value * 10 + (t[i + d.length].unicode() - u'0');
    ++d.length;
  }
  return d;
}

int yearFrom(const DigitRun& d) { return d.length <= 2 ? expandTwoDigitYear(d.value) : d.value; }

// The two shapes the program writes its dates in, "2/8/2014" (or with "-" or ".", the year
// left out, or year first) and "Feb 8, 14" (the year left out too), read by hand; false for
// any other text, which the general patterns read. Within these shapes the patterns match
// in one way only, so both give the same date.
bool readPlainDate(QStringView t, int defaultYear, std::optional<QDate>& out) {
  const qsizetype n = t.size();
  if (isAsciiDigit(t[0])) {
    const DigitRun a = digitsAt(t, 0);
    qsizetype i = a.length;
    if (a.length > 4 || i >= n) return false;
    const QChar sep = t[i];
    if (sep != u'/' && sep != u'-' && sep != u'.') return false;
    const DigitRun b = digitsAt(t, ++i);
    if (b.length < 1 || b.length > 2) return false;
    i += b.length;
    DigitRun c;
    if (i < n) {
      if (t[i] != sep) return false;
      c = digitsAt(t, ++i);
      if (c.length < 1 || c.length > 4 || i + c.length != n) return false;
    }
    if (a.length == 4) out = c.length == 0 ? std::nullopt : makeDate(a.value, b.value, c.value);
    else if (c.length == 0) out = defaultYear <= 0 ? std::nullopt : makeDate(defaultYear, a.value, b.value);
    else out = makeDate(yearFrom(c), a.value, b.value);
    return true;
  }
  qsizetype letters = 0;
  while (letters < n && t[letters].unicode() < 128 && t[letters].isLetter()) ++letters;
  if (letters < 3 || letters > 9 || letters + 1 >= n || t[letters] != u' ') return false;
  const DigitRun day = digitsAt(t, letters + 1);
  if (day.length < 1 || day.length > 2) return false;
  qsizetype i = letters + 1 + day.length;
  DigitRun y;
  if (i < n) {
    if (i + 2 >= n || t[i] != u',' || t[i + 1] != u' ') return false;
    y = digitsAt(t, i + 2);
    if (y.length < 2 || y.length > 4 || i + 2 + y.length != n) return false;
  }
  const int month = monthFromName(t.first(letters));
  const int year = y.length == 0 ? defaultYear : yearFrom(y);
  out = month == 0 || year <= 0 ? std::nullopt : makeDate(year, month, day.value);
  return true;
}

}  // namespace

std::optional<QDate> parseDate(QStringView textView, int defaultYear) {
  const QStringView trimmed = textView.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  if (std::optional<QDate> plain; readPlainDate(trimmed, defaultYear, plain)) return plain;
  const QString text = trimmed.toString();
  static const QRegularExpression numeric(
      QStringLiteral(R"(^(\d{1,4})\s*([/\-.])\s*(\d{1,2})(?:\s*\2\s*(\d{1,4}))?$)"));
  static const QRegularExpression monthFirst(
      QStringLiteral(R"(^([A-Za-z]{3,9})\.?[\s\-/]*(\d{1,2})(?:st|nd|rd|th)?\s*[,\-/]?\s*(\d{2,4})?$)"));
  static const QRegularExpression dayFirst(
      QStringLiteral(R"(^(\d{1,2})[\s\-/]*([A-Za-z]{3,9})\.?[\s,\-/]*(\d{2,4})$)"));
  if (auto m = numeric.match(text); m.hasMatch()) {
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    if (a.size() == 4) {  // yyyy-mm-dd
      if (c.isEmpty()) return std::nullopt;
      return makeDate(a.toInt(), b.toInt(), c.toInt());
    }
    if (c.isEmpty()) {
      if (defaultYear <= 0) return std::nullopt;
      return makeDate(defaultYear, a.toInt(), b.toInt());
    }
    return makeDate(yearFrom(c), a.toInt(), b.toInt());
  }
  if (auto m = monthFirst.match(text); m.hasMatch()) {
    const int month = monthFromName(m.captured(1));
    if (month == 0) return std::nullopt;
    const QString y = m.captured(3);
    const int year = y.isEmpty() ? defaultYear : yearFrom(y);
    if (year <= 0) return std::nullopt;
    return makeDate(year, month, m.captured(2).toInt());
  }
  if (auto m = dayFirst.match(text); m.hasMatch()) {
    const int month = monthFromName(m.captured(2));
    if (month == 0) return std::nullopt;
    return makeDate(yearFrom(m.captured(3)), month, m.captured(1).toInt());
  }
  return std::nullopt;
}

std::optional<QTime> parseTime(QStringView textView) {
  static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})(?::(\d{2}))?(?::(\d{2}))?\s*([AaPp])?\.?[Mm]?\.?$)"));
  const auto m = re.match(textView.trimmed().toString());
  if (!m.hasMatch()) return std::nullopt;
  int h = m.captured(1).toInt();
  const int mi = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
  const int s = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
  const QString ap = m.captured(4).toUpper();
  if (m.captured(2).isEmpty() && ap.isEmpty()) return std::nullopt;  // a bare number is no time
  if (!ap.isEmpty()) {
    if (h < 1 || h > 12) return std::nullopt;
    if (ap == u"A" && h == 12) h = 0;
    if (ap == u"P" && h != 12) h += 12;
  }
  const QTime t(h, mi, s);
  if (!t.isValid()) return std::nullopt;
  return t;
}

bool isDate(QStringView text) { return parseDate(text).has_value(); }

std::optional<double> plainNumber(QStringView text) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  text = text.trimmed();
  // The digits go into a small buffer for the standard conversion: no allocation, as the
  // totals read every cell of the grid after each computed cell. A number of at most 15
  // significant digits and 22 decimals is worked out at once instead: it and its power of
  // ten are exact doubles, so one division rounds it as the conversion does.
  char plain[64];
  size_t used = 0;
  quint64 mantissa = 0;
  int significant = 0, fraction = 0;
  bool inFraction = false;
  const auto put = [&](QChar c) {
    if (used >= sizeof plain) return false;
    plain[used++] = char(c.unicode());
    if (isAsciiDigit(c)) {
      if (inFraction) ++fraction;
      if ((mantissa != 0 || c != u'0') && ++significant <= 15) mantissa = mantissa * 10 + (c.unicode() - u'0');
    }
    return true;
  };
  qsizetype i = 0;
  const qsizetype n = text.size();
  const bool negative = i < n && text[i] == u'-';
  if (negative) put(text[i++]);
  else if (i < n && text[i] == u'+') ++i;
  if (i < n && text[i] == u'$') ++i;
  bool digits = false;
  for (; i < n && (isAsciiDigit(text[i]) || (text[i] == u',' && digits)); ++i) {
    if (text[i] == u',') continue;
    if (!put(text[i])) return std::nullopt;
    digits = true;
  }
  if (i < n && text[i] == u'.') {
    if (!put(text[i])) return std::nullopt;
    inFraction = true;
    for (++i; i < n && isAsciiDigit(text[i]); ++i) {
      if (!put(text[i])) return std::nullopt;
      digits = true;
    }
  }
  if (!digits || i != n) return std::nullopt;
  if (significant <= 15 && fraction <= 22) {
    const double v = fraction ? double(mantissa) / kPowers[fraction] : double(mantissa);
    return negative ? -v : v;
  }
  double v = 0;
  const auto [end, error] = std::from_chars(plain, plain + used, v);
  if (error != std::errc() || end != plain + used) return std::nullopt;
  return v;
}

double numericValue(QStringView text) {
  const std::optional<double> v = plainNumber(text);
  return v ? roundHalfAway(*v, 0) : val(text);
}

QString exchangeDayAndMonth(const QString& text) {
  const QStringList parts = text.split(u'/');
  if (parts.size() < 2) return text;
  auto month = [](const QString& p) {
    bool ok = false;
    const int n = p.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 12;
  };
  if (!month(parts[0]) || !month(parts[1])) return text;
  QStringList out = parts;
  std::swap(out[0], out[1]);
  return out.join(u'/');
}

}  // namespace qm::fmt
