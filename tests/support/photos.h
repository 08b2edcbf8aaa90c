#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

class QTextDocument;

// Pictures like a camera's photos, made in the test.
namespace phototest {

// Gradients under fine noise, so that as JPEG the picture takes about the bytes of a photo of its
// size (some 3 bits a pixel), not the few of a flat picture. The seed varies the noise.
QImage photo(QSize size, quint32 seed = 1);
// The photo as the bytes of a JPEG file.
QByteArray photoJpeg(QSize size, quint32 seed = 1);

// The bytes of the JPEG pictures (\jpegblip) of a rich text, in their order.
QList<QByteArray> jpegPictures(const QByteArray &rtf);

// A whole PNG file whose header says 10000 x 10000 pixels (100 million, past every bound of the
// programs), in a few kilobytes: one bit a pixel, all white.
QByteArray hugePng();

// The pictures of a text, as it shows them, in their order.
QList<QImage> shownPictures(const QTextDocument &document);

} // namespace phototest
