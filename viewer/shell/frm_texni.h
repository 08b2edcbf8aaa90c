#pragma once

#include "viewer/shell/theme_menu.h"

// The theme menu of art: its activities line by line under their scenarios.
class frmTexni : public ThemeMenu
{
    Q_OBJECT
public:
    frmTexni();
};
