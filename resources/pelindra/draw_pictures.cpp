// Draws the toolbar control library's button pictures into a folder: for each of the eleven buttons
// a raised face (2000 + i) and the same face sunken (1000 + i), 44 x 34 pixels, written as 24-bit
// bitmaps.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>

namespace {

// The canvas and the edge follow these two numbers, but the icon painters use fixed coordinates
// laid out for 44 x 34, so a new size would not rescale the icons.
constexpr int kWidth = 44;
constexpr int kHeight = 34;

const QColor kFace(236, 226, 196);
const QColor kInk(54, 38, 26);
const QColor kPaper(252, 250, 242);
const QColor kWood(150, 96, 44);

QPen ink(double width = 1.2)
{
    return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A figure leaving through an open door.
void drawExit(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(QColor(40, 28, 20));
    p.drawRect(QRectF(8, 5, 13, 24));
    p.setBrush(kWood);
    p.drawPolygon(QPolygonF({ { 21, 5 }, { 26, 8 }, { 26, 31 }, { 21, 29 } }));
    p.setBrush(QColor(30, 90, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32, 9.5), 2.6, 2.6);
    p.setPen(QPen(QColor(30, 90, 160), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(32, 13), QPointF(31, 20));
    p.drawLine(QPointF(31, 20), QPointF(28, 28));
    p.drawLine(QPointF(31, 20), QPointF(35, 27));
    p.drawLine(QPointF(32, 15), QPointF(28, 18));
    p.drawLine(QPointF(32, 15), QPointF(36, 18));
}

// An open book.
void drawOpenBook(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kPaper);
    QPainterPath left;
    left.moveTo(22, 10);
    left.cubicTo(17, 6, 10, 6, 5, 8);
    left.lineTo(5, 27);
    left.cubicTo(10, 25, 17, 25, 22, 29);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(22, 10);
    right.cubicTo(27, 6, 34, 6, 39, 8);
    right.lineTo(39, 27);
    right.cubicTo(34, 25, 27, 25, 22, 29);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(120, 110, 100), 1));
    // Gives lines at y = 13, 17 and 21. On both pages they drop one pixel towards the spine at x =
    // 22, following the bend of the page edges.
    for (int y = 13; y <= 23; y += 4) {
        p.drawLine(QPointF(8, y), QPointF(19, y + 1));
        p.drawLine(QPointF(25, y + 1), QPointF(36, y));
    }
}

// An arrow pointing left.
void drawArrowLeft(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(QColor(40, 120, 50));
    p.drawPolygon(QPolygonF(
        { { 6, 17 }, { 18, 6 }, { 18, 12.5 }, { 38, 12.5 }, { 38, 21.5 }, { 18, 21.5 }, { 18, 28 } }));
}

// A ship's wheel.
void drawShipsWheel(QPainter &p)
{
    const QPointF centre(22, 17);
    p.setPen(QPen(kWood, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int spoke = 0; spoke < 8; ++spoke) {
        // The transform turns a point about the origin first and then moves it to the centre. The
        // extra 22.5 degrees puts the spokes at 22.5, 67.5, 112.5 and so on, none of them upright
        // or level.
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(spoke * 45.0 + 22.5);
        p.drawLine(turn.map(QPointF(0, 0)), turn.map(QPointF(0, -12.5)));
    }
    // The rim's radius of 8.5 leaves the last 4 pixels of a 12.5-pixel spoke outside it as a
    // handle. The hub is drawn last and hides where the spokes meet.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kWood, 2.6));
    p.drawEllipse(centre, 8.5, 8.5);
    p.setPen(ink(1));
    p.setBrush(QColor(200, 160, 60));
    p.drawEllipse(centre, 3, 3);
}

// x and y are the screen's top left corner; with its foot the figure takes 11 x 10 pixels. It
// leaves its own pen and brush set on the painter, so a caller must set them again before drawing
// more.
void drawComputer(QPainter &p, double x, double y)
{
    p.setPen(ink(1));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(x, y, 11, 8));
    p.setBrush(QColor(60, 120, 200));
    p.drawRect(QRectF(x + 1.5, y + 1.5, 8, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(x + 3, y + 8, 5, 2));
}

// A network diagram: three computers joined to a hub.
void drawNetwork(QPainter &p)
{
    const QPointF hub(22, 17);
    p.setPen(QPen(kInk, 1.6));
    p.drawLine(hub, QPointF(10, 10));
    p.drawLine(hub, QPointF(34, 10));
    p.drawLine(hub, QPointF(22, 26));
    drawComputer(p, 4, 4);
    drawComputer(p, 29, 4);
    drawComputer(p, 16.5, 21);
    p.setPen(ink(1));
    p.setBrush(QColor(220, 60, 40));
    p.drawEllipse(hub, 2.8, 2.8);
}

// An envelope.
void drawEnvelope(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawRect(QRectF(6, 8, 32, 19));
    // The lower folds end exactly on the flap's edge: at x = 18 that edge is at 8 + 12 * 12 / 16 =
    // 17. Moving the flap's tip means moving these ends too.
    p.drawLine(QPointF(6, 27), QPointF(18, 17));
    p.drawLine(QPointF(38, 27), QPointF(26, 17));
    p.setBrush(QColor(230, 222, 200));
    p.drawPolygon(QPolygonF({ { 6, 8 }, { 22, 20 }, { 38, 8 } }));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(22, 17), 2.2, 2.2);
}

