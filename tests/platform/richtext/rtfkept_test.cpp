// What other word processors write that the reader keeps and the writer writes back:
// capitals, hidden text, symbol fonts and hyperlinks. Each is read, shown as it should be,
// written, and read back the same.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "docview.h"
#include "platform/richtext/rtfformats.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace qm {
namespace {

// The runs of the first paragraph: each run's text and one property of its format.
template <class F>
QList<std::pair<QString, QVariant>> runs(const QTextDocument& doc, F property) {
  QList<std::pair<QString, QVariant>> out;
  for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
    out.append({it.fragment().text(), property(it.fragment().charFormat())});
  return out;
}

// Read, written, and read again: the second reading writes the same bytes.
QByteArray writtenTwice(const QByteArray& rtf, QTextDocument& doc) {
  RtfReader::read(rtf, doc);
  const QByteArray written = RtfWriter::write(doc);
  QTextDocument again;
  RtfReader::read(written, again);
  EXPECT_EQ(again.toRawText(), doc.toRawText()) << written.toStdString();
  EXPECT_EQ(RtfWriter::write(again), written);
  return written;
}

TEST(RtfKept, CapitalsAndSmallCapitals) {
  QTextDocument doc;
  const QByteArray written = writtenTwice(R"({\rtf1 a{\caps b}{\scaps c}{\caps\caps0 d}{\scaps\caps e}})", doc);
  const auto caps = [](const QTextCharFormat& f) { return QVariant(int(f.fontCapitalization())); };
  using L = QList<std::pair<QString, QVariant>>;
  EXPECT_EQ(runs(doc, caps), (L{{"a", int(QFont::MixedCase)},
                                {"b", int(QFont::AllUppercase)},
                                {"c", int(QFont::SmallCaps)},
                                {"d", int(QFont::MixedCase)},
                                {"e", int(QFont::AllUppercase)}}));
  EXPECT_TRUE(written.contains("\\caps b\\caps0\\scaps c\\scaps0 d\\caps e")) << written.toStdString();
}

// Hidden text is kept out of the text shown: one object character where it stood, taking
// no room, written back inside \v.
TEST(RtfKept, HiddenTextIsNotShownAndStaysHidden) {
  struct Case {
    const char* rtf;
    const char16_t* shown;  // the paragraph, U+FFFC where hidden text stands
    QStringList hidden;     // the hidden runs, in order
  };
  const Case cases[] = {
      {R"({\rtf1 Visible {\v secret} text})", u"Visible \ufffc text", {"secret"}},
      {R"({\rtf1 a\v b\v0 c{\v\b d}{\v e}f})", u"a\ufffcc\ufffcf", {"b", "de"}},
      {R"({\rtf1 {\v caf\'e9\tab\u8364?}x})", u"\ufffcx", {"caf\u00e9\t\u20ac"}},
      {R"({\rtf1 \trowd\cellx1000\pard\intbl in{\v cell}\cell\row})", u"", {"cell"}},
      // In a symbol font: its codes, and a letter it does not have, come back as they were.
      {R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}\f1 {\v p\u65?}x})", u"\ufffc\u03be", {"\u03c0A"}},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    const QByteArray written = writtenTwice(c.rtf, doc);
    QStringList hidden;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        if (f.objectType() == rtfformat::HiddenTextObject) hidden.append(f.stringProperty(rtfformat::HiddenText));
      }
    EXPECT_EQ(hidden, c.hidden) << c.rtf;
    if (*c.shown) {
      EXPECT_EQ(doc.begin().text(), QString::fromUtf16(c.shown)) << c.rtf;
    }
    EXPECT_EQ(written.count("{\\v "), c.hidden.size()) << written.toStdString();
  }
}

// The hidden text takes no room on the line: laid out, the paragraph is as wide as its
// visible text alone.
TEST(RtfKept, HiddenTextTakesNoRoom) {
  QTextDocument shortHidden, longHidden, plain;
  RtfReader::read(R"({\rtf1 Visible{\v  a} text})", shortHidden);
  RtfReader::read(R"({\rtf1 Visible{\v  and a long hidden sentence, longer than the line} text})", longHidden);
  RtfReader::read(R"({\rtf1 Visible text})", plain);
  EXPECT_DOUBLE_EQ(longHidden.idealWidth(), shortHidden.idealWidth());
  EXPECT_NEAR(longHidden.idealWidth(), plain.idealWidth(), 2);
  EXPECT_EQ(longHidden.toPlainText().remove(QChar(0xFFFC)), plain.toPlainText());
}

// Text typed in the format of hidden text is not hidden, and is written as text.
TEST(RtfKept, TextTypedBesideHiddenTextIsWritten) {
  QTextDocument doc;
  RtfReader::read(R"({\rtf1 a{\v h}})", doc);
  QTextCursor c(&doc);
  c.movePosition(QTextCursor::End);
  QTextCharFormat f = c.charFormat();
  ASSERT_EQ(f.objectType(), rtfformat::HiddenTextObject);
  c.insertText(QStringLiteral("typed"), f);
  QTextDocument again;
  RtfReader::read(RtfWriter::write(doc), again);
  EXPECT_EQ(again.toPlainText(), u"a\ufffctyped");
}

