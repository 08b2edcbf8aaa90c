#pragma once

#include <QSize>
#include <QtGlobal>

// The bounds on one picture that the programs take in: the picture files they open (picture_file.h)
// and the pictures of their rich text (RtfLimits), so that a picture that goes into a text is
// written and read back whole.
namespace platform {

// A side of at most this many pixels, at most this many pixels in all, and files of at most this
// many bytes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 50'000'000;
inline constexpr qint64 kMaxPictureFileBytes = 256 * 1024 * 1024;

// Whether a picture of this size keeps within the bounds on its sides and its pixels.
inline bool withinPictureBounds(const QSize &size)
{
    return size.width() <= kMaxPictureSide && size.height() <= kMaxPictureSide
        && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

// Lets the toolkit's decoders make a picture within these bounds at up to 8 bytes a pixel (16-bit
// PNG): their own default limit (128 MB) refuses pictures above about 33 million pixels. The limit
// is the process's, and it covers the pictures the toolkit decodes itself (the clipboard's, those
// dropped): every program sets it once at its start (startGreekInterface).
void allowPicturesWithinBounds();

} // namespace platform
