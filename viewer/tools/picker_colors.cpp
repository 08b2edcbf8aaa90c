/*
 * Lays out a grid of colour cells over a background painted from a fixed table, leaving selection
 * and pointer handling to the base window. Cell numbers start at 1 and tie everything together:
 * the geometry, the table lookup, the stored selection and the colour sent out on a press all use
 * the same number.
 */
#include "viewer/tools/picker_colors.h"

#include <QPainter>

#include <array>

namespace {

// Cells fill row by row: cell 10 has column 9 % 8 = 1 and row 9 / 8 = 1, so it covers (20, 20) to
// (40, 40).
std::vector<PickerCell> paletteCells()
{
    std::vector<PickerCell> cells;
    for (int k = 1; k <= frmColors::kCellCount; ++k) {
        const int column = (k - 1) % 8;
        const int row = (k - 1) / 8;
        cells.push_back({ 20 * column, 20 * row, 20 * column + 20, 20 * row + 20 });
    }
    return cells;
}

struct Rgb
{
    int red;
    int green;
    int blue;
};

// Row by row; cell 7 is (51, 51, 103).
constexpr std::array<Rgb, frmColors::kCellCount> kPalette { {
    { 0, 0, 0 },
    { 153, 51, 0 },
    { 51, 51, 0 },
    { 0, 51, 0 },
    { 0, 51, 102 },
    { 0, 0, 128 },
    { 51, 51, 103 },
    { 51, 51, 51 },
    { 128, 0, 0 },
    { 255, 102, 0 },
    { 128, 128, 0 },
    { 0, 128, 0 },
    { 0, 128, 128 },
    { 0, 0, 255 },
    { 102, 102, 153 },
    { 128, 128, 128 },
    { 255, 0, 0 },
    { 255, 153, 0 },
    { 153, 204, 0 },
    { 51, 153, 102 },
    { 51, 204, 204 },
    { 51, 102, 255 },
    { 128, 0, 128 },
    { 153, 153, 153 },
    { 255, 0, 255 },
    { 255, 204, 0 },
    { 255, 255, 0 },
    { 0, 255, 0 },
    { 0, 255, 255 },
    { 0, 204, 255 },
    { 153, 51, 102 },
    { 192, 192, 192 },
    { 255, 153, 204 },
    { 255, 204, 153 },
    { 255, 255, 153 },
    { 255, 255, 204 },
    { 204, 255, 255 },
    { 153, 204, 255 },
    { 204, 153, 255 },
    { 255, 255, 255 },
} };

} // namespace

frmColors::frmColors(PickerStyle style, QWidget *parent)
    : PickerWindow(paletteCells(), PickerBehaviour(), parent)
    , m_style(style)
{
    setObjectName(QStringLiteral("frmColors"));
}

void frmColors::setSelectedColor(platform::ColorNumber colour)
{
    for (int k = 1; k <= kCellCount; ++k) {
        if (cellColor(k) == colour) {
            logic().setSelection(k);
            return;
        }
    }
}

QSize frmColors::leaveBounds() const
{
    // The outer size includes the window frame, so with that style the pointer must travel farther
    // before it counts as having left.
    return m_style.paletteLeavesAtOuterSize ? frameGeometry().size() : size();
}

platform::ColorNumber frmColors::cellColor(int number)
{
    // A number outside the table gives 0, which is also black, the colour of cell 1; the result
    // alone does not tell the two apart.
    if (number < 1 || number > kCellCount)
        return 0;
    const Rgb &colour = kPalette[std::size_t(number - 1)];
    return platform::rgb(colour.red, colour.green, colour.blue);
}

QImage frmColors::makeBackground() const
{
    QImage image(clientSize(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Button));
    QPainter painter(&image);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setBrush(Qt::NoBrush);
    for (int k = 1; k <= kCellCount; ++k) {
        // A 12 x 12 swatch inside a 4-pixel ring, framed by one pixel: the colour shows 10 x 10.
        const QRect swatch = logic().cell(k).rect().adjusted(4, 4, -4, -4);
        painter.fillRect(swatch, platform::colorFromNumber(cellColor(k)));
        // A one-pixel outline extends one pixel beyond its rectangle at the right and bottom, so
        // the rectangle is shrunk to keep the frame on the swatch.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    return image;
}

void frmColors::reportCell(int number)
{
    emit NewColor(cellColor(number));
}
