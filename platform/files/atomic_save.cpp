#include "platform/files/atomic_save.h"

#include "platform/files/error_texts.h"
#include "platform/files/open_database_files.h"
#include "platform/files/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

// An injected failure (ScopedSaveFailure): which save, which step, which error.
struct InjectedFailure
{
    bool active = false;
    SaveStep step = SaveStep::Write;
    int errorNumber = 0;
    int saveIndex = 0;
    int savesSeen = 0;
};

std::mutex &injectionMutex()
{
    static std::mutex mutex;
    return mutex;
}

InjectedFailure &injection()
{
    static InjectedFailure failure;
    return failure;
}

// The number of the save starting now, among those counted while a failure is injected.
int startSave()
{
    std::lock_guard guard(injectionMutex());
    InjectedFailure &failure = injection();
    return failure.active ? failure.savesSeen++ : -1;
}

// The error to report at this step of this save, or 0 to let the step run.
int injectedError(int save, SaveStep step)
{
    std::lock_guard guard(injectionMutex());
    const InjectedFailure &failure = injection();
    if (!failure.active || save != failure.saveIndex || step != failure.step)
        return 0;
    return failure.errorNumber;
}

std::function<void(const char *)> &stepObserver()
{
    static std::function<void(const char *)> observer;
    return observer;
}

// The failures injected at named steps (ScopedStepFailure).
struct StepFailure
{
    int id = 0;
    QByteArray step;
    int errorNumber = 0;
    int occurrence = 0; // passings left before the failing one; below 0 once it has failed
};

std::vector<StepFailure> &stepFailures()
{
    static std::vector<StepFailure> failures;
    return failures;
}

SaveResult systemFailure(int errorNumber)
{
    return SaveResult { errorNumber, systemErrorReason(errorNumber) };
}

// A write-only device over the temporary file's descriptor. Writes go straight to the system; the
// first failure is kept and every later write refused, so a writer that ignores one failed write
// cannot go on as if nothing happened.
class TemporaryFileDevice : public QIODevice
{
public:
    TemporaryFileDevice(int fd, int save)
        : m_fd(fd)
        , m_save(save)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    int failure() const { return m_failure; }

    bool isSequential() const override { return false; }

    qint64 size() const override
    {
        struct stat status
        {
        };
        return ::fstat(m_fd, &status) == 0 ? qint64(status.st_size) : 0;
    }

    bool seek(qint64 position) override
    {
        if (m_failure != 0 || !QIODevice::seek(position))
            return false;
        if (::lseek(m_fd, off_t(position), SEEK_SET) < 0) {
            fail(errno);
            return false;
        }
        return true;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_failure != 0)
            return -1;
        if (const int injected = injectedError(m_save, SaveStep::Write)) {
            fail(injected);
            return -1;
        }
        qint64 done = 0;
        while (done < length) {
            const ssize_t written = ::write(m_fd, data + done, size_t(length - done));
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                fail(errno);
                return -1;
            }
            done += written;
        }
        return done;
    }

private:
    void fail(int errorNumber)
    {
        m_failure = errorNumber;
        setErrorString(systemErrorReason(errorNumber));
    }

    int m_fd;
    int m_save;
    int m_failure = 0;
};

const QLatin1String kTemporarySuffix(".saving");
const QLatin1String kKeptSuffix(".old");
const QLatin1String kPlacedSuffix(".new");
// The random part of the hidden names: 8 lowercase hexadecimal digits; kept copies of earlier
// versions had 32 and no process number.
constexpr int kRandomDigits = 8;
constexpr int kEarlierKeptRandomDigits = 32;
// Room left for the target's name in the hidden names, so the whole fits the file system's limit.
constexpr int kNameRoom = 200;

// A hidden name beside the target, with this process's id and a random part:
// ".<name>.<pid>.<random><suffix>".
QString hiddenName(const QString &target, QLatin1String suffix)
{
    // Put together piece by piece: a name may itself hold "%1".
    const quint32 random = QRandomGenerator::global()->generate();
    return joinPath(parentFolder(target),
        QLatin1Char('.') + fitFileName(fileName(target), kNameRoom) + QLatin1Char('.')
            + QString::number(qint64(::getpid())) + QLatin1Char('.')
            + QStringLiteral("%1").arg(random, 8, 16, QLatin1Char('0')) + suffix);
}

