/*
 * Draws a named map into a rectangle of a painter: seven geographical regions from longitude and
 * latitude tables, and four schematic plans laid out in fractions of the rectangle. For a
 * geographical map the name first selects a region with its places, a projection is fitted to the
 * rectangle, land and lines are painted, and the place names go on top where a search found room
 * for them. The same search also serves the function that reports the name boxes without painting,
 * so both agree for the same rectangle, name and marks. Painting leaves pen and brush changed
 * between steps, so each step sets its own, and the public drawing function saves and restores the
 * painter around it all.
 */
#include "resources/demo/demo_geography.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace demo {

namespace {

const QColor kSea(0xa9, 0xc9, 0xe2);
const QColor kLand(0xec, 0xdf, 0xb4);
const QColor kCoast(0x6a, 0x7c, 0x8a);
const QColor kInk(0x3a, 0x2a, 0x18);
// Besides the city dots, this colours the dashed lines to the colonies and the dotted lines from
// Athens to the towns.
const QColor kCity(0xa8, 0x22, 0x18);
const QColor kMountain(0x8a, 0x6a, 0x40);

using Outline = QList<QPointF>; // longitude, latitude

// Rough coastlines: enough to recognise the lands, not to navigate by.
const QList<Outline> &landmasses()
{
    // Built on the first call and shared afterwards. Each list is one polygon, whose last point is
    // joined back to its first when drawn, so the points must follow the coast in order. Outlines
    // run far beyond any single region; the clip set in drawMap cuts off the rest.
    static const QList<Outline> lands = {
        // The Balkan mainland with Attica, from the Adriatic round to Thrace.
        { { 19.45, 42.5 }, { 19.4, 41.8 }, { 19.5, 41.3 }, { 19.45, 40.9 }, { 19.35, 40.45 }, { 19.8, 40.05 },
            { 20.05, 39.65 }, { 20.25, 39.4 }, { 20.6, 39.1 }, { 20.75, 38.95 }, { 20.95, 38.95 },
            { 20.8, 38.75 }, { 21.05, 38.5 }, { 21.3, 38.3 }, { 21.45, 38.35 }, { 21.8, 38.32 },
            { 22.1, 38.35 }, { 22.35, 38.33 }, { 22.5, 38.38 }, { 22.75, 38.28 }, { 22.9, 38.2 },
            { 23.15, 38.15 }, { 23.2, 38.08 }, { 23.05, 38.08 }, { 22.9, 38.05 }, { 22.84, 38.03 },
            { 22.9, 38.0 }, { 22.97, 37.97 }, { 22.93, 37.935 }, { 23.01, 37.91 }, { 23.12, 37.94 },
            { 23.2, 37.97 }, { 23.35, 37.98 }, { 23.45, 38.03 }, { 23.55, 38.04 }, { 23.58, 37.97 },
            { 23.62, 37.94 }, { 23.68, 37.93 }, { 23.74, 37.86 }, { 23.78, 37.8 }, { 23.87, 37.77 },
            { 23.94, 37.72 }, { 24.03, 37.65 }, { 24.06, 37.72 }, { 24.03, 37.88 }, { 24.01, 38.02 },
            { 24.03, 38.1 }, { 24.06, 38.22 }, { 23.76, 38.32 }, { 23.6, 38.46 }, { 23.3, 38.6 },
            { 23.0, 38.75 }, { 22.6, 38.87 }, { 22.9, 39.0 }, { 22.95, 39.35 }, { 23.3, 39.15 },
            { 23.1, 39.55 }, { 22.7, 39.9 }, { 22.6, 40.3 }, { 22.95, 40.6 }, { 23.35, 40.3 }, { 23.7, 40.2 },
            { 24.0, 40.4 }, { 24.5, 40.9 }, { 25.5, 40.85 }, { 26.05, 40.75 }, { 26.3, 41.0 }, { 27.5, 41.0 },
            { 29.0, 41.2 }, { 31.0, 41.3 }, { 31.0, 42.5 } },
        // The Peloponnese.
        { { 22.93, 37.935 }, { 22.8, 37.98 }, { 22.7, 38.02 }, { 22.4, 38.15 }, { 22.08, 38.25 },
            { 21.75, 38.27 }, { 21.5, 38.2 }, { 21.35, 38.15 }, { 21.15, 37.9 }, { 21.3, 37.7 },
            { 21.6, 37.6 }, { 21.67, 37.2 }, { 21.67, 36.9 }, { 21.7, 36.8 }, { 21.95, 36.8 },
            { 22.1, 37.02 }, { 22.35, 36.6 }, { 22.48, 36.38 }, { 22.57, 36.75 }, { 22.8, 36.75 },
            { 23.2, 36.44 }, { 23.05, 36.68 }, { 22.75, 37.2 }, { 22.75, 37.5 }, { 22.8, 37.57 },
            { 23.1, 37.45 }, { 23.45, 37.35 }, { 23.2, 37.55 }, { 23.15, 37.63 }, { 23.05, 37.75 },
            { 22.99, 37.88 }, { 23.01, 37.91 } },
        // Asia Minor.
        { { 26.2, 40.05 }, { 26.35, 39.5 }, { 26.9, 39.3 }, { 26.75, 38.95 }, { 26.8, 38.6 }, { 27.1, 38.45 },
            { 26.6, 38.3 }, { 27.2, 37.95 }, { 27.25, 37.5 }, { 27.6, 37.0 }, { 28.3, 36.75 },
            { 29.0, 36.55 }, { 30.0, 36.2 }, { 30.5, 36.5 }, { 31.0, 36.8 }, { 31.0, 40.9 }, { 29.0, 40.9 },
            { 28.0, 40.4 }, { 26.7, 40.4 }, { 26.4, 40.2 } },
        // Euboea, Crete and the larger islands of the west.
        { { 22.85, 38.95 }, { 23.3, 38.98 }, { 23.9, 38.7 }, { 24.15, 38.6 }, { 24.6, 38.15 },
            { 24.55, 37.98 }, { 24.25, 38.2 }, { 23.95, 38.35 }, { 23.6, 38.47 }, { 23.2, 38.7 } },
        { { 23.55, 35.3 }, { 23.6, 35.55 }, { 24.2, 35.55 }, { 25.0, 35.42 }, { 25.75, 35.3 }, { 26.3, 35.3 },
            { 26.2, 35.0 }, { 25.0, 34.95 }, { 24.0, 35.1 } },
        { { 19.63, 39.78 }, { 19.95, 39.8 }, { 20.1, 39.65 }, { 19.95, 39.45 }, { 19.85, 39.4 },
            { 19.75, 39.6 } },
        { { 20.6, 38.85 }, { 20.75, 38.83 }, { 20.72, 38.6 }, { 20.58, 38.65 } },
        { { 20.4, 38.3 }, { 20.65, 38.25 }, { 20.7, 38.1 }, { 20.45, 38.1 }, { 20.35, 38.2 } },
        { { 20.75, 37.9 }, { 20.95, 37.8 }, { 20.9, 37.65 }, { 20.65, 37.8 } },
        { { 23.42, 37.98 }, { 23.55, 37.96 }, { 23.5, 37.88 }, { 23.42, 37.9 } },
        { { 23.45, 37.75 }, { 23.55, 37.76 }, { 23.55, 37.68 }, { 23.45, 37.7 } },
        // Italy and Sicily.
        { { 11.0, 44.5 }, { 12.4, 44.5 }, { 13.6, 43.5 }, { 14.3, 42.4 }, { 15.9, 41.9 }, { 16.2, 41.4 },
            { 17.2, 40.9 }, { 18.5, 40.15 }, { 18.3, 39.8 }, { 17.1, 40.5 }, { 16.5, 39.7 }, { 17.1, 39.0 },
            { 16.5, 38.4 }, { 16.0, 37.95 }, { 15.65, 38.25 }, { 16.1, 38.75 }, { 15.7, 39.9 },
            { 15.0, 40.2 }, { 14.2, 40.8 }, { 13.0, 41.25 }, { 11.6, 42.3 }, { 10.5, 42.9 }, { 10.1, 43.9 } },
        { { 12.4, 37.8 }, { 13.3, 38.2 }, { 14.3, 38.0 }, { 15.6, 38.3 }, { 15.1, 37.3 }, { 15.1, 36.7 },
            { 14.4, 36.8 }, { 12.6, 37.6 } },
    };
    return lands;
}

struct Island
{
    QPointF at;
    // Turned into pixels with the scale for degrees of latitude, then narrowed and flattened when
    // drawn, so the island is an ellipse that only approximates this size.
    double radius; // degrees
};

const QList<Island> &islands()
{
    // Islands too small for an outline of their own are given as a centre and a size. They carry
    // no name here; a name such as Νάξος comes from the places of a region.
    static const QList<Island> all = {
        { { 24.85, 37.85 }, 0.12 },
        { { 25.15, 37.6 }, 0.08 },
        { { 25.45, 37.05 }, 0.12 },
        { { 25.15, 37.05 }, 0.08 },
        { { 25.27, 37.4 }, 0.03 },
        { { 24.33, 37.62 }, 0.06 },
        { { 24.42, 36.7 }, 0.08 },
        { { 25.42, 36.4 }, 0.06 },
        { { 25.35, 37.45 }, 0.06 },
        { { 24.93, 37.45 }, 0.05 },
        { { 26.25, 39.2 }, 0.2 },
        { { 26.0, 38.4 }, 0.15 },
        { { 26.8, 37.75 }, 0.1 },
        { { 28.0, 36.2 }, 0.2 },
        { { 25.25, 39.9 }, 0.1 },
        { { 24.7, 40.68 }, 0.08 },
        { { 23.0, 36.25 }, 0.08 },
    };
    return all;
}

// An entry of a region's table. The kind decides the font, the mark and whether the name may move:
// seas, mountains and routes keep their names at the position, the other kinds have a mark and a
// name that looks for a free side.
struct Place
{
    QString name;
    QPointF at;
    // A Route is a road's name, written where it is; a Town one of the small towns a map's marks add.
    enum Kind { City, Colony, Mountain, Sea, Sanctuary, Route, Town } kind = City;
};

struct Region
{
    // Top holds the southern edge, so bottom() is the northern latitude, the reverse of a
    // rectangle on screen. Projection depends on this when it turns north upwards.
    QRectF bounds; // west, south as left, top; width and height in degrees
    // The order matters: earlier places choose the side for their name first, and PlacedLabel
    // refers to places by their index in this list.
    QList<Place> places;
};

// Looks up the extent and the places of a geographical region. A name that matches no branch gets
// the Saronic region at the end, so a new region needs its branch before that. The result is a
// fresh copy, which mapRegion extends.
Region regionOf(const QString &name)
{
    // Lets the tables give edges instead of sizes: box(22.55, 23.25, 37.78, 38.12) becomes left
    // 22.55, top 37.78, width 0.70 and height 0.34.
    const auto box = [](double west, double east, double south, double north) {
        return QRectF(west, south, east - west, north - south);
    };
    if (name == u"corinthia")
        return { box(22.55, 23.25, 37.78, 38.12),
            { { "Κόρινθος", { 22.88, 37.905 } }, { "Ακροκόρινθος", { 22.87, 37.888 }, Place::Mountain },
                { "Λέχαιο", { 22.89, 37.935 } }, { "Κεγχρεές", { 22.99, 37.885 } },
                { "Ηραίο Περαχώρας", { 22.855, 38.028 }, Place::Sanctuary }, { "Σικυών", { 22.72, 37.98 } },
                { "Ίσθμια", { 22.99, 37.915 }, Place::Sanctuary },
                { "Γεράνεια", { 23.15, 38.03 }, Place::Mountain },
                { "Όνεια", { 22.95, 37.84 }, Place::Mountain },
                { "Κορινθιακός κόλπος", { 22.68, 38.07 }, Place::Sea },
                { "Σαρωνικός κόλπος", { 23.12, 37.83 }, Place::Sea } } };
    if (name == u"isthmus")
        return { box(22.8, 23.1, 37.84, 38.0),
            { { "Κόρινθος", { 22.88, 37.905 } }, { "Ακροκόρινθος", { 22.87, 37.888 }, Place::Mountain },
                { "Λέχαιο", { 22.89, 37.935 } }, { "Κεγχρεές", { 22.99, 37.885 } },
                { "Ίσθμια", { 22.99, 37.915 }, Place::Sanctuary },
                { "Κορινθιακός κόλπος", { 22.86, 37.97 }, Place::Sea },
                { "Σαρωνικός κόλπος", { 23.06, 37.87 }, Place::Sea } } };
    if (name == u"greece")
        return { box(19.0, 27.5, 35.0, 41.8),
            { { "Κόρινθος", { 22.88, 37.905 } }, { "Αθήνα", { 23.727, 37.97 } },
                { "Σπάρτη", { 22.43, 37.07 } }, { "Άργος", { 22.73, 37.63 } }, { "Θήβα", { 23.32, 38.32 } },
                { "Δελφοί", { 22.5, 38.48 }, Place::Sanctuary },
                { "Ολυμπία", { 21.63, 37.64 }, Place::Sanctuary }, { "Μίλητος", { 27.28, 37.53 } },
                { "Κέρκυρα", { 19.92, 39.62 } }, { "Ιόνιο πέλαγος", { 20.2, 37.3 }, Place::Sea },
                { "Αιγαίο πέλαγος", { 25.0, 39.0 }, Place::Sea },
                { "Κρητικό πέλαγος", { 25.0, 35.9 }, Place::Sea } } };
    if (name == u"colonies")
        return { box(12.0, 24.5, 36.3, 42.2),
            { { "Κόρινθος", { 22.88, 37.905 } }, { "Συρακούσες", { 15.29, 37.07 }, Place::Colony },
                { "Κέρκυρα", { 19.92, 39.62 }, Place::Colony },
                { "Λευκάδα", { 20.71, 38.83 }, Place::Colony },
                { "Ανακτόριο", { 20.88, 38.93 }, Place::Colony },
                { "Αμβρακία", { 20.98, 39.16 }, Place::Colony },
                { "Απολλωνία", { 19.47, 40.72 }, Place::Colony },
                { "Επίδαμνος", { 19.45, 41.32 }, Place::Colony },
                { "Ποτίδαια", { 23.33, 40.19 }, Place::Colony },
                { "Ιόνιο πέλαγος", { 18.5, 38.2 }, Place::Sea },
                { "Αδριατική", { 17.0, 41.9 }, Place::Sea } } };
    if (name == u"attica")
        return { box(23.2, 24.15, 37.6, 38.35),
            { { "Αθήνα", { 23.727, 37.97 } }, { "Ελευσίνα", { 23.54, 38.04 } },
                { "Μαραθώνας", { 23.97, 38.15 } }, { "Σούνιο", { 24.025, 37.652 }, Place::Sanctuary },
                { "Λαύριο", { 24.05, 37.71 } }, { "Φάληρο", { 23.68, 37.935 } },
                { "Μέγαρα", { 23.35, 38.0 } }, { "Πάρνηθα", { 23.72, 38.17 }, Place::Mountain },
                { "Πεντέλη", { 23.89, 38.08 }, Place::Mountain },
                { "Υμηττός", { 23.82, 37.93 }, Place::Mountain },
                { "Αιγάλεω", { 23.63, 38.02 }, Place::Mountain },
                { "Λαυρεωτική", { 23.98, 37.76 }, Place::Mountain },
                { "Κιθαιρώνας", { 23.3, 38.2 }, Place::Mountain },
                { "Σαρωνικός κόλπος", { 23.5, 37.75 }, Place::Sea },
                { "Ευβοϊκός κόλπος", { 24.1, 38.3 }, Place::Sea } } };
    if (name == u"aegean")
        return { box(21.0, 28.8, 35.0, 41.0),
            { { "Αθήνα", { 23.727, 37.97 } }, { "Κόρινθος", { 22.88, 37.905 } },
                { "Χαλκίδα", { 23.6, 38.46 } }, { "Δήλος", { 25.27, 37.4 }, Place::Sanctuary },
                { "Νάξος", { 25.38, 37.1 } }, { "Φώκαια", { 26.75, 38.67 } }, { "Έφεσος", { 27.34, 37.94 } },
                { "Μίλητος", { 27.28, 37.53 } }, { "Αιγαίο πέλαγος", { 25.0, 39.2 }, Place::Sea },
                { "Ιωνία", { 27.9, 38.3 }, Place::Sea } } };
    // saronic
    return { box(22.7, 24.1, 37.45, 38.15),
        { { "Κόρινθος", { 22.88, 37.905 } }, { "Λέχαιο", { 22.89, 37.935 } },
            { "Κεγχρεές", { 22.99, 37.885 } }, { "Αθήνα", { 23.727, 37.97 } },
            { "Φάληρο", { 23.68, 37.935 } }, { "Μέγαρα", { 23.35, 38.0 } }, { "Ελευσίνα", { 23.54, 38.04 } },
            { "Αίγινα", { 23.48, 37.73 } }, { "Σαλαμίνα", { 23.48, 37.93 } },
            { "Επίδαυρος", { 23.15, 37.63 }, Place::Sanctuary },
            { "Σαρωνικός κόλπος", { 23.4, 37.62 }, Place::Sea } } };
}

QFont mapFont(double pixels, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is cut to whole pixels and never goes below 7: 12.6 gives 12. Sizing in pixels
    // rather than points keeps the text in proportion to the distances used here, which are pixels
    // too.
    font.setPixelSize(qMax(7, int(pixels)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Writes text with a pale rim so that it stays readable over coasts and lines. The position is on
// the baseline, at the left end of the text or, when centred, at its middle. The painter's own pen
// and brush are neither used nor changed.
void haloText(QPainter &p, const QPointF &at, const QString &text, const QFont &font, const QColor &colour,
    bool centred)
{
    const QFontMetricsF fm(font);
    QPointF origin = at;
    if (centred)
        origin.rx() -= fm.horizontalAdvance(text) / 2;
    QPainterPath path;
    path.addText(origin, font, text);
    // The rim must come before the fill, since half of the 3 pixel stroke falls inside the letters
    // and would otherwise cover them.
    p.strokePath(path, QPen(QColor(255, 252, 240, 210), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, colour);
}

void compass(QPainter &p, const QRectF &area)
{
    const QPointF c(area.right() - 28, area.top() + 40);
    QPolygonF arrow;
    arrow << c + QPointF(0, -22) << c + QPointF(7, 8) << c + QPointF(0, 2) << c + QPointF(-7, 8);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kInk);
    p.drawPolygon(arrow);
    haloText(p, c + QPointF(0, 24), QStringLiteral("Β"), mapFont(13, true), kInk, true);
}

// Longitude and latitude to the map's pixels: the region fills the area, centred, with the degrees of
// longitude shortened by the cosine of its middle latitude.
struct Projection
{
    // The smaller of the two possible scales is taken so that the whole region fits. For Greece in
    // 800 by 600 pixels the middle latitude is 38.4 and the cosine about 0.784, so the width
    // allows 120 pixels per degree and the height 88.2. The height wins, the region is about 588
    // pixels wide, and 106 pixels remain on each side. These strips still show land and sea,
    // because drawing is clipped to the area and not to the region.
    Projection(const QRectF &area, const QRectF &bounds)
        : bounds(bounds)
        , cosLat(std::cos(qDegreesToRadians(bounds.center().y())))
        , scale(qMin(area.width() / (bounds.width() * cosLat), area.height() / bounds.height()))
        , offset(area.center().x() - bounds.width() * cosLat * scale / 2,
              area.center().y() - bounds.height() * scale / 2)
    {
    }
    QPointF operator()(const QPointF &lonLat) const
    {
        // The vertical direction is flipped, as latitude grows upwards and pixels grow downwards:
        // the northern edge, bounds.bottom(), lands on offset.y and the southern edge at the foot
        // of the region.
        return QPointF(offset.x() + (lonLat.x() - bounds.left()) * cosLat * scale,
            offset.y() + (bounds.bottom() - lonLat.y()) * scale);
    }

    QRectF bounds;
    // The constructor computes these members from one another, and members are initialised in the
    // order of declaration: cosLat must stay before scale, and scale before offset.
    double cosLat;
    double scale;
    QPointF offset;
};

// The ends of the Diolkos in longitude and latitude. drawGeographic draws the dashed line between
// them and mapRegion puts the name at their midpoint, 22.9625 and 37.926, so line and name move
// together.
const QPointF kDiolkosWest(22.925, 37.94);
const QPointF kDiolkosEast(23.0, 37.912);

// The region's places with what the map's marks add.
Region mapRegion(const QString &name, const QString &marks)
{
    Region region = regionOf(name);
    // Prepending shifts the index of every other place by one. Indices are therefore only
    // meaningful for the region returned from here, not for the bare one from regionOf.
    if (name == u"corinthia" || name == u"isthmus")
        region.places.prepend({ QStringLiteral("Δίολκος"), (kDiolkosWest + kDiolkosEast) / 2, Place::Route });
    // The towns go to the end of the list, so in the first round of placeLabels they choose a side
    // only after the regular places of Attica. With any other region this mark adds nothing.
    if (name == u"attica" && marks == u"towns") {
        const QList<QPair<QString, QPointF>> towns = {
            { "Επακρία", { 23.9, 38.1 } },
            { "Αφίδνα", { 23.84, 38.2 } },
            { "Δεκέλεια", { 23.8, 38.15 } },
            { "Κηφισιά", { 23.81, 38.07 } },
            { "Βραυρώνα", { 24.0, 37.93 } },
            { "Θορικός", { 24.05, 37.74 } },
            { "Σφηττός", { 23.88, 37.87 } },
        };
        for (const auto &town : towns)
            region.places.append({ town.first, town.second, Place::Town });
    }
    return region;
}

double labelSize(const QRectF &area)
{
    // One thirty-second of the height, kept between 9 and 14: a height of 384 gives 12, while 600
    // would give 18.75 and is held at 14. Placement and drawing both take the size from here, as
    // the measured boxes would not fit the painted names otherwise.
    return qBound(9.0, area.height() / 32, 14.0);
}

QFont labelFont(const Place &place, double fontSize)
{
    // placeLabels measures with this font and drawGeographic paints with it, so a change of style
    // belongs here and not at either caller. Towns and mountains are a tenth smaller: 14 becomes
    // 12.6, which mapFont cuts to 12.
    switch (place.kind) {
    case Place::Sea:
        return mapFont(fontSize, false, true);
    case Place::Mountain:
        return mapFont(fontSize * 0.9, false, true);
    case Place::Town:
        return mapFont(fontSize * 0.9);
    default:
        return mapFont(fontSize, true);
    }
}

bool isPoint(const Place &place)
{
    // True for the kinds with a mark at an exact spot, whose name may sit on any side of it: City,
    // Colony, Sanctuary and Town. A new kind counts as a point unless it is excluded here.
    return place.kind != Place::Sea && place.kind != Place::Mountain && place.kind != Place::Route;
}

// The box a name takes when written from its baseline origin, halo included.
QRectF textBox(const QFont &font, const QString &text, const QPointF &origin)
{
    const QFontMetricsF fm(font);
    // The margin is 2 pixels on each side, as the halo reaches 1.5 pixels beyond the letters. With
    // the origin at (100, 50), an ascent of 13, a descent of 3 and a text 60 wide, the box starts
    // at (98, 35) and measures 64 by 20.
    return QRectF(origin.x() - 2, origin.y() - fm.ascent() - 2, fm.horizontalAdvance(text) + 4,
        fm.ascent() + fm.descent() + 4);
}

double areaOf(const QRectF &r)
{
    // Rectangles that do not meet intersect in an empty one, which is not valid and counts as 0.
    // The empty placeholders in pointMarks count as 0 in the same way.
    return r.isValid() ? r.width() * r.height() : 0.0;
}

struct PlacedLabel
{
    // Valid only with the same Region object, in unchanged order, that was given to placeLabels.
    int place; // index into the region's places
    QPointF origin; // the left end of the baseline
    QRectF box;
};

// Where each place's name is written. Seas, mountains and routes have their names where they are;
// a town's name goes beside its mark, on the first side where it covers no other name, no other
// mark and nothing outside the map (to the right, a little above the mark, when there is room), or
// else on the side where it covers least.
QList<PlacedLabel> placeLabels(
    const QRectF &area, const Region &region, const Projection &project, const QString &marks)
{
    const double fontSize = labelSize(area);
    // Names should keep 4 pixels away from the edge, which leaves room for the 3 pixel frame that
    // drawMap paints last.
    const QRectF inside = area.adjusted(4, 4, -4, -4);
    // The compass in the top right corner, and the trittyes' legend in the bottom left.
    QList<QRectF> taken = { QRectF(area.right() - 44, area.top() + 10, 32, 64) };
    // The room matches the legend in drawGeographic: three rows of 18 pixels whose first swatch
    // starts 72 pixels above the bottom. A fourth row would start at 90 and stick out of this box,
    // which reaches up only 80.
    if (marks == u"trittyes")
        taken << QRectF(area.left() + 8, area.bottom() - 80, 120, 76);
    QList<QRectF> pointMarks;
    // One entry for each place, so that an index into the places also fits here; kinds without a
    // mark get an empty rectangle. All marks are known before any name is placed, so a name also
    // avoids marks whose own names come later.
    for (const Place &place : region.places)
        pointMarks << (isPoint(place) ? QRectF(project(place.at) - QPointF(6, 6), QSizeF(12, 12)) : QRectF());
    QList<PlacedLabel> placed;
    // The names that cannot move are settled first, and the movable ones then have to avoid them.
    // They are not checked against each other, so overlaps between them must be avoided in the
    // tables.
    for (int i = 0; i < region.places.size(); ++i) {
        const Place &place = region.places[i];
        if (isPoint(place))
            continue;
        const QPointF at = project(place.at);
        const QFont font = labelFont(place, fontSize);
        const double width = QFontMetricsF(font).horizontalAdvance(place.name);
        // A mountain's name has its baseline 18 pixels below the position to clear the peak, a
        // route's name 10 pixels above it to clear the line, and a sea's name right on it, as
        // there is no mark.
        const double down = place.kind == Place::Mountain ? 18 : place.kind == Place::Route ? -10 : 0;
        const QPointF origin = at + QPointF(-width / 2, down);
        const QRectF box = textBox(font, place.name, origin);
        placed << PlacedLabel { i, origin, box };
        taken << box;
        if (place.kind == Place::Mountain)
            taken << QRectF(at - QPointF(8, 8), QSizeF(16, 14));
    }
    // Towns in their order; a town whose name found no free side goes first in the next round, so
    // that crowded places get the first choice.
    QList<int> order;
    for (int i = 0; i < region.places.size(); ++i) {
        if (isPoint(region.places[i]))
            order << i;
    }
    // A copy of the state with only the immovable names. Each round starts again from it, so that
    // nothing placed in an earlier round blocks a side.
    const QList<QRectF> fixed = taken;
    const QList<PlacedLabel> fixedLabels = placed;
    // Changing the order can free one name and crowd another, so the rounds need not settle. After
    // the sixth the last placement stands, even if some names still overlap.
    for (int round = 0; round < 6; ++round) {
        taken = fixed;
        placed = fixedLabels;
        QList<int> crowded;
        for (const int i : order) {
            const Place &place = region.places[i];
            const QPointF at = project(place.at);
            const QFont font = labelFont(place, fontSize);
            const QFontMetricsF fm(font);
            const double width = fm.horizontalAdvance(place.name);
            // Lowers the baseline so that the letters are roughly centred on the mark: with an
            // ascent of 13 it lies 5.5 pixels below the middle of the mark.
            const double middle = fm.ascent() / 2 - 1;
            // The sides in order of preference: right and slightly raised, level on either side,
            // left and raised, below on either side, centred above and below, and last the four
            // corners further out. Positions to the left subtract the width, because an origin is
            // the left end of the text.
            const QPointF origins[] = {
                at + QPointF(7, -5),
                at + QPointF(8, middle),
                at + QPointF(-8 - width, middle),
                at + QPointF(-7 - width, -5),
                at + QPointF(7, fm.ascent() + 3),
                at + QPointF(-7 - width, fm.ascent() + 3),
                at + QPointF(-width / 2, -9),
                at + QPointF(-width / 2, fm.ascent() + 8),
                at + QPointF(4, -12),
                at + QPointF(-4 - width, -12),
                at + QPointF(4, fm.ascent() + 10),
                at + QPointF(-4 - width, fm.ascent() + 10),
            };
            QPointF best = origins[0];
            // A negative value means that no side has been tried yet, so the first one is taken
            // whatever it covers.
            double bestCover = -1;
            for (const QPointF &origin : origins) {
                const QRectF box = textBox(font, place.name, origin);
                // The cost of a side in square pixels, beginning with the part outside the margin:
                // a box of 50 by 18 with 10 pixels of its width outside costs 180. Overlaps with
                // names and marks are added, and a spot covered by two of them counts twice.
                double cover = areaOf(box) - areaOf(box.intersected(inside));
                for (const QRectF &other : taken)
                    cover += areaOf(box.intersected(other));
                for (int j = 0; j < pointMarks.size(); ++j) {
                    // The place's own mark is left out, as its name is meant to sit close to it.
                    if (j != i)
                        cover += areaOf(box.intersected(pointMarks[j]));
                }
                // Only a strictly smaller cost replaces the best side, so between equals the
                // earlier, preferred one stays.
                if (bestCover < 0 || cover < bestCover) {
                    best = origin;
                    bestCover = cover;
                }
                // Nothing can be better than a side that covers nothing, so the less preferred
                // ones are not tried.
                if (cover == 0)
                    break;
            }
            if (bestCover > 0)
                crowded << i;
            const QRectF box = textBox(font, place.name, best);
            // The name is placed even when its best side still covers something. Every place
            // therefore ends up with exactly one label, and later names see this one as taken.
            placed << PlacedLabel { i, best, box };
            taken << box;
        }
        if (crowded.isEmpty())
            break;
        for (const int i : crowded)
            order.removeOne(i);
        // The crowded towns move to the front and keep their order among themselves: if 2 and 3
        // found no free side in 0, 1, 2, 3, the next round runs 2, 3, 0, 1.
        order = crowded + order;
    }
    // The immovable names come first in the result and the towns after them, which is also the
    // order in which drawGeographic paints them.
    return placed;
}

// A geographical map: land, islands, places and, for Attica, the optional marks.
void drawGeographic(QPainter &p, const QRectF &area, const QString &name, const QString &marks)
{
    // The extended region is used for the lines, the placement and the marks alike, so that the
    // label indices fit. The steps below paint from back to front, and a later one covers the
    // earlier ones.
    const Region region = mapRegion(name, marks);
    const Projection project(area, region.bounds);
    const double cosLat = project.cosLat;
    const double scale = project.scale;
    p.fillRect(area, kSea);
    p.setPen(QPen(kCoast, 1.2));
    p.setBrush(kLand);
    for (const Outline &outline : landmasses()) {
        QPolygonF polygon;
        for (const QPointF &pt : outline)
            polygon << project(pt);
        p.drawPolygon(polygon);
    }
    for (const Island &island : islands()) {
        const double r = island.radius * scale;
        // A radius of 0.12 degrees at 88.2 pixels per degree is 10.6 pixels, drawn as an ellipse
        // reaching 8.3 to each side and 6.4 up and down when the cosine is 0.784.
        p.drawEllipse(project(island.at), r * cosLat, r * 0.6);
    }
    // Fill the seam where two outlines meet at the Isthmus.
    p.setPen(Qt::NoPen);
    // The first two corners are points that the mainland and the Peloponnese share. The patch
    // comes after both polygons to cover the coast line between them, has no pen so as not to draw
    // a new one, and still uses the land brush set above.
    p.drawPolygon(QPolygonF() << project({ 22.93, 37.935 }) << project({ 23.01, 37.91 })
                              << project({ 22.99, 37.9 }) << project({ 22.92, 37.925 }));

    const double fontSize = labelSize(area);
    const QColor routeColour(0x8a, 0x50, 0x20);
    // This has to follow the patch over the seam, which would otherwise hide part of the road.
    if (name == u"corinthia" || name == u"isthmus") {
        p.setPen(QPen(routeColour, name == u"isthmus" ? 4 : 3, Qt::DashLine));
        p.drawLine(project(kDiolkosWest), project(kDiolkosEast));
    }
    if (name == u"colonies") {
        p.setPen(QPen(kCity, 1.2, Qt::DashLine));
        // Repeats the position Corinth has in the table of regionOf, since the lines must start
        // under its dot. The same holds for Athens in the towns branch below.
        const QPointF corinth = project({ 22.88, 37.905 });
        for (const Place &place : region.places) {
            if (place.kind == Place::Colony)
                p.drawLine(corinth, project(place.at));
        }
    }
    // The zones are half transparent ellipses, painted before the names so that land and coast
    // show through and the text stays on top. A zone may have several centres, which share its
    // colour and its single legend entry.
    if (name == u"attica" && marks == u"trittyes") {
        struct Zone
        {
            QString name;
            QColor colour;
            QList<QPointF> centres;
        };
        const QList<Zone> zones = {
            { QStringLiteral("Άστυ"), QColor(200, 60, 40, 90), { { 23.72, 37.98 }, { 23.66, 37.95 } } },
            { QStringLiteral("Μεσόγεια"), QColor(60, 140, 60, 90),
                { { 23.88, 37.93 }, { 23.85, 38.12 }, { 23.6, 38.15 } } },
            { QStringLiteral("Παραλία"), QColor(40, 80, 200, 90),
                { { 23.95, 37.72 }, { 24.02, 38.12 }, { 23.42, 38.03 }, { 23.8, 37.82 } } },
        };
        for (const Zone &zone : zones) {
            p.setBrush(zone.colour);
            p.setPen(Qt::NoPen);
            for (const QPointF &c : zone.centres)
                p.drawEllipse(project(c), 0.09 * scale * cosLat, 0.06 * scale);
        }
        // With three zones the first row starts 72 pixels above the bottom and the others at 54
        // and 36. placeLabels reserves a box of fixed size for this legend.
        double y = area.bottom() - 18 - 18 * zones.size();
        for (const Zone &zone : zones) {
            p.setBrush(zone.colour.darker(110));
            p.setPen(QPen(kInk, 1));
            p.drawRect(QRectF(area.left() + 12, y, 14, 12));
            haloText(p, QPointF(area.left() + 32, y + 11), zone.name, mapFont(fontSize, true), kInk, false);
            y += 18;
        }
    }
    if (name == u"attica" && marks == u"towns") {
        const QPointF athens = project({ 23.727, 37.97 });
        p.setPen(QPen(kCity, 1, Qt::DotLine));
        for (const Place &place : region.places) {
            if (place.kind == Place::Town)
                p.drawLine(athens, project(place.at));
        }
    }
    // Only the position of a name comes from the placement; the mark always stays at the projected
    // place. As lines were drawn before, the marks cover their ends.
    for (const PlacedLabel &label : placeLabels(area, region, project, marks)) {
        const Place &place = region.places[label.place];
        const QPointF at = project(place.at);
        const QFont font = labelFont(place, fontSize);
        switch (place.kind) {
        case Place::Sea:
            haloText(p, label.origin, place.name, font, QColor(0x20, 0x40, 0x70), false);
            break;
        case Place::Route:
            haloText(p, label.origin, place.name, font, routeColour, false);
            break;
        // The peak is 14 pixels wide and 12 high, and must stay within the rectangle placeLabels
        // marks as taken for it.
        case Place::Mountain: {
            QPolygonF peak;
            peak << at + QPointF(-7, 5) << at + QPointF(0, -7) << at + QPointF(7, 5);
            p.setPen(QPen(kMountain.darker(130), 1));
            p.setBrush(kMountain);
            p.drawPolygon(peak);
            haloText(p, label.origin, place.name, font, kMountain.darker(140), false);
            break;
        }
        case Place::Town:
            p.setPen(Qt::NoPen);
            p.setBrush(kCity);
            p.drawEllipse(at, 3.5, 3.5);
            haloText(p, label.origin, place.name, font, kInk, false);
            break;
        // Cities, colonies and sanctuaries share the white rim and differ in colour; a sanctuary
        // is also a square instead of a dot.
        default: {
            p.setPen(QPen(Qt::white, 1.2));
            p.setBrush(place.kind == Place::Colony   ? QColor(0xd0, 0x70, 0x10)
                    : place.kind == Place::Sanctuary ? QColor(0x20, 0x60, 0x30)
                                                     : kCity);
            if (place.kind == Place::Sanctuary)
                p.drawRect(QRectF(at - QPointF(4, 4), QSizeF(8, 8)));
            else
                p.drawEllipse(at, 4.5, 4.5);
            haloText(p, label.origin, place.name, font, kInk, false);
            break;
        }
        }
    }
    // Painted last so that no land or line covers it.
    compass(p, area);
}

// ------------------------------------------------------------------------------- schematic plans

void plan(QPainter &p, const QRectF &area, const QString &name)
{
    // Takes fractions of the area: in a rectangle of 800 by 600 at the origin, (0.5, 0.5) is the
    // pixel (400, 300). The plans therefore stretch with the area, unlike the geographical maps,
    // which keep their proportions.
    const auto at = [&](double x, double y) {
        return QPointF(area.left() + x * area.width(), area.top() + y * area.height());
    };
    const auto rect = [&](double x, double y, double w, double h) {
        return QRectF(at(x, y), QSizeF(w * area.width(), h * area.height()));
    };
    // Slightly larger than on the geographical maps for the same height: 300 gives 10 here. The
    // limits of 9 and 14 are the same.
    const double fs = qBound(9.0, area.height() / 30, 14.0);
    const QFont bold = mapFont(fs, true);
    const QFont plain = mapFont(fs * 0.9);
    // The half axes are fractions of the width and of the height, so equal values give a circle
    // only in a square area. An empty label draws the hill without a name.
    const auto hillAt = [&](double x, double y, double rx, double ry, const QString &label) {
        QRadialGradient g(at(x, y), rx * area.width());
        g.setColorAt(0, QColor(0xc8, 0xb0, 0x80));
        g.setColorAt(1, QColor(0xa8, 0x90, 0x60));
        p.setPen(QPen(kMountain, 1));
        p.setBrush(g);
        p.drawEllipse(at(x, y), rx * area.width(), ry * area.height());
        if (!label.isEmpty())
            haloText(p, at(x, y) + QPointF(0, 4), label, bold, kMountain.darker(160), true);
    };
    const auto building
        = [&](const QRectF &r, const QString &label, const QColor &colour = QColor(0xd8, 0xcc, 0xb0)) {
              p.setPen(QPen(kInk, 1.2));
              p.setBrush(colour);
              p.drawRect(r);
              // The name goes below the box, with its baseline one font size and 2 pixels under
              // the edge, so the layout needs free space beneath each building.
              haloText(p, QPointF(r.center().x(), r.bottom() + fs + 2), label, plain, kInk, true);
          };
    // Draws a line through the points and names it at the last one, so a road has to be listed
    // from its start towards the place it leads to. The list must hold at least one point.
    const auto road = [&](const QList<QPointF> &points, const QString &label) {
        QPainterPath path;
        path.moveTo(at(points.first().x(), points.first().y()));
        for (int i = 1; i < points.size(); ++i)
            path.lineTo(at(points[i].x(), points[i].y()));
        p.setPen(QPen(QColor(0x9a, 0x7a, 0x50), 4, Qt::SolidLine, Qt::RoundCap));
        // Without this the path would be filled with the brush left by the previous hill or
        // building.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        if (!label.isEmpty())
            haloText(p,
                at(points.last().x(), points.last().y()) + QPointF(0, points.last().y() < 0.1 ? fs + 4 : -6),
                label, plain, kInk, true);
    };
    p.fillRect(area, QColor(0xee, 0xe4, 0xc4));
    if (name == u"corinth-city") {
        // The hill reaches below the area, to 1.06 of its height, and the clip in drawMap cuts it
        // there. It is drawn before the walls, which have no fill, so it shows through them.
        hillAt(0.5, 0.9, 0.22, 0.16, QStringLiteral("Ακροκόρινθος"));
        p.setPen(QPen(QColor(0x70, 0x60, 0x50), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        QPolygonF walls;
        walls << at(0.3, 0.85) << at(0.15, 0.5) << at(0.3, 0.2) << at(0.6, 0.15) << at(0.82, 0.3)
              << at(0.75, 0.85);
        p.drawPolygon(walls);
        road({ { 0.58, 0.5 }, { 0.62, 0.3 }, { 0.66, 0.05 } }, QStringLiteral("προς το Λέχαιο"));
        road({ { 0.58, 0.5 }, { 0.8, 0.5 }, { 0.97, 0.55 } }, QStringLiteral("προς τις Κεγχρεές"));
        // Buildings follow the roads so that the agora covers the point where both roads begin.
        building(rect(0.42, 0.36, 0.12, 0.07), QStringLiteral("ναός του Απόλλωνα"));
        building(rect(0.5, 0.5, 0.16, 0.1), QStringLiteral("αγορά"), QColor(0xe8, 0xdc, 0xb8));
        building(rect(0.64, 0.41, 0.05, 0.05), QStringLiteral("Πειρήνη"), QColor(0x9c, 0xc4, 0xe0));
        building(rect(0.2, 0.42, 0.1, 0.08), QStringLiteral("Κεραμεικός"), QColor(0xd8, 0xa0, 0x70));
        haloText(p, at(0.2, 0.25), QStringLiteral("τείχη"), plain, kInk, true);
    } else if (name == u"athens") {
        // The Ilissos and the hills, then the roads from the Agora.
        QPainterPath river;
        river.moveTo(at(0.95, 0.45));
        river.cubicTo(at(0.8, 0.6), at(0.75, 0.8), at(0.55, 0.98));
        p.setPen(QPen(QColor(0x5a, 0x8a, 0xb8), 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(river);
        haloText(p, at(0.82, 0.72), QStringLiteral("Ιλισός"), mapFont(fs, false, true),
            QColor(0x20, 0x40, 0x70), true);
        road({ { 0.42, 0.38 }, { 0.2, 0.25 }, { 0.05, 0.15 } }, QStringLiteral("Κεραμεικός, Δίπυλο"));
        road({ { 0.42, 0.38 }, { 0.5, 0.48 }, { 0.58, 0.52 } }, QString());
        road({ { 0.42, 0.38 }, { 0.25, 0.7 }, { 0.1, 0.95 } }, QStringLiteral("προς το Φάληρο"));
        road({ { 0.42, 0.38 }, { 0.5, 0.15 }, { 0.55, 0.02 } }, QStringLiteral("προς τις Αχαρνές"));
        // The hills come after the roads, so the Acropolis hides the end of the unnamed road that
        // runs up to it. The Agora, drawn later still, covers the point where all four roads
        // start.
        hillAt(0.6, 0.55, 0.1, 0.07, QStringLiteral("Ακρόπολη"));
        hillAt(0.47, 0.52, 0.04, 0.035, QStringLiteral("Άρειος Πάγος"));
        hillAt(0.33, 0.62, 0.06, 0.05, QStringLiteral("Πνύκα"));
        hillAt(0.88, 0.18, 0.06, 0.07, QStringLiteral("Λυκαβηττός"));
        building(rect(0.36, 0.3, 0.1, 0.1), QStringLiteral("Αγορά"), QColor(0xe8, 0xdc, 0xb8));
        building(rect(0.74, 0.62, 0.08, 0.05), QStringLiteral("Ολυμπίειο"));
    } else if (name == u"agora") {
        hillAt(0.5, 0.98, 0.25, 0.1, QStringLiteral("Άρειος Πάγος"));
        // The centre lies almost on the left edge, where a centred name would be cut off. The hill
        // is therefore drawn without one, and the name is written separately, starting further to
        // the right.
        hillAt(0.02, 0.45, 0.08, 0.3, QString());
        haloText(p, at(0.08, 0.12), QStringLiteral("Αγοραίος Κολωνός"), plain, kMountain.darker(160), false);
        road({ { 0.12, 0.05 }, { 0.5, 0.45 }, { 0.85, 0.88 } }, QStringLiteral("Παναθηναϊκός δρόμος"));
        building(rect(0.15, 0.18, 0.08, 0.12), QStringLiteral("Βασίλειος Στοά"));
        building(rect(0.15, 0.5, 0.12, 0.14), QStringLiteral("Παλαιό Βουλευτήριο"));
        building(
            rect(0.42, 0.27, 0.05, 0.05), QStringLiteral("βωμός των Δώδεκα Θεών"), QColor(0xc8, 0x90, 0x60));
        building(rect(0.72, 0.7, 0.1, 0.07), QStringLiteral("κρήνη"), QColor(0x9c, 0xc4, 0xe0));
        p.setBrush(kInk);
        p.setPen(Qt::NoPen);
        // Three boundary marks, of which only the first is named.
        for (const QPointF &pt : { at(0.3, 0.82), at(0.62, 0.9), at(0.9, 0.5) })
            p.drawRect(QRectF(pt - QPointF(3, 3), QSizeF(6, 6)));
        haloText(p, at(0.3, 0.82) + QPointF(0, -8), QStringLiteral("όρος"), plain, kInk, true);
    } else { // acropolis
        QPolygonF rock;
        rock << at(0.05, 0.5) << at(0.2, 0.22) << at(0.6, 0.15) << at(0.93, 0.35) << at(0.9, 0.7)
             << at(0.5, 0.88) << at(0.15, 0.78);
        p.setPen(QPen(kMountain, 2));
        p.setBrush(QColor(0xd4, 0xc4, 0x9c));
        p.drawPolygon(rock);
        p.setPen(QPen(QColor(0x70, 0x50, 0x30), 3, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        QPolygonF wall;
        // The corners lie a little inside those of the rock, so the wall follows its edge; moving
        // one outline means moving the other.
        wall << at(0.1, 0.5) << at(0.22, 0.27) << at(0.6, 0.2) << at(0.88, 0.37) << at(0.86, 0.66)
             << at(0.5, 0.82) << at(0.18, 0.74);
        p.drawPolygon(wall);
        haloText(p, at(0.72, 0.2), QStringLiteral("μυκηναϊκό τείχος"), plain, QColor(0x70, 0x50, 0x30), true);
        building(rect(0.45, 0.3, 0.25, 0.12), QStringLiteral("αρχαίος ναός της Αθηνάς"));
        building(
            rect(0.4, 0.55, 0.35, 0.12), QStringLiteral("θεμέλια του Εκατόμπεδου"), QColor(0xe8, 0xe0, 0xcc));
        building(rect(0.12, 0.45, 0.08, 0.1), QStringLiteral("πρόπυλο"));
        building(rect(0.76, 0.34, 0.04, 0.04), QStringLiteral("βωμός"), QColor(0xc8, 0x90, 0x60));
    }
    compass(p, area);
}

} // namespace

QStringList mapRegionNames()
{
    // The first seven names are geographical regions and the last four are plans. A new region
    // also needs a branch in regionOf, where an unknown name turns into the Saronic map; a new
    // plan needs a branch in plan and has to be added to the tests in mapLabelBoxes and drawMap.
    return { QStringLiteral("corinthia"), QStringLiteral("isthmus"), QStringLiteral("greece"),
        QStringLiteral("colonies"), QStringLiteral("attica"), QStringLiteral("aegean"),
        QStringLiteral("saronic"), QStringLiteral("corinth-city"), QStringLiteral("athens"),
        QStringLiteral("agora"), QStringLiteral("acropolis") };
}

QList<QPair<QString, QRectF>> mapLabelBoxes(
    const QRectF &area, const QString &regionName, const QString &marks)
{
    QList<QPair<QString, QRectF>> boxes;
    // The plans write their names at fixed spots without a placement, so there are no boxes to
    // report and the list is empty.
    if (regionName == u"corinth-city" || regionName == u"athens" || regionName == u"agora"
        || regionName == u"acropolis")
        return boxes;
    const Region region = mapRegion(regionName, marks);
    // Runs the same placement as drawGeographic, so for equal arguments these are the boxes of the
    // names as painted, in pixels of the area. Names that cannot move come first, not the order of
    // the region's table.
    for (const PlacedLabel &label : placeLabels(area, region, Projection(area, region.bounds), marks))
        boxes << qMakePair(region.places[label.place].name, label.box);
    return boxes;
}

void drawMap(QPainter &painter, const QRectF &area, const QString &region, const QString &marks)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Outlines, hills and edge strips reach beyond the area and rely on this clip. It replaces a
    // clip the caller may have set, until restore() brings that back.
    painter.setClipRect(area);
    // Every name other than these four goes to the geographical branch.
    if (region == u"corinth-city" || region == u"athens" || region == u"agora" || region == u"acropolis")
        plan(painter, area, region);
    else
        drawGeographic(painter, area, region, marks);
    painter.setPen(QPen(kInk, 3));
    painter.setBrush(Qt::NoBrush);
    // Moving the frame inwards by half the width of its pen keeps the full 3 pixels inside the
    // clip. It comes last, so that it covers whatever runs up to the edge.
    painter.drawRect(area.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.restore();
}

} // namespace demo
