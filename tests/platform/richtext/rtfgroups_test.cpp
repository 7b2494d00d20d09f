// What the editor does not show as text (headers and footers, footnotes, comments, shapes
// and text boxes, objects, equations, pictures it cannot draw) is kept where it stood and
// written back as it was read; the text of footnotes and text boxes is shown at its place.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextLayout>

#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfformats.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace qm {
namespace {

// The kept groups' formats, in the order of the document.
QList<QTextCharFormat> keptGroups(const QTextDocument& doc) {
  QList<QTextCharFormat> out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().objectType() != rtfformat::KeptGroupObject) continue;
      for (int i = 0; i < f.length(); ++i) out.append(f.charFormat());
    }
  return out;
}

QByteArray raw(const QTextCharFormat& f) { return f.property(rtfformat::KeptGroup).toByteArray(); }

// Read, written, and read again: the second reading gives the same text and as many
// groups, and writes the same bytes.
QByteArray writtenTwice(const QByteArray& rtf, QTextDocument& doc) {
  RtfReader::read(rtf, doc);
  const QByteArray written = RtfWriter::write(doc);
  QTextDocument again;
  RtfReader::read(written, again);
  EXPECT_EQ(again.toPlainText(), doc.toPlainText()) << written.toStdString();
  EXPECT_EQ(keptGroups(again).size(), keptGroups(doc).size());
  EXPECT_EQ(RtfWriter::write(again), written);
  return written;
}

TEST(RtfKeptGroups, GroupsTheEditorDoesNotShowAreWrittenBackWhereTheyStood) {
  struct Case {
    const char* name;
    QByteArray rtf;
    const char16_t* text;      // the document's text, U+FFFC for each kept group
    QList<QByteArray> groups;  // the kept groups, as written back
    const char16_t* shown;     // the text shown of the first group
  };
  const QByteArray dib = "{\\pict\\dibitmap0\\picw2\\pich2\\wbmbitspixel24 280000000200000002000000010018}";
  const QByteArray floating =
      "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright900\\shpbottom900\\shpwr2{\\sp{\\sn shapeType}{\\sv 75}}"
      "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picw1\\pich1 89504e47}}}}{\\shprslt\\par}}";
  const QByteArray textBox =
      "{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt \\pard\\plain Boxed "
      "caf\\'e9\\par Second line\\par}}}";
  const QByteArray object =
      "{\\object\\objemb\\objw300\\objh200{\\*\\objclass Equation.3}{\\*\\objdata 0105000002000000}"
      "{\\result{\\pict\\wmetafile8\\picw300\\pich200 0100090000}}}";
  const QByteArray binary = "{\\header {\\*\\x\\bin3 }{\\}x\\par}";
  const Case cases[] = {
      {"header and footer forms",
       "{\\rtf1 {\\header \\pard Top\\par}{\\headerl L}{\\headerr R}{\\headerf F}{\\footer \\pard Foot\\par}"
       "{\\footerl l}{\\footerr r}{\\*\\footerf f}\\pard Body\\par}",
       u"\ufffc\ufffc\ufffc\ufffc\ufffc\ufffc\ufffc\ufffcBody",
       {"{\\header \\pard Top\\par}", "{\\headerl L}", "{\\headerr R}", "{\\headerf F}", "{\\footer \\pard Foot\\par}",
        "{\\footerl l}", "{\\footerr r}", "{\\*\\footerf f}"},
       u""},
      {"comment with its author and date",
       "{\\rtf1 Read {\\*\\atnid AB}{\\*\\atnauthor Ann Bell}\\chatn{\\*\\annotation{\\*\\atndate 1234567}"
       "\\pard\\plain {\\chatn }Check the date\\par}this.}",
       u"Read \ufffc\ufffc\ufffc\ufffcthis.",
       {"{\\*\\atnid AB}", "{\\*\\atnauthor Ann Bell}", "{\\chatn}",
        "{\\*\\annotation{\\*\\atndate 1234567}\\pard\\plain {\\chatn }Check the date\\par}"},
       u""},
      {"footnote with its mark",
       "{\\rtf1 Open at 9{\\super\\chftn}{\\footnote \\pard\\plain {\\super\\chftn } Weekdays only.\\par}, daily.}",
       u"Open at 9\ufffc\ufffc, daily.",
       {"{\\super\\chftn}", "{\\footnote \\pard\\plain {\\super\\chftn } Weekdays only.\\par}"},
       u""},
      {"mark and footnote in one group",
       "{\\rtf1 a{\\cs16\\super \\chftn {\\*\\footnote \\pard {\\super\\chftn} Note}}b}",
       u"a\ufffcb",
       {"{\\cs16\\super \\chftn {\\*\\footnote \\pard {\\super\\chftn} Note}}"},
       u"Note"},
      // A group that holds more than formatting before its mark: the mark alone.
      {"two marks in one group",
       "{\\rtf1 a{\\super\\chftn\\chftn}b}",
       u"a\ufffc\ufffcb",
       {"{\\chftn}", "{\\chftn}"},
       u""},
      {"tab before the mark", "{\\rtf1 a{\\super\\tab\\chftn}b}", u"a\t\ufffcb", {"{\\chftn}"}, u""},
      {"floating picture", "{\\rtf1 a" + floating + "b}", u"a\ufffcb", {floating}, u""},
      {"text box", "{\\rtf1 a" + textBox + "b}", u"a\ufffcb", {textBox}, u"Boxed caf\u00e9\nSecond line"},
      {"device independent bitmap", "{\\rtf1 a" + dib + "b}", u"a\ufffcb", {dib}, u""},
      // A picture in a picture: the outer one is kept whole.
      {"picture in a picture",
       "{\\rtf1 a{\\pict\\wmetafile8 {\\pict\\emfblip 00} 11}b}",
       u"a\ufffcb",
       {"{\\pict\\wmetafile8 {\\pict\\emfblip 00} 11}"},
       u""},
      {"object", "{\\rtf1 a" + object + "b}", u"a\ufffcb", {object}, u""},
      {"equation",
       "{\\rtf1 x{\\mmath{\\*\\moMathPara{\\moMath{\\mr a+b}}}}y}",
       u"x\ufffcy",
       {"{\\mmath{\\*\\moMathPara{\\moMath{\\mr a+b}}}}"},
       u""},
      {"binary data", "{\\rtf1 " + binary + "z}", u"\ufffcz", {binary}, u""},
      {"in a table cell",
       "{\\rtf1 \\trowd\\cellx1000\\pard\\intbl c{\\footnote N}\\cell\\row}",
       u"\nc\ufffc\n",
       {"{\\footnote N}"},
       u"N"},
      // Cut short: the group is closed in what is kept.
      {"header the input leaves open",
       "{\\rtf1 a{\\header \\pard Top{\\b bold",
       u"a\ufffc",
       {"{\\header \\pard Top{\\b bold}}"},
       u""},
      {"header cut short in an escape", "{\\rtf1 a{\\header Top\\", u"a\ufffc", {"{\\header Top}"}, u""},
      // What closing braces would not close is left out.
      {"header cut short in binary data", "{\\rtf1 a{\\header x\\bin9 ab", u"a", {}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    const QByteArray written = writtenTwice(c.rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf16(c.text));
    const QList<QTextCharFormat> kept = keptGroups(doc);
    QList<QByteArray> groups;
    for (const QTextCharFormat& f : kept) groups.append(raw(f));
    EXPECT_EQ(groups, c.groups);
    qsizetype from = 0;
    for (const QByteArray& g : c.groups) {  // each written back as it was, in order
      const qsizetype at = written.indexOf(g, from);
      EXPECT_GE(at, 0) << g.toStdString() << "\n" << written.toStdString();
      from = at < 0 ? from : at + g.size();
    }
    if (!kept.isEmpty()) {
      EXPECT_EQ(kept[0].stringProperty(rtfformat::KeptText), QString::fromUtf16(c.shown));
    }
  }
}

// A kept group names the fonts and colours of the document it came from: written into
// another font and colour table, it names the same ones by their new numbers.
TEST(RtfKeptGroups, KeptGroupsNameTheirFontsAndColoursInTheWrittenTables) {
  QTextDocument doc;
  const QByteArray written = writtenTwice(
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}{\\f5\\fcharset204 Courier New Cyr;}}"
      "{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}"
      "\\f1 Text {\\header \\pard\\f5\\cf2\\'c0\\par}{\\footer \\f9\\cf7 x\\bin2 \\f5}}",
      doc);
  // The writer's own tables: the default font, then Arial, then the kept font.
  EXPECT_TRUE(written.contains("{\\f2\\fmodern\\fcharset204 Courier New Cyr;}")) << written.toStdString();
  EXPECT_TRUE(written.contains("{\\colortbl ;\\red255\\green0\\blue0;}")) << written.toStdString();
  EXPECT_TRUE(written.contains("{\\header \\pard\\f2\\cf1\\'c0\\par}")) << written.toStdString();
  // A number its table did not have names the default; \bin data is not read as words.
  EXPECT_TRUE(written.contains("{\\footer \\f0\\cf0 x\\bin2 \\f5}")) << written.toStdString();
}

