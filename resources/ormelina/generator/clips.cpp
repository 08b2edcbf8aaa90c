/*
 * Paints single frames of ten short animated scenes. drawClipFrame scales the painter to the
 * stage, hands it to the scene function picked by the clip number, then lays the title and the
 * fade over the result. Each scene works out its positions from the progress t, which runs from 0
 * to 1, and keeps nothing between frames, so frames can be drawn in any order. Within a scene the
 * order of calls is the depth: what is painted later covers what came before.
 */
#include "art.h"
#include "pictures.h"
#include "texts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

using namespace art;

namespace {

// Every scene is drawn on a 320 x 240 stage and scaled to the frame.
constexpr qreal kStageWidth = 320;
constexpr qreal kStageHeight = 240;

// Half a cosine wave: 0 stays 0, 0.5 stays 0.5, 1 stays 1, with no speed at either end. The clamp
// lets callers pass more than 1 to finish early, as theatre does.
qreal ease(qreal t)
{
    return 0.5 - 0.5 * std::cos(std::clamp<qreal>(t, 0, 1) * M_PI);
}

// The painter applies the last transform first, so a point is moved by -centre, scaled, then moved
// back, which leaves the centre where it was. The change stays on the painter, so callers wrap it
// in save and restore.
void zoomAbout(QPainter &p, const QPointF &centre, qreal scale)
{
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
}

void eveningSky(QPainter &p, qreal sunY)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), QColor(0xE9, 0xA8, 0x6C), QColor(0xFB, 0xE6, 0xC0));
    drawSun(p, QPointF(250, sunY), 14);
}

void ground(QPainter &p, qreal top, const QColor &c)
{
    QLinearGradient g(0, top, 0, kStageHeight);
    g.setColorAt(0.0, c);
    g.setColorAt(1.0, c.darker(140));
    p.fillRect(QRectF(0, top, kStageWidth, kStageHeight - top), g);
}

void templeOfApollo(QPainter &p, qreal t)
{
    // y grows downwards, so the sun climbs from 150 to 100 during the clip.
    eveningSky(p, 150 - 50 * t);
    ground(p, 170, QColor(0xB8, 0x96, 0x62));
    p.save();
    zoomAbout(p, QPointF(160, 150), 1.0 + 0.15 * ease(t));
    drawTemple(p, QRectF(60, 70, 200, 110), 7, QColor(0xE6, 0xD2, 0xAE), QColor(0xA8, 0x8C, 0x66));
    p.restore();
}

void diolkos(QPainter &p, qreal t)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), colour::aegeanLight, QColor(0xE8, 0xF1, 0xF5));
    ground(p, 150, QColor(0xC2, 0xA2, 0x6A));
    // The paved way with its two grooves.
    p.fillRect(QRectF(0, 176, kStageWidth, 22), QColor(0xB0, 0xA4, 0x90));
    p.setPen(QPen(QColor(0x6E, 0x62, 0x50), 2));
    p.drawLine(QPointF(0, 182), QPointF(kStageWidth, 182));
    p.drawLine(QPointF(0, 192), QPointF(kStageWidth, 192));
    // The load crosses from x = -120, mostly off the left edge, to x = 300, mostly off the right.
    // Beam and wheels are placed from the same x and so travel with the ship.
    const qreal x = -120 + 420 * t;
    drawShip(p, QRectF(x, 80, 140, 100), colour::bronze, colour::marble);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5A, 0x3A, 0x20));
    p.drawRect(QRectF(x + 30, 172, 80, 8));
    for (qreal wx : { x + 38, x + 100 }) {
        // Each wheel gets its own origin at its hub, so the rotation spins the spokes in place.
        // Without the restore the second wheel would be placed relative to the first.
        p.save();
        p.translate(wx, 184);
        p.rotate(360 * t * 3);
        p.setBrush(QColor(0x3A, 0x28, 0x18));
        p.drawEllipse(QPointF(0, 0), 7, 7);
        p.setPen(QPen(QColor(0xC8, 0xA8, 0x70), 1.5));
        p.drawLine(QPointF(-6, 0), QPointF(6, 0));
        p.drawLine(QPointF(0, -6), QPointF(0, 6));
        p.restore();
    }
}

