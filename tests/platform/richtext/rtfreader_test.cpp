/*
 * Reads RTF, from fixture files of several word processors and from short strings written in
 * place, and compares the resulting QTextDocument with the expected paragraphs, runs, pictures and
 * lists. All tests but the last go through one shared document, so each also reads over whatever
 * the read before it left there. A result is turned into plain paragraph and run values, which are
 * then compared with formatting built by cv. Cases that need only the text share one parameterised
 * test, fed by a suite of well-formed input and a suite of damaged input. The remaining tests
 * cover what plain text can't show: formatting, list membership, limits on numbers, time taken and
 * the state of the document itself.
 */
#include "platform/richtext/rtfreader.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTextDocument>
#include <QTextList>

#include "docview.h"
#include "platform/richtext/rtfimages.h"
#include "support/printers.h"

namespace qm {
namespace {

using test::fixture;
using test::paragraphs;
using test::paragraphTexts;

// Formatting as a test writes it: flags "b", "i", "u", "s" for bold, italic, underline,
// strikethrough.
CharValues cv(const char* family, double points, const char* flags = "", std::optional<QColor> colour = {}) {
  CharValues v;
  v.family = QString::fromLatin1(family);
  v.points = points;
  // Each flag is looked up by its letter, so order doesn't matter and flags combine: "bu" and "ub"
  // both give bold and underline, and the empty default gives none of the four.
  const QByteArray f(flags);
  v.bold = f.contains('b');
  v.italic = f.contains('i');
  v.underline = f.contains('u');
  v.strike = f.contains('s');
  // Left out, the colour stays an empty optional, which is not the same as black: the run is then
  // expected to carry no colour of its own.
  v.colour = colour;
  return v;
}

// Reads into one document that is created on the first call and never deleted. Every call returns
// the same pointer and replaces the content, so a caller must finish with the document, its blocks
// and its lists before it calls again; texts copied out of it stay valid.
QTextDocument* readDoc(QByteArrayView rtf) {
  static auto* doc = new QTextDocument;
  RtfReader::read(rtf, *doc);
  return doc;
}

// The runs of one paragraph as text and formatting, for one comparison.
void expectRuns(const test::Paragraph& p, const QList<std::pair<QString, CharValues>>& runs) {
  // The sizes must agree before the loop indexes both lists. A failed ASSERT returns from this
  // helper only, so the calling test goes on to its next check.
  ASSERT_EQ(p.runs.size(), runs.size()) << p.text().toStdString();
  for (qsizetype i = 0; i < runs.size(); ++i) {
    // Text and formatting are compared apart, so a failure tells a run split in the wrong place
    // from a run with the wrong format.
    EXPECT_EQ(p.runs[i].text, runs[i].first) << "run " << i;
    EXPECT_EQ(p.runs[i].values, runs[i].second) << "run " << i << ": " << p.runs[i].text.toStdString();
  }
}

TEST(RtfReader, ReadsWhatWordPadWrites) {
  const auto paras = paragraphs(*readDoc(fixture("wordpad.rtf")));
  // The indexing below relies on this count; a failure here ends the test instead of reading past
  // the end.
  ASSERT_EQ(paras.size(), 4);
  // A run ends wherever the format changes, so the plain spaces between the formatted words are
  // runs of their own.
  expectRuns(paras[0], {{"Plain ", cv("Calibri", 11)},
                        {"bold", cv("Calibri", 11, "b")},
                        {" ", cv("Calibri", 11)},
                        {"italic", cv("Calibri", 11, "i")},
                        {" ", cv("Calibri", 11)},
                        {"under", cv("Calibri", 11, "u")},
                        {" ", cv("Calibri", 11)},
                        {"struck", cv("Calibri", 11, "s")}});
  expectRuns(paras[1], {{"Centred red Arial 14", cv("Arial", 14, "", QColor(255, 0, 0))}});
  // The codes, as the sample paragraphs show them: 0 where no other alignment is set, 1 right, 2
  // centred, 3 justified.
  EXPECT_EQ(paras[0].align, 0);
  EXPECT_EQ(paras[1].align, 2);
  EXPECT_EQ(paras[2].align, 1);
  // The line break inside the paragraph arrives as U+2028, not as a new paragraph, which is why
  // the count above is four.
  EXPECT_EQ(paras[2].text(), u"Right\ttabbed\u2028next line");
  EXPECT_EQ(paras[3].text(), u"caf\u00e9 \u20ac done");  // \'e9, and \u8364 without its fallback
  EXPECT_EQ(paras[3].align, 0);
}

TEST(RtfReader, ReadsWhatWordWritesAndSkipsWhatIsNotText) {
  QTextDocument& doc = *readDoc(fixture("word.rtf"));
  const QStringList texts = paragraphTexts(doc);
  ASSERT_EQ(texts.size(), 10) << texts.join(u'|').toStdString();
  // The header and the footer, and the footnote mark and the footnote, are kept where
  // they stand, each as one object character; the field instruction is not text, the
  // field result is.
  EXPECT_EQ(texts[0], u"\ufffc\ufffcStaff Handbook");
  EXPECT_EQ(texts[1], u"The caf\u00e9 opens at 9\ufffc\ufffc, see the notice board.");
  EXPECT_EQ(texts[2], u"Price: \u20ac 12 \u2013 \u0142\u00f3d\u017a");
  EXPECT_EQ(texts[3], u"First point");  // a list item: the number text for other readers goes
  EXPECT_EQ(texts[4], u"Justified courier");
  // Cells come in reading order, row by row, each as a paragraph of its own: two rows of two cells
  // fill the entries 5 to 8.
  EXPECT_EQ(texts.mid(5, 4), (QStringList{"Name", "Phone", "Ann", "555-0100"}));  // the table's cells
  EXPECT_EQ(texts[9], u"\ufffcEnd.");  // the PNG picture, not its metafile twin

  const auto paras = paragraphs(doc);
  EXPECT_EQ(paras[0].align, 2);
  // The two object characters keep the document's 12 point font and not the heading's, so they
  // form a separate run. In the next paragraph they have the same format as the words around them
  // and stay inside that run.
  expectRuns(paras[0], {{QString::fromUtf16(u"\ufffc\ufffc"), cv("Times New Roman", 12)},
                        {"Staff Handbook", cv("Arial", 16, "b")}});
  expectRuns(paras[1], {{QString::fromUtf16(u"The caf\u00e9 opens at 9\ufffc\ufffc, see "), cv("Times New Roman", 12)},
                        {"the notice board", cv("Times New Roman", 12, "u", QColor(0, 0, 255))},
                        {".", cv("Times New Roman", 12)}});
  expectRuns(paras[2], {{QString::fromUtf16(u"Price: \u20ac 12 \u2013 \u0142\u00f3d\u017a"),
                         cv("Times New Roman", 12, "i", QColor(255, 0, 0))}});
  EXPECT_EQ(paras[4].align, 3);
  expectRuns(paras[4], {{"Justified courier", cv("Courier New", 10, "s")}});

  const QTextBlock last = doc.lastBlock();
  // The picture is the first fragment of the last paragraph, ahead of "End.". For a fragment that
  // is not a picture the conversion gives an invalid format, hence the check before its sizes are
  // used.
  const QTextImageFormat image = last.begin().fragment().charFormat().toImageFormat();
  ASSERT_TRUE(image.isValid());
  // A twip is 1/1440 inch, so at 96 pixels to the inch 450 twips are 450 / 1440 * 96 = 30 pixels,
  // and 300 twips are 20.
  EXPECT_DOUBLE_EQ(image.width(), 30);   // \picwgoal450 twips
  EXPECT_DOUBLE_EQ(image.height(), 20);  // \pichgoal300
  const QImage picture = pictureImage(doc, image.name());
  // The decoded picture keeps its own 3 by 2 pixels; the 30 by 20 above is only the size it is
  // shown at.
  EXPECT_EQ(picture.size(), QSize(3, 2));
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(255, 0, 0));
  // The encoded bytes are kept under the same name as the decoded picture, so they can be had
  // without encoding it again.
  EXPECT_TRUE(originalPictureData(doc, image.name()).startsWith("\x89PNG"));
}

TEST(RtfReader, ReadsWhatLibreOfficeWrites) {
  const auto paras = paragraphs(*readDoc(fixture("libreoffice.rtf")));
  ASSERT_EQ(paras.size(), 3);
  expectRuns(paras[0], {{"Notes for ", cv("Liberation Serif", 12)},
                        {"Monday", cv("Liberation Serif", 12, "b")},
                        {" and ", cv("Liberation Serif", 12)},
                        {"green text", cv("Liberation Serif", 12, "", QColor(0, 176, 80))},
                        {".", cv("Liberation Serif", 12)}});
  expectRuns(paras[1], {{"Large right", cv("Liberation Serif", 18)}});
  EXPECT_EQ(paras[1].align, 1);
  EXPECT_EQ(paras[2].text(), u"\u3042 \u201cquoted\u201d");  // \uc2 skips both fallback bytes
}

TEST(RtfReader, ReadsLibreOfficeListBulletsSymbolsAndTableCells) {
  const QStringList texts = paragraphTexts(*readDoc(fixture("libreoffice-list-table.rtf")));
  ASSERT_EQ(texts.size(), 12) << texts.join(u'|').toStdString();
  // List items: the bullets of \listtext (Symbol U+F0B7, Wingdings U+F0A7) are not text.
  EXPECT_EQ(texts[0], u"Order paper");
  EXPECT_EQ(texts[1], u"Ask for the price");
  // Symbol's alpha, arrow and greater-or-equal; the Wingdings check mark and the same
  // private-use character in other fonts stay as they are.
  EXPECT_EQ(texts[2], u"Angle \u03b1\u2192\u2265 30, done \uf0fc kept \uf0b7\uf0b7");
  // Each paragraph of a cell, the empty one included, is a paragraph of its own.
  EXPECT_EQ(texts.mid(3, 8),
            (QStringList{"Monday", "", "Call the bank", "Order paper", "Tuesday", "", "Sign", "the letter"}));
  EXPECT_EQ(texts[11], u"After the table");
}

// The low byte of a character from U+F020 to U+F0FF is the code in the font: U+F061 holds 0x61,
// which is alpha in Symbol, so U+03B1 is expected.
TEST(RtfReader, SymbolFontPrivateUseCharactersReadAsTheirCharacters) {
  const std::pair<char16_t, char16_t> cases[] = {
      {0xF020, 0x0020}, {0xF041, 0x0391}, {0xF061, 0x03B1}, {0xF0B7, 0x2022}, {0xF0A0, 0x20AC},
      {0xF0D6, 0x221A}, {0xF0E5, 0x2211}, {0xF0F2, 0x222B}, {0xF0FE, 0x23AD}, {0xF080, 0xF080},
      {0xF0FF, 0xF0FF}, {0xF01F, 0xF01F}, {0xF100, 0xF100},  // no character: kept
  };
  for (const auto& [in, out] : cases) {
    // Word's negative form of \u, in the document's default font.
    const QByteArray rtf =
        "{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\u" + QByteArray::number(qint16(in)) + "?}";
    EXPECT_EQ(paragraphTexts(*readDoc(rtf)).join(u'|'), QString(QChar(out))) << rtf.toStdString();
  }
}

// One input with the text it must give. The name becomes part of the test's name, so it has to be
// unique within its suite and made of letters, digits and underscores.
struct TextCase {
  const char* name;
  // A QByteArray and not a C string, because the NulBytes case holds a zero byte in the middle and
  // gives its length, 11, explicitly.
  QByteArray rtf;
  const char16_t* text;  // paragraphs joined by "|"
};
// GoogleTest finds this overload through the namespace of TextCase and prints the name; without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class RtfReaderText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfReaderText, GivesTheText) {
  // The separator makes the number of paragraphs part of the comparison: "one||two|" stands for
  // four, of which the second and the last are empty.
  EXPECT_EQ(paragraphTexts(*readDoc(GetParam().rtf)).join(u'|'), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    CodePagesAndEscapes, RtfReaderText,
    ::testing::Values(
        TextCase{"AnsiCodePage1251", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}}\f0 \'cf\'f0\'e8\'e2\'e5\'f2})",
                 u"\u041f\u0440\u0438\u0432\u0435\u0442"},
        TextCase{"FontCharsetOverridesCodePage",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\f0\'ea\f1\'ea\f0\'ea})",
                 u"\u00ea\u0119\u00ea"},
        TextCase{"DoubleByteCodePage",
                 R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'82\'a0\'82\'a2})",
                 u"\u3042\u3044"},
        // A lead byte escaped and its trail byte not, as some writers give them, reads as both
        // escaped; so do the trail bytes \\, \{ and \} and raw pairs.
        TextCase{"DoubleByteTrailUnescaped932",
                 R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset128 MS Mincho;}}\f0 \'83A\'83\'43\'83\{\'95\\ x})",
                 u"\u30a2\u30a4\u30dc\u8868 x"},
        TextCase{"DoubleByteTrailUnescaped936", R"({\rtf1\ansi\ansicpg936 \'81@a\'81\'40})", u"\u4e02a\u4e02"},
        TextCase{"DoubleByteTrailUnescaped949", R"({\rtf1\ansi\ansicpg949 \'81A\'81Ab})", u"\uac02\uac02b"},
        TextCase{"DoubleByteTrailUnescaped950", R"({\rtf1\ansi\ansicpg950 \'a4@\'a4\\c})", u"\u4e00\u4e48c"},
        TextCase{"DoubleByteFontInA1252Document",
                 R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}{\f1\fcharset134 SimSun;}}\f1 \'81@\f0 A\'e9})",
                 u"\u4e02A\u00e9"},
        TextCase{"DoubleByteRawPair", "{\\rtf1\\ansi\\ansicpg932 \x83\x41z}", u"\u30a2z"},
        TextCase{"SingleByteCodePageTakesNoTrail", R"({\rtf1\ansi\ansicpg1251 \'cfA})", u"\u041fA"},
        TextCase{"UnknownCodePageFallsBackTo1252", R"({\rtf1\ansi\ansicpg99999 \'e9})", u"\u00e9"},
        TextCase{"UnicodeWithoutFallback", R"({\rtf1\uc0 \u20013\u25991 x})", u"\u4e2d\u6587x"},
        TextCase{"NegativeUnicode", R"({\rtf1\uc1 \u-3913?})", u"\uf0b7"},
        TextCase{"FallbackCountIsPerGroup", R"({\rtf1\uc1{\uc3 \u1488abc}\u1489?d})", u"\u05d0\u05d1d"},
        TextCase{"FallbackStopsAtAGroup", R"({\rtf1\uc4 \u1488ab{c}})", u"\u05d0c"},
        TextCase{"SymbolsAndSpecialCharacters", R"({\rtf1 a\\b\{c\}\~d\emdash\lquote q\rquote\bullet})",
                 u"a\\b{c}\u00a0d\u2014\u2018q\u2019\u2022"},
        TextCase{"BackslashLineEndIsAParagraph", "{\\rtf1 one\\\r\ntwo}", u"one|two"},
        TextCase{"RawLineEndsAreIgnored", "{\\rtf1 one\r\ntwo\\par\r\nthree}", u"onetwo|three"},
        TextCase{"ParagraphMarkAtTheEndAddsNoParagraph", R"({\rtf1 one\par})", u"one"},
        TextCase{"EmptyParagraphsAreKept", R"({\rtf1 one\par\par two\par\par})", u"one||two|"},
        TextCase{"EmptyDocument", R"({\rtf1 })", u""},
        TextCase{"UprReadsTheUnicodeCopyOnly", R"({\rtf1 {\upr{ansi}{\*\ud{uni\u1488?}}}})", u"uni\u05d0"},
        TextCase{"NestedCellsAndEmptyCells", R"({\rtf1 a\cell\cell c\cell\row x\nestcell y\nestcell\nestrow})",
                 u"a\t\tc|x\ty"},
        TextCase{"UnknownGroupsKeepTheirText", R"({\rtf1 {\foo bar} {\*\foo hidden}baz})", u"bar baz"},
        TextCase{"TextAfterTheDocumentIsIgnored", R"({\rtf1 in}out)", u"in"},
        TextCase{"NotRtfIsPlainText", "first line\r\nsecond\tline\r\n", u"first line|second\tline"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each must read without a crash or a hang, and give what could be read.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RtfReaderText,
    ::testing::Values(
        TextCase{"CutInsideHexEscape", R"({\rtf1 ab\'4)", u"ab"},
        TextCase{"BadHexEscape", R"({\rtf1 a\'zzb})", u"azzb"}, TextCase{"CutAfterBackslash", "{\\rtf1 ab\\", u"ab"},
        TextCase{"CutInsideSkippedGroup", R"({\rtf1 ab{\*\generator never)", u"ab"},
        TextCase{"CutInsideFontTable", R"({\rtf1 {\fonttbl{\f0 Ari)", u""},
        TextCase{"FontNameWithAHalfCharacter", R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0 \'82;}}\f0 x})", u"x"},
        TextCase{"FontTableWithoutSemicolons", R"({\rtf1{\fonttbl{\f0 Arial}{\f1 Courier}}\f1 x})", u"x"},
        TextCase{"HugeBinaryLength", R"({\rtf1 a{\bin99999999999 xyz}b})", u"a"},
        TextCase{"NegativeBinaryLength", R"({\rtf1 a\bin-5 b})", u"ab"},
        TextCase{"HugeParameters",
                 R"({\rtf1\fs99999999999999999999 \cf2147483647 \f-2147483648 \uc999999999 \u99999999 x\u-99999999 y})",
                 u""},
        TextCase{"StrayClosingBraces", R"({\rtf1 a}}}}b)", u"a"},
        TextCase{"UnbalancedOpeningBraces", R"({\rtf1 a{{{{b)", u"ab"},
        TextCase{"OverlongControlWord", QByteArray("{\\rtf1 a\\") + QByteArray(5000, 'x') + " b}", u"ab"},
        TextCase{"NulBytes", QByteArray("{\\rtf1 a\0b}", 11), u"ab"},
        // A picture that cannot be shown is kept, as an object character.
        TextCase{"CorruptPicture", R"({\rtf1 a{\pict\pngblip\picw5\pich5 89504e47ffff}b})", u"a\ufffcb"},
        TextCase{"PictureCutShort", R"({\rtf1 a{\pict\jpegblip ffd8ff)", u"a"},
        TextCase{"UnclosedPictureGroup", R"({\rtf1 a{\pict\pngblip{{{)", u"a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, FontTablesInEveryForm) {
  // Entries may be groups of their own or follow one another in a single group, and the closing
  // semicolon may be missing. The \panose and \falt groups inside an entry must not become part of
  // the family name.
  const std::pair<const char*, const char*> cases[] = {
      {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fmodern Courier;}}\f1 x})", "Courier"},
      {R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 x})", "Courier"},
      {R"({\rtf1{\fonttbl{\f0 Arial}{\f1 Courier{\*\falt Courier New}}}\f1 x})", "Courier"},
      {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1{\*\panose 02070309}Courier{\*\falt Other};}}\f1 x})", "Courier"},
      {R"({\rtf1\deff1{\fonttbl{\f0 Arial;}{\f1 Georgia;}}\f7 x})", "Georgia"},  // unknown: the default
  };
  for (const auto& [rtf, family] : cases) {
    const auto paras = paragraphs(*readDoc(rtf));
    ASSERT_EQ(paras.size(), 1);
    ASSERT_EQ(paras[0].runs.size(), 1);
    EXPECT_EQ(paras[0].runs[0].values.family, QLatin1String(family)) << rtf;
  }
}

