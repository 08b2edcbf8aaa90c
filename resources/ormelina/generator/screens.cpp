/*
 * Paints the program's full-screen pictures at 800 x 600 and hands them by name to a PictureSink.
 * A screen with hot regions is first painted as a plate without their content; each region's
 * painter then runs twice, plain into a copy of the whole plate and highlighted into a cut-out of
 * the region's size, so the two looks line up pixel for pixel. Region positions come from the
 * layout in twips, while decorations are placed directly in pixels and have to be kept in step by
 * hand. Theme menus take their regions and title setting from menu_layout, and the wording of
 * titles comes from texts.
 */
#include "art.h"
#include "menu_layout.h"
#include "pictures.h"
#include "sink.h"
#include "texts.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <functional>

using namespace art;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
const QRectF kScreen(0, 0, kWidth, kHeight);

// Layout positions are kept in twips; at 15 twips to the pixel, halves go to the even neighbour.
int px(int twips)
{
    // For example 2005 twips are 133.67 px and become 134. nearbyint follows the rounding mode in
    // force, which by default is to nearest.
    return int(std::nearbyint(twips / 15.0));
}

// Position and size are rounded separately, so the right and bottom edges follow from the rounded
// values: (4650, 2005, 4605, 1005) becomes 310, 134 with a size of 307 x 67.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

using RegionPainter = std::function<void(QPainter &, const QRect &, bool highlighted)>;

// A hot region of a screen, with its rectangle in screen pixels. A region without a name is
// painted into the full picture but gets no highlight picture.
struct Region
{
    QString name; // the highlight picture
    QRect rect;
    // Runs once for each look and receives screen coordinates both times, so it should draw from
    // its arguments and captured values alone.
    RegionPainter paint;
};

// Shared by the full frames and the start menu's separate bands, so that both borders match.
const QColor kFrameGround(0xEB, 0xD9, 0xB4);

void meanderFrame(QPainter &p, qreal thickness)
{
    drawMeanderFrame(p, kScreen, thickness, colour::terracotta, kFrameGround);
}

// Lays two translucent strokes over each other to imitate a felt pen. The second starts 4 px
// further in, ends 3 px earlier and stands 1.5 px higher and lower than the rectangle, which makes
// the ends uneven. Callers that must not paint outside their region set a clip first.
void drawMarker(QPainter &p, const QRectF &rect)
{
    p.save();
    QColor c = colour::highlightMarker;
    c.setAlpha(150);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(rect, rect.height() * 0.4, rect.height() * 0.4);
    c.setAlpha(80);
    p.setBrush(c);
    p.drawRoundedRect(rect.adjusted(4, -1.5, -3, 1.5), rect.height() * 0.5, rect.height() * 0.5);
    p.restore();
}

// The size is measured from the centre to a corner, so size 4 gives a diamond 8 px across.
void drawBullet(QPainter &p, const QPointF &centre, qreal size, const QColor &c)
{
    QPainterPath diamond;
    diamond.moveTo(centre.x(), centre.y() - size);
    diamond.lineTo(centre.x() + size, centre.y());
    diamond.lineTo(centre.x(), centre.y() + size);
    diamond.lineTo(centre.x() - size, centre.y());
    diamond.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(diamond);
    p.restore();
}

// A line of text in its hot region; highlighted, it is underlaid by a marker stroke.
RegionPainter textLine(
    const QStringList &lines, const QFont &font, int indent, bool bullet, const QColor &ink = colour::ink)
{
    // Everything is captured by value, because the painter is stored in a Region and runs after
    // the arguments given here are gone.
    return [=](QPainter &p, const QRect &r, bool highlighted) {
        p.save();
        // The highlight picture is no larger than the region, so ink outside it would appear in
        // the full picture and be missing from the highlight. Text that is too long is cut here.
        p.setClipRect(r, Qt::IntersectClip);
        const QFontMetricsF metrics(font);
        qreal textWidth = 0;
        for (const QString &line : lines)
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
        const qreal x = r.left() + indent;
        // Two rows may leave as little as 3 px of the region's height free, so their marker gets a
        // smaller margin than that of a single row.
        const qreal inset = lines.size() > 1 ? 1 : 3;
        if (highlighted) {
            // The marker follows the widest row and stops short of the region's edge. In a region
            // at x 37, 366 px wide, with indent 20 and a text of 200 px, it runs from 38 to min(57
            // + 200 + 8, 401) = 265.
            const qreal left = bullet ? r.left() + 1 : x - 6;
            drawMarker(p,
                QRectF(left, r.top() + inset, std::min<qreal>(x + textWidth + 8, r.right() - 1) - left,
                    r.height() - 2 * inset));
        }
        // Rows stand a pitch apart, the block centred in the region.
        const qreal rowHeight = lines.size() > 1 ? metrics.height() : qreal(r.height());
        const qreal pitch = menus::rowPitch(metrics);
        // In a region 30 px high with a face height of 14, two rows take 25.9 px, so the first
        // starts 2.05 px below the region's top and the second 11.9 px after it. rowPitch and
        // rowsHeight are the measures setMenu checked the fit with; other spacing here would make
        // that check worthless.
        const qreal firstTop = r.top() + (r.height() - menus::rowsHeight(int(lines.size()), metrics)) / 2;
        const qreal top = lines.size() > 1 ? firstTop : qreal(r.top());
        // The bullet stands level with the first row, not with the middle of a two-row block, and
        // halfway across the indent.
        if (bullet)
            drawBullet(p, QPointF(r.left() + indent / 2.0, top + rowHeight / 2 + 1), 4,
                highlighted ? colour::highlightInk : colour::terracotta);
        p.setFont(font);
        p.setPen(highlighted ? colour::highlightInk : ink);
        // The boxes of two rows overlap, since the pitch is less than the row height. Only glyphs
        // are drawn, so the second box does not wipe out the first row.
        for (int i = 0; i < lines.size(); ++i)
            p.drawText(QRectF(x, top + i * pitch, r.width() - indent, rowHeight),
                Qt::AlignVCenter | Qt::AlignLeft, lines.at(i));
        p.restore();
    };
}

RegionPainter textLine(
    const QString &text, const QFont &font, int indent, bool bullet, const QColor &ink = colour::ink)
{
    return textLine(QStringList { text }, font, indent, bullet, ink);
}

