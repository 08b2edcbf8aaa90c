// The resource search over a content database of 100,000 resources: the statement with no filter,
// with a Greek author, with a keyword and a place, the author list's fill, and the search window
// rebuilding its result list, which is what the student waits for at every change of a filter.

#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"
#include "viewer/presentation/frm_search_resources.h"
#include "viewer/presentation/resource_search.h"
#include "viewer/shell/mod_global.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

constexpr int kResources = 100000;
constexpr int kPlaces = 40;
constexpr int kPeriods = 8;
constexpr int kKeywords = 300;
constexpr int kAuthors = 250;
constexpr int kMuseums = 60;

const QStringList kWords { QStringLiteral("Αμφορέας"), QStringLiteral("κρατήρας"), QStringLiteral("Λήκυθος"),
    QStringLiteral("ΚΟΥΡΟΣ"), QStringLiteral("Κόρη"), QStringLiteral("νόμισμα"), QStringLiteral("Επιγραφή"),
    QStringLiteral("Ναός"), QStringLiteral("στήλη"), QStringLiteral("Inscriptiones Graecae") };

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString text(int seed, int words)
{
    QStringList parts;
    for (int i = 0; i < words; ++i)
        parts << kWords[(seed / (i + 1) + i * 7) % kWords.size()];
    return parts.join(QLatin1Char(' ')) + QLatin1Char(' ') + QString::number(seed % 9973);
}

// Builds the database once: 100,000 resources of every type with places, periods, authors,
// museums and two keywords each. Empty text when it could be built, else why not.
QString prepare()
{
    static QString why = [] {
        platform::ScopedMessageRecorder recorder;
        const QString path = scratch().filePath(QStringLiteral("search.sqlite"));
        if (!CreateContentDatabase(path))
            return QStringLiteral("the content database was not created");
        platform::DbError error;
        auto database = platform::Database::open(path, platform::OpenMode::Shared, &error);
        if (!database)
            return error.description;
        platform::Transaction transaction(*database);
        auto run = [&](const QString &sql, const QVariantList &parameters) {
            if (const auto failed = database->execute(sql, parameters))
                error = *failed;
            return error.number == 0;
        };
        for (int kind = 1; kind <= 5; ++kind)
            run(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (?, ?)"),
                { kind, text(kind, 1) });
        for (int i = 1; i <= kPlaces; ++i)
            run(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (?, ?)"), { i, text(i * 13, 2) });
        for (int i = 1; i <= kPeriods; ++i)
            run(QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (?, ?)"),
                { i, text(i * 17, 1) });
        for (int i = 1; i <= kKeywords; ++i)
            run(QStringLiteral("INSERT INTO Keywords (KeywordID, Keyword) VALUES (?, ?)"),
                { i, text(i * 19, 2) });
        const int types[] = { 1, 2, 5, 6 };
        for (int id = 1; id <= kResources && error.number == 0; ++id) {
            const int type = types[id % 4];
            const bool pictorial = type == 1 || type == 6;
            run(QStringLiteral(
                    "INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, Author, Book, "
                    "Caption, Kind, Museum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { id, type, 1 + id % kPlaces, 1 + id % kPeriods,
                    type == 2 ? QVariant(QStringLiteral("Συγγραφέας %1'").arg(id % kAuthors)) : QVariant(),
                    type == 2 ? QVariant(text(id, 4)) : QVariant(),
                    type != 2 ? QVariant(text(id * 3, 3)) : QVariant(),
                    pictorial ? QVariant(1 + id % 5) : QVariant(),
                    pictorial ? QVariant(QStringLiteral("Μουσείο %1").arg(id % kMuseums)) : QVariant() });
            run(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
                { 1 + id % kKeywords, id });
            run(QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
                { 1 + (id * 7 + 3) % kKeywords, id });
        }
        if (error.number != 0)
            return error.description;
        if (const auto failed = transaction.commit())
            return failed->description;
        database.reset();
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        return modGlobal::ContentDatabase ? QString() : error.description;
    }();
    return why;
}

void runSearch(benchmark::State &state, const ResourceSearchFilters &filters)
{
    if (const QString why = prepare(); !why.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    const SearchStatement statement
        = resourceSearchStatement(filters, SearchTypeRule::PictorialIncludesMixed);
    size_t rows = 0;
    for (auto _ : state) {
        const auto found = runResourceSearch(*modGlobal::ContentDatabase, statement);
        if (!found) {
            state.SkipWithError("the search failed");
            break;
        }
        rows = found->size();
        benchmark::DoNotOptimize(found->data());
    }
    state.counters["rows"] = double(rows);
}

void BM_SearchEverything(benchmark::State &state)
{
    runSearch(state, {});
}
BENCHMARK(BM_SearchEverything)->Unit(benchmark::kMillisecond);

void BM_SearchByGreekAuthor(benchmark::State &state)
{
    ResourceSearchFilters filters;
    filters.author = QStringLiteral("ΣΥΓΓΡΑΦΕΑΣ 17'"); // capitals without accents find "Συγγραφέας 17'"
    runSearch(state, filters);
}
BENCHMARK(BM_SearchByGreekAuthor)->Unit(benchmark::kMillisecond);

void BM_SearchByKeywordPlaceAndType(benchmark::State &state)
{
    ResourceSearchFilters filters;
    filters.keyword = 42;
    filters.place = 2;
    filters.type = 2;
    runSearch(state, filters);
}
BENCHMARK(BM_SearchByKeywordPlaceAndType)->Unit(benchmark::kMillisecond);

void BM_FillAuthorList(benchmark::State &state)
{
    if (const QString why = prepare(); !why.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    for (auto _ : state) {
        auto entries = readSearchFilterEntries(
            *modGlobal::ContentDatabase, SearchFilterList::Author, SearchTypeRule::PictorialIncludesMixed);
        if (!entries) {
            state.SkipWithError("the author list could not be read");
            break;
        }
        sortSearchFilterEntries(*entries);
        benchmark::DoNotOptimize(entries->size());
    }
}
BENCHMARK(BM_FillAuthorList)->Unit(benchmark::kMillisecond);

// The window's own search: the statement, and the result list rebuilt with its icons.
void BM_SearchWindowListsEverything(benchmark::State &state)
{
    if (const QString why = prepare(); !why.isEmpty()) {
        state.SkipWithError(why.toUtf8().constData());
        return;
    }
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    window.load();
    for (auto _ : state) {
        window.RunSearch();
        if (window.lvwResources()->topLevelItemCount() != kResources) {
            state.SkipWithError("the window did not list every resource");
            break;
        }
    }
    window.unload();
}
BENCHMARK(BM_SearchWindowListsEverything)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::Form::destroySharedForms();
    modGlobal::reset();
    return 0;
}
