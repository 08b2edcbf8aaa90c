/*
 * Exercises the database layer through real files: opening, locking between connections and
 * programs, running statements, transactions, and building new files. A typical test makes a fresh
 * folder, puts a small database or a deliberately bad file in it, acts through Database, then
 * compares the error number and often the folder listing or file bytes with what was there before.
 * Failures come back as optional errors or through a DbError out parameter, so a false result from
 * execute, commit or createFile means success. Tests that need a second process use the sqlite3
 * shell or a forked child, and the child is kept in step by single-character messages.
 */
#include "platform/database/database.h"
#include "platform/database/detail/file_lock.h"
#include "tests/support/crash_injection.h"
#include "tests/support/db_test_support.h"
#include "tests/support/forked_child.h"
#include "tests/support/named_pipe.h"
#include "tests/support/scoped_tmpfs.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <array>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::Database;
using platform::DbError;
using platform::OpenMode;
namespace dberr = platform::dberr;

namespace {

// --- opening what is not a usable database ---

struct BadOpenCase
{
    // Doubles as the suffix of the generated test name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char *name;
    // Makes the path to open inside the folder.
    std::function<QString(const QString &folder)> make;
    // One number serves all three modes: the reason for a refusal must not depend on how the file
    // was to be opened.
    int number;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadOpenCase &c, std::ostream *os)
{
    *os << c.name;
}

class OpenRefuses : public ::testing::TestWithParam<BadOpenCase>
{
};

TEST_P(OpenRefuses, WithItsNumberAndLeavesEverythingAsItWas)
{
    const QString folder = testenv::freshDir(QStringLiteral("badopen"));
    const QString path = GetParam().make(folder);
    // Taken after make has run, so the case's own file belongs to the baseline and only something
    // added or removed by open shows up as a difference.
    const QStringList entriesBefore = dbtest::folderEntries(folder);
    // The path may be a folder, be empty or lead nowhere. Whatever readFile gives for it now, it
    // must give again at the end.
    const QByteArray bytesBefore = dbtest::readFile(path);
    for (OpenMode mode : { OpenMode::ReadOnly, OpenMode::Shared, OpenMode::Exclusive }) {
        // Declared inside the loop so that a number left by one mode cannot satisfy the check for
        // the next.
        DbError error;
        EXPECT_FALSE(Database::open(path, mode, &error));
        EXPECT_EQ(error.number, GetParam().number) << error.description.toStdString();
        EXPECT_FALSE(error.description.isEmpty());
    }
    // Checked once after all three modes, which ran on the same folder in turn, so a side file
    // left by one of them is caught here.
    EXPECT_EQ(dbtest::folderEntries(folder), entriesBefore);
    EXPECT_EQ(dbtest::readFile(path), bytesBefore);
}

// The first two cases differ only in whether the parent folder exists: a missing file in a real
// folder is FileNotFound, while a missing folder makes the path itself invalid.
INSTANTIATE_TEST_SUITE_P(BadInput, OpenRefuses,
    ::testing::Values(
        BadOpenCase { "MissingFile", [](const QString &f) { return f + QStringLiteral("/none.sqlite"); },
            dberr::FileNotFound },
        BadOpenCase { "MissingFolder",
            [](const QString &f) { return f + QStringLiteral("/nowhere/none.sqlite"); }, dberr::InvalidPath },
        BadOpenCase { "Folder", [](const QString &f) { return f; }, dberr::InvalidPath },
        BadOpenCase { "EmptyPath", [](const QString &) { return QString(); }, dberr::InvalidPath },
        BadOpenCase { "TextFile",
            [](const QString &f) {
                const QString path = f + QStringLiteral("/notes.sqlite");
                // Repeated to be far longer than the 100-byte header of an SQLite file, so the
                // refusal has to come from the content and not from the length.
                dbtest::writeFile(path, QByteArray("Σημειώσεις, όχι βάση δεδομένων.\n").repeated(200));
                return path;
            },
            dberr::UnrecognizedFormat },
        BadOpenCase { "EmptyFile",
            [](const QString &f) {
                const QString path = f + QStringLiteral("/empty.sqlite");
                // SQLite itself accepts a zero-byte file as a new, empty database, so the refusal
                // has to be made by Database::open.
                dbtest::writeFile(path, QByteArray());
                return path;
            },
            dberr::UnrecognizedFormat },
        BadOpenCase { "CutDatabase",
            [](const QString &f) {
                const QString path = dbtest::makeSmallDatabase(f);
                // Fifty bytes keep the 16-byte signature that starts an SQLite file but cut its
                // 100-byte header in half, so a check of the signature alone would let this
                // through.
                dbtest::writeFile(path, dbtest::readFile(path).left(50));
                return path;
            },
            dberr::UnrecognizedFormat }),
    [](const auto &info) { return std::string(info.param.name); });

// A plain TEST can share the suite name because the parameterised tests are registered as
// BadInput/OpenRefuses.
TEST(OpenRefuses, UnreadableFileWithNoPermission)
{
    const QString folder = testenv::freshDir(QStringLiteral("noperm"));
    const QString path = dbtest::makeSmallDatabase(folder);
    // Write permission alone stays, so the file is still there and can be found, but its owner
    // cannot read it.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Getting bytes back despite the mode means the user bypasses permission checks, as root does,
    // and the refusal could not be observed.
    if (dbtest::readFile(path).size() > 0) {
        // GTEST_SKIP returns from the test at once, so the permissions have to be put back before
        // it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "file permissions are not enforced for this user";
    }
    DbError error;
    EXPECT_FALSE(Database::open(path, OpenMode::ReadOnly, &error));
    EXPECT_EQ(error.number, dberr::NoPermission);
    // The checks above are EXPECT and not ASSERT so that this line is reached even when they fail.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A named pipe or a socket where a database should be: refused at once, never waited on.
TEST(OpenRefuses, WhatIsNotAPlainFileWithoutWaiting)
{
    const QString folder = testenv::freshDir(QStringLiteral("notafile"));
    // Opening a named pipe for reading normally blocks until a writer appears, and none ever does
    // here, so a careless open would hang.
    const QString pipe = folder + QStringLiteral("/pipe.sqlite");
    ASSERT_TRUE(testenv::makeNamedPipe(pipe));
    const QString socketPath = folder + QStringLiteral("/socket.sqlite");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zero-initialised so that the bytes after the copied name end it. The strict ASSERT_LT below
    // leaves room for at least one of those zeros.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    ASSERT_LT(size_t(socketName.size()), sizeof address.sun_path);
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    // The bind is what makes the socket's name appear in the folder; no listen is needed, since
    // nothing is going to connect.
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);

    const struct
    {
        const char *what;
        QString path;
        int number;
    } cases[] = {
        { "named pipe", pipe, dberr::UnrecognizedFormat },
        { "socket", socketPath, dberr::DiskOrNetworkError },
    };
    for (const auto &c : cases) {
        // Openers 0 to 2 pick a mode from the array below, so 1 means Shared, and 3 goes through
        // openSealed, which must refuse just as quickly and with the same number.
        for (const int opener : { 0, 1, 2, 3 }) {
            SCOPED_TRACE(std::string(c.what) + ", opener " + std::to_string(opener));
            DbError error;
            // Starts as true so that a closure that never reached its assignment fails the check
            // below instead of passing as a refusal.
            bool opened = true;
            EXPECT_TRUE(testenv::finishesWithoutBlocking(c.path, [&] {
                opened = opener < 3
                    ? bool(Database::open(c.path,
                        std::array {
                            OpenMode::ReadOnly, OpenMode::Shared, OpenMode::Exclusive }[std::size_t(opener)],
                        &error))
                    : bool(Database::openSealed(c.path, QByteArrayLiteral("κωδικός"), &error));
            }));
            EXPECT_FALSE(opened);
            EXPECT_EQ(error.number, c.number) << error.description.toStdString();
        }
    }
    ::close(listening);
}

// The engine opens the file by name after the lock is taken; if the name has come to stand for
// another file in between, the open is refused rather than lock one file and use another.
TEST(Open, RefusesWhenTheNameComesToStandForAnotherFile)
{
    for (OpenMode mode : { OpenMode::ReadOnly, OpenMode::Shared, OpenMode::Exclusive }) {
        // A new folder for each mode, because the rename in the hook uses up the second file and
        // replaces the first.
        const QString folder = testenv::freshDir(QStringLiteral("swapped"));
        const QString path = dbtest::makeSmallDatabase(folder, QStringLiteral("locked.sqlite"));
        // A valid database too, so the refusal cannot be put down to the format. Being in the same
        // folder lets rename replace the target in one step.
        const QString other = dbtest::makeSmallDatabase(folder, QStringLiteral("other.sqlite"));
        platform::detail::setBetweenLockAndOpenHook([&](const QString &opened) {
            // ASSERT_EQ returns only from the lambda. A failed rename is recorded, but the open
            // and the checks after it still run.
            ASSERT_EQ(
                ::rename(QFile::encodeName(other).constData(), QFile::encodeName(opened).constData()), 0);
        });
        DbError error;
        const bool opened = bool(Database::open(path, mode, &error));
        // Cleared before anything else is opened: the next open would run the hook again, and its
        // rename would fail because the other file has already moved.
        platform::detail::setBetweenLockAndOpenHook({});
        EXPECT_FALSE(opened);
        EXPECT_EQ(error.number, dberr::DiskOrNetworkError);
        // Nothing stays locked: the file now at the name opens.
        EXPECT_TRUE(Database::open(path, OpenMode::Exclusive));
    }

    // A new database's temporary file swapped the same way: refused, and nothing is left.
    const QString folder = testenv::freshDir(QStringLiteral("swapped-new"));
    const QString other = dbtest::makeSmallDatabase(folder, QStringLiteral("other.sqlite"));
    platform::detail::setBetweenLockAndOpenHook([&](const QString &opened) {
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(opened).constData()), 0);
    });
    // The build reports success, so the error can only come from the swap that the hook makes
    // before the build would matter.
    const auto error = Database::createFile(
        folder + QStringLiteral("/new.sqlite"), [](Database &) { return std::optional<DbError>(); });
    platform::detail::setBetweenLockAndOpenHook({});
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, dberr::DiskOrNetworkError);
    // Even other.sqlite is gone: the hook moved it onto the temporary file's name, and the refused
    // creation cleans up that name.
    EXPECT_TRUE(dbtest::folderEntries(folder).isEmpty())
        << dbtest::folderEntries(folder).join(' ').toStdString();
}