// The plate must not contain any region's own content: it would show through beneath the
// highlighted version. Regions should not overlap either, because a cut-out holds the plate and
// its own region's ink, and a neighbour's ink inside the rectangle would be missing from it.
void emitScreen(PictureSink &sink, const QString &name, const QImage &plate, const QList<Region> &regions)
{
    // The plate itself stays untouched, as the cut-outs below are taken from it.
    QImage full = plate.copy();
    {
        // The inner scope ends this painter before the sink receives the picture.
        QPainter p;
        begin(p, &full);
        for (const Region &region : regions)
            region.paint(p, region.rect, false);
    }
    sink.save(name, full);
    for (const Region &region : regions) {
        if (region.name.isEmpty())
            continue;
        QImage crop = plate.copy(region.rect);
        QPainter p;
        begin(p, &crop);
        // Moves the region's corner to the cut-out's origin, so that the painter can go on using
        // screen coordinates.
        p.translate(-region.rect.topLeft());
        region.paint(p, region.rect, true);
        // Painting has to be finished before the cut-out is handed over.
        p.end();
        sink.save(region.name, crop);
    }
}

void drawWrappedText(QPainter &p, const QRectF &r, const QString &text, const QFont &font, const QColor &c,
    int flags = Qt::AlignLeft | Qt::AlignTop)
{
    // Font and pen are put back afterwards, so a call leaves the caller's settings as they were.
    // Line breaks inside the text are kept in addition to the word wrap.
    p.save();
    p.setFont(font);
    p.setPen(c);
    p.drawText(r, flags | Qt::TextWordWrap, text);
    p.restore();
}

// Landscape of a Corinthian evening: sky, the hill with its temple, the sea.
void drawLandscape(QPainter &p, const QRectF &r, qreal horizon)
{
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    // The horizon is the share of the height given to the sky: 0.81 of a picture 480 px high puts
    // the sea's top at 388.8.
    const qreal seaTop = r.top() + r.height() * horizon;
    drawSky(p, QRectF(r.left(), r.top(), r.width(), seaTop - r.top()), QColor(0xF1, 0xC2, 0x86),
        QColor(0xFC, 0xEE, 0xD4));
    drawSun(p, QPointF(r.left() + r.width() * 0.78, seaTop - r.height() * 0.06), r.height() * 0.06);
    // The hill's foot reaches 0.02 of the height below the sea's top and its right side 0.04 of
    // the width past the edge. The sea, painted last, covers the foot, and the clip cuts off the
    // side.
    const QRectF hill(
        r.left() + r.width() * 0.42, seaTop - r.height() * 0.3, r.width() * 0.62, r.height() * 0.32);
    drawHill(p, hill, QColor(0x9C, 0x6E, 0x55), QColor(0xC4, 0x98, 0x80));
    // The temple's base lies 0.07 of the hill's height below the hill's top, so it is sunk into
    // the summit rather than balanced on it. It therefore has to be painted after the hill.
    const QRectF temple(hill.left() + hill.width() * 0.33, hill.top() - hill.height() * 0.33,
        hill.width() * 0.34, hill.height() * 0.4);
    drawTemple(p, temple, 6, QColor(0xF3, 0xE3, 0xC6), QColor(0xB8, 0x98, 0x78));
    drawSea(p, QRectF(r.left(), seaTop, r.width(), r.bottom() - seaTop));
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// Splash: the title picture and the credits picture.

void drawTitlePicture(PictureSink &sink)
{
    // Painted from back to front: landscape, shore, columns and vase, branches, lettering and
    // finally the frame.
    QImage image = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &image);
    // The horizon stands low enough that the temple on the hill keeps clear of the subtitle.
    drawLandscape(p, QRectF(0, 0, kWidth, 480), 0.81);
    // The shore in the foreground.
    QPainterPath shore;
    // The curve's points all lie at y 480 or higher up, so the shore covers the landscape's lower
    // edge at 480 across the whole width and no gap opens between them.
    shore.moveTo(0, 470);
    shore.cubicTo(200, 440, 420, 480, 800, 455);
    shore.lineTo(800, 600);
    shore.lineTo(0, 600);
    shore.closeSubpath();
    QLinearGradient ground(0, 440, 0, 600);
    ground.setColorAt(0.0, QColor(0xC9, 0xA8, 0x6E));
    ground.setColorAt(1.0, QColor(0x8E, 0x6B, 0x3E));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawPath(shore);
    drawDoricColumn(p, QRectF(40, 250, 60, 240), colour::marble, colour::marbleShade);
    drawDoricColumn(p, QRectF(112, 330, 56, 160), colour::marble, colour::marbleShade);
    // Both columns end at y 490, and this slab from 486 to 500 is painted over their feet so that
    // they stand on common ground.
    p.fillRect(QRectF(30, 486, 150, 14), colour::marbleShade);
    drawAmphora(p, QRectF(640, 360, 100, 168), VaseStyle::BlackFigure);
    drawOliveBranch(p, QPointF(0, 600), QPointF(260, 520), colour::olive, 13);
    drawOliveBranch(p, QPointF(790, 592), QPointF(630, 548), colour::olive, 9);
    // Title.
    QFont title = serif(96, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(title);
    drawShadowedText(p, QRectF(0, 32, kWidth, 120), Qt::AlignCenter, QStringLiteral("ΟΡΜΕΛΙΝΑ"),
        colour::terracotta, QColor(0x4A, 0x26, 0x12, 170), 3);
    p.setFont(serif(26, false, true));
    drawShadowedText(p, QRectF(0, 138, kWidth, 40), Qt::AlignCenter,
        QStringLiteral("Ένα ταξίδι στον αρχαϊκό ελληνικό κόσμο"), colour::ink, QColor(255, 245, 225, 180), 1);
    p.setFont(serif(22, true));
    drawShadowedText(p, QRectF(0, 530, kWidth, 40), Qt::AlignCenter,
        QStringLiteral("Κόρινθος  ·  Αθήνα  ·  Τέχνη"), colour::marble, QColor(0x3B, 0x27, 0x1A, 200), 2);
    // The frame comes last because the landscape and the branches run out to the picture's edge
    // and must disappear beneath it.
    meanderFrame(p, 22);
    p.end();
    sink.save(QStringLiteral("Tramessa"), image);
}

void drawCreditsPicture(PictureSink &sink)
{
    QImage image = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &image);
    fillParchment(p, kScreen, colour::parchment, 3);
    drawVignette(p, kScreen, 70);
    p.setFont(serif(44, true));
    drawShadowedText(p, QRectF(0, 48, kWidth, 64), Qt::AlignCenter, QStringLiteral("Συντελεστές"),
        colour::terracotta, QColor(0x4A, 0x26, 0x12, 90), 2);
    drawDentilRule(p, QRectF(250, 116, 300, 6), colour::terracotta);
    drawOliveBranch(p, QPointF(96, 108), QPointF(196, 90), colour::olive, 7);
    drawOliveBranch(p, QPointF(704, 108), QPointF(604, 90), colour::olive, 7);
    drawAmphora(p, QRectF(48, 190, 118, 220), VaseStyle::Corinthian);
    drawAmphora(p, QRectF(634, 190, 118, 220), VaseStyle::BlackFigure);
    const QList<QPair<QString, QString>> roles = {
        { QStringLiteral("Ιστορική και αρχαιολογική τεκμηρίωση"),
            QStringLiteral("Ομάδα φιλολόγων, ιστορικών και αρχαιολόγων") },
        { QStringLiteral("Σενάρια, δραστηριότητες και φύλλα εργασίας"),
            QStringLiteral("Ομάδα εκπαιδευτικών της δευτεροβάθμιας εκπαίδευσης") },
        { QStringLiteral("Εικονογράφηση και γραφιστικός σχεδιασμός"),
            QStringLiteral("Εργαστήριο σχεδιασμού της Ορμελίνας") },
        { QStringLiteral("Μουσική"), QStringLiteral("Μελωδία για λύρα") },
        { QStringLiteral("Λογισμικό"), QStringLiteral("Ομάδα ανάπτυξης λογισμικού της Ορμελίνας") },
    };
    int roleSize = 19;
    int whoSize = 17;
    // All roles share one size and all names another: each text is measured for 440 px and the
    // smallest result counts. If the roles came out at 19, 16 and 18, all of them would be set at
    // 16.
    for (const auto &[role, who] : roles) {
        roleSize = std::min(roleSize, fittingSize(serif(19, true), role, 440, 19, 12));
        whoSize = std::min(whoSize, fittingSize(serif(17), who, 440, 17, 11));
    }
    // Five entries 66 px apart start at 150 and end at 414 + 51 = 465, clear of the hint at 500. A
    // sixth would start at 480 and run into it, so the step has to shrink if the list grows.
    qreal y = 150;
    for (const auto &[role, who] : roles) {
        p.setFont(serif(roleSize, true));
        p.setPen(colour::terracotta);
        p.drawText(QRectF(180, y, 440, 26), Qt::AlignCenter, role);
        p.setFont(serif(whoSize));
        p.setPen(colour::ink);
        p.drawText(QRectF(180, y + 27, 440, 24), Qt::AlignCenter, who);
        y += 66;
    }
    p.setFont(serif(16, false, true));
    p.setPen(colour::ink);
    p.drawText(QRectF(0, 500, kWidth, 30), Qt::AlignCenter, QStringLiteral("Κάντε κλικ για να συνεχίσετε"));
    meanderFrame(p, 22);
    p.end();
    sink.save(QStringLiteral("SYNERGATES"), image);
}

