/*
 * Carries out the commands on the catalogue of content databases: reading it, opening an entry for
 * authoring, presenting one, creating one, and removing an entry or its files. Catalogue access
 * goes through a RegAccess made afresh for each command, while ContentFolder does the work on
 * folders. The outcome of opening is shared through Module1, which holds the open database and its
 * folder. Failures are shown to the user here, so callers get only a bool, an empty optional or a
 * shorter list. Taking an entry off the catalogue and deleting its files are separate calls, and
 * neither does the other's work.
 */
#include "authoring/shell/catalogue_commands.h"

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/module1.h"
#include "content_db/content_folder.h"
#include "content_db/mod_create_db.h"
#include "content_db/placed_files.h"
#include "content_db/reg_access.h"
#include "platform/files/file_operations.h"
#include "platform/files/paths.h"
#include "platform/ui/launcher.h"
#include "platform/ui/message_service.h"

namespace CatalogueCommands {

namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageService;

const QString kTitle = QStringLiteral("Ορμελίνα");

void inform(const QString &text)
{
    MessageService::show(text, MessageButtons::Ok, MessageIcon::Information, kTitle);
}

void complain(const QString &text)
{
    MessageService::show(text, MessageButtons::Ok, MessageIcon::Critical, kTitle);
}

// Chooses the text by error number. The path is only displayed, so openForAuthoring passes the
// entry's path as catalogued, not the rejoined one it tried to open.
QString openFailureText(const platform::DbError &error, const QString &path)
{
    switch (error.number) {
    case platform::dberr::FileNotFound:
        return QStringLiteral("Δεν μπορεί να βρεθεί το αρχείο:\n") + path + QLatin1Char('.');
    case platform::dberr::DiskOrNetworkError:
        return QStringLiteral("Δεν μπορώ να ανοίξω την βάση:\n") + path
            + QStringLiteral("\nΛάθος δίσκου ή δικτύου.");
    case platform::dberr::InvalidPath:
        return QStringLiteral("Δεν μπορώ να ανοίξω την βάση:\n") + path
            + QStringLiteral("\nΉ το αρχείο δεν υπάρχει ή δεν είστε σωστά συνδεδεμένοι στο server.");
    // Any other number is shown raw with its description on the next line, so an unexpected error
    // still reaches the user.
    default:
        return QStringLiteral("Λάθος # ") + QString::number(error.number) + QLatin1Char('\n')
            + error.description;
    }
}

// Descriptions are compared without regard to case: with "Demo" in the list, "DEMO" counts as
// taken.
bool isListed(const QList<CatalogueEntry> &entries, const QString &description)
{
    for (const CatalogueEntry &entry : entries) {
        if (platform::equalsIgnoringCase(entry.description, description))
            return true;
    }
    return false;
}

// The catalogue's entries in its own order; false when it could not be read whole, with the reason.
bool catalogueEntries(QList<CatalogueEntry> &entries, QString *why = nullptr)
{
    OrderedDictionary dictionary;
    RegAccess access;
    const bool read = access.ReadDBs(dictionary);
    const QStringList keys = dictionary.keys();
    const QStringList items = dictionary.items();
    // Keys are descriptions and items are paths, paired by position. The loop runs even after a
    // failed read, so the caller still gets whatever entries were collected.
    for (qsizetype i = 0; i < keys.size(); ++i)
        entries.append({ keys.at(i), items.at(i) });
    // The reason is written only on failure; after a good read the caller's string is left as it
    // was.
    if (!read && why)
        *why = access.lastError();
    return read;
}

// Closes the three refusals in deleteFiles that leave the files for the user to remove: another
// database in the folder, a database in use, and a folder the program did not create.
const QString kOwnFilesText = QStringLiteral("Θα πρέπει να διαγράψετε μόνος/η τα αρχεία\nπου δεν χρειάζεστε");

} // namespace

// Puts the number on the first line and the description on the second: 70 and "x" give "Λάθος: 70"
// with "x" below it.
QString errorText(int number, const QString &description)
{
    return QStringLiteral("Λάθος: ") + QString::number(number) + QLatin1Char('\n') + description;
}

