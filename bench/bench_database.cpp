// The database layer's costs: creating a content database, Greek-aware lookups and searches over
// many sources, and opening the sealed database that the main viewer reads.

#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/database/sealed_database.h"
#include "platform/ui/message_service.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <sodium.h>

namespace {

// On failure the benchmark is marked as skipped and null is returned; the caller must still return
// by itself, since SkipWithError does not leave the function.
std::unique_ptr<platform::Database> openOrFail(const QString &path, benchmark::State &state)
{
    platform::DbError error;
    auto db = platform::Database::open(path, platform::OpenMode::Shared, &error);
    if (!db)
        state.SkipWithError(error.description.toUtf8().constData());
    return db;
}

void BM_CreateContentDatabase(benchmark::State &state)
{
    platform::ScopedMessageRecorder recorder;
    int number = 0;
    for (auto _ : state) {
        // Each iteration creates a file under a new number. The count restarts when the library
        // calls the function again, which works because every created file is removed below.
        const QString path = bench::scratch().filePath(QStringLiteral("create%1.sqlite").arg(++number));
        if (!CreateContentDatabase(path)) {
            state.SkipWithError("the database was not created");
            break;
        }
        state.PauseTiming();
        // Removal is kept out of the measured time, and keeps the files from piling up in the
        // scratch folder.
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateContentDatabase)->Unit(benchmark::kMillisecond);

// Used for filling the table, for the expected number of matches and for the reported rate, so
// these stay in step when it changes.
constexpr int kSources = 100000;

// A content database with 100,000 sources whose captions are Greek phrases, built once.
QString sourcesDatabase()
{
    static const QString path = [] {
        platform::ScopedMessageRecorder recorder;
        const QString file = bench::scratch().filePath(QStringLiteral("sources.sqlite"));
        if (!CreateContentDatabase(file))
            return QString();
        auto db = platform::Database::open(file, platform::OpenMode::Shared);
        platform::Transaction transaction(*db);
        db->execute(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
        db->execute(QStringLiteral(
            "INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Κλασική')"));
        // A single statement generates the numbers 1 to kSources and inserts a row for each. The
        // remainder by 5 picks the phrase and the number is appended, so every caption is unique
        // and each phrase has 20,000 rows. Number 50000 has remainder 0 and becomes 'Αγορά της
        // Κορίνθου 50000', the row that the equality lookup expects.
        db->execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Caption, Museum) "
                "SELECT 1, 1, 1, CASE i % 5 WHEN 0 THEN 'Αγορά της Κορίνθου ' WHEN 1 THEN 'Ναός του Απόλλωνα "
                "' "
                "WHEN 2 THEN 'Αμφορέας με παράσταση ' WHEN 3 THEN 'Κρήνη Πειρήνη ' ELSE 'Ακροκόρινθος ' END "
                "|| i, 'Αρχαιολογικό Μουσείο Κορίνθου' FROM n"),
            { kSources });
        transaction.commit();
        return file;
    }();
    return path;
}

void BM_GreekEqualityLookup(benchmark::State &state)
{
    const QString path = sourcesDatabase();
    auto db = openOrFail(path, state);
    if (!db)
        return;
    for (auto _ : state) {
        // The phrase is in capitals without accents while the stored caption has small letters and
        // accents, so the one match depends on the GREEK collation treating them as equal.
        auto records = db->openRecordset(
            QStringLiteral("SELECT ResourceID FROM Resources WHERE Caption = ? COLLATE GREEK"),
            { QStringLiteral("ΑΓΟΡΑ ΤΗΣ ΚΟΡΙΝΘΟΥ 50000") }, platform::RecordsetType::Snapshot);
        if (!records || records->recordCount() != 1) {
            state.SkipWithError("the lookup did not find its one row");
            break;
        }
    }
    // Counts the rows of the table, not the matches, so the rate tells how fast the table is gone
    // through.
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_GreekEqualityLookup)->Unit(benchmark::kMillisecond);

