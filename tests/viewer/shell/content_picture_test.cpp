#include "tests/support/file_bytes.h"
#include "tests/support/photos.h"
#include "tests/support/test_env.h"
#include "viewer/shell/viewer_contract.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A picture source that the authoring program took (its picture files read up to 50 million
// pixels) shows in the viewers: they decoded no more than the toolkit's 128 MB, some 33.5 million
// pixels, and showed nothing.
TEST(ContentPicture, APictureTheAuthoringProgramTookIsShownAndOnePastTheBoundIsNot)
{
    const QString folder = testenv::freshDir(QStringLiteral("content-pictures"));
    const QString photo = folder + QStringLiteral("/P0000001.jpg");
    testenv::writeRaw(photo, phototest::photoJpeg(QSize(8000, 6000)));
    EXPECT_EQ(loadContentPicture(photo).size(), QSize(8000, 6000));

    // A bitmap whose header says 9000 x 6000 is not decoded.
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::white);
    const QString beyond = folder + QStringLiteral("/P0000002.bmp");
    ASSERT_TRUE(small.save(beyond, "BMP"));
    QFile file(beyond);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint32 wide = 9000;
    const qint32 tall = 6000;
    file.seek(18);
    file.write(reinterpret_cast<const char *>(&wide), 4);
    file.write(reinterpret_cast<const char *>(&tall), 4);
    file.close();
    EXPECT_TRUE(loadContentPicture(beyond).isNull());
}

} // namespace
