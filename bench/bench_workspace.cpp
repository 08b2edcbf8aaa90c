// The activity workspace's costs: opening it on an activity of 30 resources (toolbar, background,
// 30 resource buttons from the activity's rows) and switching it from one such activity to another,
// as the navigation tree does. Between two runs, untimed, the events they posted are delivered, as
// the program's event loop does between two commands of the student.

#include "bench/support/bench_support.h"
#include "content_db/mod_create_db.h"
#include "platform/database/database.h"
#include "platform/ui/form.h"
#include "platform/ui/message_service.h"
#include "toolbar_control/host/server_library.h"
#include "viewer/shell/mdi_form1.h"
#include "viewer/shell/mod_global.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Both the number of resources inserted for each activity and the number of buttons expected on
// the workspace, so the data and the check cannot drift apart.
constexpr int kResources = 30;

// A program folder, a registry with the toolbar library and a content database whose activities 1
// and 2 have 30 resources each. An empty string when all is ready, else what went wrong.
QString prepare()
{
    // The static result makes the preparation run once for both benchmarks. A failure is
    // remembered as well, and each benchmark is then skipped with the same reason.
    static QString result = [] {
        const QString root = bench::scratch().path();
        // Set before the library is registered below, so that the registration goes into the
        // scratch folder.
        qputenv("ORMELINA_REGISTRY", QDir(root).filePath(QStringLiteral("registry")).toUtf8());
        qputenv("ORMELINA_DATA_DIR", QDir(root).filePath(QStringLiteral("data")).toUtf8());
        QDir(root).mkpath(QStringLiteral("program/Ormelina/Pictures"));
        modGlobal::setProgramFolder(QDir(root).filePath(QStringLiteral("program")));

        // Static, so that the library object outlives this lambda; the workspace needs the toolbar
        // long after the preparation has returned.
        static component::ServerLibrary library { QStringLiteral(PELINDRA_LIBRARY_PATH) };
        if (library.load() != component::kOk || library.registerServer() != component::kOk)
            return QStringLiteral("the toolbar library could not be registered");

        const QString path = QDir(root).filePath(QStringLiteral("content.sqlite"));
        if (!CreateContentDatabase(path))
            return QStringLiteral("the content database could not be created");
        // Left open in the shared variable when the lambda ends; the clean-up in main() resets it.
        modGlobal::ContentDatabase = platform::Database::open(path, platform::OpenMode::Exclusive);
        platform::Database &db = *modGlobal::ContentDatabase;
        // These rows have fixed ids because the inserts below and the benchmarks refer to them as
        // 1: the place, period and picture kind of the resources, the theme of the scenario, and
        // the scenario that is selected.
        db.execute(QStringLiteral("INSERT INTO Places (PlaceID, Place) VALUES (1, 'Κόρινθος')"));
        db.execute(QStringLiteral(
            "INSERT INTO Chronologicals (ChronologicalID, Chronological) VALUES (1, 'Αρχαϊκή')"));
        db.execute(QStringLiteral("INSERT INTO FotoKind (FotoKindID, FotoKind) VALUES (1, 'Αγγεία')"));
        db.execute(QStringLiteral("INSERT INTO Themes (ThemeID, Theme) VALUES (1, 'Κόρινθος')"));
        db.execute(
            QStringLiteral("INSERT INTO Scenarios (ScenarioID, ThemeID, Scenario) VALUES (1, 1, 'Η πόλη')"));
        platform::Transaction transaction(db);
        for (int activity = 1; activity <= 2; ++activity) {
            db.execute(QStringLiteral("INSERT INTO Activities (ActivityID, Activity) VALUES (?, ?)"),
                { activity, QStringLiteral("Δραστηριότητα %1").arg(activity) });
            db.execute(
                QStringLiteral("INSERT INTO RelScenarioActivity (ScenarioID, ActivityID) VALUES (1, ?)"),
                { activity });
            for (int i = 1; i <= kResources; ++i) {
                // Even positions are resources of type 1, with a kind and a caption; odd ones are
                // of type 2, with both left null. Each activity thus has 15 of either sort.
                const bool picture = i % 2 == 0;
                db.execute(
                    QStringLiteral("INSERT INTO Resources (ResTypeID, PlaceID, ChronologicalID, Kind, Book, "
                                   "Caption) VALUES (?, 1, 1, ?, ?, ?)"),
                    { picture ? 1 : 2, picture ? QVariant(1) : QVariant(), QStringLiteral("Βιβλίο %1").arg(i),
                        picture ? QVariant(QStringLiteral("Αγγείο %1").arg(i)) : QVariant() });
                // The resource just inserted has the highest id in this newly filled table, so
                // max() finds it. AA runs from 1 to 30 within each activity, and since every turn
                // inserts its own resource, the two activities share none.
                db.execute(QStringLiteral("INSERT INTO RelActivityResource (ActivityID, ResourceID, AA) "
                                          "SELECT ?, max(ResourceID), ? FROM Resources"),
                    { activity, i });
            }
        }
        // commit() returns an error when it fails, so a true value here means failure.
        if (transaction.commit())
            return QStringLiteral("the resources could not be written");
        return QString();
    }();
    return result;
}

