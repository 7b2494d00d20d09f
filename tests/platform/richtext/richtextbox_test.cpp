/*
 * Drives a RichTextBox through its own calls and through simulated keys and mouse events on its
 * inner text editor, then checks the text, selection, formatting, signals, files and clipboard
 * that result. The tests share one fixture, which gives them a fresh box with a known base font
 * and size; those that need a second document or a parent window build their own boxes. Positions
 * passed to the box count characters of text(), with one character for each paragraph end, so
 * expected numbers can be worked out from the strings. Signal spies are created after the setup
 * steps of a test, because they count from the moment they exist. The clipboard outlives a single
 * test, so tests that read it fill it first.
 */
#include "platform/richtext/richtextbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "docview.h"
#include "platform/richtext/richtextclipboard.h"
#include "platform/richtext/rtfimages.h"
#include "support/fixture.h"
#include "support/printers.h"

namespace qm {
namespace {

using test::fixture;

class RichTextBoxTest : public test::QmTest {
 protected:
  // The base font is fixed here because text without formatting of its own reads back with it:
  // tests expect Times New Roman at 12 points after plain text is written. The size gives the box
  // a definite area for drawing and mouse positions.
  void SetUp() override {
    QmTest::SetUp();
    box_.setBaseFont(QFont(QStringLiteral("Times New Roman"), 12));
    box_.resize(300, 200);
  }

  // The start must be set first: setting it collapses the selection to a caret, so a length set
  // earlier would be lost. The two calls can therefore count as two selection changes.
  void select(int start, int length) {
    box_.setSelectionStart(start);
    box_.setSelectionLength(length);
  }

  // Sends real key events to the inner editor, so the text passes through locking and key
  // reporting as a user's typing would, unlike setSelectedText, which is a change by the program.
  void type(const QString& keys) { QTest::keyClicks(box_.textEdit(), keys); }

  RichTextBox box_;
};

// Three runs: "ab" Arial 10, "cd" Arial 10 bold red, "ef" Courier New 14 italic.
const char kRuns[] = R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\colortbl;\red255\green0\blue0;})"
                     R"(\f0\fs20 ab\b\cf1 cd\b0\cf0\f1\fs28\i ef})";

TEST_F(RichTextBoxTest, PlainTextCountsOneCharacterForEachParagraphEnd) {
  box_.setRtf(fixture("wordpad.rtf"));
  const QString text = box_.text();
  EXPECT_EQ(text, QString::fromUtf16(u"Plain bold italic under struck\nCentred red Arial 14\n"
                                     u"Right\ttabbed\nnext line\ncaf\u00e9 \u20ac done"));
  // Positions in the plain text are positions in the control.
  EXPECT_EQ(box_.find(QStringLiteral("café")), text.indexOf(u"café"));
  EXPECT_EQ(box_.selectedText(), u"café");
  // The first line has 30 characters and its end counts as one, so 36 characters reach 5 into the
  // second line: 30 + 1 + 5, ending at "Centr".
  select(0, 36);
  EXPECT_EQ(box_.selectedText(), u"Plain bold italic under struck\nCentr");
}

