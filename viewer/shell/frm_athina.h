#pragma once

#include "viewer/shell/theme_menu.h"

// The theme menu of Athens: its activities line by line under their scenarios.
class frmAthina : public ThemeMenu
{
    Q_OBJECT
public:
    frmAthina();
};
