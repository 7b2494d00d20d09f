#pragma once
// Word boundaries and letter case as the checker, the typing watch and the change-all step
// see them.
#include <QString>
#include <QStringView>
#include <optional>

namespace qm::spelltext {

struct Span {
  int start = 0;
  int length = 0;
  int end() const { return start + length; }
};

// Letters, combining marks and digits make up words; an apostrophe between two of them
// belongs to the word ("don't", "O'Brien").
inline bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }
inline bool isApostrophe(QChar c) { return c == u'\'' || c == QChar(0x2019); }

// The first word that starts at or after from.
std::optional<Span> nextWord(QStringView text, int from);
// The word that ends right before position end (length 0 when none does).
Span wordEndingAt(QStringView text, int end);
bool hasDigit(QStringView word);

// Capitals and small letters character by character, so positions stay where they were
// ("ß" keeps its one character).
QString upperChars(QStringView text);
QString lowerChars(QStringView text);

// The correction in the case of the word it replaces: all capitals for a word of two or more
// letters in capitals, a capital first letter for a capitalised word, otherwise as written.
QString matchCase(QStringView original, const QString& correction);

}  // namespace qm::spelltext
