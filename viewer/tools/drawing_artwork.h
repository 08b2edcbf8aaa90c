#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>

// The drawing board's own pictures, drawn in code: the four stamps, the backgrounds of the
// line-width and stamp pickers, the board's cross-hair pointer and the toolbar pictures.
namespace DrawingArtwork {

// The stamps: red (255, 0, 0) shapes on a background, white unless given.
enum class Stamp { Triangle, Star, Rhombus, LoopedSquare };
// Triangle 15 x 15, star cut out of a disc 15 x 15, rhombus 17 x 17, looped square 14 x 15.
QImage stamp(Stamp shape, const QColor &background = Qt::white);

// The line-width picker's background, 70 x 172: on grey (191, 191, 191) ten black bars from x 6 to
// x 63, bar i (1..10) i pixels thick across the middle of the picker's cell i.
QImage borderWidthBackground();
// The stamp picker's background, 37 x 123: the four stamps in red on grey (192, 192, 192), each in
// its cell.
QImage pastePictureBackground();

// The surface's pointer for drawing: 32 x 32, a thick cross with a hollow centre, hot spot (16, 15).
QCursor crossHairCursor();

// The picture of a toolbar button by its key ("New", "Pen", ...); a drop-down button's picture
// carries a small arrow.
QIcon buttonIcon(const QString &key);

} // namespace DrawingArtwork
