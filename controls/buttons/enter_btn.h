#pragma once

#include "controls/buttons/user_control.h"

namespace controls {

// A picture control that tells its host when the pointer enters it and when it leaves it. It
// holds the mouse while the pointer is inside, so that it hears of the move that leaves. Newly
// placed it is 510 x 510 twips.
class EnterBtn : public UserControl
{
    Q_OBJECT

public:
    explicit EnterBtn(QWidget *parent = nullptr);

    ColorNumber backColor() const { return m_backColor; }
    void setBackColor(ColorNumber color);
    Picture picture() const { return m_face; }
    // Makes the picture the face; with AutoSize, a picture with a bitmap sizes the control.
    void setPicture(const Picture &picture);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);
    // Whether the pointer is inside as far as the control has reported.
    bool pointerInside() const { return m_pointerInside; }

    void initProperties() override;
    void readProperties(const PropertyBag &bag) override;
    void writeProperties(PropertyBag &bag) const override;

signals:
    void MouseEnter();
    void MouseLeave();
    void MouseDown(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Not part of this control's interface.
    using UserControl::hwnd;

    void sizeToFace();

    ColorNumber m_backColor = kButtonFaceColor;
    Picture m_face;
    // False until a new control is placed or "AutoSize" is restored.
    bool m_autoSize = false;
    bool m_pointerInside = false;
    bool m_clickArmed = false;
};

} // namespace controls
