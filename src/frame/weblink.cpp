#include "frame/weblink.h"

#include <QDesktopServices>

#include "platform/dialogs.h"

namespace qm {
namespace {

std::function<bool(const QUrl&)>& opener() {
  static std::function<bool(const QUrl&)> o;
  return o;
}

}  // namespace

bool isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool OpenWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  bool opened = false;
  if (isWebAddress(url)) opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
  if (!opened) {
    message(QStringLiteral("The web page could not be opened:\r") + address +
                QStringLiteral("\r\rCheck that a web browser is installed and that the computer is connected."),
            48, QStringLiteral("Web Site"));
  }
  return opened;
}

void setWebPageOpener(std::function<bool(const QUrl&)> o) { opener() = std::move(o); }

}  // namespace qm
