#pragma once
// The text encoding of every text file in the program folder: code page 1252 (one byte a
// character, Latin-1 with typographic quotes, dashes and the euro sign in 0x80 to 0x9F) and
// CR LF line ends. The files keep this layout so that they read and write back byte for byte.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qm {

// Bytes in code page 1252 to text. The five bytes that 1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same number, so that every byte
// reads as a character and writes back as the same byte.
QString decode1252(QByteArrayView bytes);
// Text to code page 1252; a character that 1252 cannot hold becomes '?'.
QByteArray encode1252(QStringView text);
// True when every character of text has a byte in code page 1252.
bool fitsIn1252(QStringView text);
// The 1252 byte of one character, or -1.
int byteFor1252(QChar c);
// The characters of text that code page 1252 can hold, in order; the others are dropped.
QString keepOnly1252(QStringView text);

// Every line end (CR LF, LF or a lone CR) becomes CR LF.
QString toCrLf(QStringView text);
// Splits at CR LF, LF or a lone CR. A final line end gives no empty last line.
QStringList splitLines(QStringView text);

}  // namespace qm
