/*
 * Checks that caseFolded agrees with QString::toCaseFolded, and that caselessOrder gives the
 * indexes of a list sorted without regard to case.
 */
#include <gtest/gtest.h>

#include "support/printers.h"

#include "platform/caseless.h"

namespace qm {
namespace {

TEST(Caseless, FoldsAsQtFoldsWhateverTheText) {
  for (const char16_t* text : {u"", u"plain", u"Remembered Item 0001", u"ALL CAPS [x] _y", u"Caf\u00e9 \u00c9T\u00c9",
                               u"Stra\u00dfe", u"\u039c\u0399\u039a\u03a1\u039f", u"mixed ASCII then \u00c0"}) {
    const QString s = QString::fromUtf16(text);
    EXPECT_EQ(caseFolded(s), s.toCaseFolded()) << s.toStdString();
  }
}

TEST(Caseless, OrderIgnoresCaseAndKeepsEqualTextsInTheirOrder) {
  const QStringList texts{"beta",  "Alpha", "_under", "ALPHA", "\u00e9clair",
                          "alpha", "Zed",   "[x",     "123",   "\u00c9clair"};
  QStringList sorted;
  for (qsizetype i : caselessOrder(texts)) sorted.append(texts[i]);
  // Folded letters are lower case, so "[" and "_" sort before "alpha"; compared with capitals,
  // they would come after "Zed". The three spellings of alpha stay in input order.
  EXPECT_EQ(sorted, (QStringList{"123", "[x", "_under", "Alpha", "ALPHA", "alpha", "beta", "Zed", "\u00e9clair",
                                 "\u00c9clair"}));
  EXPECT_TRUE(caselessOrder({}).isEmpty());
}

}  // namespace
}  // namespace qm
