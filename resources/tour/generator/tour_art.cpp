/*
 * Paints a museum's exhibits and fittings with QPainter, from pots, coin faces and statues to
 * floors, cases, buttons and labels, using proportions and colours in place of stored pictures.
 * Shapes are largely given as fractions of a target rectangle, so one set of numbers serves many
 * sizes. A pot starts as a table of proportions, becomes a closed outline, and that outline is
 * filled, used as a clip for the decoration and stroked last; the coins reuse the same outline and
 * the horse figure. Later strokes cover earlier ones, so the order of the drawing calls is part of
 * each picture.
 */
#include "tour_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tourart {

using art::colour::blackFigure;

// Gives the largest rectangle of this width-to-height ratio that fits in the box, centred sideways
// and resting on its bottom edge. A 100 by 100 box with aspect 0.5 first tries 100 by 200, is too
// tall, and ends as 50 by 100 starting 25 from the left. The aspect is a divisor and must not be
// zero.
QRectF fitStanding(const QRectF &r, qreal aspect)
{
    qreal w = r.width();
    qreal h = w / aspect;
    if (h > r.height()) {
        h = r.height();
        w = h * aspect;
    }
    return QRectF(r.center().x() - w / 2, r.bottom() - h, w, h);
}

namespace {

using art::Random;

// A smooth closed outline through the points (Catmull-Rom turned into cubic Béziers).
QPainterPath smoothThrough(const std::vector<QPointF> &points, bool closed)
{
    QPainterPath path;
    const int n = int(points.size());
    // One point or none has no segment to draw, so the result is an empty path. From here on n is
    // at least 2, which the modulo and the clamp below rely on.
    if (n < 2)
        return path;
    // Lets the loop ask for neighbours beyond either end. A closed outline wraps round: the
    // remainder of a negative number is negative in C++, so n is added first, and index -1 of 5
    // becomes 4. An open line repeats its end points instead.
    auto point = [&](int i) {
        if (closed)
            return points[std::size_t((i % n + n) % n)];
        return points[std::size_t(std::clamp(i, 0, n - 1))];
    };
    path.moveTo(point(0));
    // A closed outline needs one more segment to get from the last point back to the first: five
    // points give five segments closed and four open.
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const QPointF p0 = point(i - 1);
        const QPointF p1 = point(i);
        const QPointF p2 = point(i + 1);
        const QPointF p3 = point(i + 2);
        // The control points lie a sixth of the distance between a point's two neighbours away
        // from it, which makes the direction agree on both sides of a join. For points at x 0, 6,
        // 12 and 18 the middle segment gets controls at 8 and 10.
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    // The last curve already ends on the first point; closing turns that meeting place into a
    // proper join when the outline is stroked, where there would otherwise be two line ends.
    if (closed)
        path.closeSubpath();
    return path;
}

// --- vases

struct ProfilePoint
{
    // Height as a part of the box's height, 0 at the lip and 1 at the foot.
    qreal y;
    qreal half; // half the width at this height, as a part of the box's width
};

// Chooses the branch in drawHandles. The three handle numbers of ShapeSpec are read differently by
// each kind: Horizontal ignores handleBottom, and None ignores them all.
enum class Handles { None, Loop, Single, Hydria, Column, Horizontal };

// The proportions of one kind of pot, free of pixels. The tables in spec fill it by position, so a
// field that is added or moved here shifts the meaning of the numbers there. The profile has to
// run from top to bottom, because vaseBody walks it down one side and back up the other.
struct ShapeSpec
{
    // Width divided by height. Above 1.2 drawVase treats the pot as low and gives it a simpler
    // scene.
    qreal aspect;
    std::vector<ProfilePoint> profile;
    Handles handles;
    qreal handleTop; // where the handles leave the vase
    qreal handleBottom; // where they join it again
    qreal handleReach; // how far out they reach (half width)
    // This and belly are parts of the height, and the figures stand between them. Both must suit
    // the profile, since drawVase places its bands by these two numbers without looking at the
    // outline.
    qreal neck; // where the painted body begins
    qreal belly; // where the body's main zone ends
};

// Looks up the proportions and returns them by value, so the profile vector is built anew on each
// call. The five numbers that close an entry are handle top, handle bottom, reach, neck and belly.
// The Amphora's handles thus run from 0.08 to 0.28 of the height, and its figures have the zone
// from 0.24 to 0.72.
ShapeSpec spec(VaseShape shape)
{
    switch (shape) {
    case VaseShape::Amphora:
        return { 0.62,
            { { 0, 0.17 }, { 0.04, 0.17 }, { 0.07, 0.13 }, { 0.2, 0.13 }, { 0.29, 0.31 }, { 0.45, 0.4 },
                { 0.62, 0.36 }, { 0.8, 0.2 }, { 0.88, 0.12 }, { 0.91, 0.13 }, { 0.96, 0.18 }, { 1, 0.18 } },
            Handles::Loop, 0.08, 0.28, 0.36, 0.24, 0.72 };
    case VaseShape::NeckAmphora:
        return { 0.56,
            { { 0, 0.15 }, { 0.05, 0.15 }, { 0.07, 0.1 }, { 0.2, 0.1 }, { 0.25, 0.26 }, { 0.42, 0.4 },
                { 0.6, 0.37 }, { 0.82, 0.18 }, { 0.9, 0.1 }, { 0.93, 0.13 }, { 1, 0.16 } },
            Handles::Loop, 0.06, 0.26, 0.33, 0.22, 0.74 };
    case VaseShape::Olpe:
        return { 0.55,
            { { 0, 0.22 }, { 0.04, 0.21 }, { 0.1, 0.2 }, { 0.3, 0.37 }, { 0.55, 0.43 }, { 0.8, 0.37 },
                { 0.94, 0.27 }, { 0.96, 0.25 }, { 1, 0.27 } },
            Handles::Single, 0.03, 0.36, 0.49, 0.14, 0.86 };
    case VaseShape::Oinochoe:
        return { 0.6,
            { { 0, 0.19 }, { 0.06, 0.12 }, { 0.15, 0.1 }, { 0.3, 0.33 }, { 0.5, 0.4 }, { 0.72, 0.36 },
                { 0.9, 0.2 }, { 0.95, 0.18 }, { 1, 0.2 } },
            Handles::Single, 0.03, 0.33, 0.49, 0.2, 0.78 };
    // The profile narrows to a half width of 0.05 at the very bottom, which gives a rounded base
    // without a foot; the Alabastron ends the same way.
    case VaseShape::Aryballos:
        return { 0.85,
            { { 0, 0.3 }, { 0.05, 0.3 }, { 0.08, 0.12 }, { 0.17, 0.1 }, { 0.24, 0.3 }, { 0.47, 0.44 },
                { 0.72, 0.37 }, { 0.9, 0.2 }, { 0.99, 0.05 } },
            Handles::Single, 0.06, 0.22, 0.42, 0.22, 0.92 };
    case VaseShape::Alabastron:
        return { 0.42,
            { { 0, 0.4 }, { 0.05, 0.4 }, { 0.08, 0.15 }, { 0.14, 0.18 }, { 0.3, 0.36 }, { 0.6, 0.44 },
                { 0.85, 0.42 }, { 0.97, 0.3 }, { 1, 0.05 } },
            Handles::None, 0, 0, 0, 0.14, 0.9 };
    case VaseShape::Lekythos:
        return { 0.38,
            { { 0, 0.13 }, { 0.06, 0.13 }, { 0.09, 0.08 }, { 0.2, 0.08 }, { 0.23, 0.14 }, { 0.28, 0.38 },
                { 0.33, 0.4 }, { 0.8, 0.34 }, { 0.86, 0.24 }, { 0.88, 0.14 }, { 0.92, 0.17 }, { 1, 0.24 } },
            Handles::Single, 0.12, 0.26, 0.32, 0.3, 0.8 };
    case VaseShape::Hydria:
        return { 0.85,
            { { 0, 0.18 }, { 0.04, 0.18 }, { 0.07, 0.12 }, { 0.2, 0.13 }, { 0.3, 0.36 }, { 0.5, 0.4 },
                { 0.75, 0.3 }, { 0.9, 0.16 }, { 0.93, 0.14 }, { 1, 0.18 } },
            Handles::Hydria, 0.42, 0.5, 0.49, 0.24, 0.76 };
    case VaseShape::ColumnKrater:
        return { 1.0,
            { { 0, 0.46 }, { 0.06, 0.46 }, { 0.08, 0.33 }, { 0.18, 0.31 }, { 0.3, 0.38 }, { 0.45, 0.39 },
                { 0.65, 0.3 }, { 0.78, 0.16 }, { 0.82, 0.12 }, { 0.86, 0.12 }, { 0.95, 0.2 }, { 1, 0.2 } },
            Handles::Column, 0.03, 0.3, 0.46, 0.2, 0.7 };
    case VaseShape::BellKrater:
        return { 0.95,
            { { 0, 0.47 }, { 0.05, 0.46 }, { 0.12, 0.42 }, { 0.45, 0.36 }, { 0.7, 0.26 }, { 0.8, 0.15 },
                { 0.84, 0.12 }, { 0.9, 0.13 }, { 0.95, 0.2 }, { 1, 0.2 } },
            Handles::Horizontal, 0.6, 0.6, 0.46, 0.1, 0.74 };
    // The bowl shrinks to a stem with a half width of 0.05 at 0.55 of the height, so the painted
    // zone has to end well above it, at 0.42.
    case VaseShape::Kylix:
        return { 2.6,
            { { 0, 0.35 }, { 0.08, 0.34 }, { 0.3, 0.29 }, { 0.45, 0.19 }, { 0.55, 0.05 }, { 0.8, 0.04 },
                { 0.9, 0.14 }, { 1, 0.16 } },
            Handles::Horizontal, 0.14, 0.14, 0.48, 0.06, 0.42 };
    case VaseShape::Skyphos:
        return { 1.6,
            { { 0, 0.33 }, { 0.1, 0.33 }, { 0.5, 0.31 }, { 0.75, 0.22 }, { 0.88, 0.12 }, { 0.92, 0.12 },
                { 1, 0.13 } },
            Handles::Horizontal, 0.12, 0.12, 0.48, 0.06, 0.7 };
    case VaseShape::Kotyle:
        return { 1.25,
            { { 0, 0.36 }, { 0.15, 0.36 }, { 0.6, 0.3 }, { 0.85, 0.17 }, { 0.9, 0.16 }, { 1, 0.16 } },
            Handles::Horizontal, 0.12, 0.12, 0.48, 0.08, 0.76 };
    // The first points form a knob: the half width is 0.03 at a height of 0.1, then spreads to
    // 0.44 at 0.22 for the lid.
    case VaseShape::Pyxis:
        return { 1.9,
            { { 0, 0.05 }, { 0.06, 0.05 }, { 0.1, 0.03 }, { 0.16, 0.2 }, { 0.22, 0.44 }, { 0.28, 0.46 },
                { 0.34, 0.45 }, { 0.75, 0.44 }, { 0.95, 0.4 }, { 1, 0.38 } },
            Handles::None, 0, 0, 0, 0.3, 0.9 };
    }
    // Reached only by a value that has no case above; it gives a plain straight-sided pot without
    // handles.
    return { 1.0, { { 0, 0.3 }, { 1, 0.3 } }, Handles::None, 0, 0, 0, 0.2, 0.8 };
}

// Builds the outline as one ring: down the right side, then up the left side in reverse, so that
// it does not cross itself. A half width of 0.17 gives x at 0.67 and 0.33 of the box, and the
// Amphora's 12 profile points make 24 outline points. The curve rounds off corners, so it can
// swell slightly past the listed widths between points.
QPainterPath vaseBody(const QRectF &r, const ShapeSpec &s)
{
    std::vector<QPointF> points;
    for (const ProfilePoint &pt : s.profile)
        points.push_back(at(r, 0.5 + pt.half, pt.y));
    for (auto it = s.profile.rbegin(); it != s.profile.rend(); ++it)
        points.push_back(at(r, 0.5 - it->half, it->y));
    return smoothThrough(points, true);
}

// Strokes the handles straight onto the painter and leaves its pen and brush changed, so the
// caller has to save and restore around it. It is meant to run before the body is filled, which
// then hides the inner ends.
void drawHandles(QPainter &p, const QRectF &r, const ShapeSpec &s, const QColor &colour)
{
    // The stroke follows the shorter side of the box, so wide cups do not get heavy handles: a 40
    // by 100 box gives 1.8. It does not fall below 1.
    const qreal width = std::max(1.0, std::min(r.width(), r.height()) * 0.045);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // One curved handle on either side, mirrored by a side of -1 or 1. It starts near the neck,
    // 0.12 from the middle, and ends on the shoulder, 0.3 from it. For the Amphora's right side
    // that is from x 0.62 to x 0.8, with the control points at 0.86 and 0.9 pulling it outwards.
    auto loop = [&](int side, qreal top, qreal bottom, qreal reach) {
        const auto x = [&](qreal half) { return 0.5 + side * half; };
        QPainterPath handle;
        handle.moveTo(at(r, x(0.12), top));
        handle.cubicTo(
            at(r, x(reach), top - 0.02), at(r, x(reach + 0.04), bottom - 0.1), at(r, x(0.3), bottom));
        p.drawPath(handle);
    };
    switch (s.handles) {
    case Handles::None:
        break;
    case Handles::Loop:
        loop(-1, s.handleTop, s.handleBottom, s.handleReach);
        loop(1, s.handleTop, s.handleBottom, s.handleReach);
        break;
    case Handles::Single: {
        QPainterPath handle;
        handle.moveTo(at(r, 0.58, s.handleTop));
        // The control points may lie outside the box while the curve stays within it: the Olpe has
        // them at 1.04 and 1.01 of the width, yet its handle reaches only about 0.96.
        handle.cubicTo(at(r, 0.5 + s.handleReach + 0.05, s.handleTop - 0.04),
            at(r, 0.5 + s.handleReach + 0.02, s.handleBottom - 0.08),
            at(r, 0.5 + s.handleReach - 0.12, s.handleBottom));
        p.drawPath(handle);
        break;
    }
    // Two small handles at the sides, which follow the table, and an upright one beside the neck.
    // The upright one has fixed positions, so it must be adjusted by hand when the Hydria's
    // profile changes.
    case Handles::Hydria: {
        for (int side : { -1, 1 }) {
            QPainterPath handle;
            handle.moveTo(at(r, 0.5 + side * 0.36, s.handleTop));
            handle.quadTo(at(r, 0.5 + side * (s.handleReach + 0.02), s.handleTop + 0.04),
                at(r, 0.5 + side * 0.38, s.handleBottom));
            p.drawPath(handle);
        }
        QPainterPath back;
        back.moveTo(at(r, 0.6, 0.1));
        back.cubicTo(at(r, 0.78, 0.08), at(r, 0.8, 0.2), at(r, 0.74, 0.3));
        p.drawPath(back);
        break;
    }
    // Each side is a straight post below a short bar at lip level. On the ColumnKrater the right
    // post goes from x 0.9 down to 0.87, and the bar runs out to 0.98.
    case Handles::Column:
        for (int side : { -1, 1 }) {
            p.drawLine(at(r, 0.5 + side * 0.4, s.handleTop + 0.02), at(r, 0.5 + side * 0.37, s.handleBottom));
            p.drawLine(at(r, 0.5 + side * 0.36, s.handleTop),
                at(r, 0.5 + side * (s.handleReach + 0.02), s.handleTop));
        }
        break;
    case Handles::Horizontal:
        for (int side : { -1, 1 }) {
            QPainterPath handle;
            // Both ends of the handle are tied to this one offset from the reach, so a change of
            // reach moves the whole handle and not just its bow.
            const qreal inner = s.handleReach - 0.14;
            handle.moveTo(at(r, 0.5 + side * inner, s.handleTop + 0.06));
            handle.cubicTo(at(r, 0.5 + side * (s.handleReach + 0.01), s.handleTop + 0.08),
                at(r, 0.5 + side * (s.handleReach + 0.01), s.handleTop - 0.06),
                at(r, 0.5 + side * (inner + 0.04), s.handleTop - 0.02));
            p.drawPath(handle);
        }
        break;
    }
}

// Fills the zone with touching triangles, their bases on its lower edge and their points on its
// upper one. Six rays in a zone 120 wide are 20 wide each. The count is a divisor, so callers keep
// it above zero with std::max.
void drawRays(QPainter &p, const QRectF &zone, const QColor &c, int count)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal step = zone.width() / count;
    for (int i = 0; i < count; ++i) {
        QPainterPath ray;
        ray.moveTo(zone.left() + i * step, zone.bottom());
        ray.lineTo(zone.left() + (i + 0.5) * step, zone.top());
        ray.lineTo(zone.left() + (i + 1) * step, zone.bottom());
        ray.closeSubpath();
        p.drawPath(ray);
    }
    p.restore();
}

