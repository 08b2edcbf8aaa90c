/*
 * Paints small icons, an editor background and a cursor in code, the keyed icons from tables that
 * map a text key to a drawing function. A request for an icon looks for a cached pixmap first;
 * when there is none, draw() makes a 32 x 32 image, fills the ground and runs the drawing on it,
 * and the result is kept. The drawings are put together from shared shapes such as sheet, book,
 * cross and plus. These leave their pen and brush set on the painter, so the order of calls inside
 * a drawing matters.
 */
#include "resources/admin/structure_pictures.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace StructurePictures {

namespace {

// Warm sepia tones.
const QColor kSepiaDark(0x5B, 0x3A, 0x1E);
const QColor kSepia(0x8C, 0x5E, 0x34);
const QColor kSepiaLight(0xC8, 0x9B, 0x62);
const QColor kCream(0xF3, 0xE2, 0xBF);
const QColor kRed(0xA8, 0x3A, 0x24);
const QColor kGreen(0x4E, 0x7A, 0x3A);
const QColor kBlue(0x2E, 0x5E, 0x8E);

using Drawing = std::function<void(QPainter &)>;

// Drawings place their shapes in coordinates from 0 to 32, and whatever lies beyond is clipped.
// The white default serves the node and unkeyed pictures; the toolbar passes a transparent ground.
QPixmap draw(const Drawing &drawing, const QColor &ground = Qt::white)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill has to come before the drawing, even for a
    // transparent ground.
    image.fill(ground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    return QPixmap::fromImage(image);
}

// The cream bands stop 2 pixels short of each side, so a box has to be wider than 4. The narrowest
// book drawn here is 5 wide and gets bands 1 pixel long.
void book(QPainter &painter, const QRectF &box, const QColor &cover)
{
    painter.setPen(QPen(kSepiaDark, 1));
    painter.setBrush(cover);
    painter.drawRect(box);
    painter.setPen(QPen(kCream, 1));
    painter.drawLine(QPointF(box.left() + 2, box.top() + 3), QPointF(box.right() - 2, box.top() + 3));
    painter.drawLine(QPointF(box.left() + 2, box.bottom() - 3), QPointF(box.right() - 2, box.bottom() - 3));
}

// The head reaches 4 pixels beyond the end point, which must leave room for it. From (14, 16) to
// (28, 16) the tip lands at (32, 16), the picture's edge, and the back corners at (23, 11) and
// (23, 21).
void arrow(QPainter &painter, QPointF from, QPointF to, const QColor &colour)
{
    painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    // Dividing by at least 1 avoids a division by zero when both points are equal; the head then
    // shrinks to a single point.
    const QPointF direction = (to - from) / std::max(1.0, QLineF(from, to).length());
    // The direction turned by 90 degrees; it spreads the back of the head to both sides of the
    // line.
    const QPointF normal(-direction.y(), direction.x());
    QPainterPath head;
    head.moveTo(to + direction * 4);
    head.lineTo(to - direction * 5 + normal * 5);
    head.lineTo(to - direction * 5 - normal * 5);
    head.closeSubpath();
    painter.fillPath(head, colour);
}

// The round caps of the 4 pixel pen stick out 2 pixels past the corners, so a box that ends at 27
// paints up to 29.
void cross(QPainter &painter, const QRectF &box, const QColor &colour)
{
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
}

// Arms of 6 and a cap of 2 reach 8 pixels from the centre. A centre at (24, 24) therefore just
// touches the picture's edge at 32, and one further out would be clipped.
void plus(QPainter &painter, QPointF centre, const QColor &colour)
{
    painter.setPen(QPen(colour, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre + QPointF(-6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre + QPointF(0, -6), centre + QPointF(0, 6));
}

void sheet(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(kSepiaDark, 1));
    painter.setBrush(kCream);
    painter.drawRect(box);
    painter.setPen(QPen(kSepia, 1));
    // Text lines are 3 apart and keep clear of the bottom edge. A sheet from 3 to 27 gets six of
    // them, at 7, 10, 13, 16, 19 and 22; the next, at 25, is no longer below the limit of 25.
    for (qreal y = box.top() + 4; y < box.bottom() - 2; y += 3)
        painter.drawLine(QPointF(box.left() + 2, y), QPointF(box.right() - 2, y));
}

void chain(QPainter &painter, bool broken)
{
    // A brush left over from an earlier shape would fill the links, so it is taken off first. The
    // links overlap between x 15 and 17, which makes them look joined.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kSepiaDark, 3));
    painter.drawRoundedRect(QRectF(3, 10, 14, 10), 5, 5);
    painter.drawRoundedRect(QRectF(15, 10, 14, 10), 5, 5);
    if (broken)
        cross(painter, QRectF(10, 4, 12, 12), kRed);
}

void globe(QPainter &painter, const QRectF &box)
{
    painter.setPen(QPen(kSepiaDark, 1.5));
    painter.setBrush(kSepiaLight);
    painter.drawEllipse(box);
    painter.setBrush(Qt::NoBrush);
    // The inner ellipse is drawn in by 30 percent on each side, so a globe 24 wide gets one 9.6
    // wide. It needs the empty brush, or it would paint over the disc.
    painter.drawEllipse(box.adjusted(box.width() * 0.3, 0, -box.width() * 0.3, 0));
    painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
}

// Builds the table on the first call and returns the same one afterwards. Keys are case-sensitive:
// "delete" crosses out a sheet, while "Delete" crosses out a branch of a tree. "change" and
// "relate" draw the same unbroken chain.
const QHash<QString, Drawing> &toolbarDrawings()
{
    static const QHash<QString, Drawing> drawings {
        { QStringLiteral("close"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 2));
                p.setBrush(kSepiaLight);
                p.drawRect(QRectF(6, 3, 16, 26));
                arrow(p, QPointF(14, 16), QPointF(28, 16), kRed);
            } },
        { QStringLiteral("new"),
            [](QPainter &p) {
                sheet(p, QRectF(5, 3, 18, 24));
                plus(p, QPointF(24, 24), kGreen);
            } },
        { QStringLiteral("delete"),
            [](QPainter &p) {
                sheet(p, QRectF(5, 3, 18, 24));
                cross(p, QRectF(17, 17, 10, 10), kRed);
            } },
        { QStringLiteral("change"), [](QPainter &p) { chain(p, false); } },
        { QStringLiteral("unchain"), [](QPainter &p) { chain(p, true); } },
        { QStringLiteral("cancel"),
            [](QPainter &p) {
                p.setPen(QPen(kRed, 3));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(5, 5, 22, 22));
                // The stroke ends 9.9 pixels from the centre on either side, inside the 3 pixel
                // ring of radius 11, so it joins the ring without sticking out.
                p.drawLine(QPointF(9, 23), QPointF(23, 9));
            } },
        { QStringLiteral("save"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kBlue);
                p.drawRect(QRectF(4, 4, 24, 24));
                p.setBrush(kCream);
                p.drawRect(QRectF(8, 4, 16, 9));
                p.setBrush(kSepiaLight);
                p.drawRect(QRectF(9, 18, 14, 10));
            } },
        { QStringLiteral("refresh"),
            [](QPainter &p) {
                p.setPen(QPen(kGreen, 3));
                p.setBrush(Qt::NoBrush);
                // Qt counts arc angles in sixteenths of a degree, anticlockwise from three
                // o'clock. The arc starts at 30 degrees and ends at 310, and its start near (24.7,
                // 11) lies beside the arrow head.
                p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 280 * 16);
                arrow(p, QPointF(20, 5), QPointF(25, 9), kGreen);
            } },
        { QStringLiteral("newergasia"),
            [](QPainter &p) {
                sheet(p, QRectF(4, 3, 16, 22));
                // Text takes its colour from the pen, and sheet() has left its own line colour
                // there, so the pen is set again before the letter.
                p.setPen(QPen(kBlue, 2));
                p.drawText(QRectF(5, 6, 14, 14), Qt::AlignCenter, QStringLiteral("W"));
                plus(p, QPointF(24, 24), kGreen);
            } },
        { QStringLiteral("delergasia"),
            [](QPainter &p) {
                sheet(p, QRectF(4, 3, 16, 22));
                p.setPen(QPen(kBlue, 2));
                p.drawText(QRectF(5, 6, 14, 14), Qt::AlignCenter, QStringLiteral("W"));
                cross(p, QRectF(19, 19, 9, 9), kRed);
            } },
        { QStringLiteral("query"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 3));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(5, 5, 15, 15));
                p.drawLine(QPointF(18, 18), QPointF(27, 27));
            } },
        { QStringLiteral("memo"),
            [](QPainter &p) {
                sheet(p, QRectF(6, 3, 20, 26));
                p.setBrush(kRed);
                p.setPen(Qt::NoPen);
                // The dots start at 6, 12, 18 and 24, and the last ends at 27, inside the sheet
                // that ends at 29.
                for (int i = 0; i < 4; ++i)
                    p.drawEllipse(QRectF(8, 6 + i * 6, 3, 3));
            } },
        { QStringLiteral("Insert"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 2));
                p.drawLine(QPointF(6, 4), QPointF(6, 28));
                p.drawLine(QPointF(6, 10), QPointF(14, 10));
                p.drawLine(QPointF(6, 22), QPointF(14, 22));
                plus(p, QPointF(22, 22), kGreen);
            } },
        { QStringLiteral("modify"),
            [](QPainter &p) {
                sheet(p, QRectF(4, 6, 18, 22));
                p.setPen(QPen(kSepiaDark, 4, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(14, 22), QPointF(27, 5));
                // Drawn after the long stroke and over its upper end, so that only the last
                // stretch shows red.
                p.setPen(QPen(kRed, 4, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(25, 7), QPointF(27, 5));
            } },
        { QStringLiteral("Delete"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 2));
                p.drawLine(QPointF(6, 4), QPointF(6, 28));
                p.drawLine(QPointF(6, 10), QPointF(14, 10));
                p.drawLine(QPointF(6, 22), QPointF(14, 22));
                cross(p, QRectF(17, 17, 10, 10), kRed);
            } },
        { QStringLiteral("Copy"),
            [](QPainter &p) {
                sheet(p, QRectF(3, 3, 16, 20));
                // The later sheet hides the part of the first that it overlaps, which makes it
                // look in front.
                sheet(p, QRectF(12, 9, 16, 20));
            } },
        { QStringLiteral("delrelation"),
            [](QPainter &p) {
                chain(p, true);
                // The chain's thick outline ends at y 21.5, so the small book fits below it from
                // 22.
                book(p, QRectF(20, 22, 10, 8), kSepia);
            } },
        { QStringLiteral("relate"), [](QPainter &p) { chain(p, false); } },
    };
    return drawings;
}

