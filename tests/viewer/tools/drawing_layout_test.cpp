/*
 * Checks the sizing arithmetic of the drawing window with plain numbers, so no widget is created.
 * The chain under test runs from the window size to the container, from there to the room left for
 * a picture, and from the picture size to the two scroll bars. The tests share no state and can
 * run in any order.
 */
#include "viewer/tools/drawing_layout.h"

#include <gtest/gtest.h>

using namespace DrawingLayout;

TEST(DrawingLayout, TooSmallWindowsSnapBackToTheMinimum)
{
    const struct
    {
        QSize outer;
        // No value means the size may stay. The sides are raised independently: 7154 x 6000
        // changes in width alone, 5000 x 2000 in both.
        std::optional<QSize> snapped;
    } cases[] = {
        { { 7155, 3800 }, std::nullopt },
        { { 9000, 6000 }, std::nullopt },
        { { 7154, 6000 }, QSize(7155, 6000) },
        { { 7155, 3799 }, QSize(7155, 3800) },
        { { 5000, 2000 }, QSize(7155, 3800) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(snapToMinimum(c.outer), c.snapped) << c.outer.width() << " x " << c.outer.height();
}

TEST(DrawingLayout, ContainerLeavesTheToolbarsAndTheScrollBarStrips)
{
    // 7800 - 360 - 255 = 7185 and 6000 - 360 - 255 = 5385, where 255 is the thickness of a scroll
    // bar strip.
    EXPECT_EQ(containerGeometry({ 7800, 6000 }, 360, 360), QRect(360, 360, 7185, 5385));
    EXPECT_EQ(blankSurfaceSize({ 7125, 5325 }), QSize(6975, 5175));
}

TEST(DrawingLayout, ScrollBarsFitThePicture)
{
    // A container at (360, 360), 6000 x 4000 twips with a 30-twip frame, in a window whose inner
    // area is 6615 x 4615.
    const QRect container(360, 360, 6000, 4000);
    // The frame takes 30 at both ends: 6000 - 60 = 5940. A picture may be 150 smaller than this,
    // 5790 x 3790, before a bar shows; the maximum is the excess, 9000 - 5790 = 3210.
    const QSize inner(5940, 3940);
    const QSize window(6615, 4615);

    const struct
    {
        const char *what;
        QSize picture;
        bool horizontal;
        int horizontalMaximum;
        bool vertical;
        int verticalMaximum;
    } cases[] = {
        { "fits exactly", { 5790, 3790 }, false, 0, false, 0 },
        { "one twip too wide", { 5791, 3790 }, true, 1, false, 0 },
        { "one twip too tall", { 5790, 3791 }, false, 0, true, 1 },
        { "large both ways", { 9000, 6000 }, true, 3210, true, 2210 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ScrollBarsFit fit = fitScrollBars(container, inner, c.picture, window, 15, 15);
        EXPECT_EQ(fit.horizontal.visible, c.horizontal);
        EXPECT_EQ(fit.vertical.visible, c.vertical);
        if (c.horizontal) {
            EXPECT_EQ(fit.horizontal.maximum, c.horizontalMaximum);
            EXPECT_EQ(fit.horizontal.geometry, QRect(360, 4615 - 255, 6000, 255));
            EXPECT_EQ(fit.horizontal.largeChange, 1980);
            EXPECT_EQ(fit.horizontal.smallChange, 15);
        }
        if (c.vertical) {
            EXPECT_EQ(fit.vertical.maximum, c.verticalMaximum);
            EXPECT_EQ(fit.vertical.geometry, QRect(6360, 360, 255, 4000));
            EXPECT_EQ(fit.vertical.largeChange, 1313); // 3940 / 3, the remainder dropped
            EXPECT_EQ(fit.vertical.smallChange, 15);
        }
    }
}

TEST(DrawingLayout, SmallStepsAreOneScreenPixelAndTakeOverAZeroLargeStep)
{
    // A third of 2 is 0 in whole numbers, and a large step of 0 would not scroll, so the small
    // step replaces it.
    const ScrollBarsFit tiny
        = fitScrollBars(QRect(0, 0, 2, 2), QSize(2, 2), QSize(400, 400), QSize(300, 300), 12, 13.3);
    EXPECT_EQ(tiny.horizontal.smallChange, 12);
    EXPECT_EQ(tiny.horizontal.largeChange, 12);
    EXPECT_EQ(tiny.vertical.smallChange, 13);
    EXPECT_EQ(tiny.vertical.largeChange, 13);
}