// Rounded strips in alternating colours, the first one in b. With a step of 10 a tongue is 8 wide,
// leaves 1 free on either side and has a corner radius of 4, half its width, which makes its ends
// round.
void drawTongues(QPainter &p, const QRectF &zone, const QColor &a, const QColor &b, int count)
{
    p.save();
    p.setPen(Qt::NoPen);
    const qreal step = zone.width() / count;
    for (int i = 0; i < count; ++i) {
        p.setBrush(i % 2 ? a : b);
        p.drawRoundedRect(QRectF(zone.left() + i * step + step * 0.1, zone.top(), step * 0.8, zone.height()),
            step * 0.4, step * 0.4);
    }
    p.restore();
}

} // namespace

// The ratio to hand to fitStanding before calling drawVase, because drawVase stretches its profile
// to whatever rectangle it gets.
qreal vaseAspect(VaseShape shape)
{
    return spec(shape).aspect;
}

// The feet point is where the hooves touch the ground, at the middle of the body. With head and
// tail the figure spans about 1.3 times the size in width, slightly more than the room drawVase
// reckons per animal.
void drawFriezeAnimal(QPainter &p, const QPointF &feet, qreal size, bool facingRight, const QColor &c)
{
    // A frieze animal of the Corinthian workshops: a long body, four legs, a raised head and tail.
    p.save();
    // With the origin moved to the feet first, heights are negative numbers and the flip below
    // turns the figure about its own standing point. In the other order it would land elsewhere on
    // the picture.
    p.translate(feet);
    if (!facingRight)
        p.scale(-1, 1);
    p.setPen(QPen(c, size * 0.07, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(c);
    p.drawEllipse(QRectF(-size * 0.45, -size * 0.6, size * 0.9, size * 0.3));
    p.drawLine(QPointF(-size * 0.35, -size * 0.35), QPointF(-size * 0.4, 0));
    p.drawLine(QPointF(-size * 0.22, -size * 0.35), QPointF(-size * 0.18, 0));
    p.drawLine(QPointF(size * 0.22, -size * 0.35), QPointF(size * 0.2, 0));
    p.drawLine(QPointF(size * 0.34, -size * 0.35), QPointF(size * 0.4, 0));
    p.drawLine(QPointF(size * 0.36, -size * 0.52), QPointF(size * 0.5, -size * 0.78));
    p.drawEllipse(QRectF(size * 0.42, -size * 0.92, size * 0.22, size * 0.15));
    QPainterPath tail;
    tail.moveTo(-size * 0.44, -size * 0.5);
    tail.quadTo(-size * 0.7, -size * 0.55, -size * 0.62, -size * 0.85);
    // An open path is filled as if it were closed, so the brush has to go before the tail is drawn
    // as a line.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.restore();
}

// Lays spear, shield and helmet crest over the figure from drawWalker, placed by fractions of the
// height. The crest rises to about 1.06 of that height, so the caller must leave room above. For a
// height of 100 the shield is 40 wide and centred 58 above the feet.
void drawWarrior(QPainter &p, const QPointF &feet, qreal height, bool facingRight, const QColor &c,
    const QColor &shieldMark)
{
    p.save();
    p.translate(feet);
    if (!facingRight)
        p.scale(-1, 1);
    art::drawWalker(p, QPointF(0, 0), height, 0.2, c);
    const qreal h = height;
    // Spear held high, round shield on the left arm, crested helmet.
    p.setPen(QPen(c, h * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-h * 0.3, -h * 0.55), QPointF(h * 0.45, -h * 0.85));
    p.setPen(QPen(c, h * 0.02));
    p.setBrush(c);
    p.drawEllipse(QPointF(h * 0.08, -h * 0.58), h * 0.2, h * 0.2);
    // The outline pen is dropped here so that the mark keeps its own radius of 0.06 and its
    // colour; the shield must already be there beneath it.
    p.setPen(Qt::NoPen);
    p.setBrush(shieldMark);
    p.drawEllipse(QPointF(h * 0.08, -h * 0.58), h * 0.06, h * 0.06);
    p.setBrush(c);
    QPainterPath crest;
    crest.moveTo(-h * 0.06, -h * 0.95);
    crest.quadTo(-h * 0.02, -h * 1.1, h * 0.1, -h * 1.04);
    crest.quadTo(-h * 0.02, -h * 1.02, -h * 0.12, -h * 0.9);
    crest.closeSubpath();
    p.drawPath(crest);
    p.restore();
}

// Built from overlapping pieces in a single colour, so that they merge into one silhouette. The
// coins depend on this, since they use the painted area as a mask. The pieces are laid out for a
// horse facing right, and the other direction is made by mirroring.
void drawHorseSilhouette(QPainter &p, const QRectF &box, bool facingRight, bool winged, const QColor &c)
{
    p.save();
    QRectF r = box;
    if (!facingRight) {
        // Flips about the middle of the box: the last step applies first to the coordinates, so
        // the centre goes to the origin, x changes sign, and the centre moves back. The figure
        // stays inside the same box.
        p.translate(box.center());
        p.scale(-1, 1);
        p.translate(-box.center());
    }
    p.setPen(QPen(c, std::max(1.0, r.height() * 0.05), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    // Body, chest and hindquarters.
    p.drawEllipse(QRectF(at(r, 0.22, 0.4), QSizeF(r.width() * 0.52, r.height() * 0.24)));
    QPainterPath neck;
    neck.moveTo(at(r, 0.62, 0.46));
    neck.lineTo(at(r, 0.76, 0.18));
    neck.lineTo(at(r, 0.86, 0.2));
    neck.lineTo(at(r, 0.74, 0.52));
    neck.closeSubpath();
    p.drawPath(neck);
    QPainterPath head;
    head.moveTo(at(r, 0.76, 0.16));
    head.lineTo(at(r, 0.82, 0.1));
    head.lineTo(at(r, 0.97, 0.28));
    head.lineTo(at(r, 0.93, 0.33));
    head.lineTo(at(r, 0.83, 0.28));
    head.closeSubpath();
    p.drawPath(head);
    p.drawLine(at(r, 0.8, 0.12), at(r, 0.79, 0.03));
    // Legs, the near foreleg raised.
    p.setPen(QPen(c, std::max(1.0, r.width() * 0.035), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // One path holds all four legs, a moveTo starting each of them. The brush is switched off
    // before it is drawn, or the bent legs would be filled into wedges.
    QPainterPath legs;
    legs.moveTo(at(r, 0.28, 0.6));
    legs.lineTo(at(r, 0.24, 0.78));
    legs.lineTo(at(r, 0.27, 0.97));
    legs.moveTo(at(r, 0.34, 0.62));
    legs.lineTo(at(r, 0.36, 0.8));
    legs.lineTo(at(r, 0.33, 0.97));
    legs.moveTo(at(r, 0.66, 0.6));
    legs.lineTo(at(r, 0.68, 0.8));
    legs.lineTo(at(r, 0.67, 0.97));
    legs.moveTo(at(r, 0.7, 0.58));
    legs.lineTo(at(r, 0.82, 0.66));
    legs.lineTo(at(r, 0.8, 0.78));
    p.setBrush(Qt::NoBrush);
    p.drawPath(legs);
    QPainterPath tail;
    tail.moveTo(at(r, 0.24, 0.46));
    tail.cubicTo(at(r, 0.12, 0.46), at(r, 0.1, 0.62), at(r, 0.14, 0.78));
    p.drawPath(tail);
    if (winged) {
        p.setPen(QPen(c, std::max(1.0, r.height() * 0.03), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        QPainterPath wing;
        // The front edge is one curve up to the tip at the top of the box; the points after it
        // step in and out on the way back to make ragged feather ends.
        wing.moveTo(at(r, 0.42, 0.44));
        wing.cubicTo(at(r, 0.36, 0.2), at(r, 0.3, 0.05), at(r, 0.14, 0.0));
        wing.lineTo(at(r, 0.2, 0.1));
        wing.lineTo(at(r, 0.12, 0.12));
        wing.lineTo(at(r, 0.22, 0.2));
        wing.lineTo(at(r, 0.14, 0.24));
        wing.lineTo(at(r, 0.28, 0.3));
        wing.lineTo(at(r, 0.22, 0.36));
        wing.lineTo(at(r, 0.56, 0.44));
        wing.closeSubpath();
        p.drawPath(wing);
    }
    p.restore();
}

// Draws in a fixed order: handles, body, decoration clipped to the body, shading, outline. The
// seed scatters the rosettes of the Corinthian manner and, in black figure on taller pots, picks
// the scene by being even or odd; the red-figure branch does not use it.
void drawVase(QPainter &p, const QRectF &r, VaseShape shape, VaseManner manner, int seed)
{
    const ShapeSpec s = spec(shape);
    const QColor clay
        = manner == VaseManner::Corinthian ? QColor(0xEA, 0xD3, 0xA4) : QColor(0xD9, 0x84, 0x52);
    const QColor glaze = manner == VaseManner::Corinthian ? QColor(0x4E, 0x2A, 0x18) : blackFigure;
    const QColor purple(0x7A, 0x2A, 0x2A);
    Random random(seed);

    p.save();
    drawHandles(p, r, s, manner == VaseManner::Corinthian ? mix(clay, glaze, 0.55) : glaze);
    const QPainterPath body = vaseBody(r, s);
    p.setPen(Qt::NoPen);
    // In the red-figure manner the whole pot is covered in glaze and the figures are added in
    // clay; in the other two the ground is clay and the figures are glaze.
    p.setBrush(manner == VaseManner::RedFigure ? glaze : clay);
    p.drawPath(body);

    p.save();
    // From here on bands and shading can be plain rectangles over the full width, as the outline
    // cuts them to shape. Intersecting keeps a clip that the caller has already set.
    p.setClipPath(body, Qt::IntersectClip);
    // Turns the table's fractions into picture coordinates. An Amphora 100 high with its top at 0
    // has its zone from 24 to 72, so zoneH is 48.
    const qreal top = r.top() + r.height() * s.neck;
    const qreal bottom = r.top() + r.height() * s.belly;
    const qreal zoneH = bottom - top;
    const bool low = s.aspect > 1.2; // cups and boxes carry one frieze only
    switch (manner) {
    case VaseManner::Corinthian: {
        p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * s.neck * 0.7), glaze);
        // The number of friezes follows the share of the height the zone takes: the Amphora's 0.48
        // lies above 0.45 and gives three, while a Skyphos is low and gets one.
        const int friezes = low ? 1 : (zoneH > r.height() * 0.45 ? 3 : 2);
        const qreal band = std::max(1.0, r.height() * 0.012);
        for (int f = 0; f < friezes; ++f) {
            const qreal y0 = top + zoneH * f / friezes;
            const qreal y1 = top + zoneH * (f + 1) / friezes;
            p.fillRect(QRectF(r.left(), y0, r.width(), band), glaze);
            p.fillRect(QRectF(r.left(), y0 + band * 1.8, r.width(), band * 0.6), purple);
            // An animal takes 0.72 of its frieze's height, and the count follows from the width.
            // An Amphora 62 by 100 has friezes 16 high, hence a size of 11.5 and, with 14.4
            // allowed for each, four animals. Very narrow pots still get two.
            const qreal size = (y1 - y0) * 0.72;
            const int animals = std::max(2, int(r.width() / (size * 1.25)));
            for (int i = 0; i < animals; ++i) {
                const qreal x = r.left() + r.width() * (i + 0.5) / animals;
                // Neighbours look in opposite directions, and adding the frieze number makes the
                // next row start the other way round.
                drawFriezeAnimal(p, QPointF(x, y1 - band * 2), size, (i + f) % 2 == 0, glaze);
            }
            // Filling rosettes between the animals.
            for (int i = 0; i < animals * 2; ++i) {
                // The height is kept between 0.22 and 0.4 of the frieze, roughly the space above
                // the animals' backs.
                const QPointF c(r.left() + random.between(0.05, 0.95) * r.width(),
                    y0 + (y1 - y0) * random.between(0.22, 0.4));
                art::drawRosette(p, c, std::max(1.0, size * 0.07), glaze, clay);
            }
        }
        p.fillRect(QRectF(r.left(), bottom, r.width(), band * 1.5), glaze);
        // The rays fill what is left below the closing band. Their number grows with the width
        // relative to the height: 62 by 100 gives 62 / 5, so 12, and there are at least six.
        drawRays(p, QRectF(r.left(), bottom + band * 2, r.width(), r.bottom() - bottom - band * 2), glaze,
            std::max(6, int(r.width() / std::max(4.0, r.height() * 0.05))));
        break;
    }
    case VaseManner::BlackFigure: {
        p.fillRect(QRectF(r.left(), r.top(), r.width(), top - r.top()), glaze);
        const qreal band = zoneH * 0.1;
        art::drawMeanderBand(p, QRectF(r.left(), top, r.width(), band), glaze, clay);
        // The tongues sit above the zone, on the glazed neck that was just filled, and so have to
        // come after it. Low pots go without them.
        if (!low)
            drawTongues(p, QRectF(r.left(), top - band * 0.9, r.width(), band * 0.8), glaze, purple,
                std::max(8, int(r.width() / std::max(3.0, band * 0.6))));
        // The meander takes the top tenth of the zone, and the figures get 0.86 of the rest, which
        // leaves air for crests. A zone of 48 gives a band of 4.8 and figures about 37 high.
        const qreal figureH = (bottom - top - band) * 0.86;
        const qreal feet = bottom - zoneH * 0.02;
        const QPointF centre = at(r, 0.5, 0);
        if (low) {
            drawWarrior(p, QPointF(centre.x() - r.width() * 0.12, feet), figureH, true, glaze, purple);
            drawWarrior(p, QPointF(centre.x() + r.width() * 0.12, feet), figureH, false, glaze, clay);
        } else if (seed % 2 == 0) {
            // The box is wider than high and has its lower edge at the feet line, so that the
            // horse and the walker beside it stand on the same ground.
            drawHorseSilhouette(p,
                QRectF(centre.x() - figureH * 0.6, feet - figureH * 0.8, figureH * 1.2, figureH * 0.8), true,
                false, glaze);
            art::drawWalker(p, QPointF(centre.x() + figureH * 0.62, feet), figureH, 0.3, glaze);
        } else {
            drawWarrior(p, QPointF(centre.x() - figureH * 0.3, feet), figureH, true, glaze, purple);
            drawWarrior(p, QPointF(centre.x() + figureH * 0.3, feet), figureH, false, glaze, clay);
        }
        // The foot is first covered in glaze, then the rays are laid on it in clay. They start 12
        // per cent of the way down and take 60 per cent of what remains, so a strip of glaze shows
        // above and below.
        p.fillRect(QRectF(r.left(), bottom, r.width(), r.bottom() - bottom), glaze);
        const qreal rayTop = bottom + (r.bottom() - bottom) * 0.12;
        drawRays(p, QRectF(r.left(), rayTop, r.width(), (r.bottom() - rayTop) * 0.6), clay,
            std::max(8, int(r.width() / std::max(4.0, r.height() * 0.04))));
        break;
    }
    case VaseManner::RedFigure: {
        // Here the bands lie inside the zone at both ends, tongues above and meander below, and
        // both are subtracted from the figures' height. A zone of 48 leaves figures about 35 high.
        const qreal band = zoneH * 0.08;
        art::drawMeanderBand(p, QRectF(r.left(), bottom - band, r.width(), band), clay, glaze);
        drawTongues(p, QRectF(r.left(), top, r.width(), band), clay, glaze,
            std::max(8, int(r.width() / std::max(3.0, band * 0.6))));
        const qreal figureH = (bottom - top - band * 2) * 0.86;
        const qreal feet = bottom - band * 1.2;
        const QPointF centre = at(r, 0.5, 0);
        if (low) {
            art::drawWalker(p, QPointF(centre.x() - r.width() * 0.1, feet), figureH, 0.25, clay);
            art::drawWalker(p, QPointF(centre.x() + r.width() * 0.1, feet), figureH, 0.75, clay);
        } else {
            drawWarrior(p, QPointF(centre.x() - figureH * 0.22, feet), figureH, true, clay, glaze);
            p.save();
            // The walker is drawn at the origin after the shift and the flip, which makes him face
            // the warrior. The inner save and restore keep the flip from reaching the shading
            // below.
            p.translate(centre.x() + figureH * 0.3, feet);
            p.scale(-1, 1);
            art::drawWalker(p, QPointF(0, 0), figureH * 0.95, 0.6, clay);
            p.restore();
        }
        break;
    }
    }
    // The body's roundness: light from the upper left, dark towards the far side.
    QLinearGradient round(r.topLeft(), r.topRight());
    // Half-transparent dark and light go over the finished decoration, so the paint appears to
    // bend with the pot. This has to happen while the clip is still in place, as the fill covers
    // the whole box.
    round.setColorAt(0.0, QColor(0, 0, 0, 90));
    round.setColorAt(0.3, QColor(255, 255, 255, 50));
    round.setColorAt(0.55, QColor(0, 0, 0, 0));
    round.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillRect(r, round);
    p.restore();

    // The outline waits until the clip is gone: a stroke lies half outside its path, and that half
    // would be cut away.
    p.setPen(QPen(mix(glaze, Qt::black, 0.3), std::max(0.7, r.width() * 0.008)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
    p.restore();
}

// --- coins

namespace {

// Runs from the back of the neck up over the helmet, down brow, nose, lips and chin, and back to
// the neck. The eye, crest and helmet rim are placed separately in drawCoinFace by fractions of
// the same rectangle, so changes here have to be matched there.
QPainterPath athenaHead(const QRectF &r)
{
    // Facing right, in a crested Attic helmet.
    return smoothThrough(
        { at(r, 0.36, 0.98), at(r, 0.36, 0.74), at(r, 0.24, 0.56), at(r, 0.28, 0.3), at(r, 0.45, 0.18),
            at(r, 0.66, 0.22), at(r, 0.78, 0.38), at(r, 0.74, 0.44), at(r, 0.8, 0.56), at(r, 0.74, 0.6),
            at(r, 0.76, 0.64), at(r, 0.72, 0.68), at(r, 0.74, 0.74), at(r, 0.62, 0.8), at(r, 0.62, 0.98) },
        true);
}

// A plain oval over the middle 72 per cent of the rectangle; the features and curls are added by
// drawCoinFace.
QPainterPath gorgonFace(const QRectF &r)
{
    QPainterPath face;
    face.addEllipse(r.adjusted(r.width() * 0.14, r.height() * 0.14, -r.width() * 0.14, -r.height() * 0.14));
    return face;
}

// Expects an outline that encloses an area, so a motif made of lines goes through strokeOf first.
// The coin's line width lw sets both the offset of the shadow and the thickness of the edge, which
// keeps them in step with the coin's size.
void relief(QPainter &p, const QPainterPath &path, const QColor &metal, qreal lw)
{
    // A struck motif: its shadow to the lower right, its raised face lit from the upper left.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(mix(metal, Qt::black, 0.5));
    p.drawPath(path.translated(lw * 1.2, lw * 1.2));
    // The gradient spans the motif's own bounds and not the coin's, so even a small crescent gets
    // the full range from light to dark.
    const QRectF b = path.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0.0, mix(metal, Qt::white, 0.45));
    g.setColorAt(1.0, mix(metal, Qt::black, 0.15));
    p.setBrush(g);
    p.setPen(QPen(mix(metal, Qt::black, 0.35), lw * 0.6));
    p.drawPath(path);
    p.restore();
}

// Turns a line into the area its stroke would cover. The result can be united with other shapes
// and given to relief.
QPainterPath strokeOf(const QPainterPath &line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

} // namespace

// Strikes the blank first, with its shadow, and then one motif inside a smaller rectangle. The
// seed affects only the uneven rim, so the motif looks the same for every seed.
void drawCoinFace(QPainter &p, const QRectF &r, CoinMotif motif, const QColor &metal, int seed)
{
    Random random(seed);
    p.save();
    // The flan is never quite round.
    std::vector<QPointF> rim;
    const int corners = 14;
    for (int i = 0; i < corners; ++i) {
        const qreal angle = 2 * M_PI * i / corners;
        // The radius lies between 0.465 and 0.5 of the box, a new one for each of the 14 corners.
        // The smooth closed curve through them turns the jumps into gentle dents.
        const qreal radius = 0.5 * random.between(0.93, 1.0);
        rim.push_back(at(r, 0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)));
    }
    const QPainterPath flan = smoothThrough(rim, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(flan.translated(r.width() * 0.03, r.height() * 0.04));
    QRadialGradient g(at(r, 0.35, 0.3), r.width() * 0.8);
    g.setColorAt(0.0, mix(metal, Qt::white, 0.4));
    g.setColorAt(0.6, metal);
    g.setColorAt(1.0, mix(metal, Qt::black, 0.45));
    p.setBrush(g);
    p.setPen(QPen(mix(metal, Qt::black, 0.55), std::max(0.6, r.width() * 0.015)));
    p.drawPath(flan);

    const qreal lw = std::max(0.6, r.width() * 0.012);
    // The motif's rectangle keeps 16 per cent clear on all sides: a coin 100 wide leaves 68 for
    // it.
    const QRectF inner
        = r.adjusted(r.width() * 0.16, r.height() * 0.16, -r.width() * 0.16, -r.height() * 0.16);
    const QColor dark = mix(metal, Qt::black, 0.55);
    QFont letters = art::serif(std::max(4, int(r.height() * 0.13)), true);
    switch (motif) {
    case CoinMotif::Pegasus:
    case CoinMotif::Horse: {
        // The horse is painted piece by piece and has no single outline for relief, so its
        // silhouette goes into an image of its own. A size of zero would give an image that cannot
        // be painted on, hence at least one pixel each way.
        QImage mask(r.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            // The braces end this painter before the mask is drawn and copied; the image should
            // not be in use by a painter at that point.
            QPainter mp(&mask);
            mp.setRenderHint(QPainter::Antialiasing);
            // The image starts at 0, 0, so the motif's rectangle is moved by the coin's corner.
            // The horse loses 8 per cent at the top. Pegasus gets wings and faces left; the plain
            // horse faces right.
            drawHorseSilhouette(mp,
                QRectF(inner.topLeft() - r.topLeft(), inner.size()).adjusted(0, inner.height() * 0.08, 0, 0),
                motif == CoinMotif::Horse, motif == CoinMotif::Pegasus, dark);
        }
        p.drawImage(r.topLeft() + QPointF(lw, lw), mask);
        // The copy shares its pixels with the mask until the painter below writes to it, and then
        // gets its own, so the dark mask is left as it was.
        QImage lit = mask;
        {
            QPainter lp(&lit);
            // SourceIn puts in the new colour but keeps it only where the horse already has paint,
            // so the fill of the whole image recolours just the silhouette. Laid over the dark
            // copy that was shifted by lw, it looks raised.
            lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            lp.fillRect(lit.rect(), mix(metal, Qt::white, 0.35));
        }
        p.drawImage(r.topLeft(), lit);
        if (motif == CoinMotif::Pegasus) {
            p.setFont(letters);
            p.setPen(dark);
            p.drawText(QRectF(at(r, 0.4, 0.76), QSizeF(r.width() * 0.2, r.height() * 0.16)), Qt::AlignCenter,
                QStringLiteral("ϙ"));
        }
        break;
    }
    case CoinMotif::AthenaHead:
    case CoinMotif::AthenaHeadArchaic: {
        // The raised head comes first, because the lines after it are cut into its surface.
        relief(p, athenaHead(inner), metal, lw);
        // Crest, eye and the helmet's rim.
        p.setPen(QPen(dark, lw * 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath crest;
        crest.moveTo(at(inner, 0.66, 0.2));
        crest.cubicTo(at(inner, 0.55, 0.0), at(inner, 0.2, 0.02), at(inner, 0.08, 0.4));
        p.drawPath(crest);
        p.setPen(QPen(dark, lw));
        p.drawLine(at(inner, 0.74, 0.43), at(inner, 0.34, 0.5));
        if (motif == CoinMotif::AthenaHeadArchaic) {
            // The archaic eye, almond-shaped and seen from the front, and the smile.
            p.drawEllipse(at(inner, 0.64, 0.5), inner.width() * 0.06, inner.height() * 0.035);
            p.setBrush(dark);
            p.drawEllipse(at(inner, 0.64, 0.5), inner.width() * 0.02, inner.width() * 0.02);
            p.setBrush(Qt::NoBrush);
            // Arc angles count in sixteenths of a degree, anticlockwise from three o'clock. From
            // 200 over 120 degrees is the lower part of the oval, hence a mouth turned up at the
            // corners.
            p.drawArc(QRectF(at(inner, 0.62, 0.66), QSizeF(inner.width() * 0.1, inner.height() * 0.05)),
                200 * 16, 120 * 16);
        } else {
            // The other head has a narrower eye without a pupil, and a small spray of olive on the
            // helmet.
            p.drawEllipse(at(inner, 0.66, 0.5), inner.width() * 0.035, inner.height() * 0.02);
            art::drawOliveBranch(
                p, at(inner, 0.4, 0.32), at(inner, 0.62, 0.27), mix(metal, Qt::black, 0.3), 3);
        }
        break;
    }
    case CoinMotif::Owl:
    case CoinMotif::OwlCrescent:
    case CoinMotif::OwlInIncuse:
    case CoinMotif::OwlFacing:
    case CoinMotif::OwlPlain:
    case CoinMotif::OwlWreath:
    case CoinMotif::TwoOwls:
    case CoinMotif::OwlDoubleBody:
    // The owl types share one branch for the sake of the two helpers below, which place an owl and
    // the lettering; the inner switch then arranges them for each type.
    case CoinMotif::OwlSpread: {
        const QColor leaf = mix(metal, Qt::black, 0.3);
        const auto owlAt = [&](const QRectF &owl) {
            p.setPen(Qt::NoPen);
            p.setBrush(mix(metal, Qt::black, 0.5));
            // The shadow starts 30 per cent down the owl's box and is shifted by twice the line
            // width, so it falls behind the body and not the head.
            p.drawEllipse(owl.adjusted(lw * 2, owl.height() * 0.3 + lw * 2, lw * 2, lw * 2));
            art::drawOwl(p, owl, mix(metal, Qt::white, 0.25), mix(metal, Qt::white, 0.6));
        };
        // Sets the three letters in equal cells, one below the other when upright and side by side
        // otherwise. The division by 3 is tied to the length of the name: a row 30 wide gives
        // cells of 10.
        const auto legend = [&](const QRectF &box, bool upright) {
            p.setFont(letters);
            p.setPen(dark);
            const QString name = QStringLiteral("ΑΘΕ");
            for (int i = 0; i < name.size(); ++i) {
                const QRectF cell = upright
                    ? QRectF(box.left(), box.top() + i * box.height() / 3, box.width(), box.height() / 3)
                    : QRectF(box.left() + i * box.width() / 3, box.top(), box.width() / 3, box.height());
                p.drawText(cell, Qt::AlignCenter, name.at(i));
            }
        };
        switch (motif) {
        case CoinMotif::OwlSpread:
            // The wings come before the owl so that its body hides their inner ends. The mirrored
            // pair is made by the sign of side.
            for (int side : { -1, 1 }) {
                QPainterPath wing;
                wing.moveTo(at(inner, 0.5 + side * 0.12, 0.4));
                wing.quadTo(at(inner, 0.5 + side * 0.5, 0.2), at(inner, 0.5 + side * 0.5, 0.62));
                wing.quadTo(at(inner, 0.5 + side * 0.3, 0.6), at(inner, 0.5 + side * 0.14, 0.7));
                wing.closeSubpath();
                relief(p, wing, metal, lw);
            }
            // The owl with spread wings goes on to get the same body, olive spray and lettering as
            // the plain one; the crescent is still held back by its own test.
            [[fallthrough]];
        case CoinMotif::Owl:
        case CoinMotif::OwlCrescent:
            owlAt(QRectF(at(inner, 0.22, 0.08), QSizeF(inner.width() * 0.5, inner.height() * 0.8)));
            art::drawOliveBranch(p, at(inner, 0.0, 0.1), at(inner, 0.22, 0.3), leaf, 3);
            if (motif == CoinMotif::OwlCrescent) {
                QPainterPath moon;
                // The crescent is a circle minus an equal one moved a little to the right and up,
                // which leaves the thick part on the left. The width is used for both dimensions,
                // so the circles stay round in a box that is not square.
                moon.addEllipse(
                    QRectF(at(inner, 0.0, 0.38), QSizeF(inner.width() * 0.2, inner.width() * 0.2)));
                QPainterPath bite;
                bite.addEllipse(
                    QRectF(at(inner, 0.06, 0.36), QSizeF(inner.width() * 0.2, inner.width() * 0.2)));
                relief(p, moon.subtracted(bite), metal, lw);
            }
            legend(QRectF(at(inner, 0.74, 0.2), QSizeF(inner.width() * 0.24, inner.height() * 0.6)), true);
            break;
        case CoinMotif::OwlInIncuse: {
            const QRectF square = inner.adjusted(
                inner.width() * 0.02, inner.height() * 0.02, -inner.width() * 0.02, -inner.height() * 0.02);
            // The shading runs opposite to that of relief, dark at the upper left and lighter at
            // the lower right, which makes the square look sunken.
            QLinearGradient sunk(square.topLeft(), square.bottomRight());
            sunk.setColorAt(0.0, mix(metal, Qt::black, 0.45));
            sunk.setColorAt(1.0, mix(metal, Qt::black, 0.1));
            p.setPen(QPen(mix(metal, Qt::black, 0.6), lw));
            p.setBrush(sunk);
            p.drawRect(square);
            owlAt(QRectF(at(inner, 0.08, 0.12), QSizeF(inner.width() * 0.52, inner.height() * 0.8)));
            legend(QRectF(at(inner, 0.68, 0.16), QSizeF(inner.width() * 0.26, inner.height() * 0.66)), true);
            break;
        }
        case CoinMotif::OwlFacing:
            owlAt(QRectF(at(inner, 0.28, -0.02), QSizeF(inner.width() * 0.44, inner.height() * 0.7)));
            art::drawOliveBranch(p, at(inner, 0.1, 0.74), at(inner, 0.16, 0.06), leaf, 4);
            art::drawOliveBranch(p, at(inner, 0.9, 0.74), at(inner, 0.84, 0.06), leaf, 4);
            legend(QRectF(at(inner, 0.25, 0.76), QSizeF(inner.width() * 0.5, inner.height() * 0.22)), false);
            break;
        case CoinMotif::OwlPlain:
            legend(QRectF(at(inner, 0.2, -0.04), QSizeF(inner.width() * 0.6, inner.height() * 0.22)), false);
            owlAt(QRectF(at(inner, 0.22, 0.2), QSizeF(inner.width() * 0.56, inner.height() * 0.8)));
            break;
        case CoinMotif::OwlWreath: {
            // Olive leaves round the rim, open at the top and the bottom.
            const QPointF c = inner.center();
            const qreal radius = inner.width() * 0.46;
            p.setPen(QPen(mix(leaf, Qt::black, 0.3), lw * 0.6));
            p.setBrush(leaf);
            for (int side : { -1, 1 }) {
                for (int k = 0; k < 6; ++k) {
                    // Angles grow clockwise here because y points down. The left row covers 125 to
                    // 235 degrees and the right one -55 to 55, in steps of 22, which leaves gaps
                    // of 70 degrees at the bottom and the top.
                    const qreal degrees = side < 0 ? 125.0 + k * 22.0 : -55.0 + k * 22.0;
                    const qreal a = qDegreesToRadians(degrees);
                    p.save();
                    p.translate(c + QPointF(std::cos(a), std::sin(a)) * radius);
                    // Adding 90 lays the leaf along the circle, and the 25 degrees tilt it away
                    // from the rim, with opposite signs so that the two rows mirror each other.
                    p.rotate(degrees + 90 + side * 25);
                    p.drawEllipse(QRectF(-radius * 0.16, -radius * 0.06, radius * 0.32, radius * 0.12));
                    p.restore();
                }
            }
            owlAt(QRectF(at(inner, 0.28, 0.12), QSizeF(inner.width() * 0.44, inner.height() * 0.72)));
            break;
        }
        case CoinMotif::TwoOwls:
            owlAt(QRectF(at(inner, 0.02, 0.04), QSizeF(inner.width() * 0.44, inner.height() * 0.66)));
            owlAt(QRectF(at(inner, 0.54, 0.04), QSizeF(inner.width() * 0.44, inner.height() * 0.66)));
            legend(QRectF(at(inner, 0.25, 0.76), QSizeF(inner.width() * 0.5, inner.height() * 0.22)), false);
            break;
        case CoinMotif::OwlDoubleBody: {
            // Two bodies side by side and a single head set over the middle.
            const QColor body = mix(metal, Qt::white, 0.25);
            const QColor outline = mix(body, Qt::black, 0.5);
            p.setPen(QPen(outline, lw));
            p.setBrush(body);
            // The two ovals run from 0.06 to 0.5 and from 0.5 to 0.94 of the width, so they touch
            // in the middle, where the head covers their upper parts.
            for (qreal x : { 0.06, 0.5 })
                p.drawEllipse(
                    QRectF(at(inner, x, 0.36), QSizeF(inner.width() * 0.44, inner.height() * 0.56)));
            p.setPen(QPen(outline, lw * 0.8));
            p.setBrush(Qt::NoBrush);
            // Three rows of lower half arcs on each breast suggest feathers. They must be drawn
            // before the head and without a brush.
            for (qreal x : { 0.16, 0.6 }) {
                for (int i = 0; i < 3; ++i)
                    p.drawArc(QRectF(at(inner, x, 0.56 + i * 0.09),
                                  QSizeF(inner.width() * 0.24, inner.height() * 0.06)),
                        180 * 16, 180 * 16);
            }
            const QRectF head(at(inner, 0.3, 0.06), QSizeF(inner.width() * 0.4, inner.height() * 0.38));
            p.setPen(QPen(outline, lw));
            p.setBrush(body);
            p.drawEllipse(head);
            // Each tuft is an open pair of lines. The brush is still on, so it is filled like a
            // triangle, but the side towards the head gets no outline and the tuft seems to grow
            // out of it.
            QPainterPath tufts;
            tufts.moveTo(at(head, 0.12, 0.2));
            tufts.lineTo(at(head, 0.06, -0.1));
            tufts.lineTo(at(head, 0.3, 0.06));
            tufts.moveTo(at(head, 0.88, 0.2));
            tufts.lineTo(at(head, 0.94, -0.1));
            tufts.lineTo(at(head, 0.7, 0.06));
            p.drawPath(tufts);
            const QColor eyes = mix(metal, Qt::white, 0.6);
            for (qreal x : { 0.32, 0.68 }) {
                p.setBrush(eyes);
                p.drawEllipse(at(head, x, 0.45), head.width() * 0.17, head.width() * 0.17);
                p.setBrush(outline);
                p.drawEllipse(at(head, x, 0.45), head.width() * 0.07, head.width() * 0.07);
            }
            break;
        }
        // The outer case labels let only the owl types in, and those are all handled above, so
        // nothing arrives here.
        default:
            break;
        }
        break;
    }
    case CoinMotif::Amphora: {
        const QRectF vase
            = fitStanding(inner.adjusted(0, inner.height() * 0.02, 0, -inner.height() * 0.02), 0.6);
        // Body and handles are joined into one outline, so that relief lights them as a single
        // piece without edges where they meet. The handles are made here as areas, because
        // drawHandles can only paint.
        QPainterPath shape = vaseBody(vase, spec(VaseShape::Amphora));
        shape = shape.united(
            strokeOf(smoothThrough({ at(vase, 0.38, 0.1), at(vase, 0.14, 0.12), at(vase, 0.2, 0.28) }, false),
                lw * 3));
        shape = shape.united(
            strokeOf(smoothThrough({ at(vase, 0.62, 0.1), at(vase, 0.86, 0.12), at(vase, 0.8, 0.28) }, false),
                lw * 3));
        relief(p, shape, metal, lw);
        break;
    }
    case CoinMotif::Wheel: {
        QPainterPath wheel;
        const QPointF c = inner.center();
        const qreal radius = inner.width() * 0.42;
        // Two circles in one path leave the inner one empty under the path's default odd-even
        // filling, which makes a rim from 0.8 to the full radius.
        wheel.addEllipse(c, radius, radius);
        wheel.addEllipse(c, radius * 0.8, radius * 0.8);
        QPainterPath spokes;
        for (int i = 0; i < 4; ++i) {
            // The spokes point at 45, 135, 225 and 315 degrees. They end at 0.85 of the radius,
            // inside the rim, so that the union leaves no gap and nothing sticks out.
            const qreal a = M_PI / 4 * (2 * i + 1);
            spokes.moveTo(c);
            spokes.lineTo(c + QPointF(std::cos(a), std::sin(a)) * radius * 0.85);
        }
        relief(p, wheel.united(strokeOf(spokes, lw * 4)).united([&] {
            QPainterPath hub;
            hub.addEllipse(c, radius * 0.18, radius * 0.18);
            return hub;
        }()),
            metal, lw);
        break;
    }
    case CoinMotif::Gorgon: {
        relief(p, gorgonFace(inner), metal, lw);
        p.setPen(QPen(dark, lw * 1.2));
        p.setBrush(mix(metal, Qt::white, 0.6));
        for (qreal x : { 0.36, 0.64 })
            p.drawEllipse(at(inner, x, 0.4), inner.width() * 0.08, inner.width() * 0.08);
        p.setBrush(dark);
        for (qreal x : { 0.36, 0.64 })
            p.drawEllipse(at(inner, x, 0.4), inner.width() * 0.03, inner.width() * 0.03);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at(inner, 0.3, 0.5), QSizeF(inner.width() * 0.4, inner.height() * 0.22)), 200 * 16,
            140 * 16);
        p.setBrush(mix(QColor(0x9A, 0x40, 0x30), metal, 0.4));
        p.drawRoundedRect(
            QRectF(at(inner, 0.45, 0.64), QSizeF(inner.width() * 0.1, inner.height() * 0.14)), 3, 3);
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 9; ++i) {
            // The nine curls go from 1.05 to 1.93 times pi, which is the upper half of the circle
            // with y pointing down, so they frame the forehead and leave the chin free.
            const qreal a = M_PI * (1.05 + i * 0.11);
            const QPointF c = inner.center() + QPointF(std::cos(a), std::sin(a)) * inner.width() * 0.42;
            p.drawEllipse(c, inner.width() * 0.05, inner.width() * 0.05);
        }
        break;
    }
    case CoinMotif::Incuse:
    case CoinMotif::IncusePinwheel: {
        // The punch of the reverse: a sunken square cut into triangles.
        const qreal side = inner.width() * 0.72;
        const QRectF square(inner.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
        QLinearGradient sunk(square.topLeft(), square.bottomRight());
        sunk.setColorAt(0.0, mix(metal, Qt::black, 0.55));
        sunk.setColorAt(1.0, mix(metal, Qt::black, 0.15));
        p.setPen(QPen(mix(metal, Qt::black, 0.6), lw));
        p.setBrush(sunk);
        p.drawRect(square);
        p.setPen(QPen(mix(metal, Qt::white, 0.3), lw * 2));
        // The diagonals and the two middle lines cut the square into eight triangles. The pinwheel
        // fills four of those, every other one, by turning a single sail in quarter turns.
        if (motif == CoinMotif::Incuse) {
            p.drawLine(square.topLeft(), square.bottomRight());
            p.drawLine(square.topRight(), square.bottomLeft());
            p.drawLine(at(square, 0.5, 0), at(square, 0.5, 1));
            p.drawLine(at(square, 0, 0.5), at(square, 1, 0.5));
        } else {
            // Four sails turning about the centre, each a raised triangle.
            p.setBrush(mix(metal, Qt::white, 0.15));
            for (int i = 0; i < 4; ++i) {
                p.save();
                p.translate(square.center());
                p.rotate(90.0 * i);
                QPolygonF sail;
                sail << QPointF(0, 0) << QPointF(0, -side / 2) << QPointF(side / 2, -side / 2);
                p.drawPolygon(sail);
                p.restore();
            }
        }
        break;
    }
    case CoinMotif::Koppa: {
        QFont big = art::serif(std::max(6, int(inner.height() * 0.9)), true);
        QPainterPath letter;
        letter.addText(QPointF(0, 0), big, QStringLiteral("ϙ"));
        // A letter added as a path starts at its baseline, with margins that depend on the font.
        // Its real bounds are measured and moved to the middle of the coin.
        const QRectF b = letter.boundingRect();
        letter.translate(inner.center() - b.center());
        relief(p, letter, metal, lw);
        break;
    }
    case CoinMotif::Trident: {
        // The shaft and the curved prongs are open lines; the stroke four line widths thick gives
        // relief an area to work on.
        QPainterPath fork;
        fork.moveTo(at(inner, 0.5, 0.98));
        fork.lineTo(at(inner, 0.5, 0.05));
        fork.moveTo(at(inner, 0.25, 0.1));
        fork.quadTo(at(inner, 0.25, 0.4), at(inner, 0.5, 0.4));
        fork.quadTo(at(inner, 0.75, 0.4), at(inner, 0.75, 0.1));
        relief(p, strokeOf(fork, lw * 4), metal, lw);
        break;
    }
    case CoinMotif::Dolphin: {
        // The points go along the back from left to right, round the tail and return along the
        // belly, so the ring does not cross itself.
        QPainterPath dolphin
            = smoothThrough({ at(inner, 0.08, 0.6), at(inner, 0.3, 0.3), at(inner, 0.62, 0.28),
                                at(inner, 0.9, 0.52), at(inner, 0.98, 0.5), at(inner, 0.9, 0.6),
                                at(inner, 0.62, 0.44), at(inner, 0.3, 0.48), at(inner, 0.14, 0.7) },
                true);
        relief(p, dolphin, metal, lw);
        break;
    }
    }
    p.restore();
}

// --- statues

void drawKore(QPainter &p, const QRectF &r, const QColor &stone, const QColor &paint)
{
    p.save();
    const QColor outline = mix(stone, Qt::black, 0.45);
    const qreal lw = std::max(0.6, r.width() * 0.014);
    // The gradient is set across the whole statue and not per part, so the shading continues from
    // the dress to the arms and the head.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, mix(stone, Qt::white, 0.25));
    g.setColorAt(0.55, stone);
    g.setColorAt(1.0, mix(stone, Qt::black, 0.25));
    p.setPen(QPen(outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    // Plinth and feet.
    p.drawRect(QRectF(at(r, 0.24, 0.95), QSizeF(r.width() * 0.52, r.height() * 0.05)));
    // The long dress, close to a column.
    QPainterPath dress;
    dress.moveTo(at(r, 0.34, 0.2));
    dress.cubicTo(at(r, 0.3, 0.4), at(r, 0.33, 0.7), at(r, 0.29, 0.95));
    dress.lineTo(at(r, 0.71, 0.95));
    dress.cubicTo(at(r, 0.67, 0.7), at(r, 0.7, 0.4), at(r, 0.66, 0.2));
    dress.closeSubpath();
    p.drawPath(dress);
    // Folds and the painted band down the front.
    p.save();
    // Keeps the folds and painted bands from running over the edge of the dress. It is lifted
    // again before the arms, which reach beyond it.
    p.setClipPath(dress, Qt::IntersectClip);
    p.setPen(QPen(withAlpha(outline, 120), lw * 0.8));
    for (int i = 0; i < 7; ++i) {
        const qreal x = 0.35 + i * 0.05;
        // Folds spread towards the hem in proportion to their distance from the middle: the one at
        // 0.35 ends at 0.32, the one at 0.5 falls straight.
        p.drawLine(at(r, x, 0.55), at(r, x + (x - 0.5) * 0.2, 0.95));
    }
    const QRectF band(at(r, 0.46, 0.52), QSizeF(r.width() * 0.08, r.height() * 0.43));
    art::drawMeanderBand(p, band, paint, mix(stone, paint, 0.15), true);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(paint, 200));
    p.drawRect(QRectF(at(r, 0.3, 0.5), QSizeF(r.width() * 0.4, r.height() * 0.015)));
    p.restore();
    // Arms: the right along the body, the left forearm forward with an offering.
    p.setBrush(g);
    QPainterPath right;
    right.moveTo(at(r, 0.33, 0.21));
    right.cubicTo(at(r, 0.27, 0.3), at(r, 0.28, 0.45), at(r, 0.31, 0.56));
    right.lineTo(at(r, 0.36, 0.56));
    right.cubicTo(at(r, 0.34, 0.45), at(r, 0.34, 0.32), at(r, 0.37, 0.25));
    right.closeSubpath();
    p.drawPath(right);
    QPainterPath left;
    left.moveTo(at(r, 0.67, 0.21));
    left.cubicTo(at(r, 0.73, 0.27), at(r, 0.72, 0.33), at(r, 0.68, 0.38));
    left.lineTo(at(r, 0.52, 0.39));
    left.lineTo(at(r, 0.52, 0.35));
    left.lineTo(at(r, 0.64, 0.34));
    left.cubicTo(at(r, 0.66, 0.3), at(r, 0.65, 0.27), at(r, 0.63, 0.25));
    left.closeSubpath();
    p.drawPath(left);
    p.setBrush(QColor(0xB0, 0x3A, 0x2A));
    // The offering is centred on the end of the forearm, which reaches from 0.35 to 0.39, and is
    // drawn after it so that it lies on the hand.
    p.drawEllipse(at(r, 0.52, 0.37), r.width() * 0.03, r.width() * 0.03);
    // Head, hair falling in tresses onto the chest, the polos crown.
    p.setBrush(g);
    p.drawRect(QRectF(at(r, 0.46, 0.15), QSizeF(r.width() * 0.08, r.height() * 0.05)));
    p.drawEllipse(QRectF(at(r, 0.41, 0.05), QSizeF(r.width() * 0.18, r.height() * 0.11)));
    p.setPen(QPen(mix(QColor(0x5A, 0x30, 0x1A), stone, 0.3), lw * 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int side : { -1, 1 }) {
        for (int i = 0; i < 3; ++i) {
            QPainterPath tress;
            const qreal x = 0.5 + side * (0.07 + i * 0.025);
            tress.moveTo(at(r, x, 0.1));
            // Six short steps lead from 0.1 down to 0.28 of the height, swinging out by 0.012 and
            // back in by 0.004, which makes the tress wavy. The sign of side mirrors it for the
            // other shoulder.
            for (int k = 1; k <= 6; ++k)
                tress.lineTo(at(r, x + side * ((k % 2) ? 0.012 : -0.004), 0.1 + k * 0.03));
            p.drawPath(tress);
        }
    }
    p.setPen(QPen(outline, lw));
    p.setBrush(paint);
    p.drawRect(QRectF(at(r, 0.42, 0.03), QSizeF(r.width() * 0.16, r.height() * 0.025)));
    p.restore();
}

// Works from the back to the front: capital, tail, haunch, body, forelegs, wing, hair, then neck
// and head. A part that is moved in this order shows seams which the later parts now cover.
void drawSphinx(QPainter &p, const QRectF &r, const QColor &stone)
{
    // Seated on a capital, facing right: a lion's body, a curled wing, a woman's head.
    p.save();
    const QColor outline = mix(stone, Qt::black, 0.45);
    const qreal lw = std::max(0.6, r.width() * 0.014);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, mix(stone, Qt::white, 0.25));
    g.setColorAt(1.0, mix(stone, Qt::black, 0.2));
    p.setPen(QPen(outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawRect(QRectF(at(r, 0.12, 0.86), QSizeF(r.width() * 0.76, r.height() * 0.14)));
    p.drawRect(QRectF(at(r, 0.04, 0.82), QSizeF(r.width() * 0.92, r.height() * 0.05)));
    // The two circles at the ends of the slab stand for the scrolls of the capital.
    for (qreal x : { 0.07, 0.93 })
        p.drawEllipse(at(r, x, 0.89), r.width() * 0.06, r.width() * 0.06);
    QPainterPath tail;
    tail.moveTo(at(r, 0.16, 0.74));
    tail.cubicTo(at(r, 0.02, 0.7), at(r, 0.06, 0.52), at(r, 0.14, 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setBrush(g);
    p.drawEllipse(QRectF(at(r, 0.14, 0.56), QSizeF(r.width() * 0.36, r.height() * 0.27)));
    p.drawPath(smoothThrough({ at(r, 0.26, 0.62), at(r, 0.46, 0.5), at(r, 0.62, 0.36), at(r, 0.76, 0.42),
                                 at(r, 0.78, 0.82), at(r, 0.4, 0.82) },
        true));
    for (qreal x : { 0.6, 0.69 })
        p.drawRoundedRect(QRectF(at(r, x, 0.5), QSizeF(r.width() * 0.09, r.height() * 0.33)), 3, 3);
    // The wing, rising from the shoulder and curling back at its tip.
    QPainterPath wing
        = smoothThrough({ at(r, 0.46, 0.54), at(r, 0.36, 0.38), at(r, 0.3, 0.2), at(r, 0.34, 0.06),
                            at(r, 0.42, 0.1), at(r, 0.5, 0.28), at(r, 0.62, 0.42) },
            true);
    p.drawPath(wing);
    p.setPen(QPen(withAlpha(outline, 140), lw * 0.8));
    // The feather lines start 0.04 apart at the shoulder and end 0.02 apart near the tip, so they
    // draw together as the wing narrows.
    for (int i = 0; i < 5; ++i)
        p.drawLine(at(r, 0.4 + i * 0.04, 0.48 - i * 0.02), at(r, 0.35 + i * 0.02, 0.24 + i * 0.03));
    // Hair falling behind the neck, then the neck and the head.
    p.setPen(QPen(outline, lw));
    p.setBrush(mix(QColor(0x6A, 0x40, 0x22), stone, 0.55));
    // The hair is filled before the neck and the head, which then cover its front part and leave
    // it visible behind them.
    p.drawPath(smoothThrough(
        { at(r, 0.62, 0.14), at(r, 0.58, 0.3), at(r, 0.6, 0.4), at(r, 0.67, 0.36), at(r, 0.68, 0.2) }, true));
    p.setBrush(g);
    p.drawRect(QRectF(at(r, 0.65, 0.24), QSizeF(r.width() * 0.09, r.height() * 0.16)));
    p.drawEllipse(QRectF(at(r, 0.62, 0.1), QSizeF(r.width() * 0.17, r.height() * 0.16)));
    p.setBrush(outline);
    p.drawEllipse(at(r, 0.74, 0.17), r.width() * 0.012, r.width() * 0.01);
    p.setPen(QPen(outline, lw * 0.8));
    p.drawArc(QRectF(at(r, 0.71, 0.2), QSizeF(r.width() * 0.05, r.height() * 0.02)), 200 * 16, 140 * 16);
    p.setBrush(mix(QColor(0x9C, 0x2A, 0x22), stone, 0.3));
    p.drawRect(QRectF(at(r, 0.63, 0.085), QSizeF(r.width() * 0.15, r.height() * 0.025)));
    p.restore();
}

// The mane is laid over the body and the face over the mane, so only the outer tufts remain
// visible around the face.
void drawLion(QPainter &p, const QRectF &r, const QColor &stone)
{
    // Crouching, facing right, the mane framing its face and the forepaws stretched out.
    p.save();
    const QColor outline = mix(stone, Qt::black, 0.45);
    const qreal lw = std::max(0.6, r.width() * 0.012);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, mix(stone, Qt::white, 0.25));
    g.setColorAt(1.0, mix(stone, Qt::black, 0.2));
    p.setPen(QPen(outline, lw, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawRect(QRectF(at(r, 0.02, 0.84), QSizeF(r.width() * 0.96, r.height() * 0.16)));
    QPainterPath tail;
    tail.moveTo(at(r, 0.1, 0.66));
    tail.cubicTo(at(r, -0.02, 0.5), at(r, 0.08, 0.3), at(r, 0.2, 0.36));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setBrush(g);
    p.drawEllipse(QRectF(at(r, 0.05, 0.42), QSizeF(r.width() * 0.34, r.height() * 0.44)));
    // The corner radii of 8 here and 4 for the paws are fixed and do not grow with the statue, so
    // they look rounder on a small one.
    p.drawRoundedRect(QRectF(at(r, 0.2, 0.48), QSizeF(r.width() * 0.46, r.height() * 0.36)), 8, 8);
    p.drawRoundedRect(QRectF(at(r, 0.56, 0.74), QSizeF(r.width() * 0.4, r.height() * 0.1)), 4, 4);
    // The mane: a ring of tufts.
    std::vector<QPointF> tufts;
    const QPointF centre = at(r, 0.7, 0.46);
    for (int i = 0; i < 18; ++i) {
        const qreal a = 2 * M_PI * i / 18;
        // The points lie alternately at 0.25 and 0.2, which gives nine tufts out of 18 points. The
        // factors 0.75 and 1.3 below balance a box wider than high: at 200 by 100 the longer tufts
        // scale to 37.5 sideways and 32.5 upwards.
        const qreal radius = (i % 2 ? 0.2 : 0.25);
        tufts.push_back(centre
            + QPointF(std::cos(a) * r.width() * radius * 0.75, std::sin(a) * r.height() * radius * 1.3));
    }
    p.setBrush(mix(stone, Qt::black, 0.12));
    p.drawPath(smoothThrough(tufts, true));
    p.setBrush(g);
    p.drawEllipse(QRectF(at(r, 0.66, 0.3), QSizeF(r.width() * 0.26, r.height() * 0.34)));
    p.drawEllipse(QRectF(at(r, 0.84, 0.42), QSizeF(r.width() * 0.12, r.height() * 0.16)));
    p.setBrush(outline);
    p.drawEllipse(at(r, 0.8, 0.4), r.width() * 0.012, r.width() * 0.01);
    p.drawEllipse(at(r, 0.95, 0.46), r.width() * 0.01, r.width() * 0.008);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(at(r, 0.84, 0.52), QSizeF(r.width() * 0.1, r.height() * 0.06)), 200 * 16, 140 * 16);
    p.drawEllipse(QRectF(at(r, 0.69, 0.26), QSizeF(r.width() * 0.05, r.height() * 0.07)));
    p.restore();
}

// --- buttons

QImage plateButton(const QSize &size, const QColor &ground, const QColor &light, const QColor &dark,
    const QColor &iconColour, bool pressed, const IconPainter &icon)
{
    QImage image = art::canvas(size.width(), size.height());
    QPainter p;
    art::begin(p, &image);
    // The plate has round corners and is set in by one pixel, so the ground colour remains visible
    // around it.
    p.fillRect(image.rect(), ground);
    const QRectF plate = QRectF(image.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient g(plate.topLeft(), plate.bottomLeft());
    // Swapping light and dark makes the plate look pushed in, because the light seems to come from
    // above in both states.
    g.setColorAt(0.0, pressed ? dark : light);
    g.setColorAt(1.0, pressed ? light : dark);
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15), 1));
    p.setBrush(g);
    p.drawRoundedRect(plate, 5, 5);
    p.setPen(QPen(pressed ? QColor(0, 0, 0, 90) : QColor(255, 240, 200, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(2, 2, -2, -2), 3, 3);
    // The icon moves one pixel down and to the right with the pressed plate. A button of 40 by 24
    // leaves a plate of 38 by 22 and an icon of 28 by 14.
    const QRectF iconRect = plate.adjusted(5, 4, -5, -4).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    icon(p, iconRect, iconColour);
    // Ends the painting before the image is handed out, so the caller gets one that no painter
    // holds.
    p.end();
    return image;
}

// Two chevrons side by side, with their tips at 0.08 and 0.5 of the width. Each is half the width
// deep, so the second ends exactly at the right edge and overlaps the first slightly.
void arrowLeft(QPainter &p, const QRectF &r, const QColor &c)
{
    // A double chevron: the view glides that way.
    p.save();
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15, 160), 1));
    p.setBrush(c);
    for (int i = 0; i < 2; ++i) {
        const qreal x0 = r.left() + r.width() * (0.08 + i * 0.42);
        QPainterPath chevron;
        chevron.moveTo(x0, r.center().y());
        chevron.lineTo(x0 + r.width() * 0.36, r.top());
        chevron.lineTo(x0 + r.width() * 0.5, r.top());
        chevron.lineTo(x0 + r.width() * 0.16, r.center().y());
        chevron.lineTo(x0 + r.width() * 0.5, r.bottom());
        chevron.lineTo(x0 + r.width() * 0.36, r.bottom());
        chevron.closeSubpath();
        p.drawPath(chevron);
    }
    p.restore();
}

// Mirrors arrowLeft about the middle of the rectangle, so a change to that shape shows up in both
// directions.
void arrowRight(QPainter &p, const QRectF &r, const QColor &c)
{
    p.save();
    p.translate(r.center());
    p.scale(-1, 1);
    p.translate(-r.center());
    arrowLeft(p, r, c);
    p.restore();
}

void crossMark(QPainter &p, const QRectF &r, const QColor &c)
{
    p.save();
    const qreal side = std::min(r.width(), r.height());
    // The largest centred square keeps the strokes at right angles in a wide button. The ends stop
    // at 0.15 and 0.85, which leaves room for half of the thick pen.
    const QRectF square(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    p.setPen(QPen(c, side * 0.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(at(square, 0.15, 0.15), at(square, 0.85, 0.85));
    p.drawLine(at(square, 0.85, 0.15), at(square, 0.15, 0.85));
    p.restore();
}

// --- text

void drawFittedText(QPainter &p, const QRectF &r, const QString &text, const QFont &face, int maxSize,
    int minSize, const QColor &c, int flags)
{
    p.save();
    QFont f = face;
    // Tries sizes from the largest down in steps of one pixel and stops at the first that fits.
    // When none does, the text is still drawn at minSize. With minSize above maxSize the loop does
    // not run, and the font keeps the size it came with.
    for (int size = maxSize; size >= minSize; --size) {
        f.setPixelSize(size);
        // Measuring uses the same flags and word wrap as the drawing below; if they differed, the
        // lines would break elsewhere and the measurement would be worthless. The half pixel in
        // the test allows for rounding.
        const QRectF needed = QFontMetricsF(f).boundingRect(r, flags | Qt::TextWordWrap, text);
        if (needed.width() <= r.width() + 0.5 && needed.height() <= r.height() + 0.5)
            break;
    }
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, flags | Qt::TextWordWrap, text);
    p.restore();
}

void drawLabelPlate(QPainter &p, const QRectF &r, const QString &text)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, art::colour::goldLight);
    g.setColorAt(1.0, art::colour::gold);
    p.setPen(QPen(mix(art::colour::gold, Qt::black, 0.45), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 2, 2);
    // The size asked of the font is replaced during fitting: the text starts at 13 pixels and may
    // shrink to 6.
    drawFittedText(p, r.adjusted(2, 1, -2, -1), text, art::serifCondensed(12, true), 13, 6, art::colour::ink);
    p.restore();
}

void drawHint(QPainter &p, const QRectF &r, const QString &text)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2A, 0x1C, 0x14, 150));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // The ends of the pill are half circles, so the text is set in by half the height on both
    // sides: 200 by 20 leaves 180 for it.
    drawFittedText(p, r.adjusted(r.height() / 2, 0, -r.height() / 2, 0), text, art::serif(14, false, true),
        15, 8, art::colour::parchment);
    p.restore();
}

// --- furniture

void drawMarbleFloor(QPainter &p, const QRectF &r, const QColor &light, const QColor &dark)
{
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0.0, mix(light, dark, 0.3));
    g.setColorAt(1.0, light);
    p.fillRect(r, g);
    // Slabs in perspective towards a vanishing point above the floor's middle.
    p.setPen(QPen(withAlpha(dark, 150), 1));
    const QPointF vanish(r.center().x(), r.top() - r.height() * 2.5);
    const int columns = int(r.width() / 40);
    // The lines start far beyond both lower corners because they lean towards the middle on their
    // way up; with only those between the corners, the upper corners of the floor would stay
    // empty.
    for (int i = -columns; i <= columns * 2; ++i) {
        const QPointF bottom(r.left() + i * r.width() / columns, r.bottom());
        const QLineF line(vanish, bottom);
        // The share of the way from the vanishing point at which the line meets the floor's top
        // edge. It comes to 2.5 / 3.5, about 0.71, so joints 40 apart at the front are about 29
        // apart at the back.
        const qreal t = (r.top() - vanish.y()) / (bottom.y() - vanish.y());
        p.drawLine(line.pointAt(t), bottom);
    }
    qreal y = r.top();
    qreal step = r.height() * 0.08;
    // The gaps grow by 30 per cent towards the viewer. On a floor 100 high the lines fall at 0, 8,
    // 18.4, 31.9, 49.5 and 72.3, and the next would be past the edge.
    while (y < r.bottom()) {
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        y += step;
        step *= 1.3;
    }
    p.restore();
}

void drawWall(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, int seed)
{
    art::fillPlaster(p, r, top, bottom, seed);
}

// The rectangle is the opening alone, and the frame is drawn outside it, so the caller must leave
// room. An opening 100 wide has jambs of 8 and a lintel 125.6 wide that starts 20.8 above it.
void drawDoorway(
    QPainter &p, const QRectF &r, const QColor &frame, const QColor &inside, const QString &label)
{
    p.save();
    const qreal t = std::max(4.0, r.width() * 0.08);
    // The opening shows a lit room beyond.
    QLinearGradient room(r.topLeft(), r.bottomLeft());
    room.setColorAt(0.0, mix(inside, Qt::white, 0.25));
    room.setColorAt(0.7, inside);
    room.setColorAt(1.0, mix(inside, Qt::black, 0.3));
    p.fillRect(r, room);
    // Jambs and lintel.
    QLinearGradient stone(r.topLeft(), r.topRight());
    stone.setColorAt(0.0, mix(frame, Qt::white, 0.2));
    stone.setColorAt(1.0, mix(frame, Qt::black, 0.2));
    p.setPen(QPen(mix(frame, Qt::black, 0.45), 1));
    p.setBrush(stone);
    p.drawRect(QRectF(r.left() - t, r.top() - t, t, r.height() + t));
    p.drawRect(QRectF(r.right(), r.top() - t, t, r.height() + t));
    const QRectF lintel(r.left() - t * 1.6, r.top() - t * 2.6, r.width() + t * 3.2, t * 1.8);
    p.drawRect(lintel);
    // Without a label the lintel remains bare stone. With one, the text is fitted between 18 and 7
    // pixels.
    if (!label.isEmpty())
        drawFittedText(
            p, lintel.adjusted(2, 1, -2, -1), label, art::serif(16, true), 18, 7, art::colour::ink);
    p.restore();
}

// The exhibits must be painted before the case: its pane is translucent and lets them show
// through, while the wooden base covers the lowest 22 per cent. A case 200 high has 156 of glass
// over 44 of wood.
void drawGlassCase(QPainter &p, const QRectF &r, const QColor &wood)
{
    p.save();
    const qreal base = r.height() * 0.22;
    QLinearGradient woodShade(r.topLeft(), r.bottomLeft());
    woodShade.setColorAt(0.0, mix(wood, Qt::white, 0.15));
    woodShade.setColorAt(1.0, mix(wood, Qt::black, 0.3));
    p.setPen(QPen(mix(wood, Qt::black, 0.5), 1));
    p.setBrush(woodShade);
    p.drawRect(QRectF(r.left(), r.bottom() - base, r.width(), base));
    const QRectF glass(r.left() + 2, r.top(), r.width() - 4, r.height() - base);
    QLinearGradient pane(glass.topLeft(), glass.bottomRight());
    pane.setColorAt(0.0, QColor(220, 235, 240, 90));
    pane.setColorAt(0.5, QColor(200, 220, 230, 40));
    pane.setColorAt(1.0, QColor(220, 235, 240, 90));
    p.setBrush(pane);
    p.setPen(QPen(QColor(90, 90, 90, 160), 1));
    p.drawRect(glass);
    // Two slanting white strokes act as reflections and have to lie on top of the pane.
    p.setPen(QPen(QColor(255, 255, 255, 120), 2));
    p.drawLine(at(glass, 0.08, 0.1), at(glass, 0.2, 0.8));
    p.drawLine(at(glass, 0.6, 0.1), at(glass, 0.68, 0.5));
    p.restore();
}

void drawPlinth(QPainter &p, const QRectF &r, const QColor &stone)
{
    p.save();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0.0, mix(stone, Qt::white, 0.2));
    g.setColorAt(1.0, mix(stone, Qt::black, 0.25));
    p.setPen(QPen(mix(stone, Qt::black, 0.45), 1));
    p.setBrush(g);
    p.drawRect(r.adjusted(0, r.height() * 0.08, 0, 0));
    // The slab on top is 5 per cent wider than the rectangle on either side. It also overlaps the
    // block by 2 per cent of the height, so there is no gap between them.
    p.drawRect(QRectF(r.left() - r.width() * 0.05, r.top(), r.width() * 1.1, r.height() * 0.1));
    p.restore();
}

void drawPottedPlant(QPainter &p, const QRectF &r)
{
    p.save();
    const QRectF pot(at(r, 0.25, 0.65), QSizeF(r.width() * 0.5, r.height() * 0.35));
    // A Kotyle's aspect of 1.25 counts as low, so it shows the pair of warriors whatever the seed
    // is.
    drawVase(p, pot, VaseShape::Kotyle, VaseManner::BlackFigure, 3);
    p.setPen(QPen(art::colour::olive, std::max(1.0, r.width() * 0.03)));
    for (int i = 0; i < 7; ++i) {
        const QPointF from = at(r, 0.5, 0.68);
        // The seven sprays fan out from one point just inside the pot's rim. The middle one
        // reaches up to 0.05, and the outer ones stop at 0.2, which rounds the crown.
        const QPointF to = at(r, 0.1 + i * 0.13, 0.05 + std::abs(3 - i) * 0.05);
        art::drawOliveBranch(p, from, to, i % 2 ? art::colour::olive : art::colour::oliveLight, 5);
    }
    p.restore();
}

void drawBench(QPainter &p, const QRectF &r)
{
    p.save();
    const QColor wood(0x7A, 0x4E, 0x2A);
    p.setPen(QPen(mix(wood, Qt::black, 0.5), 1));
    p.setBrush(wood);
    p.drawRect(QRectF(at(r, 0, 0.1), QSizeF(r.width(), r.height() * 0.25)));
    p.setBrush(mix(wood, Qt::black, 0.3));
    // The legs cover 0.06 to 0.14 and 0.86 to 0.94 of the width, equally far from both ends, and
    // begin where the seat stops at 0.35.
    for (qreal x : { 0.06, 0.86 })
        p.drawRect(QRectF(at(r, x, 0.35), QSizeF(r.width() * 0.08, r.height() * 0.65)));
    p.restore();
}

} // namespace tourart