// Holds the drawings for nodePicture. A key added here has to be entered in nodePictureKeys as
// well, because a QHash keeps no order from which the list could be made.
const QHash<QString, Drawing> &nodeDrawings()
{
    static const QHash<QString, Drawing> drawings {
        { QStringLiteral("root"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kSepia);
                p.drawRect(QRectF(4, 14, 24, 15));
                // The two flaps mirror each other about x 16. They open to x 0 and x 32, the full
                // width of the picture, and meet at the middle of the box's upper edge.
                QPainterPath lid;
                lid.moveTo(4, 14);
                lid.lineTo(0, 6);
                lid.lineTo(12, 6);
                lid.lineTo(16, 14);
                lid.closeSubpath();
                p.setBrush(kSepiaLight);
                p.drawPath(lid);
                QPainterPath right;
                right.moveTo(28, 14);
                right.lineTo(32, 6);
                right.lineTo(20, 6);
                right.lineTo(16, 14);
                right.closeSubpath();
                p.drawPath(right);
            } },
        { QStringLiteral("Th"),
            [](QPainter &p) {
                // The books differ in height but all end at y 26 (5 + 21, 8 + 18, 4 + 22, 9 + 17),
                // where the 2 pixel shelf line at 27 begins.
                book(p, QRectF(3, 5, 6, 21), kSepia);
                book(p, QRectF(10, 8, 6, 18), kSepiaDark);
                book(p, QRectF(17, 4, 6, 22), kSepiaLight);
                book(p, QRectF(24, 9, 5, 17), kSepia);
                p.setPen(QPen(kSepiaDark, 2));
                p.drawLine(QPointF(1, 27), QPointF(31, 27));
            } },
        { QStringLiteral("Sc"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kCream);
                QPainterPath left;
                left.moveTo(16, 9);
                left.quadTo(9, 5, 2, 8);
                left.lineTo(2, 26);
                left.quadTo(9, 23, 16, 27);
                left.closeSubpath();
                p.drawPath(left);
                // The right page mirrors the left, each x becoming 32 - x: 9 turns into 23 and 2
                // into 30. A change to one page has to be made to the other.
                QPainterPath right;
                right.moveTo(16, 9);
                right.quadTo(23, 5, 30, 8);
                right.lineTo(30, 26);
                right.quadTo(23, 23, 16, 27);
                right.closeSubpath();
                p.drawPath(right);
                p.setPen(QPen(kSepia, 1));
                for (int i = 0; i < 4; ++i) {
                    // The lines drop by one pixel towards the spine on both pages, following the
                    // slope of the open book.
                    p.drawLine(QPointF(5, 12 + i * 3.5), QPointF(13, 13 + i * 3.5));
                    p.drawLine(QPointF(19, 13 + i * 3.5), QPointF(27, 12 + i * 3.5));
                }
            } },
        { QStringLiteral("Qu"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kSepia);
                p.drawRoundedRect(QRectF(5, 4, 22, 27), 2, 2);
                sheet(p, QRectF(8, 8, 16, 20));
                p.setBrush(kSepiaDark);
                // The clip crosses the board's upper edge at 4 and ends at 7, just above the
                // sheet, which starts at 8.
                p.drawRect(QRectF(11, 2, 10, 5));
            } },
        { QStringLiteral("Te"), [](QPainter &p) { book(p, QRectF(7, 3, 18, 26), kSepia); } },
        { QStringLiteral("Im"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kSepia);
                p.drawRoundedRect(QRectF(2, 9, 28, 18), 3, 3);
                p.drawRect(QRectF(8, 5, 8, 5));
                p.setBrush(kCream);
                p.drawEllipse(QRectF(10, 11, 13, 13));
                p.setBrush(kSepiaDark);
                // The dark circle shares the centre (16.5, 17.5) with the pale one and must follow
                // it to stay visible.
                p.drawEllipse(QRectF(13, 14, 7, 7));
            } },
        { QStringLiteral("Xa"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kCream);
                p.drawRect(QRectF(5, 6, 22, 20));
                p.setBrush(kSepiaLight);
                // The rollers are centred on the sheet's side edges at 5 and 27 and cover them.
                // The space left between them, from 8 to 24, holds the line drawn last.
                p.drawEllipse(QRectF(2, 4, 6, 24));
                p.drawEllipse(QRectF(24, 4, 6, 24));
                p.setPen(QPen(kSepia, 1.5));
                p.drawPolyline(
                    QPolygonF({ QPointF(9, 20), QPointF(13, 12), QPointF(18, 17), QPointF(23, 10) }));
            } },
        { QStringLiteral("Xo"), [](QPainter &p) { globe(p, QRectF(4, 4, 24, 24)); } },
        { QStringLiteral("Ti"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 2));
                p.drawLine(QPointF(7, 3), QPointF(25, 3));
                p.drawLine(QPointF(7, 29), QPointF(25, 29));
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kCream);
                // The outline passes through (16, 16) twice, so a single path forms both halves of
                // the glass.
                QPainterPath glass;
                glass.moveTo(9, 4);
                glass.lineTo(23, 4);
                glass.lineTo(16, 16);
                glass.lineTo(23, 28);
                glass.lineTo(9, 28);
                glass.lineTo(16, 16);
                glass.closeSubpath();
                p.drawPath(glass);
                QPainterPath sand;
                sand.moveTo(11, 27);
                sand.lineTo(21, 27);
                sand.lineTo(16, 21);
                sand.closeSubpath();
                p.fillPath(sand, kSepiaLight);
            } },
        { QStringLiteral("Wk"),
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QRectF(2, 4, 10, 10));
                p.drawLine(QPointF(11, 12), QPointF(20, 21));
                p.drawLine(QPointF(17, 18), QPointF(14, 21));
                QFont font(QStringLiteral("DejaVu Serif"));
                // A size in pixels keeps the letter in proportion to its 16 pixel box, whatever
                // the screen's resolution.
                font.setPixelSize(16);
                font.setBold(true);
                p.setFont(font);
                p.setPen(kSepia);
                p.drawText(QRectF(16, 12, 16, 20), Qt::AlignCenter, QStringLiteral("A"));
            } },
    };
    return drawings;
}