void BM_GreekLikeSearch(benchmark::State &state)
{
    const QString path = sourcesDatabase();
    auto db = openOrFail(path, state);
    if (!db)
        return;
    for (auto _ : state) {
        auto records
            = db->openRecordset(QStringLiteral("SELECT count(*) AS n FROM Resources WHERE Caption LIKE ?"),
                { QStringLiteral("%γορα%") }, platform::RecordsetType::Snapshot);
        // The unaccented pattern must match the accented 'Αγορά', which only the first of the five
        // phrases contains: 100,000 / 5 = 20,000 rows. Another count means that LIKE has stopped
        // ignoring accents or that the data has changed.
        if (!records || records->value(QStringLiteral("n")).toInt() != kSources / 5) {
            state.SkipWithError("the search did not find its rows");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_GreekLikeSearch)->Unit(benchmark::kMillisecond);

// The same condition as BM_GreekLikeSearch, but the matching rows themselves are fetched and
// sorted in Greek order, so the difference between the two shows what sorting and fetching cost.
void BM_GreekLikeSearchRows(benchmark::State &state)
{
    const QString path = sourcesDatabase();
    auto db = openOrFail(path, state);
    if (!db)
        return;
    for (auto _ : state) {
        auto records = db->openRecordset(QStringLiteral("SELECT ResourceID, Caption FROM Resources WHERE "
                                                        "Caption LIKE ? ORDER BY Caption COLLATE GREEK"),
            { QStringLiteral("%γορα%") }, platform::RecordsetType::Snapshot);
        if (!records || records->recordCount() != kSources / 5) {
            state.SkipWithError("the search did not find its rows");
            break;
        }
    }
}
BENCHMARK(BM_GreekLikeSearchRows)->Unit(benchmark::kMillisecond);

// Sealing, opening and unsealing must all use this same password; its UTF-8 bytes are also the
// input of the key derivation.
const QByteArray kPassword("κωδικός μέτρησης");

// A sealed database of about 5 MB, built once.
QString sealedDatabase()
{
    static const QString path = [] {
        platform::ScopedMessageRecorder recorder;
        const QString plain = bench::scratch().filePath(QStringLiteral("plain.sqlite"));
        const QString sealed = bench::scratch().filePath(QStringLiteral("ormelina.sqlite"));
        if (!CreateContentDatabase(plain))
            return QString();
        {
            // The inner block destroys the transaction and then closes the database, so the plain
            // file is complete and no longer in use when it is sealed.
            auto db = platform::Database::open(plain, platform::OpenMode::Shared);
            platform::Transaction transaction(*db);
            db->execute(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
            db->execute(QStringLiteral(
                "INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Κλασική')"));
            // 2500 random bytes become 5000 hexadecimal digits, and 1000 rows of them make
            // 5,000,000 characters, hence the 5 MB.
            db->execute(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                "INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, TextRTF) "
                "SELECT 2, 1, 1, hex(randomblob(2500)) FROM n"));
            transaction.commit();
        }
        // seal() gives back a value on failure, so a true condition here leads to the empty path
        // that the benchmarks test for.
        if (platform::SealedDatabase::seal(plain, sealed, kPassword))
            return QString();
        return sealed;
    }();
    return path;
}

void BM_OpenSealedDatabase5MB(benchmark::State &state)
{
    const QString path = sealedDatabase();
    if (path.isEmpty()) {
        state.SkipWithError("the sealed database was not made");
        return;
    }
    // Taken once before the loop, so that asking the file system is not measured.
    const qint64 size = QFile(path).size();
    for (auto _ : state) {
        platform::DbError error;
        // The database is destroyed at the end of each iteration, so closing it is measured along
        // with opening it.
        auto db = platform::Database::openSealed(path, kPassword, &error);
        if (!db) {
            state.SkipWithError(error.description.toUtf8().constData());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["sealed_bytes"] = double(size);
}
BENCHMARK(BM_OpenSealedDatabase5MB)->Unit(benchmark::kMillisecond);

// Checking and decrypting alone, without opening the database.
void BM_UnsealImage5MB(benchmark::State &state)
{
    const QString path = sealedDatabase();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the sealed database was not made");
        return;
    }
    // The whole file is read before the loop, which leaves disk reading out of the measurement.
    // The path goes to unseal() only beside these bytes.
    const QByteArray sealed = file.readAll();
    for (auto _ : state) {
        platform::DbError error;
        auto image = platform::SealedDatabase::unseal(sealed, kPassword, path, &error);
        // Nothing else uses the image, so this keeps the compiler from treating the result as
        // unneeded.
        benchmark::DoNotOptimize(image);
    }
    state.SetBytesProcessed(state.iterations() * sealed.size());
}
BENCHMARK(BM_UnsealImage5MB)->Unit(benchmark::kMillisecond);

// The key derivation that every unsealing pays, slow on purpose.
void BM_KeyDerivation(benchmark::State &state)
{
    // sodium_init returns 1 when the library was already initialised, as an earlier benchmark may
    // have done, so only a negative result is a failure.
    if (sodium_init() < 0) {
        state.SkipWithError("libsodium");
        return;
    }
    unsigned char salt[crypto_pwhash_SALTBYTES] = {};
    unsigned char key[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    for (auto _ : state) {
        // The INTERACTIVE limits set both the work and the memory of Argon2id, and so the time
        // measured here. The function fails mainly when that memory cannot be had, which explains
        // the message below.
        if (crypto_pwhash(key, sizeof key, kPassword.constData(), kPassword.size(), salt,
                crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                crypto_pwhash_ALG_ARGON2ID13)
            != 0) {
            state.SkipWithError("out of memory");
            break;
        }
    }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
