#pragma once

#include "viewer/shell/theme_menu.h"

// The theme menu of Corinth: its activities line by line under their scenarios.
class frmKorinthos : public ThemeMenu
{
    Q_OBJECT
public:
    frmKorinthos();
};
