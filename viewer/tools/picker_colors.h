#pragma once

#include "platform/ui/geometry.h"
#include "viewer/tools/picker_window.h"

// The colour palette `frmColors`: 40 colours in 8 columns and 5 rows of 20 x 20 pixel cells that
// tile its 160 x 100 pixel client area. The notebook keeps one for the colour of its text; the
// drawing board opens a new one for its line colour and for its fill colour.
class frmColors : public PickerWindow
{
    Q_OBJECT
public:
    static constexpr int kCellCount = 40;

    explicit frmColors(PickerStyle style = {}, QWidget *parent = nullptr);

    // The colour of cell 1 .. 40 as a colour number (red + 256 x green + 65536 x blue).
    static platform::ColorNumber cellColor(int number);

    // The selected cell: 1 .. 40 once the window has painted, 0 before that when nothing was preset.
    int SelectedIndex() const { return logic().selection(); }
    // Stores the cell (0 .. 40) that the next paint marks.
    void setSelectedIndex(int number) { logic().setSelection(number); }
    // `SelectedColor`, the selection by colour: the first cell of that colour becomes the selected
    // one (no repaint); a colour of no cell keeps the selection. Reads the colour of the selected
    // cell, of cell 1 while none is selected.
    void setSelectedColor(platform::ColorNumber colour);
    platform::ColorNumber SelectedColor() const { return cellColor(logic().effectiveSelection()); }

signals:
    // On a press: the colour of the selected cell, which SelectedIndex already reads.
    void NewColor(platform::ColorNumber vColor);

protected:
    QImage makeBackground() const override;
    QSize clientSize() const override { return QSize(160, 100); }
    QSize leaveBounds() const override;
    void reportCell(int number) override;

private:
    PickerStyle m_style;
};