TEST(RtfReader, LargeParametersAreHeldWithinRange) {
  // Entry 0 of the colour table is the empty one before the first semicolon, so \cf1 picks the
  // red, green and blue given. 999 is held to 255, -4 to 0, and 7 stays. \fs counts half points,
  // so 99999 would be 49999.5 points and is held to 1638.
  const auto paras = paragraphs(*readDoc(R"({\rtf1{\colortbl;\red999\green-4\blue7;}\fs99999\cf1 big})"));
  ASSERT_EQ(paras.size(), 1);
  ASSERT_EQ(paras[0].runs.size(), 1);
  EXPECT_EQ(paras[0].runs[0].values.points, 1638);
  EXPECT_EQ(paras[0].runs[0].values.colour, QColor(255, 0, 7));
}

// List numbers out of their range name no list: the paragraph reads as it would without
// them, on a file as on a paste.
TEST(RtfReader, ListNumbersOutOfRangeAreIgnored) {
  // The table does have an override numbered 2147483647, so a lookup alone would find a list for
  // it; it is the range check that must turn it down. 2000 is the number that has to work. The
  // list has two levels, which is what lets \ilvl1 give an item.
  const QByteArray head =
      "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}{\\listlevel\\levelnfc23}\\listid7}}"
      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls2000}{\\listoverride\\listid7\\ls2147483647}}";
  // A bad level still leaves an item, on the first level: \ilvl2147483647 gives indent 1, where
  // \ilvl1 gives 2. A bad \ls after a good one changes nothing, so the paragraph stays in list
  // 2000. Where no item is expected, the indent is not looked at.
  const struct {
    const char* words;
    bool item;
    int indent;  // the list level + 1 of an item
  } cases[] = {
      {"\\ls2147483647", false, 0},
      {"\\ls99999999999", false, 0},
      {"\\ls2001", false, 0},
      {"\\ls-1", false, 0},
      {"\\ls2000", true, 1},
      {"\\ls2000\\ilvl1", true, 2},
      {"\\ls2000\\ilvl2147483647", true, 1},
      {"\\ls2000\\ilvl-2147483647", true, 1},
      {"\\ls2000\\ls2147483647", true, 1},
      {"{\\*\\pn\\pnlvl2147483647\\pndec}", true, 1},
      {"{\\*\\pn\\pnlvl-2147483647\\pndec}", true, 1},
  };
  for (const auto& c : cases) {
    // The second round adds a paragraph with a list number out of range, which must not alter how
    // the first one reads.
    for (const char* after : {"", "\\ls2147483647\\ilvl1 b\\par"}) {
      // The "a" straight after the last digit ends the number and is itself text, so no space is
      // needed between them.
      const QByteArray rtf = head + "\\pard" + c.words + "a\\par " + after + "}";
      QTextDocument& doc = *readDoc(rtf);
      // value(0) gives an empty string if there is no paragraph, so that case fails the comparison
      // instead of indexing out of range.
      ASSERT_EQ(paragraphTexts(doc).value(0), u"a") << rtf.toStdString();
      const QTextList* list = doc.begin().textList();
      EXPECT_EQ(list != nullptr, c.item) << rtf.toStdString();
      // The check above records a failure but goes on, so the pointer may still be null here.
      if (list) {
        EXPECT_EQ(list->format().indent(), c.indent) << rtf.toStdString();
      }
    }
  }
}

