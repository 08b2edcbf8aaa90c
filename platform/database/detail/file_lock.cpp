#include "platform/database/detail/file_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::detail {

namespace {

using FileKey = std::pair<unsigned long long, unsigned long long>;

struct LockedFile
{
    int held = 0;
    std::vector<int> released; // unlocked descriptors waiting until the last lock goes
};

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<FileKey, LockedFile> &registry()
{
    static std::map<FileKey, LockedFile> files;
    return files;
}

// Closes a descriptor, or keeps it open while another lock of ours stands on the same file.
void retire(int fd, const FileKey &key)
{
    std::lock_guard guard(registryMutex());
    auto it = registry().find(key);
    if (it == registry().end()) {
        ::close(fd);
        return;
    }
    it->second.released.push_back(fd);
    if (it->second.held == 0) {
        for (int each : it->second.released)
            ::close(each);
        registry().erase(it);
    }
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
    default:
        return makeDbError(dberr::DiskOrNetworkError, path);
    }
}

FileLock::FileLock(int fd, unsigned long long device, unsigned long long inode)
    : m_fd(fd)
    , m_device(device)
    , m_inode(inode)
{
}

FileLock::~FileLock()
{
    ::flock(m_fd, LOCK_UN);
    {
        std::lock_guard guard(registryMutex());
        auto it = registry().find({ m_device, m_inode });
        if (it != registry().end())
            --it->second.held;
    }
    retire(m_fd, { m_device, m_inode });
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
    const FileKey key { static_cast<unsigned long long>(status.st_dev),
        static_cast<unsigned long long>(status.st_ino) };
    const int operation = (kind == Kind::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int saved = errno;
        retire(fd, key);
        if (error) {
            if (saved == EWOULDBLOCK)
                *error = makeDbError(
                    kind == Kind::Exclusive ? dberr::FileInUse : dberr::OpenedExclusively, path);
            else
                *error = makeDbError(dberr::DiskOrNetworkError, path);
        }
        return nullptr;
    }
    {
        std::lock_guard guard(registryMutex());
        ++registry()[key].held;
    }
    return std::unique_ptr<FileLock>(new FileLock(fd, key.first, key.second));
}

std::unique_ptr<FileLock> FileLock::acquire(const QString &path, Kind kind, DbError *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = makeDbError(dberr::InvalidPath, path);
        return nullptr;
    }
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = fileOpenError(path, errno);
        return nullptr;
    }
    return lockDescriptor(fd, kind, path, error);
}

std::unique_ptr<FileLock> FileLock::create(const QString &path, DbError *error)
{
    if (path.isEmpty()) {
        if (error)
            *error = makeDbError(dberr::InvalidPath, path);
        return nullptr;
    }
    const int fd = ::open(nativePath(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error)
            *error = fileOpenError(path, errno);
        return nullptr;
    }
    return lockDescriptor(fd, Kind::Exclusive, path, error);
}

} // namespace platform::detail