TEST(Open, GivesTheNameItWasOpenedWithAndItsMode)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("name")));
    auto readOnly = Database::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->name(), path);
    EXPECT_TRUE(readOnly->isReadOnly());
    // The read-only connection is still open here; the two modes can hold the file together.
    auto shared = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(shared);
    EXPECT_FALSE(shared->isReadOnly());
    EXPECT_EQ(shared->mode(), OpenMode::Shared);
}

TEST(Open, EnforcesForeignKeysOnEveryConnection)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("fk")));
    auto db = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(db);
    // SQLite keeps this setting per connection and not in the file, and normally starts with it
    // off, so it has to be turned on at each open.
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

// --- locks between programs ---

struct LockCase
{
    OpenMode first;
    OpenMode second;
    // When it is not 0, the test also requires the path in the description, so the user can tell
    // which file is held.
    int number; // 0 when the second open succeeds
};

void PrintTo(const LockCase &c, std::ostream *os)
{
    *os << int(c.first) << " then " << int(c.second);
}

class Locks : public ::testing::TestWithParam<LockCase>
{
};

TEST_P(Locks, TellExclusiveHoldersApart)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("locks")));
    auto first = Database::open(path, GetParam().first);
    ASSERT_TRUE(first);
    DbError error;
    auto second = Database::open(path, GetParam().second, &error);
    if (GetParam().number == 0) {
        EXPECT_TRUE(second) << error.description.toStdString();
    } else {
        // A refusal must leave no connection behind as well as set the number.
        EXPECT_FALSE(second);
        EXPECT_EQ(error.number, GetParam().number);
        EXPECT_TRUE(error.description.contains(path)) << error.description.toStdString();
    }
    // The lock goes with the connection.
    first.reset();
    // Both are let go before the reopening, since a surviving second connection would itself block
    // an Exclusive reopening. After a refusal it is already null and the reset does nothing.
    second.reset();
    EXPECT_TRUE(Database::open(path, GetParam().second));
}

