/*
 * Checks what CreateContentDatabase leaves behind on success, on refusal and when writing fails
 * part-way, through its return value, the messages shown and the folder's contents. Each test
 * works in a folder from testenv::freshDir and starts a message recorder before the call, so the
 * messages counted are those of that test. Refusals share one parameterized body, which takes a
 * snapshot of the folder, calls the function and compares. Two further tests change state outside
 * their own objects, the folder's permissions and the process's file size limit, and put it back
 * before the test ends. The last one reads the result with the sqlite3 shell, independently of the
 * platform's database classes.
 */
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using platform::MessageService;
namespace dberr = platform::dberr;

namespace {

// Order matters: the list is compared with the rows of sqlite_master by rowid, so creating the
// same tables in another order fails the test.
const QStringList kTablesInCreationOrder {
    QStringLiteral("Themes"),
    QStringLiteral("Keywords"),
    QStringLiteral("Scenarios"),
    QStringLiteral("RelScenarioActivity"),
    QStringLiteral("Activities"),
    QStringLiteral("RelActivityResource"),
    QStringLiteral("RelKeywordResource"),
    QStringLiteral("EuretirioTypes"),
    QStringLiteral("Places"),
    QStringLiteral("Chronologicals"),
    QStringLiteral("ResTypes"),
    QStringLiteral("FotoKind"),
    QStringLiteral("RelEuretirioResource"),
    QStringLiteral("RelCommentResource"),
    QStringLiteral("Resources"),
    QStringLiteral("Euretirio"),
    QStringLiteral("Comments"),
};

// Hidden and system entries and subfolders are listed too, so that a leftover journal or temporary
// file shows up. Sorting by name makes two listings comparable.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives an empty array for whatever cannot be opened as a file, such as a folder, a missing file
// or an empty path. For those refusals the comparison of bytes is between two empty arrays, and
// the folder listing carries the check.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectOneWarning(const QString &text)
{
    // A fatal failure leaves only this helper, not the calling test. It keeps front() from being
    // called on an empty list, while the caller still goes on to its later checks and clean-up.
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &message = MessageService::shown().front();
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(message.buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(message.title, QStringLiteral("Προσοχή"));
}

TEST(CreateContentDatabase, BuildsAClosedDatabaseAndNothingElse)
{
    platform::ScopedMessageRecorder recorder;
    const QString folder = testenv::freshDir(QStringLiteral("create"));
    const QString path = folder + QStringLiteral("/ormelina1.sqlite");
    const QString asked = path;
    EXPECT_TRUE(CreateContentDatabase(path));
    EXPECT_EQ(path, asked);
    EXPECT_TRUE(MessageService::shown().empty());
    EXPECT_EQ(entries(folder), QStringList { QStringLiteral("ormelina1.sqlite") });
    // Closed: nothing holds it, and it opens without a password.
    platform::DbError error;
    EXPECT_TRUE(platform::Database::open(path, platform::OpenMode::Exclusive, &error))
        << error.description.toStdString();
}

// One path that must be refused. It holds a function rather than a path because the folder exists
// only once the test runs.
struct RefusalCase
{
    // Also becomes the end of the test's name, so it must be unique among the cases and hold only
    // characters googletest accepts there.
    const char *name;
    // Prepares the folder and gives the path to create.
    std::function<QString(const QString &folder)> make;
    // The error code from which makeDbError builds the expected text.
    int number;
};

// Found by googletest through the type's namespace; a failure then shows the case's name instead
// of the object's raw bytes.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class CreateContentDatabaseRefuses : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(CreateContentDatabaseRefuses, WithTheEnginesTextAndLeavesEverythingAsItWas)
{
    // Started before the case is prepared: in ExistingDatabase the first, successful creation runs
    // under it too, so a message from that one would also break the count of one.
    platform::ScopedMessageRecorder recorder;
    const QString folder = testenv::freshDir(QStringLiteral("refuse"));
    const QString path = GetParam().make(folder);
    // Taken after the preparation, so that the file or folder the case itself made belongs to the
    // state that must survive.
    const QStringList before = entries(folder);
    const QByteArray bytesBefore = contents(path);

    EXPECT_FALSE(CreateContentDatabase(path));
    expectOneWarning(platform::makeDbError(GetParam().number, path).description);
    EXPECT_EQ(entries(folder), before);
    EXPECT_EQ(contents(path), bytesBefore);
}

INSTANTIATE_TEST_SUITE_P(BadPaths, CreateContentDatabaseRefuses,
    ::testing::Values(RefusalCase { "ExistingFile",
                          [](const QString &folder) {
                              const QString path = folder + QStringLiteral("/ormelina1.sqlite");
                              QFile file(path);
                              // The file is closed, and its buffered text written, when the lambda
                              // returns and destroys it, which is before the test reads the bytes.
                              EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                              file.write("προηγούμενο περιεχόμενο");
                              return path;
                          },
                          dberr::DatabaseExists },
        RefusalCase { "ExistingDatabase",
            [](const QString &folder) {
                const QString path = folder + QStringLiteral("/ormelina2.sqlite");
                EXPECT_TRUE(CreateContentDatabase(path));
                return path;
            },
            dberr::DatabaseExists },
        RefusalCase { "ExistingFolder",
            [](const QString &folder) {
                QDir(folder).mkdir(QStringLiteral("ormelina3.sqlite"));
                return folder + QStringLiteral("/ormelina3.sqlite");
            },
            dberr::DatabaseExists },
        RefusalCase { "MissingFolder",
            [](const QString &folder) { return folder + QStringLiteral("/Νέα/ormelina4.sqlite"); },
            dberr::InvalidPath },
        RefusalCase { "EmptyPath", [](const QString &) { return QString(); }, dberr::InvalidPath }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CreateContentDatabase, ReadOnlyFolderLeavesNoFile)
{
    platform::ScopedMessageRecorder recorder;
    const QString folder = testenv::freshDir(QStringLiteral("readonly"));
    // Without write permission no entry can be made in the folder; the execute permission stays so
    // that paths inside it can still be resolved.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // A privileged user can write in spite of the permission bits, and the refusal could then not
    // be provoked. The probe finds this out by trying, and cleans up before skipping.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "folder permissions are not enforced for this user";
    }
    const QString path = folder + QStringLiteral("/ormelina1.sqlite");
    EXPECT_FALSE(CreateContentDatabase(path));
    expectOneWarning(platform::makeDbError(dberr::NoPermission, path).description);
    // Reached even when a check above fails, as none of them ends the test. Without it the owner
    // could not remove anything from the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(entries(folder).isEmpty());
}

// The disk fills up while the tables are being written: the file size limit makes every write past
// it fail, as a full disk would.
TEST(CreateContentDatabase, DiskFillingUpHalfWayLeavesNoFile)
{
    platform::ScopedMessageRecorder recorder;
    const QString folder = testenv::freshDir(QStringLiteral("full"));
    const QString path = folder + QStringLiteral("/ormelina1.sqlite");

    struct rlimit original
    {
    };
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code under test can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = original;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again. At 24
    // * 1024 = 24576 bytes, a 4096-byte write at offset 20480 still fits, and one at 24576 fails.
    small.rlim_cur = 24 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is held until the limit and the signal handler are back, because both apply to
    // the whole process, including any file googletest writes.
    const bool created = CreateContentDatabase(path);
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(created);
    ASSERT_EQ(MessageService::shown().size(), 1u);
    const platform::Message &message = MessageService::shown().front();
    // Either text is accepted, as the test does not fix which of the two errors the failed write
    // is reported as.
    EXPECT_TRUE(message.text == platform::makeDbError(dberr::DiskFull).description
        || message.text == platform::makeDbError(dberr::DiskOrNetworkError).description)
        << message.text.toStdString();
    EXPECT_EQ(message.icon, platform::MessageIcon::Critical);
    EXPECT_EQ(message.title, QStringLiteral("Προσοχή"));
    EXPECT_TRUE(entries(folder).isEmpty()) << entries(folder).join(QLatin1Char(' ')).toStdString();
}

TEST(CreateContentDatabase, StandardSqliteShellReadsTheNewDatabase)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        GTEST_SKIP() << "the sqlite3 shell is not installed";
    platform::ScopedMessageRecorder recorder;
    const QString path = testenv::freshDir(QStringLiteral("shell")) + QStringLiteral("/ormelina1.sqlite");
    ASSERT_TRUE(CreateContentDatabase(path));

    // Runs one statement in a shell process of its own, waiting up to 60 seconds, and gives its
    // output lines. Empty lines are dropped, so a query without rows gives an empty list.
    const auto run = [&](const QString &sql) {
        QProcess process;
        process.start(shell, { QStringLiteral("-readonly"), path, sql });
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    EXPECT_EQ(run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name <> 'sqlite_sequence' ORDER BY rowid;")),
        kTablesInCreationOrder);
    // SQLite answers with the single row "ok" when it finds no damage, while the foreign key check
    // below gives one row per violation and so must give none.
    EXPECT_EQ(run(QStringLiteral("PRAGMA integrity_check;")), QStringList { QStringLiteral("ok") });
    EXPECT_TRUE(run(QStringLiteral("PRAGMA foreign_key_check;")).isEmpty());
    // Joining the columns in SQL makes each row one string whatever the shell's own separator: 5
    // and Χάρτης give "5|Χάρτης". The identifiers are checked as well as the names, and they skip
    // from 2 to 5.
    EXPECT_EQ(run(QStringLiteral("SELECT ResTypeID || '|' || ResType FROM ResTypes ORDER BY rowid;")),
        (QStringList { QStringLiteral("1|Εικονική"), QStringLiteral("2|Γραπτή"), QStringLiteral("5|Χάρτης"),
            QStringLiteral("6|Μεικτή") }));
}

} // namespace
