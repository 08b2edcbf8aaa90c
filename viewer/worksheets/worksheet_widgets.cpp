/*
 * Two small widgets: a label that turns a left press and release inside its bounds into clicked(),
 * and a frame that draws ruling lines over its own painting.
 */
#include "viewer/worksheets/worksheet_widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace worksheets {

void WorksheetClickLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QLabel::mousePressEvent(event);
}

void WorksheetClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click
        = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on the release of any button, and before the signal, so a slot never meets a press
    // still pending.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void WorksheetPanelWidget::setLines(std::vector<QLine> lines)
{
    m_lines = std::move(lines);
    update();
}

void WorksheetPanelWidget::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_lines.empty())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    for (const QLine &line : m_lines)
        painter.drawLine(line);
}

} // namespace worksheets
