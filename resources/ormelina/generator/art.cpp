/*
 * Paints Greek-themed pictures with QPainter: vases, columns, buildings, figures, landscapes and
 * ornament, along with the fonts, colour mixing and textured grounds they need. Shapes are mostly
 * placed as fractions of a target rectangle through at(), so a picture scales with it, while line
 * widths have lower bounds that keep small pictures legible. Larger pictures are built from
 * smaller ones: the temple from columns and a rosette, the amphora from walkers, animals and
 * meander bands. Layers are painted back to front, so the order of calls within a function
 * matters. The three font family names are the shared state; loadFonts() sets them and has to run
 * before text is drawn in the loaded fonts.
 */
#include "art.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <cstdint>

namespace art {

// Interpolates each channel, alpha included, in a straight line: t = 0 gives a, t = 1 gives b, and
// white mixed with black at 0.25 keeps three quarters of the white. t isn't clamped, so callers
// keep it between 0 and 1.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

// The alpha, 0 to 255, replaces the one the colour had and doesn't scale it. The colour comes in
// by value, so the caller's stays as it was.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Maps unit coordinates to the rectangle, with y running downwards: for a rectangle at (100, 50)
// of 200 by 400, (0.5, 0.25) becomes (200, 150). Values below 0 or above 1 are allowed and land
// outside; drawMap() uses that to run land off the sheet.
QPointF at(const QRectF &r, qreal x, qreal y)
{
    return { r.left() + x * r.width(), r.top() + y * r.height() };
}

namespace {

// These names hold until loadFonts() replaces them with the family names Qt reports for the loaded
// files. A file that fails to load leaves its default here, and Qt then looks for that family
// among the fonts it knows.
QString g_serifFamily = QStringLiteral("DejaVu Serif");
QString g_serifCondensedFamily = QStringLiteral("DejaVu Serif Condensed");
QString g_sansFamily = QStringLiteral("DejaVu Sans");

// Sizes are in pixels, not points, so text keeps its proportion to the picture whatever the
// device's resolution. Qt rejects a pixel size of zero or less, which a very small picture could
// ask for, hence the lower bound of 1.
QFont face(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Leaves its pen and brush set on the painter, so callers enclose it in save() and restore(). A
// width of zero has to become NoPen, because Qt draws a pen of width 0 as a line one pixel wide.
void strokeAndFill(QPainter &p, const QPainterPath &path, const QBrush &fill, const QColor &line, qreal width)
{
    p.setBrush(fill);
    if (width > 0)
        p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

// Shades an upright shape as if it were round and lit from the left: brightest at 30 percent of
// the width, darkest at the right edge. Both end points lie on the top edge, so the colour varies
// with x alone and the height of the rectangle plays no part.
QLinearGradient roundShading(const QRectF &r, const QColor &light, const QColor &dark)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, mix(light, dark, 0.35));
    g.setColorAt(0.3, light);
    g.setColorAt(0.75, mix(light, dark, 0.6));
    g.setColorAt(1.0, dark);
    return g;
}

// Traces the outline clockwise from the left end of the lip. The closed path serves drawAmphora()
// three times: as the filled body, as the clip for the painted decoration and as the final
// outline.
QPainterPath amphoraBody(const QRectF &r)
{
    // Right half outline in unit coordinates, mirrored for the left half.
    QPainterPath path;
    path.moveTo(at(r, 0.36, 0.0));
    path.lineTo(at(r, 0.64, 0.0));
    path.lineTo(at(r, 0.64, 0.045));
    path.cubicTo(at(r, 0.60, 0.06), at(r, 0.585, 0.08), at(r, 0.585, 0.12));
    path.lineTo(at(r, 0.60, 0.23));
    path.cubicTo(at(r, 0.66, 0.27), at(r, 0.90, 0.29), at(r, 0.895, 0.46));
    path.cubicTo(at(r, 0.89, 0.64), at(r, 0.68, 0.78), at(r, 0.575, 0.87));
    path.lineTo(at(r, 0.575, 0.905));
    path.cubicTo(at(r, 0.62, 0.93), at(r, 0.68, 0.95), at(r, 0.68, 1.0));
    path.lineTo(at(r, 0.32, 1.0));
    // From here the left side repeats the right side's points in reverse order with x replaced by
    // 1 - x: 0.575 becomes 0.425 and 0.895 becomes 0.105. The numbers are written out, so a change
    // to one side has to be made on the other too.
    path.cubicTo(at(r, 0.32, 0.95), at(r, 0.38, 0.93), at(r, 0.425, 0.905));
    path.lineTo(at(r, 0.425, 0.87));
    path.cubicTo(at(r, 0.32, 0.78), at(r, 0.11, 0.64), at(r, 0.105, 0.46));
    path.cubicTo(at(r, 0.10, 0.29), at(r, 0.34, 0.27), at(r, 0.40, 0.23));
    path.lineTo(at(r, 0.415, 0.12));
    path.cubicTo(at(r, 0.415, 0.08), at(r, 0.40, 0.06), at(r, 0.36, 0.045));
    path.closeSubpath();
    return path;
}

// Works in a frame whose origin is on the ground between the feet; y runs downwards, so the body
// lies at negative y. The animal is drawn facing right and mirrored about that origin for the
// other direction, which keeps the feet in place. With size 100 the body is 90 long and the head
// reaches 92 above the ground.
void drawAnimal(QPainter &p, const QPointF &feet, qreal size, bool facingRight, const QColor &c)
{
    // A Corinthian frieze animal: long body, four legs, raised head.
    p.save();
    p.translate(feet);
    if (!facingRight)
        p.scale(-1, 1);
    p.setPen(QPen(c, size * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(c);
    p.drawEllipse(QRectF(-size * 0.45, -size * 0.62, size * 0.9, size * 0.32));
    p.drawLine(QPointF(-size * 0.35, -size * 0.35), QPointF(-size * 0.38, 0));
    p.drawLine(QPointF(-size * 0.22, -size * 0.35), QPointF(-size * 0.2, 0));
    p.drawLine(QPointF(size * 0.22, -size * 0.35), QPointF(size * 0.2, 0));
    p.drawLine(QPointF(size * 0.35, -size * 0.35), QPointF(size * 0.4, 0));
    p.drawLine(QPointF(size * 0.38, -size * 0.55), QPointF(size * 0.52, -size * 0.8));
    p.drawEllipse(QRectF(size * 0.44, -size * 0.92, size * 0.2, size * 0.14));
    p.drawLine(QPointF(-size * 0.44, -size * 0.5), QPointF(-size * 0.6, -size * 0.3));
    p.restore();
}

} // namespace

// Registers the font files with Qt, which needs the application object to exist. The result tells
// whether the regular serif face was loaded; the other files are optional, and a missing one
// changes neither the result nor the loading of the rest.
bool loadFonts(const QString &fontDir)
{
    const QDir dir(fontDir);
    bool serifFound = false;
    const QStringList files = { "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf",
        "DejaVuSerif-BoldItalic.ttf", "DejaVuSerifCondensed.ttf", "DejaVuSerifCondensed-Bold.ttf",
        "DejaVuSans.ttf", "DejaVuSans-Bold.ttf" };
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        // Qt returns -1 for a file it can't read or use.
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        // The regular file of each family supplies the name. The bold and italic files need no
        // name of their own: once registered, Qt selects them by the weight and slant that face()
        // sets.
        if (file == QLatin1String("DejaVuSerif.ttf")) {
            g_serifFamily = families.first();
            serifFound = true;
        } else if (file == QLatin1String("DejaVuSerifCondensed.ttf")) {
            g_serifCondensedFamily = families.first();
        } else if (file == QLatin1String("DejaVuSans.ttf")) {
            g_sansFamily = families.first();
        }
    }
    return serifFound;
}

QFont serif(int pixelSize, bool bold, bool italic)
{
    return face(g_serifFamily, pixelSize, bold, italic);
}

QFont serifCondensed(int pixelSize, bool bold)
{
    QFont f = face(g_serifCondensedFamily, pixelSize, bold, false);
    // Where both names are the same, the name can't tell the narrow face from the normal one, so
    // the stretch asks for it instead.
    if (g_serifCondensedFamily == g_serifFamily)
        f.setStretch(QFont::Condensed);
    return f;
}

QFont sans(int pixelSize, bool bold)
{
    return face(g_sansFamily, pixelSize, bold, false);
}

// Tries the sizes downwards one pixel at a time and takes the first at which the text fits. With
// 24 and 5 it measures 24 down to 6; 5 is then returned unmeasured, so at the smallest size the
// text may still be wider than asked. A maxSize at or below minSize also yields minSize.
int fittingSize(const QFont &base, const QString &text, qreal width, int maxSize, int minSize)
{
    for (int size = maxSize; size > minSize; --size) {
        QFont f = base;
        f.setPixelSize(size);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width)
            return size;
    }
    return minSize;
}

// The opaque variant merely starts out white; its format has an alpha channel all the same. One of
// the two fills is needed in either case, because a new QImage holds undefined pixels.
QImage canvas(int width, int height, bool opaque)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    return image;
}

// The hints come after painter.begin(), which resets the painter to its default state and would
// drop hints set earlier. Ending the painter is left to the caller.
void begin(QPainter &painter, QPaintDevice *device)
{
    painter.begin(device);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Lays soft round blotches over a flat base colour. The clip is intersected with the caller's, so
// blotches centred near the edge are cut off at the rectangle and an outer clip stays in force.
// The generator is built anew from the seed in each call, and the blotches share it, so another
// draw in the loop would shift those that follow.
void fillParchment(QPainter &p, const QRectF &r, const QColor &base, int seed)
{
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.fillRect(r, base);
    Random random(seed);
    p.setPen(Qt::NoPen);
    const int blotches = 14;
    for (int i = 0; i < blotches; ++i) {
        const QPointF centre(random.between(r.left(), r.right()), random.between(r.top(), r.bottom()));
        // Measured on the longer side: on a 400 by 200 sheet the bounds 0.12 and 0.35 stand for
        // radii of 48 and 140.
        const qreal radius = random.between(0.12, 0.35) * std::max(r.width(), r.height());
        QRadialGradient g(centre, radius);
        const bool darker = random.next() < 0.6;
        const QColor tint = darker ? colour::parchmentDark : colour::marble;
        g.setColorAt(0.0, withAlpha(tint, darker ? 70 : 60));
        // Fades the same tint to nothing at the radius where the ellipse ends, so no edge shows.
        g.setColorAt(1.0, withAlpha(tint, 0));
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    }
    p.restore();
}

// Works like fillParchment(), but over a vertical gradient, with blots sized by the width alone
// and flattened to 70 percent of their height. A tall wall therefore gets no larger blots than a
// low one of the same width.
void fillPlaster(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, int seed)
{
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, bottom);
    p.fillRect(r, g);
    Random random(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 10; ++i) {
        const QPointF centre(random.between(r.left(), r.right()), random.between(r.top(), r.bottom()));
        const qreal radius = random.between(0.1, 0.3) * r.width();
        QRadialGradient blot(centre, radius);
        blot.setColorAt(0.0, withAlpha(random.next() < 0.5 ? colour::marble : colour::parchmentDark, 55));
        blot.setColorAt(1.0, withAlpha(colour::marble, 0));
        p.setBrush(blot);
        p.drawEllipse(centre, radius, radius * 0.7);
    }
    p.restore();
}

