/*
 * Paints the engine's working image with the unfinished line or shape on top, and turns mouse and
 * drop events into signals. The engine is held by const reference and is just read here, so
 * whoever receives the signals has to change it and then call update() to bring the result on
 * screen.
 */
#include "viewer/tools/drawing_surface_widget.h"

#include "viewer/tools/drawing_engine.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

DrawingSurfaceWidget::DrawingSurfaceWidget(const DrawingEngine &engine, QWidget *parent)
    : QWidget(parent)
    , m_engine(engine)
{
    setObjectName(QStringLiteral("picPhoto"));
    setAcceptDrops(true);
    // Qt no longer clears the widget before painting, so paintEvent has to cover every pixel; its
    // background fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurfaceWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), m_engine.backgroundColor());
    painter.drawImage(0, 0, m_engine.workingImage());

    const DrawingAttributes &attributes = m_engine.attributes();
    const QPen pen(
        attributes.lineColor, qMax(1, attributes.lineWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const RubberLine &line = m_engine.line1();
    // A line whose ends coincide is not drawn.
    if (line.visible && line.start != line.end) {
        painter.setPen(pen);
        painter.drawLine(line.start, line.end);
    }
    const RubberShape &shape = m_engine.shape1();
    if (shape.visible && shape.width > 0 && shape.height > 0) {
        painter.setPen(pen);
        painter.setBrush(fillBrush(attributes.fillColor, attributes.fillStyle));
        // Qt's outline covers one pixel more than the rectangle's width, hence the - 1: left 5 and
        // width 10 paint columns 5 to 14 with a one-pixel pen.
        const QRect bounds(shape.left, shape.top, shape.width - 1, shape.height - 1);
        if (shape.oval)
            painter.drawEllipse(bounds);
        else
            painter.drawRect(bounds);
    }
}

void DrawingSurfaceWidget::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}

// Mouse tracking is not switched on here, so Qt sends moves while a button is held.
void DrawingSurfaceWidget::mouseMoveEvent(QMouseEvent *event)
{
    emit moved(event->position().toPoint());
}

void DrawingSurfaceWidget::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->position().toPoint());
}

void DrawingSurfaceWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasImage())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DrawingSurfaceWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasImage())
        event->acceptProposedAction();
    else
        event->ignore();
}

void DrawingSurfaceWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasImage()) {
        event->ignore();
        return;
    }
    const QImage picture = qvariant_cast<QImage>(event->mimeData()->imageData());
    event->acceptProposedAction();
    emit pictureDropped(picture);
}
