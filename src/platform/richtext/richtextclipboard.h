#pragma once
// Rich text on the clipboard: the RTF under every rich-text type that word processors look
// for, with the plain text beside it, replacing what the clipboard held.
#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;

namespace qm {

// "text/rtf", "text/richtext" and "application/rtf".
QStringList richTextMimeTypes();
// A new QMimeData holding rtf under each rich-text type and plainText as text.
QMimeData* makeRichTextMimeData(const QByteArray& rtf, const QString& plainText);
// Replaces the clipboard content by rtf and plainText.
void copyRichTextToClipboard(const QByteArray& rtf, const QString& plainText);

}  // namespace qm
