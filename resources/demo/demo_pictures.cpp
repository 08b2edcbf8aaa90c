/*
 * Turns a one-line recipe, such as a painter name followed by name=value settings, into a QImage.
 * drawPicture parses the recipe, looks the painter up in painters(), takes a size from canvasSize
 * and lets the painter draw with a Settings object. Settings records which names were read and
 * which values were refused, so a bad recipe comes to light after the painting, and the image is
 * then dropped for a message. The figure helpers return bare paths, which vases, coins, statues
 * and plaques fill in their own manner. drawDemandSketch stands apart from the recipes.
 */
#include "resources/demo/demo_pictures.h"

#include "resources/demo/demo_geography.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>
#include <functional>

namespace demo {

namespace {

// ------------------------------------------------------------------------------------------ setup

// The settings of one recipe; every setting must be read by its painter, so that a misspelt
// name is reported instead of being ignored.
class Settings
{
public:
    explicit Settings(const QMap<QString, QString> &values)
        : m_values(values)
    {
    }

    // Notes the name as read even when the recipe lacks it, which has no effect on problems(),
    // since that walks the names of the recipe. The bookkeeping is mutable because painters
    // receive the settings as const.
    QString text(const QString &name, const QString &fallback = QString()) const
    {
        m_used.insert(name);
        return m_values.value(name, fallback);
    }
    // A value that must be one of `allowed`; the first is the default.
    QString choice(const QString &name, const QStringList &allowed) const
    {
        // A refused value is noted but still returned, so the painter runs on with it, often into
        // its last else branch, and drawPicture discards the result afterwards. The list needs at
        // least one entry, because its first one is the default.
        const QString value = text(name, allowed.first());
        if (!allowed.contains(value))
            m_bad << QStringLiteral("%1=%2 (one of: %3)").arg(name, value, allowed.join(u' '));
        return value;
    }
    int number(const QString &name, int fallback) const
    {
        bool ok = true;
        const QString value = text(name);
        // An absent or empty setting gives the fallback and leaves ok true. Text that is no whole
        // number gives 0 and a note, so the calling painter still has to get through its drawing
        // with 0.
        const int n = value.isEmpty() ? fallback : value.toInt(&ok);
        if (!ok)
            m_bad << QStringLiteral("%1=%2 (a number)").arg(name, value);
        return n;
    }
    bool flag(const QString &name, bool fallback) const
    {
        // The order of the list carries the default, as choice() falls back on the first entry.
        // With a fallback of true the list is yes, no, so a recipe that leaves the setting out
        // reads as yes. Any other word is noted as a bad value.
        return choice(name, fallback ? QStringList { "yes", "no" } : QStringList { "no", "yes" }) == u"yes";
    }
    QString problems() const
    {
        // Has to be asked after the painter has run, because m_used is filled by the reads made
        // while painting. A setting read in one branch only would be reported as unknown whenever
        // another branch is taken; the painters below therefore read theirs before they branch,
        // and a new one must do the same.
        QStringList all = m_bad;
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
            if (!m_used.contains(it.key()))
                all << QStringLiteral("unknown setting %1").arg(it.key());
        }
        return all.join(QStringLiteral("; "));
    }

private:
    QMap<QString, QString> m_values;
    mutable QSet<QString> m_used;
    mutable QStringList m_bad;
};

const QColor kParchment(0xf3, 0xe6, 0xc4);
const QColor kInk(0x3a, 0x2a, 0x18);
const QColor kGlaze(0x1c, 0x15, 0x10);
// Besides being a colour this is a marker: paintScene compares the clay of a style with it to
// decide whether filling rosettes belong to the picture. Giving another style the same clay would
// bring it the rosettes too.
const QColor kCorinthClay(0xea, 0xd2, 0x9c);
const QColor kAtticClay(0xd8, 0x86, 0x4a);
const QColor kAddedRed(0x8e, 0x2a, 0x1e);
const QColor kSea(0xa9, 0xc9, 0xe2);
const QColor kLand(0xec, 0xdf, 0xb4);

QFont serifFont(double pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    // The size is cut to a whole number and held at 6 or more, so 16.8 gives 16 and 2.5 gives 6.
    // Sizes here are fractions of the drawing and can become tiny, while QFont accepts only pixel
    // sizes above zero.
    font.setPixelSize(qMax(6, int(pixelSize)));
    font.setBold(bold);
    return font;
}

void fillBackground(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    // The gradient runs down the left edge, so the colour changes with height and stays the same
    // across the width.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A label with a pale halo, readable over any drawing.
void label(QPainter &p, const QPointF &at, const QString &text, const QFont &font,
    const QColor &colour = kInk, Qt::Alignment align = Qt::AlignCenter)
{
    p.save();
    p.setFont(font);
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    // The point is the left end of the text unless a horizontal flag moves it: centring shifts it
    // back by half the width, right alignment by the whole width. A text 80 wide centred on x =
    // 200 starts at 160. The vertical flags play no part.
    QPointF origin = at;
    if (align & Qt::AlignHCenter)
        origin.rx() -= w / 2;
    else if (align & Qt::AlignRight)
        origin.rx() -= w;
    // Text is placed by its baseline, so the baseline is lowered by about half the ascent to bring
    // the letters level with the point. With an ascent of 14 it lies 6 pixels below.
    origin.ry() += fm.ascent() / 2 - 1;
    QPainterPath path;
    path.addText(origin, font, text);
    p.setRenderHint(QPainter::Antialiasing);
    // The halo is a wide stroke along the letter outlines, which is why the text is turned into a
    // path. It must come before the fill, or it would cover the inner half of each stroke of the
    // letters.
    p.strokePath(path, QPen(QColor(255, 252, 240, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, colour);
    p.restore();
}

// ------------------------------------------------------------------------------- figure shapes

// A standing or striding human silhouette, `h` tall, feet at `base`, facing right when dir > 0.
QPainterPath humanPath(QPointF base, double h, int dir, double stride = 0.18, bool robe = false)
{
    QPainterPath path;
    // The body is built from fractions of h measured upwards from the feet. For h = 100 the head
    // has a radius of 7.5, the shoulders lie 80 and the hips 47 above the base, so the figure
    // keeps its proportions at any size.
    const double headR = h * 0.075;
    const QPointF head(base.x() + dir * h * 0.02, base.y() - h + headR);
    path.addEllipse(head, headR, headR * 1.1);
    const double shoulderY = base.y() - h * 0.8;
    const double hipY = base.y() - h * 0.47;
    const double sw = h * 0.13;
    QPolygonF torso;
    torso << QPointF(base.x() - sw, shoulderY) << QPointF(base.x() + sw, shoulderY)
          << QPointF(base.x() + sw * 0.6, hipY) << QPointF(base.x() - sw * 0.6, hipY);
    path.addPolygon(torso);
    path.closeSubpath();
    if (robe) {
        QPolygonF skirt;
        skirt << QPointF(base.x() - sw * 0.7, hipY - 2) << QPointF(base.x() + sw * 0.7, hipY - 2)
              << QPointF(base.x() + sw * 1.0, base.y()) << QPointF(base.x() - sw * 1.0, base.y());
        path.addPolygon(skirt);
        path.closeSubpath();
    } else {
        const double legW = h * 0.045;
        for (int side : { -1, 1 }) {
            // The leading foot goes the whole stride forward and the other one 0.6 of it back.
            // With h = 100, the default stride of 0.18 and dir = 1 the feet land at +18 and -10.8;
            // with dir = -1 the signs change over.
            const double footX = base.x() + side * dir * h * stride * (side > 0 ? 1.0 : 0.6);
            QPolygonF leg;
            leg << QPointF(base.x() + side * sw * 0.3 - legW, hipY)
                << QPointF(base.x() + side * sw * 0.3 + legW, hipY) << QPointF(footX + legW * 0.7, base.y())
                << QPointF(footX - legW * 0.7, base.y());
            path.addPolygon(leg);
            path.closeSubpath();
        }
    }
    // Arms hanging a little forward.
    const double armW = h * 0.035;
    for (int side : { -1, 1 }) {
        QPolygonF arm;
        // Both arms hang from the shoulder ends and lean the same way, towards dir, which shows
        // where the figure is facing even when the stride is small or a robe hides the legs.
        const double x = base.x() + side * sw;
        arm << QPointF(x - armW, shoulderY) << QPointF(x + armW, shoulderY)
            << QPointF(x + dir * h * 0.08 + armW, hipY + h * 0.05)
            << QPointF(x + dir * h * 0.08 - armW, hipY + h * 0.05);
        path.addPolygon(arm);
        path.closeSubpath();
    }
    // Head, torso, limbs and robe are separate closed shapes that overlap. simplified() returns a
    // path without crossing edges, so callers can fill, stroke, rotate or measure the figure as
    // one shape.
    return path.simplified();
}

// A four-legged animal seen from the side: lion, goat, dog, horse, bull.
QPainterPath animalPath(QPointF base, double w, int dir, const QString &kind)
{
    // The width sets the scale and the kind sets the height. For w = 100 a horse is 75 high, a dog
    // 45 and the others 55. An unlisted kind is no error: it gets the build of the others, the
    // small head and no horns.
    const double h = kind == u"horse" ? w * 0.75 : kind == u"dog" ? w * 0.45 : w * 0.55;
    const double bodyTop = base.y() - h * 0.85;
    const double bodyBottom = base.y() - h * 0.45;
    const double x0 = base.x() - w / 2;
    const double x1 = base.x() + w / 2;
    // Maps a fraction of the length to x, with 0 at the tail end and 1 at the head end. Mirroring
    // happens here, so the code below is written once for both directions: for w = 100 around x =
    // 0, X(0.2) is -30 facing right and +30 facing left.
    const auto X = [&](double f) { return dir > 0 ? x0 + f * w : x1 - f * w; };
    QPainterPath path;
    // Facing left, X(0.15) lies to the right of X(0.8). The smaller value is taken as the left
    // edge, because the rectangle would otherwise have a negative width.
    path.addRoundedRect(
        QRectF(QPointF(qMin(X(0.15), X(0.8)), bodyTop), QPointF(qMax(X(0.15), X(0.8)), bodyBottom)), h * 0.15,
        h * 0.15);
    const double legW = w * 0.05;
    for (double f : { 0.2, 0.3, 0.68, 0.76 }) {
        QPolygonF leg;
        leg << QPointF(X(f) - legW, bodyBottom - 2) << QPointF(X(f) + legW, bodyBottom - 2)
            << QPointF(X(f) + legW * 0.6, base.y()) << QPointF(X(f) - legW * 0.6, base.y());
        path.addPolygon(leg);
        path.closeSubpath();
    }
    // Neck and head.
    const double headY = kind == u"horse" ? base.y() - h : bodyTop - h * 0.05;
    // The neck links the back of the body with the head, whose height depends on the kind: a horse
    // carries it at its full height, the other animals just above the back.
    QPolygonF neck;
    neck << QPointF(X(0.72), bodyTop + 2) << QPointF(X(0.82), bodyTop + 2)
         << QPointF(X(0.95), headY + h * 0.12) << QPointF(X(0.85), headY);
    path.addPolygon(neck);
    path.closeSubpath();
    const double headR = kind == u"lion" ? h * 0.22 : h * 0.13;
    path.addEllipse(QPointF(X(0.93), headY + h * 0.1), headR, headR * 0.8);
    // Tail.
    QPainterPath tail;
    tail.moveTo(X(0.15), bodyTop + 4);
    tail.quadTo(X(-0.05), bodyTop - h * 0.2, X(0.0), bodyTop - h * (kind == u"lion" ? 0.35 : 0.05));
    // The tail is an open line and would enclose a wrong area if it were filled. The stroker turns
    // it into a thin closed shape that can join the body path; its width is at least 1.5 so that
    // small animals keep a visible tail. The horn reuses the same stroker.
    QPainterPathStroker stroker;
    stroker.setWidth(qMax(1.5, w * 0.025));
    path.addPath(stroker.createStroke(tail));
    if (kind == u"goat" || kind == u"bull") {
        QPainterPath horn;
        horn.moveTo(X(0.9), headY);
        horn.quadTo(X(0.8), headY - h * 0.35, X(0.7), headY - h * 0.2);
        path.addPath(stroker.createStroke(horn));
    }
    return path.simplified();
}

QPainterPath wingPath(QPointF root, double size, int dir)
{
    QPainterPath wing;
    // The wing sweeps up and away from dir, out along an upper curve and back along a lower one to
    // the root. For size = 100 and dir = 1 the tip lies 120 to the left of the root and 70 above
    // it.
    wing.moveTo(root);
    wing.cubicTo(root + QPointF(-dir * size * 0.3, -size * 0.9),
        root + QPointF(-dir * size * 1.1, -size * 1.0), root + QPointF(-dir * size * 1.2, -size * 0.7));
    wing.cubicTo(
        root + QPointF(-dir * size * 0.8, -size * 0.5), root + QPointF(-dir * size * 0.4, -size * 0.2), root);
    return wing;
}

QPainterPath sphinxPath(QPointF base, double w, int dir)
{
    QPainterPath path = animalPath(base, w, dir, QStringLiteral("lion"));
    // The same 0.55 by which animalPath sets the height of a lion. If it changes there it has to
    // change here, or the wing and the human head come loose from the body.
    const double h = w * 0.55;
    // 0.43 from the middle is the fraction 0.93 of the length, where animalPath puts the head of
    // the animal; the human head is set above that spot, on the side the sphinx faces.
    const double x = dir > 0 ? base.x() + w * 0.43 : base.x() - w * 0.43;
    path.addPath(wingPath(QPointF(base.x(), base.y() - h * 0.8), w * 0.45, dir));
    path.addEllipse(QPointF(x, base.y() - h * 1.15), h * 0.15, h * 0.18);
    return path.simplified();
}

void rosette(QPainter &p, QPointF c, double r, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Eight petals stand 45 degrees apart on a ring of 0.6 r, with a radius of 0.35 r, so they
    // overlap their neighbours and reach out to 0.95 r. Saving the painter keeps the caller's pen
    // and brush intact.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawEllipse(c + QPointF(std::cos(a) * r * 0.6, std::sin(a) * r * 0.6), r * 0.35, r * 0.35);
    }
    p.drawEllipse(c, r * 0.3, r * 0.3);
    p.restore();
}

void palmette(QPainter &p, QPointF base, double h, const QColor &colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = -3; i <= 3; ++i) {
        QPainterPath leaf;
        // Seven leaves fan out around the upright one in steps of 0.32 radians, about 18 degrees,
        // so the outermost lean some 55 degrees to either side.
        const double a = i * 0.32;
        const QPointF tip = base + QPointF(std::sin(a) * h, -std::cos(a) * h);
        leaf.moveTo(base);
        // The two curves from base to tip and back are pushed apart by a tenth of h, at right
        // angles to the leaf. Without the push they would coincide and the leaf would enclose no
        // area.
        leaf.quadTo(base + (tip - base) * 0.5 + QPointF(std::cos(a) * h * 0.1, std::sin(a) * h * 0.1), tip);
        leaf.quadTo(base + (tip - base) * 0.5 - QPointF(std::cos(a) * h * 0.1, std::sin(a) * h * 0.1), base);
        p.drawPath(leaf);
    }
    p.drawEllipse(base, h * 0.14, h * 0.1);
    p.restore();
}

void meanderBand(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.save();
    p.setPen(QPen(colour, qMax(1.0, r.height() / 8)));
    p.setBrush(Qt::NoBrush);
    // One key of the pattern is as wide as 0.8 of the band height, so a band 20 high has keys 16
    // wide. The height must be positive, since this value is the step by which the loop moves
    // forward.
    const double s = r.height() * 0.8;
    // Stops before a key that would cross the right edge, which can leave a narrow strip empty
    // there instead of a cut key.
    for (double x = r.left(); x + s < r.right(); x += s) {
        const double t = r.top() + r.height() * 0.1;
        QPolygonF m;
        m << QPointF(x, t + s) << QPointF(x, t) << QPointF(x + s * 0.8, t)
          << QPointF(x + s * 0.8, t + s * 0.7) << QPointF(x + s * 0.3, t + s * 0.7)
          << QPointF(x + s * 0.3, t + s * 0.35) << QPointF(x + s * 0.55, t + s * 0.35);
        p.drawPolyline(m);
    }
    p.restore();
}

// ----------------------------------------------------------------------------------------- vases

// Half-widths of each vase shape from the mouth (t = 0) to the foot (t = 1), as fractions of the
// height.
QList<QPointF> vaseProfile(const QString &shape)
{
    // In these points x holds t and y holds the half-width. {.5,.5} means that halfway down the
    // vase reaches half its height to each side. The points must run from t = 0 to t = 1 without
    // going back, because paintVase walks them down one side and up the other to make the outline.
    if (shape == u"aryballos")
        return { { 0, .2 }, { .05, .2 }, { .1, .07 }, { .18, .08 }, { .3, .38 }, { .5, .5 }, { .7, .44 },
            { .88, .22 }, { .95, .1 }, { 1, .1 } };
    if (shape == u"alabastron")
        return { { 0, .14 }, { .04, .14 }, { .07, .06 }, { .12, .1 }, { .3, .16 }, { .7, .19 }, { .9, .17 },
            { .98, .08 }, { 1, 0 } };
    if (shape == u"olpe")
        return { { 0, .2 }, { .1, .17 }, { .2, .18 }, { .4, .3 }, { .6, .33 }, { .8, .27 }, { .94, .17 },
            { 1, .19 } };
    if (shape == u"oinochoe")
        return { { 0, .15 }, { .06, .13 }, { .18, .1 }, { .3, .25 }, { .5, .32 }, { .72, .28 }, { .9, .15 },
            { 1, .17 } };
    if (shape == u"krater")
        return { { 0, .46 }, { .06, .44 }, { .12, .4 }, { .25, .43 }, { .45, .42 }, { .65, .3 }, { .78, .14 },
            { .88, .12 }, { .95, .2 }, { 1, .22 } };
    if (shape == u"kotyle")
        return { { 0, .5 }, { .4, .48 }, { .7, .38 }, { .85, .22 }, { .92, .18 }, { 1, .2 } };
    if (shape == u"dinos")
        return { { 0, .25 }, { .05, .27 }, { .2, .42 }, { .38, .45 }, { .55, .35 }, { .62, .12 }, { .8, .1 },
            { .92, .2 }, { 1, .26 } };
    if (shape == u"hydria")
        return { { 0, .14 }, { .04, .14 }, { .15, .09 }, { .25, .3 }, { .4, .34 }, { .6, .3 }, { .8, .2 },
            { .92, .12 }, { 1, .15 } };
    // amphora
    return { { 0, .15 }, { .04, .15 }, { .07, .11 }, { .22, .11 }, { .3, .3 }, { .45, .34 }, { .62, .29 },
        { .82, .16 }, { .9, .09 }, { .94, .12 }, { 1, .14 } };
}

struct VaseStyle
{
    QColor clay;
    QColor figure; // colour of the figures
    QColor background; // colour behind the figures in the picture zone
    bool outline = false;
    bool redFigure = false;
};

VaseStyle vaseStyle(const QString &style)
{
    // The fields are filled by position: clay, figure, background, outline, redFigure. Several
    // names share one set of colours, and paintVase tells them apart afterwards by their names,
    // for the bands, the handles and the ground of the picture. Names not listed fall to the pale
    // Corinthian clay.
    if (style == u"redfigure")
        return { kAtticClay, kAtticClay, kGlaze, false, true };
    if (style == u"outline")
        return { kCorinthClay, kGlaze, kCorinthClay, true, false };
    if (style == u"blackfigure" || style == u"bilingual" || style == u"protoattic" || style == u"geometric")
        return { kAtticClay, kGlaze, kAtticClay, false, false };
    return { kCorinthClay, kGlaze, kCorinthClay, false, false }; // protocorinthian, corinthian
}

// Paints the figures of a scene into `zone`. In black-figure the figures are glaze with incised
// lines in clay; in red-figure they are clay on glaze with glaze lines; in outline only drawn.
void paintScene(
    QPainter &p, const QRectF &zone, const QString &scene, const VaseStyle &style, bool tondo = false)
{
    p.save();
    const QColor incise = style.redFigure ? kGlaze : style.clay;
    // Draws one figure in the technique of the style: contours alone for outline, otherwise a
    // filled shape with one short line across its middle. It leaves its own pen and brush behind,
    // so the code below sets them again before drawing anything directly.
    const auto put = [&](const QPainterPath &path) {
        if (style.outline) {
            p.setPen(QPen(style.figure, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        } else {
            p.setPen(QPen(style.redFigure ? kGlaze : style.figure, 1));
            p.setBrush(style.figure);
            p.drawPath(path);
            // A few incised or painted inner lines.
            p.setPen(QPen(incise, 0.9));
            const QRectF b = path.boundingRect();
            p.drawLine(QPointF(b.center().x() - b.width() * 0.15, b.center().y()),
                QPointF(b.center().x() + b.width() * 0.15, b.center().y() - b.height() * 0.05));
        }
    };
    const double H = zone.height();
    const double base = zone.bottom() - H * 0.06;
    // Rosettes fill the ground on Corinthian clay when the figures are solid. For other styles
    // addRosettes returns at once, so the scenes can call it without asking for the style.
    const bool fillers = style.clay == kCorinthClay && !style.outline;
    const auto addRosettes = [&](int count) {
        if (!fillers)
            return;
        for (int i = 0; i < count; ++i)
            rosette(p, QPointF(zone.left() + zone.width() * (i + 0.5) / count, zone.top() + H * 0.2),
                H * 0.08, style.figure);
    };
    if (scene == u"animals" || scene == u"lions") {
        const QStringList kinds = scene == u"lions" ? QStringList { "lion", "goat" }
                                                    : QStringList { "lion", "goat", "dog", "goat" };
        const int n = kinds.size();
        for (int i = 0; i < n; ++i) {
            // The zone is cut into n equal slots with one animal in the middle of each. With a
            // width of 400 and four animals the middles are 50, 150, 250 and 350. An animal takes
            // at most 0.85 of its slot and 1.4 times the zone height, so neither neighbours nor
            // the upper edge are overrun.
            const double w = zone.width() / n * 0.85;
            const QPointF at(zone.left() + zone.width() * (i + 0.5) / n, base);
            put(animalPath(at, qMin(w, H * 1.4), (i % 2 == 0) ? 1 : -1, kinds[i]));
        }
        addRosettes(n * 2);
    } else if (scene == u"sphinx") {
        // The left sphinx faces right and the right one left, so the two look at each other across
        // the middle.
        put(sphinxPath(
            QPointF(zone.left() + zone.width() * 0.28, base), qMin(zone.width() * 0.35, H * 1.1), 1));
        put(sphinxPath(
            QPointF(zone.left() + zone.width() * 0.72, base), qMin(zone.width() * 0.35, H * 1.1), -1));
        addRosettes(5);
    } else if (scene == u"plants") {
        // The count grows with the room but is at least three: a zone 310 wide and 120 high gives
        // 310 / 96, cut to 3. Palmettes take the even places and lotuses the odd ones, so with an
        // odd count the row begins and ends with a palmette.
        const int n = qMax(3, int(zone.width() / (H * 0.8)));
        for (int i = 0; i < n; ++i) {
            const QPointF at(zone.left() + zone.width() * (i + 0.5) / n, base);
            if (i % 2 == 0) {
                palmette(p, at, H * 0.75, style.figure);
            } else {
                QPainterPath lotus;
                lotus.moveTo(at);
                lotus.lineTo(at + QPointF(-H * 0.2, -H * 0.7));
                lotus.lineTo(at + QPointF(0, -H * 0.45));
                lotus.lineTo(at + QPointF(H * 0.2, -H * 0.7));
                lotus.closeSubpath();
                put(lotus);
            }
        }
        p.setPen(QPen(style.figure, 1.5));
        p.drawLine(QPointF(zone.left(), base), QPointF(zone.right(), base));
    } else if (scene == u"hoplites" || scene == u"warriors" || scene == u"procession"
        || scene == u"horsemen") {
        const bool horses = scene == u"horsemen";
        const int n = horses ? 3 : scene == u"hoplites" ? 6 : 5;
        for (int i = 0; i < n; ++i) {
            const double x = zone.left() + zone.width() * (i + 0.5) / n;
            if (horses) {
                // The rider is based 0.45 w above the ground, between the belly and the back of a
                // horse of this width, so his legs overlap its body. He is put after the horse and
                // therefore lies on top of it.
                const double w = qMin(zone.width() / n * 0.9, H * 1.1);
                put(animalPath(QPointF(x, base), w, 1, QStringLiteral("horse")));
                put(humanPath(QPointF(x - w * 0.02, base - w * 0.45), H * 0.45, 1, 0.05));
            } else {
                const double h = H * 0.85;
                put(humanPath(QPointF(x, base), h, 1, 0.2, scene == u"procession"));
                if (scene != u"procession") {
                    // Shield and spear come after the man so that they cover him. The red rosette
                    // in the middle of the shield is left out where figures are only outlined or
                    // stand in clay on glaze.
                    QPainterPath shield;
                    shield.addEllipse(QPointF(x + h * 0.1, base - h * 0.6), h * 0.2, h * 0.2);
                    put(shield);
                    p.setPen(QPen(style.outline || style.redFigure ? kGlaze : style.figure, 1.5));
                    p.drawLine(QPointF(x - h * 0.1, base - h * 0.2), QPointF(x + h * 0.45, base - h * 1.05));
                    if (!style.outline && !style.redFigure)
                        rosette(p, QPointF(x + h * 0.1, base - h * 0.6), h * 0.07, kAddedRed);
                }
            }
        }
    } else if (scene == u"dice") {
        const double h = H * 0.8;
        for (int side : { -1, 1 }) {
            const double x = zone.center().x() + side * zone.width() * 0.22;
            // Turns the man about his feet: Qt applies the last step first, so the feet go to the
            // origin, are rotated there and go back. The left man turns clockwise and the right
            // one the other way, so both lean 18 degrees towards the block between them.
            QTransform bend;
            bend.translate(x, base);
            bend.rotate(-side * 18);
            bend.translate(-x, -base);
            put(bend.map(humanPath(QPointF(x, base), h, -side, 0.1)));
            QPainterPath shield;
            shield.addEllipse(QPointF(x + side * h * 0.25, base - h * 0.35), h * 0.22, h * 0.22);
            put(shield);
            p.setPen(QPen(style.figure, 1.5));
            p.drawLine(QPointF(x + side * h * 0.05, base), QPointF(x + side * h * 0.25, base - h * 1.1));
        }
        p.fillRect(QRectF(zone.center().x() - H * 0.1, base - H * 0.35, H * 0.2, H * 0.35), style.figure);
    } else if (scene == u"athena" || scene == u"gorgons" || scene == u"polyphemus" || scene == u"friezes") {
        // These scenes share one row of standing figures. Athena is alone and robed, with shield
        // and spear; the gorgons get a longer stride and wings; the friezes get a line across the
        // middle of the zone; polyphemus adds nothing to the three men.
        const int n = scene == u"athena" ? 1 : 3;
        for (int i = 0; i < n; ++i) {
            const double x = zone.left() + zone.width() * (i + 0.5) / n;
            const double h = H * 0.9;
            put(humanPath(QPointF(x, base), h, 1, scene == u"gorgons" ? 0.35 : 0.2, scene == u"athena"));
            if (scene == u"athena") {
                QPainterPath shield;
                shield.addEllipse(QPointF(x + h * 0.12, base - h * 0.55), h * 0.2, h * 0.2);
                put(shield);
                p.setPen(QPen(style.figure, 2));
                p.drawLine(QPointF(x - h * 0.15, base - h * 0.5), QPointF(x - h * 0.05, base - h * 1.05));
                rosette(p, QPointF(x + h * 0.12, base - h * 0.55), h * 0.06, kAddedRed);
            }
            if (scene == u"gorgons")
                put(wingPath(QPointF(x, base - h * 0.75), h * 0.35, 1));
        }
        if (scene == u"friezes") {
            p.setPen(QPen(style.figure, 1.5));
            p.drawLine(QPointF(zone.left(), zone.center().y()), QPointF(zone.right(), zone.center().y()));
        }
    } else if (scene == u"banquet" || scene == u"symposion") {
        const double h = H * 0.7;
        // The couch point serves three times: as the top of the couch, as the foot of the
        // reclining figure and as the centre about which that figure is turned.
        const QPointF couch(zone.center().x() - zone.width() * 0.15, base - h * 0.35);
        p.setPen(Qt::NoPen);
        p.setBrush(style.figure);
        p.drawRect(QRectF(couch.x() - h * 0.6, couch.y(), h * 1.2, h * 0.08));
        p.drawRect(QRectF(couch.x() - h * 0.55, couch.y(), h * 0.05, h * 0.35));
        p.drawRect(QRectF(couch.x() + h * 0.5, couch.y(), h * 0.05, h * 0.35));
        QTransform lie;
        lie.translate(couch.x(), couch.y());
        // 75 degrees against the clock lays the figure to the left with its head a little raised;
        // -90 would lay it quite flat.
        lie.rotate(-75);
        lie.translate(-couch.x(), -couch.y());
        put(lie.map(humanPath(couch, h * 0.9, 1, 0.05, true)));
        put(humanPath(QPointF(zone.center().x() + zone.width() * 0.27, base), h * 1.2, -1, 0.1, true));
    } else if (scene == u"sarpedon") {
        const double h = H * 0.85;
        for (int side : { -1, 1 }) {
            const double x = zone.center().x() + side * zone.width() * 0.25;
            put(humanPath(QPointF(x, base), h, -side, 0.25));
            put(wingPath(QPointF(x, base - h * 0.75), h * 0.4, -side));
        }
        QTransform lie;
        const QPointF c(zone.center().x(), base - h * 0.4);
        // The dead man is built with his feet 0.4 h below c and a height of 0.8 h, so his middle
        // is at c. A quarter turn about that point lays him level between the two winged figures,
        // centred, with his head to the right.
        lie.translate(c.x(), c.y());
        lie.rotate(90);
        lie.translate(-c.x(), -c.y());
        put(lie.map(humanPath(QPointF(c.x(), c.y() + h * 0.4), h * 0.8, 1, 0.05)));
    } else if (scene == u"dionysos") {
        // The ship on a wine-dark sea, vines from the mast, dolphins around.
        const QPointF c = zone.center();
        // Everything in this scene is measured from the middle by the radius of the largest circle
        // that fits, so it suits the round picture of a cup as well as the wide zone of a vase.
        const double r = qMin(zone.width(), zone.height()) / 2;
        QPainterPath hull;
        hull.moveTo(c + QPointF(-r * 0.6, 0));
        hull.quadTo(c + QPointF(0, r * 0.25), c + QPointF(r * 0.6, 0));
        hull.lineTo(c + QPointF(r * 0.45, r * 0.1));
        hull.quadTo(c + QPointF(0, r * 0.3), c + QPointF(-r * 0.5, r * 0.1));
        hull.closeSubpath();
        put(hull);
        p.setPen(QPen(style.figure, 2));
        p.drawLine(c + QPointF(0, 0), c + QPointF(0, -r * 0.75));
        p.setBrush(style.figure);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 7; ++i) {
            // Seven grapes on an arc around the top of the mast, 0.35 radians apart. The fourth, i
            // = 3, stands straight above the middle and the outer ones about 60 degrees to either
            // side.
            const double a = -M_PI / 2 + (i - 3) * 0.35;
            p.drawEllipse(
                c + QPointF(std::cos(a) * r * 0.72, -r * 0.1 + std::sin(a) * r * 0.72), r * 0.05, r * 0.05);
        }
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI * 0.25 + i * M_PI * 0.16;
            QPainterPath dolphin;
            const QPointF d = c + QPointF(std::cos(a) * r * 0.7 - r * 0.2, std::sin(a) * r * 0.6);
            dolphin.addEllipse(d, r * 0.1, r * 0.035);
            put(dolphin);
        }
        put(humanPath(c + QPointF(0, -r * 0.02), r * 0.3, 1, 0.05, true));
    } else if (scene == u"fountain") {
        const double h = H * 0.85;
        const double fx = zone.center().x();
        p.setPen(Qt::NoPen);
        p.setBrush(style.figure);
        p.drawRect(QRectF(fx - h * 0.5, base - h, h, h * 0.1));
        // Three columns stand 0.42 h apart, and the jets drawn further down run at 0.2 h left and
        // right of the middle, which is in the two openings between them.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(fx - h * 0.45 + i * h * 0.42, base - h * 0.9, h * 0.06, h * 0.9));
        for (int side : { -1, 1 })
            put(humanPath(QPointF(fx + side * h * 0.95, base), h * 0.95, -side, 0.08, true));
        p.setPen(QPen(style.figure, 1.2));
        for (int i = 0; i < 2; ++i)
            p.drawLine(QPointF(fx - h * 0.2 + i * h * 0.4, base - h * 0.7),
                QPointF(fx - h * 0.2 + i * h * 0.4, base - h * 0.3));
    } else if (scene == u"prothesis") {
        const double h = H * 0.8;
        p.setPen(Qt::NoPen);
        p.setBrush(style.figure);
        p.drawRect(QRectF(zone.center().x() - h * 0.5, base - h * 0.45, h, h * 0.06));
        for (int i = 0; i < 6; ++i) {
            // The zone is treated as eight slots. The mourners take 0, 1 and 2 on the left and 5,
            // 6 and 7 on the right, since i = 3 gives 5.5 / 8; the two slots in the middle stay
            // free for the bier.
            const double x = zone.left() + zone.width() * (i < 3 ? (i + 0.5) / 8 : (i + 2.5) / 8);
            QPainterPath mourner;
            mourner.addEllipse(QPointF(x, base - h * 0.9), h * 0.06, h * 0.06);
            QPolygonF body;
            body << QPointF(x - h * 0.09, base - h * 0.8) << QPointF(x + h * 0.09, base - h * 0.8)
                 << QPointF(x, base - h * 0.35);
            mourner.addPolygon(body);
            put(mourner);
            p.setPen(QPen(style.figure, 2));
            p.drawLine(QPointF(x - h * 0.15, base - h * 1.0), QPointF(x, base - h * 0.8));
            p.drawLine(QPointF(x + h * 0.15, base - h * 1.0), QPointF(x, base - h * 0.8));
            p.drawLine(QPointF(x, base - h * 0.35), QPointF(x - h * 0.05, base));
            p.drawLine(QPointF(x, base - h * 0.35), QPointF(x + h * 0.05, base));
            p.setPen(Qt::NoPen);
        }
    }
    Q_UNUSED(tondo);
    p.restore();
}

QString paintVase(QPainter &p, const QRectF &area, const Settings &s)
{
    // The three settings are read before the cup branches off, so each counts as used whatever the
    // shape. The cup is painted from the inside as a disc with a round picture; the other shapes
    // follow from a profile, in the order handles, body, decoration, shine.
    const QString shape = s.choice("shape",
        { "amphora", "aryballos", "alabastron", "olpe", "oinochoe", "krater", "kylix", "kotyle", "dinos",
            "hydria" });
    const QString styleName = s.choice("style",
        { "corinthian", "protocorinthian", "outline", "protoattic", "blackfigure", "redfigure", "bilingual",
            "geometric" });
    const QString scene = s.choice("scene",
        { "animals", "lions", "sphinx", "plants", "hoplites", "warriors", "horsemen", "procession", "dice",
            "athena", "gorgons", "polyphemus", "friezes", "banquet", "sarpedon", "dionysos", "symposion",
            "fountain", "prothesis" });
    fillBackground(p, area, QColor(0x5b, 0x4e, 0x44), QColor(0x2e, 0x27, 0x22));
    p.setRenderHint(QPainter::Antialiasing);
    const VaseStyle style = vaseStyle(styleName);

    if (shape == u"kylix") {
        // The inside of the cup, where the picture is.
        const QPointF c = area.center();
        const double r = qMin(area.width(), area.height()) * 0.42;
        p.setPen(Qt::NoPen);
        p.setBrush(kGlaze);
        p.drawEllipse(c, r, r);
        // The picture takes 0.72 of the cup's radius and the glaze shows as a ring around it. On a
        // canvas of 480 by 360 the cup has a radius of about 151 and the picture about 109.
        const double tr = r * 0.72;
        QColor tondo = style.redFigure ? kGlaze : style.clay;
        if (scene == u"dionysos")
            tondo = QColor(0xc8, 0x5a, 0x2c); // the coral red of the sea
        p.setBrush(tondo);
        p.drawEllipse(c, tr, tr);
        QPainterPath clip;
        clip.addEllipse(c, tr, tr);
        p.save();
        // The scene is laid out in the square around the circle, so figures near the corners reach
        // outside it and have to be cut by this clip.
        p.setClipPath(clip);
        VaseStyle inner = style;
        inner.background = tondo;
        paintScene(p, QRectF(c.x() - tr, c.y() - tr, tr * 2, tr * 2), scene, inner, true);
        p.restore();
        // Drawn after the restore, because the ring lies 3 pixels outside the clipped circle and
        // would not show inside the clip.
        p.setPen(QPen(style.clay, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, tr + 3, tr + 3);
        return {};
    }

    const QList<QPointF> profile = vaseProfile(shape);
    // The profile is scaled by this height. On a canvas of 320 by 400, H is 344 and top is 28, so
    // the widest point of an amphora, {.45,.34}, lies at y = 182.8 and 117 to either side of the
    // middle.
    const double H = area.height() * 0.86;
    const double top = area.top() + area.height() * 0.07;
    const double cx = area.center().x();
    QPolygonF outline;
    for (const QPointF &pt : profile)
        outline << QPointF(cx + pt.y() * H, top + pt.x() * H);
    // The left side is the mirror of the right one, walked from foot to mouth so that the outline
    // runs round without crossing itself.
    for (auto it = profile.crbegin(); it != profile.crend(); ++it)
        outline << QPointF(cx - it->y() * H, top + it->x() * H);
    QPainterPath body;
    body.addPolygon(outline);
    body.closeSubpath();

    // Handles first, so the body covers their roots.
    p.setPen(QPen(style.redFigure || styleName == u"blackfigure" || styleName == u"bilingual"
            ? kGlaze
            : QColor(0x3a, 0x2a, 0x18),
        H * 0.022));
    p.setBrush(Qt::NoBrush);
    if (shape == u"amphora" || shape == u"krater" || shape == u"hydria" || shape == u"kotyle") {
        // A kotyle has y0 equal to y1, which gives a level handle near the rim; the other three
        // shapes get one that climbs from the shoulder to the neck. Both ends reach far enough in
        // for the body to cover them.
        for (int side : { -1, 1 }) {
            QPainterPath handle;
            const double y0 = top + H * (shape == u"kotyle" ? 0.15 : 0.12);
            const double y1 = top + H * (shape == u"kotyle" ? 0.15 : 0.32);
            const double x0 = cx + side * H * (shape == u"kotyle" ? 0.45 : 0.12);
            handle.moveTo(x0, y0);
            handle.cubicTo(
                x0 + side * H * 0.22, y0 - H * 0.05, x0 + side * H * 0.25, y1, cx + side * H * 0.28, y1);
            p.drawPath(handle);
        }
    } else if (shape == u"olpe" || shape == u"oinochoe") {
        QPainterPath handle;
        handle.moveTo(cx - H * 0.15, top + H * 0.03);
        handle.cubicTo(cx - H * 0.42, top, cx - H * 0.42, top + H * 0.3, cx - H * 0.27, top + H * 0.36);
        p.drawPath(handle);
    }

    // The body: glaze over clay, with the picture zone left free.
    const bool darkBody = style.redFigure || styleName == u"blackfigure" || styleName == u"bilingual";
    p.setPen(QPen(kGlaze, 1.5));
    // Dark styles start as a vase wholly covered in glaze and get clay panels later where figures
    // need them; light styles start as bare clay and get glaze bands. The decoration below relies
    // on this ground colour.
    p.setBrush(darkBody ? kGlaze : style.clay);
    p.drawPath(body);
    QLinearGradient shine(QPointF(cx - H * 0.4, 0), QPointF(cx + H * 0.4, 0));
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.35, QColor(255, 255, 255, 60));
    shine.setColorAt(0.6, QColor(0, 0, 0, 0));
    shine.setColorAt(1, QColor(0, 0, 0, 70));

    p.save();
    // With the body as the clip, bands, panels and shine can be plain rectangles across the whole
    // area and still end at the contour of the vase. The clip must stay until the shine is on.
    p.setClipPath(body);
    // The picture sits where the shape is broad enough for figures, so bowls have it close to the
    // rim and tall shapes lower. For an amphora with H = 344 and top = 28 it runs from y = 131.2
    // to 251.6.
    const double zoneTop = top
        + H
            * (shape == u"aryballos"         ? 0.35
                    : shape == u"alabastron" ? 0.3
                    : shape == u"kotyle"     ? 0.12
                    : shape == u"krater"     ? 0.12
                    : shape == u"dinos"      ? 0.12
                                             : 0.3);
    const double zoneBottom = top
        + H
            * (shape == u"aryballos"         ? 0.68
                    : shape == u"alabastron" ? 0.75
                    : shape == u"kotyle"     ? 0.55
                    : shape == u"krater"     ? 0.55
                    : shape == u"dinos"      ? 0.42
                                             : 0.65);
    const QRectF zone(area.left(), zoneTop, area.width(), zoneBottom - zoneTop);
    // The ground of the picture spans the whole area, but the figures keep within 0.45 H of the
    // middle; spaced over the full width, the outer ones would fall outside the contour and be
    // clipped away.
    QRectF figures = zone;
    figures.setLeft(cx - H * 0.45);
    figures.setRight(cx + H * 0.45);
    if (styleName == u"geometric") {
        p.fillRect(QRectF(area.left(), top, area.width(), H), style.clay);
        for (int i = 0; i < 9; ++i) {
            // Nine stripes, 0.105 H apart, run down the vase, meanders on even turns and thin
            // lines on odd ones. Those within the picture zone are left out: with a zone from 0.3
            // to 0.65 these are i = 3, 4 and 5, at 0.365, 0.47 and 0.575.
            const double y = top + H * (0.05 + i * 0.105);
            if (y > zoneTop - 4 && y < zoneBottom)
                continue;
            if (i % 2 == 0)
                meanderBand(p, QRectF(area.left(), y, area.width(), H * 0.05), kGlaze);
            else
                p.fillRect(QRectF(area.left(), y + H * 0.02, area.width(), H * 0.012), kGlaze);
        }
        paintScene(p, figures, scene, style);
    } else if (styleName == u"bilingual") {
        // Black-figure on the left half, red-figure on the right half.
        QRectF left = figures;
        left.setRight(cx);
        QRectF right = figures;
        right.setLeft(cx);
        // Only the left half needs a panel of clay, for the dark figures. The right half keeps the
        // glaze of the body, which is the ground that red-figure wants. The scene is painted once
        // in each half, so both show the same subject.
        p.fillRect(QRectF(area.left(), zoneTop, cx - area.left(), zone.height()), kAtticClay);
        paintScene(p, left, scene, vaseStyle("blackfigure"));
        paintScene(p, right, scene, vaseStyle("redfigure"));
        p.setPen(QPen(kAtticClay, 2, Qt::DashLine));
        p.drawLine(QPointF(cx, zoneTop), QPointF(cx, zoneBottom));
    } else {
        // The body of a black-figure vase was just covered with glaze, and its glaze figures would
        // vanish on it; this panel gives them their clay. Red-figure keeps the glaze.
        if (darkBody && !style.redFigure)
            p.fillRect(zone, style.clay);
        if (!darkBody) {
            // Bands of glaze above and below the picture zone, and rays at the foot.
            p.fillRect(QRectF(area.left(), zoneTop - H * 0.03, area.width(), H * 0.015), kGlaze);
            p.fillRect(QRectF(area.left(), zoneBottom + H * 0.015, area.width(), H * 0.015), kGlaze);
            p.setPen(Qt::NoPen);
            p.setBrush(kGlaze);
            // Thirteen narrow triangles, 0.05 H apart, point upwards from near the foot. They span
            // more than the foot is wide, and the clip removes those outside the body.
            for (int i = -6; i <= 6; ++i) {
                QPolygonF ray;
                const double x = cx + i * H * 0.05;
                ray << QPointF(x - H * 0.018, top + H * 0.95) << QPointF(x + H * 0.018, top + H * 0.95)
                    << QPointF(x, top + H * 0.8);
                p.drawPolygon(ray);
            }
            if (styleName == u"protocorinthian" || styleName == u"corinthian" || styleName == u"outline")
                meanderBand(p, QRectF(area.left(), top + H * 0.16, area.width(), H * 0.04), kGlaze);
        }
        paintScene(p, figures, scene, style);
    }
    // Laid over the finished decoration, so that highlight and shadow run across figures and bands
    // alike. Placed earlier, the solid fills would cover it.
    p.fillRect(area, shine);
    p.restore();
    if (shape == u"aryballos" && styleName == u"protocorinthian" && scene == u"warriors") {
        // The lion-head mouth of the finest aryballoi.
        p.setBrush(style.clay);
        p.setPen(QPen(kGlaze, 1.5));
        p.drawEllipse(QPointF(cx, top + H * 0.06), H * 0.12, H * 0.08);
        p.setBrush(kGlaze);
        p.drawEllipse(QPointF(cx + H * 0.03, top + H * 0.05), H * 0.015, H * 0.015);
    }
    return {};
}

// ----------------------------------------------------------------------------------------- coins

void coinDisc(QPainter &p, const QPointF &c, double r, bool incuse)
{
    // The bright spot lies up and to the left of the middle, as if light came from there, and the
    // metal darkens towards the opposite edge.
    QRadialGradient g(c + QPointF(-r * 0.3, -r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(0xf2, 0xf2, 0xee));
    g.setColorAt(0.6, QColor(0xb8, 0xb6, 0xae));
    g.setColorAt(1, QColor(0x7c, 0x79, 0x70));
    p.setPen(QPen(QColor(0x5c, 0x59, 0x50), 2));
    p.setBrush(g);
    QPainterPath edge;
    for (int i = 0; i < 40; ++i) {
        const double a = i * 2 * M_PI / 40;
        // The radius varies by up to 3 percent along the rim, so the disc looks struck by hand and
        // not turned. The variation is computed from i, not drawn at random, so a coin has the
        // same edge each time.
        const double rr = r * (1 + 0.03 * std::sin(i * 2.7));
        const QPointF pt = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        if (i == 0)
            edge.moveTo(pt);
        else
            edge.lineTo(pt);
    }
    edge.closeSubpath();
    p.drawPath(edge);
    if (incuse) {
        p.setBrush(QColor(0x8c, 0x89, 0x80));
        p.setPen(QPen(QColor(0x5c, 0x59, 0x50), 1.5));
        // Half the side of the sunken square. Its corners lie about 0.78 r from the middle, well
        // inside the uneven rim, and the two light diagonals divide it into four triangles.
        const double s = r * 0.55;
        p.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        p.setPen(QPen(QColor(0xd0, 0xce, 0xc6), 2));
        p.drawLine(c + QPointF(-s, -s), c + QPointF(s, s));
        p.drawLine(c + QPointF(-s, s), c + QPointF(s, -s));
    }
}

// A raised device: darker body with a light edge, as relief catches the light.
void relief(QPainter &p, const QPainterPath &path)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6e, 0x6b, 0x62));
    // A darker copy goes 1.5 pixels down and to the right, and the light one over it, so that just
    // a rim of shadow shows. This agrees with the light of coinDisc, which falls from the upper
    // left.
    p.drawPath(path.translated(1.5, 1.5));
    p.setBrush(QColor(0xd6, 0xd4, 0xcc));
    p.drawPath(path);
    p.setPen(QPen(QColor(0x70, 0x6d, 0x64), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void coinFace(QPainter &p, const QPointF &c, double r, const QString &city, bool obverse)
{
    // The reverse of Corinth is the sunken square alone, which coinDisc has drawn already, so
    // there is nothing to add. The devices of the other faces are raised and go through relief().
    const bool incuse = !obverse && city == u"corinth";
    coinDisc(p, c, r, incuse);
    if (incuse)
        return;
    if (city == u"corinth" && obverse) {
        QPainterPath pegasus = animalPath(c + QPointF(0, r * 0.35), r * 1.1, 1, QStringLiteral("horse"));
        pegasus.addPath(wingPath(c + QPointF(-r * 0.05, -r * 0.05), r * 0.6, -1));
        relief(p, pegasus.simplified());
        QPainterPath koppa;
        // The letter is made into a path so that relief() can shade it like the figure above it;
        // ordinary text drawing would give flat colour.
        koppa.addText(c + QPointF(-r * 0.15, r * 0.85), serifFont(r * 0.4, true), QStringLiteral("Ϙ"));
        relief(p, koppa);
    } else if (city == u"corinth") {
        // Athena in a Corinthian helmet.
        QPainterPath head;
        head.addEllipse(c + QPointF(0, r * 0.1), r * 0.38, r * 0.45);
        QPolygonF helmet;
        helmet << c + QPointF(-r * 0.45, r * 0.05) << c + QPointF(-r * 0.4, -r * 0.45)
               << c + QPointF(r * 0.35, -r * 0.5) << c + QPointF(r * 0.5, -r * 0.1)
               << c + QPointF(r * 0.3, r * 0.15);
        head.addPolygon(helmet);
        relief(p, head.simplified());
    } else if (city == u"athens" && obverse) {
        QPainterPath head;
        head.addEllipse(c + QPointF(r * 0.05, r * 0.1), r * 0.4, r * 0.5);
        QPolygonF crest;
        crest << c + QPointF(-r * 0.5, -r * 0.2) << c + QPointF(-r * 0.2, -r * 0.75)
              << c + QPointF(r * 0.35, -r * 0.7) << c + QPointF(r * 0.2, -r * 0.3);
        head.addPolygon(crest);
        head.addEllipse(c + QPointF(r * 0.45, r * 0.05), r * 0.08, r * 0.1);
        relief(p, head.simplified());
        p.setPen(QPen(QColor(0x50, 0x4d, 0x44), 1.5));
        p.drawEllipse(c + QPointF(r * 0.18, -r * 0.02), r * 0.07, r * 0.04);
    } else if (city == u"athens") {
        QPainterPath owl;
        owl.addEllipse(c + QPointF(0, r * 0.15), r * 0.32, r * 0.45);
        owl.addEllipse(c + QPointF(0, -r * 0.35), r * 0.27, r * 0.24);
        relief(p, owl.simplified());
        p.setPen(QPen(QColor(0x50, 0x4d, 0x44), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c + QPointF(-r * 0.11, -r * 0.37), r * 0.08, r * 0.08);
        p.drawEllipse(c + QPointF(r * 0.11, -r * 0.37), r * 0.08, r * 0.08);
        QPainterPath letters;
        letters.addText(c + QPointF(r * 0.3, r * 0.1), serifFont(r * 0.2, true), QStringLiteral("ΑΘΕ"));
        relief(p, letters);
        p.setPen(QPen(QColor(0x60, 0x66, 0x50), 2));
        p.drawLine(c + QPointF(-r * 0.62, -r * 0.5), c + QPointF(-r * 0.35, -r * 0.22));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(c + QPointF(-r * (0.58 - i * 0.09), -r * (0.48 - i * 0.09)), r * 0.06, r * 0.03);
    } else {
        // Kerkyra: a cow suckling her calf.
        QPainterPath cow = animalPath(c + QPointF(r * 0.05, r * 0.4), r * 1.2, 1, QStringLiteral("bull"));
        cow.addPath(animalPath(c + QPointF(-r * 0.1, r * 0.45), r * 0.5, 1, QStringLiteral("goat")));
        relief(p, cow.simplified());
    }
}

QString paintCoin(QPainter &p, const QRectF &area, const Settings &s)
{
    const QString city = s.choice("city", { "corinth", "athens", "kerkyra" });
    const QString side = s.choice("side", { "both", "obverse", "reverse" });
    fillBackground(p, area, QColor(0x2c, 0x35, 0x45), QColor(0x14, 0x18, 0x22));
    p.setRenderHint(QPainter::Antialiasing);
    if (side == u"both") {
        // Two discs side by side, their middles 1.15 r from the centre. Together they take 4.3 r
        // of the 4.6 r allowed for, and the rest covers the uneven rims and a margin. On 480 by
        // 360 the width decides, with r at about 104.
        const double r = qMin(area.width() / 4.6, area.height() / 2.4);
        coinFace(p, QPointF(area.center().x() - r * 1.15, area.center().y()), r, city, true);
        coinFace(p, QPointF(area.center().x() + r * 1.15, area.center().y()), r, city, false);
    } else {
        const double r = qMin(area.width(), area.height()) * 0.4;
        coinFace(p, area.center(), r, city, side == u"obverse");
    }
    return {};
}

// ----------------------------------------------------------------------------------- inscriptions

void stoneTexture(QPainter &p, const QPainterPath &shape, const QColor &colour, quint32 seed)
{
    p.setPen(QPen(colour.darker(150), 2));
    p.setBrush(colour);
    p.drawPath(shape);
    p.save();
    p.setClipPath(shape);
    // A generator with a given seed repeats its sequence, so the same shape and seed get the same
    // specks at each drawing. The points are spread over the bounding box, and the clip drops
    // those that miss the stone.
    QRandomGenerator random(seed);
    const QRectF b = shape.boundingRect();
    for (int i = 0; i < 400; ++i) {
        const QPointF pt(b.left() + random.bounded(b.width()), b.top() + random.bounded(b.height()));
        p.setPen(QPen(random.bounded(2) ? colour.darker(115) : colour.lighter(110), 1));
        p.drawPoint(pt);
    }
    p.restore();
}

QString paintInscription(QPainter &p, const QRectF &area, const Settings &s)
{
    const QString style = s.choice("style", { "stele", "ostrakon", "horos" });
    // A slash in the setting starts a new line. A text with spaces needs quotes in the recipe, as
    // parseRecipe splits at unquoted spaces. Two slashes in a row keep an empty part between them,
    // which becomes a blank line on the stone.
    const QStringList lines = s.text("text", QStringLiteral("ΗΟΡΟΣ")).split(u'/');
    fillBackground(p, area, QColor(0x4a, 0x46, 0x40), QColor(0x24, 0x22, 0x1f));
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    QColor colour(0xd9, 0xd2, 0xc2);
    QRectF textArea;
    if (style == u"ostrakon") {
        colour = QColor(0xc0, 0x6a, 0x3a);
        QPolygonF sherd;
        const QPointF c = area.center();
        const double w = area.width() * 0.38, h = area.height() * 0.36;
        sherd << c + QPointF(-w, -h * 0.6) << c + QPointF(-w * 0.3, -h) << c + QPointF(w * 0.6, -h * 0.85)
              << c + QPointF(w, -h * 0.1) << c + QPointF(w * 0.8, h * 0.8) << c + QPointF(-w * 0.2, h)
              << c + QPointF(-w * 0.9, h * 0.5);
        shape.addPolygon(sherd);
        shape.closeSubpath();
        // Each style sets the box for the letters within its own outline. The sherd is irregular,
        // so the box stays well inside its corners; the boundary stone leaves the lower part free,
        // and the slab a margin of 14 pixels all round.
        textArea = QRectF(c.x() - w * 0.7, c.y() - h * 0.5, w * 1.4, h);
    } else if (style == u"horos") {
        const QRectF r(area.center().x() - area.width() * 0.16, area.top() + area.height() * 0.1,
            area.width() * 0.32, area.height() * 0.85);
        shape.addRoundedRect(r, r.width() * 0.3, r.width() * 0.3);
        textArea = r.adjusted(6, r.height() * 0.12, -6, -r.height() * 0.4);
    } else {
        const QRectF r(area.center().x() - area.width() * 0.3, area.top() + area.height() * 0.06,
            area.width() * 0.6, area.height() * 0.9);
        QPolygonF slab;
        slab << QPointF(r.left() + 8, r.top()) << QPointF(r.right() - 8, r.top()) << r.bottomRight()
             << r.bottomLeft();
        shape.addPolygon(slab);
        shape.closeSubpath();
        textArea = r.adjusted(14, 14, -14, -14);
    }
    // The seed is taken from the words, so stones with different texts generally differ in their
    // specks while one text keeps its pattern from call to call.
    stoneTexture(p, shape, colour, quint32(qHash(lines.join(u' '))));
    // Engraved capitals: a dark cut with a light lower edge.
    const double lineH = qMin(textArea.height() / qMax<qsizetype>(1, lines.size()), textArea.height() * 0.35);
    // The height of a line is an equal share of the box but at most 0.35 of it. One line in a box
    // 300 high gets 105 and not 300, while four lines get 75 each.
    for (int i = 0; i < lines.size(); ++i) {
        QFont font = serifFont(lineH * 0.7, true);
        const QFontMetricsF fm(font);
        // A line too wide for the box has its font reduced in proportion: 320 wide at 40 pixels in
        // a box of 240 gives 30 pixels. Lines are fitted one by one, so a long one can be smaller
        // than its neighbours. The width is measured again below, because the size is cut to a
        // whole number.
        const double w = fm.horizontalAdvance(lines[i]);
        if (w > textArea.width())
            font.setPixelSize(qMax(6, int(font.pixelSize() * textArea.width() / w)));
        const double textW = QFontMetricsF(font).horizontalAdvance(lines[i]);
        const QPointF at(textArea.center().x() - textW / 2, textArea.top() + lineH * (i + 0.8));
        QPainterPath path;
        path.addText(at, font, lines[i]);
        // The pale copy lies 1.2 pixels lower and is filled first; the dark letters then cover all
        // but its lower edge.
        p.fillPath(path.translated(0, 1.2), colour.lighter(125));
        p.fillPath(path, colour.darker(style == u"ostrakon" ? 190 : 230));
    }
    return {};
}

// ----------------------------------------------------------------------------------------- temples

void doricColumn(QPainter &p, const QRectF &r, const QColor &stone)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, stone.darker(125));
    g.setColorAt(0.4, stone.lighter(108));
    g.setColorAt(1, stone.darker(135));
    QPolygonF shaft;
    // The rectangle holds the whole column, capital included. The shaft begins 8 percent below its
    // top and is narrower there by 12 percent of the width on either side; at the bottom it is as
    // wide as the rectangle.
    const double taper = r.width() * 0.12;
    shaft << QPointF(r.left() + taper, r.top() + r.height() * 0.08)
          << QPointF(r.right() - taper, r.top() + r.height() * 0.08) << r.bottomRight() << r.bottomLeft();
    p.setPen(QPen(stone.darker(160), 1));
    p.setBrush(g);
    p.drawPolygon(shaft);
    p.setPen(QPen(stone.darker(140), 0.7));
    for (int i = 1; i < 5; ++i) {
        // A groove keeps its share of the width at both ends, measured on the narrow top and on
        // the broad bottom, so the lines draw together upwards with the shaft.
        const double f = i / 5.0;
        p.drawLine(QPointF(r.left() + taper + f * (r.width() - 2 * taper), r.top() + r.height() * 0.08),
            QPointF(r.left() + f * r.width(), r.bottom()));
    }
    // Echinus and abacus.
    p.setPen(QPen(stone.darker(160), 1));
    p.setBrush(stone);
    QPainterPath echinus;
    echinus.moveTo(r.left() + taper, r.top() + r.height() * 0.08);
    echinus.quadTo(r.left() - r.width() * 0.1, r.top() + r.height() * 0.04, r.left() - r.width() * 0.12,
        r.top() + r.height() * 0.03);
    echinus.lineTo(r.right() + r.width() * 0.12, r.top() + r.height() * 0.03);
    echinus.quadTo(r.right() + r.width() * 0.1, r.top() + r.height() * 0.04, r.right() - taper,
        r.top() + r.height() * 0.08);
    echinus.closeSubpath();
    p.drawPath(echinus);
    // The capital is wider than the rectangle by 0.15 of its width on each side, so columns set
    // closer than that would touch at the top.
    p.drawRect(QRectF(r.left() - r.width() * 0.15, r.top(), r.width() * 1.3, r.height() * 0.03));
}

QString paintTemple(QPainter &p, const QRectF &area, const Settings &s)
{
    // Every setting is read here, although some belong to a single view: a plan makes no use of
    // columns, and a front view none of side or rooms. Read in their branches, they would count as
    // unknown in the other views. The plan returns early; front and ruin share the ground, steps
    // and columns.
    const QString view = s.choice("view", { "front", "ruin", "plan" });
    const int columns = s.number("columns", 6);
    const int front = s.number("front", 6);
    const int side = s.number("side", 13);
    const int rooms = s.number("rooms", 1);
    const bool labels = s.flag("labels", false);
    const QString name = s.text("name");
    p.setRenderHint(QPainter::Antialiasing);
    const QColor stone(0xd8, 0xcc, 0xae);

    if (view == u"plan") {
        p.fillRect(area, kParchment);
        const double margin = area.height() * 0.1;
        const double unitX = (area.width() - 2 * margin) / (side + 1);
        const double unitY = (area.height() - 2 * margin) / (front + 1);
        // One unit is the distance between two columns, the same along and across, so the tighter
        // direction decides. With 480 by 360, side 13 and front 6 the margin is 36, the length
        // allows 408 / 14 = 29.1 and the width 288 / 7 = 41.1, so u is 29.1.
        const double u = qMin(unitX, unitY);
        const QPointF origin(area.center().x() - u * (side - 1) / 2, area.center().y() - u * (front - 1) / 2);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(0xe6, 0xda, 0xbc));
        p.drawRect(QRectF(
            origin - QPointF(u * 0.8, u * 0.8), QSizeF(u * (side - 1) + u * 1.6, u * (front - 1) + u * 1.6)));
        p.setBrush(kInk);
        for (int i = 0; i < side; ++i) {
            for (int j = 0; j < front; ++j) {
                // Only places on the border of the grid get a column, and a corner belongs to both
                // rows but is drawn once. A temple of 6 by 13 comes to 2 * 13 + 2 * 4 = 34
                // columns.
                if (i == 0 || j == 0 || i == side - 1 || j == front - 1)
                    p.drawEllipse(origin + QPointF(i * u, j * u), u * 0.22, u * 0.22);
            }
        }
        // The cella with its porches; the rooms divided by cross walls.
        const double inset = front >= 8 ? 2.0 : 1.0;
        // Eight or more columns in front put the walls two units inside the colonnade, fewer put
        // them one unit inside. With 6 as with 8 in front the cella is three units wide, as 5 - 2
        // = 3 and 7 - 4 = 3. Its sides stay positive for a side of 5 or more and a front of 4 or
        // more.
        const QRectF cella(
            origin + QPointF(u * 1.6, u * inset), QSizeF(u * (side - 1 - 3.2), u * (front - 1 - 2 * inset)));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, u * 0.18));
        p.drawRect(cella);
        const double porch = cella.width() * 0.14;
        p.drawLine(QPointF(cella.left() + porch, cella.top()), QPointF(cella.left() + porch, cella.bottom()));
        p.drawLine(
            QPointF(cella.right() - porch, cella.top()), QPointF(cella.right() - porch, cella.bottom()));
        // One cross wall at 0.6 of the space between the porches makes two rooms. Higher numbers
        // draw the same wall, so 3 looks like 2.
        if (rooms >= 2) {
            const double mid = cella.left() + porch + (cella.width() - 2 * porch) * 0.6;
            p.drawLine(QPointF(mid, cella.top()), QPointF(mid, cella.bottom()));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        for (int i = 1; i < 6; ++i) {
            // Five places divide the space between the porches into six equal parts, with one
            // column near each long wall, making two inner rows.
            const double x = cella.left() + porch + (cella.width() - 2 * porch) * i / 6.0;
            p.drawEllipse(QPointF(x, cella.top() + cella.height() * 0.3), u * 0.12, u * 0.12);
            p.drawEllipse(QPointF(x, cella.bottom() - cella.height() * 0.3), u * 0.12, u * 0.12);
        }
        label(p, QPointF(area.center().x(), area.top() + margin * 0.45), name, serifFont(u * 0.7, true));
        label(p, QPointF(cella.left() + porch / 2, cella.center().y()), QStringLiteral("πρόναος"),
            serifFont(u * 0.4), kInk);
        label(p, QPointF(cella.right() - porch / 2, cella.center().y()), QStringLiteral("οπισθόδομος"),
            serifFont(u * 0.4), kInk);
        label(p, QPointF(cella.center().x(), cella.center().y()), QStringLiteral("σηκός"),
            serifFont(u * 0.55, true), kInk);
        // North arrow.
        const QPointF n(area.right() - margin * 0.6, area.bottom() - margin * 0.9);
        p.setPen(QPen(kInk, 2));
        p.drawLine(n, n + QPointF(0, -margin * 0.6));
        label(p, n + QPointF(0, -margin * 0.75), QStringLiteral("Β"), serifFont(margin * 0.3, true));
        return {};
    }