// All nine ordered pairs of the three modes. The number follows what is asked for: an Exclusive
// request is told FileInUse whoever holds the file, while ReadOnly and Shared are told
// OpenedExclusively and fail only against an Exclusive holder.
INSTANTIATE_TEST_SUITE_P(Modes, Locks,
    ::testing::Values(LockCase { OpenMode::ReadOnly, OpenMode::ReadOnly, 0 },
        LockCase { OpenMode::Shared, OpenMode::Shared, 0 },
        LockCase { OpenMode::ReadOnly, OpenMode::Shared, 0 },
        LockCase { OpenMode::Shared, OpenMode::ReadOnly, 0 },
        LockCase { OpenMode::Exclusive, OpenMode::ReadOnly, dberr::OpenedExclusively },
        LockCase { OpenMode::Exclusive, OpenMode::Shared, dberr::OpenedExclusively },
        LockCase { OpenMode::Exclusive, OpenMode::Exclusive, dberr::FileInUse },
        LockCase { OpenMode::Shared, OpenMode::Exclusive, dberr::FileInUse },
        LockCase { OpenMode::ReadOnly, OpenMode::Exclusive, dberr::FileInUse }));

// POSIX record locks belong to the process, and closing any descriptor of a file drops all the
// locks the process has on it. Closing one connection could therefore silently release the engine
// locks of another.
TEST(Locks, ClosingOneConnectionKeepsTheEngineLocksOfAnother)
{
    // The check needs a separate process, because record locks held by one process do not conflict
    // with each other.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("posix")));
    auto writer = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(writer);
    platform::Transaction transaction(*writer);
    ASSERT_FALSE(transaction.error());
    // The insert makes SQLite hold a write lock on the file, which is what the shell has to run
    // into below.
    ASSERT_FALSE(writer->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('α')")));
    // Another connection of this process comes and goes while the write transaction is open.
    Database::open(path, OpenMode::ReadOnly).reset();

    QProcess process;
    process.start(shell, { path, QStringLiteral("INSERT INTO Parent (Name) VALUES ('β');") });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_NE(process.exitCode(), 0) << "another program wrote while our write transaction was open";
    // The exit code alone could come from some other failure of the shell, so the message must
    // also name the lock as the cause.
    EXPECT_TRUE(process.readAllStandardError().contains("locked"));
    // The writer must still be able to finish: its transaction has survived both the closed
    // connection and the attempt from outside.
    EXPECT_FALSE(transaction.commit());
}

// --- statements ---

class Statements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("statements")));
        DbError error;
        db = Database::open(path, OpenMode::Shared, &error);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use db without checking it.
        ASSERT_TRUE(db) << error.description.toStdString();
    }
    // Kept beside the connection so that tests can read the file's bytes directly.
    QString path;
    std::unique_ptr<Database> db;
};

