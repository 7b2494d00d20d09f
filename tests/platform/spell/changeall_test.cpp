// The change-all step shared by the grid checks: the pairs applied to the texts after the
// one being checked, whole words between blanks only, in the case of the word replaced.
#include <gtest/gtest.h>

#include "notifications.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/changeall.h"
#include "platform/spell/spellchecker.h"
#include "support/fixture.h"

namespace qm {
namespace {

class ChangeAllTest : public test::QmTest {};

TEST_F(ChangeAllTest, AppliesThePairsToWholeWordsBetweenBlanks) {
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"teh cat", "the cat"},
      {"feed teh", "feed the"},            // at the end
      {"Teh cat", "The cat"},              // capital first letter
      {"TEH cat", "The cat"},              // the rest in small letters
      {"see teh, then", "see teh, then"},  // followed by a comma
      {"(teh) plan", "(teh) plan"},
      {"tehran trip", "tehran trip"},  // inside a word
      {"teh teh teh", "the the the"},  // neighbours share a blank
      {"hte teh", "the the"},
      {"THESAME day", "The same day"},     // two-word correction
      {"their are two", "there are two"},  // two-word misspelling
      {"  teh  ", "the"},                  // trimmed
      {"  plain text  ", "plain text"},    // trimmed though nothing matched
      {"   ", "   "},                      // only blanks: left as it is
      {"", ""},
      {"I said i would", "I said i would"},  // "i" -> "I" ends, each occurrence once
      {"i", "i"},
      {"abbout noon", "about noon"},
      {"alot alot alot alot alot alot alot alot alot", "a lot a lot a lot a lot a lot a lot a lot a l"},
      {"An item that is longer than forty-five characters", "An item that is longer than forty-five charac"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(applyReplacePairs(QString::fromLatin1(c.text), autoReplaceList(), 45), QString::fromLatin1(c.result));
  }
  EXPECT_EQ(applyReplacePairs("An item that is longer than forty-five characters", autoReplaceList(), -1),
            "An item that is longer than forty-five characters");
}

TEST_F(ChangeAllTest, CutsAfterEachPairAsTheTextIsWrittenBack) {
  // Cut to 9 after the first pair, "tehran" becomes "teh", which the next pair then takes.
  const QList<ReplacePair> pairs = {{"alot", "a lot"}, {"teh", "the"}};
  EXPECT_EQ(applyReplacePairs("alot tehran", pairs, 9), "a lot the");
}

TEST_F(ChangeAllTest, AppliesPairsAddedAfterAnEndMarker) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  QStringList texts = {"first", "teh plan"};
  applyChangeAll(checker, texts, 1, 45);
  EXPECT_EQ(texts, (QStringList{"first", "the plan"}));
  ASSERT_EQ(checker.pairCount(), 244);
  EXPECT_EQ(checker.pairMisspelling(243), "THEEND1");

  checker.addPair("wrogn", "wrong");
  texts = {"a wrogn turn", "Wrogn way", "TheEnd1 stays"};
  applyChangeAll(checker, texts, 0, 45);
  EXPECT_EQ(texts, (QStringList{"a wrong turn", "Wrong way", "TheEnd1 stays"}));
  EXPECT_EQ(checker.pairCount(), 246);
}

TEST_F(ChangeAllTest, WritesBackEveryTextThatIsNotBlank) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  const QStringList rows = {"teh", "", "   ", " ok ", "fine"};
  QList<int> written;
  applyChangeAll(
      checker, 1, 4, 45, [&](int i) { return rows[i]; }, [&](int i, const QString&) { written << i; });
  EXPECT_EQ(written, (QList<int>{3, 4}));
}

// A to-do list checked row by row as the to-do screen does it, with the user choosing
// Change All on the first row.
TEST_F(ChangeAllTest, ChangeAllDuringAWalkReachesTheLaterRows) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  QStringList rows = {"Confirm apointment", "Apointment at noon",  "confirm apointment",
                      "teh budget",         "Teh plan, teh, then", "   ",
                      "I said i would"};
  int row = 0;
  bool changeAllPending = false;
  QStringList afterChangeAll;
  QObject::connect(&checker, &SpellChecker::textFinished, &checker, [&] {
    if (checker.changeCount() >= 1) rows[row] = checker.text();
  });
  QObject::connect(&checker, &SpellChecker::userAction, &checker, [&](int code) {
    if (code == 1) changeAllPending = true;
  });
  QObject::connect(&checker, &SpellChecker::checkEnded, &checker, [&](bool) {
    if (!changeAllPending) return;
    applyChangeAll(checker, rows, row + 1, 45);
    changeAllPending = false;
    afterChangeAll = rows;
  });

  dialogs_.choose("Change All", "appointment");
  for (row = 0; row < rows.size(); ++row) {
    checker.setPreCheck(1);
    checker.setText(QString());
    checker.setText(rows[row]);
    checker.check();
  }

  EXPECT_EQ(afterChangeAll, (QStringList{"Confirm appointment", "Appointment at noon", "confirm appointment",
                                         "the budget", "The plan, teh, then", "   ", "I said i would"}));
  // The later checks correct, from the same pairs, what the change-all step leaves.
  EXPECT_EQ(rows, (QStringList{"Confirm appointment", "Appointment at noon", "confirm appointment", "the budget",
                               "The plan, the, then", "   ", "I said I would"}));
  EXPECT_EQ(dialogs_.asked().size(), 1);
}

}  // namespace
}  // namespace qm