    const bool ruin = view == u"ruin";
    fillBackground(p, area, QColor(0x9c, 0xc4, 0xe8), QColor(0xe8, 0xf0, 0xf4));
    const double groundY = area.top() + area.height() * 0.82;
    if (ruin) {
        // Acrocorinth or a hill behind, and dry ground.
        QPainterPath hill;
        hill.moveTo(area.left(), groundY);
        hill.cubicTo(area.left() + area.width() * 0.3, area.top() + area.height() * 0.25,
            area.left() + area.width() * 0.6, area.top() + area.height() * 0.2, area.right(),
            groundY - area.height() * 0.2);
        hill.lineTo(area.right(), groundY);
        hill.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9a, 0x9a, 0x7a));
        p.drawPath(hill);
    }
    p.fillRect(QRectF(area.left(), groundY, area.width(), area.bottom() - groundY), QColor(0xc8, 0xb4, 0x80));
    // At least two columns are needed, because the spacing below divides by n - 1; a recipe with 0
    // or 1 gets two.
    const int n = qMax(2, columns);
    const double width = area.width() * (ruin ? 0.7 : 0.62);
    // With labels the building moves left by 0.12 of the width, which frees room on the right for
    // the words and their lines.
    const double left = area.center().x() - width / 2 - (labels ? area.width() * 0.12 : 0);
    // The column width follows from the count, so more columns become thinner and the building
    // keeps its width. With 6 columns in a front 297.6 wide each is 297.6 / 9.3 = 32.
    const double colW = width / (n * 1.55);
    const double stepH = area.height() * 0.025;
    const double colBottom = groundY - stepH * 3;
    const double colH = area.height() * (ruin ? 0.42 : 0.36);
    const double colTop = colBottom - colH;
    p.setPen(QPen(stone.darker(150), 1));
    p.setBrush(stone);
    // The first step is the top one. Each lower step reaches 0.15 of a column width further out on
    // both sides, and the third ends on the ground line.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(left - colW * 0.3 - i * colW * 0.15, colBottom + i * stepH,
            width + colW * 0.6 + i * colW * 0.3, stepH));
    for (int i = 0; i < n; ++i) {
        const double x = left + colW * 0.3 + i * (width - colW * 0.6) / (n - 1) - colW / 2 + colW * 0.3;
        doricColumn(p, QRectF(x, colTop, colW, colH), stone);
    }
    const double archH = colH * 0.14;
    if (ruin) {
        // A surviving stretch of architrave over the first columns.
        p.setBrush(stone.darker(105));
        // The beam covers up to three gaps, or as many as there are. The ruin ends here, without
        // frieze, roof or labels.
        const int spans = qMin(3, n - 1);
        p.drawRect(QRectF(
            left + colW * 0.5, colTop - archH, (width - colW * 0.6) * spans / (n - 1) + colW * 1.2, archH));
        return {};
    }
    // Architrave, frieze of triglyphs and metopes, cornice, pediment.
    const QRectF architrave(left - colW * 0.2, colTop - archH, width + colW * 0.4, archH);
    p.setBrush(stone);
    p.drawRect(architrave);
    const QRectF frieze(architrave.left(), architrave.top() - archH * 1.1, architrave.width(), archH * 1.1);
    p.drawRect(frieze);
    // Counts the cells of the frieze, triglyphs and metopes together. Even cells are triglyphs, so
    // the odd total puts one at each end: 6 columns give 11 cells, which are 6 triglyphs and 5
    // metopes between them.
    const int triglyphs = 2 * (n - 1) + 1;
    const double step = frieze.width() / triglyphs;
    for (int i = 0; i < triglyphs; ++i) {
        const QRectF cell(frieze.left() + i * step, frieze.top(), step, frieze.height());
        if (i % 2 == 0) {
            p.setBrush(QColor(0x3c, 0x4e, 0x7a));
            p.drawRect(cell.adjusted(step * 0.15, 0, -step * 0.15, 0));
        } else {
            p.setBrush(QColor(0xb8, 0x5a, 0x3c));
            p.drawRect(
                cell.adjusted(step * 0.05, frieze.height() * 0.1, -step * 0.05, -frieze.height() * 0.1));
        }
    }
    const QRectF cornice(
        frieze.left() - colW * 0.2, frieze.top() - archH * 0.35, frieze.width() + colW * 0.4, archH * 0.35);
    p.setBrush(stone.lighter(105));
    p.drawRect(cornice);
    QPolygonF pediment;
    const QPointF apex(cornice.center().x(), cornice.top() - area.height() * 0.13);
    // The coloured field is filled first, and two sloping stone bands follow along its upper
    // edges, each 0.35 of the architrave height thick, so that they cover the rim of the field.
    pediment << cornice.topLeft() << apex << cornice.topRight();
    p.setBrush(QColor(0x8a, 0xa8, 0xc8));
    p.drawPolygon(pediment);
    p.setBrush(stone.lighter(105));
    p.drawPolygon(QPolygonF() << cornice.topLeft() << apex << apex + QPointF(0, archH * 0.35)
                              << cornice.topLeft() + QPointF(colW * 0.6, 0));
    p.drawPolygon(QPolygonF() << cornice.topRight() << apex << apex + QPointF(0, archH * 0.35)
                              << cornice.topRight() - QPointF(colW * 0.6, 0));
    palmette(p, apex, archH * 0.9, QColor(0xb8, 0x5a, 0x3c));
    if (labels) {
        const QFont font = serifFont(area.height() * 0.038);
        const double lx = area.right() - area.width() * 0.03;
        // Draws one named part: the word ends at lx near the right edge, and the line starts a
        // fifth of the width further left and runs to the part. The label goes on after the line,
        // so its halo keeps the word readable where a long word reaches over the line.
        const auto leader = [&](double y, const QPointF &to, const QString &text) {
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(lx - area.width() * 0.2, y), to);
            label(p, QPointF(lx, y), text, font, kInk, Qt::AlignRight | Qt::AlignVCenter);
        };
        const double right = cornice.right();
        leader(apex.y() + area.height() * 0.02, QPointF(right - width * 0.3, apex.y() + area.height() * 0.07),
            QStringLiteral("αέτωμα"));
        leader(frieze.top() - area.height() * 0.02, QPointF(right - step * 1.5, frieze.center().y()),
            QStringLiteral("μετόπη"));
        leader(frieze.center().y() + area.height() * 0.02,
            QPointF(right - step * 0.5 - colW * 0.2, frieze.center().y()), QStringLiteral("τρίγλυφο"));
        leader(architrave.center().y() + area.height() * 0.03, QPointF(right - colW, architrave.center().y()),
            QStringLiteral("επιστύλιο"));
        leader(colTop + area.height() * 0.05, QPointF(right - colW * 0.6, colTop + colH * 0.02),
            QStringLiteral("κιονόκρανο"));
        leader(colTop + colH * 0.55, QPointF(right - colW * 0.8, colTop + colH * 0.55),
            QStringLiteral("κίονας"));
        leader(colBottom + stepH * 1.5, QPointF(right, colBottom + stepH * 1.5), QStringLiteral("κρηπίδα"));
    }
    return {};
}

