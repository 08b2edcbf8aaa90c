/*
 * Binds the shared theme menu to the art theme.
 */
#include "viewer/shell/frm_texni.h"

frmTexni::frmTexni()
    : ThemeMenu(Theme::Art)
{
}
