// The auto-replace list: its 243 pairs in their fixed order, as a checker reads them back.
#include <gtest/gtest.h>

#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "support/fixture.h"

namespace qm {
namespace {

class AutoReplaceListTest : public test::QmTest {};

TEST_F(AutoReplaceListTest, HoldsTheFixedPairsInOrder) {
  const QList<ReplacePair>& list = autoReplaceList();
  // An ASSERT, because the positions below reach up to 243 and would run past the end of a shorter
  // list.
  ASSERT_EQ(list.size(), 243);

  // Position (1-based) and pair, as the list is written down.
  const struct {
    int position;
    const char* misspelling;
    const char* correction;
  } cases[] = {
      {1, "abbout", "about"},          {2, "abotu", "about"},
      {17, "alot", "a lot"},           {101, "i", "I"},
      {145, "orginized", "organized"}, {146, "orginize", "organize"},
      {150, "permanant", "permanent"}, {151, "pleasent", "pleasant"},
      {157, "reccomend", "recommend"}, {158, "recieve", "receive"},
      {159, "reccomend", "recommend"}, {196, "teh", "the"},
      {201, "their are", "there are"}, {202, "their is", "there is"},
      {243, "yuor", "your"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    // The table counts from 1 and the list from 0, so position 101, the pair "i", is list[100].
    EXPECT_EQ(list[c.position - 1].misspelling, QString::fromLatin1(c.misspelling));
    EXPECT_EQ(list[c.position - 1].correction, QString::fromLatin1(c.correction));
  }

  for (qsizetype i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(list[i].misspelling.isEmpty());
    EXPECT_FALSE(list[i].correction.isEmpty());
    // Only the misspellings have to be in small letters; a correction may have capitals, as in "i"
    // to "I".
    EXPECT_EQ(list[i].misspelling, list[i].misspelling.toLower());
  }
}

// Compares each misspelling with its neighbour and reports a pair only when the first is strictly
// greater, so equal neighbours would pass. The exceptions are positions 145 and 146, and 158 and
// 159, where the second "reccomend" follows "recieve".
TEST_F(AutoReplaceListTest, IsAlphabeticalButForItsTwoKnownExceptions) {
  const QList<ReplacePair>& list = autoReplaceList();
  QStringList outOfOrder;
  for (qsizetype i = 1; i < list.size(); ++i)
    if (list[i - 1].misspelling > list[i].misspelling)
      outOfOrder << list[i - 1].misspelling + " > " + list[i].misspelling;
  EXPECT_EQ(outOfOrder, (QStringList{"orginized > orginize", "recieve > reccomend"}));
}

TEST_F(AutoReplaceListTest, LoaderAddsEveryPairAndTheCheckerReadsThemBackByIndex) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  ASSERT_EQ(checker.pairCount(), 243);
  // Compares order as well as content, so a loader that sorted the pairs or dropped a duplicate
  // would fail here.
  EXPECT_EQ(checker.pairs(), autoReplaceList());  // both "reccomend" pairs kept

  // Misspellings come back in capitals, corrections as added.
  EXPECT_EQ(checker.pairMisspelling(0), "ABBOUT");
  EXPECT_EQ(checker.pairCorrection(0), "about");
  EXPECT_EQ(checker.pairMisspelling(100), "I");
  EXPECT_EQ(checker.pairCorrection(100), "I");
  EXPECT_EQ(checker.pairMisspelling(200), "THEIR ARE");
  EXPECT_EQ(checker.pairCorrection(200), "there are");
  EXPECT_EQ(checker.pairMisspelling(242), "YUOR");
  EXPECT_EQ(checker.pairCorrection(242), "your");
  // The last valid index is 242. One past the end and a negative index both give an empty string.
  EXPECT_EQ(checker.pairMisspelling(243), "");
  EXPECT_EQ(checker.pairMisspelling(-1), "");

  // The marker is stored like any other pair, at the next free index, and also comes back in
  // capitals. isEndMarker has to recognise it in that form.
  checker.addPair(endMarker(), endMarker());
  EXPECT_EQ(checker.pairMisspelling(243), "THEEND1");
  EXPECT_TRUE(isEndMarker(checker.pairMisspelling(243)));
}

}  // namespace
}  // namespace qm
