#include "platform/database/detail/file_lock.h"

#include "platform/files/open_database_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::detail {

namespace {

using FileKey = std::pair<unsigned long long, unsigned long long>;

// What the process holds on one file.
struct LockedFile
{
    int fd = -1; // the descriptor all locks of the process on the file use
    int shared = 0; // locks held shared
    bool exclusive = false; // one lock held exclusively
    // Descriptors opened on the file while it was locked already (its name came to stand for it
    // between a look-up and the opening): closing them would drop the engine's locks, so they go
    // with the last lock.
    std::vector<int> spare;
};

// The registry outlives every connection: a connection kept in a static object is closed after
// the function-local statics are destroyed, so these are never destroyed.
std::mutex &registryMutex()
{
    static auto *mutex = new std::mutex;
    return *mutex;
}

std::map<FileKey, LockedFile> &registry()
{
    static auto *files = new std::map<FileKey, LockedFile>;
    return *files;
}

// Whether the process's own locks on a file leave room for one more of this kind; the error if not.
std::optional<int> conflictWithin(const LockedFile &file, FileLock::Kind kind)
{
    if (kind == FileLock::Kind::Exclusive && (file.exclusive || file.shared > 0))
        return dberr::FileInUse;
    if (kind == FileLock::Kind::Shared && file.exclusive)
        return dberr::OpenedExclusively;
    return std::nullopt;
}

void count(LockedFile &file, FileLock::Kind kind)
{
    if (kind == FileLock::Kind::Exclusive)
        file.exclusive = true;
    else
        ++file.shared;
}

FileKey keyOf(const struct stat &status)
{
    return { static_cast<unsigned long long>(status.st_dev), static_cast<unsigned long long>(status.st_ino) };
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(QFileInfo(path).absoluteFilePath());
}

std::function<void(const QString &)> &betweenLockAndOpen()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

void setBetweenLockAndOpenHook(std::function<void(const QString &path)> hook)
{
    betweenLockAndOpen() = std::move(hook);
}

void runBetweenLockAndOpenHook(const QString &path)
{
    if (betweenLockAndOpen())
        betweenLockAndOpen()(path);
}

DbError fileOpenError(const QString &path, int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: {
        const QFileInfo info(path);
        return info.absoluteDir().exists() ? makeDbError(dberr::FileNotFound, path)
                                           : makeDbError(dberr::InvalidPath, path);
    }
    case EEXIST:
        return makeDbError(dberr::DatabaseExists, path);
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return makeDbError(dberr::InvalidPath, path);
    case EACCES:
    case EPERM:
    case EROFS:
        return makeDbError(dberr::NoPermission, path);
    case ENOSPC:
    case EDQUOT:
        return makeDbError(dberr::DiskFull, path);
    case EMFILE:
    case ENFILE:
        return makeDbError(dberr::TooManyOpenFiles, path);
    default:
        return makeDbError(dberr::DiskOrNetworkError, path);
    }
}

FileLock::FileLock(
    int fd, Kind kind, unsigned long long device, unsigned long long inode, const QString &path)
    : m_fd(fd)
    , m_kind(kind)
    , m_device(device)
    , m_inode(inode)
    , m_path(QFileInfo(path).absoluteFilePath())
{
    holdDatabaseFile(m_path, m_device, m_inode);
}

FileLock::~FileLock()
{
    releaseDatabaseFile(m_path, m_device, m_inode);
    std::lock_guard guard(registryMutex());
    const auto it = registry().find({ m_device, m_inode });
    if (it == registry().end())
        return;
    LockedFile &file = it->second;
    if (m_kind == Kind::Exclusive)
        file.exclusive = false;
    else
        --file.shared;
    if (file.exclusive || file.shared > 0)
        return;
    ::flock(file.fd, LOCK_UN);
    ::close(file.fd);
    for (int each : file.spare)
        ::close(each);
    registry().erase(it);
}

bool FileLock::isFileAt(const QString &path) const
{
    struct stat status
    {
    };
    return ::stat(nativePath(path).constData(), &status) == 0
        && static_cast<unsigned long long>(status.st_dev) == m_device
        && static_cast<unsigned long long>(status.st_ino) == m_inode;
}

