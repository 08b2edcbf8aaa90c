#include "platform/database/compaction.h"
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "platform/docx/docx_document.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/atomic_save.h"
#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/files/paths.h"
#include "platform/media/qt_media_player.h"
#include "platform/rtf/rtf_file.h"
#include "platform/ui/picture_file.h"
#include "tests/support/db_test_support.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSignalSpy>
#include <QTextDocument>

#include <cerrno>
#include <functional>
#include <unistd.h>

using platform::Database;
using platform::DbError;
using platform::OpenMode;
namespace dberr = platform::dberr;

namespace {

// A small database in write-ahead-log mode, held open by this process as Admin holds its own.
class HeldWalDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testenv::freshDir(QStringLiteral("engine-lock-kept"));
        m_path = dbtest::makeSmallDatabase(m_folder, QStringLiteral("ormelina1.sqlite"));
        dbtest::switchToWal(m_path);
        DbError error;
        m_database = Database::open(m_path, OpenMode::Shared, &error);
        ASSERT_TRUE(m_database) << qPrintable(error.description);
        ASSERT_TRUE(QFileInfo::exists(m_path + QStringLiteral("-wal")));
        ASSERT_TRUE(dbtest::holdsEngineLock(m_path));
    }

    // What the process writes afterwards is what another program reads.
    void expectCommitSeenOutside()
    {
        ASSERT_FALSE(m_database->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('kept')")));
        DbError error;
        auto outside = Database::open(m_path, OpenMode::ReadOnly, &error);
        ASSERT_TRUE(outside) << qPrintable(error.description);
        EXPECT_EQ(dbtest::scalar(*outside, QStringLiteral("SELECT count(*) FROM Parent WHERE Name = 'kept'")),
            QVariant(qint64(1)));
    }

    QString m_folder;
    QString m_path;
    std::unique_ptr<Database> m_database;
};

TEST_F(HeldWalDatabase, OpenDatabaseFilesAreKnownByIdentityWithoutOpeningThem)
{
    ASSERT_EQ(::symlink(QFile::encodeName(m_path).constData(),
                  QFile::encodeName(m_folder + QStringLiteral("/link.bmp")).constData()),
        0);
    ASSERT_EQ(::link(QFile::encodeName(m_path + QStringLiteral("-shm")).constData(),
                  QFile::encodeName(m_folder + QStringLiteral("/shm.gif")).constData()),
        0);
    const QString other = dbtest::makeSmallDatabase(m_folder, QStringLiteral("ormelina2.sqlite"));
    const struct
    {
        QString path;
        bool open;
    } cases[] = {
        { m_path, true },
        { m_folder + QStringLiteral("/./ormelina1.sqlite"), true },
        { m_folder + QStringLiteral("/link.bmp"), true },
        { m_path + QStringLiteral("-wal"), true },
        { m_path + QStringLiteral("-shm"), true },
        { m_folder + QStringLiteral("/shm.gif"), true },
        { m_path + QStringLiteral("-journal"), true }, // not there, named for the database
        { other, false },
        { other + QStringLiteral("-journal"), false },
        { m_folder + QStringLiteral("/missing.sqlite"), false },
        { QString(), false },
    };
    for (const auto &each : cases)
        EXPECT_EQ(platform::isOpenDatabaseFile(each.path), each.open) << qPrintable(each.path);

    m_database.reset();
    EXPECT_FALSE(platform::isOpenDatabaseFile(m_path));
    EXPECT_FALSE(platform::isOpenDatabaseFile(m_path + QStringLiteral("-wal")));
}

