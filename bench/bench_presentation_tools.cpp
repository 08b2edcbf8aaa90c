// The presentation viewer's tool windows: its glossary window opening on 10,000 terms; its resource
// search over 100,000 resources, the window opening (the database opened again, the index read and
// built, the lists filled, every resource listed; on the plain database and on the same with a
// write-ahead log that holds a commit), every combination of filters under the type rule
// that takes a type as it stands, and the whole list shown; and the flood fill of its drawing
// board on a picture of screen size (3840 x 2160), through the board's own surface.

#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"
#include "presentation_viewer/frm_index.h"
#include "presentation_viewer/mod_global.h"
#include "presentation_viewer/presentation_tools.h"
#include "presentation_viewer/presentation_windows.h"
#include "viewer/search/resource_search_index.h"
#include "viewer/search/resource_search_results.h"
#include "viewer/tools/drawing_engine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <chrono>
#include <utility>

namespace {

using presentation::modGlobal;

constexpr int kResources = 100000;
constexpr int kTerms = 10000;
constexpr int kGlossaryTypes = 3;

// The presented database, built once: 100,000 resources of every type with places, periods,
// authors, museums and two keywords each, and 10,000 glossary terms in three types with rich-text
// explanations. Empty text when it is open, else why not.
QString prepare()
{
    static QString why = [] {
        platform::ScopedMessageRecorder recorder;
        const QString folder = bench::scratch().filePath(QStringLiteral("Κόρινθος"));
        for (const char *sub : { "Photos", "Pictures", "Sounds", "Videos" })
            QDir(folder).mkpath(QString::fromLatin1(sub));
        const QString path = QDir(folder).filePath(QStringLiteral("ormelina1.sqlite"));
        bench::DatabaseBuilder builder(path, platform::OpenMode::Shared);
        bench::addSearchResources(builder, kResources, false);
        for (int type = 1; type <= kGlossaryTypes; ++type)
            builder.run(
                QStringLiteral("INSERT INTO EuretirioTypes (EuretirioTypeID, EuretirioType) VALUES (?, ?)"),
                { type, bench::wordsText(type * 23, 1) });
        for (int id = 1; id <= kTerms && !builder.failed(); ++id)
            builder.run(
                QStringLiteral("INSERT INTO Euretirio (EuretirioID, EuretirioTypeID, Oros, Epexigisi, "
                               "Picture, Sound) VALUES (?, ?, ?, ?, ?, ?)"),
                { id, 1 + id % kGlossaryTypes, bench::wordsText(id * 11, 2),
                    QStringLiteral("{\\rtf1\\ansi\\ansicpg1253 {\\b %1} %2}")
                        .arg(bench::wordsText(id, 1), bench::wordsText(id * 5, 12)),
                    QStringLiteral("E%1.jpg").arg(id), QStringLiteral("S%1.wav").arg(id) });
        if (QString failed = builder.finish(); !failed.isEmpty())
            return failed;
        platform::DbError error;
        modGlobal::DatabasePath = path;
        modGlobal::DatabaseFolder = folder;
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Shared, &error);
        if (!modGlobal::ContentDatabase)
            return error.description;
        presentation::registerPresentationWindows();
        presentation::registerToolWindows();
        return QString();
    }();
    return why;
}

