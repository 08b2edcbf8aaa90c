#pragma once

// The tour's own motifs, on top of the main viewer's drawing kit (art.h): vases of many shapes
// painted in the Corinthian, black-figure and red-figure manners, coin faces, statues, plate
// buttons, labels and the museum's furniture.

#include "art.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

namespace tourart {

using art::at;
using art::mix;
using art::withAlpha;
// The largest rectangle of the aspect ratio inside r, centred across and standing on r's bottom.
QRectF fitStanding(const QRectF &r, qreal aspect);

// Vases. Aspect is width / height of the shape's bounding box.
enum class VaseShape {
    Amphora,
    NeckAmphora,
    Olpe,
    Oinochoe,
    Aryballos,
    Alabastron,
    Lekythos,
    Hydria,
    ColumnKrater,
    BellKrater,
    Kylix,
    Skyphos,
    Kotyle,
    Pyxis,
};
enum class VaseManner { Corinthian, BlackFigure, RedFigure };
qreal vaseAspect(VaseShape shape);
void drawVase(QPainter &p, const QRectF &r, VaseShape shape, VaseManner manner, int seed);

// Coins: a struck silver face with its motif in relief.
enum class CoinMotif {
    Pegasus,
    AthenaHead, // the helmet wreathed with olive leaves
    AthenaHeadArchaic, // a plain crested helmet, the eye large and frontal
    Owl, // standing, an olive sprig behind, "ΑΘΕ" beside
    OwlCrescent, // the same with a crescent moon
    OwlInIncuse, // standing in a sunken square
    OwlFacing, // standing between two olive sprigs, "ΑΘΕ" below
    OwlPlain, // alone, "ΑΘΕ" above
    OwlWreath, // inside an olive wreath
    TwoOwls, // two owls face to face
    OwlDoubleBody, // two bodies under one head
    OwlSpread,
    Amphora,
    Horse,
    Wheel,
    Gorgon,
    Incuse, // a sunken square cut into eight triangles
    IncusePinwheel, // a sunken square cut into four turning sails
    Koppa,
    Trident,
    Dolphin,
};
void drawCoinFace(QPainter &p, const QRectF &r, CoinMotif motif, const QColor &metal, int seed);

// Statues and reliefs standing in r (aspect about 0.65).
void drawKore(QPainter &p, const QRectF &r, const QColor &stone, const QColor &paint);
void drawSphinx(QPainter &p, const QRectF &r, const QColor &stone);
void drawLion(QPainter &p, const QRectF &r, const QColor &stone);
// Black-figure silhouettes used on vases.
void drawWarrior(QPainter &p, const QPointF &feet, qreal height, bool facingRight, const QColor &c,
    const QColor &shieldMark);
void drawHorseSilhouette(QPainter &p, const QRectF &r, bool facingRight, bool winged, const QColor &c);
void drawFriezeAnimal(QPainter &p, const QPointF &feet, qreal size, bool facingRight, const QColor &c);

// A raised plate button of the given size; pressed, the same plate sunken.
using IconPainter = std::function<void(QPainter &, const QRectF &, const QColor &)>;
QImage plateButton(const QSize &size, const QColor &ground, const QColor &light, const QColor &dark,
    const QColor &iconColour, bool pressed, const IconPainter &icon);
void arrowLeft(QPainter &p, const QRectF &r, const QColor &c);
void arrowRight(QPainter &p, const QRectF &r, const QColor &c);
void crossMark(QPainter &p, const QRectF &r, const QColor &c);

// Text set in the rectangle at the largest size up to maxSize that fits, wrapped when it must.
void drawFittedText(QPainter &p, const QRectF &r, const QString &text, const QFont &face, int maxSize,
    int minSize, const QColor &c, int flags = Qt::AlignCenter);
// A small brass label plate with a caption.
void drawLabelPlate(QPainter &p, const QRectF &r, const QString &text);
// A hint line in italics on a translucent band.
void drawHint(QPainter &p, const QRectF &r, const QString &text);

// Museum furniture.
void drawMarbleFloor(QPainter &p, const QRectF &r, const QColor &light, const QColor &dark);
void drawWall(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom, int seed);
void drawDoorway(
    QPainter &p, const QRectF &r, const QColor &frame, const QColor &inside, const QString &label);
void drawGlassCase(QPainter &p, const QRectF &r, const QColor &wood);
void drawPlinth(QPainter &p, const QRectF &r, const QColor &stone);
void drawPottedPlant(QPainter &p, const QRectF &r);
void drawBench(QPainter &p, const QRectF &r);

} // namespace tourart
