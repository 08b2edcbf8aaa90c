/*
 * Paints the small pictures of the program in code and hands them to a PictureSink: resource
 * tiles, picture buttons, tree nodes and a hand pointer. Tiles and buttons share a frame function,
 * tile or plateButton, which prepares the image and then calls a painter passed in as a function.
 * The painters only draw; their frame owns the QPainter and ends it before the image is returned.
 * Names must be unique over all four groups, since the sink refuses a second picture of the same
 * name.
 */
#include "art.h"
#include "pictures.h"
#include "sink.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <functional>

using namespace art;

namespace {

// The object painters below place their drawings with literal coordinates that fit 50 x 47, so a
// new tile size means new rects there too.
constexpr int kTileWidth = 50;
constexpr int kTileHeight = 47;

using ObjectPainter = std::function<void(QPainter &, bool visited)>;

// A parchment tile with a bevel, the ground of every resource button.
void drawTileGround(QPainter &p)
{
    const QRectF tile(0, 0, kTileWidth, kTileHeight);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0.0, QColor(0xFA, 0xF1, 0xDC));
    g.setColorAt(1.0, QColor(0xE6, 0xD2, 0xA6));
    p.fillRect(tile, g);
    // The half-pixel offsets put a one-pixel pen exactly on a pixel row or column. The dark right
    // and bottom lines come after the light ones and so win the corners they share.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(0.5, 0.5), QPointF(kTileWidth - 1, 0.5));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, kTileHeight - 1));
    p.setPen(QPen(QColor(0x8A, 0x64, 0x36), 1));
    p.drawLine(QPointF(0.5, kTileHeight - 0.5), QPointF(kTileWidth - 0.5, kTileHeight - 0.5));
    p.drawLine(QPointF(kTileWidth - 0.5, 0.5), QPointF(kTileWidth - 0.5, kTileHeight - 0.5));
}

QImage tile(const ObjectPainter &object, bool visited)
{
    QImage image = canvas(kTileWidth, kTileHeight);
    QPainter p;
    begin(p, &image);
    drawTileGround(p);
    // The ground is painted before the clip is set, so its bevel reaches the outermost pixels.
    // From here on a painter can touch only x 1 to 49 and y 1 to 46, which lets it draw oversized
    // shapes without spoiling the bevel.
    p.setClipRect(QRectF(1, 1, kTileWidth - 2, kTileHeight - 2));
    object(p, visited);
    p.end();
    return image;
}

// Draws a picture made for an upright rect rotated to lie on its side, centred in the tile.
void lyingDown(QPainter &p, const QSizeF &upright, const std::function<void(const QRectF &)> &draw)
{
    p.save();
    // The centre lies 6 below the middle of the tile, so that the object rests in the lower half.
    // After the turn the top of the upright shape points left and its height runs across: a 22 x
    // 38 vase covers x 6 to 44 and y 18.5 to 40.5.
    p.translate(kTileWidth / 2.0, kTileHeight / 2.0 + 6);
    p.rotate(-90);
    draw(QRectF(-upright.width() / 2, -upright.height() / 2, upright.width(), upright.height()));
    p.restore();
}

void vase(QPainter &p, bool visited)
{
    if (visited)
        lyingDown(p, QSizeF(22, 38), [&](const QRectF &r) { drawAmphora(p, r, VaseStyle::BlackFigure); });
    else
        drawAmphora(p, QRectF(13, 3, 24, 41), VaseStyle::BlackFigure);
}

void coin(QPainter &p, bool visited)
{
    const QColor silver(0xC8, 0xC8, 0xCC);
    if (!visited) {
        drawCoin(p, QRectF(8, 6, 34, 34), silver, QStringLiteral("Ϙ"));
        return;
    }
    // Tilted: seen at a slant, its edge showing.
    p.save();
    // The transforms act on the drawing in reverse order: it is squeezed to half width, then
    // turned, then moved to (25, 24). The 34-wide coin thus becomes 17 wide before it is turned.
    p.translate(25, 24);
    p.rotate(-20);
    p.scale(0.5, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6E, 0x6E, 0x74));
    // The dark disc goes first and sits 4 units further right. After the squeeze that leaves a rim
    // 2 pixels thick showing beside the face drawn over it.
    p.drawEllipse(QRectF(-13, -17, 34, 34));
    drawCoin(p, QRectF(-17, -17, 34, 34), silver, QStringLiteral("Ϙ"));
    p.restore();
}

