#pragma once
// The properties the RTF reader sets on a document's formats for what QTextDocument has no
// property of its own for, and that the RTF writer writes back.
#include <QTextFormat>

namespace qm::rtfformat {

// On a QTextListFormat: lists read as several QTextList objects of at most
// RtfReader::kListPart items share this number, and are written as one list. (Each item
// added to a QTextList costs a pass over all its items, so one list of many thousands
// would cost the square.)
inline constexpr int ListChain = QTextFormat::UserProperty + 1;

}  // namespace qm::rtfformat