TEST_F(RichTextBoxTest, WritingThePlainTextDropsAllFormatting) {
  box_.setRtf(kRuns);
  QSignalSpy changed(&box_, &RichTextBox::textChanged);
  // Mixes the three forms of line end. Each becomes a single paragraph end, the CR LF pair
  // included, which gives four blocks and not five.
  box_.setText(QStringLiteral("one\r\ntwo\rthree\nfour"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(box_.text(), u"one\ntwo\nthree\nfour");
  EXPECT_EQ(box_.document()->blockCount(), 4);
  EXPECT_EQ(box_.selectionStart(), 0);
  // Selects everything, 3 + 1 + 3 + 1 + 5 + 1 + 4 = 18 characters, so that one leftover run from
  // the RTF would make a property read as mixed and fail.
  select(0, 18);
  EXPECT_EQ(box_.selectionFontName(), u"Times New Roman");
  EXPECT_EQ(box_.selectionFontSize(), 12.0);
  EXPECT_EQ(box_.selectionBold(), false);
  EXPECT_EQ(box_.selectionItalic(), false);
  // Writing a null string empties the box and is still reported as one change, bringing the count
  // to 2.
  box_.setText(QString());
  EXPECT_EQ(box_.text(), u"");
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(RichTextBoxTest, SelectionStartLengthAndText) {
  box_.setText(QStringLiteral("Hello world\nsecond"));
  box_.setSelectionStart(6);
  EXPECT_EQ(box_.selectionStart(), 6);
  EXPECT_EQ(box_.selectionLength(), 0);
  box_.setSelectionLength(5);
  EXPECT_EQ(box_.selectedText(), u"world");
  box_.setSelectionLength(100);  // held within the text
  EXPECT_EQ(box_.selectionLength(), 12);
  EXPECT_EQ(box_.selectedText(), u"world\nsecond");
  // Positions outside the text are held to its ends instead of being refused: -3 becomes 0, and
  // 999 becomes 18, the length of the text (11 + 1 + 6).
  box_.setSelectionStart(-3);
  EXPECT_EQ(box_.selectionStart(), 0);
  box_.setSelectionStart(999);
  EXPECT_EQ(box_.selectionStart(), 18);

  // Writing the selected text replaces it and leaves the caret after it.
  select(6, 5);
  // The five characters at 6 are replaced by five others, so the caret ends at 6 + 5 = 11 with
  // nothing selected.
  box_.setSelectedText(QStringLiteral("there"));
  EXPECT_EQ(box_.text(), u"Hello there\nsecond");
  EXPECT_EQ(box_.selectionStart(), 11);
  EXPECT_EQ(box_.selectionLength(), 0);
  select(5, 0);
  // With an empty selection the write is a plain insertion. The CR LF inside it is turned into one
  // paragraph end, as in setText.
  box_.setSelectedText(QStringLiteral(",\r\nnew line"));
  EXPECT_EQ(box_.text(), u"Hello,\nnew line there\nsecond");
}

TEST_F(RichTextBoxTest, SelectionFormattingReadsNoValueWhenMixed) {
  box_.setRtf(kRuns);
  // An empty optional stands for a property that differs within the selection. It is not the same
  // as false: a selection that is part bold has no bold value at all.
  struct Case {
    int start, length;
    std::optional<QString> name;
    std::optional<double> size;
    std::optional<bool> bold, italic;
    std::optional<QColor> colour;
  };
  const QColor black(0, 0, 0), red(255, 0, 0);
  const QString arial = QStringLiteral("Arial"), courier = QStringLiteral("Courier New");
  // The letters "abcdef" take positions 0 to 5, two to a run. Selection 1+2 is "bc", which crosses
  // from plain to bold red within one font, so name and size still have values while bold and
  // colour do not. RTF sizes are half-points, hence 10 and 14 from fs20 and fs28.
  const Case cases[] = {
      {0, 2, arial, 10.0, false, false, black},
      {2, 2, arial, 10.0, true, false, red},
      {4, 2, courier, 14.0, false, true, black},
      {1, 2, arial, 10.0, std::nullopt, false, std::nullopt},
      {0, 6, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {3, 0, arial, 10.0, true, false, red},  // the caret takes the character before it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selection " << c.start << "+" << c.length);
    select(c.start, c.length);
    EXPECT_EQ(box_.selectionFontName(), c.name);
    EXPECT_EQ(box_.selectionFontSize(), c.size);
    EXPECT_EQ(box_.selectionBold(), c.bold);
    EXPECT_EQ(box_.selectionItalic(), c.italic);
    // No run is underlined or struck through, so these stay a definite false even where the
    // selection spans all three runs.
    EXPECT_EQ(box_.selectionUnderline(), false);
    EXPECT_EQ(box_.selectionStrikethru(), false);
    EXPECT_EQ(box_.selectionColour(), c.colour);
  }
}

TEST_F(RichTextBoxTest, FormattingWrittenToASelection) {
  box_.setText(QStringLiteral("one two three"));
  QSignalSpy changed(&box_, &RichTextBox::textChanged);
  select(4, 3);
  box_.setSelectionFontName(QStringLiteral("Arial"));
  // Sizes are given in points here but written to RTF in half-points, so 20 appears as fs40 in the
  // output checked at the end.
  box_.setSelectionFontSize(20);
  box_.setSelectionBold(true);
  box_.setSelectionItalic(true);
  box_.setSelectionUnderline(true);
  box_.setSelectionStrikethru(true);
  box_.setSelectionColour(QColor(0, 128, 0));
  EXPECT_EQ(changed.count(), 7);  // each is one change of the document
  EXPECT_EQ(box_.selectionFontName(), u"Arial");
  EXPECT_EQ(box_.selectionFontSize(), 20.0);
  EXPECT_EQ(box_.selectionBold(), true);
  EXPECT_EQ(box_.selectionItalic(), true);
  EXPECT_EQ(box_.selectionUnderline(), true);
  EXPECT_EQ(box_.selectionStrikethru(), true);
  EXPECT_EQ(box_.selectionColour(), QColor(0, 128, 0));
  // "one " lies just before the formatted word, so a definite false shows that the formatting did
  // not spread past the selection's start.
  select(0, 4);
  EXPECT_EQ(box_.selectionBold(), false);
  // The formatting is in the RTF.
  EXPECT_TRUE(box_.rtf().contains("\\f1\\fs40\\b\\i\\ul\\strike\\cf1 two"));
}

// With nothing selected, a format change has no text to alter. It is held for the caret, reads
// back from there at once, and reaches the document with the next typed character.
TEST_F(RichTextBoxTest, FormattingWrittenAtTheCaretAppliesToTheTextTypedNext) {
  box_.setText(QStringLiteral("ab"));
  box_.setSelectionStart(1);
  QSignalSpy changed(&box_, &RichTextBox::textChanged);
  box_.setSelectionBold(true);
  box_.setSelectionFontSize(18);
  EXPECT_EQ(changed.count(), 0);  // nothing in the text changed yet
  EXPECT_EQ(box_.selectionBold(), true);
  type(QStringLiteral("X"));
  EXPECT_EQ(box_.text(), u"aXb");
  // Checks the typed X by itself and then the "a" before it, since a format held for the caret
  // must not reach characters that were already there.
  select(1, 1);
  EXPECT_EQ(box_.selectionBold(), true);
  EXPECT_EQ(box_.selectionFontSize(), 18.0);
  select(0, 1);
  EXPECT_EQ(box_.selectionBold(), false);
}

// The box is empty, so the selection properties have no character to read and answer from the base
// font, its weight included.
TEST_F(RichTextBoxTest, BaseFontIsWhatUnformattedTextShows) {
  EXPECT_EQ(box_.baseFont().family(), u"Times New Roman");
  EXPECT_EQ(box_.baseFont().pointSizeF(), 12);
  QFont bold(QStringLiteral("Liberation Sans"), 9);
  bold.setBold(true);
  box_.setBaseFont(bold);
  EXPECT_EQ(box_.baseFont().family(), u"Liberation Sans");
  EXPECT_TRUE(box_.baseFont().bold());
  EXPECT_EQ(box_.selectionFontName(), u"Liberation Sans");
  EXPECT_EQ(box_.selectionBold(), true);
}

// The codes are 0 for left, 1 for right and 2 for centre; mixed or justified paragraphs give no
// value. The text is "aa\nbb\ncc\ndd\nee", so the paragraphs start at 0, 3, 6, 9 and 12.
TEST_F(RichTextBoxTest, AlignmentCodes) {
  // Paragraphs: 0 left "aa", 1 centre "bb", 2 right "cc", 3 right "dd", 4 justified "ee".
  box_.setRtf(R"({\rtf1 aa\par\qc bb\par\pard\qr cc\par dd\par\pard\qj ee})");
  struct Case {
    int start, length;
    std::optional<int> code;
  };
  // A selection that ends exactly at the start of a paragraph does not include it: 0+3 stops at
  // position 3, before "bb", and is still left. One character more, 0+4, takes in the centred
  // paragraph and becomes mixed.
  const Case cases[] = {
      {0, 0, 0},
      {1, 1, 0},
      {3, 0, 2},
      {6, 2, 1},
      {6, 5, 1},
      {0, 3, 0},              // the first paragraph with its end
      {0, 4, std::nullopt},   // left and centre: mixed
      {12, 2, std::nullopt},  // justified is none of the three
      {0, 14, std::nullopt},
  };
  for (const Case& c : cases) {
    select(c.start, c.length);
    EXPECT_EQ(box_.selectionAlignment(), c.code) << "selection " << c.start << "+" << c.length;
  }

  QSignalSpy changed(&box_, &RichTextBox::textChanged);
  select(1, 4);  // touches paragraphs 0 and 1
  box_.setSelectionAlignment(RichTextBox::AlignRight);
  EXPECT_EQ(box_.selectionAlignment(), 1);
  EXPECT_EQ(changed.count(), 1);
  // Position 13 is a caret inside the last paragraph, "ee". Alignment belongs to whole paragraphs,
  // so no selection is needed to change it.
  box_.setSelectionStart(13);
  box_.setSelectionAlignment(RichTextBox::AlignCentre);
  EXPECT_EQ(box_.selectionAlignment(), 2);
  box_.setSelectionAlignment(7);  // not a code: nothing changes
  EXPECT_EQ(box_.selectionAlignment(), 2);
  box_.setSelectionAlignment(RichTextBox::AlignLeft);
  EXPECT_EQ(box_.selectionAlignment(), 0);
  // Reads the paragraphs from the document itself, independently of selectionAlignment. Paragraph
  // 2 was right-aligned from the start and lies outside the selection that was changed, so it must
  // still be 1.
  const auto paras = test::paragraphs(*box_.document());
  ASSERT_EQ(paras.size(), 5);
  EXPECT_EQ(paras[0].align, 1);
  EXPECT_EQ(paras[1].align, 1);
  EXPECT_EQ(paras[2].align, 1);
  EXPECT_EQ(paras[4].align, 0);
}

// The search ignores case. An end of -1 means the end of the text, a negative start counts as 0,
// and empty search text or an end before the start finds nothing.
TEST_F(RichTextBoxTest, FindGivesThePositionOrMinusOne) {
  EXPECT_EQ(box_.find(QStringLiteral("<")), -1);  // an empty editor
  box_.setText(QStringLiteral("<Name> and <Date>, NAME"));
  struct Case {
    const char* text;
    int start, end, found;
  };
  // The end is exclusive and the whole match must fit before it. "Date" takes positions 12 to 15,
  // so an end of 16 finds it and 15 does not. Searching for "name" from 2 passes the match at 1
  // and gives 19, where "NAME" starts.
  const Case cases[] = {
      {"<", 0, -1, 0},     {"<", 1, -1, 11},    {"<", 12, -1, -1},   {"name", 0, -1, 1},
      {"name", 2, -1, 19}, {"Date", 0, 16, 12}, {"Date", 0, 15, -1}, {"zzz", 0, -1, -1},
      {"", 0, -1, -1},     {"<", 23, -1, -1},   {"<", -5, -1, 0},    {"<", 5, 3, -1},
  };
  for (const Case& c : cases) {
    // Puts the selection back to a known place that is none of the expected matches, so a failed
    // search that moved it would show, and one case cannot affect the next.
    select(2, 1);
    const int found = box_.find(QString::fromLatin1(c.text), c.start, c.end);
    EXPECT_EQ(found, c.found) << c.text << " from " << c.start << " to " << c.end;
    if (found >= 0) {  // the match is selected
      EXPECT_EQ(box_.selectionStart(), found);
      EXPECT_EQ(box_.selectionLength(), int(strlen(c.text)));
    } else {  // the selection stays
      EXPECT_EQ(box_.selectionStart(), 2);
      EXPECT_EQ(box_.selectionLength(), 1);
    }
  }
}

TEST_F(RichTextBoxTest, LockedRefusesTypingButNotProgramChanges) {
  box_.setText(QStringLiteral("fixed"));
  box_.setLocked(true);
  EXPECT_TRUE(box_.isLocked());
  QSignalSpy keys(&box_, &RichTextBox::keyDown);
  box_.setSelectionStart(5);
  type(QStringLiteral("abc"));
  QTest::keyClick(box_.textEdit(), Qt::Key_Backspace);
  QTest::keyClick(box_.textEdit(), Qt::Key_Return);
  select(0, 5);
  QTest::keyClick(box_.textEdit(), Qt::Key_Delete);
  // Gives the paste something to insert; with an empty clipboard the text would stay the same even
  // if the box accepted it.
  QApplication::clipboard()->setText(QStringLiteral("pasted"));
  QTest::keyClick(box_.textEdit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box_.text(), u"fixed");
  // The count is a, b, c, Backspace, Return, Delete, then Ctrl and V, which makes 8.
  EXPECT_EQ(keys.count(), 8);  // the keys (Ctrl among them) are still reported

  // The selection 0+5 made before the refused Delete still stands, so this replaces the whole of
  // "fixed". Locking stops the user's input, not calls by the program.
  box_.setSelectedText(QStringLiteral("changed"));
  select(0, 7);
  box_.setSelectionBold(true);
  EXPECT_EQ(box_.selectionBold(), true);
  box_.setText(box_.text() + QStringLiteral(" by the program"));
  EXPECT_EQ(box_.text(), u"changed by the program");

  box_.setLocked(false);
  box_.setSelectionStart(7);
  type(QStringLiteral("!"));
  EXPECT_EQ(box_.text(), u"changed! by the program");
}

TEST_F(RichTextBoxTest, TheEditMenuIsOffUntilSwitchedOn) {
  EXPECT_FALSE(box_.hasEditMenu());
  EXPECT_EQ(box_.textEdit()->contextMenuPolicy(), Qt::NoContextMenu);
  box_.setLocked(true);
  box_.setEditMenu(true);
  EXPECT_TRUE(box_.hasEditMenu());
  EXPECT_EQ(box_.textEdit()->contextMenuPolicy(), Qt::DefaultContextMenu);
  // What the menu of a locked box offers: copying out, never editing.
  std::unique_ptr<QMenu> menu(box_.textEdit()->createStandardContextMenu());
  // Menu texts carry an ampersand for the access key and, after a tab, the shortcut. Both are
  // stripped so that entries can be compared by their plain names.
  QStringList items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items << a->text().remove(u'&').section(u'\t', 0, 0);
  EXPECT_TRUE(items.contains(QStringLiteral("Copy")));
  EXPECT_TRUE(items.contains(QStringLiteral("Select All")));
  EXPECT_FALSE(items.contains(QStringLiteral("Paste")));
  EXPECT_FALSE(items.contains(QStringLiteral("Cut")));
  box_.setEditMenu(false);
  EXPECT_EQ(box_.textEdit()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(RichTextBoxTest, ALoadIsOneChangeAndAFailedLoadIsNone) {
  box_.setRtf(fixture("word.rtf"));
  // Moves the caret away from 0, so that its return to the start by the load is a real selection
  // change for the spy to count.
  box_.setSelectionStart(4);
  writeFile(QStringLiteral("Policy1.Fl2"), fixture("wordpad.rtf"));
  QSignalSpy changed(&box_, &RichTextBox::textChanged);
  QSignalSpy moved(&box_, &RichTextBox::selectionChanged);
  EXPECT_TRUE(box_.loadFile(path(QStringLiteral("Policy1.Fl2"))));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(moved.count(), 1);
  EXPECT_EQ(box_.selectionStart(), 0);
  EXPECT_TRUE(box_.text().startsWith(u"Plain bold"));

  // The file does not exist. The earlier content must stay and no change may be signalled, so the
  // count remains 1.
  EXPECT_FALSE(box_.loadFile(path(QStringLiteral("Missing.Fl2"))));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(box_.text().startsWith(u"Plain bold"));
}

TEST_F(RichTextBoxTest, SavesTheWholeContentAsRtf) {
  box_.setRtf(fixture("word.rtf"));
  ASSERT_TRUE(box_.saveFile(path(QStringLiteral("Policy2.Fl2"))));
  EXPECT_EQ(readFile(QStringLiteral("Policy2.Fl2")), box_.rtf());
  RichTextBox other;
  // The second box gets the same base font so that its RTF can be compared byte for byte with that
  // of the first.
  other.setBaseFont(box_.baseFont());
  ASSERT_TRUE(other.loadFile(path(QStringLiteral("Policy2.Fl2"))));
  EXPECT_EQ(other.text(), box_.text());
  EXPECT_EQ(other.rtf(), box_.rtf());

  // The folder is missing, so the file cannot be created. The result must carry a message as well
  // as the failure, so a caller has something to show.
  const WriteResult failed = box_.saveFile(path(QStringLiteral("no such folder/Policy2.Fl2")));
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.error.isEmpty());
}

TEST_F(RichTextBoxTest, ReportsTypingSelectionKeysAndTheRightButton) {
  box_.setText(QStringLiteral("abc"));
  QSignalSpy changed(&box_, &RichTextBox::textChanged);
  QSignalSpy moved(&box_, &RichTextBox::selectionChanged);
  QSignalSpy keys(&box_, &RichTextBox::keyDown);
  QSignalSpy right(&box_, &RichTextBox::rightButtonReleased);

  box_.setSelectionStart(3);
  EXPECT_EQ(moved.count(), 1);
  box_.setSelectionStart(3);  // no move
  EXPECT_EQ(moved.count(), 1);
  // Counts twice: the caret goes from 3 to 0, then the selection grows to two characters, taking
  // the count from 1 to 3.
  select(0, 2);
  EXPECT_EQ(moved.count(), 3);

  box_.setSelectionStart(3);
  type(QStringLiteral("d"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(box_.text(), u"abcd");
  QTest::keyClick(box_.textEdit(), Qt::Key_Tab);
  EXPECT_EQ(box_.text(), u"abcd\t");  // Tab types a tab
  // From here modifiers are involved. A click with Shift or Ctrl also sends the press of that
  // modifier first, so these three calls give five reports and, with d and Tab, seven in all.
  QTest::keyClick(box_.textEdit(), Qt::Key_A, Qt::ShiftModifier);
  QTest::keyClick(box_.textEdit(), Qt::Key_F1);
  QTest::keyClick(box_.textEdit(), Qt::Key_Return, Qt::ControlModifier);
  // A shift key going down is a key of its own, as the user presses it first.
  const std::pair<int, int> expected[] = {{'D', 0}, {9, 0}, {16, 1}, {65, 1}, {112, 0}, {17, 2}, {13, 2}};
  // Each report holds a key code and a modifier value, 1 with Shift and 2 with Ctrl. Letters
  // report their capital's code whether or not Shift is down, so a typed d gives 'D' with 0. The
  // count is asserted because the loop below indexes seven entries.
  ASSERT_EQ(keys.count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(keys[i][0].toInt(), expected[i].first) << "key " << i;
    EXPECT_EQ(keys[i][1].toInt(), expected[i].second) << "key " << i;
  }

  QWidget* viewport = box_.textEdit()->viewport();
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(right.count(), 0);
  QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(10, 12));
  ASSERT_EQ(right.count(), 1);
  // The position is reported in screen coordinates, not those of the viewport, so it can be used
  // directly to place a popup menu.
  EXPECT_EQ(right[0][0].toPoint(), viewport->mapToGlobal(QPoint(10, 12)));
}

TEST_F(RichTextBoxTest, ReportsFocusGainedAndLost) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* box = new RichTextBox;
  auto* other = new QLineEdit;
  // Adding the widgets to the layout makes them children of the window, which then owns them; that
  // is why neither is held by a smart pointer.
  layout->addWidget(box);
  layout->addWidget(other);
  window.show();
  window.activateWindow();
  // A widget has keyboard focus only while its window is active, so without this wait the focus
  // changes below might not be delivered.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The other field takes the focus first, so that focusing the box afterwards is a real change
  // and is counted once.
  other->setFocus();
  QSignalSpy got(box, &RichTextBox::gotFocus);
  QSignalSpy lost(box, &RichTextBox::lostFocus);
  box->setFocus();
  EXPECT_EQ(got.count(), 1);
  // Focus given to the box must land on the inner editor, since that is the widget that receives
  // the keys.
  EXPECT_TRUE(box->textEdit()->hasFocus());
  other->setFocus();
  EXPECT_EQ(lost.count(), 1);
  // A box deleted while it has the focus reports nothing as it goes.
  box->setFocus();
  // Deleting a child by hand also removes it from its parent, so the window does not delete it
  // again.
  delete box;
  EXPECT_EQ(lost.count(), 1);
  EXPECT_TRUE(other->hasFocus() || !window.focusWidget());
}

TEST_F(RichTextBoxTest, HiddenSelectionIsNotDrawnWithoutTheFocus) {
  box_.setText(QStringLiteral("A few words to select in the editor"));
  box_.setSelectionStart(0);
  // The reference image has the caret at 0 and no selection. The box is never shown and so has no
  // focus; a hidden selection must then draw exactly the same pixels.
  const QImage plain = box_.grab().toImage();
  select(0, 20);
  EXPECT_TRUE(box_.hideSelection());
  EXPECT_EQ(box_.grab().toImage(), plain);
  box_.setHideSelection(false);
  EXPECT_NE(box_.grab().toImage(), plain);
  EXPECT_EQ(box_.selectionLength(), 20);  // hiding never changes the selection
}

TEST_F(RichTextBoxTest, CopiesTheWholeDocumentToTheClipboard) {
  box_.setRtf(fixture("wordpad.rtf"));
  select(0, 5);  // the selection does not matter
  // Puts known text on the clipboard, so that data left by an earlier copy cannot make the checks
  // pass.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  box_.copyAllToClipboard();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  for (const QString& type :
       {QStringLiteral("text/rtf"), QStringLiteral("text/richtext"), QStringLiteral("application/rtf")}) {
    EXPECT_EQ(data->data(type), box_.rtf()) << type.toStdString();
  }
  EXPECT_EQ(data->text(), box_.text());
  // Ties the three names spelled out above to the list the code itself offers; a type added there
  // would fail here until it is checked too.
  EXPECT_EQ(richTextMimeTypes().size(), 3);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// The search, typing and a change at a position of text() (as the spelling check makes
// them) work inside table cells and keep the table.
TEST_F(RichTextBoxTest, TablesStayWhileFindingTypingAndCorrectingInCells) {
  box_.setRtf(fixture("table-3x3.rtf"));
  const QString before = test::structure(*box_.document());
  ASSERT_TRUE(before.contains(u"table 3x3"));
  // Cells and their paragraphs read as lines of text().
  EXPECT_TRUE(box_.text().contains(u"\nMiddle\nsecond line\n"));
  // The lower-case search matches "Middle" and leaves it selected, so the typing that follows
  // replaces the word inside its cell.
  const int at = box_.find(QStringLiteral("middle"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(box_.selectedText(), u"Middle");
  type(QStringLiteral("Centre"));
  // An index in text() is used directly as a document position, which holds only while cell and
  // paragraph boundaries count as one character in both.
  const int tall = int(box_.text().indexOf(u"Tall"));
  // A separate cursor edits the document without going through the box's selection. Inserting over
  // its selected range replaces "Tall" with "High".
  QTextCursor c(box_.document());
  c.setPosition(tall);
  c.setPosition(tall + 4, QTextCursor::KeepAnchor);
  c.insertText(QStringLiteral("High"));
  // The expected structure is the original with just the two words exchanged, so any other
  // difference, such as a lost row or a split cell, makes the comparison fail.
  QString want = before;
  want.replace(QStringLiteral("[Middle]"), QStringLiteral("[Centre]"))
      .replace(QStringLiteral("[Tall]"), QStringLiteral("[High]"));
  EXPECT_EQ(test::structure(*box_.document()), want);
  // Saved and read again, the edited table is the same.
  RichTextBox again;
  again.setRtf(box_.rtf());
  EXPECT_EQ(test::structure(*again.document()), want);
}

// Copying puts the selection on the clipboard as RTF too, tables and lists with it; a
// paste of RTF, from this box or another program, brings them in whole.
TEST_F(RichTextBoxTest, CopyAndPasteKeepTablesListsAndPictures) {
  box_.setRtf(fixture("table-list-picture.rtf"));
  box_.setEditMenu(true);
  const QString whole = test::structure(*box_.document());
  box_.textEdit()->selectAll();
  box_.textEdit()->copy();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  for (const QString& type : richTextMimeTypes()) {
    EXPECT_TRUE(data->data(type).contains("\\trowd")) << type.toStdString();
    EXPECT_TRUE(data->data(type).contains("\\ls1\\ilvl0"));
    EXPECT_TRUE(data->data(type).contains("\\pngblip"));  // the picture goes with it
  }

  RichTextBox other;
  other.setText(QStringLiteral("x"));
  // Writing text leaves the caret at 0, so it is moved behind the "x"; otherwise the paste would
  // go in front of it.
  other.textEdit()->moveCursor(QTextCursor::End);
  other.textEdit()->paste();
  // The copied structure is compared from its first table onwards, following the paragraph that
  // was already in the box.
  EXPECT_EQ(test::structure(*other.document()), QStringLiteral("[x]\n") + whole.mid(whole.indexOf(u"table")));
  // The pasted picture shows, under a name of its own in this document.
  QTextImageFormat image;
  // Walks each block and its fragments and keeps the last image format found. If there is none,
  // the format stays invalid and the assertion below stops the test before the name is used.
  for (QTextBlock b = other.document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().isImageFormat()) image = it.fragment().charFormat().toImageFormat();
  ASSERT_TRUE(image.isValid());
  EXPECT_EQ(pictureImage(*other.document(), image.name()).size(), QSize(3, 2));
  EXPECT_TRUE(other.rtf().contains("\\pngblip"));

  // RTF from another program beside its HTML: the RTF is read.
  auto* foreign = new QMimeData;
  foreign->setHtml(QStringLiteral("<p>html only</p>"));
  foreign->setData(QStringLiteral("text/rtf"), fixture("lists-two-levels.rtf"));
  // The clipboard takes ownership of the mime data, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(foreign);
  RichTextBox third;
  third.textEdit()->paste();
  EXPECT_TRUE(test::structure(*third.document()).startsWith(u"[Shopping]\ndisc1 [Paper]\ncircle2 [White]"));
  // Without RTF, the editor's own paste.
  QApplication::clipboard()->setText(QStringLiteral("plain words"));
  RichTextBox fourth;
  fourth.textEdit()->paste();
  EXPECT_EQ(fourth.text(), u"plain words");
}

}  // namespace
}  // namespace qm
