#pragma once

#include "controls/buttons/picture_button.h"

namespace controls {

// The push button with a third picture that is its face while it is disabled. Newly placed it is
// 4800 x 3600 twips until a face sizes it.
class DisBtn : public PictureButton
{
    Q_OBJECT

public:
    explicit DisBtn(QWidget *parent = nullptr);

    // True: the normal picture becomes the face again; False: repaints, then the disabled picture
    // becomes the face. Each call switches the face, also when the state does not change.
    void setEnabled(bool enabled);
    // Makes the picture the face (also while disabled) and the normal picture, and sizes the
    // control to it when it is not nothing.
    void setPicture(const Picture &picture);
    Picture normalPicture() const { return m_normalPicture; }
    Picture disabledPicture() const { return m_disabledPicture; }
    // Does not change the face.
    void setDisabledPicture(const Picture &picture);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

private:
    // This button has no pointer shape or pointer icon of its own.
    using UserControl::mouseIcon;
    using UserControl::mousePointer;
    using UserControl::setMouseIcon;
    using UserControl::setMousePointer;

    Picture m_normalPicture;
    Picture m_disabledPicture;
};

} // namespace controls
