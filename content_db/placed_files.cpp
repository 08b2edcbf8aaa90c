#include "content_db/placed_files.h"

#include "content_db/content_folder.h"
#include "content_db/reg_access.h"
#include "platform/files/atomic_copy.h"
#include "platform/files/error_texts.h"
#include "platform/files/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace contentfiles {

namespace {

// What the saves keep aside and mark, written with their rows. Made on first use, so that databases
// made before, and any reader of them, meet only the tables they know.
const QString kCreateTable = QStringLiteral("CREATE TABLE IF NOT EXISTS KeptFiles ("
                                            "Folder TEXT NOT NULL, "
                                            "KeptName TEXT NOT NULL, "
                                            "FileName TEXT NOT NULL, "
                                            "DropsFile INTEGER NOT NULL DEFAULT 0, "
                                            "PRIMARY KEY (Folder, KeptName))");

// The files of a content folder are replaced in the folder: a link there is not followed out of it.
const platform::SaveOptions kInFolder { .followLink = false };

platform::SaveResult systemFailure(int error)
{
    return { error, platform::systemErrorReason(error) };
}

bool sameBytes(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    for (;;) {
        const QByteArray chunk = a.read(1 << 16);
        if (chunk != b.read(1 << 16))
            return false;
        if (chunk.isEmpty())
            return !a.error() && !b.error();
    }
}

// Whether the file at `path` is the one `mark` was made of: the same file, or, where the mark had to
// be a copy (no links on the file system), the same bytes.
bool isMarkedFile(const QString &path, const QString &mark)
{
    const auto file = platform::identityAt(path);
    if (!file)
        return false;
    return file == platform::identityAt(mark) || sameBytes(path, mark);
}

bool removeFile(const QString &path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

// "P0000004.jpg" and "παλιό" give "P0000004 (παλιό).jpg", or with a number "P0000004 (παλιό 2).jpg".
QString inViewName(const QString &target, const QString &label, int number)
{
    const QString name = platform::fileName(target);
    const QString extension = platform::extensionName(name);
    const QString stem = extension.isEmpty() ? name : name.chopped(extension.size() + 1);
    const QString mark = number <= 1 ? QStringLiteral(" (%1)").arg(label)
                                     : QStringLiteral(" (%1 %2)").arg(label).arg(number);
    const QString tail = extension.isEmpty() ? mark : mark + QLatin1Char('.') + extension;
    const int room = platform::kMaxFileNameBytes - int(tail.toUtf8().size());
    return platform::joinPath(platform::parentFolder(target), platform::fitFileName(stem, room) + tail);
}

const QString kOld = QStringLiteral("παλιό");

// Kept files and marks that a failed save could not settle stay held for the rest of the run, so
// that no tidier of this or another program takes them meanwhile; the next start settles them.
struct HeldForTheRun
{
    QString target;
    QString mark;
    bool made = false; // the mark of a file made where none stood
    bool inView = false; // a copy of the kept file is in view beside the target
    platform::LeftoverLock hold;
};

std::vector<HeldForTheRun> &heldForTheRun()
{
    static std::vector<HeldForTheRun> held;
    return held;
}

QString absoluteFolder(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The folder of a mark as the database records it: relative to the database's folder ("Photos").
QString recordedFolder(const QString &databaseFolder, const QString &folder)
{
    return QDir::cleanPath(QDir(databaseFolder).relativeFilePath(absoluteFolder(folder)));
}

struct Recorded
{
    QString fileName;
    bool dropsFile = false;
};
using Journal = std::map<std::pair<QString, QString>, Recorded>;

// The kept files and marks of the saves the database has stored, by folder and name; none when the
// database cannot be read, so that nothing is decided then.
std::optional<Journal> readJournal(platform::Database &database)
{
    Journal journal;
    qint64 tables = 0;
    if (database.forEachRow(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
            { QStringLiteral("KeptFiles") },
            [&tables](const platform::QueryRow &row) { tables = row.integer(0); }))
        return std::nullopt;
    if (tables == 0)
        return journal;
    if (database.forEachRow(QStringLiteral("SELECT Folder, KeptName, FileName, DropsFile FROM KeptFiles"), {},
            [&journal](const platform::QueryRow &row) {
                journal[{ row.text(0), row.text(1) }] = Recorded { row.text(2), row.integer(3) != 0 };
            }))
        return std::nullopt;
    return journal;
}

void forget(platform::Database &database, const QString &folder, const QString &keptName)
{
    // One left behind is forgotten by the next settling.
    database.execute(
        QStringLiteral("DELETE FROM KeptFiles WHERE Folder = ? AND KeptName = ?"), { folder, keptName });
}

// Settles what one save left under `mark`, stored (`recorded`) or not: 0 when the mark is gone,
// else the system's error.
int settleMark(platform::KeptMark &mark, const Recorded *recorded)
{
    bool settled = false;
    if (recorded) {
        // Stored: what it replaced and marked goes, and a file it dropped when still the same.
        settled = (!recorded->dropsFile || !isMarkedFile(mark.target, mark.path) || removeFile(mark.target))
            && removeFile(mark.path);
    } else if (mark.placed) {
        // Not stored: a file it made goes.
        settled = (!isMarkedFile(mark.target, mark.path) || removeFile(mark.target)) && removeFile(mark.path);
    } else if (const auto target = platform::identityAt(mark.target);
               target && target == platform::identityAt(mark.path)) {
        settled = removeFile(mark.path); // the file was never replaced
    } else {
        // Not stored: the file it replaced comes back.
        settled = std::rename(
                      QFile::encodeName(mark.path).constData(), QFile::encodeName(mark.target).constData())
            == 0;
    }
    const int error = settled ? 0 : (errno != 0 ? errno : EIO);
    mark.hold.release();
    return error;
}

// A reason as it ends a message: after its colon, and with a full stop.
QString afterColon(const QString &reason)
{
    QString text = platform::reasonAfterColon(reason);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

} // namespace

platform::SaveResult keepInView(
    const QString &file, const QString &target, const QString &label, QString &keptAs)
{
    for (int number = 1; number < 1000; ++number) {
        const QString candidate = inViewName(target, label, number);
        if (platform::existsIgnoringCase(candidate))
            continue;
        if (const int injected = platform::injectedStepError("keep in view"))
            return systemFailure(injected);
        if (::link(QFile::encodeName(file).constData(), QFile::encodeName(candidate).constData()) == 0) {
            keptAs = candidate;
            return {};
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        if (error != EPERM && error != EXDEV && error != EOPNOTSUPP && error != EMLINK)
            return systemFailure(error);
        const platform::SaveResult copied = platform::copyFileAtomically(file, candidate, kInFolder);
        if (copied.ok())
            keptAs = candidate;
        return copied;
    }
    return systemFailure(EEXIST);
}

PlacedFiles::PlacedFiles(platform::Database &database, const QString &databaseFolder)
    : m_database(database)
    , m_databaseFolder(absoluteFolder(databaseFolder))
{
}

std::optional<PlacedFiles::Failure> PlacedFiles::settleTarget(const QString &target)
{
    std::vector<HeldForTheRun> &held = heldForTheRun();
    for (auto it = held.begin(); it != held.end();) {
        if (it->target != target) {
            ++it;
            continue;
        }
        // The old file of a failed save goes out of sight only once it is in view beside its target.
        if (!it->made && !it->inView) {
            QString inView;
            if (const platform::SaveResult kept = keepInView(it->mark, target, kOld, inView); !kept.ok())
                return Failure { true, systemFailure(kept.errorNumber != 0 ? kept.errorNumber : EIO),
                    std::nullopt };
        }
        removeFile(it->mark);
        it = held.erase(it);
    }

    std::vector<platform::KeptMark> left
        = platform::takeKeptMarks(platform::parentFolder(target), platform::fileName(target));
    if (left.empty())
        return std::nullopt;
    const std::optional<Journal> journal = readJournal(m_database);
    if (!journal)
        return Failure { true, systemFailure(EIO), std::nullopt };
    const QString folder = recordedFolder(m_databaseFolder, platform::parentFolder(target));
    for (platform::KeptMark &mark : left) {
        const auto entry = journal->find({ folder, platform::fileName(mark.path) });
        const bool stored = entry != journal->end();
        if (const int error = settleMark(mark, stored ? &entry->second : nullptr))
            return Failure { true, systemFailure(error), std::nullopt };
        if (stored)
            forget(m_database, folder, platform::fileName(mark.path));
    }
    return std::nullopt;
}

std::optional<PlacedFiles::Failure> PlacedFiles::place(const QString &chosen, const QString &target)
{
    if (platform::isSameFile(chosen, target))
        return std::nullopt;
    // A link at the target is replaced, never the file it names, which may be the author's own
    // outside the folder: the link itself is kept aside (a second link of it) and comes back.
    Placed file;
    file.target = target;
    if (auto failure = settleTarget(file.target))
        return failure;
    if (const QFileInfo standing(file.target); !standing.exists() && !standing.isSymLink())
        return placeNew(chosen, file);
    if (const platform::SaveResult result = platform::keepCopyAside(file.target, file.mark, file.hold);
        !result.ok())
        return Failure { true, result, std::nullopt };
    platform::passSaveStep("kept");
    const platform::SaveResult copied = platform::copyFileAtomically(chosen, file.target, kInFolder);
    if (copied.ok()) {
        file.placedHold.hold(file.target);
        m_placed.push_back(std::move(file));
        return std::nullopt;
    }
    // A copy can fail after it took the target's name (the folder's sync): the old file comes back.
    return Failure { false, copied, putBackOne(file) };
}

std::optional<PlacedFiles::Failure> PlacedFiles::placeNew(const QString &chosen, Placed &file)
{
    file.made = true;
    // The copy is written whole under the mark's name, and held, before the target's name is given
    // to it: whatever step a kill stops at, what was made is marked.
    for (int attempt = 0; attempt < 8 && file.mark.isEmpty(); ++attempt) {
        const QString mark = platform::placedMarkName(file.target);
        if (const platform::SaveResult copied = platform::copyFileAtomically(chosen, mark, kInFolder);
            !copied.ok()) {
            removeFile(mark); // a copy that failed after taking its name (the folder's sync)
            return Failure { false, copied, std::nullopt };
        }
        const int error = file.hold.hold(mark);
        if (error == ENOENT)
            continue; // a tidier took it first
        if (error != 0 && error != EACCES) {
            removeFile(mark);
            if (error == EWOULDBLOCK)
                continue;
            return Failure { true, systemFailure(error), std::nullopt };
        }
        file.mark = mark;
    }
    if (file.mark.isEmpty())
        return Failure { true, systemFailure(EEXIST), std::nullopt };
    platform::passSaveStep("marked");
    if (::link(QFile::encodeName(file.mark).constData(), QFile::encodeName(file.target).constData()) != 0) {
        const int error = errno;
        if (error != EPERM && error != EXDEV && error != EOPNOTSUPP && error != EMLINK) {
            removeFile(file.mark); // nothing took the target's name
            file.hold.release();
            return Failure { false, systemFailure(error), std::nullopt };
        }
        if (const platform::SaveResult copied
            = platform::copyFileAtomically(file.mark, file.target, kInFolder);
            !copied.ok())
            return Failure { false, copied, putBackOne(file) };
    } else if (const int error = platform::syncFolderAfterRename(platform::parentFolder(file.target))) {
        return Failure { false, systemFailure(error), putBackOne(file) };
    }
    platform::passSaveStep("placed");
    m_placed.push_back(std::move(file));
    return std::nullopt;
}

void PlacedFiles::drop(const QString &path)
{
    Placed file;
    file.target = path;
    file.drops = true;
    if (settleTarget(file.target) || !QFileInfo(file.target).isFile())
        return;
    if (!platform::keepCopyAside(file.target, file.mark, file.hold).ok())
        return;
    platform::passSaveStep("kept");
    m_placed.push_back(std::move(file));
}

std::optional<platform::DbError> PlacedFiles::record()
{
    if (m_placed.empty())
        return std::nullopt;
    if (auto error = m_database.execute(kCreateTable))
        return error;
    for (const Placed &file : m_placed) {
        if (auto error = m_database.execute(
                QStringLiteral(
                    "INSERT INTO KeptFiles (Folder, KeptName, FileName, DropsFile) VALUES (?, ?, ?, ?)"),
                { recordedFolder(m_databaseFolder, platform::parentFolder(file.mark)),
                    platform::fileName(file.mark), platform::fileName(file.target), file.drops ? 1 : 0 }))
            return error;
    }
    m_recorded = true;
    return std::nullopt;
}

void PlacedFiles::keep()
{
    for (const Placed &file : m_placed) {
        if (file.drops && isMarkedFile(file.target, file.mark) && removeFile(file.target))
            platform::passSaveStep("dropped file removed");
    }
    for (Placed &file : m_placed) {
        removeFile(file.mark);
        file.hold.release();
        platform::passSaveStep("kept copy removed");
    }
    if (m_recorded) {
        for (const Placed &file : m_placed)
            forget(m_database, recordedFolder(m_databaseFolder, platform::parentFolder(file.mark)),
                platform::fileName(file.mark));
        platform::passSaveStep("kept copies forgotten");
    }
    m_placed.clear();
    m_recorded = false;
}

std::optional<PlacedFiles::NotPutBack> PlacedFiles::putBackOne(Placed &file)
{
    if (file.drops
        || (!file.made && platform::identityAt(file.target)
            && platform::identityAt(file.target) == platform::identityAt(file.mark))) {
        // The file never left its name: only the second name goes.
        removeFile(file.mark);
        file.hold.release();
        return std::nullopt;
    }
    int error = 0;
    if (file.made) {
        // A file the save made goes, when it is still the one it made.
        if (isMarkedFile(file.target, file.mark)) {
            error = platform::injectedStepError("put back");
            if (error == 0 && !removeFile(file.target))
                error = errno;
        }
    } else {
        error = platform::injectedStepError("put back");
        if (error == 0
            && std::rename(
                   QFile::encodeName(file.mark).constData(), QFile::encodeName(file.target).constData())
                != 0)
            error = errno;
    }
    if (error == 0) {
        if (file.made)
            removeFile(file.mark);
        file.hold.release();
        return std::nullopt;
    }
    // What could not be put back stays held under its name for the run (the next start settles it);
    // the old file is also put in view beside its target, and the author is told where.
    NotPutBack notPutBack { file.target, systemFailure(error), QString() };
    bool inView = false;
    if (!file.made) {
        QString copy;
        inView = keepInView(file.mark, file.target, kOld, copy).ok();
        notPutBack.keptAs = inView ? copy : file.mark;
    }
    heldForTheRun().push_back(
        HeldForTheRun { file.target, file.mark, file.made, inView, std::move(file.hold) });
    return notPutBack;
}

std::optional<PlacedFiles::NotPutBack> PlacedFiles::putBack()
{
    std::optional<NotPutBack> first;
    for (auto file = m_placed.rbegin(); file != m_placed.rend(); ++file) {
        std::optional<NotPutBack> notPutBack = putBackOne(*file);
        if (notPutBack && !first)
            first = std::move(notPutBack);
        platform::passSaveStep("put back");
    }
    m_placed.clear();
    m_recorded = false;
    return first;
}

QString oldFileNotPutBackText(const QString &target, const QString &reason)
{
    return QStringLiteral("Το παλιό αρχείο «%1» δεν μπόρεσε να μπει πίσω στη θέση του: %2")
        .arg(platform::fileName(target), afterColon(reason));
}

QString notPutBackText(const PlacedFiles::NotPutBack &notPutBack)
{
    if (notPutBack.keptAs.isEmpty())
        return QStringLiteral(
            "Το αρχείο «%1» που αντιγράφηκε στον φάκελο «%2» δεν μπόρεσε να αφαιρεθεί ξανά: %3")
            .arg(platform::fileName(notPutBack.target), platform::parentFolder(notPutBack.target),
                afterColon(notPutBack.result.reason));
    return oldFileNotPutBackText(notPutBack.target, notPutBack.result.reason)
        + QStringLiteral(" Κρατήθηκε ως «%1» στον φάκελο «%2».")
              .arg(platform::fileName(notPutBack.keptAs), platform::parentFolder(notPutBack.keptAs));
}

void settleKilledSaves(platform::Database &database, const QString &databaseFolder)
{
    const QString base = absoluteFolder(databaseFolder);
    std::optional<Journal> journal = readJournal(database);
    if (!journal)
        return;
    // Only folders inside the database's own: its rows name no file elsewhere.
    const auto inside = [](const QString &recordedFolder) {
        return !QDir::isAbsolutePath(recordedFolder) && recordedFolder != QLatin1String("..")
            && !recordedFolder.startsWith(QLatin1String("../"));
    };
    QStringList folders;
    for (const QString &subFolder : ContentFolder::kCreationOrder)
        folders << absoluteFolder(platform::resolvePath(platform::joinPath(base, subFolder)));
    for (const auto &[key, recorded] : *journal) {
        if (inside(key.first))
            folders << absoluteFolder(platform::joinPath(base, key.first));
    }
    folders.removeDuplicates();
    for (const QString &folder : folders) {
        // What a killed save was still writing is no one's, and goes: a mark's copy among it, whose
        // random name no later save of the same file would tidy.
        const QString recordedAs = recordedFolder(base, folder);
        for (platform::KeptMark &mark : platform::tidyAndTakeKeptMarks(folder)) {
            const auto entry = journal->find({ recordedAs, platform::fileName(mark.path) });
            const bool stored = entry != journal->end();
            if (settleMark(mark, stored ? &entry->second : nullptr) == 0 && stored) {
                forget(database, recordedAs, entry->first.second);
                journal->erase(entry);
            }
        }
    }
    // A stored save that ended before it forgot its marks.
    for (const auto &[key, recorded] : *journal) {
        if (!inside(key.first))
            continue;
        struct stat status = {};
        const QString path = platform::joinPath(platform::joinPath(base, key.first), key.second);
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT)
            forget(database, key.first, key.second);
    }
}

void settleCatalogue()
{
    OrderedDictionary catalogue;
    RegAccess access;
    access.ReadDBs(catalogue);
    for (const QString &path : catalogue.items()) {
        if (!QFileInfo(path).isFile())
            continue;
        const QString folder = platform::parentFolder(QFileInfo(path).absoluteFilePath());
        bool marked = false;
        for (const QString &subFolder : ContentFolder::kCreationOrder) {
            const QString media = platform::resolvePath(platform::joinPath(folder, subFolder));
            marked = !platform::tidyAndTakeKeptMarks(media).empty() || marked;
        }
        if (!marked)
            continue;
        if (std::unique_ptr<platform::Database> database
            = platform::Database::open(path, platform::OpenMode::Shared))
            settleKilledSaves(*database, folder);
    }
}

} // namespace contentfiles
