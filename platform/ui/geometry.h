#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>

namespace platform {

// Window and control geometry is kept in twips; drawing is in pixels. Twips per pixel is
// 1440 / the screen's logical dots per inch on each axis.
class Geometry
{
public:
    static double twipsPerPixelX();
    static double twipsPerPixelY();
    // For tests (and for screens whose resolution Qt reports oddly): fixes both values.
    // Zero or less goes back to the screen's own values.
    static void setTwipsPerPixel(double x, double y);

    // Nearest integer, a half going to the even neighbour.
    static int roundHalfEven(double value);
    // Whole-number division, the remainder dropped (the caller brings both operands to whole
    // numbers first).
    static int wholeDivide(int numerator, int denominator);

    static int pixelsToTwipsX(int pixels);
    static int pixelsToTwipsY(int pixels);
    static int twipsToPixelsX(int twips);
    static int twipsToPixelsY(int twips);
    static QSize twipsToPixels(const QSize &twips);
    static QSize pixelsToTwips(const QSize &pixels);
    static QPoint twipsToPixels(const QPoint &twips);
    static QPoint pixelsToTwips(const QPoint &pixels);
    static QRect twipsToPixels(const QRect &twips);
    static QRect pixelsToTwips(const QRect &pixels);
};

// Colour numbers as the programs store them: 0x00BBGGRR.
using ColorNumber = std::uint32_t;
ColorNumber rgb(int red, int green, int blue);
QColor colorFromNumber(ColorNumber number);
ColorNumber numberFromColor(const QColor &color);

// Restores the screen's twips per pixel when it goes out of scope.
class ScopedTwipsPerPixel
{
public:
    ScopedTwipsPerPixel(double x, double y) { Geometry::setTwipsPerPixel(x, y); }
    ~ScopedTwipsPerPixel() { Geometry::setTwipsPerPixel(0, 0); }
    ScopedTwipsPerPixel(const ScopedTwipsPerPixel &) = delete;
    ScopedTwipsPerPixel &operator=(const ScopedTwipsPerPixel &) = delete;
};

} // namespace platform
