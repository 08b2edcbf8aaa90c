/*
 * Exercises sealing a SQLite database into an encrypted, password-protected file and opening it
 * again read-only, along with the ways both steps can fail. One shared fixture is built on first
 * use, and its file and bytes serve as the reference: tests open the file directly, or make
 * altered copies of the bytes in memory or in folders of their own. Nothing may write into the
 * fixture's folder, because one test compares its exact listing. Failures are told apart by error
 * number, chiefly a wrong password against an unrecognized format.
 */
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "tests/support/db_test_support.h"
#include "tests/support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sodium.h>
#include <unistd.h>

#include <functional>

using platform::Database;
using platform::DbError;
using platform::OpenMode;
using platform::SealedDatabase;
namespace dberr = platform::dberr;

namespace {

const QByteArray kPassword("κωδικός-δοκιμής");

// A database bigger than one sealed chunk, with rows to check after opening.
QString makeContent(const QString &folder)
{
    // The 40 notes of 4000 Greek letters take two bytes a letter, about 320,000 bytes in all,
    // which clears the 196,608 bytes (three chunks of 64 KiB) that the first test asserts.
    const QString path = dbtest::makeSmallDatabase(folder, QStringLiteral("plain.sqlite"));
    auto db = Database::open(path, OpenMode::Shared);
    EXPECT_TRUE(db);
    // execute() returns an error on failure and an empty result on success, so EXPECT_FALSE here
    // means the insert worked.
    EXPECT_FALSE(
        db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES (?)"), { QStringLiteral("Κνωσός") }));
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(db->execute(QStringLiteral("INSERT INTO Child (ParentID, Note) VALUES (1, ?)"),
            { QString(4000, QChar(0x3B1 + i % 20)) }));
    return path;
}

// One sealed file per test process: the key derivation is slow on purpose.
struct SealedFixture
{
    QString folder;
    QString plain;
    QString sealed;
    // The file as first sealed. Tests compare the file on disk with it to show that opening
    // changes nothing, and derive their damaged copies from it.
    QByteArray sealedBytes;
};

const SealedFixture &sealedFixture()
{
    // A function-local static runs the lambda once, on the first call, so whichever test comes
    // first pays for the sealing and a filtered run still gets its fixture. The lambda returns a
    // value, so it has to use EXPECT: the ASSERT macros return without one and would not compile
    // here.
    static const SealedFixture fixture = [] {
        SealedFixture f;
        f.folder = testenv::freshDir(QStringLiteral("sealed"));
        f.plain = makeContent(f.folder);
        f.sealed = f.folder + QStringLiteral("/ormelina.sqlite");
        const auto error = SealedDatabase::seal(f.plain, f.sealed, kPassword);
        EXPECT_FALSE(error) << (error ? error->description.toStdString() : std::string());
        f.sealedBytes = dbtest::readFile(f.sealed);
        return f;
    }();
    return fixture;
}

TEST(SealedDatabase, OpensDecryptedInMemoryReadOnly)
{
    const SealedFixture &f = sealedFixture();
    ASSERT_GT(f.sealedBytes.size(), 3 * 64 * 1024) << "the content should span several chunks";
    // Just the two databases may be here: a leftover journal or temporary file from sealing would
    // show up as an extra entry. The expected list is in name order.
    EXPECT_EQ(dbtest::folderEntries(f.folder),
        (QStringList { QStringLiteral("ormelina.sqlite"), QStringLiteral("plain.sqlite") }));
    // The text that starts a plain SQLite file must not appear anywhere in the sealed bytes, which
    // would mean that the image was stored unencrypted.
    EXPECT_FALSE(f.sealedBytes.contains(QByteArray("SQLite format 3")));

    DbError error;
    auto db = Database::openSealed(f.sealed, kPassword, &error);
    ASSERT_TRUE(db) << error.description.toStdString();
    EXPECT_EQ(db->name(), f.sealed);
    EXPECT_TRUE(db->isReadOnly());
    // The stored name is accented and in mixed case while the query uses plain capitals, so a
    // match shows that the GREEK collation also works on a connection opened from memory.
    EXPECT_EQ(
        dbtest::scalar(*db, QStringLiteral("SELECT Name FROM Parent WHERE Name = 'ΚΝΩΣΟΣ' COLLATE GREEK"))
            .toString(),
        QStringLiteral("Κνωσός"));
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT count(*) FROM Child")).toInt(), 40);
    // length() counts characters, not bytes, so the total is 160,000. Reading every note also
    // proves that the chunks after the first were decrypted.
    EXPECT_EQ(dbtest::scalar(*db, QStringLiteral("SELECT sum(length(Note)) FROM Child")).toInt(), 40 * 4000);
    // Here a returned error is the wanted result. ASSERT comes before the error is dereferenced on
    // the next line.
    const auto write = db->execute(QStringLiteral("DELETE FROM Child"));
    ASSERT_TRUE(write);
    EXPECT_EQ(write->number, dberr::ReadOnly);
    EXPECT_EQ(dbtest::readFile(f.sealed), f.sealedBytes);
}

TEST(SealedDatabase, HoldsItsLockOnTheSealedFile)
{
    const SealedFixture &f = sealedFixture();
    auto viewer = Database::openSealed(f.sealed, kPassword);
    ASSERT_TRUE(viewer);
    DbError error;
    // The viewer must still be alive at this point: its lock turns away even a second opening in
    // Shared mode.
    EXPECT_FALSE(Database::openSealed(f.sealed, kPassword, &error, OpenMode::Shared));
    EXPECT_EQ(error.number, dberr::OpenedExclusively);
    // Destroying the viewer gives up the lock, so the same call that just failed now succeeds.
    viewer.reset();
    EXPECT_TRUE(Database::openSealed(f.sealed, kPassword, &error, OpenMode::Shared));
}

TEST(SealedDatabase, WrongPasswordIsRefused)
{
    const SealedFixture &f = sealedFixture();
    // The empty password must be refused like any other wrong one, and the real password with one
    // byte added shows that extra trailing bytes are not ignored.
    for (const QByteArray &password : { QByteArray("λάθος"), QByteArray(), kPassword + 'x' }) {
        DbError error;
        EXPECT_FALSE(Database::openSealed(f.sealed, password, &error));
        EXPECT_EQ(error.number, dberr::InvalidPassword);
        EXPECT_FALSE(error.description.isEmpty());
    }
    EXPECT_EQ(dbtest::readFile(f.sealed), f.sealedBytes);
}

// One way to spoil a sealed file. The name becomes part of the test's name, so it must be unique
// and made of letters and digits.
struct DamageCase
{
    const char *name;
    std::function<QByteArray(const QByteArray &)> damage;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// DamageCase. Without it, failures would print the raw bytes of the struct.
void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class SealedDamage : public ::testing::TestWithParam<DamageCase>
{
};

// Returns a copy with one bit inverted; the caller's bytes stay as they were. A negative offset
// counts from the end: -1 is the last byte, and -40 lies 8 bytes before the 32-byte checksum, so
// in the last chunk. The offset must fall inside the data and bit must be 0 to 7.
QByteArray flipBit(QByteArray bytes, qsizetype offset, int bit = 0)
{
    if (offset < 0)
        offset += bytes.size();
    bytes[offset] = char(bytes.at(offset) ^ (1 << bit));
    return bytes;
}

// The password is right in each case, so the damage has to be noticed without relying on the key.
// A changed salt, for instance, would give another key and look like a wrong password if the
// file's integrity were not settled first.
TEST_P(SealedDamage, IsRefusedAsDamageNotAsAWrongPassword)
{
    const SealedFixture &f = sealedFixture();
    const QString folder = testenv::freshDir(QStringLiteral("damage"));
    const QString path = folder + QStringLiteral("/ormelina.sqlite");
    const QByteArray damaged = GetParam().damage(f.sealedBytes);
    dbtest::writeFile(path, damaged);

    DbError error;
    EXPECT_FALSE(Database::openSealed(path, kPassword, &error));
    EXPECT_EQ(error.number, dberr::UnrecognizedFormat) << error.description.toStdString();
    EXPECT_TRUE(error.description.contains(path)) << error.description.toStdString();
    // A refused file must be left as it was, with nothing created beside it.
    EXPECT_EQ(dbtest::readFile(path), damaged);
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("ormelina.sqlite") });
}

// The offsets follow the sealed layout: magic text in bytes 0 to 15, version at 16, limits at 24
// to 39, salt at 40 to 55, chunk size at 56, image size at 60, and the stream header before the
// chunks start at 92. The last 32 bytes are the checksum. LastChunkDropped removes the 2000 bytes
// before the checksum and puts the old checksum back at the end. If the layout changes, these
// numbers must change with it.
INSTANTIATE_TEST_SUITE_P(Bytes, SealedDamage,
    ::testing::Values(DamageCase { "MagicBitFlipped", [](const QByteArray &b) { return flipBit(b, 3); } },
        DamageCase { "VersionBitFlipped", [](const QByteArray &b) { return flipBit(b, 16); } },
        DamageCase { "LimitBitFlipped", [](const QByteArray &b) { return flipBit(b, 24, 1); } },
        DamageCase { "SaltBitFlipped", [](const QByteArray &b) { return flipBit(b, 45); } },
        DamageCase { "ChunkSizeBitFlipped", [](const QByteArray &b) { return flipBit(b, 56, 3); } },
        DamageCase { "ImageSizeBitFlipped", [](const QByteArray &b) { return flipBit(b, 60); } },
        DamageCase { "StreamHeaderBitFlipped", [](const QByteArray &b) { return flipBit(b, 80, 7); } },
        DamageCase { "FirstChunkBitFlipped", [](const QByteArray &b) { return flipBit(b, 200); } },
        DamageCase {
            "MiddleChunkBitFlipped", [](const QByteArray &b) { return flipBit(b, b.size() / 2, 5); } },
        DamageCase { "LastChunkBitFlipped", [](const QByteArray &b) { return flipBit(b, -40); } },
        DamageCase { "ChecksumBitFlipped", [](const QByteArray &b) { return flipBit(b, -1, 6); } },
        DamageCase { "CutToTheHeader", [](const QByteArray &b) { return b.left(92); } },
        DamageCase { "CutToTenBytes", [](const QByteArray &b) { return b.left(10); } },
        DamageCase { "CutInHalf", [](const QByteArray &b) { return b.left(b.size() / 2); } },
        DamageCase { "LastByteCut", [](const QByteArray &b) { return b.left(b.size() - 1); } },
        DamageCase { "LastChunkDropped",
            [](const QByteArray &b) { return b.left(b.size() - 32 - 2000) + b.right(32); } },
        DamageCase { "ByteAppended", [](const QByteArray &b) { return b + '\0'; } },
        DamageCase { "EmptyFile", [](const QByteArray &) { return QByteArray(); } }),
    [](const auto &info) { return std::string(info.param.name); });

// A header whose checksum is made to match again, so that its fields are believed: the key
// derivation may cost less than sealing sets, never more memory.
QByteArray withLimits(QByteArray sealed, quint64 operations, quint64 memory)
{
    // Both limits are stored as 64-bit little-endian numbers, lowest byte first. A memory limit of
    // 67,109,888 (0x04000400) becomes 00 04 00 04 in bytes 32 to 35, followed by four zero bytes.
    for (int i = 0; i < 8; ++i) {
        sealed[24 + i] = char((operations >> (8 * i)) & 0xFF);
        sealed[32 + i] = char((memory >> (8 * i)) & 0xFF);
    }
    // The checksum is an unkeyed hash of everything before the last 32 bytes, so it can be
    // recomputed without the password. It must be done after the limits are written, or the file
    // would be refused as damaged before they are looked at.
    const qsizetype body = sealed.size() - 32;
    crypto_generichash(reinterpret_cast<unsigned char *>(sealed.data()) + body, 32,
        reinterpret_cast<const unsigned char *>(sealed.constData()), static_cast<unsigned long long>(body),
        nullptr, 0);
    return sealed;
}

TEST(SealedDatabase, AHeaderCannotAskForMoreKeyMemoryThanSealingUses)
{
    const SealedFixture &f = sealedFixture();
    // The first case fails as a wrong password although the password is right, because other
    // limits derive another key. The other two must be refused for their memory alone, and the
    // last shows that a low operation count does not make up for a high memory limit.
    const struct
    {
        const char *what;
        quint64 operations;
        quint64 memory;
        int number;
    } cases[] = {
        // Cheaper limits are believed, and make another key.
        { "less memory", crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_MIN,
            dberr::InvalidPassword },
        { "more memory by a little", crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE + 1024, dberr::UnrecognizedFormat },
        { "a gigabyte", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_SENSITIVE,
            dberr::UnrecognizedFormat },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DbError error;
        EXPECT_FALSE(SealedDatabase::unseal(withLimits(f.sealedBytes, c.operations, c.memory), kPassword,
            QStringLiteral("x.sqlite"), &error));
        EXPECT_EQ(error.number, c.number) << error.description.toStdString();
    }
    // The file as sealed still opens: the header's own limits are within bounds.
    EXPECT_TRUE(SealedDatabase::unseal(f.sealedBytes, kPassword, QStringLiteral("x.sqlite"), nullptr));
}

// A file larger than any sealed database is refused before it is read (a sparse file: no disk used).
TEST(SealedDatabase, AFileTooLargeIsRefusedUnread)
{
    const QString path = testenv::freshDir(QStringLiteral("huge")) + QStringLiteral("/ormelina.sqlite");
    // The file starts with the right magic text, so it cannot be refused for a wrong beginning.
    dbtest::writeFile(path, QByteArray("OrmelinaSealedDB"));
    // truncate() extends the file with zeros to one byte over the limit, the smallest size that
    // must be refused.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), SealedDatabase::kMaxSealedFileBytes + 1), 0);
    DbError error;
    EXPECT_FALSE(Database::openSealed(path, kPassword, &error));
    EXPECT_EQ(error.number, dberr::UnrecognizedFormat);
    // Other bad files give the same error number, so the message, Greek for "too large", is what
    // proves that the size was the reason.
    EXPECT_TRUE(error.description.contains(QStringLiteral("πολύ μεγάλο"))) << error.description.toStdString();
}

TEST(SealedDatabase, FilesThatAreNotSealedAreRefused)
{
    const SealedFixture &f = sealedFixture();
    const QString folder = testenv::freshDir(QStringLiteral("notsealed"));
    struct Case
    {
        const char *name;
        QString path;
        int number;
    };
    const QString text = folder + QStringLiteral("/text.sqlite");
    dbtest::writeFile(text, QByteArray("Σημειώσεις\n").repeated(100));
    // A missing file and a missing folder have different error numbers. A plain database is
    // refused too, rather than being opened without a password.
    const Case cases[] = {
        { "PlainDatabase", f.plain, dberr::UnrecognizedFormat },
        { "TextFile", text, dberr::UnrecognizedFormat },
        { "Missing", folder + QStringLiteral("/none.sqlite"), dberr::FileNotFound },
        { "MissingFolder", folder + QStringLiteral("/x/none.sqlite"), dberr::InvalidPath },
    };
    const QByteArray plainBefore = dbtest::readFile(f.plain);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DbError error;
        EXPECT_FALSE(Database::openSealed(c.path, kPassword, &error));
        EXPECT_EQ(error.number, c.number) << error.description.toStdString();
    }
    EXPECT_EQ(dbtest::readFile(f.plain), plainBefore);
    // Trying to open the missing path must not have created a file there.
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("text.sqlite") });
}

