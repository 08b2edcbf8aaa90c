/*
 * Paints small pictures with QPainter at fixed pixel positions and keeps no state between calls.
 * One routine draws the stamps both for single use and for the stamp picker's background, so the
 * two look alike. The picker backgrounds and stamps are opaque images filled with a colour first;
 * the pointer and the button pictures start transparent. Since the latter use QPixmap, they need a
 * running QGuiApplication.
 */
#include "viewer/tools/drawing_artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include <cmath>

namespace DrawingArtwork {

namespace {

const QColor kStampRed(255, 0, 0);

// Gives ten corners, alternately on the outer and the inner radius, 36 degrees apart, so that the
// outline has five points.
QPolygonF starPolygon(const QPointF &centre, double outer, double inner)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        // The y axis runs downwards, so -90 degrees points up. With centre (7.5, 7.8) and radii
        // 6.2 and 2.5, corner 0 is the top point (7.5, 1.6) and corner 5 the notch at the bottom
        // (7.5, 10.3).
        const double angle = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    return star;
}

QImage drawStamp(Stamp shape, const QColor &background)
{
    // The size for the triangle and the star; the other two shapes replace it.
    QSize size(15, 15);
    if (shape == Stamp::Rhombus)
        size = QSize(17, 17);
    else if (shape == Stamp::LoopedSquare)
        size = QSize(14, 15);
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the whole of it must be filled before a shape is
    // drawn.
    image.fill(background);
    QPainter painter(&image);
    // Without smoothing no blended pixels appear along the edges; the stamp holds only its red and
    // the background.
    painter.setRenderHint(QPainter::Antialiasing, false);
    switch (shape) {
    case Stamp::Triangle:
        painter.setPen(kStampRed);
        painter.setBrush(kStampRed);
        // The one-pixel outline runs through the corners themselves, so coordinates 0 to 14 fill
        // all 15 columns and rows.
        painter.drawPolygon(QPolygon({ QPoint(7, 0), QPoint(14, 14), QPoint(0, 14) }));
        break;
    case Stamp::Star:
        painter.setPen(kStampRed);
        painter.setBrush(kStampRed);
        // An outlined ellipse is one pixel larger than its rectangle: 14 gives a disc 15 pixels
        // across.
        painter.drawEllipse(QRect(0, 0, 14, 14));
        // The star is painted over the disc in the background colour. An outline here would make
        // it larger and, in red, blur its edge with the disc.
        painter.setPen(Qt::NoPen);
        painter.setBrush(background);
        painter.drawPolygon(starPolygon(QPointF(7.5, 7.8), 6.2, 2.5));
        break;
    case Stamp::Rhombus:
        painter.setPen(kStampRed);
        painter.setBrush(kStampRed);
        // Corners from 0 to 16 need the 17 pixels chosen above.
        painter.drawPolygon(QPolygon({ QPoint(8, 0), QPoint(16, 8), QPoint(8, 16), QPoint(0, 8) }));
        break;
    case Stamp::LoopedSquare: {
        // Four loops joined around a square centre.
        painter.setPen(QPen(kStampRed, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(4, 5, 5, 5));
        // The box around each loop meets one corner of the square: centre (2, 3) with radius 2
        // reaches (4, 5), the square's top left, and centre (11, 12) starts at (9, 10), its bottom
        // right.
        for (const QPoint &corner : { QPoint(2, 3), QPoint(11, 3), QPoint(2, 12), QPoint(11, 12) })
            painter.drawEllipse(corner, 2, 2);
        break;
    }
    }
    return image;
}

// Sets its own pen and brush, so the state a button's picture leaves in the painter does not
// matter.
void drawArrowMark(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({ QPoint(11, 12), QPoint(16, 12), QPoint(13, 15) }));
}

} // namespace

QImage stamp(Stamp shape, const QColor &background)
{
    return drawStamp(shape, background);
}

QImage borderWidthBackground()
{
    QImage image(70, 172, QImage::Format_RGB32);
    image.fill(QColor(191, 191, 191));
    QPainter painter(&image);
    for (int i = 1; i <= 10; ++i) {
        const int middle = 16 * i - 3; // the middle of cell i (16i - 11 .. 16i + 5)
        // The integer half puts an odd bar exactly on the middle and gives an even one its extra
        // row above. Bar 5 (middle 77) fills rows 75 to 79; bar 4 (middle 61) fills rows 59 to 62.
        painter.fillRect(QRect(6, middle - i / 2, 58, i), Qt::black);
    }
    return image;
}

