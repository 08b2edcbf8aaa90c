#include "authoring/sources/picture_fit.h"

#include <cmath>

PictureFit fitPicture(const QSizeF &pictureTwips, const QSizeF &frameTwips)
{
    PictureFit fit;
    const double width = std::round(pictureTwips.width());
    const double height = std::round(pictureTwips.height());
    const double frameWidth = std::round(frameTwips.width());
    const double frameHeight = std::round(frameTwips.height());
    fit.size = QSizeF(width, height);
    if (width > 0 && height > 0) {
        const double ratioWidth = frameWidth / width;
        const double ratioHeight = frameHeight / height;
        const double factor = (ratioWidth < ratioHeight ? ratioWidth : ratioHeight) * 0.95;
        if (factor < 1.0) {
            fit.size = QSizeF(width * factor, height * factor);
            fit.stretched = true;
        }
    }
    fit.topLeft = QPointF((frameWidth - fit.size.width()) / 2, (frameHeight - fit.size.height()) / 2);
    return fit;
}
