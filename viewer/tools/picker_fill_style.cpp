/*
 * Offers fill styles as a column of painted swatches and translates between cell numbers, which
 * the base window works with, and style values, which callers use. The style table drives the
 * painting, the preset lookup and the signal, so its order alone decides which swatch means which
 * style.
 */
#include "viewer/tools/picker_fill_style.h"

#include "viewer/tools/drawing_engine.h"

#include <QPainter>

namespace {

constexpr int kCellStyles[] = { kFillSolid, kFillHorizontal, kFillVertical, kFillForwardDiagonal,
    kFillBackwardDiagonal, kFillCross, kFillDiagonalCross };

// Swatch 1 runs from y 5 to 20 and swatch 2 from 25 to 40, leaving gaps of 5 pixels.
std::vector<PickerCell> styleCells()
{
    std::vector<PickerCell> cells;
    for (int i = 1; i <= 7; ++i)
        cells.push_back({ 5, 20 * i - 15, 37, 20 * i });
    return cells;
}

PickerBehaviour styleBehaviour()
{
    PickerBehaviour behaviour;
    // Two swatches grown by 3 overlap within the 5-pixel gap. The hit test goes in cell order, so
    // a press at y 22 chooses swatch 1.
    behaviour.pressGrow = 3;
    behaviour.edgeGrow = 3;
    return behaviour;
}

} // namespace

frmFillStyle::frmFillStyle(QWidget *parent)
    : PickerWindow(styleCells(), styleBehaviour(), parent)
{
    setObjectName(QStringLiteral("frmFillStyle"));
}

int frmFillStyle::cellFillStyle(int number)
{
    if (number < 1 || number > 7)
        return kFillSolid;
    return kCellStyles[number - 1];
}

void frmFillStyle::setSelectedFillStyle(int fillStyle)
{
    // Stored before the search, so a style without a swatch still reads back. A press changes the
    // selection but not this value.
    m_preset = fillStyle;
    for (int number = 1; number <= logic().cellCount(); ++number) {
        if (cellFillStyle(number) == fillStyle) {
            logic().setSelection(number);
            update();
            return;
        }
    }
}

QImage frmFillStyle::makeBackground() const
{
    QImage image(clientSize(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    QPainter painter(&image);
    for (int number = 1; number <= logic().cellCount(); ++number) {
        const QRect swatch = logic().cell(number).rect();
        const int style = cellFillStyle(number);
        if (style == kFillSolid)
            painter.fillRect(swatch, QColor(128, 128, 128));
        else
            painter.fillRect(swatch, fillBrush(Qt::black, style));
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    return image;
}

QSize frmFillStyle::leaveBounds() const
{
    return frameGeometry().size();
}

void frmFillStyle::reportCell(int number)
{
    emit NewFillStyle(cellFillStyle(number));
}
