/*
 * Turns mouse events over a transparent label into signals that carry the region's index in its
 * array. A left press sets m_pressed, and the release emits clicked only if the pointer is still
 * inside.
 */
#include "viewer/shell/hot_region.h"

#include "platform/ui/geometry.h"
#include "resources/ormelina/ormelina_pictures.h"

#include <QMouseEvent>

HotRegion::HotRegion(const QString &arrayName, int index, const QRect &twips, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
    setObjectName(arrayName + QString::number(index));
    setGeometry(platform::Geometry::twipsToPixels(twips));
    setAttribute(Qt::WA_TranslucentBackground);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
    setCursor(ormelina::cursor(QStringLiteral("HAND")));
}

void HotRegion::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(m_index);
    event->accept();
}

void HotRegion::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void HotRegion::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click
        = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset before the signal, so a handler finds the click already finished.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked(m_index);
}
