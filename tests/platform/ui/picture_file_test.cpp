#include "platform/ui/picture_file.h"

#include "tests/support/photos.h"
#include "tests/support/test_env.h"
#include "tests/viewer/tools/drawing_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <gtest/gtest.h>

using namespace drawingtest;
using platform::readPictureData;
using platform::readPictureFile;

namespace {

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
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

} // namespace

TEST(PictureFile, ReadsBitmapJpegAndGifByTheirContent)
{
    const QString folder = testenv::freshDir(QStringLiteral("pictures"));
    const QImage picture = quadrants(40, 30);
    writeAll(folder + QStringLiteral("/map.bmp"), encoded(picture, "BMP"));
    writeAll(folder + QStringLiteral("/photo.jpg"), encoded(picture, "JPEG"));
    writeAll(folder + QStringLiteral("/sketch.gif"),
        makeGif(picture, { Qt::red, Qt::blue, Qt::black, Qt::white }));
    // The content decides, not the name.
    writeAll(folder + QStringLiteral("/named-wrongly.gif"), encoded(picture, "BMP"));

    for (const QString &name :
        { QStringLiteral("map.bmp"), QStringLiteral("sketch.gif"), QStringLiteral("named-wrongly.gif") }) {
        SCOPED_TRACE(name.toStdString());
        QString why;
        const QImage read = readPictureFile(folder + QLatin1Char('/') + name, &why);
        ASSERT_FALSE(read.isNull()) << why.toStdString();
        EXPECT_EQ(read.format(), QImage::Format_RGB32);
        EXPECT_EQ(countDifferences(read, picture), 0);
    }
    const QImage jpeg = readPictureFile(folder + QStringLiteral("/photo.jpg"));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), QSize(40, 30));
    EXPECT_GT(qRed(jpeg.pixel(5, 5)), 200); // lossy, but the red quadrant is still red
    EXPECT_LT(qBlue(jpeg.pixel(5, 5)), 60);
}

TEST(PictureFile, ReadsBitmapsOfEveryDepth)
{
    // The completeness check of a bitmap counts its rows by its depth; none is refused.
    const QImage picture = quadrants(13, 7); // an odd width pads every row
    for (const QImage::Format format : { QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_RGB16,
             QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32 }) {
        SCOPED_TRACE(int(format));
        QString why;
        const QImage read = readPictureData(encoded(picture.convertToFormat(format), "BMP"), &why);
        ASSERT_FALSE(read.isNull()) << why.toStdString();
        EXPECT_EQ(read.size(), QSize(13, 7));
    }
    // A bitmap stored bottom-up (the usual) and top-down (negative height) alike.
    QByteArray topDown = encoded(picture, "BMP");
    const qint32 negative = -7;
    topDown.replace(22, 4, reinterpret_cast<const char *>(&negative), 4);
    EXPECT_FALSE(readPictureData(topDown).isNull());
}

TEST(PictureFile, RefusesWhatIsNotAnOpenablePicture)
{
    const QString folder = testenv::freshDir(QStringLiteral("bad-pictures"));
    const QByteArray bitmap = encoded(quadrants(40, 30), "BMP");
    const QByteArray jpeg = encoded(quadrants(40, 30), "JPEG");
    QByteArray huge = bitmap;
    // The header claims 20000 x 20000 pixels: refused from the header, before decoding.
    const qint32 side = 20000;
    huge.replace(18, 4, reinterpret_cast<const char *>(&side), 4);
    huge.replace(22, 4, reinterpret_cast<const char *>(&side), 4);
    QByteArray tooManyPixels = bitmap;
    const qint32 wide = 10000;
    const qint32 tall = 6000;
    tooManyPixels.replace(18, 4, reinterpret_cast<const char *>(&wide), 4);
    tooManyPixels.replace(22, 4, reinterpret_cast<const char *>(&tall), 4);

    // Each refusal says why, in Greek, as the messages that show it are.
    const QString notAPicture = QStringLiteral("Το αρχείο δεν είναι εικόνα");
    const QString damaged = QStringLiteral("Η εικόνα είναι κατεστραμμένη");
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString why;
    } cases[] = {
        { "notes.bmp", QByteArray("Αυτό δεν είναι εικόνα."), notAPicture },
        { "empty.bmp", QByteArray(), notAPicture },
        { "cut.bmp", bitmap.left(60), damaged },
        { "cut.jpg", jpeg.left(jpeg.size() / 2), damaged },
        { "cut.gif", makeGif(quadrants(40, 30), { Qt::red, Qt::blue, Qt::black, Qt::white }).left(40),
            damaged },
        { "picture.png", encoded(quadrants(40, 30), "PNG"),
            QStringLiteral("Η εικόνα δεν είναι bitmap, JPEG ή GIF.") },
        // The header claims more than the file holds.
        { "huge.bmp", huge, damaged },
        { "too-many-pixels.bmp", tooManyPixels, damaged },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
        writeAll(path, c.bytes);
        QString why;
        EXPECT_TRUE(readPictureFile(path, &why).isNull());
        EXPECT_TRUE(why.startsWith(c.why)) << qPrintable(why);
        EXPECT_TRUE(readPictureData(c.bytes).isNull());
    }
    QString why;
    EXPECT_TRUE(readPictureFile(folder + QStringLiteral("/missing.bmp"), &why).isNull());
    EXPECT_EQ(why, QStringLiteral("Το αρχείο δεν βρέθηκε."));
    EXPECT_TRUE(readPictureFile(folder).isNull());
}

