/*
 * Checks how dates, times and numbers are turned into text by patterns and read back from what a
 * user types. Most tests run a table of input and expected result, and a failing row prints its
 * text or value. The functions treat bad input differently: parseDate() and parseTime() give an
 * empty optional, while val() reads as far as it can and otherwise gives 0. Rounding differs too,
 * with formats taking halves away from zero and whole-number conversions taking them to the even
 * number. Only the locale test changes state shared by the process, and it sets it back.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include "support/printers.h"

namespace qm::fmt {
namespace {

TEST(Format, Dates) {
  // Month, day, minute and second have one digit each, so the rows show which patterns add a
  // leading zero.
  const QDateTime t(QDate(2014, 2, 8), QTime(14, 5, 9));
  struct Case {
    const char16_t* pattern;
    const char* expected;
  };
  // "mm" depends on its place: after an hour it is minutes, so "hh:mm:ss" gives 14:05:09, and
  // elsewhere it is the month; "nn" is minutes. With AM/PM in the pattern hour 14 shows as 2, and
  // the marker keeps the case of the pattern.
  const Case cases[] = {
      {u"mmmm d, yyyy", "February 8, 2014"},
      {u"mm/dd/yyyy", "02/08/2014"},
      {u"mmm-dd-yy", "Feb-08-14"},
      {u"m/d/yy", "2/8/14"},
      {u"dddd", "Saturday"},
      {u"ddd, mmm d", "Sat, Feb 8"},
      {u"h:nn AM/PM", "2:05 PM"},
      {u"hh:mm:ss", "14:05:09"},
      {u"h:mm am/pm", "2:05 pm"},
      {u"\"Day\" d", "Day 8"},
      {u"yyyy-mm-dd", "2014-02-08"},
      {u"Long Date", "Saturday, February 8, 2014"},
      {u"long date", "Saturday, February 8, 2014"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDate(t, c.pattern), QString::fromUtf8(c.expected)) << c.expected;
  // The readers' short form, made directly for four-digit years.
  for (const auto& [date, shown] :
       {std::pair{QDate(2014, 2, 8), "2/8/2014"}, std::pair{QDate(1999, 12, 31), "12/31/1999"},
        std::pair{QDate(12, 10, 5), "10/5/0012"}, std::pair{QDate(), "0/0/0000"}})
    EXPECT_EQ(formatDate(date, u"m/d/yyyy"), QString::fromLatin1(shown)) << shown;
  // On the twelve-hour clock both midnight and noon show 12, never 0.
  EXPECT_EQ(formatTime(QTime(0, 30), u"h:nn AM/PM"), QStringLiteral("12:30 AM"));
  EXPECT_EQ(formatTime(QTime(12, 0), u"h:nn AM/PM"), QStringLiteral("12:00 PM"));
}

TEST(Format, NamesAreEnglishWhateverTheLocale) {
  // With a German default, names taken from the locale would come out as "Oktober" and "Mittwoch".
  QLocale::setDefault(QLocale(QLocale::German));
  EXPECT_EQ(formatDate(QDate(2014, 10, 1), u"mmmm dddd"), QStringLiteral("October Wednesday"));
  EXPECT_EQ(monthFromName(u"sept"), 9);
  EXPECT_EQ(monthFromName(u"DEC"), 12);
  // "Ju" fits both June and July, and gives 0 for no month.
  EXPECT_EQ(monthFromName(u"Ju"), 0);
  // The default locale belongs to the whole process, so later tests would otherwise run with the
  // German one.
  QLocale::setDefault(QLocale::c());
}

TEST(Format, Numbers) {
  struct Case {
    double value;
    const char16_t* pattern;
    const char* expected;
  };
  // A # prints nothing where there is no digit and a 0 prints a zero: 0.5 in "####.00" is ".50",
  // and 0 in "#,###,###" is empty. A percent sign multiplies by 100, and a section after a
  // semicolon serves negative values. 2.675 must give 2.68 although the stored double is slightly
  // less, and -0.001 loses its minus once it rounds to zero.
  const Case cases[] = {
      {1234.5, u"####.00", "1234.50"},
      {0.5, u"####.00", ".50"},
      {0, u"####.00", ".00"},
      {2.675, u"####.00", "2.68"},
      {-2.5, u"####", "-3"},
      {0.1234, u"##0.00%", "12.34%"},
      {1, u"##0.00%", "100.00%"},
      {1234567, u"#,###,###", "1,234,567"},
      {0, u"#,###,###", ""},
      {1234.567, u"$#,##0.00", "$1,234.57"},
      {-1234.5, u"$#,##0.00", "-$1,234.50"},
      {0, u"$#,##0.00", "$0.00"},
      {-5, u"$#,##0.00;($#,##0.00)", "($5.00)"},
      {5551234567.0, u"(###) ###-####", "(555) 123-4567"},
      {42, u"0000", "0042"},
      {3.1, u"#.##", "3.1"},
      {-0.001, u"0.00", "0.00"},
      {1500, u"Currency", "$1,500.00"},
      {1500, u"Standard", "1,500.00"},
      {123456789.125, u"0.00", "123456789.13"},
      {0.004, u"0.0##", "0.004"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatNumber(c.value, c.pattern), QString::fromUtf8(c.expected))
        << c.value << " " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(Format, NumbersWithBlanksAfterThem) {
  // The last argument is a number of blanks put after the result. They are added even when the
  // result is empty, so 0 in "#,###,###" with 2 gives just two blanks.
  EXPECT_EQ(formatNumber(1234567, u"#,###,###", 3), QStringLiteral("1,234,567   "));
  EXPECT_EQ(formatNumber(-5, u"Currency", 2), QStringLiteral("($5.00)  "));
  EXPECT_EQ(formatNumber(-2.5, u"####", 1), QStringLiteral("-3 "));
  EXPECT_EQ(formatNumber(0, u"#,###,###", 2), QStringLiteral("  "));
  EXPECT_EQ(formatNumber(0.25, u"General Number", 1), QStringLiteral("0.25 "));
  EXPECT_EQ(formatNumber(7, u"0", 0), formatNumber(7, u"0"));
}

TEST(Format, NumberText) {
  EXPECT_EQ(numberText(12), QStringLiteral("12"));
  EXPECT_EQ(numberText(-3.5), QStringLiteral("-3.5"));
  EXPECT_EQ(numberText(0.25), QStringLiteral("0.25"));
  EXPECT_EQ(numberText(1e20), QStringLiteral("1E+20"));
  // The sum is stored as 0.30000000000000004; the text must not show that last digit.
  EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral("0.3"));
  // strText() keeps a place for the sign: a blank before 5, the minus before -5.
  EXPECT_EQ(strText(5), QStringLiteral(" 5"));
  EXPECT_EQ(strText(-5), QStringLiteral("-5"));
}

TEST(Format, Val) {
  struct Case {
    const char16_t* text;
    double expected;
  };
  // Reading skips blanks, so " 1 2 3" is 123, and stops at the first character that does not fit:
  // "1.2.3" is 1.2 and "&O19" is 1, as 9 is no octal digit. Hex and octal values stop at
  // 2147483647 however many digits follow, but a decimal number too large for a double gives 0.
  const Case cases[] = {
      {u"12abc", 12},
      {u" 1 2 3", 123},
      {u"", 0},
      {u"-3.5", -3.5},
      {u"$5", 0},
      {u"1.2.3", 1.2},
      {u"&H1F", 31},
      {u"&O17", 15},
      {u"2E3", 2000},
      {u"+7", 7},
      {u".5", 0.5},
      {u"abc", 0},
      {u"1e999", 0},
      {u"15100 twips", 15100},
      {u"&h7fffffff", 2147483647},
      {u"&H80000000", 2147483647},
      {u"&O19", 1},
      {u"&H123456789ABCDEF0", 2147483647},
      {u"&HFFFFFFFFFFFFFFFFFFFF", 2147483647},
      {u"&O7777777777777777777777", 2147483647},
      {u"&H", 0},
      {u"&HG", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(val(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(Format, WholeNumbersRoundHalfToEvenAndFormatsHalfAway) {
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4. Values out of range stop at the ends, 16
  // bits for toInteger() and 32 for toLong(), and do not wrap round.
  EXPECT_EQ(toInteger(2.5), 2);
  EXPECT_EQ(toInteger(3.5), 4);
  EXPECT_EQ(toInteger(-2.5), -2);
  EXPECT_EQ(toInteger(2.6), 3);
  EXPECT_EQ(toInteger(1e9), 32767);
  EXPECT_EQ(toInteger(-1e9), -32768);
  EXPECT_EQ(toLong(1e12), 2147483647);
  EXPECT_EQ(toLong(0.5), 0);
  EXPECT_EQ(formatNumber(2.5, u"0"), QStringLiteral("3"));
  EXPECT_EQ(formatNumber(0.5, u"0"), QStringLiteral("1"));
}

TEST(Format, TwoDigitYears) {
  // 0 to 29 belong to the 2000s and 30 to 99 to the 1900s; parseDate() follows the same split.
  EXPECT_EQ(expandTwoDigitYear(0), 2000);
  EXPECT_EQ(expandTwoDigitYear(29), 2029);
  EXPECT_EQ(expandTwoDigitYear(30), 1930);
  EXPECT_EQ(expandTwoDigitYear(99), 1999);
  EXPECT_EQ(parseDate(u"1/5/29"), QDate(2029, 1, 5));
  EXPECT_EQ(parseDate(u"1/5/30"), QDate(1930, 1, 5));
  EXPECT_EQ(parseDate(u"Jan-05-14"), QDate(2014, 1, 5));
  EXPECT_EQ(parseDate(u"Dec-31-99"), QDate(1999, 12, 31));
}

TEST(Format, ParseDate) {
  struct Case {
    const char16_t* text;
    QDate expected;
  };
  // Digits run together after a month name are split: "Dec 1234" is day 12 of year 34, so 1934,
  // while "Dec 123" has no day and is read as the first of the month in 2023.
  const Case cases[] = {
      {u"02/08/2014", QDate(2014, 2, 8)},
      {u"2/8/2014", QDate(2014, 2, 8)},
      {u"2-8-2014", QDate(2014, 2, 8)},
      {u"2014-02-08", QDate(2014, 2, 8)},
      {u"February 8, 2014", QDate(2014, 2, 8)},
      {u"feb 8 2014", QDate(2014, 2, 8)},
      {u"8 February 2014", QDate(2014, 2, 8)},
      {u"08-Feb-2014", QDate(2014, 2, 8)},
      {u"2/29/2012", QDate(2012, 2, 29)},
      // The to-do list's own form, and forms the general patterns read in a way of their own.
      {u" Feb 8, 14 ", QDate(2014, 2, 8)},
      {u"Sept 30, 2014", QDate(2014, 9, 30)},
      {u"Dec 123", QDate(2023, 12, 1)},
      {u"Dec 1234", QDate(1934, 12, 12)},
      {u"2 / 8 / 2014", QDate(2014, 2, 8)},
      {u"2.8.14", QDate(2014, 2, 8)},
  };
  for (const Case& c : cases) EXPECT_EQ(parseDate(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
  // Refused are days and months that do not exist, a lone number, two kinds of separator in one
  // date, and years of one digit.
  for (const char16_t* bad : {u"", u"2/30/2014", u"13/1/2014", u"hello", u"2/29/2013", u"12", u"Smarch 3, 2014",
                              u"Feb 29, 13", u"2/8-2014", u"2014-02", u"12345/1/2", u"Feb 8, 2"})
    EXPECT_FALSE(parseDate(bad).has_value()) << QString::fromUtf16(bad).toStdString();
  // The second argument supplies a year that the text leaves out; without it such a text is no
  // date.
  EXPECT_EQ(parseDate(u"3/4", 2015), QDate(2015, 3, 4));
  EXPECT_FALSE(parseDate(u"3/4").has_value());
  EXPECT_EQ(parseDate(u"Dec 28", 2026), QDate(2026, 12, 28));
  EXPECT_FALSE(parseDate(u"Dec 28").has_value());
}

TEST(Format, ParseTime) {
  // PM adds twelve hours except to 12, and 12 AM is hour 0. An hour above 12 with a marker is
  // refused rather than guessed at.
  EXPECT_EQ(parseTime(u"9:30 AM"), QTime(9, 30));
  EXPECT_EQ(parseTime(u"12:15 pm"), QTime(12, 15));
  EXPECT_EQ(parseTime(u"12:00 AM"), QTime(0, 0));
  EXPECT_EQ(parseTime(u"14:45"), QTime(14, 45));
  EXPECT_EQ(parseTime(u"3 PM"), QTime(15, 0));
  EXPECT_FALSE(parseTime(u"25:00").has_value());
  EXPECT_FALSE(parseTime(u"13:00 PM").has_value());
  EXPECT_FALSE(parseTime(u"noon").has_value());
}

}  // namespace
}  // namespace qm::fmt
