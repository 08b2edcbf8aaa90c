#pragma once

#include "viewer/editing/drawing_picture.h"
#include "viewer/tools/picker_window.h"

#include <array>

// The stamp picker `frmPastePicture`: four stamps (triangle, star, rhombus, looped square). Unlike
// the other pickers it closes right after its press, unless its style has it mark the first stamp
// at load and close at the release.
class frmPastePicture : public PickerWindow
{
    Q_OBJECT
public:
    explicit frmPastePicture(PickerStyle style = {}, QWidget *parent = nullptr);

    // `SelRectangle`: the selected cell, 1 .. 4 once painted, 0 before that when nothing was preset.
    int SelRectangle() const { return logic().selection(); }
    void setSelRectangle(int number) { logic().setSelection(number); }
    // `SelectedBitmap`: the first cell whose picture is that very picture becomes the selected one
    // and the window repaints; any other picture keeps the selection.
    void setSelectedBitmap(const Picture &picture);

    // The picture of cell 1 .. 4 (`imgTriangle`, `imgStar`, `imgRombos`, `imgPeriergo`).
    const Picture &cellPicture(int number) const;

signals:
    // On a press: the picture of the selected cell, which stays valid for whoever keeps it.
    void NewBitmap(const Picture &vNewBitmap);

protected:
    QImage makeBackground() const override;
    QSize clientSize() const override;
    QSize leaveBounds() const override;
    void reportCell(int number) override;
    void onLoad() override;

private:
    PickerStyle m_style;
    std::array<Picture, 4> m_pictures;
};