// The radius is half the diagonal, so the corners get the full alpha. For 300 by 400 it is 250:
// the middle stays clear up to 137.5 from the centre, and the middle of a long side, 150 away,
// gets about a ninth of the alpha. Passing the gradient straight to fillRect() leaves the
// painter's pen and brush alone, so nothing needs saving.
void drawVignette(QPainter &p, const QRectF &r, int alpha)
{
    QRadialGradient g(r.center(), std::hypot(r.width(), r.height()) / 2);
    g.setColorAt(0.55, QColor(60, 30, 10, 0));
    g.setColorAt(1.0, QColor(60, 30, 10, alpha));
    p.fillRect(r, g);
}

// Draws one unbroken line that rises, turns inwards and returns to the base line once per period,
// on a grid of five units across the band. In a band of 100 by 10 the unit is 2 and the period 8,
// so 12 keys fit and the 4 left over are shared between the ends. The band needs a height above
// zero, since the period divides its width.
void drawMeanderBand(QPainter &p, const QRectF &band, const QColor &line, const QColor &ground, bool vertical)
{
    p.save();
    QRectF b = band;
    // A vertical band is drawn as a horizontal one in a frame turned by 90 degrees about the
    // band's centre. Width and height change places, so the code below has one case to handle.
    if (vertical) {
        // Draw a horizontal band into the rotated frame.
        p.translate(band.center());
        p.rotate(90);
        b = QRectF(-band.height() / 2, -band.width() / 2, band.height(), band.width());
    }
    p.fillRect(b, ground);
    const qreal u = b.height() / 5.0;
    const qreal period = 4 * u;
    // At least one key is drawn even in a band shorter than a period; the clip then cuts it off.
    const int periods = std::max(1, int(b.width() / period));
    // Centres the row of keys. A key covers units 1 to 4 of its period, so its middle is at 2.5
    // while the period's is at 2; the half unit taken off makes up for that.
    const qreal x0 = b.left() + (b.width() - periods * period) / 2 - u / 2;
    auto y = [&](int row) { return b.top() + u + row * u; };
    QPainterPath path;
    path.moveTo(b.left(), y(3));
    for (int j = 0; j < periods; ++j) {
        const qreal ox = x0 + j * period;
        // Within a period the line climbs from row 3 to row 0, runs right, drops to row 2, steps
        // back left, climbs to row 1, steps back again and drops to row 3. The next period carries
        // on from there along the base line.
        path.lineTo(ox + 1 * u, y(3));
        path.lineTo(ox + 1 * u, y(0));
        path.lineTo(ox + 4 * u, y(0));
        path.lineTo(ox + 4 * u, y(2));
        path.lineTo(ox + 3 * u, y(2));
        path.lineTo(ox + 3 * u, y(1));
        path.lineTo(ox + 2 * u, y(1));
        path.lineTo(ox + 2 * u, y(3));
    }
    path.lineTo(b.right(), y(3));
    // Set in the possibly rotated frame, so it matches the band in both directions. It cuts off
    // the square line ends and any key that reaches past the band.
    p.setClipRect(b, Qt::IntersectClip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, u * 0.55, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(line, std::max(1.0, u * 0.3)));
    p.drawLine(QPointF(b.left(), b.top() + u * 0.3), QPointF(b.right(), b.top() + u * 0.3));
    p.drawLine(QPointF(b.left(), b.bottom() - u * 0.3), QPointF(b.right(), b.bottom() - u * 0.3));
    p.restore();
}

// Eight petals are set 45 degrees apart by turning the frame about the centre. Their inner ends
// lie at a quarter of the radius, so the heart, with 0.3 of the radius and painted last, covers
// them.
void drawRosette(QPainter &p, const QPointF &centre, qreal radius, const QColor &petal, const QColor &heart)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 45.0);
        p.drawEllipse(QRectF(-radius * 0.22, -radius, radius * 0.44, radius * 0.75));
        p.restore();
    }
    p.setBrush(heart);
    p.drawEllipse(centre, radius * 0.3, radius * 0.3);
    p.restore();
}

// The four bands stop short of the corners by the thickness t, which leaves a square for a rosette
// at each one. For a frame of 200 by 100 with t = 10 the horizontal bands are 180 long, the
// vertical ones 80. The frame has to be larger than 2t both ways for the bands to have a length.
void drawMeanderFrame(QPainter &p, const QRectF &outer, qreal t, const QColor &line, const QColor &ground)
{
    drawMeanderBand(p, QRectF(outer.left() + t, outer.top(), outer.width() - 2 * t, t), line, ground);
    drawMeanderBand(p, QRectF(outer.left() + t, outer.bottom() - t, outer.width() - 2 * t, t), line, ground);
    drawMeanderBand(p, QRectF(outer.left(), outer.top() + t, t, outer.height() - 2 * t), line, ground, true);
    drawMeanderBand(
        p, QRectF(outer.right() - t, outer.top() + t, t, outer.height() - 2 * t), line, ground, true);
    const QList<QPointF> corners = { outer.topLeft(), QPointF(outer.right() - t, outer.top()),
        QPointF(outer.left(), outer.bottom() - t), QPointF(outer.right() - t, outer.bottom() - t) };
    for (const QPointF &corner : corners) {
        const QRectF square(corner, QSizeF(t, t));
        p.fillRect(square, ground);
        drawRosette(p, square.center(), t * 0.38, line, colour::gold);
    }
}

// Sets squares as high as the rule, with gaps of 0.6 of that height. The loop condition admits
// whole squares alone: at 50 by 10 they start at 0, 16 and 32, and one at 48 would stick out. The
// height has to be above zero, because it gives the step that moves the loop on.
void drawDentilRule(QPainter &p, const QRectF &r, const QColor &c)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal step = r.height() * 1.6;
    for (qreal x = r.left(); x + r.height() <= r.right(); x += step)
        p.drawRect(QRectF(x, r.top(), r.height(), r.height()));
    p.restore();
}

// Splits the rectangle's height into a 5.5 percent abacus, a 5 percent echinus and the shaft. The
// abacus takes the full width, the shaft's foot 80 percent and its top 78 percent of the foot: at
// 100 by 400 that is 100, 80 and 62.4 wide. The shaft reaches the bottom edge, as this column has
// no base.
void drawDoricColumn(QPainter &p, const QRectF &r, const QColor &stoneColour, const QColor &shade)
{
    p.save();
    const qreal abacusH = r.height() * 0.055;
    const qreal echinusH = r.height() * 0.05;
    const qreal baseW = r.width() * 0.8;
    const qreal topW = baseW * 0.78;
    const qreal cx = r.center().x();
    const QRectF abacus(r.left(), r.top(), r.width(), abacusH);
    QPainterPath echinus;
    echinus.moveTo(r.left() + r.width() * 0.04, r.top() + abacusH);
    echinus.lineTo(r.right() - r.width() * 0.04, r.top() + abacusH);
    echinus.quadTo(r.right() - r.width() * 0.06, r.top() + abacusH + echinusH, cx + topW / 2,
        r.top() + abacusH + echinusH);
    echinus.lineTo(cx - topW / 2, r.top() + abacusH + echinusH);
    echinus.quadTo(r.left() + r.width() * 0.06, r.top() + abacusH + echinusH, r.left() + r.width() * 0.04,
        r.top() + abacusH);
    const qreal shaftTop = r.top() + abacusH + echinusH;
    QPainterPath shaft;
    shaft.moveTo(cx - topW / 2, shaftTop);
    shaft.lineTo(cx + topW / 2, shaftTop);
    // The control point lies slightly outside the foot's width, so the side swells a little on its
    // way down instead of running straight. The left side below mirrors it about cx.
    shaft.quadTo(cx + baseW / 2 + r.width() * 0.02, r.top() + r.height() * 0.6, cx + baseW / 2, r.bottom());
    shaft.lineTo(cx - baseW / 2, r.bottom());
    shaft.quadTo(cx - baseW / 2 - r.width() * 0.02, r.top() + r.height() * 0.6, cx - topW / 2, shaftTop);
    const QColor outline = mix(shade, Qt::black, 0.35);
    // The shaft is painted first, then the echinus and the abacus, so that the upper parts cover
    // the ends of the flutes and the seams below them.
    strokeAndFill(p, shaft,
        roundShading(QRectF(cx - baseW / 2, r.top(), baseW, r.height()), stoneColour, shade), outline,
        std::max(0.6, r.width() * 0.02));
    p.setPen(QPen(withAlpha(shade, 200), std::max(0.5, r.width() * 0.025)));
    // Five lines divide the shaft into six strips. Top and foot are divided separately, so the
    // lines draw together upwards with the taper.
    for (int flute = 1; flute < 6; ++flute) {
        const qreal t = flute / 6.0;
        p.drawLine(
            QPointF(cx - topW / 2 + topW * t, shaftTop + 1), QPointF(cx - baseW / 2 + baseW * t, r.bottom()));
    }
    strokeAndFill(p, echinus, stoneColour, outline, std::max(0.6, r.width() * 0.02));
    p.setPen(QPen(outline, std::max(0.6, r.width() * 0.02)));
    p.setBrush(mix(stoneColour, Qt::white, 0.2));
    p.drawRect(abacus);
    p.restore();
}

