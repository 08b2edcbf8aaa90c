#pragma once

#include "platform/ui/form.h"

#include <QPixmap>

#include <array>

class HotRegion;

namespace controls {
class Btn;
}

// The start menu: two picture regions, the authoring program (which ends the viewer) and the
// themes, each highlighted while the pointer is over it, and the exit button.
class Form0 : public platform::Form
{
    Q_OBJECT
public:
    Form0();

    // The regions of the control array `img`: 0 the authoring program, 1 the themes.
    HotRegion *img(int index) const;
    controls::Btn *cmdexit() const { return m_cmdexit; }

protected:
    void onLoad() override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void imgMouseMove(int index);
    void imgClick(int index);
    void cmdexitClick();
    void showNormal(int index);

    QPixmap m_background;
    std::array<HotRegion *, 2> m_img {};
    controls::Btn *m_cmdexit = nullptr;
    int m_hoveredIndex = -1;
};
