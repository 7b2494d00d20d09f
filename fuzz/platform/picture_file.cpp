// Reads arbitrary bytes as a picture file of every format the loader opens: the size check
// and the decode, at its own size and scaled down, stay within the loader's bounds.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "platform/pictureloader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "fuzz_picture_file";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);  // image format plugins are found through it
  static QTemporaryDir dir;
  if (!dir.isValid()) return 0;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("picture"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  // Smaller bounds than the screens use, so a hostile header is refused quickly.
  const qm::PictureLimits limits{4'000'000, 64};
  for (const QSize shown : {QSize(), QSize(40, 30)}) {
    qm::PictureFile picture(path, limits);
    if (!picture.hasPicture()) continue;
    const QSize natural = picture.naturalPixels();
    if (qint64(natural.width()) * natural.height() > limits.maxPixels) __builtin_trap();
    const QImage image = picture.decode(shown);
    if (!image.isNull() && (image.width() > natural.width() || image.height() > natural.height())) __builtin_trap();
  }
  return 0;
}
