/*
 * Converts text between QString and code page 1252 and normalises or splits its line ends.
 * Encoding, the fit test and the filter all ask byteFor1252 about each UTF-16 unit, so they agree
 * on what the code page holds.
 */
#include "platform/win1252.h"

namespace qm {
namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString decode1252(QByteArrayView bytes) {
  QString out;
  out.resize(bytes.size());
  QChar* d = out.data();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
  }
  return out;
}

int byteFor1252(QChar c) {
  const char16_t u = c.unicode();
  // U+0080 to U+009F go on to the table: U+0081 finds its own slot, while U+0080 has none and
  // gives -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == u) return 0x80 + i;
  return -1;
}

QByteArray encode1252(QStringView text) {
  QByteArray out;
  out.resize(text.size());
  // A character outside the basic plane is two units and so becomes two '?'.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const int b = byteFor1252(text[i]);
    out[i] = static_cast<char>(b < 0 ? '?' : b);
  }
  return out;
}

bool fitsIn1252(QStringView text) {
  for (QChar c : text)
    if (byteFor1252(c) < 0) return false;
  return true;
}

QString keepOnly1252(QStringView text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (byteFor1252(c) >= 0) out.append(c);
  return out;
}

QString toCrLf(QStringView text) {
  QString out;
  out.reserve(text.size() + text.size() / 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      out += u"\r\n";
      // Skips the LF of a pair; otherwise CR LF would come out as two line ends.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (c == u'\n') {
      out += u"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

QStringList splitLines(QStringView text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start).toString());
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }
  // Empty text gives an empty list; "a", LF, LF, "b" gives "a", "" and "b".
  if (start < text.size()) lines.append(text.mid(start).toString());
  return lines;
}

}  // namespace qm
