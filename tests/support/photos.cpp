/*
 * Makes test pictures with chosen weight, and takes pictures back out of rich text and text
 * documents for comparison. photo() is the source of the JPEG bytes, and the same size and seed
 * always give the same pixels. The two extractors keep document order, so results can be matched
 * by index with what was put in.
 */
#include "tests/support/photos.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace phototest {

QImage photo(QSize size, quint32 seed)
{
    // Noise from a table, walked at strides no row repeats: a pixel costs a few operations, so that
    // a 48-megapixel photo is made in a fraction of a second.
    static constexpr int kNoise = 1 << 16;
    std::array<qint8, kNoise> noise {};
    quint32 state = seed * 2654435761u + 1;
    for (qint8 &value : noise) {
        state = state * 1664525u + 1013904223u;
        // The top five bits give 0 to 31, shifted to a noise of -16 to 15.
        value = qint8(int(state >> 27) - 16);
    }
    QImage image(size, QImage::Format_RGB32);
    // At least 1, so that an empty size never divides by zero.
    const int width = std::max(1, size.width());
    const int height = std::max(1, size.height());
    std::vector<int> reds(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        reds[size_t(x)] = x * 255 / width;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int green = y * 255 / height;
        const quint32 rowStart = quint32(y) * 40503u + seed;
        for (int x = 0; x < size.width(); ++x) {
            // The mask wraps the index into the table, and unsigned overflow does no harm since
            // 65536 divides the range. The stride 7919 is odd, so a row visits all 65536 entries
            // before it meets one again.
            const int n = noise[(rowStart + quint32(x) * 7919u) & (kNoise - 1)];
            const int red = reds[size_t(x)];
            const int blue = (red + green) / 2;
            // Blue takes the noise with the opposite sign, so the grain changes colour as well as
            // brightness. Clamping keeps the sums in a byte: 250 + 15 becomes 255.
            line[x] = qRgb(
                std::clamp(red + n, 0, 255), std::clamp(green + n, 0, 255), std::clamp(blue - n, 0, 255));
        }
    }
    return image;
}

QByteArray photoJpeg(QSize size, quint32 seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(photo(size, seed));
    return bytes;
}

QList<QByteArray> jpegPictures(const QByteArray &rtf)
{
    QList<QByteArray> pictures;
    static const QByteArray kind = "\\jpegblip";
    for (qsizetype at = rtf.indexOf(kind); at >= 0; at = rtf.indexOf(kind, at + 1)) {
        // The picture's control words, then its digits up to the group's end.
        qsizetype data = at;
        // Steps over a run such as \jpegblip\picw800\pich600, where each control word follows
        // directly on the last. The space or line break that ends the run can stay in the data, as
        // fromHex() skips characters that are not hex digits.
        while (data < rtf.size() && rtf.at(data) == '\\') {
            ++data;
            while (data < rtf.size() && (std::isalnum(uchar(rtf.at(data))) || rtf.at(data) == '-'))
                ++data;
        }
        // A group that never closes ends the search, and the pictures found so far are returned.
        const qsizetype end = rtf.indexOf('}', data);
        if (end < 0)
            break;
        pictures << QByteArray::fromHex(rtf.mid(data, end - data));
    }
    return pictures;
}

QByteArray hugePng()
{
    // One bit a pixel keeps the image near 12.5 megabytes in memory, where 32 bits would take 400;
    // a single value throughout then compresses to very little.
    QImage white(10000, 10000, QImage::Format_Mono);
    white.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    white.save(&buffer, "PNG");
    return bytes;
}

QList<QImage> shownPictures(const QTextDocument &document)
{
    QList<QImage> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A picture whose name leads to no image adds a null QImage, so a missing one shows in
            // the list instead of shortening it.
            if (format.isImageFormat())
                pictures << qvariant_cast<QImage>(
                    document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())));
        }
    }
    return pictures;
}

} // namespace phototest
