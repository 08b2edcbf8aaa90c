#pragma once

#include "viewer/shell/theme_menu.h"

// The theme chooser, the hub of the viewer's screens: the introduction, the three themes and the
// virtual museum. Back leads to the start menu; the introduction, the museum and the video screen
// come back here. Shown without arguments; every load starts with no region highlighted.
class Form1 : public ThemeScreen
{
    Q_OBJECT
public:
    // The regions of the array `img`.
    enum Choice { Introduction = 0, Corinth = 1, Athens = 2, Art = 3, Museum = 4 };

    Form1();

protected:
    bool regionClick(int index) override;
    platform::Form &backTarget() override;
};
