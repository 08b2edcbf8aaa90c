/*
 * Raises Qt's limit on image memory to suit the largest picture within the bounds.
 */
#include "platform/rtf/picture_bounds.h"

#include <QImageReader>

namespace platform {

void allowPicturesWithinBounds()
{
    constexpr qint64 kBytesPerPixel = 8;
    constexpr qint64 kMiB = 1024 * 1024;
    // 400,000,000 bytes round up to 382 MiB; one more makes 383.
    constexpr int kLimitMiB = int((kMaxPicturePixels * kBytesPerPixel + kMiB - 1) / kMiB) + 1;
    QImageReader::setAllocationLimit(kLimitMiB);
}

} // namespace platform
