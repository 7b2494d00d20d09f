/*
 * Opens a picture, checks its dimensions before decoding any pixels, and decodes on request. The
 * constructor reaches Ready only once the descriptor, reader and size limit have all passed;
 * decode gives a null image in any other state. The reader keeps a plain pointer to the file
 * object, which must outlive it.
 */
#include "platform/pictureloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>

#include "platform/twips.h"

namespace qm {

namespace {

// Opens a regular file without blocking on a pipe or a device; -1 for anything else.
int openRegularFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  // Checking the open descriptor, not the path, ensures that the file tested is the one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

PictureFile::PictureFile(const QString& path, const PictureLimits& limits) {
  // An empty path keeps the initial state, so it differs from a failed load.
  if (path.isEmpty()) return;
  state_ = State::Failed;
  const int fd = openRegularFile(path);
  if (fd < 0) return;
  file_ = std::make_unique<QFile>();
  if (!file_->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return;
  }
  reader_ = std::make_unique<QImageReader>(file_.get());
  reader_->setAllocationLimit(limits.allocationLimitMb);
  reader_->setAutoTransform(false);
  const QSize size = reader_->size();
  // The product needs 64 bits: 50000 x 50000 overflows an int.
  if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > limits.maxPixels) return;
  natural_ = size;
  state_ = State::Ready;
}

PictureFile::~PictureFile() = default;

QSizeF PictureFile::naturalTwips() const {
  return {pixelsToTwipsX(natural_.width()), pixelsToTwipsY(natural_.height())};
}

QImage PictureFile::decode(QSize shownPixels) {
  if (state_ != State::Ready) return {};
  // Bounded by the natural size, so decoding never enlarges; an empty request decodes at full
  // size.
  if (shownPixels.isValid() && !shownPixels.isEmpty())
    reader_->setScaledSize(shownPixels.boundedTo(natural_).expandedTo(QSize(1, 1)));
  QImage image = reader_->read();
  if (image.isNull()) state_ = State::Failed;
  return image;
}

QSize fittedPictureSize(QSize picture, QSize box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  if (picture.width() <= box.width() && picture.height() <= box.height()) return picture;
  // A 1000x2 picture in a 100x100 box scales to 100x0, which becomes 100x1.
  return picture.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

}  // namespace qm