QImage pastePictureBackground()
{
    const QColor grey(192, 192, 192);
    QImage image(37, 123, QImage::Format_RGB32);
    image.fill(grey);
    QPainter painter(&image);
    const Stamp shapes[] = { Stamp::Triangle, Stamp::Star, Stamp::Rhombus, Stamp::LoopedSquare };
    for (int i = 1; i <= 4; ++i) {
        // Drawn on the picker's own grey, so the stamp's square does not stand out from the cell.
        const QImage shape = drawStamp(shapes[i - 1], grey);
        // Cells are 30 pixels apart and 24 high: their tops are at 3, 33, 63 and 93, and the last
        // ends above row 117 of the 123.
        const QRect cell(8, 30 * i - 27, 22, 24);
        // Centres the stamp by its own size, an odd pixel going to the right and the bottom. The
        // 15 x 15 triangle in cell 1 lands at x 8 + 3 = 11, y 3 + 4 = 7.
        painter.drawImage(cell.left() + (cell.width() - shape.width()) / 2,
            cell.top() + (cell.height() - shape.height()) / 2, shape);
    }
    return image;
}

QCursor crossHairCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Grows a bar by one pixel on every side: (15, 1, 3, 10) becomes (14, 0, 5, 12). The white rim
    // keeps the pointer visible on dark pictures.
    const auto bar
        = [&painter](const QRect &rect) { painter.fillRect(rect.adjusted(-1, -1, 1, 1), Qt::white); };
    // The gaps between the bars are columns 12 to 20 and rows 11 to 19, whose middle (16, 15) is
    // the hot spot; moving a bar means moving that too.
    const QRect bars[]
        = { QRect(15, 1, 3, 10), QRect(15, 20, 3, 10), QRect(2, 14, 10, 3), QRect(21, 14, 10, 3) };
    // White must come first, because each grown rectangle covers its whole bar.
    for (const QRect &rect : bars)
        bar(rect);
    for (const QRect &rect : bars)
        painter.fillRect(rect, Qt::black);
    painter.end();
    return QCursor(pixmap, 16, 15);
}

