/*
 * Covers the two stages of a date cell: fitDateCellText shapes a text while it is typed, putting
 * in slashes and moving the caller's cursor along, or refuses it, and parseDateCell turns a
 * finished text into a QDate or an empty optional.
 */
#include <gtest/gtest.h>

#include "platform/grid/datecell.h"

namespace qm {
namespace {

TEST(DateCell, ReadsTheFormsUsersTypeAndNothingElse) {
  struct Case {
    const char* text;
    QDate date;  // invalid: not a date
  };
  const Case cases[] = {
      {"11/15/2026", QDate(2026, 11, 15)},
      {"1/5/2026", QDate(2026, 1, 5)},
      {"01/05/26", QDate(2026, 1, 5)},
      {"1/5/26", QDate(2026, 1, 5)},
      {" 12/27/2026 ", QDate(2026, 12, 27)},
      {"3/1/29", QDate(2029, 3, 1)},  // the two-digit year rule
      {"3/1/30", QDate(1930, 3, 1)},
      {"3/1/1999", QDate(1999, 3, 1)},
      {"2/29/2028", QDate(2028, 2, 29)},
      {"2/29/2026", QDate()},  // no such day
      {"13/1/2026", QDate()},
      {"0/1/2026", QDate()},
      {"1/5/202", QDate()},  // a year of two or four digits
      {"1/5/6", QDate()},
      {"1/5/0026", QDate()},
      {"1/5", QDate()},
      {"123/5/2026", QDate()},
      {"1-5-2026", QDate()},
      {"5", QDate()},
      {"", QDate()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<QDate> d = parseDateCell(QString::fromLatin1(c.text));
    if (c.date.isValid()) {
      ASSERT_TRUE(d.has_value());
      EXPECT_EQ(*d, c.date);
    } else {
      // The streamed message is evaluated only when the check fails, which is when d holds a date,
      // so the dereference does not meet an empty optional.
      EXPECT_FALSE(d.has_value()) << qPrintable(d->toString());
    }
  }
}

TEST(DateCell, TheCursorFollowsTheSeparatorsPutIn) {
  // The cursor stands behind the fourth digit; the slash goes in at index 2, before it, so 4
  // becomes 5.
  int cursor = 4;
  EXPECT_EQ(fitDateCellText(u"0315", &cursor), QString("03/15"));
  EXPECT_EQ(cursor, 5);
  EXPECT_FALSE(fitDateCellText(u"/1").has_value());
  EXPECT_FALSE(fitDateCellText(u"1/2/3/").has_value());
}

}  // namespace
}  // namespace qm