// The glossary window from its load to its first term shown: the type tabs, every term in Greek
// order in the list, and the first term's explanation and buttons.
void BM_GlossaryOpensOnTenThousandTerms(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    presentation::frmIndex &window = platform::Form::shared<presentation::frmIndex>();
    for (auto _ : state) {
        window.show();
        if (window.LvEnnoia()->topLevelItemCount() != kTerms || window.rtfExp()->document()->isEmpty()) {
            state.SkipWithError("the glossary did not list every term");
            break;
        }
        state.PauseTiming();
        window.unload();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GlossaryOpensOnTenThousandTerms)->Unit(benchmark::kMillisecond);

// The same database in write-ahead-log mode, as Admin leaves one that it holds open while the viewer
// presents it: a copy of the plain one, held open by the viewer's connection, with a change that
// another connection (Admin's, kept open) committed into the log. Empty text when it is ready, else
// why not.
struct WalDatabase
{
    QString path;
    std::unique_ptr<platform::Database> viewer;
    std::unique_ptr<platform::Database> admin;
};

WalDatabase &walDatabase()
{
    static WalDatabase wal;
    return wal;
}

QString prepareWal(WalDatabase &wal)
{
    if (QString why = prepare(); !why.isEmpty())
        return why;
    if (wal.viewer)
        return QString();
    wal.path = QDir(modGlobal::DatabaseFolder).filePath(QStringLiteral("ormelina2.sqlite"));
    if (auto error = modGlobal::ContentDatabase->execute(QStringLiteral("VACUUM INTO ?"), { wal.path }))
        return error->description;
    platform::DbError error;
    wal.admin = platform::Database::open(wal.path, platform::OpenMode::Shared, &error);
    if (!wal.admin)
        return error.description;
    bool logMode = false;
    wal.admin->forEachRow(QStringLiteral("PRAGMA journal_mode=WAL"), {},
        [&logMode](const platform::QueryRow &row) { logMode = row.text(0) == QLatin1String("wal"); });
    wal.viewer = platform::Database::open(wal.path, platform::OpenMode::Shared, &error);
    if (!logMode || !wal.viewer)
        return QStringLiteral("no write-ahead log: ") + error.description;
    if (auto failed = wal.admin->execute(
            QStringLiteral("UPDATE Resources SET Author = Author || ' ' WHERE ResourceID % 1000 = 1")))
        return failed->description;
    if (QFileInfo(wal.path + QStringLiteral("-wal")).size() == 0)
        return QStringLiteral("the log holds nothing");
    return QString();
}

// The search window opening: the database opened again and made the program's connection, the
// index of the unchanged file taken again (a changed one is read and indexed anew), the six lists
// filled and every resource listed; on the plain database (0) and on the same in write-ahead-log
// mode whose log holds a commit (1).
void BM_SearchWindowOpensOnTheDatabaseOpenedAgain(benchmark::State &state)
{
    WalDatabase &wal = walDatabase();
    const bool writeAheadLog = state.range(0) == 1;
    if (!bench::ready(state, writeAheadLog ? prepareWal(wal) : prepare()))
        return;
    const QString plainPath = modGlobal::DatabasePath;
    std::unique_ptr<platform::Database> plain;
    if (writeAheadLog) {
        modGlobal::DatabasePath = wal.path;
        plain = std::exchange(modGlobal::ContentDatabase, std::move(wal.viewer));
    }
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    for (auto _ : state) {
        window.load();
        if (window.results()->rowCount() != kResources) {
            state.SkipWithError("the window did not list every resource");
            break;
        }
        state.PauseTiming();
        window.unload();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
    if (writeAheadLog) {
        wal.viewer = std::exchange(modGlobal::ContentDatabase, std::move(plain));
        modGlobal::DatabasePath = plainPath;
    }
}
BENCHMARK(BM_SearchWindowOpensOnTheDatabaseOpenedAgain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The window's whole list with no filter set: the search, the rows handed to the list and painted.
void BM_SearchWindowListsEverything(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    window.show();
    for (auto _ : state) {
        window.RunSearch();
        const QPixmap painted = window.lvwResources()->grab();
        if (window.results()->rowCount() != kResources || painted.isNull()) {
            state.SkipWithError("the window did not list every resource");
            break;
        }
    }
    window.unload();
}
BENCHMARK(BM_SearchWindowListsEverything)->Unit(benchmark::kMillisecond);

// Every combination of the six filters, each set or not, under the rule that takes a type as it
// stands, over the index of the connection that the window opened: the time is that of all 64
// searches; "slowest_us" is the mean time of the slowest combination.
void BM_SearchEveryCombinationTakingTypesAsTheyStand(benchmark::State &state)
{
    if (!bench::ready(state, prepare()))
        return;
    frmSearchResources &window = platform::Form::shared<frmSearchResources>();
    window.load();
    ResourceSearchIndexBuild build;
    build.start(modGlobal::ContentDatabase.get());
    const auto index = build.index();
    window.unload();
    if (!index || index->size() != kResources) {
        state.SkipWithError("the index was not built");
        return;
    }
    std::vector<ResourceSearchFilters> combinations;
    for (int mask = 0; mask < 64; ++mask) {
        ResourceSearchFilters filters;
        filters.place = mask & 1 ? 3 : 0;
        filters.time = mask & 2 ? 2 : 0;
        filters.keyword = mask & 4 ? 42 : 0;
        filters.type = mask & 8 ? 6 : 0;
        filters.author = mask & 16 ? QStringLiteral("ΣΥΓΓΡΑΦΕΑΣ 17'") : QString();
        filters.museum = mask & 32 ? QStringLiteral("μουσειο 7") : QString();
        combinations.push_back(filters);
    }
    std::vector<double> spent(combinations.size(), 0);
    for (auto _ : state) {
        for (size_t i = 0; i < combinations.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const std::vector<int> found = index->find(combinations[i], SearchTypeRule::Exact);
            benchmark::DoNotOptimize(found.data());
            spent[i] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                            .count();
        }
    }
    state.counters["slowest_us"] = *std::max_element(spent.begin(), spent.end()) / double(state.iterations());
}
BENCHMARK(BM_SearchEveryCombinationTakingTypesAsTheyStand)->Unit(benchmark::kMillisecond);

// The board's fill tool on its surface: the press (undo snapshot, the fill) and the release that
// commits the picture, alternating colours so that each fill takes the whole picture.
void BM_BoardFloodFillOnAScreenSizedPicture(benchmark::State &state)
{
    // The drawing is dropped when the board closes.
    platform::ScopedMessageRecorder messages;
    platform::MessageService::scriptAnswers({ platform::MessageAnswer::No });
    presentation::frmDrawing board;
    QImage blank(3840, 2160, QImage::Format_RGB32);
    blank.fill(Qt::white);
    board.showMapPicture(blank);
    board.ToolClick(QStringLiteral("FloodFill"));
    DrawingEngine &engine = board.engine();
    bool red = true;
    for (auto _ : state) {
        engine.attributes().fillColor = red ? Qt::red : Qt::white;
        engine.press(QPoint(100, 100));
        engine.release(QPoint(100, 100));
        red = !red;
    }
    board.unload();
}
BENCHMARK(BM_BoardFloodFillOnAScreenSizedPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks<QApplication>(argc, argv, {}, [] {
        platform::Form::destroySharedForms();
        walDatabase() = WalDatabase();
        modGlobal::reset();
    });
}