// The footnote's text shows where its mark is; groups without text take no room.
TEST(RtfKeptGroups, FootnoteTextIsShownAtItsMarkAndOtherGroupsTakeNoRoom) {
  RichTextBox box;
  const auto width = [&](const QByteArray& rtf) {
    box.setRtf(rtf);
    box.document()->setTextWidth(300);  // as a shown box of this width lays it out
    return box.document()->idealWidth();
  };
  const qreal plain = width("{\\rtf1 ab}");
  EXPECT_DOUBLE_EQ(width("{\\rtf1 a{\\header Long header text}{\\*\\annotation Long comment}b}"), plain);
  EXPECT_GT(width("{\\rtf1 a{\\footnote Long footnote text}b}"), plain + 40);
  EXPECT_EQ(box.text(), QString::fromUtf16(u"a\ufffcb"));
}

// Edits beside a kept group keep it; deleting its character deletes it.
TEST(RtfKeptGroups, EditsBesideAKeptGroupKeepItAndDeletingItsCharacterDeletesIt) {
  QTextDocument doc;
  RtfReader::read("{\\rtf1 ab{\\footer Foot}cd}", doc);
  QTextCursor c(&doc);
  c.setPosition(2);
  c.insertText("X");  // before it
  c.setPosition(4);
  c.insertText("Y");  // after it
  c.setPosition(1);
  c.setPosition(2, QTextCursor::KeepAnchor);
  c.removeSelectedText();  // a character beside it
  QByteArray written = RtfWriter::write(doc);
  EXPECT_TRUE(written.contains("aX{\\footer Foot}Ycd")) << written.toStdString();

  QTextDocument copy;
  QTextCursor(&copy).insertFragment(QTextDocumentFragment(&doc));  // as copy and paste take it
  EXPECT_TRUE(RtfWriter::write(copy).contains("{\\footer Foot}"));

  c.setPosition(2);
  c.setPosition(3, QTextCursor::KeepAnchor);
  ASSERT_EQ(c.selectedText(), QString(QChar::ObjectReplacementCharacter));
  c.removeSelectedText();
  written = RtfWriter::write(doc);
  EXPECT_FALSE(written.contains("footer")) << written.toStdString();
  EXPECT_TRUE(written.contains("aXYcd")) << written.toStdString();
}

}  // namespace
}  // namespace qm
