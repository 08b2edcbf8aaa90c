#include "content_db/content_folder.h"

#include "platform/database/database.h"
#include "platform/database/deletion_hold.h"
#include "platform/files/paths.h"
#include "tests/support/content_test_support.h"
#include "tests/support/db_test_support.h"
#include "tests/support/forked_child.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

using Status = ContentFolder::Name::Status;
using platform::joinPath;

namespace {

// Makes missing parent folders too, so a test creates a folder by writing a file inside it. An
// existing file is replaced. The assertion leaves this helper but not the calling test.
void write(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(platform::parentFolder(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone; isSymLink() makes such a
    // link count as present.
    return info.exists() || info.isSymLink();
}

// Lists one level only, so the contents of sub-folders need their own check. Hidden brings in dot
// files and System brings in broken links, which would otherwise go unnoticed. A folder that does
// not exist gives an empty set.
QSet<QString> entriesOf(const QString &folder)
{
    const QStringList list
        = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return QSet<QString>(list.cbegin(), list.cend());
}

const QSet<QString> kSixSubFolders = { "Actions", "Piges", "Photos", "Pictures", "Sounds", "Videos" };

// A content folder as the create command leaves it, with a file in each sub-folder.
QString makeContentFolder(
    const QString &authoring, const QString &name, const QString &database = "ormelina2.sqlite")
{
    const QString folder = joinPath(authoring, name);
    // One byte is no real database, but it is enough for tests that depend on names and places
    // alone.
    write(joinPath(folder, database));
    // The first letter gives A0000001.bin in Actions, but P0000001.bin in Photos, Pictures and
    // Piges alike.
    for (const QString &sub : kSixSubFolders)
        write(folder + "/" + sub + "/" + sub.left(1) + "0000001.bin");
    return folder;
}

} // namespace

// Covers the two results of one typed text: the description, which is trimmed but keeps its
// punctuation, and the folder name, which loses the nine characters below. In the first case the
// slash goes while the blanks on both its sides stay, which leaves two blanks in the folder name.
TEST(ContentFolderName, FromTheTypedDescription)
{
    const QString nine = "\\/:*?\"<>|";
    // The cut to 250 characters comes before the stripping: 249 x and a colon fill the 250, and
    // losing the colon leaves 249, where the other order would have let one y in. The byte limit
    // is separate: 127 betas of two bytes each make 254 bytes, and one more would make 256.
    const struct
    {
        const char *what;
        QString typed;
        Status status;
        QString description;
        QString folderName;
    } cases[] = {
        { "colon, slash and question mark", "  Η βάση: μου / πρώτη?  ", Status::Accepted,
            "Η βάση: μου / πρώτη?", "Η βάση μου  πρώτη" },
        { "each of the nine", "a\\b/c:d*e?f\"g<h>i|j", Status::Accepted, "a\\b/c:d*e?f\"g<h>i|j",
            "abcdefghij" },
        { "dots and other characters stay", "v1.2 (τελική); #3 = 'ok'.", Status::Accepted,
            "v1.2 (τελική); #3 = 'ok'.", "v1.2 (τελική); #3 = 'ok'." },
        { "300 characters", QString(300, QLatin1Char('a')), Status::Accepted, QString(300, QLatin1Char('a')),
            QString(250, QLatin1Char('a')) },
        { "cut before stripping", QString(249, QLatin1Char('x')) + ":" + QString(10, QLatin1Char('y')),
            Status::Accepted, QString(249, QLatin1Char('x')) + ":" + QString(10, QLatin1Char('y')),
            QString(249, QLatin1Char('x')) },
        { "Greek beyond the file system's limit", QString(300, QChar(0x03B2)), Status::Accepted,
            QString(300, QChar(0x03B2)), QString(127, QChar(0x03B2)) },
        { "only the nine", nine, Status::Refused, nine, "" },
        { "question marks", "???", Status::Refused, "???", "" },
        { "only dots", "...", Status::Refused, "...", "" },
        { "dots once the nine are gone", ".?.", Status::Refused, ".?.", "" },
        { "dots around a name", "..α..", Status::Accepted, "..α..", "..α.." },
        { "only blanks", "     ", Status::Ignored, "", "" },
        { "nothing", "", Status::Ignored, "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ContentFolder::Name name = ContentFolder::nameFromDescription(c.typed);
        EXPECT_EQ(name.status, c.status);
        EXPECT_EQ(name.description, c.description);
        // A name that is not accepted must come with an empty folder name, so a caller cannot
        // create a folder from it by mistake.
        EXPECT_EQ(name.folderName, c.status == Status::Accepted ? c.folderName : QString());
        // Both limits are checked for each case because either can be the tighter one: plain
        // letters reach the character limit first, Greek letters the byte limit.
        EXPECT_LE(name.folderName.size(), ContentFolder::kMaxNameCharacters);
        EXPECT_LE(name.folderName.toUtf8().size(), platform::kMaxFileNameBytes);
    }
}

// The argument is a count and the name carries the next number, so an empty list starts at
// ormelina1.
TEST(ContentFolderName, DatabaseFileNameCountsTheListedDatabases)
{
    EXPECT_EQ(ContentFolder::databaseFileName(0), "ormelina1.sqlite");
    EXPECT_EQ(ContentFolder::databaseFileName(3), "ormelina4.sqlite");
    EXPECT_EQ(ContentFolder::databaseFileName(41), "ormelina42.sqlite");
}

// Seven digits is a minimum width: 42 is padded to 0000042, while the eight digits of 12345678
// stay whole, since cutting them would let two ids share one file. The extension keeps the letter
// case it was given.
TEST(NumberedFileNames, PadToSevenDigitsAndNeverCut)
{
    const struct
    {
        QString letter;
        qint64 id;
        QString extension;
        QString name;
    } cases[] = {
        { "P", 42, "jpg", "P0000042.jpg" },
        { "S", 7, "wav", "S0000007.wav" },
        { "R", 1, "rtf", "R0000001.rtf" },
        { "A", 3, "docx", "A0000003.docx" },
        { "C", 1234567, "JPEG", "C1234567.JPEG" },
        { "P", 12345678, "jpg", "P12345678.jpg" },
        { "V", 2147483647, "avi", "V2147483647.avi" },
        { "P", 0, "bmp", "P0000000.bmp" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberedFileName(c.letter, c.id, c.extension), c.name);
}

TEST(ContentFolderReaders, FindFilesWithoutRegardToLetterCase)
{
    const QString folder = testenv::freshDir("readers");
    write(folder + "/Piges/R0000001.rtf");
    write(folder + "/Photos/P0000002.jpg");
    // A sub-folder is found in any letter case and returned as it is spelled on disk. A missing
    // file still gets a path, so a result says nothing about existence. An empty result means the
    // name was refused: "../Photos/P0000002.jpg" does exist, but it leads out of the sub-folder.
    const struct
    {
        QString subFolder, fileName, found;
    } cases[] = {
        { "piges", "R0000001.rtf", folder + "/Piges/R0000001.rtf" },
        { "photos", "P0000002.jpg", folder + "/Photos/P0000002.jpg" },
        { "Photos", "missing.jpg", folder + "/Photos/missing.jpg" },
        { "Piges", "../Photos/P0000002.jpg", "" },
        { "Piges", "..", "" },
        { "Piges", "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContentFolder::mediaPath(folder, c.subFolder, c.fileName), c.found)
            << c.fileName.toStdString();
}

TEST(ContentFolderReaders, OnlyTheBuiltInFolderIsNotAUserDatabase)
{
    // isUserDatabaseFolder() takes no authoring folder as an argument, so this test has to work in
    // the program's own one instead of a fresh directory.
    const QString authoring = platform::authoringFolder();
    // The built-in folder must be recognised however it is reached: in other letters, with a
    // trailing slash, through ".." or through a link. A folder inside it, or one of the same name
    // elsewhere, is not the built-in one.
    const struct
    {
        QString folder;
        bool user;
    } cases[] = {
        { authoring + "/ormelina", false }, { authoring + "/ORMELINA", false },
        { authoring + "/ormelina/", false }, { authoring + "/Η βάση μου/../ormelina", false },
        { authoring + "/link to built-in", false }, { authoring + "/ormelina/sub", true },
        { authoring + "/Η βάση μου", true }, { "/elsewhere/ormelina", true },
        { "ormelina", true }, // relative to the working folder, which is not the authoring folder
    };
    // These must exist before the loop, because the paths through ".." and through the link can
    // only be resolved on disk.
    QDir().mkpath(authoring + "/ormelina");
    QDir().mkpath(authoring + "/Η βάση μου");
    QFile::link(authoring + "/ormelina", authoring + "/link to built-in");
    for (const auto &c : cases)
        EXPECT_EQ(ContentFolder::isUserDatabaseFolder(c.folder), c.user) << c.folder.toStdString();
    // Two unset paths must not count as the same folder, or a missing path would match another
    // missing path.
    EXPECT_FALSE(ContentFolder::sameFolder(QString(), QString()));
    // The authoring folder is shared with other tests, so the link must not stay behind in it.
    QFile::remove(authoring + "/link to built-in");
}

TEST(ContentFolderLayout, MakesTheFolderTheSixSubFoldersAndTheDatabase)
{
    // The authoring folder itself does not exist yet, so layOut() has to make it as well.
    const QString authoring = testenv::freshDir("layout") + "/not yet made";
    QString askedFor;
    QSet<QString> presentWhenAsked;
    const ContentFolder::Layout layout = ContentFolder::layOut(
        "Η βάση μου  πρώτη", ContentFolder::databaseFileName(3),
        [&](const QString &path) {
            // The callback records what is on disk at the moment it is called. This proves the
            // order: all six sub-folders are there before the database is asked for, and nothing
            // else is.
            askedFor = path;
            presentWhenAsked = entriesOf(platform::parentFolder(path));
            write(path, "database");
            return true;
        },
        authoring);

    EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::Created);
    EXPECT_EQ(layout.folder, authoring + "/Η βάση μου  πρώτη");
    EXPECT_EQ(layout.databasePath, layout.folder + "/ormelina4.sqlite");
    EXPECT_EQ(askedFor, layout.databasePath);
    EXPECT_EQ(presentWhenAsked, kSixSubFolders);
    EXPECT_EQ(entriesOf(layout.folder), kSixSubFolders + QSet<QString> { "ormelina4.sqlite" });
    // The creation order is compared as a set, so this holds its members to the six names but
    // leaves their sequence open.
    EXPECT_EQ(QSet<QString>(ContentFolder::kCreationOrder.cbegin(), ContentFolder::kCreationOrder.cend()),
        kSixSubFolders);
}

// Leaves out the last argument. As the folder lands in the shared authoring folder, one of the
// same name already there would turn Created into FolderFailed.
TEST(ContentFolderLayout, UsesTheAuthoringFolderByDefault)
{
    const ContentFolder::Layout layout
        = ContentFolder::layOut("Προεπιλογή", "ormelina1.sqlite", [](const QString &path) {
              write(path);
              return true;
          });
    EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::Created);
    EXPECT_EQ(layout.folder, platform::authoringFolder() + "/Προεπιλογή");
}

TEST(ContentFolderLayout, AnExistingNameChangesNothing)
{
    const QString authoring = testenv::freshDir("layout-exists");
    write(authoring + "/Υπάρχει/mine.txt", "mine");
    write(authoring + "/ένα αρχείο", "file");
    // A name is taken whether a folder or a plain file has it, and in any letter case, accented
    // Greek capitals included.
    const QString names[] = { "Υπάρχει", "ΥΠΆΡΧΕΙ", "υπάρχει", "ένα αρχείο", "ΈΝΑ ΑΡΧΕΊΟ" };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        bool called = false;
        // The callback would set `called`, so the check below shows that the refusal comes before
        // any database is asked for.
        const ContentFolder::Layout layout = ContentFolder::layOut(
            name, "ormelina1.sqlite", [&](const QString &) { return called = true; }, authoring);
        EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::FolderFailed);
        EXPECT_EQ(layout.errorNumber, 58);
        EXPECT_FALSE(layout.errorDescription.isEmpty());
        EXPECT_FALSE(called);
    }
    // A folder made under another spelling of the name would show up here as an additional entry.
    EXPECT_EQ(entriesOf(authoring), (QSet<QString> { "Υπάρχει", "ένα αρχείο" }));
    EXPECT_EQ(entriesOf(authoring + "/Υπάρχει"), QSet<QString> { "mine.txt" });
}

TEST(ContentFolderLayout, AFailedDatabaseTakesTheNewFolderAway)
{
    const QString authoring = testenv::freshDir("layout-fails");
    const ContentFolder::Layout layout = ContentFolder::layOut(
        "Αποτυχία", "ormelina1.sqlite",
        [](const QString &path) {
            // Leaves a partial file behind before reporting failure, so the clean-up has to remove
            // more than empty folders.
            write(path, "half a database");
            return false;
        },
        authoring);
    EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::DatabaseFailed);
    EXPECT_TRUE(layout.folderRemoved);
    EXPECT_FALSE(present(authoring + "/Αποτυχία"));
    EXPECT_TRUE(entriesOf(authoring).isEmpty());
}

TEST(ContentFolderLayout, TheCleanUpDoesNotForceReadOnlyFiles)
{
    const QString authoring = testenv::freshDir("layout-readonly");
    const ContentFolder::Layout layout = ContentFolder::layOut(
        "Κλειδωμένη", "ormelina1.sqlite",
        [](const QString &path) {
            write(path);
            // On Unix a file's own mode does not prevent its deletion, because the folder's mode
            // decides that. The refusal expected below must therefore come from the clean-up
            // looking at the file's permissions itself.
            QFile::setPermissions(path, QFile::ReadOwner);
            return false;
        },
        authoring);
    // The status still tells of the database's failure, which came first; the error number belongs
    // to the clean-up that followed.
    EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::DatabaseFailed);
    EXPECT_FALSE(layout.folderRemoved);
    EXPECT_EQ(layout.errorNumber, 70);
    EXPECT_TRUE(present(layout.databasePath));
}