TEST(SealedDatabase, ImagesThatAreNotDatabasesAreRefused)
{
    // An empty image, then the SQLite header text without the zero byte that ends it in a real
    // file, then 4096 bytes, a common page size, with no valid header.
    for (const QByteArray &image : { QByteArray(), QByteArray("SQLite format 3"), QByteArray(4096, 'x') }) {
        DbError error;
        EXPECT_FALSE(Database::openImage(image, QStringLiteral("μνήμη"), &error));
        EXPECT_EQ(error.number, dberr::UnrecognizedFormat);
    }
}

TEST(SealedDatabase, FailedSealWritesNothing)
{
    const SealedFixture &f = sealedFixture();
    const QString folder = testenv::freshDir(QStringLiteral("sealfail"));
    const QString existing = folder + QStringLiteral("/existing.sqlite");
    dbtest::writeFile(existing, QByteArray("προηγούμενο"));
    const QString text = folder + QStringLiteral("/text.txt");
    dbtest::writeFile(text, QByteArray("όχι βάση").repeated(100));
    struct Case
    {
        const char *name;
        QString plain;
        QString sealed;
        int number;
    };
    // The cases fail on the source or on the target folder. The one aimed at the existing file
    // matters most: a bad source must be noticed before the old target is replaced or emptied.
    const Case cases[] = {
        { "MissingPlain", folder + QStringLiteral("/none.sqlite"), folder + QStringLiteral("/out.sqlite"),
            dberr::FileNotFound },
        { "PlainNotADatabase", text, folder + QStringLiteral("/out.sqlite"), dberr::UnrecognizedFormat },
        { "PlainNotADatabaseOverExisting", text, existing, dberr::UnrecognizedFormat },
        { "TargetFolderMissing", f.plain, folder + QStringLiteral("/x/out.sqlite"), dberr::InvalidPath },
    };
    // Taken after both input files are written, so any later difference comes from a failed seal,
    // such as a partial output or a leftover temporary file.
    const QStringList before = dbtest::folderEntries(folder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = SealedDatabase::seal(c.plain, c.sealed, kPassword);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number, c.number) << error->description.toStdString();
    }
    EXPECT_EQ(dbtest::folderEntries(folder), before);
    EXPECT_EQ(dbtest::readFile(existing), QByteArray("προηγούμενο"));
}

