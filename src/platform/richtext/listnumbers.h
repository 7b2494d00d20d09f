#pragma once
// List items whose numbers the program draws itself. Qt 6.4 numbers a QTextList's items
// from 1, so an item of a list that starts elsewhere (rtflist::Start), or of a part after
// the first of a list read in parts (rtfformat::ListChain), carries a block format that
// keeps the document layout from drawing its marker (the block's own ListStyle, set to
// ListStyleUndefined); the list keeps its own format for the editor and the writer.
// drawNumbers() then draws the number of each such item in view where Qt would draw it,
// in the same font and colour, on the screen and on paper. An item made from one by Enter
// takes its block format, and so its drawn number.
#include <QString>
#include <QTextFormat>

class QPainter;
class QPalette;
class QRectF;
class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextDocument;
class QTextList;

namespace qm::listnumber {

// On a QTextListFormat: the items of the list that stand before this one's first item outside
// its document (a printed piece of a longer document), which its numbers count.
inline constexpr int ItemsBefore = QTextFormat::UserProperty + 42;

// Marks a block format as one whose number is drawn by drawNumbers().
void setDrawn(QTextBlockFormat& format);
// The block is an item of a numbered list whose number drawNumbers() draws.
bool isDrawn(const QTextBlock& block);

// The items of the parts of list's chain that come before it in the document; 0 for a list
// that is no part of a chain, or its first part.
int itemsBefore(const QTextList& list);
// The number of a list item: the list's start, plus the items before its list (of the
// chain's parts before it, and ItemsBefore), plus its place in its list.
int number(const QTextBlock& block);
// The marker a numbered item shows ("7.", "(1.2a)"): its number in the list's style between
// the list's prefix and suffix, as Qt writes it; empty for a block that is no numbered item.
QString markerText(const QTextBlock& block);

// Gives the lists of piece, a copy of source from the paragraph first on, the numbers their
// items have in source: the first paragraph joins the list it is an item of in source (a
// copied fragment leaves it out), and a list whose numbers run on from items before the
// piece has them drawn.
void numberAsIn(QTextDocument& piece, const QTextBlock& first);

// Qt 6.4 writes no start in the HTML of a copy: gives the <ol> tag of each numbered list of
// html, which Qt wrote of doc, the number of the list's first item in doc when it is not 1.
QString withListStarts(const QString& html, const QTextDocument& doc);

// A selection for drawNumbers(): an item whose block the selection covers from before its
// start shows its number in format's colours, as Qt draws the markers of selected items.
struct Selection {
  int start = 0;
  int end = 0;
  const QTextCharFormat* format = nullptr;
};

// Draws the numbers of the drawn items of doc whose blocks meet clip (in the document's
// coordinates, the painter's origin at the document's top left), in palette's text colour
// where the item's text has none of its own.
void drawNumbers(QPainter& painter, const QTextDocument& doc, const QRectF& clip, const QPalette& palette,
                 const Selection& selection = {});

}  // namespace qm::listnumber