void inscription(QPainter &p, bool visited)
{
    if (!visited) {
        drawStele(p, QRectF(11, 2, 28, 43), colour::stone, 5);
        return;
    }
    // Close-up of the carved letters.
    QLinearGradient g(0, 0, kTileWidth, kTileHeight);
    g.setColorAt(0.0, QColor(0xDC, 0xCD, 0xAE));
    g.setColorAt(1.0, QColor(0xB5, 0xA2, 0x80));
    p.fillRect(QRectF(3, 3, kTileWidth - 6, kTileHeight - 6), g);
    p.setPen(QPen(QColor(0x6E, 0x5C, 0x42), 1));
    p.setBrush(Qt::NoBrush);
    // The frame starts at 3.5 and is one smaller than the fill in each direction, so its one-pixel
    // line covers the outermost pixels of the slab instead of straddling its edge.
    p.drawRect(QRectF(3.5, 3.5, kTileWidth - 7, kTileHeight - 7));
    p.setFont(sans(15, true));
    p.setPen(QColor(0x4A, 0x3A, 0x28));
    p.drawText(QRectF(3, 4, kTileWidth - 6, 20), Qt::AlignCenter, QStringLiteral("ΕΔΟ"));
    p.drawText(QRectF(3, 23, kTileWidth - 6, 20), Qt::AlignCenter, QStringLiteral("ΧΣΕ"));
}

void temple(QPainter &p, bool visited)
{
    if (!visited) {
        drawTemple(p, QRectF(4, 6, 42, 36), 4, colour::marble, colour::marbleShade);
        return;
    }
    // Close-up of one column's capital against the sky.
    QLinearGradient sky(0, 0, 0, kTileHeight);
    sky.setColorAt(0.0, colour::aegeanLight);
    sky.setColorAt(1.0, QColor(0xDD, 0xEB, 0xF2));
    p.fillRect(QRectF(1, 1, kTileWidth - 2, kTileHeight - 2), sky);
    // The column is 90 high, far taller than the tile. It starts at y 6 and the clip set in tile
    // cuts it off at y 46, so only the upper part shows.
    drawDoricColumn(p, QRectF(5, 6, 40, 90), colour::marble, colour::marbleShade);
    // This bar fills y 1 to 6 and meets the top of the column, like the beam resting on it.
    p.fillRect(QRectF(1, 1, kTileWidth - 2, 5), colour::marbleShade);
}

void statue(QPainter &p, bool visited)
{
    if (visited)
        lyingDown(p, QSizeF(20, 42),
            [&](const QRectF &r) { drawKouros(p, r, colour::marble, colour::marbleShade); });
    else
        drawKouros(p, QRectF(14, 2, 22, 43), colour::marble, colour::marbleShade);
}

void scroll(QPainter &p, bool visited)
{
    // The visited scroll gets 10 more units of height, and the flag is passed on so that
    // drawScroll can vary the drawing as well.
    drawScroll(p, visited ? QRectF(4, 4, 42, 39) : QRectF(4, 9, 42, 29), visited);
}

void map(QPainter &p, bool visited)
{
    drawMap(p, visited ? QRectF(3, 4, 44, 39) : QRectF(4, 5, 42, 37), visited);
}

// Each object yields three pictures: the plain name is the normal tile, suffix 1 a washed-out copy
// of it, and suffix 2 the visited tile. The first row gives AGEIA, AGEIA1 and AGEIA2. A new row
// must not have a name that collides with another one plus its suffix.
void drawTileSets(PictureSink &sink)
{
    const QList<QPair<QString, ObjectPainter>> sets = {
        { QStringLiteral("AGEIA"), vase },
        { QStringLiteral("NOMISMA"), coin },
        { QStringLiteral("EPIGRAFI"), inscription },
        { QStringLiteral("NAOS"), temple },
        { QStringLiteral("AGALMA"), statue },
        { QStringLiteral("KEIMENO"), scroll },
        { QStringLiteral("XARTIS"), map },
    };
    for (const auto &[name, object] : sets) {
        const QImage normal = tile(object, false);
        sink.save(name, normal);
        sink.save(name + QStringLiteral("1"), washedOut(normal, 0.55));
        sink.save(name + QStringLiteral("2"), tile(object, true));
    }
}

// ---------------------------------------------------------------------------------------------
// Picture buttons: a raised plate and, pressed, the same plate sunken.

