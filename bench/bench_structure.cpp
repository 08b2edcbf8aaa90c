// The structure windows of the authoring program on a large database of 100 themes, 1,000 scenarios
// and 10,000 activities: rebuilding the structure tree (the aim: under 300 ms), opening the activity
// grid editor (under 150 ms), and deleting a theme with 1,000 activities (under 100 ms).

#include "authoring/shell/admin_engine.h"
#include "authoring/shell/admin_tree.h"
#include "authoring/shell/frm_view_activs.h"
#include "authoring/shell/module1.h"
#include "authoring/shell/ormeli_main.h"
#include "authoring/shell/structure_windows.h"
#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/message_service.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Adds a theme with `scenarios` scenarios of `activities` activities each, in one transaction; every
// tenth activity also belongs to the next scenario, and every activity has two sources. Returns the
// theme's id.
qint64 addTheme(platform::Database &database, int number, int scenarios, int activities)
{
    // One transaction covers the whole theme, so its many inserts are committed once. A theme of
    // 10 scenarios with 100 activities takes 1 + 10 + 1,000 + 1,000 + 90 + 2,000 = 4,101
    // statements.
    platform::Transaction transaction(database);
    database.execute(
        QStringLiteral("INSERT INTO Themes (Theme) VALUES (?)"), { QStringLiteral("Θέμα %1").arg(number) });
    const qint64 theme = database.lastInsertId();
    qint64 previous = 0;
    for (int s = 0; s < scenarios; ++s) {
        database.execute(QStringLiteral("INSERT INTO Scenarios (ThemeID, Scenario) VALUES (?, ?)"),
            { theme, QStringLiteral("Σενάριο %1.%2").arg(number).arg(s) });
        const qint64 scenario = database.lastInsertId();
        for (int a = 0; a < activities; ++a) {
            database.execute(QStringLiteral("INSERT INTO Activities (Activity) VALUES (?)"),
                { QStringLiteral("Δραστηριότητα %1.%2.%3").arg(number).arg(s).arg(a) });
            const qint64 activity = database.lastInsertId();
            database.execute(
                QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
                { scenario, activity });
            // previous is 0 during the first scenario, which therefore adds no shared links. From
            // the second on, activities 0, 10, 20 and so on are also linked to the scenario
            // before. Ten scenarios of 100 activities give 9 * 10 = 90 such rows.
            if (previous && a % 10 == 0)
                database.execute(
                    QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (?, ?)"),
                    { previous, activity });
            // The remainder plus 1 stays within 1 to 50, the ids of the resources that
            // structureDatabase() inserts first, and the two sources of an activity always differ.
            // Activity 48 gets resources 50 and 1, activity 49 gets 1 and 2.
            for (int source = 1; source <= 2; ++source)
                database.execute(
                    QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID) VALUES (?, ?)"),
                    { activity, (activity + source) % 50 + 1 });
        }
        previous = scenario;
    }
    transaction.commit();
    return theme;
}

// Generates the file on the first call and keeps its path for the rest of the process. An empty
// path means that the generation failed; that result is kept too, so later benchmarks are skipped
// without another attempt.
QString structureDatabase()
{
    static const QString path = [] {
        const QString file
            = QDir(bench::scratch().path()).filePath(QStringLiteral("data/large/ormelina1.sqlite"));
        if (!CreateContentDatabase(file))
            return QString();
        // The exclusive handle is local to the lambda, so it is closed before openForAuthoring()
        // opens the same file.
        auto database = platform::Database::open(file, platform::OpenMode::Exclusive);
        if (!database)
            return QString();
        // The place and the period come before the resources, which refer to both by id 1.
        database->execute(QStringLiteral("INSERT INTO Places (Place) VALUES ('Κόρινθος')"));
        database->execute(QStringLiteral("INSERT INTO Chronologicals (Chronological) VALUES ('Αρχαϊκή')"));
        for (int i = 1; i <= 50; ++i)
            database->execute(
                QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Book) "
                               "VALUES (2, 1, 1, ?)"),
                { QStringLiteral("Βιβλίο %1").arg(i) });
        // 100 themes of 10 scenarios with 10 activities make the 10,000 activities that
        // BM_OpenActivityEditor later checks for in the grid.
        for (int theme = 1; theme <= 100; ++theme)
            addTheme(*database, theme, 10, 10);
        return file;
    }();
    return path;
}

