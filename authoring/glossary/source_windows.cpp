#include "authoring/glossary/source_windows.h"

#include "authoring/glossary/lookup_editors.h"
#include "authoring/shell/ormeli_main.h"

void registerSourceWindows()
{
    OrmeliMain::setChildWindow(QStringLiteral("frmSrcChronologicals"),
        [] { return &platform::Form::shared<frmSrcChronologicals>(); });
    OrmeliMain::setChildWindow(
        QStringLiteral("frmSrcPlaces"), [] { return &platform::Form::shared<frmSrcPlaces>(); });
    OrmeliMain::setChildWindow(
        QStringLiteral("frmSrcImageKind"), [] { return &platform::Form::shared<frmSrcImageKind>(); });
    OrmeliMain::setChildWindow(
        QStringLiteral("frmEuretirioTypes"), [] { return &platform::Form::shared<frmEuretirioTypes>(); });
}
