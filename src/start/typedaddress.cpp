/*
 * Strips copied marks from the text, then tries it as a web address and, failing that, as a local
 * file path.
 */
#include "start/typedaddress.h"

#include <QFileInfo>

#include "frame/weblink.h"

namespace qm {
namespace {

bool opens(QChar c) { return c == u'"' || c == u'('; }
bool closes(QChar c) { return c == u'"' || c == u')'; }

QString withoutEnclosingMarks(QString s) {
  if (!s.isEmpty() && opens(s.front())) s.remove(0, 1);
  if (!s.isEmpty() && closes(s.back())) s.chop(1);
  return s.trimmed();
}

}  // namespace

std::optional<TypedAddress> readTypedAddress(const QString& typed) {
  const QString text = withoutEnclosingMarks(typed.trimmed());
  if (text.isEmpty()) return std::nullopt;

  if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    const QUrl url = QUrl::fromUserInput(text);
    if (isWebAddress(url)) return TypedAddress{TypedAddress::Kind::WebPage, url, {}};
    return std::nullopt;
  }

  const QUrl url(text, QUrl::StrictMode);
  if (isWebAddress(url)) return TypedAddress{TypedAddress::Kind::WebPage, url, {}};

  QString path;
  // A plain path is taken as typed, so a # or % in a file name is not read as URL syntax.
  if (text.startsWith(u'/')) path = text;
  else if (url.isValid() && url.isLocalFile() && url.host().isEmpty()) path = url.toLocalFile();
  if (isPdfDocument(path)) return TypedAddress{TypedAddress::Kind::PdfDocument, {}, QFileInfo(path).absoluteFilePath()};
  return std::nullopt;
}

}  // namespace qm