// ---------------------------------------------------------------------------------------------
// Start menu: the authoring program and the themes, each a picture tile with a hover look.

void drawTileCard(QPainter &p, const QRectF &r, bool zoom)
{
    p.save();
    // The 3 px margin leaves room for the glow around the card.
    const QRectF card = r.adjusted(3, 3, -3, -3);
    if (zoom) {
        QColor glow = colour::goldLight;
        // Runs from the widest and faintest line to the narrowest and strongest: pen widths 6, 4
        // and 2 with alpha 50, 100 and 150. The card is filled afterwards and covers the part of
        // the glow that falls inside it.
        for (int i = 3; i > 0; --i) {
            glow.setAlpha(50 * (4 - i));
            p.setPen(QPen(glow, i * 2.0));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(card.adjusted(-i + 1, -i + 1, i - 1, i - 1), 10, 10);
        }
    }
    QLinearGradient g(card.topLeft(), card.bottomLeft());
    g.setColorAt(0.0, zoom ? QColor(0xFF, 0xF7, 0xE2) : colour::parchment);
    g.setColorAt(1.0, zoom ? QColor(0xF6, 0xE2, 0xB4) : colour::parchmentDark);
    p.setPen(QPen(zoom ? colour::gold : colour::bronze, zoom ? 4 : 2));
    p.setBrush(g);
    p.drawRoundedRect(card, 10, 10);
    p.setPen(QPen(zoom ? colour::terracotta : colour::gold, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(card.adjusted(6, 6, -6, -6), 7, 7);
    p.restore();
}

// Enlarges what is drawn by 1.12 about the centre of the area, so a point 10 px from the centre
// moves to 11.2 px and the centre stays put. The drawing function runs once, before this returns,
// which is why callers may capture their locals by reference.
void withZoom(QPainter &p, const QRectF &area, bool zoom, const std::function<void()> &draw)
{
    p.save();
    if (zoom) {
        p.translate(area.center());
        p.scale(1.12, 1.12);
        p.translate(-area.center());
    }
    draw();
    p.restore();
}

// The tile is 198 px high: the icon takes 22 to 120, the caption 126 to 154 and the note 154 to
// 176. Both texts shrink to the tile's width less 24 px; just the icon grows in the hover look,
// while the captions keep their place.
RegionPainter authoringTile()
{
    return [](QPainter &p, const QRect &r, bool zoom) {
        drawTileCard(p, r, zoom);
        const QRectF icon(r.left() + 40, r.top() + 22, r.width() - 80, 98);
        withZoom(p, icon, zoom, [&] { drawWaxTablet(p, icon); });
        const QString caption = QStringLiteral("Εργαλείο συγγραφής");
        const QString note = QStringLiteral("δημιουργία και επεξεργασία υλικού");
        p.setFont(serif(fittingSize(serif(20, true), caption, r.width() - 24, 20, 12), true));
        p.setPen(zoom ? colour::terracotta : colour::ink);
        p.drawText(QRectF(r.left(), r.top() + 126, r.width(), 28), Qt::AlignCenter, caption);
        p.setFont(serif(fittingSize(serif(13, false, true), note, r.width() - 24, 13, 9), false, true));
        p.setPen(colour::ink);
        p.drawText(QRectF(r.left(), r.top() + 154, r.width(), 22), Qt::AlignCenter, note);
    };
}

RegionPainter themesTile()
{
    return [](QPainter &p, const QRect &r, bool zoom) {
        drawTileCard(p, r, zoom);
        const QRectF icon(r.left() + 26, r.top() + 20, r.width() - 52, 100);
        // The three figures are drawn inside one call, so they grow as a group about the icon's
        // centre instead of each about its own.
        withZoom(p, icon, zoom, [&] {
            drawDoricColumn(p, QRectF(icon.left() + 4, icon.top() + 6, 34, icon.height() - 6), colour::marble,
                colour::marbleShade);
            drawAmphora(
                p, QRectF(icon.center().x() - 30, icon.top(), 60, icon.height()), VaseStyle::BlackFigure);
            drawKouros(p, QRectF(icon.right() - 44, icon.top() + 2, 42, icon.height() - 2), colour::marble,
                colour::marbleShade);
        });
        p.setFont(serif(24, true));
        p.setPen(zoom ? colour::terracotta : colour::ink);
        p.drawText(QRectF(r.left(), r.top() + 126, r.width(), 32), Qt::AlignCenter, QStringLiteral("Θέματα"));
        p.setFont(serif(14, false, true));
        p.setPen(colour::ink);
        p.drawText(QRectF(r.left(), r.top() + 160, r.width(), 22), Qt::AlignCenter,
            QStringLiteral("Κόρινθος · Αθήνα · Τέχνη"));
    };
}

// Builds the start menu without emitScreen, because here the normal look of a tile is saved as a
// picture of its own as well as the hover look.
void drawStartMenu(PictureSink &sink)
{
    QImage plate = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &plate);
    fillParchment(p, kScreen, colour::parchment, 5);
    drawVignette(p, kScreen, 60);
    // The strip at the right that holds the two choices and the exit button.
    const QRectF strip(540, 0, kWidth - 540, kHeight);
    QLinearGradient stripFill(strip.topLeft(), strip.bottomLeft());
    stripFill.setColorAt(0.0, QColor(0x9A, 0x41, 0x22));
    stripFill.setColorAt(1.0, QColor(0x5E, 0x22, 0x10));
    p.fillRect(strip, stripFill);
    p.fillRect(QRectF(strip.left(), 0, 3, kHeight), colour::gold);
    p.fillRect(QRectF(strip.left() + 6, 0, 1, kHeight), colour::gold);
    drawRosette(p, QPointF(670, 500), 14, colour::goldLight, colour::terracotta);
    p.setFont(serif(64, true));
    drawShadowedText(p, QRectF(40, 44, 480, 84), Qt::AlignCenter, QStringLiteral("Ορμελίνα"),
        colour::terracotta, QColor(0x4A, 0x26, 0x12, 110), 3);
    p.setFont(serif(19, false, true));
    p.setPen(colour::ink);
    p.drawText(
        QRectF(40, 128, 480, 30), Qt::AlignCenter, QStringLiteral("Ένα ταξίδι στον αρχαϊκό ελληνικό κόσμο"));
    // A medallion with the landscape.
    const QRectF medallion(60, 180, 440, 280);
    QPainterPath arch;
    arch.addRoundedRect(medallion, 24, 24);
    p.save();
    // The same path clips the landscape and is then stroked. The 5 px gold line straddles the path
    // and hides the cut edge, so it must be drawn after the clip has been lifted.
    p.setClipPath(arch);
    drawLandscape(p, medallion, 0.72);
    p.restore();
    p.setPen(QPen(colour::gold, 5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arch);
    p.setPen(QPen(colour::terracotta, 2));
    p.drawRoundedRect(medallion.adjusted(-6, -6, 6, 6), 28, 28);
    drawWrappedText(p, QRectF(50, 484, 470, 70),
        QStringLiteral("Διαλέξτε «Θέματα» για να ξεκινήσετε το ταξίδι σας ή το εργαλείο "
                       "συγγραφής για να φτιάξετε το δικό σας υλικό."),
        serif(16), colour::ink, Qt::AlignHCenter | Qt::AlignTop);
    const qreal band = 16;
    drawMeanderBand(p, QRectF(band, 0, 540 - band, band), colour::terracotta, kFrameGround);
    drawMeanderBand(p, QRectF(band, kHeight - band, 540 - band, band), colour::terracotta, kFrameGround);
    drawMeanderBand(p, QRectF(0, band, band, kHeight - 2 * band), colour::terracotta, kFrameGround, true);
    // The bands leave the two left corners open, 16 px squares at y 0 and y 584; these are filled
    // here and given a rosette. On the right the border ends at the strip, so there are no corners
    // to fill.
    for (qreal y : { 0.0, kHeight - band }) {
        p.fillRect(QRectF(0, y, band, band), kFrameGround);
        drawRosette(p, QPointF(band / 2, y + band / 2), band * 0.38, colour::terracotta, colour::gold);
    }
    p.end();

    // Each region shows a normal and a hover picture of its own; the background carries the normal
    // pictures exactly, so that swapping them back leaves no seam.
    const QList<std::tuple<QRect, RegionPainter, QString, QString>> tiles
        = { { twipsRect(8310, 660, 3570, 2970), authoringTile(), QStringLiteral("BASI1"),
                QStringLiteral("BASIZOOM") },
              { twipsRect(8310, 3700, 3570, 3000), themesTile(), QStringLiteral("BUTTHEM"),
                  QStringLiteral("BUTTHEMZOOM") } };
    QImage menu = plate.copy();
    for (const auto &[rect, paint, normal, hover] : tiles) {
        for (bool zoom : { false, true }) {
            // Each look starts from a fresh piece of the plate; painting the hover look over the
            // normal one would leave the old caption beneath it.
            QImage crop = plate.copy(rect);
            QPainter tp;
            begin(tp, &crop);
            tp.translate(-rect.topLeft());
            paint(tp, rect, zoom);
            tp.end();
            sink.save(zoom ? hover : normal, crop);
            if (!zoom) {
                // The finished tile is copied into the menu instead of being painted a second
                // time, so the pixels are bound to be the same as in the separate picture.
                QPainter mp(&menu);
                mp.drawImage(rect.topLeft(), crop);
            }
        }
    }
    sink.save(QStringLiteral("Form0"), menu);
}

// ---------------------------------------------------------------------------------------------
// Theme chooser.

RegionPainter choiceLine(const QString &title, const QString &subtitle, int titleSize)
{
    return [=](QPainter &p, const QRect &r, bool highlighted) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        const QFont titleFont = serif(titleSize, true);
        const qreal width = QFontMetricsF(titleFont).horizontalAdvance(title);
        // With a subtitle the title gets 0.62 of the height. In a region 67 px high that is 41.5
        // px; the subtitle's box then starts 4 px higher, at 37.5, and reaches the region's
        // bottom. Without one the title is centred in the whole region.
        const qreal titleHeight = subtitle.isEmpty() ? r.height() : r.height() * 0.62;
        // The title starts 12 px in and the marker 2 px in, so a title 200 px wide ends at 212 and
        // its marker at 232, unless the region is too narrow. The subtitle changes colour but is
        // not underlaid.
        if (highlighted)
            drawMarker(p,
                QRectF(
                    r.left() + 2, r.top() + 4, std::min<qreal>(width + 30, r.width() - 4), titleHeight - 6));
        p.setFont(titleFont);
        p.setPen(highlighted ? colour::highlightInk : colour::ink);
        p.drawText(QRectF(r.left() + 12, r.top(), r.width() - 12, titleHeight),
            Qt::AlignLeft | Qt::AlignVCenter, title);
        if (!subtitle.isEmpty()) {
            p.setFont(serif(15, false, true));
            p.setPen(highlighted ? colour::highlightInk : colour::terracotta);
            p.drawText(QRectF(r.left() + 14, r.top() + titleHeight - 4, r.width() - 14,
                           r.height() - titleHeight + 4),
                Qt::AlignLeft | Qt::AlignVCenter, subtitle);
        }
        p.restore();
    };
}

// The region is 90 x 67 px: the temple takes 4 to 42 and the label 42 to 64. The marker fills the
// region, as there is no single line of text to follow.
RegionPainter museumChoice()
{
    return [](QPainter &p, const QRect &r, bool highlighted) {
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        if (highlighted)
            drawMarker(p, QRectF(r.left() + 1, r.top() + 1, r.width() - 2, r.height() - 2));
        drawTemple(p, QRectF(r.left() + 12, r.top() + 4, r.width() - 24, 38), 4,
            highlighted ? colour::marble : QColor(0xEE, 0xE2, 0xCA),
            highlighted ? colour::gold : colour::marbleShade);
        p.setFont(serif(15, true));
        p.setPen(highlighted ? colour::highlightInk : colour::ink);
        p.drawText(QRectF(r.left(), r.top() + 42, r.width(), 22), Qt::AlignCenter, QStringLiteral("Μουσείο"));
        p.restore();
    };
}

void drawThemeChooser(PictureSink &sink)
{
    QImage plate = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &plate);
    fillParchment(p, kScreen, colour::parchment, 9);
    drawVignette(p, kScreen, 60);
    // A niche with the great vase at the left.
    const QRectF niche(44, 40, 236, 460);
    QPainterPath nichePath;
    // Goes up the left side to y 158, over the top in a half circle of radius 118, and down the
    // right side. The sweep is negative because Qt counts angles anticlockwise: from 180 degrees,
    // +180 would pass through the lower half.
    nichePath.moveTo(niche.bottomLeft());
    nichePath.lineTo(niche.left(), niche.top() + niche.width() / 2);
    nichePath.arcTo(QRectF(niche.left(), niche.top(), niche.width(), niche.width()), 180, -180);
    nichePath.lineTo(niche.bottomRight());
    nichePath.closeSubpath();
    QLinearGradient nicheFill(niche.topLeft(), niche.bottomLeft());
    nicheFill.setColorAt(0.0, QColor(0x2F, 0x5F, 0x86));
    nicheFill.setColorAt(1.0, QColor(0x18, 0x3A, 0x58));
    p.setPen(QPen(colour::gold, 3));
    p.setBrush(nicheFill);
    p.drawPath(nichePath);
    drawAmphora(p, QRectF(82, 130, 160, 300), VaseStyle::BlackFigure);
    p.fillRect(QRectF(64, 432, 196, 16), colour::marbleShade);
    p.fillRect(QRectF(54, 448, 216, 14), colour::stone);
    p.setFont(serif(22, true));
    drawShadowedText(p, QRectF(44, 462, 236, 36), Qt::AlignCenter, QStringLiteral("Ορμελίνα"), colour::gold,
        QColor(0, 0, 0, 120), 1.5);
    drawIonicColumn(p, QRectF(652, 60, 96, 430), colour::marble, colour::marbleShade);
    // One rosette for each of the four large choices, about level with its middle: THEMA3 starts
    // at y 232 and is 70 px high, so its rosette stands at 267. They belong to the plate and do
    // not change on highlighting, and they must be moved by hand if the regions move.
    for (int y : { 87, 167, 267, 370 })
        drawRosette(p, QPointF(298, y), 7, colour::terracotta, colour::gold);
    drawWrappedText(p, QRectF(306, 440, 330, 60), QStringLiteral("Διαλέξτε από πού θα ξεκινήσετε"),
        serif(17, false, true), colour::ink, Qt::AlignLeft | Qt::AlignTop);
    meanderFrame(p, 16);
    p.end();

    const QList<Region> regions = {
        { QStringLiteral("THEMA1"), twipsRect(4650, 855, 2850, 840),
            choiceLine(QStringLiteral("Εισαγωγή"), {}, 30) },
        { QStringLiteral("THEMA2"), twipsRect(4650, 2005, 4605, 1005),
            choiceLine(QStringLiteral("Κόρινθος"), QStringLiteral("η πόλη του Ισθμού"), 34) },
        { QStringLiteral("THEMA3"), twipsRect(4650, 3480, 4380, 1050),
            choiceLine(QStringLiteral("Αθήνα"), QStringLiteral("η πόλη της Αθηνάς"), 34) },
        { QStringLiteral("THEMA4"), twipsRect(4650, 5025, 4245, 1065),
            choiceLine(QStringLiteral("Τέχνη"), QStringLiteral("αγγεία, γλυπτά και ναοί"), 34) },
        { QStringLiteral("THEMA5"), twipsRect(315, 7800, 1350, 1005), museumChoice() },
    };
    emitScreen(sink, QStringLiteral("Form1"), plate, regions);
}

