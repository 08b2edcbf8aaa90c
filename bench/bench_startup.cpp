// The main viewer's start, from the start procedure to the splash on screen: opening and unsealing
// the demo content database (the slow key derivation included), loading the music window and
// showing the splash.

#include "platform/media/media_player.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/database_password.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/start_up.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

void BM_StartToSplash(benchmark::State &state)
{
    QFile passwordFile(QStringLiteral(ORMELINA_CONTENT_PASSWORD_FILE));
    if (!passwordFile.open(QIODevice::ReadOnly)
        || !DatabasePasswordSetting::write(passwordFile.readAll().trimmed())) {
        state.SkipWithError("no password for the demo database");
        return;
    }
    modGlobal::setProgramFolder(QStringLiteral(ORMELINA_BIN_DIR));
    platform::ScopedMessageRecorder messages;
    platform::ScopedEndProgramInterceptor ends;
    platform::ScopedFakeMediaPlayers players; // the sound device is not what is measured
    for (auto _ : state) {
        Main();
        if (ends.calls() != 0) {
            state.SkipWithError("the demo database did not open");
            break;
        }
        state.PauseTiming();
        platform::Form::destroySharedForms();
        modGlobal::reset();
        state.ResumeTiming();
    }
    modGlobal::setProgramFolder(QString());
}
BENCHMARK(BM_StartToSplash)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings go to a registry of its own, never the user's.
    QTemporaryDir scratch;
    qputenv("ORMELINA_REGISTRY", scratch.filePath(QStringLiteral("registry")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