// Unlike the Doric column the shaft here is straight, so a plain rectangle will do. The capital
// takes the top 10 percent of the height and the base the bottom 7 percent; the shaft fills what
// is left between them.
void drawIonicColumn(QPainter &p, const QRectF &r, const QColor &stoneColour, const QColor &shade)
{
    p.save();
    const QColor outline = mix(shade, Qt::black, 0.35);
    const qreal lineWidth = std::max(0.6, r.width() * 0.025);
    const qreal shaftW = r.width() * 0.58;
    const qreal cx = r.center().x();
    const qreal capitalH = r.height() * 0.1;
    const qreal baseH = r.height() * 0.07;
    const QRectF shaft(cx - shaftW / 2, r.top() + capitalH, shaftW, r.height() - capitalH - baseH);
    p.setPen(QPen(outline, lineWidth));
    p.setBrush(roundShading(shaft, stoneColour, shade));
    p.drawRect(shaft);
    p.setPen(QPen(withAlpha(shade, 210), lineWidth));
    for (int flute = 1; flute < 7; ++flute) {
        const qreal x = shaft.left() + shaft.width() * flute / 7.0;
        p.drawLine(QPointF(x, shaft.top() + 2), QPointF(x, shaft.bottom() - 2));
    }
    // Base: two tori on a plinth.
    p.setPen(QPen(outline, lineWidth));
    p.setBrush(stoneColour);
    // The upper torus is 0.45 of the base's height and the lower one starts at 0.4, so they
    // overlap and no gap shows. The lower one ends exactly at the rectangle's bottom edge.
    p.drawRoundedRect(QRectF(cx - shaftW * 0.62, shaft.bottom(), shaftW * 1.24, baseH * 0.45), 3, 3);
    p.drawRoundedRect(
        QRectF(cx - shaftW * 0.72, shaft.bottom() + baseH * 0.4, shaftW * 1.44, baseH * 0.6), 3, 3);
    // Capital: abacus, echinus and the two volutes.
    const QRectF abacus(r.left() + r.width() * 0.08, r.top(), r.width() * 0.84, capitalH * 0.25);
    p.drawRect(abacus);
    const QRectF echinus(r.left() + r.width() * 0.05, abacus.bottom(), r.width() * 0.9, capitalH * 0.4);
    p.drawRoundedRect(echinus, 4, 4);
    const qreal vr = capitalH * 0.38;
    for (int side : { -1, 1 }) {
        // Places the volute so that its outer edge lines up with the end of the echinus, 0.45 of
        // the width from the axis. The side factor mirrors both this centre and the spiral's x.
        const QPointF centre(cx + side * (r.width() * 0.45 - vr), echinus.bottom());
        p.setBrush(stoneColour);
        p.drawEllipse(centre, vr, vr);
        QPainterPath spiral;
        // The 41 points advance by 0.4 radians each, 16 radians or about two and a half turns in
        // all. Meanwhile the radius shrinks evenly from the full vr to about a tenth of it, 4/44,
        // so the line stops just short of the centre.
        for (int i = 0; i <= 40; ++i) {
            const qreal a = i * 0.4;
            const qreal rr = vr * (1.0 - i / 44.0);
            const QPointF pt(centre.x() + side * rr * std::cos(a), centre.y() + rr * std::sin(a));
            if (i == 0)
                spiral.moveTo(pt);
            else
                spiral.lineTo(pt);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(spiral);
    }
    p.restore();
}

// Divides the height into a 20 percent pediment, a 16 percent entablature, the columns and 10
// percent of steps; at a height of 500 the columns stand between 180 and 450. It paints from the
// back forwards: the dark wall, then the columns, then the entablature and pediment over their
// tops. There has to be at least one column, since the count divides the span.
void drawTemple(QPainter &p, const QRectF &r, int columns, const QColor &stoneColour, const QColor &shade)
{
    p.save();
    const QColor outline = mix(shade, Qt::black, 0.4);
    const qreal lw = std::max(0.6, r.width() * 0.004);
    const qreal pedimentH = r.height() * 0.2;
    const qreal entablatureH = r.height() * 0.16;
    const qreal stepsH = r.height() * 0.1;
    const qreal columnsTop = r.top() + pedimentH + entablatureH;
    const qreal columnsBottom = r.bottom() - stepsH;
    // Steps.
    p.setPen(QPen(outline, lw));
    for (int step = 0; step < 3; ++step) {
        // The lowest step has the full width and each one above is set in by another 1.2 percent
        // per side: 0, 12 and 24 at a width of 1000.
        const qreal inset = (2 - step) * r.width() * 0.012;
        const qreal top = columnsBottom + step * stepsH / 3;
        p.setBrush(mix(stoneColour, shade, 0.15 * step));
        p.drawRect(QRectF(r.left() + inset, top, r.width() - 2 * inset, stepsH / 3));
    }
    // Cella wall in the shade behind the colonnade.
    const qreal colonnadeInset = r.width() * 0.05;
    p.setBrush(mix(shade, Qt::black, 0.15));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(
        r.left() + colonnadeInset, columnsTop, r.width() - 2 * colonnadeInset, columnsBottom - columnsTop));
    // Columns.
    const qreal span = r.width() - 2 * colonnadeInset;
    // Gaps are 0.6 of a column wide, so n columns and n - 1 gaps make 1.6n - 0.6 column widths.
    // For a width of 1000 and six columns the span of 900 gives columns of 100 at a pitch of 160,
    // and the last ends at 950, exactly on the right inset.
    const qreal columnW = span / (columns * 1.6 - 0.6);
    for (int i = 0; i < columns; ++i) {
        const qreal left = r.left() + colonnadeInset + i * columnW * 1.6;
        // The rectangle is a tenth wider on both sides than the column's share of the span, so the
        // abacus juts into the gaps while the shaft's foot stays within the share.
        drawDoricColumn(p,
            QRectF(left - columnW * 0.1, columnsTop, columnW * 1.2, columnsBottom - columnsTop), stoneColour,
            shade);
    }
    // Entablature: architrave and the frieze of triglyphs and metopes.
    const QRectF architrave(r.left() + colonnadeInset * 0.6, r.top() + pedimentH + entablatureH * 0.45,
        r.width() - colonnadeInset * 1.2, entablatureH * 0.55);
    const QRectF frieze(architrave.left(), r.top() + pedimentH, architrave.width(), entablatureH * 0.45);
    p.setPen(QPen(outline, lw));
    p.setBrush(stoneColour);
    p.drawRect(architrave);
    p.setBrush(mix(stoneColour, shade, 0.3));
    p.drawRect(frieze);
    // This value is the number of metopes; the loop draws one triglyph more, so the frieze starts
    // and ends with a triglyph. Six columns give 11 metopes and 12 triglyphs, 23 fields of equal
    // width tw.
    const int triglyphs = columns * 2 - 1;
    const qreal tw = frieze.width() / (triglyphs * 2.0 + 1);
    for (int i = 0; i <= triglyphs; ++i) {
        const QRectF tri(frieze.left() + i * 2 * tw, frieze.top(), tw, frieze.height());
        p.setBrush(mix(colour::aegean, shade, 0.35));
        p.drawRect(tri);
        if (i < triglyphs) {
            const QRectF metope(tri.right(), frieze.top(), tw, frieze.height());
            p.setBrush(mix(colour::terracottaLight, stoneColour, 0.55));
            p.drawRect(metope);
        }
    }
    // Pediment.
    QPainterPath pediment;
    pediment.moveTo(r.left(), r.top() + pedimentH);
    pediment.lineTo(r.center().x(), r.top());
    pediment.lineTo(r.right(), r.top() + pedimentH);
    pediment.closeSubpath();
    strokeAndFill(p, pediment, stoneColour, outline, lw * 1.5);
    QPainterPath tympanum;
    const qreal inset = pedimentH * 0.22;
    tympanum.moveTo(r.left() + inset * 3, r.top() + pedimentH - inset * 0.5);
    tympanum.lineTo(r.center().x(), r.top() + inset * 1.2);
    tympanum.lineTo(r.right() - inset * 3, r.top() + pedimentH - inset * 0.5);
    tympanum.closeSubpath();
    strokeAndFill(p, tympanum, mix(colour::aegean, stoneColour, 0.45), outline, lw);
    // Acroteria.
    p.setBrush(colour::terracotta);
    p.setPen(Qt::NoPen);
    // This rosette stands on the tip of the pediment and rises 0.19 of the pediment's height above
    // the rectangle, so the caller has to leave room there.
    drawRosette(p, QPointF(r.center().x(), r.top() - pedimentH * 0.05), pedimentH * 0.14, colour::terracotta,
        colour::gold);
    p.restore();
}

// A long hall under a hipped roof: roof, beam and dark back wall first, then the columns before
// the wall, and the step last over their feet.
void drawStoa(QPainter &p, const QRectF &r, int columns, const QColor &stoneColour, const QColor &shade)
{
    p.save();
    const QColor outline = mix(shade, Qt::black, 0.4);
    const qreal lw = std::max(0.6, r.width() * 0.003);
    const qreal roofH = r.height() * 0.16;
    const qreal beamH = r.height() * 0.1;
    const qreal stepsH = r.height() * 0.08;
    QPainterPath roof;
    roof.moveTo(r.left(), r.top() + roofH);
    roof.lineTo(r.left() + r.width() * 0.04, r.top());
    roof.lineTo(r.right() - r.width() * 0.04, r.top());
    roof.lineTo(r.right(), r.top() + roofH);
    roof.closeSubpath();
    strokeAndFill(p, roof, colour::terracotta, outline, lw);
    p.setPen(QPen(outline, lw));
    p.setBrush(stoneColour);
    p.drawRect(QRectF(r.left(), r.top() + roofH, r.width(), beamH));
    const qreal top = r.top() + roofH + beamH;
    const qreal bottom = r.bottom() - stepsH;
    p.setPen(Qt::NoPen);
    p.setBrush(mix(shade, Qt::black, 0.2));
    p.drawRect(QRectF(r.left() + 2, top, r.width() - 4, bottom - top));
    // Each column stands in the middle of its own bay, two column widths wide. At a width of 400
    // with four columns the column is 50 wide and they start at 25, 125, 225 and 325.
    const qreal columnW = r.width() / (columns * 2.0);
    for (int i = 0; i < columns; ++i)
        drawDoricColumn(
            p, QRectF(r.left() + columnW * (0.5 + 2 * i), top, columnW, bottom - top), stoneColour, shade);
    p.setPen(QPen(outline, lw));
    p.setBrush(stoneColour);
    // The step extends three units past the rectangle on either side.
    p.drawRect(QRectF(r.left() - 3, bottom, r.width() + 6, stepsH));
    p.restore();
}