qint64 FileLock::fileSize() const
{
    struct stat status
    {
    };
    return ::fstat(m_fd, &status) == 0 ? qint64(status.st_size) : -1;
}

// Locks a descriptor just opened on `path`, or counts the lock against the file's descriptor when
// the process holds the file already. Runs under the registry's mutex.
std::unique_ptr<FileLock> FileLock::lockDescriptor(int fd, Kind kind, const QString &path, DbError *error)
{
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0) {
        const int saved = errno;
        ::close(fd);
        if (error)
            *error = fileOpenError(path, saved);
        return nullptr;
    }
    if (S_ISDIR(status.st_mode) || !S_ISREG(status.st_mode)) {
        ::close(fd);
        if (error)
            *error
                = makeDbError(S_ISDIR(status.st_mode) ? dberr::InvalidPath : dberr::UnrecognizedFormat, path);
        return nullptr;
    }
    const FileKey key = keyOf(status);
    if (const auto held = registry().find(key); held != registry().end()) {
        LockedFile &file = held->second;
        file.spare.push_back(fd);
        if (const std::optional<int> conflict = conflictWithin(file, kind)) {
            if (error)
                *error = makeDbError(*conflict, path);
            return nullptr;
        }
        count(file, kind);
        return std::unique_ptr<FileLock>(new FileLock(file.fd, kind, key.first, key.second, path));
    }
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int saved = errno;
        // No lock of this process stands on the file, so no engine lock of ours can be dropped.
        ::close(fd);
        if (error) {
            if (saved == EWOULDBLOCK)
                *error = makeDbError(
                    kind == Kind::Exclusive ? dberr::FileInUse : dberr::OpenedExclusively, path);
            else
                *error = makeDbError(dberr::DiskOrNetworkError, path);
        }
        return nullptr;
    }
    LockedFile &file = registry()[key];
    file.fd = fd;
    count(file, kind);
    return std::unique_ptr<FileLock>(new FileLock(fd, kind, key.first, key.second, path));
}

std::unique_ptr<FileLock> FileLock::acquire(const QString &path, Kind kind, DbError *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = makeDbError(dberr::InvalidPath, path);
        return nullptr;
    }
    const QByteArray native = nativePath(path);
    std::lock_guard guard(registryMutex());
    // A file the process holds already is not opened again: the descriptor it keeps serves.
    struct stat status
    {
    };
    if (::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        if (const auto held = registry().find(keyOf(status)); held != registry().end()) {
            LockedFile &file = held->second;
            if (const std::optional<int> conflict = conflictWithin(file, kind)) {
                if (error)
                    *error = makeDbError(*conflict, path);
                return nullptr;
            }
            count(file, kind);
            return std::unique_ptr<FileLock>(
                new FileLock(file.fd, kind, held->first.first, held->first.second, path));
        }
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = fileOpenError(path, errno);
        return nullptr;
    }
    return lockDescriptor(fd, kind, path, error);
}

bool readPlainFile(
    const QString &path, const std::function<void(int descriptor, const struct stat &status)> &read)
{
    if (path.isEmpty())
        return false;
    const QByteArray native = nativePath(path);
    std::lock_guard guard(registryMutex());
    struct stat status
    {
    };
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    if (const auto held = registry().find(keyOf(status)); held != registry().end()) {
        if (::fstat(held->second.fd, &status) != 0)
            return false;
        read(held->second.fd, status);
        return true;
    }
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    // The name came to stand for a file the process holds between the look-up and the opening:
    // the descriptor goes with that file's last lock, and the kept one is read.
    if (const auto held = registry().find(keyOf(status)); held != registry().end()) {
        held->second.spare.push_back(fd);
        read(held->second.fd, status);
        return true;
    }
    read(fd, status);
    ::close(fd);
    return true;
}

std::unique_ptr<FileLock> FileLock::create(const QString &path, DbError *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = makeDbError(dberr::InvalidPath, path);
        return nullptr;
    }
    std::lock_guard guard(registryMutex());
    const int fd = ::open(nativePath(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error)
            *error = fileOpenError(path, errno);
        return nullptr;
    }
    return lockDescriptor(fd, Kind::Exclusive, path, error);
}

} // namespace platform::detail
