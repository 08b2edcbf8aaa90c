#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The name of a file copied into a content folder: the kind letter, the owning row's id in at least
// seven digits (zero-padded, never cut), a dot and the extension. The database field holds this bare
// name. Letters: "A" worksheet document (Actions), "R" written source text (Piges), "P" source
// picture (Pictures) or glossary picture (Photos), "C" comment picture (Photos), "S" glossary sound
// (Sounds), "V" glossary video (Videos).
QString NumberedFileName(const QString &letter, qint64 id, const QString &extension);

// The folder of an authored content database, directly under the authoring program's folder: the
// database file "ormelina<N>.sqlite" and six sub-folders for the files its rows name. The built-in
// database lives in the folder "ormelina" there and is never laid out or taken down here.
class ContentFolder
{
public:
    static const QString kActions;
    static const QString kPiges;
    static const QString kPhotos;
    static const QString kPictures;
    static const QString kSounds;
    static const QString kVideos;
    static const QString kBuiltInFolderName; // "ormelina"
    // The order the sub-folders are made in, and the order they are deleted in.
    static const QStringList kCreationOrder;
    static const QStringList kRemovalOrder;
    // Characters a folder name drops, in the order they are removed.
    static const QString kRemovedCharacters;
    static constexpr int kMaxNameCharacters = 250;

    // The folder name made from the description an author typed.
    struct Name
    {
        enum class Status {
            Ignored, // blank: the command ends with no message
            Refused, // nothing left once the forbidden characters are gone, or only dots
            Accepted,
        };
        Status status = Status::Ignored;
        QString description; // the typed text without outer blanks: what the catalogue keeps
        QString folderName; // first 250 characters, forbidden characters removed, fitted to the file system
    };
    static Name nameFromDescription(const QString &typed);

    // "ormelina" + (databasesListed + 1) + ".sqlite".
    static QString databaseFileName(int databasesListed);

    // The built-in database's folder: "ormelina" under the authoring program's folder.
    static QString builtInFolder();
    // A database is a user database (its rows' files are deleted with the rows) when its folder is
    // not the built-in folder, compared as sameFolder() compares.
    static bool isUserDatabaseFolder(const QString &databaseFolder);
    // Whether two paths name one folder: each made absolute, found without regard to letter case
    // and with links resolved where it exists, then compared letter case aside. An empty path names
    // no folder.
    static bool sameFolder(const QString &a, const QString &b);

    // Where a reader finds a file that a database field names: the database's folder, the sub-folder
    // and the name, each found without regard to letter case. Empty when the field is not a bare
    // file name (such a file counts as missing).
    static QString mediaPath(
        const QString &databaseFolder, const QString &subFolder, const QString &fileName);

    // Creating a new content folder.
    enum class LayoutStatus {
        Created,
        FolderFailed, // the folder exists already (also in another letter case) or cannot be made
        SubFolderFailed, // a sub-folder cannot be made; the folder and earlier sub-folders stay
        DatabaseFailed, // the database could not be created; the new folder is deleted again
    };
    struct Layout
    {
        LayoutStatus status = LayoutStatus::FolderFailed;
        QString folder;
        QString databasePath;
        int errorNumber = 0; // 58 for a folder that exists already (see platform::FileResult)
        QString errorDescription;
        bool folderRemoved = false; // after DatabaseFailed: whether the new folder is gone again
    };
    // Creates the database file at the path it is given; true on success. It shows its own error.
    using CreateDatabase = std::function<bool(const QString &databasePath)>;
    // Makes the folder `folderName` under `parent` (made first when missing), its six sub-folders in
    // order, then has createDatabase build the database in it; on failure of that step deletes the new
    // folder with its contents (read-only files are not forced).
    static Layout layOut(const QString &folderName, const QString &databaseFileName,
        const CreateDatabase &createDatabase, const QString &parent = QString());

    // Taking a content folder down, after its catalogue entry was removed.
    enum class TakeDownStatus {
        Removed, // the database file, the sub-folders and the folder are gone
        FolderKept, // the database file and sub-folders are gone; other things keep the folder
        FolderMissing, // the folder does not exist
        NotAuthored, // not a folder the authoring program made: nothing is deleted
        OtherDatabases, // the folder holds a database file besides the entry's own: nothing is deleted
        InUse, // another program has the database open: nothing is deleted
        Failed, // a deletion failed; what was deleted before it stays deleted
    };
    struct TakeDown
    {
        TakeDownStatus status = TakeDownStatus::Failed;
        QString folder;
        int errorNumber = 0;
        QString errorDescription;
        QString errorPath;
    };
    // Deletes the database file, then each of the six sub-folders that exists (in kRemovalOrder) with
    // everything in it, then the folder when nothing is left in it. Only a folder directly under the
    // authoring program's folder, other than the built-in one, is touched, and nothing outside it.
    // A folder that holds another database file keeps everything, as the sub-folders may hold that
    // database's files too. The database file is deleted only while no other program has it open
    // (platform::DatabaseDeletionHold), with the engine's side files it leaves; errorNumber and
    // errorDescription then say why it was refused.
    static TakeDown takeDown(const QString &databasePath, const QString &authoringFolder = QString());

    // Whether a file name is that of a database file: the extension "sqlite" in any letter case. The
    // engine's side files ("-journal", "-wal", "-shm") go with their database and count as none.
    static bool isDatabaseFileName(const QString &fileName);
    // The names of the database files directly in `folder` other than the file `databasePath` names
    // (itself or a link to it), in name order. Every one of them counts when `databasePath` names no
    // file: a database that was renamed and registered again uses the folder under its new name. A
    // link that leads nowhere is no database.
    static QStringList otherDatabaseFiles(const QString &folder, const QString &databasePath);
};
