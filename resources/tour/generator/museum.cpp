/*
 * Paints the museum's screens, buttons and zoom icon and hands the finished images to a
 * PictureSink under fixed names. drawMuseum at the bottom runs it all; a screen function makes a
 * canvas, begins a painter on it, paints from back to front, ends the painter and returns the
 * image. Whatever is painted later covers what is already there, so the order of the calls decides
 * what stands in front. Doors, showcases, exhibits and shelves get their places from layout tables
 * in twips, turned into pixels first, while the scenery around them has fixed coordinates that
 * must be kept in step by hand.
 */
#include "exhibits.h"
#include "pictures.h"
#include "sink.h"
#include "tour_art.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

using namespace museumlayout;
using tourart::at;
using tourart::mix;

// The pictures are drawn for 15 twips to the pixel.
QRectF pixels(const Area &a)
{
    // The divisor is floating point, so a value that is no multiple of 15 keeps its fraction: 100
    // twips become 6.67 pixels, not 6.
    return QRectF(a.left / 15.0, a.top / 15.0, a.width / 15.0, a.height / 15.0);
}

// These colours are shared by the hall, the rooms and the showcase screens so that they look like
// one building. Changing one repaints them all, including the view through the front door.
const QColor kWallTop(0xE9, 0xDD, 0xC4);
const QColor kWallBottom(0xD2, 0xBF, 0x9C);
const QColor kFloorLight(0xD8, 0xCC, 0xB4);
const QColor kFloorDark(0x8A, 0x74, 0x58);
const QColor kStone(0xD8, 0xCB, 0xAE);
const QColor kWood(0x7A, 0x4A, 0x26);
// The screens' bars cover the bottom of every picture.
constexpr int kBarTop = 563;

// The bold font is built at the wanted size to measure the text against the width of r, then again
// at the size that fittingSize returns. Saving and restoring the painter keeps the title's font
// from leaking into the caller's later text.
void title(QPainter &p, const QRectF &r, const QString &text, int size = 30)
{
    p.save();
    p.setFont(art::serif(art::fittingSize(art::serif(size, true), text, r.width(), size, 10), true));
    art::drawShadowedText(p, r, Qt::AlignCenter, text, art::colour::ink, QColor(255, 250, 235, 160), 1.5);
    p.restore();
}

// A frieze of the Greek key under the ceiling.
void cornice(QPainter &p, qreal width, qreal y)
{
    // The band is 18 high and the dark line below it 3, so a cornice at y 40 ends at 61. The
    // pilasters of the hall and the rooms start at 62, just under it.
    art::drawMeanderBand(p, QRectF(0, y, width, 18), art::colour::terracotta, art::colour::parchment);
    p.fillRect(QRectF(0, y + 18, width, 3), mix(art::colour::terracotta, Qt::black, 0.3));
}

// The width is fixed at 34; top and bottom are y coordinates, not a height, so bottom must be the
// larger.
void pilaster(QPainter &p, qreal x, qreal top, qreal bottom)
{
    art::drawDoricColumn(p, QRectF(x, top, 34, bottom - top), kStone, mix(kStone, Qt::black, 0.3));
}

// --- exterior and doorway

