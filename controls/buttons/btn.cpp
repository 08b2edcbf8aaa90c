/*
 * Gives the shared picture button a face that sizes it and a disabled state that repaints. Drawing
 * the pressed picture and raising mouse and key events stay in PictureButton; the setters here end
 * by announcing the changed property.
 */
#include "controls/buttons/btn.h"

namespace controls {

Btn::Btn(QWidget *parent)
    : PictureButton(parent)
{
    resizeTwips(1050, 765);
}

void Btn::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    // refresh() also drops the overlay, so a button disabled while held stops showing the pressed
    // picture.
    if (!enabled)
        refresh();
    emit propertyChanged(QStringLiteral("Enabled"));
}

void Btn::setPicture(const Picture &picture)
{
    setFace(picture);
    // An empty picture gets this far too, but sizeToPicture() leaves the size alone without a
    // bitmap.
    if (!picture.isNothing())
        sizeToPicture(picture);
    emit propertyChanged(QStringLiteral("Picture"));
}

void Btn::initProperties()
{
    setDownPictureField(Picture::empty());
}

void Btn::readProperties(const PropertyBag &bag)
{
    setPicture(bag.readPicture(QStringLiteral("Picture")));
    // The base setter is called directly to restore the state without a repaint or a notice.
    QWidget::setEnabled(bag.readBool(QStringLiteral("Enabled"), true));
    setDownPictureField(bag.readPicture(QStringLiteral("DownPicture")));
    setMouseIcon(bag.readPicture(QStringLiteral("MouseIcon")));
    applyMousePointer(bag.readInt(QStringLiteral("MousePointer"), kDefaultPointer));
}

void Btn::writeProperties(PropertyBag &bag) const
{
    bag.writePicture(QStringLiteral("Picture"), picture());
    bag.writePicture(QStringLiteral("DownPicture"), downPicture());
    bag.writeBool(QStringLiteral("Enabled"), enabledState(), true);
    bag.writePicture(QStringLiteral("MouseIcon"), mouseIcon());
    bag.writeInt(QStringLiteral("MousePointer"), mousePointer(), kDefaultPointer);
}

} // namespace controls
