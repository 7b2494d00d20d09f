// A box's limit stops the user's edits however they arrive; what the program put there stays.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "platform/controls.h"
#include "support/fixture.h"

namespace qm {
namespace {

enum class Entry { Typed, Pasted, Dropped };

struct Case {
  const char* name;
  QString start;  // put in by the program
  int cursor;     // where the edit goes
  Entry entry;
  QString input;
  QString expected;
};

// Each Case is one run of the test below, named by its name field, which must therefore be a valid
// and unique gtest name.
class EditLimitTest : public test::QmTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EditLimitTest, TheBoxTakesNoMoreThanItsLimit) {
  const Case& c = GetParam();
  QLineEdit box;
  // Both rules are attached before setText(), so the check after it proves that they leave the
  // program's own text alone.
  ui::limitEdits(&box, 5);
  ui::keepTo1252(&box);
  box.setText(c.start);
  EXPECT_EQ(box.text(), c.start);  // the program's text is shown whole
  box.setCursorPosition(c.cursor);
  switch (c.entry) {
    case Entry::Typed: QTest::keyClicks(&box, c.input); break;
    case Entry::Pasted:
      QGuiApplication::clipboard()->setText(c.input);
      box.paste();
      break;
    case Entry::Dropped:
      box.insert(c.input);  // a drop inserts at the cursor as this does
      break;
  }
  EXPECT_EQ(box.text(), c.expected);
  // The limit is still 5 even when the box holds the eight characters the program put there.
  EXPECT_EQ(ui::editLimit(&box), 5);
}

// The room is the limit less what the box holds: with "ab" it is 3, so "123456" gives "123".
// Characters outside code page 1252 must go before the room is counted: "中1文2😀3" becomes "123" and
// just fits, whereas cutting first would lose digits.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditLimitTest,
    ::testing::Values(Case{"TypingStopsAtTheLimit", "", 0, Entry::Typed, "abcdefg", "abcde"},
                      Case{"APasteIsCutToTheRoomLeft", "ab", 2, Entry::Pasted, "123456", "ab123"},
                      Case{"APasteInTheMiddleKeepsTheEnd", "ab", 1, Entry::Pasted, "123456", "a123b"},
                      Case{"ADropIsCutLikeAPaste", "abcd", 4, Entry::Dropped, "xyz", "abcdx"},
                      Case{"OnlyStorableCharactersCountTowardTheLimit", "ab", 2, Entry::Pasted, "中1文2😀3", "ab123"},
                      Case{"AProgramTextLongerThanTheLimitTakesNoMore", "abcdefgh", 8, Entry::Pasted, "xy",
                           "abcdefgh"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Being over the limit must not block deletion: 6 characters go to 5, still over 3. Typing is
// refused until there is room again.
TEST(EditLimit, ALongProgramTextCanStillBeShortenedAndThenRefilledOnlyToTheLimit) {
  QLineEdit box;
  ui::limitEdits(&box, 3);
  box.setText(QStringLiteral("abcdef"));
  box.setCursorPosition(6);
  QTest::keyClick(&box, Qt::Key_Backspace);
  EXPECT_EQ(box.text(), "abcde");
  QTest::keyClicks(&box, QStringLiteral("z"));
  EXPECT_EQ(box.text(), "abcde");
  box.clear();
  QTest::keyClicks(&box, QStringLiteral("12345"));
  EXPECT_EQ(box.text(), "123");
}

}  // namespace
}  // namespace qm
