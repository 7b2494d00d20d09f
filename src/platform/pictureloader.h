#pragma once
// Pictures from files, for every screen that shows a picture a user or a stored file names:
// only a regular file is opened (a folder, a pipe or a device named by a foreign file set
// can neither hang nor feed the screen), its size is read first and bounded, and it is
// decoded at the size it is shown. An empty name is "no picture", which is no failure.
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>

class QFile;
class QImageReader;

namespace qm {

struct PictureLimits {
  qint64 maxPixels = 40'000'000;  // the picture's own width times height
  int allocationLimitMb = 256;    // what one decode may allocate
};

class PictureFile {
 public:
  enum class State { NoPicture, Ready, Failed };

  // Opens the file and reads its size; nothing is decoded yet.
  explicit PictureFile(const QString& path, const PictureLimits& limits = {});
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  State state() const { return state_; }
  bool failed() const { return state_ == State::Failed; }
  bool hasPicture() const { return state_ == State::Ready; }
  // The picture's own size in pixels, and in twips at the screen's logical DPI.
  QSize naturalPixels() const { return natural_; }
  QSizeF naturalTwips() const;

  // Decodes the picture at the given size in pixels, never above its own size (an empty
  // size: its own size). A picture that cannot be decoded gives a null image and the
  // state Failed.
  QImage decode(QSize shownPixels = {});

 private:
  State state_ = State::NoPicture;
  QSize natural_;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<QImageReader> reader_;
};

// The size a picture of the given size takes when drawn into a box with its proportions kept
// and never enlarged.
QSize fittedPictureSize(QSize picture, QSize box);

}  // namespace qm
