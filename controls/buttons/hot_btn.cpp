/*
 * Adds a hover state to the picture button by grabbing the mouse on a move or a press and
 * comparing later positions with the control's bounds. The overlay chosen here is painted by
 * PictureButton, which asks overlayPicture() for the image. The base class also handles the
 * release: it removes the overlay, and the hover picture returns with the next move inside.
 */
#include "controls/buttons/hot_btn.h"

#include <QMouseEvent>

namespace controls {

HotBtn::HotBtn(QWidget *parent)
    : PictureButton(parent)
{
    resizeTwips(1050, 765);
    applyMousePointer(kCustomPointer);
}

void HotBtn::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    emit propertyChanged(QStringLiteral("Enabled"));
}

void HotBtn::setPicture(const Picture &picture)
{
    setFace(picture);
    if (!picture.isNothing())
        sizeToPicture(picture);
    emit propertyChanged(QStringLiteral("Picture"));
}

void HotBtn::setUpPicture(const Picture &picture)
{
    m_upPicture = picture;
    emit propertyChanged(QStringLiteral("UpPicture"));
}

void HotBtn::setMaskColor(ColorNumber color)
{
    m_maskColor = color;
    emit propertyChanged(QStringLiteral("MaskColor"));
}

void HotBtn::setMaskPicture(const Picture &picture)
{
    m_maskPicture = picture;
    emit propertyChanged(QStringLiteral("MaskPicture"));
}

Picture HotBtn::overlayPicture(Overlay overlay) const
{
    // Pressed and None go to the base class, which answers with the down picture or with nothing.
    return overlay == Overlay::Hover ? m_upPicture : PictureButton::overlayPicture(overlay);
}

void HotBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    // Painted at once, so the pressed picture is on screen before a MouseDown handler runs.
    drawOver(Overlay::Pressed);
    // A press can come without an earlier move over the control, so the grab is taken here too.
    if (mouseGrabber() != this)
        grabMouse();
    raiseMouseDown(event);
}

// The early return also skips the notice: the host gets MouseMove only while no button is held.
void HotBtn::mouseMoveEvent(QMouseEvent *event)
{
    // While a button is held the pressed picture stays until the release.
    if (buttonBits(event->buttons()) > 0)
        return;
    if (mouseGrabber() != this)
        grabMouse();
    const QPointF at = positionTwips(event->position());
    // A point on the edge counts as inside.
    if (at.x() < 0 || at.x() > widthTwips() || at.y() < 0 || at.y() > heightTwips()) {
        erase();
        releaseMouse();
    } else {
        drawOver(Overlay::Hover);
    }
    // Raised for the leaving move as well, with a position outside the control, such as a negative
    // x.
    raiseMouseMove(event);
}

void HotBtn::initProperties()
{
    setDownPictureField(Picture::empty());
    m_upPicture = Picture::empty();
}

void HotBtn::readProperties(const PropertyBag &bag)
{
    // Bypasses this class's setEnabled() so that restoring the state raises no notice.
    QWidget::setEnabled(bag.readBool(QStringLiteral("Enabled"), true));
    setPicture(bag.readPicture(QStringLiteral("Picture")));
    m_maskColor = bag.readColor(QStringLiteral("MaskColor"), kButtonFaceColor);
    setMaskPicture(bag.readPicture(QStringLiteral("MaskPicture")));
    setMouseIcon(bag.readPicture(QStringLiteral("MouseIcon")));
    // A bag without this entry gives kDefaultPointer, not the kCustomPointer set by the
    // constructor.
    applyMousePointer(bag.readInt(QStringLiteral("MousePointer"), kDefaultPointer));
    setDownPictureField(bag.readPicture(QStringLiteral("DownPicture")));
    m_upPicture = bag.readPicture(QStringLiteral("UpPicture"));
}

void HotBtn::writeProperties(PropertyBag &bag) const
{
    bag.writeBool(QStringLiteral("Enabled"), enabledState(), true);
    bag.writePicture(QStringLiteral("Picture"), picture());
    bag.writeColor(QStringLiteral("MaskColor"), m_maskColor, kButtonFaceColor);
    bag.writePicture(QStringLiteral("MaskPicture"), m_maskPicture);
    bag.writePicture(QStringLiteral("MouseIcon"), mouseIcon());
    bag.writeInt(QStringLiteral("MousePointer"), mousePointer(), kDefaultPointer);
    bag.writePicture(QStringLiteral("DownPicture"), downPicture());
    bag.writePicture(QStringLiteral("UpPicture"), m_upPicture);
}

} // namespace controls
