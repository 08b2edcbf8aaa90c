/*
 * Paints the icons and pictures of the source editors in code, so no image files are loaded. Small
 * helpers each paint one motif with a QPainter; three tables map a string key to a motif or a
 * combination of motifs, and draw() turns a table entry into a pixmap of the wanted size. The
 * public functions look a key up and fall back to a plain square when it is unknown. Motifs leave
 * their pen and brush set on the painter, so each sets its own before it draws, and later shapes
 * cover earlier ones.
 */
#include "authoring/sources/source_artwork.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace SourceArtwork {

namespace {

// The shared palette: a colour changed here changes in each motif that uses it, while shades
// needed in a single place are written out where they are used.
const QColor kInk(0x3B, 0x27, 0x1A);
const QColor kTerracotta(0xB5, 0x52, 0x2E);
const QColor kAegean(0x1E, 0x5A, 0x8C);
const QColor kOlive(0x5E, 0x7A, 0x2E);
const QColor kGold(0xC8, 0x96, 0x2E);
const QColor kParchment(0xF4, 0xE9, 0xD0);
const QColor kParchmentDark(0xE4, 0xCF, 0xA4);
const QColor kRed(0xC0, 0x20, 0x20);

using Drawing = std::function<void(QPainter &)>;

// Everything is drawn on a 24 x 24 grid and scaled to the picture's size.
QPixmap draw(int side, const Drawing &drawing)
{
    QPixmap pixmap(side, side);
    // A new pixmap's content is undefined, so it is cleared to transparent; what the motif leaves
    // unpainted then lets the background show through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale applies to line widths as well as to shapes: at side 16 the factor is 0.667, so a
    // 1.5 pen comes out 1 pixel wide, and at 32 it comes out 2 pixels wide.
    painter.scale(side / 24.0, side / 24.0);
    drawing(painter);
    return pixmap;
}

// Round caps and joins keep line ends and corners soft at small sizes. A cap reaches half the
// width beyond the end point, which matters for strokes drawn close to the edge of the grid.
QPen pen(const QColor &colour, qreal width = 1.5)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A white page with ruled lines at y 7, 10, 13 and 16; the next step, 19, is past the limit.
// Several tools use it as the ground for a further mark, so it must be drawn first.
void sheet(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 3, 13, 18));
    p.setPen(pen(kParchmentDark, 1));
    for (int y = 7; y <= 17; y += 3)
        p.drawLine(QPointF(7.5, y), QPointF(15.5, y));
}

// Two diagonals between the corners of `box`. Only the pen is set, since lines take no brush, so
// the caller's brush survives the call.
void cross(QPainter &p, const QRectF &box, const QColor &colour, qreal width)
{
    p.setPen(pen(colour, width));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

void book(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kTerracotta);
    p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
    // The page edge is painted over the lower part of the cover and shares its right side at x 19,
    // which leaves the spine visible on the left.
    p.setBrush(kParchment);
    p.drawRect(QRectF(7, 18, 12, 2));
    p.setPen(pen(kGold, 1.2));
    p.drawLine(QPointF(9, 8), QPointF(16, 8));
    p.drawLine(QPointF(9, 11), QPointF(16, 11));
}

void camera(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    p.drawRoundedRect(QRectF(3, 7, 18, 12), 2, 2);
    p.drawRect(QRectF(8, 5, 6, 2.5));
    // Lens, pupil and flash are laid over the finished body one after the other; the pupil shares
    // the lens's centre at (12, 13).
    p.setBrush(QColor(0x9C, 0xC4, 0xE4));
    p.drawEllipse(QPointF(12, 13), 4, 4);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 13), 1.6, 1.6);
    p.setBrush(kGold);
    p.drawRect(QRectF(16.5, 8.5, 2.5, 1.5));
}