TEST(RtfReader, DeepNestingIsReadFlatAndQuickly) {
  const int depth = 200000;
  QByteArray rtf = "{\\rtf1 a";
  // The braces balance, so " b" still belongs to the document's own group. A reader that lost
  // count of the groups beyond its bound would end the document too early and drop it.
  rtf += QByteArray(depth, '{') + "{\\b deep}" + QByteArray(depth, '}') + " b}";
  QElapsedTimer timer;
  timer.start();
  const auto paras = paragraphs(*readDoc(rtf));
  // The limit is wide enough for a slow machine, yet work that grows with the square of the depth
  // would go past it.
  EXPECT_LT(timer.elapsed(), 5000);
  ASSERT_EQ(paras.size(), 1);
  EXPECT_EQ(paras[0].text(), u"adeep b");
  // Nested within the bound, a group keeps its own formatting.
  const auto shallow = paragraphs(*readDoc("{\\rtf1 a{{{{\\b deep}}}} b}"));
  // The runs are "a", "deep" and " b"; the last must be plain again, because the closing brace
  // restores the format from before the group.
  ASSERT_EQ(shallow[0].runs.size(), 3);
  EXPECT_TRUE(shallow[0].runs[1].values.bold);
  EXPECT_FALSE(shallow[0].runs[2].values.bold);
}

