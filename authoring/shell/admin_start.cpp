/*
 * Cleans up after interrupted compactions, arranges for the main window to close with the
 * application, and then shows the database selection window.
 */
#include "authoring/shell/admin_start.h"

#include "authoring/shell/frm_select_database.h"
#include "authoring/shell/ormeli_main.h"
#include "content_db/reg_access.h"
#include "platform/database/compaction.h"

#include <QCoreApplication>

void tidyCatalogueDatabases()
{
    OrderedDictionary databases;
    RegAccess().ReadDBs(databases);
    for (const QString &path : databases.items())
        platform::removeStaleCompactionCopies(path);
}

void startAdmin()
{
    tidyCatalogueDatabases();
    if (QCoreApplication *application = QCoreApplication::instance()) {
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, [] {
            // sharedIfCreated finds the main window without creating one, so quitting from the
            // start window does not build it just to close it.
            if (OrmeliMain *main = platform::Form::sharedIfCreated<OrmeliMain>(); main && main->isLoaded())
                main->unload(platform::UnloadMode::AppClosing);
        });
    }
    platform::Form::shared<frmSelectDatabase>().show();
}