// Paints handles, body, decoration, highlight and outline in that order. The body hides the
// handles' inner ends, and the decoration is laid on in plain full-width strips that the clip
// trims to the curve of the vase.
void drawAmphora(QPainter &p, const QRectF &r, VaseStyle style)
{
    p.save();
    const QPainterPath body = amphoraBody(r);
    const QColor clay = style == VaseStyle::Corinthian ? QColor(0xE9, 0xD0, 0xA0) : colour::terracottaLight;
    const QColor glaze = colour::blackFigure;
    // Handles behind the body.
    p.setBrush(Qt::NoBrush);
    const qreal handleW = r.width() * 0.06;
    p.setPen(QPen(style == VaseStyle::Corinthian ? mix(clay, glaze, 0.3) : glaze, handleW, Qt::SolidLine,
        Qt::RoundCap));
    for (int side : { -1, 1 }) {
        // Mirrors x for the left handle, so both come from one set of numbers.
        const auto ux = [&](qreal x) { return side > 0 ? x : 1.0 - x; };
        QPainterPath handle;
        handle.moveTo(at(r, ux(0.6), 0.09));
        handle.cubicTo(at(r, ux(0.8), 0.07), at(r, ux(0.84), 0.2), at(r, ux(0.76), 0.32));
        p.drawPath(handle);
    }
    QRadialGradient round(at(r, 0.38, 0.4), r.width() * 0.7);
    round.setColorAt(0.0, mix(clay, Qt::white, 0.25));
    round.setColorAt(1.0, mix(clay, Qt::black, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(round);
    p.drawPath(body);
    // From here to the restore() paint reaches the body alone, so bands and figures needn't follow
    // the outline.
    p.setClipPath(body, Qt::IntersectClip);
    if (style == VaseStyle::Corinthian) {
        // Friezes of animals and rosettes on pale clay.
        const QColor paint(0x5A, 0x2E, 0x18);
        for (qreal y : { 0.3, 0.5, 0.68 })
            p.fillRect(QRectF(at(r, 0, y), QSizeF(r.width(), r.height() * 0.012)), paint);
        // The feet stand at 0.485, just above the line at 0.5, and the smaller animals of the next
        // row likewise at 0.665 above 0.68. The facing alternates within a row, and the two rows
        // begin with opposite directions.
        for (int i = 0; i < 3; ++i)
            drawAnimal(p, at(r, 0.3 + i * 0.22, 0.485), r.width() * 0.2, i % 2 == 0, paint);
        for (int i = 0; i < 4; ++i)
            drawAnimal(p, at(r, 0.27 + i * 0.16, 0.665), r.width() * 0.14, i % 2 == 1, paint);
        for (int i = 0; i < 5; ++i)
            drawRosette(p, at(r, 0.2 + i * 0.15, 0.345), r.width() * 0.025, paint, clay);
        p.fillRect(QRectF(at(r, 0, 0.78), QSizeF(r.width(), r.height() * 0.22)), paint);
        p.fillRect(QRectF(at(r, 0, 0.0), QSizeF(r.width(), r.height() * 0.23)), mix(paint, clay, 0.15));
    } else if (style == VaseStyle::BlackFigure) {
        // Glaze covers the neck and everything from 0.64 down, which leaves the clay between 0.28
        // and 0.64 as the panel for the figures. The thin clay line at 0.8 lies on the glaze and
        // so has to follow it.
        p.fillRect(QRectF(at(r, 0, 0.0), QSizeF(r.width(), r.height() * 0.28)), glaze);
        p.fillRect(QRectF(at(r, 0, 0.64), QSizeF(r.width(), r.height() * 0.36)), glaze);
        // The panel: two figures meeting.
        drawWalker(p, at(r, 0.38, 0.615), r.height() * 0.26, 0.3, glaze);
        p.save();
        // The frame moves to the second figure's foot before it is mirrored, and the figure is
        // then drawn at the origin. With the steps swapped, the position would be mirrored as well
        // and the figure would land outside the vase.
        p.translate(at(r, 0.62, 0.615));
        p.scale(-1, 1);
        drawWalker(p, QPointF(0, 0), r.height() * 0.26, 0.7, glaze);
        p.restore();
        drawMeanderBand(p, QRectF(at(r, 0, 0.285), QSizeF(r.width(), r.height() * 0.045)), glaze, clay);
        p.fillRect(QRectF(at(r, 0, 0.8), QSizeF(r.width(), r.height() * 0.02)), clay);
    } else {
        // For the remaining style the colours change places: the whole body is glazed, and figure
        // and meander are painted in clay on it.
        p.fillRect(r, glaze);
        // Phase 0.5 gives drawWalker() a swing of zero, so this figure stands with its legs
        // together.
        drawWalker(p, at(r, 0.5, 0.62), r.height() * 0.28, 0.5, clay);
        drawMeanderBand(p, QRectF(at(r, 0, 0.64), QSizeF(r.width(), r.height() * 0.045)), clay, glaze);
        drawMeanderBand(p, QRectF(at(r, 0, 0.29), QSizeF(r.width(), r.height() * 0.04)), clay, glaze);
    }
    // A soft highlight for the round body.
    QRadialGradient shine(at(r, 0.35, 0.42), r.width() * 0.25);
    shine.setColorAt(0.0, QColor(255, 255, 255, 60));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(r, shine);
    p.restore();
    p.save();
    // Drawn after the restore() that lifts the clip; under the clip the outer half of the line
    // would be cut away.
    p.setPen(QPen(mix(glaze, clay, 0.2), std::max(0.6, r.width() * 0.012)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.restore();
}

// The neck goes down first and the ball over it: the neck ends at 0.3 of the height and the ball
// starts at 0.25, so the joint is hidden. The animal and the two bands follow under a clip to the
// ball, which lets the bands be plain strips across the full width.
void drawAryballos(QPainter &p, const QRectF &r)
{
    p.save();
    const QColor clay(0xE9, 0xD0, 0xA0);
    const QColor paint(0x5A, 0x2E, 0x18);
    const QRectF ball(at(r, 0.08, 0.25), QSizeF(r.width() * 0.84, r.height() * 0.75));
    p.setPen(QPen(paint, std::max(0.6, r.width() * 0.02)));
    p.setBrush(clay);
    p.drawRect(QRectF(at(r, 0.4, 0.1), QSizeF(r.width() * 0.2, r.height() * 0.2)));
    p.drawEllipse(QRectF(at(r, 0.22, 0.0), QSizeF(r.width() * 0.56, r.height() * 0.14)));
    QRadialGradient round(at(r, 0.4, 0.5), r.width() * 0.6);
    round.setColorAt(0.0, mix(clay, Qt::white, 0.3));
    round.setColorAt(1.0, mix(clay, Qt::black, 0.2));
    p.setBrush(round);
    p.drawEllipse(ball);
    QPainterPath clip;
    clip.addEllipse(ball);
    p.setClipPath(clip, Qt::IntersectClip);
    drawAnimal(p, at(r, 0.5, 0.72), r.width() * 0.5, true, paint);
    p.fillRect(QRectF(at(r, 0, 0.42), QSizeF(r.width(), r.height() * 0.02)), paint);
    p.fillRect(QRectF(at(r, 0, 0.78), QSizeF(r.width(), r.height() * 0.02)), paint);
    p.restore();
}

void drawCoin(QPainter &p, const QRectF &r, const QColor &metal, const QString &legend)
{
    p.save();
    // The gradient's centre is up and to the left of the coin's, which makes the disc look domed
    // and lit from that side.
    QRadialGradient g(at(r, 0.35, 0.3), r.width() * 0.8);
    g.setColorAt(0.0, mix(metal, Qt::white, 0.55));
    g.setColorAt(0.6, metal);
    g.setColorAt(1.0, mix(metal, Qt::black, 0.45));
    const QColor outline = mix(metal, Qt::black, 0.55);
    p.setPen(QPen(outline, std::max(0.7, r.width() * 0.03)));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(outline, 170), std::max(0.5, r.width() * 0.02), Qt::DotLine));
    p.drawEllipse(r.adjusted(r.width() * 0.09, r.height() * 0.09, -r.width() * 0.09, -r.height() * 0.09));
    // This one legend, matched exactly, gets the owl above small letters; other legends fill the
    // coin in large ones. On a coin of 100 the letters are 20 pixels high beside the owl and 50
    // alone. They are sized by the coin's height alone, so a longer legend isn't made smaller.
    if (legend == QStringLiteral("ΑΘΕ")) {
        drawOwl(p, QRectF(at(r, 0.3, 0.18), QSizeF(r.width() * 0.4, r.height() * 0.52)),
            mix(metal, outline, 0.5), mix(metal, Qt::white, 0.5));
        QFont f = serif(std::max(4, int(r.height() * 0.2)), true);
        p.setFont(f);
        p.setPen(outline);
        p.drawText(
            QRectF(at(r, 0.1, 0.66), QSizeF(r.width() * 0.8, r.height() * 0.24)), Qt::AlignCenter, legend);
    } else {
        QFont f = serif(std::max(4, int(r.height() * 0.5)), true);
        p.setFont(f);
        p.setPen(outline);
        p.drawText(r, Qt::AlignCenter, legend);
    }
    p.restore();
}

namespace {

// The lines of an inscription: the same number of letters on each line but the last.
QStringList steleLines(const QString &inscription, int lines)
{
    QString letters = inscription;
    // Words run on without gaps, as the letters are meant to fill a grid. This removes the plain
    // space and no other kind of white space.
    letters.remove(QLatin1Char(' '));
    QStringList rows;
    if (letters.isEmpty() || lines <= 0)
        return rows;
    // Rounds up, so the letters fit into the given number of lines: 23 letters on 5 lines give 5
    // per line and a last row of 3. Short texts may need fewer rows than asked, as 9 letters on 6
    // lines give 2 per line and 5 rows. With at least one letter the result is 1 or more, which
    // keeps the loop below moving.
    const qsizetype perLine = (letters.size() + lines - 1) / lines;
    for (qsizetype start = 0; start < letters.size(); start += perLine)
        rows << letters.mid(start, perLine);
    return rows;
}

} // namespace

// Paints the tapering slab, a fan of leaves as its crown and then the writing: readable letters
// where there is room, dashed lines otherwise.
void drawStele(QPainter &p, const QRectF &r, const QColor &stoneColour, int lines, const QString &inscription)
{
    p.save();
    const QColor outline = mix(stoneColour, Qt::black, 0.5);
    QPainterPath slab;
    slab.moveTo(at(r, 0.14, 0.2));
    slab.lineTo(at(r, 0.86, 0.2));
    slab.lineTo(at(r, 0.9, 1.0));
    slab.lineTo(at(r, 0.1, 1.0));
    slab.closeSubpath();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, mix(stoneColour, Qt::white, 0.25));
    g.setColorAt(1.0, mix(stoneColour, Qt::black, 0.2));
    strokeAndFill(p, slab, g, outline, std::max(0.6, r.width() * 0.02));
    // Palmette crown.
    p.setPen(Qt::NoPen);
    p.setBrush(mix(stoneColour, Qt::white, 0.1));
    // Seven leaves stand on one point near the slab's top edge and are turned by 22 degrees each,
    // from -66 to 66.
    for (int i = -3; i <= 3; ++i) {
        p.save();
        p.translate(at(r, 0.5, 0.21));
        p.rotate(i * 22.0);
        p.drawEllipse(QRectF(-r.width() * 0.06, -r.height() * 0.2, r.width() * 0.12, r.height() * 0.2));
        p.restore();
    }
    p.setPen(QPen(outline, std::max(0.5, r.width() * 0.015)));
    p.setBrush(Qt::NoBrush);
    // The outlines get a pass of their own: drawn together with the fills, each leaf's outline
    // would be partly covered by the next leaf.
    for (int i = -3; i <= 3; ++i) {
        p.save();
        p.translate(at(r, 0.5, 0.21));
        p.rotate(i * 22.0);
        p.drawEllipse(QRectF(-r.width() * 0.06, -r.height() * 0.2, r.width() * 0.12, r.height() * 0.2));
        p.restore();
    }
    // Carved lines of letters, each letter in its own cell of the grid.
    const QStringList rows = steleLines(inscription, lines);
    const qreal lineH = r.height() * 0.7 / std::max(1, lines);
    // Lines lower than 6 units are too small to read and get dashes, as does an empty inscription
    // at any size. With zero lines the other branch runs, and its loop draws nothing.
    if (lineH >= 6 && !rows.isEmpty()) {
        // The first row is the longest, so it sets the number of cells across. The shorter last
        // row keeps the same cell width and ends early, with its letters still in column.
        const qsizetype perLine = rows.first().size();
        const qreal rowWidth = r.width() * 0.64;
        const qreal cellW = rowWidth / qreal(perLine);
        // The letter size is bounded by the cell both ways. On a stele of 200 by 300 with 100
        // letters on 10 lines, a line is 21 high and a cell 12.8 wide; 14.7 from the height is the
        // smaller bound, so the font gets 14 pixels.
        QFont f = sans(std::max(4, int(std::min(lineH * 0.7, cellW * 1.2))), true);
        p.setFont(f);
        p.setPen(outline);
        for (int i = 0; i < rows.size(); ++i) {
            const QPointF rowAt = at(r, 0.18, 0.28 + i * 0.7 / lines);
            for (qsizetype j = 0; j < rows[i].size(); ++j) {
                const QRectF cell(rowAt.x() + j * cellW, rowAt.y(), cellW, lineH);
                // Clipping is off because a wide letter may reach past its cell.
                p.drawText(cell, Qt::AlignCenter | Qt::TextDontClip, rows[i].at(j));
            }
        }
    } else {
        p.setPen(QPen(outline, std::max(0.6, lineH * 0.45), Qt::DashLine, Qt::FlatCap));
        for (int i = 0; i < lines; ++i) {
            const qreal y = r.top() + r.height() * (0.3 + i * 0.68 / lines);
            p.drawLine(QPointF(r.left() + r.width() * 0.2, y), QPointF(r.right() - r.width() * 0.2, y));
        }
    }
    p.restore();
}

// The rolled and the open scroll share the colours and nothing else; the rolled one is finished in
// its own branch and returns from there.
void drawScroll(QPainter &p, const QRectF &r, bool rolled)
{
    p.save();
    const QColor papyrus(0xEF, 0xDC, 0xAE);
    const QColor edge(0x9A, 0x73, 0x3E);
    const qreal lw = std::max(0.6, r.width() * 0.02);
    if (rolled) {
        // A rolled scroll lying at a slant, tied with a red cord.
        p.translate(r.center());
        p.rotate(-28);
        // The length follows the diagonal, as the scroll lies at a slant, and the thickness
        // follows the shorter side: in a square of 100 it is about 110 long and 32 thick.
        const qreal len = std::hypot(r.width(), r.height()) * 0.78;
        const qreal thick = std::min(r.width(), r.height()) * 0.32;
        const QRectF tube(-len / 2, -thick / 2, len, thick);
        QLinearGradient g(tube.topLeft(), tube.bottomLeft());
        g.setColorAt(0.0, mix(papyrus, Qt::white, 0.3));
        g.setColorAt(0.5, papyrus);
        g.setColorAt(1.0, mix(papyrus, edge, 0.6));
        p.setPen(QPen(edge, lw));
        p.setBrush(g);
        p.drawRoundedRect(tube, thick / 2, thick / 2);
        p.setBrush(mix(papyrus, edge, 0.4));
        p.drawEllipse(QRectF(tube.right() - thick * 0.5, tube.top(), thick * 0.5, thick));
        p.setPen(QPen(colour::terracotta, lw * 1.6));
        p.drawLine(QPointF(-thick * 0.1, tube.top()), QPointF(-thick * 0.1, tube.bottom()));
        p.drawLine(QPointF(-thick * 0.1, tube.bottom()), QPointF(-thick * 0.5, tube.bottom() + thick * 0.4));
        p.drawLine(QPointF(-thick * 0.1, tube.bottom()), QPointF(thick * 0.3, tube.bottom() + thick * 0.45));
        // The early return needs its own restore(), or the slanted frame would stay on the
        // caller's painter.
        p.restore();
        return;
    }
    const qreal rollW = r.width() * 0.12;
    // The sheet reaches 0.4 of a roll's width under each roll, so no gap shows where they meet. It
    // has to be painted before the rolls.
    const QRectF sheet(
        r.left() + rollW * 0.6, r.top() + r.height() * 0.12, r.width() - rollW * 1.2, r.height() * 0.76);
    p.setPen(QPen(edge, lw));
    p.setBrush(papyrus);
    p.drawRect(sheet);
    for (qreal x : { r.left(), r.right() - rollW }) {
        const QRectF roll(x, r.top(), rollW, r.height());
        QLinearGradient g(roll.topLeft(), roll.topRight());
        g.setColorAt(0.0, mix(papyrus, edge, 0.6));
        g.setColorAt(0.5, mix(papyrus, Qt::white, 0.3));
        g.setColorAt(1.0, mix(papyrus, edge, 0.6));
        p.setBrush(g);
        p.drawRoundedRect(roll, rollW / 2, rollW / 3);
    }
    p.setPen(
        QPen(withAlpha(colour::ink, 200), std::max(0.6, r.height() * 0.03), Qt::SolidLine, Qt::RoundCap));
    // Two columns of text start at 10 and 56 percent of the sheet and are 36 percent wide. The
    // fifth line is shorter, like the end of a paragraph.
    for (int column = 0; column < 2; ++column) {
        const qreal left = sheet.left() + sheet.width() * (0.1 + column * 0.46);
        for (int i = 0; i < 5; ++i) {
            const qreal y = sheet.top() + sheet.height() * (0.18 + i * 0.16);
            const qreal len = sheet.width() * (i == 4 ? 0.22 : 0.36);
            p.drawLine(QPointF(left, y), QPointF(left + len, y));
        }
    }
    p.restore();
}

// As in drawScroll(), the rolled form is a tube about the rectangle's centre, finished in its own
// branch with its own restore(). The open form paints the whole sheet as sea and lays the land
// over it.
void drawMap(QPainter &p, const QRectF &r, bool rolled)
{
    p.save();
    const QColor paper(0xF1, 0xE2, 0xBC);
    const QColor edge(0x8A, 0x62, 0x30);
    const qreal lw = std::max(0.6, r.width() * 0.02);
    if (rolled) {
        p.translate(r.center());
        p.rotate(25);
        const qreal len = std::hypot(r.width(), r.height()) * 0.75;
        const qreal thick = std::min(r.width(), r.height()) * 0.36;
        const QRectF tube(-len / 2, -thick / 2, len, thick);
        QLinearGradient g(tube.topLeft(), tube.bottomLeft());
        g.setColorAt(0.0, mix(paper, Qt::white, 0.3));
        g.setColorAt(0.45, paper);
        // The stops lie close together here, so the sea and land colours appear as narrow stripes
        // along the tube, as if part of the drawing showed on the outside.
        g.setColorAt(0.5, colour::aegeanLight);
        g.setColorAt(0.62, colour::oliveLight);
        g.setColorAt(1.0, mix(paper, edge, 0.5));
        p.setPen(QPen(edge, lw));
        p.setBrush(g);
        p.drawRoundedRect(tube, thick / 3, thick / 3);
        p.setBrush(mix(paper, edge, 0.3));
        p.drawEllipse(QRectF(tube.left(), tube.top(), thick * 0.45, thick));
        p.restore();
        return;
    }
    const QRectF sheet
        = r.adjusted(r.width() * 0.04, r.height() * 0.06, -r.width() * 0.04, -r.height() * 0.06);
    p.setPen(QPen(edge, lw));
    p.setBrush(colour::aegeanLight);
    p.drawRect(sheet);
    // The land runs past the sheet, from -0.05 to 1.05 in places; the clip gives it a straight cut
    // at the edge.
    p.setClipRect(sheet, Qt::IntersectClip);
    // Two land masses joined by a narrow isthmus.
    QPainterPath north;
    north.moveTo(at(sheet, -0.05, 0.0));
    north.lineTo(at(sheet, 0.75, 0.0));
    north.cubicTo(at(sheet, 0.7, 0.2), at(sheet, 0.62, 0.3), at(sheet, 0.5, 0.38));
    north.cubicTo(at(sheet, 0.4, 0.36), at(sheet, 0.2, 0.3), at(sheet, -0.05, 0.34));
    north.closeSubpath();
    QPainterPath south;
    south.moveTo(at(sheet, 0.46, 0.42));
    south.cubicTo(at(sheet, 0.6, 0.5), at(sheet, 0.9, 0.55), at(sheet, 0.85, 0.85));
    south.cubicTo(at(sheet, 0.7, 1.05), at(sheet, 0.3, 1.05), at(sheet, 0.12, 0.8));
    south.cubicTo(at(sheet, 0.05, 0.6), at(sheet, 0.3, 0.46), at(sheet, 0.46, 0.42));
    QPainterPath isthmus;
    // The strip overlaps both land masses, whose nearest points lie at heights 0.38 and 0.42, so
    // the union below comes out as one piece.
    isthmus.addRect(QRectF(at(sheet, 0.46, 0.35), QSizeF(sheet.width() * 0.06, sheet.height() * 0.1)));
    p.setPen(QPen(mix(colour::olive, Qt::black, 0.3), lw * 0.7));
    p.setBrush(mix(colour::oliveLight, paper, 0.35));
    // Uniting the three shapes before drawing leaves one coast line around them. Drawn singly,
    // their outlines would cross the land at the joints.
    p.drawPath(north.united(isthmus).united(south));
    p.setPen(QPen(colour::terracotta, lw, Qt::DashLine));
    // The two legs of the dashed route meet at (0.49, 0.4) on the isthmus, where the dot is set
    // afterwards and covers the joint.
    p.drawLine(at(sheet, 0.1, 0.55), at(sheet, 0.49, 0.4));
    p.drawLine(at(sheet, 0.49, 0.4), at(sheet, 0.95, 0.3));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::terracotta);
    p.drawEllipse(at(sheet, 0.49, 0.4), sheet.width() * 0.045, sheet.width() * 0.045);
    p.restore();
}