// The main viewer's sealed database is held by its lock too (its content is read into memory): it is
// an open database file as well, and is refused like one.
TEST(OpenDatabaseFiles, ASealedDatabaseHeldOpenIsOneOfThem)
{
    const QString folder = testenv::freshDir(QStringLiteral("sealed-held"));
    const QString plain = dbtest::makeSmallDatabase(folder);
    const QString sealed = folder + QStringLiteral("/ormelina.sqlite");
    ASSERT_FALSE(platform::SealedDatabase::seal(plain, sealed, QByteArrayLiteral("κλειδί")));
    EXPECT_FALSE(platform::isOpenDatabaseFile(sealed));
    DbError error;
    std::unique_ptr<Database> held = Database::openSealed(sealed, QByteArrayLiteral("κλειδί"), &error);
    ASSERT_TRUE(held) << qPrintable(error.description);
    EXPECT_TRUE(platform::isOpenDatabaseFile(sealed));
    QString why;
    EXPECT_TRUE(platform::readPictureFile(sealed, &why).isNull());
    EXPECT_EQ(why, platform::openDatabaseFileReason());
    held.reset();
    EXPECT_FALSE(platform::isOpenDatabaseFile(sealed));
}

// Each way the programs read or copy a file that a user chose, or that a row names, given the open
// database or one of its side files: refused before it is opened, so the engine's lock stays and an
// outside client leaves the log.
TEST_F(HeldWalDatabase, ReadersRefuseTheOpenDatabaseAndKeepTheEngineLock)
{
    const QString copyTarget = m_folder + QStringLiteral("/Pictures/P0000001.bmp");
    ASSERT_TRUE(QDir().mkpath(platform::parentFolder(copyTarget)));
    const struct
    {
        const char *name;
        std::function<QString(const QString &path)> read; // the reason it gave, empty when it read
    } readers[] = {
        { "picture",
            [](const QString &path) {
                QString why;
                return platform::readPictureFile(path, &why).isNull() ? why : QString();
            } },
        { "copy's source",
            [&](const QString &path) { return platform::copyFileAtomically(path, copyTarget).reason; } },
        { "copy's target",
            [&](const QString &path) {
                const QString source = m_folder + QStringLiteral("/chosen.bmp");
                dbtest::writeFile(source, QByteArray("BM not much of a picture"));
                return platform::copyFileAtomically(source, path).reason;
            } },
        { "text",
            [](const QString &path) {
                QTextDocument document;
                return platform::loadRtfFile(path, document).message;
            } },
        { "document",
            [](const QString &path) {
                platform::DocxDocument document;
                platform::DocxError error;
                return document.open(path, &error) ? QString() : error.message;
            } },
        { "sound or video",
            [](const QString &path) {
                platform::QtMediaPlayer player;
                player.setAutoStart(false);
                QSignalSpy failed(&player, &platform::MediaPlayer::error);
                player.setFileName(path);
                EXPECT_TRUE(failed.wait(5000));
                return player.errorDescription();
            } },
    };
    for (const auto &reader : readers) {
        for (const QString &path :
            { m_path, m_path + QStringLiteral("-wal"), m_path + QStringLiteral("-shm") }) {
            SCOPED_TRACE(std::string(reader.name) + " of " + path.toStdString());
            EXPECT_TRUE(reader.read(path).contains(platform::openDatabaseFileReason(), Qt::CaseInsensitive));
            EXPECT_EQ(dbtest::outsideClientLeavesLog(m_path), QString());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(copyTarget));
    expectCommitSeenOutside();
}

// What the database layer itself does in the folder of a database it holds open.
TEST_F(HeldWalDatabase, DatabaseOperationsInItsFolderKeepTheEngineLock)
{
    const QString sibling = dbtest::makeSmallDatabase(m_folder, QStringLiteral("ormelina2.sqlite"));
    const struct
    {
        const char *name;
        std::function<void()> run;
    } operations[] = {
        { "compaction of the held database (skipped)",
            [&] {
                const std::optional<DbError> refused = platform::compactDatabaseFile(m_path);
                ASSERT_TRUE(refused);
                EXPECT_EQ(refused->number, dberr::FileInUse);
            } },
        { "compaction of another database of its folder",
            [&] { EXPECT_FALSE(platform::compactDatabaseFile(sibling)); } },
        { "creation of a new database in its folder",
            [&] {
                EXPECT_FALSE(Database::createFile(
                    m_folder + QStringLiteral("/ormelina3.sqlite"), [](Database &database) {
                        return database.execute(QStringLiteral("CREATE TABLE T (A)"));
                    }));
            } },
        { "creation that fails over the held database",
            [&] {
                const std::optional<DbError> refused
                    = Database::createFile(m_path, [](Database &) { return std::optional<DbError>(); });
                ASSERT_TRUE(refused);
                EXPECT_EQ(refused->number, dberr::DatabaseExists);
            } },
        { "a second connection opened and closed",
            [&] {
                auto second = Database::open(m_path, OpenMode::Shared);
                ASSERT_TRUE(second);
                EXPECT_TRUE(dbtest::scalar(*second, QStringLiteral("SELECT count(*) FROM Parent")).isValid());
            } },
        { "a read-only connection through another spelling opened and closed",
            [&] {
                auto second
                    = Database::open(m_folder + QStringLiteral("/./ormelina1.sqlite"), OpenMode::ReadOnly);
                ASSERT_TRUE(second);
            } },
    };
    for (const auto &operation : operations) {
        SCOPED_TRACE(operation.name);
        operation.run();
        EXPECT_EQ(dbtest::outsideClientLeavesLog(m_path), QString());
    }
    expectCommitSeenOutside();
}

// Each way the programs write a file over another (a save, a copy, a database's creation), given the
// open database, one of its side files (the journal not there yet) or a link to it as the target:
// refused with the readers' reason before anything is opened or replaced, so the database keeps its
// bytes, no journal appears beside it, and the engine's locks stay.
TEST_F(HeldWalDatabase, WritersRefuseToWriteOverTheOpenDatabase)
{
    const QString hardLink = m_folder + QStringLiteral("/notes.rtf");
    const QString symbolicLink = m_folder + QStringLiteral("/drawing.bmp");
    ASSERT_EQ(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(hardLink).constData()), 0);
    ASSERT_TRUE(QFile::link(m_path, symbolicLink));
    const QString source = m_folder + QStringLiteral("/chosen.bmp");
    dbtest::writeFile(source, QByteArray("BM not much of a picture"));
    const QByteArray before = dbtest::readOutside(m_path);
    const QByteArray logBefore = dbtest::readOutside(m_path + QStringLiteral("-wal"));
    const struct
    {
        const char *name;
        std::function<QString(const QString &path)> write; // the reason it gave, empty when it wrote
    } writers[] = {
        { "save",
            [](const QString &path) {
                return platform::saveAtomically(path, QByteArray("{\\rtf1 }")).reason;
            } },
        { "save of a content writer",
            [](const QString &path) {
                return platform::saveAtomically(path, [](QIODevice &device, QString &) {
                    return device.write("%PDF-1.4") == 8;
                }).reason;
            } },
        { "copy", [&](const QString &path) { return platform::copyFileAtomically(source, path).reason; } },
        { "creation of a database",
            [](const QString &path) {
                const std::optional<DbError> refused = Database::createFile(path, [](Database &database) {
                    return database.execute(QStringLiteral("CREATE TABLE T (A)"));
                });
                return refused ? refused->description : QString();
            } },
    };
    for (const auto &writer : writers) {
        for (const QString &path : { m_path, m_path + QStringLiteral("-wal"), m_path + QStringLiteral("-shm"),
                 m_path + QStringLiteral("-journal"), hardLink, symbolicLink }) {
            SCOPED_TRACE(std::string(writer.name) + " onto " + path.toStdString());
            const QString said = writer.write(path);
            if (std::string(writer.name) != "creation of a database") {
                EXPECT_EQ(said.toStdString(), platform::openDatabaseFileReason().toStdString());
            } else if (path.endsWith(QStringLiteral("-journal"))) {
                EXPECT_TRUE(said.contains(platform::reasonAfterColon(platform::openDatabaseFileReason())))
                    << qPrintable(said);
            } else {
                EXPECT_FALSE(said.isEmpty()) << "a database is never made over a file that is there";
            }
            EXPECT_FALSE(QFileInfo::exists(m_path + QStringLiteral("-journal")));
            EXPECT_EQ(dbtest::outsideClientLeavesLog(m_path), QString());
        }
    }
    EXPECT_EQ(dbtest::readOutside(m_path), before);
    EXPECT_EQ(dbtest::readOutside(m_path + QStringLiteral("-wal")), logBefore);
    EXPECT_TRUE(QFileInfo(symbolicLink).isSymLink());
    expectCommitSeenOutside();
}

