// Reads arbitrary bytes as the desktop's application association lists (mimeapps.list,
// defaults.list, mimeinfo.cache) that the web-browser check reads: the check finds a handler
// exactly when a list names an existing desktop entry, and never reads outside the lists.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "frame/weblink.h"

namespace {

bool write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  static const bool ready = [] {
    if (!dir.isValid()) return false;
    const QDir root(dir.path());
    root.mkpath(QStringLiteral("config"));
    root.mkpath(QStringLiteral("data/applications"));
    // The entries a list may name; none of the usual browser programs is on the empty path.
    for (const char* entry : {"firefox.desktop", "web.desktop"})
      write(root.filePath(QStringLiteral("data/applications/") + QLatin1String(entry)), "[Desktop Entry]\n");
    qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("none")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("none")).toLocal8Bit());
    qunsetenv("DEFAULT_BROWSER");
    qunsetenv("BROWSER");
    qputenv("PATH", root.filePath(QStringLiteral("none")).toLocal8Bit());
    return true;
  }();
  if (!ready) return 0;
  const QDir root(dir.path());
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // The same bytes as each of the lists in turn, the others absent.
  const QString lists[] = {root.filePath(QStringLiteral("config/mimeapps.list")),
                           root.filePath(QStringLiteral("data/applications/mimeapps.list")),
                           root.filePath(QStringLiteral("data/applications/defaults.list")),
                           root.filePath(QStringLiteral("data/applications/mimeinfo.cache"))};
  for (const QString& list : lists) {
    if (!write(list, bytes)) return 0;
    const bool found = qm::webBrowserInstalled();
    QFile::remove(list);
    // Without a list the check finds nothing here, so a found handler came from the bytes,
    // and those name one of the two entries.
    if (found && !bytes.contains("firefox.desktop") && !bytes.contains("web.desktop")) __builtin_trap();
  }
  if (qm::webBrowserInstalled()) __builtin_trap();
  return 0;
}