void drawKouros(QPainter &p, const QRectF &r, const QColor &body, const QColor &shade)
{
    // An archaic kouros: frontal, fists by the thighs, the left foot a step forward.
    p.save();
    const QColor outline = mix(shade, Qt::black, 0.45);
    const qreal lw = std::max(0.6, r.width() * 0.018);
    // The gradient spans the whole figure and not the single part, so limbs, torso and head
    // painted with this brush share one light from the left.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, mix(body, Qt::white, 0.25));
    g.setColorAt(0.55, body);
    g.setColorAt(1.0, shade);
    p.setPen(QPen(outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawRect(QRectF(at(r, 0.2, 0.95), QSizeF(r.width() * 0.6, r.height() * 0.05)));
    // Legs.
    QPainterPath left;
    // The legs are two separate outlines and not mirror images, since the feet differ; a change to
    // one doesn't carry over to the other.
    left.moveTo(at(r, 0.355, 0.52));
    left.cubicTo(at(r, 0.35, 0.62), at(r, 0.36, 0.68), at(r, 0.37, 0.73));
    left.cubicTo(at(r, 0.35, 0.82), at(r, 0.35, 0.88), at(r, 0.36, 0.93));
    left.lineTo(at(r, 0.3, 0.955));
    left.lineTo(at(r, 0.45, 0.955));
    left.lineTo(at(r, 0.44, 0.93));
    left.cubicTo(at(r, 0.46, 0.86), at(r, 0.47, 0.8), at(r, 0.465, 0.73));
    left.cubicTo(at(r, 0.48, 0.66), at(r, 0.5, 0.6), at(r, 0.5, 0.54));
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(at(r, 0.645, 0.52));
    right.cubicTo(at(r, 0.65, 0.62), at(r, 0.64, 0.68), at(r, 0.63, 0.73));
    right.cubicTo(at(r, 0.65, 0.82), at(r, 0.63, 0.88), at(r, 0.62, 0.93));
    right.lineTo(at(r, 0.65, 0.955));
    right.lineTo(at(r, 0.54, 0.955));
    right.lineTo(at(r, 0.545, 0.93));
    right.cubicTo(at(r, 0.535, 0.86), at(r, 0.53, 0.8), at(r, 0.535, 0.73));
    right.cubicTo(at(r, 0.52, 0.66), at(r, 0.5, 0.6), at(r, 0.5, 0.54));
    right.closeSubpath();
    // The left leg goes on last so that it overlaps the right one and seems to stand in front.
    p.drawPath(right);
    p.drawPath(left);
    // Long hair falling behind the shoulders.
    p.setBrush(mix(shade, outline, 0.25));
    // Painted before torso and head, which then cover its middle and leave the hair showing at the
    // sides of the neck.
    p.drawRoundedRect(QRectF(at(r, 0.385, 0.05), QSizeF(r.width() * 0.23, r.height() * 0.15)), 4, 4);
    // Torso.
    p.setBrush(g);
    QPainterPath torso;
    torso.moveTo(at(r, 0.44, 0.165));
    torso.cubicTo(at(r, 0.34, 0.17), at(r, 0.27, 0.175), at(r, 0.27, 0.21));
    torso.cubicTo(at(r, 0.3, 0.3), at(r, 0.37, 0.36), at(r, 0.37, 0.45));
    torso.lineTo(at(r, 0.35, 0.53));
    torso.lineTo(at(r, 0.65, 0.53));
    torso.lineTo(at(r, 0.63, 0.45));
    torso.cubicTo(at(r, 0.63, 0.36), at(r, 0.7, 0.3), at(r, 0.73, 0.21));
    torso.cubicTo(at(r, 0.73, 0.175), at(r, 0.66, 0.17), at(r, 0.56, 0.165));
    torso.closeSubpath();
    p.drawPath(torso);
    // Arms hanging close to the body, fists closed.
    for (int side : { -1, 1 }) {
        // Here the left arm, side -1, uses the numbers as written and the right one the mirrored
        // x; in drawAmphora() it is the other way round.
        const auto ux = [&](qreal x) { return side < 0 ? x : 1.0 - x; };
        QPainterPath arm;
        arm.moveTo(at(r, ux(0.27), 0.2));
        arm.cubicTo(at(r, ux(0.235), 0.26), at(r, ux(0.25), 0.4), at(r, ux(0.27), 0.49));
        arm.lineTo(at(r, ux(0.33), 0.49));
        arm.cubicTo(at(r, ux(0.33), 0.42), at(r, ux(0.31), 0.3), at(r, ux(0.32), 0.23));
        arm.closeSubpath();
        p.drawPath(arm);
        // A rectangle is placed by its left edge, so its mirror image has to allow for the width
        // as well: 1 - 0.265 - 0.07 = 0.665.
        p.drawEllipse(
            QRectF(at(r, side < 0 ? 0.265 : 0.665, 0.48), QSizeF(r.width() * 0.07, r.height() * 0.045)));
    }
    // Neck and head.
    p.drawRect(QRectF(at(r, 0.455, 0.12), QSizeF(r.width() * 0.09, r.height() * 0.055)));
    p.drawEllipse(QRectF(at(r, 0.405, 0.02), QSizeF(r.width() * 0.19, r.height() * 0.115)));
    // Chest, belly and knees, cut shallow.
    if (r.height() > 80) {
        p.setPen(QPen(withAlpha(outline, 150), lw * 0.8));
        p.setBrush(Qt::NoBrush);
        // Angles count in sixteenths of a degree, counterclockwise from the right. From 200 over
        // 140 degrees is the lower part of the ellipse, a hanging curve for chest and belly; the
        // knees further down use 0 to 180, the upper half.
        p.drawArc(QRectF(at(r, 0.37, 0.22), QSizeF(r.width() * 0.13, r.height() * 0.06)), 200 * 16, 140 * 16);
        p.drawArc(QRectF(at(r, 0.5, 0.22), QSizeF(r.width() * 0.13, r.height() * 0.06)), 200 * 16, 140 * 16);
        p.drawLine(at(r, 0.5, 0.3), at(r, 0.5, 0.45));
        p.drawArc(QRectF(at(r, 0.4, 0.43), QSizeF(r.width() * 0.2, r.height() * 0.08)), 200 * 16, 140 * 16);
        p.drawArc(QRectF(at(r, 0.375, 0.7), QSizeF(r.width() * 0.08, r.height() * 0.03)), 0, 180 * 16);
        p.drawArc(QRectF(at(r, 0.545, 0.7), QSizeF(r.width() * 0.08, r.height() * 0.03)), 0, 180 * 16);
    }
    p.restore();
}

void drawOwl(QPainter &p, const QRectF &r, const QColor &body, const QColor &eyes)
{
    p.save();
    const QColor outline = mix(body, Qt::black, 0.5);
    const qreal lw = std::max(0.5, r.width() * 0.03);
    p.setPen(QPen(outline, lw));
    p.setBrush(body);
    p.drawEllipse(QRectF(at(r, 0.12, 0.3), QSizeF(r.width() * 0.76, r.height() * 0.66)));
    p.drawEllipse(QRectF(at(r, 0.18, 0.04), QSizeF(r.width() * 0.64, r.height() * 0.4)));
    // Two open triangles in one path. Qt closes them for the fill but not for the line, so no
    // stroke separates the tufts from the head.
    QPainterPath tufts;
    tufts.moveTo(at(r, 0.2, 0.14));
    tufts.lineTo(at(r, 0.16, 0.0));
    tufts.lineTo(at(r, 0.32, 0.08));
    tufts.moveTo(at(r, 0.8, 0.14));
    tufts.lineTo(at(r, 0.84, 0.0));
    tufts.lineTo(at(r, 0.68, 0.08));
    p.drawPath(tufts);
    p.setBrush(eyes);
    for (qreal x : { 0.36, 0.64 }) {
        // Both radii come from the width, so the eyes stay round in a rectangle that isn't square.
        p.drawEllipse(at(r, x, 0.24), r.width() * 0.13, r.width() * 0.13);
        p.setBrush(outline);
        p.drawEllipse(at(r, x, 0.24), r.width() * 0.05, r.width() * 0.05);
        // The pupil changed the brush, so it has to be set back before the second eye.
        p.setBrush(eyes);
    }
    QPainterPath beak;
    beak.moveTo(at(r, 0.46, 0.32));
    beak.lineTo(at(r, 0.54, 0.32));
    beak.lineTo(at(r, 0.5, 0.42));
    beak.closeSubpath();
    p.setBrush(colour::gold);
    p.drawPath(beak);
    p.setPen(QPen(outline, lw * 0.8));
    for (int i = 0; i < 3; ++i) {
        // Three rows of feather marks, each mark the lower half of an ellipse.
        const qreal y = 0.55 + i * 0.1;
        p.drawArc(QRectF(at(r, 0.3, y), QSizeF(r.width() * 0.18, r.height() * 0.06)), 180 * 16, 180 * 16);
        p.drawArc(QRectF(at(r, 0.52, y), QSizeF(r.width() * 0.18, r.height() * 0.06)), 180 * 16, 180 * 16);
    }
    p.restore();
}

void drawShip(QPainter &p, const QRectF &r, const QColor &hull, const QColor &sail)
{
    p.save();
    const QColor outline = mix(hull, Qt::black, 0.5);
    const qreal lw = std::max(0.6, r.width() * 0.008);
    // Oars.
    p.setPen(QPen(outline, lw));
    // Nine oars slant down and to the left. They start at 0.78, inside the hull's outline, and are
    // painted before it, so they seem to come out from under its lower edge at 0.86.
    for (int i = 0; i < 9; ++i) {
        const qreal x = 0.22 + i * 0.065;
        p.drawLine(at(r, x, 0.78), at(r, x - 0.05, 0.98));
    }
    QPainterPath body;
    body.moveTo(at(r, 0.02, 0.62));
    body.cubicTo(at(r, 0.1, 0.74), at(r, 0.2, 0.84), at(r, 0.3, 0.86));
    body.lineTo(at(r, 0.82, 0.86));
    body.cubicTo(at(r, 0.9, 0.84), at(r, 0.96, 0.74), at(r, 1.0, 0.56));
    body.lineTo(at(r, 0.94, 0.62));
    body.cubicTo(at(r, 0.9, 0.7), at(r, 0.86, 0.72), at(r, 0.8, 0.72));
    body.lineTo(at(r, 0.16, 0.72));
    body.closeSubpath();
    strokeAndFill(p, body, hull, outline, lw);
    p.setPen(QPen(colour::terracotta, lw * 2));
    p.drawLine(at(r, 0.18, 0.76), at(r, 0.84, 0.76));
    // The eye at the prow.
    p.setPen(QPen(outline, lw));
    p.setBrush(colour::marble);
    // Both radii are fractions of the width, 0.018 and 0.012, which keeps the eye an oval of the
    // same form whatever the rectangle's proportions.
    p.drawEllipse(at(r, 0.9, 0.74), r.width() * 0.018, r.width() * 0.012);
    // Mast, yard and sail.
    p.setPen(QPen(outline, lw * 1.5));
    // The mast is painted before the sail, which hides its middle. The yard follows at the end,
    // over the sail's upper edge.
    p.drawLine(at(r, 0.5, 0.72), at(r, 0.5, 0.05));
    QPainterPath canvas;
    canvas.moveTo(at(r, 0.28, 0.1));
    canvas.lineTo(at(r, 0.72, 0.1));
    canvas.cubicTo(at(r, 0.74, 0.3), at(r, 0.72, 0.5), at(r, 0.7, 0.6));
    canvas.lineTo(at(r, 0.3, 0.6));
    canvas.cubicTo(at(r, 0.28, 0.5), at(r, 0.26, 0.3), at(r, 0.28, 0.1));
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, mix(sail, Qt::black, 0.1));
    g.setColorAt(0.5, mix(sail, Qt::white, 0.2));
    g.setColorAt(1.0, mix(sail, Qt::black, 0.15));
    strokeAndFill(p, canvas, g, outline, lw);
    p.setPen(QPen(withAlpha(outline, 120), lw * 0.7));
    for (int i = 1; i < 4; ++i)
        p.drawLine(at(r, 0.29, 0.1 + i * 0.125), at(r, 0.71, 0.1 + i * 0.125));
    p.setPen(QPen(outline, lw * 1.8));
    p.drawLine(at(r, 0.25, 0.1), at(r, 0.75, 0.1));
    p.restore();
}

void drawMask(QPainter &p, const QRectF &r, const QColor &faceColour, bool tragic)
{
    p.save();
    const QColor outline = mix(faceColour, Qt::black, 0.55);
    const qreal lw = std::max(0.6, r.width() * 0.025);
    QRadialGradient g(at(r, 0.4, 0.35), r.width() * 0.7);
    g.setColorAt(0.0, mix(faceColour, Qt::white, 0.35));
    g.setColorAt(1.0, mix(faceColour, Qt::black, 0.2));
    QPainterPath face;
    face.moveTo(at(r, 0.5, 0.0));
    face.cubicTo(at(r, 1.0, 0.0), at(r, 1.0, 0.55), at(r, 0.78, 0.85));
    face.cubicTo(at(r, 0.66, 1.0), at(r, 0.34, 1.0), at(r, 0.22, 0.85));
    face.cubicTo(at(r, 0.0, 0.55), at(r, 0.0, 0.0), at(r, 0.5, 0.0));
    strokeAndFill(p, face, g, outline, lw);
    p.setBrush(colour::blackFigure);
    p.setPen(Qt::NoPen);
    for (qreal x : { 0.33, 0.67 }) {
        QPainterPath eye;
        // Tilts the eyes in opposite directions. For the tragic mask the outer corners lie at 0.42
        // and the inner ones at 0.34, so the eyes slope down outwards; the negative tilt of the
        // comic mask swaps the two heights. The test on x mirrors the slope for the right eye.
        const qreal tilt = tragic ? 0.04 : -0.04;
        eye.moveTo(at(r, x - 0.11, 0.38 + (x < 0.5 ? tilt : -tilt)));
        eye.quadTo(at(r, x, 0.3), at(r, x + 0.11, 0.38 - (x < 0.5 ? tilt : -tilt)));
        eye.quadTo(at(r, x, 0.46), at(r, x - 0.11, 0.38 + (x < 0.5 ? tilt : -tilt)));
        p.drawPath(eye);
    }
    QPainterPath mouth;
    // A mouth is two curves between the same corners, and the area between them is the opening.
    // The tragic one arches upwards between low corners, the comic one hangs between high ones.
    if (tragic) {
        mouth.moveTo(at(r, 0.32, 0.78));
        mouth.quadTo(at(r, 0.5, 0.6), at(r, 0.68, 0.78));
        mouth.quadTo(at(r, 0.5, 0.7), at(r, 0.32, 0.78));
    } else {
        mouth.moveTo(at(r, 0.28, 0.64));
        mouth.quadTo(at(r, 0.5, 0.9), at(r, 0.72, 0.64));
        mouth.quadTo(at(r, 0.5, 0.74), at(r, 0.28, 0.64));
    }
    p.drawPath(mouth);
    p.setPen(QPen(outline, lw));
    p.setBrush(Qt::NoBrush);
    // The brows follow the mood too: 20 to 160 degrees is the upper part of the ellipse, an arched
    // brow, and 200 to 340 the lower part, a sagging one.
    p.drawArc(QRectF(at(r, 0.2, 0.2), QSizeF(r.width() * 0.26, r.height() * 0.12)),
        tragic ? 20 * 16 : 200 * 16, 140 * 16);
    p.drawArc(QRectF(at(r, 0.54, 0.2), QSizeF(r.width() * 0.26, r.height() * 0.12)),
        tragic ? 20 * 16 : 200 * 16, 140 * 16);
    p.restore();
}

void drawOstrakon(QPainter &p, const QRectF &r, const QString &name, qreal angle)
{
    p.save();
    p.translate(r.center());
    p.rotate(angle);
    // The same rectangle, centred on the origin, so that the turn is about the shard's middle. At
    // an angle other than zero its corners may reach outside r.
    const QRectF b(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    QPainterPath shard;
    shard.moveTo(at(b, 0.05, 0.3));
    shard.lineTo(at(b, 0.3, 0.02));
    shard.lineTo(at(b, 0.75, 0.0));
    shard.lineTo(at(b, 1.0, 0.35));
    shard.lineTo(at(b, 0.9, 0.85));
    shard.lineTo(at(b, 0.45, 1.0));
    shard.lineTo(at(b, 0.0, 0.75));
    shard.closeSubpath();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0.0, colour::terracottaLight);
    g.setColorAt(1.0, colour::terracotta);
    strokeAndFill(p, shard, g, mix(colour::terracotta, Qt::black, 0.4), std::max(0.6, r.width() * 0.015));
    const QFont letters = sans(std::max(5, int(r.height() * 0.24)), true);
    // The height sets the largest size and the name's width may reduce it: a shard of 200 by 100
    // starts at 24 pixels and shrinks until the name fits into 168, but not below 5.
    p.setFont(sans(fittingSize(letters, name, r.width() * 0.84, letters.pixelSize(), 5), true));
    p.setPen(colour::blackFigure);
    p.drawText(b, Qt::AlignCenter, name);
    p.restore();
}

void drawWaxTablet(QPainter &p, const QRectF &r)
{
    p.save();
    const QColor wood(0x8B, 0x5A, 0x2B);
    const QColor wax(0x4A, 0x33, 0x22);
    const qreal lw = std::max(0.6, r.width() * 0.01);
    for (int leaf = 0; leaf < 2; ++leaf) {
        // Each leaf takes 48 percent of the width and starts at 0 or 50 percent, which leaves a
        // narrow gap between the two boards.
        const QRectF board(at(r, leaf * 0.5, 0.05), QSizeF(r.width() * 0.48, r.height() * 0.75));
        p.setPen(QPen(mix(wood, Qt::black, 0.4), lw));
        p.setBrush(wood);
        p.drawRoundedRect(board, 3, 3);
        const QRectF well = board.adjusted(
            board.width() * 0.1, board.height() * 0.08, -board.width() * 0.1, -board.height() * 0.08);
        p.setBrush(wax);
        p.drawRect(well);
        p.setPen(QPen(QColor(0xD9, 0xC0, 0x90), lw * 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 5; ++i) {
            const qreal y = well.top() + well.height() * (0.15 + i * 0.17);
            // The lines end 10, 22 or 34 percent before the edge in turn. Adding the leaf's number
            // shifts the sequence, so the two pages don't look alike.
            p.drawLine(QPointF(well.left() + well.width() * 0.1, y),
                QPointF(well.right() - well.width() * (0.1 + 0.12 * ((i + leaf) % 3)), y));
        }
    }
    // The stylus across the tablet.
    p.setPen(QPen(colour::bronze, std::max(1.0, r.width() * 0.025), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(r, 0.15, 0.98), at(r, 0.85, 0.62));
    p.setPen(QPen(colour::goldLight, std::max(0.6, r.width() * 0.01), Qt::SolidLine, Qt::RoundCap));
    // A thinner, lighter line just above the stylus serves as its gleam and so has to come after
    // it.
    p.drawLine(at(r, 0.17, 0.965), at(r, 0.84, 0.615));
    p.restore();
}

// Bends a stem between the two points and sets leaves along it, alternating from side to side. The
// points have to differ, since the stem's length is used as a divisor.
void drawOliveBranch(QPainter &p, const QPointF &from, const QPointF &to, const QColor &leaf, int leaves)
{
    p.save();
    const QLineF stem(from, to);
    // At right angles to the stem and as long as the stem itself, not of unit length. From (0, 0)
    // to (100, 0) it is (0, 100), which puts the control point at (50, 12); the curve goes half as
    // far and passes through (50, 6).
    const QPointF normal(-(to.y() - from.y()), to.x() - from.x());
    const QPointF control = (from + to) / 2 + normal * 0.12;
    QPainterPath path;
    path.moveTo(from);
    path.quadTo(control, to);
    p.setPen(
        QPen(QColor(0x6B, 0x4E, 0x2E), std::max(1.0, stem.length() * 0.012), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Leaves are one and a half times as long as their share of the stem, so neighbours overlap:
    // 15 each for ten leaves on a stem of 100. The minimum of 3 keeps one or two leaves from
    // growing huge and rules out a division by zero.
    const qreal leafLen = stem.length() / std::max(3, leaves) * 1.5;
    for (int i = 0; i < leaves; ++i) {
        // Spreads the leaves from 12 to 97 percent of the stem. A single leaf sits at 12 percent.
        const qreal t = 0.12 + 0.85 * i / std::max(1, leaves - 1);
        const QPointF pt = path.pointAtPercent(t);
        const qreal angle = path.angleAtPercent(t);
        const int side = i % 2 == 0 ? 1 : -1;
        p.save();
        p.translate(pt);
        // QPainterPath gives angles counterclockwise while the painter turns clockwise, hence the
        // minus sign. The leaf then points along the stem, turned 40 degrees to its own side.
        p.rotate(-angle + side * 40);
        QLinearGradient g(QPointF(0, -leafLen * 0.12), QPointF(0, leafLen * 0.12));
        g.setColorAt(0.0, mix(leaf, Qt::white, 0.25));
        g.setColorAt(1.0, mix(leaf, Qt::black, 0.2));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(0, -leafLen * 0.11, leafLen, leafLen * 0.22));
        p.restore();
        // An olive goes with the second leaf and with every third one after it, on the same side
        // as that leaf. Dividing the normal by the stem's length makes it a unit vector, so the
        // distance depends on the leaf's size.
        if (i % 3 == 1) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x3C, 0x3A, 0x20));
            p.drawEllipse(
                pt + normal / stem.length() * leafLen * 0.25 * side, leafLen * 0.12, leafLen * 0.16);
        }
    }
    p.restore();
}

void drawOliveTree(QPainter &p, const QRectF &r)
{
    p.save();
    const QColor bark(0x6B, 0x55, 0x3A);
    QPainterPath trunk;
    trunk.moveTo(at(r, 0.42, 1.0));
    trunk.cubicTo(at(r, 0.48, 0.8), at(r, 0.36, 0.65), at(r, 0.46, 0.45));
    trunk.lineTo(at(r, 0.56, 0.45));
    trunk.cubicTo(at(r, 0.5, 0.65), at(r, 0.62, 0.8), at(r, 0.6, 1.0));
    trunk.closeSubpath();
    strokeAndFill(p, trunk, bark, mix(bark, Qt::black, 0.4), std::max(0.6, r.width() * 0.01));
    // The seed is fixed and not a parameter, so callers can't vary the crown.
    Random random(7);
    p.setPen(Qt::NoPen);
    // The blobs of leaves come after the trunk and cover its top, which ends at 0.45 while their
    // centres range down to 0.5.
    for (int i = 0; i < 26; ++i) {
        const QPointF c = at(r, random.between(0.12, 0.88), random.between(0.05, 0.5));
        const qreal rw = r.width() * random.between(0.1, 0.18);
        // The light spot is moved up and to the left of the blob's centre, which makes the flat
        // ellipses look round and lit from above.
        QRadialGradient g(c - QPointF(rw * 0.3, rw * 0.3), rw * 1.2);
        g.setColorAt(0.0, colour::oliveLight);
        g.setColorAt(1.0, mix(colour::olive, Qt::black, 0.2));
        p.setBrush(g);
        p.drawEllipse(c, rw, rw * 0.6);
    }
    p.restore();
}

// The slopes rise steeply to a nearly flat top between 0.35 and 0.7 of the width. The far colour
// is used at the top and the near colour at the foot.
void drawHill(QPainter &p, const QRectF &r, const QColor &near, const QColor &far)
{
    p.save();
    QPainterPath hill;
    hill.moveTo(r.bottomLeft());
    hill.cubicTo(at(r, 0.12, 0.85), at(r, 0.2, 0.1), at(r, 0.35, 0.05));
    hill.lineTo(at(r, 0.7, 0.0));
    hill.cubicTo(at(r, 0.82, 0.1), at(r, 0.88, 0.85), r.bottomRight());
    hill.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, far);
    g.setColorAt(1.0, near);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(hill);
    // Faint ledges of rock.
    p.setClipPath(hill, Qt::IntersectClip);
    p.setPen(QPen(withAlpha(mix(near, Qt::black, 0.25), 90), std::max(0.6, r.width() * 0.004)));
    for (int i = 0; i < 5; ++i) {
        const qreal y = 0.22 + i * 0.14;
        p.drawLine(at(r, 0.28 + i * 0.02, y), at(r, 0.42 + i * 0.04, y + 0.04));
    }
    p.restore();
}

