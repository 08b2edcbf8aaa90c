#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <QByteArray>
#include <QList>

#include <functional>

namespace drawingtest {

// A 32-bit picture of one colour.
inline QImage filled(int width, int height, const QColor &colour = Qt::white)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline bool isColour(const QImage &image, int x, int y, const QColor &colour)
{
    return image.pixel(x, y) == colour.rgb();
}

// How many pixels of the area have the colour.
inline int countColour(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == colour.rgb())
                ++count;
        }
    }
    return count;
}

// How many pixels differ between two pictures of one size (-1 for different sizes).
inline int countDifferences(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
        }
    }
    return count;
}

// The bounding box of the pixels that differ from the colour; a null rectangle when none does.
inline QRect boundsOfOther(const QImage &image, const QColor &background)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background.rgb())
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// A GIF file of a picture whose pixels take at most four colours (the palette), each pixel written
// as its own code with a clear code every two pixels, so that every code stays three bits wide.
inline QByteArray makeGif(const QImage &image, const QList<QColor> &palette)
{
    QByteArray out("GIF89a");
    const auto word = [&out](int value) {
        out.append(char(value & 0xFF));
        out.append(char((value >> 8) & 0xFF));
    };
    word(image.width());
    word(image.height());
    out.append(char(0x91)); // a global table of four colours
    out.append(char(0));
    out.append(char(0));
    for (int i = 0; i < 4; ++i) {
        const QColor colour = i < palette.size() ? palette.at(i) : QColor(Qt::black);
        out.append(char(colour.red()));
        out.append(char(colour.green()));
        out.append(char(colour.blue()));
    }
    out.append(',');
    word(0);
    word(0);
    word(image.width());
    word(image.height());
    out.append(char(0));
    out.append(char(2)); // minimum code size

    QByteArray bits;
    quint32 buffer = 0;
    int filled = 0;
    const auto code = [&](int value) {
        buffer |= quint32(value) << filled;
        filled += 3;
        while (filled >= 8) {
            bits.append(char(buffer & 0xFF));
            buffer >>= 8;
            filled -= 8;
        }
    };
    int written = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (written % 2 == 0)
                code(4);
            int index = 0;
            for (int i = 0; i < palette.size(); ++i) {
                if (palette.at(i).rgb() == image.pixel(x, y))
                    index = i;
            }
            code(index);
            ++written;
        }
    }
    code(5);
    if (filled > 0)
        bits.append(char(buffer & 0xFF));
    for (qsizetype at = 0; at < bits.size(); at += 255) {
        const QByteArray block = bits.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(';');
    return out;
}

} // namespace drawingtest
