#pragma once
// The fixed list of common misspellings and their corrections that every screen with a
// spell check hands to its checker when it loads.
#include <QList>
#include <QString>

namespace qm {

class SpellChecker;

// A misspelling and its correction. Either may hold two words ("their are" -> "there are").
struct ReplacePair {
  QString misspelling;
  QString correction;
  friend bool operator==(const ReplacePair&, const ReplacePair&) = default;
};

// The 243 pairs in their fixed order. "reccomend" is listed twice, as the list has always
// had it, and "i" -> "I" changes only the case.
const QList<ReplacePair>& autoReplaceList();

// The end marker that the grid checks add to a checker's pairs at each change all. A pair
// whose misspelling, trimmed and in capitals, reads "THEEND1" is a marker and corrects nothing.
QString endMarker();
bool isEndMarker(const QString& misspelling);

// Adds the 243 pairs to the checker, first to last. Each screen calls this once when it loads.
void buildAutoReplaceList(SpellChecker& checker);

}  // namespace qm