bool isLowerHex(QStringView text, qsizetype digits)
{
    if (text.size() != digits)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

// A process number as the savers write it: decimal digits, no sign, no leading zero.
bool isProcessNumber(QStringView text, qint64 &process)
{
    if (text.isEmpty() || text.size() > 10 || text.front() == u'0')
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    process = text.toLongLong();
    return process > 0 && process <= std::numeric_limits<int>::max();
}

enum class LeftoverKind { Temporary, KeptCopy, PlacedMark };

// What a hidden name of a save says: the target's name (cut as it was cut), what kind of leftover it
// is, and the process that made it (none for names of earlier versions, which carried no id).
struct Leftover
{
    QString targetName;
    LeftoverKind kind = LeftoverKind::Temporary;
    qint64 process = 0;
};

// Only names exactly as the savers make them: ".<name>.<process>.<8 digits><suffix>", temporary
// files of earlier versions without the process, kept copies of earlier versions with 32 digits and
// no process. A user's ".notes.txt.2024.old" is none of them.
std::optional<Leftover> leftoverOf(const QString &entry)
{
    if (!entry.startsWith(QLatin1Char('.')))
        return std::nullopt;
    Leftover leftover;
    QStringView rest = QStringView(entry).mid(1);
    if (rest.endsWith(kTemporarySuffix)) {
        rest.chop(kTemporarySuffix.size());
    } else if (rest.endsWith(kKeptSuffix)) {
        rest.chop(kKeptSuffix.size());
        leftover.kind = LeftoverKind::KeptCopy;
    } else if (rest.endsWith(kPlacedSuffix)) {
        rest.chop(kPlacedSuffix.size());
        leftover.kind = LeftoverKind::PlacedMark;
    } else {
        return std::nullopt;
    }
    qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const QStringView random = rest.mid(dot + 1);
    rest = rest.left(dot);
    if (isLowerHex(random, kRandomDigits)) {
        dot = rest.lastIndexOf(QLatin1Char('.'));
        if (dot > 0 && isProcessNumber(rest.mid(dot + 1), leftover.process))
            rest = rest.left(dot);
        else if (leftover.kind != LeftoverKind::Temporary)
            return std::nullopt;
    } else if (leftover.kind != LeftoverKind::KeptCopy || !isLowerHex(random, kEarlierKeptRandomDigits)) {
        return std::nullopt;
    }
    leftover.targetName = rest.toString();
    return leftover;
}

bool isRunning(qint64 process)
{
    if (process <= 0)
        return false;
    if (process == qint64(::getpid()))
        return true;
    return ::kill(pid_t(process), 0) == 0 || errno == EPERM;
}

int lockWithoutWaiting(int fd)
{
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks a descriptor of the file just made at `path`: 0 when the lock is held and `path` still names
// the file (a tidier that came between the making and the lock took it for a leftover: ENOENT).
int lockMadeFile(int fd, const QByteArray &path)
{
    if (const int error = lockWithoutWaiting(fd))
        return error;
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (::fstat(fd, &opened) != 0)
        return errno;
    if (::lstat(path.constData(), &named) != 0)
        return errno == ENOENT ? ENOENT : errno;
    return sameFile(opened, named) ? 0 : ENOENT;
}

// A file opened only to try its lock; closed, which lets the lock go, when it goes.
class TriedFile
{
public:
    explicit TriedFile(const QByteArray &path)
    {
        // Read-only, or write-only for a file that keeps the permissions of a write-only target;
        // never blocking, never following a link.
        const int flags = O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
        m_fd = ::open(path.constData(), O_RDONLY | flags);
        if (m_fd < 0 && errno == EACCES)
            m_fd = ::open(path.constData(), O_WRONLY | flags);
        m_error = m_fd < 0 ? errno : 0;
    }
    ~TriedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TriedFile(const TriedFile &) = delete;
    TriedFile &operator=(const TriedFile &) = delete;

    int fd() const { return m_fd; }
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

// Deals with one temporary file in `folder`: one that no saver holds goes. It is dealt with under
// its lock, so no saver can take it meanwhile. False when a stale one could not go.
bool tidyLeftover(const QString &folder, const QString &entry, const Leftover &leftover)
{
    // A leftover that is a link of a database this process holds open is never opened: closing it
    // would drop the engine's locks on that database. It goes with the process, by its number.
    if (isOpenDatabaseFile(joinPath(folder, entry)))
        return true;
    const QByteArray path = QFile::encodeName(joinPath(folder, entry));
    const TriedFile tried(path);
    if (tried.fd() < 0) {
        if (tried.error() == ENOENT)
            return true;
        // What cannot be opened cannot be tried (a file kept with no permissions): its process
        // number is all there is to go by.
        if (isRunning(leftover.process))
            return true;
    } else if (const int error = lockWithoutWaiting(tried.fd())) {
        if (error == EWOULDBLOCK || isRunning(leftover.process))
            return true; // a saver holds it, or the file system has no such locks
    } else {
        struct stat opened
        {
        };
        struct stat named
        {
        };
        // Another tidier dealt with the name first.
        if (::fstat(tried.fd(), &opened) != 0 || ::lstat(path.constData(), &named) != 0
            || !sameFile(opened, named))
            return true;
    }
    return ::unlink(path.constData()) == 0 || errno == ENOENT;
}

// The folders and the hidden files in a folder (no sorting, nothing followed), and whether each is a
// folder. A saver's leftovers and marks all have hidden names, and the other files, thousands in a
// content folder's media folders, are passed over unread.
template <typename Visit> void forEachEntry(const QString &folder, Visit visit)
{
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR *dir = ::opendir(name.constData());
    if (!dir)
        return;
    std::vector<std::pair<QString, bool>> entries;
    while (const dirent *entry = ::readdir(dir)) {
        const bool hidden = entry->d_name[0] == '.';
        if (!hidden && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN) {
            struct stat status
            {
            };
            isFolder = ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
                && S_ISDIR(status.st_mode);
        }
        if (hidden || isFolder)
            entries.emplace_back(QFile::decodeName(raw), isFolder);
    }
    ::closedir(dir);
    for (const auto &[entry, isFolder] : entries)
        visit(entry, isFolder);
}

// The folder is synced after the rename, so that the new name survives a power cut.
int syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES ? 0 : errno; // a folder that may be written but not read cannot be synced

    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) // a file system that cannot sync folders has nothing to sync
        error = errno;
    ::close(fd);
    return error;
}

} // namespace

