/*
 * Paints the pictures with QPainter instead of loading image files, and keeps each one after its
 * first request. The public functions hold function-local statics, so painting waits for the first
 * call, by which time the application object that QPixmap needs must exist. The painting goes into
 * a QImage that is converted to a pixmap at the end. The palette is shared, and paleGround and
 * drawMeander each serve more than one picture.
 */
#include "resources/admin/admin_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace AdminPictures {

namespace {

const QColor kParchment(0xF4, 0xE9, 0xD0);
const QColor kParchmentDark(0xE4, 0xCF, 0xA4);
const QColor kTerracotta(0xB5, 0x52, 0x2E);
const QColor kInk(0x3B, 0x27, 0x1A);
const QColor kAegean(0x1E, 0x5A, 0x8C);
const QColor kGold(0xC8, 0x96, 0x2E);
const QColor kMarble(0xF8, 0xF4, 0xEC);
const QColor kMarbleShade(0xCF, 0xC6, 0xB5);

// The pixmap cache in introStrip and the ground colours in drawStrip have five entries too, so a
// strip added here needs one in each of them.
constexpr std::array<int, 5> kStripWidths { 211, 200, 116, 92, 92 };
constexpr int kStripHeight = 550;

// A meander band along the top of a rectangle.
void drawMeander(QPainter &painter, const QRectF &band, const QColor &colour)
{
    // A quarter of the band's height is the grid step, and one key takes four steps across. A band
    // 16 high gives a unit of 4, a key 16 wide and a pen 2.4 thick.
    const qreal unit = band.height() / 4.0;
    painter.save();
    painter.setPen(QPen(colour, qMax(1.0, unit * 0.6)));
    // Only whole keys are drawn: a band 203 wide and 14 high holds 14 keys, or 196 pixels, and the
    // rest stays empty. The extra 0.5 keeps rounding from dropping a last key that just fits.
    for (qreal x = band.left(); x + 4 * unit <= band.right() + 0.5; x += 4 * unit) {
        QPainterPath key;
        key.moveTo(x, band.bottom());
        key.lineTo(x, band.top());
        key.lineTo(x + 3 * unit, band.top());
        key.lineTo(x + 3 * unit, band.top() + 2 * unit);
        key.lineTo(x + unit, band.top() + 2 * unit);
        key.lineTo(x + unit, band.top() + unit);
        // The second stroke runs along the foot to where the next key starts, which joins the keys
        // into one line.
        key.moveTo(x, band.bottom());
        key.lineTo(x + 4 * unit, band.bottom());
        painter.drawPath(key);
    }
    painter.restore();
}

// A pale ground with a soft light across it, and the meander at top and bottom when asked.
QImage paleGround(const QSize &size, bool meander = true)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient light(0, 0, size.width(), size.height());
    light.setColorAt(0, kMarble);
    light.setColorAt(0.6, kParchment);
    light.setColorAt(1, kParchmentDark);
    painter.fillRect(image.rect(), light);
    if (meander) {
        drawMeander(painter, QRectF(8, 8, size.width() - 16, 16), kParchmentDark.darker(115));
        drawMeander(
            painter, QRectF(8, size.height() - 24, size.width() - 16, 16), kParchmentDark.darker(115));
    }
    return image;
}

