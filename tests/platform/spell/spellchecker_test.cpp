// The spell checker: what a check reports and in which order, the answers of the spelling
// dialog, the auto-replace pairs during a check, and the custom word list.
#include <gtest/gtest.h>

#include <QDir>
#include <QTextCursor>
#include <QTextDocument>

#include "notifications.h"
#include "platform/programfolder.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "support/fixture.h"

namespace qm {
namespace {

using test::Notifications;

class SpellCheckerTest : public test::QmTest {
 protected:
  // Checks text as the grid checks do: switch at 1, the text handed over, then the check.
  int checkText(SpellChecker& checker, const QString& text) {
    // With the switch at 1, setText only stores the text and check does the work. At -1 setText
    // would run the check itself, and the text would be checked twice. The result is the number of
    // changes made.
    checker.setPreCheck(1);
    checker.setText(QString());
    checker.setText(text);
    return checker.check();
  }
};

TEST_F(SpellCheckerTest, DictionaryIsLoaded) {
  SpellChecker checker;
  ASSERT_TRUE(checker.dictionaryLoaded());
  EXPECT_TRUE(checker.isCorrect("meeting"));
  EXPECT_TRUE(checker.isCorrect("Meeting"));
  EXPECT_FALSE(checker.isCorrect("meating"));
  EXPECT_TRUE(checker.suggestions("meating").contains("meeting"));
}

// Making a checker reads no dictionary (a screen that carries one opens without that wait):
// the files are read at the first word looked up, here after they were put in place.
TEST_F(SpellCheckerTest, TheDictionaryIsReadAtTheFirstWordNotWhenTheCheckerIsMade) {
  // Neither file exists yet when the checker is given this path, so a checker that read them in
  // its constructor would know no words and fail below.
  const QString base = QDir(folder_.path()).filePath("en_QM");
  SpellChecker checker(base);
  writeFile("en_QM.aff", "SET UTF-8\n");
  // A .dic file begins with its word count, here 1, followed by the words.
  writeFile("en_QM.dic", "1\nquillmere\n");
  EXPECT_TRUE(checker.isCorrect("quillmere"));
  // A correct word in the usual dictionary, but not in this one, which shows that the lookup used
  // the files just written.
  EXPECT_FALSE(checker.isCorrect("meeting"));
  EXPECT_TRUE(checker.dictionaryLoaded());
}

TEST_F(SpellCheckerTest, ReportsTheMisspelledWordAtItsStartAndLength) {
  SpellChecker checker;
  int start = -1;
  int length = -1;
  // The position is read while the signal is being handled, when the checker stands at the
  // reported word.
  QObject::connect(&checker, &SpellChecker::wordFound, &checker, [&] {
    start = checker.wordStart();
    length = checker.wordLength();
  });
  dialogs_.choose("Ignore");
  EXPECT_EQ(checkText(checker, "Call the bank, confirm meating at noon."), 0);
  // "Call the bank, confirm " is 23 characters long, so the word starts at 23, counted from 0, and
  // its 7 letters follow.
  EXPECT_EQ(start, 23);
  EXPECT_EQ(length, 7);
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].kind, "spelling");
  EXPECT_EQ(dialogs_.asked()[0].text, "meating");
  EXPECT_EQ(checker.text(), "Call the bank, confirm meating at noon.");
}

// The codes that follow from the answers in these tests are 1 for Change All, 2 for Change, 3 for
// Ignore, 5 for Add and 6 for Cancel.
TEST_F(SpellCheckerTest, NotificationOrderForTwoMisspelledWords) {
  SpellChecker checker;
  Notifications n(checker);
  dialogs_.choose("Change", "meeting").choose("Ignore");
  EXPECT_EQ(checkText(checker, "The meating was abuot money"), 1);
  EXPECT_EQ(n.events,
            (QStringList{"word found 4 7", "user action 2", "dialog closed",
                         // the second word stands where it is after the first change
                         "word found 16 5", "user action 3", "dialog closed", "text finished", "check ended"}));
  EXPECT_EQ(checker.text(), "The meeting was abuot money");
  // A change holds the start and length of the replaced word and the new text; the ignored word
  // leaves no entry.
  EXPECT_EQ(checker.changes(), (QList<SpellChange>{{4, 7, "meeting"}}));
}

