/*
 * Paints the showcases' exhibits, both as zoom bitmaps and as small objects for the showcase
 * pictures. exhibit() is the one table: a showcase and an index give a record of kind, form and
 * caption, which caption(), drawObject() and picture() look up afresh. Both drawing routes take
 * the same proportions, silver and seeds from that index, so an object looks alike in its case and
 * enlarged. drawAll() walks the layout's counts and passes the bitmaps to the sink, so the lists
 * here, the counts and the bitmap sizes must agree in number and order.
 */
#include "exhibits.h"

#include "sink.h"
#include "tour_art.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace exhibits {

namespace {

using museumlayout::Showcase;
using tourart::CoinMotif;
using tourart::VaseManner;
using tourart::VaseShape;

// Decides which fields of an Exhibit count: a vase uses shape and manner, a coin front, back and
// size, and the other kinds just the caption.
enum class Kind { Vase, Coin, Kouros, Kore, Sphinx, LionMonument, Stele };

// The defaults stand in for fields that a kind does not use. The three helpers below fill the
// record by position, so a new or moved field must be matched in them.
struct Exhibit
{
    Kind kind;
    VaseShape shape = VaseShape::Amphora;
    VaseManner manner = VaseManner::Corinthian;
    CoinMotif front = CoinMotif::Pegasus;
    CoinMotif back = CoinMotif::Incuse;
    const char *caption = "";
    qreal size = 1.0; // a coin's diameter against a tetradrachm's
};

Exhibit vase(VaseShape shape, VaseManner manner, const char *caption)
{
    return { Kind::Vase, shape, manner, CoinMotif::Pegasus, CoinMotif::Incuse, caption };
}

Exhibit coin(CoinMotif front, CoinMotif back, const char *caption, qreal size = 1.0)
{
    return { Kind::Coin, VaseShape::Amphora, VaseManner::Corinthian, front, back, caption, size };
}

Exhibit statue(Kind kind, const char *caption)
{
    return { kind, VaseShape::Amphora, VaseManner::Corinthian, CoinMotif::Pegasus, CoinMotif::Incuse,
        caption };
}

// index is the place in the showcase's list and must lie within it: 7 Corinthian vases, 8 Attic
// ones, 6 Corinthian coins, 15 Athenian ones, and 3 statues in either sculpture case. The position
// also settles the bitmap's file name, its size, the silver and the seeds, so an item inserted in
// the middle shifts what follows it.
Exhibit exhibit(Showcase showcase, int index)
{
    using V = VaseShape;
    using C = CoinMotif;
    const VaseManner cor = VaseManner::Corinthian;
    const VaseManner bf = VaseManner::BlackFigure;
    const VaseManner rf = VaseManner::RedFigure;
    switch (showcase) {
    case museumlayout::KorAgia: {
        const Exhibit items[] = {
            vase(V::Pyxis, cor, "Κορινθιακή πυξίδα με ζωφόρους ζώων, γύρω στο 600 π.Χ."),
            vase(V::Aryballos, cor, "Κορινθιακός αρύβαλλος για αρωματικό λάδι, 620 π.Χ."),
            vase(V::Olpe, cor, "Κορινθιακή όλπη με ζωφόρους, 610 π.Χ."),
            vase(V::Oinochoe, cor, "Πρωτοκορινθιακή οινοχόη, 650 π.Χ."),
            vase(V::Kotyle, cor, "Κορινθιακή κοτύλη, 600 π.Χ."),
            vase(V::ColumnKrater, cor, "Κορινθιακός κιονωτός κρατήρας, 570 π.Χ."),
            vase(V::Alabastron, cor, "Κορινθιακός αλάβαστρος, 600 π.Χ."),
        };
        return items[index];
    }
    case museumlayout::AthAgia: {
        const Exhibit items[] = {
            vase(V::Kylix, bf, "Αττική μελανόμορφη κύλικα, 540 π.Χ."),
            vase(V::Amphora, bf, "Αττικός μελανόμορφος αμφορέας, 540 π.Χ."),
            vase(V::Hydria, bf, "Αττική μελανόμορφη υδρία, 520 π.Χ."),
            vase(V::Lekythos, bf, "Αττική μελανόμορφη λήκυθος, 530 π.Χ."),
            vase(V::NeckAmphora, rf, "Αττικός ερυθρόμορφος αμφορέας, 500 π.Χ."),
            vase(V::BellKrater, rf, "Αττικός ερυθρόμορφος κρατήρας, 490 π.Χ."),
            vase(V::Skyphos, rf, "Αττικός ερυθρόμορφος σκύφος, 490 π.Χ."),
            vase(V::Oinochoe, rf, "Αττική ερυθρόμορφη οινοχόη, 480 π.Χ."),
        };
        return items[index];
    }
    case museumlayout::KorNomismata: {
        const Exhibit items[] = {
            coin(C::Pegasus, C::Incuse, "Στατήρας της Κορίνθου: Πήγασος και εγκοίλο τετράγωνο, 570 π.Χ."),
            coin(C::Pegasus, C::AthenaHead, "Στατήρας: Πήγασος και κεφαλή Αθηνάς, 500 π.Χ."),
            coin(C::Pegasus, C::Trident, "Στατήρας: Πήγασος και τρίαινα του Ποσειδώνα"),
            coin(C::Pegasus, C::Koppa, "Τριώβολο: Πήγασος και το γράμμα κόππα"),
            coin(C::Pegasus, C::Dolphin, "Δραχμή: Πήγασος και δελφίνι"),
            coin(C::Pegasus, C::IncusePinwheel, "Στατήρας: Πήγασος σε καλπασμό, 550 π.Χ."),
        };
        return items[index];
    }
    case museumlayout::AthNomismata: {
        const Exhibit items[] = {
            coin(C::Amphora, C::Incuse, "Δίδραχμο με αμφορέα, 560 π.Χ."),
            coin(C::Horse, C::Incuse, "Δίδραχμο με άλογο, 550 π.Χ."),
            coin(C::Wheel, C::Incuse, "Δίδραχμο με τροχό, 550 π.Χ."),
            coin(C::Gorgon, C::Incuse, "Τετράδραχμο με γοργόνειο, 530 π.Χ."),
            coin(C::Owl, C::Incuse, "Δίδραχμο με γλαύκα, 530 π.Χ."),
            coin(C::AthenaHeadArchaic, C::Owl, "Τετράδραχμο: κεφαλή Αθηνάς και γλαύκα, 510 π.Χ."),
            coin(C::AthenaHead, C::OwlCrescent, "Τετράδραχμο: κεφαλή Αθηνάς και γλαύκα, 490 π.Χ."),
            coin(C::AthenaHead, C::OwlInIncuse, "Δραχμή: κεφαλή Αθηνάς και γλαύκα", 0.8),
            coin(C::AthenaHead, C::TwoOwls, "Τετρώβολο: κεφαλή Αθηνάς και γλαύκα", 0.72),
            coin(C::AthenaHead, C::OwlFacing, "Τριώβολο: κεφαλή Αθηνάς και γλαύκα", 0.64),
            coin(C::AthenaHead, C::OwlDoubleBody, "Διώβολο: κεφαλή Αθηνάς και γλαύκα", 0.56),
            coin(C::AthenaHeadArchaic, C::OwlPlain, "Οβολός: κεφαλή Αθηνάς και γλαύκα", 0.48),
            coin(C::AthenaHead, C::OwlWreath, "Ημιωβέλιο: κεφαλή Αθηνάς και γλαύκα", 0.42),
            coin(C::AthenaHead, C::OwlSpread, "Δεκάδραχμο: γλαύκα με ανοιχτά φτερά", 1.18),
            // Two reverses side by side: the owls of the earlier and the later tetradrachms.
            coin(C::Owl, C::OwlCrescent, "Τετράδραχμο: οι «γλαύκες» της Αθήνας"),
        };
        return items[index];
    }
    case museumlayout::KorGlipta: {
        const Exhibit items[] = {
            statue(Kind::Kouros, "Κούρος από την Κορινθία, 560 π.Χ."),
            statue(Kind::LionMonument, "Λιοντάρι ταφικού μνημείου, 600 π.Χ."),
            statue(Kind::Sphinx, "Σφίγγα σε κιονόκρανο, 560 π.Χ."),
        };
        return items[index];
    }
    case museumlayout::AthGlipta:
    default: {
        const Exhibit items[] = {
            statue(Kind::Kore, "Κόρη από την Ακρόπολη, 530 π.Χ."),
            statue(Kind::Kouros, "Αττικός επιτύμβιος κούρος, 530 π.Χ."),
            statue(Kind::Stele, "Επιτύμβια στήλη, 540 π.Χ."),
        };
        return items[index];
    }
    }
}

// The largest coin (the dekadrachm) fills its place; the others are smaller, as they really are, but
// not so much that the small change becomes too small to make out.
qreal relativeDiameter(const Exhibit &e)
{
    // The square root softens the range. A coin of size 0.42 gives 0.42 / 1.18 = 0.356 and so 0.60
    // of the full width, while one of size 1.0 gives 0.92. The min keeps a coin above 1.18 from
    // outgrowing its place.
    return std::sqrt(std::min(1.0, e.size / 1.18));
}

// The mixing share runs 0, 0.125, 0.25, 0.375, 0.5 and starts again, so coins 0, 5 and 10 share a
// shade. The seed must not be negative, or the share would be too.
QColor silver(int seed)
{
    return tourart::mix(QColor(0xC9, 0xC6, 0xBE), QColor(0xB8, 0xAE, 0x98), (seed % 5) / 8.0);
}

// Handed to fitStanding by both drawing routes, so an exhibit keeps its proportions at either
// size. A coin's 1.0 gives a square box. The return after the switch is for a value outside the
// enum.
qreal aspectOf(const Exhibit &e)
{
    switch (e.kind) {
    case Kind::Vase:
        return tourart::vaseAspect(e.shape);
    case Kind::Coin:
        return 1.0;
    case Kind::Kouros:
    case Kind::Kore:
        return 0.42;
    case Kind::Sphinx:
        return 0.62;
    case Kind::LionMonument:
        return 0.62;
    case Kind::Stele:
        return 0.45;
    }
    return 1.0;
}

void drawStatue(QPainter &p, const QRectF &r, const Exhibit &e, bool athens)
{
    // Attic marble is whiter, Corinthian stone yellower; the kouros's shading and the stele's
    // stone are mixed from this colour and follow it.
    const QColor marble = athens ? QColor(0xEE, 0xE8, 0xDC) : QColor(0xE2, 0xD2, 0xB4);
    switch (e.kind) {
    case Kind::Kouros:
        art::drawKouros(p, r, marble, tourart::mix(marble, Qt::black, 0.25));
        break;
    case Kind::Kore:
        tourart::drawKore(p, r, marble, QColor(0x9C, 0x2A, 0x22));
        break;
    case Kind::Sphinx:
        tourart::drawSphinx(p, r, marble);
        break;
    case Kind::LionMonument: {
        // A lion crouching on a tall grave pillar.
        const QRectF pillar(tourart::at(r, 0.2, 0.46), QSizeF(r.width() * 0.6, r.height() * 0.54));
        // The pillar fills the lower 54% of the box, from 0.46 down. The lion takes 0.06 to 0.48
        // and is painted second, so it overlaps the pillar's top by 2% of the height and no gap
        // shows.
        tourart::drawPlinth(p, pillar, marble);
        tourart::drawLion(p, QRectF(tourart::at(r, 0.0, 0.06), QSizeF(r.width(), r.height() * 0.42)), marble);
        break;
    }
    case Kind::Stele:
        // A grave marker's epitaph: "this marker a father set up for his son who died; farewell".
        art::drawStele(p, r, tourart::mix(marble, QColor(0x9A, 0x90, 0x80), 0.3), 6,
            QStringLiteral("ΣΕΜΑ ΤΟΔΕ ΠΑΤΕΡ ΕΣΤΕΣΕ ΠΑΙΔΙ ΘΑΝΟΝΤΙ ΧΑΙΡΕ"));
        break;
    default:
        break;
    }
}

} // namespace