using IconPainter = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// The ground fills the whole image first, because it shows through outside the rounded corners. It
// has to match the colour the button will stand on.
QImage plateButton(const QSize &size, const QColor &ground, const QColor &light, const QColor &dark,
    const QColor &iconColour, bool pressed, const IconPainter &icon)
{
    QImage image = canvas(size.width(), size.height());
    QPainter p;
    begin(p, &image);
    p.fillRect(image.rect(), ground);
    const QRectF plate = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(plate.topLeft(), plate.bottomLeft());
    // Swapping the two ends of the gradient turns the raised plate into a sunken one, as the light
    // then seems to fall on the lower edge.
    g.setColorAt(0.0, pressed ? dark : light);
    g.setColorAt(1.0, pressed ? light : dark);
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15), 1));
    p.setBrush(g);
    p.drawRoundedRect(plate, 5, 5);
    p.setPen(QPen(pressed ? QColor(0, 0, 0, 90) : QColor(255, 240, 200, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(2, 2, -2, -2), 3, 3);
    // The icon moves one pixel right and down with the pressed plate. For a 44 x 34 button the
    // plate is 42 x 32, and the icon rect is 30 x 24 at (7, 5), or at (8, 6) when pressed.
    const QRectF iconRect = plate.adjusted(6, 4, -6, -4).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    icon(p, iconRect, iconColour);
    p.end();
    return image;
}

// The outline runs from the tip over the upper half of the head, along the shaft and back below.
// All points are fractions of the rect, so the arrow scales with the button: in a rect 24 high the
// head is about 20 high and the shaft about 8.
void backArrow(QPainter &p, const QRectF &r, const QColor &c)
{
    QPainterPath arrow;
    const qreal cy = r.center().y();
    const qreal h = r.height();
    arrow.moveTo(r.left() + r.width() * 0.12, cy);
    arrow.lineTo(r.left() + r.width() * 0.45, cy - h * 0.42);
    arrow.lineTo(r.left() + r.width() * 0.45, cy - h * 0.16);
    arrow.lineTo(r.right() - r.width() * 0.1, cy - h * 0.16);
    arrow.lineTo(r.right() - r.width() * 0.1, cy + h * 0.16);
    arrow.lineTo(r.left() + r.width() * 0.45, cy + h * 0.16);
    arrow.lineTo(r.left() + r.width() * 0.45, cy + h * 0.42);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15, 160), 1));
    p.setBrush(c);
    p.drawPath(arrow);
}

void forwardArrow(QPainter &p, const QRectF &r, const QColor &c)
{
    p.save();
    // Mirrors x about the centre of the rect, so the left-pointing arrow can be reused. In a rect
    // from x 7 to 37 the centre is 22, and the tip moves from 10.6 to 33.4. Without the restore,
    // later drawing would be mirrored too.
    p.translate(r.center());
    p.scale(-1, 1);
    p.translate(-r.center());
    backArrow(p, r, c);
    p.restore();
}

void exitDoor(QPainter &p, const QRectF &r, const QColor &c)
{
    // A doorway with its door swung open and an arrow leaving through it.
    const QRectF door(r.left() + r.width() * 0.08, r.top() + 1, r.width() * 0.42, r.height() - 2);
    p.setPen(QPen(c, 2));
    p.setBrush(QColor(0x2A, 0x1C, 0x14, 150));
    p.drawRect(door);
    QPainterPath leaf;
    leaf.moveTo(door.topLeft());
    leaf.lineTo(door.left() + door.width() * 0.55, door.top() + door.height() * 0.12);
    leaf.lineTo(door.left() + door.width() * 0.55, door.bottom() - door.height() * 0.05);
    leaf.lineTo(door.bottomLeft());
    leaf.closeSubpath();
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15, 160), 1));
    p.setBrush(c);
    p.drawPath(leaf);
    // Drawn last because it starts at 42% of the width while the doorway ends at 50%; the overlap
    // makes the arrow seem to come out of the door.
    forwardArrow(p,
        QRectF(r.left() + r.width() * 0.42, r.top() + r.height() * 0.22, r.width() * 0.58, r.height() * 0.56),
        c);
}

