/*
 * Pairs each of four window names with a function that returns the address of that form's shared
 * instance; the form is fetched inside the function, so the name can be registered without holding
 * a pointer to the form here.
 */
#include "authoring/shell/structure_windows.h"

#include "authoring/shell/admin_tree.h"
#include "authoring/shell/frm_theme.h"
#include "authoring/shell/frm_view_activs.h"
#include "authoring/shell/frm_view_scenarios.h"
#include "authoring/shell/ormeli_main.h"

void registerStructureWindows()
{
    OrmeliMain::setChildWindow(QStringLiteral("Admin"), [] { return &platform::Form::shared<Admin>(); });
    OrmeliMain::setChildWindow(
        QStringLiteral("frmTheme"), [] { return &platform::Form::shared<frmTheme>(); });
    OrmeliMain::setChildWindow(
        QStringLiteral("frmViewScenarios"), [] { return &platform::Form::shared<frmViewScenarios>(); });
    OrmeliMain::setChildWindow(
        QStringLiteral("frmViewActivs"), [] { return &platform::Form::shared<frmViewActivs>(); });
}
