#pragma once

#include "controls/buttons/picture_button.h"

namespace controls {

// The push button with a hover picture drawn over the face while the pointer rests on it. It
// follows the pointer by holding the mouse from the first move over it until the first move
// outside. Newly placed it is 1050 x 765 twips with the custom pointer shape (99) and no icon.
class HotBtn : public PictureButton
{
    Q_OBJECT

public:
    explicit HotBtn(QWidget *parent = nullptr);

    // Sets the state without a repaint.
    void setEnabled(bool enabled);
    void setPicture(const Picture &picture);
    Picture upPicture() const { return m_upPicture; }
    void setUpPicture(const Picture &picture);
    // The colour of the mask picture that counts as transparent.
    ColorNumber maskColor() const { return m_maskColor; }
    void setMaskColor(ColorNumber color);
    Picture maskPicture() const { return m_maskPicture; }
    void setMaskPicture(const Picture &picture);

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

protected:
    Picture overlayPicture(Overlay overlay) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Picture m_upPicture;
    Picture m_maskPicture;
    ColorNumber m_maskColor = kButtonFaceColor;
};

} // namespace controls