// Text in a font of the symbol character set shows the characters its codes stand for, and
// is written in that character set: each as \uN with the font's code as its fallback, so
// that a reader of either shows the same.
TEST(RtfKept, SymbolFontsShowTheirCharactersAndAreWrittenInTheirCharacterSet) {
  struct Case {
    const char* text;       // in font 1
    const char* font;       // its entry in the font table
    const char16_t* shown;  // the paragraph
    const char* written;    // the text as written
  };
  const Case cases[] = {
      // The circled plus, greater-or-equal and pi of Symbol, escaped and not.
      {R"(\'c5\'b3p)", R"(\fnil\fcharset2 Symbol)", u"\u2295\u2265\u03c0", R"(\u8853\'c5\u8805\'b3\u960\'70)"},
      // Digits and signs the font has as in ASCII stay as they are.
      {R"((1+2) \'b4 3)", R"(\froman\fcharset2 Symbol)", u"(1+2) \u00d7 3", R"((1+2) \u215\'b4 3)"},
      // Word's private-use form reads the same.
      {R"(\u-3899?)", R"(\fcharset2 Symbol)", u"\u2295", R"(\u8853\'c5)"},
      // Wingdings has no table: its codes are the private-use characters.
      {R"(\'fc\'a8)", R"(\fcharset2 Wingdings)", u"\uf0fc\uf0a8", R"(\u-3844\'fc\u-3928\'a8)"},
  };
  for (const Case& c : cases) {
    const QByteArray rtf =
        QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1") + c.font + ";}}\\f0 a \\f1 " + c.text + "\\f0  b}";
    QTextDocument doc;
    const QByteArray written = writtenTwice(rtf, doc);
    EXPECT_EQ(doc.begin().text(), QStringLiteral("a ") + QString::fromUtf16(c.shown) + QStringLiteral(" b"))
        << rtf.toStdString();
    const QByteArray family = QByteArray(c.font).split(' ').last();
    EXPECT_TRUE(written.contains("\\ftech\\fcharset2 " + family + ";")) << written.toStdString();
    EXPECT_TRUE(written.contains(QByteArray(" ") + c.written + "\\f")) << written.toStdString();
  }
}

// The same family outside the symbol character set, and other fonts, are written as before.
TEST(RtfKept, FontsOutsideTheSymbolCharacterSetAreWrittenAsBefore) {
  QTextDocument doc;
  const QByteArray written =
      writtenTwice(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}{\f2 Symbol;}}\f1 p\f2 p\f0 p})", doc);
  EXPECT_EQ(doc.begin().text(), u"\u03c0pp");
  EXPECT_TRUE(written.contains("{\\f1\\ftech\\fcharset2 Symbol;}{\\f2\\fnil\\fcharset0 Symbol;}"))
      << written.toStdString();
}

// A hyperlink keeps its address: its result text links to it, and is written back as the
// field, with the text inside.
TEST(RtfKept, HyperlinksKeepTheirAddress) {
  struct Case {
    const char* field;    // the field in a paragraph "a <field> b"
    const char* address;  // of the result text "site"; empty for none
    const char* written;  // the field as written
  };
  const Case cases[] = {
      {R"({\field{\*\fldinst {HYPERLINK "http://example.com/a?b=1" }}{\fldrslt {\ul site}}})",
       "http://example.com/a?b=1", R"({\field{\*\fldinst HYPERLINK "http://example.com/a?b=1"}{\fldrslt \ul site}} b)"},
      {R"({\field{\fldinst HYPERLINK http://x.org/ \\o "A tip"}{\fldrslt site}})", "http://x.org/",
       R"({\field{\*\fldinst HYPERLINK "http://x.org/"}{\fldrslt site}})"},
      {R"({\field{\*\fldinst HYPERLINK \\l "Terms"}{\fldrslt site}})", "#Terms",
       R"({\field{\*\fldinst HYPERLINK \\l "Terms"}{\fldrslt site}})"},
      {R"({\field{\*\fldinst HYPERLINK "http://a.org/" \\l "x"}{\fldrslt site}})", "http://a.org/#x",
       R"({\field{\*\fldinst HYPERLINK "http://a.org/#x"}{\fldrslt site}})"},
      // Other fields keep only their result, as before.
      {R"({\field{\*\fldinst PAGE}{\fldrslt site}})", "", "a site b"},
      {R"({\field{\*\fldinst HYPERLINK}{\fldrslt site}})", "", "a site b"},
  };
  for (const Case& c : cases) {
    const QByteArray rtf = QByteArray("{\\rtf1 a ") + c.field + " b}";
    QTextDocument doc;
    const QByteArray written = writtenTwice(rtf, doc);
    EXPECT_EQ(doc.begin().text(), u"a site b") << rtf.toStdString();
    const auto href = [](const QTextCharFormat& f) { return QVariant(f.isAnchor() ? f.anchorHref() : QString()); };
    QString address;
    for (const auto& [text, value] : runs(doc, href))
      if (text.contains(u"site")) address = value.toString();
    EXPECT_EQ(address, QLatin1String(c.address)) << rtf.toStdString();
    EXPECT_TRUE(written.contains(c.written)) << written.toStdString();
  }
}

TEST(RtfKept, WordsHyperlinkIsWrittenBack) {
  QTextDocument doc;
  const QByteArray written = writtenTwice(test::fixture("word.rtf"), doc);
  EXPECT_TRUE(written.contains("{\\field{\\*\\fldinst HYPERLINK \"http://example.com/\"}{\\fldrslt "))
      << written.toStdString();
  EXPECT_TRUE(written.contains("the notice board}}")) << written.toStdString();
}

}  // namespace
}  // namespace qm