// One strip of the intro band: a column shaft or a frieze, each strip in its own colours.
QPixmap drawStrip(int index)
{
    const QSize size(kStripWidths.at(index), kStripHeight);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    static const std::array<QColor, 5> grounds { kTerracotta, kAegean, kGold, kInk, kTerracotta };
    QLinearGradient ground(0, 0, size.width(), 0);
    ground.setColorAt(0, grounds.at(index).darker(130));
    ground.setColorAt(0.5, grounds.at(index));
    ground.setColorAt(1, grounds.at(index).darker(130));
    painter.fillRect(image.rect(), ground);

    // A fluted column from capital to base.
    const qreal shaftWidth = size.width() * 0.55;
    // The shaft runs from 60 to 490, which leaves 60 pixels at each end for the slabs and the
    // meander. On a strip 92 wide it is 50.6 wide, so the widest slabs, 14 more on each side,
    // still fit.
    const QRectF shaft((size.width() - shaftWidth) / 2, 60, shaftWidth, size.height() - 120);
    QLinearGradient stone(shaft.left(), 0, shaft.right(), 0);
    stone.setColorAt(0, kMarbleShade);
    stone.setColorAt(0.4, kMarble);
    stone.setColorAt(1, kMarbleShade.darker(110));
    painter.fillRect(shaft, stone);
    painter.setPen(QPen(kMarbleShade.darker(125), 1));
    // One flute for every 12 pixels, but at least three. The strip 211 wide has a shaft of 116.05,
    // so 9 flutes and the 8 lines between them.
    const int flutes = qMax(3, int(shaftWidth / 12));
    for (int i = 1; i < flutes; ++i) {
        const qreal x = shaft.left() + shaft.width() * i / flutes;
        painter.drawLine(QPointF(x, shaft.top()), QPointF(x, shaft.bottom()));
    }
    painter.fillRect(QRectF(shaft.left() - 10, shaft.top() - 24, shaft.width() + 20, 24), kMarble);
    painter.fillRect(QRectF(shaft.left() - 14, shaft.top() - 36, shaft.width() + 28, 12), kMarbleShade);
    painter.fillRect(QRectF(shaft.left() - 10, shaft.bottom(), shaft.width() + 20, 20), kMarble);
    painter.fillRect(QRectF(shaft.left() - 14, shaft.bottom() + 20, shaft.width() + 28, 12), kMarbleShade);
    drawMeander(painter, QRectF(4, 4, size.width() - 8, 14), kMarble);
    drawMeander(painter, QRectF(4, size.height() - 18, size.width() - 8, 14), kMarble);
    return QPixmap::fromImage(image);
}

QPixmap drawBackdrop()
{
    QImage image = paleGround(QSize(800, 576));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kParchmentDark.darker(110));
    // Written upwards along the left edge.
    painter.translate(62, 576 - 40);
    // After the turn the text's own x axis points up the picture, so the baseline starts at x 62,
    // 40 pixels above the bottom, and runs upwards.
    painter.rotate(-90);
    painter.drawText(QPointF(0, 0), QStringLiteral("Βάσεις Δεδομένων"));
    return QPixmap::fromImage(image);
}

QPixmap drawMainBackground()
{
    QImage image(800, 570, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 570);
    sky.setColorAt(0, kMarble);
    sky.setColorAt(1, kParchmentDark);
    painter.fillRect(image.rect(), sky);
    // A temple front in the middle distance.
    const QRectF base(200, 330, 400, 30);
    painter.fillRect(base, kMarbleShade);
    // The columns start at 215 and the last ends at 587, inside the beam and base that span 200 to
    // 600.
    for (int i = 0; i < 8; ++i)
        painter.fillRect(QRectF(215 + i * 50, 200, 22, 130), kMarble.darker(104));
    painter.fillRect(QRectF(200, 180, 400, 20), kMarbleShade);
    QPainterPath pediment;
    pediment.moveTo(190, 180);
    pediment.lineTo(400, 110);
    pediment.lineTo(610, 180);
    pediment.closeSubpath();
    painter.fillPath(pediment, kMarble.darker(103));
    painter.setPen(QPen(kMarbleShade.darker(115), 2));
    painter.drawPath(pediment);
    drawMeander(painter, QRectF(10, 540, 780, 20), kTerracotta);
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap backdrop()
{
    static const QPixmap picture = drawBackdrop();
    return picture;
}

QSize introStripSize(int index)
{
    // A wrong index gives an invalid QSize, where at() would throw.
    if (index < 0 || index >= int(kStripWidths.size()))
        return {};
    return QSize(kStripWidths.at(index), kStripHeight);
}

QPixmap introStrip(int index)
{
    static std::array<QPixmap, 5> strips;
    if (index < 0 || index >= int(strips.size()))
        return {};
    // A null entry means not painted yet, so each strip is painted when it is first asked for.
    if (strips.at(index).isNull())
        strips.at(index) = drawStrip(index);
    return strips.at(index);
}

QPixmap listBackground()
{
    static const QPixmap picture = QPixmap::fromImage(paleGround(QSize(716, 596), false));
    return picture;
}

QPixmap mainBackground()
{
    static const QPixmap picture = drawMainBackground();
    return picture;
}

} // namespace AdminPictures