QImage exterior()
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    art::drawSky(p, QRectF(0, 0, 800, 470), QColor(0x6F, 0xA8, 0xD6), QColor(0xF3, 0xE3, 0xC2));
    art::drawSun(p, QPointF(700, 70), 22);
    // Both hill boxes end at y 470 (250 + 220 and 270 + 200), where the sky ends and the plaza
    // begins. Moving the horizon means changing all of them.
    art::drawHill(p, QRectF(-80, 250, 420, 220), QColor(0x9A, 0xA0, 0x6A), QColor(0xC4, 0xBC, 0x90));
    art::drawHill(p, QRectF(480, 270, 420, 200), QColor(0x92, 0x9A, 0x62), QColor(0xC0, 0xBA, 0x8E));
    // The plaza in front.
    tourart::drawMarbleFloor(p, QRectF(0, 470, 800, 130), QColor(0xE2, 0xD6, 0xBC), QColor(0x9A, 0x88, 0x6A));
    // The building: podium, steps, colonnade, entablature and pediment.
    const QColor stone(0xEE, 0xE6, 0xD4);
    const QColor shade = mix(stone, Qt::black, 0.3);
    p.setPen(QPen(mix(stone, Qt::black, 0.45), 1));
    // Going down, a step starts 10 further left, is 20 wider and takes more shade. The first
    // covers x 100 to 700, the last x 70 to 730 and y 460 to 472, so it overlaps the plaza by 2
    // and leaves no gap.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(100 - i * 10, 424 + i * 12, 600 + i * 20, 12), mix(stone, shade, 0.15 * i));
    // The wall behind the colonnade is darker than the columns so that they stand out against it.
    // It ends at 424, where the top step begins.
    p.fillRect(QRectF(130, 150, 540, 274), mix(stone, shade, 0.35));
    // The entrance, open, the hall lit inside.
    const QRectF door = pixels(kExteriorEntrance);
    QLinearGradient inside(door.topLeft(), door.bottomLeft());
    inside.setColorAt(0.0, QColor(0xF5, 0xE4, 0xB8));
    inside.setColorAt(1.0, QColor(0x9A, 0x72, 0x44));
    p.fillRect(door, inside);
    // The statue is centred on the door and painted after the light, which would otherwise cover
    // it.
    art::drawKouros(p, QRectF(door.center().x() - 16, door.top() + 40, 32, 110), QColor(0xF0, 0xE6, 0xD0),
        QColor(0xB8, 0xA8, 0x88));
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x1E), 3));
    p.setBrush(QColor(0x8C, 0x5A, 0x2B));
    p.drawRect(QRectF(door.left() - 18, door.top(), 18, door.height()));
    p.drawRect(QRectF(door.right(), door.top(), 18, door.height()));
    p.setPen(QPen(mix(stone, Qt::black, 0.5), 2));
    // Without clearing the brush the frame would be filled with the leaves' brown and hide the lit
    // entrance.
    p.setBrush(Qt::NoBrush);
    // The frame reaches 20 px past the opening, 2 more than the 18 px leaves. The columns drawn
    // next leave x 304 to 500 free, so an entrance reaching outside 324 to 480 would have its
    // frame partly covered.
    p.drawRect(door.adjusted(-20, -8, 20, 0));
    // Columns on either side of the entrance.
    for (qreal x : { 140.0, 205.0, 270.0, 500.0, 565.0, 630.0 })
        art::drawIonicColumn(p, QRectF(x, 150, 34, 274), stone, shade);
    // The beam spans y 118 to 152 and the columns start at 150, so painting it after them hides
    // their top 2 px and closes the joint.
    p.fillRect(QRectF(110, 118, 580, 34), stone);
    art::drawDentilRule(p, QRectF(112, 146, 576, 5), shade);
    QPainterPath pediment;
    // The base lies at y 118, on the top edge of the beam, and the peak is above the middle of the
    // 800 px picture.
    pediment.moveTo(100, 118);
    pediment.lineTo(400, 40);
    pediment.lineTo(700, 118);
    pediment.closeSubpath();
    p.setPen(QPen(mix(stone, Qt::black, 0.45), 2));
    p.setBrush(stone);
    p.drawPath(pediment);
    p.setFont(art::serif(22, true));
    p.setPen(art::colour::ink);
    // The box fits inside the triangle: at y 80, 40 of the 78 px below the peak, the pediment
    // reaches 154 px to either side of x 400, about 246 to 554, and the box takes 250 to 550.
    p.drawText(QRectF(250, 80, 300, 34), Qt::AlignCenter, QStringLiteral("ΜΟΥΣΕΙΟΝ"));
    // Olive trees at the sides.
    art::drawOliveTree(p, QRectF(0, 330, 110, 170));
    art::drawOliveTree(p, QRectF(690, 330, 110, 170));
    tourart::drawHint(
        p, QRectF(200, 8, 400, 26), QStringLiteral("Κάντε κλικ στην είσοδο για να μπείτε στο μουσείο"));
    title(p, QRectF(0, 500, 800, 44), QStringLiteral("Το εικονικό μουσείο"), 28);
    // The painter is ended before the image is returned, so nobody copies or uses an image that is
    // still being painted on. The other picture functions do the same.
    p.end();
    return image;
}

// Paints on a canvas of its own with the origin at its corner, so doorway() can paste the result
// at the opening. The size is cut to whole pixels: 213.33 wide gives 213, and the drawing beyond
// that is clipped. The two vases keep fixed sizes, so below a width of about 160 they would
// overlap.
QImage doorwayHall(const QSizeF &size)
{
    // The hall beyond the door: its floor, a far wall and a statue in the light.
    QImage hall = art::canvas(int(size.width()), int(size.height()));
    QPainter h;
    art::begin(h, &hall);
    QLinearGradient farWall(0, 0, 0, size.height());
    farWall.setColorAt(0.0, QColor(0xFB, 0xF1, 0xDA));
    // The gradient reaches its last colour just above the floor, which starts at 0.66 of the
    // height.
    farWall.setColorAt(0.65, kWallTop);
    h.fillRect(hall.rect(), farWall);
    tourart::drawMarbleFloor(
        h, QRectF(0, size.height() * 0.66, size.width(), size.height() * 0.34), kFloorLight, kFloorDark);
    art::drawMeanderBand(h, QRectF(0, 30, size.width(), 14), art::colour::terracotta, art::colour::parchment);
    const qreal cx = size.width() / 2;
    tourart::drawPlinth(h, QRectF(cx - 32, size.height() * 0.62, 64, size.height() * 0.2), kStone);
    // The figure ends at 0.63 of the height (0.2 + 0.43) and the plinth starts at 0.62, so drawing
    // it second sets its feet on the stone with no gap.
    art::drawKouros(h, QRectF(cx - 30, size.height() * 0.2, 60, size.height() * 0.43),
        QColor(0xF2, 0xEA, 0xD8), QColor(0xBC, 0xAE, 0x90));
    tourart::drawVase(h, QRectF(24, size.height() * 0.52, 56, 92), tourart::VaseShape::Amphora,
        tourart::VaseManner::BlackFigure, 1);
    tourart::drawVase(h, QRectF(size.width() - 80, size.height() * 0.56, 52, 80), tourart::VaseShape::Olpe,
        tourart::VaseManner::Corinthian, 2);
    // The glow comes last so that it tints wall, floor, statue and vases alike. It fades to alpha
    // 0 at a distance of one picture width from the top centre.
    QRadialGradient light(QPointF(cx, 0), size.width());
    light.setColorAt(0.0, QColor(255, 245, 220, 90));
    light.setColorAt(1.0, QColor(255, 245, 220, 0));
    h.fillRect(hall.rect(), light);
    h.end();
    return hall;
}