// ----------------------------------------------------------------------------------------- statues

QColor materialColour(const QString &material)
{
    if (material == u"poros")
        return QColor(0xd9, 0xc3, 0x93);
    if (material == u"terracotta")
        return QColor(0xc7, 0x76, 0x4c);
    if (material == u"ivory")
        return QColor(0xee, 0xe1, 0xbf);
    // Marble comes here, and so does a name that matches nothing above. frontalFigure compares its
    // stone with the terracotta colour from this function, so statues must take their colour
    // unchanged from here for the hair to come out right.
    return QColor(0xec, 0xe7, 0xdc);
}

// A frontal standing figure for kouroi and korai. `variant` runs from the stiffest (0) to the
// most natural (7); korai wear long dresses.
void frontalFigure(QPainter &p, const QRectF &r, int variant, bool kore, const QColor &stone)
{
    const double h = r.height();
    const double cx = r.center().x();
    const double top = r.top();
    const double headR = h * 0.065;
    // The variant moves the proportions a little at a time. From 0 to 7 the shoulders shrink from
    // 0.15 to 0.108 of the height and the waist grows from 0.07 to 0.091, so the sharp wedge of
    // the torso becomes softer.
    const double shoulders = h * (0.15 - variant * 0.006);
    const double waist = h * (0.07 + variant * 0.003);
    const double tilt = variant >= 6 ? h * 0.015 : 0; // the weight shifts onto one leg
    QLinearGradient g(QPointF(cx - shoulders, 0), QPointF(cx + shoulders, 0));
    g.setColorAt(0, stone.darker(130));
    g.setColorAt(0.45, stone.lighter(105));
    g.setColorAt(1, stone.darker(140));
    p.setPen(QPen(stone.darker(170), 1.2));
    p.setBrush(g);
    const double neckY = top + headR * 2.2;
    const double shoulderY = neckY + h * 0.03;
    const double hipY = top + h * 0.5;
    QPolygonF torso;
    // The tilt raises the right shoulder of the picture and lowers the hip on the same side, so
    // from variant 6 on the two slope against each other. Below 6 it is 0 and the torso is
    // symmetrical. A kore has the straight dress instead.
    torso << QPointF(cx - shoulders, shoulderY) << QPointF(cx + shoulders, shoulderY - tilt)
          << QPointF(cx + waist, hipY - h * 0.08) << QPointF(cx + waist * 1.25, hipY + tilt)
          << QPointF(cx - waist * 1.25, hipY - tilt) << QPointF(cx - waist, hipY - h * 0.08);
    if (kore) {
        QPolygonF dress;
        dress << QPointF(cx - shoulders * 0.9, shoulderY) << QPointF(cx + shoulders * 0.9, shoulderY)
              << QPointF(cx + waist * 1.6, top + h * 0.97) << QPointF(cx - waist * 1.6, top + h * 0.97);
        p.drawPolygon(dress);
        // Folds of the dress and painted borders.
        p.setPen(QPen(stone.darker(145), 0.8));
        for (int i = -3; i <= 3; ++i)
            p.drawLine(QPointF(cx + i * waist * 0.25, hipY), QPointF(cx + i * waist * 0.4, top + h * 0.96));
        const QColor paint = variant % 2 ? QColor(0xa8, 0x32, 0x28) : QColor(0x2e, 0x52, 0x8a);
        p.setPen(QPen(paint, 3));
        p.drawLine(QPointF(cx, shoulderY + h * 0.1), QPointF(cx, top + h * 0.96));
        p.drawLine(QPointF(cx - waist * 1.6, top + h * 0.95), QPointF(cx + waist * 1.6, top + h * 0.95));
        // The borders were drawn with a thick coloured pen; the arms and neck that follow need the
        // contour pen again.
        p.setPen(QPen(stone.darker(170), 1.2));
    } else {
        p.drawPolygon(torso);
        // Legs: the left one a little forward, so a little lower in a frontal view.
        for (int side : { -1, 1 }) {
            // On the page a foot nearer to the viewer stands lower, so the left leg is lengthened
            // by 0.015 of the height and the other is left alone.
            const double stride = side < 0 ? h * 0.015 : 0;
            QPolygonF leg;
            leg << QPointF(cx + side * waist * 0.15, hipY) << QPointF(cx + side * waist * 1.2, hipY)
                << QPointF(cx + side * waist * 0.75, top + h * 0.74)
                << QPointF(cx + side * waist * 0.55, top + h * 0.96 + stride)
                << QPointF(cx + side * waist * 0.2, top + h * 0.96 + stride)
                << QPointF(cx + side * waist * 0.25, top + h * 0.74);
            p.drawPolygon(leg);
        }
        // Muscles: drawn lines in the early ones, softer shading later.
        p.setPen(QPen(stone.darker(variant < 3 ? 170 : 130), variant < 3 ? 1.2 : 0.7));
        p.drawLine(QPointF(cx - shoulders * 0.6, shoulderY + h * 0.07), QPointF(cx, shoulderY + h * 0.09));
        p.drawLine(QPointF(cx + shoulders * 0.6, shoulderY + h * 0.07), QPointF(cx, shoulderY + h * 0.09));
        p.drawLine(QPointF(cx, shoulderY + h * 0.09), QPointF(cx, hipY - h * 0.04));
        QPolygonF groin;
        groin << QPointF(cx - waist, hipY - h * 0.06) << QPointF(cx, hipY + h * 0.01)
              << QPointF(cx + waist, hipY - h * 0.06);
        p.drawPolyline(groin);
        p.setPen(QPen(stone.darker(170), 1.2));
    }
    // Arms: close to the body with fists in the early ones, free in the later ones.
    for (int side : { -1, 1 }) {
        const double away = variant >= 5 ? h * 0.03 : 0;
        QPolygonF arm;
        const double x = cx + side * shoulders;
        arm << QPointF(x - side * h * 0.03, shoulderY) << QPointF(x + side * h * 0.012, shoulderY)
            << QPointF(x + side * (h * 0.01 + away), top + h * 0.5)
            << QPointF(x - side * (h * 0.025 - away), top + h * 0.5);
        // A kore of variant 1 or above bends the arm on the right of the picture; variant 0 lets
        // both hang, as the kouroi do. The other arm hangs straight in each case.
        if (!(kore && side > 0 && variant > 0)) {
            p.drawPolygon(arm);
            p.drawEllipse(QPointF(x + side * away - side * h * 0.008, top + h * 0.52), h * 0.022, h * 0.025);
        } else {
            // The korai hold an offering at the breast.
            QPolygonF bent;
            bent << QPointF(x - h * 0.03, shoulderY) << QPointF(x + h * 0.01, shoulderY)
                 << QPointF(x, shoulderY + h * 0.16) << QPointF(cx + h * 0.02, shoulderY + h * 0.12)
                 << QPointF(cx + h * 0.02, shoulderY + h * 0.16)
                 << QPointF(x - h * 0.03, shoulderY + h * 0.2);
            p.drawPolygon(bent);
            p.setBrush(variant % 2 ? QColor(0xa8, 0x32, 0x28) : QColor(0xc8, 0x9a, 0x30));
            p.drawEllipse(QPointF(cx + h * 0.01, shoulderY + h * 0.13), h * 0.022, h * 0.022);
            // The offering has changed the brush, and the neck is painted next with whatever brush
            // is set, so the stone gradient has to be put back.
            p.setBrush(g);
        }
    }
    // Neck, head and hair.
    p.drawRect(QRectF(cx - headR * 0.45, top + headR * 1.8, headR * 0.9, headR * 0.7));
    // Terracotta and the stiffest figures have hair in a darker shade of their own material; the
    // others get painted brown hair.
    const QColor hair = variant == 0 || stone == materialColour("terracotta") ? stone.darker(160)
                                                                              : QColor(0x8a, 0x5a, 0x30);
    p.setBrush(hair);
    if (variant <= 4 || kore) {
        // Long hair falling behind the shoulders.
        p.drawRoundedRect(
            QRectF(cx - headR * 1.3, top + headR * 0.4, headR * 2.6, headR * 2.8), headR * 0.6, headR * 0.6);
    }
    p.setBrush(g);
    p.drawEllipse(QPointF(cx, top + headR * 1.1), headR * (variant == 0 ? 0.95 : 0.85), headR * 1.1);
    p.setBrush(hair);
    // Qt gives these angles in sixteenths of a degree, against the clock from the right-hand side.
    // From 0 over 180 * 16 is the upper half, so the cap covers the crown and leaves the face
    // free; it has to follow the head, which would otherwise hide it.
    p.drawChord(QRectF(cx - headR * 0.95, top - headR * 0.05, headR * 1.9, headR * 1.6), 0, 180 * 16);
    if (kore && variant == 1) {
        p.setBrush(stone.darker(110));
        p.drawRect(QRectF(cx - headR * 0.8, top - headR * 0.6, headR * 1.6, headR * 0.6)); // the polos
    }
    // Eyes and the archaic smile, which fades in the latest works.
    p.setPen(QPen(QColor(0x40, 0x30, 0x20), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(cx - headR * 0.35, top + headR * 1.0), headR * 0.18, headR * 0.09);
    p.drawEllipse(QPointF(cx + headR * 0.35, top + headR * 1.0), headR * 0.18, headR * 0.09);
    QPainterPath mouth;
    // The corners of the mouth rise and its middle sinks by this amount. At 0 the curve is almost
    // level: the middle control point lies just 0.05 of the head radius below the corners.
    const double smile = variant >= 6 ? 0 : headR * 0.12;
    mouth.moveTo(cx - headR * 0.3, top + headR * 1.55 - smile);
    mouth.quadTo(cx, top + headR * 1.6 + smile, cx + headR * 0.3, top + headR * 1.55 - smile);
    p.drawPath(mouth);
}

void museumBackground(QPainter &p, const QRectF &area)
{
    fillBackground(p, area, QColor(0x56, 0x5c, 0x63), QColor(0x26, 0x29, 0x2e));
    // A faint warm light over the dark wall, strongest a little above the middle and fading to
    // nothing at 0.6 of the height, lifts the statue from its background. It must be laid on
    // before the statue.
    QRadialGradient light(area.center() - QPointF(0, area.height() * 0.2), area.height() * 0.6);
    light.setColorAt(0, QColor(255, 250, 230, 70));
    light.setColorAt(1, QColor(255, 250, 230, 0));
    p.fillRect(area, light);
}

void plinth(QPainter &p, const QRectF &area, double y, double width)
{
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(QColor(0x80, 0x80, 0x7a));
    // The block reaches from y down to the lower edge, so y is both its top and the level on which
    // a statue stands.
    p.drawRect(QRectF(area.center().x() - width / 2, y, width, area.bottom() - y));
}

QString paintStatue(QPainter &p, const QRectF &area, const Settings &s)
{
    const QString subject = s.choice("subject",
        { "kouros", "kore", "head", "sphinx", "pediment", "gorgon", "panther", "battle", "group", "stele",
            "triple", "wrestle", "lioness", "athena" });
    // Out-of-range numbers are drawn in to 0 or 7 without a note, so 12 gives the most natural
    // figure. The settings are read for all subjects alike, and a kouros with a crown is therefore
    // no error; the value is simply not used.
    const int variant = qBound(0, s.number("variant", 2), 7);
    const QString material = s.choice("material", { "marble", "poros", "terracotta", "ivory" });
    const QString headStyle = s.choice("style", { "daedalic", "eastern" });
    const QString figure = s.choice("figure", { "warrior", "discus", "youth", "painted" });
    const QString crown = s.choice("crown", { "anthemion", "sphinx" });
    const QColor stone = materialColour(material);
    p.setRenderHint(QPainter::Antialiasing);
    museumBackground(p, area);
    const double plinthY = area.bottom() - area.height() * 0.07;

    const auto paintSilhouette = [&](const QPainterPath &path, const QColor &colour) {
        // The gradient is fitted to the bounds of the path at hand, so a small part such as a wing
        // gets the full range from light to dark, and not the shade that falls to its place in the
        // whole statue.
        QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomRight());
        g.setColorAt(0, colour.lighter(110));
        g.setColorAt(1, colour.darker(135));
        p.setPen(QPen(colour.darker(170), 1.2));
        p.setBrush(g);
        p.drawPath(path);
    };

    if (subject == u"kouros" || subject == u"kore") {
        plinth(p, area, plinthY, area.width() * 0.45);
        // The figure takes 0.86 of the height above a plinth of 0.07, which leaves another 0.07
        // free at the top. frontalFigure uses the height, top and middle of this box; its width
        // has no influence.
        const double h = area.height() * 0.86;
        frontalFigure(p, QRectF(area.center().x() - h * 0.25, plinthY - h, h * 0.5, h), variant,
            subject == u"kore", stone);
    } else if (subject == u"head") {
        const QPointF c(area.center().x(), area.center().y() - area.height() * 0.02);
        const double r = area.height() * 0.28;
        const QColor hair = material == u"terracotta" ? stone.darker(150) : stone.darker(125);
        p.setPen(QPen(stone.darker(170), 1.2));
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(c.x() - r * 1.05, c.y() - r * 1.05, r * 2.1, r * 2.5), r * 0.3, r * 0.3);
        QPolygonF face; // triangular, as the style wants
        face << c + QPointF(-r * 0.75, -r * 0.55) << c + QPointF(r * 0.75, -r * 0.55)
             << c + QPointF(r * 0.35, r * 0.8) << c + QPointF(0, r * 0.95) << c + QPointF(-r * 0.35, r * 0.8);
        p.setBrush(stone);
        // The face goes over the block of hair, which stays visible above it and down both sides;
        // the short strokes after it divide the side hair into layers.
        p.drawPolygon(face);
        p.setPen(QPen(hair.darker(130), 1));
        for (int i = 0; i < 5; ++i) {
            const double y = c.y() - r * 0.3 + i * r * 0.3;
            p.drawLine(QPointF(c.x() - r * 1.0, y), QPointF(c.x() - r * 0.6, y));
            p.drawLine(QPointF(c.x() + r * 0.6, y), QPointF(c.x() + r * 1.0, y));
        }
        p.setPen(QPen(QColor(0x30, 0x20, 0x10), 1.8));
        p.setBrush(headStyle == u"eastern" ? QColor(0x30, 0x20, 0x10) : Qt::NoBrush);
        p.drawEllipse(c + QPointF(-r * 0.3, -r * 0.15), r * 0.18, r * 0.1);
        p.drawEllipse(c + QPointF(r * 0.3, -r * 0.15), r * 0.18, r * 0.1);
        p.drawLine(c + QPointF(0, -r * 0.05), c + QPointF(0, r * 0.35));
        p.drawLine(c + QPointF(-r * 0.18, r * 0.58), c + QPointF(r * 0.18, r * 0.58));
    } else if (subject == u"sphinx") {
        plinth(p, area, plinthY, area.width() * 0.6);
        const double w = area.width() * 0.55;
        QPainterPath body = animalPath(QPointF(area.center().x(), plinthY), w, 1, QStringLiteral("lion"));
        QPainterPath wing = wingPath(QPointF(area.center().x(), plinthY - w * 0.45), w * 0.55, 1);
        paintSilhouette(body, stone);
        // The wing is a shape of its own and slightly darker, so that it stands out from the body.
        // The feather lines start at the same root point as the wing, and both places must move
        // together.
        paintSilhouette(wing, stone.darker(105));
        p.setPen(QPen(QColor(0x3c, 0x4e, 0x7a), 1.2));
        for (int i = 1; i < 5; ++i) {
            const QPointF root(area.center().x(), plinthY - w * 0.45);
            p.drawLine(root, root + QPointF(-w * 0.12 * i, -w * 0.5 + i * w * 0.04));
        }
        QPainterPath head;
        head.addEllipse(QPointF(area.center().x() + w * 0.42, plinthY - w * 0.68), w * 0.09, w * 0.11);
        head.addRect(QRectF(area.center().x() + w * 0.37, plinthY - w * 0.62, w * 0.1, w * 0.2));
        paintSilhouette(head, stone);
    } else if (subject == u"pediment" || subject == u"gorgon" || subject == u"athena") {
        if (subject == u"pediment") {
            QPolygonF tri;
            tri << QPointF(area.left() + 6, plinthY)
                << QPointF(area.center().x(), area.top() + area.height() * 0.2)
                << QPointF(area.right() - 6, plinthY);
            p.setPen(QPen(QColor(0x60, 0x58, 0x48), 3));
            p.setBrush(QColor(0x6e, 0x8c, 0xb0));
            p.drawPolygon(tri);
        }
        // Gorgon and Athena stand alone on a plinth at 0.85 of the height. In the pediment the
        // same central figure is drawn at 0.55, without a plinth, to leave room for the triangle
        // and for its neighbours.
        const bool full = subject != u"pediment";
        const double h = full ? area.height() * 0.85 : area.height() * 0.55;
        const QPointF base(area.center().x(), plinthY);
        if (full)
            plinth(p, area, plinthY, area.width() * 0.5);
        // The running pose: one knee almost on the ground.
        QPainterPath body = humanPath(base, h, 1, 0.4, subject == u"athena");
        paintSilhouette(body, stone);
        // Snakes, wing and staring face belong to the gorgon, who is the subject both alone and in
        // the middle of the pediment; Athena takes the other branch.
        if (subject != u"athena") {
            p.setPen(QPen(QColor(0x2e, 0x52, 0x3a), 2.5));
            p.setBrush(Qt::NoBrush);
            for (int side : { -1, 1 }) {
                QPainterPath snake;
                snake.moveTo(base + QPointF(0, -h * 0.5));
                snake.cubicTo(base + QPointF(side * h * 0.15, -h * 0.6),
                    base + QPointF(side * h * 0.2, -h * 0.4), base + QPointF(side * h * 0.3, -h * 0.5));
                p.drawPath(snake);
            }
            paintSilhouette(wingPath(base + QPointF(0, -h * 0.75), h * 0.3, 1), stone.darker(110));
            // The staring face.
            const QPointF face = base + QPointF(h * 0.02, -h * 0.93);
            p.setPen(QPen(QColor(0x20, 0x10, 0x08), 1.8));
            p.setBrush(Qt::white);
            p.drawEllipse(face + QPointF(-h * 0.025, 0), h * 0.018, h * 0.018);
            p.drawEllipse(face + QPointF(h * 0.025, 0), h * 0.018, h * 0.018);
            p.setBrush(QColor(0xa8, 0x32, 0x28));
            p.drawRect(QRectF(face.x() - h * 0.012, face.y() + h * 0.03, h * 0.024, h * 0.035));
        } else {
            // The aegis spread on the arm like a shield, fringed with snakes.
            p.setPen(QPen(QColor(0x2e, 0x52, 0x3a), 1.5));
            p.setBrush(stone.darker(108));
            // From 90 degrees over a further 180 against the clock is the left half of the
            // ellipse, so the straight edge of the aegis lies towards the body and the curve
            // points outwards.
            p.drawChord(
                QRectF(base.x() - h * 0.45, base.y() - h * 0.85, h * 0.4, h * 0.35), 90 * 16, 180 * 16);
        }
        if (subject == u"pediment") {
            // The side figures are placed in mirrored pairs and face the middle, lions nearer to
            // it and small human figures out towards the corners.
            for (int side : { -1, 1 }) {
                paintSilhouette(animalPath(QPointF(area.center().x() + side * area.width() * 0.24, plinthY),
                                    area.width() * 0.2, -side, QStringLiteral("lion")),
                    stone);
                paintSilhouette(humanPath(QPointF(area.center().x() + side * area.width() * 0.4, plinthY),
                                    area.height() * 0.18, -side, 0.3),
                    stone);
            }
        }
    } else if (subject == u"panther" || subject == u"lioness") {
        plinth(p, area, plinthY, area.width() * 0.8);
        // The bull is painted before the lioness, so she lies over him. She is raised by a tenth
        // of the height, as though standing on his back, whereas the panther stands on the plinth
        // itself.
        if (subject == u"lioness")
            paintSilhouette(animalPath(QPointF(area.center().x() + area.width() * 0.1, plinthY),
                                area.width() * 0.5, -1, QStringLiteral("bull")),
                QColor(0x3c, 0x5a, 0x8a));
        paintSilhouette(
            animalPath(QPointF(area.center().x() - area.width() * (subject == u"lioness" ? 0.08 : 0),
                           plinthY - (subject == u"lioness" ? area.height() * 0.1 : 0)),
                area.width() * 0.6, 1, QStringLiteral("lion")),
            subject == u"lioness" ? stone : stone.darker(105));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x40, 0x30, 0x20, 150));
        // The fixed seed puts the spots in the same places at each drawing. The loop tests the
        // subject as well, so a lioness gets none.
        QRandomGenerator random(7);
        for (int i = 0; i < 30 && subject == u"panther"; ++i)
            p.drawEllipse(
                QPointF(area.center().x() - area.width() * 0.2 + random.bounded(area.width() * 0.35),
                    plinthY - area.height() * 0.3 + random.bounded(area.height() * 0.12)),
                3, 3);
    } else if (subject == u"battle" || subject == u"wrestle" || subject == u"group") {
        plinth(p, area, plinthY, area.width() * 0.8);
        const double h = area.height() * 0.7;
        // The three groups share this first figure, and a second one differs: a fallen enemy, an
        // opponent with a fish tail, or a smaller figure raised in front.
        paintSilhouette(
            humanPath(QPointF(area.center().x() - area.width() * 0.1, plinthY), h, 1, 0.3), stone);
        if (subject == u"battle") {
            QTransform fall;
            const QPointF c(area.center().x() + area.width() * 0.2, plinthY);
            fall.translate(c.x(), c.y());
            // The enemy is built upright with his feet at c and then turned by 60 degrees about
            // them, so his head sinks to the right and the feet stay on the plinth.
            fall.rotate(60);
            fall.translate(-c.x(), -c.y());
            paintSilhouette(fall.map(humanPath(c, h * 0.8, -1, 0.1)), stone.darker(110));
            p.setPen(QPen(QColor(0xc8, 0x9a, 0x30), 4));
            p.drawLine(QPointF(area.center().x() - area.width() * 0.05, plinthY - h * 1.0),
                QPointF(area.center().x() + area.width() * 0.12, plinthY - h * 0.75));
        } else if (subject == u"wrestle") {
            QPainterPath tail;
            tail.moveTo(area.center().x() + area.width() * 0.05, plinthY - h * 0.4);
            tail.cubicTo(area.center().x() + area.width() * 0.3, plinthY - h * 0.2,
                area.center().x() + area.width() * 0.35, plinthY - h * 0.5, area.right() - 10,
                plinthY - h * 0.1);
            QPainterPathStroker stroker;
            // The tail is a single curve given a width of 0.12 h; createStroke makes it a closed
            // shape that paintSilhouette can shade like the bodies.
            stroker.setWidth(h * 0.12);
            paintSilhouette(stroker.createStroke(tail), QColor(0x3c, 0x7a, 0x6a));
            paintSilhouette(humanPath(QPointF(area.center().x() + area.width() * 0.05, plinthY - h * 0.35),
                                h * 0.6, -1, 0.05),
                stone);
        } else {
            paintSilhouette(humanPath(QPointF(area.center().x() + area.width() * 0.05, plinthY - h * 0.25),
                                h * 0.55, 1, 0.1),
                stone.lighter(108));
        }
    } else if (subject == u"triple") {
        plinth(p, area, plinthY, area.width() * 0.85);
        for (int i = 0; i < 3; ++i) {
            // The three busts stand at 0.22, 0.34 and 0.46 of the width, left of the middle,
            // because the tail that belongs to them fills the right side.
            const double x = area.left() + area.width() * (0.22 + i * 0.12);
            QPainterPath bust;
            bust.addEllipse(
                QPointF(x, plinthY - area.height() * 0.55), area.height() * 0.06, area.height() * 0.07);
            bust.addRect(QRectF(x - area.height() * 0.08, plinthY - area.height() * 0.48,
                area.height() * 0.16, area.height() * 0.25));
            paintSilhouette(bust, stone);
            p.setBrush(QColor(0x2e, 0x52, 0x8a));
            p.setPen(Qt::NoPen);
            // From 180 degrees over a further 180 is the lower half of the circle, which hangs as
            // a beard below the middle of the face.
            p.drawChord(QRectF(x - area.height() * 0.05, plinthY - area.height() * 0.55, area.height() * 0.1,
                            area.height() * 0.1),
                180 * 16, 180 * 16); // the blue beards
        }
        QPainterPath tails;
        tails.moveTo(area.left() + area.width() * 0.3, plinthY - area.height() * 0.25);
        tails.cubicTo(area.center().x() + area.width() * 0.1, plinthY, area.center().x() + area.width() * 0.2,
            plinthY - area.height() * 0.3, area.right() - 10, plinthY - area.height() * 0.15);
        QPainterPathStroker stroker;
        stroker.setWidth(area.height() * 0.1);
        paintSilhouette(stroker.createStroke(tails), QColor(0x3c, 0x7a, 0x6a));
    } else { // stele
        const double w = area.width() * 0.3;
        // The slab begins 0.22 of the height below the upper edge to leave room for its crown, and
        // it ends where the plinth starts.
        const QRectF slab(area.center().x() - w / 2, area.top() + area.height() * 0.22, w,
            plinthY - area.top() - area.height() * 0.22);
        plinth(p, area, plinthY, w * 1.6);
        p.setPen(QPen(stone.darker(160), 1.2));
        p.setBrush(stone);
        p.drawRect(slab);
        // A sphinx needs a flat ledge to stand on, so one is set on the slab and her feet rest on
        // its top. The palmette grows directly from the upper edge. Pen and brush for the ledge
        // are those left from the slab.
        if (crown == u"sphinx") {
            p.drawRect(QRectF(
                slab.left() - 4, slab.top() - area.height() * 0.03, slab.width() + 8, area.height() * 0.03));
            QPainterPath sph
                = sphinxPath(QPointF(slab.center().x(), slab.top() - area.height() * 0.03), w * 0.8, 1);
            paintSilhouette(sph, stone);
        } else {
            palmette(p, QPointF(slab.center().x(), slab.top()), area.height() * 0.12, stone.darker(115));
        }
        const QRectF panel = slab.adjusted(w * 0.1, w * 0.1, -w * 0.1, -w * 0.2);
        if (figure == u"painted") {
            p.setPen(QPen(QColor(0xa8, 0x32, 0x28), 1.5));
            // The painted stele has contours and no filling, so horse and man can overlap and both
            // remain visible; on the carved ones the figure is a shaded relief.
            p.setBrush(Qt::NoBrush);
            p.drawPath(humanPath(QPointF(panel.center().x(), panel.bottom() - panel.height() * 0.25),
                panel.height() * 0.7, 1, 0.1, true));
            p.drawPath(animalPath(QPointF(panel.center().x(), panel.bottom()), panel.width() * 0.7, 1,
                QStringLiteral("horse")));
        } else {
            QPainterPath person
                = humanPath(QPointF(panel.center().x(), panel.bottom()), panel.height() * 0.95, 1, 0.12);
            paintSilhouette(person, stone.darker(112));
            if (figure == u"warrior") {
                p.setPen(QPen(QColor(0x50, 0x40, 0x30), 2));
                p.drawLine(QPointF(panel.center().x() + panel.width() * 0.3, panel.bottom()),
                    QPointF(panel.center().x() + panel.width() * 0.35, panel.top()));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x2e, 0x52, 0x8a, 160));
                p.drawRect(QRectF(panel.center().x() - panel.width() * 0.14,
                    panel.top() + panel.height() * 0.18, panel.width() * 0.28, panel.height() * 0.3));
            } else if (figure == u"discus") {
                p.setPen(QPen(stone.darker(170), 1.2));
                p.setBrush(stone.darker(104));
                p.drawEllipse(
                    QPointF(panel.center().x() - panel.width() * 0.05, panel.top() + panel.height() * 0.08),
                    panel.width() * 0.3, panel.width() * 0.3);
                // The man is painted again over the disc, so that the disc frames his head from
                // behind instead of hiding it. Both calls must use the same measures, or the first
                // figure would show around the second.
                paintSilhouette(
                    humanPath(QPointF(panel.center().x(), panel.bottom()), panel.height() * 0.95, 1, 0.12),
                    stone.darker(112));
            } else {
                paintSilhouette(humanPath(QPointF(panel.center().x() - panel.width() * 0.3, panel.bottom()),
                                    panel.height() * 0.5, 1, 0.05, true),
                    stone.darker(104));
            }
        }
    }
    return {};
}

