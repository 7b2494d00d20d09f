#pragma once
// Web pages in the default browser. Only the program's own fixed http and https addresses
// are opened; anything else is refused, and a page that cannot be opened is reported.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace qm {

// True for an absolute http or https address with a host.
bool isWebAddress(const QUrl& url);
// Opens the address; a refused or failed one is reported in a message. True when opened.
bool OpenWebAddress(const QString& address);
// Replaces how a page is opened (tests); an empty function restores QDesktopServices.
void setWebPageOpener(std::function<bool(const QUrl&)> opener);

}  // namespace qm
