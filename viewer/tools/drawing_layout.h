#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// The drawing board's layout rules, in twips, apart from its widgets.
namespace DrawingLayout {

// The board is never smaller than this (outer size).
inline constexpr int kMinimumWidthTwips = 7155;
inline constexpr int kMinimumHeightTwips = 3800;
// The strips left at the right and bottom for the scroll bars, and the bars' thickness.
inline constexpr int kScrollBarTwips = 255;
// The margin between the container's inner edges and a picture that needs no scrolling.
inline constexpr int kMarginTwips = 150;

// The outer size that a board of the given outer size snaps back to, both directions at once (a
// window's resize may come back later, so the height is not left to a second one); nothing when it
// is large enough.
std::optional<QSize> snapToMinimum(const QSize &outerTwips);

// Where the picture container goes in a window of the given inner size: right of the tool toolbar,
// under the general toolbar, leaving the scroll-bar strips free.
QRect containerGeometry(const QSize &windowInnerTwips, int toolsWidthTwips, int generalHeightTwips);

// The size of a blank surface (a board without picture) in a container of the given inner size.
QSize blankSurfaceSize(const QSize &containerInnerTwips);

// One scroll bar as `SetScrollBars` fits it. A shown bar starts at value 0.
struct ScrollBarFit
{
    bool visible = false;
    QRect geometry;
    int maximum = 0;
    int largeChange = 0;
    int smallChange = 0;
};

struct ScrollBarsFit
{
    ScrollBarFit horizontal; // `HS`
    ScrollBarFit vertical; // `VS`
};

// `SetScrollBars`: a bar is shown when the picture is larger than the container's inner size less
// the margin in its direction; its maximum is the part that does not fit plus the margin, its large
// step a third of the inner size (whole twips, remainder dropped; the small step when that is 0)
// and its small step one screen pixel.
ScrollBarsFit fitScrollBars(const QRect &containerTwips, const QSize &containerInnerTwips,
    const QSize &pictureTwips, const QSize &windowInnerTwips, double twipsPerPixelX, double twipsPerPixelY);

} // namespace DrawingLayout