TEST_F(Statements, BindValuesAsTheyAre)
{
    // Both kinds of quote, a statement separator and a comment mark: spliced into the SQL this
    // would end the literal, whereas a bound value must come back unchanged.
    const QString quoted = QStringLiteral("Ο 'Αρχαίος' \"Κόσμος\"; DROP TABLE Parent; --");
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), { quoted }));
    EXPECT_EQ(db->recordsAffected(), 1);
    // The Parent row just inserted is expected to have the key 1, as foreign keys are enforced.
    // The unset QVariant has to arrive as NULL, which the count below confirms.
    ASSERT_FALSE(
        db->execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (?, ?)"), { 1, QVariant() }));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT Name FROM Parent")).toString(), quoted);
    EXPECT_EQ(
        dbtest::scalar(*db, QStringLiteral("SELECT count(*) FROM Child WHERE Note IS NULL")).toInt(), 1);

    // The length is given because the first byte is zero: taken as a C string the array would be
    // empty.
    const QByteArray blob("\0\1\2\xff", 4);
    ASSERT_FALSE(db->execute(QStringLiteral("UPDATE Child SET Note = ?"), { blob }));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT Note FROM Child")).toByteArray(), blob);
    // The cast comes before the shift because 1 << 40 overflows an int. The value,
    // 1,099,511,627,776, does not fit in 32 bits, so a narrowing on the way in or out would show.
    ASSERT_FALSE(db->execute(QStringLiteral("UPDATE Child SET Note = ?"), { qlonglong(1) << 40 }));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT Note FROM Child")).toLongLong(), qlonglong(1) << 40);
    // 2.5 has an exact binary form, so comparing with EXPECT_EQ is sound.
    ASSERT_FALSE(db->execute(QStringLiteral("UPDATE Child SET Note = ?"), { 2.5 }));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT Note FROM Child")).toDouble(), 2.5);
    ASSERT_FALSE(
        db->execute(QStringLiteral("UPDATE Child SET Note = ? WHERE ChildID = ?"), { QString(), 1 }));
    // One row affected shows that the second parameter reached the WHERE clause and matched
    // ChildID 1.
    EXPECT_EQ(db->recordsAffected(), 1);
}

