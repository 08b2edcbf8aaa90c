/*
 * Gives the general picker window ten stacked cells, a background picture and a signal, with the
 * cell number itself serving as the line width.
 */
#include "viewer/tools/picker_border_width.h"

#include "platform/ui/geometry.h"
#include "viewer/tools/drawing_artwork.h"

namespace {

std::vector<PickerCell> widthCells()
{
    std::vector<PickerCell> cells;
    // Neighbours share an edge: cell 1 runs from y 5 to 21, cell 2 from 21 to 37, cell 10 from 149
    // to 165.
    for (int i = 1; i <= 10; ++i)
        cells.push_back({ 2, 16 * i - 11, 68, 16 * i + 5 });
    return cells;
}

} // namespace

frmBorderWidth::frmBorderWidth(QWidget *parent)
    : PickerWindow(widthCells(), PickerBehaviour(), parent)
{
    setObjectName(QStringLiteral("frmBorderWidth"));
}

void frmBorderWidth::setSelectedDrawWidth(int width)
{
    load();
    // A width outside 0 to 10 leaves the selection unchanged.
    logic().setSelection(width);
    repaint();
}

QImage frmBorderWidth::makeBackground() const
{
    return DrawingArtwork::borderWidthBackground();
}

QSize frmBorderWidth::clientSize() const
{
    // The layout's client area, 1065 x 2535 twips.
    return platform::Geometry::twipsToPixels(QSize(1065, 2535));
}

QSize frmBorderWidth::leaveBounds() const
{
    return frameGeometry().size();
}

void frmBorderWidth::reportCell(int number)
{
    emit NewBorderWidth(number);
}
