// The thesaurus: meanings and synonyms from the data, and the word chosen in its dialog.
#include <gtest/gtest.h>

#include <QDir>

#include "platform/spell/thesaurus.h"
#include "support/fixture.h"

namespace qm {
namespace {

class ThesaurusTest : public test::QmTest {};

TEST_F(ThesaurusTest, GivesTheMeaningsAndSynonymsOfAWord) {
  Thesaurus thesaurus;
  ASSERT_TRUE(thesaurus.loaded());
  // Given with a capital here and in lower case in the next test; both spellings must find the
  // entry.
  const QList<ThesaurusMeaning> meanings = thesaurus.meanings("Big");
  ASSERT_FALSE(meanings.isEmpty());
  EXPECT_EQ(meanings[0].definition, "(adj) large");
  // value(0) yields an empty string when the list is empty, so a missing synonym fails the
  // comparison instead of stopping the run.
  EXPECT_EQ(meanings[0].synonyms.value(0), "large");
  EXPECT_TRUE(meanings[0].synonyms.contains("huge"));
  EXPECT_FALSE(meanings[0].synonyms.contains("small"));  // an antonym
  // Remarks in brackets must be stripped from each synonym, since a chosen synonym is returned as
  // the replacement word.
  for (const ThesaurusMeaning& m : meanings)
    for (const QString& s : m.synonyms) EXPECT_FALSE(s.contains('(')) << s.toStdString();

  EXPECT_TRUE(thesaurus.meanings("qwzxv").isEmpty());
  EXPECT_TRUE(thesaurus.meanings("").isEmpty());
  EXPECT_TRUE(thesaurus.meanings(QString(300, 'a')).isEmpty());
}

TEST_F(ThesaurusTest, ReturnsTheChosenWordOrNothing) {
  Thesaurus thesaurus;
  // Queued answers, used up in order, one for each lookUp below; the second picks its own word.
  dialogs_.choose("Replace").choose("Replace", "huge").cancel().choose("Cancel");
  EXPECT_EQ(thesaurus.lookUp("big"), "large");  // what the dialog offers first
  EXPECT_EQ(thesaurus.replacement(), "large");
  EXPECT_EQ(thesaurus.lookUp("big"), "huge");
  EXPECT_EQ(thesaurus.lookUp("big"), "");
  // A cancelled lookup also clears the "huge" left by the one before.
  EXPECT_EQ(thesaurus.replacement(), "");
  EXPECT_EQ(thesaurus.lookUp("big"), "");
  ASSERT_EQ(dialogs_.asked().size(), 4);
  EXPECT_EQ(dialogs_.asked()[0].kind, "thesaurus");
  EXPECT_EQ(dialogs_.asked()[0].text, "big");
  EXPECT_EQ(thesaurus.word(), "big");
}

TEST_F(ThesaurusTest, WithoutItsDataNothingIsFound) {
  Thesaurus thesaurus(QDir(folder_.path()).filePath("th_none"));
  EXPECT_FALSE(thesaurus.loaded());
  // An answer is ready, so the empty result comes from the missing data.
  dialogs_.choose("Replace");
  EXPECT_EQ(thesaurus.lookUp("big"), "");
}

}  // namespace
}  // namespace qm
