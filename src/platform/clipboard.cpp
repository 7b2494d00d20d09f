/*
 * Replaces the clipboard's text and reads it back to learn whether the copy took hold.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qm {

bool putTextOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->clear();
  clipboard->setText(text);
  return clipboard->text() == text;
}

}  // namespace qm
