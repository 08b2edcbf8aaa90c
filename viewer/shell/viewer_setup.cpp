/*
 * Prepares a program folder in four steps, each of which reports done, skipped or failed with a
 * message. The steps hand nothing to each other in memory: what one leaves for a later one is in
 * the registry or on disk. The order therefore matters, since the catalogue step looks for the
 * database file that the install step copies. Every step first compares what is there with what is
 * wanted, which makes a second run harmless. A failure ends its own step only; the overall result
 * is judged afterwards from the list.
 */
#include "viewer/shell/viewer_setup.h"

#include "content_db/content_folder.h"
#include "content_db/reg_access.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"
#include "platform/registry/registry_store.h"
#include "viewer/shell/database_password.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <sys/stat.h>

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

// What a file holds; nothing when it cannot be read.
std::optional<QByteArray> wholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty file gives an empty array, which is not the same as the nothing given for an
    // unreadable one.
    return file.readAll();
}

// Makes the folder and every missing folder above it; a failed step, naming the folder that could
// not be made and why, or nothing.
std::optional<Step> makeFolders(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return std::nullopt;
    // The absolute form lets the walk up through the parents end at the root and makes the message
    // name the full path.
    const QString absolute = info.absoluteFilePath();
    const auto cannot = [&absolute](const QString &why) {
        return failed(QStringLiteral("Ο φάκελος %1 δεν μπορεί να δημιουργηθεί: %2").arg(absolute, why));
    };
    // exists() follows links, so a link whose target is gone counts as missing; the isSymLink test
    // catches it. A link to a folder has already passed as a folder above.
    if (info.exists() || info.isSymLink())
        return cannot(QStringLiteral("στη θέση του υπάρχει αρχείο."));
    const QString parent = platform::parentFolder(absolute);
    // The recursion makes parents first: for /a/b/c with only /a present, /a/b is made, then
    // /a/b/c. At the root, where there is no other parent, it stops.
    if (!parent.isEmpty() && parent != absolute) {
        if (std::optional<Step> parentFailed = makeFolders(parent))
            return parentFailed;
    }
    // The process's umask narrows the mode: with 022 the folder gets 0755.
    if (::mkdir(QFile::encodeName(absolute).constData(), 0777) == 0)
        return std::nullopt;
    // Kept at once, because the file test that follows may overwrite errno.
    const int error = errno;
    // Another program may have made it meanwhile.
    if (QFileInfo(absolute).isDir())
        return std::nullopt;
    return cannot(platform::reasonAfterColon(platform::systemErrorReason(error)));
}

} // namespace

// Only the authoring folder lies outside the program folder; nothing is checked here, as each step
// tests its own places.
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

// The runner is called by registerControlLibrary without a test, so it must not be empty.
ViewerSetup::ViewerSetup(Places places, RunProgram runProgram)
    : m_places(std::move(places))
    , m_runProgram(std::move(runProgram))
{
}

// Must name the same folder as the target in installBuiltInDatabase, or the catalogue step would
// look where nothing was installed.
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
    // White space around the password, such as the line end an editor adds, is not part of it:
    // "abc\n" is read as "abc", and a file of blanks alone counts as empty.
    const QByteArray password = file.readAll().trimmed();
    if (password.isEmpty())
        return failed(QStringLiteral("Το αρχείο κωδικού %1 είναι κενό.").arg(m_places.passwordFile));
    // The password itself is never printed. A setting that holds it already is not written again.
    if (DatabasePasswordSetting::read(platform::RegistryStore::defaultPath()) == password)
        return done(QStringLiteral("Ο κωδικός της βάσης υπάρχει ήδη στο μητρώο."));
    QString reason;
    if (!DatabasePasswordSetting::write(password, platform::RegistryStore::defaultPath(), &reason))
        return failed(QStringLiteral("Ο κωδικός της βάσης δεν γράφτηκε στο μητρώο: %1").arg(reason));
    return done(QStringLiteral("Ο κωδικός της βάσης γράφτηκε στο μητρώο."));
}

Step ViewerSetup::registerControlLibrary() const
{
    const QFileInfo program(m_places.registerProgram);
    // A missing program is a skip and not a failure, so succeeded() still accepts the run.
    if (!program.isFile() || !program.isExecutable())
        return skipped(QStringLiteral("Δεν υπάρχει το %1: η βιβλιοθήκη Pelindra δεν καταχωρίστηκε.")
                           .arg(m_places.registerProgram));
    // The registration writes nothing that the registry holds already; a registry it left as it
    // was held the registration before.
    const QString registry = platform::RegistryStore::defaultPath();
    // Read before the program runs, to be compared with the file afterwards; nothing when there is
    // no readable registry yet.
    const std::optional<QByteArray> before = wholeFile(registry);
    // A program that could not be run gives -1 and so takes the failure branch too, with -1 shown
    // as the exit code.
    const int status = m_runProgram(program.absoluteFilePath());
    if (status != 0)
        return failed(
            QStringLiteral("Η καταχώριση της βιβλιοθήκης Pelindra απέτυχε (κωδικός εξόδου %1).").arg(status));
    // Without the test of "before", a registry unreadable both times would compare equal, nothing
    // against nothing, and be reported as already registered.
    if (before && wholeFile(registry) == before)
        return done(QStringLiteral("Η βιβλιοθήκη Pelindra είναι ήδη καταχωρισμένη στο μητρώο."));
    return done(QStringLiteral("Η βιβλιοθήκη Pelindra καταχωρίστηκε."));
}