// Six rows of waves grow towards the bottom, in height as well as length, which gives the water
// depth. Wave lengths run from 30 to 90 units and don't scale with the rectangle, so a wider sea
// shows more waves and not longer ones.
void drawSea(QPainter &p, const QRectF &r, qreal phase)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, colour::aegeanLight);
    g.setColorAt(1.0, colour::aegean);
    p.fillRect(r, g);
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(QPen(QColor(255, 255, 255, 110), std::max(0.8, r.height() * 0.015)));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 6; ++row) {
        const qreal y = r.top() + r.height() * (0.12 + row * 0.16);
        const qreal wave = r.height() * 0.02 * (1 + row * 0.4);
        const qreal length = 30 + row * 12;
        QPainterPath path;
        // Starts one wave length before the left edge and runs past the right one, so the line
        // ends lie outside the clip. The step of 4 gives at least seven points to the shortest
        // wave.
        for (qreal x = r.left() - length; x <= r.right() + length; x += 4) {
            // Raising phase moves the waves to the left, the lower rows faster: one unit shifts
            // the first row by one wave length and the last by two. The rows in between move by
            // fractions such as 1.2, so the pattern as a whole repeats after 5 units of phase and
            // not after 1.
            const qreal yy = y + wave * std::sin((x + phase * length * (1 + row * 0.2)) / length * 2 * M_PI);
            if (x <= r.left() - length)
                path.moveTo(x, yy);
            else
                path.lineTo(x, yy);
        }
        p.drawPath(path);
    }
    p.restore();
}

