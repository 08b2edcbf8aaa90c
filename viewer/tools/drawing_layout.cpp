/*
 * Works out the drawing board's sizes and positions by arithmetic on its arguments, keeping no
 * state. The container rectangle reserves the scroll-bar strips, and fitScrollBars later places
 * the bars there, deciding each direction separately through fitOne.
 */
#include "viewer/tools/drawing_layout.h"

#include "platform/ui/geometry.h"

namespace DrawingLayout {

namespace {

ScrollBarFit fitOne(int innerTwips, int pictureTwips, double twipsPerPixel, const QRect &geometry)
{
    ScrollBarFit fit;
    // With 3000 inside, a picture of 2850 still needs no bar; at 2900 the bar shows with maximum
    // 50.
    if (innerTwips - kMarginTwips >= pictureTwips)
        return fit;
    fit.visible = true;
    fit.geometry = geometry;
    fit.maximum = pictureTwips - innerTwips + kMarginTwips;
    fit.smallChange = platform::Geometry::roundHalfEven(twipsPerPixel);
    fit.largeChange = platform::Geometry::wholeDivide(innerTwips, 3);
    // An inner size under 3 twips divides to 0, which would leave the large step without movement.
    if (fit.largeChange == 0)
        fit.largeChange = fit.smallChange;
    return fit;
}

} // namespace

std::optional<QSize> snapToMinimum(const QSize &outerTwips)
{
    if (outerTwips.width() >= kMinimumWidthTwips && outerTwips.height() >= kMinimumHeightTwips)
        return std::nullopt;
    // Only the short side grows: 7000 x 5000 becomes 7155 x 5000.
    return QSize(
        qMax(outerTwips.width(), kMinimumWidthTwips), qMax(outerTwips.height(), kMinimumHeightTwips));
}

QRect containerGeometry(const QSize &windowInnerTwips, int toolsWidthTwips, int generalHeightTwips)
{
    return QRect(toolsWidthTwips, generalHeightTwips,
        windowInnerTwips.width() - toolsWidthTwips - kScrollBarTwips,
        windowInnerTwips.height() - generalHeightTwips - kScrollBarTwips);
}

QSize blankSurfaceSize(const QSize &containerInnerTwips)
{
    return QSize(containerInnerTwips.width() - kMarginTwips, containerInnerTwips.height() - kMarginTwips);
}

ScrollBarsFit fitScrollBars(const QRect &containerTwips, const QSize &containerInnerTwips,
    const QSize &pictureTwips, const QSize &windowInnerTwips, double twipsPerPixelX, double twipsPerPixelY)
{
    ScrollBarsFit fit;
    fit.horizontal = fitOne(containerInnerTwips.width(), pictureTwips.width(), twipsPerPixelX,
        QRect(containerTwips.left(), windowInnerTwips.height() - kScrollBarTwips, containerTwips.width(),
            kScrollBarTwips));
    // Left plus width, because QRect::right() is one less and would overlap the container by a
    // twip.
    fit.vertical = fitOne(containerInnerTwips.height(), pictureTwips.height(), twipsPerPixelY,
        QRect(containerTwips.left() + containerTwips.width(), containerTwips.top(), kScrollBarTwips,
            containerTwips.height()));
    return fit;
}

} // namespace DrawingLayout