TEST(ContentFolderLayout, RefusesANameThatIsNotOneFolder)
{
    const QString authoring = testenv::freshDir("layout-bad-name");
    // An empty name and "." would mean the authoring folder itself, ".." its parent, and "a/b" two
    // levels. The callback reports success, so that the name alone can cause the failure.
    for (const QString &name : { QString(""), QString("."), QString(".."), QString("a/b") }) {
        const ContentFolder::Layout layout = ContentFolder::layOut(
            name, "ormelina1.sqlite", [](const QString &) { return true; }, authoring);
        EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::FolderFailed) << name.toStdString();
    }
    EXPECT_TRUE(entriesOf(authoring).isEmpty());
}

// takeDown() is given the path of the database file and works out the folder from it.
TEST(ContentFolderTakeDown, DeletesTheDatabaseTheSubFoldersAndTheEmptyFolder)
{
    const QString authoring = testenv::freshDir("takedown");
    const QString folder = makeContentFolder(authoring, "Η βάση μου");
    const ContentFolder::TakeDown result = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
    EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::Removed);
    EXPECT_EQ(result.folder, folder);
    EXPECT_FALSE(present(folder));
}

// The database and the six sub-folders go in each of these cases, and what is not part of the
// standard layout stays. FolderKept is thus a removal that was carried out, not a refusal.
TEST(ContentFolderTakeDown, WhatTheAuthorAddedKeepsTheFolder)
{
    const struct
    {
        const char *what;
        QString extra;
        bool isFolder;
    } cases[] = {
        { "a file", "σημειώσεις.txt", false },
        { "a hidden file", ".notes", false },
        { "a folder of its own", "Extra", true },
        { "a backup that is not a database", "ormelina2.sqlite.bak", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case asks for the directory again, so that nothing kept by the case before is
        // counted in this one.
        const QString authoring = testenv::freshDir("takedown-kept");
        const QString folder = makeContentFolder(authoring, "Βάση");
        if (c.isFolder)
            write(folder + "/" + c.extra + "/inside");
        else
            write(folder + "/" + c.extra);
        const ContentFolder::TakeDown result
            = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::FolderKept);
        EXPECT_EQ(entriesOf(folder), QSet<QString> { c.extra });
    }
}

