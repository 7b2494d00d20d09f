// The editing tools of the document panel: font, insertion points, alignment, the change
// rule, the clipboard, the menu forwards, the spell check and the thesaurus.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "frame/contexthelp.h"
#include "panelhost.h"
#include "platform/richtext/richtextclipboard.h"
#include "support/clipboardrefusal.h"
#include "support/fixture.h"

namespace qm {
namespace {

// The scripted dialogs, also keeping the font a font dialog starts from and running a look
// at the screen while a dialog of the program's own is asked.
class WatchingDialogs : public ScriptedDialogs {
 public:
  // Notes the font handed to the dialog, then lets the scripted base class answer. A test can so
  // check both ends of one call: what the panel offered and what it did with the reply.
  std::optional<FontChoice> font(const FontChoice& initial, const QString& title, double minSize,
                                 double maxSize) override {
    startFont = initial;
    return ScriptedDialogs::font(initial, title, minSize, maxSize);
  }
  // The hook runs before the scripted answer is given, so it sees the editor exactly as it stands
  // when the dialog would appear. With no hook set the call goes straight to the base class.
  DialogAnswer custom(const QString& kind, const QString& text, const QString& title,
                      const std::function<DialogAnswer()>& show) override {
    if (whileAsked) whileAsked();
    return ScriptedDialogs::custom(kind, text, title, show);
  }
  // Empty until a font dialog has been asked, which lets a test assert that the dialog came up at
  // all before it reads the font.
  std::optional<FontChoice> startFont;
  std::function<void()> whileAsked;
};

// Runs a document panel inside a PanelHost with section 4 and view code 5 set, a pair under which
// an edit sets the unsaved mark to 1. Tests that need another state overwrite these values
// themselves.
class EditingToolsTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    // This dialogs_ hides the member of the same name that the base fixture has, so it must be
    // installed here for the panel's questions to reach the watching version.
    Dialogs::install(&dialogs_);
    host_ = std::make_unique<test::PanelHost>();
    panel_ = host_->panel;
    // A document shown in the document view of the policies.
    host_->section = 4;
    panel_->DocumentViewCode = 5;
  }
  void TearDown() override {
    // The host goes first, so the panel is destroyed while the base fixture is still set up. The
    // help window is reached through static calls and is not part of the host, so it needs its own
    // close or it could show up in a later test.
    host_.reset();
    ContextHelp::closeWindow();
    QmTest::TearDown();
  }
  RichTextBox& editor() { return host_->editor(); }
  // Two paragraphs: a bold, centred title and a plain right-aligned line.
  void formattedDocument(const QString& line = "The documnet about the polcy.") {
    // The title takes positions 0 to 11 and the line break position 12, so the second paragraph
    // starts at 13. Selecting 0 for 12 covers just the title, and position 14 lies inside the
    // second line. The edits set the unsaved mark, which is why the flag is put back to 0 at the
    // end.
    editor().setText("Policy Title\n" + line);
    editor().setSelectionStart(0);
    editor().setSelectionLength(12);
    editor().setSelectionBold(true);
    editor().setSelectionFontSize(18);
    editor().setSelectionAlignment(RichTextBox::AlignCentre);
    editor().setSelectionStart(14);
    editor().setSelectionAlignment(RichTextBox::AlignRight);
    host_->flag = 0;
  }

  WatchingDialogs dialogs_;
  std::unique_ptr<test::PanelHost> host_;
  DocumentPanel* panel_ = nullptr;
};

