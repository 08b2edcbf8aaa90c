/*
 * Paints textures and button faces with QPainter into QImage buffers. The three functions that
 * return a QPixmap build it on their first call and keep it in a function-local static, so later
 * calls share one picture; the functions that return a QImage produce it anew on each call.
 * background() and listTexture() start from the same grain helper, and background() then adds
 * shading, rules and the meander on top. Random grain comes from fixed seeds, so changing a seed
 * or the order of the draws changes the texture. A QPixmap needs a running GUI application, so the
 * textures must not be asked for before it exists.
 */
#include "presentation_viewer/presentation_artwork.h"

#include "resources/ormelina/ormelina_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace presentation::artwork {

namespace {

const QColor kParchmentLight(250, 238, 206);
const QColor kParchmentDark(226, 204, 160);
const QColor kTerracotta(150, 62, 32);

// One step of the meander (Greek key) along a band `size` pixels high, starting at x.
void drawMeanderStep(QPainter &painter, qreal x, qreal y, qreal size)
{
    // Five units make up the band's height, and outer strokes run half a unit inside it. For a
    // band of 20, u is 4 and the strokes lie 2 pixels in; the pen of 2.5 reaches 1.25 to each
    // side, so nothing spills over the edge.
    const qreal u = size / 5;
    QPainterPath path;
    path.moveTo(x, y + size - u / 2);
    path.lineTo(x, y + u / 2);
    path.lineTo(x + 4 * u, y + u / 2);
    path.lineTo(x + 4 * u, y + 3.5 * u);
    path.lineTo(x + 2 * u, y + 3.5 * u);
    path.lineTo(x + 2 * u, y + 2 * u);
    painter.drawPath(path);
    // The base line is 5u long, exactly one step, so it ends where the next step's begins and the
    // key reads as one unbroken line.
    painter.drawLine(QPointF(x, y + size - u / 2), QPointF(x + 5 * u, y + size - u / 2));
}

void drawMeanderBand(QPainter &painter, const QRectF &band)
{
    painter.fillRect(band, kParchmentDark);
    QPen pen(kTerracotta, band.height() / 8);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal step = band.height() * 1.0;
    // Only whole steps are drawn. For a band 800 by 20, x runs from 5 to 765 and the last step
    // ends at 785; the next would reach 805 and is left out.
    for (qreal x = band.left() + step / 4; x + step <= band.right(); x += step)
        drawMeanderStep(painter, x, band.top(), band.height());
}

// Lays a faint, slightly tilted line over every second row, lighter or darker than the base by at
// most `strength`. Blue moves by half as much as red and green.
QImage grained(const QSize &size, const QColor &base, int strength, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(base);
    QPainter painter(&image);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); y += 2) {
        // bounded() excludes its limit: a strength of 6 draws 0 to 12, which becomes -6 to 6.
        const int shade = int(random.bounded(strength * 2 + 1)) - strength;
        // The clamp matters for bases near white: red 255 plus a shade of 3 would be 258, which
        // QColor does not accept. Alpha 90 of 255 lets about a third of the shade through.
        painter.setPen(QColor(qBound(0, base.red() + shade, 255), qBound(0, base.green() + shade, 255),
            qBound(0, base.blue() + shade / 2, 255), 90));
        painter.drawLine(0, y, size.width(), y + int(random.bounded(3)) - 1);
    }
    return image;
}

} // namespace

QPixmap background()
{
    static const QPixmap picture = [] {
        QImage image = grained(QSize(800, 600), kParchmentLight, 6, 1253);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shading is clear out to 0.55 of the radius, 286 pixels from the centre. The corners
        // lie 500 pixels away, inside the radius of 520, and so get an alpha of about 64 rather
        // than the full 70.
        QRadialGradient shade(QPointF(400, 300), 520);
        shade.setColorAt(0.55, QColor(120, 84, 40, 0));
        shade.setColorAt(1, QColor(120, 84, 40, 70));
        painter.fillRect(image.rect(), shade);
        // The resource buttons stand in rows from 7 pixels below the top edge: the top keeps only a
        // narrow double rule above them, the meander runs along the bottom.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillRect(QRect(0, 0, 800, 2), kTerracotta);
        painter.fillRect(QRect(0, 4, 800, 1), kTerracotta);
        painter.setRenderHint(QPainter::Antialiasing);
        drawMeanderBand(painter, QRectF(0, 580, 800, 20));
        // Set again because drawMeanderBand() leaves its own pen in the painter. Two pixels wide
        // and centred on 579, the line covers 578 to 580 and meets the band's top edge.
        painter.setPen(QPen(kTerracotta, 2));
        painter.drawLine(0, 579, 800, 579);
        // The painter lets go of the image before it is converted.
        painter.end();
        return QPixmap::fromImage(image);
    }();
    return picture;
}