void drawSky(QPainter &p, const QRectF &r, const QColor &top, const QColor &horizon)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, top);
    g.setColorAt(1.0, horizon);
    p.fillRect(r, g);
}

void drawSun(QPainter &p, const QPointF &centre, qreal radius)
{
    p.save();
    QRadialGradient glow(centre, radius * 3);
    glow.setColorAt(0.0, QColor(255, 240, 190, 200));
    // The glow reaches three radii out, so this stop lies at 1.05 radii, just outside the disc.
    // The strong part of the glow is thus hidden behind the disc and a faint halo remains around
    // it.
    glow.setColorAt(0.35, QColor(255, 220, 150, 80));
    glow.setColorAt(1.0, QColor(255, 220, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius * 3, radius * 3);
    p.setBrush(QColor(255, 236, 180));
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// The point given is on the ground midway between the feet, and the figure stands upwards from it
// at negative y. Limbs, clothing and line width are fractions of the height, so a figure keeps its
// look at any size.
void drawWalker(QPainter &p, const QPointF &foot, qreal height, qreal phase, const QColor &c)
{
    // A figure in a short chiton, striding; phase swings the legs and arms.
    p.save();
    p.translate(foot);
    const qreal h = height;
    // One full stride per unit of phase: the swing is zero at 0 and 0.5 and greatest at 0.25 and
    // 0.75, with 0.12 of the height. The legs get it with opposite signs, so the feet part evenly
    // around the given point.
    const qreal swing = std::sin(phase * 2 * M_PI) * h * 0.12;
    p.setPen(QPen(c, h * 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawLine(QPointF(0, -h * 0.45), QPointF(swing, 0));
    p.drawLine(QPointF(0, -h * 0.45), QPointF(-swing, 0));
    QPainterPath chiton;
    chiton.moveTo(-h * 0.08, -h * 0.78);
    chiton.lineTo(h * 0.08, -h * 0.78);
    chiton.lineTo(h * 0.14, -h * 0.4);
    chiton.lineTo(-h * 0.14, -h * 0.4);
    chiton.closeSubpath();
    p.drawPath(chiton);
    // The arms move against each other at half the legs' swing. At height 100 and phase 0.25 the
    // swing is 12: the feet are at 12 and -12, the hands at 10 and -6.
    p.drawLine(QPointF(0, -h * 0.74), QPointF(h * 0.16 - swing * 0.5, -h * 0.5));
    p.drawLine(QPointF(0, -h * 0.74), QPointF(-h * 0.12 + swing * 0.5, -h * 0.52));
    p.drawEllipse(QPointF(0, -h * 0.88), h * 0.08, h * 0.09);
    p.restore();
}

// The shadow has to be drawn first, so that the text lies over it. A positive offset moves it to
// the right and down by the same amount; the shifted copy can reach outside r.
void drawShadowedText(QPainter &p, const QRectF &r, int flags, const QString &text, const QColor &fill,
    const QColor &shadow, qreal offset)
{
    p.save();
    p.setPen(shadow);
    p.drawText(r.translated(offset, offset), flags, text);
    p.setPen(fill);
    p.drawText(r, flags, text);
    p.restore();
}

QImage washedOut(const QImage &source, qreal amount)
{
    // Gives a copy to work on, so the source stays unchanged. The format has to be the one without
    // premultiplied alpha: the arithmetic below needs the plain colour values, and each pixel has
    // to be a 32-bit QRgb for the cast.
    QImage result = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb c = line[x];
            const int grey = qGray(c);
            auto fade = [&](int v) {
                // Takes each channel halfway to the pixel's grey and then towards white by the
                // given amount. A channel of 200 in a pixel of grey 100 becomes 150, and with an
                // amount of 0.4 then 192. An amount of 0 still halves the saturation, and 1 gives
                // white; alpha is kept in both cases.
                const qreal desaturated = v + (grey - v) * 0.5;
                return int(std::lround(desaturated + (255 - desaturated) * amount));
            };
            line[x] = qRgba(fade(qRed(c)), fade(qGreen(c)), fade(qBlue(c)), qAlpha(c));
        }
    }
    return result;
}

} // namespace art
