/*
 * Checks how a drawing is held in memory and how it reaches the disk. The file tests work in a
 * fresh folder, write a small picture of known colours, and then judge the result by the bytes on
 * disk instead of the file name. Reading a file back and comparing it pixel by pixel shows that
 * nothing was lost, and counting the folder's files shows that no temporary file stays behind.
 */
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

// A file that can't be opened gives an empty array, the same as an empty file, so compare with
// content that isn't empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed open ends this helper but not the calling
// test. An existing file is truncated first.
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
    // Taking width - width / 2 gives the odd pixel to the right half, so no column is left out;
    // the lower right quadrant stays white.
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::blue);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::black);
    return image;
}

QByteArray formatOf(const QString &path)
{
    QImageReader reader(path);
    // Without this the reader would trust the suffix, and a bitmap named b.JPG could not be told
    // from a JPEG.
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

    // Holding a null image is not the same as holding nothing: this one is not empty, yet has no
    // image.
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

TEST(PictureFiles, WritesABitmapWhateverTheNameThatReadsBackPixelForPixel)
{
    const QString folder = testenv::freshDir(QStringLiteral("written"));
    const QImage picture = quadrants(640, 480);
    const char *const names[] = { "a.bmp", "b.JPG", "c.png", "d.gif", "e", "f.txt" };
    for (const char *name : names) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        QString why;
        ASSERT_TRUE(writePictureFile(picture, path, &why)) << why.toStdString();
        EXPECT_EQ(formatOf(path), QByteArray("bmp")) << name;
        EXPECT_EQ(countDifferences(platform::readPictureFile(path), picture), 0) << name;
    }
    // Nothing but the written files is left in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), int(std::size(names)));
}

TEST(PictureFiles, OnlyAPictureOfAnotherKindThanABitmapIsTold)
{
    const QString folder = testenv::freshDir(QStringLiteral("kinds"));
    const QImage picture = quadrants(20, 10);
    // The explicit format overrides the suffix, which lets the table pair a name with foreign
    // content.
    const auto write = [&](const char *name, const char *format) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
        QImageWriter writer(path, format);
        EXPECT_TRUE(writer.write(picture)) << name;
        return path;
    };
    const QString gif = folder + QStringLiteral("/sketch.gif");
    // Qt can read GIF but has no writer for it, so the bytes are built by hand.
    writeAll(gif, makeGif(quadrants(8, 8), { Qt::red, Qt::blue, Qt::black, Qt::white }));
    const QString text = folder + QStringLiteral("/notes.bmp");
    writeAll(text, QByteArray("not a picture"));
    const struct
    {
        QString path;
        bool other;
    } cases[] = {
        { write("map.bmp", "BMP"), false },
        { write("map.jpg", "BMP"), false }, // a drawing the board saved under that name
        { write("photo.jpg", "JPEG"), true },
        { write("photo.bmp", "JPEG"), true },
        { write("photo", "JPEG"), true },
        { write("photo.png", "PNG"), true },
        { gif, true },
        { text, false },
        { folder + QStringLiteral("/missing.jpg"), false },
        { folder, false },
        { QString(), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(holdsOtherPictureKind(c.path), c.other) << c.path.toStdString();
}

TEST(PictureFiles, AFailedWriteLeavesTheFileThatWasThere)
{
    const QString folder = testenv::freshDir(QStringLiteral("kept"));
    const QString bitmap = folder + QStringLiteral("/map.bmp");
    writeAll(bitmap, QByteArray("old"));
    QString why;
    // A null image can't be written; the failure must give a reason and leave the old bytes
    // untouched.
    EXPECT_FALSE(writePictureFile(QImage(), bitmap, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(readAll(bitmap), QByteArray("old"));

    // The reason is optional. The count of 1 is map.bmp, so neither failure left a partial file.
    EXPECT_FALSE(writePictureFile(quadrants(4, 4), folder + QStringLiteral("/no-such-folder/map.bmp")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
