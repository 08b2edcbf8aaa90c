/*
 * Paints the toolbar and window pictures at run time with QPainter, so no image files are needed.
 * A fixed table maps a toolbar key to a drawing function, which toolbarPicture runs on a
 * transparent 16 x 16 image and toolbarIcon wraps as an icon. The drawing functions share helpers
 * for letters, text lines, sheet, disk and arrow, and work in the coordinates of that grid. They
 * leave the pen, brush and font changed, so each step sets what it needs before it draws. The
 * window icon reuses the sheet helper at twice the scale.
 */
#include "viewer/editing/notebook_artwork.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace NotebookArtwork {

namespace {

using Painter = std::function<void(QPainter &)>;

// The size is set in pixels, not points, so the glyph fits the 16 x 16 square whatever the
// screen's resolution. drawText takes its colour from the pen.
void letter(QPainter &painter, const QString &text, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
}

// Four lines of text, each the given width, placed by the alignment.
void lines(QPainter &painter, Qt::Alignment alignment)
{
    painter.setPen(QPen(Qt::black, 1));
    // The widest line fills columns 2 to 13, and the shorter ones show the alignment. The second
    // line, 8 wide, starts at column 2 when left-aligned, at 2 + (12 - 8) / 2 = 4 when centred and
    // at 14 - 8 = 6 when right-aligned.
    const int widths[] = { 12, 8, 12, 6 };
    for (int i = 0; i < 4; ++i) {
        const int width = widths[i];
        int left = 2;
        if (alignment & Qt::AlignHCenter)
            left = 2 + (12 - width) / 2;
        else if (alignment & Qt::AlignRight)
            left = 14 - width;
        // drawLine paints both end points, hence the - 1: a line of 12 from column 2 ends at 13.
        // The rows are 3, 6, 9 and 12.
        painter.drawLine(left, 3 + 3 * i, left + width - 1, 3 + 3 * i);
    }
}

// A sheet with its top right corner cut off, from (10, 1) to (13, 4). The fill is a parameter
// because the window icon tints the paper.
void page(QPainter &painter, const QColor &fill = Qt::white)
{
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    QPainterPath path;
    path.moveTo(3, 1);
    path.lineTo(10, 1);
    path.lineTo(13, 4);
    path.lineTo(13, 14);
    path.lineTo(3, 14);
    path.closeSubpath();
    painter.drawPath(path);
}

void disk(QPainter &painter)
{
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0, 0, 128));
    // With a one-pixel pen drawRect covers one pixel more than the size given, so 13 from column 1
    // reaches column 14. The body comes first because the two lighter rectangles are painted over
    // it.
    painter.drawRect(1, 1, 13, 13);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 2, 7, 5);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(4, 10, 7, 4);
}

// The two directions are mirror images, x becoming 16 - x: the curve's start at 13 becomes 3, and
// the tip at 1 becomes 15. A change to one branch has to be mirrored in the other.
void arrow(QPainter &painter, bool back)
{
    painter.setPen(QPen(QColor(0, 0, 128), 2));
    // Without this, drawPath would also fill the area between the curve and the straight line
    // joining its ends.
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (back) {
        path.moveTo(13, 12);
        path.cubicTo(13, 4, 6, 4, 3, 7);
    } else {
        path.moveTo(3, 12);
        path.cubicTo(3, 4, 10, 4, 13, 7);
    }
    painter.drawPath(path);
    // The head is filled without an outline, since the two-pixel pen would fatten it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    if (back)
        painter.drawPolygon(QPolygon({ QPoint(1, 5), QPoint(6, 4), QPoint(4, 10) }));
    else
        painter.drawPolygon(QPolygon({ QPoint(15, 5), QPoint(10, 4), QPoint(12, 10) }));
}