// Lists the source tree first, then makes the folders, then copies the files that the target
// lacks. A failure returns at once and leaves what was already copied.
Step ViewerSetup::installBuiltInDatabase() const
{
    const QFileInfo sourceInfo(m_places.builtInSource);
    if (!sourceInfo.isDir())
        return skipped(
            QStringLiteral("Δεν υπάρχει φάκελος ενσωματωμένης βάσης στο %1: δεν εγκαταστάθηκε τίποτα.")
                .arg(m_places.builtInSource));
    if (std::optional<Step> folderFailed = makeFolders(m_places.authoringFolder))
        return *folderFailed;

    const QDir source(sourceInfo.absoluteFilePath());
    const QString target = platform::joinPath(m_places.authoringFolder, ContentFolder::kBuiltInFolderName);
    int copied = 0;
    int kept = 0;
    // Hidden entries are asked for explicitly, since the iterator would otherwise leave them out.
    QDirIterator entries(source.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
        QDirIterator::Subdirectories);
    // Folders come before their files, so each file's folder exists when it is copied.
    QStringList files;
    QStringList folders;
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        // Links are neither copied nor followed, so only what really lies inside the source folder
        // is installed.
        if (entry.isSymLink())
            continue;
        (entry.isDir() ? folders : files) << source.relativeFilePath(entry.filePath());
    }
    // A path sorts before the longer paths that begin with it, so "a" is handled before "a/b".
    folders.sort();
    files.sort();
    if (std::optional<Step> folderFailed = makeFolders(target))
        return *folderFailed;
    for (const QString &folder : folders) {
        const QString path = platform::joinPath(target, folder);
        // A folder present under another letter case is used as it is: with "Maps" there, no
        // second folder "maps" is made.
        if (platform::existsIgnoringCase(path))
            continue;
        if (std::optional<Step> folderFailed = makeFolders(path))
            return *folderFailed;
    }
    for (const QString &file : files) {
        // A file the author already has, in any letter case, is the author's.
        const QString existing = platform::resolvePath(platform::joinPath(target, file));
        // The same resolved path is tested here and copied to below, so both steps speak of one
        // file.
        if (QFileInfo::exists(existing)) {
            ++kept;
            continue;
        }
        // The copy appears whole or not at all.
        const platform::SaveResult copy = platform::copyFileAtomically(source.filePath(file), existing);
        // Copies made before the failure stay and count as kept next time: if the third of five
        // files fails, the next run keeps two and goes on with the other three.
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

// Works from the file on disk and not from the install step's outcome, so a database installed by
// an earlier run is registered as well.
Step ViewerSetup::registerBuiltInDatabase() const
{
    const QString path = builtInDatabasePath();
    if (!QFileInfo(path).isFile())
        return skipped(
            QStringLiteral("Δεν υπάρχει ενσωματωμένη βάση στο %1: ο κατάλογος έμεινε όπως ήταν.").arg(path));
    const std::optional<QString> listed = platform::RegistryStore().value(
        RegAccess::kRoot, RegAccess::kCatalogueKey, RegAccess::kBuiltInDescription);
    // The path must match exactly; an entry that leads elsewhere goes on to WriteDB.
    if (listed && *listed == path)
        return done(QStringLiteral("Η καταχώριση «%1» υπάρχει ήδη στον κατάλογο.")
                        .arg(RegAccess::kBuiltInDescription));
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
    // The table fixes the order: the install must stand before the catalogue entry that points to
    // its file.
    for (Step (ViewerSetup::*step)() const :
        { &ViewerSetup::writePasswordSetting, &ViewerSetup::registerControlLibrary,
            &ViewerSetup::installBuiltInDatabase, &ViewerSetup::registerBuiltInDatabase }) {
        steps << (this->*step)();
        // An empty function tests false, so a caller that wants only the list can pass nothing.
        if (finished)
            finished(steps.last());
    }
    return steps;
}

// Skipped steps do not count against the run, and an empty list succeeds.
bool ViewerSetup::succeeded(const QList<Step> &steps)
{
    return std::none_of(
        steps.begin(), steps.end(), [](const Step &step) { return step.outcome == Outcome::Failed; });
}