// The database open for authoring, as the start window leaves it, and the main window shown.
bool openForAuthoring()
{
    const QString path = structureDatabase();
    if (path.isEmpty())
        return false;
    // The benchmarks share one open database and one main window: the first to run sets them up
    // and the others find them open. The cost falls outside their timed loops, since each calls
    // this function before its loop or skips.
    if (!Module1::ContentDatabase || !Module1::ContentDatabase->isOpen()) {
        Module1::ContentDatabase = AdminEngine::openDatabase(path);
        Module1::DatabaseFolder = QFileInfo(path).absolutePath();
        Module1::DatabaseFileName = QFileInfo(path).fileName();
        Module1::IsUserDatabase = true;
        platform::Form::shared<OrmeliMain>().show();
    }
    return Module1::ContentDatabase != nullptr;
}

void BM_RefreshTreeview(benchmark::State &state)
{
    if (!openForAuthoring()) {
        state.SkipWithError("no database");
        return;
    }
    // The child window is asked for by name and must be an Admin, as the reference is taken
    // straight from the cast. main() registers the structure windows before a benchmark runs.
    Admin &tree
        = *qobject_cast<Admin *>(platform::Form::shared<OrmeliMain>().childWindow(QStringLiteral("Admin")));
    // The window is shown before the loop, so only the rebuilding is timed and not the first
    // opening.
    tree.show();
    for (auto _ : state)
        tree.RefreshTreeview();
    // The iterator walks the items at every depth, collapsed or not. The count is reported beside
    // the time, to show how large a tree the figure stands for.
    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree.TreeView1()); *it; ++it)
        ++nodes;
    state.counters["nodes"] = nodes;
    tree.unload();
}
BENCHMARK(BM_RefreshTreeview)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenActivityEditor(benchmark::State &state)
{
    if (!openForAuthoring()) {
        state.SkipWithError("no database");
        return;
    }
    auto *editor = qobject_cast<frmViewActivs *>(
        platform::Form::shared<OrmeliMain>().childWindow(QStringLiteral("frmViewActivs")));
    for (auto _ : state) {
        // The timed part is this call and one pass through the event loop, so work that the
        // opening window leaves to posted events is counted as well.
        Module1::CenterForm(*editor);
        QApplication::processEvents();
        state.PauseTiming();
        // A model that had fetched just its first rows would make the opening look faster than it
        // is, so the row count is checked, outside the timed part.
        if (editor->DBGrid1()->model()->rowCount() < 10000)
            state.SkipWithError("the grid does not show every activity");
        // Unloaded untimed, so the next iteration opens the editor again instead of finding it on
        // screen.
        editor->unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenActivityEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DeleteThemeWithThousandActivities(benchmark::State &state)
{
    if (!openForAuthoring()) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration deletes a theme made for it just before, untimed: 10 * 100 = 1,000
        // activities. The number 1000 only goes into the names and stays clear of the themes 1 to
        // 100; the deletion uses the id that is returned.
        const qint64 theme = addTheme(*Module1::ContentDatabase, 1000, 10, 100);
        state.ResumeTiming();
        // A returned error ends the loop, because SkipWithError() only marks the benchmark and
        // does not leave it.
        if (auto error = Module1::DeleteTheme(qint32(theme))) {
            state.SkipWithError(qPrintable(error->description));
            break;
        }
    }
}
// The count is fixed because the untimed preparation is far larger than a short deletion. Left to
// choose, the library would repeat until enough timed time had gathered, inserting thousands of
// rows on each turn.
BENCHMARK(BM_DeleteThemeWithThousandActivities)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name when the application object is constructed, so it must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The catalogue and the authoring folder are the benchmark's own, never the user's.
    qputenv("ORMELINA_REGISTRY", bench::scratch().filePath(QStringLiteral("registry")).toUtf8());
    // The folder in which structureDatabase() creates its file has to exist beforehand.
    QDir(bench::scratch().path()).mkpath(QStringLiteral("data/large"));
    qputenv("ORMELINA_DATA_DIR", bench::scratch().filePath(QStringLiteral("data")).toUtf8());
    QApplication app(argc, argv);
    platform::ScopedMessageRecorder messages;
    registerStructureWindows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows go first and the shared database state after them, both while the application
    // object still exists, since widgets must not outlive it.
    platform::Form::destroySharedForms();
    Module1::reset();
    return 0;
}
