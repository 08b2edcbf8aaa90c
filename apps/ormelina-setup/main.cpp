// ormelina-setup: makes the build's program folder ready to run, as an installer would. Writes the
// main viewer's database password setting from the build's password file, registers the control
// library with pelindra-register (when it was built), installs the authoring program's built-in
// database and writes its catalogue entry. Running it again changes nothing. Exit status 0 unless
// a step failed.
#include "platform/files/paths.h"
#include "viewer/shell/viewer_setup.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    ViewerSetup::Places places;
    places.passwordFile = QStringLiteral(ORMELINA_PASSWORD_FILE);
    places.registerProgram
        = platform::joinPath(platform::programFolder(), QStringLiteral("pelindra-register"));
    places.builtInSource = QStringLiteral(ORMELINA_BUILT_IN_SOURCE);
    places.authoringFolder = platform::authoringFolder();

    const ViewerSetup setup(places, [](const QString &program) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, QStringList());
        if (!process.waitForStarted() || !process.waitForFinished(-1))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    });

    const QList<ViewerSetup::Step> steps = setup.run();
    for (const ViewerSetup::Step &step : steps) {
        std::fputs(qPrintable(QStringLiteral("ormelina-setup: ") + step.message + QLatin1Char('\n')),
            step.outcome == ViewerSetup::Outcome::Failed ? stderr : stdout);
    }
    return ViewerSetup::succeeded(steps) ? 0 : 1;
}
