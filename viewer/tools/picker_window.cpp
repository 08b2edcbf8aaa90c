/*
 * Runs a picker's window around a PickerLogic, which holds the selection, press and hover state
 * while the window paints it and carries out what it asks. Loading resets the press and hover
 * state and fetches the background and size from the derived class. Mouse events go to the logic,
 * whose results decide on capture, repainting and closing. Closing only unloads, so the same
 * object can be loaded again.
 */
#include "viewer/tools/picker_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

QPoint pickerPosition(const QRect &toolbarOnScreen, int buttonLeft, int pickerWidth, const QRect &screen)
{
    int left = toolbarOnScreen.left() + buttonLeft;
    const int top = toolbarOnScreen.top() + toolbarOnScreen.height();
    // QRect::right() would be one pixel short, hence left plus width. On a screen from 0 to 1024,
    // a picker 60 wide at 1000 would end at 1060 and is moved to 964.
    const int screenRight = screen.left() + screen.width();
    if (left + pickerWidth > screenRight)
        left = screenRight - pickerWidth;
    return QPoint(left, top);
}

PickerWindow::PickerWindow(std::vector<PickerCell> cells, PickerBehaviour behaviour, QWidget *parent)
    : platform::Form(parent)
    , m_logic(std::move(cells), behaviour)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Without tracking, moves would arrive only while a button is held, and hovering could not
    // raise a cell.
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void PickerWindow::moveTo(const QPoint &screenPoint)
{
    move(screenPoint);
}

int PickerWindow::outerWidth() const
{
    return frameGeometry().width();
}

void PickerWindow::onLoad()
{
    m_logic.restart();
    m_background = makeBackground();
    setFixedSize(clientSize());
    update();
}

void PickerWindow::onUnload()
{
    // A grab that outlived the closing would keep the mouse from the other widgets.
    if (mouseGrabber() == this)
        releaseMouse();
}

bool PickerWindow::event(QEvent *event)
{
    // Another window of the program became the active one: the picker goes without an event.
    if (event->type() == QEvent::WindowDeactivate && isLoaded()) {
        const bool handled = platform::Form::event(event);
        unload(platform::UnloadMode::Code);
        return handled;
    }
    return platform::Form::event(event);
}

void PickerWindow::drawEdge(QPainter &painter, const QRect &rect, bool sunken) const
{
    // A one-pixel soft outer edge: shadow above and left, light below and right for a sunken edge,
    // the other way round for a raised one.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const QColor topLeft = sunken ? shadow : light;
    const QColor bottomRight = sunken ? light : shadow;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the bottom-left and top-right corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void PickerWindow::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    m_logic.markSelection();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.drawImage(0, 0, m_background);
    const int grow = m_logic.behaviour().edgeGrow;
    if (m_logic.raisedCell() != 0)
        drawEdge(painter, m_logic.cell(m_logic.raisedCell()).rect(grow), false);
    // Drawn last, so the sunken edge covers the raised one if both fall on the same cell.
    drawEdge(painter, m_logic.cell(m_logic.effectiveSelection()).rect(grow), true);
}

void PickerWindow::mouseMoveEvent(QMouseEvent *event)
{
    const PickerLogic::MoveResult result
        = m_logic.mouseMove(event->position().toPoint(), mouseGrabber() == this, leaveBounds());
    if (result.takeCapture)
        grabMouse();
    if (result.releaseCapture && mouseGrabber() == this)
        releaseMouse();
    if (result.changed)
        update();
}

void PickerWindow::mousePressEvent(QMouseEvent *event)
{
    const PickerLogic::PressResult result = m_logic.mousePress(event->position().toPoint());
    // repaint() paints at once, so the new selection shows before the owner's handler runs;
    // update() would wait for the event loop.
    if (result.repaint)
        repaint();
    reportCell(result.reported);
    // The handler may already have unloaded the picker.
    if (result.close && isLoaded())
        unload(platform::UnloadMode::Code);
}

void PickerWindow::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    if (m_logic.mouseRelease() && isLoaded())
        unload(platform::UnloadMode::Code);
}
