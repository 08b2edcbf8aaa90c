#pragma once

#include <QPointF>
#include <QSizeF>

// How a source's picture sits in its frame: at 95 % of the largest size that fits, never enlarged,
// centred. Sizes and places in twips.
struct PictureFit
{
    QSizeF size;
    QPointF topLeft;
    bool stretched = false; // false: shown at its natural size
};

PictureFit fitPicture(const QSizeF &pictureTwips, const QSizeF &frameTwips);
