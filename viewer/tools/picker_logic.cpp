/*
 * Holds a picker's state apart from its window: the selected, hovered and raised cells and whether
 * a press has happened, with 0 meaning no cell. Mouse calls update this state and return what the
 * window should do about repainting, capture and closing.
 */
#include "viewer/tools/picker_logic.h"

PickerLogic::PickerLogic(std::vector<PickerCell> cells, PickerBehaviour behaviour)
    : m_cells(std::move(cells))
    , m_behaviour(behaviour)
{
}

void PickerLogic::setSelection(int number)
{
    // Zero is accepted and clears the selection; any other number without a cell is ignored.
    if (number >= 0 && number <= cellCount())
        m_selection = number;
}

void PickerLogic::restart()
{
    m_pressed = false;
    m_hovered = 0;
    m_raised = 0;
}

void PickerLogic::markSelection()
{
    if (m_selection == 0)
        m_selection = 1;
}

void PickerLogic::repaintAll()
{
    markSelection();
    m_raised = 0;
}

// Returns the lowest-numbered match, which settles overlaps once cells are grown.
int PickerLogic::cellAt(const QPoint &point, int grow, int skip) const
{
    for (int number = 1; number <= cellCount(); ++number) {
        if (number != skip && cell(number).contains(point, grow))
            return number;
    }
    return 0;
}

PickerLogic::MoveResult PickerLogic::mouseMove(
    const QPoint &point, bool holdsCapture, const QSize &leaveBounds)
{
    MoveResult result;
    // After a press, moves are ignored until restart clears the flag.
    if (m_pressed)
        return result;
    // Holding the capture, the window keeps seeing the pointer after it has left.
    result.takeCapture = !holdsCapture;

    // Skipping the hovered cell makes movement inside it report no change. Moving into a gap also
    // finds nothing, so the last cell stays hovered.
    const int entered = cellAt(point, 0, m_hovered);
    if (entered != 0) {
        // Taking the edge off the cell left behind never takes the selection's mark with it.
        if (m_hovered != 0)
            m_raised = 0;
        if (entered != effectiveSelection())
            m_raised = entered;
        m_hovered = entered;
        result.changed = true;
    }

    // A point exactly at the width or height still counts as inside.
    if (point.x() < 0 || point.y() < 0 || point.x() > leaveBounds.width()
        || point.y() > leaveBounds.height()) {
        if (m_hovered != 0 || m_raised != 0)
            result.changed = true;
        m_raised = 0;
        m_hovered = 0;
        result.takeCapture = false;
        result.releaseCapture = true;
    }
    return result;
}

PickerLogic::PressResult PickerLogic::mousePress(const QPoint &point)
{
    PressResult result;
    m_pressed = true;
    const int hit = cellAt(point, m_behaviour.pressGrow);
    if (hit != 0) {
        m_selection = hit;
        repaintAll();
        result.repaint = true;
    }
    // A press that hits no cell still reports the current selection, and closing depends on the
    // behaviour alone.
    result.reported = effectiveSelection();
    result.close = m_behaviour.closesOnPress;
    return result;
}