void mapScroll(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kParchment);
    QPolygonF map;
    // The corners run along the top edge and back along the bottom one, alternating by 2 units to
    // suggest folds. The two crease lines below join the points at x 9 and x 15, so they must move
    // together with these.
    map << QPointF(3, 6) << QPointF(9, 4) << QPointF(15, 6) << QPointF(21, 4) << QPointF(21, 18)
        << QPointF(15, 20) << QPointF(9, 18) << QPointF(3, 20);
    p.drawPolygon(map);
    p.setPen(pen(kParchmentDark, 1));
    p.drawLine(QPointF(9, 4), QPointF(9, 18));
    p.drawLine(QPointF(15, 6), QPointF(15, 20));
    p.setPen(pen(kAegean, 1.2));
    QPainterPath coast;
    coast.moveTo(4.5, 14);
    coast.cubicTo(8, 10, 11, 16, 14, 11);
    coast.cubicTo(16, 8, 18, 12, 20, 9);
    // QPainter fills an open path as if it were closed, so without this the coast line would
    // enclose patches of parchment colour.
    p.setBrush(Qt::NoBrush);
    p.drawPath(coast);
    cross(p, QRectF(16, 14, 2.5, 2.5), kRed, 1);
}

void globe(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(0x6C, 0xA8, 0xD8));
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setBrush(kOlive);
    // Both land masses are parts of one path: the second moveTo starts a new outline without
    // joining it to the first, and one drawPath fills both.
    QPainterPath land;
    land.moveTo(7, 7);
    land.cubicTo(10, 5, 12, 9, 10, 12);
    land.cubicTo(8, 15, 6, 12, 7, 7);
    land.moveTo(14, 11);
    land.cubicTo(18, 10, 19, 15, 16, 18);
    land.cubicTo(14, 17, 13, 14, 14, 11);
    p.drawPath(land);
    // The brush is switched off before the meridian, as a filled ellipse would hide the land
    // beneath it.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kInk, 0.8));
    p.drawEllipse(QPointF(12, 12), 4, 9);
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
}

void hourglass(QPainter &p)
{
    p.setPen(pen(kInk, 1.4));
    p.setBrush(kTerracotta);
    p.drawRect(QRectF(5, 2.5, 14, 2));
    p.drawRect(QRectF(5, 19.5, 14, 2));
    p.setBrush(QColor(0xE8, 0xF2, 0xF8));
    QPolygonF glass;
    // The outline goes down the right side and up the left through the waist at y 12, where the
    // glass is 1.6 units wide, from 11.2 to 12.8.
    glass << QPointF(7, 4.5) << QPointF(17, 4.5) << QPointF(12.8, 12) << QPointF(17, 19.5) << QPointF(7, 19.5)
          << QPointF(11.2, 12);
    p.drawPolygon(glass);
    // The sand has no outline, because an ink line would be as heavy as the small triangles
    // themselves.
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    QPolygonF sand;
    sand << QPointF(8.5, 19) << QPointF(15.5, 19) << QPointF(12, 15);
    p.drawPolygon(sand);
    QPolygonF top;
    top << QPointF(9.5, 7.5) << QPointF(14.5, 7.5) << QPointF(12, 11);
    p.drawPolygon(top);
}

// The bow is a circle on the left, with the shaft and two teeth of unequal length to its right.
// The hole in the bow is painted white, not cut out, so it stays white on a coloured background.
void key(QPainter &p, const QColor &colour)
{
    p.setPen(pen(kInk, 1.1));
    p.setBrush(colour);
    p.drawEllipse(QPointF(7, 15), 4, 4);
    p.drawRect(QRectF(10.5, 14, 9, 2.2));
    p.drawRect(QRectF(16, 16, 1.8, 3));
    p.drawRect(QRectF(18.5, 16, 1.8, 2.2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(7, 15), 1.4, 1.4);
}

void box(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(0xC8, 0x9A, 0x5C));
    p.drawRect(QRectF(4, 10, 16, 11));
    p.setBrush(QColor(0xDD, 0xB4, 0x78));
    QPolygonF left;
    // The left flap and its mirror image on the right meet at (12, 10), where the seam drawn down
    // the front begins.
    left << QPointF(4, 10) << QPointF(1.5, 6) << QPointF(10, 6) << QPointF(12, 10);
    p.drawPolygon(left);
    QPolygonF right;
    right << QPointF(20, 10) << QPointF(22.5, 6) << QPointF(14, 6) << QPointF(12, 10);
    p.drawPolygon(right);
    p.setPen(pen(kInk, 0.8));
    p.drawLine(QPointF(12, 10), QPointF(12, 21));
}

