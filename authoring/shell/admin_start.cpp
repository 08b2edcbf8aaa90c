#include "authoring/shell/admin_start.h"

#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/ormeli_main.h"

#include <QCoreApplication>

void startAdmin()
{
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, [] {
            if (OrmeliMain *main = platform::Form::sharedIfCreated<OrmeliMain>(); main && main->isLoaded())
                main->unload(platform::UnloadMode::AppClosing);
        });
    }
    platform::Form::shared<frmSelectDatabase>().show();
}
