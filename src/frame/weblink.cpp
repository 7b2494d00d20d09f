/*
 * Hands web addresses and local PDF files to the desktop and shows a message when one is refused
 * or does not open. Both ways check their argument first and then go through one shared opener; a
 * web address also needs a browser to be found before that. The browser search goes from the
 * desktop's lists to environment variables to fixed program names and stops at the first hit. The
 * opener and the browser check are kept for the whole process, so a replacement stays in force
 * until it is set again.
 */
#include "frame/weblink.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "platform/dialogs.h"

namespace qm {
namespace {

// Returned by reference so that setWebPageOpener writes the same object the open functions read;
// while it is empty they use QDesktopServices.
std::function<bool(const QUrl&)>& opener() {
  static std::function<bool(const QUrl&)> o;
  return o;
}

std::function<bool()>& browserCheck() {
  static std::function<bool()> c;
  return c;
}

// The folders of an XDG search path: the home one first, then the listed ones.
QStringList xdgFolders(const char* homeVariable, const QString& homeDefault, const char* listVariable,
                       const QString& listDefault) {
  QStringList folders;
  const QString home = qEnvironmentVariable(homeVariable);
  // An unset variable and an empty one both give an empty string here, so both take the default.
  folders << (home.isEmpty() ? QDir::homePath() + homeDefault : home);
  const QString list = qEnvironmentVariable(listVariable);
  for (const QString& f : (list.isEmpty() ? listDefault : list).split(u':', Qt::SkipEmptyParts)) folders << f;
  return folders;
}

// True when one of the desktop entries a list file names for http or https exists in one
// of the application folders. Only the lists that give handlers are read, not the removed
// associations, and at most a megabyte of each.
bool listNamesHandler(const QString& file, const QStringList& applicationFolders) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lines = f.read(1 << 20).split('\n');
  bool handlerSection = false;
  for (QByteArray line : lines) {
    line = line.trimmed();
    if (line.startsWith('[')) {
      // Every heading sets the state anew, so lines under any other heading, and lines before the
      // first one, are passed over.
      handlerSection = line == "[Default Applications]" || line == "[Added Associations]" || line == "[MIME Cache]";
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (!handlerSection || eq < 0) continue;
    const QByteArray key = line.left(eq).trimmed();
    if (key != "x-scheme-handler/http" && key != "x-scheme-handler/https") continue;
    // The value is a list such as "a.desktop;b.desktop;", whose last semicolon leaves an empty id
    // that is skipped below.
    for (const QByteArray& id : line.mid(eq + 1).split(';')) {
      const QString name = QString::fromUtf8(id.trimmed());
      // A name with a slash could lead out of the application folder it is joined to.
      if (name.isEmpty() || name.contains(u'/') || !name.endsWith(QLatin1String(".desktop"))) continue;
      for (const QString& folder : applicationFolders) {
        // A list can still name a program that has been removed, so the entry itself must exist
        // before it counts.
        if (QFileInfo(QDir(folder).filePath(name)).isFile()) return true;
      }
    }
  }
  return false;
}

// Takes only the text before the first space, so "firefox %s" is looked up as firefox. With a
// slash it is tested as a path, otherwise it is searched for on PATH.
bool isProgram(const QString& command) {
  const QString program = command.trimmed().section(u' ', 0, 0);
  if (program.isEmpty()) return false;
  if (program.contains(u'/')) {
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
  }
  return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace

bool isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool webBrowserInstalled() {
  const QStringList configFolders =
      xdgFolders("XDG_CONFIG_HOME", QStringLiteral("/.config"), "XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  QStringList applicationFolders;
  for (const QString& f : xdgFolders("XDG_DATA_HOME", QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                                     QStringLiteral("/usr/local/share:/usr/share")))
    applicationFolders << QDir(f).filePath(QStringLiteral("applications"));
  // With no XDG variable set this gives 11 lists: one for each of two configuration folders, then
  // three for each of three application folders.
  QStringList lists;
  for (const QString& f : configFolders) lists << QDir(f).filePath(QStringLiteral("mimeapps.list"));
  for (const QString& f : applicationFolders) {
    for (const char* name : {"mimeapps.list", "defaults.list", "mimeinfo.cache"})
      lists << QDir(f).filePath(QString::fromLatin1(name));
  }
  for (const QString& list : lists) {
    if (listNamesHandler(list, applicationFolders)) return true;
  }
  for (const char* variable : {"DEFAULT_BROWSER", "BROWSER"}) {
    for (const QString& command : qEnvironmentVariable(variable).split(u':', Qt::SkipEmptyParts)) {
      if (isProgram(command)) return true;
    }
  }
  for (const char* program : {"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser",
                              "google-chrome", "epiphany-browser", "epiphany", "konqueror", "falkon", "seamonkey"}) {
    if (isProgram(QString::fromLatin1(program))) return true;
  }
  return false;
}

bool OpenWebAddress(const QString& address) {
  // Strict parsing makes a malformed address invalid instead of repairing it, and isWebAddress
  // then refuses it.
  const QUrl url(address, QUrl::StrictMode);
  bool opened = false;
  if (isWebAddress(url) && (browserCheck() ? browserCheck()() : webBrowserInstalled()))
    opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
  if (!opened) {
    message(QStringLiteral("The web page could not be opened:\r") + address +
                QStringLiteral("\r\rCheck that a web browser is installed and that the computer is connected."),
            48, QStringLiteral("Web Site"));
  }
  return opened;
}

bool isPdfDocument(const QString& path) {
  // A relative path would depend on the current folder.
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return false;
  const QFileInfo info(path);
  if (!info.isFile() || !info.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return false;
  QFile f(info.absoluteFilePath());
  return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

bool OpenPdfDocument(const QString& path) {
  bool opened = false;
  if (isPdfDocument(path)) {
    // fromLocalFile escapes characters such as # and %, which would otherwise be read as parts of
    // an address.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    opened = opener() ? opener()(url) : QDesktopServices::openUrl(url);
  }
  if (!opened) {
    message(QStringLiteral("The document could not be opened:\r") + path +
                QStringLiteral("\r\rCheck that a program for PDF documents is installed."),
            48, QStringLiteral("Web Site"));
  }
  return opened;
}

void setWebPageOpener(std::function<bool(const QUrl&)> o) { opener() = std::move(o); }
void setWebBrowserCheck(std::function<bool()> c) { browserCheck() = std::move(c); }

}  // namespace qm