void letterA(QPainter &p, const QRectF &at, const QColor &colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size is counted in grid units, since the painter is already scaled: a box 15 high
    // gives a 15-unit letter, 10 pixels high in a 16-pixel icon. The height must be at least 1, as
    // int() cuts off the fraction and Qt takes no pixel size of 0.
    font.setPixelSize(int(at.height()));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(at, Qt::AlignCenter, QStringLiteral("A"));
}

// A triangle 7 units wide and 14 high whose left edge is at `x`, whichever way it points; its tip
// lies on the middle line, y 12. With x 8 it covers 8 to 15, which is what callers reckon with
// when they set two side by side.
void arrow(QPainter &p, bool left, qreal x, const QColor &colour)
{
    QPolygonF triangle;
    if (left)
        triangle << QPointF(x + 7, 5) << QPointF(x + 7, 19) << QPointF(x, 12);
    else
        triangle << QPointF(x, 5) << QPointF(x, 19) << QPointF(x + 7, 12);
    p.setPen(pen(kInk, 1));
    p.setBrush(colour);
    p.drawPolygon(triangle);
}

void filmStrip(QPainter &p)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(QColor(0x38, 0x38, 0x40));
    p.drawRect(QRectF(3, 5, 16, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(kParchment);
    // The holes fall at x 4.5, 7.9, 11.3 and 14.7; the next, 18.1, fails the test, so none runs
    // over the strip's right edge at 19.
    for (qreal x = 4.5; x < 18; x += 3.4) {
        p.drawRect(QRectF(x, 6, 1.8, 1.6));
        p.drawRect(QRectF(x, 16.4, 1.8, 1.6));
    }
    p.setBrush(QColor(0x9C, 0xC4, 0xE4));
    p.drawRect(QRectF(5, 8.5, 12, 7));
}

void musicNote(QPainter &p, const QColor &colour)
{
    p.setPen(pen(kInk, 1));
    p.setBrush(colour);
    // The right-hand note sits 2 units higher than the left one, and the stems and the beam follow
    // the same rise. `colour` fills the heads only; stems and beam are always ink.
    p.drawEllipse(QPointF(7, 17.5), 3, 2.3);
    p.drawEllipse(QPointF(16, 15.5), 3, 2.3);
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(9.8, 17), QPointF(9.8, 5));
    p.drawLine(QPointF(18.8, 15), QPointF(18.8, 3));
    p.setPen(pen(kInk, 2.6));
    p.drawLine(QPointF(9.8, 5.5), QPointF(18.8, 3.5));
}

// A plus in the upper right corner, laid over a finished motif to mean adding; it is drawn last so
// that the motif does not hide it.
void plusMark(QPainter &p)
{
    p.setPen(pen(kOlive, 2.2));
    p.drawLine(QPointF(19, 1.5), QPointF(19, 8.5));
    p.drawLine(QPointF(15.5, 5), QPointF(22.5, 5));
}

