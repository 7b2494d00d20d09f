/*
 * Builds small text documents in memory, writes them as RTF, reads the RTF back and compares what
 * comes out with what went in. The parameterised cases describe a document as paragraphs of runs,
 * which build turns into a QTextDocument and expectSame checks against the document read back.
 * Other tests look for exact pieces of RTF in the written bytes, or follow a font size and
 * pictures through the round trip. The last test compares the output with stored fixture files, so
 * a change in the written bytes shows there even when the result still reads back correctly.
 */
#include "platform/richtext/rtfwriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>

#include "docview.h"
#include "platform/richtext/rtfimages.h"
#include "platform/richtext/rtfreader.h"
#include "support/printers.h"

namespace qm {
namespace {

using test::paragraphs;

// One run of a case: its text, and its formatting as flags ("b", "i", "u", "s"), font,
// size and colour; an empty font or a size of 0 leaves the document's default.
struct RunDef {
  // UTF-16, ended by a zero, so that a case can hold Cyrillic, Chinese or a surrogate pair such as
  // U+1F600.
  const char16_t* text;
  const char* flags = "";
  const char* font = "";
  double size = 0;
  // qRgb sets the alpha byte, so explicit black is 0xff000000 and not 0. The Colours case has both
  // black and automatic runs and needs that difference.
  QRgb colour = 0;  // 0: automatic
};

// An empty list of runs makes an empty paragraph, which still has its alignment.
struct ParaDef {
  Qt::Alignment align;
  std::vector<RunDef> runs;
};

struct RoundTripCase {
  const char* name;
  std::vector<ParaDef> paras;
};
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

// Sets just the properties the run asks for and leaves the others out of the format, so that they
// fall back to the document's default font. The flags are looked up by letter, so "bius" and
// "subi" give the same format.
QTextCharFormat formatOf(const RunDef& r) {
  QTextCharFormat f;
  const QByteArray flags(r.flags);
  // Tests the first character, so an empty name sets no font; the pointer itself must not be null.
  if (*r.font) f.setFontFamilies({QString::fromLatin1(r.font)});
  if (r.size > 0) f.setFontPointSize(r.size);
  if (flags.contains('b')) f.setFontWeight(QFont::Bold);
  if (flags.contains('i')) f.setFontItalic(true);
  if (flags.contains('u')) f.setFontUnderline(true);
  if (flags.contains('s')) f.setFontStrikeOut(true);
  if (r.colour) f.setForeground(QColor::fromRgb(r.colour));
  return f;
}

// Expects a newly made document: it formats the block that is already there and adds the others
// after it, so n definitions give n blocks.
void build(QTextDocument& doc, const std::vector<ParaDef>& paras) {
  doc.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
  QTextCursor c(&doc);
  for (size_t i = 0; i < paras.size(); ++i) {
    QTextBlockFormat bf;
    bf.setAlignment(paras[i].align);
    // An empty QTextDocument already has one block. Inserting a block for the first paragraph as
    // well would leave an extra empty one in front. The later blocks start with an empty character
    // format, so the last run's formatting doesn't pass into an empty paragraph.
    if (i == 0) c.setBlockFormat(bf);
    else c.insertBlock(bf, QTextCharFormat());
    for (const RunDef& r : paras[i].runs) c.insertText(QString::fromUtf16(r.text), formatOf(r));
  }
}

// Compares paragraph by paragraph and run by run. The two size checks are ASSERTs because the
// loops index got by the sizes of want; a shorter list would otherwise be read past its end. A
// failed ASSERT leaves this function but not the test that called it.
void expectSame(const QTextDocument& expected, const QTextDocument& actual) {
  const auto want = paragraphs(expected);
  const auto got = paragraphs(actual);
  ASSERT_EQ(got.size(), want.size());
  for (qsizetype p = 0; p < want.size(); ++p) {
    EXPECT_EQ(got[p].align, want[p].align) << "paragraph " << p;
    ASSERT_EQ(got[p].runs.size(), want[p].runs.size()) << "paragraph " << p << ": " << got[p].text().toStdString();
    for (qsizetype r = 0; r < want[p].runs.size(); ++r) {
      EXPECT_EQ(got[p].runs[r].text, want[p].runs[r].text) << "paragraph " << p << " run " << r;
      EXPECT_EQ(got[p].runs[r].values, want[p].runs[r].values) << "paragraph " << p << " run " << r;
    }
  }
}

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, ReadsBackWhatWasWritten) {
  QTextDocument source;
  build(source, GetParam().paras);
  const QByteArray rtf = RtfWriter::write(source);
  QTextDocument read;
  // The source's default is Times New Roman 12. With another default here, text in the default
  // font matches only if the RTF itself carries the font and size.
  read.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 9));  // not what was written
  RtfReader::read(rtf, read);
  // Prints the whole RTF with a failure below, including one inside expectSame.
  SCOPED_TRACE(rtf.toStdString());
  expectSame(source, read);
  // Read with the same default font and written again, it gives the same bytes.
  QTextDocument again;
  again.setDefaultFont(source.defaultFont());
  RtfReader::read(rtf, again);
  // Comparing bytes also catches a difference that expectSame doesn't look at, such as a property
  // the reader adds and the writer then writes out.
  EXPECT_EQ(RtfWriter::write(again), rtf);
}