// A loudspeaker with sound waves.
void drawLoudspeaker(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(QColor(70, 70, 80));
    p.drawPolygon(QPolygonF({ { 6, 13 }, { 12, 13 }, { 20, 6 }, { 20, 28 }, { 12, 21 }, { 6, 21 } }));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(40, 90, 170), 1.8, Qt::SolidLine, Qt::RoundCap));
    // drawArc takes sixteenths of a degree, so an arc runs from 40 degrees below the horizontal to
    // 40 above it, to the right of (20, 17), the middle of the cone's mouth.
    for (const double radius : { 5.0, 9.5, 14.0 })
        p.drawArc(QRectF(20 - radius, 17 - radius, 2 * radius, 2 * radius), -40 * 16, 80 * 16);
}

// A notebook with index tabs.
void drawNotebook(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(QColor(40, 70, 140));
    p.drawRect(QRectF(10, 4, 22, 26));
    p.setBrush(kPaper);
    p.drawRect(QRectF(15, 9, 13, 6));
    const QColor tabs[] = { QColor(210, 50, 40), QColor(240, 200, 40), QColor(60, 160, 70) };
    for (int i = 0; i < 3; ++i) {
        p.setBrush(tabs[i]);
        p.drawRect(QRectF(32, 7 + i * 7, 4, 5));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 170, 170), 1.4));
    for (int y = 7; y <= 27; y += 4)
        p.drawEllipse(QPointF(10, y), 2.2, 1.4);
}

// A writing pad with a pen.
void drawWritingPad(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 5, 21, 25));
    p.setBrush(QColor(200, 50, 40));
    p.drawRect(QRectF(7, 5, 21, 4));
    p.setPen(QPen(QColor(120, 160, 220), 1));
    for (int y = 13; y <= 26; y += 4)
        p.drawLine(QPointF(10, y), QPointF(25, y));
    p.setPen(QPen(QColor(30, 50, 140), 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(38, 6), QPointF(26, 22));
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26, 22), QPointF(24, 26));
}

// A set square and a pencil.
void drawSetSquareAndPencil(QPainter &p)
{
    QPainterPath square;
    square.addPolygon(QPolygonF({ { 5, 29 }, { 5, 5 }, { 29, 29 } }));
    square.closeSubpath();
    QPainterPath hole;
    hole.addPolygon(QPolygonF({ { 9.5, 25 }, { 9.5, 15.5 }, { 19, 25 } }));
    hole.closeSubpath();
    p.setPen(ink());
    p.setBrush(QColor(170, 210, 110));
    // Cutting the hole out of the path leaves the button face visible through it; a hole painted
    // in a fixed colour would stand out on the darker pressed face.
    p.drawPath(square.subtracted(hole));
    p.setPen(QPen(QColor(230, 150, 30), 4.2, Qt::SolidLine, Qt::FlatCap));
    // Body, bare wood and lead are three strokes laid end to end, sharing (25, 22) and (22.8,
    // 24.7). The flat caps of the two wide ones let them meet without a bulge.
    p.drawLine(QPointF(39, 5), QPointF(25, 22));
    p.setPen(QPen(QColor(235, 205, 160), 4.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(25, 22), QPointF(22.8, 24.7));
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22.8, 24.7), QPointF(21.5, 26.5));
}

