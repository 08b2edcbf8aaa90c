#include "presentation_viewer/presentation_artwork.h"

#include "resources/ormelina/ormelina_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace presentation::artwork {

namespace {

const QColor kParchmentLight(250, 238, 206);
const QColor kParchmentDark(226, 204, 160);
const QColor kTerracotta(150, 62, 32);

// One step of the meander (Greek key) along a band `size` pixels high, starting at x.
void drawMeanderStep(QPainter &painter, qreal x, qreal y, qreal size)
{
    const qreal u = size / 5;
    QPainterPath path;
    path.moveTo(x, y + size - u / 2);
    path.lineTo(x, y + u / 2);
    path.lineTo(x + 4 * u, y + u / 2);
    path.lineTo(x + 4 * u, y + 3.5 * u);
    path.lineTo(x + 2 * u, y + 3.5 * u);
    path.lineTo(x + 2 * u, y + 2 * u);
    painter.drawPath(path);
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
    for (qreal x = band.left() + step / 4; x + step <= band.right(); x += step)
        drawMeanderStep(painter, x, band.top(), band.height());
}

QImage grained(const QSize &size, const QColor &base, int strength, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(base);
    QPainter painter(&image);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); y += 2) {
        const int shade = int(random.bounded(strength * 2 + 1)) - strength;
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
        QRadialGradient shade(QPointF(400, 300), 520);
        shade.setColorAt(0.55, QColor(120, 84, 40, 0));
        shade.setColorAt(1, QColor(120, 84, 40, 70));
        painter.fillRect(image.rect(), shade);
        drawMeanderBand(painter, QRectF(0, 0, 800, 20));
        drawMeanderBand(painter, QRectF(0, 580, 800, 20));
        painter.setPen(QPen(kTerracotta, 2));
        painter.drawLine(0, 21, 800, 21);
        painter.drawLine(0, 579, 800, 579);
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