QImage doorway()
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    tourart::drawWall(p, QRectF(0, 0, 800, 600), QColor(0xC9, 0xB8, 0x98), QColor(0x9C, 0x86, 0x62), 7);
    const QRectF opening = pixels(kDoorwayOpening);
    // The frame and the two bronze leaves swung open against the wall.
    p.setPen(QPen(QColor(0x3A, 0x22, 0x12), 2));
    p.setBrush(QColor(0x6A, 0x42, 0x20));
    // This fills the opening too; the pasted hall image later covers the middle and leaves a 26 px
    // border on the left, top and right. Nothing is added at the bottom, where people walk
    // through.
    p.drawRect(opening.adjusted(-26, -26, 26, 0));
    for (int side : { -1, 1 }) {
        QPainterPath leaf;
        // side mirrors the leaf. For an opening whose left is at 300, side is -1, so edge is 274,
        // the outside of the frame, and outer is 274 - 120 = 154.
        const qreal edge = side < 0 ? opening.left() - 26 : opening.right() + 26;
        const qreal outer = edge + side * 120;
        leaf.moveTo(edge, opening.top() - 20);
        // The outer edge rises 40 px higher than the hinge side and drops 40 px lower, which makes
        // the leaf seem to swing towards the viewer.
        leaf.lineTo(outer, opening.top() - 60);
        leaf.lineTo(outer, opening.bottom() + 40);
        leaf.lineTo(edge, opening.bottom());
        leaf.closeSubpath();
        // Running from edge to outer rather than from left to right keeps the lighter end on the
        // outside for both leaves.
        QLinearGradient bronze(QPointF(edge, 0), QPointF(outer, 0));
        bronze.setColorAt(0.0, QColor(0x5A, 0x38, 0x1A));
        bronze.setColorAt(1.0, QColor(0x9A, 0x66, 0x30));
        p.setBrush(bronze);
        p.drawPath(leaf);
        // The studs sit 30, 62 and 94 px out from the hinge, within the 120 px leaf. Their rows
        // are not scaled to the opening: the last one lies 335 to 347 px below its top, so a much
        // shorter opening would leave studs hanging under the leaf.
        for (int row = 0; row < 4; ++row)
            for (int stud = 0; stud < 3; ++stud)
                art::drawRosette(p,
                    QPointF(edge + side * (30 + stud * 32), opening.top() + 20 + row * 105 + stud * 6), 6,
                    art::colour::gold, art::colour::goldLight);
    }
    p.drawImage(opening.topLeft(), doorwayHall(opening.size()));
    // The outline is drawn again over the pasted image. Its 3 px pen also covers the strip of less
    // than a pixel that remains at the right and bottom when the hall's size was cut to whole
    // pixels.
    p.setPen(QPen(QColor(0x3A, 0x22, 0x12), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(opening);
    title(p, QRectF(0, 20, 800, 40), QStringLiteral("Καλώς ήρθατε"), 30);
    tourart::drawHint(p, QRectF(230, 520, 340, 26), QStringLiteral("Περάστε την πόρτα για τον προθάλαμο"));
    p.end();
    return image;
}

// --- the entrance hall and the rooms

void hallDoor(QPainter &p, const QRectF &r, const QString &label,
    const std::function<void(QPainter &, const QRectF &)> &inside)
{
    // The doorway is drawn before the clip is set, so its frame and label may lie outside r. The
    // callback is then clipped to r, which cuts off exhibits that are too large, and restore()
    // drops the clip along with any pen, brush or font the callback set. inside must not be empty,
    // as calling an empty std::function throws.
    tourart::drawDoorway(p, r, kStone, QColor(0xE8, 0xD6, 0xB0), label);
    p.save();
    p.setClipRect(r);
    inside(p, r);
    p.restore();
}

QImage hall()
{
    // Twice the width of the 800 px screens, because the visitor looks left and right along this
    // picture.
    QImage image = art::canvas(1600, 600);
    QPainter p;
    art::begin(p, &image);
    tourart::drawWall(p, QRectF(0, 0, 1600, 440), kWallTop, kWallBottom, 11);
    cornice(p, 1600, 40);
    tourart::drawMarbleFloor(p, QRectF(0, 438, 1600, 162), kFloorLight, kFloorDark);
    // The dark skirting covers y 432 to 440 and with it the seam where the wall, ending at 440,
    // meets the floor, starting at 438.
    p.fillRect(QRectF(0, 432, 1600, 8), mix(kWallBottom, Qt::black, 0.35));
    for (qreal x : { 40.0, 360.0, 690.0, 1090.0, 1200.0, 1500.0 })
        pilaster(p, x, 62, 432);

    const QRectF sculptures = pixels(kHallRegions[HallSculptures].area);
    // The callbacks work from the door's rectangle, so their contents move along when the layout
    // moves a door.
    hallDoor(p, sculptures, QStringLiteral("Γλυπτά"), [](QPainter &q, const QRectF &r) {
        tourart::drawPlinth(q, QRectF(r.center().x() - 24, r.bottom() - 50, 48, 50), kStone);
        // The figure starts 24 below the top and is 72 shorter than the door, so it ends 48 above
        // the bottom, 2 px into the 50 px plinth. The door must be taller than 72.
        art::drawKouros(q, QRectF(r.center().x() - 24, r.top() + 24, 48, r.height() - 72),
            QColor(0xF0, 0xE8, 0xD6), QColor(0xB8, 0xAA, 0x8C));
    });
    const QRectF coins = pixels(kHallRegions[HallCoins].area);
    hallDoor(p, coins, QStringLiteral("Νομίσματα"), [](QPainter &q, const QRectF &r) {
        tourart::drawCoinFace(q, QRectF(r.center().x() - 36, r.top() + 30, 72, 72), tourart::CoinMotif::Owl,
            QColor(0xC9, 0xC6, 0xBE), 3);
        tourart::drawGlassCase(q, QRectF(r.left() + 16, r.bottom() - 60, r.width() - 32, 60), kWood);
    });
    const QRectF library = pixels(kHallRegions[HallLibrary].area);
    hallDoor(p, library, QStringLiteral("Βιβλιοθήκη"), [](QPainter &q, const QRectF &r) {
        for (int row = 0; row < 4; ++row) {
            const qreal y = r.top() + 20 + row * 36;
            q.fillRect(QRectF(r.left() + 6, y + 30, r.width() - 12, 4), kWood);
            // Twelve books at a pitch of 10 reach 128 px from the left; in a narrower door the
            // clip cuts the last ones.
            for (int b = 0; b < 12; ++b) {
                // The colours come from the indices, not from chance, so a build repeats the same
                // picture. The modulo keeps the hue below 360 as fromHsv requires: book 8 in row 1
                // gives 376 + 31 = 407, hence 47.
                const QColor spine = QColor::fromHsv((b * 47 + row * 31) % 360, 120, 120 + (b % 3) * 30);
                // What the top is lowered by is also taken off the height, so the books all stand
                // on the board at y + 30: book 3 starts at y + 7 and is 23 high.
                q.fillRect(QRectF(r.left() + 10 + b * 10, y + 4 + (b % 4), 8, 26 - (b % 4)), spine);
            }
        }
    });
    const QRectF vases = pixels(kHallRegions[HallVases].area);
    hallDoor(p, vases, QStringLiteral("Αγγεία"), [](QPainter &q, const QRectF &r) {
        tourart::drawVase(q, QRectF(r.center().x() - 32, r.top() + 40, 64, 100), tourart::VaseShape::Amphora,
            tourart::VaseManner::BlackFigure, 1);
        // The plinth starts where the vase ends (40 + 100) and takes the rest of the height, so
        // this door must be taller than 140.
        tourart::drawPlinth(q, QRectF(r.center().x() - 30, r.top() + 140, 60, r.height() - 140), kStone);
    });

    // The video corner: a screen on a stand with a clip's frame on it.
    const QRectF video = pixels(kHallRegions[HallVideo].area);
    p.setPen(QPen(QColor(0x2A, 0x20, 0x1A), 2));
    p.setBrush(QColor(0x3A, 0x2E, 0x26));
    p.drawRect(QRectF(video.center().x() - 6, video.top() + 60, 12, video.height() - 60));
    p.drawRect(QRectF(video.left() + 10, video.bottom() - 8, video.width() - 20, 8));
    // The screen ends 62 below the top while the stand starts at 60, so drawing it after the stand
    // hides the pole's end.
    const QRectF screen(video.left() + 2, video.top() + 4, video.width() - 4, 58);
    p.setBrush(QColor(0x1A, 0x14, 0x10));
    p.drawRoundedRect(screen, 4, 4);
    const QRectF glass = screen.adjusted(5, 5, -5, -5);
    art::drawSky(p, glass, QColor(0x6F, 0xA8, 0xD6), QColor(0xF3, 0xE3, 0xC2));
    art::drawTemple(p, QRectF(glass.left() + 8, glass.top() + 12, glass.width() - 16, glass.height() - 14), 6,
        QColor(0xEE, 0xE6, 0xD4), QColor(0xB0, 0xA0, 0x80));
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(Qt::NoPen);
    QPainterPath play;
    play.moveTo(glass.center() + QPointF(-7, -9));
    play.lineTo(glass.center() + QPointF(10, 0));
    play.lineTo(glass.center() + QPointF(-7, 9));
    play.closeSubpath();
    p.drawPath(play);
    tourart::drawLabelPlate(
        p, QRectF(video.left() + 8, video.top() + 66, video.width() - 16, 18), QStringLiteral("Βίντεο"));

    // Between the doors: statues, vases, benches and plants.
    tourart::drawPlinth(p, QRectF(20, 330, 70, 102), kStone);
    // Things on the floor share a base line: the plinths end at 432 (330 + 102 or 340 + 92), the
    // plants and benches at 434. What stands on a plinth ends at its top or just inside it: this
    // figure ends at 332 on a plinth starting at 330, the vase at 250 + 90 = 340.
    tourart::drawKore(p, QRectF(30, 140, 50, 192), QColor(0xEE, 0xE8, 0xDC), QColor(0x9C, 0x2A, 0x22));
    tourart::drawPottedPlant(p, QRectF(400, 300, 90, 134));
    tourart::drawBench(p, QRectF(640, 390, 90, 44));
    tourart::drawPlinth(p, QRectF(860, 340, 44, 92), kStone);
    tourart::drawVase(
        p, QRectF(858, 250, 48, 90), tourart::VaseShape::Hydria, tourart::VaseManner::RedFigure, 4);
    tourart::drawPottedPlant(p, QRectF(1110, 300, 80, 134));
    tourart::drawBench(p, QRectF(1440, 390, 90, 44));
    tourart::drawPlinth(p, QRectF(1530, 330, 60, 102), kStone);
    tourart::drawSphinx(p, QRectF(1532, 210, 56, 120), QColor(0xE6, 0xD8, 0xBC));

    // The title follows the pilasters because the one at x 690 to 724 runs through its box and
    // would otherwise be painted across the letters.
    title(p, QRectF(560, 70, 480, 46), QStringLiteral("Προθάλαμος"), 34);
    tourart::drawHint(p, QRectF(520, 122, 560, 26),
        QStringLiteral("Με τα βέλη της κάτω μπάρας κοιτάξτε αριστερά και δεξιά"));
    tourart::drawHint(
        p, QRectF(80, 470, 420, 24), QStringLiteral("Διαλέξτε μια αίθουσα, τη βιβλιοθήκη ή το βίντεο"));
    tourart::drawHint(
        p, QRectF(1100, 470, 420, 24), QStringLiteral("Διαλέξτε μια αίθουσα, τη βιβλιοθήκη ή το βίντεο"));
    p.end();
    return image;
}

// A room's showcase seen from afar: a glass case (or a platform) holding the showcase's exhibits.
void roomShowcase(QPainter &p, const QRectF &r, Showcase showcase, const QString &label)
{
    // Reads the same table row as showcaseScreen and draws the objects by the same index, so the
    // exhibits seen from afar match those seen close up.
    const ShowcaseLayout &layout = kShowcases[showcase];
    const bool statues = layout.room == Sculptures;
    if (statues) {
        tourart::drawPlinth(
            p, QRectF(r.left(), r.bottom() - r.height() * 0.14, r.width(), r.height() * 0.14), kStone);
        // Statues share the width evenly with 12% free on both sides: 300 px for 4 gives slots of
        // 75, with a 57 px figure 9 px in. Their boxes end at 86% of the height, exactly where the
        // platform starts.
        const qreal slot = r.width() / layout.count;
        for (int i = 0; i < layout.count; ++i)
            exhibits::drawObject(p,
                QRectF(r.left() + i * slot + slot * 0.12, r.top() + 4, slot * 0.76, r.height() * 0.86 - 4),
                showcase, i);
    } else {
        // The bench fills the space from the case down to y 430, so the layout must keep the
        // bottom of the case above that or the height turns negative.
        tourart::drawBench(p, QRectF(r.left() + 6, r.bottom(), r.width() - 12, 430 - r.bottom()));
        const qreal caseTop = r.top();
        const QRectF inner(r.left() + 6, caseTop + 4, r.width() - 12, r.height() * 0.78 - 6);
        // The back panel takes the upper 78% of the case. showcaseScreen divides by the same share
        // to size its glass case, so the two values belong together.
        p.fillRect(QRectF(r.left() + 2, caseTop, r.width() - 4, r.height() * 0.78), QColor(0x5A, 0x2A, 0x22));
        // From afar there is room for 8 coins or 6 vases at most, taken from the start of the
        // list; a showcase of 10 coins shows the first 8 here. A shorter list is spread over the
        // full width.
        const int shown = std::min(layout.count, layout.room == Coins ? 8 : 6);
        const qreal slot = inner.width() / shown;
        for (int i = 0; i < shown; ++i) {
            const QRectF place(inner.left() + i * slot + 2, inner.top(), slot - 4, inner.height());
            if (layout.room == Coins) {
                // A square based on the smaller side keeps the coin round in a tall, narrow slot:
                // 26 by 100 gives a diameter of 18.2.
                const qreal d = std::min(place.width(), place.height()) * 0.7;
                exhibits::drawObject(
                    p, QRectF(place.center().x() - d / 2, place.center().y() - d / 2, d, d), showcase, i);
            } else {
                exhibits::drawObject(p, place, showcase, i);
            }
        }
        // The glass goes on after the exhibits so that it lies in front of them.
        tourart::drawGlassCase(p, r, kWood);
    }
    tourart::drawLabelPlate(p, QRectF(r.center().x() - 60, r.top() - 34, 120, 22), label);
}

QImage room(Room which)
{
    QImage image = art::canvas(1600, 600);
    QPainter p;
    art::begin(p, &image);
    tourart::drawWall(p, QRectF(0, 0, 1600, 440), kWallTop, kWallBottom, 20 + which);
    cornice(p, 1600, 40);
    tourart::drawMarbleFloor(p, QRectF(0, 438, 1600, 162), kFloorLight, kFloorDark);
    p.fillRect(QRectF(0, 432, 1600, 8), mix(kWallBottom, Qt::black, 0.35));
    for (qreal x : { 560.0, 1020.0 })
        pilaster(p, x, 62, 432);

    const RoomLayout &layout = kRooms[which];
    // The room picks its pair of showcases here, and any value other than Vases or Coins ends up
    // with the sculptures. A new room needs a branch in both lines as well as a name below.
    const Showcase corinth = which == Vases ? KorAgia : which == Coins ? KorNomismata : KorGlipta;
    const Showcase athens = which == Vases ? AthAgia : which == Coins ? AthNomismata : AthGlipta;
    roomShowcase(p, pixels(layout.corinth), corinth, QStringLiteral("Κόρινθος"));
    roomShowcase(p, pixels(layout.athens), athens, QStringLiteral("Αθήνα"));

    // The middle of the room: its name and a centre piece.
    const QString names[] = { QStringLiteral("Αίθουσα αγγείων"), QStringLiteral("Αίθουσα νομισμάτων"),
        QStringLiteral("Αίθουσα γλυπτών") };
    // names is indexed by the enum value, so its order must follow Room: vases, coins, sculptures.
    // A value past the third would read beyond the array.
    title(p, QRectF(560, 70, 480, 46), names[which], 32);
    tourart::drawHint(p, QRectF(520, 122, 560, 26),
        QStringLiteral("Οι προθήκες της Κορίνθου και της Αθήνας είναι στις δύο άκρες"));
    tourart::drawPlinth(p, QRectF(760, 330, 80, 102), kStone);
    // The centre pieces differ in width but share the plinth's axis at x 800: 750 + 50, 740 + 60
    // and 770 + 30.
    switch (which) {
    case Vases:
        tourart::drawVase(p, QRectF(750, 170, 100, 160), tourart::VaseShape::NeckAmphora,
            tourart::VaseManner::BlackFigure, 2);
        break;
    case Coins:
        tourart::drawCoinFace(
            p, QRectF(740, 200, 120, 120), tourart::CoinMotif::Pegasus, QColor(0xC9, 0xC6, 0xBE), 5);
        break;
    case Sculptures:
        art::drawKouros(p, QRectF(770, 140, 60, 192), QColor(0xF0, 0xE8, 0xD6), QColor(0xB8, 0xAA, 0x8C));
        break;
    default:
        break;
    }
    tourart::drawPottedPlant(p, QRectF(600, 320, 80, 114));
    tourart::drawPottedPlant(p, QRectF(920, 320, 80, 114));
    tourart::drawHint(
        p, QRectF(100, 470, 460, 24), QStringLiteral("Κάντε κλικ στην προθήκη για να δείτε τα εκθέματα"));
    tourart::drawHint(
        p, QRectF(1040, 470, 460, 24), QStringLiteral("Κάντε κλικ στην προθήκη για να δείτε τα εκθέματα"));
    p.end();
    return image;
}

// --- showcases

QImage showcaseScreen(Showcase which)
{
    const ShowcaseLayout &layout = kShowcases[which];
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    tourart::drawWall(p, QRectF(0, 0, 800, 600), kWallTop, kWallBottom, 40 + which);
    cornice(p, 800, 0);
    const QString city = layout.athens ? QStringLiteral("Αθήνα") : QStringLiteral("Κόρινθος");
    const QString kinds[]
        = { QStringLiteral("Αγγεία"), QStringLiteral("Νομίσματα"), QStringLiteral("Γλυπτά") };
    // kinds is indexed by the showcase's room and so must keep the order of the Room enum.
    title(p, QRectF(0, 30, 800, 44), city + QStringLiteral(" · ") + kinds[layout.room], 30);
    tourart::drawHint(
        p, QRectF(170, 84, 460, 26), QStringLiteral("Κάντε κλικ σε ένα έκθεμα για να το δείτε από κοντά"));

    tourart::drawMarbleFloor(p, QRectF(0, 470, 800, 130), kFloorLight, kFloorDark);
    // The case around the regions.
    QRectF all = pixels(layout.regions[0]);
    // The bounding box starts from the first region, so a showcase needs at least one. count, not
    // the size of the regions array, says how many entries are in use.
    for (int i = 1; i < layout.count; ++i)
        all = all.united(pixels(layout.regions[std::size_t(i)]));
    if (layout.room == Sculptures) {
        for (int i = 0; i < layout.count; ++i) {
            const QRectF r = pixels(layout.regions[std::size_t(i)]);
            tourart::drawPlinth(
                p, QRectF(r.left() + r.width() * 0.15, r.bottom() - 40, r.width() * 0.7, 40), kStone);
            // The statue gives up the lowest 40 px of its region to the plinth, so both together
            // fill the area the layout reserves.
            exhibits::drawObject(p, r.adjusted(4, 2, -4, -40), which, i);
        }
    } else {
        const QRectF cabinet = all.adjusted(-30, -30, 30, 24);
        p.fillRect(cabinet, QColor(0x5A, 0x2A, 0x22));
        QRadialGradient light(QPointF(cabinet.center().x(), cabinet.top()), cabinet.width() * 0.6);
        light.setColorAt(0.0, QColor(255, 230, 190, 90));
        light.setColorAt(1.0, QColor(255, 230, 190, 0));
        p.fillRect(cabinet, light);
        // Shelves under each row of exhibits.
        QList<qreal> shelves;
        // Regions whose bottoms lie less than 30 px apart share a shelf, named after the first one
        // found. Bottoms of 200, 215 and 320 give the shelves 200 and 320. The comparison is with
        // that first value, not with the nearest neighbour.
        for (int i = 0; i < layout.count; ++i) {
            const qreal bottom = pixels(layout.regions[std::size_t(i)]).bottom();
            bool known = false;
            for (qreal s : shelves)
                known = known || std::abs(s - bottom) < 30;
            if (!known)
                shelves << bottom;
        }
        for (qreal s : shelves) {
            // A second pass finds the lowest bottom of the group so that the board cuts through no
            // exhibit: for 200 and 215 it is drawn at 217.
            qreal lowest = s;
            for (int i = 0; i < layout.count; ++i) {
                const qreal bottom = pixels(layout.regions[std::size_t(i)]).bottom();
                if (std::abs(bottom - s) < 30)
                    lowest = std::max(lowest, bottom);
            }
            p.fillRect(QRectF(cabinet.left(), lowest + 2, cabinet.width(), 6), QColor(0x3A, 0x1A, 0x12));
        }
        for (int i = 0; i < layout.count; ++i) {
            const QRectF r = pixels(layout.regions[std::size_t(i)]);
            // Objects that stand higher than the shelf get a small stand under them.
            if (layout.room == Vases) {
                qreal shelf = r.bottom();
                // Unlike the boards, this takes the lowest bottom of all the regions without
                // grouping. With bottoms of 400 and 390 the second vase gets a stand from 390 to
                // 402, which is the top of the board; a difference of 2 px or less gets none.
                for (int k = 0; k < layout.count; ++k)
                    shelf = std::max(shelf, pixels(layout.regions[std::size_t(k)]).bottom());
                if (shelf - r.bottom() > 2)
                    tourart::drawPlinth(p,
                        QRectF(r.center().x() - r.width() * 0.3, r.bottom(), r.width() * 0.6,
                            shelf + 2 - r.bottom()),
                        QColor(0xC8, 0xB8, 0x98));
            }
            if (layout.room == Coins) {
                const qreal d = std::min(r.width(), r.height()) * 0.92;
                exhibits::drawObject(
                    p, QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d), which, i);
            } else {
                exhibits::drawObject(p, r.adjusted(2, 2, -2, 0), which, i);
            }
        }
        // Dividing by 0.78 makes the glass part of the case as high as the cabinet and lets the
        // base hang below it: a cabinet of 312 gives 400, plus 6 for the rim above. It is drawn
        // last to lie over the exhibits.
        tourart::drawGlassCase(p,
            QRectF(cabinet.left() - 6, cabinet.top() - 6, cabinet.width() + 12, cabinet.height() / 0.78 + 6),
            kWood);
    }
    p.end();
    return image;
}

