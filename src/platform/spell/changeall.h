#pragma once
// The change-all step that the to-do, planner, budget and leave checks share: after the user
// chose Change All while one text was checked, the checker's auto-replace pairs are applied
// at once to the texts that follow it.
//
// Matching: a pair's misspelling is found, in any letter case, only where it stands between
// blanks or at either end of the text ("teh," and "tehran" are left alone). The correction
// goes in all in small letters, or with a capital first letter and the rest small when the
// word it replaces began with a capital ("TEH" -> "The", "THESAME" -> "The same"). The
// search goes on after each inserted correction, so every occurrence is replaced once, also
// for a pair whose correction holds its own misspelling ("i" -> "I"); neighbouring
// occurrences ("teh teh") are all replaced. Every pair is applied in the checker's order
// except the "TheEnd1" end markers, so a pair added after a marker counts as well.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/spell/autoreplacelist.h"

namespace qm {

class SpellChecker;

// The text after the pairs: after each pair it is trimmed of leading and trailing blanks and
// cut to maxLength characters (no cut for maxLength < 0). A text that is empty or holds
// only blanks is given back as it is.
QString applyReplacePairs(const QString& text, const QList<ReplacePair>& pairs, int maxLength);

// The change-all step over the texts at indexes first to last: adds the end marker pair to
// the checker, lets pending events other than user input run once, then rewrites each text
// that is not blank through read and write (each once, with the result of every pair).
void applyChangeAll(SpellChecker& checker, int first, int last, int maxLength, const std::function<QString(int)>& read,
                    const std::function<void(int, const QString&)>& write);

// The same over a list of texts, from index first to its end.
void applyChangeAll(SpellChecker& checker, QStringList& texts, int first, int maxLength);

}  // namespace qm