struct StatementErrorCase
{
    const char *name;
    QString sql;
    QVariantList parameters;
    int number;
    const char *mentions; // a name the description must carry, or nullptr
};

void PrintTo(const StatementErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

// Statements already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StatementErrors : public Statements, public ::testing::WithParamInterface<StatementErrorCase>
{
};

TEST_P(StatementErrors, CarryTheirNumberAndChangeNothing)
{
    // One row in each table gives the refused statements something to clash with: a key to repeat,
    // a child that blocks changes to its parent, and rows that a wrongly run DELETE would remove.
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('Κόρινθος')")));
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Child (ParentID) VALUES (1)")));
    ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Link (A, B) VALUES (1, 1)")));
    // Read after the seed rows are in, so the comparison at the end covers the refused statement
    // alone.
    const QByteArray before = dbtest::readFile(path);

    const auto error = db->execute(GetParam().sql, GetParam().parameters);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, GetParam().number) << error->description.toStdString();
    if (GetParam().mentions) {
        EXPECT_TRUE(error->description.contains(QString::fromUtf8(GetParam().mentions)))
            << error->description.toStdString();
    }
    EXPECT_EQ(dbtest::readFile(path), before);
}

// Where a table name is expected, it is the one the statement writes to: a bad ParentID names
// Child, a blocked delete names Parent. Too many parameters share the number for too few. In the
// last case the first DELETE is valid and would remove the Link row, so unchanged bytes show that
// neither half ran.
INSTANTIATE_TEST_SUITE_P(Refusals, StatementErrors,
    ::testing::Values(
        StatementErrorCase { "DuplicateKey", QStringLiteral("INSERT INTO Link (A, B) VALUES (1, 1)"), {},
            dberr::DuplicateKey, "Link" },
        StatementErrorCase { "MissingParentOnInsert",
            QStringLiteral("INSERT INTO Child (ParentID) VALUES (?)"), { 99 }, dberr::RelatedRecordRequired,
            "Child" },
        StatementErrorCase { "MissingParentOnUpdate", QStringLiteral("UPDATE Child SET ParentID = 99"), {},
            dberr::RelatedRecordRequired, "Child" },
        StatementErrorCase { "DeleteWithChildren", QStringLiteral("DELETE FROM Parent WHERE ParentID = 1"),
            {}, dberr::RelatedRecordsExist, "Parent" },
        StatementErrorCase { "KeyChangeWithChildren", QStringLiteral("UPDATE Parent SET ParentID = 5"), {},
            dberr::RelatedRecordsExist, "Parent" },
        StatementErrorCase { "Null", QStringLiteral("UPDATE Parent SET Name = ?"), { QVariant() },
            dberr::FieldRequired, "Parent.Name" },
        StatementErrorCase { "ZeroLength", QStringLiteral("UPDATE Parent SET Name = ?"),
            { QStringLiteral("") }, dberr::ZeroLengthString, "Parent.Name" },
        StatementErrorCase { "TooLong", QStringLiteral("UPDATE Parent SET Name = ?"),
            { QString(256, QChar(0x3B1)) }, dberr::FieldTooSmall, "Parent.Name" },
        StatementErrorCase { "TooFewParameters", QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), {},
            dberr::TooFewParameters, nullptr },
        StatementErrorCase { "TooManyParameters", QStringLiteral("DELETE FROM Link"), { 1 },
            dberr::TooFewParameters, nullptr },
        StatementErrorCase {
            "MissingTable", QStringLiteral("DELETE FROM Nowhere"), {}, dberr::TableNotFound, "Nowhere" },
        StatementErrorCase { "SyntaxError", QStringLiteral("DELET FROM Link"), {}, dberr::Generic, nullptr },
        StatementErrorCase { "SecondStatementNotRun", QStringLiteral("DELETE FROM Link; DELETE FROM Child"),
            {}, dberr::Generic, nullptr }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Statements, TextOf255CharactersFits)
{
    // The other side of the TooLong case, where 256 characters are refused. These 255 letters take
    // 510 bytes in UTF-8, so the limit has to count characters and not bytes.
    EXPECT_FALSE(
        db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), { QString(255, QChar(0x3C9)) }));
}

