/*
 * Turns what an author types into a folder name, lays out the folder of a content database on
 * disk, and removes it again. Creation makes the folder, then its media subfolders, then the
 * database through a callback. Removal first checks that the folder may go, then deletes the
 * database, the subfolders and at last the folder, if nothing else is in it. Both stop at the
 * first failure and return a structure with a status and error details. Folder comparisons go
 * through one normalised spelling, so different paths to one folder count as equal.
 */
#include "content_db/content_folder.h"

#include "platform/database/deletion_hold.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/file_operations.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

// The sign is put in front separately, because padding a negative number as a whole would place
// zeros before the minus. With the letter P and the extension jpg, 42 gives P0000042.jpg and -42
// gives P-0000042.jpg. An id of more than seven digits is kept whole.
QString NumberedFileName(const QString &letter, qint64 id, const QString &extension)
{
    const QString digits = QString::number(id < 0 ? -id : id).rightJustified(7, QLatin1Char('0'));
    return letter + (id < 0 ? QStringLiteral("-") : QString()) + digits + QLatin1Char('.') + extension;
}

const QString ContentFolder::kActions = QStringLiteral("Actions");
const QString ContentFolder::kPiges = QStringLiteral("Piges");
const QString ContentFolder::kPhotos = QStringLiteral("Photos");
const QString ContentFolder::kPictures = QStringLiteral("Pictures");
const QString ContentFolder::kSounds = QStringLiteral("Sounds");
const QString ContentFolder::kVideos = QStringLiteral("Videos");
const QString ContentFolder::kBuiltInFolderName = QStringLiteral("ormelina");
// Has to stay below the names it lists: static objects of one file are initialised in the order of
// their definition, and a list placed above them would copy strings not yet constructed.
const QStringList ContentFolder::kCreationOrder = { kActions, kPiges, kPhotos, kPictures, kSounds, kVideos };
// Must name the same subfolders as kCreationOrder. One left out here would stay on disk, and
// takeDown() would end with FolderKept.
const QStringList ContentFolder::kRemovalOrder = { kActions, kPhotos, kPictures, kPiges, kSounds, kVideos };
// The characters that Windows does not allow in file names.
const QString ContentFolder::kRemovedCharacters = QStringLiteral("\\/:*?\"<>|");

namespace {

// Only blanks count as the outer space of a description; tabs and other white space stay.
QString withoutOuterBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// The first `count` characters, never ending inside a surrogate pair.
QString firstCharacters(const QString &text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    // If the cut falls between the two halves of a surrogate pair, the first half is dropped too,
    // so the result can be one unit shorter than asked. The test for a positive count keeps the
    // index valid.
    if (count > 0 && text.at(count - 1).isHighSurrogate())
        --count;
    return text.left(count);
}

bool isEmptyFolder(const QString &folder)
{
    // Hidden and system entries count as content. Without these filters a folder holding only such
    // files would look empty, and takeDown() would delete it.
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .isEmpty();
}

} // namespace

ContentFolder::Name ContentFolder::nameFromDescription(const QString &typed)
{
    Name name;
    // The description keeps its full length and all its characters; only the folder name derived
    // from it is cut and filtered.
    name.description = withoutOuterBlanks(typed);
    if (name.description.isEmpty()) {
        name.status = Name::Status::Ignored;
        return name;
    }
    // The cut comes before the removal, so removed characters still use up the limit: two colons
    // among the first kMaxNameCharacters leave a name two characters shorter, with nothing moved
    // up from behind.
    QString folderName = firstCharacters(name.description, kMaxNameCharacters);
    for (const QChar removed : kRemovedCharacters)
        folderName.remove(removed);
    name.folderName = platform::fitFileName(folderName);
    // "." and ".." name folders that exist already, and a name of dots alone is no name for one.
    const bool onlyDots = !name.folderName.isEmpty()
        && std::all_of(
            name.folderName.cbegin(), name.folderName.cend(), [](QChar c) { return c == QLatin1Char('.'); });
    name.status = name.folderName.isEmpty() || onlyDots ? Name::Status::Refused : Name::Status::Accepted;
    // A refused name carries no folder name that a caller could use by mistake.
    if (onlyDots)
        name.folderName.clear();
    return name;
}

QString ContentFolder::databaseFileName(int databasesListed)
{
    // The number comes from the count alone, with no look at the disk: none listed gives
    // ormelina1.sqlite, three listed give ormelina4.sqlite.
    return QStringLiteral("ormelina%1.sqlite").arg(databasesListed + 1);
}

QString ContentFolder::builtInFolder()
{
    return platform::joinPath(platform::authoringFolder(), kBuiltInFolderName);
}

