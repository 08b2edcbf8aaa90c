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
        return failed(
            QStringLiteral("Δεν υπάρχει αρχείο κωδικού στο %1: χτίστε πρώτα το περιεχόμενο επίδειξης.")
                .arg(m_places.passwordFile));
    const QByteArray password = file.readAll().trimmed();
    if (password.isEmpty())
        return failed(QStringLiteral("Το αρχείο κωδικού %1 είναι κενό.").arg(m_places.passwordFile));
    // The password itself is never printed.
    QString reason;
    if (!DatabasePasswordSetting::write(password, platform::RegistryStore::defaultPath(), &reason))
        return failed(QStringLiteral("Ο κωδικός της βάσης δεν γράφτηκε στο μητρώο: %1").arg(reason));
    return done(QStringLiteral("Ο κωδικός της βάσης γράφτηκε στο μητρώο."));
}

Step ViewerSetup::registerControlLibrary() const
{
    const QFileInfo program(m_places.registerProgram);
    if (!program.isFile() || !program.isExecutable())
        return skipped(QStringLiteral("Δεν υπάρχει το %1: η βιβλιοθήκη Pelindra δεν καταχωρίστηκε.")
                           .arg(m_places.registerProgram));
    const int status = m_runProgram(program.absoluteFilePath());
    if (status != 0)
        return failed(
            QStringLiteral("Η καταχώριση της βιβλιοθήκης Pelindra απέτυχε (κωδικός εξόδου %1).").arg(status));
    return done(QStringLiteral("Η βιβλιοθήκη Pelindra καταχωρίστηκε."));
}

Step ViewerSetup::installBuiltInDatabase() const
{
    const QFileInfo sourceInfo(m_places.builtInSource);
    if (!sourceInfo.isDir())
        return skipped(
            QStringLiteral("Δεν υπάρχει φάκελος ενσωματωμένης βάσης στο %1: δεν εγκαταστάθηκε τίποτα.")
                .arg(m_places.builtInSource));
    if (!QDir().mkpath(m_places.authoringFolder))
        return failed(
            QStringLiteral("Ο φάκελος %1 δεν μπορεί να δημιουργηθεί.").arg(m_places.authoringFolder));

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
        return failed(QStringLiteral("Ο φάκελος %1 δεν μπορεί να δημιουργηθεί.").arg(target));
    for (const QString &folder : folders) {
        const QString path = platform::joinPath(target, folder);
        if (!platform::existsIgnoringCase(path) && !QDir().mkpath(path))
            return failed(QStringLiteral("Ο φάκελος %1 δεν μπορεί να δημιουργηθεί.").arg(path));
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
            return failed(QStringLiteral("Το %1 δεν μπορεί να αντιγραφεί: %2")
                              .arg(file, platform::reasonAfterColon(copy.reason)));
        ++copied;
    }
    if (copied == 0)
        return done(QStringLiteral("Η ενσωματωμένη βάση υπάρχει ήδη στο %1.").arg(target));
    return done(QStringLiteral(
        "Η ενσωματωμένη βάση εγκαταστάθηκε στο %1 (αντιγράφηκαν %2 αρχεία, έμειναν όπως ήταν %3).")
                    .arg(target)
                    .arg(copied)
                    .arg(kept));
}

Step ViewerSetup::registerBuiltInDatabase() const
{
    const QString path = builtInDatabasePath();
    if (!QFileInfo(path).isFile())
        return skipped(
            QStringLiteral("Δεν υπάρχει ενσωματωμένη βάση στο %1: ο κατάλογος έμεινε όπως ήταν.").arg(path));
    RegAccess registry;
    if (!registry.WriteDB(RegAccess::kBuiltInDescription, path))
        return failed(
            QStringLiteral("Η καταχώριση στον κατάλογο δεν γράφτηκε: %1").arg(registry.lastError()));
    return done(
        QStringLiteral("Η καταχώριση «%1» γράφτηκε στον κατάλογο.").arg(RegAccess::kBuiltInDescription));
}

QList<Step> ViewerSetup::run(const std::function<void(const Step &)> &finished) const
{
    QList<Step> steps;
    for (Step (ViewerSetup::*step)() const :
        { &ViewerSetup::writePasswordSetting, &ViewerSetup::registerControlLibrary,
            &ViewerSetup::installBuiltInDatabase, &ViewerSetup::registerBuiltInDatabase }) {
        steps << (this->*step)();
        if (finished)
            finished(steps.last());
    }
    return steps;
}

bool ViewerSetup::succeeded(const QList<Step> &steps)
{
    return std::none_of(
        steps.begin(), steps.end(), [](const Step &step) { return step.outcome == Outcome::Failed; });
}
