// Tables and lists: read from the forms word processors write, written back, read again.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include "docview.h"
#include "platform/print/printlayout.h"
#include "platform/richtext/listnumbers.h"
#include "platform/richtext/rtfimages.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "support/printers.h"

namespace qm {
namespace {

using test::fixture;
using test::structure;

// The expected text has one line per block: an alignment or list style with its level, if there is
// one, then the text in brackets. A table gives rows by columns and its column widths, and the
// blocks of a cell are indented below the cell's line. Positions covered by a spanning cell have
// no line: in a 3x3 table whose r0 c0 spans 1x2, r0 c2 comes next.
struct FixtureCase {
  const char* file;
  const char16_t* structure;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixtureCase. It names the file in a failure instead of dumping the struct's bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

const FixtureCase kFixtures[] = {
    {"table-3x3.rtf",
     u"[Before the table]\n"
     u"table 3x3 [192 192 192]\n"
     u" r0 c0 span 1x2\n    centre [Heading over two]\n"
     u" r0 c2\n    [Third]\n"
     u" r1 c0 span 2x1\n    [Tall]\n"
     u" r1 c1\n    [Middle]\n    [second line]\n"
     u" r1 c2\n    [Bottom]\n"
     u" r2 c1\n    [c2]\n"
     u" r2 c2\n    [c3]\n"
     u"[After the table]"},
    {"table-nested.rtf",
     u"[]\n"
     u"table 1x2 [288 288]\n"
     u" r0 c0\n    [Outer one]\n"
     u"    table 2x2 [120 120]\n"
     u"     r0 c0\n        [Inner a]\n     r0 c1\n        [Inner b]\n"
     u"     r1 c0\n        [Inner c]\n     r1 c1\n        [Inner d]\n"
     u"    [Under inner]\n"
     u" r0 c1\n    [Outer two]\n"
     u"[After]"},
    // The number texts of \listtext and \pntext are not kept as text; without a list
    // they are the paragraph's own.
    {"lists-two-levels.rtf",
     u"[Shopping]\ndisc1 [Paper]\ncircle2 [White]\ncircle2 [Yellow]\ndisc1 [Pens]\n"
     u"[Steps]\ndecimal1 [Open]\nalpha2 [Read]\ndecimal1 [Close]\n"
     u"disc1 [Old bullet]\ndecimal1 [Old number]\n[\u2022\tNo list here]"},
    {"table-list-picture.rtf",
     u"[]\n"
     u"table 1x2 [288 288]\n"
     u" r0 c0\n    disc1 [First item]\n    disc1 [Second item]\n"
     u" r0 c1\n    [Picture \ufffc]\n"
     u"[End]"},
    {"word.rtf",
     u"centre [\ufffc\ufffcStaff Handbook]\n[The caf\u00e9 opens at 9\ufffc\ufffc, see the notice board.]\n"
     u"[Price: \u20ac 12 \u2013 \u0142\u00f3d\u017a]\ndisc1 [First point]\njustify [Justified courier]\n"
     u"table 2x2 [312 312]\n r0 c0\n    [Name]\n r0 c1\n    [Phone]\n r1 c0\n    [Ann]\n r1 c1\n    [555-0100]\n"
     u"[\ufffcEnd.]"},
    {"libreoffice-list-table.rtf",
     u"disc1 [Order paper]\nsquare2 [Ask for the price]\n"
     u"[Angle \u03b1\u2192\u2265 30, done \uf0fc kept \uf0b7\uf0b7]\n"
     u"table 2x2 [332 333]\n"
     u" r0 c0\n    [Monday]\n    []\n    [Call the bank]\n r0 c1\n    [Order paper]\n"
     u" r1 c0\n    [Tuesday]\n r1 c1\n    []\n    [Sign]\n    [the letter]\n"
     u"[After the table]"},
};

class RtfStructure : public ::testing::TestWithParam<FixtureCase> {};

// The first comparison checks the reader against the expected text. The later ones check the
// writer against the reader, so they can fail while the first one holds.
TEST_P(RtfStructure, ReadsWritesAndReadsBackTheSameStructure) {
  QTextDocument doc;
  RtfReader::read(fixture(GetParam().file), doc);
  EXPECT_EQ(structure(doc), QString::fromUtf16(GetParam().structure));

  const QByteArray written = RtfWriter::write(doc);
  // Puts the RTF written into the message of each failure below, as it exists nowhere else.
  SCOPED_TRACE(written.toStdString());
  QTextDocument again;
  RtfReader::read(written, again);
  EXPECT_EQ(structure(again), structure(doc));
  EXPECT_EQ(again.toPlainText(), doc.toPlainText());
  // Writing the document read back must give the same bytes. This catches drift that structure()
  // does not show, such as a format that changes a little with each save.
  EXPECT_EQ(RtfWriter::write(again), written);
}

// GoogleTest allows only letters, digits and underscores in these names, so "table-3x3.rtf"
// becomes "table_3x3".
INSTANTIATE_TEST_SUITE_P(Fixtures, RtfStructure, ::testing::ValuesIn(kFixtures), [](const auto& info) {
  std::string n = info.param.file;
  n = n.substr(0, n.find('.'));
  std::replace(n.begin(), n.end(), '-', '_');
  return n;
});

// Looks only at the direct children of the root frame, so a table nested in a cell is not
// returned. The caller must check for null, which means there is no table at that level.
QTextTable* firstTable(QTextDocument& doc) {
  // The iterator stops at blocks as well as frames. At a block currentFrame() is null, and
  // qobject_cast passes null through, so paragraphs before the table are skipped.
  for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it)
    if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) return t;
  return nullptr;
}

// Borders, their widths and colours, vertical alignment and shading of the cells, as read
// and after a round trip.
TEST(RtfTables, CellFormatsSurviveARoundTrip) {
  QTextDocument read;
  RtfReader::read(fixture("table-3x3.rtf"), read);
  QTextDocument again;
  RtfReader::read(RtfWriter::write(read), again);
  // The same expectations run on both documents. A failure in the first pass points to reading the
  // fixture, one only in the second pass to what was written.
  for (QTextDocument* doc : {&read, &again}) {
    QTextTable* t = firstTable(*doc);
    ASSERT_TRUE(t);
    const QTextTableCellFormat heading = t->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(heading.topBorder(), 1);
    EXPECT_DOUBLE_EQ(heading.leftBorder(), 1);
    EXPECT_EQ(heading.background().color(), QColor(221, 221, 221));
    const QTextTableCellFormat third = t->cellAt(0, 2).format().toTableCellFormat();
    // Widths in RTF are in twips and 15 of them make one unit here, so 30 / 15 = 2.
    EXPECT_DOUBLE_EQ(third.topBorder(), 2);  // \brdrw30
    EXPECT_EQ(third.topBorderBrush().color(), QColor(255, 0, 0));
    EXPECT_EQ(third.bottomBorderBrush().color(), QColor(0, 0, 0));
    // A cell without shading must have no brush at all, not a white one, or it would be written
    // back as shaded.
    EXPECT_EQ(third.background().style(), Qt::NoBrush);
    EXPECT_EQ(t->cellAt(1, 1).format().verticalAlignment(), QTextCharFormat::AlignMiddle);
    EXPECT_EQ(t->cellAt(1, 2).format().verticalAlignment(), QTextCharFormat::AlignBottom);
    // The padding is 108 twips, 7.2 units. The division is done in floating point, since whole
    // numbers would give 7.
    EXPECT_DOUBLE_EQ(t->format().cellPadding(), 108 / 15.0);
    const QTextTableCell heading0 = t->cellAt(0, 0);
    // At the start of a block that is not empty, charFormat() gives the format of the character
    // after the cursor, so this tests the heading's first letter.
    EXPECT_TRUE(QTextCursor(heading0.firstCursorPosition()).charFormat().font().bold());
  }
}

TEST(RtfTables, APictureInACellKeepsItsBytes) {
  QTextDocument doc;
  RtfReader::read(fixture("table-list-picture.rtf"), doc);
  QTextDocument again;
  RtfReader::read(RtfWriter::write(doc), again);
  QTextTable* t = firstTable(again);
  ASSERT_TRUE(t);
  const QTextBlock b = t->cellAt(0, 1).firstCursorPosition().block();
  QTextImageFormat image;
  // A picture is a single character whose format holds its name and size, so it has to be looked
  // for among the fragments of the block.
  for (auto it = b.begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat()) image = it.fragment().charFormat().toImageFormat();
  ASSERT_TRUE(image.isValid());
  // The width shown, 30, is a property of the format and separate from the picture's own 3 by 2
  // pixels checked below. Both have to survive.
  EXPECT_DOUBLE_EQ(image.width(), 30);
  // The name is taken from the second document's format and looked up in that same document, so
  // the picture must have been stored there on reading. The bytes start with the PNG signature,
  // which shows that the encoded file is kept and not just decoded pixels.
  EXPECT_TRUE(originalPictureData(again, image.name()).startsWith("\x89PNG"));
  EXPECT_EQ(pictureImage(again, image.name()).size(), QSize(3, 2));
}

// Tables and lists made in the editor (not read from RTF) are written in the forms other
// programs read: table borders of the table itself, lists with their levels.
TEST(RtfTables, WritesTablesAndListsMadeInTheEditor) {
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("Intro"));
  QTextTableFormat tf;
  tf.setBorder(1);
  // One fixed and one variable column: the first has to come out as exactly 100, and the second
  // takes what is left of the width.
  tf.setColumnWidthConstraints(
      {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::VariableLength, 0)});
  QTextTable* t = c.insertTable(2, 2, tf);
  t->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("a"));
  t->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("d"));
  // insertTable() leaves the cursor in the first cell. Without this move the list would be made
  // inside the table.
  c.movePosition(QTextCursor::End);
  c.insertText(QStringLiteral("One"));
  QTextListFormat lf;
  lf.setStyle(QTextListFormat::ListDecimal);
  // createList() puts the cursor's current block into the new list, so the text "One" becomes its
  // first item.
  c.createList(lf);
  // The new block inherits the list of "One". The createList() call below then takes it out of
  // that list and into the lettered one.
  c.insertBlock();
  c.insertText(QStringLiteral("One a"));
  QTextListFormat sub;
  sub.setStyle(QTextListFormat::ListLowerAlpha);
  // Qt counts list indents from 1 and RTF counts levels from 0, so indent 2 is expected as \ilvl1
  // below.
  sub.setIndent(2);
  c.createList(sub);
  // A fresh block format carries no list, so "Two" starts outside both lists and can be added to
  // the first one by hand.
  c.insertBlock(QTextBlockFormat());
  c.insertText(QStringLiteral("Two"));
  // "Two" back in the top list.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text() == u"One") b.textList()->add(doc.lastBlock());

  const QByteArray rtf = RtfWriter::write(doc);
  SCOPED_TRACE(rtf.toStdString());
  // The numbers follow from the values set above: 100 units * 15 = \cellx1500, and a border of 1
  // gives \brdrw15. Both lists are expected under the one \ls1, with the inner one as its second
  // level, and "Two" carries the text "2." because it belongs to the list of "One".
  for (const char* part :
       {"{\\*\\listtable{\\list", "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}",
        "\\ls1\\ilvl0", "\\ls1\\ilvl1", "{\\listtext{\\pntext 1.\\tab}}", "{\\listtext{\\pntext a.\\tab}}",
        "{\\listtext{\\pntext 2.\\tab}}", "\\trowd", "\\cellx1500", "\\clbrdrt\\brdrs\\brdrw15", "\\intbl a\\cell",
        "\\row"})
    EXPECT_TRUE(rtf.contains(part)) << part;
  QTextDocument read;
  RtfReader::read(rtf, read);
  // Compared as std::string so that a failure prints readable text. The variable column comes back
  // as a number, 524, which with the fixed 100 makes 624.
  EXPECT_EQ(structure(read).toStdString(),
            QString::fromUtf16(
                u"[Intro]\ntable 2x2 [100 524]\n r0 c0\n    [a]\n r0 c1\n    []\n r1 c0\n    []\n r1 c1\n    [d]\n"
                u"decimal1 [One]\nalpha2 [One a]\ndecimal1 [Two]")
                .toStdString());
  // "2." shows that "Two" was read into the same list as "One". In a list of its own it would be
  // "1.".
  EXPECT_EQ(read.lastBlock().textList()->itemText(read.lastBlock()), u"2.");
}

