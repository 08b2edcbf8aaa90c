#pragma once

#include "controls/buttons/user_control.h"

namespace controls {

// The picture push button that Btn, DisBtn and HotBtn share: its face is a picture; while a mouse
// button is held on it the pressed picture covers the face; it passes its window's click, key and
// mouse events on to its host. Event arguments are values: what a handler changes is ignored.
class PictureButton : public UserControl
{
    Q_OBJECT

public:
    // What covers the face right now.
    enum class Overlay { None, Pressed, Hover };

    explicit PictureButton(QWidget *parent = nullptr);

    // The face picture.
    Picture picture() const { return m_face; }
    Picture downPicture() const { return m_downPicture; }
    void setDownPicture(const Picture &picture);
    Overlay overlay() const { return m_overlay; }

    // Repaints the control: what was drawn over the face is gone.
    void refresh();

signals:
    void Click();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    // Makes the picture the face without a notice or a change of size.
    void setFace(const Picture &picture);
    // Sizes the control to the picture's bitmap. A picture without a bitmap keeps the size.
    void sizeToPicture(const Picture &picture);
    // Draws the picture over the face at once (as large as the control at most).
    void drawOver(Overlay overlay);
    // Removes what was drawn over the face.
    void erase();
    // Sets the stored picture without a notice (restoring).
    void setDownPictureField(const Picture &picture) { m_downPicture = picture; }
    // The picture drawn for an overlay; HotBtn adds its hover picture.
    virtual Picture overlayPicture(Overlay overlay) const;
    // Raises MouseDown and MouseUp with the event's arguments.
    void raiseMouseDown(QMouseEvent *event);
    void raiseMouseMove(QMouseEvent *event);
    void raiseMouseUp(QMouseEvent *event);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

    // A left press on the control that a release over it makes a click.
    bool m_clickArmed = false;

private:
    Picture m_face;
    Picture m_downPicture;
    Overlay m_overlay = Overlay::None;
};

} // namespace controls
