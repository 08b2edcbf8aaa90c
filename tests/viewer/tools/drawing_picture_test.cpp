#include "viewer/editing/drawing_picture.h"

#include "platform/ui/picture_file.h"

#include "tests/support/test_env.h"
#include "tests/viewer/tools/drawing_test_support.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>

using namespace drawingtest;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Four quadrants of four colours, easy to recognise after a round trip.
QImage quadrants(int width, int height)
{
    QImage image = filled(width, height, Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::blue);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::black);
    return image;
}

QByteArray formatOf(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

} // namespace

TEST(Picture, IdentityIsTheObjectNotThePixels)
{
    const Picture none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.hasImage());
    EXPECT_TRUE(none.image().isNull());

    const Picture noImage { QImage() };
    EXPECT_FALSE(noImage.isEmpty());
    EXPECT_FALSE(noImage.hasImage());

    const Picture a(filled(3, 3));
    const Picture b(filled(3, 3));
    const Picture shared = a;
    EXPECT_TRUE(shared.isSameObject(a));
    EXPECT_FALSE(b.isSameObject(a));
    EXPECT_EQ(a.size(), QSize(3, 3));
}

TEST(PictureFiles, TheExtensionNamesTheFormatWritten)
{
    const struct
    {
        const char *path;
        QByteArray format;
    } cases[] = {
        { "/a/map.bmp", "BMP" },
        { "/a/MAP.BMP", "BMP" },
        { "/a/photo.jpg", "JPEG" },
        { "/a/photo.JPEG", "JPEG" },
        { "/a/sketch.png", "PNG" },
        { "/a/sketch.gif", "" },
        { "/a/notes.txt", "" },
        { "/a/noextension", "" },
        { "/a.bmp/noextension", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(writableFormatForPath(QString::fromLatin1(c.path)), c.format) << c.path;
}

TEST(PictureFiles, WritesInTheFormatOfTheExtension)
{
    const QString folder = testenv::freshDir(QStringLiteral("written"));
    const QImage picture = quadrants(20, 10);
    const struct
    {
        const char *name;
        QByteArray format;
    } cases[] = { { "a.bmp", "bmp" }, { "b.JPG", "jpeg" }, { "c.png", "png" } };
    for (const auto &c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
        QString why;
        ASSERT_TRUE(writePictureFile(picture, path, &why)) << why.toStdString();
        EXPECT_EQ(formatOf(path), c.format) << c.name;
    }
    EXPECT_EQ(countDifferences(platform::readPictureFile(folder + QStringLiteral("/a.bmp")), picture), 0);
    // Nothing but the written files is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
}

TEST(PictureFiles, AFailedWriteLeavesTheFileThatWasThere)
{
    const QString folder = testenv::freshDir(QStringLiteral("kept"));
    const QString gif = folder + QStringLiteral("/sketch.gif");
    const QByteArray original = makeGif(quadrants(8, 8), { Qt::red, Qt::blue, Qt::black, Qt::white });
    writeAll(gif, original);

    QString why;
    EXPECT_FALSE(writePictureFile(quadrants(20, 10), gif, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(readAll(gif), original);

    const QString bitmap = folder + QStringLiteral("/map.bmp");
    writeAll(bitmap, QByteArray("old"));
    EXPECT_FALSE(writePictureFile(QImage(), bitmap));
    EXPECT_EQ(readAll(bitmap), QByteArray("old"));

    EXPECT_FALSE(writePictureFile(quadrants(4, 4), folder + QStringLiteral("/no-such-folder/map.bmp")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
