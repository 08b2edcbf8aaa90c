#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

// Pictures like a camera's photos, made in the test.
namespace phototest {

// Gradients under fine noise, so that as JPEG the picture takes about the bytes of a photo of its
// size (some 3 bits a pixel), not the few of a flat picture. The seed varies the noise.
QImage photo(QSize size, quint32 seed = 1);
// The photo as the bytes of a JPEG file.
QByteArray photoJpeg(QSize size, quint32 seed = 1);

// The bytes of the JPEG pictures (\jpegblip) of a rich text, in their order.
QList<QByteArray> jpegPictures(const QByteArray &rtf);

} // namespace phototest