// The additional files hold a single byte, so it is the .sqlite ending, in any letter case, that
// marks them as databases. One of them is enough to stop the removal before the first deletion.
TEST(ContentFolderTakeDown, AnotherDatabaseInTheFolderStopsEverything)
{
    const QString others[] = { "ormelina3.sqlite", "ORMELINA3.SQLITE", "copy.SQLite" };
    for (const QString &other : others) {
        SCOPED_TRACE(other.toStdString());
        const QString authoring = testenv::freshDir("takedown-others");
        const QString folder = makeContentFolder(authoring, "Βάση");
        write(folder + "/" + other);
        const QSet<QString> before = entriesOf(folder);
        const ContentFolder::TakeDown result
            = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::OtherDatabases);
        EXPECT_EQ(entriesOf(folder), before);
        // entriesOf() does not look into sub-folders, so the contents of one are checked as well.
        EXPECT_EQ(entriesOf(folder + "/Photos"), QSet<QString> { "P0000001.bin" });
    }
}

// A folder qualifies when it lies directly in the authoring folder, is no link and is not the
// built-in one. Each path below breaks one of these conditions, and each must leave its database
// where it was.
TEST(ContentFolderTakeDown, TouchesOnlyFoldersTheAuthoringProgramMade)
{
    const QString authoring = testenv::freshDir("takedown-authored");
    const QString elsewhere = testenv::freshDir("elsewhere");
    const QString outside = makeContentFolder(elsewhere, "Ξένη");
    const QString builtIn = makeContentFolder(authoring, "ormelina", "ormelina.sqlite");
    // Stands beside "ormelina" as a second folder, which needs a file system that tells letter
    // cases apart.
    const QString builtInOtherCase = makeContentFolder(authoring, "ORMELINA", "ormelina.sqlite");
    // Lies inside the authoring folder but one level too deep.
    const QString nested = makeContentFolder(authoring + "/Βάση", "Υποφάκελος");
    QFile::link(outside, authoring + "/Σύνδεσμος");
    // A second name for a folder that is the authoring program's own: removing through it would
    // empty that folder under another name.
    const QString target = makeContentFolder(authoring, "Στόχος");
    QFile::link(target, authoring + "/Άλλο όνομα");

    const QString databases[] = {
        outside + "/ormelina2.sqlite", builtIn + "/ormelina.sqlite", builtInOtherCase + "/ormelina.sqlite",
        nested + "/ormelina2.sqlite", authoring + "/Σύνδεσμος/ormelina2.sqlite",
        authoring + "/Άλλο όνομα/ormelina2.sqlite",
        authoring + "/ormelina2.sqlite", // a database lying in the authoring folder itself
    };
    // The parent of this database is the authoring folder, so accepting it would put all the other
    // content folders at risk.
    write(authoring + "/ormelina2.sqlite");
    for (const QString &database : databases) {
        SCOPED_TRACE(database.toStdString());
        const ContentFolder::TakeDown result = ContentFolder::takeDown(database, authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::NotAuthored);
        EXPECT_TRUE(present(database));
    }
    // Seven entries are the database and the six sub-folders, so none of the folders lost
    // anything, including those reached through links.
    for (const QString &folder : { outside, builtIn, builtInOtherCase, nested, target })
        EXPECT_EQ(entriesOf(folder).size(), 7) << folder.toStdString();
}

