#pragma once
// Formatting and parsing of dates and numbers as the screens and files use them, with
// fixed English month and weekday names whatever the locale.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace qm::fmt {

// "January" .. "December", "Jan" .. "Dec" (month 1 to 12; "" outside).
QString monthName(int month);
QString shortMonthName(int month);
// "Sunday" .. "Saturday", "Sun" .. "Sat", for Qt's day of week 1 (Monday) to 7 (Sunday).
QString dayName(int qtDayOfWeek);
QString shortDayName(int qtDayOfWeek);
// 1 to 12 for an English month name or its first three letters, any case; 0 otherwise.
int monthFromName(QStringView name);

// Date and time patterns: d dd ddd dddd, m mm mmm mmmm (m after h is minutes), yy yyyy,
// h hh, n nn, s ss, AM/PM am/pm A/P a/p, w (weekday 1 = Sunday), q; "literal" and \x
// literals; any other character stands as it is. Examples: "mmmm d, yyyy",
// "mm/dd/yyyy", "mmm-dd-yy", "h:nn AM/PM", "dddd". The named format "Long Date" is
// "dddd, mmmm d, yyyy" (Wednesday, March 5, 2014).
QString formatDate(const QDateTime& when, QStringView pattern);
QString formatDate(const QDate& date, QStringView pattern);
QString formatTime(const QTime& time, QStringView pattern);

// Number patterns: 0 and # digit places, "." decimal point, "," thousands, "%" percent,
// literals ($, blanks, parentheses, "text", \x) and up to three ";" sections (positive,
// negative, zero). Rounds half away from zero. Examples: "####.00", "##0.00%",
// "#,###,###", "$#,##0.00", "(###) ###-####". Also the names "Currency", "Fixed",
// "Standard", "Percent" and "General Number".
QString formatNumber(double value, QStringView pattern);
// The same text followed by trailingBlanks blanks, made as one string (grids pad their
// number columns so).
QString formatNumber(double value, QStringView pattern, int trailingBlanks);
// A number in its shortest plain form, as a number is written to a text file: 12, -3.5,
// 0.25, 1E+20.
QString numberText(double value);
// The number-to-text form that puts a blank before a number that is not negative (" 5",
// "-5"), as some stored texts hold it.
QString strText(double value);

// The number at the start of a text, as Val() reads it: blanks are passed over, reading
// stops at the first character that cannot continue a number; &H and &O prefixes; 0 for
// a text without one.
double val(QStringView text);
// A text that is as a whole a plain decimal number (an optional sign, digits with an optional
// point, nothing else) of at most 15 significant digits and 22 decimals, read without
// building a string and exactly as QString::toDouble reads it; nothing for any other text.
std::optional<double> plainDecimal(QStringView text);
// Whole-number conversions that round half to even (2.5 -> 2, 3.5 -> 4), clamped to the
// 16-bit (Integer) or 32-bit (Long) range.
qint16 toInteger(double value);
qint32 toLong(double value);
// Rounding half away from zero to a number of decimals, as the number formats do.
double roundHalfAway(double value, int decimals = 0);

// 00 to 29 -> 2000 to 2029, 30 to 99 -> 1930 to 1999; other values unchanged.
int expandTwoDigitYear(int year);
// Reads a date in the forms the program shows and users type: m/d/yy, m/d/yyyy, m-d-yyyy,
// yyyy-mm-dd, "mmmm d, yyyy", "mmm d yyyy", "d mmmm yyyy", "mmm-dd-yy", "dd-mmm-yyyy",
// and m/d alone (in defaultYear). Nothing when it is not a valid date.
std::optional<QDate> parseDate(QStringView text, int defaultYear = 0);
// Reads "h:nn", "h:nn:ss", "h AM", "h:nn PM" and the like.
std::optional<QTime> parseTime(QStringView text);
bool isDate(QStringView text);

// The numeric value of a typed number: after trimming, an optional sign, an optional "$",
// digits that may carry thousands separators and an optional decimal part is a number,
// rounded to a whole number half away from zero; any other text gives its leading number
// (val), unrounded. "3,000" -> 3000, "12.5" -> 13, "12a" -> 12, "1.5x" -> 1.5.
double numericValue(QStringView text);
// The value of a number as grids hold it: blanks around, an optional sign, an optional "$",
// digits with thousands separators and an optional decimal part; nothing for any other text.
std::optional<double> plainNumber(QStringView text);
// A date text whose first two "/"-separated parts are both numbers from 1 to 12 with the
// two parts exchanged ("5/3/2014" -> "3/5/2014"); any other text unchanged. Dates stored
// day first are read this way.
QString exchangeDayAndMonth(const QString& text);

}  // namespace qm::fmt