// A leftover of a killed creation that is a link to the log index of a database held open is not
// opened by the next creation's tidy (closing it would drop the engine's locks on the index).
TEST_F(HeldWalDatabase, TheCreationTidyLeavesALeftoverThatIsALinkToAnOpenSideFile)
{
    const QString shm = m_path + QStringLiteral("-shm");
    ASSERT_TRUE(dbtest::holdsEngineLock(shm));
    const QString leftover = m_folder + QStringLiteral("/.ormelina2.sqlite.0123456789ab.tmp");
    ASSERT_EQ(::link(QFile::encodeName(shm).constData(), QFile::encodeName(leftover).constData()), 0);
    EXPECT_FALSE(Database::createFile(m_folder + QStringLiteral("/ormelina2.sqlite"),
        [](Database &database) { return database.execute(QStringLiteral("CREATE TABLE T (A)")); }));
    EXPECT_TRUE(dbtest::holdsEngineLock(shm));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(m_path), QString());
    expectCommitSeenOutside();
}

// A failed sync of the folder after the rename leaves the new database unmade, and says so.
TEST(CreateFileFolderSync, AFailedFolderSyncFailsTheCreation)
{
    const QString folder = testenv::freshDir(QStringLiteral("create-folder-sync"));
    for (const int error : { EIO, ENOSPC }) {
        SCOPED_TRACE(error);
        const QString path = folder + QStringLiteral("/ormelina%1.sqlite").arg(error);
        std::optional<DbError> failure;
        {
            platform::ScopedSaveFailure syncFails(platform::SaveStep::SyncFolder, error);
            failure = Database::createFile(path,
                [](Database &database) { return database.execute(QStringLiteral("CREATE TABLE T (A)")); });
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->number, error == EIO ? dberr::DiskOrNetworkError : dberr::DiskFull);
        EXPECT_EQ(dbtest::folderEntries(folder), QStringList());
        // Nothing stands in the way of the next try.
        EXPECT_FALSE(Database::createFile(
            path, [](Database &database) { return database.execute(QStringLiteral("CREATE TABLE T (A)")); }));
        EXPECT_TRUE(QFileInfo(path).isFile());
        QFile::remove(path);
    }
}

