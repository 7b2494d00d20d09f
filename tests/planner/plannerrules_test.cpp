/*
 * Checks the planner's rules for ordering a day's rows, labelling days, listing a month and
 * building clipboard text. A day is a fixed set of slots holding a time and a text.
 * OrderPlannerDay cleans and sorts the slots by the keys TimeSortKey builds, and the month list
 * reads back days stored by SavePlannerDayRows. Only the month list tests touch files; the others
 * compare values in memory, mostly whole days or whole strings, so stray blanks count as
 * differences.
 */
#include "files/plannerrules.h"

#include <QFontMetricsF>

#include "support/fixture.h"

namespace qm {
namespace {

using Entries = std::vector<std::pair<QString, QString>>;

// Places entries at chosen slots and leaves gaps between them, which rowsOf cannot do.
PlannerDayRows rowsAt(const std::vector<std::tuple<int, QString, QString>>& cells) {
  PlannerDayRows r;
  for (const auto& [i, t, x] : cells) {
    r.times[i] = t;
    r.appointments[i] = x;
  }
  return r;
}

// Packs entries from the first slot on. Slots not named stay empty, so comparing two results also
// checks that nothing is left behind after the last entry.
PlannerDayRows rowsOf(const Entries& e) {
  PlannerDayRows r;
  for (size_t i = 0; i < e.size(); ++i) {
    r.times[i] = e[i].first;
    r.appointments[i] = e[i].second;
  }
  return r;
}

TEST(PlannerTimeSort, OrdersADayUnderFirstAndLast) {
  struct Case {
    const char* what;
    Entries in;
    // True puts untimed entries ahead of the AM times, false puts them after the PM ones.
    bool last;
    Entries out;
  };
  const Entries meals = {{"7:00 AM", "Breakfast"}, {"12:30 PM", "Lunch"},      {"6:30 PM", "Dinner"},
                         {"10:00 AM", "Meeting"},  {"12:00 AM", "Backup run"}, {"", "Call bank"}};
  // Times are sorted as text under a group, not parsed as clock values, which explains the odder
  // rows. "7:00 PM " with a trailing blank is not recognised as PM and lands before 8:00 AM,
  // although the blank is trimmed from the result. "9:00" without a marker comes first under both
  // settings. Equal times fall back to the text regardless of case: Alpha, beta, Gamma, where
  // plain character order would put beta last.
  const Case cases[] = {
      {"groups, First",
       meals,
       false,
       {{"12:00 AM", "Backup run"},
        {"7:00 AM", "Breakfast"},
        {"10:00 AM", "Meeting"},
        {"12:30 PM", "Lunch"},
        {"6:30 PM", "Dinner"},
        {"", "Call bank"}}},
      {"groups, Last",
       meals,
       true,
       {{"", "Call bank"},
        {"12:00 AM", "Backup run"},
        {"7:00 AM", "Breakfast"},
        {"10:00 AM", "Meeting"},
        {"12:30 PM", "Lunch"},
        {"6:30 PM", "Dinner"}}},
      {"hour after midnight and after noon",
       {{"10:00 AM", "a"}, {"9:30 AM", "b"}, {"12:15 AM", "c"}, {"1:00 PM", "d"}, {"12:30 PM", "e"}, {"11:00 PM", "f"}},
       false,
       {{"12:15 AM", "c"},
        {"9:30 AM", "b"},
        {"10:00 AM", "a"},
        {"12:30 PM", "e"},
        {"1:00 PM", "d"},
        {"11:00 PM", "f"}}},
      {"9:30 before 10:00",
       {{"10:00 PM", "x"}, {"9:30 PM", "y"}, {"11:30 AM", "z"}, {"12:00 PM", "n"}},
       false,
       {{"11:30 AM", "z"}, {"12:00 PM", "n"}, {"9:30 PM", "y"}, {"10:00 PM", "x"}}},
      {"lower-case marker and no minutes",
       {{"1:00 PM", "late"}, {"9:00 am", "morning"}, {"9 AM", "nine"}},
       false,
       {{"9 AM", "nine"}, {"9:00 am", "morning"}, {"1:00 PM", "late"}}},
      {"trailing blank loses the marker",
       {{"8:00 AM", "b"}, {"7:00 PM ", "evening"}},
       false,
       {{"7:00 PM", "evening"}, {"8:00 AM", "b"}}},
      {"no AM or PM: 12 and 10 up before AM",
       {{"6:00 AM", "m"}, {"14:00", "p"}, {"12:00", "q"}, {"10:30", "r"}},
       true,
       {{"10:30", "r"}, {"14:00", "p"}, {"12:00", "q"}, {"6:00 AM", "m"}}},
      {"9:00 and words under First",
       {{"1:00 PM", "a"}, {"Noon", "b"}, {"12:30 PM", "c"}, {"9:00", "d"}},
       false,
       {{"9:00", "d"}, {"12:30 PM", "c"}, {"Noon", "b"}, {"1:00 PM", "a"}}},
      {"9:00 under Last before untimed",
       {{"", "untimed"}, {"9:00", "nine"}, {"7:00 AM", "m"}},
       true,
       {{"9:00", "nine"}, {"", "untimed"}, {"7:00 AM", "m"}}},
      {"equal times by text, any case",
       {{"9:00 AM", "beta"}, {"9:00 AM", "Alpha"}, {"9:00 AM", "Gamma"}},
       false,
       {{"9:00 AM", "Alpha"}, {"9:00 AM", "beta"}, {"9:00 AM", "Gamma"}}},
      {"a time without text stays", {{"8:00 AM", ""}, {"7:00 AM", "x"}}, false, {{"7:00 AM", "x"}, {"8:00 AM", ""}}},
      {"trimmed on the way", {{"  7:00 AM", "  padded  "}}, false, {{"7:00 AM", "padded"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderPlannerDay(rowsOf(c.in), c.last), rowsOf(c.out)) << c.what;
}

TEST(PlannerTimeSort, DropsEmptyRowsAndPacks) {
  // Slot 5 holds only blanks and counts as empty, so it is dropped, and the entries from slots 3
  // and 9 close up into the first two slots.
  const PlannerDayRows in = rowsAt({{3, "1:00 PM", "later"}, {5, " ", "  "}, {9, "8:00 AM", "early"}});
  EXPECT_EQ(OrderPlannerDay(in, false), rowsOf({{"8:00 AM", "early"}, {"1:00 PM", "later"}}));
  EXPECT_EQ(OrderPlannerDay(PlannerDayRows{}, true), PlannerDayRows{});
  // The record a save stores from an empty day is still a stored day.
  EXPECT_TRUE(PlannerRecordFromRows(OrderPlannerDay(PlannerDayRows{}, false)).isFull());
}

TEST(PlannerTimeSort, KeysCompareByCharacterNotByLocale) {
  // A key is a group prefix, the time, "zzz" and the trimmed text. An untimed entry has no prefix
  // under false, so its key begins with "zzz" and sorts after "pm"; under true it gets "aa", which
  // sorts before "ae". The last line shows that a lower-case marker is recognised too.
  EXPECT_EQ(TimeSortKey("9:00 AM", " Call ", false), "ae9:00 AMzzzCall");
  EXPECT_EQ(TimeSortKey("", "x", false), "zzzx");
  EXPECT_EQ(TimeSortKey("", "x", true), "aazzzx");
  EXPECT_EQ(TimeSortKey("06:00 pm", "x", false), "pm06:00 pmzzzx");
  // Blanks and punctuation count: a collating sort would pass over them.
  const PlannerDayRows in = rowsOf({{"", "zz top"}, {"", "z-z"}, {"", "zzz"}});
  // At the second character "-" comes before "z", which puts "z-z" first; at the third the blank
  // comes before "z", which puts "zz top" ahead of "zzz".
  EXPECT_EQ(OrderPlannerDay(in, false), rowsOf({{"", "z-z"}, {"", "zz top"}, {"", "zzz"}}));
}

TEST(PlannerLabels, DayLabelsAndTitle) {
  // The leading blank is part of the label. 11, 12 and 13 take "th" despite their last digit,
  // while 21, 22 and 23 follow it.
  const std::pair<int, const char*> cases[] = {{1, " 1st"},   {2, " 2nd"},   {3, " 3rd"},   {4, " 4th"},
                                               {11, " 11th"}, {12, " 12th"}, {13, " 13th"}, {21, " 21st"},
                                               {22, " 22nd"}, {23, " 23rd"}, {30, " 30th"}, {31, " 31st"}};
  for (const auto& [d, text] : cases) EXPECT_EQ(PlannerDayLabel(d), text) << d;
  EXPECT_EQ(PlannerMonthTitle(QDate(2014, 3, 5)), "March 2014");
}

class PlannerMonthRowsTest : public test::QmTest {
 protected:
  // ASSERT_TRUE leaves only this helper when a save fails; the calling test is marked as failed
  // but carries on.
  void save(const QDate& d, const Entries& e) { ASSERT_TRUE(SavePlannerDayRows(d, rowsOf(e)).ok); }
};

TEST_F(PlannerMonthRowsTest, ListsEntriesWithTextDayByDay) {
  // The rows come back in the order they were saved, not by time: "two" has no time and stays
  // ahead of the 1:00 PM entry. The 10:00 AM row has no text and is left out. Only the first
  // listed row of a day carries its label.
  save(QDate(2014, 12, 2), {{"9:00 AM", "one"}, {"10:00 AM", ""}, {"", "two"}, {"1:00 PM", "three"}});
  save(QDate(2014, 12, 13), {{"8:00 AM", "thirteen"}});
  save(QDate(2014, 12, 20), {});  // stored without text: no row
  save(QDate(2014, 12, 31), {{"", "last"}});
  save(QDate(2014, 11, 30), {{"", "other month"}});
  const QList<PlannerMonthRow> expected = {{" 2nd", "9:00 AM", "one"},
                                           {"", "", "two"},
                                           {"", "1:00 PM", "three"},
                                           {" 13th", "8:00 AM", "thirteen"},
                                           {" 31st", "", "last"}};
  // The date only selects the month; nothing is stored on the 9th.
  EXPECT_EQ(LoadPlannerMonthRows(QDate(2014, 12, 9)), expected);
}

TEST_F(PlannerMonthRowsTest, AMonthWithoutAFileReadsEmptyAndCreatesNothing) {
  EXPECT_TRUE(LoadPlannerMonthRows(QDate(2015, 2, 1)).isEmpty());
  // Looking at a month must not leave an empty year file behind.
  EXPECT_FALSE(fileExists(PlannerYearFileName(2015)));
}

TEST(PlannerClipboard, DayTextByteForByte) {
  PlannerDayRows rows;
  rows.times[0] = "9:00 AM";
  rows.appointments[0] = "Dentist";
  // Eight characters are one short of the padded time column, so exactly one blank is added; the
  // 45 characters of text below do the same for the column of 46.
  rows.times[1] = "12345678";
  rows.appointments[1] = QString(45, u'x');
  rows.times[2] = "1234567890";  // longer than its padding: whole, the tab at once
  rows.appointments[2] = QString(50, u'y');
  const QString cr = "\r";
  QString expected = "Appointments/Activities For Wednesday, March 5, 2014" + cr + cr;
  expected += " Time" + QString(28, u' ') + "Appointment/Activity" + cr;
  expected += "9:00 AM  \tDentist" + QString(39, u' ') + cr;
  expected += "12345678 \t" + QString(45, u'x') + " " + cr;
  expected += "1234567890\t" + QString(50, u'y') + cr;
  // The remaining 11 of the 14 slots are written as well, as full-width blank lines, so the text
  // has the same number of lines for each day.
  for (int i = 3; i < 14; ++i) expected += QString(9, u' ') + "\t" + QString(46, u' ') + cr;
  EXPECT_EQ(PlannerDayClipboardText(QDate(2014, 3, 5), rows), expected);
}

TEST(PlannerClipboard, MonthTextPadsByMeasuredWidth) {
  // 100 twips a character: the day pads to 5 characters, day and time to 16.
  auto width = [](const QString& s) { return 100.0 * s.size(); };
  const QList<PlannerMonthRow> rows = {{" 2nd", "9:00 AM", "one"}, {"", "", "two"}, {" 13th and more", "x", "y"}};
  // The heading lines end in \r\n but the rows in \r alone. In the first row 5 characters, a tab
  // and 10 more make 16. The long day label has 14 characters, and with the tab and "x" it already
  // reaches 16, so neither column is padded.
  const QString expected = "Month Calendar For March 2014\r\n\r\n" + QString("  Day") + QString(18, u' ') + "Time" +
                           QString(24, u' ') + "Appointment/Activity\r" +
                           " 2nd \t9:00 AM   \tone\r"
                           "     \t          \ttwo\r"
                           " 13th and more\tx\ty\r";
  EXPECT_EQ(PlannerMonthClipboardText("March 2014", rows, width), expected);
}

}  // namespace
}  // namespace qm