// The drawings behind toolIcon, by key. The table is built on the first call and kept, and a
// picture is painted only when draw() runs an entry. A new tool needs one more entry here; a key
// without one shows the plain square.
const QHash<QString, Drawing> &toolDrawings()
{
    static const QHash<QString, Drawing> drawings {
        { QStringLiteral("relate"),
            [](QPainter &p) {
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(kAegean, 2.4));
                p.drawRoundedRect(QRectF(2.5, 8, 11, 8), 4, 4);
                p.setPen(pen(kGold, 2.4));
                // The second link overlaps the first between x 10.5 and 13.5. With no brush set,
                // both outlines stay visible there, like links of a chain.
                p.drawRoundedRect(QRectF(10.5, 8, 11, 8), 4, 4);
            } },
        { QStringLiteral("close"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 1.2));
                p.setBrush(kTerracotta);
                p.drawRect(QRectF(4, 3, 10, 18));
                p.setBrush(kGold);
                p.drawEllipse(QPointF(11.5, 12), 1, 1);
                p.setPen(pen(kAegean, 2));
                p.drawLine(QPointF(14, 12), QPointF(21, 12));
                p.drawLine(QPointF(18, 9), QPointF(21, 12));
                p.drawLine(QPointF(18, 15), QPointF(21, 12));
            } },
        { QStringLiteral("new"),
            [](QPainter &p) {
                sheet(p);
                p.setPen(pen(kOlive, 2.2));
                p.drawLine(QPointF(17, 13), QPointF(17, 21));
                p.drawLine(QPointF(13, 17), QPointF(21, 17));
            } },
        { QStringLiteral("modify"),
            [](QPainter &p) {
                sheet(p);
                p.setPen(pen(kInk, 1));
                p.setBrush(kGold);
                QPolygonF pencil;
                pencil << QPointF(20, 6) << QPointF(22, 8) << QPointF(12, 18) << QPointF(9, 19)
                       << QPointF(10, 16);
                p.drawPolygon(pencil);
            } },
        { QStringLiteral("change"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 1.2));
                p.setBrush(kGold);
                p.drawRect(QRectF(2, 7, 17, 13));
                p.drawRect(QRectF(2, 5, 7, 2.5));
                p.setBrush(QColor(0xF0, 0xCC, 0x70));
                QPolygonF lid;
                // The lid leans to the right and is drawn over the folder's body, which makes the
                // folder look open.
                lid << QPointF(5, 11) << QPointF(22, 11) << QPointF(19, 20) << QPointF(2, 20);
                p.drawPolygon(lid);
            } },
        { QStringLiteral("cancel"), [](QPainter &p) { cross(p, QRectF(5, 5, 14, 14), kRed, 3); } },
        { QStringLiteral("save"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 1.2));
                p.setBrush(kAegean);
                p.drawRoundedRect(QRectF(3, 3, 18, 18), 1.5, 1.5);
                p.setBrush(Qt::white);
                p.drawRect(QRectF(6, 3, 12, 7));
                p.setBrush(QColor(0xC8, 0xC8, 0xD0));
                p.drawRect(QRectF(7, 13, 10, 8));
            } },
        { QStringLiteral("delete"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 1.2));
                p.setBrush(QColor(0xB8, 0xB8, 0xC0));
                p.drawRect(QRectF(6, 7, 12, 14));
                p.drawRect(QRectF(4, 4.5, 16, 2.5));
                p.drawRect(QRectF(10, 2.5, 4, 2));
                p.setPen(pen(kInk, 1));
                // The x values are written as doubles, so the list's element type matches the
                // floating-point loop variable.
                for (qreal x : { 9.0, 12.0, 15.0 })
                    p.drawLine(QPointF(x, 9.5), QPointF(x, 18.5));
            } },
        { QStringLiteral("delimage"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 1.2));
                p.setBrush(QColor(0x9C, 0xC4, 0xE4));
                p.drawRect(QRectF(3, 5, 16, 13));
                p.setBrush(kOlive);
                QPolygonF hill;
                hill << QPointF(3, 18) << QPointF(9, 10) << QPointF(14, 15) << QPointF(19, 11)
                     << QPointF(19, 18);
                p.drawPolygon(hill);
                // The same box and width mark removal on the picture, film and sound icons, so the
                // three crosses line up in a toolbar.
                cross(p, QRectF(14, 13, 8, 8), kRed, 2.4);
            } },
        { QStringLiteral("changevideo"),
            [](QPainter &p) {
                filmStrip(p);
                plusMark(p);
            } },
        { QStringLiteral("changesound"),
            [](QPainter &p) {
                musicNote(p, kAegean);
                plusMark(p);
            } },
        { QStringLiteral("delvideo"),
            [](QPainter &p) {
                filmStrip(p);
                cross(p, QRectF(14, 13, 8, 8), kRed, 2.4);
            } },
        { QStringLiteral("delsound"),
            [](QPainter &p) {
                musicNote(p, kAegean);
                cross(p, QRectF(14, 13, 8, 8), kRed, 2.4);
            } },
        { QStringLiteral("query"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 2));
                p.setBrush(QColor(0xE8, 0xF2, 0xF8));
                p.drawEllipse(QPointF(10, 10), 6, 6);
                p.setPen(pen(kTerracotta, 3.2));
                // The handle starts just outside the rim: the lens's edge lies about 4.2 units
                // from its centre along the diagonal, near (14.2, 14.2).
                p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
            } },
        { QStringLiteral("refresh"),
            [](QPainter &p) {
                p.setBrush(Qt::NoBrush);
                p.setPen(pen(kOlive, 2.4));
                // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock,
                // hence the factors of 16. The arc begins at 30 degrees and spans 240, so it ends
                // at 270, the bottom of the circle; the arrow head sits at its beginning.
                p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 240 * 16);
                p.setPen(pen(kOlive, 1));
                p.setBrush(kOlive);
                QPolygonF head;
                head << QPointF(16, 2) << QPointF(21.5, 7.5) << QPointF(14.5, 9);
                p.drawPolygon(head);
            } },
        { QStringLiteral("presentwords"),
            [](QPainter &p) {
                sheet(p);
                p.setPen(pen(kRed, 2));
                // The red and blue strokes cover parts of the ruled lines, in the hues that mark
                // glossary and comment phrases in a text.
                p.drawLine(QPointF(7.5, 10), QPointF(12, 10));
                p.setPen(pen(kAegean, 2));
                p.drawLine(QPointF(10, 16), QPointF(15.5, 16));
            } },
        { QStringLiteral("newhotword"),
            [](QPainter &p) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0xFF, 0xE8, 0x80));
                p.drawRect(QRectF(2, 6, 16, 13));
                letterA(p, QRectF(2, 5, 16, 15), kRed);
                p.setPen(pen(kOlive, 2));
                p.drawLine(QPointF(19, 2), QPointF(19, 9));
                p.drawLine(QPointF(15.5, 5.5), QPointF(22.5, 5.5));
            } },
        { QStringLiteral("notes"),
            [](QPainter &p) {
                sheet(p);
                p.setPen(pen(kInk, 1));
                p.setBrush(kTerracotta);
                p.drawRect(QRectF(5, 1.5, 13, 3));
                p.setBrush(kGold);
                // From here on the local `pen` hides the function of the same name, so the calls
                // that set a pen have to stay above this line.
                QPolygonF pen;
                pen << QPointF(21, 9) << QPointF(22.5, 10.5) << QPointF(14, 19) << QPointF(12, 19.5)
                    << QPointF(12.5, 17.5);
                p.drawPolygon(pen);
            } },
    };
    return drawings;
}