namespace {

// The one spelling of a folder that sameFolder() compares.
QString comparableFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // canonicalFilePath() follows links but returns an empty string for a path that does not
    // exist, so a folder not on disk is compared by its cleaned absolute path.
    const QString canonical = QFileInfo(platform::resolvePath(absolute)).canonicalFilePath();
    return canonical.isEmpty() ? absolute : canonical;
}

} // namespace

bool ContentFolder::sameFolder(const QString &a, const QString &b)
{
    // An empty path equals nothing, not even another empty one, so two unset folders are not taken
    // for the same place.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return platform::equalsIgnoringCase(comparableFolder(a), comparableFolder(b));
}

bool ContentFolder::isUserDatabaseFolder(const QString &databaseFolder)
{
    // Every folder other than the built-in one counts as the user's, and so does an empty path,
    // since sameFolder() is false for it.
    return !sameFolder(databaseFolder, builtInFolder());
}

QString ContentFolder::mediaPath(
    const QString &databaseFolder, const QString &subFolder, const QString &fileName)
{
    // A name that is not a bare file name yields an empty path and is never joined to the folder.
    // Callers have to expect an empty result.
    if (!platform::isBareFileName(fileName))
        return QString();
    return platform::resolvePath(platform::joinPath(platform::joinPath(databaseFolder, subFolder), fileName));
}

ContentFolder::Layout ContentFolder::layOut(const QString &folderName, const QString &databaseFileName,
    const CreateDatabase &createDatabase, const QString &parent)
{
    Layout layout;
    const QString base = parent.isEmpty() ? platform::authoringFolder() : parent;
    layout.folder = platform::joinPath(base, folderName);
    // Copies the error into the result and returns it, so each failing step below can leave in one
    // statement.
    const auto fail = [&layout](LayoutStatus status, const platform::FileResult &result) {
        layout.status = status;
        layout.errorNumber = result.number;
        layout.errorDescription = result.description;
        return layout;
    };

    // Both names are checked before anything is created, so a bad database name leaves no folder
    // behind.
    if (!platform::isBareFileName(folderName) || !platform::isBareFileName(databaseFileName))
        return fail(LayoutStatus::FolderFailed,
            { platform::kErrorBadFileName, platform::errorDescription(platform::kErrorBadFileName),
                layout.folder });
    // The authoring program's own folder is ours to make on first use.
    QDir().mkpath(base);
    // Names that differ only in letter case would name one folder for the authors' eyes (and on
    // the file systems they know), so such a folder counts as existing.
    if (platform::existsIgnoringCase(layout.folder))
        return fail(LayoutStatus::FolderFailed,
            { platform::kErrorFileExists, platform::errorDescription(platform::kErrorFileExists),
                layout.folder });
    if (const platform::FileResult made = platform::createFolder(layout.folder); !made.ok())
        return fail(LayoutStatus::FolderFailed, made);
    // A failure here returns at once, with the folder and the subfolders made so far still on
    // disk; only a database failure below removes them.
    for (const QString &subFolder : kCreationOrder) {
        if (const platform::FileResult made
            = platform::createFolder(platform::joinPath(layout.folder, subFolder));
            !made.ok())
            return fail(LayoutStatus::SubFolderFailed, made);
    }

    layout.databasePath = platform::joinPath(layout.folder, databaseFileName);
    // A missing callback is treated like one that failed. In both cases the new folder is removed
    // again, so that the same name can be used for another try.
    if (!createDatabase || !createDatabase(layout.databasePath)) {
        const platform::FileResult removed = platform::deleteFolder(layout.folder);
        layout.status = LayoutStatus::DatabaseFailed;
        // The status stays DatabaseFailed whether or not the removal works. The error fields are
        // filled only when the removal fails, and then describe that failure and not the one of
        // the database.
        layout.folderRemoved = removed.ok();
        if (!removed.ok()) {
            layout.errorNumber = removed.number;
            layout.errorDescription = removed.description;
        }
        return layout;
    }
    layout.status = LayoutStatus::Created;
    return layout;
}

bool ContentFolder::isDatabaseFileName(const QString &fileName)
{
    // The case of the letters does not matter, so X.SQLITE counts. The engine's side files do not:
    // the extension of a.sqlite-wal is sqlite-wal.
    return platform::equalsIgnoringCase(platform::extensionName(fileName), QStringLiteral("sqlite"));
}

QStringList ContentFolder::otherDatabaseFiles(const QString &folder, const QString &databasePath)
{
    QStringList others;
    // Hidden and system files are listed too, so that takeDown() notices another database even
    // when it is not normally visible.
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &file : files) {
        const QString path = platform::joinPath(folder, file);
        // The database itself is left out by comparing files and not names, so a different
        // spelling of its path does not make it another database.
        if (isDatabaseFileName(file) && QFileInfo(path).isFile() && !platform::isSameFile(path, databasePath))
            others << file;
    }
    return others;
}

