#pragma once
// The groups of RTF that documents keep without showing them as text (see rtfformats.h):
// which groups they are, the footnotes and text boxes whose text the editor shows, the
// font and colour numbers the groups name, and the drawing of that text in the editor.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <string_view>
#include <vector>

class QTextDocument;

namespace qm::keptgroup {

// Whether a group that starts with this destination word (after \* or not) is kept whole:
// headers, footers, footnotes, comments and their parts, shapes, objects and equations.
bool isKeptDestination(std::string_view word);

// Whether this word in the text is the mark of a footnote or comment (\chftn, \chatn).
bool isKeptMark(std::string_view word);

// The destination word of the group that opens at raw[at] (a brace, then \* or not), and
// in after the position just after it; empty when the group starts otherwise.
std::string_view destinationAt(QByteArrayView raw, qsizetype at, qsizetype* after = nullptr);

// The position just after the group whose content starts at from (its opening brace
// already passed), or raw's size when it does not close; open is then the number of
// braces left open. Escaped braces and \bin data do not count.
qsizetype groupEnd(QByteArrayView raw, qsizetype from, int* open = nullptr);

// The footnote and text-box groups in raw (not those nested in them): for each, the bytes
// from just after its destination word to its closing brace, included.
std::vector<QByteArrayView> textGroups(QByteArrayView raw);

// The words of raw that name a font (\f, \af) or a colour of the colour table (\cf, \cb,
// \highlight, the shading and border colours). Each number is replaced by what number
// gives for it; the rest of raw is left as it is, \bin data included.
enum class Named : quint8 { Font, Colour };
QByteArray renumber(QByteArrayView raw, const std::function<int(Named, int)>& number);

// Makes doc's layout show the kept text of footnotes and text boxes at their characters,
// as a framed box in a smaller size; the other kept groups take no room.
void showKeptText(QTextDocument& doc);

}  // namespace qm::keptgroup
