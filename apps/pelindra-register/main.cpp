// pelindra-register [--unregister] [path-to-library]
//
// Loads the control library (by default libPelindra.so beside this program) and calls its
// DllRegisterServer, or DllUnregisterServer with --unregister. Exit status 0 on success.
#include "platform/ui/program_options.h"
#include "toolbar_control/host/server_library.h"
#include "toolbar_control/pelindra_identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Each line leaves at once, so lines on standard output and standard error keep their order.
void print(std::FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// Returns the exit status for a wrong command line, so main can return the call itself; 2 keeps it
// apart from the 1 of a failed load or registration.
int usage(const char *command)
{
    print(
        stderr, QStringLiteral("Χρήση: %1 [--unregister] [βιβλιοθήκη]").arg(QString::fromLocal8Bit(command)));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs before the application object exists; when it yields an exit code, the program ends
    // without loading the library.
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "pelindra-register",
            "pelindra-register [--unregister] [βιβλιοθήκη]: καταχωρίζει στο μητρώο των προγραμμάτων "
            "τη βιβλιοθήκη Pelindra (αν δεν δοθεί άλλη, το libPelindra.so δίπλα στο πρόγραμμα) ή, με "
            "το --unregister, αφαιρεί την καταχώρισή της. Το εκτελεί το ormelina-setup.",
            { "--unregister" }))
        return *exitCode;
    QCoreApplication app(argc, argv);
    bool unregister = false;
    QString path;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        // The flag is matched before the dash test, so it may stand before or after the path, and
        // repeating it is harmless. Another dash argument or a second path, as in "a.so b.so",
        // ends with status 2 before anything is loaded.
        if (argument == QLatin1String("--unregister"))
            unregister = true;
        else if (argument.startsWith(QLatin1Char('-')) || !path.isEmpty())
            return usage(argv[0]);
        else
            path = argument;
    }
    // An empty argument leaves the path empty too, so it also selects the default library.
    if (path.isEmpty())
        path = QDir(QCoreApplication::applicationDirPath())
                   .filePath(QLatin1String(pelindra::kLibraryFileName));
    // A relative path is resolved against the current directory, so the loader and the messages
    // below get the full path.
    path = QFileInfo(path).absoluteFilePath();

    component::ServerLibrary library(path);
    if (!component::succeeded(library.load())) {
        print(stderr, library.errorString());
        return 1;
    }
    const component::HResult result = unregister ? library.unregisterServer() : library.registerServer();
    if (!component::succeeded(result)) {
        // Both values go into one arg call, which fills the places in a single pass: a "%2" within
        // the path is not taken for a placeholder.
        print(stderr,
            (unregister ? QStringLiteral("Η καταχώριση της βιβλιοθήκης %1 δεν αφαιρέθηκε (%2).")
                        : QStringLiteral("Η βιβλιοθήκη %1 δεν καταχωρίστηκε (%2)."))
                .arg(path, component::resultText(result)));
        return 1;
    }
    print(stdout,
        (unregister ? QStringLiteral("Η καταχώριση της βιβλιοθήκης %1 αφαιρέθηκε.")
                    : QStringLiteral("Η βιβλιοθήκη %1 καταχωρίστηκε."))
            .arg(path));
    return 0;
}