// Every check that can refuse the removal, including the one for a database in use, comes before
// the first deletion; a refused folder is left untouched. Later failures stop at the step that
// failed and undo nothing, but steps whose target is already gone are skipped, so a further call
// can carry on.
ContentFolder::TakeDown ContentFolder::takeDown(const QString &databasePath, const QString &authoringFolder)
{
    TakeDown takeDown;
    takeDown.folder = platform::parentFolder(databasePath);
    const auto finish = [&takeDown](TakeDownStatus status) {
        takeDown.status = status;
        return takeDown;
    };
    const auto fail = [&takeDown](const platform::FileResult &result) {
        takeDown.status = TakeDownStatus::Failed;
        takeDown.errorNumber = result.number;
        takeDown.errorDescription = result.description;
        takeDown.errorPath = result.path;
        return takeDown;
    };

    const QFileInfo folderInfo(takeDown.folder);
    if (takeDown.folder.isEmpty() || !folderInfo.isDir())
        return finish(TakeDownStatus::FolderMissing);

    // Only a folder the authoring program made: directly under its own folder, not a link to
    // somewhere else, and never the built-in database's folder.
    const QString base = authoringFolder.isEmpty() ? platform::authoringFolder() : authoringFolder;
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    const QString canonicalFolder = folderInfo.canonicalFilePath();
    // The link test uses the path as given, because the canonical one has already been resolved.
    // With the base /a/base, the folder /a/base/myth passes, while /a/base itself, /a/base/myth/x
    // and /a/base/Ormelina are refused. An empty canonical path means that the folder does not
    // exist.
    if (folderInfo.isSymLink() || canonicalBase.isEmpty() || canonicalFolder.isEmpty()
        || platform::parentFolder(canonicalFolder) != canonicalBase
        || platform::equalsIgnoringCase(platform::fileName(canonicalFolder), kBuiltInFolderName))
        return finish(TakeDownStatus::NotAuthored);

    // Another database in the folder may use the same media subfolders, so nothing is deleted.
    if (!otherDatabaseFiles(takeDown.folder, databasePath).isEmpty())
        return finish(TakeDownStatus::OtherDatabases);

    const QFileInfo databaseInfo(databasePath);
    // isFile() follows links and is false for one whose target is gone. The separate link test
    // makes sure that such a link is deleted too; otherwise it would keep the folder from becoming
    // empty.
    if (databaseInfo.isFile() || databaseInfo.isSymLink()) {
        // Declared outside the inner block so that the hold lasts while the database and its side
        // files are deleted. It ends before the subfolders are removed.
        std::unique_ptr<platform::DatabaseDeletionHold> hold;
        if (databaseInfo.isFile()) {
            platform::DbError why;
            hold = platform::DatabaseDeletionHold::take(databasePath, &why);
            if (!hold) {
                takeDown.errorNumber = why.number;
                takeDown.errorDescription = why.description;
                takeDown.errorPath = databasePath;
                // A file in use gets a status of its own, so the caller can tell it from other
                // errors; the error fields are filled in either case.
                return finish(why.number == platform::dberr::FileInUse ? TakeDownStatus::InUse
                                                                       : TakeDownStatus::Failed);
            }
        }
        if (const platform::FileResult removed = platform::deleteFile(databasePath); !removed.ok())
            return fail(removed);
        // What the engine left beside the file belongs to no other database.
        for (const QString &suffix :
            { QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm") }) {
            // The suffix follows the full name, as in ormelina1.sqlite-wal. Side files that are
            // absent are skipped.
            const QString side = databasePath + suffix;
            if (!QFileInfo(side).isFile())
                continue;
            if (const platform::FileResult removed = platform::deleteFile(side); !removed.ok())
                return fail(removed);
        }
    }
    for (const QString &subFolder : kRemovalOrder) {
        const QString path = platform::resolvePath(platform::joinPath(takeDown.folder, subFolder));
        const QFileInfo info(path);
        // A subfolder that is absent is no error, so a partly made folder can be taken down as
        // well.
        if (!info.isDir())
            continue;
        if (const platform::FileResult removed = platform::deleteFolder(path); !removed.ok())
            return fail(removed);
    }
    // Anything that is neither the database nor one of the known subfolders is kept, and the
    // folder with it. The database and the subfolders are gone by then, which is why this is a
    // status of its own and not a failure.
    if (!isEmptyFolder(takeDown.folder))
        return finish(TakeDownStatus::FolderKept);
    if (const platform::FileResult removed = platform::deleteFolder(takeDown.folder); !removed.ok())
        return fail(removed);
    return finish(TakeDownStatus::Removed);
}
