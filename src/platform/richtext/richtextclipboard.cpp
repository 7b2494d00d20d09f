/*
 * Offers one RTF byte string under several MIME names in a single QMimeData, with the plain text
 * as fallback.
 */
#include "platform/richtext/richtextclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qm {

QStringList richTextMimeTypes() {
  return {QStringLiteral("text/rtf"), QStringLiteral("text/richtext"), QStringLiteral("application/rtf")};
}

QMimeData* makeRichTextMimeData(const QByteArray& rtf, const QString& plainText) {
  auto* data = new QMimeData;
  for (const QString& type : richTextMimeTypes()) data->setData(type, rtf);
  data->setText(plainText);
  return data;
}

void copyRichTextToClipboard(const QByteArray& rtf, const QString& plainText) {
  // The clipboard takes ownership of the object, so it is not deleted here; other callers of
  // makeRichTextMimeData must hand it on or delete it.
  QGuiApplication::clipboard()->setMimeData(makeRichTextMimeData(rtf, plainText));
}

}  // namespace qm
