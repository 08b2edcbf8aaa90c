#include "art.h"
#include "pictures.h"
#include "sink.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

using namespace art;

namespace {

// The glossary book's pages, as the glossary window draws the book (533 x 400).
const QRectF kLeftPage(34, 14, 230, 372);
const QRectF kRightPage(268, 14, 230, 372);
const QColor kInk(70, 40, 20);

// A draped marble bust on a square base: the head turned a little, hair bound in a fillet, the
// chiton's folds over the chest.
void drawBust(QPainter &p, const QRectF &r)
{
    p.save();
    const QColor marble = colour::marble;
    const QColor shade = colour::marbleShade;
    const QColor outline = mix(shade, Qt::black, 0.45);
    p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient stone(r.topLeft(), r.topRight());
    stone.setColorAt(0.0, mix(marble, Qt::white, 0.3));
    stone.setColorAt(0.55, marble);
    stone.setColorAt(1.0, shade);

    // The base.
    p.setBrush(stone);
    p.drawRect(QRectF(at(r, 0.3, 0.86), QSizeF(r.width() * 0.4, r.height() * 0.1)));
    p.drawRect(QRectF(at(r, 0.24, 0.955), QSizeF(r.width() * 0.52, r.height() * 0.045)));

    // Shoulders and chest.
    QPainterPath chest;
    chest.moveTo(at(r, 0.05, 0.86));
    chest.cubicTo(at(r, 0.03, 0.66), at(r, 0.2, 0.56), at(r, 0.4, 0.53));
    chest.lineTo(at(r, 0.6, 0.53));
    chest.cubicTo(at(r, 0.8, 0.56), at(r, 0.97, 0.66), at(r, 0.95, 0.86));
    chest.closeSubpath();
    p.drawPath(chest);
    // The folds of the chiton.
    p.setPen(QPen(mix(shade, outline, 0.4), 0.9));
    for (int i = 0; i < 5; ++i) {
        const qreal x = 0.22 + i * 0.14;
        QPainterPath fold;
        fold.moveTo(at(r, x, 0.6 + (i % 2) * 0.02));
        fold.cubicTo(at(r, x - 0.04, 0.7), at(r, x + 0.03, 0.78), at(r, x - 0.01, 0.85));
        p.drawPath(fold);
    }
    p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Neck and head.
    p.setBrush(stone);
    p.drawRect(QRectF(at(r, 0.42, 0.4), QSizeF(r.width() * 0.16, r.height() * 0.15)));
    const QRectF head(at(r, 0.3, 0.08), QSizeF(r.width() * 0.4, r.height() * 0.36));
    QRadialGradient face(at(head, 0.38, 0.4), head.width() * 0.7);
    face.setColorAt(0.0, mix(marble, Qt::white, 0.35));
    face.setColorAt(0.7, marble);
    face.setColorAt(1.0, shade);
    p.setBrush(face);
    p.drawEllipse(head);
    // Hair over the brow, bound with a fillet, and a knot at the back.
    p.setBrush(mix(shade, outline, 0.2));
    QPainterPath hair;
    hair.moveTo(at(head, 0.0, 0.45));
    hair.cubicTo(at(head, 0.0, -0.05), at(head, 1.0, -0.05), at(head, 1.0, 0.45));
    hair.cubicTo(at(head, 0.85, 0.25), at(head, 0.2, 0.22), at(head, 0.0, 0.45));
    p.drawPath(hair);
    p.drawEllipse(QRectF(at(head, 0.82, 0.3), QSizeF(head.width() * 0.28, head.height() * 0.26)));
    p.setPen(QPen(colour::terracotta, 1.4));
    p.drawArc(head.adjusted(2, head.height() * 0.12, -2, 0), 20 * 16, 140 * 16);
    // Brow, eyes, nose and mouth.
    p.setPen(QPen(outline, 0.9));
    p.drawLine(at(head, 0.3, 0.5), at(head, 0.42, 0.49));
    p.drawLine(at(head, 0.58, 0.49), at(head, 0.7, 0.5));
    p.drawLine(at(head, 0.5, 0.52), at(head, 0.47, 0.68));
    p.drawLine(at(head, 0.47, 0.68), at(head, 0.53, 0.69));
    p.drawLine(at(head, 0.42, 0.8), at(head, 0.58, 0.8));
    p.restore();
}

// A thin double rule with a lozenge in its middle.
void drawOrnamentRule(QPainter &p, const QPointF &centre, qreal halfWidth)
{
    p.save();
    p.setPen(QPen(colour::terracotta, 1));
    p.drawLine(
        QPointF(centre.x() - halfWidth, centre.y() - 2), QPointF(centre.x() + halfWidth, centre.y() - 2));
    p.drawLine(
        QPointF(centre.x() - halfWidth, centre.y() + 2), QPointF(centre.x() + halfWidth, centre.y() + 2));
    QPainterPath lozenge;
    lozenge.moveTo(centre + QPointF(0, -6));
    lozenge.lineTo(centre + QPointF(7, 0));
    lozenge.lineTo(centre + QPointF(0, 6));
    lozenge.lineTo(centre + QPointF(-7, 0));
    lozenge.closeSubpath();
    p.setBrush(colour::gold);
    p.drawPath(lozenge);
    p.restore();
}

// The glossary's title page: what the book shows over its blank pages before a section is opened.
// A map of the gulf, a statue and a bust on the left page; the title, the sections and the owl of
// Athena on the right. Transparent where the book shows through.
QImage glossaryCover()
{
    QImage image = canvas(533, 400, false);
    QPainter p;
    begin(p, &image);

    // Left page: a map in a frame, with a statue and a bust below it.
    const QRectF map(kLeftPage.left() + 18, kLeftPage.top() + 20, kLeftPage.width() - 36, 140);
    p.fillRect(map.adjusted(-4, -4, 4, 4), mix(colour::bronze, kInk, 0.3));
    drawMap(p, map.adjusted(-6, -8, 6, 8), false);
    p.setFont(serif(11, false, true));
    p.setPen(kInk);
    p.drawText(QRectF(map.left(), map.bottom() + 6, map.width(), 16), Qt::AlignCenter,
        QStringLiteral("Ο κόλπος της Κορίνθου"));
    drawKouros(p, QRectF(kLeftPage.left() + 22, kLeftPage.top() + 188, 84, 172), colour::marble,
        colour::marbleShade);
    drawBust(p, QRectF(kLeftPage.left() + 116, kLeftPage.top() + 230, 96, 130));

    // Right page: the title between ornaments, the three sections, the owl.
    const qreal middle = kRightPage.center().x();
    drawOrnamentRule(p, QPointF(middle, kRightPage.top() + 36), 80);
    QFont title = serif(27, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(title);
    drawShadowedText(p, QRectF(kRightPage.left(), kRightPage.top() + 46, kRightPage.width(), 44),
        Qt::AlignCenter, QStringLiteral("ΕΥΡΕΤΗΡΙΟ"), colour::terracotta, QColor(0x4A, 0x26, 0x12, 110), 1.5);
    drawOrnamentRule(p, QPointF(middle, kRightPage.top() + 100), 80);
    p.setFont(serif(14, false, true));
    p.setPen(kInk);
    p.drawText(QRectF(kRightPage.left(), kRightPage.top() + 112, kRightPage.width(), 22), Qt::AlignCenter,
        QStringLiteral("Πρόσωπα · Τόποι · Έννοιες"));
    drawOwl(p, QRectF(middle - 48, kRightPage.top() + 150, 96, 128), QColor(0x8C, 0x74, 0x58),
        QColor(0xE8, 0xB8, 0x40));
    drawOliveBranch(p, QPointF(middle - 90, kRightPage.top() + 300),
        QPointF(middle - 8, kRightPage.top() + 282), colour::olive, 7);
    drawOliveBranch(p, QPointF(middle + 90, kRightPage.top() + 300),
        QPointF(middle + 8, kRightPage.top() + 282), colour::olive, 7);
    p.setFont(serif(12));
    p.drawText(QRectF(kRightPage.left(), kRightPage.top() + 318, kRightPage.width(), 20), Qt::AlignCenter,
        QStringLiteral("Ο αρχαίος ελληνικός κόσμος"));
    p.end();
    return image;
}

} // namespace

void drawGlossaryCover(PictureSink &sink)
{
    sink.save(QStringLiteral("EYR_COVER"), glossaryCover(), false);
}