QPixmap drawBackground()
{
    QImage image(240, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient light(0, 0, 240, 240);
    light.setColorAt(0, QColor(0xF8, 0xF0, 0xDC));
    light.setColorAt(1, QColor(0xE9, 0xD6, 0xAE));
    painter.fillRect(image.rect(), light);
    painter.setPen(QPen(QColor(0xE2, 0xCC, 0x9C), 1));
    // Fifteen rules, from 8 to 232, with half a step left free above the first and below the last.
    for (int y = 8; y < 240; y += 16)
        painter.drawLine(0, y, 240, y);
    return QPixmap::fromImage(image);
}

QCursor drawSplitterCursor()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.moveTo(2, 16);
    shape.lineTo(10, 9);
    shape.lineTo(10, 14);
    shape.lineTo(22, 14);
    shape.lineTo(22, 9);
    shape.lineTo(30, 16);
    shape.lineTo(22, 23);
    shape.lineTo(22, 18);
    shape.lineTo(10, 18);
    shape.lineTo(10, 23);
    shape.closeSubpath();
    // The white outline keeps the black arrow visible over dark surfaces.
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(Qt::black);
    painter.drawPath(shape);
    painter.end();
    // The arrow spans 2 to 30 across and 9 to 23 down, so its middle is (16, 16); a change of
    // shape has to keep the hot spot in step.
    return QCursor(QPixmap::fromImage(image), 16, 16);
}

} // namespace