TEST_F(EditingToolsTest, FontDialogStartsFromTheSelectionAndAppliesToIt) {
  formattedDocument();
  editor().setSelectionStart(0);
  editor().setSelectionLength(6);
  // The choice turns bold off and italic on, the reverse of the bold title, so the test sees
  // attributes both removed and added. The starting size of 18 comes from the selected title, not
  // from the base font.
  FontChoice chosen{"Arial", 14, false, true, true, false, QColor(0, 0, 255)};
  dialogs_.pickFont(chosen);
  panel_->ChooseEditorFont();
  ASSERT_TRUE(dialogs_.startFont);
  EXPECT_TRUE(dialogs_.startFont->bold);
  EXPECT_EQ(dialogs_.startFont->size, 18);
  EXPECT_EQ(editor().selectionStart(), 0);
  EXPECT_EQ(editor().selectionLength(), 6);
  EXPECT_EQ(editor().selectionFontName(), "Arial");
  EXPECT_EQ(editor().selectionItalic(), true);
  EXPECT_EQ(editor().selectionBold(), false);
  EXPECT_EQ(editor().selectionColour(), QColor(0, 0, 255));
  EXPECT_EQ(host_->flag, 1);
  EXPECT_FALSE(editor().hideSelection());
  // Cancel changes nothing.
  const QByteArray before = editor().rtf();
  dialogs_.cancel();
  panel_->ChooseEditorFont();
  EXPECT_EQ(editor().rtf(), before);
  EXPECT_EQ(editor().selectionLength(), 6);
}

// With nothing selected the chosen font must wait for the next typing. The caret is at 5, the end
// of "Plain", so the typed "Bold" takes positions 5 to 8 in the new font while 0 to 4 keep the old
// one.
TEST_F(EditingToolsTest, FontDialogWithoutSelectionStartsFromTheBaseFontAndAppliesToTheNextText) {
  editor().setText("Plain");
  editor().setSelectionStart(5);
  dialogs_.pickFont(FontChoice{"Arial", 20, true, false, false, false, QColor(0, 0, 0)});
  panel_->ChooseEditorFont();
  ASSERT_TRUE(dialogs_.startFont);
  EXPECT_EQ(dialogs_.startFont->name, editor().baseFont().family());
  EXPECT_FALSE(dialogs_.startFont->bold);
  // Real key events are needed here: the font belongs to the caret's typing format, which typed
  // characters pick up.
  QTest::keyClicks(editor().textEdit(), "Bold");
  editor().setSelectionStart(5);
  editor().setSelectionLength(4);
  EXPECT_EQ(editor().selectionBold(), true);
  EXPECT_EQ(editor().selectionFontSize(), 20);
  editor().setSelectionStart(0);
  editor().setSelectionLength(5);
  EXPECT_EQ(editor().selectionBold(), false);
}

