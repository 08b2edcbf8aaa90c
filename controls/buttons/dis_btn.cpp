/*
 * Swaps the button's face between a normal and a disabled picture as it is enabled and disabled.
 * The normal picture is kept in a field of its own because disabling overwrites the face, and
 * enabling puts it back from there.
 */
#include "controls/buttons/dis_btn.h"

namespace controls {

DisBtn::DisBtn(QWidget *parent)
    : PictureButton(parent)
{
    resizeTwips(4800, 3600);
}

void DisBtn::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    if (enabled) {
        // erase() repaints at once, still with the old face; setFace() then schedules the paint
        // that shows the normal picture.
        erase();
        setFace(m_normalPicture);
    } else {
        refresh();
        setFace(m_disabledPicture);
    }
    emit propertyChanged(QStringLiteral("Enabled"));
}

void DisBtn::setPicture(const Picture &picture)
{
    setFace(picture);
    m_normalPicture = picture;
    if (!picture.isNothing())
        sizeToPicture(picture);
    emit propertyChanged(QStringLiteral("Picture"));
}

void DisBtn::setDisabledPicture(const Picture &picture)
{
    // Takes effect at the next setEnabled(false), which copies it into the face.
    m_disabledPicture = picture;
    emit propertyChanged(QStringLiteral("DisabledPicture"));
}

void DisBtn::initProperties()
{
    setDownPictureField(Picture::empty());
    m_disabledPicture = Picture::empty();
    m_normalPicture = Picture::empty();
}

void DisBtn::readProperties(const PropertyBag &bag)
{
    // Goes through setPicture() so that the face and m_normalPicture are both filled;
    // writeProperties() later saves the latter.
    setPicture(bag.readPicture(QStringLiteral("Picture")));
    QWidget::setEnabled(bag.readBool(QStringLiteral("Enabled"), true));
    setDownPictureField(bag.readPicture(QStringLiteral("DownPicture")));
    m_disabledPicture = bag.readPicture(QStringLiteral("DisabledPicture"));
}

void DisBtn::writeProperties(PropertyBag &bag) const
{
    // The normal picture, not the face: saved while disabled, the face is the disabled picture,
    // and writing that would lose the normal one.
    bag.writePicture(QStringLiteral("Picture"), m_normalPicture);
    bag.writePicture(QStringLiteral("DownPicture"), downPicture());
    bag.writeBool(QStringLiteral("Enabled"), enabledState(), true);
    bag.writePicture(QStringLiteral("DisabledPicture"), m_disabledPicture);
}

} // namespace controls
