#include "platform/database/compaction.h"
#include "platform/database/database.h"
#include "platform/database/deletion_hold.h"
#include "platform/files/atomic_save.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/forked_child.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cstring>
#include <sqlite3.h>

#include <fcntl.h>
#include <functional>
#include <random>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Database;
using platform::DbError;
using platform::OpenMode;
using testenv::inodeOf;
namespace dberr = platform::dberr;

namespace {

// Every row of the three tables of the small database, in key order.
QStringList contents(const QString &path)
{
    DbError error;
    auto database = Database::open(path, OpenMode::ReadOnly, &error);
    if (!database) {
        ADD_FAILURE() << qPrintable(error.description);
        return {};
    }
    QStringList lines;
    for (const char *sql : { "SELECT ParentID, Name FROM Parent ORDER BY ParentID",
             "SELECT ChildID, ParentID, Note FROM Child ORDER BY ChildID",
             "SELECT A, B, Extra FROM Link ORDER BY A, B", "SELECT name FROM sqlite_master ORDER BY name" }) {
        auto rows = database->openRecordset(QString::fromUtf8(sql), {}, platform::RecordsetType::Snapshot);
        if (!rows) {
            ADD_FAILURE() << sql;
            continue;
        }
        for (; !rows->eof(); rows->moveNext()) {
            QStringList fields;
            for (const QString &field : rows->fieldNames())
                fields << rows->value(field).toString();
            lines << fields.join(QLatin1Char('|'));
        }
    }
    return lines;
}

// A small database with rows kept and many rows deleted again, so that compaction has pages to free.
QString makeDatabaseWithFreePages(const QString &folder)
{
    const QString path = dbtest::makeSmallDatabase(folder);
    auto database = Database::open(path, OpenMode::Shared);
    EXPECT_TRUE(database);
    if (!database)
        return path;
    {
        platform::Transaction transaction(*database);
        for (int i = 1; i <= 400; ++i) {
            EXPECT_FALSE(database->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"),
                { QStringLiteral("Γονέας %1 ").arg(i) + QString(200, QChar(u'ω')) }));
        }
        EXPECT_FALSE(
            database->execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (3, 'σημείωση')")));
        EXPECT_FALSE(database->execute(QStringLiteral("INSERT INTO Link (A, B, Extra) VALUES (1, 2, 'x')")));
        EXPECT_FALSE(database->execute(QStringLiteral("DELETE FROM Parent WHERE ParentID > 20")));
        EXPECT_FALSE(transaction.commit());
    }
    return path;
}

TEST(Connections, AreFoundByTheFileAndClosedAllAtOnce)
{
    const QString folder = testenv::freshDir(QStringLiteral("connections"));
    const QString path = dbtest::makeSmallDatabase(folder);
    const QString other = dbtest::makeSmallDatabase(folder, QStringLiteral("other.sqlite"));
    ASSERT_TRUE(QFile::link(path, folder + QStringLiteral("/link.sqlite")));

    auto shared = Database::open(path, OpenMode::Shared);
    auto readOnly = Database::open(folder + QStringLiteral("/./small.sqlite"), OpenMode::ReadOnly);
    auto throughLink = Database::open(folder + QStringLiteral("/link.sqlite"), OpenMode::Shared);
    auto unrelated = Database::open(other, OpenMode::Shared);
    ASSERT_TRUE(shared && readOnly && throughLink && unrelated);

    EXPECT_EQ(Database::openConnectionCount(path), 3);
    EXPECT_EQ(Database::closeAllConnections(folder + QStringLiteral("/link.sqlite")), 3);
    EXPECT_EQ(Database::openConnectionCount(path), 0);
    for (Database *database : { shared.get(), readOnly.get(), throughLink.get() }) {
        EXPECT_FALSE(database->isOpen());
        auto error = database->execute(QStringLiteral("SELECT 1"));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, dberr::ObjectClosed);
    }
    DbError error;
    EXPECT_TRUE(unrelated->isOpen());
    EXPECT_EQ(Database::openConnectionCount(other), 1);
    EXPECT_EQ(Database::closeAllConnections(folder + QStringLiteral("/none.sqlite")), 0);

