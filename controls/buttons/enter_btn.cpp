/*
 * Turns plain mouse moves into enter and leave notices by grabbing the mouse at the first move
 * over the control and letting it go at the first move outside. m_pointerInside carries that state
 * between moves, so MouseEnter is raised once per visit. Clicks are tracked separately: a left
 * press arms one and a left release over the control raises it. The face is drawn unscaled, and
 * with AutoSize the control takes its size from it.
 */
#include "controls/buttons/enter_btn.h"

#include "platform/ui/geometry.h"

#include <QMouseEvent>
#include <QPainter>

namespace controls {

using platform::Geometry;

EnterBtn::EnterBtn(QWidget *parent)
    : UserControl(parent)
{
    resizeTwips(510, 510);
    // Without tracking, Qt delivers moves only while a button is held, and merely pointing at the
    // control would raise nothing.
    setMouseTracking(true);
}

void EnterBtn::setBackColor(ColorNumber color)
{
    m_backColor = color;
    update();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void EnterBtn::setPicture(const Picture &picture)
{
    m_face = picture;
    update();
    sizeToFace();
    emit propertyChanged(QStringLiteral("Picture"));
}

void EnterBtn::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    // Switching AutoSize on fits the control to the present face at once; switching it off leaves
    // the size as it is.
    sizeToFace();
    emit propertyChanged(QStringLiteral("AutoSize"));
}

void EnterBtn::sizeToFace()
{
    if (!m_face.hasBitmap() || !m_autoSize)
        return;
    // 2540 HIMETRIC units and 1440 twips to the inch.
    const QSize himetric = m_face.sizeHimetric();
    // At 15 twips per pixel a 34 pixel wide bitmap is 900 HIMETRIC units, and 900 * 1440 / 2540 =
    // 510.24 rounds back to 510 twips.
    resizeTwips(Geometry::roundHalfEven(himetric.width() * 1440.0 / 2540.0),
        Geometry::roundHalfEven(himetric.height() * 1440.0 / 2540.0));
}

void EnterBtn::initProperties()
{
    m_autoSize = true;
}

void EnterBtn::readProperties(const PropertyBag &bag)
{
    m_backColor = bag.readColor(QStringLiteral("BackColor"), kButtonFaceColor);
    // AutoSize is still False here, so restoring keeps the size the host saved.
    setPicture(bag.readPicture(QStringLiteral("Picture")));
    // Set directly, since setAutoSize() would resize the control to the face just restored.
    m_autoSize = bag.readBool(QStringLiteral("AutoSize"), true);
    setMouseIcon(bag.readPicture(QStringLiteral("MouseIcon")));
    applyMousePointer(bag.readInt(QStringLiteral("MousePointer"), kDefaultPointer));
}

void EnterBtn::writeProperties(PropertyBag &bag) const
{
    bag.writeColor(QStringLiteral("BackColor"), m_backColor, kButtonFaceColor);
    bag.writePicture(QStringLiteral("Picture"), m_face);
    bag.writeBool(QStringLiteral("AutoSize"), m_autoSize, true);
    bag.writePicture(QStringLiteral("MouseIcon"), mouseIcon());
    bag.writeInt(QStringLiteral("MousePointer"), mousePointer(), kDefaultPointer);
}

void EnterBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill comes first, so the back colour shows beside a smaller face and through its
    // transparent parts.
    painter.fillRect(rect(), resolveColor(m_backColor, palette()));
    if (m_face.hasBitmap())
        painter.drawImage(0, 0, m_face.image());
}

void EnterBtn::mouseMoveEvent(QMouseEvent *event)
{
    if (mouseGrabber() != this)
        grabMouse();
    const QPointF at = positionTwips(event->position());
    // A point on the right or bottom edge counts as inside.
    if (at.x() >= 0 && at.x() <= widthTwips() && at.y() >= 0 && at.y() <= heightTwips()) {
        if (m_pointerInside)
            return;
        m_pointerInside = true;
        emit MouseEnter();
    } else {
        // The mouse is freed before the host is told, so a MouseLeave handler runs without the
        // grab.
        releaseMouse();
        m_pointerInside = false;
        emit MouseLeave();
    }
}

void EnterBtn::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    const QPointF at = positionTwips(event->position());
    emit MouseDown(buttonBits(event->button()), shiftBits(event->modifiers()), float(at.x()), float(at.y()));
}

void EnterBtn::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF at = positionTwips(event->position());
    emit MouseUp(buttonBits(event->button()), shiftBits(event->modifiers()), float(at.x()), float(at.y()));
    // This test works in whole pixels and leaves out the far edges, unlike the one for moves: in a
    // control 34 pixels wide, x = 33 is inside and x = 34 is not.
    const bool click
        = event->button() == Qt::LeftButton && m_clickArmed && rect().contains(event->position().toPoint());
    // Disarmed before Click is raised, so one press gives at most one click.
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    if (click)
        emit Click();
}

void EnterBtn::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click raises no MouseDown, and its release is no click.
}

} // namespace controls
