/*
 * Turns mouse events on a label into numbered press and release signals and a left click. A left
 * press arms the click, and the left release fires it only when it lands inside the control.
 */
#include "viewer/tour/image_button.h"

#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"

#include <QMouseEvent>

namespace {

int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

ImageButton::ImageButton(const QString &name, const QRect &twips, const QString &toolTip, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setGeometry(platform::Geometry::twipsToPixels(twips));
    setToolTip(toolTip);
    setCursor(ormelina::cursor(QStringLiteral("HAND")));
}

void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_clickArmed = true;
    // Accepting keeps the press from travelling on to the page behind.
    event->accept();
    emit MouseDown(buttonNumber(event->button()));
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, hence the
    // position test.
    const bool click
        = event->button() == Qt::LeftButton && m_clickArmed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_clickArmed = false;
    event->accept();
    emit MouseUp(buttonNumber(event->button()));
    if (click)
        emit Click();
}