// ---------------------------------------------------------------------------------------------
// Theme menus: the activities of a theme, line by line under their scenario headings.

const texts::Scenario &scenarioOf(int number)
{
    // A number that is not in the list yields the first scenario instead of an error, so a
    // mistyped number shows up as a wrong heading. The list must hold at least one entry.
    for (const texts::Scenario &s : texts::scenarios())
        if (s.number == number)
            return s;
    return texts::scenarios().first();
}

// Decorates the column from x 604 on, which the menu lines leave free: the widest, 8130 twips from
// 555, ends at 37 + 542 = 579 px. Themes other than 1 and 2 get the statue.
void drawMenuDecoration(QPainter &p, int theme)
{
    switch (theme) {
    case 1:
        drawDoricColumn(p, QRectF(612, 110, 72, 350), colour::marble, colour::marbleShade);
        drawCoin(p, QRectF(700, 130, 66, 66), QColor(0xC8, 0xC8, 0xCC), QStringLiteral("Ϙ"));
        drawAryballos(p, QRectF(694, 370, 78, 92));
        break;
    case 2:
        drawIonicColumn(p, QRectF(640, 250, 100, 220), colour::marble, colour::marbleShade);
        drawOwl(p, QRectF(650, 120, 80, 124), QColor(0x9A, 0x8A, 0x70), colour::goldLight);
        drawOliveBranch(p, QPointF(604, 250), QPointF(650, 110), colour::olive, 9);
        break;
    default:
        drawKouros(p, QRectF(630, 96, 120, 380), colour::marble, colour::marbleShade);
        break;
    }
    p.fillRect(QRectF(604, 470, 172, 6), colour::terracotta);
}

