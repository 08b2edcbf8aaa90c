// Flood fill on a picture of screen size (3840 x 2160), as the drawing board's fill tool does it:
// the whole picture as one area, a winding area that the fill must follow row by row, a hatched
// fill, and the tool's whole press and release on the board's surface.
#include "bench/support/bench_support.h"
#include "viewer/tools/drawing_engine.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QSize kScreen(3840, 2160);

QImage blankPicture()
{
    QImage image(kScreen, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Black walls every 8 pixels, open at the bottom and the top in turn: one area that snakes across
// the whole picture.
QImage windingPicture()
{
    QImage image = blankPicture();
    QPainter painter(&image);
    for (int x = 4, wall = 0; x < kScreen.width(); x += 8, ++wall) {
        const int top = wall % 2 == 0 ? 0 : 8;
        painter.fillRect(QRect(x, top, 2, kScreen.height() - 8), Qt::black);
    }
    return image;
}

void BM_FloodFillWholePicture(benchmark::State &state)
{
    QImage image = blankPicture();
    bool red = true;
    qint64 pixels = 0;
    for (auto _ : state) {
        // Alternating colours: each fill takes the whole picture again.
        pixels += floodFillSurface(image, QPoint(1920, 1080), QBrush(red ? Qt::red : Qt::white));
        red = !red;
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_FloodFillWholePicture)->Unit(benchmark::kMillisecond);

void BM_FloodFillWindingArea(benchmark::State &state)
{
    QImage image = windingPicture();
    bool red = true;
    qint64 pixels = 0;
    for (auto _ : state) {
        pixels += floodFillSurface(image, QPoint(0, 0), QBrush(red ? Qt::red : Qt::white));
        red = !red;
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_FloodFillWindingArea)->Unit(benchmark::kMillisecond);

void BM_FloodFillHatched(benchmark::State &state)
{
    const QImage original = blankPicture();
    qint64 pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = original.copy();
        state.ResumeTiming();
        pixels += floodFillSurface(image, QPoint(1920, 1080), fillBrush(Qt::blue, kFillDiagonalCross));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_FloodFillHatched)->Unit(benchmark::kMillisecond);

// The fill tool on the board: the press (undo snapshot, the working image made writable, the fill)
// and the release that commits the picture.
void BM_FloodFillToolOnTheSurface(benchmark::State &state)
{
    DrawingEngine engine;
    engine.setPicture(Picture(blankPicture()));
    engine.setCurrentTool(DrawingTool::FloodFill);
    bool red = true;
    for (auto _ : state) {
        engine.attributes().fillColor = red ? Qt::red : Qt::white;
        engine.press(QPoint(100, 100));
        engine.release(QPoint(100, 100));
        red = !red;
    }
}
BENCHMARK(BM_FloodFillToolOnTheSurface)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QGuiApplication>(argc, argv);
}
