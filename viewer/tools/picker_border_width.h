#pragma once

#include "viewer/tools/picker_window.h"

// The line-width picker `frmBorderWidth`: ten cells for the widths 1 to 10 pixels, over the picture
// of ten bars of growing thickness.
class frmBorderWidth : public PickerWindow
{
    Q_OBJECT
public:
    explicit frmBorderWidth(QWidget *parent = nullptr);

    // `SelectedDrawWidth` (write only): stores the selection (0 .. 10) and repaints the window at
    // once, loading it first when it is not loaded.
    void setSelectedDrawWidth(int width);

signals:
    void NewBorderWidth(int vBorderWidth);

protected:
    QImage makeBackground() const override;
    QSize clientSize() const override;
    QSize leaveBounds() const override;
    void reportCell(int number) override;
};