// The drawings behind buttonIcon, kept apart from the tools so that the same key could mean
// something else in each table.
const QHash<QString, Drawing> &buttonDrawings()
{
    static const QHash<QString, Drawing> drawings {
        { QStringLiteral("first"),
            [](QPainter &p) {
                p.setPen(pen(kInk, 1));
                p.setBrush(kAegean);
                p.drawRect(QRectF(4, 5, 2.5, 14));
                // The arrows start at 8 and 14 and are 7 wide, so the second covers the first
                // one's right edge by 1 unit and the pair reads as one double arrow.
                arrow(p, true, 8, kAegean);
                arrow(p, true, 14, kAegean);
            } },
        { QStringLiteral("prev"), [](QPainter &p) { arrow(p, true, 8.5, kAegean); } },
        { QStringLiteral("next"), [](QPainter &p) { arrow(p, false, 8.5, kAegean); } },
        { QStringLiteral("last"),
            [](QPainter &p) {
                arrow(p, false, 3, kAegean);
                arrow(p, false, 9, kAegean);
                p.setPen(pen(kInk, 1));
                p.setBrush(kAegean);
                p.drawRect(QRectF(17.5, 5, 2.5, 14));
            } },
        { QStringLiteral("keywords"),
            [](QPainter &p) {
                key(p, kGold);
                p.setPen(pen(kOlive, 2));
                p.drawLine(QPointF(18, 2), QPointF(18, 9));
                p.drawLine(QPointF(14.5, 5.5), QPointF(21.5, 5.5));
            } },
        { QStringLiteral("unlink"),
            [](QPainter &p) {
                key(p, kGold);
                cross(p, QRectF(14.5, 2, 7, 7), kRed, 2.2);
            } },
    };
    return drawings;
}