void acrocorinth(QPainter &p, qreal t)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), QColor(0x8E, 0xB8, 0xD8), QColor(0xF4, 0xEE, 0xE0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign of a negative value, so the first cloud starts at -60 - 40 = -100,
        // wholly off the stage, and drifts in to reach x = 20 at the end.
        const qreal x = std::fmod(-60 + i * 130 + 120 * t, 400.0) - 40;
        p.drawEllipse(QRectF(x, 30 + i * 18, 70, 18));
        p.drawEllipse(QRectF(x + 20, 22 + i * 18, 50, 20));
    }
    drawHill(p, QRectF(20, 80, 300, 160), QColor(0x8E, 0x6A, 0x4A), QColor(0xB8, 0x94, 0x70));
    drawTemple(p, QRectF(150, 56, 70, 36), 5, colour::marble, colour::marbleShade);
}

void pottersWheel(QPainter &p, qreal t)
{
    QLinearGradient wall(0, 0, 0, kStageHeight);
    wall.setColorAt(0.0, QColor(0x6A, 0x44, 0x2A));
    wall.setColorAt(1.0, QColor(0x3A, 0x24, 0x16));
    p.fillRect(QRectF(0, 0, kStageWidth, kStageHeight), wall);
    // The wheel, its spokes turning.
    p.setPen(QPen(QColor(0x2A, 0x1A, 0x10), 2));
    p.setBrush(QColor(0x7A, 0x55, 0x35));
    p.drawEllipse(QRectF(90, 186, 140, 26));
    p.setPen(QPen(QColor(0xC8, 0xA8, 0x70), 1.5));
    for (int i = 0; i < 4; ++i) {
        // Six turns per clip, with the spokes a quarter turn apart. Unequal radii of 64 and 11
        // flatten their circle to match the wheel seen at a slant, and keep the tips inside its
        // rim.
        const qreal a = (t * 6 + i / 4.0) * 2 * M_PI;
        p.drawLine(QPointF(160, 199), QPointF(160 + 64 * std::cos(a), 199 + 11 * std::sin(a)));
    }
    const QRectF vaseRect(118, 40, 84, 152);
    drawAmphora(p, vaseRect, VaseStyle::Corinthian);
    // A gleam sweeping round the wet clay shows it turning.
    const qreal gx = vaseRect.left() + std::fmod(t * 6, 1.0) * vaseRect.width();
    QLinearGradient gleam(gx - 10, 0, gx + 10, 0);
    gleam.setColorAt(0.0, QColor(255, 255, 255, 0));
    gleam.setColorAt(0.5, QColor(255, 255, 255, 90));
    gleam.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(gx - 10, vaseRect.top() + 30, 20, vaseRect.height() - 40), gleam);
}

void coins(QPainter &p, qreal t)
{
    QLinearGradient velvet(0, 0, 0, kStageHeight);
    velvet.setColorAt(0.0, QColor(0x5A, 0x12, 0x14));
    velvet.setColorAt(1.0, QColor(0x2A, 0x06, 0x08));
    p.fillRect(QRectF(0, 0, kStageWidth, kStageHeight), velvet);
    // One and a half turns: the cosine starts at 1, ends at -1 and passes zero at t = 1/6, 1/2 and
    // 5/6, when the coin is edge-on.
    const qreal turn = std::cos(t * 3 * M_PI);
    p.save();
    p.translate(160, 110);
    // The absolute value keeps the lettering from being mirrored on the far side. The floor of
    // 0.06 leaves a sliver about 8 units wide, as a scale of zero would make the coin vanish.
    p.scale(std::max(0.06, std::abs(turn)), 1.0);
    drawCoin(p, QRectF(-70, -70, 140, 140), QColor(0xC8, 0xC8, 0xCC),
        turn >= 0 ? QStringLiteral("Ϙ") : QStringLiteral("ΚΟΡ"));
    p.restore();
}

