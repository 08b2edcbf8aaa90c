// The authoring program's source browser ("Προβολή Πηγών ανά Χώρο, Χρόνο και Λέξεις-Κλειδιά") on
// databases of 25,000 sources on 60 places and 12 periods with 2,000 keywords: one with 6,722 keyword
// links, one with 53,439 (about 7,000 and 50,000 nodes). Opening the window from the main window's
// menu, its tree built and the window painted (the aim: under 0.5 s at 53,439 links); the growth of
// the heap and of the resident memory while it is open (under 50 MB) and once it is closed again
// (what it showed let go).

#include "authoring/glossary/source_windows.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/sources/admin_res_keys.h"
#include "bench/support/bench_support.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <malloc.h>
#include <map>

namespace {

constexpr int kSources = 25'000;
constexpr int kPlaces = 60;
constexpr int kPeriods = 12;
constexpr int kKeywords = 2'000;

// The bytes the process's heap holds in use.
double heapMegabytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

double residentMegabytes()
{
    return double(bench::residentKilobytes()) / 1024.0;
}

// A database of kSources sources with `links` keyword links, spread over the places, periods and
// keywords as an author's would be; its path, or empty with `why` set.
QString browserDatabase(int links, QString &why)
{
    static std::map<int, std::pair<QString, QString>> made;
    if (const auto found = made.find(links); found != made.end()) {
        why = found->second.second;
        return found->second.first;
    }
    const QString folder = bench::scratch().path() + QStringLiteral("/browser-%1").arg(links);
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/ormelina1.sqlite");
    {
        bench::DatabaseBuilder builder(path, platform::OpenMode::Exclusive);
        for (int i = 1; i <= kPlaces; ++i)
            builder.run(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (?, ?)"),
                { i, bench::wordsText(i * 13, 2) });
        for (int i = 1; i <= kPeriods; ++i)
            builder.run(
                QStringLiteral("INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (?, ?)"),
                { i, bench::wordsText(i * 17, 1) });
        for (int i = 1; i <= kKeywords; ++i)
            builder.run(QStringLiteral("INSERT INTO Keywords (KeywordID, Keyword) VALUES (?, ?)"),
                { i, bench::wordsText(i * 19, 2) });
        builder.run(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (1, 'Αγγείο')"));
        const int types[] = { 1, 2, 5, 6 };
        for (int id = 1; id <= kSources && !builder.failed(); ++id) {
            const int type = types[id % 4];
            builder.run(
                QStringLiteral("INSERT INTO Resources (ResourceID, ResTypeID, PlaceID, ChronologicalID, "
                               "Book, Caption, Kind) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                { id, type, 1 + (id * 7) % kPlaces, 1 + (id * 11 / 3) % kPeriods,
                    type == 2 ? QVariant(bench::wordsText(id, 3)) : QVariant(),
                    type == 2 ? QVariant() : QVariant(bench::wordsText(id, 2)),
                    type == 1 || type == 6 ? QVariant(1) : QVariant() });
        }
        // The t-th link goes to source t % kSources + 1, as its (t / kSources)-th keyword: a keyword
        // of its own, scattered, so that the sources of one place and period seldom share one.
        for (int t = 0; t < links && !builder.failed(); ++t) {
            const int source = t % kSources + 1;
            quint32 scattered = quint32(source) * 2654435761u;
            scattered ^= scattered >> 15;
            const int keyword = int((scattered + quint32(t / kSources) * 667u) % kKeywords) + 1;
            builder.run(
                QStringLiteral("INSERT INTO RelKeywordResource (KeywordID, ResourceID) VALUES (?, ?)"),
                { keyword, source });
        }
        why = builder.finish();
    }
    made[links] = { path, why };
    return path;
}

// The database of `links` links open for authoring, as the start window leaves it, and the main
// window shown.
bool openForAuthoring(benchmark::State &state, int links)
{
    QString why;
    const QString path = browserDatabase(links, why);
    if (!bench::ready(state, why))
        return false;
    platform::DbError error;
    Module1::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
    if (!bench::ready(state, Module1::ContentDatabase ? QString() : error.description))
        return false;
    Module1::DatabaseFolder = QFileInfo(path).absolutePath();
    Module1::DatabaseFileName = QFileInfo(path).fileName();
    Module1::IsUserDatabase = true;
    platform::Form::shared<OrmeliMain>().show();
    bench::deliverPendingEvents();
    return true;
}

// The menu command opens the window; its tree is built and the window painted. Closed again outside
// the timed part.
void BM_OpenSourceBrowser(benchmark::State &state)
{
    const int links = int(state.range(0));
    if (!openForAuthoring(state, links))
        return;
    platform::ScopedMessageRecorder recorder;
    QAction *command
        = platform::Form::shared<OrmeliMain>().findChild<QAction *>(QStringLiteral("mnuAdministrateTree2"));
    if (!command) {
        state.SkipWithError("no menu command for the source browser");
        return;
    }
    const double heapBefore = heapMegabytes();
    const double residentBefore = residentMegabytes();
    double heapOpen = 0;
    double residentOpen = 0;
    int nodes = 0;
    for (auto _ : state) {
        command->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        auto *window = qobject_cast<AdminResKeys *>(
            platform::Form::shared<OrmeliMain>().childWindow(QStringLiteral("AdminResKeys")));
        nodes = 0;
        for (QTreeWidgetItemIterator it(window->TreeView1()); *it; ++it)
            ++nodes;
        heapOpen = std::max(heapOpen, heapMegabytes() - heapBefore);
        residentOpen = std::max(residentOpen, residentMegabytes() - residentBefore);
        window->unload();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    state.counters["heap_open_MB"] = heapOpen;
    state.counters["heap_after_close_MB"] = heapMegabytes() - heapBefore;
    state.counters["resident_open_MB"] = residentOpen;
    state.counters["resident_after_close_MB"] = residentMegabytes() - residentBefore;
    Module1::ContentDatabase.reset();
}
BENCHMARK(BM_OpenSourceBrowser)->Arg(6'722)->Arg(53'439)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // The catalogue and the authoring folder are the benchmark's own, never the user's.
    qputenv("ORMELINA_REGISTRY", bench::scratch().filePath(QStringLiteral("registry")).toUtf8());
    qputenv("ORMELINA_DATA_DIR", bench::scratch().filePath(QStringLiteral("data")).toUtf8());
    return bench::runBenchmarks<QApplication>(
        argc, argv, [] { registerSourceWindows(); },
        [] {
            platform::Form::destroySharedForms();
            Module1::reset();
        });
}