// Paints title, decoration and scenario headings onto the plate, then has setMenu choose one
// setting for all the lines and passes them on as regions. The menu needs at least one line, and
// its first line must be the topmost, since the title's room is measured from it.
void drawThemeMenu(PictureSink &sink, const menus::ThemeMenu &menu)
{
    QImage plate = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &plate);
    fillParchment(p, kScreen, colour::parchment, 11 + menu.theme);
    drawVignette(p, kScreen, 50);
    // The title stands above the first scenario heading.
    const int firstTop = px(menu.lines.first().top);
    const qreal titleBottom = firstTop - 30;
    const QRectF titleRect(36, 18, 560, titleBottom - 18);
    const int titleSize = std::min(44, int(titleRect.height() * 0.82));
    p.setFont(serif(titleSize, true));
    drawShadowedText(p, titleRect, Qt::AlignLeft | Qt::AlignVCenter, texts::themeName(menu.theme),
        colour::terracotta, QColor(0x4A, 0x26, 0x12, 90), 2);
    drawMenuDecoration(p, menu.theme);
    drawWrappedText(p, QRectF(604, 482, 172, 50), QStringLiteral("Διαλέξτε μια δραστηριότητα"),
        serif(15, false, true), colour::ink, Qt::AlignHCenter | Qt::AlignTop);

    // Scenario headings in the gaps above each group of lines.
    int previousScenario = 0;
    for (const menus::MenuLine &line : menu.lines) {
        // Just the first line of each group gets a heading. The start value 0 matches no scenario
        // in the table, so the first line is sure to get one.
        if (line.scenario == previousScenario)
            continue;
        previousScenario = line.scenario;
        const texts::Scenario &scenario = scenarioOf(line.scenario);
        // For a line at y 159 the heading box runs from 132 to 156, and the gold rule below it
        // from 156 to 157.5, just above the line's region. QRect::bottom() is the last pixel
        // inside, hence the + 1 for the rule.
        const QRectF heading(px(line.left), px(line.top) - 27, 560, 24);
        const QString text = QStringLiteral("%1ο σενάριο: %2")
                                 .arg(scenario.ordinal)
                                 .arg(texts::scenarioTitle(scenario.number));
        p.setFont(serif(fittingSize(serif(17, true, true), text, heading.width(), 17, 11), true, true));
        p.setPen(colour::terracotta);
        p.drawText(heading, Qt::AlignLeft | Qt::AlignBottom, text);
        // Measured with the font set above, after any shrinking, so the rule is as long as the
        // text.
        const qreal ruleWidth = QFontMetricsF(p.font()).horizontalAdvance(text);
        p.fillRect(QRectF(heading.left(), heading.bottom() + 1, ruleWidth, 1.5), colour::gold);
    }
    meanderFrame(p, 16);
    p.end();

    // One size for the whole menu; a title too long for its line breaks onto a second row.
    QStringList titles;
    QList<QRect> places;
    for (const menus::MenuLine &line : menu.lines) {
        titles << texts::activityTitle(line.activity);
        places << menus::regionPixels(line);
    }
    // The size of the face passed in does not matter, as setMenu sets its own. If no size fits,
    // the rows for the smallest come back and the clip in textLine cuts what runs over.
    const menus::MenuSetting setting = menus::setMenu(titles, places, serif(menus::kLargestSize));
    QList<Region> regions;
    // Lines, titles, places and rows share one index. Highlights are named by position in the menu
    // and not by activity, so the first line of frmTexni, activity 11, becomes TEX1. The indent
    // must be the one titleRoom subtracts, or the measured width would not be the width available.
    for (int i = 0; i < menu.lines.size(); ++i) {
        regions << Region { menu.prefix + QString::number(i + 1), places.at(i),
            textLine(setting.rows.at(i), serif(setting.pixelSize), menus::kIndent, true) };
    }
    emitScreen(sink, menu.window, plate, regions);
}