// Photos as phones and cameras make them are read up to the bound, and one past it is too large,
// not damaged: the toolkit's own allocation limit (128 MB) refused anything above some 33.5 million
// pixels as unreadable data.
TEST(PictureFile, APhotoWithinTheBoundIsReadAndOneBeyondItIsTooLarge)
{
    const QString folder = testenv::freshDir(QStringLiteral("photos"));
    const QString photo = folder + QStringLiteral("/48mp.jpg");
    writeAll(photo, phototest::photoJpeg(QSize(8000, 6000)));
    QString why;
    QByteArray data;
    const QImage read = readPictureFile(photo, &why, &data);
    ASSERT_FALSE(read.isNull()) << qPrintable(why);
    EXPECT_EQ(read.size(), QSize(8000, 6000));
    EXPECT_EQ(read.format(), QImage::Format_RGB32);
    EXPECT_EQ(data.size(), QFileInfo(photo).size());

    // A whole JPEG whose frame header says 9000 x 6000 (54 million pixels).
    QByteArray beyond = phototest::photoJpeg(QSize(64, 48));
    const qsizetype frame = beyond.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    beyond[frame + 5] = char(6000 >> 8);
    beyond[frame + 6] = char(6000 & 0xFF);
    beyond[frame + 7] = char(9000 >> 8);
    beyond[frame + 8] = char(9000 & 0xFF);
    const QString beyondPath = folder + QStringLiteral("/54mp.jpg");
    writeAll(beyondPath, beyond);
    EXPECT_TRUE(readPictureFile(beyondPath, &why).isNull());
    EXPECT_EQ(why, QStringLiteral("Η εικόνα είναι πολύ μεγάλη (9000 x 6000)."));
    EXPECT_TRUE(readPictureData(beyond, &why).isNull());
    EXPECT_EQ(why, QStringLiteral("Η εικόνα είναι πολύ μεγάλη (9000 x 6000)."));
}

// A bare 54-byte bitmap header whose sizes multiply past any integer is a cut file like any other
// (the completeness check must not overflow on the way).
TEST(PictureFile, BitmapHeadersWithExtremeSizesAreCutFiles)
{
    const auto header = [](qint32 width, qint32 height, quint16 bits) {
        QByteArray bytes(54, '\0');
        const auto put = [&bytes](int at, quint32 value, int size) {
            for (int i = 0; i < size; ++i)
                bytes[at + i] = char((value >> (8 * i)) & 0xFF);
        };
        bytes[0] = 'B';
        bytes[1] = 'M';
        put(2, 54, 4); // file size
        put(10, 54, 4); // pixel data offset
        put(14, 40, 4); // header size
        put(18, quint32(width), 4);
        put(22, quint32(height), 4);
        put(26, 1, 2); // planes
        put(28, bits, 2);
        return bytes;
    };
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        { "largest sides, 32 bits", header(0x7FFFFFFF, 0x7FFFFFFF, 32) },
        { "largest sides, widest pixels", header(0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF) },
        { "most negative sides", header(qint32(0x80000000), qint32(0x80000000), 24) },
        { "one row short", header(16, 16, 24) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        EXPECT_TRUE(readPictureData(c.bytes, &why).isNull());
        EXPECT_EQ(why, QStringLiteral("Η εικόνα είναι κατεστραμμένη: το αρχείο τελειώνει πρόωρα."));
    }
}