// --- library

QImage library()
{
    QImage image = art::canvas(800, 600);
    QPainter p;
    art::begin(p, &image);
    const QColor dark(0x4A, 0x2A, 0x14);
    tourart::drawWall(p, QRectF(0, 0, 800, 600), QColor(0xB0, 0x7A, 0x4A), QColor(0x6A, 0x40, 0x20), 60);
    // The bookcase: a frame of dark wood with shelf boards under each row.
    QLinearGradient wood(QPointF(0, 0), QPointF(800, 0));
    wood.setColorAt(0.0, QColor(0x5A, 0x34, 0x18));
    wood.setColorAt(0.5, QColor(0x7A, 0x4A, 0x26));
    wood.setColorAt(1.0, QColor(0x5A, 0x34, 0x18));
    p.fillRect(QRectF(10, 50, 780, 370), wood);
    p.fillRect(QRectF(18, 60, 764, 352), QColor(0x2E, 0x1A, 0x0C));
    // The inscriptions stand across the second board at the right.
    const QColor board(0x8A, 0x56, 0x2C);
    // The boards have fixed heights while the shelves' areas come from the layout table, so moving
    // a row there means moving its board here.
    for (qreal y : { 158.0, 316.0, 406.0 })
        p.fillRect(QRectF(14, y, 772, 8), board);
    p.fillRect(QRectF(14, 256, 580, 8), board);

    for (int i = 0; i < kShelfCount; ++i) {
        const QRectF r = pixels(kShelves[std::size_t(i)].area);
        // The tags are read as UTF-8, so the table must hold them in that encoding for Greek
        // letters to come out right.
        const QString tag = QString::fromUtf8(kShelves[std::size_t(i)].tag);
        if (i == kInscriptionsShelf) {
            // The inscriptions: stones and squeezes with carved letters.
            art::drawStele(p, QRectF(r.left() + 6, r.top() + 4, r.width() * 0.32, r.height() - 30),
                QColor(0xC8, 0xC0, 0xB0), 6);
            // The stones differ in height but share a base: 4 + h - 30, 18 + h - 44 and 10 + h -
            // 36 all end 26 px above the bottom of the region, 2 px clear of the plate.
            art::drawStele(p,
                QRectF(r.left() + r.width() * 0.36, r.top() + 18, r.width() * 0.28, r.height() - 44),
                QColor(0xB8, 0xB0, 0xA0), 5, QStringLiteral("ΗΟΡΟΣ ΕΙΜΙ ΤΕΣ ΑΓΟΡΑΣ"));
            art::drawStele(p,
                QRectF(r.left() + r.width() * 0.68, r.top() + 10, r.width() * 0.3, r.height() - 36),
                QColor(0xD0, 0xC8, 0xB8), 6, QStringLiteral("ΣΕΜΑ ΤΟΔΕ ΠΑΤΕΡ ΕΣΤΕΣΕ ΠΑΙΔΙ ΘΑΝΟΝΤΙ ΧΑΙΡΕ"));
            tourart::drawLabelPlate(p, QRectF(r.left() + 10, r.bottom() - 24, r.width() - 20, 20), tag);
            continue;
        }
        // The index is tied to the order of kShelves: inserting an entry before it would give the
        // flat books to another shelf.
        if (i == 22) {
            // A low shelf of books lying flat.
            for (int b = 0; b < 4; ++b) {
                // Going down the stack, a book starts 2 px further in and is 4 px shorter, so the
                // pile stays centred. Four books at a pitch of 8 need about 33 px of height.
                const QColor cover = QColor::fromHsv((b * 70 + 20) % 360, 130, 150);
                p.fillRect(
                    QRectF(r.left() + 4 + b * 2, r.top() + 2 + b * 8, r.width() * 0.5 - b * 4, 7), cover);
            }
            tourart::drawLabelPlate(
                p, QRectF(r.left() + r.width() * 0.52, r.top() + 8, r.width() * 0.46, r.height() - 14), tag);
            continue;
        }
        // Spines of different heights and colours, then the author's plate.
        const int books = std::max(5, int(r.width() / 11));
        const qreal spineW = (r.width() - 6) / books;
        for (int b = 0; b < books; ++b) {
            const int hue = (i * 37 + b * 53) % 360;
            const QColor spine = QColor::fromHsv(hue, 110 + (b % 3) * 30, 110 + (b * 17 % 60));
            // The remainder 0 to 4 divided by 4.0 spreads the heights between 78% and 98% of the
            // shelf. Shelf 2, book 3 gives 23 % 5 = 3, so 0.78 + 0.15 = 93%. The book is placed
            // from the bottom up, so all of them stand on the board.
            const qreal h = r.height() * (0.78 + 0.2 * ((b * 7 + i) % 5) / 4.0);
            const QRectF book(r.left() + 3 + b * spineW, r.bottom() - h, spineW - 1, h);
            p.fillRect(book, spine);
            p.fillRect(QRectF(book.left(), book.top() + h * 0.15, book.width(), 2), art::colour::gold);
            p.fillRect(QRectF(book.left(), book.bottom() - h * 0.18, book.width(), 2), art::colour::gold);
        }
        // The plate comes after the spines because it lies across their lower part.
        tourart::drawLabelPlate(
            p, QRectF(r.left() + 4, r.bottom() - r.height() * 0.42, r.width() - 8, r.height() * 0.34), tag);
    }

    // A reading table in front.
    p.fillRect(QRectF(0, 430, 800, 170), QColor(0x5A, 0x36, 0x1A));
    p.fillRect(QRectF(120, 460, 560, 18), QColor(0x8A, 0x56, 0x2C));
    p.fillRect(QRectF(140, 478, 18, 90), dark);
    p.fillRect(QRectF(642, 478, 18, 90), dark);
    // Scroll and tablet both end at y 466, 6 px below the table top's upper edge at 460, and are
    // painted after it so that they seem to lie on it.
    art::drawScroll(p, QRectF(200, 432, 150, 34), false);
    art::drawWaxTablet(p, QRectF(450, 436, 90, 30));
    title(p, QRectF(0, 6, 800, 40), QStringLiteral("Βιβλιοθήκη"), 30);
    tourart::drawHint(p, QRectF(150, 500, 500, 26),
        QStringLiteral("Κάντε κλικ σε ένα ράφι για να διαβάσετε τα κείμενα του συγγραφέα"));
    p.end();
    return image;
}