// Keys are compared exactly, letter case included; an unknown key gives a fully transparent icon.
// Every picture starts with a black pen and no brush, so a branch that sets no brush draws
// outlines only.
QIcon buttonIcon(const QString &key)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    bool dropDown = false;
    if (key == QLatin1String("New")) {
        painter.setBrush(Qt::white);
        painter.drawRect(3, 1, 9, 13);
    } else if (key == QLatin1String("Open")) {
        painter.setBrush(QColor(230, 200, 80));
        painter.drawRect(1, 4, 13, 9);
        painter.drawLine(1, 4, 4, 2);
        painter.drawLine(4, 2, 7, 4);
    } else if (key == QLatin1String("Save")) {
        // A diskette: label above, shutter below.
        painter.setBrush(QColor(60, 80, 160));
        painter.drawRect(1, 1, 13, 13);
        painter.fillRect(QRect(4, 2, 7, 5), Qt::white);
        painter.fillRect(QRect(5, 10, 5, 4), Qt::lightGray);
    } else if (key == QLatin1String("SaveAs")) {
        // A smaller diskette with a pencil across it: saved under a name to be written.
        painter.setBrush(QColor(60, 80, 160));
        painter.drawRect(0, 0, 10, 10);
        painter.fillRect(QRect(2, 1, 6, 4), Qt::white);
        painter.setBrush(QColor(240, 200, 60));
        // The pencil's body and the tip below share the edge from (5, 11) to (8, 14), so the two
        // polygons join without a gap.
        painter.drawPolygon(QPolygon({ QPoint(12, 4), QPoint(15, 7), QPoint(8, 14), QPoint(5, 11) }));
        painter.setBrush(QColor(250, 225, 180));
        painter.drawPolygon(QPolygon({ QPoint(5, 11), QPoint(8, 14), QPoint(4, 15) }));
    } else if (key == QLatin1String("Copy")) {
        painter.setBrush(Qt::white);
        painter.drawRect(1, 1, 8, 10);
        painter.drawRect(6, 4, 8, 10);
    } else if (key == QLatin1String("Paste")) {
        painter.setBrush(QColor(180, 140, 80));
        painter.drawRect(2, 2, 11, 12);
        painter.setBrush(Qt::white);
        painter.drawRect(6, 6, 8, 9);
    } else if (key == QLatin1String("Print")) {
        painter.setBrush(Qt::lightGray);
        painter.drawRect(1, 6, 13, 6);
        painter.setBrush(Qt::white);
        painter.drawRect(4, 1, 7, 5);
    } else if (key == QLatin1String("Undo")) {
        // Angles are in sixteenths of a degree, counter-clockwise from the right: 180 * 16 draws
        // the upper half, ending at the left, where the two lines form the arrow head.
        painter.drawArc(QRect(3, 4, 10, 9), 0, 180 * 16);
        painter.drawLine(3, 8, 1, 6);
        painter.drawLine(3, 8, 5, 6);
    } else if (key == QLatin1String("Picture")) {
        painter.setBrush(QColor(150, 200, 240));
        painter.drawRect(1, 2, 13, 11);
        painter.setBrush(QColor(60, 140, 60));
        painter.drawPolygon(QPolygon({ QPoint(2, 12), QPoint(6, 6), QPoint(10, 12) }));
    } else if (key == QLatin1String("Exit")) {
        painter.setPen(QPen(Qt::darkRed, 2));
        painter.drawLine(3, 3, 12, 12);
        painter.drawLine(12, 3, 3, 12);
    } else if (key == QLatin1String("Shape")) {
        painter.setPen(Qt::red);
        painter.setBrush(Qt::red);
        painter.drawPolygon(QPolygon({ QPoint(6, 1), QPoint(11, 10), QPoint(1, 10) }));
        dropDown = true;
    } else if (key == QLatin1String("BorderWidth")) {
        // Bar i is i pixels thick and starts at row 1 + 3i: row 4, rows 7 to 8 and rows 10 to 12.
        for (int i = 1; i <= 3; ++i)
            painter.fillRect(QRect(1, 1 + 3 * i, 11, i), Qt::black);
        dropDown = true;
    } else if (key == QLatin1String("BorderColor")) {
        painter.setPen(QPen(Qt::blue, 2));
        painter.drawRect(2, 2, 8, 8);
        dropDown = true;
    } else if (key == QLatin1String("FillColor")) {
        painter.fillRect(QRect(2, 2, 9, 9), Qt::blue);
        dropDown = true;
    } else if (key == QLatin1String("FillStyle")) {
        // The pattern paints only its lines; the pixels between them stay transparent.
        painter.fillRect(QRect(2, 2, 9, 9), QBrush(Qt::black, Qt::DiagCrossPattern));
        dropDown = true;
    } else if (key == QLatin1String("Arrow")) {
        painter.setBrush(Qt::white);
        painter.drawPolygon(QPolygon({ QPoint(4, 1), QPoint(4, 13), QPoint(7, 10), QPoint(10, 14),
            QPoint(11, 13), QPoint(9, 9), QPoint(12, 9) }));
    } else if (key == QLatin1String("Pen")) {
        QPainterPath path(QPointF(1, 12));
        // The first control point pulls the line up and the second pulls it down, which gives the
        // freehand wave.
        path.cubicTo(QPointF(5, 2), QPointF(9, 16), QPointF(14, 3));
        painter.strokePath(path, QPen(Qt::black, 1));
    } else if (key == QLatin1String("Line")) {
        painter.drawLine(2, 13, 13, 2);
    } else if (key == QLatin1String("Ellipse")) {
        painter.drawEllipse(QRect(1, 3, 13, 9));
    } else if (key == QLatin1String("Rectangle")) {
        painter.drawRect(2, 3, 11, 9);
    } else if (key == QLatin1String("FilledEllipse")) {
        painter.setBrush(Qt::gray);
        // The same rectangle as the unfilled ellipse, so the two buttons differ only in the fill.
        painter.drawEllipse(QRect(1, 3, 13, 9));
    } else if (key == QLatin1String("FilledRectangle")) {
        painter.setBrush(Qt::gray);
        painter.drawRect(2, 3, 11, 9);
    } else if (key == QLatin1String("FloodFill")) {
        painter.setBrush(Qt::gray);
        painter.drawPolygon(QPolygon({ QPoint(2, 7), QPoint(7, 2), QPoint(12, 7), QPoint(7, 12) }));
        painter.fillRect(QRect(12, 9, 2, 5), Qt::blue);
    } else if (key == QLatin1String("Text")) {
        QFont font = painter.font();
        // A size in pixels keeps the letter inside the 16 x 16 picture at any screen resolution; a
        // size in points would vary.
        font.setPixelSize(13);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
    }
    // Drawn last, so that the arrow lies over the picture.
    if (dropDown)
        drawArrowMark(painter);
    // The painter must let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(pixmap);
}

} // namespace DrawingArtwork
