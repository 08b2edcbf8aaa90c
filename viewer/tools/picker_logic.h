#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// One cell of a pop-up picker (`PickerCell`): a rectangle of the client area in pixels; a point is
// inside when left <= x < right and top <= y < bottom.
struct PickerCell
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(const QPoint &point, int grow = 0) const
    {
        return left - grow <= point.x() && point.x() < right + grow && top - grow <= point.y()
            && point.y() < bottom + grow;
    }
    QRect rect(int grow = 0) const
    {
        return QRect(left - grow, top - grow, right - left + 2 * grow, bottom - top + 2 * grow);
    }
};

// Where the pickers differ in their handling of the mouse.
struct PickerBehaviour
{
    // A press hits a cell grown by this many pixels on every side (the fill-style swatches: 3).
    int pressGrow = 0;
    // The sunken and raised edges run along the cell grown by this many pixels.
    int edgeGrow = 0;
    // The picker closes right after its press (the stamp picker) instead of at the release.
    bool closesOnPress = false;
};

// Where the pickers of the programs differ. The defaults are the main viewer's pickers.
struct PickerStyle
{
    // The pointer counts as having left the palette beyond the window's outer size (else beyond
    // its client size).
    bool paletteLeavesAtOuterSize = false;
    // The stamp picker marks its first cell when it loads and closes at the release after its
    // press (else it marks what its owner preset and closes right after the press).
    bool stampMarksFirstAndClosesOnRelease = false;
};

// The PopupPicker protocol without a window: the cells, the selection (counted from 1; 0 before the
// first paint when nothing was preset, counting as cell 1), the pressed flag, the hovered cell and
// which cell shows the raised edge. The sunken edge always marks the selected cell.
class PickerLogic
{
public:
    PickerLogic(std::vector<PickerCell> cells, PickerBehaviour behaviour = {});

    const std::vector<PickerCell> &cells() const { return m_cells; }
    int cellCount() const { return int(m_cells.size()); }
    const PickerCell &cell(int number) const { return m_cells.at(std::size_t(number - 1)); }
    const PickerBehaviour &behaviour() const { return m_behaviour; }

    int selection() const { return m_selection; }
    // Owners preset 0 .. the number of cells; any other value leaves the selection as it was.
    void setSelection(int number);
    // The cell whose value the picker reports: the selection, cell 1 while nothing is selected.
    int effectiveSelection() const { return m_selection == 0 ? 1 : m_selection; }

    bool pressed() const { return m_pressed; }
    int hovered() const { return m_hovered; }
    int raisedCell() const { return m_raised; }

    // Loading the window: no press, no hovered cell, no raised edge.
    void restart();
    // Every paint marks the selection: cell 1 when nothing is selected yet.
    void markSelection();
    // A repaint of the whole window: besides, the background comes back, without raised edge.
    void repaintAll();

    // The first cell, in cell order, whose rectangle grown by grow contains the point, skipping the
    // cell numbered skip; 0 when there is none.
    int cellAt(const QPoint &point, int grow = 0, int skip = 0) const;

    // A move of the pointer in client pixels; leaveBounds is the size beyond which the pointer
    // counts as having left (the client size for the palette, the outer size for the others).
    struct MoveResult
    {
        bool takeCapture = false;
        bool releaseCapture = false;
        bool changed = false; // an edge moved
    };
    MoveResult mouseMove(const QPoint &point, bool holdsCapture, const QSize &leaveBounds);

    struct PressResult
    {
        int reported = 1; // the cell whose value the event carries
        bool repaint = false; // the selection moved: the whole window repaints at once
        bool close = false; // the picker closes right after the event
    };
    PressResult mousePress(const QPoint &point);
    // True when the window closes.
    bool mouseRelease() const { return m_pressed; }

private:
    std::vector<PickerCell> m_cells;
    PickerBehaviour m_behaviour;
    int m_selection = 0;
    bool m_pressed = false;
    int m_hovered = 0;
    int m_raised = 0;
};
