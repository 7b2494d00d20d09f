#pragma once
// How pictures read from RTF are kept in a QTextDocument: decoded under the image's name
// for display, and as their original PNG or JPEG bytes under the same name as a user
// resource, so that writing the document gives the same bytes back.
#include <QByteArray>
#include <QString>

class QImage;
class QTextDocument;

namespace qm {

void addPictureResources(QTextDocument& doc, const QString& name, const QImage& image, const QByteArray& original);
// The original bytes of a picture read from RTF, or nothing.
QByteArray originalPictureData(const QTextDocument& doc, const QString& name);
// The picture shown under name (decoded, whatever its origin), or a null image.
QImage pictureImage(const QTextDocument& doc, const QString& name);

}  // namespace qm