void acropolis(QPainter &p, qreal t)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), QColor(0x7F, 0xB2, 0xD6), QColor(0xF1, 0xEA, 0xD8));
    p.save();
    // Only the hill and what stands on it pan; the sky is already painted and stays still. The
    // hill is 560 wide, so after the full shift it still reaches x = 420 and covers the stage.
    p.translate(-140 * ease(t), 0);
    drawHill(p, QRectF(0, 110, 560, 130), QColor(0x9C, 0x7A, 0x56), QColor(0xC8, 0xA8, 0x80));
    drawTemple(p, QRectF(240, 60, 140, 60), 8, colour::marble, colour::marbleShade);
    drawTemple(p, QRectF(170, 84, 50, 30), 4, colour::marble, colour::marbleShade);
    drawOliveTree(p, QRectF(430, 120, 70, 90));
    p.restore();
}

void parthenon(QPainter &p, qreal t)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), QColor(0x7F, 0xB2, 0xD6), QColor(0xF1, 0xEA, 0xD8));
    ground(p, 190, QColor(0xC8, 0xB4, 0x90));
    p.save();
    // At the end the scale is 1.7 and the temple spans x from -61 to 381, wider than the stage.
    // Sky and ground keep their size.
    zoomAbout(p, QPointF(160, 130), 1.0 + 0.7 * ease(t));
    drawTemple(p, QRectF(30, 40, 260, 155), 8, colour::marble, colour::marbleShade);
    p.restore();
}

void agora(QPainter &p, qreal t)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), QColor(0x9C, 0xC4, 0xE0), QColor(0xF4, 0xEC, 0xD8));
    ground(p, 170, QColor(0xC9, 0xB0, 0x84));
    p.save();
    p.translate(-100 * ease(t), 0);
    drawStoa(p, QRectF(10, 70, 420, 105), 12, colour::marble, colour::marbleShade);
    p.restore();
    for (int i = 0; i < 4; ++i) {
        // Walkers wrap after 360 units, between x = 340 and x = -20, both beyond the stage edges.
        // The last one starts at x = 255 and wraps near the end, at t = 85/90.
        const qreal x = std::fmod(20 + i * 85 + 90 * t, 360.0) - 20;
        drawWalker(p, QPointF(x, 212 - (i % 2) * 6), 40, t * 5 + i * 0.3, QColor(0x4A, 0x2E, 0x1C));
    }
}

void theatre(QPainter &p, qreal t)
{
    drawSky(p, QRectF(0, 0, kStageWidth, kStageHeight), QColor(0x9C, 0xC4, 0xE0), QColor(0xF4, 0xEC, 0xD8));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 9; ++row) {
        p.setPen(QPen(row % 2 ? QColor(0xC9, 0xB8, 0x96) : QColor(0xB0, 0x9C, 0x78), 7));
        const qreal r = 60 + row * 14;
        // Angles are in sixteenths of a degree, so this is the upper half of an ellipse centred on
        // (160, 200). The rows share that centre and grow outwards from a radius of 60 to 172.
        p.drawArc(QRectF(160 - r, 200 - r * 0.7, 2 * r, 1.4 * r), 0, 180 * 16);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0xC8, 0xA4));
    p.drawEllipse(QRectF(112, 176, 96, 40));
    p.fillRect(QRectF(0, 214, kStageWidth, 26), QColor(0x8C, 0x70, 0x50));
    // The masks are fully opaque from t = 2/3, where the eased value reaches 1.
    p.setOpacity(ease(t * 1.5));
    drawMask(p, QRectF(40, 110, 50, 64), colour::marble, true);
    drawMask(p, QRectF(230, 110, 50, 64), colour::goldLight, false);
    p.setOpacity(1.0);
}