TEST(ContentFolderTakeDown, AMissingFolderIsReported)
{
    const QString authoring = testenv::freshDir("takedown-missing");
    write(authoring + "/plain file");
    // There are three ways to have no folder: it does not exist, a plain file stands in its place,
    // or the path is a bare file name.
    for (const QString &path : { authoring + "/Δεν υπάρχει/ormelina1.sqlite",
             authoring + "/plain file/x.sqlite", QString("ormelina1.sqlite") }) {
        const ContentFolder::TakeDown result = ContentFolder::takeDown(path, authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::FolderMissing) << path.toStdString();
    }
}

// Parts that are already gone count as removed, so a removal that stopped halfway can be run again
// to its end.
TEST(ContentFolderTakeDown, AMissingDatabaseFileOrSubFolderIsSkipped)
{
    const QString authoring = testenv::freshDir("takedown-partial");
    const QString folder = makeContentFolder(authoring, "Μισή");
    QFile::remove(folder + "/ormelina2.sqlite");
    QDir(folder + "/Sounds").removeRecursively();
    EXPECT_EQ(ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring).status,
        ContentFolder::TakeDownStatus::Removed);
    EXPECT_FALSE(present(folder));
}

TEST(ContentFolderTakeDown, FindsSubFoldersInAnyLetterCase)
{
    const QString authoring = testenv::freshDir("takedown-case");
    const QString folder = authoring + "/Πεζά";
    write(folder + "/ormelina1.sqlite");
    write(folder + "/photos/P0000001.jpg");
    write(folder + "/PIGES/R0000001.rtf");
    // Had either sub-folder been missed because of its letters, it would have stayed behind and
    // the result would be FolderKept.
    EXPECT_EQ(ContentFolder::takeDown(folder + "/ormelina1.sqlite", authoring).status,
        ContentFolder::TakeDownStatus::Removed);
}

