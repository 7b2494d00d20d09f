#pragma once
// The properties the RTF reader sets on a document's formats for what QTextDocument has no
// property of its own for, and that the RTF writer writes back.
#include <QTextFormat>

namespace qm::rtfformat {

// On a QTextListFormat: lists read as several QTextList objects of at most
// RtfReader::kListPart items share this number: their numbers run on from part to part
// (listnumbers.h), and they are written as one list. (Each item
// added to a QTextList costs a pass over all its items, so one list of many thousands
// would cost the square.)
inline constexpr int ListChain = QTextFormat::UserProperty + 1;

// Hidden text (\v) is kept out of the text: each run of it is one object character of this
// type where it stood, in the run's format, with the hidden text in the HiddenText
// property. No handler draws the type, so it takes no room and shows nothing.
inline constexpr int HiddenTextObject = QTextFormat::UserObject + 1;
inline constexpr int HiddenText = QTextFormat::UserProperty + 2;

// On a QTextCharFormat: the run's font is of the symbol character set (\fcharset2, as
// Symbol and Wingdings are), and is written so.
inline constexpr int SymbolCharset = QTextFormat::UserProperty + 3;

// A group of the RTF that the editor does not show as text (a header or footer, a
// footnote, a comment, a shape or text box, an object, an equation, a picture of a kind
// it cannot show) is kept where it stood as one object character of this type, with the
// group's bytes in KeptGroup, written back as they were. Deleting the character deletes
// the group. KeptText is the text of its footnotes and text boxes, which the editor
// shows at the character (see keptgroups.h); empty for groups that show nothing.
// KeptFonts and KeptColours give the fonts (font number, name, character set) and
// colours (colour number, colour) that the group's \f and colour words name, so that the
// writer can number them in its own tables.
inline constexpr int KeptGroupObject = QTextFormat::UserObject + 2;
inline constexpr int KeptGroup = QTextFormat::UserProperty + 4;
inline constexpr int KeptText = QTextFormat::UserProperty + 5;
inline constexpr int KeptFonts = QTextFormat::UserProperty + 6;
inline constexpr int KeptColours = QTextFormat::UserProperty + 7;

}  // namespace qm::rtfformat