void procession(QPainter &p, qreal t)
{
    p.fillRect(QRectF(0, 0, kStageWidth, kStageHeight), QColor(0x2E, 0x5A, 0x7E));
    const QRectF frieze(0, 60, kStageWidth, 120);
    QLinearGradient marble(frieze.topLeft(), frieze.bottomLeft());
    marble.setColorAt(0.0, colour::marble);
    marble.setColorAt(1.0, colour::marbleShade);
    p.fillRect(frieze, marble);
    drawMeanderBand(p, QRectF(0, 44, kStageWidth, 16), colour::gold, QColor(0x2E, 0x5A, 0x7E));
    drawMeanderBand(p, QRectF(0, 180, kStageWidth, 16), colour::gold, QColor(0x2E, 0x5A, 0x7E));
    p.save();
    p.setClipRect(frieze, Qt::IntersectClip);
    for (int i = 0; i < 7; ++i) {
        // Seven walkers 55 apart fill the wrap length of 385 exactly, so the gaps stay even when
        // one jumps from the right end back to the left. Changing the count or the spacing means
        // changing 385 too.
        const qreal x = std::fmod(i * 55 + 80 * t, 385.0) - 30;
        drawWalker(p, QPointF(x, 172), 96, t * 4 + i * 0.37, QColor(0xA8, 0x9C, 0x88));
    }
    p.restore();
}

} // namespace

// clip counts from 1; 10 and every number without a case of its own get the procession. t is
// expected between 0 and 1, both included.
QImage drawClipFrame(int clip, double t, const QSize &size)
{
    QImage image = canvas(size.width(), size.height());
    QPainter p;
    begin(p, &image);
    p.scale(size.width() / kStageWidth, size.height() / kStageHeight);
    // Saved after the scaling, so the restore drops whatever pen, brush or opacity a scene leaves
    // behind but keeps stage coordinates for the title and the fade.
    p.save();
    switch (clip) {
    case 1:
        templeOfApollo(p, t);
        break;
    case 2:
        diolkos(p, t);
        break;
    case 3:
        acrocorinth(p, t);
        break;
    case 4:
        pottersWheel(p, t);
        break;
    case 5:
        coins(p, t);
        break;
    case 6:
        acropolis(p, t);
        break;
    case 7:
        parthenon(p, t);
        break;
    case 8:
        agora(p, t);
        break;
    case 9:
        theatre(p, t);
        break;
    default:
        procession(p, t);
        break;
    }
    p.restore();
    // The title in the lower third, and a fade from and to black.
    const qreal titleOpacity = std::clamp<qreal>((t - 0.08) / 0.12, 0, 1);
    p.setOpacity(titleOpacity);
    p.fillRect(QRectF(0, 200, kStageWidth, 30), QColor(0x2A, 0x1C, 0x14, 170));
    p.setFont(serif(15, true));
    p.setPen(colour::parchment);
    p.drawText(QRectF(0, 200, kStageWidth, 30), Qt::AlignCenter, texts::clips().value(clip - 1));
    // The fade needs full opacity again; at the start the title's opacity is 0 and would make the
    // black invisible.
    p.setOpacity(1.0);
    // Black at t = 0 and t = 1, half black at 0.04 and 0.96, clear in between. Painted last so
    // that it covers the title as well.
    const qreal fade = t < 0.08 ? 1 - t / 0.08 : (t > 0.92 ? (t - 0.92) / 0.08 : 0);
    if (fade > 0)
        p.fillRect(QRectF(0, 0, kStageWidth, kStageHeight),
            QColor(0, 0, 0, int(255 * std::clamp<qreal>(fade, 0, 1))));
    p.end();
    return image;
}