// --------------------------------------------------------------------------------------- landscapes

QString paintLandscape(QPainter &p, const QRectF &area, const Settings &s)
{
    const QString subject = s.choice("subject",
        { "acrocorinth", "diolkos", "acropolis-archaic", "acropolis-aerial", "areopagus", "peirene",
            "cyclopean", "hymettus" });
    p.setRenderHint(QPainter::Antialiasing);
    const QColor rock(0xb3, 0xa6, 0x8a);
    const double groundY = area.top() + area.height() * 0.75;
    // The scenes are layered from back to front with these helpers, sky first, as it fills the
    // whole area. Hills end at groundY, the line on which the ground begins, so the two join
    // without a gap.
    const auto sky = [&] { fillBackground(p, area, QColor(0x8e, 0xbc, 0xe6), QColor(0xea, 0xf2, 0xf6)); };
    const auto ground = [&](const QColor &colour) {
        p.fillRect(QRectF(area.left(), groundY, area.width(), area.bottom() - groundY), colour);
    };
    // x0 and x1 are the feet of the hill on the ground line, and peak is a y coordinate, so a
    // smaller value means a higher hill. The two curves meet level at the peak and give a rounded
    // top. It leaves the painter without a pen, which later shapes rely on.
    const auto hill = [&](double x0, double x1, double peak, double peakX, const QColor &colour) {
        QPainterPath path;
        path.moveTo(x0, groundY);
        path.cubicTo(x0 + (peakX - x0) * 0.5, groundY - (groundY - peak) * 0.3, peakX - (x1 - x0) * 0.08,
            peak, peakX, peak);
        path.cubicTo(peakX + (x1 - x0) * 0.1, peak, x1 - (x1 - peakX) * 0.4, groundY - (groundY - peak) * 0.4,
            x1, groundY);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
        return path;
    };
    if (subject == u"acrocorinth" || subject == u"hymettus") {
        sky();
        if (subject == u"acrocorinth") {
            // The right foot of the hill lies 5 percent beyond the picture, so the slope is still
            // above the ground at the edge; drawPicture clips to the area. The wall drawn after it
            // follows the summit by fixed fractions and has to be moved with it.
            hill(area.left() + area.width() * 0.15, area.right() + area.width() * 0.05,
                area.top() + area.height() * 0.15, area.left() + area.width() * 0.62,
                QColor(0x9c, 0x8c, 0x70));
            p.setPen(QPen(QColor(0x7a, 0x6c, 0x56), 2));
            p.setBrush(Qt::NoBrush);
            QPolygonF wall;
            wall << QPointF(area.left() + area.width() * 0.5, area.top() + area.height() * 0.22)
                 << QPointF(area.left() + area.width() * 0.62, area.top() + area.height() * 0.17)
                 << QPointF(area.left() + area.width() * 0.74, area.top() + area.height() * 0.24);
            p.drawPolyline(wall);
            ground(QColor(0xc9, 0xb9, 0x82));
            for (int i = 0; i < 4; ++i)
                doricColumn(p,
                    QRectF(area.left() + area.width() * (0.08 + i * 0.07), groundY - area.height() * 0.32,
                        area.width() * 0.045, area.height() * 0.32),
                    QColor(0xc8, 0xb8, 0x96));
        } else {
            // Three ridges overlap from left to right, each a little darker than the one before,
            // which sets them apart. The middle one is lower, as 0.08 is added for odd i.
            for (int i = 0; i < 3; ++i)
                hill(area.left() + area.width() * (i * 0.3 - 0.1),
                    area.left() + area.width() * (i * 0.3 + 0.6),
                    area.top() + area.height() * (0.3 + (i % 2) * 0.08),
                    area.left() + area.width() * (i * 0.3 + 0.25),
                    QColor(0x8a, 0x94, 0x7a).darker(100 + i * 8));
            ground(QColor(0xb8, 0xa8, 0x6a));
            p.setBrush(QColor(0x9a, 0x6a, 0xa8));
            QRandomGenerator random(3);
            // The flowers are plain dots without a contour, because the last hill left no pen. The
            // fixed seed scatters them alike each time, and all lie below the ground line.
            for (int i = 0; i < 80; ++i)
                p.drawEllipse(QPointF(area.left() + random.bounded(area.width()),
                                  groundY + random.bounded(area.bottom() - groundY)),
                    2, 2);
        }
    } else if (subject == u"diolkos") {
        sky();
        p.fillRect(QRectF(area.left(), area.top() + area.height() * 0.38, area.width(), area.height() * 0.1),
            kSea.darker(110));
        p.fillRect(QRectF(area.left(), area.top() + area.height() * 0.48, area.width(), area.height() * 0.52),
            QColor(0xc9, 0xb9, 0x82));
        // The paved way running off towards the sea, with its two grooves.
        QPolygonF road;
        road << QPointF(area.left() + area.width() * 0.15, area.bottom())
             << QPointF(area.right() - area.width() * 0.15, area.bottom())
             << QPointF(area.center().x() + area.width() * 0.04, area.top() + area.height() * 0.48)
             << QPointF(area.center().x() - area.width() * 0.04, area.top() + area.height() * 0.48);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd8, 0xcc, 0xa8));
        p.drawPolygon(road);
        p.setPen(QPen(QColor(0x9a, 0x8c, 0x6a), 1));
        for (int i = 1; i < 9; ++i) {
            // The power crowds the joints together towards the horizon, which gives depth. For i =
            // 3 of 9 t is about 0.17 instead of 0.33. The half width 0.04 + 0.31 t follows the
            // edges of the road, from 0.04 at the far end to 0.35 in front.
            const double t = std::pow(i / 9.0, 1.6);
            const double y = area.top() + area.height() * 0.48 + t * area.height() * 0.52;
            const double half = area.width() * (0.04 + t * 0.31);
            p.drawLine(QPointF(area.center().x() - half, y), QPointF(area.center().x() + half, y));
        }
        p.setPen(QPen(QColor(0x6a, 0x5c, 0x44), 3));
        // The grooves run from 0.16 to 0.015 of the width beside the middle, narrowing together
        // with the road so that they seem to meet at the same far point.
        for (int side : { -1, 1 })
            p.drawLine(QPointF(area.center().x() + side * area.width() * 0.16, area.bottom()),
                QPointF(area.center().x() + side * area.width() * 0.015, area.top() + area.height() * 0.48));
    } else if (subject == u"acropolis-archaic" || subject == u"areopagus") {
        sky();
        ground(QColor(0xa8, 0xa0, 0x78));
        const bool areopagus = subject == u"areopagus";
        const double rockTop = area.top() + area.height() * (areopagus ? 0.3 : 0.38);
        QPainterPath rockPath;
        rockPath.moveTo(area.left() + area.width() * 0.08, groundY);
        rockPath.lineTo(area.left() + area.width() * 0.18, rockTop);
        rockPath.lineTo(area.right() - area.width() * 0.15, rockTop - area.height() * 0.02);
        rockPath.lineTo(area.right() - area.width() * 0.05, groundY);
        rockPath.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(rock);
        p.drawPath(rockPath);
        // The whole temple is scaled from its width: walls 0.28 w high, gable up to 0.42 w, and
        // seven lines for columns. baseY is the ground it stands on. It changes pen and brush,
        // which callers must expect.
        const auto templeAt = [&](double cx, double w, double baseY) {
            p.setBrush(QColor(0xe6, 0xde, 0xc8));
            p.setPen(QPen(QColor(0x8a, 0x80, 0x6a), 1));
            p.drawRect(QRectF(cx - w / 2, baseY - w * 0.28, w, w * 0.28));
            p.setPen(QPen(QColor(0xa0, 0x96, 0x80), 1));
            for (int i = 0; i <= 6; ++i)
                p.drawLine(QPointF(cx - w / 2 + i * w / 6, baseY - w * 0.22),
                    QPointF(cx - w / 2 + i * w / 6, baseY));
            p.setBrush(QColor(0xb0, 0x5a, 0x3c));
            p.drawPolygon(QPolygonF()
                << QPointF(cx - w / 2 - 3, baseY - w * 0.28) << QPointF(cx, baseY - w * 0.42)
                << QPointF(cx + w / 2 + 3, baseY - w * 0.28));
        };
        if (areopagus) {
            // The Acropolis with its temple behind, the bare hill of Ares in front.
            QPainterPath hillPath;
            hillPath.moveTo(area.left(), area.bottom());
            hillPath.cubicTo(area.left() + area.width() * 0.2, area.top() + area.height() * 0.55,
                area.left() + area.width() * 0.5, area.top() + area.height() * 0.6,
                area.left() + area.width() * 0.7, area.bottom());
            p.setBrush(QColor(0x8e, 0x84, 0x6a));
            p.setPen(Qt::NoPen);
            templeAt(area.center().x() + area.width() * 0.1, area.width() * 0.3, rockTop);
            // templeAt has left the brush of its gable, so the colour of the hill is set again.
            // The hill comes last because it lies in front and covers the foot of the rock.
            p.setBrush(QColor(0x8e, 0x84, 0x6a));
            p.drawPath(hillPath);
        } else {
            templeAt(area.center().x(), area.width() * 0.3, rockTop);
            templeAt(area.center().x() - area.width() * 0.25, area.width() * 0.08, rockTop);
            templeAt(area.center().x() + area.width() * 0.22, area.width() * 0.1, rockTop);
            // The Cyclopean wall round the top of the rock.
            p.setPen(QPen(QColor(0x70, 0x66, 0x52), 3));
            p.drawLine(QPointF(area.left() + area.width() * 0.19, rockTop + 6),
                QPointF(area.right() - area.width() * 0.16, rockTop + 4));
        }
    } else if (subject == u"acropolis-aerial") {
        p.fillRect(area, QColor(0x9a, 0x94, 0x78));
        QPolygonF outline;
        const QPointF c = area.center();
        const double w = area.width() * 0.42, h = area.height() * 0.3;
        // The corners are fractions of the half extents w and h about the middle, and the
        // buildings use the same two measures, so the rock and what stands on it keep their places
        // relative to each other at any size.
        outline << c + QPointF(-w, -h * 0.2) << c + QPointF(-w * 0.6, -h * 0.9) << c + QPointF(w * 0.5, -h)
                << c + QPointF(w, -h * 0.3) << c + QPointF(w * 0.8, h * 0.7) << c + QPointF(-w * 0.2, h)
                << c + QPointF(-w * 0.9, h * 0.5);
        p.setPen(QPen(QColor(0x6a, 0x60, 0x4a), 3));
        p.setBrush(QColor(0xc8, 0xbe, 0xa0));
        p.drawPolygon(outline);
        p.setBrush(QColor(0xe8, 0xe2, 0xd2));
        p.setPen(QPen(QColor(0x8a, 0x80, 0x6a), 1));
        p.drawRect(QRectF(c.x() - w * 0.15, c.y() + h * 0.05, w * 0.75, h * 0.4)); // Parthenon
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x7a, 0x50, 0x30), 2, Qt::DashLine));
        p.drawRect(QRectF(c.x() - w * 0.05, c.y() - h * 0.45, w * 0.5, h * 0.3)); // old temple of Athena
        p.setBrush(QColor(0xe8, 0xe2, 0xd2));
        p.setPen(QPen(QColor(0x8a, 0x80, 0x6a), 1));
        p.drawRect(QRectF(c.x() - w * 0.85, c.y() - h * 0.15, w * 0.22, h * 0.35)); // Propylaia
    } else if (subject == u"peirene") {
        sky();
        ground(QColor(0xc9, 0xb9, 0x82));
        const QRectF facade(area.left() + area.width() * 0.12, area.top() + area.height() * 0.3,
            area.width() * 0.76, groundY - area.top() - area.height() * 0.3);
        p.setPen(QPen(QColor(0x8a, 0x80, 0x6a), 1.5));
        p.setBrush(QColor(0xe2, 0xd8, 0xc0));
        p.drawRect(facade);
        p.setBrush(QColor(0x40, 0x38, 0x30));
        for (int i = 0; i < 6; ++i) {
            // The front is divided into six equal parts. An opening takes 0.7 of its part and
            // starts at 0.15, so equal piers remain on both sides.
            const double x = facade.left() + facade.width() * (i + 0.15) / 6;
            QPainterPath arch;
            arch.moveTo(x, facade.bottom());
            arch.lineTo(x, facade.top() + facade.height() * 0.45);
            // Starts at the left end of the box and runs clockwise over the top to the right. The
            // middle of the box lies at 0.3 + 0.15 = 0.45 of the height, exactly where the
            // straight side ended, so the arch continues it without a step.
            arch.arcTo(QRectF(x, facade.top() + facade.height() * 0.3, facade.width() * 0.7 / 6,
                           facade.height() * 0.3),
                180, -180);
            arch.lineTo(x + facade.width() * 0.7 / 6, facade.bottom());
            arch.closeSubpath();
            p.drawPath(arch);
        }
        p.fillRect(QRectF(facade.left(), facade.bottom() - 6, facade.width(), 6), kSea.darker(120));
    } else { // cyclopean
        p.fillRect(area, QColor(0xa8, 0xa0, 0x88));
        // With this seed the wall comes out alike each time. The blocks draw from one sequence of
        // numbers, so an added or removed call changes the shape of those that follow.
        QRandomGenerator random(11);
        p.setPen(QPen(QColor(0x4a, 0x44, 0x38), 2.5));
        double y = area.top();
        while (y < area.bottom()) {
            // A row is at least 0.2 of the height and a block at least 0.18 of the width, so both
            // loops move on steadily and end; a row or block that crosses the edge is cut by the
            // clip.
            const double rowH = area.height() * (0.2 + random.bounded(0.12));
            // Rows begin at different distances left of the picture, up to a tenth of its width,
            // which keeps the joints of neighbouring rows from lining up.
            double x = area.left() - random.bounded(area.width() * 0.1);
            while (x < area.right()) {
                const double w = area.width() * (0.18 + random.bounded(0.15));
                QPolygonF block;
                block << QPointF(x + random.bounded(8.0), y + random.bounded(8.0))
                      << QPointF(x + w - random.bounded(8.0), y + random.bounded(10.0))
                      << QPointF(x + w + random.bounded(6.0), y + rowH * 0.5)
                      << QPointF(x + w - random.bounded(8.0), y + rowH)
                      << QPointF(x + random.bounded(8.0), y + rowH - random.bounded(6.0))
                      << QPointF(x - random.bounded(6.0), y + rowH * 0.5);
                p.setBrush(QColor(0xb8, 0xb0, 0x98).darker(100 + random.bounded(25)));
                p.drawPolygon(block);
                x += w;
            }
            y += rowH;
        }
    }
    return {};
}

