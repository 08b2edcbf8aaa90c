/*
 * Converts lengths between twips and pixels on each axis and packs colours into numbers. Every
 * conversion asks for the twips per pixel afresh: a fixed value above zero wins, otherwise the
 * primary screen's resolution decides. The point, size and rectangle forms all end in the
 * single-axis functions, so rounding is done in one place.
 */
#include "platform/ui/geometry.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include <cmath>

namespace platform {

namespace {
// Zero means not fixed.
double fixedX = 0;
double fixedY = 0;

// The fixed values also live on the application object: the control library carries its own copy
// of this code and must see what the program fixed.
const char *const kFixedXProperty = "ormelina.twipsPerPixelX";
const char *const kFixedYProperty = "ormelina.twipsPerPixelY";

double fixedValue(double local, const char *property)
{
    // The property outranks the local value once set, even when it holds zero. A value fixed
    // before the application object exists is found only through the local one.
    if (const QCoreApplication *app = QCoreApplication::instance()) {
        const QVariant value = app->property(property);
        if (value.isValid())
            return value.toDouble();
    }
    return local;
}

double screenTwipsPerPixel(bool horizontal)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 15.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    // At 96 dots per inch this gives 15, the same as the fallback; at 120 it gives 12.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
} // namespace

double Geometry::twipsPerPixelX()
{
    const double fixed = fixedValue(fixedX, kFixedXProperty);
    return fixed > 0 ? fixed : screenTwipsPerPixel(true);
}

double Geometry::twipsPerPixelY()
{
    const double fixed = fixedValue(fixedY, kFixedYProperty);
    return fixed > 0 ? fixed : screenTwipsPerPixel(false);
}

void Geometry::setTwipsPerPixel(double x, double y)
{
    fixedX = x;
    fixedY = y;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        app->setProperty(kFixedXProperty, x);
        app->setProperty(kFixedYProperty, y);
    }
}

int Geometry::roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding mode is to-nearest-even
}

int Geometry::wholeDivide(int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    // Truncates towards zero: -7 by 2 gives -3.
    return numerator / denominator;
}

int Geometry::pixelsToTwipsX(int pixels)
{
    return roundHalfEven(pixels * twipsPerPixelX());
}

int Geometry::pixelsToTwipsY(int pixels)
{
    return roundHalfEven(pixels * twipsPerPixelY());
}

int Geometry::twipsToPixelsX(int twips)
{
    // Not reversible: at 15 twips per pixel, 22 twips give 1 pixel, which converts back to 15.
    return roundHalfEven(twips / twipsPerPixelX());
}

int Geometry::twipsToPixelsY(int twips)
{
    return roundHalfEven(twips / twipsPerPixelY());
}

QSize Geometry::twipsToPixels(const QSize &twips)
{
    return {twipsToPixelsX(twips.width()), twipsToPixelsY(twips.height())};
}

QSize Geometry::pixelsToTwips(const QSize &pixels)
{
    return {pixelsToTwipsX(pixels.width()), pixelsToTwipsY(pixels.height())};
}

QPoint Geometry::twipsToPixels(const QPoint &twips)
{
    return {twipsToPixelsX(twips.x()), twipsToPixelsY(twips.y())};
}

QPoint Geometry::pixelsToTwips(const QPoint &pixels)
{
    return {pixelsToTwipsX(pixels.x()), pixelsToTwipsY(pixels.y())};
}

QRect Geometry::twipsToPixels(const QRect &twips)
{
    // Corner and size are rounded separately: at 15 twips per pixel, left 7 and width 7 both
    // become 0, though 14 alone becomes 1.
    return {twipsToPixels(twips.topLeft()), twipsToPixels(twips.size())};
}

QRect Geometry::pixelsToTwips(const QRect &pixels)
{
    return {pixelsToTwips(pixels.topLeft()), pixelsToTwips(pixels.size())};
}

ColorNumber rgb(int red, int green, int blue)
{
    // Each part keeps its low eight bits, so 256 wraps to 0; (255, 128, 0) gives 0x0080FF.
    return static_cast<ColorNumber>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

QColor colorFromNumber(ColorNumber number)
{
    // The top eight bits are ignored.
    return QColor(static_cast<int>(number & 0xFF), static_cast<int>((number >> 8) & 0xFF),
                  static_cast<int>((number >> 16) & 0xFF));
}

ColorNumber numberFromColor(const QColor &color)
{
    // Alpha is dropped.
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace platform