// The folder's flush fails after the rename and the file system has turned read-only, so the new
// name cannot be taken back: the whole database stands and the creation says so, rather than
// reporting a failure beside a database that would make the next try say it exists.
TEST(CreateFileFolderSync, ANameThatCannotBeTakenBackLeavesTheCreationStanding)
{
    testenv::ScopedTmpfs fs(QStringLiteral("create-read-only"), 1024 * 1024);
    SKIP_WITHOUT_TMPFS(fs);
    const QString path = fs.path() + QStringLiteral("/ormelina1.sqlite");
    std::optional<DbError> failure;
    {
        platform::ScopedSaveFailure syncFails(platform::SaveStep::SyncFolder, EIO);
        platform::ScopedSaveStepObserver turnsReadOnly([&fs](const char *step) {
            if (QByteArray(step) == "create database: renamed") {
                EXPECT_TRUE(fs.remountReadOnly());
            }
        });
        failure = Database::createFile(path, [](Database &database) -> std::optional<DbError> {
            if (auto error = database.execute(QStringLiteral("CREATE TABLE T (A)")))
                return error;
            return database.execute(QStringLiteral("INSERT INTO T (A) VALUES ('Κόρινθος')"));
        });
    }
    EXPECT_FALSE(failure) << qPrintable(failure ? failure->description : QString());
    EXPECT_EQ(dbtest::folderEntries(fs.path()), QStringList { QStringLiteral("ormelina1.sqlite") });
    DbError error;
    auto made = Database::open(path, OpenMode::ReadOnly, &error);
    ASSERT_TRUE(made) << qPrintable(error.description);
    EXPECT_EQ(dbtest::scalar(*made, QStringLiteral("SELECT A FROM T")), QVariant(QStringLiteral("Κόρινθος")));
}

} // namespace
