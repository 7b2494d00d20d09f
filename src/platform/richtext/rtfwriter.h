#pragma once
// Writes a QTextDocument as plain RTF 1.x that word processors read: a font table, a
// colour table, font names and sizes, bold, italic, underline, strikethrough, the text
// colour, paragraph alignment, tabs and line breaks, text in code page 1252 with \uN for
// every character beyond it, and pictures as PNG or JPEG. Lists and tables are written as
// their paragraphs.
#include <QByteArray>

class QTextDocument;

namespace qm {

class RtfWriter {
 public:
  // The whole document. Formatting the document leaves unset is that of its default font.
  static QByteArray write(const QTextDocument& doc);
};

}  // namespace qm