SaveResult saveAtomically(const QString &path, const QByteArray &bytes, const SaveOptions &options)
{
    return saveAtomically(
        path, [&bytes](QIODevice &device, QString &) { return device.write(bytes) == bytes.size(); },
        options);
}

QString keptCopyName(const QString &target)
{
    return hiddenName(target, kKeptSuffix);
}

QString placedMarkName(const QString &target)
{
    return hiddenName(target, kPlacedSuffix);
}

LeftoverLock::LeftoverLock(LeftoverLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

LeftoverLock &LeftoverLock::operator=(LeftoverLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

int LeftoverLock::hold(const QString &path)
{
    release();
    const QByteArray name = QFile::encodeName(path);
    if (const int injected = injectedStepError("lock open"))
        return injected;
    const TriedFile tried(name);
    if (tried.fd() < 0)
        return tried.error();
    if (const int injected = injectedStepError("lock"))
        return injected;
    if (const int error = lockMadeFile(tried.fd(), name))
        return error;
    m_fd = ::fcntl(tried.fd(), F_DUPFD_CLOEXEC, 0);
    return m_fd >= 0 ? 0 : errno;
}

void LeftoverLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool removeStaleTemporaries(const QString &target)
{
    const QString folder = parentFolder(target);
    const QString name = fitFileName(fileName(target), kNameRoom);
    bool tidy = true;
    forEachEntry(folder, [&](const QString &entry, bool isFolder) {
        if (isFolder || !entry.startsWith(QLatin1Char('.') + name + QLatin1Char('.')))
            return;
        const std::optional<Leftover> leftover = leftoverOf(entry);
        if (leftover && leftover->kind == LeftoverKind::Temporary && leftover->targetName == name)
            tidy = tidyLeftover(folder, entry, *leftover) && tidy;
    });
    return tidy;
}

void removeStaleTemporariesIn(const QString &folder, int depth)
{
    forEachEntry(folder, [&](const QString &entry, bool isFolder) {
        if (isFolder) {
            if (depth > 0)
                removeStaleTemporariesIn(joinPath(folder, entry), depth - 1);
        } else if (const std::optional<Leftover> leftover = leftoverOf(entry);
                   leftover && leftover->kind == LeftoverKind::Temporary) {
            tidyLeftover(folder, entry, *leftover);
        }
    });
}

namespace {

// Takes the kept copy or mark `entry` of `folder` into `taken` when no saver holds it.
void takeKeptMark(
    const QString &folder, const QString &entry, const Leftover &leftover, std::vector<KeptMark> &taken)
{
    const QString path = joinPath(folder, entry);
    // Never opened: closing it would drop the engine's locks on that database.
    if (isOpenDatabaseFile(path))
        return;
    KeptMark mark { path, joinPath(folder, leftover.targetName), leftover.kind == LeftoverKind::PlacedMark,
        LeftoverLock() };
    const int error = mark.hold.hold(path);
    if (error == ENOENT || error == EWOULDBLOCK)
        return; // gone, or its saver holds it
    // One that cannot be opened or locked is judged by the process number in its name.
    if (error != 0 && isRunning(leftover.process))
        return;
    taken.push_back(std::move(mark));
}

// Whether a kept copy or mark names its target whole (a name cut to fit tells no target for sure).
bool namesItsTarget(const Leftover &leftover)
{
    return leftover.kind != LeftoverKind::Temporary
        && QFile::encodeName(leftover.targetName).size() <= kNameRoom - 4;
}

} // namespace

std::vector<KeptMark> takeKeptMarks(const QString &folder, const QString &ofFile)
{
    std::vector<KeptMark> taken;
    forEachEntry(folder, [&](const QString &entry, bool isFolder) {
        if (isFolder
            || (!ofFile.isEmpty() && !entry.startsWith(QLatin1Char('.') + ofFile + QLatin1Char('.'))))
            return;
        const std::optional<Leftover> leftover = leftoverOf(entry);
        if (leftover && namesItsTarget(*leftover) && (ofFile.isEmpty() || leftover->targetName == ofFile))
            takeKeptMark(folder, entry, *leftover, taken);
    });
    return taken;
}

std::vector<KeptMark> tidyAndTakeKeptMarks(const QString &folder)
{
    std::vector<KeptMark> taken;
    forEachEntry(folder, [&](const QString &entry, bool isFolder) {
        if (isFolder)
            return;
        const std::optional<Leftover> leftover = leftoverOf(entry);
        if (!leftover)
            return;
        if (leftover->kind == LeftoverKind::Temporary)
            tidyLeftover(folder, entry, *leftover);
        else if (namesItsTarget(*leftover))
            takeKeptMark(folder, entry, *leftover, taken);
    });
    return taken;
}

void passSaveStep(const char *step)
{
    std::function<void(const char *)> observer;
    {
        std::lock_guard guard(injectionMutex());
        observer = stepObserver();
    }
    if (observer)
        observer(step);
}

SaveResult saveAtomically(const QString &path, const SaveWriter &writer, const SaveOptions &options)
{
    const int save = startSave();
    if (path.isEmpty())
        return systemFailure(ENOENT);
    const QString target = options.followLink ? fileToReplace(path) : path;
    // A database this process holds open, one of its side files or a link to one is never written
    // over: the rename would take the database away from its connections, and the log or its index
    // from the engine.
    if (isOpenDatabaseFile(path) || isOpenDatabaseFile(target))
        return SaveResult { 0, openDatabaseFileReason() };
    const QByteArray targetName = QFile::encodeName(target);
    // What killed saves of this target left goes first.
    removeStaleTemporaries(target);

    struct stat existing
    {
    };
    const int looked = options.followLink ? ::stat(targetName.constData(), &existing)
                                          : ::lstat(targetName.constData(), &existing);
    const bool exists = looked == 0;
    const int statError = exists ? 0 : errno;
    if (exists && S_ISDIR(existing.st_mode))
        return systemFailure(EISDIR);
    if (exists && !S_ISREG(existing.st_mode) && !S_ISLNK(existing.st_mode))
        return SaveResult { 0, QStringLiteral("Στη θέση του αρχείου υπάρχει κάτι που δεν είναι αρχείο.") };
    if (!exists && statError != ENOENT)
        return systemFailure(statError);
    // A link that is not followed is replaced as a new file would be made: its mode is not a file's.
    const bool replacesFile = exists && S_ISREG(existing.st_mode);

    // The temporary file is locked from its making to its rename (through a second descriptor, as
    // the first is closed before the rename), so that no tidier takes it for a leftover.
    QByteArray temporary;
    int fd = -1;
    int lockFd = -1;
    int openError = injectedError(save, SaveStep::Create);
    for (int attempt = 0; attempt < 16 && fd < 0 && openError == 0; ++attempt) {
        temporary = QFile::encodeName(hiddenName(target, kTemporarySuffix));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
            replacesFile ? S_IRUSR | S_IWUSR : mode_t(options.newFileMode & 07777));
        if (fd < 0) {
            if (errno != EEXIST && errno != EINTR)
                openError = errno;
            continue;
        }
        const int lockError = lockMadeFile(fd, temporary);
        if (lockError == ENOENT || lockError == EWOULDBLOCK) {
            ::close(fd); // a tidier took it before the lock: it removes it
            fd = -1;
            continue;
        }
        // Without a lock (a file system that has none) the file is still judged by its process.
        lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lockFd < 0) {
            openError = errno;
            ::close(fd);
            fd = -1;
            ::unlink(temporary.constData());
        }
    }
    if (fd < 0)
        return systemFailure(openError != 0 ? openError : EEXIST);
    passSaveStep("created");

    const auto abandon = [&](SaveResult result) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temporary.constData());
        ::close(lockFd);
        return result;
    };

    // The replacement keeps the permissions of the file it replaces.
    if (replacesFile)
        ::fchmod(fd, existing.st_mode & 07777);

    {
        TemporaryFileDevice device(fd, save);
        QString why;
        const bool produced = writer(device, why);
        if (device.failure() != 0)
            return abandon(systemFailure(device.failure()));
        if (!produced)
            return abandon(SaveResult { 0,
                why.isEmpty() ? QStringLiteral("Το περιεχόμενο του αρχείου δεν μπόρεσε να γραφτεί.") : why });
    }
    passSaveStep("written");

    int error = injectedError(save, SaveStep::Sync);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0)
        return abandon(systemFailure(error));
    passSaveStep("synced");

    error = injectedError(save, SaveStep::Close);
    const int closed = ::close(fd);
    fd = -1;
    if (error == 0 && closed != 0 && errno != EINTR)
        error = errno;
    if (error != 0)
        return abandon(systemFailure(error));
    passSaveStep("closed");

    error = injectedError(save, SaveStep::Rename);
    if (error == 0 && ::rename(temporary.constData(), targetName.constData()) != 0)
        error = errno;
    if (error != 0)
        return abandon(systemFailure(error));
    ::close(lockFd);

    passSaveStep("renamed");

    error = injectedError(save, SaveStep::SyncFolder);
    if (error == 0)
        error = syncFolder(parentFolder(target).isEmpty() ? QStringLiteral(".") : parentFolder(target));
    if (error != 0)
        return systemFailure(error);
    passSaveStep("folder synced");
    return {};
}

