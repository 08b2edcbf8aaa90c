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

void print(std::FILE *stream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

int usage()
{
    print(stderr, QStringLiteral("usage: pelindra-register [--unregister] [path-to-library]"));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (auto exitCode = platform::answerStandardOptions(argc, argv, "pelindra-register",
            "pelindra-register [--unregister] [βιβλιοθήκη]: καταχωρίζει στο μητρώο των προγραμμάτων "
            "τη βιβλιοθήκη Pelindra (αν δεν δοθεί άλλη, το libPelindra.so δίπλα στο πρόγραμμα) ή, με "
            "το --unregister, αφαιρεί την καταχώρισή της. Το εκτελεί το ormelina-setup."))
        return *exitCode;
    QCoreApplication app(argc, argv);
    bool unregister = false;
    QString path;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--unregister"))
            unregister = true;
        else if (argument.startsWith(QLatin1Char('-')) || !path.isEmpty())
            return usage();
        else
            path = argument;
    }
    if (path.isEmpty())
        path = QDir(QCoreApplication::applicationDirPath())
                   .filePath(QLatin1String(pelindra::kLibraryFileName));
    path = QFileInfo(path).absoluteFilePath();

    component::ServerLibrary library(path);
    if (!component::succeeded(library.load())) {
        print(stderr, library.errorString());
        return 1;
    }
    const component::HResult result = unregister ? library.unregisterServer() : library.registerServer();
    if (!component::succeeded(result)) {
        print(stderr,
            QStringLiteral("%1 of %2 failed (%3).")
                .arg(unregister ? QStringLiteral("DllUnregisterServer") : QStringLiteral("DllRegisterServer"),
                    path, component::resultText(result)));
        return 1;
    }
    print(
        stdout, (unregister ? QStringLiteral("Unregistered %1") : QStringLiteral("Registered %1")).arg(path));
    return 0;
}