TEST_F(SpellCheckerTest, NotificationOrderForACancelledCheck) {
  SpellChecker checker;
  Notifications n(checker);
  dialogs_.choose("Change", "meeting").choose("Cancel");
  // A cancelled check still returns the changes made before the cancel, here one.
  EXPECT_EQ(checkText(checker, "The meating was abuot money and mroe"), 1);
  EXPECT_EQ(n.events, (QStringList{"word found 4 7", "user action 2", "dialog closed", "word found 16 5",
                                   "user action 6", "dialog closed", "text finished", "check ended cancelled"}));
  // The text stays corrected up to the cancel; nothing after it is touched ("mroe").
  EXPECT_EQ(checker.text(), "The meeting was abuot money and mroe");
  EXPECT_EQ(dialogs_.asked().size(), 2);
}

// No answer is prepared, and the dialog then counts as cancelled: "abuot" is never asked about.
TEST_F(SpellCheckerTest, AnUnansweredDialogCancels) {
  SpellChecker checker;
  Notifications n(checker);
  EXPECT_EQ(checkText(checker, "meating abuot"), 0);
  EXPECT_EQ(n.events.last(), "check ended cancelled");
  EXPECT_EQ(dialogs_.asked().size(), 1);
}

TEST_F(SpellCheckerTest, TextWithoutMisspellingsAsksNothing) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  Notifications n(checker);
  EXPECT_EQ(checkText(checker, "Order paper for the printer, 20 boxes."), 0);
  EXPECT_EQ(checkText(checker, ""), 0);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  // A check of an empty text still reports its two closing signals, just like a text with nothing
  // wrong in it.
  EXPECT_EQ(n.events, (QStringList{"text finished", "check ended", "text finished", "check ended"}));
}

TEST_F(SpellCheckerTest, HelpIsRaisedAndTheWordAskedAgain) {
  SpellChecker checker;
  Notifications n(checker);
  dialogs_.choose("Help").choose("Ignore");
  checkText(checker, "meating");
  // Help doesn't finish the word: there is one "word found" and one "dialog closed", although the
  // dialog is asked twice.
  EXPECT_EQ(n.events,
            (QStringList{"word found 0 7", "help", "user action 3", "dialog closed", "text finished", "check ended"}));
  EXPECT_EQ(dialogs_.askedTexts(), (QStringList{"meating", "meating"}));
}

TEST_F(SpellCheckerTest, ChangeAllAddsThePairBeforeReportingCodeOne) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  int pairsAtAction = 0;
  // The count is taken inside the signal handler, so 244 rather than 243 shows that the pair was
  // already in the list when the code was reported.
  QObject::connect(&checker, &SpellChecker::userAction, &checker, [&](int code) {
    if (code == 1) pairsAtAction = checker.pairCount();
  });
  Notifications n(checker);
  dialogs_.choose("Change All", "appointment");
  // Two changes: the first word by the answer, the second by the pair that the answer added.
  EXPECT_EQ(checkText(checker, "Apointment moved: new apointment on Friday"), 2);
  // The chosen word goes in exactly as given, so the capital at the start is lost. A word
  // corrected by the pair keeps its case, as the next text shows.
  EXPECT_EQ(checker.text(), "appointment moved: new appointment on Friday");
  EXPECT_EQ(pairsAtAction, 244);
  EXPECT_EQ(checker.pairMisspelling(243), "APOINTMENT");
  EXPECT_EQ(checker.pairCorrection(243), "appointment");
  EXPECT_EQ(n.events.count("word found 0 10"), 1);  // the second one is not asked about
  EXPECT_EQ(dialogs_.asked().size(), 1);

  // The pair corrects the word in the next text too, in the case the word has there.
  EXPECT_EQ(checkText(checker, "Apointment at noon"), 1);
  EXPECT_EQ(checker.text(), "Appointment at noon");
}

TEST_F(SpellCheckerTest, ChangeWithoutAWordTakesTheFirstSuggestion) {
  SpellChecker checker;
  dialogs_.choose("&Change");
  checkText(checker, "meating");
  // Asks the same checker for the expected word, so the test doesn't depend on which suggestion
  // the dictionary puts first. For an empty list, value(0) gives an empty string instead of
  // reading past the end.
  EXPECT_EQ(checker.text(), checker.suggestions("meating").value(0));
  EXPECT_NE(checker.text(), "meating");
}

// One answer covers three spellings in two texts, so the ignored word is matched without regard to
// case and outlives a single check.
TEST_F(SpellCheckerTest, IgnoreAllLastsForTheChecker) {
  SpellChecker checker;
  dialogs_.choose("Ignore All");
  checkText(checker, "meating and Meating");
  checkText(checker, "MEATING again");
  EXPECT_EQ(dialogs_.asked().size(), 1);
  // Ignored words belong to one checker, unlike added words, which other checkers know at once.
  SpellChecker other;
  EXPECT_FALSE(other.isCorrect("meating"));
}