// Pictures are cached under the key asked for, not the name drawn, so "Refresh" and "refresh" have
// an entry each. Unknown keys are cached too, each with its own copy of the plain square.
QPixmap toolbarPicture(const QString &key)
{
    static QHash<QString, QPixmap> drawn;
    auto found = drawn.find(key);
    if (found != drawn.end())
        return *found;
    // The structure window's "Refresh" is the editors' "refresh".
    const QString name = key == QLatin1String("Refresh") ? QStringLiteral("refresh") : key;
    const Drawing drawing = toolbarDrawings().value(name, [](QPainter &p) {
        p.setPen(QPen(kSepiaDark, 1));
        p.setBrush(kSepiaLight);
        p.drawRect(QRectF(6, 6, 20, 20));
    });
    return *drawn.insert(key, draw(drawing, Qt::transparent));
}

// An unknown key returns before anything is cached, so the cache holds no null pictures.
QPixmap nodePicture(const QString &key)
{
    static QHash<QString, QPixmap> drawn;
    auto found = drawn.find(key);
    if (found != drawn.end())
        return *found;
    const auto drawing = nodeDrawings().find(key);
    // Both calls return the same static table, which is what makes the iterator comparable with
    // end().
    if (drawing == nodeDrawings().end())
        return {};
    return *drawn.insert(key, draw(*drawing));
}