TEST(RtfReader, EveryTruncationReadsWithoutCrashing) {
  for (const char* name : {"wordpad.rtf", "word.rtf", "libreoffice.rtf"}) {
    const QByteArray whole = fixture(name);
    ASSERT_FALSE(whole.isEmpty()) << name;
    // The text is copied out here because the loop below reads into the same document again.
    const QString full = paragraphTexts(*readDoc(whole)).join(u'\n');
    // It starts with no bytes at all and stops one short of the whole file. Files above 2000 bytes
    // are cut at every third length only, which keeps the number of reads down.
    for (qsizetype n = 0; n < whole.size(); n += (whole.size() > 2000 ? 3 : 1)) {
      // Only the length is compared, not whether the text is a prefix of the full one. The joining
      // line ends count too, so extra paragraphs would also show.
      const QString part = paragraphTexts(*readDoc(whole.first(n))).join(u'\n');
      // What a truncated file gives is the text of the file so far.
      ASSERT_LE(part.size(), full.size()) << name << " cut at " << n;
    }
  }
}

TEST(RtfReader, ReplacesTheContentAndKeepsTheDefaultFont) {
  // A document of its own, since a default font set on the shared one would stay there for the
  // tests that run after this.
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("Liberation Serif"), 15));
  doc.setPlainText(QStringLiteral("old text"));
  RtfReader::read(R"({\rtf1 new})", doc);
  EXPECT_EQ(doc.toPlainText(), u"new");
  EXPECT_EQ(doc.defaultFont().pointSize(), 15);
  // With no undo step left, the user can't undo back to the text that was replaced.
  EXPECT_FALSE(doc.isUndoAvailable());
}

}  // namespace
}  // namespace qm
