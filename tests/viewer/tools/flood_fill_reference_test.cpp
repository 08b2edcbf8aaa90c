// The flood fill against a plain reference fill: on pictures with narrow, winding, holed and
// random areas, solid and with every hatch, in another colour and in the area's own, the fill
// paints exactly the pixels the reference paints and counts the same area.

#include "tests/viewer/tools/drawing_test_support.h"
#include "viewer/tools/drawing_engine.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

using namespace drawingtest;

namespace {

// The reference: a plain, slow fill of its own. It finds the area first, with a
// byte per pixel and one pixel at a time, and paints it afterwards in a pass over the picture.

// Which pixels the brush paints over the whole picture, found by letting the toolkit paint it once
// onto a transparent layer of the picture's size (the pattern starts at the top-left corner).
QImage brushLayer(const QBrush &brush, const QSize &size)
{
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.fillRect(layer.rect(), QBrush(Qt::black, brush.style()));
    return layer;
}

// The solid brush and the six hatches are the brushes the drawing board fills with.
bool fillsWith(const QBrush &brush)
{
    constexpr Qt::BrushStyle kStyles[] = { Qt::SolidPattern, Qt::HorPattern, Qt::VerPattern, Qt::CrossPattern,
        Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern };
    return std::find(std::begin(kStyles), std::end(kStyles), brush.style()) != std::end(kStyles);
}

qint64 referenceFill(QImage &image, const QPoint &start, const QBrush &brush)
{
    if (image.isNull() || !image.rect().contains(start) || !fillsWith(brush))
        return 0;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);

    const int width = image.width();
    const int height = image.height();
    const QRgb target = reinterpret_cast<const QRgb *>(image.constScanLine(start.y()))[start.x()];
    // The area is found first and painted afterwards, so that a fill in the area's own colour (or a
    // hatch whose gaps keep it) still ends.
    std::vector<quint8> inArea(std::size_t(width) * std::size_t(height), 0);
    struct Seed
    {
        int x;
        int y;
    };
    std::vector<Seed> seeds { { start.x(), start.y() } };
    qint64 count = 0;
    while (!seeds.empty()) {
        const Seed seed = seeds.back();
        seeds.pop_back();
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(seed.y));
        quint8 *mask = inArea.data() + std::size_t(seed.y) * std::size_t(width);
        if (mask[seed.x] || line[seed.x] != target)
            continue;
        int left = seed.x;
        while (left > 0 && !mask[left - 1] && line[left - 1] == target)
            --left;
        int right = seed.x;
        while (right < width - 1 && !mask[right + 1] && line[right + 1] == target)
            ++right;
        std::fill(mask + left, mask + right + 1, quint8(1));
        count += right - left + 1;
        for (const int y : { seed.y - 1, seed.y + 1 }) {
            if (y < 0 || y >= height)
                continue;
            const QRgb *next = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            const quint8 *nextMask = inArea.data() + std::size_t(y) * std::size_t(width);
            int x = left;
            while (x <= right) {
                while (x <= right && (nextMask[x] || next[x] != target))
                    ++x;
                if (x > right)
                    break;
                seeds.push_back({ x, y });
                while (x <= right && !nextMask[x] && next[x] == target)
                    ++x;
            }
        }
    }

    const QImage layer = brushLayer(brush, image.size());
    const QRgb colour = brush.color().rgb();
    for (int y = 0; y < height; ++y) {
        const quint8 *mask = inArea.data() + std::size_t(y) * std::size_t(width);
        const QRgb *paint = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        QRgb *line = nullptr;
        for (int x = 0; x < width; ++x) {
            if (!mask[x] || qAlpha(paint[x]) == 0)
                continue;
            if (!line)
                line = reinterpret_cast<QRgb *>(image.scanLine(y));
            line[x] = colour;
        }
    }
    return count;
}

// Walls every 8 pixels, open at the top and the bottom in turn: one area that snakes.
QImage winding(int width, int height)
{
    QImage image = filled(width, height);
    QPainter painter(&image);
    for (int x = 4, wall = 0; x < width; x += 8, ++wall)
        painter.fillRect(QRect(x, wall % 2 == 0 ? 0 : 4, 2, height - 4), Qt::black);
    return image;
}

// Rings inside rings with gaps, an island in the middle, and a comb whose teeth reach the edge.
QImage holed(int width, int height)
{
    QImage image = filled(width, height);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    for (int ring = 2; ring < std::min(width, height) / 2 - 2; ring += 4)
        painter.drawRect(QRect(ring, ring, width - 2 * ring - 1, height - 2 * ring - 1));
    painter.fillRect(QRect(width / 2 - 1, 2, 2, 3), Qt::white); // gaps through the rings
    painter.fillRect(QRect(2, height / 2, 3, 2), Qt::white);
    painter.fillRect(QRect(width / 2 - 2, height / 2 - 2, 4, 4), Qt::red);
    for (int x = 0; x < width; x += 3)
        painter.fillRect(QRect(x, height - 2, 1, 2), Qt::black);
    return image;
}

