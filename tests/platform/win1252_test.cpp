/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, and the
 * handling of mixed line ends.
 */
#include <gtest/gtest.h>

#include "support/printers.h"

#include "platform/win1252.h"

namespace qm {
namespace {

TEST(Win1252, DecodesTheBytes0x80To0x9F) {
  QByteArray bytes;
  for (int b = 0x80; b <= 0x9F; ++b) bytes += char(b);
  const QString text = decode1252(bytes);
  ASSERT_EQ(text.size(), 32);
  EXPECT_EQ(text[0], QChar(0x20AC));            // euro sign
  EXPECT_EQ(text[1], QChar(0x0081));            // undefined: the control character of that number
  EXPECT_EQ(text[0x92 - 0x80], QChar(0x2019));  // right single quote
  EXPECT_EQ(text[0x96 - 0x80], QChar(0x2013));  // en dash
  EXPECT_EQ(text[0x9F - 0x80], QChar(0x0178));  // Y with diaeresis
  // The round trip covers the undefined bytes too, so none of the 32 is lost.
  EXPECT_EQ(encode1252(text), bytes);
}

TEST(Win1252, LatinOneIsIdentityAndOtherCharactersBecomeQuestionMarks) {
  EXPECT_EQ(encode1252(u"caf\u00e9 \u00ff"), QByteArray("caf\xe9 \xff"));
  EXPECT_EQ(encode1252(u"\u4e2d"), QByteArray("?"));
  EXPECT_FALSE(fitsIn1252(u"\u4e2d"));
  EXPECT_TRUE(fitsIn1252(u"\u20ac5"));
}

TEST(Win1252, LineEnds) {
  EXPECT_EQ(toCrLf(u"a\nb\r\nc\rd"), QStringLiteral("a\r\nb\r\nc\r\nd"));
  // The lone \r ends "c" and the \r\n after it ends an empty line; the final line end adds no
  // further item.
  EXPECT_EQ(splitLines(u"a\r\nb\nc\r\r\n"), (QStringList{"a", "b", "c", ""}));
  EXPECT_EQ(splitLines(u""), QStringList{});
}

}  // namespace
}  // namespace qm
