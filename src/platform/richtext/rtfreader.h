#pragma once
// Reads RTF, in the forms word processors write it, into a QTextDocument.
//
// Kept: the text, font names and sizes, bold, italic, underline, strikethrough, the text
// colour, paragraph alignment, paragraph and line breaks, tabs, code-page escapes (\'hh in
// \ansicpg or the font's character set) and Unicode escapes (\uN with its fallback), and
// PNG and JPEG pictures. Table cells are read as text separated by tabs, one row a line,
// the paragraphs of a cell joined by a blank. The private-use characters of the Symbol
// font (U+F020 to U+F0FF) read as the characters they stand for, and the Wingdings list
// bullets as a bullet, when the run's font is that font.
// Style sheets, document information, headers and footers, field instructions, \* groups
// and every other unknown destination are skipped.
//
// Nothing the input holds can crash or hang the reader: groups nested deeper than
// kMaxGroupDepth take the formatting of the group around them, every count and size is
// bounded, and malformed or truncated input gives the text that could be read.
#include <QByteArrayView>

class QTextDocument;

namespace qm {

class RtfReader {
 public:
  static constexpr int kMaxGroupDepth = 200;
  // Largest picture read, in pixels; a larger one is left out.
  static constexpr qint64 kMaxPicturePixels = 40'000'000;

  // Replaces the whole content of doc by the document in rtf. Bytes that do not begin
  // with "{\rtf" are read as plain text in code page 1252, one paragraph a line. The
  // document's undo history is cleared; its default font is kept.
  static void read(QByteArrayView rtf, QTextDocument& doc);
};

}  // namespace qm
