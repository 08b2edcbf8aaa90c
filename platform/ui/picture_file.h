#pragma once

#include "platform/rtf/picture_bounds.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures that the programs open from outside: the drawing board's and the notebook's files, the
// worksheets' pictures and the pictures an author chooses for a source. The kind is told by the
// content, never by the name, and the work is bounded before anything is decoded.
namespace platform {

// Pictures are bounded by kMaxPictureSide, kMaxPicturePixels and kMaxPictureFileBytes
// (picture_bounds.h); one within them is decoded whole.

// The picture at 32 bits a pixel, its transparent parts shown over white.
QImage opaquePicture(const QImage &image);

// Reads a Windows bitmap, JPEG or GIF picture as a 32-bit picture (opaquePicture). A null image,
// with the reason in Greek in why, when the file cannot be read, is another kind of file, is damaged
// or cut short, or is too large. `data`, when given, receives the file's bytes.
QImage readPictureFile(const QString &path, QString *why = nullptr, QByteArray *data = nullptr);
// The same over bytes in memory.
QImage readPictureData(const QByteArray &data, QString *why = nullptr);

} // namespace platform