// ------------------------------------------------------------------------------------------- plaques

QString paintPlaque(QPainter &p, const QRectF &area, const Settings &s)
{
    const QString subject = s.choice("subject", { "kiln", "potter" });
    fillBackground(p, area, QColor(0x4a, 0x46, 0x40), QColor(0x24, 0x22, 0x1f));
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plaque(area.center().x() - area.width() * 0.36, area.top() + area.height() * 0.1,
        area.width() * 0.72, area.height() * 0.8);
    QPainterPath shape;
    shape.addRoundedRect(plaque, 8, 8);
    // The plaque borrows the speckled surface of the inscriptions, in clay colour and with a
    // constant seed. stoneTexture leaves its own pen and brush set, so both are replaced before
    // the figures are drawn.
    stoneTexture(p, shape, kCorinthClay, 5);
    p.setBrush(QColor(0x24, 0x22, 0x1f));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(plaque.center().x(), plaque.top() + 12), 5, 5); // the hole for hanging it
    const double base = plaque.bottom() - plaque.height() * 0.1;
    const double h = plaque.height() * 0.6;
    p.setBrush(kGlaze);
    if (subject == u"kiln") {
        QPainterPath kiln;
        // The kiln is one curve that rises from the left foot and falls to the right one, closed
        // along the ground. The man stands left of it, and his rake is drawn last, so that it
        // passes over the kiln to the fire mouth.
        kiln.moveTo(plaque.center().x() - h * 0.05, base);
        kiln.cubicTo(plaque.center().x() - h * 0.05, base - h * 0.9, plaque.center().x() + h * 0.65,
            base - h * 0.9, plaque.center().x() + h * 0.6, base);
        kiln.closeSubpath();
        p.drawPath(kiln);
        p.setBrush(kAddedRed);
        p.drawEllipse(
            QPointF(plaque.center().x() + h * 0.05, base - h * 0.12), h * 0.08, h * 0.1); // the fire mouth
        p.setBrush(kGlaze);
        p.drawPath(humanPath(QPointF(plaque.center().x() - h * 0.3, base), h * 0.8, 1, 0.25));
        p.setPen(QPen(kGlaze, 3));
        p.drawLine(QPointF(plaque.center().x() - h * 0.2, base - h * 0.4),
            QPointF(plaque.center().x() + h * 0.02, base - h * 0.15));
    } else {
        p.drawPath(humanPath(QPointF(plaque.center().x() - h * 0.25, base), h * 0.75, 1, 0.15));
        p.drawRect(QRectF(plaque.center().x() + h * 0.05, base - h * 0.3, h * 0.35, h * 0.05)); // the wheel
        p.drawRect(QRectF(plaque.center().x() + h * 0.2, base - h * 0.3, h * 0.05, h * 0.3));
        QPainterPath pot;
        pot.addEllipse(QPointF(plaque.center().x() + h * 0.22, base - h * 0.42), h * 0.1, h * 0.12);
        p.drawPath(pot);
    }
    return {};
}

