// The stamp of a database file: equal while the file is not written, different after any committed
// write (one that keeps the file's size included, one that goes into a write-ahead log) and for
// another file in its place; none for what is not a plain SQLite file or beside a log that is not one.

#include "platform/database/database.h"
#include "platform/database/file_stamp.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>

#include <memory>

using platform::Database;
using platform::databaseFileStamp;
using platform::OpenMode;

namespace {

class DatabaseFileStampTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = testenv::freshDir(QStringLiteral("stamp")) + QStringLiteral("/content.sqlite");
        const auto failed
            = Database::createFile(path, [](Database &database) -> std::optional<platform::DbError> {
                  if (auto error = database.execute(
                          QStringLiteral("CREATE TABLE Places (PlaceID INTEGER PRIMARY KEY, Place TEXT)")))
                      return error;
                  return database.execute(QStringLiteral("INSERT INTO Places (Place) VALUES ('Κόρινθος')"));
              });
        ASSERT_FALSE(failed);
    }

    QString path;
};

TEST_F(DatabaseFileStampTest, HoldsWhileTheFileIsNotWrittenAndChangesWithEveryWrite)
{
    const auto first = databaseFileStamp(path);
    ASSERT_TRUE(first);
    {
        // Opening and reading writes nothing.
        auto reader = Database::open(path, OpenMode::Shared);
        ASSERT_TRUE(reader);
        auto rows = reader->openRecordset(QStringLiteral("SELECT Place FROM Places"));
        ASSERT_TRUE(rows);
    }
    EXPECT_EQ(databaseFileStamp(path), first);

    auto writer = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(writer);
    // The same number of bytes in place: only the change counter tells.
    ASSERT_FALSE(writer->execute(QStringLiteral("UPDATE Places SET Place = 'Κρόνος'")));
    const auto second = databaseFileStamp(path);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->size, first->size);
    EXPECT_NE(second->changeCounter, first->changeCounter);
    writer.reset();

    // A copy of the file in its place is another file.
    const QString copy = path + QStringLiteral(".copy");
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(copy, path));
    const auto third = databaseFileStamp(path);
    ASSERT_TRUE(third);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->changeCounter, second->changeCounter);
}

// The stamp of a file that the process holds open is read without opening the file again: closing
// another descriptor of it would drop the engine's locks, and an outside SQLite program's open and
// close would then delete the write-ahead log our connection still uses.
TEST_F(DatabaseFileStampTest, ReadsAFileHeldOpenWithoutDroppingTheEnginesLocks)
{
    dbtest::switchToWal(path);
    const auto unheld = databaseFileStamp(path);
    ASSERT_TRUE(unheld);
    auto database = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->openRecordset(QStringLiteral("SELECT Place FROM Places")));

    // The log is still empty: the header tells the state, as it does for the file not held.
    EXPECT_EQ(databaseFileStamp(path), unheld);
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");

    // A commit goes to the log, which the header does not show; the log's stamp does.
    ASSERT_FALSE(database->execute(QStringLiteral("UPDATE Places SET Place = 'Κρόνος'")));
    const auto logged = databaseFileStamp(path);
    ASSERT_TRUE(logged);
    EXPECT_NE(logged, unheld);
    EXPECT_GT(logged->logSize, 0);
    EXPECT_TRUE(dbtest::holdsEngineLock(path + QStringLiteral("-shm")));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
}

