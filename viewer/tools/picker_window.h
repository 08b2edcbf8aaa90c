#pragma once

#include "platform/ui/form.h"
#include "viewer/tools/picker_logic.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a picker opens under a toolbar button, in screen pixels: its left edge at the button's,
// its top at the toolbar's bottom edge; moved left so that it ends at the screen's right edge when
// it would pass it. Nothing is clamped at the bottom.
QPoint pickerPosition(const QRect &toolbarOnScreen, int buttonLeft, int pickerWidth, const QRect &screen);

// The window side of the PopupPicker protocol, shared by the four pickers: a small fixed tool
// window that marks its selected cell with a sunken edge and the cell under the pointer with a
// raised one, raises its one event on a mouse press (any button) and closes itself at the release
// after it (the stamp picker at the press), or without an event when another window becomes active
// or by its close box. Closing unloads the window; the instance keeps its selection.
class PickerWindow : public platform::Form
{
    Q_OBJECT
public:
    PickerLogic &logic() { return m_logic; }
    const PickerLogic &logic() const { return m_logic; }

    // Places the window's outer top-left corner at a point of the screen (pixels).
    void moveTo(const QPoint &screenPoint);
    // The window's outer width in pixels, as the owner reads it to keep the picker on screen.
    int outerWidth() const;

protected:
    PickerWindow(std::vector<PickerCell> cells, PickerBehaviour behaviour, QWidget *parent = nullptr);

    // At each load: the background (the picker's cells as drawn once) and the client size.
    virtual QImage makeBackground() const = 0;
    virtual QSize clientSize() const = 0;
    // The size beyond which the pointer counts as having left: the client size unless a picker
    // measures against its outer size.
    virtual QSize leaveBounds() const { return size(); }
    // Raises the picker's event with the value of the cell.
    virtual void reportCell(int number) = 0;

    void onLoad() override;
    void onUnload() override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawEdge(QPainter &painter, const QRect &rect, bool sunken) const;

    PickerLogic m_logic;
    QImage m_background;
};
