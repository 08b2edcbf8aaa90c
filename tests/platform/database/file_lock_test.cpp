#include "platform/database/database.h"
#include "tests/support/db_test_support.h"
#include "tests/support/forked_child.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using platform::Database;
using platform::DbError;
using platform::OpenMode;
namespace dberr = platform::dberr;

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// A window that opens its own connection each time it is shown, while the program's main connection
// stays open: every closed connection gives its file back.
TEST(FileLocks, AClosedConnectionClosesItsFileWhileAnotherStaysOpen)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("fds")));
    for (const OpenMode held : { OpenMode::Shared, OpenMode::ReadOnly }) {
        auto main = Database::open(path, held);
        ASSERT_TRUE(main);
        const int before = openDescriptors();
        for (int round = 0; round < 300; ++round) {
            DbError error;
            auto window = Database::open(path, round % 2 ? OpenMode::ReadOnly : OpenMode::Shared, &error);
            ASSERT_TRUE(window) << error.description.toStdString();
            ASSERT_TRUE(dbtest::scalar(*window, QStringLiteral("SELECT count(*) FROM Parent")).isValid());
        }
        EXPECT_EQ(openDescriptors(), before);
        // The main connection still works, and its locks still keep writers of other programs out.
        EXPECT_FALSE(main->execute(QStringLiteral("SELECT count(*) FROM Parent")));
    }
}

// Connections of one process to one file still tell exclusive holders apart, and the last one to go
// lets another program in.
TEST(FileLocks, ConnectionsOfOneProcessShareTheFileAndItsLock)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("share")));
    auto first = Database::open(path, OpenMode::Shared);
    auto second = Database::open(path, OpenMode::ReadOnly);
    ASSERT_TRUE(first && second);
    DbError error;
    EXPECT_FALSE(Database::open(path, OpenMode::Exclusive, &error));
    EXPECT_EQ(error.number, dberr::FileInUse);
    first.reset();
    EXPECT_FALSE(Database::open(path, OpenMode::Exclusive, &error));
    EXPECT_EQ(error.number, dberr::FileInUse);

    // Another program cannot take the file exclusively while our last connection stands: it opens
    // the file itself and asks the system for the lock.
    const auto exclusiveElsewhere = [&path] {
        testenv::ForkedChild child([&path](testenv::ForkedChild &) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return 2;
            return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1;
        });
        return child.wait();
    };
    EXPECT_EQ(exclusiveElsewhere().code, 1);
    second.reset();
    const testenv::ForkedChild::End end = exclusiveElsewhere();
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);

    auto exclusive = Database::open(path, OpenMode::Exclusive, &error);
    ASSERT_TRUE(exclusive) << error.description.toStdString();
    EXPECT_FALSE(Database::open(path, OpenMode::ReadOnly, &error));
    EXPECT_EQ(error.number, dberr::OpenedExclusively);
}

// A process out of descriptors is told so, not that it has no permission or that the disk failed.
TEST(FileLocks, TooManyOpenFilesIsSaidAsSuch)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("emfile")));
    const QString other = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("emfile")));
    // In a child whose every descriptor is taken but one or none: the lock's descriptor, then the
    // engine's, cannot be had.
    for (int spare = 0; spare < 2; ++spare) {
        SCOPED_TRACE(spare);
        testenv::ForkedChild child([&](testenv::ForkedChild &) {
            auto held = Database::open(other, OpenMode::Shared);
            if (!held)
                return 1;
            int highest = 0;
            for (const QString &name :
                QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
                highest = std::max(highest, name.toInt());
            const rlimit limit { rlim_t(highest + 16), rlim_t(highest + 16) };
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                return 2;
            std::vector<int> filler;
            for (int fd; (fd = ::dup(0)) >= 0;)
                filler.push_back(fd);
            for (int i = 0; i < spare && !filler.empty(); ++i) {
                ::close(filler.back());
                filler.pop_back();
            }
            DbError error;
            if (Database::open(path, OpenMode::Shared, &error))
                return 3;
            if (error.number != dberr::TooManyOpenFiles
                || !error.description.contains(QStringLiteral("πάρα πολλά ανοιχτά αρχεία")))
                return error.number - 3000;
            return 0;
        });
        const testenv::ForkedChild::End end = child.wait();
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.code, 0) << "the error number was 30" << end.code;
    }
}

// A program that ends by returning from main with a database still open in a static object: the
// connection is closed after the function-local statics have gone. Run as a program of its own.
TEST(FileLocks, ProgramEndingWithADatabaseOpen)
{
    const QByteArray path = qgetenv("ORMELINA_TEST_KEEP_OPEN");
    if (path.isEmpty())
        GTEST_SKIP() << "run by ADatabaseOpenAtTheEndOfTheProgramClosesCleanly";
    static std::unique_ptr<Database> kept;
    static std::unique_ptr<Database> second;
    kept = Database::open(QString::fromUtf8(path), OpenMode::Shared);
    second = Database::open(QString::fromUtf8(path), OpenMode::ReadOnly);
    ASSERT_TRUE(kept && second);
}

TEST(FileLocks, ADatabaseOpenAtTheEndOfTheProgramClosesCleanly)
{
    const QString path = dbtest::makeSmallDatabase(testenv::freshDir(QStringLiteral("atexit")));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORMELINA_TEST_KEEP_OPEN"), path);
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=FileLocks.ProgramEndingWithADatabaseOpen") });
    ASSERT_TRUE(program.waitForFinished(60000));
    const QByteArray output = program.readAllStandardOutput() + program.readAllStandardError();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
