#pragma once
// The order of texts without regard to case, as the sorted lists keep it: texts compared by
// their case-folded form, equal ones in the order they came.
#include <QString>
#include <QStringList>

namespace qm {

// The text as QString::toCaseFolded gives it, made without Qt's general case tables when
// the text is plain ASCII (the names a list sorts nearly always are).
QString caseFolded(const QString& text);

// The positions of the texts in their caseless order: position i of the result holds the
// index in texts of the text that comes i-th. Stable.
QList<qsizetype> caselessOrder(const QStringList& texts);

}  // namespace qm
