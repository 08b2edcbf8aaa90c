#include "content_db/content_folder.h"

#include "platform/files/paths.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

using Status = ContentFolder::Name::Status;
using platform::joinPath;

namespace {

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
    return info.exists() || info.isSymLink();
}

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
    write(joinPath(folder, database));
    for (const QString &sub : kSixSubFolders)
        write(folder + "/" + sub + "/" + sub.left(1) + "0000001.bin");
    return folder;
}

} // namespace

TEST(ContentFolderName, FromTheTypedDescription)
{
    const QString nine = "\\/:*?\"<>|";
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
        EXPECT_EQ(name.folderName, c.status == Status::Accepted ? c.folderName : QString());
        EXPECT_LE(name.folderName.size(), ContentFolder::kMaxNameCharacters);
        EXPECT_LE(name.folderName.toUtf8().size(), platform::kMaxFileNameBytes);
    }
}

TEST(ContentFolderName, DatabaseFileNameCountsTheListedDatabases)
{
    EXPECT_EQ(ContentFolder::databaseFileName(0), "ormelina1.sqlite");
    EXPECT_EQ(ContentFolder::databaseFileName(3), "ormelina4.sqlite");
    EXPECT_EQ(ContentFolder::databaseFileName(41), "ormelina42.sqlite");
}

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
    const QString authoring = platform::authoringFolder();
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
    QDir().mkpath(authoring + "/ormelina");
    QDir().mkpath(authoring + "/Η βάση μου");
    QFile::link(authoring + "/ormelina", authoring + "/link to built-in");
    for (const auto &c : cases)
        EXPECT_EQ(ContentFolder::isUserDatabaseFolder(c.folder), c.user) << c.folder.toStdString();
    EXPECT_FALSE(ContentFolder::sameFolder(QString(), QString()));
    QFile::remove(authoring + "/link to built-in");
}

TEST(ContentFolderLayout, MakesTheFolderTheSixSubFoldersAndTheDatabase)
{
    const QString authoring = testenv::freshDir("layout") + "/not yet made";
    QString askedFor;
    QSet<QString> presentWhenAsked;
    const ContentFolder::Layout layout = ContentFolder::layOut(
        "Η βάση μου  πρώτη", ContentFolder::databaseFileName(3),
        [&](const QString &path) {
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
    EXPECT_EQ(QSet<QString>(ContentFolder::kCreationOrder.cbegin(), ContentFolder::kCreationOrder.cend()),
        kSixSubFolders);
}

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
    const QString names[] = { "Υπάρχει", "ΥΠΆΡΧΕΙ", "υπάρχει", "ένα αρχείο", "ΈΝΑ ΑΡΧΕΊΟ" };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        bool called = false;
        const ContentFolder::Layout layout = ContentFolder::layOut(
            name, "ormelina1.sqlite", [&](const QString &) { return called = true; }, authoring);
        EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::FolderFailed);
        EXPECT_EQ(layout.errorNumber, 58);
        EXPECT_FALSE(layout.errorDescription.isEmpty());
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(entriesOf(authoring), (QSet<QString> { "Υπάρχει", "ένα αρχείο" }));
    EXPECT_EQ(entriesOf(authoring + "/Υπάρχει"), QSet<QString> { "mine.txt" });
}

TEST(ContentFolderLayout, AFailedDatabaseTakesTheNewFolderAway)
{
    const QString authoring = testenv::freshDir("layout-fails");
    const ContentFolder::Layout layout = ContentFolder::layOut(
        "Αποτυχία", "ormelina1.sqlite",
        [](const QString &path) {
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
            QFile::setPermissions(path, QFile::ReadOwner);
            return false;
        },
        authoring);
    EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::DatabaseFailed);
    EXPECT_FALSE(layout.folderRemoved);
    EXPECT_EQ(layout.errorNumber, 70);
    EXPECT_TRUE(present(layout.databasePath));
}

TEST(ContentFolderLayout, RefusesANameThatIsNotOneFolder)
{
    const QString authoring = testenv::freshDir("layout-bad-name");
    for (const QString &name : { QString(""), QString("."), QString(".."), QString("a/b") }) {
        const ContentFolder::Layout layout = ContentFolder::layOut(
            name, "ormelina1.sqlite", [](const QString &) { return true; }, authoring);
        EXPECT_EQ(layout.status, ContentFolder::LayoutStatus::FolderFailed) << name.toStdString();
    }
    EXPECT_TRUE(entriesOf(authoring).isEmpty());
}

