#pragma once

#include "viewer/tools/picker_window.h"

// The fill-style picker `frmFillStyle`: seven swatches, solid and the six hatches (the
// transparent style 1 is not offered). A press up to 3 pixels outside a swatch still chooses it.
class frmFillStyle : public PickerWindow
{
    Q_OBJECT
public:
    explicit frmFillStyle(QWidget *parent = nullptr);

    // The fill style of cell 1 .. 7: 0, 2, 3, 4, 5, 6, 7.
    static int cellFillStyle(int number);

    // `SelectedFillStyle`: reads the value last written; writing it selects the swatch of that
    // style, and a style without a swatch leaves the selection as it was.
    int SelectedFillStyle() const { return m_preset; }
    void setSelectedFillStyle(int fillStyle);

signals:
    void NewFillStyle(int vFillStyle);

protected:
    QImage makeBackground() const override;
    QSize clientSize() const override { return QSize(47, 150); }
    QSize leaveBounds() const override;
    void reportCell(int number) override;

private:
    int m_preset = 0;
};