TEST(ReadOnlyConnection, RefusesWritesAndLeavesTheFile)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("readonly")));
    const QByteArray before = dbtest::readFile(path);
    auto db = Database::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(db);
    const auto error = db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('α')"));
    ASSERT_TRUE(error);
    // The refusal must have its own number and not a generic one, so callers can tell a read-only
    // connection from a bad statement.
    EXPECT_EQ(error->number, dberr::ReadOnly);
    EXPECT_EQ(dbtest::readFile(path), before);
}

TEST(ClosedConnection, RefusesWithObjectClosed)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("closed")));
    auto db = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(db);
    // Opened before the close and kept past it, to check that an object made from the connection
    // refuses too instead of using a closed engine handle.
    auto records = db->openRecordset(QStringLiteral("SELECT * FROM Parent"));
    ASSERT_TRUE(records);
    db->close();
    EXPECT_FALSE(db->isOpen());
    EXPECT_EQ(db->execute(QStringLiteral("DELETE FROM Parent"))->number, dberr::ObjectClosed);
    EXPECT_EQ(records->addNew()->number, dberr::ObjectClosed);
    // A constructor has no return value, so a failed begin is kept in the object and has to be
    // asked for through error().
    platform::Transaction transaction(*db);
    ASSERT_TRUE(transaction.error());
    EXPECT_EQ(transaction.error()->number, dberr::ObjectClosed);
    // The lock went with the connection.
    EXPECT_TRUE(Database::open(path, OpenMode::Exclusive));
}

// --- transactions ---

TEST_F(Statements, TransactionCommitsOrRollsBack)
{
    {
        platform::Transaction transaction(*db);
        ASSERT_FALSE(transaction.error());
        ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('κρατιέται')")));
        EXPECT_FALSE(transaction.commit());
    }
    {
        // Leaving the block without a commit runs the destructor, which rolls the insert back.
        platform::Transaction transaction(*db);
        ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('χάνεται')")));
        // Gone without commit.
    }
    {
        platform::Transaction outer(*db);
        ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('εξωτερική')")));
        {
            // SQLite refuses a BEGIN inside an open transaction, so a nested Transaction cannot
            // simply start a second one. Its rollback must undo its own insert and leave the outer
            // one.
            platform::Transaction inner(*db);
            ASSERT_FALSE(inner.error());
            ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('εσωτερική')")));
            inner.rollback();
        }
        EXPECT_FALSE(outer.commit());
    }
    QStringList names;
    auto records = db->openRecordset(
        QStringLiteral("SELECT Name FROM Parent ORDER BY ParentID"), {}, platform::RecordsetType::Snapshot);
    ASSERT_TRUE(records);
    for (; !records->eof(); records->moveNext())
        names << records->value(QStringLiteral("Name")).toString();
    // Four rows were inserted and two remain: the committed one and the outer one. The row dropped
    // with its transaction and the inner row are both gone.
    EXPECT_EQ(names, (QStringList { QStringLiteral("κρατιέται"), QStringLiteral("εξωτερική") }));
}

// --- building a new file ---

TEST(CreateFile, RefusesAnExistingFileAndLeavesIt)
{
    const QString folder = testenv::freshDir(QStringLiteral("createfile"));
    const QString path = folder + QStringLiteral("/taken.sqlite");
    // Not a database at all, so the refusal has to rest on the file being there and not on what it
    // holds.
    dbtest::writeFile(path, QByteArray("κάτι άλλο"));
    bool built = false;
    const auto error = Database::createFile(path, [&](Database &) {
        built = true;
        return std::optional<DbError>();
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, dberr::DatabaseExists);
    // The refusal comes before the build, so no work is done for a name that is already taken.
    EXPECT_FALSE(built);
    EXPECT_EQ(dbtest::readFile(path), QByteArray("κάτι άλλο"));
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("taken.sqlite") });
}

