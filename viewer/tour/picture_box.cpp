/*
 * Shows a pixmap unscaled and holds its place in twips, while Qt holds it in pixels.
 */
#include "viewer/tour/picture_box.h"

#include "platform/ui/geometry.h"

using platform::Geometry;

PictureBox::PictureBox(const QString &name, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    if (picture.isNull()) {
        clear();
        return;
    }
    setPixmap(picture);
    resize(picture.size());
}

void PictureBox::moveTwips(int left, int top)
{
    // Kept as given, because the pixel position may be rounded: panning adds to these twips, so
    // rounding cannot build up over the steps.
    m_left = left;
    m_top = top;
    move(Geometry::twipsToPixelsX(left), Geometry::twipsToPixelsY(top));
}

int PictureBox::widthTwips() const
{
    return Geometry::pixelsToTwipsX(width());
}

int PictureBox::heightTwips() const
{
    return Geometry::pixelsToTwipsY(height());
}
