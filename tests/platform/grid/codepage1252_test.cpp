// Boxes and grid cell editors that write Windows-1252 files keep to that code page: a typed
// character outside it is refused, pasted text loses only those characters.
#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "platform/controls.h"
#include "platform/grid/gridcontrol.h"
#include "platform/win1252.h"
#include "support/fixture.h"

namespace qm {
namespace {

enum class Editor { Box, GridCell };
enum class Entry { Typed, Pasted };

struct Case {
  const char* name;
  Editor editor;
  Entry entry;
  QString mask;      // the grid column's edit mask
  QString input;     // typed key by key (a surrogate pair is one key), or pasted at once
  QString expected;  // the editor's text afterwards
};

// Splits text into the keys a keyboard sends: one character, or one surrogate pair.
QStringList keysOf(const QString& text) {
  QStringList keys;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size()) {
      keys << text.mid(i, 2);
      ++i;
    } else {
      keys << QString(text[i]);
    }
  }
  return keys;
}

void sendKey(QWidget* to, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
  QCoreApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
  QCoreApplication::sendEvent(to, &release);
}

const QString kMixed = QStringLiteral("é 中文 😀");
const QString kLines = QStringLiteral("pasted one\npasted two\r\nthree\rfour\u2029five\r\n");
const QString kOneLine = QStringLiteral("pasted one pasted two three four five ");

class CodePage1252Test : public test::QmTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CodePage1252Test, TheEditorKeepsOnlyWhatTheFileCanHold) {
  const Case& c = GetParam();
  QLineEdit box;
  GridControl grid;
  QLineEdit* editor = &box;
  if (c.editor == Editor::Box) {
    ui::keepTo1252(&box);
    box.show();
    box.setFocus();
  } else {
    grid.resize(500, 300);
    grid.setCols(3);
    grid.setRows(3);
    grid.setColumnEditMask(1, c.mask);
    grid.setEditable(GridEditKeyboardMouse);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.setCurrentCell(1, 1);
    sendKey(grid.view(), QStringLiteral("x"));  // opens the editor with the typed x
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->clear();
  }
  QSignalSpy edits(editor, &QLineEdit::textEdited);
  int keptKeys = 0;
  if (c.entry == Entry::Typed) {
    for (const QString& key : keysOf(c.input)) {
      sendKey(editor, key);
      if (fitsIn1252(key)) ++keptKeys;
    }
    // A refused key changes nothing and reports no edit.
    EXPECT_EQ(edits.size(), keptKeys);
  } else {
    QGuiApplication::clipboard()->setText(c.input);
    editor->paste();
  }
  EXPECT_EQ(editor->text(), c.expected);
  EXPECT_TRUE(fitsIn1252(editor->text()));
  if (c.editor == Editor::GridCell) {
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.cellText(1, 1), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CodePage1252Test,
    ::testing::Values(Case{"TypedIntoABox", Editor::Box, Entry::Typed, {}, kMixed, QStringLiteral("é  ")},
                      Case{"PastedIntoABox", Editor::Box, Entry::Pasted, {}, kMixed, QStringLiteral("é  ")},
                      Case{"CodePageSignsKept",
                           Editor::Box,
                           Entry::Pasted,
                           {},
                           QStringLiteral("€5 – “ok” Œ"),
                           QStringLiteral("€5 – “ok” Œ")},
                      Case{"TypedIntoACell", Editor::GridCell, Entry::Typed, {}, kMixed, QStringLiteral("é  ")},
                      Case{"PastedIntoACell", Editor::GridCell, Entry::Pasted, {}, kMixed, QStringLiteral("é  ")},
                      // The column's mask still applies to what is left: up to five characters.
                      Case{"PastedIntoAMaskedCell", Editor::GridCell, Entry::Pasted, QStringLiteral("&&&&&"),
                           QStringLiteral("ab中cd文e😀"), QStringLiteral("abcde")},
                      // A line break of any kind is one blank: the editor shows the line it stores.
                      Case{"LineBreaksPastedIntoABox", Editor::Box, Entry::Pasted, {}, kLines, kOneLine},
                      Case{"LineBreaksPastedIntoACell", Editor::GridCell, Entry::Pasted, {}, kLines, kOneLine},
                      Case{"LineBreaksPastedIntoAMaskedCell", Editor::GridCell, Entry::Pasted,
                           QStringLiteral("&&&&&&&&"), QStringLiteral("a\r\nb\n\nc\rd"), QStringLiteral("a b  c d")}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CodePage1252Box, ABoxsOwnRuleStillAppliesAndTheFilterIsInstalledOnce) {
  QLineEdit box;
  auto* digits = new QIntValidator(0, 999, &box);
  box.setValidator(digits);
  ui::keepTo1252(&box);
  ui::keepTo1252(&box);
  EXPECT_TRUE(ui::keepsTo1252(&box));
  EXPECT_EQ(ui::ownValidator(&box), digits);
  box.insert(QStringLiteral("1中2"));
  EXPECT_EQ(box.text(), "12");
  box.insert(QStringLiteral("x"));  // the number rule refuses a letter
  EXPECT_EQ(box.text(), "12");
}

TEST(CodePage1252Box, APasteInTheMiddleLeavesTheCursorAfterWhatWasKept) {
  const struct {
    QString pasted;
    QString expected;
    int cursor;
  } cases[] = {{QStringLiteral("x中y😀"), QStringLiteral("abxycd"), 4},
               {QStringLiteral("x\r\n中y\r\n"), QStringLiteral("abx y cd"), 6}};
  for (const auto& c : cases) {
    QLineEdit box;
    ui::keepTo1252(&box);
    box.setText(QStringLiteral("abcd"));
    box.setCursorPosition(2);
    QGuiApplication::clipboard()->setText(c.pasted);
    box.paste();
    EXPECT_EQ(box.text(), c.expected);
    EXPECT_EQ(box.cursorPosition(), c.cursor);
  }
}

}  // namespace
}  // namespace qm
