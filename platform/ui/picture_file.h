#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures that the programs open from outside: the drawing board's and the notebook's files, the
// worksheets' pictures and the pictures an author chooses for a source. The kind is told by the
// content, never by the name, and the work is bounded before anything is decoded.
namespace platform {

// A side of at most this many pixels, at most this many pixels in all, and files of at most this
// many bytes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 50'000'000;
inline constexpr qint64 kMaxPictureFileBytes = 256 * 1024 * 1024;

// The picture at 32 bits a pixel, its transparent parts shown over white.
QImage opaquePicture(const QImage &image);

// Reads a Windows bitmap, JPEG or GIF picture as a 32-bit picture (opaquePicture). A null image,
// with the reason in Greek in why, when the file cannot be read, is another kind of file, is damaged
// or cut short, or is too large.
QImage readPictureFile(const QString &path, QString *why = nullptr);
// The same over bytes in memory.
QImage readPictureData(const QByteArray &data, QString *why = nullptr);

} // namespace platform
