/*
 * Folds texts to a common case and ranks a list by the folded forms, folding each text once rather
 * than at every comparison.
 */
#include "platform/caseless.h"

#include <algorithm>
#include <vector>

namespace qm {

QString caseFolded(const QString& text) {
  const QChar* p = text.constData();
  const qsizetype n = text.size();
  qsizetype firstUpper = -1;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i].unicode();
    if (c >= 0x80) return text.toCaseFolded();
    if (firstUpper < 0 && c >= u'A' && c <= u'Z') firstUpper = i;
  }
  // Without capitals the text itself is returned; otherwise a copy is rewritten from the first
  // capital on.
  if (firstUpper < 0) return text;
  QString out = text;
  QChar* q = out.data();
  for (qsizetype i = firstUpper; i < n; ++i) {
    const char16_t c = q[i].unicode();
    if (c >= u'A' && c <= u'Z') q[i] = QChar(char16_t(c + (u'a' - u'A')));
  }
  return out;
}

QList<qsizetype> caselessOrder(const QStringList& texts) {
  std::vector<QString> keys;
  keys.reserve(size_t(texts.size()));
  for (const QString& t : texts) keys.push_back(caseFolded(t));
  QList<qsizetype> order(texts.size());
  for (qsizetype i = 0; i < texts.size(); ++i) order[i] = i;
  // Indices are sorted, not texts: "b", "A", "a" give 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
  return order;
}

}  // namespace qm