// The drawings for the kinds of entry, by kind code. Codes are matched exactly, letter case
// included. They serve kindPicture and, through it, kindIcon; windowIcon takes its motif from here
// too.
const QHash<QString, Drawing> &kindDrawings()
{
    static const QHash<QString, Drawing> drawings {
        { QStringLiteral("root"), box },
        { QStringLiteral("Xo"), globe },
        { QStringLiteral("Ti"), hourglass },
        { QStringLiteral("Wk"),
            [](QPainter &p) {
                key(p, kGold);
                letterA(p, QRectF(12, 1, 11, 12), kAegean);
            } },
        { QStringLiteral("Te"), book },
        { QStringLiteral("Im"), camera },
        { QStringLiteral("Xa"), mapScroll },
    };
    return drawings;
}

// The stand-by motif for an unknown key: a wrong key gives a visible but neutral icon, not an
// empty one.
void plainSquare(QPainter &p)
{
    p.setPen(pen(kInk, 1));
    p.setBrush(kParchmentDark);
    p.drawRect(QRectF(5, 5, 14, 14));
}

QIcon iconFrom(const QHash<QString, Drawing> &drawings, const QString &key)
{
    const auto found = drawings.find(key);
    // The two branches differ in kind, so the result is a temporary copy; binding it to a const
    // reference keeps it alive until the function ends.
    const Drawing &drawing = found == drawings.end() ? Drawing(plainSquare) : found.value();
    QIcon icon;
    // Each size is painted afresh from the grid and not scaled from another, so edges stay sharp;
    // QIcon then picks the one that suits the place it is shown in.
    for (int side : { 16, 24, 32 })
        icon.addPixmap(draw(side, drawing));
    return icon;
}

} // namespace

QIcon toolIcon(const QString &key)
{
    return iconFrom(toolDrawings(), key);
}

QIcon buttonIcon(const QString &key)
{
    return iconFrom(buttonDrawings(), key);
}

QPixmap kindPicture(const QString &kind)
{
    const auto found = kindDrawings().find(kind);
    // One fixed size, 32 pixels; smaller uses are scaled down from it.
    return draw(32, found == kindDrawings().end() ? Drawing(plainSquare) : found.value());
}

const QIcon &kindIcon(const QString &kind)
{
    // Icons are kept by kind, so a list with many rows paints each kind once. An unknown kind is
    // stored as well, with the plain square. The returned reference points into this store.
    static QHash<QString, QIcon> icons;
    auto found = icons.find(kind);
    if (found == icons.end())
        found = icons.insert(kind, QIcon(kindPicture(kind)));
    return *found;
}

QPixmap editorBackground(QSize size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0, kParchment);
    ground.setColorAt(1, QColor(0xEF, 0xDF, 0xBE));
    // The gradient is opaque and covers the whole pixmap, so no clearing is needed beforehand. It
    // runs from the upper left corner to the lower right one.
    painter.fillRect(pixmap.rect(), ground);
    painter.setPen(QPen(kParchmentDark, 2));
    // The pen is 2 wide and centred on the rectangle's edge, so an inset of 1 puts the whole
    // stroke inside: for a width of 100 the edges are at 1 and 99, and the border covers 0 to 2
    // and 98 to 100.
    painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return pixmap;
}

QPixmap mediaPicture(const QString &medium, bool present)
{
    // Only the exact text "video" gives the film strip; whatever else is passed gives the note.
    const bool video = medium == QLatin1String("video");
    QPixmap picture = draw(32, [video, present](QPainter &p) {
        if (!present)
            p.setOpacity(0.35);
        if (video)
            filmStrip(p);
        else
            musicNote(p, kAegean);
        if (!present) {
            // The faintness is for the motif alone: opacity goes back to 1 so that the grey cross
            // over a missing medium is fully visible.
            p.setOpacity(1);
            cross(p, QRectF(4, 4, 16, 16), QColor(0x80, 0x80, 0x80), 1.6);
        }
    });
    return picture;
}

// The windows carry the book motif of the kind "Te", so a change to that entry changes their icon
// as well.
QIcon windowIcon()
{
    return iconFrom(kindDrawings(), QStringLiteral("Te"));
}

} // namespace SourceArtwork
