// Lists as other word processors write them: each level's start, numbers of several levels,
// the older \pn form where \ls names no list, and lists written so that other readers see
// each item's kind and level, with a number text for readers without lists.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "docview.h"
#include "platform/richtext/rtflistformat.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace qm {
namespace {

// A list table of one list (\listid7, named by \ls1) whose levels are given in full.
QByteArray withList(const QByteArray& levels, const QByteArray& body) {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\listtable{\\list\\listtemplateid1" + levels +
         "\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}" + body + "}";
}

const QByteArray kDecimal0 = "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}";

// Each paragraph's list marker as Qt shows it, then its text.
QStringList markers(const QTextDocument& doc) {
  QStringList out;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextList* l = b.textList();
    out << (l ? l->itemText(b) + u' ' : QString()) + b.text();
  }
  return out;
}

TEST(RtfLists, NumbersOfSeveralLevelsShowTheNumbersOfTheLevelsAbove) {
  // Level 2 reads "1.1": level 1's number, a full stop, its own number.
  const QByteArray levels =
      kDecimal0 +
      "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'03\\'00.\\'01;}{\\levelnumbers\\'01\\'"
      "03;}}{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'06(\\'00.\\'01\\'02);}{"
      "\\levelnumbers\\'02\\'04\\'05;}}";
  const QByteArray body =
      "\\pard\\ls1 Aims\\par\\pard\\ls1\\ilvl1 Scope\\par\\pard\\ls1\\ilvl1 Terms\\par"
      "\\pard\\ls1\\ilvl2 First\\par\\pard\\ls1 Rules\\par\\pard\\ls1\\ilvl1 Leave\\par";
  const QStringList shown = {u"1. Aims"_qs,      u"1.1 Scope"_qs, u"1.2 Terms"_qs,
                             u"(1.2a) First"_qs, u"2. Rules"_qs,  u"2.1 Leave"_qs};
  QTextDocument doc;
  RtfReader::read(withList(levels, body), doc);
  EXPECT_EQ(markers(doc), shown);

  const QByteArray rtf = RtfWriter::write(doc);
  SCOPED_TRACE(rtf.toStdString());
  EXPECT_TRUE(rtf.contains("{\\leveltext\\'03\\'00.\\'01;}{\\levelnumbers\\'01\\'03;}"));
  EXPECT_TRUE(rtf.contains("{\\leveltext\\'06(\\'00.\\'01\\'02);}{\\levelnumbers\\'02\\'04\\'05;}"));
  EXPECT_EQ(test::listTexts(rtf), QStringList({u"1."_qs, u"1.1"_qs, u"1.2"_qs, u"(1.2a)"_qs, u"2."_qs, u"2.1"_qs}));
  QTextDocument again;
  RtfReader::read(rtf, again);
  EXPECT_EQ(markers(again), shown);
  EXPECT_EQ(RtfWriter::write(again).toStdString(), rtf.toStdString());
}

// A level text holding control characters other than level numbers, or a length past its
// end, is written with a length that counts what is written.
TEST(RtfLists, ALevelTextIsWrittenWithItsOwnLength) {
  for (const QByteArray& text : {QByteArray("\\'04\\'00\\'0b-\\'1f;"), QByteArray("\\'09\\'00-;")}) {
    QTextDocument doc;
    RtfReader::read(withList("{\\listlevel\\levelnfc0{\\leveltext" + text + "}}", "\\pard\\ls1 a\\par"), doc);
    EXPECT_EQ(markers(doc), QStringList({u"1- a"_qs})) << text.toStdString();
    const QByteArray rtf = RtfWriter::write(doc);
    EXPECT_TRUE(rtf.contains("{\\leveltext\\'02\\'00-;}{\\levelnumbers\\'01;}")) << rtf.toStdString();
  }
}

TEST(RtfLists, ALevelsStartIsKept) {
  struct Case {
    const char* name;
    QByteArray level;
    QStringList written;
  };
  for (const Case& c : {
           Case{"Decimal",
                "{\\listlevel\\levelnfc0\\levelstartat7{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}",
                {u"7."_qs, u"8."_qs, u"9."_qs}},
           Case{"UpperRoman",
                "{\\listlevel\\levelnfc1\\levelstartat4{\\leveltext\\'02\\'00);}{\\levelnumbers\\'01;}}",
                {u"IV)"_qs, u"V)"_qs, u"VI)"_qs}},
           Case{"LowerLettersPastZ",
                "{\\listlevel\\levelnfc4\\levelstartat26{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}",
                {u"z."_qs, u"aa."_qs, u"ab."_qs}},
       }) {
    SCOPED_TRACE(c.name);
    QTextDocument doc;
    RtfReader::read(withList(c.level, "\\pard\\ls1 a\\par\\pard\\ls1 b\\par\\pard\\ls1 c\\par"), doc);
    ASSERT_TRUE(doc.begin().textList());
    EXPECT_EQ(doc.begin().textList()->count(), 3);
    const QByteArray rtf = RtfWriter::write(doc);
    EXPECT_EQ(test::listTexts(rtf), c.written) << rtf.toStdString();
    QTextDocument again;
    RtfReader::read(rtf, again);
    EXPECT_EQ(RtfWriter::write(again).toStdString(), rtf.toStdString());
  }
  // A start of 1 is the usual one and is written so.
  QTextDocument doc;
  RtfReader::read(withList(kDecimal0, "\\pard\\ls1 a\\par"), doc);
  EXPECT_FALSE(doc.begin().textList()->format().hasProperty(rtflist::Start));
}

TEST(RtfLists, AnLsThatNamesNoListLeavesTheOlderFormNumber) {
  struct Case {
    const char* name;
    QByteArray rtf;
    QString structure;
  };
  const QByteArray pn = "{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}}";
  for (const Case& c : {
           Case{"NumberedPnWithUnknownLs", "{\\rtf1\\pard\\ls9" + pn + "a\\par\\pard\\ls9" + pn + "b\\par}",
                u"ROMAN1 [a]\nROMAN1 [b]"_qs},
           Case{"UnknownLsWithoutPn", "{\\rtf1\\pard\\ls9 a\\par}", u"disc1 [a]"_qs},
           Case{"KnownLsBeforePn", withList(kDecimal0, "\\pard\\ls1" + pn + "a\\par"), u"decimal1 [a]"_qs},
           Case{"LevelOfPn", "{\\rtf1\\pard\\ls9{\\*\\pn\\pnlvl3\\pnlcltr}a\\par}", u"alpha3 [a]"_qs},
       }) {
    QTextDocument doc;
    RtfReader::read(c.rtf, doc);
    EXPECT_EQ(test::structure(doc), c.structure) << c.name;
  }
}

// What is written for each item: the list and level it is of (\ls, \ilvl), the level's kind
// in the list table, and the number text for readers without lists. Nothing in the older
// \pn form beside it: a reader of both takes a \pnlvlblt item for a top-level one.
TEST(RtfLists, ItemsAreWrittenWithTheirListAndLevelOnly) {
  QTextDocument doc;
  RtfReader::read(withList(kDecimal0 + "{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}",
                           "\\pard\\ls1 One\\par\\pard\\ls1\\ilvl1 Dot\\par\\pard\\ls1\\ilvl1 Dot\\par"
                           "\\pard\\ls1 Two\\par\\pard Plain\\par"),
                  doc);
  const QByteArray rtf = RtfWriter::write(doc);
  SCOPED_TRACE(rtf.toStdString());
  EXPECT_FALSE(rtf.contains("\\pn\\") || rtf.contains("\\pn ") || rtf.contains("\\pnlvl"));
  for (const char* part :
       {"{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext\\'02\\'00.;"
        "}",
        "{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext\\'01\\'95;"
        "}",
        "{\\listoverride\\listid1\\listoverridecount0\\ls1}", "\\pard\\ls1\\ilvl0\\fi-360\\li720\\f1 One\\par",
        "\\pard\\ls1\\ilvl1\\fi-360\\li1440 Dot\\par", "\\pard Plain\\par"})
    EXPECT_TRUE(rtf.contains(part)) << part;
  EXPECT_EQ(test::listTexts(rtf), QStringList({u"1."_qs, u"\\'95"_qs, u"\\'95"_qs, u"2."_qs}));
  QTextDocument again;
  RtfReader::read(rtf, again);
  EXPECT_EQ(test::structure(again), u"decimal1 [One]\ndisc2 [Dot]\ndisc2 [Dot]\ndecimal1 [Two]\n[Plain]"_qs);
}

}  // namespace
}  // namespace qm
