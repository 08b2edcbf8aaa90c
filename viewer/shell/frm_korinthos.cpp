/*
 * Ties the shared theme menu to Theme::Corinth; behaviour comes from the base.
 */
#include "viewer/shell/frm_korinthos.h"

frmKorinthos::frmKorinthos()
    : ThemeMenu(Theme::Corinth)
{
}