// ------------------------------------------------------------------------------------------ portraits

QString paintPortrait(QPainter &p, const QRectF &area, const Settings &s)
{
    const bool beard = s.flag("beard", true);
    const QString helmet = s.choice("helmet", { "none", "corinthian" });
    const bool group = s.flag("group", false);
    const QString name = s.text("name");
    p.setRenderHint(QPainter::Antialiasing);
    fillBackground(p, area, kParchment, kParchment.darker(112));
    const QPointF centre(area.center().x(), area.center().y() - area.height() * 0.06);
    const double r = qMin(area.width(), area.height()) * 0.38;
    p.setPen(QPen(QColor(0x8a, 0x6a, 0x30), 4));
    p.setBrush(QColor(0x2c, 0x22, 0x1a));
    p.drawEllipse(centre, r, r);
    QPainterPath clip;
    // The clip is 3 pixels smaller than the frame, so busts that reach past the circle are cut off
    // without painting over the ring.
    clip.addEllipse(centre, r - 3, r - 3);
    p.save();
    p.setClipPath(clip);
    const int heads = group ? 3 : 1;
    // Runs from the last head to the first, so in a group the left one is drawn last and stands in
    // front. The three are 0.45 r apart around the middle, and the one in the centre sits 0.1 r
    // lower.
    for (int i = heads - 1; i >= 0; --i) {
        const QPointF c = centre
            + QPointF((i - (heads - 1) / 2.0) * r * 0.45, r * 0.05 + (group ? (i % 2) * r * 0.1 : 0));
        // Inside the loop s is the size of a head and hides the Settings of the same name, so a
        // new setting has to be read above the loop.
        const double s = group ? r * 0.7 : r;
        // The face and hair vary with the name, so that the people do not all look alike.
        const uint look = qHash(name) + uint(i) * 7919u;
        // One number yields three independent choices by taking different parts of it. A look of
        // 337 gives 337 % 25 = 12 for the shade of the skin, (337 / 25) % 4 = 1 for the second
        // hair colour and (337 / 100) % 4 = 3 for the longest beard, 0.65. Adding i * 7919 makes
        // the heads of a group differ.
        const QColor face = QColor(0xe0, 0xa8, 0x70).darker(100 + i * 10 + int(look % 25));
        const QList<QColor> hairs = { QColor(0x4a, 0x36, 0x24), QColor(0x2a, 0x20, 0x18),
            QColor(0x7a, 0x6a, 0x5a), QColor(0xb0, 0xa8, 0xa0) };
        const QColor hairColour = hairs[int((look / 25) % 4)];
        const double beardLength = 0.4 + 0.25 * double((look / 100) % 4) / 3.0;
        // A profile facing right: bust, neck, head, nose, beard.
        QPainterPath bust;
        bust.addEllipse(c + QPointF(-s * 0.05, s * 0.95), s * 0.65, s * 0.45);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0xe8, 0xd8).darker(100 + i * 8));
        p.drawPath(bust);
        p.setBrush(face);
        p.drawRect(QRectF(c.x() - s * 0.15, c.y() + s * 0.1, s * 0.28, s * 0.4));
        p.drawEllipse(c + QPointF(0, -s * 0.15), s * 0.32, s * 0.38);
        QPolygonF nose;
        nose << c + QPointF(s * 0.28, -s * 0.22) << c + QPointF(s * 0.4, -s * 0.05)
             << c + QPointF(s * 0.28, -s * 0.02);
        p.drawPolygon(nose);
        p.setBrush(hairColour);
        // The hair spans 200 degrees, from 10 on the right over the top to 210, so it comes a
        // little further down at the back of the head than over the forehead.
        p.drawChord(QRectF(c.x() - s * 0.34, c.y() - s * 0.55, s * 0.66, s * 0.5), 10 * 16, 200 * 16);
        if (beard)
            p.drawChord(
                QRectF(c.x() - s * 0.2, c.y() - s * 0.1, s * 0.48, s * beardLength), 180 * 16, 150 * 16);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(s * 0.15, -s * 0.18), s * 0.04, s * 0.03);
        if (helmet == u"corinthian") {
            QPainterPath helm;
            helm.addEllipse(c + QPointF(0, -s * 0.2), s * 0.38, s * 0.42);
            helm.addRect(QRectF(c.x() - s * 0.38, c.y() - s * 0.2, s * 0.25, s * 0.5));
            // An opening for the eye and a narrower one below it are cut out of the helmet, so the
            // face painted before shows through them. The crest is added after the helmet and
            // covers its top.
            QPainterPath slot;
            slot.addRect(QRectF(c.x() + s * 0.05, c.y() - s * 0.2, s * 0.4, s * 0.08));
            slot.addRect(QRectF(c.x() + s * 0.2, c.y() - s * 0.12, s * 0.05, s * 0.4));
            p.setBrush(QColor(0xb0, 0x84, 0x3c));
            p.drawPath(helm.subtracted(slot));
            p.setBrush(kAddedRed);
            p.drawChord(QRectF(c.x() - s * 0.5, c.y() - s * 0.85, s * 0.9, s * 0.6), 0, 180 * 16);
        }
    }
    p.restore();
    // The name stands below the round picture, so it is written once the clip is gone. Without a
    // name the label has nothing to draw.
    label(p, QPointF(area.center().x(), area.bottom() - area.height() * 0.08), name,
        serifFont(area.height() * 0.075, true));
    return {};
}