// ---------------------------------------------------------------------------------------------
// Workspace backgrounds, one per scenario.

void drawScenarioMotif(QPainter &p, int scenario)
{
    // The scenes are laid out from x 380 to the right; the caller shrinks them and fades them. A
    // number without a case, such as 6, draws nothing.
    switch (scenario) {
    case 1:
        drawMap(p, QRectF(390, 80, 380, 300), false);
        drawShip(p, QRectF(560, 250, 170, 110), colour::bronze, colour::marble);
        break;
    case 2:
        drawCoin(p, QRectF(420, 90, 130, 130), QColor(0xC8, 0xC8, 0xCC), QStringLiteral("Ϙ"));
        // The vases are 80 px wide but 70 apart, so neighbours overlap by 10 px; the middle one
        // stands 20 px lower.
        for (int i = 0; i < 3; ++i)
            drawAmphora(p, QRectF(560 + i * 70, 130 + (i % 2) * 20, 80, 150), VaseStyle::Corinthian);
        drawStele(p, QRectF(430, 240, 100, 160), colour::stone, 6);
        break;
    case 3:
        drawSea(p, QRectF(380, 260, 400, 110), 0.3);
        drawShip(p, QRectF(420, 110, 320, 220), colour::bronze, colour::marble);
        break;
    case 4:
        drawAmphora(p, QRectF(430, 80, 170, 300), VaseStyle::Corinthian);
        drawAryballos(p, QRectF(620, 220, 120, 140));
        break;
    case 5:
        drawTemple(p, QRectF(520, 130, 250, 170), 6, colour::marble, colour::marbleShade);
        drawKouros(p, QRectF(410, 70, 110, 330), colour::marble, colour::marbleShade);
        break;
    case 7:
        drawHill(p, QRectF(380, 170, 400, 200), QColor(0xA8, 0x86, 0x5C), QColor(0xD2, 0xB8, 0x8E));
        drawOliveTree(p, QRectF(400, 120, 180, 260));
        drawSea(p, QRectF(600, 330, 180, 50), 0.5);
        break;
    case 8:
        drawStele(p, QRectF(440, 70, 150, 310), colour::stone, 9);
        drawWaxTablet(p, QRectF(610, 240, 160, 110));
        break;
    case 9:
        drawHill(p, QRectF(380, 220, 400, 160), QColor(0xA0, 0x7C, 0x58), QColor(0xC9, 0xA9, 0x80));
        drawTemple(p, QRectF(500, 150, 180, 110), 6, colour::marble, colour::marbleShade);
        drawOwl(p, QRectF(400, 90, 70, 100), QColor(0x9A, 0x8A, 0x70), colour::goldLight);
        break;
    case 10: {
        const QStringList names = { QStringLiteral("ΘΕΜΙΣΤΟΚΛΗΣ"), QStringLiteral("ΑΡΙΣΤΕΙΔΗΣ"),
            QStringLiteral("ΚΙΜΩΝ"), QStringLiteral("ΜΕΓΑΚΛΗΣ") };
        // Two columns and two rows: the last name, index 3, lands at 590, 240. The final argument
        // runs through -12, -3, 6 and 15, so that no two sherds look alike.
        for (int i = 0; i < names.size(); ++i)
            drawOstrakon(
                p, QRectF(420 + (i % 2) * 170, 90 + (i / 2) * 150, 150, 110), names.at(i), -12 + i * 9);
        break;
    }
    default:
        break;
    }
}