TEST(ContentFolderTakeDown, NeverFollowsALinkOutOfTheFolder)
{
    const QString authoring = testenv::freshDir("takedown-links");
    const QString outside = testenv::freshDir("outside");
    write(outside + "/keep.jpg");
    const QString folder = makeContentFolder(authoring, "Συνδέσεις");
    // The real Photos has to go first, since QFile::link() does not replace an existing name. One
    // link then stands in for a whole sub-folder and the other lies inside one, the two places
    // where a recursive deletion could wander out.
    QDir(folder + "/Photos").removeRecursively();
    QFile::link(outside, folder + "/Photos");
    QFile::link(outside, folder + "/Videos/more");

    EXPECT_EQ(ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring).status,
        ContentFolder::TakeDownStatus::Removed);
    EXPECT_FALSE(present(folder));
    // The links themselves are deleted while the folder they point to keeps its file.
    EXPECT_TRUE(present(outside + "/keep.jpg"));
}

TEST(ContentFolderTakeDown, StopsAtAReadOnlyFileKeepingWhatWasDeleted)
{
    const QString authoring = testenv::freshDir("takedown-readonly");
    const QString folder = makeContentFolder(authoring, "Κλειδωμένη");
    // Photos comes second among the sub-folders, so stopping there shows both what was deleted
    // before it and what was left untouched after it.
    QFile::setPermissions(folder + "/Photos/P0000001.bin", QFile::ReadOwner);

    const ContentFolder::TakeDown result = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
    // A failure partway is not rolled back. The error path names the very file that stopped the
    // removal, so the user can be told which one it was.
    EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::Failed);
    EXPECT_EQ(result.errorNumber, 70);
    EXPECT_EQ(result.errorPath, folder + "/Photos/P0000001.bin");
    // The database and Actions went first; Photos stopped it before Pictures, Piges, Sounds, Videos.
    EXPECT_EQ(entriesOf(folder), (QSet<QString> { "Photos", "Pictures", "Piges", "Sounds", "Videos" }));
    EXPECT_TRUE(present(folder + "/Photos/P0000001.bin"));
}