    // Once closed, nothing of ours stands in the way of an exclusive open.
    EXPECT_TRUE(Database::open(path, OpenMode::Exclusive, &error)) << qPrintable(error.description);
}

TEST(Compaction, KeepsEveryTableAndRowAndFreesThePages)
{
    const QString folder = testenv::freshDir(QStringLiteral("compact"));
    const QString path = makeDatabaseWithFreePages(folder);
    // Several connections were open, as the editors hold them; they are closed first.
    auto first = Database::open(path, OpenMode::Shared);
    auto second = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(first && second);
    const QStringList before = contents(path);
    ASSERT_EQ(before.size(), 20 + 1 + 1 + 5); // rows, then the schema's five names
    ::chmod(QFile::encodeName(path).constData(), 0640);
    const qint64 sizeBefore = QFileInfo(path).size();
    const ino_t inodeBefore = inodeOf(path);

    // While a connection of ours stands the file is held, and nothing changes.
    auto refused = platform::compactDatabaseFile(path);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->number, dberr::FileInUse);
    EXPECT_EQ(inodeOf(path), inodeBefore);

    EXPECT_EQ(Database::closeAllConnections(path), 2);
    const auto error = platform::compactDatabaseFile(path);
    ASSERT_FALSE(error) << qPrintable(error->description);

    EXPECT_EQ(contents(path), before);
    EXPECT_LT(QFileInfo(path).size(), sizeBefore);
    EXPECT_NE(inodeOf(path), inodeBefore); // a new file took the original's place
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("small.sqlite") });
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    auto reopened = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(
        dbtest::scalar(*reopened, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// Each way the original must stay as it was, with no new file left in its folder.
struct RefusalCase
{
    const char *name;
    // Prepares the refusal; what it returns is undone after the check.
    std::function<std::function<void()>(const QString &folder, const QString &path)> arrange;
    int number;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class CompactionRefuses : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(CompactionRefuses, AndLeavesTheOriginalUntouched)
{
    const QString folder = testenv::freshDir(QStringLiteral("refuse"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const std::function<void()> undo = GetParam().arrange(folder, path);
    const QByteArray bytes = dbtest::readFile(path);
    const QStringList entries = dbtest::folderEntries(folder);
    const ino_t inode = inodeOf(path);

    const auto error = platform::compactDatabaseFile(path);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, GetParam().number) << qPrintable(error->description);
    EXPECT_FALSE(error->description.isEmpty());
    EXPECT_EQ(dbtest::folderEntries(folder), entries);
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(dbtest::readFile(path), bytes);
    if (undo)
        undo();
}

// Another program's lock, taken on a descriptor of its own.
std::function<void()> holdByAnotherProgram(const QString &path, int operation)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::flock(fd, operation | LOCK_NB), 0);
    return [fd] { ::close(fd); };
}

// Reorders an index behind the engine's back: the file still opens, the integrity check fails.
std::function<void()> damageIndex(const QString &, const QString &path)
{
    {
        auto database = Database::open(path, OpenMode::Shared);
        EXPECT_TRUE(database);
        EXPECT_FALSE(database->execute(QStringLiteral("CREATE INDEX Parent_Name ON Parent (Name)")));
        EXPECT_FALSE(database->execute(QStringLiteral("PRAGMA writable_schema=ON")));
        EXPECT_FALSE(database->execute(
            QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX Parent_Name ON Parent (Name DESC)' "
                           "WHERE name = 'Parent_Name'")));
    }
    auto check = Database::open(path, OpenMode::ReadOnly);
    EXPECT_TRUE(check);
    EXPECT_NE(
        dbtest::scalar(*check, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    return {};
}

INSTANTIATE_TEST_SUITE_P(BadInput, CompactionRefuses,
    ::testing::Values(RefusalCase { "ReadOnlyFile",
                          [](const QString &, const QString &path) -> std::function<void()> {
                              QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
                              return [path] {
                                  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
                              };
                          },
                          dberr::ReadOnly },
        RefusalCase { "ReadOnlyFolder",
            [](const QString &folder, const QString &) -> std::function<void()> {
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
                return [folder] {
                    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                };
            },
            dberr::NoPermission },
        RefusalCase { "SharedByAnotherProgram",
            [](const QString &, const QString &path) { return holdByAnotherProgram(path, LOCK_SH); },
            dberr::FileInUse },
        RefusalCase { "HeldExclusivelyByAnotherProgram",
            [](const QString &, const QString &path) { return holdByAnotherProgram(path, LOCK_EX); },
            dberr::FileInUse },
        RefusalCase { "FailedIntegrityCheck", damageIndex, dberr::UnrecognizedFormat },
        RefusalCase { "NotADatabase",
            [](const QString &, const QString &path) -> std::function<void()> {
                dbtest::writeFile(path, QByteArray(4096, 'x'));
                return {};
            },
            dberr::UnrecognizedFormat },
        RefusalCase { "MissingFile",
            [](const QString &, const QString &path) -> std::function<void()> {
                QFile::rename(path, path + QStringLiteral(".away"));
                return [path] { QFile::rename(path + QStringLiteral(".away"), path); };
            },
            dberr::FileNotFound }),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

// A disk that fills while the compacted copy is written: the copy goes, the original stays.
TEST(Compaction, OnAFullDiskKeepsTheOriginal)
{
    const QString mountPoint = testenv::freshDir(QStringLiteral("fulldisk"));
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0, "size=400k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
    const auto unmount
        = qScopeGuard([&] { ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH); });
    const QString path = makeDatabaseWithFreePages(mountPoint);
    Database::closeAllConnections(path);
    // Fill what is left of the disk.
    {
        QFile filler(mountPoint + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) { }
    }
    const QByteArray bytes = dbtest::readFile(path);
    const QStringList entries = dbtest::folderEntries(mountPoint);

    const auto error = platform::compactDatabaseFile(path);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, dberr::DiskFull) << qPrintable(error->description);
    EXPECT_EQ(dbtest::readFile(path), bytes);
    EXPECT_EQ(dbtest::folderEntries(mountPoint), entries);
}

// A plain SQLite client of another program: its own connection to the file, as the sqlite3 shell
// has one. Used in a child process; false when a statement fails.
bool run(sqlite3 *handle, const char *sql)
{
    return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3 *plainClient(const QString &path)
{
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        sqlite3_close_v2(handle);
        return nullptr;
    }
    sqlite3_busy_timeout(handle, 60000);
    return handle;
}

int rowsNamed(const QString &path, const QString &name)
{
    auto database = Database::open(path, OpenMode::ReadOnly);
    return database
        ? dbtest::scalar(*database, QStringLiteral("SELECT count(*) FROM Parent WHERE Name = ?"), { name })
              .toInt()
        : -1;
}

// Another program's writer in the middle of its transaction puts the compaction off, and its rows,
// committed afterwards, are in the file; the next compaction goes through and keeps them.
TEST(Compaction, AnotherProgramsWriteTransactionPutsItOffAndKeepsItsRows)
{
    const QString folder = testenv::freshDir(QStringLiteral("writer"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    platform::detail::setCompactionWriterWait(0);
    const auto restoreWait = qScopeGuard([] { platform::detail::setCompactionWriterWait(1000); });

    testenv::ForkedChild writer([&path](testenv::ForkedChild &self) {
        sqlite3 *handle = plainClient(path);
        if (!handle || !run(handle, "BEGIN IMMEDIATE")
            || !run(handle, "INSERT INTO Parent (Name) VALUES ('γραμμένο από άλλο πρόγραμμα')"))
            return 1;
        self.tellParent('W');
        self.waitForParent();
        const bool committed = run(handle, "COMMIT");
        sqlite3_close_v2(handle);
        return committed ? 0 : 2;
    });
    ASSERT_EQ(writer.waitForChild(), 'W');
    const QStringList entries = dbtest::folderEntries(folder);
    const ino_t inode = inodeOf(path);

    const auto putOff = platform::compactDatabaseFile(path);
    ASSERT_TRUE(putOff);
    EXPECT_EQ(putOff->number, dberr::Locked) << qPrintable(putOff->description);
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(dbtest::folderEntries(folder), entries);

    writer.tellChild('C');
    const testenv::ForkedChild::End end = writer.wait();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(rowsNamed(path, QStringLiteral("γραμμένο από άλλο πρόγραμμα")), 1);

    const auto error = platform::compactDatabaseFile(path);
    ASSERT_FALSE(error) << qPrintable(error->description);
    EXPECT_NE(inodeOf(path), inode);
    EXPECT_EQ(rowsNamed(path, QStringLiteral("γραμμένο από άλλο πρόγραμμα")), 1);
}

// A file that another program writes with a write-ahead log: its logged rows reach the compacted
// file, which keeps the log mode, and no -wal or -shm of the old file stays beside it. While that
// program has the file open, nothing changes.
TEST(Compaction, AWriteAheadLogFileIsTakenInWholeAndLeavesNoSideFiles)
{
    const QString folder = testenv::freshDir(QStringLiteral("wal"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QString logged = QStringLiteral("μόνο στο αρχείο καταγραφής");
    // A writer that logged its rows and ended without folding them into the file.
    testenv::ForkedChild lastWriter([&](testenv::ForkedChild &) {
        sqlite3 *handle = plainClient(path);
        if (!handle || !run(handle, "PRAGMA journal_mode=WAL") || !run(handle, "PRAGMA wal_autocheckpoint=0"))
            return 1;
        for (int i = 0; i < 50; ++i) {
            if (!run(handle, QStringLiteral("INSERT INTO Parent (Name) VALUES ('%1')").arg(logged).toUtf8()))
                return 2;
        }
        ::_exit(0); // without closing: the log keeps the rows
    });
    ASSERT_EQ(lastWriter.wait().code, 0);
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-wal")));
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0);

    // While another program has the file open, the compaction leaves everything as it is.
    testenv::ForkedChild reader([&](testenv::ForkedChild &self) {
        sqlite3 *handle = plainClient(path);
        if (!handle || !run(handle, "SELECT count(*) FROM Parent"))
            return 1;
        self.tellParent('R');
        self.waitForParent();
        sqlite3_close_v2(handle);
        return 0;
    });
    ASSERT_EQ(reader.waitForChild(), 'R');
    const ino_t inode = inodeOf(path);
    const auto putOff = platform::compactDatabaseFile(path);
    ASSERT_TRUE(putOff);
    EXPECT_EQ(putOff->number, dberr::Locked) << qPrintable(putOff->description);
    EXPECT_EQ(inodeOf(path), inode);
    EXPECT_EQ(rowsNamed(path, logged), 50);
    reader.tellChild('E');
    EXPECT_EQ(reader.wait().code, 0);

    const auto error = platform::compactDatabaseFile(path);
    ASSERT_FALSE(error) << qPrintable(error->description);
    EXPECT_NE(inodeOf(path), inode);
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("small.sqlite") });
    const QByteArray header = dbtest::readFile(path).left(20);
    EXPECT_EQ(header.at(18), 2) << "the file keeps its write-ahead log mode";
    EXPECT_EQ(rowsNamed(path, logged), 50);
    auto reopened = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(
        dbtest::scalar(*reopened, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

// A file in write-ahead-log mode, taken back to a rollback journal by a compaction that is then put
// off (something under its copy's name is no copy) or by a hold for deletion let go with the file still
// there, gets its log mode back.
TEST(Compaction, AFileTakenOutOfItsLogGetsItBackWhenItStays)
{
    const QString folder = testenv::freshDir(QStringLiteral("log-back"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QStringList before = contents(path);
    dbtest::switchToWal(path);
    const auto logMode = [&path] { return dbtest::readOutside(path).at(18); };
    ASSERT_EQ(logMode(), 2);

    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral(".small.sqlite.compact")));
    const auto putOff = platform::compactDatabaseFile(path);
    ASSERT_TRUE(putOff);
    EXPECT_EQ(putOff->number, dberr::FileInUse);
    EXPECT_EQ(logMode(), 2);

    {
        DbError error;
        const auto hold = platform::DatabaseDeletionHold::take(path, &error);
        ASSERT_TRUE(hold) << qPrintable(error.description);
        EXPECT_EQ(logMode(), 1) << "taken back to a rollback journal";
    }
    EXPECT_EQ(logMode(), 2);
    EXPECT_EQ(contents(path), before);
}

// A compaction killed at any step leaves the database whole (old or new), and the next compaction
// leaves no copy behind, a copy of the older kind included.
TEST(Compaction, AKilledCompactionLeavesTheFileWholeAndNoCopyOutlivesTheNext)
{
    const QString folder = testenv::freshDir(QStringLiteral("killed"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QStringList before = contents(path);
    // What a killed compaction of the older kind left: a copy under a name of its own.
    dbtest::writeFile(folder + QStringLiteral("/.small.sqlite.0123456789ab.compact"), dbtest::readFile(path));

    const QStringList steps
        = crashtest::stopAtEachStep([&path] { return !platform::compactDatabaseFile(path); },
            [&](const QString &) {
                EXPECT_EQ(contents(path), before);
                {
                    auto database = Database::open(path, OpenMode::ReadOnly);
                    ASSERT_TRUE(database);
                    EXPECT_EQ(dbtest::scalar(*database, QStringLiteral("PRAGMA integrity_check")).toString(),
                        QStringLiteral("ok"));
                }
                const auto error = platform::compactDatabaseFile(path);
                EXPECT_FALSE(error) << qPrintable(error->description);
                EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("small.sqlite") });
                EXPECT_EQ(contents(path), before);
            });
    EXPECT_GE(steps.size(), 4) << qPrintable(steps.join(QLatin1Char(',')));
}

// Files beside a database that only look like a compaction's copy of it: the user's, never removed.
const char *const kLookAlikes[] = { ".small.sqlite.compact.bak", ".Small.sqlite.compact",
    ".small.sqlite.1234.compact", ".small.sqlite.0123456789abc.compact", "small.sqlite.compact",
    ".small.sqlite.compact-wal2", ".other.sqlite.compact", ".small.sqlite.compacted" };

QStringList withLookAlikes(QStringList entries)
{
    for (const char *name : kLookAlikes)
        entries << QString::fromUtf8(name);
    entries.sort();
    return entries;
}

// A compaction killed at any step, then the authoring program's start: the copy it left (as large as
// the database) goes with the engine's side files of the copy and a copy of the older kind, the
// database stays whole, and the user's files that only look like a copy stay.
TEST(CompactionLeftovers, AStartTidiesWhatAKilledCompactionLeftAndNothingElse)
{
    const QString folder = testenv::freshDir(QStringLiteral("killed-then-start"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QStringList before = contents(path);
    for (const char *name : kLookAlikes)
        dbtest::writeFile(folder + QLatin1Char('/') + QString::fromUtf8(name), QByteArray("the user's"));
    const QString olderKind = folder + QStringLiteral("/.small.sqlite.0123456789ab.compact");
    int copiesLeft = 0;

    const QStringList steps
        = crashtest::stopAtEachStep([&path] { return !platform::compactDatabaseFile(path); },
            [&](const QString &) {
                dbtest::writeFile(olderKind, QByteArray("a copy of the older kind"));
                dbtest::writeFile(folder + QStringLiteral("/.small.sqlite.compact-journal"), QByteArray());
                if (QFileInfo(folder + QStringLiteral("/.small.sqlite.compact")).size() > 0)
                    ++copiesLeft;
                platform::removeStaleCompactionCopies(path);
                EXPECT_EQ(dbtest::folderEntries(folder), withLookAlikes({ QStringLiteral("small.sqlite") }));
                EXPECT_EQ(contents(path), before);
                for (const char *name : kLookAlikes)
                    EXPECT_EQ(dbtest::readFile(folder + QLatin1Char('/') + QString::fromUtf8(name)),
                        QByteArray("the user's"));
            });
    EXPECT_GE(steps.size(), 4) << qPrintable(steps.join(QLatin1Char(',')));
    EXPECT_GE(copiesLeft, 2) << "the kills that left a whole copy";
}

// A copy stays while someone holds the database: this process (its connection open), another
// program's compaction under way (it holds the database from before its copy is made until the
// rename), and any program holding the copy itself. Once no one holds them, the next start tidies it.
TEST(CompactionLeftovers, ACopyStaysWhileSomeoneHoldsTheDatabaseOrTheCopy)
{
    const QString folder = testenv::freshDir(QStringLiteral("held-copy"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QStringList before = contents(path);
    const QString copy = folder + QStringLiteral("/.small.sqlite.compact");

    // Held by this process.
    dbtest::writeFile(copy, dbtest::readFile(path));
    {
        auto held = Database::open(path, OpenMode::Shared);
        ASSERT_TRUE(held);
        platform::removeStaleCompactionCopies(path);
        EXPECT_TRUE(QFileInfo::exists(copy));
    }
    // The copy held by another program (a plain SQLite client reading it).
    {
        testenv::ForkedChild reader([&copy](testenv::ForkedChild &child) {
            sqlite3 *handle = plainClient(copy);
            if (!handle || !run(handle, "BEGIN; SELECT count(*) FROM sqlite_master"))
                return 1;
            child.tellParent('r');
            child.waitForParent();
            sqlite3_close_v2(handle);
            return 0;
        });
        ASSERT_EQ(reader.waitForChild(), 'r');
        platform::removeStaleCompactionCopies(path);
        EXPECT_TRUE(QFileInfo::exists(copy));
        reader.tellChild('x');
        EXPECT_EQ(reader.wait().code, 0);
    }
    platform::removeStaleCompactionCopies(path);
    EXPECT_FALSE(QFileInfo::exists(copy));

    // Another program's compaction, stopped with its copy written.
    testenv::ForkedChild compaction([&path](testenv::ForkedChild &child) {
        platform::ScopedSaveStepObserver pause([&child](const char *step) {
            if (QByteArray(step) == "compaction: copy written") {
                child.tellParent('w');
                child.waitForParent();
            }
        });
        return platform::compactDatabaseFile(path) ? 1 : 0;
    });
    ASSERT_EQ(compaction.waitForChild(), 'w');
    ASSERT_TRUE(QFileInfo::exists(copy));
    platform::removeStaleCompactionCopies(path);
    EXPECT_TRUE(QFileInfo::exists(copy));
    compaction.tellChild('g');
    const testenv::ForkedChild::End end = compaction.wait();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("small.sqlite") });
    EXPECT_EQ(contents(path), before);
}

// Beside a database that is gone, a file under its copy's name cannot be told from a file of the
// user's: it stays. A copy that a program holds keeps the next compaction off, and stays too.
TEST(CompactionLeftovers, NothingIsTakenBesideAMissingDatabaseOrFromAHolder)
{
    const QString folder = testenv::freshDir(QStringLiteral("missing-database"));
    const QString copy = folder + QStringLiteral("/.gone.sqlite.compact");
    dbtest::writeFile(copy, QByteArray("SQLite format 3"));
    platform::removeStaleCompactionCopies(folder + QStringLiteral("/gone.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(copy));

    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QStringList before = contents(path);
    const QString held = folder + QStringLiteral("/.small.sqlite.compact");
    dbtest::writeFile(held, QByteArray("held"));
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    testenv::ForkedChild holder([fd](testenv::ForkedChild &child) {
        if (::flock(fd, LOCK_EX) != 0)
            return 1;
        child.tellParent('h');
        child.waitForParent();
        return 0;
    });
    ::close(fd);
    ASSERT_EQ(holder.waitForChild(), 'h');
    const auto refused = platform::compactDatabaseFile(path);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->number, dberr::FileInUse);
    EXPECT_EQ(dbtest::readFile(held), QByteArray("held"));
    EXPECT_EQ(contents(path), before);
    holder.tellChild('x');
    EXPECT_EQ(holder.wait().code, 0);
    EXPECT_FALSE(platform::compactDatabaseFile(path));
    EXPECT_FALSE(QFileInfo::exists(held));
}

// A database of `rows` texts of random lengths between `shortest` and `longest` characters (Greek,
// two bytes each), with an index on a short column: over 16 MB, as large content databases are.
QString makeTextDatabase(const QString &path, int rows, int shortest, int longest)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> length(shortest, longest);
    EXPECT_FALSE(Database::createFile(path, [&](Database &database) -> std::optional<DbError> {
        if (auto error = database.execute(QStringLiteral("CREATE TABLE Resources (ResourceID INTEGER PRIMARY "
                                                         "KEY AUTOINCREMENT, Book TEXT, TextRTF TEXT)")))
            return error;
        if (auto error = database.execute(QStringLiteral("CREATE INDEX Resources_Book ON Resources (Book)")))
            return error;
        for (int row = 1; row <= rows; ++row) {
            if (auto error
                = database.execute(QStringLiteral("INSERT INTO Resources (Book, TextRTF) VALUES (?, ?)"),
                    { QStringLiteral("Βιβλίο %1").arg(row),
                        QString(length(random), QChar(u'α' + row % 20)) }))
                return error;
        }
        return std::nullopt;
    }));
    return path;
}

qint64 pageSizeOf(const QString &path)
{
    auto database = Database::open(path, OpenMode::ReadOnly);
    return database ? dbtest::scalar(*database, QStringLiteral("PRAGMA page_size")).toLongLong() : 0;
}

// The size of a copy of the file at a page size, as the engine makes it.
qint64 copySizeAt(const QString &path, int pageSize)
{
    const QString copy = path + QStringLiteral(".%1").arg(pageSize);
    QFile::remove(copy);
    {
        auto database = Database::open(path, OpenMode::Shared);
        EXPECT_TRUE(database);
        if (!database)
            return 0;
        EXPECT_FALSE(database->execute(QStringLiteral("PRAGMA page_size=%1").arg(pageSize)));
        EXPECT_FALSE(database->execute(QStringLiteral("VACUUM INTO ?"), { copy }));
    }
    const qint64 size = QFileInfo(copy).size();
    QFile::remove(copy);
    return size;
}

// A large database keeps its page size unless a larger one makes it smaller: texts of up to 60 KB
// each (as a content database of 316 MB holds, which grew on 16 KiB pages) keep theirs and never
// grow; rows of a few KB each, a few to a small page, move to the larger one and shrink.
TEST(CompactionPageSize, ALargerPageOnlyWhenItMakesTheFileSmaller)
{
    const QString folder = testenv::freshDir(QStringLiteral("page-size"));
    const struct
    {
        const char *name;
        int rows;
        int shortest;
        int longest;
        qint64 pageSize; // after compaction
    } cases[] = {
        { "long texts", 700, 500, 30000, 4096 },
        { "rows of a few KB", 12000, 50, 1500, 16384 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeTextDatabase(
            folder + QLatin1Char('/') + QString::fromUtf8(c.name) + QStringLiteral(".sqlite"), c.rows,
            c.shortest, c.longest);
        ASSERT_EQ(pageSizeOf(path), 4096);
        const qint64 before = QFileInfo(path).size();
        ASSERT_GE(before, 16 * 1024 * 1024);
        qint64 smallest = before;
        for (const int pageSize : { 4096, 8192, 16384 })
            smallest = std::min(smallest, copySizeAt(path, pageSize));
        ASSERT_LT(copySizeAt(path, int(c.pageSize)), copySizeAt(path, c.pageSize == 4096 ? 16384 : 4096))
            << "the case shows what it stands for";

        const auto error = platform::compactDatabaseFile(path);
        ASSERT_FALSE(error) << qPrintable(error->description);
        EXPECT_EQ(pageSizeOf(path), c.pageSize);
        EXPECT_LE(QFileInfo(path).size(), before);
        EXPECT_LE(QFileInfo(path).size(), smallest + smallest / 50) << "within 2% of the smallest copy";
        // Compacted again, it stays as it is.
        const qint64 compacted = QFileInfo(path).size();
        ASSERT_FALSE(platform::compactDatabaseFile(path));
        EXPECT_EQ(pageSizeOf(path), c.pageSize);
        EXPECT_LE(QFileInfo(path).size(), compacted);
    }
}

// The folder must reach the disk for the rename to hold: a flush that fails fails the compaction.
TEST(Compaction, AFailedFlushOfTheFolderIsAFailedCompaction)
{
    const QString folder = testenv::freshDir(QStringLiteral("sync"));
    const QString path = makeDatabaseWithFreePages(folder);
    Database::closeAllConnections(path);
    const QStringList before = contents(path);
    platform::detail::failNextCompactionFolderSync(EIO);
    const auto error = platform::compactDatabaseFile(path);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, dberr::DiskOrNetworkError) << qPrintable(error->description);
    EXPECT_EQ(contents(path), before);
    EXPECT_FALSE(platform::compactDatabaseFile(path));
}

} // namespace
