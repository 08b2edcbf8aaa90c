#include "viewer/shell/viewer_setup.h"

#include "content_db/content_folder.h"
#include "content_db/reg_access.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/paths.h"
#include "viewer/shell/database_password.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

using Step = ViewerSetup::Step;
using Outcome = ViewerSetup::Outcome;

Step done(const QString &message)
{
    return { Outcome::Done, message };
}

Step skipped(const QString &message)
{
    return { Outcome::Skipped, message };
}

Step failed(const QString &message)
{
    return { Outcome::Failed, message };
}

} // namespace

ViewerSetup::Places ViewerSetup::placesBeside(const QString &programFolder)
{
    const QString setupFolder = platform::joinPath(programFolder, QStringLiteral("setup"));
    Places places;
    places.passwordFile = platform::joinPath(setupFolder, QStringLiteral("content-password"));
    places.registerProgram = platform::joinPath(programFolder, QStringLiteral("pelindra-register"));
    places.builtInSource = platform::joinPath(setupFolder, ContentFolder::kBuiltInFolderName);
    places.authoringFolder = platform::authoringFolder();
    return places;
}

ViewerSetup::ViewerSetup(Places places, RunProgram runProgram)
    : m_places(std::move(places))
    , m_runProgram(std::move(runProgram))
{
}

QString ViewerSetup::builtInDatabasePath() const
{
    return platform::joinPath(platform::joinPath(m_places.authoringFolder, ContentFolder::kBuiltInFolderName),
        RegAccess::kBuiltInFileName);
}

Step ViewerSetup::writePasswordSetting() const
{
    QFile file(m_places.passwordFile);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("No password file at %1: build the demo content first.")
                          .arg(m_places.passwordFile));
    const QByteArray password = file.readAll().trimmed();
    if (password.isEmpty())
        return failed(QStringLiteral("The password file %1 is empty.").arg(m_places.passwordFile));
    // The password itself is never printed.
    if (!DatabasePasswordSetting::write(password))
        return failed(QStringLiteral("The database password setting could not be written to the registry."));
    return done(QStringLiteral("Database password setting written."));
}

Step ViewerSetup::registerControlLibrary() const
{
    const QFileInfo program(m_places.registerProgram);
    if (!program.isFile() || !program.isExecutable())
        return skipped(
            QStringLiteral("No %1: the control library is not registered.").arg(m_places.registerProgram));
    const int status = m_runProgram(program.absoluteFilePath());
    if (status != 0)
        return failed(QStringLiteral("Registering the control library failed (exit status %1).").arg(status));
    return done(QStringLiteral("Control library registered."));
}

Step ViewerSetup::installBuiltInDatabase() const
{
    const QFileInfo sourceInfo(m_places.builtInSource);
    if (!sourceInfo.isDir())
        return skipped(QStringLiteral("No built-in database folder at %1: nothing installed.")
                           .arg(m_places.builtInSource));
    if (!QDir().mkpath(m_places.authoringFolder))
        return failed(QStringLiteral("Cannot make the folder %1.").arg(m_places.authoringFolder));

    const QDir source(sourceInfo.absoluteFilePath());
    const QString target = platform::joinPath(m_places.authoringFolder, ContentFolder::kBuiltInFolderName);
    int copied = 0;
    int kept = 0;
    QDirIterator entries(source.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
        QDirIterator::Subdirectories);
    // Folders come before their files, so each file's folder exists when it is copied.
    QStringList files;
    QStringList folders;
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink())
            continue;
        (entry.isDir() ? folders : files) << source.relativeFilePath(entry.filePath());
    }
    folders.sort();
    files.sort();
    if (!QDir().mkpath(target))
        return failed(QStringLiteral("Cannot make the folder %1.").arg(target));
    for (const QString &folder : folders) {
        const QString path = platform::joinPath(target, folder);
        if (!platform::existsIgnoringCase(path) && !QDir().mkpath(path))
            return failed(QStringLiteral("Cannot make the folder %1.").arg(path));
    }
    for (const QString &file : files) {
        // A file the author already has, in any letter case, is the author's.
        const QString existing = platform::resolvePath(platform::joinPath(target, file));
        if (QFileInfo::exists(existing)) {
            ++kept;
            continue;
        }
        // The copy appears whole or not at all.
        const platform::SaveResult copy = platform::copyFileAtomically(source.filePath(file), existing);
        if (!copy.ok())
            return failed(QStringLiteral("Cannot copy %1: %2").arg(file, copy.reason));
        ++copied;
    }
    if (copied == 0)
        return done(QStringLiteral("The built-in database is in place at %1.").arg(target));
    return done(QStringLiteral("Built-in database installed at %1 (%2 files copied, %3 kept).")
                    .arg(target)
                    .arg(copied)
                    .arg(kept));
}

Step ViewerSetup::registerBuiltInDatabase() const
{
    const QString path = builtInDatabasePath();
    if (!QFileInfo(path).isFile())
        return skipped(
            QStringLiteral("No built-in database at %1: the catalogue is left as it is.").arg(path));
    RegAccess registry;
    if (!registry.WriteDB(RegAccess::kBuiltInDescription, path))
        return failed(
            QStringLiteral("The catalogue entry could not be written: %1").arg(registry.lastError()));
    return done(QStringLiteral("Catalogue entry \"%1\" written.").arg(RegAccess::kBuiltInDescription));
}

QList<Step> ViewerSetup::run() const
{
    QList<Step> steps;
    steps << writePasswordSetting();
    steps << registerControlLibrary();
    steps << installBuiltInDatabase();
    steps << registerBuiltInDatabase();
    return steps;
}

bool ViewerSetup::succeeded(const QList<Step> &steps)
{
    return std::none_of(
        steps.begin(), steps.end(), [](const Step &step) { return step.outcome == Outcome::Failed; });
}