// Puts the background of one scenario together in layers: plaster, faint motif, caption, frieze
// and dado. It is saved under the scenario's number, whereas the caption shows the ordinal within
// the theme.
void drawWorkspaceBackground(PictureSink &sink, const texts::Scenario &scenario)
{
    QImage image = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &image);
    fillPlaster(p, QRectF(0, 0, kWidth, 440), QColor(0xF4, 0xEA, 0xD4), QColor(0xE8, 0xD6, 0xB2),
        20 + scenario.number);
    // The motif, faint so that windows and buttons stay readable over it.
    QImage motif = canvas(kWidth, kHeight, false);
    {
        QPainter mp;
        begin(mp, &motif);
        drawScenarioMotif(mp, scenario.number);
    }
    // Drawn a little smaller towards the top right, clear of the caption.
    p.save();
    // Scales about the point 780, 60, which stays where it is. The lowest motif boxes end at y 400
    // and come to 60 + 340 * 0.82 = 338.8, above the caption at 364; the leftmost start at 380 and
    // come to 452.
    p.translate(780, 60);
    p.scale(0.82, 0.82);
    p.translate(-780, -60);
    // The opacity applies to the finished motif as a single picture. Fading each shape while
    // drawing it would let overlapping parts, such as a ship on its sea, show through one another.
    p.setOpacity(0.38);
    p.drawImage(0, 0, motif);
    p.restore();
    // Caption: theme and scenario.
    p.setFont(sans(13, true));
    p.setPen(colour::terracotta);
    QFont caps = sans(13, true);
    caps.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(caps);
    p.drawText(QRectF(26, 364, 560, 20), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("%1  ·  %2ο ΣΕΝΑΡΙΟ").arg(texts::themeCapitals(scenario.theme)).arg(scenario.ordinal));
    const QString title = texts::scenarioTitle(scenario.number);
    // Long titles shrink from 28 towards 14 to stay within 740 px, since the caption has room for
    // one row.
    p.setFont(serif(fittingSize(serif(28, true), title, 740, 28, 14), true));
    drawShadowedText(p, QRectF(24, 384, 740, 44), Qt::AlignLeft | Qt::AlignVCenter, title, colour::ink,
        QColor(255, 250, 235, 200), 1);
    // Frieze and dado.
    drawMeanderBand(p, QRectF(0, 436, kWidth, 30), colour::goldLight, QColor(0x7A, 0x2C, 0x16));
    // The frieze from 436 to 466 covers the plaster's lower edge at 440, and the dado begins
    // exactly where the frieze ends, so no strip of bare canvas is left between them.
    QLinearGradient dado(0, 466, 0, kHeight);
    dado.setColorAt(0.0, QColor(0x9E, 0x3B, 0x22));
    dado.setColorAt(1.0, QColor(0x6A, 0x24, 0x12));
    p.fillRect(QRectF(0, 466, kWidth, kHeight - 466), dado);
    p.fillRect(QRectF(0, 466, kWidth, 3), colour::gold);
    p.end();
    sink.save(QStringLiteral("BGR_%1").arg(scenario.number), image);
}

// ---------------------------------------------------------------------------------------------
// Video screen of the museum.

void drawVideoScreen(PictureSink &sink)
{
    QImage plate = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &plate);
    QLinearGradient wall(0, 0, 0, kHeight);
    wall.setColorAt(0.0, QColor(0x5A, 0x35, 0x22));
    wall.setColorAt(1.0, QColor(0x2E, 0x1B, 0x11));
    p.fillRect(kScreen, wall);
    drawMeanderBand(p, QRectF(0, 0, kWidth, 20), colour::gold, QColor(0x3A, 0x22, 0x15));
    p.setFont(serif(32, true));
    drawShadowedText(p, QRectF(40, 28, 720, 50), Qt::AlignCenter, QStringLiteral("Αίθουσα προβολών"),
        colour::goldLight, QColor(0, 0, 0, 160), 2);
    // Frame of the player (the player itself sits at 76,160, 297 x 245).
    const QRectF screen(76, 160, 297, 245);
    QLinearGradient bronzeFill(screen.topLeft(), screen.bottomRight());
    bronzeFill.setColorAt(0.0, colour::goldLight);
    bronzeFill.setColorAt(0.5, colour::bronze);
    bronzeFill.setColorAt(1.0, colour::gold);
    p.setPen(QPen(QColor(0x3A, 0x22, 0x15), 1));
    p.setBrush(bronzeFill);
    // The bronze shape is 12 px larger than the player on each side; the dark rectangle painted
    // next leaves just that rim visible.
    p.drawRoundedRect(screen.adjusted(-12, -12, 12, 12), 8, 8);
    p.fillRect(screen, QColor(0x10, 0x0C, 0x0A));
    p.setFont(serif(15, false, true));
    p.setPen(colour::parchment);
    p.drawText(QRectF(64, 428, 321, 50), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
        QStringLiteral("Διαλέξτε μια ταινία από τον κατάλογο και παρακολουθήστε την εδώ."));
    // The list of clips on a parchment panel.
    const QRectF panel(386, 86, 398, 372);
    p.setPen(QPen(colour::gold, 3));
    p.setBrush(colour::parchment);
    p.drawRoundedRect(panel, 8, 8);
    p.save();
    // The gold outline is 3 px wide and reaches 1.5 px into the panel. Keeping the parchment 2 px
    // inside preserves the line along the sides.
    p.setClipRect(panel.adjusted(2, 2, -2, -2), Qt::IntersectClip);
    fillParchment(p, panel, colour::parchment, 31);
    p.restore();
    // Each heading stands 34 px above the first clip of its group: 94 and 128, 270 and 304. Moving
    // a group in the table of tops below means moving its heading here as well.
    for (const auto &[top, title] :
        { std::pair { 94, QStringLiteral("Κόρινθος") }, std::pair { 270, QStringLiteral("Αθήνα") } }) {
        p.setFont(serif(20, true));
        p.setPen(colour::terracotta);
        p.drawText(QRectF(400, top, 372, 30), Qt::AlignLeft | Qt::AlignVCenter, title);
        p.fillRect(QRectF(400, top + 29, 150, 1.5), colour::gold);
    }
    drawMeanderBand(p, QRectF(0, 526, kWidth, 22), colour::gold, QColor(0x3A, 0x22, 0x15));
    p.end();

    // Tops and heights are in twips and matched by index: five clips under the first heading and
    // five under the second. The last ends at 6660 twips, which is 444 px and still within the
    // panel's bottom at 458.
    const QList<int> tops = { 1920, 2340, 2760, 3180, 3600, 4560, 4980, 5400, 5820, 6240 };
    const QList<int> heights = { 435, 420, 420, 420, 420, 420, 420, 420, 420, 420 };
    QList<Region> regions;
    // There must be at least as many clip titles as tops. The titles are set at a fixed size on
    // one row without being measured first, so one that is too long is clipped at its region's
    // edge.
    for (int i = 0; i < tops.size(); ++i)
        regions << Region { QStringLiteral("VIDEO%1").arg(i + 1),
            twipsRect(6000, tops.at(i), 5580, heights.at(i)),
            textLine(texts::clips().at(i), serif(17), 20, true) };
    emitScreen(sink, QStringLiteral("frmVideo"), plate, regions);
}

