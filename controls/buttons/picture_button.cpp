#include "controls/buttons/picture_button.h"

#include "controls/buttons/key_codes.h"
#include "platform/ui/geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace controls {

using platform::Geometry;

PictureButton::PictureButton(QWidget *parent)
    : UserControl(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // MouseMove is raised on every move over the control, with or without a button held.
    setMouseTracking(true);
}

void PictureButton::setDownPicture(const Picture &picture)
{
    m_downPicture = picture;
    emit propertyChanged(QStringLiteral("DownPicture"));
}

void PictureButton::setFace(const Picture &picture)
{
    m_face = picture;
    update();
}

void PictureButton::sizeToPicture(const Picture &picture)
{
    if (!picture.hasBitmap())
        return;
    const QSize pixels = picture.sizePixels();
    resizeTwips(Geometry::pixelsToTwipsX(pixels.width()), Geometry::pixelsToTwipsY(pixels.height()));
}

void PictureButton::refresh()
{
    m_overlay = Overlay::None;
    repaint();
}

void PictureButton::drawOver(Overlay overlay)
{
    m_overlay = overlay;
    repaint();
}

void PictureButton::erase()
{
    m_overlay = Overlay::None;
    repaint();
}

Picture PictureButton::overlayPicture(Overlay overlay) const
{
    return overlay == Overlay::Pressed ? m_downPicture : Picture();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolveColor(kButtonFaceColor, palette()));
    if (m_face.hasBitmap())
        painter.drawImage(0, 0, m_face.image());
    const Picture over = overlayPicture(m_overlay);
    if (over.hasBitmap()) {
        // The copied block is as large as the control.
        const QRect block(
            0, 0, Geometry::twipsToPixelsX(widthTwips()), Geometry::twipsToPixelsY(heightTwips()));
        painter.setClipRect(block);
        painter.drawImage(0, 0, over.image());
    }
}

void PictureButton::raiseMouseDown(QMouseEvent *event)
{
    const QPointF at = positionTwips(event->position());
    emit MouseDown(buttonBits(event->button()), shiftBits(event->modifiers()), float(at.x()), float(at.y()));
}

void PictureButton::raiseMouseMove(QMouseEvent *event)
{
    const QPointF at = positionTwips(event->position());
    emit MouseMove(buttonBits(event->buttons()), shiftBits(event->modifiers()), float(at.x()), float(at.y()));
}

void PictureButton::raiseMouseUp(QMouseEvent *event)
{
    const QPointF at = positionTwips(event->position());
    emit MouseUp(buttonBits(event->button()), shiftBits(event->modifiers()), float(at.x()), float(at.y()));
}

void PictureButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    drawOver(Overlay::Pressed);
    raiseMouseDown(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent *event)
{
    raiseMouseMove(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event)
{
    erase();
    raiseMouseUp(event);
    // The platform reports a click when the left button comes up over the control it went down on.
    const bool click
        = event->button() == Qt::LeftButton && m_clickArmed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    if (click)
        emit Click();
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is reported as a double click, not as a press: it draws
    // nothing and raises no MouseDown, and its release is no click.
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    emit KeyDown(virtualKeyCode(event->key()), shiftBits(event->modifiers()));
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    event->accept();
}

void PictureButton::keyReleaseEvent(QKeyEvent *event)
{
    emit KeyUp(virtualKeyCode(event->key()), shiftBits(event->modifiers()));
    event->accept();
}

} // namespace controls