const std::map<QString, Painter> &painters()
{
    // Built on the first call and kept for the life of the program. Callers get a reference to
    // this one map, so iterators from separate calls can be compared.
    static const std::map<QString, Painter> table {
        { QStringLiteral("Bold"), [](QPainter &p) { letter(p, QStringLiteral("B"), true, false, false); } },
        { QStringLiteral("Italics"), [](QPainter &p) { letter(p, QStringLiteral("I"), true, true, false); } },
        { QStringLiteral("Underline"),
            [](QPainter &p) { letter(p, QStringLiteral("U"), true, false, true); } },
        { QStringLiteral("Left"), [](QPainter &p) { lines(p, Qt::AlignLeft); } },
        { QStringLiteral("Center"), [](QPainter &p) { lines(p, Qt::AlignHCenter); } },
        { QStringLiteral("Right"), [](QPainter &p) { lines(p, Qt::AlignRight); } },
        { QStringLiteral("Bullets"),
            [](QPainter &p) {
                // Without a pen the dots keep to their 3 pixels.
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                for (int i = 0; i < 3; ++i)
                    p.drawEllipse(2, 2 + 5 * i, 3, 3);
                // The pen has to come back before the lines, which NoPen would leave undrawn. They
                // run at rows 3, 8 and 13, the middle rows of the dots that start at 2, 7 and 12.
                p.setPen(Qt::black);
                for (int i = 0; i < 3; ++i)
                    p.drawLine(7, 3 + 5 * i, 14, 3 + 5 * i);
            } },
        { QStringLiteral("New"), [](QPainter &p) { page(p); } },
        { QStringLiteral("Open"),
            [](QPainter &p) {
                p.setPen(Qt::black);
                p.setBrush(QColor(255, 255, 0));
                p.drawRect(1, 5, 12, 9);
                p.drawRect(1, 3, 5, 2);
            } },
        { QStringLiteral("Save"), [](QPainter &p) { disk(p); } },
        { QStringLiteral("SaveAs"),
            [](QPainter &p) {
                disk(p);
                // The red stroke goes on last so that it lies over the disk.
                p.setPen(QPen(Qt::red, 2));
                p.drawLine(9, 14, 15, 8);
            } },
        { QStringLiteral("Exit"),
            [](QPainter &p) {
                p.setPen(Qt::black);
                p.setBrush(Qt::white);
                p.drawRect(1, 2, 13, 11);
                p.setBrush(QColor(0, 0, 128));
                p.drawRect(1, 2, 13, 3);
                p.setPen(QPen(Qt::black, 2));
                p.drawLine(4, 11, 9, 11);
            } },
        { QStringLiteral("Word"),
            [](QPainter &p) {
                // Without an outline the rectangle fills the 16 x 16 canvas exactly.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 160));
                p.drawRect(0, 0, 16, 16);
                p.setPen(Qt::white);
                QFont font(QStringLiteral("Sans"));
                font.setPixelSize(12);
                font.setBold(true);
                p.setFont(font);
                p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("W"));
            } },
        { QStringLiteral("Print"),
            [](QPainter &p) {
                p.setPen(Qt::black);
                p.setBrush(Qt::white);
                p.drawRect(4, 1, 8, 6);
                p.setBrush(QColor(192, 192, 192));
                p.drawRect(1, 7, 14, 6);
                p.setBrush(Qt::white);
                p.drawRect(4, 11, 8, 4);
            } },
        { QStringLiteral("Cut"),
            [](QPainter &p) {
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(5, 1, 10, 10);
                p.drawLine(10, 1, 5, 10);
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(2, 10, 4, 4);
                p.drawEllipse(9, 10, 4, 4);
            } },
        { QStringLiteral("Copy"),
            [](QPainter &p) {
                p.setPen(Qt::black);
                p.setBrush(Qt::white);
                p.drawRect(1, 1, 8, 10);
                // The second sheet is filled too, so it hides the corner of the first that it
                // overlaps.
                p.drawRect(6, 4, 8, 10);
            } },
        { QStringLiteral("Paste"),
            [](QPainter &p) {
                p.setPen(Qt::black);
                p.setBrush(QColor(128, 64, 0));
                p.drawRect(1, 2, 10, 12);
                p.setBrush(Qt::white);
                p.drawRect(6, 6, 8, 9);
            } },
        { QStringLiteral("Delete"),
            [](QPainter &p) {
                p.setPen(QPen(Qt::red, 2));
                p.drawLine(3, 3, 12, 12);
                p.drawLine(12, 3, 3, 12);
            } },
        { QStringLiteral("Find"),
            [](QPainter &p) {
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(2, 2, 8, 8);
                p.drawLine(9, 9, 14, 14);
            } },
        { QStringLiteral("Undo"), [](QPainter &p) { arrow(p, true); } },
        { QStringLiteral("Redo"), [](QPainter &p) { arrow(p, false); } },
        { QStringLiteral("Fonts"), [](QPainter &p) { letter(p, QStringLiteral("A"), false, false, false); } },
        { QStringLiteral("FontsColor"),
            [](QPainter &p) {
                letter(p, QStringLiteral("A"), true, false, false);
                // The bar covers rows 13 to 15 and is drawn after the letter, over whatever
                // reaches that low.
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::red);
                p.drawRect(1, 13, 14, 3);
            } },
    };
    return table;
}

} // namespace

QImage toolbarPicture(const QString &key)
{
    QImage picture(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before drawing. For an unknown key
    // this clear image is the result.
    picture.fill(Qt::transparent);
    const auto found = painters().find(key);
    if (found != painters().end()) {
        // The painter lives only inside this block, so it has finished with the picture before the
        // return.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        found->second(painter);
    }
    return picture;
}

// An unknown key still gives an icon, with a fully transparent picture. QPixmap needs a running
// QGuiApplication, so icons can't be made before it exists.
QIcon toolbarIcon(const QString &key)
{
    return QIcon(QPixmap::fromImage(toolbarPicture(key)));
}

QIcon windowIcon()
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Doubles the 16 x 16 coordinates to fill the 32 x 32 image. The sheet's left edge at 3 lands
    // on 6, and one-unit pens become two pixels wide.
    painter.scale(2, 2);
    page(painter, QColor(255, 255, 224));
    painter.setPen(QColor(0, 0, 128));
    // Four lines of writing, at rows 5, 7, 9 and 11 of the small grid.
    for (int y = 5; y < 13; y += 2)
        painter.drawLine(5, y, 11, y);
    // The painter shares the picture's scope, so it is ended by hand before the picture is
    // converted.
    painter.end();
    return QIcon(QPixmap::fromImage(picture));
}

} // namespace NotebookArtwork