// Pixels of three colours at random, some in long runs: areas of every shape.
QImage speckled(int width, int height, unsigned seed)
{
    QImage image = filled(width, height);
    std::mt19937 random(seed);
    const QRgb colours[] = { QColor(Qt::white).rgb(), QColor(Qt::black).rgb(), QColor(Qt::white).rgb(),
        QColor(Qt::green).rgb() };
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width;) {
            const int run = 1 + int(random() % (random() % 4 == 0 ? 23u : 3u));
            const QRgb colour = colours[random() % 4];
            for (int i = 0; i < run && x < width; ++i)
                line[x++] = colour;
        }
    }
    return image;
}

struct Fixture
{
    const char *name;
    QImage image;
    std::vector<QPoint> starts;
};

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> list;
    list.push_back({ "winding", winding(83, 40), { { 0, 0 }, { 82, 39 }, { 4, 10 } } });
    list.push_back({ "holed", holed(61, 47), { { 0, 0 }, { 30, 23 }, { 6, 6 }, { 0, 46 } } });
    list.push_back({ "narrow", winding(7, 5), { { 0, 0 }, { 6, 4 } } });
    list.push_back({ "one row", filled(37, 1), { { 36, 0 } } });
    list.push_back({ "one column", filled(1, 29), { { 0, 13 } } });
    for (unsigned seed : { 1u, 2u, 3u }) {
        const QImage image = speckled(97, 53, seed);
        list.push_back({ "speckled", image, { { 0, 0 }, { 48, 26 }, { 96, 52 }, { 13, 40 } } });
    }
    // Pixels that differ only in their alpha are different colours.
    QImage alpha(40, 30, QImage::Format_ARGB32);
    alpha.fill(qRgba(255, 255, 255, 255));
    for (int y = 0; y < 30; ++y)
        alpha.setPixel(y, y, qRgba(255, 255, 255, 128));
    list.push_back({ "alpha", alpha, { { 39, 0 }, { 0, 29 } } });
    // Another format is converted first.
    QImage indexed = holed(45, 33).convertToFormat(QImage::Format_RGB888);
    list.push_back({ "converted", indexed, { { 0, 0 }, { 22, 16 } } });
    return list;
}

TEST(FloodFillReference, PaintsThePixelsTheReferencePaintsSolidAndHatchedInEveryColour)
{
    int compared = 0;
    for (const Fixture &fixture : fixtures()) {
        for (const QPoint &start : fixture.starts) {
            const QColor areaColour = fixture.image.pixelColor(start);
            for (int style = kFillSolid; style <= kFillDiagonalCross; ++style) {
                if (style == kFillTransparent)
                    continue;
                // Another colour, and the area's own (which must change nothing).
                for (const QColor &colour : { QColor(Qt::blue), areaColour }) {
                    SCOPED_TRACE(testing::Message()
                        << fixture.name << " from " << start.x() << "," << start.y() << " style " << style
                        << " colour " << qPrintable(colour.name()));
                    const QBrush brush = fillBrush(colour, style);
                    QImage expected = fixture.image;
                    const qint64 expectedArea = referenceFill(expected, start, brush);
                    QImage image = fixture.image;
                    EXPECT_EQ(floodFillSurface(image, start, brush), expectedArea);
                    ASSERT_EQ(image.format(), expected.format());
                    EXPECT_EQ(countDifferences(image, expected), 0);
                    ASSERT_EQ(image, expected);
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 2 * 7 * 27);
}

TEST(FloodFillReference, AFillThatChangesNothingLeavesThePictureShared)
{
    // The picture the board has committed shares its pixels with the working copy: a fill in the
    // area's own colour must not copy them.
    const QImage committed = winding(40, 30);
    for (int style : { kFillSolid, kFillCross }) {
        QImage working = committed;
        EXPECT_GT(floodFillSurface(working, { 0, 0 }, fillBrush(Qt::white, style)), 0);
        EXPECT_EQ(working.constBits(), committed.constBits()) << style;
    }
    QImage working = committed;
    floodFillSurface(working, { 0, 0 }, fillBrush(Qt::red, kFillSolid));
    EXPECT_NE(working.constBits(), committed.constBits());
    EXPECT_NE(working, committed);
}

} // namespace
