#include "platform/files/file_operations.h"

#include "platform/files/paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

FileResult failure(int number, const QString &path)
{
    return FileResult { number, errorDescription(number), path };
}

FileResult failureFromErrno(int error, const QString &path)
{
    switch (error) {
    case EEXIST:
        return failure(kErrorFileExists, path);
    case ENOENT:
    case ENOTDIR:
        return failure(kErrorPathNotFound, path);
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
        return failure(kErrorPermissionDenied, path);
    case ENAMETOOLONG:
        return failure(kErrorBadFileName, path);
    default:
        return failure(kErrorPathFileAccess, path);
    }
}

// Deletes one entry of the open folder `folder` (AT_FDCWD for the current one) that is not a folder.
// Not forced: a read-only entry stays, as the owner asked by making it read-only; a link is removed
// whatever its own permissions.
FileResult deleteEntry(int folder, const char *name, const struct stat &status, const QString &entryPath)
{
    if (!S_ISLNK(status.st_mode) && (status.st_mode & S_IWUSR) == 0)
        return failure(kErrorPermissionDenied, entryPath);
    if (::unlinkat(folder, name, 0) != 0)
        return failureFromErrno(errno, entryPath);
    return {};
}

} // namespace

FileResult createFolder(const QString &path)
{
    if (path.isEmpty())
        return failure(kErrorPathNotFound, path);
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0777) != 0)
        return failureFromErrno(errno, path);
    return {};
}

FileResult deleteFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return failure(kErrorFileNotFound, path);
    if (S_ISDIR(status.st_mode))
        return failure(kErrorFileNotFound, path);
    return deleteEntry(AT_FDCWD, native.constData(), status, path);
}

namespace {

// Deletes everything inside the open folder `folder` (called `path` in messages). Every step goes
// through the descriptors of the folders on the way, never through a path, and no link is
// followed: a sub-folder swapped for a link meanwhile is removed as the link it has become.
FileResult emptyFolder(int folder, const QString &path)
{
    const int listing = ::dup(folder);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        const FileResult result = failureFromErrno(errno, path);
        if (listing >= 0)
            ::close(listing);
        return result;
    }
    std::vector<QByteArray> names;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(entries);

    for (const QByteArray &name : names) {
        const QString entryPath = joinPath(path, QFile::decodeName(name));
        struct stat status;
        if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return failureFromErrno(errno, entryPath);
        if (!S_ISDIR(status.st_mode)) {
            if (FileResult result = deleteEntry(folder, name.constData(), status, entryPath); !result.ok())
                return result;
            continue;
        }
        const int sub = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            // Swapped for a link or a file since it was looked at: it goes as what it is now.
            if ((errno == ELOOP || errno == ENOTDIR)
                && ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                && !S_ISDIR(status.st_mode)) {
                if (FileResult result = deleteEntry(folder, name.constData(), status, entryPath);
                    !result.ok())
                    return result;
                continue;
            }
            return failureFromErrno(errno, entryPath);
        }
        const FileResult result = emptyFolder(sub, entryPath);
        ::close(sub);
        if (!result.ok())
            return result;
        if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0)
            return failureFromErrno(errno, entryPath);
    }
    return {};
}

} // namespace

FileResult deleteFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return failure(kErrorPathNotFound, path);
    if (S_ISLNK(status.st_mode)) {
        // The folder asked for is only a link: remove the link, leave its target alone.
        if (::unlink(native.constData()) != 0)
            return failureFromErrno(errno, path);
        return {};
    }
    if (!S_ISDIR(status.st_mode))
        return failure(kErrorPathNotFound, path);

    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString parent = parentFolder(trimmed);
    const QByteArray name = QFile::encodeName(fileName(trimmed));
    const int parentFd
        = ::open(QFile::encodeName(parent.isEmpty() ? QStringLiteral(".") : parent).constData(),
            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return failureFromErrno(errno, path);
    const int folder = ::openat(parentFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        const FileResult result = failureFromErrno(errno, path);
        ::close(parentFd);
        return result;
    }
    FileResult result = emptyFolder(folder, path);
    ::close(folder);
    if (result.ok() && ::unlinkat(parentFd, name.constData(), AT_REMOVEDIR) != 0)
        result = failureFromErrno(errno, path);
    ::close(parentFd);
    return result;
}

} // namespace platform