// ---------------------------------------------------------------------------------------------
// Information screens of the help menu.

void drawInformationFrame(QPainter &p, const QString &heading, int seed)
{
    // Shared setting of the authors and rights screens. Callers draw their content afterwards and
    // have to keep it between the rule, which ends at y 114, and the hint at 528, and inside the
    // 22 px frame.
    fillParchment(p, kScreen, colour::parchment, seed);
    drawVignette(p, kScreen, 70);
    p.setFont(serif(40, true));
    drawShadowedText(p, QRectF(0, 44, kWidth, 60), Qt::AlignCenter, heading, colour::terracotta,
        QColor(0x4A, 0x26, 0x12, 90), 2);
    drawDentilRule(p, QRectF(250, 108, 300, 6), colour::terracotta);
    p.setFont(serif(15, false, true));
    p.setPen(colour::ink);
    p.drawText(QRectF(0, 528, kWidth, 28), Qt::AlignCenter,
        QStringLiteral("Κάντε κλικ ή πατήστε ένα πλήκτρο για να επιστρέψετε."));
    meanderFrame(p, 22);
}

void drawAuthorsScreen(PictureSink &sink)
{
    QImage image = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &image);
    drawInformationFrame(p, QStringLiteral("Συγγραφείς"), 41);
    drawKouros(p, QRectF(56, 160, 110, 330), colour::marble, colour::marbleShade);
    drawStele(p, QRectF(640, 170, 110, 310), colour::stone, 8);
    const QList<QPair<QString, QString>> entries = {
        { QStringLiteral("Κείμενα για την Κόρινθο"), QStringLiteral("Ομάδα φιλολόγων και ιστορικών") },
        { QStringLiteral("Κείμενα για την Αθήνα"), QStringLiteral("Ομάδα φιλολόγων και ιστορικών") },
        { QStringLiteral("Κείμενα για την τέχνη"),
            QStringLiteral("Ομάδα αρχαιολόγων και ιστορικών της τέχνης") },
        { QStringLiteral("Ευρετήριο και σχόλια"), QStringLiteral("Συγγραφική ομάδα της Ορμελίνας") },
        { QStringLiteral("Φύλλα εργασίας"), QStringLiteral("Ομάδα εκπαιδευτικών της τάξης") },
    };
    // Five entries 70 px apart end at 426 + 51 = 477; a sixth would start at 496 and run into the
    // hint at 528. Sizes are fixed here, unlike on the credits picture, so each new text has to
    // fit 420 px as it stands.
    qreal y = 146;
    for (const auto &[part, who] : entries) {
        p.setFont(serif(19, true));
        p.setPen(colour::terracotta);
        p.drawText(QRectF(190, y, 420, 26), Qt::AlignCenter, part);
        p.setFont(serif(17));
        p.setPen(colour::ink);
        p.drawText(QRectF(190, y + 27, 420, 24), Qt::AlignCenter, who);
        y += 70;
    }
    p.end();
    sink.save(QStringLiteral("frmAbout"), image);
}

void drawRightsScreen(PictureSink &sink)
{
    QImage image = canvas(kWidth, kHeight);
    QPainter p;
    begin(p, &image);
    drawInformationFrame(p, QStringLiteral("Πνευματικά δικαιώματα"), 43);
    drawCoin(p, QRectF(60, 200, 96, 96), QColor(0xC8, 0xC8, 0xCC), QStringLiteral("Ϙ"));
    drawCoin(p, QRectF(644, 200, 96, 96), QColor(0xC8, 0xC8, 0xCC), QStringLiteral("ΑΘΕ"));
    drawOliveBranch(p, QPointF(70, 460), QPointF(150, 330), colour::olive, 9);
    drawOliveBranch(p, QPointF(730, 460), QPointF(650, 330), colour::olive, 9);
    // The doubled line breaks put an empty row between paragraphs. The text is set at a fixed size
    // in a box from y 140 to 510, so added sentences have to fit above the hint.
    const QString text = QStringLiteral(
        "© Ορμελίνα. Με την επιφύλαξη παντός δικαιώματος.\n\n"
        "Τα κείμενα, οι εικόνες, οι χάρτες, οι ήχοι, η μουσική και οι ταινίες της Ορμελίνας "
        "προστατεύονται από τη νομοθεσία για την πνευματική ιδιοκτησία.\n\n"
        "Επιτρέπεται η χρήση τους μέσα στην τάξη και στο σπίτι για εκπαιδευτικούς σκοπούς. "
        "Οι εργασίες, οι σημειώσεις και τα σχέδια που φτιάχνετε με το πρόγραμμα ανήκουν σε εσάς.\n\n"
        "Δεν επιτρέπεται η αναπαραγωγή ή η διάθεση του υλικού για εμπορικούς σκοπούς "
        "χωρίς γραπτή άδεια.");
    drawWrappedText(
        p, QRectF(190, 140, 420, 370), text, serif(16), colour::ink, Qt::AlignLeft | Qt::AlignTop);
    p.end();
    sink.save(QStringLiteral("frmDikaiomata"), image);
}

} // namespace

// Each function called here builds its own images and shares nothing with the others but the sink,
// so the order decides just the order in which pictures arrive there.
void drawScreens(PictureSink &sink)
{
    drawTitlePicture(sink);
    drawCreditsPicture(sink);
    drawStartMenu(sink);
    drawThemeChooser(sink);
    // Saves one full picture for each menu and one highlight for each of its lines, 3 + 35
    // pictures with the present table.
    for (const menus::ThemeMenu &menu : menus::themeMenus())
        drawThemeMenu(sink, menu);
    for (const texts::Scenario &scenario : texts::scenarios())
        drawWorkspaceBackground(sink, scenario);
    drawVideoScreen(sink);
    drawAuthorsScreen(sink);
    drawRightsScreen(sink);
}
