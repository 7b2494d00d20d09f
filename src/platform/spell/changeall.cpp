#include "platform/spell/changeall.h"

#include <QCoreApplication>

#include "platform/spell/spellchecker.h"
#include "platform/spell/spelltext.h"

namespace qm {

using spelltext::lowerChars;
using spelltext::upperChars;

namespace {

bool isBlank(QStringView text) {
  for (QChar c : text)
    if (c != u' ') return false;
  return true;
}

// Leading and trailing blanks removed (blanks only, as the stored texts are padded).
QString trimBlanks(const QString& text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && text[from] == u' ') ++from;
  while (to > from && text[to - 1] == u' ') --to;
  return text.mid(from, to - from);
}

// A pair ready for matching: the misspelling in capitals and the correction in its two
// cases, each with a blank on either side.
struct PreparedPair {
  QString find;
  QString capitalised;
  QString small;
};

QList<PreparedPair> prepare(const QList<ReplacePair>& pairs) {
  QList<PreparedPair> out;
  out.reserve(pairs.size());
  for (const ReplacePair& pair : pairs) {
    if (isEndMarker(pair.misspelling) || isBlank(pair.misspelling)) continue;
    PreparedPair p;
    p.find = QLatin1Char(' ') + upperChars(pair.misspelling) + QLatin1Char(' ');
    p.small = QLatin1Char(' ') + lowerChars(pair.correction) + QLatin1Char(' ');
    p.capitalised = p.small;
    if (p.capitalised.size() > 2) p.capitalised[1] = p.capitalised[1].toUpper();
    out.append(std::move(p));
  }
  return out;
}

// Replaces every occurrence of the pair in the padded text; upper is its copy in capitals.
void replaceAll(QString& padded, QString& upper, const PreparedPair& pair) {
  qsizetype from = 0;
  for (;;) {
    const qsizetype p = upper.indexOf(pair.find, from);
    if (p < 0) return;
    const QChar first = padded[p + 1];
    const QString& insert = first == first.toUpper() ? pair.capitalised : pair.small;
    padded.replace(p, pair.find.size(), insert);
    upper.replace(p, pair.find.size(), upperChars(insert));
    // Go on after the inserted correction; its closing blank may open the next occurrence.
    from = p + insert.size() - 1;
  }
}

QString applyPrepared(const QString& text, const QList<PreparedPair>& pairs, int maxLength) {
  QString t = text;
  QString upper;         // " " + t + " " in capitals, while t is already trimmed and cut
  bool settled = false;  // t is trimmed and cut, so a pair that does not occur leaves it
  for (const PreparedPair& pair : pairs) {
    if (settled && !upper.contains(pair.find)) continue;
    if (isBlank(t)) return t;
    QString padded = QLatin1Char(' ') + t + QLatin1Char(' ');
    QString padUpper = upperChars(padded);
    replaceAll(padded, padUpper, pair);
    t = trimBlanks(padded);
    if (maxLength >= 0 && t.size() > maxLength) t.truncate(maxLength);
    upper = QLatin1Char(' ') + upperChars(t) + QLatin1Char(' ');
    settled = true;
  }
  return t;
}

}  // namespace

QString applyReplacePairs(const QString& text, const QList<ReplacePair>& pairs, int maxLength) {
  return applyPrepared(text, prepare(pairs), maxLength);
}

void applyChangeAll(SpellChecker& checker, int first, int last, int maxLength, const std::function<QString(int)>& read,
                    const std::function<void(int, const QString&)>& write) {
  checker.addPair(endMarker(), endMarker());
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const QList<PreparedPair> pairs = prepare(checker.pairs());
  for (int i = first; i <= last; ++i) {
    const QString text = read(i);
    if (isBlank(text)) continue;
    write(i, applyPrepared(text, pairs, maxLength));
  }
}

void applyChangeAll(SpellChecker& checker, QStringList& texts, int first, int maxLength) {
  applyChangeAll(
      checker, std::max(first, 0), static_cast<int>(texts.size()) - 1, maxLength, [&](int i) { return texts[i]; },
      [&](int i, const QString& t) { texts[i] = t; });
}

}  // namespace qm
