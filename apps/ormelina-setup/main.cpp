// ormelina-setup: makes a program folder ready to run, as an installer would. Writes the main
// viewer's database password setting from the password file in the folder's "setup", registers the
// control library with pelindra-register (when it was built), installs the authoring program's
// built-in database and writes its catalogue entry. Running it again changes nothing. Exit status 0
// unless a step failed.
#include "platform/files/paths.h"
#include "platform/ui/program_options.h"
#include "viewer/shell/viewer_setup.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "ormelina-setup",
            "Ετοιμάζει την Ορμελίνα για τον χρήστη που το εκτελεί: γράφει τον κωδικό της βάσης του "
            "κύριου προγράμματος προβολής και την καταχώριση της βιβλιοθήκης Pelindra στο μητρώο "
            "($ORMELINA_REGISTRY, αλλιώς ~/.config/Ormelina/registry) και αντιγράφει την ενσωματωμένη "
            "βάση \"Αρχαϊκή Βάση\" στον φάκελο του προγράμματος συγγραφής ($ORMELINA_DATA_DIR, αλλιώς "
            "~/.local/share/Ormelina). Όταν εκτελεστεί ξανά δεν αλλάζει τίποτα."))
        return *exitCode;
    QCoreApplication app(argc, argv);

    const ViewerSetup setup(ViewerSetup::placesBeside(platform::programFolder()), [](const QString &program) {
        QProcess process;
        // The set-up step says the outcome itself; the registration's own errors still show.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, QStringList());
        if (!process.waitForStarted() || !process.waitForFinished(-1))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    });

    const QList<ViewerSetup::Step> steps = setup.run([](const ViewerSetup::Step &step) {
        std::FILE *stream = step.outcome == ViewerSetup::Outcome::Failed ? stderr : stdout;
        std::fputs(qPrintable(QStringLiteral("ormelina-setup: ") + step.message + QLatin1Char('\n')), stream);
        // Each line leaves at once, so lines on standard output and standard error keep their order.
        std::fflush(stream);
    });
    return ViewerSetup::succeeded(steps) ? 0 : 1;
}
