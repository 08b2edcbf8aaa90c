// The stamp of a database file: equal while the file is not written, different after any committed
// write (one that keeps the file's size included) and for another file in its place; none for what
// is not a plain SQLite file or has a write-ahead log beside it.

#include "platform/database/database.h"
#include "platform/database/file_stamp.h"
#include "tests/support/test_env.h"
#include "tests/support/wal_witness.h"

#include <gtest/gtest.h>

#include <QFile>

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

    // A commit goes to the log, which the header does not show.
    ASSERT_FALSE(database->execute(QStringLiteral("UPDATE Places SET Place = 'Κρόνος'")));
    EXPECT_FALSE(databaseFileStamp(path));
    EXPECT_EQ(dbtest::outsideClientLeavesLog(path).toStdString(), "");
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

    // Commits to a write-ahead log leave the header as it was.
    QFile log(path + QStringLiteral("-wal"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("frames");
    log.close();
    EXPECT_FALSE(databaseFileStamp(path));
    ASSERT_TRUE(log.resize(0));
    EXPECT_TRUE(databaseFileStamp(path));
}

} // namespace