// ---------------------------------------------------------------------------------- ornaments, ship

QString paintOrnament(QPainter &p, const QRectF &area, const Settings &s)
{
    const QString kind = s.choice("kind", { "anthemion", "rosette", "meander" });
    p.setRenderHint(QPainter::Antialiasing);
    fillBackground(p, area, kCorinthClay.lighter(104), kCorinthClay.darker(106));
    if (kind == u"anthemion") {
        for (int i = 0; i < 3; ++i) {
            const QPointF base(
                area.left() + area.width() * (0.2 + i * 0.3), area.bottom() - area.height() * 0.25);
            // Three palmettes stand at 0.2, 0.5 and 0.8 of the width, the middle one in red. The
            // brush is cleared after each, as the curve that links it with the next one is open
            // and would be filled otherwise.
            palmette(p, base, area.height() * 0.45, i == 1 ? kAddedRed : kGlaze);
            p.setPen(QPen(kGlaze, 3));
            p.setBrush(Qt::NoBrush);
            if (i < 2) {
                // The link spans 0.3 of the width, exactly the distance to the next palmette, and
                // sags between the two. The last palmette has no neighbour, so two links are
                // enough.
                QPainterPath spiral;
                spiral.moveTo(base);
                spiral.cubicTo(base + QPointF(area.width() * 0.1, area.height() * 0.12),
                    base + QPointF(area.width() * 0.2, area.height() * 0.12),
                    base + QPointF(area.width() * 0.3, 0));
                p.drawPath(spiral);
            }
        }
    } else if (kind == u"rosette") {
        rosette(p, area.center(), qMin(area.width(), area.height()) * 0.35, kGlaze);
        // The small red flower is laid on the middle of the large dark one and has to be drawn
        // second.
        rosette(p, area.center(), qMin(area.width(), area.height()) * 0.12, kAddedRed);
    } else {
        for (int i = 0; i < 3; ++i)
            meanderBand(p,
                QRectF(area.left() + 10, area.top() + area.height() * (0.15 + i * 0.25), area.width() - 20,
                    area.height() * 0.18),
                kGlaze);
    }
    return {};
}