// --- small pictures

void buttons(PictureSink &sink)
{
    const QColor barBeige(236, 226, 204);
    const QColor plateLight(0xE0, 0x8A, 0x58);
    const QColor plateDark(0x93, 0x3E, 0x1E);
    const QSize size(44, 34);
    // Two rounds give four pictures: the plain names for the raised state and the same names with
    // DN for the pressed one.
    for (bool pressed : { false, true }) {
        const QString suffix = pressed ? QStringLiteral("DN") : QString();
        // cmdLeft moves the picture left, so the view travels right: its face points right.
        sink.save(QStringLiteral("CMDLEFT") + suffix,
            tourart::plateButton(
                size, barBeige, plateLight, plateDark, art::colour::parchment, pressed, tourart::arrowRight));
        // The arrow is crossed here as well, for the same reason; matching it to the name would
        // make the button point against the way the view travels.
        sink.save(QStringLiteral("CMDRIGHT") + suffix,
            tourart::plateButton(
                size, barBeige, plateLight, plateDark, art::colour::parchment, pressed, tourart::arrowLeft));
    }
}

QImage zoomIcon()
{
    QImage image = art::canvas(32, 32, false);
    QPainter p;
    art::begin(p, &image);
    tourart::drawVase(
        p, QRectF(2, 2, 18, 28), tourart::VaseShape::Amphora, tourart::VaseManner::BlackFigure, 1);
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15), 3, Qt::SolidLine, Qt::RoundCap));
    // The lens is partly transparent so that the vase behind it shows through.
    p.setBrush(QColor(220, 240, 250, 140));
    p.drawEllipse(QPointF(19, 13), 8, 8);
    // The handle starts 6 right of and 6 below the lens centre, about 8.5 px away, just outside
    // the radius of 8, so the thick pen joins it to the rim.
    p.drawLine(QPointF(25, 19), QPointF(30, 29));
    p.end();
    return image;
}

} // namespace

// Results of saving are not checked here: main reads the sink's errors after this returns and then
// writes the qrc file, so all pictures have to be saved by then.
void drawMuseum(PictureSink &sink)
{
    sink.save(QStringLiteral("frmMuseum1"), exterior());
    sink.save(QStringLiteral("frmMouseum2"), doorway());
    sink.save(QStringLiteral("frmProthalamos"), hall());
    // The counter serves both as table index and, after the cast, as enum value, so the rows of
    // kRooms must stand in the order of Room. The showcase loop relies on the same match between
    // kShowcases and Showcase.
    for (int r = 0; r < kRoomCount; ++r)
        sink.save(QString::fromLatin1(kRooms[std::size_t(r)].window), room(Room(r)));
    for (int s = 0; s < kShowcaseCount; ++s)
        sink.save(QString::fromLatin1(kShowcases[std::size_t(s)].window), showcaseScreen(Showcase(s)));
    sink.save(QStringLiteral("frmBibliothiki"), library());
    buttons(sink);
    sink.save(QStringLiteral("FINITOICON"), zoomIcon(), false);
    exhibits::drawAll(sink);
}