TEST(SealedDatabase, SealingTwiceUsesAFreshSaltAndReplacesAtomically)
{
    const SealedFixture &f = sealedFixture();
    const QString folder = testenv::freshDir(QStringLiteral("reseal"));
    const QString target = folder + QStringLiteral("/ormelina.sqlite");
    ASSERT_FALSE(SealedDatabase::seal(f.plain, target, kPassword));
    const QByteArray first = dbtest::readFile(target);
    ASSERT_FALSE(SealedDatabase::seal(f.plain, target, kPassword));
    const QByteArray second = dbtest::readFile(target);
    EXPECT_EQ(first.size(), second.size());
    // Bytes 40 to 55 hold the salt. With a fresh one, the same password gives a different key at
    // each sealing, while the file size stays the same.
    EXPECT_NE(first.mid(40, 16), second.mid(40, 16)) << "the salt must differ";
    EXPECT_EQ(dbtest::folderEntries(folder), QStringList { QStringLiteral("ormelina.sqlite") });
    EXPECT_TRUE(Database::openSealed(target, kPassword));
}

TEST(SealedDatabase, SealsADatabaseInWalMode)
{
    const QString folder = testenv::freshDir(QStringLiteral("wal"));
    const QString plain = dbtest::makeSmallDatabase(folder);
    {
        // This connection stays open until the end of the block. Closing the last connection would
        // move the log into the main file, and the test would no longer cover a row that is still
        // in the log.
        auto db = Database::open(plain, OpenMode::Shared);
        ASSERT_TRUE(db);
        ASSERT_FALSE(db->execute(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_FALSE(db->execute(QStringLiteral("INSERT INTO Parent (Name) VALUES ('Πύλος')")));
        // Sealed while the row may still sit in the write-ahead log.
        const QString sealed = folder + QStringLiteral("/sealed.sqlite");
        ASSERT_FALSE(SealedDatabase::seal(plain, sealed, kPassword));
        DbError error;
        auto opened = Database::openSealed(sealed, kPassword, &error);
        ASSERT_TRUE(opened) << error.description.toStdString();
        // openSealed() is given just the sealed file, so the row can be found only if sealing took
        // the log's contents into account.
        EXPECT_EQ(dbtest::scalar(*opened, QStringLiteral("SELECT Name FROM Parent")).toString(),
            QStringLiteral("Πύλος"));
    }
}

} // namespace
