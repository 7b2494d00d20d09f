#pragma once
// Writes a QTextDocument as plain RTF 1.x that word processors read: a font table, a
// colour table, font names and sizes, bold, italic, underline, strikethrough, the text
// colour, paragraph alignment, tabs and line breaks, text in code page 1252 with \uN for
// every character beyond it, and pictures as PNG or JPEG. Capitals (\caps, \scaps),
// hidden text (\v), hyperlinks (as HYPERLINK fields) and fonts of the symbol character set
// (\fcharset2, each character as \uN with the font's code as its fallback) as read, and the
// groups the reader kept (headers, footers, footnotes, comments, shapes, objects, ...) as
// they were read, their font and colour numbers those of the tables written.
// Tables as \trowd rows with their widths, gap, cell borders, alignment, shading and merged
// cells (nested ones through \itap and \nesttableprops); lists in the \listtable form, each
// level with its kind, start and number text, with \ls and \ilvl on each item and its number
// text in {\listtext{\pntext ...}} for readers without lists.
// A document without tables and lists is written as it always was.
#include <QByteArray>

class QTextDocument;

namespace qm {

class RtfWriter {
 public:
  // The whole document. Formatting the document leaves unset is that of its default font.
  static QByteArray write(const QTextDocument& doc);
};

}  // namespace qm
