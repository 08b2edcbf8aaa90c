/*
 * Checks the pixel, twip and colour conversions against worked numbers, with the twip ratio pinned
 * to 15 by a scoped override where it matters.
 */
#include "platform/ui/geometry.h"

#include <gtest/gtest.h>

using platform::Geometry;

TEST(Geometry, RoundsHalvesToTheEvenNeighbour)
{
    const struct
    {
        double value;
        int expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {43.0, 43}};
    for (const auto &c : cases)
        EXPECT_EQ(Geometry::roundHalfEven(c.value), c.expected) << c.value;
}

TEST(Geometry, ConvertsTwipsAndPixelsAtFifteenTwipsPerPixel)
{
    platform::ScopedTwipsPerPixel fixed(15, 15);
    EXPECT_EQ(Geometry::pixelsToTwips(QSize(44, 34)), QSize(660, 510));
    EXPECT_EQ(Geometry::pixelsToTwips(QSize(35, 29)), QSize(525, 435));
    EXPECT_EQ(Geometry::pixelsToTwips(QSize(800, 600)), QSize(12000, 9000));
    // 7.5 pixels goes to 8, 22.5 to 22.
    EXPECT_EQ(Geometry::twipsToPixelsX(112), 7);
    // 113 / 15 is 7.53 and the 112 above is 7.47: the whole twips on either side of the half.
    EXPECT_EQ(Geometry::twipsToPixelsX(113), 8);
    EXPECT_EQ(Geometry::twipsToPixelsX(337), 22);
    // 29 / 15 is 1.93; the fraction is dropped, where rounding would give 2.
    EXPECT_EQ(Geometry::wholeDivide(29, 15), 1);
}

TEST(Geometry, ColourNumbersAreBlueGreenRed)
{
    // Red sits in the lowest byte: 254 is 0xFE, 238 is 0xEE, 193 is 0xC1.
    EXPECT_EQ(platform::rgb(254, 238, 193), 0xC1EEFEu);
    EXPECT_EQ(platform::colorFromNumber(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(platform::numberFromColor(QColor(0, 0, 255)), 0xFF0000u);
}