TEST(CreateFile, FailureOfTheBuildLeavesNothing)
{
    const QString folder = testenv::freshDir(QStringLiteral("createfail"));
    const QString path = folder + QStringLiteral("/new.sqlite");
    const auto error = Database::createFile(path, [](Database &db) {
        if (auto failure = db.execute(QStringLiteral("CREATE TABLE A (x)")))
            return failure;
        // Fails because table A already exists. The first CREATE succeeded, so the creation is
        // abandoned with work already done and not on an untouched file.
        return db.execute(QStringLiteral("CREATE TABLE A (x)"));
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, dberr::Generic);
    EXPECT_TRUE(dbtest::folderEntries(folder).isEmpty());
}

TEST(CreateFile, MissingFolderIsAnInvalidPath)
{
    const QString folder = testenv::freshDir(QStringLiteral("createmissing"));
    const QString path = folder + QStringLiteral("/not/here.sqlite");
    const auto error = Database::createFile(path, [](Database &) { return std::optional<DbError>(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number, dberr::InvalidPath);
    EXPECT_TRUE(error->description.contains(path));
    // The missing folder is not created on the way: even the first level, "not", must be absent.
    EXPECT_TRUE(dbtest::folderEntries(folder).isEmpty());
}

} // namespace

namespace {

// On a real full disk, out of space or out of files, before the build or while it runs: the build
// says the disk is full (never "no permission") and leaves nothing behind.
TEST(CreateFile, AFullDiskIsReportedAndLeavesNothing)
{
    // An inode limit of 2 covers the root folder and the temporary database, which leaves none for
    // the journal. That failure could easily be taken for a lack of permission, so it has to be
    // reported as a full disk as well.
    const struct
    {
        const char *what;
        qint64 inodes; // files the file system can hold, its root folder included; 0 for many
        bool fillFirst;
    } cases[] = {
        { "no space left", 0, true },
        { "space runs out while building", 0, false },
        { "no file left for the journal", 2, false },
        { "full, and no file left for the journal", 3, true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new file system for each case, so neither its limits nor its contents carry over to
        // the next.
        testenv::ScopedTmpfs disk(QStringLiteral("db-full"), 64 * 1024, c.inodes);
        SKIP_WITHOUT_TMPFS(disk);
        if (c.fillFirst) {
            ASSERT_TRUE(disk.fill());
        }
        const QString path = disk.path() + QStringLiteral("/new.sqlite");
        const auto error = Database::createFile(path, [](Database &db) {
            if (auto failure = db.execute(QStringLiteral("CREATE TABLE Notes (Text)")))
                return failure;
            // 200 rows of 1000 two-byte letters come to 400,000 bytes against a size of 65,536, so
            // a disk that starts empty is certain to fill during the build.
            for (int i = 0; i < 200; ++i) {
                if (auto failure = db.execute(
                        QStringLiteral("INSERT INTO Notes VALUES (?)"), { QString(1000, QChar(u'α')) }))
                    return failure;
            }
            return std::optional<DbError>();
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, dberr::DiskFull) << error->description.toStdString();
        // Done before the listing so that what fill put there is not mistaken for something the
        // creation left. It also runs in the cases that never called fill.
        disk.unfill();
        EXPECT_TRUE(dbtest::folderEntries(disk.path()).isEmpty())
            << dbtest::folderEntries(disk.path()).join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace

namespace {

// Shared by the creations below, in the parent and in forked children. The 300 rows serve as the
// mark of a whole file, so the count checked after a killed creation must change together with
// this loop.
std::optional<DbError> buildNotes(Database &db)
{
    if (auto failure = db.execute(QStringLiteral("CREATE TABLE Notes (Text)")))
        return failure;
    for (int i = 0; i < 300; ++i) {
        if (auto failure
            = db.execute(QStringLiteral("INSERT INTO Notes VALUES (?)"), { QString(500, QChar(u'ν')) }))
            return failure;
    }
    return std::nullopt;
}

// A creation killed at any step leaves the target absent or whole, and what it left behind goes
// when that target is next created.
TEST(CreateFile, AKilledCreationLeavesNoTemporaryFileBehindTheNext)
{
    const QString folder = testenv::freshDir(QStringLiteral("killed-create"));
    const QString path = folder + QStringLiteral("/new.sqlite");
    // createFile returns an error or nothing, so the negation makes the first closure give true
    // when the creation succeeded. The second examines what a stopped run left behind.
    const QStringList steps
        = crashtest::stopAtEachStep([&path] { return !Database::createFile(path, buildNotes); },
            [&](const QString &) {
                // Either outcome is allowed, but a file under the final name must hold all 300
                // rows; a partly built one must never appear there.
                if (QFileInfo::exists(path)) {
                    auto database = Database::open(path, OpenMode::ReadOnly);
                    ASSERT_TRUE(database);
                    EXPECT_EQ(
                        dbtest::scalar(*database, QStringLiteral("SELECT count(*) FROM Notes")).toInt(), 300);
                    database.reset();
                    // Removed so that the creation below does not stop at DatabaseExists, and only
                    // after the connection to it has been closed.
                    QFile::remove(path);
                }
                EXPECT_FALSE(Database::createFile(path, buildNotes));
                // Only the target remains, so the creation that just succeeded also cleared away
                // what the stopped one had left.
                EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("new.sqlite") });
                QFile::remove(path);
            });
    // Guards against passing for nothing: if no step had been stopped, the checks in the second
    // closure would not have run.
    EXPECT_GE(steps.size(), 3) << qPrintable(steps.join(QLatin1Char(',')));

    // Killed in the middle of its build, its journal written: both files go with the next creation.
    testenv::ForkedChild killed([&path](testenv::ForkedChild &self) {
        Database::createFile(path, [&self](Database &db) {
            // With room for a single page in the cache, SQLite has to write changed pages to the
            // file during the build, and their journal before them. At its usual size the cache
            // could hold all of the roughly 300,000 bytes of text.
            db.execute(QStringLiteral("PRAGMA cache_size=1"));
            buildNotes(db);
            self.tellParent('B');
            // The parent never answers; it kills the child here, with the build done but the
            // creation unfinished.
            self.waitForParent();
            return std::optional<DbError>();
        });
        return 0;
    });
    ASSERT_EQ(killed.waitForChild(), 'B');
    killed.kill();
    // Waits until the child is really gone, so that its locks are released and the next creation
    // can treat its files as abandoned.
    killed.wait();
    const QStringList left = dbtest::folderEntries(folder);
    ASSERT_EQ(left.size(), 2) << qPrintable(left.join(QLatin1Char(' ')));
    // The journal's name is the temporary file's name with a suffix, so in name order the
    // temporary file comes first.
    EXPECT_TRUE(left.first().endsWith(QStringLiteral(".tmp"))) << qPrintable(left.first());
    EXPECT_TRUE(left.last().endsWith(QStringLiteral(".tmp-journal"))) << qPrintable(left.last());
    EXPECT_FALSE(Database::createFile(path, buildNotes));
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("new.sqlite") });
}

// The temporary file of a creation still at work in another program is left alone.
TEST(CreateFile, AnotherProgramsCreationAtWorkKeepsItsFile)
{
    const QString folder = testenv::freshDir(QStringLiteral("busy-create"));
    const QString path = folder + QStringLiteral("/new.sqlite");
    testenv::ForkedChild busy([&path](testenv::ForkedChild &self) {
        // When this starts nothing stands at path, but by the time the build returns the parent
        // has put its own file there. The creation therefore has to notice the taken name at its
        // end and give DatabaseExists instead of replacing the file.
        const auto error = Database::createFile(path, [&self](Database &db) {
            buildNotes(db);
            self.tellParent('B');
            self.waitForParent();
            return std::optional<DbError>();
        });
        // The outcome crosses the process boundary as an exit code: 0 only for the expected error,
        // 1 for success or another number.
        return error && error->number == dberr::DatabaseExists ? 0 : 1;
    });
    ASSERT_EQ(busy.waitForChild(), 'B');
    const QStringList atWork = dbtest::folderEntries(folder);
    // An empty list would make the loop below pass without checking anything.
    ASSERT_FALSE(atWork.isEmpty());
    // Same target, while the child still holds its unfinished file: this creation must succeed
    // under the final name without clearing that file away as a leftover.
    EXPECT_FALSE(Database::createFile(path, buildNotes));
    for (const QString &name : atWork)
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + name)) << qPrintable(name);
    // Sent only after the parent's file is in place and the child's files have been checked;
    // sooner, the child could finish first and take the name.
    busy.tellChild('G');
    EXPECT_EQ(busy.wait().code, 0);
    // The losing creation removes its own temporary file, so only the parent's database is left.
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("new.sqlite") });
}

} // namespace
