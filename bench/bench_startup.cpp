// The main viewer's start, from the start procedure to the splash on screen: opening and unsealing
// the demo content database (the slow key derivation included), loading the music window and
// showing the splash. It starts from a program folder of its own with a copy of the build's
// database, which a main viewer running from the build folder holds exclusively.

#include "bench/support/bench_support.h"
#include "platform/media/media_player.h"
#include "platform/ui/end_program.h"
#include "platform/ui/form.h"
#include "platform/ui/message_service.h"
#include "viewer/shell/database_password.h"
#include "viewer/shell/mod_global.h"
#include "viewer/shell/start_up.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A program folder whose content folder holds a copy of the build's database and links to the
// build's other content. Empty when it cannot be made.
QString programFolderCopy()
{
    static const QString folder = []() -> QString {
        const QDir build(QStringLiteral(ORMELINA_BIN_DIR "/Ormelina"));
        const QString program = bench::scratch().filePath(QStringLiteral("program"));
        const QString content = program + QStringLiteral("/Ormelina");
        if (!bench::scratch().isValid() || !QDir().mkpath(content))
            return QString();
        const QString database = QStringLiteral("ormelina.sqlite");
        if (!QFile::copy(build.filePath(database), content + QLatin1Char('/') + database))
            return QString();
        for (const QString &entry : build.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry != database && !QFile::link(build.filePath(entry), content + QLatin1Char('/') + entry))
                return QString();
        }
        return program;
    }();
    return folder;
}

void BM_StartToSplash(benchmark::State &state)
{
    QFile passwordFile(QStringLiteral(ORMELINA_CONTENT_PASSWORD_FILE));
    if (!passwordFile.open(QIODevice::ReadOnly)
        || !DatabasePasswordSetting::write(passwordFile.readAll().trimmed())) {
        state.SkipWithError("no password for the demo database");
        return;
    }
    const QString program = programFolderCopy();
    if (program.isEmpty()) {
        state.SkipWithError("the demo database could not be copied");
        return;
    }
    modGlobal::setProgramFolder(program);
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
    // The settings go to a registry of its own, never the user's.
    qputenv("ORMELINA_REGISTRY", bench::scratch().filePath(QStringLiteral("registry")).toUtf8());
    return bench::runBenchmarks<QApplication>(argc, argv);
}
