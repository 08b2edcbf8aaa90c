#include "presentation_viewer/mod_global.h"

#include "content_db/content_folder.h"
#include "content_db/reg_access.h"
#include "platform/files/paths.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/mdi_windows.h"
#include "platform/ui/message_service.h"
#include "presentation_viewer/frm_new_first.h"
#include "presentation_viewer/mdi_form1.h"
#include "viewer/shell/mdi_form1.h"

#include <QMdiArea>

namespace presentation {

namespace {

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

// The number shown when the registry itself cannot be read.
constexpr int kErrorRegistryAccess = 75;

const QString kNothingPresented = QStringLiteral(
    "Δεν έχει παρουσιαστεί ακόμη καμία βάση.\n"
    "Μια βάση παρουσιάζεται από το πρόγραμμα σύνθεσης (Admin), με την εντολή «Παρουσίαση Βάσης».");

} // namespace

void modGlobal::CenterInMDI(platform::Form &window)
{
    QMdiArea *area = MDIForm1::instance().clientArea();
    if (platform::placeInClientArea(window, area) != platform::CentreResult::Centred)
        return;
    // A window larger than the client area starts at its top or left edge: its title bar, with the
    // close box, stays in sight below the toolbar.
    QRect outer = window.outerGeometry();
    const QPoint origin
        = window.subWindow() && window.mdiArea() == area ? QPoint() : area->viewport()->mapToGlobal(QPoint());
    outer.moveTo(qMax(outer.left(), origin.x()), qMax(outer.top(), origin.y()));
    if (outer.topLeft() != window.outerGeometry().topLeft())
        window.setOuterGeometry(outer);
    window.show();
}

QString modGlobal::mediaPath(const QString &subFolder, const QString &fileName)
{
    return ContentFolder::mediaPath(DatabaseFolder, subFolder, fileName);
}

QString modGlobal::programFolder()
{
    const QString &folder = programFolderOverride();
    return folder.isEmpty() ? platform::programFolder() : folder;
}

void modGlobal::setProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString modGlobal::conferenceProgram()
{
    return platform::resolvePath(platform::joinPath(programFolder(), QStringLiteral("Network/conference")));
}

void modGlobal::showFailure(const platform::DbError &error)
{
    platform::MessageService::show(QStringLiteral("Λάθος # ") + QString::number(error.number)
            + QStringLiteral("\r\n") + error.description,
        platform::MessageButtons::Ok, platform::MessageIcon::Critical, QStringLiteral("Ορμελίνα"));
}

void modGlobal::reset()
{
    ContentDatabase.reset();
    DatabaseDescription.clear();
    DatabasePath.clear();
    DatabaseFolder.clear();
    CurrentScenario = 0;
    CurrentActivity = 0;
}

void Main()
{
    const auto fail = [](const platform::DbError &error) {
        modGlobal::showFailure(error);
        platform::endProgram(1);
    };

    // Only the key's first value counts.
    RegAccess registry;
    QString description;
    QString path;
    registry.getDefaultDB(description, path);
    if (!registry.lastError().isEmpty())
        return fail({ kErrorRegistryAccess, registry.lastError() });
    modGlobal::DatabaseDescription = description;
    modGlobal::DatabasePath = path;

    // Nothing chosen yet (the key holds no value, or one without a path): the user is told how a
    // database comes to be presented rather than shown the engine's complaint about an empty path.
    if (path.trimmed().isEmpty()) {
        platform::MessageService::show(kNothingPresented, platform::MessageButtons::Ok,
            platform::MessageIcon::Exclamation, QStringLiteral("Ορμελίνα"));
        platform::endProgram(1);
        return;
    }

    platform::DbError error;
    std::unique_ptr<platform::Database> database
        = platform::Database::open(path, platform::OpenMode::Shared, &error);
    if (!database) {
        if (error.number == 0)
            error = platform::makeDbError(platform::dberr::Generic);
        return fail(error);
    }
    modGlobal::ContentDatabase = std::move(database);
    modGlobal::DatabaseFolder = platform::parentFolder(path);

    frmNewFirst &first = platform::Form::shared<frmNewFirst>();
    first.show();
    if (const std::optional<platform::DbError> loadError = first.loadError()) {
        first.unload();
        return fail(*loadError);
    }
}

} // namespace presentation
