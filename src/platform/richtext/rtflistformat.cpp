/*
 * Turns an item's number into letters, roman numerals or decimal digits, falling back to decimal
 * where the style cannot express the number.
 */
#include "platform/richtext/rtflistformat.h"

#include <QTextListFormat>

namespace qm::rtflist {

QString numberText(int n, int style) {
  switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
      if (n <= 0) return QString::number(n);
      QString s;
      // Letters have no zero digit, hence the v - 1: 26 gives "z", and 28 gives "b", then v = 1
      // puts "a" before it: "ab".
      for (int v = n; v > 0; v = (v - 1) / 26) s.prepend(QChar(char16_t(u'a' + (v - 1) % 26)));
      return style == QTextListFormat::ListUpperAlpha ? s.toUpper() : s;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
      if (n <= 0 || n >= 5000) return QString::number(n);
      static const char* const kDigits[] = {"m", "cm", "d", "cd", "c", "xc", "l", "xl", "x", "ix", "v", "iv", "i"};
      static const int kValues[] = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
      QString s;
      int v = n;
      // Takes the largest value that fits first, so the order of both tables matters: 1994 gives
      // m, cm, xc, iv.
      for (int i = 0; i < 13; ++i)
        for (; v >= kValues[i]; v -= kValues[i]) s += QLatin1String(kDigits[i]);
      return style == QTextListFormat::ListUpperRoman ? s.toUpper() : s;
    }
    default: return QString::number(n);
  }
}

}  // namespace qm::rtflist
