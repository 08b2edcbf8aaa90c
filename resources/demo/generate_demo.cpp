// Builds the demo content from the data files at build time (see data/README.md).
//
//   ormelina_demo_generator --data <folder> --viewer <folder> --authoring <folder>
//                           --work <folder> --password-file <file> [--stamp <file>]

#include "resources/demo/demo_builder.h"
#include "resources/demo/demo_content.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// Prints one line per error and returns the exit status, so that main can leave with "return
// fail(...)".
int fail(const QStringList &errors)
{
    for (const QString &error : errors)
        std::fprintf(stderr, "demo content: %s\n", qPrintable(error));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are drawn without a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while the application is constructed, so the variable has to
    // be set before this line.
    QApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption data("data", "Folder of the data files.", "folder");
    const QCommandLineOption viewer("viewer", "The main viewer's content folder.", "folder");
    const QCommandLineOption authoring("authoring", "The built-in database's folder.", "folder");
    const QCommandLineOption work("work", "Scratch folder.", "folder");
    const QCommandLineOption passwordFile("password-file", "File holding the database password.", "file");
    const QCommandLineOption stamp("stamp", "File touched when the content is complete.", "file");
    parser.addOptions({ data, viewer, authoring, work, passwordFile, stamp });
    parser.process(app);
    // An option that was left out and one given an empty value both read as empty, so one test
    // covers them. The stamp is not in the list because it is optional.
    for (const auto &option : { data, viewer, authoring, work, passwordFile }) {
        if (parser.value(option).isEmpty())
            return fail({ QStringLiteral("--%1 is required").arg(option.names().first()) });
    }

    QFile secret(parser.value(passwordFile));
    if (!secret.open(QIODevice::ReadOnly))
        return fail({ QStringLiteral("%1: cannot be read").arg(secret.fileName()) });
    // Trimming drops the newline that editors put at the end of a file; it also means that a
    // password cannot begin or end with white space.
    const QByteArray password = secret.readAll().trimmed();
    if (password.isEmpty())
        return fail({ QStringLiteral("%1: holds no password").arg(secret.fileName()) });

    QStringList errors;
    demo::Content content;
    // Loading comes first because the build works from the content filled in here. Either step
    // stops the program with the messages gathered in errors.
    if (!demo::loadContent(parser.value(data), content, errors))
        return fail(errors);
    demo::BuildOptions options;
    options.viewerFolder = parser.value(viewer);
    options.authoringFolder = parser.value(authoring);
    options.workFolder = parser.value(work);
    options.password = password;
    if (!demo::buildDemo(content, options, errors))
        return fail(errors);

    // Written last, so a run that failed earlier leaves an existing stamp as it was. Committing
    // without writing anything puts an empty file in place, which gives it a new modification
    // time.
    if (parser.isSet(stamp)) {
        QSaveFile file(parser.value(stamp));
        if (!file.open(QIODevice::WriteOnly) || !file.commit())
            return fail({ QStringLiteral("%1: cannot be written").arg(parser.value(stamp)) });
    }
    return 0;
}
