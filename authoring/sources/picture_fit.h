#pragma once

#include <QPointF>
#include <QSizeF>

class QImage;
class QLabel;
class QWidget;

// How a source's picture sits in its frame: at 95 % of the largest size that fits, never enlarged,
// centred. Sizes and places in twips.
struct PictureFit
{
    QSizeF size;
    QPointF topLeft;
    bool stretched = false; // false: shown at its natural size
};

PictureFit fitPicture(const QSizeF &pictureTwips, const QSizeF &frameTwips);

// The light grey frame "Picture1" in which the editors show a picture, with its label "Image1",
// hidden until a picture is shown.
struct PictureFrame
{
    QWidget *frame = nullptr;
    QLabel *image = nullptr;
};
PictureFrame makePictureFrame(QWidget *parent);

// Shows the picture in `image` as it fits the frame that holds it (`frame`, the image's parent).
void showFitted(QLabel &image, const QWidget &frame, const QImage &picture);