namespace {

// A content folder whose database is a real one, made by our own creation routine, with a theme in
// it and a file in each sub-folder.
QString makeContentFolderWithDatabase(const QString &authoring, const QString &name)
{
    const QString folder = makeContentFolder(authoring, name);
    // The one-byte file goes first, so that the creation routine starts with nothing at that path.
    QFile::remove(folder + "/ormelina2.sqlite");
    const QString database = contenttest::createContentDatabase(folder, "ormelina2.sqlite");
    // ContentRows is a temporary that ends with this statement. The tests expecting Removed rely
    // on no connection being left open by this helper.
    contenttest::ContentRows(database).exec("INSERT INTO Themes (Theme) VALUES ('Πρώτο θέμα')");
    return folder;
}

// Gives -1 when the database cannot be opened, which keeps that failure apart from 0, a database
// without such a theme.
int themesNamed(const QString &database, const QString &name)
{
    auto opened = platform::Database::open(database, platform::OpenMode::ReadOnly);
    return opened ? dbtest::scalar(*opened, "SELECT count(*) FROM Themes WHERE Theme = ?", { name }).toInt()
                  : -1;
}

// The plain sqlite3 program with the database open: it runs the statements it is given and waits,
// the file still open, for more until it goes.
class PlainClient
{
public:
    PlainClient(const QString &database, const QByteArray &statements)
    {
        m_process.start(QStandardPaths::findExecutable("sqlite3"), { database });
        // When the program does not start, m_ready stays false and ready() reports it to the test.
        if (!m_process.waitForStarted(30000))
            return;
        run(statements);
    }
    ~PlainClient()
    {
        // End of input makes the shell quit by itself and close the database. Waiting for that
        // matters, because the test tries the removal again right after the client is gone;
        // killing it is the last resort.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }
    // Runs the statements and waits until they have run; false when the program failed them.
    bool run(const QByteArray &statements)
    {
        // The shell works through its input in order, so seeing the marker proves that the
        // statements before it have finished. Without it there would be no telling when the lock
        // is in place.
        m_process.write(statements + "\nSELECT 'done';\n");
        QByteArray output;
        // Output may arrive in pieces, so it is collected until the marker is whole. The loop also
        // ends when nothing arrives within the time allowed.
        while (!output.contains("done") && m_process.waitForReadyRead(30000))
            output += m_process.readAllStandardOutput();
        // The shell carries on after a failed statement and would still print the marker, so its
        // error output must be empty as well.
        m_ready = output.contains("done") && m_process.readAllStandardError().isEmpty();
        return m_ready;
    }
    bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace

// Each arrangement leaves some .sqlite file that is not the one asked for. After the two renames
// the path given to takeDown() names no file; elsewhere a missing database is skipped, but here
// the renamed one still holds the author's content and must stop the removal.
TEST(ContentFolderTakeDown, ADatabaseFileOtherThanTheEntrysOwnKeepsEverything)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &folder)> arrange;
    } cases[] = {
        { "a copy made beside it",
            [](const QString &folder) {
                QFile::copy(folder + "/ormelina2.sqlite", folder + "/ormelina2 (αντίγραφο).sqlite");
            } },
        { "the entry's file renamed and registered again under its new name",
            [](const QString &folder) {
                QFile::rename(folder + "/ormelina2.sqlite", folder + "/ormelina5.sqlite");
            } },
        { "the entry's file renamed in other letters",
            [](const QString &folder) {
                QFile::rename(folder + "/ormelina2.sqlite", folder + "/ORMELINA2.SQLITE");
            } },
        { "a hidden database", [](const QString &folder) { write(folder + "/.αντίγραφο.Sqlite"); } },
        { "a link to a database elsewhere",
            [](const QString &folder) {
                const QString elsewhere = testenv::freshDir("elsewhere") + "/ormelina7.sqlite";
                write(elsewhere);
                QFile::link(elsewhere, folder + "/ormelina7.sqlite");
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString authoring = testenv::freshDir("takedown-shared");
        const QString folder = makeContentFolderWithDatabase(authoring, "Κοινός φάκελος");
        c.arrange(folder);
        const QSet<QString> before = entriesOf(folder);
        const ContentFolder::TakeDown result
            = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::OtherDatabases);
        EXPECT_EQ(entriesOf(folder), before);
        // The set of entries shows one level only, so the file in each sub-folder is looked for
        // too.
        for (const QString &sub : kSixSubFolders)
            EXPECT_TRUE(present(folder + "/" + sub + "/" + sub.left(1) + "0000001.bin")) << sub.toStdString();
    }
}

// The counterpart of the test above: names that resemble a database but are none must not block
// the removal. Side files of the entry's own database go with it; all the rest stays and keeps the
// folder.
TEST(ContentFolderTakeDown, WhatIsNoOtherDatabaseDoesNotStopIt)
{
    const struct
    {
        const char *what;
        std::function<void(const QString &folder)> arrange;
        // What should remain; empty means that the folder itself goes. entriesOf() gives an empty
        // set for a missing folder, so one comparison serves both outcomes.
        QSet<QString> kept;
    } cases[] = {
        { "the engine's side files of the entry's own database",
            [](const QString &folder) {
                write(folder + "/ormelina2.sqlite-journal");
                write(folder + "/ormelina2.sqlite-wal");
                write(folder + "/ormelina2.sqlite-shm");
            },
            {} },
        { "side files left by a database that is gone",
            [](const QString &folder) { write(folder + "/ormelina3.sqlite-wal"); },
            { "ormelina3.sqlite-wal" } },
        { "a second name (link) for the entry's own file",
            [](const QString &folder) { QFile::link(folder + "/ormelina2.sqlite", folder + "/ίδια.sqlite"); },
            { "ίδια.sqlite" } },
        { "a link that leads nowhere",
            [](const QString &folder) { QFile::link(folder + "/gone.sqlite", folder + "/old.sqlite"); },
            { "old.sqlite" } },
        { "a folder whose name ends in .sqlite",
            [](const QString &folder) { write(folder + "/Παλιά.sqlite/inside"); }, { "Παλιά.sqlite" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString authoring = testenv::freshDir("takedown-not-others");
        const QString folder = makeContentFolderWithDatabase(authoring, "Βάση");
        c.arrange(folder);
        const ContentFolder::TakeDown result
            = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
        EXPECT_EQ(result.status,
            c.kept.isEmpty() ? ContentFolder::TakeDownStatus::Removed
                             : ContentFolder::TakeDownStatus::FolderKept);
        // The link to the entry's own file is broken once that file is deleted, yet it still
        // counts as an entry and keeps the folder.
        EXPECT_EQ(entriesOf(folder), c.kept);
    }
}

// Another program that has the database open keeps it, and every file of the folder: its later
// saves reach the file, and once it has let go the removal goes through.
TEST(ContentFolderTakeDown, ADatabaseInUseElsewhereKeepsEverything)
{
    const bool haveShell = !QStandardPaths::findExecutable("sqlite3").isEmpty();
    // With no waiting time each refusal comes at once. The guard puts 1000 back on every way out,
    // including the early return of the ASSERT in the loop.
    platform::detail::setDeletionHoldWait(0);
    const auto restoreWait = qScopeGuard([] { platform::detail::setDeletionHoldWait(1000); });
    const QString later = "Θέμα γραμμένο μετά την άρνηση";
    // The shell takes plain text and has no bound values here, so the theme is written into the
    // statement as a literal.
    const QByteArray laterInsert = "INSERT INTO Themes (Theme) VALUES ('" + later.toUtf8() + "');";

    const struct
    {
        const char *what;
        bool writeAheadLog;
        bool needsShell;
        // Holds the database until the returned function is called with whether to write `later`
        // first; the test fails when the holder cannot be set up.
        std::function<std::function<void(bool)>(const QString &database)> hold;
    } cases[] = {
        { "a second connection of this program", false, false,
            [&](const QString &database) -> std::function<void(bool)> {
                // std::function requires what it stores to be copyable, so the connection is held
                // by a shared pointer.
                auto connection = std::shared_ptr<platform::Database>(
                    platform::Database::open(database, platform::OpenMode::Shared));
                EXPECT_TRUE(connection);
                return [connection, later](bool write) mutable {
                    if (write) {
                        // execute() gives something that tests true when it fails, hence
                        // EXPECT_FALSE for a save that worked.
                        EXPECT_FALSE(connection->execute("INSERT INTO Themes (Theme) VALUES (?)", { later }));
                    }
                    // `release` lives until the end of the loop's turn, so the connection has to
                    // be dropped here; otherwise it would still be open at the second takeDown().
                    connection.reset();
                };
            } },
        { "a second authoring program", true, false,
            [&](const QString &database) -> std::function<void(bool)> {
                // Parent and child take turns by single letters: the child sends 'O' once it has
                // the database open, then waits for 'W' to write or any other letter to leave.
                // Exit code 1 means that opening failed, 2 that the insert failed.
                auto child
                    = std::make_shared<testenv::ForkedChild>([database, later](testenv::ForkedChild &self) {
                          auto connection = platform::Database::open(database, platform::OpenMode::Shared);
                          if (!connection)
                              return 1;
                          self.tellParent('O');
                          if (self.waitForParent() == 'W'
                              && connection->execute("INSERT INTO Themes (Theme) VALUES (?)", { later }))
                              return 2;
                          return 0;
                      });
                // Without waiting for this letter, takeDown() could run before the child has
                // opened the file and find nobody using it.
                EXPECT_EQ(child->waitForChild(), 'O');
                return [child](bool write) {
                    child->tellChild(write ? 'W' : 'E');
                    // Waits for the process to end, so that its hold on the file is gone before
                    // the removal is tried again.
                    const testenv::ForkedChild::End end = child->wait();
                    EXPECT_TRUE(end.exited && end.code == 0) << end.code;
                };
            } },
        { "sqlite3 on a write-ahead-log database, between two statements", true, true,
            [&](const QString &database) -> std::function<void(bool)> {
                // SQLite puts off reading the file until a statement needs it, so the count makes
                // the client a real user. In write-ahead-log mode it keeps its shared lock
                // afterwards, although no transaction is open.
                auto client = std::make_shared<PlainClient>(database, "SELECT count(*) FROM Themes;");
                EXPECT_TRUE(client->ready());
                return [client, laterInsert](bool write) mutable {
                    if (write) {
                        EXPECT_TRUE(client->run(laterInsert));
                    }
                    client.reset();
                };
            } },
        { "sqlite3 reading a rollback-journal database", false, true,
            [&](const QString &database) -> std::function<void(bool)> {
                // With a rollback journal the read lock lasts no longer than the transaction.
                // BEGIN keeps it after the count has finished; BEGIN alone would not have taken it
                // yet.
                auto client = std::make_shared<PlainClient>(database, "BEGIN; SELECT count(*) FROM Themes;");
                EXPECT_TRUE(client->ready());
                return [client, laterInsert](bool write) mutable {
                    if (write) {
                        EXPECT_TRUE(client->run(laterInsert + " COMMIT;"));
                    }
                    client.reset();
                };
            } },
        { "sqlite3 writing a rollback-journal database", false, true,
            [&](const QString &database) -> std::function<void(bool)> {
                // IMMEDIATE takes the write lock at once, and the insert stays pending inside the
                // transaction. Here the later save is therefore the COMMIT itself, not a further
                // insert.
                auto client = std::make_shared<PlainClient>(database, "BEGIN IMMEDIATE; " + laterInsert);
                EXPECT_TRUE(client->ready());
                return [client](bool write) mutable {
                    EXPECT_TRUE(client->run(write ? "COMMIT;" : "ROLLBACK;"));
                    client.reset();
                };
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsShell && !haveShell) {
            // A missing shell fails the test instead of passing over the case in silence, while
            // the remaining cases still run.
            ADD_FAILURE() << "the sqlite3 shell is not installed";
            continue;
        }
        const QString authoring = testenv::freshDir("takedown-in-use");
        const QString folder = makeContentFolderWithDatabase(authoring, "Ανοιχτή");
        const QString database = folder + "/ormelina2.sqlite";
        // Comes before the hold, because the journal mode cannot be switched while another
        // connection is using the database.
        if (c.writeAheadLog)
            dbtest::switchToWal(database);
        std::function<void(bool)> release = c.hold(database);
        // Taken after the hold, since the holder may have added side files such as the log and its
        // index, and these must survive the refusal too.
        const QSet<QString> before = entriesOf(folder);

        const ContentFolder::TakeDown refused = ContentFolder::takeDown(database, authoring);
        EXPECT_EQ(refused.status, ContentFolder::TakeDownStatus::InUse);
        EXPECT_EQ(refused.errorNumber, 3045);
        EXPECT_EQ(entriesOf(folder), before);
        for (const QString &sub : kSixSubFolders)
            EXPECT_TRUE(present(folder + "/" + sub + "/" + sub.left(1) + "0000001.bin")) << sub.toStdString();

        // The program that held it saves afterwards: the save is in the file.
        release(true);
        // Exactly one row: the save was neither lost with a deleted file nor written twice.
        EXPECT_EQ(themesNamed(database, later), 1);
        EXPECT_EQ(themesNamed(database, "Πρώτο θέμα"), 1);
        // The refused attempt must not have changed the journal mode, which is stored in the file
        // and would affect the program still using it.
        if (c.writeAheadLog) {
            auto opened = platform::Database::open(database, platform::OpenMode::ReadOnly);
            ASSERT_TRUE(opened);
            EXPECT_EQ(dbtest::scalar(*opened, "PRAGMA journal_mode").toString(), "wal");
        }

        // The same call now succeeds, so a refusal leaves nothing behind that blocks a later
        // removal.
        const ContentFolder::TakeDown removed = ContentFolder::takeDown(database, authoring);
        EXPECT_EQ(removed.status, ContentFolder::TakeDownStatus::Removed)
            << removed.errorDescription.toStdString();
        EXPECT_FALSE(present(folder));
    }
}

// A writer killed with its changes only in the write-ahead log leaves the log and its index beside
// the database: they go with it.
TEST(ContentFolderTakeDown, AKilledWritersLogGoesWithTheDatabase)
{
    const QString authoring = testenv::freshDir("takedown-log");
    const QString folder = makeContentFolderWithDatabase(authoring, "Με αρχείο καταγραφής");
    const QString database = folder + "/ormelina2.sqlite";
    dbtest::switchToWal(database);
    testenv::ForkedChild writer([&database](testenv::ForkedChild &self) {
        auto connection = platform::Database::open(database, platform::OpenMode::Shared);
        // The insert is finished before the parent is told, so the log is sure to hold it when the
        // kill comes.
        if (!connection || connection->execute("INSERT INTO Themes (Theme) VALUES ('στο αρχείο καταγραφής')"))
            return 1;
        self.tellParent('W');
        // Keeps the connection open until the kill. An orderly close of the last connection would
        // move the changes into the database and delete the log, leaving nothing to test.
        self.waitForParent();
        return 0;
    });
    ASSERT_EQ(writer.waitForChild(), 'W');
    writer.kill();
    // Until the process has really ended its locks may still stand, and takeDown() could answer
    // InUse.
    writer.wait();
    // Checks the starting point: without a log left behind, the result below would prove nothing
    // about it.
    ASSERT_TRUE(present(database + "-wal"));

    const ContentFolder::TakeDown result = ContentFolder::takeDown(database, authoring);
    EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::Removed) << result.errorDescription.toStdString();
    EXPECT_FALSE(present(folder));
}
