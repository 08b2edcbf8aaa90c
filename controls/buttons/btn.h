#pragma once

#include "controls/buttons/picture_button.h"

namespace controls {

// The push button of the viewers' screens: a face picture, and a pressed picture drawn over it from
// a mouse press until the release. Newly placed it is 1050 x 765 twips until a face sizes it.
class Btn : public PictureButton
{
    Q_OBJECT

public:
    explicit Btn(QWidget *parent = nullptr);

    // False repaints the control at once; True does not. Hides QWidget::setEnabled on purpose:
    // hosts switch the control through here.
    void setEnabled(bool enabled);
    // Makes the picture the face and, when it is not nothing, sizes the control to it.
    void setPicture(const Picture &picture);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;
};

} // namespace controls
