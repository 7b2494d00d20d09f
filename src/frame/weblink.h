#pragma once
// Web pages in the default browser. Only the program's own fixed http and https addresses
// are opened; anything else is refused, and a page that cannot be opened is reported: also
// when the desktop has no program for web pages, whose launcher would fail unseen.
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace qm {

// True for an absolute http or https address with a host.
bool isWebAddress(const QUrl& url);
// Opens the address; a refused or failed one is reported in a message. True when opened.
bool OpenWebAddress(const QString& address);
// True for an absolute path of an existing regular file whose name ends in ".pdf" and
// whose bytes begin "%PDF-".
bool isPdfDocument(const QString& path);
// Opens a PDF document on this computer with the desktop's viewer, after the check above;
// a refused or failed one is reported in a message. True when opened.
bool OpenPdfDocument(const QString& path);
// True when the desktop has a program for http or https pages: a desktop entry that the
// desktop's application lists name for them, a browser that $BROWSER names, or one of the
// usual browser programs on the search path.
bool webBrowserInstalled();
// Replace how a page is opened and how a browser is looked for (tests); an empty function
// restores QDesktopServices and webBrowserInstalled. A PDF document reaches the opener as a
// file address.
void setWebPageOpener(std::function<bool(const QUrl&)> opener);
void setWebBrowserCheck(std::function<bool()> check);

}  // namespace qm