TEST_F(EditingToolsTest, FindNextInsertionPointStopsAtEachReachableMarker) {
  struct Step {
    int found;  // selection start after the press; -1: the end message
  };
  struct Case {
    QString text;
    int start;
    QList<int> steps;
  };
  // Traced for the first text: the marker at 2 moves the search start to 5, the one at 8 moves it
  // to 11 and so passes over the second "<" at 9, and the one at 15 moves it to 18, the length of
  // the text. The next press then gives the end message, sets the start to 1 and the press after
  // finds 2 again.
  const Case cases[] = {
      // A marker two characters after another is skipped; the end restarts at position 1.
      {"x <P> y <<Q> z <R>", 0, {2, 8, 15, -1, 2}},
      // A marker at the first character is never found.
      {"<A> and <B>", 0, {-1, 8, -1}},
      {"", 1, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    editor().setText(c.text);
    // The start is set just once for each text. The steps after the first depend on the value that
    // the previous press left behind.
    panel_->InsertionSearchStart = c.start;
    for (int expected : c.steps) {
      dialogs_.clear();
      panel_->FindNextInsertionPoint();
      if (expected < 0) {
        EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Search has reached the end of the document."});
        EXPECT_EQ(dialogs_.asked().value(0).title, "Search Document");
        EXPECT_EQ(panel_->InsertionSearchStart, 1);
        EXPECT_TRUE(editor().hideSelection());
      } else {
        EXPECT_TRUE(dialogs_.asked().isEmpty());
        EXPECT_EQ(editor().selectionStart(), expected);
        EXPECT_EQ(editor().selectedText(), "<");
        // The next search begins three characters after the found "<", so a marker at 8 gives 11.
        EXPECT_EQ(panel_->InsertionSearchStart, expected + 3);
      }
    }
  }
}

TEST_F(EditingToolsTest, AlignmentOptionsSetAndFollowTheParagraphs) {
  formattedDocument();
  // Moving the caret is enough to update the options. Position 2 is in the centred title and
  // position 20 in the right-aligned line; option 0 stands for left, 1 for centre and 2 for right.
  editor().setSelectionStart(2);
  EXPECT_TRUE(panel_->SSOption8(1)->isChecked());
  editor().setSelectionStart(20);
  EXPECT_TRUE(panel_->SSOption8(2)->isChecked());
  // Qt ignores click() on a disabled button, so without this the three clicks below would change
  // nothing.
  panel_->SSFrame4()->setEnabled(true);  // as a view enables it
  panel_->SSOption8(0)->click();
  EXPECT_EQ(editor().selectionAlignment(), RichTextBox::AlignLeft);
  panel_->SSOption8(1)->click();
  EXPECT_EQ(editor().selectionAlignment(), RichTextBox::AlignCentre);
  panel_->SSOption8(2)->click();
  EXPECT_EQ(editor().selectionAlignment(), RichTextBox::AlignRight);
  // A selection over a centred and a right-aligned paragraph ticks none.
  editor().setSelectionStart(0);
  editor().setSelectionAlignment(RichTextBox::AlignCentre);
  editor().setSelectionStart(0);
  // Twenty characters from 0 run past the line break at 12 into the second paragraph, so the
  // selection has no single alignment to show.
  editor().setSelectionLength(20);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(panel_->SSOption8(i)->isChecked()) << i;
}

TEST_F(EditingToolsTest, ChangesMarkTheDocumentByTheRule) {
  struct Case {
    const char* name;
    int section, viewCode, marker, flagBefore, flagAfter;
  };
  // A marker other than 0 leaves the flag alone and is used up by that one change. Otherwise the
  // section and view decide: section 2 with view code 0 clears even a flag of 1, while the other
  // rows set 1, also over an earlier 22.
  const Case cases[] = {
      {"a program load", 4, 5, 9, 0, 0},
      {"no view", 2, 0, 0, 1, 0},
      {"document view", 3, 5, 0, 0, 1},
      {"comments view", 2, 4, 0, 0, 1},
      {"additional document", 7, 0, 0, 0, 1},
      {"plan", 8, 0, 0, 0, 1},
      {"report", 11, 0, 0, 22, 1},
  };
  for (const Case& c : cases) {
    host_->section = c.section;
    panel_->DocumentViewCode = c.viewCode;
    panel_->SkipNextChangeMarker = c.marker;
    host_->flag = c.flagBefore;
    // The case name doubles as the new text, so each row really changes the document and the rule
    // runs.
    editor().setText(c.name);
    EXPECT_EQ(host_->flag, c.flagAfter) << c.name;
    EXPECT_EQ(panel_->SkipNextChangeMarker, 0) << c.name;
  }
}

TEST_F(EditingToolsTest, CopyPutsTheWholeDocumentOnTheClipboardAsRtf) {
  formattedDocument();
  editor().setSelectionStart(3);
  editor().setSelectionLength(2);
  // Emptied first, so that data left from an earlier copy cannot satisfy the checks.
  QApplication::clipboard()->clear();
  panel_->CopyDocumentToClipboard();
  const QMimeData* m = QApplication::clipboard()->mimeData();
  ASSERT_NE(m, nullptr);
  // Only two characters are selected, yet each format must hold the RTF of the whole document.
  for (const QString& type : richTextMimeTypes()) EXPECT_EQ(m->data(type), editor().rtf()) << type.toStdString();
  EXPECT_TRUE(m->data("text/rtf").contains("\\b Policy Title"));
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"A copy has been copied to the Windows Clipboard."});
  EXPECT_EQ(dialogs_.asked().value(0).title, "Copy Option");
}

TEST_F(EditingToolsTest, MenuForwardsOnlyBeepWhileThePrintOptionsShow) {
  editor().setText("word");
  editor().setSelectionStart(0);
  editor().setSelectionLength(4);
  // The selected word gives the font and thesaurus commands something to work on, so the lack of a
  // dialog comes from the print options and not from an empty selection.
  host_->printOptions = true;
  const int before = beepCount();
  panel_->MenuFontSelect();
  panel_->MenuSave();
  panel_->MenuThesaurus();
  panel_->SpellCheckMenu();
  EXPECT_EQ(beepCount(), before + 4);
  EXPECT_TRUE(dialogs_.asked().isEmpty());
}

