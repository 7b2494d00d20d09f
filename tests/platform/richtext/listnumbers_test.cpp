// Numbered lists whose numbers Qt cannot show itself, drawn by the program: a list that
// starts at another number than 1 (in its level or in its list override), and a long list
// read in parts, on the screen, on paper and in what is written.
#include "platform/richtext/listnumbers.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>

#include "docview.h"
#include "platform/print/pagepainter.h"
#include "platform/print/pdftools.h"
#include "platform/print/printlayout.h"
#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "support/fixture.h"

namespace qm {
namespace {

// One list (\listid7) of the given levels, named by \ls1 through an override with the
// given \lfolevel groups.
QByteArray withList(const QByteArray& levels, const QByteArray& body, const QByteArray& lfo = {}) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}{\\*\\listtable{\\list\\listtemplateid1" + levels +
         "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount" +
         QByteArray(lfo.isEmpty() ? "0" : "1") + lfo + "\\ls1}}" + body + "}";
}

QByteArray decimalLevel(int start) {
  return "{\\listlevel\\levelnfc0\\levelstartat" + QByteArray::number(start) +
         "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}";
}

QByteArray items(const QStringList& texts, int level = 0) {
  QByteArray out;
  for (const QString& t : texts) out += "\\pard\\ls1\\ilvl" + QByteArray::number(level) + " " + t.toLatin1() + "\\par";
  return out;
}

// The marker of each paragraph of doc that is a list item, as the program shows it.
QStringList shownMarkers(const QTextDocument& doc) {
  QStringList out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (!b.textList()) continue;
    out << (listnumber::isDrawn(b) ? listnumber::markerText(b) : b.textList()->itemText(b));
  }
  return out;
}

QStringList numbered(int from, int to) {
  QStringList out;
  for (int n = from; n <= to; ++n) out << QString::number(n) + u'.';
  return out;
}

QStringList itemNames(int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i) out << u"Item "_qs + QString::number(i);
  return out;
}

class ListNumbersTest : public test::QmTest {
 protected:
  void show(RichTextBox& box, const QByteArray& rtf) {
    box.setBaseFont(QFont(QStringLiteral("Times New Roman"), 12));
    box.resize(400, 500);
    box.setRtf(rtf);
  }

  // The pixels of paragraph n of the box as the box paints them, its list marker with them.
  static QImage paragraphImage(RichTextBox& box, int n) {
    const QImage shot = box.textEdit()->viewport()->grab().toImage();
    const QTextBlock b = box.document()->findBlockByNumber(n);
    const QRect r = box.document()->documentLayout()->blockBoundingRect(b).toAlignedRect();
    return shot.copy(0, r.top(), shot.width(), r.height());
  }

  static bool hasInk(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
  }
};

TEST_F(ListNumbersTest, AListsStartIsShownAndWritten) {
  const QByteArray sublevel =
      "{\\listlevel\\levelnfc0\\levelstartat3{\\leveltext\\'03\\'00.\\'01;}{\\levelnumbers\\'01\\'03;}}";
  struct Case {
    const char* name;
    QByteArray rtf;
    QStringList shown;
  };
  for (const Case& c : {
           Case{"LevelStart", withList(decimalLevel(7), items({"Alpha", "Beta"})), {u"7."_qs, u"8."_qs}},
           Case{"RomanWithParenthesis",
                withList("{\\listlevel\\levelnfc2\\levelstartat4{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}",
                         items({"Alpha", "Beta"})),
                {u"iv)"_qs, u"v)"_qs}},
           Case{"SublevelStart",
                withList(decimalLevel(1) + sublevel, items({"Alpha"}) + items({"Beta", "Gamma"}, 1)),
                {u"1."_qs, u"1.3"_qs, u"1.4"_qs}},
           Case{"OverrideStart",
                withList(decimalLevel(1), items({"Alpha", "Beta"}), "{\\lfolevel\\listoverridestartat\\levelstartat7}"),
                {u"7."_qs, u"8."_qs}},
           Case{"OverrideOfTheSecondLevel",
                withList(decimalLevel(1) + sublevel, items({"Alpha"}) + items({"Beta", "Gamma"}, 1),
                         "{\\lfolevel}{\\lfolevel\\listoverridestartat\\levelstartat5}"),
                {u"1."_qs, u"1.5"_qs, u"1.6"_qs}},
           Case{"OverrideWithoutStartAt",
                withList(decimalLevel(1), items({"Alpha", "Beta"}), "{\\lfolevel\\levelstartat7}"),
                {u"1."_qs, u"2."_qs}},
       }) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    RtfReader::read(c.rtf, doc);
    EXPECT_EQ(shownMarkers(doc), c.shown);
    const QByteArray rtf = RtfWriter::write(doc);
    EXPECT_EQ(test::listTexts(rtf), c.shown) << rtf.toStdString();
    QTextDocument again;
    RtfReader::read(rtf, again);
    EXPECT_EQ(shownMarkers(again), c.shown);
    EXPECT_EQ(RtfWriter::write(again).toStdString(), rtf.toStdString());
  }
}