// Kept by hand and in step with nodeDrawings: a key listed here without a drawing there would give
// a null picture.
QStringList nodePictureKeys()
{
    return { QStringLiteral("root"), QStringLiteral("Th"), QStringLiteral("Sc"), QStringLiteral("Qu"),
        QStringLiteral("Te"), QStringLiteral("Im"), QStringLiteral("Xa"), QStringLiteral("Xo"),
        QStringLiteral("Ti"), QStringLiteral("Wk") };
}

QPixmap unkeyedPicture(int index)
{
    static QPixmap drawn[3];
    if (index < 0 || index > 2)
        return {};
    // Each picture is painted on the first request for its own index. The bound of 2, the cache
    // and the table of drawings have to grow together.
    if (drawn[index].isNull()) {
        const Drawing drawings[3] = {
            [](QPainter &p) {
                sheet(p, QRectF(3, 3, 18, 22));
                sheet(p, QRectF(11, 8, 18, 22));
            },
            [](QPainter &p) {
                p.setPen(QPen(kSepiaDark, 1));
                p.setBrush(kSepia);
                p.drawRect(QRectF(6, 2, 20, 28));
                p.setBrush(kSepiaLight);
                // Drawers 7 high at 4, 13 and 22 fill the case, which ends at 30. Each handle sits
                // 3.5 below its drawer's top, at half height.
                for (int i = 0; i < 3; ++i) {
                    p.drawRect(QRectF(8, 4 + i * 9, 16, 7));
                    p.drawLine(QPointF(13, 7.5 + i * 9), QPointF(19, 7.5 + i * 9));
                }
            },
            [](QPainter &p) { globe(p, QRectF(1, 1, 30, 30)); },
        };
        drawn[index] = draw(drawings[index]);
    }
    return drawn[index];
}

QPixmap editorBackground()
{
    static const QPixmap picture = drawBackground();
    return picture;
}

QCursor splitterCursor()
{
    static const QCursor cursor = drawSplitterCursor();
    return cursor;
}

} // namespace StructurePictures