TEST_F(EditingToolsTest, SpellCheckCorrectsInPlaceAndKeepsTheFormatting) {
  formattedDocument();
  QStringList selectedWhileAsked;
  dialogs_.whileAsked = [&] { selectedWhileAsked << editor().selectedText(); };
  // Help does not settle the word: the help window opens and the same word is asked about again.
  // That is why "documnet" is recorded twice before "polcy".
  dialogs_.choose("Help").choose("Change", "document").choose("Change", "policy");
  panel_->SpellCheckDocument();
  EXPECT_EQ(selectedWhileAsked, (QStringList{"documnet", "documnet", "polcy"}));
  EXPECT_EQ(editor().text(), "Policy Title\nThe document about the policy.");
  ASSERT_NE(ContextHelp::window(), nullptr);
  EXPECT_EQ(ContextHelp::window()->topic(), 5050);
  // The title keeps its bold size and centring, the line its right alignment.
  editor().setSelectionStart(0);
  editor().setSelectionLength(12);
  EXPECT_EQ(editor().selectionBold(), true);
  EXPECT_EQ(editor().selectionFontSize(), 18);
  EXPECT_EQ(editor().selectionAlignment(), RichTextBox::AlignCentre);
  // "policy" is one letter longer than "polcy", but both corrections lie in the second paragraph,
  // so position 20 is still inside it.
  editor().setSelectionStart(20);
  EXPECT_EQ(editor().selectionAlignment(), RichTextBox::AlignRight);
  EXPECT_EQ(host_->flag, 1);
  const QStringList messages = dialogs_.askedTexts();
  EXPECT_EQ(messages.last(), "Spell Check has been canceled or has reached the end of your document");
}

TEST_F(EditingToolsTest, SpellCheckWithoutMistakesStillEndsWithItsMessage) {
  formattedDocument("The document about the policy.");
  const QByteArray before = editor().rtf();
  panel_->SpellCheckDocument();
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{"Spell Check has been canceled or has reached the end of your document"});
  EXPECT_EQ(editor().rtf(), before);
  // The check leaves the caret at 1 with nothing selected, and the flag stays 0 because no word
  // was replaced.
  EXPECT_EQ(editor().selectionStart(), 1);
  EXPECT_EQ(editor().selectionLength(), 0);
  EXPECT_EQ(host_->flag, 0);
}

TEST_F(EditingToolsTest, ThesaurusLooksUpTheSelectedWordWithoutTrailingMarks) {
  editor().setText("A large, bright room.");
  // Nothing is selected yet, so the panel asks for a word instead of opening the lookup.
  panel_->LookUpThesaurus();
  EXPECT_EQ(dialogs_.askedTexts(), QStringList{"Please highlight word you desire to look up!"});
  EXPECT_EQ(dialogs_.asked().value(0).title, "Thesaurus");
  dialogs_.clear();
  editor().setSelectionStart(2);
  // The comma and the blank are stripped before the lookup, so the dialog is asked about "large".
  // Cancelling leaves the text as it was.
  editor().setSelectionLength(7);  // "large, "
  dialogs_.cancel();
  panel_->LookUpThesaurus();
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].text, "large");
  EXPECT_EQ(editor().text(), "A large, bright room.");
  editor().setSelectionStart(2);
  editor().setSelectionLength(6);  // "large,"
  // Only the word itself is replaced. The comma was part of the selection but stays, giving
  // "huge," and not "huge".
  dialogs_.choose("Replace", "huge");
  panel_->LookUpThesaurus();
  EXPECT_EQ(editor().text(), "A huge, bright room.");
}

}  // namespace
TEST_F(EditingToolsTest, CopyThatDoesNotReachTheClipboardSaysSo) {
  formattedDocument();
  dialogs_.clear();
  {
    // The refusal lasts for this block, so only the copy runs under it. The failure message must
    // then be the sole one, without the usual notice that a copy was made.
    test::ClipboardRefusal refusal;
    panel_->CopyDocumentToClipboard();
  }
  EXPECT_EQ(dialogs_.askedTexts(),
            QStringList{"The copy to the Clipboard has failed: the Clipboard does not hold the document."});
}

}  // namespace qm