// The box paints "7." and "8." before a list that starts at 7 exactly as Qt paints the
// seventh and eighth markers of a list of eight.
TEST_F(ListNumbersTest, TheBoxPaintsTheNumbersAsQtPaintsMarkers) {
  RichTextBox drawn, reference;
  show(drawn, withList(decimalLevel(7), items({"Alpha", "Beta"})));
  show(reference, withList(decimalLevel(1), items({"x", "x", "x", "x", "x", "x", "Alpha", "Beta"})));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QImage mine = paragraphImage(drawn, i);
    EXPECT_TRUE(hasInk(mine.copy(0, 0, 40, mine.height())));  // the marker stands left of the text
    EXPECT_EQ(mine, paragraphImage(reference, i + 6));
  }
}

// On paper as well, also where the printout lays a long list out in several pieces, a
// copy of part of the document each.
TEST_F(ListNumbersTest, APrintoutShowsTheNumbers) {
  QStringList longItems;
  for (int i = 0; i < 40; ++i) longItems << QStringLiteral("lorem ").repeated(180) + QStringLiteral("end");
  struct Case {
    const char* name;
    QByteArray rtf;
    QStringList shown;
  };
  for (const Case& c : {
           Case{"Short", withList(decimalLevel(7), items({"Alpha", "Beta"})), {u"7."_qs, u"8."_qs}},
           Case{"SeveralPieces", withList(decimalLevel(7), items(longItems)), numbered(7, 46)},
       }) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    RtfReader::read(c.rtf, doc);
    PrintLayout layout;
    layout.startDoc();
    layout.addRichText(doc);
    layout.endDoc();
    const QString pdf = path(QStringLiteral("list.pdf"));
    ASSERT_EQ(writePdf(*layout.document(), pdf), PrintResult::Printed);
    if (!test::havePoppler()) GTEST_SKIP() << "pdftotext is not installed";
    // Each number once, in its order, before its item's first word on the same line.
    const auto words = test::pdfWords(pdf);
    QStringList markers;
    for (qsizetype i = 0; i < words.size(); ++i) {
      if (!words[i].text.endsWith(u'.')) continue;
      markers << words[i].text;
      ASSERT_LT(i + 1, words.size());
      EXPECT_LT(words[i].box.right(), words[i + 1].box.left());
      EXPECT_NEAR(words[i].box.center().y(), words[i + 1].box.center().y(), 2);
    }
    EXPECT_EQ(markers, c.shown);
  }
}

// A numbered list longer than a part is read in parts that number on from one another,
// written as one list, and read back so.
TEST_F(ListNumbersTest, ALongListNumbersOnAcrossItsParts) {
  const int n = 2 * RtfReader::kListPart + 88;
  QTextDocument doc;
  RtfReader::read(withList(decimalLevel(1), items(itemNames(n))), doc);
  EXPECT_NE(doc.begin().textList(), doc.lastBlock().textList());
  EXPECT_EQ(doc.begin().textList()->count(), RtfReader::kListPart);
  EXPECT_EQ(shownMarkers(doc), numbered(1, n));
  EXPECT_FALSE(listnumber::isDrawn(doc.begin()));
  EXPECT_TRUE(listnumber::isDrawn(doc.findBlockByNumber(RtfReader::kListPart)));

  const QByteArray rtf = RtfWriter::write(doc);
  EXPECT_EQ(test::listTexts(rtf), numbered(1, n));
  EXPECT_EQ(rtf.count("{\\listoverride\\"), 1);
  QTextDocument again;
  RtfReader::read(rtf, again);
  EXPECT_EQ(shownMarkers(again), numbered(1, n));
  EXPECT_EQ(RtfWriter::write(again).toStdString(), rtf.toStdString());

  // A sublist under an item of a later part counts the parts before.
  QTextDocument nested;
  const QByteArray sublevel = "{\\listlevel\\levelnfc0{\\leveltext\\'03\\'00.\\'01;}{\\levelnumbers\\'01\\'03;}}";
  RtfReader::read(withList(decimalLevel(1) + sublevel, items(itemNames(300)) + items({"Sub"}, 1)), nested);
  EXPECT_EQ(shownMarkers(nested).last(), u"300.1"_qs);
}

