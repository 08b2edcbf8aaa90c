/*
 * Builds the three kinds of picture reference and measures them. The state is kept beside the
 * image because nothing and empty both hold a null image.
 */
#include "controls/buttons/picture.h"

#include "platform/ui/geometry.h"

namespace controls {

Picture::Picture(const QImage &image)
    : m_state(image.isNull() ? State::Empty : State::Bitmap)
    , m_image(image)
{
}

Picture Picture::empty()
{
    Picture picture;
    picture.m_state = State::Empty;
    return picture;
}

Picture Picture::load(const QString &path)
{
    return Picture(QImage(path));
}

QSize Picture::sizePixels() const
{
    return hasBitmap() ? m_image.size() : QSize(0, 0);
}

QSize Picture::sizeHimetric() const
{
    using platform::Geometry;
    // At 15 twips per pixel, 100 pixels are 1500 twips, and 1500 * 2540 / 1440 = 2645.83 gives
    // 2646.
    const QSize pixels = sizePixels();
    // 2540 HIMETRIC units to the inch, 1440 twips to the inch.
    return { Geometry::roundHalfEven(pixels.width() * Geometry::twipsPerPixelX() * 2540.0 / 1440.0),
        Geometry::roundHalfEven(pixels.height() * Geometry::twipsPerPixelY() * 2540.0 / 1440.0) };
}

bool Picture::operator==(const Picture &other) const
{
    // QImage compares contents, so separately loaded copies of one image are equal.
    return m_state == other.m_state && m_image == other.m_image;
}

} // namespace controls