QPixmap listTexture()
{
    static const QPixmap picture
        = QPixmap::fromImage(grained(QSize(240, 240), QColor(255, 250, 232), 3, 161));
    return picture;
}

QPixmap glossaryMarble()
{
    static const QPixmap picture = [] {
        QImage image(240, 240, QImage::Format_RGB32);
        // A fixed seed: the texture is the same on every run.
        QRandomGenerator random(161);
        for (int y = 0; y < image.height(); ++y) {
            // Writing whole QRgb values through the scan line relies on the 32-bit format chosen
            // above.
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Veins whose sines repeat every 240 pixels, over a little grain.
                const double vein
                    = std::sin((x - y) * 2 * M_PI / 120.0 + 2.0 * std::sin(x * 2 * M_PI / 240.0))
                    + 0.6 * std::sin((2 * x + y) * 2 * M_PI / 80.0);
                // The sines add up to at most 1.6 either way, so the vein gives -11 to 11 after
                // truncation and the grain -3 to 3. The shade thus stays within 14 of the base
                // colour.
                const int shade = int(7 * vein) + int(random.bounded(7)) - 3;
                line[x] = qRgb(
                    qBound(0, 214 + shade, 255), qBound(0, 222 + shade, 255), qBound(0, 232 + shade, 255));
            }
        }
        return QPixmap::fromImage(image);
    }();
    return picture;
}

QImage glossaryButtonFace(GlossaryButton button, bool pressed)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(236, 233, 216));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A raised or pressed bevel; a pressed face moves one pixel down and right.
    painter.setPen(pressed ? QColor(96, 96, 96) : Qt::white);
    painter.drawLine(0, 0, 31, 0);
    painter.drawLine(0, 0, 0, 31);
    painter.setPen(pressed ? Qt::white : QColor(96, 96, 96));
    painter.drawLine(0, 31, 31, 31);
    painter.drawLine(31, 0, 31, 31);
    // Moved only after the bevel is drawn, so the edge stays put and the symbol alone shifts.
    painter.translate(pressed ? 1 : 0, pressed ? 1 : 0);
    const QColor ink(60, 52, 44);
    // Without a default, the compiler can warn when a new button has no case; such a button would
    // show just the bevel.
    switch (button) {
    case GlossaryButton::Picture:
        painter.setPen(QPen(QColor(150, 96, 40), 2));
        painter.setBrush(QColor(170, 214, 240));
        painter.drawRect(QRectF(6, 7, 20, 18));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(84, 140, 70));
        painter.drawPolygon(QPolygonF(
            { QPointF(8, 24), QPointF(15, 14), QPointF(20, 20), QPointF(24, 16), QPointF(25, 24) }));
        painter.setBrush(QColor(250, 210, 60));
        // This overload takes a centre and two radii, so the disc spans 18 to 22 across and 9 to
        // 13 down.
        painter.drawEllipse(QPointF(20, 11), 2, 2);
        break;
    case GlossaryButton::Video:
        painter.setPen(QPen(ink, 1));
        painter.setBrush(QColor(70, 70, 80));
        painter.drawRoundedRect(QRectF(5, 12, 16, 12), 2, 2);
        painter.drawEllipse(QPointF(9, 9), 3.5, 3.5);
        painter.drawEllipse(QPointF(17, 9), 3.5, 3.5);
        painter.drawPolygon(
            QPolygonF({ QPointF(21, 16), QPointF(27, 13), QPointF(27, 23), QPointF(21, 20) }));
        break;
    case GlossaryButton::Sound:
        painter.setPen(QPen(ink, 1));
        painter.setBrush(QColor(70, 70, 80));
        painter.drawPolygon(QPolygonF({ QPointF(6, 13), QPointF(11, 13), QPointF(17, 7), QPointF(17, 25),
            QPointF(11, 19), QPointF(6, 19) }));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 1.6));
        // Angles count in sixteenths of a degree from three o'clock: each arc runs from -50 to +50
        // degrees and opens to the right. Both rectangles are centred on y = 16, the middle of the
        // loudspeaker.
        painter.drawArc(QRectF(14, 11, 8, 10), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(14, 7, 14, 18), -50 * 16, 100 * 16);
        break;
    }
    painter.end();
    return image;
}

// Flipped left to right only; top and bottom stay as they are. The flip is done on each call, so
// code that paints often does better to keep the result.
QImage goFace(bool pressed)
{
    // The back button turned round.
    return ormelina::picture(pressed ? QStringLiteral("BTNBACKDN") : QStringLiteral("BTNBACK"))
        .toImage()
        .mirrored(true, false);
}

QImage exitFace(bool pressed)
{
    return ormelina::picture(pressed ? QStringLiteral("BTNEXITDN") : QStringLiteral("BTNEXIT")).toImage();
}

} // namespace presentation::artwork