// A paragraph made by Enter after a drawn item is an item of the same list and is numbered
// on, and the numbers after it move on by one.
TEST_F(ListNumbersTest, EnterInADrawnListNumbersTheNewItem) {
  struct Case {
    const char* name;
    QByteArray rtf;
    int after;  // the paragraph Enter is pressed at the end of
    QStringList shown;
  };
  QStringList longList = numbered(1, 302);
  for (const Case& c : {
           Case{"Start", withList(decimalLevel(7), items({"Alpha", "Beta"})), 1, {u"7."_qs, u"8."_qs, u"9."_qs}},
           Case{"EndOfAPart", withList(decimalLevel(1), items(itemNames(301))), RtfReader::kListPart - 1, longList},
       }) {
    SCOPED_TRACE(c.name);
    RichTextBox box;
    show(box, c.rtf);
    EXPECT_EQ(shownMarkers(*box.document()), c.shown.mid(0, c.shown.size() - 1));
    QTextCursor at(box.document()->findBlockByNumber(c.after));
    at.movePosition(QTextCursor::EndOfBlock);
    box.textEdit()->setTextCursor(at);
    QTest::keyClick(box.textEdit(), Qt::Key_Return);
    QTest::keyClicks(box.textEdit(), QStringLiteral("New"));
    const QTextBlock made = box.document()->findBlockByNumber(c.after + 1);
    EXPECT_EQ(made.text(), u"New"_qs);
    EXPECT_EQ(listnumber::isDrawn(made), listnumber::isDrawn(made.previous()));
    EXPECT_EQ(shownMarkers(*box.document()), c.shown);
    EXPECT_EQ(test::listTexts(box.rtf()), c.shown);
  }
  // A list made in the editor keeps Qt's own markers.
  QTextDocument doc;
  QTextCursor(&doc).createList(QTextListFormat::ListDecimal);
  EXPECT_FALSE(listnumber::isDrawn(doc.begin()));
}

// A copy carries the numbers in its HTML as well, where Qt writes each list from 1; its
// OpenDocument and Markdown copies, which number each list from 1, go.
TEST_F(ListNumbersTest, ACopyKeepsTheNumbers) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QStringList starts;  // of the <ol> tags in the copy's HTML
  };
  for (const Case& c : {
           Case{"FromOne", withList(decimalLevel(1), items({"Alpha", "Beta"})), {QString()}},
           Case{"Start", withList(decimalLevel(7), items({"Alpha", "Beta"})), {u" start=\"7\""_qs}},
           Case{"Parts", withList(decimalLevel(1), items(itemNames(300))), {QString(), u" start=\"257\""_qs}},
       }) {
    SCOPED_TRACE(c.name);
    RichTextBox box;
    show(box, c.rtf);
    box.textEdit()->selectAll();
    box.textEdit()->copy();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    const bool drawn = c.starts != QStringList({QString()});
    EXPECT_NE(data->hasFormat(u"application/vnd.oasis.opendocument.text"_qs), drawn);
    EXPECT_NE(data->hasFormat(u"text/markdown"_qs), drawn);
    QStringList starts;
    static const QRegularExpression ol(QStringLiteral("<ol( start=\"\\d+\")?[ >]"));
    for (auto it = ol.globalMatch(data->html()); it.hasNext();) starts << it.next().captured(1);
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(data->text(), box.document()->toPlainText());
  }
}

}  // namespace
}  // namespace qm