void drawButtons(PictureSink &sink)
{
    // Ground behind the rounded corners: the beige of the screens' button bars.
    const QColor barBeige(236, 226, 204);
    const QColor plateLight(0xE0, 0x8A, 0x58);
    const QColor plateDark(0x93, 0x3E, 0x1E);
    const QSize large(44, 34);
    // The unpressed face has the bare name and the pressed one adds DN, a pattern the Go buttons
    // below follow with names written out in full.
    for (bool pressed : { false, true }) {
        const QString suffix = pressed ? QStringLiteral("DN") : QString();
        sink.save(QStringLiteral("BTNBACK") + suffix,
            plateButton(large, barBeige, plateLight, plateDark, colour::parchment, pressed, backArrow));
        sink.save(QStringLiteral("BTNEXIT") + suffix,
            plateButton(large, barBeige, plateLight, plateDark, colour::parchment, pressed, exitDoor));
    }
    // The navigation window's Go button, on that window's cream ground.
    const QColor cream(254, 238, 193);
    const QSize small(35, 29);
    sink.save(QStringLiteral("BTNGO"),
        plateButton(small, cream, colour::oliveLight, colour::olive, colour::parchment, false, forwardArrow));
    sink.save(QStringLiteral("BTNGODN"),
        plateButton(small, cream, colour::oliveLight, colour::olive, colour::parchment, true, forwardArrow));
    sink.save(QStringLiteral("BTNGODIS"),
        plateButton(small, cream, QColor(0xD6, 0xD2, 0xC8), QColor(0xA8, 0xA4, 0x9A),
            QColor(0xEE, 0xEC, 0xE6), false, forwardArrow));
    // The presentation viewer's plain Go button is larger (44 x 34) and has no disabled face.
    const QSize plain(44, 34);
    sink.save(QStringLiteral("BTNGOPLAIN"),
        plateButton(plain, cream, colour::oliveLight, colour::olive, colour::parchment, false, forwardArrow));
    sink.save(QStringLiteral("BTNGOPLAINDN"),
        plateButton(plain, cream, colour::oliveLight, colour::olive, colour::parchment, true, forwardArrow));
}

// ---------------------------------------------------------------------------------------------
// Node pictures of the navigation tree and the hand pointer.

void drawTreeNodes(PictureSink &sink)
{
    const QList<QPair<QString, std::function<void(QPainter &)>>> nodes = {
        { QStringLiteral("NODETH"),
            [](QPainter &p) {
                drawTemple(p, QRectF(0.5, 1.5, 15, 13), 3, colour::marble, QColor(0x8A, 0x7A, 0x60));
            } },
        { QStringLiteral("NODESC"), [](QPainter &p) { drawScroll(p, QRectF(0, 3, 16, 10), false); } },
        { QStringLiteral("NODEAC"),
            [](QPainter &p) { drawAmphora(p, QRectF(3.5, 0, 9, 16), VaseStyle::BlackFigure); } },
    };
    for (const auto &[name, paint] : nodes) {
        // Each node gets a fresh 16 x 16 image and its own painter. The painter must end before
        // the save, so that it no longer holds the image.
        QImage image = canvas(16, 16, false);
        QPainter p;
        begin(p, &image);
        paint(p);
        p.end();
        sink.save(name, image, false);
    }
}

void drawHandPointer(PictureSink &sink)
{
    // A pointing hand whose fingertip holds the hot spot (12, 6).
    QImage image = canvas(32, 32, false);
    QPainter p;
    begin(p, &image);
    QPainterPath hand;
    // The outline goes clockwise from the left side of the index finger over three shorter
    // fingers, each starting one unit lower, then round the heel of the hand to the thumb. The
    // index finger spans x 9.5 to 14.5, which puts its middle at 12. The saved picture does not
    // record the hot spot, so moving this outline moves the fingertip away from it.
    hand.moveTo(9.5, 6);
    hand.cubicTo(9.5, 2.5, 14.5, 2.5, 14.5, 6);
    hand.lineTo(14.5, 13);
    hand.cubicTo(14.5, 10.5, 18.5, 10.5, 18.5, 13);
    hand.lineTo(18.5, 14);
    hand.cubicTo(18.5, 11.5, 22.5, 11.5, 22.5, 14);
    hand.lineTo(22.5, 15);
    hand.cubicTo(22.5, 12.5, 26.5, 12.5, 26.5, 15);
    hand.lineTo(26.5, 22);
    hand.cubicTo(26.5, 26, 24.5, 29.5, 21, 29.5);
    hand.lineTo(14, 29.5);
    hand.cubicTo(11, 29.5, 9.5, 27, 8, 25);
    hand.lineTo(3.5, 18.5);
    hand.cubicTo(2.5, 16.5, 5, 14.5, 7, 16.5);
    hand.lineTo(9.5, 19);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 1));
    // The creases between the fingers start where two finger curves meet. They come after the
    // white fill, which would otherwise cover them.
    p.drawLine(QPointF(14.5, 13), QPointF(14.5, 18));
    p.drawLine(QPointF(18.5, 14), QPointF(18.5, 18));
    p.drawLine(QPointF(22.5, 15), QPointF(22.5, 18));
    p.end();
    sink.save(QStringLiteral("HAND"), image, false);
}

} // namespace

// The order of the groups does not affect the pictures, only the order of names in the sink and
// hence in its resource list.
void drawSmallPictures(PictureSink &sink)
{
    drawTileSets(sink);
    drawButtons(sink);
    drawTreeNodes(sink);
    drawHandPointer(sink);
}
