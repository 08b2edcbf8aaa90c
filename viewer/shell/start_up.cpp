/*
 * Runs the start sequence with one error value carried through both reading the password and
 * opening the database, so a single test of ContentDatabase afterwards catches a failure of either
 * step. The windows come last, once the database is there.
 */
#include "viewer/shell/start_up.h"

#include "platform/database/database.h"
#include "platform/ui/end_program.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/database_password.h"
#include "viewer/shell/frm_music.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/tramessa.h"

void Main()
{
    modGlobal::DatabasePath = modGlobal::databaseFile();

    platform::DbError error;
    // A settings store that cannot be read is told as such, not as a wrong password.
    const QByteArray password = DatabasePasswordSetting::read(platform::RegistryStore::defaultPath(), &error);
    // Skipped when the password could not be read. ContentDatabase then keeps its null from
    // before, which leads into the error branch below.
    if (error.number == 0)
        modGlobal::ContentDatabase = platform::Database::openSealed(
            modGlobal::DatabasePath, password, &error, platform::OpenMode::Exclusive);
    if (!modGlobal::ContentDatabase) {
        // Without this, an open that fails but sets no number would be reported as error 0.
        if (error.number == 0)
            error = platform::makeDbError(platform::dberr::Generic);
        platform::MessageService::show(QStringLiteral("Δέν μπορώ να ανοίξω την βάση!\nΛάθος #")
                + QString::number(error.number) + QLatin1Char('\n') + error.description,
            platform::MessageButtons::Ok, platform::MessageIcon::Critical, QStringLiteral("Ορμελίνα"));
        platform::endProgram(1);
        return;
    }

    platform::Form::shared<frmMusic>().load();
    platform::Form::shared<Tramessa>().show();
}