// A database in write-ahead-log mode, held open here as the presentation viewer holds its own, while
// another program (a plain SQLite client, as Admin is to the viewer) commits into its log: every
// commit changes the stamp, and the stamp stays while nothing is committed, whatever is read. The
// log and its index keep the engine's locks throughout.
TEST_F(DatabaseFileStampTest, AWriteAheadLogHoldingCommitsIsStampedToo)
{
    dbtest::switchToWal(path);
    auto database = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(database);
    ASSERT_TRUE(database->openRecordset(QStringLiteral("SELECT Place FROM Places")));
    const auto commitOutside = [this](const QString &sql) {
        QProcess client;
        client.start(QStringLiteral("sqlite3"), { path, sql });
        ASSERT_TRUE(client.waitForFinished(30000));
        ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    };
    commitOutside(QStringLiteral("INSERT INTO Places (Place) VALUES ('Αθήνα')"));
    ASSERT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "the log holds the commit";

    QList<platform::DatabaseFileStamp> seen;
    for (int commit = 0; commit < 6; ++commit) {
        SCOPED_TRACE(commit);
        const auto stamp = databaseFileStamp(path);
        ASSERT_TRUE(stamp);
        // Nothing committed: the same stamp, also after our connection read again.
        ASSERT_TRUE(database->openRecordset(QStringLiteral("SELECT count(*) FROM Places")));
        EXPECT_EQ(databaseFileStamp(path), stamp);
        EXPECT_FALSE(seen.contains(*stamp));
        seen << *stamp;
        // Each commit the same size as the one before: one row changed in place.
        commitOutside(QStringLiteral("UPDATE Places SET Place = 'Σπάρτη %1' WHERE PlaceID = 1").arg(commit));
    }
    EXPECT_TRUE(dbtest::holdsEngineLock(path + QStringLiteral("-shm")));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
}

// After a checkpoint the log starts over from its beginning without being cut, so commits write over
// the frames of the round before and leave its size as it was; two such commits within one tick of
// the file system's clock leave its time as it was too. The last frame's checksums still tell them
// apart.
TEST_F(DatabaseFileStampTest, CommitsOverAnEarlierRoundOfTheLogChangeTheStamp)
{
    dbtest::switchToWal(path);
    auto database = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(database);
    auto writer = Database::open(path, OpenMode::Shared);
    ASSERT_TRUE(writer);
    // A long first round, then the log starts over.
    ASSERT_FALSE(writer->execute(QStringLiteral("INSERT INTO Places (Place) SELECT Place || ' ' || PlaceID "
                                                "FROM Places, (SELECT 1 UNION SELECT 2 UNION SELECT 3)")));
    for (int i = 0; i < 20; ++i)
        ASSERT_FALSE(writer->execute(QStringLiteral("UPDATE Places SET Place = ? WHERE PlaceID = 1"),
            { QString(3000, QChar(u'α' + i)) }));
    ASSERT_FALSE(writer->execute(QStringLiteral("PRAGMA wal_checkpoint(RESTART)")));
    const QString log = path + QStringLiteral("-wal");
    const qint64 logSize = QFileInfo(log).size();
    const QDateTime logTime = QFileInfo(log).lastModified();

    QList<platform::DatabaseFileStamp> seen;
    for (const char *place : { "Κόρινθος", "Κρόνος", "Κόρινθος" }) {
        SCOPED_TRACE(place);
        ASSERT_FALSE(writer->execute(
            QStringLiteral("UPDATE Places SET Place = ? WHERE PlaceID = 2"), { QString::fromUtf8(place) }));
        // As if within one tick of the clock.
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(logTime, QFileDevice::FileModificationTime));
        file.close();
        ASSERT_EQ(QFileInfo(log).size(), logSize);
        const auto stamp = databaseFileStamp(path);
        ASSERT_TRUE(stamp);
        EXPECT_FALSE(seen.contains(*stamp));
        seen << *stamp;
    }
}

TEST_F(DatabaseFileStampTest, NoneForWhatIsNoPlainDatabaseFile)
{
    EXPECT_FALSE(databaseFileStamp(QString()));
    EXPECT_FALSE(databaseFileStamp(path + QStringLiteral(".missing")));
    EXPECT_FALSE(databaseFileStamp(testenv::freshDir(QStringLiteral("stamp-folder"))));

    const QString other = path + QStringLiteral(".txt");
    QFile text(other);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a database, but longer than the header of one");
    text.close();
    EXPECT_FALSE(databaseFileStamp(other));

    // A log beside it that is none.
    QFile log(path + QStringLiteral("-wal"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("frames");
    log.close();
    EXPECT_FALSE(databaseFileStamp(path));
    ASSERT_TRUE(log.resize(0));
    EXPECT_TRUE(databaseFileStamp(path));
}

} // namespace