int syncFolderAfterRename(const QString &folder)
{
    const int save = startSave();
    if (const int injected = injectedError(save, SaveStep::SyncFolder))
        return injected;
    return syncFolder(folder);
}

ScopedSaveFailure::ScopedSaveFailure(SaveStep step, int errorNumber, int saveIndex)
{
    std::lock_guard guard(injectionMutex());
    injection() = InjectedFailure { true, step, errorNumber, saveIndex, 0 };
}

ScopedSaveFailure::~ScopedSaveFailure()
{
    std::lock_guard guard(injectionMutex());
    injection() = InjectedFailure {};
}

ScopedStepFailure::ScopedStepFailure(const char *step, int errorNumber, int occurrence)
{
    static int lastId = 0;
    std::lock_guard guard(injectionMutex());
    m_id = ++lastId;
    stepFailures().push_back(StepFailure { m_id, QByteArray(step), errorNumber, occurrence });
}

ScopedStepFailure::~ScopedStepFailure()
{
    std::lock_guard guard(injectionMutex());
    std::vector<StepFailure> &failures = stepFailures();
    std::erase_if(failures, [this](const StepFailure &failure) { return failure.id == m_id; });
}

int injectedStepError(const char *step)
{
    std::lock_guard guard(injectionMutex());
    for (StepFailure &failure : stepFailures()) {
        if (failure.step == step && failure.occurrence-- == 0)
            return failure.errorNumber;
    }
    return 0;
}

ScopedSaveStepObserver::ScopedSaveStepObserver(std::function<void(const char *)> observer)
{
    std::lock_guard guard(injectionMutex());
    stepObserver() = std::move(observer);
}

ScopedSaveStepObserver::~ScopedSaveStepObserver()
{
    std::lock_guard guard(injectionMutex());
    stepObserver() = nullptr;
}

QString fileToReplace(const QString &path)
{
    QString current = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QFileInfo info(current);
        if (!info.isSymLink())
            return current;
        current = info.symLinkTarget();
    }
    return current; // a loop of links: the save meets ELOOP
}

} // namespace platform
