/*
 * Finds words forwards and backwards in a text and carries the letter case of one word over to
 * another. The functions keep no state, and positions count QChars of the text passed in.
 */
#include "platform/spell/spelltext.h"

#include <algorithm>

namespace qm::spelltext {

std::optional<Span> nextWord(QStringView text, int from) {
  const int n = static_cast<int>(text.size());
  int i = std::max(from, 0);
  while (i < n && !isWordChar(text[i])) ++i;
  if (i >= n) return std::nullopt;
  const int start = i;
  while (i < n) {
    if (isWordChar(text[i])) {
      ++i;
    } else if (isApostrophe(text[i]) && i + 1 < n && isWordChar(text[i + 1])) {
      // The apostrophe and the character after it are taken together: "don't" goes from 3 to 5,
      // while the last one in "dogs'" ends the word.
      i += 2;
    } else {
      break;
    }
  }
  return Span{start, i - start};
}

Span wordEndingAt(QStringView text, int end) {
  end = std::clamp(end, 0, static_cast<int>(text.size()));
  int j = end;
  while (j > 0) {
    if (isWordChar(text[j - 1])) {
      --j;
    } else if (isApostrophe(text[j - 1]) && j < end && j >= 2 && isWordChar(text[j - 2])) {
      // The test j < end refuses an apostrophe right before end, so "dogs'" with end 5 gives
      // length 0.
      --j;
    } else {
      break;
    }
  }
  return Span{j, end - j};
}

bool hasDigit(QStringView word) {
  for (QChar c : word)
    if (c.isDigit()) return true;
  return false;
}

QString upperChars(QStringView text) {
  QString out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = text[i].toUpper();
  return out;
}

QString lowerChars(QStringView text) {
  QString out(text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < text.size(); ++i) out[i] = text[i].toLower();
  return out;
}

QString matchCase(QStringView original, const QString& correction) {
  int letters = 0;
  bool allUpper = true;
  for (QChar c : original) {
    if (!c.isLetter()) continue;
    ++letters;
    if (!c.isUpper()) allUpper = false;
  }
  // Only letters count here. "TEH" with "the" gives "THE", but the single letter "U" with "you"
  // falls through to "You".
  if (letters >= 2 && allUpper) return correction.toUpper();
  if (!original.isEmpty() && original[0].isUpper() && !correction.isEmpty()) {
    QString out = correction;
    out[0] = out[0].toUpper();
    return out;
  }
  return correction;
}

}  // namespace qm::spelltext
