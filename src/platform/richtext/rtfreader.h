#pragma once
// Reads RTF, in the forms word processors write it, into a QTextDocument.
//
// Kept: the text, font names and sizes, bold, italic, underline, strikethrough, capitals
// and small capitals, the text colour, paragraph alignment, paragraph and line breaks,
// tabs, code-page escapes (\'hh in \ansicpg or the font's character set, a double-byte
// character's trail byte escaped or not) and Unicode escapes (\uN with its fallback), and
// PNG and JPEG pictures. Text in a font of the symbol character set (\fcharset2) reads as
// the characters the Symbol font's codes stand for, or for other such fonts as the
// private-use characters U+F020 to U+F0FF. Hidden text (\v) is kept out of the text as
// described in rtfformats.h, and a HYPERLINK field's result links to its address. Table rows (\trowd ... \cell ...
// \row, nested ones through \itap and \nesttableprops, up to kMaxNesting deep) become tables with their column widths,
// gaps, cell borders, vertical alignment, shading and merged cells (the columns are every row's cell sides, a cell
// spanning those it covers; see rtftablegrid.h), the paragraphs of a row in its table with or without \intbl; a cell
// mark outside any table reads as a tab.
// Lists, in the \listtable / \ls form and the older \pn form (also where \ls names no list), become lists with
// their bullet or number style and level, a level's start (of the list table, or of the list override's \lfolevel
// with \listoverridestartat) and number text kept as rtflistformat.h describes, the numbers Qt cannot show drawn as
// listnumbers.h describes;
// the number text written for other readers
// (\listtext, \pntext) is dropped, and kept as text only in a paragraph that is no list
// item. The private-use characters of the Symbol
// font (U+F020 to U+F0FF) read as the characters they stand for, and the Wingdings list
// bullets as a bullet, when the run's font is that font.
// Headers and footers, footnotes and their marks, comments, shapes and text boxes, objects,
// equations and pictures other than PNG and JPEG are kept where they stand, each group as
// it was read, as described in rtfformats.h; the text of footnotes and text boxes is
// shown there. Style sheets, document information, other field instructions, \* groups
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
  // Tables nested deeper are read into the cells of the deepest.
  static constexpr int kMaxNesting = 8;
  // Cells of a row beyond this many are read into its last cell.
  static constexpr int kMaxColumns = 63;
  // Largest picture read, in pixels; a larger one is left out.
  static constexpr qint64 kMaxPicturePixels = 40'000'000;
  // A list is read as QTextList objects of at most this many items each (see
  // rtfformat::ListChain), numbered on from one another and written back as one list.
  static constexpr int kListPart = 256;

  // Replaces the whole content of doc by the document in rtf. Bytes that do not begin
  // with "{\rtf" are read as plain text in code page 1252, one paragraph a line. The
  // document's undo history is cleared; its default font is kept.
  static void read(QByteArrayView rtf, QTextDocument& doc);
};

}  // namespace qm