// A magnifier over a page.
void drawMagnifierOverPage(QPainter &p)
{
    p.setPen(ink());
    p.setBrush(kPaper);
    p.drawPolygon(QPolygonF({ { 6, 4 }, { 21, 4 }, { 26, 9 }, { 26, 30 }, { 6, 30 } }));
    p.setPen(QPen(QColor(120, 110, 100), 1));
    for (int y = 10; y <= 26; y += 4)
        p.drawLine(QPointF(9, y), QPointF(22, y));
    p.setPen(QPen(kWood, 3.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 21), QPointF(38, 28));
    p.setPen(QPen(kInk, 2.4));
    // Alpha 170 of 255 lets the page's lines show through the glass. The handle, drawn before,
    // starts about 7.07 from the lens centre, so the rim of radius 7 covers its end.
    p.setBrush(QColor(170, 210, 240, 170));
    p.drawEllipse(QPointF(27, 16), 7, 7);
}

using IconPainter = void (*)(QPainter &);
// In the order of the buttons: exit, themes, previous screen, navigation, network, e-mail, sound,
// glossary, notebook, drawing board, database search.
const IconPainter kIcons[]
    = { drawExit, drawOpenBook, drawArrowLeft, drawShipsWheel, drawNetwork, drawEnvelope, drawLoudspeaker,
          drawNotebook, drawWritingPad, drawSetSquareAndPencil, drawMagnifierOverPage };

// Two-pixel edge: raised lights the top and left, sunken the bottom and right.
void drawEdge(QPainter &p, bool sunken)
{
    const QColor outerLight = Qt::white, innerLight(250, 244, 226), innerDark(150, 136, 110),
                 outerDark(50, 40, 30);
    const QColor topOuter = sunken ? outerDark : outerLight;
    const QColor topInner = sunken ? innerDark : innerLight;
    const QColor bottomOuter = sunken ? outerLight : outerDark;
    const QColor bottomInner = sunken ? innerLight : innerDark;
    // Antialiasing would smear these one-pixel lines over two rows of pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(bottomOuter);
    // The bottom and right lines span the full length and go first; the top and left lines stop
    // one pixel short. The corners (43, 0) and (0, 33) thus keep the bottom colour, raised or
    // sunken.
    p.drawLine(0, kHeight - 1, kWidth - 1, kHeight - 1);
    p.drawLine(kWidth - 1, 0, kWidth - 1, kHeight - 1);
    p.setPen(bottomInner);
    p.drawLine(1, kHeight - 2, kWidth - 2, kHeight - 2);
    p.drawLine(kWidth - 2, 1, kWidth - 2, kHeight - 2);
    p.setPen(topOuter);
    p.drawLine(0, 0, kWidth - 2, 0);
    p.drawLine(0, 0, 0, kHeight - 2);
    p.setPen(topInner);
    p.drawLine(1, 1, kWidth - 3, 1);
    p.drawLine(1, 1, 1, kHeight - 3);
}

// index picks from kIcons and must be 0 to 10. Background, icon and edge are painted in that
// order, so the edge stays whole even where an icon would reach it.
QImage drawButton(int index, bool pressed)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before painting. darker(108) divides
    // the colour's value by 1.08, taking the red of 236 to about 218.
    image.fill(pressed ? kFace.darker(108) : kFace);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Saving here lets restore() undo both the shift and the pen and brush an icon leaves behind,
    // so the edge is drawn at the true border.
    p.save();
    // A sunken face moves its picture down and right by one pixel.
    if (pressed)
        p.translate(1, 1);
    kIcons[index](p);
    p.restore();
    drawEdge(p, pressed);
    return image;
}

} // namespace

// Makes no QGuiApplication, which drawing shapes on a QImage can do without; text would need one.
// Returns 2 for a wrong number of arguments and 1 at the first failure, leaving the bitmaps
// written before it in place.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < 11; ++i) {
        for (const bool pressed : { false, true }) {
            // Button 3, for instance, gives 2003.bmp raised and 1003.bmp sunken.
            const int number = (pressed ? 1000 : 2000) + i;
            const QString path = folder + QStringLiteral("/%1.bmp").arg(number);
            if (!drawButton(i, pressed).save(path, "BMP")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
