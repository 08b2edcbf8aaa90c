/*
 * Works out in twips where a picture sits in its frame, then turns the result into pixels for the
 * label that shows it. makePictureFrame builds the frame and its hidden label; showFitted measures
 * picture and frame, asks fitPicture for the place and shows the label there.
 */
#include "authoring/sources/picture_fit.h"

#include "platform/ui/geometry.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <cmath>

PictureFit fitPicture(const QSizeF &pictureTwips, const QSizeF &frameTwips)
{
    PictureFit fit;
    const double width = std::round(pictureTwips.width());
    const double height = std::round(pictureTwips.height());
    const double frameWidth = std::round(frameTwips.width());
    const double frameHeight = std::round(frameTwips.height());
    fit.size = QSizeF(width, height);
    // A picture without width or height skips the divisions and keeps its size, unstretched.
    if (width > 0 && height > 0) {
        const double ratioWidth = frameWidth / width;
        const double ratioHeight = frameHeight / height;
        // The smaller ratio decides, so both sides fit. A 6000 x 3000 picture in a 4000 x 4000
        // frame has ratios 0.667 and 1.333, hence a factor of 0.633, a size of 3800 x 1900 and a
        // corner at (100, 1050). One of 1000 x 1000 gives 3.8 and keeps its size.
        const double factor = (ratioWidth < ratioHeight ? ratioWidth : ratioHeight) * 0.95;
        if (factor < 1.0) {
            fit.size = QSizeF(width * factor, height * factor);
            fit.stretched = true;
        }
    }
    fit.topLeft = QPointF((frameWidth - fit.size.width()) / 2, (frameHeight - fit.size.height()) / 2);
    return fit;
}

PictureFrame makePictureFrame(QWidget *parent)
{
    PictureFrame made;
    made.frame = new QWidget(parent);
    made.frame->setObjectName(QStringLiteral("Picture1"));
    made.frame->setAutoFillBackground(true);
    QPalette colours = made.frame->palette();
    colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    made.frame->setPalette(colours);
    made.image = new QLabel(made.frame);
    made.image->setObjectName(QStringLiteral("Image1"));
    made.image->hide();
    return made;
}

void showFitted(QLabel &image, const QWidget &frame, const QImage &picture)
{
    using platform::Geometry;
    const QSizeF pictureTwips(
        picture.width() * Geometry::twipsPerPixelX(), picture.height() * Geometry::twipsPerPixelY());
    const QSizeF frameTwips(
        frame.width() * Geometry::twipsPerPixelX(), frame.height() * Geometry::twipsPerPixelY());
    const PictureFit fit = fitPicture(pictureTwips, frameTwips);
    // Rounding could bring a very thin picture down to 0 pixels, so each side is at least 1.
    const QRect place(int(std::lround(fit.topLeft.x() / Geometry::twipsPerPixelX())),
        int(std::lround(fit.topLeft.y() / Geometry::twipsPerPixelY())),
        qMax(1, int(std::lround(fit.size.width() / Geometry::twipsPerPixelX()))),
        qMax(1, int(std::lround(fit.size.height() / Geometry::twipsPerPixelY()))));
    image.setScaledContents(fit.stretched);
    image.setPixmap(QPixmap::fromImage(picture));
    image.setGeometry(place);
    image.show();
}