// Reads no settings, so any name=value in a ship recipe is reported as unknown and the picture is
// refused.
QString paintShip(QPainter &p, const QRectF &area, const Settings &)
{
    p.setRenderHint(QPainter::Antialiasing);
    fillBackground(p, area, QColor(0xb8, 0xd4, 0xea), QColor(0x4a, 0x78, 0xa0));
    const double waterY = area.top() + area.height() * 0.62;
    p.fillRect(QRectF(area.left(), waterY, area.width(), area.bottom() - waterY), QColor(0x3a, 0x68, 0x90));
    QPainterPath hull;
    const double l = area.left() + area.width() * 0.08, r = area.right() - area.width() * 0.1;
    hull.moveTo(l, waterY - area.height() * 0.12);
    hull.lineTo(r, waterY - area.height() * 0.14);
    hull.quadTo(r + area.width() * 0.06, waterY - area.height() * 0.3, r - area.width() * 0.02,
        waterY - area.height() * 0.32);
    hull.lineTo(r, waterY);
    hull.lineTo(l + area.width() * 0.05, waterY + area.height() * 0.02);
    hull.lineTo(l - area.width() * 0.05, waterY + area.height() * 0.01); // the ram
    hull.closeSubpath();
    p.setPen(QPen(QColor(0x2a, 0x1c, 0x10), 1.5));
    p.setBrush(QColor(0x5a, 0x3c, 0x24));
    p.drawPath(hull);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(l + area.width() * 0.04, waterY - area.height() * 0.06), 5, 3); // the eye
    p.setPen(QPen(QColor(0xe8, 0xd8, 0xb0), 1.2));
    for (int bank = 0; bank < 3; ++bank) {
        for (int i = 0; i < 18; ++i) {
            // Eighteen oars in each of three banks share the same spacing. A lower bank starts
            // 0.03 of the height further down and dips 0.02 deeper, so the banks appear as three
            // parallel rows. They follow the hull because they cross its side.
            const double x = l + area.width() * 0.1 + i * (r - l - area.width() * 0.15) / 18;
            const double y = waterY - area.height() * (0.1 - bank * 0.03);
            p.drawLine(QPointF(x, y),
                QPointF(x - area.width() * 0.03, waterY + area.height() * (0.08 + bank * 0.02)));
        }
    }
    p.setPen(QPen(QColor(0x2a, 0x1c, 0x10), 2));
    p.drawLine(QPointF(area.center().x(), waterY - area.height() * 0.13),
        QPointF(area.center().x(), area.top() + area.height() * 0.1));
    p.setBrush(QColor(0xf0, 0xe6, 0xc8));
    p.drawRect(QRectF(area.center().x() - area.width() * 0.15, area.top() + area.height() * 0.12,
        area.width() * 0.3, area.height() * 0.28));
    return {};
}

// -------------------------------------------------------------------------------------------- maps

QString paintMap(QPainter &p, const QRectF &area, const Settings &s)
{
    // The names of the regions come from the geography module, so a new region there can be used
    // in recipes without a change here. The first name is the default. Sizes and clipping remain
    // the business of this side; the drawing itself is done by drawMap.
    const QString region = s.choice("region", mapRegionNames());
    const QString marks = s.choice("marks", { "none", "towns", "trittyes" });
    drawMap(p, area, region, marks);
    return {};
}

using Painter = std::function<QString(QPainter &, const QRectF &, const Settings &)>;

const QMap<QString, Painter> &painters()
{
    // Built at the first call and shared from then on. A new painter needs an entry here to become
    // reachable, and it must have this signature. The returned string is not used by drawPicture,
    // which asks the Settings for problems instead.
    static const QMap<QString, Painter> all = {
        { QStringLiteral("vase"), paintVase },
        { QStringLiteral("coin"), paintCoin },
        { QStringLiteral("inscription"), paintInscription },
        { QStringLiteral("temple"), paintTemple },
        { QStringLiteral("statue"), paintStatue },
        { QStringLiteral("landscape"), paintLandscape },
        { QStringLiteral("plaque"), paintPlaque },
        { QStringLiteral("portrait"), paintPortrait },
        { QStringLiteral("ornament"), paintOrnament },
        { QStringLiteral("ship"), paintShip },
        { QStringLiteral("map"), paintMap },
    };
    return all;
}

// Pictures of upright things are taller than wide.
QSize canvasSize(const QString &painter, const Settings &s)
{
    if (painter == u"statue") {
        const QString subject = s.text("subject");
        if (subject == u"kouros" || subject == u"kore" || subject == u"stele" || subject == u"gorgon"
            || subject == u"athena" || subject == u"head")
            return { 300, 420 };
    }
    if (painter == u"vase") {
        // Read without a default: a recipe that names no shape gives an empty text, matches none
        // of the broad shapes and gets the tall canvas, which suits the amphora that paintVase
        // then draws.
        const QString shape = s.text("shape");
        if (shape != u"kylix" && shape != u"dinos" && shape != u"krater" && shape != u"kotyle")
            return { 320, 400 };
    }
    if (painter == u"portrait")
        return { 260, 300 };
    if (painter == u"map")
        return { 560, 420 };
    // The common size for what has no special case above. The painters measure by fractions of the
    // area, so a change here scales their pictures, apart from a few margins and line widths given
    // in pixels.
    return { 480, 360 };
}

} // namespace

bool parseRecipe(const QString &text, Recipe &recipe, QString *error)
{
    // Clears what the caller passed in, so no settings of an earlier recipe survive. After a
    // failure the recipe may still be partly filled and should not be used.
    recipe = Recipe();
    QString token;
    QStringList tokens;
    bool quoted = false;
    for (const QChar c : text.trimmed()) {
        // Quotes only switch the meaning of spaces and are not kept. text="AB CD/EF" becomes the
        // single token text=AB CD/EF, while the same without quotes would fall into two tokens,
        // the second without an equals sign and therefore refused.
        if (c == u'"') {
            quoted = !quoted;
        } else if (c.isSpace() && !quoted) {
            if (!token.isEmpty())
                tokens << token;
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.isEmpty())
        tokens << token;
    if (quoted) {
        if (error)
            *error = QStringLiteral("unclosed quote in \"%1\"").arg(text);
        return false;
    }
    if (tokens.isEmpty()) {
        if (error)
            *error = QStringLiteral("empty picture recipe");
        return false;
    }
    recipe.painter = tokens.takeFirst();
    for (const QString &t : tokens) {
        const int eq = t.indexOf(u'=');
        // Refuses a token without an equals sign (-1) as well as one that begins with it (0), as
        // neither has a name.
        if (eq <= 0) {
            if (error)
                *error = QStringLiteral("\"%1\" is not name=value in \"%2\"").arg(t, text);
            return false;
        }
        // Splits at the first equals sign, so a value may contain others; nothing after the sign
        // gives an empty value. When a name appears twice the later value replaces the earlier
        // one.
        recipe.settings.insert(t.left(eq), t.mid(eq + 1));
    }
    return true;
}

QStringList painterNames()
{
    // The keys of a QMap come sorted, so the names are in alphabetical order and not in the order
    // of the table.
    return painters().keys();
}

QImage drawPicture(const QString &recipeText, const QString &caption, QString *error)
{
    // Each way of failing returns a null image and, if the caller passed a pointer, a message. The
    // stages are: parse, look up the painter, choose the size, paint, write the caption, and
    // finally ask the settings what was wrong.
    Recipe recipe;
    if (!parseRecipe(recipeText, recipe, error))
        return {};
    // Both calls of painters() give the same static map, so its iterator can be compared with its
    // end.
    const auto painter = painters().constFind(recipe.painter);
    if (painter == painters().constEnd()) {
        if (error)
            *error = QStringLiteral("unknown painter \"%1\"").arg(recipe.painter);
        return {};
    }
    const Settings settings(recipe.settings);
    const QSize size = canvasSize(recipe.painter, settings);
    // The caption gets a strip of 34 pixels added below the picture, so the painter has the same
    // area with or without one: 480 by 360 becomes 480 by 394.
    const int captionHeight = caption.isEmpty() ? 0 : 34;
    QImage image(size.width(), size.height() + captionHeight, QImage::Format_RGB32);
    image.fill(kParchment);
    {
        // The inner block ends the painter before the image is returned, since a QPainter works on
        // the image until it is destroyed.
        QPainter p(&image);
        const QRectF area(0, 0, size.width(), size.height());
        // Several painters draw beyond their area, for example hills and rows of stones. The clip
        // keeps them out of the caption strip and is lifted before the caption is written.
        p.setClipRect(area);
        (*painter)(p, area, settings);
        p.setClipping(false);
        if (captionHeight > 0) {
            const QRectF strip(0, size.height(), size.width(), captionHeight);
            p.fillRect(strip, kParchment);
            p.setPen(QPen(QColor(0x8a, 0x6a, 0x30), 2));
            p.drawLine(strip.topLeft(), strip.topRight());
            QFont font = serifFont(15, true);
            QFontMetricsF fm(font);
            // Tries smaller fonts, one pixel at a time from 15 down to 8, until the caption fits
            // between margins of 6 pixels. If it is still too long at 8, elidedText below cuts it
            // and ends it with an ellipsis. The metrics must be renewed with each new size.
            while (fm.horizontalAdvance(caption) > size.width() - 12 && font.pixelSize() > 8) {
                font.setPixelSize(font.pixelSize() - 1);
                fm = QFontMetricsF(font);
            }
            p.setFont(font);
            p.setPen(kInk);
            p.drawText(strip.adjusted(6, 0, -6, 0), Qt::AlignCenter,
                fm.elidedText(caption, Qt::ElideRight, size.width() - 12));
        }
    }
    // Comes after the painting because the settings learn only then which names were read. One
    // misspelt name or refused value is enough to give up the finished picture, so mistakes in a
    // recipe cannot pass unnoticed.
    const QString problems = settings.problems();
    if (!problems.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(recipeText, problems);
        return {};
    }
    return image;
}

// A worksheet with a fixed size and fixed positions in pixels, independent of recipes and
// captions. A change of the canvas therefore means moving the boxes and both lines of text by
// hand.
QImage drawDemandSketch()
{
    QImage image(640, 440, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont title = serifFont(18, true);
    const QFont small = serifFont(13);
    p.setPen(kInk);
    p.setFont(title);
    p.drawText(QRectF(0, 8, 640, 30), Qt::AlignCenter, QStringLiteral("Η ζήτηση των κορινθιακών κεραμεικών"));
    const QRectF centre(230, 190, 180, 60);
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(0xfb, 0xf1, 0xd8));
    p.drawRoundedRect(centre, 10, 10);
    p.setFont(serifFont(15, true));
    p.drawText(centre, Qt::AlignCenter, QStringLiteral("ζήτηση\nκεραμεικών"));
    // Empty boxes for the phenomena; the student writes in them and draws the arrows.
    const QList<QPointF> corners = { { 40, 60 }, { 440, 60 }, { 40, 330 }, { 440, 330 }, { 240, 330 } };
    p.setFont(small);
    for (int i = 0; i < corners.size(); ++i) {
        // Boxes are 160 by 64 from the listed corner. The fifth starts at x = 240, so its middle
        // is 320, straight below the central box; the lower row ends at 394, above the instruction
        // at 410.
        const QRectF box(corners[i], QSizeF(160, 64));
        p.setPen(QPen(kInk, 1.8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 8, 8);
        // The frame and the caption of a box use different pens, so the dark one is set again at
        // the start of each turn. The numbering starts from 1.
        p.setPen(QPen(QColor(0x9a, 0x8a, 0x70), 1));
        p.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignTop | Qt::AlignLeft,
            QStringLiteral("φαινόμενο %1").arg(i + 1));
    }
    p.setPen(QPen(QColor(0x9a, 0x8a, 0x70), 1, Qt::DashLine));
    p.drawText(QRectF(0, 410, 640, 24), Qt::AlignCenter,
        QStringLiteral("Συμπλήρωσε τα πλαίσια και ένωσέ τα με βέλη αιτίας και αποτελέσματος."));
    return image;
}

} // namespace demo
