#pragma once

#include "resources/tour/museum_layout.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

class PictureSink;

// The museum's exhibits: the zoom bitmaps of the six showcases and the same objects drawn small
// where the showcase pictures hold them.
namespace exhibits {

// What exhibit i of a showcase is, in a line of text.
QString caption(museumlayout::Showcase showcase, int index);
// The object alone (no backdrop), standing on the bottom of r; a coin shows its obverse only.
void drawObject(QPainter &p, const QRectF &r, museumlayout::Showcase showcase, int index);
// The zoom bitmap of exhibit i, of the size the layout gives.
QImage picture(museumlayout::Showcase showcase, int index);
// Every exhibit bitmap, named by its showcase's prefix and its index.
void drawAll(PictureSink &sink);

} // namespace exhibits
