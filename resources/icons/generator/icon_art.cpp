#include "icon_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// The icons are drawn on a 256 x 256 grid and scaled.
constexpr double kGrid = 256.0;

const IconSpec kSpecs[] = {
    { IconKind::Viewer, QStringLiteral("ormelina") },
    { IconKind::Authoring, QStringLiteral("ormelina-admin") },
    { IconKind::Presentation, QStringLiteral("ormelina-presentation") },
};

const QColor kGold(222, 178, 74);
const QColor kTerracotta(214, 112, 52);
const QColor kFigure(28, 20, 16);

struct Tile
{
    QColor light;
    QColor dark;
};

Tile tileOf(IconKind kind)
{
    switch (kind) {
    case IconKind::Viewer:
        return { QColor(52, 118, 196), QColor(18, 52, 104) };
    case IconKind::Authoring:
        return { QColor(120, 140, 60), QColor(52, 66, 24) };
    case IconKind::Presentation:
        return { QColor(168, 52, 70), QColor(84, 18, 34) };
    }
    return {};
}

void drawTile(QPainter &painter, IconKind kind)
{
    const Tile tile = tileOf(kind);
    const QRectF outer(8, 8, 240, 240);
    QLinearGradient fill(outer.topLeft(), outer.bottomRight());
    fill.setColorAt(0, tile.light);
    fill.setColorAt(1, tile.dark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(outer, 44, 44);
    // The gold frame, and a band of the key pattern at the foot where there is room for it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kGold, 7));
    painter.drawRoundedRect(outer.adjusted(12, 12, -12, -12), 34, 34);
}

QPainterPath amphoraBody()
{
    // Left half from the rim down to the foot, mirrored about x = 128.
    QPainterPath half;
    half.moveTo(128, 52);
    half.lineTo(104, 52); // rim
    half.lineTo(104, 60);
    half.cubicTo(112, 62, 114, 70, 112, 82); // neck
    half.cubicTo(84, 92, 70, 118, 72, 142); // shoulder
    half.cubicTo(74, 172, 98, 192, 114, 200); // belly to foot
    half.lineTo(112, 208);
    half.lineTo(100, 214); // foot
    half.lineTo(128, 214);
    QPainterPath body;
    body.addPath(half);
    QTransform mirror;
    mirror.translate(256, 0);
    mirror.scale(-1, 1);
    body.addPath(mirror.map(half));
    return body.simplified();
}

void drawAmphora(QPainter &painter)
{
    const QPainterPath body = amphoraBody();
    QRadialGradient clay(QPointF(112, 120), 90);
    clay.setColorAt(0, kTerracotta.lighter(125));
    clay.setColorAt(1, kTerracotta.darker(115));
    painter.setPen(QPen(kFigure, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(clay);
    painter.drawPath(body);

    // Handles from the neck to the shoulder.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kFigure, 9, Qt::SolidLine, Qt::RoundCap));
    QPainterPath left(QPointF(106, 70));
    left.cubicTo(80, 62, 70, 86, 84, 104);
    QPainterPath right(QPointF(150, 70));
    right.cubicTo(176, 62, 186, 86, 172, 104);
    painter.drawPath(left);
    painter.drawPath(right);

    // The black-figure band round the belly, with a running horse reduced to a stripe of darts.
    painter.save();
    painter.setClipPath(body);
    painter.fillRect(QRectF(60, 128, 136, 34), kFigure);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTerracotta.lighter(110));
    for (int i = 0; i < 5; ++i) {
        const double x = 82 + i * 24;
        painter.drawPolygon(QPolygonF({ QPointF(x, 152), QPointF(x + 10, 136), QPointF(x + 20, 152) }));
    }
    painter.fillRect(QRectF(60, 172, 136, 5), kFigure);
    painter.restore();
}

void drawStylus(QPainter &painter)
{
    // A writing stylus laid across the lower right, point down to the left.
    painter.save();
    painter.translate(178, 178);
    painter.rotate(45);
    painter.setPen(QPen(kFigure, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(250, 240, 210));
    painter.drawRect(QRectF(-13, -70, 26, 96));
    painter.setBrush(kGold);
    painter.drawRect(QRectF(-13, -70, 26, 18));
    painter.setBrush(QColor(250, 240, 210));
    painter.drawPolygon(QPolygonF({ QPointF(-13, 26), QPointF(13, 26), QPointF(0, 56) }));
    painter.setBrush(kFigure);
    painter.drawPolygon(QPolygonF({ QPointF(-5, 45), QPointF(5, 45), QPointF(0, 56) }));
    painter.restore();
}

void drawPlayMark(QPainter &painter)
{
    const QPointF centre(184, 184);
    painter.setPen(QPen(kFigure, 5));
    painter.setBrush(kGold);
    painter.drawEllipse(centre, 44, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 250, 236));
    painter.drawPolygon(
        QPolygonF({ centre + QPointF(-14, -24), centre + QPointF(-14, 24), centre + QPointF(26, 0) }));
}

} // namespace

const IconSpec *iconSpecs(int *count)
{
    *count = int(std::size(kSpecs));
    return kSpecs;
}

void drawIcon(QPainter &painter, IconKind kind, double side)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / kGrid, side / kGrid);
    drawTile(painter, kind);
    if (kind != IconKind::Viewer) {
        // The amphora steps aside a little for the program's own mark.
        painter.translate(-14, -14);
    }
    drawAmphora(painter);
    if (kind != IconKind::Viewer)
        painter.translate(14, 14);
    if (kind == IconKind::Authoring)
        drawStylus(painter);
    else if (kind == IconKind::Presentation)
        drawPlayMark(painter);
    painter.restore();
}
