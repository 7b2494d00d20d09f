// Auto-replace while the user types in the window handed to the checker.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/controls.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "support/fixture.h"

namespace qm {
namespace {

class TypingTest : public test::QmTest {
 protected:
  void SetUp() override {
    test::QmTest::SetUp();
    buildAutoReplaceList(checker_);
  }
  // The boxes are locals of each test, so they are destroyed before the checker, even while still
  // attached to it.
  SpellChecker checker_;
};

TEST_F(TypingTest, CorrectsAWordWhenItEnds) {
  QLineEdit box;
  checker_.attach(&box);
  EXPECT_EQ(checker_.attachedWindow(), &box);
  // The keys typed, and the text the box must then hold. "tehran" stays as it is because only a
  // whole word is matched, not its first letters.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"teh cat ", "the cat "},       {"Teh cat", "The cat"},  // the last word has not ended yet
      {"i think so.", "I think so."}, {"buy alot,", "buy a lot,"},  {"their are two", "there are two"},
      {"tehran ", "tehran "},         {"don't teh\r", "don't the"},  // Return ends the word too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.clear();
    // Real key events, one for each character, because the correction is made as a word-ending key
    // arrives. Return adds no character to a line box, so "don't teh\r" leaves no trailing mark.
    QTest::keyClicks(&box, QString::fromLatin1(c.typed));
    EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
  }
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(TypingTest, ACorrectionTheBoxCannotHoldIsNotMade) {
  // The box's own maximum length, and a limit on the user's edits.
  QLineEdit maxed, limited;
  // "alot" fills the four characters; its correction "a lot" needs five, and so does the full
  // stop, so the text stays "alot".
  maxed.setMaxLength(4);
  ui::limitEdits(&limited, 4);
  for (QLineEdit* box : {&maxed, &limited}) {
    checker_.attach(box);
    QTest::keyClicks(box, "alot.");
    EXPECT_EQ(box->text(), "alot");
  }
}

TEST_F(TypingTest, KeepsTheFormattingInARichTextEditor) {
  QTextEdit editor;
  checker_.attach(&editor);
  editor.setFontWeight(QFont::Bold);
  QTest::keyClicks(&editor, "Teh");
  editor.setFontWeight(QFont::Normal);
  // The space that ends "Teh" is typed in normal weight, yet the corrected word must keep the bold
  // it was typed in.
  QTest::keyClicks(&editor, " plan\rnext teh ");
  EXPECT_EQ(editor.toPlainText(), "The plan\nnext the ");
  QTextCursor c(editor.document());
  // charFormat() describes the character before the cursor, here the "h" of "The".
  c.setPosition(2);
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  EXPECT_EQ(editor.textCursor().position(), editor.toPlainText().size());  // the caret stays at the end

  QPlainTextEdit plain;
  checker_.attach(&plain);
  QTest::keyClicks(&plain, "waht now");
  EXPECT_EQ(plain.toPlainText(), "what now");
}

TEST_F(TypingTest, OnlyTheWindowHandedOverLastIsWatched) {
  QLineEdit first;
  QLineEdit second;
  checker_.attach(&first);
  checker_.attach(&second);
  QTest::keyClicks(&first, "teh ");
  QTest::keyClicks(&second, "teh ");
  EXPECT_EQ(first.text(), "teh ");
  EXPECT_EQ(second.text(), "the ");

  // Attaching null stops the watching, so the same box now keeps what is typed.
  checker_.attach(nullptr);
  second.clear();
  QTest::keyClicks(&second, "teh ");
  EXPECT_EQ(second.text(), "teh ");

  {
    QLineEdit gone;
    checker_.attach(&gone);
  }
  // The box was destroyed while still attached; the checker must drop its pointer rather than keep
  // a dangling one.
  EXPECT_EQ(checker_.attachedWindow(), nullptr);
}

}  // namespace
}  // namespace qm