TEST_F(SpellCheckerTest, AutoReplacePairsCorrectWithoutAQuestion) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  Notifications n(checker);
  const struct {
    const char* text;
    const char* corrected;
  } cases[] = {
      {"teh plan", "the plan"},
      {"Teh plan, TEH plan", "The plan, THE plan"},
      {"i think i can", "I think I can"},
      {"I think", "I think"},
      {"buy alot of paper", "buy a lot of paper"},
      {"Their are two; their is one.", "There are two; there is one."},
      {"Tehran is not teh", "Tehran is not the"},  // only whole words
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    checkText(checker, QString::fromLatin1(c.text));
    EXPECT_EQ(checker.text(), QString::fromLatin1(c.corrected));
    // The count has to be above zero exactly when the text differs, so a replacement by the same
    // word would fail here.
    EXPECT_EQ(checker.changeCount() > 0, QString::fromLatin1(c.text) != QString::fromLatin1(c.corrected));
  }
  EXPECT_TRUE(dialogs_.asked().isEmpty());
  EXPECT_FALSE(n.events.contains("word found 0 3"));
}

TEST_F(SpellCheckerTest, ChangesReplaceRangesInPlaceKeepingTheFormatting) {
  SpellChecker checker;
  buildAutoReplaceList(checker);
  QTextDocument doc;
  // Each misspelled word has a format of its own, so text put in with the wrong format would show.
  doc.setHtml("<p><b>Teh</b> quick <i>borwn</i> fox</p><p>jumps <u>adn</u> runs</p>");
  // The one prepared answer is for "borwn". "Teh" and "adn" come from the pairs; a question about
  // either would find no answer, cancel the check and leave fewer than three changes.
  dialogs_.choose("Change", "brown");
  checker.setWindow(nullptr);
  checker.setStartPosition(0);
  checker.setPreCheck(-1);
  checker.setText(QString());
  // toPlainText gives one character for each paragraph break, so a position in the checked text is
  // also a position in the document.
  checker.setText(doc.toPlainText());  // checks at once
  ASSERT_EQ(checker.changeCount(), 3);

  applySpellChanges(doc, checker.changes());
  EXPECT_EQ(doc.toPlainText(), checker.text());
  EXPECT_EQ(doc.toPlainText(), "The quick brown fox\njumps and runs");
  EXPECT_EQ(doc.blockCount(), 2);
  auto formatAt = [&](int position) {
    QTextCursor c(&doc);
    c.setPosition(position + 1);  // the format of the character before the cursor
    return c.charFormat();
  };
  // In the corrected text "The" starts at 0, "quick" at 4 and "brown" at 10. The paragraph break
  // is at 19, "jumps" starts at 20 and "and" at 26.
  EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);
  EXPECT_TRUE(formatAt(10).fontItalic());
  EXPECT_FALSE(formatAt(4).fontItalic());
  EXPECT_TRUE(formatAt(26).fontUnderline());
}

TEST_F(SpellCheckerTest, PreCheckSwitchDecidesWhenTheTextIsChecked) {
  SpellChecker checker;
  Notifications n(checker);
  checker.setPreCheck(1);
  checker.setText("meating");
  EXPECT_TRUE(n.events.isEmpty());

  checker.setPreCheck(-1);
  // An empty text set with the switch at -1 starts no check, so not even the closing signals come,
  // whereas calling check on an empty text raises them.
  checker.setText(QString());  // nothing to check
  EXPECT_TRUE(n.events.isEmpty());
  dialogs_.choose("Ignore");
  checker.setText("meating");
  // One ignored word gives five: word found, user action, dialog closed, text finished and check
  // ended.
  EXPECT_EQ(n.events.size(), 5);
}

TEST_F(SpellCheckerTest, CheckBeginsAtTheStartPosition) {
  SpellChecker checker;
  dialogs_.choose("Ignore");
  // "meating " takes positions 0 to 7, so the check starts at the first letter of "abuot" and
  // passes over the misspelled word before it.
  checker.setStartPosition(8);
  checkText(checker, "meating abuot");
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"abuot"});
}

TEST_F(SpellCheckerTest, ACheckStartedFromANotificationDoesNothing) {
  SpellChecker checker;
  // Starts at -1, so that the 0 expected below proves the handler ran and the inner check returned
  // at once.
  int inner = -1;
  QObject::connect(&checker, &SpellChecker::wordFound, &checker, [&] { inner = checker.check(); });
  dialogs_.choose("Ignore");
  checkText(checker, "meating");
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(dialogs_.asked().size(), 1);
}