// A failed read is reported but does not empty the result, so an incomplete list can be returned;
// the return value alone does not tell the two cases apart.
QList<CatalogueEntry> readCatalogue()
{
    QList<CatalogueEntry> entries;
    QString why;
    if (!catalogueEntries(entries, &why))
        complain(QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του καταλόγου των βάσεων δεδομένων:\n") + why);
    return entries;
}

// Module1 changes only after the database has opened. On failure the user sees the reason and
// Module1 keeps what it held before.
bool openForAuthoring(const CatalogueEntry &entry)
{
    const QString folder = platform::parentFolder(entry.path);
    const QString fileName = platform::fileName(entry.path);
    platform::DbError error;
    std::unique_ptr<platform::Database> database
        = AdminEngine::openDatabase(platform::joinPath(folder, fileName), &error);
    if (!database) {
        complain(openFailureText(error, entry.path));
        return false;
    }
    // What saves killed part-way left in the folder is finished or undone, as the database says,
    // before anything is read or saved again.
    contentfiles::settleKilledSaves(*database, folder);
    Module1::DatabaseFolder = folder;
    Module1::IsUserDatabase = ContentFolder::isUserDatabaseFolder(folder);
    Module1::DatabaseFileName = fileName;
    // Ownership passes to Module1 here and the local pointer becomes null, so anything that needs
    // the local database, such as settling the saves, has to come before this line.
    Module1::ContentDatabase = std::move(database);
    return true;
}

// The presentation program is started without being told the entry, so the choice is handed over
// through the catalogue's default. It must be set before the launch, and it stays set if the
// launch fails.
bool present(const CatalogueEntry &entry)
{
    RegAccess access;
    if (!access.setDefaultDB(entry.description, entry.path)) {
        complain(QStringLiteral("Δεν ήταν δυνατό να οριστεί η βάση για παρουσίαση:\n") + access.lastError());
        return false;
    }
    const QString program = Module1::presentationProgram();
    const platform::LaunchResult started = platform::Launcher::startProgram(program);
    if (!started) {
        complain(QStringLiteral("Δεν μπορεί να ξεκινήσει το πρόγραμμα παρουσίασης:\n") + program
            + QLatin1Char('\n') + started.description);
        return false;
    }
    return true;
}

// Returns the new entry only once both the folder and its catalogue record exist; every other way
// out gives an empty optional.
std::optional<CatalogueEntry> create(const QList<CatalogueEntry> &listed)
{
    platform::InputRequest request;
    request.title = QStringLiteral("Δημιουργία βάσης");
    request.defaultText = QStringLiteral("Περιγραφή βάσης");
    request.prompt = QStringLiteral("Δώστε μία περιγραφή για την βάση σας.\n"
                                    "Η περιγραφή αυτή θα χρησιμοποιηθεί και σαν όνομα της βάσης "
                                    "γι' αυτό φροντίστε να είναι σύντομη και να μην περιέχει "
                                    "τους χαρακτήρες\n"
                                    "/ \\ : * ? \" < > | .");
    const ContentFolder::Name name = ContentFolder::nameFromDescription(MessageService::input(request));
    // An ignored answer ends the command silently, while a refused one is explained to the user
    // first.
    if (name.status == ContentFolder::Name::Status::Ignored)
        return std::nullopt;
    if (name.status == ContentFolder::Name::Status::Refused) {
        inform(QStringLiteral("Η περιγραφή που δώσατε δεν είναι έγκυρη.\nΠροσπαθήστε πάλι."));
        return std::nullopt;
    }
    // A second entry of the same description would replace the first in the catalogue.
    QList<CatalogueEntry> catalogued;
    // The caller's list may be out of date, so the catalogue is read again and both are checked. A
    // failed read is not reported at this point, because AddDB checks the name once more.
    catalogueEntries(catalogued);
    if (isListed(listed, name.description) || isListed(catalogued, name.description)) {
        inform(QStringLiteral("Βάση με όνομα \"") + name.description + QStringLiteral("\" υπάρχει ήδη.\r\n")
            + QStringLiteral("Δώστε ένα διαφορετικό όνομα ώστε να την αναγνωρίζετε."));
        return std::nullopt;
    }

    // The folder is named after the description, but the file name is derived from the number of
    // entries the caller listed: with three listed, databaseFileName receives 3. The lambda lets
    // layOut create the database at the path it has chosen.
    const ContentFolder::Layout layout
        = ContentFolder::layOut(name.folderName, ContentFolder::databaseFileName(int(listed.size())),
            [](const QString &databasePath) { return CreateContentDatabase(databasePath); });
    switch (layout.status) {
    case ContentFolder::LayoutStatus::Created:
        break;
    case ContentFolder::LayoutStatus::DatabaseFailed:
        complain(QStringLiteral("Παρουσιάστηκαν λάθη κατά την\nδημιουργία της βάσης.\n"
                                "Το πρόγραμμα θα προσπαθήσει να αποκαταστήσει τα λάθη."));
        // The error details follow only when the folder could not be removed, since something is
        // then left on disk.
        if (!layout.folderRemoved)
            complain(errorText(layout.errorNumber, layout.errorDescription));
        return std::nullopt;
    case ContentFolder::LayoutStatus::FolderFailed:
    case ContentFolder::LayoutStatus::SubFolderFailed:
        complain(errorText(layout.errorNumber, layout.errorDescription));
        return std::nullopt;
    }

    // The name is checked again in the same locked change that writes the entry: another authoring
    // program may have taken it meanwhile, and its entry must keep its path.
    RegAccess access;
    // Tells a taken description apart from any other failure of AddDB, as the two lead to
    // different messages.
    RegAccess::Clash clash = RegAccess::Clash::None;
    if (!access.AddDB(name.description, layout.databasePath, false, &clash)) {
        // An empty database that no list shows would only block the name: it goes again.
        platform::deleteFolder(layout.folder);
        if (clash == RegAccess::Clash::Description)
            inform(QStringLiteral("Βάση με όνομα \"") + name.description
                + QStringLiteral("\" υπάρχει ήδη.\r\n")
                + QStringLiteral("Δώστε ένα διαφορετικό όνομα ώστε να την αναγνωρίζετε."));
        else
            complain(QStringLiteral("Η νέα βάση δεν καταχωρήθηκε στον κατάλογο των βάσεων δεδομένων:\n")
                + access.lastError() + QStringLiteral("\nΔοκιμάστε ξανά."));
        return std::nullopt;
    }
    return CatalogueEntry { name.description, layout.databasePath };
}

// The entry is found by its description alone; its path is not used and nothing on disk is
// touched.
bool removeFromCatalogue(const CatalogueEntry &entry)
{
    RegAccess access;
    if (!access.DeleteDB(entry.description)) {
        complain(QStringLiteral("Η βάση δεν αφαιρέθηκε από τον κατάλογο των βάσεων δεδομένων:\n")
            + access.lastError());
        return false;
    }
    return true;
}

// Returns nothing: takeDown decides whether the files may go, and the switch only turns its status
// into a message.
void deleteFiles(const CatalogueEntry &entry)
{
    const ContentFolder::TakeDown result = ContentFolder::takeDown(entry.path);
    switch (result.status) {
    case ContentFolder::TakeDownStatus::Removed:
    // A kept folder is treated like a full removal, so the user is told nothing in either case.
    case ContentFolder::TakeDownStatus::FolderKept:
        break;
    case ContentFolder::TakeDownStatus::FolderMissing:
        inform(QStringLiteral("Ο φάκελος της βάσης δεν υπάρχει ή έχει ήδη διαγραφεί"));
        break;
    case ContentFolder::TakeDownStatus::OtherDatabases:
        inform(QStringLiteral("Υπάρχει και άλλη βάση στο φάκελο.\n") + kOwnFilesText);
        break;
    case ContentFolder::TakeDownStatus::InUse:
        // The path is filled in before the closing advice is appended, so arg() works on the first
        // sentence only.
        inform(QStringLiteral("Η βάση «%1» είναι ανοιχτή σε άλλο πρόγραμμα, γι' αυτό δεν διαγράφηκε "
                              "κανένα αρχείο.\n")
                   .arg(entry.path)
            + kOwnFilesText);
        break;
    case ContentFolder::TakeDownStatus::NotAuthored:
        inform(QStringLiteral("Ο φάκελος της βάσης δεν δημιουργήθηκε από το πρόγραμμα.\n") + kOwnFilesText);
        break;
    case ContentFolder::TakeDownStatus::Failed:
        complain(errorText(result.errorNumber, result.errorDescription));
        break;
    }
}

} // namespace CatalogueCommands