// Malformed tables and lists: nothing crashes, the time stays short and the text is kept.
struct MalformedCase {
  // Used as the test's name without changes, so it may hold only letters, digits and underscores
  // and must be unique.
  const char* name;
  QByteArray rtf;
  QStringList texts;  // every one is found in the plain text read, in this order
};
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// Gives an empty array for n of 0 or less. It returns a QByteArray so that string literals can be
// joined to it with + in the cases below.
QByteArray repeated(const char* part, int n) {
  QByteArray out;
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

class RtfMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(RtfMalformed, ReadsTheTextInBoundedTime) {
  QElapsedTimer timer;
  timer.start();
  QTextDocument doc;
  RtfReader::read(GetParam().rtf, doc);
  EXPECT_LT(timer.elapsed(), 20000);  // far more than it takes, even on a busy machine
  const QString plain = doc.toPlainText();
  // The search for each text starts behind the one found before, which is what enforces the order.
  // A text that is missing fails but leaves the position alone, so the ones after it are still
  // looked for.
  qsizetype at = 0;
  for (const QString& t : GetParam().texts) {
    const qsizetype found = plain.indexOf(t, at);
    // Only the first 300 characters are printed, as some cases hold thousands of cells.
    EXPECT_GE(found, 0) << t.toStdString() << " in " << plain.left(300).toStdString();
    if (found >= 0) at = found + t.size();
  }
  // What was read can be written and read again.
  QTextDocument again;
  RtfReader::read(RtfWriter::write(doc), again);
  QString joined = plain;
  // Line breaks are taken out on both sides, so this compares the characters and their order but
  // not how they are divided into paragraphs and cells.
  EXPECT_EQ(again.toPlainText().remove(u'\n'), joined.remove(u'\n'));
}

// Several inputs stop in the middle of a group or a row, so their missing closing braces are part
// of the case. An empty list of texts leaves only the time limit and the round trip to be checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfMalformed,
    ::testing::Values(
        MalformedCase{"CellOutsideARow", R"({\rtf1 before\cell after\par})", {"before", "after"}},
        MalformedCase{"RowMarkWithoutCells", R"({\rtf1 \intbl x\row y\par})", {"x", "y"}},
        MalformedCase{
            "RowWithoutCellx", R"({\rtf1 \trowd\pard\intbl a\cell b\cell\row\pard after\par})", {"a", "b", "after"}},
        MalformedCase{
            "CellxGoingBackwards",
            R"({\rtf1 \trowd\cellx5000\cellx2000\cellx-300\cellx0\pard\intbl a\cell b\cell c\cell d\cell\row})",
            {"a", "b", "c", "d"}},
        MalformedCase{
            "MoreCellsThanCellx", R"({\rtf1 \trowd\cellx1000\pard\intbl a\cell b\cell c\cell\row})", {"a", "b", "c"}},
        MalformedCase{"RowsOfDifferentWidths",
                      R"({\rtf1 \trowd\cellx1000\cellx2000\pard\intbl a\cell b\cell\row)"
                      R"(\trowd\cellx1000\cellx2000\cellx3000\cellx4000\pard\intbl c\cell d\cell e\cell f\cell\row)"
                      R"(\trowd\cellx1000\pard\intbl g\cell\row})",
                      {"a", "b", "c", "d", "e", "f", "g"}},
        MalformedCase{"TenThousandCellsInARow",
                      "{\\rtf1 \\trowd" + repeated("\\cellx100", 10000) + "\\pard\\intbl " +
                          repeated("x\\cell ", 10000) + "last\\cell\\row\\pard after\\par}",
                      {"x", "last", "after"}},
        MalformedCase{"NestingAThousandDeep",
                      [] {
                        // Builds a document that goes down to depth 1000 and comes back up again.
                        // \itap gives the depth at which a paragraph stands.
                        QByteArray s = "{\\rtf1 ";
                        // One paragraph per depth, "n1" to "n1000", each in a table inside the one
                        // before, with no cell ended yet.
                        for (int d = 1; d <= 1000; ++d)
                          s += "\\pard\\intbl\\itap" + QByteArray::number(d) + " n" + QByteArray::number(d) + "\\par";
                        // Ends the cells and rows from the innermost outwards. Nested rows have
                        // their definition after their cells, in \nesttableprops. The loop stops
                        // at 2 because depth 1 uses the plain \cell and \row below.
                        for (int d = 1000; d >= 2; --d)
                          s += "\\pard\\intbl\\itap" + QByteArray::number(d) +
                               " c\\nestcell{\\*\\nesttableprops\\trowd\\cellx500\\nestrow}";
                        // Closes the outermost row, then \pard leaves the table so that "end" is
                        // ordinary text.
                        return s + "\\pard\\intbl z\\cell\\row\\pard end\\par}";
                      }(),
                      {"n1", "n2", "n1000", "z", "end"}},
        MalformedCase{"NestedGroupsOfRowsAThousandDeep",
                      repeated("{\\trowd\\cellx100\\intbl\\itap2 q\\nestcell", 1000) + "}",
                      {"q"}},
        MalformedCase{"NestedCellWithoutOuterCell",
                      R"({\rtf1 \pard\intbl\itap3 deep\nestcell\nestrow\pard out\par})",
                      {"deep", "out"}},
        MalformedCase{"RowEndingTheDocument", R"({\rtf1 \trowd\cellx1000\pard\intbl a\cell)", {"a"}},
        MalformedCase{"MergeMarksWithoutCells",
                      R"({\rtf1 \trowd\clvmrg\clmrg\cellx100\clmrg\cellx200\pard\intbl a\cell b\cell\row)"
                      R"(\trowd\clvmrg\cellx100\clvmrg\clmrg\cellx200\pard\intbl c\cell d\cell\row})",
                      {"a", "b", "c", "d"}},
        MalformedCase{"ListWithUnknownOverride", R"({\rtf1 {\listtext 9.\tab}\pard\ls77\ilvl99 item\par})", {"item"}},
        MalformedCase{"ListTableCutShort", R"({\rtf1{\*\listtable{\list{\listlevel\levelnfc0{\leveltext\'02\'00.)", {}},
        MalformedCase{"ListTextNeverClosed", R"({\rtf1 text{\pntext\'95\tab)", {"text"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A row with more cells than a table takes: the last cell takes the rest, and what is
// written reads back as the same text, paragraph for paragraph.
TEST(RtfTables, ARowTooWideForATableReadsBackTheSame) {
  // The three inputs differ in how the row ends: 62 empty cells and a 63rd that is never closed,
  // 70 cells with text and a proper end of row, and exactly 63 empty cells with text after the
  // row.
  for (const QByteArray& rtf :
       {"{\\rtf1\\intbl" + repeated("\\cell", 62) + " last}", "{\\rtf1\\intbl" + repeated("a\\cell", 70) + "\\row}",
        "{\\rtf1\\intbl" + repeated("\\cell", 63) + "\\row after}"}) {
    QTextDocument doc;
    RtfReader::read(rtf, doc);
    QTextDocument again;
    RtfReader::read(RtfWriter::write(doc), again);
    // toRawText() keeps the characters with which Qt marks paragraphs and the bounds of frames and
    // cells, where toPlainText() turns them all into line breaks. Text that moved to another cell
    // is therefore noticed.
    EXPECT_EQ(again.toRawText(), doc.toRawText()) << rtf.left(40).toStdString();
  }
}

// Long tables and lists: every row and item is read once, in its place, and a bulleted list
// read in parts is written back as the one list it was; a numbered one is one list.
TEST(RtfTables, LongTablesAndListsKeepEveryRowAndItem) {
  // Enough items for two full parts and 7 more, so each list needs three parts. The row checks
  // below also need n to be greater than 512.
  const int n = RtfReader::kListPart * 2 + 7;
  // List 1 has bullets (\levelnfc23) and list 2 decimal numbers (\levelnfc0) followed by a full
  // stop. The override table ties \ls1 to the first and \ls2 to the second, which is how the
  // paragraphs refer to them.
  QByteArray rtf =
      "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}"
      "{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid2}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}";
  for (int r = 0; r < n; ++r)
    rtf += "\\trowd\\cellx1000\\cellx2000\\pard\\intbl r" + QByteArray::number(r) + "\\cell \\b x\\b0\\cell\\row ";
  rtf += "\\pard between\\par ";
  // Both lists get the same texts, item0 to item n-1, first all the bullets and then all the
  // numbers. The loop that collects the lists relies on this order.
  for (const char* ls : {"1", "2"})
    for (int i = 0; i < n; ++i) rtf += QByteArray("\\pard\\ls") + ls + " item" + QByteArray::number(i) + "\\par ";
  rtf += "\\pard end\\par}";

  QTextDocument doc;
  RtfReader::read(rtf, doc);
  QTextTable* table = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().value(0));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->rows(), n);
  EXPECT_EQ(table->columns(), 2);
  // Selects from the first to the last position of the cell, so a stray extra paragraph would show
  // up as a separator in the text and fail the comparison.
  const auto cellText = [&](int r, int c) {
    QTextCursor at = table->cellAt(r, c).firstCursorPosition();
    at.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return at.selectedText();
  };
  // The first and last rows, and the two on either side of 512. A row lost or read twice shifts
  // the numbers of the rows after it.
  for (int r : {0, 511, 512, n - 1}) {
    EXPECT_EQ(cellText(r, 0), QStringLiteral("r%1").arg(r));
    EXPECT_EQ(cellText(r, 1), u"x");
  }
  QList<QTextList*> bullets, numbers;
  int items = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QTextList* l = b.textList();
    if (!l) continue;
    // The remainder starts the count again at item0 for the second list. This has to stand before
    // the next statement, which advances the counter.
    EXPECT_EQ(b.text(), QStringLiteral("item%1").arg(items % n));
    // The first n items belong to the bulleted list and the rest to the numbered one. Each
    // QTextList is kept once, in document order, so last() further down is the final part.
    QList<QTextList*>& kind = items++ < n ? bullets : numbers;
    if (!kind.contains(l)) kind.append(l);
  }
  EXPECT_EQ(items, 2 * n);
  EXPECT_EQ(bullets.size(), 3);
  for (QTextList* l : bullets) EXPECT_LE(l->count(), RtfReader::kListPart);
  // The numbered list too, its numbers running on over the parts.
  ASSERT_EQ(numbers.size(), 3);
  for (QTextList* l : numbers) EXPECT_LE(l->count(), RtfReader::kListPart);
  // The last item is at most kListPart places into its own QTextList, so the marker can be n only
  // if the items of the earlier parts are counted as well.
  EXPECT_EQ(listnumber::markerText(numbers.last()->item(numbers.last()->count() - 1)), QStringLiteral("%1.").arg(n));

  const QByteArray written = RtfWriter::write(doc);
  // The document now holds six QTextLists but must be written with two list numbers. A \ls3 would
  // mean that some part was written as a list of its own.
  EXPECT_TRUE(written.contains("\\ls1\\ilvl0") && written.contains("\\ls2\\ilvl0")) << written.left(2000).toStdString();
  EXPECT_FALSE(written.contains("\\ls3"));
  QTextDocument again;
  RtfReader::read(written, again);
  EXPECT_EQ(again.toRawText(), doc.toRawText());
}

// A cell of list items, paragraphs and empty ones in every order, up to three: each reads
// as written, and what is written reads back the same, empty paragraphs and all.
TEST(RtfTables, CellsOfListItemsAndEmptyParagraphsReadBackTheSame) {
  const QByteArray head =
      "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}}"
      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\trowd\\cellx1000\\cellx2000";
  // The four kinds are text, an empty paragraph, a list item and an empty list item. The entries
  // of shown are the lines structure() gives for them, so both arrays must keep the same order.
  const char* const kinds[] = {"\\pard\\intbl x", "\\pard\\intbl ", "\\pard\\intbl\\ls1 i", "\\pard\\intbl\\ls1 "};
  const char* const shown[] = {"    [x]", "    []", "    disc1 [i]", "    disc1 []"};
  // Each paragraph has four kinds, two bits of m, so n paragraphs give 4^n cells: 4 + 16 + 64 = 84
  // documents in all.
  for (int n = 1; n <= 3; ++n)
    for (int m = 0; m < (1 << (2 * n)); ++m) {
      QByteArray rtf = head;
      QStringList cell = {QStringLiteral(" r0 c0")};
      // The base 4 digits of m choose the kinds, lowest first. With n = 2 and m = 6, 6 % 4 = 2
      // gives the list item "i", then 6 / 4 = 1 gives an empty paragraph.
      for (int k = 0, v = m; k < n; ++k, v /= 4) {
        // The last paragraph is ended by \cell alone. A \par before it would add another empty
        // paragraph to the cell.
        rtf += QByteArray(kinds[v % 4]) + (k + 1 < n ? "\\par " : "\\cell ");
        cell << QLatin1String(shown[v % 4]);
      }
      rtf += "\\pard\\intbl y\\cell\\row}";
      SCOPED_TRACE(rtf.mid(head.size()).toStdString());
      QTextDocument doc;
      RtfReader::read(rtf, doc);
      const QString read = structure(doc);
      // The search text runs from the line of the first cell to that of the second, so a paragraph
      // too many or too few at either end of the cell fails, not just a wrong one in the middle.
      EXPECT_TRUE(read.contains(cell.join(u'\n') + QStringLiteral("\n r0 c1"))) << read.toStdString();
      QTextDocument again;
      RtfReader::read(RtfWriter::write(doc), again);
      EXPECT_EQ(structure(again), read);
      EXPECT_EQ(again.toRawText(), doc.toRawText());
    }
}

// Rows whose cells have different sides: the table's columns are every row's sides, and a
// cell spans the columns between its own, as read, after a round trip and in what is written.
struct SpanCase {
  const char* name;
  // Only the rows. The test adds the header, the closing brace and the paragraph "After", whose
  // \pard ends the table.
  QByteArray rtf;
  const char16_t* structure;
};
void PrintTo(const SpanCase& c, std::ostream* os) { *os << c.name; }

class RtfSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(RtfSpans, CellsSpanTheColumnsTheirSidesCover) {
  QTextDocument doc;
  RtfReader::read("{\\rtf1\\ansi " + GetParam().rtf + "\\pard After\\par}", doc);
  EXPECT_EQ(structure(doc), QString::fromUtf16(GetParam().structure));

  // Written, a merged cell is one cell as wide as its columns: other readers take it so.
  const QByteArray written = RtfWriter::write(doc);
  SCOPED_TRACE(written.toStdString());
  // Neither text occurs within \clvmgf or \clvmrg, so cells merged downwards may still be marked
  // that way.
  EXPECT_FALSE(written.contains("\\clmgf") || written.contains("\\clmrg"));
  QTextDocument again;
  RtfReader::read(written, again);
  EXPECT_EQ(structure(again), structure(doc));
  EXPECT_EQ(RtfWriter::write(again), written);
}

// The columns come from the right sides of all rows together. In FirstRowOverUnevenCells these are
// 1000, 3000, 4500 and 6000, which make four columns of 1000, 2000, 1500 and 1500 twips, or 67,
// 133, 100 and 100 units. The cell "b" runs from 1000 to 4500 and so spans the second and third.
INSTANTIATE_TEST_SUITE_P(
    Cases, RtfSpans,
    ::testing::Values(
        // A policy's last row as Word and LibreOffice write it: one \cellx where the others
        // have two.
        SpanCase{"LastRowWithAWideCell",
                 "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row "
                 "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl d\\cell e\\cell f\\cell\\row "
                 "\\trowd\\cellx2000\\cellx6000\\pard\\intbl Total\\cell 12\\cell\\row ",
                 u"[]\n"
                 u"table 3x3 [133 133 133]\n"
                 u" r0 c0\n    [a]\n r0 c1\n    [b]\n r0 c2\n    [c]\n"
                 u" r1 c0\n    [d]\n r1 c1\n    [e]\n r1 c2\n    [f]\n"
                 u" r2 c0\n    [Total]\n r2 c1 span 1x2\n    [12]\n[After]"},
        // A heading row over cells whose sides it does not have.
        SpanCase{"FirstRowOverUnevenCells",
                 "\\trowd\\cellx6000\\pard\\intbl Heading\\cell\\row "
                 "\\trowd\\cellx1000\\cellx4500\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row "
                 "\\trowd\\cellx3000\\cellx6000\\pard\\intbl d\\cell e\\cell\\row ",
                 u"[]\n"
                 u"table 3x4 [67 133 100 100]\n"
                 u" r0 c0 span 1x4\n    [Heading]\n"
                 u" r1 c0\n    [a]\n r1 c1 span 1x2\n    [b]\n r1 c3\n    [c]\n"
                 u" r2 c0 span 1x2\n    [d]\n r2 c2 span 1x2\n    [e]\n[After]"},
        // \clmgf and \clmrg: the merged cell's text follows the first's.
        SpanCase{"MergedWithTheCellBefore",
                 "\\trowd\\clmgf\\cellx2000\\clmrg\\cellx4000\\cellx6000"
                 "\\pard\\intbl one\\cell two\\cell three\\cell\\row "
                 "\\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row ",
                 u"[]\n"
                 u"table 2x3 [133 133 133]\n"
                 u" r0 c0 span 1x2\n    [one]\n    [two]\n r0 c2\n    [three]\n"
                 u" r1 c0\n    [a]\n r1 c1\n    [b]\n r1 c2\n    [c]\n[After]"},
        // \clvmgf and \clvmrg over three rows, one of them a row with a wide cell.
        SpanCase{"MergedWithTheCellAbove",
                 "\\trowd\\clvmgf\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl Tall\\cell b\\cell c\\cell\\row "
                 "\\trowd\\clvmrg\\cellx2000\\cellx6000\\pard\\intbl\\cell wide\\cell\\row "
                 "\\trowd\\clvmrg\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl more\\cell h\\cell i\\cell\\row ",
                 u"[]\n"
                 u"table 3x3 [133 133 133]\n"
                 u" r0 c0 span 3x1\n    [Tall]\n    [more]\n r0 c1\n    [b]\n r0 c2\n    [c]\n"
                 u" r1 c1 span 1x2\n    [wide]\n"
                 u" r2 c1\n    [h]\n r2 c2\n    [i]\n[After]"},
        // A block of two by two, and a wide cell merged down.
        SpanCase{"MergedBothWays",
                 "\\trowd\\clvmgf\\clmgf\\cellx2000\\clvmgf\\clmrg\\cellx4000\\cellx6000"
                 "\\pard\\intbl Block\\cell\\cell c\\cell\\row "
                 "\\trowd\\clvmrg\\clmgf\\cellx2000\\clvmrg\\clmrg\\cellx4000\\cellx6000"
                 "\\pard\\intbl\\cell\\cell f\\cell\\row "
                 "\\trowd\\cellx2000\\clvmgf\\cellx6000\\pard\\intbl g\\cell Down\\cell\\row "
                 "\\trowd\\cellx2000\\clvmrg\\cellx6000\\pard\\intbl j\\cell\\cell\\row ",
                 u"[]\n"
                 u"table 4x3 [133 133 133]\n"
                 u" r0 c0 span 2x2\n    [Block]\n r0 c2\n    [c]\n r1 c2\n    [f]\n"
                 u" r2 c0\n    [g]\n r2 c1 span 2x2\n    [Down]\n r3 c0\n    [j]\n[After]"},
        // A cell merged with one above of other sides stays a cell of its own.
        SpanCase{"MergedWithACellOfOtherSides",
                 "\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row "
                 "\\trowd\\cellx2000\\clvmrg\\cellx6000\\pard\\intbl c\\cell d\\cell\\row ",
                 u"[]\n"
                 u"table 2x3 [133 67 200]\n"
                 u" r0 c0 span 1x2\n    [a]\n r0 c2\n    [b]\n"
                 u" r1 c0\n    [c]\n r1 c1 span 1x2\n    [d]\n[After]"},
        // Rows without \intbl: the row definition puts its paragraphs in the table.
        SpanCase{"RowsWithoutIntbl",
                 "\\trowd\\cellx2000\\cellx4000 A1\\cell B1\\cell\\row "
                 "\\trowd\\cellx2000\\cellx4000\\pard A2\\par second\\cell B2\\cell\\row ",
                 u"[]\n"
                 u"table 2x2 [133 133]\n"
                 u" r0 c0\n    [A1]\n r0 c1\n    [B1]\n"
                 u" r1 c0\n    [A2]\n    [second]\n r1 c1\n    [B2]\n[After]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A merged cell is drawn over the columns it spans on the page too, and the cell after it
// in its own column.
TEST(RtfTables, AMergedCellPrintsOverItsColumns) {
  QTextDocument doc;
  // The first row gives the table three columns. "Total" ends at 4000 and so covers the first two,
  // with "twelve" in the third.
  RtfReader::read(
      "{\\rtf1\\ansi \\trowd\\cellx2000\\cellx4000\\cellx6000\\pard\\intbl a\\cell b\\cell c\\cell\\row "
      "\\trowd\\cellx4000\\cellx6000\\pard\\intbl Total\\cell twelve\\cell\\row \\pard After\\par}",
      doc);
  PrintLayout layout;
  layout.startDoc();
  layout.addRichText(doc);
  layout.endDoc();
  // Points into a print operation held by the printed document and is not owned here, so the
  // layout has to outlive its use.
  const QTextDocument* piece = nullptr;
  const PrintDocument& printed = *layout.document();
  for (int p = 0; p < printed.pageCount() && !piece; ++p)
    for (const PageOp& op : printed.page(p)->ops)
      if (const auto* r = std::get_if<RichTextOp>(&op)) piece = r->doc.get();
  ASSERT_TRUE(piece);
  QTextTable* t = qobject_cast<QTextTable*>(piece->rootFrame()->childFrames().value(0));
  ASSERT_TRUE(t);
  ASSERT_EQ(t->columns(), 3);
  // The rectangle of the cell's first block as laid out for the page. Edges are compared between
  // blocks of the two rows, so no absolute positions are needed.
  const auto box = [&](int r, int c) {
    return piece->documentLayout()->blockBoundingRect(piece->findBlock(t->cellAt(r, c).firstPosition()));
  };
  // Position (1, 1) is covered by the merged cell, and cellAt() returns that cell for it, whose
  // own column is 0.
  EXPECT_EQ(t->cellAt(1, 1).column(), 0);
  EXPECT_NEAR(box(1, 0).left(), box(0, 0).left(), 0.5);
  // The right edge of "Total" must meet that of "b", the second column it covers. Half a unit is
  // left for rounding in the layout.
  EXPECT_NEAR(box(1, 0).right(), box(0, 1).right(), 0.5);
  EXPECT_NEAR(box(1, 2).left(), box(0, 2).left(), 0.5);
  EXPECT_NEAR(box(1, 2).right(), box(0, 2).right(), 0.5);
}

}  // namespace
}  // namespace qm
