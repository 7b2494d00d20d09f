/*
 * Joins the filled boxes of a record into clipboard text; breaks are first reduced to LF, so that
 * an existing CR LF does not gain a second CR.
 */
#include "records/recordcopy.h"

namespace qm {

QString RecordCopyText(const RecordLayout& layout, const QStringList& boxTexts) {
  QString text;
  for (int b = 0; b < layout.boxCount && b < boxTexts.size(); ++b) {
    QString value = boxTexts[b];
    if (value.isEmpty()) continue;
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QString label = layout.boxLabel(b);
    text += label.isEmpty() ? QString(15, u' ') : label + u' ';
    text += value;
    text += u'\r';
  }
  return text;
}

}  // namespace qm