// An RTF control word takes digits or a minus sign directly after it as its parameter, and one
// space as its end: \b followed by the text 1 would read as \b1. The case with digits, spaces and
// dashes fails if the writer leaves out the separator. The last argument names each test after its
// case, so a name must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Formatting, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"PlainText", {{Qt::AlignLeft, {{u"Hello world"}}}}},
        RoundTripCase{"EachStyle",
                      {{Qt::AlignLeft,
                        {{u"plain "},
                         {u"bold", "b"},
                         {u" "},
                         {u"italic", "i"},
                         {u" "},
                         {u"under", "u"},
                         {u" "},
                         {u"struck", "s"},
                         {u" "},
                         {u"all four", "bius"},
                         {u" end"}}}}},
        RoundTripCase{"FontsAndSizes",
                      {{Qt::AlignLeft,
                        {{u"Arial ten", "", "Arial", 10},
                         {u"Courier half", "", "Courier New", 10.5},
                         {u"Big", "b", "Times New Roman", 72},
                         {u"small", "", "Liberation Sans", 8},
                         {u"default again"}}}}},
        RoundTripCase{"Colours",
                      {{Qt::AlignLeft,
                        {{u"red ", "", "", 0, qRgb(255, 0, 0)},
                         {u"mixed ", "", "", 0, qRgb(12, 34, 56)},
                         {u"black ", "", "", 0, qRgb(0, 0, 0)},
                         {u"automatic "},
                         {u"red again", "b", "", 0, qRgb(255, 0, 0)}}}}},
        RoundTripCase{"Alignments",
                      {{Qt::AlignLeft, {{u"left"}}},
                       {Qt::AlignRight, {{u"right"}}},
                       {Qt::AlignHCenter, {{u"centre"}}},
                       {Qt::AlignJustify, {{u"justified"}}},
                       {Qt::AlignLeft, {{u"left"}}}}},
        RoundTripCase{
            "SpecialCharacters",
            {{Qt::AlignLeft, {{u"back\\slash {braces} ; semicolon\ttab\u2028line"}}},
             {Qt::AlignLeft, {{u"caf\u00e9 \u20ac5 \u201cquoted\u201d \u00a0nbsp soft\u00adhyphen"}}},
             {Qt::AlignLeft, {{u"\u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587 \U0001F600 \u0142", "b"}}}}},
        RoundTripCase{"FormattingNextToDigitsSpacesAndDashes",
                      {{Qt::AlignLeft, {{u"1", "b"}, {u"2 "}, {u"  3", "i"}, {u"-4"}, {u" 5", "", "", 14}, {u"6"}}}}},
        RoundTripCase{"EmptyParagraphs",
                      {{Qt::AlignLeft, {}}, {Qt::AlignHCenter, {{u"a"}}}, {Qt::AlignLeft, {}}, {Qt::AlignRight, {}}}},
        RoundTripCase{"EmptyDocument", {{Qt::AlignLeft, {}}}},
        RoundTripCase{"TrailingSpace", {{Qt::AlignLeft, {{u"ends with space "}}}, {Qt::AlignLeft, {{u" "}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfWriter, WritesPlainRtfInCodePage1252) {
  QTextDocument doc;
  build(doc, {{Qt::AlignHCenter, {{u"caf\u00e9 \u20ac "}, {u"\u041f", "", "Arial", 0, qRgb(255, 0, 0)}, {u" {x}"}}}});
  const QByteArray rtf = RtfWriter::write(doc);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0")) << rtf.toStdString();
  // The document's default font comes first, as \f0, and the Arial of the middle run follows as
  // \f1.
  EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}"));
  // The empty entry before the first semicolon is index 0, the automatic colour, so red is index
  // 1.
  EXPECT_TRUE(rtf.contains("{\\colortbl ;\\red255\\green0\\blue0;}"));
  EXPECT_TRUE(rtf.contains("\\qc"));
  // Both characters exist in code page 1252, é as byte e9 and the euro sign as byte 80, so they
  // are written as hex escapes.
  EXPECT_TRUE(rtf.contains("caf\\'e9 \\'80 "));
  // U+041F is 1055 in decimal and has no place in code page 1252. The question mark is what a
  // reader without Unicode support shows instead.
  EXPECT_TRUE(rtf.contains("\\u1055?"));
  EXPECT_TRUE(rtf.contains("\\{x\\}"));
  EXPECT_TRUE(rtf.endsWith("}\r\n"));
  // The cast matters where char is signed: a byte such as 0xe9 would be negative there and pass
  // the comparison.
  for (const char c : rtf) ASSERT_LT(quint8(c), 0x80) << "every byte is 7-bit";
}

TEST(RtfWriter, AnEmptyParagraphKeepsItsFontSize) {
  QTextDocument doc;
  build(doc, {{Qt::AlignLeft, {{u"a"}}}, {Qt::AlignLeft, {}}});
  QTextCursor c(doc.lastBlock());
  QTextCharFormat big;
  big.setFontPointSize(20);
  // An empty paragraph has no run to carry a size, so the size sits in the block's own character
  // format, and the result is read from there too.
  c.setBlockCharFormat(big);
  QTextDocument read;
  RtfReader::read(RtfWriter::write(doc), read);
  ASSERT_EQ(read.blockCount(), 2);
  EXPECT_EQ(read.lastBlock().charFormat().fontPointSize(), 20);
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(RtfWriter, PicturesComeBackWithTheirBytesAndSize) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(0, 128, 255));
  const QByteArray png = pngBytes(image);

  QTextDocument doc;
  // The name ties things together: the image format below refers to the picture by it, and the
  // image and its PNG bytes are stored in the document under it.
  addPictureResources(doc, QStringLiteral("rtfimage:1"), image, png);
  QTextCursor c(&doc);
  c.insertText(QStringLiteral("before "));
  QTextImageFormat f;
  f.setName(QStringLiteral("rtfimage:1"));
  f.setWidth(40);
  f.setHeight(30);
  c.insertImage(f);
  // A picture pasted in from elsewhere has no original bytes: it is written as PNG.
  QImage pasted(2, 2, QImage::Format_RGB32);
  // This one is registered as a plain image resource, and its format gets no width or height. The
  // size expected at the end, 2, is therefore the image's own width in pixels.
  pasted.fill(Qt::green);
  doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pasted.png")), pasted);
  QTextImageFormat p;
  p.setName(QStringLiteral("pasted.png"));
  c.insertImage(p);
  c.insertText(QStringLiteral(" after"));

  QTextDocument read;
  RtfReader::read(RtfWriter::write(doc), read);
  // Each picture takes one character in the text, the object replacement character U+FFFC.
  EXPECT_EQ(read.toPlainText(), u"before \ufffc\ufffc after");
  QList<QTextImageFormat> images;
  // Neighbouring characters of the same format come as one fragment. The two pictures are counted
  // separately because their formats differ, at least in size.
  for (auto it = read.begin().begin(); !it.atEnd(); ++it)
    if (it.fragment().charFormat().isImageFormat()) images.append(it.fragment().charFormat().toImageFormat());
  ASSERT_EQ(images.size(), 2);
  // The same bytes, not merely the same pixels: the first picture must pass through without being
  // encoded again. The second has no original bytes to compare, so a pixel is checked instead.
  EXPECT_EQ(originalPictureData(read, images[0].name()), png);
  EXPECT_DOUBLE_EQ(images[0].width(), 40);
  EXPECT_DOUBLE_EQ(images[0].height(), 30);
  EXPECT_EQ(pictureImage(read, images[1].name()).pixelColor(1, 1), QColor(Qt::green));
  EXPECT_DOUBLE_EQ(images[1].width(), 2);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// A document of every kind of content the writer knew before tables and lists: styles,
// fonts, sizes, colours, alignments, special characters, empty paragraphs and a picture.
void buildPlainDocument(QTextDocument& doc) {
  // The text, formats and their order are tied to written-plain-document.rtf; a change here needs
  // a matching change in that fixture. The paragraph beginning with a bullet and a tab must stay
  // ordinary text.
  build(doc, {{Qt::AlignHCenter, {{u"Title", "b", "Arial", 16}}},
              {Qt::AlignLeft,
               {{u"plain "},
                {u"bold", "b"},
                {u" italic", "i"},
                {u" under", "u"},
                {u" struck", "s"},
                {u" red", "", "", 0, qRgb(255, 0, 0)},
                {u" courier", "", "Courier New", 10.5}}},
              {Qt::AlignRight, {{u"caf\u00e9 \u20ac tab\tline\u2028\u041f {x} \\ \U0001F600"}}},
              {Qt::AlignLeft, {}},
              {Qt::AlignJustify, {{u"\u2022\tnot a list, just a bullet character"}}}});
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(QColor(0, 128, 255));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // These bytes go into the written RTF, so the comparison with the fixture also relies on the PNG
  // encoder giving the same output for this image.
  image.save(&buffer, "PNG");
  addPictureResources(doc, QStringLiteral("rtfimage:1"), image, png);
  QTextCursor c(&doc);
  // A new cursor stands at the start of the document, so it has to be moved before the picture
  // paragraph is added.
  c.movePosition(QTextCursor::End);
  // Without a format of its own the new block takes over that of the block before it, so the
  // picture paragraph is justified.
  c.insertBlock();
  c.insertText(QStringLiteral("picture "));
  QTextImageFormat f;
  f.setName(QStringLiteral("rtfimage:1"));
  f.setWidth(40);
  f.setHeight(30);
  c.insertImage(f);
}

// Documents without tables or lists are written byte for byte as before tables and lists
// were written: the bytes kept in the fixtures were written by the earlier writer.
TEST(RtfWriter, DocumentsWithoutTablesOrListsKeepTheirBytes) {
  QTextDocument doc;
  buildPlainDocument(doc);
  EXPECT_EQ(RtfWriter::write(doc), test::fixture("written-plain-document.rtf"));
  for (const char* name : {"wordpad.rtf", "libreoffice.rtf"}) {
    SCOPED_TRACE(name);
    QTextDocument read;
    // The same default font that build sets for its documents.
    read.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
    RtfReader::read(test::fixture(name), read);
    // The expected file is named after the input: wordpad.rtf is compared with
    // written-wordpad.rtf.
    EXPECT_EQ(RtfWriter::write(read), test::fixture((std::string("written-") + name).c_str()));
  }
}

}  // namespace
}  // namespace qm