QString caption(Showcase showcase, int index)
{
    return QString::fromUtf8(exhibit(showcase, index).caption);
}

void drawObject(QPainter &p, const QRectF &r, Showcase showcase, int index)
{
    const Exhibit e = exhibit(showcase, index);
    const bool athens = museumlayout::kShowcases[showcase].athens;
    const QRectF box = tourart::fitStanding(r, aspectOf(e));
    p.save();
    switch (e.kind) {
    case Kind::Vase:
        tourart::drawVase(p, box, e.shape, e.manner, index);
        break;
    case Kind::Coin: {
        // The coin shrinks about the centre of its box. Shade and seed are those picture() uses
        // for the obverse.
        const qreal side = box.width() * relativeDiameter(e);
        tourart::drawCoinFace(p, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
            e.front, silver(index), index * 7 + 1);
        break;
    }
    default:
        drawStatue(p, box, e, athens);
        break;
    }
    p.restore();
}

QImage picture(Showcase showcase, int index)
{
    // The layout must hold a size for this index; the sizes and the list in exhibit() are matched
    // by position alone.
    const museumlayout::PixelSize size = museumlayout::kShowcases[showcase].bitmaps[std::size_t(index)];
    const Exhibit e = exhibit(showcase, index);
    QImage image = art::canvas(size.width, size.height);
    QPainter p;
    art::begin(p, &image);
    const QRectF all = image.rect();

    // A dark backdrop under a spotlight.
    QLinearGradient wall(all.topLeft(), all.bottomLeft());
    wall.setColorAt(0.0, QColor(0x4A, 0x36, 0x2A));
    wall.setColorAt(1.0, QColor(0x1C, 0x14, 0x10));
    p.fillRect(all, wall);
    QRadialGradient light(tourart::at(all, 0.5, 0.2), all.width() * 0.7);
    light.setColorAt(0.0, QColor(255, 230, 190, 70));
    light.setColorAt(1.0, QColor(255, 230, 190, 0));
    p.fillRect(all, light);

    // The caption takes 11% of the height but at least 34 pixels, a floor that applies up to a
    // height of 309. The 30 pixels taken off the stage are 16 above it and 14 below: 12 for the
    // shelf's two strips and 2 to spare before the caption band.
    const qreal captionH = std::max(34.0, all.height() * 0.11);
    const QRectF stage(all.left() + 18, all.top() + 16, all.width() - 36, all.height() - captionH - 30);
    // The shelf the object stands on.
    p.fillRect(QRectF(all.left(), stage.bottom(), all.width(), 8), QColor(0x6A, 0x4E, 0x38));
    p.fillRect(QRectF(all.left(), stage.bottom() + 8, all.width(), 4), QColor(0x2A, 0x1E, 0x16));

    if (e.kind == Kind::Coin) {
        // Obverse and reverse side by side.
        const qreal diameter = std::min(stage.height() - 10, stage.width() / 2 - 24) * relativeDiameter(e);
        const qreal gap = (stage.width() - 2 * diameter) / 3;
        for (int side = 0; side < 2; ++side) {
            const QRectF face(stage.left() + gap + side * (diameter + gap), stage.bottom() - diameter - 6,
                diameter, diameter);
            // The reverse gets a seed 3 higher than the obverse, so the two faces do not share
            // one: for index 2 they are 15 and 18.
            tourart::drawCoinFace(
                p, face, side == 0 ? e.front : e.back, silver(index), index * 7 + 1 + side * 3);
        }
    } else {
        // The sides and the top are drawn in, but the bottom stays at the shelf so that the object
        // stands on it.
        const QRectF box = tourart::fitStanding(stage.adjusted(10, 4, -10, 0), aspectOf(e));
        // A soft shadow under the object.
        QRadialGradient shadow(QPointF(box.center().x(), stage.bottom()), box.width() * 0.6);
        shadow.setColorAt(0.0, QColor(0, 0, 0, 120));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(QPointF(box.center().x(), stage.bottom()), box.width() * 0.6, 10);
        if (e.kind == Kind::Vase)
            tourart::drawVase(p, box, e.shape, e.manner, index);
        else
            drawStatue(p, box, e, museumlayout::kShowcases[showcase].athens);
    }

    const QRectF band(all.left(), all.bottom() - captionH, all.width(), captionH);
    p.fillRect(band, QColor(0x14, 0x0E, 0x0A, 200));
    tourart::drawFittedText(p, band.adjusted(10, 2, -10, -2), caption(showcase, index),
        art::serif(16, false, true), 17, 9, art::colour::parchment);
    p.end();
    return image;
}

// File names are the showcase's prefix followed by 0, 1, 2 and so on. The cast from s relies on
// the rows of kShowcases standing in the order of the Showcase values.
void drawAll(PictureSink &sink)
{
    for (int s = 0; s < museumlayout::kShowcaseCount; ++s) {
        const auto &showcase = museumlayout::kShowcases[std::size_t(s)];
        for (int i = 0; i < showcase.count; ++i)
            sink.save(QString::fromLatin1(showcase.prefix) + QString::number(i), picture(Showcase(s), i));
    }
}

} // namespace exhibits