// Splitting at digits or apostrophes would leave pieces such as "nd", "pm" or "Don" to be looked
// up on their own.
TEST_F(SpellCheckerTest, WordsWithDigitsAndApostrophesAreWholeWords) {
  SpellChecker checker;
  checkText(checker, "Don't forget the 2nd and 3rd item, O'Brien's order of 12pm.");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(SpellCheckerTest, AddedWordIsStoredAndAcceptedNextTime) {
  {
    SpellChecker checker;
    Notifications n(checker);
    dialogs_.choose("Add");
    checkText(checker, "Ask Quillmerian now");
    // The first event is the word found, so the answer's code is the second.
    EXPECT_EQ(n.events[1], "user action 5");
    EXPECT_EQ(readFile("CustomDict1.dct"), QByteArray("Quillmerian\r\n"));
    EXPECT_TRUE(checker.isCorrect("QUILLMERIAN"));
  }
  // Drops the question recorded in the first part, so the last expectation speaks only of the
  // second check.
  dialogs_.clear();
  SpellChecker next;
  EXPECT_EQ(next.customWords(), QStringList{"Quillmerian"});
  checkText(next, "Ask Quillmerian now");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(SpellCheckerTest, CustomListIsReadInCodePage1252AndShared) {
  // One word to a line, each ended by 0d 0a. The byte eb is ë in code page 1252; read as UTF-8 it
  // would not give that letter.
  writeFile("customdict1.DCT", test::hex("7a 6f 72 62 6c 61 74 0d 0a 51 75 69 6c 6c 6d eb 72 65 0d 0a"));
  SpellChecker checker;
  EXPECT_EQ(checker.customWords(), (QStringList{"zorblat", "Quillm\u00ebre"}));
  // A list word in small letters is also accepted with a capital first letter or entirely in
  // capitals, but not in a mixed form such as "zORBLAT".
  EXPECT_TRUE(checker.isCorrect("zorblat"));
  EXPECT_TRUE(checker.isCorrect("Zorblat"));
  EXPECT_TRUE(checker.isCorrect("ZORBLAT"));
  EXPECT_FALSE(checker.isCorrect("zORBLAT"));
  EXPECT_TRUE(checker.isCorrect("Quillm\u00ebre"));

  // A word added through one screen's checker is known at once to the others.
  SpellChecker other;
  EXPECT_TRUE(checker.addWord("Frobnix"));
  EXPECT_TRUE(other.isCorrect("Frobnix"));
  // The existing file is rewritten under its own spelling of the name.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"customdict1.DCT"});
  // The bytes already in the file stay as they were, and the new word is added at the end as a
  // line of its own.
  EXPECT_EQ(readFile("CustomDict1.dct"),
            test::hex("7a 6f 72 62 6c 61 74 0d 0a 51 75 69 6c 6c 6d eb 72 65 0d 0a") + "Frobnix\r\n");
}

TEST_F(SpellCheckerTest, AWordThatCannotBeStoredIsToldAndStillKnown) {
  // The folder doesn't exist, so the custom list cannot be written there.
  ProgramFolder::setPath(QDir(folder_.path()).filePath("missing/folder"));
  SpellChecker checker;
  // Two answers are needed: Add for the spelling dialog, then OK for the message that reports the
  // failure.
  dialogs_.choose("Add").answer(AnswerOk);
  checkText(checker, "Quillmerian");
  ASSERT_EQ(dialogs_.asked().size(), 2);
  EXPECT_EQ(dialogs_.asked()[1].kind, "message");
  EXPECT_TRUE(dialogs_.asked()[1].text.startsWith("The word \"Quillmerian\" could not be added"));
  EXPECT_EQ(dialogs_.asked()[1].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(checker.isCorrect("Quillmerian"));
}

TEST_F(SpellCheckerTest, WithoutADictionaryOnlyThePairsCorrect) {
  SpellChecker checker(QDir(folder_.path()).filePath("none/en_XX"));
  buildAutoReplaceList(checker);
  EXPECT_FALSE(checker.dictionaryLoaded());
  // With no dictionary to look in, "meating" is neither reported nor changed, while the pairs
  // still correct "abbout" and "teh".
  checkText(checker, "meating abbout teh plan");
  EXPECT_EQ(checker.text(), "meating about the plan");
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

}  // namespace
}  // namespace qm