void BM_OpenWorkspaceOnThirtyResources(benchmark::State &state)
{
    platform::ScopedMessageRecorder messages;
    if (!bench::ready(state, prepare()))
        return;
    MDIForm1 &workspace = MDIForm1::instance();
    for (auto _ : state) {
        // The scenario and the activity are chosen before show(), which then has to produce the
        // buttons for them: the count is checked directly after it.
        workspace.setSelectedScenario(1);
        workspace.setSelectedActivity(1);
        workspace.show();
        // Without this check an opening that made no buttons would pass for a very fast one.
        if (workspace.ResourceButtonCount() != kResources) {
            state.SkipWithError("the workspace did not make its 30 buttons");
            break;
        }
        state.PauseTiming();
        // Out to the theme chooser, without the exit question, ready for the next opening.
        workspace.ButtonClick(QStringLiteral("first"));
        // The chooser is looked up among the loaded forms and may not be there, hence the test.
        if (platform::Form *chooser = platform::Form::findLoaded(QStringLiteral("Form1")))
            chooser->unload();
        // Comes after both windows are dismissed, so the deletions they deferred are carried out
        // here and not inside the next timed opening.
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWorkspaceOnThirtyResources)->Unit(benchmark::kMillisecond);

void BM_SwitchWorkspaceBetweenActivities(benchmark::State &state)
{
    platform::ScopedMessageRecorder messages;
    if (!bench::ready(state, prepare()))
        return;
    MDIForm1 &workspace = MDIForm1::instance();
    workspace.setSelectedScenario(1);
    workspace.setSelectedActivity(1);
    // Opened once ahead of the loop, so only the switching is timed.
    workspace.show();
    int activity = 1;
    for (auto _ : state) {
        // Alternates between the two activities: 3 - 1 = 2, then 3 - 2 = 1. The first timed switch
        // goes to activity 2, so no iteration reloads the activity already shown.
        activity = 3 - activity;
        // The old activity's resources are unloaded before the selection changes and the new ones
        // loaded after it, so each call runs while its own activity is selected.
        workspace.UnloadResources();
        workspace.setSelectedActivity(activity);
        workspace.LoadResources();
        state.PauseTiming();
        bench::deliverPendingEvents();
        state.ResumeTiming();
    }
    workspace.ButtonClick(QStringLiteral("first"));
}
BENCHMARK(BM_SwitchWorkspaceBetweenActivities)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // There is no set-up function, because prepare() runs from within the benchmarks. The clean-up
    // destroys the forms before it resets the shared state with the open database, while the
    // application still exists.
    return bench::runBenchmarks<QApplication>(argc, argv, {}, [] {
        platform::Form::destroySharedForms();
        modGlobal::reset();
    });
}
