// The resource search over a content database of 100,000 resources: the plain statement with no
// filter, with a Greek author, with a keyword and a place, the author list's fill; the index that
// the search window answers from: building it, and every combination of filters over it; and the
// search window rebuilding its result list, which is what the student waits for at every change of
// a filter.

#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"
#include "viewer/presentation/resource_search_host.h"
#include "viewer/search/frm_search_resources.h"
#include "viewer/search/resource_search.h"
#include "viewer/search/resource_search_index.h"
#include "viewer/shell/mod_global.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeView>

#include <chrono>

namespace {

constexpr int kResources = 100000;

// Builds the database once: 100,000 resources of every type with places, periods, authors,
// museums and two keywords each. Empty text when it could be built, else why not.
QString prepare()
{
    static QString why = [] {
        platform::ScopedMessageRecorder recorder;
        const QString path = bench::scratch().filePath(QStringLiteral("search.sqlite"));
        bench::DatabaseBuilder builder(path, platform::OpenMode::Shared);
        bench::addSearchResources(builder, kResources, true);
        if (QString failed = builder.finish(); !failed.isEmpty())
            return failed;
        platform::DbError error;
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        // The window searches the main viewer's database through the main viewer's host.
        frmSearchResources::setHost(&viewerResourceSearch());
        return modGlobal::ContentDatabase ? QString() : error.description;
    }();
    return why;
}

void runSearch(benchmark::State &state, const ResourceSearchFilters &filters)
{
    if (!bench::ready(state, prepare()))
        return;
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
    if (!bench::ready(state, prepare()))
        return;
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

// The window's own search with no filter: every resource listed, and the list painted.
void BM_SearchWindowListsEverything(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    window.load();
    window.show();
    for (auto _ : state) {
        window.RunSearch();
        const QPixmap painted = window.lvwResources()->grab();
        if (window.lvwResources()->model()->rowCount() != kResources || painted.isNull()) {
            state.SkipWithError("the window did not list every resource");
            break;
        }
    }
    window.unload();
}
BENCHMARK(BM_SearchWindowListsEverything)->Unit(benchmark::kMillisecond);

// Reading the resources and indexing them, as the search window does when it loads.
void BM_BuildSearchIndex(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    for (auto _ : state) {
        ResourceSearchIndexBuild build;
        build.start(modGlobal::ContentDatabase.get());
        const auto index = build.index();
        if (!index || index->size() != kResources) {
            state.SkipWithError("the index was not built");
            break;
        }
    }
}
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

// The reading alone: the part of the building that runs on the user-interface thread.
void BM_ReadSearchIndexSource(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    for (auto _ : state) {
        auto source = ResourceSearchSource::read(*modGlobal::ContentDatabase);
        if (!source) {
            state.SkipWithError("the resources could not be read");
            break;
        }
        benchmark::DoNotOptimize(source->resources.data());
    }
}
BENCHMARK(BM_ReadSearchIndexSource)->Unit(benchmark::kMillisecond);

std::shared_ptr<const ResourceSearchIndex> searchIndex()
{
    static const std::shared_ptr<const ResourceSearchIndex> index = [] {
        ResourceSearchIndexBuild build;
        build.start(modGlobal::ContentDatabase.get());
        return build.index();
    }();
    return index;
}

void searchIndexWith(benchmark::State &state, const ResourceSearchFilters &filters)
{
    if (!bench::ready(state, prepare()))
        return;
    const auto index = searchIndex();
    size_t rows = 0;
    for (auto _ : state) {
        const std::vector<int> found = index->find(filters, SearchTypeRule::PictorialIncludesMixed);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = double(rows);
}

void BM_IndexSearchEverything(benchmark::State &state)
{
    searchIndexWith(state, {});
}
BENCHMARK(BM_IndexSearchEverything)->Unit(benchmark::kMicrosecond);

void BM_IndexSearchByGreekAuthor(benchmark::State &state)
{
    ResourceSearchFilters filters;
    filters.author = QStringLiteral("ΣΥΓΓΡΑΦΕΑΣ 17'");
    searchIndexWith(state, filters);
}
BENCHMARK(BM_IndexSearchByGreekAuthor)->Unit(benchmark::kMicrosecond);

void BM_IndexSearchByKeywordPlaceAndType(benchmark::State &state)
{
    ResourceSearchFilters filters;
    filters.keyword = 42;
    filters.place = 2;
    filters.type = 2;
    searchIndexWith(state, filters);
}
BENCHMARK(BM_IndexSearchByKeywordPlaceAndType)->Unit(benchmark::kMicrosecond);

// Every combination of the six filters, each set or not, under both type rules: the time is that
// of all 128 searches; "slowest_us" is the mean time of the slowest combination.
void BM_IndexSearchEveryCombination(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    const auto index = searchIndex();
    std::vector<std::pair<ResourceSearchFilters, SearchTypeRule>> combinations;
    for (SearchTypeRule rule : { SearchTypeRule::PictorialIncludesMixed, SearchTypeRule::Exact }) {
        for (int mask = 0; mask < 64; ++mask) {
            ResourceSearchFilters filters;
            filters.place = mask & 1 ? 3 : 0;
            filters.time = mask & 2 ? 2 : 0;
            filters.keyword = mask & 4 ? 42 : 0;
            filters.type = mask & 8 ? 1 : 0;
            filters.author = mask & 16 ? QStringLiteral("ΣΥΓΓΡΑΦΕΑΣ 17'") : QString();
            filters.museum = mask & 32 ? QStringLiteral("μουσειο 7") : QString();
            combinations.emplace_back(filters, rule);
        }
    }
    std::vector<double> spent(combinations.size(), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < combinations.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<int> found = index->find(combinations[i].first, combinations[i].second);
            benchmark::DoNotOptimize(found.data());
            spent[i] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                            .count();
        }
    }
    state.counters["slowest_us"] = *std::max_element(spent.begin(), spent.end()) / double(state.iterations());
}
BENCHMARK(BM_IndexSearchEveryCombination)->Unit(benchmark::kMillisecond);

// The window opening: the index read and built, the six lists filled and every resource listed.
void BM_SearchWindowOpens(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    for (auto _ : state) {
        window.load();
        if (window.lvwResources()->model()->rowCount() != kResources) {
            state.SkipWithError("the window did not list every resource");
            break;
        }
        state.PauseTiming();
        window.unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchWindowOpens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QApplication>(argc, argv, {}, [] {
        platform::Form::destroySharedForms();
        modGlobal::reset();
    });
}