TEST(ContentFolderTakeDown, DeletesTheDatabaseTheSubFoldersAndTheEmptyFolder)
{
    const QString authoring = testenv::freshDir("takedown");
    const QString folder = makeContentFolder(authoring, "Η βάση μου");
    const ContentFolder::TakeDown result = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
    EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::Removed);
    EXPECT_EQ(result.folder, folder);
    EXPECT_FALSE(present(folder));
}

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
        EXPECT_EQ(entriesOf(folder + "/Photos"), QSet<QString> { "P0000001.bin" });
    }
}

TEST(ContentFolderTakeDown, TouchesOnlyFoldersTheAuthoringProgramMade)
{
    const QString authoring = testenv::freshDir("takedown-authored");
    const QString elsewhere = testenv::freshDir("elsewhere");
    const QString outside = makeContentFolder(elsewhere, "Ξένη");
    const QString builtIn = makeContentFolder(authoring, "ormelina", "ormelina.sqlite");
    const QString builtInOtherCase = makeContentFolder(authoring, "ORMELINA", "ormelina.sqlite");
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
    write(authoring + "/ormelina2.sqlite");
    for (const QString &database : databases) {
        SCOPED_TRACE(database.toStdString());
        const ContentFolder::TakeDown result = ContentFolder::takeDown(database, authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::NotAuthored);
        EXPECT_TRUE(present(database));
    }
    for (const QString &folder : { outside, builtIn, builtInOtherCase, nested, target })
        EXPECT_EQ(entriesOf(folder).size(), 7) << folder.toStdString();
}

TEST(ContentFolderTakeDown, AMissingFolderIsReported)
{
    const QString authoring = testenv::freshDir("takedown-missing");
    write(authoring + "/plain file");
    for (const QString &path : { authoring + "/Δεν υπάρχει/ormelina1.sqlite",
             authoring + "/plain file/x.sqlite", QString("ormelina1.sqlite") }) {
        const ContentFolder::TakeDown result = ContentFolder::takeDown(path, authoring);
        EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::FolderMissing) << path.toStdString();
    }
}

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
    EXPECT_EQ(ContentFolder::takeDown(folder + "/ormelina1.sqlite", authoring).status,
        ContentFolder::TakeDownStatus::Removed);
}

TEST(ContentFolderTakeDown, NeverFollowsALinkOutOfTheFolder)
{
    const QString authoring = testenv::freshDir("takedown-links");
    const QString outside = testenv::freshDir("outside");
    write(outside + "/keep.jpg");
    const QString folder = makeContentFolder(authoring, "Συνδέσεις");
    QDir(folder + "/Photos").removeRecursively();
    QFile::link(outside, folder + "/Photos");
    QFile::link(outside, folder + "/Videos/more");

    EXPECT_EQ(ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring).status,
        ContentFolder::TakeDownStatus::Removed);
    EXPECT_FALSE(present(folder));
    EXPECT_TRUE(present(outside + "/keep.jpg"));
}

TEST(ContentFolderTakeDown, StopsAtAReadOnlyFileKeepingWhatWasDeleted)
{
    const QString authoring = testenv::freshDir("takedown-readonly");
    const QString folder = makeContentFolder(authoring, "Κλειδωμένη");
    QFile::setPermissions(folder + "/Photos/P0000001.bin", QFile::ReadOwner);

    const ContentFolder::TakeDown result = ContentFolder::takeDown(folder + "/ormelina2.sqlite", authoring);
    EXPECT_EQ(result.status, ContentFolder::TakeDownStatus::Failed);
    EXPECT_EQ(result.errorNumber, 70);
    EXPECT_EQ(result.errorPath, folder + "/Photos/P0000001.bin");
    // The database and Actions went first; Photos stopped it before Pictures, Piges, Sounds, Videos.
    EXPECT_EQ(entriesOf(folder), (QSet<QString> { "Photos", "Pictures", "Piges", "Sounds", "Videos" }));
    EXPECT_TRUE(present(folder + "/Photos/P0000001.bin"));
}
