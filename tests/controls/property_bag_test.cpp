/*
 * Checks the rule that a PropertyBag stores a value only when it differs from the default given on
 * writing, and that a read falls back to its own default when the key is missing or holds another
 * type.
 */
#include "controls/buttons/property_bag.h"
#include "tests/controls/control_test_support.h"

#include <gtest/gtest.h>

using controls::Picture;
using controls::PropertyBag;

TEST(PropertyBag, ValuesEqualToTheirDefaultAreNotStored)
{
    PropertyBag bag;
    bag.writeBool(QStringLiteral("Enabled"), true, true);
    bag.writeInt(QStringLiteral("MousePointer"), 0, 0);
    bag.writeColor(QStringLiteral("BackColor"), 0x8000000Fu, 0x8000000Fu);
    bag.writePicture(QStringLiteral("Picture"), Picture());
    EXPECT_TRUE(bag.keys().isEmpty());
    EXPECT_TRUE(bag.readBool(QStringLiteral("Enabled"), true));
    // Nothing was stored, so the reader's 7 comes back and not the 0 given on writing.
    EXPECT_EQ(bag.readInt(QStringLiteral("MousePointer"), 7), 7);
    EXPECT_TRUE(bag.readPicture(QStringLiteral("Picture")).isNothing());
}

TEST(PropertyBag, KeepsTheWriteOrderAndForgetsAValueSetBackToItsDefault)
{
    PropertyBag bag;
    bag.writePicture(QStringLiteral("Picture"), controltest::solid(2, 2, Qt::red));
    // An empty picture is not the same as no picture: it is stored, and reads back as something
    // without a bitmap.
    bag.writePicture(QStringLiteral("DownPicture"), Picture::empty());
    bag.writeBool(QStringLiteral("Enabled"), false, true);
    EXPECT_EQ(bag.keys(),
        (QStringList {
            QStringLiteral("Picture"), QStringLiteral("DownPicture"), QStringLiteral("Enabled") }));
    EXPECT_FALSE(bag.readPicture(QStringLiteral("DownPicture")).isNothing());
    EXPECT_FALSE(bag.readPicture(QStringLiteral("DownPicture")).hasBitmap());

    // Writing the default has to remove the earlier false, or the next read would still return it.
    bag.writeBool(QStringLiteral("Enabled"), true, true);
    EXPECT_FALSE(bag.contains(QStringLiteral("Enabled")));
    EXPECT_TRUE(bag.readBool(QStringLiteral("Enabled"), true));
}

TEST(PropertyBag, WrongTypeReadsTheDefault)
{
    PropertyBag bag;
    bag.writePicture(QStringLiteral("MousePointer"), controltest::solid(2, 2, Qt::red));
    EXPECT_EQ(bag.readInt(QStringLiteral("MousePointer"), 0), 0);
    bag.writeInt(QStringLiteral("Picture"), 5, 0);
    EXPECT_TRUE(bag.readPicture(QStringLiteral("Picture")).isNothing());
}
