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

}  // namespace
}  // namespace qm
