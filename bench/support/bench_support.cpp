/*
 * Builds repeatable content databases and supplies the small services that benchmarks need around
 * their timed loops. DatabaseBuilder keeps the first error text in m_why, which is also its
 * failure flag, so a caller can issue many run() calls unchecked and learn the outcome from
 * finish(). addSearchResources() fills such a builder, lookup tables first and resources after
 * them. Its texts and references are computed from row numbers, not drawn at random, so two builds
 * with the same arguments hold the same rows.
 */
#include "bench/support/bench_support.h"

#include "content_db/mod_create_db.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <fstream>
#include <unistd.h>

namespace bench {

namespace {

// Places, periods, keywords and kinds use their count twice: as the number of rows inserted and as
// the divisor that picks one of them, which keeps every reference on an existing id. The counts of
// authors and museums only vary names within the resources.
constexpr int kPlaces = 40;
constexpr int kPeriods = 8;
constexpr int kKeywords = 300;
constexpr int kAuthors = 250;
constexpr int kMuseums = 60;
constexpr int kKinds = 5;

} // namespace

QTemporaryDir &scratch()
{
    // Made on first use and removed with its contents when static objects are destroyed at the end
    // of the program.
    static QTemporaryDir dir;
    return dir;
}

void deliverPendingEvents()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions undelivered when it is called outside an event
    // loop, so they are sent explicitly, for all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

long residentKilobytes()
{
    // The second number in this Linux file is the resident size in pages. With pages of 4,096
    // bytes, 2,500 pages give 2,500 * 4 = 10,000. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool ready(benchmark::State &state, const QString &why)
{
    if (why.isEmpty())
        return true;
    // This marks the benchmark but does not leave it, so the caller has to return when it gets
    // false.
    state.SkipWithError(why.toUtf8().constData());
    return false;
}

QString wordsText(int seed, int words)
{
    static const QStringList vocabulary { QStringLiteral("Αμφορέας"), QStringLiteral("κρατήρας"),
        QStringLiteral("Λήκυθος"), QStringLiteral("ΚΟΥΡΟΣ"), QStringLiteral("Κόρη"),
        QStringLiteral("νόμισμα"), QStringLiteral("Επιγραφή"), QStringLiteral("Ναός"),
        QStringLiteral("στήλη"), QStringLiteral("Inscriptiones Graecae") };
    QStringList parts;
    // The seed, which must not be negative, and the position pick the word. For seed 19 and two
    // words: 19 % 10 = 9 gives Inscriptiones Graecae, then (9 + 7) % 10 = 6 gives Επιγραφή, and
    // the text ends in 19.
    for (int i = 0; i < words; ++i)
        parts << vocabulary[(seed / (i + 1) + i * 7) % vocabulary.size()];
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(seed % 9973);
}

DatabaseBuilder::DatabaseBuilder(const QString &path, platform::OpenMode mode)
{
    // Failures are kept in m_why and not thrown; the object stays usable, but run() then does
    // nothing and finish() returns the reason.
    if (!CreateContentDatabase(path)) {
        m_why = QStringLiteral("the content database was not created");
        return;
    }
    platform::DbError error;
    m_database = platform::Database::open(path, mode, &error);
    if (!m_database) {
        m_why = error.description;
        return;
    }
    m_transaction.emplace(*m_database);
    if (m_transaction->error())
        m_why = m_transaction->error()->description;
}

DatabaseBuilder::~DatabaseBuilder()
{
    // The transaction refers to the database, so it must end first, also when finish() was never
    // called.
    m_transaction.reset();
}

bool DatabaseBuilder::run(const QString &sql, const QVariantList &parameters)
{
    if (failed())
        return false;
    // An error without a description gets a text of its own, since an empty m_why would count as
    // success.
    if (const auto error = m_database->execute(sql, parameters))
        m_why = error->description.isEmpty() ? QStringLiteral("a statement failed") : error->description;
    return !failed();
}

QString DatabaseBuilder::finish()
{
    // After a failed statement nothing is committed.
    if (!failed()) {
        if (const auto error = m_transaction->commit())
            m_why = error->description;
    }
    // The transaction ends before its database is closed. With the database gone, run() must not
    // be called again after finish().
    m_transaction.reset();
    m_database.reset();
    return m_why;
}

void addSearchResources(DatabaseBuilder &builder, int count, bool kinds)
{
    if (kinds) {
        for (int kind = 1; kind <= kKinds; ++kind)
            builder.run(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (?, ?)"),
                { kind, wordsText(kind, 1) });
    }
    for (int i = 1; i <= kPlaces; ++i)
        builder.run(
            QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (?, ?)"), { i, wordsText(i * 13, 2) });
    for (int i = 1; i <= kPeriods; ++i)
        builder.run(
            QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (?, ?)"),
            { i, wordsText(i * 17, 1) });
    for (int i = 1; i <= kKeywords; ++i)
        builder.run(QStringLiteral("INSERT INTO Keywords (KeywordID, Keyword) VALUES (?, ?)"),
            { i, wordsText(i * 19, 2) });
    // The remainder chooses the type: ids 1, 2, 3 and 4 get types 2, 5, 6 and 1, and then the turn
    // repeats.
    const int types[] = { 1, 2, 5, 6 };
    for (int id = 1; id <= count && !builder.failed(); ++id) {
        const int type = types[id % 4];
        const bool pictorial = type == 1 || type == 6;
        // The values follow the column order of the statements below. Kind stands between Caption
        // and Museum and is appended only with kinds, which gives nine values instead of eight.
        // The references wrap within range: id 39 refers to place 40, id 40 to place 1.
        QVariantList values { id, type, 1 + id % kPlaces, 1 + id % kPeriods,
            type == 2 ? QVariant(QStringLiteral("Συγγραφέας %1'").arg(id % kAuthors)) : QVariant(),
            type == 2 ? QVariant(wordsText(id, 4)) : QVariant(),
            type != 2 ? QVariant(wordsText(id * 3, 3)) : QVariant() };
        if (kinds)
            values << (pictorial ? QVariant(1 + id % kKinds) : QVariant());
        values << (pictorial ? QVariant(QStringLiteral("Μουσείο %1").arg(id % kMuseums)) : QVariant());
        builder.run(kinds
                ? QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                                 "Author, Book, Caption, Kind, Museum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                : QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                                 "Author, Book, Caption, Museum) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
        builder.run(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
            { 1 + id % kKeywords, id });
        // The second keyword never equals the first: that would need 6 * id + 3 to be a multiple
        // of 300, but it is odd. Resource 1 gets keywords 2 and 11.
        builder.run(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
            { 1 + (id * 7 + 3) % kKeywords, id });
    }
}

} // namespace bench
