/*
 * Passes the Athens theme to ThemeMenu, which supplies the menu's behaviour.
 */
#include "viewer/shell/frm_athina.h"

frmAthina::frmAthina()
    : ThemeMenu(Theme::Athens)
{
}
