/*
 * Files each picture twice under one URL, told apart only by resource type: the image for showing,
 * the bytes for writing back.
 */
#include "platform/richtext/rtfimages.h"

#include <QImage>
#include <QPixmap>
#include <QTextDocument>
#include <QUrl>

namespace qm {

void addPictureResources(QTextDocument& doc, const QString& name, const QImage& image, const QByteArray& original) {
  doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
  doc.addResource(QTextDocument::UserResource, QUrl(name), original);
}

QByteArray originalPictureData(const QTextDocument& doc, const QString& name) {
  // A name without such a resource gives an invalid QVariant, which the type check turns into an
  // empty array.
  const QVariant v = doc.resource(QTextDocument::UserResource, QUrl(name));
  return v.userType() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QImage pictureImage(const QTextDocument& doc, const QString& name) {
  const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
  // An image resource may be held as an image, a pixmap or still encoded bytes; the bytes are
  // decoded anew at each call.
  switch (v.userType()) {
    case QMetaType::QImage: return v.value<QImage>();
    case QMetaType::QPixmap: return v.value<QPixmap>().toImage();
    case QMetaType::QByteArray: return QImage::fromData(v.toByteArray());
    default: return {};
  }
}

}  // namespace qm
